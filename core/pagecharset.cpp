/*
 * Works out which charset an HTML page is written in and turns the raw bytes of its title into
 * text. The start of the page is searched for a byte order mark, then for a meta tag whose label
 * the table knows; the result holds a decoder kind, iconv's name where one is needed, and the
 * length of the mark. Decoding takes that result and picks Qt, the windows-1252 table or iconv,
 * and guesses between UTF-8 and windows-1252 when nothing was declared. Replacing control
 * characters is a separate step on the decoded text. No state is kept between calls.
 */
#include "pagecharset.h"

#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <iconv.h>

namespace korvel {

namespace {

// windows-1252's 0x80-0x9F; the five bytes it leaves unassigned stand for
// the C1 controls of the same number, as in a browser.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(QByteArrayView bytes)
{
    // One byte gives exactly one UTF-16 unit, so the size is known beforehand and the loop fills
    // the whole uninitialized string.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (const char c : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and miss the range test.
        // With the cast 0x80 picks entry 0, U+20AC, while 0xE9 lies above the table and stands for
        // U+00E9.
        const auto b = static_cast<unsigned char>(c);
        *to++ = QChar(b >= 0x80 && b < 0xA0 ? windows1252High[b - 0x80] : char16_t(b));
    }
    return out;
}

// Bad bytes become U+FFFD; a U+FEFF at the start is a character like any
// other (the page's own mark was before the title).
QString fromUtf8(QByteArrayView bytes)
{
    // Stateless, because the bytes come in one piece: a sequence cut off at the end counts as bad
    // at once instead of being held for a later call.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// In this code only a byte order mark leads here. A meta label that says UTF-16 is turned into
// UTF-8 by charsetForLabel.
QString fromUtf16(QByteArrayView bytes, bool littleEndian)
{
    QStringDecoder decoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// Through the system's converter, each byte it cannot take becoming U+FFFD.
// An empty result with ok false: the converter does not know the charset.
QString throughIconv(QByteArrayView bytes, const QByteArray &name, bool *ok)
{
    *ok = false;
    // The target is UTF-8 for every source charset, so a replacement character can be appended as
    // three plain bytes and fromUtf8 makes the string at the end.
    iconv_t cd = iconv_open("UTF-8", name.constData());
    if (cd == iconv_t(-1))
        return QString();
    *ok = true;
    QByteArray out;
    out.reserve(bytes.size() * 2 + 16);
    char buffer[1024];
    // iconv's signature wants a non-const pointer, but it only reads the input. It moves in
    // forward and lowers inLeft as it goes, and the loop relies on both.
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        char *to = buffer;
        size_t toLeft = sizeof buffer;
        const size_t done = iconv(cd, &in, &inLeft, &to, &toLeft);
        // errno is saved before the append below, which may allocate memory and change it.
        const int error = done == size_t(-1) ? errno : 0;
        // Also after an error the buffer holds what was converted up to that point, so it is kept
        // before the error is looked at.
        out.append(buffer, to - buffer);
        if (done != size_t(-1))
            break;
        // Only the buffer was full. The input position already stands behind the converted part,
        // so the next turn goes on from there with an empty buffer.
        if (error == E2BIG)
            continue;
        if (error != EILSEQ && error != EINVAL)
            break;
        // A byte the charset does not have, or a character cut off at the
        // end: one replacement character, and on after the byte.
        out.append("\xEF\xBF\xBD");
        // One byte is dropped for each replacement character, so the input shrinks on every such
        // turn and the loop ends even when nothing in it can be converted.
        ++in;
        --inLeft;
    }
    // The end of the input brings a converter that holds a state back to
    // its start.
    while (true) {
        char *to = buffer;
        size_t toLeft = sizeof buffer;
        // With no input given, iconv writes out what it still holds, which may include a character
        // kept back in case the next one combined with it. This can fill the buffer too, hence the
        // repeat on E2BIG.
        const size_t done = iconv(cd, nullptr, nullptr, &to, &toLeft);
        out.append(buffer, to - buffer);
        if (done != size_t(-1) || errno != E2BIG)
            break;
    }
    iconv_close(cd);
    return fromUtf8(out);
}

// One row of the table. The label must be in lower case, because charsetForLabel lowers the page's
// label before it compares the two.
struct Label
{
    const char *label;
    const char *name; // iconv's name, or one of the kinds below
};

// These three are told apart by address, not by their text. A row has to use the constant itself;
// the same text written out as a literal could miss the comparison and be handed to iconv_open as
// a name.
constexpr char utf8Name[] = "=utf-8";
constexpr char utf16Name[] = "=utf-16";
constexpr char w1252Name[] = "=windows-1252";

// The browsers' labels (the WHATWG Encoding Standard's table) and the
// converter each one is read with. The single-byte and East Asian decoders
// of a browser are Windows' code pages where the two differ.
constexpr Label labels[] = {
    {"unicode-1-1-utf-8", utf8Name},
    {"unicode11utf8", utf8Name},
    {"unicode20utf8", utf8Name},
    {"utf-8", utf8Name},
    {"utf8", utf8Name},
    {"x-unicode20utf8", utf8Name},
    {"866", "CP866"},
    {"cp866", "CP866"},
    {"csibm866", "CP866"},
    {"ibm866", "CP866"},
    {"csisolatin2", "ISO-8859-2"},
    {"iso-8859-2", "ISO-8859-2"},
    {"iso-ir-101", "ISO-8859-2"},
    {"iso8859-2", "ISO-8859-2"},
    {"iso88592", "ISO-8859-2"},
    {"iso_8859-2", "ISO-8859-2"},
    {"iso_8859-2:1987", "ISO-8859-2"},
    {"l2", "ISO-8859-2"},
    {"latin2", "ISO-8859-2"},
    {"csisolatin3", "ISO-8859-3"},
    {"iso-8859-3", "ISO-8859-3"},
    {"iso-ir-109", "ISO-8859-3"},
    {"iso8859-3", "ISO-8859-3"},
    {"iso88593", "ISO-8859-3"},
    {"iso_8859-3", "ISO-8859-3"},
    {"iso_8859-3:1988", "ISO-8859-3"},
    {"l3", "ISO-8859-3"},
    {"latin3", "ISO-8859-3"},
    {"csisolatin4", "ISO-8859-4"},
    {"iso-8859-4", "ISO-8859-4"},
    {"iso-ir-110", "ISO-8859-4"},
    {"iso8859-4", "ISO-8859-4"},
    {"iso88594", "ISO-8859-4"},
    {"iso_8859-4", "ISO-8859-4"},
    {"iso_8859-4:1988", "ISO-8859-4"},
    {"l4", "ISO-8859-4"},
    {"latin4", "ISO-8859-4"},
    {"csisolatincyrillic", "ISO-8859-5"},
    {"cyrillic", "ISO-8859-5"},
    {"iso-8859-5", "ISO-8859-5"},
    {"iso-ir-144", "ISO-8859-5"},
    {"iso8859-5", "ISO-8859-5"},
    {"iso88595", "ISO-8859-5"},
    {"iso_8859-5", "ISO-8859-5"},
    {"iso_8859-5:1988", "ISO-8859-5"},
    {"arabic", "ISO-8859-6"},
    {"asmo-708", "ISO-8859-6"},
    {"csiso88596e", "ISO-8859-6"},
    {"csiso88596i", "ISO-8859-6"},
    {"csisolatinarabic", "ISO-8859-6"},
    {"ecma-114", "ISO-8859-6"},
    {"iso-8859-6", "ISO-8859-6"},
    {"iso-8859-6-e", "ISO-8859-6"},
    {"iso-8859-6-i", "ISO-8859-6"},
    {"iso-ir-127", "ISO-8859-6"},
    {"iso8859-6", "ISO-8859-6"},
    {"iso88596", "ISO-8859-6"},
    {"iso_8859-6", "ISO-8859-6"},
    {"iso_8859-6:1987", "ISO-8859-6"},
    {"csisolatingreek", "ISO-8859-7"},
    {"ecma-118", "ISO-8859-7"},
    {"elot_928", "ISO-8859-7"},
    {"greek", "ISO-8859-7"},
    {"greek8", "ISO-8859-7"},
    {"iso-8859-7", "ISO-8859-7"},
    {"iso-ir-126", "ISO-8859-7"},
    {"iso8859-7", "ISO-8859-7"},
    {"iso88597", "ISO-8859-7"},
    {"iso_8859-7", "ISO-8859-7"},
    {"iso_8859-7:1987", "ISO-8859-7"},
    {"sun_eu_greek", "ISO-8859-7"},
    {"csiso88598e", "ISO-8859-8"},
    {"csisolatinhebrew", "ISO-8859-8"},
    {"hebrew", "ISO-8859-8"},
    {"iso-8859-8", "ISO-8859-8"},
    {"iso-8859-8-e", "ISO-8859-8"},
    {"iso-ir-138", "ISO-8859-8"},
    {"iso8859-8", "ISO-8859-8"},
    {"iso88598", "ISO-8859-8"},
    {"iso_8859-8", "ISO-8859-8"},
    {"iso_8859-8:1988", "ISO-8859-8"},
    {"visual", "ISO-8859-8"},
    {"csiso88598i", "ISO-8859-8"},
    {"iso-8859-8-i", "ISO-8859-8"},
    {"logical", "ISO-8859-8"},
    {"csisolatin6", "ISO-8859-10"},
    {"iso-8859-10", "ISO-8859-10"},
    {"iso-ir-157", "ISO-8859-10"},
    {"iso8859-10", "ISO-8859-10"},
    {"iso885910", "ISO-8859-10"},
    {"l6", "ISO-8859-10"},
    {"latin6", "ISO-8859-10"},
    {"iso-8859-13", "ISO-8859-13"},
    {"iso8859-13", "ISO-8859-13"},
    {"iso885913", "ISO-8859-13"},
    {"iso-8859-14", "ISO-8859-14"},
    {"iso8859-14", "ISO-8859-14"},
    {"iso885914", "ISO-8859-14"},
    {"csisolatin9", "ISO-8859-15"},
    {"iso-8859-15", "ISO-8859-15"},
    {"iso8859-15", "ISO-8859-15"},
    {"iso885915", "ISO-8859-15"},
    {"iso_8859-15", "ISO-8859-15"},
    {"l9", "ISO-8859-15"},
    {"iso-8859-16", "ISO-8859-16"},
    {"cskoi8r", "KOI8-R"},
    {"koi", "KOI8-R"},
    {"koi8", "KOI8-R"},
    {"koi8-r", "KOI8-R"},
    {"koi8_r", "KOI8-R"},
    {"koi8-ru", "KOI8-U"},
    {"koi8-u", "KOI8-U"},
    {"csmacintosh", "MACINTOSH"},
    {"mac", "MACINTOSH"},
    {"macintosh", "MACINTOSH"},
    {"x-mac-roman", "MACINTOSH"},
    {"dos-874", "CP874"},
    {"iso-8859-11", "CP874"},
    {"iso8859-11", "CP874"},
    {"iso885911", "CP874"},
    {"tis-620", "CP874"},
    {"windows-874", "CP874"},
    {"cp1250", "CP1250"},
    {"windows-1250", "CP1250"},
    {"x-cp1250", "CP1250"},
    {"cp1251", "CP1251"},
    {"windows-1251", "CP1251"},
    {"x-cp1251", "CP1251"},
    {"ansi_x3.4-1968", w1252Name},
    {"ascii", w1252Name},
    {"cp1252", w1252Name},
    {"cp819", w1252Name},
    {"csisolatin1", w1252Name},
    {"ibm819", w1252Name},
    {"iso-8859-1", w1252Name},
    {"iso-ir-100", w1252Name},
    {"iso8859-1", w1252Name},
    {"iso88591", w1252Name},
    {"iso_8859-1", w1252Name},
    {"iso_8859-1:1987", w1252Name},
    {"l1", w1252Name},
    {"latin1", w1252Name},
    {"us-ascii", w1252Name},
    {"windows-1252", w1252Name},
    {"x-cp1252", w1252Name},
    {"cp1253", "CP1253"},
    {"windows-1253", "CP1253"},
    {"x-cp1253", "CP1253"},
    {"cp1254", "CP1254"},
    {"csisolatin5", "CP1254"},
    {"iso-8859-9", "CP1254"},
    {"iso-ir-148", "CP1254"},
    {"iso8859-9", "CP1254"},
    {"iso88599", "CP1254"},
    {"iso_8859-9", "CP1254"},
    {"iso_8859-9:1989", "CP1254"},
    {"l5", "CP1254"},
    {"latin5", "CP1254"},
    {"windows-1254", "CP1254"},
    {"x-cp1254", "CP1254"},
    {"cp1255", "CP1255"},
    {"windows-1255", "CP1255"},
    {"x-cp1255", "CP1255"},
    {"cp1256", "CP1256"},
    {"windows-1256", "CP1256"},
    {"x-cp1256", "CP1256"},
    {"cp1257", "CP1257"},
    {"windows-1257", "CP1257"},
    {"x-cp1257", "CP1257"},
    {"cp1258", "CP1258"},
    {"windows-1258", "CP1258"},
    {"x-cp1258", "CP1258"},
    {"x-mac-cyrillic", "MAC-CYRILLIC"},
    {"x-mac-ukrainian", "MAC-CYRILLIC"},
    {"chinese", "GB18030"},
    {"csgb2312", "GB18030"},
    {"csiso58gb231280", "GB18030"},
    {"gb2312", "GB18030"},
    {"gb_2312", "GB18030"},
    {"gb_2312-80", "GB18030"},
    {"gbk", "GB18030"},
    {"iso-ir-58", "GB18030"},
    {"x-gbk", "GB18030"},
    {"gb18030", "GB18030"},
    {"big5", "BIG5-HKSCS"},
    {"big5-hkscs", "BIG5-HKSCS"},
    {"cn-big5", "BIG5-HKSCS"},
    {"csbig5", "BIG5-HKSCS"},
    {"x-x-big5", "BIG5-HKSCS"},
    {"cseucpkdfmtjapanese", "EUC-JP"},
    {"euc-jp", "EUC-JP"},
    {"x-euc-jp", "EUC-JP"},
    {"csiso2022jp", "ISO-2022-JP"},
    {"iso-2022-jp", "ISO-2022-JP"},
    {"csshiftjis", "CP932"},
    {"ms932", "CP932"},
    {"ms_kanji", "CP932"},
    {"shift-jis", "CP932"},
    {"shift_jis", "CP932"},
    {"sjis", "CP932"},
    {"windows-31j", "CP932"},
    {"x-sjis", "CP932"},
    {"cseuckr", "CP949"},
    {"csksc56011987", "CP949"},
    {"euc-kr", "CP949"},
    {"iso-ir-149", "CP949"},
    {"korean", "CP949"},
    {"ks_c_5601-1987", "CP949"},
    {"ks_c_5601-1989", "CP949"},
    {"ksc5601", "CP949"},
    {"ksc_5601", "CP949"},
    {"windows-949", "CP949"},
    {"csunicode", utf16Name},
    {"iso-10646-ucs-2", utf16Name},
    {"ucs-2", utf16Name},
    {"unicode", utf16Name},
    {"unicodefeff", utf16Name},
    {"utf-16", utf16Name},
    {"utf-16le", utf16Name},
    {"unicodefffe", utf16Name},
    {"utf-16be", utf16Name},
    // A declaration of the browsers' "user-defined" charset is read as windows-1252.
    {"x-user-defined", w1252Name},
};

// HTML's own set of white space. Unlike std::isspace it leaves out the vertical tab and does not
// depend on the locale.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// Changes ASCII letters only, whatever the locale, so the bytes of a multi-byte character pass
// through unchanged.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// word must be in lower case, since only the page's bytes are lowered.
bool startsWithNoCase(QByteArrayView bytes, qsizetype at, const char *word)
{
    const qsizetype n = qsizetype(std::strlen(word));
    // Tested first so that the loop cannot read past the end when the data stops in the middle of
    // a word.
    if (bytes.size() - at < n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        if (lower(bytes[at + i]) != word[i])
            return false;
    }
    return true;
}

// nextAttribute stores both parts in lower case, so they can be compared with lower-case text
// directly. An attribute without a value has an empty one.
struct Attribute
{
    QByteArray name;
    QByteArray value;
};

// One attribute of a tag from at on, as a browser's prescan reads it;
// false at the tag's end (at then stands after its ">", or at the end).
bool nextAttribute(QByteArrayView b, qsizetype &at, Attribute &attribute)
{
    const qsizetype n = b.size();
    // A slash separates attributes just as a space does, so the one in "/>" is stepped over and
    // the ">" is found next.
    while (at < n && (isSpace(b[at]) || b[at] == '/'))
        ++at;
    if (at >= n)
        return false;
    if (b[at] == '>') {
        ++at;
        return false;
    }
    // Callers pass the same object for each attribute and the text below is appended, so the
    // previous one has to be cleared.
    attribute = {};
    // The name: up to "=", a space, "/" or ">"; an "=" as its first byte is
    // part of it.
    bool first = true;
    while (at < n) {
        const char c = b[at];
        // The byte at the start is no space, "/" or ">", and "=" is accepted in first place, so at
        // least one byte is taken. Callers that loop until false therefore come to an end.
        if ((c == '=' && !first) || isSpace(c) || c == '/' || c == '>')
            break;
        attribute.name += lower(c);
        ++at;
        first = false;
    }
    // Spaces may stand before the "=", as in "charset = utf-8". When no "=" follows, at already
    // stands on the next attribute or on the tag's end.
    while (at < n && isSpace(b[at]))
        ++at;
    if (at >= n || b[at] != '=')
        return true; // no value
    ++at;
    while (at < n && isSpace(b[at]))
        ++at;
    if (at >= n)
        return true;
    if (b[at] == '"' || b[at] == '\'') {
        const char quote = b[at++];
        // Spaces and ">" belong to a quoted value. Without a closing quote the value runs to the
        // end of the data.
        while (at < n && b[at] != quote)
            attribute.value += lower(b[at++]);
        if (at < n)
            ++at;
        return true;
    }
    // A "/" does not end an unquoted value, so "text/html" stays whole. The ">" is left for the
    // next call, which steps over it and reports the tag's end.
    while (at < n && !isSpace(b[at]) && b[at] != '>')
        attribute.value += lower(b[at++]);
    return true;
}

// The charset in a Content-Type value ("text/html; charset=shift_jis"), as a
// browser takes it from an http-equiv <meta>.
QByteArray charsetInContent(QByteArrayView content)
{
    // The search below minds letter case; it finds "Charset" too because nextAttribute has already
    // lowered the value.
    qsizetype at = 0;
    const qsizetype n = content.size();
    while (true) {
        const qsizetype found = QByteArrayView(content.data() + at, n - at).indexOf("charset");
        if (found < 0)
            return {};
        // Steps over the seven letters of the word. In "text/html; charset=shift_jis" it is found
        // at 11, so at becomes 18, where the "=" stands, and the label runs from 19 to the end.
        at += found + 7;
        qsizetype i = at;
        while (i < n && isSpace(content[i]))
            ++i;
        // The word without "=" after it declares nothing; the search goes on behind it for another
        // one.
        if (i >= n || content[i] != '=')
            continue;
        ++i;
        while (i < n && isSpace(content[i]))
            ++i;
        if (i >= n)
            return {};
        if (content[i] == '"' || content[i] == '\'') {
            const char quote = content[i];
            // A quote that is not closed gives no label at all, rather than the rest of the text.
            const qsizetype end = content.indexOf(quote, i + 1);
            if (end < 0)
                return {};
            return content.sliced(i + 1, end - i - 1).toByteArray();
        }
        // Without quotes the label ends at a space or ";", so "charset=utf-8; a=b" gives "utf-8".
        qsizetype end = i;
        while (end < n && !isSpace(content[end]) && content[end] != ';')
            ++end;
        return content.sliced(i, end - i).toByteArray();
    }
}

// The label a <meta> names, from its attributes (at stands after "<meta").
QByteArray metaLabel(QByteArrayView b, qsizetype &at)
{
    Attribute attribute;
    bool gotPragma = false;
    bool needPragma = false; // charset from content: only with http-equiv
    // Only the first attribute of each name counts; a repeated one is skipped.
    bool seenHttpEquiv = false, seenContent = false, seenCharset = false;
    QByteArray label;
    while (nextAttribute(b, at, attribute)) {
        if (attribute.name == "http-equiv" && !seenHttpEquiv) {
            seenHttpEquiv = true;
            gotPragma = gotPragma || attribute.value == "content-type";
        } else if (attribute.name == "content" && !seenContent) {
            seenContent = true;
            // A label already taken from a charset attribute is not replaced by one found in
            // content.
            if (label.isEmpty()) {
                const QByteArray inContent = charsetInContent(attribute.value);
                if (!inContent.isEmpty()) {
                    label = inContent;
                    needPragma = true;
                }
            }
        } else if (attribute.name == "charset" && !seenCharset) {
            seenCharset = true;
            // The charset attribute wins over content in either order, and it needs no http-equiv.
            // An empty value here also drops a label that content gave before.
            label = attribute.value;
            needPragma = false;
        }
    }
    // Checked last because http-equiv may follow content. A content of "text/html; charset=koi8-r"
    // in a tag without http-equiv="content-type" yields nothing.
    if (label.isEmpty() || (needPragma && !gotPragma))
        return {};
    return label;
}

} // namespace

// Looks for an exact match after trimming and lowering, so " UTF-8 " finds "utf-8". A label
// outside the table gives a default result.
PageCharset charsetForLabel(QByteArrayView label)
{
    qsizetype from = 0, to = label.size();
    while (from < to && isSpace(label[from]))
        ++from;
    while (to > from && isSpace(label[to - 1]))
        --to;
    QByteArray key = label.sliced(from, to - from).toByteArray().toLower();
    for (const Label &l : labels) {
        if (key != l.label)
            continue;
        // A page whose meta tag could be read byte by byte cannot be UTF-16, so that label is
        // taken to mean UTF-8, as browsers do.
        if (l.name == utf8Name || l.name == utf16Name)
            return {PageCharset::Utf8, {}, 0};
        if (l.name == w1252Name)
            return {PageCharset::Windows1252, {}, 0};
        // A charset the converter here does not know is no declaration.
        iconv_t cd = iconv_open("UTF-8", l.name);
        if (cd == iconv_t(-1))
            return {};
        // Opened only to learn whether the converter exists; throughIconv opens its own when it
        // decodes.
        iconv_close(cd);
        return {PageCharset::Other, QByteArray(l.name), 0};
    }
    return {};
}

// A byte order mark is looked for first and overrides what a meta tag says. The last member of the
// result is the mark's length, 3 for UTF-8 and 2 for UTF-16, and it is 0 for a charset found by
// its label.
PageCharset pageCharset(QByteArrayView head)
{
    if (head.startsWith("\xEF\xBB\xBF"))
        return {PageCharset::Utf8, {}, 3};
    if (head.startsWith("\xFF\xFE"))
        return {PageCharset::Utf16LE, {}, 2};
    if (head.startsWith("\xFE\xFF"))
        return {PageCharset::Utf16BE, {}, 2};

    // The browsers' prescan: comments and other tags are stepped over, the
    // first <meta> that names a charset they know decides.
    const QByteArrayView b = head.first(std::min(head.size(), charsetPrescanBytes));
    const qsizetype n = b.size();
    qsizetype at = 0;
    while (at < n) {
        // Text between tags is skipped in one jump to the next "<"; when there is none, the scan
        // is over.
        if (b[at] != '<') {
            const qsizetype next = b.indexOf('<', at);
            if (next < 0)
                break;
            at = next;
        }
        if (startsWithNoCase(b, at, "<!--")) {
            // Searching from at + 2 lets the opening dashes serve as the closing ones too. For
            // "<!-->" at 0 the end is found at 2 and the scan goes on at 5.
            const qsizetype end = b.indexOf("-->", at + 2);
            if (end < 0)
                break;
            at = end + 3;
        } else if (startsWithNoCase(b, at, "<meta") && at + 5 < n && (isSpace(b[at + 5]) || b[at + 5] == '/')) {
            // Five is the length of "<meta". The test above wants a space or "/" behind it, so
            // "<metadata>" is treated as another tag.
            at += 5;
            const QByteArray label = metaLabel(b, at);
            if (!label.isEmpty()) {
                const PageCharset charset = charsetForLabel(label);
                // An unknown label does not end the scan; a later meta tag may still name a known
                // one.
                if (charset.kind != PageCharset::Undeclared)
                    return charset;
            }
        } else if (at + 1 < n
                   && (std::isalpha(static_cast<unsigned char>(b[at + 1]))
                       || (b[at + 1] == '/' && at + 2 < n && std::isalpha(static_cast<unsigned char>(b[at + 2]))))) {
            // Another tag: its name, then its attributes, are stepped over.
            at += b[at + 1] == '/' ? 2 : 1;
            while (at < n && !isSpace(b[at]) && b[at] != '>')
                ++at;
            Attribute attribute;
            // Reading the attributes, rather than searching for ">", keeps a quoted ">" from
            // ending the tag early, as in title="a>b". A meta tag written inside a quoted value is
            // passed over as well.
            while (nextAttribute(b, at, attribute)) {
            }
        } else if (at + 1 < n && (b[at + 1] == '!' || b[at + 1] == '/' || b[at + 1] == '?')) {
            // A doctype, a "<?" or a "</" without a letter behind it ends at the next ">", with no
            // regard to quotes.
            const qsizetype end = b.indexOf('>', at);
            if (end < 0)
                break;
            at = end + 1;
        } else {
            // A "<" that opens nothing, as in "a < b", is plain text. Without this step the loop
            // would stay on it forever.
            ++at;
        }
    }
    return {};
}

QString decodeTitleBytes(QByteArrayView bytes, const PageCharset &charset)
{
    switch (charset.kind) {
    case PageCharset::Undeclared:
        // Text in windows-1252 with bytes above 0x7F seldom happens to be valid UTF-8, so validity
        // decides. A lone 0xE9 is invalid and read as U+00E9 from windows-1252; 0xC3 0xA9 is valid
        // and gives the same letter. Pure ASCII reads the same both ways.
        return bytes.isValidUtf8() ? fromUtf8(bytes) : fromWindows1252(bytes);
    case PageCharset::Utf8:
        return fromUtf8(bytes);
    case PageCharset::Utf16LE:
    case PageCharset::Utf16BE:
        return fromUtf16(bytes, charset.kind == PageCharset::Utf16LE);
    case PageCharset::Windows1252:
        return fromWindows1252(bytes);
    case PageCharset::Other: {
        bool ok = false;
        QString text = throughIconv(bytes, charset.converterName, &ok);
        // When iconv cannot open the named converter, the bytes are read as if the page had
        // declared nothing.
        if (!ok)
            return decodeTitleBytes(bytes, PageCharset());
        return text;
    }
    }
    // Every case above returns, so only a kind outside them comes here.
    return fromUtf8(bytes);
}

// Works in place and keeps the length. Tab, carriage return and line feed are left as they are.
void controlsToSpaces(QString &title)
{
    const auto isControl = [](QChar c) {
        const char16_t u = c.unicode();
        // The upper range also catches what windows-1252 leaves unassigned: byte 0x81 is decoded
        // to U+0081 and becomes a space here.
        return (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n') || (u >= 0x7F && u <= 0x9F);
    };
    // Going through the string for writing would detach it from other copies that share its data,
    // so a title without controls is left before that.
    if (std::none_of(title.cbegin(), title.cend(), isControl))
        return;
    for (QChar &c : title) {
        if (isControl(c))
            c = u' ';
    }
}

} // namespace korvel
