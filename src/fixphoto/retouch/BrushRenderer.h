#pragma once
// BrushRenderer: the worker thread that renders a retouch window's brush requests into its
// BrushContext, so the window never paints a stroke itself. Requests are queued by the tools,
// rendered in batches, and each batch is announced to the owner with one WM_BRUSHRENDERED; the
// owner takes the rendered list. At the end of a stroke the window renders what is left itself
// (ProcessQueue without a time-out on its own thread). Locks are taken in the order render,
// queue, rendered; the render lock is re-entrant and is held while the context is in use.
#include "platform/ui/Messages.h"
#include "src/fixphoto/retouch/BrushContext.h"
#include "src/fixphoto/retouch/BrushRendererOwner.h"
#include "src/fixphoto/retouch/BrushRendererRequest.h"
#include "src/fixphoto/retouch/StoppableThread.h"

#include <memory>
#include <vector>

// 1297: posted to the owner window after every batch, wParam and lParam 0.
#define WM_BRUSHRENDERED (WM_USER + 273)

class BrushRenderer : public StoppableThread {
public:
    using RequestList = std::vector<Kernel::CPtr<BrushRendererRequest>>;
    // The thread's wait for the locks between batches.
    static constexpr DWORD kThreadLockWait = 100;

    BrushRenderer();
    ~BrushRenderer() override;

    // Stops a running thread, then starts a new one at below-normal priority for the owner.
    virtual BOOL Start(BrushRendererOwner* owner);
    // Ends the thread and empties the queue; the rendered list and the context stay.
    virtual void Stop();
    // Also the cancel of a running blemish removal.
    virtual HANDLE GetQuitEvent() const;
    HANDLE GetWorkEvent() const { return m_work->m_hObject; }

    // Queues a clone of the request; from the window's thread.
    void Post(const BrushRendererRequest& request);
    // Renders every queued request, oldest first, and posts one WM_BRUSHRENDERED; returns at once
    // without rendering when a lock cannot be had within wait milliseconds.
    void ProcessQueue(DWORD wait);
    // Moves the rendered list out.
    void TakeRendered(RequestList& out);
    // Binds the context to a new stroke's snapshot and output, making it for the first stroke.
    void SetUpContext(LtUserMemBitmap* source, LtUserMemBitmap* output, BOOL clear);
    Kernel::CPtr<BrushContext> GetContext() const { return m_context; }
    BrushRendererOwner* GetOwner() const { return m_owner; }

    // How many requests wait; for the window's flush and for tests.
    std::size_t GetQueuedCount();

    BOOL InitInstance() override;

private:
    BrushRendererOwner* m_owner = nullptr;
    CMutex m_queueLock;
    std::unique_ptr<CEvent> m_work;
    RequestList m_queue;
    CMutex m_renderedLock;
    RequestList m_rendered;
    Kernel::CPtr<BrushContext> m_context;
    CMutex m_renderLock;
};
