#pragma once

#include "core/textsearch.h"
#include "ui/common/firstuse.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The modeless find and replace dialogs. They hold the texts and options the
// user typed, kept from one showing to the next, and raise find() when "Find
// Next" is pressed and replace() when "Replace" or "Replace All" is pressed;
// options() then tells which button it was (frFindNext, frReplace or
// frReplaceAll).
//
// Child object names: findTextEdit, replaceTextEdit, matchCaseCheckBox,
// wholeWordCheckBox, directionGroupBox, upRadioButton, downRadioButton,
// findNextButton, replaceButton, replaceAllButton, cancelButton; they are
// made when the dialog is first shown.
class FindReplaceDialog : public QDialog
{
    Q_OBJECT

public:
    enum Mode { FindMode, ReplaceMode };

    explicit FindReplaceDialog(Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }

    QString findText() const;
    void setFindText(const QString &text);
    QString replaceText() const;
    void setReplaceText(const QString &text);

    // The shape flags last set, the check boxes (frMatchCase, frWholeWord),
    // the direction (frDown) and the last button pressed.
    korvel::FindOptions options() const;
    // frHideUpDown, frHideMatchCase, frHideWholeWord hide those controls;
    // frDisableUpDown, frDisableMatchCase, frDisableWholeWord disable them;
    // frMatchCase, frWholeWord, frDown set them; the button flags are kept.
    void setOptions(korvel::FindOptions options);

    // Shows the dialog, or brings it to the front when it is shown already.
    void showDialog();

    void setVisible(bool visible) override { ui.setVisible<QDialog>(this, visible); }

signals:
    void find();
    void replace();

private:
    struct Controls
    {
        QLineEdit *findEdit = nullptr;
        QLineEdit *replaceEdit = nullptr; // the replace dialog's only
        QCheckBox *wholeWord = nullptr;
        QCheckBox *matchCase = nullptr;
        QGroupBox *direction = nullptr;
        QRadioButton *up = nullptr;
        QRadioButton *down = nullptr;
        QPushButton *findNext = nullptr;
        QPushButton *replaceButton = nullptr; // the replace dialog's only
        QPushButton *replaceAll = nullptr;    // the replace dialog's only
        QPushButton *cancel = nullptr;
    };
    void makeControls(Controls &c);
    void applyOptions();
    void pressed(korvel::FindOption button);
    void updateButtons();

    Mode m_mode;
    korvel::FindOptions m_shape;  // hide/disable/help flags
    korvel::FindOptions m_button; // frFindNext, frReplace or frReplaceAll
    // The options and texts: as last set, then as the user changes them.
    korvel::FindOptions m_ticks = korvel::FindOption::frDown;
    QString m_findText;
    QString m_replaceText;
    FirstUse<Controls> ui{this, &FindReplaceDialog::makeControls};
};

// The find dialog ("FindDialog1").
class FindDialog : public FindReplaceDialog
{
    Q_OBJECT
public:
    explicit FindDialog(QWidget *parent = nullptr);
};

// The replace dialog ("ReplaceDialog1").
class ReplaceDialog : public FindReplaceDialog
{
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget *parent = nullptr);
};
