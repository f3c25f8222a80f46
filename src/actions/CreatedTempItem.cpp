/*
 * Makes and deletes the temporary copy of an item's file, and handles whole maps of such copies.
 * Init has to succeed before Create, which takes the file name from the bound item. Init and the
 * destructor run the same three clearing steps, so binding again starts from an empty state.
 */
#include "src/actions/CreatedTempItem.h"

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "src/base/FileHelpers.h"
#include "src/base/PathParts.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"

BOOL IsOnFixedOrNetworkDrive(const CString& path)
{
    // The drive kind comes from the folder: the mount table is searched for a folder, and a
    // file path with a separator after it names none.
    const UINT drive = GetPathDriveType(PathParts(path).folder);
    return drive == DRIVE_FIXED || drive == DRIVE_REMOTE ? TRUE : FALSE;
}

void ReleaseTempItems(CreatedTempItemMap& map)
{
    // The entries move to a local map first, so whatever a Release sets off finds the caller's map
    // already empty.
    CreatedTempItemMap gone(map);
    map.RemoveAll();
    ForEachTempItem(gone, [](AlbumItem*, CreatedTempItem* tempItem) {
        if (tempItem)
            tempItem->Release();
    });
}

void CopyTempItems(const CreatedTempItemMap& from, CreatedTempItemMap& to, BOOL addReference)
{
    // The two maps must be different ones: clearing the target would otherwise empty the source
    // before the loop.
    to.RemoveAll();
    ForEachTempItem(from, [&to, addReference](AlbumItem* item, CreatedTempItem* tempItem) {
        if (!tempItem)
            return;
        if (addReference)
            tempItem->AddRef();
        to.SetAt(item, tempItem);
    });
}

CreatedTempItem::CreatedTempItem(CmdAlbumItemCreateTempItemThread* thread) : m_thread(thread) {}

CreatedTempItem::~CreatedTempItem()
{
    ReleaseItem();
    DeleteTempFile();
    ClearSourcePath();
}

BOOL CreatedTempItem::Init(AlbumItem* item)
{
    // The old item is let go before the new one is counted, so a caller that binds the same item
    // again needs its own reference.
    ReleaseItem();
    DeleteTempFile();
    ClearSourcePath();
    if (!item || !item->GetStatus())
        return FALSE;
    m_item = item;
    m_item->AddRef();
    m_sourcePath = item->GetStatus()->GetFileName(FALSE);
    m_statusCopy = std::make_unique<AlbumItemStatus>(*item->GetStatus());
    return TRUE;
}

BOOL CreatedTempItem::Create()
{
    if (!m_item || !m_item->GetStatus())
        return FALSE;
    DeleteTempFile(); // a new copy replaces an earlier one
    const CString source = m_item->GetStatus()->GetFileName(FALSE);
    TempFolder::Instance().GetTempFileName(m_tempPath, TempFileInfo(PathParts(source).extension));
    // The steps stop at the first failure. A finished copy whose times could not be set is deleted
    // too.
    if (!m_tempPath.IsEmpty() && CopyAlbumFile(source, m_tempPath, TRUE, TRUE)
        && ApplyFileTimes(m_item->GetStatus(), m_tempPath))
        return TRUE;
    DeleteTempFile();
    return FALSE;
}

void CreatedTempItem::ReleaseItem()
{
    m_statusCopy.reset();
    // The member is null before Release runs, so a second call does nothing.
    if (AlbumItem* item = std::exchange(m_item, nullptr))
        item->Release();
}

void CreatedTempItem::DeleteTempFile()
{
    if (!m_tempPath.IsEmpty())
        DeleteFile(m_tempPath);
    m_tempPath.Empty();
}

BOOL CreatedTempItem::ApplyFileTimes(const AlbumItemStatus* status, const CString& path)
{
    constexpr DWORD ModificationTime = 2;
    return status ? status->ApplyFileTimes(path, ModificationTime) : FALSE;
}
