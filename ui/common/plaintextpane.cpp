#include "plaintextpane.h"

#include <QPlainTextEdit>

PlainTextPane::PlainTextPane(QPlainTextEdit *edit) : m_edit(edit)
{ }

void PlainTextPane::setFocusToPane()
{
    // The dialogs are windows of their own: the pane's window becomes the
    // active one, as a click into it would make it.
    m_edit->activateWindow();
    m_edit->setFocus(Qt::OtherFocusReason);
}

QTextDocument *PlainTextPane::document() const
{
    return m_edit->document();
}

QTextCursor PlainTextPane::cursor() const
{
    return m_edit->textCursor();
}

void PlainTextPane::setCursor(const QTextCursor &cursor)
{
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
}
