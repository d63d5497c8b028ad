#pragma once

// What many tests do with files: read and write a file's bytes, list a
// folder, take the error text a call throws, and make writing fail the way it
// does on a full disk.

#include "core/korvelerror.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// A file's bytes, or "<unreadable>".
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Writes bytes as the whole file; false when that fails.
inline bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Makes a FIFO (a named pipe) at path; false when that fails.
inline bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

// A name that leads to a device (/dev/zero, which never ends) where a page
// is expected.
inline bool linkToDevice(const QString &path)
{
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

// Every name in a folder, hidden ones included: a temporary file left behind
// by a failed save shows here.
inline QStringList listing(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The error text a call throws, or "" when it throws nothing.
template <class F>
QString errorOf(F &&f)
{
    try {
        f();
    } catch (const korvel::KorvelError &e) {
        return e.text();
    }
    return {};
}

// Limits the size of the files this process writes while it lives, so that
// writing past it fails as on a full disk (instead of ending the process),
// also when running as root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};
