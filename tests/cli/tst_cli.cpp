#include "pages/pagetemplates.h"
#include "pages/pagewriter.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace korvel;

Q_DECLARE_METATYPE(PageKind)

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList &args, const QString &workingDirectory = QString())
{
    QProcess p;
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    p.start(QStringLiteral(KORVEL_CLI_PATH), args);
    Run r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = "korvel-cli did not run to its end";
        return r;
    }
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    return r;
}

// What the main window's output pane would hold, as bytes: every page line
// followed by CR LF, UTF-8.
QByteArray expectedPage(PageKind kind, const QStringList &names, const QStringList &descriptions)
{
    const QStringList lines = composePage(kind, PageTemplates::textForm(entryLines(kind, names, descriptions)));
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QStringList sortedEntries(const QString &dir)
{
    QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

class tst_Cli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The fixture's HTML files as the listing orders them (by name, case ignored).
    const QStringList m_names{QStringLiteral("a.htm"), QStringLiteral("B.html"), QStringLiteral("empty.htm"),
                              QStringLiteral("z.htm"), QStringLiteral("\u00fc space.htm")};

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QVERIFY(m_dir.isValid());
        QVERIFY(put(path(QStringLiteral("a.htm")), "<html><title>Home & \"more\"</title></html>\r\n"));
        QVERIFY(put(path(QStringLiteral("B.html")), "<HTML><TITLE>Second\r\npage</TITLE></HTML>\n"));
        QVERIFY(put(path(QStringLiteral("empty.htm")), "<title></title>"));
        QVERIFY(put(path(QStringLiteral("z.htm")), "no title here"));
        QVERIFY(put(path(QStringLiteral("\u00fc space.htm")),
                    "<title>\xc3\x9c"
                    "ber</title>"));
        QVERIFY(put(path(QStringLiteral("notes.txt")), "<title>Notes</title>"));
        QVERIFY(put(path(QStringLiteral(".hidden.htm")), "<title>Hidden</title>"));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.htm")));
    }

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
        QFETCH(QString, word);
        QFETCH(PageKind, kind);
        const QStringList before = sortedEntries(m_dir.path());

        const Run r = runCli({word, m_dir.path()});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expectedPage(kind, m_names, m_names));

        // The directory defaults to the current one.
        const Run here = runCli({word}, m_dir.path());
        QCOMPARE(here.exitCode, 0);
        QCOMPARE(here.out, r.out);

        QCOMPARE(sortedEntries(m_dir.path()), before);
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("1.tmp"))));
    }

    void tocLines()
    {
        const Run r = runCli({QStringLiteral("toc"), m_dir.path()});
        QCOMPARE(r.exitCode, 0);
        const QList<QByteArray> lines = r.out.split('\n');
        QCOMPARE(lines.size(), 11 + 5 + 5 + 1); // the final CR LF leaves an empty piece
        QCOMPARE(lines.at(11), QByteArray("<a href=\"a.htm\">a.htm</a><br>\r"));
        QCOMPARE(lines.at(15), QByteArray("<a href=\"\xc3\xbc space.htm\">\xc3\xbc space.htm</a><br>\r"));
    }

    void titles()
    {
        const QStringList descriptions{QStringLiteral("Home & \"more\""), QStringLiteral("Second\r\npage"),
                                       QStringLiteral("####Title was empty####"),
                                       QStringLiteral("####No title found####"), QStringLiteral("\u00dcber")};
        const Run r = runCli({QStringLiteral("menu"), QStringLiteral("--titles"), m_dir.path()});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expectedPage(PageKind::pkMenuWithButton, m_names, descriptions));
        QVERIFY(r.out.contains("<OPTION VALUE=\"B.html\">Second\r\npage</option>\r\n"));
    }

    void mask_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one pattern") << "*.txt" << QStringList{QStringLiteral("notes.txt")};
        QTest::newRow("two patterns") << "*.html;n*"
                                      << QStringList{QStringLiteral("B.html"), QStringLiteral("notes.txt")};
        QTest::newRow("nothing matches") << "*.pdf" << QStringList();
    }

    void mask()
    {
        QFETCH(QString, mask);
        QFETCH(QStringList, names);
        const Run r = runCli({QStringLiteral("toc"), QStringLiteral("--mask"), mask, m_dir.path()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expectedPage(PageKind::pkToc, names, names));
        const Run joined = runCli({QStringLiteral("toc"), QStringLiteral("--mask=") + mask, m_dir.path()});
        QCOMPARE(joined.out, r.out);
    }

    void project()
    {
        QTemporaryDir dir;
        QVERIFY(put(dir.filePath(QStringLiteral("l1")), "b.htm\r\na.htm\r\n"));
        QVERIFY(put(dir.filePath(QStringLiteral("l2")), "Bee\r\n\r\nignored extra\r\n"));
        QVERIFY(put(dir.filePath(QStringLiteral("a.htm")), "<title>Aye</title>"));
        QVERIFY(put(dir.filePath(QStringLiteral("b.htm")), "<TITLE>Bee title</TITLE>"));
        QVERIFY(put(dir.filePath(QStringLiteral("c.htm")), "not in the project"));

        const QStringList names{QStringLiteral("b.htm"), QStringLiteral("a.htm")};
        const Run r = runCli({QStringLiteral("menu-nobutton"), QStringLiteral("--project"), dir.path()});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expectedPage(PageKind::pkMenuNoButton, names, {QStringLiteral("Bee"), QString()}));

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
        QVERIFY(put(file, QByteArray(100000, 'x'))); // replaced whole
        const Run r = runCli({QStringLiteral("toc"), QStringLiteral("-o"), file, m_dir.path()});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(bytesOf(file), expectedPage(PageKind::pkToc, m_names, m_names));
        QCOMPARE(sortedEntries(out.path()), QStringList{QStringLiteral("toc.htm")});
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("workingDirectory");
        QTest::addColumn<QString>("message");
        const QString missing = path(QStringLiteral("missing"));
        QTest::newRow("no such directory") << QStringList{QStringLiteral("toc"), missing} << QString()
                                           << QStringLiteral("Cannot open file %1").arg(missing);
        QTest::newRow("a file, not a directory")
            << QStringList{QStringLiteral("toc"), path(QStringLiteral("a.htm"))} << QString()
            << QStringLiteral("Cannot open file %1").arg(path(QStringLiteral("a.htm")));
        QTest::newRow("no saved project") << QStringList{QStringLiteral("toc"), QStringLiteral("--project")}
                                          << m_dir.path() << "A previous saved project does not exist.";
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
        QVERIFY2(r.err.contains(message.toUtf8()), r.err.constData());
        QVERIFY(!r.err.contains("Usage:"));
    }

    // Project files that do not fit: a file named in "l1" that is not there,
    // and fewer descriptions than names.
    void projectFailures()
    {
        QTemporaryDir dir;
        QVERIFY(put(dir.filePath(QStringLiteral("l1")), "a.htm\r\ngone.htm\r\n"));
        QVERIFY(put(dir.filePath(QStringLiteral("l2")), "A\r\n"));
        QVERIFY(put(dir.filePath(QStringLiteral("a.htm")), "<title>A</title>"));

        Run r = runCli({QStringLiteral("toc"), QStringLiteral("--project"), dir.path()});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("List index out of bounds (1)"), r.err.constData());

        QVERIFY(put(dir.filePath(QStringLiteral("l2")), "A\r\nGone\r\n"));
        r = runCli({QStringLiteral("toc"), QStringLiteral("--project"), QStringLiteral("--titles"), dir.path()});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("Cannot open file") && r.err.contains("gone.htm"), r.err.constData());
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("unknown kind") << QStringList{QStringLiteral("index")};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("toc"), QStringLiteral("--frames")};
        QTest::newRow("mask without value") << QStringList{QStringLiteral("toc"), QStringLiteral("--mask")};
        QTest::newRow("-o without value") << QStringList{QStringLiteral("toc"), QStringLiteral("-o")};
        QTest::newRow("two directories") << QStringList{QStringLiteral("toc"), QStringLiteral("a"),
                                                        QStringLiteral("b")};
        QTest::newRow("mask with project") << QStringList{QStringLiteral("toc"), QStringLiteral("--project"),
                                                          QStringLiteral("--mask"), QStringLiteral("*")};
    }

    void usage()
    {
        QFETCH(QStringList, args);
        const Run r = runCli(args, m_dir.path());
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("Usage: korvel-cli toc|menu|menu-nobutton"), r.err.constData());
    }

    void help()
    {
        const Run r = runCli({QStringLiteral("--help")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QByteArray());
        QVERIFY(r.out.startsWith("Usage: korvel-cli toc|menu|menu-nobutton"));
        QCOMPARE(runCli({QStringLiteral("toc"), QStringLiteral("-h")}).out, r.out);
    }
};

QTEST_GUILESS_MAIN(tst_Cli)
#include "tst_cli.moc"
