#pragma once

// The answerer the tests install with setUserDialogs(): it answers the
// program's message boxes and standard dialogs from scripts and records every
// call, so a test can say what the user would answer and check what was shown.

#include "ui/common/userdialogs.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ScriptedDialogs : public UserDialogs
{
public:
    enum Kind {
        Confirm,
        Information,
        Plain,
        Error,
        Open,
        Save,
        Font,
        Printer,
        SaveChanges,
        ConfirmSave,
        DiscardQuestion,
        AskText,
        OfferPages
    };

    struct Call
    {
        Kind kind;
        QString text;              // the box's text; a file dialog's title
        FileDialogOptions options; // file dialogs only
        bool withCancel = false;   // confirmation boxes: the box had Cancel
        bool scripted = false;     // the answer came from a script
    };

    // Every call, in order.
    QList<Call> calls;

    // --- Scripts ---

    // Answers for the confirmation boxes, taken in order. A box with no answer
    // left gets unscriptedConfirm.
    QList<Answer> confirmAnswers;
    Answer unscriptedConfirm = Yes;
    // When set, a box without Cancel is one the test does not expect: it takes
    // no answer from the script and gets unscriptedConfirm.
    bool onlyBoxesWithCancel = false;

    // Answers for "Save changes to <file>?" (Save, Discard or Cancel), taken
    // in order; with none left the question is cancelled.
    QList<Answer> saveChangesAnswers;
    // Answers for the questions before an unexpected kind of save (true:
    // save), taken in order; with none left they are cancelled.
    QList<bool> confirmSaveAnswers;
    // Answers for the questions whether to discard changes (Discard or
    // Cancel), taken in order; with none left the answer is unscriptedDiscard.
    QList<Answer> discardAnswers;
    Answer unscriptedDiscard = Cancel;

    // The paths the file dialogs choose, taken in order; with none left the
    // dialog is cancelled (an empty path).
    QStringList openAnswers;
    QStringList saveAnswers;
    // The texts typed into the boxes that ask for one, taken in order; with
    // none left the box is cancelled. askedTexts gets what each box held.
    QStringList textAnswers;
    QStringList askedTexts;
    // Answers for the offers of new pages (Yes: Add, No: Not now), taken in
    // order; with none left the answer is Not now. offeredPages gets the
    // names each offer listed.
    QList<Answer> offerAnswers;
    QList<QStringList> offeredPages;

    // The font and print dialogs: cancelled unless answered here.
    std::function<bool(QFont &, QColor &)> fontAnswer;
    std::function<bool(QPrinter &, bool printing)> printerAnswer;

    // --- What was asked ---

    QStringList texts(Kind kind) const
    {
        QStringList result;
        for (const Call &call : calls) {
            if (call.kind == kind)
                result.append(call.text);
        }
        return result;
    }
    QStringList confirmTexts() const { return texts(Confirm); }
    // The questions of boxes with only Yes and No.
    QStringList yesNoTexts() const { return questions(false); }
    // The questions of boxes with Yes, No and Cancel.
    QStringList yesNoCancelTexts() const { return questions(true); }
    QStringList discardQuestions() const { return texts(DiscardQuestion); }
    QStringList informations() const { return texts(Information); }
    QStringList plains() const { return texts(Plain); }
    QStringList errors() const { return texts(Error); }
    QStringList saveChangesTexts() const { return texts(SaveChanges); }
    QStringList confirmSaveTexts() const { return texts(ConfirmSave); }

    // Every call but those of one kind.
    QList<Call> callsBut(Kind kind) const
    {
        QList<Call> result;
        for (const Call &call : calls) {
            if (call.kind != kind)
                result.append(call);
        }
        return result;
    }

    int count(Kind kind) const
    {
        int n = 0;
        for (const Call &call : calls)
            n += call.kind == kind ? 1 : 0;
        return n;
    }

    // The options each file dialog was opened with.
    QList<FileDialogOptions> openAsked() const { return optionsOf(Open); }
    QList<FileDialogOptions> saveAsked() const { return optionsOf(Save); }

    // Every call the scripts did not answer, one readable line each: the
    // boxes shown, the questions with no answer left and the dialogs that were
    // cancelled for want of one. Empty when only scripted answers were given.
    QStringList unscripted() const
    {
        static const char *const names[] = {"question",      "information",      "plain",
                                            "error",         "open dialog",      "save dialog",
                                            "font dialog",   "printer dialog",   "save changes question",
                                            "save question", "discard question", "text question",
                                            "offer of pages"};
        QStringList lines;
        for (const Call &call : calls) {
            if (!call.scripted)
                lines.append(QLatin1String(names[call.kind]) + QStringLiteral(": ") + call.text);
        }
        return lines;
    }

    // --- UserDialogs ---

    Answer confirm(QWidget *, const QString &text, bool withCancel) override
    {
        const bool expected = withCancel || !onlyBoxesWithCancel;
        const bool scripted = expected && !confirmAnswers.isEmpty();
        record(Confirm, text, scripted, {}, withCancel);
        return scripted ? confirmAnswers.takeFirst() : unscriptedConfirm;
    }
    Answer saveChanges(QWidget *, const QString &text) override
    {
        const bool scripted = !saveChangesAnswers.isEmpty();
        record(SaveChanges, text, scripted);
        return scripted ? saveChangesAnswers.takeFirst() : Cancel;
    }
    bool confirmSave(QWidget *, const QString &text, const QString &) override
    {
        const bool scripted = !confirmSaveAnswers.isEmpty();
        record(ConfirmSave, text, scripted);
        return scripted ? confirmSaveAnswers.takeFirst() : false;
    }
    Answer discardChanges(QWidget *, const QString &text) override
    {
        const bool scripted = !discardAnswers.isEmpty();
        record(DiscardQuestion, text, scripted);
        return scripted ? discardAnswers.takeFirst() : unscriptedDiscard;
    }
    void information(QWidget *, const QString &text) override { record(Information, text); }
    void plain(QWidget *, const QString &text) override { record(Plain, text); }
    void error(QWidget *, const QString &text) override { record(Error, text); }
    std::optional<QString> askText(QWidget *, const QString &, const QString &label, const QString &text) override
    {
        const bool scripted = !textAnswers.isEmpty();
        record(AskText, label, scripted);
        askedTexts.append(text);
        if (!scripted)
            return std::nullopt;
        return textAnswers.takeFirst();
    }
    Answer offerPages(QWidget *, const QString &text, const QStringList &names) override
    {
        const bool scripted = !offerAnswers.isEmpty();
        record(OfferPages, text, scripted);
        offeredPages.append(names);
        return scripted ? offerAnswers.takeFirst() : No;
    }
    QString openFileName(QWidget *, const FileDialogOptions &options) override
    {
        return fileAnswer(Open, options, openAnswers);
    }
    QString saveFileName(QWidget *, const FileDialogOptions &options) override
    {
        return fileAnswer(Save, options, saveAnswers);
    }
    bool chooseFont(QWidget *, QFont &font, QColor &colour) override
    {
        record(Font, {}, bool(fontAnswer));
        return fontAnswer ? fontAnswer(font, colour) : false;
    }
    bool printerDialog(QWidget *, QPrinter &printer, bool printing) override
    {
        record(Printer, printing ? QStringLiteral("print") : QStringLiteral("printer set-up"), bool(printerAnswer));
        return printerAnswer ? printerAnswer(printer, printing) : false;
    }

private:
    void record(Kind kind, const QString &text, bool scripted = false, const FileDialogOptions &options = {},
                bool withCancel = false)
    {
        calls.append({kind, text, options, withCancel, scripted});
    }
    QStringList questions(bool withCancel) const
    {
        QStringList result;
        for (const Call &call : calls) {
            if (call.kind == Confirm && call.withCancel == withCancel)
                result.append(call.text);
        }
        return result;
    }
    QList<FileDialogOptions> optionsOf(Kind kind) const
    {
        QList<FileDialogOptions> result;
        for (const Call &call : calls) {
            if (call.kind == kind)
                result.append(call.options);
        }
        return result;
    }
    QString fileAnswer(Kind kind, const FileDialogOptions &options, QStringList &answers)
    {
        const bool scripted = !answers.isEmpty();
        record(kind, options.title, scripted, options);
        return scripted ? answers.takeFirst() : QString();
    }
};
