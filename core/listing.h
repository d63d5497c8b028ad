#pragma once

#include <QString>
#include <QStringList>

namespace korvel {

// The directory dialog's file list, windowless: the ordinary files of dir that
// match the mask. The mask holds wildcard patterns separated by ";" ("*", "?");
// each pattern is searched in turn and the results are not merged, so a file
// matching two patterns is listed twice. Hidden (dot) files, directories and
// other non-regular entries are left out, and so are names that are not UTF-8.
// Wildcards ignore letter case. The result is sorted by name without regard to
// case (names that differ only in case by their code units). "*.*" lists every
// file.
inline const QString DefaultFileMask = QStringLiteral("*.htm*;shtml");

// links, when given, gets the listed names that may be symbolic links (those
// the directory says are, and those whose type it does not tell).
QStringList listFiles(const QString &dir, const QString &mask = DefaultFileMask, QStringList *links = nullptr);

} // namespace korvel
