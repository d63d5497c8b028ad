#pragma once

// The program's windows as start-up makes them, over a folder of a few
// pages, with every question answered by ScriptedDialogs: for the tests that
// look at all the windows at once.

#include "app/programwindows.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "ui/common/userdialogs.h"

#include <QStringList>
#include <QTemporaryDir>

class ProgramWindowsFixture
{
protected:
    // The pages (each "<title>X</title>" for page X.htm), then the windows;
    // false when the folder or a page cannot be made.
    bool openWindows(const QStringList &pages)
    {
        dialogs = new ScriptedDialogs;
        setUserDialogs(dialogs);
        dir = new QTemporaryDir;
        if (!dir->isValid())
            return false;
        for (const QString &page : pages) {
            const QByteArray title = page.section(u'.', 0, 0).toUpper().toUtf8();
            if (!put(dir->filePath(page), "<title>" + title + "</title>\r\n"))
                return false;
        }
        windows = new ProgramWindows(dir->path());
        return true;
    }

    void closeWindows()
    {
        delete windows;
        windows = nullptr;
        setUserDialogs(nullptr);
        delete dialogs;
        dialogs = nullptr;
        delete dir;
        dir = nullptr;
    }

    ScriptedDialogs *dialogs = nullptr;
    QTemporaryDir *dir = nullptr;
    ProgramWindows *windows = nullptr;
};
