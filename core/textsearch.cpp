#include "textsearch.h"

namespace korvel {

namespace {

// Whether the character (code point) that ends just before pos is a word
// character.
bool wordCharacterBefore(QStringView text, qsizetype pos)
{
    if (pos <= 0)
        return false;
    const QChar c = text[pos - 1];
    if (c.isLowSurrogate() && pos >= 2 && text[pos - 2].isHighSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(text[pos - 2], c));
    return isWordCharacter(c);
}

// Whether the character (code point) that starts at pos is a word character.
bool wordCharacterAt(QStringView text, qsizetype pos)
{
    if (pos >= text.size())
        return false;
    const QChar c = text[pos];
    if (c.isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(c, text[pos + 1]));
    return isWordCharacter(c);
}

// What stands just before the start position, when it is not text[from - 1]:
// the search below may run over an older copy of the text whose part before
// from has since been replaced.
struct BeforeStart
{
    bool known = false;
    bool isWord = false;
};

qsizetype find(QStringView text, qsizetype from, QStringView what, bool matchCase, bool wholeWord,
               BeforeStart before = {})
{
    if (what.isEmpty())
        return -1;
    if (from < 0)
        from = 0;
    if (from > text.size() - what.size())
        return -1;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype pos = from;
    for (;;) {
        const qsizetype m = text.indexOf(what, pos, cs);
        if (m < 0)
            return -1;
        if (!wholeWord)
            return m;
        const bool wordBefore = (m == from && before.known) ? before.isWord : wordCharacterBefore(text, m);
        if (!wordBefore && !wordCharacterAt(text, m + what.size()))
            return m;
        pos = m + 1;
    }
}

// The find and replace actions, run on a copy of the pane's text. The pane is
// told only the outcome: the replacements made (as one edit), the selection,
// the focus and the modified flag. Before every "nothing found" box the pane
// is brought up to date, so the box shows over the text as it is at that step.
//
// Every replacement lies at or after the end of the one before it (a find
// only looks forward, and a replacement leaves the caret after its text), so
// the replacements are collected as ranges of the copy, in order.
class SearchRun
{
public:
    SearchRun(SearchPane &pane, const QString &findText, FindOptions options, const SearchBehaviour &behaviour)
        : m_pane(pane)
        , m_text(pane.text())
        , m_findText(findText)
        , m_matchCase(options.testFlag(FindOption::frMatchCase))
        , m_wholeWord(options.testFlag(FindOption::frWholeWord))
        , m_behaviour(behaviour)
        , m_selStart(pane.selStart())
        , m_selLength(pane.selLength())
    { }

    // The find action. Returns whether a match was found.
    bool find()
    {
        const qsizetype from = m_selStart + m_selLength;
        BeforeStart before;
        if (m_selLength == 0 && m_haveReplaced && from == m_replacedEnd)
            before = m_beforeCaret;
        const qsizetype m = korvel::find(m_text, from, m_findText, m_matchCase, m_wholeWord, before);
        if (m >= 0) {
            m_selStart = m;
            m_selLength = m_findText.size();
            m_focus = true;
            m_select = true;
        } else {
            flush();
            if (m_behaviour.notFound)
                m_behaviour.notFound();
        }
        if (m_behaviour.clearModifiedAfterFind)
            m_clearModified = true;
        return m >= 0;
    }

    // The replace action.
    void replace(const QString &replaceText, bool all)
    {
        do {
            if (QStringView(m_text).mid(m_selStart, m_selLength) != m_findText)
                find();
            if (m_selLength == 0)
                break;
            replaceSelection(replaceText);
        } while (all);
    }

    // Brings the pane up to date.
    void flush()
    {
        if (!m_pending.isEmpty()) {
            for (SearchPane::TextRange &r : m_pending)
                r.start += m_flushedDelta;
            m_pane.replaceRanges(m_pending, m_replaceText, m_replacedEnd + m_flushedDelta + m_pendingDelta);
            m_pending.clear();
            m_flushedDelta += m_pendingDelta;
            m_pendingDelta = 0;
        }
        if (m_focus) {
            m_pane.setFocusToPane();
            m_focus = false;
        }
        if (m_select) {
            m_pane.setSelection(m_selStart + m_flushedDelta, m_selLength);
            m_select = false;
        }
        if (m_clearModified) {
            m_pane.clearModified();
            m_clearModified = false;
        }
    }

private:
    void replaceSelection(const QString &replaceText)
    {
        const qsizetype start = m_selStart;
        const qsizetype end = m_selStart + m_selLength;
        // What precedes the caret once the text is in: the replacement's last
        // character, or with an empty replacement what preceded the selection.
        if (!replaceText.isEmpty()) {
            m_beforeCaret = {true, wordCharacterBefore(replaceText, replaceText.size())};
        } else if (!(m_haveReplaced && start == m_replacedEnd)) {
            m_beforeCaret = {true, wordCharacterBefore(m_text, start)};
        }
        m_replaceText = replaceText;
        m_pending.append({start, m_selLength});
        m_pendingDelta += replaceText.size() - m_selLength;
        m_haveReplaced = true;
        m_replacedEnd = end;
        // The caret now stands after the inserted text: in the copy's terms,
        // at the end of the replaced range.
        m_selStart = end;
        m_selLength = 0;
        m_select = false;
        m_clearModified = false;
    }

    SearchPane &m_pane;
    const QString m_text;
    const QString m_findText;
    const bool m_matchCase;
    const bool m_wholeWord;
    const SearchBehaviour &m_behaviour;

    // The selection, in positions of m_text.
    qsizetype m_selStart;
    qsizetype m_selLength;

    QList<SearchPane::TextRange> m_pending; // in positions of m_text
    QString m_replaceText;
    qsizetype m_pendingDelta = 0; // length change of the pending ones
    qsizetype m_flushedDelta = 0; // length change already in the pane
    bool m_haveReplaced = false;
    qsizetype m_replacedEnd = 0; // end of the last replaced range
    BeforeStart m_beforeCaret;

    bool m_focus = false;
    bool m_select = false;
    bool m_clearModified = false;
};

} // namespace

qsizetype TextSearchFind(QStringView text, qsizetype from, QStringView what, bool matchCase, bool wholeWord)
{
    return find(text, from, what, matchCase, wholeWord);
}

void findAction(SearchPane &pane, const QString &findText, FindOptions options, const SearchBehaviour &behaviour)
{
    SearchRun run(pane, findText, options, behaviour);
    run.find();
    run.flush();
}

void replaceAction(SearchPane &pane, const QString &findText, const QString &replaceText, FindOptions options,
                   const SearchBehaviour &behaviour)
{
    SearchRun run(pane, findText, options, behaviour);
    run.replace(replaceText, options.testFlag(FindOption::frReplaceAll));
    run.flush();
}

} // namespace korvel
