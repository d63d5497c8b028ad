// The main window on the paths a person takes, with real mouse, key and focus
// events: a context menu opened and dismissed, Tab into a list, the window
// losing and regaining the focus; none of them chooses an entry or loses
// typed text. And the question before Select Directory > OK or Load Project
// replace entries the user has changed.

#include "support/mainwindowfixture.h"

#include "support/testfiles.h"
#include "support/userinput.h"
#include "ui/main/tform2.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>

#include <memory>

using namespace korvel;

namespace {

// The paths that move the focus to or from the lists without choosing a row.
enum FocusPath {
    RightClickEscOnFileNames,
    RightClickEscOnDescriptions,
    RightClickEscOnARow,
    TabIntoTheLists,
    LeaveWindowAndComeBack,
    ClickBelowTheRows,
};

} // namespace

class TestTForm1UserPaths : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { initMainWindowTests(); }
    void init();
    void cleanup();

    void focusAloneChoosesNothing_data();
    void focusAloneChoosesNothing();
    void focusKeepsTheUsersChoiceAndText_data();
    void focusKeepsTheUsersChoiceAndText();

    void replacingChangedEntriesAsksFirst_data();
    void replacingChangedEntriesAsksFirst();
    void discardQuestionInARealMessageBox();

private:
    void focusPathsData();
    void take(FocusPath path);
    // Select Directory, then OK in the directory dialog, with the mouse.
    void selectDirectoryAndOk();
    void describe(int row, const QString &text);
    void verifyNothingChosen();

    TForm2 *m_dialog = nullptr; // owned by m_form
    std::unique_ptr<QWidget> m_otherWindow;
};

void TestTForm1UserPaths::init()
{
    initMainWindow();
    for (const char *name : {"a.htm", "b.htm", "c.htm"})
        QVERIFY(put(path(QLatin1String(name)),
                    QByteArray("<html><title>Title of ") + name + "</title>page " + name + "</html>"));
    // The program started in the test's folder: the directory dialog starts
    // there, and it is the current folder.
    m_form->folders().setCurrentFolder(m_dir->path());
    m_dialog = new TForm2(m_form.get(), m_dir->path());
    m_form->setWindows(m_dialog, nullptr, nullptr, nullptr);
    showActive();
}

void TestTForm1UserPaths::cleanup()
{
    m_otherWindow.reset();
    cleanupMainWindow();
}

void TestTForm1UserPaths::selectDirectoryAndOk()
{
    userinput::click(c("selectFilesbutton"));
    QTRY_VERIFY(m_dialog->isVisible());
    userinput::click(control<QPushButton>(m_dialog, "BitBtn1"));
    if (m_dialog->isVisible())
        return; // the entries were kept: the dialog is shown again
    // The main window is the active one again, as after the dialog closes on
    // a desktop.
    showActive();
}

void TestTForm1UserPaths::describe(int row, const QString &text)
{
    userinput::clickRow(list("ListBox1"), row);
    auto *edit = c<QLineEdit>("Edit1");
    userinput::click(edit);
    edit->selectAll();
    userinput::type(edit, text);
    userinput::key(edit, Qt::Key_Return);
}

void TestTForm1UserPaths::take(FocusPath path)
{
    auto *names = list("ListBox1");
    auto *descriptions = list("ListBox2");
    switch (path) {
    case RightClickEscOnFileNames:
        QVERIFY(userinput::contextMenu(names->viewport(), {5, 5}));
        break;
    case RightClickEscOnDescriptions:
        QVERIFY(userinput::contextMenu(descriptions->viewport(), {5, 5}));
        break;
    case RightClickEscOnARow:
        QVERIFY(userinput::contextMenu(descriptions->viewport(), userinput::rowCentre(descriptions, 2)));
        break;
    case TabIntoTheLists:
        // From the description box back into the descriptions, then the file
        // names, then forwards again.
        userinput::click(c("Edit1"));
        userinput::tab(m_form.get(), true);
        QCOMPARE(QApplication::focusWidget(), descriptions);
        userinput::tab(m_form.get(), true);
        QCOMPARE(QApplication::focusWidget(), names);
        userinput::tab(m_form.get());
        QCOMPARE(QApplication::focusWidget(), descriptions);
        break;
    case LeaveWindowAndComeBack:
        names->setFocus();
        m_otherWindow = std::make_unique<QWidget>();
        userinput::leaveAndComeBack(m_form.get(), m_otherWindow.get());
        QCOMPARE(QApplication::focusWidget(), names);
        break;
    case ClickBelowTheRows: {
        const QRect last = rowRect(names, rowCount(names) - 1);
        userinput::click(names->viewport(), Qt::LeftButton, QPoint(last.center().x(), last.bottom() + 3));
        break;
    }
    }
}

void TestTForm1UserPaths::focusPathsData()
{
    QTest::addColumn<int>("path");
    QTest::newRow("right-click and Esc on the file names") << int(RightClickEscOnFileNames);
    QTest::newRow("right-click and Esc on the descriptions") << int(RightClickEscOnDescriptions);
    QTest::newRow("right-click and Esc on another row") << int(RightClickEscOnARow);
    QTest::newRow("Tab into the lists") << int(TabIntoTheLists);
    QTest::newRow("window left and come back to") << int(LeaveWindowAndComeBack);
    QTest::newRow("click below the last row") << int(ClickBelowTheRows);
}

void TestTForm1UserPaths::verifyNothingChosen()
{
    QCOMPARE(m_form->entries().selectedIndex(), -1);
    for (const char *name : {"ListBox1", "ListBox2"}) {
        QCOMPARE(list(name)->currentRow(), -1);
        QVERIFY(!hasSelectedRow(list(name)));
    }
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QString());
    QCOMPARE(preview(), QString());
    QCOMPARE(label("Label5"), QString());
    QVERIFY(!c("Button2")->isEnabled());
}

void TestTForm1UserPaths::focusAloneChoosesNothing_data()
{
    focusPathsData();
}

// Straight after Select Directory > OK nothing is chosen, and the focus going
// to a list does not change that: the commands then act as they do with no
// entry selected.
void TestTForm1UserPaths::focusAloneChoosesNothing()
{
    QFETCH(int, path);
    selectDirectoryAndOk();
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"a.htm", "b.htm", "c.htm"}));
    take(FocusPath(path));
    verifyNothingChosen();

    // Tools > Delete Selected Item removes nothing, and marks the project.
    QVERIFY(userinput::chooseFromMenuBar(m_form->menuBar(),
                                         {QStringLiteral("Tools"), QStringLiteral("Delete Selected Item")}));
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"a.htm", "b.htm", "c.htm"}));
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    // Insert Title from the lists' context menu replaces no description.
    QVERIFY(userinput::contextMenu(list("ListBox2")->viewport(), {5, 5}, QStringLiteral("Insert Title")));
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"a.htm", "b.htm", "c.htm"}));
    verifyNothingChosen();
    QCOMPARE(m_dialogs.unscripted(), QStringList());
}

void TestTForm1UserPaths::focusKeepsTheUsersChoiceAndText_data()
{
    focusPathsData();
}

// With an entry chosen and text typed into the preview and the description
// box, the same paths leave all of it as the user left it.
void TestTForm1UserPaths::focusKeepsTheUsersChoiceAndText()
{
    QFETCH(int, path);
    selectDirectoryAndOk();
    userinput::clickRow(list("ListBox1"), 1);
    auto *pane = c<QPlainTextEdit>("RichEdit2");
    userinput::click(pane->viewport());
    userinput::key(pane, Qt::Key_End, Qt::ControlModifier);
    userinput::type(pane, QStringLiteral(" typed"));
    auto *edit = c<QLineEdit>("Edit1");
    userinput::click(edit);
    userinput::type(edit, QStringLiteral(" (not entered)"));

    take(FocusPath(path));
    QCOMPARE(m_form->entries().selectedIndex(), 1);
    QCOMPARE(list("ListBox1")->currentRow(), 1);
    QCOMPARE(list("ListBox2")->currentRow(), 1);
    QVERIFY(isRowSelected(list("ListBox1"), 1));
    QVERIFY(isRowSelected(list("ListBox2"), 1));
    QCOMPARE(edit->text(), QStringLiteral("b.htm (not entered)"));
    QCOMPARE(preview(), QStringLiteral("<html><title>Title of b.htm</title>page b.htm</html> typed"));
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"a.htm", "b.htm", "c.htm"}));
    QCOMPARE(m_dialogs.unscripted(), QStringList());
}

// ---------------------------------------------------------------------------
// Replacing changed entries

void TestTForm1UserPaths::replacingChangedEntriesAsksFirst_data()
{
    QTest::addColumn<QString>("change");  // what the user did to the entries
    QTest::addColumn<QString>("replace"); // "ok" (Select Directory > OK) or "load"
    QTest::addColumn<int>("answer");      // the answer to the question, if asked
    QTest::addColumn<bool>("asked");

    const int discard = UserDialogs::Discard;
    const int cancel = UserDialogs::Cancel;
    QTest::newRow("description typed, OK, Cancel") << "describe"
                                                   << "ok" << cancel << true;
    QTest::newRow("description typed, OK, Discard") << "describe"
                                                    << "ok" << discard << true;
    QTest::newRow("moved with Ctrl+Down, Load, Cancel") << "move"
                                                        << "load" << cancel << true;
    QTest::newRow("sorted, Load, Discard") << "sort"
                                           << "load" << discard << true;
    QTest::newRow("deleted, OK, Cancel") << "delete"
                                         << "ok" << cancel << true;
    QTest::newRow("changed and saved, OK") << "describe and save"
                                           << "ok" << cancel << false;
    QTest::newRow("unchanged, Load") << "nothing"
                                     << "load" << cancel << false;
    QTest::newRow("changed, loaded, Load again") << "describe and load"
                                                 << "load" << cancel << false;
    QTest::newRow("same description entered again, OK") << "same description"
                                                        << "ok" << cancel << false;
}

void TestTForm1UserPaths::replacingChangedEntriesAsksFirst()
{
    QFETCH(QString, change);
    QFETCH(QString, replace);
    QFETCH(int, answer);
    QFETCH(bool, asked);

    selectDirectoryAndOk();
    if (change.startsWith(QLatin1String("describe")))
        describe(1, QStringLiteral("Second page"));
    if (change == QLatin1String("same description"))
        describe(1, QStringLiteral("b.htm"));
    if (change == QLatin1String("describe and save"))
        userinput::click(c("SaveProjectButton"));
    const auto writeProject = [this] {
        QVERIFY(put(path("l1"), "c.htm\r\na.htm\r\n"));
        QVERIFY(put(path("l2"), "Third\r\nFirst\r\n"));
    };
    if (change == QLatin1String("describe and load")) {
        writeProject();
        m_dialogs.discardAnswers.append(UserDialogs::Discard);
        userinput::click(c("LoadProjectButton"));
        QCOMPARE(m_dialogs.discardQuestions().size(), 1);
        m_dialogs.calls.clear();
    }
    if (change == QLatin1String("move")) {
        userinput::clickRow(list("ListBox1"), 0);
        userinput::key(list("ListBox1"), Qt::Key_Down, Qt::ControlModifier);
    }
    if (change == QLatin1String("sort")) {
        // Saved, then only the order changes.
        describe(0, QStringLiteral("Zebra"));
        userinput::click(c("SaveProjectButton"));
        QVERIFY(userinput::chooseFromMenuBar(m_form->menuBar(),
                                             {QStringLiteral("Tools"), QStringLiteral("Sort by Description")}));
        QCOMPARE(listItems(list("ListBox2")), (QStringList{"b.htm", "c.htm", "Zebra"}));
    }
    if (change == QLatin1String("delete")) {
        userinput::clickRow(list("ListBox1"), 2);
        userinput::click(c("DeleteSelectedItemButton"));
    }
    writeProject();
    const QStringList names = listItems(list("ListBox1"));
    const QStringList descriptions = listItems(list("ListBox2"));
    const int selected = m_form->entries().selectedIndex();
    const QString status = label("Label7");

    m_dialogs.discardAnswers.append(UserDialogs::Answer(answer));
    if (replace == QLatin1String("ok"))
        selectDirectoryAndOk();
    else
        userinput::click(c("LoadProjectButton"));

    QCOMPARE(m_dialogs.discardQuestions(),
             asked ? QStringList{"The descriptions or the order of the entries have changed since they were last "
                                 "saved. Discard the changes?"}
                   : QStringList());
    if (asked && answer == UserDialogs::Cancel) {
        // Everything as the user left it; after OK, the dialog is back.
        QCOMPARE(listItems(list("ListBox1")), names);
        QCOMPARE(listItems(list("ListBox2")), descriptions);
        QCOMPARE(m_form->entries().selectedIndex(), selected);
        QCOMPARE(label("Label7"), status);
        QCOMPARE(m_dialog->isVisible(), replace == QLatin1String("ok"));
    } else if (replace == QLatin1String("ok")) {
        QCOMPARE(listItems(list("ListBox2")), (QStringList{"a.htm", "b.htm", "c.htm"}));
        QCOMPARE(label("Label7"), QString());
        QVERIFY(!m_dialog->isVisible());
    } else {
        QCOMPARE(listItems(list("ListBox1")), (QStringList{"c.htm", "a.htm"}));
        QCOMPARE(listItems(list("ListBox2")), (QStringList{"Third", "First"}));
    }
    QCOMPARE(m_dialogs.errors(), QStringList());
}

void TestTForm1UserPaths::discardQuestionInARealMessageBox()
{
    selectDirectoryAndOk();
    describe(0, QStringLiteral("Home"));
    setUserDialogs(nullptr);

    // Enter and Esc both keep the entries.
    QString text;
    bool cancelIsDefault = false;
    userinput::whenModalOpens([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel)
            && box->escapeButton() == box->button(QMessageBox::Cancel) && box->button(QMessageBox::Discard);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(put(path("l1"), "c.htm\r\n"));
    QVERIFY(put(path("l2"), "Third\r\n"));
    userinput::click(c("LoadProjectButton"));
    QVERIFY(cancelIsDefault);
    QVERIFY(text.startsWith(QLatin1String("The descriptions or the order of the entries have changed")));
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"Home", "b.htm", "c.htm"}));

    // Then the folder's other pages are offered, in a real box too.
    QString offer;
    userinput::whenModalOpens([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        userinput::answerMessageBox(QStringLiteral("Not now"), &offer);
        QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
    });
    userinput::click(c("LoadProjectButton"));
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"Third"}));
    QCOMPARE(offer, QStringLiteral("2 pages in the folder are not in the project. Add them at the end?"));
    setUserDialogs(&m_dialogs);
}

QTEST_MAIN(TestTForm1UserPaths)
#include "tst_tform1_userpaths.moc"
