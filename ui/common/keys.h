#pragma once

#include <QEvent>
#include <QKeyEvent>

// Whether event is a press of key with no modifier (Space on a field that
// opens its address, say).
inline bool isPlainKeyPress(const QEvent *event, Qt::Key key)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *press = static_cast<const QKeyEvent *>(event);
    return press->key() == key && press->modifiers() == Qt::NoModifier;
}
