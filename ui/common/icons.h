#pragma once

#include <QIcon>

// Small pictures drawn as lines and shapes at whatever size and scale they
// are shown, so they stay sharp on a screen scaled to 150 % or 200 %.
enum class Symbol { OpenFolder, WebBrowser, Drive, Program, MoreItems };
QIcon symbolIcon(Symbol symbol);

// The program's icon (Symbol::Program): the picture of icons/korvel.svg,
// which the desktop's menus show from the installed files.
QIcon korvelIcon();
