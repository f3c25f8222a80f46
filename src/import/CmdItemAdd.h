#pragma once
// CmdItemAdd: the undoable command through which files become album items. In its path form a
// loader thread makes the items and the completion, polled on the UI thread, records the import,
// inserts them, reports and imports their metadata; in its item form it inserts ready items.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "src/commands/CmdItemDelete.h"
#include "src/document/Cmd.h"
#include "src/import/CmdItemAddLoader.h"
#include "src/import/ImportDialogRunners.h"
#include "src/import/ImportSessionInfo.h"

#include <memory>

class AlbumItem;
class CmdNotifyWnd;
class ImportSession;

// The key of the completion timer and its period.
inline constexpr UINT ItemAddTimerKey = 134;
inline constexpr UINT ItemAddTimerMs = 1000;

class CmdItemAdd : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemAdd)

public:
    // Path form: the files and folders to load.
    CmdItemAdd(UINT undoTextId, BOOL modifiesDocument, const CStringArray& paths, BOOL includeSubFolders,
               const CString& filter, BOOL allowRemovable, BOOL allowBackups, BOOL askAttachedTags,
               const ImportSessionInfo& info, BOOL showNewItems = TRUE);
    // Item form: items already made and numbered; each gets one reference.
    CmdItemAdd(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, BOOL showNewItems = TRUE);
    ~CmdItemAdd() override;
    CmdItemAdd(const CmdItemAdd&) = delete;
    CmdItemAdd& operator=(const CmdItemAdd&) = delete;

    void Do() override;
    void Undo() override;
    void Redo() override;
    BOOL IsRunning() override;
    BOOL CanUndo() override;
    void ReleaseWorker() override;
    void OnTimer(UINT key) override;

    virtual void AddItems(const CPtrArray& items);
    virtual ImportSession* MakeImportSession();
    virtual void ShowImportReport(const ImportSessionInfo& info, const CPtrArray& items, const CPtrArray& failed,
                                  const DuplicateItemAddArray& duplicates);
    virtual void ApplyItemMetadata(const ImportSessionInfo& info, const CPtrArray& items,
                                   const ItemMetaDataArray& metaData);
    virtual CmdItemAddLoader* CreateLoader();
    virtual BOOL CanFinish();

    // Takes a reference; null is ignored.
    void AddSubCommand(Cmd* command);
    // Replaces the list by its tags and all their ancestors, sorted and without repeats, but only
    // when some tag or ancestor came twice; otherwise the list stays as the keywords mapped it.
    static void AddTagAncestors(CPtrArray& tags);

    const CPtrArray& GetItems() const { return m_items; }
    int GetSubCommandCount() const { return static_cast<int>(m_subCommands.GetSize()); }
    Cmd* GetSubCommand(int index) const { return m_subCommands[index]; }
    CmdItemAddLoader* GetLoader() const { return m_loader.get(); }
    CmdNotifyWnd* GetNotifyWnd() const { return m_notifyWnd.get(); }
    const ImportSessionInfo& GetInfo() const { return m_info; }

private:
    void Complete();
    void RemoveFromStacks();

    BOOL m_showNewItems;
    CStringArray m_paths;
    CTypedPtrArray<CPtrArray, AlbumItem*> m_items;
    ItemMetaDataArray m_itemMetaData;
    BOOL m_allowRemovable = FALSE;
    BOOL m_allowBackups = FALSE;
    BOOL m_includeSubFolders = FALSE;
    CString m_filter;
    ImportSessionInfo m_info;
    std::unique_ptr<CmdItemAddLoader> m_loader;
    std::unique_ptr<CmdNotifyWnd> m_notifyWnd;
    CmdItemDelete* m_deleteCommand = nullptr;
    BOOL m_askAttachedTags = TRUE;
    CTypedPtrArray<CPtrArray, Cmd*> m_subCommands;
};
