#include "src/imaging/AsyncImageLoader.h"

#include "platform/core/Sync.h"
#include "platform/ui/MessageQueue.h"
#include "src/base/NewGuid.h"
#include "src/imaging/ApplyTransform.h"
#include "src/imaging/WorkerThread.h"

#include <algorithm>

AsyncImageLoaderItem::AsyncImageLoaderItem() : m_key(NewGuid()) {}

BOOL AsyncImageLoaderItem::Configure(const ImageLoader& loader, const O2DLtGeneral& transform)
{
    m_bitmaps.RemoveAll();
    m_key = NewGuid();
    m_loader = loader;
    m_transform = transform;
    return 1;
}

BOOL AsyncImageLoaderItem::Configure(const ImageLoader& loader, const O2DLtGeneral& transform, const GUID& key)
{
    if (!Configure(loader, transform))
        return 0;
    m_key = key;
    return 1;
}

BOOL AsyncImageLoaderItem::Load(HANDLE cancelEvent)
{
    ImageLoader loader = m_loader;
    loader.SetCancelEvent(TRUE, cancelEvent);
    if (!loader.Load(m_bitmaps))
        return 0;
    return ApplyTransformToBitmaps(m_bitmaps, m_transform, 0) ? 1 : 0;
}

void AsyncImageLoaderItem::GetBitmaps(LtUserMemBitmapArray& bitmaps) const
{
    bitmaps.RemoveAll();
    for (INT_PTR i = 0; i < m_bitmaps.GetSize(); ++i)
        bitmaps.Add(m_bitmaps[i]);
}

AsyncImageLoader::AsyncImageLoader() : m_cancelEvent(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}

AsyncImageLoader::~AsyncImageLoader()
{
    Stop();
    std::lock_guard<std::mutex> hold(m_lock);
    m_normal.clear();
    m_priority.clear();
    m_done.clear();
    m_failed.clear();
    CloseHandle(m_cancelEvent);
}

BOOL AsyncImageLoader::Start(HWND window, BOOL throttle, UINT intervalMs, int priority)
{
    Stop();
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_window = window;
        m_throttle = throttle;
        m_interval = intervalMs;
        m_stop = false;
        m_havePosted = false;
    }
    m_worker = StartWorkerThread(&AsyncImageLoader::WorkerMain, this, priority);
    return m_worker ? TRUE : FALSE;
}

void AsyncImageLoader::Stop()
{
    if (!m_worker)
        return;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stop = true;
        SetEvent(m_cancelEvent);
    }
    m_changed.notify_all();
    WaitForSingleObject(m_worker->m_hThread, INFINITE);
    m_worker.reset();
    std::lock_guard<std::mutex> hold(m_lock);
    ResetEvent(m_cancelEvent);
    m_running = nullptr;
}

UINT AsyncImageLoader::WorkerMain(LPVOID self)
{
    static_cast<AsyncImageLoader*>(self)->Serve();
    return 0;
}

void AsyncImageLoader::Serve()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || AnyQueued(); });
        if (m_stop)
            return;
        std::deque<AsyncImageLoaderItemPtr>& queue = m_priority.empty() ? m_normal : m_priority;
        m_running = queue.front();
        queue.pop_front();
        m_runningCancelled = false;
        AsyncImageLoaderItemPtr item = m_running;
        lock.unlock();
        const BOOL loaded = item->Load(m_cancelEvent);
        lock.lock();
        const bool cancelled = m_runningCancelled || m_stop;
        m_running = nullptr;
        m_changed.notify_all();
        if (cancelled)
            continue;
        (loaded ? m_done : m_failed).push_back(item);
        const ULONGLONG now = GetTickCount64();
        if (m_throttle && AnyQueued() && m_havePosted && now - m_lastPost < m_interval)
            continue;
        m_lastPost = now;
        m_havePosted = true;
        PostLoadedMessage();
    }
}

void AsyncImageLoader::PostLoadedMessage()
{
    if (m_window)
        PostMessage(m_window, WM_ASYNCIMAGELOADED, 0, 0);
}

void AsyncImageLoader::RemovePendingMessages()
{
    if (!m_window)
        return;
    MSG message;
    while (PeekMessage(&message, m_window, WM_ASYNCIMAGELOADED, WM_ASYNCIMAGELOADED, PM_REMOVE)) {
    }
}

AsyncImageLoaderItemPtr AsyncImageLoader::CreateItem() { return AsyncImageLoaderItemPtr(new AsyncImageLoaderItem); }

int AsyncImageLoader::QueueRequest(int queue, const AsyncImageLoaderItemPtr& request)
{
    if ((queue != 0 && queue != 1) || !request)
        return 0;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        (queue == 1 ? m_priority : m_normal).push_back(request);
    }
    m_changed.notify_all();
    return 1;
}

AsyncImageLoaderItemPtr AsyncImageLoader::AddRequest(int queue, const ImageLoader& loader,
                                                     const O2DLtGeneral& transform, CRect*)
{
    if (queue != 0 && queue != 1)
        return nullptr;
    AsyncImageLoaderItemPtr item = CreateItem();
    item->Configure(loader, transform);
    return QueueRequest(queue, item) ? item : nullptr;
}

void AsyncImageLoader::TakeResults(AsyncImageLoaderItems& done, AsyncImageLoaderItems& failed)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        done.insert(done.end(), m_done.begin(), m_done.end());
        failed.insert(failed.end(), m_failed.begin(), m_failed.end());
        m_done.clear();
        m_failed.clear();
    }
    RemovePendingMessages();
}

void AsyncImageLoader::CancelRunningIf(std::unique_lock<std::mutex>& lock, bool cancel)
{
    if (!cancel || !m_running)
        return;
    m_runningCancelled = true;
    SetEvent(m_cancelEvent);
    m_changed.wait(lock, [this] { return !m_running; });
    ResetEvent(m_cancelEvent);
}

void AsyncImageLoader::CancelAll()
{
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_normal.clear();
        m_priority.clear();
        m_done.clear();
        m_failed.clear();
        CancelRunningIf(lock, true);
    }
    RemovePendingMessages();
}

void AsyncImageLoader::RemoveRequests(const std::vector<GUID>& keys, BOOL keepListed)
{
    auto matches = [&](const AsyncImageLoaderItemPtr& item) {
        const bool listed = std::find(keys.begin(), keys.end(), item->GetKey()) != keys.end();
        return keepListed ? !listed : listed;
    };
    std::unique_lock<std::mutex> lock(m_lock);
    std::erase_if(m_normal, matches);
    std::erase_if(m_priority, matches);
    std::erase_if(m_done, matches);
    std::erase_if(m_failed, matches);
    CancelRunningIf(lock, m_running && matches(m_running));
}

int AsyncImageLoader::CancelRequest(const GUID& key)
{
    if (key == GUID_NULL)
        return 0;
    std::unique_lock<std::mutex> lock(m_lock);
    auto removeFirst = [&key](auto& list) {
        auto it = std::find_if(list.begin(), list.end(), [&key](const auto& item) { return item->GetKey() == key; });
        if (it == list.end())
            return false;
        list.erase(it);
        return true;
    };
    if (removeFirst(m_normal) || removeFirst(m_priority) || removeFirst(m_done) || removeFirst(m_failed))
        return 1;
    if (m_running && m_running->GetKey() == key) {
        CancelRunningIf(lock, true);
        return 1;
    }
    return 0;
}

AsyncImageLoaderItemPtr AsyncImageLoader::FindRequest(const GUID& key, const int* queue, int& state)
{
    state = kStateNone;
    if (key == GUID_NULL)
        return nullptr;
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_running && m_running->GetKey() == key) {
        state = kStateRunning;
        return m_running;
    }
    for (std::deque<AsyncImageLoaderItemPtr>* list : {&m_normal, &m_priority}) {
        auto it = std::find_if(list->begin(), list->end(), [&key](const auto& item) { return item->GetKey() == key; });
        if (it == list->end())
            continue;
        AsyncImageLoaderItemPtr item = *it;
        state = kStateQueued;
        if (queue && (*queue == 0 || *queue == 1)) {
            list->erase(it);
            (*queue == 1 ? m_priority : m_normal).push_back(item);
        }
        return item;
    }
    for (AsyncImageLoaderItems* list : {&m_done, &m_failed})
        for (const AsyncImageLoaderItemPtr& item : *list)
            if (item->GetKey() == key) {
                state = kStateFinished;
                return item;
            }
    return nullptr;
}
