/*
 * Moves text between disk, a QTextDocument and the views that show it, and tracks whether typed
 * text is still unsaved. Loading, new text, clearing and closing all go through fill(), which
 * replaces the text between two signals to the views. Both saves go through writeQuestion(), which
 * may hand back a question instead, and then write(), which takes the text from text(). The shared
 * flag m_filling marks changes made by the program, so that the document's modificationChanged
 * signal counts as an edit only outside them. Searches run on m_cursor through a short-lived
 * SearchPane.
 */
#include "panedocument.h"

#include "core/korvelerror.h"
#include "ui/document/textdocumentpane.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTextCharFormat>
#include <QTextDocument>

using namespace korvel;

namespace {

// Tests UTF-16 units, so a character beyond U+FFFF fails as well: both halves of its surrogate
// pair are above 0xFF.
bool fitsLatin1(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

} // namespace

// Find and replace on the document's cursor; the views follow its signals.
class PaneDocument::SearchPane : public TextDocumentPane
{
public:
    explicit SearchPane(PaneDocument *owner) : m_owner(owner) { }

    void setFocusToPane() override { emit m_owner->focusWanted(); }

protected:
    QTextDocument *document() const override { return m_owner->m_document; }
    QTextCursor cursor() const override { return m_owner->m_cursor; }
    void setCursor(const QTextCursor &cursor) override
    {
        // Stored before the signal, so a slot that calls cursor() already gets the new position.
        m_owner->m_cursor = cursor;
        emit m_owner->cursorMoved(cursor);
    }

private:
    PaneDocument *m_owner;
};

PaneDocument::PaneDocument(Settings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_document(new QTextDocument(this))
    , m_cursor(m_document)
{
    m_document->setUndoRedoEnabled(true);
    // An edit sets the modified flag; the edit is unsaved from then on, also
    // when a find clears the flag or an undo takes the text back.
    connect(m_document, &QTextDocument::modificationChanged, this, [this](bool modified) {
        // The signal comes only when the flag flips, not on every keystroke.
        if (modified && !m_filling)
            setUnsavedEdits(true);
    });
}

PaneDocument::~PaneDocument() = default;

// Changes one of the document's own strings, passed by reference, and emits changed() only when
// the value differs.
void PaneDocument::setState(QString &member, const QString &value)
{
    if (member == value)
        return;
    member = value;
    emit changed();
}

void PaneDocument::setFileName(const QString &name)
{
    setState(m_fileName, name);
}

// --- The entry ---

void PaneDocument::changedAsEntry(const QString &entryPath)
{
    // With the modified flag clear, only the path follows the selection and no edits are put down
    // to the entry.
    if (!isModified()) {
        setState(m_entryPath, entryPath);
        return;
    }
    m_entryPath = entryPath;
    m_entryEdits = true;
    emit changed();
}

void PaneDocument::clearEntry()
{
    setState(m_entryPath, QString());
}

void PaneDocument::setUnshownPath(const QString &path)
{
    setState(m_unshownPath, path);
}

// --- Flags ---

bool PaneDocument::isModified() const
{
    return m_document->isModified();
}

void PaneDocument::setModified(bool modified)
{
    const QScopedValueRollback filling(m_filling, true);
    m_document->setModified(modified);
}

// The entry mark goes first, even when the unsaved state stays the same, so an old mark cannot
// attach itself to text typed later.
void PaneDocument::setUnsavedEdits(bool unsaved)
{
    if (!unsaved)
        m_entryEdits = false;
    if (m_unsavedEdits == unsaved)
        return;
    m_unsavedEdits = unsaved;
    emit unsavedEditsChanged(unsaved);
    emit changed();
}

// Clearing the modified flag matters for the next edit: were it still set, typing would not flip
// it, no signal would come, and the new text would not count as unsaved.
void PaneDocument::discardEdits()
{
    setModified(false);
    setUnsavedEdits(false);
}

// --- Text in ---

void PaneDocument::fill(QString text, const TextFormat &format, bool endWithLineBreak,
                        const std::function<void()> &named)
{
    {
        // Locals are destroyed in reverse order: textReplaced() goes out while m_filling is still
        // set, then the flag gets its old value back, and changed() follows after the block. If
        // filling throws, textReplaced() is still sent but changed() is not.
        const QScopedValueRollback filling(m_filling, true);
        emit aboutToReplaceText();
        // The views are told the text is in also when putting it in fails
        // (out of memory).
        const auto tell = qScopeGuard([this] { emit textReplaced(m_cursor); });
        // The new text takes the format at the caret (a font chosen for the
        // editor's pane stays).
        const QTextCharFormat charFormat = m_cursor.charFormat();
        // Must come before the text is moved away below; text() later needs exactly these pairs to
        // undo the replacement.
        m_characters = PaneCharacters::standIn(text);
        fillTextDocument(m_document, std::move(text), charFormat);
        m_cursor = QTextCursor(m_document);
        // An empty document has no character to carry the format, so the cursor keeps it for the
        // next fill.
        if (m_document->isEmpty())
            m_cursor.setCharFormat(charFormat);
        m_format = format;
        m_endWithLineBreak = endWithLineBreak;
        m_document->setModified(false);
        setUnsavedEdits(false);
        named();
    }
    emit changed();
}

void PaneDocument::load(const QString &path, const QString &shownPath)
{
    // Stamped before it is read: a change while it is read shows as a change.
    const FileStamp stamp = FileStamp::of(path);
    // Throws before any member is touched, which is what leaves the old document intact when a
    // file is refused.
    PaneFile file = readFileForPane(path, m_settings.paneName, shownPath);
    m_longestLine = file.longestLine;
    fill(std::move(file.loaded.text), file.loaded.format, false, [&] {
        m_fileName = path;
        m_unshownPath.clear();
        m_stamp = stamp;
    });
}

void PaneDocument::open(const QString &path, const QString &shownPath)
{
    load(path, shownPath);
    // load() has already emitted changed() with the old proposed name; this emits it again if the
    // name differs.
    setState(m_saveFileName, path);
}

void PaneDocument::setNewText(const QString &text, const QString &name)
{
    fill(text, TextFormat::created(), true, [&] {
        m_fileName = name;
        m_saveFileName.clear();
        m_stamp = {};
    });
}

// The stamp stays too, so a later save() still compares the file on disk with what was last read
// or written.
void PaneDocument::clearText()
{
    fill(QString(), m_format, m_endWithLineBreak, [] { });
}

void PaneDocument::close()
{
    fill(QString(), TextFormat::created(), true, [this] {
        m_fileName.clear();
        m_saveFileName.clear();
        m_unshownPath.clear();
        m_stamp = {};
    });
}

// --- Text out ---

QString PaneDocument::text() const
{
    // For a new text, "a\nb" comes out as "a\nb\n", while "a\n" and an empty text stay as they
    // are.
    QString text = plainTextOfDocument(m_document);
    m_characters.restore(text);
    if (m_endWithLineBreak && !text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    return text;
}

QString PaneDocument::crlfText() const
{
    return SearchPane(const_cast<PaneDocument *>(this)).crlfText();
}

// --- Saving ---

PaneDocument::Question PaneDocument::save(Consents consents)
{
    const QString path = m_fileName;
    // The disk is looked at again on each call, and this question comes before the encoding one. A
    // caller that gets both in turn must pass both consents in the last call, or the first
    // question returns.
    if (m_stamp.exists && !consents.testFlag(Consent::OverwriteChanged)) {
        const FileStamp now = FileStamp::of(path);
        if (!now.exists) {
            return {Question::RemovedFromDisk,
                    tr("%1 was removed from disk since it was opened. Save it again?").arg(path), tr("Save")};
        }
        if (now != m_stamp) {
            return {Question::ChangedOnDisk, tr("%1 was changed on disk since it was opened. Overwrite it?").arg(path),
                    tr("Overwrite")};
        }
    }
    // A copy, since writeQuestion() may switch it to UTF-8; m_format takes it over only once the
    // file is written.
    TextFormat format = m_format;
    if (Question question = writeQuestion(path, consents, format))
        return question;
    write(path, format);
    return {};
}

PaneDocument::Question PaneDocument::saveAs(const QString &path, Consents consents)
{
    TextFormat format = m_format;
    if (Question question = writeQuestion(path, consents, format))
        return question;
    write(path, format);
    // The names change only after write() returns, so a failed write leaves the document with its
    // former file.
    m_fileName = path;
    m_saveFileName = path;
    m_unshownPath.clear();
    emit changed();
    return {};
}

// A Latin-1 file whose text now holds characters Latin-1 cannot store is
// written as UTF-8 only when the user agrees: every accented byte of the
// file would change, which breaks a page that declares its encoding.
PaneDocument::Question PaneDocument::writeQuestion(const QString &path, Consents consents, TextFormat &format) const
{
    if (format.encoding != TextEncoding::Latin1 || fitsLatin1(plainTextOfDocument(m_document)))
        return {};
    if (!consents.testFlag(Consent::SaveAsUtf8)) {
        return {Question::NeedsUtf8, tr("%1 is Latin-1; save it as UTF-8?").arg(path), tr("Save as UTF-8")};
    }
    format.encoding = TextEncoding::Utf8;
    format.bom = false;
    return {};
}

void PaneDocument::write(const QString &path, const TextFormat &format)
{
    // If this throws, the format, stamp and both edit flags keep their values and the text still
    // counts as unsaved.
    TextFile::write(path, text(), format);
    m_format = format;
    // Taken after writing, so the next save() does not mistake this write for a change by another
    // program.
    m_stamp = FileStamp::of(path);
    setModified(false);
    setUnsavedEdits(false);
}

PaneDocument::Question PaneDocument::editsQuestion() const
{
    // Asks about unsaved edits rather than isModified(), which a find may have cleared while typed
    // text remains.
    if (!m_unsavedEdits)
        return {};
    const QString name = m_fileName.isEmpty() ? tr("Untitled") : m_fileName;
    return {Question::SaveEdits, tr("Save changes to %1?").arg(name), QString()};
}

// --- Find and replace ---

void PaneDocument::find(const QString &what, FindOptions options, const std::function<void()> &reachedEnd)
{
    SearchPane pane(this);
    findAction(pane, what, options, SearchBehaviour{m_settings.findClearsModified, reachedEnd});
}

void PaneDocument::replace(const QString &what, const QString &with, FindOptions options,
                           const std::function<void()> &reachedEnd)
{
    SearchPane pane(this);
    replaceAction(pane, what, with, options, SearchBehaviour{m_settings.findClearsModified, reachedEnd});
}

void PaneDocument::formatForDisplay(const QTextCursor &selection, const QTextCharFormat &format)
{
    if (!selection.hasSelection())
        return;
    // Merging a format counts as a modification to QTextDocument. On an unmodified text the flag
    // turns true, the constructor's slot ignores it because m_filling is set, and the last line
    // turns it back to false.
    const QScopedValueRollback filling(m_filling, true);
    const bool wasModified = isModified();
    QTextCursor cursor = selection;
    cursor.mergeCharFormat(format);
    m_document->setModified(wasModified);
}
