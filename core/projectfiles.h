#pragma once

#include "korvelerror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace korvel {

// The project files "l1" (file names) and "l2" (descriptions) in a directory.

inline const QString ProjectNamesFile = QStringLiteral("l1");
inline const QString ProjectDescriptionsFile = QStringLiteral("l2");
// What loading says when the folder holds no project.
inline QString noPreviousProjectText()
{
    return KorvelError::tr("A previous saved project does not exist.");
}

// The largest project file read: far more than thousands of entries need.
constexpr qint64 maxProjectFileSize = qint64(64) << 20;

struct ProjectLists
{
    QStringList fileNames;
    QStringList descriptions;
};

// Writes both files (every item + CR LF, UTF-8; an empty list gives 0 bytes)
// as one save: both new files are written and synced, then a commit mark is
// made, then they replace the old pair. A save stopped before the mark leaves
// the old pair; one stopped after it is finished by the next save or load in
// the folder, before the pair is read. On a failure the old pair stays. A line
// break (or a NUL) inside a description is written as one space so the two
// files stay aligned; a file name with one cannot be a line of "l1": the save
// is refused, naming them, and nothing is written.
// Throws "Cannot create file l1|l2", "Stream write error", or the refusal.
void saveProject(const QString &dir, const QStringList &fileNames, const QStringList &descriptions);

// The file names that hold a line break (CR, LF) or a NUL.
QStringList namesWithLineBreaks(const QStringList &fileNames);

// Reads both files, after finishing a save that was stopped part way;
// std::nullopt when either is missing. Both are read before anything is
// returned. Throws "Cannot open file l1|l2" and why on a second line ("Is a
// FIFO", "Is a directory", "Permission denied") when one is there but cannot
// be read or is larger than maxProjectFileSize.
std::optional<ProjectLists> loadProject(const QString &dir);

// The error for an entry whose file name is empty (an empty line of "l1")
// when its file is to be opened or titled, by its line number (row 0 is
// line 1): "Line N of l1 is empty: it names no file."
KorvelError emptyFileNameError(qsizetype row);

// A project file's bytes as items: cut at CR, LF or CR LF, ending at the first
// NUL byte; a last line without a line end is still an item.
QStringList readProjectLines(const QByteArray &bytes);

} // namespace korvel
