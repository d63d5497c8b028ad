// The program started as a process, as a desktop or a terminal starts it:
// korvel DIR, korvel --recursive DIR, --help, --version and a wrong command
// line.
//
// To see what the started program's window shows, the test names a file in
// KORVEL_TEST_REPORT: once the program is up and has nothing left to do, it
// writes there, one "name=text" line each, its current folder, Label1 and the
// rows of ListBox1 and ListBox2 as the lists show them, then ends without the
// close question. The window itself runs on the offscreen platform.

#include "core/listing.h"
#include "core/textfile.h"
#include "korvel/version.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace korvel;

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runKorvel(const QStringList &args, const QProcessEnvironment &environment, const QString &workingDirectory)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(KORVEL_PROGRAM), args);
    Run run;
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = "korvel did not run to its end";
        return run;
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    return run;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void folderGivenOnTheCommandLine_data();
    void folderGivenOnTheCommandLine();
    void folderWhosePathIsNotUtf8();
    void recursiveTakesInTheSubfolders();
    void helpAndVersionWithoutADisplay_data();
    void helpAndVersionWithoutADisplay();
    void helpAndErrorsInGerman();
    void wrongCommandLines_data();
    void wrongCommandLines();

private:
    // The offscreen platform, and the report file.
    QProcessEnvironment windowEnvironment() const;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_start;  // where the program starts
    QString m_pages;  // the folder of pages, canonical
    QString m_report; // the report file
};

void TestCommandLine::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QDir root(m_dir->path());
    QVERIFY(root.mkpath(QStringLiteral("start")));
    QVERIFY(root.mkpath(QStringLiteral("My Pages")));
    m_start = QDir(root.filePath(QStringLiteral("start"))).canonicalPath();
    m_pages = QDir(root.filePath(QStringLiteral("My Pages"))).canonicalPath();
    m_report = root.filePath(QStringLiteral("report"));
    for (const char *name : {"page10.htm", "page2.htm", "Index.html", "notes.txt", "\xc3\xa9t\xc3\xa9.htm"})
        writeFile(m_pages + u'/' + QString::fromUtf8(name), "<title>x</title>");
    // A subfolder's page, listed only with --recursive.
    QVERIFY(QDir(m_pages).mkpath(QStringLiteral("sub dir/deeper")));
    writeFile(m_pages + QStringLiteral("/sub dir/deeper/deep.htm"), "<title>deep</title>");
}

QProcessEnvironment TestCommandLine::windowEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KORVEL_TEST_REPORT"), m_report);
    return environment;
}

void TestCommandLine::folderGivenOnTheCommandLine_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("relative, with a space") << "../My Pages";
    QTest::newRow("absolute, with a trailing slash") << "MY_PAGES/";
}

// The lists hold the folder's pages as OK of the directory dialog fills
// them, the folder is the project folder and the current folder.
void TestCommandLine::folderGivenOnTheCommandLine()
{
    QFETCH(QString, argument);
    argument.replace(QLatin1String("MY_PAGES"), m_pages);
    const Run run = runKorvel({argument}, windowEnvironment(), m_start);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.err.contains("rror"), run.err.constData());

    // The pages in the order of the dialog's file list.
    const QStringList names = listFiles(m_pages);
    QCOMPARE(names.size(), 4);
    QStringList expected{"folder=" + m_pages, "Label1=" + m_pages};
    for (const char *list : {"ListBox1=", "ListBox2="}) {
        for (const QString &name : names)
            expected.append(QLatin1String(list) + name);
    }
    QCOMPARE(TextFile::splitLines(TextFile::read(m_report).text), expected);
}

// A folder named in Latin-1 ("lat\xE9", not valid UTF-8) is found by its
// bytes, and its pages listed.
void TestCommandLine::folderWhosePathIsNotUtf8()
{
    const QByteArray folder = QFile::encodeName(m_dir->path()) + "/lat\xE9";
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    for (const char *name : {"/b.htm", "/a.htm"}) {
        QFile file;
        const int fd = ::open((folder + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QVERIFY(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        QVERIFY(file.write("<title>x</title>") > 0);
    }
    // The argument's bytes go through the shell, as a terminal gives them.
    QProcess process;
    process.setProcessEnvironment(windowEnvironment());
    process.setWorkingDirectory(m_start);
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$1/lat$(printf '\\351')\""),
                   QStringLiteral(KORVEL_PROGRAM), m_dir->path()});
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    const QStringList report = TextFile::splitLines(TextFile::read(m_report).text);
    const QStringList lists{"ListBox1=a.htm", "ListBox1=b.htm", "ListBox2=a.htm", "ListBox2=b.htm"};
    QCOMPARE(report.mid(2), lists);
    // The window reaches the folder through a link of a readable name.
    QVERIFY2(report.first().startsWith(QLatin1String("folder=/")), qPrintable(report.first()));
    QVERIFY2(report.first().endsWith(QLatin1String("/lat\\xE9")), qPrintable(report.first()));
    for (const char *name : {"/b.htm", "/a.htm"})
        QVERIFY(::unlink((folder + name).constData()) == 0);
    QVERIFY(::rmdir(folder.constData()) == 0);
}

// --recursive ticks "Include subfolders": the lists hold the subfolders'
// pages too, by their paths, in the order of the dialog's file list.
void TestCommandLine::recursiveTakesInTheSubfolders()
{
    const Run run =
        runKorvel({QStringLiteral("--recursive"), QStringLiteral("../My Pages")}, windowEnvironment(), m_start);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.err.contains("rror"), run.err.constData());
    ListOptions options;
    options.recursive = true;
    const QStringList names = listFiles(m_pages, DefaultFileMask, nullptr, options);
    QCOMPARE(names.size(), 5);
    QVERIFY(names.contains(QStringLiteral("sub dir/deeper/deep.htm")));
    QStringList expected{"folder=" + m_pages, "Label1=" + m_pages};
    for (const char *list : {"ListBox1=", "ListBox2="}) {
        for (const QString &name : names)
            expected.append(QLatin1String(list) + name);
    }
    QCOMPARE(TextFile::splitLines(TextFile::read(m_report).text), expected);
}

void TestCommandLine::helpAndVersionWithoutADisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("output");
    QTest::newRow("--help") << "--help"
                            << "Usage: ";
    QTest::newRow("-h") << "-h"
                        << "[DIR]";
    QTest::newRow("--version") << "--version"
                               << "korvel " KORVEL_VERSION "\n";
    QTest::newRow("-v") << "-v"
                        << "korvel " KORVEL_VERSION "\n";
}

// No display to be had: a window program would fail to start, the text is
// printed all the same.
void TestCommandLine::helpAndVersionWithoutADisplay()
{
    QFETCH(QString, option);
    QFETCH(QString, output);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const Run run = runKorvel({option}, environment, m_start);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(QString::fromUtf8(run.out).contains(output), run.out.constData());
    if (option.startsWith(QLatin1String("-h"))) {
        QVERIFY(run.out.contains("--version"));
        QVERIFY(run.out.contains("DIR"));
        QVERIFY(run.out.contains("--recursive"));
        QVERIFY(run.out.contains("KORVEL_COLOR_SCHEME=light|dark"));
    }
    QVERIFY(!QFile::exists(m_report));
}

// Under German (LANGUAGE=de) the help and the errors are German, Qt's
// words in them too.
void TestCommandLine::helpAndErrorsInGerman()
{
    QProcessEnvironment environment = windowEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    const Run help = runKorvel({QStringLiteral("--help")}, environment, m_start);
    QCOMPARE(help.exitCode, 0);
    const QString text = QString::fromUtf8(help.out);
    QVERIFY2(text.contains(QLatin1String("Aufruf: ")), help.out.constData());
    QVERIFY2(text.contains(QLatin1String("Erstellt ein Inhaltsverzeichnis")), help.out.constData());
    QVERIFY(text.contains(QLatin1String("--recursive")));
    const Run wrong = runKorvel({QStringLiteral("a"), QStringLiteral("b")}, environment, m_start);
    QCOMPARE(wrong.exitCode, 1);
    QVERIFY2(QString::fromUtf8(wrong.err).contains(QLatin1String("korvel: zu viele Argumente")), wrong.err.constData());
    QVERIFY(!QFile::exists(m_report));
}

void TestCommandLine::wrongCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "Unknown option 'frobnicate'.";
    QTest::newRow("two folders") << QStringList{"../My Pages", "."} << "korvel: too many arguments";
}

void TestCommandLine::wrongCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = runKorvel(arguments, windowEnvironment(), m_start);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    QVERIFY(!QFile::exists(m_report));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
