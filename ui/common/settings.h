#pragma once

#include "pages/modernpage.h"

#include <QString>
#include <QStringList>

// The few choices Korvel remembers between runs, in one place: the style and
// the words of the pages the main window writes. Stored with QSettings under
// the user's configuration folder (korvel/korvel.conf, under $XDG_CONFIG_HOME);
// tests point XDG_CONFIG_HOME at a folder of their own.
namespace KorvelSettings {

// Classic unless the user chose Modern.
korvel::PageStyle pageStyle();
void setPageStyle(korvel::PageStyle style);

// The modern pages' title and heading; empty for the kind's own words.
QString pageTitle();
void setPageTitle(const QString &title);

// The modern pages' language: "en" unless another tag is set.
QString pageLanguage();

// Whether the directory dialog lists the pages of the folder's subfolders
// too ("Include subfolders"); off unless the user ticked it.
bool includeSubfolders();
void setIncludeSubfolders(bool include);

// The web address of the project folder the last sitemap was made for.
QString sitemapBase();
void setSitemapBase(const QString &base);

// The last project folders, the latest first (at most MaxRecentFolders).
inline constexpr int MaxRecentFolders = 8;
QStringList recentFolders();
// Puts folder first (once); the oldest beyond the limit is dropped.
void addRecentFolder(const QString &folder);
void removeRecentFolder(const QString &folder);

// The title and language as the modern page writer takes them.
korvel::ModernPageOptions pageOptions();

} // namespace KorvelSettings
