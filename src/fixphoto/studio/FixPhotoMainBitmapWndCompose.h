#pragma once
// FixPhotoMainBitmapWndCompose: one run of the studio's filter over a part of the photo, on a
// thread of the lowest priority. Deleting it signals its stop event, which the filter takes as
// a cancel, and waits for the thread; the main view polls for the result.
#include "outside/2d/O2DLt.h"
#include "platform/core/Sync.h"
#include "platform/core/Threads.h"
#include "src/fixphoto/filters/FixPhotoFilter.h"
#include "src/imaging/LtUserMemBitmap.h"

class FixPhotoProgressSink;

class FixPhotoMainBitmapWndCompose : public CWinThread {
public:
    FixPhotoMainBitmapWndCompose(FixPhotoProgressSink* progress, const LtUserMemBitmapPtr& source, const CRect& area,
                                 const O2DLtGeneral& viewTransform, BOOL scaleToView,
                                 const Kernel::CPtr<FixPhotoFilter>& filter,
                                 const LtUserMemBitmapPtr& reusable = LtUserMemBitmapPtr());
    ~FixPhotoMainBitmapWndCompose() override;

    virtual BOOL Start();
    virtual void Stop();
    BOOL InitInstance() override;

    // The composed picture once the filter completed; null before, and after a failure.
    LtUserMemBitmapPtr GetResult();
    // The run ended without a picture and without being stopped: the filter failed.
    BOOL HasFailed();
    const CRect& GetArea() const { return m_area; }

private:
    CEvent m_stopEvent{FALSE, TRUE};
    FixPhotoProgressSink* m_progress;
    CRect m_area;
    BOOL m_done = FALSE;
    BOOL m_ended = FALSE;
    BOOL m_started = FALSE;
    LtUserMemBitmapPtr m_result;
    LtUserMemBitmapPtr m_source;
    Kernel::CPtr<FixPhotoFilter> m_filter;
    O2DLtGeneral m_viewTransform;
    BOOL m_scaleToView;
    CCriticalSection m_lock;
};
