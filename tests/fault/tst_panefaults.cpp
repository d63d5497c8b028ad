// The two windows' panes under faults and awkward texts: a page loaded into
// the preview pane or the editor pane and saved unedited comes back byte for
// byte; a save on a full disk keeps the old file and the unsaved state.

#include "core/korvelerror.h"
#include "core/projectfiles.h"
#include "core/textfile.h"
#include "faultsupport.h"
#include "ui/common/userdialogs.h"
#include "ui/editor/tform3.h"
#include "ui/main/tform1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace fault;

namespace {

// Answers the program's dialogs from a script and records what they showed.
class Dialogs : public UserDialogs
{
public:
    QStringList errors;
    QStringList shown;
    QString openFile;
    QString saveFile;

    Answer confirm(QWidget *, const QString &text, bool) override
    {
        shown.append(text);
        return No;
    }
    void information(QWidget *, const QString &text) override { shown.append(text); }
    void plain(QWidget *, const QString &text) override { shown.append(text); }
    void error(QWidget *, const QString &text) override { errors.append(text); }
    QString openFileName(QWidget *, const FileDialogOptions &) override { return openFile; }
    QString saveFileName(QWidget *, const FileDialogOptions &) override { return saveFile; }
    bool chooseFont(QWidget *, QFont &) override { return false; }
    bool printerDialog(QWidget *, QPrinter &, bool) override { return false; }
};

// Limits the size of the files this process writes, as a full disk does
// (writing past it fails instead of ending the process).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_old{};
    void (*m_handler)(int);
};

template <class T>
T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

} // namespace

class TestPaneFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init();
    void cleanup();

    void unEditedSaveKeepsEveryByte_data();
    void unEditedSaveKeepsEveryByte();
    void previewSaveOnAFullDisk();
    void editorSaveOnAFullDisk();
    void projectSaveOnAFullDisk();
    void largePages_data();
    void largePages();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Opens a project of the given files and selects the entry of name.
    void selectInPreview(const QString &name);
    QPlainTextEdit *preview() { return child<QPlainTextEdit>(m_form.get(), "RichEdit2"); }
    QPlainTextEdit *editorPane() { return child<QPlainTextEdit>(m_editor, "RichEdit1"); }
    QString label6() { return child<QLabel>(m_form.get(), "Label6")->text(); }

    Dialogs m_dialogs;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> m_form;
    TForm3 *m_editor = nullptr;
};

void TestPaneFaults::init()
{
    m_dialogs = Dialogs();
    setUserDialogs(&m_dialogs);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_form = std::make_unique<TForm1>();
    m_editor = new TForm3(m_form.get());
    m_editor->setPreviewHost(m_form.get());
    m_form->setWindows(nullptr, nullptr, m_editor, nullptr);
}

void TestPaneFaults::cleanup()
{
    m_form.reset();
    setUserDialogs(nullptr);
    m_dir.reset();
}

void TestPaneFaults::selectInPreview(const QString &name)
{
    QVERIFY(put(path("other.htm"), "<p>other</p>\r\n"));
    m_form->projectDirectoryChosen(m_dir->path());
    m_form->directoryDialogAccepted({"other.htm", name});
    child<QListWidget>(m_form.get(), "ListBox1")->setCurrentRow(1);
    QCOMPARE(child<QLabel>(m_form.get(), "Label5")->text(), path(name));
    QVERIFY(child<QAction>(m_form.get(), "Save1")->isEnabled());
}

// ---------------------------------------------------------------------------

void TestPaneFaults::unEditedSaveKeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("previewAlters"); // known to change, see the QEXPECT_FAIL texts
    QTest::addColumn<bool>("editorAlters");

    QTest::newRow("UTF-8") << QByteArray("<p>caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x80</p>\r\n") << false << false;
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF<p>a</p>\r\n") << false << false;
    QTest::newRow("windows-1252 bytes") << QByteArray("\x80\x93q\x94\x85 caf\xE9\xA0\r\n") << false << false;
    QTest::newRow("invalid UTF-8") << QByteArray("\xC3\xA9 \xC3 \xED\xA0\x80 \xF4\x90\x80\x80\n") << false << false;
    QTest::newRow("LF") << QByteArray("a\nb\n") << false << false;
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << false << false;
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << false << false;
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd\r\n\n\r") << false << false;
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << false << false;
    QTest::newRow("empty lines only") << QByteArray("\r\n\r\n") << false << false;
    QTest::newRow("NUL bytes") << QByteArray("<p>a\0b</p>\r\n\0\r\n", 15) << false << false;
    QTest::newRow("tab, form feed, vertical tab") << QByteArray("a\tb\fc\vd\r\n") << false << false;
    QTest::newRow("U+0085 next line") << QByteArray("a\xC2\x85" "b\r\n") << false << false;
    QTest::newRow("U+2028 line separator") << QByteArray("a\xE2\x80\xA8" "b\r\n") << true << false;
    QTest::newRow("U+2029 paragraph separator") << QByteArray("a\xE2\x80\xA9" "b\r\n") << true << true;
    QTest::newRow("U+FDD0 noncharacter") << QByteArray("a\xEF\xB7\x90" "b\r\n") << true << true;
}

void TestPaneFaults::unEditedSaveKeepsEveryByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, previewAlters);
    QFETCH(bool, editorAlters);
    const QString name = QStringLiteral("page.htm");
    QVERIFY(put(path(name), bytes));

    // The preview pane: select the entry, Save.
    selectInPreview(name);
    child<QAction>(m_form.get(), "Save1")->trigger();
    QVERIFY(m_dialogs.errors.isEmpty());
    if (previewAlters)
        QEXPECT_FAIL("", "the preview pane's text takes U+2028, U+2029 and U+FDD0/U+FDD1 for line breaks "
                         "(QTextDocument blocks, and LineSeparator mapped to \"\\n\" when saving)", Continue);
    QCOMPARE(bytesOf(path(name)), bytes);

    // The editor pane: Open the file, Save.
    QVERIFY(put(path(name), bytes));
    m_dialogs.openFile = path(name);
    m_editor->Button1Click();
    QVERIFY(m_dialogs.errors.isEmpty());
    QCOMPARE(m_editor->saveFileName(), path(name));
    m_editor->Button2Click();
    QVERIFY(m_dialogs.errors.isEmpty());
    if (editorAlters)
        QEXPECT_FAIL("", "the editor pane's text takes U+2029 and U+FDD0/U+FDD1 for line breaks (QTextDocument blocks)",
                     Continue);
    QCOMPARE(bytesOf(path(name)), bytes);
}

// ---------------------------------------------------------------------------

void TestPaneFaults::previewSaveOnAFullDisk()
{
    const QString name = QStringLiteral("page.htm");
    const QByteArray old = "<html>\r\n" + QByteArray(5000, 'o') + "\r\n</html>\r\n";
    QVERIFY(put(path(name), old));
    selectInPreview(name);
    QTextCursor cursor = preview()->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString(20000, u'n'));
    QCOMPARE(label6(), QStringLiteral("File below not saved"));
    const QStringList before = listing(m_dir->path());

    {
        FileSizeLimit limit(1024);
        child<QAction>(m_form.get(), "Save1")->trigger();
    }
    QCOMPARE(m_dialogs.errors, QStringList{"Stream write error"});
    QCOMPARE(bytesOf(path(name)), old);
    QCOMPARE(listing(m_dir->path()), before);
    QCOMPARE(label6(), QStringLiteral("File below not saved"));
    QVERIFY(preview()->document()->isModified());

    // With room again, the same Save writes the edited text.
    child<QAction>(m_form.get(), "Save1")->trigger();
    QCOMPARE(m_dialogs.errors.size(), 1);
    QCOMPARE(bytesOf(path(name)), "<html>\r\n" + QByteArray(5000, 'o') + "\r\n</html>\r\n" + QByteArray(20000, 'n'));
    QCOMPARE(label6(), QString());
    QCOMPARE(listing(m_dir->path()), before);
}

void TestPaneFaults::editorSaveOnAFullDisk()
{
    const QString name = QStringLiteral("page.htm");
    const QByteArray old("<p>old</p>\n");
    QVERIFY(put(path(name), old));
    m_dialogs.openFile = path(name);
    m_editor->Button1Click();
    editorPane()->moveCursor(QTextCursor::End);
    editorPane()->insertPlainText(QString(20000, u'n'));
    QVERIFY(editorPane()->document()->isModified());
    const QString caption = m_editor->windowTitle();
    const QStringList before = listing(m_dir->path());

    {
        FileSizeLimit limit(1024);
        m_editor->Button2Click(); // Save
        m_dialogs.saveFile = path("new.htm");
        m_editor->Button3Click(); // Save As, a new file
    }
    QCOMPARE(m_dialogs.errors, (QStringList{"Stream write error", "Stream write error"}));
    QCOMPARE(bytesOf(path(name)), old);
    QCOMPARE(listing(m_dir->path()), before);
    QVERIFY(editorPane()->document()->isModified());
    QCOMPARE(m_editor->windowTitle(), caption);
    QCOMPARE(child<QLabel>(m_editor, "Label1")->text(), path(name));
    QCOMPARE(m_editor->saveFileName(), path(name));

    m_editor->Button2Click();
    QCOMPARE(m_dialogs.errors.size(), 2);
    QCOMPARE(bytesOf(path(name)), "<p>old</p>\n" + QByteArray(20000, 'n'));
    QVERIFY(!editorPane()->document()->isModified());
}

void TestPaneFaults::projectSaveOnAFullDisk()
{
    QVERIFY(put(path("l1"), "old.htm\r\n"));
    QVERIFY(put(path("l2"), "Old\r\n"));
    const QString old = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(old); });
    QStringList names;
    for (int i = 0; i < 200; ++i)
        names.append(QStringLiteral("page%1.htm").arg(i));
    for (const QString &name : names)
        QVERIFY(put(path(name), "<title>x</title>"));
    m_form->projectDirectoryChosen(m_dir->path());
    m_form->directoryDialogAccepted(names);
    child<QListWidget>(m_form.get(), "ListBox1")->setCurrentRow(0);
    child<QLineEdit>(m_form.get(), "Edit1")->setText(QStringLiteral("First"));
    m_form->Button2Click();
    QLabel *status = child<QLabel>(m_form.get(), "Label7");
    QCOMPARE(status->text(), QStringLiteral("Project Not Saved .."));
    const QStringList before = listing(m_dir->path());

    {
        FileSizeLimit limit(512);
        child<QPushButton>(m_form.get(), "SaveProjectButton")->click();
    }
    QCOMPARE(m_dialogs.errors, QStringList{"Stream write error"});
    QCOMPARE(bytesOf(path("l1")), QByteArray("old.htm\r\n"));
    QCOMPARE(bytesOf(path("l2")), QByteArray("Old\r\n"));
    QCOMPARE(listing(m_dir->path()), before);
    QCOMPARE(status->text(), QStringLiteral("Project Not Saved .."));

    child<QPushButton>(m_form.get(), "SaveProjectButton")->click();
    QCOMPARE(m_dialogs.errors.size(), 1);
    QCOMPARE(status->text(), QStringLiteral("Project Saved"));
    QCOMPARE(loadProject(m_dir->path())->fileNames, names);
}

// ---------------------------------------------------------------------------
// Very large pages in both panes and the title commands on them. Slow (the
// text widget lays out every line), so it runs only when asked for with
// KORVEL_LARGE_PAGES=1; it prints what it measured.

void TestPaneFaults::largePages_data()
{
    QTest::addColumn<qsizetype>("lineLength");
    QTest::addColumn<qsizetype>("mib");
    QTest::newRow("200 MiB of short lines") << qsizetype(78) << qsizetype(200);
    QTest::newRow("one line of 10 MiB") << qsizetype(10) * 1024 * 1024 << qsizetype(10);
}

void TestPaneFaults::largePages()
{
    if (qEnvironmentVariableIntValue("KORVEL_LARGE_PAGES") != 1)
        QSKIP("set KORVEL_LARGE_PAGES=1 to measure the panes on very large pages");
    QFETCH(qsizetype, lineLength);
    QFETCH(qsizetype, mib);
    const QString name = QStringLiteral("big.htm");
    QByteArray bytes = "<html><head><title>Big</title></head>\r\n";
    const QByteArray line = QByteArray(lineLength, 'x') + "\r\n";
    while (bytes.size() < mib * 1024 * 1024)
        bytes += line;
    QVERIFY(put(path(name), bytes));
    const QString old = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(old); });

    // Shown, so that the panes lay out and paint what they show.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QElapsedTimer timer;
    timer.start();
    selectInPreview(name);
    preview()->viewport()->repaint();
    QCoreApplication::processEvents();
    const qint64 previewMs = timer.restart();
    m_form->InsertTitleButton2Click();
    const qint64 titleMs = timer.restart();
    QCOMPARE(child<QListWidget>(m_form.get(), "ListBox2")->item(1)->text(), QStringLiteral("Big"));
    m_form->FindandAddTitlestoAll1Click();
    const qint64 allTitlesMs = timer.restart();
    QCOMPARE(child<QListWidget>(m_form.get(), "ListBox2")->item(1)->text(), QStringLiteral("Big"));
    child<QAction>(m_form.get(), "Save1")->trigger();
    const qint64 saveMs = timer.restart();
    QCOMPARE(bytesOf(path(name)), bytes);

    m_dialogs.openFile = path(name);
    m_editor->Button1Click();
    const qint64 editorMs = timer.restart();
    qInfo("%lld MiB, lines of %lld: preview load %lld ms, title of the entry %lld ms, titles of all %lld ms, "
          "preview save %lld ms, editor open %lld ms (%s)",
          static_cast<long long>(mib), static_cast<long long>(lineLength), previewMs, titleMs, allTitlesMs, saveMs,
          editorMs, m_dialogs.errors.isEmpty() ? "opened" : qPrintable("refused: " + m_dialogs.errors.join(u'|')));
}

QTEST_MAIN(TestPaneFaults)
#include "tst_panefaults.moc"
