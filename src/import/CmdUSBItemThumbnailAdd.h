#pragma once
// CmdUSBItemThumbnailAdd: the add machinery run over the files of a camera, card or USB drive for
// the device thumbnail dialog: the items go to the dialog, never into the album, no import is
// recorded, and the loader's progress becomes the dialog's status reports. The dialog is its
// owner the way the Revert History Manager owns its add (RevertHistoryOwner).
#include "src/import/CmdRevertHistoryItemAdd.h"

class CmdUSBItemThumbnailAdd : public CmdRevertHistoryItemAdd {
    DECLARE_DYNAMIC(CmdUSBItemThumbnailAdd)

public:
    // Removable drives allowed, attached tags asked about and new items shown, as the dialog
    // passes them; the owner is not counted.
    CmdUSBItemThumbnailAdd(RevertHistoryOwner* owner, UINT undoTextId, BOOL modifiesDocument, const CStringArray& paths,
                           BOOL includeSubFolders, const CString& filter, BOOL allowBackups,
                           const ImportSessionInfo& info);

    CmdItemAddLoader* CreateLoader() override;
};

// The device's loader: every file is loaded as a USBThumbnailItem, none is compared by path with
// the album, other adds or each other; only the album's pictures still make duplicates.
class CmdUSBItemThumbnailAddLoader : public CmdRevertHistoryItemAddLoader {
public:
    explicit CmdUSBItemThumbnailAddLoader(CmdUSBItemThumbnailAdd* owner);

    AlbumItem* CreateItem() override;
    // The photos lie on the device, so removable drives are always allowed.
    void SetParameters(const CString& discLabel, const CStringArray& paths, BOOL allowRemovable, BOOL allowBackups,
                       BOOL includeSubFolders, const CString& filter) override;
};
