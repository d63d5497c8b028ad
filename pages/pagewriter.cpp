/*
 * Turns two parallel lists, file names and descriptions, into a navigation page. pageText() puts
 * the page together from the top template, the entries and the bottom template, and both
 * buildPage() and pageBytes() go through it. Each entry line comes from appendEntryLine(), which
 * has the address encoded for an attribute and decides whether the description needs escaping. The
 * append functions write into the caller's string, which spares a temporary for each entry; public
 * functions wrap them. urlPath() is a separate, stricter encoding and takes no part in these
 * pages.
 */
#include "pagewriter.h"

#include "core/korvelerror.h"
#include "core/textfile.h"
#include "pagetemplates.h"

#include <algorithm>
#include <array>

namespace korvel {

namespace {

// With no default label, a compiler that checks enum switches can point out a kind added later.
// The return after the switch is reached only by a value outside the enumerators, and
// bottomTemplate() falls back to the same kind, so top and bottom still match.
const QStringList &topTemplate(PageKind kind)
{
    switch (kind) {
    case PageKind::pkToc:
        return PageTemplates::TOCTopRichEdit();
    case PageKind::pkMenuWithButton:
        return PageTemplates::MenuTopRichEdit();
    case PageKind::pkMenuNoButton:
        return PageTemplates::MenuNoTopRichEdit();
    }
    return PageTemplates::TOCTopRichEdit();
}

const QStringList &bottomTemplate(PageKind kind)
{
    switch (kind) {
    case PageKind::pkToc:
        return PageTemplates::TOCBottomRichEdit();
    case PageKind::pkMenuWithButton:
        return PageTemplates::MenuBottomRichEdit();
    case PageKind::pkMenuNoButton:
        return PageTemplates::MenuNoBottomRichEdit();
    }
    return PageTemplates::TOCBottomRichEdit();
}

} // namespace

// A value outside the enumerators gives a null string here, not the table of contents that the
// template functions fall back to.
QString pageCaption(PageKind kind)
{
    switch (kind) {
    case PageKind::pkToc:
        return QStringLiteral("Table of Contents");
    case PageKind::pkMenuWithButton:
        return QStringLiteral("Drop-Down Menu With Button");
    case PageKind::pkMenuNoButton:
        return QStringLiteral("Drop-Down Menu No Button");
    }
    return QString();
}

namespace {

// The character references HTML still reads without their ";" (in an
// attribute, when no letter, digit or "=" follows).
constexpr const char *legacyReferences[] = {
    "AElig",  "AMP",    "Aacute", "Acirc",  "Agrave", "Aring",  "Atilde", "Auml",   "COPY",   "Ccedil", "ETH",
    "Eacute", "Ecirc",  "Egrave", "Euml",   "GT",     "Iacute", "Icirc",  "Igrave", "Iuml",   "LT",     "Ntilde",
    "Oacute", "Ocirc",  "Ograve", "Oslash", "Otilde", "Ouml",   "QUOT",   "REG",    "THORN",  "Uacute", "Ucirc",
    "Ugrave", "Uuml",   "Yacute", "aacute", "acirc",  "acute",  "aelig",  "agrave", "amp",    "aring",  "atilde",
    "auml",   "brvbar", "ccedil", "cedil",  "cent",   "copy",   "curren", "deg",    "divide", "eacute", "ecirc",
    "egrave", "eth",    "euml",   "frac12", "frac14", "frac34", "gt",     "iacute", "icirc",  "iexcl",  "igrave",
    "iquest", "iuml",   "laquo",  "lt",     "macr",   "micro",  "middot", "nbsp",   "not",    "ntilde", "oacute",
    "ocirc",  "ograve", "ordf",   "ordm",   "oslash", "otilde", "ouml",   "para",   "plusmn", "pound",  "quot",
    "raquo",  "reg",    "sect",   "shy",    "sup1",   "sup2",   "sup3",   "szlig",  "thorn",  "times",  "uacute",
    "ucirc",  "ugrave", "uml",    "uuml",   "yacute", "yen",    "yuml",
};

bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether an "&" before bytes[at] would start a named character reference in
// an attribute's value. (A numeric one cannot start: "#" is percent-encoded.)
bool startsReference(QByteArrayView bytes, qsizetype at)
{
    qsizetype end = at;
    while (end < bytes.size() && isAsciiAlnum(bytes.at(end)))
        ++end;
    if (end == at)
        return false;
    // With a ";" the name is not looked up: HTML knows many more names than the listed ones when
    // the semicolon is there, so the "&" is escaped whatever the name is.
    if (end < bytes.size() && bytes.at(end) == ';')
        return true;
    if (end < bytes.size() && bytes.at(end) == '=')
        return false;
    const QByteArrayView name = bytes.sliced(at, end - at);
    for (const char *legacy : legacyReferences) {
        if (name == QByteArrayView(legacy))
            return true;
    }
    return false;
}

// "&" is left out altogether, although it often stays as it is, because the answer depends on the
// characters after it; a name with one takes the longer route through appendNameAddress(). A space
// passes here, since only its position matters and isTidyName() checks that.
bool isTidy(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x20 && u < 0x7F && u != u'%' && u != u'#' && u != u'?' && u != u':' && u != u'"' && u != u'\\'
        && u != u'&';
}

bool hasNonAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return true;
    }
    return false;
}

bool hasLineBreak(QStringView text)
{
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

} // namespace

namespace {

// isTidy() for every character below 0x80, looked up.
const std::array<bool, 0x80> tidyAscii = [] {
    std::array<bool, 0x80> table{};
    for (char16_t c = 0; c < 0x80; ++c)
        table[c] = isTidy(QChar(c));
    return table;
}();

// The comparison with 0x80 has to come before the lookup, as the table has 128 places. An empty
// name passes and stays empty.
bool isTidyName(const QString &fileName)
{
    const auto *const begin = fileName.utf16();
    const auto *const end = begin + fileName.size();
    return std::all_of(begin, end, [](auto c) { return c < 0x80 && tidyAscii[c]; }) && !fileName.startsWith(u' ')
        && !fileName.endsWith(u' ');
}

// Declared ahead because appendLinkAddress() hands it each segment.
void appendNameAddress(QString &out, QStringView fileName);

// An entry's address: a bare name as it stands (encoded as needed), a path
// segment by segment with its "/" kept. An entry that begins "//" would be
// read as another host's address: "./" before it keeps it a path here.
void appendLinkAddress(QString &out, const QString &fileName)
{
    if (isTidyName(fileName)) {
        if (fileName.startsWith(QLatin1String("//")))
            out += QLatin1String("./");
        out += fileName;
        return;
    }
    if (!fileName.contains(u'/')) {
        appendNameAddress(out, fileName);
        return;
    }
    if (fileName.startsWith(QLatin1String("//")))
        out += QLatin1String("./");
    bool first = true;
    // The split keeps empty segments, so "a//b#1" comes out as "a//b%231" with its double slash
    // intact.
    for (QStringView segment : QStringView(fileName).split(u'/')) {
        if (!first)
            out += u'/';
        first = false;
        appendNameAddress(out, segment);
    }
}

void appendNameAddress(QString &out, QStringView fileName)
{
    const QByteArray utf8 = fileName.toUtf8();
    const qsizetype n = utf8.size();
    qsizetype first = 0;
    // first and last bound the part between the outer spaces. For " a b " they are 1 and 4, so the
    // result is "%20a b%20"; for a name of spaces alone first reaches n, and each space is
    // encoded.
    while (first < n && utf8.at(first) == ' ')
        ++first;
    qsizetype last = n;
    while (last > first && utf8.at(last - 1) == ' ')
        --last;
    out.reserve(out.size() + n + 16);
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(utf8.at(i));
        const bool encoded = c < 0x20 || c >= 0x7F || c == '%' || c == '#' || c == '?' || c == ':' || c == '"'
            || c == '\\' || (c == ' ' && (i < first || i >= last));
        if (encoded) {
            constexpr char hex[] = "0123456789ABCDEF";
            out += u'%';
            out += QLatin1Char(hex[c >> 4]);
            out += QLatin1Char(hex[c & 0xF]);
        } else if (c == '&' && startsReference(utf8, i + 1)) {
            out += QLatin1String("&amp;");
        } else {
            out += QLatin1Char(char(c));
        }
    }
}

void appendHtmlText(QString &out, const QString &text)
{
    const auto plain = [](QChar c) { return c != u'&' && c != u'<' && c != u'>' && c != u'"'; };
    if (std::all_of(text.begin(), text.end(), plain)) {
        out += text;
        return;
    }
    // Goes through the input one character at a time, so an "&" just written is not escaped again;
    // an "&amp;" already in the input becomes "&amp;amp;".
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
}

// The entry line, appended to out.
void appendEntryLine(QString &out, PageKind kind, const QString &fileName, const QString &description)
{
    const bool toc = kind == PageKind::pkToc;
    out += toc ? QLatin1String("<a href=\"") : QLatin1String("<OPTION VALUE=\"");
    // The menus' script takes the value "none" for "no page chosen": a file
    // of that name is written as a path to it.
    if (!toc && fileName == QLatin1String("none"))
        out += QLatin1String("./");
    appendLinkAddress(out, fileName);
    out += QLatin1String("\">");
    // A file "a&b.htm" described by its own name shows as "a&amp;b.htm", while a description such
    // as "<b>Home</b>" goes out untouched.
    if (description == fileName)
        appendHtmlText(out, description);
    else
        out += description;
    out += toc ? QLatin1String("</a><br>") : QLatin1String("</option>");
}

} // namespace

// Takes the plain file name, not one already encoded: "%" is outside the kept set, so "a%20b.htm"
// becomes "a%2520b.htm".
QString urlPath(const QString &fileName)
{
    static const std::array<bool, 0x80> kept = [] {
        std::array<bool, 0x80> table{};
        for (char16_t c = 0; c < 0x80; ++c) {
            const bool alnum = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
            table[c] = alnum || QStringView(u"-._~!$&'()*+,;=@/").contains(QChar(c));
        }
        return table;
    }();
    const auto *const begin = fileName.utf16();
    const auto *const end = begin + fileName.size();
    if (std::all_of(begin, end, [](auto c) { return c < 0x80 && kept[c]; }))
        return fileName;
    const QByteArray utf8 = fileName.toUtf8();
    QString out;
    out.reserve(utf8.size() * 3);
    for (const char byte : utf8) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x80 && kept[c]) {
            out += QLatin1Char(char(c));
        } else {
            constexpr char hex[] = "0123456789ABCDEF";
            out += u'%';
            out += QLatin1Char(hex[c >> 4]);
            out += QLatin1Char(hex[c & 0xF]);
        }
    }
    return out;
}

QString linkAddress(const QString &fileName)
{
    // Returns the argument itself when nothing would change; a tidy name that begins "//" still
    // has to go the longer way for its prefix.
    if (isTidyName(fileName) && !fileName.startsWith(QLatin1String("//")))
        return fileName;
    QString out;
    appendLinkAddress(out, fileName);
    return out;
}

QString htmlText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    appendHtmlText(out, text);
    return out;
}

QString EntryLine(PageKind kind, const QString &fileName, const QString &description)
{
    QString line;
    // The 32 covers the markup: a menu line has 15 + 2 + 9 = 26 characters around its values, 28
    // with "./".
    line.reserve(fileName.size() + description.size() + 32);
    appendEntryLine(line, kind, fileName, description);
    return line;
}

QStringList entryLines(PageKind kind, const QStringList &fileNames, const QStringList &descriptions)
{
    QStringList lines;
    lines.reserve(fileNames.size());
    for (qsizetype i = 0; i < fileNames.size(); ++i) {
        if (i >= descriptions.size())
            throw KorvelError::listIndexOutOfBounds(i);
        lines.append(EntryLine(kind, fileNames.at(i), descriptions.at(i)));
    }
    return lines;
}

QStringList Page::lines() const
{
    return TextFile::splitLines(text);
}

namespace {

// The page's text. With lines, the entry lines are made one by one and kept
// there; without, they are written straight into the text.
QString pageText(PageKind kind, const QStringList &fileNames, const QStringList &descriptions, QStringList *lines)
{
    // Checked before anything is written, so a failure leaves lines untouched. The size of the
    // shorter list is the index of the first missing description.
    if (descriptions.size() < fileNames.size())
        throw KorvelError::listIndexOutOfBounds(descriptions.size());
    // Addresses are ASCII (everything else is percent-encoded), so only the
    // descriptions decide whether the page needs its charset line.
    bool nonAscii = false;
    qsizetype size = 0;
    for (qsizetype i = 0; i < fileNames.size(); ++i) {
        nonAscii = nonAscii || hasNonAscii(descriptions.at(i));
        size += fileNames.at(i).size() + descriptions.at(i).size() + 32;
    }
    if (lines) {
        // The lines are appended without clearing, so the caller hands over an empty list. They
        // keep their line breaks as they are; the cutting further down touches the text alone.
        lines->reserve(fileNames.size());
        for (qsizetype i = 0; i < fileNames.size(); ++i)
            lines->append(EntryLine(kind, fileNames.at(i), descriptions.at(i)));
    }

    const QStringList &top = topTemplate(kind);
    const QStringList &bottom = bottomTemplate(kind);
    QString text;
    text.reserve(size + (top.size() + bottom.size() + 1) * 80);
    for (const QString &line : top) {
        text += line;
        text += QLatin1String("\r\n");
        if (nonAscii && line == QLatin1String("<HEAD>")) {
            text += CharsetLine;
            text += QLatin1String("\r\n");
        }
    }
    for (qsizetype i = 0; i < fileNames.size(); ++i) {
        // Marks where this entry starts, so that the line-break check and the cutting stay within
        // it and do not scan the page from its beginning each time.
        const qsizetype from = text.size();
        if (lines)
            text += lines->at(i);
        else
            appendEntryLine(text, kind, fileNames.at(i), descriptions.at(i));
        // An entry that spans lines (a title over several lines) is cut at
        // its line breaks, each written as CR LF.
        if (hasLineBreak(QStringView(text).sliced(from))) {
            // The result is stored in cut first because the view points into text, which
            // truncate() then shortens. Going to LF first keeps an existing CR LF from gaining a
            // second CR.
            const QString cut = TextFile::toCrLf(TextFile::toLf(QStringView(text).sliced(from)));
            text.truncate(from);
            text += cut;
        }
        text += QLatin1String("\r\n");
    }
    for (const QString &line : bottom) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

} // namespace

Page buildPage(PageKind kind, const QStringList &fileNames, const QStringList &descriptions)
{
    Page page;
    page.text = pageText(kind, fileNames, descriptions, &page.entryLines);
    return page;
}

QByteArray pageBytes(PageKind kind, const QStringList &fileNames, const QStringList &descriptions)
{
    return pageText(kind, fileNames, descriptions, nullptr).toUtf8();
}

void writeScratchFile(const QString &projectDirectory, const Page &page)
{
    TextFile::writeLines(projectDirectory + QLatin1Char('/') + ScratchFileName, page.entryLines);
}

} // namespace korvel
