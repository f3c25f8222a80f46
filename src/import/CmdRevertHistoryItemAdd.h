#pragma once
// CmdRevertHistoryItemAdd: the add machinery run over the kept copies of an edited photo for the
// Revert History Manager: the items go to the window, never into the album, no import is
// recorded, and its loader's progress becomes the window's status reports.
#include "src/import/CmdItemAdd.h"

class RevertHistoryOwner;

class CmdRevertHistoryItemAdd : public CmdItemAdd {
    DECLARE_DYNAMIC(CmdRevertHistoryItemAdd)

public:
    // The owner is not counted; it outlives the command.
    CmdRevertHistoryItemAdd(RevertHistoryOwner* owner, UINT undoTextId, BOOL modifiesDocument,
                            const CStringArray& paths, BOOL includeSubFolders, const CString& filter,
                            BOOL allowBackups, const ImportSessionInfo& info);
    ~CmdRevertHistoryItemAdd() override;

    void Undo() override {}
    void Redo() override {}
    void AddItems(const CPtrArray& items) override;
    ImportSession* MakeImportSession() override { return nullptr; }
    void ShowImportReport(const ImportSessionInfo&, const CPtrArray&, const CPtrArray&,
                          const DuplicateItemAddArray&) override
    {
    }
    void ApplyItemMetadata(const ImportSessionInfo&, const CPtrArray&, const ItemMetaDataArray&) override {}
    CmdItemAddLoader* CreateLoader() override;
    // The owner is itself a modal window.
    BOOL CanFinish() override { return TRUE; }

    RevertHistoryOwner* GetOwner() const { return m_owner; }

private:
    RevertHistoryOwner* m_owner;
    // One reference each on the items handed to the owner.
    CPtrArray m_heldItems;
};

// The loader of kept copies: every copy is loaded (kept names, even of files that are gone, are
// accepted), none is compared with the album's paths, pictures or other adds; progress shows no
// window. A kept original whose picture an album photo also has is still one of the photo's
// originals, so it is shown. Loaders for other windows may still leave out the album's pictures.
class CmdRevertHistoryItemAddLoader : public CmdItemAddLoader {
public:
    explicit CmdRevertHistoryItemAddLoader(CmdRevertHistoryItemAdd* owner, BOOL leaveOutAlbumPictures = FALSE);

    AlbumItem* CreateItem() override;
    BOOL IsInAlbum(const CString&) override { return FALSE; }
    BOOL ShowBar(BOOL showThumbnail) override;
    BOOL HideBar() override;
    BOOL SetRange(int lower, int upper) override;
    BOOL SetPos(int position) override;
    BOOL SetText(CString) override { return TRUE; }
    BOOL SetBitmap(Kernel::CPtr<Kernel::CBaseBitmap>) override { return TRUE; }
    ProgressThreadBar* CreateBar() override { return nullptr; }
    // The report of the active flag, range and position to the owner window.
    virtual void PostStatus();

private:
    CmdRevertHistoryItemAdd* m_revertOwner;
    int m_statusPosition = 0;
    int m_statusLow = 0;
    int m_statusHigh = 0;
    BOOL m_statusActive = FALSE;
};
