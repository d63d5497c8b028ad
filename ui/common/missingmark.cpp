/*
 * Marks rows of missing entries by changing only the style option, never the model's data.
 */
#include "missingmark.h"

#include "core/entrylist.h"

void MissingMarkDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // Must run first: it fills the text, font and palette changed below.
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(korvel::EntryList::MissingRole).toBool())
        return;
    option->text = tr("(missing) %1").arg(option->text);
    option->font.setStrikeOut(true);
    const QColor grey = option->palette.color(QPalette::Disabled, QPalette::Text);
    option->palette.setColor(QPalette::Text, grey);
}
