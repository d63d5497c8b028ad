// korvel-bench: timings of Korvel's core work on a directory of pages.
//
//   korvel-bench [--runs N] titles DIR    the all-entries title run over DIR's file list
//   korvel-bench [--runs N] readall DIR   reference: read every listed file once into one reused buffer
//   korvel-bench [--runs N] toc DIR       the table of contents page in memory, listing included
//   korvel-bench [--runs N] list DIR      the directory listing alone
//   korvel-bench [--runs N] move DIR      one drag in the entries of DIR's tree (the
//                                         first entry to the end, a whole list's shift)
//
// Each prints one line: "<name> <median ms> ms median of <N> runs (<detail>)",
// after one warm-up run that is not counted. bench/run reads the second field.

#include "core/entrylist.h"
#include "core/listing.h"
#include "core/titlerun.h"
#include "pages/pagewriter.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using namespace korvel;

namespace {

const char usageText[] = "usage: korvel-bench [--runs N] titles|readall|toc|list|move DIR\n";

// Runs work once to warm up, then runs times; returns the median in ms.
// work returns a number that is printed, so the compiler keeps the work.
double medianMs(int runs, const std::function<qint64()> &work, qint64 *result)
{
    *result = work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const qint64 r = work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (r != *result) {
            std::fprintf(stderr, "korvel-bench: the result changed between runs\n");
            std::exit(1);
        }
    }
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

QString pathIn(const QString &dir, const QString &name)
{
    return dir.endsWith(u'/') ? dir + name : dir + QLatin1Char('/') + name;
}

// The reference for a pass over the files: each file read whole, once, into
// one buffer that is reused, so the figure is the cost of the reading itself.
qint64 readAll(const QString &dir, const QStringList &names)
{
    QByteArray buffer;
    qint64 total = 0;
    for (const QString &name : names) {
        QFile file(pathIn(dir, name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "korvel-bench: cannot open %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
        const qint64 size = file.size();
        if (buffer.size() < size)
            buffer.resize(size);
        const qint64 n = file.read(buffer.data(), size);
        if (n != size) {
            std::fprintf(stderr, "korvel-bench: cannot read %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
        total += n;
    }
    return total;
}

qint64 titleRun(const QString &dir, const QStringList &names)
{
    QStringList descriptions = names;
    const TitleRunOutcome run = runTitles(names, dir, descriptions);
    if (!run.error.isEmpty()) {
        std::fprintf(stderr, "korvel-bench: %s\n", qPrintable(run.error));
        std::exit(1);
    }
    qint64 found = 0;
    for (const QString &description : std::as_const(descriptions)) {
        if (description != NoTitleFound && description != TitleWasEmpty)
            ++found;
    }
    return found;
}

qint64 tocPage(const QString &dir)
{
    const QStringList names = listFiles(dir);
    return buildPage(PageKind::pkToc, names, names).bytes().size();
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 7;
    std::vector<const char *> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            if (runs < 1) {
                std::fputs(usageText, stderr);
                return 2;
            }
        } else {
            args.push_back(argv[i]);
        }
    }
    if (args.size() != 2) {
        std::fputs(usageText, stderr);
        return 2;
    }
    const QString what = QString::fromLocal8Bit(args[0]);
    const QString dir = QString::fromLocal8Bit(args[1]);
    if (!QDir(dir).exists()) {
        std::fprintf(stderr, "korvel-bench: no directory %s\n", args[1]);
        return 1;
    }

    try {
        qint64 result = 0;
        double ms = 0;
        QByteArray detail;
        if (what == QLatin1String("titles") || what == QLatin1String("readall")) {
            // The file list is made once; the timed work is the pass over the files.
            const QStringList names = listFiles(dir);
            if (what == QLatin1String("titles")) {
                ms = medianMs(runs, [&] { return titleRun(dir, names); }, &result);
                detail = QByteArray::number(names.size()) + " files, " + QByteArray::number(result) + " titles";
            } else {
                ms = medianMs(runs, [&] { return readAll(dir, names); }, &result);
                detail = QByteArray::number(names.size()) + " files, " + QByteArray::number(result) + " bytes";
            }
        } else if (what == QLatin1String("toc")) {
            ms = medianMs(runs, [&] { return tocPage(dir); }, &result);
            detail = QByteArray::number(result) + " bytes of page";
        } else if (what == QLatin1String("list")) {
            ms = medianMs(runs, [&] { return qint64(listFiles(dir).size()); }, &result);
            detail = QByteArray::number(result) + " files";
        } else if (what == QLatin1String("move")) {
            // The entries of the whole tree, as the window holds them; each
            // run drags the first entry to the end, as a drag in the list does.
            EntryList entries;
            entries.fillFromFileList(listFiles(dir, DefaultFileMask, nullptr, ListOptions{true, -1}));
            const int last = int(entries.fileNames().size()) - 1;
            ms = medianMs(
                runs,
                [&] {
                    entries.moveEntry(0, last);
                    return qint64(entries.fileNames().size());
                },
                &result);
            detail = QByteArray::number(result) + " entries";
        } else {
            std::fputs(usageText, stderr);
            return 2;
        }
        std::printf("%s %.3f ms median of %d runs (%s)\n", args[0], ms, runs, detail.constData());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "korvel-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
