// A site tree in the main window: "Include subfolders" in the directory
// dialog, and entries with paths ("tutorial/intro.htm") in the preview, the
// editor, the title commands, the project files, the pages and "1.tmp".
#include "support/mainwindowfixture.h"
#include "ui/common/settings.h"
#include "ui/editor/tform3.h"
#include "ui/main/tform2.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

using namespace korvel;

class TestTForm1Tree : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { cleanupMainWindow(); }

    void includeSubfoldersListsTheTree();
    void namesLeftOutAreToldInTheStatusBar();
    void nestedEntriesWorkAsBareNames();
    void projectWithNestedEntries();
    void refusedProjectLines_data();
    void refusedProjectLines();

private:
    // The dialog and the editor, wired to the window as at start-up.
    void makeWindows();
    QCheckBox *subfoldersBox() { return control<QCheckBox>(m_dialog, "SubfoldersCheckBox1"); }
    QStringList dialogList()
    {
        QStringList names;
        auto *list = control<QListWidget>(m_dialog, "FilDlg");
        for (int i = 0; i < list->count(); ++i)
            names.append(list->item(i)->text());
        return names;
    }
    static QStringList sorted(QStringList names)
    {
        names.sort();
        return names;
    }
    void openTree();
    void whenEditorShows(std::function<void(TForm3 *)> check);

    QTemporaryDir m_config;
    TForm2 *m_dialog = nullptr; // the window's
    TForm3 *m_editor = nullptr; // the window's
};

// The pages of the tree, as entries; a hidden folder's page is never listed.
const QStringList TreeEntries{"a.htm", "howto/b.htm", "tutorial/deep/x.htm", "tutorial/intro.htm"};

void TestTForm1Tree::initTestCase()
{
    initMainWindowTests();
    // The settings go to a folder of the test's own, never the user's.
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestTForm1Tree::init()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("korvel"), QStringLiteral("korvel"))
        .clear();
    initMainWindow();
    const QDir dir(m_dir->path());
    for (const char *folder : {"tutorial/deep", "howto", ".hidden"})
        QVERIFY(dir.mkpath(QLatin1String(folder)));
    for (const QString &name : TreeEntries + QStringList{".hidden/h.htm"})
        QVERIFY(put(path(name), "<html><title>Title of " + name.toUtf8() + "</title></html>\r\n"));
    QVERIFY(put(path("tutorial/notes.txt"), "not a page"));
    makeWindows();
}

void TestTForm1Tree::makeWindows()
{
    m_dialog = new TForm2(m_form.get(), m_dir->path());
    m_editor = new TForm3(m_form.get());
    m_editor->setPreviewHost(m_form.get());
    m_form->setWindows(m_dialog, nullptr, m_editor, nullptr);
    m_form->folders().setCurrentFolder(m_dir->path());
}

void TestTForm1Tree::whenEditorShows(std::function<void(TForm3 *)> check)
{
    userinput::whenModalOpens([this, check](QWidget *modal) {
        auto *editor = qobject_cast<TForm3 *>(modal);
        QVERIFY(editor == m_editor);
        check(editor);
        editor->close();
    });
}

// The tree opened as the user opens it: the directory dialog with "Include
// subfolders" ticked, then OK.
void TestTForm1Tree::openTree()
{
    showActive();
    userinput::click(c("selectFilesbutton"));
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QVERIFY(m_dialog->openDirectory(m_dir->path()));
    if (!subfoldersBox()->isChecked())
        QTest::mouseClick(subfoldersBox(), Qt::LeftButton, {}, QPoint(8, subfoldersBox()->height() / 2));
    QVERIFY(subfoldersBox()->isChecked());
    QTest::mouseClick(control<QPushButton>(m_dialog, "BitBtn1"), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(sorted(m_form->entries().fileNames()), TreeEntries);
}

// The box sits below the file type, clear of every other control; ticked
// with a click, the list takes in the subfolders (hidden ones left out), OK
// hands the paths to the main window, and the next dialog starts ticked.
void TestTForm1Tree::includeSubfoldersListsTheTree()
{
    showActive();
    userinput::click(c("selectFilesbutton"));
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QVERIFY(m_dialog->openDirectory(m_dir->path()));
    QCheckBox *box = subfoldersBox();
    QCOMPARE(box->text().remove(u'&'), QStringLiteral("Include subfolders"));
    QVERIFY(box->isVisible());
    QVERIFY(!box->isChecked());
    for (const QWidget *other : m_dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != box && other->isVisible())
            QVERIFY2(!other->geometry().intersects(box->geometry()), qPrintable(other->objectName()));
    }
    QCOMPARE(dialogList(), QStringList{"a.htm"});

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QVERIFY(box->isChecked());
    QVERIFY(m_dialog->includesSubfolders());
    QCOMPARE(sorted(dialogList()), TreeEntries);
    QCOMPARE(dialogList(), m_dialog->fileNames());
    QVERIFY(KorvelSettings::includeSubfolders());

    QTest::mouseClick(control<QPushButton>(m_dialog, "BitBtn1"), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_form->entries().fileNames(), m_dialog->fileNames());
    QCOMPARE(listItems(list("ListBox1")), m_dialog->fileNames());
    QCOMPARE(listItems(list("ListBox2")), m_dialog->fileNames());
    QVERIFY(m_dialogs.calls.isEmpty());

    // Remembered: the next run's dialog starts ticked; cleared, it is off again.
    TForm2 next(nullptr, m_dir->path());
    QVERIFY(next.includesSubfolders());
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    auto *nextBox = control<QCheckBox>(&next, "SubfoldersCheckBox1");
    QVERIFY(nextBox->isChecked());
    QCOMPARE(sorted(next.fileNames()), TreeEntries);
    QTest::mouseClick(nextBox, Qt::LeftButton, {}, QPoint(8, nextBox->height() / 2));
    QCOMPARE(next.fileNames(), QStringList{"a.htm"});
    QVERIFY(!KorvelSettings::includeSubfolders());

    // Ticked for one run only (korvel --recursive): not remembered.
    TForm2 once(nullptr, m_dir->path());
    once.setIncludeSubfolders(true);
    QVERIFY(once.openDirectory(m_dir->path()));
    QCOMPARE(sorted(once.fileNames()), TreeEntries);
    QVERIFY(!KorvelSettings::includeSubfolders());
}

// A name the listing cannot give (not UTF-8) is named in the status bar.
void TestTForm1Tree::namesLeftOutAreToldInTheStatusBar()
{
    const QByteArray bad = QFile::encodeName(path("howto")) + "/bad\xff.htm";
    const int fd = ::open(bad.constData(), O_CREAT | O_WRONLY, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
    // (Removed here: the temporary folder cannot name it to remove it.)
    const auto removeBad = qScopeGuard([&] { ::unlink(bad.constData()); });
    openTree();
    const QString status = label("Panel2");
    QVERIFY2(status.contains(QStringLiteral("howto/bad")), qPrintable(status));
    QVERIFY(m_dialogs.calls.isEmpty());
}

// An entry of a subfolder is chosen with a click on its row and used as a
// bare name is: the preview shows its file, the title commands read it, the
// editor opens it, it is dragged and deleted, and both page styles (and
// "1.tmp") link it by its path.
void TestTForm1Tree::nestedEntriesWorkAsBareNames()
{
    openTree();
    const int row = int(m_form->entries().fileNames().indexOf(QStringLiteral("tutorial/intro.htm")));
    QVERIFY(row >= 0);
    clickRow(list("ListBox1"), row);
    QCOMPARE(m_form->entries().selectedIndex(), row);
    QCOMPARE(preview(), QStringLiteral("<html><title>Title of tutorial/intro.htm</title></html>\n"));
    QCOMPARE(label("Label5"), path("tutorial/intro.htm"));
    QCOMPARE(label("Label6"), QString());
    QVERIFY(action(m_form.get(), "Save1")->isEnabled());

    // Add Title from File.
    QTest::mouseClick(c<QPushButton>("InsertTitleButton2"), Qt::LeftButton);
    QCOMPARE(m_form->entries().description(row), QStringLiteral("Title of tutorial/intro.htm"));

    // The editor opens the entry's file.
    QString edited;
    whenEditorShows([&](TForm3 *editor) { edited = control<QPlainTextEdit>(editor, "RichEdit1")->toPlainText(); });
    QVERIFY(userinput::contextMenu(c<QPlainTextEdit>("RichEdit2")->viewport(), {20, 20},
                                   QStringLiteral("Open this file in the text editor")));
    QCOMPARE(edited, QStringLiteral("<html><title>Title of tutorial/intro.htm</title></html>\n"));

    // Dragged to the top.
    auto *names = list("ListBox1");
    const QRect top = rowRect(names, 0);
    QVERIFY(userinput::dragAndDrop(names, userinput::rowCentre(names, row), names->viewport(),
                                   QPoint(top.center().x(), top.top() + 1)));
    QTRY_COMPARE(m_form->entries().fileName(0), QStringLiteral("tutorial/intro.htm"));
    QCOMPARE(listItems(names).first(), QStringLiteral("tutorial/intro.htm"));
    QCOMPARE(m_form->entries().selectedIndex(), 0);

    // Add Titles to All Descriptions reads every file by its path.
    QVERIFY(userinput::chooseFromMenuBar(m_form->menuBar(), {"Tools", "Add Titles to All Descriptions"}));
    for (qsizetype i = 0; i < m_form->entries().count(); ++i)
        QCOMPARE(m_form->entries().description(i), "Title of " + m_form->entries().fileName(i));
    QVERIFY(m_dialogs.errors().isEmpty());

    // Both page styles link the path; "1.tmp" holds the page's entry lines.
    for (const char *style : {"PageStyleClassic1", "PageStyleModern1"}) {
        QVERIFY(userinput::chooseMenuAction(m_form->menuBar(), action(m_form.get(), style)));
        QTest::mouseClick(c<QPushButton>("WriteCodeButton"), Qt::LeftButton);
        const QString page = c<QPlainTextEdit>("RichEdit1")->toPlainText();
        QVERIFY2(page.contains(QStringLiteral("href=\"tutorial/intro.htm\"")), style);
        QVERIFY2(page.contains(QStringLiteral("tutorial/deep/x.htm")), style);
        QVERIFY2(bytesOf(path("1.tmp")).contains("tutorial/intro.htm"), style);
    }

    // Deleted: the row goes, the file stays.
    clickRow(names, 0);
    QTest::mouseClick(c<QPushButton>("DeleteSelectedItemButton"), Qt::LeftButton);
    QVERIFY(!m_form->entries().fileNames().contains(QStringLiteral("tutorial/intro.htm")));
    QVERIFY(!listItems(names).contains(QStringLiteral("tutorial/intro.htm")));
    QVERIFY(QFile::exists(path("tutorial/intro.htm")));
    QVERIFY(m_dialogs.errors().isEmpty());
}

// Save Project writes the paths into "l1"; Load Project in a new window
// brings them back, and a nested entry of the loaded project previews.
void TestTForm1Tree::projectWithNestedEntries()
{
    openTree();
    const QStringList names = m_form->entries().fileNames();
    QVERIFY(userinput::chooseFromMenuBar(m_form->menuBar(), {"Tools", "Add Titles to All Descriptions"}));
    QTest::mouseClick(c<QPushButton>("SaveProjectButton"), Qt::LeftButton);
    QCOMPARE(label("Label7"), QStringLiteral("Project Saved"));
    QCOMPARE(bytesOf(path("l1")), (names.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());

    m_form = std::make_unique<TForm1>();
    makeWindows();
    m_form->projectDirectoryChosen(m_dir->path());
    showActive();
    QTest::mouseClick(c<QPushButton>("LoadProjectButton"), Qt::LeftButton);
    QVERIFY(m_dialogs.calls.isEmpty());
    QCOMPARE(m_form->entries().fileNames(), names);
    QCOMPARE(listItems(list("ListBox1")), names);
    const int row = int(names.indexOf(QStringLiteral("tutorial/deep/x.htm")));
    QCOMPARE(listItems(list("ListBox2")).at(row), QStringLiteral("Title of tutorial/deep/x.htm"));
    clickRow(list("ListBox1"), row);
    QCOMPARE(preview(), QStringLiteral("<html><title>Title of tutorial/deep/x.htm</title></html>\n"));
    QCOMPARE(label("Label5"), path("tutorial/deep/x.htm"));
}

void TestTForm1Tree::refusedProjectLines_data()
{
    QTest::addColumn<QByteArray>("l1");
    QTest::addColumn<QStringList>("lines"); // the numbers the message names
    QTest::newRow("up and out") << QByteArray("a.htm\r\n../outside.htm\r\n") << QStringList{"2"};
    QTest::newRow("absolute") << QByteArray("/etc/hostname\r\na.htm\r\n") << QStringList{"1"};
    QTest::newRow("inside then out") << QByteArray("a.htm\r\ntutorial/../../outside.htm\r\nhowto/b.htm\r\n")
                                     << QStringList{"2"};
    QTest::newRow("a linked folder out") << QByteArray("a.htm\r\nhowto/b.htm\r\nescape/outside.htm\r\n")
                                         << QStringList{"3"};
    QTest::newRow("several") << QByteArray("../x.htm\r\na.htm\r\n/tmp/y.htm\r\n") << QStringList{"1", "3"};
}

// A "l1" line that would lead out of the folder refuses the whole project:
// the message names each such line by its number, and the entries stay as
// they were.
void TestTForm1Tree::refusedProjectLines()
{
    QFETCH(QByteArray, l1);
    QFETCH(QStringList, lines);
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    QVERIFY(put(outside.filePath("outside.htm"), "<title>outside</title>"));
    openTree();
    QVERIFY(QFile::link(outside.path(), path("escape")));
    const QStringList before = m_form->entries().fileNames();
    QVERIFY(put(path("l1"), l1));
    QVERIFY(put(path("l2"), QByteArray("A\r\nB\r\nC\r\n")));
    QTest::mouseClick(c<QPushButton>("LoadProjectButton"), Qt::LeftButton);
    QCOMPARE(m_dialogs.errors().size(), 1);
    const QString message = m_dialogs.errors().first();
    QVERIFY2(message.startsWith(QStringLiteral("The project was not loaded")), qPrintable(message));
    for (const QString &line : lines)
        QVERIFY2(message.contains(QStringLiteral("Line %1: ").arg(line)), qPrintable(message));
    QCOMPARE(message.count(QStringLiteral("Line ")), lines.size());
    QCOMPARE(m_form->entries().fileNames(), before);
    QCOMPARE(listItems(list("ListBox1")), before);
}

QTEST_MAIN(TestTForm1Tree)
#include "tst_tform1_tree.moc"
