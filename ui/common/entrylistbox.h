#pragma once

#include <QElapsedTimer>
#include <QListView>
#include <QPointer>

class QMimeData;

// A list of the project's entries: one column (file names or descriptions)
// of the entries' model, one row per entry. Two of them stand side by side
// as partners, sharing the model, one selection (a row chosen in one is
// chosen in both) and one scroll position (they always show the same rows).
// It differs from a plain list view in these ways:
// - A row is chosen only by the user: a click, or a key that moves to
//   another row. Then the list reports entryChosen(row); a click on the row
//   already chosen reports it again. Rows the program selects are not
//   reported. Gaining the keyboard focus never makes a row current (Qt's
//   item views make the first row current then, which would choose an
//   entry), and a click below the rows leaves the chosen row as it was.
// - A row can be dragged to another place in this list or in its partner.
//   The list moves nothing itself: it reports entryDropped(from, to), the row
//   dragged and the row it is to take, and the window moves the entry. A drop
//   anywhere else does nothing.
class EntryListBox : public QListView
{
    Q_OBJECT
public:
    explicit EntryListBox(QWidget *parent = nullptr);

    // The other list: the one whose rows may be dropped here, and that shows
    // the same rows. Both must view the same model through the same selection
    // model.
    void setPartner(EntryListBox *partner);

    // The current row, or -1.
    int currentRow() const;

    // The row a drop at pos (in the viewport) inserts before: the row under
    // the pointer when it is in the upper half of that row, the next one when
    // in the lower half, and the end below the last row.
    int insertionRow(QPoint pos) const;

    void keyboardSearch(const QString &search) override;

signals:
    void entryChosen(int row);
    void entryDropped(int from, int to);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void takeCurrentIntoThisColumn();
    int draggedRow(const QMimeData *mime) const;
    void keepChosenRowSelected(QPoint pos);
    void endDrop();

    QPointer<EntryListBox> m_partner;
    QPoint m_pressPos;
    bool m_pressChoseRow = false;
    QString m_search;
    QElapsedTimer m_searchTimer;
};
