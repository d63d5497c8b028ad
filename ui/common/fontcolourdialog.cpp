#include "fontcolourdialog.h"

#include "ui/common/programlook.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// The sixteen colours of a classic font dialog, by name.
struct NamedColour
{
    const char *name;
    QRgb rgb;
};
constexpr NamedColour namedColours[] = {
    {QT_TRANSLATE_NOOP("FontColourDialog", "Black"), 0x000000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Maroon"), 0x800000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Green"), 0x008000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Olive"), 0x808000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Navy"), 0x000080},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Purple"), 0x800080},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Teal"), 0x008080},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Gray"), 0x808080},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Silver"), 0xC0C0C0},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Red"), 0xFF0000},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Lime"), 0x00FF00},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Yellow"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Blue"), 0x0000FF},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Fuchsia"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("FontColourDialog", "Aqua"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("FontColourDialog", "White"), 0xFFFFFF},
};

QIcon swatch(const QColor &colour)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(colour);
    painter.drawRect(QRect(1, 1, 30, 30));
    return QIcon(pixmap);
}

// The font with the name of one of its face's styles. The font dialog finds
// a style by name only, and else shows the face's first style: for a face
// whose regular style is "Book" that is "Oblique", and for a face asked for in
// italic that has no italic, "Bold", which OK would then make the text. So the
// style is chosen here: of the font's weight, and of its slant where the face
// has it (else upright for italic, italic for upright); a face without that
// weight gives its nearest. Of equals, the shortest name is the plain one
// ("Bold", not "Condensed Bold").
QFont withStyleName(QFont font)
{
    if (!font.styleName().isEmpty())
        return font;
    const QString family = font.family();
    QString best;
    std::tuple<int, bool, qsizetype> bestDistance;
    for (const QString &style : QFontDatabase::styles(family)) {
        // (QFontDatabase::italic() is false for an oblique style.)
        const std::tuple<int, bool, qsizetype> distance{
            std::abs(QFontDatabase::weight(family, style) - font.weight()),
            QFontDatabase::font(family, style, 12).italic() != font.italic(), style.size()};
        if (best.isEmpty() || distance < bestDistance) {
            best = style;
            bestDistance = distance;
        }
    }
    if (!best.isEmpty())
        font.setStyleName(best);
    return font;
}

// A screen reader takes no name from a label for a list, nor for the box that
// shows the list's choice. The font dialog sets face, style and size in
// columns, each headed by its label: the list and box of a column take the
// text of the nearest label above them in it (a column may hold another label
// lower down, as the writing system's below the faces).
void nameFontColumns(QFontDialog *fonts)
{
    auto *grid = qobject_cast<QGridLayout *>(fonts->layout());
    if (!grid)
        return;
    // The row and column of a widget that takes one column of the grid.
    const auto cellOf = [grid](QWidget *widget) -> std::optional<std::pair<int, int>> {
        int row = 0, column = -1, rowSpan = 0, columnSpan = 0;
        const int index = grid->indexOf(widget);
        if (index < 0)
            return std::nullopt;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        if (columnSpan != 1)
            return std::nullopt;
        return std::pair{row, column};
    };
    for (QWidget *widget : fonts->findChildren<QWidget *>()) {
        if ((!qobject_cast<QLineEdit *>(widget) && !qobject_cast<QAbstractItemView *>(widget))
            || !widget->accessibleName().isEmpty())
            continue;
        const auto cell = cellOf(widget);
        if (!cell)
            continue;
        const QLabel *heading = nullptr;
        int headingRow = -1;
        for (const QLabel *label : fonts->findChildren<QLabel *>()) {
            const auto labelCell = cellOf(const_cast<QLabel *>(label));
            if (label->buddy() && labelCell && labelCell->second == cell->second && labelCell->first <= cell->first
                && labelCell->first > headingRow) {
                heading = label;
                headingRow = labelCell->first;
            }
        }
        if (heading)
            widget->setAccessibleName(QString(heading->text()).remove(u'&'));
    }
}

} // namespace

FontColourDialog::FontColourDialog(const QFont &font, const QColor &colour, QWidget *parent) : QDialog(parent)
{
    keepProgramFont(this);
    setWindowTitle(tr("Font"));

    m_fonts = new QFontDialog(this);
    m_fonts->setObjectName(QStringLiteral("fontChooser"));
    m_fonts->setWindowFlags(Qt::Widget);
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setSizeGripEnabled(false);
    if (m_fonts->layout())
        m_fonts->layout()->setContentsMargins(0, 0, 0, 0);
    m_fonts->setCurrentFont(withStyleName(font));
    // The embedded dialog ends itself on Esc, and on Enter in its lists of
    // faces and styles: that ends this one. Enter elsewhere in it, which it
    // would swallow, is this dialog's too.
    connect(m_fonts, &QDialog::finished, this, &QDialog::done);
    m_fonts->installEventFilter(this);
    nameFontColumns(m_fonts);

    m_colours = new QComboBox(this);
    m_colours->setObjectName(QStringLiteral("colourComboBox"));
    for (const NamedColour &named : namedColours) {
        const QColor c = QColor::fromRgb(named.rgb);
        m_colours->addItem(swatch(c), tr(named.name), c);
    }
    // A colour that has no name here (the desktop's text colour, say) stays
    // on offer as it is.
    int current = m_colours->findData(colour.toRgb());
    if (current < 0) {
        m_colours->insertItem(0, swatch(colour), tr("Custom"), colour);
        current = 0;
    }
    m_colours->setCurrentIndex(current);
    auto *colourLabel = new QLabel(tr("&Colour:"), this);
    colourLabel->setBuddy(m_colours);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The embedded dialog keeps a default button of its own, hidden.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(m_colours);
    colourRow->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
}

QFont FontColourDialog::selectedFont() const
{
    return m_fonts->currentFont();
}

QColor FontColourDialog::selectedColour() const
{
    return m_colours->currentData().value<QColor>();
}

bool FontColourDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fonts && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = key->modifiers() == Qt::NoModifier
            || (key->modifiers() == Qt::KeypadModifier && key->key() == Qt::Key_Enter);
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
