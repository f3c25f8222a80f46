#pragma once
// BurnChapterPointServer: renders the poster frames of a disc project's chapters on a worker
// thread of its own, from a pull-only render engine that holds a copy of the project's timeline,
// so that the designer's chapter list never waits for a picture. A finished poster is posted to
// the window that asked for it; the window takes it with TakePosters.
//
// When the project's timeline is replaced, the pending requests are detached (the server's lock
// held, so the worker cannot render from a half-built engine) and attached again to the new one.
#include "outside/av/RenderEngine.h"
#include "platform/core/WinTypes.h"
#include "platform/ui/Messages.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

struct BurnPosterRequest {
    int chapter = 0;
    OrvelAV::CTPos time;
};

struct BurnPoster {
    int chapter = 0;
    OrvelAV::Frame frame;
};

class BurnChapterPointServer {
public:
    // Posted to the window when posters wait; 1287.
    static constexpr UINT WM_BURN_POSTER_READY = WM_USER + 263;

    BurnChapterPointServer();
    ~BurnChapterPointServer();
    BurnChapterPointServer(const BurnChapterPointServer&) = delete;
    BurnChapterPointServer& operator=(const BurnChapterPointServer&) = delete;

    // The engine posters are rendered from (owned by the server from now on).
    void SetEngine(Kernel::CPtr<OrvelAV::CRenderEngine> engine);
    OrvelAV::CRenderEngine* GetEngine() const { return m_engine.GetPtr(); }
    void SetNotifyWindow(HWND window);

    // Replaces the pending requests by these.
    void Request(std::vector<BurnPosterRequest> requests);
    // Takes the posters rendered since the last call, in the order they were made.
    std::vector<BurnPoster> TakePosters();
    // Waits until no request is pending or being rendered; FALSE when the time ran out.
    bool WaitIdle(DWORD milliseconds);

    // While the lock is held the worker renders nothing; the pending requests come out.
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_lock); }
    std::vector<BurnPosterRequest> DetachRequests(const std::unique_lock<std::mutex>& held);
    void AttachRequests(const std::unique_lock<std::mutex>& held, Kernel::CPtr<OrvelAV::CRenderEngine> engine,
                        std::vector<BurnPosterRequest> requests);

private:
    void Run();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    Kernel::CPtr<OrvelAV::CRenderEngine> m_engine;
    std::deque<BurnPosterRequest> m_pending;
    std::vector<BurnPoster> m_done;
    HWND m_window = nullptr;
    bool m_rendering = false;
    bool m_quit = false;
    std::thread m_thread;
};
