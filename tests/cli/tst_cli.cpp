/*
 * Runs the built korvel-cli as a child process and checks its standard output, its messages and
 * its exit code. Most expected pages are made in this process by the page library from the entries
 * the program should have found, so the tests are about choosing entries, reading titles and
 * options, and writing the result. initTestCase() fills one folder that many tests read and none
 * may change; tests that need project files, links or output files make their own. Exit code 0
 * stands for success, 1 for a failure while working and 2 for a wrong command line.
 */
#include "core/listing.h"
#include "pages/modernpage.h"
#include "pages/pagetemplates.h"
#include "pages/pagewriter.h"
#include "pages/sitemap.h"
#include "support/charsetpages.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace korvel;

// Makes PageKind known to Qt's meta-type system, through which the "kind" column of the data
// tables passes. The macro has to stand at global scope, before the first use of the type as a
// column.
Q_DECLARE_METATYPE(PageKind)

namespace {

// What one child process left behind. The two negative exit codes are made up here: -1 stays when
// the process did not run to its end, -2 marks a crash. Neither equals an exit code the tests
// expect, so such a run fails its comparison.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the program without a shell, so names with spaces or quotes need no quoting, and blocks
// until it ends. An empty workingDirectory leaves the child in the test's own current directory.
Run runCli(const QStringList &args, const QString &workingDirectory = QString())
{
    QProcess p;
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    p.start(QStringLiteral(KORVEL_CLI_PATH), args);
    Run r;
    // Waiting without reading does not stall a child that writes a large page, as QProcess takes
    // in both pipes while it waits. The limits are 10 seconds to start and 60 to finish; the text
    // put into err then shows up in the tests that compare err first.
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
        p.kill();
        // Collects the killed child before p is destroyed; a QProcess destroyed with its process
        // still running prints a warning.
        p.waitForFinished();
        r.err = "korvel-cli did not run to its end";
        return r;
    }
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    // exitCode() means nothing after a crash, so the exit status is asked first.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    return r;
}

// What the main window's output pane would hold, as bytes: every page line
// followed by CR LF, UTF-8.
QByteArray expectedPage(PageKind kind, const QStringList &names, const QStringList &descriptions)
{
    // Splits the built page into lines and joins them again, which brings Page::lines() into each
    // comparison. Since the expected side uses the same templates and entry code as the library, a
    // changed template does not fail here; the tests that hold literal bytes, such as tocLines(),
    // are the ones that notice.
    const QStringList lines = buildPage(kind, names, descriptions).lines();
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Runs a shell command line (for redirections), with the program's path as $1.
Run runShell(const QString &script, const QStringList &args = {})
{
    // After -c and the script, sh takes the next word as $0, so the literal "sh" fills that place,
    // the program becomes $1 and the caller's args begin at $2.
    QProcess p;
    p.start(QStringLiteral("/bin/sh"),
            QStringList{QStringLiteral("-c"), script, QStringLiteral("sh"), QStringLiteral(KORVEL_CLI_PATH)} + args);
    Run r;
    // Covers a failed start as well as a timeout. Unlike runCli() it leaves err empty, so the exit
    // code -1 is the only sign.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    return r;
}

// Takes folders and dot files too, so a stray file of either sort would show in a comparison.
// Sorting makes two listings comparable. FIFOs are not among them, as QDir lists those only with
// its System filter.
QStringList sortedEntries(const QString &dir)
{
    QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

// The private slots are the tests; Qt Test runs initTestCase() first and calls a slot once per row
// of the slot that has its name with "_data" added. m_dir exists from construction, so data slots
// can build paths in it, and it is removed with the object.
class tst_Cli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The fixture's HTML files as the listing orders them (by name, case ignored).
    const QStringList m_names{QStringLiteral("a.htm"), QStringLiteral("B.html"), QStringLiteral("empty.htm"),
                              QStringLiteral("z.htm"), QStringLiteral("\u00fc space.htm")};

    // The absolute path of a name in the shared folder; it does not check that the file exists.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        // Fixes the locale of this process alone; the child process does not inherit a QLocale
        // default.
        QLocale::setDefault(QLocale::c());
        QVERIFY(m_dir.isValid());
        // The five listed pages each stand for one case of title reading: markup characters, a
        // line break inside the title, an empty title, no title at all, and text beyond ASCII.
        // titles() spells out the description each one gives.
        QVERIFY(put(path(QStringLiteral("a.htm")), "<html><title>Home & \"more\"</title></html>\r\n"));
        QVERIFY(put(path(QStringLiteral("B.html")), "<HTML><TITLE>Second\r\npage</TITLE></HTML>\n"));
        QVERIFY(put(path(QStringLiteral("empty.htm")), "<title></title>"));
        QVERIFY(put(path(QStringLiteral("z.htm")), "no title here"));
        // The literal is split after \x9c because a hex escape takes in every hex digit that
        // follows: joined up, the "be" of "ber" would become part of the escape.
        QVERIFY(put(path(QStringLiteral("\u00fc space.htm")),
                    "<title>\xc3\x9c"
                    "ber</title>"));
        // This file and the two after it must stay out of a default listing: one by its ending,
        // one as a dot file and one as a folder despite its ".htm" name. The mask tests ask for
        // notes.txt on purpose.
        QVERIFY(put(path(QStringLiteral("notes.txt")), "<title>Notes</title>"));
        QVERIFY(put(path(QStringLiteral(".hidden.htm")), "<title>Hidden</title>"));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.htm")));
    }

    // One row per page kind, pairing the word on the command line with the enumerator the expected
    // page is built from. modernStyle_data() uses the same rows, so a kind added here is tested in
    // both styles.
    void kinds_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<PageKind>("kind");
        QTest::newRow("toc") << "toc" << PageKind::pkToc;
        QTest::newRow("menu") << "menu" << PageKind::pkMenuWithButton;
        QTest::newRow("menu-nobutton") << "menu-nobutton" << PageKind::pkMenuNoButton;
    }

    // Each kind gives the page byte for byte, with every description its file
    // name, and writes nothing into the directory.
    void kinds()
    {
        // Both columns of the current row; the word goes to the program, the kind to
        // expectedPage().
        QFETCH(QString, word);
        QFETCH(PageKind, kind);
        const QStringList before = sortedEntries(m_dir.path());

        const Run r = runCli({word, m_dir.path()});
        // Compared before the exit code, so that a failing run shows its message in the test log.
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        // Without --titles each description is the file name, hence m_names twice. The comparison
        // also fixes the order of the entries and the absence of the text file, the dot file and
        // the folder.
        QCOMPARE(r.out, expectedPage(kind, m_names, m_names));

        // The directory defaults to the current one.
        const Run here = runCli({word}, m_dir.path());
        QCOMPARE(here.exitCode, 0);
        QCOMPARE(here.out, r.out);

        QCOMPARE(sortedEntries(m_dir.path()), before);
        // Asked separately, since the before and after comparison would not notice a 1.tmp that
        // was already there when the test began.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("1.tmp"))));
    }

    void tocLines()
    {
        const Run r = runCli({QStringLiteral("toc"), m_dir.path()});
        QCOMPARE(r.exitCode, 0);
        // Splitting at LF leaves a CR at the end of each piece, which is why the expected lines
        // below end in "\r".
        const QList<QByteArray> lines = r.out.split('\n');
        // The page holds "\u00fc": it says it is UTF-8, in its head.
        QCOMPARE(lines.size(), 11 + 1 + 5 + 5 + 1); // the final CR LF leaves an empty piece
        // Index 2 follows "<HTML>" and "<HEAD>". The charset line pushes the rest down by one, so
        // the 11 template lines and this one fill 0 to 11, and the entries stand at 12 to 16.
        QCOMPARE(lines.at(2), CharsetLine.toUtf8() + '\r');
        QCOMPARE(lines.at(12), QByteArray("<a href=\"a.htm\">a.htm</a><br>\r"));
        // The same name in its two forms: percent-encoded UTF-8 in the address, where the inner
        // space stays, and the plain character in the visible text.
        QCOMPARE(lines.at(16), QByteArray("<a href=\"%C3%BC space.htm\">\xc3\xbc space.htm</a><br>\r"));
    }

    void titles()
    {
        // In the order of m_names. The first title goes into the page with its "&" and quotes as
        // they are, because only a description equal to the file name is escaped. The two texts
        // with "####" stand for an empty title and for a page without one.
        const QStringList descriptions{QStringLiteral("Home & \"more\""), QStringLiteral("Second\r\npage"),
                                       QStringLiteral("####Title was empty####"),
                                       QStringLiteral("####No title found####"), QStringLiteral("\u00dcber")};
        const Run r = runCli({QStringLiteral("menu"), QStringLiteral("--titles"), m_dir.path()});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expectedPage(PageKind::pkMenuWithButton, m_names, descriptions));
        // Literal bytes, as a check that does not depend on expectedPage(): the line break inside
        // the title survives as a single CR LF within the option.
        QVERIFY(r.out.contains("<OPTION VALUE=\"B.html\">Second\r\npage</option>\r\n"));
    }

    void mask_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one pattern") << "*.txt" << QStringList{QStringLiteral("notes.txt")};
        // ";" separates patterns. "n*" finds notes.txt although it is no HTML file, so a mask
        // replaces the default choice of endings and does not narrow it.
        QTest::newRow("two patterns") << "*.html;n*"
                                      << QStringList{QStringLiteral("B.html"), QStringLiteral("notes.txt")};
        // An empty result is no failure: mask() still expects exit code 0 and a page made of the
        // templates alone.
        QTest::newRow("nothing matches") << "*.pdf" << QStringList();
    }

    void mask()
    {
        QFETCH(QString, mask);
        QFETCH(QStringList, names);
        const Run r = runCli({QStringLiteral("toc"), QStringLiteral("--mask"), mask, m_dir.path()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expectedPage(PageKind::pkToc, names, names));
        // The value joined with "=" has to mean the same as the value given as the next argument.
        const Run joined = runCli({QStringLiteral("toc"), QStringLiteral("--mask=") + mask, m_dir.path()});
        QCOMPARE(joined.out, r.out);
    }

    void project()
    {
        QTemporaryDir dir;
        // A saved project is two parallel files: l1 names the entries in their saved order and l2
        // describes them line by line. Here b.htm comes before a.htm, so a run that sorted the
        // names would fail.
        QVERIFY(put(dir.filePath(QStringLiteral("l1")), "b.htm\r\na.htm\r\n"));
        // The second line is empty and belongs to a.htm, so that entry gets an empty description,
        // not its file name. The third line has no name in l1 and is ignored.
        QVERIFY(put(dir.filePath(QStringLiteral("l2")), "Bee\r\n\r\nignored extra\r\n"));
        QVERIFY(put(dir.filePath(QStringLiteral("a.htm")), "<title>Aye</title>"));
        QVERIFY(put(dir.filePath(QStringLiteral("b.htm")), "<TITLE>Bee title</TITLE>"));
        QVERIFY(put(dir.filePath(QStringLiteral("c.htm")), "not in the project"));

        const QStringList names{QStringLiteral("b.htm"), QStringLiteral("a.htm")};
        const Run r = runCli({QStringLiteral("menu-nobutton"), QStringLiteral("--project"), dir.path()});
        // c.htm lies in the folder but not in l1: it is reported on standard error, while the page
        // is still written and the exit code stays 0.
        QCOMPARE(r.err, QByteArray("korvel-cli: not in the project: c.htm\n"));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expectedPage(PageKind::pkMenuNoButton, names, {QStringLiteral("Bee"), QString()}));

        // With --titles the descriptions come from the pages and not from l2, whose "Bee" gives
        // way to "Bee title". The folder is left to the working directory here.
        const Run t =
            runCli({QStringLiteral("toc"), QStringLiteral("--project"), QStringLiteral("--titles")}, dir.path());
        QCOMPARE(t.exitCode, 0);
        QCOMPARE(t.out, expectedPage(PageKind::pkToc, names, {QStringLiteral("Bee title"), QStringLiteral("Aye")}));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("1.tmp"))));
    }

    void outputFile()
    {
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("toc.htm"));
        // Far longer than the page, so a file written over without being shortened would leave a
        // tail of "x" behind.
        QVERIFY(put(file, QByteArray(100000, 'x'))); // replaced whole
        const Run r = runCli({QStringLiteral("toc"), QStringLiteral("-o"), file, m_dir.path()});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        // With -o the page goes to the file alone.
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(bytesOf(file), expectedPage(PageKind::pkToc, m_names, m_names));
        // The output folder holds nothing but the result, so a temporary file left beside it would
        // fail here.
        QCOMPARE(sortedEntries(out.path()), QStringList{QStringLiteral("toc.htm")});
    }

    // Command lines that are well formed but cannot be carried out. Each row gives the arguments,
    // the working directory, empty when it does not matter, and a part of the expected message.
    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("workingDirectory");
        QTest::addColumn<QString>("message");
        const QString missing = path(QStringLiteral("missing"));
        QTest::newRow("no such directory") << QStringList{QStringLiteral("toc"), missing} << QString()
                                           << QStringLiteral("Cannot open file %1").arg(missing);
        // The folder argument names an existing page, so the failure comes from its being no
        // directory.
        QTest::newRow("a file, not a directory")
            << QStringList{QStringLiteral("toc"), path(QStringLiteral("a.htm"))} << QString()
            << QStringLiteral("Cannot open file %1").arg(path(QStringLiteral("a.htm")));
        // Run in the shared folder, which has neither l1 nor l2.
        QTest::newRow("no saved project") << QStringList{QStringLiteral("toc"), QStringLiteral("--project")}
                                          << m_dir.path() << "A previous saved project does not exist.";
        // The entries can be read in this row; only the folder for the output is missing.
        QTest::newRow("output cannot be created")
            << QStringList{QStringLiteral("toc"), QStringLiteral("-o"), missing + QStringLiteral("/toc.htm"),
                           m_dir.path()}
            << QString() << QStringLiteral("Cannot create file %1/toc.htm").arg(missing);
    }

    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, workingDirectory);
        QFETCH(QString, message);
        const Run r = runCli(args, workingDirectory);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        // Looks for the message anywhere in standard error, since the program puts its name before
        // it and may add a reason after it.
        QVERIFY2(r.err.contains(message.toUtf8()), r.err.constData());
        // The usage text belongs to wrong command lines, which usage() expects with exit code 2; a
        // failure while working must not print it.
        QVERIFY(!r.err.contains("Usage:"));
    }

    // Project files that do not fit: a file named in "l1" that is not there,
    // and fewer descriptions than names.
    void projectFailures()
    {
        QTemporaryDir dir;
        // Two names against the one description in l2: the program refuses the pair of files as a
        // whole, before any page is written.
        QVERIFY(put(dir.filePath(QStringLiteral("l1")), "a.htm\r\ngone.htm\r\n"));
        QVERIFY(put(dir.filePath(QStringLiteral("l2")), "A\r\n"));
        QVERIFY(put(dir.filePath(QStringLiteral("a.htm")), "<title>A</title>"));

        Run r = runCli({QStringLiteral("toc"), QStringLiteral("--project"), dir.path()});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        // The message gives both line counts, 2 and 1, so the user can see which file is short.
        QCOMPARE(r.err,
                 "korvel-cli: The project in " + dir.path().toUtf8()
                     + " does not fit together: l1 has 2 lines, l2 has 1\n");

        // An entry whose file is gone is left out and named, not read.
        QVERIFY(put(dir.filePath(QStringLiteral("l2")), "A\r\nGone\r\n"));
        r = runCli({QStringLiteral("toc"), QStringLiteral("--project"), QStringLiteral("--titles"), dir.path()});
        QCOMPARE(r.exitCode, 0);
        // The name and its description are dropped together; if only the name went, the
        // descriptions after it would move to the wrong entries.
        QCOMPARE(r.out, expectedPage(PageKind::pkToc, {QStringLiteral("a.htm")}, {QStringLiteral("A")}));
        QCOMPARE(r.err, QByteArray("korvel-cli: missing: gone.htm\n"));

        // A FIFO behind a name is refused at once, never waited for.
        QVERIFY(makeFifo(dir.filePath(QStringLiteral("gone.htm"))));
        // Opening a FIFO for reading waits until somebody opens it for writing, and nobody does
        // here. A program that tried would run into the 60 seconds of runCli().
        r = runCli({QStringLiteral("toc"), QStringLiteral("--project"), QStringLiteral("--titles"), dir.path()});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.endsWith("gone.htm: Is a FIFO\n"), r.err.constData());
    }

    // -o FILE inside DIR: the page is not an entry of itself, so a second
    // run writes the same page.
    void outputInsideTheDirectory()
    {
        QTemporaryDir dir;
        QVERIFY(put(dir.filePath(QStringLiteral("a.htm")), "<title>A</title>"));
        const QString out = dir.filePath(QStringLiteral("toc.htm"));
        // In the first round toc.htm does not exist yet; in the second it does and matches the
        // default listing, so only the second shows that the output is left out.
        for (int run = 0; run < 2; ++run) {
            const Run r =
                runCli({QStringLiteral("toc"), QStringLiteral("--titles"), QStringLiteral("-o"), out, dir.path()});
            // The output is left out silently, without a line on standard error.
            QCOMPARE(r.err, QByteArray());
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(bytesOf(out), expectedPage(PageKind::pkToc, {"a.htm"}, {"A"}));
        }
        // Named another way (relative, through a link) it is still left out.
        QVERIFY(
            QFile::link(dir.path(), dir.filePath(QStringLiteral("../") + QFileInfo(dir.path()).fileName() + "-link")));
        // The link is made beside the temporary folder, through "..", and this is its path without
        // the detour.
        const QString linked = dir.path() + "-link";
        // The folder is given through the link and the output relative to the working directory,
        // so the two paths share no text. Comparing them as strings would not find the page in its
        // own listing.
        const Run r =
            runCli({QStringLiteral("toc"), QStringLiteral("-o"), QStringLiteral("toc.htm"), linked}, dir.path());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(bytesOf(out), expectedPage(PageKind::pkToc, {"a.htm"}, {"a.htm"}));

        // The output named through the linked folder, or through "..", with
        // DIR as it is; a link in DIR that leads to the output is left out
        // too, a link to another page is not.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        // The link's target is relative, so it is resolved from the folder the link lies in.
        // alias.htm leads to the output and must vanish from the page; b.htm leads to a.htm and
        // stays as an entry under its own name.
        QVERIFY(QFile::link(QStringLiteral("toc.htm"), dir.filePath(QStringLiteral("alias.htm"))));
        QVERIFY(QFile::link(QStringLiteral("a.htm"), dir.filePath(QStringLiteral("b.htm"))));
        // Two more names of the same file: one through the link, one through "sub/..", for which
        // the folder sub has to exist.
        for (const QString &named :
             {linked + QStringLiteral("/toc.htm"), dir.filePath(QStringLiteral("sub/../toc.htm"))}) {
            const Run r = runCli({QStringLiteral("toc"), QStringLiteral("-o"), named, dir.path()});
            QCOMPARE(r.err, QByteArray());
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(bytesOf(out), expectedPage(PageKind::pkToc, {"a.htm", "b.htm"}, {"a.htm", "b.htm"}));
        }
        // The link lies outside dir, so removing the temporary folder would not take it away.
        QFile::remove(linked);
    }

    // -o onto what is not a regular file writes into it, as a shell
    // redirection would, and leaves it what it was.
    void outputToStreams()
    {
        const QByteArray page = expectedPage(PageKind::pkToc, m_names, m_names);

        // Appended to a log through /dev/stdout: the log keeps what it had.
        QTemporaryDir out;
        const QString log = out.filePath(QStringLiteral("log"));
        QVERIFY(put(log, "earlier\n"));
        // The shell opens the log for appending and the program then opens /dev/stdout by name.
        // Treating that as a file to replace would lose the line "earlier".
        Run r = runShell(QStringLiteral("\"$1\" toc -o /dev/stdout \"$2\" >> \"$3\""), {m_dir.path(), log});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(bytesOf(log), "earlier\n" + page);

        // "-" and /dev/stdout into a pipe.
        for (const char *target : {"-", "/dev/stdout", "/dev/fd/1"}) {
            // The standard output of the child is a pipe here, and all three names have to lead to
            // it.
            r = runCli({QStringLiteral("toc"), QStringLiteral("-o"), QString::fromLatin1(target), m_dir.path()});
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(r.out, page);
        }

        // A FIFO: its reader gets the page, and it stays a FIFO.
        const QString fifo = out.filePath(QStringLiteral("fifo"));
        QVERIFY(makeFifo(fifo));
        QProcess reader;
        // The reader starts first, because opening a FIFO for writing waits until somebody reads
        // from it.
        reader.start(QStringLiteral("cat"), {fifo});
        QVERIFY(reader.waitForStarted());
        r = runCli({QStringLiteral("toc"), QStringLiteral("-o"), fifo, m_dir.path()});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        // cat ends when the last writer closes the FIFO, so its end also shows that the program
        // let go of it.
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.readAllStandardOutput(), page);
        struct stat st;
        // A program that wrote a temporary file and renamed it onto the name would leave a regular
        // file here.
        QVERIFY(::stat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));

        // A device stays a device.
        r = runCli({QStringLiteral("toc"), QStringLiteral("-o"), QStringLiteral("/dev/null"), m_dir.path()});
        QCOMPARE(r.exitCode, 0);
        // The same question for a character device: the name must still lead to the device after
        // the run.
        QVERIFY(::stat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode));
    }

    // Messages name the file and say why, with control characters escaped.
    void messagesEscapeNames()
    {
        // Holds an escape character, which starts a terminal colour sequence, and a line feed. No
        // such folder exists, so the name has to appear in the error message.
        const QString name = m_dir.filePath(QStringLiteral("no\x1b[31mred\nline"));
        const Run r = runCli({QStringLiteral("toc"), name});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(!r.err.contains('\x1b'));
        // The whole message is one line: the escape shows as "\x1B" and the line feed as "\n",
        // both as visible text.
        QCOMPARE(r.err,
                 "korvel-cli: Cannot open file " + m_dir.path().toUtf8()
                     + "/no\\x1B[31mred\\nline: No such file or directory\n");
    }

    // Titles in the charset each page declares, or UTF-8 or windows-1252
    // when it declares none.
    void charsetTitles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Keyed by file name because the pages are listed in the program's order, not in that of
        // charsetPages().
        QHash<QString, QString> descriptionOf;
        for (const CharsetPage &page : charsetPages()) {
            const QString name = QString::fromLatin1(page.name) + QStringLiteral(".htm");
            QVERIFY(put(dir.filePath(name), page.bytes));
            descriptionOf.insert(name, page.description);
        }
        const QStringList names = listFiles(dir.path());
        // A page missing from the listing, or one too many, fails here. Without this check an
        // unknown name would just get an empty description from the lookup below.
        QCOMPARE(names.size(), descriptionOf.size());
        QStringList descriptions;
        for (const QString &name : names)
            descriptions.append(descriptionOf.value(name));
        const Run r = runCli({QStringLiteral("toc"), QStringLiteral("--titles"), dir.path()});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expectedPage(PageKind::pkToc, names, descriptions));
    }

    // A folder and an output file whose paths are not UTF-8 (a folder named
    // in Latin-1) are found by their bytes; messages show such bytes as
    // "\xE9".
    void pathsThatAreNotUtf8()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The folder's path as bytes, for the system calls that clean up. 0xE9 alone is not valid
        // UTF-8, so a QString cannot carry the name through Qt's file functions.
        const QByteArray folder = QFile::encodeName(dir.path()) + "/lat\xE9";
        const QString shown = dir.path() + QStringLiteral("/lat\\xE9");
        // The folder is made inside the shell, where octal 351 gives the byte 0xE9 that an
        // argument from here could not hold. $2 is the temporary folder and $3 picks the case. A
        // failed preparation exits with 9, a code the tests do not expect. The raw string has the
        // delimiter "sh" because the script contains a parenthesis followed by a quote, which
        // would end a plain one.
        const QString script = QStringLiteral(R"sh(d="$2/lat$(printf '\351')"
mkdir "$d" && printf '<title>caf\303\251</title>' > "$d/a.htm" || exit 9
case "$3" in
  o) "$1" toc --titles -o "$d/out.html" "$d" && cat "$d/out.html" ;;
  o-joined) "$1" toc --titles "-o$d/out.html" "$d" && cat "$d/out.html" ;;
  fifo) mkfifo "$d/b.htm" && printf 'a.htm\r\nb.htm\r\n' > "$d/l1" && printf 'a\r\nb\r\n' > "$d/l2" &&
        "$1" toc --project --titles "$d" ;;
  name) "$1" toc -o "$d/out$(printf '\351').html" "$d" ;;
  missing) "$1" toc "$d/gone$(printf '\351')" ;;
esac)sh");
        const QByteArray page = expectedPage(PageKind::pkToc, {QStringLiteral("a.htm")}, {QStringLiteral("caf\u00e9")});
        // The file name after -o as an argument of its own and joined to it; both forms have to
        // keep the byte.
        for (const char *how : {"o", "o-joined"}) {
            const Run r = runShell(script, {dir.path(), QLatin1String(how)});
            QVERIFY2(r.exitCode == 0, r.err.constData());
            // The page left itself out of its own listing.
            QCOMPARE(r.out, page);
            // Emptied by hand with the raw bytes, for two reasons: the next round runs mkdir on
            // the same name and would fail if it existed, and rmdir takes only an empty folder.
            QVERIFY(::unlink((folder + "/out.html").constData()) == 0);
            QVERIFY(::unlink((folder + "/a.htm").constData()) == 0);
            QVERIFY(::rmdir(folder.constData()) == 0);
        }

        Run r = runShell(script, {dir.path(), QStringLiteral("fifo")});
        QCOMPARE(r.exitCode, 1);
        // The folder is reached and its project read; what fails is the FIFO behind b.htm, and the
        // message shows the folder's byte in escaped form.
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("korvel-cli: Cannot open file %1/b.htm: Is a FIFO\n").arg(shown));
        for (const char *name : {"/b.htm", "/l1", "/l2"})
            QVERIFY(::unlink((folder + name).constData()) == 0);
        QVERIFY(::unlink((folder + "/a.htm").constData()) == 0);
        QVERIFY(::rmdir(folder.constData()) == 0);

        // Here the byte is in the output file's own name and not just in its folder. That is
        // refused, while the rounds above show that a folder of this kind is accepted.
        r = runShell(script, {dir.path(), QStringLiteral("name")});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("korvel-cli: Cannot create file %1/out\\xE9.html: The file's own name is not UTF-8.\n")
                     .arg(shown));
        QVERIFY(::unlink((folder + "/a.htm").constData()) == 0);
        QVERIFY(::rmdir(folder.constData()) == 0);

        // The script's last case: a folder that does not exist, whose name is escaped in the
        // message like the others.
        r = runShell(script, {dir.path(), QStringLiteral("missing")});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("korvel-cli: Cannot open file %1/gone\\xE9: No such file or directory\n").arg(shown));
    }

    void modernStyle_data() { kinds_data(); }

    // The modern page and the navigation block are the writer's, with the
    // title and language given; --style classic is the classic page.
    void modernStyle()
    {
        QFETCH(QString, word);
        QFETCH(PageKind, kind);
        // Given in the joined form here and as two arguments further down, so both spellings are
        // covered.
        const QString modern = QStringLiteral("--style=modern");
        Run r = runCli({word, modern, m_dir.path()});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, modernPageText(kind, m_names, m_names).toUtf8());

        ModernPageOptions options;
        options.lang = QStringLiteral("fr-CA");
        // Contains "&", "<" and ">", so a title that went through a shell or was escaped twice
        // would differ from the writer's own result.
        options.title = QStringLiteral("Nos pages & <plus>");
        r = runCli({word, QStringLiteral("--style"), QStringLiteral("modern"), QStringLiteral("--lang"), options.lang,
                    QStringLiteral("--title"), options.title, m_dir.path()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, modernPageText(kind, m_names, m_names, options).toUtf8());

        r = runCli(
            {word, modern, QStringLiteral("--fragment"), QStringLiteral("--title"), options.title, m_dir.path()});
        QCOMPARE(r.exitCode, 0);
        // The run passes no --lang, while options still holds "fr-CA". The comparison therefore
        // also requires that the block does not vary with the language.
        QCOMPARE(r.out, navigationBlockText(kind, m_names, m_names, options).toUtf8());

        r = runCli({word, QStringLiteral("--style"), QStringLiteral("classic"), m_dir.path()});
        // Naming the classic style must give the same bytes as naming none, which kinds() compares
        // with the same page.
        QCOMPARE(r.out, expectedPage(kind, m_names, m_names));
    }

    void trimCommonEnding()
    {
        QTemporaryDir dir;
        QVERIFY(
            put(dir.filePath(QStringLiteral("a.htm")), "<title>Lists \xe2\x80\x94 Python 3.11 documentation</title>"));
        QVERIFY(
            put(dir.filePath(QStringLiteral("b.htm")), "<title>Sets \xe2\x80\x94 Python 3.11 documentation</title>"));
        const QStringList names{QStringLiteral("a.htm"), QStringLiteral("b.htm")};
        const Run r = runCli(
            {QStringLiteral("toc"), QStringLiteral("--titles"), QStringLiteral("--trim-common-ending"), dir.path()});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        // The two titles have more in common than the ending: "Lists" and "Sets" both end in "ts".
        // The cut has to fall at the dash, not inside a word, so the whole words remain.
        QCOMPARE(r.out, expectedPage(PageKind::pkToc, names, {QStringLiteral("Lists"), QStringLiteral("Sets")}));
    }

    void sitemap()
    {
        // Given without a slash at the end, so the literal check below also shows that one is
        // added before the name.
        const QString base = QStringLiteral("https://example.org/site");
        Run r = runCli({QStringLiteral("sitemap"), QStringLiteral("--base"), base, m_dir.path()});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        // The expected times are read from the same files after the run, which holds because no
        // test changes the shared folder.
        QCOMPARE(r.out, sitemapBytes(base, sitemapEntries(m_dir.path(), m_names)));
        // The space is "%20" here, while the table of contents keeps it in the same name: sitemaps
        // use urlPath(), pages use linkAddress().
        QVERIFY(r.out.contains("<loc>https://example.org/site/%C3%BC%20space.htm</loc>"));

        // A project's entries in its order, written to a file.
        QTemporaryDir dir;
        QVERIFY(put(dir.filePath(QStringLiteral("l1")), "b.htm\r\na.htm\r\n"));
        QVERIFY(put(dir.filePath(QStringLiteral("l2")), "B\r\nA\r\n"));
        QVERIFY(put(dir.filePath(QStringLiteral("a.htm")), "a"));
        QVERIFY(put(dir.filePath(QStringLiteral("b.htm")), "b"));
        const QString file = dir.filePath(QStringLiteral("sitemap.xml"));
        r = runCli({QStringLiteral("sitemap"), QStringLiteral("--project"), QStringLiteral("--base=http://h/"),
                    QStringLiteral("-o"), file, dir.path()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray());
        const QByteArray xml = bytesOf(file);
        QVERIFY(xml.indexOf("<loc>http://h/b.htm</loc>") < xml.indexOf("<loc>http://h/a.htm</loc>"));
        // Completes the line above: indexOf() gives -1 for a missing address, and -1 would pass
        // the order check.
        QVERIFY(xml.indexOf("<loc>http://h/b.htm</loc>") > 0);
    }

    void sitemapFailures()
    {
        // More entries than a sitemap holds: a project of 50,001 names.
        QTemporaryDir dir;
        QByteArray names;
        // Counts from 0 to 50000 inclusive, which makes 50,001 names, one above the limit.
        for (int i = 0; i <= 50000; ++i)
            names += "page" + QByteArray::number(i) + ".htm\r\n";
        QVERIFY(put(dir.filePath(QStringLiteral("l1")), names));
        // The same bytes serve as descriptions; what matters is that the line counts of l1 and l2
        // agree, or the project would be refused for another reason.
        QVERIFY(put(dir.filePath(QStringLiteral("l2")), names));
        // The pages are there (entries whose file is gone are left out).
        for (int i = 0; i <= 50000; ++i)
            QVERIFY(put(dir.filePath(QStringLiteral("page%1.htm").arg(i)), QByteArray()));
        Run r = runCli(
            {QStringLiteral("sitemap"), QStringLiteral("--project"), QStringLiteral("--base=http://h/"), dir.path()});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        // The thousands separators are part of the expected text, whatever the locale of the
        // machine.
        QCOMPARE(r.err, QByteArray("korvel-cli: A sitemap lists at most 50,000 pages; there are 50,001 entries\n"));

        // An address that is not an absolute http(s) one is a command-line error.
        r = runCli({QStringLiteral("sitemap"), QStringLiteral("--base"), QStringLiteral("example.org/"), m_dir.path()});
        // The address is judged as part of the command line, hence 2 and not the 1 of the entry
        // limit above.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.startsWith("korvel-cli: The site address \"example.org/\" cannot be used: it is not an "
                                  "absolute address"),
                 r.err.constData());
    }

    // A tree: --recursive takes every level, --depth N levels of subfolders;
    // the entries are paths, linked segment by segment; what is left out is
    // said on stderr, and the page is made of the rest.
    void recursive()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir d(dir.path());
        // Makes "b 2" on the way. The space and the "#" of the other folder are there to show how
        // each segment of a path is encoded.
        QVERIFY(d.mkpath(QStringLiteral("b 2/deep")));
        QVERIFY(d.mkpath(QStringLiteral("a#1")));
        QVERIFY(put(d.filePath(QStringLiteral("top.htm")), "<title>Top</title>"));
        QVERIFY(put(d.filePath(QStringLiteral("a#1/index.htm")), "<title>A</title>"));
        QVERIFY(put(d.filePath(QStringLiteral("b 2/x.htm")), "<title>X</title>"));
        QVERIFY(put(d.filePath(QStringLiteral("b 2/deep/y.htm")), "<title>Y</title>"));
        // Leads to the folder that temporary folders are made in, so following it would leave the
        // tree.
        QVERIFY(QFile::link(QDir::tempPath(), d.filePath(QStringLiteral("out"))));
        const QByteArray native = QFile::encodeName(dir.path()) + "/b 2/caf\xe9.htm";
        // Created with fopen() on the raw bytes, as the name is not valid UTF-8.
        FILE *const latin1 = std::fopen(native.constData(), "w");
        QVERIFY(latin1 && std::fclose(latin1) == 0);

        // The expected order: the files of a folder come before those of its subfolders, and the
        // subfolders follow by name. Later checks take the first 3 or the first 1 of this list, so
        // the order matters to them too.
        const QStringList all{QStringLiteral("top.htm"), QStringLiteral("a#1/index.htm"), QStringLiteral("b 2/x.htm"),
                              QStringLiteral("b 2/deep/y.htm")};
        const Run r = runCli({QStringLiteral("toc"), QStringLiteral("--recursive"), dir.path()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expectedPage(PageKind::pkToc, all, all));
        // Only the "#" is encoded; the "/" between the segments stays.
        QVERIFY(r.out.contains("<a href=\"a%231/index.htm\">"));
        // Both omissions are reported, each with its reason, and the exit code above is still 0.
        QCOMPARE(r.err,
                 QByteArray("korvel-cli: folder left out: out: a symbolic link that leads out of the folder\n"
                            "korvel-cli: file left out, its name is not UTF-8: b 2/caf\\xE9.htm\n"));

        const Run one = runCli({QStringLiteral("menu"), QStringLiteral("--recursive"), QStringLiteral("--depth"),
                                QStringLiteral("1"), QStringLiteral("--titles")},
                               dir.path());
        QCOMPARE(one.exitCode, 0);
        // One level reaches "a#1" and "b 2" but not "b 2/deep", so the first three entries remain.
        QCOMPARE(one.out,
                 expectedPage(PageKind::pkMenuWithButton, all.first(3),
                              {QStringLiteral("Top"), QStringLiteral("A"), QStringLiteral("X")}));
        const Run none =
            runCli({QStringLiteral("toc"), QStringLiteral("--recursive"), QStringLiteral("--depth=0")}, dir.path());
        // Depth 0 is a valid value: the top folder alone.
        QCOMPARE(none.out, expectedPage(PageKind::pkToc, all.first(1), all.first(1)));
        // At this depth the link and the badly named file go unmentioned, so standard error is
        // empty.
        QCOMPARE(none.err, QByteArray());

        // The page written into the tree is not an entry of itself.
        const Run into = runCli({QStringLiteral("toc"), QStringLiteral("--recursive"), QStringLiteral("-o"),
                                 d.filePath(QStringLiteral("b 2/deep/y.htm")), dir.path()});
        QCOMPARE(into.exitCode, 0);
        // The output takes the place of y.htm, which was an entry in the runs above and is missing
        // now.
        QCOMPARE(bytesOf(d.filePath(QStringLiteral("b 2/deep/y.htm"))),
                 expectedPage(PageKind::pkToc, all.first(3), all.first(3)));

        const Run sitemap = runCli({QStringLiteral("sitemap"), QStringLiteral("--base=https://h.example/"),
                                    QStringLiteral("--recursive"), dir.path()});
        QCOMPARE(sitemap.exitCode, 0);
        QVERIFY2(sitemap.out.contains("<loc>https://h.example/b%202/x.htm</loc>"), sitemap.out.constData());
        // y.htm now holds the page written above: Korvel's own pages are not listed.
        QVERIFY2(!sitemap.out.contains("y.htm"), sitemap.out.constData());
        ::unlink(native.constData()); // beyond QTemporaryDir's removal
    }

    // An l1 line that would leave the folder is refused, naming its line.
    void projectPathRule_data()
    {
        // Each row holds the bytes of an l1 and the message for its first bad line; lines are
        // counted from 1.
        QTest::addColumn<QByteArray>("l1");
        QTest::addColumn<QString>("message");
        QTest::newRow("up") << QByteArray("a.htm\r\n../x.htm\r\n")
                            << "l1 line 2 cannot be used: \"../x.htm\" leads out of the project folder (\"..\")";
        QTest::newRow("absolute") << QByteArray("/etc/passwd\r\n")
                                  << "l1 line 1 cannot be used: \"/etc/passwd\" is an absolute path; an entry is a "
                                     "path inside the project folder";
        // The first two lines are proper entries, one of them in a subfolder. Only the third is
        // refused, although its text has neither ".." nor a leading slash: the link has to be
        // resolved to find out.
        QTest::newRow("through a link")
            << QByteArray("a.htm\r\nsub/a.htm\r\nout/passwd\r\n")
            << "l1 line 3 cannot be used: \"out/passwd\" leads out of the project folder through the symbolic link "
               "\"out\"";
    }

    void projectPathRule()
    {
        QFETCH(QByteArray, l1);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(put(dir.filePath(QStringLiteral("sub/a.htm")), "<title>S</title>"));
        QVERIFY(put(dir.filePath(QStringLiteral("a.htm")), "<title>A</title>"));
        QVERIFY(QFile::link(QStringLiteral("/etc"), dir.filePath(QStringLiteral("out"))));
        QVERIFY(put(dir.filePath(QStringLiteral("l1")), l1));
        // Three lines, enough for the longest l1 of the rows; extra descriptions are ignored, so
        // the path is the only thing that can fail.
        QVERIFY(put(dir.filePath(QStringLiteral("l2")), "1\r\n2\r\n3\r\n"));
        const Run r =
            runCli({QStringLiteral("toc"), QStringLiteral("--project"), QStringLiteral("--titles"), dir.path()});
        QCOMPARE(r.exitCode, 1);
        // One bad line stops the whole run, so no page with the remaining entries is written.
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(QString::fromUtf8(r.err), "korvel-cli: " + message + u'\n');

        // Paths inside are taken.
        QVERIFY(put(dir.filePath(QStringLiteral("l1")), "sub/a.htm\r\na.htm\r\n"));
        const Run ok =
            runCli({QStringLiteral("toc"), QStringLiteral("--project"), QStringLiteral("--titles"), dir.path()});
        QCOMPARE(ok.exitCode, 0);
        // The same folder and the same l2 with a proper l1, to show that the entries were refused
        // for their paths and that subfolders are allowed. The order is that of l1.
        QCOMPARE(ok.out,
                 expectedPage(PageKind::pkToc, {QStringLiteral("sub/a.htm"), QStringLiteral("a.htm")},
                              {QStringLiteral("S"), QStringLiteral("A")}));
    }

    // Command lines that are wrong in themselves: a missing or unknown word, a missing or bad
    // value, or options that do not go together. usage() expects the same outcome for each row.
    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("recursive with project")
            << QStringList{QStringLiteral("toc"), QStringLiteral("--project"), QStringLiteral("--recursive")};
        QTest::newRow("depth without recursive") << QStringList{QStringLiteral("toc"), QStringLiteral("--depth=2")};
        QTest::newRow("depth not a number")
            << QStringList{QStringLiteral("toc"), QStringLiteral("--recursive"), QStringLiteral("--depth=two")};
        // The value is an argument that begins with "-", and it still has to end as a usage error.
        QTest::newRow("negative depth") << QStringList{QStringLiteral("toc"), QStringLiteral("--recursive"),
                                                       QStringLiteral("--depth"), QStringLiteral("-1")};
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("unknown kind") << QStringList{QStringLiteral("index")};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("toc"), QStringLiteral("--frames")};
        QTest::newRow("mask without value") << QStringList{QStringLiteral("toc"), QStringLiteral("--mask")};
        QTest::newRow("-o without value") << QStringList{QStringLiteral("toc"), QStringLiteral("-o")};
        // Neither folder exists in the shared directory, so exit code 2 also shows that the
        // arguments are judged before the disk is looked at.
        QTest::newRow("two directories") << QStringList{QStringLiteral("toc"), QStringLiteral("a"),
                                                        QStringLiteral("b")};
        QTest::newRow("mask with project") << QStringList{QStringLiteral("toc"), QStringLiteral("--project"),
                                                          QStringLiteral("--mask"), QStringLiteral("*")};
        QTest::newRow("unknown style") << QStringList{QStringLiteral("toc"), QStringLiteral("--style=fancy")};
        // Language tags separate their parts with a hyphen; the underscore form is the one used
        // for locales.
        QTest::newRow("not a language tag")
            << QStringList{QStringLiteral("toc"), QStringLiteral("--style=modern"), QStringLiteral("--lang=en_GB")};
        // A title, and likewise a fragment in the next row, belongs to the modern style, and the
        // classic style is what a command line without --style asks for.
        QTest::newRow("title for the classic page") << QStringList{QStringLiteral("toc"), QStringLiteral("--title=T")};
        QTest::newRow("fragment of the classic page")
            << QStringList{QStringLiteral("menu"), QStringLiteral("--fragment")};
        QTest::newRow("base for a page") << QStringList{QStringLiteral("toc"), QStringLiteral("--base=http://h/")};
        QTest::newRow("sitemap without base") << QStringList{QStringLiteral("sitemap")};
        // A well-formed address with a host, refused for its scheme alone.
        QTest::newRow("sitemap of an ftp site")
            << QStringList{QStringLiteral("sitemap"), QStringLiteral("--base=ftp://h/")};
        QTest::newRow("sitemap with titles")
            << QStringList{QStringLiteral("sitemap"), QStringLiteral("--base=http://h/"), QStringLiteral("--titles")};
    }

    void usage()
    {
        QFETCH(QStringList, args);
        // Run in a folder full of pages, so a program that overlooked the mistake would print a
        // page and fail the check for empty output.
        const Run r = runCli(args, m_dir.path());
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("Usage: korvel-cli toc|menu|menu-nobutton"), r.err.constData());
    }

    void help()
    {
        // Help that was asked for goes to standard output with exit code 0; the same opening words
        // after a mistake go to standard error.
        const Run r = runCli({QStringLiteral("--help")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QByteArray());
        QVERIFY(r.out.startsWith("Usage: korvel-cli toc|menu|menu-nobutton"));
        // -h wins over a valid kind given before it: the help comes out and no page.
        QCOMPARE(runCli({QStringLiteral("toc"), QStringLiteral("-h")}).out, r.out);
    }
};

// Supplies main() with a QCoreApplication, so the tests need no display. The include after it
// brings in the meta-object code for the class, which is needed here because Q_OBJECT stands in a
// source file and not in a header.
QTEST_GUILESS_MAIN(tst_Cli)
#include "tst_cli.moc"
