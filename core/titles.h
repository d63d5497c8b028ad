#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace korvel {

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

// One run of "Add Titles to All Descriptions": remembers the last opening
// position found, starting at 0.
class AllTitlesRun
{
public:
    // The description for one file's text (CR LF line breaks): the title,
    // TitleWasEmpty or NoTitleFound. Updates the remembered position.
    QString descriptionFor(QStringView crlfText, TitleResult *result = nullptr);
    // The same for a file on disk, as if its text had been read with
    // TextFile::read and given CR LF line breaks (offsets in result count in
    // that text), without decoding more of the file than the title needs.
    // Throws "Cannot open file <displayName>" when it cannot be read.
    QString descriptionForFile(const QString &path, const QString &displayName, TitleResult *result = nullptr);

    qsizetype rememberedPosition() const { return m_remembered; }

private:
    QString describe(TitleResult &r, TitleResult *result);

    qsizetype m_remembered = 0;
    QByteArray m_buffer; // reused between files
};

} // namespace korvel
