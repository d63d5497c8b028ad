#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The languages Korvel's texts come in besides English, by their ISO 639
// codes; the translation of each is built into the program as
// :/i18n/korvel_<code>.qm.
constexpr const char *translatedLanguages[] = {"de"};

QString messagesLocale()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

} // namespace

QString chooseLanguage(const QString &messagesLocale, const QStringList &uiLanguages)
{
    const QString english = QStringLiteral("en");
    if (messagesLocale.isEmpty() || messagesLocale == u"C" || messagesLocale == u"POSIX")
        return english;
    for (const QString &name : uiLanguages) {
        // "de", "de-AT", "de_DE.UTF-8": the language is the first part.
        qsizetype end = 0;
        while (end < name.size() && name.at(end).isLetter())
            ++end;
        const QString code = name.first(end).toLower();
        if (code == english || code == u"c" || code == u"posix")
            return english;
        for (const char *translated : translatedLanguages) {
            if (code == QLatin1String(translated))
                return code;
        }
    }
    return english;
}

QString systemLanguage()
{
    return chooseLanguage(messagesLocale(), QLocale::system().uiLanguages());
}

QString installTranslations(QCoreApplication &app)
{
    const QString language = systemLanguage();
    if (language == u"en")
        return language;
    auto *own = new QTranslator(&app);
    if (!own->load(QStringLiteral(":/i18n/korvel_%1.qm").arg(language))) {
        delete own;
        return QStringLiteral("en");
    }
    QCoreApplication::installTranslator(own);
    // Qt's own texts, from Qt's translations (Debian's
    // qt6-translations-l10n); without them they stay English.
    auto *qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_%1").arg(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return language;
}
