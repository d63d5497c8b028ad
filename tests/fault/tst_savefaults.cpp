// Saving under faults: a full disk, read-only and immutable files and
// folders, odd paths, files that vanish between steps, and a save killed part
// way. Each case checks that no byte of the old file was lost and that no
// temporary file was left behind.

#include "core/korvelerror.h"
#include "core/listing.h"
#include "core/projectfiles.h"
#include "core/textfile.h"
#include "core/titles.h"
#include "faultsupport.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

using namespace korvel;

using namespace fault;

class TestSaveFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void diskFullInChild_data();
    void diskFullInChild();
    void fullFileSystem_data();
    void fullFileSystem();
    void permissions_data();
    void permissions();
    void inPlaceSaveThatDoesNotFit();
    void immutable_data();
    void immutable();
    void oddPaths_data();
    void oddPaths();
    void vanishing_data();
    void vanishing();
    void killedDuringSave_data();
    void killedDuringSave();
};

// ---------------------------------------------------------------------------
// A full disk

void TestSaveFaults::diskFullInChild_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("limit");  // the child's RLIMIT_FSIZE
    QTest::addColumn<int>("amount"); // characters appended, or project items

    QTest::newRow("page, limit below one buffer") << "edit" << 16 << 200;
    QTest::newRow("page, limit part way") << "edit" << 8192 << 60000;
    QTest::newRow("project, l1 cut short") << "project" << 1024 << 200;
    QTest::newRow("project, l1 fits, l2 does not") << "project" << 3000 << 50;
}

void TestSaveFaults::diskFullInChild()
{
    QFETCH(QString, what);
    QFETCH(int, limit);
    QFETCH(int, amount);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const QString page = dir.filePath("page.htm");
    // Old files larger than the limit: the limit stops only new writes.
    const QByteArray oldPage = "<html>\r\n" + QByteArray(20000, 'o') + "\r\n</html>\r\n";
    const QByteArray oldNames("old.htm\r\n"), oldDescriptions(QByteArray(9000, 'd') + "\r\n");
    QVERIFY(put(page, oldPage));
    QVERIFY(put(dir.filePath("l1"), oldNames));
    QVERIFY(put(dir.filePath("l2"), oldDescriptions));
    const QStringList before = listing(dir.path());

    QStringList args{QStringLiteral("--limit"), QString::number(limit), what};
    if (what == QLatin1String("edit"))
        args << page << QString(amount, u'n');
    else
        args << dir.path() << QString::number(amount) << QStringLiteral("40");
    const HelperResult r = runHelper(args);
    QCOMPARE(r.exitCode, 1);
    const QString written = what == QLatin1String("edit") ? page : limit > 2000 ? "l2" : "l1";
    QCOMPARE(r.output, "Stream write error\n" + written + ": File too large");

    QCOMPARE(bytesOf(page), oldPage);
    QCOMPARE(bytesOf(dir.filePath("l1")), oldNames);
    QCOMPARE(bytesOf(dir.filePath("l2")), oldDescriptions);
    QCOMPARE(listing(dir.path()), before);

    // Without the limit the same save goes through.
    args.remove(0, 2);
    QCOMPARE(runHelper(args).output, QStringLiteral("ok"));
    if (what == QLatin1String("edit"))
        QCOMPARE(bytesOf(page), oldPage + QByteArray(amount, 'n'));
    else
        QCOMPARE(loadProject(dir.path())->fileNames.size(), amount);
    QCOMPARE(listing(dir.path()), before);
}

void TestSaveFaults::fullFileSystem_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("noInodes"); // no file can be created at all
    QTest::newRow("page, no space") << "page" << false;
    QTest::newRow("page, no inodes") << "page" << true;
    QTest::newRow("project, no space") << "project" << false;
    QTest::newRow("project, no inodes") << "project" << true;
}

void TestSaveFaults::fullFileSystem()
{
    QFETCH(QString, what);
    QFETCH(bool, noInodes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TinyFileSystem fs(dir.path(), "size=256k,nr_inodes=64,mode=0755");
    if (!fs.isMounted())
        QSKIP("mounting a tmpfs needs the superuser; the file size limit cases stand in for it");

    const QString page = dir.filePath("page.htm");
    const QByteArray oldPage("<p>old</p>\r\n");
    QVERIFY(put(page, oldPage));
    QVERIFY(put(dir.filePath("l1"), "a.htm\r\n"));
    QVERIFY(put(dir.filePath("l2"), "A\r\n"));
    if (noInodes)
        fs.useAllInodes();
    else
        QVERIFY(fs.fill());
    const QStringList before = listing(dir.path());

    const QString big(300000, u'x');
    QString error;
    if (what == QLatin1String("page")) {
        const LoadedText loaded = TextFile::read(page);
        error = errorOf([&] { TextFile::write(page, loaded.text + big, loaded.format); });
        QCOMPARE(error,
                 noInodes ? "Cannot create file " + page + "\nNo space left on device"
                          : "Stream write error\n" + page + ": No space left on device");
    } else {
        error = errorOf([&] { saveProject(dir.path(), {big}, {big}); });
        QCOMPARE(error,
                 noInodes ? QStringLiteral("Cannot create file l1\nNo space left on device")
                          : QStringLiteral("Stream write error\nl1: No space left on device"));
    }
    QCOMPARE(bytesOf(page), oldPage);
    QCOMPARE(bytesOf(dir.filePath("l1")), QByteArray("a.htm\r\n"));
    QCOMPARE(bytesOf(dir.filePath("l2")), QByteArray("A\r\n"));
    QCOMPARE(listing(dir.path()), before);
}

// ---------------------------------------------------------------------------
// Permissions, met as an ordinary user (the superuser runs the helper as
// "nobody")

void TestSaveFaults::permissions_data()
{
    QTest::addColumn<QString>("what"); // edit, read or project
    QTest::addColumn<int>("fileMode"); // of page.htm, l1 and l2
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<QString>("expected"); // "ok" or the error, %1 the page's path
    QTest::addColumn<bool>("changed");     // whether the files got the new text

    QTest::newRow("read-only page") << "edit" << 0444 << 0755 << "Cannot create file %1\nPermission denied" << false;
    QTest::newRow("writable page in a read-only folder") << "edit" << 0644 << 0555 << "ok" << true;
    QTest::newRow("unreadable page") << "read" << 0200 << 0755 << "Cannot open file %1\nPermission denied" << false;
    QTest::newRow("read-only project files")
        << "project" << 0444 << 0755 << "Cannot create file l1\nPermission denied" << false;
    QTest::newRow("project in a read-only folder")
        << "project" << 0644 << 0555 << "Cannot create file l1\nPermission denied" << false;
}

void TestSaveFaults::permissions()
{
    QFETCH(QString, what);
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    QFETCH(QString, expected);
    QFETCH(bool, changed);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString site = dir.filePath("site");
    QVERIFY(QDir().mkdir(site));
    const QString page = site + "/page.htm";
    const QByteArray oldPage("<p>old</p>\n");
    QVERIFY(put(page, oldPage));
    QVERIFY(put(site + "/l1", "a\r\n"));
    QVERIFY(put(site + "/l2", "b\r\n"));
    for (const QString &p : {site, page, site + "/l1", site + "/l2"}) {
        if (!giveToNobody(p))
            QSKIP("there is no user \"nobody\" to meet the permission bits as");
    }
    QVERIFY(giveToNobody(dir.path()));
    for (const QString &name : {QStringLiteral("page.htm"), QStringLiteral("l1"), QStringLiteral("l2")})
        QVERIFY(::chmod(QFile::encodeName(site + u'/' + name).constData(), mode_t(fileMode)) == 0);
    QVERIFY(::chmod(QFile::encodeName(site).constData(), mode_t(folderMode)) == 0);
    const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(site).constData(), 0755); });
    const QStringList before = listing(site);

    QStringList args = asUser();
    if (what == QLatin1String("edit"))
        args << what << page << QStringLiteral("<p>new</p>\n");
    else if (what == QLatin1String("read"))
        args << what << page;
    else
        args << what << site << QStringLiteral("3") << QStringLiteral("5");
    const HelperResult r = runHelper(args);
    if (r.output == QLatin1String("cannot become nobody"))
        QSKIP("cannot run the helper as \"nobody\"");
    QCOMPARE(r.output, expected.contains(QLatin1String("%1")) ? expected.arg(page) : expected);

    if (what == QLatin1String("edit"))
        QCOMPARE(bytesOf(page), changed ? oldPage + "<p>new</p>\n" : oldPage);
    else
        QCOMPARE(bytesOf(page), oldPage);
    if (what == QLatin1String("project")) {
        QCOMPARE(bytesOf(site + "/l1"), QByteArray("a\r\n"));
        QCOMPARE(bytesOf(site + "/l2"), QByteArray("b\r\n"));
    }
    QCOMPARE(listing(site), before);
    struct stat st{};
    QVERIFY(::stat(QFile::encodeName(page).constData(), &st) == 0);
    QCOMPARE(int(st.st_mode & 07777), fileMode);
}

// A writable page in a folder where no file can be made is saved in place.
// When the new text does not fit (a full disk; here a file size limit, met as
// an ordinary user) the page keeps its old bytes, never a cut-off text.
void TestSaveFaults::inPlaceSaveThatDoesNotFit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString site = dir.filePath("site");
    QVERIFY(QDir().mkdir(site));
    const QString page = site + "/page.htm";
    const QByteArray oldPage = "<html>\r\n" + QByteArray(20000, 'o') + "\r\n</html>\r\n";
    QVERIFY(put(page, oldPage));
    if (!giveToNobody(site) || !giveToNobody(page) || !giveToNobody(dir.path()))
        QSKIP("there is no user \"nobody\" to meet the permission bits as");
    QVERIFY(::chmod(QFile::encodeName(site).constData(), 0555) == 0);
    const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(site).constData(), 0755); });
    const QStringList before = listing(site);
    // An old time, which the failed save leaves as it was: the next save
    // then does not take the page for one another program changed.
    const timespec oldTimes[2] = {{1000000000, 0}, {1000000000, 0}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(page).constData(), oldTimes, 0) == 0);

    // The limit lies between the old size and the new one.
    const HelperResult r = runHelper(asUser() << QStringLiteral("--limit") << QStringLiteral("25000")
                                              << QStringLiteral("edit") << page << QString(10000, u'n'));
    if (r.output == QLatin1String("cannot become nobody"))
        QSKIP("cannot run the helper as \"nobody\"");
    QCOMPARE(r.output, "Stream write error\n" + page + ": File too large");
    QCOMPARE(bytesOf(page), oldPage);
    QCOMPARE(listing(site), before);
    struct stat st{};
    QVERIFY(::stat(QFile::encodeName(page).constData(), &st) == 0);
    QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(1000000000));

    // What fits is saved, in place.
    QCOMPARE(runHelper(asUser() << QStringLiteral("--limit") << QStringLiteral("25000") << QStringLiteral("edit")
                                << page << QString(1000, u'n'))
                 .output,
             QStringLiteral("ok"));
    QCOMPARE(bytesOf(page), oldPage + QByteArray(1000, 'n'));
    QCOMPARE(listing(site), before);
}

// ---------------------------------------------------------------------------
// Immutable files and folders: read-only even for the superuser

void TestSaveFaults::immutable_data()
{
    QTest::addColumn<bool>("folder"); // the folder is immutable, not the page
    QTest::newRow("immutable page") << false;
    QTest::newRow("page in an immutable folder") << true;
}

void TestSaveFaults::immutable()
{
    QFETCH(bool, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString site = dir.filePath("site");
    QVERIFY(QDir().mkdir(site));
    const QString page = site + "/page.htm";
    const QByteArray oldPage("<p>old</p>\r\n");
    QVERIFY(put(page, oldPage));
    const QString locked = folder ? site : page;
    if (!setImmutable(locked, true))
        QSKIP("the immutable attribute needs the superuser and a file system that has it");
    const auto unlock = qScopeGuard([&] { setImmutable(locked, false); });
    const QStringList before = listing(site);

    const LoadedText loaded = TextFile::read(page);
    const QString error = errorOf([&] { TextFile::write(page, loaded.text + "<p>new</p>\n", loaded.format); });
    QVERIFY2(error.startsWith("Cannot create file " + page + u'\n') || error.startsWith("Stream write error\n"),
             qPrintable(error));
    QCOMPARE(bytesOf(page), oldPage);
    QCOMPARE(listing(site), before);

    // A project cannot be saved there either, and nothing is left behind.
    if (folder) {
        QVERIFY(errorOf([&] { saveProject(site, {"a.htm"}, {"A"}); }).startsWith("Cannot create file l1\n"));
        QCOMPARE(listing(site), before);
    }
}

// ---------------------------------------------------------------------------
// Paths that are not plain files

void TestSaveFaults::oddPaths_data()
{
    QTest::addColumn<QString>("setup");    // what stands at the page's path
    QTest::addColumn<QString>("expected"); // the error, or "" for a save
    QTest::addColumn<QString>("target");   // where the text lands, when saved

    QTest::newRow("a folder on the way is a file") << "file-in-path"
                                                   << "Cannot create file %1\nNot a directory"
                                                   << "";
    QTest::newRow("a folder where the page was") << "folder"
                                                 << "Cannot create file %1\nIs a directory"
                                                 << "";
    QTest::newRow("symbolic link to a folder") << "link-to-folder"
                                               << "Cannot create file %1\nIs a directory"
                                               << "";
    QTest::newRow("symbolic link to a missing file") << "dangling-link"
                                                     << ""
                                                     << "real/missing.htm";
    QTest::newRow("symbolic link loop") << "link-loop"
                                        << "Cannot create file %1\nToo many levels of symbolic links"
                                        << "";
    QTest::newRow("symbolic link to a page") << "link"
                                             << ""
                                             << "real/page.htm";
    QTest::newRow("page in a linked folder") << "linked-folder"
                                             << ""
                                             << "real/page.htm";
}

void TestSaveFaults::oddPaths()
{
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("real"));
    QVERIFY(put(dir.filePath("real/page.htm"), "old\n"));
    QString path = dir.filePath("page.htm");
    if (setup == QLatin1String("file-in-path")) {
        QVERIFY(put(path, "a file"));
        path += QStringLiteral("/inner.htm");
    } else if (setup == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir("page.htm"));
    } else if (setup == QLatin1String("link-to-folder")) {
        QVERIFY(QFile::link("real", path));
    } else if (setup == QLatin1String("dangling-link")) {
        QVERIFY(QFile::link("real/missing.htm", path));
    } else if (setup == QLatin1String("link-loop")) {
        QVERIFY(QFile::link("loop2.htm", path));
        QVERIFY(QFile::link("page.htm", dir.filePath("loop2.htm")));
    } else if (setup == QLatin1String("link")) {
        QVERIFY(QFile::link("real/page.htm", path));
    } else if (setup == QLatin1String("linked-folder")) {
        QVERIFY(QFile::link("real", dir.filePath("site")));
        path = dir.filePath("site/page.htm");
    }
    const QStringList before = listing(dir.path());
    const QStringList beforeReal = listing(dir.filePath("real"));

    const QString error = errorOf(
        [&] { TextFile::write(path, QStringLiteral("new\n"), TextFile::read(dir.filePath("real/page.htm")).format); });
    QCOMPARE(error, expected.isEmpty() ? expected : expected.arg(path));
    if (!expected.isEmpty()) {
        QCOMPARE(bytesOf(dir.filePath("real/page.htm")), QByteArray("old\n"));
        QCOMPARE(listing(dir.filePath("real")), beforeReal);
    } else {
        QCOMPARE(bytesOf(dir.filePath(target)), QByteArray("new\n"));
    }
    QCOMPARE(listing(dir.path()), before); // links stay links, nothing left over
    if (setup.contains(QLatin1String("link")) && !setup.startsWith(QLatin1String("linked")))
        QVERIFY(QFileInfo(path).isSymLink());
}

// ---------------------------------------------------------------------------
// A file that changes between the steps of a command

void TestSaveFaults::vanishing_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("change");
    QTest::newRow("deleted after listing") << "before load"
                                           << "delete";
    QTest::newRow("replaced by a folder after listing") << "before load"
                                                        << "folder";
    QTest::newRow("made unreadable after listing") << "before load"
                                                   << "unreadable";
    QTest::newRow("deleted after loading") << "before save"
                                           << "delete";
    QTest::newRow("replaced by a folder after loading") << "before save"
                                                        << "folder";
    QTest::newRow("its folder deleted after loading") << "before save"
                                                      << "folder gone";
}

void TestSaveFaults::vanishing()
{
    QFETCH(QString, when);
    QFETCH(QString, change);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString site = dir.filePath("site");
    QVERIFY(QDir().mkdir(site));
    const QString page = site + "/page.htm";
    QVERIFY(put(page, "<title>Old</title>\r\n"));
    QVERIFY(put(site + "/other.htm", "<p>other</p>\r\n"));
    QCOMPARE(listFiles(site), (QStringList{"other.htm", "page.htm"}));

    const auto makeChange = [&] {
        if (change == QLatin1String("delete") || change == QLatin1String("folder"))
            QVERIFY(QFile::remove(page));
        if (change == QLatin1String("folder"))
            QVERIFY(QDir(site).mkdir("page.htm"));
        if (change == QLatin1String("unreadable")) {
            QVERIFY(giveToNobody(dir.path()) && giveToNobody(site) && giveToNobody(page));
            QVERIFY(QFile::setPermissions(page, QFileDevice::WriteOwner));
        }
        if (change == QLatin1String("folder gone"))
            QVERIFY(QDir(site).removeRecursively());
    };

    if (when == QLatin1String("before load")) {
        makeChange();
        if (change == QLatin1String("unreadable")) {
            const HelperResult r = runHelper(asUser() << QStringLiteral("read") << page);
            if (r.output == QLatin1String("cannot become nobody"))
                QSKIP("cannot run the helper as \"nobody\"");
            QCOMPARE(r.output, "Cannot open file " + page + "\nPermission denied");
            return;
        }
        const QString why = change == QLatin1String("folder") ? "Is a directory" : "No such file or directory";
        QCOMPARE(errorOf([&] { TextFile::read(page); }), "Cannot open file " + page + u'\n' + why);
        AllTitlesRun run;
        QCOMPARE(errorOf([&] { run.descriptionForFile(page, QStringLiteral("page.htm")); }),
                 "Cannot open file page.htm\n" + why);
        QCOMPARE(bytesOf(site + "/other.htm"), QByteArray("<p>other</p>\r\n"));
        return;
    }

    const LoadedText loaded = TextFile::read(page);
    makeChange();
    const QString error = errorOf([&] { TextFile::write(page, loaded.text + "<p>new</p>\n", loaded.format); });
    if (change == QLatin1String("delete")) {
        // Save creates the file again, as it is now in the pane.
        QCOMPARE(error, QString());
        QCOMPARE(bytesOf(page), QByteArray("<title>Old</title>\r\n<p>new</p>\r\n"));
    } else {
        QCOMPARE(error,
                 "Cannot create file " + page + u'\n'
                     + (change == QLatin1String("folder") ? "Is a directory" : "No such file or directory"));
        if (change == QLatin1String("folder"))
            QVERIFY(QFileInfo(page).isDir());
        else
            QVERIFY(!QFileInfo::exists(site));
    }
}

// ---------------------------------------------------------------------------
// Killed during a save

void TestSaveFaults::killedDuringSave_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("page") << "page";
    QTest::newRow("project") << "project";
}

void TestSaveFaults::killedDuringSave()
{
    QFETCH(QString, what);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = dir.filePath("page.htm");
    const bool isPage = what == QLatin1String("page");
    const QStringList files = isPage ? QStringList{page} : QStringList{dir.filePath("l1"), dir.filePath("l2")};
    // The child saves text A, then B and A in turn, for ever.
    const QStringList args = isPage
        ? QStringList{QStringLiteral("save-loop"), page, QStringLiteral("300000"), QStringLiteral("200000")}
        : QStringList{QStringLiteral("project-loop"), dir.path(), QStringLiteral("3000"), QStringLiteral("2000")};

    // Each kill falls at a random point of the loop (as a fraction of the
    // save's time); KORVEL_KILL_POINTS replays the points of a run.
    QRandomGenerator rng(killPoints(qPrintable(what)));

    int mixedPairs = 0;
    QSet<char> seen;
    QSet<QString> leftovers;
    // At least 25 kills, and more until one has fallen after a save of B:
    // a test that only ever met the first save would prove little.
    int round = 0;
    for (; round < 25 || (!seen.contains('b') && round < 200); ++round) {
        const QByteArray where = what.toUtf8() + ", round " + QByteArray::number(round) + ": ";
        QProcess child;
        child.start(QStringLiteral(KORVEL_FAULT_HELPER), args);
        QVERIFY(child.waitForStarted());
        while (!child.canReadLine())
            QVERIFY(child.waitForReadyRead(60000));
        // A random point in the next three saves (B, A, B): the first save's
        // time sets the span, so a slow disk or a sanitizer build still has
        // a third of its kills fall after a save of B.
        const QByteArray started = child.readLine().trimmed();
        QVERIFY2(started.startsWith("started "), started.constData());
        const quint32 span = std::clamp<qint64>(3 * started.mid(8).toLongLong(), 1000, 3000000);
        QThread::usleep(rng.bounded(span));
        child.kill();
        QVERIFY(child.waitForFinished(60000));
        // Korvel runs again: the next load finishes or drops a project save
        // that was stopped part way.
        if (!isPage)
            QVERIFY2(loadProject(dir.path()), (where + "no project").constData());

        QList<char> whose;
        for (const QString &file : files) {
            const QByteArray bytes = bytesOf(file);
            // Whole text A or whole text B: one letter throughout, the right length.
            const char first = bytes.startsWith('a') || bytes.startsWith('b') ? bytes.at(0) : 0;
            QVERIFY2(first, (where + file.toUtf8() + " holds neither text: " + bytes.left(40)).constData());
            if (isPage) {
                const QByteArray line = QByteArray(63, first) + "\r\n";
                const qsizetype size = first == 'a' ? 300000 : 200000;
                QVERIFY2(bytes == line.repeated((size + 63) / 64),
                         (where + "the page is not one whole text").constData());
            } else {
                const int count = first == 'a' ? 3000 : 2000;
                const QStringList items = readProjectLines(bytes);
                QVERIFY2(items.size() == count, (where + file.toUtf8() + " has the wrong number of lines").constData());
                for (int i = 0; i < count; ++i)
                    QVERIFY2(items[i]
                                 == QStringLiteral("%1%2 ").arg(QLatin1Char(first)).arg(i)
                                     + QString(40, QLatin1Char(first)),
                             (where + file.toUtf8() + " mixes the texts").constData());
            }
            whose.append(first);
            seen.insert(first);
        }
        if (whose.size() == 2 && whose[0] != whose[1])
            ++mixedPairs;
        for (const QString &name : listing(dir.path())) {
            if (!files.contains(dir.filePath(name)))
                leftovers.insert(name);
        }
    }
    QVERIFY2(seen.contains('b'),
             qPrintable(QStringLiteral("%1: after %2 kills, none fell after a save of B").arg(what).arg(round)));
    // A kill can leave the unfinished temporary file of a save, named after
    // the file it was to replace; nothing else.
    for (const QString &name : std::as_const(leftovers)) {
        const bool temporary = std::any_of(files.begin(), files.end(), [&](const QString &file) {
            return name.startsWith(QFileInfo(file).fileName() + u'.');
        });
        QVERIFY2(temporary, qPrintable(what + ": left behind: " + name));
    }
    // The pair is always one save's, and a stopped project save leaves
    // nothing behind once it is finished or dropped.
    QCOMPARE(mixedPairs, 0);
    if (!isPage)
        QCOMPARE(leftovers, QSet<QString>());
    qInfo("%s: %d kills, %d project pairs from different saves, %lld temporary files left", qPrintable(what), round,
          mixedPairs, static_cast<long long>(leftovers.size()));
}

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
