#include "programlook.h"

#include "ui/common/colourscheme.h"
#include "ui/common/icons.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

// Fusion, with some of its pictures drawn rather than read from image files.
// The message boxes' and the OK, Cancel and Save buttons' pictures are
// bitmaps of one or a few sizes, blurred when blown up on a screen scaled to
// 150 % or 200 %; drawn, they are sharp at any scale. The menu bar's "more
// items" arrow is drawn too: every menu bar makes that button, and the first
// image read loads all of Qt's image format plugins, a cost the start of the
// program need not pay for a button that shows only on a too narrow menu bar.
class ProgramStyle : public QProxyStyle
{
public:
    explicit ProgramStyle(QStyle *fusion) : QProxyStyle(fusion) { }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (icon) {
        case SP_ToolBarHorizontalExtensionButton:
            return symbolIcon(Symbol::MoreItems);
        case SP_MessageBoxQuestion:
            return symbolIcon(Symbol::Question);
        case SP_MessageBoxInformation:
            return symbolIcon(Symbol::Information);
        case SP_MessageBoxWarning:
            return symbolIcon(Symbol::Warning);
        case SP_MessageBoxCritical:
            return symbolIcon(Symbol::Critical);
        case SP_DialogOkButton:
            return symbolIcon(Symbol::Accept);
        case SP_DialogCancelButton:
            return symbolIcon(Symbol::Reject);
        case SP_DialogSaveButton:
            return symbolIcon(Symbol::Save);
        default:
            return QProxyStyle::standardIcon(icon, option, widget);
        }
    }

    // A message box's picture at the size Fusion's bitmaps have (Fusion asks
    // for 48 but has 32), so the boxes keep their proportions beside the
    // program's small font.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_MessageBoxIconSize)
            return 32;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QPointer<ColourSchemeFollower> colourScheme;

} // namespace

void applyProgramLook(QApplication &app)
{
    delete colourScheme;

    // Fusion draws the same everywhere, so the fixed geometry of the windows
    // holds on every desktop.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(new ProgramStyle(style));

    app.setFont(programFont());

    colourScheme = new ColourSchemeFollower(&app);
}

ColourSchemeFollower *programColourScheme()
{
    return colourScheme;
}

QFont programFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    // Every property counts as set, so that none is taken from a font the
    // desktop offers for a kind of control (a bold or larger menu font).
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// A platform theme (qt6ct, KDE's, GTK's) sets the desktop's font as the
// application font once the program runs, and may set fonts for kinds of
// controls too. A widget's own font wins over both, and its controls take
// it from the window, so the window keeps the size its captions were made
// for. Message boxes and Qt's own dialogs, which lay themselves out, keep
// the desktop's font, as do the menus that drop down.
void keepProgramFont(QWidget *window)
{
    // What the window's form sets for itself (bold, say) stays.
    QFont font = window->font().resolve(programFont());
    font.setResolveMask(QFont::AllPropertiesResolved);
    window->setFont(font);
}

// DejaVu Serif rather than a Bookman face: a TrueType face opens in a fraction
// of the time a CFF one takes, and the title is painted before the window is
// first shown.
QFont titlePanelFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSize(14);
    font.setBold(true);
    return font;
}
