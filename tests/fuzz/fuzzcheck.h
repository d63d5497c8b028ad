#pragma once

// Small helpers shared by the fuzz targets.

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// A broken property: print what broke, with the values that show it, and
// abort so that libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(cond, ...)                                                                                          \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "FUZZ_CHECK failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);                        \
            fuzzDetails(__VA_ARGS__);                                                                                  \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

inline void fuzzDetails()
{ }
template <class... Rest>
void fuzzDetails(const char *label, const QString &value, Rest &&...rest);
template <class... Rest>
void fuzzDetails(const char *label, const QByteArray &value, Rest &&...rest);
template <class... Rest>
void fuzzDetails(const char *label, long long value, Rest &&...rest);

template <class... Rest>
void fuzzDetails(const char *label, const QString &value, Rest &&...rest)
{
    std::fprintf(stderr, "  %s: \"%s\" [%s]\n", label, value.toUtf8().constData(),
                 QByteArray(reinterpret_cast<const char *>(value.utf16()), value.size() * 2).toHex(' ').constData());
    fuzzDetails(std::forward<Rest>(rest)...);
}

template <class... Rest>
void fuzzDetails(const char *label, const QByteArray &value, Rest &&...rest)
{
    std::fprintf(stderr, "  %s: [%s]\n", label, value.toHex(' ').constData());
    fuzzDetails(std::forward<Rest>(rest)...);
}

template <class... Rest>
void fuzzDetails(const char *label, long long value, Rest &&...rest)
{
    std::fprintf(stderr, "  %s: %lld\n", label, value);
    fuzzDetails(std::forward<Rest>(rest)...);
}

// Reads input from the front of the fuzzer's bytes.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) { }

    size_t remaining() const { return m_size; }

    uint8_t byte()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }

    // Everything up to the next separator byte (or the end); the separator
    // is consumed.
    QByteArray until(uint8_t separator)
    {
        size_t n = 0;
        while (n < m_size && m_data[n] != separator)
            ++n;
        QByteArray part(reinterpret_cast<const char *>(m_data), qsizetype(n));
        const size_t used = n < m_size ? n + 1 : n;
        m_data += used;
        m_size -= used;
        return part;
    }

    QByteArray rest()
    {
        QByteArray part(reinterpret_cast<const char *>(m_data), qsizetype(m_size));
        m_data += m_size;
        m_size = 0;
        return part;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
};

// A private scratch directory for targets that need real files; in memory
// where /dev/shm exists. Removed at exit.
inline const QString &fuzzScratchDir()
{
    // Kept for the whole run (never destroyed, so the exit handler can use it).
    static const QString *dir = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        auto *path = new QString(base + QStringLiteral("/korvel-fuzz-%1").arg(::getpid()));
        QDir().mkpath(*path);
        std::atexit([] { QDir(fuzzScratchDir()).removeRecursively(); });
        return path;
    }();
    return *dir;
}
