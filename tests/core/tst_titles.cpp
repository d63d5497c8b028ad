/*
 * Checks how page titles are found, decoded and turned into entry descriptions, from single
 * strings up to runs over thousands of files. The rule for finding a title is first pinned down on
 * text in memory with exact offsets; that text path then serves as the reference for the file
 * reader, which must report the same offsets, titles and remembered position whatever the size of
 * its pieces. Runs carry state: the last opening position found in one file is the base for a
 * later file without an opening tag, so the order of files matters and two runs can be compared
 * only when both start afresh together. The remaining tests cover charsets, errors, progress and
 * cancelling, and files that are not regular, very large or have overlong titles.
 */
#include "core/generatedpage.h"
#include "core/korvelerror.h"
#include "core/pagecharset.h"
#include "core/textfile.h"
#include "core/titlerun.h"
#include "core/titles.h"
#include "support/charsetpages.h"
#include "support/testfiles.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace korvel;

class TestTitles : public QObject
{
    Q_OBJECT

private slots:
    // Text formatted with the default locale then does not vary with the machine's settings.
    // hugeSparseFiles() and titleTooLong() compare sizes such as "1.00 TiB" letter for letter.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // QtTest finds a test's rows by name: the slot with the suffix _data runs first and fills the
    // table, then the test runs once for each row. Renaming one of the two without the other
    // leaves the test without its rows.
    void extractTitle_data();
    void extractTitle();
    void allEntriesDescriptions_data();
    void allEntriesDescriptions();
    void runRemembersOpeningPosition();
    void fileGivesSameResultAsText_data();
    void fileGivesSameResultAsText();
    void fileGivesSameResultAsTextRandom();
    void pageCharsets_data();
    void pageCharsets();
    void charsetLabels_data();
    void charsetLabels();
    void titlesAsDescriptions_data();
    void titlesAsDescriptions();
    void unreadableFile();
    void runOverFolder_data();
    void runOverFolder();
    void runWithFewerDescriptions();
    void longRunGivesFileByFileOutcome_data();
    void longRunGivesFileByFileOutcome();
    void notRegularFilesAreRefused();
    void hugeSparseFiles();
    void titleTooLong();

private:
    static QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes);
    static void compareRuns(const QString &path, AllTitlesRun &fast, AllTitlesRun &reference);
};

namespace {

// The sizes the reader is tried with: a byte at a time, pieces that cut
// every tag and line break somewhere, and the size it uses.
const QList<qsizetype> pieceSizes = {1, 2, 3, 7, 8, 13, titlePieceSize};

} // namespace

// Failing here ends the whole program through qFatal(), because QVERIFY returns without a value
// and so cannot be used in a function that returns a path. An existing file of the same name is
// replaced, which the random test does not rely on, as it numbers its files.
QString TestTitles::writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    if (!put(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The range runs between the closing tag and the point 7 characters (the length of "<title>")
// after the opening position, whichever comes first. In "<title>Home</title>" that is 0 + 7 = 7 up
// to 11, so the length is 4. The upper-case pair is in use whenever there is no "<title>", even in
// a text without any tags.
void TestTitles::extractTitle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("base");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<qsizetype>("openPos");
    QTest::addColumn<qsizetype>("closePos");
    QTest::addColumn<qsizetype>("start"); // -1: no title
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("title");

    // The numbers in the rows are wrapped in qsizetype because QtTest checks that a value has
    // exactly its column's type; a plain int would be rejected when the test runs.
    const qsizetype none = -1;
    QTest::newRow("lower pair") << "<title>Home</title>" << qsizetype(0) << false << qsizetype(0) << qsizetype(11)
                                << qsizetype(7) << qsizetype(4) << "Home";
    QTest::newRow("upper pair, spaces kept") << "<TITLE> Home </TITLE>" << qsizetype(0) << true << qsizetype(0)
                                             << qsizetype(13) << qsizetype(7) << qsizetype(6) << " Home ";
    QTest::newRow("empty title") << "<title></title>" << qsizetype(0) << false << qsizetype(0) << qsizetype(7)
                                 << qsizetype(7) << qsizetype(0) << "";
    QTest::newRow("mixed-case tags") << "<Title>Home</Title>" << qsizetype(0) << true << none << none << none
                                     << qsizetype(0) << "";
    QTest::newRow("lower opening, upper closing")
        << "<title>Home</TITLE>" << qsizetype(0) << false << qsizetype(0) << none << none << qsizetype(0) << "";
    QTest::newRow("upper opening, lower closing")
        << "<TITLE>Home</title>" << qsizetype(0) << true << qsizetype(0) << none << none << qsizetype(0) << "";
    // The lower-case pair wins although it comes second: the first title takes 7 + 1 + 8 = 16
    // characters, so the opening tag is at 16 and the range starts at 23.
    QTest::newRow("both cases: lower wins") << "<TITLE>A</TITLE><title>B</title>" << qsizetype(0) << false
                                            << qsizetype(16) << qsizetype(24) << qsizetype(23) << qsizetype(1) << "B";
    QTest::newRow("second title ignored") << "<title>A</title><title>B</title>" << qsizetype(0) << false << qsizetype(0)
                                          << qsizetype(8) << qsizetype(7) << qsizetype(1) << "A";
    QTest::newRow("title over lines") << "<title>\r\nHome\r\n</title>" << qsizetype(0) << false << qsizetype(0)
                                      << qsizetype(15) << qsizetype(7) << qsizetype(8) << "\r\nHome\r\n";
    // Here the closing tag at 1 lies before the end of the opening tag at 10 + 7 = 17, so the
    // range is turned round: it starts at 1, has 16 characters and consists of the two tags and
    // what is between them.
    QTest::newRow("closing before opening") << "x</title>y<title>z" << qsizetype(0) << false << qsizetype(10)
                                            << qsizetype(1) << qsizetype(1) << qsizetype(16) << "</title>y<title>";
    // "<Title>" matches neither case, so the base stands in for the opening position. With base 0
    // the range starts at 7, which here happens to be just where the title begins.
    QTest::newRow("only upper closing, base 0") << "<Title>Home</TITLE>" << qsizetype(0) << true << none
                                                << qsizetype(11) << qsizetype(7) << qsizetype(4) << "Home";
    // The base 10 gives the start 10 + 7 = 17, and the closing tag at 40 ends the range, leaving
    // 23 dots.
    QTest::newRow("only upper closing, remembered base")
        << QString(40, u'.') + "</TITLE>" << qsizetype(10) << true << none << qsizetype(40) << qsizetype(17)
        << qsizetype(23) << QString(23, u'.');
    // 50 + 7 = 57 is past the closing tag at 2, so the range is turned round and would run from 2
    // to 57. The text has 10 characters, which cuts it to 8.
    QTest::newRow("base beyond the text is clamped")
        << "ab</TITLE>" << qsizetype(50) << true << none << qsizetype(2) << qsizetype(2) << qsizetype(8) << "</TITLE>";
    // 5 + 7 = 12 is two characters past the closing tag at 10 but still inside the text, so the
    // range holds the first two characters of the tag and nothing is cut.
    QTest::newRow("base+7 just past the closing tag") << "abcdefghij</TITLE>" << qsizetype(5) << true << none
                                                      << qsizetype(10) << qsizetype(10) << qsizetype(2) << "</";
    QTest::newRow("only lower closing") << "Home</title>" << qsizetype(0) << true << none << none << none
                                        << qsizetype(0) << "";
    QTest::newRow("opening only") << "<title>Home" << qsizetype(0) << false << qsizetype(0) << none << none
                                  << qsizetype(0) << "";
    QTest::newRow("no tags") << "plain text" << qsizetype(0) << true << none << none << none << qsizetype(0) << "";
    QTest::newRow("empty text") << "" << qsizetype(0) << true << none << none << none << qsizetype(0) << "";
}

void TestTitles::extractTitle()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, base);
    QFETCH(bool, upper);
    QFETCH(qsizetype, openPos);
    QFETCH(qsizetype, closePos);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, length);
    QFETCH(QString, title);

    const TitleResult r = ExtractTitle(text, base);
    QCOMPARE(r.upperCasePair, upper);
    QCOMPARE(r.openPos, openPos);
    QCOMPARE(r.closePos, closePos);
    // The start column doubles as the sign for "no title": -1 there means that hasTitle() must be
    // false, and the range and text are then not compared.
    QCOMPARE(r.hasTitle(), start >= 0);
    if (r.hasTitle()) {
        QCOMPARE(r.start, start);
        QCOMPARE(r.length, length);
        QCOMPARE(r.title, title);
        // The title must be the very characters the range points at, so a caller can mark the
        // range in the text and see the title there.
        QCOMPARE(text.mid(r.start, r.length), title);
    }
}

void TestTitles::allEntriesDescriptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::newRow("title") << "<title>Home</title>"
                           << "Home";
    QTest::newRow("empty title") << "<title></title>" << TitleWasEmpty;
    QTest::newRow("no closing tag of the pair") << "<title>Home</TITLE>" << NoTitleFound;
    QTest::newRow("mixed case") << "<Title>Home</Title>" << NoTitleFound;
    QTest::newRow("no tags") << "nothing" << NoTitleFound;
    QTest::newRow("line breaks kept") << "<title>\r\nHome\r\n</title>"
                                      << "\r\nHome\r\n";
    QTest::newRow("closing before opening: the tags as text") << "x</title>y<title>z"
                                                              << "&lt;/title&gt;y&lt;title&gt;";
}

void TestTitles::allEntriesDescriptions()
{
    QFETCH(QString, text);
    QFETCH(QString, description);
    // A new run for each row keeps the base at 0, so no row depends on the ones before it.
    AllTitlesRun run;
    QCOMPARE(run.descriptionFor(text), description);
}

void TestTitles::runRemembersOpeningPosition()
{
    AllTitlesRun run;
    QCOMPARE(run.rememberedPosition(), 0);
    // The ten spaces put the opening tag at 10, the position that the following steps rely on.
    QCOMPARE(run.descriptionFor(QString(10, u' ') + "<title>A</title>"), "A");
    QCOMPARE(run.rememberedPosition(), 10);

    // No opening tag: the range starts at the remembered position + 7.
    const QString upperOnly = QString(40, u'x') + "</TITLE>";
    TitleResult r;
    // The range is 10 + 7 = 17 up to the closing tag at 40, so 23 of the 40 characters are left.
    // The text has no opening tag, and so the remembered 10 must survive this call.
    QCOMPARE(run.descriptionFor(upperOnly, &r), QString(23, u'x'));
    QCOMPARE(r.start, 17);
    QCOMPARE(run.rememberedPosition(), 10);

    // "</title>" without an opening tag: the upper-case pair is in use.
    QCOMPARE(run.descriptionFor(u"abc</title>"), NoTitleFound);
    QCOMPARE(run.rememberedPosition(), 10);

    // An opening tag without a closing one still moves the remembered position.
    QCOMPARE(run.descriptionFor(u"abc<TITLE>x"), NoTitleFound);
    QCOMPARE(run.rememberedPosition(), 3);
    // The remembered position is now 3, so the range starts at 3 + 7 = 10, the letter "k". With
    // the earlier 10 it would have started at 17, the letter "r".
    QCOMPARE(run.descriptionFor(u"abcdefghijklmnopqrstuvwxyz</TITLE>"), "klmnopqrstuvwxyz");

    // A fresh run starts at 0 again.
    AllTitlesRun fresh;
    // 0 + 7 = 7 is where "Home" starts. A position shared between runs would give another text.
    QCOMPARE(fresh.descriptionFor(u"<Title>Home</TITLE>"), "Home");
}

// Runs both ways over one file and compares everything they report.
void TestTitles::compareRuns(const QString &path, AllTitlesRun &fast, AllTitlesRun &reference)
{
    TitleResult fr, rr;
    // The tested way reads the file in pieces; the reference below loads it whole and applies the
    // text rule to it. Both calls also move their run's remembered position, so each must be made
    // exactly once for each file.
    const QString fd = fast.descriptionForFile(path, QStringLiteral("name"), &fr);
    const LoadedText loaded = TextFile::read(path);
    const QString text = TextFile::toCrLf(loaded.text);
    QString rd = reference.descriptionFor(text, &rr);
    // The reference found its title in the text as the file's encoding gives it, while the file
    // reader reads the title in the page's charset. The title is therefore decoded once more here;
    // start and length stay as they are, since they count in the file's text.
    if (rr.hasTitle()) {
        // The title is the range's text back to the bytes it was read from,
        // read again in the page's charset.
        const QString range = text.sliced(rr.start, rr.length);
        // The charset is looked up in the raw bytes, because a declaration is about bytes and the
        // decoded text no longer has them.
        const PageCharset charset = pageCharset(TextFile::readBytes(path));
        const bool utf8 = loaded.format.encoding == TextEncoding::Utf8;
        // ESC is below 0x80 but does not count as plain here: in ISO-2022-JP it starts a switch to
        // another character set, after which bytes in the ASCII range mean other characters.
        const bool ascii =
            std::all_of(range.cbegin(), range.cend(), [](QChar c) { return c.unicode() < 0x80 && c != u'\x1B'; });
        // Plain ASCII reads the same in every charset.
        QString title = range;
        // A title is decoded again only if that can change it: it is not plain ASCII, and the file
        // was not read as UTF-8 or the page declares something else. To get the bytes back, text
        // read as UTF-8 is encoded as UTF-8 again, and other text as Latin-1, one byte for each
        // character.
        if (!ascii && (!utf8 || (charset.kind != PageCharset::Undeclared && charset.kind != PageCharset::Utf8)))
            title =
                TextFile::toCrLf(TextFile::toLf(decodeTitleBytes(utf8 ? range.toUtf8() : range.toLatin1(), charset)));
        // The reader puts spaces in place of control characters in a title from a file, while
        // descriptionFor() keeps them. Without this step a title with a line break would differ
        // between the two.
        controlsToSpaces(title);
        rr.title = title;
        // The description from above was made from the undecoded title, so it is made again by the
        // run's rule: a fixed text for an empty title, else the title with its angle brackets
        // escaped.
        rd = title.isEmpty() ? TitleWasEmpty : titleAsDescription(title);
    }
    // The file's bytes in hexadecimal go into each message, so a failure among the random files
    // can be turned into a row of fileGivesSameResultAsText_data().
    const QByteArray where = path.toUtf8() + " bytes " + TextFile::readBytes(path).toHex(' ');
    QVERIFY2(fd == rd, where + "\nfast: " + fd.toUtf8().toHex(' ') + "\nreference: " + rd.toUtf8().toHex(' '));
    QVERIFY2(fr.upperCasePair == rr.upperCasePair, where);
    QVERIFY2(fr.openPos == rr.openPos,
             where + " open " + QByteArray::number(fr.openPos) + " vs " + QByteArray::number(rr.openPos));
    QVERIFY2(fr.closePos == rr.closePos,
             where + " close " + QByteArray::number(fr.closePos) + " vs " + QByteArray::number(rr.closePos));
    // Without a closing tag the range and title carry no meaning, so only the tag positions
    // compared above have to agree.
    if (rr.hasTitle()) {
        QVERIFY2(fr.start == rr.start && fr.length == rr.length, where);
        QVERIFY2(fr.title == rr.title, where);
    }
    // A wrong remembered position does no harm to this file's result but spoils a later file
    // without an opening tag; comparing it here names the file that caused it.
    QVERIFY2(fast.rememberedPosition() == reference.rememberedPosition(), where);
}

void TestTitles::fileGivesSameResultAsText_data()
{
    // Each row is a run over several files, in order, so remembered positions
    // carry from one file to the next.
    QTest::addColumn<QList<QByteArray>>("files");
    using L = QList<QByteArray>;
    QTest::newRow("LF") << L{"<html>\n<head>\n<title>Hello\nWorld</title>\n"};
    QTest::newRow("lone CR") << L{"\r<title>\rA\r</title>\r"};
    QTest::newRow("CR LF") << L{"<html>\r\n<title>\r\nA\r\n</title>\r\n"};
    QTest::newRow("mixed line ends") << L{"\r\n\n\r<title>x\r\n\ny\r</title>"};
    QTest::newRow("CR before the tags") << L{"a\r<title>b\r</title>\r\n"};
    QTest::newRow("BOM") << L{"\xEF\xBB\xBF<title>Caf\xC3\xA9</title>"};
    QTest::newRow("BOM then invalid UTF-8") << L{"\xEF\xBB\xBF\xE9\n<title>x\xE9</title>"};
    QTest::newRow("two BOMs") << L{"\xEF\xBB\xBF\xEF\xBB\xBF<title>x</title>"};
    QTest::newRow("U+FEFF opening the title") << L{"<title>\xEF\xBB\xBFx</title>"};
    QTest::newRow("Latin-1 before the tag") << L{"caf\xE9\n<title>\xE9t\xE9</title>"};
    QTest::newRow("Latin-1 after the title only") << L{"<title>ab</title>\xE9\n"};
    QTest::newRow("UTF-8 and emoji before the tag")
        << L{"\xF0\x9F\x9A\x80\n\xC3\xA9<title>\xE6\x97\xA5\xE6\x9C\xAC</title>"};
    // The last byte decides the offsets of what came before: the first two bytes are one character
    // in UTF-8, but the invalid 0xFF at the end makes the file other than UTF-8, and they then
    // count as two. The reader cannot settle the opening position at 1 or 2 before the end.
    QTest::newRow("UTF-8 before, invalid byte after") << L{"\xC3\xA9<title>x</title>\xFF"};
    QTest::newRow("truncated UTF-8 at the end") << L{"\xC3\xA9\r\n<title>\xC3\xA9</title>\xE6\x97"};
    QTest::newRow("closing before opening, non-ASCII") << L{"\xC3\xA9</title>\xC3\xBC\r\n<title>z"};
    QTest::newRow("upper-case pair") << L{"<HTML>\n<TITLE>Big</TITLE>\n"};
    QTest::newRow("no tags") << L{"<html>\xE9</html>", ""};
    // The length 21 is given because a QByteArray made from a plain literal ends at the first NUL:
    // 3 bytes, the tag of 7, 3 bytes, the tag of 8.
    QTest::newRow("NUL bytes") << L{QByteArray("a\0b<title>c\0d</title>", 21)};
    QTest::newRow("opening tag at the end") << L{"abc<title>", "<title>x</title>"};
    // The first file leaves 300 as the base. In "ab</TITLE>" the range would run from 2 to 307 and
    // is cut at the end of the text, giving the closing tag itself.
    QTest::newRow("remembered base beyond the text")
        << L{QByteArray(300, 'x') + "<title>a</title>", "ab</TITLE>", "\xE9\xE9</TITLE>\r\n"};
    // The five bytes before the first tag are three line breaks, which count as six characters
    // with CR LF, so 6 is remembered and the next ranges reckon with 6 + 7 = 13.
    QTest::newRow("remembered base inside a line break")
        << L{"\r\n\r\n\r<title>a</title>", "a\n\nb\r\ncd</TITLE>", "a\r\n\nbcdefghijklmnop\r\n</TITLE>"};
    // The base 2 gives the start 9. Five emoji take two UTF-16 units each, 10 in all, so the range
    // starts between the two halves of the last one.
    QTest::newRow("remembered base inside a surrogate pair")
        << L{"ab<title>a</title>",
             "\xF0\x9F\x9A\x80\xF0\x9F\x9A\x80\xF0\x9F\x9A\x80\xF0\x9F\x9A\x80\xF0\x9F\x9A\x80</TITLE>"};
    // The second file uses the upper-case pair, as it has no "<title>", so its lower-case closing
    // tag does not count and the remembered 2 must not produce a title.
    QTest::newRow("only lower closing after a title") << L{"  <title>a</title>", "abcdefgh</title>"};
    QTest::newRow("empty file") << L{"", "<title></title>"};
}

void TestTitles::fileGivesSameResultAsText()
{
    QFETCH(QList<QByteArray>, files);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const qsizetype piece : pieceSizes) {
        // Both runs are made anew for each piece size, so they start at 0 together and the same
        // files can be gone through again.
        AllTitlesRun fast(piece), reference;
        for (qsizetype i = 0; i < files.size(); ++i) {
            compareRuns(writeFile(dir, QString::number(i) + ".htm", files[i]), fast, reference);
            // A failed check in compareRuns() only returns from that function. Without this test
            // the loop would go on and bury the first difference under those that follow from it.
            if (QTest::currentTestFailed()) {
                qWarning("pieces of %lld bytes", static_cast<long long>(piece));
                return;
            }
        }
    }
}

void TestTitles::fileGivesSameResultAsTextRandom()
{
    // Random files built from the pieces that make offsets and decoding hard.
    const QList<QByteArray> pieces = {
        "<title>",
        "</title>",
        "<TITLE>",
        "</TITLE>",
        "\r",
        "\n",
        "\r\n",
        "a",
        "bc ",
        "\xC3\xA9",
        "\xE6\x97\xA5",
        "\xF0\x9F\x9A\x80",
        "\xE9",
        "\xEF\xBB\xBF",
        QByteArray(1, '\0'),
    };
    // The fixed seed gives the same files on every run, so a failure can be repeated.
    QRandomGenerator rng(20240611);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Pieces from one byte up, so tags, line breaks and characters are cut
    // at every place; then longer files in larger pieces, which the reader
    // goes through many bytes at a time.
    AllTitlesRun fast(1 + rng.bounded(16)), reference;
    for (int i = 0; i < 2100; ++i) {
        const bool longer = i >= 1500;
        // Assigning a new run also sets its remembered position back to 0. The reference below
        // must be replaced at the same files, or the positions would differ with no fault in the
        // reader. File 1500 is such a point, so the longer files begin with the larger pieces.
        if (i % 100 == 0)
            fast = AllTitlesRun(!longer ? 1 + rng.bounded(16) : rng.bounded(2) ? 16 + rng.bounded(64) : titlePieceSize);
        QByteArray bytes;
        // The count may be 0, so empty files occur as well: up to 11 parts in a short file and up
        // to 79 in a longer one.
        const int count = rng.bounded(longer ? 80 : 12);
        for (int k = 0; k < count; ++k) {
            // Mostly ASCII-friendly pieces, so that many files stay valid UTF-8.
            const int limit = rng.bounded(4) == 0 ? pieces.size() : 12;
            // The first 12 entries of the list are valid UTF-8 in any order; the lone 0xE9, the
            // byte order mark and the NUL come after them. A new part has to go on the right side
            // of that limit.
            bytes += pieces[rng.bounded(limit)];
        }
        if (i % 100 == 0)
            reference = AllTitlesRun();
        compareRuns(writeFile(dir, QStringLiteral("r%1.htm").arg(i), bytes), fast, reference);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestTitles::pageCharsets_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("description");
    for (const CharsetPage &page : charsetPages())
        QTest::newRow(page.name) << page.bytes << page.description;
}

// A title reads as the browser shows it, whether it comes from the file (in
// pieces of any size, alone or in a run) or from a pane's text.
void TestTitles::pageCharsets()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, description);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, QStringLiteral("page.htm"), bytes);
    // One byte and seven bytes cut the tags and any charset declaration; the third size is the one
    // used by default.
    for (const qsizetype piece : {qsizetype(1), qsizetype(7), titlePieceSize}) {
        AllTitlesRun run(piece);
        QCOMPARE(run.descriptionForFile(path, QStringLiteral("page.htm")), description);
    }
    // The direct calls return the title, so it is put into its description form here. A page with
    // an empty title would not fit this table, because a run gives TitleWasEmpty for it.
    QCOMPARE(titleAsDescription(titleOfFile(path).title), description);
    QCOMPARE(titleAsDescription(titleOfBytes(bytes).title), description);
}

void TestTitles::charsetLabels_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("converter");
    const auto row = [](const char *label, PageCharset::Kind kind, const char *converter = "") {
        QTest::newRow(label) << QByteArray(label) << int(kind) << QByteArray(converter);
    };
    row("latin1", PageCharset::Windows1252);
    // Spaces at the ends and the case of letters do not matter, and ISO-8859-1 is read as
    // windows-1252, as browsers do.
    row(" ISO-8859-1 ", PageCharset::Windows1252);
    row("us-ascii", PageCharset::Windows1252);
    row("ascii", PageCharset::Windows1252);
    row("sjis", PageCharset::Other, "CP932");
    // Several labels lead to a converter for a wider set than they name: CP949 contains all of
    // EUC-KR.
    row("EUC-KR", PageCharset::Other, "CP949");
    row("iso-8859-9", PageCharset::Other, "CP1254");
    row("big5", PageCharset::Other, "BIG5-HKSCS");
    row("UTF8", PageCharset::Utf8);
    row("utf-16le", PageCharset::Utf8); // declared in the page, it cannot be
    // An unknown label counts as no declaration, so the title's own bytes decide how it is read.
    row("no-such-charset", PageCharset::Undeclared);
    row("", PageCharset::Undeclared);
}

void TestTitles::charsetLabels()
{
    QFETCH(QByteArray, label);
    QFETCH(int, kind);
    QFETCH(QByteArray, converter);
    const PageCharset charset = charsetForLabel(label);
    QCOMPARE(int(charset.kind), kind);
    QCOMPARE(charset.converterName, converter);
}

void TestTitles::titlesAsDescriptions_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::newRow("plain") << "Home"
                           << "Home";
    // The ampersand is left alone: escaping it would turn "&lt;" into "&amp;lt;", and the page
    // would show the reference instead of the character.
    QTest::newRow("entities stay as they are") << "Tom &amp; Jerry &lt;3"
                                               << "Tom &amp; Jerry &lt;3";
    QTest::newRow("a tag in a title is text") << "Using <textarea> in forms"
                                              << "Using &lt;textarea&gt; in forms";
    QTest::newRow("a script in a title is text") << "<script>alert(1)</script>"
                                                 << "&lt;script&gt;alert(1)&lt;/script&gt;";
    QTest::newRow("quotes and ampersands") << "\"A\" & B"
                                           << "\"A\" & B";
}

void TestTitles::titlesAsDescriptions()
{
    QFETCH(QString, title);
    QFETCH(QString, description);
    QCOMPARE(titleAsDescription(title), description);
    // The all-entries run takes the same form; the result keeps the title
    // as it stands in the page.
    AllTitlesRun run;
    TitleResult r;
    QCOMPARE(run.descriptionFor(QStringLiteral("<title>") + title + QStringLiteral("</title>"), &r), description);
    // Only the description is escaped. The result keeps the page's own characters, which still
    // match the range in the text.
    QCOMPARE(r.title, title);
}

void TestTitles::unreadableFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    AllTitlesRun run;
    // Moves the remembered position to 3 first, so that the check after each error can tell an
    // untouched position from one set back to 0.
    QCOMPARE(run.descriptionFor(u"   <title>x</title>"), "x");
    for (const QString &name : {QStringLiteral("missing.htm"), QStringLiteral("folder.htm")}) {
        if (name == QLatin1String("folder.htm"))
            QVERIFY(QDir(dir.path()).mkdir(name));
        try {
            run.descriptionForFile(dir.filePath(name), name);
            // QFAIL returns from the test and throws nothing, so the handler below cannot swallow
            // it.
            QFAIL("no error for an unreadable file");
        } catch (const KorvelError &e) {
            QCOMPARE(e.text(),
                     "Cannot open file " + name + u'\n'
                         + (name == QLatin1String("folder.htm") ? "Is a directory" : "No such file or directory"));
        }
        QCOMPARE(run.rememberedPosition(), 3);
    }
}

// A FIFO or a device behind a page's name is refused at once, never read or
// waited for.
// A run over a folder: each file's description in order, stopping at the
// first file that cannot be read (named as the run was asked to name it), or
// where the progress callback says so; the outcome names the last file done.
void TestTitles::runOverFolder_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("stopAfter"); // the progress callback stops the run there; 0: never
    QTest::addColumn<int>("names");     // TitleRunNames
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("error"); // with "%1" for the failing file's name

    const QStringList ok{"a.htm", "b.htm", "c.htm"};
    const auto paths = int(TitleRunNames::Paths);
    const auto entries = int(TitleRunNames::EntryNames);
    QTest::newRow("all read") << ok << 0 << paths << 3 << QString();
    // The run ends at index 1, so one file is done and c.htm, which exists, must keep its old
    // description.
    QTest::newRow("missing file, by path") << QStringList{"a.htm", "gone.htm", "c.htm"} << 0 << paths << 1
                                           << "Cannot open file %1: No such file or directory";
    QTest::newRow("missing file, by entry name")
        << QStringList{"a.htm", "gone.htm"} << 0 << entries << 1 << "Cannot open file %1: No such file or directory";
    QTest::newRow("missing first file") << QStringList{"gone.htm"} << 0 << paths << 0
                                        << "Cannot open file %1: No such file or directory";
    // The callback refuses to go on after the second file. That file still counts as done and gets
    // its title, and a cancel is not an error.
    QTest::newRow("stopped") << ok << 2 << entries << 2 << QString();
}

void TestTitles::runOverFolder()
{
    QFETCH(QStringList, files);
    QFETCH(int, stopAfter);
    QFETCH(int, names);
    QFETCH(int, done);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &name : files) {
        if (name != QLatin1String("gone.htm"))
            writeFile(dir, name, "<title>T " + name.toUtf8() + "</title>");
    }
    const auto nameOf = [&](const QString &name) {
        return names == int(TitleRunNames::EntryNames) ? name : QDir(dir.path()).filePath(name);
    };
    // The list starts out as the file names, so an entry the run did not reach can be told from
    // one that got a title.
    QStringList descriptions = files;
    // A row with stopAfter 0 is meant to run on. A call that told 0 files done would end it, and
    // the check of cancelled would then fail.
    const TitleRunOutcome outcome = runTitles(
        files, dir.path(), descriptions, [&](qsizetype n, qsizetype) { return n != stopAfter; }, TitleRunNames(names));
    QCOMPARE(outcome.done, done);
    QCOMPARE(outcome.cancelled, stopAfter > 0);
    // The reason stands on its own line in the message; joining the lines keeps the table
    // readable. The files before the failing one are all done, so files.at(done) is its name. It
    // is looked up only for rows with an error, as done may equal the size of the list.
    QCOMPARE(QString(outcome.error).replace(u'\n', QLatin1String(": ")),
             error.isEmpty() ? QString() : error.arg(nameOf(files.at(done))));
    for (qsizetype i = 0; i < files.size(); ++i)
        QCOMPARE(descriptions.at(i), i < done ? "T " + files.at(i) : files.at(i));
    QCOMPARE(outcome.lastPath, done ? QDir(dir.path()).filePath(files.at(done - 1)) : QString());
    QCOMPARE(outcome.lastName, done ? nameOf(files.at(done - 1)) : QString());
    QCOMPARE(outcome.lastResult.title, done ? "T " + files.at(done - 1) : QString());
}

// A description list shorter than the names (project files edited by hand):
// the run takes the titles the list has room for, then stops with the index
// error; the list never grows.
void TestTitles::runWithFewerDescriptions()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList files{"a.htm", "b.htm", "c.htm"};
    for (const QString &name : files)
        writeFile(dir, name, "<title>T " + name.toUtf8() + "</title>");
    QStringList descriptions{"A"};
    qsizetype told = 0;
    const TitleRunOutcome outcome = runTitles(files, dir.path(), descriptions, [&](qsizetype done, qsizetype) {
        told = done;
        return true;
    });
    // One title fitted in, and the next file has no place for its own. The number in the error is
    // the index that was missing, not the length of the list.
    QCOMPARE(outcome.done, 1);
    QCOMPARE(told, 1);
    QVERIFY(!outcome.cancelled);
    QCOMPARE(outcome.error, QStringLiteral("List index out of bounds (1)"));
    QCOMPARE(descriptions, QStringList{"T a.htm"});
    QCOMPARE(outcome.lastPath, QDir(dir.path()).filePath("a.htm"));
    QCOMPARE(outcome.lastResult.title, QStringLiteral("T a.htm"));

    QStringList none;
    // Called without a progress callback, which is optional. With an empty list the error comes at
    // index 0 and nothing is reported as the last file.
    const TitleRunOutcome nothing = runTitles(files, dir.path(), none);
    QCOMPARE(nothing.done, 0);
    QCOMPARE(nothing.error, QStringLiteral("List index out of bounds (0)"));
    QVERIFY(none.isEmpty());
    QVERIFY(nothing.lastPath.isEmpty());
}

// A long run (its files are read ahead, side by side) has the outcome of one
// that reads file after file: titles that hang on the remembered position
// (no opening tag), Korvel's own pages left out when asked, the first file
// that cannot be read stopping the run, a cancel, in a tree of folders.
void TestTitles::longRunGivesFileByFileOutcome_data()
{
    QTest::addColumn<bool>("withoutGenerated");
    QTest::addColumn<int>("missingAt"); // -1: none
    QTest::addColumn<int>("stopAfter"); // 0: never
    QTest::newRow("all pages") << false << -1 << 0;
    QTest::newRow("without Korvel's pages") << true << -1 << 0;
    QTest::newRow("a missing file stops it") << true << 777 << 0;
    QTest::newRow("a missing first file") << false << 0 << 0;
    QTest::newRow("cancelled") << true << -1 << 5000;
}

void TestTitles::longRunGivesFileByFileOutcome()
{
    QFETCH(bool, withoutGenerated);
    QFETCH(int, missingAt);
    QFETCH(int, stopAfter);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a/b")) && QDir(dir.path()).mkpath(QStringLiteral("c")));
    // The opening tags stand at different places, so a wrong base shows in the second kind, which
    // has none: after the first kind its title starts at 18 + 7 = 25, after the last at 25 + 7 =
    // 32. The fifth kind is the one recognised as Korvel's own page.
    const QList<QByteArray> kinds = {
        "<html><head>      <title>Page %1</title></head></html>",
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</TITLE> %1", // hangs on the remembered position
        "<TITLE>Upper %1</TITLE>",
        "no title here %1",
        "<HTML>\r\n<HEAD>\r\n<TITLE>My Table of Contents</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"#FBFFC4\">\r\n%1",
        "<title>caf\xC3\xA9 %1 \xE2\x80\x94 x</title>",
        "<title></title>%1",
        "<p>opening only, far in: <TITLE> %1",
    };
    // The folder changes every 50 files and the four take turns, so the run comes back to each
    // folder many times: p0 to p49 are at the top, p50 to p99 in a/, p200 at the top again.
    const QStringList folders = {QString(), QStringLiteral("a/"), QStringLiteral("a/b/"), QStringLiteral("c/")};
    QStringList files;
    QRandomGenerator kindOf(2027); // the same mix every time
    for (int i = 0; i < 9000; ++i) {
        const QString name = folders.at((i / 50) % folders.size()) + QStringLiteral("p%1.htm").arg(i);
        files.append(name);
        // The kind is drawn even for the missing file. Skipping the draw would shift the kinds of
        // all later files, and the rows would no longer share one mix.
        const qsizetype kind = kindOf.bounded(int(kinds.size()));
        if (i != missingAt)
            writeFile(dir, name, QByteArray(kinds.at(kind)).replace("%1", QByteArray::number(i)));
    }

    // File after file, as the run's rule has it.
    QStringList expected = files;
    QList<qsizetype> leftOut;
    qsizetype expectedDone = 0;
    QString expectedError;
    {
        AllTitlesRun reference;
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString path = QDir(dir.path()).filePath(files.at(i));
            // A page left out keeps its file name as description and does not move the remembered
            // position, so the next page without an opening tag depends on the last page that was
            // really read.
            if (withoutGenerated && isGeneratedPage(path)) {
                leftOut.append(i);
            } else {
                try {
                    expected[i] = reference.descriptionForFile(path, path);
                } catch (const KorvelError &e) {
                    expectedError = e.text();
                    // Leaves before expectedDone is raised: the failing file is not done, while a
                    // page left out does count.
                    break;
                }
            }
            expectedDone = i + 1;
            if (expectedDone == stopAfter)
                break;
        }
    }
    // Guards the test itself: pages must really have been left out when that was asked for, and
    // none otherwise. A run that ends within the first few files may not have met one.
    QVERIFY(withoutGenerated == !leftOut.isEmpty() || expectedDone < 10);

    QStringList descriptions = files;
    qsizetype told = 0;
    const TitleRunOutcome outcome = runTitles(
        files, dir.path(), descriptions,
        [&](qsizetype done, qsizetype count) {
            told = done;
            // A wrong total also stops the run, which then shows up in the checks of done and
            // cancelled.
            return count == files.size() && done != stopAfter;
        },
        TitleRunNames::Paths, withoutGenerated ? TitleRunPages::WithoutGenerated : TitleRunPages::All);
    QCOMPARE(outcome.error, expectedError);
    QCOMPARE(outcome.done, expectedDone);
    // The last count told must be the final one, so a progress display does not end short of the
    // outcome; for a missing first file both are 0.
    QCOMPARE(told, expectedDone);
    QCOMPARE(outcome.cancelled, stopAfter > 0);
    QCOMPARE(outcome.leftOut, leftOut);
    // Files past the stopping point may already have been read ahead, but their entries must still
    // hold the file names.
    for (qsizetype i = 0; i < files.size(); ++i)
        QVERIFY2(descriptions.at(i) == expected.at(i), qPrintable(files.at(i) + u' ' + descriptions.at(i)));
}

void TestTitles::notRegularFilesAreRefused()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath("fifo.htm");
    QVERIFY(makeFifo(fifo));
    const QString zero = dir.filePath("zero.htm");
    QVERIFY(linkToDevice(zero));
    const QString fifoLink = dir.filePath("link.htm");
    // The link's target is relative and is looked up from the link's own folder, so it reaches the
    // FIFO beside it.
    QVERIFY(QFile::link("fifo.htm", fifoLink));

    const QList<std::pair<QString, QString>> cases = {
        {fifo, "Is a FIFO"}, {zero, "Is a device"}, {fifoLink, "Is a FIFO"}, {"/dev/null", "Is a device"}};
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a reader
    // that did so would hang instead of failing. Both calls must give the reason; with no name
    // passed, the message shows the path.
    for (const auto &[path, why] : cases) {
        AllTitlesRun run;
        QCOMPARE(errorOf([&] { run.descriptionForFile(path, QStringLiteral("page")); }),
                 "Cannot open file page\n" + why);
        QCOMPARE(errorOf([&] { titleOfFile(path); }), "Cannot open file " + path + u'\n' + why);
    }
}

// A 1 TiB page made with truncate (no disk used): with its title at the
// start it is read no further; without a lower-case tag the rule needs the
// whole text, and it is refused past the stated size.
void TestTitles::hugeSparseFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const qint64 tebibyte = qint64(1) << 40;
    // Growing the file with resize() leaves a hole that takes no disk space where the file system
    // supports it. An empty result says that the file could not be made.
    const auto sparse = [&](const QString &name, const QByteArray &head) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size() || !file.resize(tebibyte))
            return QString();
        return path;
    };
    const QString titled = sparse("titled.htm", "<html><head><title>Huge</title>");
    if (titled.isEmpty())
        QSKIP("the file system here takes no 1 TiB sparse file");
    QCOMPARE(QFileInfo(titled).size(), tebibyte);
    AllTitlesRun run;
    TitleResult r;
    QCOMPARE(run.descriptionForFile(titled, "titled.htm", &r), "Huge");
    // "<html><head>" has 12 characters, so the offset is right although the rest of the file was
    // not looked at.
    QCOMPARE(r.openPos, 12);
    QCOMPARE(titleOfFile(titled).title, "Huge");

    const QString upper = sparse("upper.htm", "<TITLE>Huge</TITLE>");
    // No skip here: the file system has just taken one file of this size, so failing now is an
    // error.
    QVERIFY(!upper.isEmpty());
    // The upper-case pair counts only if no "<title>" follows anywhere, so a complete title at the
    // very start does not let the reader stop early.
    QCOMPARE(errorOf([&] { run.descriptionForFile(upper, "upper.htm"); }),
             "Cannot open file upper.htm\nThe file has 1.00 TiB; a title is looked for in the first 256.00 MiB of "
             "a file only.");
}

void TestTitles::titleTooLong()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // One byte over the limit of 1,048,576 is refused and exactly that many are accepted below,
    // which fixes the limit from both sides. The tags are not counted.
    const QString path = writeFile(dir, "long.htm", "<title>" + QByteArray(maxTitleBytes + 1, 'x') + "</title>");
    QCOMPARE(errorOf([&] { titleOfFile(path, 0, "long.htm"); }),
             "Cannot open file long.htm\nIts title is longer than 1.00 MiB.");
    const QString fits = writeFile(dir, "fits.htm", "<title>" + QByteArray(maxTitleBytes, 'x') + "</title>");
    QCOMPARE(titleOfFile(fits).title.size(), maxTitleBytes);
}

// Runs the tests with a QCoreApplication and no GUI, so they need no display.
QTEST_GUILESS_MAIN(TestTitles)
#include "tst_titles.moc"
