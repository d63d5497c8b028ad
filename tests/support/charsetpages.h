/*
 * Builds a table of small HTML pages as raw bytes, paired with the title text expected from them.
 * charsetPages() writes the single-byte and multibyte rows as escaped literals, and gets the
 * UTF-16 rows from utf16Page() and the row with an embedded NUL through literalBytes(). The table
 * is built anew on each call, so a caller may change its copy.
 */
#pragma once

// Pages in the charsets old sites have, each with the description its title
// gives: what a browser shows as the page's title, control characters as
// spaces.

#include <QByteArray>
#include <QList>
#include <QString>

struct CharsetPage
{
    const char *name; // also the file's name, with ".htm"
    QByteArray bytes;
    QString description;
};

inline QByteArray utf16Page(const QString &text, bool littleEndian)
{
    // The byte order mark holds no NUL, so the constructor that stops at one takes both bytes.
    // Empty text gives the mark alone.
    QByteArray out(littleEndian ? "\xFF\xFE" : "\xFE\xFF");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char high = char(u >> 8), low = char(u & 0xFF);
        // Little endian puts the low byte first: U+65E5 becomes E5 65, or 65 E5 in big endian. A
        // character outside the BMP goes out as its two surrogates, in order.
        out += littleEndian ? low : high;
        out += littleEndian ? high : low;
    }
    return out;
}

// A literal's bytes, NULs included.
template <qsizetype N>
QByteArray literalBytes(const char (&text)[N])
{
    // N counts the literal's closing NUL, so N - 1 drops just that one. Without the explicit
    // length the copy would end at the first inner NUL.
    return QByteArray(text, N - 1);
}

inline QList<CharsetPage> charsetPages()
{
    using namespace Qt::StringLiterals;
    const QByteArray head = "<!DOCTYPE html>\n<html><head>\n";
    // In windows-1252 the bytes 93, 94, 96 and 80 are these quotes, the dash and the euro sign.
    const QString smart = u"\u201CSmart\u201D \u2013 \u20AC5"_s;
    // Literals are split after some escapes because a hex escape takes every hex digit that
    // follows: "\x80" joined to "5" would read as \x805. In "nul-esc" C2 85 is one control
    // character and gives one space, while the tab stays a tab. The 1100 filler bytes push the
    // late declaration beyond the first 1024 bytes, and its E9 is expected to read as
    // windows-1252.
    return {
        {"w1252-declared",
         head
             + "<meta charset=\"windows-1252\">\n<title>\x93Smart\x94 \x96 \x80"
               "5</title>\n",
         smart},
        {"w1252-undeclared",
         head
             + "<title>\x93Smart\x94 \x96 \x80"
               "5</title>\n",
         smart},
        {"iso-8859-1-label",
         head
             + "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=ISO-8859-1\">\n"
               "<title>Caf\xE9 \x85 \x93"
               "a\x94</title>\n",
         u"Café \u2026 \u201Ca\u201D"_s},
        {"shift-jis",
         head
             + "<meta http-equiv=\"content-type\" content=\"text/html;charset=Shift_JIS\">\n"
               "<title>\x93\xFA\x96\x7B C:\x5C\x83\x65\x83\x58\x83\x67</title>\n",
         u"日本 C:\\テスト"_s},
        {"koi8-r", head + "<meta charset='koi8-r'>\n<title>\xF0\xD2\xC9\xD7\xC5\xD4</title>\n", u"Привет"_s},
        {"gbk", head + "<meta charset=gb2312>\n<title>\xD6\xD0\xCE\xC4</title>\n", u"中文"_s},
        {"utf16le",
         utf16Page(u"<!DOCTYPE html>\r\n<html><head><title>Gr\u00FC\u00DFe \u65E5\u672C</title></head></html>\r\n"_s,
                   true),
         u"Grüße 日本"_s},
        {"utf16be", utf16Page(u"<html><head><title>\u00C9t\u00E9 \u2013 \u0436</title></head></html>"_s, false),
         u"Été – ж"_s},
        {"utf8-stray-byte", head + "<title>caf\xC3\xA9</title>\n</head><body>\xE9</body></html>\n", u"café"_s},
        {"utf8-bom-wins", "\xEF\xBB\xBF" + head + "<meta charset=\"windows-1252\"><title>caf\xC3\xA9</title>\n",
         u"café"_s},
        {"nul-esc",
         head
             + literalBytes("<title>a\0b\x1B"
                            "c\x07"
                            "d\x7F"
                            "e\xC2\x85"
                            "f\tg</title>\n"),
         u"a b c d e f\tg"_s},
        {"late-declaration",
         head + "<!--" + QByteArray(1100, 'x') + "-->\n<meta charset=\"shift_jis\">\n<title>caf\xE9</title>\n",
         u"café"_s},
        {"declaration-in-comment", head + "<!-- <meta charset=\"koi8-r\"> -->\n<title>caf\xC3\xA9</title>\n",
         u"café"_s},
        {"unknown-label",
         head
             + "<meta charset=\"x-no-such-charset\">\n<title>\x93"
               "a\x94</title>\n",
         u"\u201Ca\u201D"_s},
    };
}
