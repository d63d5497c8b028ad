// The main window's ordering by hand and by sorting: dragging an entry in
// either list, Ctrl+Up and Ctrl+Down, and Tools > Sort by File Name / Sort by
// Description, all through the window's real mouse and key input.

#include "support/mainwindowfixture.h"

#include "support/testfiles.h"
#include "support/userinput.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>

#include <memory>

using namespace korvel;

// Checks that an entry's file name and description move as one pair, however the order is changed.
// The tests open a small project, act on it with real mouse and key input, and compare shown(),
// which joins both lists row by row, with the expected order. Around that they check what a move
// must do to the rest of the window: the selection follows the entry, the written page and the
// scratch list are emptied, and the project is marked as not saved. Many tests save first, so that
// a later change of Label7 can only come from the action under test.
class TestTForm1Order : public QObject, public MainWindowFixture
{
    Q_OBJECT

public:
    // Each page's text names it.
    TestTForm1Order()
    {
        // The preview checks rely on this text: for the entry a, the pane has to read "page a".
        m_pageText = [](const QString &name) { return "page " + name.toUtf8(); };
    }

private slots:
    void initTestCase() { initMainWindowTests(); }
    // The window shown and active.
    void init()
    {
        // The window has to exist before it can be shown, and it has to be active for the key
        // input to reach the focused control.
        initMainWindow();
        showActive();
    }
    void cleanup() { cleanupMainWindow(); }

    void dragMovesThePair_data();
    void dragMovesThePair();
    void dropsThatMoveNothing_data();
    void dropsThatMoveNothing();
    void ctrlArrowsMoveTheSelectedEntry();
    void ctrlArrowsActOnlyWhenTheArrowsDo();

    void sortCommands_data();
    void sortCommands();
    void sortWithoutASelection();

private:
    // Leaves the row selected and the project marked as not saved, so callers that need a saved
    // project click SaveProjectButton afterwards.
    void describe(int row, const QString &text);

    // The entries as both lists show them, "name:description" each.
    QStringList shown();
};

// Types a description for an entry as the user does: click, type, Enter.
void TestTForm1Order::describe(int row, const QString &text)
{
    // Selects the entry and brings its present description into Edit1; selectAll() then lets the
    // typing replace that text instead of adding to it.
    userinput::clickRow(list("ListBox1"), row);
    auto *edit = c<QLineEdit>("Edit1");
    userinput::click(edit);
    edit->selectAll();
    userinput::type(edit, text);
    userinput::key(edit, Qt::Key_Return);
}

QStringList TestTForm1Order::shown()
{
    QStringList entries;
    const QStringList names = listItems(list("ListBox1"));
    const QStringList descriptions = listItems(list("ListBox2"));
    // Runs to the longer of the two lists. value() gives an empty string past the end, so a name
    // without a description shows as "c:" and does not stop the test.
    for (qsizetype i = 0; i < qMax(names.size(), descriptions.size()); ++i)
        entries.append(names.value(i) + u':' + descriptions.value(i));
    return entries;
}

// ---------------------------------------------------------------------------
// Dragging

void TestTForm1Order::dragMovesThePair_data()
{
    QTest::addColumn<QString>("from");   // the list the drag starts in
    QTest::addColumn<int>("row");        // the row dragged
    QTest::addColumn<QString>("to");     // the list it is dropped on
    QTest::addColumn<int>("dropRow");    // the row it is dropped on (-1: below the last)
    QTest::addColumn<bool>("lowerHalf"); // dropped on the lower half of that row
    QTest::addColumn<QStringList>("order");
    // The row where the dragged entry ends up, counted after the move.
    QTest::addColumn<int>("selected");

    const QString names = QStringLiteral("ListBox1");
    const QString descriptions = QStringLiteral("ListBox2");
    // Upper half of row 2 means the gap before c. Taking a out of row 0 shifts that gap up by one,
    // so a lands in row 1.
    QTest::newRow("file name down, upper half of a row")
        << names << 0 << names << 2 << false << QStringList{"b", "a", "c", "d"} << 1;
    // The lower half means the gap after c, which is position 3 while a is still in the list and
    // row 2 once it is taken out.
    QTest::newRow("file name down, lower half of a row")
        << names << 0 << names << 2 << true << QStringList{"b", "c", "a", "d"} << 2;
    QTest::newRow("file name below the last row")
        << names << 1 << names << -1 << false << QStringList{"a", "c", "d", "b"} << 3;
    QTest::newRow("description to the top")
        << descriptions << 3 << descriptions << 0 << false << QStringList{"d", "a", "b", "c"} << 0;
    // An upward move has no such shift: the gap after row 0 is position 1, and c lands in row 1.
    // The drop is on the other list, yet the pair moves the same way.
    QTest::newRow("description onto the file names")
        << descriptions << 2 << names << 0 << true << QStringList{"a", "c", "b", "d"} << 1;
    QTest::newRow("file name onto the descriptions")
        << names << 0 << descriptions << 3 << true << QStringList{"b", "c", "d", "a"} << 3;
}

void TestTForm1Order::dragMovesThePair()
{
    QFETCH(QString, from);
    QFETCH(int, row);
    QFETCH(QString, to);
    QFETCH(int, dropRow);
    QFETCH(bool, lowerHalf);
    QFETCH(QStringList, order);
    QFETCH(int, selected);

    openProject({"a", "b", "c", "d"});
    // Gives a the description A, b the description B and so on, so a pair torn apart by the move
    // shows up as a wrong letter.
    for (int i = 0; i < 4; ++i)
        describe(i, QString(QChar(u'A' + i)));
    // Another entry is selected, the page written and the project saved.
    userinput::clickRow(list("ListBox1"), 1);
    // Fills RichEdit1 and ListBox3, since finding them empty after the drag would prove nothing if
    // they had been empty before.
    m_form->ListBoxToMemo();
    userinput::click(c("SaveProjectButton"));
    QCOMPARE(label("Label7"), QStringLiteral("Project Saved"));
    const QString dragged = QString(QChar(u'a' + row));

    // The temporary from toLatin1() lives until the end of the full statement, so the pointer
    // stays valid for the lookup.
    auto *source = c<EntryListBox>(from.toLatin1().constData());
    auto *target = c<EntryListBox>(to.toLatin1().constData());
    QPoint dropAt;
    if (dropRow < 0) {
        const QRect last = rowRect(target, rowCount(target) - 1);
        // Six pixels under the last row, in the empty part of the list, where no item lies under
        // the mouse.
        dropAt = QPoint(last.center().x(), last.bottom() + 6);
    } else {
        const QRect rect = rowRect(target, dropRow);
        // One pixel inside the row's edge, so that the point is clearly in the wanted half and
        // still on this row.
        dropAt = QPoint(rect.center().x(), lowerHalf ? rect.bottom() - 1 : rect.top() + 1);
    }
    // Item views take drops on their viewport, and the row rectangles use its coordinates, so
    // target and point belong together.
    QVERIFY(userinput::dragAndDrop(source, userinput::rowCentre(source, row), target->viewport(), dropAt));

    QStringList expected;
    for (const QString &name : order)
        expected.append(name + u':' + name.toUpper());
    // Waits, as the move may finish only after the drag has returned. Once the order is right, the
    // checks below need no waiting.
    QTRY_COMPARE(shown(), expected);
    QCOMPARE(m_form->entries().fileNames(), order);
    // The dragged entry is the selected one, in both lists, and Edit1 and the
    // preview show it as after a click on it.
    QCOMPARE(m_form->entries().selectedIndex(), selected);
    QCOMPARE(list("ListBox1")->currentRow(), selected);
    QCOMPARE(list("ListBox2")->currentRow(), selected);
    QVERIFY(isRowSelected(list("ListBox1"), selected));
    QVERIFY(isRowSelected(list("ListBox2"), selected));
    QCOMPARE(c<QLineEdit>("Edit1")->text(), dragged.toUpper());
    QCOMPARE(preview(), "page " + dragged);
    QCOMPARE(label("Label5"), path(dragged));
    // As a move by the arrows: the page and the scratch list go, and the
    // project is marked.
    QVERIFY(c<QPlainTextEdit>("RichEdit1")->document()->isEmpty());
    QCOMPARE(c<QListWidget>("ListBox3")->count(), 0);
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    QVERIFY(showsRedText(c("Label7")));
    QCOMPARE(m_dialogs.unscripted(), QStringList());
}

void TestTForm1Order::dropsThatMoveNothing_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("description box") << "Edit1";
    QTest::newRow("preview pane") << "RichEdit2";
    QTest::newRow("output pane") << "RichEdit1";
    QTest::newRow("button") << "selectFilesbutton";
    // These two rows drop the entry where it already is, once in each list, which must not count
    // as a change.
    QTest::newRow("its own row") << "ListBox1";
    QTest::newRow("its own row in the descriptions") << "ListBox2";
}

void TestTForm1Order::dropsThatMoveNothing()
{
    QFETCH(QString, place);
    openProject({"a", "b", "c"});
    // Writes the page, so the checks below can tell that a drop without a move leaves it and the
    // scratch list standing.
    m_form->ListBoxToMemo();
    const QString page = c<QPlainTextEdit>("RichEdit1")->toPlainText();

    QWidget *target = c(place.toLatin1().constData());
    QPoint dropAt = target->rect().center();
    // The item view test has to come first: a list is also a QAbstractScrollArea, and the second
    // branch would aim at the middle of its viewport instead of row 0. Edit1 and the button are
    // neither, and take the drop at their own centre.
    if (auto *view = qobject_cast<QAbstractItemView *>(target)) {
        target = view->viewport();
        dropAt = userinput::rowCentre(view, 0);
    } else if (auto *pane = qobject_cast<QAbstractScrollArea *>(target)) {
        target = pane->viewport();
        dropAt = target->rect().center();
    }
    auto *names = list("ListBox1");
    QVERIFY(userinput::dragAndDrop(names, userinput::rowCentre(names, 0), target, dropAt));
    // Gives a move that was only queued the chance to happen. A waiting compare would not help,
    // because the unchanged order matches from the first look.
    QCoreApplication::processEvents();

    QCOMPARE(shown(), (QStringList{"a:a", "b:b", "c:c"}));
    QCOMPARE(m_form->entries().selectedIndex(), 0); // the press chose it
    QCOMPARE(c<QPlainTextEdit>("RichEdit1")->toPlainText(), page);
    QCOMPARE(c<QListWidget>("ListBox3")->count(), 3);
    // Still empty, as the project has been neither changed nor saved since it was opened.
    QCOMPARE(label("Label7"), QString());
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QStringLiteral("a"));
    QCOMPARE(c<QPlainTextEdit>("RichEdit2")->toPlainText(), QStringLiteral("page a"));
    QCOMPARE(m_dialogs.unscripted(), QStringList());
}

void TestTForm1Order::ctrlArrowsMoveTheSelectedEntry()
{
    openProject({"a", "b", "c"});
    describe(1, QStringLiteral("B"));
    userinput::click(c("SaveProjectButton"));
    auto *names = list("ListBox1");
    auto *descriptions = list("ListBox2");

    // Nothing selected: the keys move nothing and choose nothing.
    describe(0, QStringLiteral("A"));
    // describe() left row 0 selected, so this removes a and leaves b and c with no selection. The
    // save after it sets the label back to a known state.
    userinput::click(c("DeleteSelectedItemButton"));
    userinput::click(c("SaveProjectButton"));
    // Focus is set directly because a click on the list would select a row.
    names->setFocus();
    userinput::key(names, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(shown(), (QStringList{"b:B", "c:c"}));
    QCOMPARE(m_form->entries().selectedIndex(), -1);
    QCOMPARE(label("Label7"), QStringLiteral("Project Saved"));

    // The selected entry walks down, in either list, and stops at the end.
    userinput::clickRow(names, 0);
    // b goes from row 0 to row 1, and the selection goes with it in both lists.
    userinput::key(names, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(shown(), (QStringList{"c:c", "b:B"}));
    QCOMPARE(names->currentRow(), 1);
    QCOMPARE(descriptions->currentRow(), 1);
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    QVERIFY(names->hasFocus());
    // Saved again so that the next key press, at the last row, can show that a move with nowhere
    // to go does not mark the project.
    userinput::click(c("SaveProjectButton"));
    userinput::key(names, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(shown(), (QStringList{"c:c", "b:B"}));
    QCOMPARE(label("Label7"), QStringLiteral("Project Saved"));

    // The same move started from the descriptions: b climbs back to row 0, and Edit1 and the
    // preview still show it.
    userinput::clickRow(descriptions, 1);
    userinput::key(descriptions, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(shown(), (QStringList{"b:B", "c:c"}));
    QCOMPARE(m_form->entries().selectedIndex(), 0);
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QStringLiteral("B"));
    QCOMPARE(preview(), QStringLiteral("page b"));

    // The plain arrow keys still only choose another row.
    userinput::key(descriptions, Qt::Key_Down);
    QCOMPARE(shown(), (QStringList{"b:B", "c:c"}));
    QCOMPARE(m_form->entries().selectedIndex(), 1);
    QCOMPARE(preview(), QStringLiteral("page c"));
    QCOMPARE(m_dialogs.unscripted(), QStringList());
}

// A project loaded before any folder was chosen leaves the spin button off;
// its keys are off with it, while a drag still moves the entry.
void TestTForm1Order::ctrlArrowsActOnlyWhenTheArrowsDo()
{
    // The project files are written by hand, as openProject() would choose the folder and so turn
    // the spin button on.
    QVERIFY(put(path("l1"), "a\r\nb\r\n"));
    QVERIFY(put(path("l2"), "A\r\nB\r\n"));
    m_form->folders().setCurrentFolder(m_dir->path());
    showActive();
    userinput::click(c("LoadProjectButton"));
    QVERIFY(!c("SpinButton1")->isEnabled());
    auto *names = list("ListBox1");
    userinput::clickRow(names, 0);
    userinput::key(names, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(shown(), (QStringList{"a:A", "b:B"}));
    QCOMPARE(m_form->entries().selectedIndex(), 0);

    const QRect last = rowRect(names, 1);
    // The lower half of the last row is the gap after b, so a goes from row 0 to row 1. The same
    // entry did not move for the key above.
    QVERIFY(userinput::dragAndDrop(names, userinput::rowCentre(names, 0), names->viewport(),
                                   QPoint(last.center().x(), last.bottom() - 1)));
    QTRY_COMPARE(shown(), (QStringList{"b:B", "a:A"}));
    QCOMPARE(m_form->entries().selectedIndex(), 1);
}

// ---------------------------------------------------------------------------
// Sorting

void TestTForm1Order::sortCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QStringList>("sorted"); // "name:description" each

    // Digits compare as numbers, so a2 comes before a10, and case is ignored. B and b are thus
    // equal and stay in the order they were entered: B:one, then b:three.
    QTest::newRow("by file name") << "Sort by File Name" << QStringList{"B", "a10", "b", "a2", "a1"}
                                  << QStringList{"one", "two", "three", "four", "five"}
                                  << QStringList{"a1:five", "a2:four", "a10:two", "B:one", "b:three"};
    // The same names with b ahead of B. The result turns round with them, which rules out case as
    // a hidden second sort key.
    QTest::newRow("by file name, equal names keep their order")
        << "Sort by File Name" << QStringList{"b", "a10", "B", "a2", "a1"}
        << QStringList{"one", "two", "three", "four", "five"}
        << QStringList{"a1:five", "a2:four", "a10:two", "b:one", "B:three"};
    // The keys are now in the descriptions. The names run from p1 to p5 beforehand, so the
    // expected p5, p4, p2, p1, p3 cannot come from sorting by name.
    QTest::newRow("by description") << "Sort by Description" << QStringList{"p1", "p2", "p3", "p4", "p5"}
                                    << QStringList{"B", "a10", "b", "a2", "a1"}
                                    << QStringList{"p5:a1", "p4:a2", "p2:a10", "p1:B", "p3:b"};
}

void TestTForm1Order::sortCommands()
{
    QFETCH(QString, command);
    QFETCH(QStringList, names);
    QFETCH(QStringList, descriptions);
    QFETCH(QStringList, sorted);

    openProject(names);
    for (int i = 0; i < names.size(); ++i)
        describe(i, descriptions.at(i));
    m_form->ListBoxToMemo();
    userinput::click(c("SaveProjectButton"));
    // The entry "a2" (or the one described so) is selected and shown.
    const int chosen = 3;
    userinput::clickRow(list("ListBox2"), chosen);
    const QString chosenEntry = names.at(chosen) + u':' + descriptions.at(chosen);

    QVERIFY(userinput::chooseFromMenuBar(m_form->menuBar(), {QStringLiteral("Tools"), command}));
    QCOMPARE(shown(), sorted);
    // The new row is looked up by the whole pair, which occurs once in the expected list.
    const int selected = int(sorted.indexOf(chosenEntry));
    QCOMPARE(m_form->entries().selectedIndex(), selected);
    QCOMPARE(list("ListBox1")->currentRow(), selected);
    QCOMPARE(list("ListBox2")->currentRow(), selected);
    QVERIFY(isRowSelected(list("ListBox1"), selected));
    QCOMPARE(c<QLineEdit>("Edit1")->text(), descriptions.at(chosen));
    QCOMPARE(preview(), "page " + names.at(chosen));
    QCOMPARE(label("Label5"), path(names.at(chosen)));
    QVERIFY(c<QPlainTextEdit>("RichEdit1")->document()->isEmpty());
    QCOMPARE(c<QListWidget>("ListBox3")->count(), 0);
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    QVERIFY(showsRedText(c("Label7")));
    QCOMPARE(m_dialogs.unscripted(), QStringList());
}

void TestTForm1Order::sortWithoutASelection()
{
    openProject({"page10.htm", "page2.htm", "Page1.htm"});
    QVERIFY(userinput::chooseFromMenuBar(m_form->menuBar(),
                                         {QStringLiteral("Tools"), QStringLiteral("Sort by File Name")}));
    QCOMPARE(shown(), (QStringList{"Page1.htm:Page1.htm", "page2.htm:page2.htm", "page10.htm:page10.htm"}));
    // Sorting must not choose an entry where none was chosen, neither in the model nor as a
    // current row in the list.
    QCOMPARE(m_form->entries().selectedIndex(), -1);
    QVERIFY(!hasSelectedRow(list("ListBox1")));
    QCOMPARE(list("ListBox1")->currentRow(), -1);
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));

    // Lists of unequal length (a project file edited by hand) cannot be sorted
    // as pairs: the index error, and nothing moves.
    QVERIFY(put(path("l1"), "b\r\na\r\nc\r\n"));
    QVERIFY(put(path("l2"), "B\r\nA\r\n"));
    m_form->folders().setCurrentFolder(m_dir->path());
    // The sort above left the project not saved, so loading another one asks first. Discard lets
    // the load go on.
    m_dialogs.discardAnswers.append(UserDialogs::Discard);
    userinput::click(c("LoadProjectButton"));
    QVERIFY(userinput::chooseFromMenuBar(m_form->menuBar(),
                                         {QStringLiteral("Tools"), QStringLiteral("Sort by Description")}));
    // Positions count from 0: two descriptions fill 0 and 1, and the third name asks for 2.
    QCOMPARE(m_dialogs.errors(), QStringList{"List index out of bounds (2)"});
    // The order is still that of the files, so the error came before anything had moved. The last
    // pair ends at the colon because c has no description.
    QCOMPARE(shown(), (QStringList{"b:B", "a:A", "c:"}));
}

QTEST_MAIN(TestTForm1Order)
#include "tst_tform1_order.moc"
