#pragma once
// CEffectFilter: base of the raster filters. A filter changes the pixels of a 24 or 32-bit
// kernel bitmap within its clip rectangle (the whole bitmap when the clip is empty) and leaves
// alpha and every other pixel as they were; it reports each few rows to its progress object and
// stops when that asks it to. Bitmaps of any other depth, or without pixels, are refused before
// anything changes.
#include "outside/kernel/BaseBitmap.h"
#include "outside/raster/EffectFilterProgress.h"
#include "outside/raster/FilterParamBlock.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <initializer_list>

// What Apply returns: the engine's filters' own result codes.
constexpr int kApplyDone = 0;
constexpr int kApplyAborted = -1;
constexpr int kApplyUnusable = -2;
constexpr int kApplyUnsupportedDepth = -4;

// What Do returns.
constexpr int kFilterDone = 0;
constexpr int kFilterInvalidBitmap = 1;
constexpr int kFilterCancelled = 2;
constexpr int kFilterInvalidArguments = 3;

// Where a pixel's channels lie in its bytes.
struct PixelLayout {
    int bytes = 3;
    int red = 2;
    int green = 1;
    int blue = 0;
    bool alpha = false;
};

class CEffectFilter {
public:
    CEffectFilter() = default;
    CEffectFilter(const CEffectFilter&) = delete;
    CEffectFilter& operator=(const CEffectFilter&) = delete;
    virtual ~CEffectFilter() = default;

    // The progress object the runs report to; null for none. Not owned.
    void SetProgress(CEffectFilterProgress* progress) { m_progress = progress; }
    CEffectFilterProgress* GetProgress() const { return m_progress; }

    // Runs the filter on the bitmap within its clip rectangle; kFilterDone (0) when done.
    int Do(Kernel::CBaseBitmap* bitmap);
    // Runs the filter on the block's destination within its destination rectangle (the
    // destination's clip rectangle when that is empty); the source must be null or the
    // destination itself.
    int Do(FilterParamBlock& block);

    // Whether a bitmap is one the filters work on: 24 or 32 bits with readable pixels.
    static BOOL IsFilterable(const Kernel::CBaseBitmap* bitmap);
    static PixelLayout LayoutOf(const Kernel::CBaseBitmap& bitmap);

    // The filter's own run over the block's destination, with the result codes kApply...: 0
    // done (also when the filter is off), -1 aborted, -2 missing or unusable input, -4 a depth
    // the filter does not take. The drawing engine's filters implement it; for the others it is
    // Do (block).
    virtual int Apply(FilterParamBlock& block);
    // A filter that is off leaves every bitmap as it is.
    void SetOff(BOOL off) { m_off = off; }
    BOOL IsOff() const { return m_off; }

protected:
    // The filter's work on area (inside the bitmap, not empty) of a bitmap Do accepts; for a
    // filter that implements Apply, Apply over that area.
    virtual int Run(Kernel::CBaseBitmap& bitmap, const CRect& area);
    // Whether Do takes 8-bit bitmaps (one grey channel, no palette needed) besides 24 and 32 bits.
    virtual BOOL TakesGrey() const { return FALSE; }

    // The engine filters' progress: a range of steps, one step or a position in it, its end.
    void StartProgress(int steps);
    void StepProgress();
    void SetProgressStep(int step);
    void EndProgress();
    BOOL IsAborting() const { return IsCancelled() ? TRUE : FALSE; }
    // The start every engine filter's Apply shares: kApplyDone when the filter is off,
    // kApplyUnusable for no bitmap or one without readable pixels, kApplyUnsupportedDepth for a
    // depth not among depths, and kApplyProceed when the run goes on.
    static constexpr int kApplyProceed = 1;
    int CheckBlock(const FilterParamBlock& block, std::initializer_list<int> depths) const;
    // The block's abort callback when it has one, else IsAborting.
    bool AbortRequested(const FilterParamBlock& block) const { return block.abort ? block.abort() : IsAborting() != FALSE; }

    // Progress over a number of rows: the range is set here, one step for each few rows, and
    // RowsDone steps (rows counts the rows done) and answers false once the run should stop.
    void BeginRows(int rows);
    bool RowsDone(int rows);
    bool IsCancelled() const { return m_progress && m_progress->IsCancelled(); }
    // Threads to start beside the calling one for a run over that many pixels: none for an area
    // where starting them would cost more than they save.
    static int HelperThreadsFor(long long pixels);
    // Runs help on helpers further threads (fewer when no more can be had) while the calling
    // thread runs own, then waits for the helpers.
    static void RunBesideHelpers(int helpers, const std::function<void()>& help, const std::function<void()>& own);

    // Runs row(first byte of the area's part of a row, pixels in it) for every row of the area,
    // with progress and cancel. The rows of a large area are shared out to helper threads in runs
    // of kPollRows, so row must touch nothing but its own row; progress and the cancel are looked
    // at on the calling thread only.
    template <class RowFunction>
    int ForEachRow(Kernel::CBaseBitmap& bitmap, const CRect& area, RowFunction&& row)
    {
        const int bytes = bitmap.GetBitsPerPixel() / 8;
        BYTE* const first = bitmap.Row(area.top) + static_cast<std::ptrdiff_t>(area.left) * bytes;
        const std::ptrdiff_t stride = bitmap.GetBytesPerScanline();
        const int rows = area.Height(), width = area.Width();
        BeginRows(rows);
        const int helpers = HelperThreadsFor(static_cast<long long>(width) * rows);
        if (helpers == 0) {
            for (int y = 0; y < rows; ++y) {
                row(first + y * stride, width);
                if (!RowsDone(y + 1))
                    return kFilterCancelled;
            }
            return kFilterDone;
        }
        const int runs = (rows + kPollRows - 1) / kPollRows;
        std::atomic<int> next{0}, finished{0};
        std::atomic<bool> stop{false};
        const auto takeRun = [&]() {
            const int run = stop.load(std::memory_order_relaxed) ? runs : next.fetch_add(1);
            if (run >= runs)
                return false;
            for (int y = run * kPollRows; y < std::min(rows, (run + 1) * kPollRows); ++y)
                row(first + y * stride, width);
            finished.fetch_add(1);
            return true;
        };
        int reported = 0;
        const auto report = [&]() {
            for (const int end = finished.load(); reported < end && !stop.load(); ++reported)
                if (!RowsDone(std::min(rows, (reported + 1) * kPollRows)))
                    stop = true;
        };
        RunBesideHelpers(
            helpers, [&] { while (takeRun()) { } },
            [&] {
                while (takeRun())
                    report();
            });
        report();
        return stop ? kFilterCancelled : kFilterDone;
    }

    // Rows between two looks at the progress object: a row of a large photo takes a few tens of
    // microseconds, so a cancel is seen within a millisecond.
    static constexpr int kPollRows = 8;

private:
    CEffectFilterProgress* m_progress = nullptr;
    int m_rows = 0;
    int m_steps = 0;
    BOOL m_off = FALSE;
};
