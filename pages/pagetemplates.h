#pragma once

#include <QString>
#include <QStringList>

namespace korvel {

// The seven fixed templates: the top and bottom of each generated page and the
// skeleton of a new HTML file. Each is a list of lines; its text form is every
// line followed by CR LF.
namespace PageTemplates {

const QStringList &TOCTopRichEdit();       // 11 lines
const QStringList &TOCBottomRichEdit();    // 5 lines
const QStringList &MenuTopRichEdit();      // 37 lines
const QStringList &MenuBottomRichEdit();   // 7 lines
const QStringList &MenuNoTopRichEdit();    // 37 lines
const QStringList &MenuNoBottomRichEdit(); // 6 lines
const QStringList &HTMLCode();             // 24 lines

QString textForm(const QStringList &lines);

} // namespace PageTemplates

} // namespace korvel
