#include "spinbutton.h"

#include <QToolButton>

namespace {

QToolButton *makeArrow(QWidget *parent, Qt::ArrowType arrow, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(SpinButton::RepeatDelayMs);
    button->setAutoRepeatInterval(SpinButton::RepeatIntervalMs);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(9, 6));
    return button;
}

} // namespace

SpinButton::SpinButton(QWidget *parent)
    : QFrame(parent)
    , m_up(makeArrow(this, Qt::UpArrow, "upButton"))
    , m_down(makeArrow(this, Qt::DownArrow, "downButton"))
{
    setFocusPolicy(Qt::NoFocus);
    // A press runs the command at once (and again on every repeat), as the
    // arrows of a spin control do; the release adds nothing.
    connect(m_up, &QToolButton::pressed, this, &SpinButton::upClicked);
    connect(m_down, &QToolButton::pressed, this, &SpinButton::downClicked);
    resize(20, 81);
}

void SpinButton::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const QRect area = contentsRect();
    const int upHeight = area.height() / 2;
    m_up->setGeometry(area.x(), area.y(), area.width(), upHeight);
    m_down->setGeometry(area.x(), area.y() + upHeight, area.width(), area.height() - upHeight);
}
