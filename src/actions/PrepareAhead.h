#pragma once
// PrepareAhead: helper threads that write a worker's temporary items ahead of its loop, so that
// several photos decode and save side by side while the worker still takes the items in their
// order, showing progress, stopping and rolling back item by item. Each item is written once, by
// whichever thread claims it first: a helper taking the next free one, or the worker when its
// turn comes. Items kept for the worker are left to it.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class PrepareAhead {
public:
    using ItemTest = std::function<bool(int index)>;
    using ItemWrite = std::function<void(int index)>;
    using StopTest = std::function<bool()>;

    PrepareAhead() = default;
    ~PrepareAhead() { Stop(); }
    PrepareAhead(const PrepareAhead&) = delete;
    PrepareAhead& operator=(const PrepareAhead&) = delete;

    // The helpers of a machine with that many cores: one core stays with the rest of the
    // program, and four are enough for the disk to keep up.
    static int HelperCountFor(unsigned cores);

    // Up to helpers threads write the items 0 .. count - 1 that ahead allows, in that order, until
    // stopped or until stop answers true; write is called on several threads at once.
    void Start(int count, int helpers, const ItemTest& ahead, ItemWrite write, StopTest stop);
    bool IsStarted() const { return m_started; }
    // On the worker: returns once the item is written, writing it here when no helper took it.
    void Take(int index);
    // The helpers take no further item; returns once they have ended.
    void Stop();

private:
    enum State : int { Free, Writing, Written, ForWorker };
    void Work();
    void MarkWritten(int index);

    std::unique_ptr<std::atomic<int>[]> m_states;
    int m_count = 0;
    std::atomic<int> m_next{0};
    std::atomic<bool> m_stopping{false};
    bool m_started = false;
    ItemWrite m_write;
    StopTest m_stop;
    std::mutex m_mutex;
    std::condition_variable m_written;
    std::vector<std::thread> m_threads;
};
