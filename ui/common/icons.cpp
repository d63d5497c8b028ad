#include "icons.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerIcons()
{
    Q_INIT_RESOURCE(icons);
}

void initKorvelResources()
{
    static const bool registered = (registerIcons(), true);
    Q_UNUSED(registered);
}

QIcon korvelIcon()
{
    initKorvelResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/korvel-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/korvel-48.png"), QSize(48, 48));
    return icon;
}
