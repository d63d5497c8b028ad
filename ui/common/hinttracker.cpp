#include "hinttracker.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QWidget>

namespace {

QString longHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

bool menuIsOpen()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr;
}

} // namespace

HintTracker::HintTracker(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

HintTracker::~HintTracker()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QString HintTracker::hintFor(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->statusTip().isEmpty())
            return longHint(w->statusTip());
    }
    return {};
}

bool HintTracker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // Enter events arrive from the outermost widget inwards, so the last
        // one names the widget under the pointer.
        if (watched->isWidgetType())
            setUnderPointer(static_cast<QWidget *>(watched));
        break;
    case QEvent::Leave:
        // Leave events arrive from the innermost widget outwards; the pointer
        // is then in the parent, until an Enter says otherwise.
        if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            setUnderPointer(widget->isWindow() ? nullptr : widget->parentWidget());
        }
        break;
    case QEvent::StatusTip:
        // Widgets announce their own status tips too; those are covered by
        // the enter/leave tracking. Taken here: the highlighted item of an
        // open menu and of the menu bar.
        if (menuIsOpen() || qobject_cast<QMenuBar *>(watched))
            setHint(longHint(static_cast<QStatusTipEvent *>(event)->tip()));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void HintTracker::setUnderPointer(QWidget *widget)
{
    m_underPointer = widget;
    setHint(hintFor(widget));
}

void HintTracker::setHint(const QString &text)
{
    if (text == m_hint)
        return;
    m_hint = text;
    emit hintChanged(m_hint);
}

void describeControlsByHints(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : std::as_const(widgets)) {
        if (!widget->statusTip().isEmpty() && widget->accessibleDescription().isEmpty())
            widget->setAccessibleDescription(longHint(widget->statusTip()));
    }
}
