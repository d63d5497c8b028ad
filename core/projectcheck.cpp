/*
 * Compares a project's entries with its folder's listing in both directions, then drops entries
 * from the project's parallel lists. The comparison changes nothing and returns its findings. Its
 * missing entries can be passed to the removal, which edits the caller's lists in place.
 */
#include "projectcheck.h"

#include "entrylist.h"
#include "ignorerules.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace korvel {

FolderCheck checkProjectFolder(const QString &folder, const QStringList &entries, const QString &mask,
                               const QStringList &extraPatterns)
{
    FolderCheck check;
    // A project of a tree is checked against the tree.
    ListOptions options;
    // One entry such as "ch1/01.png" is enough to have subfolders listed for the whole check.
    options.recursive = std::any_of(entries.begin(), entries.end(), [](const QString &e) { return e.contains(u'/'); });
    const QStringList listed = listFiles(folder, mask, nullptr, options);
    const QSet<QString> listedSet(listed.begin(), listed.end());
    const QSet<QString> held(entries.begin(), entries.end());
    const QDir dir(folder);
    for (const QString &entry : entries) {
        if (entry.isEmpty() || listedSet.contains(entry))
            continue;
        // An entry outside the listing may still exist, for instance when the mask passes over it,
        // so the disk decides.
        if (!QFileInfo::exists(dir.filePath(entry)))
            check.missing.append(entry);
    }
    QStringList fresh;
    for (const QString &name : listed) {
        if (!held.contains(name))
            fresh.append(name);
    }
    fresh = keptInListing(folder, fresh, extraPatterns);
    fresh.removeDuplicates();
    if (fresh.size() > 1) {
        // The entries' own natural order by path.
        EntryList order;
        order.fillFromFileList(fresh);
        order.sortByFileName();
        fresh = order.fileNames();
    }
    check.newPages = fresh;
    return check;
}

void leaveOutMissing(QStringList &entries, QStringList *descriptions, const QStringList &missing)
{
    if (missing.isEmpty())
        return;
    const QSet<QString> gone(missing.begin(), missing.end());
    QStringList keptEntries;
    QStringList keptDescriptions;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (gone.contains(entries.at(i)))
            continue;
        keptEntries.append(entries.at(i));
        // Descriptions pair with entries by index and may run short: dropping a from a, b, c with
        // descriptions x, y leaves b, c and y.
        if (descriptions && i < descriptions->size())
            keptDescriptions.append(descriptions->at(i));
    }
    entries = keptEntries;
    if (descriptions)
        *descriptions = keptDescriptions;
}

} // namespace korvel
