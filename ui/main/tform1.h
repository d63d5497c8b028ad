#pragma once

#include "core/entrylist.h"
#include "core/projectfolders.h"
#include "core/titles.h"
#include "pages/modernpage.h"
#include "pages/pagewriter.h"
#include "ui/common/previewhost.h"
#include "ui_tform1.h"

#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

class FindDialog;
class FindReplaceDialog;
class HintTracker;
class PaneDocument;
class ProjectWatch;
class QLabel;
class QMenu;
class QPlainTextEdit;
class ReplaceDialog;
class TForm2;
class TForm3;
class TOKRightDlg;
class TUsefulLinksDlg1;

// The main window. It owns the project's entries (the model is the truth;
// ListBox1, ListBox2, Edit1 and Label7 show it), the project's folders (Label1
// shows the project directory), the output pane with the last page written,
// the preview pane with its file (a PaneDocument; Label5 and Label6 show it)
// and the status bar that shows the program's current hint.
class TForm1 : public QMainWindow, public PreviewHost
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The windows this one shows. They are created after it at start-up.
    void setWindows(TForm2 *directoryDialog, TOKRightDlg *aboutDialog, TForm3 *editor, TUsefulLinksDlg1 *linksDialog);

    const korvel::EntryList &entries() const { return m_entries; }
    // The project directory and the current folder; the other windows read
    // them from here.
    korvel::ProjectFolders &folders() { return m_folders; }
    // The preview pane's file.
    PaneDocument *preview() const { return m_preview; }

    // PreviewHost: the editor window has closed (or refused to close).
    void editorClosing() override;

    // The close question; true when the window may close.
    bool FormCloseQuery();

    // How long "Add Titles to All Descriptions" runs before it shows its
    // progress dialog (milliseconds).
    int titleRunProgressDelay() const { return m_titleRunProgressDelay; }
    void setTitleRunProgressDelay(int ms) { m_titleRunProgressDelay = ms; }

public slots:
    // Driven by the directory dialog: every directory it shows, and its OK.
    void projectDirectoryChosen(const QString &directory);
    void directoryDialogAccepted(const QStringList &fileNames);
    // What the dialog's listing left out, named in the status bar.
    void directoryListingProblems(const QString &text);

    void doshowhint(const QString &hint);
    // File › Recent Folders: one of the last project folders chosen.
    void RecentFolderChosen(const QString &folder);
    void Exit1Click();
    void About1Click();
    void UsefulLinks1Click();
    void selectFilesbuttonClick();

    // Entry commands.
    void ListBox1Click();
    void ListBox2Click();
    void Edit1KeyPress();
    void Button2Click();
    void SpinbuttonUpClick();
    void SpinbuttonDownClick();
    void DeleteSelectedItemButtonClick();
    void SortbyFileName1Click();
    void SortbyDescription1Click();
    // An entry dragged from row from to row to, dropped on either list.
    void ListBox1DragDrop(int from, int to);
    void ListBox2DragDrop(int from, int to);

    // Titles and projects.
    void InsertTitleButton2Click();
    void FindandAddTitlestoAll1Click();
    void SaveProjectButtonClick();
    void LoadProjectButtonClick();

    // Page commands.
    void ListBoxToMemo();
    void Button1Click();
    void Withoutabutton1Click();
    void OpenFileForEditingButtonClick();

    // Preview pane.
    void RichEdit2Change();
    void Save1Click();
    void SaveAs1Click();
    void Cut1Click();
    void Paste1Click();
    void Copy1Click();
    void Undo1Click();
    void Find1Click();
    void Replace1Click();
    void richedit2DblClick();

    // The find event of both preview dialogs, and the replace dialog's
    // replace event; each acts with the texts and options of its dialog.
    void ReplaceDialog1Find(FindReplaceDialog *dialog);
    void ReplaceDialog1Replace(FindReplaceDialog *dialog);

    // Page styles and page files, beyond the classic commands: Build ›
    // Page Style (Classic or Modern, remembered), Build › Page Title…,
    // Build › Copy Navigation Block, Build › Save Page As…, Build › View
    // Page in Browser, Tools › Trim Common Title Ending and File › Export
    // Sitemap…
    void PageStyleChosen(korvel::PageStyle style);
    void PageTitle1Click();
    void CopyNavigationBlock1Click();
    void SavePageAs1Click();
    void ViewPageinBrowser1Click();
    void TrimCommonTitleEnding1Click();
    void ExportSitemap1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A new palette (the desktop turned light or dark): the notices take
    // their colours from it again.
    void changeEvent(QEvent *event) override;

private:
    void FormCreate();
    void tellOfUndoneSaves();
    void buildMenus();
    void connectHandlers();
    void layOutClientArea();

    void chooseEntry(int row);
    void enterDescription();
    void dropEntry(int from, int to);
    void sortEntries(void (korvel::EntryList::*sort)());
    void afterEntriesEdited();
    bool mayReplaceEntries();
    void showEntries();
    void showProjectStatus();
    void colourNotices();
    bool saveProjectBeforeExit();
    void followProjectFolder(bool offerNow);
    void writePage(korvel::PageKind kind);
    void buildPageMenus();
    // The output pane's page as a file holds it (CR LF after every line);
    // an empty pane is an error that says to write a page first.
    QString outputPageText() const;

    void addTitlesToAll();
    void selectTitleInPreview(const korvel::TitleResult &result);
    // A notice in the status bar, shown for a few seconds before the hints
    // take it over again.
    void showNotice(const QString &text);

    void loadIntoPreview(const QString &path, const QString &shownPath = QString());
    void emptyPreview();
    void updateSaveEnabled();
    // Label5, Label6 and Save as the preview's document and the selected
    // entry have them.
    void showPreviewState();
    // Before the preview's typed text would be replaced: the question, with
    // Save writing it to its own file (or asking for one). False: cancelled.
    bool keepPreviewEdits();
    bool savePreview();
    bool savePreviewAs();
    QString selectedEntryPath() const;

    static void setCaption(QLabel *label, const QString &text);
    void showTitle(const QString &title);

    Ui::TForm1 ui;
    QMenu *PopupMenu1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QMenu *PopupMenu3 = nullptr;
    FindDialog *FindDialog1 = nullptr;
    ReplaceDialog *ReplaceDialog1 = nullptr;
    HintTracker *m_hints = nullptr;
    ProjectWatch *m_watch = nullptr;

    korvel::EntryList m_entries;
    korvel::ProjectFolders m_folders;
    QString m_title = QStringLiteral("Korvel"); // what the title panel Panel1 shows
    // The preview pane's file, with the entry it stands for: Label5 and
    // Label6 show its state.
    PaneDocument *m_preview = nullptr;

    QPointer<TForm2> m_directoryDialog;
    QPointer<TOKRightDlg> m_aboutDialog;
    QPointer<TForm3> m_editor;
    QPointer<TUsefulLinksDlg1> m_linksDialog;

    int m_titleRunProgressDelay = 500;
    QString m_hint;       // the current hint, shown once a notice has had its time
    QTimer m_noticeTimer; // runs while a notice shows
    bool m_placed = false;
    korvel::PageKind m_lastPageKind = korvel::PageKind::pkToc; // of the last page written
    std::unique_ptr<QTemporaryDir> m_viewedPages;              // the copies opened in the browser
    QString m_noPageText;                                      // the output pane before any page
};
