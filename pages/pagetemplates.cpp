/*
 * Holds the fixed text of the generated pages and of a new HTML file as lists of lines. Each
 * accessor builds its list on the first call, through fromLatin1(), and later calls return a
 * reference to the same static list, so all callers share it. A page needs the top and the bottom
 * of one kind, since the bottom closes the tags that the top leaves open. The lines carry no line
 * endings; textForm() or the page builder adds them.
 */
#include "pagetemplates.h"

#include "core/textfile.h"

namespace korvel {

// The templates are the program's output format: every line comes out exactly
// as written here. They hold no tabs and no line breaks.

namespace PageTemplates {

namespace {

// "<!" + 74 hyphens + ">": the rule of the menu pages (77 characters).
#define KORVEL_MENU_RULE "<!-------------------------------------------------------------------------->"
// "<!" + 64 hyphens + ">": the rule of the table of contents (67 characters).
#define KORVEL_TOC_RULE "<!---------------------------------------------------------------->"

// Every byte becomes one character, so the templates have to stay ASCII: an accented letter typed
// in a UTF-8 source would come out as two characters. pageText() counts on this as well, because
// it looks at the descriptions alone when it decides on the charset line.
QStringList fromLatin1(std::initializer_list<const char *> lines)
{
    QStringList result;
    result.reserve(qsizetype(lines.size()));
    for (const char *line : lines)
        result.append(QString::fromLatin1(line));
    return result;
}

// Lines 1 to 28 are the same in both menu tops: the head with its script, and
// the start of the body.
#define KORVEL_MENU_HEAD                                                                                               \
    "<HTML>", "<HEAD>", "<TITLE>My Drop-Down Menu</TITLE>", KORVEL_MENU_RULE,                                          \
        "<!--start of head code - copy the text between these tags and the end of head code tags-->",                  \
        "<SCRIPT LANGUAGE=\"JAVASCRIPT\">", "<!--//", "function goToPage763()", "{",                                   \
        "PageIndex2=document.form763.select763.selectedIndex;", "{", "if ", "(",                                       \
        "document.form763.select763.options[PageIndex2].value != \"none\"", ")", "(",                                  \
        "location = document.form763.select763.options[PageIndex2].value)", "}", "}", "//-->", "</SCRIPT>",            \
        "<!----end of head code - ---->", KORVEL_MENU_RULE, "</HEAD>", "<BODY BGCOLOR=\"#A376FE\">", "<CENTER>",       \
        "<H1>My Drop Down Menu With a Button</H1>", "<HR>"

} // namespace

// The "<HEAD>" line must stay a line of its own: pageText() compares whole lines with it to find
// the place for CharsetLine, and a top without it would get none. CENTER stays open here until the
// bottom template closes it.
const QStringList &TOCTopRichEdit()
{
    static const QStringList lines = fromLatin1({
        "<HTML>",
        "<HEAD>",
        "<TITLE>My Table of Contents</TITLE>",
        "</HEAD>",
        "<BODY BGCOLOR=\"#FBFFC4\">",
        "<CENTER>",
        "<HR>",
        "<H1>My Table of Contents</H1>",
        "<HR>",
        KORVEL_TOC_RULE,
        "<!--start of toc code - Begin copying here!-->",
    });
    return lines;
}

const QStringList &TOCBottomRichEdit()
{
    static const QStringList lines = fromLatin1({
        "<!-- End of code - Stop copying here!-->",
        "<HR>",
        "</CENTER>",
        "</BODY>",
        "</HTML>",
    });
    return lines;
}

// Ends inside an open FORM and SELECT, so the entry lines that follow have to be OPTION elements.
// The 28 shared lines and the 9 listed here make 37. The first option's value, "none", is what the
// script compares with before it leaves the page.
const QStringList &MenuTopRichEdit()
{
    static const QStringList lines = fromLatin1({
        KORVEL_MENU_HEAD,
        "",
        KORVEL_MENU_RULE,
        "<!--start of body code - copy the code between the start and end tags",
        "",
        "into the place you want your menu in the body of the document-->",
        "",
        "<FORM name=form763><SELECT NAME=\"select763\" SIZE=\"1\">",
        "",
        "<OPTION VALUE=\"none\" SELECTED>Select a page and go</OPTION>",
    });
    return lines;
}

// The button is what calls goToPage763() in this kind of page, so its ONCLICK has to name the
// function in the shared head.
const QStringList &MenuBottomRichEdit()
{
    static const QStringList lines = fromLatin1({
        "</SELECT>",
        "<INPUT TYPE=\"BUTTON\" NAME=\"B2\" VALUE=\"Go to Article ...\" ONCLICK=\"goToPage763()\">",
        "</FORM>",
        "",
        "<!-- end of body code - stop copying body code here -->",
        KORVEL_MENU_RULE,
        "<HR></CENTER></BODY></HTML>",
    });
    return lines;
}

// Differs from MenuTopRichEdit() in two lines: a blank stands where the other has a rule, and the
// SELECT itself calls goToPage763() on a change, as no button follows.
const QStringList &MenuNoTopRichEdit()
{
    static const QStringList lines = fromLatin1({
        KORVEL_MENU_HEAD,
        "",
        "",
        "<!--start of body code - copy the code between the start and end tags",
        "",
        "into the place you want your menu in the body of the document-->",
        "",
        "<FORM name=form763><SELECT NAME=\"select763\" SIZE=\"1\" onChange=\"goToPage763()\">",
        "",
        "<OPTION VALUE=\"none\" SELECTED>Select a page and go</OPTION>",
    });
    return lines;
}

const QStringList &MenuNoBottomRichEdit()
{
    static const QStringList lines = fromLatin1({
        "</SELECT>",
        "</FORM>",
        "",
        "<!-- end of body code - stop copying body code here -->",
        KORVEL_MENU_RULE,
        "<HR></CENTER></BODY></HTML>",
    });
    return lines;
}

const QStringList &HTMLCode()
{
    static const QStringList lines = fromLatin1({
        "<HTML>",
        "<HEAD>",
        "<TITLE>MY FILE</TITLE>",
        "<META NAME=\"KEYWORDS\" CONTENT=\"MY FILE\">",
        "<META NAME=\"DESCRIPTION\" CONTENT=\"MY FILE\">",
        "<SCRIPT LANGUAGE=\"JAVASCRIPT\">",
        "<!--//",
        "",
        "",
        "//-->",
        "</SCRIPT>",
        "</HEAD>",
        "",
        "<BODY>",
        "<H1>My Heading</H1>",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "</BODY>",
        "</HTML>",
    });
    return lines;
}

QString textForm(const QStringList &lines)
{
    return TextFile::joinLines(lines);
}

#undef KORVEL_MENU_HEAD
#undef KORVEL_TOC_RULE
#undef KORVEL_MENU_RULE

} // namespace PageTemplates

} // namespace korvel
