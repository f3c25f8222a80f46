#pragma once
// FixPhotoMainBitmapWndCompose: one run of the studio's filter over a part of the photo, on a
// thread of the lowest priority. Deleting it signals its stop event, which the filter takes as
// a cancel, and waits for the thread; the main view polls for the result. Given a coarse plan it
// first corrects the visible part at the view's own scale, so that the hand sees its change at
// once, and posts to the notify window as each picture is ready.
#include "outside/2d/O2DLt.h"
#include "platform/core/Sync.h"
#include "platform/core/Threads.h"
#include "src/fixphoto/filters/FixPhotoFilter.h"
#include "src/imaging/LtUserMemBitmap.h"

class FixPhotoProgressSink;

// Posted to the notify window when the coarse or the final picture is ready.
#define WM_FIXPHOTO_COMPOSED (WM_USER + 279)

// The visible part as the after view draws it: its window rectangle, the transform from the
// window's pixels to the photo's, the photo's part under it, where the whole photo lies in the
// window and the view's filter size.
struct FixPhotoCoarsePlan {
    CRect windowRect;
    O2DLtGeneral windowToBitmap;
    CRect bitmapRect;
    CRect viewRect;
    int maxFilterSize = 0;

    // Whether a picture made for the other plan is the one this plan would make.
    bool IsSameView(const FixPhotoCoarsePlan& other) const
    {
        return windowRect == other.windowRect && bitmapRect == other.bitmapRect && viewRect == other.viewRect &&
               maxFilterSize == other.maxFilterSize;
    }
};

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

    // Where the reusable picture may differ from the source; without it the whole is copied.
    void SetReusableDifference(const CRect& differing);
    // The counts of the source the view keeps for its runs.
    void SetPhotoCounts(const Kernel::CPtr<PhotoCounts>& counts);
    // Set before Start: the coarse picture to make first, from the photo as the view draws it
    // (made here when null; the same for every change while the view stays), and the window
    // told of each picture.
    void SetCoarsePlan(const FixPhotoCoarsePlan& plan, const LtUserMemBitmapPtr& viewOfSource);
    // Makes only the photo as the view draws it, for the coarse pictures of the changes to come.
    void SetViewOfSourceOnly() { m_viewOfSourceOnly = TRUE; }
    BOOL IsViewOfSourceOnly() const { return m_viewOfSourceOnly; }
    void SetNotifyWindow(HWND window) { m_notifyWindow = window; }

    // The composed picture once the filter completed; null before, and after a failure.
    LtUserMemBitmapPtr GetResult();
    // The coarse picture once, the first call after it is ready; null otherwise.
    LtUserMemBitmapPtr TakeCoarseResult();
    // The photo as the view draws it, once made (or as handed in); null before.
    LtUserMemBitmapPtr GetViewOfSource();
    // The run has ended, stopped or not.
    BOOL HasEnded();
    // The run ended without a picture and without being stopped: the filter failed.
    BOOL HasFailed();
    const CRect& GetArea() const { return m_area; }
    const FixPhotoCoarsePlan& GetCoarsePlan() const { return m_plan; }

private:
    // Whether a coarse picture is made before the final one.
    BOOL IsCoarseFirst() const;
    // FALSE when stopped first.
    BOOL MakeViewOfSource();
    void ComposeCoarse();
    void TellNotifyWindow();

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
    FixPhotoCoarsePlan m_plan;
    BOOL m_coarsePlanned = FALSE;
    LtUserMemBitmapPtr m_coarseResult;
    LtUserMemBitmapPtr m_viewOfSource;
    BOOL m_viewOfSourceOnly = FALSE;
    BOOL m_finished = FALSE;
    HWND m_notifyWindow = nullptr;
    CCriticalSection m_lock;
};
