#pragma once

#include "core/textsearch.h"

#include <QTextCursor>

#include <functional>

class QTextDocument;

// A text document seen as a SearchPane. The document keeps one paragraph
// separator per line break; this pane counts each as two characters (CR LF),
// converting positions at this one boundary by block lookup.
//
// Where the caret and the selection are, and what showing them and giving
// the pane the focus mean, is up to the subclass: a pane document keeps its
// own cursor, a text widget shows its cursor on the screen. The pane's
// modified flag is the document's modified flag.
class TextDocumentPane : public korvel::SearchPane
{
public:
    // SearchPane
    QString text() const override;
    qsizetype textLength() const override;
    qsizetype selStart() const override;
    qsizetype selLength() const override;
    QString selectedText() const override;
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

protected:
    virtual QTextDocument *document() const = 0;
    // The caret and the selection.
    virtual QTextCursor cursor() const = 0;
    // Makes cursor the caret and selection, and shows it.
    virtual void setCursor(const QTextCursor &cursor) = 0;

private:
    // Runs edit as one edit of the document without an undo record, leaving
    // the modified flag set when the text changed.
    void editWithoutUndo(const std::function<void(QTextCursor &)> &edit);
};

// The text of a document with "\n" line breaks (the raw text, every
// character as it is in the document: toPlainText() would turn no-break
// spaces into spaces).
QString plainTextOfDocument(const QTextDocument *document);
