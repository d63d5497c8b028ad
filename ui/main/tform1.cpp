#include "tform1.h"

#include "core/entrypath.h"
#include "core/korvelerror.h"
#include "core/projectcheck.h"
#include "core/projectfiles.h"
#include "core/savebackup.h"
#include "core/textfile.h"
#include "core/titleending.h"
#include "core/titlerun.h"
#include "pages/sitemap.h"
#include "ui/common/colourscheme.h"
#include "ui/common/findreplacedialogs.h"
#include "ui/common/guard.h"
#include "ui/common/hinttracker.h"
#include "ui/common/panetext.h"
#include "ui/common/paneview.h"
#include "ui/common/plaintextpane.h"
#include "ui/common/programlook.h"
#include "ui/common/settings.h"
#include "ui/common/userdialogs.h"
#include "ui/dialogs/tokrightdlg.h"
#include "ui/dialogs/tusefullinksdlg1.h"
#include "ui/document/panedocument.h"
#include "ui/editor/tform3.h"
#include "ui/main/projectwatch.h"
#include "ui/main/recentfolders.h"
#include "ui/main/tform2.h"

#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using namespace korvel;

namespace {

QString notSavedNotice()
{
    return TForm1::tr("File below not saved");
}

// Label6 when the text below is not the selected entry's file (the file could
// not be read, or the last title run left another page there).
QString otherFileNotice()
{
    return TForm1::tr("Not the selected entry's file");
}

QString entriesChangedQuestion()
{
    return TForm1::tr("The descriptions or the order of the entries have changed since they were last saved. "
                      "Discard the changes?");
}

// The title panel's caption for the kind of page last written.
QString pageKindCaption(PageKind kind)
{
    switch (kind) {
    case PageKind::pkToc:
        return TForm1::tr("Table of Contents");
    case PageKind::pkMenuWithButton:
        return TForm1::tr("Drop-Down Menu With Button");
    case PageKind::pkMenuNoButton:
        return TForm1::tr("Drop-Down Menu No Button");
    }
    return pageCaption(kind);
}

// A pane's lines, one per paragraph; an empty pane has none.
QStringList paneLines(const QPlainTextEdit *pane)
{
    if (pane->document()->isEmpty())
        return {};
    return plainTextOfPane(pane).split(u'\n');
}

void setListItems(QListWidget *list, const QStringList &items)
{
    const QSignalBlocker blocker(list);
    while (list->count() > items.size())
        delete list->takeItem(list->count() - 1);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i < list->count()) {
            if (list->item(int(i))->text() != items.at(i))
                list->item(int(i))->setText(items.at(i));
        } else {
            list->addItem(items.at(i));
        }
    }
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QAction *namedSeparator(QMenu *menu, const char *name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    return separator;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    // The form lists the three text controls last: they are the first to need
    // the font list, which start-up reads on a second thread, so the other
    // controls are made while it is read. Where a text control touches a
    // neighbour, the neighbour stays on top as the window's layout has it.
    keepProgramFont(this);
    ui.setupUi(this);
    ui.Edit1->stackUnder(ui.Button2);
    ui.RichEdit1->stackUnder(ui.OpenFileForEditingButton);
    ui.RichEdit2->stackUnder(ui.ListBox3);
    // Both lists view the entries, the file names and the descriptions, with
    // one selection between them.
    ui.ListBox1->setModel(&m_entries);
    ui.ListBox1->setModelColumn(EntryList::FileNameColumn);
    ui.ListBox2->setModel(&m_entries);
    ui.ListBox2->setModelColumn(EntryList::DescriptionColumn);
    QItemSelectionModel *ownSelection = ui.ListBox2->selectionModel();
    ui.ListBox2->setSelectionModel(ui.ListBox1->selectionModel());
    delete ownSelection;
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    // Captions are shown as typed: a path or a description is never markup.
    for (QLabel *label : ui.ClientArea->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    for (QLabel *label : {ui.Label1, ui.Label2, ui.Label3, ui.Label4, ui.Label5, ui.Label6, ui.Label7})
        label->adjustSize();
    // The folder and the file follow their captions, which may be longer in
    // another language than where the form puts them.
    for (const auto &[caption, value] : {std::pair{ui.Label2, ui.Label1}, std::pair{ui.Label4, ui.Label5}}) {
        constexpr int gap = 3;
        value->move(qMax(value->x(), caption->x() + caption->width() + gap), value->y());
    }

    ui.Panel1->setFont(titlePanelFont());
    // A hint longer than the status bar ends in "...".
    ui.Panel2->setElideMode(Qt::ElideRight);
    // Label7 sits on the button face; "Project Saved" is written in that same
    // colour, so it does not show.
    ui.Label7->setBackgroundRole(QPalette::Button);
    ui.Label7->setForegroundRole(QPalette::WindowText);
    colourNotices();
    ui.RichEdit1->document()->setModified(false);

    // The preview pane's file: a find clears the modified flag. The pane
    // shows a file with very long lines wrapped (it is otherwise unwrapped:
    // a line of 100,000 characters would be laid out whole on every repaint).
    PaneDocument::Settings preview;
    //: Stands where a message reads "the %2 opens files of up to ..."; in
    //: German with its article ("die Vorschau").
    preview.paneName = tr("preview pane");
    preview.findClearsModified = true;
    m_preview = new PaneDocument(preview, this);
    const QString placeholder = ui.RichEdit2->toPlainText();
    attachPane(ui.RichEdit2, m_preview);
    m_preview->setNewText(placeholder);
    connect(m_preview, &PaneDocument::aboutToReplaceText, this, [this] {
        constexpr qsizetype longestUnwrappedLine = 10000;
        ui.RichEdit2->setLineWrapMode(m_preview->longestLine() > longestUnwrappedLine ? QPlainTextEdit::WidgetWidth
                                                                                      : QPlainTextEdit::NoWrap);
    });

    // The preview pane's find and replace dialogs: no direction choice.
    FindDialog1 = new FindDialog(this);
    FindDialog1->setOptions(FindOption::frHideUpDown);
    ReplaceDialog1 = new ReplaceDialog(this);
    ReplaceDialog1->setOptions(FindOption::frHideUpDown);

    buildMenus();
    connectHandlers();

    // What a screen reader says for the controls that show no text of their
    // own; every hint is also its control's description.
    ui.SpinButton1->upButton()->setAccessibleName(tr("Move entry up"));
    ui.SpinButton1->downButton()->setAccessibleName(tr("Move entry down"));
    PopupMenu1->setAccessibleName(tr("Entry commands"));
    PopupMenu2->setAccessibleName(tr("Page commands"));
    PopupMenu3->setAccessibleName(tr("Code commands"));
    describeControlsByHints(this);

    // The client area is 551 by 418 inside a 5-pixel border; the window's
    // frame adds the rest of its 569 by 474 outer size.
    ui.centralwidget->installEventFilter(this);
    resize(551 + 10, 418 + 10 + ui.MainMenu1->sizeHint().height());
    ui.ListBox1->setFocus();

    FormCreate();
    tellOfUndoneSaves();
}

// A save killed part way is undone by the core when the file is next
// written, opened or listed; the user is told in a box once the command that
// met it is over.
void TForm1::tellOfUndoneSaves()
{
    SaveBackup::setRestoredNotice([this](const QString &text) {
        QMetaObject::invokeMethod(this, [this, text] { userDialogs().information(this, text); }, Qt::QueuedConnection);
    });
}

TForm1::~TForm1()
{
    SaveBackup::setRestoredNotice({});
    // The lists outlive the entries (they go with the window's children):
    // they let go of them first.
    ui.ListBox1->setModel(nullptr);
    ui.ListBox2->setModel(nullptr);
}

void TForm1::FormCreate()
{
    m_hints = new HintTracker(this);
    connect(m_hints, &HintTracker::hintChanged, this, &TForm1::doshowhint);
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(8000);
    connect(&m_noticeTimer, &QTimer::timeout, this, [this] { ui.Panel2->setText(m_hint); });
    m_watch = new ProjectWatch(this, m_entries);
    connect(m_watch, &ProjectWatch::notice, this, &TForm1::showNotice);
    connect(m_watch, &ProjectWatch::entriesAdded, this, [this] {
        showProjectStatus();
        updateSaveEnabled();
    });
}

// The project's folder followed from now on (missing entries marked, new
// pages offered), with the directory dialog's mask.
void TForm1::followProjectFolder(bool offerNow)
{
    m_watch->follow(m_folders.currentFolder(), m_directoryDialog ? m_directoryDialog->fileMask() : DefaultFileMask,
                    offerNow);
}

void TForm1::buildMenus()
{
    // The submenus' own items carry the names and hints of their entries.
    ui.OpenFiles1->menuAction()->setObjectName(QStringLiteral("OpenFiles1"));
    ui.OpenFiles1->menuAction()->setStatusTip(tr("Open the list of files for your project. "));
    ui.Build1->menuAction()->setObjectName(QStringLiteral("Build1"));
    ui.Build1->menuAction()->setStatusTip(
        tr("Build your project. Initially, these menus are disabled, until you load the filenames!"));
    ui.Menu1->menuAction()->setObjectName(QStringLiteral("Menu1"));
    ui.Menu1->menuAction()->setStatusTip(tr("Create a JavaScript drop-down menu. "));
    ui.File1->menuAction()->setObjectName(QStringLiteral("File1"));
    ui.Tools1->menuAction()->setObjectName(QStringLiteral("Tools1"));
    ui.Help1->menuAction()->setObjectName(QStringLiteral("Help1"));

    const auto nameSeparators = [](QMenu *menu, std::initializer_list<const char *> names) {
        auto name = names.begin();
        for (QAction *action : menu->actions()) {
            if (action->isSeparator() && name != names.end())
                action->setObjectName(QLatin1String(*name++));
        }
    };
    nameSeparators(ui.File1, {"N1", "N5"});
    nameSeparators(ui.Tools1, {"N8", "N9"});

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    namedSeparator(PopupMenu1, "N3");
    PopupMenu1->addAction(ui.Delete1);
    PopupMenu1->addAction(ui.InsertTitle1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    namedSeparator(PopupMenu2, "N4");
    PopupMenu2->addAction(ui.Openthisfileinthetexteditor1);
    namedSeparator(PopupMenu2, "N6");
    PopupMenu2->addActions({ui.Cut1, ui.Paste1, ui.Copy1, ui.Undo1});
    namedSeparator(PopupMenu2, "N7");
    PopupMenu2->addActions({ui.Find1, ui.Replace1, ui.Save1, ui.SaveAs1});
    // The pane's context-menu shortcuts act only while the pane has the focus.
    ui.RichEdit2->addActions(
        {ui.Openthisfileinthetexteditor1, ui.Cut1, ui.Paste1, ui.Copy1, ui.Undo1, ui.Find1, ui.Replace1, ui.Save1});

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    PopupMenu3->addActions({ui.CreateTOC1, ui.CreateMenuwithButton1, ui.CreateaMenuWthoutaButton1});
    namedSeparator(PopupMenu3, "N2");
    PopupMenu3->addAction(ui.OpenFileinEditor1);

    const auto attach = [](QWidget *widget, QWidget *menuWidget, QMenu *menu) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, menu,
                [menuWidget, menu](const QPoint &pos) { menu->popup(menuWidget->mapToGlobal(pos)); });
    };
    attach(ui.ListBox1, ui.ListBox1->viewport(), PopupMenu1);
    attach(ui.ListBox2, ui.ListBox2->viewport(), PopupMenu1);
    attach(ui.RichEdit2, ui.RichEdit2->viewport(), PopupMenu2);
    attach(ui.RichEdit1, ui.RichEdit1->viewport(), PopupMenu3);

    buildPageMenus();
}

void TForm1::connectHandlers()
{
    connect(ui.Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(ui.About1, &QAction::triggered, this, &TForm1::About1Click);
    connect(ui.UsefulLinks1, &QAction::triggered, this, &TForm1::UsefulLinks1Click);

    connect(ui.selectFilesbutton, &QPushButton::clicked, this, &TForm1::selectFilesbuttonClick);
    connect(ui.OpenProjectMenu1, &QAction::triggered, this, &TForm1::selectFilesbuttonClick);

    // A row chosen by mouse or keyboard; a click on the row already chosen
    // loads it again. A right click leaves the selection alone.
    connect(ui.ListBox1, &EntryListBox::entryChosen, this, &TForm1::ListBox1Click);
    connect(ui.ListBox2, &EntryListBox::entryChosen, this, &TForm1::ListBox2Click);
    ui.ListBox1->viewport()->installEventFilter(this);
    ui.ListBox2->viewport()->installEventFilter(this);
    // A row dragged within a list or to the other one; the two lists scroll
    // as one.
    ui.ListBox1->setPartner(ui.ListBox2);
    ui.ListBox2->setPartner(ui.ListBox1);
    connect(ui.ListBox1, &EntryListBox::entryDropped, this, &TForm1::ListBox1DragDrop);
    connect(ui.ListBox2, &EntryListBox::entryDropped, this, &TForm1::ListBox2DragDrop);
    // Ctrl+Up and Ctrl+Down in either list are the spin button's arrows, and
    // act when they do.
    const auto arrowKey = [this](QKeySequence keys, void (TForm1::*handler)()) {
        auto *key = new QAction(this);
        key->setShortcut(keys);
        key->setShortcutContext(Qt::WidgetShortcut);
        ui.ListBox1->addAction(key);
        ui.ListBox2->addAction(key);
        connect(key, &QAction::triggered, this, [this, handler] {
            if (ui.SpinButton1->isEnabled())
                (this->*handler)();
        });
    };
    arrowKey(QKeySequence(Qt::CTRL | Qt::Key_Up), &TForm1::SpinbuttonUpClick);
    arrowKey(QKeySequence(Qt::CTRL | Qt::Key_Down), &TForm1::SpinbuttonDownClick);

    connect(ui.Edit1, &QLineEdit::returnPressed, this, &TForm1::Edit1KeyPress);
    connect(ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui.SpinButton1, &SpinButton::upClicked, this, &TForm1::SpinbuttonUpClick);
    connect(ui.SpinButton1, &SpinButton::downClicked, this, &TForm1::SpinbuttonDownClick);
    connect(ui.DeleteSelectedItemButton, &QPushButton::clicked, this, &TForm1::DeleteSelectedItemButtonClick);
    connect(ui.Delete1, &QAction::triggered, this, &TForm1::DeleteSelectedItemButtonClick);
    connect(ui.DeleteSelectedItem1, &QAction::triggered, this, &TForm1::DeleteSelectedItemButtonClick);
    connect(ui.SortbyFileName1, &QAction::triggered, this, &TForm1::SortbyFileName1Click);
    connect(ui.SortbyDescription1, &QAction::triggered, this, &TForm1::SortbyDescription1Click);

    connect(ui.WriteCodeButton, &QPushButton::clicked, this, &TForm1::ListBoxToMemo);
    connect(ui.TOC1, &QAction::triggered, this, &TForm1::ListBoxToMemo);
    connect(ui.CreateTOC1, &QAction::triggered, this, &TForm1::ListBoxToMemo);
    connect(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    // Opening "Menu ..." writes the menu with a button at once.
    connect(ui.Menu1, &QMenu::aboutToShow, this, &TForm1::Button1Click);
    connect(ui.Withabutton1, &QAction::triggered, this, &TForm1::Button1Click);
    connect(ui.CreateMenuwithButton1, &QAction::triggered, this, &TForm1::Button1Click);
    connect(ui.Withoutabutton1, &QAction::triggered, this, &TForm1::Withoutabutton1Click);
    connect(ui.CreateaMenuWthoutaButton1, &QAction::triggered, this, &TForm1::Withoutabutton1Click);
    connect(ui.OpenFileForEditingButton, &QPushButton::clicked, this, &TForm1::OpenFileForEditingButtonClick);
    connect(ui.OpenTOCMenu1, &QAction::triggered, this, &TForm1::OpenFileForEditingButtonClick);
    connect(ui.OpenFileinEditor1, &QAction::triggered, this, &TForm1::OpenFileForEditingButtonClick);

    connect(ui.InsertTitleButton2, &QPushButton::clicked, this, &TForm1::InsertTitleButton2Click);
    connect(ui.AddTitlefromFile1, &QAction::triggered, this, &TForm1::InsertTitleButton2Click);
    connect(ui.InsertTitle1, &QAction::triggered, this, &TForm1::InsertTitleButton2Click);
    connect(ui.FindandAddTitlestoAll1, &QAction::triggered, this, &TForm1::FindandAddTitlestoAll1Click);
    connect(ui.SaveProjectButton, &QPushButton::clicked, this, &TForm1::SaveProjectButtonClick);
    connect(ui.SaveCurrentProject1, &QAction::triggered, this, &TForm1::SaveProjectButtonClick);
    connect(ui.LoadProjectButton, &QPushButton::clicked, this, &TForm1::LoadProjectButtonClick);
    connect(ui.LoadPreviouslySavedProject1, &QAction::triggered, this, &TForm1::LoadProjectButtonClick);

    typeShiftEnterAsEnter(ui.RichEdit1);
    typeShiftEnterAsEnter(ui.RichEdit2);

    // The change handler runs on every change of the text, and again when an
    // edit sets the modified flag (the flag may be set after the change).
    connect(ui.RichEdit2, &QPlainTextEdit::textChanged, this, &TForm1::RichEdit2Change);
    connect(ui.RichEdit2->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (modified)
            RichEdit2Change();
    });
    connect(ui.Save1, &QAction::triggered, this, &TForm1::Save1Click);
    connect(ui.SaveAs1, &QAction::triggered, this, &TForm1::SaveAs1Click);
    connect(m_preview, &PaneDocument::changed, this, &TForm1::showPreviewState);
    connect(ui.Cut1, &QAction::triggered, this, &TForm1::Cut1Click);
    connect(ui.Paste1, &QAction::triggered, this, &TForm1::Paste1Click);
    connect(ui.Copy1, &QAction::triggered, this, &TForm1::Copy1Click);
    connect(ui.Undo1, &QAction::triggered, this, &TForm1::Undo1Click);
    connect(ui.Find1, &QAction::triggered, this, &TForm1::Find1Click);
    connect(ui.Replace1, &QAction::triggered, this, &TForm1::Replace1Click);
    connect(ui.Openthisfileinthetexteditor1, &QAction::triggered, this, &TForm1::richedit2DblClick);
    connect(ui.OpenSelectedMenu1, &QAction::triggered, this, &TForm1::richedit2DblClick);

    // "Find Next" of either dialog finds; the replace dialog's buttons replace.
    connect(FindDialog1, &FindReplaceDialog::find, this, [this] { ReplaceDialog1Find(FindDialog1); });
    connect(ReplaceDialog1, &FindReplaceDialog::find, this, [this] { ReplaceDialog1Find(ReplaceDialog1); });
    connect(ReplaceDialog1, &FindReplaceDialog::replace, this, [this] { ReplaceDialog1Replace(ReplaceDialog1); });
}

void TForm1::setWindows(TForm2 *directoryDialog, TOKRightDlg *aboutDialog, TForm3 *editor,
                        TUsefulLinksDlg1 *linksDialog)
{
    if (m_directoryDialog)
        disconnect(m_directoryDialog, nullptr, this, nullptr);
    m_directoryDialog = directoryDialog;
    m_aboutDialog = aboutDialog;
    m_editor = editor;
    m_linksDialog = linksDialog;
    if (directoryDialog) {
        connect(directoryDialog, &TForm2::directoryChanged, this, &TForm1::projectDirectoryChosen);
        connect(directoryDialog, &TForm2::filesAccepted, this, &TForm1::directoryDialogAccepted);
        connect(directoryDialog, &TForm2::listingProblems, this, &TForm1::directoryListingProblems);
    }
}

// ---------------------------------------------------------------------------
// Window

void TForm1::layOutClientArea()
{
    // Only the title panel and the status bar follow the window's width; the
    // status bar stays at the bottom. Everything else keeps its place.
    const QSize area = ui.centralwidget->size() - QSize(10, 10);
    ui.ClientArea->setGeometry(5, 5, qMax(area.width(), 0), qMax(area.height(), 0));
    ui.Panel1->setGeometry(0, 0, ui.ClientArea->width(), ui.Panel1->height());
    ui.Panel2->setGeometry(0, ui.ClientArea->height() - ui.Panel2->height(), ui.ClientArea->width(),
                           ui.Panel2->height());
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.centralwidget && event->type() == QEvent::Resize) {
        layOutClientArea();
    } else if (watched == ui.ListBox1->viewport() || watched == ui.ListBox2->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // The right button opens the context menu only; it does not move
            // the selection.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
                return true;
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        if (QScreen *s = screen()) {
            const QRect desktop = s->availableGeometry();
            move(desktop.center() - QPoint(width() / 2, height() / 2));
        }
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery()) {
        // The modeless directory dialog closes with the program.
        if (m_directoryDialog)
            m_directoryDialog->hide();
        event->accept();
    } else {
        event->ignore();
    }
}

bool TForm1::FormCloseQuery()
{
    bool canClose = true;
    guarded(this, [&] {
        // Unsaved work on the entries is offered a save; otherwise the plain question.
        if (m_entries.status() == ProjectStatus::psNotSaved) {
            canClose = false; // a save that fails keeps the window open
            canClose = saveProjectBeforeExit();
        } else {
            canClose = userDialogs().confirm(this, tr("Exit Program?"), false) != UserDialogs::No;
        }
        // Text typed into the preview is not dropped without a word.
        if (canClose)
            canClose = keepPreviewEdits();
    });
    return canClose;
}

// "Save the project before exiting?": Save writes l1 and l2 as Save Project
// does (a failed save keeps the window open), Discard closes, Cancel stays.
bool TForm1::saveProjectBeforeExit()
{
    switch (userDialogs().saveChanges(this, tr("Save the project before exiting?"))) {
    case UserDialogs::Save:
        saveProject(m_folders.currentFolder(), m_entries.fileNames(), m_entries.descriptions());
        m_entries.setStatus(ProjectStatus::psSaved);
        showProjectStatus();
        return true;
    case UserDialogs::Discard:
        return true;
    default:
        return false;
    }
}

void TForm1::Exit1Click()
{
    guarded(this, [&] { close(); });
}

void TForm1::doshowhint(const QString &hint)
{
    m_hint = hint;
    if (!m_noticeTimer.isActive())
        ui.Panel2->setText(hint);
}

void TForm1::showNotice(const QString &text)
{
    ui.Panel2->setText(text);
    m_noticeTimer.start();
}

void TForm1::About1Click()
{
    guarded(this, [&] {
        if (m_aboutDialog)
            m_aboutDialog->exec();
    });
}

void TForm1::UsefulLinks1Click()
{
    guarded(this, [&] {
        if (m_linksDialog)
            m_linksDialog->exec();
    });
}

// The title panel: the program's name, or the kind of page last written
// (which the editor takes as the name of the page it opens).
void TForm1::showTitle(const QString &title)
{
    m_title = title;
    ui.Panel1->setText(title);
}

void TForm1::setCaption(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

// ---------------------------------------------------------------------------
// Directory dialog

void TForm1::selectFilesbuttonClick()
{
    guarded(this, [&] {
        if (!keepPreviewEdits())
            return;
        if (m_directoryDialog) {
            m_directoryDialog->show();
            m_directoryDialog->raise();
            m_directoryDialog->activateWindow();
        }
        ui.Save1->setEnabled(false);
        emptyPreview();
        m_preview->clearEntry();
    });
}

// File › Recent Folders: the directory dialog opens there, as Select
// Directory opens it.
void TForm1::RecentFolderChosen(const QString &folder)
{
    selectFilesbuttonClick();
    guarded(this, [&] {
        if (m_directoryDialog && m_directoryDialog->isVisible())
            m_directoryDialog->openDirectory(folder);
    });
}

void TForm1::projectDirectoryChosen(const QString &directory)
{
    guarded(this, [&] {
        m_folders.directoryShown(directory);
        setCaption(ui.Label1, m_folders.projectDirectory());
        updateSaveEnabled();
    });
}

void TForm1::directoryDialogAccepted(const QStringList &fileNames)
{
    guarded(this, [&] {
        // Cancel: back to the dialog as it was, the entries untouched.
        if (!mayReplaceEntries()) {
            if (m_directoryDialog)
                m_directoryDialog->show();
            return;
        }
        ui.SpinButton1->setEnabled(true);
        ui.Button1->setEnabled(true);
        showTitle(QStringLiteral("Korvel"));
        ui.TOC1->setEnabled(true);
        ui.Menu1->setEnabled(true);
        ui.Menu1->menuAction()->setEnabled(true);
        ui.RichEdit2->setEnabled(true);
        ui.DeleteSelectedItemButton->setEnabled(true);
        ui.OpenFiles1->setEnabled(true);
        ui.OpenFiles1->menuAction()->setEnabled(true);
        ui.OpenSelectedMenu1->setEnabled(true);
        ui.OpenTOCMenu1->setEnabled(true);
        ui.Edit1->clear();
        setCaption(ui.Label7, QString());

        KorvelSettings::addRecentFolder(m_folders.projectDirectory());
        // FillFromFileList
        m_entries.fillFromFileList(fileNames);
        showEntries();
        setListItems(ui.ListBox3, fileNames);
        ui.Edit1->clear();
        showProjectStatus();
        updateSaveEnabled();

        ui.WriteCodeButton->setEnabled(true);
        followProjectFolder(false);
    });
}

void TForm1::directoryListingProblems(const QString &text)
{
    showNotice(text);
}

// ---------------------------------------------------------------------------
// Entries

// The lists view the entries and follow every change of them by themselves;
// this shows the selected entry as the chosen row of both (none when no entry
// is selected), scrolled into view.
void TForm1::showEntries()
{
    QItemSelectionModel *selection = ui.ListBox1->selectionModel();
    const int selected = m_entries.selectedIndex();
    if (selected >= 0 && selected < m_entries.rowCount())
        selection->setCurrentIndex(m_entries.index(selected, EntryList::FileNameColumn),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selection->clear();
}

void TForm1::showProjectStatus()
{
    switch (m_entries.status()) {
    case ProjectStatus::psNone:
        setCaption(ui.Label7, QString());
        break;
    case ProjectStatus::psNotSaved:
        setCaption(ui.Label7, tr("Project Not Saved .."));
        break;
    case ProjectStatus::psSaved:
        setCaption(ui.Label7, tr("Project Saved"));
        break;
    }
    colourNotices();
}

// The notices in red, a red that reads well on what each stands on in the
// window's palette: Label6 on the window, Label7 on the button face (which
// also writes "Project Saved", so that it does not show). Until the first
// save Label7 is red, as it is when the window opens.
void TForm1::colourNotices()
{
    const QPalette &colours = palette();
    setTextColor(ui.Label6, noticeRed(colours.color(QPalette::Window)));
    const QColor buttonFace = colours.color(QPalette::Button);
    setTextColor(ui.Label7, m_entries.status() == ProjectStatus::psSaved ? buttonFace : noticeRed(buttonFace));
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        colourNotices();
}

void TForm1::ListBox1Click()
{
    chooseEntry(ui.ListBox1->currentRow());
}

void TForm1::ListBox2Click()
{
    chooseEntry(ui.ListBox2->currentRow());
}

// The user chose the entry in row (by a click or a key in either list).
void TForm1::chooseEntry(int row)
{
    guarded(this, [&] {
        if (row < 0 || m_entries.count() == 0)
            return;
        // Another file is about to replace the text below: typed text is
        // saved or given up first, or the selection goes back.
        if (!keepPreviewEdits()) {
            showEntries();
            // A press selects its row again when it is let go.
            QTimer::singleShot(0, this, &TForm1::showEntries);
            return;
        }
        if (!m_entries.selectEntry(row))
            return;
        showEntries();
        ui.Edit1->setText(m_entries.description(row));
        ui.Button2->setEnabled(true);
        m_folders.dropTrailingSeparator();
        setCaption(ui.Label1, m_folders.projectDirectory());
        // Save stays off until the pane holds this entry's file.
        updateSaveEnabled();
        if (m_entries.fileName(row).isEmpty()) {
            // An empty line of a project: no file to show, and none to take
            // a title from.
            m_preview->setUnshownPath(selectedEntryPath());
            showPreviewState();
            throw emptyFileNameError(row);
        }
        loadIntoPreview(selectedEntryPath());
    });
}

void TForm1::Edit1KeyPress()
{
    enterDescription();
}

void TForm1::Button2Click()
{
    enterDescription();
}

void TForm1::enterDescription()
{
    guarded(this, [&] {
        try {
            m_entries.enterDescription(ui.Edit1->text());
        } catch (const KorvelError &) {
            showEntries();
            throw;
        }
        showEntries();
        afterEntriesEdited();
    });
}

// What every change of the entries does besides the change itself: the page
// and the scratch list no longer match the entries, and the project needs
// saving.
void TForm1::afterEntriesEdited()
{
    ui.RichEdit1->clear();
    ui.ListBox3->clear();
    showProjectStatus();
}

void TForm1::SpinbuttonUpClick()
{
    guarded(this, [&] {
        if (m_entries.moveEntryUp()) {
            showEntries();
            afterEntriesEdited();
        }
    });
}

void TForm1::SpinbuttonDownClick()
{
    guarded(this, [&] {
        if (m_entries.moveEntryDown()) {
            showEntries();
            afterEntriesEdited();
        }
    });
}

// The entry dropped is the one chosen (pressing it to drag it chose it, as
// a click does); it moves as the spin button's arrows move it.
void TForm1::dropEntry(int from, int to)
{
    guarded(this, [&] {
        if (m_entries.selectedIndex() != from) {
            chooseEntry(from);
            if (m_entries.selectedIndex() != from)
                return;
        }
        if (m_entries.moveEntry(from, to)) {
            showEntries();
            afterEntriesEdited();
        }
    });
}

void TForm1::ListBox1DragDrop(int from, int to)
{
    dropEntry(from, to);
}

void TForm1::ListBox2DragDrop(int from, int to)
{
    dropEntry(from, to);
}

// Both lists in a new order; the selected entry stays selected, and Edit1 and
// the preview go on showing it.
void TForm1::sortEntries(void (EntryList::*sort)())
{
    guarded(this, [&] {
        (m_entries.*sort)();
        showEntries();
        afterEntriesEdited();
    });
}

void TForm1::SortbyFileName1Click()
{
    sortEntries(&EntryList::sortByFileName);
}

void TForm1::SortbyDescription1Click()
{
    sortEntries(&EntryList::sortByDescription);
}

// True when the entries may be replaced: nothing was changed since the last
// fill, load or save, or the user chose to discard the changes.
bool TForm1::mayReplaceEntries()
{
    if (!m_entries.isEdited())
        return true;
    return userDialogs().discardChanges(this, entriesChangedQuestion()) == UserDialogs::Discard;
}

void TForm1::DeleteSelectedItemButtonClick()
{
    guarded(this, [&] {
        // The delete empties the preview: typed text is saved or given up first.
        if (!keepPreviewEdits())
            return;
        try {
            m_entries.deleteSelectedItem();
        } catch (const KorvelError &) {
            showEntries();
            throw;
        }
        showEntries();
        ui.RichEdit1->clear();
        emptyPreview();
        ui.ListBox3->clear();
        m_preview->clearEntry();
        showProjectStatus();
        ui.Edit1->clear();
        showPreviewState();
    });
}

// ---------------------------------------------------------------------------
// Titles

// Selects what a title search found in the preview pane: the opening tag,
// then the title, the pane taking the focus.
void TForm1::selectTitleInPreview(const TitleResult &result)
{
    constexpr qsizetype openingTagLength = 7; // "<title>" or "<TITLE>"
    PlainTextPane pane(ui.RichEdit2);
    pane.setFocusToPane();
    if (result.openPos >= 0)
        pane.setSelectionCrLf(result.openPos, openingTagLength);
    if (result.hasTitle())
        pane.setSelectionCrLf(result.start, result.length);
}

void TForm1::InsertTitleButton2Click()
{
    guarded(this, [&] {
        // The project is marked not saved whatever happens, also when the
        // title cannot be read.
        const auto markNotSaved = qScopeGuard([this] {
            m_entries.setStatus(ProjectStatus::psNotSaved);
            showProjectStatus();
        });
        const int selected = m_entries.selectedIndex();
        TitleResult result;
        const QString unshown = m_preview->unshownPath();
        if (selected >= 0 && m_entries.fileName(selected).isEmpty())
            throw emptyFileNameError(selected);
        if (selected >= 0 && !unshown.isEmpty() && unshown == selectedEntryPath()) {
            // The pane could not show the entry's file (too large, or
            // unreadable): the title comes from the file itself.
            result = titleOfFile(unshown);
        } else {
            // The pane's text as it stands, typed and unsaved text included;
            // its title read from the bytes the text would be saved as, in
            // the page's charset, as the all-entries run reads a file.
            result = ExtractTitle(m_preview->crlfText(), 0);
            const TitleResult fromBytes = titleOfBytes(TextFile::encode(m_preview->text(), m_preview->format()));
            if (result.hasTitle() && fromBytes.hasTitle())
                result.title = fromBytes.title;
            selectTitleInPreview(result);
            // A page in UTF-16 has no title the pane's text shows as such.
            if (!result.hasTitle() && fromBytes.hasTitle())
                result = fromBytes;
        }
        if (result.hasTitle()) {
            // With no entry selected there is no description to replace.
            if (selected >= 0) {
                m_entries.setDescription(selected,
                                         result.title.isEmpty() ? TitleNotFound : titleAsDescription(result.title));
                showEntries();
            }
            ui.Edit1->setText(titleAsDescription(result.title));
        }
    });
}

void TForm1::FindandAddTitlestoAll1Click()
{
    guarded(this, [&] {
        // The run leaves the last page in the preview: typed text first.
        if (m_entries.count() > 0 && !keepPreviewEdits())
            return;
        addTitlesToAll();
    });
}

// Every entry's description from its file's title, the files named bare in
// the current directory. The files are read for their titles only; the pane
// shows just the last one read, with its title selected. A run that takes a
// while shows its progress and can be cancelled after any file; what was done
// before a cancel or an error stays done, and the lists show it.
void TForm1::addTitlesToAll()
{
    const qsizetype count = m_entries.count();
    if (count == 0)
        return;

    QProgressDialog progress(tr("Adding titles to all descriptions ..."), tr("Cancel"), 0,
                             int(qMin<qsizetype>(count, INT_MAX)), this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(m_titleRunProgressDelay);
    progress.setValue(0);
    bool progressShown = false;
    QElapsedTimer sinceUpdate;
    sinceUpdate.start();
    // Until the dialog shows, setValue only checks the time; once it shows,
    // it handles events, so that is done a few times a second.
    const auto onProgress = [&](qsizetype done, qsizetype) {
        if (!progressShown || sinceUpdate.elapsed() >= 50) {
            progress.setValue(int(qMin<qsizetype>(done, INT_MAX)));
            sinceUpdate.restart();
            if (!progressShown && progress.isVisible()) {
                progressShown = true;
                QCoreApplication::processEvents();
            }
        }
        return !progress.wasCanceled();
    };

    QStringList descriptions = m_entries.descriptions();
    const TitleRunOutcome run = runTitles(m_entries.fileNames(), m_folders.currentFolder(), descriptions, onProgress,
                                          TitleRunNames::EntryNames);
    progress.hide();

    // The lists and the project's state first, so they show what the entries
    // hold whatever happens after.
    for (qsizetype i = 0; i < run.done; ++i)
        m_entries.setDescription(i, descriptions.at(i));
    showEntries();
    if (run.done > 0) {
        showPreviewState();
        m_entries.setStatus(ProjectStatus::psNotSaved);
        showProjectStatus();
        ui.Edit1->clear();
    }
    // The pane shows the last file read. One it cannot show (too large, say)
    // is only told in the status bar: the titles were taken all the same.
    if (!run.lastPath.isEmpty()) {
        try {
            loadIntoPreview(run.lastPath, run.lastName);
            selectTitleInPreview(run.lastResult);
        } catch (const KorvelError &e) {
            showNotice(tr("%1 is not shown: %2").arg(shownName(run.lastName), e.text().section(u'\n', 1).trimmed()));
        }
    }
    if (!run.error.isEmpty())
        throw KorvelError(run.error);
}

// ---------------------------------------------------------------------------
// Projects

namespace {

// An l1 line is a path inside the project's folder: one that would lead out
// of it refuses the whole project, every such line named by its number, so
// that no entry ever reads or writes a file elsewhere. An empty line leads
// nowhere: it loads, and is named by its number when its entry is used.
void refuseEntriesOutside(const QString &folder, const QStringList &fileNames)
{
    constexpr int named = 10;
    EntryPathCheck check(folder);
    QStringList problems;
    int refused = 0;
    for (qsizetype i = 0; i < fileNames.size(); ++i) {
        if (fileNames.at(i).isEmpty())
            continue;
        const QString problem = check.problem(fileNames.at(i));
        if (problem.isEmpty())
            continue;
        if (++refused <= named)
            problems.append(TForm1::tr("Line %1: %2").arg(i + 1).arg(problem));
    }
    if (refused == 0)
        return;
    if (refused > named)
        problems.append(TForm1::tr("and %1 more lines").arg(refused - named));
    throw KorvelError(TForm1::tr("The project was not loaded: %1 holds entries that cannot be used.\n%2")
                          .arg(ProjectNamesFile, problems.join(u'\n')));
}

} // namespace

void TForm1::SaveProjectButtonClick()
{
    guarded(this, [&] {
        saveProject(m_folders.currentFolder(), m_entries.fileNames(), m_entries.descriptions());
        m_entries.setStatus(ProjectStatus::psSaved);
        showProjectStatus();
    });
}

void TForm1::LoadProjectButtonClick()
{
    guarded(this, [&] {
        const std::optional<ProjectLists> project = loadProject(m_folders.currentFolder());
        if (!project) {
            userDialogs().information(this, noPreviousProjectText());
            return;
        }
        refuseEntriesOutside(m_folders.currentFolder(), project->fileNames);
        if (!mayReplaceEntries())
            return;
        m_entries.setLists(project->fileNames, project->descriptions);
        KorvelSettings::addRecentFolder(m_folders.currentFolder());
        showEntries();
        updateSaveEnabled();
        followProjectFolder(true);
    });
}

// ---------------------------------------------------------------------------
// Pages

void TForm1::ListBoxToMemo()
{
    writePage(PageKind::pkToc);
}

void TForm1::Button1Click()
{
    writePage(PageKind::pkMenuWithButton);
}

void TForm1::Withoutabutton1Click()
{
    writePage(PageKind::pkMenuNoButton);
}

// The page goes into the output pane and its entry lines into the scratch
// file; a folder where the scratch file cannot be written (read-only, full)
// still gets its page, and the error says what was not written.
void TForm1::writePage(PageKind kind)
{
    guarded(this, [&] {
        showTitle(pageKindCaption(kind));
        setListItems(ui.ListBox3, m_entries.fileNames());
        m_lastPageKind = kind;
        // Entries whose file is gone stay entries but are not linked.
        QStringList fileNames = m_entries.fileNames();
        QStringList descriptions = m_entries.descriptions();
        const QStringList missing = m_watch->missingNow();
        leaveOutMissing(fileNames, &descriptions, missing);
        const Page page =
            buildStyledPage(KorvelSettings::pageStyle(), kind, fileNames, descriptions, KorvelSettings::pageOptions());
        if (!missing.isEmpty())
            showNotice(missing.size() == 1
                           ? tr("The page leaves out 1 missing entry: %1").arg(missing.first())
                           : tr("The page leaves out %1 missing entries: %2")
                                 .arg(QString::number(missing.size()), missing.join(QStringLiteral(", "))));
        setListItems(ui.ListBox3, page.entryLines);
        QString scratchError;
        try {
            writeScratchFile(m_folders.projectDirectory(), page);
        } catch (const KorvelError &e) {
            scratchError = e.text();
        }
        ui.RichEdit1->setPlainText(page.lines().join(u'\n'));
        ui.OpenFileForEditingButton->setEnabled(true);
        ui.WriteCodeButton->setEnabled(true);
        if (!scratchError.isEmpty())
            throw KorvelError(scratchError
                              + tr("\nThe page is in the output pane; only the scratch file "
                                   "was not written."));
    });
}

void TForm1::OpenFileForEditingButtonClick()
{
    guarded(this, [&] {
        if (!m_editor)
            return;
        m_editor->openOutputPage(paneLines(ui.RichEdit1), m_title);
        m_editor->showModalEditor();
        QTextCursor cursor = ui.RichEdit1->textCursor();
        cursor.clearSelection();
        ui.RichEdit1->setTextCursor(cursor);
        ui.RichEdit1->document()->setModified(false);
    });
}

// ---------------------------------------------------------------------------
// Preview pane

// Loads a file into the preview pane. A file that cannot be read, or is too
// large for the pane, leaves the pane as it was; Save stays off then, since
// the pane does not hold the selected entry's file, and the title commands
// read that file itself.
void TForm1::loadIntoPreview(const QString &path, const QString &shownPath)
{
    try {
        m_preview->open(path, shownPath);
    } catch (const KorvelError &) {
        if (path == selectedEntryPath())
            m_preview->setUnshownPath(path);
        showPreviewState();
        throw;
    }
    showPreviewState();
}

void TForm1::emptyPreview()
{
    m_preview->close();
    showPreviewState();
}

QString TForm1::selectedEntryPath() const
{
    const int selected = m_entries.selectedIndex();
    if (selected < 0 || selected >= m_entries.count())
        return QString();
    return m_folders.entryPath(m_entries.fileName(selected));
}

// Save is on exactly while the pane holds the selected entry's file, so it can
// never write one file's text over another file.
void TForm1::updateSaveEnabled()
{
    const QString selected = selectedEntryPath();
    ui.Save1->setEnabled(!selected.isEmpty() && selected == m_preview->fileName());
}

// Label5 names the entry the pane stands for; Label6 says "File below not
// saved" while text typed for that entry is not saved, or a plain word that
// the text below is not the selected entry's file (Save is off then; Save
// As keeps the text).
void TForm1::showPreviewState()
{
    if (ui.Label5->text() != m_preview->entryPath())
        setCaption(ui.Label5, m_preview->entryPath());
    updateSaveEnabled();
    const QString selected = selectedEntryPath();
    const QString file = m_preview->fileName();
    const bool otherFile =
        !selected.isEmpty() && (m_preview->unshownPath() == selected || (!file.isEmpty() && file != selected));
    QString notice;
    if (otherFile)
        notice = otherFileNotice();
    else if (m_preview->hasEntryEdits())
        notice = notSavedNotice();
    if (ui.Label6->text() != notice)
        setCaption(ui.Label6, notice);
    // A longer notice ends where the pane ends.
    const int right = ui.RichEdit2->geometry().right();
    ui.Label6->move(qMin(432, right - ui.Label6->width()), ui.Label6->y());
}

bool TForm1::keepPreviewEdits()
{
    return offerToSaveEdits(this, m_preview, [this] { return savePreview(); });
}

// Typed text saved to the file it came from, or, when it has none, to one
// the user chooses.
bool TForm1::savePreview()
{
    if (m_preview->saveFileName().isEmpty())
        return savePreviewAs();
    return saveAsking(this, m_preview);
}

bool TForm1::savePreviewAs()
{
    UserDialogs::FileDialogOptions options;
    options.title = tr("Save Text File");
    options.defaultSuffix = QStringLiteral("htm");
    options.nameFilters = {tr("HTML Files (*.htm* shtml.*)"), tr("Text Files (*.txt)"), tr("All Files (*)")};
    options.selectedFile = m_preview->saveFileName();
    options.directory = m_folders.currentFolder();
    options.confirmOverwrite = true;
    const QString chosen = userDialogs().saveFileName(this, options);
    return !chosen.isEmpty() && saveAsAsking(this, m_preview, chosen);
}

// The editor has closed, or was asked to close: the pane shows the selected
// entry's file as it is on disk now, as the editor may have changed it;
// unless it holds typed text, which is never dropped, or shows no entry's
// file (after the directory command).
void TForm1::editorClosing()
{
    guarded(this, [&] {
        const QString entry = m_preview->entryPath();
        if (m_entries.selectedIndex() < 0 || entry.isEmpty() || m_preview->hasUnsavedEdits())
            return;
        loadIntoPreview(entry);
    });
}

void TForm1::RichEdit2Change()
{
    guarded(this, [&] {
        const QString path = selectedEntryPath();
        if (path.isEmpty())
            return;
        m_preview->changedAsEntry(path);
    });
}

void TForm1::Save1Click()
{
    guarded(this, [&] {
        if (!ui.Save1->isEnabled())
            return;
        savePreview();
    });
}

void TForm1::SaveAs1Click()
{
    guarded(this, [&] { savePreviewAs(); });
}

void TForm1::Cut1Click()
{
    ui.RichEdit2->cut();
}

void TForm1::Paste1Click()
{
    ui.RichEdit2->paste();
}

void TForm1::Copy1Click()
{
    ui.RichEdit2->copy();
}

void TForm1::Undo1Click()
{
    ui.RichEdit2->undo();
}

void TForm1::Find1Click()
{
    guarded(this, [&] { FindDialog1->showDialog(); });
}

void TForm1::Replace1Click()
{
    guarded(this, [&] { ReplaceDialog1->showDialog(); });
}

void TForm1::ReplaceDialog1Find(FindReplaceDialog *dialog)
{
    guarded(this, [&] {
        m_preview->find(dialog->findText(), dialog->options(),
                        [this] { userDialogs().plain(this, findReachedEndText()); });
    });
}

void TForm1::ReplaceDialog1Replace(FindReplaceDialog *dialog)
{
    guarded(this, [&] {
        m_preview->replace(dialog->findText(), dialog->replaceText(), dialog->options(),
                           [this] { userDialogs().plain(this, findReachedEndText()); });
    });
}

// "Open this file in the text editor": typed text is saved or given up first
// (the editor's closing reads the file back into the pane), then the editor
// opens the selected entry's file.
void TForm1::richedit2DblClick()
{
    guarded(this, [&] {
        if (!keepPreviewEdits())
            return;
        if (!m_editor)
            return;
        const QString path = selectedEntryPath();
        if (!path.isEmpty())
            m_editor->openEntryFile(path);
        else
            m_editor->clearModifiedFlag();
        m_editor->showModalEditor();
    });
}

// ---------------------------------------------------------------------------
// Page styles and page files

void TForm1::buildPageMenus()
{
    // What the output pane says before the first page.
    m_noPageText = ui.RichEdit1->toPlainText();

    const auto item = [this](QMenu *menu, const char *name, const QString &text, const QString &hint) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setStatusTip(hint);
        menu->addAction(action);
        return action;
    };

    ui.Build1->addSeparator();
    auto *styleMenu = new QMenu(tr("Page &Style"), this);
    styleMenu->menuAction()->setObjectName(QStringLiteral("PageStyle1"));
    styleMenu->menuAction()->setStatusTip(tr("Choose how the pages you write look."));
    ui.Build1->addMenu(styleMenu);
    auto *styles = new QActionGroup(this);
    const PageStyle chosen = KorvelSettings::pageStyle();
    for (const auto &[style, name, text, hint] :
         {std::tuple{PageStyle::psClassic, "PageStyleClassic1", QT_TR_NOOP("&Classic"),
                     QT_TR_NOOP("The pages as Korvel has always written them.")},
          std::tuple{PageStyle::psModern, "PageStyleModern1", QT_TR_NOOP("&Modern"),
                     QT_TR_NOOP("Accessible pages for today's browsers, light or dark as the reader prefers.")}}) {
        QAction *action = item(styleMenu, name, tr(text), tr(hint));
        action->setCheckable(true);
        action->setChecked(style == chosen);
        styles->addAction(action);
        connect(action, &QAction::triggered, this, [this, style = style] { PageStyleChosen(style); });
    }
    connect(item(ui.Build1, "PageTitle1", tr("Page &Title..."), tr("The title and heading of the modern pages.")),
            &QAction::triggered, this, &TForm1::PageTitle1Click);
    ui.Build1->addSeparator();
    connect(item(ui.Build1, "CopyNavigationBlock1", tr("&Copy Navigation Block"),
                 tr("Copy the modern page's navigation block, to include in your own pages.")),
            &QAction::triggered, this, &TForm1::CopyNavigationBlock1Click);
    QAction *saveAs =
        item(ui.Build1, "SavePageAs1", tr("Save Page &As..."), tr("Save the page in the code pane to a file."));
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAs, &QAction::triggered, this, &TForm1::SavePageAs1Click);
    connect(item(ui.Build1, "ViewPageinBrowser1", tr("&View Page in Browser"),
                 tr("Open the page in the code pane in your web browser.")),
            &QAction::triggered, this, &TForm1::ViewPageinBrowser1Click);

    ui.Tools1->addSeparator();
    connect(item(ui.Tools1, "TrimCommonTitleEnding1", tr("&Trim Common Title Ending"),
                 tr("Remove the ending all descriptions share, such as the site's name.")),
            &QAction::triggered, this, &TForm1::TrimCommonTitleEnding1Click);

    auto *sitemap = new QAction(tr("Export Site&map..."), this);
    sitemap->setObjectName(QStringLiteral("ExportSitemap1"));
    sitemap->setStatusTip(tr("Write a sitemap of the entries for search engines."));
    QAction *beforeExit = findChild<QAction *>(QStringLiteral("N5"));
    ui.File1->insertAction(beforeExit ? beforeExit : ui.Exit1, sitemap);
    connect(sitemap, &QAction::triggered, this, &TForm1::ExportSitemap1Click);

    auto *recent = new RecentFoldersMenu(this);
    ui.File1->insertMenu(beforeExit ? beforeExit : ui.Exit1, recent);
    connect(recent, &RecentFoldersMenu::folderChosen, this, &TForm1::RecentFolderChosen);
    connect(recent, &RecentFoldersMenu::notice, this, &TForm1::showNotice);
}

void TForm1::PageStyleChosen(PageStyle style)
{
    KorvelSettings::setPageStyle(style);
}

void TForm1::PageTitle1Click()
{
    guarded(this, [&] {
        const std::optional<QString> title = userDialogs().askText(
            this, tr("Page Title"), tr("The title and heading of the modern pages (empty for the page's own words):"),
            KorvelSettings::pageTitle());
        if (title)
            KorvelSettings::setPageTitle(*title);
    });
}

void TForm1::CopyNavigationBlock1Click()
{
    guarded(this, [&] {
        const QString block = navigationBlockText(m_lastPageKind, m_entries.fileNames(), m_entries.descriptions(),
                                                  KorvelSettings::pageOptions());
        QGuiApplication::clipboard()->setText(TextFile::toLf(block));
        showNotice(tr("The navigation block is on the clipboard"));
    });
}

QString TForm1::outputPageText() const
{
    const QStringList lines = paneLines(ui.RichEdit1);
    if (lines.isEmpty() || ui.RichEdit1->toPlainText() == m_noPageText)
        throw KorvelError(tr("There is no page yet: write one with \"Write TOC Code\" or "
                             "\"Write Drop-down Menu\" first."));
    return lines.join(u'\n') + u'\n';
}

void TForm1::SavePageAs1Click()
{
    guarded(this, [&] {
        const QString text = outputPageText();
        UserDialogs::FileDialogOptions options;
        options.title = tr("Save Page As");
        options.defaultSuffix = QStringLiteral("htm");
        options.nameFilters = {tr("HTML Files (*.htm *.html *.shtml)"), tr("All Files (*)")};
        options.directory = m_folders.projectDirectory();
        options.confirmOverwrite = true;
        const QString path = userDialogs().saveFileName(this, options);
        if (path.isEmpty())
            return;
        TextFile::write(path, text, TextFormat::created());
        showNotice(tr("Page saved as %1").arg(shownName(path)));
    });
}

void TForm1::ViewPageinBrowser1Click()
{
    guarded(this, [&] {
        QString text = outputPageText();
        // The copy resolves its links against the project folder, as the
        // page will where it is saved.
        const QString folder =
            m_folders.projectDirectory().isEmpty() ? QDir::rootPath() : m_folders.projectDirectory() + u'/';
        const QString base = QStringLiteral("<base href=\"%1\">\n")
                                 .arg(htmlText(QString::fromLatin1(QUrl::fromLocalFile(folder).toEncoded())));
        static const QRegularExpression head(QStringLiteral("<head(\\s[^>]*)?>\\n?"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = head.match(text);
        text.insert(m.hasMatch() ? m.capturedEnd() : 0, base);

        if (!m_viewedPages || !m_viewedPages->isValid())
            m_viewedPages = std::make_unique<QTemporaryDir>();
        if (!m_viewedPages->isValid())
            throw KorvelError::cannotCreateFile(m_viewedPages->path(), m_viewedPages->errorString());
        static int viewed = 0;
        const QString path = m_viewedPages->filePath(QStringLiteral("page-%1.html").arg(++viewed));
        TextFile::write(path, text, TextFormat::created());
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    });
}

void TForm1::TrimCommonTitleEnding1Click()
{
    guarded(this, [&] {
        const QStringList descriptions = m_entries.descriptions();
        const QString ending = commonTitleEnding(descriptions);
        if (ending.isEmpty()) {
            showNotice(tr("The descriptions share no ending to trim"));
            return;
        }
        const QStringList trimmed = trimCommonTitleEnding(descriptions);
        for (qsizetype i = 0; i < trimmed.size(); ++i)
            m_entries.setDescription(i, trimmed.at(i));
        m_entries.setStatus(ProjectStatus::psNotSaved);
        showEntries();
        afterEntriesEdited();
        showNotice(tr("Trimmed \"%1\" from every description").arg(ending));
    });
}

void TForm1::ExportSitemap1Click()
{
    guarded(this, [&] {
        const std::optional<QString> base = userDialogs().askText(
            this, tr("Export Sitemap"), tr("The web address of the project folder (http:// or https://):"),
            KorvelSettings::sitemapBase());
        if (!base)
            return;
        sitemapBase(base->trimmed()); // says what is wrong before a file is chosen
        KorvelSettings::setSitemapBase(base->trimmed());
        UserDialogs::FileDialogOptions options;
        options.title = tr("Export Sitemap");
        options.defaultSuffix = QStringLiteral("xml");
        options.nameFilters = {tr("Sitemaps (*.xml)"), tr("All Files (*)")};
        options.selectedFile = QDir(m_folders.projectDirectory()).filePath(QStringLiteral("sitemap.xml"));
        options.directory = m_folders.projectDirectory();
        options.confirmOverwrite = true;
        const QString path = userDialogs().saveFileName(this, options);
        if (path.isEmpty())
            return;
        const QByteArray xml =
            sitemapBytes(base->trimmed(), sitemapEntries(m_folders.projectDirectory(), m_entries.fileNames()));
        TextFile::writeBytes(path, xml);
        showNotice(tr("Sitemap written to %1").arg(shownName(path)));
    });
}
