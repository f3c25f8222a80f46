/*
 * Fits the Revert History add to the files of a device. CreateLoader supplies a loader that makes
 * USBThumbnailItem objects, keeps the album's picture checksums for finding duplicates and does
 * not accept missing backup names. Holding the items, handing them to the owner and reporting
 * progress stay with the base classes.
 */
#include "src/import/CmdUSBItemThumbnailAdd.h"

#include "src/items/Collection.h"

IMPLEMENT_DYNAMIC(CmdUSBItemThumbnailAdd, CmdRevertHistoryItemAdd)

CmdUSBItemThumbnailAdd::CmdUSBItemThumbnailAdd(RevertHistoryOwner* owner, UINT undoTextId, BOOL modifiesDocument,
                                               const CStringArray& paths, BOOL includeSubFolders,
                                               const CString& filter, BOOL allowBackups,
                                               const ImportSessionInfo& info)
    : CmdRevertHistoryItemAdd(owner, undoTextId, modifiesDocument, paths, includeSubFolders, filter, allowBackups,
                              info)
{
}

CmdItemAddLoader* CmdUSBItemThumbnailAdd::CreateLoader()
{
    return new CmdUSBItemThumbnailAddLoader(this);
}

CmdUSBItemThumbnailAddLoader::CmdUSBItemThumbnailAddLoader(CmdUSBItemThumbnailAdd* owner)
    : CmdRevertHistoryItemAddLoader(owner, TRUE)
{
    // A device's files are pictures that are there, whatever the camera calls them.
    m_acceptMissingBackupNames = FALSE;
}

AlbumItem* CmdUSBItemThumbnailAddLoader::CreateItem()
{
    return new USBThumbnailItem;
}

void CmdUSBItemThumbnailAddLoader::SetParameters(const CString& discLabel, const CStringArray& paths, BOOL,
                                                 BOOL allowBackups, BOOL includeSubFolders, const CString& filter)
{
    // The caller's setting for removable drives is dropped: even FALSE reaches the base as TRUE.
    // The other arguments pass through unchanged.
    CmdRevertHistoryItemAddLoader::SetParameters(discLabel, paths, TRUE, allowBackups, includeSubFolders, filter);
}
