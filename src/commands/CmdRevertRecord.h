#pragma once
// The commands on the kept originals of edited photos: add records, delete them (their files
// go to the trash once the deletion can no longer be undone), repair their paths, and revert
// a photo to one of them with its current file kept aside for undo.
#include "outside/2d/O2DLt.h"
#include "outside/kernel/RefCount.h"
#include "src/base/CountedList.h"
#include "src/document/Cmd.h"
#include "src/items/RevertHistory.h"

#include <tuple>
#include <utility>
#include <vector>


class CmdItemDeleteRevertRecord;

using RevertRecord = std::pair<AlbumItem*, CString>;

class CmdItemAddRevertRecord : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemAddRevertRecord)

public:
    // paths is parallel to items; unparallel lists keep nothing.
    CmdItemAddRevertRecord(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, const CStringArray& paths);
    ~CmdItemAddRevertRecord() override;

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    CountedList<AlbumItem> m_items;
    CStringArray m_paths;
    std::vector<RevertRecord> m_added;
    CmdItemDeleteRevertRecord* m_undo = nullptr;
};

class CmdItemDeleteRevertRecord : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemDeleteRevertRecord)

public:
    CmdItemDeleteRevertRecord(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                              const CStringArray& paths);
    // With the records out of the histories their files go to the trash; a file the trash
    // refuses stays where it is.
    ~CmdItemDeleteRevertRecord() override;

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    CountedList<AlbumItem> m_items;
    CStringArray m_paths;
    BOOL m_removed = TRUE;
    std::vector<RevertRecord> m_removedRecords;
    std::vector<int> m_removedAt; // each record's position in its history when it was removed
};

class CmdItemSetRevertRecordPath : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemSetRevertRecordPath)

public:
    using PathChanges = std::vector<std::pair<CString, CString>>; // (old path, new path)
    CmdItemSetRevertRecordPath(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                               const std::vector<PathChanges>& changes);

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    CountedList<AlbumItem> m_items;
    std::vector<PathChanges> m_asked;
    std::vector<std::tuple<AlbumItem*, CString, CString>> m_made;
};

class CmdItemRevert : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemRevert)

public:
    // revertItems is parallel to items: the kept original to put back for each.
    CmdItemRevert(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                  const CArray<Kernel::CPtr<RevertItem>>& revertItems);
    // The temporary copies hold the versions the revert replaced: while the revert stands
    // they go to the trash, after an undo they are deleted.
    ~CmdItemRevert() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    BOOL CanUndo() override;
    BOOL CanRedo() override { return CanUndo(); }

    INT_PTR GetCount() const { return m_items.GetSize(); }

private:
    void Run(int step);

    CountedList<AlbumItem> m_items;
    CStringArray m_keptOriginals;
    CStringArray m_tempCopies;
    std::vector<O2DLtGeneral> m_transforms;
    CStringArray m_fileNames;
    BOOL m_reverted = FALSE;
};
