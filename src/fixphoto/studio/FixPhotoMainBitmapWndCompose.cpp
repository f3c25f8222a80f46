#include "src/fixphoto/studio/FixPhotoMainBitmapWndCompose.h"

#include "platform/core/Sync.h"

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
}

BOOL FixPhotoMainBitmapWndCompose::Start()
{
    Stop();
    if (!CreateThread())
        return FALSE;
    m_started = TRUE;
    SetThreadPriority(THREAD_PRIORITY_LOWEST);
    return TRUE;
}

void FixPhotoMainBitmapWndCompose::Stop()
{
    m_stopEvent.SetEvent();
    if (m_started) {
        ::WaitForSingleObject(m_hThread, INFINITE);
        m_started = FALSE;
    }
    m_stopEvent.ResetEvent();
}

BOOL FixPhotoMainBitmapWndCompose::InitInstance()
{
    BOOL done = FALSE;
    LtUserMemBitmapPtr result;
    if (m_source && m_filter)
        done = m_filter->Apply(m_progress, m_source, &result, m_stopEvent.m_hObject, &m_area, m_scaleToView,
                               &m_viewTransform);
    const BOOL stopped = FixPhotoFilter::IsCancelled(m_stopEvent.m_hObject);
    CSingleLock lock(&m_lock, TRUE);
    m_done = done && result;
    m_result = m_done ? result : LtUserMemBitmapPtr();
    // A stopped run is replaced by the next one; only a run that ended on its own failed.
    m_ended = !stopped;
    return FALSE;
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
