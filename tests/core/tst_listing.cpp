#include "core/listing.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>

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

private:
    QTemporaryDir m_dir;
};

void TestListing::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY(m_dir.isValid());
    const QDir dir(m_dir.path());
    for (const char *name : {"a.htm", "B.html", "C.HTM", "shtml", "c.shtml", "notes.txt", "index.htm.bak", "[a].htm",
                             ".hidden.htm", "README"})
        QVERIFY(put(dir.filePath(QString::fromLatin1(name)), {}));
    QVERIFY(dir.mkdir("folder.htm"));
    QVERIFY(QFile::link("a.htm", dir.filePath("link.htm")));         // a link to a file is listed
    QVERIFY(QFile::link("missing", dir.filePath("broken.htm")));     // a dangling link is not
    QVERIFY(QFile::link("folder.htm", dir.filePath("dirlink.htm"))); // nor a link to a folder
    QVERIFY(makeFifo(dir.filePath("pipe.htm")));
}

void TestListing::masks_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("HTML files") << DefaultFileMask << QStringList{"[a].htm",       "a.htm",    "B.html", "C.HTM",
                                                                  "index.htm.bak", "link.htm", "shtml"};
    QTest::newRow("all files, names without a dot too")
        << "*.*" << QStringList{"[a].htm",       "a.htm",    "B.html",    "C.HTM",  "c.shtml",
                                "index.htm.bak", "link.htm", "notes.txt", "README", "shtml"};
    QTest::newRow("star alone") << "*" << QStringList{"[a].htm",       "a.htm",    "B.html",    "C.HTM",  "c.shtml",
                                                      "index.htm.bak", "link.htm", "notes.txt", "README", "shtml"};
    QTest::newRow("two patterns, not merged")
        << "*.htm;*.HTM"
        << QStringList{"[a].htm", "[a].htm", "a.htm", "a.htm", "C.HTM", "C.HTM", "link.htm", "link.htm"};
    QTest::newRow("spaces around patterns")
        << "*.txt; *.htm" << QStringList{"[a].htm", "a.htm", "C.HTM", "link.htm", "notes.txt"};
    QTest::newRow("question mark") << "?.htm" << QStringList{"a.htm", "C.HTM"};
    QTest::newRow("brackets are plain characters") << "[a].htm" << QStringList{"[a].htm"};
    QTest::newRow("exact name, other case") << "readme" << QStringList{"README"};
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
        const QByteArray native = QFile::encodeName(dir.path()) + "/bad\xff.htm";
        FILE *f = std::fopen(native.constData(), "w");
        QVERIFY(f);
        std::fclose(f);
    }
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
    QCOMPARE(listFiles(dir.path(), "K*"), QStringList({"k.htm", QString::fromUtf8("\u212A.htm")}));
    QCOMPARE(listFiles(dir.path(), QString::fromUtf8("\u212A*")),
             QStringList({"k.htm", QString::fromUtf8("\u212A.htm")}));
}

void TestListing::missingDirectory()
{
    QCOMPARE(listFiles(m_dir.filePath("no-such-folder"), "*"), QStringList());
}

QTEST_GUILESS_MAIN(TestListing)
#include "tst_listing.moc"
