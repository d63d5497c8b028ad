#include "entrylistbox.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

// What a dragged entry carries: the program's process id, the list it comes
// from and its row there, as decimal numbers separated by spaces. The drop
// knows its partner list by that, whether or not the platform tells it where
// a drag comes from.
const QString EntryRowFormat = QStringLiteral("application/x-korvel-entry-row");

QByteArray entryRowData(const EntryListBox *list, int row)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' + QByteArray::number(quintptr(list)) + ' '
        + QByteArray::number(row);
}

} // namespace

EntryListBox::EntryListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
}

int EntryListBox::insertionRow(QPoint pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return count();
    const QRect rect = visualRect(index);
    return index.row() + (pos.y() > rect.center().y() ? 1 : 0);
}

void EntryListBox::focusInEvent(QFocusEvent *event)
{
    // Qt's item views make the first row current when they gain the focus
    // without a current row; here the row stays unchosen, and nobody hears of
    // the short change.
    const bool hadCurrent = currentIndex().isValid();
    const QSignalBlocker blocker(this);
    QListWidget::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void EntryListBox::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->position().toPoint();
    QListWidget::mousePressEvent(event);
    keepChosenRowSelected(m_pressPos);
}

void EntryListBox::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    keepChosenRowSelected(event->position().toPoint());
}

// A click below the rows chooses nothing, but the view clears its selection
// then, which would leave the chosen row shown in the other list only.
void EntryListBox::keepChosenRowSelected(QPoint pos)
{
    if (!indexAt(pos).isValid() && currentIndex().isValid() && !selectionModel()->isSelected(currentIndex()))
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
}

QStringList EntryListBox::mimeTypes() const
{
    return {EntryRowFormat};
}

// The row being dragged (the one the press chose) goes with the drag. The
// drag moves nothing when it ends: the drop has reported where the entry goes.
void EntryListBox::startDrag(Qt::DropActions)
{
    const int row = currentRow();
    if (row < 0)
        return;
    auto *mime = new QMimeData;
    mime->setData(EntryRowFormat, entryRowData(this, row));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    const QRect rect = visualItemRect(item(row));
    drag->setPixmap(viewport()->grab(rect));
    drag->setHotSpot(m_pressPos - rect.topLeft());
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

// The row of a drag from this list or its partner; -1 for any other drag.
int EntryListBox::draggedRow(const QMimeData *mime) const
{
    const QList<QByteArray> fields = mime->data(EntryRowFormat).split(' ');
    if (fields.size() != 3 || fields.at(0) != QByteArray::number(QCoreApplication::applicationPid()))
        return -1;
    const QByteArray &list = fields.at(1);
    if (list != QByteArray::number(quintptr(this))
        && (!m_partner || list != QByteArray::number(quintptr(m_partner.data()))))
        return -1;
    bool ok = false;
    const int row = fields.at(2).toInt(&ok);
    return ok && row >= 0 ? row : -1;
}

void EntryListBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (draggedRow(event->mimeData()) < 0) {
        event->ignore();
        return;
    }
    QListWidget::dragEnterEvent(event);
}

void EntryListBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (draggedRow(event->mimeData()) < 0) {
        event->ignore();
        return;
    }
    QListWidget::dragMoveEvent(event);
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
        QMetaObject::invokeMethod(
            this, [this, from, to] { emit entryDropped(from, to); }, Qt::QueuedConnection);
}

void EntryListBox::endDrop()
{
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}
