#include "tform4.h"

#include "pages/pagetemplates.h"

#include <QPlainTextEdit>

using namespace korvel;

TForm4::TForm4(QWidget *parent) : QWidget(parent)
{ }

void TForm4::makeControls() const
{
    if (m_made)
        return;
    m_made = true;
    ui.setupUi(const_cast<TForm4 *>(this));
    const struct
    {
        QPlainTextEdit *control;
        const QStringList &lines;
    } templates[] = {
        {ui.TOCTopRichEdit, PageTemplates::TOCTopRichEdit()},
        {ui.TOCBottomRichEdit, PageTemplates::TOCBottomRichEdit()},
        {ui.MenuTopRichEdit, PageTemplates::MenuTopRichEdit()},
        {ui.MenuBottomRichEdit, PageTemplates::MenuBottomRichEdit()},
        {ui.MenuNoTopRichEdit, PageTemplates::MenuNoTopRichEdit()},
        {ui.MenuNoBottomRichEdit, PageTemplates::MenuNoBottomRichEdit()},
        {ui.HTMLCode, PageTemplates::HTMLCode()},
    };
    for (const auto &t : templates)
        t.control->setPlainText(t.lines.join(u'\n'));
}

void TForm4::setVisible(bool visible)
{
    if (visible)
        makeControls();
    QWidget::setVisible(visible);
}

QStringList TForm4::templateLines(const QString &name) const
{
    makeControls();
    const auto *control = findChild<QPlainTextEdit *>(name);
    if (!control)
        return {};
    return control->toPlainText().split(u'\n');
}
