/*
 * Checks what buildStyledPage, modernPageText and navigationBlockText make of two parallel lists,
 * file names and descriptions. A site tree is compared whole with golden files; smaller inputs are
 * searched for the strings that matter, and items() pulls out the list entries so that one
 * expectation serves page and block alike. urlPath and isLanguageTag have tables of their own.
 * Where a slot has a partner ending in _data, Qt Test runs the partner first and then the slot
 * once per row. No state passes from one slot to another.
 */
#include "core/korvelerror.h"
#include "korvel/version.h"
#include "pages/modernpage.h"
#include "pages/pagewriter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace korvel;
using namespace Qt::StringLiterals;

// addColumn refuses a type that is not declared to Qt's meta-type system, so both enums are
// declared before the first table uses them.
Q_DECLARE_METATYPE(PageKind)
Q_DECLARE_METATYPE(PageStyle)

namespace {

// The list items of a page or block, in order.
QStringList items(const QString &text)
{
    // The lazy match stops at the first closing tag; a greedy one would take two entries as one.
    // The dot has to match line breaks, since a description may span lines. In a nested list an
    // outer item would pair with the first inner closing tag, so this suits flat lists.
    static const QRegularExpression item(u"<li>(.*?)</li>"_s, QRegularExpression::DotMatchesEverythingOption);
    QStringList found;
    for (auto it = item.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(1));
    return found;
}

} // namespace

class tst_ModernPage : public QObject
{
    Q_OBJECT

private:
    // Shared by the tables that run a test once per kind. It stays out of the slots section, or Qt
    // Test would run it as a test itself. The column name has to match the QFETCH variable, kind.
    static void addKinds()
    {
        QTest::addColumn<PageKind>("kind");
        QTest::newRow("toc") << PageKind::pkToc;
        QTest::newRow("menu with button") << PageKind::pkMenuWithButton;
        QTest::newRow("menu no button") << PageKind::pkMenuNoButton;
    }

private slots:
    // A site tree in both styles, byte for byte against golden/: the
    // classic page one line per entry with paths as links, the modern
    // contents nested one list per folder (a folder named by its index
    // page where it has one, standing where its first entry stands), the
    // modern menus with the same nesting for the script's groups.
    void treeGolden_data()
    {
        QTest::addColumn<PageStyle>("style");
        QTest::addColumn<PageKind>("kind");
        QTest::addColumn<QString>("golden");
        // The golden names of the two styles differ only in their extension: tree-toc.htm is
        // classic, tree-toc.html is modern.
        QTest::newRow("classic contents") << PageStyle::psClassic << PageKind::pkToc << u"tree-toc.htm"_s;
        QTest::newRow("classic menu") << PageStyle::psClassic << PageKind::pkMenuNoButton << u"tree-menu.htm"_s;
        QTest::newRow("modern contents") << PageStyle::psModern << PageKind::pkToc << u"tree-toc.html"_s;
        QTest::newRow("modern menu") << PageStyle::psModern << PageKind::pkMenuWithButton << u"tree-menu.html"_s;
    }

    void treeGolden()
    {
        QFETCH(PageStyle, style);
        QFETCH(PageKind, kind);
        QFETCH(QString, golden);
        // In the entries' order, by hand: a folder's list appears where its
        // first entry stands, and takes its later entries too.
        const QStringList names{
            u"index.htm"_s, u"guide/intro.htm"_s,      u"guide/index.html"_s,        u"news/2024/jan.htm"_s,
            u"about.htm"_s, u"guide/deep/a b#1.htm"_s, u"news/2025/caf\u00e9.htm"_s, u"guide/end.htm"_s,
            u"none"_s};
        // Paired with the names by index, nine of each. The sixth carries markup of its own, and
        // the seventh repeats its file name, which takes the path for names shown as text.
        const QStringList descriptions{u"Home"_s,
                                       u"Introduction"_s,
                                       u"The Guide"_s,
                                       u"January"_s,
                                       u"About us"_s,
                                       u"A <b>b</b>"_s,
                                       u"news/2025/caf\u00e9.htm"_s,
                                       u"The end"_s,
                                       u"None"_s};
        // The golden pages name no version.
        const QByteArray page = buildStyledPage(style, kind, names, descriptions)
                                    .text.toUtf8()
                                    .replace("Korvel " KORVEL_VERSION "\"", "Korvel VERSION\"");
        // The result is empty when nothing is found; the open below then fails and its message
        // names the golden page.
        const QString path = QFINDTESTDATA(u"golden/"_s + golden);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(u"no golden page "_s + golden));
        const QByteArray expected = file.readAll();
        // Cutting at LF makes a mismatch report the index of the differing line. The CR stays at
        // the end of each piece, so line endings are still compared.
        QCOMPARE(page.split('\n'), expected.split('\n'));
    }

    void urlPaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("tidy") << u"Page-1_a.b~c.htm"_s << u"Page-1_a.b~c.htm"_s;
        // Spaces become %20 here, while linkAddress for the classic page keeps inner spaces. The
        // other marks in this name stay as they are.
        QTest::newRow("kept punctuation")
            << u"Tom & Jerry's (old)!$*+,;=@.htm"_s << u"Tom%20&%20Jerry's%20(old)!$*+,;=@.htm"_s;
        // The percent sign is escaped too, to %25; left alone, it could be read as the start of an
        // escape that the name does not contain.
        QTest::newRow("URL syntax") << u"a#b?c:d%e.htm"_s << u"a%23b%3Fc%3Ad%25e.htm"_s;
        QTest::newRow("markup and quotes") << u"<x> \"y\" `z`.htm"_s << u"%3Cx%3E%20%22y%22%20%60z%60.htm"_s;
        QTest::newRow("what validators refuse") << u"a|b[1]^{2}\\.htm"_s << u"a%7Cb%5B1%5D%5E%7B2%7D%5C.htm"_s;
        // Escapes stand for UTF-8 bytes, not characters: U+00E9 gives two, C3 A9, and U+65E5 gives
        // three, E6 97 A5.
        QTest::newRow("beyond ASCII, as UTF-8") << u"caf\u00e9 \u65e5.htm"_s << u"caf%C3%A9%20%E6%97%A5.htm"_s;
        QTest::newRow("control characters") << u"a\tb\u007f.htm"_s << u"a%09b%7F.htm"_s;
        QTest::newRow("a folder in the path stays") << u"sub/page.htm"_s << u"sub/page.htm"_s;
    }

    void urlPaths()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(urlPath(name), path);
    }

    void everyPageIsAWholeModernDocument_data() { addKinds(); }

    void everyPageIsAWholeModernDocument()
    {
        QFETCH(PageKind, kind);
        const QString page = modernPageText(kind, {u"a.htm"_s, u"b.htm"_s}, {u"Home"_s, u"Second"_s});
        QVERIFY(page.startsWith(u"<!doctype html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"_s));
        QVERIFY(page.endsWith(u"</main>\r\n</body>\r\n</html>\r\n"_s));
        QVERIFY(page.contains(u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"_s));
        QVERIFY(page.contains(u"<meta name=\"generator\" content=\"Korvel " KORVEL_VERSION "\">\r\n"_s));
        QVERIFY(page.contains(u"color-scheme:light dark"_s));
        QVERIFY(page.contains(u"@media (prefers-color-scheme:dark)"_s));
        QVERIFY(page.contains(u":focus-visible"_s));
        // Every line ends in CR LF.
        QCOMPARE(page.count(u'\n'), page.count(u"\r\n"_s));
        // Together with the count above, this leaves no lone LF and no lone CR: both totals have
        // to equal the number of CR LF pairs.
        QCOMPARE(page.count(u'\r'), page.count(u"\r\n"_s));

        // No options are passed, so the default title has to turn up in the title, the heading and
        // the label of the navigation.
        const QString title = defaultPageTitle(kind);
        QVERIFY(page.contains(u"<title>"_s + title + u"</title>"_s));
        QVERIFY(page.contains(u"<h1>"_s + title + u"</h1>"_s));
        QVERIFY(page.contains(u"<nav aria-label=\""_s + title + u"\">\r\n<ul>\r\n"_s));
        QCOMPARE(items(page), QStringList({u"<a href=\"a.htm\">Home</a>"_s, u"<a href=\"b.htm\">Second</a>"_s}));

        // The kinds: a form made by the script from the links, and a
        // disclosure that leaves the page on no choice.
        QCOMPARE(page.contains(u"<script>"_s), kind == PageKind::pkMenuWithButton);
        // Comparing two booleans checks both ways: the disclosure has to be there for this kind
        // and absent for the other two.
        QCOMPARE(page.contains(u"<details>\r\n<summary>Select a page</summary>\r\n<nav"_s),
                 kind == PageKind::pkMenuNoButton);
        // These searches cover the script's text as well, so a select tag spelled out inside the
        // script would fail too.
        QVERIFY(!page.contains(u"onchange"_s, Qt::CaseInsensitive));
        QVERIFY(!page.contains(u"<select"_s));
    }

    void entriesFollowTheClassicRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("item");
        // Name and description are equal, so the text is escaped rather than taken as HTML. In the
        // address the angle brackets become %3C and %3E, while the ampersand is kept by the URL
        // step and then escaped for the attribute.
        QTest::newRow("a name is shown as text") << u"x<b>&amp;.htm"_s << u"x<b>&amp;.htm"_s
                                                 << u"<a href=\"x%3Cb%3E&amp;amp;.htm\">x&lt;b&gt;&amp;amp;.htm</a>"_s;
        QTest::newRow("a typed description is HTML")
            << u"a.htm"_s << u"<em>Caf&eacute;</em>"_s << u"<a href=\"a.htm\"><em>Caf&eacute;</em></a>"_s;
        QTest::newRow("an empty description shows the name")
            << u"a b.htm"_s << QString() << u"<a href=\"a%20b.htm\">a b.htm</a>"_s;
        // White space alone, line breaks included, counts as no description.
        QTest::newRow("so does a blank one") << u"a.htm"_s << u" \r\n "_s << u"<a href=\"a.htm\">a.htm</a>"_s;
        QTest::newRow("a description over lines keeps them, as CR LF")
            << u"a.htm"_s << u"First\nsecond\rthird"_s << u"<a href=\"a.htm\">First\r\nsecond\r\nthird</a>"_s;
    }

    void entriesFollowTheClassicRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, item);
        // Six results per row, page and block for three kinds. Comparing with a list of one also
        // proves that no second item appears.
        for (const PageKind kind : {PageKind::pkToc, PageKind::pkMenuWithButton, PageKind::pkMenuNoButton}) {
            QCOMPARE(items(modernPageText(kind, {name}, {description})), QStringList{item});
            QCOMPARE(items(navigationBlockText(kind, {name}, {description})), QStringList{item});
        }
    }

    void titleAndLanguage()
    {
        ModernPageOptions options;
        // The title is plain text, unlike a description. Its outer spaces go, the run of CR LF and
        // space inside becomes one space, and markup characters and quotes are escaped.
        options.title = u"  Caf\u00e9 & <friends>\r\n \"here\" "_s;
        options.lang = u"de-CH"_s;
        const QString page = modernPageText(PageKind::pkToc, {}, {}, options);
        const QString shown = u"Caf\u00e9 &amp; &lt;friends&gt; &quot;here&quot;"_s;
        QVERIFY(page.contains(u"<html lang=\"de-CH\">"_s));
        QVERIFY(page.contains(u"<title>"_s + shown + u"</title>"_s));
        QVERIFY(page.contains(u"<h1>"_s + shown + u"</h1>"_s));
        QVERIFY(page.contains(u"<nav aria-label=\""_s + shown + u"\">"_s));

        // A language that is no tag is not written into the page.
        options.lang = u"en\"><script>"_s;
        // A refused language falls back to en as a whole; no part of the text is kept.
        QVERIFY(modernPageText(PageKind::pkToc, {}, {}, options).contains(u"<html lang=\"en\">"_s));
        QCOMPARE(defaultPageTitle(PageKind::pkToc), u"My Table of Contents"_s);
        QCOMPARE(defaultPageTitle(PageKind::pkMenuNoButton), u"My Drop-Down Menu"_s);
    }

    void languageTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tag");
        QTest::newRow("en") << u"en"_s << true;
        QTest::newRow("de-CH") << u"de-CH"_s << true;
        QTest::newRow("zh-Hant-TW") << u"zh-Hant-TW"_s << true;
        QTest::newRow("es-419") << u"es-419"_s << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("one letter") << u"e"_s << false;
        QTest::newRow("underscore") << u"en_GB"_s << false;
        QTest::newRow("space") << u"en GB"_s << false;
        // The hyphen has to be followed by another part, so a correct start is not enough.
        QTest::newRow("trailing hyphen") << u"en-"_s << false;
        QTest::newRow("markup") << u"en\"x"_s << false;
    }

    void languageTags()
    {
        QFETCH(QString, text);
        QFETCH(bool, tag);
        QCOMPARE(isLanguageTag(text), tag);
    }

    void theBlockIsOnlyTheNavigation_data() { addKinds(); }

    void theBlockIsOnlyTheNavigation()
    {
        QFETCH(PageKind, kind);
        const QString block = navigationBlockText(kind, {u"a.htm"_s}, {u"Home"_s});
        // A scope rule without a root applies to the parent of its style element. The style
        // therefore has to stand inside the div, or its rules would reach the rest of the host
        // page.
        QVERIFY(block.startsWith(u"<!-- Navigation block written by Korvel " KORVEL_VERSION " -->\r\n"
                                 "<div class=\"korvel-nav\">\r\n<style>\r\n@scope {\r\n"_s));
        QVERIFY(block.endsWith(u"</div>\r\n<!-- End of navigation block -->\r\n"_s));
        // The names are left open at the end so that attributes do not hide a tag. A header
        // element would match as well.
        for (const char *tag : {"<html", "<head", "<body", "<title", "<meta", "<h1", "<main", "color-scheme"})
            QVERIFY2(!block.contains(QLatin1String(tag)), tag);
        // The style sets no colours of its own: the host page's stay.
        QVERIFY(!block.contains(u"color:"_s));
        QVERIFY(!block.contains(u"background"_s));
        QCOMPARE(block.contains(u"<script>"_s), kind == PageKind::pkMenuWithButton);
        QCOMPARE(items(block), QStringList{u"<a href=\"a.htm\">Home</a>"_s});
    }

    void tooFewDescriptionsThrow()
    {
        try {
            // Two names and one description: index 0 is served and index 1 is the first one
            // missing, hence the 1 in the message.
            modernPageText(PageKind::pkToc, {u"a.htm"_s, u"b.htm"_s}, {u"A"_s});
            QFAIL("no error");
        } catch (const KorvelError &e) {
            QCOMPARE(e.text(), u"List index out of bounds (1)"_s);
        }
        QVERIFY_THROWS_EXCEPTION(KorvelError, navigationBlockText(PageKind::pkToc, {u"a.htm"_s}, {}));
    }

    void theClassicStyleIsTheClassicPage_data() { addKinds(); }

    void theClassicStyleIsTheClassicPage()
    {
        QFETCH(PageKind, kind);
        // The space and the non-ASCII description make the styles differ: the modern address has
        // %20, and the classic page gains a charset line.
        const QStringList names{u"a b.htm"_s, u"c.htm"_s};
        const QStringList descriptions{u"Caf\u00e9"_s, u"c.htm"_s};
        const Page classic = buildPage(kind, names, descriptions);
        const Page styled = buildStyledPage(PageStyle::psClassic, kind, names, descriptions);
        QCOMPARE(styled.text, classic.text);
        QCOMPARE(styled.entryLines, classic.entryLines);
        const Page modern = buildStyledPage(PageStyle::psModern, kind, names, descriptions);
        QCOMPARE(modern.text, modernPageText(kind, names, descriptions));
        // Even a modern page carries the classic entry lines; only its text is in the modern form.
        QCOMPARE(modern.entryLines, classic.entryLines);
    }
};

// Runs without a GUI application, so no display is needed. The moc include has to follow because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_ModernPage)
#include "tst_modernpage.moc"
