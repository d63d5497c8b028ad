// Every window as a screen reader meets it: each control a person can use
// (button, list, text, combo box, menu item, check box, spin box...) that is
// shown and enabled has a name, and nothing is reported as shown that the eye
// cannot see. The windows are walked through their QAccessible interfaces, in
// the states a person brings them to; status changes reach the reader.
#include "app/programwindows.h"
#include "support/programwindowsfixture.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/userinput.h"
#include "ui/common/findreplacedialogs.h"
#include "ui/common/fontcolourdialog.h"
#include "ui/common/programlook.h"
#include "ui/common/userdialogs.h"
#include "ui/dialogs/tokrightdlg.h"
#include "ui/dialogs/tusefullinksdlg1.h"
#include "ui/editor/tform3.h"
#include "ui/main/tform1.h"
#include "ui/main/tform2.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::MenuBar:
    case QAccessible::PopupMenu:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

QString describe(QAccessibleInterface *iface)
{
    const QObject *object = iface->object();
    QString name = object ? object->objectName() : QString();
    if (name.isEmpty() && object)
        name = QString::fromLatin1(object->metaObject()->className());
    return QStringLiteral("%1 (role 0x%2)").arg(name).arg(int(iface->role()), 0, 16);
}

// The name a screen reader gives a control: the label that names it, else its
// own name. A combo box on Linux gives its current value as its name, so only
// a label names it.
QString spokenName(QAccessibleInterface *iface)
{
    const auto labels = iface->relations(QAccessible::Label);
    for (const auto &relation : labels) {
        const QString label = relation.first->text(QAccessible::Name).trimmed();
        if (!label.isEmpty())
            return label;
    }
    if (iface->role() == QAccessible::ComboBox)
        return {};
    return iface->text(QAccessible::Name).trimmed();
}

// A widget the eye cannot see although it is shown: another widget lies over
// its middle, or its middle is outside its window.
bool isCovered(QWidget *widget)
{
    QWidget *window = widget->window();
    const QPoint middle = widget->mapTo(window, widget->rect().center());
    QWidget *seen = window->childAt(middle);
    if (!window->rect().contains(middle))
        return true;
    return seen != widget && !widget->isAncestorOf(seen);
}

void walk(QAccessibleInterface *iface, QStringList &problems, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 40)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible)
        return;
    if (isControl(iface->role()) && !state.disabled) {
        if (spokenName(iface).isEmpty())
            problems << QStringLiteral("no name: ") + describe(iface);
        if (auto *widget = qobject_cast<QWidget *>(iface->object()); widget && isCovered(widget))
            problems << QStringLiteral("reported visible, but covered: ") + describe(iface);
    }
    // The rows of a list are its data, named by their text.
    if (iface->role() == QAccessible::List || iface->role() == QAccessible::Tree)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), problems, depth + 1);
}

// A window's menus, each item whether the menu is open or not.
void walkMenus(QWidget *window, QStringList &problems)
{
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *item = iface->child(i);
            if (item->role() == QAccessible::Separator || item->state().disabled)
                continue;
            if (spokenName(item).isEmpty())
                problems << QStringLiteral("no name: item %1 of menu %2").arg(i).arg(menu->objectName());
        }
    }
}

QStringList problemsOf(QWidget *window)
{
    QStringList problems;
    walk(QAccessible::queryAccessibleInterface(window), problems);
    walkMenus(window, problems);
    return problems;
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

class TestAccessibility : public QObject, ProgramWindowsFixture
{
    Q_OBJECT

private:
    // The main window after Select Directory, OK, a click on the first entry
    // and Write TOC Code: every command is enabled.
    void bringMainWindowToLife()
    {
        openFolder(2);
        TForm1 *main = windows->Form1;
        userinput::click(control<QPushButton>(main, "WriteCodeButton"));
        QVERIFY(control<QPushButton>(main, "Button2")->isEnabled());
        QVERIFY(control<QPushButton>(main, "DeleteSelectedItemButton")->isEnabled());
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        applyProgramLook(*qApp);
    }

    void init() { QVERIFY(openWindows({QStringLiteral("a.htm"), QStringLiteral("b.htm")})); }
    void cleanup() { closeWindows(); }

    // The walk itself finds what it is there to find: a list without a name
    // and a button that lies under another widget.
    void walkFindsUnnamedAndCoveredControls()
    {
        QWidget window;
        window.resize(200, 100);
        auto *list = new QListWidget(&window);
        list->setGeometry(0, 0, 100, 100);
        auto *hidden = new QPushButton(QStringLiteral("&Open"), &window);
        hidden->setGeometry(110, 10, 60, 25);
        auto *cover = new QFrame(&window);
        cover->setGeometry(100, 0, 100, 50);
        cover->setAutoFillBackground(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QStringList problems = problemsOf(&window);
        QCOMPARE(problems.size(), 2);
        QVERIFY2(problems.at(0).startsWith(QStringLiteral("no name: QListWidget")), qPrintable(problems.join(u'\n')));
        QVERIFY2(problems.at(1).startsWith(QStringLiteral("reported visible, but covered: QPushButton")),
                 qPrintable(problems.join(u'\n')));

        list->setAccessibleName(QStringLiteral("Files"));
        cover->lower();
        QCOMPARE(problemsOf(&window), QStringList());
    }

    void everyWindowNamesItsControls_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window :
             {"main window at start", "main window in use", "directory dialog", "editor", "editor's find dialog",
              "editor's replace dialog", "preview's replace dialog", "about dialog", "links dialog", "font dialog"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }

    void everyWindowNamesItsControls()
    {
        QFETCH(QString, window);
        std::unique_ptr<FontColourDialog> fontDialog;
        QWidget *shown = nullptr;
        if (window == QLatin1String("main window at start")) {
            shown = windows->Form1;
        } else if (window == QLatin1String("main window in use")) {
            bringMainWindowToLife();
            shown = windows->Form1;
        } else if (window == QLatin1String("directory dialog")) {
            shown = windows->Form2;
        } else if (window == QLatin1String("editor")) {
            shown = windows->Form3;
        } else if (window == QLatin1String("editor's find dialog")) {
            showActive(windows->Form3);
            QVERIFY(userinput::chooseFromMenuBar(windows->Form3->findChild<QMenuBar *>(), {"Find", "Find"}));
            shown = windows->Form3->findChild<FindDialog *>(QStringLiteral("FindDialog1"));
        } else if (window == QLatin1String("editor's replace dialog")) {
            showActive(windows->Form3);
            QVERIFY(userinput::chooseFromMenuBar(windows->Form3->findChild<QMenuBar *>(), {"Find", "Replace"}));
            shown = windows->Form3->findChild<ReplaceDialog *>(QStringLiteral("ReplaceDialog1"));
        } else if (window == QLatin1String("preview's replace dialog")) {
            showActive(windows->Form1);
            auto *preview = windows->Form1->findChild<QPlainTextEdit *>(QStringLiteral("RichEdit2"));
            QVERIFY(userinput::contextMenu(preview->viewport(), {20, 20}, QStringLiteral("Replace")));
            shown = windows->Form1->findChild<ReplaceDialog *>(QStringLiteral("ReplaceDialog1"));
        } else if (window == QLatin1String("about dialog")) {
            shown = windows->OKRightDlg;
        } else if (window == QLatin1String("links dialog")) {
            shown = windows->UsefulLinksDlg1;
        } else if (window == QLatin1String("font dialog")) {
            fontDialog = std::make_unique<FontColourDialog>(QFont(), Qt::black);
            shown = fontDialog.get();
        }
        QVERIFY(shown);
        showActive(shown);
        const QStringList problems = problemsOf(shown);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The names a person understands, where a control shows no text of its own.
    void namesOfTheMainControls()
    {
        showActive(windows->Form1);
        const struct
        {
            QWidget *window;
            const char *control;
            const char *name;
        } expected[] = {
            {windows->Form1, "ListBox1", "File names"},
            {windows->Form1, "ListBox2", "Descriptions"},
            {windows->Form1, "Edit1", "Edit Descriptions:"},
            {windows->Form1, "upButton", "Move entry up"},
            {windows->Form1, "downButton", "Move entry down"},
            {windows->Form1, "RichEdit1", "Page code"},
            {windows->Form1, "RichEdit2", "Selected page"},
            {windows->Form2, "FilDlg", "Files"},
            {windows->Form2, "DirectoryListBox1", "Directories"},
            {windows->Form2, "FilterComboBox1", "List Files of Type"},
            {windows->Form2, "DriveComboBox1", "Volume"},
            {windows->Form2, "Edit1", "File & Name"},
            {windows->Form3, "RichEdit1", "Editor text"},
            {windows->Form3, "StatusBar1", "Line and column"},
            {windows->OKRightDlg, "Edit1", "On-line Help (Double-click!):"},
            {windows->UsefulLinksDlg1, "Edit2", "JavaScript Tutorial"},
        };
        // The dialogs make their controls when first shown, as a user meets
        // them.
        const QList<QDialog *> dialogs{windows->Form2, windows->Form3, windows->OKRightDlg, windows->UsefulLinksDlg1};
        for (QDialog *dialog : dialogs)
            dialog->show();
        for (const auto &e : expected) {
            QWidget *widget = control<QWidget>(e.window, e.control);
            QCOMPARE(spokenName(accessible(widget)), QLatin1String(e.name));
        }
        for (QDialog *dialog : dialogs)
            dialog->hide();
        // The hints of the main window are the controls' descriptions.
        auto *files = control<QWidget>(windows->Form1, "ListBox1");
        QCOMPARE(accessible(files)->text(QAccessible::Description), files->statusTip());
        QCOMPARE(accessible(control<QWidget>(windows->Form2, "FilDlg"))->text(QAccessible::Description),
                 QStringLiteral("List of Files in Your Selected Directory. "));
    }

    // "Project Not Saved ..", "File below not saved" and the editor's line and
    // column are read as the names of their labels as they change (a label
    // tells a listening screen reader of each change of its name).
    void statusTextsAreNames()
    {
        bringMainWindowToLife();
        TForm1 *main = windows->Form1;
        auto *description = control<QLineEdit>(main, "Edit1");
        description->setFocus();
        QTest::keyClicks(description, QStringLiteral("First page"));
        QTest::keyClick(description, Qt::Key_Return);
        QCOMPARE(accessible(control<QLabel>(main, "Label7"))->text(QAccessible::Name),
                 QStringLiteral("Project Not Saved .."));

        auto *preview = control<QPlainTextEdit>(main, "RichEdit2");
        preview->setFocus();
        QTest::keyClicks(preview, QStringLiteral("x"));
        QCOMPARE(accessible(control<QLabel>(main, "Label6"))->text(QAccessible::Name),
                 QStringLiteral("File below not saved"));

        TForm3 *editor = windows->Form3;
        editor->openOutputPage({"one", "two three"}, QStringLiteral("Korvel"));
        showActive(editor);
        auto *text = control<QPlainTextEdit>(editor, "RichEdit1");
        text->setFocus();
        QTest::keyClick(text, Qt::Key_Down);
        QTest::keyClick(text, Qt::Key_End);
        QAccessibleInterface *statusBar = accessible(control<QWidget>(editor, "StatusBar1"));
        QStringList panels;
        for (int i = 0; i < statusBar->childCount(); ++i)
            panels << statusBar->child(i)->text(QAccessible::Name);
        QCOMPARE(panels.mid(0, 2), (QStringList{QStringLiteral("Line:2"), QStringLiteral("Col: 10")}));
        editor->hide();
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
