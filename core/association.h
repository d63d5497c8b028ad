#pragma once

#include <QString>
#include <QStringList>

namespace korvel {

// The program that opens files with a given extension, from the desktop's
// default applications (the freedesktop mimeapps.list files and desktop
// entries). The command line of the desktop entry is unquoted and then cleaned
// of the file placeholder, arguments after it and quotes, so that what is left
// is the program path (possibly followed by options given before the
// placeholder). Empty when nothing is found.
QString GetProgramAssociation(const QString &ext);

// The cleaning steps applied to a command line before it is returned: cut at
// the first '%', drop one leading and one trailing double quote, drop trailing
// spaces and double quotes, and cut at a remaining double quote.
QString cleanProgramAssociation(QString s);

// Lower-level pieces, exposed for tests.
namespace Association {

// The MIME type name of a file named "file.<ext>" ("htm": "text/html");
// empty when the extension has no known type.
QString mimeTypeForExtension(const QString &ext);

// The desktop entry id of the default application of mimeType from the
// mimeapps.list files in precedence order; empty when none is set or none of
// the named entries exists.
QString defaultDesktopEntryId(const QString &mimeType);

// The path of the desktop entry file with the given id in the data
// directories' "applications" folders; empty when there is none.
QString desktopEntryPath(const QString &desktopId);

// The Exec value of the desktop entry file's [Desktop Entry] group, with the
// entry file's string escapes resolved; empty when missing.
QString desktopEntryExec(const QString &desktopFilePath);

// Splits an Exec value into its arguments by the desktop entry quoting rules
// (double-quoted arguments, with \" \` \$ \\ escaped inside quotes).
QStringList splitExec(const QString &exec);

// Rebuilds a command line from an Exec value's arguments the way the cleaning
// steps expect it: arguments joined by spaces, an argument holding a space put
// in double quotes.
QString execToCommandLine(const QString &exec);

} // namespace Association

} // namespace korvel
