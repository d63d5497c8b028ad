// The pictures of the message boxes and of the buttons, on a screen scaled
// to 200 % (QT_SCALE_FACTOR, 2 unless the test is run with another): each is
// drawn with the screen's pixels, twice its size in the window's units at
// 200 %, not a smaller picture blown up.

#include "app/programwindows.h"
#include "support/userinput.h"
#include "ui/common/programlook.h"
#include "ui/common/userdialogs.h"
#include "ui/editor/tform3.h"
#include "ui/main/tform2.h"

#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <functional>

using ShowBox = std::function<void()>;
Q_DECLARE_METATYPE(ShowBox)

namespace {

// What is wrong with a picture shown at size (in the window's units) on a
// screen of ratio: "" when it has the screen's pixels.
QString unsharp(const QPixmap &shown, QSize size, qreal ratio)
{
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (shown.isNull())
        return QStringLiteral("no picture");
    if (!qFuzzyCompare(shown.devicePixelRatio(), ratio) || shown.size() != pixels)
        return QStringLiteral("%1 by %2 pixels at ratio %3 for %4 by %5 pixels")
            .arg(shown.width())
            .arg(shown.height())
            .arg(shown.devicePixelRatio())
            .arg(pixels.width())
            .arg(pixels.height());
    return {};
}

// A button's picture as the style asks for it when it paints the button,
// and what is wrong with it; a picture chosen from images of fixed sizes is
// scaled, not drawn, at a size it lacks.
QString unsharpButton(QAbstractButton *button)
{
    const QIcon icon = button->icon();
    if (!icon.availableSizes().isEmpty())
        return QStringLiteral("%1: images of fixed sizes").arg(button->objectName());
    const QString wrong = unsharp(icon.pixmap(button->iconSize(), button->devicePixelRatio()), button->iconSize(),
                                  button->devicePixelRatio());
    return wrong.isEmpty() ? wrong : button->objectName() + QStringLiteral(": ") + wrong;
}

} // namespace

class TestSharpIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        applyProgramLook(*qApp);
        QVERIFY(qApp->devicePixelRatio() > 1);
    }
    void cleanup() { userinput::verifyOpened(); }

    // The program's own boxes, as a handler opens them.
    void messageBoxes_data()
    {
        QTest::addColumn<ShowBox>("show");
        QTest::addColumn<int>("icon");
        QTest::newRow("question") << ShowBox([] { userDialogs().confirm(nullptr, QStringLiteral("Exit?"), false); })
                                  << int(QMessageBox::Question);
        QTest::newRow("information") << ShowBox([] { userDialogs().information(nullptr, QStringLiteral("Done.")); })
                                     << int(QMessageBox::Information);
        QTest::newRow("warning") << ShowBox([] {
            userDialogs().confirmSave(nullptr, QStringLiteral("Changed on disk."), QStringLiteral("Save"));
        }) << int(QMessageBox::Warning);
        QTest::newRow("critical") << ShowBox([] { userDialogs().error(nullptr, QStringLiteral("Cannot open file")); })
                                  << int(QMessageBox::Critical);
    }
    void messageBoxes()
    {
        QFETCH(ShowBox, show);
        QFETCH(int, icon);
        QString wrong = QStringLiteral("not seen");
        userinput::whenModalOpens([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            const auto *label = modal->findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
            if (!box || int(box->icon()) != icon || !label) {
                wrong = QStringLiteral("not the box with that icon");
            } else {
                const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
                wrong = unsharp(label->pixmap(), QSize(size, size), box->devicePixelRatio());
            }
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        show();
        QCOMPARE(wrong, QString());
    }

    // The directory dialog's OK and Cancel, the editor's Open, Save and
    // browser buttons.
    void buttons()
    {
        ProgramWindows windows;
        windows.Form2->show();
        windows.Form3->show();
        QStringList wrong;
        for (const char *name : {"BitBtn1", "BitBtn2"})
            wrong.append(unsharpButton(windows.Form2->findChild<QAbstractButton *>(QLatin1String(name))));
        for (const char *name : {"SpeedButton1", "SpeedButton2", "SpeedButton9"})
            wrong.append(unsharpButton(windows.Form3->findChild<QAbstractButton *>(QLatin1String(name))));
        wrong.removeAll(QString());
        QCOMPARE(wrong, QStringList());
        windows.Form2->hide();
        windows.Form3->hide();
    }
};

int main(int argc, char *argv[])
{
    // Before the application: the screen's scale is read as it starts.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestSharpIcons test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sharpicons.moc"
