/*
 * Keeps two string lists in step and publishes their changes through the Qt model signals, so that
 * attached views follow. Changes to the number or order of rows are bracketed by the matching
 * begin/end or layout calls, with both lists altered inside the bracket. The up and down commands
 * funnel into moveEntry and both sorts into sortBy; these also carry the selected index along,
 * since it is a plain int that Qt does not adjust. The status and the edited mark run side by
 * side: a command may set the status to not saved though nothing changed, while the edited mark
 * needs a real change.
 */
#include "entrylist.h"

#include "entrypath.h"
#include "korvelerror.h"

#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <QMimeData>

#include <algorithm>
#include <numeric>
#include <vector>

namespace korvel {

namespace {

// Turns a bad index into an exception before QList sees it, since QList::at requires a valid
// index. The result refers into the list, so it must not be kept across a change to that list.
const QString &at(const QStringList &list, qsizetype i)
{
    if (i < 0 || i >= list.size())
        throw KorvelError::listIndexOutOfBounds(i);
    return list.at(i);
}

// What a dragged entry carries: the program's process id, the model and the
// entry's row, as decimal numbers separated by spaces.
const QString EntryRowFormat = QStringLiteral("application/x-korvel-entry-row");

} // namespace

EntryList::EntryList(QObject *parent) : QAbstractTableModel(parent)
{ }

int EntryList::rowCount(const QModelIndex &parent) const
{
    // A table's rows have no children, so any valid parent has zero rows.
    if (parent.isValid())
        return 0;
    return int(std::max(m_fileNames.size(), m_descriptions.size()));
}

int EntryList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EntryList::data(const QModelIndex &index, int role) const
{
    // Refuses indexes of other models and rows or columns out of range, so the row can be used
    // below without a check for negative values.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    // Answered before the column is looked at, so both cells of a row report the same mark.
    if (role == MissingRole)
        return isMissing(index.row());
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return QVariant();
    const QStringList &list = index.column() == FileNameColumn ? m_fileNames : m_descriptions;
    // With 3 file names and 2 descriptions there are 3 rows, and the description cell of row 2
    // ends here.
    if (index.row() >= list.size())
        return QVariant();
    // An empty value for a present entry lets Qt's item view accessibility fall back to the
    // display text.
    if (role == Qt::AccessibleTextRole)
        return isMissing(index.row()) ? tr("%1 (missing)").arg(list.at(index.row())) : QVariant();
    return list.at(index.row());
}

QVariant EntryList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case FileNameColumn:
        return tr("File name");
    case DescriptionColumn:
        return tr("Description");
    default:
        return QVariant();
    }
}

Qt::ItemFlags EntryList::flags(const QModelIndex &index) const
{
    // Entries are dropped between rows, never onto one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QStringList EntryList::mimeTypes() const
{
    return {EntryRowFormat};
}

QMimeData *EntryList::mimeData(const QModelIndexList &indexes) const
{
    // Only the first index counts, so a drag carries one row however many cells are passed.
    // Without data a Qt view starts no drag.
    if (indexes.isEmpty() || !checkIndex(indexes.first(), CheckIndexOption::IndexIsValid))
        return nullptr;
    auto *mime = new QMimeData;
    // The model's address is written as a number purely for comparison; draggedRow never turns it
    // back into a pointer.
    mime->setData(EntryRowFormat,
                  QByteArray::number(QCoreApplication::applicationPid()) + ' ' + QByteArray::number(quintptr(this))
                      + ' ' + QByteArray::number(indexes.first().row()));
    return mime;
}

Qt::DropActions EntryList::supportedDragActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions EntryList::supportedDropActions() const
{
    return Qt::MoveAction;
}

bool EntryList::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int, const QModelIndex &) const
{
    // The drop position is ignored, so the answer is the same anywhere over the list.
    return action == Qt::MoveAction && draggedRow(data) >= 0;
}

int EntryList::draggedRow(const QMimeData *data) const
{
    if (!data)
        return -1;
    const QList<QByteArray> fields = data->data(EntryRowFormat).split(' ');
    // The process id is needed beside the address, because another process may have a model at the
    // same address.
    if (fields.size() != 3 || fields.at(0) != QByteArray::number(QCoreApplication::applicationPid())
        || fields.at(1) != QByteArray::number(quintptr(this)))
        return -1;
    bool ok = false;
    const int row = fields.at(2).toInt(&ok);
    // The row is checked against the present row count, as entries may have gone since the drag
    // began.
    return ok && row >= 0 && row < rowCount() ? row : -1;
}

QString EntryList::fileName(qsizetype i) const
{
    return at(m_fileNames, i);
}

QString EntryList::description(qsizetype i) const
{
    return at(m_descriptions, i);
}

void EntryList::setDescription(qsizetype i, const QString &text)
{
    // The same text again leaves the edited mark alone and sends no signal; a row without a
    // description throws here.
    if (at(m_descriptions, i) == text)
        return;
    m_descriptions[i] = text;
    m_edited = true;
    const QModelIndex cell = index(int(i), DescriptionColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void EntryList::setStatus(ProjectStatus status)
{
    m_status = status;
    if (status == ProjectStatus::psSaved)
        m_edited = false;
}

void EntryList::fillFromFileList(const QStringList &names)
{
    beginResetModel();
    m_fileNames = names;
    // The lists share their data only until one is changed, so editing a description later does
    // not touch the file name.
    m_descriptions = names;
    m_selected = -1;
    m_status = ProjectStatus::psNone;
    m_edited = false;
    m_missing.clear();
    m_missingList.clear();
    endResetModel();
}

void EntryList::setMissing(const QStringList &fileNames)
{
    QSet<QString> missing(fileNames.begin(), fileNames.end());
    // Compared as sets, so the same names in another order or with duplicates count as no change,
    // and the stored list keeps its earlier order.
    if (missing == m_missing)
        return;
    m_missing = std::move(missing);
    m_missingList = fileNames;
    // With no rows there is no valid last cell to name in the signal.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1),
                         {MissingRole, Qt::AccessibleTextRole, Qt::DisplayRole});
}

bool EntryList::isMissing(qsizetype i) const
{
    return !m_missing.isEmpty() && i >= 0 && i < m_fileNames.size() && m_missing.contains(m_fileNames.at(i));
}

void EntryList::appendEntries(const QStringList &names)
{
    if (names.isEmpty())
        return;
    const int first = rowCount();
    // Both lists grow by the same number, so the row count does too: 3 names and 2 descriptions
    // plus 2 new entries give 5 rows, and rows 3 to 4 are announced.
    const int rows = int(std::max(m_fileNames.size() + names.size(), m_descriptions.size() + names.size()));
    beginInsertRows(QModelIndex(), first, rows - 1);
    m_fileNames.append(names);
    m_descriptions.append(names);
    endInsertRows();
    m_status = ProjectStatus::psNotSaved;
    m_edited = true;
}

void EntryList::setLists(const QStringList &names, const QStringList &descriptions)
{
    beginResetModel();
    m_fileNames = names;
    m_descriptions = descriptions;
    m_selected = -1;
    m_edited = false;
    m_missing.clear();
    m_missingList.clear();
    endResetModel();
}

bool EntryList::selectEntry(int index)
{
    // A row of either list may be selected; after loading project files of
    // unequal length that can be a row only one of them has.
    if (m_fileNames.isEmpty() || index < 0 || index >= std::max(m_fileNames.size(), m_descriptions.size()))
        return false;
    m_selected = index;
    return true;
}

void EntryList::enterDescription(const QString &text)
{
    // If the selected row has no description this throws, and the status below is then not
    // reached.
    if (m_selected >= 0)
        setDescription(m_selected, text);
    setStatus(ProjectStatus::psNotSaved);
}

// Needs a selection: with none, from is -1 and moveEntry throws. Both callers refuse that case
// first.
bool EntryList::moveSelectedTo(int target)
{
    return moveEntry(m_selected, target);
}

bool EntryList::moveEntryDown()
{
    if (m_selected < 0 || m_selected >= m_fileNames.size() - 1)
        return false;
    return moveSelectedTo(m_selected + 1);
}

bool EntryList::moveEntryUp()
{
    // Covers both no selection (-1) and the first row (0).
    if (m_selected <= 0)
        return false;
    return moveSelectedTo(m_selected - 1);
}

bool EntryList::moveEntry(int from, int to)
{
    // Both positions are checked in both lists before anything moves.
    for (qsizetype i : {qsizetype(from), qsizetype(to)}) {
        at(m_fileNames, i);
        at(m_descriptions, i);
    }
    if (from == to)
        return false;
    // The row goes before the row that is at the destination before the move.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    // Unlike beginMoveRows, QList::move takes the final position. Moving row 1 to 3 passes 4 above
    // but 3 here.
    m_fileNames.move(from, to);
    m_descriptions.move(from, to);
    endMoveRows();
    m_edited = true;
    // Keeps the selection on its entry. After a move from 1 to 3, a selected row 1 becomes 3, rows
    // 2 and 3 become 1 and 2, and the others stay.
    if (m_selected == from)
        m_selected = to;
    else if (from < m_selected && m_selected <= to)
        --m_selected;
    else if (to <= m_selected && m_selected < from)
        ++m_selected;
    setStatus(ProjectStatus::psNotSaved);
    return true;
}

void EntryList::sortByFileName()
{
    sortBy(m_fileNames, true);
}

void EntryList::sortByDescription()
{
    sortBy(m_descriptions, false);
}

void EntryList::sortBy(const QStringList &keys, bool paths)
{
    // Sorting pairs needs both halves of every entry.
    if (m_fileNames.size() != m_descriptions.size())
        throw KorvelError::listIndexOutOfBounds(std::min(m_fileNames.size(), m_descriptions.size()));

    const QCollator collator = naturalCollator();
    // Holds old row numbers, which are sorted in place of the entries, so one resulting order can
    // be applied to both lists.
    std::vector<qsizetype> order(size_t(keys.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Without a slash, or for descriptions, where a slash is ordinary text, whole strings are
    // compared.
    if (!paths || std::none_of(keys.begin(), keys.end(), [](const QString &k) { return k.contains(u'/'); })) {
        // Each key is computed once here, rather than collating the strings anew at every
        // comparison.
        std::vector<QCollatorSortKey> sortKeys;
        sortKeys.reserve(size_t(keys.size()));
        for (const QString &key : keys)
            sortKeys.push_back(collator.sortKey(key));
        // The sort must be stable so that keys comparing equal, such as names differing only in
        // case, keep their order.
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return sortKeys[size_t(a)].compare(sortKeys[size_t(b)]) < 0;
        });
    } else {
        // Paths: each folder's entries together, its own files before its
        // subfolders, folders in natural order; the project folder's own
        // files (bare names) come first.
        std::vector<std::vector<QCollatorSortKey>> parts(size_t(keys.size()));
        for (size_t i = 0; i < parts.size(); ++i) {
            for (QStringView part : QStringView(keys.at(qsizetype(i))).split(u'/'))
                parts[i].push_back(collator.sortKey(part.toString()));
        }
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const auto &pa = parts[size_t(a)];
            const auto &pb = parts[size_t(b)];
            // The last part is the file's own name and is left out. Splitting always yields at
            // least one part, even for an empty name, so the subtraction cannot wrap.
            const size_t folders = std::min(pa.size(), pb.size()) - 1;
            for (size_t i = 0; i < folders; ++i) {
                const int c = pa[i].compare(pb[i]);
                if (c != 0)
                    return c < 0;
            }
            // Reached when the shared folders are equal: "a/z.htm" (2 parts) goes before
            // "a/b/c.htm" (3 parts).
            if (pa.size() != pb.size())
                return pa.size() < pb.size(); // a file before the other's subfolder
            return pa.back().compare(pb.back()) < 0;
        });
    }

    // The order began as 0, 1, 2 and so on, so it is still ascending exactly when no entry changes
    // place.
    const bool moved = !std::is_sorted(order.begin(), order.end());
    if (moved) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        QStringList fileNames;
        QStringList descriptions;
        fileNames.reserve(m_fileNames.size());
        descriptions.reserve(m_descriptions.size());
        // The inverse of order, from old row to new: order 2, 0, 1 gives newRow 1, 2, 0.
        std::vector<int> newRow(order.size());
        for (qsizetype i : order) {
            newRow[size_t(i)] = int(fileNames.size());
            fileNames.append(m_fileNames.at(i));
            descriptions.append(m_descriptions.at(i));
        }
        // The keys parameter refers to one of these two members, so it must not be read as the old
        // keys from here on.
        m_fileNames = std::move(fileNames);
        m_descriptions = std::move(descriptions);
        if (m_selected >= 0)
            m_selected = newRow[size_t(m_selected)];
        // Every index a view or selection holds follows its entry.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex &old : before)
            after.append(index(newRow[size_t(old.row())], old.column()));
        changePersistentIndexList(before, after);
        m_edited = true;
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    setStatus(ProjectStatus::psNotSaved);
}

void EntryList::deleteSelectedItem()
{
    if (m_selected >= 0) {
        const int row = m_selected;
        // Checked before beginRemoveRows, so that a throw cannot leave a removal begun but not
        // ended.
        at(m_fileNames, row);
        // The row goes whether or not the description list has it (lists of
        // unequal length): the file-name list is at least as long then, so
        // the number of rows drops by one either way.
        beginRemoveRows(QModelIndex(), row, row);
        m_fileNames.removeAt(row);
        const bool hadDescription = row < m_descriptions.size();
        if (hadDescription)
            m_descriptions.removeAt(row);
        m_edited = true;
        // Cleared before endRemoveRows, so code that answers the removal signal already finds
        // nothing selected.
        m_selected = -1;
        endRemoveRows();
        // The selected entry is gone even though its description turns out
        // to be missing, which then ends the operation.
        if (!hadDescription)
            throw KorvelError::listIndexOutOfBounds(row);
    }
    m_selected = -1;
    setStatus(ProjectStatus::psNotSaved);
}

} // namespace korvel
