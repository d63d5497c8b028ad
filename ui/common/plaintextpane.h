#pragma once

#include "core/textsearch.h"

#include <QTextCursor>

#include <functional>

class QPlainTextEdit;

// A QPlainTextEdit seen as a SearchPane. The widget keeps one paragraph
// separator per line break; this pane counts each as two characters (CR LF),
// converting positions at this one boundary by block lookup.
//
// The pane's modified flag is the document's modified flag, and its change
// handler is whatever is connected to the widget's textChanged signal. The
// pane does not own the widget.
class PlainTextPane : public korvel::SearchPane
{
public:
    explicit PlainTextPane(QPlainTextEdit *edit);

    QPlainTextEdit *edit() const { return m_edit; }

    // SearchPane
    QString text() const override;
    qsizetype textLength() const override;
    qsizetype selStart() const override;
    qsizetype selLength() const override;
    QString selectedText() const override;
    void setFocusToPane() override;
    void setSelection(qsizetype start, qsizetype length) override;
    void replaceSelection(const QString &text) override;
    void clearModified() override;
    void replaceRanges(const QList<TextRange> &ranges, const QString &text, qsizetype caret) override;

    // The same as text() and setSelection(), for callers outside find and
    // replace (selecting a page's title, for one).
    QString crlfText() const { return text(); }
    void setSelectionCrLf(qsizetype start, qsizetype length) { setSelection(start, length); }

    // Position conversions. A CR LF position that falls between the CR and
    // the LF maps to the end of that line.
    int toWidgetPosition(qsizetype crlfPosition) const;
    qsizetype toCrLfPosition(int widgetPosition) const;

private:
    // Runs edit as one edit of the document without an undo record, leaving
    // the modified flag set when the text changed.
    void editWithoutUndo(const std::function<void(QTextCursor &)> &edit);

    QPlainTextEdit *m_edit;
};
