#include "entrylist.h"

#include "korvelerror.h"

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
    m_status = psNone;
}

void EntryList::setLists(const QStringList &names, const QStringList &descriptions)
{
    m_fileNames = names;
    m_descriptions = descriptions;
    m_selected = -1;
}

bool EntryList::selectEntry(int index)
{
    if (m_fileNames.isEmpty())
        return false;
    m_selected = index;
    if (!m_projectDirectory.isEmpty() && m_projectDirectory.endsWith(u'/'))
        m_projectDirectory.chop(1);
    return true;
}

void EntryList::enterDescription(const QString &text)
{
    if (m_selected >= 0)
        setDescription(m_selected, text);
    m_status = psNotSaved;
}

bool EntryList::moveSelectedTo(int target)
{
    const int from = m_selected;
    for (qsizetype i : {qsizetype(from), qsizetype(target)}) {
        at(m_fileNames, i);
        at(m_descriptions, i);
    }
    m_fileNames.move(from, target);
    m_descriptions.move(from, target);
    m_selected = target;
    m_status = psNotSaved;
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
        at(m_fileNames, m_selected);
        m_fileNames.removeAt(m_selected);
        at(m_descriptions, m_selected);
        m_descriptions.removeAt(m_selected);
    }
    m_selected = -1;
    m_status = psNotSaved;
}

QString EntryList::entryPath(qsizetype i) const
{
    return m_projectDirectory + u'/' + fileName(i);
}

QString projectDirectoryFor(const QString &directoryPath)
{
    const qsizetype first = directoryPath.indexOf(u'/');
    if (first >= 0 && first == directoryPath.size() - 1)
        return directoryPath.left(first);
    return directoryPath;
}
