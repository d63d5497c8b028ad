// The editor's font dialog: face, size and style, and a colour chosen by
// name from the keyboard.
#include "support/userinput.h"
#include "ui/common/fontcolourdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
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

    // The font dialog's list of faces, styles or sizes, by the name a screen
    // reader reads for it (the heading of its column).
    static QListView *fontList(FontColourDialog &dialog, const QString &name)
    {
        auto *fonts = dialog.findChild<QWidget *>(QStringLiteral("fontChooser"));
        for (QListView *list : fonts->findChildren<QListView *>()) {
            if (list->accessibleName() == name)
                return list;
        }
        return nullptr;
    }

    // A face with a regular and a bold style and no italic: DejaVu Sans's
    // two upright files under another family name, of the same length.
    static QString addFaceWithoutItalic()
    {
        const QString family = QStringLiteral("Korvel Test");
        for (const char *file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            QFile font(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(file));
            if (!font.open(QIODevice::ReadOnly))
                return QString();
            QByteArray data = font.readAll();
            data.replace(QByteArray("DejaVu Sans"), family.toLatin1());
            const auto utf16be = [](const QString &text) {
                QByteArray bytes;
                for (const QChar c : text)
                    bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
                return bytes;
            };
            data.replace(utf16be(QStringLiteral("DejaVu Sans")), utf16be(family));
            if (QFontDatabase::addApplicationFontFromData(data) < 0)
                return QString();
        }
        return family;
    }

    QString m_faceWithoutItalic;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        m_faceWithoutItalic = addFaceWithoutItalic();
    }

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
        QListView *view = fontList(dialog, QStringList{"Font", "Font style", "Size"}.at(list));
        QVERIFY(view);
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        QTest::keyClick(view, Qt::Key(key));
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
    }

    // The dialog opens on the font it is given, upright and regular as
    // it is, whatever the face calls its styles ("Book", "Oblique", ...). A
    // style the face lacks gives the nearest of the same weight: italic asked
    // of a face without italic opens on the upright style of that weight,
    // never on another weight (it once opened on Bold, which OK then made the
    // text).
    void opensOnTheFontGiven_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("shownItalic");
        for (const char *family : {"DejaVu Sans", "DejaVu Serif", "Liberation Sans"}) {
            if (!QFontDatabase::hasFamily(QLatin1String(family)))
                continue;
            QTest::addRow("%s regular", family) << QString::fromLatin1(family) << false << false << false;
            QTest::addRow("%s bold", family) << QString::fromLatin1(family) << true << false << false;
            QTest::addRow("%s italic", family) << QString::fromLatin1(family) << false << true << true;
        }
        QTest::addRow("no italic face, italic") << m_faceWithoutItalic << false << true << false;
        QTest::addRow("no italic face, bold italic") << m_faceWithoutItalic << true << true << false;
    }

    void opensOnTheFontGiven()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, shownItalic);
        if (family.isEmpty())
            QSKIP("DejaVu Sans (fonts-dejavu-core) is not installed");
        QFont font(family, 8);
        font.setBold(bold);
        font.setItalic(italic);
        FontColourDialog dialog(font, Qt::black);
        const QFont shown = dialog.selectedFont();
        QCOMPARE(shown.family(), family);
        QCOMPARE(shown.pointSize(), 8);
        QCOMPARE(shown.bold(), bold);
        QCOMPARE(shown.italic(), shownItalic);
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
