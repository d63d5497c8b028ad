#pragma once

#include <QMenu>

// File › Recent Folders: the last project folders, the latest first, listed
// afresh each time the menu opens. Choosing one that still exists hands it on
// through folderChosen; one that no longer exists is dropped from the list
// and said through notice.
class RecentFoldersMenu : public QMenu
{
    Q_OBJECT
public:
    explicit RecentFoldersMenu(QWidget *parent = nullptr);

    // The first remembered folder that still exists; empty when none does.
    static QString lastFolder();

signals:
    void folderChosen(const QString &folder);
    void notice(const QString &text);

private:
    void fill();
    void choose(const QString &folder);
};
