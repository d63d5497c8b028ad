// The whole program in one process: its seven windows built in the order and
// with the wiring of program start, then used as a person would, by clicks and
// keys: choose a folder of pages in the directory dialog, describe a page,
// write a table of contents, save the project, and leave the program.
#include "app/programwindows.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "ui/common/entrylistbox.h"
#include "ui/common/icons.h"
#include "ui/common/programlook.h"
#include "ui/common/userdialogs.h"
#include "ui/dialogs/tform4.h"
#include "ui/dialogs/tform5.h"
#include "ui/dialogs/tokrightdlg.h"
#include "ui/dialogs/tusefullinksdlg1.h"
#include "ui/editor/tform3.h"
#include "ui/main/tform1.h"
#include "ui/main/tform2.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace korvel;

namespace {

// The texts of an entry list's rows: the model's column it shows.
QModelIndex rowIndex(const EntryListBox *list, int row)
{
    return list->model()->index(row, list->modelColumn());
}

QStringList itemTexts(const EntryListBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        texts << rowIndex(list, i).data().toString();
    return texts;
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chooseDescribeWriteExit();
    void saveProjectThenExit();
    void folderGivenAtStart();

private:
    void startProgram(const QString &folder);
    void endProgram();
    void chooseFolderAndDescribe();
    void exitAnsweringYes();
    template <typename T>
    T *control(QWidget *window, const char *name)
    {
        T *w = window->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning("no control %s in %s", name, window->metaObject()->className());
        return w;
    }
    void click(QWidget *window, const char *buttonName)
    {
        auto *button = control<QAbstractButton>(window, buttonName);
        QVERIFY(button);
        QVERIFY2(button->isEnabled(), buttonName);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QString m_start; // the folder the program starts in, canonical
    QString m_pages; // the folder of pages, canonical
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedDialogs m_dialogs;

    // The windows, as program start makes them.
    std::unique_ptr<ProgramWindows> m_program;
    QPointer<TForm1> Form1;
    QPointer<TForm2> Form2;
    QPointer<TOKRightDlg> OKRightDlg;
    TForm4 *Form4 = nullptr;
    QPointer<TForm3> Form3;
    TForm5 *Form5 = nullptr;
    QPointer<TUsefulLinksDlg1> UsefulLinksDlg1;
};

void TestEndToEnd::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    QApplication::setDesktopFileName(QStringLiteral("org.korvel.Korvel"));
    applyProgramLook(*qApp);
    QApplication::setWindowIcon(korvelIcon());
}

void TestEndToEnd::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The program starts somewhere else than the folder of pages.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("start")));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("My Pages")));
    m_start = QDir(m_dir->filePath(QStringLiteral("start"))).canonicalPath();
    m_pages = QDir(m_dir->filePath(QStringLiteral("My Pages"))).canonicalPath();
    const QString &pages = m_pages;
    QVERIFY(put(pages + "/a.htm", "<html><head><title>Home</title></head><body>A</body></html>\r\n"));
    QVERIFY(put(pages + "/b page.htm", "<html><head><title>Two</title></head><body>B</body></html>\n"));
    QVERIFY(put(pages + "/c.html", "<HTML><HEAD><TITLE>Three</TITLE></HEAD></HTML>\n"));
    QVERIFY(put(pages + "/notes.txt", "not a page\n"));

    // Only the questions the test answers are expected; any other is
    // answered No and, like every other box or dialog, shows in unscripted().
    m_dialogs.unscriptedConfirm = UserDialogs::No;
    setUserDialogs(&m_dialogs);
    startProgram(m_start);
}

// Program start in a folder: the seven windows in their order, then the
// wiring.
void TestEndToEnd::startProgram(const QString &folder)
{
    m_program = std::make_unique<ProgramWindows>(folder);
    Form1 = m_program->Form1;
    Form2 = m_program->Form2;
    OKRightDlg = m_program->OKRightDlg;
    Form4 = m_program->Form4;
    Form3 = m_program->Form3;
    Form5 = m_program->Form5;
    UsefulLinksDlg1 = m_program->UsefulLinksDlg1;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

// Program end: the windows are destroyed.
void TestEndToEnd::endProgram()
{
    m_program.reset();
    Form4 = nullptr;
    Form5 = nullptr;
}

void TestEndToEnd::cleanup()
{
    endProgram();
    setUserDialogs(nullptr);
    m_dialogs = ScriptedDialogs();
    m_dir.reset();
}

// Select Directory, browse to the folder of pages, OK; then select the second
// page and type its description.
void TestEndToEnd::chooseFolderAndDescribe()
{
    auto *ListBox1 = control<EntryListBox>(Form1, "ListBox1");
    auto *ListBox2 = control<EntryListBox>(Form1, "ListBox2");
    auto *Edit1 = control<QLineEdit>(Form1, "Edit1");
    auto *Label1 = control<QLabel>(Form1, "Label1");
    auto *Label7 = control<QLabel>(Form1, "Label7");
    QVERIFY(ListBox1 && ListBox2 && Edit1 && Label1 && Label7);

    // "Select Directory" shows the directory dialog without blocking.
    click(Form1, "selectFilesbutton");
    QTRY_VERIFY(Form2->isVisible());
    QVERIFY(!Form2->isModal());

    // Browsing there makes the folder current; OK takes its pages.
    QVERIFY(Form2->openDirectory(m_pages));
    QCOMPARE(Form1->folders().currentFolder(), m_pages);
    QCOMPARE(Label1->text(), m_pages);
    click(Form2, "BitBtn1");
    QTRY_VERIFY(!Form2->isVisible());
    const QStringList names{"a.htm", "b page.htm", "c.html"};
    QCOMPARE(itemTexts(ListBox1), names);
    QCOMPARE(itemTexts(ListBox2), names);

    // Select the second page and describe it: type, then Enter.
    QTest::mouseClick(ListBox1->viewport(), Qt::LeftButton, {}, ListBox1->visualRect(rowIndex(ListBox1, 1)).center());
    QCOMPARE(ListBox2->currentRow(), 1);
    QCOMPARE(Edit1->text(), QStringLiteral("b page.htm"));
    Edit1->selectAll();
    QTest::keyClicks(Edit1, QStringLiteral("Second page"));
    QTest::keyClick(Edit1, Qt::Key_Return);
    QCOMPARE(itemTexts(ListBox2), (QStringList{"a.htm", "Second page", "c.html"}));
    QCOMPARE(Label7->text(), QStringLiteral("Project Not Saved .."));
}

// File > Exit answered Yes, with the event loop running as in the program:
// the loop must return, which is the program's end.
void TestEndToEnd::exitAnsweringYes()
{
    auto *Exit1 = Form1->findChild<QAction *>(QStringLiteral("Exit1"));
    QVERIFY(Exit1);
    // "Exit Program?", or with unsaved entries "Save the project before
    // exiting?": Yes or Discard.
    m_dialogs.confirmAnswers = {UserDialogs::Yes};
    m_dialogs.saveChangesAnswers = {UserDialogs::Discard};
    bool timedOut = false;
    QTimer::singleShot(0, Exit1, &QAction::trigger);
    QTimer::singleShot(10000, qApp, [&] {
        timedOut = true;
        QApplication::quit();
    });
    QApplication::exec();
    QVERIFY2(!timedOut, "the program did not end after Yes");
    QVERIFY(!Form1->isVisible());
    QVERIFY(!Form2->isVisible());
}

// The road of a typical use, to the end of the program.
void TestEndToEnd::chooseDescribeWriteExit()
{
    const QString start = m_start;
    QVERIFY(QDir(start).entryList(QDir::Files).isEmpty()); // nothing touched at start
    chooseFolderAndDescribe();
    if (QTest::currentTestFailed())
        return;
    auto *ListBox1 = control<EntryListBox>(Form1, "ListBox1");
    auto *RichEdit1 = control<QPlainTextEdit>(Form1, "RichEdit1");
    QVERIFY(RichEdit1);

    // Write TOC Code: the page in the output pane, its entry lines in 1.tmp.
    click(Form1, "WriteCodeButton");
    const QByteArray entryLines = "<a href=\"a.htm\">a.htm</a><br>\r\n"
                                  "<a href=\"b page.htm\">Second page</a><br>\r\n"
                                  "<a href=\"c.html\">c.html</a><br>\r\n";
    QCOMPARE(bytesOf(m_pages + "/1.tmp"), entryLines);
    const QStringList page = RichEdit1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(page.size(), 11 + 3 + 5);
    QCOMPARE(page.at(10), QStringLiteral("<!--start of toc code - Begin copying here!-->"));
    QCOMPARE(page.at(12), QStringLiteral("<a href=\"b page.htm\">Second page</a><br>"));
    QCOMPARE(page.at(14), QStringLiteral("<!-- End of code - Stop copying here!-->"));
    QCOMPARE(control<QLabel>(Form1, "Panel1")->text(), QStringLiteral("Table of Contents"));

    // File > Exit with a description not saved: the question offers a save;
    // Cancel keeps everything.
    auto *Exit1 = Form1->findChild<QAction *>(QStringLiteral("Exit1"));
    QVERIFY(Exit1);
    m_dialogs.saveChangesAnswers = {UserDialogs::Cancel};
    Exit1->trigger();
    QCOMPARE(m_dialogs.saveChangesTexts(), QStringList{"Save the project before exiting?"});
    QVERIFY(m_dialogs.confirmTexts().isEmpty());
    QVERIFY(Form1->isVisible());
    QCOMPARE(ListBox1->model()->rowCount(), 3);

    // Answered Discard with the directory dialog open again: the program
    // ends, the modeless dialog with it, and nothing is written on the way out.
    click(Form1, "selectFilesbutton");
    QTRY_VERIFY(Form2->isVisible());
    exitAnsweringYes();
    QCOMPARE(m_dialogs.saveChangesTexts(),
             (QStringList{"Save the project before exiting?", "Save the project before exiting?"}));
    QCOMPARE(bytesOf(m_pages + "/1.tmp"), entryLines);
    QCOMPARE(QDir(m_pages).entryList(QDir::Files),
             (QStringList{"1.tmp", "a.htm", "b page.htm", "c.html", "notes.txt"}));
    QVERIFY(QDir(start).entryList(QDir::Files).isEmpty());
    QCOMPARE(m_dialogs.unscripted(), QStringList());
}

// SaveProjectButton writes l1 and l2 into the folder the directory dialog
// made current; an edit after the save is not saved at exit; a later run
// started in that folder loads the saved lists.
void TestEndToEnd::saveProjectThenExit()
{
    chooseFolderAndDescribe();
    if (QTest::currentTestFailed())
        return;
    auto *ListBox1 = control<EntryListBox>(Form1, "ListBox1");
    auto *Label7 = control<QLabel>(Form1, "Label7");

    click(Form1, "SaveProjectButton");
    const QByteArray l1 = "a.htm\r\nb page.htm\r\nc.html\r\n";
    const QByteArray l2 = "a.htm\r\nSecond page\r\nc.html\r\n";
    QCOMPARE(bytesOf(m_pages + "/l1"), l1);
    QCOMPARE(bytesOf(m_pages + "/l2"), l2);
    QCOMPARE(Label7->text(), QStringLiteral("Project Saved"));

    QTest::mouseClick(ListBox1->viewport(), Qt::LeftButton, {}, ListBox1->visualRect(rowIndex(ListBox1, 0)).center());
    click(Form1, "DeleteSelectedItemButton");
    QCOMPARE(ListBox1->model()->rowCount(), 2);

    exitAnsweringYes();
    QCOMPARE(bytesOf(m_pages + "/l1"), l1);
    QCOMPARE(bytesOf(m_pages + "/l2"), l2);

    endProgram();
    startProgram(m_pages); // the next run starts in the folder
    click(Form1, "LoadProjectButton");
    QCOMPARE(itemTexts(control<EntryListBox>(Form1, "ListBox1")), (QStringList{"a.htm", "b page.htm", "c.html"}));
    QCOMPARE(itemTexts(control<EntryListBox>(Form1, "ListBox2")), (QStringList{"a.htm", "Second page", "c.html"}));
    QCOMPARE(m_dialogs.unscripted(), QStringList());
}

// korvel DIR: the folder is taken as the directory dialog's OK takes it; a
// folder that cannot be opened gives the dialog's error box, and the window
// is there as after a start without one.
void TestEndToEnd::folderGivenAtStart()
{
    const QString missing = m_dir->filePath(QStringLiteral("no such folder"));
    m_program->openDirectory(missing);
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot open directory " + missing});
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form2->isVisible());
    QCOMPARE(control<EntryListBox>(Form1, "ListBox1")->model()->rowCount(), 0);
    QCOMPARE(control<QLabel>(Form1, "Label1")->text(), QString());
    QVERIFY(!control<QWidget>(Form1, "WriteCodeButton")->isEnabled());
    QCOMPARE(Form1->folders().currentFolder(), m_start);

    // A folder relative to the start folder.
    m_program->openDirectory(QStringLiteral("../My Pages"));
    QCOMPARE(m_dialogs.errors().size(), 1);
    QVERIFY(!Form2->isVisible());
    const QStringList names{"a.htm", "b page.htm", "c.html"};
    QCOMPARE(itemTexts(control<EntryListBox>(Form1, "ListBox1")), names);
    QCOMPARE(itemTexts(control<EntryListBox>(Form1, "ListBox2")), names);
    QCOMPARE(control<EntryListBox>(Form1, "ListBox1")->currentRow(), -1);
    QCOMPARE(control<QLabel>(Form1, "Label1")->text(), m_pages);
    QCOMPARE(Form1->folders().currentFolder(), m_pages);
    QVERIFY(control<QWidget>(Form1, "WriteCodeButton")->isEnabled());
    QVERIFY(control<QWidget>(Form1, "SpinButton1")->isEnabled());
}

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
