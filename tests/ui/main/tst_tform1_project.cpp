// The main window's project commands: "l1" and "l2" in the current directory,
// written by "SaveProjectButton" and read back by "Load Project".

#include "tst_tform1_fixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

using namespace korvel;

class TestTForm1Project : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveAndLoadRoundTrip();
    void loadWithoutAProjectShowsTheBox_data();
    void loadWithoutAProjectShowsTheBox();
    void loadRightAfterStartEnablesNothing();
    void failedSaveKeepsTheStatus();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void openProject(const QStringList &names);

    template <class T = QWidget>
    T *c(const char *name)
    {
        return control<T>(m_form.get(), name);
    }
    QListWidget *list(const char *name) { return c<QListWidget>(name); }
    QString label(const char *name) { return c<QLabel>(name)->text(); }

    ScriptedDialogs m_dialogs;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> m_form;
};

void TestTForm1Project::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    applyProgramLook(*qApp);
}

void TestTForm1Project::init()
{
    m_dialogs = ScriptedDialogs();
    setUserDialogs(&m_dialogs);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_form = std::make_unique<TForm1>();
    // As if the program was started in the test's folder.
    m_form->folders().setCurrentFolder(m_dir->path());
}

void TestTForm1Project::cleanup()
{
    m_form.reset();
    setUserDialogs(nullptr);
    m_dir.reset();
}

void TestTForm1Project::openProject(const QStringList &names)
{
    for (const QString &name : names)
        QVERIFY(put(path(name), "<title>" + name.toUtf8() + "</title>\r\n"));
    m_form->projectDirectoryChosen(m_dir->path());
    m_form->directoryDialogAccepted(names);
}

void TestTForm1Project::saveAndLoadRoundTrip()
{
    openProject({"a.htm", "b.htm", "c d.htm"});
    clickRow(list("ListBox1"), 0);
    c<QLineEdit>("Edit1")->setText(QStringLiteral("Home page \u00e9"));
    QTest::mouseClick(c<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));

    QTest::mouseClick(c<QPushButton>("SaveProjectButton"), Qt::LeftButton);
    QVERIFY(m_dialogs.calls.isEmpty());
    QCOMPARE(bytesOf(path("l1")), QByteArray("a.htm\r\nb.htm\r\nc d.htm\r\n"));
    QCOMPARE(bytesOf(path("l2")), QByteArray("Home page \xc3\xa9\r\nb.htm\r\nc d.htm\r\n"));
    QCOMPARE(label("Label7"), QStringLiteral("Project Saved"));
    // Written in the colour of the face it stands on.
    QCOMPARE(c("Label7")->palette().color(QPalette::WindowText), c("Label7")->palette().color(QPalette::Button));
    QVERIFY(!showsRedText(c("Label7")));
    QCOMPARE(m_form->entries().selectedIndex(), 0);

    // Change everything the load must restore, and some things it must not touch.
    m_form->DeleteSelectedItemButtonClick();
    m_form->ListBoxToMemo();
    c<QLineEdit>("Edit1")->setText(QStringLiteral("typed"));
    const QString page = c<QPlainTextEdit>("RichEdit1")->toPlainText();
    const QString preview = c<QPlainTextEdit>("RichEdit2")->toPlainText();

    // The delete would be lost: the load asks first.
    m_dialogs.discardAnswers.append(UserDialogs::Discard);
    action(m_form.get(), "LoadPreviouslySavedProject1")->trigger();
    QCOMPARE(m_dialogs.discardQuestions().size(), 1);
    m_dialogs.calls.clear();
    QCOMPARE(m_form->entries().fileNames(), (QStringList{"a.htm", "b.htm", "c d.htm"}));
    QCOMPARE(m_form->entries().descriptions(), (QStringList{"Home page \u00e9", "b.htm", "c d.htm"}));
    QCOMPARE(listItems(list("ListBox1")), m_form->entries().fileNames());
    QCOMPARE(listItems(list("ListBox2")), m_form->entries().descriptions());
    QCOMPARE(m_form->entries().selectedIndex(), -1);
    QCOMPARE(list("ListBox1")->currentRow(), -1);
    QCOMPARE(list("ListBox2")->currentRow(), -1);
    QVERIFY(list("ListBox1")->selectedItems().isEmpty());
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    QCOMPARE(c<QLineEdit>("Edit1")->text(), QStringLiteral("typed"));
    QCOMPARE(c<QPlainTextEdit>("RichEdit1")->toPlainText(), page);
    QCOMPARE(c<QPlainTextEdit>("RichEdit2")->toPlainText(), preview);
    QCOMPARE(label("Label1"), m_dir->path());
    QVERIFY(!action(m_form.get(), "Save1")->isEnabled());

    // The menu item saves as the button does: an empty list gives empty files.
    openProject({});
    action(m_form.get(), "SaveCurrentProject1")->trigger();
    QCOMPARE(QFileInfo(path("l1")).size(), 0);
    QCOMPARE(QFileInfo(path("l2")).size(), 0);
    QTest::mouseClick(c<QPushButton>("LoadProjectButton"), Qt::LeftButton);
    QVERIFY(m_form->entries().fileNames().isEmpty());
    QVERIFY(m_dialogs.calls.isEmpty());
}

void TestTForm1Project::loadWithoutAProjectShowsTheBox_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("folder");
    QTest::newRow("neither file") << QString() << QString();
    QTest::newRow("only l1") << "l1" << QString();
    QTest::newRow("only l2") << "l2" << QString();
    QTest::newRow("l2 is a folder") << "l1"
                                    << "l2";
}

void TestTForm1Project::loadWithoutAProjectShowsTheBox()
{
    QFETCH(QString, present);
    QFETCH(QString, folder);
    if (!present.isEmpty())
        QVERIFY(put(path(present), "x.htm\r\n"));
    if (!folder.isEmpty())
        QVERIFY(QDir(m_dir->path()).mkdir(folder));
    openProject({"a.htm", "b.htm"});
    clickRow(list("ListBox1"), 1);

    QTest::mouseClick(c<QPushButton>("LoadProjectButton"), Qt::LeftButton);
    QCOMPARE(m_dialogs.informations(), QStringList{"A previous saved project does not exist."});
    QCOMPARE(m_dialogs.calls.size(), 1);
    QCOMPARE(m_form->entries().fileNames(), (QStringList{"a.htm", "b.htm"}));
    QCOMPARE(m_form->entries().selectedIndex(), 1);
    QCOMPARE(list("ListBox1")->currentRow(), 1);
}

void TestTForm1Project::loadRightAfterStartEnablesNothing()
{
    // Lines of unequal count load as they are.
    put(path("l1"), "a.htm\r\nb.htm\r\n");
    QVERIFY(put(path("l2"), "First\nSecond\rThird\r\n"));
    action(m_form.get(), "LoadPreviouslySavedProject1")->trigger();
    QCOMPARE(listItems(list("ListBox1")), (QStringList{"a.htm", "b.htm"}));
    QCOMPARE(listItems(list("ListBox2")), (QStringList{"First", "Second", "Third"}));
    QCOMPARE(label("Label1"), QString());
    QCOMPARE(label("Label7"), QString());
    QVERIFY(!c("WriteCodeButton")->isEnabled());
    QVERIFY(!c("SpinButton1")->isEnabled());
    QVERIFY(!c("DeleteSelectedItemButton")->isEnabled());
    QVERIFY(!action(m_form.get(), "TOC1")->isEnabled());
}

void TestTForm1Project::failedSaveKeepsTheStatus()
{
    openProject({"a.htm"});
    clickRow(list("ListBox1"), 0);
    m_form->Edit1KeyPress();
    QVERIFY(QDir(m_dir->path()).mkdir("l2"));
    QTest::mouseClick(c<QPushButton>("SaveProjectButton"), Qt::LeftButton);
    QCOMPARE(m_dialogs.errors(), QStringList{"Cannot create file l2\nIs a directory"});
    QCOMPARE(label("Label7"), QStringLiteral("Project Not Saved .."));
    // Both files or neither.
    QVERIFY(!QFile::exists(path("l1")));
}

QTEST_MAIN(TestTForm1Project)
#include "tst_tform1_project.moc"
