/*
 * Builds the find and replace dialogs and carries their state between the program and the widgets.
 * The texts, the ticks and the last button live in members that the setters fill and the getters
 * read, so both work before any control exists. On first use makeControls builds the widgets,
 * fills them from the members and then connects them; from there each edit or toggle is written
 * back to its member. A press of a search button goes through pressed, which stores the button
 * before it emits find or replace.
 */
#include "findreplacedialogs.h"

#include "ui/common/programlook.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace korvel;

namespace {

// Flags that shape the dialog, which the user cannot change; setOptions stores them and options()
// gives them back. frShowHelp is just carried along: no control here depends on it.
constexpr FindOptions shapeFlags =
    FindOptions(FindOption::frHideMatchCase | FindOption::frHideWholeWord | FindOption::frHideUpDown
                | FindOption::frDisableMatchCase | FindOption::frDisableUpDown | FindOption::frDisableWholeWord
                | FindOption::frShowHelp);
// The flags that name a pressed button. pressed stores exactly one of them, so options() has none
// until a press or a setOptions that passes one.
constexpr FindOptions buttonFlags =
    FindOptions(FindOption::frFindNext | FindOption::frReplace | FindOption::frReplaceAll);

QPushButton *makeButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

FindReplaceDialog::FindReplaceDialog(Mode mode, QWidget *parent) : QDialog(parent), m_mode(mode)
{
    keepProgramFont(this);
    setWindowTitle(mode == ReplaceMode ? tr("Replace") : tr("Find"));
    setModal(false);
}

// The controls are made when the dialog is first shown or used: a window
// holds its find and replace dialogs from the start, and most windows never
// show them. Until then the texts and options last set stand for them; after,
// the controls keep those up to date.
void FindReplaceDialog::makeControls(Controls &c)
{
    const bool replacing = m_mode == ReplaceMode;

    auto *findLabel = new QLabel(tr("Fi&nd what:"), this);
    c.findEdit = new QLineEdit(this);
    c.findEdit->setObjectName(QStringLiteral("findTextEdit"));
    c.findEdit->setMinimumWidth(220);
    findLabel->setBuddy(c.findEdit);

    c.wholeWord = new QCheckBox(tr("Match &whole word only"), this);
    c.wholeWord->setObjectName(QStringLiteral("wholeWordCheckBox"));
    c.matchCase = new QCheckBox(tr("Match &case"), this);
    c.matchCase->setObjectName(QStringLiteral("matchCaseCheckBox"));

    c.direction = new QGroupBox(tr("Direction"), this);
    c.direction->setObjectName(QStringLiteral("directionGroupBox"));
    c.up = new QRadioButton(tr("&Up"), c.direction);
    c.up->setObjectName(QStringLiteral("upRadioButton"));
    c.down = new QRadioButton(tr("&Down"), c.direction);
    c.down->setObjectName(QStringLiteral("downRadioButton"));
    c.down->setChecked(true);
    auto *directionLayout = new QHBoxLayout(c.direction);
    directionLayout->addWidget(c.up);
    directionLayout->addWidget(c.down);

    c.findNext = makeButton(tr("Find Next"), QStringLiteral("findNextButton"), this);
    // Enter in the edit presses Find Next. The other buttons give up auto-default, which Qt turns
    // on for push buttons in a dialog, so that focus on one of them does not make it the default.
    c.findNext->setDefault(true);
    c.cancel = makeButton(tr("Cancel"), QStringLiteral("cancelButton"), this);
    c.cancel->setAutoDefault(false);

    auto *options = new QVBoxLayout;
    options->addWidget(c.wholeWord);
    options->addWidget(c.matchCase);
    options->addStretch();

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(c.findNext);

    auto *grid = new QGridLayout;
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(c.findEdit, 0, 1);
    if (replacing) {
        auto *replaceLabel = new QLabel(tr("Re&place with:"), this);
        c.replaceEdit = new QLineEdit(this);
        c.replaceEdit->setObjectName(QStringLiteral("replaceTextEdit"));
        replaceLabel->setBuddy(c.replaceEdit);
        grid->addWidget(replaceLabel, 1, 0);
        grid->addWidget(c.replaceEdit, 1, 1);

        c.replaceButton = makeButton(tr("Replace"), QStringLiteral("replaceButton"), this);
        c.replaceAll = makeButton(tr("Replace All"), QStringLiteral("replaceAllButton"), this);
        for (QPushButton *b : {c.replaceButton, c.replaceAll}) {
            b->setAutoDefault(false);
            buttons->addWidget(b);
        }
    }
    // Added after the replace buttons so that Cancel ends up below them in both kinds of dialog.
    buttons->addWidget(c.cancel);
    buttons->addStretch();

    auto *lower = new QHBoxLayout;
    lower->addLayout(options);
    lower->addWidget(c.direction, 0, Qt::AlignBottom);
    if (replacing) {
        // The replace dialog has no room for the direction; it stays hidden.
        c.direction->hide();
    }

    auto *left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(lower);
    left->addStretch();

    auto *top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(buttons);
    // The dialog keeps to its layout's size hint, so it shrinks when options hide controls and the
    // user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // The controls are filled before the connections below exist, so filling them writes nothing
    // back to the members. applyOptions and updateButtons reach the controls through ui, which
    // works here because ui counts them as made before it calls this function.
    applyOptions();
    c.findEdit->setText(m_findText);
    if (c.replaceEdit)
        c.replaceEdit->setText(m_replaceText);
    updateButtons();

    connect(c.findEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_findText = text;
        updateButtons();
    });
    if (c.replaceEdit)
        connect(c.replaceEdit, &QLineEdit::textChanged, this, [this](const QString &text) { m_replaceText = text; });
    connect(c.matchCase, &QCheckBox::toggled, this, [this](bool on) { m_ticks.setFlag(FindOption::frMatchCase, on); });
    connect(c.wholeWord, &QCheckBox::toggled, this, [this](bool on) { m_ticks.setFlag(FindOption::frWholeWord, on); });
    // Up needs no connection: the two radio buttons share a parent and exclude each other, so
    // choosing Up toggles Down off and clears frDown.
    connect(c.down, &QRadioButton::toggled, this, [this](bool on) { m_ticks.setFlag(FindOption::frDown, on); });
    connect(c.findNext, &QPushButton::clicked, this, [this] { pressed(FindOption::frFindNext); });
    if (replacing) {
        connect(c.replaceButton, &QPushButton::clicked, this, [this] { pressed(FindOption::frReplace); });
        connect(c.replaceAll, &QPushButton::clicked, this, [this] { pressed(FindOption::frReplaceAll); });
    }
    connect(c.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString FindReplaceDialog::findText() const
{
    return m_findText;
}

void FindReplaceDialog::setFindText(const QString &text)
{
    m_findText = text;
    // Asking isMade, instead of going through ui->, keeps a mere setter from building the
    // controls; makeControls picks the text up from the member later.
    if (ui.isMade())
        ui->findEdit->setText(text);
}

QString FindReplaceDialog::replaceText() const
{
    return m_mode == ReplaceMode ? m_replaceText : QString();
}

void FindReplaceDialog::setReplaceText(const QString &text)
{
    if (m_mode != ReplaceMode)
        return;
    m_replaceText = text;
    if (ui.isMade())
        ui->replaceEdit->setText(text);
}

FindOptions FindReplaceDialog::options() const
{
    // Example: Replace All pressed with case matching ticked and Down chosen gives frReplaceAll,
    // frMatchCase and frDown, plus the shape flags last set. The mask is needed because m_ticks
    // also holds the hide, disable and button flags passed to setOptions.
    return m_shape | m_button | (m_ticks & (FindOption::frMatchCase | FindOption::frWholeWord | FindOption::frDown));
}

void FindReplaceDialog::setOptions(FindOptions options)
{
    m_shape = options & shapeFlags;
    m_button = options & buttonFlags;
    // Kept whole, not masked, because applyOptions reads the hide and disable flags from here. A
    // toggle changes just its own flag, so they survive the user's clicks.
    m_ticks = options;
    if (ui.isMade())
        applyOptions();
}

void FindReplaceDialog::applyOptions()
{
    // A copy, because setChecked below can fire the toggled handlers, which write to m_ticks while
    // this function is still reading the flags.
    const FindOptions options = m_ticks;
    ui->matchCase->setChecked(options.testFlag(FindOption::frMatchCase));
    ui->wholeWord->setChecked(options.testFlag(FindOption::frWholeWord));
    ui->down->setChecked(options.testFlag(FindOption::frDown));
    // Qt ignores unchecking the checked button of an exclusive pair, so when frDown is clear it is
    // this line, by checking Up, that unchecks Down.
    ui->up->setChecked(!options.testFlag(FindOption::frDown));

    // Hiding or disabling a box leaves its tick alone, and options() still reports it.
    ui->matchCase->setVisible(!options.testFlag(FindOption::frHideMatchCase));
    ui->wholeWord->setVisible(!options.testFlag(FindOption::frHideWholeWord));
    ui->direction->setVisible(m_mode == FindMode && !options.testFlag(FindOption::frHideUpDown));
    ui->matchCase->setEnabled(!options.testFlag(FindOption::frDisableMatchCase));
    ui->wholeWord->setEnabled(!options.testFlag(FindOption::frDisableWholeWord));
    ui->direction->setEnabled(!options.testFlag(FindOption::frDisableUpDown));
}

void FindReplaceDialog::showDialog()
{
    // show() ends in setVisible(true), which makes the controls before the window appears. The two
    // calls after it matter when the dialog is already open behind another window.
    show();
    raise();
    activateWindow();
    ui->findEdit->setFocus(Qt::OtherFocusReason);
    // With the old text selected, typing replaces it.
    ui->findEdit->selectAll();
}

void FindReplaceDialog::pressed(FindOption button)
{
    // Stored before the signal, since a directly connected handler runs inside emit and asks
    // options() which button it was; frReplace and frReplaceAll share one signal.
    m_button = button;
    if (button == FindOption::frFindNext)
        emit find();
    else
        emit replace();
}

// Runs once while the controls are made and again on each change of the find text. The text is not
// trimmed, so a single space is enough to enable the buttons.
void FindReplaceDialog::updateButtons()
{
    // Nothing to look for: the buttons that search stay greyed.
    const bool haveText = !ui->findEdit->text().isEmpty();
    ui->findNext->setEnabled(haveText);
    if (ui->replaceButton)
        ui->replaceButton->setEnabled(haveText);
    if (ui->replaceAll)
        ui->replaceAll->setEnabled(haveText);
}

FindDialog::FindDialog(QWidget *parent) : FindReplaceDialog(FindMode, parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
}

ReplaceDialog::ReplaceDialog(QWidget *parent) : FindReplaceDialog(ReplaceMode, parent)
{
    setObjectName(QStringLiteral("ReplaceDialog1"));
}
