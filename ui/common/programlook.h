#pragma once

#include <QFont>

class QApplication;

// The program's look: one style and one small sans-serif font, chosen so that
// every caption fits the fixed sizes of the windows.
void applyProgramLook(QApplication &app);

// The serif face of the main window's title panel, 14 point bold.
QFont titlePanelFont();
