#pragma once

// Shared by the main window's tests: the scripted answerer for the program's
// dialogs and small helpers to reach the window's controls by name.

#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "ui/common/programlook.h"
#include "ui/common/userdialogs.h"
#include "ui/main/tform1.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

template <class T = QWidget>
T *control(QWidget *window, const char *name)
{
    T *child = window->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

inline QAction *action(QWidget *window, const char *name)
{
    return control<QAction>(window, name);
}

inline QStringList listItems(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

// Whether a label's rendered text shows in red: some pixel is clearly red.
inline bool showsRedText(QWidget *label)
{
    const QImage image = label->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80)
                return true;
        }
    }
    return false;
}

// A click in the middle of a list's row, as the user makes it.
inline void clickRow(QListWidget *list, int row, Qt::MouseButton button = Qt::LeftButton)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), button, Qt::NoModifier, rect.center());
}
