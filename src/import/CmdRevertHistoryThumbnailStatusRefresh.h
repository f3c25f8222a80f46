#pragma once
// CmdRevertHistoryThumbnailStatusRefresh: reads again, on a worker thread, the file status and
// thumbnail of each kept copy the Revert History Manager shows, and applies them to the items in
// batches on the UI thread, each batch announced with a RevertHistoryAlbumItemHint.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/Sync.h"
#include "platform/core/Threads.h"
#include "src/base/StatusInfo.h"
#include "src/document/Cmd.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <memory>
#include <vector>

class AlbumItem;
class AlbumItemStatus;
class CmdNotifyWnd;
class CmdRevertHistoryThumbnailStatusInfo;
class RevertHistoryOwner;
namespace ImageMetaData {
class MetaDataCollection;
}

// The completion timer's key and period.
inline constexpr UINT RevertHistoryRefreshTimerKey = 188;
inline constexpr UINT RevertHistoryRefreshTimerMs = 250;

class CmdRevertHistoryThumbnailStatusRefresh : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdRevertHistoryThumbnailStatusRefresh)

public:
    // One reference on each item; the owner is not counted.
    CmdRevertHistoryThumbnailStatusRefresh(RevertHistoryOwner* owner, UINT undoTextId, BOOL modifiesDocument,
                                           const CPtrArray& items);
    ~CmdRevertHistoryThumbnailStatusRefresh() override;

    void Do() override;
    BOOL IsRunning() override;
    void ReleaseWorker() override;
    void OnTimer(UINT key) override;

    // Announces updated items (an empty list when the refresh ended).
    virtual void BroadcastItems(const CPtrArray& items);
    virtual CmdRevertHistoryThumbnailStatusInfo* CreateWorker();

    RevertHistoryOwner* GetOwner() const { return m_owner; }
    CmdRevertHistoryThumbnailStatusInfo* GetWorker() const { return m_worker.get(); }
    CmdNotifyWnd* GetNotifyWnd() const { return m_notifyWnd.get(); }

private:
    void Finish();

    CTypedPtrArray<CPtrArray, AlbumItem*> m_items;
    std::unique_ptr<CmdRevertHistoryThumbnailStatusInfo> m_worker;
    std::unique_ptr<CmdNotifyWnd> m_notifyWnd;
    RevertHistoryOwner* m_owner;
};

// The worker: one status and one thumbnail (either may be missing) for each file, in order.
class CmdRevertHistoryThumbnailStatusInfo : public CWinThread {
public:
    // The owner is not counted: it owns the worker and stops it before it goes, so a release of
    // the command's last reference ends the worker.
    explicit CmdRevertHistoryThumbnailStatusInfo(CmdRevertHistoryThumbnailStatusRefresh* owner);
    // Stops the thread and frees what was not handed over.
    ~CmdRevertHistoryThumbnailStatusInfo() override;
    CmdRevertHistoryThumbnailStatusInfo(const CmdRevertHistoryThumbnailStatusInfo&) = delete;
    CmdRevertHistoryThumbnailStatusInfo& operator=(const CmdRevertHistoryThumbnailStatusInfo&) = delete;

    void SetFiles(const CStringArray& names);
    // Stops an earlier run, then starts the thread below normal priority.
    virtual BOOL Start();
    // Signals the stop event and waits for the thread to end.
    virtual void Stop();
    virtual AlbumItemStatus* CreateStatus();
    virtual void PostStatus(const StatusInfo& status);
    // Kept copies lie beside their photo and carry backup names.
    virtual BOOL AllowsRemovableDrives() const { return FALSE; }
    virtual BOOL AllowsBackupNames() const { return TRUE; }
    // The thumbnail of a file whose status was read: its picture decoded at the cache's size.
    virtual Kernel::CPtr<LtUserMemBitmap> LoadThumbnail(const CString& name,
                                                        const ImageMetaData::MetaDataCollection& metaData,
                                                        CSize size, HANDLE stop);

    BOOL InitInstance() override;

    // The entries made since the last call, from index start on: TRUE with them moved to the
    // caller (who deletes the statuses; an entry may be null); FALSE, empty, when none is pending
    // or the results stay locked for 100 ms.
    BOOL TakeResults(int& start, int& pendingCount, std::vector<AlbumItemStatus*>& statuses,
                     std::vector<Kernel::CPtr<LtUserMemBitmap>>& thumbnails);
    BOOL IsCompleted() const { return m_completed; }
    BOOL IsThreadRunning();

private:
    void Append(AlbumItemStatus* status, Kernel::CPtr<LtUserMemBitmap> thumbnail);

    CStringArray m_names;
    CCriticalSection m_lock;
    std::vector<AlbumItemStatus*> m_statuses;
    std::vector<Kernel::CPtr<LtUserMemBitmap>> m_thumbnails;
    int m_delivered = 0;
    int m_pending = 0;
    volatile BOOL m_completed = FALSE;
    std::unique_ptr<CEvent> m_stopEvent;
    CmdRevertHistoryThumbnailStatusRefresh* m_owner;
};
