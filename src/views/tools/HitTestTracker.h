#pragma once
// HitTestTracker: remembers what lies under the pointer in one window and keeps that fresh while
// the pointer rests. The owner hands it every pointer position; while something lies under the
// pointer a hidden window's timer repeats the test, which catches the content scrolling under a
// still pointer and the pointer leaving the window. Subclasses give the geometry of one window.
#include "platform/ui/Wnd.h"

// What lies under the pointer, one numbering for the whole program.
enum HitKind {
    HitNone = 0,
    HitItem = 1,
    HitItemPicture = 2,
    HitItemResizeCorner = 3,
    HitItemDate = 4,
    HitItemTime = 5,
    HitItemPictureArea = 6,
    HitItemNotes = 7,
    HitItemRating = 8,
    HitItemTag = 9,
    HitItemCheck = 10,
    HitTimelineSection = 11,
    HitFolderHeader = 12,
    HitFolderAutoTag = 13,
    HitFolderSelectAll = 14,
    HitMonth = 15,
    HitDay = 16,
    HitDayPicture = 17,
    HitDayHeader = 18,
    HitDayDiary = 19,
    HitDayEvents = 20,
    HitBannerPrevious = 21,
    HitBannerNext = 22,
    HitBannerEarlier = 23,
    HitBannerLater = 24,
    HitBannerDate = 25,
    HitTag = 27,
    HitTagCheck = 28,
    HitTagIcon = 29,
    HitTagName = 30,
    HitTagRight = 31,
    HitTagExpand = 32,
    HitTagCollapse = 33,
    HitNavigatorEntry = 34,
    HitNavigatorLabel = 35,
    HitNavigatorRight = 36,
    HitNavigatorExpand = 37,
    HitNavigatorCollapse = 38,
    HitFolderNode = 39,
    HitFolderName = 40,
    HitFolderRight = 41,
    HitFolderExpand = 42,
    HitFolderCollapse = 43,
    // The design canvas: a photo placeholder's quadrilateral or its bounding box, the page title,
    // the gap between a placeholder and its nudge bar, the bar, one of the bar's buttons.
    HitPlaceholder = 55,
    HitPlaceholderBox = 56,
    HitPageTitle = 57,
    HitNudgeGap = 58,
    HitNudgeBar = 59,
    HitNudgeButton = 60,
    HitSplitLine = 61,
};

class HitTestTracker : public CWnd {
    DECLARE_DYNAMIC(HitTestTracker)
public:
    static constexpr UINT_PTR TimerId = 112;

    // Creates the hidden window at once; construct it on the UI thread.
    HitTestTracker();
    // Kills a running timer and destroys the window.
    ~HitTestTracker() override;

    virtual void SetWindow(HWND owner, UINT intervalMs);
    // Tests the point (client coordinates of the owner window), reports a change and keeps the
    // timer running exactly while something lies under the pointer.
    virtual void Update(const CPoint& point);
    virtual void StopTimer();
    virtual BOOL HasChanged() { return m_changed; }
    // Whether the point lies over the owner window or one of its descendants and that window is
    // enabled; the kind is left alone.
    virtual int HitTest(const CPoint& point, int& kind);
    virtual void OnHitChanged() {}
    virtual CPoint GetPointerPosition() { return CPoint(0, 0); }
    virtual void StartTimer();

    int GetHitKind() const { return m_hitKind; }
    int GetPreviousHitKind() const { return m_previousHitKind; }
    HWND GetOwnerWindow() const { return m_owner; }
    BOOL IsTimerRunning() const { return m_timerId != 0 ? TRUE : FALSE; }
    UINT GetInterval() const { return m_interval; }

protected:
    // The screen point of the message being handled, in the owner window's client coordinates.
    CPoint GetMessagePointInOwner() const;
    void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    HWND m_owner = nullptr;
    int m_hitKind = HitNone;
    int m_previousHitKind = HitNone;
    BOOL m_changed = FALSE;
    UINT_PTR m_timerId = 0;
    UINT m_interval = 1000;
};
