#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace korvel {

// A sitemap (the sitemaps.org protocol 0.9) of a folder's entries, for
// search engines: one <url> per entry, in the entries' order, with <loc> the
// site's address of the folder joined with the entry's name (urlPath()) and
// <lastmod> the file's modification time in UTC. UTF-8, CR LF after every
// line.

// The protocol's limits: addresses in one sitemap, characters in one
// address, bytes in one file.
constexpr qsizetype maxSitemapEntries = 50000;
constexpr qsizetype maxSitemapAddress = 2047;
constexpr qsizetype maxSitemapBytes = 52428800;

struct SitemapEntry
{
    QString fileName;
    QDateTime modified; // not valid: no <lastmod>
};

// The folder's address as the addresses are made from it: an absolute http
// or https URL with a host and without a query or fragment, in its encoded
// form, ending in "/" (one is added when it is missing). Throws a
// KorvelError that says what is wrong.
QString sitemapBase(const QString &base);

// The modification time of each file in directory. Throws "Cannot open
// file %s" for a file that is not there, and, before looking at any, for no
// names or more than maxSitemapEntries as sitemapBytes() does.
QList<SitemapEntry> sitemapEntries(const QString &directory, const QStringList &fileNames);

// The sitemap. Throws when the base is not usable, when there are no entries
// or more than maxSitemapEntries, or when an address or the whole file is
// beyond the protocol's limits.
QByteArray sitemapBytes(const QString &base, const QList<SitemapEntry> &entries);

} // namespace korvel
