#include "core/korvelerror.h"
#include "pages/pagetemplates.h"
#include "pages/pagewriter.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace korvel;

Q_DECLARE_METATYPE(PageKind)

namespace {

const QStringList &top(PageKind kind)
{
    return kind == PageKind::pkToc           ? PageTemplates::TOCTopRichEdit()
        : kind == PageKind::pkMenuWithButton ? PageTemplates::MenuTopRichEdit()
                                             : PageTemplates::MenuNoTopRichEdit();
}

const QStringList &bottom(PageKind kind)
{
    return kind == PageKind::pkToc           ? PageTemplates::TOCBottomRichEdit()
        : kind == PageKind::pkMenuWithButton ? PageTemplates::MenuBottomRichEdit()
                                             : PageTemplates::MenuNoBottomRichEdit();
}

} // namespace

class tst_PageWriter : public QObject
{
    Q_OBJECT

private:
    static void addKinds()
    {
        QTest::addColumn<PageKind>("kind");
        QTest::newRow("toc") << PageKind::pkToc;
        QTest::newRow("menu with button") << PageKind::pkMenuWithButton;
        QTest::newRow("menu no button") << PageKind::pkMenuNoButton;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void captions()
    {
        QCOMPARE(pageCaption(PageKind::pkToc), QStringLiteral("Table of Contents"));
        QCOMPARE(pageCaption(PageKind::pkMenuWithButton), QStringLiteral("Drop-Down Menu With Button"));
        QCOMPARE(pageCaption(PageKind::pkMenuNoButton), QStringLiteral("Drop-Down Menu No Button"));
    }

    void entryLine_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("toc");
        QTest::addColumn<QString>("menu");
        QTest::newRow("plain") << "a.htm"
                               << "Home"
                               << R"(<a href="a.htm">Home</a><br>)"
                               << R"(<OPTION VALUE="a.htm">Home</option>)";
        QTest::newRow("empty description") << "a.htm"
                                           << ""
                                           << R"(<a href="a.htm"></a><br>)"
                                           << R"(<OPTION VALUE="a.htm"></option>)";
        QTest::newRow("markup is not escaped") << "a b.htm"
                                               << R"( "Tom" & <b>Jerry</b> )"
                                               << R"(<a href="a b.htm"> "Tom" & <b>Jerry</b> </a><br>)"
                                               << R"(<OPTION VALUE="a b.htm"> "Tom" & <b>Jerry</b> </option>)";
        QTest::newRow("non-ASCII") << QStringLiteral("caf\u00e9.htm") << QStringLiteral("\u65e5\u672c")
                                   << QStringLiteral("<a href=\"caf\u00e9.htm\">\u65e5\u672c</a><br>")
                                   << QStringLiteral("<OPTION VALUE=\"caf\u00e9.htm\">\u65e5\u672c</option>");
    }

    void entryLine()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, description);
        QFETCH(QString, toc);
        QFETCH(QString, menu);
        QCOMPARE(EntryLine(PageKind::pkToc, fileName, description), toc);
        QCOMPARE(EntryLine(PageKind::pkMenuWithButton, fileName, description), menu);
        QCOMPARE(EntryLine(PageKind::pkMenuNoButton, fileName, description), menu);
    }

    // The page frames the entry lines with the kind's templates; the scratch
    // file holds the entry lines, each with CR LF, UTF-8.
    void pageAndScratchFile_data() { addKinds(); }

    void pageAndScratchFile()
    {
        QFETCH(PageKind, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList names{QStringLiteral("a.htm"), QStringLiteral("b.htm"), QStringLiteral("\u00fc.htm")};
        const QStringList descs{QStringLiteral("Home"), QStringLiteral("Second page"), QStringLiteral("\u00dcber")};

        const QStringList page = WritePage(kind, names, descs, dir.path());
        const QStringList &t = top(kind);
        const QStringList &b = bottom(kind);
        QCOMPARE(page.size(), t.size() + 3 + b.size());
        QCOMPARE(page.mid(0, t.size()), t);
        QCOMPARE(page.mid(t.size() + 3), b);
        const QStringList entries = page.mid(t.size(), 3);
        if (kind == PageKind::pkToc) {
            QCOMPARE(page.at(11), QStringLiteral("<a href=\"a.htm\">Home</a><br>")); // line 12
            QCOMPARE(page.at(12), QStringLiteral("<a href=\"b.htm\">Second page</a><br>"));
        } else {
            QCOMPARE(page.at(37), QStringLiteral("<OPTION VALUE=\"a.htm\">Home</option>")); // line 38
            QCOMPARE(page.at(38), QStringLiteral("<OPTION VALUE=\"b.htm\">Second page</option>"));
        }
        QCOMPARE(entries, entryLines(kind, names, descs));

        const QByteArray scratch = bytesOf(dir.filePath(QStringLiteral("1.tmp")));
        QCOMPARE(scratch, (entries.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        QVERIFY(scratch.contains("\xc3\x9c"
                                 "ber")); // UTF-8

        // The same page on plain values, without the scratch file.
        QCOMPARE(pageLines(kind, names, descs), page);
    }

    void emptyList_data()
    {
        QTest::addColumn<PageKind>("kind");
        QTest::addColumn<int>("lines");
        QTest::newRow("toc") << PageKind::pkToc << 16;
        QTest::newRow("menu with button") << PageKind::pkMenuWithButton << 44;
        QTest::newRow("menu no button") << PageKind::pkMenuNoButton << 43;
    }

    void emptyList()
    {
        QFETCH(PageKind, kind);
        QFETCH(int, lines);
        QTemporaryDir dir;
        const QString scratch = dir.filePath(QStringLiteral("1.tmp"));
        QVERIFY(put(scratch, "old entry lines\r\n"));
        const QStringList page = WritePage(kind, {}, {}, dir.path());
        QCOMPARE(page.size(), lines);
        QCOMPARE(page, top(kind) + bottom(kind));
        QVERIFY(QFileInfo::exists(scratch));
        QCOMPARE(QFileInfo(scratch).size(), 0);
        QCOMPARE(pageLines(kind, {}, {}), page);
    }

    // A description that holds line breaks (a title spanning lines) takes
    // several lines of the page; every kind of break cuts.
    void descriptionWithLineBreaks()
    {
        QTemporaryDir dir;
        const QStringList names{QStringLiteral("a.htm"), QStringLiteral("b.htm"), QStringLiteral("c.htm")};
        const QStringList descs{QStringLiteral("\r\nHome\r\n"), QStringLiteral("one\rtwo\nthree"),
                                QStringLiteral("last")};
        const QStringList page = WritePage(PageKind::pkToc, names, descs, dir.path());
        const QStringList expected{QStringLiteral("<a href=\"a.htm\">"),
                                   QStringLiteral("Home"),
                                   QStringLiteral("</a><br>"),
                                   QStringLiteral("<a href=\"b.htm\">one"),
                                   QStringLiteral("two"),
                                   QStringLiteral("three</a><br>"),
                                   QStringLiteral("<a href=\"c.htm\">last</a><br>")};
        QCOMPARE(page.mid(11, expected.size()), expected);
        QCOMPARE(page.size(), 11 + expected.size() + 5);
        QCOMPARE(page.mid(11 + expected.size()), PageTemplates::TOCBottomRichEdit());
        QCOMPARE(pageLines(PageKind::pkToc, names, descs), page);
    }

    // The one-pass bytes are the page's lines, each followed by CR LF, UTF-8.
    void pageBytesAreTheLines_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("descs");
        QTest::newRow("none") << QStringList() << QStringList();
        QTest::newRow("plain") << QStringList{"a.htm", "b c.htm"} << QStringList{"Home", ""};
        QTest::newRow("line breaks") << QStringList{"a.htm", "b.htm", "c\rd.htm"}
                                     << QStringList{"\r\nHome\r\n", "x\ry\nz\n\r", "end\r"};
        QTest::newRow("non-ASCII") << QStringList{QStringLiteral("\u00fc.htm"), QStringLiteral("e.htm")}
                                   << QStringList{QStringLiteral("\u65e5\u672c \U0001F680"),
                                                  QStringLiteral("\u00dcber")};
        QTest::newRow("lone surrogate") << QStringList{"a.htm"} << QStringList{QString(QChar(0xD800)) + "x"};
        QTest::newRow("extra descriptions") << QStringList{"a.htm"} << QStringList{"A", "B"};
    }

    void pageBytesAreTheLines()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, descs);
        for (PageKind kind : {PageKind::pkToc, PageKind::pkMenuWithButton, PageKind::pkMenuNoButton}) {
            const QStringList lines = pageLines(kind, names, descs);
            QCOMPARE(pageBytes(kind, names, descs),
                     (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        }
        if (!names.isEmpty())
            QCOMPARE(errorOf([&] { pageBytes(PageKind::pkToc, names, {}); }),
                     QStringLiteral("List index out of bounds (0)"));
    }

    void writingTwiceGivesTheSame()
    {
        QTemporaryDir dir;
        const QString scratch = dir.filePath(QStringLiteral("1.tmp"));
        QVERIFY(put(scratch, QByteArray(10000, 'x'))); // a longer old file is replaced whole
        const QStringList names{QStringLiteral("a.htm")};
        const QStringList descs{QStringLiteral("Home")};
        const QStringList first = WritePage(PageKind::pkMenuNoButton, names, descs, dir.path());
        const QByteArray bytes = bytesOf(scratch);
        QCOMPARE(bytes, QByteArray("<OPTION VALUE=\"a.htm\">Home</option>\r\n"));
        QCOMPARE(WritePage(PageKind::pkMenuNoButton, names, descs, dir.path()), first);
        QCOMPARE(bytesOf(scratch), bytes);
    }

    // Extra descriptions are not used; a missing one stops the write before
    // the scratch file is touched.
    void descriptionListLengths()
    {
        QTemporaryDir dir;
        const QString scratch = dir.filePath(QStringLiteral("1.tmp"));
        const QStringList names{QStringLiteral("a.htm"), QStringLiteral("b.htm"), QStringLiteral("c.htm")};

        const QStringList longer =
            WritePage(PageKind::pkToc, names.mid(0, 1), {QStringLiteral("A"), QStringLiteral("B")}, dir.path());
        QCOMPARE(longer.size(), 11 + 1 + 5);
        QCOMPARE(bytesOf(scratch), QByteArray("<a href=\"a.htm\">A</a><br>\r\n"));

        const QByteArray before = bytesOf(scratch);
        QCOMPARE(errorOf([&] { WritePage(PageKind::pkToc, names, {QStringLiteral("A")}, dir.path()); }),
                 QStringLiteral("List index out of bounds (1)"));
        QCOMPARE(bytesOf(scratch), before);
        QCOMPARE(errorOf([&] { pageLines(PageKind::pkMenuWithButton, names, {}); }),
                 QStringLiteral("List index out of bounds (0)"));

        QTemporaryDir fresh;
        QCOMPARE(errorOf([&] { WritePage(PageKind::pkToc, names, {}, fresh.path()); }),
                 QStringLiteral("List index out of bounds (0)"));
        QVERIFY(!QFileInfo::exists(fresh.filePath(QStringLiteral("1.tmp"))));
    }

    void scratchFileCannotBeCreated()
    {
        QTemporaryDir dir;
        const QString gone = dir.filePath(QStringLiteral("gone"));
        QCOMPARE(errorOf([&] { WritePage(PageKind::pkToc, {QStringLiteral("a.htm")}, {QStringLiteral("A")}, gone); }),
                 QStringLiteral("Cannot create file %1/1.tmp").arg(gone));

        // A directory in the way of the scratch file.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("1.tmp")));
        QCOMPARE(errorOf([&] { WritePage(PageKind::pkToc, {}, {}, dir.path()); }),
                 QStringLiteral("Cannot create file %1/1.tmp").arg(dir.path()));
    }

    void emptyProjectDirectoryMeansTheRoot()
    {
        if (QFileInfo(QStringLiteral("/")).isWritable())
            QSKIP("the root directory is writable here; not writing into it");
        QCOMPARE(errorOf([&] { WritePage(PageKind::pkToc, {}, {}, QString()); }),
                 QStringLiteral("Cannot create file /1.tmp"));
    }
};

QTEST_GUILESS_MAIN(tst_PageWriter)
#include "tst_pagewriter.moc"
