#pragma once

#include <QString>
#include <QStringList>

namespace korvel {

// Starting the web browser (or any program) on a file path or web address.

// Splits programText at spaces and takes the shortest beginning that names an
// existing program (an executable file, or a name found on PATH); the words
// after it are its arguments. Returns false (program and arguments untouched)
// when no beginning names a program.
bool splitProgramText(const QString &programText, QString *program, QStringList *arguments);

// Starts the program of programText with its arguments and then target as one
// last argument, detached, without a shell. An empty or unknown program starts
// nothing; nothing is reported either way. Returns whether a program started.
bool launchProgram(const QString &programText, const QString &target);

} // namespace korvel
