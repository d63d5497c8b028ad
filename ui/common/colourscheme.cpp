#include "colourscheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QtMath>

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include <QStyleHints>
#endif

namespace {

// The desktop portal's settings, where the desktop says whether it is dark.
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString ColorSchemeKey = QStringLiteral("color-scheme");

double channelLuminance(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channelLuminance(rgb.redF()) + 0.7152 * channelLuminance(rgb.greenF())
        + 0.0722 * channelLuminance(rgb.blueF());
}

// Below this luminance white text has the better contrast, above it black.
constexpr double darkBackgroundLuminance = 0.179;
constexpr double readableContrast = 4.5;

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

bool isDarkPalette(const QPalette &palette)
{
    return relativeLuminance(palette.color(QPalette::Window)) < relativeLuminance(palette.color(QPalette::WindowText));
}

QPalette darkPalette()
{
    const QColor window(0x30, 0x30, 0x30);
    const QColor text(0xe6, 0xe6, 0xe6);
    const QColor base(0x24, 0x24, 0x24);
    const QColor disabledText(0x8c, 0x8c, 0x8c);
    const QColor mid = window.darker(130);
    const QColor dark = window.darker(150);

    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x2c));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x99, 0x99, 0x99));
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, window.lighter(150));
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Mid, mid);
    palette.setColor(QPalette::Dark, dark);
    palette.setColor(QPalette::Shadow, dark.darker(135));
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x6e, 0xaa));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
    palette.setColor(QPalette::LinkVisited, QColor(0xc3, 0x9c, 0xff));
    palette.setColor(QPalette::ToolTipBase, QColor(0x40, 0x40, 0x40));
    palette.setColor(QPalette::ToolTipText, text);

    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Light, window);
    return palette;
}

// As Fusion gives it when no theme has a palette of its own.
QPalette lightPalette()
{
    const QColor window(0xef, 0xef, 0xef);
    const QColor mid = window.darker(130);
    const QColor dark = window.darker(150);
    const QColor shadow = dark.darker(135);
    const QColor disabledText(0xbe, 0xbe, 0xbe);

    QPalette palette(Qt::black, window, window.lighter(150), dark, mid, Qt::black, Qt::white);
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::Shadow, shadow);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(0xd1, 0xd1, 0xd1).darker(110));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    return palette;
}

QColor noticeRed(const QColor &background)
{
    // Pure red stands out on neither: 3.5:1 on Fusion's light grey, 3.3:1 on
    // the dark palette's window. These two reach 5.1:1 and 5.3:1; a theme's
    // own background may need a step further.
    const bool onDark = relativeLuminance(background) < darkBackgroundLuminance;
    QColor red = onDark ? QColor(0xff, 0x7b, 0x7b) : QColor(0xcc, 0x00, 0x00);
    for (int step = 0; step < 40 && contrastRatio(red, background) < readableContrast; ++step) {
        if (onDark)
            red.setRgb(255, red.green() + (255 - red.green() + 7) / 8, red.blue() + (255 - red.blue() + 7) / 8);
        else
            red = red.darker(110);
    }
    return red;
}

std::optional<ColourScheme> forcedColourScheme()
{
    const QString value = qEnvironmentVariable("KORVEL_COLOR_SCHEME").trimmed();
    if (value.compare(u"light", Qt::CaseInsensitive) == 0)
        return ColourScheme::Light;
    if (value.compare(u"dark", Qt::CaseInsensitive) == 0)
        return ColourScheme::Dark;
    if (!value.isEmpty())
        qWarning().noquote() << QCoreApplication::translate("ColourScheme",
                                                            "korvel: KORVEL_COLOR_SCHEME=%1 is neither light nor "
                                                            "dark; the desktop's colour scheme is followed")
                                    .arg(value);
    return std::nullopt;
}

ColourSchemeFollower::ColourSchemeFollower(QObject *parent)
    : QObject(parent)
    , m_forced(forcedColourScheme())
    , m_themePalette(QGuiApplication::palette())
{
    if (!m_forced) {
        // The session bus answers at once or is not there; the portal's
        // answer is not waited for: it comes in as an event, and until then
        // the windows have the theme's colours.
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            // From any sender: naming the portal would ask the bus for its
            // owner and wait for the answer.
            bus.connect(QString(), PortalPath, SettingsInterface, QStringLiteral("SettingChanged"),
                        {AppearanceGroup, ColorSchemeKey}, QString(), this,
                        SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
            m_awaitingDesktop = true;
            askPortal("ReadOne");
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, &ColourSchemeFollower::apply);
#endif
    }
    apply();
}

ColourSchemeFollower::~ColourSchemeFollower()
{
    // The theme's palette again, unless the program is ending anyway.
    if (m_paletteSet && qApp && !QCoreApplication::closingDown())
        QApplication::setPalette(QPalette());
}

void ColourSchemeFollower::askPortal(const char *method)
{
    QDBusMessage question =
        QDBusMessage::createMethodCall(PortalService, PortalPath, SettingsInterface, QLatin1String(method));
    question << AppearanceGroup << ColorSchemeKey;
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(question), this);
    const bool readOne = qstrcmp(method, "ReadOne") == 0;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, readOne] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        // A portal older than ReadOne has only Read.
        if (readOne && reply.type() == QDBusMessage::ErrorMessage
            && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
            askPortal("Read");
            return;
        }
        m_awaitingDesktop = false;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            takePortalValue(reply.arguments().constFirst());
        apply();
    });
}

void ColourSchemeFollower::portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group != AppearanceGroup || key != ColorSchemeKey)
        return;
    takePortalValue(QVariant::fromValue(value));
    apply();
}

// The value comes in a variant (ReadOne, SettingChanged) or in a variant in a
// variant (Read).
void ColourSchemeFollower::takePortalValue(const QVariant &value)
{
    QVariant inner = value;
    for (int depth = 0; depth < 3 && inner.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        inner = qvariant_cast<QDBusVariant>(inner).variant();
    bool ok = false;
    const uint scheme = inner.toUInt(&ok);
    m_portalValue = ok && scheme <= 2 ? scheme : 0;
}

ColourScheme ColourSchemeFollower::decide() const
{
    if (m_forced)
        return *m_forced;
    if (m_portalValue == 1)
        return ColourScheme::Dark;
    if (m_portalValue == 2)
        return ColourScheme::Light;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Dark:
        return ColourScheme::Dark;
    case Qt::ColorScheme::Light:
        return ColourScheme::Light;
    default:
        break;
    }
#endif
    return isDarkPalette(m_themePalette) ? ColourScheme::Dark : ColourScheme::Light;
}

void ColourSchemeFollower::apply()
{
    const ColourScheme scheme = decide();
    if (m_decided && scheme == m_scheme)
        return;
    m_decided = true;
    m_scheme = scheme;
    if (scheme == ColourScheme::Dark) {
        QApplication::setPalette(darkPalette());
        m_paletteSet = true;
    } else {
        if (m_paletteSet) {
            // Back to the theme's palette, which the theme may have changed.
            QApplication::setPalette(QPalette());
            m_paletteSet = false;
            m_themePalette = QGuiApplication::palette();
        }
        if (isDarkPalette(m_themePalette)) {
            QApplication::setPalette(lightPalette());
            m_paletteSet = true;
        }
    }
}
