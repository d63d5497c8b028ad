#pragma once

#include "core/textfile.h"

#include <QString>

class QTextCharFormat;
class QTextDocument;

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

// Replaces a document's text, as a text widget's setPlainText() does, with
// neither of its costs for a large text: setPlainText() holds the whole text
// twice while the document is built. The text is taken over and given up
// piece by piece as the document grows, so it is never held twice; it goes
// in with format, its undo history goes and its modified flag is cleared.
// (A widget showing the document is best hidden meanwhile: it would lay out
// the lines it shows again after every piece.)
void fillTextDocument(QTextDocument *document, QString &&text, const QTextCharFormat &format);
