#pragma once

#include "pagewriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace korvel {

// The modern page style: the same three kinds of navigation page as the
// classic templates, written for today's browsers and their readers. Every
// page is a standards-mode HTML document with its language, UTF-8, a viewport
// for phones, a small style that follows the reader's light or dark
// preference, visible focus, and the entries as a list of links in a named
// <nav>:
//
// - contents: the list of links;
// - menu with a button: the list of links, which a small script replaces by
//   a form (a labelled <select> and a "Go" button); only the button leaves
//   the page, and without scripts the links stay;
// - menu without a button: a disclosure (<details>/<summary>) that opens the
//   list of links; choosing never leaves the page by itself.
//
// Entries with paths ("tutorial/intro.htm") nest: one list per folder, each
// folder an item named by the folder (or, where the folder has an index.htm
// or index.html entry, by that entry's description, linked to it) holding
// its entries' list, standing where its first entry stands. The form groups
// a folder's entries (<optgroup>, labelled by the folders' names down from
// the top, "tutorial / advanced"); the disclosure shows the nested lists.
// An entry whose description is still its file name shows the name alone,
// without its folders.
//
// Links and texts follow the classic pages' rules: a description that is
// still its file name is shown as text, a typed one is HTML as it stands; an
// empty description shows the file name (a link needs a name). Addresses are
// urlPath() with "&" as "&amp;". Lines end in CR LF; an entry whose
// description spans lines spans them in the page too.
//
// The navigation block is that part alone, ready to be included into other
// pages: one <div class="korvel-nav"> with its style confined to itself
// (a CSS @scope rule) and, for the menu with a button, its script.

enum class PageStyle { psClassic, psModern };

struct ModernPageOptions
{
    QString lang = QStringLiteral("en"); // the page's language, a BCP 47 tag
    QString title;                       // the title and heading, as text; empty: defaultPageTitle()
};

// The classic page's title for the kind: "My Table of Contents" or
// "My Drop-Down Menu".
QString defaultPageTitle(PageKind kind);

// Whether text has the form of a language tag ("en", "de-CH", "zh-Hant-TW"):
// letters, then parts of letters and digits joined by "-".
bool isLanguageTag(const QString &text);

// The whole page, or the navigation block alone. Throw as entryLines() does
// when there are fewer descriptions than file names.
QString modernPageText(PageKind kind, const QStringList &fileNames, const QStringList &descriptions,
                       const ModernPageOptions &options = {});
QString navigationBlockText(PageKind kind, const QStringList &fileNames, const QStringList &descriptions,
                            const ModernPageOptions &options = {});

// The page as it is shown and saved in the chosen style: the classic page
// (buildPage()) or the modern one. The entry lines are those of the classic
// kind either way (they are what the scratch file holds).
Page buildStyledPage(PageStyle style, PageKind kind, const QStringList &fileNames, const QStringList &descriptions,
                     const ModernPageOptions &options = {});

} // namespace korvel
