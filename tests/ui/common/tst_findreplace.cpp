/*
 * Checks that searching and replacing in a text pane land on the right characters, and that the
 * dialogs report the user's choices as option flags. Each test gets a fresh edit and pane, loads
 * text through setText(), places the selection, calls findAction() or replaceAction(), then
 * compares text, selection, modified flag and the count of not-found boxes. Expected strings and
 * positions count a line break as CR LF, two characters, while the edit itself counts one, so
 * tests look at both sides. The dialog tests need only the dialog, except the last one, which
 * joins a dialog to the pane through its find signal.
 */
#include "ui/common/findreplacedialogs.h"
#include "ui/common/plaintextpane.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

using namespace korvel;

// Find and replace through PlainTextPane on a real QPlainTextEdit, and the
// find and replace dialogs.
class tst_FindReplace : public QObject
{
    Q_OBJECT

private slots:
    // Sets the default locale once, before the first test, so that code using a default QLocale
    // does not follow the settings of the machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    // Qt Test calls init() and cleanup() around every test function and around every data row, so
    // no text, selection or count carries over from one row to the next.
    void init();
    void cleanup();

    void positionsCountLineBreaksAsTwo();
    void selectionAcrossLineBreaks();
    // Qt Test pairs functions by name: findSequence_data() fills the table and findSequence() then
    // runs once per row. Renaming one without the other breaks the pair.
    void findSequence_data();
    void findSequence();
    void wholeWord();
    void replaceCases_data();
    void replaceCases();
    void replaceSelectionIsOneEditWithoutUndo();
    void modifiedFlagAfterFind();
    void replaceAllInThePreviewPane();
    void notFoundSeesTheReplacedText();
    void replaceAllOnManyLines();

    void dialogNamesAndButtons();
    void dialogOptionFlags();
    void dialogButtonsRaiseEvents();
    void dialogKeepsItsTexts();
    void findMovesTheFocusFromTheDialog();

private:
    void setText(const QString &lfText);

    // Both objects have no parent and belong to the test: init() creates them and cleanup()
    // deletes them.
    QPlainTextEdit *edit = nullptr;
    PlainTextPane *pane = nullptr;
    // Counts calls of the not-found callback, which stands in for the message box. Most tests pass
    // a lambda that raises it, so a search that fails adds one.
    int notFound = 0;
};

void tst_FindReplace::init()
{
    edit = new QPlainTextEdit;
    edit->resize(400, 200);
    // The edit must be visible, because a hidden widget cannot take the keyboard focus that some
    // tests wait for.
    edit->show();
    pane = new PlainTextPane(edit);
    notFound = 0;
}

void tst_FindReplace::cleanup()
{
    // The pane goes first, so that it does not outlive the edit it was built on.
    delete pane;
    delete edit;
    pane = nullptr;
    edit = nullptr;
}

void tst_FindReplace::setText(const QString &lfText)
{
    // Takes "\n" line breaks. Loading also drops the undo history and puts the caret at the start,
    // which the tests that search without placing a selection rely on.
    edit->setPlainText(lfText);
    // Starts from a clear flag, so a flag found set later comes from the test's own steps and not
    // from loading.
    edit->document()->setModified(false);
}

// Maps positions both ways. In "ab\ncd\n\nef" the "e" is widget position 7, but three line breaks
// stand before it, each one character longer in CR LF text, so its pane position is 10. The full
// length is 9 + 3 = 12.
void tst_FindReplace::positionsCountLineBreaksAsTwo()
{
    setText(QStringLiteral("ab\ncd\n\nef"));
    QCOMPARE(pane->text(), QStringLiteral("ab\r\ncd\r\n\r\nef"));
    QCOMPARE(pane->crlfText(), pane->text());
    QCOMPARE(pane->textLength(), qsizetype(12));

    // widget position -> CR LF position, and back
    const QList<QPair<int, int>> pairs{{0, 0}, {2, 2}, {3, 4}, {5, 6}, {6, 8}, {7, 10}, {9, 12}};
    for (const auto &[w, c] : pairs) {
        QCOMPARE(pane->toCrLfPosition(w), qsizetype(c));
        QCOMPARE(pane->toWidgetPosition(c), w);
    }
    // Between a CR and its LF: the end of that line. Out of range: clamped.
    QCOMPARE(pane->toWidgetPosition(3), 2);
    // CR LF position 7 is the LF of the second break, whose CR is at 6; both belong to widget
    // position 5. Position 9 likewise falls inside the break of the empty line, at widget position
    // 6.
    QCOMPARE(pane->toWidgetPosition(7), 5);
    QCOMPARE(pane->toWidgetPosition(9), 6);
    QCOMPARE(pane->toWidgetPosition(100), 9);
    QCOMPARE(pane->toWidgetPosition(-1), 0);

    setText(QString());
    QCOMPARE(pane->text(), QString());
    QCOMPARE(pane->textLength(), qsizetype(0));
    // A trailing line break counts in full although the last line is empty: 1 + 2 = 3.
    setText(QStringLiteral("x\n"));
    QCOMPARE(pane->text(), QStringLiteral("x\r\n"));
    QCOMPARE(pane->textLength(), qsizetype(3));

    // A line break inside a paragraph (Shift+Enter) is one character.
    setText(QStringLiteral("a\n"));
    QTextCursor c(edit->document());
    c.movePosition(QTextCursor::End);
    c.insertText(QString(QChar::LineSeparator) + QStringLiteral("b cat"));
    // If the separator were counted as two, the length would no longer agree with the text and
    // every later position would be one too high. Here "a" is 0, CR LF 1 and 2, the separator 3,
    // "b" 4, the space 5, so "cat" starts at 6.
    QCOMPARE(pane->textLength(), qsizetype(pane->text().size()));
    findAction(*pane, QStringLiteral("cat"), {}, {false, [&] { ++notFound; }});
    QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("cat"));
    QCOMPARE(pane->selStart(), qsizetype(6));
}

void tst_FindReplace::selectionAcrossLineBreaks()
{
    setText(QStringLiteral("ab\ncd\n\nef"));
    // Four CR LF characters from position 1 are "b", CR, LF and "c". In the widget they are only
    // three, from 1 to 4, and QTextCursor gives the break as U+2029, so the two selected texts
    // differ.
    pane->setSelectionCrLf(1, 4);
    QCOMPARE(pane->selStart(), qsizetype(1));
    QCOMPARE(pane->selLength(), qsizetype(4));
    QCOMPARE(pane->selectedText(), QStringLiteral("b\r\nc"));
    QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("b\u2029c"));
    // The caret stands at the end of the selection.
    QCOMPARE(edit->textCursor().position(), 4);

    // Selects the last two characters, so the search for "f" that follows starts at the end of the
    // text. It fails although "f" is inside the selection: a search goes on from the end of the
    // selection, not from its start.
    pane->setSelection(10, 2);
    QCOMPARE(pane->selectedText(), QStringLiteral("ef"));

    // A find across lines reports CR LF positions.
    findAction(*pane, QStringLiteral("f"), {}, {false, [&] { ++notFound; }});
    QCOMPARE(notFound, 1);
    // Back to the start, since the failed search would otherwise leave nothing ahead of it to
    // find.
    pane->setSelection(0, 0);
    findAction(*pane, QStringLiteral("e"), {}, {false, [&] { ++notFound; }});
    QCOMPARE(pane->selStart(), qsizetype(10));
    QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("e"));
}

void tst_FindReplace::findSequence_data()
{
    QTest::addColumn<FindOptions>("options");
    QTest::addColumn<QList<int>>("starts"); // after each find; -1: the box shows

    QTest::newRow("match case off (main window)") << FindOptions(FindOption::frHideUpDown) << QList<int>{2, 7, -1};
    // With match case on, "ABC" at 7 is no match for "abc", so the second search already fails.
    QTest::newRow("match case on (editor)")
        << FindOptions(FindOption::frFindNext | FindOption::frHideUpDown | FindOption::frMatchCase)
        << QList<int>{2, -1};
}

void tst_FindReplace::findSequence()
{
    QFETCH(FindOptions, options);
    QFETCH(QList<int>, starts);

    setText(QStringLiteral("xxabcxxABC"));
    const SearchBehaviour b{false, [&] { ++notFound; }};
    // Start of the latest match. A failed search must leave that match selected, so for -1 this
    // value is kept and compared again.
    int last = 0;
    for (int expected : starts) {
        findAction(*pane, QStringLiteral("abc"), options, b);
        if (expected >= 0)
            last = expected;
        // The count is never reset inside the loop. This works because each row has a single -1,
        // at its end.
        QCOMPARE(notFound, expected < 0 ? 1 : 0);
        QCOMPARE(pane->selStart(), qsizetype(last));
        QCOMPARE(pane->selLength(), qsizetype(3));
    }
    // Focus may arrive only after events are processed, so this waits for it instead of testing
    // once.
    QTRY_VERIFY(edit->hasFocus());
    // The caret after the last match: no wrapping to the start.
    notFound = 0;
    // Position 10 is the end of the ten-character text. Both matches lie before it, so a search
    // that wrapped would select 2 instead of leaving the caret here.
    pane->setSelection(10, 0);
    findAction(*pane, QStringLiteral("abc"), {}, b);
    QCOMPARE(notFound, 1);
    QCOMPARE(pane->selStart(), qsizetype(10));
}

void tst_FindReplace::wholeWord()
{
    // The "cat" inside "concat" starts at 3 and must be passed over; the separate word starts at
    // 7.
    setText(QStringLiteral("concat cat"));
    findAction(*pane, QStringLiteral("cat"), FindOption::frWholeWord, {false, [&] { ++notFound; }});
    QCOMPARE(pane->selStart(), qsizetype(7));
    QCOMPARE(pane->selectedText(), QStringLiteral("cat"));
    QCOMPARE(notFound, 0);
}

// The caret column holds the CR LF position right after the last replacement. Every replace-all
// row expects one box, because the run goes on until a search fails.
void tst_FindReplace::replaceCases_data()
{
    QTest::addColumn<QString>("text"); // "\n" line breaks
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<FindOptions>("options");
    QTest::addColumn<QString>("expected"); // CR LF
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("boxes");

    QTest::newRow("nothing selected: found and replaced in one press")
        << "xx abc\nabc" << 0 << 0 << "abc"
        << "Z" << FindOptions(FindOption::frReplace) << "xx Z\r\nabc" << 4 << 0;
    // The selected "ABC" would match with case ignored, but the search starts behind it and finds
    // "abc" at 7. That one is replaced, and the caret ends at 7 + 1 = 8.
    QTest::newRow("ABC selected, next match replaced, ABC stays")
        << "xxABCxxabc" << 2 << 3 << "abc"
        << "Z" << FindOptions(FindOption::frReplace) << "xxABCxxZ" << 8 << 0;
    // The search from position 10 fails first, which shows the box, and only then is the selection
    // replaced. The "abc" at 2 stays, as nothing wraps.
    QTest::newRow("ABC selected, nothing after: box, then ABC replaced")
        << "xxabcxxABC" << 7 << 3 << "abc"
        << "Z" << FindOptions(FindOption::frReplace) << "xxabcxxZ" << 8 << 1;
    // The replacement contains the search text. The run ends only because each search starts after
    // the inserted text; otherwise it would find its own "a" again for ever.
    QTest::newRow("replace all a by aa ends")
        << "a a\na" << 0 << 0 << "a"
        << "aa" << FindOptions(FindOption::frReplaceAll) << "aa aa\r\naa" << 9 << 1;
    // The caret stands after the first "X", so that one is kept. The other three go, which leaves
    // "X1", CR LF and "2", with the caret at 2 + 2 + 1 = 5.
    QTest::newRow("replace all with an empty text deletes from the caret on")
        << "X1X\nX2X" << 1 << 0 << "X"
        << "" << FindOptions(FindOption::frReplaceAll) << "X1\r\n2" << 5 << 1;
    // The caret ends at 9, before the "d": three letters and three breaks of two characters come
    // first.
    QTest::newRow("replace all puts line breaks in")
        << "a,b\nc,d" << 0 << 0 << ","
        << "\r\n"
        << FindOptions(FindOption::frReplaceAll) << "a\r\nb\r\nc\r\nd" << 9 << 1;
    // "Cat" fails on case and "concat" on the whole-word rule, so only the first and last words
    // change. The caret is at 14 + 2 + 3 = 19.
    QTest::newRow("replace all, whole word, match case")
        << "cat Cat concat\ncat" << 0 << 0 << "cat"
        << "dog" << FindOptions(FindOption::frReplaceAll | FindOption::frWholeWord | FindOption::frMatchCase)
        << "dog Cat concat\r\ndog" << 19 << 1;
}

void tst_FindReplace::replaceCases()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(FindOptions, options);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    QFETCH(int, boxes);

    setText(text);
    pane->setSelection(selStart, selLength);
    replaceAction(*pane, what, with, options, {false, [&] { ++notFound; }});
    QCOMPARE(pane->text(), expected);
    // Reads the widget directly as well, so a stray CR left in the document cannot hide behind the
    // pane's own conversion.
    QCOMPARE(edit->toPlainText(), QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(pane->selStart(), qsizetype(caret));
    QCOMPARE(pane->selLength(), qsizetype(0));
    QCOMPARE(notFound, boxes);
    QVERIFY(edit->document()->isModified());
}

void tst_FindReplace::replaceSelectionIsOneEditWithoutUndo()
{
    setText(QStringLiteral("one\ntwo"));
    // Typing creates an undo record, so its absence after the replacement shows that the earlier
    // history was dropped too.
    QTest::keyClicks(edit, QStringLiteral("typed "));
    QVERIFY(edit->document()->isUndoAvailable());
    edit->document()->setModified(false);

    QList<bool> modifiedInHandler;
    // Connected only after the typing, so the list holds just the changes made by
    // replaceSelection(). It must be a single entry, and true: the flag is already set when the
    // handler runs.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                     [&] { modifiedInHandler.append(edit->document()->isModified()); });
    pane->setSelection(6, 3); // "one"
    QCOMPARE(pane->selectedText(), QStringLiteral("one"));
    pane->replaceSelection(QStringLiteral("1\r\n2"));

    QCOMPARE(pane->text(), QStringLiteral("typed 1\r\n2\r\ntwo"));
    QCOMPARE(modifiedInHandler, QList<bool>{true});
    QVERIFY(edit->document()->isModified());
    // The caret goes behind the inserted text: 6 plus the four characters of "1\r\n2".
    QCOMPARE(pane->selStart(), qsizetype(10));
    QCOMPARE(pane->selLength(), qsizetype(0));
    // No undo record: undo cannot take it back, nor reach behind it.
    QVERIFY(!edit->document()->isUndoAvailable());
    edit->undo();
    QCOMPARE(pane->text(), QStringLiteral("typed 1\r\n2\r\ntwo"));
    // Typing afterwards is recorded as usual, and the flag stays.
    QTest::keyClicks(edit, QStringLiteral("!"));
    QVERIFY(edit->document()->isUndoAvailable());
    edit->undo();
    QCOMPARE(pane->text(), QStringLiteral("typed 1\r\n2\r\ntwo"));
    QVERIFY(edit->document()->isModified());
}

// A preview search leaves the modified flag clear, while an editor search leaves it as it was. The
// first member of SearchBehaviour chooses between the two.
void tst_FindReplace::modifiedFlagAfterFind()
{
    for (bool preview : {true, false}) {
        setText(QStringLiteral("abc abc"));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("x"));
        QVERIFY(edit->document()->isModified());
        const SearchBehaviour b{preview, [&] { ++notFound; }};
        findAction(*pane, QStringLiteral("abc"), {}, b);
        QCOMPARE(edit->document()->isModified(), !preview);
        // Sets the flag again, so that the failing search is tested by itself and not on what the
        // first search left behind.
        edit->document()->setModified(true);
        findAction(*pane, QStringLiteral("nothing"), {}, b);
        QCOMPARE(edit->document()->isModified(), !preview);
    }
}

void tst_FindReplace::replaceAllInThePreviewPane()
{
    // The preview's change handler shows the not-saved notice when the flag
    // is set; after replace all the notice shows while the flag is clear.
    setText(QStringLiteral("a b a\nb a"));
    QString notice;
    int changes = 0;
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&] {
        ++changes;
        if (edit->document()->isModified())
            notice = QStringLiteral("File below not saved");
    });
    // The notice can appear only if the flag is set while the text changes, and the last check
    // needs it clear at the end. So the order matters: change the text with the flag set, then
    // clear it.
    replaceAction(*pane, QStringLiteral("a"), QStringLiteral("c"), FindOption::frReplaceAll,
                  {true, [&] { ++notFound; }});
    QCOMPARE(pane->text(), QStringLiteral("c b c\r\nb c"));
    QCOMPARE(notFound, 1);
    QVERIFY(changes >= 1);
    QCOMPARE(notice, QStringLiteral("File below not saved"));
    QVERIFY(!edit->document()->isModified());

    // In the editor the flag stays set.
    pane->setSelection(0, 0);
    replaceAction(*pane, QStringLiteral("b"), QStringLiteral("d"), FindOption::frReplaceAll | FindOption::frMatchCase,
                  {false, [&] { ++notFound; }});
    QCOMPARE(pane->text(), QStringLiteral("c d c\r\nd c"));
    QVERIFY(edit->document()->isModified());
}

void tst_FindReplace::notFoundSeesTheReplacedText()
{
    // The box of a replace all shows over the text as it is at that step: the
    // ABC case shows it twice, first before and then after ABC is replaced.
    setText(QStringLiteral("xxabcxxABC"));
    pane->setSelection(7, 3);
    QStringList seen;
    replaceAction(*pane, QStringLiteral("abc"), QStringLiteral("Z"), FindOption::frReplaceAll,
                  {false, [&] { seen.append(pane->text() + u'|' + pane->selectedText()); }});
    QCOMPARE(seen, (QStringList{"xxabcxxABC|ABC", "xxabcxxZ|"}));
}

void tst_FindReplace::replaceAllOnManyLines()
{
    // Thousands of lines and matches, some replacements adding line breaks:
    // the pane must end with what plain string replacement gives.
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += QStringLiteral("line %1 word, word;word\n").arg(i);
    setText(text);
    const QString crlf = pane->text();
    replaceAction(*pane, QStringLiteral("word"), QStringLiteral("w\r\nx"), FindOption::frReplaceAll,
                  {false, [&] { ++notFound; }});
    QString expected = crlf;
    expected.replace(QStringLiteral("word"), QStringLiteral("w\r\nx"));
    QCOMPARE(pane->text(), expected);
    // Each line has three matches and each adds a break, so one line becomes four blocks. The last
    // one is the empty block after the final line break.
    QCOMPARE(edit->document()->blockCount(), 5000 * 4 + 1);
    QCOMPARE(pane->selStart(), pane->textLength() - 2); // after the last "x"
    QCOMPARE(notFound, 1);
}

// The object names are part of what is tested: findChild() returns null for an unknown name, and
// most lookups here use the result at once.
void tst_FindReplace::dialogNamesAndButtons()
{
    FindDialog find;
    ReplaceDialog replace;
    QCOMPARE(find.objectName(), QStringLiteral("FindDialog1"));
    QCOMPARE(replace.objectName(), QStringLiteral("ReplaceDialog1"));
    QVERIFY(!find.isModal());
    QVERIFY(!replace.isModal());

    find.showDialog();
    replace.showDialog();
    QCOMPARE(find.findChild<QPushButton *>(QStringLiteral("findNextButton"))->text(), QStringLiteral("Find Next"));
    QCOMPARE(find.findChild<QPushButton *>(QStringLiteral("cancelButton"))->text(), QStringLiteral("Cancel"));
    QVERIFY(!find.findChild<QPushButton *>(QStringLiteral("replaceButton")));
    QCOMPARE(replace.findChild<QPushButton *>(QStringLiteral("replaceButton"))->text(), QStringLiteral("Replace"));
    QCOMPARE(replace.findChild<QPushButton *>(QStringLiteral("replaceAllButton"))->text(),
             QStringLiteral("Replace All"));
    QCOMPARE(replace.findChild<QCheckBox *>(QStringLiteral("matchCaseCheckBox"))->text(),
             QStringLiteral("Match &case"));
    QCOMPARE(replace.findChild<QCheckBox *>(QStringLiteral("wholeWordCheckBox"))->text(),
             QStringLiteral("Match &whole word only"));
}

void tst_FindReplace::dialogOptionFlags()
{
    FindDialog d;
    // Must come before the visibility checks, because isVisible() is false for any child of a
    // dialog that is not shown.
    d.showDialog();
    auto *matchCase = d.findChild<QCheckBox *>(QStringLiteral("matchCaseCheckBox"));
    auto *wholeWord = d.findChild<QCheckBox *>(QStringLiteral("wholeWordCheckBox"));
    auto *direction = d.findChild<QGroupBox *>(QStringLiteral("directionGroupBox"));

    // The editor's settings at start.
    d.setOptions(FindOption::frFindNext | FindOption::frHideUpDown | FindOption::frMatchCase
                 | FindOption::frDisableUpDown);
    QVERIFY(matchCase->isChecked());
    QVERIFY(!wholeWord->isChecked());
    QVERIFY(!direction->isVisible());
    QVERIFY(!direction->isEnabled());
    QCOMPARE(d.options(),
             FindOptions(FindOption::frFindNext | FindOption::frHideUpDown | FindOption::frMatchCase
                         | FindOption::frDisableUpDown));

    // The main window's.
    d.setOptions(FindOption::frHideUpDown);
    QVERIFY(!matchCase->isChecked());
    QCOMPARE(d.options(), FindOptions(FindOption::frHideUpDown));

    // Every shape flag.
    d.setOptions(FindOption::frDown | FindOption::frWholeWord | FindOption::frHideMatchCase
                 | FindOption::frDisableWholeWord);
    QVERIFY(direction->isVisible());
    QVERIFY(!matchCase->isVisible());
    QVERIFY(wholeWord->isVisible());
    QVERIFY(!wholeWord->isEnabled());
    QVERIFY(wholeWord->isChecked());
    QCOMPARE(d.options(),
             FindOptions(FindOption::frDown | FindOption::frWholeWord | FindOption::frHideMatchCase
                         | FindOption::frDisableWholeWord));
    // Also shows that hiding and disabling are undone: match case was hidden by the call before
    // and is visible again here.
    d.setOptions(FindOption::frHideWholeWord | FindOption::frDisableMatchCase);
    QVERIFY(!wholeWord->isVisible());
    QVERIFY(matchCase->isVisible());
    QVERIFY(!matchCase->isEnabled());

    // The user's ticks show in the options.
    d.setOptions(FindOption::frHideUpDown);
    matchCase->click();
    QCOMPARE(d.options(), FindOptions(FindOption::frHideUpDown | FindOption::frMatchCase));
    wholeWord->click();
    QCOMPARE(d.options(), FindOptions(FindOption::frHideUpDown | FindOption::frMatchCase | FindOption::frWholeWord));
}

void tst_FindReplace::dialogButtonsRaiseEvents()
{
    ReplaceDialog d;
    d.setOptions(FindOption::frHideUpDown);
    d.showDialog();
    auto *findNext = d.findChild<QPushButton *>(QStringLiteral("findNextButton"));
    auto *replace = d.findChild<QPushButton *>(QStringLiteral("replaceButton"));
    auto *replaceAll = d.findChild<QPushButton *>(QStringLiteral("replaceAllButton"));
    QSignalSpy finds(&d, &FindReplaceDialog::find);
    QSignalSpy replaces(&d, &FindReplaceDialog::replace);

    // Nothing to look for: the buttons are greyed.
    QVERIFY(!findNext->isEnabled());
    QVERIFY(!replaceAll->isEnabled());
    QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("findTextEdit")), QStringLiteral("abc"));
    QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("replaceTextEdit")), QStringLiteral("xyz"));
    QVERIFY(findNext->isEnabled());

    QList<FindOptions> seen;
    // Reads the options while the signal is being sent, as a real receiver would, to see which
    // button was pressed from the flags alone.
    connect(&d, &FindReplaceDialog::find, this, [&] { seen.append(d.options()); });
    connect(&d, &FindReplaceDialog::replace, this, [&] { seen.append(d.options()); });
    findNext->click();
    replace->click();
    replaceAll->click();
    // Return in the search field acts like Find Next. That makes two find signals, and two replace
    // signals from Replace and Replace All.
    QTest::keyClick(d.findChild<QLineEdit *>(QStringLiteral("findTextEdit")), Qt::Key_Return);
    QCOMPARE(finds.count(), 2);
    QCOMPARE(replaces.count(), 2);
    // The action flag changes with each press and does not pile up: after Replace All the last
    // entry has only frFindNext beside the shape flag.
    QCOMPARE(seen,
             (QList<FindOptions>{FindOption::frHideUpDown | FindOption::frFindNext,
                                 FindOption::frHideUpDown | FindOption::frReplace,
                                 FindOption::frHideUpDown | FindOption::frReplaceAll,
                                 FindOption::frHideUpDown | FindOption::frFindNext}));
    QCOMPARE(d.findText(), QStringLiteral("abc"));
    QCOMPARE(d.replaceText(), QStringLiteral("xyz"));

    // The dialog stays open after a button; Cancel closes it.
    QVERIFY(d.isVisible());
    d.findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    QVERIFY(!d.isVisible());
}

void tst_FindReplace::dialogKeepsItsTexts()
{
    ReplaceDialog d;
    d.showDialog();
    d.setFindText(QStringLiteral("old"));
    d.setReplaceText(QStringLiteral("new"));
    d.findChild<QCheckBox *>(QStringLiteral("matchCaseCheckBox"))->click();
    // Escape only hides the dialog, so the texts and the tick must still be there when the same
    // object is shown again.
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    d.showDialog();
    QVERIFY(d.isVisible());
    QCOMPARE(d.findText(), QStringLiteral("old"));
    QCOMPARE(d.replaceText(), QStringLiteral("new"));
    QVERIFY(d.options().testFlag(FindOption::frMatchCase));
    // Showing it again while it is open keeps it as it is.
    d.showDialog();
    QCOMPARE(d.findText(), QStringLiteral("old"));

    // A find dialog has no replace text.
    FindDialog f;
    f.setReplaceText(QStringLiteral("x"));
    QCOMPARE(f.replaceText(), QString());
}

void tst_FindReplace::findMovesTheFocusFromTheDialog()
{
    setText(QStringLiteral("one two"));
    FindDialog d;
    d.setFindText(QStringLiteral("two"));
    connect(&d, &FindReplaceDialog::find, this,
            [&] { findAction(*pane, d.findText(), d.options(), {false, [&] { ++notFound; }}); });
    d.showDialog();
    // Waits until the dialog is active. Otherwise the edit might have the focus already, and the
    // later focus check would prove nothing.
    QTRY_VERIFY(d.isActiveWindow());
    QTest::keyClick(d.findChild<QLineEdit *>(QStringLiteral("findTextEdit")), Qt::Key_Return);
    QCOMPARE(pane->selectedText(), QStringLiteral("two"));
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY(d.isVisible());
}

// Supplies main() with the application object that widgets need. The moc include has to follow
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_FindReplace)
#include "tst_findreplace.moc"
