#pragma once

#include <QLabel>

// A one-line label that shows a text too long for it with "..." in the
// middle, so that both ends of a long path stay readable, or at the end, as
// a status line shows a long hint. text() is the whole text.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Where the "..." goes: Qt::ElideMiddle (the default) or Qt::ElideRight.
    void setElideMode(Qt::TextElideMode mode);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode m_mode = Qt::ElideMiddle;
};
