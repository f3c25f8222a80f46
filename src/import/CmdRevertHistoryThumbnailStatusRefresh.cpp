/*
 * Reloads the status and thumbnail of a list of items without blocking the UI thread. Do starts a
 * timer window and a worker; the worker's InitInstance goes through the file names in order and
 * appends one entry for each, while each timer tick takes the finished entries with TakeResults
 * and applies them to the items. The two threads share the result vectors and counters under the
 * worker's m_lock, and an entry finds its item by position alone, so both lists must keep the same
 * order. When a tick finds no results and the thread has ended, Finish takes everything down.
 */
#include "src/import/CmdRevertHistoryThumbnailStatusRefresh.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/commands/ItemCommandHints.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/import/CmdNotifyWnd.h"
#include "src/import/RevertHistoryOwner.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/PosterFrames.h"
#include "src/metadata/MetaDataCollection.h"

IMPLEMENT_DYNAMIC(CmdRevertHistoryThumbnailStatusRefresh, CmdAlbumDocument)

namespace {

// The longest a timer tick may hold up the UI thread waiting for the worker's results.
constexpr DWORD ResultsLockMs = 100;

} // namespace

// --- the command ---

CmdRevertHistoryThumbnailStatusRefresh::CmdRevertHistoryThumbnailStatusRefresh(RevertHistoryOwner* owner,
                                                                               UINT undoTextId,
                                                                               BOOL modifiesDocument,
                                                                               const CPtrArray& items)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_owner(owner)
{
    for (void* entry : items)
        if (auto* item = static_cast<AlbumItem*>(entry)) {
            item->AddRef();
            m_items.Add(item);
        }
}

CmdRevertHistoryThumbnailStatusRefresh::~CmdRevertHistoryThumbnailStatusRefresh()
{
    // The worker goes first: its destructor waits for the thread, which still calls back into this
    // command through a plain pointer. The window and the items follow once nothing can use them
    // from the thread.
    CmdRevertHistoryThumbnailStatusRefresh::ReleaseWorker();
    m_notifyWnd.reset();
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_items[i]->Release();
}

void CmdRevertHistoryThumbnailStatusRefresh::Do()
{
    CmdAlbumDocument::Do();
    // With no items neither window nor worker is made, so IsRunning stays FALSE.
    if (m_items.GetSize() == 0)
        return;
    m_notifyWnd = std::make_unique<CmdNotifyWnd>(this);
    m_notifyWnd->StartTimer(RevertHistoryRefreshTimerMs, RevertHistoryRefreshTimerKey);
    // The timer already runs here, so if CreateWorker gives null the next tick finds no worker and
    // removes the command from the stacks.
    m_worker.reset(CreateWorker());
    if (!m_worker)
        return;
    CStringArray names;
    // An item without a status still adds an empty name, because entry i of the worker must stand
    // for item i.
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        const AlbumItemStatus* status = m_items[i]->GetStatus();
        names.Add(status ? status->GetFileName(FALSE) : CString());
    }
    m_worker->SetFiles(names);
    m_worker->Start();
}

CmdRevertHistoryThumbnailStatusInfo* CmdRevertHistoryThumbnailStatusRefresh::CreateWorker()
{
    return new CmdRevertHistoryThumbnailStatusInfo(this);
}

BOOL CmdRevertHistoryThumbnailStatusRefresh::IsRunning()
{
    // The window counts too: the thread may have ended while its last results still wait for a
    // tick, and the command is done only when Finish has deleted the window.
    return (m_worker && m_worker->IsThreadRunning()) || m_notifyWnd ? TRUE : FALSE;
}

void CmdRevertHistoryThumbnailStatusRefresh::ReleaseWorker()
{
    m_worker.reset();
}

void CmdRevertHistoryThumbnailStatusRefresh::OnTimer(UINT key)
{
    CmdAlbumDocument::OnTimer(key);
    if (key != RevertHistoryRefreshTimerKey)
        return;
    // Reached after ReleaseWorker or when no worker was made. Removal from the stacks may drop the
    // last reference to this command, so no member is touched after it.
    if (!m_worker) {
        m_notifyWnd.reset();
        RemoveFromAlbumStacks(this);
        return;
    }
    int start = 0, pending = 0;
    std::vector<AlbumItemStatus*> statuses;
    std::vector<Kernel::CPtr<LtUserMemBitmap>> thumbnails;
    if (m_worker->TakeResults(start, pending, statuses, thumbnails)) {
        CPtrArray updated;
        for (std::size_t i = 0; i < statuses.size(); ++i) {
            // Start is the number of entries delivered in earlier batches: with start 3, entry 1
            // belongs to item 4. A null status means the file gave no thumbnail, and its item
            // keeps what it had.
            const INT_PTR index = start + static_cast<INT_PTR>(i);
            if (!statuses[i] || index >= m_items.GetSize())
                continue;
            AlbumItem* item = m_items[index];
            if (AlbumItemStatus* status = item->GetStatus()) {
                status->CopyFrom(*statuses[i]);
                // Set after the copy, so the status points to this item whatever CopyFrom brought
                // over.
                status->SetOwner(item);
            }
            AlbumItemPosterFrame* frame = item->GetPosterFrame() ? item->GetPosterFrame() : item->CreatePosterFrame();
            frame->SetHeldThumbnail(thumbnails[i]);
            const O2DLtGeneral transform = item->GetDisplayTransform();
            item->SetTransform(transform);
            updated.Add(item);
        }
        // The items took copies, so each status is freed here, those of skipped entries included;
        // deleting a null entry does nothing.
        for (AlbumItemStatus* status : statuses)
            delete status;
        BroadcastItems(updated);
        return;
    }
    // Checked only on a tick that brought no batch, so the end comes at the earliest one tick
    // after the last delivery.
    if (!m_worker->IsThreadRunning())
        Finish();
}

void CmdRevertHistoryThumbnailStatusRefresh::Finish()
{
    m_notifyWnd.reset();
    // Removal from the stacks may release the last other reference, and BroadcastItems still has
    // to run. The closing Release may therefore delete the command and must stay last.
    AddRef();
    // Read before the reset below deletes the worker. A refresh that was stopped, or whose thread
    // never started, is taken off the stacks; a completed one stays.
    const BOOL completed = m_worker->IsCompleted();
    m_worker.reset();
    if (!completed)
        RemoveFromAlbumStacks(this);
    BroadcastItems(CPtrArray());
    Release();
}

void CmdRevertHistoryThumbnailStatusRefresh::BroadcastItems(const CPtrArray& items)
{
    RevertHistoryAlbumItemHint hint(HintRevertHistoryThumbnailStatus, HintStepDo, HintReceiverAll, HintModesAny);
    hint.SetItems(items);
    BroadcastToAlbum(hint);
}

// --- the worker ---

CmdRevertHistoryThumbnailStatusInfo::CmdRevertHistoryThumbnailStatusInfo(CmdRevertHistoryThumbnailStatusRefresh* owner)
    : m_stopEvent(std::make_unique<CEvent>(FALSE, TRUE)), m_owner(owner)
{
    // CWinThread would otherwise delete itself when the thread ends, while the command still owns
    // it through a unique_ptr.
    m_bAutoDelete = FALSE;
}

CmdRevertHistoryThumbnailStatusInfo::~CmdRevertHistoryThumbnailStatusInfo()
{
    Stop();
    for (AlbumItemStatus* status : m_statuses)
        delete status;
    m_thumbnails.clear();
}

void CmdRevertHistoryThumbnailStatusInfo::SetFiles(const CStringArray& names)
{
    m_names.Copy(names);
}

BOOL CmdRevertHistoryThumbnailStatusInfo::Start()
{
    Stop();
    if (!CreateThread())
        return FALSE;
    SetThreadPriority(THREAD_PRIORITY_BELOW_NORMAL);
    return TRUE;
}

void CmdRevertHistoryThumbnailStatusInfo::Stop()
{
    if (!m_stopEvent)
        return;
    // The event is manual-reset, so it stays set for every check the thread makes. It is reset
    // only after the thread has ended; left set, it would end the next run at its first file.
    m_stopEvent->SetEvent();
    if (m_hThread)
        WaitForSingleObject(m_hThread, INFINITE);
    m_stopEvent->ResetEvent();
}

BOOL CmdRevertHistoryThumbnailStatusInfo::IsThreadRunning()
{
    return IsWorkerRunning(this);
}

AlbumItemStatus* CmdRevertHistoryThumbnailStatusInfo::CreateStatus()
{
    return new AlbumItemStatus;
}

void CmdRevertHistoryThumbnailStatusInfo::PostStatus(const StatusInfo& status)
{
    // Called from the worker thread, so the owner's PostStatus runs there and not on the UI
    // thread.
    if (RevertHistoryOwner* owner = m_owner ? m_owner->GetOwner() : nullptr)
        owner->PostStatus(status);
}

void CmdRevertHistoryThumbnailStatusInfo::Append(AlbumItemStatus* status, Kernel::CPtr<LtUserMemBitmap> thumbnail)
{
    CSingleLock lock(&m_lock, TRUE);
    m_statuses.push_back(status);
    m_thumbnails.push_back(std::move(thumbnail));
    ++m_pending;
}

BOOL CmdRevertHistoryThumbnailStatusInfo::InitInstance()
{
    // Set at the start and cleared only by a stop, so the value tells something only once the
    // thread has ended.
    m_completed = TRUE;
    const int count = static_cast<int>(m_names.GetSize());
    const CString format = LoadResString(IDS_LOADING_PHOTO_STATUS);
    StatusInfo status(this, 1, 0, count, 0);
    const int step = GetProgressStep(count);
    const CompressedBitmapCache* cache = g_pAlbumDoc ? g_pAlbumDoc->GetCompressedBitmapCache() : nullptr;
    const CSize thumbnailSize = cache ? cache->GetItemDimensions() : CSize(80, 80);
    const HANDLE stop = *m_stopEvent;
    for (int i = 0; i < count; ++i) {
        // A zero timeout only polls the event. A stopped run leaves without the closing progress
        // report.
        if (WaitForSingleObject(stop, 0) == WAIT_OBJECT_0) {
            m_completed = FALSE;
            return FALSE;
        }
        if (IsProgressDue(i, step)) {
            status = MakeProgressStatus(this, format, i, count);
            PostStatus(status);
        }
        const CString& name = m_names[i];
        std::unique_ptr<AlbumItemStatus> fresh(CreateStatus());
        ImageMetaData::MetaDataCollection metaData;
        metaData.Create(name);
        Kernel::CPtr<LtUserMemBitmap> thumbnail;
        if (fresh->SetFile(nullptr, name, &metaData, AllowsRemovableDrives(), AllowsBackupNames(),
                           AlbumItemStatus::SetFileAllParts, stop) == AlbumItemStatus::SetFileDone)
            thumbnail = LoadThumbnail(name, metaData, thumbnailSize, stop);
        // A failed file still adds a null pair. Skipping it would shift each later entry onto the
        // wrong item.
        if (thumbnail)
            Append(fresh.release(), thumbnail);
        else
            Append(nullptr, nullptr);
        Sleep(0);
    }
    PostStatus(MakeProgressEnd(status));
    // FALSE makes CWinThread end the thread without entering a message loop; it does not mean the
    // work failed.
    return FALSE;
}

Kernel::CPtr<LtUserMemBitmap> CmdRevertHistoryThumbnailStatusInfo::LoadThumbnail(
    const CString& name, const ImageMetaData::MetaDataCollection&, CSize size, HANDLE stop)
{
    LtUserMemBitmapArray bitmaps;
    // Only the first of the loaded frames is used.
    if (LoadPosterFrameThumbnails(name, size, stop, bitmaps))
        return bitmaps[0];
    return nullptr;
}

BOOL CmdRevertHistoryThumbnailStatusInfo::TakeResults(int& start, int& pendingCount,
                                                      std::vector<AlbumItemStatus*>& statuses,
                                                      std::vector<Kernel::CPtr<LtUserMemBitmap>>& thumbnails)
{
    statuses.clear();
    thumbnails.clear();
    if (!m_lock.Lock(ResultsLockMs))
        return FALSE;
    const BOOL any = m_statuses.empty() ? FALSE : TRUE;
    if (any) {
        // m_pending counts all entries made so far, not just the waiting ones. After 3 entries the
        // first call gives start 0 and count 3; after 2 more the next gives start 3 and count 5.
        start = m_delivered;
        pendingCount = m_pending;
        // The caller's vectors were emptied above, so the swap leaves the members empty and holds
        // the lock only briefly.
        statuses.swap(m_statuses);
        thumbnails.swap(m_thumbnails);
        m_delivered += static_cast<int>(statuses.size());
        m_pending = m_delivered;
    }
    m_lock.Unlock();
    return any;
}
