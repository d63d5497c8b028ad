#include "pages/pagetemplates.h"

#include <QLocale>
#include <QSet>
#include <QTest>

using namespace korvel;

using namespace PageTemplates;

class tst_PageTemplates : public QObject
{
    Q_OBJECT

private:
    static QString menuRule() { return QStringLiteral("<!") + QString(74, u'-') + QStringLiteral(">"); }
    static QString tocRule() { return QStringLiteral("<!") + QString(64, u'-') + QStringLiteral(">"); }

    // 1-based line numbers where two templates differ.
    static QList<int> differingLines(const QStringList &a, const QStringList &b)
    {
        QList<int> result;
        for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i)
            if (a.value(i, QStringLiteral("<missing>")) != b.value(i, QStringLiteral("<missing>")))
                result.append(int(i + 1));
        return result;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void sizesAndPlainLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("count");
        QTest::newRow("TOCTopRichEdit") << TOCTopRichEdit() << 11;
        QTest::newRow("TOCBottomRichEdit") << TOCBottomRichEdit() << 5;
        QTest::newRow("MenuTopRichEdit") << MenuTopRichEdit() << 37;
        QTest::newRow("MenuBottomRichEdit") << MenuBottomRichEdit() << 7;
        QTest::newRow("MenuNoTopRichEdit") << MenuNoTopRichEdit() << 37;
        QTest::newRow("MenuNoBottomRichEdit") << MenuNoBottomRichEdit() << 6;
        QTest::newRow("HTMLCode") << HTMLCode() << 24;
    }

    void sizesAndPlainLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, count);
        QCOMPARE(lines.size(), count);
        for (const QString &line : lines) {
            QVERIFY2(!line.contains(u'\t') && !line.contains(u'\r') && !line.contains(u'\n'), qPrintable(line));
            // Only a line that is exactly "if " ends with a space.
            if (line.endsWith(u' '))
                QCOMPARE(line, QStringLiteral("if "));
            for (QChar c : line)
                QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7F, qPrintable(line));
        }
        // The text form is every line with CR LF behind it, the last included.
        const QString text = textForm(lines);
        QCOMPARE(text.count(QStringLiteral("\r\n")), count);
        QVERIFY(text.endsWith(lines.last() + QStringLiteral("\r\n")));
        QCOMPARE(text, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    void textFormOfNothingIsEmpty() { QCOMPARE(textForm({}), QString()); }

    void tableOfContents()
    {
        const QStringList &top = TOCTopRichEdit();
        QCOMPARE(top.first(), QStringLiteral("<HTML>"));
        QCOMPARE(top.at(4), QStringLiteral("<BODY BGCOLOR=\"#FBFFC4\">"));
        QCOMPARE(top.at(9), tocRule());
        QCOMPARE(top.at(9).size(), 67);
        QVERIFY(textForm(top).endsWith(QStringLiteral("<!--start of toc code - Begin copying here!-->\r\n")));
        QCOMPARE(TOCBottomRichEdit().first(), QStringLiteral("<!-- End of code - Stop copying here!-->"));
        QCOMPARE(TOCBottomRichEdit().last(), QStringLiteral("</HTML>"));
    }

    void menuTopsDifferInTwoLines()
    {
        const QStringList &button = MenuTopRichEdit();
        const QStringList &noButton = MenuNoTopRichEdit();
        QCOMPARE(differingLines(button, noButton), QList<int>({30, 35}));

        QCOMPARE(button.at(29), menuRule());
        QCOMPARE(noButton.at(29), QString());
        QCOMPARE(button.at(34), QStringLiteral("<FORM name=form763><SELECT NAME=\"select763\" SIZE=\"1\">"));
        QCOMPARE(
            noButton.at(34),
            QStringLiteral("<FORM name=form763><SELECT NAME=\"select763\" SIZE=\"1\" onChange=\"goToPage763()\">"));

        for (const QStringList *top : {&button, &noButton}) {
            QCOMPARE(top->at(11), QStringLiteral("if "));
            QCOMPARE(top->at(12), QStringLiteral("("));
            QCOMPARE(top->at(2), QStringLiteral("<TITLE>My Drop-Down Menu</TITLE>"));
            QCOMPARE(top->at(26), QStringLiteral("<H1>My Drop Down Menu With a Button</H1>"));
            QCOMPARE(top->at(13), QStringLiteral("document.form763.select763.options[PageIndex2].value != \"none\""));
            QCOMPARE(top->at(21), QStringLiteral("<!----end of head code - ---->"));
            QCOMPARE(top->at(3), menuRule());
            QCOMPARE(top->at(22), menuRule());
            // The page's entry lines follow the pre-selected first option,
            // which closes in upper case.
            QCOMPARE(top->last(), QStringLiteral("<OPTION VALUE=\"none\" SELECTED>Select a page and go</OPTION>"));
        }
        QCOMPARE(menuRule().size(), 77);
    }

    void menuBottomsDifferOnlyInTheButton()
    {
        QStringList button = MenuBottomRichEdit();
        QCOMPARE(button.at(1),
                 QStringLiteral("<INPUT TYPE=\"BUTTON\" NAME=\"B2\" VALUE=\"Go to Article ...\" "
                                "ONCLICK=\"goToPage763()\">"));
        button.removeAt(1);
        QCOMPARE(button, MenuNoBottomRichEdit());
        QCOMPARE(MenuNoBottomRichEdit().at(4), menuRule());
        QCOMPARE(MenuNoBottomRichEdit().last(), QStringLiteral("<HR></CENTER></BODY></HTML>"));
    }

    void newFileSkeleton()
    {
        const QStringList &code = HTMLCode();
        QSet<int> empty;
        for (qsizetype i = 0; i < code.size(); ++i)
            if (code.at(i).isEmpty())
                empty.insert(int(i + 1));
        QCOMPARE(empty, QSet<int>({8, 9, 13, 16, 17, 18, 19, 20, 21, 22}));
        QCOMPARE(code.at(3), QStringLiteral("<META NAME=\"KEYWORDS\" CONTENT=\"MY FILE\">"));
        QCOMPARE(code.at(14), QStringLiteral("<H1>My Heading</H1>"));
        QCOMPARE(code.last(), QStringLiteral("</HTML>"));
    }
};

QTEST_GUILESS_MAIN(tst_PageTemplates)
#include "tst_pagetemplates.moc"
