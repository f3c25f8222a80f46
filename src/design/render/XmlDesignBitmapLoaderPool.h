#pragma once
// XmlDesignBitmapLoaderPool: the threads that run the design caches' asynchronous decodes, at
// most one a core and at least two, below normal priority. A hundred photos asked at once wait
// in its queue (showing the loading picture) rather than decoding side by side.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class XmlDesignBitmapCacheItemLoader;

class XmlDesignBitmapLoaderPool {
public:
    // The process's one pool; its threads start with the first load.
    static XmlDesignBitmapLoaderPool& Instance();
    static int ThreadCountFor(unsigned cores);

    ~XmlDesignBitmapLoaderPool();
    XmlDesignBitmapLoaderPool(const XmlDesignBitmapLoaderPool&) = delete;
    XmlDesignBitmapLoaderPool& operator=(const XmlDesignBitmapLoaderPool&) = delete;

    void Queue(XmlDesignBitmapCacheItemLoader* loader);
    // Takes a waiting loader out of the queue, or waits until a running one has ended; the pool
    // holds no pointer to it afterwards.
    void Withdraw(XmlDesignBitmapCacheItemLoader* loader);
    int GetThreadCount() const { return m_threadCount; }

private:
    XmlDesignBitmapLoaderPool();
    void StartThreads();
    void Work();

    const int m_threadCount;
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_ended;
    std::deque<XmlDesignBitmapCacheItemLoader*> m_waiting;
    std::vector<XmlDesignBitmapCacheItemLoader*> m_running;
    std::vector<std::thread> m_threads;
    bool m_quit = false;
};
