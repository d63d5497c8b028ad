/*
 * Makes file names and errno values fit to stand in an error message, the first by escaping a name
 * one UTF-16 unit at a time, the second by asking the C library for its wording.
 */
#include "korvelerror.h"

#include <cstring>

namespace korvel {

QString shownName(QStringView name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F);
        // Line and paragraph separators, and the marks that turn text
        // around or hide what follows.
        const bool invisible = u == 0x2028 || u == 0x2029 || (u >= 0x200E && u <= 0x200F)
            || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (!control && !invisible) {
            out += c;
        } else if (u == u'\n') {
            out += QLatin1String("\\n");
        } else if (u == u'\r') {
            out += QLatin1String("\\r");
        } else if (u == u'\t') {
            out += QLatin1String("\\t");
        } else {
            const int digits = u <= 0xFF ? 2 : 4;
            out += QLatin1String(digits == 2 ? "\\x" : "\\u");
            // The padding supplies the zero that the number alone lacks: 0x07 converts to "7" and
            // is written "\x07", so the escapes keep a fixed width.
            out += QString::number(uint(u), 16).toUpper().rightJustified(digits, u'0');
        }
    }
    return out;
}

QString reasonText(int errnum)
{
    return QString::fromLocal8Bit(std::strerror(errnum));
}

} // namespace korvel
