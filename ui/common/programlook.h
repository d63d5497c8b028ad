#pragma once

#include <QFont>

class ColourSchemeFollower;
class QApplication;

// The program's look: one style and one small sans-serif font, chosen so that
// every caption fits the fixed sizes of the windows, and the colours of the
// desktop's scheme, light or dark, followed while the program runs (see
// ColourSchemeFollower). Called again, it starts over: the environment and
// the desktop are read anew.
void applyProgramLook(QApplication &app);

// What applyProgramLook started to follow the colour scheme.
ColourSchemeFollower *programColourScheme();

// The serif face of the main window's title panel, 14 point bold.
QFont titlePanelFont();
