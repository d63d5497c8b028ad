// A pane's document alone, with no window and no widget: what it reads,
// what it writes, what it asks before writing or before typed text is
// replaced, and the state it is left in.
#include "support/testfiles.h"
#include "ui/document/panedocument.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace korvel;

using Kind = PaneDocument::Question::Kind;

namespace {

// The user's side of a save, as the windows play it: each question the
// document returns is answered in turn, yes calling the save again with that
// consent. Returns the kinds asked.
QList<int> saveAnswering(PaneDocument &doc, QList<bool> answers, const QString &saveAsPath = QString())
{
    QList<int> asked;
    PaneDocument::Consents consents;
    for (;;) {
        const PaneDocument::Question question =
            saveAsPath.isEmpty() ? doc.save(consents) : doc.saveAs(saveAsPath, consents);
        if (!question)
            return asked;
        asked << question.kind;
        if (answers.isEmpty() || !answers.takeFirst())
            return asked;
        consents |= question.kind == Kind::NeedsUtf8 ? PaneDocument::Consent::SaveAsUtf8
                                                     : PaneDocument::Consent::OverwriteChanged;
    }
}

// Typing: text put in at the start of the document, as one edit.
void typeAtStart(PaneDocument &doc, const QString &text)
{
    QTextCursor cursor(doc.textDocument());
    cursor.insertText(text);
}

PaneDocument::Settings editorSettings()
{
    PaneDocument::Settings settings;
    settings.paneName = QStringLiteral("editor");
    return settings;
}

PaneDocument::Settings previewSettings()
{
    PaneDocument::Settings settings;
    settings.paneName = QStringLiteral("preview pane");
    settings.findClearsModified = true;
    return settings;
}

} // namespace

class TestPaneDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void save_data();
    void save();
    void saveAsLatin1NeedsUtf8();
    void saveBeforeReplacing_data();
    void saveBeforeReplacing();
    void findKeepsTheUnsavedLatch();
    void names();
    void entryState();
    void refusedFileLeavesTheDocument();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// {file format, typed text, change on disk, answers} -> {questions asked,
// bytes on disk, state}.
void TestPaneDocument::save_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("saved");

    const QByteArray other("other\n");
    struct Format
    {
        const char *name;
        QByteArray bytes;
        QByteArray typedX; // the bytes once "x" is typed at the start
    };
    const Format formats[] = {
        {"UTF-8", "caf\xC3\xA9\r\nb\r\n", "xcaf\xC3\xA9\r\nb\r\n"},
        {"UTF-8 with BOM",
         "\xEF\xBB\xBF"
         "a\r\n",
         "\xEF\xBB\xBFxa\r\n"},
        {"Latin-1", "caf\xE9\r\n", "xcaf\xE9\r\n"},
        {"LF", "a\nb\n", "xa\nb\n"},
        {"CR", "a\rb\r", "xa\rb\r"},
        {"no final line end", "a\r\nb", "xa\r\nb"},
        {"paragraph separator",
         "a\xE2\x80\xA9"
         "b\n",
         "xa\xE2\x80\xA9"
         "b\n"},
    };
    for (const Format &f : formats) {
        QTest::addRow("%s, unchanged on disk", f.name) << f.bytes << "x"
                                                       << "none" << QList<bool>{} << QList<int>{} << f.typedX << true;
        QTest::addRow("%s, changed on disk, yes", f.name)
            << f.bytes << "x"
            << "changed" << QList<bool>{true} << QList<int>{Kind::ChangedOnDisk} << f.typedX << true;
        QTest::addRow("%s, changed on disk, cancel", f.name)
            << f.bytes << "x"
            << "changed" << QList<bool>{false} << QList<int>{Kind::ChangedOnDisk} << other << false;
        QTest::addRow("%s, removed, yes", f.name)
            << f.bytes << "x"
            << "removed" << QList<bool>{true} << QList<int>{Kind::RemovedFromDisk} << f.typedX << true;
        QTest::addRow("%s, removed, cancel", f.name)
            << f.bytes << "x"
            << "removed" << QList<bool>{false} << QList<int>{Kind::RemovedFromDisk} << QByteArray("<unreadable>")
            << false;
    }
    // Unedited: every byte comes back, mixed line ends too.
    QTest::newRow("mixed line ends, unedited")
        << QByteArray("a\r\nb\nc\rd") << ""
        << "none" << QList<bool>{} << QList<int>{} << QByteArray("a\r\nb\nc\rd") << true;
    // A Latin-1 file that now needs UTF-8, and changed on disk as well: both
    // are asked, in that order.
    const QByteArray latin1("caf\xE9\n");
    const QByteArray asUtf8("\xE2\x82\xAC"
                            "caf\xC3\xA9\n");
    QTest::newRow("Latin-1 needs UTF-8, yes")
        << latin1 << "\u20AC"
        << "none" << QList<bool>{true} << QList<int>{Kind::NeedsUtf8} << asUtf8 << true;
    QTest::newRow("Latin-1 needs UTF-8, cancel")
        << latin1 << "\u20AC"
        << "none" << QList<bool>{false} << QList<int>{Kind::NeedsUtf8} << latin1 << false;
    QTest::newRow("Latin-1 needs UTF-8, changed on disk, yes to both")
        << latin1 << "\u20AC"
        << "changed" << QList<bool>{true, true} << QList<int>{Kind::ChangedOnDisk, Kind::NeedsUtf8} << asUtf8 << true;
    QTest::newRow("Latin-1 needs UTF-8, changed on disk, yes then cancel")
        << latin1 << "\u20AC"
        << "changed" << QList<bool>{true, false} << QList<int>{Kind::ChangedOnDisk, Kind::NeedsUtf8} << other << false;
}

void TestPaneDocument::save()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    QFETCH(QString, disk);
    QFETCH(QList<bool>, answers);
    QFETCH(QList<int>, asked);
    QFETCH(QByteArray, after);
    QFETCH(bool, saved);

    const QString file = path(QStringLiteral("page.htm"));
    QVERIFY(put(file, bytes));
    PaneDocument doc(editorSettings());
    doc.open(file);
    QVERIFY(!doc.isModified());
    QVERIFY(!doc.hasUnsavedEdits());
    typeAtStart(doc, typed);
    QCOMPARE(doc.isModified(), !typed.isEmpty());
    QCOMPARE(doc.hasUnsavedEdits(), !typed.isEmpty());

    if (disk == QLatin1String("changed"))
        QVERIFY(put(file, "other\n"));
    else if (disk == QLatin1String("removed"))
        QVERIFY(QFile::remove(file));

    QCOMPARE(saveAnswering(doc, answers), asked);
    QCOMPARE(bytesOf(file), after);
    QCOMPARE(doc.isModified(), !saved && !typed.isEmpty());
    QCOMPARE(doc.hasUnsavedEdits(), !saved && !typed.isEmpty());
    QCOMPARE(doc.fileName(), file);

    // The question's own words.
    if (!asked.isEmpty() && !saved) {
        const PaneDocument::Question question = doc.save();
        const QString words[][2] = {
            {},
            {QStringLiteral("%1 was changed on disk since it was opened. Overwrite it?"), QStringLiteral("Overwrite")},
            {QStringLiteral("%1 was removed from disk since it was opened. Save it again?"), QStringLiteral("Save")},
            {QStringLiteral("%1 is Latin-1; save it as UTF-8?"), QStringLiteral("Save as UTF-8")},
        };
        QCOMPARE(question.text, words[question.kind][0].arg(file));
        QCOMPARE(question.button, words[question.kind][1]);
    }
    // Once written, a second save asks nothing.
    if (saved) {
        QCOMPARE(saveAnswering(doc, {}), QList<int>{});
        QCOMPARE(bytesOf(file), after);
    }
}

// Save As to another file asks about Latin-1 too, and the text keeps its
// old file until a write succeeds.
void TestPaneDocument::saveAsLatin1NeedsUtf8()
{
    const QString file = path(QStringLiteral("old.htm"));
    const QString target = path(QStringLiteral("new.htm"));
    QVERIFY(put(file, "caf\xE9\n"));
    PaneDocument doc(editorSettings());
    doc.open(file);
    typeAtStart(doc, QStringLiteral("\u20AC"));
    QCOMPARE(saveAnswering(doc, {false}, target), QList<int>{Kind::NeedsUtf8});
    QCOMPARE(doc.saveAs(target).text, target + QStringLiteral(" is Latin-1; save it as UTF-8?"));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(doc.fileName(), file);
    QCOMPARE(doc.saveFileName(), file);
    QCOMPARE(saveAnswering(doc, {true}, target), QList<int>{Kind::NeedsUtf8});
    QCOMPARE(bytesOf(target),
             QByteArray("\xE2\x82\xAC"
                        "caf\xC3\xA9\n"));
    QCOMPARE(bytesOf(file), QByteArray("caf\xE9\n"));
    QCOMPARE(doc.fileName(), target);
    QCOMPARE(doc.saveFileName(), target);
    QCOMPARE(doc.format().encoding, TextEncoding::Utf8);
    // Saved as UTF-8, it stays UTF-8: no more questions.
    typeAtStart(doc, QStringLiteral("\u20AC"));
    QCOMPARE(saveAnswering(doc, {}), QList<int>{});
}

// {typed, answer} -> {question, the new text in or not, bytes on disk, state}
void TestPaneDocument::saveBeforeReplacing_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<QByteArray>("firstAfter");

    QTest::newRow("nothing typed") << false << "" << false << true << QByteArray("one\n");
    QTest::newRow("typed, save") << true << "save" << true << true << QByteArray("xone\n");
    QTest::newRow("typed, discard") << true << "discard" << true << true << QByteArray("one\n");
    QTest::newRow("typed, cancel") << true << "cancel" << true << false << QByteArray("one\n");
}

void TestPaneDocument::saveBeforeReplacing()
{
    QFETCH(bool, typed);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    QFETCH(QByteArray, firstAfter);

    const QString first = path(QStringLiteral("first.htm"));
    const QString second = path(QStringLiteral("second.htm"));
    QVERIFY(put(first, "one\n"));
    QVERIFY(put(second, "two\n"));
    PaneDocument doc(previewSettings());
    doc.open(first);
    if (typed)
        typeAtStart(doc, QStringLiteral("x"));

    // The window's part: ask, act on the answer, then replace the text.
    const PaneDocument::Question question = doc.editsQuestion();
    QCOMPARE(bool(question), asked);
    bool goOn = true;
    if (question) {
        QCOMPARE(question.kind, Kind::SaveEdits);
        QCOMPARE(question.text, QStringLiteral("Save changes to %1?").arg(first));
        if (answer == QLatin1String("save"))
            goOn = saveAnswering(doc, {}).isEmpty();
        else if (answer == QLatin1String("discard"))
            doc.discardEdits();
        else
            goOn = false;
    }
    if (goOn)
        doc.open(second);

    QCOMPARE(bytesOf(first), firstAfter);
    QCOMPARE(bytesOf(second), QByteArray("two\n"));
    QCOMPARE(doc.fileName(), replaced ? second : first);
    QCOMPARE(doc.text(), replaced ? QStringLiteral("two\n") : QStringLiteral("xone\n"));
    QCOMPARE(doc.hasUnsavedEdits(), !replaced);
    QCOMPARE(doc.isModified(), !replaced);

    // With no file, the question names an untitled text.
    doc.close();
    typeAtStart(doc, QStringLiteral("y"));
    QCOMPARE(doc.editsQuestion().text, QStringLiteral("Save changes to Untitled?"));
}

// A find in the preview clears the modified flag, but the typed text is
// still not saved: the question before replacing it is still asked.
void TestPaneDocument::findKeepsTheUnsavedLatch()
{
    const QString file = path(QStringLiteral("f.htm"));
    QVERIFY(put(file, "a cat\r\na dog\r\n"));
    PaneDocument doc(previewSettings());
    QSignalSpy moved(&doc, &PaneDocument::cursorMoved);
    QSignalSpy focus(&doc, &PaneDocument::focusWanted);
    doc.open(file);
    typeAtStart(doc, QStringLiteral("x"));
    int reachedEnd = 0;
    doc.find(QStringLiteral("dog"), {}, [&] { ++reachedEnd; });
    QCOMPARE(doc.cursor().selectedText(), QStringLiteral("dog"));
    // Positions count a line break as two, as the title search does.
    QCOMPARE(doc.crlfText().indexOf(QStringLiteral("dog")), qsizetype(10));
    QCOMPARE(moved.size(), 1);
    QCOMPARE(focus.size(), 1);
    QVERIFY(!doc.isModified());
    QVERIFY(doc.hasUnsavedEdits());
    QVERIFY(doc.editsQuestion());

    doc.find(QStringLiteral("dog"), {}, [&] { ++reachedEnd; });
    QCOMPARE(reachedEnd, 1);
    QCOMPARE(doc.cursor().selectedText(), QStringLiteral("dog"));

    // Replace All from the start: one edit, the text saved as the file's own.
    doc.setCursor(QTextCursor(doc.textDocument()));
    doc.replace(QStringLiteral("a"), QStringLiteral("the"), FindOption::frReplaceAll | FindOption::frWholeWord,
                [&] { ++reachedEnd; });
    QCOMPARE(reachedEnd, 2);
    QCOMPARE(doc.text(), QStringLiteral("xa cat\nthe dog\n"));
    QCOMPARE(saveAnswering(doc, {}), QList<int>{});
    QCOMPARE(bytesOf(file), QByteArray("xa cat\r\nthe dog\r\n"));

    // The editor's document keeps the modified flag through a find.
    PaneDocument editor(editorSettings());
    editor.open(file);
    typeAtStart(editor, QStringLiteral("y"));
    editor.find(QStringLiteral("dog"), {}, [] { });
    QVERIFY(editor.isModified());
}

// The file the text was read from and the name the save dialog proposes.
void TestPaneDocument::names()
{
    const QString file = path(QStringLiteral("n.htm"));
    const QString other = path(QStringLiteral("o.htm"));
    QVERIFY(put(file, "n\n"));
    QVERIFY(put(other, "o\n"));
    PaneDocument doc(editorSettings());
    QSignalSpy changed(&doc, &PaneDocument::changed);

    doc.setNewText(QStringLiteral("page"), QStringLiteral("Table of Contents"));
    QCOMPARE(doc.fileName(), QStringLiteral("Table of Contents"));
    QCOMPARE(doc.saveFileName(), QString()); // untitled: Save asks for a name
    QVERIFY(!changed.isEmpty());

    doc.open(file);
    QCOMPARE(doc.fileName(), file);
    QCOMPARE(doc.saveFileName(), file);

    // load keeps the name the save dialog proposes.
    changed.clear();
    doc.load(other);
    QCOMPARE(doc.fileName(), other);
    QCOMPARE(doc.saveFileName(), file);
    QVERIFY(!changed.isEmpty());

    // Emptied, the text keeps its file and its way of writing.
    doc.clearText();
    QCOMPARE(doc.fileName(), other);
    typeAtStart(doc, QStringLiteral("again"));
    QCOMPARE(saveAnswering(doc, {}), QList<int>{});
    QCOMPARE(bytesOf(other), QByteArray("again"));

    // A new text of the program's own: UTF-8, CR LF, a final line break.
    doc.setNewText(QStringLiteral("a\nb"));
    QCOMPARE(saveAnswering(doc, {}, file), QList<int>{});
    QCOMPARE(bytesOf(file), QByteArray("a\r\nb\r\n"));

    doc.close();
    QCOMPARE(doc.fileName(), QString());
    QCOMPARE(doc.saveFileName(), QString());
    QCOMPARE(doc.text(), QString());
}

// The preview's entry: the one the text stands for, its edits, and the one
// whose file could not be shown.
void TestPaneDocument::entryState()
{
    const QString a = path(QStringLiteral("a.htm"));
    QVERIFY(put(a, "a\n"));
    PaneDocument doc(previewSettings());
    doc.open(a);
    doc.changedAsEntry(a);
    QCOMPARE(doc.entryPath(), a);
    QVERIFY(!doc.hasEntryEdits());

    // Typed with no entry: unsaved, but not the entry's edits.
    typeAtStart(doc, QStringLiteral("x"));
    QVERIFY(doc.hasUnsavedEdits());
    QVERIFY(!doc.hasEntryEdits());
    doc.changedAsEntry(a);
    QVERIFY(doc.hasEntryEdits());
    // A find clears the modified flag, not the entry's edits.
    doc.find(QStringLiteral("a"), {}, [] { });
    QVERIFY(!doc.isModified());
    QVERIFY(doc.hasEntryEdits());
    QCOMPARE(saveAnswering(doc, {}), QList<int>{});
    QVERIFY(!doc.hasEntryEdits());

    doc.setUnshownPath(path(QStringLiteral("big.htm")));
    QCOMPARE(doc.unshownPath(), path(QStringLiteral("big.htm")));
    doc.open(a);
    QCOMPARE(doc.unshownPath(), QString());
    QCOMPARE(doc.entryPath(), a); // until the window says otherwise
    doc.clearEntry();
    QCOMPARE(doc.entryPath(), QString());
}

// A file that cannot be shown throws and leaves the text, the file and the
// state as they were.
void TestPaneDocument::refusedFileLeavesTheDocument()
{
    const QString a = path(QStringLiteral("a.htm"));
    const QString big = path(QStringLiteral("big.htm"));
    QVERIFY(put(a, "a\n"));
    QFile file(big);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(maxPaneFileSize + 1));
    file.close();

    PaneDocument doc(previewSettings());
    QSignalSpy replaced(&doc, &PaneDocument::textReplaced);
    doc.open(a);
    QCOMPARE(replaced.size(), 1);
    typeAtStart(doc, QStringLiteral("x"));
    const QString error = errorOf([&] { doc.open(big); });
    QVERIFY2(error.startsWith(QStringLiteral("Cannot open file ") + big + QStringLiteral("\nThe file has ")),
             qPrintable(error));
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(doc.fileName(), a);
    QCOMPARE(doc.text(), QStringLiteral("xa\n"));
    QVERIFY(doc.hasUnsavedEdits());
    QVERIFY(errorOf([&] {
                doc.open(path(QStringLiteral("gone.htm")));
            }).endsWith(QStringLiteral("No such file or directory")));
}

QTEST_MAIN(TestPaneDocument)
#include "tst_panedocument.moc"
