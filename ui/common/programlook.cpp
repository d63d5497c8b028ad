#include "programlook.h"

#include "ui/common/icons.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// Fusion, with the menu bar's "more items" arrow drawn rather than read from
// an image file: every menu bar makes that button, and the first image read
// loads all of Qt's image format plugins, a cost the start of the program
// need not pay for a button that shows only on a too narrow menu bar.
class ProgramStyle : public QProxyStyle
{
public:
    explicit ProgramStyle(QStyle *fusion) : QProxyStyle(fusion) { }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton)
            return symbolIcon(Symbol::MoreItems);
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

} // namespace

void applyProgramLook(QApplication &app)
{
    // Fusion draws the same everywhere, so the fixed geometry of the windows
    // holds on every desktop.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(new ProgramStyle(style));

    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    app.setFont(font);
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
