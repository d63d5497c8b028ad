/*
 * Runs the program's message boxes and standard dialogs with Qt, and hands callers the object to
 * ask through. userDialogs() gives the installed replacement if there is one, else the single
 * RealDialogs object. RealDialogs keeps no state: its methods build a dialog on the stack, run it
 * with exec(), which blocks until it is closed, and turn the result into an Answer, a bool or a
 * path. askText and offerPages are implemented in the base class itself, so a replacement that
 * leaves them alone still opens real boxes.
 */
#include "userdialogs.h"

#include "ui/common/fontcolourdialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace {

// A message box that tells its own close button apart from Esc.
class ConfirmBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    bool closedByCloseButton = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // A close event is spontaneous when it comes from the window system, as from the title
        // bar's button; a close() called by the program is not. Esc goes through the escape button
        // and leaves the flag unset.
        if (event->spontaneous())
            closedByCloseButton = true;
        QMessageBox::closeEvent(event);
    }
};

QString programTitle()
{
    return QStringLiteral("Korvel");
}

class RealDialogs : public UserDialogs
{
public:
    Answer confirm(QWidget *parent, const QString &text, bool withCancel) override
    {
        ConfirmBox box(QMessageBox::Question, UserDialogs::tr("Confirm"), text, QMessageBox::NoButton, parent);
        QPushButton *yes = box.addButton(UserDialogs::tr("&Yes"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(UserDialogs::tr("&No"), QMessageBox::NoRole);
        QPushButton *cancel = withCancel ? box.addButton(UserDialogs::tr("Cancel"), QMessageBox::RejectRole) : nullptr;
        box.setDefaultButton(yes);
        // With buttons of its own making, the box is told which one Esc stands for: No in a
        // two-button box, Cancel in one with three.
        box.setEscapeButton(cancel ? cancel : no);
        box.exec();
        // This has to be tested first: on a close, QMessageBox records the escape button as the
        // clicked one, so the tests below would answer No or Cancel instead of Closed.
        if (box.closedByCloseButton)
            return Closed;
        if (box.clickedButton() == yes)
            return Yes;
        if (box.clickedButton() == no)
            return No;
        return Cancel;
    }

    Answer saveChanges(QWidget *parent, const QString &text) override
    {
        QMessageBox box(QMessageBox::Question, programTitle(), text,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Save:
            return Save;
        case QMessageBox::Discard:
            return Discard;
        default:
            return Cancel;
        }
    }

    bool confirmSave(QWidget *parent, const QString &text, const QString &saveButton) override
    {
        QMessageBox box(QMessageBox::Warning, programTitle(), text, QMessageBox::Cancel, parent);
        QPushButton *save = box.addButton(saveButton, QMessageBox::AcceptRole);
        // Enter and Esc both end in Cancel, so only a deliberate choice of the save button gives
        // true.
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        box.exec();
        return box.clickedButton() == save;
    }

    Answer discardChanges(QWidget *parent, const QString &text) override
    {
        QMessageBox box(QMessageBox::Question, programTitle(), text, QMessageBox::Discard | QMessageBox::Cancel,
                        parent);
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Discard ? Discard : Cancel;
    }

    void information(QWidget *parent, const QString &text) override
    {
        QMessageBox box(QMessageBox::Information, UserDialogs::tr("Information"), text, QMessageBox::Ok, parent);
        box.exec();
    }

    void plain(QWidget *parent, const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, programTitle(), text, QMessageBox::Ok, parent);
        box.exec();
    }

    void error(QWidget *parent, const QString &text) override
    {
        QMessageBox box(QMessageBox::Critical, programTitle(), text, QMessageBox::Ok, parent);
        box.exec();
    }

    QString openFileName(QWidget *parent, const FileDialogOptions &options) override
    {
        QFileDialog dialog(parent, options.title);
        setUp(dialog, options);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // The same dialog is run again after a refusal, so the user goes on from where they were.
        // The loop ends with an accepted path or with a cancel, which gives the empty string.
        while (dialog.exec() == QDialog::Accepted) {
            const QString path = dialog.selectedFiles().value(0);
            if (options.refuseReadOnly && !QFileInfo(path).isWritable()) {
                information(&dialog, UserDialogs::tr("%1\nThis file is read-only. Choose another file.").arg(path));
                continue;
            }
            return path;
        }
        return {};
    }

    QString saveFileName(QWidget *parent, const FileDialogOptions &options) override
    {
        QFileDialog dialog(parent, options.title);
        setUp(dialog, options);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // QFileDialog asks before overwriting by default when saving, so the option is needed only
        // to turn that off.
        if (!options.confirmOverwrite)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.selectedFiles().value(0);
    }

    bool chooseFont(QWidget *parent, QFont &font, QColor &colour) override
    {
        FontColourDialog dialog(font, colour, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The caller's font and colour are written only after acceptance; a cancel leaves both as
        // they were.
        font = dialog.selectedFont();
        colour = dialog.selectedColour();
        return true;
    }

    bool printerDialog(QWidget *parent, QPrinter &printer, bool printing) override
    {
        QPrintDialog dialog(&printer, parent);
        if (!printing) {
            // Set-up: the printer, its paper and its properties; nothing is
            // printed, so there is no page range or number of copies.
            dialog.setWindowTitle(UserDialogs::tr("Print Setup"));
            // setOptions replaces the whole set, so whatever is not named here is switched off.
            dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
            // The button box is looked up inside Qt's own dialog, so both pointers are checked; if
            // either is null the button keeps its caption.
            if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
                if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
                    ok->setText(UserDialogs::tr("OK"));
            }
        }
        return dialog.exec() == QDialog::Accepted;
    }

private:
    static void setUp(QFileDialog &dialog, const FileDialogOptions &options)
    {
        dialog.setNameFilters(options.nameFilters);
        dialog.setDefaultSuffix(options.defaultSuffix);
        // A proposed file wins over the directory: selectFile also moves the dialog to the folder
        // of a name given with its path.
        if (!options.selectedFile.isEmpty())
            dialog.selectFile(options.selectedFile);
        else if (!options.directory.isEmpty())
            dialog.setDirectory(options.directory);
        dialog.setSizeGripEnabled(true);
    }
};

RealDialogs realDialogs;
UserDialogs *installed = nullptr;

} // namespace

UserDialogs &userDialogs()
{
    return installed ? *installed : static_cast<UserDialogs &>(realDialogs);
}

// Only the pointer is kept, so dialogs must stay alive until another call replaces it or passes
// nullptr.
void setUserDialogs(UserDialogs *dialogs)
{
    installed = dialogs;
}

std::optional<QString> UserDialogs::askText(QWidget *parent, const QString &title, const QString &label,
                                            const QString &text)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    // An accepted empty field gives an empty string, which callers can tell from nullopt, a
    // cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

UserDialogs::Answer UserDialogs::offerPages(QWidget *parent, const QString &text, const QStringList &names)
{
    QMessageBox box(QMessageBox::Question, programTitle(), text, QMessageBox::NoButton, parent);
    // The names below the question, at most a screenful of them.
    constexpr qsizetype shown = 20;
    QStringList lines = names.mid(0, shown);
    // With 23 names, 20 are listed, followed by "and 3 more"; with exactly 20 there is no extra
    // line.
    if (names.size() > shown)
        lines.append(UserDialogs::tr("and %1 more").arg(names.size() - shown));
    box.setInformativeText(lines.join(u'\n'));
    // Left to itself, QMessageBox guesses whether its text is rich text, and could take characters
    // in it for markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton *add = box.addButton(UserDialogs::tr("Add"), QMessageBox::AcceptRole);
    QPushButton *notNow = box.addButton(UserDialogs::tr("Not now"), QMessageBox::RejectRole);
    box.setDefaultButton(add);
    box.setEscapeButton(notNow);
    box.exec();
    return box.clickedButton() == add ? Yes : No;
}
