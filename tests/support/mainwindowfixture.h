#pragma once

// The main window's tests: helpers to reach a window's controls by name and
// read its entry lists, and MainWindowFixture, the main window under test
// with its folder and the scripted answerer for its dialogs.

#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/userinput.h"
#include "ui/common/entrylistbox.h"
#include "ui/common/programlook.h"
#include "ui/common/userdialogs.h"
#include "ui/main/tform1.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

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

// A list's rows: the model's column the list shows (a plain list widget has
// one), one text per row.
inline QModelIndex rowIndex(const QAbstractItemView *view, int row)
{
    const auto *list = qobject_cast<const QListView *>(view);
    return view->model()->index(row, list ? list->modelColumn() : 0, view->rootIndex());
}

inline int rowCount(const QAbstractItemView *view)
{
    return view->model()->rowCount(view->rootIndex());
}

inline QString rowText(const QAbstractItemView *view, int row)
{
    return rowIndex(view, row).data().toString();
}

inline QStringList listItems(const QAbstractItemView *view)
{
    QStringList items;
    for (int row = 0; row < rowCount(view); ++row)
        items.append(rowText(view, row));
    return items;
}

inline bool isRowSelected(const QAbstractItemView *view, int row)
{
    return view->selectionModel()->isSelected(rowIndex(view, row));
}

inline bool hasSelectedRow(const QAbstractItemView *view)
{
    for (int row = 0; row < rowCount(view); ++row) {
        if (isRowSelected(view, row))
            return true;
    }
    return false;
}

inline QRect rowRect(const QAbstractItemView *view, int row)
{
    return view->visualRect(rowIndex(view, row));
}

// The first row a list shows at its top.
inline int topRow(const QAbstractItemView *view)
{
    return view->indexAt(QPoint(2, 2)).row();
}

// Whether a label's rendered text shows in red: some pixel is clearly red (a
// dark red on a light window, a light one on a dark window).
inline bool showsRedText(QWidget *label)
{
    const QImage image = label->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() > 150 && pixel.red() - qMax(pixel.green(), pixel.blue()) > 100)
                return true;
        }
    }
    return false;
}

// A click in the middle of a list's row, as the user makes it.
inline void clickRow(QAbstractItemView *view, int row, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(view->viewport(), button, Qt::NoModifier, rowRect(view, row).center());
}

// The main window under test. A test class derives from it (beside QObject)
// and calls initMainWindowTests(), initMainWindow() and cleanupMainWindow()
// from its initTestCase(), init() and cleanup(). Each test function gets a
// new window (not shown), a new empty folder and a new scripted answerer.
class MainWindowFixture
{
protected:
    using PageText = std::function<QByteArray(const QString &name)>;

    static void initMainWindowTests()
    {
        QLocale::setDefault(QLocale::c());
        applyProgramLook(*qApp);
    }

    void initMainWindow()
    {
        m_dialogs = ScriptedDialogs();
        setUserDialogs(&m_dialogs);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_form = std::make_unique<TForm1>();
    }

    void cleanupMainWindow()
    {
        // A box a test waited for that never came fails that test.
        userinput::verifyOpened();
        m_form.reset();
        setUserDialogs(nullptr);
        m_dir.reset();
    }

    // The window shown and made the active one, as a click on its title bar
    // does.
    void showActive() { QVERIFY(userinput::activate(m_form.get())); }

    // The directory dialog's part: dir is shown, then OK lists names.
    void openProject(const QString &dir, const QStringList &names)
    {
        m_form->projectDirectoryChosen(dir);
        m_form->directoryDialogAccepted(names);
    }

    // Writes each page not yet in the test's folder (m_pageText gives its
    // bytes), then lists them as the directory dialog does.
    void openProject(const QStringList &names)
    {
        for (const QString &name : names) {
            if (!QFile::exists(path(name)))
                QVERIFY(put(path(name), m_pageText(name)));
        }
        openProject(m_dir->path(), names);
    }

    QString path(const QString &name) const { return m_dir->filePath(name); }

    template <class T = QWidget>
    T *c(const char *name)
    {
        return control<T>(m_form.get(), name);
    }
    EntryListBox *list(const char *name) { return c<EntryListBox>(name); }
    QString label(const char *name) { return c<QLabel>(name)->text(); }
    QPlainTextEdit *pane() { return c<QPlainTextEdit>("RichEdit2"); }
    QString preview() { return pane()->toPlainText(); }

    // What openProject writes into a page: by default a title that names it.
    PageText m_pageText = [](const QString &name) { return "<html><title>" + name.toUtf8() + "</title></html>\r\n"; };
    ScriptedDialogs m_dialogs;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> m_form;
};
