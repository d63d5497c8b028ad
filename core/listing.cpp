#include "listing.h"

#include "core/entrypath.h"
#include "core/korvelerror.h"
#include "savebackup.h"

#include <QCollator>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace korvel {

namespace {

// A name or pattern as case-folded code points, so that "?" stands for one
// character even outside the Basic Multilingual Plane.
QList<uint> folded(const QString &text)
{
    QList<uint> out = text.toUcs4();
    for (uint &c : out)
        c = QChar::toCaseFolded(c);
    return out;
}

// "*" matches any run of characters (also none), "?" any one character;
// everything else matches itself. Both sides come already folded.
template <typename Text>
bool wildcardMatch(const Text &name, qsizetype nameSize, const Text &pattern, qsizetype patternSize)
{
    qsizetype n = 0, p = 0;
    qsizetype starP = -1, starN = 0;
    while (n < nameSize) {
        if (p < patternSize && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < patternSize && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < patternSize && pattern[p] == '*')
        ++p;
    return p == patternSize;
}

bool isAscii(const char *text, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// A pattern both ways: folded code points, and for a pattern of ASCII alone
// its folded bytes too. (Case folding takes some characters beyond ASCII to
// ASCII letters, the Kelvin sign to "k", so only an ASCII name meets an
// ASCII pattern byte by byte.)
struct Pattern
{
    QList<uint> folded;
    bool ascii = false;
    QByteArray bytes;
};

// A listed file: where its name and its folded bytes stand in the listing's
// arena when the name is ASCII, else its name. (An ASCII name is made a
// string only when it is compared with another name or listed.)
struct Listed
{
    QString name;
    bool ascii = false;
    bool maybeLink = false;
    qsizetype at = 0; // the native bytes, then the folded bytes, each size long
    qsizetype size = 0;
};

std::vector<Pattern> patternsOf(const QString &mask)
{
    std::vector<Pattern> patterns;
    QStringList seen;
    for (const QString &pattern : mask.split(u';', Qt::SkipEmptyParts)) {
        QString trimmed = pattern.trimmed();
        // "*.*" is the classic "all files" pattern: it lists names without a
        // dot too, as a user choosing "All Files" expects.
        if (trimmed == QLatin1String("*.*"))
            trimmed = QStringLiteral("*");
        // A pattern given twice is searched once: it would only list the
        // same files again.
        if (trimmed.isEmpty() || seen.contains(trimmed))
            continue;
        seen.append(trimmed);
        Pattern p;
        p.folded = folded(trimmed);
        p.ascii = std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (p.ascii) {
            p.bytes = trimmed.toLatin1();
            for (char &c : p.bytes)
                c = asciiLower(c);
        }
        patterns.push_back(std::move(p));
    }
    return patterns;
}

// A subfolder met while reading a folder.
struct Subfolder
{
    QString name;
    QByteArray native;
    bool link = false;
};

struct Walk
{
    const std::vector<Pattern> &patterns;
    bool wantLinks = false;
    ListReport *report = nullptr;
    qsizetype listed = 0;
    QString dir; // as given, for messages
};

QString tooManyEntries(const QString &dir)
{
    return KorvelError::tr("Cannot list %1\nIt holds more than %2 matching entries")
        .arg(shownName(dir))
        .arg(maxListedEntries);
}

// A name that is not UTF-8 as a message shows it: its valid characters as
// they are, every other byte as "\xHH".
QString escapedName(QByteArrayView bytes)
{
    QString out;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes.at(i));
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length > 0 && i + length <= bytes.size() && bytes.sliced(i, length).isValidUtf8()) {
            out += QString::fromUtf8(bytes.sliced(i, length));
            i += length;
        } else {
            constexpr char hex[] = "0123456789ABCDEF";
            out += QLatin1String("\\x");
            out += QLatin1Char(hex[lead >> 4]);
            out += QLatin1Char(hex[lead & 0xF]);
            ++i;
        }
    }
    return out;
}

// Reads one open folder (the descriptor is taken over and closed): appends
// its matching files, sorted, to names with prefix before each name (and
// those that may be links to links), and gives its subfolders when asked.
// False when the folder cannot be read.
bool listFolder(Walk &walk, int fd, const QString &prefix, bool underLink, std::vector<Subfolder> *subfolders,
                QStringList &names, QStringList &links)
{
    DIR *const listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return false;
    }
    // One pass over the directory: regular files and links to them; hidden
    // (dot) files, dangling links and special files are left out. The
    // entry's type comes with its name; only a link (or a file system that
    // does not tell) costs a look at what it leads to.
    std::vector<Listed> files;
    files.reserve(256);
    bool wide = false; // a name beyond ASCII is listed
    QByteArray arena;
    arena.reserve(1 << 14);
    QStringList unnamed;
    while (const dirent *entry = ::readdir(listing)) {
        const char *const native = entry->d_name;
        if (native[0] == '.')
            continue;
        bool link = false;
        if (entry->d_type != DT_REG) {
            if (entry->d_type == DT_DIR) {
                if (subfolders)
                    subfolders->push_back({QString(), QByteArray(native), false});
                continue;
            }
            if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
                continue;
            struct stat st;
            if (::fstatat(::dirfd(listing), native, &st, 0) != 0)
                continue;
            if (S_ISDIR(st.st_mode)) {
                if (subfolders) {
                    struct stat own;
                    const bool isLink = entry->d_type == DT_LNK
                        || (::fstatat(::dirfd(listing), native, &own, AT_SYMLINK_NOFOLLOW) == 0
                            && S_ISLNK(own.st_mode));
                    subfolders->push_back({QString(), QByteArray(native), isLink});
                }
                continue;
            }
            if (!S_ISREG(st.st_mode))
                continue;
            link = true;
        }
        const size_t size = std::strlen(native);
        Listed f;
        f.maybeLink = link || underLink;
        f.ascii = isAscii(native, size);
        f.size = qsizetype(size);
        if (f.ascii) {
            f.at = arena.size();
            arena.resize(f.at + 2 * f.size);
            char *const out = arena.data() + f.at;
            for (size_t i = 0; i < size; ++i) {
                out[i] = native[i];
                out[size + i] = asciiLower(native[i]);
            }
        } else {
            // A name that is not UTF-8 has no name in the program that would
            // lead back to the file: it is left out, and said when the
            // caller asks (when its shown form matches the mask).
            const QByteArrayView bytes(native, f.size);
            if (!bytes.isValidUtf8()) {
                if (walk.report)
                    unnamed.append(escapedName(bytes));
                continue;
            }
            f.name = QString::fromUtf8(bytes);
            wide = true;
        }
        files.push_back(std::move(f));
    }
    ::closedir(listing);
    const auto nameOf = [&arena](const Listed &f) {
        return f.ascii ? QString::fromLatin1(arena.constData() + f.at, f.size) : f.name;
    };
    if (wide) {
        for (Listed &f : files)
            f.name = nameOf(f);
    }

    // Each pattern is searched in turn and the results are not merged.
    std::vector<const Listed *> matched;
    std::vector<QList<uint>> foldedNames; // made for the first name that needs them
    for (const Pattern &pattern : walk.patterns) {
        for (size_t i = 0; i < files.size(); ++i) {
            const Listed &f = files[i];
            bool match;
            if (f.ascii && pattern.ascii) {
                match = wildcardMatch(arena.constData() + f.at + f.size, f.size, pattern.bytes.constData(),
                                      pattern.bytes.size());
            } else {
                if (foldedNames.empty())
                    foldedNames.resize(files.size());
                if (foldedNames[i].isEmpty())
                    foldedNames[i] = folded(nameOf(f));
                match = wildcardMatch(foldedNames[i], foldedNames[i].size(), pattern.folded, pattern.folded.size());
            }
            if (match) {
                if (walk.listed + qsizetype(matched.size()) >= maxListedEntries)
                    throw KorvelError(tooManyEntries(walk.dir));
                matched.push_back(&f);
            }
        }
    }
    for (const QString &name : std::as_const(unnamed)) {
        const QList<uint> shown = folded(name);
        for (const Pattern &pattern : walk.patterns) {
            if (wildcardMatch(shown, shown.size(), pattern.folded, pattern.folded.size())) {
                walk.report->unnamedFiles.append(prefix + name);
                break;
            }
        }
    }

    // By name without regard to case, then as they stand. Two ASCII names
    // compare by their folded bytes, which orders them as the case-blind
    // comparison of the strings does.
    const auto before = [&arena](const Listed *a, const Listed *b) {
        if (a->ascii && b->ascii) {
            const char *const base = arena.constData();
            const qsizetype common = std::min(a->size, b->size);
            int c = std::memcmp(base + a->at + a->size, base + b->at + b->size, size_t(common));
            if (c == 0 && a->size != b->size)
                return a->size < b->size;
            if (c == 0)
                c = std::memcmp(base + a->at, base + b->at, size_t(common));
            return c < 0;
        }
        const int c = QString::compare(a->name, b->name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a->name < b->name;
    };
    std::stable_sort(matched.begin(), matched.end(), before);

    walk.listed += qsizetype(matched.size());
    for (const Listed *f : matched) {
        names.append(prefix.isEmpty() ? (f->name.isNull() ? nameOf(*f) : f->name)
                                      : prefix + (f->name.isNull() ? nameOf(*f) : f->name));
        if (walk.wantLinks && f->maybeLink)
            links.append(names.constLast());
    }
    return true;
}

// Where a path leads, with every link resolved; empty when it leads nowhere.
QByteArray realPath(const QByteArray &path)
{
    char *const resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return {};
    QByteArray out(resolved);
    std::free(resolved);
    return out;
}

} // namespace

namespace {

QStringList listTree(const QString &dir, const QString &mask, QStringList *links, const ListOptions &options,
                     ListReport *report, bool quietWhenUnreadable)
{
    // Saves of files in here that were killed part way are undone first.
    SaveBackup::restoreUnder(dir);
    const std::vector<Pattern> patterns = patternsOf(mask);
    const QByteArray nativeDir = QFile::encodeName(dir);
    const int rootFd = ::open(nativeDir.isEmpty() ? "" : nativeDir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) {
        const int err = errno;
        if (quietWhenUnreadable)
            return {};
        throw KorvelError(KorvelError::tr("Cannot open directory %1\n%2").arg(shownName(dir), reasonText(err)));
    }
    Walk walk{patterns, links != nullptr, report, 0, dir};
    if (patterns.empty()) {
        ::close(rootFd);
        return {};
    }

    // The folders as a tree, each with its files and its subfolders in
    // natural order; the page order is the tree's, a folder's files before
    // its subfolders. A linked folder is listed only after every folder
    // reached without links (and then only when it leads inside dir and to
    // a folder not listed yet), so that a folder is listed by its own path
    // rather than through a link to it.
    struct Node
    {
        QByteArray native; // path below dir, with a closing '/' ("" for dir)
        QString shown;
        int level = 0;
        bool link = false;      // the folder is a link
        bool underLink = false; // the folder is, or lies in, a linked folder
        bool listed = false;
        QStringList names;
        QStringList links;
        std::vector<size_t> children;
    };
    std::vector<Node> nodes;
    nodes.push_back({});
    const QCollator collator = naturalCollator();
    std::set<std::pair<dev_t, ino_t>> seen; // each real folder once
    QByteArray rootReal;
    const auto unreadable = [&](const QString &shown, int err) {
        if (report)
            report->unreadableFolders.append(shown + QStringLiteral(": ") + reasonText(err));
    };
    // Reads node's folder from its open descriptor and makes its subfolders'
    // nodes. False when it cannot be read.
    const auto readNode = [&](size_t index, int fd) {
        const bool deeper = options.recursive && (options.depth < 0 || nodes[index].level < options.depth);
        std::vector<Subfolder> found;
        QStringList names, linkNames;
        if (!listFolder(walk, fd, nodes[index].shown, nodes[index].underLink, deeper ? &found : nullptr, names,
                        linkNames))
            return false;
        nodes[index].names = std::move(names);
        nodes[index].links = std::move(linkNames);
        nodes[index].listed = true;
        for (Subfolder &f : found) {
            const QByteArrayView bytes(f.native);
            if (!bytes.isValidUtf8()) {
                if (report)
                    report->unnamedFiles.append(nodes[index].shown + escapedName(bytes) + u'/');
                continue;
            }
            f.name = QString::fromUtf8(bytes);
        }
        std::erase_if(found, [](const Subfolder &f) { return f.name.isNull(); });
        std::stable_sort(found.begin(), found.end(),
                         [&](const Subfolder &a, const Subfolder &b) { return collator.compare(a.name, b.name) < 0; });
        for (const Subfolder &f : found) {
            Node child;
            child.native = nodes[index].native + f.native + '/';
            child.shown = nodes[index].shown + f.name + u'/';
            child.level = nodes[index].level + 1;
            child.link = f.link;
            child.underLink = nodes[index].underLink || f.link;
            nodes[index].children.push_back(nodes.size());
            nodes.push_back(std::move(child));
        }
        return true;
    };
    // Opens and reads a folder below dir; false when it is left out.
    const auto visit = [&](size_t index) {
        const QByteArray path = nodes[index].native.chopped(1);
        const QString shown = nodes[index].shown.chopped(1);
        if (nodes[index].link) {
            if (rootReal.isEmpty())
                rootReal = realPath(nativeDir);
            const QByteArray real = realPath(nativeDir + '/' + path);
            if (real.isEmpty() || rootReal.isEmpty()
                || !(real == rootReal || real.startsWith(rootReal == "/" ? rootReal : rootReal + '/'))) {
                if (report)
                    report->unreadableFolders.append(
                        KorvelError::tr("%1: a symbolic link that leads out of the folder").arg(shown));
                return;
            }
        }
        const int fd = ::openat(rootFd, path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            unreadable(shown, errno);
            return;
        }
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            unreadable(shown, errno);
            ::close(fd);
            return;
        }
        if (!seen.insert({st.st_dev, st.st_ino}).second) {
            ::close(fd);
            return;
        }
        if (!readNode(index, fd))
            unreadable(shown, errno);
    };

    {
        struct stat st;
        if (::fstat(rootFd, &st) == 0)
            seen.insert({st.st_dev, st.st_ino});
        const int fd = ::fcntl(rootFd, F_DUPFD_CLOEXEC, 0);
        if (fd < 0 || !readNode(0, fd)) {
            const int err = errno;
            ::close(rootFd);
            if (quietWhenUnreadable)
                return {};
            throw KorvelError(KorvelError::tr("Cannot open directory %1\n%2").arg(shownName(dir), reasonText(err)));
        }
    }
    // Rounds: every folder reached without a link first; then the linked
    // folders met so far, in page order, with what they lead to; and again
    // while new linked folders turn up.
    std::vector<size_t> linked;
    std::vector<size_t> stack{0};
    for (;;) {
        while (!stack.empty()) {
            const size_t index = stack.back();
            stack.pop_back();
            if (index != 0) {
                if (nodes[index].link) {
                    linked.push_back(index);
                    continue;
                }
                visit(index);
            }
            const std::vector<size_t> &children = nodes[index].children;
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(*it);
        }
        if (linked.empty())
            break;
        // In page order: the order of the tree.
        std::vector<size_t> order;
        std::vector<size_t> walkStack{0};
        std::set<size_t> waiting(linked.begin(), linked.end());
        while (!walkStack.empty()) {
            const size_t index = walkStack.back();
            walkStack.pop_back();
            if (waiting.count(index))
                order.push_back(index);
            const std::vector<size_t> &children = nodes[index].children;
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                walkStack.push_back(*it);
        }
        linked.clear();
        for (const size_t index : order) {
            visit(index);
            const std::vector<size_t> &children = nodes[index].children;
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(*it);
            // Its plain subfolders are read before the next linked folder.
            while (!stack.empty()) {
                const size_t sub = stack.back();
                stack.pop_back();
                if (nodes[sub].link) {
                    linked.push_back(sub);
                    continue;
                }
                visit(sub);
                const std::vector<size_t> &grand = nodes[sub].children;
                for (auto it = grand.rbegin(); it != grand.rend(); ++it)
                    stack.push_back(*it);
            }
        }
    }
    ::close(rootFd);

    // The listing in the tree's order.
    QStringList result;
    result.reserve(walk.listed);
    std::vector<size_t> toEmit{0};
    while (!toEmit.empty()) {
        const size_t index = toEmit.back();
        toEmit.pop_back();
        result.append(std::move(nodes[index].names));
        if (links)
            links->append(std::move(nodes[index].links));
        const std::vector<size_t> &children = nodes[index].children;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            toEmit.push_back(*it);
    }
    return result;
}

} // namespace

QStringList listFiles(const QString &dir, const QString &mask, QStringList *links, const ListOptions &options,
                      ListReport *report)
{
    return listTree(dir, mask, links, options, report, false);
}

// The flat listing of a folder it cannot read is empty.
QStringList listFiles(const QString &dir, const QString &mask, QStringList *links)
{
    return listTree(dir, mask, links, ListOptions{}, nullptr, true);
}

} // namespace korvel
