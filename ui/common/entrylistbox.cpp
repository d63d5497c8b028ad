#include "entrylistbox.h"

#include "missingmark.h"

#include "core/entrylist.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <memory>

EntryListBox::EntryListBox(QWidget *parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A row chosen in one list is chosen in its partner, which shows the
    // model's other column.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    // Every entry is one line: thousands of entries are laid out without
    // measuring each text (a text longer than the first row's is cut at the
    // list's edge, as in a classic list box).
    setUniformItemSizes(true);
    setItemDelegate(new MissingMarkDelegate(this));
    // A click on the row already chosen chooses it again (a press that moved
    // to another row has reported it).
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (!m_pressChoseRow && index.isValid() && index.row() == currentRow())
            emit entryChosen(index.row());
    });
}

void EntryListBox::setPartner(EntryListBox *partner)
{
    m_partner = partner;
    // One scroll position for both: however one list scrolls (wheel, keys,
    // its scroll bar, a drag near its edge), the other follows to the same
    // row. Each list sets the other; setting the value it already has ends it.
    // The partner lays out its rows first, so a change of the entries both
    // lists have not yet laid out cannot hold it at its old end.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_partner || m_partner->verticalScrollBar()->value() == value)
            return;
        m_partner->executeDelayedItemsLayout();
        m_partner->verticalScrollBar()->setValue(value);
    });
}

int EntryListBox::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

int EntryListBox::insertionRow(QPoint pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return model() ? model()->rowCount(rootIndex()) : 0;
    const QRect rect = visualRect(index);
    return index.row() + (pos.y() > rect.center().y() ? 1 : 0);
}

// The selection's current index may stand in the partner's column (the row
// was chosen there); keys move from it in this list's column, as from a row
// of this list. The move of the current index to this column scrolls nothing.
void EntryListBox::takeCurrentIntoThisColumn()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || current.column() == modelColumn())
        return;
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(current.siblingAtColumn(modelColumn()), QItemSelectionModel::NoUpdate);
    setAutoScroll(scrolls);
}

void EntryListBox::focusInEvent(QFocusEvent *event)
{
    // Qt's item views make the first row current when they gain the focus
    // without a current row; here the row stays unchosen, and nobody hears of
    // the short change.
    const bool hadCurrent = currentIndex().isValid();
    {
        const QSignalBlocker blocker(selectionModel());
        QListView::focusInEvent(event);
        if (!hadCurrent && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    takeCurrentIntoThisColumn();
}

void EntryListBox::keyPressEvent(QKeyEvent *event)
{
    takeCurrentIntoThisColumn();
    const int before = currentRow();
    QListView::keyPressEvent(event);
    const int after = currentRow();
    if (after >= 0 && after != before)
        emit entryChosen(after);
}

// Typing the start of an entry goes to the next entry of this list's column
// that starts so (Qt's own search would look in the first column when no row
// is current); the same letter typed again goes on to the next such entry.
void EntryListBox::keyboardSearch(const QString &search)
{
    if (search.isEmpty() || !model())
        return;
    const int rows = model()->rowCount(rootIndex());
    if (rows == 0)
        return;
    if (!m_searchTimer.isValid() || m_searchTimer.elapsed() > QApplication::keyboardInputInterval())
        m_search.clear();
    m_searchTimer.start();
    m_search += search;
    const bool sameLetter = m_search.count(m_search.at(0)) == m_search.size();
    const QString text = sameLetter ? m_search.left(1) : m_search;
    int start = currentRow() < 0 ? 0 : currentRow();
    if (sameLetter && currentRow() >= 0)
        start = (start + 1) % rows;
    const QModelIndexList found = model()->match(model()->index(start, modelColumn(), rootIndex()), Qt::DisplayRole,
                                                 text, 1, Qt::MatchStartsWith | Qt::MatchWrap);
    if (!found.isEmpty())
        selectionModel()->setCurrentIndex(found.first(), selectionCommand(found.first()));
}

void EntryListBox::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->position().toPoint();
    const int before = currentRow();
    QListView::mousePressEvent(event);
    keepChosenRowSelected(m_pressPos);
    const int after = currentRow();
    m_pressChoseRow = after >= 0 && after != before;
    if (m_pressChoseRow)
        emit entryChosen(after);
}

void EntryListBox::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    keepChosenRowSelected(event->position().toPoint());
}

// A click below the rows chooses nothing, but the view clears its selection
// then, which would leave no row shown as chosen.
void EntryListBox::keepChosenRowSelected(QPoint pos)
{
    if (!indexAt(pos).isValid() && currentIndex().isValid() && !selectionModel()->isSelected(currentIndex()))
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The row being dragged (the one the press chose) goes with the drag. The
// drag moves nothing when it ends: the drop has reported where the entry goes.
void EntryListBox::startDrag(Qt::DropActions)
{
    const int row = currentRow();
    if (row < 0 || !model())
        return;
    const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
    std::unique_ptr<QMimeData> mime(model()->mimeData({index}));
    if (!mime)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(mime.release());
    const QRect rect = visualRect(index);
    drag->setPixmap(viewport()->grab(rect));
    drag->setHotSpot(m_pressPos - rect.topLeft());
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

// The row of a drag of one of the entries this list shows; -1 for any other
// drag.
int EntryListBox::draggedRow(const QMimeData *mime) const
{
    const auto *entries = qobject_cast<const korvel::EntryList *>(model());
    return entries ? entries->draggedRow(mime) : -1;
}

void EntryListBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (draggedRow(event->mimeData()) < 0) {
        event->ignore();
        return;
    }
    QListView::dragEnterEvent(event);
}

void EntryListBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (draggedRow(event->mimeData()) < 0) {
        event->ignore();
        return;
    }
    QListView::dragMoveEvent(event);
}

void EntryListBox::dropEvent(QDropEvent *event)
{
    const int from = draggedRow(event->mimeData());
    if (from < 0) {
        event->ignore();
        endDrop();
        return;
    }
    int to = insertionRow(event->position().toPoint());
    if (to > from)
        --to; // the rows below the dragged one move up as it leaves
    event->setDropAction(Qt::MoveAction);
    event->accept();
    endDrop();
    // Reported once the drag has ended, so the window's work (and any box it
    // shows) does not run inside the drag.
    if (to != from)
        QMetaObject::invokeMethod(this, [this, from, to] { emit entryDropped(from, to); }, Qt::QueuedConnection);
}

void EntryListBox::endDrop()
{
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}
