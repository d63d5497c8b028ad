#include "elidedlabel.h"

#include <QPainter>
#include <QStyle>

void ElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    m_mode = mode;
    update();
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    QRect area = contentsRect();
    // An indent set for a text at the left, as a label has it.
    if (indent() > 0 && (QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignLeft))
        area.adjust(indent(), 0, 0, 0);
    const QString shown = fontMetrics().elidedText(text(), m_mode, area.width());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}
