#include "core/entrylist.h"
#include "core/korvelerror.h"
#include "support/testfiles.h"

#include <QtTest>

using namespace korvel;

namespace {

EntryList threeEntries(int selected)
{
    EntryList list;
    list.fillFromFileList({"a", "b", "c"});
    list.setDescription(0, "A");
    list.setDescription(1, "B");
    list.setDescription(2, "C");
    if (selected >= 0)
        list.selectEntry(selected);
    return list;
}

} // namespace

class TestEntryList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void fillFromFileList();
    void selectEntry();
    void enterDescription();
    void moves();
    void refusedMovesChangeNothing_data();
    void refusedMovesChangeNothing();
    void deleteSelectedItem();
    void unequalLists();
};

void TestEntryList::fillFromFileList()
{
    EntryList list;
    list.fillFromFileList({"b.htm", "a.htm"});
    list.selectEntry(1);
    list.enterDescription("x");
    QCOMPARE(list.status(), ProjectStatus::psNotSaved);

    list.fillFromFileList({"z.htm", "Y.htm", "x.htm"});
    QCOMPARE(list.fileNames(), QStringList({"z.htm", "Y.htm", "x.htm"})); // kept in the given order
    QCOMPARE(list.descriptions(), list.fileNames());
    QCOMPARE(list.selectedIndex(), -1);
    QCOMPARE(list.status(), ProjectStatus::psNone);

    list.fillFromFileList({});
    QCOMPARE(list.count(), 0);
}

void TestEntryList::selectEntry()
{
    EntryList empty;
    QVERIFY(!empty.selectEntry(0));
    QCOMPARE(empty.selectedIndex(), -1);

    EntryList list = threeEntries(-1);
    list.setStatus(ProjectStatus::psSaved);
    QVERIFY(list.selectEntry(2));
    QCOMPARE(list.selectedIndex(), 2);
    QCOMPARE(list.status(), ProjectStatus::psSaved);
    QVERIFY(!list.selectEntry(-1));
    QVERIFY(!list.selectEntry(3));
    QCOMPARE(list.selectedIndex(), 2);
}

void TestEntryList::enterDescription()
{
    EntryList list = threeEntries(1);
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
    EntryList none = threeEntries(-1);
    none.setStatus(ProjectStatus::psSaved);
    none.enterDescription("x");
    QCOMPARE(none.descriptions(), QStringList({"A", "B", "C"}));
    QCOMPARE(none.status(), ProjectStatus::psNotSaved);
}

void TestEntryList::moves()
{
    EntryList list = threeEntries(1);
    list.setStatus(ProjectStatus::psSaved);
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
    QVERIFY(!list.moveEntryUp());
    QCOMPARE(list.fileNames(), QStringList({"b", "a", "c"}));
}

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
    EntryList list = threeEntries(selected);
    list.setStatus(ProjectStatus::psSaved);
    QVERIFY(!(down ? list.moveEntryDown() : list.moveEntryUp()));
    QCOMPARE(list.fileNames(), QStringList({"a", "b", "c"}));
    QCOMPARE(list.descriptions(), QStringList({"A", "B", "C"}));
    QCOMPARE(list.selectedIndex(), selected);
    QCOMPARE(list.status(), ProjectStatus::psSaved);
}

void TestEntryList::deleteSelectedItem()
{
    EntryList list = threeEntries(1);
    list.setStatus(ProjectStatus::psSaved);
    list.deleteSelectedItem();
    QCOMPARE(list.fileNames(), QStringList({"a", "c"}));
    QCOMPARE(list.descriptions(), QStringList({"A", "C"}));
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
    list.setStatus(ProjectStatus::psSaved);
    list.setLists({"a", "b", "c"}, {"A", "B"});
    QCOMPARE(list.status(), ProjectStatus::psSaved);
    QCOMPARE(list.selectedIndex(), -1);
    QCOMPARE(errorOf([&] { list.description(2); }), "List index out of bounds (2)");

    QVERIFY(list.selectEntry(2));
    QCOMPARE(errorOf([&] { list.enterDescription("x"); }), "List index out of bounds (2)");
    QCOMPARE(list.status(), ProjectStatus::psSaved);

    // A move that would reach a missing description moves nothing at all.
    QVERIFY(list.selectEntry(1));
    QCOMPARE(errorOf([&] { list.moveEntryDown(); }), "List index out of bounds (2)");
    QCOMPARE(list.fileNames(), QStringList({"a", "b", "c"}));
    QCOMPARE(list.descriptions(), QStringList({"A", "B"}));
    QCOMPARE(list.selectedIndex(), 1);
    QVERIFY(list.moveEntryUp());
    QCOMPARE(list.fileNames(), QStringList({"b", "a", "c"}));
    QCOMPARE(list.descriptions(), QStringList({"B", "A"}));

    // Deleting the row only the file-name list has: the name goes, then the
    // missing description stops the operation.
    QVERIFY(list.selectEntry(2));
    list.setStatus(ProjectStatus::psSaved);
    QCOMPARE(errorOf([&] { list.deleteSelectedItem(); }), "List index out of bounds (2)");
    QCOMPARE(list.fileNames(), QStringList({"b", "a"}));
    QCOMPARE(list.descriptions(), QStringList({"B", "A"}));
    QCOMPARE(list.selectedIndex(), -1);

    // A row only the description list has can be selected; its file name
    // (and so its path) cannot be read.
    list.setLists({"a"}, {"A", "B"});
    QVERIFY(list.selectEntry(1));
    QCOMPARE(errorOf([&] { list.fileName(1); }), "List index out of bounds (1)");
    QCOMPARE(errorOf([&] { list.moveEntryUp(); }), "List index out of bounds (1)");
    QCOMPARE(list.fileNames(), QStringList({"a"}));
    QCOMPARE(list.descriptions(), QStringList({"A", "B"}));
}

QTEST_GUILESS_MAIN(TestEntryList)
#include "tst_entrylist.moc"
