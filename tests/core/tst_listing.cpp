/*
 * Checks listFiles(), first as a flat listing by mask and then as a walk through a tree of
 * folders, and the rule for entry paths in entryPathProblem(). initTestCase() fills one folder for
 * the mask tests, while tree_data() builds a second tree, with an outside folder that it links to,
 * just before tree() reads them. The tree is listed without root's powers, if need be in a child
 * process that sends its result back through a pipe. cleanupTestCase() then undoes what would keep
 * the tree from being removed. Tests that need other files make their own temporary folders.
 */
#include "core/entrypath.h"
#include "core/korvelerror.h"
#include "core/listing.h"
#include "support/testfiles.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <optional>

#include <cstdio>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvel;

class TestListing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void masks_data();
    void masks();
    void questionMarkIsOneCharacter();
    void orderAndFolding();
    void missingDirectory();
    void repeatedPatternsOnce();
    void tree_data();
    void tree();
    void treeErrors();
    void tooManyEntries();
    void pathRule_data();
    void pathRule();
    void cleanupTestCase();

private:
    // Shared by the flat listing tests, which only read it, so their expected lists all depend on
    // the names made in initTestCase().
    QTemporaryDir m_dir;
    QTemporaryDir m_tree;
    // Lies beside the tree, not in it, as the target of a link that must not be followed.
    QTemporaryDir m_outside;
};

void TestListing::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_dir.isValid());
    const QDir dir(m_dir.path());
    for (const char *name : {"a.htm", "B.html", "C.HTM", "shtml", "c.shtml", "notes.txt", "index.htm.bak", "[a].htm",
                             ".hidden.htm", "README"})
        QVERIFY(put(dir.filePath(QString::fromLatin1(name)), {}));
    // A folder whose name fits the masks, yet no row expects it, since only files are listed.
    QVERIFY(dir.mkdir("folder.htm"));
    // Link targets are relative to the folder that holds the link, so they do not depend on the
    // working directory of the test.
    QVERIFY(QFile::link("a.htm", dir.filePath("link.htm")));         // a link to a file is listed
    QVERIFY(QFile::link("missing", dir.filePath("broken.htm")));     // a dangling link is not
    QVERIFY(QFile::link("folder.htm", dir.filePath("dirlink.htm"))); // nor a link to a folder
    // A pipe is neither a regular file nor a link to one, so it must stay out although its name
    // fits.
    QVERIFY(makeFifo(dir.filePath("pipe.htm")));
}

void TestListing::masks_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("names");

    // The default mask takes the bare name "shtml" but not "c.shtml", and it also takes
    // "index.htm.bak".
    QTest::newRow("HTML files") << DefaultFileMask << QStringList{"[a].htm",       "a.htm",    "B.html", "C.HTM",
                                                                  "index.htm.bak", "link.htm", "shtml"};
    QTest::newRow("all files, names without a dot too")
        << "*.*" << QStringList{"[a].htm",       "a.htm",    "B.html",    "C.HTM",  "c.shtml",
                                "index.htm.bak", "link.htm", "notes.txt", "README", "shtml"};
    QTest::newRow("star alone") << "*" << QStringList{"[a].htm",       "a.htm",    "B.html",    "C.HTM",  "c.shtml",
                                                      "index.htm.bak", "link.htm", "notes.txt", "README", "shtml"};
    // Matching ignores case, so each file fits both patterns and is listed twice. The results of
    // all patterns are sorted together, which puts the two copies side by side.
    QTest::newRow("two patterns, not merged")
        << "*.htm;*.HTM"
        << QStringList{"[a].htm", "[a].htm", "a.htm", "a.htm", "C.HTM", "C.HTM", "link.htm", "link.htm"};
    // notes.txt comes last although its pattern is first, because the order follows the names and
    // not the patterns.
    QTest::newRow("spaces around patterns")
        << "*.txt; *.htm" << QStringList{"[a].htm", "a.htm", "C.HTM", "link.htm", "notes.txt"};
    QTest::newRow("question mark") << "?.htm" << QStringList{"a.htm", "C.HTM"};
    // Read as a set this would find a.htm instead. Masks have no sets, unlike the patterns of the
    // ignore file.
    QTest::newRow("brackets are plain characters") << "[a].htm" << QStringList{"[a].htm"};
    QTest::newRow("exact name, other case") << "readme" << QStringList{"README"};
    // No pattern means no files, not all of them.
    QTest::newRow("empty mask") << "" << QStringList{};
    QTest::newRow("separators only") << ";;" << QStringList{};
    QTest::newRow("nothing matches") << "*.gif" << QStringList{};
}

void TestListing::masks()
{
    QFETCH(QString, mask);
    QFETCH(QStringList, names);
    QCOMPARE(listFiles(m_dir.path(), mask), names);
}

void TestListing::questionMarkIsOneCharacter()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The rocket takes two UTF-16 units in a QString, so a match that counted units would miss it
    // with a single "?".
    for (const QString &name : {QString::fromUtf8("🚀.htm"), QString::fromUtf8("É.htm"), QStringLiteral("ab.htm")})
        QVERIFY(put(dir.filePath(name), {}));
    QCOMPARE(listFiles(dir.path(), "?.htm"), QStringList({QString::fromUtf8("É.htm"), QString::fromUtf8("🚀.htm")}));
    QCOMPARE(listFiles(dir.path(), QString::fromUtf8("é*")), QStringList{QString::fromUtf8("É.htm")});
}

// Names sort without regard to case, names equal but for case by their code
// units; letters beyond ASCII fold as well (the Kelvin sign is a "k"). A name
// that is not UTF-8 is left out.
void TestListing::orderAndFolding()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList names{"ab.htm",
                            "AB.htm",
                            "_x.htm",
                            "aB.htm",
                            "Ab.htm",
                            "b.htm",
                            QString::fromUtf8("\u212A.htm"),
                            "k.htm",
                            QString::fromUtf8("é.htm"),
                            QString::fromUtf8("É.htm"),
                            "[.htm",
                            "a.htm"};
    for (const QString &name : names)
        QVERIFY(put(dir.filePath(name), {}));
    {
        // The path is put together as bytes and opened with fopen, because a QString cannot carry
        // the lone byte 0xFF to the file system.
        const QByteArray native = QFile::encodeName(dir.path()) + "/bad\xff.htm";
        FILE *f = std::fopen(native.constData(), "w");
        QVERIFY(f);
        std::fclose(f);
    }
    // "[" and "_" come before the letters, which holds only if names are folded to lower case: "["
    // is 0x5B, above "A" (0x41) but below "a" (0x61). Among the four spellings of "ab" the code
    // units decide, so AB (41 42) comes before Ab (41 62), then aB (61 42) and ab (61 62). The
    // Kelvin sign ties with "k" and follows it because U+212A is the larger unit.
    const QStringList sorted{"[.htm",
                             "_x.htm",
                             "a.htm",
                             "AB.htm",
                             "Ab.htm",
                             "aB.htm",
                             "ab.htm",
                             "b.htm",
                             "k.htm",
                             QString::fromUtf8("\u212A.htm"),
                             QString::fromUtf8("É.htm"),
                             QString::fromUtf8("é.htm")};
    QCOMPARE(listFiles(dir.path(), "*"), sorted);
    // Folding works both ways: a plain K finds the Kelvin sign, and the Kelvin sign as a pattern
    // finds "k.htm".
    QCOMPARE(listFiles(dir.path(), "K*"), QStringList({"k.htm", QString::fromUtf8("\u212A.htm")}));
    QCOMPARE(listFiles(dir.path(), QString::fromUtf8("\u212A*")),
             QStringList({"k.htm", QString::fromUtf8("\u212A.htm")}));
}

void TestListing::missingDirectory()
{
    QCOMPARE(listFiles(m_dir.filePath("no-such-folder"), "*"), QStringList());
}

// A pattern given twice is searched once; two patterns that differ still
// each list their files.
void TestListing::repeatedPatternsOnce()
{
    QCOMPARE(listFiles(m_dir.path(), "*.htm;*.htm; *.htm"), listFiles(m_dir.path(), "*.htm"));
    // The third pattern repeats the first exactly and is dropped. The second differs in case, so
    // it counts as another pattern, and the one file appears twice.
    QCOMPARE(listFiles(m_dir.path(), "a.htm;A.HTM;a.htm"), QStringList({"a.htm", "a.htm"}));
}

namespace {

// Everything one listing yields, error text included, as plain strings that can be sent from the
// child to the parent.
struct TreeListing
{
    QStringList names;
    QStringList unreadable;
    QStringList unnamed;
    QString error;
};

// Turns a KorvelError into text, since an exception could not cross from the child process to the
// parent. After an error names stays empty, but the report lives outside the try block, so what it
// had gathered is still returned.
TreeListing listTree(const QString &dir, const ListOptions &options)
{
    TreeListing out;
    ListReport report;
    try {
        out.names = listFiles(dir, "*.htm*", nullptr, options, &report);
    } catch (const KorvelError &e) {
        out.error = e.text();
    }
    out.unreadable = report.unreadableFolders;
    out.unnamed = report.unnamedFiles;
    return out;
}

// The listing as a user without root's powers gets it: as root, in a child
// that becomes "nobody" (root reads every folder whatever its mode).
std::optional<TreeListing> listTreeUnprivileged(const QString &dir, const ListOptions &options)
{
    if (::geteuid() != 0)
        return listTree(dir, options);
    const passwd *const nobody = ::getpwnam("nobody");
    if (!nobody)
        return std::nullopt;
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    // The ids are copied before the fork, because getpwnam() returns a pointer to storage that a
    // later call may overwrite.
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t pid = ::fork();
    // The child leaves only through _exit(). A normal exit would run the cleanup inherited from
    // the parent, which could delete the folders the parent still uses.
    if (pid == 0) {
        ::close(fds[0]);
        // The groups have to go before the user id: once setuid() has given up root, the process
        // may no longer change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(3);
        const TreeListing t = listTree(dir, options);
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << t.names << t.unreadable << t.unnamed << t.error;
        qsizetype at = 0;
        // write() may take only part of the data, so the loop goes on from where the last call
        // stopped.
        while (at < bytes.size()) {
            const ssize_t n = ::write(fds[1], bytes.constData() + at, size_t(bytes.size() - at));
            if (n <= 0)
                ::_exit(4);
            at += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray bytes;
    char buffer[4096];
    ssize_t n;
    // read() reports the end only when no write end is open any more, which is why the parent
    // closes its own copy first. Reading also has to come before waitpid(), or a child with more
    // data than the pipe holds would wait for a reader forever.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that failed or was killed gives no result, and the calling test is then skipped
    // instead of compared with partial data.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    TreeListing t;
    QDataStream stream(bytes);
    // The fields must be read in the order in which the child wrote them, as the stream carries no
    // names.
    stream >> t.names >> t.unreadable >> t.unnamed >> t.error;
    return t;
}

// Creates an empty file from a path in bytes, for names that a QString cannot represent. False
// means that it could not be opened or closed.
bool makeFileNative(const QByteArray &path)
{
    FILE *f = std::fopen(path.constData(), "w");
    return f && std::fclose(f) == 0;
}

} // namespace

// The fixture tree: files at three levels of folders; folders in natural
// order ("9" before "10"); a hidden folder; a folder no one may read; a
// link back up (a loop) and a link to the tree itself; a link that leads out
// of the tree; a second link to a folder already listed; awkward folder
// names; names that are not UTF-8, of a file and of a folder.
void TestListing::tree_data()
{
    QVERIFY(m_tree.isValid() && m_outside.isValid());
    const QDir t(m_tree.path());
    for (const char *folder : {"a/9", "a/10/deep", ".hidden", "locked", "s p#%\xc3\xa9", "b"})
        QVERIFY(t.mkpath(QString::fromUtf8(folder)));
    for (const char *file : {"top.htm", "a/index.htm", "a/1.htm", "a/9/x.htm", "a/10/y.htm", "a/10/deep/z.htm",
                             ".hidden/h.htm", "locked/l.htm", "s p#%\xc3\xa9/n.html", "b/notes.txt", "b/B.HTM"})
        QVERIFY(put(t.filePath(QString::fromUtf8(file)), "<title>x</title>"));
    QVERIFY(put(m_outside.filePath("o.htm"), {}));
    // From their own folders, ".." leads to "a" and "." to "b", so following either one blindly
    // would never end.
    QVERIFY(QFile::link("..", t.filePath("a/9/up")));
    QVERIFY(QFile::link(".", t.filePath("b/self")));
    QVERIFY(QFile::link(m_outside.path(), t.filePath("b/out")));
    QVERIFY(QFile::link("a/10", t.filePath("c-again")));
    QVERIFY(QFile::link("b", t.filePath("0-first"))); // listed as "b", its own path, though it sorts first
    const QByteArray native = QFile::encodeName(m_tree.path());
    QVERIFY(makeFileNative(native + "/b/caf\xe9.htm"));
    QVERIFY(::mkdir((native + "/bad\xff").constData(), 0755) == 0);
    QVERIFY(makeFileNative(native + "/bad\xff/in.htm"));
    // No row expects this name in its report: only a file that the mask would have listed is worth
    // a mention.
    QVERIFY(makeFileNative(native + "/b/skip\xe9.txt")); // not UTF-8, but the mask leaves it out anyway
    // "nobody" must reach the tree, but not into "locked".
    for (const QString &path : {m_tree.path(), m_outside.path()})
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther | QFile::ExeOther));
    // Comes last because locked/l.htm had to be written first. Mode 0 shuts out the owner as well.
    QVERIFY(::chmod(QFile::encodeName(t.filePath("locked")).constData(), 0) == 0);

    QTest::addColumn<bool>("recursive");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("unreadable");
    QTest::addColumn<QStringList>("unnamed");

    const QString awkward = QString::fromUtf8("s p#%\xc3\xa9/n.html");
    const QStringList level0{"top.htm"};
    const QStringList unnamed0{"bad\\xFF/"};
    QTest::newRow("not recursive") << false << -1 << level0 << QStringList{} << QStringList{};
    QTest::newRow("depth 0: the folder alone") << true << 0 << level0 << QStringList{} << QStringList{};
    // At this depth a/10 is out of reach by its own path, so the link c-again is the only way to
    // it and y.htm appears under the link's name. b/out lies one level deeper and is therefore not
    // reported yet.
    QTest::newRow("depth 1") << true << 1
                             << QStringList{"top.htm", "a/1.htm", "a/index.htm", "b/B.HTM", "c-again/y.htm", awkward}
                             << QStringList{"locked: Permission denied"} << QStringList{"b/caf\\xE9.htm", "bad\\xFF/"};
    // Now a/10 is reached by its own path, so c-again adds nothing. In folder "a" the files come
    // first, then "9", then "10", where a plain text sort would put "10" before "9".
    const QStringList all{"top.htm",    "a/1.htm",         "a/index.htm", "a/9/x.htm",
                          "a/10/y.htm", "a/10/deep/z.htm", "b/B.HTM",     awkward};
    // A link that leads out is reported along with the folders that cannot be opened, and o.htm
    // behind it is not listed.
    const QStringList allUnreadable{"b/out: a symbolic link that leads out of the folder", "locked: Permission denied"};
    QTest::newRow("no limit") << true << -1 << all << allUnreadable << QStringList{"b/caf\\xE9.htm", "bad\\xFF/"};
    QTest::newRow("depth beyond the tree")
        << true << 9 << all << allUnreadable << QStringList{"b/caf\\xE9.htm", "bad\\xFF/"};
}

// Each folder's files in the flat listing's order, then its subfolders in
// natural order; every real folder once; what is left out is said.
void TestListing::tree()
{
    QFETCH(bool, recursive);
    QFETCH(int, depth);
    QFETCH(QStringList, names);
    QFETCH(QStringList, unreadable);
    QFETCH(QStringList, unnamed);
    const std::optional<TreeListing> got = listTreeUnprivileged(m_tree.path(), ListOptions{recursive, depth});
    if (!got)
        QSKIP("cannot list as the user \"nobody\"");
    QCOMPARE(got->error, QString());
    QCOMPARE(got->names, names);
    // The order of the two reports is not part of what is checked, so they are sorted before the
    // comparison.
    QStringList sortedUnreadable = got->unreadable;
    sortedUnreadable.sort();
    QCOMPARE(sortedUnreadable, unreadable);
    QStringList sortedUnnamed = got->unnamed;
    sortedUnnamed.sort();
    QCOMPARE(sortedUnnamed, unnamed);
}

void TestListing::treeErrors()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath("gone");
    // A call with options and no report throws for a folder that cannot be opened, recursive or
    // not. The second line of the message is the system's own text for the error.
    QCOMPARE(errorOf([&] { listFiles(missing, "*", nullptr, ListOptions{true, -1}); }),
             "Cannot open directory " + missing + "\nNo such file or directory");
    QVERIFY(put(dir.filePath("file"), {}));
    QCOMPARE(errorOf([&] { listFiles(dir.filePath("file"), "*", nullptr, ListOptions{}); }),
             "Cannot open directory " + dir.filePath("file") + "\nNot a directory");
    // The flat listing of a folder that is not there stays empty.
    QCOMPARE(listFiles(missing, "*"), QStringList());
}

// A listing that passes maxListedEntries stops with an error rather than
// taking all memory: 10,000 files, each listed by 1,026 different patterns.
void TestListing::tooManyEntries()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray base = QFile::encodeName(dir.path()) + "/p";
    for (int i = 0; i < 10000; ++i)
        QVERIFY(makeFileNative(base + QByteArray::number(i) + ".htm"));
    QStringList patterns;
    // There are 19 lengths of star runs, 2 choices for the dot and 3 for each of the three
    // letters, which makes 19 * 2 * 27 = 1026 patterns. A run of stars matches the same as one
    // star, but each text is different, so none is dropped as a repeat. "**?Ht?", for example,
    // still finds p0.htm.
    for (int stars = 1; stars <= 19; ++stars) {
        for (const char *dot : {".", "?"}) {
            for (const char *h : {"h", "H", "?"}) {
                for (const char *t : {"t", "T", "?"}) {
                    for (const char *m : {"m", "M", "?"})
                        patterns.append(QString(stars, u'*') + QLatin1String(dot) + QLatin1String(h) + QLatin1String(t)
                                        + QLatin1String(m));
                }
            }
        }
    }
    // 1026 * 10000 is 10,260,000, just above the limit of 10,000,000. If the limit is ever raised,
    // this line fails first and says that more patterns are needed.
    QVERIFY(qsizetype(patterns.size()) * 10000 > maxListedEntries);
    const QString error = errorOf([&] { listFiles(dir.path(), patterns.join(u';')); });
    QCOMPARE(error, "Cannot list " + dir.path() + "\nIt holds more than 10000000 matching entries");
}

void TestListing::cleanupTestCase()
{
    if (!m_tree.isValid())
        return;
    // With mode 0 the folder could not be emptied, so its owner gets access back before
    // QTemporaryDir removes the tree.
    QFile::setPermissions(m_tree.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Names that are not UTF-8 are beyond QDir's removal.
    const QByteArray native = QFile::encodeName(m_tree.path());
    std::remove((native + "/b/caf\xe9.htm").constData());
    std::remove((native + "/b/skip\xe9.txt").constData());
    // The file has to go before its folder, as std::remove() deletes a folder only when it is
    // empty.
    std::remove((native + "/bad\xff/in.htm").constData());
    std::remove((native + "/bad\xff").constData());
}

// An empty problem means that the entry is accepted. Otherwise the text is the full message
// expected, with the entry quoted in it.
void TestListing::pathRule_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("problem");
    QTest::newRow("bare name") << "a.htm" << "";
    QTest::newRow("path in a folder") << "sub/a.htm" << "";
    QTest::newRow("through a link that stays inside") << "inside/a.htm" << "";
    // Only the folders on the way to a file are held to the rule. The last part may itself be a
    // link to anywhere.
    QTest::newRow("a file linked outside is the user's own") << "filelink.htm" << "";
    QTest::newRow("folder that is not there") << "none/a.htm" << "";
    QTest::newRow("empty line") << "" << "An empty entry names no file";
    QTest::newRow("absolute path")
        << "/etc/passwd"
        << "\"/etc/passwd\" is an absolute path; an entry is a path inside the project folder";
    QTest::newRow("another host")
        << "//host/x.htm"
        << "\"//host/x.htm\" is an absolute path; an entry is a path inside the project folder";
    QTest::newRow("up and out") << "../x.htm" << "\"../x.htm\" leads out of the project folder (\"..\")";
    // Any ".." is refused by its spelling, even where the path would end up inside the folder
    // again.
    QTest::newRow("up within") << "sub/../a.htm" << "\"sub/../a.htm\" leads out of the project folder (\"..\")";
    QTest::newRow("dot dot alone") << ".." << "\"..\" leads out of the project folder (\"..\")";
    QTest::newRow("a link out") << "out/x.htm"
                                << "\"out/x.htm\" leads out of the project folder through the symbolic link \"out\"";
    // The message names the path only as far as the link that leaves the folder, not the parts
    // after it.
    QTest::newRow("a link out, deeper")
        << "sub/out2/deeper/x.htm"
        << "\"sub/out2/deeper/x.htm\" leads out of the project folder through the symbolic link \"sub/out2\"";
    // The line break is shown as a backslash and an "n", which keeps the message on one line.
    QTest::newRow("a line break shown escaped") << "../a\nb" << "\"../a\\nb\" leads out of the project folder (\"..\")";
}

void TestListing::pathRule()
{
    QFETCH(QString, entry);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir d(dir.path());
    QVERIFY(d.mkpath("sub/real/deeper"));
    // "inside" points to a folder of the same project, so it is accepted where "out" and
    // "sub/out2" are not. The entries a.htm are never created, since the rule does not ask whether
    // a file exists.
    QVERIFY(QFile::link("sub", d.filePath("inside")));
    QVERIFY(QFile::link("/tmp", d.filePath("out")));
    QVERIFY(QFile::link("/usr", d.filePath("sub/out2")));
    QVERIFY(QFile::link("/etc/hostname", d.filePath("filelink.htm")));
    QCOMPARE(entryPathProblem(dir.path(), entry), problem);
}

QTEST_GUILESS_MAIN(TestListing)
#include "tst_listing.moc"
