#include "listing.h"

#include "savebackup.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

} // namespace

QStringList listFiles(const QString &dir, const QString &mask, QStringList *links)
{
    // Saves of files in here that were killed part way are undone first.
    SaveBackup::restoreUnder(dir);
    std::vector<Pattern> patterns;
    for (const QString &pattern : mask.split(u';', Qt::SkipEmptyParts)) {
        QString trimmed = pattern.trimmed();
        // "*.*" is the classic "all files" pattern: it lists names without a
        // dot too, as a user choosing "All Files" expects.
        if (trimmed == QLatin1String("*.*"))
            trimmed = QStringLiteral("*");
        if (trimmed.isEmpty())
            continue;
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
    if (patterns.empty() || dir.isEmpty())
        return {};

    // One pass over the directory: regular files and links to them; hidden
    // (dot) files, directories, dangling links and special files are left
    // out. The entry's type comes with its name; only a link (or a file
    // system that does not tell) costs a look at what it leads to.
    DIR *const listing = ::opendir(QFile::encodeName(dir).constData());
    if (!listing)
        return {};
    std::vector<Listed> files;
    files.reserve(1024);
    bool wide = false; // a name beyond ASCII is listed
    QByteArray arena;
    arena.reserve(1 << 16);
    while (const dirent *entry = ::readdir(listing)) {
        const char *const native = entry->d_name;
        if (native[0] == '.')
            continue;
        if (entry->d_type != DT_REG) {
            if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
                continue;
            struct stat st;
            if (::fstatat(::dirfd(listing), native, &st, 0) != 0 || !S_ISREG(st.st_mode))
                continue;
        }
        const size_t size = std::strlen(native);
        Listed f;
        f.maybeLink = entry->d_type != DT_REG;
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
            // lead back to the file: it is left out.
            const QByteArrayView bytes(native, f.size);
            if (!bytes.isValidUtf8())
                continue;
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
    for (const Pattern &pattern : patterns) {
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
            if (match)
                matched.push_back(&f);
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

    QStringList result;
    result.reserve(qsizetype(matched.size()));
    for (const Listed *f : matched) {
        result.append(f->name.isNull() ? nameOf(*f) : f->name);
        if (links && f->maybeLink)
            links->append(result.constLast());
    }
    return result;
}

} // namespace korvel
