/*
 * Fills the form's text boxes with the page templates and gives a box's current text back as
 * lines, looked up by object name.
 */
#include "tform4.h"

#include "pages/pagetemplates.h"

#include <QPlainTextEdit>

using namespace korvel;

TForm4::TForm4(QWidget *parent) : QWidget(parent)
{ }

void TForm4::makeControls(Ui::TForm4 &form)
{
    form.setupUi(this);
    const struct
    {
        QPlainTextEdit *control;
        const QStringList &lines;
    } templates[] = {
        {form.TOCTopRichEdit, PageTemplates::TOCTopRichEdit()},
        {form.TOCBottomRichEdit, PageTemplates::TOCBottomRichEdit()},
        {form.MenuTopRichEdit, PageTemplates::MenuTopRichEdit()},
        {form.MenuBottomRichEdit, PageTemplates::MenuBottomRichEdit()},
        {form.MenuNoTopRichEdit, PageTemplates::MenuNoTopRichEdit()},
        {form.MenuNoBottomRichEdit, PageTemplates::MenuNoBottomRichEdit()},
        {form.HTMLCode, PageTemplates::HTMLCode()},
    };
    // Joined without a final line break, so splitting the text in templateLines() gives the same
    // lines back.
    for (const auto &t : templates)
        t.control->setPlainText(t.lines.join(u'\n'));
}

QStringList TForm4::templateLines(const QString &name) const
{
    // Comes before the lookup, since findChild() finds only controls that already exist.
    ui.get();
    const auto *control = findChild<QPlainTextEdit *>(name);
    if (!control)
        return {};
    // An empty box gives one empty line, an unknown name no lines.
    return control->toPlainText().split(u'\n');
}
