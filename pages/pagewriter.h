#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace korvel {

// Writing the navigation page: a table of contents or a drop-down menu. One
// builder makes every page: the one the main window shows in its output pane
// (with its entry lines in the scratch file "1.tmp") and the one korvel-cli
// writes.

enum class PageKind { pkToc, pkMenuWithButton, pkMenuNoButton };

// The caption the main window's title panel shows for the kind.
QString pageCaption(PageKind kind);

// A file name as the address of a link or of a menu option: a relative URL
// path that leads to the file, as the value of a double-quoted attribute.
// The bytes a browser would read as URL syntax or change ("%", "#", "?", ":",
// "\", the double quote, control characters, spaces at either end) and
// everything beyond ASCII are percent-encoded as UTF-8; an "&" that would
// start a character reference is written "&amp;". Tidy names (letters,
// digits, ".-_", inner spaces, "&'()") stay exactly as they are. A path
// ("sub/name.htm") is encoded segment by segment, its "/" kept; one that
// begins "//" gets "./" before it, so that it stays a path on this host.
QString linkAddress(const QString &fileName);

// A file name as a relative URL path that every URL parser and validator
// takes as it stands: everything but letters, digits and "-._~!$&'()*+,;=@/"
// is percent-encoded as UTF-8 (spaces, "%", "#", "?", ":", "<", ">", "|",
// "[", "]", the quotes, everything beyond ASCII). The result is a plain URL
// path: an "&" in it still needs escaping in HTML or XML. The modern pages
// and the sitemap use it.
QString urlPath(const QString &fileName);

// Text as HTML shows it: "&", "<", ">" and the double quote as character
// references.
QString htmlText(const QString &text);

// The line that tells the browser a page is UTF-8. A page holding anything
// beyond ASCII has it in its head, right after the "<HEAD>" line; an ASCII
// page is the templates and entry lines alone.
inline const QString CharsetLine =
    QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">");

// The one line written for an entry: the file name as linkAddress() gives
// it (in a menu, a file named "none" as "./none", since "none" is the
// menu's "no page chosen"), and the description as it stands (it is HTML as the user writes it),
// except that a description that is still the entry's own file name is
// written as htmlText(), so the page shows the name.
QString EntryLine(PageKind kind, const QString &fileName, const QString &description);

// The entry lines for the lists, in order. A description list shorter than the
// file-name list throws "List index out of bounds (%d)" at the first missing one;
// extra descriptions are ignored.
QStringList entryLines(PageKind kind, const QStringList &fileNames, const QStringList &descriptions);

struct Page
{
    QStringList entryLines; // one per entry, as the scratch file holds them
    QString text;           // the whole page, every line followed by CR LF

    // The page's lines: the top template's, the entry lines (one that holds
    // line breaks gives several), the bottom template's.
    QStringList lines() const;
    // The page as a file holds it: UTF-8, CR LF after every line.
    QByteArray bytes() const { return text.toUtf8(); }
};

// Builds the page of the kind for the entries: the kind's top template (with
// CharsetLine when the page needs it), the entry lines, the bottom template.
// Throws as entryLines() does, before anything is built.
Page buildPage(PageKind kind, const QStringList &fileNames, const QStringList &descriptions);
// buildPage(...).bytes(), without keeping the entry lines on the way.
QByteArray pageBytes(PageKind kind, const QStringList &fileNames, const QStringList &descriptions);

// The scratch file the main window keeps the last page's entry lines in:
// projectDirectory + "/1.tmp", every entry line followed by CR LF (0 bytes
// for no entries). Throws "Cannot create file %s" or "Stream write error".
inline const QString ScratchFileName = QStringLiteral("1.tmp");
void writeScratchFile(const QString &projectDirectory, const Page &page);

} // namespace korvel
