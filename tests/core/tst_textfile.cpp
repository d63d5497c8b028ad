/*
 * Checks that text files survive being read, edited and saved without changes the user did not
 * make. Reading yields text with "\n" as its only line break plus a format that remembers
 * encoding, byte order mark and breaks; handing that format back to the write restores the file's
 * own style, and unedited text must give back the same bytes. The later tests cover the file
 * system side: what is refused, what a failed write leaves, and how links, modes and read-only
 * directories are treated. They work in temporary directories and compare error messages in full.
 */
#include "core/korvelerror.h"
#include "core/textfile.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace korvel;

// The slots keep no fields between them; each builds the files it needs, so a failure in one does
// not spill into the next.
class TestTextFile : public QObject
{
    Q_OBJECT

private slots:
    // The size texts compared below, such as "1.95 KiB", need a decimal point whatever the
    // machine's locale is.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void roundTripUnedited_data();
    void roundTripUnedited();
    void roundTripRandomBytes();
    void editedTextKeepsFileStyle_data();
    void editedTextKeepsFileStyle();
    void latin1FileGainingOtherCharactersBecomesUtf8();
    void createdFilesAreUtf8WithCrLf();
    void splitLines_data();
    void splitLines();
    void lineBreakConversions();
    void readErrors();
    void onlyRegularFilesAreRead();
    void notRegularFilesAreNotReplaced();
    void failedWriteKeepsOldFile();
    void symlinkStaysLink();
    void permissionsKept_data();
    void permissionsKept();
    void writableFileInReadOnlyDirectory();
};

// Each row holds the raw bytes, the text they must become, and whether they count as UTF-8. Bytes
// that are not valid UTF-8 throughout are read as Latin-1, where each byte maps to one character
// and can therefore be written back unchanged.
void TestTextFile::roundTripUnedited_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text"); // the text as read, line breaks as "\n"
    QTest::addColumn<bool>("utf8");

    QTest::newRow("empty") << QByteArray() << "" << true;
    QTest::newRow("ASCII, no line end") << QByteArray("abc") << "abc" << true;
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9\n\xF0\x9F\x9A\x80\n") << QString::fromUtf8("café\n🚀\n") << true;
    QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBFx\r\n") << "x\n" << true;
    QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << "" << true;
    // Only the first mark belongs to the format. The second is part of the text as U+FEFF, or it
    // would be lost on saving.
    QTest::newRow("two BOMs") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QString(QChar(0xFEFF)) + "x" << true;
    QTest::newRow("Latin-1") << QByteArray("caf\xE9\r\n") << QString::fromLatin1("caf\xE9\n") << false;
    // These bytes become the control characters U+0080, U+0093 and so on, not curly quotes. What
    // matters is that they return to the same bytes.
    QTest::newRow("windows-1252 bytes") << QByteArray("\x80\x93quoted\x94\x85")
                                        << QString::fromLatin1("\x80\x93quoted\x94\x85") << false;
    // One bad byte at the end decides for the whole file, so the valid C3 A9 before it is also
    // read as two separate characters.
    QTest::newRow("invalid UTF-8 after valid")
        << QByteArray("\xC3\xA9 \xC3") << QString::fromLatin1("\xC3\xA9 \xC3") << false;
    // With the fallback to Latin-1 the three mark bytes are no longer a mark but ordinary
    // characters of the text.
    QTest::newRow("BOM then invalid") << QByteArray("\xEF\xBB\xBF\xFF") << QString::fromLatin1("\xEF\xBB\xBF\xFF")
                                      << false;
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << QString::fromLatin1("\xED\xA0\x80") << false;
    QTest::newRow("LF") << QByteArray("a\nb\n") << "a\nb\n" << true;
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << "a\nb\n" << true;
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << "a\nb\n" << true;
    // The six breaks CR LF, LF, CR, CR LF, LF, CR all turn into "\n". The text alone cannot tell
    // them apart any more, so the format has to carry them for the bytes to come back.
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd\r\n\n\r") << "a\nb\nc\nd\n\n\n" << true;
    // The first CR stands alone and the second pairs with the LF, which makes two breaks, not one
    // or three.
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << "a\n\nb" << true;
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << "a\nb" << true;
    QTest::newRow("empty lines only") << QByteArray("\n\n") << "\n\n" << true;
    // A NUL is ordinary text here and does not end the file. The lengths 6 and 5 keep the last NUL
    // in, and differ by one because CR LF shrinks to "\n".
    QTest::newRow("NUL bytes") << QByteArray("a\0b\r\n\0", 6) << QString::fromLatin1("a\0b\n\0", 5) << true;
}

void TestTextFile::roundTripUnedited()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, utf8);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("page.htm");
    QVERIFY(put(path, bytes));

    const LoadedText loaded = TextFile::read(path);
    QCOMPARE(loaded.text, text);
    QCOMPARE(loaded.format.encoding == TextEncoding::Utf8, utf8);
    TextFile::write(path, loaded.text, loaded.format);
    QCOMPARE(bytesOf(path), bytes);
}

// Joins random pieces so that sequences also form across their borders: "\r" next to "\n" becomes
// one break, and C3 next to 80 becomes a valid character although each alone is not. No file is
// involved, which keeps thousands of rounds cheap.
void TestTextFile::roundTripRandomBytes()
{
    // The NUL needs the counting constructor, since the literal "\0" would convert to an empty
    // array.
    const QList<QByteArray> pieces = {
        "a",
        "<",
        "\r",
        "\n",
        "\r\n",
        QByteArray(1, '\0'),
        "\xC3\xA9",
        "\xF0\x9F\x9A\x80",
        "\xEF\xBB\xBF",
        "\xE9",
        "\xC3",
        "\x80",
        "\xBF",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        "\xEF\xBF\xBE",
        "\xC0\xAF",
    };
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    QRandomGenerator rng(7);
    for (int i = 0; i < 20000; ++i) {
        QByteArray bytes;
        // Gives 0 to 9 pieces, so empty input is covered as well.
        const int count = rng.bounded(10);
        for (int k = 0; k < count; ++k)
            bytes += pieces[rng.bounded(int(pieces.size()))];
        const LoadedText loaded = TextFile::decode(bytes);
        // The bytes are printed in hex on failure, as many of them are not printable.
        QVERIFY2(!loaded.text.contains(u'\r'), bytes.toHex(' '));
        QVERIFY2(TextFile::encode(loaded.text, loaded.format) == bytes, bytes.toHex(' '));
    }
}

// Once the text differs from what was read, the remembered breaks cannot be put back one by one,
// so a single style is used for the whole file: the first one found in it.
void TestTextFile::editedTextKeepsFileStyle_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("LF") << QByteArray("a\nb\n") << "a\nB\nc\n" << QByteArray("a\nB\nc\n");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << "a\nB\nc\n" << QByteArray("a\r\nB\r\nc\r\n");
    QTest::newRow("lone CR") << QByteArray("a\rb") << "a\nB\nc" << QByteArray("a\rB\rc");
    // A file without any break gives no style to follow, and CR LF is used.
    QTest::newRow("no line end yet: CR LF") << QByteArray("a") << "a\nb" << QByteArray("a\r\nb");
    // The second break was CR LF and is written as LF, although the edit only touched the letter
    // before it.
    QTest::newRow("mixed: first style") << QByteArray("a\nb\r\nc") << "a\nB\nc" << QByteArray("a\nB\nc");
    QTest::newRow("BOM kept") << QByteArray("\xEF\xBB\xBFx\r\n") << "y\n" << QByteArray("\xEF\xBB\xBFy\r\n");
    // The new text still fits Latin-1, so "é" stays the single byte E9 and the file does not
    // change its encoding.
    QTest::newRow("Latin-1 kept") << QByteArray("\xE9\n") << QString::fromUtf8("été\n") << QByteArray("\xE9t\xE9\n");
}

void TestTextFile::editedTextKeepsFileStyle()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, edited);
    QFETCH(QByteArray, written);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("page.htm");
    QVERIFY(put(path, bytes));
    const LoadedText loaded = TextFile::read(path);
    TextFile::write(path, edited, loaded.format);
    QCOMPARE(bytesOf(path), written);
}

// Latin-1 has no "€", so the write leaves the loaded encoding and converts the whole file: the old
// E9 becomes C3 A9 as well. The CR LF style is kept.
void TestTextFile::latin1FileGainingOtherCharactersBecomesUtf8()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("page.htm");
    QVERIFY(put(path, "caf\xE9\r\n"));
    LoadedText loaded = TextFile::read(path);
    QCOMPARE(loaded.format.encoding, TextEncoding::Latin1);

    const QString edited = loaded.text + QString::fromUtf8("€ 🚀\n");
    // The format passed in still says Latin-1; it is the write that finds the text does not fit
    // and changes over, without the caller having to check.
    TextFile::write(path, edited, loaded.format);
    QCOMPARE(bytesOf(path), QByteArray("caf\xC3\xA9\r\n\xE2\x82\xAC \xF0\x9F\x9A\x80\r\n"));
    QCOMPARE(TextFile::read(path).text, edited);
}

// Without a format, a write uses UTF-8 with no mark and CR LF breaks. It adds no break at the end,
// whereas writeLines ends each line, so an empty list gives an empty file and not a blank line.
void TestTextFile::createdFilesAreUtf8WithCrLf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("new.htm");
    TextFile::write(path, QString::fromUtf8("é\nb"));
    QCOMPARE(bytesOf(path), QByteArray("\xC3\xA9\r\nb"));

    TextFile::writeLines(path, {QString::fromUtf8("é"), "", "b"});
    QCOMPARE(bytesOf(path), QByteArray("\xC3\xA9\r\n\r\nb\r\n"));
    TextFile::writeLines(path, {});
    QCOMPARE(bytesOf(path), QByteArray());
}

// A break ends a line instead of starting one. So "" has no lines, "\n" has one empty line, and
// "a\r\n" has one line, which matches how writeLines puts lines down.
void TestTextFile::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("one line, no end") << "a" << QStringList{"a"};
    QTest::newRow("final break adds no line") << "a\r\n" << QStringList{"a"};
    QTest::newRow("empty line kept") << "a\r\n\r\n" << QStringList{"a", ""};
    QTest::newRow("all three breaks") << "a\rb\nc\r\nd" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("break only") << "\n" << QStringList{""};
}

void TestTextFile::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(TextFile::splitLines(text), lines);
}

void TestTextFile::lineBreakConversions()
{
    QCOMPARE(TextFile::toCrLf(u"a\n\nb\n"), "a\r\n\r\nb\r\n");
    // The last three characters are a lone CR and a CR LF, so "d" is followed by two breaks.
    QCOMPARE(TextFile::toLf(u"a\r\nb\rc\nd\r\r\n"), "a\nb\nc\nd\n\n");
    QCOMPARE(TextFile::toLf(TextFile::toCrLf(u"x\ny\n")), "x\ny\n");
}

// A message consists of the path as given and the system's reason on a second line.
void TestTextFile::readErrors()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath("missing.htm");
    QCOMPARE(errorOf([&] { TextFile::read(missing); }), "Cannot open file " + missing + "\nNo such file or directory");
    QCOMPARE(errorOf([&] { TextFile::read(dir.path()); }), "Cannot open file " + dir.path() + "\nIs a directory");
    // The third argument replaces the path in the message, for callers that want the user to see
    // another name.
    QCOMPARE(errorOf([&] { TextFile::read(missing, 10, "shown.htm"); }),
             "Cannot open file shown.htm\nNo such file or directory");
}

// Only regular files are read: a FIFO or a device behind a name is refused at
// once, never waited for or read without end; a file larger than the limit is
// refused before it is read.
void TestTextFile::onlyRegularFilesAreRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath("fifo.htm");
    QVERIFY(makeFifo(fifo));
    const QString zero = dir.filePath("zero.htm");
    // The name leads to a device through a link, so the check has to look at what the link points
    // to.
    QVERIFY(linkToDevice(zero));
    QCOMPARE(errorOf([&] { TextFile::read(fifo); }), "Cannot open file " + fifo + "\nIs a FIFO");
    QCOMPARE(errorOf([&] { TextFile::readBytes(zero); }), "Cannot open file " + zero + "\nIs a device");

    const QString page = dir.filePath("page.htm");
    QVERIFY(put(page, QByteArray(2000, 'x')));
    // The limit itself is still allowed: 2000 bytes pass with a limit of 2000 and fail with 1999.
    QCOMPARE(TextFile::readBytes(page, 2000).size(), 2000);
    // 2000 / 1024 and 1999 / 1024 both round to 1.95, which is why the message shows the same size
    // twice.
    QCOMPARE(errorOf([&] { TextFile::readBytes(page, 1999); }),
             "Cannot open file " + page + "\nThe file has 1.95 KiB; files of up to 1.95 KiB are read.");
    QFile huge(dir.filePath("huge.htm"));
    // On a file system that takes no file of this size the check is left out, and the rest of the
    // test still counts.
    if (huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 40)) {
        QCOMPARE(errorOf([&] { TextFile::read(huge.fileName()); }),
                 "Cannot open file " + huge.fileName()
                     + "\nThe file has 1.00 TiB; files of up to 256.00 MiB are read.");
    }
}

// Something that is not a regular file is never replaced by a save.
void TestTextFile::notRegularFilesAreNotReplaced()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath("fifo.htm");
    QVERIFY(makeFifo(fifo));
    QCOMPARE(errorOf([&] { TextFile::write(fifo, "x"); }), "Cannot create file " + fifo + "\nIs a FIFO");
    // A save that put a new file in place of the old name could, run as root, turn /dev/null into
    // a regular file for the whole system. The stat below makes sure that it is still a character
    // device.
    QCOMPARE(errorOf([&] { TextFile::writeBytes("/dev/null", "x"); }), "Cannot create file /dev/null\nIs a device");
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    QVERIFY(::stat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode));
    // Qt lists FIFOs only with QDir::System; without it the list would come back empty.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"fifo.htm"});
}

void TestTextFile::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // The target is a directory.
    const QString folder = dir.filePath("folder.htm");
    QVERIFY(QDir().mkdir(folder));
    QCOMPARE(errorOf([&] { TextFile::write(folder, "x"); }), "Cannot create file " + folder + "\nIs a directory");
    QVERIFY(QFileInfo(folder).isDir());

    // The directory of a new file does not exist.
    const QString nowhere = dir.filePath("no/such.htm");
    // The write does not create missing directories.
    QCOMPARE(errorOf([&] { TextFile::write(nowhere, "x"); }),
             "Cannot create file " + nowhere + "\nNo such file or directory");

    // Writing fails part way (as on a full disk): the old file stays whole.
    // Small enough for a write buffer, and big.
    const QString path = dir.filePath("page.htm");
    QVERIFY(put(path, "old text\n"));
    for (qsizetype size : {3000, 100000}) {
        QString error;
        {
            // Both sizes exceed 1024 bytes, so the write must fail. The block lifts the limit
            // again before the old content is compared.
            FileSizeLimit limit(1024);
            error = errorOf([&] { TextFile::write(path, QString(size, u'x')); });
        }
        QCOMPARE(error, "Stream write error\n" + path + ": File too large");
        QCOMPARE(bytesOf(path), QByteArray("old text\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.htm"}); // no temporary file left
    }
}

// Saving through a link must change the file at the end of the chain. Replacing the name that was
// passed in would turn the link into a regular file and leave the real page with its old text.
void TestTextFile::symlinkStaysLink()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("real"));
    const QString target = dir.filePath("real/page.htm");
    QVERIFY(put(target, "old\n"));
    const QString link = dir.filePath("link.htm");
    const QString linkToLink = dir.filePath("link2.htm");
    // The link target is relative, so it is resolved from the directory the link is in, not from
    // the one the test runs in.
    QVERIFY(QFile::link("real/page.htm", link));
    QVERIFY(QFile::link("link.htm", linkToLink));

    const LoadedText loaded = TextFile::read(linkToLink);
    TextFile::write(linkToLink, loaded.text + "new\n", loaded.format);
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo(linkToLink).isSymLink());
    QCOMPARE(bytesOf(target), QByteArray("old\nnew\n"));
}

// Modes a newly created file would not all have by chance: private, executable, and readable by
// the group only.
void TestTextFile::permissionsKept_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0600") << 0600;
    QTest::newRow("0755") << 0755;
    QTest::newRow("0640") << 0640;
}

void TestTextFile::permissionsKept()
{
    QFETCH(int, mode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("page.htm");
    QVERIFY(put(path, "a\n"));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
    TextFile::write(path, "b\n", TextFile::read(path).format);
    QCOMPARE(bytesOf(path), QByteArray("b\n"));
    struct stat st{};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    // The mask removes the file type bits that st_mode also carries: 0100640 & 07777 gives 0640.
    QCOMPARE(int(st.st_mode & 07777), mode);
}

// No new file can be created in such a directory, so the existing one has to be written in place.
// This shows that the save still works then, and that a failure part way does not cost the old
// content.
void TestTextFile::writableFileInReadOnlyDirectory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sub = dir.filePath("site");
    QVERIFY(QDir().mkdir(sub));
    const QString path = sub + "/page.htm";
    QVERIFY(put(path, "old\r\n"));
    const QByteArray subName = QFile::encodeName(sub);
    QVERIFY(::chmod(subName.constData(), 0555) == 0);
    // The mode must be restored or the temporary directory could not delete the page inside. Being
    // declared after dir, the guard runs before dir is removed, also when a check or a skip leaves
    // early.
    const auto restore = qScopeGuard([&] { ::chmod(subName.constData(), 0755); });
    // Root may write here regardless of the mode, and the in-place path would not be reached.
    if (::access(subName.constData(), W_OK) == 0)
        QSKIP("this user may write into read-only directories (root)");

    TextFile::write(path, "new\n", TextFile::read(path).format);
    QCOMPARE(bytesOf(path), QByteArray("new\r\n"));
    const QString created = sub + "/other.htm";
    // Creating a file needs write permission on the directory, so only files already there can be
    // saved.
    QCOMPARE(errorOf([&] { TextFile::write(created, "x"); }), "Cannot create file " + created + "\nPermission denied");

    // In place, a write that does not fit (a full disk, here a file size
    // limit) leaves the old file whole, shorter or longer.
    for (const QByteArray &old : {QByteArray("old\r\n"), QByteArray(3000, 'o')}) {
        QVERIFY(put(path, old));
        QString error;
        {
            FileSizeLimit limit(1024);
            error = errorOf([&] { TextFile::write(path, QString(100000, u'x')); });
        }
        QCOMPARE(error, "Stream write error\n" + path + ": File too large");
        QCOMPARE(bytesOf(path), old);
        QCOMPARE(listing(sub), QStringList{"page.htm"});
    }
}

// No window system is needed, so the tests also run on a machine without a display.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
