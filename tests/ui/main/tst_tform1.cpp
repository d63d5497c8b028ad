// The main window: layout, menus, enabled states, the entry commands, the page
// commands, the spin button and the exit question.

#include "support/mainwindowfixture.h"

#include "support/testfiles.h"
#include "support/userinput.h"

#include "ui/common/spinbutton.h"
#include "ui/dialogs/tokrightdlg.h"
#include "ui/dialogs/tusefullinksdlg1.h"
#include "ui/main/tform2.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>
#include <optional>

#include <unistd.h>

using namespace korvel;

// Drives the main window by clicks, keys, menu actions and direct handler calls, then reads the
// outcome from its lists, labels, panes and files. A typical test opens a project with
// openProject(), selects a row, gives a command and compares. The index in entries() is the state
// that both lists follow, and the commands on a single entry act on it, so the selection has to
// come before them. Pages go to RichEdit1, ListBox3 and the file "1.tmp", and tests write one
// first when they need to see it emptied. m_dialogs stands in for message boxes: it keeps the
// errors shown and gives the answers queued beforehand.
class TestTForm1 : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    // QTest finds its hooks among the private slots of the test class itself, so the fixture's
    // functions are reached through these three. initTestCase() runs once, init() and cleanup()
    // around each test and each data row.
    void initTestCase() { initMainWindowTests(); }
    void init() { initMainWindow(); }
    void cleanup() { cleanupMainWindow(); }

    void layout_data();
    void layout();
    void initialTexts();
    void resizeMovesOnlyTheTwoPanels();
    void tabOrderSkipsDisabledControls();
    void menuItems_data();
    void menuItems();
    void contextMenus();

    void enabledStates();
    void directoryDialogDrivesTheWindow();

    void selectingARowSelectsItInBothLists();
    void keyboardSelectionLoadsTheEntry();
    void selectingInAnEmptyListDoesNothing();
    void rightClickKeepsTheSelection();
    void bothListsAlwaysShowTheSameRows();
    void enterDescription();
    void movesWalkTheSelectedEntry();
    void refusedMovesChangeNothing();
    void deleteSelectedItem();
    void deleteWithoutSelectionStillEmptiesEverything();
    void holdingTheDownArrowWalksToTheBottom();

    void pageCommands_data();
    void pageCommands();
    void openingMenuWritesTheMenuWithAButton();
    void pageWhereTheScratchFileCannotBeWritten_data();
    void pageWhereTheScratchFileCannotBeWritten();
    void emptyProjectWritesTheTemplatesAlone();

    void helpMenuShowsTheDialogsModally();

    void exitQuestion_data();
    void exitQuestion();
    void exitQuestionInARealMessageBox();
};

// ---------------------------------------------------------------------------
// Layout

void TestTForm1::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds"); // a width of -1: sized to its text

    const struct
    {
        const char *name;
        int x, y, w, h;
    } rows[] = {
        {"Panel1", 0, 0, 551, 41},
        {"selectFilesbutton", 0, 48, 113, 25},
        {"LoadProjectButton", 0, 72, 113, 25},
        {"SaveProjectButton", 0, 96, 113, 25},
        {"Label7", 184, 48, -1, 0},
        {"Label3", 184, 88, -1, 0},
        {"Edit1", 184, 104, 145, 21},
        {"Button2", 328, 104, 41, 25},
        {"Panel3", 376, 40, 161, 89},
        {"Button1", 8, 32, 153, 25},
        {"WriteCodeButton", 8, 64, 153, 25},
        {"SpinButton1", 0, 128, 20, 81},
        {"ListBox1", 16, 128, 169, 81},
        {"ListBox2", 184, 128, 185, 81},
        {"RichEdit1", 384, 128, 153, 81},
        {"DeleteSelectedItemButton", 16, 208, 169, 25},
        {"InsertTitleButton2", 184, 208, 185, 25},
        {"OpenFileForEditingButton", 384, 208, 153, 25},
        {"Label2", 8, 240, -1, 0},
        {"Label1", 78, 240, -1, 0}, // clear of the bold "Directory:"
        {"Label4", 8, 256, -1, 0},
        {"Label5", 35, 256, -1, 0},
        {"Label6", 432, 256, -1, 0},
        {"RichEdit2", 0, 272, 537, 113},
        {"ListBox3", 8, 320, 121, 97},
        {"Panel2", 0, 392, 551, 26},
    };
    // A row with a width of -1 still carries a usable top left corner, so its position is checked
    // like the others.
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QRect(row.x, row.y, row.w, row.h);
}

void TestTForm1::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));

    QCOMPARE(c("ClientArea")->size(), QSize(551, 418));
    auto *widget = m_form->findChild<QWidget *>(name);
    QVERIFY(widget);
    // pos() is relative to the parent widget, so a control inside a panel is listed by its place
    // in that panel.
    QCOMPARE(widget->pos(), bounds.topLeft());
    if (bounds.width() >= 0) {
        QCOMPARE(widget->size(), bounds.size());
    } else {
        // A label sized to its text shows all of it.
        auto *label = qobject_cast<QLabel *>(widget);
        QVERIFY(label);
        // The width of such a label depends on the font, so no fixed number is compared. It only
        // has to be wide enough for the text.
        QVERIFY(label->width() >= label->sizeHint().width());
    }
}

void TestTForm1::initialTexts()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Korvel"));
    QCOMPARE(c<QLabel>("Panel1")->text(), QStringLiteral("Korvel"));
    QVERIFY(c<QLabel>("Panel1")->font().bold());
    QCOMPARE(c<QLabel>("Panel1")->font().pointSize(), 14);
    QCOMPARE(c<QPushButton>("SaveProjectButton")->text(), QStringLiteral("SaveProjectButton"));
    QCOMPARE(c<QPushButton>("InsertTitleButton2")->text(), QStringLiteral("Add Title from Fiile"));
    QCOMPARE(c<QLabel>("Label3")->text(), QStringLiteral("Edit Descriptions:"));
    QVERIFY(c<QLabel>("Label3")->font().bold());
    QVERIFY(c<QLabel>("Label2")->font().bold());
    QCOMPARE(c<QPlainTextEdit>("RichEdit1")->toPlainText(), QStringLiteral("Your TOC or menu \nwill appear here"));
    QVERIFY(c<QPlainTextEdit>("RichEdit1")->isReadOnly());
    QCOMPARE(c<QPlainTextEdit>("RichEdit1")->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(c<QPlainTextEdit>("RichEdit2")->toPlainText(),
             QStringLiteral("The file you have selected above will appear here."));
    QVERIFY(!c<QPlainTextEdit>("RichEdit2")->isReadOnly());
    QCOMPARE(c<QPlainTextEdit>("RichEdit2")->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The text put there at start must not count as the user's edit.
    QVERIFY(!c<QPlainTextEdit>("RichEdit2")->document()->isModified());
    for (const char *name : {"Label1", "Label5", "Label6", "Label7", "Panel2"})
        QVERIFY2(c<QLabel>(name)->text().isEmpty(), name);
    // isHidden() tells that the list itself was hidden. isVisible() would also be false for a
    // child of a window that is not on screen.
    QVERIFY(c<QListWidget>("ListBox3")->isHidden());
    QCOMPARE(c<QWidget>("SpinButton1")->focusPolicy(), Qt::NoFocus);

    // Hints go to the status bar only: nothing in the window has a tooltip.
    QCOMPARE(c<QWidget>("ListBox1")->statusTip(),
             QStringLiteral("List of filenames to include in the project. The selected file will appear below. "
                            "Right click the mouse to delete."));
    QCOMPARE(c<QWidget>("Panel2")->statusTip(), QStringLiteral("Status bar"));
    // The search goes through all levels, so it also covers the inner widgets of lists and panes,
    // such as their viewports.
    for (QWidget *widget : m_form->findChildren<QWidget *>())
        QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));

    // Nothing was read or written at start.
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void TestTForm1::resizeMovesOnlyTheTwoPanels()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const QRect list1 = c("ListBox1")->geometry();
    const QRect pane = c("RichEdit2")->geometry();

    m_form->resize(m_form->width() + 100, m_form->height() + 40);
    // The new size may reach the window after a delay, so this waits for it. The client area grows
    // from 551 x 418 to 651 x 458; Panel2, 26 high, must then start at 458 - 26 = 432.
    QTRY_COMPARE(c("ClientArea")->size(), QSize(651, 458));
    QCOMPARE(c("Panel1")->geometry(), QRect(0, 0, 651, 41));
    QCOMPARE(c("Panel2")->geometry(), QRect(0, 432, 651, 26));
    QCOMPARE(c("ListBox1")->geometry(), list1);
    QCOMPARE(c("RichEdit2")->geometry(), pane);
}

void TestTForm1::tabOrderSkipsDisabledControls()
{
    // Only an active window has a focus widget, and walk() dereferences that pointer at each step.
    showActive();
    QCOMPARE(QApplication::focusWidget(), c("ListBox1"));

    // Notes the name of the focused control, presses Tab and stops once the focus is back on
    // ListBox1. The limit of 20 ends the loop if the chain does not come back; the longest
    // expected chain has 14 controls.
    const auto walk = [&] {
        QStringList visited;
        for (int i = 0; i < 20; ++i) {
            visited.append(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == c("ListBox1"))
                break;
        }
        return visited;
    };
    QCOMPARE(walk(),
             (QStringList{"ListBox1", "ListBox2", "Edit1", "selectFilesbutton", "RichEdit2", "LoadProjectButton",
                          "SaveProjectButton", "InsertTitleButton2", "RichEdit1", "OpenFileForEditingButton"}));

    openProject({"a.htm"});
    // Opening the project turns on three of the missing buttons, and this selection turns on
    // Button2, so four names join the ten above.
    clickRow(list("ListBox1"), 0);
    // walk() stops on its return to ListBox1, so it has to start there as well.
    c("ListBox1")->setFocus();
    QCOMPARE(walk(),
             (QStringList{"ListBox1", "ListBox2", "Edit1", "selectFilesbutton", "DeleteSelectedItemButton", "RichEdit2",
                          "LoadProjectButton", "SaveProjectButton", "InsertTitleButton2", "RichEdit1",
                          "OpenFileForEditingButton", "Button1", "WriteCodeButton", "Button2"}));
}

void TestTForm1::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    // The state before a project is opened. It is the item's own flag: Menu1 is off while
    // Withabutton1 is on.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("shortcut");

    const struct
    {
        const char *name, *caption, *hint;
        bool enabled;
        const char *shortcut;
    } rows[] = {
        {"File1", "&File", "", true, ""},
        {"OpenFiles1", "&Open Files ...", "Open the list of files for your project. ", true, ""},
        {"OpenProjectMenu1", "Select Directory for Project", "", true, ""},
        {"OpenSelectedMenu1", "Open Selected File", "", false, ""},
        {"OpenTOCMenu1", "Open TOC or DD Menu File", "", false, ""},
        {"LoadPreviouslySavedProject1", "Load Project", "", true, ""},
        {"SaveCurrentProject1", "Save Project", "", true, ""},
        {"Exit1", "E&xit", "", true, ""},
        {"Build1", "Build", "Build your project. Initially, these menus are disabled, until you load the filenames!",
         true, ""},
        {"TOC1", "TOC", "Create a table of contents. ", false, ""},
        {"Menu1", "Menu ...", "Create a JavaScript drop-down menu. ", false, ""},
        {"Withabutton1", "With a button", "This makes a menu with a button", true, ""},
        {"Withoutabutton1", "Without a button", "This makes a menu without a button.", true, ""},
        {"AddTitlefromFile1", "Add Title from File",
         "This adds the TITLE from the file as a description for the selected item.", true, ""},
        {"FindandAddTitlestoAll1", "Add Titles to All Descriptions",
         "This adds the TITLES from the files as descriptions for all items.", true, ""},
        {"DeleteSelectedItem1", "Delete Selected Item", "The selected item is removed from the list. ", true, ""},
        {"SortbyFileName1", "Sort by File Name",
         "This sorts the items by file name, numbers by their value (page2 before page10).", true, ""},
        {"SortbyDescription1", "Sort by Description",
         "This sorts the items by description, numbers by their value (page2 before page10).", true, ""},
        {"UsefulLinks1", "Useful Links", "", true, ""},
        {"About1", "&About...", "", true, ""},
        {"Delete1", "&Delete", "", true, ""},
        {"InsertTitle1", "Insert Title", "", true, ""},
        {"Openthisfileinthetexteditor1", "&Open this file in the text editor", "", true, ""},
        {"Cut1", "Cu&t", "", true, "Ctrl+X"},
        {"Paste1", "&Paste", "", true, "Ctrl+V"},
        {"Copy1", "&Copy", "", true, "Ctrl+C"},
        {"Undo1", "&Undo", "", true, "Ctrl+Z"},
        {"Find1", "Find", "", true, "F3"},
        {"Replace1", "Replace", "", true, ""},
        {"Save1", "&Save", "", false, "Ctrl+S"},
        {"CreateTOC1", "Create TOC", "", true, ""},
        {"CreateMenuwithButton1", "Create Menu With Button", "", true, ""},
        {"CreateaMenuWthoutaButton1", "Create a Menu Wthout a Button", "", true, ""},
        {"OpenFileinEditor1", "Open File in Editor", "", true, ""},
    };
    for (const auto &row : rows) {
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.caption)
                                << QString::fromLatin1(row.hint) << row.enabled << QString::fromLatin1(row.shortcut);
    }
}

void TestTForm1::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(bool, enabled);
    QFETCH(QString, shortcut);

    const QList<QAction *> found = m_form->findChildren<QAction *>(name);
    // The name must be unique, because other tests look items up by name and would otherwise get
    // either of the two.
    QCOMPARE(found.size(), 1);
    QAction *item = found.first();
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->statusTip(), hint);
    QCOMPARE(item->isEnabled(), enabled);
    // Both sides are compared as key sequences, so the keys count and not the way they are
    // spelled.
    QCOMPARE(item->shortcut(), QKeySequence(shortcut));
}

void TestTForm1::contextMenus()
{
    // Lists a menu's entries in order by object name. Separators are actions too, so they appear
    // in the result, and one without a name gives an empty string.
    const auto names = [&](const char *menuName) {
        QStringList result;
        for (QAction *item : c<QMenu>(menuName)->actions())
            result.append(item->objectName());
        return result;
    };
    QCOMPARE(names("PopupMenu1"), (QStringList{"N3", "Delete1", "InsertTitle1"}));
    QCOMPARE(names("PopupMenu2"),
             (QStringList{"N4", "Openthisfileinthetexteditor1", "N6", "Cut1", "Paste1", "Copy1", "Undo1", "N7", "Find1",
                          "Replace1", "Save1", "SaveAs1"}));
    QCOMPARE(
        names("PopupMenu3"),
        (QStringList{"CreateTOC1", "CreateMenuwithButton1", "CreateaMenuWthoutaButton1", "N2", "OpenFileinEditor1"}));
    // The page-style and page-file commands follow the classic items (and,
    // in File, stand before Exit).
    QCOMPARE(names("File1"),
             (QStringList{"OpenFiles1", "N1", "LoadPreviouslySavedProject1", "SaveCurrentProject1", "ExportSitemap1",
                          "RecentFolders1", "N5", "Exit1"}));
    QCOMPARE(names("Build1"),
             (QStringList{"TOC1", "Menu1", "", "PageStyle1", "PageTitle1", "", "CopyNavigationBlock1", "SavePageAs1",
                          "ViewPageinBrowser1"}));
    QCOMPARE(names("Tools1"),
             (QStringList{"AddTitlefromFile1", "FindandAddTitlestoAll1", "N8", "DeleteSelectedItem1", "N9",
                          "SortbyFileName1", "SortbyDescription1", "", "TrimCommonTitleEnding1"}));
    // The preview's shortcuts belong to the pane alone.
    for (const char *name : {"Cut1", "Paste1", "Copy1", "Undo1", "Find1", "Save1"}) {
        // A shortcut with this context works only while a widget that holds the action has the
        // focus. The action must therefore also be among the pane's own actions, or its keys would
        // do nothing there.
        QCOMPARE(action(m_form.get(), name)->shortcutContext(), Qt::WidgetShortcut);
        QVERIFY(c("RichEdit2")->actions().contains(action(m_form.get(), name)));
    }
}

// ---------------------------------------------------------------------------
// Enabled states

void TestTForm1::enabledStates()
{
    // These two groups change together when a directory is accepted. Button2 and Save1 are kept
    // apart because they wait for a selected entry.
    const QStringList byDirectoryOk = {"SpinButton1", "Button1", "WriteCodeButton", "DeleteSelectedItemButton"};
    const QStringList itemsByDirectoryOk = {"TOC1", "Menu1", "OpenSelectedMenu1", "OpenTOCMenu1"};
    // Looks for an action first and for a widget only if there is none. Menu1 names both an action
    // and a menu, so this reads the action, and the menu is checked on its own further down.
    const auto enabled = [&](const QString &name) {
        if (auto *item = m_form->findChild<QAction *>(name))
            return item->isEnabled();
        return m_form->findChild<QWidget *>(name)->isEnabled();
    };
    // A failed check leaves only this lambda, at the first wrong name. The test is still marked as
    // failed, but the lines after the call go on.
    const auto expect = [&](const QStringList &names, bool state) {
        for (const QString &name : names)
            QVERIFY2(enabled(name) == state, qPrintable(name));
    };

    expect(byDirectoryOk + itemsByDirectoryOk + QStringList{"Button2", "Save1"}, false);
    expect({"OpenFiles1", "RichEdit2", "OpenFileForEditingButton", "ListBox1", "Edit1"}, true);

    openProject({"a.htm", "b.htm"});
    expect(byDirectoryOk + itemsByDirectoryOk, true);
    expect({"Button2", "Save1"}, false);
    QVERIFY(c<QMenu>("Menu1")->isEnabled());

    clickRow(list("ListBox1"), 0);
    expect({"Button2", "Save1"}, true);

    // The directory command turns Save off until the next selection; nothing
    // else is ever turned off.
    m_form->selectFilesbuttonClick();
    expect({"Save1"}, false);
    expect(byDirectoryOk + itemsByDirectoryOk + QStringList{"Button2"}, true);
    clickRow(list("ListBox1"), 1);
    expect({"Save1"}, true);
    // Writing a page must leave its own button and the editor button on.
    m_form->ListBoxToMemo();
    expect({"OpenFileForEditingButton", "WriteCodeButton"}, true);
    QVERIFY(m_dialogs.errors().isEmpty());
}

void TestTForm1::directoryDialogDrivesTheWindow()
{
    // The dialog is on the stack and the window, its parent, outlives it, so it is destroyed once,
    // at the end of this test.
    TForm2 dialog(m_form.get());
    m_form->setWindows(&dialog, nullptr, nullptr, nullptr);
    QVERIFY(put(path("b.htm"), "b"));
    QVERIFY(put(path("A.html"), "a"));
    // The text file must not appear in the lists, which take the two pages only.
    QVERIFY(put(path("c.txt"), "c"));

    QTest::mouseClick(c<QPushButton>("selectFilesbutton"), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(c<QPlainTextEdit>("RichEdit2")->toPlainText().isEmpty());

    QVERIFY(dialog.openDirectory(m_dir->path()));
    // The directory shows in the main window as soon as the dialog opens it, before OK is pressed.
    QCOMPARE(c<QLabel>("Label1")->text(), m_dir->path());
    // Puts a page's caption on the panel, so that its return to the program name after OK can be
    // seen.
    c<QLabel>("Panel1")->setText(QStringLiteral("Table of Contents"));
    dialog.BitBtn1Click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"A.html", "b.htm"}));
    // Until descriptions are entered, each entry is described by its file name.
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"A.html", "b.htm"}));
    QCOMPARE(listItems(c<QListWidget>("ListBox3")), (QStringList{"A.html", "b.htm"}));
    QCOMPARE(c<QLabel>("Panel1")->text(), QStringLiteral("Korvel"));
    QCOMPARE(m_form->folders().projectDirectory(), m_dir->path());
    QVERIFY(c("WriteCodeButton")->isEnabled());
    QVERIFY(m_dialogs.errors().isEmpty());

    // The modeless dialog closes with the program.
    m_form->show();
    QTest::mouseClick(c<QPushButton>("selectFilesbutton"), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    // The answer is queued before close(), which asks the exit question while it runs.
    m_dialogs.confirmAnswers.append(UserDialogs::Yes);
    QVERIFY(m_form->close());
    QVERIFY(!dialog.isVisible());
}

// ---------------------------------------------------------------------------
// Entry commands

void TestTForm1::selectingARowSelectsItInBothLists()
{
    openProject({"a.htm", "b.htm", "c.htm"});
    // Opening a project selects nothing: the current row is -1 and no row is highlighted.
    QCOMPARE(list("ListBox1")->currentRow(), -1);
    QVERIFY(!hasSelectedRow(list("ListBox1")));

    clickRow(list("ListBox2"), 1);
    // The click was in ListBox2, so ListBox1, the edit box and the path label can only have
    // followed the shared selection.
    QCOMPARE(m_form->entries().selectedIndex(), 1);
    QCOMPARE(list("ListBox1")->currentRow(), 1);
    QVERIFY(isRowSelected(list("ListBox1"), 1));
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QStringLiteral("b.htm"));
    QCOMPARE(c<QLabel>("Label1")->text(), m_dir->path());
    QCOMPARE(c<QLabel>("Label5")->text(), path("b.htm"));

    clickRow(list("ListBox1"), 2);
    QCOMPARE(list("ListBox2")->currentRow(), 2);
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QStringLiteral("c.htm"));

    // A trailing separator of the project directory goes at the next selection.
    m_form->projectDirectoryChosen(m_dir->path() + u'/');
    clickRow(list("ListBox1"), 0);
    QCOMPARE(c<QLabel>("Label1")->text(), m_dir->path());
    QCOMPARE(c<QLabel>("Label5")->text(), path("a.htm"));
    QVERIFY(m_dialogs.errors().isEmpty());
}

void TestTForm1::keyboardSelectionLoadsTheEntry()
{
    openProject({"a.htm", "b.htm", "c.htm"});
    clickRow(list("ListBox1"), 0);
    QTest::keyClick(list("ListBox1"), Qt::Key_Down);
    QCOMPARE(m_form->entries().selectedIndex(), 1);
    QCOMPARE(list("ListBox2")->currentRow(), 1);
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QStringLiteral("b.htm"));
    // The title comes from the text of the file, so this shows that the second file was loaded and
    // not just named.
    QVERIFY(c<QPlainTextEdit>("RichEdit2")->toPlainText().contains(QStringLiteral("<title>b.htm</title>")));

    // Keys in the other list go on from the entry chosen in this one, and
    // typed letters look among the list's own texts.
    showActive();
    auto *edit = c<QLineEdit>("Edit1");
    // Only the description of entry 1 becomes "Zebra"; its file name stays "b.htm". The two lists
    // now differ in that row, so a typed letter shows which list's texts are searched.
    edit->setText(QStringLiteral("Zebra"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Puts both the selection and the focus in ListBox1, so that one Tab leads to ListBox2 with
    // entry 0 still chosen.
    userinput::clickRow(list("ListBox1"), 0);
    userinput::tab(m_form.get());
    QCOMPARE(QApplication::focusWidget(), list("ListBox2"));
    QCOMPARE(m_form->entries().selectedIndex(), 0);
    QTest::keyClick(list("ListBox2"), Qt::Key_Down);
    QCOMPARE(m_form->entries().selectedIndex(), 1);
    // Back to entry 0, so that the letter below has to move the selection.
    QTest::keyClick(list("ListBox2"), Qt::Key_Home);
    QCOMPARE(m_form->entries().selectedIndex(), 0);
    // The descriptions are "a.htm", "Zebra" and "c.htm", so "z" leads to row 1, whatever the case
    // of the letter.
    QTest::keyClicks(list("ListBox2"), QStringLiteral("z"));
    QCOMPARE(m_form->entries().selectedIndex(), 1);
    QCOMPARE(edit->text(), QStringLiteral("Zebra"));
    QTest::keyClicks(list("ListBox1"), QStringLiteral("c"));
    QCOMPARE(m_form->entries().selectedIndex(), 2);
}

void TestTForm1::selectingInAnEmptyListDoesNothing()
{
    openProject({});
    list("ListBox1")->setFocus();
    QTest::keyClick(list("ListBox1"), Qt::Key_Down);
    // (10, 5) is where the first row would be if there were one.
    QTest::mouseClick(list("ListBox1")->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QCOMPARE(m_form->entries().selectedIndex(), -1);
    QVERIFY(!c("Button2")->isEnabled());
    QVERIFY(!action(m_form.get(), "Save1")->isEnabled());
}

void TestTForm1::rightClickKeepsTheSelection()
{
    openProject({"a.htm", "b.htm", "c.htm"});
    clickRow(list("ListBox1"), 0);
    auto *menu = c<QMenu>("PopupMenu1");

    // The right button's press and release, then the context-menu request
    // they make.
    for (const auto &[name, row] : {std::pair{"ListBox1", 2}, std::pair{"ListBox2", 1}}) {
        EntryListBox *box = list(name);
        // Row 2 in one list and row 1 in the other: neither is the selected row 0, so a selection
        // that moved with the right button would show.
        clickRow(box, row, Qt::RightButton);
        const QPoint pos = rowRect(box, row).center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, pos, box->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(box->viewport(), &request);
        // Both lists open the same menu, so it is hidden again before the second one is tried.
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
    }
    QCOMPARE(m_form->entries().selectedIndex(), 0);
    QCOMPARE(list("ListBox1")->currentRow(), 0);
    QCOMPARE(list("ListBox2")->currentRow(), 0);

    // "&Delete" acts on the entry already selected.
    action(m_form.get(), "Delete1")->trigger();
    // "a.htm" is gone, the selected entry, and not one of the two that were right-clicked.
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"b.htm", "c.htm"}));
}

// The two lists scroll as one, so a file name always stands beside its own
// description: however either list is scrolled (the mouse wheel, keys, its
// scroll bar), both show the same top row. A description wider than its list
// is cut at its edge, as a file name is: both lists have room for the same
// number of rows.
void TestTForm1::bothListsAlwaysShowTheSameRows()
{
    QStringList names;
    // The saved project is made by hand: l1 holds the file names and l2 the descriptions, one to a
    // line and in the same order.
    QByteArray l1;
    // The first description is far wider than its list. A horizontal scroll bar for it would take
    // height from ListBox2 alone.
    QByteArray l2 = QByteArray(200, 'x') + "\r\n";
    for (int i = 0; i < 60; ++i) {
        // The number is padded to two digits, so 7 gives "page07.htm" and the names sort in the
        // order they were made.
        names.append(QStringLiteral("page%1.htm").arg(i, 2, 10, QLatin1Char('0')));
        l1 += names.last().toLatin1() + "\r\n";
        // Entry 0 already has the wide description, so it is skipped here and both files end up
        // with 60 lines.
        if (i > 0)
            l2 += "Description " + QByteArray::number(i) + "\r\n";
    }
    openProject(names);
    QVERIFY(put(path("l1"), l1));
    QVERIFY(put(path("l2"), l2));
    // Loading looks for l1 and l2 in the current folder, so that is set before the button is
    // clicked.
    m_form->folders().setCurrentFolder(m_dir->path());
    showActive();
    userinput::click(c("LoadProjectButton"));
    auto *files = list("ListBox1");
    auto *descriptions = list("ListBox2");
    QCOMPARE(rowCount(descriptions), 60);
    // With unequal heights one list could scroll further than the other, and the two would part at
    // the bottom.
    QCOMPARE(files->viewport()->height(), descriptions->viewport()->height());

    // Turns of the wheel over one list, then the other.
    const auto wheel = [](QAbstractItemView *view, int notches) {
        const QPoint pos = view->viewport()->rect().center();
        for (int i = 0; i < qAbs(notches); ++i) {
            QWheelEvent event(pos, view->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &event);
        }
    };
    wheel(files, 2);
    QVERIFY(topRow(files) > 0);
    QCOMPARE(topRow(descriptions), topRow(files));
    // Kept so that the next turns, made over the other list, can be seen to scroll further.
    const int before = topRow(files);
    wheel(descriptions, 3);
    QVERIFY(topRow(descriptions) > before);
    QCOMPARE(topRow(files), topRow(descriptions));
    // To the end: the last entry shows in both, beside its description.
    wheel(descriptions, 40);
    QCOMPARE(topRow(files), topRow(descriptions));
    // The last row counts as shown when the centre of its rectangle lies inside the viewport.
    QVERIFY(files->viewport()->rect().contains(rowRect(files, 59).center()));
    QVERIFY(descriptions->viewport()->rect().contains(rowRect(descriptions, 59).center()));
    // More turns than needed: the surplus stops at the first row.
    wheel(files, -40);
    QCOMPARE(topRow(files), 0);
    QCOMPARE(topRow(descriptions), 0);

    // Keys move the chosen row in one list; the other follows it.
    clickRow(descriptions, 1);
    // End jumps from row 1 to row 59, so the other list has to scroll by nearly its whole length
    // to keep up.
    QTest::keyClick(descriptions, Qt::Key_End);
    QCOMPARE(m_form->entries().selectedIndex(), 59);
    QCOMPARE(topRow(files), topRow(descriptions));
    QVERIFY(files->viewport()->rect().contains(rowRect(files, 59).center()));
    QTest::keyClick(descriptions, Qt::Key_PageUp);
    QVERIFY(m_form->entries().selectedIndex() < 59);
    QCOMPARE(topRow(files), topRow(descriptions));

    // The file names' scroll bar dragged by its handle.
    QScrollBar *bar = files->verticalScrollBar();
    // The style works out the handle's place from the range, the value and the page step. The
    // bar's own function that fills this in is protected, so the fields are copied one by one.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    // After End and Page Up the lists stand well down, so the handle has room to move up.
    const int top = topRow(files);
    // The drag is as long as the handle is far from the top. With the handle's top at y 30 and its
    // centre at y 40 it ends at y 10, which brings the handle to the top edge.
    userinput::drag(bar, handle.center(), handle.center() - QPoint(0, handle.top()));
    QVERIFY(topRow(files) < top);
    QCOMPARE(topRow(descriptions), topRow(files));
}

void TestTForm1::enterDescription()
{
    openProject({"a.htm", "b.htm"});
    // A page is written first, so that there is something for the new description to empty.
    m_form->ListBoxToMemo();
    QCOMPARE(c<QListWidget>("ListBox3")->count(), 2);
    clickRow(list("ListBox1"), 1);
    auto *edit = c<QLineEdit>("Edit1");
    edit->clear();
    // Leading and trailing blanks, quotes, # and % must all be stored as typed, neither trimmed
    // nor escaped.
    QTest::keyClicks(edit, QStringLiteral(" Second \"page\" #% "));
    // The accented letter is put in directly, because keyClicks() is made for characters that have
    // a plain ASCII key.
    edit->insert(QStringLiteral("é "));
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(listItems(list("ListBox2")), (QStringList{"a.htm", " Second \"page\" #% é "}));
    QCOMPARE(list("ListBox2")->currentRow(), 1);
    QCOMPARE(list("ListBox1")->currentRow(), 1);
    QCOMPARE(edit->text(), QStringLiteral(" Second \"page\" #% é "));
    // A page written earlier no longer matches the entries, so the output pane and ListBox3 are
    // emptied.
    QVERIFY(c<QPlainTextEdit>("RichEdit1")->document()->isEmpty());
    QCOMPARE(c<QListWidget>("ListBox3")->count(), 0);
    QCOMPARE(c<QLabel>("Label7")->text(), QStringLiteral("Project Not Saved .."));
    QVERIFY(showsRedText(c("Label7")));

    // The same text again, by the button, still counts as a change.
    m_form->ListBoxToMemo();
    // The box still holds the stored description, so this enters the same text. The page written
    // just above must be emptied all the same.
    QTest::mouseClick(c<QPushButton>("Button2"), Qt::LeftButton);
    QVERIFY(c<QPlainTextEdit>("RichEdit1")->document()->isEmpty());
    QCOMPARE(c<QListWidget>("ListBox3")->count(), 0);

    // Other keys only edit the box.
    QTest::keyClicks(edit, QStringLiteral("xyz"));
    QCOMPARE(rowText(list("ListBox2"), 1), QStringLiteral(" Second \"page\" #% é "));
}

void TestTForm1::movesWalkTheSelectedEntry()
{
    openProject({"a", "b", "c"});
    auto *spin = c<SpinButton>("SpinButton1");
    // The middle entry can move both ways.
    clickRow(list("ListBox1"), 1);
    list("ListBox1")->setFocus();
    m_form->ListBoxToMemo();

    // Entry 1 changes places with entry 2, in both lists at once, and the selection goes along to
    // row 2.
    QTest::mouseClick(spin->downButton(), Qt::LeftButton);
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"a", "c", "b"}));
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"a", "c", "b"}));
    QCOMPARE(list("ListBox1")->currentRow(), 2);
    QCOMPARE(list("ListBox2")->currentRow(), 2);
    QVERIFY(c<QPlainTextEdit>("RichEdit1")->document()->isEmpty());
    QCOMPARE(c<QListWidget>("ListBox3")->count(), 0);
    QCOMPARE(c<QLabel>("Label7")->text(), QStringLiteral("Project Not Saved .."));
    // A move touches neither Edit1 nor the preview: they show the same entry.
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QStringLiteral("b"));
    QCOMPARE(c<QLabel>("Label5")->text(), path("b"));
    // A list has the focus only in an active window, so the check counts only when the window is
    // active.
    QVERIFY(list("ListBox1")->hasFocus() || !m_form->isActiveWindow());

    // From row 2 the first click gives a, b, c and the second b, a, c. The third click below finds
    // the entry at the top and changes nothing.
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"b", "a", "c"}));
    QTest::mouseClick(spin->upButton(), Qt::LeftButton);
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"b", "a", "c"}));
    QCOMPARE(m_form->entries().selectedIndex(), 0);
}

void TestTForm1::refusedMovesChangeNothing()
{
    openProject({"a", "b"});
    m_form->ListBoxToMemo();
    // The page is kept for comparison: a refused move must not empty it as a real one does.
    const QString page = c<QPlainTextEdit>("RichEdit1")->toPlainText();
    // No selection: neither arrow does anything.
    m_form->SpinbuttonUpClick();
    m_form->SpinbuttonDownClick();
    clickRow(list("ListBox1"), 0);
    // Entry 0 cannot go higher, and below, entry 1, the last one, cannot go lower.
    m_form->SpinbuttonUpClick();
    clickRow(list("ListBox1"), 1);
    m_form->SpinbuttonDownClick();
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"a", "b"}));
    QCOMPARE(c<QPlainTextEdit>("RichEdit1")->toPlainText(), page);
    QCOMPARE(c<QListWidget>("ListBox3")->count(), 2);
    // The project is not marked as unsaved, since nothing in it changed.
    QCOMPARE(c<QLabel>("Label7")->text(), QString());
}

void TestTForm1::deleteSelectedItem()
{
    openProject({"a", "b", "c"});
    clickRow(list("ListBox1"), 1);
    m_form->ListBoxToMemo();
    QTest::mouseClick(c<QPushButton>("DeleteSelectedItemButton"), Qt::LeftButton);

    QCOMPARE(listItems(list("ListBox1")), (QStringList{"a", "c"}));
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"a", "c"}));
    // No neighbour takes over the selection after a deletion, so the next command needs a new
    // click.
    QCOMPARE(m_form->entries().selectedIndex(), -1);
    QVERIFY(!hasSelectedRow(list("ListBox1")));
    QVERIFY(!hasSelectedRow(list("ListBox2")));
    QVERIFY(c<QPlainTextEdit>("RichEdit1")->document()->isEmpty());
    QVERIFY(c<QPlainTextEdit>("RichEdit2")->document()->isEmpty());
    QCOMPARE(c<QListWidget>("ListBox3")->count(), 0);
    QCOMPARE(c<QLabel>("Label5")->text(), QString());
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QString());
    QCOMPARE(c<QLabel>("Label7")->text(), QStringLiteral("Project Not Saved .."));

    // Tools > "Delete Selected Item" does the same.
    clickRow(list("ListBox1"), 0);
    // The same handler result is expected from the menu, on a row chosen anew, because the first
    // deletion left none selected.
    action(m_form.get(), "DeleteSelectedItem1")->trigger();
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"c"}));
}

void TestTForm1::deleteWithoutSelectionStillEmptiesEverything()
{
    openProject({"a", "b"});
    clickRow(list("ListBox1"), 0);
    // Leaves "b" as the only entry with nothing selected, a state in which Button2 is still
    // enabled.
    m_form->DeleteSelectedItemButtonClick();
    m_form->ListBoxToMemo();
    c<QLineEdit>("Edit1")->setText(QStringLiteral("typed"));

    // Button2 is still on, with nothing selected: no description changes.
    m_form->Button2Click();
    // The typed text is not stored anywhere: with an index of -1 there is no entry to take it.
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"b"}));
    m_form->ListBoxToMemo();
    // The list keeps its entry, but the page, ListBox3 and the edit box are emptied and the
    // project is marked as unsaved, just as after a real deletion.
    m_form->DeleteSelectedItemButtonClick();
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"b"}));
    QVERIFY(c<QPlainTextEdit>("RichEdit1")->document()->isEmpty());
    QCOMPARE(c<QListWidget>("ListBox3")->count(), 0);
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QString());
    QCOMPARE(c<QLabel>("Label7")->text(), QStringLiteral("Project Not Saved .."));
    QVERIFY(m_dialogs.errors().isEmpty());
}

void TestTForm1::holdingTheDownArrowWalksToTheBottom()
{
    openProject({"1", "2", "3", "4", "5"});
    clickRow(list("ListBox1"), 0);
    QToolButton *down = c<SpinButton>("SpinButton1")->downButton();
    // After the press, the first repeat comes after 400 ms and the next ones every 100 ms.
    QCOMPARE(down->autoRepeatDelay(), 400);
    QCOMPARE(down->autoRepeatInterval(), 100);
    // Clicking the arrow must not take the focus from the list.
    QCOMPARE(down->focusPolicy(), Qt::NoFocus);

    // The spy counts the arrow's signals, including those that no longer move anything.
    QSignalSpy repeats(c<SpinButton>("SpinButton1"), &SpinButton::downClicked);
    // The button is pressed and not released. The waits below run the event loop, and its timer
    // makes the repeats.
    QTest::mousePress(down, Qt::LeftButton);
    QTRY_COMPARE(listItems(list("ListBox1")), (QStringList{"2", "3", "4", "5", "1"}));
    // Further repeats at the bottom change nothing.
    QTRY_VERIFY(repeats.size() >= 6);
    QTest::mouseRelease(down, Qt::LeftButton);
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"2", "3", "4", "5", "1"}));
    QCOMPARE(m_form->entries().selectedIndex(), 4);
}

// ---------------------------------------------------------------------------
// Page commands

void TestTForm1::pageCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    // Two entries are on each page, so the 18 lines of a table of contents are 16 of template and
    // 2 of entries. The menus have 44 template lines with a button and 43 without.
    QTest::addColumn<int>("lineCount");
    // Counted from 1, unlike the list of lines it is used on.
    QTest::addColumn<int>("firstEntryLine");
    QTest::addColumn<QString>("entryLine");

    // Each page can be asked for by a button, a menu item or a context menu item, and all of them
    // must give the same page. The space in "a b.htm" stays as it is in the link.
    QTest::newRow("WriteCodeButton") << "WriteCodeButton"
                                     << "Table of Contents" << 18 << 12 << "<a href=\"a b.htm\">Home</a><br>";
    QTest::newRow("TOC1") << "TOC1"
                          << "Table of Contents" << 18 << 12 << "<a href=\"a b.htm\">Home</a><br>";
    QTest::newRow("CreateTOC1") << "CreateTOC1"
                                << "Table of Contents" << 18 << 12 << "<a href=\"a b.htm\">Home</a><br>";
    QTest::newRow("Button1") << "Button1"
                             << "Drop-Down Menu With Button" << 46 << 38 << "<OPTION VALUE=\"a b.htm\">Home</option>";
    QTest::newRow("Withabutton1") << "Withabutton1"
                                  << "Drop-Down Menu With Button" << 46 << 38
                                  << "<OPTION VALUE=\"a b.htm\">Home</option>";
    QTest::newRow("CreateMenuwithButton1")
        << "CreateMenuwithButton1"
        << "Drop-Down Menu With Button" << 46 << 38 << "<OPTION VALUE=\"a b.htm\">Home</option>";
    QTest::newRow("Withoutabutton1") << "Withoutabutton1"
                                     << "Drop-Down Menu No Button" << 45 << 38
                                     << "<OPTION VALUE=\"a b.htm\">Home</option>";
    QTest::newRow("CreateaMenuWthoutaButton1")
        << "CreateaMenuWthoutaButton1"
        << "Drop-Down Menu No Button" << 45 << 38 << "<OPTION VALUE=\"a b.htm\">Home</option>";
}

void TestTForm1::pageCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, caption);
    QFETCH(int, lineCount);
    QFETCH(int, firstEntryLine);
    QFETCH(QString, entryLine);

    openProject({"a b.htm", "b.htm"});
    for (const auto &[row, description] : {std::pair{0, "Home"}, std::pair{1, "Second page"}}) {
        clickRow(list("ListBox1"), row);
        // Each description goes in the way a user enters it: select the row, fill the box, press
        // Button2.
        c<QLineEdit>("Edit1")->setText(QString::fromUtf8(description));
        m_form->Button2Click();
    }

    // The command is either a push button or an action; the search by type tells which.
    if (auto *button = m_form->findChild<QPushButton *>(command))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        action(m_form.get(), qPrintable(command))->trigger();

    QVERIFY(m_dialogs.errors().isEmpty());
    QCOMPARE(c<QLabel>("Panel1")->text(), caption);
    const QStringList lines = c<QPlainTextEdit>("RichEdit1")->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), lineCount);
    QCOMPARE(lines.at(firstEntryLine - 1), entryLine);
    // The line after the first entry. The text stops at "</" so that it fits the closing tags of
    // both a link and an option.
    QVERIFY(lines.at(firstEntryLine).contains(QStringLiteral("\"b.htm\">Second page</")));
    QCOMPARE(c<QListWidget>("ListBox3")->count(), 2);
    QCOMPARE(c<QListWidget>("ListBox3")->item(0)->text(), entryLine);
    // The scratch file holds the entry lines only, without the template, each ended by CR and LF.
    // They are the same lines as in ListBox3.
    QCOMPARE(bytesOf(path("1.tmp")),
             (entryLine + "\r\n").toUtf8() + c<QListWidget>("ListBox3")->item(1)->text().toUtf8() + "\r\n");
    QVERIFY(c("OpenFileForEditingButton")->isEnabled());
    QVERIFY(c("WriteCodeButton")->isEnabled());
    // Writing a page leaves the project status alone.
    QCOMPARE(c<QLabel>("Label7")->text(), QStringLiteral("Project Not Saved .."));
}

void TestTForm1::openingMenuWritesTheMenuWithAButton()
{
    openProject({"a.htm"});
    auto *menu = c<QMenu>("Menu1");
    // Opening the submenu is enough to write the page; no item in it is chosen.
    menu->popup(QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
    QCOMPARE(c<QLabel>("Panel1")->text(), QStringLiteral("Drop-Down Menu With Button"));
    // The 44 template lines and one entry.
    QCOMPARE(c<QPlainTextEdit>("RichEdit1")->toPlainText().split(u'\n').size(), 45);
}

// Where "1.tmp" cannot be written the page still goes into the output pane,
// and the error box says what was not written; each command as a person
// gives it (a button, the output pane's context menu).
void TestTForm1::pageWhereTheScratchFileCannotBeWritten_data()
{
    QTest::addColumn<QString>("folder"); // what stands where the scratch file goes
    // Either a button's object name or the text of an item in the output pane's context menu.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("why");
    QTest::newRow("folder gone, Write TOC Code") << "gone"
                                                 << "WriteCodeButton"
                                                 << "No such file or directory";
    QTest::newRow("a folder named 1.tmp, Write Drop-down Menu") << "folder 1.tmp"
                                                                << "Button1"
                                                                << "Is a directory";
    QTest::newRow("read-only folder, Create TOC") << "read-only"
                                                  << "Create TOC"
                                                  << "Permission denied";
    // The full disk is imitated by a limit on file size, hence the system's text "File too large".
    QTest::newRow("full disk, Create a Menu Wthout a Button") << "full"
                                                              << "Create a Menu Wthout a Button"
                                                              << "File too large";
}

void TestTForm1::pageWhereTheScratchFileCannotBeWritten()
{
    QFETCH(QString, folder);
    QFETCH(QString, command);
    QFETCH(QString, why);
    openProject({"a.htm"});
    showActive();
    QString site = m_dir->path();
    if (folder == QLatin1String("gone")) {
        // This folder is never made. The project is opened in the real one first, so its entry is
        // there.
        site = path("gone");
        m_form->projectDirectoryChosen(site);
    } else if (folder == QLatin1String("folder 1.tmp")) {
        // A folder already has the name that the scratch file needs.
        QVERIFY(QDir(site).mkdir("1.tmp"));
    } else if (folder == QLatin1String("read-only")) {
        QVERIFY(QFile::setPermissions(site, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Root may write in spite of the permission bits, and then nothing would fail, so the row
        // is skipped.
        if (QFileInfo(site).isWritable() && ::access(QFile::encodeName(site).constData(), W_OK) == 0) {
            // The guard that restores the permissions does not exist yet at this point, and QSKIP
            // leaves the function, so they are put back by hand.
            QFile::setPermissions(site, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("this user may write into read-only folders (root)");
        }
    }
    // Gives the write permission back however the test ends, also at a failed comparison. Without
    // it the temporary folder could not be emptied.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // The limit starts only in one of the rows and must end before the function does, which an
    // optional object allows.
    std::optional<FileSizeLimit> full;
    if (folder == QLatin1String("full"))
        full.emplace(4);
    if (auto *button = m_form->findChild<QPushButton *>(command)) {
        userinput::click(button);
    } else {
        auto *output = c<QPlainTextEdit>("RichEdit1");
        QVERIFY(userinput::contextMenu(output->viewport(), output->viewport()->rect().center(), command));
    }
    // Lifted as soon as the command is done, so that the checks run without it.
    full.reset();

    // "Create TOC" contains the word, but the button's name does not, so the button is named
    // separately.
    const bool toc = command == QLatin1String("WriteCodeButton") || command.contains(QLatin1String("TOC"));
    const QString entry = toc ? "<a href=\"a.htm\">a.htm</a><br>" : "<OPTION VALUE=\"a.htm\">a.htm</option>";
    const QString scratch = site + "/1.tmp";
    // Under the size limit the file can be created and only the writing fails. In the other three
    // cases creating it fails, so the message starts differently.
    const QString what = folder == QLatin1String("full") ? "Stream write error\n" + scratch + ": " + why
                                                         : "Cannot create file " + scratch + u'\n' + why;
    QCOMPARE(m_dialogs.errors(),
             QStringList{what + "\nThe page is in the output pane; only the scratch file was not written."});
    const QStringList lines = c<QPlainTextEdit>("RichEdit1")->toPlainText().split(u'\n');
    // One entry on top of the template: 16 + 1 for a table of contents, 44 + 1 for the menu with a
    // button and 43 + 1 for the one without.
    QCOMPARE(lines.size(), toc ? 17 : command == QLatin1String("Button1") ? 45 : 44);
    QCOMPARE(lines.at(toc ? 11 : 37), entry);
    QCOMPARE(listItems(c<QListWidget>("ListBox3")), QStringList{entry});
    QVERIFY(c("OpenFileForEditingButton")->isEnabled());
    // No half-written scratch file may stay: there is either no file of that name or an empty one.
    QVERIFY(!QFileInfo(scratch).isFile() || QFileInfo(scratch).size() == 0);
}

void TestTForm1::emptyProjectWritesTheTemplatesAlone()
{
    openProject({});
    QTest::mouseClick(c<QPushButton>("WriteCodeButton"), Qt::LeftButton);
    QVERIFY(m_dialogs.errors().isEmpty());
    const QStringList lines = c<QPlainTextEdit>("RichEdit1")->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 16);
    QCOMPARE(c<QListWidget>("ListBox3")->count(), 0);
    // With no entries the scratch file is still created, with nothing in it.
    QVERIFY(QFile::exists(path("1.tmp")));
    QCOMPARE(bytesOf(path("1.tmp")), QByteArray());
}

void TestTForm1::helpMenuShowsTheDialogsModally()
{
    TOKRightDlg about(m_form.get());
    TUsefulLinksDlg1 links(m_form.get());
    m_form->setWindows(nullptr, &about, nullptr, &links);
    QStringList shown;
    // The dialogs are modal, so trigger() does not return until they close. The zero timer is
    // therefore set beforehand and fires in the dialog's own event loop. It fires once, so each
    // dialog needs its own call.
    const auto closeWhenShown = [&] {
        QTimer::singleShot(0, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            // The class name is noted before the dialog closes, so the final comparison proves
            // that both were modal and came in this order.
            shown.append(QString::fromLatin1(modal->metaObject()->className()));
            modal->close();
        });
    };
    closeWhenShown();
    action(m_form.get(), "About1")->trigger();
    closeWhenShown();
    action(m_form.get(), "UsefulLinks1")->trigger();
    QCOMPARE(shown, (QStringList{"TOKRightDlg", "TUsefulLinksDlg1"}));
}

// ---------------------------------------------------------------------------
// Closing

void TestTForm1::exitQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Yes") << int(UserDialogs::Yes) << true;
    QTest::newRow("No or Esc") << int(UserDialogs::No) << false;
    // Closing the question box without an answer counts as Yes.
    QTest::newRow("closed by its close button") << int(UserDialogs::Closed) << true;
}

void TestTForm1::exitQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    openProject({"a.htm"});
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));

    m_dialogs.confirmAnswers.append(UserDialogs::Answer(answer));
    action(m_form.get(), "Exit1")->trigger();
    // The question is asked exactly once.
    QCOMPARE(m_dialogs.yesNoTexts(), QStringList{"Exit Program?"});
    QCOMPARE(m_form->isVisible(), !closes);
    // Nothing is saved either way.
    QVERIFY(!QFile::exists(path("l1")));
    QVERIFY(!QFile::exists(path("1.tmp")));
    if (!closes)
        QCOMPARE(listItems(list("ListBox1")), QStringList{"a.htm"});

    // The window's own close box asks the same.
    m_form->show();
    // The rows that closed the window have shown it again above. The second question needs an
    // answer of its own.
    m_dialogs.confirmAnswers.append(UserDialogs::Answer(answer));
    QCOMPARE(m_form->close(), closes);
    QCOMPARE(m_dialogs.yesNoTexts().size(), 2);
}

void TestTForm1::exitQuestionInARealMessageBox()
{
    // Takes the scripted dialogs away, so the question comes up as a real QMessageBox.
    setUserDialogs(nullptr);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));

    QString seen;
    // Must be called before close(), which waits inside the message box. The key is captured by
    // value because the timer fires after this lambda has returned, while seen lives until the end
    // of the test.
    const auto answer = [&](int key) {
        QTimer::singleShot(0, this, [&seen, key] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = box->windowTitle() + u'|' + box->text();
            QTest::keyClick(box, Qt::Key(key));
        });
    };
    answer(Qt::Key_Escape);
    // Escape stands for No, so the window stays open.
    QVERIFY(!m_form->close());
    QCOMPARE(seen, QStringLiteral("Confirm|Exit Program?"));
    QVERIFY(m_form->isVisible());

    // Return presses the default button, and the window closing shows that this is Yes.
    answer(Qt::Key_Return);
    QVERIFY(m_form->close());
    QVERIFY(!m_form->isVisible());
}

QTEST_MAIN(TestTForm1)
#include "tst_tform1.moc"
