#include "entrypath.h"

#include "core/korvelerror.h"

#include <QFile>
#include <QLocale>

#include <cstdlib>

namespace korvel {

namespace {

// Where a path leads with every link resolved; empty when it does not lead
// anywhere (a part is missing).
QByteArray realPath(const QByteArray &path)
{
    char *const resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return {};
    QByteArray out(resolved);
    std::free(resolved);
    return out;
}

bool inside(const QByteArray &path, const QByteArray &folder)
{
    if (path == folder)
        return true;
    return path.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

} // namespace

EntryPathCheck::EntryPathCheck(const QString &folder) : m_folder(folder)
{ }

QString EntryPathCheck::problem(const QString &entry)
{
    if (entry.isEmpty())
        return KorvelError::tr("An empty entry names no file");
    const QString shown = shownName(entry);
    if (entry.startsWith(u'/'))
        return KorvelError::tr("\"%1\" is an absolute path; an entry is a path inside the project folder").arg(shown);
    const qsizetype lastSlash = entry.lastIndexOf(u'/');
    if (lastSlash < 0)
        return entry == QLatin1String("..")
            ? KorvelError::tr("\"%1\" leads out of the project folder (\"..\")").arg(shown)
            : QString();
    for (QStringView part : QStringView(entry).split(u'/')) {
        if (part == u"..")
            return KorvelError::tr("\"%1\" leads out of the project folder (\"..\")").arg(shown);
    }
    const QString link = leadsOut(entry.left(lastSlash));
    if (!link.isEmpty())
        return KorvelError::tr("\"%1\" leads out of the project folder through the symbolic link \"%2\"")
            .arg(shown, shownName(link));
    return QString();
}

// The first folder on the way that resolves outside the project folder, or
// "" when every folder that exists stays inside.
QString EntryPathCheck::leadsOut(const QString &folderPart)
{
    const auto known = m_folderParts.constFind(folderPart);
    if (known != m_folderParts.constEnd())
        return *known;
    QString found;
    const qsizetype slash = folderPart.lastIndexOf(u'/');
    if (slash > 0)
        found = leadsOut(folderPart.left(slash));
    if (found.isEmpty()) {
        if (m_real.isEmpty())
            m_real = realPath(QFile::encodeName(m_folder.isEmpty() ? QStringLiteral(".") : m_folder));
        const QByteArray real = realPath(QFile::encodeName(m_folder + u'/' + folderPart));
        // A folder that is not there leads nowhere: the entry's file is then
        // missing, which is said when it is opened.
        if (!real.isEmpty() && !m_real.isEmpty() && !inside(real, m_real))
            found = folderPart;
    }
    m_folderParts.insert(folderPart, found);
    return found;
}

QString entryPathProblem(const QString &folder, const QString &entry)
{
    return EntryPathCheck(folder).problem(entry);
}

QCollator naturalCollator()
{
    // The C locale has no collation of its own (Qt then compares code points
    // and ignores numeric mode): use the common order of the Latin alphabet.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace korvel
