#pragma once

#include <QString>

class QPlainTextEdit;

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

// For a pane whose window has not been shown: lays the window out and gives
// the pane now the size it will be shown at, so that showing it does not lay
// its text out again. Does nothing once the pane has its size. (A scroll bar
// that shows up with the text still narrows the pane: a pane meant for large
// texts keeps its vertical scroll bar on.)
void settleHiddenPaneSize(QPlainTextEdit *edit);
