#pragma once

#include "core/listing.h"

#include <QString>
#include <QStringList>

namespace korvel {

// A project's entries against its folder as it is now.
struct FolderCheck
{
    // Entries whose file is gone, in the entries' order.
    QStringList missing;
    // Files of the folder's listing (by the mask, with subfolders when an
    // entry has a path, without what .korvelignore and the extra patterns
    // leave out and without Korvel's own pages) that no entry holds, in
    // natural order of their paths.
    QStringList newPages;
};

FolderCheck checkProjectFolder(const QString &folder, const QStringList &entries, const QString &mask = DefaultFileMask,
                               const QStringList &extraPatterns = {});

// The entries (and their descriptions, when given) without the missing ones.
void leaveOutMissing(QStringList &entries, QStringList *descriptions, const QStringList &missing);

} // namespace korvel
