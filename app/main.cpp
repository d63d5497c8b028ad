// Program start: the windows are created once, in this order, and live until
// the program ends; only the main window is shown. No command line is read, no
// settings are loaded and no file is touched at start.
#include "ui/common/icons.h"
#include "ui/common/programlook.h"
#include "ui/dialogs/tform4.h"
#include "ui/dialogs/tform5.h"
#include "ui/dialogs/tokrightdlg.h"
#include "ui/dialogs/tusefullinksdlg1.h"
#include "ui/editor/tform3.h"
#include "ui/main/tform1.h"
#include "ui/main/tform2.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvel"));
    QApplication::setApplicationVersion(QStringLiteral("1.03"));
    QApplication::setDesktopFileName(QStringLiteral("org.korvel.Korvel"));
    applyProgramLook(app);
    QApplication::setWindowIcon(korvelIcon());

    auto *Form1 = new TForm1;
    auto *Form2 = new TForm2(Form1);
    auto *OKRightDlg = new TOKRightDlg(Form1);
    auto *Form4 = new TForm4;
    auto *Form3 = new TForm3(Form1);
    auto *Form5 = new TForm5;
    auto *UsefulLinksDlg1 = new TUsefulLinksDlg1(Form1);

    Form1->setWindows(Form2, OKRightDlg, Form3, UsefulLinksDlg1);
    Form3->setPreviewHost(Form1);
    OKRightDlg->setMessageHolder(Form5);

    Form1->show();
    // For the start-up benchmark: end, without the close question, once the
    // window is shown and painted and no event is left to handle.
    if (qEnvironmentVariableIntValue("KORVEL_BENCH_QUIT_WHEN_IDLE") == 1) {
        QTimer::singleShot(0, &app, [] {
            while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
            }
            QCoreApplication::exit(0);
        });
    }
    const int result = app.exec();
    delete Form1;
    delete Form4;
    delete Form5;
    return result;
}
