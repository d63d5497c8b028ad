// The useful-links dialog: each field opens its address on every click and the
// dialog stays open.
#include "ui/dialogs/helppage.h"
#include "ui/dialogs/tusefullinksdlg1.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QUrl>

// Checks the dialog as a user meets it: shown, clicked, typed at and closed. The recorder takes
// the place of the desktop's URL opener: initTestCase registers it with QDesktopServices, so an
// address the dialog opens lands in its list instead of a browser. The tests share that one list,
// and init empties it before each test function and data row, which is why the counts can be
// exact. The handlers point at a member of the test object, so cleanupTestCase has to take them
// off before that object goes.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestTUsefulLinksDlg1 : public QObject
{
    Q_OBJECT

    UrlRecorder m_urls;

    template <class T>
    static T *child(QWidget &w, const char *name)
    {
        // A wrong name or type ends the whole run here, so callers use the result without a null
        // check.
        T *c = w.findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        // The handler is called by slot name, so the recorder needs Q_OBJECT and a slot called
        // open that takes a QUrl.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_urls, "open");
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    void init() { m_urls.opened.clear(); }

    void texts()
    {
        TUsefulLinksDlg1 dialog;
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Useful Links - Double-click and go ...."));
        const struct
        {
            const char *name;
            const char *text;
        } labels[] = {
            {"Label1", "Korvel On-line Help"}, {"Label2", "JavaScript Tutorial"}, {"Label3", "HTML Tutorial"}};
        for (const auto &l : labels) {
            auto *label = child<QLabel>(dialog, l.name);
            QCOMPARE(label->text(), QString::fromLatin1(l.text));
            QVERIFY(label->font().bold());
            // Measured with the label's own bold font, so a caption that would be cut off at the
            // right edge fails.
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        }
        QVERIFY(child<QPushButton>(dialog, "OKBtn")->isDefault());
        QCOMPARE(child<QPushButton>(dialog, "CancelBtn")->text(), QStringLiteral("Cancel"));
    }

    void clickOpensTheAddress_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("address");
        QTest::newRow("help") << "Edit1" << HelpPages::helpAddress();
        QTest::newRow("JavaScript") << "Edit2"
                                    << "https://javascript.info/";
        QTest::newRow("HTML") << "Edit3"
                              << "https://www.w3schools.com/html/";
    }
    void clickOpensTheAddress()
    {
        QFETCH(QString, field);
        QFETCH(QString, address);
        TUsefulLinksDlg1 dialog;
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *edit = child<QLineEdit>(dialog, field.toLatin1().constData());
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->text(), address);
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        const QUrl url(address);
        // One entry per click: an address that opened only on the first click, or only on a
        // double-click, would not give exactly two.
        QCOMPARE(m_urls.opened, QList<QUrl>({url, url}));
        QVERIFY(dialog.isVisible());
        // A right click is not a click on the link.
        QTest::mouseClick(edit, Qt::RightButton, {}, edit->rect().center());
        QCOMPARE(m_urls.opened.size(), 2);

        // From the keyboard: Space in the field opens it; Enter stays with OK.
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Space);
        QCOMPARE(m_urls.opened, QList<QUrl>({url, url, url}));
        QTest::keyClick(edit, Qt::Key_Return);
        // Still three: Enter closed the dialog through its default button and did not open the
        // address a fourth time.
        QCOMPARE(m_urls.opened.size(), 3);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void escAndOkClose()
    {
        TUsefulLinksDlg1 dialog;
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The same object is shown again, so the second result must replace the Rejected left by
        // Esc.
        dialog.open();
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_urls.opened.isEmpty());
    }
};

QTEST_MAIN(TestTUsefulLinksDlg1)
#include "tst_tusefullinksdlg1.moc"
