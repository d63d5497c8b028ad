// The main window following its project's folder: the exit question when the
// project is not saved, Recent Folders, the missing marks, the offer of new
// pages and the folder watched while the window is open.

#include "support/mainwindowfixture.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>

#include "app/programwindows.h"
#include "pages/pagewriter.h"
#include "ui/main/tform2.h"

#include <QDateTime>
#include <QListWidget>

using namespace korvel;

// Each test works the window as a user would, with mouse clicks, keys and menu commands, then
// compares its labels and lists, the files on disk and the questions recorded in m_dialogs.
// Answers are queued in m_dialogs before the step that asks for them. Another program's changes
// are played by plain writes and removals in the project folder, and the window's reaction to
// those is waited for. QObject has to stay the first base class, as moc requires.
class TestTForm1Follow : public QObject, public MainWindowFixture
{
    Q_OBJECT

public:
    TestTForm1Follow()
    {
        // For the name a.htm the page is a single title element holding a.htm, ended by CR LF, so
        // a page's title and its file name read the same in the comparisons.
        m_pageText = [](const QString &name) { return "<title>" + name.toUtf8() + "</title>\r\n"; };
    }

private slots:
    void initTestCase() { initMainWindowTests(); }
    void init();
    void cleanup() { cleanupMainWindow(); }

    void exitQuestionWhenNotSaved_data();
    void exitQuestionWhenNotSaved();
    void exitAfterAFailedSaveStaysOpen();
    void recentFoldersListTheLastEight();
    void recentFolderOpensTheDirectoryDialog();
    void recentFolderGoneIsDropped();
    void loadProjectAfterADeletionAndAnAddition_data();
    void loadProjectAfterADeletionAndAnAddition();
    void folderChangesWhileOpen();
    void directoryDialogShowsWhatIsTaken();

private:
    // A saved project of alpha and beta, then beta deleted and three pages
    // added by another program.
    void changedProject()
    {
        openProject({"alpha.htm", "beta.htm"});
        // The order matters: the description makes the project unsaved, the click saves it, and
        // the folder changes only after that. The saved project therefore still names beta.htm
        // when its file is gone.
        describeFirstEntry(QStringLiteral("Alpha"));
        QTest::mouseClick(c<QPushButton>("SaveProjectButton"), Qt::LeftButton);
        QVERIFY(QFile::remove(path("beta.htm")));
        // page10.htm comes before page9.htm here, as in plain text order. The offer is expected to
        // list page9.htm first, so the names must be ordered by their numbers.
        for (const char *name : {"gamma.htm", "page10.htm", "page9.htm"})
            QVERIFY(put(path(name), "<title>new</title>"));
    }
    // True only when the row has both the missing role and an accessible text that ends in the
    // mark. The mark is not part of the row's plain text, so the list comparisons still expect a
    // bare beta.htm.
    bool isMarkedMissing(const char *listName, int row)
    {
        const QModelIndex index = rowIndex(list(listName), row);
        return index.data(EntryList::MissingRole).toBool()
            && index.data(Qt::AccessibleTextRole).toString().endsWith(QLatin1String(" (missing)"));
    }
    // File › Recent Folders, opened as the user opens it.
    QMenu *openRecentFolders()
    {
        auto *menu = m_form->findChild<QAction *>(QStringLiteral("RecentFolders1"))->menu();
        // popup() returns at once, where exec() would wait for the user's choice, so the test can
        // read the entries and send keys to the open menu.
        menu->popup(m_form->mapToGlobal(QPoint(10, 10)));
        if (!QTest::qWaitForWindowExposed(menu))
            return nullptr;
        return menu;
    }
    // The texts keep their ampersands: a single one marks the shortcut key, as in "&1", and a
    // doubled one stands for a real ampersand in a folder's name.
    static QStringList itemTexts(QMenu *menu)
    {
        QStringList texts;
        for (QAction *item : menu->actions())
            texts.append(item->text());
        return texts;
    }
    // An entry described, as the user does it: the project is then not saved.
    void describeFirstEntry(const QString &text)
    {
        // The row is clicked first because the text typed into Edit1 goes to the selected entry
        // when Button2 is pressed.
        clickRow(list("ListBox1"), 0);
        c<QLineEdit>("Edit1")->setText(text);
        QTest::mouseClick(c<QPushButton>("Button2"), Qt::LeftButton);
        QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    }
};

void TestTForm1Follow::init()
{
    // Cleared before the window is built, so that it starts with nothing remembered from the test
    // before.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("korvel"), QStringLiteral("korvel"))
        .clear();
    initMainWindow();
    m_form->folders().setCurrentFolder(m_dir->path());
}

void TestTForm1Follow::exitQuestionWhenNotSaved_data()
{
    // The answer travels as an int and is cast back to UserDialogs::Answer in the test. Closing
    // and saving are separate columns because Discard closes the window without writing the
    // project.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Save") << int(UserDialogs::Save) << true << true;
    QTest::newRow("Discard") << int(UserDialogs::Discard) << true << false;
    QTest::newRow("Cancel") << int(UserDialogs::Cancel) << false << false;
}

void TestTForm1Follow::exitQuestionWhenNotSaved()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    openProject({"a.htm", "b.htm"});
    showActive();
    describeFirstEntry(QStringLiteral("Home"));

    // Queued before the menu command, since the question is asked while that command is still
    // running.
    m_dialogs.saveChangesAnswers.append(UserDialogs::Answer(answer));
    QVERIFY(userinput::chooseFromMenuBar(m_form->menuBar(), {"File", "Exit"}));
    QCOMPARE(m_dialogs.saveChangesTexts(), QStringList{"Save the project before exiting?"});
    // In place of "Exit Program?", not beside it.
    QVERIFY(m_dialogs.confirmTexts().isEmpty());
    QCOMPARE(m_form->isVisible(), !closes);
    // Opening the project writes no l1, so the file's existence alone tells whether the answer
    // saved it.
    QCOMPARE(QFile::exists(path("l1")), saved);
    if (saved) {
        QCOMPARE(bytesOf(path("l1")), QByteArray("a.htm\r\nb.htm\r\n"));
        QCOMPARE(bytesOf(path("l2")), QByteArray("Home\r\nb.htm\r\n"));
    }

    // Once saved, the plain question is back.
    if (saved) {
        // The exit has hidden the window, so it is shown again before it is asked to close a
        // second time. The answer No makes close() return false.
        m_form->show();
        m_dialogs.confirmAnswers.append(UserDialogs::No);
        QVERIFY(!m_form->close());
        QCOMPARE(m_dialogs.confirmTexts(), QStringList{"Exit Program?"});
    }
}

void TestTForm1Follow::exitAfterAFailedSaveStaysOpen()
{
    openProject({"a.htm"});
    showActive();
    describeFirstEntry(QStringLiteral("Home"));
    // A directory named l2 stands where the descriptions file has to go, so creating that file
    // fails whatever rights the test runs with.
    QVERIFY(QDir(m_dir->path()).mkdir("l2"));

    m_dialogs.saveChangesAnswers.append(UserDialogs::Save);
    // The answer was Save, but the save fails, so close() must refuse. Closing here would lose the
    // description that was just entered.
    QVERIFY(!m_form->close());
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot create file l2\nIs a directory"});
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
}

void TestTForm1Follow::recentFoldersListTheLastEight()
{
    QTemporaryDir top;
    QStringList folders;
    // Nine folders are one more than the menu holds, so "site & 1" has to drop out. The ampersand
    // in each name tests that the menu doubles it.
    for (int i = 1; i <= 9; ++i) {
        const QString folder = top.filePath(QStringLiteral("site & %1").arg(i));
        QVERIFY(QDir().mkpath(folder));
        folders.append(folder);
        openProject(folder, {});
    }
    // Index 3 is "site & 4". After the loop the order is 9, 8, 7, 6, 5, 4, 3, 2; opening 4 again
    // gives 4, 9, 8, 7, 6, 5, 3, 2. A second entry for 4 would push out 2.
    openProject(folders.at(3), {}); // again: moves to the top, once
    showActive();
    QMenu *menu = openRecentFolders();
    QVERIFY(menu);
    QCOMPARE(
        itemTexts(menu),
        (QStringList{
            "&1 " + QString(folders.at(3)).replace("&", "&&"), "&2 " + QString(folders.at(8)).replace("&", "&&"),
            "&3 " + QString(folders.at(7)).replace("&", "&&"), "&4 " + QString(folders.at(6)).replace("&", "&&"),
            "&5 " + QString(folders.at(5)).replace("&", "&&"), "&6 " + QString(folders.at(4)).replace("&", "&&"),
            "&7 " + QString(folders.at(2)).replace("&", "&&"), "&8 " + QString(folders.at(1)).replace("&", "&&")}));
    menu->close();

    // A new start's directory dialog opens in the last project folder, not
    // where the program was started.
    ProgramWindows windows;
    QCOMPARE(windows.Form2->currentDirectory(), folders.at(3));
}

void TestTForm1Follow::recentFolderOpensTheDirectoryDialog()
{
    QTemporaryDir other;
    // Opened before m_dir's folder, so it is the second entry of the menu, the one Key_2 chooses.
    openProject(other.path(), {});
    openProject(m_dir->path(), {});
    TForm2 dialog(m_form.get(), m_dir->path());
    m_form->setWindows(&dialog, nullptr, nullptr, nullptr);
    showActive();

    QMenu *menu = openRecentFolders();
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_2);
    QTRY_VERIFY(dialog.isVisible());
    QCOMPARE(dialog.currentDirectory(), other.path());
    QCOMPARE(label("Label1"), other.path());
}

void TestTForm1Follow::recentFolderGoneIsDropped()
{
    // Held by pointer so that the folder can be deleted in the middle of the test: reset() runs
    // the destructor, which removes it from disk. The path is copied first, because the message
    // still has to name it.
    auto gone = std::make_unique<QTemporaryDir>();
    const QString gonePath = gone->path();
    openProject(gonePath, {});
    openProject(m_dir->path(), {});
    gone.reset();
    showActive();

    QMenu *menu = openRecentFolders();
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_2);
    QCOMPARE(label("Panel2"),
             QStringLiteral("The folder %1 no longer exists; it is removed from Recent Folders.").arg(gonePath));
    // Opened afresh to see the list after the removal. The remaining folder has moved up from 2 to
    // 1.
    menu = openRecentFolders();
    QVERIFY(menu);
    QCOMPARE(itemTexts(menu), QStringList{"&1 " + m_dir->path()});
    menu->close();
}

void TestTForm1Follow::loadProjectAfterADeletionAndAnAddition_data()
{
    QTest::addColumn<bool>("add");
    QTest::newRow("Add") << true;
    QTest::newRow("Not now") << false;
}

void TestTForm1Follow::loadProjectAfterADeletionAndAnAddition()
{
    QFETCH(bool, add);
    showActive();
    changedProject();

    m_dialogs.offerAnswers.append(add ? UserDialogs::Yes : UserDialogs::No);
    QTest::mouseClick(c<QPushButton>("LoadProjectButton"), Qt::LeftButton);
    QCOMPARE(m_dialogs.texts(ScriptedDialogs::OfferPages),
             QStringList{"3 pages in the folder are not in the project. Add them at the end?"});
    QCOMPARE(m_dialogs.offeredPages, (QList<QStringList>{{"gamma.htm", "page9.htm", "page10.htm"}}));
    const QStringList kept{"alpha.htm", "beta.htm"};
    const QStringList added{"gamma.htm", "page9.htm", "page10.htm"};
    // beta.htm stays in the list with either answer: a lost file marks its entry but does not
    // remove it.
    QCOMPARE(listItems(list("ListBox1")), add ? kept + added : kept);
    // Adding pages changes the project, so it counts as unsaved again. Refusing them leaves it as
    // it was loaded.
    QCOMPARE(label("Label7"), add ? QStringLiteral("Project Not Saved ..") : QStringLiteral("Project Saved"));
    // beta is marked in both lists, for the eye and for a screen reader.
    QVERIFY(isMarkedMissing("ListBox1", 1));
    QVERIFY(isMarkedMissing("ListBox2", 1));
    QVERIFY(!isMarkedMissing("ListBox1", 0));
    QCOMPARE(rowIndex(list("ListBox1"), 1).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("beta.htm (missing)"));
    QCOMPARE(label("Panel2"), QStringLiteral("1 entry is missing: its file is gone."));

    // The page leaves beta out and says so; the entry stays.
    QTest::mouseClick(c<QPushButton>("WriteCodeButton"), Qt::LeftButton);
    const QString page = c<QPlainTextEdit>("RichEdit1")->toPlainText();
    QVERIFY(page.contains(QLatin1String("alpha.htm")));
    QVERIFY(!page.contains(QLatin1String("beta.htm")));
    QCOMPARE(label("Panel2"), QStringLiteral("The page leaves out 1 missing entry: beta.htm"));
    // Only the first two rows are compared, as the Add case has three more after them.
    QCOMPARE(listItems(list("ListBox1")).mid(0, 2), kept);

    // The page comes back: its mark goes, and it is linked again.
    QVERIFY(put(path("beta.htm"), "<title>back</title>"));
    // The change reaches the window through the event loop, so the test waits for the mark to go
    // instead of checking at once.
    QTRY_VERIFY(!isMarkedMissing("ListBox1", 1));
    QTest::mouseClick(c<QPushButton>("WriteCodeButton"), Qt::LeftButton);
    QVERIFY(c<QPlainTextEdit>("RichEdit1")->toPlainText().contains(QLatin1String("beta.htm")));
    // Still the one offer made on loading: beta.htm was in the project all along, so its return is
    // not a new page.
    QCOMPARE(m_dialogs.count(ScriptedDialogs::OfferPages), 1);
}

void TestTForm1Follow::folderChangesWhileOpen()
{
    showActive();
    openProject({"alpha.htm", "beta.htm"});
    QVERIFY(m_dialogs.calls.isEmpty());

    // Written by another program: offered without a click.
    m_dialogs.offerAnswers.append(UserDialogs::No);
    QVERIFY(put(path("new page.htm"), "<title>New</title>"));
    QTRY_COMPARE(m_dialogs.offeredPages, (QList<QStringList>{{"new page.htm"}}));
    QCOMPARE(m_dialogs.texts(ScriptedDialogs::OfferPages),
             QStringList{"1 page in the folder is not in the project. Add it at the end?"});
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"alpha.htm", "beta.htm"}));

    // A page Korvel wrote, or one .korvelignore leaves out, is not offered.
    QTest::mouseClick(c<QPushButton>("WriteCodeButton"), Qt::LeftButton);
    m_dialogs.saveAnswers.append(path("toc.htm"));
    QVERIFY(userinput::chooseMenuAction(m_form->menuBar(), action(m_form.get(), "SavePageAs1")));
    QVERIFY(QFile::exists(path("toc.htm")));
    // Written before draft.htm, so the pattern already applies when that page appears.
    QVERIFY(put(path(".korvelignore"), "draft*\n"));
    QVERIFY(put(path("draft.htm"), "<title>Draft</title>"));

    // Deleted by another program: marked missing without a click.
    QVERIFY(QFile::remove(path("beta.htm")));
    // The wait also serves the offer count below. Once beta.htm shows as missing, the window has
    // read the folder after toc.htm and draft.htm were written, so a count still at 1 means
    // neither was offered.
    QTRY_VERIFY(isMarkedMissing("ListBox1", 1));
    QCOMPARE(label("Panel2"), QStringLiteral("1 entry is missing: its file is gone."));
    QCOMPARE(m_dialogs.count(ScriptedDialogs::OfferPages), 1);
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"alpha.htm", "beta.htm"}));

    // Written again: offered again only as a new name.
    m_dialogs.offerAnswers.append(UserDialogs::Yes);
    QVERIFY(put(path("gamma.htm"), "<title>Gamma</title>"));
    QTRY_COMPARE(m_dialogs.offeredPages.size(), 2);
    // The refused "new page.htm" is still in the folder, but this offer names gamma.htm alone: a
    // page once declined is not offered again with the next one.
    QCOMPARE(m_dialogs.offeredPages.last(), QStringList{"gamma.htm"});
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"alpha.htm", "beta.htm", "gamma.htm"}));
}

void TestTForm1Follow::directoryDialogShowsWhatIsTaken()
{
    for (const char *name : {"a.htm", "draft 1.htm", "[old].htm"})
        QVERIFY(put(path(name), "<title>page</title>"));
    QVERIFY(put(path("toc.htm"), pageBytes(PageKind::pkToc, {"a.htm"}, {"A"})));
    // The file itself holds single backslashes, which make the brackets plain characters, so the
    // second pattern matches the page [old].htm. With toc.htm left out as Korvel's own page, only
    // a.htm remains.
    QVERIFY(put(path(".korvelignore"), "draft*\n\\[old\\].htm\n"));
    TForm2 dialog(m_form.get(), m_dir->path());
    m_form->setWindows(&dialog, nullptr, nullptr, nullptr);
    showActive();
    userinput::click(c("selectFilesbutton"));
    QTRY_VERIFY(dialog.isVisible());
    QCOMPARE(dialog.fileNames(), QStringList{"a.htm"});
    QCOMPARE(listItems(control<QListWidget>(&dialog, "FilDlg")), QStringList{"a.htm"});

    // The file changed: shown again, the dialog lists what it takes now.
    dialog.hide();
    // Without backslashes [old] is a set that stands for one character: the pattern matches o.htm,
    // l.htm or d.htm, but not the page [old].htm, which is therefore listed again.
    QVERIFY(put(path(".korvelignore"), "# nothing left out, the brackets a set\n[old].htm\n"));
    QFile ignore(path(".korvelignore"));
    QVERIFY(ignore.open(QIODevice::ReadWrite));
    // Moved five seconds ahead so that the modification time differs from the first version's even
    // if both were written within one tick of the file system's clock.
    QVERIFY(ignore.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    ignore.close();
    userinput::click(c("selectFilesbutton"));
    QTRY_VERIFY(dialog.isVisible());
    // toc.htm is still absent: it is left out for what it contains, not by a pattern in
    // .korvelignore.
    QCOMPARE(dialog.fileNames(), (QStringList{"[old].htm", "a.htm", "draft 1.htm"}));
    userinput::click(control<QPushButton>(&dialog, "BitBtn1"));
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"[old].htm", "a.htm", "draft 1.htm"}));
}

QTEST_MAIN(TestTForm1Follow)
#include "tst_tform1_follow.moc"
