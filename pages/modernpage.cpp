/*
 * Builds a navigation page, or just its navigation block, as one string with CR LF line ends, from
 * file names and descriptions matched by index. The entry points check the list lengths first,
 * then reserve space and append markup to a single output string. File names are first sorted into
 * a tree of folders, which is then written out as nested lists. The whole page and the includable
 * block share the same block writer and differ in where the block's style goes and how it is
 * confined. For the menu with a button, a script turns the finished list into a form in the
 * browser, so it depends on the exact markup written here.
 */
#include "modernpage.h"

#include "core/korvelerror.h"
#include "core/textfile.h"
#include "korvel/version.h"

#include <QHash>
#include <QRegularExpression>

#include <vector>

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
    "ul ul{max-height:none;overflow:visible;margin:0;padding:0 0 0 1.25rem;border:0}",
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
    "  function group(name) {",
    "    var g = document.createElement('optgroup');",
    "    g.label = name;",
    "    select.appendChild(g);",
    "    return g;",
    "  }",
    "  function option(link, to) {",
    "    var o = document.createElement('option');",
    "    o.value = link.href;",
    "    o.textContent = link.textContent;",
    "    to.appendChild(o);",
    "  }",
    "  function add(items, name, index) {",
    "    var to = name ? null : select;",
    "    if (index) option(index, to = group(name));",
    "    for (var i = 0; i < items.children.length; i++) {",
    "      var item = items.children[i], link = null, sub = null, text = '';",
    "      for (var c = item.firstChild; c; c = c.nextSibling) {",
    "        if (c.nodeName === 'A') link = c;",
    "        else if (c.nodeName === 'UL') sub = c;",
    "        else if (c.nodeType === 3) text += c.textContent;",
    "      }",
    "      if (sub) {",
    "        add(sub, (name ? name + ' / ' : '') + (link ? link.textContent : text).trim(), link);",
    "        to = name ? null : select;",
    "      } else if (link) {",
    "        option(link, to || (to = group(name)));",
    "      }",
    "    }",
    "  }",
    "  add(list, '', null);",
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

// Each byte of the line is taken as one Latin-1 character, so fixed markup and table rows must
// stay plain ASCII. Titles, names and descriptions are appended as QString instead.
void appendLine(QString &out, QLatin1String line)
{
    out += line;
    out += CrLf;
}

void appendLine(QString &out, const char *line)
{
    appendLine(out, QLatin1String(line));
}

// The result is finished HTML text: callers put it unchanged into the title element, the heading
// and the double-quoted aria-label.
QString shownTitle(PageKind kind, const ModernPageOptions &options)
{
    // simplified() trims the ends and turns inner runs of white space, line breaks included, into
    // single spaces. A title of spaces alone therefore becomes empty and gets the default, and no
    // stray line break reaches the page.
    const QString title = options.title.simplified();
    return htmlText(title.isEmpty() ? defaultPageTitle(kind) : title);
}

bool isBlank(const QString &text)
{
    // True for an empty string too, so an empty description and one of spaces alone both fall back
    // to the file name.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// An entry's address in an attribute: urlPath() with "&" as "&amp;", and
// "./" before an entry that begins "//" (which would name another host).
void appendAddress(QString &out, const QString &fileName)
{
    if (fileName.startsWith(QLatin1String("//")))
        out += QLatin1String("./");
    const QString path = urlPath(fileName);
    if (path.contains(u'&'))
        out += QString(path).replace(u'&', QLatin1String("&amp;"));
    else
        out += path;
}

// The list item of one entry, with its line breaks as CR LF. An open item
// is left for a folder's list to follow.
void appendEntry(QString &out, const QString &fileName, const QString &description, bool open = false)
{
    // Where this item starts in out, so that line breaks are converted in this item alone and not
    // in everything written before it.
    const qsizetype from = out.size();
    out += QLatin1String("<li><a href=\"");
    appendAddress(out, fileName);
    out += QLatin1String("\">");
    // A name stands in its folder's list: the path's last part is enough.
    if (description == fileName || isBlank(description))
        out += htmlText(fileName.sliced(fileName.lastIndexOf(u'/') + 1));
    else
        out += description;
    out += QLatin1String("</a>");
    if (!open)
        out += QLatin1String("</li>");
    // A typed description may mix LF and CR LF. Going through LF first keeps an existing CR LF
    // from gaining a second CR. The converted text is a string of its own, made before out is cut
    // back, because the view it is read from points into out.
    if (description.contains(u'\r') || description.contains(u'\n')) {
        const QString cut = TextFile::toCrLf(TextFile::toLf(QStringView(out).sliced(from)));
        out.truncate(from);
        out += cut;
    }
    out += CrLf;
}

// The entries as nested lists, one level per folder. A folder is an item
// named by the folder, or by its index page's description and linked to it,
// and holds its entries' list; it stands where its first entry stands.
class EntryTree
{
public:
    // Sorts every entry into its folder in one pass over the names, creating folders as they are
    // first met.
    EntryTree(const QStringList &fileNames, const QStringList &descriptions)
        : m_fileNames(fileNames)
        , m_descriptions(descriptions)
    {
        // Folder 0 is the top level; it has no name and is never an item of another folder.
        m_folders.push_back({});
        // Keyed by the full path from the top, so "a/x" and "b/x" are different folders though
        // both are named "x". The keys are views into the strings of fileNames, which stay
        // unchanged while the map lives.
        QHash<QStringView, int> byPath;
        for (qsizetype i = 0; i < fileNames.size(); ++i) {
            const QString &name = fileNames.at(i);
            int folder = 0;
            qsizetype from = 0;
            // A leading "/" or an empty segment is no folder of its own.
            for (qsizetype slash = name.indexOf(u'/'); slash > from; slash = name.indexOf(u'/', from)) {
                const QStringView path = QStringView(name).first(slash);
                auto found = byPath.constFind(path);
                int child;
                if (found == byPath.constEnd()) {
                    child = int(m_folders.size());
                    // Growing the vector may move its elements, so folders are addressed by index
                    // throughout the loop. The reference f below is taken only after the last
                    // growth for this name.
                    m_folders.push_back({});
                    m_folders[size_t(child)].name = QStringView(name).sliced(from, slash - from).toString();
                    // Folder n is stored as -n - 1, so folder 1 is -2, and -(-2) - 1 gives 1
                    // again. Entries keep 0 and up. Appending the folder when it is first met
                    // fixes its place among its parent's items.
                    m_folders[size_t(folder)].items.push_back(-child - 1);
                    byPath.insert(path, child);
                } else {
                    child = *found;
                }
                folder = child;
                from = slash + 1;
            }
            const QStringView own = QStringView(name).sliced(from);
            Folder &f = m_folders[size_t(folder)];
            // Only the first index page of a folder becomes its heading, and it is then left out
            // of items so that it is not listed twice. A second one, or an index page at the top
            // level, is an ordinary entry.
            if (folder != 0 && f.index < 0
                && (own.compare(u"index.htm", Qt::CaseInsensitive) == 0
                    || own.compare(u"index.html", Qt::CaseInsensitive) == 0))
                f.index = int(i);
            else
                f.items.push_back(int(i));
        }
    }

    bool flat() const { return m_folders.size() == 1; }

    // Writes one folder's list and calls itself for each folder inside it. A child's index is
    // always higher than its parent's, so the recursion ends.
    void appendList(QString &out, int folder = 0) const
    {
        appendLine(out, "<ul>");
        for (int item : m_folders[size_t(folder)].items) {
            if (item >= 0) {
                appendEntry(out, m_fileNames.at(item), m_descriptions.at(item));
                continue;
            }
            const Folder &sub = m_folders[size_t(-item - 1)];
            // Either branch leaves the list item open; the nested list goes inside it and the
            // closing tag follows below. The menu script relies on this shape: a link or plain
            // text, then the inner list, in the same item.
            if (sub.index >= 0) {
                appendEntry(out, m_fileNames.at(sub.index), m_descriptions.at(sub.index), true);
            } else {
                out += QLatin1String("<li>");
                out += htmlText(sub.name);
                out += CrLf;
            }
            appendList(out, -item - 1);
            appendLine(out, "</li>");
        }
        appendLine(out, "</ul>");
    }

private:
    struct Folder
    {
        // The last part of the folder's path only; empty for folder 0.
        QString name;
        int index = -1;         // the entry of its index page
        std::vector<int> items; // entries (>= 0) and folders (-1 - folder)
    };

    // References to the caller's lists, not copies: the tree must not outlive them.
    const QStringList &m_fileNames;
    const QStringList &m_descriptions;
    std::vector<Folder> m_folders;
};

// InPage leaves the style to the page's head; Included carries it within the block, since the
// surrounding page knows nothing of it.
enum class BlockForm { InPage, Included };

// The title must already be HTML text, as shownTitle() returns it.
void appendBlock(QString &out, PageKind kind, const QStringList &fileNames, const QStringList &descriptions,
                 const QString &title, BlockForm form)
{
    if (form == BlockForm::Included)
        appendLine(out, QLatin1String("<!-- Navigation block written by Korvel " KORVEL_VERSION " -->"));
    appendLine(out, "<div class=\"korvel-nav\">");
    if (form == BlockForm::Included) {
        appendLine(out, "<style>");
        // Without a selector, @scope confines its rules to the parent of the style element, so the
        // style must stay a direct child of the div.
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
    EntryTree(fileNames, descriptions).appendList(out);
    appendLine(out, "</nav>");
    if (kind == PageKind::pkMenuNoButton)
        appendLine(out, "</details>");
    // The script finds its block as its own parent element and looks up the list at once, so it
    // must stand directly in the div and after the nav. It numbers its select by those already in
    // such blocks, which keeps ids apart when a page holds several. Since option groups cannot
    // nest, entries that follow a subfolder get a new group with their folder's name again, which
    // keeps the list's order.
    if (kind == PageKind::pkMenuWithButton) {
        for (const char *line : menuScriptLines)
            appendLine(out, line);
    }
    appendLine(out, "</div>");
    if (form == BlockForm::Included)
        appendLine(out, "<!-- End of navigation block -->");
}

// Must run before sizeGuess() and EntryTree, which index the descriptions by entry number. Surplus
// descriptions are ignored. The index reported is the first one lacking a description: three names
// with two descriptions give 2.
void checkLists(const QStringList &fileNames, const QStringList &descriptions)
{
    if (descriptions.size() < fileNames.size())
        throw KorvelError::listIndexOutOfBounds(descriptions.size());
}

// Only a reservation: a low guess costs a reallocation, not correctness. A name of 10 characters
// with a description of 20 adds 20 + 20 + 32 = 72 to the base of 4096.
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
    // The first part needs at least two letters and the only separator is "-", so "x", "en_US" and
    // an empty string are not accepted. The pattern is static, so it is built once.
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z]{2,8}(-[A-Za-z0-9]{1,8})*$"));
    return tag.match(text).hasMatch();
}

QString modernPageText(PageKind kind, const QStringList &fileNames, const QStringList &descriptions,
                       const ModernPageOptions &options)
{
    checkLists(fileNames, descriptions);
    const QString title = shownTitle(kind, options);
    // The language is written into the attribute without escaping; text that does not have the
    // form of a tag is replaced by "en".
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
        // "select,button{font:inherit" becomes ".korvel-nav select,.korvel-nav
        // button{font:inherit". Only the part before the first brace is split, so commas in
        // declarations are untouched. Each string in blockStyleRules must therefore hold one plain
        // rule with a brace, and no selector with a comma inside it, such as ":is(a,b)".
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

// Of the options only the title counts here, as the label of the nav; the language is left to the
// page that includes the block.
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
    // Built for either style, because the entry lines come from here; the modern style replaces
    // the text alone. The options have no effect on a classic page.
    Page page = buildPage(kind, fileNames, descriptions);
    if (style == PageStyle::psModern)
        page.text = modernPageText(kind, fileNames, descriptions, options);
    return page;
}

} // namespace korvel
