// korvel-cli and the folder as it is now: a saved project's missing entries
// and new pages, --strict and --add-new, --exclude and .korvelignore, and
// Korvel's own pages never listed.

#include "pages/modernpage.h"
#include "pages/pagewriter.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace korvel;

namespace {

// Result of one run of the program. exitCode keeps -1 when the process did not start or finish in
// time, and runCli() sets -2 for a crash, so neither can pass for the 0, 1 or 2 the tests expect.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program to its end and collects both output streams. The arguments go to it as a list
// with no shell in between, so a pattern such as gam*.htm arrives unexpanded.
Run runCli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KORVEL_CLI_PATH), args);
    Run r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
        // Ends a process that hung, then waits for it to be gone before p is destroyed. The text
        // put in err shows up in the tests that compare stderr.
        p.kill();
        p.waitForFinished();
        r.err = "korvel-cli did not run to its end";
        return r;
    }
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    // QProcess::exitCode() means something only after a normal exit, hence the separate value for
    // a crash.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    return r;
}

// Builds the exact bytes expected on stdout for a classic contents page; names and descriptions
// are paired by position. join() puts CRLF only between lines, so the last line gets its own.
// Since buildPage() makes the markup, these tests are about which entries are listed and in what
// order.
QByteArray tocOf(const QStringList &names, const QStringList &descriptions)
{
    return (buildPage(PageKind::pkToc, names, descriptions).lines().join(QStringLiteral("\r\n"))
            + QStringLiteral("\r\n"))
        .toUtf8();
}

} // namespace

class tst_CliFollow : public QObject
{
    Q_OBJECT

private slots:
    // A project saved with alpha and beta; then beta deleted and gamma added.
    void savedProjectAgainstItsFolder_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("descriptions");
        QTest::newRow("plain") << QStringList{} << 0
                               << QByteArray("korvel-cli: missing: beta.htm\n"
                                             "korvel-cli: not in the project: gamma.htm\n")
                               << QStringList{"alpha.htm"} << QStringList{"Alpha"};
        // gamma.htm gets its file name as description although its title is Gamma, because
        // --titles is not given.
        QTest::newRow("--add-new") << QStringList{"--add-new"} << 0 << QByteArray("korvel-cli: missing: beta.htm\n")
                                   << QStringList{"alpha.htm", "gamma.htm"} << QStringList{"Alpha", "gamma.htm"};
        // A missing entry now ends the run with 1 and no page, and the new gamma.htm is not
        // reported. The two empty lists are placeholders: with a nonzero exit code the test
        // expects empty output.
        QTest::newRow("--strict") << QStringList{"--strict"} << 1
                                  << QByteArray("korvel-cli: missing: beta.htm\n"
                                                "korvel-cli: 1 entry of the project is missing\n")
                                  << QStringList{} << QStringList{};
        // A new page that is excluded is neither listed nor reported as outside the project.
        QTest::newRow("--exclude the new page")
            << QStringList{"--exclude", "gam*.htm"} << 0 << QByteArray("korvel-cli: missing: beta.htm\n")
            << QStringList{"alpha.htm"} << QStringList{"Alpha"};
    }
    void savedProjectAgainstItsFolder()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, err);
        QFETCH(QStringList, names);
        QFETCH(QStringList, descriptions);
        QTemporaryDir dir;
        // l1 holds the file names and l2 the descriptions, matched line by line. beta.htm is named
        // here but never created, and gamma.htm is created but not named.
        QVERIFY(put(dir.filePath("l1"), "alpha.htm\r\nbeta.htm\r\n"));
        QVERIFY(put(dir.filePath("l2"), "Alpha\r\nBeta\r\n"));
        QVERIFY(put(dir.filePath("alpha.htm"), "<title>Alpha</title>"));
        QVERIFY(put(dir.filePath("gamma.htm"), "<title>Gamma</title>"));

        const Run r = runCli(QStringList{"toc", "--project"} + options + QStringList{dir.path()});
        // stderr is compared before the exit code, so a failure shows the program's own message
        // first.
        QCOMPARE(r.err, err);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, exitCode == 0 ? tocOf(names, descriptions) : QByteArray());
        // The saved project stays as it was.
        QCOMPARE(bytesOf(dir.filePath("l1")), QByteArray("alpha.htm\r\nbeta.htm\r\n"));
    }

    void addNewTakesNaturalOrder()
    {
        QTemporaryDir dir;
        QVERIFY(put(dir.filePath("l1"), "a.htm\r\n"));
        QVERIFY(put(dir.filePath("l2"), "A\r\n"));
        // The new pages follow the saved entry, without regard to case and with numbers compared
        // by value: Page1, page2, page10. Plain character order would put page10 before page2.
        for (const char *name : {"a.htm", "page10.htm", "page2.htm", "Page1.htm"})
            QVERIFY(put(dir.filePath(name), "<p>x</p>"));
        const Run r = runCli({"toc", "--project", "--add-new", dir.path()});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(
            r.out,
            tocOf({"a.htm", "Page1.htm", "page2.htm", "page10.htm"}, {"A", "Page1.htm", "page2.htm", "page10.htm"}));
    }

    // "project --add-new" refreshes the saved project itself: its entries,
    // order and descriptions kept (the missing one too, named), the new
    // pages appended, titled with --titles; the page then links what is there.
    void projectAddNewRefreshesTheSavedProject()
    {
        QTemporaryDir dir;
        // The saved order is deliberately not alphabetical, so a refresh that sorted the old
        // entries would be noticed.
        QVERIFY(put(dir.filePath("l1"), "beta.htm\r\nalpha.htm\r\n"));
        QVERIFY(put(dir.filePath("l2"), "My beta\r\nMy alpha\r\n"));
        QVERIFY(put(dir.filePath("alpha.htm"), "<title>Alpha</title>"));
        QVERIFY(put(dir.filePath("gamma.htm"), "<title>Gamma</title>"));
        QVERIFY(put(dir.filePath("delta10.htm"), "<title>Delta 10</title>"));
        QVERIFY(put(dir.filePath("delta9.htm"), "<title>Delta 9</title>"));

        // gamma.htm is held back by --exclude here so that the second run has exactly one new page
        // to find.
        Run r = runCli({"project", "--add-new", "--titles", "--exclude", "gamma.htm", dir.path()});
        QCOMPARE(r.err, QByteArray("korvel-cli: missing: beta.htm\n"));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(bytesOf(dir.filePath("l1")), QByteArray("beta.htm\r\nalpha.htm\r\ndelta9.htm\r\ndelta10.htm\r\n"));
        QCOMPARE(bytesOf(dir.filePath("l2")), QByteArray("My beta\r\nMy alpha\r\nDelta 9\r\nDelta 10\r\n"));

        // Run again: nothing new but gamma, which is no longer left out.
        r = runCli({"project", "--add-new", dir.path()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(bytesOf(dir.filePath("l1")),
                 QByteArray("beta.htm\r\nalpha.htm\r\ndelta9.htm\r\ndelta10.htm\r\ngamma.htm\r\n"));

        // This combination is refused with 2, the same code optionsNeedTheProject() expects for
        // wrong options; a missing saved project below gives 1.
        r = runCli({"project", "--add-new", "--recursive", dir.path()});
        QCOMPARE(r.exitCode, 2);
        QTemporaryDir empty;
        r = runCli({"project", "--add-new", empty.path()});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, QByteArray("korvel-cli: A previous saved project does not exist.\n"));
    }

    void optionsNeedTheProject()
    {
        // Only the start of stderr is compared, which leaves open what follows the first line.
        const Run r = runCli({"toc", "--strict", "."});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.startsWith("korvel-cli: --strict and --add-new are for --project\n"));
    }

    // The page written into the folder is not an entry of the next one,
    // whatever it is named and in either style.
    void pagesWrittenInARowHaveTheSameEntries_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("classic toc, then menu") << QStringList{"toc"} << QStringList{"menu"};
        QTest::newRow("menu, then menu without button") << QStringList{"menu"} << QStringList{"menu-nobutton"};
        QTest::newRow("modern toc, then classic toc") << QStringList{"toc", "--style", "modern"} << QStringList{"toc"};
        QTest::newRow("modern navigation block, then modern menu")
            << QStringList{"menu-nobutton", "--style", "modern", "--fragment"}
            << QStringList{"menu", "--style", "modern"};
    }
    void pagesWrittenInARowHaveTheSameEntries()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QTemporaryDir dir;
        QVERIFY(put(dir.filePath("alpha.htm"), "<title>Alpha</title>"));
        QVERIFY(put(dir.filePath("beta.htm"), "<title>Beta</title>"));
        // The page is written into the very folder that is scanned, so the next run finds one.html
        // beside the real pages and has to tell it apart.
        Run r = runCli(first + QStringList{"-o", dir.filePath("one.html"), dir.path()});
        QCOMPARE(r.exitCode, 0);
        r = runCli(second + QStringList{"-o", dir.filePath("two.html"), dir.path()});
        QCOMPARE(r.exitCode, 0);
        const QByteArray two = bytesOf(dir.filePath("two.html"));
        QVERIFY(two.contains("alpha.htm"));
        QVERIFY(two.contains("beta.htm"));
        // On failure the whole page is printed, which shows where the name turned up.
        QVERIFY2(!two.contains("one.html"), two.constData());
        // And the first one written again lists the same two.
        r = runCli(first + QStringList{dir.path()});
        // Without -o the page goes to stdout. Empty output would satisfy this line too; the next
        // one rules that out.
        QVERIFY(!r.out.contains("one.html") && !r.out.contains("two.html"));
        QVERIFY(r.out.contains("alpha.htm") && r.out.contains("beta.htm"));
    }

    void excludeAndIgnoreFile()
    {
        QTemporaryDir dir;
        for (const char *name : {"index.htm", "404.html", "google1234.html", "draft one.htm"})
            QVERIFY(put(dir.filePath(name), "<p>x</p>"));
        // The ignore file mixes a # comment, an exact name and a wildcard, with CRLF line ends.
        // Two of the four pages remain.
        QVERIFY(put(dir.filePath(".korvelignore"), "# not pages\r\n404.html\r\ngoogle*.html\r\n"));
        Run r = runCli({"toc", dir.path()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, tocOf({"draft one.htm", "index.htm"}, {"draft one.htm", "index.htm"}));
        // Both spellings of the option are used, and a pattern that matches nothing does no harm.
        // The ignore file still applies, so index.htm alone is left.
        r = runCli({"toc", "--exclude", "draft*", "--exclude=nothing", dir.path()});
        QCOMPARE(r.out, tocOf({"index.htm"}, {"index.htm"}));
    }
};

QTEST_GUILESS_MAIN(tst_CliFollow)
#include "tst_cli_follow.moc"
