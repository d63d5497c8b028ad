// The smallest Qt Widgets program that shows one window: the reference for
// Korvel's start-up time and memory. With KORVEL_BENCH_QUIT_WHEN_IDLE=1 it
// ends as soon as the window is shown and the event loop has nothing left to
// do, as korvel does with the same variable.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Hello"));
    window.resize(640, 480);
    window.show();
    if (qEnvironmentVariableIntValue("KORVEL_BENCH_QUIT_WHEN_IDLE") == 1) {
        QTimer::singleShot(0, &app, [] {
            while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
            }
            QCoreApplication::exit(0);
        });
    }
    return app.exec();
}
