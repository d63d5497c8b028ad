#include "panetext.h"

#include "ui/document/textdocumentpane.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <iterator>
#include <vector>

using namespace korvel;

void settleHiddenPaneSize(QPlainTextEdit *edit)
{
    if (edit->isVisible())
        return;
    QWidget *viewport = edit->viewport();
    if (!edit->testAttribute(Qt::WA_PendingResizeEvent) && !viewport->testAttribute(Qt::WA_PendingResizeEvent))
        return;
    QWidget *window = edit->window();
    window->ensurePolished();
    if (window->layout())
        window->layout()->activate();
    // What showing would send, from the window down: each widget's resize
    // places its children (a widget with a layout lays them out then), and
    // the viewport's sets the width the text is laid out at.
    QList<QWidget *> chain = {viewport, edit};
    for (QWidget *w = edit->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        chain.append(w);
    for (qsizetype i = chain.size() - 1; i >= 0; --i) {
        QWidget *widget = chain[i];
        if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
            QResizeEvent event(widget->size(), QSize());
            QCoreApplication::sendEvent(widget, &event);
            widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        }
    }
}

void PaneRefill::begin()
{
    if (m_active)
        return;
    m_active = true;
    // A pane on the screen would lay out the lines it shows again after
    // every piece: it is filled hidden.
    m_shown = m_edit->isVisible();
    m_hadFocus = m_edit->hasFocus();
    if (m_shown)
        m_edit->hide();
    settleHiddenPaneSize(m_edit);
    // The pane tells of the new text once it is all in, as setPlainText()
    // does; the document and its layout follow each piece.
    m_wasBlocked = m_edit->blockSignals(true);
}

void PaneRefill::end(const QTextCursor &caret)
{
    if (!m_active)
        return;
    m_active = false;
    m_edit->blockSignals(m_wasBlocked);
    emit m_edit->textChanged();
    // As setPlainText() does, the caret tells where it is, moved or not.
    const bool moved = m_edit->textCursor().position() != caret.position();
    m_edit->setTextCursor(caret);
    if (!moved)
        emit m_edit->cursorPositionChanged();
    m_edit->horizontalScrollBar()->setValue(0);
    m_edit->verticalScrollBar()->setValue(0);
    if (!m_shown)
        return;
    m_edit->show();
    if (m_hadFocus)
        m_edit->setFocus(Qt::OtherFocusReason);
}

void fillPlainTextPane(QPlainTextEdit *edit, QString &&text)
{
    if (text.isEmpty()) {
        PaneRefill refill(edit);
        refill.begin();
        const auto showAgain = qScopeGuard([&] { refill.end(edit->textCursor()); });
        edit->setPlainText(QString());
        return;
    }
    PaneRefill refill(edit);
    refill.begin();
    QTextCursor caret;
    const auto showAgain = qScopeGuard([&] { refill.end(caret.isNull() ? edit->textCursor() : caret); });
    const QTextCharFormat format = edit->textCursor().charFormat();
    fillTextDocument(edit->document(), std::move(text), format);
    caret = QTextCursor(edit->document());
}

QString plainTextOfPane(const QPlainTextEdit *edit, const PaneCharacters &characters)
{
    QString text = plainTextOfDocument(edit->document());
    characters.restore(text);
    return text;
}

namespace {

class ShiftEnterAsEnter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !(key->modifiers() & Qt::ShiftModifier))
            return false;
        QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ShiftModifier, key->text(),
                        key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(watched, &plain);
        return true;
    }
};

} // namespace

void typeShiftEnterAsEnter(QPlainTextEdit *edit)
{
    edit->installEventFilter(new ShiftEnterAsEnter(edit));
}
