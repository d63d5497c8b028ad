// The main window on the paths a person takes, with real clicks, keys,
// context menus and message boxes: nothing the user typed is lost without a
// question, and each answer is honoured.

#include "app/programwindows.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"
#include "support/userinput.h"
#include "ui/common/programlook.h"
#include "ui/document/panedocument.h"
#include "ui/editor/tform3.h"
#include "ui/main/tform1.h"
#include "ui/main/tform2.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace korvel;
namespace ui = userinput;

class TestPreviewPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typedTextIsNeverLostSilently_data();
    void typedTextIsNeverLostSilently();
    void textThatIsNotTheSelectedFile();
    void titleFromThePaneOrTheFile();
    void latin1FileIsNotTurnedIntoUtf8Silently_data();
    void latin1FileIsNotTurnedIntoUtf8Silently();
    void fileChangedOnDisk_data();
    void fileChangedOnDisk();
    void editorFindDialogsCloseWithTheEditor();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Starts the program in the test's folder, and takes its pages through
    // Select Directory and OK.
    void startAndOpenTheFolder(const QStringList &names);
    // A click on an entry, then a click into the preview and typed text.
    void selectAndType(int row, const QString &text);
    EntryListBox *list(const char *name) { return control<EntryListBox>(m_form, name); }
    QPlainTextEdit *pane() { return control<QPlainTextEdit>(m_form, "RichEdit2"); }
    QString label(const char *name) { return control<QLabel>(m_form, name)->text(); }
    void pressSave() { QTest::keyClick(pane(), Qt::Key_S, Qt::ControlModifier); }

    ScriptedDialogs m_dialogs;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProgramWindows> m_program;
    TForm1 *m_form = nullptr;
};

void TestPreviewPaths::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    applyProgramLook(*qApp);
}

void TestPreviewPaths::init()
{
    m_dialogs = ScriptedDialogs();
    setUserDialogs(&m_dialogs);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestPreviewPaths::cleanup()
{
    m_program.reset();
    m_form = nullptr;
    setUserDialogs(nullptr);
    m_dir.reset();
}

void TestPreviewPaths::startAndOpenTheFolder(const QStringList &names)
{
    for (const QString &name : names) {
        if (!QFile::exists(path(name)))
            QVERIFY(put(path(name), "<html><title>Title of " + name.toUtf8() + "</title></html>\n"));
    }
    m_program = std::make_unique<ProgramWindows>(QFileInfo(m_dir->path()).canonicalFilePath());
    m_form = m_program->Form1;
    QVERIFY(ui::activate(m_form));
    ui::click(control(m_form, "selectFilesbutton"));
    QTRY_VERIFY(m_program->Form2->isVisible());
    ui::click(control(m_program->Form2, "BitBtn1"));
    QTRY_VERIFY(!m_program->Form2->isVisible());
    QCOMPARE(listItems(list("ListBox1")), names);
    // The desktop gives the focus back to the main window (the offscreen
    // platform does not).
    QVERIFY(ui::activate(m_form));
}

void TestPreviewPaths::selectAndType(int row, const QString &text)
{
    ui::clickRow(list("ListBox1"), row);
    ui::click(pane()->viewport(), Qt::LeftButton, QPoint(2, 2));
    QTest::keyClick(pane(), Qt::Key_Home, Qt::ControlModifier);
    ui::type(pane(), text);
}

// ---------------------------------------------------------------------------

// Every way the preview's typed text could be replaced asks first, in a real
// message box; Save writes the text to its file and goes on, Discard goes on
// without it, Cancel leaves everything as it was.
void TestPreviewPaths::typedTextIsNeverLostSilently_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("answer");
    for (const char *way : {"another entry", "the same entry again", "Select Directory", "Delete Selected Item",
                            "Add Titles to All Descriptions", "Open this file in the text editor", "Exit"}) {
        for (const char *answer : {"Save", "Discard", "Cancel"})
            QTest::addRow("%s, %s", way, answer) << QString::fromLatin1(way) << QString::fromLatin1(answer);
    }
}

void TestPreviewPaths::typedTextIsNeverLostSilently()
{
    QFETCH(QString, way);
    QFETCH(QString, answer);
    startAndOpenTheFolder({"a.htm", "b.htm"});
    const QByteArray original = bytesOf(path("a.htm"));
    selectAndType(0, QStringLiteral("typed "));
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));

    // The real boxes, answered with the mouse as they come: "Exit Program?"
    // first on the way out; the editor, when it opens, is closed at once.
    setUserDialogs(nullptr);
    QStringList buttons;
    if (way == QLatin1String("Exit"))
        buttons << QStringLiteral("Yes");
    buttons << answer;
    QString asked;
    bool editorShown = false;
    std::function<void()> answerNext = [&] {
        ui::whenModalOpens([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                editorShown = qobject_cast<TForm3 *>(modal) != nullptr;
                modal->close();
                return;
            }
            if (box->text() != QLatin1String("Exit Program?"))
                asked = box->text();
            const QString button = buttons.takeFirst();
            for (QAbstractButton *b : box->buttons()) {
                if (QString(b->text()).remove(u'&') == button) {
                    QTest::mouseClick(static_cast<QWidget *>(b), Qt::LeftButton);
                    break;
                }
            }
            // Next the editor, unless the user cancelled.
            if (!buttons.isEmpty()
                || (way == QLatin1String("Open this file in the text editor") && button != QLatin1String("Cancel")))
                answerNext();
        });
    };
    answerNext();

    if (way == QLatin1String("another entry")) {
        ui::clickRow(list("ListBox1"), 1);
    } else if (way == QLatin1String("the same entry again")) {
        ui::clickRow(list("ListBox1"), 0);
    } else if (way == QLatin1String("Select Directory")) {
        ui::click(control(m_form, "selectFilesbutton"));
    } else if (way == QLatin1String("Delete Selected Item")) {
        ui::click(control(m_form, "DeleteSelectedItemButton"));
    } else if (way == QLatin1String("Add Titles to All Descriptions")) {
        QVERIFY(ui::chooseFromMenuBar(m_form->menuBar(), {"Tools", "Add Titles to All Descriptions"}));
    } else if (way == QLatin1String("Open this file in the text editor")) {
        QVERIFY(ui::contextMenu(pane()->viewport(), {20, 20}, way));
    } else if (way == QLatin1String("Exit")) {
        QVERIFY(ui::chooseFromMenuBar(m_form->menuBar(), {"File", "Exit"}));
    }
    QTRY_VERIFY(!QApplication::activeModalWidget());
    setUserDialogs(&m_dialogs);
    QCOMPARE(asked, "Save changes to " + path("a.htm") + "?");

    const QByteArray typedFile = "typed " + original;
    if (answer == QLatin1String("Cancel")) {
        // As the user left it.
        QCOMPARE(bytesOf(path("a.htm")), original);
        QVERIFY(pane()->toPlainText().startsWith(QStringLiteral("typed <html>")));
        QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));
        QCOMPARE(m_form->entries().selectedIndex(), 0);
        QCOMPARE(list("ListBox1")->currentRow(), 0);
        QCOMPARE(list("ListBox2")->currentRow(), 0);
        QVERIFY(isRowSelected(list("ListBox1"), 0));
        QCOMPARE(listItems(list("ListBox1")), (QStringList{"a.htm", "b.htm"}));
        QCOMPARE(listItems(list("ListBox2")), (QStringList{"a.htm", "b.htm"}));
        QVERIFY(m_form->isVisible());
        QVERIFY(!m_program->Form2->isVisible());
        return;
    }
    QCOMPARE(bytesOf(path("a.htm")), answer == QLatin1String("Save") ? typedFile : original);
    QVERIFY(!m_form->preview()->hasUnsavedEdits());
    if (way == QLatin1String("another entry")) {
        QCOMPARE(m_form->entries().selectedIndex(), 1);
        QCOMPARE(pane()->toPlainText(), QStringLiteral("<html><title>Title of b.htm</title></html>\n"));
    } else if (way == QLatin1String("the same entry again")) {
        QCOMPARE(pane()->toPlainText(), QString::fromUtf8(bytesOf(path("a.htm"))));
    } else if (way == QLatin1String("Select Directory")) {
        QTRY_VERIFY(m_program->Form2->isVisible());
        QVERIFY(pane()->document()->isEmpty());
    } else if (way == QLatin1String("Delete Selected Item")) {
        QCOMPARE(listItems(list("ListBox1")), QStringList{"b.htm"});
    } else if (way == QLatin1String("Add Titles to All Descriptions")) {
        QCOMPARE(listItems(list("ListBox2")), (QStringList{"Title of a.htm", "Title of b.htm"}));
    } else if (way == QLatin1String("Open this file in the text editor")) {
        QVERIFY(editorShown);
        // Its closing read the file back.
        QCOMPARE(pane()->toPlainText(), QString::fromUtf8(bytesOf(path("a.htm"))));
    } else if (way == QLatin1String("Exit")) {
        QVERIFY(!m_form->isVisible());
    }
}

// After a failed load the pane holds another file's text: the window says
// so, Save stays off, and Save As in the pane's menu keeps the text.
void TestPreviewPaths::textThatIsNotTheSelectedFile()
{
    startAndOpenTheFolder({"a.htm", "b.htm"});
    QVERIFY(QFile::remove(path("b.htm")));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("b.htm"))); // a folder now
    selectAndType(0, QStringLiteral("mine "));
    m_dialogs.saveChangesAnswers << UserDialogs::Discard;
    ui::clickRow(list("ListBox1"), 1);
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot open file " + path("b.htm") + "\nIs a directory"});
    QCOMPARE(label("Label6"), QStringLiteral("Not the selected entry's file"));
    QVERIFY(!control<QAction>(m_form, "Save1")->isEnabled());

    // Typed again, the text is still not b.htm's; Save As keeps it.
    ui::click(pane()->viewport(), Qt::LeftButton, QPoint(2, 2));
    QTest::keyClicks(pane(), QStringLiteral("more "));
    pressSave();
    QVERIFY(QFileInfo(path("b.htm")).isDir());
    m_dialogs.saveAnswers << path("kept.htm");
    QVERIFY(ui::contextMenu(pane()->viewport(), {20, 20}, QStringLiteral("Save As ...")));
    QVERIFY(bytesOf(path("kept.htm")).startsWith("more mine <html>"));
    QCOMPARE(bytesOf(path("a.htm")), QByteArray("<html><title>Title of a.htm</title></html>\n"));
    QCOMPARE(m_dialogs.saveAsked().size(), 1);
}

// "Add Title from Fiile" takes the title of the text shown; only when the
// pane could not show the selected file is the file read; the project is
// marked not saved in every case.
void TestPreviewPaths::titleFromThePaneOrTheFile()
{
    // A page too large for the pane, with its title at the start.
    QVERIFY(put(path("big.htm"), "<title>Big one</title>"));
    QVERIFY(QFile::resize(path("big.htm"), qint64(30) << 20));
    startAndOpenTheFolder({"a.htm", "big.htm"});
    auto *button = control(m_form, "InsertTitleButton2");

    // Right after Select Directory the pane is empty: no title, no file read.
    ui::clickRow(list("ListBox1"), 0);
    ui::click(control(m_form, "selectFilesbutton"));
    ui::click(control(m_program->Form2, "BitBtn2"));
    QVERIFY(QFile::remove(path("a.htm")));
    ui::click(button);
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"a.htm", "big.htm"}));
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    QVERIFY(m_dialogs.errors().isEmpty());

    // The pane could not show big.htm: its title comes from the file.
    ui::clickRow(list("ListBox1"), 1);
    QCOMPARE(m_dialogs.errors().size(), 1);
    ui::click(button);
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"a.htm", "Big one"}));
    QCOMPARE(control<QLineEdit>(m_form, "Edit1")->text(), QStringLiteral("Big one"));

    // The file cannot be read now: the error, and the status still changes.
    ui::click(control(m_form, "SaveProjectButton"));
    QCOMPARE(label("Label7"), QStringLiteral("Project Saved"));
    QVERIFY(QFile::remove(path("big.htm")));
    ui::click(button);
    QCOMPARE(m_dialogs.errors().size(), 2);
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
}

// A Latin-1 page with a character typed that Latin-1 cannot hold: asked
// before it is written as UTF-8; Cancel leaves the file as it was.
void TestPreviewPaths::latin1FileIsNotTurnedIntoUtf8Silently_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("Save as UTF-8") << true;
    QTest::newRow("Cancel") << false;
}

void TestPreviewPaths::latin1FileIsNotTurnedIntoUtf8Silently()
{
    QFETCH(bool, agree);
    const QByteArray latin1 = "<meta charset=iso-8859-1><title>Caf\xe9</title>\n";
    QVERIFY(put(path("a.htm"), latin1));
    startAndOpenTheFolder({"a.htm"});
    selectAndType(0, QString::fromUtf8("\xe2\x82\xac ")); // the euro sign

    setUserDialogs(nullptr);
    QString asked;
    ui::answerMessageBox(agree ? QStringLiteral("Save as UTF-8") : QStringLiteral("Cancel"), &asked);
    pressSave();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    setUserDialogs(&m_dialogs);
    QCOMPARE(asked, path("a.htm") + " is Latin-1; save it as UTF-8?");
    // The desktop gives the focus back to the window the box was over.
    QVERIFY(ui::activate(m_form));
    if (agree) {
        QCOMPARE(bytesOf(path("a.htm")), "\xe2\x82\xac " + QString::fromLatin1(latin1).toUtf8());
        QCOMPARE(label("Label6"), QString());
        // Later saves stay UTF-8 without a question.
        QTest::keyClicks(pane(), QStringLiteral("x"));
        pressSave();
        QVERIFY(m_dialogs.confirmSaveTexts().isEmpty());
    } else {
        QCOMPARE(bytesOf(path("a.htm")), latin1);
        QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));
        // A character Latin-1 has is written as Latin-1.
        QTest::keyClick(pane(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(pane(), Qt::Key_Delete);
        ui::type(pane(), QString::fromUtf8("\xc3\xa9"));
        pressSave();
        QCOMPARE(bytesOf(path("a.htm")), "\xe9 " + latin1);
    }
}

// A file another program changed or removed since it was loaded: Save asks
// before overwriting or re-creating it.
void TestPreviewPaths::fileChangedOnDisk_data()
{
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("agree");
    QTest::newRow("changed, overwrite") << false << true;
    QTest::newRow("changed, cancel") << false << false;
    QTest::newRow("removed, save again") << true << true;
    QTest::newRow("removed, cancel") << true << false;
}

void TestPreviewPaths::fileChangedOnDisk()
{
    QFETCH(bool, removed);
    QFETCH(bool, agree);
    startAndOpenTheFolder({"a.htm"});
    selectAndType(0, QStringLiteral("mine "));
    if (removed) {
        QVERIFY(QFile::remove(path("a.htm")));
    } else {
        QVERIFY(put(path("a.htm.new"), "theirs\n"));
        QVERIFY(::rename(QFile::encodeName(path("a.htm.new")).constData(), QFile::encodeName(path("a.htm")).constData())
                == 0);
    }
    m_dialogs.confirmSaveAnswers << agree;
    pressSave();
    QCOMPARE(m_dialogs.confirmSaveTexts(),
             QStringList{path("a.htm")
                         + (removed ? " was removed from disk since it was opened. Save it again?"
                                    : " was changed on disk since it was opened. Overwrite it?")});
    if (agree) {
        QVERIFY(bytesOf(path("a.htm")).startsWith("mine <html>"));
        // Saved: the next save asks nothing.
        QTest::keyClicks(pane(), QStringLiteral("x"));
        pressSave();
        QCOMPARE(m_dialogs.confirmSaveTexts().size(), 1);
    } else {
        QCOMPARE(QFile::exists(path("a.htm")), !removed);
        if (!removed)
            QCOMPARE(bytesOf(path("a.htm")), QByteArray("theirs\n"));
        QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));
    }
}

// The editor's find and replace dialogs close with the editor: they would
// act on a text nobody sees.
void TestPreviewPaths::editorFindDialogsCloseWithTheEditor()
{
    startAndOpenTheFolder({"a.htm"});
    ui::clickRow(list("ListBox1"), 0);
    TForm3 *editor = m_program->Form3;
    bool dialogShown = false;
    ui::whenModalOpens([&](QWidget *) {
        QVERIFY(ui::chooseFromMenuBar(editor->findChild<QMenuBar *>(), {"Find", "Replace"}));
        auto *replace = editor->findChild<QDialog *>(QStringLiteral("ReplaceDialog1"));
        dialogShown = replace && replace->isVisible();
        editor->close();
    });
    QVERIFY(ui::contextMenu(pane()->viewport(), {20, 20}, QStringLiteral("Open this file in the text editor")));
    QTRY_VERIFY(!editor->isVisible());
    QVERIFY(dialogShown);
    QVERIFY(!editor->findChild<QDialog *>(QStringLiteral("ReplaceDialog1"))->isVisible());
}

QTEST_MAIN(TestPreviewPaths)
#include "tst_tform1_previewpaths.moc"
