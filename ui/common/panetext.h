#pragma once

#include "core/textfile.h"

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

// --- Files in panes ---

// The largest file a pane opens: its size, its number of lines and its
// longest line. Up to these a pane is filled in a second or two; past them
// the window would stop answering for longer. The text widget builds its
// document at a few microseconds a line, and lays out every line it shows
// whole, again on every key typed into it (a line of 500,000 characters
// takes about a tenth of a second).
constexpr qint64 maxPaneFileSize = qint64(20) << 20;
constexpr qsizetype maxPaneLineCount = 500000;
constexpr qsizetype maxPaneLineLength = 500000;

struct PaneFile
{
    korvel::LoadedText loaded;
    qsizetype longestLine = 0; // in characters
};

// Reads a file for a pane, refusing one over those limits before it is put
// in: "Cannot open file <path>" and a second line saying why. paneName says
// which pane ("editor", "preview pane"); shownPath, when given, is the path
// the messages name. Throws KorvelError.
PaneFile readFileForPane(const QString &path, const QString &paneName, const QString &shownPath = QString());

// A text document takes U+2029 (paragraph separator), U+FDD0 and U+FDD1 for
// paragraph ends, so a text holding them cannot go into a pane as it is:
// each would come back as a line break. The pane shows each one as a stand-in
// instead, a noncharacter the text does not hold, and the text taken out of
// the pane gets them back. (A stand-in pasted into the pane later also turns
// into its character when the text is taken out.)
class PaneCharacters
{
public:
    // Puts stand-ins into text for the characters a pane cannot hold, and
    // returns what restores them. A text without them is left as it is.
    static PaneCharacters standIn(QString &text);

    // Gives back the characters in a text taken out of the pane.
    void restore(QString &text) const;

private:
    struct Pair
    {
        char16_t original;
        char16_t standIn;
    };
    Pair m_pairs[3] = {};
    int m_count = 0;
};

// The pane's text with "\n" line breaks, every character as it is in the
// document (toPlainText() would turn no-break spaces into spaces), with the
// stand-ins it was filled with restored.
QString plainTextOfPane(const QPlainTextEdit *edit, const PaneCharacters &characters = {});

// Makes Shift+Enter in the pane start a new line, as Enter does, instead of
// a line break inside the paragraph (U+2028) that a file would keep as an
// odd character rather than a line end.
void typeShiftEnterAsEnter(QPlainTextEdit *edit);
