// Find and replace in the main window's preview pane through its two dialogs:
// the search runs from the end of the selection to the end of the text, a
// plain box says when it got there, and every find clears the pane's
// modified flag.

#include "support/mainwindowfixture.h"

#include "ui/common/findreplacedialogs.h"
#include "ui/common/plaintextpane.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace korvel;

// Drives the real dialogs of the main form and checks the pane, the recorded message boxes and the
// labels. Most cases are rows of one table: each row sets text and selection, fills in a dialog,
// presses a list of buttons and compares the result. The other tests cover what the dialogs
// remember, the modified flag and replacing over a long page. They share the form, the pane and
// the m_dialogs record from the fixture, which init() and cleanup() set up and take down around
// each test function and each table row.
class TestTForm1Find : public QObject, public MainWindowFixture
{
    Q_OBJECT

public:
    TestTForm1Find()
    {
        // Each page has the same content whatever its name, with CR LF line ends; the last test
        // compares the file on disk with these same bytes.
        m_pageText = [](const QString &) { return QByteArray("cat a cat\r\nconcat cat\r\n"); };
    }

private slots:
    void initTestCase() { initMainWindowTests(); }
    void init();
    void cleanup() { cleanupMainWindow(); }

    void dialogsStartAndKeepTheirTexts();
    void findAndReplace_data();
    void findAndReplace();
    void findClearsTheModifiedFlag();
    void replaceAllShowsTheNoticeOnce();

private:
    FindReplaceDialog *dialog(const QString &name);
    // Presses one of a dialog's buttons as the user does.
    void press(FindReplaceDialog *dialog, const QString &button);
};

void TestTForm1Find::init()
{
    initMainWindow();
    showActive();
}

// Looks only among the form's direct children and returns null unless exactly one has the name, so
// a duplicate counts as missing just as none does.
FindReplaceDialog *TestTForm1Find::dialog(const QString &name)
{
    const auto dialogs = m_form->findChildren<FindReplaceDialog *>(name, Qt::FindDirectChildrenOnly);
    return dialogs.size() == 1 ? dialogs.first() : nullptr;
}

void TestTForm1Find::press(FindReplaceDialog *dialog, const QString &button)
{
    auto *b = dialog->findChild<QPushButton *>(button);
    // QVERIFY returns from this helper alone on failure; the calling test is marked as failed but
    // runs on to its own checks.
    QVERIFY(b && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
}

void TestTForm1Find::dialogsStartAndKeepTheirTexts()
{
    FindReplaceDialog *find = dialog("FindDialog1");
    FindReplaceDialog *replace = dialog("ReplaceDialog1");
    QVERIFY(find && replace);
    QCOMPARE(find->mode(), FindReplaceDialog::FindMode);
    QCOMPARE(replace->mode(), FindReplaceDialog::ReplaceMode);
    for (FindReplaceDialog *d : {find, replace}) {
        QVERIFY(!d->options().testFlag(FindOption::frMatchCase));
        QVERIFY(!d->options().testFlag(FindOption::frWholeWord));
        // Both dialogs hide the up/down choice, which fits the table below: its searches run
        // downwards only.
        QVERIFY(d->options().testFlag(FindOption::frHideUpDown));
        QVERIFY(d->findText().isEmpty());
    }

    pane()->setFocus();
    // F3 goes to the pane, not to the form, so this also covers the key being handled while the
    // user is in the text.
    QTest::keyClick(pane(), Qt::Key_F3);
    QVERIFY(find->isVisible());
    QTest::keyClicks(find->findChild<QLineEdit *>("findTextEdit"), QStringLiteral("needle"));
    find->hide();
    action(m_form.get(), "Replace1")->trigger();
    QVERIFY(replace->isVisible());
    replace->setFindText(QStringLiteral("old"));
    replace->setReplaceText(QStringLiteral("new"));
    replace->hide();

    // Shown again, each holds what was typed in it.
    action(m_form.get(), "Find1")->trigger();
    action(m_form.get(), "Replace1")->trigger();
    QVERIFY(find->isVisible() && replace->isVisible());
    QCOMPARE(find->findText(), QStringLiteral("needle"));
    QCOMPARE(replace->findText(), QStringLiteral("old"));
    QCOMPARE(replace->replaceText(), QStringLiteral("new"));
    // A second request for an open dialog only brings it forward.
    action(m_form.get(), "Find1")->trigger();
    // Counted without a name, so a second dialog created by the repeated request would show here
    // whatever it was called.
    QCOMPARE(m_form->findChildren<FindReplaceDialog *>().size(), 2);
    QVERIFY(m_dialogs.calls.isEmpty());
}

void TestTForm1Find::findAndReplace_data()
{
    QTest::addColumn<QString>("text"); // the pane's text, "\n" between lines
    // Text uses one "\n" per break, as toPlainText() returns it, while the start and length
    // columns count each break as two characters.
    QTest::addColumn<int>("selStart"); // selection before, CR LF positions
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("replaceText");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedStart");
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<int>("endBoxes"); // "Find has reached the end of the page." boxes

    const QString find = QStringLiteral("FindDialog1");
    const QString replace = QStringLiteral("ReplaceDialog1");
    const QStringList once{"findNextButton"};
    const QStringList twice{"findNextButton", "findNextButton"};
    const QStringList thrice{"findNextButton", "findNextButton", "findNextButton"};

    QTest::newRow("first find selects 2-4") << "xxabcxxABC" << 0 << 0 << find << "abc"
                                            << "" << false << false << once << "xxabcxxABC" << 2 << 3 << 0;
    QTest::newRow("second find selects 7-9") << "xxabcxxABC" << 0 << 0 << find << "abc"
                                             << "" << false << false << twice << "xxabcxxABC" << 7 << 3 << 0;
    // When nothing more is found the last match stays selected: ABC at 7, length 3, and one box
    // appears.
    QTest::newRow("third find reaches the end") << "xxabcxxABC" << 0 << 0 << find << "abc"
                                                << "" << false << false << thrice << "xxabcxxABC" << 7 << 3 << 1;
    // With case matched, ABC at 7 is no longer a hit, so the second press ends with the selection
    // still on abc at 2.
    QTest::newRow("match case: the second find ends") << "xxabcxxABC" << 0 << 0 << find << "abc"
                                                      << "" << true << false << twice << "xxabcxxABC" << 2 << 3 << 1;
    // The caret is at 7, behind both matches; the search doesn't go back to 0, and the caret stays
    // put.
    QTest::newRow("no wrap to the top") << "abc abc" << 7 << 0 << find << "abc"
                                        << "" << false << false << once << "abc abc" << 7 << 0 << 1;
    // The cat inside concat starts at 3 and is passed over; the separate word starts at 7.
    QTest::newRow("whole word: cat in concat cat") << "concat cat" << 0 << 0 << find << "cat"
                                                   << "" << false << true << once << "concat cat" << 7 << 3 << 0;
    // In CR LF positions line1 takes 0-4, its break 5-6, the first abc 7-9, the next break 10-11
    // and the second abc 12-14. Starting at 8, inside the first abc, the find lands on 12;
    // counting breaks as one would give 10.
    QTest::newRow("line breaks count two") << "line1\nabc\nabc" << 8 << 0 << replace << "abc"
                                           << "" << false << false << once << "line1\nabc\nabc" << 12 << 3 << 0;
    // Replace searches first, then replaces what is selected: cat at 4-6 becomes dog and the caret
    // stands behind it at 7.
    QTest::newRow("replace with nothing selected finds and replaces")
        << "one cat two cat" << 0 << 0 << replace << "cat"
        << "dog" << false << false << QStringList{"replaceButton"} << "one dog two cat" << 7 << 0 << 0;
    // Because the search comes first, the selection moves from ABC to the abc at 7, and only that
    // one becomes X. The ABC that was selected beforehand is left alone.
    QTest::newRow("replace: ABC selected, a later abc is replaced")
        << "xxABCxxabc" << 2 << 3 << replace << "abc"
        << "X" << false << false << QStringList{"replaceButton"} << "xxABCxxX" << 8 << 0 << 0;
    // Here the search fails and shows its box, but the old selection survives it and is then
    // replaced, leaving the caret at 8 behind the X.
    QTest::newRow("replace: ABC selected, nothing later, ABC is replaced")
        << "xxabcxxABC" << 7 << 3 << replace << "abc"
        << "X" << false << false << QStringList{"replaceButton"} << "xxabcxxX" << 8 << 0 << 1;
    // Each search must resume behind the inserted text, or the new a's would be matched without
    // end. The caret goes to 2, then 5, then 8, where the last search fails.
    QTest::newRow("replace all a by aa comes to an end")
        << "a-a-a" << 0 << 0 << replace << "a"
        << "aa" << false << false << QStringList{"replaceAllButton"} << "aa-aa-aa" << 8 << 0 << 1;
    // The ab at 0 lies before the caret and stays. The one at 3 goes, then the one on the second
    // line, whose start is then 5: three characters plus two for the break.
    QTest::newRow("replace all with an empty text deletes from the caret on")
        << "ab ab\nab" << 3 << 0 << replace << "ab"
        << "" << false << false << QStringList{"replaceAllButton"} << "ab \n"
        << 5 << 0 << 1;
}

void TestTForm1Find::findAndReplace()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, dialogName);
    QFETCH(QString, findText);
    QFETCH(QString, replaceText);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QStringList, presses);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedStart);
    QFETCH(int, expectedLength);
    QFETCH(int, endBoxes);

    pane()->setPlainText(text);
    // Wraps the same pane to give CR LF positions; it is read again after the presses to get the
    // resulting selection.
    PlainTextPane crlf(pane());
    crlf.setSelection(selStart, selLength);

    FindReplaceDialog *d = dialog(dialogName);
    action(m_form.get(), d->mode() == FindReplaceDialog::FindMode ? "Find1" : "Replace1")->trigger();
    QVERIFY(d->isVisible());
    d->setFindText(findText);
    d->setReplaceText(replaceText);
    d->findChild<QCheckBox *>("matchCaseCheckBox")->setChecked(matchCase);
    d->findChild<QCheckBox *>("wholeWordCheckBox")->setChecked(wholeWord);
    for (const QString &button : presses)
        press(d, button);

    QCOMPARE(pane()->toPlainText(), expectedText);
    QCOMPARE(crlf.selStart(), qsizetype(expectedStart));
    QCOMPARE(crlf.selLength(), qsizetype(expectedLength));
    QCOMPARE(m_dialogs.plains(), QStringList(endBoxes, QStringLiteral("Find has reached the end of the page.")));
    // plains() covers only the plain boxes; the total number of calls shows that no other kind of
    // dialog was recorded.
    QCOMPARE(m_dialogs.calls.size(), endBoxes);
    QVERIFY(d->isVisible());
}

void TestTForm1Find::findClearsTheModifiedFlag()
{
    openProject({"a.htm"});
    clickRow(list("ListBox1"), 0);
    QTest::keyClicks(pane(), QStringLiteral("typed "));
    QVERIFY(pane()->document()->isModified());
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));

    FindReplaceDialog *find = dialog("FindDialog1");
    action(m_form.get(), "Find1")->trigger();
    find->setFindText(QStringLiteral("cat"));
    press(find, "findNextButton");
    QCOMPARE(PlainTextPane(pane()).selectedText(), QStringLiteral("cat"));
    QVERIFY(pane()->hasFocus());
    QVERIFY(!pane()->document()->isModified());
    // The flag and the label part here: the find clears the first, but the label still tells the
    // user that the text isn't saved.
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));

    // Not found clears it too; so the editor opens without asking for a save.
    QTest::keyClicks(pane(), QStringLiteral("x"));
    find->setFindText(QStringLiteral("absent"));
    press(find, "findNextButton");
    QCOMPARE(m_dialogs.plains(), QStringList{"Find has reached the end of the page."});
    QVERIFY(!pane()->document()->isModified());
    m_form->richedit2DblClick();
    QVERIFY(!m_dialogs.plains().contains(QStringLiteral("Please save the file first")));
}

void TestTForm1Find::replaceAllShowsTheNoticeOnce()
{
    openProject({"a.htm"});
    clickRow(list("ListBox1"), 0);
    // A longer page, so the pane's change handler running per match would show.
    QString page;
    for (int i = 0; i < 2000; ++i)
        page += QStringLiteral("cat a cat\n");
    pane()->setPlainText(page);
    // Flag and label are reset after the text is set, so that whatever they show at the end comes
    // from the replacing.
    pane()->document()->setModified(false);
    c<QLabel>("Label6")->clear();
    PlainTextPane(pane()).setSelection(0, 0);

    FindReplaceDialog *replace = dialog("ReplaceDialog1");
    action(m_form.get(), "Replace1")->trigger();
    replace->setFindText(QStringLiteral("cat"));
    replace->setReplaceText(QStringLiteral("dog"));
    // Created after the page is filled in, so it counts only the changes made by the button press.
    QSignalSpy changes(pane(), &QPlainTextEdit::textChanged);
    press(replace, "replaceAllButton");

    // 2000 lines with two matches each make 4000 replacements, yet the pane must report a single
    // change.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(pane()->toPlainText(), QString(page).replace(QStringLiteral("cat"), QStringLiteral("dog")));
    QCOMPARE(m_dialogs.plains(), QStringList{"Find has reached the end of the page."});
    // The last find cleared the flag; the notice stays.
    QVERIFY(!pane()->document()->isModified());
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));
    QCOMPARE(label("Label5"), m_dir->filePath("a.htm"));
    // Replacing changes only the pane; the page on disk keeps its bytes.
    QCOMPARE(bytesOf(m_dir->filePath("a.htm")), QByteArray("cat a cat\r\nconcat cat\r\n"));
}

QTEST_MAIN(TestTForm1Find)
#include "tst_tform1_find.moc"
