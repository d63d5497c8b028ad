#pragma once

// Shared by the fault tests: the helper process, a tiny file system that
// fills up, and the immutable flag (and, from support/testfiles.h, files,
// listings and the full-disk limit).

#include "support/testfiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fault {

// The kill points of a run come from one number, printed, so that a failing
// run can be replayed: KORVEL_KILL_POINTS=<number> gives its points again.
inline quint32 killPoints(const char *what)
{
    const quint32 points = qEnvironmentVariableIsSet("KORVEL_KILL_POINTS")
        ? qEnvironmentVariable("KORVEL_KILL_POINTS").toUInt()
        : QRandomGenerator::global()->generate();
    qInfo("%s: kill points %u (KORVEL_KILL_POINTS=%u replays them)", what, points, points);
    return points;
}

struct HelperResult
{
    int exitCode = -1;
    QString output; // "ok" or the error's text
};

inline bool giveToNobody(const QString &path);

// The state folder of the helper's runs (where in-place saves keep their
// backups): one of its own, which "nobody" may write too.
inline QString helperStateFolder()
{
    static QTemporaryDir folder;
    static const bool given = giveToNobody(folder.path());
    Q_UNUSED(given);
    return folder.path();
}

inline HelperResult runHelper(const QStringList &args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), helperStateFolder());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KORVEL_FAULT_HELPER), args);
    HelperResult result;
    if (!process.waitForFinished(120000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return result;
}

inline bool isRoot()
{
    return ::geteuid() == 0;
}

// Hands a folder to the user "nobody", so that a helper run with --as-nobody
// meets the permission bits as an ordinary user does (the superuser passes
// them all). Does nothing when not running as root.
inline bool giveToNobody(const QString &path)
{
    if (!isRoot())
        return true;
    const passwd *nobody = ::getpwnam("nobody");
    return nobody && ::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

inline QStringList asUser()
{
    return isRoot() ? QStringList{QStringLiteral("--as-nobody")} : QStringList{};
}

// A small tmpfs mounted over a folder, to fill up for real. Mounting needs
// the superuser (or CAP_SYS_ADMIN); isMounted() says whether it worked.
class TinyFileSystem
{
public:
    TinyFileSystem(const QString &path, const char *options) : m_path(QFile::encodeName(path))
    {
        m_mounted = ::mount("tmpfs", m_path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options) == 0;
    }
    ~TinyFileSystem()
    {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
    }
    bool isMounted() const { return m_mounted; }

    // Writes a filler file until the file system refuses more data.
    bool fill(const QString &name = QStringLiteral(".filler")) const
    {
        QFile file(QFile::decodeName(m_path) + u'/' + name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (file.write(block) == block.size()) {
        }
        return true;
    }
    // Creates empty files until no more can be made.
    void useAllInodes() const
    {
        for (int i = 0; i < 100000; ++i) {
            QFile file(QFile::decodeName(m_path) + QStringLiteral("/.inode%1").arg(i));
            if (!file.open(QIODevice::WriteOnly))
                return;
        }
    }

private:
    QByteArray m_path;
    bool m_mounted = false;
};

// Sets or clears the immutable attribute (chattr +i): even the superuser
// cannot change, replace or remove such a file, or add to such a folder.
inline bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace fault
