// Korvel in German: which language the user's settings choose; under German
// (CTest runs this with LANGUAGE=de) the windows, the core's messages and
// Qt's own dialogs speak German while the pages Korvel writes stay as they
// are; and every shortcut letter ("&") stands for one thing only in its menu
// and in its window.
#include "app/programwindows.h"
#include "core/korvelerror.h"
#include "support/programwindowsfixture.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/userinput.h"
#include "ui/common/findreplacedialogs.h"
#include "ui/common/fontcolourdialog.h"
#include "ui/common/language.h"
#include "ui/common/programlook.h"
#include "ui/common/userdialogs.h"
#include "ui/dialogs/tokrightdlg.h"
#include "ui/dialogs/tusefullinksdlg1.h"
#include "ui/editor/tform3.h"
#include "ui/main/tform1.h"
#include "ui/main/tform2.h"

#include <QApplication>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace korvel;

namespace {

// The letter a text marks with "&", lower case; none for "&&" or no "&".
QChar mnemonicOf(const QString &text)
{
    // The loop stops one short of the end, so a "&" that closes the text marks nothing. An empty
    // text runs no round and gives the null QChar.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) != u'&')
            return text.at(i + 1).toLower();
        // Steps over the second half of "&&". In "Save && &Quit" the pair is passed and q comes
        // back; without this step the pair's second "&" would seem to mark the space after it.
        ++i;
    }
    return {};
}

// The letter of an Alt+letter key.
QChar altLetterOf(const QKeySequence &keys)
{
    // The modifiers are compared as a whole, so Alt+Shift+F is no Alt letter. An empty sequence
    // (count 0) and one of several strokes give none either.
    if (keys.count() != 1 || keys[0].keyboardModifiers() != Qt::AltModifier)
        return {};
    const int key = keys[0].key();
    // Key_F is 5 past Key_A, so Alt+F gives "a" + 5 = "f", lower case like mnemonicOf(), so the
    // two can be compared. A key outside A to Z, as in Alt+F4, gives the null QChar.
    return key >= Qt::Key_A && key <= Qt::Key_Z ? QChar(u'a' + (key - Qt::Key_A)) : QChar();
}

// Adds what to the letters taken; a letter taken twice is a problem.
void take(QHash<QChar, QString> &taken, QChar letter, const QString &what, const QString &where, QStringList &problems)
{
    // Callers pass any text on without looking; one that marks no letter ends here.
    if (letter.isNull())
        return;
    // The first taker keeps the letter. Three items on "s" therefore give two problems, both
    // naming the first item.
    if (taken.contains(letter))
        problems << QStringLiteral("%1: \"%2\" and \"%3\" both use %4").arg(where, taken.value(letter), what, letter);
    else
        taken.insert(letter, what);
}

// The window an object belongs to: a menu's is the one it drops down from
// (a window holds the windows it opens, which are not its).
QWidget *ownerWindow(QObject *object)
{
    // A QMenu is a window of its own, so its window() would be the menu itself. Climbing past
    // menus takes a submenu, or an action whose parent is a menu, up to the first real widget; its
    // window() is the answer.
    for (QObject *o = object; o; o = o->parent()) {
        auto *widget = qobject_cast<QWidget *>(o);
        if (widget && !qobject_cast<QMenu *>(widget))
            return widget->window();
    }
    // Reached when no parent but menus, or none at all, was found. No window equals null, so the
    // callers skip such an object.
    return nullptr;
}

// Two scopes are checked apart: each menu has a hash of its own, as its letters count only while
// it is open, and one hash is shared by all that answers to Alt in the window. Each clash gives
// one line of text; an empty list means there is none.
QStringList mnemonicProblems(QWidget *window)
{
    QStringList problems;
    const QString name = window->objectName();
    // Each menu's items.
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        // findChildren() goes all the way down and so also finds the menus of windows that are
        // children of this one.
        if (ownerWindow(menu) != window)
            continue;
        QHash<QChar, QString> taken;
        for (QAction *action : menu->actions()) {
            // A hidden item claims no letter, so two items may share one as long as only one of
            // them is visible at the time of the check.
            if (!action->isSeparator() && action->isVisible())
                take(taken, mnemonicOf(action->text()), action->text(),
                     QStringLiteral("%1 menu %2")
                         .arg(name, menu->title().isEmpty() ? menu->objectName() : menu->title()),
                     problems);
        }
    }
    // The window's: the menu bar's menus, the controls' letters, the keys
    // Alt+letter of its commands. Qt's own dialog inside a window keeps its
    // letters: Korvel's may not take them.
    QHash<QChar, QString> taken;
    // Keyed by letter, and a later control replaces an earlier one: two of Qt's own controls on
    // one letter are not reported, only Korvel's against Qt's.
    QHash<QChar, QString> qts;
    for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        if (ownerWindow(bar) != window)
            continue;
        for (QAction *title : bar->actions())
            take(taken, mnemonicOf(title->text()), title->text(), name, problems);
    }
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // isVisibleTo() asks whether the control would show along with its window, so controls on
        // a hidden page are left out. The window() test leaves out controls of child windows.
        if (widget->window() != window || !widget->isVisibleTo(window))
            continue;
        QString text;
        // A label's "&" is a shortcut only when the label has a buddy to pass the focus to.
        // Widgets of other kinds leave the text empty, which marks no letter.
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            text = group->title();
        QWidget *qtDialog = widget->parentWidget();
        // The climb ends at null, at the window or at a font dialog inside it. Testing for the
        // window first matters when the window is itself a QFontDialog: its controls then count as
        // its own.
        while (qtDialog && qtDialog != window && !qobject_cast<QFontDialog *>(qtDialog))
            qtDialog = qtDialog->parentWidget();
        if (qtDialog && qtDialog != window)
            qts.insert(mnemonicOf(text), text);
        else
            take(taken, mnemonicOf(text), text, name, problems);
    }
    for (QAction *action : window->findChildren<QAction *>()) {
        // A command on Alt+D would clash here with the menu "&Datei", as both give "d". Shortcuts
        // with a wider or narrower context than the window are not looked at.
        if (ownerWindow(action) == window && action->shortcutContext() == Qt::WindowShortcut)
            take(taken, altLetterOf(action->shortcut()), action->shortcut().toString(), name, problems);
    }
    // This must come last: only now does taken hold every letter of the menu bar, the controls and
    // the commands.
    for (auto it = qts.cbegin(); it != qts.cend(); ++it) {
        if (!it.key().isNull() && taken.contains(it.key()))
            problems << QStringLiteral("%1: \"%2\" takes Qt's letter %3 of \"%4\"")
                            .arg(name, taken.value(it.key()), it.key(), it.value());
    }
    return problems;
}

} // namespace

// initTestCase() runs once, before the first window is made; init() and cleanup() then give every
// test, and every data row, fresh windows made with the translations already installed.
class TestLanguage : public QObject, ProgramWindowsFixture
{
    Q_OBJECT

private:
private slots:
    void initTestCase()
    {
        // The language comes from the environment, as the program takes it.
        QCOMPARE(installTranslations(*qApp), QStringLiteral("de"));
        applyProgramLook(*qApp);
    }

    // One page is enough: theProgramSpeaksGerman() clicks its row and looks for its link in the
    // written page.
    void init() { QVERIFY(openWindows({QStringLiteral("a.htm")})); }

    void cleanup() { closeWindows(); }

    void userSettingsChooseTheLanguage_data()
    {
        QTest::addColumn<QString>("messagesLocale");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("German") << "de_DE.UTF-8" << QStringList{"de-DE"} << "de";
        QTest::newRow("Austrian German") << "de_AT.UTF-8" << QStringList{"de-AT", "de"} << "de";
        QTest::newRow("English") << "en_US.UTF-8" << QStringList{"en-US"} << "en";
        // The order of the list decides, not the locale: German comes first here although the
        // locale is English, and the next row is the reverse.
        QTest::newRow("LANGUAGE=de:en on English") << "en_US.UTF-8" << QStringList{"de", "en"} << "de";
        QTest::newRow("LANGUAGE=en:de on German") << "de_DE.UTF-8" << QStringList{"en", "de"} << "en";
        // A language Korvel does not speak is passed over for the next in the list; when none is
        // left, as in the next row, English is used.
        QTest::newRow("French, then German") << "fr_FR.UTF-8" << QStringList{"fr-FR", "de"} << "de";
        QTest::newRow("French only: English") << "fr_FR.UTF-8" << QStringList{"fr-FR"} << "en";
        QTest::newRow("LANGUAGE=de on C.UTF-8") << "C.UTF-8" << QStringList{"de"} << "de";
        QTest::newRow("C.UTF-8") << "C.UTF-8" << QStringList{"C"} << "en";
        // With C, POSIX or no locale at all the list has no say, unlike C.UTF-8 above, where "de"
        // in the list is followed.
        QTest::newRow("C ignores LANGUAGE") << "C" << QStringList{"de"} << "en";
        QTest::newRow("POSIX ignores LANGUAGE") << "POSIX" << QStringList{"de"} << "en";
        QTest::newRow("no locale") << "" << QStringList{"de"} << "en";
    }

    void userSettingsChooseTheLanguage()
    {
        QFETCH(QString, messagesLocale);
        QFETCH(QStringList, languages);
        QFETCH(QString, chosen);
        // Locale and list are handed in as arguments, so the rows need no change to the
        // environment, and the German installed for the run does not affect them.
        QCOMPARE(chooseLanguage(messagesLocale, languages), chosen);
    }

    // The windows and the messages speak German; the page written and the
    // program's name stay as they are.
    void theProgramSpeaksGerman()
    {
        TForm1 *main = windows->Form1;
        showActive(main);
        QCOMPARE(main->windowTitle(), QStringLiteral("Korvel"));
        QCOMPARE(control<QPushButton>(main, "selectFilesbutton")->text(), QStringLiteral("Ordner wählen"));
        QCOMPARE(control<QPushButton>(main, "SaveProjectButton")->text(), QStringLiteral("Projekt speichern"));
        QCOMPARE(main->findChild<QMenuBar *>()->actions().first()->text(), QStringLiteral("&Datei"));
        QCOMPARE(KorvelError::cannotOpenFile(QStringLiteral("l1")).text(),
                 QStringLiteral("Datei l1 kann nicht geöffnet werden"));

        userinput::click(control<QPushButton>(main, "selectFilesbutton"));
        QTRY_VERIFY(windows->Form2->isVisible());
        QCOMPARE(windows->Form2->windowTitle(), QStringLiteral("Wählen Sie den Ordner mit Ihren Dateien."));
        // The folder is set directly rather than clicked together; the button then closes the
        // window, and the main window must be active again before its list is clicked.
        QVERIFY(windows->Form2->openDirectory(dir->path()));
        userinput::click(control<QPushButton>(windows->Form2, "BitBtn1"));
        QTRY_VERIFY(!windows->Form2->isVisible());
        showActive(main);
        userinput::clickRow(control<QListView>(main, "ListBox1"), 0);
        userinput::click(control<QPushButton>(main, "WriteCodeButton"));
        // The split in one place: the panel's caption is German while the page just written keeps
        // its English title.
        QCOMPARE(control<QLabel>(main, "Panel1")->text(), QStringLiteral("Inhaltsverzeichnis"));
        const QString page = control<QPlainTextEdit>(main, "RichEdit1")->toPlainText();
        QVERIFY2(page.contains(QLatin1String("<TITLE>My Table of Contents</TITLE>")), qPrintable(page));
        QVERIFY(page.contains(QLatin1String("<a href=\"a.htm\">a.htm</a><br>")));
    }

    // Qt's own texts come in German with Korvel's: a real message box's
    // buttons, the font dialog's labels.
    void qtsOwnTextsSpeakGerman()
    {
        // Takes the scripted answers away, so that saveChanges() opens a real box.
        setUserDialogs(nullptr);
        QStringList buttons;
        // Set up before saveChanges(), which does not return until the box is closed. The timer
        // fires in the box's own event loop, reads the texts while the buttons still exist and
        // then clicks Cancel.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (const QAbstractButton *button : box->buttons())
                buttons << button->text();
            QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
        });
        QCOMPARE(userDialogs().saveChanges(nullptr, QStringLiteral("?")), UserDialogs::Cancel);
        // The order of the buttons varies with the platform, so they are compared in sorted order.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Abbrechen", "Speichern", "Verwerfen"}));

        FontColourDialog fonts(QFont(), Qt::black);
        QStringList labels;
        for (const QLabel *label : fonts.findChildren<QLabel *>())
            labels << label->text();
        QVERIFY2(labels.contains(QStringLiteral("&Schriftart")), qPrintable(labels.join(u'|')));
        QVERIFY2(labels.contains(QStringLiteral("&Farbe:")), qPrintable(labels.join(u'|')));
    }

    void shortcutLettersAreUnique()
    {
        FontColourDialog fonts(QFont(), Qt::black);
        // Every problem text starts with the window's object name, so this dialog needs one to be
        // told from the others.
        fonts.setObjectName(QStringLiteral("font dialog"));
        QList<QWidget *> all{windows->Form1,      windows->Form2,           windows->Form3,
                             windows->OKRightDlg, windows->UsefulLinksDlg1, &fonts};
        for (QWidget *window : std::as_const(all))
            showActive(window);
        for (QWidget *owner : {static_cast<QWidget *>(windows->Form1), static_cast<QWidget *>(windows->Form3)}) {
            for (FindReplaceDialog *dialog : owner->findChildren<FindReplaceDialog *>()) {
                // These dialogs are shown before the check, because they have no controls, and so
                // no letters, until then.
                dialog->showDialog();
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                all << dialog;
            }
        }
        // Problems of all windows are gathered before the one check, so a single run lists every
        // clash.
        QStringList problems;
        for (QWidget *window : std::as_const(all))
            problems += mnemonicProblems(window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

// Makes the QApplication that qApp stands for in initTestCase().
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
