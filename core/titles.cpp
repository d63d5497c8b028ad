#include "titles.h"

#include "generatedpage.h"
#include "korvelerror.h"
#include "pagecharset.h"
#include "textfile.h"

#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Whether a title's bytes read the same in every charset a page may
// declare (only ISO-2022-JP gives ASCII another meaning, after an ESC).
bool plainAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\x1B')
            return false;
    }
    return true;
}

// A title's text from its bytes in the page's charset, line breaks as CR LF,
// control characters as spaces.
QString titleText(QByteArrayView bytes, const PageCharset &charset)
{
    QString text = plainAscii(bytes) ? QString::fromLatin1(bytes) : decodeTitleBytes(bytes, charset);
    if (text.contains(u'\r') || text.contains(u'\n'))
        text = TextFile::toCrLf(TextFile::toLf(text));
    controlsToSpaces(text);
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
    controlsToSpaces(r.title);
    return r;
}

QString titleAsDescription(const QString &title)
{
    if (std::none_of(title.begin(), title.end(), [](QChar c) { return c == u'<' || c == u'>'; }))
        return title;
    QString out;
    out.reserve(title.size() + 8);
    for (const QChar c : title) {
        if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

namespace {

constexpr qsizetype LongestTag = 8; // "</title>"
constexpr qsizetype firstPieceSize = 4096;

// The bits set in a 16-bit mask (without a library call where the processor
// has no instruction for it).
qsizetype bitCount(unsigned x)
{
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return qsizetype((x + (x >> 8)) & 0x1Fu);
}

// Offsets in the CR LF text that TextFile::read + TextFile::toCrLf make of a
// file's bytes, counted both ways the file may be read: every line break
// (CR LF, lone LF, lone CR) counts two; a character counts one (UTF-8: a
// character beyond U+FFFF counts two, as a surrogate pair). Bytes must come in
// order, in as many calls as they like.
struct OffsetCounter
{
    qsizetype utf8 = 0;
    qsizetype latin1 = 0;
    bool afterCr = false;
    bool nonAscii = false;

    void add(const unsigned char *p, qsizetype n)
    {
        qsizetype i = 0;
#if defined(__SSE2__)
        // Sixteen bytes at a time: line breaks, continuation bytes and the
        // lead bytes of four-byte sequences are counted from bit masks.
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i belowLead = _mm_set1_epi8(char(0xC0)); // signed: 0x80..0xBF are below it
        const __m128i aboveF0 = _mm_set1_epi8(char(0xEF));   // signed: 0xF0..0xFF (and ASCII) are above it
        for (; n - i >= 16; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            const unsigned crs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
            const unsigned lfs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
            const unsigned highs = unsigned(_mm_movemask_epi8(v));
            if ((crs | lfs | highs) == 0) {
                utf8 += 16;
                latin1 += 16;
                afterCr = false;
                continue;
            }
            // An LF right after a CR adds nothing; every other line break two.
            const unsigned pairs = lfs & ((crs << 1) | unsigned(afterCr));
            const qsizetype plain = 16 + bitCount(crs) + bitCount(lfs) - 2 * bitCount(pairs);
            latin1 += plain;
            if (highs) {
                nonAscii = true;
                const unsigned continuations = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(v, belowLead)));
                const unsigned fourByteLeads = highs & unsigned(_mm_movemask_epi8(_mm_cmpgt_epi8(v, aboveF0)));
                utf8 += plain - bitCount(continuations) + bitCount(fourByteLeads);
            } else {
                utf8 += plain;
            }
            afterCr = (crs >> 15) != 0;
        }
#endif
        while (i < n) {
            // Eight plain ASCII characters (no CR, no LF) at a time.
            if (n - i >= 8) {
                quint64 word;
                std::memcpy(&word, p + i, 8);
                constexpr quint64 ones = 0x0101010101010101ULL;
                constexpr quint64 highs = 0x8080808080808080ULL;
                const auto hasByte = [](quint64 w, quint64 b) {
                    const quint64 x = w ^ (ones * b);
                    return ((x - ones) & ~x & highs) != 0;
                };
                if (!(word & highs) && !hasByte(word, '\r') && !hasByte(word, '\n')) {
                    utf8 += 8;
                    latin1 += 8;
                    afterCr = false;
                    i += 8;
                    continue;
                }
            }
            const unsigned char c = p[i++];
            if (c == '\r') {
                utf8 += 2;
                latin1 += 2;
                afterCr = true;
                continue;
            }
            if (c == '\n') {
                if (!afterCr) {
                    utf8 += 2;
                    latin1 += 2;
                }
                afterCr = false;
                continue;
            }
            afterCr = false;
            ++latin1;
            if (c < 0x80) {
                ++utf8;
            } else {
                nonAscii = true;
                if (c >= 0xF0)
                    utf8 += 2; // four-byte sequence: a surrogate pair
                else if (c >= 0xC0)
                    utf8 += 1; // lead byte; continuation bytes add nothing
            }
        }
    }
};

// Whether bytes given in order, in as many calls as they like, are valid
// UTF-8 as QByteArrayView::isValidUtf8 judges it (no overlong forms, no
// surrogates, nothing beyond U+10FFFF, no sequence cut off at the end).
struct Utf8Check
{
    bool valid = true;
    int need = 0; // continuation bytes still to come
    unsigned char low = 0x80;
    unsigned char high = 0xBF;

    void add(const unsigned char *p, qsizetype n)
    {
        for (qsizetype i = 0; i < n && valid; ++i) {
#if defined(__SSE2__)
            if (need == 0) {
                while (n - i >= 16 && _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i))) == 0)
                    i += 16;
                if (i == n)
                    break;
            }
#endif
            if (need == 0 && n - i >= 8) {
                quint64 word;
                std::memcpy(&word, p + i, 8);
                if (!(word & 0x8080808080808080ULL)) {
                    i += 7;
                    continue;
                }
            }
            const unsigned char c = p[i];
            if (need > 0) {
                if (c < low || c > high)
                    valid = false;
                low = 0x80;
                high = 0xBF;
                --need;
            } else if (c >= 0x80) {
                if (c >= 0xC2 && c <= 0xDF) {
                    need = 1;
                } else if (c >= 0xE0 && c <= 0xEF) {
                    need = 2;
                    if (c == 0xE0)
                        low = 0xA0;
                    else if (c == 0xED)
                        high = 0x9F;
                } else if (c >= 0xF0 && c <= 0xF4) {
                    need = 3;
                    if (c == 0xF0)
                        low = 0x90;
                    else if (c == 0xF4)
                        high = 0x8F;
                } else {
                    valid = false;
                }
            }
        }
    }
    bool validAtEnd() const { return valid && need == 0; }
};

// Where a tag first stands: its byte position and its offset both ways.
struct Hit
{
    qint64 byte = -1;
    qsizetype utf8 = 0;
    qsizetype latin1 = 0;

    bool found() const { return byte >= 0; }
};

enum Tag { LowerOpen, LowerClose, UpperOpen, UpperClose, TagCount };

// The tag that starts at p (a "<"), with left bytes from p on in the window;
// TagCount for none, or for a tag not whole in the window.
Tag tagAt(const char *p, qsizetype left)
{
    const auto is = [&](const char *tag, qsizetype size) { return left >= size && std::memcmp(p, tag, size) == 0; };
    if (left < 2)
        return TagCount;
    if (p[1] == '/') {
        if (is("</title>", 8))
            return LowerClose;
        if (is("</TITLE>", 8))
            return UpperClose;
    } else if (is("<title>", 7)) {
        return LowerOpen;
    } else if (is("<TITLE>", 7)) {
        return UpperOpen;
    }
    return TagCount;
}

QString tooLarge(qint64 size)
{
    const QLocale locale;
    return KorvelError::tr("The file has %1; a title is looked for in the first %2 of a file only.")
        .arg(locale.formattedDataSize(size), locale.formattedDataSize(TextFile::maxWholeFileSize));
}

QString titleTooLong()
{
    return KorvelError::tr("Its title is longer than %1.").arg(QLocale().formattedDataSize(maxTitleBytes));
}

// The CR LF text's characters in [from, to), decoding the file from its start
// in pieces (for a range that hangs on a remembered position, whose bytes are
// not known).
template <class Source>
QString crlfSlice(Source &file, bool utf8, bool bom, qsizetype from, qsizetype to, QByteArray &buffer,
                  qsizetype pieceSize)
{
    QString out;
    out.reserve(to - from);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    qint64 pos = utf8 && bom ? 3 : 0;
    qsizetype offset = 0;
    bool afterCr = false;
    buffer.resize(pieceSize);
    const auto put = [&](QChar c) {
        if (offset >= from && offset < to)
            out += c;
        ++offset;
    };
    while (offset < to) {
        const qint64 n = file.readAt(pos, buffer.data(), pieceSize);
        pos += n;
        const QByteArrayView bytes(buffer.constData(), n);
        const QString piece = utf8 ? decoder.decode(bytes) : QString::fromLatin1(bytes);
        for (const QChar c : piece) {
            if (c == u'\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = c == u'\r';
            if (c == u'\r' || c == u'\n') {
                put(u'\r');
                put(u'\n');
            } else {
                put(c);
            }
            if (offset >= to)
                break;
        }
        if (n < pieceSize)
            break;
    }
    return out;
}

// The charset the page declares at its start.
template <class Source>
PageCharset charsetOf(Source &file)
{
    char head[charsetPrescanBytes];
    const qint64 n = file.readAt(0, head, charsetPrescanBytes);
    return pageCharset(QByteArrayView(head, n));
}

// A page in UTF-16 (it starts with a byte order mark) is read whole, as
// text; the offsets then count in that text.
template <class Source>
TitleResult readUtf16Title(Source &file, qsizetype base, bool littleEndian, QByteArray &buffer)
{
    buffer.clear();
    constexpr qint64 piece = qint64(1) << 16;
    for (qint64 n = piece; n == piece;) {
        if (buffer.size() >= TextFile::maxWholeFileSize)
            throw file.error(tooLarge(std::max(file.size(), qint64(buffer.size()) + 1)));
        const qsizetype at = buffer.size();
        buffer.resize(at + piece);
        n = file.readAt(at, buffer.data() + at, piece);
        buffer.resize(at + n);
    }
    const PageCharset charset{littleEndian ? PageCharset::Utf16LE : PageCharset::Utf16BE, {}, 2};
    const QString text = TextFile::toCrLf(TextFile::toLf(decodeTitleBytes(QByteArrayView(buffer).sliced(2), charset)));
    TitleResult r = ExtractTitle(text, base);
    if (r.hasTitle() && r.length * 2 > maxTitleBytes)
        throw file.error(titleTooLong());
    return r;
}

template <class Source>
TitleResult readTitle(Source &file, qsizetype base, QByteArray &buffer, qsizetype pieceSize)
{
    pieceSize = std::max<qsizetype>(pieceSize, 1);
    constexpr qsizetype overlap = LongestTag - 1;
    buffer.resize(overlap + pieceSize);
    auto *const data = reinterpret_cast<unsigned char *>(buffer.data());

    OffsetCounter count;
    Utf8Check check;
    std::array<Hit, TagCount> hits;
    // A BOM is dropped from the text: the UTF-8 offsets start one lower (its
    // first byte counts one, the others nothing).
    const QByteArrayView utf8Bom("\xEF\xBB\xBF");
    bool bom = false;
    if (pieceSize < utf8Bom.size()) {
        char head[3];
        const qint64 n = file.readAt(0, head, 3);
        bom = n == 3 && QByteArrayView(head, 3) == utf8Bom;
        if (n >= 2 && (QByteArrayView(head, 2) == "\xFF\xFE" || QByteArrayView(head, 2) == "\xFE\xFF"))
            return readUtf16Title(file, base, head[0] == '\xFF', buffer);
    }

    // Pieces are read after the last few bytes of the one before (a tag may
    // stand across the join); bytes are counted up to where a tag could
    // still begin.
    enum class State { Tags, Encoding, Done };
    State state = State::Tags;
    bool asciiBefore = false; // no other byte than ASCII before the title's end
    qint64 pos = 0;           // of the next piece
    qsizetype carried = 0;    // bytes kept at the buffer's start
    qint64 counted = 0;       // bytes counted and checked
    qint64 windowStart = 0;   // the file offset of the buffer's first byte
    qsizetype windowSize = 0; // and the bytes it holds
    while (state != State::Done) {
        // A page's title mostly stands in its first few hundred bytes: the
        // first piece is small.
        const qsizetype wanted = pos == 0 ? std::min(pieceSize, firstPieceSize) : pieceSize;
        const qint64 n = file.readAt(pos, buffer.data() + carried, wanted);
        if (pos >= TextFile::maxWholeFileSize && n > 0)
            throw file.error(tooLarge(std::max(file.size(), pos + n)));
        if (pos == 0 && n >= utf8Bom.size())
            bom = QByteArrayView(buffer.constData(), utf8Bom.size()) == utf8Bom;
        if (pos == 0 && n >= 2) {
            const QByteArrayView mark(buffer.constData(), 2);
            if (mark == "\xFF\xFE" || mark == "\xFE\xFF")
                return readUtf16Title(file, base, mark == "\xFF\xFE", buffer);
        }
        if (pos == 0 && bom)
            count.utf8 = -1;
        const bool atEnd = n < wanted;
        windowStart = pos - carried;
        windowSize = carried + qsizetype(n);
        const auto advance = [&](qint64 to) {
            if (to <= counted)
                return;
            const unsigned char *from = data + (counted - windowStart);
            // Once the tags are decided only the encoding is still in question.
            if (state == State::Tags)
                count.add(from, qsizetype(to - counted));
            if (check.valid)
                check.add(from, qsizetype(to - counted));
            counted = to;
        };

        if (state == State::Tags) {
            // Every "<" of the window in order, for the first of each tag.
            // Once "<title>" is seen the upper-case tags no longer count. A
            // tag cut off at the window's end is found whole in the next one.
            const char *const begin = buffer.constData();
            const char *const end = begin + windowSize;
            for (const char *p = begin; state == State::Tags && p < end; ++p) {
                p = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
                if (!p)
                    break;
                const Tag tag = tagAt(p, end - p);
                if (tag == TagCount || hits[tag].found() || (tag >= UpperOpen && hits[LowerOpen].found()))
                    continue;
                const qint64 byte = windowStart + (p - begin);
                advance(byte);
                hits[tag] = {byte, count.utf8, count.latin1};
                if (hits[LowerOpen].found() && hits[LowerClose].found()) {
                    // The tags are decided; the encoding matters only when
                    // other than ASCII comes before the title's end.
                    asciiBefore = !count.nonAscii;
                    state = asciiBefore || !check.valid ? State::Done : State::Encoding;
                }
            }
        }
        if (state == State::Encoding && !check.valid)
            state = State::Done;
        if (state == State::Done)
            break;
        advance(atEnd ? windowStart + windowSize : windowStart + std::max<qsizetype>(windowSize - overlap, 0));
        if (state == State::Encoding && !check.valid)
            break;
        if (atEnd)
            break;
        pos += n;
        carried = std::min<qsizetype>(overlap, windowSize);
        std::memmove(buffer.data(), buffer.constData() + windowSize - carried, size_t(carried));
    }

    // UTF-8 when the whole file is valid UTF-8 (a scan that stopped early
    // stopped at a byte that is not); when only ASCII comes before the title's
    // end either reading gives the same.
    const bool utf8 = asciiBefore || check.validAtEnd();
    const auto offset = [&](const Hit &h) { return utf8 ? h.utf8 : h.latin1; };

    TitleResult r;
    r.upperCasePair = !hits[LowerOpen].found();
    const Hit &open = hits[r.upperCasePair ? UpperOpen : LowerOpen];
    const Hit &close = hits[r.upperCasePair ? UpperClose : LowerClose];
    if (open.found())
        r.openPos = offset(open);
    if (!close.found())
        return r;
    r.closePos = offset(close);

    if (open.found()) {
        qint64 from = open.byte + OpeningTagLength;
        qint64 to = close.byte;
        if (to < from) {
            std::swap(from, to);
            r.start = r.closePos;
            r.length = r.openPos + OpeningTagLength - r.closePos;
        } else {
            r.start = r.openPos + OpeningTagLength;
            r.length = r.closePos - r.start;
        }
        if (to - from > maxTitleBytes)
            throw file.error(titleTooLong());
        // Most titles are still in the last piece read.
        QByteArray bytes;
        if (from >= windowStart && to <= windowStart + windowSize) {
            bytes = QByteArray(buffer.constData() + (from - windowStart), to - from);
        } else {
            bytes.resize(to - from);
            bytes.resize(file.readAt(from, bytes.data(), to - from));
        }
        // The charset matters only for a title of other than plain ASCII.
        r.title = titleText(bytes, plainAscii(bytes) ? PageCharset() : charsetOf(file));
        return r;
    }

    // No opening tag: the range hangs on the remembered position, and its
    // bytes are found by decoding the text up to its end.
    const qsizetype textLength = utf8 ? count.utf8 : count.latin1;
    setRange(r, base, r.closePos, textLength);
    if (r.length > maxTitleBytes)
        throw file.error(titleTooLong());
    // The range's characters as the file's text has them, back to the
    // bytes they came from, then read in the page's charset.
    QString slice = crlfSlice(file, utf8, bom, r.start, r.start + r.length, buffer, pieceSize);
    const bool ascii =
        std::all_of(slice.cbegin(), slice.cend(), [](QChar c) { return c.unicode() < 0x80 && c != u'\x1B'; });
    const PageCharset charset = ascii ? PageCharset() : charsetOf(file);
    if (ascii || (utf8 && (charset.kind == PageCharset::Undeclared || charset.kind == PageCharset::Utf8))) {
        // Already the text the bytes are (a range may cut a surrogate pair,
        // which has no bytes of its own).
        controlsToSpaces(slice);
        r.title = slice;
    } else {
        r.title = titleText(utf8 ? slice.toUtf8() : slice.toLatin1(), charset);
    }
    return r;
}

// A file whose first bytes are read once, when it is opened: the check for
// one of Korvel's own pages and the title's first piece (and the charset's
// prescan) share that one read.
class HeadReadFile
{
public:
    HeadReadFile(RegularFile &file, QByteArray &head) : m_file(file), m_head(head)
    {
        static_assert(firstPieceSize >= GeneratedPageHeadBytes && firstPieceSize >= charsetPrescanBytes);
        m_head.resize(firstPieceSize);
        m_head.resize(m_file.readAt(0, m_head.data(), firstPieceSize));
        m_whole = m_head.size() < firstPieceSize;
    }
    const QByteArray &head() const { return m_head; }
    qint64 size() const { return m_file.size(); }
    qint64 readAt(qint64 offset, char *data, qint64 n)
    {
        qint64 got = 0;
        if (offset < m_head.size()) {
            got = std::min<qint64>(n, m_head.size() - offset);
            std::memcpy(data, m_head.constData() + offset, size_t(got));
        }
        // A file that ended within the head is not read again (as a file
        // read to its end is not).
        if (got < n && !m_whole)
            got += m_file.readAt(offset + got, data + got, n - got);
        return got;
    }
    KorvelError error(const QString &reason) const { return m_file.error(reason); }

private:
    RegularFile &m_file;
    QByteArray &m_head;
    bool m_whole = false;
};

// Bytes in memory, read as a file is.
class BytesSource
{
public:
    explicit BytesSource(QByteArrayView bytes) : m_bytes(bytes) { }
    qint64 size() const { return m_bytes.size(); }
    qint64 readAt(qint64 offset, char *data, qint64 n) const
    {
        if (offset >= m_bytes.size())
            return 0;
        n = std::min<qint64>(n, m_bytes.size() - offset);
        std::memcpy(data, m_bytes.data() + offset, size_t(n));
        return n;
    }
    KorvelError error(const QString &reason) const { return KorvelError(reason); }

private:
    QByteArrayView m_bytes;
};

} // namespace

TitleResult titleOfBytes(QByteArrayView bytes, qsizetype base)
{
    BytesSource source(bytes);
    QByteArray buffer;
    return readTitle(source, base, buffer, titlePieceSize);
}

TitleResult titleOfFile(const QString &path, qsizetype base, const QString &shown)
{
    RegularFile file(path, shown);
    QByteArray buffer;
    return readTitle(file, base, buffer, titlePieceSize);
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
    QString description = !r.hasTitle() ? NoTitleFound
        : r.title.isEmpty()             ? TitleWasEmpty
                                        : titleAsDescription(r.title);
    if (result)
        *result = std::move(r);
    return description;
}

TitleResult PageTitleReader::read(const QString &path, const QString &shown, qsizetype base)
{
    RegularFile file(path, shown);
    return readTitle(file, base, m_buffer, m_pieceSize);
}

TitleResult PageTitleReader::read(const OpenFolder &folder, const QString &path, const std::function<QString()> &shown,
                                  qsizetype base)
{
    RegularFile file(folder, path, shown);
    return readTitle(file, base, m_buffer, m_pieceSize);
}

std::optional<TitleResult> PageTitleReader::readPage(const OpenFolder &folder, const QString &path,
                                                     const std::function<QString()> &shown, qsizetype base)
{
    RegularFile file(folder, path, shown);
    HeadReadFile headed(file, m_head);
    const QByteArray &head = headed.head();
    if (isGeneratedPageHead(
            QByteArray::fromRawData(head.constData(), std::min<qsizetype>(head.size(), GeneratedPageHeadBytes))))
        return std::nullopt;
    return readTitle(headed, base, m_buffer, m_pieceSize);
}

QString AllTitlesRun::descriptionForFile(const QString &path, const QString &shown, TitleResult *result)
{
    TitleResult r = m_reader.read(path, shown, m_remembered);
    return describe(r, result);
}

QString AllTitlesRun::descriptionForFile(const OpenFolder &folder, const QString &path,
                                         const std::function<QString()> &shown, TitleResult *result)
{
    TitleResult r = m_reader.read(folder, path, shown, m_remembered);
    return describe(r, result);
}

std::optional<QString> AllTitlesRun::descriptionForPage(const OpenFolder &folder, const QString &path,
                                                        const std::function<QString()> &shown, TitleResult *result)
{
    std::optional<TitleResult> r = m_reader.readPage(folder, path, shown, m_remembered);
    if (!r)
        return std::nullopt;
    return describe(*r, result);
}

QString AllTitlesRun::descriptionForResult(TitleResult found, TitleResult *result)
{
    return describe(found, result);
}

} // namespace korvel
