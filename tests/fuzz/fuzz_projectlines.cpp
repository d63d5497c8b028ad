// The project files: readProjectLines against a plain reading of the
// format, and save then load giving every list back unchanged.

#include "core/projectfiles.h"
#include "fuzzcheck.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace korvel;

namespace {

// The format read the plain way: the text ends at the first NUL; UTF-8 when
// valid (a BOM dropped), otherwise one character per byte; lines end at CR
// LF, CR or LF; a last line without an end is still an item.
QStringList referenceLines(QByteArray bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    QString text;
    if (QByteArrayView(bytes).isValidUtf8()) {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        text = QString::fromUtf8(bytes);
        // fromUtf8 drops a BOM at the start; a second one is text.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            text.prepend(QChar(0xFEFF));
    } else {
        text = QString::fromLatin1(bytes);
    }
    QStringList lines;
    QString line;
    bool open = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(line);
            line.clear();
            open = false;
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line.append(c);
            open = true;
        }
    }
    if (open)
        lines.append(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string first = input.ConsumeRandomLengthString();
    const std::string second = input.ConsumeRemainingBytesAsString();
    const QByteArray namesBytes(first.data(), qsizetype(first.size()));
    const QByteArray descriptionBytes(second.data(), qsizetype(second.size()));

    const QStringList names = readProjectLines(namesBytes);
    const QStringList expected = referenceLines(namesBytes);
    FUZZ_CHECK(names == expected, "bytes", namesBytes, "read", names.join(u'|'), "expected", expected.join(u'|'));
    for (const QString &item : names)
        FUZZ_CHECK(!item.contains(u'\r') && !item.contains(u'\n') && !item.contains(QChar(0)), "item", item);

    // Items without line breaks or NULs come back from a save unchanged, and
    // the two files stay aligned.
    const QStringList descriptions = readProjectLines(descriptionBytes);
    saveProject(fuzzScratchDir(), names, descriptions);
    const std::optional<ProjectLists> loaded = loadProject(fuzzScratchDir());
    FUZZ_CHECK(loaded.has_value());
    FUZZ_CHECK(loaded->fileNames == names, "saved", names.join(u'|'), "loaded", loaded->fileNames.join(u'|'));
    FUZZ_CHECK(loaded->descriptions == descriptions, "saved", descriptions.join(u'|'), "loaded",
               loaded->descriptions.join(u'|'));
    return 0;
}
