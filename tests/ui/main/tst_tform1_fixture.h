#pragma once

// Shared by the main window's tests: a scripted answerer for the program's
// dialogs and small helpers to reach the window's controls by name.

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
#include <QQueue>
#include <QTest>

class ScriptedDialogs : public UserDialogs
{
public:
    struct Call
    {
        QString kind; // "confirm", "information", "plain", "error", ...
        QString text;
    };

    QList<Call> calls;
    QQueue<Answer> confirmAnswers;

    Answer confirm(QWidget *, const QString &text, bool withCancel) override
    {
        calls.append({withCancel ? QStringLiteral("confirm3") : QStringLiteral("confirm"), text});
        return confirmAnswers.isEmpty() ? Yes : confirmAnswers.dequeue();
    }
    void information(QWidget *, const QString &text) override { calls.append({QStringLiteral("information"), text}); }
    void plain(QWidget *, const QString &text) override { calls.append({QStringLiteral("plain"), text}); }
    void error(QWidget *, const QString &text) override { calls.append({QStringLiteral("error"), text}); }
    QString openFileName(QWidget *, const FileDialogOptions &) override
    {
        calls.append({QStringLiteral("open"), {}});
        return {};
    }
    QString saveFileName(QWidget *, const FileDialogOptions &) override
    {
        calls.append({QStringLiteral("save"), {}});
        return {};
    }
    bool chooseFont(QWidget *, QFont &) override { return false; }
    bool printerDialog(QWidget *, QPrinter &, bool) override { return false; }

    QStringList texts(const QString &kind) const
    {
        QStringList result;
        for (const Call &call : calls) {
            if (call.kind == kind)
                result.append(call.text);
        }
        return result;
    }
    QStringList errors() const { return texts(QStringLiteral("error")); }
};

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

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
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
