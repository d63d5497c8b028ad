#include "titlerun.h"

#include "korvelerror.h"
#include "projectfiles.h"
#include "textfile.h"

#include <QDir>

#include <new>
#include <optional>

namespace korvel {

TitleRunOutcome runTitles(const QStringList &fileNames, const QString &folder, QStringList &descriptions,
                          const TitleRunProgress &progress, TitleRunNames names)
{
    TitleRunOutcome outcome;
    const qsizetype count = fileNames.size();
    const QDir dir(folder);
    // The folder is held open and each file opened by its name in it; a
    // folder that cannot be opened leaves each file to fail by its path.
    std::optional<OpenFolder> open;
    try {
        if (count > 0)
            open.emplace(folder);
    } catch (const KorvelError &) {
    }
    AllTitlesRun run;
    // A file's path (and the name its messages use) is made only when a
    // message or the outcome needs it.
    const auto pathOf = [&dir](const QString &name) { return dir.filePath(name); };
    const auto shownOf = [&](const QString &name) { return names == TitleRunNames::EntryNames ? name : pathOf(name); };
    try {
        // A path's folder is held open too while its entries follow each
        // other (a tree's entries come folder by folder), so each file is
        // opened by its own name; a folder that cannot be opened leaves its
        // files to the project folder.
        std::optional<OpenFolder> sub;
        QString subPart;
        bool subOpen = false;
        for (qsizetype i = 0; i < count; ++i) {
            const QString &name = fileNames.at(i);
            if (name.isEmpty())
                throw emptyFileNameError(i);
            TitleResult result;
            const qsizetype slash = open ? name.lastIndexOf(u'/') : -1;
            if (slash > 0 && !name.startsWith(u'/') && QStringView(name).first(slash) != subPart) {
                subPart = name.first(slash);
                sub.reset();
                try {
                    sub.emplace(pathOf(subPart));
                } catch (const KorvelError &) {
                }
                subOpen = sub.has_value();
            }
            const bool inSub = slash > 0 && subOpen && QStringView(name).first(slash) == subPart;
            const QString description = inSub
                ? run.descriptionForFile(
                      *sub, name.sliced(slash + 1), [&] { return shownOf(name); }, &result)
                : open ? run.descriptionForFile(
                             *open, name, [&] { return shownOf(name); }, &result)
                       : run.descriptionForFile(pathOf(name), shownOf(name), &result);
            if (i >= descriptions.size())
                throw KorvelError::listIndexOutOfBounds(i);
            descriptions[i] = description;
            outcome.done = i + 1;
            outcome.lastResult = std::move(result);
            if (progress && !progress(outcome.done, count) && outcome.done < count) {
                outcome.cancelled = true;
                break;
            }
        }
    } catch (const KorvelError &e) {
        outcome.error = e.text();
    } catch (const std::bad_alloc &) {
        outcome.error = KorvelError::tr("Out of memory");
    }
    if (outcome.done > 0) {
        const QString &last = fileNames.at(outcome.done - 1);
        outcome.lastPath = pathOf(last);
        outcome.lastName = shownOf(last);
    }
    return outcome;
}

} // namespace korvel
