#pragma once

#include <QString>
#include <QStringList>

namespace korvel {

// Titles as sites write them often end in the site's name: "Lists — Python
// 3.11 documentation", "std::vector - cppreference.com", "Home | My Site".
// The common ending of a list of descriptions is the longest text that every
// one of them ends with and that starts with a separator: a dash, hyphen,
// bar, middle dot, bullet or guillemet ("—", "–", "-", "|", "·", "•", "»",
// "::", or the same as a character reference such as "&mdash;" or
// "&#8212;") with white space on both sides. So an ending is never cut out
// of a word ("e-mail" holds no separator), and a description is never left
// empty: an ending that would leave one of them with nothing before it is
// not taken, though a shorter one may be. White space at the ends of the
// descriptions is not counted.
//
// There is no common ending for fewer than two descriptions.

// The common ending as the first description writes it (without white space
// at its ends: "- My Site"), or an empty string when there is none.
QString commonTitleEnding(const QStringList &descriptions);

// The descriptions without their common ending and the white space around
// it; the list unchanged when there is none.
QStringList trimCommonTitleEnding(const QStringList &descriptions);

} // namespace korvel
