// Every caption of every window can be read whole, whatever font the
// desktop's theme offers: the text of each label, button, check box, radio
// button and group box title lies within the control's contents rectangle
// (and a label's clear of its neighbours), and every menu of a menu bar shows
// on the bar.
//
// The desktop here is one with a large font: qt6ct (the settings tool of
// desktops that are not KDE) set to a general font of 16 points, which it
// gives the program once it runs; without qt6ct the test sets that font
// itself, as the theme would. On top, every kind of control gets a large
// bold italic font of its own, as KDE's theme sets fonts for menus and
// toolbars. CTest runs it in English and in German (LANGUAGE=de), at 100 %
// and at 200 % (QT_SCALE_FACTOR=2).
#include "app/programwindows.h"
#include "support/programwindowsfixture.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/userinput.h"
#include "ui/common/findreplacedialogs.h"
#include "ui/common/fontcolourdialog.h"
#include "ui/common/language.h"
#include "ui/common/programlook.h"
#include "ui/common/userdialogs.h"
#include "ui/dialogs/tokrightdlg.h"
#include "ui/dialogs/tusefullinksdlg1.h"
#include "ui/editor/tform3.h"
#include "ui/main/tform1.h"
#include "ui/main/tform2.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The point size the application font has to reach before the captions are measured. initMain()
// writes the same 16 as a literal into qt6ct.conf, so both must change together; otherwise
// initTestCase() waits for a size that qt6ct does not set.
constexpr int themePointSize = 16;

// Made on the first call, which comes from initMain() before there is an application. Being
// static, the folder outlasts every test and is removed when the program ends.
QTemporaryDir &home()
{
    static QTemporaryDir dir;
    return dir;
}

// Asked twice: initMain() uses the answer to choose the platform theme, initTestCase() to decide
// whether a font set from outside is worth waiting for.
bool haveQt6ct()
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/libqt6ct.so"));
}

// The text a control shows for text: "&&" is "&", and a "&" before a letter
// only underlines it.
QString withoutMnemonic(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping the "&" and appending what follows covers both cases: "A && &B" becomes "A &
        // B". A "&" at the very end has nothing after it and is kept.
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

// Widgets without an object name are reported under their class name, so that a problem still
// points somewhere.
QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Width and height of a text of one or more lines.
QSize textSize(const QFontMetrics &metrics, const QString &text)
{
    // An empty text splits into one empty line, so it measures 0 wide and one line high.
    const QStringList lines = text.split(u'\n');
    int width = 0;
    for (const QString &line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    // The first line counts with the font's height, each further one with the line spacing: with a
    // height of 20 and a spacing of 22, three lines need 20 + 2 * 22 = 64.
    return {width, metrics.height() + int(lines.size() - 1) * metrics.lineSpacing()};
}

// Measures the captions of one window as they stand. The window must be shown and laid out first,
// because the checks read actual geometry. Problems add up in m_problems, so a second call of
// problems() on the same object would return the first call's findings again; use a new object for
// each measurement.
class Captions
{
public:
    explicit Captions(QWidget *window) : m_window(window) { }

    QStringList problems()
    {
        for (QWidget *widget : m_window->findChildren<QWidget *>()) {
            // findChildren() also goes down into dialogs that have this window as parent. Their
            // widgets belong to another window() and are left out here; they are measured when
            // that dialog is the one passed in.
            if (!widget->isVisibleTo(m_window) || widget->window() != m_window)
                continue;
            // The three kinds of button share checkButton() but not the sub-element: a check box
            // or radio button loses room to its indicator, a push button to its frame, and the
            // style knows each by its own name.
            if (auto *label = qobject_cast<QLabel *>(widget))
                checkLabel(label);
            else if (auto *button = qobject_cast<QPushButton *>(widget))
                checkButton(button, QStyle::SE_PushButtonContents);
            else if (auto *box = qobject_cast<QCheckBox *>(widget))
                checkButton(box, QStyle::SE_CheckBoxContents);
            else if (auto *radio = qobject_cast<QRadioButton *>(widget))
                checkButton(radio, QStyle::SE_RadioButtonContents);
            else if (auto *group = qobject_cast<QGroupBox *>(widget))
                checkGroupBox(group);
            else if (auto *bar = qobject_cast<QMenuBar *>(widget))
                checkMenuBar(bar);
        }
        return m_problems;
    }

private:
    QWidget *m_window;
    QStringList m_problems;

    // Sizes are in device-independent pixels, the needed one first, as in: Label7 "Some text"
    // needs 180x24, has 150x24.
    void tooSmall(const QWidget *widget, const QString &text, QSize needed, QRect room)
    {
        m_problems << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                          .arg(nameOf(widget), text)
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(room.width())
                          .arg(room.height());
    }

    // Where a label's text stands, in its own coordinates; empty for a label
    // without text.
    static QRect labelTextRect(const QLabel *label, QRect *room = nullptr, QString *shown = nullptr)
    {
        // On this early return room and shown stay untouched, so a caller has to look at the
        // returned rectangle before using them.
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        // QLabel treats "&" as a mnemonic when it has a buddy. Without one the character is drawn,
        // and so it counts towards the width.
        const QString text = label->buddy() ? withoutMnemonic(label->text()) : label->text();
        QRect inside = label->contentsRect();
        const int margin = label->margin();
        inside.adjust(margin, margin, -margin, -margin);
        // QLabel's default indent is -1, which takes nothing off here.
        if (label->indent() > 0)
            inside.adjust(label->indent(), 0, 0, 0);
        const QFontMetrics metrics = label->fontMetrics();
        QSize size = textSize(metrics, text);
        if (label->wordWrap()) {
            // A wrapped text needs the height of all its lines at the width the label has, which
            // the unwrapped measurement above does not give.
            size.setHeight(metrics.boundingRect(inside, int(label->alignment()) | Qt::TextWordWrap, text).height());
            for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
                size.setWidth(qMin(qMax(size.width(), metrics.horizontalAdvance(word)),
                                   qMax(inside.width(), metrics.horizontalAdvance(word))));
        }
        if (room)
            *room = inside;
        if (shown)
            *shown = text;
        // The result may reach beyond inside, and that is wanted: a right-aligned text 120 wide in
        // a room 100 wide starts at -20. checkLabel() sees from it both that the room is too small
        // and which neighbour the text reaches.
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, inside);
    }

    void checkLabel(const QLabel *label)
    {
        // A label that shortens its own text to the room it has, with "..."
        // (a path, a hint in the status bar).
        if (label->inherits("ElidedLabel"))
            return;
        QRect room;
        QString shown;
        const QRect text = labelTextRect(label, &room, &shown);
        if (text.isEmpty())
            return;
        if (text.width() > room.width() || text.height() > room.height())
            tooSmall(label, shown, text.size(), room);
        // The text runs into no other control beside it (labels that size
        // themselves to their text can grow over their neighbours).
        const QWidget *parent = label->parentWidget();
        // Moved from the label's own coordinates into its parent's, in which the geometry of the
        // siblings is given. For the same reason the loop takes direct children of the parent and
        // nothing deeper.
        const QRect placed = text.translated(label->pos());
        for (const QWidget *other : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // (A frame drawn around it is no neighbour.)
            if (other == label || !other->isVisibleTo(m_window) || other->geometry().contains(label->geometry()))
                continue;
            QRect taken = other->geometry();
            // For a neighbouring label its text counts, not its whole area, so two labels may
            // overlap where neither has text. An empty label yields a null rectangle, which
            // intersects nothing.
            if (auto *otherLabel = qobject_cast<const QLabel *>(other))
                taken = labelTextRect(otherLabel).translated(other->pos());
            if (placed.intersects(taken))
                m_problems << QStringLiteral("%1 \"%2\" runs into %3").arg(nameOf(label), shown, nameOf(other));
        }
    }

    void checkButton(QAbstractButton *button, QStyle::SubElement contents)
    {
        if (button->text().isEmpty())
            return;
        // The button's own initStyleOption() is protected, so the parts of the option that bear on
        // the contents rectangle are filled in by hand.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        // A style may reserve room for the frame of a default button, also on buttons that could
        // become the default. Without these flags the room could come out larger than it is on
        // screen.
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            if (push->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
            if (push->autoDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
        }
        const QRect room = button->style()->subElementRect(contents, &option, button);
        const QString shown = withoutMnemonic(button->text());
        QSize needed = textSize(button->fontMetrics(), shown);
        // The icon stands beside the text in the same rectangle: a text 60 wide with an icon 16
        // wide needs 60 + 16 + 4 = 80.
        if (!option.icon.isNull() && contents == QStyle::SE_PushButtonContents)
            needed.rwidth() += option.iconSize.width() + 4;
        if (needed.width() > room.width() || needed.height() > room.height())
            tooSmall(button, shown, needed, room);
    }

    void checkGroupBox(QGroupBox *box)
    {
        if (box->title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        // The style works out the title's place from the text and the parts named here; the frame
        // is named too because the title is placed in relation to it.
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        const QString shown = withoutMnemonic(box->title());
        const QSize needed = textSize(box->fontMetrics(), shown);
        // Two ways to fail: the title's rectangle sticks out of the box, or it is narrower than
        // the text. The room reported is the part of the rectangle inside the box.
        if (!box->rect().contains(label) || needed.width() > label.width())
            tooSmall(box, shown, needed, label.intersected(box->rect()));
    }

    void checkMenuBar(QMenuBar *bar)
    {
        for (QAction *title : bar->actions()) {
            if (!title->isVisible())
                continue;
            // A menu that finds no place on the bar has an empty rectangle, because QMenuBar moves
            // it behind its extension button.
            const QRect at = bar->actionGeometry(title);
            if (at.isEmpty() || !bar->rect().contains(at))
                m_problems << QStringLiteral("menu \"%1\" is not on the menu bar").arg(withoutMnemonic(title->text()));
        }
        // The extension button is a QToolButton child of the bar, shown when menus are left over.
        // Seeing it is enough to know that the bar is too narrow.
        for (const QToolButton *more : bar->findChildren<QToolButton *>()) {
            if (more->isVisibleTo(bar))
                m_problems << QStringLiteral("the menu bar has no room for all its menus");
        }
    }
};

} // namespace

// The order matters: initMain() sets the environment before QApplication exists, initTestCase()
// the language and the fonts before any window exists, and init() then opens new windows for each
// test and each data row.
class TestCaptionsFit : public QObject, ProgramWindowsFixture
{
    Q_OBJECT

public:
    // Before the application is made: the desktop's settings, and qt6ct as
    // the platform theme that applies them.
    static void initMain()
    {
        const QString config = home().filePath(QStringLiteral("config"));
        if (!home().isValid() || !QDir().mkpath(config + QStringLiteral("/qt6ct"))
            || !put(config + QStringLiteral("/qt6ct/qt6ct.conf"),
                    "[Appearance]\nstyle=Fusion\ncustom_palette=false\n\n[Fonts]\n"
                    "general=\"DejaVu Sans,16,-1,5,50,0,0,0,0,0\"\n"
                    "fixed=\"DejaVu Sans Mono,16,-1,5,50,0,0,0,0,0\"\n"))
            qFatal("cannot write the desktop's settings");
        // Points the program at the temporary settings, so the result does not depend on the
        // configuration of whoever runs the test. Qt chooses its platform theme while the
        // application is constructed, so setting either variable later would be too late.
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        if (haveQt6ct())
            qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
    }

private:
    // The action's text as a person reads it, in the language of the run. Menu entries looked up
    // this way are found in the German run as well as in the English one.
    static QString itemText(QObject *window, const char *action)
    {
        return control<QAction>(window, action)->text().remove(u'&');
    }

    // Every notice of the main window at once: the description changed
    // ("Project Not Saved .."), text typed into the preview ("File below not
    // saved"), the longest page caption on the title panel.
    void useMainWindow()
    {
        openFolder(2);
        TForm1 *main = windows->Form1;
        auto *description = control<QLineEdit>(main, "Edit1");
        userinput::type(description, QStringLiteral(" page"));
        userinput::key(description, Qt::Key_Return);
        auto *preview = control<QPlainTextEdit>(main, "RichEdit2");
        userinput::click(preview);
        userinput::type(preview, QStringLiteral("x"));
        userinput::click(control<QPushButton>(main, "Button1"));
        // checkLabel() passes over empty labels, so without these two checks a notice that failed
        // to appear would go unmeasured and unnoticed.
        QVERIFY(!control<QLabel>(main, "Label6")->text().isEmpty());
        QVERIFY(!control<QLabel>(main, "Label7")->text().isEmpty());
    }

private slots:
    void initTestCase()
    {
        const bool german = qEnvironmentVariable("LANGUAGE").startsWith(QLatin1String("de"));
        // Also guards the German run: if its translation could not be loaded, the comparison fails
        // here instead of the English texts being measured a second time. With LANGUAGE unset,
        // "en" is expected.
        QCOMPARE(installTranslations(*qApp), german ? QStringLiteral("de") : QStringLiteral("en"));
        applyProgramLook(*qApp);
        QFont large(QStringLiteral("DejaVu Sans"), themePointSize);
        // qt6ct sets its font once the program runs, over the program's.
        if (!haveQt6ct())
            qInfo("qt6ct is not installed: its font is set here as it would set it");
        else if (!QTest::qWaitFor([] { return QApplication::font().pointSize() == themePointSize; }))
            qWarning("qt6ct did not set its font: it is set here as qt6ct would set it");
        // Serves both cases above, no qt6ct and a qt6ct that did not act in time.
        if (QApplication::font().pointSize() != themePointSize)
            QApplication::setFont(large);
        large.setBold(true);
        large.setItalic(true);
        // These calls must follow the setFont() without a class name, which clears the fonts set
        // for single classes. Bold and italic make the texts wider and also serve as a mark:
        // windowsKeepTheProgramsFont() looks for italics that got through.
        for (const char *kind : {"QLabel", "QPushButton", "QCheckBox", "QRadioButton", "QGroupBox", "QMenuBar",
                                 "QComboBox", "QLineEdit", "QStatusBar"})
            QApplication::setFont(large, kind);
    }

    // Two pages, because openFolder(2) is used on them and one data row removes b.htm and then
    // clicks its entry.
    void init() { QVERIFY(openWindows({QStringLiteral("a.htm"), QStringLiteral("b.htm")})); }

    void cleanup() { closeWindows(); }

    // The windows keep the program's font, not the desktop's.
    void windowsKeepTheProgramsFont()
    {
        // The large font must still be in force on the application, or the comparisons below would
        // prove nothing.
        QCOMPARE(QApplication::font().pointSize(), themePointSize);
        for (QWidget *window : std::initializer_list<QWidget *>{windows->Form1, windows->Form2, windows->Form3,
                                                                windows->OKRightDlg, windows->UsefulLinksDlg1}) {
            showActive(window);
            QCOMPARE(window->font().family(), programFont().family());
            QCOMPARE(window->font().pointSize(), programFont().pointSize());
            // The first button found stands for the window's controls. "QPushButton" and its like
            // were given a bold italic font, so one that took it over would differ in size or be
            // italic.
            const auto *control = window->findChild<QAbstractButton *>();
            QVERIFY(control);
            QCOMPARE(control->font().pointSize(), programFont().pointSize());
            QCOMPARE(control->font().bold(), window->font().bold());
            QVERIFY(!control->font().italic());
            window->hide();
        }
    }

    void everyCaptionFits_data()
    {
        QTest::addColumn<QString>("window");
        // Each row's name is also the key that everyCaptionFits() compares. A name without a
        // branch there leaves shown null and fails at QVERIFY(shown).
        for (const char *window :
             {"main window at start", "main window in use", "main window with an entry it cannot show",
              "directory dialog", "editor", "editor's find dialog", "editor's replace dialog", "preview's find dialog",
              "preview's replace dialog", "about dialog", "links dialog", "font dialog"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }

    void everyCaptionFits()
    {
        QFETCH(QString, window);
        // Declared out here because shown points to the dialog until the end of the test; the
        // other windows belong to the fixture.
        std::unique_ptr<FontColourDialog> fontDialog;
        QWidget *shown = nullptr;
        if (window == QLatin1String("main window at start")) {
            shown = windows->Form1;
        } else if (window == QLatin1String("main window in use")) {
            useMainWindow();
            shown = windows->Form1;
        } else if (window == QLatin1String("main window with an entry it cannot show")) {
            openFolder(2);
            // The page is removed after the folder was read, so its entry is still listed and
            // choosing it brings up an error. The two checks after the click make sure this state
            // was reached before anything is measured.
            QVERIFY(QFile::remove(dir->filePath(QStringLiteral("b.htm"))));
            userinput::clickRow(control<QListView>(windows->Form1, "ListBox1"), 1);
            QVERIFY(!dialogs->calls.isEmpty());
            QCOMPARE(dialogs->calls.last().kind, ScriptedDialogs::Error);
            shown = windows->Form1;
        } else if (window == QLatin1String("directory dialog")) {
            QVERIFY(windows->Form2->openDirectory(dir->path()));
            shown = windows->Form2;
        } else if (window == QLatin1String("editor")) {
            showActive(windows->Form3);
            auto *text = control<QPlainTextEdit>(windows->Form3, "RichEdit1");
            userinput::type(text, QStringLiteral("x"));
            userinput::key(text, Qt::Key_Return);
            shown = windows->Form3;
        } else if (window == QLatin1String("editor's find dialog")
                   || window == QLatin1String("editor's replace dialog")) {
            const bool find = window == QLatin1String("editor's find dialog");
            showActive(windows->Form3);
            // Chosen by its QAction and not by its text, so the step works in both languages.
            QVERIFY(userinput::chooseMenuAction(windows->Form3->findChild<QMenuBar *>(),
                                                control<QAction>(windows->Form3, find ? "Find3" : "Find2")));
            // The cast gives both branches one type. A dialog that was not found comes out as null
            // and is caught by QVERIFY(shown).
            shown = find ? static_cast<QWidget *>(windows->Form3->findChild<FindDialog *>())
                         : windows->Form3->findChild<ReplaceDialog *>();
        } else if (window == QLatin1String("preview's find dialog")
                   || window == QLatin1String("preview's replace dialog")) {
            const bool find = window == QLatin1String("preview's find dialog");
            showActive(windows->Form1);
            auto *preview = control<QPlainTextEdit>(windows->Form1, "RichEdit2");
            QVERIFY(userinput::contextMenu(preview->viewport(), {20, 20},
                                           itemText(windows->Form1, find ? "Find1" : "Replace1")));
            shown = find ? static_cast<QWidget *>(windows->Form1->findChild<FindDialog *>())
                         : windows->Form1->findChild<ReplaceDialog *>();
        } else if (window == QLatin1String("about dialog")) {
            shown = windows->OKRightDlg;
        } else if (window == QLatin1String("links dialog")) {
            shown = windows->UsefulLinksDlg1;
        } else if (window == QLatin1String("font dialog")) {
            fontDialog = std::make_unique<FontColourDialog>(QFont(), Qt::black);
            shown = fontDialog.get();
        }
        QVERIFY(shown);
        // Showing comes before measuring, as a window's layout is not settled until it is shown.
        showActive(shown);
        // Laid out as the last texts set want it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QStringList problems = Captions(shown).problems();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(TestCaptionsFit)
#include "tst_captionsfit.moc"
