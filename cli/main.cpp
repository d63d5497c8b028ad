// korvel-cli: the navigation pages of Korvel without a window.
//
//   korvel-cli toc|menu|menu-nobutton [--titles [--trim-common-ending]] [--project [--strict] [--add-new]]
//              [--mask MASK] [--exclude GLOB]... [--recursive [--depth N]]
//              [--style classic|modern [--lang TAG] [--title TEXT] [--fragment]] [-o FILE] [DIR]
//   korvel-cli sitemap --base URL [--project] [--mask MASK] [--recursive [--depth N]] [-o FILE] [DIR]
//   korvel-cli project [--titles] [--mask MASK] [--exclude GLOB]... [--recursive [--depth N]] [DIR]
//   korvel-cli project --add-new [--titles] [--exclude GLOB]... [DIR]
//
// The page is the one the main window's output pane would hold, written as
// UTF-8 with CR LF after every line. No other file is written, but by
// "project", which saves DIR's project files ("l1", "l2") as the main
// window's Save Project does.
//
// Exit codes: 0 done, 1 a file or directory could not be read or the page not
// written, 2 bad command line.

#include "core/commandlinepath.h"
#include "core/entrylist.h"
#include "core/entrypath.h"
#include "core/ignorerules.h"
#include "core/korvelerror.h"
#include "core/listing.h"
#include "core/projectcheck.h"
#include "core/projectfiles.h"
#include "core/savebackup.h"
#include "core/textfile.h"
#include "core/titleending.h"
#include "core/titlerun.h"
#include "korvel/version.h"
#include "pages/modernpage.h"
#include "pages/pagewriter.h"
#include "pages/sitemap.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>
#include <unistd.h>

using namespace korvel;

namespace {

const char usageText[] = "Usage: korvel-cli toc|menu|menu-nobutton [OPTIONS] [-o FILE] [DIR]\n"
                         "       korvel-cli sitemap --base URL [--project] [--mask MASK] [--recursive [--depth N]]\n"
                         "                          [-o FILE] [DIR]\n"
                         "       korvel-cli project [--titles] [--mask MASK] [--exclude GLOB]...\n"
                         "                          [--recursive [--depth N]] [DIR]\n"
                         "       korvel-cli project --add-new [--titles] [--exclude GLOB]... [DIR]\n"
                         "\n"
                         "Writes a navigation page for the HTML files in DIR (default: the current\n"
                         "directory) to standard output, as UTF-8 with CR LF line ends.\n"
                         "\n"
                         "Pages:\n"
                         "  toc              table of contents, one link per file\n"
                         "  menu             drop-down menu with a \"go\" button\n"
                         "  menu-nobutton    drop-down menu that opens a page as soon as it is chosen\n"
                         "                   (in the modern style: a list of links that opens and closes)\n"
                         "  sitemap          a sitemap (sitemaps.org 0.9) of the files, for search engines\n"
                         "\n"
                         "project saves the project files \"l1\" (file names) and \"l2\" (descriptions:\n"
                         "the file names, or the page titles with --titles) of DIR's files, as the\n"
                         "window's Save Project does; it writes no page. With --add-new it keeps the\n"
                         "saved project as it is and adds the folder's pages it does not hold at the end.\n"
                         "\n"
                         "Options:\n"
                         "  --titles         describe each file by its page title instead of its name\n"
                         "  --trim-common-ending\n"
                         "                   remove the ending all descriptions share (\" - My Site\")\n"
                         "  --style STYLE    classic (the default) or modern: an accessible page for\n"
                         "                   today's browsers, light or dark as the reader prefers\n"
                         "  --lang TAG       the modern page's language (default \"en\")\n"
                         "  --title TEXT     the modern page's title and heading\n"
                         "  --fragment       only the modern page's navigation block, to include in\n"
                         "                   other pages (<!--#include virtual=\"nav.html\" -->)\n"
                         "  --base URL       the site's address of DIR, http:// or https:// (sitemap)\n"
                         "  --project        take the entries from the project saved in DIR (\"l1\", \"l2\")\n"
                         "  --strict         with --project: fail (exit 1) when an entry's file is gone\n"
                         "  --add-new        with --project: add the folder's pages the project does not\n"
                         "                   hold at the end, in natural order (else they are named)\n"
                         "  --mask MASK      file patterns separated by \";\" (default \"*.htm*;shtml\")\n"
                         "  --exclude GLOB   leave out files and folders matching GLOB, as a line of\n"
                         "                   DIR/.korvelignore does (repeatable)\n"
                         "  --recursive      take the files of DIR's subfolders too (hidden folders\n"
                         "                   left out), as paths such as \"tutorial/intro.htm\"\n"
                         "  --depth N        with --recursive: N levels of subfolders (0: DIR alone)\n"
                         "  -o FILE          write the page to FILE instead of standard output (\"-\");\n"
                         "                   a FILE in DIR is not an entry of its own page; a FIFO, a\n"
                         "                   terminal or /dev/stdout is written to as it stands; a file\n"
                         "                   is replaced only once the whole page is written\n"
                         "  -h, --help       show this help and exit\n"
                         "  --version        show the version and exit\n"
                         "\n"
                         "Pages Korvel wrote are never listed. With --project, entries whose file is\n"
                         "gone are left out of the page (\"missing: NAME\" on standard error) and pages\n"
                         "the project does not hold are named (\"not in the project: NAME\").\n"
                         "\n"
                         "Exit status: 0 done, 1 a file or directory could not be read or written (or\n"
                         "an entry is missing, with --strict), 2 bad command line.\n";

struct Options
{
    PageKind kind = PageKind::pkToc;
    bool sitemap = false;
    std::optional<QString> base;
    PageStyle style = PageStyle::psClassic;
    std::optional<QString> lang;
    std::optional<QString> title;
    bool fragment = false;
    bool trimEnding = false;
    bool titles = false;
    bool project = false;
    bool strict = false;
    bool addNew = false;
    QStringList excludes;
    std::optional<QString> mask;
    bool recursive = false;
    std::optional<int> depth;
    std::optional<QString> output;
    QString dir = QStringLiteral(".");
    // Where DIR and -o FILE stand on the command line (an index into the
    // arguments, and where the value starts in it), to take their bytes.
    qsizetype dirArg = -1;
    qsizetype outputArg = -1;
    qsizetype outputFrom = 0;
};

// Thrown for a command line we cannot use; its text goes to stderr with the usage.
struct UsageError
{
    QString text;
};

// An error on one line: the lines of a message (what failed, then why) are
// joined by ": ". Names in it are already escaped.
void printErr(const QString &text)
{
    const QByteArray bytes = withGivenPaths(QString(text).replace(u'\n', QLatin1String(": "))).toLocal8Bit();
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
    QList<qsizetype> positionalArgs;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (optionsEnded || !a.startsWith(u'-') || a == QLatin1String("-")) {
            positional.append(a);
            positionalArgs.append(i);
            continue;
        }
        qsizetype valueArg = -1;
        qsizetype valueFrom = 0;
        // The value of an option that takes one: "--mask X", "--mask=X", "-o X", "-oX".
        auto value = [&](QLatin1String longName, QLatin1String shortName) -> std::optional<QString> {
            if (a == longName || (shortName.size() && a == shortName)) {
                if (i + 1 >= args.size())
                    throw UsageError{QStringLiteral("option %1 needs a value").arg(shownName(a))};
                valueArg = i + 1;
                return args.at(++i);
            }
            valueArg = i;
            if (a.startsWith(longName + QLatin1Char('='))) {
                valueFrom = longName.size() + 1;
                return a.mid(longName.size() + 1);
            }
            if (shortName.size() && a.startsWith(shortName) && !a.startsWith(QLatin1String("--"))) {
                valueFrom = shortName.size();
                return a.mid(shortName.size());
            }
            return std::nullopt;
        };
        if (a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (a == QLatin1String("--titles")) {
            o.titles = true;
        } else if (a == QLatin1String("--project")) {
            o.project = true;
        } else if (a == QLatin1String("--strict")) {
            o.strict = true;
        } else if (a == QLatin1String("--add-new")) {
            o.addNew = true;
        } else if (auto x = value(QLatin1String("--exclude"), QLatin1String())) {
            o.excludes.append(*x);
        } else if (a == QLatin1String("--recursive")) {
            o.recursive = true;
        } else if (auto d = value(QLatin1String("--depth"), QLatin1String())) {
            bool ok = false;
            const int depth = d->toInt(&ok);
            if (!ok || depth < 0 || d->startsWith(u'+'))
                throw UsageError{
                    QStringLiteral("--depth takes a number of folder levels, 0 or more (got '%1')").arg(shownName(*d))};
            o.depth = depth;
        } else if (a == QLatin1String("--trim-common-ending")) {
            o.trimEnding = true;
        } else if (a == QLatin1String("--fragment")) {
            o.fragment = true;
        } else if (auto st = value(QLatin1String("--style"), QLatin1String())) {
            if (*st == QLatin1String("classic"))
                o.style = PageStyle::psClassic;
            else if (*st == QLatin1String("modern"))
                o.style = PageStyle::psModern;
            else
                throw UsageError{QStringLiteral("unknown style '%1' (classic or modern)").arg(shownName(*st))};
        } else if (auto l = value(QLatin1String("--lang"), QLatin1String())) {
            if (!isLanguageTag(*l))
                throw UsageError{QStringLiteral("'%1' is not a language tag such as en or de-CH").arg(shownName(*l))};
            o.lang = *l;
        } else if (auto t = value(QLatin1String("--title"), QLatin1String())) {
            o.title = *t;
        } else if (auto b = value(QLatin1String("--base"), QLatin1String())) {
            o.base = *b;
        } else if (auto m = value(QLatin1String("--mask"), QLatin1String())) {
            o.mask = *m;
        } else if (auto f = value(QLatin1String("--output"), QLatin1String("-o"))) {
            if (f->isEmpty())
                throw UsageError{QStringLiteral("option -o needs a file name")};
            o.output = *f;
            o.outputArg = valueArg;
            o.outputFrom = valueFrom;
        } else {
            throw UsageError{QStringLiteral("unknown option '%1'").arg(shownName(a))};
        }
    }
    if (positional.isEmpty())
        throw UsageError{QStringLiteral("no page kind given")};
    o.sitemap = positional.first() == QLatin1String("sitemap");
    const auto kind = kindFor(positional.first());
    if (!kind && !o.sitemap)
        throw UsageError{QStringLiteral("unknown page kind '%1'").arg(shownName(positional.first()))};
    if (kind)
        o.kind = *kind;
    if (positional.size() > 2)
        throw UsageError{QStringLiteral("more than one directory given")};
    if (positional.size() == 2) {
        if (positional.at(1).isEmpty())
            throw UsageError{QStringLiteral("the directory name is empty")};
        o.dir = positional.at(1);
        o.dirArg = positionalArgs.at(1);
    }
    if ((o.strict || o.addNew) && !o.project)
        throw UsageError{QStringLiteral("--strict and --add-new are for --project")};
    if (o.project && o.mask)
        throw UsageError{
            QStringLiteral("--mask selects files of the directory listing and cannot be used with --project")};
    if (o.project && o.recursive)
        throw UsageError{
            QStringLiteral("--recursive lists the directory's subfolders and cannot be used with --project")};
    if (o.depth && !o.recursive)
        throw UsageError{QStringLiteral("--depth is for --recursive")};
    if (o.sitemap) {
        if (!o.base)
            throw UsageError{QStringLiteral("sitemap needs the site's address of the directory: --base URL")};
        if (o.titles || o.trimEnding || o.style != PageStyle::psClassic || o.lang || o.title || o.fragment)
            throw UsageError{
                QStringLiteral("a sitemap takes only --base, --project, --mask, --recursive, --depth and -o")};
        try {
            sitemapBase(*o.base);
        } catch (const KorvelError &e) {
            throw UsageError{e.text()};
        }
        return o;
    }
    if (o.base)
        throw UsageError{QStringLiteral("--base is for sitemap")};
    if (o.style == PageStyle::psClassic && (o.lang || o.title || o.fragment))
        throw UsageError{QStringLiteral("--lang, --title and --fragment are for --style modern")};
    return o;
}

// The listing without the page's own file, when it is written into DIR: a
// second run would otherwise list the page in itself. The output is found
// however it is named (through "..", a linked folder): a name that is no link
// is the output only when it is the output's own name and DIR is the output's
// folder; a link is followed to see where it leads. links: the listed names
// that may be links.
QStringList withoutOutput(const QStringList &names, const QStringList &links, const Options &o)
{
    if (!o.output || *o.output == QLatin1String("-"))
        return names;
    const QString output = QFileInfo(*o.output).canonicalFilePath();
    if (output.isEmpty())
        return names; // not there yet, so not listed either
    const QFileInfo outputInfo(output);
    // Through a tree listing the output is an entry by its path below DIR.
    const QString dirPath = QFileInfo(o.dir).canonicalFilePath();
    QString ownName;
    if (dirPath == outputInfo.path())
        ownName = outputInfo.fileName();
    else if (o.recursive && output.startsWith(dirPath == QLatin1String("/") ? dirPath : dirPath + u'/'))
        ownName = QDir(dirPath).relativeFilePath(output);
    const QDir dir(o.dir);
    const QSet<QString> linked(links.begin(), links.end());
    QStringList kept;
    kept.reserve(names.size());
    for (const QString &name : names) {
        if (name == ownName)
            continue;
        if (linked.contains(name) && QFileInfo(dir.filePath(name)).canonicalFilePath() == output)
            continue;
        kept.append(name);
    }
    return kept;
}

// The saved project against its folder as it is now: entries whose file is
// gone are left out and named, the folder's pages the project does not hold
// are added (--add-new) or named. With --strict a missing entry fails the run.
void followFolder(EntryList &entries, const Options &o)
{
    const FolderCheck check = checkProjectFolder(o.dir, entries.fileNames(), DefaultFileMask, o.excludes);
    for (const QString &name : check.missing)
        printErr(QStringLiteral("missing: %1").arg(shownName(name)));
    if (o.strict && !check.missing.isEmpty())
        throw KorvelError(check.missing.size() == 1
                              ? QStringLiteral("1 entry of the project is missing")
                              : QStringLiteral("%1 entries of the project are missing").arg(check.missing.size()));
    QStringList names = entries.fileNames();
    QStringList descriptions = entries.descriptions();
    leaveOutMissing(names, &descriptions, check.missing);
    // The page being written is not new to its own project.
    const QStringList fresh = withoutOutput(check.newPages, check.newPages, o);
    if (o.addNew) {
        names.append(fresh);
        descriptions.append(fresh);
    } else {
        for (const QString &name : fresh)
            printErr(QStringLiteral("not in the project: %1").arg(shownName(name)));
    }
    entries.setLists(names, descriptions);
}
// A progress line on standard error for a long run: shown only when that
// is a terminal, and only once the run has taken a second; updated a few
// times a second and wiped at the end.
class Progress
{
public:
    Progress() : m_terminal(::isatty(STDERR_FILENO) == 1) { m_clock.start(); }

    void show(qsizetype done, qsizetype count)
    {
        if (!m_terminal || m_clock.elapsed() < 1000 || (m_shown && m_clock.elapsed() - m_last < 100 && done < count))
            return;
        m_last = m_clock.elapsed();
        m_shown = true;
        std::fprintf(stderr, "\rkorvel-cli: reading titles %lld of %lld", static_cast<long long>(done),
                     static_cast<long long>(count));
        std::fflush(stderr);
    }
    void finish()
    {
        if (m_shown)
            std::fputs("\r\x1b[K", stderr);
        m_shown = false;
    }

private:
    bool m_terminal;
    bool m_shown = false;
    qint64 m_last = 0;
    QElapsedTimer m_clock;
};

// DIR's files by the mask (and its subfolders' when recursive); what the
// listing left out is said on stderr, and the rest returned.
QStringList listSaying(const QString &dir, const std::optional<QString> &mask, bool recursive, int depth,
                       QStringList *links = nullptr)
{
    ListOptions options;
    options.recursive = recursive;
    options.depth = depth;
    ListReport report;
    const QStringList names = listFiles(dir, mask.value_or(DefaultFileMask), links, options, &report);
    for (const QString &folder : std::as_const(report.unreadableFolders))
        printErr(QStringLiteral("folder left out: %1").arg(shownName(folder)));
    for (const QString &name : std::as_const(report.unnamedFiles))
        printErr(QStringLiteral("file left out, its name is not UTF-8: %1").arg(shownName(name)));
    return names;
}

// DIR must be a directory that exists; said as a file that cannot be opened.
void requireDirectory(const QString &dir)
{
    const QFileInfo dirInfo(dir);
    if (!dirInfo.exists())
        throw KorvelError::cannotOpenFile(dir, reasonText(ENOENT));
    if (!dirInfo.isDir())
        throw KorvelError::cannotOpenFile(dir, reasonText(ENOTDIR));
}

QByteArray makePage(const Options &o)
{
    requireDirectory(o.dir);
    if (!QDir(o.dir).isReadable())
        throw KorvelError::cannotOpenFile(o.dir, reasonText(EACCES));

    EntryList entries;
    if (o.project) {
        const std::optional<ProjectLists> project = loadProject(o.dir);
        if (!project)
            throw KorvelError(noPreviousProjectText());
        // Extra descriptions are not used; too few leave names without one.
        if (project->descriptions.size() < project->fileNames.size()) {
            throw KorvelError(QStringLiteral("The project in %1 does not fit together: %2 has %3 lines, %4 has %5")
                                  .arg(shownName(o.dir), ProjectNamesFile)
                                  .arg(project->fileNames.size())
                                  .arg(ProjectDescriptionsFile)
                                  .arg(project->descriptions.size()));
        }
        // Every entry must be a path inside DIR; an empty line is named by
        // its number where its entry is used.
        EntryPathCheck check(o.dir);
        for (qsizetype i = 0; i < project->fileNames.size(); ++i) {
            if (project->fileNames.at(i).isEmpty())
                continue;
            const QString problem = check.problem(project->fileNames.at(i));
            if (!problem.isEmpty())
                throw KorvelError(
                    QStringLiteral("%1 line %2 cannot be used\n%3").arg(ProjectNamesFile).arg(i + 1).arg(problem));
        }
        entries.setLists(project->fileNames, project->descriptions);
        followFolder(entries, o);
    } else {
        QStringList links;
        const QStringList names =
            withoutOutput(listSaying(o.dir, o.mask, o.recursive, o.depth.value_or(-1), &links), links, o);
        // With titles, Korvel's own pages are told by the bytes the title
        // run reads anyway (below), so each page is opened once.
        entries.fillFromFileList(o.titles && !o.sitemap ? IgnoreRules::forFolder(o.dir, o.excludes).filter(names)
                                                        : keptInListing(o.dir, names, o.excludes));
    }

    if (o.sitemap)
        return sitemapBytes(*o.base, sitemapEntries(o.dir, entries.fileNames()));

    QStringList descriptions = entries.descriptions();
    if (o.titles) {
        // The main window's "Add Titles to All Descriptions", over the files
        // in DIR; a file that cannot be read stops the run.
        Progress progress;
        const TitleRunOutcome run = runTitles(
            entries.fileNames(), o.dir, descriptions,
            [&progress](qsizetype done, qsizetype count) {
                progress.show(done, count);
                return true;
            },
            TitleRunNames::Paths, o.project ? TitleRunPages::All : TitleRunPages::WithoutGenerated);
        progress.finish();
        if (!run.error.isEmpty())
            throw KorvelError(run.error);
        if (!run.leftOut.isEmpty()) {
            QStringList names;
            QStringList kept;
            qsizetype next = 0;
            for (qsizetype i = 0; i < descriptions.size(); ++i) {
                if (next < run.leftOut.size() && run.leftOut.at(next) == i) {
                    ++next;
                    continue;
                }
                names.append(entries.fileNames().at(i));
                kept.append(descriptions.at(i));
            }
            entries.setLists(names, kept);
            descriptions = kept;
        }
    }
    if (o.trimEnding)
        descriptions = trimCommonTitleEnding(descriptions);
    if (o.style == PageStyle::psClassic)
        return pageBytes(o.kind, entries.fileNames(), descriptions);
    ModernPageOptions modern;
    modern.lang = o.lang.value_or(modern.lang);
    modern.title = o.title.value_or(QString());
    const QString text = o.fragment ? navigationBlockText(o.kind, entries.fileNames(), descriptions, modern)
                                    : modernPageText(o.kind, entries.fileNames(), descriptions, modern);
    return text.toUtf8();
}

struct ProjectOptions
{
    bool titles = false;
    bool addNew = false;
    bool recursive = false;
    int depth = -1;
    std::optional<QString> mask;
    QStringList excludes;
    QString dir = QStringLiteral(".");
};

// The command line of "korvel-cli project", without the word itself.
ProjectOptions parseProject(const QStringList &args)
{
    ProjectOptions o;
    bool optionsEnded = false;
    bool dirGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && a == QLatin1String("--titles")) {
            o.titles = true;
        } else if (!optionsEnded && a == QLatin1String("--mask")) {
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("option --mask needs a value")};
            o.mask = args.at(++i);
        } else if (!optionsEnded && a.startsWith(QLatin1String("--mask="))) {
            o.mask = a.mid(7);
        } else if (!optionsEnded && a == QLatin1String("--add-new")) {
            o.addNew = true;
        } else if (!optionsEnded && a == QLatin1String("--recursive")) {
            o.recursive = true;
        } else if (!optionsEnded && (a == QLatin1String("--exclude") || a == QLatin1String("--depth"))) {
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("option %1 needs a value").arg(a)};
            const QString v = args.at(++i);
            if (a == QLatin1String("--exclude")) {
                o.excludes.append(v);
            } else {
                bool ok = false;
                o.depth = v.toInt(&ok);
                if (!ok || o.depth < 0 || v.startsWith(u'+'))
                    throw UsageError{QStringLiteral("--depth takes a number of folder levels, 0 or more (got '%1')")
                                         .arg(shownName(v))};
            }
        } else if (!optionsEnded && a.startsWith(QLatin1String("--exclude="))) {
            o.excludes.append(a.mid(10));
        } else if (!optionsEnded && a.startsWith(u'-') && a != QLatin1String("-")) {
            throw UsageError{QStringLiteral("unknown option '%1' (project takes --titles, --mask, --exclude, "
                                            "--recursive, --depth and --add-new)")
                                 .arg(shownName(a))};
        } else {
            if (dirGiven)
                throw UsageError{QStringLiteral("more than one directory given")};
            if (a.isEmpty())
                throw UsageError{QStringLiteral("the directory name is empty")};
            o.dir = a;
            dirGiven = true;
        }
    }
    if (o.depth >= 0 && !o.recursive)
        throw UsageError{QStringLiteral("--depth is for --recursive")};
    if (o.addNew && (o.recursive || o.mask))
        throw UsageError{
            QStringLiteral("--add-new takes the folder as the saved project lists it: no --mask or --recursive")};
    return o;
}

// "korvel-cli project": the entries the window lists for DIR (its Select
// Directory and OK), described by their names or, with --titles, by their
// titles as Add Titles to All Descriptions gives them, saved as the project.
void saveProjectOf(const ProjectOptions &o)
{
    requireDirectory(o.dir);
    // --add-new: the saved project stays as it is (its order, its
    // descriptions, its missing entries, named), and the folder's pages it
    // does not hold are added at the end.
    QStringList names;
    QStringList descriptions;
    qsizetype firstNew = 0;
    if (o.addNew) {
        const std::optional<ProjectLists> project = loadProject(o.dir);
        if (!project)
            throw KorvelError(noPreviousProjectText());
        names = project->fileNames;
        descriptions = project->descriptions.mid(0, names.size());
        while (descriptions.size() < names.size())
            descriptions.append(QString());
        const FolderCheck check = checkProjectFolder(o.dir, names, DefaultFileMask, o.excludes);
        for (const QString &name : check.missing)
            printErr(QStringLiteral("missing: %1").arg(shownName(name)));
        firstNew = names.size();
        names.append(check.newPages);
        descriptions.append(check.newPages);
    } else {
        const QStringList listed = listSaying(o.dir, o.mask, o.recursive, o.depth);
        EntryList entries;
        entries.fillFromFileList(keptInListing(o.dir, listed, o.excludes));
        names = entries.fileNames();
        descriptions = entries.descriptions();
    }
    if (o.titles && firstNew < names.size()) {
        QStringList fresh = descriptions.mid(firstNew);
        const TitleRunOutcome run = runTitles(names.mid(firstNew), o.dir, fresh);
        if (!run.error.isEmpty())
            throw KorvelError(run.error);
        descriptions = descriptions.mid(0, firstNew) + fresh;
    }
    saveProject(o.dir, names, descriptions);
}

// Runs "korvel-cli project"; the exit code.
int projectCommand(const QStringList &args)
{
    ProjectOptions options;
    try {
        options = parseProject(args);
    } catch (const UsageError &e) {
        printErr(e.text);
        std::fputs(usageText, stderr);
        return 2;
    }
    try {
        saveProjectOf(options);
    } catch (const KorvelError &e) {
        printErr(e.text());
        return 1;
    } catch (const std::bad_alloc &) {
        printErr(QStringLiteral("Out of memory"));
        return 1;
    }
    return 0;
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

    // What the core restores of a save that was killed part way is said.
    SaveBackup::setRestoredNotice([](const QString &text) { printErr(text); });

    if (!args.isEmpty() && args.first() == QLatin1String("project"))
        return projectCommand(args.mid(1));

    Options options;
    try {
        options = parse(args);
    } catch (const UsageError &e) {
        printErr(e.text);
        std::fputs(usageText, stderr);
        return 2;
    }

    // DIR and -o FILE by their bytes: a name that is not UTF-8 is found all
    // the same.
    if (options.dirArg >= 0) {
        const CommandLinePath dir = commandLineFolder(argv[options.dirArg + 1]);
        if (dir.path.isEmpty()) {
            printErr(KorvelError::cannotOpenFile(dir.shown, reasonText(dir.error)).text());
            return 1;
        }
        options.dir = dir.path;
    }
    if (options.outputArg >= 0 && *options.output != QLatin1String("-")) {
        const CommandLinePath output = commandLineFile(argv[options.outputArg + 1] + options.outputFrom);
        if (output.nameNotUtf8) {
            printErr(KorvelError::cannotCreateFile(output.shown, QStringLiteral("The file's own name is not UTF-8."))
                         .text());
            return 1;
        }
        if (output.path.isEmpty()) {
            printErr(KorvelError::cannotCreateFile(output.shown, reasonText(output.error)).text());
            return 1;
        }
        options.output = output.path;
    }

    try {
        const QByteArray page = makePage(options);
        TextFile::writeOutput(options.output.value_or(QStringLiteral("-")), page);
    } catch (const KorvelError &e) {
        printErr(e.text());
        return 1;
    } catch (const std::bad_alloc &) {
        printErr(QStringLiteral("Out of memory"));
        return 1;
    }
    return 0;
}
