#pragma once

#include "core/filestamp.h"
#include "core/textfile.h"
#include "core/textsearch.h"
#include "ui/common/panetext.h"

#include <QObject>
#include <QString>

#include <functional>

class FindReplaceDialog;
class QPlainTextEdit;
class QTextCharFormat;
class QWidget;

// The file behind a text pane: one per pane (the main window's preview pane,
// the editor's pane). It owns everything about the pane's text as a file:
//
// - which file the text belongs to (fileName(): the path Save writes to; for
//   a text with no file yet, what the window calls it), the encoding and line
//   ends it was read with, the characters the pane shows as stand-ins, and
//   what the file was like on disk when it was last read or written;
// - loading, saving, saving under another name, a new text;
// - the modified flag (the pane's own) and the unsaved edits (typed since the
//   last load or save; a find in the preview clears the modified flag, but
//   the typed text is still not saved);
// - the questions before typed text would be lost, before a file that changed
//   on disk is overwritten, and before a Latin-1 file is written as UTF-8;
// - find and replace in the pane.
//
// The windows hold one each and show its state in their labels; they do not
// keep the pane's file anywhere else. Errors are KorvelError.
class PaneDocument : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        // The pane as messages name it: "preview pane", "editor".
        QString paneName;
        // Show a file with very long lines wrapped (the preview pane is
        // otherwise unwrapped; a line of 100,000 characters would be laid out
        // whole on every repaint).
        bool wrapLongLines = false;
        // Every find clears the modified flag (the preview pane does so).
        bool findClearsModified = false;
        // Shows the window's box for a find that reached the end of the text;
        // given the dialog that searched.
        std::function<void(QWidget *dialog)> notFound;
    };

    PaneDocument(QPlainTextEdit *pane, Settings settings, QObject *parent = nullptr);

    QPlainTextEdit *pane() const { return m_pane; }

    // --- The file ---

    // The file the text belongs to (empty when it has none).
    QString fileName() const { return m_fileName; }
    // Names the text without reading anything (the editor takes the output
    // pane's page under the page's kind).
    void setFileName(const QString &name) { m_fileName = name; }
    const korvel::TextFormat &format() const { return m_format; }

    // --- Flags ---

    bool isModified() const;
    void setModified(bool modified);
    // Typed since the text was loaded, saved, replaced or given up.
    bool hasUnsavedEdits() const { return m_unsavedEdits; }

    // --- Text in ---

    // Reads path into the pane (its text, encoding and line ends); the file
    // becomes the document's. shownPath, when given, is the path messages
    // name. A file that cannot be read, is not a regular file or is too large
    // for a pane throws, and the pane and the document stay as they were.
    void load(const QString &path, const QString &shownPath = QString());
    // A new text of the program's own (UTF-8, CR LF, a line break after its
    // last line), named name.
    void setNewText(const QString &text, const QString &name = QString());
    // Empties the pane; the file name and the way it is written stay (a later
    // Save writes the empty text to the same file, in its own encoding).
    void clearText();
    // Empties the pane and forgets the file.
    void close();

    // --- Text out ---

    // The text as it is written to a file ("\n" line breaks), stand-ins
    // given back.
    QString text() const;

    // --- Saving ---

    // Writes the text to fileName(). Asks first when the file changed or went
    // on disk since it was read or written here, and when a Latin-1 file's
    // text holds characters Latin-1 cannot; returns false when the user says
    // no (nothing written). Throws when the write fails.
    bool save(QWidget *parent);
    // The same to another path, which becomes the document's file.
    bool saveAs(QWidget *parent, const QString &path);

    // --- The questions before typed text is lost ---

    // "Save changes to <file>?" with Save, Discard and Cancel, asked when
    // there are unsaved edits. Save runs saveText (which may ask for a name;
    // false from it, or an error, stops here), Discard gives the edits up
    // (the text stays in the pane until it is replaced). Returns true when
    // the caller may go on replacing the text.
    bool offerToSaveEdits(QWidget *parent, const std::function<bool()> &saveText);
    // The editor's form of it: question (Yes, No, Cancel) when the modified
    // flag is set; Yes runs saveText and goes on whatever it did (a
    // cancelled save dialog included); an error stops. True: go on.
    bool confirmSaveIfModified(QWidget *parent, const QString &question, const std::function<bool()> &saveText);

    // --- Find and replace, with the texts and options of the dialog ---

    void find(FindReplaceDialog *dialog);
    void replace(FindReplaceDialog *dialog);

    // A format for the eye only (a font chosen in the editor): applied to the
    // selection, or to what is typed next, and never written to a file.
    void applyFormat(const QTextCharFormat &format);

signals:
    // The unsaved edits came or went.
    void unsavedEditsChanged(bool unsaved);

private:
    void setUnsavedEdits(bool unsaved);
    void fill(QString text, const korvel::TextFormat &format, bool endWithLineBreak);
    bool confirmWrite(QWidget *parent, const QString &path, korvel::TextFormat &format);
    void write(const QString &path, const korvel::TextFormat &format);

    QPlainTextEdit *m_pane;
    Settings m_settings;
    QString m_fileName;
    korvel::TextFormat m_format = korvel::TextFormat::created();
    // A new text gets a line break after its last line; a file keeps its own.
    bool m_endWithLineBreak = true;
    PaneCharacters m_characters;
    // The file on disk when it was last read or written here.
    korvel::FileStamp m_stamp;
    bool m_unsavedEdits = false;
    bool m_filling = false;
};
