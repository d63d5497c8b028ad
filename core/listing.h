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

// A listing stops with an error once it passes this many entries.
inline constexpr qsizetype maxListedEntries = 10'000'000;

struct ListOptions
{
    bool recursive = false;
    int depth = -1; // levels of subfolders when recursive: -1 no limit, 0 the folder alone
};

// What a listing left out and why, for the status bar or standard error.
struct ListReport
{
    QStringList unreadableFolders; // "path: reason", path relative to dir
    QStringList unnamedFiles;      // names that are not valid UTF-8, as shown (lossy), relative paths
};

// Entries of dir (and its subfolders when recursive) matching the mask: bare
// names for dir's own files, "sub/dir/name.htm" (with '/') below it. Hidden
// folders are left out; a folder that cannot be read, and a linked folder
// that leads out of dir, are left out and named in the report; a linked
// folder is followed once (each real folder is listed once, by its own path
// where it has one inside dir, else through the first link to it in page
// order). Each folder's files are sorted as the flat listing sorts them;
// folders follow their parent's files in natural order. A name that is not
// UTF-8 is left out and, when it matches the mask, named in the report
// ("caf\xE9.htm"), as is a folder whose name is not UTF-8 ("dir\xFF/"). Throws KorvelError "Cannot open directory
// X" and the reason when dir itself cannot be read, or when the listing
// passes maxListedEntries.
QStringList listFiles(const QString &dir, const QString &mask, QStringList *links, const ListOptions &options,
                      ListReport *report = nullptr);

} // namespace korvel
