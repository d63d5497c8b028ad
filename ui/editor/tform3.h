#pragma once

#include "core/projectfolders.h"
#include "ui_tform3.h"

#include <QDialog>
#include <QPrinter>
#include <QStringList>

#include <memory>

class FindReplaceDialog;
class PaneDocument;
class FindDialog;
class ReplaceDialog;
class PreviewHost;
class QLabel;

// The editor window: a plain-text editor for one file at a time, shown modally
// over the main window. Its text, file name, caption, printer choice and find
// texts stay from one showing to the next.
//
// The pane's file is a PaneDocument: its file name is the current file that
// Label1 shows (after the output pane's page, the page's kind, not a path);
// its save file name is the save dialog's: empty means the text has no file
// yet and Save asks for one.
class TForm3 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    // The main window's "Open Text Editor": the generated page's lines with the
    // title panel's text as the current file, untitled. No save prompt.
    void openOutputPage(const QStringList &lines, const QString &label);
    // The preview pane's "Open this file in the text editor": caption and
    // Label1 first, then the file; the save dialog's file name is kept.
    // Throws KorvelError "Cannot open file %s" (caption and Label1 already set).
    void openEntryFile(const QString &path);
    // Clears the pane's modified flag (the preview's editor command does so
    // also when no entry is selected).
    void clearModifiedFlag();
    // Centres the window over its parent and shows it modally.
    int showModalEditor();
    // The main window, told when the editor closes, to read the preview's
    // file back.
    void setPreviewHost(PreviewHost *host);
    // The project's folders: relative names are made absolute against the
    // current folder, and the file dialogs open there.
    void setFolders(const korvel::ProjectFolders *folders);

    // The pane's file.
    PaneDocument *document();

    // Asked on every attempt to close the window: offers to save a changed
    // text and reads the preview back. False keeps the window open.
    bool FormCloseQuery();

public slots:
    void Button1Click(); // Open
    void Button2Click(); // Save
    void Button3Click(); // Save As
    void Button4Click(); // Exit
    void Button5Click(); // Open in the default browser
    void Button6Click(); // Print
    void Button7Click(); // Print Setup
    void Button8Click(); // Find
    void Button9Click(); // Replace
    void New1Click();
    void NewHTMLFile1Click();
    void Close1Click();
    void Font1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void SellectAll1Click();
    void Undo1Click();
    void RichEdit1SelectionChange();
    void FindDialog1Find(FindReplaceDialog *dialog);
    void ReplaceDialog1Replace(FindReplaceDialog *dialog);
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void makeControls();
    // The commands' bodies. They throw KorvelError; saveText and saveTextAs
    // return false when the save dialog was cancelled.
    bool saveText();
    bool saveTextAs();
    // The save-changes prompt; false when the command is to be abandoned.
    bool saveChangesPrompt();
    bool confirmSaveIfModified(const QString &question);

    bool isModified() const;
    void setModified(bool modified);
    void startUntitled(const QString &text);
    void showCurrentFile();
    QString absolutePath(const QString &name) const;
    void setUpSymbolButtons();
    QAction *contextMenuShortcut(const QKeySequence &keys) const;
    bool isMainMenuShortcut(const QKeySequence &keys) const;

    Ui::TForm3 ui;
    QLabel *m_linePanel = nullptr;
    QLabel *m_colPanel = nullptr;
    QLabel *m_notePanel = nullptr;
    FindDialog *FindDialog1 = nullptr;
    ReplaceDialog *ReplaceDialog1 = nullptr;
    // Made at the first print or printer set-up: a printer loads the print
    // system, which is slow and large for a window that may never print.
    QPrinter &printer();
    std::unique_ptr<QPrinter> m_printer;
    PreviewHost *m_previewHost = nullptr;
    korvel::ProjectFolders m_ownFolders;
    const korvel::ProjectFolders *m_folders = &m_ownFolders;

    PaneDocument *m_document = nullptr;
    bool m_closing = false;
    bool m_made = false; // the controls, made when first shown or used
};
