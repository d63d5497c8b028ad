// A small program the fault tests run as a child process, so that a save can
// be done under a file size limit, as another user, or be killed part way.
//
//   korvel-fault-helper [--as-nobody] [--limit BYTES] edit <path> <text to append>
//       reads the page, appends the text and saves it in the page's format
//   korvel-fault-helper [--as-nobody] [--limit BYTES] project <dir> <items> <item length>
//       saves a project of that many generated items
//   korvel-fault-helper [--as-nobody] read <path>
//       reads the page and prints its length
//   korvel-fault-helper save-loop <path> <size A> <size B>
//       saves text A and text B in turn, for ever
//   korvel-fault-helper project-loop <dir> <items A> <items B>
//       saves project A and project B in turn, for ever
//   korvel-fault-helper [--as-nobody] output-loop <path> <size A> <size B>
//       as save-loop, through the writing of korvel-cli's -o
//   korvel-fault-helper [--as-nobody] output <path> <letter> <size>
//       writes one such text as korvel-cli's -o does
//   (both print "started <µs>" after the first save of A, with the time that
//   save took, so that a test can spread its kills over a few saves)
//
// Prints "ok" or the error's text, and exits 0 or 1. What is said of a save
// that was undone goes to standard error, as korvel-cli says it.

#include "core/korvelerror.h"
#include "core/projectfiles.h"
#include "core/savebackup.h"
#include "core/textfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace korvel;

namespace {

// The texts the loops alternate between: every line tells which text it
// belongs to, so a mix of the two shows.
QString loopText(char which, qsizetype size)
{
    QString line = QString(QLatin1Char(which)).repeated(63);
    QString text;
    text.reserve(size + 64);
    while (text.size() < size)
        text += line + u'\n';
    return text;
}

void reportStarted(const QElapsedTimer &firstSave)
{
    std::printf("started %lld\n", static_cast<long long>(firstSave.nsecsElapsed() / 1000));
    std::fflush(stdout);
}

QStringList projectItems(char which, int count, int length)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items.append(QStringLiteral("%1%2 ").arg(QLatin1Char(which)).arg(i) + QString(length, QLatin1Char(which)));
    return items;
}

int run(QStringList args)
{
    bool asNobody = false;
    long long limit = -1;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--as-nobody"))
            asNobody = true;
        else if (option == QLatin1String("--limit") && !args.isEmpty())
            limit = args.takeFirst().toLongLong();
    }
    if (args.isEmpty())
        return 2;
    const QString mode = args.takeFirst();

    if (asNobody && ::geteuid() == 0) {
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
            std::puts("cannot become nobody");
            return 3;
        }
    }
    if (limit >= 0) {
        // As on a full disk: writing past the limit fails (EFBIG) instead
        // of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{};
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = rlim_t(limit);
        ::setrlimit(RLIMIT_FSIZE, &r);
    }

    if (mode == QLatin1String("edit") && args.size() == 2) {
        const LoadedText loaded = TextFile::read(args[0]);
        TextFile::write(args[0], loaded.text + args[1], loaded.format);
    } else if (mode == QLatin1String("project") && args.size() == 3) {
        const QStringList items = projectItems('n', args[1].toInt(), args[2].toInt());
        // Descriptions twice as long as the names: "l2" is the bigger file.
        saveProject(args[0], items, projectItems('d', args[1].toInt(), args[2].toInt() * 2));
    } else if (mode == QLatin1String("read") && args.size() == 1) {
        std::printf("%lld\n", static_cast<long long>(TextFile::read(args[0]).text.size()));
    } else if (mode == QLatin1String("save-loop") && args.size() == 3) {
        const QString a = loopText('a', args[1].toLongLong());
        const QString b = loopText('b', args[2].toLongLong());
        QElapsedTimer timer;
        timer.start();
        TextFile::write(args[0], a);
        reportStarted(timer);
        for (;;) {
            TextFile::write(args[0], b);
            TextFile::write(args[0], a);
        }
    } else if (mode == QLatin1String("output-loop") && args.size() == 3) {
        const QByteArray a = loopText('a', args[1].toLongLong()).toUtf8().replace("\n", "\r\n");
        const QByteArray b = loopText('b', args[2].toLongLong()).toUtf8().replace("\n", "\r\n");
        QElapsedTimer timer;
        timer.start();
        TextFile::writeOutput(args[0], a);
        reportStarted(timer);
        for (;;) {
            TextFile::writeOutput(args[0], b);
            TextFile::writeOutput(args[0], a);
        }
    } else if (mode == QLatin1String("output") && args.size() == 3 && args[1].size() == 1) {
        TextFile::writeOutput(args[0],
                              loopText(args[1].at(0).toLatin1(), args[2].toLongLong()).toUtf8().replace("\n", "\r\n"));
    } else if (mode == QLatin1String("project-loop") && args.size() == 3) {
        const QStringList a = projectItems('a', args[1].toInt(), 40);
        const QStringList b = projectItems('b', args[2].toInt(), 40);
        QElapsedTimer timer;
        timer.start();
        saveProject(args[0], a, a);
        reportStarted(timer);
        for (;;) {
            saveProject(args[0], b, b);
            saveProject(args[0], a, a);
        }
    } else {
        return 2;
    }
    std::puts("ok");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    SaveBackup::setRestoredNotice([](const QString &text) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        std::fflush(stderr);
    });
    try {
        return run(args);
    } catch (const KorvelError &e) {
        std::puts(e.text().toUtf8().constData());
        return 1;
    }
}
