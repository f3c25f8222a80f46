/*
 * Checks a bitmap, narrows the work to its clip, runs the filter and turns the outcome into result
 * codes. The base Run calls Apply, while the base Apply calls Do and so Run again, which means a
 * filter must override one of the two or the calls never end. RunInBands cuts the rows into bands
 * that share one stop flag, and the first band, on the calling thread, reports progress for all.
 * Nothing here puts back rows changed before a cancel.
 */
#include "outside/raster/EffectFilter.h"

#include "platform/core/Threads.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace {

bool IsGreyFilterable(const Kernel::CBaseBitmap* bitmap)
{
    return bitmap && bitmap->GetBitsPerPixel() == 8 && bitmap->Width() > 0 && bitmap->Height() > 0 &&
           bitmap->HasConsistentPixels();
}

} // namespace

int CEffectFilter::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!IsFilterable(bitmap) && !(TakesGrey() && IsGreyFilterable(bitmap)))
        return kFilterInvalidBitmap;
    if (IsCancelled())
        return kFilterCancelled;
    const CRect area = bitmap->GetEffectiveBBox() & CRect(0, 0, bitmap->Width(), bitmap->Height());
    const int result = area.IsRectEmpty() ? kFilterDone : Run(*bitmap, area);
    // A run that had nothing to change, or took a short cut, still ends its part of the progress.
    if (result == kFilterDone && m_progress) {
        // One step in a range of one lands on the end of the caller's window. The position never
        // falls, so this changes nothing after a run that already told all its steps.
        m_progress->SetProgressRange(1);
        m_progress->StepProgress();
    }
    return result;
}

int CEffectFilter::Do(FilterParamBlock& block)
{
    if (block.source && block.source != block.destination)
        return kFilterInvalidArguments;
    if (!IsFilterable(block.destination) && !(TakesGrey() && IsGreyFilterable(block.destination)))
        return kFilterInvalidBitmap;
    if (block.destinationRect.IsRectEmpty())
        return Do(block.destination);
    const CRect previous = block.destination->SetClipRect(block.destinationRect);
    // An empty clip means the whole bitmap to Do, so a rectangle that leaves no clip has to end
    // here as done.
    const int result = block.destination->GetClipRect().IsRectEmpty() ? kFilterDone : Do(block.destination);
    block.destination->SetClipRect(previous);
    return result;
}

int CEffectFilter::Apply(FilterParamBlock& block)
{
    if (m_off)
        return kApplyDone;
    switch (Do(block)) {
    case kFilterDone: return kApplyDone;
    case kFilterCancelled: return kApplyAborted;
    default: return kApplyUnusable;
    }
}

int CEffectFilter::Run(Kernel::CBaseBitmap& bitmap, const CRect& area)
{
    // Reached only for a filter that implements Apply instead.
    FilterParamBlock block;
    block.destination = &bitmap;
    block.destinationRect = area;
    switch (Apply(block)) {
    case kApplyDone: return kFilterDone;
    case kApplyAborted: return kFilterCancelled;
    default: return kFilterInvalidBitmap;
    }
}

int CEffectFilter::CheckBlock(const FilterParamBlock& block, std::initializer_list<int> depths) const
{
    // Tested before the destination, so a filter that is off answers done even for a block without
    // a bitmap.
    if (m_off)
        return kApplyDone;
    if (!block.destination || !block.destination->HasConsistentPixels())
        return kApplyUnusable;
    for (int depth : depths)
        if (block.destination->GetBitsPerPixel() == depth)
            return kApplyProceed;
    return kApplyUnsupportedDepth;
}

void CEffectFilter::StartProgress(int steps)
{
    m_steps = steps;
    if (m_progress)
        m_progress->SetProgressRange(steps);
}

void CEffectFilter::StepProgress()
{
    if (m_progress)
        m_progress->StepProgress();
}

void CEffectFilter::SetProgressStep(int step)
{
    if (m_progress)
        m_progress->SetProgress(step);
}

void CEffectFilter::EndProgress()
{
    if (m_progress)
        m_progress->SetProgress(m_steps);
}

BOOL CEffectFilter::IsFilterable(const Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap || (bitmap->GetBitsPerPixel() != 24 && bitmap->GetBitsPerPixel() != 32))
        return FALSE;
    return bitmap->Width() > 0 && bitmap->Height() > 0 && bitmap->HasConsistentPixels();
}

PixelLayout CEffectFilter::LayoutOf(const Kernel::CBaseBitmap& bitmap)
{
    PixelLayout layout;
    layout.bytes = bitmap.GetBitsPerPixel() / 8;
    layout.alpha = layout.bytes == 4;
    // Red lies in byte 0 and blue in byte 2 for kColourOrderRGB, swapped for any other order;
    // green keeps the struct's default, byte 1.
    const bool rgb = bitmap.GetColourOrder() == Kernel::kColourOrderRGB;
    layout.red = rgb ? 0 : 2;
    layout.blue = rgb ? 2 : 0;
    return layout;
}

void CEffectFilter::BeginRows(int rows)
{
    m_rows = rows;
    // Rounded up because RowsDone also steps at the last row: 20 rows give 3 steps, at rows 8, 16
    // and 20.
    if (m_progress)
        m_progress->SetProgressRange((rows + kPollRows - 1) / kPollRows);
}

bool CEffectFilter::RowsDone(int rows)
{
    if (rows % kPollRows != 0 && rows != m_rows)
        return true;
    if (m_progress)
        m_progress->StepProgress();
    return !IsCancelled();
}

int CEffectFilter::CountBands(const CRect& area, int workPerPixel)
{
    // Widened to 64 bits first, as the product could overflow an int. An area of 1000 by 1000 at
    // work 1 gives 1000000 / 262144 = 3 bands if there are as many cores; its rows alone would
    // allow 31.
    const long long pixels = static_cast<long long>(area.Width()) * area.Height() * std::max(workPerPixel, 1);
    const long long cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::max(1LL, std::min({pixels / kPixelsPerBand, cores, static_cast<long long>(kMostBands),
                                                    static_cast<long long>(area.Height() / kRowsPerBand)})));
}

int CEffectFilter::BandTop(const CRect& area, int bands, int index)
{
    // Worked out from the whole height each time, so one band's end is exactly the next one's
    // start: 100 rows in 3 bands start at 0, 33 and 66 and end at 100.
    return area.top + static_cast<int>(static_cast<long long>(area.Height()) * index / bands);
}

void CEffectFilter::RunBands(const CRect& area, int bands, const std::function<void(int index, int top, int bottom)>& band)
{
    std::vector<std::thread> workers;
    std::vector<int> leftOver;
    const auto run = [&](int i) { band(i, BandTop(area, bands, i), BandTop(area, bands, i + 1)); };
    // The helpers follow this thread's priority: raised to see a stop, they see it as soon.
    const DWORD owner = GetCurrentThreadId();
    for (int i = 1; i < bands; ++i) {
        try {
            workers.emplace_back([&run, owner, i] {
                HelperThreadScope helper(owner);
                run(i);
            });
        } catch (const std::system_error&) {
            // No more threads to be had: this thread runs the band after its own.
            leftOver.push_back(i);
        }
    }
    run(0);
    // The threads hold references to run and band, so they must all end before this returns;
    // destroying an unjoined std::thread would also terminate the program.
    for (std::thread& worker : workers)
        worker.join();
    for (int i : leftOver)
        run(i);
}

bool CEffectFilter::BandStop::Look(int rows)
{
    // Relaxed order is enough because the flag carries no other data; joining the threads is what
    // makes their pixels visible to the caller.
    if (rows % kPollRows == 0 && m_filter.IsCancelled())
        m_stop.store(true, std::memory_order_relaxed);
    return !m_stop.load(std::memory_order_relaxed);
}

int CEffectFilter::RunInBands(const CRect& area, const std::function<void(int top, int bottom, BandRows& rows)>& band,
                              int workPerPixel)
{
    const int height = area.Height(), bands = CountBands(area, workPerPixel);
    // Must come before the bands start, since RowsDone finds the last row by comparing with
    // m_rows.
    BeginRows(height);
    BandStop stop(*this);
    // The first band stands for all of them: its share of rows scaled to the whole area, one step
    // for each few rows, as a run of one band reports.
    class FirstBand : public BandRows {
    public:
        FirstBand(CEffectFilter& filter, BandStop& stop, int rows, int bands, int height)
            : m_filter(filter), m_stop(stop), m_bandRows(rows), m_bands(bands), m_height(height)
        {
        }
        bool Done() override
        {
            ++m_rows;
            if (m_bands == 1) {
                if (!m_filter.RowsDone(m_rows))
                    m_stop.Stop();
                return !m_stop.IsStopped();
            }
            if (m_rows % kPollRows != 0 && m_rows != m_bandRows)
                return !m_stop.IsStopped();
            // With 1000 rows in 3 bands the first has 333. After 8 rows it stands for 24, so 3
            // steps are told; its last row counts as all 1000, which brings the total to 125, the
            // range BeginRows set.
            const int all = m_rows == m_bandRows ? m_height : std::min(m_height, m_rows * m_bands);
            // A cancel answered by one step stops the run before the next is told.
            for (const int steps = (all + kPollRows - 1) / kPollRows; m_steps < steps; ++m_steps) {
                m_filter.StepProgress();
                // Passing kPollRows instead of a row count makes Look ask the progress object
                // every time.
                if (!m_stop.Look(kPollRows))
                    return false;
            }
            return m_stop.Look(kPollRows);
        }

    private:
        CEffectFilter& m_filter;
        BandStop& m_stop;
        const int m_bandRows, m_bands, m_height;
        int m_rows = 0, m_steps = 0;
    };
    // A band on a thread of its own: it looks at the cancel every few rows and stops with the others.
    class OtherBand : public BandRows {
    public:
        explicit OtherBand(BandStop& stop) : m_stop(stop) {}
        bool Done() override { return m_stop.Look(++m_rows); }

    private:
        BandStop& m_stop;
        int m_rows = 0;
    };
    RunBands(area, bands, [&](int index, int top, int bottom) {
        // A band left over for the calling thread starts after the others have ended, so a stop
        // they saw skips it whole.
        if (stop.IsStopped())
            return;
        if (index == 0) {
            FirstBand rows(*this, stop, bottom - top, bands, height);
            band(top, bottom, rows);
        } else {
            OtherBand rows(stop);
            band(top, bottom, rows);
        }
    });
    // A cancel seen at the very last look still gives kFilterCancelled, even if every row was
    // done.
    return stop.IsStopped() ? kFilterCancelled : kFilterDone;
}
