#pragma once
// The commands that change which file an item stands for, or bring its record up to date
// with the file: repointing with status rebuild, status refresh, temporary-copy links, and
// plain path changes.
#include "outside/2d/O2DLt.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "src/base/CountedList.h"
#include "src/document/Cmd.h"
#include "src/items/AlbumItemStatus.h"

#include <vector>

class TempAlbumItem;


using TransformList = CArray<O2DLtGeneral, const O2DLtGeneral&>;

class CmdItemRefreshPath : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemRefreshPath)

public:
    // Flags 0x37, each item taking the transform of its index.
    CmdItemRefreshPath(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, const CStringArray& newPaths,
                       const TransformList& newTransforms, BOOL includeLocked);
    // flags are RefreshPathFlags bits.
    CmdItemRefreshPath(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, const CStringArray& newPaths,
                       DWORD flags, BOOL includeLocked);

    void Do() override;
    void Undo() override;
    void Redo() override;
    BOOL CanUndo() override;
    BOOL CanRedo() override;

    virtual void ApplyPaths();
    virtual void RestoreStatuses();
    virtual void ReapplyPaths();

protected:
    const CountedList<AlbumItem>& GetItems() const { return m_items; }

private:
    // An item's thumbnail key and checksum, as its poster frame named them.
    struct PosterFrameRecord {
        BOOL present = FALSE;
        GUID key = GUID_NULL;
        DWORD crc = 0xFFFFFFFFu;
    };
    static PosterFrameRecord RecordPosterFrame(const AlbumItem& item);
    // Rebuilds the item's thumbnail from its file; when the file gives none, the poster frame
    // names the recorded thumbnail again.
    static void RebuildPosterFrameOrKeep(AlbumItem& item, const PosterFrameRecord& kept);

    void TakeItems(const CPtrArray& items, const CStringArray& newPaths, const TransformList* newTransforms);
    void Run(void (CmdItemRefreshPath::*work)(), int step);

    CArray<AlbumItemStatus, const AlbumItemStatus&> m_oldStatuses;
    TransformList m_oldTransforms;
    std::vector<PosterFrameRecord> m_oldPosterFrames;
    TransformList m_newTransforms;
    CountedList<AlbumItem> m_items;
    CStringArray m_newPaths;
    DWORD m_flags;
    BOOL m_includeLocked;
};

class CmdItemRefreshStatus : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemRefreshStatus)

public:
    // Each item keeps its own display transform.
    CmdItemRefreshStatus(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, BOOL refreshAll,
                         BOOL includeLocked);
    CmdItemRefreshStatus(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                         const TransformList& transforms, BOOL refreshAll, BOOL includeLocked);

    void Do() override;

private:
    CountedList<AlbumItem> m_items;
    TransformList m_transforms;
    BOOL m_includeLocked;
    BOOL m_refreshAll;
};

class CmdItemSetLinkPath : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemSetLinkPath)

public:
    // links is parallel to items (TempAlbumItem*).
    CmdItemSetLinkPath(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, const CPtrArray& links);
    // The links this command applied end with it.
    ~CmdItemSetLinkPath() override;

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void ReleaseLinks();

    CountedList<AlbumItem> m_items;
    CPtrArray m_links;
    BOOL m_applied = FALSE;
};

class CmdItemSetPath : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemSetPath)

public:
    CmdItemSetPath(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, const CStringArray& newPaths);

    void Do() override;

private:
    CountedList<AlbumItem> m_items;
    CStringArray m_newPaths;
};
