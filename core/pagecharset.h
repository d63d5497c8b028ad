#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace korvel {

// The character set of a page, as a browser finds it from the page alone
// (no HTTP header): a byte order mark, else a <meta charset> or an
// http-equiv Content-Type <meta> among the first bytes a browser looks
// through, with the label meaning what it means to a browser ("latin1" and
// "iso-8859-1" are windows-1252, "sjis" is Windows' Shift_JIS, ...).
struct PageCharset
{
    enum Kind {
        Undeclared,  // no mark, no usable declaration
        Utf8,        // a UTF-8 mark or declaration
        Utf16LE,     // a byte order mark only
        Utf16BE,     // a byte order mark only
        Windows1252, // also iso-8859-1, latin1, ascii, us-ascii ...
        Other,       // another charset, by the converter's name for it
    };
    Kind kind = Undeclared;
    QByteArray converterName; // iconv's name, for Other
    qsizetype markSize = 0;   // the byte order mark's bytes at the page's start

    bool operator==(const PageCharset &) const = default;
};

// How many of a page's first bytes a browser looks through for a <meta>
// declaration.
constexpr qsizetype charsetPrescanBytes = 1024;

// The charset the page declares; head is the page's start, at least its first
// charsetPrescanBytes bytes when it has that many (more are not looked at).
PageCharset pageCharset(QByteArrayView head);

// The charset a browser's label names, or Undeclared for a label it does not
// know (or one this system cannot convert). In a <meta> declaration the
// UTF-16 labels mean UTF-8, as they do to a browser.
PageCharset charsetForLabel(QByteArrayView label);

// A title's bytes as text in the page's charset. Undeclared: UTF-8 when the
// bytes are valid UTF-8, else windows-1252. A byte that is not valid in the
// charset becomes U+FFFD. Line breaks are left as they are.
QString decodeTitleBytes(QByteArrayView bytes, const PageCharset &charset);

// Control characters other than tab and line breaks (NUL, BEL, ESC, DEL and
// the C1 controls U+0080-U+009F) become spaces, each one space, so lengths
// and positions stay.
void controlsToSpaces(QString &title);

} // namespace korvel
