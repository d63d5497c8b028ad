/*
 * Checks how a configured program text is split into a program and its arguments, and that the
 * target reaches the started program as one unchanged argument. For each test, init() makes a
 * fresh folder and saves PATH, and cleanup() puts both back. The tests write a script with
 * writeBrowser(), start it through launchProgram(), wait until the record file exists and only
 * then read it with recordedArguments(). The remaining tests call splitProgramText() directly or
 * expect that nothing is started.
 */
#include "core/launch.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace korvel;

// A fake browser (a shell script written by the test) records the arguments it
// was started with, one per line in angle brackets.
class tst_Launch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init();
    void cleanup();

    void targetIsOneArgument_data();
    void targetIsOneArgument();
    void programFoundOnPath();
    void shortestExistingBeginningIsTheProgram();
    void nothingStartsWithoutAProgram_data();
    void nothingStartsWithoutAProgram();

private:
    QString writeBrowser(const QString &relativePath);
    QStringList recordedArguments();

    // Held by pointer so that init() can replace the folder for each data row and cleanup() can
    // delete it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // PATH as it was before the test, since programFoundOnPath() changes it for the whole process.
    QByteArray m_oldPath;
    // The script creates this path as its last step, so its existence means the recording is
    // complete.
    QString m_record;
};

void tst_Launch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldPath = qgetenv("PATH");
    m_record = m_dir->filePath(QStringLiteral("record.txt"));
}

// Runs after each data row, even a failed one, so a changed PATH cannot leak into the next test.
void tst_Launch::cleanup()
{
    qputenv("PATH", m_oldPath);
    m_dir.reset();
}

// Returns the full path of the new script, or an empty string if it could not be opened for
// writing. Missing parent folders are created first.
QString tst_Launch::writeBrowser(const QString &relativePath)
{
    const QString path = m_dir->filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The record is written to a side file and moved into place at the end,
    // so the test never reads half of it.
    f.write("#!/bin/sh\n"
            "out='"
            + QFile::encodeName(m_record)
            + "'\n"
              ": > \"$out.part\"\n"
              "for a in \"$@\"; do printf '<%s>\\n' \"$a\" >> \"$out.part\"; done\n"
              "mv \"$out.part\" \"$out\"\n");
    f.close();
    // Without the execute bit the script would count as no program, like plain.txt further down.
    f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

QStringList tst_Launch::recordedArguments()
{
    QFile f(m_record);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList args;
    // An empty argument is recorded as "<>", so skipping empty lines drops only the piece after
    // the last line end and never an argument.
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (!line.isEmpty())
            args.append(QString::fromUtf8(line));
    }
    return args;
}

void tst_Launch::targetIsOneArgument_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("leading dash") << "-x.htm";
    QTest::newRow("spaces, hash, percent") << "a b#c%20.htm";
    QTest::newRow("command substitution") << "$(touch p).htm";
    QTest::newRow("quotes and semicolon") << "it's \"x\"; touch p.htm";
    QTest::newRow("web address") << "https://example.org/help/index.html?a=1&b=2";
}

void tst_Launch::targetIsOneArgument()
{
    QFETCH(QString, target);
    // A browser in a folder whose name holds a space, with an option.
    const QString browser = writeBrowser(QStringLiteral("Web Browser/browser"));
    QVERIFY(!browser.isEmpty());
    const QString path = m_dir->filePath(target);

    QVERIFY(launchProgram(browser + QStringLiteral(" --new-window"), path));
    // launchProgram() can return before the script has finished, so the test polls for the record.
    QTRY_VERIFY(QFileInfo::exists(m_record));
    QCOMPARE(recordedArguments(), (QStringList{QStringLiteral("<--new-window>"), u'<' + path + u'>'}));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("p"))));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("p.htm"))));
}

void tst_Launch::programFoundOnPath()
{
    writeBrowser(QStringLiteral("bin/fakebrowser"));
    // The script's folder goes first, and the old PATH stays behind it because the script itself
    // needs to find mv.
    qputenv("PATH", QFile::encodeName(m_dir->filePath(QStringLiteral("bin"))) + ':' + m_oldPath);
    // The two spaces between the options must not produce an empty argument, so exactly three
    // lines are expected.
    QVERIFY(launchProgram(QStringLiteral("fakebrowser -a  -b"), QStringLiteral("https://example.org/")));
    QTRY_VERIFY(QFileInfo::exists(m_record));
    QCOMPARE(recordedArguments(), (QStringList{"<-a>", "<-b>", "<https://example.org/>"}));
}

void tst_Launch::shortestExistingBeginningIsTheProgram()
{
    // Both "<dir>/x" and "<dir>/x y/browser" exist: the shorter one is taken,
    // the rest of the text becomes its arguments.
    const QString shorter = writeBrowser(QStringLiteral("x"));
    writeBrowser(QStringLiteral("x y/browser"));
    QString program;
    QStringList arguments;
    QVERIFY(splitProgramText(shorter + QStringLiteral(" y/browser -o"), &program, &arguments));
    QCOMPARE(program, shorter);
    QCOMPARE(arguments, (QStringList{"y/browser", "-o"}));

    // A directory is no program.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("d e"))));
    const QString inDir = writeBrowser(QStringLiteral("d e/browser"));
    // The text before the only space made here, "<dir>/d", names nothing, so the whole text is
    // taken. The lists still hold the values of the first split, so an empty result also shows
    // that they are replaced, not appended to.
    QVERIFY(splitProgramText(inDir, &program, &arguments));
    QCOMPARE(program, inDir);
    QVERIFY(arguments.isEmpty());
}

void tst_Launch::nothingStartsWithoutAProgram_data()
{
    QTest::addColumn<QString>("programText");
    QTest::newRow("empty") << "";
    QTest::newRow("unknown name") << "no-such-browser-42 --x";
    QTest::newRow("unknown path") << "/no/such/browser";
    QTest::newRow("class name instead of a path") << "htmlfile";
    // The data function runs before init() has made the folder, so the row carries a placeholder
    // that the test fills in.
    QTest::newRow("file that is not executable") << "@DIR@/plain.txt --x";
}

void tst_Launch::nothingStartsWithoutAProgram()
{
    QFETCH(QString, programText);
    QVERIFY(put(m_dir->filePath(QStringLiteral("plain.txt")), {}));
    programText.replace(QStringLiteral("@DIR@"), m_dir->path());

    // Preset values show that a failed split leaves both outputs untouched.
    QString program = QStringLiteral("unchanged");
    QStringList arguments{QStringLiteral("unchanged")};
    QVERIFY(!splitProgramText(programText, &program, &arguments));
    QCOMPARE(program, QStringLiteral("unchanged"));
    QCOMPARE(arguments, QStringList{QStringLiteral("unchanged")});
    QVERIFY(!launchProgram(programText, m_dir->filePath(QStringLiteral("x.htm"))));
}

QTEST_GUILESS_MAIN(tst_Launch)
#include "tst_launch.moc"
