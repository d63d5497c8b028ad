// The editor window: its commands, captions, the untitled/titled rule, the
// save prompts, keys, status line, closing, printing and the browser launch.
#include "core/korvelerror.h"
#include "core/projectfolders.h"
#include "core/textfile.h"
#include "core/textsearch.h"
#include "pages/pagetemplates.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/userinput.h"
#include "ui/common/findreplacedialogs.h"
#include "ui/common/previewhost.h"
#include "ui/common/userdialogs.h"
#include "ui/document/panedocument.h"
#include "ui/editor/tform3.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <unistd.h>

using namespace korvel;

namespace {

// The main window as the editor sees it: told at every closing; it reads
// the preview's file back when an entry is selected.
class FakePreviewHost : public PreviewHost
{
public:
    // Stands for an entry being selected in the main window. With false, a closing is still
    // reported but not counted, which is how the "unchanged, no entry" row of closeQuery expects
    // 0.
    bool selected = true;
    // Goes up at the closing query, not at the closing itself: a close the user cancels counts as
    // well.
    int reloads = 0;
    void editorClosing() override
    {
        if (selected)
            ++reloads;
    }
};

} // namespace

class TestTForm3 : public QObject
{
    Q_OBJECT

private:
    // Made by init and deleted by cleanup for every test function and data row, so counts such as
    // saveAsked().size() start from zero each time. The same goes for the folder below.
    ScriptedDialogs *dialogs = nullptr;
    QTemporaryDir *dir = nullptr;

    QString path(const QString &name) const { return dir->filePath(name); }

    // The editor makes its controls when first shown or used; asking for its
    // pane's file makes them.
    template <class T>
    static T *control(TForm3 &form, const QString &name)
    {
        // Called for its side effect; the result is not needed. The search then goes by object
        // name and by type T, and gives null when either is wrong, so a misspelt name shows up as
        // a crash in the callers that use the pointer unchecked.
        form.document();
        return form.findChild<T *>(name);
    }
    static QPlainTextEdit *pane(TForm3 &form) { return control<QPlainTextEdit>(form, QStringLiteral("RichEdit1")); }
    static QString label1(TForm3 &form) { return control<QLabel>(form, QStringLiteral("Label1"))->text(); }
    static QAction *action(TForm3 &form, const char *name) { return control<QAction>(form, QLatin1String(name)); }
    static QString panel(TForm3 &form, int n)
    {
        // Panel 1 holds the line, panel 2 the column; the tests expect a single blank in panel 3.
        return control<QLabel>(form, QStringLiteral("StatusPanel%1").arg(n))->text();
    }
    // This is the flag of the pane's own QTextDocument, read straight from the widget and not
    // through form.document().
    static bool modified(TForm3 &form) { return pane(form)->document()->isModified(); }
    // Types into the pane as the user would.
    static void type(TForm3 &form, const QString &text) { QTest::keyClicks(pane(form), text); }
    static void showActive(TForm3 &form)
    {
        form.show();
        form.activateWindow();
        // A failing QVERIFY returns from this helper only. The test is marked as failed, but the
        // caller runs on with a window that may not be active, so later failures in the same test
        // can be mere results of this one.
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    // Chooses one of the window's commands from its menu bar with the mouse,
    // as a person does, the window shown and active first.
    static void choose(TForm3 &form, const char *name)
    {
        // Skipped when the window is already active, so several commands in a row do not raise it
        // again. A test that has to keep its window hidden cannot use this helper; overlongLine
        // calls the button's method for that reason.
        if (!form.isVisible() || QApplication::activeWindow() != &form)
            showActive(form);
        QVERIFY(userinput::chooseMenuAction(form.findChild<QMenuBar *>(), action(form, name)));
    }

private slots:
    // Fixes the default locale, so the outcome does not depend on the language settings of the
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        dialogs = new ScriptedDialogs;
        // Every question the editor asks has Cancel: any other box, or one
        // without a scripted answer, is answered Cancel and shows in the texts.
        dialogs->unscriptedConfirm = UserDialogs::Cancel;
        dialogs->onlyBoxesWithCancel = true;
        // From here on the editor's questions go to the script. The object must outlive every use,
        // which is why cleanup takes it out again before deleting it.
        setUserDialogs(dialogs);
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
        // The clipboard outlives a test. Without this, text left there earlier could make the cut
        // and paste checks pass on their own.
        QApplication::clipboard()->clear();
    }

    void cleanup()
    {
        // Comes first so that nothing can reach the scripted object once it is deleted. It also
        // covers tests that put in nullptr themselves, and it runs after a failed test as well.
        setUserDialogs(nullptr);
        delete dialogs;
        delete dir;
    }

    // Pins what a window shows before any file or command has touched it. Later tests lean on
    // this: closeQuery types into the start text, and keysWithFocusElsewhere looks for it to show
    // that nothing was cut.
    void startState()
    {
        TForm3 form;
        QCOMPARE(pane(form)->toPlainText(), QStringLiteral("RichEdit1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor"));
        QCOMPARE(label1(form), QStringLiteral("Label1vvvvvvvvvvv"));
        // Both panels start without a number. The numbers come once a text is put in: the "empty"
        // row of statusLine expects "Line:1" and "Col: 1".
        QCOMPARE(panel(form, 1), QStringLiteral("Line:"));
        QCOMPARE(panel(form, 2), QStringLiteral("Col:"));
        QCOMPARE(panel(form, 3), QStringLiteral(" "));
        QVERIFY(!modified(form));
        // An empty name is what makes a text untitled, and an untitled text makes Save ask for a
        // name.
        QCOMPARE(form.document()->saveFileName(), QString());
        QCOMPARE(pane(form)->lineWrapMode(), QPlainTextEdit::WidgetWidth);

        // Open, Save, Save As and Exit have their access keys but nothing on
        // screen: the window's own actions, no push button anywhere.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QWidget *strip = control<QWidget>(form, QStringLiteral("Panel2"));
        QCOMPARE(strip->height(), 41);
        const char *buttons[][2] = {
            {"&Open ...", "Alt+O"}, {"&Save", "Alt+S"}, {"Save &As ...", "Alt+A"}, {"E&xit", "Alt+X"}};
        for (int i = 0; i < 4; ++i) {
            // The index runs from 0 to 3 and the object names from Button1 to Button4, hence the +
            // 1.
            QAction *button = action(form, qPrintable(QStringLiteral("Button%1").arg(i + 1)));
            QVERIFY(button);
            QCOMPARE(button->text(), QLatin1String(buttons[i][0]));
            QCOMPARE(button->shortcut(), QKeySequence(QLatin1String(buttons[i][1])));
            QVERIFY(form.actions().contains(button));
            // The form must be the one object that carries the action. Adding it to a menu or tool
            // bar as well would put it on screen, and the longer list would fail here.
            QVERIFY(button->associatedObjects() == QObjectList{&form});
        }
        // The search also goes down into the find and replace dialogs, which have push buttons of
        // their own. Comparing window() lets those pass and catches a button placed on the editor
        // itself.
        for (const QPushButton *button : form.findChildren<QPushButton *>())
            QVERIFY2(button->window() != &form, qPrintable(button->text()));
        for (const char *name : {"SpeedButton1", "SpeedButton2", "SpeedButton9"}) {
            auto *button = control<QToolButton>(form, QLatin1String(name));
            QVERIFY(!button->icon().isNull());
            // On a screen scaled to 150 % or 200 % the picture is drawn at
            // that size, not blown up from a smaller one.
            for (qreal scale : {1.5, 2.0})
                QCOMPARE(button->icon().pixmap(button->iconSize(), scale).size(), button->iconSize() * scale);
            // Both tips must be the same text, so a change to one has to be made to the other.
            QCOMPARE(button->toolTip(), button->statusTip());
            QCOMPARE(button->size(), QSize(23, 22));
        }
        QCOMPARE(control<QToolButton>(form, QStringLiteral("SpeedButton9"))->statusTip(),
                 QStringLiteral("Open File in the Default Browser."));
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        // Object name, caption and shortcut, the last empty where the item has none. Captions are
        // compared letter by letter, access-key marks and spelling included. Ctrl+X stands on both
        // Exit1 and Cut2; which of them answers depends on the focus, as keysWithPaneFocused and
        // keysWithFocusElsewhere check.
        const char *rows[][3] = {
            {"New1", "&New", ""},
            {"NewHTMLFile1", "New HTML File", ""},
            {"Open1", "&Open", "Ctrl+O"},
            {"Save1", "&Save", "Ctrl+S"},
            {"SaveAs1", "Save &As ...", "Ctrl+A"},
            {"Close1", "&Close", ""},
            {"Font1", "&Font", ""},
            {"Print1", "&Print", "Ctrl+P"},
            {"PrintSetup1", "P&rint Setup...", "Ctrl+R"},
            {"Exit1", "E&xit", "Ctrl+X"},
            {"Cut1", "Cu&t", ""},
            {"Copy1", "&Copy", ""},
            {"Paste1", "&Paste", ""},
            {"SellectAll1", "Sellect All", ""},
            {"Undo1", "Undo", ""},
            {"Find3", "Fi&nd", ""},
            {"Find2", "&Replace", ""},
            {"Cut2", "Cu&t", "Ctrl+X"},
            {"Copy2", "&Copy", "Ctrl+C"},
            {"Paste2", "&Paste", "Ctrl+V"},
            {"SelectAll1", "Select All", ""},
            {"Find4", "Find", "F3"},
            {"Replace1", "Replace", ""},
            {"Undo2", "Undo", "Ctrl+Z"},
        };
        for (const auto &row : rows)
            QTest::newRow(row[0]) << row[0] << row[1] << row[2];
    }

    void menuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        TForm3 form;
        QAction *item = control<QAction>(form, name);
        QVERIFY(item);
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut(), QKeySequence(shortcut));
    }

    void menuOrder()
    {
        TForm3 form;
        // Joins the object names in the order the menu holds them, so a moved, added or missing
        // item changes the string. An action without a name would show as two blanks in a row.
        const auto names = [&](const char *menu) {
            QStringList list;
            for (QAction *a : control<QMenu>(form, QLatin1String(menu))->actions())
                list << a->objectName();
            return list.join(u' ');
        };
        QCOMPARE(names("File1"),
                 QStringLiteral("New1 NewHTMLFile1 Open1 Save1 SaveAs1 Close1 Font1 N1 Print1 PrintSetup1 Exit1"));
        QCOMPARE(names("Edit1"), QStringLiteral("Cut1 Copy1 Paste1 SellectAll1 N2 Undo1"));
        QCOMPARE(names("Find1"), QStringLiteral("Find3 Find2"));
        QCOMPARE(names("PopupMenu1"), QStringLiteral("Cut2 Copy2 Paste2 SelectAll1 N3 Find4 Replace1 Undo2"));
        QCOMPARE(control<QMenu>(form, QStringLiteral("Find1"))->title(), QStringLiteral("Fi&nd"));
    }

    // Open: prompt, empty untitled pane, dialog, load, caption, Label1.
    void openFile()
    {
        const QString file = path(QStringLiteral("page.htm"));
        QVERIFY(put(file, "<p>one</p>\r\n<p>two</p>\r\n"));
        ProjectFolders folders;
        folders.setCurrentFolder(dir->path());
        TForm3 form;
        form.setFolders(&folders);
        dialogs->openAnswers << QStringLiteral("page.htm"); // relative to the current folder
        choose(form, "Open1");
        QCOMPARE(dialogs->confirmTexts(), QStringList()); // not modified: no prompt
        QCOMPARE(dialogs->openAsked().size(), 1);
        const auto asked = dialogs->openAsked().first();
        QCOMPARE(asked.title, QStringLiteral("Open Text File"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("htm"));
        QCOMPARE(asked.nameFilters,
                 QStringList({"HTML Files (*.htm* shtml.*)", "Text Files (*.txt)", "All Files (*)"}));
        QVERIFY(asked.mustExist);
        QVERIFY(asked.refuseReadOnly);
        // The pane holds a plain \n where the file has CR LF. The file's own line ends come back
        // when it is saved, as roundTrip checks.
        QCOMPARE(pane(form)->toPlainText(), QStringLiteral("<p>one</p>\n<p>two</p>\n"));
        QVERIFY(!modified(form));
        // Two blanks and a dash before the path. A page or entry handed to the editor gets " ... "
        // instead, and a text saved under a new name gets another caption again.
        QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor  -") + file);
        QCOMPARE(label1(form), file);
        QCOMPARE(form.document()->saveFileName(), file);
        QCOMPARE(dialogs->errors(), QStringList());
    }

    // The text is given a file name first; otherwise an empty name after the cancelled Open would
    // prove nothing. Open empties the pane and forgets the name before its dialog appears, so
    // cancelling does not bring the old text back. Label1 is not part of that and keeps the old
    // path.
    void openCancelledLeavesEmptyUntitledPane()
    {
        TForm3 form;
        form.openOutputPage({"a", "b"}, QStringLiteral("Table of Contents"));
        dialogs->saveAnswers << path(QStringLiteral("x.htm"));
        choose(form, "SaveAs1"); // titled now
        QVERIFY(!form.document()->saveFileName().isEmpty());
        choose(form, "Open1"); // the open dialog is cancelled
        QCOMPARE(pane(form)->toPlainText(), QString());
        QCOMPARE(form.document()->saveFileName(), QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor "));
        QCOMPARE(label1(form), path(QStringLiteral("x.htm")));
        // Untitled: Save asks for a name.
        choose(form, "Save1");
        // One request from the Save As above and one from this Save. A Save that still remembered
        // x.htm would have left the count at 1.
        QCOMPARE(dialogs->saveAsked().size(), 2);
    }

    void openUnreadableFile()
    {
        TForm3 form;
        form.openOutputPage({"a"}, QStringLiteral("Korvel"));
        dialogs->openAnswers << path(QStringLiteral("gone.htm"));
        choose(form, "Open1");
        QCOMPARE(dialogs->errors(),
                 QStringList{QStringLiteral("Cannot open file ") + path(QStringLiteral("gone.htm"))
                             + QStringLiteral("\nNo such file or directory")});
        QCOMPARE(pane(form)->toPlainText(), QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor "));
        QCOMPARE(form.document()->saveFileName(), QString());
        // Open changes Label1 only after the file has been read, so the failed Open leaves the old
        // text there. openEntryFile works the other way round and sets it before reading.
        QCOMPARE(label1(form), QStringLiteral("Korvel"));
    }

    // The save-changes prompt of Open, New, New HTML File and Close.
    void saveChangesPrompt_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("saved");
        // Four commands with four answers make 16 rows. Closing the box counts as Cancel. "No"
        // goes on without saving, so the old bytes stay on disk while the pane is replaced.
        for (const char *command : {"Open1", "New1", "NewHTMLFile1", "Close1"}) {
            QTest::addRow("%s yes", command) << command << int(UserDialogs::Yes) << true << true;
            QTest::addRow("%s no", command) << command << int(UserDialogs::No) << true << false;
            QTest::addRow("%s cancel", command) << command << int(UserDialogs::Cancel) << false << false;
            QTest::addRow("%s closed", command) << command << int(UserDialogs::Closed) << false << false;
        }
    }

    void saveChangesPrompt()
    {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        QFETCH(bool, saved);
        const QString file = path(QStringLiteral("f.txt"));
        QVERIFY(put(file, "old\n"));
        TForm3 form;
        form.openEntryFile(file);
        dialogs->saveAnswers << path(QStringLiteral("unused.htm"));
        // With no answer queued, the Open1 rows that go on end in a cancelled dialog, which leaves
        // an empty pane as New1 and Close1 do.
        dialogs->openAnswers.clear();
        choose(form, "SaveAs1");  // titled, on unused.htm
        form.openEntryFile(file); // Label1 = f.txt, file name memory kept
        type(form, QStringLiteral("new "));
        QVERIFY(modified(form));
        // Kept to show that a cancelled command leaves even the caption alone.
        const QString caption = form.windowTitle();

        dialogs->confirmAnswers << UserDialogs::Answer(answer);
        showActive(form);
        QVERIFY(userinput::chooseMenuAction(form.findChild<QMenuBar *>(), control<QAction>(form, command)));

        QCOMPARE(dialogs->confirmTexts(), QStringList{QStringLiteral("File has changed. Save now?")});
        // Yes writes to f.txt, the file the text was read from, although the remembered name is
        // still unused.htm. That name only decides whether Save has to ask; it is not the target
        // here. "new " goes in at the start, which gives "new old".
        QCOMPARE(bytesOf(file), saved ? QByteArray("new old\n") : QByteArray("old\n"));
        QCOMPARE(dialogs->saveAsked().size(), 1); // titled: Yes saves without asking
        if (goesOn) {
            QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor "));
            if (command == QLatin1String("NewHTMLFile1"))
                QCOMPARE(pane(form)->toPlainText(), PageTemplates::HTMLCode().join(u'\n'));
            else
                QCOMPARE(pane(form)->toPlainText(), QString());
        } else {
            QCOMPARE(form.windowTitle(), caption);
            QCOMPARE(pane(form)->toPlainText(), QStringLiteral("new old\n"));
            QVERIFY(modified(form));
        }
    }

    // Yes at the prompt of an untitled text, Cancel in the save dialog: the
    // text is dropped and the command goes on.
    void promptYesThenCancelledSaveGoesOn()
    {
        TForm3 form;
        form.openOutputPage({"x"}, QStringLiteral("Korvel"));
        type(form, QStringLiteral("y"));
        dialogs->confirmAnswers << UserDialogs::Yes;
        choose(form, "New1");
        // The dialog was asked once and had no answer queued, so it counts as cancelled. The typed
        // "y" is lost, unlike in the next test, where the save is tried and fails.
        QCOMPARE(dialogs->saveAsked().size(), 1);
        QCOMPARE(pane(form)->toPlainText(), QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor "));
    }

    // A Yes whose save fails stops the command: the text stays.
    void promptYesWithFailingSaveStops()
    {
        TForm3 form;
        form.openOutputPage({"x"}, QStringLiteral("Korvel"));
        type(form, QStringLiteral("y"));
        dialogs->confirmAnswers << UserDialogs::Yes;
        dialogs->saveAnswers << dir->path(); // a directory cannot be written as a file
        choose(form, "New1");
        QCOMPARE(dialogs->errors(),
                 QStringList{QStringLiteral("Cannot create file ") + dir->path() + QStringLiteral("\nIs a directory")});
        // The caret stands at the start of a freshly loaded text, so the typed "y" comes before
        // the "x".
        QCOMPARE(pane(form)->toPlainText(), QStringLiteral("yx"));
        QVERIFY(modified(form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor ... Korvel"));
    }

    // Save on an untitled text asks; Save As makes it titled; later Saves
    // write to that file whatever the current directory.
    void saveAsThenSave()
    {
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("sub")));
        ProjectFolders folders;
        folders.setCurrentFolder(dir->path());
        TForm3 form;
        form.setFolders(&folders);
        form.openOutputPage({"<html>", "</html>"}, QStringLiteral("Table of Contents"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor ... Table of Contents"));
        QCOMPARE(label1(form), QStringLiteral("Table of Contents"));
        const QString target = path(QStringLiteral("sub/toc.htm"));
        dialogs->saveAnswers << target;
        choose(form, "Save1"); // untitled: Save is Save As
        QCOMPARE(dialogs->saveAsked().size(), 1);
        const auto asked = dialogs->saveAsked().first();
        QCOMPARE(asked.title, QStringLiteral("Save Text File"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("htm"));
        QCOMPARE(asked.selectedFile, QString());
        QVERIFY(asked.confirmOverwrite);
        QCOMPARE(asked.nameFilters.size(), 3);
        // Two lines in, and CR LF after both of them: a text handed to the editor has no file
        // whose line ends it could keep, so it is written in the program's own way.
        QCOMPARE(bytesOf(target), QByteArray("<html>\r\n</html>\r\n"));
        // The caption takes the bare file name, while Label1 takes the full path.
        QCOMPARE(form.windowTitle(), QStringLiteral("Ra Zizore - toc.htm"));
        QCOMPARE(label1(form), target);
        QCOMPARE(form.document()->saveFileName(), target);
        QVERIFY(!modified(form));

        // Moves the current folder away from the file. A Save that resolved a bare name against it
        // would write somewhere else, and the bytes below would not match.
        folders.setCurrentFolder(QDir::tempPath());
        type(form, QStringLiteral("x"));
        choose(form, "Save1");
        QCOMPARE(dialogs->saveAsked().size(), 1); // no dialog
        QCOMPARE(bytesOf(target), QByteArray("x<html>\r\n</html>\r\n"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Ra Zizore - toc.htm")); // Save keeps the caption
        QVERIFY(!modified(form));

        // Save As proposes the file name in memory; a cancelled dialog changes nothing.
        type(form, QStringLiteral("y"));
        choose(form, "SaveAs1");
        QCOMPARE(dialogs->saveAsked().last().selectedFile, target);
        QVERIFY(modified(form));
        QCOMPARE(label1(form), target);
    }

    // A failed Save keeps text and flag; a failed Save As changes no caption,
    // no Label1 and leaves the text as untitled as it was.
    void saveFailures_data()
    {
        QTest::addColumn<QString>("target");
        // An empty target stands for the test folder itself, which cannot be written as a file.
        QTest::newRow("directory") << QString();
        QTest::newRow("missing folder") << QStringLiteral("no/such/folder/a.htm");
        QTest::newRow("read-only file") << QStringLiteral("ro.htm");
    }

    void saveFailures()
    {
        QFETCH(QString, target);
        const QString file = target.isEmpty() ? dir->path() : path(target);
        if (target == QLatin1String("ro.htm")) {
            // The superuser is not held back by file permissions, so the write would succeed and
            // the row would check nothing.
            if (geteuid() == 0)
                QSKIP("the superuser writes read-only files");
            QVERIFY(put(file, "keep"));
            QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
        }
        TForm3 form;
        form.openOutputPage({"text"}, QStringLiteral("Korvel"));
        type(form, QStringLiteral("x"));

        dialogs->saveAnswers << file;
        choose(form, "SaveAs1");
        QCOMPARE(dialogs->errors().size(), 1);
        // Only the beginning is compared, because the reason that follows differs from row to row.
        QVERIFY(dialogs->errors().first().startsWith(QStringLiteral("Cannot create file ")));
        QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor ... Korvel"));
        QCOMPARE(label1(form), QStringLiteral("Korvel"));
        QVERIFY(modified(form));
        QCOMPARE(pane(form)->toPlainText(), QStringLiteral("xtext"));
        QCOMPARE(form.document()->saveFileName(), QString());
        if (target == QLatin1String("ro.htm"))
            QCOMPARE(bytesOf(file), QByteArray("keep"));

        // Save to a titled text whose file cannot be written.
        const QString good = path(QStringLiteral("good.htm"));
        dialogs->saveAnswers << good;
        choose(form, "SaveAs1");
        QVERIFY(QFile::remove(good));
        // A folder in place of the saved file sets off two things in turn: first the question that
        // the file changed on disk, then, once that is answered with yes, the failing write.
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("good.htm"))); // now a folder
        type(form, QStringLiteral("z"));
        dialogs->confirmSaveAnswers << true; // the file changed on disk: save all the same
        choose(form, "Save1");
        QCOMPARE(dialogs->confirmSaveTexts(),
                 QStringList{good + QStringLiteral(" was changed on disk since it was opened. Overwrite it?")});
        // One error from the failed Save As at the top and one from this Save; the Save As to
        // good.htm in between added none.
        QCOMPARE(dialogs->errors().size(), 2);
        QCOMPARE(dialogs->errors().last(),
                 QStringLiteral("Cannot create file ") + good + QStringLiteral("\nIs a directory"));
        QVERIFY(modified(form));
        // The caret stayed behind the "x" typed earlier, so "z" lands second. Both characters must
        // survive the failed save.
        QCOMPARE(pane(form)->toPlainText(), QStringLiteral("xztext"));
    }

    // Close keeps the file name: typing and Save write over the file that was
    // open, without asking.
    void closeThenSaveWritesOverOpenFile()
    {
        const QString file = path(QStringLiteral("c.htm"));
        QVERIFY(put(file, "first\n"));
        TForm3 form;
        dialogs->openAnswers << file;
        choose(form, "Open1");
        choose(form, "Close1");
        QCOMPARE(pane(form)->toPlainText(), QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor "));
        QCOMPARE(label1(form), file);
        type(form, QStringLiteral("second"));
        choose(form, "Save1");
        QCOMPARE(dialogs->saveAsked().size(), 0);
        QCOMPARE(bytesOf(file), QByteArray("second")); // the opened file's own line ends, none added
    }

    // Opens a file first so that there is a name to forget. New HTML File drops it and the next
    // Save asks; Close keeps it, as closeThenSaveWritesOverOpenFile shows. Without the drop, Save
    // would write the template over n.htm.
    void newHtmlFileIsUntitled()
    {
        const QString file = path(QStringLiteral("n.htm"));
        QVERIFY(put(file, "x"));
        TForm3 form;
        dialogs->openAnswers << file;
        choose(form, "Open1");
        choose(form, "NewHTMLFile1");
        QCOMPARE(pane(form)->toPlainText(), PageTemplates::HTMLCode().join(u'\n'));
        QCOMPARE(form.document()->saveFileName(), QString());
        QCOMPARE(label1(form), file); // Label1 stays
        QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor "));
        const QString target = path(QStringLiteral("new.htm"));
        dialogs->saveAnswers << target;
        choose(form, "Save1");
        QCOMPARE(dialogs->saveAsked().size(), 1);
        // A new file: UTF-8, CR LF after every line, the last included.
        QCOMPARE(bytesOf(target), PageTemplates::textForm(PageTemplates::HTMLCode()).toUtf8());
    }

    // Files come back byte for byte when saved unedited.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // None of these bytes form valid UTF-8: \xE9 and \xEF lack their following bytes, and \xFF
        // and \xFE do not occur in UTF-8 at all. Replacing them with a substitute character while
        // reading would destroy them in the saved file.
        QTest::newRow("invalid UTF-8") << QByteArray("caf\xE9 \xFF\xFE\r\nna\xEFve\r\n");
        // The plain text Qt gives for a document turns a no-break space into an ordinary one, so
        // saving what toPlainText returns would change this file.
        QTest::newRow("no-break space") << QByteArray("a\xC2\xA0"
                                                      "b\n");
        // The document knows one kind of line break, so the three kinds here, and the missing last
        // one, have to be remembered beside the text.
        QTest::newRow("mixed line ends, no final") << QByteArray("a\r\nb\nc\rd");
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBFhi\r\n");
        QTest::newRow("empty") << QByteArray();
    }

    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        const QString file = path(QStringLiteral("r.htm"));
        QVERIFY(put(file, bytes));
        TForm3 form;
        dialogs->openAnswers << file;
        choose(form, "Open1");
        QVERIFY(!modified(form));
        choose(form, "Save1");
        QCOMPARE(dialogs->errors(), QStringList());
        QCOMPARE(bytesOf(file), bytes);
    }

    // A line too long to be typed in without stalls: the file is refused
    // as one that cannot be opened.
    void overlongLine_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("opens");
        // The limit itself is still allowed; one character more is refused.
        QTest::newRow("at the limit") << 500000 << true;
        QTest::newRow("over the limit") << 500001 << false;
    }

    void overlongLine()
    {
        QFETCH(int, length);
        QFETCH(bool, opens);
        const QString file = path(QStringLiteral("long.htm"));
        QVERIFY(put(file, "<p>\r\n" + QByteArray(length, 'x') + "\r\n"));
        TForm3 form;
        dialogs->openAnswers << file;
        // The window stays hidden: shown, the pane would lay the line of
        // 500,000 characters out, which is not what this checks.
        form.Button1Click();
        if (opens) {
            QCOMPARE(dialogs->errors(), QStringList());
            // The first line, the long line and the empty one after the last line end.
            QCOMPARE(pane(form)->document()->blockCount(), 3);
            QCOMPARE(label1(form), file);
        } else {
            QCOMPARE(dialogs->errors(),
                     QStringList{QStringLiteral("Cannot open file %1\nLine 2 has 500001 characters; the editor opens "
                                                "files whose lines have at most 500000 characters.")
                                     .arg(file)});
            QCOMPARE(pane(form)->toPlainText(), QString());
            QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor "));
            // The same refusal reaches the caller as an exception here, while the Open command
            // catches it and shows it as an error.
            QVERIFY_THROWS_EXCEPTION(KorvelError, form.openEntryFile(file));
        }
    }

    void openEntryFile()
    {
        const QString file = path(QStringLiteral("e.htm"));
        QVERIFY(put(file, "entry\r\n"));
        TForm3 form;
        form.openEntryFile(file);
        QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor ... ") + file);
        QCOMPARE(label1(form), file);
        QCOMPARE(pane(form)->toPlainText(), QStringLiteral("entry\n"));
        QVERIFY(!modified(form));
        QCOMPARE(form.document()->saveFileName(), QString()); // kept: still untitled

        // A file that has gone: caption and Label1 are set, then the error.
        const QString gone = path(QStringLiteral("gone.htm"));
        // The macro for expected exceptions checks only the type; catching by hand lets the text
        // be compared as well.
        try {
            form.openEntryFile(gone);
            QFAIL("no error");
        } catch (const KorvelError &e) {
            QCOMPARE(e.text(),
                     QStringLiteral("Cannot open file ") + gone + QStringLiteral("\nNo such file or directory"));
        }
        // Set before the file is read, so the window names the file that failed and not the one
        // shown before.
        QCOMPARE(form.windowTitle(), QStringLiteral("Korvel Editor ... ") + gone);
        QCOMPARE(label1(form), gone);
    }

    // Only selection start counts; lines as the pane shows them.
    void statusLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("col");
        QTest::newRow("empty") << QString() << 0 << 0 << "Line:1"
                               << "Col: 1";
        QTest::newRow("start") << "abc\ndef" << 0 << 0 << "Line:1"
                               << "Col: 1";
        // "one" and "two" take positions 0 to 7 with their line breaks, so the third line starts
        // at 8. Position 13 gives 13 - 8 + 1 = column 6.
        QTest::newRow("fifth char of third line") << "one\ntwo\nthree3" << 13 << 13 << "Line:3"
                                                  << "Col: 6";
        // The caret is at 5 and the anchor at 13. The second line starts at 4, so the start of the
        // selection gives column 5 - 4 + 1 = 2. The next row swaps the two ends and must give the
        // same.
        QTest::newRow("selection backwards") << "one\ntwo\nthree3" << 13 << 5 << "Line:2"
                                             << "Col: 2";
        QTest::newRow("selection forwards") << "one\ntwo\nthree3" << 5 << 13 << "Line:2"
                                            << "Col: 2";
        // Position 4 is behind the last line break, where an empty second line begins.
        QTest::newRow("end of text") << "one\n"
                                     << 4 << 4 << "Line:2"
                                     << "Col: 1";
    }

    void statusLine()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, line);
        QFETCH(QString, col);
        TForm3 form;
        form.show();
        // Splitting an empty string gives one empty line, so the "empty" row also loads a text,
        // and the panels show numbers.
        form.openOutputPage(text.split(u'\n'), QStringLiteral("Korvel"));
        QTextCursor cursor = pane(form)->textCursor();
        // The first call puts both ends of the selection on the anchor; the second moves the caret
        // alone. In the other order the selection would be lost.
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        pane(form)->setTextCursor(cursor);
        QCOMPARE(panel(form, 1), line);
        QCOMPARE(panel(form, 2), col);
        QCOMPARE(panel(form, 3), QStringLiteral(" "));
    }

    void statusLineCountsWrappedLines()
    {
        TForm3 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString longLine = QStringLiteral("word ").repeated(200); // several screen lines
        form.openOutputPage({longLine, QStringLiteral("abc")}, QStringLiteral("Korvel"));
        QPlainTextEdit *edit = pane(form);
        QTextBlock first = edit->document()->firstBlock();
        // Called for its side effect: asking for the rectangle makes the layout break the
        // paragraph into screen lines. Without it, lineCount() below could be read before there
        // are any.
        edit->document()->documentLayout()->blockBoundingRect(first);
        const int wrapped = first.layout()->lineCount();
        // Guards the rest of the test: with no wrapping, the count of screen lines and the count
        // of paragraphs would agree and nothing would be checked.
        QVERIFY(wrapped > 2);

        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(first.next().position() + 2);
        edit->setTextCursor(cursor);
        QCOMPARE(panel(form, 1), QStringLiteral("Line:%1").arg(wrapped + 1));
        QCOMPARE(panel(form, 2), QStringLiteral("Col: 3"));

        // The column counts from the start of the screen line.
        const QTextLine second = first.layout()->lineAt(1);
        // textStart() counts from the start of the paragraph. This is the first one, at position
        // 0, so the number also serves as a position in the document. Three characters further on
        // is column 4.
        cursor.setPosition(second.textStart() + 3);
        edit->setTextCursor(cursor);
        QCOMPARE(panel(form, 1), QStringLiteral("Line:2"));
        QCOMPARE(panel(form, 2), QStringLiteral("Col: 4"));
    }

    // Context menu keys first (pane focused), then the window menu, then the
    // pane's own keys.
    void keysWithPaneFocused()
    {
        TForm3 form;
        showActive(form);
        QPlainTextEdit *edit = pane(form);
        form.openOutputPage({"hello world"}, QStringLiteral("Korvel"));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();

        // Ctrl+X belongs to Cut2 and to Exit1. With the pane focused the context menu's item must
        // win; otherwise the window would close with the text still in it.
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier); // cuts, does not exit
        QVERIFY(form.isVisible());
        QCOMPARE(edit->toPlainText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hello world"));

        // Undo brings the text back but leaves the clipboard filled, and the paste below relies on
        // that.
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); // undo
        QCOMPARE(edit->toPlainText(), QStringLiteral("hello world"));

        edit->moveCursor(QTextCursor::End);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); // paste at the caret
        QCOMPARE(edit->toPlainText(), QStringLiteral("hello worldhello world"));

        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); // Save As, never select-all
        QCOMPARE(dialogs->saveAsked().size(), 1);
        // The paste left no selection, so one found here could only come from the pane's own
        // select-all having taken the key.
        QVERIFY(!edit->textCursor().hasSelection());

        FindDialog *find = control<FindDialog>(form, QStringLiteral("FindDialog1"));
        QVERIFY(find && !find->isVisible());
        QTest::keyClick(edit, Qt::Key_F3);
        QVERIFY(find->isVisible());
        // Put away so that the next key goes to the editor again.
        find->hide();

        // Shift+Enter makes an ordinary new line.
        edit->moveCursor(QTextCursor::End);
        QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
        // By default Shift+Enter in a Qt text pane puts in a line separator, which stays within
        // the same paragraph. The text was a single paragraph until now, so a count of 2 shows
        // that a real line break was made.
        QCOMPARE(edit->document()->blockCount(), 2);
    }

    // The counterpart of keysWithPaneFocused. With the focus on a tool button the context menu's
    // keys are out of play: F3 does nothing, and Ctrl+X reaches Exit1.
    void keysWithFocusElsewhere()
    {
        TForm3 form;
        showActive(form);
        auto *button = control<QToolButton>(form, QStringLiteral("SpeedButton1"));
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());

        QTest::keyClick(button, Qt::Key_F3); // finds only in the pane
        QVERIFY(!control<FindDialog>(form, QStringLiteral("FindDialog1"))->isVisible());
        QTest::keyClick(button, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(dialogs->saveAsked().size(), 1);
        QTest::keyClick(button, Qt::Key_X, Qt::ControlModifier); // Exit
        QTRY_VERIFY(!form.isVisible());
        // Still the start text: Ctrl+X closed the window and cut nothing on the way.
        QCOMPARE(pane(form)->toPlainText(), QStringLiteral("RichEdit1"));
    }

    // The hidden push buttons still answer to Alt+O, Alt+S, Alt+A, Alt+X.
    void accessKeysOfHiddenButtons()
    {
        const QString file = path(QStringLiteral("k.htm"));
        QVERIFY(put(file, "k"));
        TForm3 form;
        showActive(form);
        QWidget *edit = pane(form);
        edit->setFocus();
        dialogs->openAnswers << file;
        // A button's access key clicks it with a short animation.
        QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(dialogs->openAsked().size(), 1);
        QCOMPARE(label1(form), file);
        // No answer is queued, so this Save As is cancelled and the text keeps k.htm as its file.
        // That is why Alt+S below writes there without a dialog.
        QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(dialogs->saveAsked().size(), 1);
        // Moves the caret behind the "k", so the typed "2" gives "k2" and not "2k".
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, QStringLiteral("2"));
        QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(bytesOf(file), QByteArray("k2"));
        QTest::keyClick(edit, Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY(!form.isVisible());
    }

    void escapeDoesNotClose()
    {
        TForm3 form;
        showActive(form);
        QTest::keyClick(pane(form), Qt::Key_Escape);
        QVERIFY(form.isVisible());
    }

    // The close query: prompt, save, the preview read back.
    void closeQuery_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("reloads");
        // An answer of -1 means that no prompt is expected, so none is queued.
        QTest::newRow("unchanged") << false << -1 << true << true << 1;
        QTest::newRow("unchanged, no entry") << false << -1 << false << true << 0;
        QTest::newRow("no") << true << int(UserDialogs::No) << true << true << 1;
        // The window stays open, yet one reload is expected: the preview host is told whatever the
        // answer was.
        QTest::newRow("cancel") << true << int(UserDialogs::Cancel) << true << false << 1;
        QTest::newRow("closed box") << true << int(UserDialogs::Closed) << true << false << 1;
        // No file name is queued, so the save dialog that follows Yes is cancelled. The window
        // closes all the same and the text is not written.
        QTest::newRow("yes, save dialog cancelled") << true << int(UserDialogs::Yes) << true << true << 1;
    }

    void closeQuery()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, selected);
        QFETCH(bool, closes);
        QFETCH(int, reloads);
        FakePreviewHost host;
        host.selected = selected;
        TForm3 form;
        form.setPreviewHost(&host);
        form.show();
        if (changed)
            type(form, QStringLiteral("x"));
        if (answer >= 0)
            dialogs->confirmAnswers << UserDialogs::Answer(answer);
        // close() returns false when the window turns the close event down, which is how a
        // cancelled prompt shows.
        QCOMPARE(form.close(), closes);
        QCOMPARE(form.isVisible(), !closes);
        // Two blanks after "File" here, while the prompt of the menu commands has one. The two
        // texts are separate, and both are compared exactly.
        QCOMPARE(dialogs->confirmTexts(),
                 changed ? QStringList{QStringLiteral("File  has changed. Save now?")} : QStringList());
        QCOMPARE(host.reloads, reloads);
        QCOMPARE(dialogs->errors(), QStringList());
    }

    void closeQueryYesSavesTitledText()
    {
        const QString file = path(QStringLiteral("s.htm"));
        QVERIFY(put(file, "a\n"));
        FakePreviewHost host;
        TForm3 form;
        form.setPreviewHost(&host);
        dialogs->openAnswers << file;
        choose(form, "Open1");
        form.show();
        type(form, QStringLiteral("b"));
        dialogs->confirmAnswers << UserDialogs::Yes;
        QVERIFY(form.close());
        // The "b" went in at the start, and the file's own line end was kept.
        QCOMPARE(bytesOf(file), QByteArray("ba\n"));
        QCOMPARE(host.reloads, 1);
    }

    // A save that fails at closing keeps the window open with its text.
    void closeQueryFailingSaveKeepsWindow()
    {
        FakePreviewHost host;
        TForm3 form;
        form.setPreviewHost(&host);
        form.show();
        type(form, QStringLiteral("x"));
        dialogs->confirmAnswers << UserDialogs::Yes;
        // A folder as the target makes the write fail. That must count as a reason to stay open,
        // unlike a save dialog that was merely cancelled.
        dialogs->saveAnswers << dir->path();
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QCOMPARE(dialogs->errors().size(), 1);
        QVERIFY(modified(form));
    }

    // The real box: the text and its buttons, answered by a click.
    void closeQueryRealMessageBox()
    {
        // Puts the real dialogs back in, so a real message box opens and has to be answered from
        // within the test.
        setUserDialogs(nullptr);
        TForm3 form;
        form.show();
        type(form, QStringLiteral("x"));
        QString shownText;
        // Has to be set before close(), which does not return until the box is answered. The timer
        // fires inside the event loop that the box itself runs.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            shownText = box->text();
            for (QAbstractButton *button : box->buttons())
                if (button->text() == QLatin1String("Cancel"))
                    button->click();
        });
        QVERIFY(!form.close());
        QCOMPARE(shownText, QStringLiteral("File  has changed. Save now?"));
        QVERIFY(form.isVisible());
        // hide() sends no close event, so the changed text does not bring up the real box a second
        // time.
        form.hide();
    }

    // Shown modally, centred over the main window; Exit ends the showing.
    void modalShowing()
    {
        QWidget owner;
        owner.setGeometry(100, 100, 569, 474);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        TForm3 form(&owner);
        QPoint centreOffset;
        bool modal = false;
        // Set before showModalEditor(), which returns only when the showing has ended. What can be
        // seen only meanwhile is stored here and checked afterwards; without the Exit at the end
        // the call would not return.
        QTimer::singleShot(0, this, [&] {
            modal = QApplication::activeModalWidget() == &form;
            centreOffset = form.frameGeometry().center() - owner.frameGeometry().center();
            action(form, "Exit1")->trigger();
        });
        form.showModalEditor();
        QVERIFY(modal);
        // Leaves room for two pixels, since the centre of a rectangle is rounded to whole pixels.
        QVERIFY2(centreOffset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(centreOffset.x()).arg(centreOffset.y())));
        QVERIFY(!form.isVisible());
        // The state survives to the next showing.
        QCOMPARE(pane(form)->toPlainText(), QStringLiteral("RichEdit1"));
    }

    void printToPdf()
    {
        const QString pdf = path(QStringLiteral("out.pdf"));
        TForm3 form;
        form.openOutputPage({"first line", "second line"}, QStringLiteral("Korvel"));
        QString docName;
        // The flag tells Print from Print Setup. Output is sent to the PDF file only in the Print
        // call, so choosing set-up first must not create it.
        dialogs->printerAnswer = [&](QPrinter &printer, bool printing) {
            if (printing) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
            }
            return true;
        };
        choose(form, "PrintSetup1"); // set-up first: the same printer is used later
        choose(form, "Print1");
        QCOMPARE(dialogs->count(ScriptedDialogs::Printer), 2);
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(bytesOf(pdf).startsWith("%PDF"));
        QVERIFY(bytesOf(pdf).contains("My Document") || bytesOf(pdf).contains("\xFE\xFF\x00M\x00y"));

        // A cancelled print dialog prints nothing.
        QVERIFY(QFile::remove(pdf));
        dialogs->printerAnswer = [](QPrinter &, bool) { return false; };
        choose(form, "Print1");
        QVERIFY(!QFile::exists(pdf));
    }

    // File > Print Setup (Ctrl+R) is the real printer set-up dialog: the
    // printer chosen there is the one the next Print prints on.
    void printSetupChoosesThePrinterOfLaterPrints()
    {
        const QString pdf = path(QStringLiteral("setup.pdf"));
        TForm3 form;
        form.openOutputPage({"first line"}, QStringLiteral("Korvel"));
        showActive(form);
        setUserDialogs(nullptr); // the real dialogs
        QString title;
        QStringList buttons;
        // Set before the key is pressed, because the dialog holds up the key click until it
        // closes. If the fields are not found, OK is clicked all the same, so the run does not
        // hang and the missing PDF fails the test later.
        userinput::whenModalOpens([&](QWidget *dialog) {
            title = dialog->windowTitle();
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
            if (printers && fileName) {
                printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
                fileName->setText(pdf);
            }
            auto *box = dialog->findChild<QDialogButtonBox *>();
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QTest::keyClick(pane(form), Qt::Key_R, Qt::ControlModifier);
        // The script is put back before the checks: Print below must be answered by it and not by
        // a real dialog.
        setUserDialogs(dialogs);
        QCOMPARE(title, QStringLiteral("Print Setup"));
        QVERIFY2(buttons.contains(QStringLiteral("OK")), qPrintable(buttons.join(u',')));
        QVERIFY(!QFile::exists(pdf)); // set up, not printed
        showActive(form);             // the window manager gives the focus back

        // Accepts the print but sets no output file. The PDF can therefore appear only if the
        // printer kept what was chosen in the set-up dialog.
        dialogs->printerAnswer = [](QPrinter &, bool printing) { return printing; };
        QTest::keyClick(pane(form), Qt::Key_P, Qt::ControlModifier);
        // One entry only: the set-up went through the real dialog and was not recorded by the
        // script.
        QCOMPARE(dialogs->texts(ScriptedDialogs::Printer), QStringList{QStringLiteral("print")});
        QVERIFY(bytesOf(pdf).startsWith("%PDF"));
    }

    void fontAppliesToSelectionForDisplayOnly()
    {
        TForm3 form;
        form.openOutputPage({"abc def"}, QStringLiteral("Korvel"));
        QFont seen;
        QColor seenColour;
        dialogs->fontAnswer = [&](QFont &font, QColor &colour) {
            // What the editor offers is copied before it is changed, so the preset and the choice
            // can be checked apart.
            seen = font;
            seenColour = colour;
            font.setBold(true);
            font.setPointSize(20);
            colour = Qt::red;
            return true;
        };
        QTextCursor cursor = pane(form)->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        pane(form)->setTextCursor(cursor);
        choose(form, "Font1");
        QCOMPARE(seen, pane(form)->font());                                // preset with the pane's base font
        QCOMPARE(seenColour, pane(form)->palette().color(QPalette::Text)); // and its text colour
        QTextCursor probe(pane(form)->document());
        // charFormat() describes the character before the cursor. Position 2 therefore looks at
        // "b", inside the selection from 0 to 3, and position 6 below looks at "e", outside it.
        probe.setPosition(2);
        QVERIFY(probe.charFormat().font().bold());
        QCOMPARE(probe.charFormat().foreground().color(), QColor(Qt::red));
        probe.setPosition(6);
        QVERIFY(!probe.charFormat().font().bold());
        QVERIFY(probe.charFormat().foreground().style() == Qt::NoBrush);
        // Qt counts a change of format as a change of the document. The editor has to keep it out
        // of the flag, or choosing a font would lead to a prompt to save text that is the same.
        QVERIFY(!modified(form));
        QCOMPARE(pane(form)->toPlainText(), QStringLiteral("abc def"));
    }

    void findAndReplace()
    {
        TForm3 form;
        form.show();
        auto *find = control<FindDialog>(form, QStringLiteral("FindDialog1"));
        auto *replace = control<ReplaceDialog>(form, QStringLiteral("ReplaceDialog1"));
        QVERIFY(find->options().testFlag(FindOption::frMatchCase));
        QVERIFY(find->options().testFlag(FindOption::frHideUpDown));
        QVERIFY(replace->options().testFlag(FindOption::frMatchCase));
        QVERIFY(replace->options().testFlag(FindOption::frDisableUpDown));

        // Positions: "abc" at 2, the line break at 7, "ABC" at 8 and the second "abc" at 12. The
        // finds below must therefore stop at 2, then at 12.
        form.openOutputPage({"xxabcxx", "ABC abc"}, QStringLiteral("Korvel"));
        choose(form, "Find3");
        QVERIFY(find->isVisible());
        find->setFindText(QStringLiteral("abc"));
        emit find->find();
        QCOMPARE(pane(form)->textCursor().selectedText(), QStringLiteral("abc"));
        QCOMPARE(pane(form)->textCursor().selectionStart(), 2);
        emit find->find(); // match case: skips ABC
        QCOMPARE(pane(form)->textCursor().selectionStart(), 12);
        emit find->find();
        QCOMPARE(dialogs->informations(), QStringList{QStringLiteral("Find has reached the end of the page.")});
        // A find that comes to the end leaves the last match selected and does not start again
        // from the top.
        QCOMPARE(pane(form)->textCursor().selectionStart(), 12);
        QVERIFY(!modified(form)); // a find leaves the flag alone

        // Replace All works from the caret on. Left at the last match, it would miss the first
        // "abc".
        pane(form)->moveCursor(QTextCursor::Start);
        choose(form, "Find2");
        replace->setFindText(QStringLiteral("abc"));
        replace->setReplaceText(QStringLiteral("Q"));
        QTest::mouseClick(replace->findChild<QPushButton *>(QStringLiteral("replaceAllButton")), Qt::LeftButton);
        QCOMPARE(pane(form)->toPlainText(), QStringLiteral("xxQxx\nABC Q"));
        QVERIFY(modified(form));
        // One message from the last find and one from Replace All, which also ends by reaching the
        // end of the page.
        QCOMPARE(dialogs->informations().size(), 2);
    }

    void browserRefusesChangedText()
    {
        TForm3 form;
        form.openOutputPage({"x"}, QStringLiteral("Korvel"));
        type(form, QStringLiteral("y"));
        QTest::mouseClick(control<QToolButton>(form, QStringLiteral("SpeedButton9")), Qt::LeftButton);
        QCOMPARE(dialogs->plains(), QStringList{QStringLiteral("Please save the file first")});
        // The button only tells the user to save; it neither saves nor clears the flag by itself.
        QVERIFY(modified(form));
    }

    // The browser gets the saved file's full path as one argument, whatever
    // characters its name holds, and no shell sees it.
    void browserLaunch_data()
    {
        QTest::addColumn<QString>("name");
        // Passed on as a bare name, this would look like an option to the program that is started.
        QTest::newRow("leading dash") << QStringLiteral("-x.htm");
        // In a URL "#" begins a fragment and "%20" means a blank, so a path turned into a URL
        // without escaping would come out as another file.
        QTest::newRow("space hash percent") << QStringLiteral("a b#c%20.htm");
        QTest::newRow("shell substitution") << QStringLiteral("$(touch p).htm");
    }

    void browserLaunch()
    {
        QFETCH(QString, name);
        const QString record = path(QStringLiteral("args.txt"));
        const QString script = path(QStringLiteral("fake browser.sh"));
        // Writes one line per argument, so a name split at its blank would show as several lines.
        // The list goes to a .tmp file and is then renamed: the test waits for the final name and
        // must not read a half-written one.
        QVERIFY(put(
            script,
            QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                .arg(record)
                .toUtf8()));
        QVERIFY(
            QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QString config = path(QStringLiteral("config"));
        const QString data = path(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(config) && QDir().mkpath(data + QStringLiteral("/applications")));
        QVERIFY(
            put(config + QStringLiteral("/mimeapps.list"), "[Default Applications]\ntext/html=fakebrowser.desktop\n"));
        // The script's own path has a blank in it, so the Exec line needs the quotes.
        QVERIFY(
            put(data + QStringLiteral("/applications/fakebrowser.desktop"),
                QStringLiteral("[Desktop Entry]\nType=Application\nName=Fake\nExec=\"%1\" %u\n").arg(script).toUtf8()));
        const QByteArray keys[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                   "XDG_CURRENT_DESKTOP"};
        // qgetenv gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing. The restore below tells them apart with isNull() and removes
        // only those that were not there.
        QHash<QByteArray, QByteArray> saved;
        for (const QByteArray &key : keys)
            saved.insert(key, qgetenv(key.constData()));
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        // This folder is never made, so no system-wide choice of browser can come before the one
        // set up here.
        qputenv("XDG_CONFIG_DIRS", path(QStringLiteral("none")).toUtf8());
        qputenv("XDG_DATA_HOME", data.toUtf8());
        // The system's folders stay last, for the MIME type database.
        qputenv("XDG_DATA_DIRS", path(QStringLiteral("none")).toUtf8() + ":/usr/local/share:/usr/share");
        qunsetenv("XDG_CURRENT_DESKTOP");
        // Runs however the test is left, also when a failing check returns early, so the changed
        // environment does not reach the next row.
        const auto restore = qScopeGuard([&] {
            for (const QByteArray &key : keys)
                if (saved.value(key).isNull())
                    qunsetenv(key.constData());
                else
                    qputenv(key.constData(), saved.value(key));
        });

        const QString work = path(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(work));
        ProjectFolders folders;
        folders.setCurrentFolder(work);
        const QString page = work + u'/' + name;
        QVERIFY(put(page, "<html></html>\n"));
        TForm3 form;
        form.setFolders(&folders);
        dialogs->openAnswers << name; // relative: taken in the current folder
        choose(form, "Open1");
        QCOMPARE(label1(form), page);
        showActive(form);
        userinput::click(control<QToolButton>(form, QStringLiteral("SpeedButton9")));
        QTRY_VERIFY(QFile::exists(record));
        // The whole path on a single line: one argument, with nothing expanded, decoded or split.
        QCOMPARE(QString::fromUtf8(bytesOf(record)), page + u'\n');
        QVERIFY(!QFile::exists(work + QStringLiteral("/p")));
        QCOMPARE(dialogs->plains(), QStringList());
    }
};

QTEST_MAIN(TestTForm3)
#include "tst_tform3.moc"
