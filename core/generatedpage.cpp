#include "generatedpage.h"

#include <QFile>

#include <array>
#include <cerrno>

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

constexpr char GeneratorMark[] = "<meta name=\"generator\" content=\"Korvel ";
constexpr char BlockMark[] = "<!-- Navigation block written by Korvel ";

// Whether text begins with the lines (each ending in LF or CR LF).
template <std::size_t N>
bool beginsWithLines(QByteArrayView text, const std::array<const char *, N> &lines)
{
    for (const char *line : lines) {
        const QByteArrayView want(line);
        if (!text.startsWith(want))
            return false;
        text = text.sliced(want.size());
        if (text.startsWith("\r\n"))
            text = text.sliced(2);
        else if (text.startsWith("\n"))
            text = text.sliced(1);
        else
            return false;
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

bool isGeneratedPage(const QString &path)
{
    // Without blocking on a FIFO that took a page's place.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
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

QStringList withoutGeneratedPages(const QString &folder, const QStringList &relativePaths)
{
    QStringList kept;
    kept.reserve(relativePaths.size());
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    for (const QString &path : relativePaths) {
        if (!isGeneratedPage(prefix + path))
            kept.append(path);
    }
    return kept;
}

} // namespace korvel
