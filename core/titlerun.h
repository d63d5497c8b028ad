#pragma once

#include "titles.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace korvel {

// "Add Titles to All Descriptions" over a list of entries: each file's title
// becomes its entry's description, in order, by the all-entries rule (the
// remembered opening position carries from one file to the next). The main
// window and korvel-cli both run it.

// Told after each file: how many are done, of how many. Returns false to
// stop the run there.
using TitleRunProgress = std::function<bool(qsizetype done, qsizetype count)>;

// How a file is named in a message: by the entry's name as it stands
// ("Cannot open file a.htm"), or by its path in the folder.
enum class TitleRunNames { EntryNames, Paths };

// Whether the pages Korvel wrote are titled too, or left out of the run (a
// fresh listing's, told by the bytes each title is read from, so that each
// file is opened once).
enum class TitleRunPages { All, WithoutGenerated };

struct TitleRunOutcome
{
    qsizetype done = 0;     // descriptions replaced, from the first entry on
    bool cancelled = false; // the progress callback stopped the run
    QString error;          // the error that stopped the run, or empty
    // With TitleRunPages::WithoutGenerated: the indexes of the pages left out,
    // in order (their descriptions are left as they were).
    QList<qsizetype> leftOut;

    // The last file whose title was read, for the window to show: its path,
    // the name it goes by, and what was found in it (offsets in its text).
    QString lastPath;
    QString lastName;
    TitleResult lastResult;

    bool stopped() const { return cancelled || !error.isEmpty(); }
};

// Runs over fileNames, each resolved in folder (a bare name is a file of
// folder; a name with a folder of its own is taken as it stands, relative to
// folder), replacing descriptions[i] for each file i that was read. Stops at
// the first file that cannot be read (a missing or unreadable file, a FIFO,
// a file too large) with its error in the outcome, leaving what was done;
// so does a description list shorter than the names ("List index out of
// bounds (%d)"). Nothing is thrown.
TitleRunOutcome runTitles(const QStringList &fileNames, const QString &folder, QStringList &descriptions,
                          const TitleRunProgress &progress = {}, TitleRunNames names = TitleRunNames::Paths,
                          TitleRunPages pages = TitleRunPages::All);

} // namespace korvel
