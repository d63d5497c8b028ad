#include "entrylist.h"

#include "korvelerror.h"

#include <algorithm>

namespace korvel {

namespace {

const QString &at(const QStringList &list, qsizetype i)
{
    if (i < 0 || i >= list.size())
        throw KorvelError::listIndexOutOfBounds(i);
    return list.at(i);
}

} // namespace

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
    at(m_descriptions, i);
    m_descriptions[i] = text;
}

void EntryList::fillFromFileList(const QStringList &names)
{
    m_fileNames = names;
    m_descriptions = names;
    m_selected = -1;
    m_status = ProjectStatus::psNone;
}

void EntryList::setLists(const QStringList &names, const QStringList &descriptions)
{
    m_fileNames = names;
    m_descriptions = descriptions;
    m_selected = -1;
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
    if (m_selected >= 0)
        setDescription(m_selected, text);
    m_status = ProjectStatus::psNotSaved;
}

bool EntryList::moveSelectedTo(int target)
{
    // Both positions are checked in both lists before anything moves, so
    // lists of unequal length give the index error without losing an item.
    const int from = m_selected;
    for (qsizetype i : {qsizetype(from), qsizetype(target)}) {
        at(m_fileNames, i);
        at(m_descriptions, i);
    }
    m_fileNames.move(from, target);
    m_descriptions.move(from, target);
    m_selected = target;
    m_status = ProjectStatus::psNotSaved;
    return true;
}

bool EntryList::moveEntryDown()
{
    if (m_selected < 0 || m_selected >= m_fileNames.size() - 1)
        return false;
    return moveSelectedTo(m_selected + 1);
}

bool EntryList::moveEntryUp()
{
    if (m_selected <= 0)
        return false;
    return moveSelectedTo(m_selected - 1);
}

void EntryList::deleteSelectedItem()
{
    if (m_selected >= 0) {
        const int index = m_selected;
        at(m_fileNames, index);
        m_fileNames.removeAt(index);
        // The selected entry is gone even if its description turns out to be
        // missing (lists of unequal length), which then ends the operation.
        m_selected = -1;
        at(m_descriptions, index);
        m_descriptions.removeAt(index);
    }
    m_selected = -1;
    m_status = ProjectStatus::psNotSaved;
}

} // namespace korvel
