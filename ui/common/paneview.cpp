#include "paneview.h"

#include "ui/common/panetext.h"
#include "ui/common/userdialogs.h"
#include "ui/document/panedocument.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <memory>

void attachPane(QPlainTextEdit *edit, PaneDocument *document)
{
    QTextDocument *text = document->textDocument();
    // What the pane's own document was set up with.
    text->setDefaultFont(edit->document()->defaultFont());
    text->setDocumentMargin(edit->document()->documentMargin());
    text->setDocumentLayout(new QPlainTextDocumentLayout(text));
    edit->setDocument(text);
    // A document that goes before its pane leaves the pane an empty one of
    // its own (its text is still whole when its owner is destroyed).
    QObject::connect(document, &QObject::destroyed, edit, [edit] { edit->setDocument(nullptr); });

    auto refill = std::make_shared<PaneRefill>(edit);
    QObject::connect(document, &PaneDocument::aboutToReplaceText, edit, [edit, document, refill] {
        // The new text takes the format at the pane's caret.
        document->setCursor(edit->textCursor());
        refill->begin();
    });
    QObject::connect(document, &PaneDocument::textReplaced, edit,
                     [refill](const QTextCursor &caret) { refill->end(caret); });
    QObject::connect(document, &PaneDocument::cursorMoved, edit, [edit](const QTextCursor &cursor) {
        edit->setTextCursor(cursor);
        edit->ensureCursorVisible();
    });
    QObject::connect(document, &PaneDocument::focusWanted, edit, [edit] {
        // The find dialogs are windows of their own: the pane's window becomes
        // the active one, as a click into it would make it.
        edit->activateWindow();
        edit->setFocus(Qt::OtherFocusReason);
    });
    const auto follow = [edit, document] { document->setCursor(edit->textCursor()); };
    QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, document, follow);
    QObject::connect(edit, &QPlainTextEdit::selectionChanged, document, follow);
    follow();
}

namespace {

using Step = std::function<PaneDocument::Question(PaneDocument::Consents)>;

bool answerAndSave(QWidget *parent, const Step &step)
{
    PaneDocument::Consents consents;
    for (;;) {
        const PaneDocument::Question question = step(consents);
        if (!question)
            return true;
        if (!userDialogs().confirmSave(parent, question.text, question.button))
            return false;
        consents |= question.kind == PaneDocument::Question::NeedsUtf8 ? PaneDocument::Consent::SaveAsUtf8
                                                                       : PaneDocument::Consent::OverwriteChanged;
    }
}

} // namespace

bool saveAsking(QWidget *parent, PaneDocument *document)
{
    return answerAndSave(parent, [document](PaneDocument::Consents consents) { return document->save(consents); });
}

bool saveAsAsking(QWidget *parent, PaneDocument *document, const QString &path)
{
    return answerAndSave(parent, [&](PaneDocument::Consents consents) { return document->saveAs(path, consents); });
}

bool offerToSaveEdits(QWidget *parent, PaneDocument *document, const std::function<bool()> &saveText)
{
    const PaneDocument::Question question = document->editsQuestion();
    if (!question)
        return true;
    switch (userDialogs().saveChanges(parent, question.text)) {
    case UserDialogs::Save:
        return saveText();
    case UserDialogs::Discard:
        document->discardEdits();
        return true;
    default:
        return false;
    }
}
