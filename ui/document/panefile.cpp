#include "panefile.h"

#include "core/korvelerror.h"

#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>

#include <iterator>
#include <vector>

using namespace korvel;

namespace {

// Characters put into the document at a time.
constexpr qsizetype pieceSize = qsizetype(1) << 20;

} // namespace

void fillTextDocument(QTextDocument *doc, QString &&text, const QTextCharFormat &format)
{
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QString rest = std::move(text);
    QTextCursor cursor(doc);
    // The last piece first, each put in at the start as an edit of its own
    // (so the document knows which part changed). A piece begins after a
    // line break (a line may be longer than a piece), and the rest of the
    // text is cut short behind it, giving its memory back.
    qsizetype end = rest.size();
    while (end > 0) {
        qsizetype start = 0;
        if (end > pieceSize) {
            const qsizetype lineBreak = QStringView(rest).first(end - pieceSize).lastIndexOf(u'\n');
            start = lineBreak < 0 ? 0 : lineBreak + 1;
        }
        // Inside an edit the cursor does not lay its line out.
        cursor.beginEditBlock();
        cursor.setPosition(0);
        cursor.insertText(start == 0 ? rest : rest.sliced(start, end - start), format);
        cursor.endEditBlock();
        rest.truncate(start);
        rest.squeeze();
        end = start;
    }
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
}

// --- Files in panes ---

PaneFile readFileForPane(const QString &path, const QString &paneName, const QString &shownPath)
{
    const QString shown = shownPath.isEmpty() ? path : shownPath;
    const QLocale locale;
    // Only a regular file is read (a FIFO or a device behind the name is
    // refused, never waited for), and too large a one is refused before it is
    // read.
    RegularFile source(path, shown);
    if (source.size() > maxPaneFileSize) {
        throw source.error(
            KorvelError::tr("The file has %1; the %2 opens files of up to %3.")
                .arg(locale.formattedDataSize(source.size()), paneName, locale.formattedDataSize(maxPaneFileSize)));
    }
    PaneFile file;
    LoadedText &loaded = file.loaded;
    // (A file that has grown past the limit since is refused by readAll.)
    loaded = TextFile::decode(source.readAll(maxPaneFileSize));
    const QStringView text(loaded.text);
    qsizetype lineNumber = 1;
    for (qsizetype start = 0; start < text.size(); ++lineNumber) {
        if (lineNumber > maxPaneLineCount) {
            throw source.error(KorvelError::tr("The file has more than %1 lines; the %2 opens files of up to %1 lines.")
                                   .arg(locale.toString(maxPaneLineCount), paneName));
        }
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        if (end - start > maxPaneLineLength) {
            throw source.error(KorvelError::tr("Line %1 has %2 characters; the %3 opens files whose lines have at "
                                               "most %4 characters.")
                                   .arg(locale.toString(lineNumber), locale.toString(end - start), paneName,
                                        locale.toString(maxPaneLineLength)));
        }
        file.longestLine = qMax(file.longestLine, end - start);
        start = end + 1;
    }
    return file;
}

namespace {

// The characters a text document ends a paragraph at, besides line breaks.
constexpr char16_t paragraphEnds[] = {0x2029, 0xFDD0, 0xFDD1};

} // namespace

PaneCharacters PaneCharacters::standIn(QString &text)
{
    PaneCharacters characters;
    bool present[std::size(paragraphEnds)] = {};
    bool any = false;
    for (const QChar c : std::as_const(text)) {
        for (size_t i = 0; i < std::size(paragraphEnds); ++i) {
            if (c.unicode() == paragraphEnds[i])
                present[i] = any = true;
        }
    }
    if (!any)
        return characters;

    // Stand-ins are noncharacters (U+FDD2 to U+FDEF), which no text is meant
    // to hold; if the text holds all of them, private-use characters.
    std::vector<bool> used(0x10000, false);
    for (const QChar c : std::as_const(text))
        used[c.unicode()] = true;
    char16_t candidate = 0xFDD2;
    const auto nextFree = [&] {
        while (used[candidate]) {
            ++candidate;
            if (candidate == 0xFDF0)
                candidate = 0xE000;
        }
        used[candidate] = true;
        return candidate;
    };
    for (size_t i = 0; i < std::size(paragraphEnds); ++i) {
        if (present[i])
            characters.m_pairs[characters.m_count++] = {paragraphEnds[i], nextFree()};
    }
    for (QChar &c : text) {
        for (int i = 0; i < characters.m_count; ++i) {
            if (c.unicode() == characters.m_pairs[i].original)
                c = QChar(characters.m_pairs[i].standIn);
        }
    }
    return characters;
}

void PaneCharacters::restore(QString &text) const
{
    if (m_count == 0)
        return;
    for (QChar &c : text) {
        for (int i = 0; i < m_count; ++i) {
            if (c.unicode() == m_pairs[i].standIn)
                c = QChar(m_pairs[i].original);
        }
    }
}
