#include "tusefullinksdlg1.h"

#include "ui/common/guard.h"
#include "ui/common/keys.h"
#include "ui/common/programlook.h"
#include "ui/dialogs/helppage.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>

using namespace korvel;

namespace {

bool isClick(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress
        && static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
}

} // namespace

TUsefulLinksDlg1::TUsefulLinksDlg1(QWidget *parent) : QDialog(parent)
{
    keepProgramFont(this);
}

// The controls are made when the dialog is first shown: it is made at start
// with the other windows, and most runs never show it.
void TUsefulLinksDlg1::makeControls(Ui::TUsefulLinksDlg1 &form)
{
    form.setupUi(this);
    setFixedSize(size());

    const struct
    {
        QLineEdit *field;
        QString address;
    } fields[] = {
        {form.Edit1, HelpPages::helpAddress()},
        {form.Edit2, HelpPages::JavaScriptTutorial},
        {form.Edit3, HelpPages::HtmlTutorial},
    };
    for (const auto &f : fields) {
        f.field->setText(f.address);
        f.field->setCursorPosition(0);
        f.field->setCursor(Qt::PointingHandCursor);
        f.field->installEventFilter(this);
    }

    connect(form.OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(form.CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TUsefulLinksDlg1::Edit1Change()
{
    openAddress(ui->Edit1);
}

void TUsefulLinksDlg1::Edit2Click()
{
    openAddress(ui->Edit2);
}

void TUsefulLinksDlg1::Edit3Click()
{
    openAddress(ui->Edit3);
}

void TUsefulLinksDlg1::openAddress(const QLineEdit *field)
{
    guarded(this, [&] { QDesktopServices::openUrl(QUrl::fromUserInput(field->text())); });
}

// A press of the left button in a field is a click on it (a double-click
// starts with one, so it opens the address as well). Space in the field that
// has the focus does the same from the keyboard (Enter stays with OK).
bool TUsefulLinksDlg1::eventFilter(QObject *watched, QEvent *event)
{
    if (isClick(event) || isPlainKeyPress(event, Qt::Key_Space)) {
        if (watched == ui->Edit1)
            Edit1Change();
        else if (watched == ui->Edit2)
            Edit2Click();
        else if (watched == ui->Edit3)
            Edit3Click();
    }
    return QDialog::eventFilter(watched, event);
}
