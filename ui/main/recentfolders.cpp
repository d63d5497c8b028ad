/*
 * Builds the menu from the folder list in KorvelSettings and acts on the folder picked. fill()
 * makes the items anew, each carrying its own folder to choose(), which looks at the disk before
 * emitting folderChosen.
 */
#include "recentfolders.h"

#include "core/korvelerror.h"
#include "ui/common/settings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

RecentFoldersMenu::RecentFoldersMenu(QWidget *parent) : QMenu(tr("Recent &Folders"), parent)
{
    menuAction()->setObjectName(QStringLiteral("RecentFolders1"));
    menuAction()->setStatusTip(tr("Open one of the last project folders in the directory dialog."));
    connect(this, &QMenu::aboutToShow, this, &RecentFoldersMenu::fill);
    // Filled here as well, so the items exist before the menu first opens.
    fill();
}

QString RecentFoldersMenu::lastFolder()
{
    for (const QString &folder : KorvelSettings::recentFolders()) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QString();
}

void RecentFoldersMenu::fill()
{
    clear();
    const QStringList folders = KorvelSettings::recentFolders();
    int number = 0;
    for (const QString &folder : folders) {
        ++number;
        // "&1 /home/me/site": the number is the menu key; an ampersand in
        // the path is shown as it is.
        QString text = QDir::toNativeSeparators(folder);
        text.replace(u'&', QLatin1String("&&"));
        // The path is put in last, so a "%1" within it stays as it is.
        QAction *item = addAction(QStringLiteral("&%1 %2").arg(number).arg(text));
        item->setObjectName(QStringLiteral("RecentFolder%1").arg(number));
        item->setStatusTip(folder);
        item->setData(folder);
        connect(item, &QAction::triggered, this, [this, folder] { choose(folder); });
    }
    if (folders.isEmpty()) {
        QAction *none = addAction(tr("(none)"));
        none->setEnabled(false);
    }
}

void RecentFoldersMenu::choose(const QString &folder)
{
    // fill() lists folders without looking at the disk, so one that is gone is noticed only when
    // it is chosen.
    if (!QFileInfo(folder).isDir()) {
        KorvelSettings::removeRecentFolder(folder);
        fill();
        emit notice(
            tr("The folder %1 no longer exists; it is removed from Recent Folders.").arg(korvel::shownName(folder)));
        return;
    }
    emit folderChosen(folder);
}
