#pragma once

#include "core/projectfolders.h"
#include "ui/common/firstuse.h"
#include "ui_tokrightdlg.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class TForm5;

// The About dialog: the program's title and version, the help page's address
// (double-click opens it in the web browser) and the "E-mail" button, which
// writes the feedback message "feedback.eml" into the current folder and
// opens it in the mail program. Esc works as the "E-mail" button; the window's
// close button only closes.
class TOKRightDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TOKRightDlg(QWidget *parent = nullptr);
    ~TOKRightDlg() override;

    // The holder of the message template (the program's Form5).
    void setMessageHolder(TForm5 *holder);
    // The project's folders: "feedback.eml" goes into the current folder.
    void setFolders(const korvel::ProjectFolders *folders);

    void setVisible(bool visible) override { ui.setVisible<QDialog>(this, visible); }

public slots:
    void Edit1DblClick();
    void Edit2DblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A new palette (the desktop turned light or dark): the address takes
    // its colours from it again.
    void changeEvent(QEvent *event) override;

private:
    void makeControls(Ui::TOKRightDlg &form);
    void colourAddress(Ui::TOKRightDlg &form);
    const TForm5 *messageHolder();

    FirstUse<Ui::TOKRightDlg> ui{this, &TOKRightDlg::makeControls};
    QPointer<TForm5> m_messageHolder;
    std::unique_ptr<TForm5> m_ownMessageHolder;
    korvel::ProjectFolders m_ownFolders;
    const korvel::ProjectFolders *m_folders = &m_ownFolders;
};
