#pragma once

#include <QFont>

class QApplication;
class QWidget;

// The program's look: one style and one small sans-serif font, chosen so that
// every caption fits the fixed sizes of the windows.
void applyProgramLook(QApplication &app);

// The windows' font: the desktop's sans-serif at 8 points.
QFont programFont();

// Gives a window of fixed size the program's font for good: a font the
// desktop's theme sets for the application later does not reach it. What
// the window has set for its own font (its form's bold, say) stays; a form
// that sets the window's font is followed by another call.
void keepProgramFont(QWidget *window);

// The serif face of the main window's title panel, 14 point bold.
QFont titlePanelFont();
