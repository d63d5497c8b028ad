#include "core/korvelerror.h"
#include "pages/sitemap.h"
#include "support/testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace korvel;
using namespace Qt::StringLiterals;

class tst_Sitemap : public QObject
{
    Q_OBJECT

private slots:
    void bases_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("folder"); // or the end of the error
        QTest::newRow("a site's root") << u"https://example.org"_s << u"https://example.org/"_s;
        QTest::newRow("a folder, with its slash") << u"http://example.org/a/b/"_s << u"http://example.org/a/b/"_s;
        QTest::newRow("a folder, without") << u"http://example.org:8080/a/b"_s << u"http://example.org:8080/a/b/"_s;
        QTest::newRow("spaces and beyond ASCII encoded")
            << u"https://b\u00fccher.example/my pages"_s << u"https://xn--bcher-kva.example/my%20pages/"_s;
        QTest::newRow("no scheme") << u"example.org/pages/"_s << u"it is not an absolute address"_s;
        QTest::newRow("a path alone") << u"/pages/"_s << u"it is not an absolute address"_s;
        QTest::newRow("empty") << QString() << u"it is not an absolute address"_s;
        QTest::newRow("ftp") << u"ftp://example.org/"_s << u"it is not an http or https address"_s;
        QTest::newRow("a file") << u"file:///srv/www/"_s << u"it is not an http or https address"_s;
        QTest::newRow("no host") << u"http:pages/"_s << u"it names no host"_s;
        QTest::newRow("a query") << u"https://example.org/?page=1"_s << u"has no \"?\" or \"#\" part"_s;
        QTest::newRow("a fragment") << u"https://example.org/#top"_s << u"has no \"?\" or \"#\" part"_s;
        QTest::newRow("a password") << u"https://me:secret@example.org/"_s << u"user name or password"_s;
        QTest::newRow("spaces around") << u" https://example.org/"_s << u"it is not an absolute address"_s;
    }

    void bases()
    {
        QFETCH(QString, base);
        QFETCH(QString, folder);
        if (folder.startsWith(u"http"_s)) {
            QCOMPARE(sitemapBase(base), folder);
        } else {
            const QString error = errorOf([&] { sitemapBase(base); });
            QVERIFY2(error.startsWith(u"The site address \""_s) && error.contains(folder), qPrintable(error));
            QVERIFY_THROWS_EXCEPTION(KorvelError, sitemapBytes(base, {{u"a.htm"_s, {}}}));
        }
    }

    void addressesAreEncodedAndEscaped()
    {
        const QDateTime berlin(QDate(2024, 2, 29), QTime(0, 30, 5), QTimeZone(3600 * 1));
        const QList<SitemapEntry> entries{
            {u"Tom & Jerry's <old>.htm"_s, berlin},
            {u"caf\u00e9 #1?.htm"_s, QDateTime()},
            {u"a.htm"_s, QDateTime::fromString(u"2001-01-01T00:00:00Z"_s, Qt::ISODate)},
        };
        const QByteArray xml = sitemapBytes(u"https://example.org/docs"_s, entries);
        QCOMPARE(xml,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                 "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\r\n"
                 "<url><loc>https://example.org/docs/Tom%20&amp;%20Jerry&apos;s%20%3Cold%3E.htm</loc>"
                 "<lastmod>2024-02-28T23:30:05Z</lastmod></url>\r\n"
                 "<url><loc>https://example.org/docs/caf%C3%A9%20%231%3F.htm</loc></url>\r\n"
                 "<url><loc>https://example.org/docs/a.htm</loc><lastmod>2001-01-01T00:00:00Z</lastmod></url>\r\n"
                 "</urlset>\r\n");
    }

    void limits()
    {
        const QString base = u"https://example.org/"_s;
        QCOMPARE(errorOf([&] { sitemapBytes(base, {}); }),
                 u"A sitemap lists at least one page; there are no entries"_s);

        QList<SitemapEntry> entries(maxSitemapEntries, SitemapEntry{u"page.htm"_s, QDateTime()});
        QCOMPARE(sitemapBytes(base, entries).count("<url>"), maxSitemapEntries);
        entries.append(SitemapEntry{u"one-more.htm"_s, QDateTime()});
        QCOMPARE(errorOf([&] { sitemapBytes(base, entries); }),
                 u"A sitemap lists at most 50,000 pages; there are 50,001 entries"_s);

        // The longest address the protocol takes, and one more character.
        const QString longest = QString(maxSitemapAddress - base.size(), u'a');
        QCOMPARE(sitemapBytes(base, {{longest, {}}}).count("<url>"), 1);
        QCOMPARE(errorOf([&] { sitemapBytes(base, {{longest + u'a', {}}}); }),
                 u"The address of "_s + longest + u"a is longer than a sitemap allows (2047 characters)"_s);
    }

    void entriesTakeTheFilesTimes()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(put(dir.filePath(u"a b.htm"_s), "a"));
        QFile file(dir.filePath(u"a b.htm"_s));
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime when = QDateTime::fromString(u"2020-05-17T08:09:10Z"_s, Qt::ISODate);
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
        file.close();

        const QList<SitemapEntry> entries = sitemapEntries(dir.path(), {u"a b.htm"_s});
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().fileName, u"a b.htm"_s);
        QCOMPARE(entries.first().modified.toUTC(), when);
        QVERIFY(sitemapBytes(u"http://h/"_s, entries).contains("<lastmod>2020-05-17T08:09:10Z</lastmod>"));

        const QString error = errorOf([&] { sitemapEntries(dir.path(), {u"a b.htm"_s, u"gone.htm"_s}); });
        QVERIFY2(error.startsWith(u"Cannot open file "_s) && error.contains(u"gone.htm\nNo such file"_s),
                 qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(tst_Sitemap)
#include "tst_sitemap.moc"
