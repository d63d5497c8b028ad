/*
 * Finds the help page by trying local candidates in order and taking the first that is an existing
 * file, with the web address as the last resort.
 */
#include "helppage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace HelpPages {

QString helpAddress()
{
    QStringList candidates;
    // applicationDirPath() needs an application object.
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/korvel/help.html");
#ifdef KORVEL_HELP_INSTALLED
    candidates << QStringLiteral(KORVEL_HELP_INSTALLED);
#endif
#ifdef KORVEL_HELP_SOURCE
    candidates << QStringLiteral(KORVEL_HELP_SOURCE);
#endif
    for (const QString &candidate : std::as_const(candidates)) {
        const QFileInfo info(candidate);
        // The canonical path drops the "/../" from the address.
        if (info.isFile())
            return QUrl::fromLocalFile(info.canonicalFilePath()).toString();
    }
    return ProjectHelpPage;
}

} // namespace HelpPages
