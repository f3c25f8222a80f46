/*
 * Writes changed metadata into image files in the background. Queue adds records, a low-priority
 * worker thread takes them one at a time, and each ends up as a result or as an unwritten path,
 * which the notify window is told to collect through TakeResults and TakeUnwritten. FlushPending
 * does the same work on demand. The queue and the held list are both kept sorted by item GUID, and
 * m_lock guards them along with the results. The private helpers that touch them expect the caller
 * to hold the lock, which must allow nested locking by one thread.
 */
#include "src/archive/MetaDataSync.h"

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/MessageQueue.h"
#include "platform/uihost/controls/Controls.h"
#include "resources/ResourceIds.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/archive/MetaDataSyncNotify.h"
#include "src/base/FileHelpers.h"
#include "src/base/PathParts.h"
#include "src/commands/CmdAlbumItemRating.h"
#include "src/items/AlbumItem.h"
#include "src/metadata/MetaDataCollection.h"

#include <algorithm>

namespace {

// One runner serves every MetaDataSync object. While it is empty, FlushPending writes the records
// itself.
MetaDataSync::FlushRunner& Runner()
{
    static MetaDataSync::FlushRunner runner;
    return runner;
}

bool ById(const std::unique_ptr<MetaDataSyncItem>& a, const std::unique_ptr<MetaDataSyncItem>& b)
{
    return a->GetItemId() < b->GetItemId();
}

} // namespace

MetaDataSync::MetaDataSync(LumivaultDoc* doc) : m_doc(doc)
{
    // By default an MFC thread object deletes itself when its thread ends. This one must survive
    // that, since Stop still uses it and Start can run it again.
    m_bAutoDelete = FALSE;
}

MetaDataSync::~MetaDataSync()
{
    Stop();
}

void MetaDataSync::MarkItems(const CPtrArray& items, const CArray<unsigned long, unsigned long>& masks, BOOL mark)
{
    if (items.IsEmpty())
        return;
    auto* command = new CmdAlbumItemModifiedMetaData(IDS_UPDATE_ITEM_METADATA_FLAGS, TRUE, items, masks, mark);
    // The reference taken here keeps the command alive through Do; Release then gives it up.
    command->AddRef();
    command->Do();
    command->Release();
}

void MetaDataSync::SetFlushRunner(FlushRunner runner)
{
    Runner() = std::move(runner);
}

LumivaultDoc* MetaDataSync::GetDocument() const
{
    return m_doc != nullptr ? m_doc : g_pAlbumDoc;
}

HWND MetaDataSync::GetNotifyHwnd() const
{
    return m_notifyWnd ? m_notifyWnd->GetSafeHwnd() : nullptr;
}

void MetaDataSync::Start()
{
    Stop();
    // The window exists before the thread starts, so the worker's first report has somewhere to
    // go.
    m_notifyWnd = std::make_unique<MetaDataSyncNotify>(this);
    if (CreateThread())
        SetThreadPriority(THREAD_PRIORITY_BELOW_NORMAL);
    // Work queued, or written and not yet reported, before the start is taken up at once.
    CSingleLock hold(&m_lock, TRUE);
    if (!m_queue.empty() || !m_writtenIds.IsEmpty() || !m_unwrittenPaths.IsEmpty())
        m_workEvent.SetEvent();
}

void MetaDataSync::Stop()
{
    // Waits for the worker without a time limit. Never call this while holding m_lock: the worker
    // needs the lock to finish its round, and both threads would wait forever. Queued records and
    // results stay for a later Start.
    m_stopEvent.SetEvent();
    if (m_hThread != nullptr) {
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
    }
    // A stop event left set would end the next worker at once.
    m_stopEvent.ResetEvent();
    m_workEvent.ResetEvent();
    m_hThread = nullptr;
    m_nThreadID = 0;
    m_notifyWnd.reset();
}

int MetaDataSync::FindQueued(const GUID& itemId) const
{
    // The binary search relies on the queue being sorted by GUID. The index is good only until the
    // queue next changes.
    auto it = std::lower_bound(m_queue.begin(), m_queue.end(), itemId,
                               [](const std::unique_ptr<MetaDataSyncItem>& record, const GUID& id) {
                                   return record->GetItemId() < id;
                               });
    return it != m_queue.end() && (*it)->GetItemId() == itemId ? static_cast<int>(it - m_queue.begin()) : -1;
}

BOOL MetaDataSync::IsHeld(const GUID& itemId) const
{
    return std::binary_search(m_held.GetData(), m_held.GetData() + m_held.GetSize(), itemId);
}

void MetaDataSync::SortQueue()
{
    std::stable_sort(m_queue.begin(), m_queue.end(), ById);
}

void MetaDataSync::Queue(const CPtrArray& items, const CDWordArray& fields)
{
    CPtrArray queued, requeued;
    CArray<unsigned long, unsigned long> masks, pendingMasks;
    {
        CSingleLock hold(&m_lock, TRUE);
        // If the two lists differ in length, the surplus entries are ignored.
        const INT_PTR count = std::min(items.GetSize(), fields.GetSize());
        std::vector<std::unique_ptr<MetaDataSyncItem>> records;
        for (INT_PTR i = 0; i < count; ++i) {
            auto* item = static_cast<AlbumItem*>(items[i]);
            auto record = std::make_unique<MetaDataSyncItem>();
            if (!record->Init(item, fields[i]))
                continue;
            // The fields still pending from the earlier record are written with the new ones.
            const int index = FindQueued(item->GetID());
            if (index >= 0) {
                // The pending fields must be read before Dequeue, which destroys the old record.
                // With 1 pending and 4 new, the replacement carries 5.
                const DWORD pending = m_queue[static_cast<size_t>(index)]->GetFields();
                record->AddFields(pending);
                requeued.Add(item);
                pendingMasks.Add(pending);
                Dequeue(item->GetID());
            }
            queued.Add(item);
            masks.Add(record->GetFields());
            records.push_back(std::move(record));
        }
        // New records join only after the loop, because appending them earlier would break the
        // order that FindQueued needs.
        for (auto& record : records)
            m_queue.push_back(std::move(record));
        SortQueue();
        if (!m_queue.empty())
            m_workEvent.SetEvent();
    }
    // The commands run with the lock released, so they do not hold up the worker.
    MarkItems(queued, masks, TRUE);
    MarkItems(requeued, pendingMasks, FALSE);
}

void MetaDataSync::UpdateItems(const CPtrArray& items)
{
    CSingleLock hold(&m_lock, TRUE);
    BOOL wake = FALSE;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        const int index = item != nullptr ? FindQueued(item->GetID()) : -1;
        if (index < 0)
            continue;
        const GUID& id = item->GetID();
        // The pointers are fetched again for each item because an insert may move the array's
        // storage.
        GUID* begin = m_held.GetData();
        GUID* end = begin + m_held.GetSize();
        GUID* at = std::lower_bound(begin, end, id);
        const BOOL held = at != end && *at == id;
        // A locked item is held, which keeps the worker off its record. The worker is woken only
        // when a hold ends or a path changes, as only then may a record have become writable.
        if (item->GetLockFlags() == 0 && held) {
            m_held.RemoveAt(at - begin);
            wake = TRUE;
        } else if (item->GetLockFlags() != 0 && !held) {
            m_held.InsertAt(at - begin, id);
        }
        // Paths are compared exactly: on this system two spellings are two files.
        MetaDataSyncItem& record = *m_queue[static_cast<size_t>(index)];
        const AlbumItemStatus* status = item->GetStatus();
        const CString current = status != nullptr ? status->GetFileName(FALSE) : CString();
        if (current != record.GetPath()) {
            record.SetPath(current);
            wake = TRUE;
        }
    }
    if (wake)
        m_workEvent.SetEvent();
}

BOOL MetaDataSync::Dequeue(const GUID& itemId)
{
    CSingleLock hold(&m_lock, TRUE);
    const int index = FindQueued(itemId);
    if (index < 0)
        return FALSE;
    GUID* begin = m_held.GetData();
    GUID* end = begin + m_held.GetSize();
    GUID* at = std::lower_bound(begin, end, itemId);
    // The hold goes with the record, so the held list names only queued items.
    if (at != end && *at == itemId)
        m_held.RemoveAt(at - begin);
    m_queue.erase(m_queue.begin() + index);
    return TRUE;
}

// Takes a record out of turn. TRUE means a write was tried, not that it succeeded: a record whose
// write asks for a retry is still queued. force overrides a hold but not the checks on the file
// and its drive.
BOOL MetaDataSync::WriteNow(const GUID& itemId, BOOL force)
{
    CSingleLock hold(&m_lock, TRUE);
    const int index = FindQueued(itemId);
    if (index < 0)
        return FALSE;
    BOOL deferred = FALSE;
    if (CanWrite(*m_queue[static_cast<size_t>(index)], force, deferred)) {
        WriteItem(itemId);
        return TRUE;
    }
    // Only a file that cannot be written is noted as unwritten; a held record just leaves the
    // queue.
    if (deferred)
        GiveUp(itemId);
    else
        Dequeue(itemId);
    return FALSE;
}

BOOL MetaDataSync::FlushPending(BOOL force)
{
    CArray<GUID> ids;
    CStringArray paths;
    {
        CSingleLock hold(&m_lock, TRUE);
        // With an empty queue but uncollected results, the method goes on, so that the window is
        // still notified.
        if (m_queue.empty() && m_writtenIds.IsEmpty())
            return TRUE;
        // Works from copies, so the lock is free during the writing and records may leave the
        // queue meanwhile. WriteNow ignores an ID that is no longer queued.
        for (const auto& record : m_queue) {
            ids.Add(record->GetItemId());
            paths.Add(record->GetPath());
        }
        // The worker rests while the dialog writes.
        m_workEvent.ResetEvent();
    }
    BOOL done = TRUE;
    if (Runner()) {
        done = Runner()(*this, ids, paths, force) == IDOK;
    } else {
        for (INT_PTR i = 0; i < ids.GetSize(); ++i)
            WriteNow(ids[i], force);
    }
    {
        CSingleLock hold(&m_lock, TRUE);
        // Whatever is still queued goes back to the worker, whose event was cleared above.
        if (!m_queue.empty())
            m_workEvent.SetEvent();
    }
    // SendMessage returns only after the window has handled the message, so the lock must be free
    // here: a handler collecting the results needs it.
    if (HWND notify = GetNotifyHwnd())
        ::SendMessage(notify, WM_METADATASYNC_NOTIFY, 0, 0);
    return done;
}

int MetaDataSync::GetQueueCount()
{
    CSingleLock hold(&m_lock, TRUE);
    return static_cast<int>(m_queue.size());
}

int MetaDataSync::GetResultCount()
{
    CSingleLock hold(&m_lock, TRUE);
    return static_cast<int>(m_writtenData.size());
}

BOOL MetaDataSync::IsQueued(const GUID& itemId)
{
    CSingleLock hold(&m_lock, TRUE);
    return FindQueued(itemId) >= 0;
}

void MetaDataSync::TakeUnwritten(CStringArray& paths)
{
    CSingleLock hold(&m_lock, TRUE);
    paths.RemoveAll();
    // Gives nothing while records are still queued, so failures are reported together once the
    // queue has run empty. Taking the paths also clears them.
    if (!m_queue.empty())
        return;
    paths.Copy(m_unwrittenPaths);
    m_unwrittenPaths.RemoveAll();
}

void MetaDataSync::TakeResults(CArray<GUID>& ids, Results& data, CDWordArray& fields)
{
    CSingleLock hold(&m_lock, TRUE);
    // The three lists run in parallel and are taken under one lock, so an ID cannot be parted from
    // its fields or data.
    ids.Copy(m_writtenIds);
    fields.Copy(m_writtenFields);
    data = std::move(m_writtenData);
    m_writtenIds.RemoveAll();
    m_writtenFields.RemoveAll();
    m_writtenData.clear();
}

BOOL MetaDataSync::InitInstance()
{
    const HANDLE events[2] = {m_stopEvent, m_workEvent};
    for (;;) {
        // When both events are set, the wait returns the lower index, so stopping takes precedence
        // over remaining work.
        if (WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0)
            break;
        {
            CSingleLock hold(&m_lock, TRUE);
            GUID next{};
            if (m_queue.empty() || !PickNext(next)) {
                // Queue sets this event under the same lock, so clearing it here cannot wipe out
                // the signal for a record just added. Held records stay queued while the worker
                // sleeps.
                m_workEvent.ResetEvent();
                if (!m_writtenIds.IsEmpty() || !m_unwrittenPaths.IsEmpty())
                    PostReport();
            } else {
                // The write happens under the lock, so other callers wait for as long as one file
                // takes. A record that asks for a retry stays queued with the event still set, and
                // is tried again next round.
                WriteItem(next);
            }
        }
        // With the lock released, this gives other threads a chance to take it.
        Sleep(0);
    }
    // Returning FALSE ends the thread without entering a message loop.
    return FALSE;
}

BOOL MetaDataSync::CanWrite(const MetaDataSyncItem& record, BOOL force, BOOL& deferred) const
{
    // deferred separates two kinds of refusal. It is TRUE when the file is missing, read-only, or
    // on a CD or removable drive, and the record is then given up. It stays FALSE for a held item,
    // whose record PickNext leaves waiting.
    deferred = FALSE;
    if (!force && IsHeld(record.GetItemId()))
        return FALSE;
    const CString& path = record.GetPath();
    CFileStatus status;
    BOOL writable = CFile::GetStatus(path, status);
    if (writable) {
        // The drive kind belongs to the folder's mount; a file path has no mount of its own.
        const UINT drive = GetPathDriveType(PathParts(path).folder);
        writable = drive != DRIVE_CDROM && drive != DRIVE_REMOVABLE;
    }
    if (writable) {
        DWORD attributes = GetFileAttributesNormalised(path);
        // The error value has every bit set and would otherwise pass for read-only.
        if (attributes == INVALID_FILE_ATTRIBUTES)
            attributes = 0;
        writable = (attributes & FILE_ATTRIBUTE_READONLY) == 0;
    }
    deferred = writable ? FALSE : TRUE;
    return writable;
}

BOOL MetaDataSync::PickNext(GUID& itemId)
{
    std::vector<GUID> deferredIds;
    // Picks the first writable record in GUID order, not in the order of queueing. Refused files
    // are given up only when a whole pass finds nothing to write.
    for (const auto& record : m_queue) {
        BOOL deferred = FALSE;
        if (CanWrite(*record, FALSE, deferred)) {
            itemId = record->GetItemId();
            return TRUE;
        }
        if (deferred)
            deferredIds.push_back(record->GetItemId());
    }
    // Done after the loop because GiveUp removes records from the queue being walked.
    for (const GUID& id : deferredIds)
        GiveUp(id);
    return FALSE;
}

BOOL MetaDataSync::WriteRecord(const MetaDataSyncItem& record, ImageMetaData::MetaDataCollection& written, BOOL& retry)
{
    return record.Write(written, retry);
}

void MetaDataSync::WriteItem(const GUID& itemId)
{
    const int index = FindQueued(itemId);
    if (index < 0)
        return;
    const MetaDataSyncItem& record = *m_queue[static_cast<size_t>(index)];
    auto written = std::make_unique<ImageMetaData::MetaDataCollection>();
    BOOL retry = FALSE;
    if (WriteRecord(record, *written, retry)) {
        // The ID, fields and data are added together to keep the result lists parallel, and before
        // Dequeue, which destroys the record that the reference points to.
        m_writtenIds.Add(itemId);
        m_writtenFields.Add(record.GetFields());
        m_writtenData.push_back(std::move(written));
        Dequeue(itemId);
        // The count runs from the last TakeResults, so a long run reports in batches without
        // waiting for the queue to empty.
        if (m_writtenIds.GetSize() % ReportBatch == 0)
            PostReport();
    } else if (!retry) {
        GiveUp(itemId);
    }
}

void MetaDataSync::GiveUp(const GUID& itemId)
{
    const int index = FindQueued(itemId);
    if (index < 0)
        return;
    // The path is copied because the record is gone after Dequeue. Each path is listed once, even
    // if several records fail on it.
    const CString path = m_queue[static_cast<size_t>(index)]->GetPath();
    BOOL noted = FALSE;
    for (INT_PTR i = 0; i < m_unwrittenPaths.GetSize() && !noted; ++i)
        noted = m_unwrittenPaths[i] == path;
    if (!noted)
        m_unwrittenPaths.Add(path);
    Dequeue(itemId);
}

void MetaDataSync::PostReport()
{
    // Posted rather than sent, because callers hold m_lock: waiting here for a handler that calls
    // TakeResults would block both threads.
    if (HWND notify = GetNotifyHwnd())
        ::PostMessage(notify, WM_METADATASYNC_NOTIFY, 0, 0);
}
