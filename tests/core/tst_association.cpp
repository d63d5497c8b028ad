/*
 * Pins down how a file extension becomes the command line of the program that opens it, using fake
 * XDG directories. The lookup goes from extension to MIME type, through the mimeapps.list files
 * and mimeinfo.cache to a desktop entry, and from its Exec value to a cleaned command; some tests
 * take single steps, others the whole path through GetProgramAssociation(). The environment
 * variables and the temporary folder are shared state: init() sets them up before every test
 * function and data row, and cleanup() takes them down again. The MIME type lookup has to run once
 * before the first init(), which initTestCase() sees to.
 */
#include "core/association.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace korvel;

// Each test builds fake desktop directories in a temporary folder and points
// the XDG variables at them.
class tst_Association : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clean_data();
    void clean();
    void splitExec_data();
    void splitExec();
    void commandLineFromExec_data();
    void commandLineFromExec();

    void mimeType();
    void defaultApplicationAndPrecedence();
    void desktopSpecificListsComeFirst();
    void missingEntriesAreSkipped();
    void addedAssociationsAreTheFallback();
    void entryInSubfolder();
    void desktopEntryEscapes();
    void nothingFound();

private:
    // Paths given to both helpers are relative to root and use forward slashes.
    void write(const QString &relativePath, const QByteArray &contents);
    void writeEntry(const QString &relativePath, const QByteArray &exec, const QByteArray &extra = {});

    // A new folder for each test, so lists and entries written by one test cannot be found by the
    // next. Resetting the pointer deletes the folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString root;
};

namespace {
// The variables cleanup() unsets. A test that sets another one has to add it here, or its value
// stays for the tests that follow.
const char *const variables[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                 "XDG_CURRENT_DESKTOP"};
}

void tst_Association::initTestCase()
{
    // Fixes the default locale so that results do not depend on the settings of the machine.
    QLocale::setDefault(QLocale::c());
    // Load the MIME database while the data directories are still the system's.
    QCOMPARE(Association::mimeTypeForExtension(QStringLiteral("htm")), QStringLiteral("text/html"));
}

void tst_Association::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Without a valid folder root would be meaningless, and a failure in init() makes Qt Test skip
    // the test function.
    QVERIFY(m_dir->isValid());
    root = m_dir->path();
    for (const char *d :
         {"home/config", "etc/xdg", "home/data/applications", "usr/share/applications", "usr/local/share/applications"})
        QVERIFY(QDir().mkpath(root + u'/' + QLatin1String(d)));
    // Environment values are bytes, so the path goes through the encoding used for file names.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/home/config")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root + QStringLiteral("/etc/xdg")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/home/data")));
    // A colon separates the directories, and the earlier one has precedence: usr/local/share is
    // searched before usr/share.
    qputenv("XDG_DATA_DIRS",
            QFile::encodeName(root + QStringLiteral("/usr/local/share:") + root + QStringLiteral("/usr/share")));
    // The desktop of the person running the tests would otherwise bring desktop-specific lists
    // into the lookup.
    qunsetenv("XDG_CURRENT_DESKTOP");
}

// Runs after a failed test too. The variables are unset, not put back to the values they had when
// the program started.
void tst_Association::cleanup()
{
    for (const char *v : variables)
        qunsetenv(v);
    m_dir.reset();
}

void tst_Association::write(const QString &relativePath, const QByteArray &contents)
{
    const QString path = root + u'/' + relativePath;
    // Creates the folders on the way, since a test may use one that init() did not make, such as
    // vendor in entryInSubfolder().
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(put(path, contents));
}

// Writes an entry whose exec text goes into the file as it is, so key file escapes in it count.
// extra adds lines to the main group, for example Hidden=true. The action group at the end has an
// Exec of its own: a reader that ran on past the main group could pick up "wrong".
void tst_Association::writeEntry(const QString &relativePath, const QByteArray &exec, const QByteArray &extra)
{
    write(relativePath,
          "[Desktop Entry]\nType=Application\nName=Browser\nExec=" + exec + "\n" + extra
              + "\n[Desktop Action new]\nExec=wrong %u\n");
}

void tst_Association::clean_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // The value starts with a quote, so the program is what stands between the quotes and the
    // option after them is dropped. In these raw strings the outer parentheses are not part of the
    // value.
    QTest::newRow("quoted path with options") << R"("/opt/Web Browser/browser" -nohome)"
                                              << "/opt/Web Browser/browser";
    QTest::newRow("quoted path and quoted placeholder") << R"("/opt/Web Browser/browser" "%1")"
                                                        << "/opt/Web Browser/browser";
    // Without quotes the options stay: the placeholder goes, and so does the space before it.
    QTest::newRow("unquoted path, option, placeholder") << "/usr/bin/browser -nohome %1"
                                                        << "/usr/bin/browser -nohome";
    // The value begins with a percent sign, so nothing is left in front of it and the result is
    // empty.
    QTest::newRow("environment reference first") << R"(%ProgramFiles%\Browser\browser.exe)"
                                                 << "";
    QTest::newRow("nothing") << ""
                             << "";
    QTest::newRow("bare path") << "/usr/bin/browser"
                               << "/usr/bin/browser";
    // Here the quotes and spaces stand at the very end and go together, which leaves no trailing
    // space. Compare the last row, where text follows the quotes and the space before the first
    // one stays.
    QTest::newRow("trailing spaces and quotes") << "/usr/bin/browser \" \""
                                                << "/usr/bin/browser";
    QTest::newRow("only quotes") << "\"\""
                                 << "";
    QTest::newRow("quote in the middle cuts, the space before it stays") << "/usr/bin/b \"x\" -y"
                                                                         << "/usr/bin/b ";
}

void tst_Association::clean()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(cleanProgramAssociation(value), expected);
}

void tst_Association::splitExec_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("plain") << "browser %u" << QStringList{"browser", "%u"};
    // Two spaces in a row separate arguments just as one does and give no empty argument. The
    // placeholder is kept as an argument of its own.
    QTest::newRow("options") << "/usr/bin/browser --new-window  %U"
                             << QStringList{"/usr/bin/browser", "--new-window", "%U"};
    QTest::newRow("quoted path") << R"("/opt/Web Browser/browser" %u)" << QStringList{"/opt/Web Browser/browser", "%u"};
    // Inside quotes a backslash before a quote, a dollar sign, a backquote or another backslash is
    // dropped and the character kept, so e\\f becomes e\f. The spaces inside the quotes do not
    // split.
    QTest::newRow("escapes inside quotes")
        << R"("a \"b\" \$c \`d\` e\\f" g)" << QStringList{R"(a "b" $c `d` e\f)", "g"};
    // Quotes may begin in the middle of a word: they are removed and the text joins what came
    // before.
    QTest::newRow("quotes joined to a word") << R"(--name="x y" z)" << QStringList{"--name=x y", "z"};
    // A pair of quotes with nothing between them is an argument, unlike extra spaces.
    QTest::newRow("empty quoted argument") << R"(a "" b)" << QStringList{"a", "", "b"};
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_Association::splitExec()
{
    QFETCH(QString, exec);
    QFETCH(QStringList, expected);
    QCOMPARE(Association::splitExec(exec), expected);
}

void tst_Association::commandLineFromExec_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("expected");

    QTest::newRow("path and %u") << "/usr/bin/browser %u"
                                 << "/usr/bin/browser";
    // An option survives if it stands before the placeholder and the path needs no quotes.
    QTest::newRow("option before %U is kept") << "/usr/bin/browser --private %U"
                                              << "/usr/bin/browser --private";
    // A path with a space ends up without its options, as in the first row of clean_data(): what
    // counts is the quoted part.
    QTest::newRow("quoted path with a space, options") << R"("/opt/Web Browser/browser" --new-window %u)"
                                                       << "/opt/Web Browser/browser";
    // The cut is made at the placeholder, so whatever follows it is lost.
    QTest::newRow("option after the placeholder goes") << "browser %u --x"
                                                       << "browser";
    QTest::newRow("no placeholder") << "/usr/bin/browser"
                                    << "/usr/bin/browser";
}

void tst_Association::commandLineFromExec()
{
    QFETCH(QString, exec);
    QFETCH(QString, expected);
    // Conversion and cleaning are tested as a pair, so the form the command line has between the
    // two steps is left open.
    QCOMPARE(cleanProgramAssociation(Association::execToCommandLine(exec)), expected);
}

void tst_Association::mimeType()
{
    QCOMPARE(Association::mimeTypeForExtension(QStringLiteral("htm")), QStringLiteral("text/html"));
    QCOMPARE(Association::mimeTypeForExtension(QStringLiteral("html")), QStringLiteral("text/html"));
    // An unknown extension gives an empty string, not some general type, and so does an empty
    // extension.
    QCOMPARE(Association::mimeTypeForExtension(QStringLiteral("nosuchextension42")), QString());
    QCOMPARE(Association::mimeTypeForExtension(QString()), QString());
}

// Adds lists from the lowest precedence to the highest, each naming a different program than the
// answer before, so every step must change the result. The lookup has to read the files again on
// each call; a remembered answer would fail here.
void tst_Association::defaultApplicationAndPrecedence()
{
    writeEntry(QStringLiteral("home/data/applications/user-browser.desktop"),
               "\"/opt/User Browser/browser\" --new-window %U");
    writeEntry(QStringLiteral("usr/share/applications/system-browser.desktop"), "/usr/bin/system-browser %u");

    // Only the system-wide list: its default.
    write(QStringLiteral("usr/share/applications/mimeapps.list"),
          "[Default Applications]\ntext/html=system-browser.desktop\n");
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QStringLiteral("/usr/bin/system-browser"));

    // A list in the configuration directories beats the data directories'.
    write(QStringLiteral("etc/xdg/mimeapps.list"), "[Default Applications]\ntext/html=user-browser.desktop;\n");
    // The semicolon after the id in this list is accepted, and --new-window is dropped because the
    // path is quoted.
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QStringLiteral("/opt/User Browser/browser"));

    // The user's own list beats both.
    write(QStringLiteral("home/config/mimeapps.list"),
          "# mine\n[Added Associations]\ntext/html=user-browser.desktop;\n\n"
          "[Default Applications]\r\ntext/plain=user-browser.desktop\r\ntext/html=system-browser.desktop\r\n");
    // The user's list also holds a comment, an added association for the other program, CRLF line
    // ends and a default for another type. None of these may affect the default for text/html.
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QStringLiteral("/usr/bin/system-browser"));
    QCOMPARE(GetProgramAssociation(QStringLiteral("html")), QStringLiteral("/usr/bin/system-browser"));

    // An entry in the user's data directory shadows the system's one of the same id.
    writeEntry(QStringLiteral("home/data/applications/system-browser.desktop"), "/home/me/bin/browser %u");
    // No list has changed here: the id is the same, but the user's data directory is searched
    // first for its entry.
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QStringLiteral("/home/me/bin/browser"));
}

// The three lists lie in one directory and differ in the program they name, so the answer shows
// which file was read first.
void tst_Association::desktopSpecificListsComeFirst()
{
    writeEntry(QStringLiteral("usr/share/applications/a.desktop"), "/usr/bin/a %u");
    writeEntry(QStringLiteral("usr/share/applications/b.desktop"), "/usr/bin/b %u");
    writeEntry(QStringLiteral("usr/share/applications/c.desktop"), "/usr/bin/c %u");
    write(QStringLiteral("home/config/mimeapps.list"), "[Default Applications]\ntext/html=a.desktop\n");
    write(QStringLiteral("home/config/second-mimeapps.list"), "[Default Applications]\ntext/html=b.desktop\n");
    write(QStringLiteral("home/config/first-mimeapps.list"), "[Default Applications]\ntext/html=c.desktop\n");

    // With XDG_CURRENT_DESKTOP unset by init(), the two prefixed lists are passed over.
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QStringLiteral("/usr/bin/a"));
    // The desktop name is lowercased to find the file, so Second leads to second-mimeapps.list.
    qputenv("XDG_CURRENT_DESKTOP", "Second");
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QStringLiteral("/usr/bin/b"));
    // Names are tried in the order given, so first-mimeapps.list wins although the list for Second
    // is there as well.
    qputenv("XDG_CURRENT_DESKTOP", "FIRST:Second");
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QStringLiteral("/usr/bin/c"));
}

void tst_Association::missingEntriesAreSkipped()
{
    // Hidden=true makes an entry count as deleted, even though its file exists and has a command.
    writeEntry(QStringLiteral("usr/share/applications/hidden.desktop"), "/usr/bin/hidden %u", "Hidden=true");
    writeEntry(QStringLiteral("usr/share/applications/present.desktop"), "/usr/bin/present %u");
    // The user's list names only entries that are gone: the next list counts.
    write(QStringLiteral("home/config/mimeapps.list"),
          "[Default Applications]\ntext/html=gone.desktop;hidden.desktop\n");
    // Within one list, too, the search goes on after an id without an entry: gone-too.desktop is
    // skipped and present.desktop taken.
    write(QStringLiteral("etc/xdg/mimeapps.list"),
          "[Default Applications]\ntext/html=gone-too.desktop;present.desktop\n");
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QStringLiteral("/usr/bin/present"));
}

void tst_Association::addedAssociationsAreTheFallback()
{
    writeEntry(QStringLiteral("usr/share/applications/added.desktop"), "/usr/bin/added %u");
    writeEntry(QStringLiteral("usr/share/applications/removed.desktop"), "/usr/bin/removed %u");
    writeEntry(QStringLiteral("usr/share/applications/cached.desktop"), "/usr/bin/cached %u");
    // With no mimeapps.list at all, the cache of the data directory is the last resort.
    write(QStringLiteral("usr/share/applications/mimeinfo.cache"), "[MIME Cache]\ntext/html=cached.desktop;\n");
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QStringLiteral("/usr/bin/cached"));

    write(QStringLiteral("home/config/mimeapps.list"),
          "[Removed Associations]\ntext/html=removed.desktop;\n"
          "[Added Associations]\ntext/html=gone.desktop;added.desktop;\n");
    write(QStringLiteral("etc/xdg/mimeapps.list"), "[Added Associations]\ntext/html=removed.desktop;\n");
    // gone.desktop is named first but has no entry, so the next id in the user's list is taken.
    // That list comes before the one in etc/xdg and before the cache.
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QStringLiteral("/usr/bin/added"));

    // A default anywhere wins over every added association.
    write(QStringLiteral("usr/share/applications/mimeapps.list"),
          "[Default Applications]\ntext/html=removed.desktop\n");
    // The default holds although the user's list names the same id under Removed Associations: a
    // removal does not cancel a default.
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QStringLiteral("/usr/bin/removed"));
}

void tst_Association::entryInSubfolder()
{
    // A hyphen in an id may stand for a folder separator. vendor-web-browser.desktop has two, and
    // only the first is one: the file is web-browser.desktop in the folder vendor.
    writeEntry(QStringLiteral("usr/share/applications/vendor/web-browser.desktop"), "/usr/bin/vendor-web %u");
    write(QStringLiteral("home/config/mimeapps.list"),
          "[Default Applications]\ntext/html=vendor-web-browser.desktop\n");
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QStringLiteral("/usr/bin/vendor-web"));
    // An id that climbs out of the applications directory gives no path.
    QCOMPARE(Association::desktopEntryPath(QStringLiteral("../vendor/web-browser.desktop")), QString());
}

void tst_Association::desktopEntryEscapes()
{
    // The key file's own escapes come first (\\ is one backslash, \s a space),
    // then the command line's quoting.
    writeEntry(QStringLiteral("usr/share/applications/esc.desktop"), R"("/opt/My\sBrowser/br\\\\owser" -a %f)");
    const QString path = Association::desktopEntryPath(QStringLiteral("esc.desktop"));
    // The four backslashes in the file are two after the key file's escapes, and splitExec() then
    // makes one of them. The quotes are still there at this stage.
    QCOMPARE(Association::desktopEntryExec(path), QStringLiteral(R"("/opt/My Browser/br\\owser" -a %f)"));
    QCOMPARE(Association::splitExec(Association::desktopEntryExec(path)),
             (QStringList{QStringLiteral(R"(/opt/My Browser/br\owser)"), QStringLiteral("-a"), QStringLiteral("%f")}));
    write(QStringLiteral("home/config/mimeapps.list"), "[Default Applications]\ntext/html=esc.desktop\n");
    // Through the whole lookup -a is dropped as well, because the path is quoted.
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QStringLiteral(R"(/opt/My Browser/br\owser)"));
}

// Breaks the lookup at a different point each time: no list, no default for the type, no type for
// the extension, no command, no program in the command. The answer is an empty string in every
// case, not an error.
void tst_Association::nothingFound()
{
    // No lists at all.
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QString());
    // A list for other types only, and an unknown extension.
    writeEntry(QStringLiteral("usr/share/applications/a.desktop"), "/usr/bin/a %u");
    write(QStringLiteral("home/config/mimeapps.list"), "[Default Applications]\ntext/plain=a.desktop\n");
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QString());
    QCOMPARE(GetProgramAssociation(QStringLiteral("nosuchextension42")), QString());
    // An entry without a command line.
    write(QStringLiteral("usr/share/applications/noexec.desktop"), "[Desktop Entry]\nType=Application\nName=x\n");
    write(QStringLiteral("home/config/mimeapps.list"), "[Default Applications]\ntext/html=noexec.desktop\n");
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QString());
    // An Exec that starts with a placeholder.
    writeEntry(QStringLiteral("usr/share/applications/placeholder.desktop"), "%u");
    write(QStringLiteral("home/config/mimeapps.list"), "[Default Applications]\ntext/html=placeholder.desktop\n");
    // Nothing stands before the placeholder, so no program is left, as with the percent sign at
    // the start in clean_data().
    QCOMPARE(GetProgramAssociation(QStringLiteral("htm")), QString());
}

QTEST_GUILESS_MAIN(tst_Association)
#include "tst_association.moc"
