#pragma once

#include <QString>

// The addresses the About and links dialogs show.
namespace HelpPages {

// The program's help page: the guide installed with the program (next to the
// program's share/ folder, or where it was installed to), else the one in the
// source tree it was built from, as a file:// address; the project's web page
// when none of them is there.
QString helpAddress();

inline const QString JavaScriptTutorial = QStringLiteral("https://developer.mozilla.org/en-US/docs/Web/JavaScript/Guide");
inline const QString HtmlTutorial = QStringLiteral("https://developer.mozilla.org/en-US/docs/Learn/HTML");
inline const QString ProjectHelpPage = QStringLiteral("https://korvel.org/help/");

} // namespace HelpPages
