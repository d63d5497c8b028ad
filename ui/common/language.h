#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The language of the program's texts. Korvel speaks English (its texts as
// written) and German. The user's languages decide, as they do for other
// programs: LANGUAGE (a list such as "de:en"), else LC_ALL, LC_MESSAGES or
// LANG; the first of them that Korvel speaks wins. A messages locale of "C"
// or "POSIX" (or none) means English whatever LANGUAGE says, as gettext
// has it.
//
// Korvel's own texts and Qt's (the buttons of a message box, the file,
// font and print dialogs) come in the same language, so a window speaks one
// language: for a language Korvel does not speak, Qt's texts stay English
// too.

// The language for a messages locale (LC_ALL, else LC_MESSAGES, else LANG)
// and the user's languages in order (QLocale::uiLanguages()): "de" or "en".
QString chooseLanguage(const QString &messagesLocale, const QStringList &uiLanguages);

// The language the user's settings choose.
QString systemLanguage();

// Installs the translations of Korvel's texts and of Qt's into app for the
// language the user's settings choose, before any window is made. Returns the
// language ("en": nothing installed). korvel-cli installs none and stays
// English.
QString installTranslations(QCoreApplication &app);
