// The main window's preview pane: loading the selected entry's file, the
// labels and the modified flag, saving it back byte for byte, the clipboard
// commands and opening the file or the generated page in the editor.

#include "support/mainwindowfixture.h"
#include "support/testfiles.h"
#include "support/userinput.h"

#include "ui/common/findreplacedialogs.h"
#include "ui/document/panedocument.h"
#include "ui/editor/tform3.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include <unistd.h>

using namespace korvel;

// QObject has to be the first base class, as moc requires. The fixture brings the window, the
// scripted dialogs, the temporary folder and the helpers for finding controls; this class adds an
// editor window to them.
class TestTForm1Preview : public QObject, public MainWindowFixture
{
    Q_OBJECT

public:
    TestTForm1Preview()
    {
        // openProject() fills its pages with this text. The lines end in CR LF, while the pane
        // shows LF, which is why the texts expected from the pane are written with "\n".
        m_pageText = [](const QString &name) {
            return "<html>\r\n<title>" + name.toUtf8() + "</title>\r\n</html>\r\n";
        };
    }

private slots:
    void initTestCase() { initMainWindowTests(); }
    void init();
    void cleanup() { cleanupMainWindow(); }

    void selectingLoadsTheFile();
    void editingShowsTheNotice();
    void typingWithoutAnEntryLeavesTheLabels();
    void saveWritesTheFileAsItWasRead_data();
    void saveWritesTheFileAsItWasRead();
    void saveActsOnlyWithTheFocusInThePane();
    void saveFailureKeepsTheNotice();
    void saveIntoAReadOnlyFolder();
    void failedLoadNeverSavesOverAnotherFile_data();
    void failedLoadNeverSavesOverAnotherFile();
    void saveIsOffWithoutASelectedEntry();
    void directoryCommandEmptiesThePane();
    void clipboardAndUndo();
    void findKeyActsOnlyInThePane();
    void openInEditorAsksForASaveFirst();
    void openSelectedFileInTheEditor();
    void openTheGeneratedPageInTheEditor();
    void editorClosingReloadsThePreview();
    void editorClosingWithTheFileGone();

private:
    void pressSave();

    // Runs check on the editor once it shows modally, then closes it.
    void whenEditorShows(std::function<void(TForm3 *)> check);

    // The window owns the editor as its child, so this pointer is good until cleanup() and is set
    // anew by each init().
    TForm3 *m_editor = nullptr;
};

void TestTForm1Preview::init()
{
    initMainWindow();
    m_editor = new TForm3(m_form.get());
    m_editor->setPreviewHost(m_form.get());
    // The other three windows stay null, so tests that need another folder call the directory
    // dialog's slots on the form themselves, as saveFailureKeepsTheNotice() does.
    m_form->setWindows(nullptr, nullptr, m_editor, nullptr);
}

void TestTForm1Preview::pressSave()
{
    // The key goes to whatever has the focus, not to the pane, so a test can show that Ctrl+S does
    // nothing in a list. There has to be a focus widget, hence showActive() in the tests that
    // press it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
}

void TestTForm1Preview::whenEditorShows(std::function<void(TForm3 *)> check)
{
    // This has to be set up before the command that opens the editor, because that command does
    // not return until the modal editor has closed. The check is copied into the callback, which
    // runs after this function has returned; what a test's lambda captures by reference is still
    // alive then, since the test is waiting in its command.
    userinput::whenModalOpens([this, check](QWidget *modal) {
        auto *editor = qobject_cast<TForm3 *>(modal);
        QVERIFY(editor == m_editor);
        check(editor);
        // Closing ends the modal loop; without it the command under test would never return.
        editor->close();
    });
}

void TestTForm1Preview::selectingLoadsTheFile()
{
    openProject({"a.htm", "b.htm"});
    clickRow(list("ListBox1"), 1);
    QCOMPARE(pane()->toPlainText(), QStringLiteral("<html>\n<title>b.htm</title>\n</html>\n"));
    QCOMPARE(label("Label5"), path("b.htm"));
    QCOMPARE(label("Label6"), QString());
    QVERIFY(!pane()->document()->isModified());
    QVERIFY(action(m_form.get(), "Save1")->isEnabled());
    // Loading a file over an unedited pane asks nothing and reports nothing.
    QVERIFY(m_dialogs.calls.isEmpty());
}

void TestTForm1Preview::editingShowsTheNotice()
{
    openProject({"a.htm", "b.htm"});
    clickRow(list("ListBox1"), 0);
    QTest::keyClicks(pane(), QStringLiteral("edit"));
    QVERIFY(pane()->document()->isModified());
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));
    QCOMPARE(label("Label5"), path("a.htm"));
    QVERIFY(showsRedText(c("Label6")));
    QVERIFY(!showsRedText(c("Label5")));

    // Undoing every edit keeps the notice.
    for (int i = 0; i < 4; ++i)
        action(m_form.get(), "Undo1")->trigger();
    // Four undo steps are enough for four typed letters. The text control may join letters typed
    // in a row into fewer steps, and an Undo with nothing left to undo changes nothing.
    QCOMPARE(pane()->toPlainText(), QStringLiteral("<html>\n<title>a.htm</title>\n</html>\n"));
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));

    // Another entry replaces the edited text once the user gives it up.
    QTest::keyClicks(pane(), QStringLiteral("more"));
    // The answer has to be queued before the click, because the question comes up while the click
    // is being handled.
    m_dialogs.saveChangesAnswers << UserDialogs::Discard;
    clickRow(list("ListBox1"), 1);
    QCOMPARE(m_dialogs.saveChangesTexts(), QStringList{"Save changes to " + path("a.htm") + "?"});
    QCOMPARE(pane()->toPlainText(), QStringLiteral("<html>\n<title>b.htm</title>\n</html>\n"));
    QCOMPARE(label("Label6"), QString());
    QVERIFY(!pane()->document()->isModified());
    // Discard must not write: the file on disk still begins with its own text.
    QVERIFY(bytesOf(path("a.htm")).startsWith("<html>"));
}

void TestTForm1Preview::typingWithoutAnEntryLeavesTheLabels()
{
    // No project is open yet, so the pane belongs to no file and has no path or notice to show.
    QTest::keyClicks(pane(), QStringLiteral("typed"));
    QCOMPARE(label("Label5"), QString());
    QCOMPARE(label("Label6"), QString());

    openProject({"a.htm"});
    QTest::keyClicks(pane(), QStringLiteral("more"));
    QCOMPARE(label("Label5"), QString());
    QCOMPARE(label("Label6"), QString());
    // There is an entry now, but none is selected, so Save has no file to write to.
    QVERIFY(!action(m_form.get(), "Save1")->isEnabled());
}

void TestTForm1Preview::saveWritesTheFileAsItWasRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("UTF-8, CR LF") << "page.htm" << QByteArray("<p>caf\xc3\xa9</p>\r\n<p>x</p>\r\n");
    // The bytes E9 A0 A0 would also be one valid UTF-8 character; FC on the second line is what
    // rules UTF-8 out, so the whole file has to be looked at. The two A0 bytes also show that the
    // saved text does not come from toPlainText(), which turns non-breaking spaces into plain
    // ones.
    QTest::newRow("Latin-1 with non-breaking spaces, LF")
        << "latin.htm" << QByteArray("<p>caf\xe9\xa0\xa0x</p>\n<p>\xfc</p>");
    // The mark is not part of the text shown, so it has to be remembered on loading and written
    // back on saving. The lone CR must not become LF.
    QTest::newRow("UTF-8 BOM, lone CR") << "bom.htm" << QByteArray("\xef\xbb\xbf<p>a</p>\r<p>b</p>\r");
    // All three kinds of line end are in one file. Unedited it has to come back unchanged,
    // although the pane shows one kind of line break for all of them.
    QTest::newRow("mixed line ends") << "mixed.htm" << QByteArray("a\r\nb\nc\rd\r\n");
    QTest::newRow("a name with spaces, #, %, quotes, non-ASCII")
        << "my page #1 %20 'q' \"d\" \xc3\xa9t\xc3\xa9.htm" << QByteArray("<p>x</p>\r\n");
    QTest::newRow("empty file") << "empty.htm" << QByteArray();
}

void TestTForm1Preview::saveWritesTheFileAsItWasRead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    // The file is written before openProject() so that the project opens with these bytes and not
    // with the usual page text.
    QVERIFY(put(path(name), bytes));
    // The file under test is the second entry, row 1; the first is there to show that a save
    // leaves it alone.
    openProject({"other.htm", name});
    showActive();
    clickRow(list("ListBox1"), 1);
    QCOMPARE(label("Label5"), path(name));
    pane()->setFocus();

    // Saved unedited, the file comes back byte for byte.
    pressSave();
    QVERIFY(m_dialogs.errors().isEmpty());
    QCOMPARE(bytesOf(path(name)), bytes);

    // Edited, it keeps its encoding and line ends.
    QTextCursor start = pane()->textCursor();
    start.movePosition(QTextCursor::Start);
    // The caret is put at the start so that the place of the typed X in the file is known.
    pane()->setTextCursor(start);
    QTest::keyClicks(pane(), QStringLiteral("X"));
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));
    pressSave();
    QVERIFY(m_dialogs.errors().isEmpty());
    QByteArray expected = bytes;
    // A byte order mark takes three bytes and must stay in front, so X goes in at 3; in the other
    // files it goes in at 0.
    expected.insert(bytes.startsWith("\xef\xbb\xbf") ? 3 : 0, 'X');
    if (name == QLatin1String("mixed.htm"))
        expected = "Xa\r\nb\r\nc\r\nd\r\n"; // an edited text takes its first line end throughout
    QCOMPARE(bytesOf(path(name)), expected);
    QCOMPARE(label("Label6"), QString());
    QVERIFY(!pane()->document()->isModified());
    QVERIFY(bytesOf(path("other.htm")).contains("other.htm"));
}

void TestTForm1Preview::saveActsOnlyWithTheFocusInThePane()
{
    openProject({"a.htm"});
    showActive();
    clickRow(list("ListBox1"), 0);
    pane()->selectAll();
    pane()->insertPlainText(QStringLiteral("new text"));
    // With the focus in the list the same key must leave the file and the notice as they are.
    list("ListBox1")->setFocus();
    pressSave();
    QVERIFY(bytesOf(path("a.htm")).startsWith("<html>"));
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));

    pane()->setFocus();
    pressSave();
    QCOMPARE(bytesOf(path("a.htm")), QByteArray("new text"));
    QCOMPARE(label("Label6"), QString());
}

void TestTForm1Preview::saveFailureKeepsTheNotice()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("site")));
    const QString site = path(QStringLiteral("site"));
    QVERIFY(put(site + "/a.htm", "old"));
    // The project lies in a subfolder, which can be deleted as a whole while the test's own
    // temporary folder stays.
    m_form->projectDirectoryChosen(site);
    m_form->directoryDialogAccepted({"a.htm"});
    clickRow(list("ListBox1"), 0);
    QTest::keyClicks(pane(), QStringLiteral("new "));
    QVERIFY(QDir(site).removeRecursively());

    // The file has gone: asked first, then the folder is not there either.
    m_dialogs.confirmSaveAnswers << true;
    action(m_form.get(), "Save1")->trigger();
    QCOMPARE(m_dialogs.confirmSaveTexts(),
             QStringList{site + "/a.htm was removed from disk since it was opened. Save it again?"});
    // Agreeing to save again does not create the missing folder, so the save fails with the
    // system's own message.
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot create file " + site + "/a.htm\nNo such file or directory"});
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));
    // The text has to stay modified after a failed save, or the next step that replaces it would
    // not ask.
    QVERIFY(pane()->document()->isModified());
    QCOMPARE(pane()->toPlainText(), QStringLiteral("new old"));
}

void TestTForm1Preview::saveIntoAReadOnlyFolder()
{
    if (::geteuid() == 0)
        QSKIP("the superuser writes into read-only folders");
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("ro")));
    const QString ro = path(QStringLiteral("ro"));
    QVERIFY(put(ro + "/a.htm", "old"));
    // The folder can still be entered and its file read, but nothing can be created or renamed in
    // it. The file keeps its own permissions.
    QVERIFY(QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner));
    m_form->projectDirectoryChosen(ro);
    m_form->directoryDialogAccepted({"a.htm"});
    clickRow(list("ListBox1"), 0);
    QTest::keyClicks(pane(), QStringLiteral("new "));
    action(m_form.get(), "Save1")->trigger();
    // The write permission comes back before the checks, because a failed check leaves the
    // function at once and the temporary folder could then not be removed.
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(m_dialogs.errors().size(), 1);
    QCOMPARE(bytesOf(ro + "/a.htm"), QByteArray("old"));
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));
}

void TestTForm1Preview::failedLoadNeverSavesOverAnotherFile_data()
{
    QTest::addColumn<bool>("asFolder");
    QTest::newRow("file vanished") << false;
    QTest::newRow("a folder of that name") << true;
}

void TestTForm1Preview::failedLoadNeverSavesOverAnotherFile()
{
    QFETCH(bool, asFolder);
    openProject({"a.htm", "b.htm"});
    showActive();
    clickRow(list("ListBox1"), 0);
    QTest::keyClicks(pane(), QStringLiteral("edited "));
    // The file goes after the project was opened, so the entry stays in the list and the click on
    // it runs into the failed load.
    QVERIFY(QFile::remove(path("b.htm")));
    if (asFolder)
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("b.htm")));

    m_dialogs.saveChangesAnswers << UserDialogs::Discard;
    clickRow(list("ListBox1"), 1);
    QCOMPARE(m_dialogs.errors(),
             QStringList{"Cannot open file " + path("b.htm") + u'\n'
                         + (asFolder ? "Is a directory" : "No such file or directory")});
    // The pane keeps the other file's text and path; the selection moved on.
    QVERIFY(pane()->toPlainText().startsWith(QStringLiteral("edited <html>")));
    QCOMPARE(label("Label5"), path("a.htm"));
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QStringLiteral("b.htm"));
    // From here the selection and the pane disagree: entry 1, b.htm, is selected while the pane
    // holds a.htm's text.
    QCOMPARE(m_form->entries().selectedIndex(), 1);
    QVERIFY(c("Button2")->isEnabled());

    // So Save is off: it would write a.htm's text into b.htm.
    QVERIFY(!action(m_form.get(), "Save1")->isEnabled());
    pane()->setFocus();
    pressSave();
    // The direct call goes past the disabled menu item, so the handler has to refuse by itself.
    m_form->Save1Click();
    QCOMPARE(QFileInfo(path("b.htm")).isDir(), asFolder);
    // With "file vanished" nothing may exist under this name, as a save would have created it;
    // with the folder, the folder must still be there.
    QCOMPARE(QFile::exists(path("b.htm")), asFolder);
    QVERIFY(bytesOf(path("a.htm")).startsWith("<html>"));
    // The single error is the one from loading. The refused saves report nothing.
    QCOMPARE(m_dialogs.errors().size(), 1);

    // Selecting a readable entry again turns it back on.
    clickRow(list("ListBox1"), 0);
    QVERIFY(action(m_form.get(), "Save1")->isEnabled());
}

void TestTForm1Preview::saveIsOffWithoutASelectedEntry()
{
    openProject({"a.htm", "b.htm"});
    showActive();
    clickRow(list("ListBox1"), 0);
    m_form->DeleteSelectedItemButtonClick();
    // Deleting the entry empties the pane too, so its text cannot be saved under the entry that
    // moves up.
    QVERIFY(pane()->document()->isEmpty());
    QVERIFY(!action(m_form.get(), "Save1")->isEnabled());
    QTest::keyClicks(pane(), QStringLiteral("typed"));
    pressSave();
    m_form->Save1Click();
    QVERIFY(m_dialogs.errors().isEmpty());
    QVERIFY(bytesOf(path("a.htm")).startsWith("<html>"));
    QVERIFY(bytesOf(path("b.htm")).startsWith("<html>"));

    // A new project directory: the pane's file is no longer the entry's.
    m_dialogs.saveChangesAnswers << UserDialogs::Discard;
    clickRow(list("ListBox1"), 0);
    // Row 0 is b.htm now. The text typed after the deletion belongs to no file, so the question
    // calls it Untitled.
    QCOMPARE(m_dialogs.saveChangesTexts(), QStringList{"Save changes to Untitled?"});
    QVERIFY(action(m_form.get(), "Save1")->isEnabled());
    m_form->projectDirectoryChosen(path("elsewhere"));
    // The entry is still selected, but its name would now stand for a file in the new folder,
    // where the shown text does not come from.
    QVERIFY(!action(m_form.get(), "Save1")->isEnabled());
}

void TestTForm1Preview::directoryCommandEmptiesThePane()
{
    openProject({"a.htm"});
    clickRow(list("ListBox1"), 0);
    QTest::keyClicks(pane(), QStringLiteral("x"));
    m_dialogs.saveChangesAnswers << UserDialogs::Discard;
    // The question comes before the pane is emptied; Cancel would have to keep the text.
    QTest::mouseClick(c<QPushButton>("selectFilesbutton"), Qt::LeftButton);
    QVERIFY(pane()->document()->isEmpty());
    QVERIFY(!pane()->document()->isModified());
    QCOMPARE(label("Label5"), QString());
    QCOMPARE(label("Label6"), QString());
    QVERIFY(!action(m_form.get(), "Save1")->isEnabled());
    // The entries and the selection stay.
    QCOMPARE(m_form->entries().selectedIndex(), 0);

    // The menu item does the same as the button. No answer is queued for it, since an empty,
    // unmodified pane gives no reason to ask.
    action(m_form.get(), "OpenProjectMenu1")->trigger();
    QVERIFY(pane()->document()->isEmpty());
}

void TestTForm1Preview::clipboardAndUndo()
{
    openProject({"a.htm"});
    clickRow(list("ListBox1"), 0);
    pane()->selectAll();
    const QString text = pane()->toPlainText();

    action(m_form.get(), "Copy1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QVERIFY(!pane()->document()->isModified());
    action(m_form.get(), "Cut1")->trigger();
    QVERIFY(pane()->document()->isEmpty());
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));
    action(m_form.get(), "Paste1")->trigger();
    action(m_form.get(), "Paste1")->trigger();
    // The pane was empty after Cut, so two pastes give the text twice. Each is an undo step of its
    // own, and one Undo takes back the second alone.
    QCOMPARE(pane()->toPlainText(), text + text);
    action(m_form.get(), "Undo1")->trigger();
    QCOMPARE(pane()->toPlainText(), text);
}

void TestTForm1Preview::findKeyActsOnlyInThePane()
{
    showActive();
    const auto dialog = [&](const char *name) {
        FindReplaceDialog *found = nullptr;
        // Only direct children are searched, because the editor is a child of the window as well
        // and has a dialog named ReplaceDialog1 of its own.
        for (auto *d : m_form->findChildren<FindReplaceDialog *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            found = d;
        return found;
    };
    // Both dialogs exist from the start and are merely shown later, so the helper finds them while
    // they are hidden.
    QVERIFY(dialog("FindDialog1"));
    QVERIFY(dialog("ReplaceDialog1"));

    list("ListBox1")->setFocus();
    QTest::keyClick(list("ListBox1"), Qt::Key_F3);
    QVERIFY(!dialog("FindDialog1")->isVisible());

    pane()->setFocus();
    QTest::keyClick(pane(), Qt::Key_F3);
    QVERIFY(dialog("FindDialog1")->isVisible());
    // F3 only shows the dialog: nothing is searched or selected.
    QVERIFY(!pane()->textCursor().hasSelection());
    QVERIFY(!(dialog("FindDialog1")->options() & FindOption::frMatchCase));
    // isVisibleTo() tells whether the box itself is hidden within its dialog, whatever the state
    // of the dialog on the screen.
    QVERIFY(!control(dialog("FindDialog1"), "directionGroupBox")->isVisibleTo(dialog("FindDialog1")));

    action(m_form.get(), "Replace1")->trigger();
    QVERIFY(dialog("ReplaceDialog1")->isVisible());
    QVERIFY(!control(dialog("ReplaceDialog1"), "directionGroupBox")->isVisibleTo(dialog("ReplaceDialog1")));
}

void TestTForm1Preview::openInEditorAsksForASaveFirst()
{
    openProject({"a.htm"});
    clickRow(list("ListBox1"), 0);
    QTest::keyClicks(pane(), QStringLiteral("x"));

    // Cancel: nothing happens.
    m_dialogs.saveChangesAnswers << UserDialogs::Cancel;
    action(m_form.get(), "Openthisfileinthetexteditor1")->trigger();
    QCOMPARE(m_dialogs.saveChangesTexts(), QStringList{"Save changes to " + path("a.htm") + "?"});
    // Nothing stands ready to close the editor here, so had it opened, the command would still be
    // waiting.
    QVERIFY(!m_editor->isVisible());
    QVERIFY(pane()->toPlainText().startsWith(u'x'));

    // Save: the file is written, then the editor opens it.
    m_dialogs.saveChangesAnswers << UserDialogs::Save;
    QString text;
    whenEditorShows([&](TForm3 *editor) { text = control<QPlainTextEdit>(editor, "RichEdit1")->toPlainText(); });
    action(m_form.get(), "Openthisfileinthetexteditor1")->trigger();
    // The editor reads the file from disk, so the save has to be finished before it opens; the
    // text taken from it below shows the typed x.
    QVERIFY(bytesOf(path("a.htm")).startsWith("x<html>"));
    QVERIFY(text.startsWith(QStringLiteral("x<html>")));
    QCOMPARE(label("Label6"), QString());
}

void TestTForm1Preview::openSelectedFileInTheEditor()
{
    openProject({"a.htm", "b.htm"});
    clickRow(list("ListBox1"), 1);
    QString caption;
    QString text;
    // The title and text are copied while the editor is open and compared after it has closed,
    // when the command has returned.
    whenEditorShows([&](TForm3 *editor) {
        caption = editor->windowTitle();
        text = control<QPlainTextEdit>(editor, "RichEdit1")->toPlainText();
    });
    action(m_form.get(), "OpenSelectedMenu1")->trigger();
    QVERIFY(m_dialogs.errors().isEmpty());
    QCOMPARE(caption, "Korvel Editor ... " + path("b.htm"));
    QCOMPARE(text, pane()->toPlainText());

    // A file that cannot be read: the error, and no editor.
    QVERIFY(QFile::remove(path("b.htm")));
    bool shown = false;
    // No editor is expected this time. Should one open all the same, the timer closes it within
    // about 10 ms and notes it, so the test fails instead of hanging in the modal loop.
    QTimer guard;
    connect(&guard, &QTimer::timeout, this, [&] {
        if (QApplication::activeModalWidget() == m_editor) {
            shown = true;
            m_editor->close();
        }
    });
    guard.start(10);
    action(m_form.get(), "Openthisfileinthetexteditor1")->trigger();
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot open file " + path("b.htm") + "\nNo such file or directory"});
    QVERIFY(!shown);
}

void TestTForm1Preview::openTheGeneratedPageInTheEditor()
{
    openProject({"a.htm"});
    m_form->ListBoxToMemo();
    auto *output = c<QPlainTextEdit>("RichEdit1");
    // The selection is made so that the check further down can show that opening the page drops
    // it.
    output->selectAll();
    QString caption;
    QString text;
    whenEditorShows([&](TForm3 *editor) {
        caption = editor->windowTitle();
        text = control<QPlainTextEdit>(editor, "RichEdit1")->toPlainText();
    });
    QTest::mouseClick(c<QPushButton>("OpenFileForEditingButton"), Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Korvel Editor ... Table of Contents"));
    // At most the first 18 lines of the editor count, so an empty line after a last line end there
    // makes no difference.
    QCOMPARE(text.split(u'\n').mid(0, 18), output->toPlainText().split(u'\n'));
    QVERIFY(!output->textCursor().hasSelection());
    QVERIFY(!output->document()->isModified());
    // A generated page comes from no file, so the editor must not have a name under which Save
    // would write it.
    QVERIFY(m_editor->document()->saveFileName().isEmpty());
}

void TestTForm1Preview::editorClosingReloadsThePreview()
{
    openProject({"a.htm"});
    showActive();
    clickRow(list("ListBox1"), 0);

    // The editor may have changed the file: its closing reads it back.
    QVERIFY(put(path("a.htm"), "changed on disk\n"));
    whenEditorShows([](TForm3 *) { });
    QVERIFY(userinput::chooseFromMenuBar(m_form->menuBar(), {"File", "Open Files ...", "Open Selected File"}));
    QCOMPARE(pane()->toPlainText(), QStringLiteral("changed on disk\n"));
    QCOMPARE(label("Label6"), QString());
    QVERIFY(!pane()->document()->isModified());

    // Text typed into the preview is never replaced by the file: the editor
    // with the generated page closes, and the typed text stays.
    userinput::click(control<QPushButton>(m_form.get(), "WriteCodeButton"));
    userinput::click(pane());
    // The caret goes to the very start, which makes the expected text "x" followed by what was
    // loaded.
    QTest::keyClick(pane(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(pane(), QStringLiteral("x"));
    QVERIFY(put(path("a.htm"), "changed again\n"));
    whenEditorShows([](TForm3 *) { });
    QVERIFY(userinput::chooseFromMenuBar(m_form->menuBar(), {"File", "Open Files ...", "Open TOC or DD Menu File"}));
    // The pane keeps the first version from disk with the x in front; "changed again" stays on
    // disk alone.
    QCOMPARE(pane()->toPlainText(), QStringLiteral("xchanged on disk\n"));
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));
    QVERIFY(m_dialogs.saveChangesTexts().isEmpty());

    // After the directory command the pane shows no entry's file: nothing is
    // read back, and no error names an empty path.
    m_dialogs.saveChangesAnswers << UserDialogs::Discard;
    userinput::click(control<QPushButton>(m_form.get(), "selectFilesbutton"));
    whenEditorShows([](TForm3 *) { });
    QVERIFY(userinput::chooseFromMenuBar(m_form->menuBar(), {"File", "Open Files ...", "Open TOC or DD Menu File"}));
    QCOMPARE(pane()->toPlainText(), QString());
    QCOMPARE(m_dialogs.errors(), QStringList());
}

// The file has gone while the editor was open: the error is shown, and the
// editor closes all the same.
void TestTForm1Preview::editorClosingWithTheFileGone()
{
    openProject({"a.htm"});
    clickRow(list("ListBox1"), 0);
    // The editor has already read the file when the callback removes it, so opening succeeds and
    // the one error comes from reading the file back as the editor closes.
    whenEditorShows([this](TForm3 *) { QVERIFY(QFile::remove(path("a.htm"))); });
    action(m_form.get(), "OpenSelectedMenu1")->trigger();
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot open file " + path("a.htm") + "\nNo such file or directory"});
    QVERIFY(!m_editor->isVisible());
}

QTEST_MAIN(TestTForm1Preview)
#include "tst_tform1_preview.moc"
