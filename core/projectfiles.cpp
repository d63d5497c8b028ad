#include "projectfiles.h"

#include "korvelerror.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>

namespace korvel {

namespace {

// One item as it is stored: a line break inside it (CR LF, CR or LF) becomes
// one space, and so does a NUL, which would end the file's text when it is
// read back; otherwise every later item would land on the wrong line.
QString storedItem(const QString &item)
{
    QString out;
    out.reserve(item.size());
    const qsizetype n = item.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = item.at(i);
        if (c == u'\r') {
            out += u' ';
            if (i + 1 < n && item.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n' || c == u'\0') {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray projectFileBytes(const QStringList &items)
{
    QStringList stored;
    stored.reserve(items.size());
    for (const QString &item : items)
        stored.append(storedItem(item));
    return TextFile::linesBytes(stored);
}

} // namespace

void saveProject(const QString &dir, const QStringList &fileNames, const QStringList &descriptions)
{
    const QDir directory(dir);
    TextFile::writeTogether(
        {{directory.filePath(ProjectNamesFile), projectFileBytes(fileNames), ProjectNamesFile},
         {directory.filePath(ProjectDescriptionsFile), projectFileBytes(descriptions), ProjectDescriptionsFile}});
}

std::optional<ProjectLists> loadProject(const QString &dir)
{
    const QDir directory(dir);
    const QString namesPath = directory.filePath(ProjectNamesFile);
    const QString descriptionsPath = directory.filePath(ProjectDescriptionsFile);
    if (!QFileInfo(namesPath).isFile() || !QFileInfo(descriptionsPath).isFile())
        return std::nullopt;
    // Both files are read before anything is handed back, so a failure on
    // "l2" leaves the caller's lists as they were.
    ProjectLists lists;
    lists.fileNames = readProjectLines(TextFile::readBytes(namesPath, maxProjectFileSize, ProjectNamesFile));
    lists.descriptions =
        readProjectLines(TextFile::readBytes(descriptionsPath, maxProjectFileSize, ProjectDescriptionsFile));
    return lists;
}

QStringList readProjectLines(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray text = nul >= 0 ? bytes.left(nul) : bytes;
    return TextFile::splitLines(TextFile::decode(text).text);
}

} // namespace korvel
