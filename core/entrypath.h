#pragma once

#include <QByteArray>
#include <QCollator>
#include <QHash>
#include <QString>

namespace korvel {

// Empty when the entry may be used: a relative path inside folder
// ("name.htm" or "sub/name.htm"); else the message that says why not
// (empty line, "..", absolute path, a symbolic link that leads out of the folder).
QString entryPathProblem(const QString &folder, const QString &entry);

// The same rule for many entries of one folder: each folder an entry passes
// through is resolved once.
class EntryPathCheck
{
public:
    explicit EntryPathCheck(const QString &folder);
    QString problem(const QString &entry);

private:
    QString leadsOut(const QString &folderPart);

    QString m_folder;
    QByteArray m_real;                     // the folder with its links resolved; empty until needed
    QHash<QString, QString> m_folderParts; // folder part -> the link that leads out, or ""
};

// The order of names a person expects: runs of digits by their value (page2
// before page10), letters in the order of the user's language without regard
// to case.
QCollator naturalCollator();

} // namespace korvel
