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
    void setStatus(ProjectStatus status) { m_status = status; }

    // Both lists become copies of names; nothing selected; status psNone.
    void fillFromFileList(const QStringList &names);
    // Replaces both lists as a loaded project does (lengths may differ);
    // nothing selected; status unchanged.
    void setLists(const QStringList &names, const QStringList &descriptions);

    // Selects index; false (and nothing changes) when the file-name list is
    // empty or neither list has that row.
    bool selectEntry(int index);
    // Sets the selected description (none selected: no change); status psNotSaved.
    void enterDescription(const QString &text);
    // Move the selected entry; false when refused (no selection, list end).
    bool moveEntryUp();
    bool moveEntryDown();
    // Removes the selected entry (if any); nothing selected; status psNotSaved.
    void deleteSelectedItem();

private:
    bool moveSelectedTo(int target);

    QStringList m_fileNames;
    QStringList m_descriptions;
    int m_selected = -1;
    ProjectStatus m_status = ProjectStatus::psNone;
};

} // namespace korvel
