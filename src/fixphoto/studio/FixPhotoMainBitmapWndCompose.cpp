#include "src/fixphoto/studio/FixPhotoMainBitmapWndCompose.h"

#include "platform/core/Sync.h"
#include "platform/ui/MessageQueue.h"
#include "src/imaging/TransformBlit.h"

#include <algorithm>

FixPhotoMainBitmapWndCompose::FixPhotoMainBitmapWndCompose(FixPhotoProgressSink* progress,
                                                           const LtUserMemBitmapPtr& source, const CRect& area,
                                                           const O2DLtGeneral& viewTransform, BOOL scaleToView,
                                                           const Kernel::CPtr<FixPhotoFilter>& filter,
                                                           const LtUserMemBitmapPtr& reusable)
    : m_progress(progress),
      m_area(area),
      m_source(source),
      m_filter(filter ? filter->Clone() : Kernel::CPtr<FixPhotoFilter>()),
      m_viewTransform(viewTransform),
      m_scaleToView(scaleToView)
{
    m_bAutoDelete = FALSE;
    if (m_filter && reusable)
        m_filter->SetReusableResult(reusable);
}

FixPhotoMainBitmapWndCompose::~FixPhotoMainBitmapWndCompose()
{
    Stop();
    // A picture nobody took goes back without the caller, who is replacing this run, waiting.
    ReleaseElsewhere(m_result);
}

BOOL FixPhotoMainBitmapWndCompose::Start()
{
    Stop();
    if (!CreateThread())
        return FALSE;
    m_started = TRUE;
    // A coarse picture is wanted at once and takes a few milliseconds: the thread lowers itself
    // once it is made.
    if (!IsCoarseFirst())
        SetThreadPriority(THREAD_PRIORITY_LOWEST);
    return TRUE;
}

void FixPhotoMainBitmapWndCompose::Stop()
{
    m_stopEvent.SetEvent();
    if (m_started) {
        // At the lowest priority a busy machine would keep the thread waiting for its turn before
        // it saw the stop; the caller waits on it now.
        SetThreadPriority(THREAD_PRIORITY_NORMAL);
        ::WaitForSingleObject(m_hThread, INFINITE);
        m_started = FALSE;
    }
    m_stopEvent.ResetEvent();
}

void FixPhotoMainBitmapWndCompose::SetReusableDifference(const CRect& differing)
{
    if (m_filter)
        m_filter->SetReusableDifference(differing);
}

void FixPhotoMainBitmapWndCompose::SetPhotoCounts(const Kernel::CPtr<PhotoCounts>& counts)
{
    if (m_filter)
        m_filter->SetPhotoCounts(counts);
}

void FixPhotoMainBitmapWndCompose::SetCoarsePlan(const FixPhotoCoarsePlan& plan, const LtUserMemBitmapPtr& viewOfSource)
{
    m_plan = plan;
    m_coarsePlanned = !plan.windowRect.IsRectEmpty();
    m_viewOfSource = viewOfSource;
}

void FixPhotoMainBitmapWndCompose::TellNotifyWindow()
{
    if (m_notifyWindow != nullptr)
        ::PostMessage(m_notifyWindow, WM_FIXPHOTO_COMPOSED, 0, 0);
}

BOOL FixPhotoMainBitmapWndCompose::MakeViewOfSource()
{
    if (m_viewOfSource)
        return TRUE;
    const CSize size = m_plan.windowRect.Size();
    const CRect whole(CPoint(0, 0), size);
    LtUserMemBitmapPtr view(new LtUserMemBitmap);
    if (!view->Create(size, 24, Kernel::kColourOrderBGR, 1))
        return FALSE;
    const ShrinkFilterOptions options(m_plan.bitmapRect, whole, CSize(m_plan.maxFilterSize, m_plan.maxFilterSize));
    // In bands, so that a stop is seen within a few milliseconds of a shrink over the whole photo.
    constexpr int kBandRows = 16;
    for (int top = 0; top < size.cy; top += kBandRows) {
        if (FixPhotoFilter::IsCancelled(m_stopEvent.m_hObject))
            return FALSE;
        TransformCopy24(view.GetPtr(), CRect(0, top, size.cx, std::min(size.cy, top + kBandRows)), m_source.GetPtr(),
                        m_plan.windowToBitmap, options);
    }
    CSingleLock lock(&m_lock, TRUE);
    m_viewOfSource = view;
    return TRUE;
}

void FixPhotoMainBitmapWndCompose::ComposeCoarse()
{
    if (!MakeViewOfSource())
        return;
    // Red-eye areas are in the photo's pixels; the final picture a moment later corrects them.
    const Kernel::CPtr<FixPhotoFilter> coarse = m_filter->Clone();
    coarse->RemoveAllRedEyeAreas();
    LtUserMemBitmapPtr result;
    if (!coarse->Apply(nullptr, m_viewOfSource, &result, m_stopEvent.m_hObject, nullptr, FALSE, nullptr) || !result)
        return;
    {
        CSingleLock lock(&m_lock, TRUE);
        m_coarseResult = result;
    }
    TellNotifyWindow();
}

BOOL FixPhotoMainBitmapWndCompose::InitInstance()
{
    if (IsCoarseFirst()) {
        ComposeCoarse();
        SetThreadPriority(THREAD_PRIORITY_LOWEST);
    } else if (m_source && m_filter && m_coarsePlanned && m_source->GetBitsPerPixel() == 24) {
        MakeViewOfSource();
    }
    BOOL done = FALSE;
    LtUserMemBitmapPtr result;
    if (m_source && m_filter && !m_viewOfSourceOnly)
        done = m_filter->Apply(m_progress, m_source, &result, m_stopEvent.m_hObject, &m_area, m_scaleToView,
                               &m_viewTransform);
    const BOOL stopped = FixPhotoFilter::IsCancelled(m_stopEvent.m_hObject);
    CSingleLock lock(&m_lock, TRUE);
    m_done = done && result;
    m_result = m_done ? result : LtUserMemBitmapPtr();
    // A stopped run is replaced by the next one; only a run that ended on its own failed.
    m_ended = !stopped;
    m_finished = TRUE;
    lock.Unlock();
    TellNotifyWindow();
    return FALSE;
}

LtUserMemBitmapPtr FixPhotoMainBitmapWndCompose::TakeCoarseResult()
{
    CSingleLock lock(&m_lock, TRUE);
    LtUserMemBitmapPtr coarse = m_coarseResult;
    m_coarseResult = nullptr;
    return coarse;
}

LtUserMemBitmapPtr FixPhotoMainBitmapWndCompose::GetViewOfSource()
{
    CSingleLock lock(&m_lock, TRUE);
    return m_viewOfSource;
}

BOOL FixPhotoMainBitmapWndCompose::IsCoarseFirst() const
{
    return m_source && m_filter && m_coarsePlanned && !m_viewOfSourceOnly && m_source->GetBitsPerPixel() == 24;
}

BOOL FixPhotoMainBitmapWndCompose::HasEnded()
{
    CSingleLock lock(&m_lock, TRUE);
    return m_finished;
}

LtUserMemBitmapPtr FixPhotoMainBitmapWndCompose::GetResult()
{
    CSingleLock lock(&m_lock, TRUE);
    return m_done ? m_result : LtUserMemBitmapPtr();
}

BOOL FixPhotoMainBitmapWndCompose::HasFailed()
{
    CSingleLock lock(&m_lock, TRUE);
    return m_ended && !m_done;
}
