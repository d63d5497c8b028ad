// The directory dialog: directory changes, the file list and its mask, the
// file-name box, OK, Cancel and the two signals the main window listens to.
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "ui/common/userdialogs.h"
#include "ui/main/tform1.h"
#include "ui/main/tform2.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// Both signals in the order they came, as text.
struct SignalLog
{
    // Entries read "dir:" plus the path or "files:" plus the names joined by commas, so an empty
    // file list gives a bare "files:". Tests that compare the whole list also fail on an extra
    // signal or a changed order.
    QStringList events;
    explicit SignalLog(TForm2 &form)
    {
        // The form is the context object, so these connections end with the form and not with the
        // log. The lambdas hold this, so a log must stay where it was built and the form must not
        // emit once it is gone; the tests declare it after the form.
        QObject::connect(&form, &TForm2::directoryChanged, &form,
                         [this](const QString &dir) { events.append(QStringLiteral("dir:") + dir); });
        QObject::connect(&form, &TForm2::filesAccepted, &form, [this](const QStringList &names) {
            events.append(QStringLiteral("files:") + names.join(u','));
        });
    }
};

} // namespace

// Each test builds its own TForm2 on the folder that init() has just made, so tests can change
// files and masks without affecting each other. What lives across tests is m_dialogs, whose record
// init() clears.
class TestTForm2 : public QObject
{
    Q_OBJECT

    ScriptedDialogs m_dialogs;
    // Made in init() and deleted in cleanup(), which gives each test function, and each data row
    // of filters(), a new folder.
    QTemporaryDir *m_tmp = nullptr;
    QString m_dir; // the test's directory, symbolic links resolved

    // Finds a control by its object name at any depth below the form. A missing name or wrong type
    // ends the whole run through qFatal, since QVERIFY can't be used in a function that returns a
    // value; callers therefore use the result without a null check.
    template <class T>
    static T *child(QWidget &form, const char *name)
    {
        T *widget = form.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    // Reads the texts from the list widget itself, independent of form.fileNames(), so that a test
    // can compare what the user sees with what the form reports.
    static QStringList listed(TForm2 &form)
    {
        QStringList names;
        auto *list = child<QListWidget>(form, "FilDlg");
        for (int i = 0; i < list->count(); ++i)
            names.append(list->item(i)->text());
        return names;
    }
    static void clickFile(TForm2 &form, const QString &name, bool twice = false)
    {
        auto *list = child<QListWidget>(form, "FilDlg");
        const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
        // A failure here is recorded but returns from this helper alone; the calling test carries
        // on with its next line.
        QVERIFY(!items.isEmpty());
        const QPoint at = list->visualItemRect(items.first()).center();
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // The tree's row for path, once the model has loaded it.
    static QModelIndex treeIndex(TForm2 &form, const QString &path)
    {
        auto *tree = child<QTreeView>(form, "DirectoryListBox1");
        // The search covers just the direct children of the tree's current row and compares the
        // last part of the path. With m_dir current, m_dir + "/sub" is found as "sub", but
        // "/sub/deeper" can be found only after sub has become the current row.
        QModelIndex index = tree->currentIndex();
        const QAbstractItemModel *model = tree->model();
        const QString name = QFileInfo(path).fileName();
        for (int row = 0; row < model->rowCount(index); ++row) {
            const QModelIndex c = model->index(row, 0, index);
            if (c.data().toString() == name)
                return c;
        }
        // An invalid index means the row is not there yet, which lets callers poll with
        // QTRY_VERIFY while the model loads.
        return {};
    }

private slots:
    void initTestCase()
    {
        // Keeps text that depends on the default locale the same on every machine.
        QLocale::setDefault(QLocale::c());
        // From here on error messages are recorded in m_dialogs, where tests read them through
        // errors(), so no message box waits for a user.
        setUserDialogs(&m_dialogs);
    }
    // The installed pointer refers to a member of this object, so it is taken back before the
    // object is destroyed.
    void cleanupTestCase() { setUserDialogs(nullptr); }

    void init()
    {
        // Without this, an error recorded by one test would still be counted by the next, and
        // directoryChangeOrder() expects none.
        m_dialogs.calls.clear();
        m_tmp = new QTemporaryDir;
        QVERIFY(m_tmp->isValid());
        // The tests compare paths as text, so the temporary path is resolved once here; a symbolic
        // link in it could otherwise give two spellings of the same folder.
        m_dir = QFileInfo(m_tmp->path()).canonicalFilePath();
        // Chosen to probe the mask "*.htm*;shtml": a.htm and b.HTML match the first part, shtml
        // equals the second, and index.shtml matches neither because it contains ".shtml" and not
        // ".htm". The name .hidden.htm fits the mask but is a hidden file. They are created out of
        // order so that sorting shows.
        for (const char *name : {"b.HTML", "a.htm", "index.shtml", "shtml", "notes.txt", ".hidden.htm"})
            QVERIFY(put(m_dir + u'/' + QString::fromLatin1(name), {}));
        // Two levels, because treeOpensFolders() goes from m_dir to sub and then to deeper.
        QVERIFY(QDir(m_dir).mkpath(QStringLiteral("sub/deeper")));
        // A directory whose name fits the HTML mask, to show that directories stay out of the file
        // list whatever they are called.
        QVERIFY(QDir(m_dir).mkdir(QStringLiteral("folder.htm")));
        QVERIFY(put(m_dir + QStringLiteral("/sub/x.htm"), {}));
        QVERIFY(QDir(m_dir).mkdir(QStringLiteral("empty")));
    }
    void cleanup()
    {
        // Destroying the QTemporaryDir also removes the folder on disk with whatever the test
        // added to it.
        delete m_tmp;
        m_tmp = nullptr;
    }

    // Created hidden; first shown on the directory the program was started
    // in, with the HTML filter.
    void startsOnTheStartDirectory()
    {
        // By default, the folder the program was started in.
        QCOMPARE(TForm2().currentDirectory(), QDir::currentPath());

        TForm2 form(nullptr, m_dir);
        QVERIFY(!form.isVisible());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Select the Directory Containing Your Files."));
        QCOMPARE(form.currentDirectory(), m_dir);
        QCOMPARE(form.fileMask(), QStringLiteral("*.htm*;shtml"));
        // Plain files only, hidden ones left out, sorted without regard to case.
        QCOMPARE(form.fileNames(), QStringList({"a.htm", "b.HTML", "shtml"}));
        QCOMPARE(listed(form), form.fileNames());
        auto *edit = child<QLineEdit>(form, "Edit1");
        QCOMPARE(edit->text(), QStringLiteral("*.htm*;shtml"));
        // With the whole text selected, the first key typed replaces the mask.
        QCOMPARE(edit->selectedText(), edit->text());
        QCOMPARE(child<QComboBox>(form, "FilterComboBox1")->currentText(), QStringLiteral("HTML Files"));
        // The entry's data holds the path, separate from its visible text. The expected "/"
        // presumes a file system with a single root.
        QCOMPARE(child<QComboBox>(form, "DriveComboBox1")->currentData().toString(), QStringLiteral("/"));
    }

    // Every control keeps the window's 15-pixel border free, on every side.
    void borderAllAround()
    {
        TForm2 form(nullptr, m_dir);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // For a form of 400 by 300 this leaves a rectangle of 370 by 270 starting at (15, 15). A
        // control that exactly touches its edge still counts as inside.
        const QRect inside = form.rect().adjusted(15, 15, -15, -15);
        // Direct children only: geometry() is relative to the parent, so the rectangles of deeper
        // widgets could not be compared with the form's.
        for (const QWidget *control : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible())
                QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
        }
    }

    // When DirectoryListBox1Change reports the new directory, the dialog, its
    // file list and its label already show it.
    void directoryChangeOrder()
    {
        TForm2 form(nullptr, m_dir);
        const QString sub = m_dir + QStringLiteral("/sub");
        QStringList seen;
        // The values are read inside the slot, at the moment of the signal. Reading them after
        // openDirectory() returns would not reveal a signal sent before the dialog was up to date.
        connect(&form, &TForm2::directoryChanged, &form, [&](const QString &dir) {
            seen << dir << form.currentDirectory() << form.fileNames().join(u',')
                 << child<QLabel>(form, "Label3")->text() << child<QLineEdit>(form, "Edit1")->text();
        });
        QVERIFY(form.openDirectory(sub));
        // Five entries per signal: the argument, the current directory, the joined file names, the
        // label and the box. A second signal would add five more and fail the comparison.
        QCOMPARE(seen, QStringList({sub, sub, "x.htm", sub, "*.htm*;shtml"}));
        QCOMPARE(form.currentDirectory(), sub);
        QVERIFY(m_dialogs.errors().isEmpty());
    }

    // The root is shown as "/" and becomes the current folder; the project
    // directory is held as "" (paths are formed as "/page.htm").
    void rootGivesEmptyProjectDirectory()
    {
        TForm1 main;
        auto *form = new TForm2(&main, m_dir);
        // The other three windows are null, as this test looks only at the main window's folders
        // and label and at the dialog.
        main.setWindows(form, nullptr, nullptr, nullptr);
        QSignalSpy spy(form, &TForm2::directoryChanged);
        QVERIFY(form->openDirectory(QStringLiteral("/")));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("/"));
        // A null and an empty QString compare equal, so this checks for emptiness and nothing
        // finer.
        QCOMPARE(main.folders().projectDirectory(), QString());
        QCOMPARE(main.folders().currentFolder(), QStringLiteral("/"));
        QCOMPARE(child<QLabel>(main, "Label1")->text(), QString());
        QCOMPARE(child<QLabel>(*form, "Label3")->text(), QStringLiteral("/"));
        // Attached after openDirectory(), so entry 0 comes from the OK click below and not from
        // the earlier change.
        SignalLog log(*form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTest::mouseClick(child<QPushButton>(*form, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(log.events.value(0), QStringLiteral("dir:/"));
        QCOMPARE(main.folders().projectDirectory(), QString());
    }

    void longDirectoryIsShortenedInTheLabel()
    {
        const QString deep =
            m_dir + QStringLiteral("/a-rather-long-folder-name/another-long-folder-name/and-the-last-one");
        QVERIFY(QDir().mkpath(deep));
        TForm2 form(nullptr, m_dir);
        QVERIFY(form.openDirectory(deep));
        auto *label = child<QLabel>(form, "Label3");
        // These three checks belong together: the text fits the label, the last folder name
        // survives, and the ellipsis proves that something was really cut. Without the last one, a
        // label wide enough for the full path would pass.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        QVERIFY2(label->text().endsWith(QStringLiteral("/and-the-last-one")), qPrintable(label->text()));
        QVERIFY(label->text().contains(QStringLiteral("\u2026")));
    }

    // OK (also before any directory change) hands on the directory, hides the
    // dialog, then hands on every listed file; pressing it again repeats.
    void okAcceptsTheListedFiles()
    {
        TForm2 form(nullptr, m_dir);
        SignalLog log(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        // The order matters: the directory comes first, then the files, so a listener knows the
        // folder before it gets bare file names.
        const QStringList once({"dir:" + m_dir, "files:a.htm,b.HTML,shtml"});
        QCOMPARE(log.events, once);
        form.show();
        // The key goes to the form and not to the button; it works as OK because BitBtn1 is the
        // default button, which hints() checks.
        QTest::keyClick(&form, Qt::Key_Return);
        QCOMPARE(log.events, once + once);
    }

    // A file name in the box (typed, or put there by a click) does not limit OK.
    void clickedFileNameDoesNotLimitOk()
    {
        TForm2 form(nullptr, m_dir);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        clickFile(form, QStringLiteral("b.HTML"));
        auto *edit = child<QLineEdit>(form, "Edit1");
        QCOMPARE(edit->text(), QStringLiteral("b.HTML"));
        QCOMPARE(edit->selectedText(), QStringLiteral("b.HTML"));
        SignalLog log(form);
        // Calls the OK handler directly. It emits the directory first, so the files are entry 1.
        form.BitBtn1Click();
        QCOMPARE(log.events.value(1), QStringLiteral("files:a.htm,b.HTML,shtml"));
        QCOMPARE(form.fileMask(), QStringLiteral("*.htm*;shtml"));
    }

    void doubleClickOnAFileIsOk()
    {
        TForm2 form(nullptr, m_dir);
        SignalLog log(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        clickFile(form, QStringLiteral("shtml"), true);
        QVERIFY(!form.isVisible());
        // Exactly two entries: the single click that precedes the double-click accepts nothing,
        // and OK runs once.
        QCOMPARE(log.events, QStringList({"dir:" + m_dir, "files:a.htm,b.HTML,shtml"}));
    }

    // A typed wildcard text becomes the mask; the filter box keeps its entry and
    // the mask stays in force next time, until the filter box is used.
    void typedMaskStaysUntilTheFilterBoxIsUsed()
    {
        TForm2 form(nullptr, m_dir);
        SignalLog log(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *edit = child<QLineEdit>(form, "Edit1");
        auto *filter = child<QComboBox>(form, "FilterComboBox1");
        edit->setFocus();
        // Selects the old mask so that the typed text replaces it and is not added to it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("*.TXT"));
        // One Return does two things here: it makes the typed text the mask, then goes on to OK,
        // which hides the form. The match of "*.TXT" with notes.txt shows that case is ignored.
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!form.isVisible());
        QCOMPARE(log.events.value(1), QStringLiteral("files:notes.txt"));
        QCOMPARE(filter->currentText(), QStringLiteral("HTML Files"));

        form.show();
        QCOMPARE(edit->text(), QStringLiteral("*.TXT"));
        QCOMPARE(form.fileNames(), QStringList({"notes.txt"}));
        form.BitBtn1Click();
        // Each OK adds two entries, so the first left 0 and 1, and the files of this second one
        // are at 3.
        QCOMPARE(log.events.value(3), QStringLiteral("files:notes.txt"));

        // Choosing the entry the box already shows sets its mask again.
        form.show();
        // QComboBox emits activated even when the user picks the entry already shown, whereas
        // currentIndexChanged would stay silent. Emitting it by hand stands for that choice.
        emit filter->activated(0);
        QCOMPARE(form.fileMask(), QStringLiteral("*.htm*;shtml"));
        QCOMPARE(form.fileNames(), QStringList({"a.htm", "b.HTML", "shtml"}));
        QCOMPARE(edit->text(), QStringLiteral("*.htm*;shtml"));
    }

    // Files made or removed since the list was read show when the dialog is
    // shown again, and OK takes the folder as it is then; the file chosen in
    // the list and the file-name box stay as the user left them while that
    // file is there.
    void folderAsItIsNow()
    {
        TForm2 form(nullptr, m_dir);
        SignalLog log(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *edit = child<QLineEdit>(form, "Edit1");
        QTest::mouseClick(child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(log.events.last(), QStringLiteral("files:a.htm,b.HTML,shtml"));

        // Both changes happen while the dialog is hidden, so the new list below must come from
        // reading the folder again on show().
        QVERIFY(put(m_dir + QStringLiteral("/c.htm"), {}));
        QVERIFY(QFile::remove(m_dir + QStringLiteral("/a.htm")));
        form.show();
        QCOMPARE(listed(form), QStringList({"b.HTML", "c.htm", "shtml"}));
        clickFile(form, QStringLiteral("c.htm"));
        // Made while the dialog is open.
        QVERIFY(put(m_dir + QStringLiteral("/0.htm"), {}));
        QTest::mouseClick(child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
        // 0.htm was made after the list had been filled, so its presence shows that OK reads the
        // folder again before handing the files on.
        QCOMPARE(log.events.last(), QStringLiteral("files:0.htm,b.HTML,c.htm,shtml"));

        QVERIFY(put(m_dir + QStringLiteral("/d.htm"), {}));
        form.show();
        QCOMPARE(listed(form), QStringList({"0.htm", "b.HTML", "c.htm", "d.htm", "shtml"}));
        // c.htm was clicked at row 1 and is now at row 2, since 0.htm sorts before it. The choice
        // therefore follows the file's name and not its row.
        QCOMPARE(child<QListWidget>(form, "FilDlg")->currentItem()->text(), QStringLiteral("c.htm"));
        QCOMPARE(edit->text(), QStringLiteral("c.htm"));

        // The chosen file gone: the box shows the mask again.
        form.hide();
        QVERIFY(QFile::remove(m_dir + QStringLiteral("/c.htm")));
        form.show();
        // The selection is dropped and does not pass to a neighbouring file.
        QVERIFY(child<QListWidget>(form, "FilDlg")->selectedItems().isEmpty());
        QCOMPARE(edit->text(), QStringLiteral("*.htm*;shtml"));
    }

    // Choosing the mask the list already has does not re-read it.
    void sameMaskDoesNotReread()
    {
        TForm2 form(nullptr, m_dir);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        clickFile(form, QStringLiteral("a.htm"));
        // Serves as a probe: new.htm fits the mask, so it would appear in the list if the folder
        // were read again.
        QVERIFY(put(m_dir + QStringLiteral("/new.htm"), {}));
        emit child<QComboBox>(form, "FilterComboBox1")->activated(0);
        QCOMPARE(form.fileNames(), QStringList({"a.htm", "b.HTML", "shtml"}));
        // The clicked name also stays in the box; setting a different mask would have put the mask
        // there.
        QCOMPARE(child<QLineEdit>(form, "Edit1")->text(), QStringLiteral("a.htm"));
    }

    void filters_data()
    {
        // The filter column is the entry's index in FilterComboBox1, 0 for HTML files and 1 for
        // all files; the listed column tells whether the file is expected in the list.
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("listed");
        QTest::newRow("html: index.shtml") << 0 << "index.shtml" << false;
        QTest::newRow("html: shtml") << 0 << "shtml" << true;
        QTest::newRow("html: b.HTML") << 0 << "b.HTML" << true;
        QTest::newRow("html: notes.txt") << 0 << "notes.txt" << false;
        QTest::newRow("all: index.shtml") << 1 << "index.shtml" << true;
        QTest::newRow("all: notes.txt") << 1 << "notes.txt" << true;
        // The name has no dot, yet "*.*" is expected to list it, so that mask means every file and
        // not just names with a dot.
        QTest::newRow("all: shtml") << 1 << "shtml" << true;
        // This row and the next leave out entries whose names contain a dot, so what excludes them
        // is being a directory or being hidden, not the mask.
        QTest::newRow("all: folder.htm") << 1 << "folder.htm" << false;
        QTest::newRow("all: .hidden.htm") << 1 << ".hidden.htm" << false;
    }
    void filters()
    {
        QFETCH(int, filter);
        QFETCH(QString, file);
        // This local variable hides the listed() helper for the rest of the function, which is why
        // the check below uses form.fileNames().
        QFETCH(bool, listed);
        TForm2 form(nullptr, m_dir);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *box = child<QComboBox>(form, "FilterComboBox1");
        box->setFocus();
        // The keyboard moves through the entries as a user does.
        QTest::keyClick(box, Qt::Key_Down);
        // Filter 0 is reached by going down and back up, so its mask is set again after "*.*" and
        // is not just the one the form started with.
        if (filter == 0)
            QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->currentIndex(), filter);
        QCOMPARE(form.fileMask(), filter == 0 ? QStringLiteral("*.htm*;shtml") : QStringLiteral("*.*"));
        QCOMPARE(form.fileNames().contains(file), listed);
        QCOMPARE(child<QLineEdit>(form, "Edit1")->text(), form.fileMask());
    }

    void emptyDirectory()
    {
        TForm2 form(nullptr, m_dir);
        QVERIFY(form.openDirectory(m_dir + QStringLiteral("/empty")));
        QCOMPARE(child<QListWidget>(form, "FilDlg")->count(), 0);
        QCOMPARE(child<QLineEdit>(form, "Edit1")->text(), QStringLiteral("*.htm*;shtml"));
        SignalLog log(form);
        form.BitBtn1Click();
        // With nothing to hand on, OK still emits both signals; the second carries an empty list.
        QCOMPARE(log.events, QStringList({"dir:" + m_dir + "/empty", "files:"}));
    }

    // Cancel, Esc and the close box only hide; a directory change made while
    // the dialog was open stays, and the dialog shows again as it was left.
    void cancelEscAndCloseOnlyHide()
    {
        TForm2 form(nullptr, m_dir);
        SignalLog log(form);
        const QString sub = m_dir + QStringLiteral("/sub");

        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *edit = child<QLineEdit>(form, "Edit1");
        QVERIFY(form.openDirectory(sub));
        clickFile(form, QStringLiteral("x.htm"));
        QTest::mouseClick(child<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.currentDirectory(), sub);

        form.show();
        // Showing the form again does not take it back to m_dir, the directory it was built with.
        QCOMPARE(form.currentDirectory(), sub);
        QCOMPARE(edit->text(), QStringLiteral("x.htm"));
        QCOMPARE(child<QListWidget>(form, "FilDlg")->currentItem()->text(), QStringLiteral("x.htm"));
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());

        form.show();
        QVERIFY(form.close());
        QVERIFY(!form.isVisible());
        // The single entry comes from openDirectory(). None of the three ways of closing adds one,
        // and neither does showing the form again.
        QCOMPARE(log.events, QStringList({"dir:" + sub}));
    }

    void folderThatCannotBeEntered()
    {
        TForm2 form(nullptr, m_dir);
        form.show();
        SignalLog log(form);
        const QString gone = m_dir + QStringLiteral("/no-such-folder");
        QVERIFY(!form.openDirectory(gone));
        // Comparing the whole list also shows that the failure is reported once.
        QCOMPARE(m_dialogs.errors(), QStringList({"Cannot open directory " + gone}));
        QVERIFY(log.events.isEmpty());
        QVERIFY(form.isVisible());
        QCOMPARE(form.currentDirectory(), m_dir);
        // The failed change leaves everything as it was: no signal, the same directory and the
        // same files.
        QCOMPARE(form.fileNames(), QStringList({"a.htm", "b.HTML", "shtml"}));
    }

    // The tree is opened down to the current directory; a double-click on a
    // folder opens it, so does Enter on a highlighted folder.
    void treeOpensFolders()
    {
        TForm2 form(nullptr, m_dir);
        SignalLog log(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *tree = child<QTreeView>(form, "DirectoryListBox1");
        QCOMPARE(tree->currentIndex().data().toString(), QFileInfo(m_dir).fileName());
        QVERIFY(tree->isExpanded(tree->currentIndex()));
        QCOMPARE(tree->model()->index(0, 0, tree->rootIndex()).data().toString(), QStringLiteral("/"));

        // The model may load a folder's rows after the event loop has run, so this retries until
        // the row exists or the timeout fails the test.
        QTRY_VERIFY(treeIndex(form, m_dir + "/sub").isValid());
        QModelIndex sub = treeIndex(form, m_dir + "/sub");
        // Brings the row into view first; visualRect() of a row outside the viewport would give a
        // point where no click can land.
        tree->scrollTo(sub);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(sub).center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(sub).center());
        QCOMPARE(form.currentDirectory(), m_dir + "/sub");
        QCOMPARE(form.fileNames(), QStringList({"x.htm"}));
        // One entry only: the plain click before the double-click highlights the folder without
        // opening it.
        QCOMPARE(log.events, QStringList({"dir:" + m_dir + "/sub"}));
        QVERIFY(form.isVisible());

        QTRY_VERIFY(treeIndex(form, m_dir + "/sub/deeper").isValid());
        tree->setFocus();
        // Only moves the highlight; the open directory remains sub until Return is pressed.
        tree->setCurrentIndex(treeIndex(form, m_dir + "/sub/deeper"));
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(form.currentDirectory(), m_dir + "/sub/deeper");
        QVERIFY(form.isVisible());
        // Enter on the folder already open goes on to OK.
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(!form.isVisible());
        // The folder deeper holds no files, so OK hands on an empty list.
        QCOMPARE(log.events.last(), QStringLiteral("files:"));
    }

    void hints()
    {
        TForm2 form(nullptr, m_dir);
        form.show();
        // The tooltip flag tells whether the control repeats its status tip as a tooltip. FilDlg
        // has a status tip but must have an empty tooltip. The trailing spaces in two of the texts
        // are part of the comparison.
        const struct
        {
            const char *control;
            const char *statusTip;
            bool tooltip;
        } expected[] = {
            {"FilDlg", "List of Files in Your Selected Directory. ", false},
            {"DirectoryListBox1", "Double click to open branches! ", true},
            {"DriveComboBox1", "Select your drive.", true},
            {"BitBtn1", "Click to use this directory.", true},
            {"Edit1", "", false},
            {"BitBtn2", "", false},
            {"FilterComboBox1", "", false},
        };
        for (const auto &e : expected) {
            auto *w = child<QWidget>(form, e.control);
            QCOMPARE(w->statusTip(), QString::fromLatin1(e.statusTip));
            QCOMPARE(w->toolTip(), e.tooltip ? w->statusTip() : QString());
        }
        QVERIFY(child<QPushButton>(form, "BitBtn1")->isDefault());
        // A label may write a literal ampersand as "&&" so that it is not taken as a shortcut
        // mark; folding the pair into one accepts either spelling.
        QCOMPARE(child<QLabel>(form, "Label1")->text().replace(QStringLiteral("&&"), QStringLiteral("&")),
                 QStringLiteral("File & Name"));
        // A label's shortcut moves the focus to its buddy, so these pairs decide which control the
        // keyboard reaches.
        QCOMPARE(child<QLabel>(form, "Label2")->buddy(), child<QWidget>(form, "DirectoryListBox1"));
        QCOMPARE(child<QLabel>(form, "Label5")->buddy(), child<QWidget>(form, "FilterComboBox1"));
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTForm2)
#include "tst_tform2.moc"
