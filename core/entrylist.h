#pragma once

#include <QString>
#include <QStringList>

namespace korvel {

// The project's entries: two parallel lists (bare file names and their
// descriptions), the selected index and the save status. The directory the
// names are relative to is ProjectFolders'. Windowless; the main window shows
// it in ListBox1, ListBox2, Edit1 and Label7 and empties its output pane and
// scratch list where the operations say.

enum class ProjectStatus { psNone, psNotSaved, psSaved };

class EntryList
{
public:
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
    // entries that compare equal keep their order. The selected entry stays selected wherever it lands; status
    // psNotSaved. Lists of unequal length throw and nothing moves.
    void sortByFileName();
    void sortByDescription();
    // Removes the selected entry (if any); nothing selected; status psNotSaved.
    void deleteSelectedItem();

private:
    bool moveSelectedTo(int target);
    void sortBy(const QStringList &keys);

    QStringList m_fileNames;
    QStringList m_descriptions;
    int m_selected = -1;
    ProjectStatus m_status = ProjectStatus::psNone;
    bool m_edited = false;
};

} // namespace korvel
