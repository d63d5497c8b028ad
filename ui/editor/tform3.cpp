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
#include "ui/common/programlook.h"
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

QString untitledCaption()
{
    return TForm3::tr("Korvel Editor ");
}

// What Label1 says before any file was opened: a name, not a word, so it
// stays as it is in every language.
const QString initialCurrentFile = QStringLiteral("Label1vvvvvvvvvvv");

UserDialogs::FileDialogOptions textFileDialog(const QString &title)
{
    UserDialogs::FileDialogOptions options;
    options.title = title;
    options.defaultSuffix = QStringLiteral("htm");
    options.nameFilters = {TForm3::tr("HTML Files (*.htm* shtml.*)"), TForm3::tr("Text Files (*.txt)"),
                           TForm3::tr("All Files (*)")};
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
{
    keepProgramFont(this);
}

// The window's controls, its pane's file and its find dialogs are made when
// it is first shown or first used: start-up makes the editor hidden, and most
// runs never open it.
void TForm3::makeControls(Controls &form)
{
    form.setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    layout()->setMenuBar(form.MainMenu1);

    // Open, Save, Save As and Exit answer to Alt+O, Alt+S, Alt+A and Alt+X
    // anywhere in the window. They are the window's own actions, with no
    // button on screen: nothing a screen reader meets is hidden from the eye.
    // (The symbol buttons get their pictures when the window first shows.)
    addActions({form.Button1, form.Button2, form.Button3, form.Button4});

    // The separators keep the menu items' names too.
    int separator = 0;
    for (QMenu *menu : {form.File1, form.Edit1, form.PopupMenu1})
        for (QAction *action : menu->actions())
            if (action->isSeparator())
                action->setObjectName(QStringLiteral("N%1").arg(++separator));

    form.linePanel = statusPanel(form.StatusBar1, QStringLiteral("StatusPanel1"), tr("Line:"));
    form.colPanel = statusPanel(form.StatusBar1, QStringLiteral("StatusPanel2"), tr("Col:"));
    form.notePanel = statusPanel(form.StatusBar1, QStringLiteral("StatusPanel3"), QStringLiteral(" "));

    // The pane's file. A find leaves the modified flag alone.
    PaneDocument::Settings settings;
    //: Stands where a message reads "the %2 opens files of up to ..."; in
    //: German with its article ("der Editor").
    settings.paneName = tr("editor");
    m_document = new PaneDocument(settings, this);
    const QString placeholder = form.RichEdit1->toPlainText();
    attachPane(form.RichEdit1, m_document);
    m_document->setNewText(placeholder, initialCurrentFile);
    connect(m_document.get(), &PaneDocument::changed, this, &TForm3::showCurrentFile);
    showCurrentFile();

    // The vertical scroll bar is always shown (the form says so): a bar that
    // came and went would change the text width and lay out every line of
    // a large text again.
    form.RichEdit1->document()->setDocumentMargin(5);
    form.RichEdit1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The context menu's keys act only while the pane has the focus.
    form.RichEdit1->addActions(form.PopupMenu1->actions());
    form.RichEdit1->installEventFilter(this);
    typeShiftEnterAsEnter(form.RichEdit1);

    form.RichEdit1->setFocus();
    connect(form.RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { ui->PopupMenu1->popup(ui->RichEdit1->viewport()->mapToGlobal(pos)); });
    connect(form.RichEdit1, &QPlainTextEdit::cursorPositionChanged, this, &TForm3::RichEdit1SelectionChange);
    connect(form.RichEdit1, &QPlainTextEdit::selectionChanged, this, &TForm3::RichEdit1SelectionChange);

    connect(form.Button1, &QAction::triggered, this, &TForm3::Button1Click);
    connect(form.SpeedButton1, &QToolButton::clicked, this, &TForm3::Button1Click);
    connect(form.Open1, &QAction::triggered, this, &TForm3::Button1Click);
    connect(form.Button2, &QAction::triggered, this, &TForm3::Button2Click);
    connect(form.SpeedButton2, &QToolButton::clicked, this, &TForm3::Button2Click);
    connect(form.Save1, &QAction::triggered, this, &TForm3::Button2Click);
    connect(form.Button3, &QAction::triggered, this, &TForm3::Button3Click);
    connect(form.SaveAs1, &QAction::triggered, this, &TForm3::Button3Click);
    connect(form.Button4, &QAction::triggered, this, &TForm3::Button4Click);
    connect(form.Exit1, &QAction::triggered, this, &TForm3::Button4Click);
    connect(form.SpeedButton9, &QToolButton::clicked, this, &TForm3::Button5Click);
    connect(form.Print1, &QAction::triggered, this, &TForm3::Button6Click);
    connect(form.PrintSetup1, &QAction::triggered, this, &TForm3::Button7Click);
    connect(form.Find3, &QAction::triggered, this, &TForm3::Button8Click);
    connect(form.Find4, &QAction::triggered, this, &TForm3::Button8Click);
    connect(form.Find2, &QAction::triggered, this, &TForm3::Button9Click);
    connect(form.Replace1, &QAction::triggered, this, &TForm3::Button9Click);
    connect(form.New1, &QAction::triggered, this, &TForm3::New1Click);
    connect(form.NewHTMLFile1, &QAction::triggered, this, &TForm3::NewHTMLFile1Click);
    connect(form.Close1, &QAction::triggered, this, &TForm3::Close1Click);
    connect(form.Font1, &QAction::triggered, this, &TForm3::Font1Click);
    connect(form.Cut1, &QAction::triggered, this, &TForm3::Cut1Click);
    connect(form.Cut2, &QAction::triggered, this, &TForm3::Cut1Click);
    connect(form.Copy1, &QAction::triggered, this, &TForm3::Copy1Click);
    connect(form.Copy2, &QAction::triggered, this, &TForm3::Copy1Click);
    connect(form.Paste1, &QAction::triggered, this, &TForm3::Paste1Click);
    connect(form.Paste2, &QAction::triggered, this, &TForm3::Paste1Click);
    connect(form.SellectAll1, &QAction::triggered, this, &TForm3::SellectAll1Click);
    connect(form.SelectAll1, &QAction::triggered, this, &TForm3::SellectAll1Click);
    connect(form.Undo1, &QAction::triggered, this, &TForm3::Undo1Click);
    connect(form.Undo2, &QAction::triggered, this, &TForm3::Undo1Click);

    // Match case ticked; the search always runs to the end of the text.
    form.FindDialog1 = new FindDialog(this);
    form.FindDialog1->setOptions(FindOption::frFindNext | FindOption::frHideUpDown | FindOption::frMatchCase);
    form.ReplaceDialog1 = new ReplaceDialog(this);
    form.ReplaceDialog1->setOptions(FindOption::frFindNext | FindOption::frHideUpDown | FindOption::frMatchCase
                                    | FindOption::frDisableUpDown);
    connect(form.FindDialog1, &FindReplaceDialog::find, this, [this] { FindDialog1Find(ui->FindDialog1); });
    connect(form.ReplaceDialog1, &FindReplaceDialog::find, this, [this] { FindDialog1Find(ui->ReplaceDialog1); });
    connect(form.ReplaceDialog1, &FindReplaceDialog::replace, this,
            [this] { ReplaceDialog1Replace(ui->ReplaceDialog1); });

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
    if (visible && ui->SpeedButton1->icon().isNull())
        setUpSymbolButtons();
    QDialog::setVisible(visible);
}

PaneDocument *TForm3::document()
{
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
        {ui->SpeedButton1, "document-open", symbolIcon(Symbol::OpenFolder)},
        {ui->SpeedButton2, "document-save", style()->standardIcon(QStyle::SP_DialogSaveButton)},
        {ui->SpeedButton9, "internet-web-browser", symbolIcon(Symbol::WebBrowser)},
    };
    for (const Picture &p : pictures) {
        p.button->setIcon(QIcon::fromTheme(QLatin1String(p.themeName), p.fallback));
        p.button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

// --- Entry points of the main window ---

void TForm3::openOutputPage(const QStringList &lines, const QString &label)
{
    m_document->setNewText(lines.join(u'\n'), label);
    setWindowTitle(tr("Korvel Editor ... %1").arg(label));
}

void TForm3::openEntryFile(const QString &path)
{
    ui.get(); // making the controls sets the caption: first, then
    setWindowTitle(tr("Korvel Editor ... %1").arg(absolutePath(path)));
    m_document->setFileName(path);
    m_document->load(path);
    setModified(false);
}

void TForm3::clearModifiedFlag()
{
    setModified(false);
}

int TForm3::showModalEditor()
{
    ui.get(); // centred at the size its controls give it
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
    ui->Label1->setText(m_document->fileName());
    // The strip may be too narrow for a long path.
    ui->Label1->setToolTip(m_document->fileName());
}

QString TForm3::absolutePath(const QString &name) const
{
    return m_folders->absolutePath(name);
}

// --- Saving ---

bool TForm3::saveChangesPrompt()
{
    return confirmSaveIfModified(tr("File has changed. Save now?"));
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
    UserDialogs::FileDialogOptions options = textFileDialog(tr("Save Text File"));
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
    setWindowTitle(tr("Ra Zizore - %1").arg(QFileInfo(chosen).fileName()));
    return true;
}

// --- Commands ---

void TForm3::Button1Click()
{
    guarded(this, [this] {
        if (!saveChangesPrompt())
            return;
        // Emptied and untitled before the dialog; Label1 keeps its file until
        // another is opened.
        m_document->setNewText(QString(), m_document->fileName());
        setWindowTitle(untitledCaption());

        UserDialogs::FileDialogOptions options = textFileDialog(tr("Open Text File"));
        options.mustExist = true;
        options.refuseReadOnly = true;
        options.directory = m_folders->currentFolder();
        const QString chosen = userDialogs().openFileName(this, options);
        if (chosen.isEmpty())
            return;
        // A name the dialog gives is taken in the current folder.
        const QString file = absolutePath(chosen);
        m_document->open(file);
        setWindowTitle(tr("Korvel Editor  -%1").arg(file));
    });
}

void TForm3::Button2Click()
{
    guarded(this, [this] { saveText(); });
}

void TForm3::Button3Click()
{
    guarded(this, [this] { saveTextAs(); });
}

void TForm3::Button4Click()
{
    close();
}

void TForm3::Button5Click()
{
    guarded(this, [this] {
        if (isModified()) {
            userDialogs().plain(this, tr("Please save the file first"));
            return;
        }
        launchProgram(GetProgramAssociation(QStringLiteral("htm")), absolutePath(m_document->fileName()));
    });
}

void TForm3::Button6Click()
{
    guarded(this, [this] {
        if (!userDialogs().printerDialog(this, printer(), true))
            return;
        printer().setDocName(tr("My Document"));
        ui->RichEdit1->print(&printer());
    });
}

void TForm3::Button7Click()
{
    guarded(this, [this] { userDialogs().printerDialog(this, printer(), false); });
}

void TForm3::Button8Click()
{
    ui->FindDialog1->showDialog();
}

void TForm3::Button9Click()
{
    ui->ReplaceDialog1->showDialog();
}

void TForm3::New1Click()
{
    startUntitled(QString());
}

void TForm3::NewHTMLFile1Click()
{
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
        setWindowTitle(untitledCaption());
    });
}

void TForm3::Close1Click()
{
    guarded(this, [this] {
        if (!saveChangesPrompt())
            return;
        // The file name stays: a later Save writes to the file that was open,
        // in its own encoding and line ends.
        m_document->clearText();
        setWindowTitle(untitledCaption());
    });
}

void TForm3::Font1Click()
{
    guarded(this, [this] {
        QFont font = ui->RichEdit1->font();
        QColor colour = ui->RichEdit1->palette().color(QPalette::Text);
        if (!userDialogs().chooseFont(this, font, colour))
            return;
        // The font is for the eye only: it is never written, so it leaves the
        // modified flag as it was.
        QTextCharFormat format;
        format.setFont(font);
        format.setForeground(colour);
        const QTextCursor cursor = ui->RichEdit1->textCursor();
        if (cursor.hasSelection()) {
            m_document->formatForDisplay(cursor, format);
        } else {
            // What is typed next takes it; so does a new text.
            ui->RichEdit1->mergeCurrentCharFormat(format);
            m_document->setCursor(ui->RichEdit1->textCursor());
        }
    });
}

void TForm3::Cut1Click()
{
    ui->RichEdit1->cut();
}

void TForm3::Copy1Click()
{
    ui->RichEdit1->copy();
}

void TForm3::Paste1Click()
{
    ui->RichEdit1->paste();
}

void TForm3::SellectAll1Click()
{
    ui->RichEdit1->selectAll();
}

void TForm3::Undo1Click()
{
    ui->RichEdit1->undo();
}

void TForm3::RichEdit1SelectionChange()
{
    // Lines as the pane shows them: a wrapped paragraph counts as several.
    // The document keeps a running count of the lines of the blocks before
    // a block (blocks not laid out yet count as one line), so this costs a
    // tree lookup, not a walk over the text.
    QTextDocument *doc = ui->RichEdit1->document();
    const int p = ui->RichEdit1->textCursor().selectionStart();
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
    ui->linePanel->setText(tr("Line:%1").arg(line + 1));
    ui->colPanel->setText(tr("Col: %1").arg(p - first + 1));
}

// --- Find and replace ---

void TForm3::FindDialog1Find(FindReplaceDialog *dialog)
{
    guarded(this, [&] {
        // A find that reaches the end says so over the dialog that searched.
        m_document->find(dialog->findText(), dialog->options(),
                         [dialog] { userDialogs().information(dialog, findReachedEndText()); });
    });
}

void TForm3::ReplaceDialog1Replace(FindReplaceDialog *dialog)
{
    guarded(this, [&] {
        m_document->replace(dialog->findText(), dialog->replaceText(), dialog->options(),
                            [dialog] { userDialogs().information(dialog, findReachedEndText()); });
    });
}

// --- Closing ---

bool TForm3::FormCloseQuery()
{
    bool canClose = true;
    const bool answered = guarded(this, [&] {
        // A cancelled save dialog still lets the window close.
        canClose = confirmSaveIfModified(tr("File  has changed. Save now?"));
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
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The find and replace dialogs go with the window: they would act on a
    // text nobody sees.
    ui->FindDialog1->hide();
    ui->ReplaceDialog1->hide();
    m_closing = true;
    QDialog::closeEvent(event); // ends the modal showing through reject()
    m_closing = false;
}

void TForm3::reject()
{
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
    for (QAction *action : ui->PopupMenu1->actions())
        if (!action->shortcut().isEmpty() && action->shortcut() == keys)
            return action;
    return nullptr;
}

bool TForm3::isMainMenuShortcut(const QKeySequence &keys) const
{
    for (QMenu *menu : {ui->File1, ui->Edit1, ui->Find1})
        for (QAction *action : menu->actions())
            if (!action->shortcut().isEmpty() && action->shortcut() == keys)
                return true;
    return false;
}

bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->RichEdit1 && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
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
