// Find: TextSearchFind against a plain scan of every position, over texts
// made of the characters that make case and word boundaries hard.

#include "core/textsearch.h"
#include "fuzzcheck.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace korvel;

namespace {

// Letters with case pairs in and outside Latin-1, folding oddities (sigma,
// Kelvin sign, dotless i, sharp s), a letter outside the BMP in both cases,
// digits of another script, a combining mark, word and non-word ASCII.
const char16_t *const alphabet[] = {
    u"a",      u"A",      u"b",      u"B",      u"k",          u"K",          u"_",      u" ",
    u"1",      u"-",      u"\r\n",   u"\u00E9", u"\u00C9",     u"\u00DF",     u"\u1E9E", u"\u03C3",
    u"\u03C2", u"\u03A3", u"\u0131", u"\u0130", u"i",          u"I",          u"\u212A", u"\u00B5",
    u"\u03BC", u"\u01C5", u"\u0663", u"\u0301", u"\U00010400", u"\U00010428", u"\u00A0", u".",
};
constexpr int alphabetSize = int(sizeof(alphabet) / sizeof(alphabet[0]));

QString makeText(FuzzedDataProvider &input, size_t maxPieces)
{
    QString text;
    const size_t n = input.ConsumeIntegralInRange<size_t>(0, maxPieces);
    for (size_t i = 0; i < n && input.remaining_bytes() > 0; ++i)
        text += QString::fromUtf16(alphabet[input.ConsumeIntegralInRange<int>(0, alphabetSize - 1)]);
    return text;
}

char32_t codePointEndingAt(const QString &s, qsizetype end) // the one before position end
{
    const QChar c = s[end - 1];
    if (c.isLowSurrogate() && end >= 2 && s[end - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(s[end - 2], c);
    return c.unicode();
}

char32_t codePointAt(const QString &s, qsizetype pos)
{
    const QChar c = s[pos];
    if (c.isHighSurrogate() && pos + 1 < s.size() && s[pos + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, s[pos + 1]);
    return c.unicode();
}

bool isWord(char32_t c)
{
    return c == U'_' || QChar::isLetterOrNumber(c);
}

qsizetype referenceFind(const QString &text, qsizetype from, const QString &what, bool matchCase, bool wholeWord)
{
    if (what.isEmpty())
        return -1;
    for (qsizetype p = qMax<qsizetype>(from, 0); p + what.size() <= text.size(); ++p) {
        const QStringView candidate = QStringView(text).mid(p, what.size());
        const bool same = matchCase ? candidate == what : candidate.compare(what, Qt::CaseInsensitive) == 0;
        if (!same)
            continue;
        if (wholeWord) {
            const qsizetype end = p + what.size();
            if ((p > 0 && isWord(codePointEndingAt(text, p))) || (end < text.size() && isWord(codePointAt(text, end))))
                continue;
        }
        return p;
    }
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool matchCase = input.ConsumeBool();
    const bool wholeWord = input.ConsumeBool();
    const int fromByte = input.ConsumeIntegralInRange<int>(-2, 64);
    const QString what = makeText(input, 4);
    const QString text = makeText(input, 200);
    const qsizetype from = fromByte;

    const qsizetype found = TextSearchFind(text, from, what, matchCase, wholeWord);
    const qsizetype expected = referenceFind(text, from, what, matchCase, wholeWord);
    FUZZ_CHECK(found == expected, "text", text, "what", what, "from", (long long)from, "match case",
               (long long)matchCase, "whole word", (long long)wholeWord, "found", (long long)found, "expected",
               (long long)expected);
    return 0;
}
