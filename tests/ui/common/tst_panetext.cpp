#include "ui/common/panetext.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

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
        QTest::newRow("CR, CR LF and paragraph separator") << QStringLiteral("a\rb\r\nc") + QChar::ParagraphSeparator + "d";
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
};

QTEST_MAIN(tst_PaneText)
#include "tst_panetext.moc"
