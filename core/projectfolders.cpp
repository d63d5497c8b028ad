/*
 * Forms paths by joining strings onto two stored directories. directoryShown() sets both at once,
 * while the setters move either one alone.
 */
#include "projectfolders.h"

#include <QDir>

namespace korvel {

ProjectFolders::ProjectFolders() : m_currentFolder(QDir::currentPath())
{ }

void ProjectFolders::directoryShown(const QString &dir)
{
    m_currentFolder = dir;
    m_projectDirectory = projectDirectoryFor(dir);
}

void ProjectFolders::dropTrailingSeparator()
{
    if (m_projectDirectory.endsWith(u'/'))
        m_projectDirectory.chop(1);
}

QString ProjectFolders::entryPath(const QString &fileName) const
{
    // For a project directory of "/", stored as "", the name "a" still gives "/a".
    return m_projectDirectory + u'/' + fileName;
}

QString ProjectFolders::inCurrentFolder(const QString &name) const
{
    return QDir(m_currentFolder).filePath(name);
}

QString ProjectFolders::absolutePath(const QString &fileName) const
{
    if (fileName.isEmpty())
        return m_currentFolder;
    return QDir(m_currentFolder).absoluteFilePath(fileName);
}

QString projectDirectoryFor(const QString &directoryPath)
{
    // "a/" has its first separator at index 1, the last, and becomes "a"; "/home/x/" has it at 0
    // and stays whole.
    const qsizetype first = directoryPath.indexOf(u'/');
    if (first >= 0 && first == directoryPath.size() - 1)
        return directoryPath.left(first);
    return directoryPath;
}

} // namespace korvel
