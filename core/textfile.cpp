#include "textfile.h"

#include "korvelerror.h"
#include "savebackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace korvel {

namespace {

// What a file that is not a regular one is, as a reason for not reading or
// replacing it.
QString kindOfFile(mode_t mode)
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

} // namespace

RegularFile::RegularFile(const QString &path, const QString &shown) : m_shown(shown.isEmpty() ? path : shown)
{
    open(AT_FDCWD, path);
    // A save of this file that was killed part way left its old bytes
    // behind: they are put back before anything is read.
    struct stat st;
    if (::fstat(m_fd, &st) == 0 && SaveBackup::pending(st)) {
        try {
            SaveBackup::restore(path, m_shown);
        } catch (const KorvelError &) {
            ::close(m_fd);
            m_fd = -1;
            throw;
        }
        if (::fstat(m_fd, &st) == 0)
            m_size = st.st_size;
    }
}

RegularFile::RegularFile(const OpenFolder &folder, const QString &path, const std::function<QString()> &shown)
    : m_makeShown(shown)
{
    open(folder.descriptor(), path);
}

const QString &RegularFile::shown() const
{
    if (m_makeShown) {
        m_shown = m_makeShown();
        m_makeShown = nullptr;
    }
    return m_shown;
}

void RegularFile::open(int folder, const QString &path)
{
    // A short ASCII name is its own native name; others are encoded.
    char shortName[256];
    QByteArray encoded;
    const char *native = shortName;
    bool ascii = path.size() < qsizetype(sizeof shortName);
    if (ascii) {
        const auto *const chars = path.utf16();
        unsigned all = 0;
        for (qsizetype i = 0; i < path.size(); ++i) {
            all |= chars[i];
            shortName[i] = char(chars[i]);
        }
        shortName[path.size()] = '\0';
        ascii = all < 0x80;
    }
    if (!ascii) {
        encoded = QFile::encodeName(path);
        native = encoded.constData();
    }
    // Looked at before it is opened: opening a FIFO waits for a writer, and
    // opening a device may do something.
    struct stat st;
    if (native[0] == '\0' || ::fstatat(folder, native, &st, 0) != 0)
        throw error(reasonText(native[0] == '\0' ? ENOENT : errno));
    if (!S_ISREG(st.st_mode))
        throw error(kindOfFile(st.st_mode));
    // Non-blocking, in case something else stands there by now: a FIFO put
    // there since is then not waited for, and reading it fails.
    m_fd = ::openat(folder, native, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_fd < 0)
        throw error(reasonText(errno));
    m_size = st.st_size;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

OpenFolder::OpenFolder(const QString &path)
{
    m_fd = ::open(QFile::encodeName(path.isEmpty() ? QStringLiteral(".") : path).constData(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        throw KorvelError::cannotOpenFile(path, reasonText(errno));
}

OpenFolder::~OpenFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

KorvelError RegularFile::error(const QString &reason) const
{
    return KorvelError::cannotOpenFile(shown(), reason);
}

qint64 RegularFile::readAt(qint64 offset, char *data, qint64 n)
{
    qint64 got = 0;
    while (got < n) {
        const ssize_t r =
            ::pread(m_fd, data + got, size_t(qMin<qint64>(n - got, qint64(1) << 30)), off_t(offset + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            throw error(reasonText(errno));
        if (r == 0)
            break;
        got += r;
        // Short of the size it had when opened: the end (a regular file
        // reads in full up to its end). One that has grown is read on.
        if (got < n && offset + got >= m_size)
            break;
    }
    return got;
}

QByteArray RegularFile::readAll(qint64 maxBytes)
{
    const QLocale locale;
    if (m_size > maxBytes) {
        throw error(KorvelError::tr("The file has %1; files of up to %2 are read.")
                        .arg(locale.formattedDataSize(m_size), locale.formattedDataSize(maxBytes)));
    }
    QByteArray bytes(m_size, Qt::Uninitialized);
    qint64 got = readAt(0, bytes.data(), m_size);
    // A file that has grown since it was opened is read on to its end.
    constexpr qint64 piece = qint64(1) << 16;
    for (qint64 n = piece; got == m_size || n == piece;) {
        if (got > maxBytes) {
            throw error(KorvelError::tr("The file has more than %1; files of up to %1 are read.")
                            .arg(locale.formattedDataSize(maxBytes)));
        }
        bytes.resize(got + piece);
        n = readAt(got, bytes.data() + got, piece);
        got += n;
        if (n < piece)
            break;
    }
    if (got > maxBytes) {
        throw error(KorvelError::tr("The file has more than %1; files of up to %1 are read.")
                        .arg(locale.formattedDataSize(maxBytes)));
    }
    bytes.resize(got);
    return bytes;
}

namespace TextFile {

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF", 3);

bool fitsLatin1(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// UTF-8 bytes that read back as the text: a text that begins with U+FEFF
// gets a BOM in front (wanted or not), or reading would take its first
// character for the BOM and drop it.
QByteArray utf8Bytes(const QString &text, bool bom)
{
    QByteArray bytes = text.toUtf8();
    if (bom || text.startsWith(QChar(0xFEFF)))
        bytes.prepend(utf8Bom);
    return bytes;
}

// Turns every line end into "\n" in place (the text only gets shorter),
// noting the first style, and each line end's style when they mix. One pass
// over the raw characters; a text without CR is only searched.
void normaliseLineEnds(QString &text, TextFormat &format)
{
    const qsizetype firstCr = text.indexOf(u'\r');
    if (firstCr < 0) {
        if (text.contains(u'\n'))
            format.lineEnd = LineEnd::Lf;
        return;
    }
    QChar *const begin = text.data();
    const QChar *const end = begin + text.size();
    char first = 0;
    qsizetype count = 0; // line ends seen so far
    QByteArray codes;    // filled only once a second style shows
    // Everything before the first CR is left where it is.
    for (const QChar *p = begin; p != begin + firstCr; ++p) {
        if (*p == u'\n') {
            first = '\n';
            ++count;
        }
    }
    const QChar *src = begin + firstCr;
    QChar *dst = begin + firstCr;
    while (src != end) {
        const char16_t c = src->unicode();
        if (c != u'\r' && c != u'\n') {
            *dst++ = *src++;
            continue;
        }
        char code = '\n';
        if (c == u'\r') {
            code = (src + 1 != end && src[1] == u'\n') ? 'b' : '\r';
            src += code == 'b' ? 2 : 1;
        } else {
            ++src;
        }
        *dst++ = u'\n';
        if (!first)
            first = code;
        if (codes.isEmpty() && code != first) {
            codes.reserve(count + 1024);
            codes.fill(first, count);
        }
        if (!codes.isEmpty() || code != first)
            codes.append(code);
        ++count;
    }
    text.truncate(dst - begin);
    format.lineEnd = first == 'b' ? LineEnd::CrLf : first == '\n' ? LineEnd::Lf : LineEnd::Cr;
    if (!codes.isEmpty()) {
        format.mixedLineEnds = codes;
        format.textFingerprint = qHash(text, 0);
    }
}

// decode() on bytes it may drop as soon as they are decoded, so a large
// file is not held twice while its line ends are converted.
LoadedText decodeOwned(QByteArray bytes)
{
    LoadedText result;
    result.format = detectFormat(bytes);
    if (result.format.encoding == TextEncoding::Utf8) {
        // A BOM is noted and dropped; any further U+FEFF is ordinary text and
        // must survive the round trip, so the decoder may not skip it.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        result.text = utf8.decode(QByteArrayView(bytes).sliced(result.format.bom ? utf8Bom.size() : 0));
    } else {
        result.text = QString::fromLatin1(bytes);
    }
    bytes = QByteArray();
    normaliseLineEnds(result.text, result.format);
    return result;
}

} // namespace

TextFormat detectFormat(QByteArrayView bytes)
{
    TextFormat format;
    if (bytes.isValidUtf8()) {
        format.encoding = TextEncoding::Utf8;
        format.bom = bytes.startsWith(QByteArrayView(utf8Bom));
    } else {
        format.encoding = TextEncoding::Latin1;
    }
    return format;
}

LoadedText decode(QByteArray bytes)
{
    return decodeOwned(std::move(bytes));
}

QByteArray encode(const QString &text, const TextFormat &format)
{
    QString withEnds;
    const bool useMixed = !format.mixedLineEnds.isEmpty() && qHash(text, 0) == format.textFingerprint
        && text.count(u'\n') == format.mixedLineEnds.size();
    if (useMixed) {
        withEnds = QString(text.size() + format.mixedLineEnds.size(), Qt::Uninitialized);
        QChar *dst = withEnds.data();
        qsizetype line = 0;
        qsizetype from = 0;
        for (qsizetype at; (at = text.indexOf(u'\n', from)) >= 0; from = at + 1) {
            std::copy(text.constData() + from, text.constData() + at, dst);
            dst += at - from;
            const char code = format.mixedLineEnds.at(line++);
            if (code != '\n')
                *dst++ = u'\r';
            if (code != '\r')
                *dst++ = u'\n';
        }
        std::copy(text.constData() + from, text.constData() + text.size(), dst);
        dst += text.size() - from;
        withEnds.truncate(dst - withEnds.constData());
    } else if (format.lineEnd == LineEnd::Lf) {
        withEnds = text;
    } else if (format.lineEnd == LineEnd::Cr) {
        withEnds = text;
        withEnds.replace(u'\n', u'\r');
    } else {
        withEnds = toCrLf(text);
    }

    // A Latin-1 file that now holds characters Latin-1 cannot store is written
    // as UTF-8 rather than losing them.
    if (format.encoding == TextEncoding::Latin1 && fitsLatin1(withEnds))
        return withEnds.toLatin1();
    return utf8Bytes(withEnds, format.bom);
}

QByteArray readBytes(const QString &path, qint64 maxBytes, const QString &shown)
{
    return RegularFile(path, shown).readAll(maxBytes);
}

LoadedText read(const QString &path, qint64 maxBytes, const QString &shown)
{
    return decodeOwned(readBytes(path, maxBytes, shown));
}

namespace {

// Where writeBytes() writes for a path: the target of a symbolic link (the
// link stays a link), the path itself otherwise.
QString writeTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    // A loop of links names no file; writing would replace one of the links
    // by a file.
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 && errno == ELOOP)
        throw KorvelError::cannotCreateFile(path, reasonText(ELOOP));
    const QString resolved = info.symLinkTarget();
    return resolved.isEmpty() ? path : resolved;
}

// What stands at target, when it is there and is no regular file: the reason
// a write refuses it. Empty for a regular file or nothing.
QString notARegularFile(const QString &target)
{
    struct stat st;
    if (::stat(QFile::encodeName(target).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    return kindOfFile(st.st_mode);
}

// Why no new file can be made beside target: the folder is missing, is no
// folder, or may not be written to.
QString whyNoNewFile(const QString &target)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    struct stat st;
    if (::stat(folder.constData(), &st) != 0)
        return reasonText(errno);
    if (!S_ISDIR(st.st_mode))
        return reasonText(ENOTDIR);
    if (::access(folder.constData(), W_OK) != 0)
        return reasonText(errno);
    if (::access(QFile::encodeName(target).constData(), F_OK) == 0
        && ::access(QFile::encodeName(target).constData(), W_OK) != 0)
        return reasonText(errno);
    return QString();
}

// Whether target is an existing file we may write while its folder takes no
// new file: then it is written in place.
bool writableInReadOnlyFolder(const QString &target)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    return ::access(folder.constData(), W_OK) != 0 && errno == EACCES
        && ::access(QFile::encodeName(target).constData(), W_OK) == 0;
}

// Writes bytes over an existing regular file in place, holding its lock.
// Its old bytes are first kept in a synced backup (see SaveBackup), and the
// space the new bytes need is reserved before a byte of the file changes;
// when writing fails all the same, the old bytes and modification time are
// put back. A save killed part way leaves the backup, which the next write,
// open or listing of the file puts back.
void writeInPlace(const QString &target, const QByteArray &bytes, const QString &shown)
{
    const QByteArray native = QFile::encodeName(target);
    // Read as well as written: a file whose old bytes cannot be read cannot
    // be kept while it is written over.
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw KorvelError::cannotCreateFile(shown, reasonText(errno));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat st;
    if (::fstat(fd, &st) != 0)
        throw KorvelError::cannotCreateFile(shown, reasonText(errno));
    if (!S_ISREG(st.st_mode))
        throw KorvelError::cannotCreateFile(shown, kindOfFile(st.st_mode));
    if (!SaveBackup::lock(fd))
        throw KorvelError::cannotCreateFile(shown, reasonText(errno));
    SaveBackup::restoreLocked(fd, target, shown);
    if (::fstat(fd, &st) != 0)
        throw KorvelError::cannotCreateFile(shown, reasonText(errno));

    SaveBackup::Backup backup(fd, st, target, shown);
    const auto failed = [&](int error) {
        backup.putBack();
        return KorvelError::streamWriteError(shown, reasonText(error));
    };
    if (bytes.size() > st.st_size && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
        throw failed(errno);
    if (!SaveBackup::writeAllAt(fd, bytes.constData(), bytes.size(), 0) || ::ftruncate(fd, off_t(bytes.size())) != 0
        || ::fsync(fd) != 0)
        throw failed(errno);
    backup.done();
}

// The lock a write by rename holds on the file it replaces, so that no other
// Korvel writer is at the file at the same time. A backup a killed in-place
// save left of it is put back first (so the user hears of it), or dropped
// once the file is replaced.
class ReplacedFileLock
{
public:
    ReplacedFileLock(const QString &target, const QString &shown)
    {
        const QByteArray native = QFile::encodeName(target);
        m_fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        const bool writable = m_fd >= 0;
        if (m_fd < 0)
            m_fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (m_fd < 0 || ::fstat(m_fd, &m_st) != 0 || !S_ISREG(m_st.st_mode) || !SaveBackup::lock(m_fd))
            return;
        if (writable && SaveBackup::pending(m_st))
            SaveBackup::restoreLocked(m_fd, target, shown);
    }
    ~ReplacedFileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The file has been replaced: a backup of the old one is of no use now.
    void replaced()
    {
        if (m_fd >= 0 && S_ISREG(m_st.st_mode))
            SaveBackup::drop(m_st);
    }
    ReplacedFileLock(const ReplacedFileLock &) = delete;
    ReplacedFileLock &operator=(const ReplacedFileLock &) = delete;

private:
    int m_fd = -1;
    struct stat m_st{};
};

// A QSaveFile that is open, or the error that says why it is not.
void openSaveFile(QSaveFile &file, const QString &target, const QString &shown)
{
    // Unbuffered, so that a failed write (a full disk) shows in write()'s
    // result: a failure while flushing a buffer would not stop commit() from
    // replacing the old file with a cut-off one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QString why = whyNoNewFile(target);
    throw KorvelError::cannotCreateFile(shown, why.isEmpty() ? file.errorString() : why);
}

// Why a QSaveFile step failed: the system's reason when the step left one
// in errno (a short write tells no error of its own), else the file's.
QString whyFailed(const QSaveFile &file, int error)
{
    if (error != 0)
        return reasonText(error);
    return file.error() != QFileDevice::NoError ? file.errorString() : QString();
}

void writeAll(QSaveFile &file, const QByteArray &bytes, const QString &shown)
{
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const QString why = whyFailed(file, errno);
        file.cancelWriting();
        throw KorvelError::streamWriteError(shown, why);
    }
}

void commit(QSaveFile &file, const QString &shown)
{
    errno = 0;
    if (!file.commit()) {
        const int error = errno;
        throw KorvelError::streamWriteError(shown, whyFailed(file, error));
    }
}

// The target of a write, checked: no folder and nothing but a regular file is
// replaced.
QString checkedTarget(const QString &path, const QString &shown)
{
    const QString target = writeTarget(path);
    if (QFileInfo(target).isDir())
        throw KorvelError::cannotCreateFile(shown, reasonText(EISDIR));
    const QString odd = notARegularFile(target);
    if (!odd.isEmpty())
        throw KorvelError::cannotCreateFile(shown, odd);
    return target;
}

} // namespace

void writeBytes(const QString &path, const QByteArray &bytes)
{
    const QString target = checkedTarget(path, path);
    if (writableInReadOnlyFolder(target)) {
        writeInPlace(target, bytes, path);
        return;
    }
    ReplacedFileLock locked(target, path);
    QSaveFile file(target);
    file.setDirectWriteFallback(false);
    openSaveFile(file, target, path);
    writeAll(file, bytes, path);
    commit(file, path);
    locked.replaced();
}

void writeTogether(const QList<FileBytes> &files)
{
    // Every new file is written in full beside its old one first.
    std::vector<std::unique_ptr<QSaveFile>> saves;
    QStringList targets;
    const auto cancelAll = [&] {
        for (auto &save : saves)
            save->cancelWriting();
    };
    try {
        for (const FileBytes &f : files) {
            const QString target = checkedTarget(f.path, f.shown);
            targets.append(target);
            saves.push_back(std::make_unique<QSaveFile>(target));
            QSaveFile &save = *saves.back();
            save.setDirectWriteFallback(false);
            openSaveFile(save, target, f.shown);
            writeAll(save, f.bytes, f.shown);
        }
    } catch (const KorvelError &) {
        cancelAll();
        throw;
    }

    // Then they replace the old ones, in order; the old bytes are kept to be
    // put back should a later one fail.
    struct Old
    {
        bool existed = false;
        std::optional<QByteArray> bytes; // unset when it could not be read
    };
    std::vector<Old> olds;
    for (size_t i = 0; i < saves.size(); ++i) {
        Old old;
        if (i + 1 < saves.size() && QFileInfo(targets[qsizetype(i)]).isFile()) {
            old.existed = true;
            try {
                old.bytes = readBytes(targets[qsizetype(i)]);
            } catch (const KorvelError &) {
            }
        }
        errno = 0;
        if (!saves[i]->commit()) {
            const QString why = whyFailed(*saves[i], errno);
            for (size_t k = i + 1; k < saves.size(); ++k)
                saves[k]->cancelWriting();
            for (size_t k = 0; k < i; ++k) {
                const QString &target = targets[qsizetype(k)];
                if (!olds[k].existed) {
                    QFile::remove(target);
                } else if (olds[k].bytes) {
                    try {
                        writeBytes(target, *olds[k].bytes);
                    } catch (const KorvelError &) {
                        // Nothing more can be done; the error that is
                        // reported is the save's.
                    }
                }
            }
            throw KorvelError::streamWriteError(files[qsizetype(i)].shown, why);
        }
        olds.push_back(std::move(old));
    }
}

namespace {

// The descriptor a path stands for when it names one of this process's open
// files: /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N,
// /proc/<pid>/fd/N, or a symbolic link to one of them; -1 otherwise.
int descriptorNamedBy(const QString &path)
{
    static const QRegularExpression fdPath(QStringLiteral("^/(?:dev/fd|proc/(?:self|(\\d+))/fd)/(\\d+)$"));
    QString p = QFileInfo(path).absoluteFilePath();
    for (int step = 0; step < 40; ++step) {
        if (p == QLatin1String("/dev/stdin"))
            return 0;
        if (p == QLatin1String("/dev/stdout"))
            return 1;
        if (p == QLatin1String("/dev/stderr"))
            return 2;
        const QRegularExpressionMatch m = fdPath.match(p);
        if (m.hasMatch()) {
            // Numbers out of range name no descriptor (and no process) of
            // ours: such a path is an ordinary one, which cannot be created.
            bool pidOk = true, fdOk = false;
            const qint64 pid = m.captured(1).isEmpty() ? qint64(::getpid()) : m.captured(1).toLongLong(&pidOk);
            const int fd = m.captured(2).toInt(&fdOk);
            if (pidOk && fdOk && fd >= 0 && pid == qint64(::getpid()))
                return fd;
        }
        char link[4096];
        const ssize_t n = ::readlink(QFile::encodeName(p).constData(), link, sizeof link - 1);
        if (n <= 0)
            return -1;
        const QString next = QFile::decodeName(QByteArray(link, n));
        p = QDir::cleanPath(QFileInfo(p).absoluteDir().absoluteFilePath(next));
    }
    return -1;
}

// Writes every byte to a descriptor, waiting while a non-blocking one is full.
bool writeAllTo(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(qMin<qint64>(size, qint64(1) << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, -1) < 0 && errno != EINTR)
                return false;
            continue;
        }
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

void writeOutput(const QString &path, const QByteArray &bytes)
{
    const bool standardOutput = path == QLatin1String("-");
    const int named = standardOutput ? 1 : descriptorNamedBy(path);
    if (named >= 0) {
        const QString shown = standardOutput ? QStringLiteral("standard output") : path;
        if (::fcntl(named, F_GETFL) < 0)
            throw KorvelError::cannotCreateFile(shown, reasonText(errno));
        if (!writeAllTo(named, bytes.constData(), bytes.size()))
            throw KorvelError::streamWriteError(shown, reasonText(errno));
        return;
    }
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::stat(native.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        // As "> path" in a shell: a FIFO waits here for its reader.
        const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            throw KorvelError::cannotCreateFile(path, reasonText(errno));
        const auto closeFile = qScopeGuard([fd] { ::close(fd); });
        if (!writeAllTo(fd, bytes.constData(), bytes.size()))
            throw KorvelError::streamWriteError(path, reasonText(errno));
        return;
    }
    writeBytes(path, bytes);
}

void write(const QString &path, const QString &text, const TextFormat &format)
{
    writeBytes(path, encode(text, format));
}

QString joinLines(const QStringList &lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

QByteArray linesBytes(const QStringList &lines)
{
    return utf8Bytes(joinLines(lines), false);
}

void writeLines(const QString &path, const QStringList &lines)
{
    writeBytes(path, linesBytes(lines));
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.sliced(start, i - start).toString());
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.sliced(start).toString());
    return lines;
}

QString toCrLf(QStringView lfText)
{
    const qsizetype n = lfText.size();
    QString out(n + lfText.count(u'\n'), Qt::Uninitialized);
    const QChar *src = lfText.data();
    QChar *dst = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        if (src[i] == u'\n')
            *dst++ = u'\r';
        *dst++ = src[i];
    }
    return out;
}

QString toLf(QStringView anyText)
{
    QString out = anyText.toString();
    if (anyText.contains(u'\r')) {
        TextFormat unused;
        normaliseLineEnds(out, unused);
    }
    return out;
}

} // namespace TextFile

} // namespace korvel
