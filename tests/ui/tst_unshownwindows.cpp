// The windows the program makes at start and does not show (the directory
// dialog, the editor, About, Useful Links, the template and message holders
// and the main window's find and replace dialogs): start-up makes none of
// their controls, and every public entry point works on a window that was
// never shown, making what it needs, once. Every public slot is found through
// the window's meta-object, so a slot added later is called here too; the
// other public methods are listed by hand.
#include "app/programwindows.h"
#include "core/korvelerror.h"
#include "support/programwindowsfixture.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/userinput.h"
#include "ui/common/findreplacedialogs.h"
#include "ui/common/programlook.h"
#include "ui/common/userdialogs.h"
#include "ui/dialogs/helppage.h"
#include "ui/dialogs/tform4.h"
#include "ui/dialogs/tform5.h"
#include "ui/dialogs/tokrightdlg.h"
#include "ui/dialogs/tusefullinksdlg1.h"
#include "ui/editor/tform3.h"
#include "ui/main/tform1.h"
#include "ui/main/tform2.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

using namespace korvel;

using EntryPoint = std::function<void()>;
// Lets QTest keep an EntryPoint in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(EntryPoint)

namespace {

// A window as start-up leaves it, and one of its controls by name.
struct Unshown
{
    // Both the start of each row's label and the key windowIndex() searches by, so it must be
    // unique: the first match wins.
    const char *name;
    const QMetaObject *meta;   // its class: its own public slots are called
    const QMetaObject *qtBase; // the Qt class below it: its slots are not
    // A function and not a pointer, because each data row runs with newly made windows; a stored
    // pointer would belong to windows already closed.
    QWidget *(*window)(ProgramWindows &);
    // A control that must exist exactly once after the window is shown; everyEntryPoint() counts
    // it.
    const char *control;
};

QWidget *mainWindowChild(ProgramWindows &w, const char *name)
{
    // Looks at direct children only, and gives null when no child has that name;
    // startMakesNoControls() checks for that before it uses the result.
    return w.Form1->findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// A new entry here is enough to have a window's empty start checked and its public slots called.
// For the find and replace dialogs the Qt class is QDialog, so slots declared in any class between
// the two are called as well.
const Unshown unshownWindows[] = {
    {"Form2", &TForm2::staticMetaObject, &QDialog::staticMetaObject,
     [](ProgramWindows &w) -> QWidget * { return w.Form2; }, "BitBtn1"},
    {"Form3", &TForm3::staticMetaObject, &QDialog::staticMetaObject,
     [](ProgramWindows &w) -> QWidget * { return w.Form3; }, "RichEdit1"},
    {"OKRightDlg", &TOKRightDlg::staticMetaObject, &QDialog::staticMetaObject,
     [](ProgramWindows &w) -> QWidget * { return w.OKRightDlg; }, "OKBtn"},
    {"UsefulLinksDlg1", &TUsefulLinksDlg1::staticMetaObject, &QDialog::staticMetaObject,
     [](ProgramWindows &w) -> QWidget * { return w.UsefulLinksDlg1; }, "Edit3"},
    {"Form4", &TForm4::staticMetaObject, &QWidget::staticMetaObject,
     [](ProgramWindows &w) -> QWidget * { return w.Form4; }, "HTMLCode"},
    {"Form5", &TForm5::staticMetaObject, &QWidget::staticMetaObject,
     [](ProgramWindows &w) -> QWidget * { return w.Form5; }, "RichEdit2"},
    {"Form1's FindDialog1", &FindDialog::staticMetaObject, &QDialog::staticMetaObject,
     [](ProgramWindows &w) { return mainWindowChild(w, "FindDialog1"); }, "findTextEdit"},
    {"Form1's ReplaceDialog1", &ReplaceDialog::staticMetaObject, &QDialog::staticMetaObject,
     [](ProgramWindows &w) { return mainWindowChild(w, "ReplaceDialog1"); }, "replaceTextEdit"},
};

int windowIndex(const char *name)
{
    for (int i = 0; i < int(std::size(unshownWindows)); ++i)
        if (qstrcmp(unshownWindows[i].name, name) == 0)
            return i;
    // A misspelt name ends the whole run at once, since qFatal() does not return. No index has to
    // be invented for that case.
    qFatal("no window %s", name);
}

// Calls a slot with arguments a person's use could give it; false when the
// call failed or the slot takes arguments this test has none for.
bool invokeSlot(QObject *window, const QMetaMethod &slot, FindReplaceDialog *searched)
{
    // A direct connection runs the slot before invoke() returns, so whatever it does has happened
    // by the time the caller checks.
    if (slot.parameterCount() == 0)
        return slot.invoke(window, Qt::DirectConnection);
    if (slot.parameterCount() == 1 && slot.parameterType(0) == QMetaType::Bool)
        return slot.invoke(window, Qt::DirectConnection, Q_ARG(bool, true));
    // The type is compared as text, just as moc recorded it. The slot gets the dialog init()
    // filled with a find and a replace text.
    if (slot.parameterCount() == 1 && slot.parameterTypeName(0) == "FindReplaceDialog*")
        return slot.invoke(window, Qt::DirectConnection, Q_ARG(FindReplaceDialog *, searched));
    // Other arguments are refused rather than skipped: the caller turns false into a failure, so a
    // new slot with a new kind of argument cannot go uncalled unnoticed.
    return false;
}

} // namespace

// Where the program opens addresses and files with the desktop.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    // Kept in the order of opening and emptied by init(), so a row can compare the whole list and
    // thereby also see an address opened twice.
    QList<QUrl> opened;
public slots:
    // Has to be a slot of this name taking a QUrl, because setUrlHandler() is given the name
    // "open" as text.
    void open(const QUrl &url) { opened.append(url); }
};

class TestUnshownWindows : public QObject, ProgramWindowsFixture
{
    Q_OBJECT

private:
    QTemporaryDir m_home; // the desktop's settings: .htm files open with true(1)
    OpenedUrls m_urls;
    ReplaceDialog *searched = nullptr; // what the editor's find slots are given; never shown

    // The values after the label follow the order and types of the two columns, int and then
    // EntryPoint; QTest matches them by position.
    void addRow(int window, const char *what, EntryPoint call)
    {
        QTest::newRow(
            qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(unshownWindows[window].name), QLatin1String(what))))
            << window << call;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        applyProgramLook(*qApp);
        QVERIFY(m_home.isValid());
        const QString config = m_home.filePath(QStringLiteral("config"));
        const QString data = m_home.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(config) && QDir().mkpath(data + QStringLiteral("/applications")));
        // Makes the do-nothing program below the default for HTML pages: "true" ends at once with
        // success, so no browser starts during a run.
        QVERIFY(put(config + QStringLiteral("/mimeapps.list"), "[Default Applications]\ntext/html=quiet.desktop\n"));
        QVERIFY(put(data + QStringLiteral("/applications/quiet.desktop"),
                    "[Desktop Entry]\nType=Application\nName=Quiet\nExec=true %u\n"));
        // These variables send the lookup to the temporary folders. XDG_CONFIG_DIRS names a folder
        // that is not made, which keeps the system's own lists out, and without
        // XDG_CURRENT_DESKTOP no list meant for one desktop can come first.
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        qputenv("XDG_CONFIG_DIRS", m_home.filePath(QStringLiteral("none")).toUtf8());
        qputenv("XDG_DATA_HOME", data.toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        // From here on QDesktopServices hands addresses of these four schemes to m_urls instead of
        // the desktop.
        for (const char *scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_urls, "open");
    }

    void cleanupTestCase()
    {
        // The handlers point to a member of this object, so they are taken back before it goes.
        for (const char *scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    void init()
    {
        // The rows count on exactly these two pages: openDirectory expects both names, and the
        // main window two entries.
        QVERIFY(openWindows({QStringLiteral("a.htm"), QStringLiteral("b.htm")}));
        searched = new ReplaceDialog;
        searched->setFindText(QStringLiteral("RichEdit1"));
        searched->setReplaceText(QStringLiteral("replaced"));
        m_urls.opened.clear();
    }

    void cleanup()
    {
        delete searched;
        closeWindows();
    }

    // Start-up, the main window shown, makes no control of a hidden window.
    void startMakesNoControls()
    {
        windows->Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(windows->Form1));
        // Lets work that start-up put off to the event loop run too, so controls made a moment
        // late would also be noticed.
        QCoreApplication::processEvents();
        for (const Unshown &u : unshownWindows) {
            QWidget *window = u.window(*windows);
            // The pointer is tested first, so a wrong name in the table is reported by name.
            QVERIFY2(window, u.name);
            QVERIFY2(window->findChildren<QWidget *>().isEmpty(), u.name);
        }
    }

    // This runs before init(), when the windows of the coming rows do not exist yet. It therefore
    // reads only static meta-objects, and each row holds a lambda that looks up windows, dir,
    // dialogs and searched when it is called.
    void everyEntryPoint_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<EntryPoint>("call");

        // Every public slot each window declares.
        for (int w = 0; w < int(std::size(unshownWindows)); ++w) {
            const Unshown &u = unshownWindows[w];
            // Method numbers count inherited methods first. If the Qt class had 40 methods and the
            // window's class 46, the loop would visit 40 to 45, those declared below the Qt class.
            for (int i = u.qtBase->methodCount(); i < u.meta->methodCount(); ++i) {
                const QMetaMethod slot = u.meta->method(i);
                // Signals, other invokable methods and slots that are not public are passed over.
                if (slot.methodType() != QMetaMethod::Slot || slot.access() != QMetaMethod::Public)
                    continue;
                // The full signature keeps overloads apart in the labels. w and i are copied, as
                // the loop is long over when the lambda runs. The number i also fits the object's
                // own meta-object, since a derived class only adds methods after those it
                // inherits.
                addRow(w, slot.methodSignature().constData(), [this, w, i] {
                    QObject *window = unshownWindows[w].window(*windows);
                    QVERIFY2(invokeSlot(window, window->metaObject()->method(i), searched),
                             "no arguments for this slot: give it some in invokeSlot()");
                });
            }
        }

        // The other public methods.
        const int form2 = windowIndex("Form2");
        addRow(form2, "openDirectory lists only that folder", [this] {
            QVERIFY(windows->Form2->openDirectory(dir->path()));
            // Compared with the canonical path, as the temporary folder may be reached through a
            // symbolic link.
            QCOMPARE(windows->Form2->currentDirectory(), QDir(dir->path()).canonicalPath());
            QCOMPARE(windows->Form2->fileNames(), QStringList({QStringLiteral("a.htm"), QStringLiteral("b.htm")}));
            QCOMPARE(windows->Form2->fileMask(), QStringLiteral("*.htm*;shtml"));
        });
        addRow(form2, "openDirectory of a missing folder", [this] {
            QVERIFY(!windows->Form2->openDirectory(dir->filePath(QStringLiteral("missing"))));
            // The one error is expected here. It is cleared because everyEntryPoint() fails on any
            // error left after the call.
            QCOMPARE(dialogs->errors().size(), 1);
            dialogs->calls.clear();
        });
        addRow(form2, "ProgramWindows::openDirectory", [this] {
            windows->openDirectory(dir->path());
            QCOMPARE(windows->Form1->entries().count(), 2);
        });
        addRow(form2, "reject", [this] { windows->Form2->reject(); });
        addRow(form2, "setVisible(false)", [this] { windows->Form2->setVisible(false); });

        const int form3 = windowIndex("Form3");
        addRow(form3, "openOutputPage", [this] {
            windows->Form3->openOutputPage({QStringLiteral("<html>"), QStringLiteral("</html>")},
                                           QStringLiteral("TOC page"));
            QCOMPARE(windows->Form3->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("TOC page"));
        });
        addRow(form3, "openEntryFile", [this] {
            const QString file = dir->filePath(QStringLiteral("a.htm"));
            // The label and the text box checked in these rows are found although the window was
            // never shown, so the calls themselves must have made them.
            windows->Form3->openEntryFile(file);
            QCOMPARE(windows->Form3->windowTitle(), QStringLiteral("Korvel Editor ... ") + file);
            QCOMPARE(windows->Form3->findChild<QPlainTextEdit *>(QStringLiteral("RichEdit1"))->toPlainText(),
                     QStringLiteral("<title>A</title>\n"));
        });
        addRow(form3, "openEntryFile of a missing file", [this] {
            // A missing file is reported by an exception, not a dialog, so there is no recorded
            // error to clear as with openDirectory.
            QVERIFY_THROWS_EXCEPTION(KorvelError, windows->Form3->openEntryFile(dir->filePath(QStringLiteral("x"))));
        });
        addRow(form3, "clearModifiedFlag", [this] { windows->Form3->clearModifiedFlag(); });
        addRow(form3, "showModalEditor", [this] {
            // Must be arranged first, since showModalEditor() returns only once the window is
            // closed. Closing it counts as Rejected.
            userinput::whenModalOpens([](QWidget *modal) { modal->close(); });
            QCOMPARE(windows->Form3->showModalEditor(), int(QDialog::Rejected));
        });
        addRow(form3, "setPreviewHost", [this] { windows->Form3->setPreviewHost(nullptr); });
        addRow(form3, "setFolders", [this] { windows->Form3->setFolders(nullptr); });
        addRow(form3, "document", [this] { QVERIFY(windows->Form3->document()); });
        addRow(form3, "FormCloseQuery", [this] { QVERIFY(windows->Form3->FormCloseQuery()); });
        // Called through QDialog; reject() is virtual, so the editor's own version would still be
        // the one to run.
        addRow(form3, "reject", [this] { static_cast<QDialog *>(windows->Form3)->reject(); });

        const int about = windowIndex("OKRightDlg");
        addRow(about, "E-mail writes the message and opens it", [this] {
            windows->OKRightDlg->Edit2DblClick();
            // The message lands in the test's folder and is opened as a file address, which the
            // "file" handler catches. Comparing the whole list shows it was opened just once.
            const QString message = dir->filePath(QStringLiteral("feedback.eml"));
            QVERIFY(bytesOf(message).startsWith("To: <feedback@korvel.org>\r\n"));
            QCOMPARE(m_urls.opened, QList<QUrl>({QUrl::fromLocalFile(message)}));
        });
        addRow(about, "setMessageHolder", [this] { windows->OKRightDlg->setMessageHolder(nullptr); });
        addRow(about, "setFolders", [this] { windows->OKRightDlg->setFolders(nullptr); });

        addRow(windowIndex("UsefulLinksDlg1"), "clicks open the addresses", [this] {
            windows->UsefulLinksDlg1->Edit2Click();
            windows->UsefulLinksDlg1->Edit3Click();
            // The addresses must come in the order of the clicks, Edit2 before Edit3.
            QCOMPARE(m_urls.opened, QList<QUrl>({QUrl(HelpPages::JavaScriptTutorial), QUrl(HelpPages::HtmlTutorial)}));
        });

        addRow(windowIndex("Form4"), "templateLines", [this] {
            // Each of the seven names must give more than one line; an unknown name gives an empty
            // list and no error.
            for (const char *name : {"TOCTopRichEdit", "TOCBottomRichEdit", "MenuTopRichEdit", "MenuBottomRichEdit",
                                     "MenuNoTopRichEdit", "MenuNoBottomRichEdit", "HTMLCode"})
                QVERIFY2(windows->Form4->templateLines(QLatin1String(name)).size() > 1, name);
            QCOMPARE(windows->Form4->templateLines(QStringLiteral("nothing")), QStringList());
        });
        addRow(windowIndex("Form5"), "messageLines", [this] {
            // value(0) gives an empty string when there are no lines, so that case fails the
            // comparison instead of reading past the end.
            QCOMPARE(windows->Form5->messageLines().value(0), QStringLiteral("To: <feedback@korvel.org>"));
        });

        for (const char *name : {"Form1's FindDialog1", "Form1's ReplaceDialog1"}) {
            const int w = windowIndex(name);
            addRow(w, "what is set stays until shown, and shows", [this, w] {
                auto *d = static_cast<FindReplaceDialog *>(unshownWindows[w].window(*windows));
                d->setFindText(QStringLiteral("needle"));
                d->setReplaceText(QStringLiteral("thread"));
                d->setOptions(FindOption::frMatchCase | FindOption::frWholeWord);
                QCOMPARE(d->findText(), QStringLiteral("needle"));
                // Only the replace dialog gives the replacement back; the find dialog answers with
                // an empty string although it was handed "thread".
                QCOMPARE(d->replaceText(),
                         d->mode() == FindReplaceDialog::ReplaceMode ? QStringLiteral("thread") : QString());
                // Only three flags are compared, as options() may hold others. frDown is among
                // them to show that it is off when setOptions() did not name it.
                QCOMPARE(d->options() & (FindOption::frMatchCase | FindOption::frWholeWord | FindOption::frDown),
                         FindOptions(FindOption::frMatchCase | FindOption::frWholeWord));
                // Showing makes the controls; the same options are asked for again to see that
                // they came through that step.
                d->showDialog();
                QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("findTextEdit"))->text(), QStringLiteral("needle"));
                QCOMPARE(d->options() & (FindOption::frMatchCase | FindOption::frWholeWord | FindOption::frDown),
                         FindOptions(FindOption::frMatchCase | FindOption::frWholeWord));
            });
        }
    }

    // The call works on the never-shown window; shown afterwards, the window
    // has its controls, made once.
    void everyEntryPoint()
    {
        QFETCH(int, window);
        QFETCH(EntryPoint, call);
        const Unshown &u = unshownWindows[window];
        call();
        // A failed check inside the lambda leaves only the lambda, so the failure has to be asked
        // for here before going on.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(dialogs->errors(), QStringList());

        QWidget *shown = u.window(*windows);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // Zero would mean the control was never made, two that the call made it and showing made
        // it again.
        QCOMPARE(shown->findChildren<QWidget *>(QLatin1String(u.control)).size(), 1);
        shown->hide();
    }
};

// The moc output included below serves both Q_OBJECT classes defined here, OpenedUrls and the
// test.
QTEST_MAIN(TestUnshownWindows)
#include "tst_unshownwindows.moc"
