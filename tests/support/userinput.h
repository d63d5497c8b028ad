#pragma once

// Acting on the windows as a person does: every click, key and focus change
// goes in through the window, as the platform delivers it, so the program
// meets what it meets in use (the press that moves the focus, the context
// menu the right button opens, the popup that takes the keys while it is
// open, the row Qt makes current when a list gains the focus).
//
// The windows must be shown (offscreen is enough).

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QChildEvent>
#include <QDrag>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace userinput {

// The top-level window a widget is in, and a point of the widget in it.
inline QWindow *windowOf(QWidget *widget)
{
    QWidget *top = widget->window();
    if (!top->windowHandle())
        qFatal("userinput: %s is not shown", qPrintable(top->objectName()));
    return top->windowHandle();
}

inline QPoint inWindow(QWidget *widget, QPoint pos)
{
    return widget->mapTo(widget->window(), pos);
}

// A click with a button at pos of widget (its centre by default), sent to
// the window: the press moves the focus as a real press does, and a right
// press asks for the context menu.
inline void click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton, QPoint pos = {},
                  Qt::KeyboardModifiers modifiers = {})
{
    if (pos.isNull())
        pos = widget->rect().center();
    QTest::mouseClick(windowOf(widget), button, modifiers, inWindow(widget, pos));
}

inline void doubleClick(QWidget *widget, QPoint pos = {})
{
    if (pos.isNull())
        pos = widget->rect().center();
    QTest::mouseDClick(windowOf(widget), Qt::LeftButton, {}, inWindow(widget, pos));
}

// The middle of a row of a list or tree, in its viewport.
inline QPoint rowCentre(QAbstractItemView *view, int row)
{
    // A list view shows one column of its model.
    const auto *list = qobject_cast<const QListView *>(view);
    const int column = list ? list->modelColumn() : 0;
    return view->visualRect(view->model()->index(row, column, view->rootIndex())).center();
}

inline void clickRow(QAbstractItemView *view, int row, Qt::MouseButton button = Qt::LeftButton)
{
    click(view->viewport(), button, rowCentre(view, row));
}

// A drag with the left button from one point of a widget to another, in
// steps, as the pointer really moves.
inline void drag(QWidget *widget, QPoint from, QPoint to, int steps = 8)
{
    QWindow *window = windowOf(widget);
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(widget, from));
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, inWindow(widget, from + (to - from) * i / steps));
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(widget, to));
}

// Keys to whatever has the focus in widget's window (or the open popup).
inline void key(QWidget *widget, Qt::Key k, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = widget;
    QTest::keyClick(target, k, modifiers);
}

// Types text into widget key by key, any character (a key the keyboard
// has no code for arrives with its text, as a compose key gives it).
inline void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Tab from the control that has the focus in widget's window.
inline void tab(QWidget *widget, bool backwards = false)
{
    QWidget *focus = widget->window()->focusWidget();
    QTest::keyClick(focus ? focus : widget, backwards ? Qt::Key_Backtab : Qt::Key_Tab);
}

// The window brought to the front and given the keyboard, as a click on its
// title bar does; true once both the platform and the widgets take it as the
// active window. (Offscreen, a context menu that has closed may stay the
// widgets' active window although its platform window is gone; the widgets
// are told outright then.)
inline bool activate(QWidget *window)
{
    if (!window->isVisible())
        window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000);
}

// Another window comes to the front, then this one again: the focus leaves
// the window and comes back to the control that had it.
inline void leaveAndComeBack(QWidget *window, QWidget *other)
{
    other->show();
    other->activateWindow();
    QApplication::setActiveWindow(other);
    QTRY_COMPARE(QApplication::activeWindow(), other);
    other->hide();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QTRY_COMPARE(QApplication::activeWindow(), window->window());
}

// Runs what once a popup menu (a context menu, an open menu bar menu) or a
// modal window is open: from a timer, so it works whether the program opens
// it and returns, or opens it and waits in its own event loop. Gives up after
// ten seconds.
inline void whenOpen(std::function<QWidget *()> find, std::function<void(QWidget *)> what)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    auto *deadline = new QElapsedTimer;
    deadline->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, find, what] {
        QWidget *open = find();
        if (!open && deadline->elapsed() < 10000)
            return;
        timer->stop();
        timer->deleteLater();
        delete deadline;
        if (open)
            what(open);
    });
    timer->start();
}

inline void whenPopupOpens(std::function<void(QMenu *)> what)
{
    whenOpen([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); },
             [what](QWidget *menu) { what(static_cast<QMenu *>(menu)); });
}

inline void whenModalOpens(std::function<void(QWidget *)> what)
{
    whenOpen(
        [] {
            QWidget *modal = QApplication::activeModalWidget();
            return modal && modal->isVisible() ? modal : nullptr;
        },
        what);
}

// Answers the next real message box by pressing one of its buttons (a
// standard button, or one whose text without "&" is buttonText); its text
// goes to *text when given.
inline void answerMessageBox(QMessageBox::StandardButton button, QString *text = nullptr,
                             const QString &buttonText = QString())
{
    whenModalOpens([button, text, buttonText](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            qFatal("userinput: a %s is open, not a message box", modal->metaObject()->className());
        if (text)
            *text = box->text();
        QAbstractButton *pressed = buttonText.isEmpty() ? box->button(button) : nullptr;
        for (QAbstractButton *b : box->buttons()) {
            if (!buttonText.isEmpty() && QString(b->text()).remove(u'&') == buttonText)
                pressed = b;
        }
        if (!pressed)
            qFatal("userinput: the message box has no such button");
        QTest::mouseClick(static_cast<QWidget *>(pressed), Qt::LeftButton);
    });
}

inline void answerMessageBox(const QString &buttonText, QString *text = nullptr)
{
    answerMessageBox(QMessageBox::NoButton, text, buttonText);
}

// The action of a menu whose text, without its "&", is text.
inline QAction *menuItem(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (QString(action->text()).remove(u'&') == text)
            return action;
    }
    return nullptr;
}

// Chooses an item of the window's menu bar with the mouse, as a person
// does: a click on the menu's title, then on each item of path in the menus
// that open (an item that opens a submenu, then the submenu's item). The
// texts are compared without their "&". Returns false when an item is
// missing or disabled (the menus are then closed with Esc).
inline bool chooseFromMenuBar(QMenuBar *bar, const QStringList &path)
{
    QAction *title = nullptr;
    for (QAction *action : bar->actions()) {
        if (QString(action->text()).remove(u'&') == path.value(0))
            title = action;
    }
    if (!title || !title->isEnabled())
        return false;
    click(bar, Qt::LeftButton, bar->actionGeometry(title).center());
    bool ok = true;
    for (qsizetype i = 1; i < path.size() && ok; ++i) {
        if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }, 2000))
            return false;
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *item = menuItem(menu, path.at(i));
        if (!item || !item->isEnabled()) {
            ok = false;
            break;
        }
        const QPoint at = menu->actionGeometry(item).center();
        if (item->menu()) {
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            (void)QTest::qWaitFor([&] { return item->menu()->isVisible(); }, 2000);
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        }
    }
    while (QWidget *popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    return ok;
}

// Chooses action from the window's menu bar with the mouse, wherever it
// stands in the menus (see chooseFromMenuBar).
inline bool chooseMenuAction(QMenuBar *bar, QAction *action)
{
    const auto text = [](const QAction *a) { return QString(a->text()).remove(u'&'); };
    std::function<bool(QMenu *, QStringList &)> find = [&](QMenu *menu, QStringList &path) {
        for (QAction *item : menu->actions()) {
            path.append(text(item));
            if (item == action || (item->menu() && find(item->menu(), path)))
                return true;
            path.removeLast();
        }
        return false;
    };
    for (QAction *title : bar->actions()) {
        QStringList path{text(title)};
        if (title->menu() && find(title->menu(), path))
            return chooseFromMenuBar(bar, path);
    }
    return false;
}

// A right-click at pos of widget opens its context menu; then the item whose
// text (without "&") is itemText is chosen with the mouse, or, with an empty
// itemText, the menu is dismissed with Esc. Returns false when no menu
// opened (or it has no such item, which is then left open no longer).
inline bool contextMenu(QWidget *widget, QPoint pos, const QString &itemText = QString())
{
    bool opened = false;
    bool chosen = itemText.isEmpty();
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer.stop();
        opened = true;
        QAction *item = itemText.isEmpty() ? nullptr : menuItem(menu, itemText);
        if (item && item->isEnabled()) {
            chosen = true;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    timer.start();
    click(widget, Qt::RightButton, pos);
    (void)QTest::qWaitFor([&] { return opened; }, 2000);
    timer.stop();
    (void)QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 2000);
    return opened && chosen;
}

// The widget of window that takes a drop at pos (in window), as the platform
// finds it: the deepest widget there, or the nearest of its parents that
// accepts drops; nullptr when none does.
inline QWidget *dropTargetAt(QWidget *window, QPoint pos)
{
    QWidget *widget = window->childAt(pos);
    if (!widget)
        widget = window;
    while (widget && !widget->isWindow() && !widget->acceptDrops())
        widget = widget->parentWidget();
    return widget && widget->acceptDrops() ? widget : nullptr;
}

// Drag and drop with the left button: a real press at from in the view's
// viewport and moves past the drag distance, which make the view start its
// drag; then the pointer goes to to in target and lets go there.
//
// Where the platform runs drags (xcb, the minimal platform), the moves and the
// release are given while the drag runs in its own event loop. The offscreen
// platform runs no drag (QDrag::exec returns at once), so there the events the
// platform would deliver to the widget under the pointer are sent to it: drag
// enter, drag moves, then the drop, or a drag leave if it refuses, carrying
// the drag's own data and actions. The source of such events is not known to
// the receiver (QDropEvent::source() is null).
//
// Returns false when the view started no drag.
inline bool dragAndDrop(QAbstractItemView *view, QPoint from, QWidget *target, QPoint to)
{
    QWindow *window = windowOf(view);
    QWindow *targetWindow = windowOf(target);

    // The drag the view makes is its child. When the platform has ended it
    // at once, it is kept from its deferred deletion until its data has been
    // delivered, then deleted here.
    struct DragCatcher : QObject
    {
        QList<QPointer<QObject>> children;
        QPointer<QObject> kept;
        QDrag *drag() const
        {
            for (const QPointer<QObject> &child : children) {
                if (auto *drag = qobject_cast<QDrag *>(child.data()))
                    return drag;
            }
            return nullptr;
        }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::ChildAdded) {
                QObject *child = static_cast<QChildEvent *>(event)->child();
                children.append(child);
                child->installEventFilter(this);
            } else if (event->type() == QEvent::DeferredDelete && qobject_cast<QDrag *>(watched)) {
                kept = watched;
                return true;
            }
            return false;
        }
        ~DragCatcher() override { delete kept.data(); }
    } catcher;
    view->installEventFilter(&catcher);

    // A drag the platform runs runs in an event loop of its own.
    const int loopLevel = QThread::currentThread()->loopLevel();
    bool ranByPlatform = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        if (!catcher.drag() || QThread::currentThread()->loopLevel() <= loopLevel)
            return;
        timer.stop();
        ranByPlatform = true;
        const QPoint end = inWindow(target, to);
        const QPoint start = end + QPoint(0, QApplication::startDragDistance() * 2);
        for (int i = 0; i <= 4; ++i)
            QTest::mouseMove(targetWindow, start + (end - start) * i / 4);
        QTest::mouseRelease(targetWindow, Qt::LeftButton, {}, end);
    });
    timer.start();
    const QPoint step(0, QApplication::startDragDistance() + 1);
    QWidget *viewport = view->viewport();
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(viewport, from));
    QTest::mouseMove(window, inWindow(viewport, from + step / 2));
    QTest::mouseMove(window, inWindow(viewport, from + step));
    QTest::mouseMove(window, inWindow(viewport, from + step * 2));
    timer.stop();
    view->removeEventFilter(&catcher);
    if (ranByPlatform)
        return true;

    QDrag *drag = catcher.drag();
    if (!drag) {
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(viewport, from + step * 2));
        return false;
    }
    // The platform's part, on the widget under the pointer at each step.
    const QMimeData *mime = drag->mimeData();
    const Qt::DropActions actions = drag->supportedActions();
    const QPoint end = inWindow(target, to);
    const QPoint start = end + QPoint(0, QApplication::startDragDistance() * 2);
    QWidget *top = target->window();
    QPointer<QWidget> under;
    bool accepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
    for (int i = 0; i <= 4; ++i) {
        const QPoint at = start + (end - start) * i / 4;
        QWidget *widget = dropTargetAt(top, at);
        if (widget != under) {
            if (under) {
                QDragLeaveEvent leave;
                QApplication::sendEvent(under, &leave);
            }
            under = widget;
            accepted = false;
            if (widget) {
                QDragEnterEvent enter(widget->mapFrom(top, at), actions, mime, Qt::LeftButton, {});
                enter.setAccepted(false);
                QApplication::sendEvent(widget, &enter);
                accepted = enter.isAccepted();
                action = enter.dropAction();
            }
        }
        if (widget && accepted) {
            QDragMoveEvent move(widget->mapFrom(top, at), actions, mime, Qt::LeftButton, {});
            move.setAccepted(false);
            QApplication::sendEvent(widget, &move);
            accepted = move.isAccepted();
            action = move.dropAction();
        }
    }
    if (under && accepted) {
        QDropEvent drop(under->mapFrom(top, end), actions, mime, Qt::LeftButton, {});
        drop.setDropAction(action);
        QApplication::sendEvent(under, &drop);
    } else if (under) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(under, &leave);
    }
    QTest::mouseRelease(targetWindow, Qt::LeftButton, {}, end);
    return true;
}

} // namespace userinput
