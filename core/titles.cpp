#include "titles.h"

#include "korvelerror.h"
#include "textfile.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace korvel {

namespace {

constexpr qsizetype OpeningTagLength = 7;

struct TagPair
{
    const char *opening;
    const char *closing;
};

constexpr TagPair LowerPair{"<title>", "</title>"};
constexpr TagPair UpperPair{"<TITLE>", "</TITLE>"};

// The title range for an opening position q (or the base standing in for it)
// and a closing position c, clamped into a text of the given length.
void setRange(TitleResult &r, qsizetype q, qsizetype c, qsizetype textLength)
{
    qsizetype from = q + OpeningTagLength;
    qsizetype to = c;
    if (to < from)
        std::swap(from, to);
    from = std::clamp<qsizetype>(from, 0, textLength);
    to = std::clamp<qsizetype>(to, from, textLength);
    r.start = from;
    r.length = to - from;
}

qsizetype findBytes(QByteArrayView haystack, const char *needle)
{
    const size_t n = std::strlen(needle);
    if (haystack.size() < qsizetype(n))
        return -1;
    const void *hit = memmem(haystack.data(), size_t(haystack.size()), needle, n);
    return hit ? static_cast<const char *>(hit) - haystack.data() : -1;
}

bool hasNonAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// Offsets in the CR LF text that TextFile::read + TextFile::toCrLf make of a
// file's bytes: every line break (CR LF, lone LF, lone CR) counts two, and
// characters count in UTF-16 units of the file's encoding.
class CrLfCounter
{
public:
    CrLfCounter(QByteArrayView bytes, bool utf8, bool bom) : m_bytes(bytes), m_utf8(utf8), m_pos(bom ? 3 : 0) { }

    // The offset of byte position pos; positions must not decrease between calls.
    qsizetype offsetAt(qsizetype pos)
    {
        const char *p = m_bytes.data();
        for (; m_pos < pos; ++m_pos) {
            const auto c = static_cast<unsigned char>(p[m_pos]);
            if (c == '\r')
                m_offset += 2;
            else if (c == '\n')
                m_offset += (m_pos > 0 && p[m_pos - 1] == '\r') ? 0 : 2;
            else if (c < 0x80 || !m_utf8)
                m_offset += 1;
            else if (c >= 0xF0)
                m_offset += 2; // four-byte sequence: a surrogate pair
            else if (c >= 0xC0)
                m_offset += 1; // lead byte; continuation bytes add nothing
        }
        return m_offset;
    }

private:
    QByteArrayView m_bytes;
    bool m_utf8;
    qsizetype m_pos;
    qsizetype m_offset = 0;
};

QString decodeSlice(QByteArrayView bytes, bool utf8)
{
    QString text;
    if (utf8) {
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        text = decoder.decode(bytes);
    } else {
        text = QString::fromLatin1(bytes);
    }
    if (text.contains(u'\r') || text.contains(u'\n'))
        text = TextFile::toCrLf(TextFile::toLf(text));
    return text;
}

} // namespace

TitleResult ExtractTitle(QStringView text, qsizetype base)
{
    TitleResult r;
    r.openPos = text.indexOf(QLatin1StringView(LowerPair.opening));
    if (r.openPos < 0) {
        r.upperCasePair = true;
        r.openPos = text.indexOf(QLatin1StringView(UpperPair.opening));
    }
    const TagPair &pair = r.upperCasePair ? UpperPair : LowerPair;
    r.closePos = text.indexOf(QLatin1StringView(pair.closing));
    if (r.closePos < 0)
        return r;
    setRange(r, r.openPos >= 0 ? r.openPos : base, r.closePos, text.size());
    r.title = text.sliced(r.start, r.length).toString();
    return r;
}

QString AllTitlesRun::descriptionFor(QStringView crlfText, TitleResult *result)
{
    TitleResult r = ExtractTitle(crlfText, m_remembered);
    return describe(r, result);
}

QString AllTitlesRun::describe(TitleResult &r, TitleResult *result)
{
    if (r.openPos >= 0)
        m_remembered = r.openPos;
    QString description = !r.hasTitle() ? NoTitleFound : r.title.isEmpty() ? TitleWasEmpty : r.title;
    if (result)
        *result = std::move(r);
    return description;
}

QString AllTitlesRun::descriptionForFile(const QString &path, const QString &displayName, TitleResult *result)
{
    // The tags are ASCII, and ASCII bytes stand for themselves in both
    // encodings a file may be read in, so they are searched on the bytes.
    // Only the title itself is decoded; the UTF-8 or Latin-1 decision is made
    // (on the whole file) only when non-ASCII bytes come before the title's
    // end, where it changes offsets or the title's characters.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw KorvelError::cannotOpenFile(displayName);
    // One read straight into the reused buffer. A file that reports no size
    // (a pipe, say) is read to its end instead.
    const qint64 size = file.size();
    if (size > 0) {
        m_buffer.resize(size);
        const qint64 got = file.read(m_buffer.data(), size);
        if (got < 0)
            throw KorvelError::cannotOpenFile(displayName);
        m_buffer.resize(got);
    } else {
        m_buffer = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw KorvelError::cannotOpenFile(displayName);
    }
    file.close();

    const QByteArrayView bytes(m_buffer);
    TitleResult r;
    qsizetype open = findBytes(bytes, LowerPair.opening);
    if (open < 0) {
        r.upperCasePair = true;
        open = findBytes(bytes, UpperPair.opening);
    }
    const qsizetype close = findBytes(bytes, (r.upperCasePair ? UpperPair : LowerPair).closing);

    if (open < 0) {
        if (close < 0)
            return describe(r, result);
        // The range hangs on the remembered position, an offset that may fall
        // anywhere in this file's text: take the whole text's way.
        return descriptionFor(TextFile::toCrLf(TextFile::decode(m_buffer).text), result);
    }

    const qsizetype end = close < 0 ? open : std::max(open + OpeningTagLength, close);
    bool utf8 = true;
    bool bom = false;
    if (hasNonAscii(bytes.first(end))) {
        const TextFormat format = TextFile::detectFormat(bytes);
        utf8 = format.encoding == TextEncoding::Utf8;
        bom = format.bom;
    }
    CrLfCounter counter(bytes, utf8, bom);
    if (close >= 0 && close < open) {
        r.closePos = counter.offsetAt(close);
        r.openPos = counter.offsetAt(open);
        r.start = r.closePos;
        r.length = r.openPos + OpeningTagLength - r.closePos;
        r.title = decodeSlice(bytes.sliced(close, open + OpeningTagLength - close), utf8);
    } else {
        r.openPos = counter.offsetAt(open);
        if (close >= 0) {
            r.closePos = counter.offsetAt(close);
            r.start = r.openPos + OpeningTagLength;
            r.length = r.closePos - r.start;
            r.title = decodeSlice(bytes.sliced(open + OpeningTagLength, close - open - OpeningTagLength), utf8);
        }
    }
    return describe(r, result);
}

} // namespace korvel
