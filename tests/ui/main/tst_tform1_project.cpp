// The main window's project commands: "l1" and "l2" in the current directory,
// written by "SaveProjectButton" and read back by "Load Project".

#include "support/mainwindowfixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

using namespace korvel;

class TestTForm1Project : public QObject, public MainWindowFixture
{
    Q_OBJECT

public:
    TestTForm1Project()
    {
        m_pageText = [](const QString &name) { return "<title>" + name.toUtf8() + "</title>\r\n"; };
    }

private slots:
    void initTestCase() { initMainWindowTests(); }
    void init();
    void cleanup() { cleanupMainWindow(); }

    void saveAndLoadRoundTrip();
    void loadWithoutAProjectShowsTheBox_data();
    void loadWithoutAProjectShowsTheBox();
    void loadRightAfterStartEnablesNothing();
    void unequalProjectFiles_data();
    void unequalProjectFiles();
    void failedSaveKeepsTheStatus();
    void emptyFileNameLine();
};

void TestTForm1Project::init()
{
    initMainWindow();
    // As if the program was started in the test's folder.
    m_form->folders().setCurrentFolder(m_dir->path());
}

void TestTForm1Project::saveAndLoadRoundTrip()
{
    openProject({"a.htm", "b.htm", "c d.htm"});
    clickRow(list("ListBox1"), 0);
    c<QLineEdit>("Edit1")->setText(QStringLiteral("Home page \u00e9"));
    QTest::mouseClick(c<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));

    QTest::mouseClick(c<QPushButton>("SaveProjectButton"), Qt::LeftButton);
    QVERIFY(m_dialogs.calls.isEmpty());
    QCOMPARE(bytesOf(path("l1")), QByteArray("a.htm\r\nb.htm\r\nc d.htm\r\n"));
    QCOMPARE(bytesOf(path("l2")), QByteArray("Home page \xc3\xa9\r\nb.htm\r\nc d.htm\r\n"));
    QCOMPARE(label("Label7"), QStringLiteral("Project Saved"));
    // Written in the colour of the face it stands on.
    QCOMPARE(c("Label7")->palette().color(QPalette::WindowText), c("Label7")->palette().color(QPalette::Button));
    QVERIFY(!showsRedText(c("Label7")));
    QCOMPARE(m_form->entries().selectedIndex(), 0);

    // Change everything the load must restore, and some things it must not touch.
    m_form->DeleteSelectedItemButtonClick();
    m_form->ListBoxToMemo();
    c<QLineEdit>("Edit1")->setText(QStringLiteral("typed"));
    const QString page = c<QPlainTextEdit>("RichEdit1")->toPlainText();
    const QString preview = c<QPlainTextEdit>("RichEdit2")->toPlainText();

    // The delete would be lost: the load asks first.
    m_dialogs.discardAnswers.append(UserDialogs::Discard);
    action(m_form.get(), "LoadPreviouslySavedProject1")->trigger();
    QCOMPARE(m_dialogs.discardQuestions().size(), 1);
    m_dialogs.calls.clear();
    QCOMPARE(m_form->entries().fileNames(), (QStringList{"a.htm", "b.htm", "c d.htm"}));
    QCOMPARE(m_form->entries().descriptions(), (QStringList{"Home page \u00e9", "b.htm", "c d.htm"}));
    QCOMPARE(listItems(list("ListBox1")), m_form->entries().fileNames());
    QCOMPARE(listItems(list("ListBox2")), m_form->entries().descriptions());
    QCOMPARE(m_form->entries().selectedIndex(), -1);
    QCOMPARE(list("ListBox1")->currentRow(), -1);
    QCOMPARE(list("ListBox2")->currentRow(), -1);
    QVERIFY(!hasSelectedRow(list("ListBox1")));
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QStringLiteral("typed"));
    QCOMPARE(c<QPlainTextEdit>("RichEdit1")->toPlainText(), page);
    QCOMPARE(c<QPlainTextEdit>("RichEdit2")->toPlainText(), preview);
    QCOMPARE(label("Label1"), m_dir->path());
    QVERIFY(!action(m_form.get(), "Save1")->isEnabled());

    // The menu item saves as the button does: an empty list gives empty files.
    openProject({});
    action(m_form.get(), "SaveCurrentProject1")->trigger();
    QCOMPARE(QFileInfo(path("l1")).size(), 0);
    QCOMPARE(QFileInfo(path("l2")).size(), 0);
    QTest::mouseClick(c<QPushButton>("LoadProjectButton"), Qt::LeftButton);
    QVERIFY(m_form->entries().fileNames().isEmpty());
    // The folder's pages are offered (and not taken).
    QCOMPARE(m_dialogs.offeredPages, (QList<QStringList>{{"a.htm", "b.htm", "c d.htm"}}));
    QVERIFY(m_dialogs.callsBut(ScriptedDialogs::OfferPages).isEmpty());
}

void TestTForm1Project::loadWithoutAProjectShowsTheBox_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("odd");   // a folder or FIFO where a project file goes
    QTest::addColumn<QString>("error"); // the error box; none: the information box
    QTest::newRow("neither file") << QString() << QString() << QString();
    QTest::newRow("only l1") << "l1" << QString() << QString();
    QTest::newRow("only l2") << "l2" << QString() << QString();
    QTest::newRow("l2 is a folder") << "l1"
                                    << "l2"
                                    << "Cannot open file l2\nIs a directory";
    QTest::newRow("l1 is a FIFO") << "l2"
                                  << "fifo l1"
                                  << "Cannot open file l1\nIs a FIFO";
}

// Without a project the box says so; a project file that is there but cannot
// be one is named, with why. Either way the entries stay as they were.
void TestTForm1Project::loadWithoutAProjectShowsTheBox()
{
    QFETCH(QString, present);
    QFETCH(QString, odd);
    QFETCH(QString, error);
    if (!present.isEmpty())
        QVERIFY(put(path(present), "x.htm\r\n"));
    if (odd.startsWith(QLatin1String("fifo ")))
        QVERIFY(makeFifo(path(odd.mid(5))));
    else if (!odd.isEmpty())
        QVERIFY(QDir(m_dir->path()).mkdir(odd));
    openProject({"a.htm", "b.htm"});
    clickRow(list("ListBox1"), 1);

    QTest::mouseClick(c<QPushButton>("LoadProjectButton"), Qt::LeftButton);
    if (error.isEmpty())
        QCOMPARE(m_dialogs.informations(), QStringList{"A previous saved project does not exist."});
    else
        QCOMPARE(m_dialogs.errors(), QStringList{error});
    QCOMPARE(m_dialogs.calls.size(), 1);
    QCOMPARE(m_form->entries().fileNames(), (QStringList{"a.htm", "b.htm"}));
    QCOMPARE(m_form->entries().selectedIndex(), 1);
    QCOMPARE(list("ListBox1")->currentRow(), 1);
}

// An empty line of "l1" is named by its number when its entry is opened or
// titled, rather than as the folder it would lead to.
void TestTForm1Project::emptyFileNameLine()
{
    openProject({"a.htm", "c.htm"});
    QVERIFY(put(path("l1"), "a.htm\r\n\r\nc.htm\r\n"));
    QVERIFY(put(path("l2"), "A\r\nB\r\nC\r\n"));
    QTest::mouseClick(c<QPushButton>("LoadProjectButton"), Qt::LeftButton);
    QVERIFY(m_dialogs.calls.isEmpty());
    const QString named = QStringLiteral("Line 2 of l1 is empty: it names no file.");

    clickRow(list("ListBox1"), 1);
    QCOMPARE(m_dialogs.errors(), QStringList{named});
    QTest::mouseClick(c<QPushButton>("InsertTitleButton2"), Qt::LeftButton);
    QCOMPARE(m_dialogs.errors(), (QStringList{named, named}));
    action(m_form.get(), "FindandAddTitlestoAll1")->trigger();
    QTRY_COMPARE(m_dialogs.errors().size(), 3);
    QCOMPARE(m_dialogs.errors().last(), named);
}

void TestTForm1Project::loadRightAfterStartEnablesNothing()
{
    // Lines of unequal count load as they are: both lists have a row for
    // each line of the longer file, the rows the shorter one lacks blank.
    put(path("l1"), "a.htm\r\nb.htm\r\n");
    QVERIFY(put(path("l2"), "First\nSecond\rThird\r\n"));
    action(m_form.get(), "LoadPreviouslySavedProject1")->trigger();
    QCOMPARE(m_form->entries().fileNames(), (QStringList{"a.htm", "b.htm"}));
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"a.htm", "b.htm", ""}));
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"First", "Second", "Third"}));
    QCOMPARE(label("Label1"), QString());
    QCOMPARE(label("Label7"), QString());
    QVERIFY(!c("WriteCodeButton")->isEnabled());
    QVERIFY(!c("SpinButton1")->isEnabled());
    QVERIFY(!c("DeleteSelectedItemButton")->isEnabled());
    QVERIFY(!action(m_form.get(), "TOC1")->isEnabled());
}

void TestTForm1Project::unequalProjectFiles_data()
{
    QTest::addColumn<QByteArray>("l1");
    QTest::addColumn<QByteArray>("l2");
    QTest::addColumn<QStringList>("rows"); // "name:description", as the lists show them
    QTest::addColumn<QString>("pageError");
    QTest::addColumn<QString>("page"); // an entry line of the page written; empty: none written

    QTest::newRow("fewer descriptions") << QByteArray("a.htm\r\nb.htm\r\nc.htm\r\n") << QByteArray("A\r\nB\r\n")
                                        << QStringList{"a.htm:A", "b.htm:B", "c.htm:"} << "List index out of bounds (2)"
                                        << QString();
    QTest::newRow("more descriptions") << QByteArray("a.htm\r\n") << QByteArray("A\r\nB\r\n")
                                       << QStringList{"a.htm:A", ":B"} << QString() << R"(<a href="a.htm">A</a><br>)";
}

// Project files edited by hand so that they differ in length load as they
// are. A page needs a description for every name: with one missing, the page
// is not written and the index error says where; extra descriptions are left
// out of it. Saving writes both lists back as they were loaded.
void TestTForm1Project::unequalProjectFiles()
{
    QFETCH(QByteArray, l1);
    QFETCH(QByteArray, l2);
    QFETCH(QStringList, rows);
    QFETCH(QString, pageError);
    QFETCH(QString, page);

    openProject({"a.htm", "b.htm", "c.htm"});
    QVERIFY(put(path("l1"), l1));
    QVERIFY(put(path("l2"), l2));
    QTest::mouseClick(c<QPushButton>("LoadProjectButton"), Qt::LeftButton);
    QStringList shown;
    const QStringList names = listItems(list("ListBox1"));
    const QStringList descriptions = listItems(list("ListBox2"));
    QCOMPARE(names.size(), descriptions.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        shown.append(names.at(i) + u':' + descriptions.at(i));
    QCOMPARE(shown, rows);
    // Pages of the folder that l1 lacks may be offered; nothing else is asked.
    QVERIFY(m_dialogs.callsBut(ScriptedDialogs::OfferPages).isEmpty());

    const QString before = c<QPlainTextEdit>("RichEdit1")->toPlainText();
    QTest::mouseClick(c<QPushButton>("WriteCodeButton"), Qt::LeftButton);
    QCOMPARE(m_dialogs.errors(), pageError.isEmpty() ? QStringList() : QStringList{pageError});
    const QString written = c<QPlainTextEdit>("RichEdit1")->toPlainText();
    if (page.isEmpty())
        QCOMPARE(written, before);
    else
        QVERIFY2(written.contains(page + u'\n') && !written.contains(QLatin1String(">B<")), qPrintable(written));

    QTest::mouseClick(c<QPushButton>("SaveProjectButton"), Qt::LeftButton);
    QCOMPARE(bytesOf(path("l1")), l1);
    QCOMPARE(bytesOf(path("l2")), l2);
    QCOMPARE(label("Label7"), QStringLiteral("Project Saved"));
}

void TestTForm1Project::failedSaveKeepsTheStatus()
{
    openProject({"a.htm"});
    clickRow(list("ListBox1"), 0);
    m_form->Edit1KeyPress();
    QVERIFY(QDir(m_dir->path()).mkdir("l2"));
    QTest::mouseClick(c<QPushButton>("SaveProjectButton"), Qt::LeftButton);
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot create file l2\nIs a directory"});
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    // Both files or neither.
    QVERIFY(!QFile::exists(path("l1")));
}

QTEST_MAIN(TestTForm1Project)
#include "tst_tform1_project.moc"
