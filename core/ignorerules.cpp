/*
 * Turns ignore patterns into regular expressions and uses them to thin out lists of relative
 * paths. Each line becomes one expression over a whole path, stored in the order given, because
 * verdict searches from the end and the later pattern wins. filter adds what a single match cannot
 * tell: it judges a path's folders from the top down before the file itself. Folders are judged
 * from the path text alone, so paths need '/' separators and no leading slash.
 */
#include "ignorerules.h"

#include "generatedpage.h"
#include "textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace korvel {

namespace {

// The pattern's glob as a regular expression over a whole relative path.
QString globToRegex(QStringView glob, bool anchored)
{
    QString rx = anchored ? QStringLiteral("^") : QStringLiteral("^(?:.*/)?");
    const qsizetype n = glob.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = glob.at(i);
        if (c == u'\\') {
            if (i + 1 < n)
                rx += QRegularExpression::escape(glob.mid(++i, 1).toString());
            continue;
        }
        if (c == u'*') {
            qsizetype stars = 1;
            while (i + stars < n && glob.at(i + stars) == u'*')
                ++stars;
            // Two stars cross folders only when they fill a whole segment; in "a**b" they act like
            // a single star.
            const bool startsSegment = i == 0 || glob.at(i - 1) == u'/';
            const bool endsSegment = i + stars == n || glob.at(i + stars) == u'/';
            if (stars == 2 && startsSegment && endsSegment) {
                if (i + stars == n) {
                    rx += QStringLiteral(".*"); // "abc/**": everything inside
                } else {
                    rx += QStringLiteral("(?:.*/)?"); // "**/x", "a/**/x": any folders, none too
                    ++i;                              // the '/' after it is part of that
                }
            } else {
                rx += QStringLiteral("[^/]*");
            }
            i += stars - 1;
            continue;
        }
        if (c == u'?') {
            rx += QStringLiteral("[^/]");
            continue;
        }
        if (c == u'[') {
            // A set of characters up to the closing ']' ("[]a]" holds ']'); a
            // '[' without one is plain.
            qsizetype j = i + 1;
            if (j < n && (glob.at(j) == u'!' || glob.at(j) == u'^'))
                ++j;
            if (j < n && glob.at(j) == u']')
                ++j;
            while (j < n && glob.at(j) != u']') {
                if (glob.at(j) == u'\\')
                    ++j;
                ++j;
            }
            if (j >= n) {
                rx += QStringLiteral("\\[");
                continue;
            }
            // Characters go in as hex escapes so that none has a special meaning to the regex:
            // "[!a-c]" becomes [^\x{61}-\x{63}] behind the slash guard.
            QString set = QStringLiteral("[");
            qsizetype k = i + 1;
            if (glob.at(k) == u'!' || glob.at(k) == u'^') {
                set += u'^';
                ++k;
            }
            for (; k < j; ++k) {
                QChar s = glob.at(k);
                if (s == u'\\' && k + 1 < j)
                    s = glob.at(++k);
                // A '-' makes a range only between two characters; first or last in the set it is
                // escaped like the others.
                if (s == u'-' && k > i + 1 && k + 1 < j) {
                    set += u'-';
                    continue;
                }
                set += QStringLiteral("\\x{%1}").arg(s.unicode(), 0, 16);
            }
            set += u']';
            // A set never matches the folder separator.
            rx += QStringLiteral("(?!/)") + set;
            i = j;
            continue;
        }
        rx += QRegularExpression::escape(QString(c));
    }
    rx += u'$';
    return rx;
}

} // namespace

void IgnoreRules::addPattern(const QString &line)
{
    QString text = line;
    if (text.endsWith(u'\r'))
        text.chop(1);
    // Trailing spaces go unless a backslash keeps the last one.
    while (text.endsWith(u' ')) {
        // An odd run of backslashes escapes the space; in an even run they escape each other, so
        // the space is dropped.
        qsizetype backslashes = 0;
        for (qsizetype i = text.size() - 2; i >= 0 && text.at(i) == u'\\'; --i)
            ++backslashes;
        if (backslashes % 2 == 1)
            break;
        text.chop(1);
    }
    if (text.isEmpty() || text.startsWith(u'#'))
        return;
    Pattern pattern;
    if (text.startsWith(u'!')) {
        pattern.negated = true;
        text.remove(0, 1);
    }
    if (text.endsWith(u'/') && !text.endsWith(QLatin1String("\\/"))) {
        pattern.foldersOnly = true;
        while (text.endsWith(u'/'))
            text.chop(1);
    }
    if (text.isEmpty())
        return;
    // Tested after the trailing slash is gone but before the leading one is: "sub/" matches at any
    // depth, "/sub" only at the top.
    const bool anchored = text.contains(u'/');
    if (text.startsWith(u'/'))
        text.remove(0, 1);
    pattern.regex.setPattern(globToRegex(text, anchored));
    pattern.regex.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
    // A glob can still give an invalid expression, such as the reversed range "[z-a]"; that
    // pattern is dropped and the others stay in force.
    if (!pattern.regex.isValid())
        return;
    pattern.regex.optimize();
    m_patterns.append(pattern);
}

void IgnoreRules::addLines(const QString &text)
{
    for (const QStringView line : QStringView(text).split(u'\n'))
        addPattern(line.toString());
}

IgnoreRules IgnoreRules::forFolder(const QString &folder, const QStringList &extraPatterns)
{
    IgnoreRules rules;
    const QString file = QDir(folder).filePath(IgnoreFileName);
    if (QFileInfo(file).isFile()) {
        try {
            rules.addLines(TextFile::read(file).text);
        } catch (...) {
            // An unreadable file leaves nothing out.
        }
    }
    // Added after the file's lines, so an extra pattern overrides them where both match.
    for (const QString &pattern : extraPatterns)
        rules.addPattern(pattern);
    return rules;
}

int IgnoreRules::verdict(const QString &path, bool isFolder) const
{
    for (qsizetype i = m_patterns.size() - 1; i >= 0; --i) {
        const Pattern &p = m_patterns.at(i);
        // Files inside such a folder are still left out, through the folder check in filter.
        if (p.foldersOnly && !isFolder)
            continue;
        if (p.regex.match(path).hasMatch())
            return p.negated ? -1 : 1;
    }
    return 0;
}

bool IgnoreRules::isExcluded(const QString &relativePath) const
{
    // Goes through filter rather than verdict so that the path's folders count too.
    return filter({relativePath}).isEmpty();
}

QStringList IgnoreRules::filter(const QStringList &relativePaths) const
{
    if (m_patterns.isEmpty())
        return relativePaths;
    QHash<QString, bool> folderExcluded; // by folder path; "" the project folder
    // This entry ends the recursion below at the project folder.
    folderExcluded.insert(QString(), false);
    // Whether a folder is left out: one of its own folders is, or its last
    // matching pattern leaves it out.
    const auto folderOut = [&](auto &self, const QString &folder) -> bool {
        const auto found = folderExcluded.constFind(folder);
        if (found != folderExcluded.cend())
            return *found;
        const qsizetype slash = folder.lastIndexOf(u'/');
        // The parent is asked first and settles it: with "build/" and then "!build/keep/", build
        // is out, so build/keep is out without its own patterns being tried.
        const bool out = self(self, slash < 0 ? QString() : folder.left(slash)) || verdict(folder, true) > 0;
        folderExcluded.insert(folder, out);
        return out;
    };
    QStringList kept;
    kept.reserve(relativePaths.size());
    for (const QString &path : relativePaths) {
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash >= 0 && folderOut(folderOut, path.left(slash)))
            continue;
        if (verdict(path, false) > 0)
            continue;
        kept.append(path);
    }
    return kept;
}

QStringList keptInListing(const QString &folder, const QStringList &relativePaths, const QStringList &extraPatterns)
{
    // Patterns run first, so only the files they keep are opened to look for generated pages.
    return withoutGeneratedPages(folder, IgnoreRules::forFolder(folder, extraPatterns).filter(relativePaths));
}

} // namespace korvel
