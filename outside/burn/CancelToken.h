#pragma once
// CancelToken: a flag one side raises and a long run polls between its steps.
#include <atomic>

class CancelToken {
public:
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled.load(); }

private:
    std::atomic<bool> m_cancelled{false};
};
