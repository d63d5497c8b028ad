/*
 * Splits the feedback template's text at its line breaks.
 */
#include "tform5.h"

TForm5::TForm5(QWidget *parent) : QWidget(parent)
{ }

QStringList TForm5::messageLines() const
{
    return ui->RichEdit2->toPlainText().split(u'\n');
}
