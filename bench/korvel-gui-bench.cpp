// korvel-gui-bench: timings of Korvel's real windows, offscreen.
//
//   korvel-gui-bench editor FILE
//       the editor window opens FILE (openEntryFile) and is shown; timed until
//       the window is painted and no event is left to handle.
//   korvel-gui-bench editor-closed FILE
//       the editor window, shown and idle, opens FILE; then File > Close drops
//       the text and the window closes. Prints the process's resident memory
//       before FILE was opened and after it was closed:
//       "editor-closed <after> MiB (before <before> MiB)".
//   korvel-gui-bench preview FILE
//       the main window with FILE as its one entry; times selecting the
//       entry, which loads FILE into the preview pane, until painted and idle.
//   korvel-gui-bench titles DIR [--recursive]
//       the main window with every listed page of DIR as an entry (DIR the
//       current directory, as the directory dialog leaves it); with
//       --recursive those of its subfolders too, by their paths; times "Add
//       Titles to All Descriptions" (FindandAddTitlestoAll1Click).
//   korvel-gui-bench replace FILE WORD REPLACEMENT
//       the main window with FILE as its one entry, selected, so the preview
//       pane holds it; times "Replace All" of WORD (match case) pressed in the
//       replace dialog, the box at the end of the text answered.
//
// The windows are built before the clock starts. Each run prints one line:
// "<name> <ms> ms (processor <ms> ms)"; bench/run starts the program several
// times and takes the median of the second field. The process's peak memory
// is what /usr/bin/time -v reports for it.

#include "core/korvelerror.h"
#include "core/listing.h"
#include "ui/common/findreplacedialogs.h"
#include "ui/common/programlook.h"
#include "ui/common/userdialogs.h"
#include "ui/editor/tform3.h"
#include "ui/main/tform1.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>

using namespace korvel;

namespace {

const char usageText[] =
    "usage: korvel-gui-bench editor FILE | editor-closed FILE | preview FILE | titles DIR [--recursive]\n"
    "       | replace FILE WORD REPLACEMENT\n";

// Answers every box at once, as a user who always agrees; errors and plain
// boxes are counted and errors printed.
class AnsweringDialogs : public UserDialogs
{
public:
    int plainBoxes = 0;
    int errors = 0;

    Answer confirm(QWidget *, const QString &, bool) override { return Yes; }
    Answer saveChanges(QWidget *, const QString &) override { return Discard; }
    bool confirmSave(QWidget *, const QString &, const QString &) override { return true; }
    Answer discardChanges(QWidget *, const QString &) override { return Discard; }
    void information(QWidget *, const QString &) override { }
    void plain(QWidget *, const QString &) override { ++plainBoxes; }
    void error(QWidget *, const QString &text) override
    {
        ++errors;
        std::fprintf(stderr, "korvel-gui-bench: error box: %s\n", qPrintable(text));
    }
    QString openFileName(QWidget *, const FileDialogOptions &) override { return {}; }
    QString saveFileName(QWidget *, const FileDialogOptions &) override { return {}; }
    bool chooseFont(QWidget *, QFont &, QColor &) override { return false; }
    bool printerDialog(QWidget *, QPrinter &, bool) override { return false; }
};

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

// The process's resident memory in MiB.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

int openAndCloseInEditor(const QString &path)
{
    TForm3 editor;
    editor.show();
    untilIdle();
    const double before = residentMiB();
    editor.openEntryFile(path);
    untilIdle();
    auto *close = editor.findChild<QAction *>(QStringLiteral("Close1"));
    if (!close)
        return 1;
    close->trigger();
    editor.close();
    untilIdle();
    std::printf("editor-closed %.1f MiB (before %.1f MiB)\n", residentMiB(), before);
    return 0;
}

// The main window shown, with the given pages of dir as its entries, dir
// the current directory.
void openProject(TForm1 &form, const QString &dir, const QStringList &names)
{
    form.show();
    QDir::setCurrent(dir);
    form.projectDirectoryChosen(QDir(dir).absolutePath());
    form.directoryDialogAccepted(names);
}

int openInPreview(const QString &file, AnsweringDialogs &dialogs)
{
    TForm1 form;
    const QFileInfo info(file);
    openProject(form, info.absolutePath(), {info.fileName()});
    auto *list = form.findChild<QListView *>(QStringLiteral("ListBox1"));
    auto *pane = form.findChild<QPlainTextEdit *>(QStringLiteral("RichEdit2"));
    if (!list || !pane)
        return 1;
    // The row made current, then ListBox1Click, as a click does.
    untilIdle();
    timed("preview-open", [&] {
        list->setCurrentIndex(list->model()->index(0, list->modelColumn()));
        form.ListBox1Click();
    });
    return dialogs.errors == 0 && !pane->document()->isEmpty() ? 0 : 1;
}

int addTitlesToAll(const QString &dir, bool recursive, AnsweringDialogs &dialogs)
{
    TForm1 form;
    ListOptions options;
    options.recursive = recursive;
    const QStringList names = listFiles(dir, DefaultFileMask, nullptr, options);
    openProject(form, dir, names);
    timed("titles-window", [&] { form.FindandAddTitlestoAll1Click(); });
    const QListView *descriptions = form.findChild<QListView *>(QStringLiteral("ListBox2"));
    if (dialogs.errors || !descriptions || descriptions->model()->rowCount() != names.size())
        return 1;
    return 0;
}

int replaceAllInPreview(const QString &file, const QString &word, const QString &replacement, AnsweringDialogs &dialogs)
{
    TForm1 form;
    const QFileInfo info(file);
    openProject(form, info.absolutePath(), {info.fileName()});
    auto *list = form.findChild<QListView *>(QStringLiteral("ListBox1"));
    auto *pane = form.findChild<QPlainTextEdit *>(QStringLiteral("RichEdit2"));
    auto *replace = form.findChild<FindReplaceDialog *>(QStringLiteral("ReplaceDialog1"));
    if (!list || !pane || !replace)
        return 1;
    // The entry chosen as a click would: the preview pane loads its file.
    list->setCurrentIndex(list->model()->index(0, list->modelColumn()));
    form.ListBox1Click();
    if (pane->document()->isEmpty())
        return 1;
    // The dialog makes its controls when it is first shown.
    form.Replace1Click();
    auto *matchCase = replace->findChild<QCheckBox *>(QStringLiteral("matchCaseCheckBox"));
    auto *replaceAll = replace->findChild<QPushButton *>(QStringLiteral("replaceAllButton"));
    if (!matchCase || !replaceAll)
        return 1;
    replace->setFindText(word);
    replace->setReplaceText(replacement);
    matchCase->setChecked(true);
    timed("replace-all-preview", [&] { replaceAll->click(); });
    return dialogs.errors == 0 && dialogs.plainBoxes == 1 && !pane->toPlainText().contains(word) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyProgramLook(app);
    const QStringList args = app.arguments().mid(1);
    AnsweringDialogs dialogs;
    setUserDialogs(&dialogs);
    try {
        if (args.size() == 2 && args[0] == QLatin1String("editor"))
            return openInEditor(args[1]);
        if (args.size() == 2 && args[0] == QLatin1String("editor-closed"))
            return openAndCloseInEditor(args[1]);
        if (args.size() == 2 && args[0] == QLatin1String("preview"))
            return openInPreview(args[1], dialogs);
        if (args.size() == 2 && args[0] == QLatin1String("titles"))
            return addTitlesToAll(args[1], false, dialogs);
        if (args.size() == 3 && args[0] == QLatin1String("titles") && args[2] == QLatin1String("--recursive"))
            return addTitlesToAll(args[1], true, dialogs);
        if (args.size() == 4 && args[0] == QLatin1String("replace"))
            return replaceAllInPreview(args[1], args[2], args[3], dialogs);
    } catch (const KorvelError &e) {
        std::fprintf(stderr, "korvel-gui-bench: %s\n", e.what());
        return 1;
    }
    std::fputs(usageText, stderr);
    return 2;
}
