#include "tform5.h"

TForm5::TForm5(QWidget *parent) : QWidget(parent)
{ }

void TForm5::makeControls() const
{
    if (m_made)
        return;
    m_made = true;
    ui.setupUi(const_cast<TForm5 *>(this));
}

void TForm5::setVisible(bool visible)
{
    if (visible)
        makeControls();
    QWidget::setVisible(visible);
}

QStringList TForm5::messageLines() const
{
    makeControls();
    return ui.RichEdit2->toPlainText().split(u'\n');
}
