/*
 * Runs a single worker that takes poster requests from the front of a queue, renders them and
 * collects the results until TakePosters fetches them. One mutex guards the engine, the queue, the
 * results and the window handle, and it is held during rendering, so the engine cannot be swapped
 * in mid-frame. The engine goes in before the requests, as it is Request's notification that
 * starts the worker.
 */
#include "outside/burn/BurnChapterPointServer.h"

#include "platform/ui/MessageQueue.h"

#include <chrono>

// The worker starts inside this initialiser and uses the mutex, conditions and flags at once, so
// m_thread has to stay the last member declared.
BurnChapterPointServer::BurnChapterPointServer() : m_thread([this] { Run(); }) {}

BurnChapterPointServer::~BurnChapterPointServer()
{
    {
        std::lock_guard held(m_lock);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void BurnChapterPointServer::SetEngine(Kernel::CPtr<OrvelAV::CRenderEngine> engine)
{
    std::lock_guard held(m_lock);
    m_engine = std::move(engine);
}

void BurnChapterPointServer::SetNotifyWindow(HWND window)
{
    std::lock_guard held(m_lock);
    m_window = window;
}

void BurnChapterPointServer::Request(std::vector<BurnPosterRequest> requests)
{
    {
        std::lock_guard held(m_lock);
        m_pending.assign(requests.begin(), requests.end());
    }
    m_wake.notify_all();
}

std::vector<BurnPoster> BurnChapterPointServer::TakePosters()
{
    std::lock_guard held(m_lock);
    return std::exchange(m_done, {});
}

bool BurnChapterPointServer::WaitIdle(DWORD milliseconds)
{
    std::unique_lock held(m_lock);
    // Without an engine pending requests stay queued, and the wait then runs to its time limit.
    return m_idle.wait_for(held, std::chrono::milliseconds(milliseconds),
                           [this] { return m_pending.empty() && !m_rendering; });
}

// The unnamed argument stands for the lock obtained from Lock(). The mutex is not recursive, so
// locking again here would hang; the caller keeps the same lock through AttachRequests.
std::vector<BurnPosterRequest> BurnChapterPointServer::DetachRequests(const std::unique_lock<std::mutex>&)
{
    std::vector<BurnPosterRequest> detached(m_pending.begin(), m_pending.end());
    m_pending.clear();
    return detached;
}

void BurnChapterPointServer::AttachRequests(const std::unique_lock<std::mutex>&, Kernel::CPtr<OrvelAV::CRenderEngine> engine,
                                            std::vector<BurnPosterRequest> requests)
{
    m_engine = std::move(engine);
    m_pending.assign(requests.begin(), requests.end());
    m_wake.notify_all();
}

void BurnChapterPointServer::Run()
{
    std::unique_lock held(m_lock);
    for (;;) {
        m_wake.wait(held, [this] { return m_quit || (!m_pending.empty() && m_engine); });
        // Quitting is tested before the queue is touched, so requests still pending are dropped.
        if (m_quit)
            return;
        const BurnPosterRequest request = m_pending.front();
        m_pending.pop_front();
        m_rendering = true;
        // Rendered under the lock: whoever replaces the engine takes the lock first.
        BurnPoster poster{request.chapter, {}};
        m_engine->RenderVideoFrame(request.time, poster.frame);
        m_done.push_back(std::move(poster));
        m_rendering = false;
        // Posted, not sent: the worker holds the lock here, and a window answering a sent message
        // with TakePosters would wait for that lock forever.
        if (m_window != nullptr)
            ::PostMessage(m_window, WM_BURN_POSTER_READY, 0, 0);
        if (m_pending.empty())
            m_idle.notify_all();
    }
}
