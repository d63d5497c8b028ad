/*
 * Keeps the user's choices in one QSettings store, each under a fixed key. Every getter and setter
 * opens the store anew through store() and drops it on return, so no value is cached here and the
 * next call sees what the last one set. Style, language and recent folders are checked on reading,
 * so a missing or odd stored value still gives callers something usable.
 */
#include "settings.h"

#include <QSettings>

#include <memory>

using namespace korvel;

namespace {

const QString StyleKey = QStringLiteral("pages/style");
const QString TitleKey = QStringLiteral("pages/title");
const QString LanguageKey = QStringLiteral("pages/language");
const QString SubfoldersKey = QStringLiteral("pages/includeSubfolders");
const QString SitemapBaseKey = QStringLiteral("sitemap/base");
const QString RecentFoldersKey = QStringLiteral("folders/recent");

std::unique_ptr<QSettings> store()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("korvel"),
                                       QStringLiteral("korvel"));
}

} // namespace

namespace KorvelSettings {

PageStyle pageStyle()
{
    // Only the exact word "modern" selects the modern style; a missing key or any other text reads
    // as classic.
    return store()->value(StyleKey).toString() == QLatin1String("modern") ? PageStyle::psModern : PageStyle::psClassic;
}

void setPageStyle(PageStyle style)
{
    store()->setValue(StyleKey, style == PageStyle::psModern ? QStringLiteral("modern") : QStringLiteral("classic"));
}

QString pageTitle()
{
    return store()->value(TitleKey).toString();
}

void setPageTitle(const QString &title)
{
    const auto settings = store();
    // A blank title removes the key, so pageTitle() then gives an empty string.
    if (title.trimmed().isEmpty())
        settings->remove(TitleKey);
    else
        settings->setValue(TitleKey, title.trimmed());
}

QString pageLanguage()
{
    const QString lang = store()->value(LanguageKey).toString();
    return isLanguageTag(lang) ? lang : QStringLiteral("en");
}

bool includeSubfolders()
{
    return store()->value(SubfoldersKey, false).toBool();
}

void setIncludeSubfolders(bool include)
{
    store()->setValue(SubfoldersKey, include);
}

QString sitemapBase()
{
    return store()->value(SitemapBaseKey).toString();
}

void setSitemapBase(const QString &base)
{
    store()->setValue(SitemapBaseKey, base);
}

QStringList recentFolders()
{
    QStringList folders = store()->value(RecentFoldersKey).toStringList();
    // The stored list may hold blanks or repeats, so it is tidied before it is cut to the limit.
    folders.removeAll(QString());
    folders.removeDuplicates();
    return folders.mid(0, MaxRecentFolders);
}

void addRecentFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    QStringList folders = recentFolders();
    // Taking the folder out first moves a known one to the front: adding C to A, B, C gives C, A,
    // B.
    folders.removeAll(folder);
    folders.prepend(folder);
    store()->setValue(RecentFoldersKey, folders.mid(0, MaxRecentFolders));
}

void removeRecentFolder(const QString &folder)
{
    QStringList folders = recentFolders();
    if (folders.removeAll(folder) > 0)
        store()->setValue(RecentFoldersKey, folders);
}

ModernPageOptions pageOptions()
{
    ModernPageOptions options;
    options.title = pageTitle();
    options.lang = pageLanguage();
    return options;
}

} // namespace KorvelSettings
