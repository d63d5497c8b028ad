#include "panedocument.h"

#include "core/korvelerror.h"
#include "ui/common/findreplacedialogs.h"
#include "ui/common/plaintextpane.h"
#include "ui/common/userdialogs.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextDocument>

using namespace korvel;

namespace {

// The longest line the preview pane shows without wrapping.
constexpr qsizetype longestUnwrappedLine = 10000;

bool fitsLatin1(QStringView text)
{
    for (const QChar c : text) {
        // The halves of a surrogate pair are above 0xFF as well, so characters beyond U+FFFF are
        // caught without decoding them.
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

} // namespace

PaneDocument::PaneDocument(QPlainTextEdit *pane, Settings settings, QObject *parent)
    : QObject(parent)
    , m_pane(pane)
    , m_settings(std::move(settings))
{
    // Typing sets the pane's modified flag; the edit is unsaved from then on,
    // also when a find clears the flag or an undo takes the text back.
    connect(m_pane->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        // A flag raised while m_filling is set comes from fill(), setModified() or applyFormat(),
        // not from typing.
        if (modified && !m_filling)
            setUnsavedEdits(true);
    });
}

bool PaneDocument::isModified() const
{
    return m_pane->document()->isModified();
}

void PaneDocument::setModified(bool modified)
{
    // Keeps the two flags apart: even setModified(true) leaves the unsaved edits as they were, so
    // code that means both also calls setUnsavedEdits().
    const QScopedValueRollback filling(m_filling, true);
    m_pane->document()->setModified(modified);
}

void PaneDocument::setUnsavedEdits(bool unsaved)
{
    if (m_unsavedEdits == unsaved)
        return;
    m_unsavedEdits = unsaved;
    emit unsavedEditsChanged(unsaved);
}

// --- Text in ---

void PaneDocument::fill(QString text, const TextFormat &format, bool endWithLineBreak)
{
    const QScopedValueRollback filling(m_filling, true);
    // Has to run before the text is moved away; text() needs this record to give the original
    // characters back.
    m_characters = PaneCharacters::standIn(text);
    fillPlainTextPane(m_pane, std::move(text));
    m_format = format;
    m_endWithLineBreak = endWithLineBreak;
    m_pane->document()->setModified(false);
    setUnsavedEdits(false);
}

void PaneDocument::load(const QString &path, const QString &shownPath)
{
    // Stamped before it is read: a change while it is read shows as a change.
    const FileStamp stamp = FileStamp::of(path);
    // Reading comes before the pane or a member is touched, so an error here leaves the earlier
    // text and its file together.
    PaneFile file = readFileForPane(path, m_settings.paneName, shownPath);
    if (m_settings.wrapLongLines) {
        // Set both ways, so a file with short lines is unwrapped again after one with long lines.
        // A line of 10000 characters stays unwrapped, one of 10001 wraps. Choosing the mode before
        // fill() saves laying the new text out twice.
        m_pane->setLineWrapMode(file.longestLine > longestUnwrappedLine ? QPlainTextEdit::WidgetWidth
                                                                        : QPlainTextEdit::NoWrap);
    }
    fill(std::move(file.loaded.text), file.loaded.format, false);
    m_fileName = path;
    m_stamp = stamp;
}

void PaneDocument::setNewText(const QString &text, const QString &name)
{
    fill(text, TextFormat::created(), true);
    m_fileName = name;
    // The old stamp describes the file shown before and would make save() compare the wrong file.
    m_stamp = {};
}

void PaneDocument::clearText()
{
    // m_stamp stays as well, so a later save() still notices that the file changed on disk.
    fill(QString(), m_format, m_endWithLineBreak);
}

void PaneDocument::close()
{
    fill(QString(), TextFormat::created(), true);
    m_fileName.clear();
    m_stamp = {};
}

// --- Text out ---

QString PaneDocument::text() const
{
    QString text = plainTextOfPane(m_pane, m_characters);
    // "a" becomes "a\n", "a\n" stays as it is, and an empty text stays empty instead of becoming
    // one blank line.
    if (m_endWithLineBreak && !text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    return text;
}

// --- Saving ---

bool PaneDocument::save(QWidget *parent)
{
    const QString path = m_fileName;
    if (m_stamp.exists) {
        const FileStamp now = FileStamp::of(path);
        if (!now.exists) {
            if (!userDialogs().confirmSave(
                    parent, QStringLiteral("%1 was removed from disk since it was opened. Save it again?").arg(path),
                    QStringLiteral("Save")))
                return false;
        } else if (now != m_stamp) {
            if (!userDialogs().confirmSave(
                    parent, QStringLiteral("%1 was changed on disk since it was opened. Overwrite it?").arg(path),
                    QStringLiteral("Overwrite")))
                return false;
        }
    }
    // A copy, because confirmWrite() may switch it to UTF-8 while m_format must go on describing
    // the file until the write has succeeded.
    TextFormat format = m_format;
    if (!confirmWrite(parent, path, format))
        return false;
    write(path, format);
    return true;
}

bool PaneDocument::saveAs(QWidget *parent, const QString &path)
{
    TextFormat format = m_format;
    if (!confirmWrite(parent, path, format))
        return false;
    write(path, format);
    // Set after the write, so a failed one leaves the document with its earlier file.
    m_fileName = path;
    return true;
}

// A Latin-1 file whose text now holds characters Latin-1 cannot store is
// written as UTF-8 only when the user agrees: every accented byte of the
// file would change, which breaks a page that declares its encoding.
bool PaneDocument::confirmWrite(QWidget *parent, const QString &path, TextFormat &format)
{
    if (format.encoding != TextEncoding::Latin1 || fitsLatin1(plainTextOfPane(m_pane, m_characters)))
        return true;
    if (!userDialogs().confirmSave(parent, QStringLiteral("%1 is Latin-1; save it as UTF-8?").arg(path),
                                   QStringLiteral("Save as UTF-8")))
        return false;
    format.encoding = TextEncoding::Utf8;
    format.bom = false;
    return true;
}

void PaneDocument::write(const QString &path, const TextFormat &format)
{
    // If this throws, the format, stamp and both flags stay, and the text still counts as unsaved.
    TextFile::write(path, text(), format);
    m_format = format;
    // Taken after writing; with the older stamp the next save() would take this write for a change
    // made elsewhere.
    m_stamp = FileStamp::of(path);
    setModified(false);
    setUnsavedEdits(false);
}

// --- Questions ---

bool PaneDocument::offerToSaveEdits(QWidget *parent, const std::function<bool()> &saveText)
{
    if (!m_unsavedEdits)
        return true;
    const QString name = m_fileName.isEmpty() ? QStringLiteral("Untitled") : m_fileName;
    switch (userDialogs().saveChanges(parent, QStringLiteral("Save changes to %1?").arg(name))) {
    case UserDialogs::Save:
        return saveText();
    case UserDialogs::Discard:
        // Both flags go, because confirmSaveIfModified() looks at one and offerToSaveEdits() at
        // the other; a flag left set would bring up another question about text already given up.
        setModified(false);
        setUnsavedEdits(false);
        return true;
    default:
        return false;
    }
}

bool PaneDocument::confirmSaveIfModified(QWidget *parent, const QString &question,
                                         const std::function<bool()> &saveText)
{
    // Goes by the pane's flag, so typing that was undone back to the saved text asks nothing here,
    // while offerToSaveEdits() would still ask.
    if (!isModified())
        return true;
    switch (userDialogs().confirm(parent, question, true)) {
    case UserDialogs::Yes:
        saveText(); // goes on whether or not anything was saved; an error stops
        return true;
    case UserDialogs::No:
        return true;
    default:
        return false;
    }
}

// --- Find and replace ---

void PaneDocument::find(FindReplaceDialog *dialog)
{
    PlainTextPane pane(m_pane);
    // The callback refers to this call's own variables, so behaviour must not be kept beyond it.
    // notFound has to be set by the window, since calling an empty std::function throws.
    const SearchBehaviour behaviour{m_settings.findClearsModified, [&] { m_settings.notFound(dialog); }};
    findAction(pane, dialog->findText(), dialog->options(), behaviour);
}

void PaneDocument::replace(FindReplaceDialog *dialog)
{
    PlainTextPane pane(m_pane);
    const SearchBehaviour behaviour{m_settings.findClearsModified, [&] { m_settings.notFound(dialog); }};
    replaceAction(pane, dialog->findText(), dialog->replaceText(), dialog->options(), behaviour);
}

void PaneDocument::applyFormat(const QTextCharFormat &format)
{
    const QScopedValueRollback filling(m_filling, true);
    // Merging a format into a selection counts as a change to the document and raises its modified
    // flag. The flag is put back afterwards, and m_filling keeps the rise from being taken for
    // typing.
    const bool wasModified = isModified();
    QTextCursor cursor = m_pane->textCursor();
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    else
        m_pane->mergeCurrentCharFormat(format);
    m_pane->document()->setModified(wasModified);
}
