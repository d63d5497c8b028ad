#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace korvel {

class OpenFolder;

// Page titles as entry descriptions.
//
// ExtractTitle works on a text whose line breaks are CR LF, so offsets count a
// line break as two characters, as the preview pane's positions do in the
// algorithms' terms.

inline const QString TitleNotFound = QStringLiteral("###Title not found####");  // selected entry, empty title
inline const QString TitleWasEmpty = QStringLiteral("####Title was empty####"); // all entries, empty title
inline const QString NoTitleFound = QStringLiteral("####No title found####");   // all entries, no closing tag

struct TitleResult
{
    bool upperCasePair = false; // "<TITLE>"/"</TITLE>" in use
    qsizetype openPos = -1;     // first opening tag of the pair, or -1
    qsizetype closePos = -1;    // first closing tag of the pair, or -1
    // When closePos >= 0: the title range [start, start + length) and its text.
    qsizetype start = 0;
    qsizetype length = 0;
    QString title;

    bool hasTitle() const { return closePos >= 0; }
};

// base stands in for the opening position when no opening tag is found. A
// base from another text may put the range's end beyond this text's end; the
// range then ends at the end of the text.
TitleResult ExtractTitle(QStringView crlfText, qsizetype base);

// A title as the description it becomes. A description is HTML as the user
// writes it, while a title is the text of a page's title element, in which
// "<" and ">" are plain characters: they become "&lt;" and "&gt;", so the page
// shows them as the browser showed the title. Entity references ("&amp;")
// are already right as they stand.
QString titleAsDescription(const QString &title);

// --- Titles of files on disk ---

// The longest title taken from a file; a longer one is an error.
constexpr qint64 maxTitleBytes = qint64(1) << 20;
// How much of a file is read at a time.
constexpr qsizetype titlePieceSize = qsizetype(64) << 10;

// The title of a file on disk: where ExtractTitle(text, base) finds it in the
// file's text as TextFile::read gives it, with CR LF line breaks (the offsets
// in the result count in that text), its text read in the page's own charset
// (see pagecharset.h): a title that is not plain ASCII is read as the page's
// byte order mark or <meta> declaration says, else as UTF-8 when its bytes
// are valid UTF-8 and as windows-1252 when not. Control characters in it
// become spaces. A page in UTF-16 (with its byte order mark) is read whole as
// text, and the offsets count in that text. Only a regular file is read (symbolic
// links are followed; a FIFO or a device is refused, never waited for), in
// pieces, and only as far as the result needs: a page whose "<title>" and
// "</title>" stand in plain ASCII near its start is read no further, however
// large it is. A page that must be read further (no lower-case opening tag,
// or other than ASCII before the title, where the file's encoding decides)
// is read in pieces, never held whole, up to TextFile's maxWholeFileSize;
// beyond that it is an error. shown is the name the messages use. Throws
// "Cannot open file <shown>" with the reason on a second line.
TitleResult titleOfFile(const QString &path, qsizetype base = 0, const QString &shown = QString());

// The title of a page held as bytes (a pane's text as it would be saved), as
// titleOfFile() finds it in a file of those bytes.
TitleResult titleOfBytes(QByteArrayView bytes, qsizetype base = 0);

// Reads files' titles as titleOfFile() does, with buffers reused from one
// file to the next. Each reader serves one thread at a time.
class PageTitleReader
{
public:
    // pieceSize: how much of a file is read at a time.
    explicit PageTitleReader(qsizetype pieceSize = titlePieceSize) : m_pieceSize(pieceSize) { }

    TitleResult read(const QString &path, const QString &shown, qsizetype base);
    // A file of a folder held open, by its path relative to the folder; the
    // name the messages use is made only for a message.
    TitleResult read(const OpenFolder &folder, const QString &path, const std::function<QString()> &shown,
                     qsizetype base);
    // The same, or nothing for one of the pages Korvel wrote
    // (isGeneratedPageHead), told from the bytes its title is read from: a
    // listing's files are then opened once each.
    std::optional<TitleResult> readPage(const OpenFolder &folder, const QString &path,
                                        const std::function<QString()> &shown, qsizetype base);

private:
    qsizetype m_pieceSize;
    QByteArray m_buffer; // reused between files
    QByteArray m_head;   // the first bytes of the file being read
};

// One run of "Add Titles to All Descriptions": remembers the last opening
// position found, starting at 0.
class AllTitlesRun
{
public:
    explicit AllTitlesRun(qsizetype pieceSize = titlePieceSize) : m_reader(pieceSize) { }

    // The description for one file's text (CR LF line breaks): the title as
    // titleAsDescription() gives it, TitleWasEmpty or NoTitleFound. Updates
    // the remembered position. result, when given, gets what was found (the
    // title as it stands in the text).
    QString descriptionFor(QStringView crlfText, TitleResult *result = nullptr);
    // The same for a file on disk, read as titleOfFile() reads it; with a
    // folder, path is relative to it and the name the messages use is made
    // only for a message.
    QString descriptionForFile(const QString &path, const QString &shown, TitleResult *result = nullptr);
    QString descriptionForFile(const OpenFolder &folder, const QString &path, const std::function<QString()> &shown,
                               TitleResult *result = nullptr);
    // The same, or nothing for one of the pages Korvel wrote (see
    // PageTitleReader::readPage), which leaves the remembered position as it was.
    std::optional<QString> descriptionForPage(const OpenFolder &folder, const QString &path,
                                              const std::function<QString()> &shown, TitleResult *result = nullptr);
    // The description for what a reader found in a file, read elsewhere with
    // this run's remembered position as its base (or with any base, when the
    // file has an opening tag or no closing tag: the base then plays no part).
    QString descriptionForResult(TitleResult found, TitleResult *result = nullptr);

    qsizetype rememberedPosition() const { return m_remembered; }

private:
    QString describe(TitleResult &r, TitleResult *result);

    qsizetype m_remembered = 0;
    PageTitleReader m_reader;
};

} // namespace korvel
