/*
 * Blurs a private copy of a bitmap on a lowest-priority thread. Start clones the source and
 * launches, InitInstance filters the clone in place, and TakeResult hands it over once the thread
 * has finished. Stop discards the clone, so a result must be taken before Stop or another Start.
 */
#include "src/fixphoto/retouch/GaussianBlur.h"

#include "outside/raster/FilterParamBlock.h"
#include "outside/raster/GaussianBlurParams.h"
#include "src/fixphoto/filters/FixPhotoDlgProgress.h"

GaussianBlur::~GaussianBlur()
{
    Stop();
}

BOOL GaussianBlur::Start(FixPhotoProgressSink* dialog, double radius, LtUserMemBitmap* source)
{
    Stop();
    m_dialog = dialog;
    // The clone lets the caller go on changing its bitmap during the blur.
    m_bitmap = source ? source->Clone() : nullptr;
    m_radius = radius;
    return Launch(THREAD_PRIORITY_LOWEST);
}

void GaussianBlur::Stop()
{
    EndThread();
    m_bitmap = nullptr;
    m_radius = 1.0;
    m_dialog = nullptr;
}

Kernel::CPtr<LtUserMemBitmap> GaussianBlur::TakeResult()
{
    // The bitmap is the worker's until it has ended.
    if (m_hThread && !IsFinished())
        return nullptr;
    // Moving empties the member, so a second call returns null.
    return std::move(m_bitmap);
}

BOOL GaussianBlur::InitInstance()
{
    FixPhotoDlgProgress progress(m_dialog, GetStopEvent());
    progress.SetProgressDesiredRange(0, 100);
    CGaussianBlurParams params;
    params.SetRadius(m_radius);
    std::unique_ptr<CEffectFilter> filter(params.CreateFilter());
    filter->SetProgress(&progress);
    Kernel::CPtr<Kernel::CBaseBitmap> locked = m_bitmap ? m_bitmap->CreateKernelBitmap() : nullptr;
    FilterParamBlock block;
    block.destination = locked.GetPtr();
    block.source = locked.GetPtr();
    if (locked) {
        block.sourceRect = CRect(0, 0, locked->Width(), locked->Height());
        block.destinationRect = block.sourceRect;
    }
    // Any outcome but kFilterDone drops the bitmap, so a partly blurred picture is never handed
    // out.
    if (!locked || filter->Do(block) != kFilterDone)
        m_bitmap = nullptr;
    // FALSE skips the message loop and ends the thread.
    return FALSE;
}
