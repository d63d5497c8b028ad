#include "textdocumentpane.h"

#include "core/textfile.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

using namespace korvel;

namespace {

// The document's paragraph separators as CR LF: the runs between them copied
// whole.
QString separatorsToCrLf(const QString &raw)
{
    const qsizetype breaks = raw.count(QChar::ParagraphSeparator);
    if (breaks == 0)
        return raw;
    QString out(raw.size() + breaks, Qt::Uninitialized);
    QChar *o = out.data();
    const QChar *const in = raw.constData();
    qsizetype from = 0;
    for (qsizetype at; (at = raw.indexOf(QChar::ParagraphSeparator, from)) >= 0; from = at + 1) {
        o = std::copy(in + from, in + at, o);
        *o++ = u'\r';
        *o++ = u'\n';
    }
    std::copy(in + from, in + raw.size(), o);
    return out;
}

} // namespace

QString plainTextOfDocument(const QTextDocument *document)
{
    // The raw text has one character per position: a paragraph separator
    // between blocks (none after the last), everything else as typed.
    QString text = document->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

QString TextDocumentPane::text() const
{
    // The raw text has one character per document position: a paragraph
    // separator per line break, line separators and no-break spaces as they are.
    return separatorsToCrLf(document()->toRawText());
}

qsizetype TextDocumentPane::textLength() const
{
    const QTextDocument *doc = document();
    return qsizetype(doc->characterCount()) - 1 + doc->blockCount() - 1;
}

qsizetype TextDocumentPane::selStart() const
{
    return toCrLfPosition(cursor().selectionStart());
}

qsizetype TextDocumentPane::selLength() const
{
    const QTextCursor c = cursor();
    return toCrLfPosition(c.selectionEnd()) - toCrLfPosition(c.selectionStart());
}

QString TextDocumentPane::selectedText() const
{
    return separatorsToCrLf(cursor().selectedText());
}

void TextDocumentPane::setSelection(qsizetype start, qsizetype length)
{
    const int from = toWidgetPosition(start);
    const int to = toWidgetPosition(start + qMax<qsizetype>(length, 0));
    QTextCursor c = cursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    setCursor(c);
}

void TextDocumentPane::replaceSelection(const QString &text)
{
    QTextCursor result;
    const QTextCursor selection = cursor();
    editWithoutUndo([&](QTextCursor &c) {
        c.setPosition(selection.anchor());
        c.setPosition(selection.position(), QTextCursor::KeepAnchor);
        c.insertText(TextFile::toLf(text));
        result = c;
    });
    setCursor(result);
}

void TextDocumentPane::clearModified()
{
    document()->setModified(false);
}

void TextDocumentPane::replaceRanges(const QList<TextRange> &ranges, const QString &text, qsizetype caret)
{
    if (ranges.isEmpty())
        return;
    QTextDocument *doc = document();
    const QString widgetText = TextFile::toLf(text);
    editWithoutUndo([&](QTextCursor &c) {
        // Last range first, so the positions of the ranges before it stay
        // valid. Block n is the block that the positions being converted lie
        // in; everything before the edit point, block n's start included, is
        // left as it was by each edit.
        int n = doc->blockCount() - 1;
        QTextBlock block = doc->findBlockByNumber(n);
        auto toWidget = [&](qsizetype crlf) {
            while (n > 0 && block.position() + n > crlf) {
                block = block.previous();
                --n;
            }
            return int(qBound(qsizetype(block.position()), crlf - n, qsizetype(block.position() + block.length() - 1)));
        };
        for (qsizetype i = ranges.size() - 1; i >= 0; --i) {
            const TextRange &r = ranges[i];
            const int to = toWidget(r.start + r.length);
            const int from = toWidget(r.start);
            // The new text goes in after the old, then the old goes: cheaper
            // for the document than replacing a selection.
            if (!widgetText.isEmpty()) {
                c.setPosition(to);
                c.insertText(widgetText);
            }
            if (to > from) {
                c.setPosition(from);
                c.setPosition(to, QTextCursor::KeepAnchor);
                c.removeSelectedText();
            }
            block = doc->findBlockByNumber(n);
        }
    });
    QTextCursor c = cursor();
    c.setPosition(toWidgetPosition(caret));
    setCursor(c);
}

int TextDocumentPane::toWidgetPosition(qsizetype crlfPosition) const
{
    const QTextDocument *doc = document();
    const qsizetype p = qBound(qsizetype(0), crlfPosition, textLength());
    // The last block whose start, in CR LF terms, is at or before p.
    int lo = 0;
    int hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= p)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(lo);
    return int(qMin<qsizetype>(p - lo, block.position() + block.length() - 1));
}

qsizetype TextDocumentPane::toCrLfPosition(int widgetPosition) const
{
    const QTextDocument *doc = document();
    const int w = qBound(0, widgetPosition, doc->characterCount() - 1);
    return qsizetype(w) + doc->findBlock(w).blockNumber();
}

void TextDocumentPane::editWithoutUndo(const std::function<void(QTextCursor &)> &edit)
{
    QTextDocument *doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    // An edit that is not recorded would leave the older records pointing at
    // the wrong text, so the history goes with it.
    doc->setUndoRedoEnabled(false);
    QTextCursor c(doc);
    c.beginEditBlock();
    edit(c);
    c.endEditBlock();
    doc->setUndoRedoEnabled(undo);
}
