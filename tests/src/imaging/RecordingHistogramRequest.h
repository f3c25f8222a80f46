#pragma once
// A histogram compose request that records how it was run: a quick one makes an empty
// histogram at once, a blocking one works until its abort handle is signalled.
#include "platform/core/Sync.h"
#include "src/imaging/HistogramComposeRequest.h"

#include <atomic>

namespace ImagingTests {

class RecordingRequest : public HistogramComposeRequest {
public:
    explicit RecordingRequest(bool blocks) : m_blocks(blocks) {}

    int Compose(const HANDLE* abortHandles, int count) override
    {
        m_count = count;
        ++m_runs;
        m_started.SetEvent();
        if (m_blocks) {
            m_aborted = count == 1 && WaitForSingleObject(abortHandles[0], INFINITE) == WAIT_OBJECT_0;
            return 0;
        }
        m_histogram = new Histogram;
        return 1;
    }
    Kernel::CPtr<Histogram> GetHistogram() const override { return m_histogram; }

    const bool m_blocks;
    std::atomic<int> m_runs{0};
    std::atomic<int> m_count{0};
    std::atomic<bool> m_aborted{false};
    CEvent m_started{FALSE, TRUE};
    Kernel::CPtr<Histogram> m_histogram;
};

} // namespace ImagingTests
