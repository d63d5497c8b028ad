#include "tform3.h"

#include "core/association.h"
#include "core/korvelerror.h"
#include "core/launch.h"
#include "core/textsearch.h"
#include "pages/pagetemplates.h"
#include "ui/common/findreplacedialogs.h"
#include "ui/common/guard.h"
#include "ui/common/icons.h"
#include "ui/common/panetext.h"
#include "ui/common/paneview.h"
#include "ui/common/previewhost.h"
#include "ui/common/userdialogs.h"
#include "ui/document/panedocument.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace korvel;

namespace {

const QString untitledCaption = QStringLiteral("Korvel Editor ");
// What Label1 says before any file was opened.
const QString initialCurrentFile = QStringLiteral("Label1vvvvvvvvvvv");

UserDialogs::FileDialogOptions textFileDialog(const QString &title)
{
    UserDialogs::FileDialogOptions options;
    options.title = title;
    options.defaultSuffix = QStringLiteral("htm");
    options.nameFilters = {QStringLiteral("HTML Files (*.htm* shtml.*)"), QStringLiteral("Text Files (*.txt)"),
                           QStringLiteral("All Files (*)")};
    return options;
}

QLabel *statusPanel(QStatusBar *bar, const QString &name, const QString &text)
{
    auto *panel = new QLabel(text, bar);
    panel->setObjectName(name);
    panel->setMinimumWidth(50);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setTextFormat(Qt::PlainText);
    bar->addWidget(panel);
    return panel;
}

} // namespace

TForm3::TForm3(QWidget *parent) : QDialog(parent)
{ }

// The window's controls, its pane's file and its find dialogs are made when
// it is first shown or first used: start-up makes the editor hidden, and most
// runs never open it.
void TForm3::makeControls()
{
    if (m_made)
        return;
    m_made = true;
    ui.setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    layout()->setMenuBar(ui.MainMenu1);

    // Open, Save, Save As and Exit answer to Alt+O, Alt+S, Alt+A and Alt+X
    // anywhere in the window. They are the window's own actions, with no
    // button on screen: nothing a screen reader meets is hidden from the eye.
    // (The symbol buttons get their pictures when the window first shows.)
    addActions({ui.Button1, ui.Button2, ui.Button3, ui.Button4});

    // The separators keep the menu items' names too.
    int separator = 0;
    for (QMenu *menu : {ui.File1, ui.Edit1, ui.PopupMenu1})
        for (QAction *action : menu->actions())
            if (action->isSeparator())
                action->setObjectName(QStringLiteral("N%1").arg(++separator));

    m_linePanel = statusPanel(ui.StatusBar1, QStringLiteral("StatusPanel1"), QStringLiteral("Line:"));
    m_colPanel = statusPanel(ui.StatusBar1, QStringLiteral("StatusPanel2"), QStringLiteral("Col:"));
    m_notePanel = statusPanel(ui.StatusBar1, QStringLiteral("StatusPanel3"), QStringLiteral(" "));

    // The pane's file. A find leaves the modified flag alone.
    PaneDocument::Settings settings;
    settings.paneName = QStringLiteral("editor");
    m_document = new PaneDocument(settings, this);
    const QString placeholder = ui.RichEdit1->toPlainText();
    attachPane(ui.RichEdit1, m_document);
    m_document->setNewText(placeholder, initialCurrentFile);
    connect(m_document, &PaneDocument::changed, this, &TForm3::showCurrentFile);
    showCurrentFile();

    // The vertical scroll bar is always shown (the form says so): a bar that
    // came and went would change the text width and lay out every line of
    // a large text again.
    ui.RichEdit1->document()->setDocumentMargin(5);
    ui.RichEdit1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The context menu's keys act only while the pane has the focus.
    ui.RichEdit1->addActions(ui.PopupMenu1->actions());
    ui.RichEdit1->installEventFilter(this);
    typeShiftEnterAsEnter(ui.RichEdit1);

    ui.RichEdit1->setFocus();
    connect(ui.RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { ui.PopupMenu1->popup(ui.RichEdit1->viewport()->mapToGlobal(pos)); });
    connect(ui.RichEdit1, &QPlainTextEdit::cursorPositionChanged, this, &TForm3::RichEdit1SelectionChange);
    connect(ui.RichEdit1, &QPlainTextEdit::selectionChanged, this, &TForm3::RichEdit1SelectionChange);

    connect(ui.Button1, &QAction::triggered, this, &TForm3::Button1Click);
    connect(ui.SpeedButton1, &QToolButton::clicked, this, &TForm3::Button1Click);
    connect(ui.Open1, &QAction::triggered, this, &TForm3::Button1Click);
    connect(ui.Button2, &QAction::triggered, this, &TForm3::Button2Click);
    connect(ui.SpeedButton2, &QToolButton::clicked, this, &TForm3::Button2Click);
    connect(ui.Save1, &QAction::triggered, this, &TForm3::Button2Click);
    connect(ui.Button3, &QAction::triggered, this, &TForm3::Button3Click);
    connect(ui.SaveAs1, &QAction::triggered, this, &TForm3::Button3Click);
    connect(ui.Button4, &QAction::triggered, this, &TForm3::Button4Click);
    connect(ui.Exit1, &QAction::triggered, this, &TForm3::Button4Click);
    connect(ui.SpeedButton9, &QToolButton::clicked, this, &TForm3::Button5Click);
    connect(ui.Print1, &QAction::triggered, this, &TForm3::Button6Click);
    connect(ui.PrintSetup1, &QAction::triggered, this, &TForm3::Button7Click);
    connect(ui.Find3, &QAction::triggered, this, &TForm3::Button8Click);
    connect(ui.Find4, &QAction::triggered, this, &TForm3::Button8Click);
    connect(ui.Find2, &QAction::triggered, this, &TForm3::Button9Click);
    connect(ui.Replace1, &QAction::triggered, this, &TForm3::Button9Click);
    connect(ui.New1, &QAction::triggered, this, &TForm3::New1Click);
    connect(ui.NewHTMLFile1, &QAction::triggered, this, &TForm3::NewHTMLFile1Click);
    connect(ui.Close1, &QAction::triggered, this, &TForm3::Close1Click);
    connect(ui.Font1, &QAction::triggered, this, &TForm3::Font1Click);
    connect(ui.Cut1, &QAction::triggered, this, &TForm3::Cut1Click);
    connect(ui.Cut2, &QAction::triggered, this, &TForm3::Cut1Click);
    connect(ui.Copy1, &QAction::triggered, this, &TForm3::Copy1Click);
    connect(ui.Copy2, &QAction::triggered, this, &TForm3::Copy1Click);
    connect(ui.Paste1, &QAction::triggered, this, &TForm3::Paste1Click);
    connect(ui.Paste2, &QAction::triggered, this, &TForm3::Paste1Click);
    connect(ui.SellectAll1, &QAction::triggered, this, &TForm3::SellectAll1Click);
    connect(ui.SelectAll1, &QAction::triggered, this, &TForm3::SellectAll1Click);
    connect(ui.Undo1, &QAction::triggered, this, &TForm3::Undo1Click);
    connect(ui.Undo2, &QAction::triggered, this, &TForm3::Undo1Click);

    // Match case ticked; the search always runs to the end of the text.
    FindDialog1 = new FindDialog(this);
    FindDialog1->setOptions(FindOption::frFindNext | FindOption::frHideUpDown | FindOption::frMatchCase);
    ReplaceDialog1 = new ReplaceDialog(this);
    ReplaceDialog1->setOptions(FindOption::frFindNext | FindOption::frHideUpDown | FindOption::frMatchCase
                               | FindOption::frDisableUpDown);
    connect(FindDialog1, &FindReplaceDialog::find, this, [this] { FindDialog1Find(FindDialog1); });
    connect(ReplaceDialog1, &FindReplaceDialog::find, this, [this] { FindDialog1Find(ReplaceDialog1); });
    connect(ReplaceDialog1, &FindReplaceDialog::replace, this, [this] { ReplaceDialog1Replace(ReplaceDialog1); });

    setModified(false);
}

TForm3::~TForm3() = default;

QPrinter &TForm3::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

// The symbol buttons get their glyphs when the window is first shown: the
// editor is made hidden at start-up, which does not wait for the icon theme.
void TForm3::setVisible(bool visible)
{
    if (visible) {
        makeControls();
        if (ui.SpeedButton1->icon().isNull())
            setUpSymbolButtons();
    }
    QDialog::setVisible(visible);
}

PaneDocument *TForm3::document()
{
    makeControls();
    return m_document;
}

void TForm3::setUpSymbolButtons()
{
    // The desktop theme's pictures, or drawn ones that stay sharp at any scale.
    struct Picture
    {
        QToolButton *button;
        const char *themeName;
        QIcon fallback;
    };
    const Picture pictures[] = {
        {ui.SpeedButton1, "document-open", symbolIcon(Symbol::OpenFolder)},
        {ui.SpeedButton2, "document-save", style()->standardIcon(QStyle::SP_DialogSaveButton)},
        {ui.SpeedButton9, "internet-web-browser", symbolIcon(Symbol::WebBrowser)},
    };
    for (const Picture &p : pictures) {
        p.button->setIcon(QIcon::fromTheme(QLatin1String(p.themeName), p.fallback));
        p.button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

// --- Entry points of the main window ---

void TForm3::openOutputPage(const QStringList &lines, const QString &label)
{
    makeControls();
    m_document->setNewText(lines.join(u'\n'), label);
    setWindowTitle(QStringLiteral("Korvel Editor ... ") + label);
}

void TForm3::openEntryFile(const QString &path)
{
    makeControls();
    setWindowTitle(QStringLiteral("Korvel Editor ... ") + absolutePath(path));
    m_document->setFileName(path);
    m_document->load(path);
    setModified(false);
}

void TForm3::clearModifiedFlag()
{
    makeControls();
    setModified(false);
}

int TForm3::showModalEditor()
{
    makeControls();
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr) {
        // The size it will be shown at, before it is first shown.
        ensurePolished();
        if (layout())
            layout()->activate();
        QRect frame = frameGeometry();
        if (frame == geometry()) {
            // Not shown yet, so its frame is not known: it will be like the
            // main window's.
            const QRect outer = owner->frameGeometry();
            const QRect inner = owner->geometry();
            frame.adjust(outer.left() - inner.left(), outer.top() - inner.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
        }
        frame.moveCenter(owner->frameGeometry().center());
        if (const QScreen *screen = owner->screen()) {
            const QRect available = screen->availableGeometry();
            frame.moveLeft(qMax(available.left(), qMin(frame.left(), available.right() - frame.width() + 1)));
            frame.moveTop(qMax(available.top(), qMin(frame.top(), available.bottom() - frame.height() + 1)));
        }
        move(frame.topLeft());
    }
    return exec();
}

void TForm3::setPreviewHost(PreviewHost *host)
{
    m_previewHost = host;
}

void TForm3::setFolders(const ProjectFolders *folders)
{
    m_folders = folders ? folders : &m_ownFolders;
}

// --- Flags and names ---

bool TForm3::isModified() const
{
    return m_document->isModified();
}

void TForm3::setModified(bool modified)
{
    m_document->setModified(modified);
}

void TForm3::showCurrentFile()
{
    ui.Label1->setText(m_document->fileName());
    // The strip may be too narrow for a long path.
    ui.Label1->setToolTip(m_document->fileName());
}

QString TForm3::absolutePath(const QString &name) const
{
    return m_folders->absolutePath(name);
}

// --- Saving ---

bool TForm3::saveChangesPrompt()
{
    return confirmSaveIfModified(QStringLiteral("File has changed. Save now?"));
}

// The question (Yes, No, Cancel) when the modified flag is set; Yes saves
// and goes on whatever the save did (a cancelled save dialog included); an
// error stops. True: go on.
bool TForm3::confirmSaveIfModified(const QString &question)
{
    if (!isModified())
        return true;
    switch (userDialogs().confirm(this, question, true)) {
    case UserDialogs::Yes:
        saveText(); // goes on whether or not anything was saved; an error stops
        return true;
    case UserDialogs::No:
        return true;
    default:
        return false;
    }
}

bool TForm3::saveText()
{
    if (m_document->saveFileName().isEmpty())
        return saveTextAs();
    return saveAsking(this, m_document);
}

bool TForm3::saveTextAs()
{
    UserDialogs::FileDialogOptions options = textFileDialog(QStringLiteral("Save Text File"));
    options.selectedFile = m_document->saveFileName();
    options.directory = m_folders->currentFolder();
    options.confirmOverwrite = true;
    const QString chosen = userDialogs().saveFileName(this, options);
    if (chosen.isEmpty())
        return false;
    // Only a file that was written names the text: after a failed write the
    // text stays as untitled or titled as it was.
    if (!saveAsAsking(this, m_document, chosen))
        return false;
    setWindowTitle(QStringLiteral("Ra Zizore - ") + QFileInfo(chosen).fileName());
    return true;
}

// --- Commands ---

void TForm3::Button1Click()
{
    makeControls();
    guarded(this, [this] {
        if (!saveChangesPrompt())
            return;
        // Emptied and untitled before the dialog; Label1 keeps its file until
        // another is opened.
        m_document->setNewText(QString(), m_document->fileName());
        setWindowTitle(untitledCaption);

        UserDialogs::FileDialogOptions options = textFileDialog(QStringLiteral("Open Text File"));
        options.mustExist = true;
        options.refuseReadOnly = true;
        options.directory = m_folders->currentFolder();
        const QString chosen = userDialogs().openFileName(this, options);
        if (chosen.isEmpty())
            return;
        // A name the dialog gives is taken in the current folder.
        const QString file = absolutePath(chosen);
        m_document->open(file);
        setWindowTitle(QStringLiteral("Korvel Editor  -") + file);
    });
}

void TForm3::Button2Click()
{
    makeControls();
    guarded(this, [this] { saveText(); });
}

void TForm3::Button3Click()
{
    makeControls();
    guarded(this, [this] { saveTextAs(); });
}

void TForm3::Button4Click()
{
    makeControls();
    close();
}

void TForm3::Button5Click()
{
    makeControls();
    guarded(this, [this] {
        if (isModified()) {
            userDialogs().plain(this, QStringLiteral("Please save the file first"));
            return;
        }
        launchProgram(GetProgramAssociation(QStringLiteral("htm")), absolutePath(m_document->fileName()));
    });
}

void TForm3::Button6Click()
{
    makeControls();
    guarded(this, [this] {
        if (!userDialogs().printerDialog(this, printer(), true))
            return;
        printer().setDocName(QStringLiteral("My Document"));
        ui.RichEdit1->print(&printer());
    });
}

void TForm3::Button7Click()
{
    makeControls();
    guarded(this, [this] { userDialogs().printerDialog(this, printer(), false); });
}

void TForm3::Button8Click()
{
    makeControls();
    FindDialog1->showDialog();
}

void TForm3::Button9Click()
{
    makeControls();
    ReplaceDialog1->showDialog();
}

void TForm3::New1Click()
{
    makeControls();
    startUntitled(QString());
}

void TForm3::NewHTMLFile1Click()
{
    makeControls();
    startUntitled(PageTemplates::HTMLCode().join(u'\n'));
}

// An untitled text in place of the one open, once its changes are saved or
// given up.
void TForm3::startUntitled(const QString &text)
{
    guarded(this, [&] {
        if (!saveChangesPrompt())
            return;
        m_document->setNewText(text, m_document->fileName());
        setWindowTitle(untitledCaption);
    });
}

void TForm3::Close1Click()
{
    makeControls();
    guarded(this, [this] {
        if (!saveChangesPrompt())
            return;
        // The file name stays: a later Save writes to the file that was open,
        // in its own encoding and line ends.
        m_document->clearText();
        setWindowTitle(untitledCaption);
    });
}

void TForm3::Font1Click()
{
    makeControls();
    guarded(this, [this] {
        QFont font = ui.RichEdit1->font();
        QColor colour = ui.RichEdit1->palette().color(QPalette::Text);
        if (!userDialogs().chooseFont(this, font, colour))
            return;
        // The font is for the eye only: it is never written, so it leaves the
        // modified flag as it was.
        QTextCharFormat format;
        format.setFont(font);
        format.setForeground(colour);
        const QTextCursor cursor = ui.RichEdit1->textCursor();
        if (cursor.hasSelection()) {
            m_document->formatForDisplay(cursor, format);
        } else {
            // What is typed next takes it; so does a new text.
            ui.RichEdit1->mergeCurrentCharFormat(format);
            m_document->setCursor(ui.RichEdit1->textCursor());
        }
    });
}

void TForm3::Cut1Click()
{
    makeControls();
    ui.RichEdit1->cut();
}

void TForm3::Copy1Click()
{
    makeControls();
    ui.RichEdit1->copy();
}

void TForm3::Paste1Click()
{
    makeControls();
    ui.RichEdit1->paste();
}

void TForm3::SellectAll1Click()
{
    makeControls();
    ui.RichEdit1->selectAll();
}

void TForm3::Undo1Click()
{
    makeControls();
    ui.RichEdit1->undo();
}

void TForm3::RichEdit1SelectionChange()
{
    makeControls();
    // Lines as the pane shows them: a wrapped paragraph counts as several.
    // The document keeps a running count of the lines of the blocks before
    // a block (blocks not laid out yet count as one line), so this costs a
    // tree lookup, not a walk over the text.
    QTextDocument *doc = ui.RichEdit1->document();
    const int p = ui.RichEdit1->textCursor().selectionStart();
    int line = 0;
    int first = p;
    const QTextBlock block = doc->findBlock(p);
    if (block.isValid()) {
        QTextLayout *layout = block.layout();
        if (layout && layout->lineCount() == 0)
            doc->documentLayout()->blockBoundingRect(block); // lays the block out
        int lineInBlock = 0;
        int lineStart = 0;
        if (layout) {
            const QTextLine textLine = layout->lineForTextPosition(p - block.position());
            if (textLine.isValid()) {
                lineInBlock = textLine.lineNumber();
                lineStart = textLine.textStart();
            }
        }
        line = qMax(0, block.firstLineNumber()) + lineInBlock;
        first = block.position() + lineStart;
    }
    m_linePanel->setText(QStringLiteral("Line:%1").arg(line + 1));
    m_colPanel->setText(QStringLiteral("Col: %1").arg(p - first + 1));
}

// --- Find and replace ---

void TForm3::FindDialog1Find(FindReplaceDialog *dialog)
{
    makeControls();
    guarded(this, [&] {
        // A find that reaches the end says so over the dialog that searched.
        m_document->find(dialog->findText(), dialog->options(),
                         [dialog] { userDialogs().information(dialog, findReachedEndText()); });
    });
}

void TForm3::ReplaceDialog1Replace(FindReplaceDialog *dialog)
{
    makeControls();
    guarded(this, [&] {
        m_document->replace(dialog->findText(), dialog->replaceText(), dialog->options(),
                            [dialog] { userDialogs().information(dialog, findReachedEndText()); });
    });
}

// --- Closing ---

bool TForm3::FormCloseQuery()
{
    makeControls();
    bool canClose = true;
    const bool answered = guarded(this, [&] {
        // A cancelled save dialog still lets the window close.
        canClose = confirmSaveIfModified(QStringLiteral("File  has changed. Save now?"));
    });
    if (!answered)
        return false; // the save failed: the text stays, and so does the window

    // The preview pane shows what is on disk now, also when the window stays
    // open (the main window reports a file that has gone, and the window
    // closes all the same: the main window cannot change its selection
    // meanwhile).
    if (m_previewHost)
        m_previewHost->editorClosing();
    return canClose;
}

void TForm3::closeEvent(QCloseEvent *event)
{
    makeControls();
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The find and replace dialogs go with the window: they would act on a
    // text nobody sees.
    FindDialog1->hide();
    ReplaceDialog1->hide();
    m_closing = true;
    QDialog::closeEvent(event); // ends the modal showing through reject()
    m_closing = false;
}

void TForm3::reject()
{
    makeControls();
    // Every way of closing goes through the close query.
    if (m_closing)
        QDialog::reject();
    else
        close();
}

void TForm3::keyPressEvent(QKeyEvent *event)
{
    // An editor window: Esc does not close it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- Keys ---

QAction *TForm3::contextMenuShortcut(const QKeySequence &keys) const
{
    for (QAction *action : ui.PopupMenu1->actions())
        if (!action->shortcut().isEmpty() && action->shortcut() == keys)
            return action;
    return nullptr;
}

bool TForm3::isMainMenuShortcut(const QKeySequence &keys) const
{
    for (QMenu *menu : {ui.File1, ui.Edit1, ui.Find1})
        for (QAction *action : menu->actions())
            if (!action->shortcut().isEmpty() && action->shortcut() == keys)
                return true;
    return false;
}

bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.RichEdit1 && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        // Keys are looked up in the pane's context menu first, then in the
        // window's menu, and only then by the pane itself: with the pane
        // focused Ctrl+X cuts, and Ctrl+A is Save As, never select-all.
        auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence keys(key->keyCombination());
        if (QAction *action = contextMenuShortcut(keys)) {
            if (event->type() == QEvent::ShortcutOverride)
                event->accept();
            else if (action->isEnabled())
                action->trigger();
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride && isMainMenuShortcut(keys)) {
            event->ignore(); // left to the window's shortcuts
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
