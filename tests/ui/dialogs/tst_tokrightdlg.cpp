// The About dialog: its texts, the feedback message file and how OK, E-mail,
// Esc and the close button end it; the help link's browser start.
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "ui/common/programlook.h"
#include "ui/common/userdialogs.h"
#include "ui/dialogs/helppage.h"
#include "ui/dialogs/tform5.h"
#include "ui/dialogs/tokrightdlg.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// The feedback message, line by line, as the mail program is to receive it.
const char *const ExpectedMessage[] = {
    "To: <feedback@korvel.org>",
    "Subject: Korvel feedback",
    "MIME-Version: 1.0",
    "Content-Type: multipart/alternative;",
    "\tboundary=\"----=_NextPart_000_0010_01BF374F.9164A720\"",
    "X-Priority: 3",
    "X-MSMail-Priority: Normal",
    "X-Unsent: 1",
    "X-MimeOLE: Produced By Microsoft MimeOLE V4.72.3155.0",
    "",
    "This is a multi-part message in MIME format.",
    "",
    "------=_NextPart_000_0010_01BF374F.9164A720",
    "Content-Type: text/plain;",
    "\tcharset=\"iso-8859-1\"",
    "Content-Transfer-Encoding: quoted-printable",
    "",
    "",
    "",
    "------=_NextPart_000_0010_01BF374F.9164A720",
    "Content-Type: text/html;",
    "\tcharset=\"iso-8859-1\"",
    "Content-Transfer-Encoding: quoted-printable",
    "",
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD W3 HTML//EN\">",
    "<HTML>",
    "<HEAD>",
    "",
    "<META content=3Dtext/html;charset=3Diso-8859-1 =",
    "http-equiv=3DContent-Type>",
    "<META content=3D'\"MSHTML 4.72.3110.7\"' name=3DGENERATOR>",
    "</HEAD>",
    "<BODY bgColor=3D#ffffff>",
    "<DIV>&nbsp;</DIV></BODY></HTML>",
    "",
    "------=_NextPart_000_0010_01BF374F.9164A720--",
};

// Sets an environment variable for one scope.
class EnvironmentOverride
{
public:
    // The members are initialised in the order they are declared, so the old state is read before
    // the body overwrites the variable.
    EnvironmentOverride(const char *name, const QString &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~EnvironmentOverride()
    {
        // qgetenv gives an empty array both for an unset variable and for one set to nothing;
        // m_had keeps the two apart, so an unset variable is removed again instead of being left
        // behind empty.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; both uses below pass string
    // literals.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

// Takes the place of the desktop's programs for opened addresses.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, through the meta-object, so
    // it has to stay a slot named "open" that takes a QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

class TestTOKRightDlg : public QObject
{
    Q_OBJECT

    korvel::ProjectFolders m_folders;
    ScriptedDialogs m_dialogs;
    UrlRecorder m_urls;
    // A new folder for each test function and each data row, made in init() and removed in
    // cleanup(), so no feedback.eml passes from one test to the next.
    QTemporaryDir *m_tmp = nullptr;
    // One form serves the whole run; showDialog() lends it to each dialog as the message holder,
    // and cleanupTestCase() deletes it after the last dialog is gone.
    TForm5 *m_form5 = nullptr;

    // A missing control ends the whole run through qFatal, so callers can use the result without a
    // null check.
    template <class T>
    static T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    // Worked out at each call, because init() moves the current folder for every test.
    QString feedbackPath() const { return m_folders.currentFolder() + QStringLiteral("/feedback.eml"); }
    // The holder and the folders are set before the dialog opens. open() returns at once, unlike
    // exec(), so the test can go on to press keys and buttons itself.
    void showDialog(TOKRightDlg &dialog)
    {
        dialog.setMessageHolder(m_form5);
        dialog.setFolders(&m_folders);
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }
    void verifyMessageWrittenAndOpened()
    {
        QByteArray expected;
        for (const char *line : ExpectedMessage)
            expected += QByteArray(line) + "\r\n";
        // The comparison is of raw bytes: every line, the last one included, must end in CR LF,
        // which makes 36 breaks for the 36 lines of ExpectedMessage.
        const QByteArray written = bytesOf(feedbackPath());
        QCOMPARE(written.count("\r\n"), 36);
        QCOMPARE(written, expected);
        // Comparing the whole list also fails if the message is opened twice or anything else is
        // opened beside it.
        QCOMPARE(m_urls.opened, QList<QUrl>({QUrl::fromLocalFile(feedbackPath())}));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        applyProgramLook(*qApp);
        setUserDialogs(&m_dialogs);
        // From here on, file and https addresses opened through QDesktopServices are only
        // recorded, and no mail program or browser of the desktop starts.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_urls, "open");
        m_form5 = new TForm5;
    }
    void cleanupTestCase()
    {
        // The handlers and the scripted dialogs point at members of this object, so they are taken
        // back before it is destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        setUserDialogs(nullptr);
        delete m_form5;
    }
    void init()
    {
        m_dialogs.calls.clear();
        m_urls.opened.clear();
        m_tmp = new QTemporaryDir;
        QVERIFY(m_tmp->isValid());
        m_folders.setCurrentFolder(m_tmp->path());
    }
    void cleanup()
    {
        // Deleting the QTemporaryDir also removes the folder on disk with all that the test left
        // in it.
        delete m_tmp;
        m_tmp = nullptr;
    }

    void texts()
    {
        TOKRightDlg dialog;
        showDialog(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About ..."));
        QCOMPARE(child<QLabel>(dialog, "Label1")->text(), QStringLiteral("Korvel"));
        QVERIFY(child<QLabel>(dialog, "Label1")->font().bold());
        QCOMPARE(child<QLabel>(dialog, "Label3")->text(), QStringLiteral("Version 1.03"));
        QCOMPARE(child<QLabel>(dialog, "Label4")->text(), QStringLiteral("On-line Help (Double-click!):"));
        auto *edit = child<QLineEdit>(dialog, "Edit1");
        QVERIFY(edit->isReadOnly());
        QVERIFY(!edit->hasFrame());
        QCOMPARE(edit->text(), HelpPages::helpAddress());
        // The help page shipped with the program is found (here: in the sources).
        const QUrl help(edit->text());
        QVERIFY2(help.isLocalFile() && QFile::exists(help.toLocalFile()), qPrintable(edit->text()));
        // Where the program is installed, its address fits the field whole.
        const QString installed = QStringLiteral("file:///usr/local/share/doc/korvel/help.html");
        QVERIFY(edit->fontMetrics().horizontalAdvance(installed) <= edit->width() - 8);
        QVERIFY(!child<QLabel>(dialog, "Image1")->pixmap().isNull());
        QCOMPARE(child<QPushButton>(dialog, "CancelBtn")->text(), QStringLiteral("E-mail"));
        QVERIFY(child<QPushButton>(dialog, "OKBtn")->isDefault());
    }

    // The E-mail button writes the message into the current directory,
    // replacing a file there, opens it and closes with the cancel result.
    void emailWritesAndOpensTheMessage()
    {
        // The old file is longer than the message, so if it were written over without being cut
        // short, the left-over x's would fail the byte comparison.
        QVERIFY(put(feedbackPath(), QByteArray(4000, 'x')));

        TOKRightDlg dialog;
        showDialog(dialog);
        QTest::mouseClick(child<QPushButton>(dialog, "CancelBtn"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        verifyMessageWrittenAndOpened();
        QVERIFY(m_dialogs.errors().isEmpty());
    }

    void escWritesAndOpensTheMessage()
    {
        TOKRightDlg dialog;
        showDialog(dialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        verifyMessageWrittenAndOpened();
    }

    // QDialog by default treats Esc and closing the window alike, as a rejection; here they must
    // differ, since Esc writes the message and closing must not.
    void closeButtonOnlyCloses()
    {
        TOKRightDlg dialog;
        showDialog(dialog);
        QVERIFY(dialog.close());
        QVERIFY(!dialog.isVisible());
        QVERIFY(!QFile::exists(feedbackPath()));
        QVERIFY(m_urls.opened.isEmpty());
    }

    // The key goes to the dialog itself, which passes Enter on to its default button, OKBtn.
    void enterPressesOk()
    {
        TOKRightDlg dialog;
        showDialog(dialog);
        QTest::keyClick(&dialog, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!QFile::exists(feedbackPath()));
        QVERIFY(m_urls.opened.isEmpty());
    }

    // A message that cannot be written: the error, nothing opened, and the
    // dialog closes all the same.
    void messageThatCannotBeWritten()
    {
        // A folder that already has the file's name makes the write fail whatever rights the test
        // runs with, which removing write permission would not do for root.
        QVERIFY(QDir().mkdir(feedbackPath()));
        TOKRightDlg dialog;
        showDialog(dialog);
        QTest::mouseClick(child<QPushButton>(dialog, "CancelBtn"), Qt::LeftButton);
        QCOMPARE(m_dialogs.errors(), QStringList({"Cannot create file feedback.eml\nIs a directory"}));
        QVERIFY(m_urls.opened.isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The same through the real error box, answered as a user would.
    void realErrorBox()
    {
        QVERIFY(QDir().mkdir(feedbackPath()));
        TOKRightDlg dialog;
        showDialog(dialog);
        // With no scripted dialogs set, the error comes up in a real message box.
        setUserDialogs(nullptr);
        QString shown;
        // The box runs its own event loop inside the click below, so the answer has to be queued
        // beforehand; the timer fires once that loop runs. If no box is up, shown stays empty and
        // the comparison fails.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        child<QPushButton>(dialog, "CancelBtn")->click();
        // Put back before the first check, because a failing QCOMPARE returns at once and would
        // leave the later tests with real boxes.
        setUserDialogs(&m_dialogs);
        QCOMPARE(shown, QStringLiteral("Cannot create file feedback.eml\nIs a directory"));
        QVERIFY(!dialog.isVisible());
    }

    // A double-click on the help address starts the program that opens .htm
    // files with the address; so does Space, the address having the focus
    // when the dialog opens.
    void helpLinkStartsTheBrowser_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("double-click") << false;
        QTest::newRow("Space") << true;
    }

    void helpLinkStartsTheBrowser()
    {
        QFETCH(bool, byKeyboard);
        const QString home = m_tmp->path() + QStringLiteral("/home");
        const QString log = m_tmp->path() + QStringLiteral("/browser.log");
        QVERIFY(QDir().mkpath(home + QStringLiteral("/config")));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/data/applications")));
        const QString script = m_tmp->path() + QStringLiteral("/browser.sh");
        // The script writes its arguments, one to a line, to a .part file and then renames it. The
        // log therefore appears only when complete, and the test can wait for its mere existence.
        QVERIFY(put(script,
                    "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + log.toUtf8() + ".part'\nmv '" + log.toUtf8() + ".part' '"
                        + log.toUtf8() + "'\n"));
        QVERIFY(QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner));
        // This makes testbrowser.desktop the default for text/html; the entry itself is looked up
        // in the applications folder under XDG_DATA_HOME.
        QVERIFY(put(home + QStringLiteral("/config/mimeapps.list"),
                    "[Default Applications]\ntext/html=testbrowser.desktop\n"));
        QVERIFY(put(home + QStringLiteral("/data/applications/testbrowser.desktop"),
                    "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" + script.toUtf8() + " %u\n"));
        // Set before the dialog is made, and undone on every way out of the function, including
        // the early return of a failed check.
        const EnvironmentOverride config("XDG_CONFIG_HOME", home + QStringLiteral("/config"));
        const EnvironmentOverride data("XDG_DATA_HOME", home + QStringLiteral("/data"));

        TOKRightDlg dialog;
        showDialog(dialog);
        auto *edit = child<QLineEdit>(dialog, "Edit1");
        if (byKeyboard) {
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            // The Space row relies on the address having the focus without any click or Tab, so
            // that is checked before the key is sent.
            QCOMPARE(dialog.focusWidget(), edit);
            QTest::keyClick(edit, Qt::Key_Space);
        } else {
            QTest::mouseDClick(edit, Qt::LeftButton, {}, edit->rect().center());
        }
        QVERIFY(dialog.isVisible());

        // The browser is a separate process, so its log can come some time after the click; the
        // wait is at most ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 10000);
        // trimmed() takes off the line break printf adds; a second argument would remain as
        // another line and fail the comparison.
        QCOMPARE(QString::fromUtf8(bytesOf(log)).trimmed(), edit->text());
        // The file handler is still in place, so an empty list shows that the address did not go
        // through QDesktopServices.
        QVERIFY(m_urls.opened.isEmpty());
    }
};

QTEST_MAIN(TestTOKRightDlg)
#include "tst_tokrightdlg.moc"
