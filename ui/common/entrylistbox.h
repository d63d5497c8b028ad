#pragma once

#include <QListWidget>
#include <QPointer>

class QMimeData;

// A list of the project's entries (file names or descriptions), one row per
// entry. It differs from a plain list widget in two ways:
// - Gaining the keyboard focus never makes a row current (Qt's item views make
//   the first row current then, which would choose an entry): a row is chosen
//   only by a click, a key or the program. A click below the rows leaves the
//   chosen row as it was.
// - A row can be dragged to another place in this list or in its partner list.
//   The list moves nothing itself: it reports entryDropped(from, to), the row
//   dragged and the row it is to take, and the window moves the entry and shows
//   the lists again. A drop anywhere else does nothing.
class EntryListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit EntryListBox(QWidget *parent = nullptr);

    // The other list whose rows may be dropped here.
    void setPartner(EntryListBox *partner) { m_partner = partner; }

    // The row a drop at pos (in the viewport) inserts before: the row under
    // the pointer when it is in the upper half of that row, the next one when
    // in the lower half, and the end below the last row.
    int insertionRow(QPoint pos) const;

signals:
    void entryDropped(int from, int to);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QStringList mimeTypes() const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int draggedRow(const QMimeData *mime) const;
    void keepChosenRowSelected(QPoint pos);
    void endDrop();

    QPointer<EntryListBox> m_partner;
    QPoint m_pressPos;
};
