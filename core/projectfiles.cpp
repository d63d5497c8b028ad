#include "projectfiles.h"

#include "korvelerror.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace korvel {

namespace {

// One description as it is stored: a line break inside it (CR LF, CR or LF)
// becomes one space, and so does a NUL, which would end the file's text when it is
// read back; otherwise every later item would land on the wrong line.
QString storedItem(const QString &item)
{
    QString out;
    out.reserve(item.size());
    const qsizetype n = item.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = item.at(i);
        if (c == u'\r') {
            out += u' ';
            if (i + 1 < n && item.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n' || c == u'\0') {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray projectFileBytes(const QStringList &items)
{
    QStringList stored;
    stored.reserve(items.size());
    for (const QString &item : items)
        stored.append(storedItem(item));
    return TextFile::linesBytes(stored);
}

// A save writes the new pair under these names in the project's folder,
// syncs them, then creates the commit mark: from then on the save counts as
// made, and whoever comes next (a save, a load) finishes it by renaming what
// is left of the new pair over "l1" and "l2". New files without the mark are
// the remains of a save that never got that far, and are removed.
const QByteArray newNames = QByteArrayLiteral(".korvel-l1.new");
const QByteArray newDescriptions = QByteArrayLiteral(".korvel-l2.new");
const QByteArray commitMark = QByteArrayLiteral(".korvel-project.commit");

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return reasonText(EISDIR);
    if (S_ISFIFO(mode))
        return KorvelError::tr("Is a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return KorvelError::tr("Is a device");
    if (S_ISSOCK(mode))
        return KorvelError::tr("Is a socket");
    return KorvelError::tr("Is not a regular file");
}

// The project's folder, open and locked, so that two saves (or a save and a
// load) in it never run at once. A folder that cannot be opened for reading
// goes unlocked; its operations fail on their own.
class ProjectFolder
{
public:
    explicit ProjectFolder(const QString &dir)
    {
        m_fd = ::open(QFile::encodeName(dir.isEmpty() ? QStringLiteral(".") : dir).constData(),
                      O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd >= 0) {
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~ProjectFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ProjectFolder(const ProjectFolder &) = delete;
    ProjectFolder &operator=(const ProjectFolder &) = delete;

    int fd() const { return m_fd < 0 ? AT_FDCWD : m_fd; }
    // A name in the folder, for the calls that take a folder descriptor.
    QByteArray name(const QString &dir, const QByteArray &file) const
    {
        if (m_fd >= 0)
            return file;
        return QFile::encodeName(QDir(dir).filePath(QString::fromLatin1(file)));
    }
    void sync() const
    {
        if (m_fd >= 0)
            ::fsync(m_fd);
    }

private:
    int m_fd = -1;
};

bool exists(const ProjectFolder &folder, const QByteArray &name)
{
    struct stat st;
    return ::fstatat(folder.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Finishes a save that was made (its commit mark is there) and was stopped
// before it had replaced both files, or clears away one that was not made.
// Throws when a made save cannot be finished: the pair is then not read.
void finishPendingSave(const ProjectFolder &folder, const QString &dir)
{
    const QByteArray mark = folder.name(dir, commitMark);
    if (!exists(folder, mark)) {
        for (const QByteArray &file : {newNames, newDescriptions}) {
            const QByteArray name = folder.name(dir, file);
            if (exists(folder, name))
                ::unlinkat(folder.fd(), name.constData(), 0);
        }
        return;
    }
    const std::pair<QByteArray, QString> steps[] = {{newNames, ProjectNamesFile},
                                                    {newDescriptions, ProjectDescriptionsFile}};
    for (const auto &[file, finalName] : steps) {
        const QByteArray from = folder.name(dir, file);
        if (exists(folder, from)
            && ::renameat(folder.fd(), from.constData(), folder.fd(),
                          folder.name(dir, QFile::encodeName(finalName)).constData())
                != 0) {
            throw KorvelError(
                KorvelError::tr("The last save of the project in %1 stopped part way and cannot be finished:\n%2: %3")
                    .arg(shownName(dir), finalName, reasonText(errno)));
        }
    }
    folder.sync();
    ::unlinkat(folder.fd(), mark.constData(), 0);
    folder.sync();
}

// Writes one new file of the pair and syncs it.
void writeNewFile(const ProjectFolder &folder, const QString &dir, const QByteArray &file, const QByteArray &bytes,
                  const QString &shown, mode_t mode)
{
    const QByteArray name = folder.name(dir, file);
    const int fd = ::openat(folder.fd(), name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        throw KorvelError::cannotCreateFile(shown, reasonText(errno));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    if (mode != 0)
        ::fchmod(fd, mode);
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(qMin<qint64>(left, qint64(1) << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw KorvelError::streamWriteError(shown, reasonText(n == 0 ? EIO : errno));
        data += n;
        left -= n;
    }
    if (::fsync(fd) != 0)
        throw KorvelError::streamWriteError(shown, reasonText(errno));
}

// The permission bits of an existing project file, which the new one keeps;
// throws when what is there may not be replaced.
mode_t replacedFileMode(const ProjectFolder &folder, const QString &dir, const QString &file)
{
    const QByteArray name = folder.name(dir, QFile::encodeName(file));
    struct stat st;
    if (::fstatat(folder.fd(), name.constData(), &st, 0) != 0)
        return 0;
    if (!S_ISREG(st.st_mode))
        throw KorvelError::cannotCreateFile(file, kindOf(st.st_mode));
    if (::faccessat(folder.fd(), name.constData(), W_OK, AT_EACCESS) != 0)
        throw KorvelError::cannotCreateFile(file, reasonText(errno));
    return st.st_mode & 07777;
}

// Temporary files earlier versions left beside "l1" and "l2" when a save was
// killed: "l1." or "l2." and six letters or digits.
void removeOldTemporaries(const QString &dir)
{
    static const QRegularExpression temporary(QStringLiteral("^l[12]\\.[A-Za-z0-9]{6}$"));
    const QDir folder(dir);
    for (const QString &name : folder.entryList({QStringLiteral("l1.*"), QStringLiteral("l2.*")},
                                                QDir::Files | QDir::Hidden | QDir::System)) {
        if (temporary.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

} // namespace

QStringList namesWithLineBreaks(const QStringList &fileNames)
{
    QStringList odd;
    for (const QString &name : fileNames) {
        if (name.contains(u'\n') || name.contains(u'\r') || name.contains(u'\0'))
            odd.append(name);
    }
    return odd;
}

void saveProject(const QString &dir, const QStringList &fileNames, const QStringList &descriptions)
{
    const QStringList odd = namesWithLineBreaks(fileNames);
    if (!odd.isEmpty()) {
        QStringList shown;
        for (const QString &name : odd)
            shown.append(shownName(name));
        throw KorvelError(KorvelError::tr("The project cannot be saved: these file names hold a line break or a NUL, "
                                          "which a line of %1 cannot hold\n%2")
                              .arg(ProjectNamesFile, shown.join(u'\n')));
    }
    const QByteArray names = projectFileBytes(fileNames);
    const QByteArray described = projectFileBytes(descriptions);

    const ProjectFolder folder(dir);
    finishPendingSave(folder, dir);
    const mode_t namesMode = replacedFileMode(folder, dir, ProjectNamesFile);
    const mode_t descriptionsMode = replacedFileMode(folder, dir, ProjectDescriptionsFile);
    try {
        writeNewFile(folder, dir, newNames, names, ProjectNamesFile, namesMode);
        writeNewFile(folder, dir, newDescriptions, described, ProjectDescriptionsFile, descriptionsMode);
    } catch (const KorvelError &) {
        for (const QByteArray &file : {newNames, newDescriptions})
            ::unlinkat(folder.fd(), folder.name(dir, file).constData(), 0);
        throw;
    }
    folder.sync();

    // The commit mark: from here on the save is made, and finished by
    // whoever comes next should this one be stopped.
    const QByteArray mark = folder.name(dir, commitMark);
    const int markFd = ::openat(folder.fd(), mark.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (markFd < 0 || ::fsync(markFd) != 0) {
        const int error = errno;
        if (markFd >= 0) {
            ::close(markFd);
            ::unlinkat(folder.fd(), mark.constData(), 0);
        }
        for (const QByteArray &file : {newNames, newDescriptions})
            ::unlinkat(folder.fd(), folder.name(dir, file).constData(), 0);
        throw KorvelError::cannotCreateFile(ProjectNamesFile, reasonText(error));
    }
    ::close(markFd);
    folder.sync();
    finishPendingSave(folder, dir);
    removeOldTemporaries(dir);
}

std::optional<ProjectLists> loadProject(const QString &dir)
{
    const QDir directory(dir);
    const QString namesPath = directory.filePath(ProjectNamesFile);
    const QString descriptionsPath = directory.filePath(ProjectDescriptionsFile);
    const ProjectFolder folder(dir);
    finishPendingSave(folder, dir);
    // Missing files are no project; anything else that stands there (a
    // folder, a FIFO) is refused with its reason when it is opened.
    for (const QString &path : {namesPath, descriptionsPath}) {
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT)
            return std::nullopt;
    }
    // Both files are read before anything is handed back, so a failure on
    // "l2" leaves the caller's lists as they were.
    ProjectLists lists;
    lists.fileNames = readProjectLines(TextFile::readBytes(namesPath, maxProjectFileSize, ProjectNamesFile));
    lists.descriptions =
        readProjectLines(TextFile::readBytes(descriptionsPath, maxProjectFileSize, ProjectDescriptionsFile));
    return lists;
}

KorvelError emptyFileNameError(qsizetype row)
{
    return KorvelError(KorvelError::tr("Line %1 of %2 is empty: it names no file.").arg(row + 1).arg(ProjectNamesFile));
}

QStringList readProjectLines(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray text = nul >= 0 ? bytes.left(nul) : bytes;
    return TextFile::splitLines(TextFile::decode(text).text);
}

} // namespace korvel
