// korvel-cli: the navigation pages of Korvel without a window.
//
//   korvel-cli toc|menu|menu-nobutton [--titles] [--project] [--mask MASK] [-o FILE] [DIR]
//
// The page is the one the main window's output pane would hold, written as
// UTF-8 with CR LF after every line. No other file is written.
//
// Exit codes: 0 done, 1 a file or directory could not be read or the page not
// written, 2 bad command line.

#include "core/entrylist.h"
#include "core/korvelerror.h"
#include "core/listing.h"
#include "core/projectfiles.h"
#include "core/textfile.h"
#include "core/titles.h"
#include "korvel/version.h"
#include "pages/pagewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

using namespace korvel;

namespace {

const char usageText[] =
    "Usage: korvel-cli toc|menu|menu-nobutton [--titles] [--project] [--mask MASK] [-o FILE] [DIR]\n"
    "\n"
    "Writes a navigation page for the HTML files in DIR (default: the current\n"
    "directory) to standard output, as UTF-8 with CR LF line ends.\n"
    "\n"
    "Pages:\n"
    "  toc              table of contents, one link per file\n"
    "  menu             drop-down menu with a \"go\" button\n"
    "  menu-nobutton    drop-down menu that opens a page as soon as it is chosen\n"
    "\n"
    "Options:\n"
    "  --titles         describe each file by its page title instead of its name\n"
    "  --project        take the entries from the project saved in DIR (\"l1\", \"l2\")\n"
    "  --mask MASK      file patterns separated by \";\" (default \"*.htm*;shtml\")\n"
    "  -o FILE          write the page to FILE instead of standard output\n"
    "  -h, --help       show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Exit status: 0 done, 1 a file or directory could not be read or written,\n"
    "2 bad command line.\n";

struct Options
{
    PageKind kind = PageKind::pkToc;
    bool titles = false;
    bool project = false;
    std::optional<QString> mask;
    std::optional<QString> output;
    QString dir = QStringLiteral(".");
};

// Thrown for a command line we cannot use; its text goes to stderr with the usage.
struct UsageError
{
    QString text;
};

void printErr(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fprintf(stderr, "korvel-cli: %s\n", bytes.constData());
}

std::optional<PageKind> kindFor(const QString &word)
{
    if (word == QLatin1String("toc"))
        return PageKind::pkToc;
    if (word == QLatin1String("menu"))
        return PageKind::pkMenuWithButton;
    if (word == QLatin1String("menu-nobutton"))
        return PageKind::pkMenuNoButton;
    return std::nullopt;
}

Options parse(const QStringList &args)
{
    Options o;
    QStringList positional;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (optionsEnded || !a.startsWith(u'-') || a == QLatin1String("-")) {
            positional.append(a);
            continue;
        }
        // The value of an option that takes one: "--mask X", "--mask=X", "-o X", "-oX".
        auto value = [&](QLatin1String longName, QLatin1String shortName) -> std::optional<QString> {
            if (a == longName || (shortName.size() && a == shortName)) {
                if (i + 1 >= args.size())
                    throw UsageError{QStringLiteral("option %1 needs a value").arg(a)};
                return args.at(++i);
            }
            if (a.startsWith(longName + QLatin1Char('=')))
                return a.mid(longName.size() + 1);
            if (shortName.size() && a.startsWith(shortName) && !a.startsWith(QLatin1String("--")))
                return a.mid(shortName.size());
            return std::nullopt;
        };
        if (a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (a == QLatin1String("--titles")) {
            o.titles = true;
        } else if (a == QLatin1String("--project")) {
            o.project = true;
        } else if (auto m = value(QLatin1String("--mask"), QLatin1String())) {
            o.mask = *m;
        } else if (auto f = value(QLatin1String("--output"), QLatin1String("-o"))) {
            if (f->isEmpty())
                throw UsageError{QStringLiteral("option -o needs a file name")};
            o.output = *f;
        } else {
            throw UsageError{QStringLiteral("unknown option '%1'").arg(a)};
        }
    }
    if (positional.isEmpty())
        throw UsageError{QStringLiteral("no page kind given")};
    const auto kind = kindFor(positional.first());
    if (!kind)
        throw UsageError{QStringLiteral("unknown page kind '%1'").arg(positional.first())};
    o.kind = *kind;
    if (positional.size() > 2)
        throw UsageError{QStringLiteral("more than one directory given")};
    if (positional.size() == 2) {
        if (positional.at(1).isEmpty())
            throw UsageError{QStringLiteral("the directory name is empty")};
        o.dir = positional.at(1);
    }
    if (o.project && o.mask)
        throw UsageError{
            QStringLiteral("--mask selects files of the directory listing and cannot be used with --project")};
    return o;
}

QString pathIn(const QString &dir, const QString &name)
{
    return dir.endsWith(u'/') ? dir + name : dir + QLatin1Char('/') + name;
}

QByteArray makePage(const Options &o)
{
    const QFileInfo dirInfo(o.dir);
    if (!dirInfo.isDir() || !QDir(o.dir).isReadable())
        throw KorvelError::cannotOpenFile(o.dir);

    EntryList entries;
    if (o.project) {
        const std::optional<ProjectLists> project = loadProject(o.dir);
        if (!project)
            throw KorvelError(NoPreviousProject);
        entries.setLists(project->fileNames, project->descriptions);
    } else {
        entries.fillFromFileList(listFiles(o.dir, o.mask.value_or(DefaultFileMask)));
    }

    if (o.titles) {
        // The same rule as the main window's "Add Titles to All Descriptions",
        // over the files in DIR; an unreadable file stops the run.
        AllTitlesRun run;
        for (qsizetype i = 0; i < entries.count(); ++i) {
            const QString path = pathIn(o.dir, entries.fileName(i));
            entries.setDescription(i, run.descriptionForFile(path, path));
        }
    }

    return pageBytes(o.kind, entries.fileNames(), entries.descriptions());
}

void writeStdout(const QByteArray &bytes)
{
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size())
        || std::fflush(stdout) != 0)
        throw KorvelError::streamWriteError();
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    args.reserve(argc);
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    for (const QString &a : args) {
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            std::fputs(usageText, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (a == QLatin1String("--version")) {
            std::fputs("korvel-cli " KORVEL_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }

    Options options;
    try {
        options = parse(args);
    } catch (const UsageError &e) {
        printErr(e.text);
        std::fputs(usageText, stderr);
        return 2;
    }

    try {
        const QByteArray page = makePage(options);
        if (options.output)
            TextFile::writeBytes(*options.output, page);
        else
            writeStdout(page);
    } catch (const KorvelError &e) {
        printErr(e.text());
        return 1;
    }
    return 0;
}
