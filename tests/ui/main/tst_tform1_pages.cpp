// The main window's page commands beyond the classic ones: Build › Page Style
// (remembered), Build › Page Title…, Build › Copy Navigation Block, Build ›
// Save Page As… (Ctrl+Shift+S), Build › View Page in Browser, Tools › Trim
// Common Title Ending and File › Export Sitemap…, each chosen from the menu
// bar with the mouse or by its key.

#include "support/mainwindowfixture.h"

#include "core/textfile.h"
#include "pages/modernpage.h"
#include "pages/sitemap.h"
#include "support/testfiles.h"
#include "support/userinput.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

using namespace korvel;

// Records the addresses the program opens instead of opening them.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Called by QDesktopServices through the slot's name, given as a string in initTestCase.
    // Renaming it or changing its parameter breaks the link without a compile error.
    void open(const QUrl &url) { opened.append(url); }
};

// The window, its folder and the scripted dialogs are made new for every test, while the settings
// folder and the address recorder last for the whole run. Expected pages are mostly built by
// calling the page functions directly, so the tests check that the window passes them the right
// names, descriptions and options.
class TestTForm1Pages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageStyleAndTitleAreUsedAndRemembered();
    void savePageAs();
    void viewPageInBrowser();
    void copyNavigationBlock();
    void trimCommonTitleEnding();
    void exportSitemap();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void openProject(const QStringList &names, const QStringList &titles = {});
    void newWindow();
    bool choose(const QStringList &menuPath) { return userinput::chooseFromMenuBar(m_form->menuBar(), menuPath); }
    QString outputPane() { return control<QPlainTextEdit>(m_form.get(), "RichEdit1")->toPlainText(); }
    // The page as the output pane holds it: one line per paragraph.
    static QString inPane(const QString &crlfText) { return TextFile::toLf(crlfText).chopped(1); }

    ScriptedDialogs m_dialogs;
    UrlRecorder m_urls;
    // Has to outlive every window, since XDG_CONFIG_HOME points into it for the whole run.
    QTemporaryDir m_config;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> m_form;
};

void TestTForm1Pages::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    applyProgramLook(*qApp);
    // The settings go to a folder of the test's own, never the user's.
    QVERIFY(m_config.isValid());
    // Set before the program's settings are first opened, as the variable decides where their file
    // lies.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("korvel"),
                       QStringLiteral("korvel"));
    // init() clears these settings before each test, so a path in the user's own configuration
    // must stop the run here. When initTestCase fails, Qt Test runs none of the test functions.
    QVERIFY2(!settings.fileName().startsWith(QDir::homePath() + QStringLiteral("/.config/")),
             qPrintable(settings.fileName()));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
}

void TestTForm1Pages::cleanupTestCase()
{
    // QDesktopServices keeps a pointer to m_urls, so the handler is taken out before the test
    // object is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TestTForm1Pages::init()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("korvel"), QStringLiteral("korvel"))
        .clear();
    // Assigned in place: leftover answers and recorded calls go, while the object's address stays
    // the same for setUserDialogs.
    m_dialogs = ScriptedDialogs();
    setUserDialogs(&m_dialogs);
    m_urls.opened.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    newWindow();
}

void TestTForm1Pages::cleanup()
{
    // The window goes first, while the dialogs and the folder it uses still exist.
    m_form.reset();
    setUserDialogs(nullptr);
    m_dir.reset();
}

void TestTForm1Pages::newWindow()
{
    // The new window is built before the assignment deletes the old one. Whatever it is to
    // remember must therefore be in the settings already; a value written only when the old window
    // is destroyed would come too late.
    m_form = std::make_unique<TForm1>();
    m_form->folders().setCurrentFolder(m_dir->path());
    m_form->show();
    // The keyboard tests send their keys to the focus widget, which needs an active window.
    QVERIFY(userinput::activate(m_form.get()));
}

// The directory dialog's part: the folder chosen, OK with the names.
void TestTForm1Pages::openProject(const QStringList &names, const QStringList &titles)
{
    // A page without a title of its own gets its file name: with names a.htm and b.htm and one
    // title, b.htm is titled b.htm. The files are written before the window is told of the folder,
    // so it finds them there.
    for (qsizetype i = 0; i < names.size(); ++i)
        QVERIFY(put(path(names.at(i)), "<title>" + titles.value(i, names.at(i)).toUtf8() + "</title>\r\n"));
    m_form->projectDirectoryChosen(m_dir->path());
    m_form->directoryDialogAccepted(names);
}

void TestTForm1Pages::pageStyleAndTitleAreUsedAndRemembered()
{
    const QStringList names{"a b.htm", "c.htm"};
    openProject(names);
    auto *write = control<QPushButton>(m_form.get(), "WriteCodeButton");
    // The settings were just cleared, so this is the style a first start gets.
    QVERIFY(action(m_form.get(), "PageStyleClassic1")->isChecked());

    QVERIFY(choose({"Build", "Page Style", "Modern"}));
    QTest::mouseClick(write, Qt::LeftButton);
    // The names are passed twice, as files and as descriptions, because openProject gave each page
    // its name as title.
    QCOMPARE(outputPane(), inPane(modernPageText(PageKind::pkToc, names, names)));

    m_dialogs.textAnswers = {QStringLiteral("Our pages & more")};
    QVERIFY(choose({"Build", "Page Title..."}));
    // The question starts with an empty text, as no title has been set yet.
    QCOMPARE(m_dialogs.askedTexts, QStringList{QString()});
    // This command writes its page straight away, without the WriteCodeButton, and must already
    // use the new title.
    QVERIFY(choose({"Build", "Menu ...", "Without a button"}));
    ModernPageOptions options;
    options.title = QStringLiteral("Our pages & more");
    QCOMPARE(outputPane(), inPane(modernPageText(PageKind::pkMenuNoButton, names, names, options)));
    QVERIFY(outputPane().contains(QStringLiteral("<title>Our pages &amp; more</title>")));

    // The next run starts with both.
    newWindow();
    openProject(names);
    QVERIFY(action(m_form.get(), "PageStyleModern1")->isChecked());
    QVERIFY(!action(m_form.get(), "PageStyleClassic1")->isChecked());
    QTest::mouseClick(control<QPushButton>(m_form.get(), "WriteCodeButton"), Qt::LeftButton);
    QCOMPARE(outputPane(), inPane(modernPageText(PageKind::pkToc, names, names, options)));
    m_dialogs.textAnswers = {QString()}; // back to the page's own words
    QVERIFY(choose({"Build", "Page Title..."}));
    QCOMPARE(m_dialogs.askedTexts.last(), options.title);

    // Classic again: the classic page, byte for byte.
    QVERIFY(choose({"Build", "Page Style", "Classic"}));
    QTest::mouseClick(control<QPushButton>(m_form.get(), "WriteCodeButton"), Qt::LeftButton);
    // Joined with single line feeds and none after the last line, which is how the output pane
    // gives back its text.
    QCOMPARE(outputPane(), buildPage(PageKind::pkToc, names, names).lines().join(u'\n'));
    QVERIFY(m_dialogs.unscripted().isEmpty());
}

void TestTForm1Pages::savePageAs()
{
    // Nothing written yet: the error says what to do.
    QTest::keyClick(m_form->focusWidget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_dialogs.errors().size(), 1);
    QVERIFY(m_dialogs.errors().first().startsWith(QStringLiteral("There is no page yet")));
    // The first error is dropped here; otherwise the check for no errors at the end would still
    // find it.
    m_dialogs.calls.clear();

    // The accented letter makes the encoding count, which is why the saved file is compared as
    // bytes and not as text.
    const QStringList names{QStringLiteral("caf\u00e9.htm")};
    openProject(names);
    QTest::mouseClick(control<QPushButton>(m_form.get(), "WriteCodeButton"), Qt::LeftButton);
    const QString file = path(QStringLiteral("toc.htm"));
    // An older toc.htm is already there, so the test also shows that its content is replaced as a
    // whole.
    QVERIFY(put(file, "old"));
    m_dialogs.saveAnswers = {file};
    QTest::keyClick(m_form->focusWidget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_dialogs.saveAsked().size(), 1);
    QCOMPARE(m_dialogs.saveAsked().first().directory, m_dir->path());
    QVERIFY(m_dialogs.saveAsked().first().confirmOverwrite);
    QCOMPARE(bytesOf(file), buildPage(PageKind::pkToc, names, names).bytes());
    QVERIFY(m_dialogs.errors().isEmpty());
}

void TestTForm1Pages::viewPageInBrowser()
{
    openProject({QStringLiteral("a.htm")});
    QVERIFY(choose({"Build", "Page Style", "Modern"}));
    QTest::mouseClick(control<QPushButton>(m_form.get(), "WriteCodeButton"), Qt::LeftButton);
    const QString pane = outputPane();
    QVERIFY(choose({"Build", "View Page in Browser"}));
    QCOMPARE(m_urls.opened.size(), 1);
    const QString opened = m_urls.opened.first().toLocalFile();
    // The browser gets a copy outside the project folder. Relative links would lead nowhere from
    // there, hence the base address put into it.
    QVERIFY(!opened.startsWith(m_dir->path()));
    // The slash at the end matters: a browser resolves a.htm against the last slash, so without it
    // the project folder's own name would be cut off the address.
    const QString base = QStringLiteral("<base href=\"%1\">")
                             .arg(QString::fromLatin1(QUrl::fromLocalFile(m_dir->path() + u'/').toEncoded()));
    QString expected = pane;
    // The 7 is the length of the search text, six characters of the head tag and its line feed, so
    // the base line goes in directly below the tag.
    expected.insert(expected.indexOf(QStringLiteral("<head>\n")) + 7, base + u'\n');
    // The pane's text lacks the last line end and has bare line feeds. Both are restored before
    // comparing with the file's bytes.
    QCOMPARE(QString::fromUtf8(bytesOf(opened)), TextFile::toCrLf(expected + u'\n'));
    // Only the copy has it.
    QCOMPARE(outputPane(), pane);

    // The classic page: after its <HEAD>.
    QVERIFY(choose({"Build", "Page Style", "Classic"}));
    QTest::mouseClick(control<QPushButton>(m_form.get(), "WriteCodeButton"), Qt::LeftButton);
    QVERIFY(choose({"Build", "View Page in Browser"}));
    QCOMPARE(m_urls.opened.size(), 2);
    QVERIFY(bytesOf(m_urls.opened.last().toLocalFile()).startsWith("<HTML>\r\n<HEAD>\r\n" + base.toUtf8() + "\r\n"));
}

void TestTForm1Pages::copyNavigationBlock()
{
    const QStringList names{QStringLiteral("a.htm"), QStringLiteral("b.htm")};
    openProject(names);
    QVERIFY(choose({"Build", "Menu ...", "Without a button"}));
    QVERIFY(choose({"Build", "Copy Navigation Block"}));
    // The clipboard holds line feeds only. Unlike text read from the pane, the block keeps its
    // final line end, so inPane() is not used here.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             TextFile::toLf(navigationBlockText(PageKind::pkMenuNoButton, names, names)));
}

void TestTForm1Pages::trimCommonTitleEnding()
{
    const QStringList names{QStringLiteral("a.htm"), QStringLiteral("b.htm")};
    openProject(names, {QStringLiteral("Lists - My Site"), QStringLiteral("Sets - My Site")});
    // Fills the descriptions from the pages' titles, which gives both entries the shared ending "
    // - My Site".
    QVERIFY(choose({"Tools", "Add Titles to All Descriptions"}));
    QCOMPARE(m_form->entries().descriptions(), (QStringList{"Lists - My Site", "Sets - My Site"}));
    // Saving and writing a page first give the later checks something to see: the label has to
    // turn from saved to not saved, and the filled pane has to become empty.
    QTest::mouseClick(control<QPushButton>(m_form.get(), "SaveProjectButton"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(m_form.get(), "WriteCodeButton"), Qt::LeftButton);
    QCOMPARE(control<QLabel>(m_form.get(), "Label7")->text(), QStringLiteral("Project Saved"));

    QVERIFY(choose({"Tools", "Trim Common Title Ending"}));
    QCOMPARE(m_form->entries().descriptions(), (QStringList{"Lists", "Sets"}));
    QCOMPARE(listItems(control<QAbstractItemView>(m_form.get(), "ListBox2")), (QStringList{"Lists", "Sets"}));
    QCOMPARE(control<QLabel>(m_form.get(), "Label7")->text(), QStringLiteral("Project Not Saved .."));
    // The written page still showed the long descriptions, so trimming clears it.
    QVERIFY(outputPane().isEmpty());

    // Nothing more to trim: nothing changes.
    QTest::mouseClick(control<QPushButton>(m_form.get(), "SaveProjectButton"), Qt::LeftButton);
    QVERIFY(choose({"Tools", "Trim Common Title Ending"}));
    QCOMPARE(m_form->entries().descriptions(), (QStringList{"Lists", "Sets"}));
    // Saved just before the second trim, so the label would show even a change that leaves the
    // texts alike.
    QCOMPARE(control<QLabel>(m_form.get(), "Label7")->text(), QStringLiteral("Project Saved"));
}

void TestTForm1Pages::exportSitemap()
{
    // The space and the ampersand need two kinds of escaping, and the names are not in
    // alphabetical order.
    const QStringList names{QStringLiteral("b & c.htm"), QStringLiteral("a.htm")};
    openProject(names);

    // An address that cannot be used: the error, and no file asked for.
    m_dialogs.textAnswers = {QStringLiteral("example.org/notes")};
    QVERIFY(choose({"File", "Export Sitemap..."}));
    QCOMPARE(m_dialogs.errors().size(), 1);
    QVERIFY(m_dialogs.errors().first().contains(QStringLiteral("not an absolute address")));
    QVERIFY(m_dialogs.saveAsked().isEmpty());

    // Clears the recorded error, so the checks below see only the second attempt.
    m_dialogs.calls.clear();
    m_dialogs.textAnswers = {QStringLiteral("https://example.org/notes/")};
    const QString file = path(QStringLiteral("sitemap.xml"));
    m_dialogs.saveAnswers = {file};
    QVERIFY(choose({"File", "Export Sitemap..."}));
    QVERIFY(m_dialogs.errors().isEmpty());
    // The name proposed to the user is sitemap.xml in the project folder, before any answer is
    // given.
    QCOMPARE(m_dialogs.saveAsked().first().selectedFile, file);
    QCOMPARE(bytesOf(file),
             sitemapBytes(QStringLiteral("https://example.org/notes/"), sitemapEntries(m_dir->path(), names)));
    // The space becomes %20 as part of an address, and the ampersand becomes an entity as part of
    // XML. Spelled out here because the comparison above takes both sides from the same functions.
    QVERIFY(bytesOf(file).contains("<loc>https://example.org/notes/b%20&amp;%20c.htm</loc>"));

    // The address is offered again next time.
    m_dialogs.textAnswers.clear();
    QVERIFY(choose({"File", "Export Sitemap..."}));
    // Only the text the question starts with counts here, so no answer is queued for it.
    QCOMPARE(m_dialogs.askedTexts.last(), QStringLiteral("https://example.org/notes/"));
}

QTEST_MAIN(TestTForm1Pages)
#include "tst_tform1_pages.moc"
