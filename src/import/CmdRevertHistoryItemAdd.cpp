/*
 * Runs an add whose results go to a RevertHistoryOwner instead of the album. CreateLoader supplies
 * a loader that makes RevertHistoryAlbumItem objects, and AddItems keeps a reference on each item
 * and passes the batch to the owner. The loader's bar calls store the active flag, range and
 * position under m_lock; PostStatus copies them out as one StatusInfo for the owner.
 */
#include "src/import/CmdRevertHistoryItemAdd.h"

#include "src/base/StatusInfo.h"
#include "src/import/RevertHistoryOwner.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"

IMPLEMENT_DYNAMIC(CmdRevertHistoryItemAdd, CmdItemAdd)

CmdRevertHistoryItemAdd::CmdRevertHistoryItemAdd(RevertHistoryOwner* owner, UINT undoTextId, BOOL modifiesDocument,
                                                 const CStringArray& paths, BOOL includeSubFolders,
                                                 const CString& filter, BOOL allowBackups,
                                                 const ImportSessionInfo& info)
    : CmdItemAdd(undoTextId, modifiesDocument, paths, includeSubFolders, filter, TRUE, allowBackups, TRUE, info, TRUE),
      m_owner(owner)
{
}

void CmdRevertHistoryItemAdd::AddItems(const CPtrArray& items)
{
    // The command keeps its own references; nothing is numbered, inserted or announced.
    CPtrArray held;
    // Null entries are dropped, so the owner gets only real items. Without an owner the items are
    // still held until the command goes.
    for (void* entry : items)
        if (auto* item = static_cast<AlbumItem*>(entry)) {
            item->AddRef();
            held.Add(item);
        }
    m_heldItems.Append(held);
    if (m_owner)
        m_owner->ReceiveItems(held);
}

CmdRevertHistoryItemAdd::~CmdRevertHistoryItemAdd()
{
    // Balances the AddRef in AddItems; an item the owner needs after this point must have a
    // reference of the owner's own.
    for (void* item : m_heldItems)
        static_cast<AlbumItem*>(item)->Release();
}

CmdItemAddLoader* CmdRevertHistoryItemAdd::CreateLoader()
{
    return new CmdRevertHistoryItemAddLoader(this);
}

CmdRevertHistoryItemAddLoader::CmdRevertHistoryItemAddLoader(CmdRevertHistoryItemAdd* owner,
                                                             BOOL leaveOutAlbumPictures)
    : CmdItemAddLoader(owner), m_revertOwner(owner)
{
    m_allowBackups = TRUE;
    m_acceptMissingBackupNames = TRUE;
    // No claims: kept copies are compared with no other add.
    m_loadItems = nullptr;
    // With the checksum list empty, no kept copy can match an album picture. A caller passing
    // TRUE, such as the USB loader, leaves the list as it is.
    if (!leaveOutAlbumPictures)
        m_albumCrcs.RemoveAll();
}

AlbumItem* CmdRevertHistoryItemAddLoader::CreateItem()
{
    return new RevertHistoryAlbumItem;
}

BOOL CmdRevertHistoryItemAddLoader::ShowBar(BOOL)
{
    CSingleLock lock(&m_lock, TRUE);
    m_statusActive = TRUE;
    m_statusPosition = m_statusLow = m_statusHigh = 0;
    return TRUE;
}

BOOL CmdRevertHistoryItemAddLoader::HideBar()
{
    {
        // The inner scope frees m_lock before PostStatus, which takes it again itself. The range
        // is left as it was; only the flag and position are cleared.
        CSingleLock lock(&m_lock, TRUE);
        m_statusActive = FALSE;
        m_statusPosition = 0;
    }
    PostStatus();
    return TRUE;
}

BOOL CmdRevertHistoryItemAddLoader::SetRange(int lower, int upper)
{
    {
        CSingleLock lock(&m_lock, TRUE);
        m_statusLow = lower;
        m_statusHigh = upper;
    }
    PostStatus();
    return TRUE;
}

BOOL CmdRevertHistoryItemAddLoader::SetPos(int position)
{
    {
        CSingleLock lock(&m_lock, TRUE);
        m_statusPosition = position;
    }
    PostStatus();
    return TRUE;
}

void CmdRevertHistoryItemAddLoader::PostStatus()
{
    RevertHistoryOwner* owner = m_revertOwner ? m_revertOwner->GetOwner() : nullptr;
    if (!owner)
        return;
    StatusInfo status;
    {
        // The four values are copied together under the lock, so a report never mixes an old range
        // with a new position. The owner is called after the lock is freed.
        CSingleLock lock(&m_lock, TRUE);
        status = StatusInfo(this, m_statusActive, m_statusLow, m_statusHigh, m_statusPosition);
    }
    owner->PostStatus(status);
}
