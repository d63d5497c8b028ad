// The templates as the pages show them: each kind's whole page for two
// entries, and the new-file skeleton, byte for byte against the pages in
// golden/ (every line followed by CR LF).
#include "pages/pagetemplates.h"
#include "pages/pagewriter.h"
#include "support/testfiles.h"

#include <QLocale>
#include <QTest>

using namespace korvel;

using namespace PageTemplates;

Q_DECLARE_METATYPE(PageKind)

class tst_PageTemplates : public QObject
{
    Q_OBJECT

private:
    static QByteArray golden(const QString &name)
    {
        const QString path = QFINDTESTDATA(QStringLiteral("golden/") + name);
        return path.isEmpty() ? QByteArray("<no golden page ") + name.toUtf8() + '>' : bytesOf(path);
    }
    // A page cut at CR LF, so that a difference names its line.
    static QList<QByteArray> linesOf(const QByteArray &page) { return page.split('\n'); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void wholePages_data()
    {
        QTest::addColumn<PageKind>("kind");
        QTest::addColumn<QStringList>("top");
        QTest::addColumn<QStringList>("bottom");
        QTest::addColumn<QString>("page");
        QTest::newRow("table of contents") << PageKind::pkToc << TOCTopRichEdit() << TOCBottomRichEdit() << "toc.htm";
        QTest::newRow("menu with button")
            << PageKind::pkMenuWithButton << MenuTopRichEdit() << MenuBottomRichEdit() << "menu-with-button.htm";
        QTest::newRow("menu without button")
            << PageKind::pkMenuNoButton << MenuNoTopRichEdit() << MenuNoBottomRichEdit() << "menu-no-button.htm";
    }

    void wholePages()
    {
        QFETCH(PageKind, kind);
        QFETCH(QStringList, top);
        QFETCH(QStringList, bottom);
        QFETCH(QString, page);
        const QByteArray expected = golden(page);
        const QStringList names{QStringLiteral("a.htm"), QStringLiteral("b.htm")};
        const QStringList descriptions{QStringLiteral("Home"), QStringLiteral("Second page")};

        // The kind's two templates in their text form around the entry lines.
        const QByteArray framed =
            (textForm(top) + textForm(entryLines(kind, names, descriptions)) + textForm(bottom)).toUtf8();
        QCOMPARE(linesOf(framed), linesOf(expected));
        QCOMPARE(framed, expected);
        // The page as the program writes it.
        QCOMPARE(buildPage(kind, names, descriptions).text.toUtf8(), expected);
    }

    void newFileSkeleton()
    {
        const QByteArray expected = golden(QStringLiteral("new-file.htm"));
        const QByteArray text = textForm(HTMLCode()).toUtf8();
        QCOMPARE(linesOf(text), linesOf(expected));
        QCOMPARE(text, expected);
    }

    void textFormOfNothingIsEmpty() { QCOMPARE(textForm({}), QString()); }
};

QTEST_GUILESS_MAIN(tst_PageTemplates)
#include "tst_pagetemplates.moc"
