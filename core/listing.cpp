#include "listing.h"

#include <QDirIterator>

#include <algorithm>

namespace korvel {

namespace {

// A name or pattern as case-folded code points, so that "?" stands for one
// character even outside the Basic Multilingual Plane.
QList<uint> folded(const QString &text)
{
    QList<uint> out = text.toUcs4();
    for (uint &c : out)
        c = QChar::toCaseFolded(c);
    return out;
}

// "*" matches any run of characters (also none), "?" any one character;
// everything else matches itself, letter case ignored.
bool wildcardMatch(const QList<uint> &name, const QList<uint> &pattern)
{
    qsizetype n = 0, p = 0;
    qsizetype starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == uint('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == uint('?') || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == uint('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

QStringList listFiles(const QString &dir, const QString &mask)
{
    QList<QList<uint>> patterns;
    for (const QString &pattern : mask.split(u';', Qt::SkipEmptyParts)) {
        QString trimmed = pattern.trimmed();
        // "*.*" is the classic "all files" pattern: it lists names without a
        // dot too, as a user choosing "All Files" expects.
        if (trimmed == QLatin1String("*.*"))
            trimmed = QStringLiteral("*");
        if (!trimmed.isEmpty())
            patterns.append(folded(trimmed));
    }
    if (patterns.isEmpty())
        return {};

    // One pass over the directory: regular files and links to them; hidden
    // (dot) files, directories and special files (QDir::System) are left out.
    QStringList names;
    QDirIterator it(dir, QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }

    // Each pattern is searched in turn and the results are not merged.
    QStringList result;
    QList<QList<uint>> foldedNames;
    foldedNames.reserve(names.size());
    for (const QString &name : names)
        foldedNames.append(folded(name));
    for (const auto &pattern : patterns)
        for (qsizetype i = 0; i < names.size(); ++i)
            if (wildcardMatch(foldedNames[i], pattern))
                result.append(names[i]);

    std::stable_sort(result.begin(), result.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return result;
}

} // namespace korvel
