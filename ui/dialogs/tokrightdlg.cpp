#include "tokrightdlg.h"

#include "core/association.h"
#include "core/launch.h"
#include "core/textfile.h"
#include "korvel/version.h"
#include "ui/common/colourscheme.h"
#include "ui/common/guard.h"
#include "ui/common/icons.h"
#include "ui/common/keys.h"
#include "ui/common/programlook.h"
#include "ui/dialogs/helppage.h"
#include "ui/dialogs/tform5.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>

using namespace korvel;

namespace {

const QString FeedbackFileName = QStringLiteral("feedback.eml");

} // namespace

TOKRightDlg::TOKRightDlg(QWidget *parent) : QDialog(parent)
{
    keepProgramFont(this);
}

TOKRightDlg::~TOKRightDlg() = default;

// The controls are made when the dialog is first shown: it is made at start
// with the other windows, and most runs never show it.
void TOKRightDlg::makeControls(Ui::TOKRightDlg &form)
{
    form.setupUi(this);
    setFixedSize(size());
    form.Label3->setText(tr("Version %1").arg(QLatin1String(KORVEL_VERSION)));

    // Large enough to be shrunk, never blown up, on a screen scaled to 200 %.
    form.Image1->setPixmap(korvelIcon().pixmap(QSize(64, 64)));

    colourAddress(form);
    form.Edit1->setAutoFillBackground(true);
    form.Edit1->setCursor(Qt::PointingHandCursor);
    form.Edit1->setText(HelpPages::helpAddress());
    form.Edit1->setCursorPosition(0);
    form.Edit1->installEventFilter(this);

    connect(form.OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(form.CancelBtn, &QPushButton::clicked, this, &TOKRightDlg::Edit2DblClick);
}

// The help address reads as a link set into the dialog: in the link colour
// on the colour of highlighted text (white in a light palette). In a dark
// palette, where the link colour is light, it stands on the colour of a
// field instead.
void TOKRightDlg::colourAddress(Ui::TOKRightDlg &form)
{
    const QPalette &colours = palette();
    const QColor link = colours.color(QPalette::Link);
    QColor background = colours.color(QPalette::HighlightedText);
    if (contrastRatio(link, background) < contrastRatio(link, colours.color(QPalette::Base)))
        background = colours.color(QPalette::Base);
    QPalette linkPalette = form.Edit1->palette();
    linkPalette.setColor(QPalette::Base, background);
    linkPalette.setColor(QPalette::Text, link);
    form.Edit1->setPalette(linkPalette);
}

void TOKRightDlg::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && ui.isMade())
        colourAddress(ui.get());
}

void TOKRightDlg::setMessageHolder(TForm5 *holder)
{
    m_messageHolder = holder;
}

void TOKRightDlg::setFolders(const ProjectFolders *folders)
{
    m_folders = folders ? folders : &m_ownFolders;
}

// The help link: the page opens in the program that opens .htm files.
void TOKRightDlg::Edit1DblClick()
{
    guarded(this, [&] { launchProgram(GetProgramAssociation(QStringLiteral("htm")), ui->Edit1->text()); });
}

// E-mail: write the feedback message into the current folder (replacing
// one there), open it in the mail program, then close with the cancel result.
// When the file cannot be written the error is shown, nothing is opened, and
// the dialog still closes.
void TOKRightDlg::Edit2DblClick()
{
    guarded(this, [&] {
        const QString path = m_folders->inCurrentFolder(FeedbackFileName);
        try {
            TextFile::writeLines(path, messageHolder()->messageLines());
        } catch (const KorvelError &e) {
            // Named as the user knows it: the file in the current folder.
            const QString named = KorvelError::cannotCreateFile(path).text();
            if (e.text().startsWith(named))
                throw KorvelError(KorvelError::cannotCreateFile(FeedbackFileName).text() + e.text().mid(named.size()));
            throw;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    });
    reject();
}

// A double-click on the help address opens it; so does Space while the
// address has the focus (Enter stays with the OK button).
bool TOKRightDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Edit1
        && (event->type() == QEvent::MouseButtonDblClick || isPlainKeyPress(event, Qt::Key_Space))) {
        Edit1DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Esc presses the "E-mail" button; the close button (reject) only closes.
void TOKRightDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui->CancelBtn->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

const TForm5 *TOKRightDlg::messageHolder()
{
    if (m_messageHolder)
        return m_messageHolder;
    if (!m_ownMessageHolder)
        m_ownMessageHolder = std::make_unique<TForm5>();
    return m_ownMessageHolder.get();
}
