/*
 * Turns file-system signals into one delayed check() that compares the project's folder with the
 * entries. follow() resets the state and checks at once; after that the watcher only restarts
 * m_gather, whose timeout runs check(true). check() renews the watches, updates the missing marks
 * and passes pages not yet in m_offered to offer(), which appends them on a Yes and emits
 * entriesAdded.
 */
#include "projectwatch.h"

#include "core/entrylist.h"
#include "core/korvelerror.h"
#include "core/projectcheck.h"
#include "ui/common/guard.h"
#include "ui/common/userdialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

using namespace korvel;

namespace {

QString missingText(qsizetype count)
{
    return count == 1 ? ProjectWatch::tr("1 entry is missing: its file is gone.")
                      : ProjectWatch::tr("%1 entries are missing: their files are gone.").arg(count);
}

} // namespace

ProjectWatch::ProjectWatch(QWidget *window, EntryList &entries) : QObject(window), m_window(window), m_entries(entries)
{
    m_gather.setSingleShot(true);
    m_gather.setInterval(GatherTime);
    connect(&m_gather, &QTimer::timeout, this, [this] { guarded(m_window, [&] { check(true); }); });
    // Each signal restarts the running timer, so a burst of changes ends in one check, 500 ms
    // after its last signal.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_gather, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_gather, qOverload<>(&QTimer::start));
}

void ProjectWatch::follow(const QString &folder, const QString &mask, bool offerNow)
{
    m_folder = folder;
    m_mask = mask;
    // What was offered or said belongs to the folder followed before, and a pending timeout would
    // only repeat the check made below.
    m_offered.clear();
    m_missingSaid = 0;
    m_gather.stop();
    check(offerNow);
}

void ProjectWatch::watchFolders()
{
    const QStringList watched = m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    if (m_folder.isEmpty())
        return;
    const QDir dir(m_folder);
    QSet<QString> folders{dir.path()};
    for (const QString &entry : m_entries.fileNames()) {
        // "docs/a.htm" adds the subfolder "docs"; a bare name gives -1 and needs only the project
        // folder, which is in the set already.
        const qsizetype slash = entry.lastIndexOf(u'/');
        if (slash > 0)
            folders.insert(dir.filePath(entry.left(slash)));
    }
    QStringList existing;
    for (const QString &f : std::as_const(folders)) {
        if (QFileInfo(f).isDir())
            existing.append(f);
    }
    if (!existing.isEmpty())
        m_watcher.addPaths(existing);
}

QStringList ProjectWatch::missingNow()
{
    if (m_folder.isNull() || m_entries.count() == 0)
        return {};
    const FolderCheck found = checkProjectFolder(m_folder, m_entries.fileNames(), m_mask);
    m_entries.setMissing(found.missing);
    return found.missing;
}

void ProjectWatch::check(bool offerNew)
{
    if (m_folder.isNull())
        return;
    // A folder removed and made again is watched afresh.
    watchFolders();
    const FolderCheck found = checkProjectFolder(m_folder, m_entries.fileNames(), m_mask);
    m_entries.setMissing(found.missing);
    // Only a changed count is said: going from 0 to 2 tells of two missing entries, staying at 2
    // says nothing.
    if (found.missing.size() != m_missingSaid) {
        m_missingSaid = found.missing.size();
        emit notice(found.missing.isEmpty() ? ProjectWatch::tr("No entry is missing now.")
                                            : missingText(found.missing.size()));
    }
    QStringList fresh;
    for (const QString &page : found.newPages) {
        if (!m_offered.contains(page))
            fresh.append(page);
    }
    if (fresh.isEmpty())
        return;
    if (offerNew) {
        offer(fresh);
    } else {
        // Counted as known without a question, so later checks offer only pages that appear after
        // this one.
        for (const QString &page : std::as_const(fresh))
            m_offered.insert(page);
    }
}

void ProjectWatch::offer(const QStringList &pages)
{
    // A check that runs while the question is open leaves its pages out of m_offered, so a later
    // check can still offer them.
    if (m_asking)
        return;
    for (const QString &page : pages)
        m_offered.insert(page);
    const QString text = pages.size() == 1
        ? ProjectWatch::tr("1 page in the folder is not in the project. Add it at the end?")
        : ProjectWatch::tr("%1 pages in the folder are not in the project. Add them at the end?").arg(pages.size());
    m_asking = true;
    const UserDialogs::Answer answer = userDialogs().offerPages(m_window, text, pages);
    m_asking = false;
    if (answer != UserDialogs::Yes)
        return;
    m_entries.appendEntries(pages);
    emit entriesAdded();
}
