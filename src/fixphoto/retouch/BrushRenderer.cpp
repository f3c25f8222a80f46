/*
 * Carries brush requests from the posting thread to a worker and back. Post clones into the queue
 * and sets the work event; the worker wakes, ProcessQueue swaps the queue out, renders it and
 * appends it to the rendered list, which TakeRendered empties. The queue lock is free during
 * rendering, so Post need not wait for a slow request.
 */
#include "src/fixphoto/retouch/BrushRenderer.h"

#include "platform/ui/MessageQueue.h"

BrushRenderer::BrushRenderer() : m_work(std::make_unique<CEvent>(FALSE, TRUE)) {}

BrushRenderer::~BrushRenderer()
{
    Stop();
}

BOOL BrushRenderer::Start(BrushRendererOwner* owner)
{
    Stop();
    m_owner = owner;
    return Launch(THREAD_PRIORITY_BELOW_NORMAL);
}

void BrushRenderer::Stop()
{
    EndThread();
    m_work->ResetEvent();
    CSingleLock queue(&m_queueLock, TRUE);
    m_queue.clear();
}

HANDLE BrushRenderer::GetQuitEvent() const
{
    return GetStopEvent();
}

BOOL BrushRenderer::InitInstance()
{
    // The stop event comes first because the lowest signalled index is reported, so stopping wins
    // over queued work.
    const HANDLE events[2] = {GetStopEvent(), m_work->m_hObject};
    for (;;) {
        if (::WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
            return FALSE;
        // After a lock time-out the manual-reset work event is still set, so the loop tries again.
        ProcessQueue(kThreadLockWait);
        // Below normal priority and a yield after each batch keep the interface responsive.
        ::Sleep(0);
    }
}

void BrushRenderer::Post(const BrushRendererRequest& request)
{
    {
        CSingleLock queue(&m_queueLock, TRUE);
        m_queue.push_back(request.Clone());
    }
    m_work->SetEvent();
}

void BrushRenderer::ProcessQueue(DWORD wait)
{
    // Held until the batch is in the rendered list, so two threads cannot render batches out of
    // order.
    CSingleLock render(&m_renderLock);
    if (!render.Lock(wait))
        return;
    RequestList batch;
    {
        CSingleLock queue(&m_queueLock);
        if (!queue.Lock(wait))
            return;
        // Reset and swap share the queue lock, so a later Post sets the event again and no request
        // is left waiting.
        m_work->ResetEvent();
        batch.swap(m_queue);
    }
    for (const Kernel::CPtr<BrushRendererRequest>& request : batch)
        request->Render(*this);
    {
        CSingleLock rendered(&m_renderedLock, TRUE);
        m_rendered.insert(m_rendered.end(), batch.begin(), batch.end());
    }
    if (const HWND window = m_owner ? m_owner->GetWindowHandle() : nullptr)
        ::PostMessage(window, WM_BRUSHRENDERED, 0, 0);
}

void BrushRenderer::TakeRendered(RequestList& out)
{
    CSingleLock rendered(&m_renderedLock, TRUE);
    out = std::move(m_rendered);
    m_rendered.clear();
}

void BrushRenderer::SetUpContext(LtUserMemBitmap* source, LtUserMemBitmap* output, BOOL clear)
{
    CSingleLock render(&m_renderLock, TRUE);
    if (!m_context) {
        m_context = new BrushContext;
        m_context->Attach(source, output);
    } else {
        m_context->Reattach(source, output, clear);
    }
}

std::size_t BrushRenderer::GetQueuedCount()
{
    CSingleLock queue(&m_queueLock, TRUE);
    return m_queue.size();
}
