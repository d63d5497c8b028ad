// Awkward inputs to the core: file names that a shell or a URL would read
// differently, project files of every odd shape, very large pages, and texts
// that begin with U+FEFF.

#include "core/korvelerror.h"
#include "core/launch.h"
#include "core/listing.h"
#include "core/projectfiles.h"
#include "core/projectfolders.h"
#include "core/textfile.h"
#include "core/titles.h"
#include "faultsupport.h"
#include "pages/pagewriter.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace korvel;

using namespace fault;

class TestInputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void fileNames_data();
    void fileNames();
    void projectFiles_data();
    void projectFiles();
    void textsBeginningWithFeff();
    void largePages_data();
    void largePages();
};

// ---------------------------------------------------------------------------
// File names

void TestInputs::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("spaces") << "my home page.htm";
    QTest::newRow("hash") << "#top.htm";
    QTest::newRow("percent-encoded look") << "a%20b.htm";
    QTest::newRow("quotes") << "it's \"the\" page.htm";
    QTest::newRow("leading hyphen") << "-rf.htm";
    QTest::newRow("command substitution") << "$(touch pwned).htm";
    QTest::newRow("backquotes and semicolon") << "`touch pwned`;x.htm";
    QTest::newRow("newline") << "two\nlines.htm";
    QTest::newRow("non-ASCII letters") << QString::fromUtf8("été über 日本.html");
    QTest::newRow("backslash") << "a\\b.htm";
}

void TestInputs::fileNames()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    const QByteArray page = "<html><title>T " + name.toUtf8() + "</title></html>\r\n";
    QVERIFY(put(path, page));
    QVERIFY(put(dir.filePath("other.htm"), "<p>x</p>"));

    // Listed, read, titled and saved under its own name.
    QVERIFY(listFiles(dir.path()).contains(name));
    const LoadedText loaded = TextFile::read(path);
    AllTitlesRun run;
    QCOMPARE(run.descriptionForFile(path, name), "T " + TextFile::toCrLf(name));
    TextFile::write(path, loaded.text, loaded.format);
    QCOMPARE(bytesOf(path), page);

    // Written into the pages as an address that leads to the file: the
    // browser, decoding it, asks for the name itself.
    const QString address = linkAddress(name);
    QVERIFY(!address.contains(u'"') && !address.contains(u'\n'));
    QCOMPARE(QUrl::fromPercentEncoding(QString(address).replace(QLatin1String("&amp;"), QLatin1String("&")).toUtf8()),
             name);
    QVERIFY(buildPage(PageKind::pkToc, {name}, {QStringLiteral("D")})
                .text.contains("<a href=\"" + address + "\">D</a><br>"));
    QVERIFY(buildPage(PageKind::pkMenuWithButton, {name}, {QStringLiteral("D")})
                .text.contains("<OPTION VALUE=\"" + address + "\">D</option>"));

    // Given to the browser as one exact argument, never through a shell.
    const QString out = dir.filePath("browser-args");
    const QString browser = dir.filePath("fake-browser");
    QVERIFY(put(browser,
                "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" + QFile::encodeName(out)
                    + ".part\"\n"
                      "mv \""
                    + QFile::encodeName(out) + ".part\" \"" + QFile::encodeName(out) + "\"\n"));
    QVERIFY(QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ProjectFolders folders;
    folders.setCurrentFolder(dir.path());
    QVERIFY(launchProgram(browser, folders.absolutePath(name)));
    QTRY_VERIFY(QFileInfo::exists(out));
    QCOMPARE(bytesOf(out), QFile::encodeName(path) + QByteArray(1, '\0'));
    QVERIFY(!QFileInfo::exists(dir.filePath("pwned")));
    QVERIFY(!QFileInfo::exists(QDir::currentPath() + "/pwned"));
}

// ---------------------------------------------------------------------------
// Project files

void TestInputs::projectFiles_data()
{
    QTest::addColumn<QByteArray>("l1");
    QTest::addColumn<QByteArray>("l2");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("descriptions");

    QTest::newRow("unequal line counts") << QByteArray("a.htm\r\nb.htm\r\n") << QByteArray("A\r\nB\r\nC\r\n")
                                         << QStringList{"a.htm", "b.htm"} << QStringList{"A", "B", "C"};
    QTest::newRow("CR-only line ends") << QByteArray("a.htm\rb.htm\r") << QByteArray("A\r\rC")
                                       << QStringList{"a.htm", "b.htm"} << QStringList{"A", "", "C"};
    QTest::newRow("NUL in the middle") << QByteArray("a.htm\r\nb\0c.htm\r\nd.htm\r\n", 23) << QByteArray("A\0\r\nB", 5)
                                       << QStringList{"a.htm", "b"} << QStringList{"A"};
    QTest::newRow("BOM and Latin-1") << QByteArray("\xEF\xBB\xBF"
                                                   "caf\xC3\xA9.htm\n")
                                     << QByteArray("caf\xE9\n") << QStringList{QString::fromUtf8("café.htm")}
                                     << QStringList{QString::fromLatin1("caf\xE9")};

    QByteArray many;
    QStringList manyItems;
    for (int i = 0; i < 100000; ++i) {
        manyItems.append(QStringLiteral("page%1.htm").arg(i));
        many += manyItems.last().toLatin1() + "\r\n";
    }
    QTest::newRow("100,000 lines") << many << many << manyItems << manyItems;

    const QString longItem = QString(10000, u'x') + QString::fromUtf8("é");
    QTest::newRow("an item of 10,000 characters")
        << QByteArray("a.htm\r\n") << (longItem.toUtf8() + "\r\n") << QStringList{"a.htm"} << QStringList{longItem};
}

void TestInputs::projectFiles()
{
    QFETCH(QByteArray, l1);
    QFETCH(QByteArray, l2);
    QFETCH(QStringList, names);
    QFETCH(QStringList, descriptions);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(put(dir.filePath("l1"), l1));
    QVERIFY(put(dir.filePath("l2"), l2));

    const std::optional<ProjectLists> loaded = loadProject(dir.path());
    QVERIFY(loaded);
    QCOMPARE(loaded->fileNames, names);
    QCOMPARE(loaded->descriptions, descriptions);

    // Saved again and loaded, the lists come back as they were.
    saveProject(dir.path(), loaded->fileNames, loaded->descriptions);
    const std::optional<ProjectLists> again = loadProject(dir.path());
    QVERIFY(again);
    QCOMPARE(again->fileNames, names);
    QCOMPARE(again->descriptions, descriptions);
    QCOMPARE(listing(dir.path()), (QStringList{"l1", "l2"}));
}

// ---------------------------------------------------------------------------
// U+FEFF at the start of a text is a character, not a BOM, and survives

void TestInputs::textsBeginningWithFeff()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString feff(QChar(0xFEFF));

    // A page whose first character was deleted in the pane, leaving U+FEFF first.
    const QString page = dir.filePath("page.htm");
    QVERIFY(put(page, "x\xEF\xBB\xBFy\r\n"));
    LoadedText loaded = TextFile::read(page);
    QCOMPARE(loaded.text, "x" + feff + "y\n");
    TextFile::write(page, loaded.text.mid(1), loaded.format);
    QCOMPARE(TextFile::read(page).text, feff + "y\n");
    QCOMPARE(bytesOf(page), QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFy\r\n"));

    // The same in a Latin-1 page and in a new file.
    QVERIFY(put(page, "\xE9"));
    loaded = TextFile::read(page);
    TextFile::write(page, feff + loaded.text, loaded.format);
    QCOMPARE(TextFile::read(page).text, feff + QString::fromLatin1("\xE9"));
    TextFile::write(page, feff + "new");
    QCOMPARE(TextFile::read(page).text, feff + "new");

    // A description taken from a title that begins with U+FEFF, saved in a project.
    const QStringList descriptions{feff + "Home", "B"};
    saveProject(dir.path(), {"a.htm", "b.htm"}, descriptions);
    QCOMPARE(loadProject(dir.path())->descriptions, descriptions);
    QCOMPARE(loadProject(dir.path())->fileNames, (QStringList{"a.htm", "b.htm"}));
}

// ---------------------------------------------------------------------------
// Very large pages: read and written back whole, and titled

void TestInputs::largePages_data()
{
    QTest::addColumn<qsizetype>("lineLength");
    QTest::addColumn<qsizetype>("size");
    // The page of 200 MiB takes a while and as much memory again: it runs
    // when asked (KORVEL_TEST_HUGE=1); otherwise 20 MiB of the same lines do.
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers every byte costs several times more.
    const qsizetype huge = 40;
#else
    const qsizetype huge = 200;
#endif
    const qsizetype mib = qEnvironmentVariableIntValue("KORVEL_TEST_HUGE") == 1 ? huge : 20;
    QTest::addRow("%lld MiB of short lines", static_cast<long long>(mib)) << qsizetype(78) << mib * 1024 * 1024;
    QTest::newRow("one line of 10 MiB") << qsizetype(10) * 1024 * 1024 << qsizetype(10) * 1024 * 1024;
}

void TestInputs::largePages()
{
    QFETCH(qsizetype, lineLength);
    QFETCH(qsizetype, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("big.htm");

    QByteArray bytes = "<html><head><title>Big \xC3\xA9</title></head>\r\n";
    QByteArray line(lineLength, 'x');
    line += "\r\n";
    bytes.reserve(size + line.size() + 64);
    while (bytes.size() < size)
        bytes += line;
    bytes += "</html>\r\n";
    QVERIFY(put(path, bytes));

    QElapsedTimer timer;
    timer.start();
    AllTitlesRun run;
    QCOMPARE(run.descriptionForFile(path, QStringLiteral("big.htm")), QString::fromUtf8("Big é"));
    const qint64 titleMs = timer.restart();
    const LoadedText loaded = TextFile::read(path);
    const qint64 readMs = timer.restart();
    QCOMPARE(ExtractTitle(TextFile::toCrLf(loaded.text), 0).title, QString::fromUtf8("Big é"));
    timer.restart();
    TextFile::write(path, loaded.text, loaded.format);
    const qint64 writeMs = timer.elapsed();
    QVERIFY(bytesOf(path) == bytes);
    qInfo("%lld MiB: title from the file %lld ms, read %lld ms, written back %lld ms", size / (1024 * 1024), titleMs,
          readMs, writeMs);
}

QTEST_GUILESS_MAIN(TestInputs)
#include "tst_inputs.moc"
