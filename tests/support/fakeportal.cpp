// A stand-in for the desktop portal on a test's own session bus: it owns the
// portal's name and answers its settings questions about the appearance's
// color-scheme, as a desktop would.
//
//   fake_portal SCHEME [--no-readone]
//
// SCHEME is the color-scheme it gives (0 no preference, 1 dark, 2 light).
// --no-readone plays an older portal, which has Read (its value in a variant
// in a variant) but not ReadOne. Once it owns the name it writes "ready" on
// standard output. Each line read from standard input is a new scheme: it
// takes it and sends SettingChanged. It ends when standard input ends.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QSocketNotifier>

#include <cstdio>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString ColorSchemeKey = QStringLiteral("color-scheme");

class FakeSettings : public QDBusVirtualObject
{
public:
    uint scheme = 0;
    bool hasReadOne = true;

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != SettingsInterface)
            return false;
        const QList<QVariant> arguments = message.arguments();
        const bool asksScheme = arguments.size() == 2 && arguments.at(0).toString() == AppearanceGroup
            && arguments.at(1).toString() == ColorSchemeKey;
        const QVariant value = QVariant::fromValue(QDBusVariant(scheme));
        QDBusMessage reply;
        if (message.member() == QLatin1String("ReadOne") && hasReadOne) {
            reply = asksScheme ? message.createReply(value) : notFound(message);
        } else if (message.member() == QLatin1String("Read")) {
            reply = asksScheme ? message.createReply(QVariant::fromValue(QDBusVariant(value))) : notFound(message);
        } else {
            reply = message.createErrorReply(QDBusError::UnknownMethod,
                                             QStringLiteral("No method %1").arg(message.member()));
        }
        connection.send(reply);
        return true;
    }

    void change(uint to, const QDBusConnection &connection)
    {
        scheme = to;
        QDBusMessage signal =
            QDBusMessage::createSignal(PortalPath, SettingsInterface, QStringLiteral("SettingChanged"));
        signal << AppearanceGroup << ColorSchemeKey << QVariant::fromValue(QDBusVariant(scheme));
        connection.send(signal);
    }

private:
    static QDBusMessage notFound(const QDBusMessage &message)
    {
        return message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                        QStringLiteral("Requested setting not found"));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    FakeSettings settings;
    settings.scheme = arguments.value(1).toUInt();
    settings.hasReadOne = !arguments.contains(QStringLiteral("--no-readone"));

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerVirtualObject(PortalPath, &settings) || !bus.registerService(PortalService)) {
        std::fprintf(stderr, "fake_portal: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);

    QFile input;
    if (!input.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 1;
    QSocketNotifier lines(0, QSocketNotifier::Read);
    QObject::connect(&lines, &QSocketNotifier::activated, &app, [&] {
        const QByteArray line = input.readLine();
        if (line.isEmpty()) {
            QCoreApplication::quit();
            return;
        }
        settings.change(line.trimmed().toUInt(), bus);
    });
    return app.exec();
}
