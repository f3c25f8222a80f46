#pragma once
// CmdItemDelete: takes items out of the album and out of the import sessions that brought
// them, keeping both so that undo puts them back exactly as they were. Files are not touched.
#include "outside/kernel/RefCount.h"
#include "src/base/CountedList.h"
#include "src/document/Cmd.h"

#include <memory>
#include <vector>

class ImportSession;

inline constexpr UINT IDS_ALBUM_ITEMS = 108;

class CmdItemDelete : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemDelete)

public:
    struct tagSession {
        Kernel::CPtr<ImportSession> session;
        CountedList<AlbumItem> items;
    };

    // Items that hold any lock are left out.
    CmdItemDelete(UINT undoTextId, BOOL modifiesDocument, const CTypedPtrArray<CPtrArray, AlbumItem*>& items);
    ~CmdItemDelete() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    BOOL CanUndo() override;
    BOOL CanRedo() override;

    // Appends the loose items, then the items of each session record.
    void GetAllItems(CPtrArray& out) const;
    BOOL HoldsItems() const;

protected:
    void RemoveFromAlbum(int step);

private:
    // Records in the order their sessions were first met.
    std::vector<std::unique_ptr<tagSession>> m_sessions;
    CountedList<AlbumItem> m_looseItems;
};
