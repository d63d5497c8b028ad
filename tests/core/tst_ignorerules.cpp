// The patterns of .korvelignore and korvel-cli --exclude, as .gitignore
// takes them, over the relative paths of a listing.

#include "core/ignorerules.h"

#include <QTest>

using namespace korvel;

// Each row gives the text of an ignore file, a listing and the paths expected to remain. The last
// test covers how rules from a folder's file and from options are combined.
class tst_IgnoreRules : public QObject
{
    Q_OBJECT

private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("listing");
        QTest::addColumn<QStringList>("kept");
        // One listing serves all the rows, so each row also shows what its pattern must leave
        // alone. The odd names at the end begin with or hold characters that have a meaning in
        // patterns.
        const QStringList tree{
            "index.htm",     "draft.htm",       "404.html",    "docs/index.htm", "docs/draft.htm", "docs/old/draft.htm",
            "private/a.htm", "a/private/b.htm", "my page.htm", "[x].htm",        "x.htm",          "#notes.htm",
            "!bang.htm"};
        // Removes the given paths from a copy of the tree and keeps the order, which the
        // comparison with filter() needs. A misspelt path is silently ignored here and then shows
        // up as a failing row.
        auto without = [&](const QStringList &gone) {
            QStringList kept = tree;
            for (const QString &g : gone)
                kept.removeAll(g);
            return kept;
        };
        QTest::newRow("none") << QString() << tree << tree;
        QTest::newRow("comments and blank lines") << "# draft.htm\n\n   \n" << tree << tree;
        QTest::newRow("a name matches at any depth")
            << "draft.htm" << tree << without({"draft.htm", "docs/draft.htm", "docs/old/draft.htm"});
        QTest::newRow("a leading slash anchors") << "/draft.htm" << tree << without({"draft.htm"});
        QTest::newRow("a slash inside anchors") << "docs/draft.htm" << tree << without({"docs/draft.htm"});
        QTest::newRow("* does not cross /") << "docs/*.htm" << tree << without({"docs/index.htm", "docs/draft.htm"});
        QTest::newRow("leading **/") << "**/old/draft.htm" << tree << without({"docs/old/draft.htm"});
        QTest::newRow("/**/ takes no folders too")
            << "docs/**/draft.htm" << tree << without({"docs/draft.htm", "docs/old/draft.htm"});
        QTest::newRow("trailing /**") << "docs/**" << tree
                                      << without({"docs/index.htm", "docs/draft.htm", "docs/old/draft.htm"});
        QTest::newRow("a folder at any depth") << "private/" << tree << without({"private/a.htm", "a/private/b.htm"});
        QTest::newRow("an anchored folder") << "/private/" << tree << without({"private/a.htm"});
        QTest::newRow("a trailing slash is for folders only") << "draft.htm/" << tree << tree;
        // A pattern has to cover the whole name, so *.htm never touches 404.html. The second line
        // has no slash, so it brings back docs/index.htm as well as index.htm.
        QTest::newRow("! takes back") << "*.htm\n!index.htm" << tree
                                      << QStringList{"index.htm", "404.html", "docs/index.htm"};
        QTest::newRow("the last match decides") << "!index.htm\n*.htm" << tree << QStringList{"404.html"};
        // The pattern leaves out the folder itself, so the later "!" line has no effect on what
        // lies below it.
        QTest::newRow("nothing in a left-out folder is taken back")
            << "docs/\n!docs/index.htm" << tree << without({"docs/index.htm", "docs/draft.htm", "docs/old/draft.htm"});
        // Here the pattern matches the entries of docs one by one. docs/index.htm can be taken
        // back, while the subfolder docs/old stays out along with its draft.htm.
        QTest::newRow("but a file in a folder's contents is")
            << "docs/*\n!docs/index.htm" << tree << without({"docs/draft.htm", "docs/old/draft.htm"});
        QTest::newRow("a name with a space") << "my page.htm" << tree << without({"my page.htm"});
        QTest::newRow("trailing spaces are dropped") << "x.htm   " << tree << without({"x.htm"});
        // The set stands for the single letter x, so the file really named [x].htm is kept.
        QTest::newRow("brackets are a set") << "[x].htm" << tree << without({"x.htm"});
        QTest::newRow("escaped brackets are plain") << "\\[x\\].htm" << tree << without({"[x].htm"});
        // 404.html also begins with a character outside a-z, but it stays because its ending is
        // not .htm.
        QTest::newRow("a set with a range and a negation")
            << "[!a-z]*.htm" << tree << without({"[x].htm", "#notes.htm", "!bang.htm"});
        QTest::newRow("escaped # and !") << "\\#notes.htm\n\\!bang.htm" << tree << without({"#notes.htm", "!bang.htm"});
        // The first pattern would take docs/index.htm if "?" could stand for a slash. The second
        // is compared with the last part of the path, so it finds private/a.htm too.
        QTest::newRow("? is one character, never /")
            << "docs?index.htm\n?.htm" << tree << without({"x.htm", "private/a.htm", "a/private/b.htm"});
        QTest::newRow("letter case counts") << "INDEX.HTM" << tree << tree;
        // A carriage return left on the line would become part of the pattern, and nothing would
        // match.
        QTest::newRow("CR LF lines") << "404.html\r\ndraft.htm\r\n"
                                     << tree
                                     << without({"404.html", "draft.htm", "docs/draft.htm", "docs/old/draft.htm"});
    }
    void rules()
    {
        QFETCH(QString, lines);
        QFETCH(QStringList, listing);
        QFETCH(QStringList, kept);
        IgnoreRules rules;
        rules.addLines(lines);
        QCOMPARE(rules.filter(listing), kept);
        // The verdict on a single path must agree with the filtered list. The listing holds no
        // name twice, so contains() is enough to tell.
        for (const QString &path : listing)
            QCOMPARE(rules.isExcluded(path), !kept.contains(path));
    }

    void excludeOptionsFollowTheFile()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(IgnoreFileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("*.html\n");
        // Closing writes out the buffered line before forFolder reads the file.
        file.close();
        // The option is added after the file's lines and the last match decides, so "!keep.html"
        // overrides "*.html" for that one name while a.html stays out.
        const IgnoreRules rules = IgnoreRules::forFolder(dir.path(), {"!keep.html"});
        QCOMPARE(rules.filter({"a.html", "keep.html", "b.htm"}), (QStringList{"keep.html", "b.htm"}));
        // A folder without an ignore file gives an empty set of rules and no error.
        QVERIFY(IgnoreRules::forFolder(dir.filePath("none")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_IgnoreRules)
#include "tst_ignorerules.moc"
