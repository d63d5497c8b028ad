/*
 * Tests the list of file names and descriptions behind a project, both through its own methods and
 * as a Qt item model. The tests set up a list with fillFromFileList() or setLists(), often put the
 * status to psSaved, run a command, and then compare names, descriptions, selection and status, so
 * that a half-done change shows. Two marks are followed separately: the status, which some
 * commands change even when they do nothing, and isEdited(), which follows real changes. Lists of
 * unequal length are accepted on loading, and much of the code is about which commands then refuse
 * and what they leave behind.
 */
#include "core/entrylist.h"
#include "core/korvelerror.h"
#include "support/testfiles.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace korvel;

namespace {

// Fills list with three entries, a:A, b:B and c:C.
void threeEntries(EntryList &list, int selected)
{
    // Filling gives each entry its file name as description, so the descriptions are set
    // afterwards. This also leaves the list marked as edited.
    list.fillFromFileList({"a", "b", "c"});
    list.setDescription(0, "A");
    list.setDescription(1, "B");
    list.setDescription(2, "C");
    // A negative value means no selection, which is the state after a fill.
    if (selected >= 0)
        list.selectEntry(selected);
}

} // namespace

class TestEntryList : public QObject
{
    Q_OBJECT

private slots:
    // A fixed default locale keeps the results independent of the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void fillFromFileList();
    void selectEntry();
    void enterDescription();
    void moves();
    void refusedMovesChangeNothing_data();
    void refusedMovesChangeNothing();
    void moveEntry_data();
    void moveEntry();
    void refusedMoveEntryChangesNothing();
    void sort_data();
    void sort();
    void sortOfUnequalListsMovesNothing();
    void editedSinceFillLoadOrSave();
    void deleteSelectedItem();
    void unequalLists();
    void modelFollowsEveryChange();
};

void TestEntryList::fillFromFileList()
{
    EntryList list;
    // Gives the list a selection, a changed description and the status not saved first, so that
    // the second fill has something to reset.
    list.fillFromFileList({"b.htm", "a.htm"});
    list.selectEntry(1);
    list.enterDescription("x");
    QCOMPARE(list.status(), ProjectStatus::psNotSaved);

    list.fillFromFileList({"z.htm", "Y.htm", "x.htm"});
    QCOMPARE(list.fileNames(), QStringList({"z.htm", "Y.htm", "x.htm"})); // kept in the given order
    QCOMPARE(list.descriptions(), list.fileNames());
    QCOMPARE(list.selectedIndex(), -1);
    // A fresh fill is neither saved nor unsaved: the status goes back to psNone.
    QCOMPARE(list.status(), ProjectStatus::psNone);

    list.fillFromFileList({});
    QCOMPARE(list.count(), 0);
}

void TestEntryList::selectEntry()
{
    EntryList empty;
    QVERIFY(!empty.selectEntry(0));
    QCOMPARE(empty.selectedIndex(), -1);

    EntryList list;
    threeEntries(list, -1);
    // Selecting is not a change to the project, so this status has to survive it.
    list.setStatus(ProjectStatus::psSaved);
    QVERIFY(list.selectEntry(2));
    QCOMPARE(list.selectedIndex(), 2);
    QCOMPARE(list.status(), ProjectStatus::psSaved);
    // A refused index leaves the old selection in place; it does not clear it. With three entries
    // the valid range is 0 to 2.
    QVERIFY(!list.selectEntry(-1));
    QVERIFY(!list.selectEntry(3));
    QCOMPARE(list.selectedIndex(), 2);
}

void TestEntryList::enterDescription()
{
    EntryList list;
    threeEntries(list, 1);
    // Spaces at either end are part of the description and are not trimmed.
    list.enterDescription("  new text  ");
    QCOMPARE(list.descriptions(), QStringList({"A", "  new text  ", "C"}));
    QCOMPARE(list.selectedIndex(), 1);
    QCOMPARE(list.status(), ProjectStatus::psNotSaved);

    list.enterDescription("");
    QCOMPARE(list.description(1), "");

    // The same text again still marks the project not saved.
    list.setStatus(ProjectStatus::psSaved);
    list.enterDescription("");
    QCOMPARE(list.status(), ProjectStatus::psNotSaved);

    // Nothing selected: no description changes, the status does.
    EntryList none;
    threeEntries(none, -1);
    none.setStatus(ProjectStatus::psSaved);
    // Needs no selection to be called: without one it still marks the project not saved, though
    // there is no entry to change.
    none.enterDescription("x");
    QCOMPARE(none.descriptions(), QStringList({"A", "B", "C"}));
    QCOMPARE(none.status(), ProjectStatus::psNotSaved);
}

void TestEntryList::moves()
{
    EntryList list;
    threeEntries(list, 1);
    list.setStatus(ProjectStatus::psSaved);
    // Entry b goes from row 1 to row 2 with its description, and the selection goes with it, so a
    // repeated call keeps moving the same entry.
    QVERIFY(list.moveEntryDown());
    QCOMPARE(list.fileNames(), QStringList({"a", "c", "b"}));
    QCOMPARE(list.descriptions(), QStringList({"A", "C", "B"}));
    QCOMPARE(list.selectedIndex(), 2);
    QCOMPARE(list.status(), ProjectStatus::psNotSaved);

    QVERIFY(list.moveEntryUp());
    QVERIFY(list.moveEntryUp());
    QCOMPARE(list.fileNames(), QStringList({"b", "a", "c"}));
    QCOMPARE(list.descriptions(), QStringList({"B", "A", "C"}));
    QCOMPARE(list.selectedIndex(), 0);
    // At row 0 there is nowhere to go: the move returns false and the order stays.
    QVERIFY(!list.moveEntryUp());
    QCOMPARE(list.fileNames(), QStringList({"b", "a", "c"}));
}

// Covers both ends of the list and the missing selection, in both directions.
void TestEntryList::refusedMovesChangeNothing_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("down");
    QTest::newRow("last down") << 2 << true;
    QTest::newRow("first up") << 0 << false;
    QTest::newRow("no selection, down") << -1 << true;
    QTest::newRow("no selection, up") << -1 << false;
}

void TestEntryList::refusedMovesChangeNothing()
{
    QFETCH(int, selected);
    QFETCH(bool, down);
    EntryList list;
    threeEntries(list, selected);
    list.setStatus(ProjectStatus::psSaved);
    QVERIFY(!(down ? list.moveEntryDown() : list.moveEntryUp()));
    QCOMPARE(list.fileNames(), QStringList({"a", "b", "c"}));
    QCOMPARE(list.descriptions(), QStringList({"A", "B", "C"}));
    QCOMPARE(list.selectedIndex(), selected);
    // A refused move leaves the status alone, unlike enterDescription() and deleteSelectedItem(),
    // which mark the project not saved even with nothing selected.
    QCOMPARE(list.status(), ProjectStatus::psSaved);
}

void TestEntryList::moveEntry_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("selectedAfter");
    // The second number is the row the entry has after the move, not a gap between rows: a from 0
    // to 2 in abcd gives bcad.
    QTest::newRow("selected entry down two") << 0 << 2 << 0 << "bcad" << 2;
    QTest::newRow("selected entry to the top") << 3 << 0 << 3 << "dabc" << 0;
    QTest::newRow("selected entry to the bottom") << 1 << 3 << 1 << "acdb" << 3;
    // The selection stays with its entry, not with its row. Here b is selected at row 1, and moves
    // up to 0 when a passes it.
    QTest::newRow("one passes the selected downwards") << 0 << 2 << 1 << "bcad" << 0;
    // The other direction: d goes from 3 to 1, which pushes the selected c from 2 to 3.
    QTest::newRow("one passes the selected upwards") << 3 << 1 << 2 << "adbc" << 3;
    // Rows outside the range from source to target do not shift, so the selection stays at 3.
    QTest::newRow("selected entry outside the range") << 0 << 1 << 3 << "bacd" << 3;
    QTest::newRow("nothing selected") << 1 << 3 << -1 << "acdb" << -1;
}

void TestEntryList::moveEntry()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, selected);
    QFETCH(QString, order);
    QFETCH(int, selectedAfter);
    EntryList list;
    list.fillFromFileList({"a", "b", "c", "d"});
    // Each description is the capital of its file name, so one expected string serves for both
    // lists.
    list.setLists(list.fileNames(), {"A", "B", "C", "D"});
    // selectEntry() returns false for -1, which would fail the check, so the row without a
    // selection skips the call.
    if (selected >= 0)
        QVERIFY(list.selectEntry(selected));
    list.setStatus(ProjectStatus::psSaved);

    QVERIFY(list.moveEntry(from, to));
    QCOMPARE(list.fileNames().join(QString()), order);
    QCOMPARE(list.descriptions().join(QString()), order.toUpper()); // the pairs stay together
    QCOMPARE(list.selectedIndex(), selectedAfter);
    QCOMPARE(list.status(), ProjectStatus::psNotSaved);
}

void TestEntryList::refusedMoveEntryChangesNothing()
{
    // Onto its own place: nothing moves and the project is not marked.
    EntryList list;
    threeEntries(list, 1);
    list.setStatus(ProjectStatus::psSaved);
    // Returns false, as a refused move does, but raises no error: both rows are valid.
    QVERIFY(!list.moveEntry(1, 1));
    QCOMPARE(list.status(), ProjectStatus::psSaved);

    // A place outside the lists: the index error, nothing moved.
    QCOMPARE(errorOf([&] { list.moveEntry(0, 3); }), "List index out of bounds (3)");
    // The message carries the index that is out of range, whether it is the source or the target.
    QCOMPARE(errorOf([&] { list.moveEntry(-1, 0); }), "List index out of bounds (-1)");
    // A row only the file-name list has.
    list.setLists({"a", "b", "c"}, {"A", "B"});
    // Row 2 has a name but no description. Both lists must be checked before either is touched, or
    // the name would move without its partner.
    QCOMPARE(errorOf([&] { list.moveEntry(2, 0); }), "List index out of bounds (2)");
    QCOMPARE(list.fileNames(), QStringList({"a", "b", "c"}));
    QCOMPARE(list.descriptions(), QStringList({"A", "B"}));
    QCOMPARE(list.status(), ProjectStatus::psSaved);
}

void TestEntryList::sort_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("byDescription");
    QTest::addColumn<QStringList>("sorted");

    // Both sorts get the same table and must give the same order. B comes before b in the result
    // because it does so in the table; a2 comes before a10 because digits are compared as numbers.
    const QStringList table{"B", "a10", "b", "a2", "a1"};
    QTest::newRow("by file name") << table << false << QStringList{"a1", "a2", "a10", "B", "b"};
    QTest::newRow("by description") << table << true << QStringList{"a1", "a2", "a10", "B", "b"};
    // Letters without regard to case: equal names keep their order.
    QTest::newRow("stable") << QStringList{"b", "a10", "B", "a2", "a1"} << false
                            << QStringList{"a1", "a2", "a10", "b", "B"};
    QTest::newRow("pages") << QStringList{"page10.htm", "Page2.htm", "page1.htm", "index.htm"} << false
                           << QStringList{"index.htm", "page1.htm", "Page2.htm", "page10.htm"};
    // Digits count by value wherever they stand: 009 equals 9, so what follows decides between
    // ch009-a and ch9-z, and both come before ch10.
    QTest::newRow("numbers in the middle")
        << QStringList{"ch10-b.htm", "ch9-z.htm", "ch10-a.htm", "ch009-a.htm"} << false
        << QStringList{"ch009-a.htm", "ch9-z.htm", "ch10-a.htm", "ch10-b.htm"};
    // An accented letter sorts beside its base letter, and the accent only decides between
    // otherwise equal names. By character code été would come after zeta.
    QTest::newRow("accents") << QStringList{"zeta", "été", "ete", "eta"} << false
                             << QStringList{"eta", "ete", "été", "zeta"};
    // Paths: the folder's own files first, then each folder's entries
    // together, folders in natural order, a folder's files before its
    // subfolders.
    QTest::newRow("paths by file name") << QStringList{"b/z.htm",  "a10/x.htm", "z.htm", "a2/sub/y.htm",
                                                       "a2/y.htm", "B/a.htm",   "a.htm", "a2/a.htm"}
                                        << false << QStringList{"a.htm",        "z.htm",     "a2/a.htm", "a2/y.htm",
                                                                "a2/sub/y.htm", "a10/x.htm", "B/a.htm",  "b/z.htm"};
    QTest::newRow("a slash in descriptions is text")
        << QStringList{"b/a", "a/z", "a b"} << true << QStringList{"a b", "a/z", "b/a"};
    // These two rows have nothing to reorder, yet the test expects the status to become not saved
    // for them as well.
    QTest::newRow("one entry") << QStringList{"x"} << true << QStringList{"x"};
    QTest::newRow("empty") << QStringList{} << false << QStringList{};
}

void TestEntryList::sort()
{
    QFETCH(QStringList, names);
    QFETCH(bool, byDescription);
    QFETCH(QStringList, sorted);

    // Each entry's file name is the reverse of its description's order: sorting
    // by one key must carry the other half of each pair along.
    EntryList list;
    // The other half of each pair is named after its starting row, f0, f1 and so on, so after
    // sorting it tells where the entry came from.
    QStringList files;
    for (qsizetype i = 0; i < names.size(); ++i)
        files.append(QStringLiteral("f%1").arg(i));
    // For the table B, a10, b, a2, a1 the sorted names came from rows 4, 3, 1, 0 and 2, which
    // gives f4, f3, f1, f0, f2. indexOf() finds the first exact match, so a test row must not
    // contain the same name twice; B and b count as different.
    QStringList expectedPartners;
    for (const QString &name : sorted)
        expectedPartners.append(files.at(names.indexOf(name)));
    if (byDescription)
        list.setLists(files, names);
    else
        list.setLists(names, files);
    // Selects the middle entry, for five names row 2. value() gives an empty string for the empty
    // list, where at() would be out of range.
    const QString selectedName = names.value(names.size() / 2);
    if (!names.isEmpty())
        QVERIFY(list.selectEntry(int(names.size() / 2)));

    byDescription ? list.sortByDescription() : list.sortByFileName();
    const QStringList &keys = byDescription ? list.descriptions() : list.fileNames();
    const QStringList &partners = byDescription ? list.fileNames() : list.descriptions();
    QCOMPARE(keys, sorted);
    QCOMPARE(partners, expectedPartners);
    // The selection has to follow its entry: b, selected at row 2 of the table, ends at row 4. An
    // empty list has no selection before or after.
    QCOMPARE(list.selectedIndex(), names.isEmpty() ? -1 : int(sorted.indexOf(selectedName)));
    QCOMPARE(list.status(), ProjectStatus::psNotSaved);
}

void TestEntryList::sortOfUnequalListsMovesNothing()
{
    EntryList list;
    list.setLists({"b", "a", "c"}, {"B", "A"});
    list.setStatus(ProjectStatus::psSaved);
    // Index 2 is the first one the shorter list does not have. The check comes before any entry
    // moves, since b and a would otherwise have changed places, and both sorts make it.
    QCOMPARE(errorOf([&] { list.sortByFileName(); }), "List index out of bounds (2)");
    QCOMPARE(errorOf([&] { list.sortByDescription(); }), "List index out of bounds (2)");
    QCOMPARE(list.fileNames(), QStringList({"b", "a", "c"}));
    QCOMPARE(list.descriptions(), QStringList({"B", "A"}));
    QCOMPARE(list.status(), ProjectStatus::psSaved);
}

void TestEntryList::editedSinceFillLoadOrSave()
{
    EntryList list;
    threeEntries(list, 1);
    QVERIFY(list.isEdited()); // its descriptions were set
    list.fillFromFileList({"b", "a"});
    QVERIFY(!list.isEdited());

    // Commands that change nothing leave the mark off, though they mark the
    // project not saved.
    QVERIFY(!list.moveEntryUp());
    list.enterDescription("x"); // nothing selected
    list.deleteSelectedItem();  // nothing selected
    QVERIFY(list.selectEntry(0));
    list.enterDescription("b"); // the same text
    // The new fill puts the status back to psNone, so the not saved status checked below comes
    // from the sort alone, even though it moved nothing.
    list.fillFromFileList({"a", "b"});
    list.sortByFileName(); // already in order
    QCOMPARE(list.status(), ProjectStatus::psNotSaved);
    QVERIFY(!list.isEdited());

    // A change sets it; a save, a fill or a load clears it.
    list.setLists({"b", "a"}, {"B", "A"});
    // This sort does change the order, from B, A to A, B, and so counts as an edit.
    list.sortByDescription();
    QVERIFY(list.isEdited());
    list.setStatus(ProjectStatus::psSaved);
    QVERIFY(!list.isEdited());
    // Set again after the save above cleared it, to show that loading new lists clears it too.
    list.moveEntry(0, 1);
    QVERIFY(list.isEdited());
    list.setLists({"a"}, {"A"});
    QVERIFY(!list.isEdited());
    QCOMPARE(list.status(), ProjectStatus::psNotSaved); // a load keeps the status
    QVERIFY(list.selectEntry(0));
    list.enterDescription("Home");
    QVERIFY(list.isEdited());
    // Clears the mark once more, so that what is seen next is due to the deletion.
    list.fillFromFileList({"a"});
    QVERIFY(list.selectEntry(0));
    list.deleteSelectedItem();
    QVERIFY(list.isEdited());
}

void TestEntryList::deleteSelectedItem()
{
    EntryList list;
    threeEntries(list, 1);
    list.setStatus(ProjectStatus::psSaved);
    list.deleteSelectedItem();
    QCOMPARE(list.fileNames(), QStringList({"a", "c"}));
    QCOMPARE(list.descriptions(), QStringList({"A", "C"}));
    // The selection is cleared and does not pass to the entry that takes the row, so a second call
    // removes nothing.
    QCOMPARE(list.selectedIndex(), -1);
    QCOMPARE(list.status(), ProjectStatus::psNotSaved);

    // Nothing selected: nothing removed, still marked not saved.
    list.setStatus(ProjectStatus::psSaved);
    list.deleteSelectedItem();
    QCOMPARE(list.fileNames(), QStringList({"a", "c"}));
    QCOMPARE(list.status(), ProjectStatus::psNotSaved);
}

void TestEntryList::unequalLists()
{
    // As after loading project files of unequal length.
    EntryList list;
    // Set before loading, to show that setLists() leaves the status as it was.
    list.setStatus(ProjectStatus::psSaved);
    list.setLists({"a", "b", "c"}, {"A", "B"});
    QCOMPARE(list.status(), ProjectStatus::psSaved);
    QCOMPARE(list.selectedIndex(), -1);
    QCOMPARE(errorOf([&] { list.description(2); }), "List index out of bounds (2)");

    // A row can be selected if either list has it, so commands on the selection have to do their
    // own check of the other list.
    QVERIFY(list.selectEntry(2));
    QCOMPARE(errorOf([&] { list.enterDescription("x"); }), "List index out of bounds (2)");
    // The error comes before the project is marked, unlike a call with nothing selected, which
    // does mark it.
    QCOMPARE(list.status(), ProjectStatus::psSaved);

    // A move that would reach a missing description moves nothing at all.
    QVERIFY(list.selectEntry(1));
    QCOMPARE(errorOf([&] { list.moveEntryDown(); }), "List index out of bounds (2)");
    QCOMPARE(list.fileNames(), QStringList({"a", "b", "c"}));
    QCOMPARE(list.descriptions(), QStringList({"A", "B"}));
    QCOMPARE(list.selectedIndex(), 1);
    // Unequal lengths alone are no obstacle: rows 1 and 0 exist in both lists, so this move works.
    QVERIFY(list.moveEntryUp());
    QCOMPARE(list.fileNames(), QStringList({"b", "a", "c"}));
    QCOMPARE(list.descriptions(), QStringList({"B", "A"}));

    // Deleting the row only the file-name list has: the name goes, then the
    // missing description stops the operation.
    QVERIFY(list.selectEntry(2));
    // Selecting row 2 is possible because the name list still has three entries, while the
    // description list has two.
    list.setStatus(ProjectStatus::psSaved);
    QCOMPARE(errorOf([&] { list.deleteSelectedItem(); }), "List index out of bounds (2)");
    QCOMPARE(list.fileNames(), QStringList({"b", "a"}));
    QCOMPARE(list.descriptions(), QStringList({"B", "A"}));
    // The selection is cleared although the command ended with an error. With c gone, both lists
    // have two entries again.
    QCOMPARE(list.selectedIndex(), -1);

    // A row only the description list has can be selected; its file name
    // (and so its path) cannot be read.
    list.setLists({"a"}, {"A", "B"});
    QVERIFY(list.selectEntry(1));
    QCOMPARE(errorOf([&] { list.fileName(1); }), "List index out of bounds (1)");
    // Here the missing half is the file name; the move is refused in the same way and neither list
    // changes.
    QCOMPARE(errorOf([&] { list.moveEntryUp(); }), "List index out of bounds (1)");
    QCOMPARE(list.fileNames(), QStringList({"a"}));
    QCOMPARE(list.descriptions(), QStringList({"A", "B"}));
}

// The entries as the lists see them: one row per entry, "name:description".
static QStringList modelRows(const EntryList &list)
{
    // Reads through index() and data(), as a view does, and not through fileNames() and
    // descriptions(). A missing cell has a null value, which toString() turns into an empty
    // string, so a row with no description reads "y:".
    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row)
        rows.append(list.index(row, EntryList::FileNameColumn).data().toString() + u':'
                    + list.index(row, EntryList::DescriptionColumn).data().toString());
    return rows;
}

void TestEntryList::modelFollowsEveryChange()
{
    EntryList list;
    // The tester listens to the model's signals and checks its consistency as they arrive; in this
    // mode a violation is a test failure. It has to exist before the first change and stay to the
    // end of the test.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(list.columnCount(), 2);
    QCOMPARE(list.rowCount(), 0);

    // One spy for each kind of signal a change may send. The counts below show that a move or a
    // sort is announced as such and not as a full reset, which would drop the persistent indexes
    // views rely on.
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy moves(&list, &QAbstractItemModel::rowsMoved);
    QSignalSpy layouts(&list, &QAbstractItemModel::layoutChanged);
    QSignalSpy removals(&list, &QAbstractItemModel::rowsRemoved);

    // A file name may be a path below the project's folder.
    list.fillFromFileList({"c.htm", "guide/a.htm", "b.htm"});
    QCOMPARE(resets.size(), 1);
    QCOMPARE(modelRows(list), QStringList({"c.htm:c.htm", "guide/a.htm:guide/a.htm", "b.htm:b.htm"}));

    // Held indexes (a view's current row, the selection) follow their entry.
    const QPersistentModelIndex a(list.index(1, EntryList::DescriptionColumn));
    const QPersistentModelIndex c(list.index(0, EntryList::FileNameColumn));
    list.setDescription(1, "A");
    QCOMPARE(changes.size(), 1);
    // The first argument of dataChanged is the top left cell, so this fixes the column as well as
    // the row: it is the description cell that changed.
    QCOMPARE(changes.at(0).at(0).value<QModelIndex>(), QModelIndex(a));
    QCOMPARE(a.data().toString(), QStringLiteral("A"));

    // Starting from c, guide/a, b: moving row 1 to 2 gives c, b, guide/a, and moving row 0 to 1
    // gives b, c, guide/a. The two held indexes therefore end at rows 2 and 1.
    QVERIFY(list.moveEntry(1, 2));
    QVERIFY(list.moveEntry(0, 1));
    QCOMPARE(moves.size(), 2);
    QCOMPARE(modelRows(list), QStringList({"b.htm:b.htm", "c.htm:c.htm", "guide/a.htm:A"}));
    QCOMPARE(a.row(), 2);
    QCOMPARE(c.row(), 1);

    // The description A now sorts first, so guide/a.htm goes from row 2 to 0, and c.htm from 1 to
    // 2.
    list.sortByDescription();
    QCOMPARE(layouts.size(), 1);
    QCOMPARE(modelRows(list), QStringList({"guide/a.htm:A", "b.htm:b.htm", "c.htm:c.htm"}));
    QCOMPARE(a.row(), 0);
    QCOMPARE(c.row(), 2);
    list.sortByDescription(); // already in order: the layout stays
    QCOMPARE(layouts.size(), 1);

    QVERIFY(list.selectEntry(0));
    // Removes guide/a.htm. The index held on it becomes invalid, and the one on c.htm moves up
    // from row 2 to 1.
    list.deleteSelectedItem();
    QCOMPARE(removals.size(), 1);
    QVERIFY(!a.isValid());
    QCOMPARE(c.row(), 1);
    QCOMPARE(modelRows(list), QStringList({"b.htm:b.htm", "c.htm:c.htm"}));

    // Lists of unequal length: as many rows as the longer list, the missing
    // cells empty; a row only one list has can still be deleted.
    list.setLists({"x", "y", "z"}, {"X"});
    // The first reset came from the fill; loading lists is the second.
    QCOMPARE(resets.size(), 2);
    QCOMPARE(modelRows(list), QStringList({"x:X", "y:", "z:"}));
    // The cell is null and not an empty string, so a missing description can be told from an empty
    // one.
    QVERIFY(list.index(2, EntryList::DescriptionColumn).data().isNull());
    QVERIFY(list.selectEntry(1));
    // The name y is removed before the missing description raises the error. The model must have
    // announced that removal, or the tester and the views would still count three rows.
    QCOMPARE(errorOf([&] { list.deleteSelectedItem(); }), "List index out of bounds (1)");
    QCOMPARE(modelRows(list), QStringList({"x:X", "z:"}));
    // The reverse case: the rows come from the longer description list, and the cells for the
    // missing names are empty.
    list.setLists({"x"}, {"X", "Y", "Z"});
    QCOMPARE(modelRows(list), QStringList({"x:X", ":Y", ":Z"}));
}

QTEST_GUILESS_MAIN(TestEntryList)
#include "tst_entrylist.moc"
