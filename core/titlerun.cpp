#include "titlerun.h"

#include "korvelerror.h"
#include "projectfiles.h"
#include "textfile.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <optional>
#include <thread>
#include <vector>

namespace korvel {

namespace {

// Where an entry's file is opened from: the project folder held open, or,
// for a name with a folder of its own, that folder, held open while its
// entries follow each other (a tree's entries come folder by folder), so
// that each file is opened by its own name. A folder that cannot be opened
// leaves its files to the project folder.
class FolderCache
{
public:
    FolderCache(const QDir &dir, const OpenFolder &project) : m_dir(dir), m_project(project) { }

    struct Place
    {
        const OpenFolder &folder;
        QString name; // within folder
    };
    Place locate(const QString &name)
    {
        const qsizetype slash = name.lastIndexOf(u'/');
        if (slash > 0 && !name.startsWith(u'/') && QStringView(name).first(slash) != m_subPart) {
            m_subPart = name.first(slash);
            m_sub.reset();
            try {
                m_sub.emplace(m_dir.filePath(m_subPart));
            } catch (const KorvelError &) {
            }
        }
        if (slash > 0 && m_sub && QStringView(name).first(slash) == m_subPart)
            return {*m_sub, name.sliced(slash + 1)};
        return {m_project, name};
    }

private:
    const QDir &m_dir;
    const OpenFolder &m_project;
    std::optional<OpenFolder> m_sub;
    QString m_subPart;
};

// Files read ahead of the run by a few threads side by side (reading them is
// most of a long run's time), each with no remembered position to go on.
// The run takes their results in order; a file whose result hangs on the
// remembered position (no opening tag before its closing one), or that
// could not be read, is read again by the run itself, so the outcome is
// the one a run reading file after file gives.
class ReadAhead
{
public:
    enum class Kind { Title, Generated, ReadAgain };

    static int threadsFor(qsizetype count)
    {
        constexpr qsizetype fewest = 64; // files for which threads are worth starting
        const unsigned cores = std::thread::hardware_concurrency();
        if (count < fewest || cores < 2)
            return 0;
        return int(std::min(4u, cores));
    }

    ReadAhead(const QStringList &fileNames, const QDir &dir, bool skipGenerated, int threads)
        : m_names(fileNames)
        , m_dir(dir)
        , m_skipGenerated(skipGenerated)
        , m_slots(Ahead)
    {
        for (Slot &slot : m_slots)
            slot.index.store(-1, std::memory_order_relaxed);
        for (int t = 0; t < threads; ++t)
            m_workers.emplace_back([this] { work(); });
    }
    ~ReadAhead()
    {
        m_stop.store(true, std::memory_order_release);
        m_taken.fetch_add(1); // wakes the workers waiting for room
        m_taken.notify_all();
        for (std::thread &worker : m_workers)
            worker.join();
    }
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // The result for file i, the next in order; waits for it.
    Kind take(qsizetype i, TitleResult *result)
    {
        Slot &slot = m_slots[size_t(i % Ahead)];
        for (qsizetype seen = slot.index.load(std::memory_order_acquire); seen != i;
             seen = slot.index.load(std::memory_order_acquire))
            slot.index.wait(seen, std::memory_order_acquire);
        const Kind kind = slot.kind;
        *result = std::move(slot.result);
        m_taken.store(i + 1, std::memory_order_release);
        m_taken.notify_all();
        return kind;
    }

private:
    static constexpr qsizetype Ahead = 4096; // files read ahead at most
    static constexpr qsizetype Chunk = 32;   // files a thread takes at once, one folder's mostly

    struct Slot
    {
        std::atomic<qsizetype> index; // the file whose result the slot holds
        Kind kind = Kind::ReadAgain;
        TitleResult result;
    };

    void work()
    {
        // Without the project folder nothing is read ahead: every file the
        // run reaches is read again by the run.
        std::optional<OpenFolder> project;
        std::optional<FolderCache> folders;
        try {
            project.emplace(m_dir.path());
            folders.emplace(m_dir, *project);
        } catch (const KorvelError &) {
        }
        PageTitleReader reader;
        const auto noName = [] { return QString(); };
        const qsizetype count = m_names.size();
        while (!stopped()) {
            const qsizetype first = m_next.fetch_add(Chunk);
            if (first >= count)
                return;
            for (qsizetype i = first; i < std::min(count, first + Chunk); ++i) {
                for (qsizetype taken = m_taken.load(std::memory_order_acquire); i >= taken + Ahead && !stopped();
                     taken = m_taken.load(std::memory_order_acquire))
                    m_taken.wait(taken, std::memory_order_acquire);
                if (stopped())
                    return;
                Slot &slot = m_slots[size_t(i % Ahead)];
                slot.kind = Kind::ReadAgain;
                slot.result = TitleResult();
                const QString &name = m_names.at(i);
                try {
                    if (folders && !name.isEmpty()) {
                        const FolderCache::Place place = folders->locate(name);
                        std::optional<TitleResult> found = m_skipGenerated
                            ? reader.readPage(place.folder, place.name, noName, 0)
                            : reader.read(place.folder, place.name, noName, 0);
                        if (!found) {
                            slot.kind = Kind::Generated;
                        } else if (found->openPos >= 0 || found->closePos < 0) {
                            slot.kind = Kind::Title;
                            slot.result = *std::move(found);
                        }
                    }
                } catch (...) {
                    // Read again by the run, which says why it fails.
                }
                slot.index.store(i, std::memory_order_release);
                slot.index.notify_all();
            }
        }
    }

    bool stopped() const { return m_stop.load(std::memory_order_acquire); }

    const QStringList &m_names;
    const QDir &m_dir;
    const bool m_skipGenerated;
    std::vector<Slot> m_slots;
    std::atomic<qsizetype> m_next{0};  // the next file to claim
    std::atomic<qsizetype> m_taken{0}; // files the run has taken
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_workers;
};

} // namespace

TitleRunOutcome runTitles(const QStringList &fileNames, const QString &folder, QStringList &descriptions,
                          const TitleRunProgress &progress, TitleRunNames names, TitleRunPages pages)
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
    const bool skipGenerated = pages == TitleRunPages::WithoutGenerated;
    try {
        std::optional<FolderCache> folders;
        std::unique_ptr<ReadAhead> ahead;
        if (open) {
            folders.emplace(dir, *open);
            if (const int threads = ReadAhead::threadsFor(count))
                ahead = std::make_unique<ReadAhead>(fileNames, dir, skipGenerated, threads);
        }
        for (qsizetype i = 0; i < count; ++i) {
            const QString &name = fileNames.at(i);
            TitleResult result;
            const ReadAhead::Kind kind = ahead ? ahead->take(i, &result) : ReadAhead::Kind::ReadAgain;
            if (name.isEmpty())
                throw emptyFileNameError(i);
            std::optional<QString> description;
            if (kind == ReadAhead::Kind::Title) {
                description = run.descriptionForResult(std::move(result), &result);
            } else if (kind == ReadAhead::Kind::ReadAgain) {
                const auto shown = [&] { return shownOf(name); };
                if (folders) {
                    const FolderCache::Place place = folders->locate(name);
                    description = skipGenerated
                        ? run.descriptionForPage(place.folder, place.name, shown, &result)
                        : std::optional(run.descriptionForFile(place.folder, place.name, shown, &result));
                } else {
                    description = run.descriptionForFile(pathOf(name), shownOf(name), &result);
                }
            }
            if (i >= descriptions.size())
                throw KorvelError::listIndexOutOfBounds(i);
            if (description)
                descriptions[i] = *std::move(description);
            else
                outcome.leftOut.append(i);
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
