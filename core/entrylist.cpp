#include "entrylist.h"

#include "korvelerror.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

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
    if (at(m_descriptions, i) == text)
        return;
    m_descriptions[i] = text;
    m_edited = true;
}

void EntryList::setStatus(ProjectStatus status)
{
    m_status = status;
    if (status == ProjectStatus::psSaved)
        m_edited = false;
}

void EntryList::fillFromFileList(const QStringList &names)
{
    m_fileNames = names;
    m_descriptions = names;
    m_selected = -1;
    m_status = ProjectStatus::psNone;
    m_edited = false;
}

void EntryList::setLists(const QStringList &names, const QStringList &descriptions)
{
    m_fileNames = names;
    m_descriptions = descriptions;
    m_selected = -1;
    m_edited = false;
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
    setStatus(ProjectStatus::psNotSaved);
}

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
    m_fileNames.move(from, to);
    m_descriptions.move(from, to);
    m_edited = true;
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
    sortBy(m_fileNames);
}

void EntryList::sortByDescription()
{
    sortBy(m_descriptions);
}

void EntryList::sortBy(const QStringList &keys)
{
    // Sorting pairs needs both halves of every entry.
    if (m_fileNames.size() != m_descriptions.size())
        throw KorvelError::listIndexOutOfBounds(std::min(m_fileNames.size(), m_descriptions.size()));

    // The C locale has no collation of its own (Qt then compares code points
    // and ignores numeric mode): use the common order of the Latin alphabet.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);

    std::vector<QCollatorSortKey> sortKeys;
    sortKeys.reserve(size_t(keys.size()));
    for (const QString &key : keys)
        sortKeys.push_back(collator.sortKey(key));
    std::vector<qsizetype> order(size_t(keys.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return sortKeys[size_t(a)].compare(sortKeys[size_t(b)]) < 0; });

    QStringList fileNames;
    QStringList descriptions;
    fileNames.reserve(m_fileNames.size());
    descriptions.reserve(m_descriptions.size());
    int selected = -1;
    for (qsizetype i : order) {
        if (i == m_selected)
            selected = int(fileNames.size());
        fileNames.append(m_fileNames.at(i));
        descriptions.append(m_descriptions.at(i));
    }
    if (!std::is_sorted(order.begin(), order.end()))
        m_edited = true;
    m_fileNames = std::move(fileNames);
    m_descriptions = std::move(descriptions);
    m_selected = selected;
    setStatus(ProjectStatus::psNotSaved);
}

void EntryList::deleteSelectedItem()
{
    if (m_selected >= 0) {
        const int index = m_selected;
        at(m_fileNames, index);
        m_fileNames.removeAt(index);
        m_edited = true;
        // The selected entry is gone even if its description turns out to be
        // missing (lists of unequal length), which then ends the operation.
        m_selected = -1;
        at(m_descriptions, index);
        m_descriptions.removeAt(index);
    }
    m_selected = -1;
    setStatus(ProjectStatus::psNotSaved);
}

} // namespace korvel
