/*
 * Checks the text search and the find and replace actions against an in-memory pane, with no
 * window involved. TextSearchFind is tested first, on tables of text, start and expected index.
 * findAction and replaceAction then run on a StringPane, which holds the text, the selection and
 * the counters that the tests read back. The last test plays random cases on two equal panes, one
 * driven by the Reference functions and one by the real actions, and compares the outcome.
 * Reference itself calls TextSearchFind, so a wrong search result has to be caught by the tables,
 * not by that comparison.
 */
#include "core/textsearch.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

using namespace korvel;

// A pane over a plain string, recording what the actions do to it.
class StringPane : public SearchPane
{
public:
    QString m_text;
    qsizetype m_selStart = 0;
    qsizetype m_selLength = 0;
    bool modified = false;
    int changes = 0; // runs of the change handler
    int focusCalls = 0;
    int edits = 0; // replaceSelection and replaceRanges calls

    // The selection is stored unchecked, so a test must pass a start and length that lie within
    // the text.
    explicit StringPane(const QString &text = {}, qsizetype selStart = 0, qsizetype selLength = 0)
        : m_text(text)
        , m_selStart(selStart)
        , m_selLength(selLength)
    { }

    QString text() const override { return m_text; }
    qsizetype textLength() const override { return m_text.size(); }
    qsizetype selStart() const override { return m_selStart; }
    qsizetype selLength() const override { return m_selLength; }
    QString selectedText() const override { return m_text.mid(m_selStart, m_selLength); }
    void setFocusToPane() override { ++focusCalls; }
    void setSelection(qsizetype start, qsizetype length) override
    {
        m_selStart = start;
        m_selLength = length;
    }
    // Leaves an empty selection just behind the inserted text. The next find starts there, so
    // inserted text is not searched again and replacing "a" by "aa" comes to an end.
    void replaceSelection(const QString &t) override
    {
        m_text.replace(m_selStart, m_selLength, t);
        m_selStart += t.size();
        m_selLength = 0;
        modified = true;
        ++changes;
        ++edits;
    }
    void clearModified() override { modified = false; }
    // The ranges count in the text as it was before the call, while the caret counts in the text
    // as it is afterwards. An empty list changes nothing: caret, flag and counters stay as they
    // were.
    void replaceRanges(const QList<TextRange> &rs, const QString &t, qsizetype caret) override
    {
        if (rs.isEmpty())
            return;
        qsizetype previousEnd = 0;
        for (const TextRange &r : rs) {
            // Ranges must be in ascending order and must not overlap. They may touch, as two
            // adjacent matches do, because a start equal to the previous end passes.
            Q_ASSERT(r.start >= previousEnd && r.length >= 0);
            previousEnd = r.start + r.length;
        }
        Q_ASSERT(previousEnd <= m_text.size());
        // Goes from the last range to the first so that the starts still to come stay valid. In "a
        // a" with ranges at 0 and 2, putting "aa" at 0 first would move the second match to 3.
        for (qsizetype i = rs.size() - 1; i >= 0; --i)
            m_text.replace(rs[i].start, rs[i].length, t);
        m_selStart = caret;
        m_selLength = 0;
        modified = true;
        ++changes;
        ++edits;
    }
};

// The actions taken one step at a time, exactly as they are described to the
// user: the reference the batched actions must agree with.
namespace Reference {

// One find step: it searches from the end of the selection and does not wrap. A hit moves the
// focus and selects what.size() characters; a miss leaves the selection alone, which replace()
// below depends on.
void find(SearchPane &pane, const QString &what, FindOptions o, const SearchBehaviour &b)
{
    // Starting behind the selection is what makes repeated finds advance: in "xxabcxxABC" with 2+3
    // selected the search begins at 5, not at 2 again.
    const qsizetype m = TextSearchFind(pane.text(), pane.selStart() + pane.selLength(), what,
                                       o.testFlag(FindOption::frMatchCase), o.testFlag(FindOption::frWholeWord));
    if (m >= 0) {
        pane.setFocusToPane();
        pane.setSelection(m, what.size());
    } else if (b.notFound) {
        // The handler runs before the flag is cleared and may be left unset.
        b.notFound();
    }
    // Applies after a miss as well as after a hit.
    if (b.clearModifiedAfterFind)
        pane.clearModified();
}

// Repeats find and replace until a round ends with nothing selected. A single replace leaves after
// its first replacement, without a closing find; replace all leaves through the empty selection
// that a last miss finds.
void replace(SearchPane &pane, const QString &what, const QString &with, FindOptions o, const SearchBehaviour &b)
{
    for (;;) {
        // This comparison is exact whatever the options say. With "ABC" selected and "abc" wanted,
        // a find runs first even when case is ignored. A selection that does equal the find text
        // is replaced without any whole-word check.
        if (pane.selectedText() != what)
            find(pane, what, o, b);
        // Tests the selection, not the result of the find. After a miss, text that was already
        // selected is still there and gets replaced below; a bare caret ends the run.
        if (pane.selLength() == 0)
            return;
        pane.replaceSelection(with);
        if (!o.testFlag(FindOption::frReplaceAll))
            return;
    }
}

} // namespace Reference

// The pane's state when a "nothing found" box shows.
struct Seen
{
    QString text;
    qsizetype selStart;
    qsizetype selLength;
    // Lets two lists of these be compared at once, so the number and order of the boxes count as
    // well as their content.
    bool operator==(const Seen &) const = default;
};

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for the slot of the same name.
class tst_TextSearch : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the other slots and fixes the default locale, so that the machine's own settings
    // do not take part in the results.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void find_data();
    void find();
    void findOnLargeText();

    void findSequence_data();
    void findSequence();
    void replaceCases_data();
    void replaceCases();
    void modifiedFlagFollowsTheWindow();
    void batchedAgreesWithStepByStep();
};

// Positions count UTF-16 units, as QString does, and -1 stands for no match.
void tst_TextSearch::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<int>("expected");

    QTest::newRow("plain") << "xxabcxxABC" << 0 << "abc" << true << false << 2;
    QTest::newRow("case-sensitive skips other case") << "xxABCxxabc" << 0 << "abc" << true << false << 7;
    QTest::newRow("case-insensitive") << "xxABCxxabc" << 0 << "abc" << false << false << 2;
    QTest::newRow("starts at from") << "abcabc" << 3 << "abc" << true << false << 3;
    QTest::newRow("never before from") << "abcab" << 1 << "abc" << true << false << -1;
    QTest::newRow("from at end") << "abc" << 3 << "c" << true << false << -1;
    QTest::newRow("from past end") << "abc" << 10 << "c" << true << false << -1;
    // A start below zero is expected to act like zero, while one past the end, as in the row
    // above, finds nothing.
    QTest::newRow("negative from") << "abc" << -5 << "a" << true << false << 0;
    QTest::newRow("empty what") << "abc" << 0 << "" << true << false << -1;
    QTest::newRow("empty text") << "" << 0 << "a" << true << false << -1;
    QTest::newRow("whole word") << "concat cat" << 0 << "cat" << false << true << 7;
    QTest::newRow("whole word, prefix of a word") << "catalog cat" << 0 << "cat" << false << true << 8;
    QTest::newRow("whole word, digits are word characters") << "cat1 2cat cat" << 0 << "cat" << false << true << 10;
    QTest::newRow("whole word, underscore is a word character")
        << "_cat cat_ (cat)" << 0 << "cat" << false << true << 11;
    QTest::newRow("whole word, punctuation bounds") << "a-cat-b" << 0 << "cat" << false << true << 2;
    QTest::newRow("whole word, none") << "concatenate" << 0 << "cat" << false << true << -1;
    QTest::newRow("whole word, goes on after a failed candidate") << "aaa a" << 0 << "a" << true << true << 4;
    // The candidate at 1 fails because an "a" stands before it; the search has to go on and reach
    // the one at 4.
    QTest::newRow("whole word, overlapping candidates") << "aab ab" << 0 << "ab" << true << true << 4;
    QTest::newRow("whole word, line breaks bound") << "x\r\ncat\r\n" << 0 << "cat" << true << true << 3;
    // The match would begin exactly at the start position, but the "n" at index 2 still counts as
    // the character before it.
    QTest::newRow("whole word, from inside a word sees the text before")
        << "concat" << 3 << "cat" << true << true << -1;
    QTest::newRow("whole word, non-Latin letters") << QString::fromUtf8("жcat cat") << 0 << "cat" << true << true << 5;
    // The first letter takes two UTF-16 units, so the first "cat" is at 2 and the second at 6.
    // Looking at just the one unit before index 2 would show half a surrogate pair, which is not a
    // letter by itself.
    QTest::newRow("whole word, letter outside the BMP")
        << QString::fromUtf8("\U0001D400cat cat") << 0 << "cat" << true << true << 6;
    QTest::newRow("non-Latin case folding")
        << QString::fromUtf8("xx ÄБΣ") << 0 << QString::fromUtf8("äбσ") << false << false << 3;
    QTest::newRow("non-Latin, match case")
        << QString::fromUtf8("xx ÄБΣ") << 0 << QString::fromUtf8("äбσ") << true << false << -1;
    QTest::newRow("what longer than text") << "ab" << 0 << "abc" << false << false << -1;
}

void tst_TextSearch::find()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(QString, what);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(int, expected);
    QCOMPARE(TextSearchFind(text, from, what, matchCase, wholeWord), qsizetype(expected));
}

void tst_TextSearch::findOnLargeText()
{
    // 10 MiB of text with the one match at its very end, and many near misses
    // for the whole-word rule.
    QString text;
    // A QString character takes two bytes, so 10 MiB are 5242880 characters. The spare 16 leave
    // room for the final "CAT", so appending does not reallocate.
    text.reserve(10 * 1024 * 1024 / 2 + 16);
    // The added piece is 16 characters long and divides the target evenly, so the loop stops at
    // exactly 5242880. Both "cat" in each piece start a word but run on into further letters.
    while (text.size() < 10 * 1024 * 1024 / 2)
        text += QStringLiteral("catalogue cats\r\n");
    const qsizetype at = text.size();
    // Follows a line break and ends the text, so it is a whole word. Being in upper case, it is a
    // match for the first call below and a miss for the second.
    text += QStringLiteral("CAT");
    QCOMPARE(TextSearchFind(text, 0, u"cat", false, true), at);
    QCOMPARE(TextSearchFind(text, 0, u"cat", true, true), qsizetype(-1));
}

void tst_TextSearch::findSequence_data()
{
    QTest::addColumn<FindOptions>("options");
    QTest::addColumn<QList<int>>("starts"); // selection start after each find, -1: nothing found

    QTest::newRow("match case off") << FindOptions(FindOption::frHideUpDown) << QList<int>{2, 7, -1};
    QTest::newRow("match case on") << FindOptions(FindOption::frFindNext | FindOption::frHideUpDown
                                                  | FindOption::frMatchCase)
                                   << QList<int>{2, -1};
}

// Keeps one pane through all the steps, so each find continues from the selection left by the one
// before.
void tst_TextSearch::findSequence()
{
    QFETCH(FindOptions, options);
    QFETCH(QList<int>, starts);

    StringPane pane(QStringLiteral("xxabcxxABC"));
    int notFound = 0;
    const SearchBehaviour b{false, [&] { ++notFound; }};
    qsizetype lastStart = 0;
    for (int expected : starts) {
        const int before = notFound;
        findAction(pane, QStringLiteral("abc"), options, b);
        if (expected < 0) {
            QCOMPARE(notFound, before + 1);
            QCOMPARE(pane.selStart(), lastStart); // the selection stays
            // Length 3 can be expected after a miss because both rows begin with a hit, which
            // leaves "abc" selected.
            QCOMPARE(pane.selLength(), qsizetype(3));
        } else {
            QCOMPARE(notFound, before);
            QCOMPARE(pane.selStart(), qsizetype(expected));
            QCOMPARE(pane.selLength(), qsizetype(3));
            lastStart = expected;
        }
    }
    QCOMPARE(pane.text(), QStringLiteral("xxabcxxABC"));
    QCOMPARE(pane.edits, 0);

    // No wrapping: with the caret after the last match nothing is found.
    StringPane atEnd(QStringLiteral("abc abc x"), 8);
    // The matches are at 0 and 4, both before the caret at 8. The miss must neither move the caret
    // nor take the focus.
    findAction(atEnd, QStringLiteral("abc"), {}, b);
    QCOMPARE(atEnd.selStart(), qsizetype(8));
    QCOMPARE(atEnd.focusCalls, 0);
}

// The expected caret is a position in the final text. Replace all shows at least one "nothing
// found", since it stops on a find that misses.
void tst_TextSearch::replaceCases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<FindOptions>("options");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<int>("expectedNotFound");

    const FindOptions one = FindOption::frReplace;
    const FindOptions all = FindOption::frReplaceAll;
    QTest::newRow("nothing selected: finds and replaces in one press") << "xx abc abc" << 0 << 0 << "abc"
                                                                       << "Z" << one << "xx Z abc" << 4 << 0;
    QTest::newRow("selection is the find text: replaced at once") << "abc abc" << 4 << 3 << "abc"
                                                                  << "Z" << one << "abc Z" << 5 << 0;
    // "ABC" is not exactly "abc", so a find runs from 5 and hits at 7. That match becomes "Z",
    // which puts the caret at 8, and the selected "ABC" stays.
    QTest::newRow("ABC selected, a later match: that one is replaced") << "xxABCxxabc" << 2 << 3 << "abc"
                                                                       << "Z" << one << "xxABCxxZ" << 8 << 0;
    // The find from 10 misses and does not wrap to the match at 2. The selection survives the miss
    // and is replaced after the box has shown.
    QTest::newRow("ABC selected, no later match: not found, then ABC replaced") << "xxabcxxABC" << 7 << 3 << "abc"
                                                                                << "Z" << one << "xxabcxxZ" << 8 << 1;
    QTest::newRow("no match at all: nothing replaced") << "xyz" << 1 << 0 << "abc"
                                                       << "Z" << one << "xyz" << 1 << 1;
    QTest::newRow("replace all a by aa ends") << "a a\r\na" << 0 << 0 << "a"
                                              << "aa" << all << "aa aa\r\naa" << 9 << 1;
    QTest::newRow("replace all from the caret on only") << "cat cat cat" << 4 << 0 << "cat"
                                                        << "dog" << all << "cat dog dog" << 11 << 1;
    QTest::newRow("replace all with an empty text deletes") << "abXcdXX" << 0 << 0 << "X"
                                                            << "" << all << "abcd" << 4 << 1;
    // The first miss leaves "ABC" selected, so it is replaced. The next round searches from 8 with
    // a bare caret, misses again and ends the run.
    QTest::newRow("replace all, ABC selected: not found twice") << "xxabcxxABC" << 7 << 3 << "abc"
                                                                << "Z" << all << "xxabcxxZ" << 8 << 2;
    QTest::newRow("replace all, case-insensitive") << "Cat cAT cat" << 0 << 0 << "cat"
                                                   << "dog" << all << "dog dog dog" << 11 << 1;
    QTest::newRow("replace all, whole word")
        << "cat concat cat_ cat" << 0 << 0 << "cat"
        << "dog" << FindOptions(FindOption::frReplaceAll | FindOption::frWholeWord) << "dog concat cat_ dog" << 19 << 1;
    // In the starting text the second "-a" follows the letter "a" and would not be a whole word.
    // After the first replacement a "." stands before it, so it matches. The bounds must be judged
    // on the text as already changed.
    QTest::newRow("replace all, whole word sees the inserted text before the caret")
        << "-a-a" << 0 << 0 << "-a"
        << "." << FindOptions(FindOption::frReplaceAll | FindOption::frWholeWord) << ".." << 2 << 1;
    // The reverse case: the second "-" is a match at the outset, but once "z" stands before it, it
    // is no longer a whole word and stays.
    QTest::newRow("replace all, whole word: an inserted letter joins the next match to it")
        << "--" << 0 << 0 << "-"
        << "z" << FindOptions(FindOption::frReplaceAll | FindOption::frWholeWord) << "z-" << 1 << 1;
    // With the first "-x" deleted, the character before the second is the space at 0, not the "x".
    // Nothing was inserted to look at, so the check has to reach back past the deleted match.
    QTest::newRow("replace all, adjacent matches deleted, whole word")
        << " -x-x " << 0 << 0 << "-x"
        << "" << FindOptions(FindOption::frReplaceAll | FindOption::frWholeWord) << "  " << 1 << 1;
    // The caret ends behind the second inserted "b", at 18, before the last line break.
    QTest::newRow("replace all across line breaks") << "one cat\r\ntwo cat\r\n"
                                                    << 0 << 0 << "cat"
                                                    << "a\r\nb" << all << "one a\r\nb\r\ntwo a\r\nb\r\n"
                                                    << 18 << 1;
}

void tst_TextSearch::replaceCases()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(FindOptions, options);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedCaret);
    QFETCH(int, expectedNotFound);

    StringPane pane(text, selStart, selLength);
    int notFound = 0;
    // The flag is not cleared after a find here, so the checks below can read it as a record of
    // whether an edit took place.
    replaceAction(pane, what, with, options, {false, [&] { ++notFound; }});
    QCOMPARE(pane.text(), expectedText);
    QCOMPARE(notFound, expectedNotFound);
    QCOMPARE(pane.selStart(), qsizetype(expectedCaret));
    // Different text stands for "something was replaced". A row whose replacement gives back the
    // same text would land in the wrong branch.
    if (expectedText != text) {
        QCOMPARE(pane.selLength(), qsizetype(0));
        QVERIFY(pane.modified);
    } else {
        QVERIFY(!pane.modified);
    }
}

void tst_TextSearch::modifiedFlagFollowsTheWindow()
{
    // The preview pane clears the flag after every find, the editor leaves it.
    for (bool clears : {true, false}) {
        StringPane pane(QStringLiteral("abc abc"));
        pane.modified = true;
        int notFound = 0;
        const SearchBehaviour b{clears, [&] { ++notFound; }};
        findAction(pane, QStringLiteral("abc"), {}, b);
        QCOMPARE(pane.modified, !clears);
        // Set again because the find above may have cleared it; otherwise the miss would have
        // nothing to clear.
        pane.modified = true;
        findAction(pane, QStringLiteral("zzz"), {}, b);
        QCOMPARE(notFound, 1);
        QCOMPARE(pane.modified, !clears);

        // Replace all ends with a find: in the preview the flag ends clear,
        // but the change handler did run after the replacements.
        StringPane all(QStringLiteral("a a a"));
        replaceAction(all, QStringLiteral("a"), QStringLiteral("b"), FindOption::frReplaceAll, b);
        QCOMPARE(all.text(), QStringLiteral("b b b"));
        QCOMPARE(all.modified, !clears);
        // Asks for some change, not for three, so that a batch may report all its replacements at
        // once.
        QVERIFY(all.changes > 0);

        // A single replace ends with the replacement: the flag is set.
        StringPane one(QStringLiteral("a a"));
        replaceAction(one, QStringLiteral("a"), QStringLiteral("b"), FindOption::frReplace, b);
        QCOMPARE(one.text(), QStringLiteral("b a"));
        // The find inside the replace may clear the flag, but the replacement comes after it and
        // sets the flag again.
        QVERIFY(one.modified);
    }
}

// Random texts, selections, find and replace texts and options: the actions
// must leave the pane as the step-by-step algorithm does, and each "nothing
// found" box must show over the same text and selection.
void tst_TextSearch::batchedAgreesWithStepByStep()
{
    // The fixed seed gives the same rounds on each run, so a failing round can be repeated. Adding
    // or moving a draw changes the cases that follow.
    QRandomGenerator random(20240611);
    // A small set with shared letters makes matches, case variants and word bounds frequent. The
    // line break is one piece, so a text never holds half of one.
    const QStringList pieces{QStringLiteral("a"), QStringLiteral("A"),    QStringLiteral("b"),  QStringLiteral("-"),
                             QStringLiteral(" "), QStringLiteral("\r\n"), QStringLiteral("ab"), QStringLiteral("_")};
    // Draws from 0 to maxPieces pieces. A line break that is not wanted is skipped but still uses
    // up its turn, so the result can be shorter than drawn, or empty.
    auto randomText = [&](int maxPieces, bool lineBreaks) {
        QString s;
        const int n = random.bounded(maxPieces + 1);
        for (int i = 0; i < n; ++i) {
            const QString &p = pieces[random.bounded(pieces.size())];
            if (!lineBreaks && p.contains(u'\n'))
                continue;
            s += p;
        }
        return s;
    };

    for (int round = 0; round < 10000; ++round) {
        const QString text = randomText(14, true);
        QString what = randomText(3, false);
        // An empty find text is not covered by these rounds; the find table has a row for it.
        if (what.isEmpty())
            what = QStringLiteral("a");
        const QString with = randomText(3, random.bounded(4) == 0);
        qsizetype start = random.bounded(int(text.size()) + 1);
        qsizetype length = random.bounded(int(text.size() - start) + 1);
        if (random.bounded(3) == 0)
            length = 0;
        // Never inside a line break, as in a real pane.
        if (start > 0 && start < text.size() && text[start] == u'\n')
            --start;
        // Must follow the correction of the start, which moves the end too. In "a\r\nb" with 2+1
        // selected, the start goes to 1, the end then falls on the "\n", and the length grows to
        // 2: the whole line break.
        if (start + length < text.size() && length > 0 && text[start + length] == u'\n')
            ++length;
        FindOptions options;
        if (random.bounded(2))
            options |= FindOption::frMatchCase;
        if (random.bounded(2))
            options |= FindOption::frWholeWord;
        const int action = random.bounded(3); // find, replace, replace all
        // A single replace is marked by the absence of this option; frReplace is not set in these
        // rounds.
        if (action == 2)
            options |= FindOption::frReplaceAll;
        const bool clears = random.bounded(2);

        StringPane ref(text, start, length);
        StringPane pane(text, start, length);
        // One draw for both panes, so they start with equal flags and a flag that should be left
        // alone is tested in both states.
        ref.modified = pane.modified = random.bounded(2);
        QList<Seen> refSeen;
        QList<Seen> paneSeen;
        // The handlers read their pane at the moment of the call. An action that showed the box
        // before applying its replacements would record the old text and fail the comparison
        // below.
        const SearchBehaviour refB{clears, [&] { refSeen.append({ref.m_text, ref.m_selStart, ref.m_selLength}); }};
        const SearchBehaviour paneB{clears, [&] { paneSeen.append({pane.m_text, pane.m_selStart, pane.m_selLength}); }};
        if (action == 0) {
            Reference::find(ref, what, options, refB);
            findAction(pane, what, options, paneB);
        } else {
            Reference::replace(ref, what, with, options, refB);
            replaceAction(pane, what, with, options, paneB);
        }

        // Holds the whole input of the round, since a failed check leaves the function at once and
        // this message is what remains to repeat the case.
        const QByteArray where =
            QStringLiteral("round %1: text \"%2\" sel %3+%4 find \"%5\" replace \"%6\" options %7 action %8")
                .arg(round)
                .arg(text)
                .arg(start)
                .arg(length)
                .arg(what, with)
                .arg(int(options))
                .arg(action)
                .toUtf8();
        QVERIFY2(pane.m_text == ref.m_text, where);
        QVERIFY2(pane.m_selStart == ref.m_selStart && pane.m_selLength == ref.m_selLength, where);
        QVERIFY2(pane.modified == ref.modified, where);
        // Compares whether the handler ran, not how often: the reference reports each replacement
        // by itself, and a batch may report fewer. The same goes for the focus below.
        QVERIFY2((pane.changes > 0) == (ref.changes > 0), where);
        QVERIFY2((pane.focusCalls > 0) == (ref.focusCalls > 0), where);
        QVERIFY2(paneSeen == refSeen, where);
        // Two is the limit: a miss with text selected is followed by a replacement, which leaves a
        // bare caret, and the next miss then ends the run.
        QVERIFY2(paneSeen.size() <= 2, where);
    }
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_TextSearch)
#include "tst_textsearch.moc"
