#include "listing.h"

#include <QDir>

#include <algorithm>

QStringList listFiles(const QString &dir, const QString &mask)
{
    QStringList result;
    const QDir directory(dir);
    const QStringList patterns = mask.split(u';', Qt::SkipEmptyParts);
    for (const QString &pattern : patterns) {
        // QDir name filters ignore letter case unless told otherwise; hidden
        // files are left out because QDir::Hidden is not asked for.
        QStringList names = directory.entryList({pattern.trimmed()}, QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
        result += names;
    }
    std::stable_sort(result.begin(), result.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return result;
}
