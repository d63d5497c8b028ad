/*
 * Checks how a project's two parallel lists, file names in "l1" and descriptions in "l2", go to
 * disk and come back as one pair. The tests call saveProject and loadProject on a fresh temporary
 * directory and compare the bytes, the lists and the directory listing, so a leftover working file
 * counts as a failure too. Errors are compared as whole texts through errorOf, where an empty
 * string means that nothing was thrown. The tests share no fields, so they can run alone or in
 * another order. Faults such as a stopped save or a full disk are staged with hand-placed files,
 * file modes and a file size limit.
 */
#include "core/korvelerror.h"
#include "core/projectfiles.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace korvel;

// QtTest runs the private slots as tests, and a slot named like a test with "_data" added fills
// that test's table first. The two names must therefore be changed together, or QFETCH finds no
// columns.
class TestProjectFiles : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. Numbers formatted through the default locale then keep a decimal
    // point, so an expected text such as "1.00 TiB" matches on a machine set to any language.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void savedBytes();
    void emptyLists();
    void saveThenLoadGivesSameLists();
    void lineBreaksInItemsKeepFilesAligned();
    void readProjectLines_data();
    void readProjectLines();
    void unequalFilesLoadAsTheyAre();
    void noPreviousProject_data();
    void noPreviousProject();
    void namesWithLineBreaksRefused_data();
    void namesWithLineBreaksRefused();
    void stoppedSaveFinishedOrDropped_data();
    void stoppedSaveFinishedOrDropped();
    void saveFailureKeepsOldPair_data();
    void saveFailureKeepsOldPair();
    void unreadableFile();
    void hugeProjectFile();
};

// Pins the format on disk: UTF-8 without a byte order mark, and CR LF after each item, the last
// one included.
void TestProjectFiles::savedBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    saveProject(dir.path(), {"a.htm", "b.htm"}, {"Home page", "b.htm"});
    QCOMPARE(bytesOf(dir.filePath("l1")), QByteArray("a.htm\r\nb.htm\r\n"));
    QCOMPARE(bytesOf(dir.filePath("l2")), QByteArray("Home page\r\nb.htm\r\n"));

    // Saving again replaces both, shorter files included.
    saveProject(dir.path(), {QString::fromUtf8("é.htm")}, {QString::fromUtf8("Café 🚀")});
    // The first save left 14 bytes in l1 and this one leaves 8 ("é" takes two), so old bytes
    // remaining past the new end would show up here.
    QCOMPARE(bytesOf(dir.filePath("l1")), QByteArray("\xC3\xA9.htm\r\n"));
    QCOMPARE(bytesOf(dir.filePath("l2")), QByteArray("Caf\xC3\xA9 \xF0\x9F\x9A\x80\r\n"));
    // A save's working files start with a dot, so without QDir::Hidden a forgotten one would pass
    // unnoticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"l1", "l2"}));
}

// A project with no entries is still a project: it is stored as two files of zero bytes and loads
// as a value holding two empty lists, unlike a directory without the files, which loads as no
// value.
void TestProjectFiles::emptyLists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    saveProject(dir.path(), {}, {});
    // QFileInfo also gives size 0 for a file that does not exist. It is the load below that proves
    // both files are there, since a missing one would make it return nothing.
    QCOMPARE(QFileInfo(dir.filePath("l1")).size(), 0);
    QCOMPARE(QFileInfo(dir.filePath("l2")).size(), 0);
    const auto loaded = loadProject(dir.path());
    QVERIFY(loaded);
    QVERIFY(loaded->fileNames.isEmpty());
    QVERIFY(loaded->descriptions.isEmpty());
}

void TestProjectFiles::saveThenLoadGivesSameLists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList names{"a.htm", "my page.html", QString::fromUtf8("ü.htm"), "shtml"};
    // Items must come back untouched: outer spaces are not trimmed and an empty description keeps
    // its line. The last item is U+00E9 followed by the control character U+0080, which in UTF-8
    // becomes C3 A9 C2 80 and must be read back as two characters, not four.
    const QStringList descs{"  spaced  ", "", QString::fromUtf8("日本語 & <b>"), QString::fromLatin1("\xE9\x80")};
    saveProject(dir.path(), names, descs);
    const auto loaded = loadProject(dir.path());
    QVERIFY(loaded);
    QCOMPARE(loaded->fileNames, names);
    QCOMPARE(loaded->descriptions, descs);
}

// The lists belong together by position, so one item must give exactly one line. Breaks and NULs
// inside a description are turned into spaces on saving, which means that a description may load
// differently from how it was saved.
void TestProjectFiles::lineBreaksInItemsKeepFilesAligned()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList names{"a.htm", "b.htm", "c.htm", "d.htm", "e.htm"};
    // The explicit length 10 (3 + 1 + 6) keeps the text after the NUL, where a plain literal would
    // end.
    const QStringList descs{"\r\nHome\r\n", "one\rtwo", "x\ny", QString::fromLatin1("nul\0inside", 10), "last"};
    saveProject(dir.path(), names, descs);
    // A CR LF pair becomes one space, not two. Written as it stands, the first description would
    // fill three lines ("", "Home", "") and push "one two" from the second entry to the fourth.
    QCOMPARE(bytesOf(dir.filePath("l2")), QByteArray(" Home \r\none two\r\nx y\r\nnul inside\r\nlast\r\n"));
    const auto loaded = loadProject(dir.path());
    QVERIFY(loaded);
    QCOMPARE(loaded->fileNames, names);
    QCOMPARE(loaded->descriptions, QStringList({" Home ", "one two", "x y", "nul inside", "last"}));
}

// Each row gives raw file bytes and the items they must yield. A break ends an item rather than
// separating two, so a final break adds nothing, while a last line without a break still counts.
void TestProjectFiles::readProjectLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("empty line is an item") << QByteArray("a\r\n\r\n") << QStringList{"a", ""};
    QTest::newRow("last line without end") << QByteArray("a\nb") << QStringList{"a", "b"};
    QTest::newRow("CR, LF and CR LF") << QByteArray("a\rb\nc\r\nd\r\n") << QStringList{"a", "b", "c", "d"};
    // Only CR followed by LF is a pair. Here the LF ends "a", the CR then ends an empty line, and
    // "b" is the third item.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("single break") << QByteArray("\r\n") << QStringList{""};
    // The length 11 counts the bytes on both sides of the NUL. Reading stops at the NUL: "b"
    // before it is kept although no break ends it, and "c" and "d" are lost.
    QTest::newRow("ends at NUL") << QByteArray("a\r\nb\0c\r\nd\r\n", 11) << QStringList{"a", "b"};
    QTest::newRow("NUL first") << QByteArray("\0a\r\n", 4) << QStringList();
    QTest::newRow("UTF-8") << QByteArray("\xC3\xA9t\xC3\xA9\r\n") << QStringList{QString::fromUtf8("été")};
    // E9 would start a longer UTF-8 sequence, but "t" cannot continue one. The bytes are thus not
    // valid UTF-8 and are read as one character per byte.
    QTest::newRow("8-bit file read as Latin-1") << QByteArray("\xE9t\xE9\r\n") << QStringList{QString::fromUtf8("été")};
    // The literal is split because "a" is a hex digit and would otherwise be taken into the escape
    // before it.
    QTest::newRow("BOM dropped") << QByteArray("\xEF\xBB\xBF"
                                               "a\r\n")
                                 << QStringList{"a"};
}

void TestProjectFiles::readProjectLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, items);
    // The leading "::" is needed: inside this class the plain name means the test slot, which
    // hides the function under test.
    QCOMPARE(::readProjectLines(bytes), items);
}

// Loading neither pads the shorter list nor cuts the longer one, so code using the result must not
// index one list by the size of the other.
void TestProjectFiles::unequalFilesLoadAsTheyAre()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(put(dir.filePath("l1"), "a.htm\r\n"));
    QVERIFY(put(dir.filePath("l2"), "A\r\nB\r\n"));
    const auto loaded = loadProject(dir.path());
    QVERIFY(loaded);
    QCOMPARE(loaded->fileNames, QStringList{"a.htm"});
    QCOMPARE(loaded->descriptions, QStringList({"A", "B"}));
}

// Each row says what stands at l1 and at l2. As soon as one of the two is missing there is no
// project, and only when both names exist does a wrong kind become an error.
void TestProjectFiles::noPreviousProject_data()
{
    QTest::addColumn<QString>("l1"); // "file", "dir", "pipe" or "" for none
    QTest::addColumn<QString>("l2");
    QTest::addColumn<QString>("error"); // "" when there is no project to load
    QTest::newRow("neither") << "" << "" << "";
    QTest::newRow("only l1") << "file" << "" << "";
    QTest::newRow("only l2") << "" << "file" << "";
    // The missing l2 decides: the directory at l1 is not reported, although the next row shows the
    // same directory as an error once l2 exists.
    QTest::newRow("l1 is a directory, no l2") << "dir" << "" << "";
    QTest::newRow("l1 is a directory") << "dir" << "file" << "Cannot open file l1\nIs a directory";
    QTest::newRow("l2 is a directory") << "file" << "dir" << "Cannot open file l2\nIs a directory";
    QTest::newRow("l1 is a pipe") << "pipe" << "file" << "Cannot open file l1\nIs a FIFO";
    QTest::newRow("l2 is a pipe") << "file" << "pipe" << "Cannot open file l2\nIs a FIFO";
}

// Missing files are no project; anything else standing there is named with
// its reason rather than taken for a missing project.
void TestProjectFiles::noPreviousProject()
{
    QFETCH(QString, l1);
    QFETCH(QString, l2);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<QPair<QString, QString>> files{{"l1", l1}, {"l2", l2}};
    for (const auto &[name, kind] : files) {
        const QString path = dir.filePath(name);
        if (kind == "file")
            QVERIFY(put(path, "x\r\n"));
        else if (kind == "dir")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "pipe")
            QVERIFY(makeFifo(path));
    }
    // Declared outside the lambda so that it can be checked after a throw. In the error rows the
    // assignment never happens, and in the others loadProject itself has returned an empty
    // optional.
    std::optional<ProjectLists> loaded;
    // Opening a FIFO for reading normally waits for a writer, and none exists here, so a load that
    // opened it the plain way would hang the test instead of failing it.
    QCOMPARE(errorOf([&] { loaded = loadProject(dir.path()); }), error);
    QVERIFY(!loaded);
}

// A file name with a line break cannot be a line of "l1": the save is
// refused, naming the files, and the old pair stays as it was.
void TestProjectFiles::namesWithLineBreaksRefused_data()
{
    // The second column is the name as the message shows it, with the control characters written
    // as visible escapes. A raw break would split the name over two lines of the message.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("LF") << "a\nb.htm" << "a\\nb.htm";
    QTest::newRow("CR") << "a\rb.htm" << "a\\rb.htm";
    QTest::newRow("CR LF") << "a\r\nb.htm" << "a\\r\\nb.htm";
    QTest::newRow("NUL") << QString::fromLatin1("a\0b.htm", 7) << "a\\x00b.htm";
}

void TestProjectFiles::namesWithLineBreaksRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(put(dir.filePath("l1"), "old.htm\r\n"));
    QVERIFY(put(dir.filePath("l2"), "Old\r\n"));
    // Only the middle name is bad, so the message must list that one and leave out its neighbours.
    // Unlike a description, a name cannot have its break replaced by a space, as it would then
    // point to another file.
    const QString error = errorOf([&] { saveProject(dir.path(), {"fine.htm", name, "z.htm"}, {"Fine", "Odd", "Z"}); });
    QCOMPARE(error,
             "The project cannot be saved: these file names hold a line break or a NUL, which a line of l1 "
             "cannot hold\n"
                 + shown);
    QCOMPARE(bytesOf(dir.filePath("l1")), QByteArray("old.htm\r\n"));
    QCOMPARE(bytesOf(dir.filePath("l2")), QByteArray("Old\r\n"));
    // Hidden entries are included, so this also shows that the refused save left no working file
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"l1", "l2"}));
}

// What a save stopped at each of its steps leaves, and what the next load
// makes of it: a save whose commit mark is there is finished, one without it
// is dropped; either way the pair read is one save's, and nothing is left.
void TestProjectFiles::stoppedSaveFinishedOrDropped_data()
{
    // The rows follow a save in time: write the new l1, write the new l2, set the mark, rename l1,
    // rename l2, remove the mark. The mark is the turning point, because from then on both new
    // files are known to be complete.
    QTest::addColumn<bool>("newL1"); // the new l1 still under its new name
    QTest::addColumn<bool>("newL2");
    QTest::addColumn<bool>("renamedL1"); // l1 already replaced
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("isNew"); // the pair loaded is the new save's
    QTest::newRow("new l1 written") << true << false << false << false << false;
    QTest::newRow("both written") << true << true << false << false << false;
    QTest::newRow("marked") << true << true << false << true << true;
    // The new l1 has already taken its final name, so the load must accept that its working file
    // is gone and still move l2. Stopping here would pair "new.htm" with "Old".
    QTest::newRow("l1 replaced") << false << true << true << true << true;
    QTest::newRow("both replaced, mark left") << false << false << true << true << true;
}

void TestProjectFiles::stoppedSaveFinishedOrDropped()
{
    QFETCH(bool, newL1);
    QFETCH(bool, newL2);
    QFETCH(bool, renamedL1);
    QFETCH(bool, mark);
    QFETCH(bool, isNew);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(put(dir.filePath("l1"), renamedL1 ? "new.htm\r\n" : "old.htm\r\n"));
    // l2 holds the new text only when its working file has already been renamed. With "l1
    // replaced" newL2 is still true, which gives "Old"; with "both replaced" it is false, which
    // gives "New".
    QVERIFY(put(dir.filePath("l2"), (renamedL1 && !newL2) ? "New\r\n" : "Old\r\n"));
    if (newL1)
        QVERIFY(put(dir.filePath(".korvel-l1.new"), "new.htm\r\n"));
    if (newL2)
        QVERIFY(put(dir.filePath(".korvel-l2.new"), "New\r\n"));
    if (mark)
        QVERIFY(put(dir.filePath(".korvel-project.commit"), ""));
    // A temporary file an earlier version left is gone after the next save.
    QVERIFY(put(dir.filePath("l2.Ab3xYz"), "Old\r"));

    // Loading does the recovery, so it changes the directory: it renames or deletes the working
    // files and removes the mark.
    const auto loaded = loadProject(dir.path());
    QVERIFY(loaded);
    QCOMPARE(loaded->fileNames, QStringList{isNew ? "new.htm" : "old.htm"});
    QCOMPARE(loaded->descriptions, QStringList{isNew ? "New" : "Old"});
    // The load clears only the working files under their fixed names. The stray "l2.Ab3xYz" stays
    // until the save below removes it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"l1", "l2", "l2.Ab3xYz"}));
    saveProject(dir.path(), {"third.htm"}, {"Third"});
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"l1", "l2"}));
    QCOMPARE(loadProject(dir.path())->fileNames, QStringList{"third.htm"});
}

// The last word of a "big" or "medium" fault names the file that gets the oversized item, and the
// "dir" faults put a directory in the place of that file. The messages name the plain file,
// without its directory.
void TestProjectFiles::saveFailureKeepsOldPair_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("error");
    QTest::newRow("l1 is a directory") << "l1 dir"
                                       << "Cannot create file l1\nIs a directory";
    QTest::newRow("l2 is a directory") << "l2 dir"
                                       << "Cannot create file l2\nIs a directory";
    QTest::newRow("disk full writing l1") << "big l1"
                                          << "Stream write error\nl1: File too large";
    // The harder case: the new l1 has been written without trouble when l2 fails, and yet the old
    // l1 must still be in place.
    QTest::newRow("disk full writing l2") << "big l2"
                                          << "Stream write error\nl2: File too large";
    QTest::newRow("disk full writing l2, small") << "medium l2"
                                                 << "Stream write error\nl2: File too large";
}

void TestProjectFiles::saveFailureKeepsOldPair()
{
    QFETCH(QString, fault);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString l1 = dir.filePath("l1"), l2 = dir.filePath("l2");
    const QByteArray old1("old.htm\r\n"), old2("Old title\r\n");
    if (fault == "l1 dir")
        QVERIFY(QDir().mkdir(l1));
    else
        QVERIFY(put(l1, old1));
    if (fault == "l2 dir")
        QVERIFY(QDir().mkdir(l2));
    else
        QVERIFY(put(l2, old2));

    // "medium" is small enough to sit in a write buffer: its failure must be
    // caught as surely as that of a big write.
    const qsizetype bigSize = fault.startsWith("big") ? 100000 : fault.startsWith("medium") ? 3000 : 10;
    const QStringList names{fault.endsWith("l1") ? QString(bigSize, u'n') : QStringLiteral("new.htm")};
    // For "medium l2" this is 3000 characters against a limit of 1024 bytes, while the new l1
    // needs just 9 bytes and fits.
    const QStringList descs{fault.endsWith("l2") ? QString(bigSize, u'd') : QStringLiteral("New title")};
    QString thrown;
    {
        // A file size limit plays the part of a full disk, hence "File too large" in the expected
        // texts. The inner block ends the limit before the results are checked.
        FileSizeLimit limit(fault.contains("big") || fault.contains("medium") ? 1024 : RLIM_INFINITY);
        thrown = errorOf([&] { saveProject(dir.path(), names, descs); });
    }
    QCOMPARE(thrown, error);
    if (fault != "l1 dir")
        QCOMPARE(bytesOf(l1), old1);
    if (fault != "l2 dir")
        QCOMPARE(bytesOf(l2), old2);
    // Directories are listed too, so the same two names are expected when l1 or l2 is itself a
    // directory.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"l1", "l2"}));
}

// Both files exist but one may not be read. That must be an error, as treating it as "no project"
// would hide the user's data.
void TestProjectFiles::unreadableFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(put(dir.filePath("l1"), "a\r\n"));
    QVERIFY(put(dir.filePath("l2"), "A\r\n"));
    const QByteArray l2 = QFile::encodeName(dir.filePath("l2"));
    QVERIFY(::chmod(l2.constData(), 0) == 0);
    // Root may read a file whatever its mode, so the refusal cannot be staged for that user.
    if (::access(l2.constData(), R_OK) == 0)
        QSKIP("this user may read unreadable files (root)");
    QCOMPARE(errorOf([&] { loadProject(dir.path()); }), "Cannot open file l2\nPermission denied");
}

// Project files larger than the stated limit (a sparse "l1" of 1 TiB, made
// with truncate, no disk used) are refused with a clear error.
void TestProjectFiles::hugeProjectFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Without an l2 the load would report no project and never come to the size of l1.
    QVERIFY(put(dir.filePath("l2"), "A\r\n"));
    QFile l1(dir.filePath("l1"));
    // 1 << 40 is 1024 to the fourth power, that is 1 TiB. The cast comes first because shifting a
    // plain 32-bit int that far is undefined.
    if (!l1.open(QIODevice::WriteOnly) || !l1.resize(qint64(1) << 40))
        QSKIP("the file system here takes no 1 TiB sparse file");
    l1.close();
    QCOMPARE(errorOf([&] { loadProject(dir.path()); }),
             "Cannot open file l1\nThe file has 1.00 TiB; files of up to 64.00 MiB are read.");
}

// Runs the tests without a GUI application, so no display is needed. As the Q_OBJECT class is
// defined in a .cpp file, the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestProjectFiles)
#include "tst_projectfiles.moc"
