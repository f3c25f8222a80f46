/*
 * Takes render requests, renders them on a worker thread or on the caller's, and keeps the
 * finished ones until their owner collects them. A request has one holder at a time: the pending
 * list, the thread rendering it, the finished list, or the caller that took it; a failed one is
 * deleted by the thread that rendered it. The queue lock guards both lists and the stop flag, and
 * is not held while rendering or notifying. The notification carries just the key, so the receiver
 * has to ask for the result.
 */
#include "src/design/render/XmlDesignASyncRenderer.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "src/design/model/XmlDesignTitle.h"
#include "src/design/render/XmlDesignDrawObject.h"

#include <algorithm>
#include <thread>

namespace {

// Atomic, so that requests made on different threads still get distinct stamps; the first stamp is
// 1.
std::uint64_t NextTimeStamp()
{
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

XmlDesignASyncRendererRequest::XmlDesignASyncRendererRequest(const XmlDesignRenderer::DrawObjects& objects,
                                                             const XmlDesignRendererInfo& info, INT_PTR ownerKey)
    : m_objects(objects), m_info(info), m_timeStamp(NextTimeStamp()), m_ownerKey(ownerKey)
{
    // These references keep the objects alive while the request waits and renders, and the
    // destructor gives them back. Null entries are allowed and skipped in both places.
    for (XmlDesignDrawObject* object : m_objects)
        if (object)
            object->AddRef();
}

std::uint64_t XmlDesignASyncRendererRequest::TakeTimeStamp()
{
    return NextTimeStamp();
}

XmlDesignASyncRendererRequest::~XmlDesignASyncRendererRequest()
{
    for (XmlDesignDrawObject* object : m_objects)
        if (object)
            object->Release();
}

bool XmlDesignASyncRendererRequest::Render()
{
    XmlDesignRenderer renderer;
    if (!renderer.Render(m_info, m_objects))
        return false;
    m_result = renderer.GetResult();
    return true;
}

void XmlDesignASyncRendererRequest::RemoveDrawObject(int kind, int index)
{
    if (kind != 512)
        return;
    int titles = 0;
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
        // A null entry fails the cast too, so the index counts titles alone: in the list photo,
        // title, null, title, index 1 is the last entry.
        if (dynamic_cast<XmlDesignTitle*>(*it) == nullptr)
            continue;
        // The destructor no longer sees an erased entry, so its reference has to be released here.
        if (titles++ == index) {
            (*it)->Release();
            m_objects.erase(it);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------

XmlDesignASyncRenderer::XmlDesignASyncRenderer() : m_stopEvent(::CreateEvent(nullptr, TRUE, FALSE, nullptr))
{
    // The thread object must outlive its thread: its owner deletes it, and Stop still needs the
    // thread handle to wait on.
    m_bAutoDelete = FALSE;
}

XmlDesignASyncRenderer::~XmlDesignASyncRenderer()
{
    Stop();
    if (m_stopEvent)
        ::CloseHandle(m_stopEvent);
}

BOOL XmlDesignASyncRenderer::Start(int priority)
{
    // This also empties both lists, so requests queued before Start are deleted, not rendered.
    Stop();
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        m_stopping = false;
    }
    // Created suspended so that the priority is in place before the first request is rendered.
    if (!CreateThread(CREATE_SUSPENDED))
        return FALSE;
    // Where lowering is refused the thread simply runs at the usual priority.
    SetThreadPriority(priority);
    ResumeThread();
    return TRUE;
}

void XmlDesignASyncRenderer::SignalStop()
{
    ::SetEvent(m_stopEvent);
    {
        // The flag changes under the lock so that the worker cannot test it, miss the wake-up and
        // then sleep for good.
        std::lock_guard<std::mutex> hold(m_queueLock);
        m_stopping = true;
    }
    m_work.notify_all();
}

void XmlDesignASyncRenderer::Stop()
{
    SignalStop();
    // The stop event is reset only after this wait, because a render still running must go on
    // seeing it set.
    if (m_hThread) {
        ::WaitForSingleObject(m_hThread, INFINITE);
        ::CloseHandle(m_hThread);
        m_hThread = nullptr;
        m_nThreadID = 0;
    }
    ::ResetEvent(m_stopEvent);
    // Emptied after the wait, since the worker may still have added a last finished request. The
    // deletions run outside the lock, as they release draw objects.
    Requests pending, finished;
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        pending.swap(m_pending);
        finished.swap(m_finished);
        m_stopping = false;
    }
    for (XmlDesignASyncRendererRequest* request : pending)
        delete request;
    for (XmlDesignASyncRendererRequest* request : finished)
        delete request;
}

// The whole life of the worker runs in here; returning FALSE ends the thread without entering a
// message loop.
BOOL XmlDesignASyncRenderer::InitInstance()
{
    for (;;) {
        XmlDesignASyncRendererRequest* request = nullptr;
        {
            std::unique_lock<std::mutex> hold(m_queueLock);
            // Stop is tested before the queue, so requests still pending are left for Stop to
            // delete.
            m_work.wait(hold, [this] { return m_stopping || !m_pending.empty(); });
            if (m_stopping)
                break;
            request = m_pending.front();
            m_pending.pop_front();
        }
        // Copied now, because once the request is on the finished list another thread may take and
        // delete it.
        const INT_PTR key = request->GetOwnerKey();
        const bool ok = request->Render();
        ++m_renderCount;
        if (ok) {
            std::lock_guard<std::mutex> hold(m_queueLock);
            m_finished.push_back(request);
        } else {
            delete request;
        }
        // Comes after the request is on the finished list, so that whoever handles the message can
        // find it there.
        Notify(ok, key, false);
        std::this_thread::yield();
    }
    return FALSE;
}

void XmlDesignASyncRenderer::Notify(bool ok, INT_PTR ownerKey, bool send)
{
    if (!m_notifyWindow)
        return;
    // Only the owner's thread sends, and only it may ask about its windows; a post to a window
    // that is gone simply fails.
    if (send) {
        if (::IsWindow(m_notifyWindow))
            ::SendMessage(m_notifyWindow, WM_XMLDESIGN_RENDER_DONE, ok ? 1 : 0, static_cast<LPARAM>(ownerKey));
    } else {
        ::PostMessage(m_notifyWindow, WM_XMLDESIGN_RENDER_DONE, ok ? 1 : 0, static_cast<LPARAM>(ownerKey));
    }
}

void XmlDesignASyncRenderer::AddRequest(XmlDesignASyncRendererRequest* request, bool asynchronous)
{
    if (!request)
        return;
    const INT_PTR key = request->GetOwnerKey();
    // A request the worker has already picked up is not on this list: it renders to its end and
    // may finish as well, which TakeResult sorts out.
    RemovePending(key);
    if (asynchronous) {
        {
            std::lock_guard<std::mutex> hold(m_queueLock);
            m_pending.push_back(request);
        }
        m_work.notify_one();
        return;
    }
    if (request->Render()) {
        {
            std::lock_guard<std::mutex> hold(m_queueLock);
            m_finished.push_back(request);
        }
        // Sent after the lock is released, so a handler that takes the result does not need to
        // re-enter it.
        Notify(true, key, true);
        return;
    }
    Notify(false, key, true);
    delete request;
}

// Deletes at most one request, the one of this key added last. Callers hold the queue lock.
void XmlDesignASyncRenderer::RemoveLast(Requests& list, INT_PTR ownerKey)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->GetOwnerKey() == ownerKey) {
            delete *it;
            // The base of a reverse iterator points one element further on, so it is advanced
            // first to name the matching element itself.
            list.erase(std::next(it).base());
            return;
        }
}

void XmlDesignASyncRenderer::RemovePending(INT_PTR ownerKey)
{
    std::lock_guard<std::mutex> hold(m_queueLock);
    RemoveLast(m_pending, ownerKey);
}

void XmlDesignASyncRenderer::RemoveFinished(INT_PTR ownerKey)
{
    std::lock_guard<std::mutex> hold(m_queueLock);
    RemoveLast(m_finished, ownerKey);
}

XmlDesignASyncRendererRequest* XmlDesignASyncRenderer::TakeResult(INT_PTR ownerKey)
{
    std::vector<XmlDesignASyncRendererRequest*> taken;
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        for (auto it = m_finished.begin(); it != m_finished.end();)
            if ((*it)->GetOwnerKey() == ownerKey) {
                taken.push_back(*it);
                it = m_finished.erase(it);
            } else {
                ++it;
            }
    }
    if (taken.empty())
        return nullptr;
    // List order is order of finishing, not of asking: a synchronous request can finish while the
    // worker is still on an older one. With stamps 7 and 5 in the list, 7 is returned and 5 is
    // deleted.
    std::stable_sort(taken.begin(), taken.end(), [](const auto* a, const auto* b) {
        return a->GetTimeStamp() < b->GetTimeStamp();
    });
    XmlDesignASyncRendererRequest* newest = taken.back();
    taken.pop_back();
    for (XmlDesignASyncRendererRequest* older : taken)
        delete older;
    return newest;
}

// The order of the keys does not count: with A, B, C, D pending and the keys D and B, the queue
// becomes B, D, A, C. A request already being rendered is not affected.
void XmlDesignASyncRenderer::Prioritise(const std::vector<INT_PTR>& keys)
{
    std::lock_guard<std::mutex> hold(m_queueLock);
    Requests first, rest;
    for (XmlDesignASyncRendererRequest* request : m_pending)
        (std::find(keys.begin(), keys.end(), request->GetOwnerKey()) != keys.end() ? first : rest).push_back(request);
    first.splice(first.end(), rest);
    m_pending.swap(first);
}

// Leaves out the request being rendered, which was taken off the list first.
int XmlDesignASyncRenderer::GetPendingCount() const
{
    std::lock_guard<std::mutex> hold(m_queueLock);
    return static_cast<int>(m_pending.size());
}

// A copy made under the lock; the worker may have taken the first request by the time the caller
// reads it.
std::vector<INT_PTR> XmlDesignASyncRenderer::GetPendingKeys() const
{
    std::lock_guard<std::mutex> hold(m_queueLock);
    std::vector<INT_PTR> keys;
    for (const XmlDesignASyncRendererRequest* request : m_pending)
        keys.push_back(request->GetOwnerKey());
    return keys;
}

// Counts requests, not keys: two results waiting for the same key count as two.
int XmlDesignASyncRenderer::GetFinishedCount() const
{
    std::lock_guard<std::mutex> hold(m_queueLock);
    return static_cast<int>(m_finished.size());
}
