#include "findreplacedialogs.h"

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

constexpr FindOptions shapeFlags =
    FindOptions(FindOption::frHideMatchCase | FindOption::frHideWholeWord | FindOption::frHideUpDown
                | FindOption::frDisableMatchCase | FindOption::frDisableUpDown | FindOption::frDisableWholeWord
                | FindOption::frShowHelp);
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
    setWindowTitle(mode == ReplaceMode ? QStringLiteral("Replace") : QStringLiteral("Find"));
    setModal(false);
}

// The controls are made when the dialog is first shown (or its controls first
// read): a window holds its find and replace dialogs from the start, and
// most windows never show them.
void FindReplaceDialog::makeControls() const
{
    if (m_findEdit)
        return;
    const_cast<FindReplaceDialog *>(this)->buildControls();
}

void FindReplaceDialog::buildControls()
{
    const bool replacing = m_mode == ReplaceMode;

    auto *findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    m_findEdit = new QLineEdit(this);
    m_findEdit->setObjectName(QStringLiteral("findTextEdit"));
    m_findEdit->setMinimumWidth(220);
    findLabel->setBuddy(m_findEdit);

    m_wholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    m_wholeWord->setObjectName(QStringLiteral("wholeWordCheckBox"));
    m_matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    m_matchCase->setObjectName(QStringLiteral("matchCaseCheckBox"));

    m_direction = new QGroupBox(QStringLiteral("Direction"), this);
    m_direction->setObjectName(QStringLiteral("directionGroupBox"));
    m_up = new QRadioButton(QStringLiteral("&Up"), m_direction);
    m_up->setObjectName(QStringLiteral("upRadioButton"));
    m_down = new QRadioButton(QStringLiteral("&Down"), m_direction);
    m_down->setObjectName(QStringLiteral("downRadioButton"));
    m_down->setChecked(true);
    auto *directionLayout = new QHBoxLayout(m_direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);

    m_findNext = makeButton(QStringLiteral("Find Next"), QStringLiteral("findNextButton"), this);
    m_findNext->setDefault(true);
    m_cancel = makeButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), this);
    m_cancel->setAutoDefault(false);

    auto *options = new QVBoxLayout;
    options->addWidget(m_wholeWord);
    options->addWidget(m_matchCase);
    options->addStretch();

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_findNext);

    auto *grid = new QGridLayout;
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_findEdit, 0, 1);
    if (replacing) {
        auto *replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
        m_replaceEdit = new QLineEdit(this);
        m_replaceEdit->setObjectName(QStringLiteral("replaceTextEdit"));
        replaceLabel->setBuddy(m_replaceEdit);
        grid->addWidget(replaceLabel, 1, 0);
        grid->addWidget(m_replaceEdit, 1, 1);

        m_replaceButton = makeButton(QStringLiteral("Replace"), QStringLiteral("replaceButton"), this);
        m_replaceAll = makeButton(QStringLiteral("Replace All"), QStringLiteral("replaceAllButton"), this);
        for (QPushButton *b : {m_replaceButton, m_replaceAll}) {
            b->setAutoDefault(false);
            buttons->addWidget(b);
        }
    }
    buttons->addWidget(m_cancel);
    buttons->addStretch();

    auto *lower = new QHBoxLayout;
    lower->addLayout(options);
    lower->addWidget(m_direction, 0, Qt::AlignBottom);
    if (replacing) {
        // The replace dialog has no room for the direction; it stays hidden.
        m_direction->hide();
    }

    auto *left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(lower);
    left->addStretch();

    auto *top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_findEdit, &QLineEdit::textChanged, this, &FindReplaceDialog::updateButtons);
    connect(m_findNext, &QPushButton::clicked, this, [this] { pressed(FindOption::frFindNext); });
    if (replacing) {
        connect(m_replaceButton, &QPushButton::clicked, this, [this] { pressed(FindOption::frReplace); });
        connect(m_replaceAll, &QPushButton::clicked, this, [this] { pressed(FindOption::frReplaceAll); });
    }
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    applyOptions();
    m_findEdit->setText(m_findText);
    if (m_replaceEdit)
        m_replaceEdit->setText(m_replaceText);
    updateButtons();
}

void FindReplaceDialog::setVisible(bool visible)
{
    if (visible)
        makeControls();
    QDialog::setVisible(visible);
}

QString FindReplaceDialog::findText() const
{
    return m_findEdit ? m_findEdit->text() : m_findText;
}

void FindReplaceDialog::setFindText(const QString &text)
{
    m_findText = text;
    if (m_findEdit)
        m_findEdit->setText(text);
}

QString FindReplaceDialog::replaceText() const
{
    if (m_mode != ReplaceMode)
        return QString();
    return m_replaceEdit ? m_replaceEdit->text() : m_replaceText;
}

void FindReplaceDialog::setReplaceText(const QString &text)
{
    if (m_mode != ReplaceMode)
        return;
    m_replaceText = text;
    if (m_replaceEdit)
        m_replaceEdit->setText(text);
}

FindOptions FindReplaceDialog::options() const
{
    FindOptions o = m_shape | m_button;
    if (!m_findEdit)
        return o | (m_ticks & (FindOption::frMatchCase | FindOption::frWholeWord | FindOption::frDown));
    o.setFlag(FindOption::frMatchCase, m_matchCase->isChecked());
    o.setFlag(FindOption::frWholeWord, m_wholeWord->isChecked());
    o.setFlag(FindOption::frDown, m_down->isChecked());
    return o;
}

void FindReplaceDialog::setOptions(FindOptions options)
{
    m_shape = options & shapeFlags;
    m_button = options & buttonFlags;
    m_ticks = options;
    if (m_findEdit)
        applyOptions();
}

void FindReplaceDialog::applyOptions()
{
    const FindOptions options = m_ticks;
    m_matchCase->setChecked(options.testFlag(FindOption::frMatchCase));
    m_wholeWord->setChecked(options.testFlag(FindOption::frWholeWord));
    m_down->setChecked(options.testFlag(FindOption::frDown));
    m_up->setChecked(!options.testFlag(FindOption::frDown));

    m_matchCase->setVisible(!options.testFlag(FindOption::frHideMatchCase));
    m_wholeWord->setVisible(!options.testFlag(FindOption::frHideWholeWord));
    m_direction->setVisible(m_mode == FindMode && !options.testFlag(FindOption::frHideUpDown));
    m_matchCase->setEnabled(!options.testFlag(FindOption::frDisableMatchCase));
    m_wholeWord->setEnabled(!options.testFlag(FindOption::frDisableWholeWord));
    m_direction->setEnabled(!options.testFlag(FindOption::frDisableUpDown));
}

void FindReplaceDialog::showDialog()
{
    show();
    raise();
    activateWindow();
    m_findEdit->setFocus(Qt::OtherFocusReason);
    m_findEdit->selectAll();
}

void FindReplaceDialog::pressed(FindOption button)
{
    m_button = button;
    if (button == FindOption::frFindNext)
        emit find();
    else
        emit replace();
}

void FindReplaceDialog::updateButtons()
{
    // Nothing to look for: the buttons that search stay greyed.
    const bool haveText = !m_findEdit->text().isEmpty();
    m_findNext->setEnabled(haveText);
    if (m_replaceButton)
        m_replaceButton->setEnabled(haveText);
    if (m_replaceAll)
        m_replaceAll->setEnabled(haveText);
}

FindDialog::FindDialog(QWidget *parent) : FindReplaceDialog(FindMode, parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
}

ReplaceDialog::ReplaceDialog(QWidget *parent) : FindReplaceDialog(ReplaceMode, parent)
{
    setObjectName(QStringLiteral("ReplaceDialog1"));
}
