#include "tform4.h"

#include "pages/pagetemplates.h"

#include <QPlainTextEdit>

using namespace korvel;

TForm4::TForm4(QWidget *parent) : QWidget(parent)
{
    ui.setupUi(this);
}

// The controls get their texts when first read: the holder is never shown,
// and start-up does not lay out text that nobody sees.
void TForm4::fillControls() const
{
    if (m_filled)
        return;
    m_filled = true;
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

QStringList TForm4::templateLines(const QString &name) const
{
    fillControls();
    const auto *control = findChild<QPlainTextEdit *>(name);
    if (!control)
        return {};
    return control->toPlainText().split(u'\n');
}
