#include "programlook.h"

#include <QApplication>
#include <QStyleFactory>

void applyProgramLook(QApplication &app)
{
    // Fusion draws the same everywhere, so the fixed geometry of the windows
    // holds on every desktop.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(style);

    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    app.setFont(font);
}

QFont titlePanelFont()
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("URW Bookman"), QStringLiteral("Bookman Old Style"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSize(14);
    font.setBold(true);
    return font;
}
