#pragma once
// HistogramComposeRequest: the work of making one histogram away from the UI thread. Its maker,
// the histogram window and the composer thread share it by reference; only the composer touches
// it while its thread runs.
#include "src/base/RefCount.h"
#include "src/imaging/Histogram.h"

class HistogramComposeRequest : public RefCount {
public:
    // Runs on the composer thread; any signalled handle ends it early. 1 when a histogram was kept.
    virtual int Compose(const HANDLE* abortHandles, int count) = 0;
    // The histogram made, or null.
    virtual Kernel::CPtr<Histogram> GetHistogram() const = 0;
};
