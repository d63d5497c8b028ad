#pragma once

#include <QFont>

class ColourSchemeFollower;
class QApplication;
class QWidget;

// The program's look: one style and one small sans-serif font, chosen so that
// every caption fits the fixed sizes of the windows, and the colours of the
// desktop's scheme, light or dark, followed while the program runs (see
// ColourSchemeFollower). Called again, it starts over: the environment and
// the desktop are read anew.
void applyProgramLook(QApplication &app);

// What applyProgramLook started to follow the colour scheme.
ColourSchemeFollower *programColourScheme();

// The windows' font: the desktop's sans-serif at 8 points.
QFont programFont();

// Gives a window of fixed size the program's font for good: a font the
// desktop's theme sets for the application later does not reach it. What
// the window has set for its own font (its form's bold, say) stays; a form
// that sets the window's font is followed by another call.
void keepProgramFont(QWidget *window);

// The serif face of the main window's title panel, 14 point bold.
QFont titlePanelFont();
