#include "textfile.h"

#include "korvelerror.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace korvel {

namespace TextFile {

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF", 3);

bool fitsLatin1(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// UTF-8 bytes that read back as the text: a text that begins with U+FEFF
// gets a BOM in front (wanted or not), or reading would take its first
// character for the BOM and drop it.
QByteArray utf8Bytes(const QString &text, bool bom)
{
    QByteArray bytes = text.toUtf8();
    if (bom || text.startsWith(QChar(0xFEFF)))
        bytes.prepend(utf8Bom);
    return bytes;
}

// Turns every line end into "\n" in place (the text only gets shorter),
// noting the first style, and each line end's style when they mix. One pass
// over the raw characters; a text without CR is only searched.
void normaliseLineEnds(QString &text, TextFormat &format)
{
    const qsizetype firstCr = text.indexOf(u'\r');
    if (firstCr < 0) {
        if (text.contains(u'\n'))
            format.lineEnd = LineEnd::Lf;
        return;
    }
    QChar *const begin = text.data();
    const QChar *const end = begin + text.size();
    char first = 0;
    qsizetype count = 0; // line ends seen so far
    QByteArray codes;    // filled only once a second style shows
    // Everything before the first CR is left where it is.
    for (const QChar *p = begin; p != begin + firstCr; ++p) {
        if (*p == u'\n') {
            first = '\n';
            ++count;
        }
    }
    const QChar *src = begin + firstCr;
    QChar *dst = begin + firstCr;
    while (src != end) {
        const char16_t c = src->unicode();
        if (c != u'\r' && c != u'\n') {
            *dst++ = *src++;
            continue;
        }
        char code = '\n';
        if (c == u'\r') {
            code = (src + 1 != end && src[1] == u'\n') ? 'b' : '\r';
            src += code == 'b' ? 2 : 1;
        } else {
            ++src;
        }
        *dst++ = u'\n';
        if (!first)
            first = code;
        if (codes.isEmpty() && code != first) {
            codes.reserve(count + 1024);
            codes.fill(first, count);
        }
        if (!codes.isEmpty() || code != first)
            codes.append(code);
        ++count;
    }
    text.truncate(dst - begin);
    format.lineEnd = first == 'b' ? LineEnd::CrLf : first == '\n' ? LineEnd::Lf : LineEnd::Cr;
    if (!codes.isEmpty()) {
        format.mixedLineEnds = codes;
        format.textFingerprint = qHash(text, 0);
    }
}

// decode() on bytes it may drop as soon as they are decoded, so a large
// file is not held twice while its line ends are converted.
LoadedText decodeOwned(QByteArray bytes)
{
    LoadedText result;
    result.format = detectFormat(bytes);
    if (result.format.encoding == TextEncoding::Utf8) {
        // A BOM is noted and dropped; any further U+FEFF is ordinary text and
        // must survive the round trip, so the decoder may not skip it.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        result.text = utf8.decode(QByteArrayView(bytes).sliced(result.format.bom ? utf8Bom.size() : 0));
    } else {
        result.text = QString::fromLatin1(bytes);
    }
    bytes = QByteArray();
    normaliseLineEnds(result.text, result.format);
    return result;
}

} // namespace

TextFormat detectFormat(QByteArrayView bytes)
{
    TextFormat format;
    if (bytes.isValidUtf8()) {
        format.encoding = TextEncoding::Utf8;
        format.bom = bytes.startsWith(QByteArrayView(utf8Bom));
    } else {
        format.encoding = TextEncoding::Latin1;
    }
    return format;
}

LoadedText decode(const QByteArray &bytes)
{
    return decodeOwned(QByteArray(bytes));
}

QByteArray encode(const QString &text, const TextFormat &format)
{
    QString withEnds;
    const bool useMixed = !format.mixedLineEnds.isEmpty() && qHash(text, 0) == format.textFingerprint
        && text.count(u'\n') == format.mixedLineEnds.size();
    if (useMixed) {
        withEnds = QString(text.size() + format.mixedLineEnds.size(), Qt::Uninitialized);
        QChar *dst = withEnds.data();
        qsizetype line = 0;
        qsizetype from = 0;
        for (qsizetype at; (at = text.indexOf(u'\n', from)) >= 0; from = at + 1) {
            std::copy(text.constData() + from, text.constData() + at, dst);
            dst += at - from;
            const char code = format.mixedLineEnds.at(line++);
            if (code != '\n')
                *dst++ = u'\r';
            if (code != '\r')
                *dst++ = u'\n';
        }
        std::copy(text.constData() + from, text.constData() + text.size(), dst);
        dst += text.size() - from;
        withEnds.truncate(dst - withEnds.constData());
    } else if (format.lineEnd == LineEnd::Lf) {
        withEnds = text;
    } else if (format.lineEnd == LineEnd::Cr) {
        withEnds = text;
        withEnds.replace(u'\n', u'\r');
    } else {
        withEnds = toCrLf(text);
    }

    // A Latin-1 file that now holds characters Latin-1 cannot store is written
    // as UTF-8 rather than losing them.
    if (format.encoding == TextEncoding::Latin1 && fitsLatin1(withEnds))
        return withEnds.toLatin1();
    return utf8Bytes(withEnds, format.bom);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw KorvelError::cannotOpenFile(path);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw KorvelError::cannotOpenFile(path);
    return bytes;
}

LoadedText read(const QString &path)
{
    return decodeOwned(readBytes(path));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // Write through a symbolic link to its target, so the link stays a link.
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // A loop of links names no file; writing would replace one of the
        // links by a file.
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 && errno == ELOOP)
            throw KorvelError::cannotCreateFile(path);
        const QString resolved = info.symLinkTarget();
        if (!resolved.isEmpty())
            target = resolved;
    }
    if (QFileInfo(target).isDir())
        throw KorvelError::cannotCreateFile(path);

    QSaveFile file(target);
    // A writable file in a directory we may not create files in is still saved,
    // in place.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a failed write (a full disk) shows in write()'s
    // result: a failure while flushing a buffer would not stop commit() from
    // replacing the old file with a cut-off one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw KorvelError::cannotCreateFile(path);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw KorvelError::streamWriteError();
    }
    if (!file.commit())
        throw KorvelError::streamWriteError();
}

void write(const QString &path, const QString &text, const TextFormat &format)
{
    writeBytes(path, encode(text, format));
}

QString joinLines(const QStringList &lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

void writeLines(const QString &path, const QStringList &lines)
{
    writeBytes(path, utf8Bytes(joinLines(lines), false));
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.sliced(start, i - start).toString());
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.sliced(start).toString());
    return lines;
}

QString toCrLf(QStringView lfText)
{
    const qsizetype n = lfText.size();
    QString out(n + lfText.count(u'\n'), Qt::Uninitialized);
    const QChar *src = lfText.data();
    QChar *dst = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        if (src[i] == u'\n')
            *dst++ = u'\r';
        *dst++ = src[i];
    }
    return out;
}

QString toLf(QStringView anyText)
{
    QString out = anyText.toString();
    if (anyText.contains(u'\r')) {
        TextFormat unused;
        normaliseLineEnds(out, unused);
    }
    return out;
}

} // namespace TextFile

} // namespace korvel
