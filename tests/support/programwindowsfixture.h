#pragma once

// The program's windows as start-up makes them, over a folder of a few
// pages, with every question answered by ScriptedDialogs: for the tests that
// look at all the windows at once.

#include "app/programwindows.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/userinput.h"
#include "ui/common/userdialogs.h"
#include "ui/main/tform1.h"
#include "ui/main/tform2.h"

#include <QListView>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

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

    // The control of window with that object name; the test stops without one.
    template <typename T>
    static T *control(QObject *window, const char *name)
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    static void showActive(QWidget *window)
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // As a user opens the folder: Select Directory, the folder, OK, a click
    // on the first entry (of rows).
    void openFolder(int rows)
    {
        TForm1 *main = windows->Form1;
        showActive(main);
        userinput::click(control<QPushButton>(main, "selectFilesbutton"));
        QTRY_VERIFY(windows->Form2->isVisible());
        QVERIFY(windows->Form2->openDirectory(dir->path()));
        userinput::click(control<QPushButton>(windows->Form2, "BitBtn1"));
        QTRY_VERIFY(!windows->Form2->isVisible());
        showActive(main);
        auto *files = control<QListView>(main, "ListBox1");
        QCOMPARE(files->model()->rowCount(), rows);
        userinput::clickRow(files, 0);
    }

    ScriptedDialogs *dialogs = nullptr;
    QTemporaryDir *dir = nullptr;
    ProgramWindows *windows = nullptr;
};
