/*
 * Adds items to the album in one of two ways, chosen by whether the command has paths. Ready items
 * are appended at once in Do. Paths go to a loader, and a timer on a notify window polls it until
 * it has stopped and the main frame is enabled; Complete then records an import session, adds the
 * items, reports failures and duplicates, and drops the loader. A command that added nothing takes
 * itself off the stacks. Undo and Redo work through a delete command made on the first Undo, and
 * do nothing more than the base class while a load is under way.
 */
#include "src/import/CmdItemAdd.h"

#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/document/CmdStack.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/AlbumItemAddHint.h"
#include "src/import/CmdNotifyWnd.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/metadata/MetaDataCollection.h"

IMPLEMENT_DYNAMIC(CmdItemAdd, CmdAlbumDocument)

CmdItemAdd::CmdItemAdd(UINT undoTextId, BOOL modifiesDocument, const CStringArray& paths, BOOL includeSubFolders,
                       const CString& filter, BOOL allowRemovable, BOOL allowBackups, BOOL askAttachedTags,
                       const ImportSessionInfo& info, BOOL showNewItems)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_showNewItems(showNewItems),
      m_allowRemovable(allowRemovable), m_allowBackups(allowBackups), m_includeSubFolders(includeSubFolders),
      m_filter(filter), m_info(info), m_askAttachedTags(askAttachedTags)
{
    m_paths.Copy(paths);
}

// Takes items that already exist, skipping null entries and holding a reference to each. With no
// paths set, Do appends them directly.
CmdItemAdd::CmdItemAdd(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, BOOL showNewItems)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_showNewItems(showNewItems)
{
    for (void* entry : items) {
        auto* item = static_cast<AlbumItem*>(entry);
        if (!item)
            continue;
        item->AddRef();
        m_items.Add(item);
    }
}

CmdItemAdd::~CmdItemAdd()
{
    // The loader was given a pointer to this command, so it goes before anything it could still
    // use.
    CmdItemAdd::ReleaseWorker();
    m_notifyWnd.reset();
    for (INT_PTR i = 0; i < m_subCommands.GetSize(); ++i)
        m_subCommands[i]->Release();
    m_subCommands.RemoveAll();
    if (m_deleteCommand)
        m_deleteCommand->Release();
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_items[i]->Release();
}

namespace {

void BroadcastItemsAdded(const CPtrArray& items, BOOL showNewItems)
{
    AlbumItemAddHint hint(HintItemAdd, HintStepDo, HintReceiverAll, HintModesAny);
    hint.SetItems(items);
    hint.SetAddOption(showNewItems);
    BroadcastToAlbum(hint);
}

} // namespace

void CmdItemAdd::Do()
{
    CmdAlbumDocument::Do();
    if (m_paths.GetSize() > 0) {
        m_notifyWnd = std::make_unique<CmdNotifyWnd>(this);
        // Started before the loader is made: if CreateLoader gives none, the next tick finds that
        // out in OnTimer and removes the command.
        m_notifyWnd->StartTimer(ItemAddTimerMs, ItemAddTimerKey);
        m_loader.reset(CreateLoader());
        if (!m_loader)
            return;
        // Copied files lie in an ordinary folder, so no disc label goes with them; for every other
        // kind the source is the label.
        const CString discLabel = m_info.GetSourceKind() != ImportSourceCopied ? m_info.GetSource() : CString();
        m_loader->SetParameters(discLabel, m_paths, m_allowRemovable, m_allowBackups, m_includeSubFolders, m_filter);
        m_loader->Start();
        return;
    }
    if (g_pAlbumDoc)
        g_pAlbumDoc->AppendItems(m_items);
    BroadcastItemsAdded(m_items, m_showNewItems);
}

CmdItemAddLoader* CmdItemAdd::CreateLoader()
{
    return new CmdItemAddLoader(this);
}

// Holds the completion back while the main frame is disabled; the timer simply asks again at its
// next tick.
BOOL CmdItemAdd::CanFinish()
{
    return IsMainFrameDisabled() ? FALSE : TRUE;
}

void CmdItemAdd::OnTimer(UINT key)
{
    CmdAlbumDocument::OnTimer(key);
    if (key != ItemAddTimerKey || !m_notifyWnd)
        return;
    if (!m_loader) {
        m_notifyWnd.reset();
        // This may drop the last reference, so nothing of the command is used after it.
        RemoveFromStacks();
        return;
    }
    if (IsWorkerRunning(m_loader.get()) || !CanFinish())
        return;
    Complete();
}

void CmdItemAdd::Complete()
{
    // The window goes first, so no later tick can run the completion a second time.
    m_notifyWnd.reset();
    CPtrArray items;
    ItemMetaDataArray metaData;
    const BOOL completed = m_loader->GetResults(items, metaData);
    const BOOL added = completed && items.GetSize() > 0 ? TRUE : FALSE;
    // Made before AddItems, so the session is in the document before the items are; it is taken
    // out again below if nothing was added.
    ImportSession* session = MakeImportSession();
    if (added) {
        m_itemMetaData.Copy(metaData);
        AddItems(items);
        if (g_pAlbumDoc)
            g_pAlbumDoc->SaveSoon();
    } else if (session && g_pAlbumDoc) {
        g_pAlbumDoc->RemoveImportSession(session);
    }
    CPtrArray failed;
    DuplicateItemAddArray duplicates;
    m_loader->GetFailed(failed);
    m_loader->GetDuplicates(duplicates);
    // A completed load reports even when it brought no items, since all of them may have failed or
    // been duplicates.
    if (completed) {
        ShowImportReport(m_info, m_items, failed, duplicates);
        ApplyItemMetadata(m_info, m_items, m_itemMetaData);
    }
    // RemoveFromStacks may drop the last other reference; this one keeps the command alive until
    // the end of the method.
    AddRef();
    m_loader.reset();
    if (!added)
        RemoveFromStacks();
    Release();
}

void CmdItemAdd::RemoveFromStacks()
{
    RemoveFromAlbumStacks(this);
}

// Returns a pointer the caller does not own, or null without a loader or an open album.
ImportSession* CmdItemAdd::MakeImportSession()
{
    if (!m_loader || !g_pAlbumDoc)
        return nullptr;
    auto* session = new ImportSession;
    session->AddRef();
    g_pAlbumDoc->AddImportSession(session);
    CPtrArray loaded, failed, refused;
    ItemMetaDataArray metaData;
    DuplicateItemAddArray duplicates;
    m_loader->GetResults(loaded, metaData);
    m_loader->GetFailed(failed);
    m_loader->GetRefused(refused);
    m_loader->GetDuplicates(duplicates);
    CPtrArray duplicateRecords;
    for (DuplicateItemAdd& record : duplicates)
        duplicateRecords.Add(&record);
    // The duplicate records are passed as addresses into the local array, which must stay
    // unchanged until this call returns.
    session->SetResults(m_info, loaded, failed, refused, duplicateRecords);
    // The document holds the session now.
    session->Release();
    return session;
}

void CmdItemAdd::AddItems(const CPtrArray& items)
{
    // Each item gets its reference and its album position before the append. The append below
    // passes the whole of m_items, which is empty before a load completes, so this must run once
    // per command.
    for (void* entry : items) {
        auto* item = static_cast<AlbumItem*>(entry);
        item->AddRef();
        if (g_pAlbumDoc)
            item->SetAlbumPosition(g_pAlbumDoc->NextItemId());
        m_items.Add(item);
    }
    if (g_pAlbumDoc)
        g_pAlbumDoc->AppendItems(m_items);
    SetDocumentModified();
    BroadcastItemsAdded(m_items, m_showNewItems);
}

void CmdItemAdd::ShowImportReport(const ImportSessionInfo& info, const CPtrArray& items, const CPtrArray& failed,
                                  const DuplicateItemAddArray& duplicates)
{
    if (failed.GetSize() > 0 || duplicates.GetSize() > 0)
        RunImportReport(info, items, failed, duplicates);
}

void CmdItemAdd::Undo()
{
    CmdAlbumDocument::Undo();
    if (IsRunning())
        return;
    // Later commands may build on earlier ones, so they are undone from the last to the first, and
    // before the items themselves are deleted.
    for (INT_PTR i = m_subCommands.GetSize(); i-- > 0;)
        m_subCommands[i]->Undo();
    if (!m_deleteCommand) {
        // Made only once; later rounds switch the same command between Redo and Undo.
        m_deleteCommand = new CmdItemDelete(IDS_ALBUM_ITEMS, GetModifiesDocument(), m_items);
        m_deleteCommand->AddRef();
        m_deleteCommand->Do();
    } else {
        m_deleteCommand->Redo();
    }
}

void CmdItemAdd::Redo()
{
    CmdAlbumDocument::Redo();
    if (IsRunning())
        return;
    // Mirrors Undo: the items must be back before the sub-commands are applied to them again,
    // first to last.
    if (m_deleteCommand)
        m_deleteCommand->Undo();
    for (INT_PTR i = 0; i < m_subCommands.GetSize(); ++i)
        m_subCommands[i]->Redo();
}

BOOL CmdItemAdd::IsRunning()
{
    // The window counts too: it covers the time between the worker's end and Complete, when the
    // results are not yet in the album.
    return IsWorkerRunning(m_loader.get()) || m_notifyWnd ? TRUE : FALSE;
}

BOOL CmdItemAdd::CanUndo()
{
    return AreItemsUnlocked(m_items);
}

// Separate from the destructor so that a derived class can drop the loader in its own destructor,
// before its members go.
void CmdItemAdd::ReleaseWorker()
{
    m_loader.reset();
}

// Takes a reference, released in the destructor, but does not run the command: it only joins later
// undos and redos.
void CmdItemAdd::AddSubCommand(Cmd* command)
{
    if (!command)
        return;
    command->AddRef();
    m_subCommands.Add(command);
}
