#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/stat.h>

namespace korvel {

// Backups of files that are written in place (a writable page in a folder
// where no new file can be made), so that a save killed half way never leaves
// a page cut or mixed.
//
// Before the first byte of such a file is overwritten, its old bytes are
// copied to Korvel's state folder ($XDG_STATE_HOME/korvel/backups, by default
// ~/.local/state/korvel/backups), synced, under a name made of the file's
// device and inode numbers; the backup is removed once the new bytes are
// complete and synced. Writers hold an advisory lock (flock) on the file, so
// two Korvel processes never write one file at the same time.
//
// A backup that is still there when Korvel next writes, opens or lists the
// file is what a killed save left: the old bytes (and the old modification
// time) are put back, and the notice function is told.
namespace SaveBackup {

// $XDG_STATE_HOME/korvel (or ~/.local/state/korvel): where backups live.
QString stateFolder();
QString backupFolder();

// Who is told that a killed save was undone: the command-line program prints
// the text on standard error, the window shows it in a box. The default says
// nothing.
void setRestoredNotice(std::function<void(const QString &text)> notice);

// Waits for and takes the exclusive advisory lock on an open file; released
// when the descriptor is closed.
bool lock(int fd);

// All size bytes at offset, read or written with pread/pwrite until done
// (interrupted and short calls taken up again). False with errno set when
// the file fails or ends first.
bool readAllAt(int fd, char *data, qint64 size, qint64 offset);
bool writeAllAt(int fd, const char *data, qint64 size, qint64 offset);

// Whether a backup of the file with these numbers is waiting: one look at one
// name, cheap enough for every file that is opened.
bool pending(const struct stat &st);

// Removes the backup of a file that has been replaced as a whole.
void drop(const struct stat &st);

// For a file open for writing at fd and locked by this process: puts back the
// old bytes of a killed save, if a backup is waiting. Throws KorvelError
// ("Cannot open file <shown>" and why) when a backup is there but cannot be
// put back.
void restoreLocked(int fd, const QString &path, const QString &shown);

// Opens, locks and restores the file at path when a backup of it is waiting.
// For a file that has just been opened for reading and whose numbers pending()
// knows of.
void restore(const QString &path, const QString &shown);

// Restores every file inside folder (at any depth) for which a backup is
// waiting: one scan of the backup folder, usually empty.
void restoreUnder(const QString &folder);

// The backup of one in-place write, for a file open for reading and writing
// at fd and locked: made (and synced) by the constructor, which throws
// KorvelError when it cannot be made; put back by putBack() when the write
// fails; removed by done() once the new bytes are synced.
class Backup
{
public:
    Backup(int fd, const struct stat &st, const QString &path, const QString &shown);
    ~Backup();
    Backup(const Backup &) = delete;
    Backup &operator=(const Backup &) = delete;

    // The old bytes and modification time back in the file; the backup is
    // then removed. False when they could not be put back (the backup stays,
    // to be put back later).
    bool putBack();
    void done();

private:
    int m_fd;
    QByteArray m_name; // the backup's path
    bool m_open = true;
};

} // namespace SaveBackup

} // namespace korvel
