#pragma once
// AlbumItem: one photo or video of the album, with the status and poster frame it owns.
// It holds what the undo framework and the comparators read; the rest comes with the items.
#include "platform/core/Guid.h"
#include "platform/core/Object.h"
#include "platform/core/OleDateTime.h"
#include "src/document/RefCount.h"

#include <array>
#include <memory>

// The dates an item's status keeps, by date type.
enum AlbumItemDateType {
    AlbumItemDateTaken = 0,
    AlbumItemDateCreated = 1,
    AlbumItemDateFileCreated = 2,
    AlbumItemDateFileModified = 3,
};

class AlbumItemStatus {
public:
    // The date of that type in local time; an invalid date for an unknown type.
    COleDateTime GetLocalDate(int dateType) const;
    void SetLocalDate(int dateType, const COleDateTime& date);

private:
    std::array<COleDateTime, 4> m_localDates{};
};

// The item's thumbnail record; its checksum is 0xFFFFFFFF until computed.
class AlbumItemPosterFrame {
public:
    DWORD GetCRC() const { return m_crc; }
    void SetCRC(DWORD crc) { m_crc = crc; }

private:
    DWORD m_crc = 0xFFFFFFFFu;
};

class AlbumItem : public CObject, public RefCount {
public:
    enum LockFlags : DWORD { ReadLock = 1, WriteLock = 2 };

    AlbumItem();
    ~AlbumItem() override;

    const GUID& GetID() const { return m_id; }
    void SetID(const GUID& id) { m_id = id; }
    int GetAlbumPosition() const { return m_position; }
    void SetAlbumPosition(int position) { m_position = position; }
    void SetDocPosition(int position) { m_position = position; }

    AlbumItemStatus* GetStatus() { return m_status.get(); }
    const AlbumItemStatus* GetStatus() const { return m_status.get(); }
    AlbumItemStatus* CreateStatus();
    AlbumItemPosterFrame* GetPosterFrame() { return m_posterFrame.get(); }
    const AlbumItemPosterFrame* GetPosterFrame() const { return m_posterFrame.get(); }
    AlbumItemPosterFrame* CreatePosterFrame();

    // OR of the locks held: ReadLock while any read lock is held, WriteLock for the write lock.
    DWORD GetLockFlags() const;
    // A read lock is refused while the write lock is held; the write lock while any lock is.
    BOOL AddReadLock();
    BOOL AddWriteLock();
    BOOL RemoveReadLock();
    BOOL RemoveWriteLock();

private:
    GUID m_id;
    int m_position = 0;
    std::unique_ptr<AlbumItemStatus> m_status;
    std::unique_ptr<AlbumItemPosterFrame> m_posterFrame;
    int m_readLocks = 0;
    BOOL m_writeLock = FALSE;
};
