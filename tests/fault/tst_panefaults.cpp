// The two windows' panes under faults and awkward texts: a page loaded into
// the preview pane or the editor pane and saved unedited comes back byte for
// byte; a save on a full disk keeps the old file and the unsaved state.

#include "core/korvelerror.h"
#include "core/projectfiles.h"
#include "core/savebackup.h"
#include "core/textfile.h"
#include "faultsupport.h"
#include "support/scripteddialogs.h"
#include "support/userinput.h"
#include "ui/common/entrylistbox.h"
#include "ui/common/userdialogs.h"
#include "ui/document/panedocument.h"
#include "ui/editor/tform3.h"
#include "ui/main/tform1.h"
#include "ui/main/tform2.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace korvel;

using namespace fault;

namespace {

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
    void editedSaveKeepsParagraphEndCharacters();
    void veryLongLinesShowWrapped();
    void previewSaveOnAFullDisk();
    void editorSaveOnAFullDisk();
    void projectSaveOnAFullDisk();
    void largePages_data();
    void largePages();
    void fifoAndDeviceBehindAName();
    void killedSaveUndoneAndTold();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Select Directory, then OK in the directory dialog: the test's folder
    // is listed.
    void listFolder();
    // Lists the folder with "other.htm" beside the page and selects the
    // entry of name.
    void selectInPreview(const QString &name);
    // The main window shown and active, as a person works in it.
    void showForm();
    // The row of the entry of name in the file list.
    int rowOf(const QString &name);
    // A click on the entry of name in the file list.
    void clickEntry(const QString &name);
    // Text put on the clipboard, pasted at the end of pane with Ctrl+End,
    // Ctrl+V.
    void pasteAtEnd(QPlainTextEdit *pane, const QString &text);
    // Right-click in the preview pane, Save.
    void savePreview();
    // The editor window shown and active, and Alt+key pressed in it (the
    // hidden push buttons: O Open, S Save, A Save As).
    void editorKey(Qt::Key key);
    QPlainTextEdit *preview() { return child<QPlainTextEdit>(m_form.get(), "RichEdit2"); }
    QPlainTextEdit *editorPane() { return child<QPlainTextEdit>(m_editor, "RichEdit1"); }
    // The description ListBox2 shows in a row.
    QString shownDescription(int row)
    {
        const auto *list = child<EntryListBox>(m_form.get(), "ListBox2");
        return list->model()->index(row, list->modelColumn()).data().toString();
    }
    QString label6() { return child<QLabel>(m_form.get(), "Label6")->text(); }

    ScriptedDialogs m_dialogs;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> m_form;
    TForm2 *m_dialog = nullptr; // owned by m_form
    TForm3 *m_editor = nullptr;
};

void TestPaneFaults::init()
{
    m_dialogs = ScriptedDialogs();
    m_dialogs.unscriptedConfirm = UserDialogs::No;
    setUserDialogs(&m_dialogs);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The program started in the test's folder: the directory dialog starts
    // there, and it is the current folder.
    m_form = std::make_unique<TForm1>();
    m_form->folders().setCurrentFolder(m_dir->path());
    m_dialog = new TForm2(m_form.get(), m_dir->path());
    m_editor = new TForm3(m_form.get());
    m_editor->setPreviewHost(m_form.get());
    m_form->setWindows(m_dialog, nullptr, m_editor, nullptr);
}

void TestPaneFaults::cleanup()
{
    m_form.reset();
    setUserDialogs(nullptr);
    m_dir.reset();
}

void TestPaneFaults::listFolder()
{
    showForm();
    userinput::click(child<QPushButton>(m_form.get(), "selectFilesbutton"));
    QTRY_VERIFY(m_dialog->isVisible());
    userinput::click(child<QPushButton>(m_dialog, "BitBtn1"));
    QVERIFY(!m_dialog->isVisible());
}

void TestPaneFaults::selectInPreview(const QString &name)
{
    QVERIFY(put(path("other.htm"), "<p>other</p>\r\n"));
    listFolder();
    clickEntry(name);
    QCOMPARE(child<QLabel>(m_form.get(), "Label5")->text(), path(name));
    QVERIFY(child<QAction>(m_form.get(), "Save1")->isEnabled());
}

void TestPaneFaults::showForm()
{
    QVERIFY(userinput::activate(m_form.get()));
}

int TestPaneFaults::rowOf(const QString &name)
{
    const QAbstractItemModel *entries = child<EntryListBox>(m_form.get(), "ListBox1")->model();
    const QModelIndexList found =
        entries->match(entries->index(0, EntryList::FileNameColumn), Qt::DisplayRole, name, -1, Qt::MatchExactly);
    if (found.size() != 1)
        qFatal("%s is not listed once", qPrintable(name));
    return found.first().row();
}

void TestPaneFaults::clickEntry(const QString &name)
{
    showForm();
    userinput::clickRow(child<EntryListBox>(m_form.get(), "ListBox1"), rowOf(name));
}

void TestPaneFaults::pasteAtEnd(QPlainTextEdit *pane, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    userinput::click(pane->viewport());
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
}

void TestPaneFaults::savePreview()
{
    showForm();
    QVERIFY(userinput::contextMenu(preview()->viewport(), {20, 20}, QStringLiteral("Save")));
}

void TestPaneFaults::editorKey(Qt::Key key)
{
    QVERIFY(userinput::activate(m_editor));
    QTest::keyClick(m_editor, key, Qt::AltModifier);
}

// ---------------------------------------------------------------------------

void TestPaneFaults::unEditedSaveKeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("UTF-8") << QByteArray("<p>caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x80</p>\r\n");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF<p>a</p>\r\n");
    QTest::newRow("windows-1252 bytes") << QByteArray("\x80\x93q\x94\x85 caf\xE9\xA0\r\n");
    QTest::newRow("invalid UTF-8") << QByteArray("\xC3\xA9 \xC3 \xED\xA0\x80 \xF4\x90\x80\x80\n");
    QTest::newRow("LF") << QByteArray("a\nb\n");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n");
    QTest::newRow("lone CR") << QByteArray("a\rb\r");
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd\r\n\n\r");
    QTest::newRow("no final line end") << QByteArray("a\r\nb");
    QTest::newRow("empty lines only") << QByteArray("\r\n\r\n");
    QTest::newRow("NUL bytes") << QByteArray("<p>a\0b</p>\r\n\0\r\n", 15);
    QTest::newRow("tab, form feed, vertical tab") << QByteArray("a\tb\fc\vd\r\n");
    QTest::newRow("U+0085 next line") << QByteArray("a\xC2\x85"
                                                    "b\r\n");
    QTest::newRow("U+FFFC object replacement") << QByteArray("a\xEF\xBF\xBC"
                                                             "b\r\n");
    // The characters a text document ends paragraphs at.
    QTest::newRow("U+2028 line separator") << QByteArray("a\xE2\x80\xA8"
                                                         "b\r\n");
    QTest::newRow("U+2029 paragraph separator") << QByteArray("a\xE2\x80\xA9"
                                                              "b\r\n");
    QTest::newRow("U+FDD0 noncharacter") << QByteArray("a\xEF\xB7\x90"
                                                       "b\r\n");
    QTest::newRow("U+FDD1 noncharacter") << QByteArray("\xEF\xB7\x91"
                                                       "a\r\n");
    // With the noncharacters stand-ins are made of already in the text.
    QTest::newRow("U+2029, U+FDD0 and U+FDD1 with U+FDD2, U+FDD3")
        << QByteArray("\xE2\x80\xA9\xEF\xB7\x92\xEF\xB7\x90\r\n\xEF\xB7\x93\xEF\xB7\x91\xE2\x80\xA9");
}

void TestPaneFaults::unEditedSaveKeepsEveryByte()
{
    QFETCH(QByteArray, bytes);
    const QString name = QStringLiteral("page.htm");
    QVERIFY(put(path(name), bytes));

    // The preview pane: select the entry, Save.
    selectInPreview(name);
    savePreview();
    QVERIFY(m_dialogs.errors().isEmpty());
    QCOMPARE(bytesOf(path(name)), bytes);

    // The editor pane: Open the file, Save.
    QVERIFY(put(path(name), bytes));
    m_dialogs.openAnswers = {path(name)};
    editorKey(Qt::Key_O);
    QVERIFY(m_dialogs.errors().isEmpty());
    QCOMPARE(m_editor->document()->saveFileName(), path(name));
    editorKey(Qt::Key_S);
    QVERIFY(m_dialogs.errors().isEmpty());
    QCOMPARE(bytesOf(path(name)), bytes);
}

// Characters the panes show as stand-ins keep their place when the text
// around them is edited, and a line break typed with Shift held is an
// ordinary line end.
void TestPaneFaults::editedSaveKeepsParagraphEndCharacters()
{
    const QString name = QStringLiteral("page.htm");
    const QByteArray bytes("<p>a\xE2\x80\xA9"
                           "b</p>\r\n<p>\xEF\xB7\x90\xE2\x80\xA8</p>\r\n");
    const QByteArray edited("<p>a\xE2\x80\xA9"
                            "b</p>\r\n<p>\xEF\xB7\x90\xE2\x80\xA8</p>\r\nx\r\ny");
    const auto typeAtEnd = [](QPlainTextEdit *pane) {
        userinput::click(pane->viewport());
        QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(pane, Qt::Key_X);
        QTest::keyClick(pane, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(pane, Qt::Key_Y);
    };

    QVERIFY(put(path(name), bytes));
    selectInPreview(name);
    // Three lines: the paragraph separator is not one of them.
    QCOMPARE(preview()->document()->blockCount(), 3);
    typeAtEnd(preview());
    savePreview();
    QCOMPARE(bytesOf(path(name)), edited);

    QVERIFY(put(path(name), bytes));
    m_dialogs.openAnswers = {path(name)};
    editorKey(Qt::Key_O);
    QCOMPARE(editorPane()->document()->blockCount(), 3);
    typeAtEnd(editorPane());
    editorKey(Qt::Key_S);
    QCOMPARE(bytesOf(path(name)), edited);
    QVERIFY(m_dialogs.errors().isEmpty());
}

// A page with very long lines is shown wrapped in the preview (unwrapped,
// every repaint would lay out and draw whole lines); others are not wrapped.
void TestPaneFaults::veryLongLinesShowWrapped()
{
    const QByteArray longLine = "<p>" + QByteArray(20000, 'w') + "</p>\r\n";
    QVERIFY(put(path("long.htm"), "<html>\r\n" + longLine));
    selectInPreview(QStringLiteral("long.htm"));
    QCOMPARE(preview()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    savePreview();
    QCOMPARE(bytesOf(path("long.htm")), "<html>\r\n" + longLine);

    clickEntry(QStringLiteral("other.htm"));
    QCOMPARE(preview()->toPlainText(), QStringLiteral("<p>other</p>\n"));
    QCOMPARE(preview()->lineWrapMode(), QPlainTextEdit::NoWrap);
}

// ---------------------------------------------------------------------------

void TestPaneFaults::previewSaveOnAFullDisk()
{
    const QString name = QStringLiteral("page.htm");
    const QByteArray old = "<html>\r\n" + QByteArray(5000, 'o') + "\r\n</html>\r\n";
    QVERIFY(put(path(name), old));
    selectInPreview(name);
    pasteAtEnd(preview(), QString(20000, u'n'));
    QCOMPARE(label6(), QStringLiteral("File below not saved"));
    const QStringList before = listing(m_dir->path());

    {
        FileSizeLimit limit(1024);
        savePreview();
    }
    QCOMPARE(m_dialogs.errors(), QStringList{"Stream write error\n" + path(name) + ": File too large"});
    QCOMPARE(bytesOf(path(name)), old);
    QCOMPARE(listing(m_dir->path()), before);
    QCOMPARE(label6(), QStringLiteral("File below not saved"));
    QVERIFY(preview()->document()->isModified());

    // With room again, the same Save writes the edited text.
    savePreview();
    QCOMPARE(m_dialogs.errors().size(), 1);
    QCOMPARE(bytesOf(path(name)), "<html>\r\n" + QByteArray(5000, 'o') + "\r\n</html>\r\n" + QByteArray(20000, 'n'));
    QCOMPARE(label6(), QString());
    QCOMPARE(listing(m_dir->path()), before);
}

void TestPaneFaults::editorSaveOnAFullDisk()
{
    const QString name = QStringLiteral("page.htm");
    const QByteArray old("<p>old</p>\n");
    QVERIFY(put(path(name), old));
    m_dialogs.openAnswers = {path(name)};
    editorKey(Qt::Key_O);
    pasteAtEnd(editorPane(), QString(20000, u'n'));
    QVERIFY(editorPane()->document()->isModified());
    const QString caption = m_editor->windowTitle();
    const QStringList before = listing(m_dir->path());

    {
        FileSizeLimit limit(1024);
        editorKey(Qt::Key_S); // Save
        m_dialogs.saveAnswers = {path("new.htm")};
        editorKey(Qt::Key_A); // Save As, a new file
    }
    QCOMPARE(m_dialogs.errors(),
             (QStringList{"Stream write error\n" + path(name) + ": File too large",
                          "Stream write error\n" + path("new.htm") + ": File too large"}));
    QCOMPARE(bytesOf(path(name)), old);
    QCOMPARE(listing(m_dir->path()), before);
    QVERIFY(editorPane()->document()->isModified());
    QCOMPARE(m_editor->windowTitle(), caption);
    QCOMPARE(child<QLabel>(m_editor, "Label1")->text(), path(name));
    QCOMPARE(m_editor->document()->saveFileName(), path(name));

    editorKey(Qt::Key_S);
    QCOMPARE(m_dialogs.errors().size(), 2);
    QCOMPARE(bytesOf(path(name)), "<p>old</p>\n" + QByteArray(20000, 'n'));
    QVERIFY(!editorPane()->document()->isModified());
}

void TestPaneFaults::projectSaveOnAFullDisk()
{
    QVERIFY(put(path("l1"), "old.htm\r\n"));
    QVERIFY(put(path("l2"), "Old\r\n"));
    QStringList names;
    for (int i = 0; i < 200; ++i)
        names.append(QStringLiteral("page%1.htm").arg(i, 3, 10, QLatin1Char('0')));
    for (const QString &name : names)
        QVERIFY(put(path(name), "<title>x</title>"));
    listFolder();
    clickEntry(names.first());
    auto *edit = child<QLineEdit>(m_form.get(), "Edit1");
    userinput::click(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    userinput::type(edit, QStringLiteral("First"));
    userinput::click(child<QPushButton>(m_form.get(), "Button2"));
    QLabel *status = child<QLabel>(m_form.get(), "Label7");
    QCOMPARE(status->text(), QStringLiteral("Project Not Saved .."));
    const QStringList before = listing(m_dir->path());

    {
        FileSizeLimit limit(512);
        userinput::click(child<QPushButton>(m_form.get(), "SaveProjectButton"));
    }
    QCOMPARE(m_dialogs.errors(), QStringList{"Stream write error\nl1: File too large"});
    QCOMPARE(bytesOf(path("l1")), QByteArray("old.htm\r\n"));
    QCOMPARE(bytesOf(path("l2")), QByteArray("Old\r\n"));
    QCOMPARE(listing(m_dir->path()), before);
    QCOMPARE(status->text(), QStringLiteral("Project Not Saved .."));

    userinput::click(child<QPushButton>(m_form.get(), "SaveProjectButton"));
    QCOMPARE(m_dialogs.errors().size(), 1);
    QCOMPARE(status->text(), QStringLiteral("Project Saved"));
    QCOMPARE(loadProject(m_dir->path())->fileNames, names);
}

// ---------------------------------------------------------------------------
// Pages too large for the panes: refused at once with a message that says
// why, nothing written; the title commands still read them.

void TestPaneFaults::largePages_data()
{
    QTest::addColumn<qsizetype>("lineLength");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("why");
    QTest::newRow("200 MiB") << qsizetype(78) << qint64(200) * 1024 * 1024
                             << QStringLiteral("The file has 200.00 MiB; the %1 opens files of up to 20.00 MiB.");
    QTest::newRow("one line of 10 MiB")
        << qsizetype(10) * 1024 * 1024 << qint64(10) * 1024 * 1024
        << QStringLiteral("Line 2 has 10485760 characters; the %1 opens files whose lines have at most 500000 "
                          "characters.");
}

void TestPaneFaults::largePages()
{
    QFETCH(qsizetype, lineLength);
    QFETCH(qint64, size);
    QFETCH(QString, why);
    const QString name = QStringLiteral("very-big.htm"); // listed after other.htm
    const QString file = path(name);
    {
        // Lines up to 16 MiB; past that the file is sparse, which reads as
        // NUL bytes, so the large page costs neither time nor disk space.
        QByteArray bytes = "<html><head><title>Big</title></head>\r\n";
        const QByteArray line = QByteArray(lineLength, 'x') + "\r\n";
        while (bytes.size() < qMin<qint64>(size, 16 * 1024 * 1024))
            bytes += line;
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
        QVERIFY(out.resize(qMax<qint64>(size, bytes.size())));
    }
    const auto headAndSize = [&] {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.read(200) + QByteArray::number(in.size()) : QByteArray();
    };
    const QByteArray before = headAndSize();
    QVERIFY(put(path("other.htm"), "<title>Other</title>\r\n"));
    listFolder();
    clickEntry(QStringLiteral("other.htm"));
    QCOMPARE(preview()->toPlainText(), QStringLiteral("<title>Other</title>\n"));

    // Selected: the pane keeps what it held, and Save stays off.
    QElapsedTimer timer;
    timer.start();
    clickEntry(name);
    QVERIFY2(timer.elapsed() < 5000, "refused only after reading the whole file");
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot open file " + file + u'\n' + why.arg("preview pane")});
    QCOMPARE(preview()->toPlainText(), QStringLiteral("<title>Other</title>\n"));
    QVERIFY(!child<QAction>(m_form.get(), "Save1")->isEnabled());

    // The entry's title comes from the file.
    userinput::click(child<QPushButton>(m_form.get(), "InsertTitleButton2"));
    QCOMPARE(shownDescription(rowOf(name)), QStringLiteral("Big"));
    QCOMPARE(shownDescription(rowOf("other.htm")), QStringLiteral("other.htm"));

    // All titles: every description is set and the project needs saving,
    // though the pane cannot show the last file: that is told in the status
    // bar, not in an error box (named as the run names it).
    m_dialogs.calls.clear();
    QVERIFY(userinput::chooseFromMenuBar(m_form->menuBar(), {"Tools", "Add Titles to All Descriptions"}));
    QCOMPARE(m_dialogs.errors(), QStringList());
    QCOMPARE(child<QLabel>(m_form.get(), "Panel2")->text(), name + " is not shown: " + why.arg("preview pane"));
    QCOMPARE(shownDescription(rowOf("other.htm")), QStringLiteral("Other"));
    QCOMPARE(shownDescription(rowOf(name)), QStringLiteral("Big"));
    QCOMPARE(child<QLabel>(m_form.get(), "Label7")->text(), QStringLiteral("Project Not Saved .."));

    // The editor refuses it the same way, from Open and from the preview.
    m_dialogs.calls.clear();
    m_dialogs.openAnswers = {file};
    editorKey(Qt::Key_O);
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot open file " + file + u'\n' + why.arg("editor")});
    m_dialogs.calls.clear();
    clickEntry(name);
    QVERIFY(
        userinput::contextMenu(preview()->viewport(), {20, 20}, QStringLiteral("Open this file in the text editor")));
    QCOMPARE(m_dialogs.errors(),
             (QStringList{"Cannot open file " + file + u'\n' + why.arg("preview pane"),
                          "Cannot open file " + file + u'\n' + why.arg("editor")}));
    QCOMPARE(editorPane()->toPlainText(), QString());

    QCOMPARE(headAndSize(), before);
}

// A FIFO or a device behind a page's name (put there after the folder was
// listed; the listing leaves both out): every command that reads the page
// shows the error box at once, and the window goes on answering.
void TestPaneFaults::fifoAndDeviceBehindAName()
{
    for (const char *name : {"a.htm", "fifo.htm", "zero.htm"})
        QVERIFY(put(path(QLatin1String(name)), "<title>A</title>\r\n"));
    listFolder();
    QVERIFY(QFile::remove(path("fifo.htm")));
    QVERIFY(makeFifo(path("fifo.htm")));
    QVERIFY(QFile::remove(path("zero.htm")));
    QVERIFY(linkToDevice(path("zero.htm")));
    showForm();
    auto *list = child<EntryListBox>(m_form.get(), "ListBox1");
    userinput::clickRow(list, 0);
    QCOMPARE(preview()->toPlainText(), QStringLiteral("<title>A</title>\n"));
    m_dialogs.calls.clear();

    // Selecting, taking the title, all titles, the editor's Open.
    userinput::clickRow(list, 1);
    userinput::clickRow(list, 2);
    QCOMPARE(m_dialogs.errors(),
             (QStringList{"Cannot open file " + path("fifo.htm") + "\nIs a FIFO",
                          "Cannot open file " + path("zero.htm") + "\nIs a device"}));
    QCOMPARE(preview()->toPlainText(), QStringLiteral("<title>A</title>\n"));
    QVERIFY(!child<QAction>(m_form.get(), "Save1")->isEnabled());

    m_dialogs.calls.clear();
    userinput::click(child<QPushButton>(m_form.get(), "InsertTitleButton2"));
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot open file " + path("zero.htm") + "\nIs a device"});

    m_dialogs.calls.clear();
    QVERIFY(userinput::chooseFromMenuBar(m_form->menuBar(), {"Tools", "Add Titles to All Descriptions"}));
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot open file fifo.htm\nIs a FIFO"});
    QCOMPARE(shownDescription(0), QStringLiteral("A"));

    m_dialogs.calls.clear();
    m_dialogs.openAnswers = {path("fifo.htm")};
    editorKey(Qt::Key_O);
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot open file " + path("fifo.htm") + "\nIs a FIFO"});
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(path("fifo.htm")).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// What a save killed part way leaves: the backup of the old bytes made, and
// the start of the new text written over them.
static bool leaveKilledSave(const QString &page, const QByteArray &partOfNew)
{
    const int fd = ::open(QFile::encodeName(page).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && SaveBackup::lock(fd);
    if (ok) {
        SaveBackup::Backup backup(fd, st, page, page);
        ok = ::pwrite(fd, partOfNew.constData(), size_t(partOfNew.size()), 0) == partOfNew.size();
    }
    ::close(fd);
    return ok;
}

// A save of a page killed part way is undone when the window next lists the
// folder, or opens the page: the old page and its time come back, and a box
// says so.
void TestPaneFaults::killedSaveUndoneAndTold()
{
    const QByteArray oldState = qgetenv("XDG_STATE_HOME");
    const auto restoreState = qScopeGuard([&] { qputenv("XDG_STATE_HOME", oldState); });
    qputenv("XDG_STATE_HOME", QFile::encodeName(path("state")));
    const QString page = path("page.htm");
    const QByteArray old = "<html><title>Old</title>\r\n" + QByteArray(3000, 'o') + "\r\n</html>\r\n";
    QVERIFY(put(page, old));
    QVERIFY(put(path("other.htm"), "<p>other</p>\r\n"));
    const timespec oldTimes[2] = {{1000000000, 0}, {1000000000, 0}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(page).constData(), oldTimes, 0) == 0);
    const QString told =
        "The last save of " + page + " did not finish; the file has been put back as it was before that save.";

    QVERIFY(leaveKilledSave(page, "<html><title>New</title>"));
    listFolder();
    QTRY_COMPARE(m_dialogs.informations(), QStringList{told});
    QCOMPARE(bytesOf(page), old);
    struct stat st{};
    QVERIFY(::stat(QFile::encodeName(page).constData(), &st) == 0);
    QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(1000000000));

    QVERIFY(leaveKilledSave(page, "<html><title>Newer</title>"));
    clickEntry(QStringLiteral("page.htm"));
    QTRY_COMPARE(m_dialogs.informations(), (QStringList{told, told}));
    QCOMPARE(preview()->toPlainText(), QString::fromLatin1(old).replace("\r\n", "\n"));
    QCOMPARE(bytesOf(page), old);
    QCOMPARE(QDir(path("state/korvel/backups")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TestPaneFaults)
#include "tst_panefaults.moc"
