#include "pagewriter.h"

#include "core/korvelerror.h"
#include "core/textfile.h"
#include "pagetemplates.h"

namespace korvel {

namespace {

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

QString EntryLine(PageKind kind, const QString &fileName, const QString &description)
{
    const bool toc = kind == PageKind::pkToc;
    const QLatin1String open = toc ? QLatin1String("<a href=\"") : QLatin1String("<OPTION VALUE=\"");
    const QLatin1String middle("\">");
    const QLatin1String close = toc ? QLatin1String("</a><br>") : QLatin1String("</option>");
    QString line;
    line.reserve(open.size() + fileName.size() + middle.size() + description.size() + close.size());
    line += open;
    line += fileName;
    line += middle;
    line += description;
    line += close;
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

QStringList composePage(PageKind kind, const QString &entryBlock)
{
    const QString text =
        PageTemplates::textForm(topTemplate(kind)) + entryBlock + PageTemplates::textForm(bottomTemplate(kind));
    return TextFile::splitLines(text);
}

QStringList WritePage(PageKind kind, const QStringList &fileNames, const QStringList &descriptions,
                      const QString &projectDirectory)
{
    // The lines are made first, so a short description list stops the write
    // before the scratch file is touched.
    const QStringList lines = entryLines(kind, fileNames, descriptions);
    const QString scratch = projectDirectory + QLatin1Char('/') + ScratchFileName;
    TextFile::writeLines(scratch, lines);
    // The file is ours and UTF-8: decode it as it stands, so the block comes
    // back exactly as written.
    const QString block = QString::fromUtf8(TextFile::readBytes(scratch));
    return composePage(kind, block);
}

QStringList pageLines(PageKind kind, const QStringList &fileNames, const QStringList &descriptions)
{
    return composePage(kind, PageTemplates::textForm(entryLines(kind, fileNames, descriptions)));
}

namespace {

bool hasLineBreak(const QString &text)
{
    for (QChar c : text)
        if (c == u'\r' || c == u'\n')
            return true;
    return false;
}

// Every line break (CR LF, lone CR, lone LF) as CR LF.
QString withCrLfBreaks(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16 + 2);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            out += QLatin1String("\r\n");
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QByteArray pageBytes(PageKind kind, const QStringList &fileNames, const QStringList &descriptions)
{
    // The framed text ends with a line break, so its lines each followed by
    // CR LF are the text itself with every line break made a CR LF.
    const bool toc = kind == PageKind::pkToc;
    const QLatin1String open = toc ? QLatin1String("<a href=\"") : QLatin1String("<OPTION VALUE=\"");
    const QLatin1String middle("\">");
    const QLatin1String close = toc ? QLatin1String("</a><br>\r\n") : QLatin1String("</option>\r\n");

    const QString top = PageTemplates::textForm(topTemplate(kind));
    const QString bottom = PageTemplates::textForm(bottomTemplate(kind));
    qsizetype size = top.size() + bottom.size();
    for (qsizetype i = 0; i < fileNames.size(); ++i) {
        if (i >= descriptions.size())
            throw KorvelError::listIndexOutOfBounds(i);
        size += fileNames.at(i).size() + descriptions.at(i).size() + open.size() + middle.size() + close.size();
    }
    QString text;
    text.reserve(size);
    text += top;
    bool breaks = false;
    for (qsizetype i = 0; i < fileNames.size(); ++i) {
        const QString &name = fileNames.at(i);
        const QString &description = descriptions.at(i);
        breaks = breaks || hasLineBreak(name) || hasLineBreak(description);
        text += open;
        text += name;
        text += middle;
        text += description;
        text += close;
    }
    text += bottom;
    return (breaks ? withCrLfBreaks(text) : text).toUtf8();
}

} // namespace korvel
