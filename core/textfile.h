#pragma once

#include "korvelerror.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace korvel {

// Reading and writing the user's text files without losing a byte.
//
// Reading: valid UTF-8 (an optional BOM is noted and dropped) is decoded as
// UTF-8, anything else as Latin-1. Line ends (CR LF, LF, lone CR) are all turned
// into "\n" in the returned text; the file's own style is remembered in
// TextFormat. A file without a final line end gives a text without a final "\n".
//
// Writing: the text's "\n" become the remembered line end, the remembered
// encoding and BOM are used, so a file read and written back unedited comes back
// byte for byte (files with mixed line ends included). A text that begins with
// U+FEFF is written as UTF-8 with a BOM before it, so that it reads back whole.
// Every write is atomic (QSaveFile): a failed write leaves the old file as it
// was.
//
// Errors are KorvelError: "Cannot open file %s", "Cannot create file %s",
// "Stream write error", each with the reason on a second line.

enum class TextEncoding { Utf8, Latin1 };
enum class LineEnd { CrLf, Lf, Cr };

struct TextFormat
{
    TextEncoding encoding = TextEncoding::Utf8;
    bool bom = false;
    LineEnd lineEnd = LineEnd::CrLf; // the file's first line end; CR LF for files without one
    // Set only for files whose line ends are mixed: one byte per line end in
    // order ('\r', '\n' or 'b' for CR LF), and a fingerprint of the text they
    // belong to. Used only while the text is unchanged.
    QByteArray mixedLineEnds;
    size_t textFingerprint = 0;

    // The format of a file the program creates: UTF-8, no BOM, CR LF.
    static TextFormat created() { return {}; }
};

struct LoadedText
{
    QString text; // line breaks as "\n"
    TextFormat format;
};

// A regular file open for reading. Symbolic links are followed; anything else
// (a FIFO, a device, a socket, a directory) is refused at once and never
// waited for. Errors are "Cannot open file <shown>" with the reason on a
// second line ("No such file or directory", "Is a FIFO", ...).
class OpenFolder;

class RegularFile
{
public:
    explicit RegularFile(const QString &path, const QString &shown = QString());
    // A file of a folder held open, by its path relative to the folder (an
    // absolute path is taken as it is), with the name the messages use made
    // only when one is needed.
    RegularFile(const OpenFolder &folder, const QString &path, const std::function<QString()> &shown);
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    qint64 size() const { return m_size; } // when it was opened
    const QString &shown() const;

    // Up to n bytes from offset into data; fewer only at the end of the file.
    qint64 readAt(qint64 offset, char *data, qint64 n);
    // The whole file; one larger than maxBytes (also one that has grown past
    // it since it was opened) is refused.
    QByteArray readAll(qint64 maxBytes);

    // "Cannot open file <shown>" with the reason given.
    KorvelError error(const QString &reason) const;

private:
    void open(int folder, const QString &path);

    int m_fd = -1;
    qint64 m_size = 0;
    mutable QString m_shown;
    mutable std::function<QString()> m_makeShown; // until m_shown is made
};

// A folder held open while many of its files are read, so that each is found
// by its name alone rather than by walking its whole path again.
class OpenFolder
{
public:
    // Throws "Cannot open file <path>" and why.
    explicit OpenFolder(const QString &path);
    ~OpenFolder();
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    int descriptor() const { return m_fd; }

private:
    int m_fd = -1;
};

namespace TextFile {

// The encoding bytes are read in: UTF-8 when they are valid UTF-8 (bom set
// when they start with one), else Latin-1. The line-end fields keep their
// defaults. decode() makes the same decision.
TextFormat detectFormat(QByteArrayView bytes);

// Decoding and encoding on bytes; read()/write() are these plus the file.
LoadedText decode(QByteArray bytes);
QByteArray encode(const QString &text, const TextFormat &format);

// The most of one file that is read whole, or looked through for a title.
// A project file, a page or a text larger than this is refused with a clear
// error instead of filling the memory.
constexpr qint64 maxWholeFileSize = qint64(256) << 20;

// Reads the whole file; see RegularFile for what is refused. shown, when
// given, is the name the messages use instead of path. Throws "Cannot open
// file <path>" and the reason on a second line.
LoadedText read(const QString &path, qint64 maxBytes = maxWholeFileSize, const QString &shown = QString());
QByteArray readBytes(const QString &path, qint64 maxBytes = maxWholeFileSize, const QString &shown = QString());

// Writes the text in the given format, atomically. Throws "Cannot create file
// <path>" when the file cannot be created, "Stream write error" when writing or
// committing fails, each with the reason on a second line. Symbolic links are
// followed: the link stays a link and its target gets the text. The file's
// permission bits are kept. Something that is not a regular file (a FIFO, a
// device) is never replaced: that is an error.
//
// A writable file in a folder where no file can be created is written in
// place, under an advisory lock: its old bytes are first kept in a synced
// backup in the state folder (see savebackup.h), the space for the new bytes
// is reserved, and when writing fails all the same the old bytes and
// modification time are put back; a save killed part way is undone by the
// next write, open or listing of the file. So the file is always either the
// old one or the new one, whole. A write by rename takes the same lock on the
// file it replaces, so two Korvel writers never work on one file at once.
void write(const QString &path, const QString &text, const TextFormat &format = TextFormat::created());
void writeBytes(const QString &path, const QByteArray &bytes);

// One file of a set that writeTogether() writes.
struct FileBytes
{
    QString path;
    QByteArray bytes;
    QString shown; // the name its messages use
};

// Writes the files all or none: each is written in full beside its old file
// before any of them replaces its old one, and when one of them cannot replace
// its old file, those before it get their old bytes back. Never in place
// (that would give up the promise). Throws as writeBytes() does.
void writeTogether(const QList<FileBytes> &files);

// Writes a program's output to path as a shell redirection would, but
// without ever cutting what it names short: "-" is standard output, and so are
// /dev/stdout, /dev/fd/N and /proc/self/fd/N (written at the descriptor's own
// position, so output appended to a log is appended); something else that
// exists and is not a regular file (a FIFO, a terminal, a device) is written
// directly; a regular file or a new name is written as writeBytes() does.
void writeOutput(const QString &path, const QByteArray &bytes);

// Writes lines, each followed by CR LF, UTF-8: the form of every file the
// program creates ("l1", "l2", "1.tmp", "feedback.eml").
void writeLines(const QString &path, const QStringList &lines);
// The bytes writeLines() writes.
QByteArray linesBytes(const QStringList &lines);

// Every line followed by CR LF, the last included.
QString joinLines(const QStringList &lines);

// Cuts a text into lines at CR LF, lone CR and lone LF; a final line break adds
// no empty line; an empty text gives no lines.
QStringList splitLines(QStringView text);

// Line-break conversions between the widget form ("\n") and the form the
// algorithms count offsets in (CR LF, two characters per line break).
QString toCrLf(QStringView lfText);
QString toLf(QStringView anyText);

} // namespace TextFile

} // namespace korvel
