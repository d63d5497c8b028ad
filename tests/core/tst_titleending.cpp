/*
 * Checks how the ending shared by a set of page titles is found and cut off. One table feeds both
 * functions: commonTitleEnding must name the ending, separator included, and trimCommonTitleEnding
 * must return the titles without it, in the same order. Where the expected ending is empty, the
 * list is expected back unchanged.
 */
#include "core/titleending.h"

#include <QTest>

using namespace korvel;
using namespace Qt::StringLiterals;

class tst_TitleEnding : public QObject
{
    Q_OBJECT

private slots:
    void trims_data()
    {
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<QStringList>("trimmed");
        QTest::addColumn<QString>("ending");

        // The ending arrives as a narrow string and is decoded as UTF-8, which matters for the row
        // with the em dash.
        const auto row = [](const char *name, QStringList in, QStringList out, const char *ending) {
            QTest::newRow(name) << in << out << QString::fromUtf8(ending);
        };
        row("em dash, the site's documentation",
            {u"Lists \u2014 Python 3.11 documentation"_s, u"Tuples \u2014 Python 3.11 documentation"_s},
            {u"Lists"_s, u"Tuples"_s}, "\u2014 Python 3.11 documentation");
        row("hyphen", {u"std::vector - cppreference.com"_s, u"std::map - cppreference.com"_s},
            {u"std::vector"_s, u"std::map"_s}, "- cppreference.com");
        row("bar", {u"Home | My Site"_s, u"About | My Site"_s, u"Contact us | My Site"_s},
            {u"Home"_s, u"About"_s, u"Contact us"_s}, "| My Site");
        // Both separators belong to the shared part, so the cut is at the first one and leaves
        // "A", not "A - Guide".
        row("the longest ending all share", {u"A - Guide - Site"_s, u"B - Guide - Site"_s}, {u"A"_s, u"B"_s},
            "- Guide - Site");
        row("only the part all share", {u"A - One - Site"_s, u"B - Two - Site"_s}, {u"A - One"_s, u"B - Two"_s},
            "- Site");
        // The reference is kept as it is written, not turned into a dash, and so appears in the
        // ending.
        row("a character reference as separator", {u"Intro &mdash; Docs"_s, u"Setup &mdash; Docs"_s},
            {u"Intro"_s, u"Setup"_s}, "&mdash; Docs");
        // The line break and spaces before the hyphen count like the single space in the other
        // title, and those at the end are ignored.
        row("white space at the ends and a title over two lines", {u"Lists\r\n  - Docs \r\n"_s, u"Sets - Docs"_s},
            {u"Lists"_s, u"Sets"_s}, "- Docs");
        // The titles share "e-mail", but this hyphen has no white space around it and does not
        // separate anything.
        row("never inside a word: e-mail", {u"Send e-mail"_s, u"Read e-mail"_s}, {u"Send e-mail"_s, u"Read e-mail"_s},
            "");
        row("no separator before the shared words", {u"Red apples"_s, u"Green apples"_s},
            {u"Red apples"_s, u"Green apples"_s}, "");
        row("one description does not share it", {u"A - Site"_s, u"B - Site"_s, u"c.htm"_s},
            {u"A - Site"_s, u"B - Site"_s, u"c.htm"_s}, "");
        // Cutting "- Part - Site" would leave the second title empty, so both lose just "- Site".
        row("never empties a description: the shorter ending is taken", {u"A - Part - Site"_s, u"- Part - Site"_s},
            {u"A - Part"_s, u"- Part"_s}, "- Site");
        // The second title has nothing besides the ending, so neither is cut and even its leading
        // space stays.
        row("never empties a description: nothing when no ending leaves text", {u"Intro - Site"_s, u" - Site"_s},
            {u"Intro - Site"_s, u" - Site"_s}, "");
        // The whole text is shared here, yet the cut still begins at the separator.
        row("all the same", {u"Page - Site"_s, u"Page - Site"_s}, {u"Page"_s, u"Page"_s}, "- Site");
        // A single title has nothing to share an ending with, so it stays whole.
        row("one description", {u"Page - Site"_s}, {u"Page - Site"_s}, "");
        row("none", QStringList(), QStringList(), "");
    }

    void trims()
    {
        QFETCH(QStringList, descriptions);
        QFETCH(QStringList, trimmed);
        QFETCH(QString, ending);
        // Both calls get the same list, so the trimmed titles and the reported ending have to
        // agree with each other.
        QCOMPARE(trimCommonTitleEnding(descriptions), trimmed);
        QCOMPARE(commonTitleEnding(descriptions), ending);
    }
};

QTEST_GUILESS_MAIN(tst_TitleEnding)
#include "tst_titleending.moc"
