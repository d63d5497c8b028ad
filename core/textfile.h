#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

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
// "Stream write error".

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

namespace TextFile {

// The encoding bytes are read in: UTF-8 when they are valid UTF-8 (bom set
// when they start with one), else Latin-1. The line-end fields keep their
// defaults. decode() makes the same decision.
TextFormat detectFormat(QByteArrayView bytes);

// Decoding and encoding on bytes; read()/write() are these plus the file.
LoadedText decode(const QByteArray &bytes);
QByteArray encode(const QString &text, const TextFormat &format);

// Reads the whole file. Throws "Cannot open file <path>".
LoadedText read(const QString &path);
QByteArray readBytes(const QString &path);

// Writes the text in the given format, atomically. Throws "Cannot create file
// <path>" when the file cannot be created, "Stream write error" when writing or
// committing fails. Symbolic links are followed: the link stays a link and its
// target gets the text. The file's permission bits are kept.
void write(const QString &path, const QString &text, const TextFormat &format = TextFormat::created());
void writeBytes(const QString &path, const QByteArray &bytes);

// Writes lines, each followed by CR LF, UTF-8: the form of every file the
// program creates ("l1", "l2", "1.tmp", "feedback.eml").
void writeLines(const QString &path, const QStringList &lines);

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
