#include "ui/common/panetext.h"

#include "core/korvelerror.h"
#include "support/testfiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <QLocale>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace korvel;

namespace {

// A pane that notes every resize that changes the width its text is laid
// out at (its own, and its viewport's, which reach it too).
class WatchedPane : public QPlainTextEdit
{
public:
    int widthChanges = 0;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        if (event->oldSize().width() != event->size().width())
            ++widthChanges;
        QPlainTextEdit::resizeEvent(event);
    }
};

// Lines of different lengths, some empty, some with a CR LF, one longer
// than a piece of the fill; about three pieces in all.
QString bigText()
{
    QString text;
    for (int i = 0; i < 60000; ++i) {
        text += QString(i % 97, QChar(u'a' + i % 26));
        text += i % 1000 == 7 ? QStringLiteral("\r\n") : QStringLiteral("\n");
        if (i == 30000)
            text += QString(1200000, u'L') + u'\n';
    }
    text += QString::fromUtf8("last line \xF0\x9F\x9A\x80 without a break");
    return text;
}

} // namespace

// Filling a pane with a large text gives what setPlainText gives.
class tst_PaneText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void sameAsSetPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("one line") << QStringLiteral("abc");
        QTest::newRow("final line break") << QStringLiteral("a\nb\n");
        QTest::newRow("CR, CR LF and paragraph separator")
            << QStringLiteral("a\rb\r\nc") + QChar::ParagraphSeparator + "d";
        QTest::newRow("large, several pieces") << bigText();
    }

    void sameAsSetPlainText()
    {
        QFETCH(QString, text);
        QPlainTextEdit expected;
        expected.setPlainText(QStringLiteral("old text\nto be replaced"));
        expected.setPlainText(text);

        QPlainTextEdit pane;
        pane.resize(300, 200);
        pane.setPlainText(QStringLiteral("old text\nto be replaced\n") + QString(50, u'\n'));
        pane.moveCursor(QTextCursor::End);
        pane.insertPlainText(QStringLiteral("typed")); // an undo step
        QVERIFY(pane.document()->isUndoAvailable());
        QSignalSpy textChanged(&pane, &QPlainTextEdit::textChanged);
        QSignalSpy caretMoved(&pane, &QPlainTextEdit::cursorPositionChanged);

        QString moved = text;
        fillPlainTextPane(&pane, std::move(moved));

        QCOMPARE(pane.document()->toRawText(), expected.document()->toRawText());
        QCOMPARE(pane.document()->blockCount(), expected.document()->blockCount());
        QVERIFY(!pane.document()->isModified());
        QVERIFY(!pane.document()->isUndoAvailable());
        QVERIFY(pane.document()->isUndoRedoEnabled());
        QCOMPARE(pane.textCursor().position(), 0);
        QVERIFY(!pane.textCursor().hasSelection());
        QCOMPARE(pane.verticalScrollBar()->value(), 0);
        QVERIFY(!textChanged.isEmpty());
        QVERIFY(!caretMoved.isEmpty());

        // Typing after the fill is undone alone, back to the filled text.
        pane.insertPlainText(QStringLiteral("x"));
        pane.undo();
        QCOMPARE(pane.document()->toRawText(), expected.document()->toRawText());
        QVERIFY(!pane.document()->isUndoAvailable());
    }

    void keepsTheFontChosenAtTheCaret()
    {
        QPlainTextEdit pane;
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        pane.mergeCurrentCharFormat(bold);
        fillPlainTextPane(&pane, QStringLiteral("one\ntwo"));
        for (QTextBlock b = pane.document()->firstBlock(); b.isValid(); b = b.next())
            QCOMPARE(b.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    }

    // A pane filled before its window is first shown is not laid out again
    // by the showing: the width it is laid out at is the one it is shown at.
    void showingAfterTheFillKeepsTheWidth()
    {
        QWidget window;
        window.resize(500, 400);
        auto *outer = new QVBoxLayout(&window);
        auto *inner = new QWidget;
        outer->addWidget(inner);
        auto *innerLayout = new QVBoxLayout(inner);
        auto *pane = new WatchedPane;
        // (A scroll bar that comes with the text narrows the pane anyway.)
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        innerLayout->addWidget(pane);

        fillPlainTextPane(pane, bigText());
        const int laidOut = pane->widthChanges;
        const int width = pane->viewport()->width();
        QVERIFY(width > 400);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(pane->viewport()->width(), width);
        QCOMPARE(pane->widthChanges, laidOut);

        // Once shown, nothing is left to settle.
        settleHiddenPaneSize(pane);
        QCOMPARE(pane->widthChanges, laidOut);
    }
    // A pane on the screen is filled out of sight: it is shown again, keeps
    // the focus it had, and shows the new text from its top.
    void shownPaneStaysShownWithItsFocus()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *other = new QPlainTextEdit;
        auto *pane = new QPlainTextEdit;
        layout->addWidget(other);
        layout->addWidget(pane);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pane->setFocus();
        QTRY_VERIFY(pane->hasFocus());
        fillPlainTextPane(pane, bigText());
        QVERIFY(pane->isVisible());
        QVERIFY(pane->hasFocus());
        QCOMPARE(pane->document()->firstBlock().text(), QString());
        QCOMPARE(pane->verticalScrollBar()->value(), 0);

        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        fillPlainTextPane(pane, QStringLiteral("two\nlines"));
        QVERIFY(pane->isVisible());
        QVERIFY(other->hasFocus());
        QCOMPARE(pane->document()->blockCount(), 2);
    }

    // U+2029, U+FDD0 and U+FDD1 go into a pane as stand-ins, so they make
    // no lines of their own, and come back out of it as they were.
    void paragraphEndCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringLiteral("a\nb\u2028c");
        QTest::newRow("each") << QStringLiteral("\u2029a\nb\uFDD0\uFDD0\nc\uFDD1");
        QString crowded = QStringLiteral("\u2029\uFDD0\uFDD1\n");
        for (char16_t c = 0xFDD2; c <= 0xFDEF; ++c)
            crowded += QChar(c);
        crowded += QStringLiteral("\uE000\n\u2029");
        QTest::newRow("every noncharacter in the text already") << crowded;
    }

    void paragraphEndCharacters()
    {
        QFETCH(QString, text);
        QString shown = text;
        const PaneCharacters characters = PaneCharacters::standIn(shown);
        QCOMPARE(shown.size(), text.size());
        for (const char16_t c : {u'\u2029', u'\uFDD0', u'\uFDD1'})
            QVERIFY(!shown.contains(QChar(c)));

        QPlainTextEdit pane;
        fillPlainTextPane(&pane, std::move(shown));
        QCOMPARE(pane.document()->blockCount(), text.count(u'\n') + 1);
        QCOMPARE(plainTextOfPane(&pane, characters), text);
    }

    // The limits a file is opened in a pane by, and what the refusals say.
    void readFileForPane_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("largest file") << QByteArray(98, 'x') + "\r\n" << maxPaneFileSize << QString();
        QTest::newRow("one byte more") << QByteArray(98, 'x') + "\r\n"
                                       << maxPaneFileSize + 1
                                       << QStringLiteral("The file has 20.00 MiB; the pane opens files of up to "
                                                         "20.00 MiB.");
        QTest::newRow("most lines") << QByteArray("a\r") << qint64(2 * maxPaneLineCount) << QString();
        QTest::newRow("one line more") << QByteArray("a\r") << qint64(2 * maxPaneLineCount + 1)
                                       << QStringLiteral("The file has more than 500000 lines; the pane opens files "
                                                         "of up to 500000 lines.");
        QTest::newRow("longest line") << QByteArray(maxPaneLineLength, 'x') + "\n"
                                      << qint64(maxPaneLineLength + 1) << QString();
        QTest::newRow("one character more")
            << QByteArray("\xC3\xA9") + QByteArray(maxPaneLineLength, 'x') << qint64(maxPaneLineLength + 2)
            << QStringLiteral("Line 1 has 500001 characters; the pane opens files whose lines have at most 500000 "
                              "characters.");
    }

    void readFileForPane()
    {
        QFETCH(QByteArray, line);
        QFETCH(qint64, size);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a b.htm"));
        QByteArray bytes;
        bytes.reserve(size);
        while (bytes.size() + line.size() <= size)
            bytes += line;
        bytes += QByteArray(size - bytes.size(), 'y');
        QVERIFY(put(file, bytes));

        if (refusal.isEmpty()) {
            const PaneFile read = ::readFileForPane(file, QStringLiteral("pane"));
            QCOMPARE(read.loaded.text, TextFile::read(file).text);
            QCOMPARE(read.longestLine, qsizetype(line.size() - (line.endsWith("\r\n") ? 2 : 1)));
            return;
        }
        try {
            ::readFileForPane(file, QStringLiteral("pane"), QStringLiteral("a b.htm"));
            QFAIL("not refused");
        } catch (const KorvelError &error) {
            QCOMPARE(error.text(), "Cannot open file a b.htm\n" + refusal);
        }
    }
};

QTEST_MAIN(tst_PaneText)
#include "tst_panetext.moc"
