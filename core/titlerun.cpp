#include "titlerun.h"

#include "korvelerror.h"

#include <QDir>

#include <new>

namespace korvel {

TitleRunOutcome runTitles(const QStringList &fileNames, const QString &folder, QStringList &descriptions,
                          const TitleRunProgress &progress, TitleRunNames names)
{
    TitleRunOutcome outcome;
    const qsizetype count = fileNames.size();
    const QDir dir(folder);
    AllTitlesRun run;
    try {
        for (qsizetype i = 0; i < count; ++i) {
            const QString &name = fileNames.at(i);
            const QString path = dir.filePath(name);
            const QString shown = names == TitleRunNames::EntryNames ? name : path;
            TitleResult result;
            const QString description = run.descriptionForFile(path, shown, &result);
            if (i >= descriptions.size())
                throw KorvelError::listIndexOutOfBounds(i);
            descriptions[i] = description;
            outcome.done = i + 1;
            outcome.lastPath = path;
            outcome.lastName = shown;
            outcome.lastResult = std::move(result);
            if (progress && !progress(outcome.done, count) && outcome.done < count) {
                outcome.cancelled = true;
                break;
            }
        }
    } catch (const KorvelError &e) {
        outcome.error = e.text();
    } catch (const std::bad_alloc &) {
        outcome.error = QStringLiteral("Out of memory");
    }
    return outcome;
}

} // namespace korvel
