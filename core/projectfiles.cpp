#include "projectfiles.h"

#include "korvelerror.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    QString text;
    for (const QString &item : items) {
        text += storedItem(item);
        text += QLatin1String("\r\n");
    }
    // A first item that begins with U+FEFF needs a BOM in front, or reading
    // would take that character for the BOM and drop it.
    QByteArray bytes = text.toUtf8();
    if (text.startsWith(QChar(0xFEFF)))
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

QByteArray readProjectFile(const QString &path, const QString &name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KorvelError::cannotOpenFile(name);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw KorvelError::cannotOpenFile(name);
    return bytes;
}

// The old "l1", so that it can be put back when "l2" cannot be committed.
struct OldFile
{
    bool existed = false;
    std::optional<QByteArray> bytes; // unset when it existed but could not be read
};

OldFile keepOld(const QString &path)
{
    OldFile old;
    if (!QFileInfo(path).isFile())
        return old;
    old.existed = true;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            old.bytes = std::move(bytes);
    }
    return old;
}

void putBack(const QString &path, const OldFile &old)
{
    if (!old.existed) {
        QFile::remove(path);
        return;
    }
    if (!old.bytes)
        return;
    try {
        TextFile::writeBytes(path, *old.bytes);
    } catch (const KorvelError &) {
        // Nothing more can be done; the error that is reported is the save's.
    }
}

} // namespace

void saveProject(const QString &dir, const QStringList &fileNames, const QStringList &descriptions)
{
    const QDir directory(dir);
    const QString namesPath = directory.filePath(ProjectNamesFile);
    const QString descriptionsPath = directory.filePath(ProjectDescriptionsFile);
    const QByteArray namesBytes = projectFileBytes(fileNames);
    const QByteArray descriptionsBytes = projectFileBytes(descriptions);

    // Both new files are written in full beside the old ones before either
    // replaces its old file. (No in-place fallback: that would give up the
    // both-or-neither promise.)
    QSaveFile names(namesPath);
    QSaveFile descs(descriptionsPath);
    // Unbuffered: see TextFile::writeBytes.
    if (!names.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw KorvelError::cannotCreateFile(ProjectNamesFile);
    if (names.write(namesBytes) != namesBytes.size()) {
        names.cancelWriting();
        throw KorvelError::streamWriteError();
    }
    if (!descs.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        names.cancelWriting();
        throw KorvelError::cannotCreateFile(ProjectDescriptionsFile);
    }
    if (descs.write(descriptionsBytes) != descriptionsBytes.size()) {
        names.cancelWriting();
        descs.cancelWriting();
        throw KorvelError::streamWriteError();
    }

    const OldFile oldNames = keepOld(namesPath);
    if (!names.commit()) {
        descs.cancelWriting();
        throw KorvelError::streamWriteError();
    }
    if (!descs.commit()) {
        putBack(namesPath, oldNames);
        throw KorvelError::streamWriteError();
    }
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
    lists.fileNames = readProjectLines(readProjectFile(namesPath, ProjectNamesFile));
    lists.descriptions = readProjectLines(readProjectFile(descriptionsPath, ProjectDescriptionsFile));
    return lists;
}

QStringList readProjectLines(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray text = nul >= 0 ? bytes.left(nul) : bytes;
    return TextFile::splitLines(TextFile::decode(text).text);
}

} // namespace korvel
