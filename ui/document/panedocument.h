#pragma once

#include "core/filestamp.h"
#include "core/textfile.h"
#include "core/textsearch.h"
#include "ui/document/panefile.h"

#include <QFlags>
#include <QObject>
#include <QString>
#include <QTextCursor>

#include <functional>

class QTextCharFormat;
class QTextDocument;

// The file behind a text pane: one per pane (the main window's preview pane,
// the editor's pane). It owns the pane's text (a QTextDocument the pane's
// widget shows) and everything about it as a file:
//
// - which file the text was read from and is saved to (fileName()), and the
//   name the save dialog proposes (saveFileName(): empty while the text has
//   no file of its own yet, and Save asks for one); the encoding and line
//   ends it was read with, the characters the pane shows as stand-ins, and
//   what the file was like on disk when it was last read or written;
// - in the preview: the entry the text stands for (entryPath()), and the
//   entry whose file could not be shown (unshownPath(): the title commands
//   read that file itself);
// - loading, saving, saving under another name, a new text;
// - the modified flag and the unsaved edits (typed since the last load or
//   save; a find in the preview clears the modified flag, but the typed text
//   is still not saved);
// - find and replace, on the document's own cursor.
//
// It asks nothing and shows nothing. Where a person must decide, it returns
// the Question to ask and does nothing more; the window asks and calls again
// with the answer (a Consent). The windows hold one each, show its state in
// their labels (changed()) and keep the pane's file nowhere else. Errors are
// KorvelError.
class PaneDocument : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        // The pane as messages name it: "preview pane", "editor".
        QString paneName;
        // Every find clears the modified flag (the preview pane does so).
        bool findClearsModified = false;
    };

    // What must be asked before the document goes on.
    struct Question
    {
        enum Kind {
            None,
            // Saving: the file changed on disk since it was read or written
            // here; removed from disk; a Latin-1 file's text holds
            // characters Latin-1 cannot store.
            ChangedOnDisk,
            RemovedFromDisk,
            NeedsUtf8,
            // Before typed text is replaced: Save, Discard or Cancel.
            SaveEdits,
        };
        Kind kind = None;
        QString text;   // the box's text
        QString button; // the button that says yes (the saving questions)

        explicit operator bool() const { return kind != None; }
    };

    // The answers a save goes on with.
    enum class Consent {
        OverwriteChanged = 0x1, // write over a file changed or removed on disk
        SaveAsUtf8 = 0x2,       // write a Latin-1 file as UTF-8
    };
    Q_DECLARE_FLAGS(Consents, Consent)

    explicit PaneDocument(Settings settings, QObject *parent = nullptr);
    ~PaneDocument() override;

    // The text. A widget that shows it needs a QPlainTextDocumentLayout on
    // it; the document stays this object's.
    QTextDocument *textDocument() const { return m_document; }

    // --- The file ---

    // The file the text was read from, and Save writes to (empty when it has
    // none); for a new text, what the window calls it.
    QString fileName() const { return m_fileName; }
    // Names the text without reading anything (the editor names the file
    // before it reads it).
    void setFileName(const QString &name);
    // What the save dialog proposes; empty while the text is untitled: Save
    // asks for a name then.
    QString saveFileName() const { return m_saveFileName; }
    const korvel::TextFormat &format() const { return m_format; }
    // The longest line of the file last loaded, in characters.
    qsizetype longestLine() const { return m_longestLine; }

    // --- The entry (the preview pane) ---

    // The entry the text stands for (the path Label5 shows): the entry that
    // was selected when the text last changed; empty when none was.
    QString entryPath() const { return m_entryPath; }
    // The text changed while entryPath was the selected entry: the text
    // stands for it from now on, and typed text is that entry's edits.
    void changedAsEntry(const QString &entryPath);
    // The text stands for no entry (the entries were listed again, or the
    // entry deleted).
    void clearEntry();
    // The entry whose file the pane could not show (too large, unreadable).
    QString unshownPath() const { return m_unshownPath; }
    void setUnshownPath(const QString &path);
    // Typed while the text stood for an entry, and not saved since (Label6's
    // "File below not saved").
    bool hasEntryEdits() const { return m_entryEdits && m_unsavedEdits; }

    // --- Flags ---

    bool isModified() const;
    void setModified(bool modified);
    // Typed since the text was loaded, saved, replaced or given up.
    bool hasUnsavedEdits() const { return m_unsavedEdits; }
    // Gives the typed text up (it stays until it is replaced).
    void discardEdits();

    // --- Text in ---

    // Reads path (its text, encoding and line ends); the file becomes the
    // text's (the name the save dialog proposes stays). shownPath, when
    // given, is the path messages name. A file that cannot be read, is not a
    // regular file or is too large for a pane throws, and the document stays
    // as it was.
    void load(const QString &path, const QString &shownPath = QString());
    // The same, and the save dialog proposes path from now on: Save writes
    // without asking.
    void open(const QString &path, const QString &shownPath = QString());
    // A new text of the program's own (UTF-8, CR LF, a line break after its
    // last line), named name and untitled.
    void setNewText(const QString &text, const QString &name = QString());
    // Empties the text; the file name and the way it is written stay (a later
    // Save writes the empty text to the same file, in its own encoding).
    void clearText();
    // Empties the text and forgets the file and the entry.
    void close();

    // --- Text out ---

    // The text as it is written to a file ("\n" line breaks), stand-ins
    // given back.
    QString text() const;
    // The text with CR LF line breaks, as find and the title search count.
    QString crlfText() const;

    // --- Saving ---

    // Writes the text to fileName(). Returns the question to ask first, with
    // nothing written: the file changed or went on disk since it was read or
    // written here (unless consents has OverwriteChanged); a Latin-1 file's
    // text holds characters Latin-1 cannot (unless SaveAsUtf8). Returns
    // None when it was written. Throws when the write fails.
    Question save(Consents consents = {});
    // The same to another path, which becomes the document's file and the
    // name the save dialog proposes.
    Question saveAs(const QString &path, Consents consents = {});

    // Before typed text is replaced: "Save changes to <file>?" (Save,
    // Discard, Cancel) when there are unsaved edits, else None.
    Question editsQuestion() const;

    // --- Find and replace ---

    // The caret and the selection the next find starts from (the pane's
    // widget keeps it in step with its own).
    QTextCursor cursor() const { return m_cursor; }
    void setCursor(const QTextCursor &cursor) { m_cursor = cursor; }

    // Find and replace from the cursor with the texts and options of a
    // dialog; reachedEnd is called when a find reaches the end of the text
    // (the window's box), after the cursor has been shown.
    void find(const QString &what, korvel::FindOptions options, const std::function<void()> &reachedEnd);
    void replace(const QString &what, const QString &with, korvel::FindOptions options,
                 const std::function<void()> &reachedEnd);

    // A format for the eye only (a font chosen in the editor) applied to the
    // text selected by selection: never written to a file, and not an edit.
    void formatForDisplay(const QTextCursor &selection, const QTextCharFormat &format);

signals:
    // The file, the entry, the unshown entry or the unsaved edits changed:
    // the labels that show them follow.
    void changed();
    // The unsaved edits came or went.
    void unsavedEditsChanged(bool unsaved);
    // The whole text is about to be replaced (a load, a new text), and has
    // been: caret is where the caret goes, at the start.
    void aboutToReplaceText();
    void textReplaced(const QTextCursor &caret);
    // A find or replace moved the cursor, or wants the pane in front.
    void cursorMoved(const QTextCursor &cursor);
    void focusWanted();

private:
    class SearchPane;

    void setUnsavedEdits(bool unsaved);
    // Puts text in; named sets the new text's name and stamp before the
    // views are told.
    void fill(QString text, const korvel::TextFormat &format, bool endWithLineBreak,
              const std::function<void()> &named);
    Question writeQuestion(const QString &path, Consents consents, korvel::TextFormat &format) const;
    void write(const QString &path, const korvel::TextFormat &format);
    void setState(QString &member, const QString &value);

    Settings m_settings;
    QTextDocument *m_document;
    QTextCursor m_cursor;
    QString m_fileName;
    QString m_saveFileName;
    QString m_entryPath;
    QString m_unshownPath;
    korvel::TextFormat m_format = korvel::TextFormat::created();
    // A new text gets a line break after its last line; a file keeps its own.
    bool m_endWithLineBreak = true;
    qsizetype m_longestLine = 0;
    PaneCharacters m_characters;
    // The file on disk when it was last read or written here.
    korvel::FileStamp m_stamp;
    bool m_unsavedEdits = false;
    bool m_entryEdits = false;
    bool m_filling = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PaneDocument::Consents)
