#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace korvel {
class EntryList;
}

// The main window's project following its folder. Once a project is loaded or
// listed, its folder (and the subfolders its entries are in) is watched;
// changes are gathered for half a second and then the entries are checked
// against the folder: entries whose file is gone are marked missing (the
// status bar says how many), and pages of the folder the project does not
// hold are offered ("… Add them at the end?"), each once. Nothing changes
// the entries but the user's Add.
class ProjectWatch : public QObject
{
    Q_OBJECT
public:
    ProjectWatch(QWidget *window, korvel::EntryList &entries);

    // How long changes are gathered before the folder is checked (ms).
    static constexpr int GatherTime = 500;

    // Follows folder from now on, with the listing's mask, and checks it at
    // once. offerNow: pages the entries lack are offered at once (after Load
    // Project); otherwise they count as known (the entries were just listed
    // from the folder) and only pages that appear later are offered.
    void follow(const QString &folder, const QString &mask, bool offerNow);
    QString folder() const { return m_folder; }

    // The entries whose file is gone now (the marks made up to date).
    QStringList missingNow();

signals:
    // A line for the status bar.
    void notice(const QString &text);
    // The user added the offered pages to the entries.
    void entriesAdded();

private:
    void check(bool offerNew);
    void watchFolders();
    void offer(const QStringList &pages);

    QWidget *m_window;
    korvel::EntryList &m_entries;
    QString m_folder;
    QString m_mask;
    QFileSystemWatcher m_watcher;
    QTimer m_gather;
    QSet<QString> m_offered; // pages offered already: not asked about again
    qsizetype m_missingSaid = 0;
    bool m_asking = false;
};
