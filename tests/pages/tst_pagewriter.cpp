/*
 * Checks how the classic page is made, from a single link address up to the files on disk.
 * EntryLine turns a name and a description into a line, buildPage sets those lines between the
 * templates of the kind, and writeScratchFile stores the entry lines alone as 1.tmp in a given
 * directory. writePage chains the last two in that order, so a list error surfaces before the disk
 * is touched. errorText turns a thrown KorvelError into a string that can be compared. Tests that
 * write make their own temporary directory and so do not depend on one another.
 */
#include "core/korvelerror.h"
#include "pages/pagetemplates.h"
#include "pages/pagewriter.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace korvel;

Q_DECLARE_METATYPE(PageKind)

namespace {

// Qt Test's checks contain a bare return and cannot be used in a function with a result, so a
// failed open gives a marker instead. Two failed reads compare equal; a caller that compares
// before and after first matches the content with known bytes.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// A failed check returns from this helper, not from the calling test, though the failure is
// recorded. The file is closed when the function ends, so the caller finds the bytes on disk.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs f and gives the text of the KorvelError it throws. Exceptions of other types pass through.
// When nothing is thrown the marker comes back, so a comparison with an expected message fails and
// shows why.
QString errorText(const std::function<void()> &f)
{
    try {
        f();
    } catch (const KorvelError &e) {
        return e.text();
    }
    return QStringLiteral("<no error>");
}

// The main window's page write on plain values: the page, with its entry
// lines in the scratch file of dir.
QStringList writePage(PageKind kind, const QStringList &names, const QStringList &descs, const QString &dir)
{
    // The page is built first on purpose: a missing description throws here, and the old scratch
    // file stays as it was. descriptionListLengths depends on this order.
    const Page page = buildPage(kind, names, descs);
    writeScratchFile(dir, page);
    return page.lines();
}

// A kind that is neither of the first two gets the templates of the menu without button, so a new
// kind needs its own branch here and in bottom().
const QStringList &top(PageKind kind)
{
    return kind == PageKind::pkToc           ? PageTemplates::TOCTopRichEdit()
        : kind == PageKind::pkMenuWithButton ? PageTemplates::MenuTopRichEdit()
                                             : PageTemplates::MenuNoTopRichEdit();
}

// Has to choose by the same conditions as top(), or a page would be compared with the head of one
// kind and the foot of another.
const QStringList &bottom(PageKind kind)
{
    return kind == PageKind::pkToc           ? PageTemplates::TOCBottomRichEdit()
        : kind == PageKind::pkMenuWithButton ? PageTemplates::MenuBottomRichEdit()
                                             : PageTemplates::MenuNoBottomRichEdit();
}

} // namespace

class tst_PageWriter : public QObject
{
    Q_OBJECT

private:
    // Serves the tables that need nothing but the kind. As a plain private function it is not
    // picked up as a test.
    static void addKinds()
    {
        QTest::addColumn<PageKind>("kind");
        QTest::newRow("toc") << PageKind::pkToc;
        QTest::newRow("menu with button") << PageKind::pkMenuWithButton;
        QTest::newRow("menu no button") << PageKind::pkMenuNoButton;
    }

private slots:
    // Qt Test calls this once before the other slots, so locale-dependent formatting is the same
    // on every machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void captions()
    {
        // A caption is not the default title of a modern page, which for this kind reads "My Table
        // of Contents".
        QCOMPARE(pageCaption(PageKind::pkToc), QStringLiteral("Table of Contents"));
        QCOMPARE(pageCaption(PageKind::pkMenuWithButton), QStringLiteral("Drop-Down Menu With Button"));
        QCOMPARE(pageCaption(PageKind::pkMenuNoButton), QStringLiteral("Drop-Down Menu No Button"));
    }

    void entryLine_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("toc");
        // One column serves both menu kinds, whose entry lines have to be identical for these
        // rows.
        QTest::addColumn<QString>("menu");
        QTest::newRow("plain") << "a.htm"
                               << "Home"
                               << R"(<a href="a.htm">Home</a><br>)"
                               << R"(<OPTION VALUE="a.htm">Home</option>)";
        // The classic line keeps an empty description empty. The modern page shows the file name
        // in its place.
        QTest::newRow("empty description") << "a.htm"
                                           << ""
                                           << R"(<a href="a.htm"></a><br>)"
                                           << R"(<OPTION VALUE="a.htm"></option>)";
        // A description that differs from the name is HTML and is copied as it stands, with its
        // outer spaces.
        QTest::newRow("markup is not escaped") << "a b.htm"
                                               << R"( "Tom" & <b>Jerry</b> )"
                                               << R"(<a href="a b.htm"> "Tom" & <b>Jerry</b> </a><br>)"
                                               << R"(<OPTION VALUE="a b.htm"> "Tom" & <b>Jerry</b> </option>)";
        // Only the address is percent-encoded; the description keeps its characters and makes the
        // page non-ASCII.
        QTest::newRow("non-ASCII") << QStringLiteral("caf\u00e9.htm") << QStringLiteral("\u65e5\u672c")
                                   << QStringLiteral("<a href=\"caf%C3%A9.htm\">\u65e5\u672c</a><br>")
                                   << QStringLiteral("<OPTION VALUE=\"caf%C3%A9.htm\">\u65e5\u672c</option>");
        // A description that is still the file name shows the name as text.
        QTest::newRow("the name as its description")
            << R"(<img src=x onerror=alert(1)>.htm)"
            << R"(<img src=x onerror=alert(1)>.htm)"
            << R"(<a href="<img src=x onerror=alert(1)>.htm">&lt;img src=x onerror=alert(1)&gt;.htm</a><br>)"
            << R"(<OPTION VALUE="<img src=x onerror=alert(1)>.htm">&lt;img src=x onerror=alert(1)&gt;.htm</option>)";
        // The same name is treated in two ways. In the address the quote, which would end the
        // attribute, becomes %22 and the ampersand before a space may stay; in the text both
        // become character references.
        QTest::newRow("the name with quotes and ampersand as its description")
            << R"(Tom & "Jerry".htm)"
            << R"(Tom & "Jerry".htm)"
            << R"(<a href="Tom & %22Jerry%22.htm">Tom &amp; &quot;Jerry&quot;.htm</a><br>)"
            << R"(<OPTION VALUE="Tom & %22Jerry%22.htm">Tom &amp; &quot;Jerry&quot;.htm</option>)";
    }

    // File names as link addresses: tidy names as they are, the rest so that
    // the browser asks for exactly that file.
    void linkAddress_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("address");
        // Taking QString lets plain literals and QStringLiteral values stand side by side in the
        // rows.
        const auto row = [](const char *tag, const QString &name, const QString &address) {
            QTest::newRow(tag) << name << address;
        };
        row("plain", "a.htm", "a.htm");
        row("inner spaces", "my home page.htm", "my home page.htm");
        row("tidy punctuation", "Tom & Jerry's (old)-copy_2.HTML", "Tom & Jerry's (old)-copy_2.HTML");
        row("ampersand before letters", "a&b.htm", "a&b.htm");
        // Unescaped, the hash would start a fragment and the browser would ask for a file named a.
        // The question mark below would start a query in the same way.
        row("hash", "a#b.htm", "a%23b.htm");
        row("question mark", "why?.htm", "why%3F.htm");
        row("percent", "50%.htm", "50%25.htm");
        // Without escaping the percent sign, %41 would be decoded and the browser would ask for
        // A.htm.
        row("percent-encoded look", "%41.htm", "%2541.htm");
        row("double quote", "q\"uote.htm", "q%22uote.htm");
        row("backslash", "back\\slash.htm", "back%5Cslash.htm");
        // A colon after leading letters would make them a scheme. Escaped, the whole is a relative
        // file name.
        row("colon: no scheme", "javascript:alert(1).htm", "javascript%3Aalert(1).htm");
        // Browsers strip spaces at the ends of an address, so those become %20, two in front and
        // one behind, while the inner space stays.
        row("leading and trailing spaces", "  x y.htm ", "%20%20x y.htm%20");
        row("control characters", "a\tb\nc\x7f.htm", "a%09b%0Ac%7F.htm");
        row("Latin letters", QStringLiteral("caf\u00e9.htm"), "caf%C3%A9.htm");
        row("CJK", QStringLiteral("\u65e5\u672c.htm"), "%E6%97%A5%E6%9C%AC.htm");
        // This character is a surrogate pair in UTF-16. It has to be encoded as one character of
        // four UTF-8 bytes, not as two halves.
        row("beyond the BMP", QStringLiteral("\U0001F680.htm"), "%F0%9F%9A%80.htm");
        row("ampersand that would be a reference", "a&amp;b.htm", "a&amp;amp;b.htm");
        // HTML accepts some old references without a semicolon, so this ampersand is escaped.
        // Inside an attribute they are left alone when "=" or a letter or digit follows, which is
        // why the next two rows stay unchanged: "notes" begins with the old name "not", but an e
        // comes after it.
        row("legacy reference without ;", "a&copy.htm", "a&amp;copy.htm");
        row("legacy name followed by =", "a&copy=1.htm", "a&copy=1.htm");
        row("longer name than a legacy one", "a&notes.htm", "a&notes.htm");
        // Escaping the hash already breaks up the reference, so the ampersand needs nothing more.
        row("numeric reference look", "x&#38;.htm", "x&%2338;.htm");
        row("ampersand at the end", "a&", "a&");
        // Paths: each segment as a name is, the "/" kept.
        row("path", "tutorial/intro.htm", "tutorial/intro.htm");
        // The rule for outer spaces holds per segment: the space that begins the last segment is
        // escaped, those inside the first two are not.
        row("path with awkward folders", QStringLiteral("a #1/50% caf\u00e9/ x.htm"),
            "a %231/50%25 caf%C3%A9/%20x.htm");
        row("colon in a folder", "c:/x.htm", "c%3A/x.htm");
        // An address that begins with two slashes names a host. Putting "./" in front keeps it a
        // path, which gives three slashes in a row.
        row("two slashes: another host without ./", "//host/x.htm", ".///host/x.htm");
        row("two slashes, encoded", "//h st/\u00e9", ".///h st/%C3%A9");
    }

    // The menus' "no page chosen" value is "none": a file of that name is
    // reached by a path that is not it.
    void fileNamedNone()
    {
        // Without the "./" the value would equal the one that means no choice, and the file could
        // not be picked.
        for (const PageKind kind : {PageKind::pkMenuWithButton, PageKind::pkMenuNoButton})
            QCOMPARE(EntryLine(kind, "none", "None"), QStringLiteral("<OPTION VALUE=\"./none\">None</option>"));
        QCOMPARE(EntryLine(PageKind::pkToc, "none", "None"), QStringLiteral("<a href=\"none\">None</a><br>"));
        // The comparison is case-sensitive: "None" is an ordinary name and needs no prefix. The
        // contents page above has no such value and keeps the bare name.
        QCOMPARE(EntryLine(PageKind::pkMenuNoButton, "None", "None"),
                 QStringLiteral("<OPTION VALUE=\"None\">None</option>"));
    }

    void linkAddress()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, address);
        // The qualification is needed, as the slot of the same name hides the function inside this
        // class.
        QCOMPARE(korvel::linkAddress(fileName), address);
    }

    void htmlText()
    {
        QCOMPARE(korvel::htmlText(QStringLiteral("a.htm")), QStringLiteral("a.htm"));
        // Single quotes are left as they are, so the result fits text and double-quoted attributes
        // but not single-quoted ones.
        QCOMPARE(korvel::htmlText(QStringLiteral("<b>\"x\" & 'y'</b>")),
                 QStringLiteral("&lt;b&gt;&quot;x&quot; &amp; 'y'&lt;/b&gt;"));
    }

    // A page that holds anything beyond ASCII says it is UTF-8, in one line
    // right after "<HEAD>"; an ASCII page is the templates and entry lines
    // alone.
    void charsetLine_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("descs");
        QTest::addColumn<bool>("declared");
        QTest::newRow("ASCII") << QStringList{"a.htm"} << QStringList{"Home"} << false;
        QTest::newRow("no entries") << QStringList() << QStringList() << false;
        QTest::newRow("non-ASCII description")
            << QStringList{"a.htm"} << QStringList{QStringLiteral("Caf\u00e9")} << true;
        QTest::newRow("non-ASCII name as its description")
            << QStringList{QStringLiteral("caf\u00e9.htm")} << QStringList{QStringLiteral("caf\u00e9.htm")} << true;
        // The address is percent-encoded ASCII.
        QTest::newRow("non-ASCII name, ASCII description")
            << QStringList{QStringLiteral("caf\u00e9.htm")} << QStringList{"Cafe"} << false;
    }

    void charsetLine()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, descs);
        QFETCH(bool, declared);
        for (PageKind kind : {PageKind::pkToc, PageKind::pkMenuWithButton, PageKind::pkMenuNoButton}) {
            const Page page = buildPage(kind, names, descs);
            const QStringList lines = page.lines();
            // A copy, so that the insertion below does not change the template. Index 2 is the
            // place right after the HEAD line, which is checked at index 1 further down.
            QStringList expected = top(kind);
            if (declared)
                expected.insert(2, CharsetLine);
            expected += page.entryLines;
            expected += bottom(kind);
            QCOMPARE(lines, expected);
            QCOMPARE(lines.at(1), QStringLiteral("<HEAD>"));
            QCOMPARE(page.bytes().contains("charset=utf-8"), declared);
        }
    }

    void entryLine()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, description);
        QFETCH(QString, toc);
        QFETCH(QString, menu);
        QCOMPARE(EntryLine(PageKind::pkToc, fileName, description), toc);
        QCOMPARE(EntryLine(PageKind::pkMenuWithButton, fileName, description), menu);
        QCOMPARE(EntryLine(PageKind::pkMenuNoButton, fileName, description), menu);
    }

    // The page frames the entry lines with the kind's templates; the scratch
    // file holds the entry lines, each with CR LF, UTF-8.
    void pageAndScratchFile_data() { addKinds(); }

    void pageAndScratchFile()
    {
        QFETCH(PageKind, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The third name is not ASCII, but its address is encoded and its description is plain, so
        // no charset line is added. With one, the sizes and indexes below would be off by one.
        const QStringList names{QStringLiteral("a.htm"), QStringLiteral("b.htm"), QStringLiteral("\u00fc.htm")};

        const QStringList descs{QStringLiteral("Home"), QStringLiteral("Second page"), QStringLiteral("Uber")};

        const QStringList page = writePage(kind, names, descs, dir.path());
        const QStringList &t = top(kind);
        const QStringList &b = bottom(kind);
        QCOMPARE(page.size(), t.size() + 3 + b.size());
        QCOMPARE(page.mid(0, t.size()), t);
        QCOMPARE(page.mid(t.size() + 3), b);
        const QStringList entries = page.mid(t.size(), 3);
        if (kind == PageKind::pkToc) {
            // The top of the contents page has 11 lines, so its first entry is at index 11. Both
            // menus have 37 lines there, hence index 37 in the other branch.
            QCOMPARE(page.at(11), QStringLiteral("<a href=\"a.htm\">Home</a><br>")); // line 12
            QCOMPARE(page.at(12), QStringLiteral("<a href=\"b.htm\">Second page</a><br>"));
        } else {
            QCOMPARE(page.at(37), QStringLiteral("<OPTION VALUE=\"a.htm\">Home</option>")); // line 38
            QCOMPARE(page.at(38), QStringLiteral("<OPTION VALUE=\"b.htm\">Second page</option>"));
        }
        QCOMPARE(entries, entryLines(kind, names, descs));

        const QByteArray scratch = bytesOf(dir.filePath(QStringLiteral("1.tmp")));
        QCOMPARE(scratch, (entries.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        QVERIFY(scratch.contains("\"%C3%BC.htm\">Uber<"));

        // The page's bytes are its lines, each followed by CR LF.
        QCOMPARE(buildPage(kind, names, descs).bytes(),
                 (page.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }

    void emptyList_data()
    {
        QTest::addColumn<PageKind>("kind");
        QTest::addColumn<int>("lines");
        // The top and bottom lines of each kind added up: 11 and 5 here, 37 and 7 for the menu
        // with button, 37 and 6 for the one without.
        QTest::newRow("toc") << PageKind::pkToc << 16;
        QTest::newRow("menu with button") << PageKind::pkMenuWithButton << 44;
        QTest::newRow("menu no button") << PageKind::pkMenuNoButton << 43;
    }

    void emptyList()
    {
        QFETCH(PageKind, kind);
        QFETCH(int, lines);
        QTemporaryDir dir;
        const QString scratch = dir.filePath(QStringLiteral("1.tmp"));
        // Old content shows that an empty list empties the file. The checks below want it to exist
        // with size 0, neither removed nor left alone.
        writeAll(scratch, "old entry lines\r\n");
        const QStringList page = writePage(kind, {}, {}, dir.path());
        QCOMPARE(page.size(), lines);
        QCOMPARE(page, top(kind) + bottom(kind));
        QVERIFY(QFileInfo::exists(scratch));
        QCOMPARE(QFileInfo(scratch).size(), 0);
    }

    // A description that holds line breaks (a title spanning lines) takes
    // several lines of the page; every kind of break cuts.
    void descriptionWithLineBreaks()
    {
        QTemporaryDir dir;
        const QStringList names{QStringLiteral("a.htm"), QStringLiteral("b.htm"), QStringLiteral("c.htm")};
        // CR LF has to count as one break, or empty lines would appear around "Home". The first
        // two entries take three lines each and the last takes one, seven in all, which makes a
        // page of 11 + 7 + 5 = 23 lines.
        const QStringList descs{QStringLiteral("\r\nHome\r\n"), QStringLiteral("one\rtwo\nthree"),
                                QStringLiteral("last")};
        const QStringList page = writePage(PageKind::pkToc, names, descs, dir.path());
        const QStringList expected{QStringLiteral("<a href=\"a.htm\">"),
                                   QStringLiteral("Home"),
                                   QStringLiteral("</a><br>"),
                                   QStringLiteral("<a href=\"b.htm\">one"),
                                   QStringLiteral("two"),
                                   QStringLiteral("three</a><br>"),
                                   QStringLiteral("<a href=\"c.htm\">last</a><br>")};
        QCOMPARE(page.mid(11, expected.size()), expected);
        QCOMPARE(page.size(), 11 + expected.size() + 5);
        QCOMPARE(page.mid(11 + expected.size()), PageTemplates::TOCBottomRichEdit());
        // The text form cuts at the same places, every break a CR LF.
        QCOMPARE(buildPage(PageKind::pkToc, names, descs).text,
                 page.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    // The page as bytes alone (korvel-cli's) is the page the window builds,
    // byte for byte, whatever the entries hold.
    void pageBytesAreThePagesBytes_data() { addKinds(); }

    void pageBytesAreThePagesBytes()
    {
        QFETCH(PageKind, kind);
        // The names and descriptions mix the cases that take different paths: characters to
        // escape, a name as its own description, line breaks and characters beyond ASCII.
        const QStringList names{QStringLiteral("a.htm"),          QStringLiteral(" a&amp;b #1.htm"),
                                QStringLiteral("\u00fc.htm"),     QStringLiteral("x\"<y>.htm"),
                                QStringLiteral("c.htm"),          QStringLiteral("d.htm"),
                                QStringLiteral("e\U0001F680.htm")};
        const QStringList descs{QStringLiteral("Home"),
                                names.at(1),
                                names.at(2),
                                names.at(3),
                                QStringLiteral("one\rtwo\r\n"),
                                QStringLiteral("<b>&amp;</b>"),
                                QStringLiteral("extra"),
                                QStringLiteral("not used")};
        // Runs from no entries to all seven, with descriptions that fit exactly, that run over,
        // and that equal the names. The first two pages are plain ASCII; from n = 3 the
        // description taken from the third name brings in the charset line, so both forms are
        // covered.
        for (qsizetype n = 0; n <= names.size(); ++n) {
            const QStringList someNames = names.mid(0, n);
            for (const QStringList &someDescs : {descs.mid(0, n), descs, names.mid(0, n)})
                QCOMPARE(pageBytes(kind, someNames, someDescs), buildPage(kind, someNames, someDescs).bytes());
        }
        // Two descriptions cover indexes 0 and 1, so the error names 2, the first index without
        // one.
        QCOMPARE(errorText([&] { pageBytes(kind, names, descs.mid(0, 2)); }),
                 QStringLiteral("List index out of bounds (2)"));
    }

    void writingTwiceGivesTheSame()
    {
        QTemporaryDir dir;
        const QString scratch = dir.filePath(QStringLiteral("1.tmp"));
        // The old file is far longer than the single line written next, so any bytes left behind
        // would show in the comparison.
        QVERIFY(put(scratch, QByteArray(10000, 'x'))); // a longer old file is replaced whole
        const QStringList names{QStringLiteral("a.htm")};
        const QStringList descs{QStringLiteral("Home")};
        const QStringList first = writePage(PageKind::pkMenuNoButton, names, descs, dir.path());
        const QByteArray bytes = readAll(scratch);
        QCOMPARE(bytes, QByteArray("<OPTION VALUE=\"a.htm\">Home</option>\r\n"));
        QCOMPARE(writePage(PageKind::pkMenuNoButton, names, descs, dir.path()), first);
        QCOMPARE(readAll(scratch), bytes);
    }

    // Extra descriptions are not used; a missing one stops the write before
    // the scratch file is touched.
    void descriptionListLengths()
    {
        QTemporaryDir dir;
        const QString scratch = dir.filePath(QStringLiteral("1.tmp"));
        const QStringList names{QStringLiteral("a.htm"), QStringLiteral("b.htm"), QStringLiteral("c.htm")};

        // One name and two descriptions: the names set the number of entries and the second
        // description is dropped, giving 11 + 1 + 5 lines.
        const QStringList longer =
            writePage(PageKind::pkToc, names.mid(0, 1), {QStringLiteral("A"), QStringLiteral("B")}, dir.path());
        QCOMPARE(longer.size(), 11 + 1 + 5);
        QCOMPARE(bytesOf(scratch), QByteArray("<a href=\"a.htm\">A</a><br>\r\n"));

        // Read before the failing call, so the comparison after it proves that the file was not
        // emptied or partly rewritten.
        const QByteArray before = readAll(scratch);
        QCOMPARE(errorText([&] { writePage(PageKind::pkToc, names, {QStringLiteral("A")}, dir.path()); }),
                 QStringLiteral("List index out of bounds (1)"));
        QCOMPARE(readAll(scratch), before);
        QCOMPARE(errorText([&] { buildPage(PageKind::pkMenuWithButton, names, {}); }),
                 QStringLiteral("List index out of bounds (0)"));
        const Page page = buildPage(PageKind::pkMenuNoButton, names.mid(0, 2),
                                    {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        QCOMPARE(page.entryLines,
                 (QStringList{R"(<OPTION VALUE="a.htm">A</option>)", R"(<OPTION VALUE="b.htm">B</option>)"}));
        QVERIFY(!page.text.contains(QLatin1String(">C<")));

        // A new directory is needed, because the first already holds a scratch file. Here the
        // failed write must not create one.
        QTemporaryDir fresh;
        QCOMPARE(errorText([&] { writePage(PageKind::pkToc, names, {}, fresh.path()); }),
                 QStringLiteral("List index out of bounds (0)"));
        QVERIFY(!QFileInfo::exists(fresh.filePath(QStringLiteral("1.tmp"))));
    }

    void scratchFileCannotBeCreated()
    {
        QTemporaryDir dir;
        // This directory is not created, and the write is expected to fail rather than make it.
        // The message gives the path, a line break and the system's reason.
        const QString gone = dir.filePath(QStringLiteral("gone"));
        QCOMPARE(errorText([&] { writePage(PageKind::pkToc, {QStringLiteral("a.htm")}, {QStringLiteral("A")}, gone); }),
                 QStringLiteral("Cannot create file %1/1.tmp\nNo such file or directory").arg(gone));

        // A directory in the way of the scratch file.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("1.tmp")));
        // Empty lists build a valid page, so the error can come only from writing the file.
        QCOMPARE(errorText([&] { writePage(PageKind::pkToc, {}, {}, dir.path()); }),
                 QStringLiteral("Cannot create file %1/1.tmp\nIs a directory").arg(dir.path()));
    }

    void emptyProjectDirectoryMeansTheRoot()
    {
        // An empty directory name gives the path /1.tmp. Where the root is writable, as it is for
        // a superuser, the call would leave a file there, so the test is skipped.
        if (QFileInfo(QStringLiteral("/")).isWritable())
            QSKIP("the root directory is writable here; not writing into it");
        // Only the start is compared, since the reason after the line break depends on the system:
        // missing permission or a read-only file system, for example.
        QVERIFY(errorText([&] {
                    writePage(PageKind::pkToc, {}, {}, QString());
                }).startsWith(QStringLiteral("Cannot create file /1.tmp\n")));
    }
};

// The class is defined in this source file, so the moc output is included after it, and the
// generated main runs initTestCase before the tests.
QTEST_GUILESS_MAIN(tst_PageWriter)
#include "tst_pagewriter.moc"
