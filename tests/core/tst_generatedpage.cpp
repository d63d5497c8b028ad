// Pages Korvel wrote, told by their first bytes, and a user's pages that only
// quote them.

#include "core/generatedpage.h"
#include "pages/modernpage.h"
#include "pages/pagetemplates.h"
#include "pages/pagewriter.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace korvel;

// Each row is a page's bytes and whether they count as Korvel's own. recognised() asks three ways:
// the head bytes in memory, one file by its path, and a list of names in a folder.
class tst_GeneratedPage : public QObject
{
    Q_OBJECT

private slots:
    void recognised_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("generated");
        const QStringList names{"a.htm", "b c.htm"};
        const QStringList descriptions{"A", "B & C"};
        for (const auto &[kind, name] :
             {std::pair{PageKind::pkToc, "toc"}, std::pair{PageKind::pkMenuWithButton, "menu"},
              std::pair{PageKind::pkMenuNoButton, "menu without button"}}) {
            // The pages come from the real page builders and not from typed copies, so a change to
            // a template that stops it from being recognised shows up here.
            const QByteArray classic = pageBytes(kind, names, descriptions);
            QTest::addRow("classic %s", name) << classic << true;
            QTest::addRow("classic %s, LF line ends", name) << QByteArray(classic).replace("\r\n", "\n") << true;
            QTest::addRow("classic %s with a byte order mark", name) << "\xEF\xBB\xBF" + classic << true;
            QTest::addRow("classic %s of no entries", name) << pageBytes(kind, {}, {}) << true;
            // Beyond ASCII, the page declares its charset in its head.
            QTest::addRow("classic %s with a description beyond ASCII", name)
                << pageBytes(kind, names, {"Café", "B & C"}) << true;
            ModernPageOptions options;
            QTest::addRow("modern %s", name) << modernPageText(kind, names, descriptions, options).toUtf8() << true;
            options.lang = QStringLiteral("de-CH");
            options.title = QStringLiteral("Inhalt");
            QTest::addRow("modern %s, own title and language", name)
                << modernPageText(kind, names, descriptions, options).toUtf8() << true;
            // options still holds the language and title set for the row above. The block is a
            // fragment for other pages, so it must be recognised without a document head before
            // it.
            QTest::addRow("navigation block %s", name)
                << navigationBlockText(kind, names, descriptions, options).toUtf8() << true;
        }
        const QByteArray tocTop = PageTemplates::textForm(PageTemplates::TOCTopRichEdit()).toUtf8();
        // The template's whole top is in this page, but after the user's own tags: what counts is
        // how the bytes begin, not whether they contain the template.
        QTest::newRow("a user's page quoting the table of contents") << "<html><body><pre>\r\n" + tocTop
                + "</pre></body></html>\r\n" << false;
        // The tags and their order stay as in the template; the changed wording alone makes the
        // page the user's own.
        QTest::newRow("the table of contents' first lines, changed")
            << QByteArray(tocTop).replace("My Table of Contents", "Our Pages") << false;
        QTest::newRow("only the opening tags") << QByteArray("<HTML>\r\n<HEAD>\r\n<TITLE>Home</TITLE>\r\n") << false;
        QTest::newRow("a user's page quoting the generator mark in its body")
            << QByteArray("<!doctype html>\n<html>\n<head>\n<title>How</title>\n</head>\n<body>\n"
                          "<meta name=\"generator\" content=\"Korvel 1.0\">\n</body></html>\n")
            << false;
        QTest::newRow("the mark in a comment of the head")
            << QByteArray("<!doctype html>\n<html>\n<head>\n<!-- <meta name=\"generator\" content=\"Korvel 1\"> -->\n")
            << false;
        QTest::newRow("the mark after the title") << QByteArray("<!doctype html>\n<html>\n<head>\n<title>Mine</title>\n"
                                                                "<meta name=\"generator\" content=\"Korvel 1\">\n")
                                                  << false;
        QTest::newRow("the block's comment further down")
            << QByteArray("<p>Ours:</p>\n<!-- Navigation block written by Korvel 1 -->\n") << false;
        QTest::newRow("another program's generator")
            << QByteArray("<!doctype html>\n<html>\n<head>\n<meta name=\"generator\" content=\"Hugo 0.1\">\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void recognised()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, generated);
        // Told by the first bytes only, as the listings read them.
        QCOMPARE(isGeneratedPageHead(bytes.left(GeneratedPageHeadBytes)), generated);
        QTemporaryDir dir;
        QVERIFY(put(dir.filePath("page.htm"), bytes));
        QCOMPARE(isGeneratedPage(dir.filePath("page.htm")), generated);
        // gone.htm is not in the folder and must stay in the list either way: a file that is not
        // there is not taken for a generated page. When page.htm is generated the result is
        // gone.htm alone, otherwise both names in their order.
        QCOMPARE(withoutGeneratedPages(dir.path(), {"page.htm", "gone.htm"}),
                 generated ? QStringList{"gone.htm"} : (QStringList{"page.htm", "gone.htm"}));
    }
};

QTEST_GUILESS_MAIN(tst_GeneratedPage)
#include "tst_generatedpage.moc"
