// Program start: the windows are created once (ProgramWindows gives their
// order and wiring) and live until the program ends; only the main window is
// shown. No command line is read, no
// settings are loaded and no file is touched at start.
#include "app/programwindows.h"
#include "korvel/version.h"
#include "ui/common/icons.h"
#include "ui/common/programlook.h"
#include "ui/main/tform1.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFontDatabase>
#include <QTimer>

#include <thread>

using namespace korvel;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The font list (fontconfig's configuration and Qt's font database) is
    // the largest single cost of the first window. It is read on a second
    // thread while the windows are made; the first text measured waits for
    // it. QFontDatabase may be used from any thread.
    std::jthread fontList([] { QFontDatabase::families(); });
    QApplication::setApplicationName(QStringLiteral("korvel"));
    QApplication::setApplicationVersion(QStringLiteral(KORVEL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.korvel.Korvel"));
    applyProgramLook(app);
    QApplication::setWindowIcon(korvelIcon());

    ProgramWindows windows;
    windows.Form1->show();
    // For the start-up benchmark: end, without the close question, once the
    // window is shown and painted and no event is left to handle.
    if (qEnvironmentVariableIntValue("KORVEL_BENCH_QUIT_WHEN_IDLE") == 1) {
        QTimer::singleShot(0, &app, [] {
            while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
            }
            QCoreApplication::exit(0);
        });
    }
    return app.exec();
}
