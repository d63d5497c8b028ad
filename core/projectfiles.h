#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace korvel {

// The project files "l1" (file names) and "l2" (descriptions) in a directory.

inline const QString ProjectNamesFile = QStringLiteral("l1");
inline const QString ProjectDescriptionsFile = QStringLiteral("l2");
inline const QString NoPreviousProject = QStringLiteral("A previous saved project does not exist.");

// The largest project file read: far more than thousands of entries need.
constexpr qint64 maxProjectFileSize = qint64(64) << 20;

struct ProjectLists
{
    QStringList fileNames;
    QStringList descriptions;
};

// Writes both files (every item + CR LF, UTF-8; an empty list gives 0 bytes),
// both or neither: on a failure the old pair stays. A line break (or a NUL)
// inside an item is written as one space so the two files stay aligned.
// Throws "Cannot create file l1|l2" or "Stream write error".
void saveProject(const QString &dir, const QStringList &fileNames, const QStringList &descriptions);

// Reads both files; std::nullopt when either is missing or is not a regular
// file (a directory, say). Both are read before anything is returned.
// Throws "Cannot open file l1|l2" (and why, on a second line) when one exists
// but cannot be read or is larger than maxProjectFileSize.
std::optional<ProjectLists> loadProject(const QString &dir);

// A project file's bytes as items: cut at CR, LF or CR LF, ending at the first
// NUL byte; a last line without a line end is still an item.
QStringList readProjectLines(const QByteArray &bytes);

} // namespace korvel
