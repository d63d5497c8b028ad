#pragma once

#include "ui/document/textdocumentpane.h"

class QPlainTextEdit;

// A QPlainTextEdit seen as a SearchPane: its document, with the widget's
// cursor as the caret and selection (shown on the screen, scrolled into
// view) and the widget's window and focus for setFocusToPane().
//
// The pane's change handler is whatever is connected to the widget's
// textChanged signal. The pane does not own the widget.
class PlainTextPane : public TextDocumentPane
{
public:
    explicit PlainTextPane(QPlainTextEdit *edit);

    QPlainTextEdit *edit() const { return m_edit; }

    void setFocusToPane() override;

protected:
    QTextDocument *document() const override;
    QTextCursor cursor() const override;
    void setCursor(const QTextCursor &cursor) override;

private:
    QPlainTextEdit *m_edit;
};
