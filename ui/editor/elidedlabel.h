#pragma once

#include <QLabel>

// A one-line label that shows a text too long for it with "..." in the
// middle, so that both ends of a long path stay readable. text() is the whole
// text.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};
