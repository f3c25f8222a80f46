#pragma once
// The background renderer: a worker thread with a queue of render requests, each holding one
// page's draw objects, its own render info, a time stamp and the key of the target it is for.
// Finished requests wait under the queue lock; the worker posts message 1288 (wParam 1
// rendered, 0 failed or cancelled; lParam the key) to the owner's window, and the owner takes
// the newest result for its key on the UI thread.
#include "platform/core/Threads.h"
#include "platform/gdi/GdiTypes.h"
#include "src/base/NotifyWnd.h"
#include "src/design/render/XmlDesignRenderer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <vector>

// 1288: a render request finished.
inline constexpr UINT WM_XMLDESIGN_RENDER_DONE = WM_XMLDESIGNPRINTINFO_NOTIFY;

class XmlDesignASyncRendererRequest {
public:
    // Takes a reference to each object and a copy of the info; stamped now.
    XmlDesignASyncRendererRequest(const XmlDesignRenderer::DrawObjects& objects, const XmlDesignRendererInfo& info,
                                  INT_PTR ownerKey);
    virtual ~XmlDesignASyncRendererRequest();
    XmlDesignASyncRendererRequest(const XmlDesignASyncRendererRequest&) = delete;
    XmlDesignASyncRendererRequest& operator=(const XmlDesignASyncRendererRequest&) = delete;

    virtual bool Render();
    // Kind 512 removes the index-th title; any other kind, or no such title, removes nothing.
    void RemoveDrawObject(int kind, int index);

    // From one process-wide counter: a later request always has a greater stamp.
    std::uint64_t GetTimeStamp() const { return m_timeStamp; }
    // A stamp of the same counter: greater than every request's made so far, less than every
    // later one's.
    static std::uint64_t TakeTimeStamp();
    INT_PTR GetOwnerKey() const { return m_ownerKey; }
    Kernel::CPtr<LtUserMemBitmap> GetResult() const { return m_result; }
    const XmlDesignRendererInfo& GetInfo() const { return m_info; }
    const XmlDesignRenderer::DrawObjects& GetDrawObjects() const { return m_objects; }

private:
    XmlDesignRenderer::DrawObjects m_objects;
    Kernel::CPtr<LtUserMemBitmap> m_result;
    XmlDesignRendererInfo m_info;
    std::uint64_t m_timeStamp;
    INT_PTR m_ownerKey;
};

class XmlDesignASyncRenderer : public CWinThread {
public:
    XmlDesignASyncRenderer();
    ~XmlDesignASyncRenderer() override;

    BOOL InitInstance() override;
    // Stops any thread, then starts one at the priority.
    virtual BOOL Start(int priority);
    // Stops the thread and waits for it; every pending and finished request is deleted.
    virtual void Stop();
    // Asks the thread to stop and returns at once.
    virtual void SignalStop();

    void SetNotifyWindow(HWND window) { m_notifyWindow = window; }
    // Set while the renderer stops: what requests pass as their info's cancel event.
    HANDLE GetStopEvent() const { return m_stopEvent; }

    // Takes ownership. Drops an older pending request of the key; asynchronous requests queue,
    // a synchronous one renders here and its 1288 is handled before this returns.
    void AddRequest(XmlDesignASyncRendererRequest* request, bool asynchronous);
    void RemovePending(INT_PTR ownerKey);
    void RemoveFinished(INT_PTR ownerKey);
    // The newest finished request of the key, now the caller's; older ones are deleted.
    XmlDesignASyncRendererRequest* TakeResult(INT_PTR ownerKey);
    // Pending requests of these keys first, each group in its present order.
    void Prioritise(const std::vector<INT_PTR>& keys);

    int GetPendingCount() const;
    // The keys of the pending requests in the order they will render.
    std::vector<INT_PTR> GetPendingKeys() const;
    int GetFinishedCount() const;
    // How many requests the worker has rendered, whatever the outcome.
    int GetRenderCount() const { return m_renderCount.load(); }

private:
    using Requests = std::list<XmlDesignASyncRendererRequest*>;
    static void RemoveLast(Requests& list, INT_PTR ownerKey);
    void Notify(bool ok, INT_PTR ownerKey, bool send);

    HANDLE m_stopEvent = nullptr;
    HWND m_notifyWindow = nullptr;
    mutable std::mutex m_queueLock;
    std::condition_variable m_work;
    bool m_stopping = false;
    Requests m_pending;
    Requests m_finished;
    std::atomic<int> m_renderCount{0};
};
