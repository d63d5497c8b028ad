#pragma once

#include <QByteArrayView>
#include <QString>

namespace korvel {

// Paths given on the command line, used byte for byte. Qt names files by
// UTF-8 text, so a path whose bytes are not valid UTF-8 (a folder named in
// Latin-1 on an old disk) cannot be given to Qt as it stands: its folder is
// opened by its bytes instead and named through the descriptor
// ("/proc/self/fd/N"), which stays open while the program runs.
struct CommandLinePath
{
    QString path;             // what to open; empty when opening failed
    QString shown;            // the path as messages show it
    int error = 0;            // errno when the folder could not be opened
    bool nameNotUtf8 = false; // a file's own name that is not UTF-8
};

// A path's bytes as text to read: valid UTF-8 as it is, every other byte as
// "\xE9".
QString readablePath(QByteArrayView bytes);

// A folder given on the command line.
CommandLinePath commandLineFolder(const char *arg);

// A file given on the command line (it may not exist yet): its folder is
// taken as commandLineFolder() takes it; its own name must be UTF-8.
CommandLinePath commandLineFile(const char *arg);

// A folder given on the command line, for a program that shows folders and
// looks into the files around them (a descriptor's path would show the
// program's own descriptors): a folder whose path is not UTF-8 is reached
// through a symbolic link of a readable name made for it in linksFolder,
// which removeFolderLinks() removes.
CommandLinePath commandLineFolderByLink(const char *arg, const QString &linksFolder);
void removeFolderLinks();

// A message with the descriptor paths made here replaced by the paths as
// given.
QString withGivenPaths(QString message);

} // namespace korvel
