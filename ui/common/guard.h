#pragma once

#include "core/korvelerror.h"
#include "ui/common/userdialogs.h"

#include <exception>
#include <new>

class QWidget;

// Runs one handler. A KorvelError raised inside it ends the handler there and is
// shown in an error box with its text; the program goes on with the next event.
// Returns true when the handler ran to its end.
template <class Handler>
bool guarded(QWidget *parent, Handler &&handler)
{
    try {
        handler();
        return true;
    } catch (const korvel::KorvelError &e) {
        userDialogs().error(parent, e.text());
    } catch (const std::bad_alloc &) {
        userDialogs().error(parent, QCoreApplication::translate("KorvelError", "Out of memory"));
    } catch (const std::exception &e) {
        userDialogs().error(parent, QString::fromUtf8(e.what()));
    }
    return false;
}
