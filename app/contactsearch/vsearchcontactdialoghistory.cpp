#include "vsearchcontactdialoghistory.h"

#include "vsearchcontactdialogpagebase.h"

namespace vorlyn {

VSearchContactDialogHistory::VSearchContactDialogHistory(QObject *parent)
    : QObject(parent)
{
}

VSearchContactDialogHistory::~VSearchContactDialogHistory()
{
    while (!m_entries.isEmpty())
        release(m_entries.takeFirst());
    m_index = -1;
}

QWidget *VSearchContactDialogHistory::page(int i) const
{
    return i >= 0 && i < m_entries.size() ? m_entries.at(i).first : nullptr;
}

QVariant VSearchContactDialogHistory::state(int i) const
{
    return i >= 0 && i < m_entries.size() ? m_entries.at(i).second : QVariant();
}

void VSearchContactDialogHistory::release(const QPair<QWidget *, QVariant> &entry)
{
    if (!entry.second.isValid())
        return;
    if (auto *page = qobject_cast<VSearchContactDialogPageBase *>(entry.first))
        page->releaseState(entry.second);
}

void VSearchContactDialogHistory::restore(const QPair<QWidget *, QVariant> &entry)
{
    if (!entry.second.isValid())
        return;
    if (auto *page = qobject_cast<VSearchContactDialogPageBase *>(entry.first))
        page->restoreState(entry.second);
}

void VSearchContactDialogHistory::saveCurrent()
{
    if (m_index < 0 || m_index >= m_entries.size())
        return;
    release(m_entries.at(m_index));
    QVariant saved;
    if (auto *page = qobject_cast<VSearchContactDialogPageBase *>(m_entries.at(m_index).first))
        saved = page->saveState();
    m_entries[m_index].second = saved;
}

void VSearchContactDialogHistory::addPage(QWidget *page)
{
    if (!page)
        return;
    while (m_index < m_entries.size() - 1)
        release(m_entries.takeLast());
    saveCurrent();
    m_entries.append(qMakePair(page, QVariant()));
    m_index = m_entries.size() - 1;
}

QWidget *VSearchContactDialogHistory::back()
{
    if (m_index <= 0)
        return nullptr;
    saveCurrent();
    --m_index;
    restore(m_entries.at(m_index));
    return m_entries.at(m_index).first;
}

QWidget *VSearchContactDialogHistory::forward()
{
    if (m_index >= m_entries.size() - 1)
        return nullptr;
    saveCurrent();
    ++m_index;
    restore(m_entries.at(m_index));
    return m_entries.at(m_index).first;
}

} // namespace vorlyn
