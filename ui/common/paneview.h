#pragma once

#include <QString>

#include <functional>

class PaneDocument;
class QPlainTextEdit;
class QWidget;

// A text pane and its document: the pane shows the document's text, and asks
// the user what the document needs asked.

// Makes edit show document's text from now on: a refill of the document
// hides the pane meanwhile and puts its caret at the start, a find shows its
// selection in the pane (and brings the pane to the front), and the
// document's cursor follows the pane's caret and selection. The document is
// not owned by the pane.
void attachPane(QPlainTextEdit *edit, PaneDocument *document);

// Saves document to its file, or under path, first asking in boxes whatever
// it needs asked (a file changed or removed on disk, a Latin-1 file to be
// written as UTF-8). False when the user said no: nothing was written. An
// error writing throws.
bool saveAsking(QWidget *parent, PaneDocument *document);
bool saveAsAsking(QWidget *parent, PaneDocument *document, const QString &path);

// "Save changes to <file>?" with Save, Discard and Cancel, asked when the
// document has unsaved edits. Save runs saveText (which may ask for a name;
// false from it, or an error, stops here), Discard gives the edits up (the
// text stays until it is replaced). Returns true when the caller may go on
// replacing the text.
bool offerToSaveEdits(QWidget *parent, PaneDocument *document, const std::function<bool()> &saveText);
