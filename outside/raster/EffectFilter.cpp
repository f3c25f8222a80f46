#include "outside/raster/EffectFilter.h"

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
    const bool rgb = bitmap.GetColourOrder() == Kernel::kColourOrderRGB;
    layout.red = rgb ? 0 : 2;
    layout.blue = rgb ? 2 : 0;
    return layout;
}

void CEffectFilter::BeginRows(int rows)
{
    m_rows = rows;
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

int CEffectFilter::HelperThreadsFor(long long pixels)
{
    // Each thread gets a quarter of a megapixel at least, so that a small picture stays on the
    // calling thread.
    constexpr long long kPixelsPerThread = 1 << 18;
    const long long cores = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<int>(std::max(0LL, std::min(cores, pixels / kPixelsPerThread) - 1));
}

void CEffectFilter::RunBesideHelpers(int helpers, const std::function<void()>& help, const std::function<void()>& own)
{
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(helpers));
    try {
        for (int i = 0; i < helpers; ++i)
            threads.emplace_back(help);
    } catch (const std::system_error&) {
        // The threads already made and this one share the work.
    }
    own();
    for (std::thread& thread : threads)
        thread.join();
}
