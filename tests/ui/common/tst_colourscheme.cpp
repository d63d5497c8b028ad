// The colour scheme: light or dark as the desktop portal says (asked on a
// private session bus of the test's own, where fake_portal plays the
// portal), followed while the program runs; KORVEL_COLOR_SCHEME over the
// desktop; a theme's dark palette counting as dark. And in both schemes the
// coloured texts of the windows read well on what they stand on.

#include "support/mainwindowfixture.h"
#include "ui/common/colourscheme.h"
#include "ui/dialogs/tokrightdlg.h"

#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

// A bus that only this test uses: no service on it is started on demand, so
// no real portal answers.
const char BusConfiguration[] = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                "<busconfig>\n"
                                "  <type>session</type>\n"
                                "  <listen>unix:dir=%1</listen>\n"
                                "  <auth>EXTERNAL</auth>\n"
                                "  <policy context=\"default\">\n"
                                "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                "    <allow eavesdrop=\"true\"/>\n"
                                "    <allow own=\"*\"/>\n"
                                "  </policy>\n"
                                "</busconfig>\n";

bool paletteIsOurDark()
{
    return QApplication::palette().color(QPalette::Window) == darkPalette().color(QPalette::Window);
}

} // namespace

class TestColourScheme : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void schemeAtStart_data();
    void schemeAtStart();
    void followsTheDesktopWhileRunning();
    void textsReadWellInBothSchemes();

private:
    // fake_portal giving scheme; false when it did not come up.
    bool startPortal(uint scheme, bool withReadOne = true);
    void tellPortal(uint scheme);
    // The look started anew, as the program starts it, once the desktop has
    // answered.
    void startLook();
    // What of the main window's notices and the About dialog's address does
    // not read well (contrast below 4.5:1, or not red), or "" when all do.
    QString unreadableTexts(TOKRightDlg &about);

    QTemporaryDir m_busDir;
    QProcess m_bus;
    std::unique_ptr<QProcess> m_portal;
};

void TestColourScheme::initTestCase()
{
    initMainWindowTests();
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    QVERIFY2(!daemon.isEmpty(), "dbus-daemon is needed (Debian's dbus-daemon; bash tools/setup.sh test installs it)");
    QVERIFY(m_busDir.isValid());
    QFile configuration(m_busDir.filePath(QStringLiteral("bus.conf")));
    QVERIFY(configuration.open(QIODevice::WriteOnly));
    configuration.write(QString::fromLatin1(BusConfiguration).arg(m_busDir.path()).toUtf8());
    configuration.close();
    m_bus.start(daemon,
                {QStringLiteral("--config-file=") + configuration.fileName(), QStringLiteral("--nofork"),
                 QStringLiteral("--print-address")});
    QVERIFY(m_bus.waitForStarted());
    while (!m_bus.canReadLine())
        QVERIFY(m_bus.waitForReadyRead(10000));
    const QByteArray address = m_bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // Read when the program first reaches for the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

void TestColourScheme::cleanupTestCase()
{
    m_bus.terminate();
    m_bus.waitForFinished();
}

void TestColourScheme::cleanup()
{
    cleanupMainWindow();
    if (m_portal) {
        m_portal->closeWriteChannel();
        QVERIFY(m_portal->waitForFinished());
        m_portal.reset();
    }
    // The theme's palette again, and the look as the other tests have it.
    delete programColourScheme();
    QApplication::setPalette(QPalette());
    qputenv("KORVEL_COLOR_SCHEME", "light");
    applyProgramLook(*qApp);
}

bool TestColourScheme::startPortal(uint scheme, bool withReadOne)
{
    m_portal = std::make_unique<QProcess>();
    m_portal->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QString::number(scheme)};
    if (!withReadOne)
        arguments.append(QStringLiteral("--no-readone"));
    m_portal->start(QStringLiteral(KORVEL_FAKE_PORTAL), arguments);
    if (!m_portal->waitForStarted())
        return false;
    while (!m_portal->canReadLine()) {
        if (!m_portal->waitForReadyRead(10000))
            return false;
    }
    return m_portal->readLine() == "ready\n";
}

void TestColourScheme::tellPortal(uint scheme)
{
    m_portal->write(QByteArray::number(scheme) + '\n');
    QVERIFY(m_portal->waitForBytesWritten());
}

void TestColourScheme::startLook()
{
    applyProgramLook(*qApp);
    QVERIFY(programColourScheme());
    QTRY_VERIFY(!programColourScheme()->awaitingDesktop());
}

void TestColourScheme::schemeAtStart_data()
{
    QTest::addColumn<int>("portal"); // its color-scheme, or -1 for no portal
    QTest::addColumn<bool>("readOne");
    QTest::addColumn<bool>("themeDark");
    QTest::addColumn<QByteArray>("forced"); // KORVEL_COLOR_SCHEME
    QTest::addColumn<bool>("dark");

    QTest::newRow("portal says dark") << 1 << true << false << QByteArray() << true;
    QTest::newRow("portal says light") << 2 << true << false << QByteArray() << false;
    QTest::newRow("portal has no preference") << 0 << true << false << QByteArray() << false;
    QTest::newRow("older portal without ReadOne says dark") << 1 << false << false << QByteArray() << true;
    QTest::newRow("no portal") << -1 << true << false << QByteArray() << false;
    QTest::newRow("no portal, the theme's palette dark") << -1 << true << true << QByteArray() << true;
    QTest::newRow("portal's light over the theme's dark") << 2 << true << true << QByteArray() << false;
    QTest::newRow("forced light over a dark portal") << 1 << true << false << QByteArray("light") << false;
    QTest::newRow("forced dark over a light portal") << 2 << true << false << QByteArray("dark") << true;
    QTest::newRow("forced light over the theme's dark") << -1 << true << true << QByteArray("light") << false;
    QTest::newRow("another forced value is left aside") << 1 << true << false << QByteArray("sepia") << true;
}

void TestColourScheme::schemeAtStart()
{
    QFETCH(int, portal);
    QFETCH(bool, readOne);
    QFETCH(bool, themeDark);
    QFETCH(QByteArray, forced);
    QFETCH(bool, dark);

    if (portal >= 0)
        QVERIFY(startPortal(uint(portal), readOne));
    delete programColourScheme();
    // A theme's dark palette, as a desktop theme gives it.
    if (themeDark)
        QApplication::setPalette(QPalette(QColor(0x20, 0x20, 0x20)));
    qputenv("KORVEL_COLOR_SCHEME", forced);
    if (forced == "sepia")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("KORVEL_COLOR_SCHEME=sepia")));

    startLook();
    QCOMPARE(programColourScheme()->scheme(), dark ? ColourScheme::Dark : ColourScheme::Light);
    QCOMPARE(isDarkPalette(QApplication::palette()), dark);
    // Dark is the program's own dark palette, whatever the theme's.
    QCOMPARE(paletteIsOurDark(), dark);
}

// The desktop switches while the program runs: the portal's SettingChanged
// turns the windows dark and light again; "no preference" leaves it to the
// theme (light here).
void TestColourScheme::followsTheDesktopWhileRunning()
{
    QVERIFY(startPortal(2));
    qunsetenv("KORVEL_COLOR_SCHEME");
    startLook();
    QVERIFY(!isDarkPalette(QApplication::palette()));

    tellPortal(1);
    QTRY_VERIFY(paletteIsOurDark());
    QCOMPARE(programColourScheme()->scheme(), ColourScheme::Dark);
    tellPortal(2);
    QTRY_VERIFY(!isDarkPalette(QApplication::palette()));
    tellPortal(1);
    QTRY_VERIFY(paletteIsOurDark());
    tellPortal(0);
    QTRY_VERIFY(!isDarkPalette(QApplication::palette()));
}

QString TestColourScheme::unreadableTexts(TOKRightDlg &about)
{
    QStringList unreadable;
    const auto check = [&](const char *what, QWidget *widget, QPalette::ColorRole text, QPalette::ColorRole ground,
                           bool red) {
        const QColor colour = widget->palette().color(text);
        const double contrast = contrastRatio(colour, widget->palette().color(ground));
        if (contrast < 4.5)
            unreadable.append(QStringLiteral("%1 %2:1").arg(QLatin1String(what)).arg(contrast, 0, 'f', 2));
        if (red && (colour.hsvHue() > 10 && colour.hsvHue() < 350))
            unreadable.append(QStringLiteral("%1 is not red (%2)").arg(QLatin1String(what), colour.name()));
    };
    check("Label6", c("Label6"), QPalette::WindowText, QPalette::Window, true);
    check("Label7", c("Label7"), QPalette::WindowText, QPalette::Button, true);
    check("the About dialog's address", control(&about, "Edit1"), QPalette::Text, QPalette::Base, false);
    return unreadable.join(u", ");
}

// "File below not saved" and "Project Not Saved .." in red, and the About
// dialog's help address, against the colours they stand on in the palette
// the windows have: light, dark, switched while the windows are open and back.
// "Project Saved" stays in the button face's colour through a switch.
void TestColourScheme::textsReadWellInBothSchemes()
{
    qputenv("KORVEL_COLOR_SCHEME", "light");
    startLook();
    initMainWindow();
    m_form->folders().setCurrentFolder(m_dir->path());
    showActive();
    openProject({"a.htm", "b.htm"});
    clickRow(list("ListBox1"), 0);
    QTest::keyClicks(pane(), QStringLiteral("edit"));
    QCOMPARE(label("Label6"), QStringLiteral("File below not saved"));
    c<QLineEdit>("Edit1")->setText(QStringLiteral("Home"));
    QTest::mouseClick(c<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    TOKRightDlg about;
    about.show();

    QCOMPARE(unreadableTexts(about), QString());
    QVERIFY(showsRedText(c("Label7")));
    for (const char *scheme : {"dark", "light", "dark"}) {
        qputenv("KORVEL_COLOR_SCHEME", scheme);
        startLook();
        QTRY_COMPARE(isDarkPalette(m_form->palette()), qstrcmp(scheme, "dark") == 0);
        QTRY_COMPARE(unreadableTexts(about), QString());
        QVERIFY(showsRedText(c("Label6")));
    }

    QTest::mouseClick(c<QPushButton>("SaveProjectButton"), Qt::LeftButton);
    QCOMPARE(label("Label7"), QStringLiteral("Project Saved"));
    for (const char *scheme : {"light", "dark"}) {
        qputenv("KORVEL_COLOR_SCHEME", scheme);
        startLook();
        QTRY_COMPARE(isDarkPalette(m_form->palette()), qstrcmp(scheme, "dark") == 0);
        QTRY_COMPARE(c("Label7")->palette().color(QPalette::WindowText), m_form->palette().color(QPalette::Button));
    }
}

QTEST_MAIN(TestColourScheme)
#include "tst_colourscheme.moc"
