/*
 * Keeps a copy of a file's old bytes in a per-user state folder while that file is written over in
 * place, and puts them back when the write did not finish. Constructing a Backup stores the copy,
 * synced, before its caller goes on; done() or a successful putBack() removes it. A copy still
 * there later marks an unfinished save, which restore() undoes for one path and restoreUnder() for
 * the files below a folder. Copies are found by the file's device and inode numbers, so code that
 * puts one back needs the same file, open and locked, not a new file at that path.
 */
#include "savebackup.h"

#include "korvelerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace korvel {

namespace SaveBackup {

namespace {

// A backup is its header, then the old bytes:
//   "KORVEL-BACKUP 1\n"
//   the file's absolute path, percent-encoded, "\n"
//   the old size in bytes, "\n"
//   the old modification time: seconds and nanoseconds, "\n"
const QByteArray magic = QByteArrayLiteral("KORVEL-BACKUP 1\n");
constexpr qint64 chunk = qint64(1) << 20;

// The function-local static is built at first use, so a notice can be set or called at any point
// of start-up without depending on initialization order.
std::function<void(const QString &)> &noticeFunction()
{
    static std::function<void(const QString &)> notice;
    return notice;
}

void tell(const QString &text)
{
    if (noticeFunction())
        noticeFunction()(text);
}

// Device and inode in hex: device 2049 and inode 255 give "801-ff". Every path to the same file
// yields the same name, and no name starts with a dot, which restoreUnder() relies on to skip
// temporary files.
QByteArray nameFor(const struct stat &st)
{
    return QByteArray::number(qulonglong(st.st_dev), 16) + '-' + QByteArray::number(qulonglong(st.st_ino), 16);
}

QByteArray nativeBackupFolder()
{
    return QFile::encodeName(backupFolder());
}

// Copies size bytes from one file to another, a piece at a time.
bool copyBytes(int from, qint64 fromOffset, int to, qint64 toOffset, qint64 size)
{
    // At most 1 MiB is held in memory: 2.5 MiB is copied as 1, 1 and 0.5. A size of 0 copies
    // nothing and succeeds.
    QByteArray buffer(int(qMin(size, chunk)), Qt::Uninitialized);
    while (size > 0) {
        const qint64 n = qMin(size, chunk);
        if (!readAllAt(from, buffer.data(), n, fromOffset) || !writeAllAt(to, buffer.constData(), n, toOffset))
            return false;
        fromOffset += n;
        toOffset += n;
        size -= n;
    }
    return true;
}

void syncFolder(const QByteArray &folder)
{
    // Syncing the folder makes a name added to it or removed from it last through a crash; syncing
    // the file alone does not cover its name.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A size of -1 marks an invalid header. readHeader() sets the size last, so an early return leaves
// it at -1 even when the time is already filled in.
struct Header
{
    QString path;
    qint64 size = -1;
    timespec mtime{};
    qint64 length = 0; // of the header itself
};

// The header of the backup open at fd; size -1 when it is not one.
Header readHeader(int fd)
{
    Header header;
    QByteArray start(64 * 1024, Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, start.data() + got, size_t(start.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
        if (got == start.size())
            break;
    }
    start.truncate(got);
    if (!start.startsWith(magic))
        return header;
    // The split also runs through whatever old bytes were read, but just the first three parts are
    // used. Asking for four proves that the third line had its line end; for an empty old file the
    // fourth part is empty.
    const QList<QByteArray> lines = start.mid(magic.size()).split('\n');
    if (lines.size() < 4)
        return header;
    const QList<QByteArray> time = lines[2].split(' ');
    bool sizeOk = false, secOk = false, nsecOk = false;
    const qint64 size = lines[1].toLongLong(&sizeOk);
    if (time.size() != 2)
        return header;
    header.mtime.tv_sec = time_t(time[0].toLongLong(&secOk));
    header.mtime.tv_nsec = long(time[1].toLong(&nsecOk));
    if (!sizeOk || !secOk || !nsecOk || size < 0)
        return header;
    header.path = QFile::decodeName(QByteArray::fromPercentEncoding(lines[0]));
    // The 3 counts the line ends after path, size and time. With path "/a", size "5" and time "7
    // 0" this is 16 + 2 + 1 + 3 + 3 = 25, so the old bytes start at offset 25 and the whole backup
    // is 30 bytes long.
    header.length = magic.size() + lines[0].size() + lines[1].size() + lines[2].size() + 3;
    header.size = size;
    return header;
}

QString notPutBack(const QString &backup, int error)
{
    return KorvelError::tr("A save of it did not finish, and its old bytes could not be put back from %1: %2")
        .arg(shownName(backup), reasonText(error));
}

// Puts the backup open at backupFd back into the file at fd; errno tells why
// when it fails.
bool putBackFrom(int backupFd, const Header &header, int fd)
{
    struct stat st;
    if (::fstat(backupFd, &st) != 0)
        return false;
    // Checked before the first write, so a cut-off or foreign backup leaves the file untouched. No
    // system call failed here, so errno is set by hand for the callers' message.
    if (header.size < 0 || st.st_size != header.length + header.size) {
        errno = EILSEQ;
        return false;
    }
    // Writing into the same inode keeps hard links and open descriptors valid. The cut comes after
    // the copy: a save that grew a 60-byte file to 100 bytes loses the last 40.
    if (!copyBytes(backupFd, header.length, fd, 0, header.size) || ::ftruncate(fd, off_t(header.size)) != 0)
        return false;
    // The old modification time is set after the writes, which would otherwise change it again;
    // the access time is left alone.
    const timespec times[2] = {{0, UTIME_OMIT}, header.mtime};
    ::futimens(fd, times);
    return ::fsync(fd) == 0;
}

} // namespace

QString stateFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value counts as unset, since it would move the backups with the process's current
    // directory and a later run might not find them.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty()) {
            if (const passwd *pw = ::getpwuid(::getuid()))
                home = QFile::decodeName(pw->pw_dir);
        }
        base = home + QStringLiteral("/.local/state");
    }
    return base + QStringLiteral("/korvel");
}

QString backupFolder()
{
    return stateFolder() + QStringLiteral("/backups");
}

void setRestoredNotice(std::function<void(const QString &)> notice)
{
    noticeFunction() = std::move(notice);
}

bool lock(int fd)
{
    // Waits until other holders let go; a signal only restarts the wait. The lock ends when the
    // open file behind fd is closed, so restore() needs no unlock of its own.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

namespace {

// pread or pwrite until all size bytes are done; one call moves at most
// 1 GiB, under what the system takes at once.
template <typename Bytes, typename Call>
bool allAt(Bytes *data, qint64 size, qint64 offset, Call call)
{
    while (size > 0) {
        const ssize_t n = call(data, size_t(qMin<qint64>(size, qint64(1) << 30)), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A read at the end of the file returns 0 without setting errno. EIO is set so that a
            // file shorter than expected is reported with a reason.
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

} // namespace

bool readAllAt(int fd, char *data, qint64 size, qint64 offset)
{
    return allAt(data, size, offset, [fd](char *d, size_t n, off_t at) { return ::pread(fd, d, n, at); });
}

bool writeAllAt(int fd, const char *data, qint64 size, qint64 offset)
{
    return allAt(data, size, offset, [fd](const char *d, size_t n, off_t at) { return ::pwrite(fd, d, n, at); });
}

bool pending(const struct stat &st)
{
    const QByteArray path = nativeBackupFolder() + '/' + nameFor(st);
    return ::access(path.constData(), F_OK) == 0;
}

void drop(const struct stat &st)
{
    const QByteArray folder = nativeBackupFolder();
    if (::unlink((folder + '/' + nameFor(st)).constData()) == 0)
        syncFolder(folder);
}

// Expects fd to be open for reading and writing and already locked, as restore() arranges. Without
// a backup for the file it does nothing.
void restoreLocked(int fd, const QString &path, const QString &shown)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return;
    const QByteArray folder = nativeBackupFolder();
    const QByteArray backup = folder + '/' + nameFor(st);
    const int backupFd = ::open(backup.constData(), O_RDONLY | O_CLOEXEC);
    if (backupFd < 0)
        return;
    const auto closeBackup = qScopeGuard([backupFd] { ::close(backupFd); });
    const Header header = readHeader(backupFd);
    // The numbers of a file that was removed since may have gone to another
    // one: a backup is put back only into the file at the path it was made for.
    struct stat there;
    // An invalid header has an empty path and passes this test on purpose of the check below:
    // putBackFrom() refuses it and the caller gets an error.
    if (!header.path.isEmpty()
        && (::stat(QFile::encodeName(header.path).constData(), &there) != 0 || there.st_dev != st.st_dev
            || there.st_ino != st.st_ino))
        return;
    if (!putBackFrom(backupFd, header, fd))
        throw KorvelError::cannotOpenFile(shown, notPutBack(QFile::decodeName(backup), errno));
    ::unlink(backup.constData());
    // The backup is removed only after putBackFrom() has synced the file. A stop between the two
    // leaves the backup, and the next restore writes the same bytes again.
    syncFolder(folder);
    tell(KorvelError::tr("The last save of %1 did not finish; the file has been put back as it was before that save.")
             .arg(shownName(header.path.isEmpty() ? path : header.path)));
}

void restore(const QString &path, const QString &shown)
{
    // The open comes before any look for a backup, so a file that cannot be opened for writing
    // throws even if it has none. O_NONBLOCK keeps a FIFO or device at the path from stalling the
    // open before the type check below.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw KorvelError::cannotOpenFile(shown, notPutBack(backupFolder(), errno));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !lock(fd))
        return;
    restoreLocked(fd, path, shown);
}

void restoreUnder(const QString &folder)
{
    const QByteArray backups = nativeBackupFolder();
    DIR *dir = ::opendir(backups.constData());
    if (!dir)
        return;
    const auto closeDir = qScopeGuard([dir] { ::closedir(dir); });
    QString under;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        // Resolved once, at the first candidate, so an empty backup folder costs no lookup.
        // Headers hold link-free paths, so the folder must be link-free too. The added "/" keeps
        // "/a/b" from matching "/a/bc/x".
        if (under.isEmpty()) {
            under = QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).canonicalFilePath();
            if (under.isEmpty())
                return;
            if (!under.endsWith(u'/'))
                under += u'/';
        }
        const int fd = ::open((backups + '/' + entry->d_name).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Read without a lock, just to pick the files. restoreLocked() opens the backup again once
        // the file is locked, so one removed in the meantime is simply not found.
        const Header header = readHeader(fd);
        ::close(fd);
        if (header.size < 0 || !header.path.startsWith(under))
            continue;
        try {
            restore(header.path, header.path);
        } catch (const KorvelError &e) {
            // The listing goes on; the file's own open says so again.
            tell(e.text());
        }
    }
}

// Needs fd readable and open for as long as putBack() may be called, as the descriptor is kept,
// not duplicated. When it throws, the file itself has not been touched.
Backup::Backup(int fd, const struct stat &st, const QString &path, const QString &shown) : m_fd(fd)
{
    const QString folder = backupFolder();
    const QByteArray nativeFolder = QFile::encodeName(folder);
    // Takes the error number as an argument because the clean-up calls made before throwing can
    // change errno.
    const auto fail = [&](int error) {
        return KorvelError::cannotCreateFile(
            shown,
            KorvelError::tr("Its old bytes cannot be kept in %1 while it is written over: %2")
                .arg(shownName(folder), reasonText(error)));
    };
    // The parent folders get default permissions; the two made next are for the user alone, as
    // they hold copies of file contents. Failures here show up when the backup is opened.
    QDir().mkpath(QFileInfo(stateFolder()).path());
    ::mkdir(QFile::encodeName(stateFolder()).constData(), 0700);
    ::mkdir(nativeFolder.constData(), 0700);

    m_name = nativeFolder + '/' + nameFor(st);
    // An unnamed file, given its name only once it is whole and synced; where
    // the file system cannot make one, a temporary name.
    QByteArray temporary;
    int out = ::open(nativeFolder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (out < 0) {
        // The leading dot hides a half-written copy from restoreUnder(), and the process number
        // keeps two processes from writing to the same temporary file.
        temporary = nativeFolder + "/." + nameFor(st) + '.' + QByteArray::number(::getpid());
        out = ::open(temporary.constData(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    }
    if (out < 0)
        throw fail(errno);
    const auto closeOut = qScopeGuard([out] { ::close(out); });
    // The path without links, as a listing of its folder finds it.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString kept = canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
    // Percent-encoding turns a line break in a file name into "%0A", so the path stays on one
    // header line.
    const QByteArray header = magic + QFile::encodeName(kept).toPercentEncoding("/") + '\n'
        + QByteArray::number(qint64(st.st_size)) + '\n' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + ' '
        + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + '\n';
    if (!writeAllAt(out, header.constData(), header.size(), 0)
        || !copyBytes(fd, 0, out, header.size(), qint64(st.st_size)) || ::fsync(out) != 0) {
        const int error = errno;
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        throw fail(error);
    }
    // A backup under this name now is one the file no longer matches (it
    // was put back, or belongs to a removed file): this one replaces it.
    ::unlink(m_name.constData());
    bool named;
    if (temporary.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(out);
        // The /proc entry is a symbolic link, so it must be followed to link the unnamed file
        // itself. Unlike rename, linkat does not replace an existing name, hence the unlink before
        // it.
        named = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_name.constData(), AT_SYMLINK_FOLLOW) == 0;
    } else {
        named = ::rename(temporary.constData(), m_name.constData()) == 0;
    }
    if (!named) {
        const int error = errno;
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        throw fail(error);
    }
    // The new name is synced before the constructor returns, so the backup can be found after a
    // crash during the writing that follows.
    syncFolder(nativeFolder);
}

// Removes nothing: a backup neither put back nor done stays on disk for a later restore.
Backup::~Backup() = default;

bool Backup::putBack()
{
    if (!m_open)
        return true;
    const int backupFd = ::open(m_name.constData(), O_RDONLY | O_CLOEXEC);
    if (backupFd < 0)
        return false;
    const auto closeBackup = qScopeGuard([backupFd] { ::close(backupFd); });
    // On failure the backup stays and m_open stays set, so the call can be repeated or a later
    // restore can take over.
    if (!putBackFrom(backupFd, readHeader(backupFd), m_fd))
        return false;
    done();
    return true;
}

void Backup::done()
{
    if (!m_open)
        return;
    // Cleared first, so a second done() or a later putBack() does nothing.
    m_open = false;
    ::unlink(m_name.constData());
    syncFolder(nativeBackupFolder());
}

} // namespace SaveBackup

} // namespace korvel
