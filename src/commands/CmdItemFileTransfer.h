#pragma once
// The file copy and file move commands and the plan they share: where each item's file (and
// the kept originals of edited photos) lands in the target folder, which existing files the
// user agreed to overwrite, and "Copy of " names for files that would land on each other.
#include "outside/kernel/RefCount.h"
#include "src/commands/FileCommandSupport.h"
#include "src/document/Cmd.h"
#include "src/items/AlbumItemStatus.h"

#include <memory>
#include <utility>
#include <vector>

inline constexpr UINT IDS_COPY_FILES = 213;
inline constexpr UINT IDS_FILE_ALREADY_EXISTS = 220;
inline constexpr UINT IDS_COPY_MOVE_FAILED = 221;
inline constexpr UINT IDS_COPY_OF = 222;
inline constexpr UINT IDS_ALREADY_EXISTS_OVERWRITE = 404;

class FileTransferPlan {
public:
    using PathPair = std::pair<CString, CString>; // (source, destination)

    FileTransferPlan() = default;
    FileTransferPlan(const FileTransferPlan&) = delete;
    FileTransferPlan& operator=(const FileTransferPlan&) = delete;
    ~FileTransferPlan();

    // The whole plan, questions included; items holding a lock in lockMask are left out.
    void Build(const CPtrArray& items, const CString& targetFolder, BOOL preserveFolders, DWORD lockMask);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    AlbumItem* GetItem(int index) const { return m_entries[index].first; }
    const CString& GetDestination(int index) const { return m_entries[index].second; }
    // The item's file as it was when the plan was made.
    CString GetSource(int index) const { return m_snapshots[index].GetFileName(); }
    const std::vector<PathPair>& GetKeptOriginals(int index) const { return m_keptOriginals[index]; }
    const CStringArray& GetOverwriteList() const { return m_overwrite; }
    const CString& GetTargetFolder() const { return m_targetFolder; }
    BOOL HasWork() const { return m_hasWork; }
    void ClearWork() { m_hasWork = FALSE; }
    void GetItems(CPtrArray& out) const;

private:
    CString MakeDestinationPath(const CString& source) const;
    void PlanItemDestinations();
    void PlanRevertDestinations();
    void DropSelfCopies();
    void ResolveConflicts();
    // With avoidExisting the name is also made free of files already on disk.
    CString MakeUniqueName(const CString& name, const CStringArray& planned, BOOL avoidExisting) const;
    BOOL IsPlanSource(const CString& path) const;
    void DropEntry(int index);

    std::vector<std::pair<Kernel::CPtr<AlbumItem>, CString>> m_entries;
    std::vector<AlbumItemStatus> m_snapshots;
    std::vector<std::vector<PathPair>> m_keptOriginals;
    CString m_targetFolder;
    BOOL m_hasWork = FALSE;
    BOOL m_preserveFolders = FALSE;
    CStringArray m_overwrite;
    int m_commonFolderLength = 0;
};

// Copies the items' files into a folder; run once, not undone.
class CmdItemCopyFile : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemCopyFile)

public:
    CmdItemCopyFile(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, const CString& targetFolder,
                    BOOL preserveFolders);

    void Do() override;
    BOOL CanUndo() override;
    BOOL CanRedo() override { return CanUndo(); }

    const FileTransferPlan& GetPlan() const { return m_plan; }
    BOOL HasWork() const { return m_plan.HasWork(); }

private:
    FileTransferPlan m_plan;
};

// Moves the items' files and kept originals into a folder and points the items there; undone
// by moving them back.
class CmdItemMoveFile : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemMoveFile)

public:
    CmdItemMoveFile(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, const CString& targetFolder,
                    BOOL preserveFolders);
    ~CmdItemMoveFile() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    BOOL CanUndo() override;
    BOOL CanRedo() override { return CanUndo(); }

    const FileTransferPlan& GetPlan() const { return m_plan; }
    BOOL HasWork() const { return m_plan.HasWork(); }

private:
    void Run(int step);
    BOOL MoveForward();
    BOOL MoveBack();
    void RepointItems(BOOL forward);

    FileTransferPlan m_plan;
    // The files the move replaced at the destinations, kept until the command goes away.
    std::unique_ptr<SetAsideFiles> m_replaced;
};
