#pragma once

#include <QAbstractTableModel>
#include <QSet>
#include <QString>
#include <QStringList>

namespace korvel {

// The project's entries: two parallel lists (file names and their
// descriptions), the selected index and the save status. The directory the
// names are relative to is ProjectFolders'. Windowless; the main window shows
// it in ListBox1, ListBox2, Edit1 and Label7 and empties its output pane and
// scratch list where the operations say.
//
// It is also an item model of one row per entry and two columns: the file
// name (a path relative to the project's folder: a bare name today, a path
// such as "guide/intro.htm" for pages in subfolders) and the description.
// ListBox1 views the first column and ListBox2 the second, sharing one
// selection, so every change below shows in both lists as it happens: moves
// move rows, sorts change the layout (persistent indexes follow their entry),
// a delete removes its row, and a fill or load resets the model. Lists of
// unequal length (a loaded project may have them) give as many rows as the
// longer one; the cells the shorter one lacks hold nothing.

enum class ProjectStatus { psNone, psNotSaved, psSaved };

class EntryList : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { FileNameColumn, DescriptionColumn, ColumnCount };
    // True for an entry whose file is gone (setMissing); its cells' accessible
    // text then says "missing" too.
    static constexpr int MissingRole = Qt::UserRole + 1;

    explicit EntryList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Dragging an entry: the drag carries this process, this model and the
    // entry's row, so only a list showing these entries takes the drop (which
    // the window carries out with moveEntry).
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    // The row a drag of one of these entries carries; -1 for any other drag.
    int draggedRow(const QMimeData *data) const;

    const QStringList &fileNames() const { return m_fileNames; }
    const QStringList &descriptions() const { return m_descriptions; }
    qsizetype count() const { return m_fileNames.size(); }
    int selectedIndex() const { return m_selected; }

    // Items by index; an index the list does not have throws
    // "List index out of bounds (%d)".
    QString fileName(qsizetype i) const;
    QString description(qsizetype i) const;
    void setDescription(qsizetype i, const QString &text);

    ProjectStatus status() const { return m_status; }
    // psSaved also clears the edited mark.
    void setStatus(ProjectStatus status);
    // Whether a description, the order or the number of entries changed since
    // the last fill, load or save: work a new fill or load would lose. A
    // command that changed nothing (the same text entered again, a sort of
    // sorted entries) does not count, though it marks the project not saved.
    bool isEdited() const { return m_edited; }

    // Both lists become copies of names; nothing selected; status psNone, not
    // edited.
    void fillFromFileList(const QStringList &names);
    // Replaces both lists as a loaded project does (lengths may differ);
    // nothing selected; status unchanged, not edited.
    void setLists(const QStringList &names, const QStringList &descriptions);

    // Marks the entries whose file is gone (by file name; an empty list
    // marks none). A fill or load clears the marks.
    void setMissing(const QStringList &fileNames);
    const QStringList &missing() const { return m_missingList; }
    bool isMissing(qsizetype i) const;
    // Appends entries for names (each its own description) at the end;
    // status psNotSaved.
    void appendEntries(const QStringList &names);

    // Selects index; false (and nothing changes) when the file-name list is
    // empty or neither list has that row.
    bool selectEntry(int index);
    // Sets the selected description (none selected: no change); status psNotSaved.
    void enterDescription(const QString &text);
    // Move the selected entry; false when refused (no selection, list end).
    bool moveEntryUp();
    bool moveEntryDown();
    // Moves entry from to index to in both lists, as dragging it there does;
    // the entries between close up. The selected entry stays selected wherever
    // it lands; status psNotSaved. False (nothing changes) when from equals to;
    // an index either list lacks throws before anything moves.
    bool moveEntry(int from, int to);
    // Sort the entries in natural order by file name or by description, both
    // lists together: runs of digits by their value (page2 before page10),
    // letters in the order of the user's language without regard to case;
    // entries that compare equal keep their order. By file name, entries with
    // paths keep each folder's entries together: the project folder's own
    // files first, then each folder in natural order, a folder's files
    // before its subfolders. The selected entry stays selected wherever it lands; status
    // psNotSaved. Lists of unequal length throw and nothing moves.
    void sortByFileName();
    void sortByDescription();
    // Removes the selected entry (if any); nothing selected; status psNotSaved.
    void deleteSelectedItem();

private:
    bool moveSelectedTo(int target);
    void sortBy(const QStringList &keys, bool paths);

    QStringList m_fileNames;
    QStringList m_descriptions;
    int m_selected = -1;
    ProjectStatus m_status = ProjectStatus::psNone;
    bool m_edited = false;
    QSet<QString> m_missing;
    QStringList m_missingList;
};

} // namespace korvel
