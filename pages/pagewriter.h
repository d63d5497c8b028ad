#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace korvel {

// Writing the navigation page: a table of contents or a drop-down menu.

enum class PageKind { pkToc, pkMenuWithButton, pkMenuNoButton };

// The caption the main window's title panel shows for the kind.
QString pageCaption(PageKind kind);

// The one line written for an entry; nothing is escaped.
QString EntryLine(PageKind kind, const QString &fileName, const QString &description);

// The entry lines for the lists, in order. A description list shorter than the
// file-name list throws "List index out of bounds (%d)" at the first missing one;
// extra descriptions are ignored.
QStringList entryLines(PageKind kind, const QStringList &fileNames, const QStringList &descriptions);

// The page for an entry block (the entry lines' text form): top template, the
// block, bottom template, cut into lines at CR LF, lone CR and lone LF.
QStringList composePage(PageKind kind, const QString &entryBlock);

// The whole page write on plain values: the entry lines go to the scratch file
// ScratchFileName in projectDirectory (projectDirectory + "/1.tmp"), are read
// back and framed by the kind's templates. Returns the page's lines.
// Throws "List index out of bounds (%d)", "Cannot create file %s",
// "Cannot open file %s".
inline const QString ScratchFileName = QStringLiteral("1.tmp");
QStringList WritePage(PageKind kind, const QStringList &fileNames, const QStringList &descriptions,
                      const QString &projectDirectory);

// The same page without touching the disk (korvel-cli).
QStringList pageLines(PageKind kind, const QStringList &fileNames, const QStringList &descriptions);

// The same page as UTF-8 bytes, every line followed by CR LF: pageLines()
// joined, made in one pass for large lists. Throws as entryLines() does.
QByteArray pageBytes(PageKind kind, const QStringList &fileNames, const QStringList &descriptions);

} // namespace korvel
