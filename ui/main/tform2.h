#pragma once

#include "core/listing.h"
#include "ui/common/firstuse.h"
#include "ui_tform2.h"

#include <QDialog>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <memory>

class QFileSystemModel;
class QModelIndex;
class DirectoryTreeFilter;

// The directory dialog: a modeless window where the user picks the directory
// (and file mask) of a project. Every directory it shows is handed on through
// directoryChanged: it becomes the current folder, and the project directory
// follows (ProjectFolders). OK hands the listed file names on through
// filesAccepted. With "Include subfolders" ticked the list holds the pages of
// the subfolders too, as paths relative to the directory ("sub/page.htm");
// the folders it could not read and the names it could not list are handed on
// through listingProblems. The dialog keeps its directory, mask, filter and file-name box
// from one showing to the next.
class TForm2 : public QDialog
{
    Q_OBJECT
public:
    // The dialog starts on startDirectory (by default the folder the program
    // was started in) with the HTML filter.
    explicit TForm2(QWidget *parent = nullptr, const QString &startDirectory = QString());
    ~TForm2() override;

    // The names the file list shows, in its order. The list is first read
    // when the dialog is first shown or opens a directory.
    QStringList fileNames() const { return m_fileNames; }
    // The directory the dialog shows.
    QString currentDirectory() const { return m_currentDirectory; }
    // The file list's wildcard patterns, separated by ";".
    QString fileMask() const { return m_mask; }

    // Whether the list takes in the subfolders ("Include subfolders"). It
    // starts as the user last left it; setIncludeSubfolders ticks or clears
    // the box for this run only (korvel --recursive), without remembering it.
    bool includesSubfolders() const { return m_recursive; }
    void setIncludeSubfolders(bool include);
    // What the last reading of the list left out.
    const korvel::ListReport &listReport() const { return m_report; }

    // Changes to path as opening it in the directory tree does. An error is
    // shown in an error box; returns false then and nothing changes.
    bool openDirectory(const QString &path);
    // Opens path and takes its files as OK does, with the list just read for
    // it (a folder given on the command line). False, with the error shown,
    // when path cannot be opened.
    bool openAndAccept(const QString &path);

signals:
    // Every directory the dialog shows, as it shows it.
    void directoryChanged(const QString &directory);
    void filesAccepted(const QStringList &fileNames);
    // After filesAccepted, when the list left something out: what, in one line.
    void listingProblems(const QString &text);

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void DirectoryListBox1Change();

public:
    void reject() override;
    void setVisible(bool visible) override { ui.setVisible<QDialog>(this, visible); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls, with the directory tree's models.
    struct Controls : Ui::TForm2
    {
        QFileSystemModel *dirModel = nullptr;
        DirectoryTreeFilter *treeFilter = nullptr;
        std::unique_ptr<QFileIconProvider> iconProvider;
    };
    void makeControls(Controls &form);
    void changeDirectory(const QString &path);
    void showCurrentDirectory();
    bool setMask(const QString &mask);
    QStringList listNames();
    void subfoldersToggled(bool checked);
    void readFileNames();
    QStringList takenFiles();
    void acceptFileNames();
    void refreshFileNames();
    void showFileNames(const QStringList &names);
    void writeFileEdit();
    void rebuildTree();
    void fillVolumes();
    void selectVolume();
    void showDirectoryLabel();
    void volumeChosen(int index);
    void filterChosen(int index);
    void treeDoubleClicked(const QModelIndex &index);
    void fileSelectionChanged();
    QString treePath(const QModelIndex &index) const;
    QIcon iconForFile(const QString &name);

    FirstUse<Controls> ui{this, &TForm2::makeControls};
    QString m_currentDirectory;
    QString m_volumeRoot;
    QString m_mask;
    QStringList m_fileNames;
    QHash<QString, QString> m_lastDirectoryOnVolume;
    QHash<QString, QIcon> m_iconForSuffix;
    bool m_filling = false;
    // The last listing read, what it was read with and the files taken from it.
    QStringList m_listed;
    QString m_listedKey;
    QStringList m_taken;
    bool m_recursive = false;
    korvel::ListReport m_report;
};

// The line that names what a listing left out (unreadable folders, names that
// could not be listed); empty when it left out nothing.
QString listReportText(const korvel::ListReport &report);
