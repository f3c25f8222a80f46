#pragma once
// MetaDataSync: the album's write-back of item properties into their image files. Queue keeps
// one pending record a photo and raises the photo's change counters; a thread below normal
// priority writes the records into the files and reports them, 50 at a time and when it runs
// dry, to its notification window, which lowers the counters again on the UI thread.
// The document makes and starts one whenever its contents are reset.
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "platform/core/Sync.h"
#include "platform/core/Threads.h"
#include "src/document/LumivaultDoc.h"

#include <functional>
#include <memory>
#include <vector>

class MetaDataSyncItem;
class MetaDataSyncNotify;
namespace ImageMetaData {
class MetaDataCollection;
} // namespace ImageMetaData

class MetaDataSync : public CWinThread, public MetaDataQueue {
public:
    static constexpr int ReportBatch = 50;
    using Results = std::vector<std::unique_ptr<ImageMetaData::MetaDataCollection>>;
    // Finishes the given records at once behind a modal progress dialog; IDOK when every one was
    // processed. The program installs the dialog; without it the records are written in place.
    using FlushRunner =
        std::function<INT_PTR(MetaDataSync& sync, const CArray<GUID>& ids, const CStringArray& paths, BOOL force)>;

    // The document whose items the reports concern (the current album's when null).
    explicit MetaDataSync(LumivaultDoc* doc = nullptr);
    // Stops the thread and drops what is queued and not yet reported.
    ~MetaDataSync() override;
    MetaDataSync(const MetaDataSync&) = delete;
    MetaDataSync& operator=(const MetaDataSync&) = delete;

    // Stops a running thread, makes a new notification window and starts the thread again.
    virtual void Start();
    virtual void Stop();

    // fields holds one field mask per item; items that are not photos are left out. An item
    // already queued keeps its pending fields beside the new ones.
    void Queue(const CPtrArray& items, const CDWordArray& fields) override;
    // Follows the queued items' locks and file paths.
    void UpdateItems(const CPtrArray& items) override;
    BOOL Dequeue(const GUID& itemId);
    // Writes the item's record now when it can be written (a held item only with force); a
    // record that cannot be written leaves the queue. FALSE when nothing was written.
    BOOL WriteNow(const GUID& itemId, BOOL force);
    // Writes everything queued behind the progress dialog and reports it; TRUE when nothing was
    // left undone.
    BOOL FlushPending(BOOL force);
    int GetQueueCount();
    int GetResultCount();
    BOOL IsQueued(const GUID& itemId);
    // Hands over the items written since the last report: their GUIDs, the metadata as written
    // and the fields each write covered.
    void TakeResults(CArray<GUID>& ids, Results& data, CDWordArray& fields);
    // Hands over the files given up since the last time, once the queue has run dry: those that
    // were read-only, missing, on a removable drive, or that the write failed on. Nothing while
    // records are still queued, so one write-back is told of at its end.
    void TakeUnwritten(CStringArray& paths);
    HWND GetNotifyHwnd() const;
    LumivaultDoc* GetDocument() const;

    static void SetFlushRunner(FlushRunner runner);
    // Raises (mark) or lowers the items' change counters of the fields of their masks, once and
    // off the undo stack.
    static void MarkItems(const CPtrArray& items, const CArray<unsigned long, unsigned long>& masks, BOOL mark);

protected:
    // The worker loop.
    BOOL InitInstance() override;
    // Writes one record into its file; tests slow it down.
    virtual BOOL WriteRecord(const MetaDataSyncItem& record, ImageMetaData::MetaDataCollection& written, BOOL& retry);

private:
    int FindQueued(const GUID& itemId) const;
    BOOL IsHeld(const GUID& itemId) const;
    BOOL CanWrite(const MetaDataSyncItem& record, BOOL force, BOOL& deferred) const;
    BOOL PickNext(GUID& itemId);
    void WriteItem(const GUID& itemId);
    // Drops the record, noting its file as one that could not be written.
    void GiveUp(const GUID& itemId);
    void PostReport();
    void SortQueue();

    LumivaultDoc* m_doc;
    CEvent m_stopEvent{FALSE, TRUE};
    CEvent m_workEvent{FALSE, TRUE};
    CCriticalSection m_lock;
    std::vector<std::unique_ptr<MetaDataSyncItem>> m_queue;
    CArray<GUID> m_held;
    CArray<GUID> m_writtenIds;
    Results m_writtenData;
    CDWordArray m_writtenFields;
    CStringArray m_unwrittenPaths;
    std::unique_ptr<MetaDataSyncNotify> m_notifyWnd;
};
