#pragma once

#include <QObject>
#include <QPalette>

#include <optional>

class QDBusVariant;

// Light or dark: the colours the windows are drawn in.
enum class ColourScheme { Light, Dark };

// The contrast ratio of two colours by their relative luminance, as the web's
// accessibility guidelines define it: 1 for equal colours, 21 for black on
// white. Text wants 4.5 or more against what it stands on.
double contrastRatio(const QColor &a, const QColor &b);

// Whether a palette writes light text on a dark window.
bool isDarkPalette(const QPalette &palette);

// The program's dark palette for the Fusion style.
QPalette darkPalette();
// Fusion's own light palette, for a light scheme over a theme whose palette
// is dark.
QPalette lightPalette();

// The red of a notice written on background: a darker red on a light
// background, a lighter one on a dark background, with a contrast of at
// least 4.5:1 either way.
QColor noticeRed(const QColor &background);

// KORVEL_COLOR_SCHEME: "light" or "dark" forces that scheme; unset or empty
// leaves it to the desktop. Another value is named on standard error and
// otherwise left aside.
std::optional<ColourScheme> forcedColourScheme();

// Follows the desktop's colour scheme and gives the application the palette
// of the scheme in force, from the first of:
//   - KORVEL_COLOR_SCHEME (forcedColourScheme);
//   - the desktop portal's org.freedesktop.appearance color-scheme setting
//     (1 dark, 2 light; 0, no preference, says nothing), read over D-Bus
//     without waiting for it and followed while the program runs;
//   - Qt's colour scheme hint, where Qt has one (6.5 and later);
//   - the theme's palette: a dark one means dark.
// Light keeps the theme's palette unless it is dark (then Fusion's light
// one); dark is darkPalette(). Windows that colour a control themselves pick
// its colour again on QEvent::PaletteChange.
class ColourSchemeFollower : public QObject
{
    Q_OBJECT
public:
    explicit ColourSchemeFollower(QObject *parent = nullptr);
    ~ColourSchemeFollower() override;

    ColourScheme scheme() const { return m_scheme; }
    // True until the desktop portal has answered the first question (or
    // turned out to be absent).
    bool awaitingDesktop() const { return m_awaitingDesktop; }

private slots:
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void askPortal(const char *method);
    void takePortalValue(const QVariant &value);
    ColourScheme decide() const;
    void apply();

    std::optional<ColourScheme> m_forced;
    // The portal's color-scheme value: 0 no preference, 1 dark, 2 light.
    uint m_portalValue = 0;
    bool m_awaitingDesktop = false;
    // The palette the theme and the style give, before this one sets any.
    QPalette m_themePalette;
    ColourScheme m_scheme = ColourScheme::Light;
    bool m_decided = false;
    // Whether this has set the application's palette (else it is the theme's).
    bool m_paletteSet = false;
};
