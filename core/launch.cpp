#include "launch.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace korvel {

namespace {

// The program that candidate names: an executable file given by its path, or
// a bare name found on PATH. Empty when there is none.
QString existingProgram(const QString &candidate)
{
    if (candidate.isEmpty())
        return {};
    if (candidate.contains(u'/')) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
        return {};
    }
    return QStandardPaths::findExecutable(candidate);
}

} // namespace

bool splitProgramText(const QString &programText, QString *program, QStringList *arguments)
{
    const QStringList words = programText.split(u' ');
    for (qsizetype n = 1; n <= words.size(); ++n) {
        const QString found = existingProgram(words.mid(0, n).join(u' '));
        if (found.isEmpty())
            continue;
        *program = found;
        arguments->clear();
        for (qsizetype i = n; i < words.size(); ++i) {
            if (!words[i].isEmpty())
                arguments->append(words[i]);
        }
        return true;
    }
    return false;
}

bool launchProgram(const QString &programText, const QString &target)
{
    QString program;
    QStringList arguments;
    if (!splitProgramText(programText, &program, &arguments))
        return false;
    arguments.append(target);
    return QProcess::startDetached(program, arguments);
}

} // namespace korvel
