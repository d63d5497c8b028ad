#pragma once

#include "korvelerror.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

namespace korvel {

// Find and replace over one text pane.
//
// Positions are character offsets from 0 into the pane's text with every line
// break counted as two characters (CR LF). The search always runs from the end
// of the selection to the end of the text: there is no other direction and no
// wrapping to the start.

// The find and replace dialogs' option flags.
enum class FindOption {
    frDown = 0x1,
    frFindNext = 0x2,
    frHideMatchCase = 0x4,
    frHideWholeWord = 0x8,
    frHideUpDown = 0x10,
    frMatchCase = 0x20,
    frDisableMatchCase = 0x40,
    frDisableUpDown = 0x80,
    frDisableWholeWord = 0x100,
    frReplace = 0x200,
    frReplaceAll = 0x400,
    frWholeWord = 0x800,
    frShowHelp = 0x1000
};
Q_DECLARE_FLAGS(FindOptions, FindOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(FindOptions)

// Position of the first match of what that begins at or after from, or -1.
// matchCase false compares with Qt's case folding. wholeWord true accepts only
// matches not preceded or followed by a word character (a letter, a digit or
// '_'). An empty what is never found.
qsizetype TextSearchFind(QStringView text, qsizetype from, QStringView what, bool matchCase, bool wholeWord);

// True for the characters that make up words for whole-word matching.
inline bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// What the find and replace actions need of a text pane. All positions and
// texts are in CR LF terms (a line break is "\r\n", two characters).
class SearchPane
{
public:
    struct TextRange
    {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    virtual ~SearchPane() = default;

    virtual QString text() const = 0;
    virtual qsizetype textLength() const = 0;
    virtual qsizetype selStart() const = 0;
    virtual qsizetype selLength() const = 0;
    virtual QString selectedText() const = 0;
    virtual void setFocusToPane() = 0;
    // Selects length characters from start and scrolls the selection into view.
    virtual void setSelection(qsizetype start, qsizetype length) = 0;
    // Replaces the selected text, without an undo record. Afterwards the caret
    // stands just after the inserted text and nothing is selected. Counts as an
    // edit of the user's: the modified flag is set, then the pane's change
    // handler runs.
    virtual void replaceSelection(const QString &text) = 0;
    virtual void clearModified() = 0;
    // Replaces every range by text, all at once as one edit, without an undo
    // record. The ranges are sorted, do not overlap and are given in positions
    // of the text as it is before the call. Afterwards the caret stands at
    // caret (a position in the new text) with nothing selected. Counts as one
    // edit of the user's, as replaceSelection does. An empty list changes
    // nothing.
    virtual void replaceRanges(const QList<TextRange> &ranges, const QString &text, qsizetype caret) = 0;
};

// The differences between the windows that use the actions.
struct SearchBehaviour
{
    // Clear the pane's modified flag after every find, found or not.
    bool clearModifiedAfterFind = false;
    // Shows the window's "nothing found" box and returns when it is answered.
    std::function<void()> notFound;
};

// The text of the box shown when a find reaches the end of the text.
inline QString findReachedEndText()
{
    return KorvelError::tr("Find has reached the end of the page.");
}

// The find action: searches from the end of the selection to the end of the
// text (frMatchCase and frWholeWord taken from options). A match becomes the
// selection and the pane gets the focus; no match calls notFound and leaves the
// selection as it was.
void findAction(SearchPane &pane, const QString &findText, FindOptions options, const SearchBehaviour &behaviour);

// The replace action: unless the selection is exactly findText (letter case
// always counting), runs the find action first; then, when something is
// selected, puts replaceText in its place. With frReplaceAll in options it
// goes on until a find finds nothing, so it always ends with notFound.
void replaceAction(SearchPane &pane, const QString &findText, const QString &replaceText, FindOptions options,
                   const SearchBehaviour &behaviour);

} // namespace korvel
