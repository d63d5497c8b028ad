// The status bar's hints: the widget under the pointer in any window, its
// nearest enclosing widget with a hint, and the highlighted menu item.

#include "support/mainwindowfixture.h"

#include "ui/common/hinttracker.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace korvel;

// Moves the pointer over controls, empty areas, a second window and menu items, and compares the
// hint that results. One test asks a HintTracker of its own and counts its signals; the others
// read the text of Panel2 in the main window through statusBar(). Each step goes through pointAt()
// or hover(), which finish the move before they return, so the comparison that follows sees the
// new hint. init() and cleanup() give each test and each data row a new window.
class TestHints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void trackerFollowsThePointer();
    void statusBarShowsTheControlUnderThePointer_data();
    void statusBarShowsTheControlUnderThePointer();
    void emptyPartOfTheWindowEmptiesTheStatusBar();
    void otherWindowsShowTheirHintsHere();
    void highlightedMenuItemShowsItsHint();

private:
    // Moves the pointer onto widget, as the user does.
    static void pointAt(QWidget *widget, QPoint pos = QPoint(-1, -1))
    {
        // A negative x means that no position was given: the default QPoint(-1, -1) picks the
        // widget's centre. Positions are in the widget's own coordinates.
        QTest::mouseMove(widget, pos.x() < 0 ? widget->rect().center() : pos);
        // The move can arrive through the event queue, so it is handled here, before the caller
        // reads the hint.
        QCoreApplication::processEvents();
    }
    // The same, with the move itself delivered, which menus need to
    // highlight an item.
    static void hover(QWidget *widget, QPoint pos)
    {
        pointAt(widget, pos);
        QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QString statusBar() const { return control<QLabel>(m_form.get(), "Panel2")->text(); }

    ScriptedDialogs m_dialogs;
    std::unique_ptr<TForm1> m_form;
};

void TestHints::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    applyProgramLook(*qApp);
}

void TestHints::init()
{
    // The scripted dialogs are in place before the window is built and go only after it is
    // destroyed, so its whole life runs against them.
    setUserDialogs(&m_dialogs);
    m_form = std::make_unique<TForm1>();
    m_form->move(0, 0);
    m_form->show();
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestHints::cleanup()
{
    m_form.reset();
    setUserDialogs(nullptr);
}

void TestHints::trackerFollowsThePointer()
{
    QWidget window;
    window.setGeometry(700, 0, 300, 200);
    auto *outer = new QWidget(&window);
    outer->setGeometry(0, 0, 200, 200);
    outer->setStatusTip(QStringLiteral("outer"));
    auto *inner = new QWidget(outer);
    inner->setGeometry(10, 10, 50, 50);
    auto *split = new QWidget(outer);
    split->setGeometry(100, 10, 50, 50);
    split->setStatusTip(QStringLiteral("short|the long hint"));
    auto *bare = new QWidget(&window);
    // bare starts at x 200, where outer ends, so the two do not overlap. Neither it nor the window
    // has a hint.
    bare->setGeometry(200, 0, 100, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    HintTracker tracker;
    QSignalSpy changes(&tracker, &HintTracker::hintChanged);
    // inner has no hint of its own, so its parent's is expected.
    pointAt(inner);
    QCOMPARE(tracker.currentHint(), QStringLiteral("outer"));
    pointAt(split);
    QCOMPARE(tracker.currentHint(), QStringLiteral("the long hint"));
    // (80, 150) lies in outer but below both of its children, which end at y 59.
    pointAt(outer, QPoint(80, 150));
    QCOMPARE(tracker.currentHint(), QStringLiteral("outer"));
    pointAt(bare);
    QCOMPARE(tracker.currentHint(), QString());
    // The four moves give "outer", "the long hint", "outer" and an empty hint. Each differs from
    // the one before, so each signals once.
    QCOMPARE(changes.size(), 4);
    QCOMPARE(changes.last().first().toString(), QString());
}

void TestHints::statusBarShowsTheControlUnderThePointer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    const struct
    {
        const char *name, *hint;
    } rows[] = {
        {"selectFilesbutton", "Load the names of the files to be included in the project."},
        {"LoadProjectButton", "If you have saved a previous project, you can reload it by pressing this button"},
        {"SaveProjectButton", "Press this button to save the current project. "},
        {"Edit1", "You can edit the descriptions below using this box. Press return when you have finished. "},
        {"Button2",
         "Press this button or press return to enter the description you have entered in the box on the "
         "left."},
        {"Button1", "After selecting the directory, create a menu."},
        {"WriteCodeButton", "After selecting the files, create a TOC."},
        {"SpinButton1", "Move Files in the list up or down. Use the scroll bars to view files!"},
        {"ListBox1",
         "List of filenames to include in the project. The selected file will appear below. Right click "
         "the mouse to delete."},
        {"ListBox2", "Descriptions: you can edit these using the box above. "},
        {"RichEdit1", "Click the button below to open this file in the editor - for saving, etc"},
        {"DeleteSelectedItemButton", "Select an item in the list above and press here to delete it. "},
        {"InsertTitleButton2",
         "Replace the current description with the title from the selected file. Use Tools "
         "Menu to Add Titles to All descriptions"},
        {"OpenFileForEditingButton", "Open the text editor to save or edit your TOC or menu file. "},
        {"RichEdit2", "Right click the mouse to open this page in the editor."},
        {"Panel2", "Status bar"},
        {"Panel1", ""},
        {"Label3", ""},
    };
    // The object name also names the data row, so a failure tells which control it was.
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.hint);
}

void TestHints::statusBarShowsTheControlUnderThePointer()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    // Start from a control with another hint, so every row sees a change.
    pointAt(control(m_form.get(), name == QLatin1String("Edit1") ? "ListBox1" : "Edit1"));
    auto *widget = m_form->findChild<QWidget *>(name);
    // pointAt() reads the widget's rectangle, so a missing control has to end the test here.
    QVERIFY(widget);
    // Disabled controls show their hints too; lists and panes are entered
    // through their viewports.
    pointAt(widget);
    QCOMPARE(statusBar(), hint);
}

void TestHints::emptyPartOfTheWindowEmptiesTheStatusBar()
{
    // The status bar must hold a hint first, or the empty text below would prove nothing.
    pointAt(control(m_form.get(), "ListBox2"));
    QVERIFY(!statusBar().isEmpty());
    // Between the buttons and the description box: no control there.
    pointAt(control(m_form.get(), "ClientArea"), QPoint(150, 60));
    QCOMPARE(statusBar(), QString());
}

void TestHints::otherWindowsShowTheirHintsHere()
{
    // The dialog is a child of m_form but lives on the stack. It is gone before cleanup() destroys
    // the window, so it is not deleted twice.
    QDialog other(m_form.get());
    other.setGeometry(650, 0, 200, 100);
    auto *button = new QPushButton(QStringLiteral("OK"), &other);
    button->setGeometry(10, 10, 80, 25);
    button->setStatusTip(QStringLiteral("Click to use this directory."));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    pointAt(button);
    QCOMPARE(statusBar(), QStringLiteral("Click to use this directory."));
    // The button covers x 10 to 89 and y 10 to 34, so this point is on the bare dialog.
    pointAt(&other, QPoint(150, 80));
    QCOMPARE(statusBar(), QString());
}

void TestHints::highlightedMenuItemShowsItsHint()
{
    m_form->directoryDialogAccepted({});
    auto *build = control<QMenu>(m_form.get(), "Build1");
    auto *bar = control<QMenuBar>(m_form.get(), "MainMenu1");

    // The menu's own item on the menu bar.
    hover(bar, bar->actionGeometry(build->menuAction()).center());
    QCOMPARE(statusBar(), build->menuAction()->statusTip());

    build->popup(m_form->mapToGlobal(QPoint(40, 30)));
    // The item's rectangle is asked for only once the menu is on screen and laid out.
    QTRY_VERIFY(build->isVisible());
    hover(build, build->actionGeometry(action(m_form.get(), "TOC1")).center());
    QCOMPARE(statusBar(), QStringLiteral("Create a table of contents. "));
    // An open popup takes the mouse input, so it is closed before the test ends.
    build->hide();
}

QTEST_MAIN(TestHints)
#include "tst_hints.moc"
