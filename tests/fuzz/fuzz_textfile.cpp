// The text-file decoder and encoder: any bytes decode to a text that encodes
// back to the same bytes; an edited text written in the file's format reads
// back as that text; any text written as a new file reads back unchanged.

#include "core/textfile.h"
#include "fuzzcheck.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace korvel;

namespace {

// A text as a text pane may hold it: UTF-16 from the input, line breaks as
// "\n" (a pane has no CR), no unpaired surrogate halves (a file cannot hold
// them).
QString asPaneHoldsIt(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar &c = text[i];
        if (c == u'\r') {
            c = u'\n';
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            c = QChar(u'?');
        }
    }
    return text;
}

QString paneText(const std::string &raw)
{
    return asPaneHoldsIt(QString(reinterpret_cast<const QChar *>(raw.data()), qsizetype(raw.size() / 2)));
}

// What reading encoded bytes gives back: the text itself, unless a text kept
// in Latin-1 happens to be valid UTF-8 as well (then it is read as UTF-8).
void checkReadsBack(const QString &text, const TextFormat &format, const char *what)
{
    const QByteArray bytes = TextFile::encode(text, format);
    const LoadedText back = TextFile::decode(bytes);
    if (format.encoding == TextEncoding::Latin1 && back.format.encoding == TextEncoding::Utf8)
        return;
    FUZZ_CHECK(back.text == text, "case", QString::fromLatin1(what), "text", text, "bytes", bytes, "read back",
               back.text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Unedited: byte for byte.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const LoadedText loaded = TextFile::decode(bytes);
    FUZZ_CHECK(!loaded.text.contains(u'\r'), "bytes", bytes);
    const QByteArray again = TextFile::encode(loaded.text, loaded.format);
    FUZZ_CHECK(again == bytes, "bytes", bytes, "written", again);

    FuzzedDataProvider input(data, size);
    const int edit = input.ConsumeIntegralInRange<int>(0, 3);
    const QString insert = paneText(input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 8)));
    const qsizetype at = qsizetype(input.ConsumeIntegralInRange<size_t>(0, size_t(loaded.text.size())));

    // Edited in the pane: the new text comes back.
    QString edited = loaded.text;
    switch (edit) {
    case 0:
        edited.insert(at, insert);
        break;
    case 1:
        edited.remove(at, insert.size() + 1);
        break;
    case 2:
        edited.prepend(insert);
        break;
    case 3:
        edited.append(insert);
        break;
    }
    // A pane never splits a character in two; the edit above may.
    edited = asPaneHoldsIt(edited);
    checkReadsBack(edited, loaded.format, "edited in the file's format");

    // A new text, in every format a file may have.
    const QString text = paneText(input.ConsumeRemainingBytesAsString());
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Latin1}) {
        for (LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr}) {
            for (bool bom : {false, true}) {
                TextFormat format;
                format.encoding = encoding;
                format.lineEnd = lineEnd;
                format.bom = bom && encoding == TextEncoding::Utf8;
                checkReadsBack(text, format, "new text");
            }
        }
    }
    return 0;
}
