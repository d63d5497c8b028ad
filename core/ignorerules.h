#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace korvel {

// The file in a project folder that names what its listings leave out.
inline const QString IgnoreFileName = QStringLiteral(".korvelignore");

// Patterns that leave files and folders out of a listing, written as people
// know them from .gitignore: one glob per line; blank lines and lines starting
// with '#' are skipped; a '/' at the start or in the middle anchors the
// pattern to the project folder (otherwise it matches a name at any depth); a
// trailing '/' matches folders only; '*' and '?' do not cross '/', '**/' at
// the start, '/**/' in the middle and '/**' at the end do; '[...]' is a set of
// characters; '!' takes back what an earlier pattern left out; a backslash
// makes the next character plain ("\#", "\!", "\[", "\ "); trailing spaces are
// dropped unless escaped. Names compare with letter case, as git does.
//
// The last pattern that matches a path decides. A path is left out when one of
// its folders is (a file in a left-out folder cannot be taken back) or when
// its own last matching pattern leaves it out.
class IgnoreRules
{
public:
    // The lines of a .korvelignore file (any line ends).
    void addLines(const QString &text);
    // One pattern, as one line of the file (korvel-cli --exclude).
    void addPattern(const QString &line);

    // The rules of folder's .korvelignore (none when there is none or it
    // cannot be read), then the extra patterns.
    static IgnoreRules forFolder(const QString &folder, const QStringList &extraPatterns = {});

    bool isEmpty() const { return m_patterns.isEmpty(); }

    // Whether the file at relativePath ("name.htm", "sub/dir/name.htm") is
    // left out.
    bool isExcluded(const QString &relativePath) const;
    // The files of a listing (relative paths with '/') that are not left
    // out, in their order. Each folder is judged once.
    QStringList filter(const QStringList &relativePaths) const;

private:
    struct Pattern
    {
        QRegularExpression regex;
        bool negated = false;
        bool foldersOnly = false;
    };
    // The verdict of the last pattern that matches path itself: 1 left out,
    // -1 taken back, 0 no pattern matches.
    int verdict(const QString &path, bool isFolder) const;
    QList<Pattern> m_patterns;
};

// A listing as a project takes it: the relative paths of folder's listing
// without what its .korvelignore and the extra patterns leave out and without
// the pages Korvel wrote (isGeneratedPage), in their order.
QStringList keptInListing(const QString &folder, const QStringList &relativePaths,
                          const QStringList &extraPatterns = {});

} // namespace korvel
