#pragma once

#include <QString>

// The addresses the About and links dialogs show.
namespace HelpPages {

// The program's help page: the guide installed with the program (next to the
// program's share/ folder, or where it was installed to), else the one in the
// source tree it was built from, as a file:// address; the project's web page
// when none of them is there.
QString helpAddress();

inline const QString JavaScriptTutorial = QStringLiteral("https://javascript.info/");
inline const QString HtmlTutorial = QStringLiteral("https://www.w3schools.com/html/");
inline const QString ProjectHelpPage = QStringLiteral("https://korvel.org/help/");

} // namespace HelpPages
