#pragma once

#include <QIcon>

// Small pictures drawn as lines and shapes at whatever size and scale they
// are shown, so they stay sharp on a screen scaled to 150 % or 200 %.
// MoreItems is drawn in the palette's button text colour, the others in
// colours of their own.
enum class Symbol {
    OpenFolder,
    WebBrowser,
    Drive,
    Program,
    MoreItems,
    // The message boxes' pictures.
    Question,
    Information,
    Warning,
    Critical,
    // The OK, Cancel and Save buttons' pictures.
    Accept,
    Reject,
    Save,
};
QIcon symbolIcon(Symbol symbol);

// The program's icon (Symbol::Program): the picture of icons/korvel.svg,
// which the desktop's menus show from the installed files.
QIcon korvelIcon();
