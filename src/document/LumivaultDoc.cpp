// The album document: construction, its settings, and emptying and rebuilding its contents.
#include "src/document/LumivaultDoc.h"

#include "src/archive/ArchiveHistory.h"
#include "src/archive/MetaDataSync.h"
#include "src/archive/WatchedFolders.h"
#include "src/base/FileHelpers.h"
#include "src/document/DocNotifyWnd.h"
#include "src/document/ThumbnailRebuilds.h"
#include "src/document/Hint.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIconCache.h"

IMPLEMENT_DYNAMIC(LumivaultDoc, CDocument)

namespace {

COleDateTime Today()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

// The program's own writes reach the open album's watched folders, whichever album that is.
class AlbumFileWriteWatch : public FileWriteWatch {
public:
    void SuspendFor(const CStringArray& targets) override
    {
        // The album is looked up on each call, so a write made while none is open is simply not
        // passed on.
        if (WatchedFolders* folders = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetWatchedFolders() : nullptr)
            folders->SuspendFor(targets);
    }
    void ResumeFor(const CStringArray& targets) override
    {
        if (WatchedFolders* folders = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetWatchedFolders() : nullptr)
            folders->ResumeFor(targets);
    }
};

AlbumFileWriteWatch g_albumWriteWatch;

} // namespace

LumivaultDoc::LumivaultDoc()
{
    m_albumDate = Today();
    m_dateStamp = COleDateTime::GetCurrentTime();
    m_ownMetaDataQueue = std::make_unique<MetaDataSync>(this);
    m_metaDataQueue = m_ownMetaDataQueue.get();
    // FreeContents calls Clear on this without a null test, so it must exist for the document's
    // whole life.
    m_thumbnailRebuilds = std::make_unique<ThumbnailRebuilds>();
    ResetContents();
    g_pAlbumDoc = this;
    // The replaced host is kept so that the destructor can put it back.
    m_previousHost = SetAlbumRecordHost(this);
    SetFileWriteWatch(&g_albumWriteWatch);
}

LumivaultDoc::~LumivaultDoc()
{
    // The contents go while this document is still registered as the open album and the record
    // host; both registrations are withdrawn afterwards.
    FreeContents();
    // If another host has been installed since, it stays.
    if (GetAlbumRecordHost() == this)
        SetAlbumRecordHost(m_previousHost);
    if (g_pAlbumDoc == this)
        g_pAlbumDoc = nullptr;
}

void LumivaultDoc::SetSettings(LocalMachine* machine, CurrentUser* user)
{
    m_machine = machine;
    m_user = user;
    // A null machine leaves the current sort order unchanged.
    if (m_machine)
        m_tagSortOrder = m_machine->GetDefaultTagOrder();
}

LocalMachine* LumivaultDoc::GetMachine()
{
    // The fallback is created on first use and then reused until SetSettings supplies another
    // pointer.
    if (!m_machine) {
        m_ownMachine = std::make_unique<LocalMachine>();
        m_machine = m_ownMachine.get();
    }
    return m_machine;
}

CurrentUser* LumivaultDoc::GetUser()
{
    if (!m_user) {
        m_ownUser = std::make_unique<CurrentUser>();
        m_user = m_ownUser.get();
    }
    return m_user;
}

void LumivaultDoc::ResetContents()
{
    // The stacks go before anything their commands may refer to.
    m_undo.reset();
    m_redo.reset();
    m_viewBack.reset();
    m_viewForward.reset();
    m_undo = std::make_unique<CmdStack>(FALSE);
    m_redo = std::make_unique<CmdStack>(TRUE);
    m_viewBack = std::make_unique<CmdStack>(FALSE);
    m_viewForward = std::make_unique<CmdStack>(TRUE);
    m_loadItems = std::make_unique<AlbumLoadItems>();
}

// Releases everything the album holds but builds nothing, leaving the stacks and most parts null.
// DeleteContents must rebuild them before the document is used again; the destructor stops here.
void LumivaultDoc::FreeContents()
{
    m_missingThumbnailsDue = false;
    m_thumbnailRebuilds->Clear();
    // Destroying the window early ends its timers before the contents that a tick would work on
    // are gone.
    m_notifyWnd.reset();
    m_undo.reset();
    m_redo.reset();
    m_viewBack.reset();
    m_viewForward.reset();
    // Poster frames share one cache pointer. It is cleared before the cache is destroyed, and only
    // if it still points at this document's cache.
    if (m_thumbCache && AlbumItemPosterFrame::GetThumbnailCache() == m_thumbCache.get())
        AlbumItemPosterFrame::SetThumbnailCache(nullptr);
    m_thumbCache.reset();
    m_items.RemoveAll();
    m_tags.RemoveAll();
    m_sessions.RemoveAll();
    delete m_watchedFolders;
    m_watchedFolders = nullptr;
    delete m_diary;
    m_diary = nullptr;
    delete m_events;
    m_events = nullptr;
    delete m_archiveHistory;
    m_archiveHistory = nullptr;
    m_loadItems.reset();
    m_nextItemId = 0;
    delete m_tagIconCache;
    m_tagIconCache = nullptr;
    if (m_cancelPanoramaRequest)
        m_cancelPanoramaRequest();
}

// Frees the old album, then builds the new one in dependency order: each part is created before
// the step that fills it.
void LumivaultDoc::DeleteContents()
{
    FreeContents();
    m_notifyWnd = std::make_unique<DocNotifyWnd>(this);
    // The setting is in minutes and the timer takes milliseconds: 10 minutes become 600000.
    if (CurrentUser* user = GetUser(); user->GetDocumentTimer())
        m_notifyWnd->StartTimer(static_cast<UINT>(user->GetDocumentTimerMinutes()) * 60000u, PeriodicSaveKey);
    ResetContents();
    m_thumbCache = std::make_unique<CompressedBitmapCache>(*GetUser());
    AlbumItemPosterFrame::SetThumbnailCache(m_thumbCache.get());
    // Both sinks capture this document, which is sound because the document owns the cache and so
    // outlives it.
    m_thumbCache->SetHintSink([this](int hintId, const CArray<GUID>& keys) { BroadcastCacheHint(hintId, keys); });
    m_thumbCache->SetProblemSink([this](int problem) { ReportThumbnailCacheProblem(problem); });
    m_diary = new AlbumDiary;
    m_events = new AlbumEvents;
    m_archiveHistory = new ArchiveHistory;
    m_watchedFolders = new WatchedFolders;
    ReplaceMetaDataSync();
    m_tagIconCache = new AlbumItemTagIconCache;
    LoadTagIconFolder();
    CreateDefaultTags();
    CreateDefaultEvents();
    SetDefaultWatchedFolders();
    // 126 is HintReceiverAll and mask 0 narrows nothing, so every receiver kind is addressed. The
    // hint goes out last, so that receivers reading the document find the defaults in place.
    Hint hint(HintDocumentCleared, HintStepNone, 126, 0);
    BroadcastHint(HintBroadcastCode, &hint);
}

void LumivaultDoc::ReplaceMetaDataSync()
{
    // The old service stops its thread as it goes; a queue given by a test stays in place.
    const bool own = m_metaDataQueue == m_ownMetaDataQueue.get();
    // Ownership had to be tested before this reset: afterwards the owned pointer is null, the test
    // would fail, and m_metaDataQueue would keep pointing at the destroyed service.
    m_ownMetaDataQueue.reset();
    m_ownMetaDataQueue = std::make_unique<MetaDataSync>(this);
    if (own)
        m_metaDataQueue = m_ownMetaDataQueue.get();
    // The new service starts even when another queue is installed.
    m_ownMetaDataQueue->Start();
}

// Appends to the list without emptying it first.
void LumivaultDoc::GetDefaultEvents(CPtrArray& out)
{
    LocalMachine* machine = GetMachine();
    for (int i = 0; i < machine->GetDefaultEventCount(); ++i)
        out.Add(machine->GetDefaultEvent(i));
}

void LumivaultDoc::CreateDefaultEvents()
{
    // DeleteContents has already made an events object, which is replaced here, so a pointer taken
    // from GetEvents before this call no longer holds.
    delete m_events;
    m_events = new AlbumEvents;
    CPtrArray defaults;
    GetDefaultEvents(defaults);
    m_events->AddDefaultEvents(defaults);
}

// Expects m_watchedFolders to exist already; the default list holds just the user's pictures
// folder.
void LumivaultDoc::SetDefaultWatchedFolders()
{
    CStringArray folders;
    folders.Add(GetUser()->GetPicturesFolder());
    m_watchedFolders->SetFolders(1, FALSE, folders);
}
