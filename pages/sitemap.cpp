/*
 * Builds sitemap XML for a folder of pages in two steps: sitemapEntries() reads the modification
 * time of each file, and sitemapBytes() joins each name with the site address and writes one url
 * element per entry. sitemapBase() checks and normalises the address first, so a location is made
 * by plain joining. Both steps check the number of entries, and a broken limit is thrown as a
 * KorvelError, so no partial sitemap is returned.
 */
#include "sitemap.h"

#include "core/korvelerror.h"
#include "pagewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <cerrno>

namespace korvel {

namespace {

// Text as XML element content: the page's HTML escapes ("&", "<", ">", '"')
// and the apostrophe, as the protocol asks of addresses.
QString xmlText(const QString &text)
{
    // The apostrophe comes last: replaced before htmlText(), its "&apos;" would have its "&"
    // escaped again. "a'b&c.htm" gives "a&apos;b&amp;c.htm".
    return htmlText(text).replace(u'\'', QLatin1String("&apos;"));
}

KorvelError badBase(const QString &base, const QString &why)
{
    // Both values go in with one arg() call, so an escape such as "%20" inside the address is not
    // taken for a place marker.
    return KorvelError(QStringLiteral("The site address \"%1\" cannot be used: %2").arg(shownName(base), why));
}

// The number of entries a sitemap can list.
void checkCount(qsizetype count)
{
    if (count == 0)
        throw KorvelError(QStringLiteral("A sitemap lists at least one page; there are no entries"));
    if (count > maxSitemapEntries) {
        // The C locale omits group separators unless told otherwise; using it keeps the message
        // independent of the system's locale.
        QLocale grouped = QLocale::c();
        grouped.setNumberOptions(QLocale::DefaultNumberOptions); // "50,000"
        throw KorvelError(QStringLiteral("A sitemap lists at most %1 pages; there are %2 entries")
                              .arg(grouped.toString(maxSitemapEntries), grouped.toString(count)));
    }
}

} // namespace

QString sitemapBase(const QString &base)
{
    const QUrl url(base, QUrl::TolerantMode);
    if (base.trimmed() != base || !url.isValid() || url.isRelative())
        throw badBase(base, QStringLiteral("it is not an absolute address such as https://example.org/pages/"));
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        throw badBase(base, QStringLiteral("it is not an http or https address"));
    if (url.host().isEmpty())
        throw badBase(base, QStringLiteral("it names no host"));
    if (url.hasQuery() || url.hasFragment())
        throw badBase(base, QStringLiteral("the address of a folder has no \"?\" or \"#\" part"));
    if (!url.userInfo().isEmpty())
        throw badBase(base, QStringLiteral("it holds a user name or password"));
    QString encoded = QString::fromLatin1(url.toEncoded());
    // Without the slash a folder "site" and the entry "a.htm" would run together as "sitea.htm".
    if (!encoded.endsWith(u'/'))
        encoded += u'/';
    return encoded;
}

QList<SitemapEntry> sitemapEntries(const QString &directory, const QStringList &fileNames)
{
    checkCount(fileNames.size());
    QList<SitemapEntry> entries;
    entries.reserve(fileNames.size());
    const QDir dir(directory);
    for (const QString &name : fileNames) {
        const QFileInfo info(dir.filePath(name));
        if (!info.exists())
            throw KorvelError::cannotOpenFile(info.filePath(), reasonText(ENOENT));
        entries.append({name, info.lastModified()});
    }
    return entries;
}

QByteArray sitemapBytes(const QString &base, const QList<SitemapEntry> &entries)
{
    const QString folder = sitemapBase(base);
    checkCount(entries.size());
    QString out;
    out.reserve(200 + entries.size() * (folder.size() + 96));
    out += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\r\n");
    for (const SitemapEntry &entry : entries) {
        const QString address = folder + urlPath(entry.fileName);
        // Measured on the percent-encoded form before XML escaping, so an "&" counts as one
        // character, not five. An address of exactly 2047 passes.
        if (address.size() > maxSitemapAddress) {
            throw KorvelError(QStringLiteral("The address of %1 is longer than a sitemap allows (%2 characters)")
                                  .arg(shownName(entry.fileName))
                                  .arg(maxSitemapAddress));
        }
        out += QLatin1String("<url><loc>");
        out += xmlText(address);
        out += QLatin1String("</loc>");
        if (entry.modified.isValid()) {
            out += QLatin1String("<lastmod>");
            // The conversion comes first because the ISO form of a local time carries no offset;
            // in UTC it ends in "Z".
            out += entry.modified.toUTC().toString(Qt::ISODate);
            out += QLatin1String("</lastmod>");
        }
        out += QLatin1String("</url>\r\n");
    }
    out += QLatin1String("</urlset>\r\n");
    QByteArray bytes = out.toUtf8();
    if (bytes.size() > maxSitemapBytes)
        throw KorvelError(QStringLiteral("The sitemap would be larger than the 50 MiB a sitemap may be"));
    return bytes;
}

} // namespace korvel
