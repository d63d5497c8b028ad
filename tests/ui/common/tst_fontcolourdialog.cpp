// The editor's font dialog: face, size and style, and a colour chosen by
// name from the keyboard.
#include "support/userinput.h"
#include "ui/common/fontcolourdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QListView>
#include <QPushButton>
#include <QTest>

class TestFontColourDialog : public QObject
{
    Q_OBJECT

private:
    static QComboBox *colours(FontColourDialog &dialog)
    {
        return dialog.findChild<QComboBox *>(QStringLiteral("colourComboBox"));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Alt+C goes to the colours; typing a colour's name picks it; Enter takes
    // the font and the colour.
    void colourFromTheKeyboard()
    {
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSize(14);
        FontColourDialog dialog(font, Qt::black);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Font"));
        QCOMPARE(colours(dialog)->currentText(), QStringLiteral("Black"));

        userinput::key(&dialog, Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(colours(dialog)->hasFocus());
        QTest::keyClicks(colours(dialog), QStringLiteral("Red"));
        QCOMPARE(colours(dialog)->currentText(), QStringLiteral("Red"));
        QTest::keyClick(colours(dialog), Qt::Key_Return);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedColour(), QColor(Qt::red));
        QCOMPARE(dialog.selectedFont().family(), font.family());
        QCOMPARE(dialog.selectedFont().pointSize(), 14);
    }

    // Enter and Esc act on the whole dialog wherever the focus is: in the
    // list of faces, of styles or of sizes.
    void enterAndEscapeInTheFontLists_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        for (int list : {0, 1, 2}) {
            QTest::addRow("Enter, list %d", list) << list << int(Qt::Key_Return) << int(QDialog::Accepted);
            QTest::addRow("Esc, list %d", list) << list << int(Qt::Key_Escape) << int(QDialog::Rejected);
        }
    }

    void enterAndEscapeInTheFontLists()
    {
        QFETCH(int, list);
        QFETCH(int, key);
        QFETCH(int, result);
        FontColourDialog dialog(QFont(), Qt::black);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *fonts = dialog.findChild<QWidget *>(QStringLiteral("fontChooser"));
        const QList<QListView *> lists = fonts->findChildren<QListView *>();
        QCOMPARE(lists.size(), 3);
        lists.at(list)->setFocus();
        QTRY_VERIFY(lists.at(list)->hasFocus());
        QTest::keyClick(lists.at(list), Qt::Key(key));
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
    }

    // The dialog opens on the font it is given, upright and regular as
    // it is, whatever the face calls its styles ("Book", "Oblique", ...).
    void opensOnTheFontGiven_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        for (const char *family : {"DejaVu Sans", "DejaVu Serif", "Liberation Sans"}) {
            if (!QFontDatabase::hasFamily(QLatin1String(family)))
                continue;
            QTest::addRow("%s regular", family) << QString::fromLatin1(family) << false << false;
            QTest::addRow("%s bold", family) << QString::fromLatin1(family) << true << false;
            QTest::addRow("%s italic", family) << QString::fromLatin1(family) << false << true;
        }
    }

    void opensOnTheFontGiven()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFont font(family, 8);
        font.setBold(bold);
        font.setItalic(italic);
        FontColourDialog dialog(font, Qt::black);
        const QFont shown = dialog.selectedFont();
        QCOMPARE(shown.family(), family);
        QCOMPARE(shown.pointSize(), 8);
        QCOMPARE(shown.bold(), bold);
        QCOMPARE(shown.italic(), italic);
        QVERIFY(shown.stretch() == QFont::AnyStretch || shown.stretch() == QFont::Unstretched);
    }

    // A colour without a name here (a dark desktop's text colour, say) is
    // offered as it is, and comes back unchanged when nothing else is chosen.
    void unnamedColourKept()
    {
        const QColor colour(0x12, 0x34, 0x56);
        FontColourDialog dialog(QFont(), colour);
        QCOMPARE(colours(dialog)->currentText(), QStringLiteral("Custom"));
        QCOMPARE(dialog.selectedColour(), colour);
        QCOMPARE(colours(dialog)->count(), 17);
    }
};

QTEST_MAIN(TestFontColourDialog)
#include "tst_fontcolourdialog.moc"
