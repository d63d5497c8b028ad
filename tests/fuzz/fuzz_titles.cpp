// Page titles: ExtractTitle on any text and any base, and the title run's
// file path (which searches the bytes and decodes only the title) against
// the whole-text path, over a run of several files.

#include "core/pagecharset.h"
#include "core/textfile.h"
#include "core/titles.h"
#include "fuzzcheck.h"

#include <QFile>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

using namespace korvel;

namespace {

// Works out the expected result with plain searches and compares it with ExtractTitle field by
// field; base matters only when the opening tag is missing.
void checkExtractTitle(const QString &text, qsizetype base)
{
    const TitleResult r = ExtractTitle(text, base);
    const qsizetype lower = text.indexOf(QLatin1String("<title>"));
    // The lower-case opening tag alone picks the pair. "<TITLE>a</title>" selects upper case,
    // finds no "</TITLE>" and so has no title.
    const bool upper = lower < 0;
    FUZZ_CHECK(r.upperCasePair == upper, "text", text);
    const qsizetype open = upper ? text.indexOf(QLatin1String("<TITLE>")) : lower;
    const qsizetype close = text.indexOf(upper ? QLatin1String("</TITLE>") : QLatin1String("</title>"));
    FUZZ_CHECK(r.openPos == open, "text", text, "openPos", (long long)r.openPos);
    FUZZ_CHECK(r.closePos == close, "text", text, "closePos", (long long)r.closePos);
    if (close < 0) {
        FUZZ_CHECK(!r.hasTitle() && r.title.isEmpty(), "text", text);
        return;
    }
    // The range between the opening tag's end (or base + 7) and the closing
    // tag, in either order, kept inside the text.
    qsizetype from = (open >= 0 ? open : base) + 7;
    qsizetype to = close;
    // A closing tag may come first: in "</title>ab<title>" from is 10 + 7 = 17 and to is 0, so the
    // range becomes 0 to 17.
    if (to < from)
        std::swap(from, to);
    // base can lie past the end. For "abc</TITLE>" with base 100 the swapped range 3 to 107 is cut
    // to 3 to 11. Using from as the lower bound for to keeps the length from going negative.
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, from, text.size());
    FUZZ_CHECK(r.start == from && r.length == to - from, "text", text, "base", (long long)base, "start",
               (long long)r.start, "length", (long long)r.length);
    QString title = text.mid(from, to - from);
    controlsToSpaces(title);
    FUZZ_CHECK(r.title == title, "text", text, "title", r.title);
}

QString writeScratch(int index, const QByteArray &bytes)
{
    const QString path = fuzzScratchDir() + QStringLiteral("/%1.htm").arg(index);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    // The QFile destructor flushes and closes the file on return, before the caller reads it by
    // path.
    return path;
}

// The text way: the page's text (a UTF-16 page read by its mark, any other as
// the panes read it), and the title range's text back to its bytes, read in
// the page's charset.
QString textWay(AllTitlesRun &run, const QByteArray &bytes, TitleResult &rr, QString &crlfText)
{
    const PageCharset charset = pageCharset(bytes);
    const bool utf16 = charset.kind == PageCharset::Utf16LE || charset.kind == PageCharset::Utf16BE;
    const LoadedText loaded = TextFile::decode(bytes);
    crlfText = utf16 ? TextFile::toCrLf(TextFile::toLf(decodeTitleBytes(bytes.mid(2), charset)))
                     : TextFile::toCrLf(loaded.text);
    // Called for titleless pages too, since the run carries a position from file to file that the
    // caller compares.
    QString description = run.descriptionFor(crlfText, &rr);
    if (!rr.hasTitle() || utf16)
        return description;
    const QString range = crlfText.sliced(rr.start, rr.length);
    // Escape counts as non-ASCII because charsets such as ISO-2022-JP switch character sets with
    // escape sequences made of ASCII bytes.
    const bool ascii =
        std::all_of(range.cbegin(), range.cend(), [](QChar c) { return c.unicode() < 0x80 && c != u'\x1B'; });
    const bool utf8 = loaded.format.encoding == TextEncoding::Utf8;
    QString title = range;
    // Undoes the pane's decoding to regain the page's bytes: a byte E9 read as Latin-1 becomes E9
    // again, then is decoded in the page's charset. UTF-8 text with no other charset declared is
    // already right.
    if (!ascii && (!utf8 || (charset.kind != PageCharset::Undeclared && charset.kind != PageCharset::Utf8)))
        title = TextFile::toCrLf(TextFile::toLf(decodeTitleBytes(utf8 ? range.toUtf8() : range.toLatin1(), charset)));
    controlsToSpaces(title);
    // Only the title is replaced; start and length still count characters of crlfText, so the
    // title's size may differ from length.
    rr.title = title;
    return title.isEmpty() ? TitleWasEmpty : titleAsDescription(title);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const qsizetype base = input.ConsumeIntegralInRange<qsizetype>(0, 4096);
    const int files = input.ConsumeIntegralInRange<int>(1, 4);

    // Both runs outlive the loop and must see the same files in the same order, or their
    // remembered positions drift apart.
    AllTitlesRun fast;
    AllTitlesRun reference;
    // The first file is made even from no bytes, which covers an empty page.
    for (int i = 0; i < files && (i == 0 || input.remaining_bytes() > 0); ++i) {
        const std::string piece =
            i + 1 < files ? input.ConsumeRandomLengthString() : input.ConsumeRemainingBytesAsString();
        const QByteArray bytes(piece.data(), qsizetype(piece.size()));
        TitleResult fr, rr;
        QString crlfText;
        const QString rd = textWay(reference, bytes, rr, crlfText);
        checkExtractTitle(crlfText, base);
        const QString path = writeScratch(i, bytes);
        const QString fd = fast.descriptionForFile(path, QStringLiteral("name"), &fr);
        FUZZ_CHECK(fd == rd, "bytes", bytes, "file way", fd, "text way", rd);
        FUZZ_CHECK(fr.upperCasePair == rr.upperCasePair && fr.openPos == rr.openPos && fr.closePos == rr.closePos,
                   "bytes", bytes, "file open", (long long)fr.openPos, "text open", (long long)rr.openPos, "file close",
                   (long long)fr.closePos, "text close", (long long)rr.closePos);
        // Without a title only the tag positions and the description have to agree.
        if (rr.hasTitle()) {
            FUZZ_CHECK(fr.start == rr.start && fr.length == rr.length && fr.title == rr.title, "bytes", bytes,
                       "file start", (long long)fr.start, "text start", (long long)rr.start, "file title", fr.title,
                       "text title", rr.title);
        }
        FUZZ_CHECK(fast.rememberedPosition() == reference.rememberedPosition(), "bytes", bytes);
    }
    return 0;
}
