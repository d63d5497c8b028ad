#include "generatedpage.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cerrno>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace korvel {

namespace {

// The classic pages' opening lines, as their templates begin.
constexpr std::array<const char *, 5> TocOpening = {"<HTML>", "<HEAD>", "<TITLE>My Table of Contents</TITLE>",
                                                    "</HEAD>", "<BODY BGCOLOR=\"#FBFFC4\">"};
constexpr std::array<const char *, 8> MenuOpening = {
    "<HTML>",
    "<HEAD>",
    "<TITLE>My Drop-Down Menu</TITLE>",
    "<!-------------------------------------------------------------------------->",
    "<!--start of head code - copy the text between these tags and the end of head code tags-->",
    "<SCRIPT LANGUAGE=\"JAVASCRIPT\">",
    "<!--//",
    "function goToPage763()"};

// The line after "<HEAD>" of a classic page holding anything beyond ASCII.
constexpr char CharsetLine[] = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">";

constexpr char GeneratorMark[] = "<meta name=\"generator\" content=\"Korvel ";
constexpr char BlockMark[] = "<!-- Navigation block written by Korvel ";

// Whether text begins with the line (ending in LF or CR LF); if so, the line
// is taken off it.
bool takeLine(QByteArrayView &text, QByteArrayView line)
{
    if (!text.startsWith(line))
        return false;
    const QByteArrayView rest = text.sliced(line.size());
    if (rest.startsWith("\r\n"))
        text = rest.sliced(2);
    else if (rest.startsWith("\n"))
        text = rest.sliced(1);
    else
        return false;
    return true;
}

// Whether text begins with a classic page's opening lines, the charset line
// after "<HEAD>" or not.
template <std::size_t N>
bool beginsWithLines(QByteArrayView text, const std::array<const char *, N> &lines)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (!takeLine(text, lines[i]))
            return false;
        if (i == 1)
            takeLine(text, CharsetLine);
    }
    return true;
}

// The modern page: its generator mark in the head, with nothing before it
// but the doctype, the html and head tags and other meta tags.
bool hasGeneratorInHead(QByteArrayView text)
{
    const qsizetype mark = text.indexOf(QByteArrayView(GeneratorMark));
    if (mark < 0)
        return false;
    const QByteArray before = text.first(mark).toByteArray().toLower();
    if (!before.startsWith("<!doctype html>") || !before.contains("<head>"))
        return false;
    // Only tags and line breaks before it, and none that holds text.
    qsizetype i = 0;
    while (i < before.size()) {
        const char c = before.at(i);
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c != '<')
            return false;
        const qsizetype end = before.indexOf('>', i);
        if (end < 0)
            return false;
        const QByteArrayView tag = QByteArrayView(before).sliced(i, end - i + 1);
        if (!(tag.startsWith("<!doctype") || tag.startsWith("<html") || tag == "<head>" || tag.startsWith("<meta ")))
            return false;
        i = end + 1;
    }
    return true;
}

} // namespace

bool isGeneratedPageHead(const QByteArray &head)
{
    QByteArrayView text(head);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    return beginsWithLines(text, TocOpening) || beginsWithLines(text, MenuOpening) || text.startsWith(BlockMark)
        || hasGeneratorInHead(text);
}

namespace {

// Whether the file at path (relative to the folder open as folderFd, or
// absolute) is one of Korvel's pages. Opened without blocking on a FIFO that
// took a page's place.
bool isGeneratedPageAt(int folderFd, const char *path)
{
    const int fd = ::openat(folderFd, path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    char buffer[GeneratedPageHeadBytes];
    ssize_t got;
    do {
        got = ::read(fd, buffer, sizeof buffer);
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got <= 0)
        return false;
    // Korvel's pages all begin with '<' (after a byte order mark at most).
    if (buffer[0] != '<' && buffer[0] != '\xEF')
        return false;
    return isGeneratedPageHead(QByteArray::fromRawData(buffer, qsizetype(got)));
}

} // namespace

bool isGeneratedPage(const QString &path)
{
    return isGeneratedPageAt(AT_FDCWD, QFile::encodeName(path).constData());
}

QStringList withoutGeneratedPages(const QString &folder, const QStringList &relativePaths)
{
    if (relativePaths.isEmpty())
        return relativePaths;
    const QByteArray folderName = QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder);
    const int folderFd = ::open(folderName.constData(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (folderFd < 0)
        return relativePaths;
    const auto closeFolder = qScopeGuard([folderFd] { ::close(folderFd); });

    // Opening every file is most of the cost: large listings are looked at
    // by a few threads side by side.
    const qsizetype count = relativePaths.size();
    std::vector<QByteArray> names(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        names[size_t(i)] = QFile::encodeName(relativePaths.at(i));
    std::vector<char> generated(static_cast<size_t>(count), 0);
    const auto look = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            generated[size_t(i)] = isGeneratedPageAt(folderFd, names[size_t(i)].constData()) ? 1 : 0;
    };
    constexpr qsizetype perThread = 2048;
    const qsizetype threads =
        std::min<qsizetype>({qsizetype(4), qsizetype(std::max(1u, std::thread::hardware_concurrency())) * 2,
                             (count + perThread - 1) / perThread});
    if (threads <= 1) {
        look(0, count);
    } else {
        std::vector<std::thread> workers;
        const qsizetype chunk = (count + threads - 1) / threads;
        for (qsizetype t = 1; t < threads; ++t)
            workers.emplace_back(look, t * chunk, std::min(count, (t + 1) * chunk));
        look(0, std::min(count, chunk));
        for (std::thread &worker : workers)
            worker.join();
    }

    QStringList kept;
    kept.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        if (!generated[size_t(i)])
            kept.append(relativePaths.at(i));
    }
    return kept;
}

} // namespace korvel
