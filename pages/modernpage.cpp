#include "modernpage.h"

#include "core/korvelerror.h"
#include "core/textfile.h"
#include "korvel/version.h"

#include <QRegularExpression>

namespace korvel {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The page's own look: light by default, dark when the reader prefers it;
// every text at least 7:1 against its background in both.
constexpr const char *pageStyleLines[] = {
    ":root{color-scheme:light dark}",
    "body{margin:0 auto;max-width:48rem;padding:1rem 1.25rem;font:1rem/1.5 system-ui,sans-serif;"
    "background:#fff;color:#1b1b1b}",
    "h1{font-size:1.75rem;line-height:1.25;margin:.5rem 0 1rem}",
    "a{color:#0645ad}",
    "a:visited{color:#5a3696}",
    "select,button{background:#fff;color:#1b1b1b}",
    "@media (prefers-color-scheme:dark){",
    "body{background:#121212;color:#e6e6e6}",
    "a{color:#8ab4f8}",
    "a:visited{color:#c58af9}",
    "select,button{background:#1e1e1e;color:#e6e6e6}",
    "}",
};

// The navigation block's look, written for the block alone: in a page each
// selector is put under ".korvel-nav", in the block to include the rules
// stand in an @scope rule that confines them to the block. It sets no
// colours: links and text keep those of the page around them.
constexpr const char *blockStyleRules[] = {
    "ul{list-style:none;margin:0;padding:0}",
    "li{margin:.25rem 0}",
    "a{display:inline-block;padding:.25rem 0}",
    ":focus-visible{outline:3px solid currentColor;outline-offset:2px}",
    "summary{width:fit-content;cursor:pointer;padding:.375rem .75rem;border:2px solid currentColor;"
    "border-radius:.375rem}",
    "details ul{max-height:20rem;overflow-y:auto;margin-top:.5rem;padding:.25rem .75rem;"
    "border:1px solid currentColor;border-radius:.375rem}",
    "form{display:flex;flex-wrap:wrap;gap:.5rem;align-items:center}",
    "select,button{font:inherit;padding:.375rem .5rem;border:2px solid currentColor;border-radius:.375rem}",
    "button{cursor:pointer}",
};

// The menu with a button: the list of links becomes a form, a labelled
// choice and a button, and only the button goes to the chosen page. Without
// scripts the list stays as it is.
constexpr const char *menuScriptLines[] = {
    "<script>",
    "(function () {",
    "  var block = document.currentScript.parentNode;",
    "  var list = block.querySelector('nav ul');",
    "  var links = list.querySelectorAll('a');",
    "  if (!links.length) return;",
    "  var form = document.createElement('form');",
    "  var label = document.createElement('label');",
    "  var select = document.createElement('select');",
    "  var button = document.createElement('button');",
    "  select.id = 'korvel-page-' + document.querySelectorAll('.korvel-nav select').length;",
    "  label.htmlFor = select.id;",
    "  label.textContent = 'Select a page';",
    "  for (var i = 0; i < links.length; i++) {",
    "    var option = document.createElement('option');",
    "    option.value = links[i].href;",
    "    option.textContent = links[i].textContent;",
    "    select.appendChild(option);",
    "  }",
    "  button.type = 'submit';",
    "  button.textContent = 'Go';",
    "  form.appendChild(label);",
    "  form.appendChild(select);",
    "  form.appendChild(button);",
    "  form.addEventListener('submit', function (event) {",
    "    event.preventDefault();",
    "    window.location.href = select.value;",
    "  });",
    "  list.parentNode.replaceChild(form, list);",
    "})();",
    "</script>",
};

void appendLine(QString &out, QLatin1String line)
{
    out += line;
    out += CrLf;
}

void appendLine(QString &out, const char *line)
{
    appendLine(out, QLatin1String(line));
}

QString shownTitle(PageKind kind, const ModernPageOptions &options)
{
    const QString title = options.title.simplified();
    return htmlText(title.isEmpty() ? defaultPageTitle(kind) : title);
}

bool isBlank(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// The list item of one entry, with its line breaks as CR LF.
void appendEntry(QString &out, const QString &fileName, const QString &description)
{
    const qsizetype from = out.size();
    out += QLatin1String("<li><a href=\"");
    const QString path = urlPath(fileName);
    if (path.contains(u'&'))
        out += QString(path).replace(u'&', QLatin1String("&amp;"));
    else
        out += path;
    out += QLatin1String("\">");
    if (description == fileName || isBlank(description))
        out += htmlText(fileName);
    else
        out += description;
    out += QLatin1String("</a></li>");
    if (description.contains(u'\r') || description.contains(u'\n')) {
        const QString cut = TextFile::toCrLf(TextFile::toLf(QStringView(out).sliced(from)));
        out.truncate(from);
        out += cut;
    }
    out += CrLf;
}

enum class BlockForm { InPage, Included };

void appendBlock(QString &out, PageKind kind, const QStringList &fileNames, const QStringList &descriptions,
                 const QString &title, BlockForm form)
{
    if (form == BlockForm::Included)
        appendLine(out, QLatin1String("<!-- Navigation block written by Korvel " KORVEL_VERSION " -->"));
    appendLine(out, "<div class=\"korvel-nav\">");
    if (form == BlockForm::Included) {
        appendLine(out, "<style>");
        appendLine(out, "@scope {");
        for (const char *rule : blockStyleRules)
            appendLine(out, rule);
        appendLine(out, "}");
        appendLine(out, "</style>");
    }
    if (kind == PageKind::pkMenuNoButton) {
        appendLine(out, "<details>");
        appendLine(out, "<summary>Select a page</summary>");
    }
    out += QLatin1String("<nav aria-label=\"");
    out += title;
    out += QLatin1String("\">");
    out += CrLf;
    appendLine(out, "<ul>");
    for (qsizetype i = 0; i < fileNames.size(); ++i)
        appendEntry(out, fileNames.at(i), descriptions.at(i));
    appendLine(out, "</ul>");
    appendLine(out, "</nav>");
    if (kind == PageKind::pkMenuNoButton)
        appendLine(out, "</details>");
    if (kind == PageKind::pkMenuWithButton) {
        for (const char *line : menuScriptLines)
            appendLine(out, line);
    }
    appendLine(out, "</div>");
    if (form == BlockForm::Included)
        appendLine(out, "<!-- End of navigation block -->");
}

void checkLists(const QStringList &fileNames, const QStringList &descriptions)
{
    if (descriptions.size() < fileNames.size())
        throw KorvelError::listIndexOutOfBounds(descriptions.size());
}

qsizetype sizeGuess(const QStringList &fileNames, const QStringList &descriptions)
{
    qsizetype size = 4096;
    for (qsizetype i = 0; i < fileNames.size(); ++i)
        size += fileNames.at(i).size() * 2 + descriptions.at(i).size() + 32;
    return size;
}

} // namespace

QString defaultPageTitle(PageKind kind)
{
    return kind == PageKind::pkToc ? QStringLiteral("My Table of Contents") : QStringLiteral("My Drop-Down Menu");
}

bool isLanguageTag(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z]{2,8}(-[A-Za-z0-9]{1,8})*$"));
    return tag.match(text).hasMatch();
}

QString modernPageText(PageKind kind, const QStringList &fileNames, const QStringList &descriptions,
                       const ModernPageOptions &options)
{
    checkLists(fileNames, descriptions);
    const QString title = shownTitle(kind, options);
    const QString lang = isLanguageTag(options.lang) ? options.lang : QStringLiteral("en");
    QString out;
    out.reserve(sizeGuess(fileNames, descriptions));
    appendLine(out, "<!doctype html>");
    out += QLatin1String("<html lang=\"") + lang + QLatin1String("\">") + CrLf;
    appendLine(out, "<head>");
    appendLine(out, "<meta charset=\"utf-8\">");
    appendLine(out, "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    appendLine(out, QLatin1String("<meta name=\"generator\" content=\"Korvel " KORVEL_VERSION "\">"));
    out += QLatin1String("<title>") + title + QLatin1String("</title>") + CrLf;
    appendLine(out, "<style>");
    for (const char *line : pageStyleLines)
        appendLine(out, line);
    for (const char *rule : blockStyleRules) {
        // Each selector of the rule under ".korvel-nav".
        const QLatin1String text(rule);
        const qsizetype brace = text.indexOf(u'{');
        const QStringList selectors = QString(text.first(brace)).split(u',');
        for (qsizetype i = 0; i < selectors.size(); ++i) {
            out += i ? QLatin1String(",.korvel-nav ") : QLatin1String(".korvel-nav ");
            out += selectors.at(i);
        }
        appendLine(out, text.sliced(brace));
    }
    appendLine(out, "</style>");
    appendLine(out, "</head>");
    appendLine(out, "<body>");
    appendLine(out, "<main>");
    out += QLatin1String("<h1>") + title + QLatin1String("</h1>") + CrLf;
    appendBlock(out, kind, fileNames, descriptions, title, BlockForm::InPage);
    appendLine(out, "</main>");
    appendLine(out, "</body>");
    appendLine(out, "</html>");
    return out;
}

QString navigationBlockText(PageKind kind, const QStringList &fileNames, const QStringList &descriptions,
                            const ModernPageOptions &options)
{
    checkLists(fileNames, descriptions);
    QString out;
    out.reserve(sizeGuess(fileNames, descriptions));
    appendBlock(out, kind, fileNames, descriptions, shownTitle(kind, options), BlockForm::Included);
    return out;
}

Page buildStyledPage(PageStyle style, PageKind kind, const QStringList &fileNames, const QStringList &descriptions,
                     const ModernPageOptions &options)
{
    Page page = buildPage(kind, fileNames, descriptions);
    if (style == PageStyle::psModern)
        page.text = modernPageText(kind, fileNames, descriptions, options);
    return page;
}

} // namespace korvel
