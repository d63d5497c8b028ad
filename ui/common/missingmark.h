#pragma once

#include <QStyledItemDelegate>

// How the entry lists show an entry whose file is gone: "(missing)" before
// its text, struck through and in the colour of disabled text. Screen readers
// get "missing" from the entries' accessible text.
class MissingMarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
