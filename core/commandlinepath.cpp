/*
 * Turns raw command line bytes into paths that Qt can open, with a readable form for messages.
 * Valid UTF-8 passes straight through; other folders are reached through an open descriptor or a
 * symbolic link. Both kinds of substitute are recorded in one list, which withGivenPaths() uses to
 * put the given paths back into messages. The lists are process-wide and have no locking, and
 * links stay on disk until removeFolderLinks() is called.
 */
#include "commandlinepath.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {

namespace {

// The descriptor paths made so far and the paths they stand for, longest
// descriptor path first when replacing.
QList<QPair<QString, QString>> &givenPaths()
{
    static QList<QPair<QString, QString>> paths;
    return paths;
}

// The bytes of a UTF-8 sequence starting with lead, or 0 for a byte that
// cannot start one.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // Continuation bytes (0x80 to 0xBF) fall through to 0, as do 0xC0 and 0xC1, which could only
    // begin overlong forms, and bytes above 0xF4, which would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Opens a folder by its bytes; the path through its descriptor, or the
// error.
CommandLinePath openFolder(const QByteArray &bytes, const QString &shown)
{
    CommandLinePath out;
    out.shown = shown;
    // O_PATH needs no read permission on the folder itself. The descriptor is deliberately not
    // closed on success, because the returned path is valid only while it is open.
    const int fd = ::open(bytes.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        out.error = errno;
        return out;
    }
    out.path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    givenPaths().append({out.path, shown});
    return out;
}

} // namespace

QString readablePath(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const int n = sequenceLength(static_cast<unsigned char>(bytes[i]));
        // The length comes from the first byte only, so the whole sequence is checked as well. In
        // "caf" followed by 0xE9, that byte announces three bytes but is the last one, so it is
        // written as \xE9.
        if (n > 0 && i + n <= bytes.size() && bytes.sliced(i, n).isValidUtf8()) {
            out += QString::fromUtf8(bytes.sliced(i, n));
            i += n;
            continue;
        }
        out += QLatin1String("\\x")
            + QString::number(uint(static_cast<unsigned char>(bytes[i])), 16).toUpper().rightJustified(2, u'0');
        // Only one byte is given up, so a valid character right after a bad byte is still read.
        ++i;
    }
    return out;
}

CommandLinePath commandLineFolder(const char *arg)
{
    const QByteArrayView bytes(arg);
    if (bytes.isValidUtf8())
        return {QString::fromUtf8(bytes), QString::fromUtf8(bytes)};
    return openFolder(bytes.toByteArray(), readablePath(bytes));
}

CommandLinePath commandLineFile(const char *arg)
{
    const QByteArrayView bytes(arg);
    if (bytes.isValidUtf8())
        return {QString::fromUtf8(bytes), QString::fromUtf8(bytes)};
    const qsizetype slash = bytes.lastIndexOf('/');
    const QByteArrayView name = bytes.sliced(slash + 1);
    // Only the folder can be replaced by a descriptor; the file's own name must still go through
    // Qt as text.
    if (!name.isValidUtf8()) {
        CommandLinePath out;
        out.shown = readablePath(bytes);
        out.nameNotUtf8 = true;
        return out;
    }
    const QByteArray folder = slash < 0 ? QByteArray(".")
        : slash == 0                    ? QByteArray("/")
                                        : bytes.first(slash).toByteArray();
    CommandLinePath out = openFolder(folder, readablePath(folder));
    // openFolder() filled in the folder alone; messages should name the whole file. Any error it
    // set stays.
    out.shown = readablePath(bytes);
    if (!out.path.isEmpty())
        out.path += u'/' + QString::fromUtf8(name);
    return out;
}

namespace {

// The links made, and the folders made for them.
QStringList &madeLinks()
{
    static QStringList links;
    return links;
}

} // namespace

CommandLinePath commandLineFolderByLink(const char *arg, const QString &linksFolder)
{
    const QByteArrayView bytes(arg);
    if (bytes.isValidUtf8())
        return {QString::fromUtf8(bytes), QString::fromUtf8(bytes)};
    CommandLinePath out;
    out.shown = readablePath(bytes);
    QByteArray target = bytes.toByteArray();
    if (!target.startsWith('/')) {
        char here[PATH_MAX];
        if (!::getcwd(here, sizeof here)) {
            out.error = errno;
            return out;
        }
        // A link's relative target is resolved from the folder holding the link, not from the
        // working directory, so the target is made absolute.
        target = QByteArray(here) + '/' + target;
    }
    struct stat st;
    if (::stat(target.constData(), &st) != 0) {
        out.error = errno;
        return out;
    }
    if (!S_ISDIR(st.st_mode)) {
        out.error = ENOTDIR;
        return out;
    }
    // One folder per run, named by the process, the link named as the
    // folder's own name reads.
    QByteArray name = bytes.toByteArray();
    // Without this, a path ending in a slash would give an empty name. A lone "/" is kept here and
    // ends up as "folder" below.
    while (name.size() > 1 && name.endsWith('/'))
        name.chop(1);
    name = name.mid(name.lastIndexOf('/') + 1);
    const QString linkName =
        name.isEmpty() || name == "." || name == ".." ? QStringLiteral("folder") : readablePath(name);
    // The results of both mkdir calls are ignored: the folders may already exist, and a real
    // failure shows when the link is made.
    const QByteArray folder = QFile::encodeName(linksFolder) + '/' + QByteArray::number(::getpid());
    ::mkdir(QFile::encodeName(linksFolder).constData(), 0700);
    ::mkdir(folder.constData(), 0700);
    // A leftover link of the same name is removed first, since symlink() does not replace an
    // existing one.
    const QByteArray link = folder + '/' + QFile::encodeName(linkName);
    ::unlink(link.constData());
    if (::symlink(target.constData(), link.constData()) != 0) {
        out.error = errno;
        return out;
    }
    out.path = QFile::decodeName(link);
    madeLinks().append(out.path);
    givenPaths().append({out.path, out.shown});
    return out;
}

void removeFolderLinks()
{
    // Links share one folder per process. Its rmdir fails while another link is inside and
    // succeeds after the last one is gone.
    for (const QString &link : std::as_const(madeLinks())) {
        const QByteArray bytes = QFile::encodeName(link);
        ::unlink(bytes.constData());
        ::rmdir(bytes.left(bytes.lastIndexOf('/')).constData());
    }
    madeLinks().clear();
}

QString withGivenPaths(QString message)
{
    // Sorted as a copy, so the shared list keeps its order.
    QList<QPair<QString, QString>> paths = givenPaths();
    // "/proc/self/fd/12" before "/proc/self/fd/1".
    std::sort(paths.begin(), paths.end(), [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    for (const auto &[path, shown] : paths)
        message.replace(path, shown);
    return message;
}

} // namespace korvel
