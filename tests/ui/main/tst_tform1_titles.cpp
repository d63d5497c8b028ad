// The main window's title commands: "Add Title from Fiile" on the preview
// pane's text, and "Add Titles to All Descriptions" over every entry's file in
// the current directory.

#include "support/mainwindowfixture.h"

#include "support/charsetpages.h"
#include "support/testfiles.h"
#include "support/userinput.h"

#include "core/titles.h"
#include "ui/common/plaintextpane.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace korvel;

namespace {

// One page of the fixture folder. The cases stand in the order of the
// all-entries run, since a page without an opening tag takes its title's start
// from the last opening tag found earlier in the run.
struct TitleCase
{
    const char *tag;
    const char *fileName;
    QByteArray bytes;
    const char *title;   // selected-entry command (UTF-8, CR LF); nullptr: no closing tag
    const char *openTag; // what stays selected when there is no closing tag
    const char *all;     // description from the all-entries run
};

const QList<TitleCase> &titleCases()
{
    static const QList<TitleCase> cases = {
        {"lower-case pair", "01.htm", "<html>\r\n<head><title>Home</title></head>", "Home", nullptr, "Home"},
        {"upper-case pair, spaces kept", "02.htm", "<TITLE> Home </TITLE>", " Home ", nullptr, " Home "},
        {"mixed-case tags", "03.htm", "<Title>Home</Title>", nullptr, nullptr, "####No title found####"},
        {"upper closing tag only, remembered 0", "04.htm", "<Title>Home</TITLE>", "Home", nullptr, "Home"},
        {"empty title", "05.htm", "<title></title>", "", nullptr, "####Title was empty####"},
        {"lower opening, upper closing", "06.htm", "<title>Home</TITLE>", nullptr, "<title>", "####No title found####"},
        {"upper opening, lower closing", "07.htm", "<TITLE>Home</title>", nullptr, "<TITLE>", "####No title found####"},
        {"both cases: the lower pair wins", "08.htm", "<TITLE>A</TITLE><title>B</title>", "B", nullptr, "B"},
        {"a second title is ignored", "09.htm", "<title>A</title><title>B</title>", "A", nullptr, "A"},
        {"title over lines", "10.htm", "<title>\r\nHome\r\n</title>", "\r\nHome\r\n", nullptr, "\r\nHome\r\n"},
        {"closing tag before the opening tag", "11.htm", "x</title>y<title>z", "</title>y<title>", nullptr,
         "</title>y<title>"},
        {"upper closing tag at 40, remembered 10", "12.htm", "abcdefghijklmnopqrstuvwxyz0123456789ABCD</TITLE>",
         "hijklmnopqrstuvwxyz0123456789ABCD", nullptr, "rstuvwxyz0123456789ABCD"},
        {"lower closing tag only", "13.htm", "abc</title>", nullptr, nullptr, "####No title found####"},
        {"no tags", "14.htm", "plain text\r\n", nullptr, nullptr, "####No title found####"},
        {"UTF-8 before the title", "15.htm", "<p>\xc3\xa9\xc3\xa9</p>\r\n<title>Caf\xc3\xa9</title>", "Caf\xc3\xa9",
         nullptr, "Caf\xc3\xa9"},
        {"remembered position beyond the text's end", "16.htm", "ab</TITLE>", "</TIT", nullptr, "</TITLE>"},
        {"Latin-1 page", "17.htm", "\xe9t\xe9\r\n<title>Caf\xe9</title>\r\n", "Caf\xc3\xa9", nullptr, "Caf\xc3\xa9"},
    };
    return cases;
}

QStringList caseFileNames()
{
    QStringList names;
    for (const TitleCase &c : titleCases())
        names.append(QString::fromLatin1(c.fileName));
    return names;
}

} // namespace

class TestTForm1Titles : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { initMainWindow(); }
    void cleanup() { cleanupMainWindow(); }

    void titleOfTheSelectedEntry_data();
    void titleOfTheSelectedEntry();
    void selectedEntryTitleFromTypedText();
    void titleWithoutASelectedEntry();
    void titlesInThePagesCharset();

    void titlesOfAllEntries();
    void allEntriesReadTheCurrentDirectoryAndStopAtAMissingFile();
    void allEntriesOverAnEmptyList();
    void saveAfterTheRunNeverWritesAnotherFile();
    void cancelKeepsTheTitlesAlreadyTaken();

private:
    QString selectedPaneText() { return PlainTextPane(pane()).selectedText(); }

    QTemporaryDir m_fixture; // one page per title case
};

void TestTForm1Titles::initTestCase()
{
    initMainWindowTests();
    QVERIFY(m_fixture.isValid());
    for (const TitleCase &c : titleCases())
        QVERIFY(put(m_fixture.filePath(QString::fromLatin1(c.fileName)), c.bytes));
}

// ---------------------------------------------------------------------------
// Selected entry

void TestTForm1Titles::titleOfTheSelectedEntry_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < titleCases().size(); ++i)
        QTest::newRow(titleCases().at(i).tag) << i;
}

void TestTForm1Titles::titleOfTheSelectedEntry()
{
    QFETCH(int, row);
    const TitleCase &tc = titleCases().at(row);
    const QStringList names = caseFileNames();
    openProject(m_fixture.path(), names);
    showActive();
    m_form->ListBoxToMemo();
    const QString page = c<QPlainTextEdit>("RichEdit1")->toPlainText();
    clickRow(list("ListBox1"), row);
    list("ListBox1")->setFocus();

    QTest::mouseClick(c<QPushButton>("InsertTitleButton2"), Qt::LeftButton);

    QStringList expected = names;
    if (tc.title) {
        // The title as it stands in the page is selected; the description
        // shows its "<" and ">" as text.
        const QString title = QString::fromUtf8(tc.title);
        expected[row] = title.isEmpty() ? QStringLiteral("###Title not found####") : titleAsDescription(title);
        QCOMPARE(c<QLineEdit>("Edit1")->text(), titleAsDescription(title));
        QCOMPARE(selectedPaneText(), title);
    } else {
        QCOMPARE(c<QLineEdit>("Edit1")->text(), names.at(row));
        QCOMPARE(selectedPaneText(), QString::fromLatin1(tc.openTag));
    }
    QCOMPARE(m_form->entries().descriptions(), expected);
    QCOMPARE(listItems(list("ListBox2")), expected);
    QCOMPARE(listItems(list("ListBox1")), names);
    QCOMPARE(m_form->entries().selectedIndex(), row);
    QCOMPARE(list("ListBox2")->currentRow(), row);
    QVERIFY(pane()->hasFocus());
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    QVERIFY(showsRedText(c("Label7")));
    // The page written before stays.
    QCOMPARE(c<QPlainTextEdit>("RichEdit1")->toPlainText(), page);
    QVERIFY(m_dialogs.calls.isEmpty());
}

void TestTForm1Titles::selectedEntryTitleFromTypedText()
{
    openProject(m_fixture.path(), caseFileNames());
    clickRow(list("ListBox1"), 0);
    // A title typed into the pane and not saved is the one taken, through
    // the menu item and the lists' context menu alike.
    pane()->selectAll();
    QTest::keyClicks(pane(), QStringLiteral("<title>Typed</title>"));
    action(m_form.get(), "AddTitlefromFile1")->trigger();
    QCOMPARE(m_form->entries().description(0), QStringLiteral("Typed"));
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QStringLiteral("Typed"));

    QTest::keyClicks(pane(), QStringLiteral("Again"));
    action(m_form.get(), "InsertTitle1")->trigger();
    QCOMPARE(m_form->entries().description(0), QStringLiteral("Again"));
    QVERIFY(bytesOf(m_fixture.filePath("01.htm")).contains("<title>Home</title>"));
}

void TestTForm1Titles::titleWithoutASelectedEntry()
{
    // At start the pane holds its start text: no tags, only the status changes.
    m_form->InsertTitleButton2Click();
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    QVERIFY(m_form->entries().descriptions().isEmpty());

    // After a delete nothing is selected: no description changes and the
    // lists keep their length, but Edit1 shows the title.
    openProject(m_fixture.path(), {"01.htm", "02.htm", "03.htm"});
    clickRow(list("ListBox1"), 0);
    m_form->DeleteSelectedItemButtonClick();
    QCOMPARE(m_form->entries().selectedIndex(), -1);
    QTest::keyClicks(pane(), QStringLiteral("<title>Loose</title>"));
    m_form->InsertTitleButton2Click();
    QCOMPARE(m_form->entries().fileNames(), (QStringList{"02.htm", "03.htm"}));
    QCOMPARE(m_form->entries().descriptions(), (QStringList{"02.htm", "03.htm"}));
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"02.htm", "03.htm"}));
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QStringLiteral("Loose"));
    QCOMPARE(selectedPaneText(), QStringLiteral("Loose"));
    QVERIFY(m_dialogs.calls.isEmpty());
}

// ---------------------------------------------------------------------------
// All entries

// Pages in other charsets than UTF-8: the selected entry's title (taken from
// the pane, which shows the page's bytes as they are) and the all-entries run
// (taken from the files) both give the title the browser shows.
void TestTForm1Titles::titlesInThePagesCharset()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList names;
    QStringList expected;
    for (const CharsetPage &page : charsetPages()) {
        names.append(QString::fromLatin1(page.name) + QStringLiteral(".htm"));
        expected.append(page.description);
        QVERIFY(put(dir.filePath(names.last()), page.bytes));
    }
    openProject(dir.path(), names);
    showActive();
    for (int row = 0; row < names.size(); ++row) {
        clickRow(list("ListBox1"), row);
        QTest::mouseClick(c<QPushButton>("InsertTitleButton2"), Qt::LeftButton);
        QVERIFY2(m_dialogs.calls.isEmpty(), qPrintable(names.at(row)));
        QCOMPARE(m_form->entries().description(row), expected.at(row));
        QCOMPARE(c<QLineEdit>("Edit1")->text(), expected.at(row));
    }
    // The pane's bytes are left as they were.
    QCOMPARE(bytesOf(dir.filePath(names.first())), charsetPages().first().bytes);

    openProject(dir.path(), names);
    action(m_form.get(), "FindandAddTitlestoAll1")->trigger();
    QCOMPARE(m_form->entries().descriptions(), expected);
    QCOMPARE(listItems(list("ListBox2")), expected);
}

void TestTForm1Titles::titlesOfAllEntries()
{
    const QStringList names = caseFileNames();
    openProject(m_fixture.path(), names);
    showActive();
    m_form->ListBoxToMemo();
    const QString page = c<QPlainTextEdit>("RichEdit1")->toPlainText();
    clickRow(list("ListBox1"), 1);
    QTest::keyClicks(pane(), QStringLiteral("typed "));
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));
    list("ListBox1")->setFocus();

    // The run replaces the typed text once the user gives it up.
    m_dialogs.saveChangesAnswers << UserDialogs::Discard;
    action(m_form.get(), "FindandAddTitlestoAll1")->trigger();

    QStringList expected;
    for (const TitleCase &tc : titleCases())
        expected.append(titleAsDescription(QString::fromUtf8(tc.all)));
    QCOMPARE(m_dialogs.saveChangesTexts(), QStringList{"Save changes to " + m_fixture.filePath(names.at(1)) + "?"});
    QCOMPARE(m_dialogs.calls.size(), 1);
    QCOMPARE(m_form->entries().descriptions(), expected);
    QCOMPARE(listItems(list("ListBox2")), expected);
    QCOMPARE(listItems(list("ListBox1")), names);
    // The selection stays; the pane holds the last file with its title
    // selected.
    QCOMPARE(m_form->entries().selectedIndex(), 1);
    QCOMPARE(list("ListBox1")->currentRow(), 1);
    QCOMPARE(list("ListBox2")->currentRow(), 1);
    QCOMPARE(pane()->toPlainText(), QStringLiteral("\u00e9t\u00e9\n<title>Caf\u00e9</title>\n"));
    QCOMPARE(selectedPaneText(), QStringLiteral("Caf\u00e9"));
    QVERIFY(pane()->hasFocus());
    QVERIFY(!pane()->document()->isModified());
    // The text below is the last page, not the selected entry's.
    QCOMPARE(label("Label6"), QStringLiteral("Not the selected entry's file"));
    QCOMPARE(label("Label5"), m_fixture.filePath("02.htm"));
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QString());
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    QVERIFY(showsRedText(c("Label7")));
    QCOMPARE(c<QPlainTextEdit>("RichEdit1")->toPlainText(), page);
    QCOMPARE(bytesOf(m_fixture.filePath("02.htm")), titleCases().at(1).bytes);
}

void TestTForm1Titles::allEntriesReadTheCurrentDirectoryAndStopAtAMissingFile()
{
    // The project directory holds every file; the current directory, where
    // the run looks, lacks some.
    const QDir root(m_dir->path());
    QVERIFY(root.mkdir("site") && root.mkdir("cwd"));
    const QString site = root.filePath("site");
    const QString cwd = root.filePath("cwd");
    for (const char *name : {"a.htm", "b.htm", "c.htm"})
        QVERIFY(put(site + "/" + name, QByteArray("<title>site ") + name + "</title>"));
    QVERIFY(put(cwd + "/b.htm", "<title>B here</title>"));
    QVERIFY(put(cwd + "/c.htm", "<title>C here</title>"));
    m_form->projectDirectoryChosen(site);
    m_form->directoryDialogAccepted({"a.htm", "b.htm", "c.htm"});
    m_form->folders().setCurrentFolder(cwd);
    const QString startText = pane()->toPlainText();

    // The first file is missing: nothing changes, not even the status.
    action(m_form.get(), "FindandAddTitlestoAll1")->trigger();
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot open file a.htm\nNo such file or directory"});
    QCOMPARE(m_form->entries().descriptions(), (QStringList{"a.htm", "b.htm", "c.htm"}));
    QCOMPARE(label("Label7"), QString());
    QCOMPARE(pane()->toPlainText(), startText);

    // A file missing part way: the ones before it keep their new titles,
    // the pane holds the last file read.
    put(cwd + "/a.htm", "<p>x</p><title>A here</title>");
    QVERIFY(QFile::remove(cwd + "/b.htm"));
    m_dialogs.calls.clear();
    action(m_form.get(), "FindandAddTitlestoAll1")->trigger();
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot open file b.htm\nNo such file or directory"});
    QCOMPARE(m_form->entries().descriptions(), (QStringList{"A here", "b.htm", "c.htm"}));
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"A here", "b.htm", "c.htm"}));
    QCOMPARE(pane()->toPlainText(), QStringLiteral("<p>x</p><title>A here</title>"));
    QCOMPARE(selectedPaneText(), QStringLiteral("A here"));
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    QVERIFY(showsRedText(c("Label7")));

    // The page written next holds what the lists show.
    showActive();
    userinput::click(c<QPushButton>("WriteCodeButton"));
    const QStringList page = c<QPlainTextEdit>("RichEdit1")->toPlainText().split(u'\n');
    QCOMPARE(page.mid(11, 3),
             (QStringList{"<a href=\"a.htm\">A here</a><br>", "<a href=\"b.htm\">b.htm</a><br>",
                          "<a href=\"c.htm\">c.htm</a><br>"}));
}

void TestTForm1Titles::allEntriesOverAnEmptyList()
{
    openProject(m_fixture.path(), {});
    const QString startText = pane()->toPlainText();
    action(m_form.get(), "FindandAddTitlestoAll1")->trigger();
    QCOMPARE(label("Label7"), QString());
    QCOMPARE(pane()->toPlainText(), startText);
    QVERIFY(m_dialogs.calls.isEmpty());
}

void TestTForm1Titles::saveAfterTheRunNeverWritesAnotherFile()
{
    for (const char *name : {"a.htm", "b.htm"})
        QVERIFY(put(m_dir->filePath(name), QByteArray("<title>") + name + "</title>"));
    openProject(m_dir->path(), {"a.htm", "b.htm"});
    showActive();

    // The pane ends with b.htm's text while a.htm is selected: Save stays off.
    clickRow(list("ListBox1"), 0);
    m_form->FindandAddTitlestoAll1Click();
    QCOMPARE(pane()->toPlainText(), QStringLiteral("<title>b.htm</title>"));
    QCOMPARE(label("Label5"), m_dir->filePath("a.htm"));
    QVERIFY(!action(m_form.get(), "Save1")->isEnabled());
    QTest::keyClicks(pane(), QStringLiteral("edit "));
    QTest::keyClick(pane(), Qt::Key_S, Qt::ControlModifier);
    m_form->Save1Click();
    QCOMPARE(bytesOf(m_dir->filePath("a.htm")), QByteArray("<title>a.htm</title>"));
    QCOMPARE(bytesOf(m_dir->filePath("b.htm")), QByteArray("<title>b.htm</title>"));
    QVERIFY(m_dialogs.calls.isEmpty());

    // With the last entry selected the pane holds its own file: Save works.
    m_dialogs.saveChangesAnswers << UserDialogs::Discard;
    clickRow(list("ListBox1"), 1);
    m_form->FindandAddTitlestoAll1Click();
    QVERIFY(action(m_form.get(), "Save1")->isEnabled());
    QTest::keyClicks(pane(), QStringLiteral("new")); // in place of the selected title
    QTest::keyClick(pane(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(bytesOf(m_dir->filePath("b.htm")), QByteArray("<title>new</title>"));
    QCOMPARE(bytesOf(m_dir->filePath("a.htm")), QByteArray("<title>a.htm</title>"));
}

// The run started from the Tools menu and cancelled with the progress
// dialog's button, both clicked as a person clicks them.
void TestTForm1Titles::cancelKeepsTheTitlesAlreadyTaken()
{
    const QStringList names = {"01.htm", "02.htm", "08.htm", "09.htm"};
    openProject(m_fixture.path(), names);
    showActive();
    m_form->setTitleRunProgressDelay(0);
    bool cancelled = false;
    // The dialog shows at the first file and handles events once: the click
    // on its button comes then.
    const auto pressCancel = [&] {
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        QVERIFY(progress);
        QCOMPARE(progress->labelText(), QStringLiteral("Adding titles to all descriptions ..."));
        auto *button = progress->findChild<QPushButton *>();
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Cancel"));
        QTest::mouseClick(button, Qt::LeftButton);
        cancelled = true;
    };
    auto *bar = m_form->findChild<QMenuBar *>();
    QVERIFY(bar);
    QAction *tools = c<QMenu>("Tools1")->menuAction();
    userinput::whenPopupOpens([&](QMenu *menu) {
        QAction *item = userinput::menuItem(menu, QStringLiteral("Add Titles to All Descriptions"));
        QVERIFY(item);
        QTimer::singleShot(0, this, pressCancel);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    });
    userinput::click(bar, Qt::LeftButton, bar->actionGeometry(tools).center());
    QTRY_VERIFY(cancelled);
    QTRY_VERIFY(!QApplication::activePopupWidget() && !QApplication::activeModalWidget());

    // The run stops after the file it was on; the others keep their names,
    // and the lists show exactly that.
    QCOMPARE(m_form->entries().descriptions(), (QStringList{"Home", "02.htm", "08.htm", "09.htm"}));
    QCOMPARE(listItems(list("ListBox2")), m_form->entries().descriptions());
    QCOMPARE(pane()->toPlainText(), QStringLiteral("<html>\n<head><title>Home</title></head>"));
    QCOMPARE(selectedPaneText(), QStringLiteral("Home"));
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    QVERIFY(m_dialogs.calls.isEmpty());
}

QTEST_MAIN(TestTForm1Titles)
#include "tst_tform1_titles.moc"
