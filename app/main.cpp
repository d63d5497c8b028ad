// Program start: the command line (korvel [--recursive] [DIR], --help,
// --version), then the windows, created once (ProgramWindows gives their order
// and wiring) and living until the program ends; only the main window is
// shown. A folder given on the command line is taken as the directory
// dialog's OK takes it, with "Include subfolders" ticked for --recursive. No
// settings are loaded.
#include "app/programwindows.h"
#include "core/commandlinepath.h"
#include "core/korvelerror.h"
#include "core/textfile.h"
#include "korvel/version.h"
#include "ui/common/icons.h"
#include "ui/common/language.h"
#include "ui/common/programlook.h"
#include "ui/main/tform1.h"
#include "ui/main/tform2.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QByteArrayView>
#include <QCommandLineParser>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QListView>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <thread>

using namespace korvel;

namespace {

// The command line's texts are in the user's language, as the windows are.
struct CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        CommandLine::tr("Makes a table of contents or a drop-down menu page for a folder of HTML pages."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(QStringLiteral("recursive"),
                                        CommandLine::tr("Include subfolders: list the pages of DIR's subfolders "
                                                        "too, as paths such as sub/page.htm.")));
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 CommandLine::tr("The folder of pages to open, as if chosen with Select Directory "
                                                 "and OK."),
                                 QStringLiteral("[DIR]"));
}

// What the help text says after the options and arguments: the environment,
// which QCommandLineParser has no place for.
QString environmentHelp()
{
    return CommandLine::tr("\n"
                           "Environment:\n"
                           "  KORVEL_COLOR_SCHEME=light|dark\n"
                           "                 Draw the windows light or dark, whatever the desktop's\n"
                           "                 colour scheme; unset, Korvel follows the desktop's.\n");
}

// Whether the command line asks only for the help or the version text, which
// are printed without opening a display.
bool asksForTextOnly(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView arg(argv[i]);
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

// For tests that start the program as a process: what the main window shows
// of the project, one "name=text" line per caption and list row, and the
// current folder.
void writeWindowReport(TForm1 &window, const QString &path)
{
    QStringList lines;
    lines.append(QStringLiteral("folder=") + window.folders().currentFolder());
    lines.append(QStringLiteral("Label1=") + window.findChild<QLabel *>(QStringLiteral("Label1"))->text());
    for (const char *name : {"ListBox1", "ListBox2"}) {
        const auto *list = window.findChild<QListView *>(QLatin1String(name));
        const QAbstractItemModel *model = list->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // A row the list's column lacks (a project of unequal lists)
            // shows nothing.
            const QVariant text = model->index(row, list->modelColumn()).data();
            if (!text.isNull())
                lines.append(QLatin1String(name) + u'=' + text.toString());
        }
    }
    TextFile::writeLines(path, lines);
}

// The folder given on the command line, by its bytes: Qt's arguments lose
// the bytes of a path that is not UTF-8, so such a path is taken from argv
// (what QApplication left of it) and its folder opened by its bytes.
QString givenFolder(int argc, char *argv[], const QString &argument)
{
    for (int i = 1; i < argc; ++i) {
        if (QByteArrayView(argv[i]).isValidUtf8() || QString::fromLocal8Bit(argv[i]) != argument)
            continue;
        const CommandLinePath folder = commandLineFolderByLink(
            argv[i],
            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/korvel-folders"));
        // One that cannot be opened is named readably in the window's message.
        return folder.path.isEmpty() ? folder.shown : folder.path;
    }
    return argument;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("korvel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVEL_VERSION));
    if (asksForTextOnly(argc, argv)) {
        QCoreApplication app(argc, argv);
        installTranslations(app);
        QCommandLineParser parser;
        describeCommandLine(parser);
        if (parser.parse(app.arguments()) && parser.isSet(QStringLiteral("help"))) {
            std::fputs(qPrintable(parser.helpText()), stdout);
            std::fputs(qPrintable(environmentHelp()), stdout);
            return 0;
        }
        parser.process(app); // prints the text and ends the program
        return 0;
    }

    QApplication app(argc, argv);
    // Before anything shows a text: the windows, and the command line's
    // errors.
    installTranslations(app);
    // The font list (fontconfig's configuration and Qt's font database) is
    // the largest single cost of the first window. It is read on a second
    // thread while the windows are made; the first text measured waits for
    // it. QFontDatabase may be used from any thread.
    std::jthread fontList([] { QFontDatabase::families(); });
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1) {
        std::fprintf(stderr, "korvel: %s\n", qPrintable(CommandLine::tr("too many arguments; see korvel --help")));
        return 1;
    }

    QApplication::setDesktopFileName(QStringLiteral("org.korvel.Korvel"));
    applyProgramLook(app);
    QApplication::setWindowIcon(korvelIcon());

    ProgramWindows windows;
    windows.Form1->show();
    // --recursive ticks "Include subfolders" for this run.
    if (parser.isSet(QStringLiteral("recursive")))
        windows.Form2->setIncludeSubfolders(true);
    if (!folders.isEmpty())
        windows.openDirectory(givenFolder(argc, argv, folders.first()));

    // For the start-up benchmark, and for tests that start the program (with
    // KORVEL_TEST_REPORT naming the file for writeWindowReport): end, without
    // the close question, once the window is shown and painted and no event
    // is left to handle.
    const QString reportPath = qEnvironmentVariable("KORVEL_TEST_REPORT");
    if (qEnvironmentVariableIntValue("KORVEL_BENCH_QUIT_WHEN_IDLE") == 1 || !reportPath.isEmpty()) {
        QTimer::singleShot(0, &app, [&] {
            while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
            }
            int status = 0;
            try {
                if (!reportPath.isEmpty())
                    writeWindowReport(*windows.Form1, reportPath);
            } catch (const KorvelError &e) {
                std::fprintf(stderr, "korvel: %s\n", qPrintable(e.text()));
                status = 1;
            }
            QCoreApplication::exit(status);
        });
    }
    const int status = app.exec();
    removeFolderLinks();
    return status;
}
