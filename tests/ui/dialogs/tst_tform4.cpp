// The page templates holder: each text control holds the template it is
// named after, line for line.
#include "pages/pagetemplates.h"
#include "ui/dialogs/tform4.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace korvel;

class TestTForm4 : public QObject
{
    Q_OBJECT
private slots:
    void controlsHoldTheirTemplates_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("lines");
        // Each row gives the control's name twice, as the label in the test output and as the
        // value passed on, and takes the expected lines straight from PageTemplates, so no
        // template text is repeated here.
        QTest::newRow("TOCTopRichEdit") << "TOCTopRichEdit" << PageTemplates::TOCTopRichEdit();
        QTest::newRow("TOCBottomRichEdit") << "TOCBottomRichEdit" << PageTemplates::TOCBottomRichEdit();
        QTest::newRow("MenuTopRichEdit") << "MenuTopRichEdit" << PageTemplates::MenuTopRichEdit();
        QTest::newRow("MenuBottomRichEdit") << "MenuBottomRichEdit" << PageTemplates::MenuBottomRichEdit();
        QTest::newRow("MenuNoTopRichEdit") << "MenuNoTopRichEdit" << PageTemplates::MenuNoTopRichEdit();
        QTest::newRow("MenuNoBottomRichEdit") << "MenuNoBottomRichEdit" << PageTemplates::MenuNoBottomRichEdit();
        QTest::newRow("HTMLCode") << "HTMLCode" << PageTemplates::HTMLCode();
    }
    void controlsHoldTheirTemplates()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, lines);
        TForm4 form;
        // Comparing whole lists checks the number of lines too, so a blank line lost or added at
        // the end of a template fails.
        QCOMPARE(form.templateLines(control), lines);
        // findChild matches both type and object name, so the control must be a real text edit
        // under exactly this name.
        QVERIFY(form.findChild<QPlainTextEdit *>(control));
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(TestTForm4)
#include "tst_tform4.moc"
