#include "panetext.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Characters put into the document at a time.
constexpr qsizetype pieceSize = qsizetype(1) << 20;

} // namespace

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

void fillPlainTextPane(QPlainTextEdit *edit, QString &&text)
{
    settleHiddenPaneSize(edit);
    if (text.isEmpty()) {
        edit->setPlainText(QString());
        return;
    }
    QTextDocument *doc = edit->document();
    const QTextCharFormat format = edit->textCursor().charFormat();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    {
        // The pane tells of the new text once it is all in, as
        // setPlainText() does; the document and its layout follow each piece.
        const QSignalBlocker quiet(edit);
        doc->clear();
        QString rest = std::move(text);
        QTextCursor cursor(doc);
        // The last piece first, each put in at the start as an edit of its
        // own (so the document knows which part changed). A piece begins
        // after a line break (a line may be longer than a piece), and the
        // rest of the text is cut short behind it, giving its memory back.
        qsizetype end = rest.size();
        while (end > 0) {
            qsizetype start = 0;
            if (end > pieceSize) {
                const qsizetype lineBreak = QStringView(rest).first(end - pieceSize).lastIndexOf(u'\n');
                start = lineBreak < 0 ? 0 : lineBreak + 1;
            }
            // Inside an edit the cursor does not lay its line out.
            cursor.beginEditBlock();
            cursor.setPosition(0);
            cursor.insertText(start == 0 ? rest : rest.sliced(start, end - start), format);
            cursor.endEditBlock();
            rest.truncate(start);
            rest.squeeze();
            end = start;
        }
    }
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    emit edit->textChanged();
    edit->moveCursor(QTextCursor::Start);
    edit->horizontalScrollBar()->setValue(0);
    edit->verticalScrollBar()->setValue(0);
}
