#pragma once

#include <QIcon>

// The program's pictures live in a resource file of a static library; they
// are registered by this call (done once, any later call does nothing).
void initKorvelResources();

// The program's icon, in the sizes it is drawn in (":/icons/korvel-32.png",
// ":/icons/korvel-48.png", ":/icons/korvel-64.png").
QIcon korvelIcon();

// Small pictures drawn as lines and shapes at whatever size and scale they
// are shown, so they stay sharp on a screen scaled to 150 % or 200 %.
enum class Symbol { OpenFolder, WebBrowser, Drive };
QIcon symbolIcon(Symbol symbol);
