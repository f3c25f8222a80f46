#pragma once
// AsyncImageLoader: a worker thread that serves queued picture loads for one window and tells
// the window with WM_ASYNCIMAGELOADED when results are ready; AsyncImageLoaderItem is one request.
#include "outside/2d/O2DLt.h"
#include "platform/core/Guid.h"
#include "platform/core/Threads.h"
#include "src/base/NotifyWnd.h"
#include "src/imaging/ImageLoader.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <memory>
#include <vector>

// The message itself is defined with the other notification-window messages.
static_assert(WM_ASYNCIMAGELOADED == 1302);

class AsyncImageLoaderItem : public Kernel::CRefCount {
public:
    AsyncImageLoaderItem();

    virtual BOOL Configure(const ImageLoader& loader, const O2DLtGeneral& transform);
    // The same for a picture whose key its client already holds, such as a thumbnail made again.
    BOOL Configure(const ImageLoader& loader, const O2DLtGeneral& transform, const GUID& key);
    // Runs on the worker thread; the cancel event is set when the request is cancelled.
    virtual BOOL Load(HANDLE cancelEvent);
    void GetBitmaps(LtUserMemBitmapArray& bitmaps) const;

    const GUID& GetKey() const { return m_key; }
    const ImageLoader& GetLoader() const { return m_loader; }
    const O2DLtGeneral& GetTransform() const { return m_transform; }

protected:
    GUID m_key;
    O2DLtGeneral m_transform;
    ImageLoader m_loader;
    LtUserMemBitmapArray m_bitmaps;
};

using AsyncImageLoaderItemPtr = Kernel::CPtr<AsyncImageLoaderItem>;
using AsyncImageLoaderItems = std::vector<AsyncImageLoaderItemPtr>;

class AsyncImageLoader {
public:
    // Request states that FindRequest reports.
    static constexpr int kStateNone = 0;
    static constexpr int kStateQueued = 1;
    static constexpr int kStateRunning = 2;
    static constexpr int kStateFinished = 4;

    AsyncImageLoader();
    virtual ~AsyncImageLoader();
    AsyncImageLoader(const AsyncImageLoader&) = delete;
    AsyncImageLoader& operator=(const AsyncImageLoader&) = delete;

    // With the throttle on, a finished request is announced unless requests are still queued
    // and the last announcement lies less than intervalMs back. The worker runs below normal
    // priority, as work in the background should; a window whose user waits for its one picture
    // asks for normal priority.
    BOOL Start(HWND window, BOOL throttle, UINT intervalMs, int priority = THREAD_PRIORITY_BELOW_NORMAL);
    void Stop();

    virtual AsyncImageLoaderItemPtr CreateItem();
    // Queue 0 is the normal queue, 1 the priority queue (served first); 0 for any other.
    int QueueRequest(int queue, const AsyncImageLoaderItemPtr& request);
    // A new request with a copy of the loader and the transform; null for a bad queue.
    AsyncImageLoaderItemPtr AddRequest(int queue, const ImageLoader& loader, const O2DLtGeneral& transform,
                                       CRect* rect = nullptr);
    void TakeResults(AsyncImageLoaderItems& done, AsyncImageLoaderItems& failed);
    void CancelAll();
    void RemoveRequests(const std::vector<GUID>& keys, BOOL keepListed);
    int CancelRequest(const GUID& key);
    // queue null: no move; otherwise a queued request moves to that queue.
    AsyncImageLoaderItemPtr FindRequest(const GUID& key, const int* queue, int& state);

protected:
    // Tells the window that results are waiting; runs on the worker. A subclass that overrides
    // it calls Stop in its own destructor, so the worker never reaches a half-destroyed object.
    virtual void PostLoadedMessage();
    HWND GetWindow() const { return m_window; }

private:
    static UINT WorkerMain(LPVOID self);
    void Serve();
    // Cancels the running request when keep says so, and waits until the worker lets it go.
    void CancelRunningIf(std::unique_lock<std::mutex>& lock, bool cancel);
    void RemovePendingMessages();
    bool AnyQueued() const { return !m_normal.empty() || !m_priority.empty(); }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<AsyncImageLoaderItemPtr> m_normal, m_priority;
    AsyncImageLoaderItems m_done, m_failed;
    AsyncImageLoaderItemPtr m_running;
    bool m_runningCancelled = false;
    bool m_stop = false;
    HANDLE m_cancelEvent;
    std::unique_ptr<CWinThread> m_worker;
    HWND m_window = nullptr;
    BOOL m_throttle = FALSE;
    UINT m_interval = 0;
    ULONGLONG m_lastPost = 0;
    bool m_havePosted = false;
};
