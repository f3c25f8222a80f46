#pragma once
// CmdAlbumItemPrepare: the undoable command that prepares temporary copies of album items with
// their pending changes and, where they are written back, replaces the items' files with them,
// keeping the originals in the revert history; Undo puts the originals back, Redo does the
// work again. CmdAlbumItemPrepareThread is its worker, which rolls a stopped step back.
#include "outside/2d/O2DLt.h"
#include "platform/core/Collections.h"
#include "src/actions/CmdAlbumItemCreateTempItem.h"
#include "src/actions/PrepareFlags.h"

#include <memory>
#include <unordered_map>

class CmdItemAddRevertRecord;
class MetaDataSyncItem;
class PreparedTempItem;

using PrepareFlagArray = CArray<DWORD, DWORD>;

// Preparation hands this to the lossless JPEG test and transform: only a picture whose sides are
// whole blocks turns without decoding, as a lossless turn of any other would cut its edge blocks.
inline constexpr BOOL LosslessJpegTransforms = FALSE;

class CmdAlbumItemPrepare : public CmdAlbumItemCreateTempItem {
    DECLARE_DYNAMIC(CmdAlbumItemPrepare)

public:
    // requestedFlags holds one value per item, in the items' order.
    CmdAlbumItemPrepare(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                        const PrepareFlagArray& requestedFlags);
    ~CmdAlbumItemPrepare() override;

    // The items it replaces files of take no lock of any kind meanwhile.
    BOOL AreItemsFree() override { return AreItemsUnlocked(m_items.Items()); }
    void LockItems() override;
    void CommitCreatedItems(BOOL& keepRunning) override;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override;
    // FALSE once the album-side updates are no longer to be made.
    virtual BOOL ShouldUpdateItems() { return TRUE; }
    // Which requested flags apply to the item and which of those require work.
    virtual void GetPrepareFlags(const AlbumItem* item, DWORD requested, DWORD& applicable, DWORD& required);
    // Whether the step's replacement of the item's file goes into the revert history; writeFlags
    // are what the item's Write did (PreparedTempItem::WriteFlags).
    virtual BOOL NeedsRevertRecord(AlbumItem* item, DWORD requested, DWORD applicable, DWORD required,
                                   DWORD writeFlags);

    BOOL FindItemIndex(const AlbumItem* item, int& index) const;
    BOOL GetItemFlags(const AlbumItem* item, DWORD& requested, DWORD& applicable, DWORD& required) const;
    // The item's display transform as it was when the command locked it; FALSE without one.
    BOOL GetTransform(const AlbumItem* item, O2DLtGeneral& transform) const;
    // The items whose temporary item is prepared: in the command's order.
    void GetPreparedItems(CPtrArray& out) const;
    // The album's metadata to write into the item's file, or null.
    const MetaDataSyncItem* GetSyncItem(const AlbumItem* item) const;
    // Records, for the locked items, the metadata to write, their display transforms and their
    // modified metadata fields.
    void CollectSyncData(BOOL clear);
    // The notice about changed photos, unless the user silenced it.
    static void ShowCorrectedPhotoNotice();
    // Shows the notice modally; TRUE when the user wants to be told again. Null puts back the
    // notice dialog.
    using NoticeRunner = BOOL (*)();
    static void SetNoticeRunner(NoticeRunner runner);
    DWORD GetModifiedFields(int index) const { return m_modifiedFields[index]; }
    // The JPEG quality factor of the user's setting, read when the step began.
    int GetJpegQualityFactor() const { return m_jpegQualityFactor; }
    CmdItemAddRevertRecord* GetRevertCommand() const { return m_revertCommand; }

protected:
    PreparedTempItem* GetPreparedTempItem(AlbumItem* item) const;

    PrepareFlagArray m_requestedFlags;
    PrepareFlagArray m_applicableFlags;
    PrepareFlagArray m_requiredFlags;
    PrepareFlagArray m_modifiedFields;
    std::unordered_map<const AlbumItem*, std::unique_ptr<MetaDataSyncItem>> m_syncItems;
    CMap<AlbumItem*, AlbumItem*, O2DLtGeneral, const O2DLtGeneral&> m_transforms;
    CmdItemAddRevertRecord* m_revertCommand = nullptr;
    int m_jpegQualityFactor = 27;
};

class CmdAlbumItemPrepareThread : public CmdAlbumItemCreateTempItemThread {
public:
    using CmdAlbumItemCreateTempItemThread::CmdAlbumItemCreateTempItemThread;

    CString GetProgressText(long number, long count) override;
    // The base loop; a stopped step is rolled back, newest item first, without stop checks.
    int ProcessItems(DWORD thumbnailIntervalMs, DWORD positionIntervalMs) override;
    void ProcessItem(int index) override;
    CreatedTempItem* CreateTempItem(AlbumItem* item) override;
    // Prepares or re-applies one item.
    virtual void RedoItem(int index);
    // Puts one item's original back.
    virtual void UndoItem(int index);
    virtual CString GetRevertText(long number, long count);
    void ClearRedoCopies();

protected:
    PreparedTempItem* GetPreparedItem(int index);
};
