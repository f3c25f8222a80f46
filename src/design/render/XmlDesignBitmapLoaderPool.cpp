/*
 * Hands queued loaders, oldest first, to a fixed set of worker threads. One mutex guards the
 * waiting and running lists, and a loader moves between them within a single hold of it, so
 * Withdraw can find it in one or the other until its Run has returned.
 */
#include "src/design/render/XmlDesignBitmapLoaderPool.h"

#include "platform/core/Threads.h"
#include "src/design/render/XmlDesignBitmapCacheItemLoader.h"

#include <algorithm>

XmlDesignBitmapLoaderPool& XmlDesignBitmapLoaderPool::Instance()
{
    static XmlDesignBitmapLoaderPool pool;
    return pool;
}

int XmlDesignBitmapLoaderPool::ThreadCountFor(unsigned cores)
{
    // hardware_concurrency may report 0 when the count is unknown, which gives 2 threads here; 8
    // cores give 8.
    return std::max(2, static_cast<int>(cores));
}

XmlDesignBitmapLoaderPool::XmlDesignBitmapLoaderPool() : m_threadCount(ThreadCountFor(std::thread::hardware_concurrency()))
{
}

XmlDesignBitmapLoaderPool::~XmlDesignBitmapLoaderPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_waiting.clear();
    }
    m_queued.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void XmlDesignBitmapLoaderPool::Queue(XmlDesignBitmapCacheItemLoader* loader)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_threads.empty())
            StartThreads();
        m_waiting.push_back(loader);
    }
    m_queued.notify_one();
}

void XmlDesignBitmapLoaderPool::Withdraw(XmlDesignBitmapCacheItemLoader* loader)
{
    std::unique_lock lock(m_mutex);
    if (const auto waiting = std::find(m_waiting.begin(), m_waiting.end(), loader); waiting != m_waiting.end()) {
        m_waiting.erase(waiting);
        return;
    }
    // Must not be called from the loader's own Run, which would wait for itself.
    m_ended.wait(lock, [&] { return std::find(m_running.begin(), m_running.end(), loader) == m_running.end(); });
}

void XmlDesignBitmapLoaderPool::StartThreads()
{
    for (int i = 0; i < m_threadCount; ++i)
        m_threads.emplace_back([this] { Work(); });
}

void XmlDesignBitmapLoaderPool::Work()
{
    SetCurrentThreadPriority(THREAD_PRIORITY_BELOW_NORMAL);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [this] { return m_quit || !m_waiting.empty(); });
        if (m_quit)
            return;
        XmlDesignBitmapCacheItemLoader* loader = m_waiting.front();
        m_waiting.pop_front();
        m_running.push_back(loader);
        // Run goes unlocked so that other workers, Queue and Withdraw can proceed during a long
        // decode.
        lock.unlock();
        loader->Run();
        lock.lock();
        m_running.erase(std::find(m_running.begin(), m_running.end(), loader));
        m_ended.notify_all();
    }
}
