#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace korvel {

// Pages Korvel wrote, told by their first bytes: the classic table of contents
// and menus by their fixed opening lines, the modern pages by their generator
// mark (<meta name="generator" content="Korvel …"> in the head, before
// anything of the body), the navigation block by its opening comment. A
// user's page that merely quotes one of these lines further down is not one.
// Line ends may be CR LF or LF and a UTF-8 byte order mark may lead.

// How many bytes of a file are looked at.
inline constexpr int GeneratedPageHeadBytes = 512;

bool isGeneratedPageHead(const QByteArray &head);
// Reads the first bytes of the file at path; false when it cannot be read.
bool isGeneratedPage(const QString &path);

// The entries of a listing (paths relative to folder) without the pages
// Korvel wrote, in their order.
QStringList withoutGeneratedPages(const QString &folder, const QStringList &relativePaths);

} // namespace korvel
