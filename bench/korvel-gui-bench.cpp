// korvel-gui-bench: timings of Korvel's real windows, offscreen.
//
//   korvel-gui-bench editor FILE
//       the editor window opens FILE (openEntryFile) and is shown; timed until
//       the window is painted and no event is left to handle.
//
// The windows are built before the clock starts. Each run prints one line:
// "<name> <ms> ms (processor <ms> ms)"; bench/run starts the program several
// times and takes the median of the second field. The process's peak memory
// is what /usr/bin/time -v reports for it.

#include "core/korvelerror.h"
#include "ui/common/programlook.h"
#include "ui/editor/tform3.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

const char usageText[] = "usage: korvel-gui-bench editor FILE\n";

// Processor time of this process in ms.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Handles events until none is left (posted events, paints, zero timers).
void untilIdle()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    while (dispatcher->processEvents(QEventLoop::AllEvents)) {
    }
}

// Times work and the events it leaves behind; prints the figures.
void timed(const char *name, const std::function<void()> &work)
{
    untilIdle();
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuMs();
    work();
    untilIdle();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%s %.3f ms (processor %.0f ms)\n", name, ms, cpuMs() - cpu);
}

int openInEditor(const QString &path)
{
    TForm3 editor;
    timed("editor-open", [&] {
        editor.openEntryFile(path);
        editor.show();
    });
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyProgramLook(app);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 2 && args[0] == QLatin1String("editor"))
            return openInEditor(args[1]);
    } catch (const KorvelError &e) {
        std::fprintf(stderr, "korvel-gui-bench: %s\n", e.what());
        return 1;
    }
    std::fputs(usageText, stderr);
    return 2;
}
