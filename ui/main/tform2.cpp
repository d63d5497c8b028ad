#include "tform2.h"

#include "core/entrylist.h"
#include "core/ignorerules.h"
#include "core/korvelerror.h"
#include "core/listing.h"
#include "ui/common/guard.h"
#include "ui/common/hinttracker.h"
#include "ui/common/icons.h"
#include "ui/common/programlook.h"
#include "ui/common/settings.h"

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeDatabase>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStorageInfo>
#include <QStyle>

#include <unistd.h>

using namespace korvel;

namespace {

// The filter box's entries: caption and mask.
struct FileFilter
{
    const char *caption;
    const char *mask;
};
constexpr FileFilter fileFilters[] = {
    {QT_TRANSLATE_NOOP("TForm2", "HTML Files"), "*.htm*;shtml"},
    {QT_TRANSLATE_NOOP("TForm2", "All Files"), "*.*"},
};

QString withSlash(const QString &dir)
{
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

// True when path is dir itself or lies inside it.
bool isSameOrInside(const QString &path, const QString &dir)
{
    return path == dir || path.startsWith(withSlash(dir));
}

// The root of the volume that holds path.
QString volumeRootOf(const QString &path)
{
    const QString root = QStorageInfo(path).rootPath();
    return root.isEmpty() ? QStringLiteral("/") : root;
}

// A directory path shortened to width the way a path is shortened for a
// label: the first part, an ellipsis, then as many of the last parts as fit.
QString shortenedPath(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const QStringList parts = path.split(u'/');
    const QString ellipsis = QStringLiteral("\u2026");
    for (qsizetype keep = parts.size() - 2; keep >= 1; --keep) {
        const QString candidate = parts.first() + u'/' + ellipsis + u'/' + parts.mid(parts.size() - keep).join(u'/');
        if (metrics.horizontalAdvance(candidate) <= width)
            return candidate;
    }
    return metrics.elidedText(parts.first() + u'/' + ellipsis + u'/' + parts.last(), Qt::ElideMiddle, width);
}

// Folder glyphs from the desktop theme, or the style's when it has none.
class FolderIconProvider : public QFileIconProvider
{
public:
    explicit FolderIconProvider(const QStyle *style) : m_folder(style->standardIcon(QStyle::SP_DirIcon)) { }
    QIcon icon(IconType type) const override
    {
        const QIcon themed = QFileIconProvider::icon(type);
        return themed.isNull() ? m_folder : themed;
    }
    // The tree shows folders only, but its model reads every entry of the
    // folders it opens: a file gets no glyph and no type, so that a folder
    // of 100,000 pages is not read page by page to tell their types.
    QIcon icon(const QFileInfo &info) const override
    {
        if (!info.isDir())
            return QIcon();
        const QIcon themed = QFileIconProvider::icon(info);
        return themed.isNull() ? m_folder : themed;
    }
    QString type(const QFileInfo &info) const override
    {
        return info.isDir() ? QFileIconProvider::type(info) : QString();
    }

private:
    QIcon m_folder;
};

QIcon volumeIcon()
{
    return QIcon::fromTheme(QStringLiteral("drive-harddisk"), symbolIcon(Symbol::Drive));
}

} // namespace

// Shows one volume of the file system model: the volume's root as the top item
// and the folders below it. Hidden folders are left out unless the current
// directory lies in one. Folders sort by name without regard to case.
class DirectoryTreeFilter : public QSortFilterProxyModel
{
public:
    explicit DirectoryTreeFilter(QObject *parent) : QSortFilterProxyModel(parent)
    {
        setSortCaseSensitivity(Qt::CaseInsensitive);
        setRecursiveFilteringEnabled(false);
    }

    void setPaths(const QString &volumeRoot, const QString &currentDirectory)
    {
        m_volumeRoot = volumeRoot;
        m_currentDirectory = currentDirectory;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override
    {
        const auto *model = static_cast<const QFileSystemModel *>(sourceModel());
        const QModelIndex index = model->index(sourceRow, 0, sourceParent);
        const QString path = model->filePath(index);
        if (isSameOrInside(m_volumeRoot, path))
            return true; // the volume's root and the folders above it
        if (!isSameOrInside(path, m_volumeRoot))
            return false;
        if (model->fileName(index).startsWith(u'.'))
            return isSameOrInside(m_currentDirectory, path);
        return true;
    }

private:
    QString m_volumeRoot;
    QString m_currentDirectory;
};

TForm2::TForm2(QWidget *parent, const QString &startDirectory) : QDialog(parent)
{
    keepProgramFont(this);
    // Start on the directory the program was started in, with the HTML
    // filter. The dialog's controls, folders and files are made when it is
    // first shown.
    m_mask = QLatin1String(fileFilters[0].mask);
    m_currentDirectory = startDirectory.isEmpty() ? QDir::currentPath() : startDirectory;
    m_recursive = KorvelSettings::includeSubfolders();
}

// What only the shown dialog needs, made when it is first shown or used (told
// to open a directory, OK): its controls, the directory tree's file-system
// model and its glyphs, the volume, the file list with its glyphs, the
// directory label and the buttons' glyphs. Start-up makes the dialog hidden
// and does not wait for any of it.
void TForm2::makeControls(Controls &form)
{
    form.setupUi(this);
    // The form makes the dialog's font bold: bold, and the program's.
    keepProgramFont(this);
    setFixedSize(size());
    describeControlsByHints(this);

    QFont labelFont = form.Label3->font();
    labelFont.setBold(false);
    labelFont.setPointSizeF(qMax(6.0, labelFont.pointSizeF() - 1.0));
    form.Label3->setFont(labelFont);
    form.BitBtn1->setDefault(true);

    form.FilterComboBox1->clear();
    for (const FileFilter &filter : fileFilters)
        form.FilterComboBox1->addItem(tr(filter.caption), QLatin1String(filter.mask));
    form.FilterComboBox1->setCurrentIndex(0);

    connect(form.BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    connect(form.BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
    connect(form.FilDlg, &QListWidget::itemDoubleClicked, this, &TForm2::BitBtn1Click);
    connect(form.FilDlg, &QListWidget::itemSelectionChanged, this, &TForm2::fileSelectionChanged);
    connect(form.DirectoryListBox1, &QTreeView::doubleClicked, this, &TForm2::treeDoubleClicked);
    connect(form.DriveComboBox1, &QComboBox::activated, this, &TForm2::volumeChosen);
    connect(form.FilterComboBox1, &QComboBox::activated, this, &TForm2::filterChosen);
    form.SubfoldersCheckBox1->setChecked(m_recursive);
    connect(form.SubfoldersCheckBox1, &QCheckBox::toggled, this, &TForm2::subfoldersToggled);
    writeFileEdit();

    form.BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton, nullptr, form.BitBtn1));
    form.BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton, nullptr, form.BitBtn2));

    form.dirModel = new QFileSystemModel(this);
    form.iconProvider = std::make_unique<FolderIconProvider>(style());
    form.dirModel->setIconProvider(form.iconProvider.get());
    form.dirModel->setReadOnly(true);
    form.dirModel->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    form.treeFilter = new DirectoryTreeFilter(this);
    form.treeFilter->setSourceModel(form.dirModel);
    form.treeFilter->sort(0, Qt::AscendingOrder);
    form.DirectoryListBox1->setModel(form.treeFilter);
    for (int column = 1; column < form.dirModel->columnCount(); ++column)
        form.DirectoryListBox1->hideColumn(column);
    form.DirectoryListBox1->installEventFilter(this);
    // Folders arrive from the model as they are read; keep the current one in view.
    connect(form.dirModel, &QFileSystemModel::directoryLoaded, this, [this](const QString &path) {
        if (isSameOrInside(m_currentDirectory, path))
            ui->DirectoryListBox1->scrollTo(ui->DirectoryListBox1->currentIndex(), QAbstractItemView::PositionAtCenter);
    });

    showCurrentDirectory();
}

TForm2::~TForm2()
{
    // The model's reader thread uses the icon provider: end the model first.
    if (ui.isMade()) {
        ui->DirectoryListBox1->setModel(nullptr);
        delete ui->treeFilter;
        delete ui->dirModel;
    }
}

bool TForm2::openDirectory(const QString &path)
{
    // Hidden (a folder given at start), the dialog has its error box shown
    // over the main window.
    QWidget *errorParent = isVisible() || !parentWidget() ? this : parentWidget();
    return guarded(errorParent, [&] { changeDirectory(path); });
}

// OK: a wildcard text in the file-name box becomes the mask; then the
// directory is handed on, the dialog hides and the listed files are accepted.
void TForm2::BitBtn1Click()
{
    guarded(this, [&] {
        const QString text = ui->Edit1->text();
        bool reread = false;
        if (text.contains(u'*') || text.contains(u'?'))
            reread = setMask(text);
        // The folder as it is now, with the files made or removed since it
        // was read.
        if (!reread)
            refreshFileNames();
        acceptFileNames();
    });
}

bool TForm2::openAndAccept(const QString &path)
{
    QWidget *errorParent = isVisible() || !parentWidget() ? this : parentWidget();
    return guarded(errorParent, [&] {
        changeDirectory(path);
        acceptFileNames();
    });
}

// What OK does once the list is read.
void TForm2::acceptFileNames()
{
    DirectoryListBox1Change();
    hide();
    emit filesAccepted(m_fileNames);
    const QString problems = listReportText(m_report);
    if (!problems.isEmpty())
        emit listingProblems(problems);
}

// Cancel, Esc and the close box only hide the dialog.
void TForm2::BitBtn2Click()
{
    hide();
}

void TForm2::reject()
{
    BitBtn2Click();
}

void TForm2::DirectoryListBox1Change()
{
    emit directoryChanged(m_currentDirectory);
}

void TForm2::showEvent(QShowEvent *event)
{
    // Volumes come and go while the program runs, and so do files.
    fillVolumes();
    refreshFileNames();
    QDialog::showEvent(event);
}

// Enter on a folder other than the current one opens it; on the current folder
// it goes on to the default button.
bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->DirectoryListBox1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex index = ui->DirectoryListBox1->currentIndex();
            if (index.isValid() && treePath(index) != m_currentDirectory) {
                treeDoubleClicked(index);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A change of directory, in this order: the dialog's directory, the
// tree, the file list, the directory label, then DirectoryListBox1Change.
void TForm2::changeDirectory(const QString &path)
{
    // A relative name is taken in the folder the dialog shows.
    const QFileInfo info(QDir(m_currentDirectory), path);
    // A folder that cannot be entered cannot be shown.
    if (path.isEmpty() || !info.isDir() || ::access(QFile::encodeName(info.absoluteFilePath()).constData(), X_OK) != 0)
        throw KorvelError(tr("Cannot open directory %1").arg(QDir::toNativeSeparators(path)));
    m_currentDirectory = info.canonicalFilePath();
    // A folder whose path is not UTF-8 has no canonical name Qt can use (its
    // bytes are lost in the text): it keeps the path it was given (a path
    // through a descriptor, from the command line).
    if (!QFileInfo(m_currentDirectory).isDir())
        m_currentDirectory = info.absoluteFilePath();
    // Controls made only now show it as they are made.
    if (ui.isMade())
        showCurrentDirectory();
    else
        ui.get();
    DirectoryListBox1Change();
}

// The volume, the tree, the file list and the label show the current
// directory.
void TForm2::showCurrentDirectory()
{
    m_volumeRoot = volumeRootOf(m_currentDirectory);
    m_lastDirectoryOnVolume.insert(m_volumeRoot, m_currentDirectory);
    selectVolume();
    rebuildTree();
    readFileNames();
    showDirectoryLabel();
}

// The file list re-reads only when its mask really changes; true when it did.
bool TForm2::setMask(const QString &mask)
{
    if (mask == m_mask)
        return false;
    m_mask = mask;
    readFileNames();
    return true;
}

void TForm2::setIncludeSubfolders(bool include)
{
    if (ui.isMade()) {
        const QSignalBlocker blocker(ui->SubfoldersCheckBox1);
        ui->SubfoldersCheckBox1->setChecked(include);
    }
    if (include == m_recursive)
        return;
    m_recursive = include;
    if (ui.isMade())
        guarded(this, [&] { readFileNames(); });
}

// The box ticked or cleared by the user: remembered, and the list read again.
void TForm2::subfoldersToggled(bool checked)
{
    KorvelSettings::setIncludeSubfolders(checked);
    if (checked == m_recursive)
        return;
    m_recursive = checked;
    guarded(this, [&] { readFileNames(); });
}

// The directory's files, and with "Include subfolders" those of its
// subfolders, by the mask.
QStringList TForm2::listNames()
{
    ListOptions options;
    options.recursive = m_recursive;
    m_report = ListReport();
    return listFiles(m_currentDirectory, m_mask, nullptr, options, &m_report);
}

// The listing without what .korvelignore leaves out and without Korvel's own
// pages. Telling those opens every file, so a listing read again unchanged
// (the same names, the same .korvelignore) keeps the files it took.
QStringList TForm2::takenFiles()
{
    const QStringList listed = listNames();
    const QFileInfo ignoreFile(QDir(m_currentDirectory).filePath(IgnoreFileName));
    const QString key = m_currentDirectory + u'\n' + m_mask + (m_recursive ? u'\n' : u'\r')
        + (ignoreFile.exists() ? ignoreFile.lastModified().toString(Qt::ISODateWithMs) : QString());
    if (listed != m_listed || key != m_listedKey) {
        m_listed = listed;
        m_listedKey = key;
        m_taken = keptInListing(m_currentDirectory, listed);
    }
    return m_taken;
}

void TForm2::readFileNames()
{
    showFileNames(takenFiles());
    writeFileEdit();
}

// Reads the directory again without the user losing their place: the file
// chosen in the list stays chosen, and the file-name box keeps its text,
// unless that file is gone.
void TForm2::refreshFileNames()
{
    const QStringList names = takenFiles();
    if (names == m_fileNames)
        return;
    const QList<QListWidgetItem *> selected = ui->FilDlg->selectedItems();
    const QString chosen = selected.isEmpty() ? QString() : selected.first()->text();
    showFileNames(names);
    if (chosen.isEmpty())
        return;
    const QList<QListWidgetItem *> found = ui->FilDlg->findItems(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) {
        writeFileEdit();
        return;
    }
    m_filling = true;
    ui->FilDlg->setCurrentItem(found.first());
    m_filling = false;
}

void TForm2::showFileNames(const QStringList &names)
{
    m_fileNames = names;
    m_filling = true;
    ui->FilDlg->setUpdatesEnabled(false);
    ui->FilDlg->clear();
    ui->FilDlg->addItems(m_fileNames);
    for (int row = 0; row < ui->FilDlg->count(); ++row) {
        QListWidgetItem *item = ui->FilDlg->item(row);
        item->setIcon(iconForFile(item->text()));
    }
    ui->FilDlg->setUpdatesEnabled(true);
    m_filling = false;
}

// The file-name box shows the selected file, or the mask when none is
// selected, all of it selected.
void TForm2::writeFileEdit()
{
    const QList<QListWidgetItem *> selected = ui->FilDlg->selectedItems();
    ui->Edit1->setText(selected.isEmpty() ? m_mask : selected.first()->text());
    ui->Edit1->selectAll();
}

void TForm2::fileSelectionChanged()
{
    if (!m_filling)
        writeFileEdit();
}

// The tree shows the current directory's volume from its root, opened down
// to the current directory, which is highlighted with its folders below it.
void TForm2::rebuildTree()
{
    ui->treeFilter->setPaths(m_volumeRoot, m_currentDirectory);
    ui->dirModel->setRootPath(m_currentDirectory);
    QTreeView *tree = ui->DirectoryListBox1;
    tree->setRootIndex(ui->treeFilter->mapFromSource(ui->dirModel->index(m_volumeRoot).parent()));
    tree->collapseAll();
    const QModelIndex current = ui->treeFilter->mapFromSource(ui->dirModel->index(m_currentDirectory));
    for (QModelIndex index = current; index.isValid() && index != tree->rootIndex(); index = index.parent())
        tree->expand(index);
    tree->setCurrentIndex(current);
    tree->scrollTo(current, QAbstractItemView::PositionAtCenter);
}

void TForm2::fillVolumes()
{
    QList<QStorageInfo> volumes;
    bool haveRoot = false;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        if (volume.isRoot())
            haveRoot = true;
        volumes.append(volume);
    }
    std::stable_sort(volumes.begin(), volumes.end(), [](const QStorageInfo &a, const QStorageInfo &b) {
        if (a.isRoot() != b.isRoot())
            return a.isRoot();
        return a.rootPath() < b.rootPath();
    });

    QComboBox *box = ui->DriveComboBox1;
    box->clear();
    const QIcon driveIcon = volumeIcon();
    if (!haveRoot)
        box->addItem(driveIcon, QStringLiteral("/"), QStringLiteral("/"));
    for (const QStorageInfo &volume : volumes) {
        QString text = volume.rootPath();
        if (!volume.name().isEmpty() && volume.name() != text)
            text += QStringLiteral(" [%1]").arg(volume.name());
        if (box->findData(volume.rootPath()) < 0)
            box->addItem(driveIcon, text, volume.rootPath());
    }
    selectVolume();
}

// Shows the current directory's volume in the drive box.
void TForm2::selectVolume()
{
    QComboBox *box = ui->DriveComboBox1;
    int current = box->findData(m_volumeRoot);
    if (current < 0) {
        box->addItem(volumeIcon(), m_volumeRoot, m_volumeRoot);
        current = box->count() - 1;
    }
    box->setCurrentIndex(current);
}

void TForm2::showDirectoryLabel()
{
    ui->Label3->setText(shortenedPath(m_currentDirectory, ui->Label3->fontMetrics(), ui->Label3->width()));
}

// Another volume: go to the directory last shown on it, else to its root.
void TForm2::volumeChosen(int index)
{
    const QString root = ui->DriveComboBox1->itemData(index).toString();
    if (root == m_volumeRoot)
        return;
    QString target = m_lastDirectoryOnVolume.value(root, root);
    if (!QFileInfo(target).isDir())
        target = root;
    if (!guarded(this, [&] { changeDirectory(target); }))
        ui->DriveComboBox1->setCurrentIndex(ui->DriveComboBox1->findData(m_volumeRoot));
}

void TForm2::filterChosen(int index)
{
    guarded(this, [&] { setMask(ui->FilterComboBox1->itemData(index).toString()); });
}

void TForm2::treeDoubleClicked(const QModelIndex &index)
{
    const QString path = treePath(index);
    if (path.isEmpty())
        return;
    if (!guarded(this, [&] { changeDirectory(path); }))
        rebuildTree();
}

QString TForm2::treePath(const QModelIndex &index) const
{
    return ui->dirModel->filePath(ui->treeFilter->mapToSource(index));
}

// File-type glyphs by name extension only, so a large folder lists without a
// look at each file.
QIcon TForm2::iconForFile(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = dot >= 0 ? name.mid(dot + 1).toLower() : QString();
    auto found = m_iconForSuffix.constFind(suffix);
    if (found != m_iconForSuffix.constEnd())
        return *found;
    static const QMimeDatabase mimeDatabase;
    const QMimeType type = mimeDatabase.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    const QIcon fallback = style()->standardIcon(QStyle::SP_FileIcon);
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback));
    if (icon.isNull())
        icon = fallback;
    m_iconForSuffix.insert(suffix, icon);
    return icon;
}

QString listReportText(const ListReport &report)
{
    // A few of each, then how many more: the status bar has one line.
    const auto some = [](const QStringList &items) {
        constexpr qsizetype shown = 3;
        QString text = items.mid(0, shown).join(QStringLiteral("; "));
        if (items.size() > shown)
            text += TForm2::tr(" and %1 more").arg(items.size() - shown);
        return text;
    };
    QStringList parts;
    if (!report.unreadableFolders.isEmpty())
        parts.append(TForm2::tr("Folders not read: %1").arg(some(report.unreadableFolders)));
    if (!report.unnamedFiles.isEmpty())
        parts.append(TForm2::tr("Names not listed (not UTF-8): %1").arg(some(report.unnamedFiles)));
    return parts.join(QStringLiteral(". "));
}
