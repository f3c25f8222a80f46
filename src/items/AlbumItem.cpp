#include "src/items/AlbumItem.h"

#include "src/document/NewGuid.h"

COleDateTime AlbumItemStatus::GetLocalDate(int dateType) const
{
    if (dateType < 0 || dateType >= static_cast<int>(m_localDates.size())) {
        COleDateTime invalid;
        invalid.SetStatus(COleDateTime::invalid);
        return invalid;
    }
    return m_localDates[static_cast<std::size_t>(dateType)];
}

void AlbumItemStatus::SetLocalDate(int dateType, const COleDateTime& date)
{
    if (dateType >= 0 && dateType < static_cast<int>(m_localDates.size()))
        m_localDates[static_cast<std::size_t>(dateType)] = date;
}

AlbumItem::AlbumItem() : m_id(NewGuid()) {}

AlbumItem::~AlbumItem() = default;

AlbumItemStatus* AlbumItem::CreateStatus()
{
    if (!m_status)
        m_status = std::make_unique<AlbumItemStatus>();
    return m_status.get();
}

AlbumItemPosterFrame* AlbumItem::CreatePosterFrame()
{
    if (!m_posterFrame)
        m_posterFrame = std::make_unique<AlbumItemPosterFrame>();
    return m_posterFrame.get();
}

DWORD AlbumItem::GetLockFlags() const
{
    return (m_readLocks > 0 ? ReadLock : 0u) | (m_writeLock ? WriteLock : 0u);
}

BOOL AlbumItem::AddReadLock()
{
    if (m_writeLock)
        return FALSE;
    ++m_readLocks;
    return TRUE;
}

BOOL AlbumItem::AddWriteLock()
{
    if (GetLockFlags() != 0)
        return FALSE;
    m_writeLock = TRUE;
    return TRUE;
}

BOOL AlbumItem::RemoveReadLock()
{
    if (m_readLocks == 0)
        return FALSE;
    --m_readLocks;
    return TRUE;
}

BOOL AlbumItem::RemoveWriteLock()
{
    if (!m_writeLock)
        return FALSE;
    m_writeLock = FALSE;
    return TRUE;
}
