#include "outside/raster/EffectFilter.h"

int CEffectFilter::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!IsFilterable(bitmap))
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
    if (!IsFilterable(block.destination))
        return kFilterInvalidBitmap;
    if (block.destinationRect.IsRectEmpty())
        return Do(block.destination);
    const CRect previous = block.destination->SetClipRect(block.destinationRect);
    const int result = block.destination->GetClipRect().IsRectEmpty() ? kFilterDone : Do(block.destination);
    block.destination->SetClipRect(previous);
    return result;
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
