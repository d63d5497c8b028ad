// Saves killed at random points and saves racing each other: a page written
// in place (an ordinary user's page in a folder they cannot write), through
// korvel-cli's -o and through the panes' save, and "korvel-cli project".
// After each kill, once Korvel has run again, every file is one save's,
// whole. The kill points come from a number that is printed; KORVEL_KILL_POINTS
// replays a run.

#include "core/projectfiles.h"
#include "faultsupport.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>

using namespace korvel;
using namespace fault;

namespace {

// The text the helper writes for a letter: lines of 63 letters and CR LF.
QByteArray loopBytes(char letter, qsizetype size)
{
    return (QByteArray(63, letter) + "\r\n").repeated((size + 63) / 64);
}

constexpr qsizetype sizeA = 300000;
constexpr qsizetype sizeB = 200000;

// A page an ordinary user may write, in a folder they cannot write (owned by
// the superuser when the test runs as one), and a state folder of that user's.
struct InPlaceSite
{
    QTemporaryDir dir;
    QString site, page, state;
    QString skip; // why the case cannot be set up here

    InPlaceSite()
    {
        site = dir.filePath("site");
        page = site + "/page.htm";
        state = dir.filePath("state");
        if (!QDir().mkdir(site) || !QDir().mkdir(state) || !put(page, "<p>old</p>\r\n")) {
            skip = "cannot make the site";
            return;
        }
        if (!giveToNobody(dir.path()) || !giveToNobody(page) || !giveToNobody(state)) {
            skip = "there is no user \"nobody\" to meet the permission bits as";
            return;
        }
        if (!isRoot())
            ::chmod(QFile::encodeName(site).constData(), 0555);
    }
    ~InPlaceSite() { ::chmod(QFile::encodeName(site).constData(), 0755); }

    QStringList backups() const
    {
        return QDir(state + "/korvel/backups").entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // A helper run as the page's owner, with this state folder.
    void prepare(QProcess &process, const QStringList &args) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_STATE_HOME", state);
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(KORVEL_FAULT_HELPER));
        process.setArguments(asUser() + args);
    }
};

struct Finished
{
    int exitCode = -1;
    QByteArray out, err;
};

Finished finish(QProcess &process)
{
    Finished f;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return f;
    }
    f.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    f.out = process.readAllStandardOutput().trimmed();
    f.err = process.readAllStandardError().trimmed();
    return f;
}

// Which whole text the page holds: 'a', 'b', or 0 for neither.
char wholeText(const QByteArray &bytes)
{
    if (bytes == loopBytes('a', sizeA))
        return 'a';
    if (bytes == loopBytes('b', sizeB))
        return 'b';
    return 0;
}

QStringList everything(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

struct CliRun
{
    int exitCode = -1;
    QByteArray out, err;
};

CliRun runCli(const QStringList &args, const QString &input = QString())
{
    QProcess p;
    if (!input.isEmpty())
        p.setStandardInputFile(input);
    p.start(QStringLiteral(KORVEL_CLI_PATH), args);
    CliRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace

class TestKilledSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void killedInPlace_data();
    void killedInPlace();
    void twoWritersInPlace();
    void killedProjectCommand();
    void projectCommand();
    void descriptorOutOfRange_data();
    void descriptorOutOfRange();
};

void TestKilledSaves::killedInPlace_data()
{
    QTest::addColumn<QString>("loop");
    QTest::newRow("-o") << "output-loop";
    QTest::newRow("pane save") << "save-loop";
}

void TestKilledSaves::killedInPlace()
{
    QFETCH(QString, loop);
    const InPlaceSite s;
    if (!s.skip.isEmpty())
        QSKIP(qPrintable(s.skip));
    QRandomGenerator rng(killPoints(QTest::currentDataTag()));

    int restored = 0;
    for (int round = 0; round < 20; ++round) {
        const QByteArray where = QByteArray(QTest::currentDataTag()) + ", round " + QByteArray::number(round) + ": ";
        QProcess child;
        s.prepare(child, {loop, s.page, QString::number(sizeA), QString::number(sizeB)});
        child.start();
        QVERIFY(child.waitForStarted());
        while (!child.canReadLine()) {
            if (!child.waitForReadyRead(60000))
                QFAIL((where + "the helper said nothing: " + child.readAllStandardOutput()).constData());
        }
        const QByteArray started = child.readLine().trimmed();
        if (started == "cannot become nobody")
            QSKIP("cannot run the helper as \"nobody\"");
        QVERIFY2(started.startsWith("started "), (where + started).constData());
        // A random point in the next three saves.
        const quint32 span = std::clamp<qint64>(3 * started.mid(8).toLongLong(), 1000, 3000000);
        QThread::usleep(rng.bounded(span));
        child.kill();
        QVERIFY(child.waitForFinished(60000));

        // Korvel runs again (it reads the page) and finds the page whole.
        QProcess again;
        s.prepare(again, {QStringLiteral("read"), s.page});
        again.start();
        const Finished f = finish(again);
        QVERIFY2(f.exitCode == 0, (where + f.out + ' ' + f.err).constData());
        if (!f.err.isEmpty()) {
            QVERIFY2(f.err.startsWith("The last save of " + QFile::encodeName(s.page) + " did not finish"),
                     (where + f.err).constData());
            ++restored;
        }
        QVERIFY2(wholeText(bytesOf(s.page)), (where + "the page is not one whole text").constData());
        QCOMPARE(everything(s.site), QStringList{"page.htm"});
        QCOMPARE(s.backups(), QStringList());
        struct stat st{};
        QVERIFY(::stat(QFile::encodeName(s.page).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 07777), 0644);
    }
    qInfo("%s: 20 kills, %d saves undone when Korvel ran again", QTest::currentDataTag(), restored);
}

// Two writers at once on one page in place: one waits for the other, so the
// page is one of the two texts, whole.
void TestKilledSaves::twoWritersInPlace()
{
    const InPlaceSite s;
    if (!s.skip.isEmpty())
        QSKIP(qPrintable(s.skip));
    QSet<char> seen;
    for (int round = 0; round < 100; ++round) {
        QProcess a, b;
        s.prepare(a, {QStringLiteral("output"), s.page, QStringLiteral("a"), QString::number(sizeA)});
        s.prepare(b, {QStringLiteral("output"), s.page, QStringLiteral("b"), QString::number(sizeB)});
        a.start();
        b.start();
        const Finished fa = finish(a), fb = finish(b);
        if (fa.out == "cannot become nobody")
            QSKIP("cannot run the helper as \"nobody\"");
        QCOMPARE(fa.out, QByteArray("ok"));
        QCOMPARE(fb.out, QByteArray("ok"));
        const char whole = wholeText(bytesOf(s.page));
        QVERIFY2(whole, qPrintable(QStringLiteral("round %1: the page is not one whole text").arg(round)));
        seen.insert(whole);
    }
    QCOMPARE(everything(s.site), QStringList{"page.htm"});
    QCOMPARE(s.backups(), QStringList());
    qInfo("last writer: %s", seen.size() == 2 ? "each of the two at times" : "always the same one");
}

// "korvel-cli project" killed at random points, alternating between two
// saves that give different pairs; after each kill the pair read back (by
// the next load, or by "korvel-cli --project") is one save's.
void TestKilledSaves::killedProjectCommand()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const int countA = 1500, countB = 1000;
    QStringList namesA, namesB, titlesB;
    for (int i = 0; i < countA; ++i) {
        namesA.append(QStringLiteral("a%1.htm").arg(i, 4, 10, QLatin1Char('0')));
        QVERIFY(put(dir.filePath(namesA.last()), "<p>a</p>\r\n"));
    }
    for (int i = 0; i < countB; ++i) {
        namesB.append(QStringLiteral("b%1.htm").arg(i, 4, 10, QLatin1Char('0')));
        titlesB.append(QStringLiteral("Page %1 of the second save").arg(i));
        QVERIFY(put(dir.filePath(namesB.last()), "<title>" + titlesB.last().toUtf8() + "</title>\r\n"));
    }
    const QStringList saveA{QStringLiteral("project"), QStringLiteral("--mask"), QStringLiteral("a*"), dir.path()};
    const QStringList saveB{QStringLiteral("project"), QStringLiteral("--titles"), QStringLiteral("--mask"),
                            QStringLiteral("b*"), dir.path()};
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(runCli(saveB).exitCode, 0);
    QCOMPARE(runCli(saveA).exitCode, 0);
    const qint64 span = std::max<qint64>(timer.nsecsElapsed() / 2000, 1000); // µs per save

    QRandomGenerator rng(killPoints("project"));
    int pending = 0;
    const QStringList pages = QDir(dir.path()).entryList(QDir::Files);
    for (int round = 0; round < 30; ++round) {
        const QByteArray where = "round " + QByteArray::number(round) + ": ";
        QProcess child;
        child.start(QStringLiteral(KORVEL_CLI_PATH), rng.bounded(2) ? saveA : saveB);
        QVERIFY(child.waitForStarted());
        QThread::usleep(rng.bounded(quint32(span + span / 4)));
        child.kill();
        QVERIFY(child.waitForFinished(60000));
        if (everything(dir.path()).size() != pages.size())
            ++pending;

        // Every other round korvel-cli finds the project first.
        if (round % 2) {
            const CliRun r = runCli({QStringLiteral("toc"), QStringLiteral("--project"), dir.path()});
            QVERIFY2(r.exitCode == 0, (where + r.err).constData());
        }
        const auto loaded = loadProject(dir.path());
        QVERIFY2(loaded, (where + "no project").constData());
        const bool isA = loaded->fileNames == namesA && loaded->descriptions == namesA;
        const bool isB = loaded->fileNames == namesB && loaded->descriptions == titlesB;
        QVERIFY2(isA || isB, (where + "l1 and l2 are not one save's").constData());
        QCOMPARE(everything(dir.path()), pages);
    }
    qInfo("project: 30 kills, %d left a save to finish or drop", pending);
}

void TestKilledSaves::projectCommand()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(put(dir.filePath("b.html"), "<title>Beta</title>"));
    QVERIFY(put(dir.filePath("a.htm"), "<title>Alpha</title>"));
    QVERIFY(put(dir.filePath("c.txt"), "text"));

    CliRun r = runCli({QStringLiteral("project"), dir.path()});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(bytesOf(dir.filePath("l1")), QByteArray("a.htm\r\nb.html\r\n"));
    QCOMPARE(bytesOf(dir.filePath("l2")), QByteArray("a.htm\r\nb.html\r\n"));

    r = runCli({QStringLiteral("project"), QStringLiteral("--titles"), dir.path()});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(bytesOf(dir.filePath("l2")), QByteArray("Alpha\r\nBeta\r\n"));
    r = runCli({QStringLiteral("project"), QStringLiteral("--mask=*.txt"), dir.path()});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(bytesOf(dir.filePath("l1")), QByteArray("c.txt\r\n"));

    // A page whose name holds a line break: refused, named, nothing written.
    QVERIFY(put(dir.filePath("x\ny.htm"), "<title>X</title>"));
    r = runCli({QStringLiteral("project"), QStringLiteral("--titles"), dir.path()});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err,
             QByteArray("korvel-cli: The project cannot be saved: these file names hold a line break or a NUL, "
                        "which a line of l1 cannot hold: x\\ny.htm\n"));
    QCOMPARE(bytesOf(dir.filePath("l1")), QByteArray("c.txt\r\n"));
    QCOMPARE(bytesOf(dir.filePath("l2")), QByteArray("c.txt\r\n"));
    QCOMPARE(everything(dir.path()), (QStringList{"a.htm", "b.html", "c.txt", "l1", "l2", "x\ny.htm"}));

    r = runCli({QStringLiteral("project"), QStringLiteral("--style"), QStringLiteral("modern")});
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.err.startsWith("korvel-cli: unknown option '--style'"));

    // An empty line of l1 is named by its number when the entries are titled.
    QVERIFY(put(dir.filePath("l1"), "a.htm\r\n\r\n"));
    QVERIFY(put(dir.filePath("l2"), "A\r\nB\r\n"));
    r = runCli({QStringLiteral("toc"), QStringLiteral("--project"), QStringLiteral("--titles"), dir.path()});
    QCOMPARE(r.exitCode, 1);
    // (the folder's pages the project does not hold are named before it)
    QVERIFY2(r.err.endsWith("\nkorvel-cli: Line 2 of l1 is empty: it names no file.\n"), r.err.constData());

    // l1 that is a FIFO is named as one, not taken for a missing project.
    QVERIFY(QFile::remove(dir.filePath("l1")));
    QVERIFY(makeFifo(dir.filePath("l1")));
    r = runCli({QStringLiteral("toc"), QStringLiteral("--project"), dir.path()});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QByteArray("korvel-cli: Cannot open file l1: Is a FIFO\n"));
}

void TestKilledSaves::descriptorOutOfRange_data()
{
    QTest::addColumn<QString>("output");
    QTest::newRow("/dev/fd, 2^32") << "/dev/fd/4294967296";
    QTest::newRow("/proc/self/fd, 2^32") << "/proc/self/fd/4294967296";
    QTest::newRow("/dev/fd, 2^64") << "/dev/fd/18446744073709551616";
}

// A descriptor number out of range is no descriptor (never descriptor 0):
// the page is not written, and standard input's file is left alone.
void TestKilledSaves::descriptorOutOfRange()
{
    QFETCH(QString, output);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(put(dir.filePath("a.htm"), "<p>a</p>"));
    const QString input = dir.filePath("input.txt");
    QVERIFY(put(input, "keep me"));
    const CliRun r = runCli({QStringLiteral("toc"), QStringLiteral("-o"), output, dir.path()}, input);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.startsWith("korvel-cli: Cannot create file " + output.toUtf8() + ": "), r.err.constData());
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(bytesOf(input), QByteArray("keep me"));
}

QTEST_GUILESS_MAIN(TestKilledSaves)
#include "tst_killedsaves.moc"
