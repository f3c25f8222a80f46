#pragma once
// CEffectFilter: base of the raster filters. A filter changes the pixels of a 24 or 32-bit
// kernel bitmap within its clip rectangle (the whole bitmap when the clip is empty) and leaves
// alpha and every other pixel as they were; it reports each few rows to its progress object and
// stops when that asks it to. Bitmaps of any other depth, or without pixels, are refused before
// anything changes.
#include "outside/kernel/BaseBitmap.h"
#include "outside/raster/EffectFilterProgress.h"
#include "outside/raster/FilterParamBlock.h"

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
    // Asked by every band of a run at once: the progress object's IsCancelled must allow that.
    bool IsCancelled() const { return m_progress && m_progress->IsCancelled(); }

    // Runs row(first byte of the area's part of a row, pixels in it) for every row of the area,
    // with progress and cancel; a large area goes in bands of rows side by side (RunInBands), so
    // row must touch nothing but its own row.
    template <class RowFunction>
    int ForEachRow(Kernel::CBaseBitmap& bitmap, const CRect& area, RowFunction&& row)
    {
        const int bytes = bitmap.GetBitsPerPixel() / 8;
        return RunInBands(area, [&](int top, int bottom, BandRows& rows) {
            for (int y = top; y < bottom; ++y) {
                row(bitmap.Row(y) + static_cast<std::ptrdiff_t>(area.left) * bytes, area.Width());
                if (!rows.Done())
                    return;
            }
        });
    }

    // What a band of rows tells as it goes: Done after each row, which answers false once the run
    // is to stop, having looked at the cancel every few rows.
    class BandRows {
    public:
        virtual bool Done() = 0;

    protected:
        ~BandRows() = default;
    };
    // Runs band(top, bottom, rows) over disjoint bands of the area's rows that together cover it:
    // one on the calling thread for a small area, else up to kMostBands at once, each on a
    // thread of its own but the first, which reports the progress for all. Every band looks at
    // the cancel itself, so a cancel stops them all within a few rows each; then kFilterCancelled.
    // workPerPixel weighs an area whose pixels take more work than a curve's look-up.
    int RunInBands(const CRect& area, const std::function<void(int top, int bottom, BandRows& rows)>& band,
                   int workPerPixel = 1);
    // The bands RunInBands cuts an area into, and the first row of each (index bands is the end).
    static int CountBands(const CRect& area, int workPerPixel = 1);
    static int BandTop(const CRect& area, int bands, int index);
    // Calls band(index, top, bottom) for each of the bands, the first on the calling thread and
    // each other on a thread of its own (on the calling thread after its own band when no more
    // threads are to be had); returns once all have ended.
    static void RunBands(const CRect& area, int bands, const std::function<void(int index, int top, int bottom)>& band);
    // The stop the bands of one run share: Look, every few rows, asks the progress object and
    // answers whether to go on, false too once any band has seen a cancel.
    class BandStop {
    public:
        explicit BandStop(const CEffectFilter& filter) : m_filter(filter) {}
        bool Look(int rows);
        void Stop() { m_stop.store(true, std::memory_order_relaxed); }
        bool IsStopped() const { return m_stop.load(std::memory_order_relaxed); }

    private:
        const CEffectFilter& m_filter;
        std::atomic<bool> m_stop{false};
    };
    static constexpr int kMostBands = 8;
    // Each band has at least this many pixels (times their work) and rows.
    static constexpr long long kPixelsPerBand = 1 << 18;
    static constexpr int kRowsPerBand = 32;

    // Rows between two looks at the progress object: a row of a large photo takes a few tens of
    // microseconds, so a cancel is seen within a millisecond.
    static constexpr int kPollRows = 8;

private:
    CEffectFilterProgress* m_progress = nullptr;
    int m_rows = 0;
    int m_steps = 0;
    BOOL m_off = FALSE;
};
