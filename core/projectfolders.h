#pragma once

#include <QString>

namespace korvel {

// Where a project lives, in one place:
//
// - the project directory (ProjectDirectory), which the entries' bare file
//   names are relative to: the preview pane's paths and the scratch file
//   "1.tmp" are formed from it, and the main window's Label1 shows it;
// - the current folder: the folder the directory dialog last showed (at
//   start, the folder the program was started in). The project files "l1"
//   and "l2", the bare names of "Add Titles to All Descriptions" and the
//   feedback message "feedback.eml" are in it, and relative names (the
//   editor's caption, the browser's target) are made absolute against it.
//
// Both follow the directory dialog. The program keeps them here instead of
// in the process's current directory, which it never changes.
class ProjectFolders
{
public:
    // The current folder starts as the process's current directory; the
    // project directory empty.
    ProjectFolders();

    QString projectDirectory() const { return m_projectDirectory; }
    QString currentFolder() const { return m_currentFolder; }

    // The directory dialog shows dir: it becomes the current folder, and the
    // project directory is formed from it (projectDirectoryFor).
    void directoryShown(const QString &dir);
    void setProjectDirectory(const QString &dir) { m_projectDirectory = dir; }
    void setCurrentFolder(const QString &dir) { m_currentFolder = dir; }

    // Removes one trailing separator from the project directory (a directory
    // string may come with one; the paths are formed without it).
    void dropTrailingSeparator();

    // The path of an entry's file: the project directory, "/", the name. A
    // name with a directory part is joined unchanged.
    QString entryPath(const QString &fileName) const;
    // A name in the current folder.
    QString inCurrentFolder(const QString &name) const;
    // A file name made absolute against the current folder; an absolute
    // name comes back unchanged, an empty one gives the current folder.
    QString absolutePath(const QString &fileName) const;

private:
    QString m_projectDirectory;
    QString m_currentFolder;
};

// The project directory for a directory path: when the path's first separator
// is also its last character, it is removed ("/" gives "", "/home/x" stays).
QString projectDirectoryFor(const QString &directoryPath);

} // namespace korvel
