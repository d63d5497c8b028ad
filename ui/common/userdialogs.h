#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

class QColor;
class QFont;
class QPrinter;
class QWidget;

// Every message box and standard dialog a handler opens goes through this
// interface, so tests can install a scripted answerer (setUserDialogs) while the
// program uses the real Qt dialogs.
class UserDialogs
{
    Q_DECLARE_TR_FUNCTIONS(UserDialogs)

public:
    enum Answer { Yes, No, Cancel, Ok, Closed, Save, Discard };

    struct FileDialogOptions
    {
        QString title;
        QString defaultSuffix;
        QStringList nameFilters; // e.g. "HTML Files (*.htm* shtml.*)"
        QString selectedFile;    // proposed file name
        QString directory;       // the folder it opens in, when no file is proposed
        bool mustExist = false;
        bool refuseReadOnly = false;
        bool confirmOverwrite = false;
    };

    virtual ~UserDialogs() = default;

    // A confirmation box: caption "Confirm", question icon, "&Yes"/"&No"
    // (withCancel adds "Cancel"). Enter chooses Yes; Esc chooses No (Cancel
    // when there is one). Closing the box by its own close button gives Closed.
    virtual Answer confirm(QWidget *parent, const QString &text, bool withCancel) = 0;
    // Before typed text is lost: text ("Save changes to <file>?") with Save,
    // Discard and Cancel (Save the default; Esc and the close button Cancel).
    // Gives Save, Discard or Cancel.
    virtual Answer saveChanges(QWidget *parent, const QString &text) = 0;
    // Before a file is written in a way the user may not expect (overwriting
    // a file changed on disk, a Latin-1 file as UTF-8): text with a button
    // saveButton and Cancel (the default, and Esc). True for saveButton.
    virtual bool confirmSave(QWidget *parent, const QString &text, const QString &saveButton) = 0;
    // Whether to drop unsaved work: the program's title as caption, question
    // icon, "Discard" and "Cancel". Enter and Esc choose Cancel, as does the
    // box's close button. Gives Discard or Cancel.
    virtual Answer discardChanges(QWidget *parent, const QString &text) = 0;
    // An information box: caption "Information", information icon, OK.
    virtual void information(QWidget *parent, const QString &text) = 0;
    // A plain box: the program's title as caption, no icon, OK.
    virtual void plain(QWidget *parent, const QString &text) = 0;
    // An error box with the error's text (critical icon, OK).
    virtual void error(QWidget *parent, const QString &text) = 0;

    // A box that asks for one line of text: caption title, label above the
    // field, the field holding text at first, OK and Cancel. The text given,
    // or nothing when cancelled. (The real box unless a test answers it.)
    virtual std::optional<QString> askText(QWidget *parent, const QString &title, const QString &label,
                                           const QString &text);

    // The offer of pages found in the folder: the program's title as caption,
    // question icon, text, the names listed below it, "Add" (the default) and
    // "Not now" (Esc and the close button). Gives Yes for Add, else No.
    virtual Answer offerPages(QWidget *parent, const QString &text, const QStringList &names);

    // File dialogs: the chosen path, or an empty string when cancelled.
    virtual QString openFileName(QWidget *parent, const FileDialogOptions &options) = 0;
    virtual QString saveFileName(QWidget *parent, const FileDialogOptions &options) = 0;
    // Font dialog (face, size, style and colour) preset with font and colour;
    // true, and both set to the choice, when confirmed.
    virtual bool chooseFont(QWidget *parent, QFont &font, QColor &colour) = 0;
    // The print dialog (printing true), or the printer set-up dialog, where
    // the user chooses the printer and its settings for later prints; true,
    // with printer set up as chosen, when confirmed.
    virtual bool printerDialog(QWidget *parent, QPrinter &printer, bool printing) = 0;
};

// The dialogs in force: the real ones unless a test installed others.
UserDialogs &userDialogs();
// Installs dialogs (not owned); nullptr restores the real ones.
void setUserDialogs(UserDialogs *dialogs);
