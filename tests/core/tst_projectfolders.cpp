// Where a project lives: the project directory the entries' paths are
// formed from, and the current folder relative names are resolved in.

#include "core/projectfolders.h"

#include <QDir>
#include <QTest>

using namespace korvel;

// Two values are followed here: the project directory, held without a closing separator so that
// the root is an empty string, and the current folder, where the root stays "/". Mixing them up
// shows at the root first.
class TestProjectFolders : public QObject
{
    Q_OBJECT

private slots:
    void entryPath_data();
    void entryPath();
    void projectDirectoryFor_data();
    void projectDirectoryFor();
    void followsTheDirectoryShown();
    void absolutePath();
};

// Each row sets a directory, drops one trailing separator and then forms an entry's path as
// directory, "/" and name.
void TestProjectFolders::entryPath_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shownDirectory"); // after a selection
    QTest::addColumn<QString>("path");
    QTest::newRow("directory") << "/srv/web"
                               << "a.htm"
                               << "/srv/web"
                               << "/srv/web/a.htm";
    // The empty string stands for the root: "" + "/" + "a.htm" gives "/a.htm". Holding "/" instead
    // would give "//a.htm".
    QTest::newRow("root held as empty") << ""
                                        << "a.htm"
                                        << ""
                                        << "/a.htm";
    QTest::newRow("trailing separator removed") << "/srv/web/"
                                                << "a.htm"
                                                << "/srv/web"
                                                << "/srv/web/a.htm";
    // Just one separator goes, so "/srv/web//" is held as "/srv/web/" and the joined path keeps a
    // double slash. Paths are put together as text and not tidied.
    QTest::newRow("only one removed") << "/srv/web//"
                                      << "a.htm"
                                      << "/srv/web/"
                                      << "/srv/web//a.htm";
    QTest::newRow("root with separator") << "/"
                                         << "a.htm"
                                         << ""
                                         << "/a.htm";
    QTest::newRow("name with a directory part") << "/srv"
                                                << "sub/a.htm"
                                                << "/srv"
                                                << "/srv/sub/a.htm";
    // The result is a file path, not a URL: the space, "#" and "é" stay as they are, with no
    // percent-encoding.
    QTest::newRow("spaces and non-ASCII") << "/srv/my site" << QString::fromUtf8("é #1.htm") << "/srv/my site"
                                          << QString::fromUtf8("/srv/my site/é #1.htm");
}

void TestProjectFolders::entryPath()
{
    QFETCH(QString, directory);
    QFETCH(QString, name);
    QFETCH(QString, shownDirectory);
    QFETCH(QString, path);

    ProjectFolders folders;
    folders.setProjectDirectory(directory);
    // Must come before both checks, since the expected columns describe the directory after the
    // separator has been dropped.
    folders.dropTrailingSeparator();
    QCOMPARE(folders.projectDirectory(), shownDirectory);
    QCOMPARE(folders.entryPath(name), path);
}

// Only the bare root is changed, to the empty form. "/home/x/" keeps its separator, so a caller
// that wants it gone has to drop it separately.
void TestProjectFolders::projectDirectoryFor_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("projectDirectory");
    QTest::newRow("root") << "/"
                          << "";
    QTest::newRow("directory") << "/home/x"
                               << "/home/x";
    QTest::newRow("trailing separator stays") << "/home/x/"
                                              << "/home/x/";
    QTest::newRow("empty") << ""
                           << "";
}

void TestProjectFolders::projectDirectoryFor()
{
    QFETCH(QString, directory);
    QFETCH(QString, projectDirectory);
    // The namespace is spelled out because the test slot of the same name hides the function here.
    QCOMPARE(korvel::projectDirectoryFor(directory), projectDirectory);
}

void TestProjectFolders::followsTheDirectoryShown()
{
    ProjectFolders folders;
    // At start: the folder the program was started in, no project directory.
    QCOMPARE(folders.currentFolder(), QDir::currentPath());
    // This equals the value held for the root, so an empty project directory alone does not tell
    // "not set yet" from "/".
    QCOMPARE(folders.projectDirectory(), QString());

    // One call moves both values together.
    folders.directoryShown("/srv/web");
    QCOMPARE(folders.currentFolder(), "/srv/web");
    QCOMPARE(folders.projectDirectory(), "/srv/web");
    QCOMPARE(folders.inCurrentFolder("l1"), "/srv/web/l1");

    // At the root the two differ, "/" against "", and still both ways of joining must give a
    // single slash: "/l1" and "/a.htm".
    folders.directoryShown("/");
    QCOMPARE(folders.currentFolder(), "/");
    QCOMPARE(folders.projectDirectory(), "");
    QCOMPARE(folders.inCurrentFolder("l1"), "/l1");
    QCOMPARE(folders.entryPath("a.htm"), "/a.htm");
}

void TestProjectFolders::absolutePath()
{
    ProjectFolders folders;
    folders.setCurrentFolder("/srv/site");
    QCOMPARE(folders.absolutePath("page.htm"), "/srv/site/page.htm");
    // The editor names the output pane's page by its kind: not a file, but
    // still a name in the current folder.
    QCOMPARE(folders.absolutePath("Table of Contents"), "/srv/site/Table of Contents");
    // A name that is already absolute ignores the current folder.
    QCOMPARE(folders.absolutePath("/other/a.htm"), "/other/a.htm");
    // An empty name gives the folder itself, with no separator added at the end.
    QCOMPARE(folders.absolutePath(""), "/srv/site");
}

// A core application is enough, as these checks only handle path strings.
QTEST_GUILESS_MAIN(TestProjectFolders)
#include "tst_projectfolders.moc"
