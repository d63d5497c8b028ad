/*
 * Finds the program that the desktop opens a file extension with, by reading the freedesktop
 * settings and desktop entries directly. GetProgramAssociation() runs the chain: extension to MIME
 * type, type to desktop entry id, id to entry file, entry file to Exec value, and that to a
 * cleaned command line. Each stage answers an empty input with an empty result, so a failure
 * anywhere comes out as an empty string. No state is kept here between calls; the environment and
 * the files are read again for each lookup.
 */
#include "association.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>

namespace korvel {

namespace {

// ---- Base directories -------------------------------------------------------

QString homeDirectory()
{
    return QDir::homePath();
}

// One directory from an environment variable, or the default when the
// variable is unset, empty or not an absolute path.
QString baseDirectory(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // A relative value would depend on the working directory, so it counts as unset.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return fallback;
}

// A ':'-separated list of directories; relative entries are ignored.
QStringList baseDirectories(const char *variable, const QStringList &fallback)
{
    QStringList dirs;
    const QStringList parts = qEnvironmentVariable(variable).split(u':', Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        if (QDir::isAbsolutePath(p))
            dirs.append(p);
    }
    // The fallback is used whole when no absolute entry is left, as for "share:data"; it is not
    // mixed with entries from the variable.
    return dirs.isEmpty() ? fallback : dirs;
}

QString configHome()
{
    return baseDirectory("XDG_CONFIG_HOME", homeDirectory() + QStringLiteral("/.config"));
}

QStringList configDirs()
{
    return baseDirectories("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
}

QString dataHome()
{
    return baseDirectory("XDG_DATA_HOME", homeDirectory() + QStringLiteral("/.local/share"));
}

QStringList dataDirs()
{
    return baseDirectories("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
}

// The "applications" folders, most important first.
QStringList applicationDirs()
{
    // The user's folder comes first, so an entry there wins over a system entry with the same id.
    QStringList dirs{dataHome() + QStringLiteral("/applications")};
    for (const QString &d : dataDirs())
        dirs.append(d + QStringLiteral("/applications"));
    return dirs;
}

// The lower-cased names of the current desktop, most important first.
QStringList currentDesktops()
{
    QStringList names;
    const QStringList parts = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    for (const QString &p : parts)
        names.append(p.toLower());
    return names;
}

// The mimeapps.list files in precedence order.
QStringList mimeAppsFiles()
{
    // With XDG_CURRENT_DESKTOP set to "ubuntu:GNOME", each folder gives ubuntu-mimeapps.list,
    // gnome-mimeapps.list and mimeapps.list, in that order, before the next folder's files follow.
    const QStringList desktops = currentDesktops();
    QStringList dirs{configHome()};
    dirs += configDirs();
    dirs.append(dataHome() + QStringLiteral("/applications"));
    for (const QString &d : dataDirs())
        dirs.append(d + QStringLiteral("/applications"));

    QStringList files;
    for (const QString &dir : dirs) {
        for (const QString &desktop : desktops)
            files.append(dir + u'/' + desktop + QStringLiteral("-mimeapps.list"));
        files.append(dir + QStringLiteral("/mimeapps.list"));
    }
    return files;
}

// ---- Key files ----------------------------------------------------------------

// A freedesktop key file: groups of key=value lines. Comments and blank lines
// are skipped; a key seen twice in a group keeps its first value.
using KeyGroup = QHash<QString, QString>;
using KeyFile = QHash<QString, KeyGroup>;

// A file that cannot be opened gives an empty result, the same as an empty file, so callers can
// read every candidate path without first checking that it exists.
KeyFile readKeyFile(const QString &path)
{
    KeyFile groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return groups;
    const QString text = QString::fromUtf8(file.readAll());
    QString group;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            group = trimmed.mid(1, trimmed.size() - 2);
            // The lookup creates the group if it is new. A header seen again carries on the same
            // group instead of replacing it.
            groups[group];
            continue;
        }
        // The first '=' divides the line, so later ones stay in the value. Position 0 means an
        // empty key and -1 no '=' at all; such lines are skipped, as are lines before the first
        // group header.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || group.isEmpty())
            continue;
        const QString key = line.left(eq).trimmed();
        KeyGroup &g = groups[group];
        if (!g.contains(key))
            g.insert(key, line.mid(eq + 1).trimmed());
    }
    return groups;
}

// The ';'-separated entries of a list value.
QStringList listValue(const QString &value)
{
    QStringList items;
    for (const QString &item : value.split(u';', Qt::SkipEmptyParts)) {
        const QString t = item.trimmed();
        if (!t.isEmpty())
            items.append(t);
    }
    return items;
}

// Resolves the string escapes of a key file value: \s \n \t \r \\.
QString unescapeValue(const QString &value)
{
    // readKeyFile() has trimmed the raw value already, so a space written as \s at either end
    // survives.
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 >= value.size()) {
            out.append(c);
            continue;
        }
        // Advancing past the second character keeps it from starting another escape: an escaped
        // backslash followed by n gives a backslash and an n, not a line break.
        const QChar n = value[++i];
        switch (n.unicode()) {
        case 's':
            out.append(u' ');
            break;
        case 'n':
            out.append(u'\n');
            break;
        case 't':
            out.append(u'\t');
            break;
        case 'r':
            out.append(u'\r');
            break;
        case '\\':
            out.append(u'\\');
            break;
        default:
            // An unknown escape keeps its backslash, because the Exec quoting has escapes of its
            // own, such as \" and \$, which splitExec() resolves later.
            out.append(u'\\');
            out.append(n);
            break;
        }
    }
    return out;
}

// False for a missing or unreadable file too, since that gives an empty group. Hidden=true marks
// an entry as deleted.
bool isUsableDesktopEntry(const QString &path)
{
    const KeyGroup entry = readKeyFile(path).value(QStringLiteral("Desktop Entry"));
    if (entry.isEmpty())
        return false;
    return entry.value(QStringLiteral("Hidden")).compare(QStringLiteral("true"), Qt::CaseInsensitive) != 0;
}

bool isInstalled(const QString &desktopId)
{
    // Only the first match in folder order is examined, so a user's entry with Hidden=true also
    // disables the system entry of the same id.
    const QString path = Association::desktopEntryPath(desktopId);
    return !path.isEmpty() && isUsableDesktopEntry(path);
}

} // namespace

namespace Association {

QString mimeTypeForExtension(const QString &ext)
{
    if (ext.isEmpty())
        return {};
    // Matching by extension looks at the name alone, so no file called "file.<ext>" has to exist.
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + ext, QMimeDatabase::MatchExtension);
    // The default type, application/octet-stream, is what Qt returns when nothing matches, so it
    // counts as unknown.
    if (!type.isValid() || type.isDefault())
        return {};
    return type.name();
}

QString defaultDesktopEntryId(const QString &mimeType)
{
    if (mimeType.isEmpty())
        return {};
    const QString defaultGroup = QStringLiteral("Default Applications");
    const QString addedGroup = QStringLiteral("Added Associations");
    const QString removedGroup = QStringLiteral("Removed Associations");

    // The files are read once, since both the defaults and the added associations are searched
    // through the whole list.
    QList<KeyFile> files;
    for (const QString &path : mimeAppsFiles())
        files.append(readKeyFile(path));

    // The first installed default, in precedence order.
    for (const KeyFile &f : files) {
        // Removed associations are not consulted here: an explicit default counts even if some
        // file removes the association.
        for (const QString &id : listValue(f.value(defaultGroup).value(mimeType))) {
            if (isInstalled(id))
                return id;
        }
    }

    // Then the added associations; an association removed in one file does
    // not count from that file on down.
    QStringList removed;
    for (const KeyFile &f : files) {
        // The removals of a file are collected before its additions are tried, so an id that one
        // file both adds and removes is skipped. The list keeps growing and applies to the caches
        // below as well.
        removed += listValue(f.value(removedGroup).value(mimeType));
        for (const QString &id : listValue(f.value(addedGroup).value(mimeType))) {
            if (!removed.contains(id) && isInstalled(id))
                return id;
        }
    }

    // Last, the applications that declare the type, from the caches that the
    // desktop's tools keep beside the entries.
    for (const QString &dir : applicationDirs()) {
        const KeyFile cache = readKeyFile(dir + QStringLiteral("/mimeinfo.cache"));
        for (const QString &id : listValue(cache.value(QStringLiteral("MIME Cache")).value(mimeType))) {
            if (!removed.contains(id) && isInstalled(id))
                return id;
        }
    }
    return {};
}

QString desktopEntryPath(const QString &desktopId)
{
    // An id is a plain file name, so one with a slash or a leading dot is refused before it is
    // joined to a folder.
    if (desktopId.isEmpty() || desktopId.contains(u'/') || desktopId.startsWith(u'.'))
        return {};
    // Each folder is searched completely, subfolders included, before the next, so the folder
    // order decides between two entries of the same id.
    for (const QString &dir : applicationDirs()) {
        const QString direct = dir + u'/' + desktopId;
        if (QFileInfo(direct).isFile())
            return direct;
        // An entry in a subfolder has the folder names, joined by '-', in
        // front of its file name: applications/kde/foo.desktop is kde-foo.desktop.
        if (!desktopId.contains(u'-'))
            continue;
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The part after the folder and its slash: /usr/share/applications/kde/foo.desktop
            // leaves kde/foo.desktop, which becomes kde-foo.desktop.
            QString id = path.mid(dir.size() + 1);
            id.replace(u'/', u'-');
            if (id == desktopId)
                return path;
        }
    }
    return {};
}

QString desktopEntryExec(const QString &desktopFilePath)
{
    const KeyGroup entry = readKeyFile(desktopFilePath).value(QStringLiteral("Desktop Entry"));
    // This is the first of two layers of escapes; splitExec() undoes the second. Four backslashes
    // inside a quoted argument in the file are two here and one after splitting.
    return unescapeValue(entry.value(QStringLiteral("Exec")));
}

// Quotes may begin or end inside an argument: a"b c"d is the single argument ab cd. Outside quotes
// a backslash is an ordinary character.
QStringList splitExec(const QString &exec)
{
    QStringList args;
    QString current;
    // Kept apart from current being empty, so that "" counts as an empty argument while a run of
    // spaces gives none.
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size()) {
                const QChar n = exec[i + 1];
                if (n == u'"' || n == u'`' || n == u'$' || n == u'\\') {
                    current.append(n);
                    ++i;
                    continue;
                }
                // A backslash before any other character stands for itself, and that character is
                // read normally in the next round.
                current.append(c);
            } else if (c == u'"') {
                quoted = false;
            } else {
                current.append(c);
            }
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArgument) {
                args.append(current);
                current.clear();
                inArgument = false;
            }
            continue;
        }
        inArgument = true;
        if (c == u'"')
            quoted = true;
        else
            current.append(c);
    }
    // The last argument has no space after it to end it. A quote left open runs to the end of the
    // text and is kept as well.
    if (inArgument)
        args.append(current);
    return args;
}

QString execToCommandLine(const QString &exec)
{
    QStringList parts;
    for (const QString &arg : splitExec(exec)) {
        if (arg.contains(u' ') || arg.contains(u'\t'))
            parts.append(u'"' + arg + u'"');
        else
            parts.append(arg);
    }
    return parts.join(u' ');
}

} // namespace Association

// The order of the steps matters. "/opt/My App/run" --new %f is cut at the percent sign, loses its
// first quote and its trailing space, and is then cut at the quote after run, leaving /opt/My
// App/run. Without quotes, gimp --new %U leaves gimp --new.
QString cleanProgramAssociation(QString s)
{
    const qsizetype percent = s.indexOf(u'%');
    if (percent >= 0)
        s.truncate(percent);
    if (!s.isEmpty() && s.front() == u'"')
        s.remove(0, 1);
    if (!s.isEmpty() && s.back() == u'"')
        s.chop(1);
    // Cutting at the placeholder usually leaves the space that stood before it, and perhaps an
    // opening quote.
    while (!s.isEmpty() && (s.back() == u' ' || s.back() == u'"'))
        s.chop(1);
    // A quote still here closed the program path, whose opening quote is gone, so the options
    // after it are dropped.
    const qsizetype quote = s.indexOf(u'"');
    if (quote >= 0)
        s.truncate(quote);
    return s;
}

QString GetProgramAssociation(const QString &ext)
{
    const QString mimeType = Association::mimeTypeForExtension(ext);
    const QString id = Association::defaultDesktopEntryId(mimeType);
    if (id.isEmpty())
        return {};
    // The id was accepted only after its entry file was found, so the same search is expected to
    // find it again.
    const QString exec = Association::desktopEntryExec(Association::desktopEntryPath(id));
    return cleanProgramAssociation(Association::execToCommandLine(exec));
}

} // namespace korvel
