#pragma once
// The folder-tree commands that change folders on disk: make a sub-folder, send one to the
// trash with its album items leaving the album, and rename one with its items following.
#include "platform/core/Trash.h"
#include "src/commands/CmdItemDelete.h"
#include "src/commands/CmdItemPath.h"


// A folder name that stays inside its parent: not empty, no separator, not "." or "..".
BOOL IsValidFolderName(const CString& name);
// White space trimmed and one trailing separator removed (never the root's).
CString NormaliseParentFolder(const CString& path);

class CmdCreateSubFolder : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdCreateSubFolder)

public:
    CmdCreateSubFolder(UINT undoTextId, BOOL modifiesDocument, const CString& parentFolder, const CString& name);
    void Do() override;
    // Whether the last Do made the folder.
    BOOL Created() const { return m_created; }

private:
    CString m_parentFolder;
    CString m_name;
    BOOL m_created = FALSE;
};

class CmdDeleteSubFolder : public CmdItemDelete {
    DECLARE_DYNAMIC(CmdDeleteSubFolder)

public:
    CmdDeleteSubFolder(UINT undoTextId, BOOL modifiesDocument, const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                       const CString& parentFolder, const CString& name);
    // The folder goes to the trash and only then do its items leave the album; when the trash
    // refuses (or the name is not a folder name) nothing changes.
    void Do() override;
    // The folder comes back from the trash (whatever took its name meanwhile moved aside) and
    // only then do its items return. When its entry is no longer in the trash nothing changes
    // and the user is told.
    void Undo() override;
    // The folder goes to the trash again and its items leave once more.
    void Redo() override;
    BOOL Trashed() const { return m_trashed; }
    // The trash entry the last delete made.
    const Trash::Entry& GetTrashEntry() const { return m_entry; }

private:
    BOOL SendToTrash();

    CString m_parentFolder;
    CString m_name;
    BOOL m_trashed = FALSE;
    Trash::Entry m_entry;
};

// What a view keeps of a folder's branch across its rename on disk: told before each step with
// the path it starts from, and after it (once the items and hints have followed) with both paths.
// The folder pane installs one so that its expanded rows stay expanded.
class FolderRenameKeeper {
public:
    virtual ~FolderRenameKeeper() = default;
    virtual void BeforeRename(const CString& pathBefore) = 0;
    virtual void AfterRename(const CString& pathBefore, const CString& pathAfter) = 0;
};

// Renames a folder (never onto an existing one) and points the items inside at their new paths.
class CmdRenameSubFolder : public CmdItemRefreshPath {
    DECLARE_DYNAMIC(CmdRenameSubFolder)

public:
    // newPaths is parallel to items.
    CmdRenameSubFolder(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, const CStringArray& newPaths,
                       UINT refreshFlags, BOOL includeLocked, const CString& oldFolder, const CString& newFolder);

    // A rename that fails changes nothing: the items keep pointing where they were.
    void Do() override;
    void Undo() override;
    void Redo() override;

    // Whether the folder is under its new name now.
    BOOL Renamed() const { return m_renamed; }

    // The keeper every rename step tells; null for none. The caller keeps it alive while set.
    static void SetRenameKeeper(FolderRenameKeeper* keeper);
    static FolderRenameKeeper* GetRenameKeeper();

private:
    BOOL Rename(BOOL forward);
    // One step of Do, Undo or Redo: the rename, then the item paths and hints, with the keeper
    // told around them.
    void Step(BOOL forward, int hintStep);
    void SendFolderHint(int step, BOOL forward);

    CString m_oldFolder;
    CString m_newFolder;
    BOOL m_renamed = FALSE;
};
