#pragma once

#include "ui/document/panefile.h"

#include <QString>

class QPlainTextEdit;
class QTextCursor;

// Putting a large text into a QPlainTextEdit.
//
// setPlainText() holds the whole text twice while the document is built, and
// a pane whose window has not been shown yet lays every line out again at
// its first showing (its width changes then), keeping a layout object for
// every line: for a text of 20 MiB that is a second and 100 MiB more. These
// do the same work without either.

// Replaces the pane's text as setPlainText() does: the undo history goes, the
// caret is put at the start and the view scrolled to the top, the modified
// flag is cleared, and the new text takes the character format at the caret
// (a font chosen for the pane stays). The text is taken over and given up
// piece by piece as the document grows, so it is never held twice.
void fillPlainTextPane(QPlainTextEdit *edit, QString &&text);

// The pane's part of a refill of its document by someone else (its
// PaneDocument): begin() hides the pane and keeps it quiet while the text
// goes in, end() tells of the new text once it is all in, puts the caret
// where given, scrolls to the top and shows the pane again.
class PaneRefill
{
public:
    explicit PaneRefill(QPlainTextEdit *edit) : m_edit(edit) { }
    void begin();
    void end(const QTextCursor &caret);

private:
    QPlainTextEdit *m_edit;
    bool m_shown = false;
    bool m_hadFocus = false;
    bool m_wasBlocked = false;
    bool m_active = false;
};

// For a pane whose window has not been shown: lays the window out and gives
// the pane now the size it will be shown at, so that showing it does not lay
// its text out again. Does nothing once the pane has its size. (A scroll bar
// that shows up with the text still narrows the pane: a pane meant for large
// texts keeps its vertical scroll bar on.)
void settleHiddenPaneSize(QPlainTextEdit *edit);

// The pane's text with "\n" line breaks, every character as it is in the
// document (toPlainText() would turn no-break spaces into spaces), with the
// stand-ins it was filled with restored.
QString plainTextOfPane(const QPlainTextEdit *edit, const PaneCharacters &characters = {});

// Makes Shift+Enter in the pane start a new line, as Enter does, instead of
// a line break inside the paragraph (U+2028) that a file would keep as an
// odd character rather than a line end.
void typeShiftEnterAsEnter(QPlainTextEdit *edit);
