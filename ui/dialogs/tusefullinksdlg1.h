#pragma once

#include "ui/common/firstuse.h"
#include "ui_tusefullinksdlg1.h"

#include <QDialog>

// The useful-links dialog: three addresses (the help page, a JavaScript and an
// HTML tutorial); a click in a field opens its address with the desktop's
// program for it, every click again, and the dialog stays open.
class TUsefulLinksDlg1 : public QDialog
{
    Q_OBJECT
public:
    explicit TUsefulLinksDlg1(QWidget *parent = nullptr);

    void setVisible(bool visible) override { ui.setVisible<QDialog>(this, visible); }

public slots:
    void Edit1Change();
    void Edit2Click();
    void Edit3Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeControls(Ui::TUsefulLinksDlg1 &form);
    void openAddress(const QLineEdit *field);

    FirstUse<Ui::TUsefulLinksDlg1> ui{this, &TUsefulLinksDlg1::makeControls};
};
