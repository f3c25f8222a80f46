/*
 * Turns mouse, wheel and key input over the calendar into day selections, date changes, view
 * switches, menus and tooltips. The tracker, made in Activate, holds what lies under the pointer;
 * HitTest and the click, cursor and tooltip code read its last answer instead of testing the point
 * anew. Selections and date changes run as commands on the MonthMode. A press on the day already
 * selected is carried in m_pendingSelect to the release, and from there in m_deferredSelect until
 * the double-click time is over. The Year tool reuses this flow and overrides the virtual period
 * functions, so shared code must go through those instead of comparing months itself.
 */
#include "src/views/tools/MonthModeSelectTool.h"

#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/menus/Menu.h"
#include "outside/ui/MenuMgr.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/commands/CmdItemDelete.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/AlbumEvent.h"
#include "src/views/AlbumViews.h"
#include "src/views/BaseView.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdMonthModeState.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeDateBanner.h"
#include "src/views/month/MonthModeDatePrompt.h"
#include "src/views/month/MonthModeItem.h"
#include "src/views/month/MonthModeItemHoverPreview.h"
#include "src/views/month/MonthModeLayout.h"
#include "src/views/month/MonthModeLayoutVisibleInfo.h"
#include "src/views/tools/MonthModeHitTestTracker.h"

namespace {

HCURSOR ProgramCursor(UINT id)
{
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}

// Selects which of an item's dates counts, as set in the document; 0 stands in while no document
// is open.
int DateKind()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemDateKind() : 0;
}

// An item that is null or has no status gets the zero OLE date, 30 December 1899, so callers can
// compare and format the result without a check.
COleDateTime ItemDate(const AlbumItem* item)
{
    const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
    return status != nullptr ? status->GetLocalDate(DateKind()) : COleDateTime(0.0);
}

void Run(Cmd* command)
{
    // The smart pointer holds the new command until Do has returned, so callers can pass a bare
    // new expression.
    Kernel::CPtr<Cmd> kept = command;
    kept->Do();
}

// The album's view mode while it is a calendar; the view's own mode otherwise.
int AppModeId(const MonthMode* fallback)
{
    const LumivaultView* view = GetAlbumView();
    if (view != nullptr && view->GetMode() != nullptr)
        return view->GetMode()->GetModeId();
    return fallback != nullptr ? fallback->GetModeId() : ViewModeId::None;
}

// The view commands go to the main frame, whose application target switches the view.
void SwitchView(UINT command)
{
    // SendMessage returns after the frame has handled the command, so code after this call already
    // meets the new view mode.
    if (CWnd* frame = AfxGetMainWnd())
        frame->SendMessage(WM_COMMAND, command, 0);
}

} // namespace

// The hover preview exists from here on, but the tracker does not until CreateHitTestTracker runs,
// which is why the other methods test m_tracker first. The limits read here bound the period
// steps, the date prompt and the photo searches.
MonthModeSelectTool::MonthModeSelectTool(CWnd* view, MonthMode* mode)
    : AlbumModeTool(view, mode), m_monthMode(mode), m_hoverPreview(std::make_unique<MonthModeItemHoverPreview>())
{
    m_bannerCursor = ProgramCursor(IDCUR_HAND);
    AppDateLimits(m_earliest, m_latest);
}

MonthModeSelectTool::~MonthModeSelectTool()
{
    // Ends a running pan while this object is still whole, since End is handed the tool itself.
    EndPan();
}

void MonthModeSelectTool::HidePreview()
{
    m_hoverPreview->Hide();
}

// --- the pointer ---

void MonthModeSelectTool::OnButtonDown(UINT flags, const CPoint& point)
{
    // A press during a pan just ends the pan; it neither selects nor starts a drag.
    if (IsPanning()) {
        EndPan();
        return;
    }
    // A new press overrides a reselection still waiting for the double-click time.
    m_deferredSelect = FALSE;
    // The drag threshold of 5 holds just for the base class's handling of this press; the former
    // value is put back straight after it.
    const int threshold = GetDragThreshold();
    SetDragThreshold(5);
    AlbumModeTool::OnButtonDown(flags, point);
    SetDragThreshold(threshold);
    m_selecting = TRUE;
    SelectAt(flags, point);
    m_selecting = FALSE;
}

void MonthModeSelectTool::OnRightButtonDown(UINT flags, const CPoint& point)
{
    if (IsPanning()) {
        EndPan();
        return;
    }
    // The right button selects and acts on the press, without waiting for the release, so a right
    // press on a banner arrow already steps the period.
    AlbumModeTool::OnRightButtonDown(flags, point);
    SelectAt(flags, point);
    OnClick();
}

void MonthModeSelectTool::OnButtonUp(UINT flags, const CPoint& point)
{
    // Read before the base class handles the release, because that call may end the tracking.
    const BOOL wasTracking = IsTracking();
    AlbumModeTool::OnButtonUp(flags, point);
    // Completes a press that SelectAt left pending on the selected day. A drag or a double click
    // cancels this.
    if (!wasTracking && m_pendingSelect && !SawDoubleClick()) {
        if (IsWaitingForDoubleClick()) {
            // A second click may still come: the reselection waits for the double-click time.
            m_deferredSelect = TRUE;
            m_pendingPoint = point;
            m_pendingFlags = flags;
        } else {
            SelectAt(flags, point);
        }
    }
    // Cleared after SelectAt and not before: SelectAt has to see it set, or it would mark the same
    // day as pending again instead of selecting it.
    m_pendingSelect = FALSE;
    // The banner action runs when press and release met the same hit, so sliding off an arrow
    // before letting go does nothing.
    if (GetHitAtPress() == GetHitAtRelease())
        OnClick();
}

void MonthModeSelectTool::OnButtonDoubleClick(UINT flags, const CPoint& point)
{
    // The second click has come, so the reselection held back by the first must not run.
    m_deferredSelect = FALSE;
    AlbumModeTool::OnButtonDoubleClick(flags, point);
    MonthMode* mode = m_monthMode;
    if (m_tracker == nullptr || mode == nullptr || mode->GetLayout() == nullptr)
        return;
    const int kind = m_tracker->GetHitKind();
    // A month's heading leads to the Month view, so this does nothing when the album already shows
    // that view.
    if (kind == HitMonth && AppModeId(mode) != ViewModeId::Month) {
        MonthModeItem* month = m_tracker->GetMonth();
        CRect monthRect;
        if (month == nullptr || month->GetLayout() == nullptr ||
            !mode->GetLayout()->GetMonthRect(mode->GetMonthIndex(month), monthRect))
            return;
        // The month's rectangle goes from mode to client coordinates first; the heading's is
        // relative to its month, so adding the month's corner makes it comparable with the point.
        mode->ModeToClientRect(monthRect);
        CRect heading = month->GetLayout()->GetHeadingRect();
        heading.OffsetRect(monthRect.left, monthRect.top);
        if (!heading.PtInRect(point))
            return;
        // Copied before the switch, which may replace the mode and its month cells; neither month
        // nor mode is used after it.
        const COleDateTime date = month->GetFirstDay();
        SwitchView(ID_VIEW_MONTH);
        const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
        const COleDateTime stored = user != nullptr ? user->GetMonthModeDate() : COleDateTime();
        // Without a user the stored date is the default one. When the stored date already lies in
        // the clicked month, no date command is needed.
        if (stored.GetYear() == date.GetYear() && stored.GetMonth() == date.GetMonth())
            return;
        const LumivaultView* view = GetAlbumView();
        // The mode is fetched again from the album view, and the cast yields null if the switch
        // did not end in a calendar.
        if (auto* shown = dynamic_cast<MonthMode*>(view != nullptr ? view->GetMode() : nullptr))
            Run(new CmdMonthModeDate(shown, 123, FALSE, &date));
    } else if (kind == HitDayHeader) {
        SwitchView(ID_VIEW_DATE);
    }
}

void MonthModeSelectTool::OnMiddleButtonDown(UINT flags, const CPoint& point)
{
    AlbumModeTool::OnMiddleButtonDown(flags, point);
    // Ends an earlier pan first, so a second middle press starts afresh from its own point.
    EndPan();
    // A pan moves just along the axes that have a scroll bar; with neither bar there is nothing to
    // pan and the method stops.
    const BOOL horizontal = ShowsScrollBar(SB_HORZ);
    const BOOL vertical = ShowsScrollBar(SB_VERT);
    if (!horizontal && !vertical)
        return;
    // The tracker's timer is stopped and OnHover ignores moves during a pan, so that the cells
    // sliding past do not raise previews.
    if (m_tracker)
        m_tracker->StopTimer();
    HidePreview();
    m_pan.Begin(*this, point, horizontal, vertical, m_monthMode != nullptr ? m_monthMode->GetContentHelper() : nullptr);
}

BOOL MonthModeSelectTool::OnMouseWheel(UINT flags, short delta, const CPoint& point)
{
    EndPan();
    const BOOL result = AlbumModeTool::OnMouseWheel(flags, delta, point);
    if (!ShowsScrollBar(SB_VERT) || m_monthMode == nullptr)
        return result;
    // Fine wheels send less than a notch a time: those add up, where a notch's division alone
    // would never scroll.
    const int lines = m_wheelLines.Take(delta);
    // The sign of delta gives the direction, while lines is used purely as the number of repeats.
    const UINT code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
    auto* view = dynamic_cast<BaseView*>(GetView());
    // The view's scrolling flag covers both the scroll steps and the repaint forced by
    // UpdateWindow, so it must not be cleared before that call.
    if (view != nullptr)
        view->SetVertScrolling(TRUE);
    for (int i = 0; i < lines; ++i)
        m_monthMode->OnVScroll(code);
    // The content moved under a resting pointer, so the hit is tested again without waiting for a
    // mouse move.
    if (m_tracker)
        m_tracker->Update(GetMessagePoint());
    UpdateWindow();
    if (view != nullptr)
        view->SetVertScrolling(FALSE);
    return result;
}

void MonthModeSelectTool::OnKeyUp(UINT key, UINT repeatCount, UINT keyFlags)
{
    AlbumModeTool::OnKeyUp(key, repeatCount, keyFlags);
}

void MonthModeSelectTool::OnKeyDown(UINT key, UINT repeatCount, UINT keyFlags)
{
    AlbumModeTool::OnKeyDown(key, repeatCount, keyFlags);
    if (IsTracking() || m_monthMode == nullptr)
        return;
    // Delete and Backspace remove the selected day's items; other keys go on to navigation.
    if (key != VK_DELETE && key != VK_BACK) {
        OnNavigationKey(key, repeatCount, keyFlags);
        return;
    }
    MonthModeItemDay* day = m_monthMode->GetSelectedDay();
    if (day == nullptr || day->GetItemCount() == 0 || g_pAlbumDoc == nullptr)
        return;
    // The items are copied to an array of their own before the command runs, so the loop does not
    // walk the day's list while it is being changed.
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    for (int i = 0; i < day->GetItemCount(); ++i)
        items.Add(day->GetItemAt(i));
    Kernel::CPtr<Cmd> command = new CmdItemDelete(108, TRUE, items);
    // Unlike the view commands, which go through Run, this one is given the document's two undo
    // stacks.
    ExecuteCommand(command.GetPtr(), *g_pAlbumDoc->GetUndoStack(), *g_pAlbumDoc->GetUndoStack(TRUE));
}

void MonthModeSelectTool::Activate()
{
    AlbumModeTool::Activate();
    CreateHitTestTracker();
}

void MonthModeSelectTool::Reset()
{
    AlbumModeTool::Reset();
    HidePreview();
    EndPan();
    m_pendingSelect = FALSE;
    m_deferredSelect = FALSE;
    // Dropping the pending states is not enough: the cell under the pointer may have changed too.
    // The window is checked first because the point is taken from it.
    if (m_tracker && GetWindow() != nullptr)
        m_tracker->Update(GetMessagePoint());
}

void MonthModeSelectTool::OnHover(const CPoint& point)
{
    if (!IsTracking() && !IsPanning() && m_tracker)
        m_tracker->Update(point);
}

BOOL MonthModeSelectTool::IsPressed()
{
    // A pan counts as a pressed button, although the base class does not know of it.
    return AlbumModeTool::IsPressed() || IsPanning() ? TRUE : FALSE;
}

void MonthModeSelectTool::UpdateCursor()
{
    // The pan cursor goes before the banner's hand. If neither applies, the cursor stays null and
    // the present one is left alone. The range test needs the banner kinds from HitBannerPrevious
    // to HitBannerDate to stay contiguous.
    HCURSOR cursor = nullptr;
    const int kind = HitTest();
    if (IsPanning())
        cursor = m_pan.GetCursor(GetMessagePoint());
    else if (!IsTracking() && kind >= HitBannerPrevious && kind <= HitBannerDate)
        cursor = m_bannerCursor;
    if (cursor != nullptr && GetWindow() != nullptr)
        ::SetCursor(cursor);
}

int MonthModeSelectTool::HitTest()
{
    // Returns the kind from the tracker's last update, so the answer is as fresh as that update;
    // without a tracker it is HitNone.
    return m_tracker ? m_tracker->GetHitKind() : HitNone;
}

BOOL MonthModeSelectTool::BeginTrack()
{
    const BOOL began = AlbumModeTool::BeginTrack();
    // The timer stops and the preview goes even if the base class refused to begin tracking.
    if (m_tracker)
        m_tracker->StopTimer();
    HidePreview();
    return began;
}

void MonthModeSelectTool::EndTrack()
{
    AlbumModeTool::EndTrack();
    // OnHover skipped the moves made during tracking, so the hit is brought up to date here.
    if (m_tracker && GetWindow() != nullptr)
        m_tracker->Update(GetMessagePoint());
}

void MonthModeSelectTool::Draw(LtUserMemBitmapPtr target)
{
    AlbumModeTool::Draw(target);
    if (IsPanning())
        DrawPanMarker(target);
}

void MonthModeSelectTool::DrawPanMarker(LtUserMemBitmapPtr target)
{
    m_pan.Draw(target.GetPtr(), m_monthMode != nullptr ? m_monthMode->GetContentHelper() : nullptr);
}

void MonthModeSelectTool::OnTimer(UINT key)
{
    // Scrolls one step per tick of the pan's own timer; other keys, and a tick arriving after the
    // pan has ended, are ignored.
    if (key == PanGesture::TimerKey && IsPanning()) {
        CWnd* view = GetView();
        m_pan.Scroll(m_monthMode, view != nullptr ? view->GetSafeHwnd() : nullptr, GetMessagePoint());
    }
}

void MonthModeSelectTool::OnDoubleClickWaitOver()
{
    // Called once a second click can no longer come. Runs the reselection that OnButtonUp put off,
    // with the point and flags of that release.
    if (!m_deferredSelect)
        return;
    m_deferredSelect = FALSE;
    if (SawDoubleClick())
        return;
    // Set around the call so that SelectAt passes its pending branch and really selects.
    m_pendingSelect = TRUE;
    SelectAt(m_pendingFlags, m_pendingPoint);
    m_pendingSelect = FALSE;
}

void MonthModeSelectTool::EndPan()
{
    m_pan.End(*this);
}

int MonthModeSelectTool::GetPanDirection()
{
    return m_pan.GetDirection(GetMessagePoint());
}

void MonthModeSelectTool::OnDocumentCleared()
{
    AlbumModeTool::OnDocumentCleared();
    EndEdits();
    if (m_tracker) {
        // The old tracker holds pointers to month and day cells of the cleared document. A new one
        // starts with null pointers; if there was none, Activate makes it later.
        m_tracker.reset();
        CreateHitTestTracker();
    }
}

void MonthModeSelectTool::OnHitChanged(MonthModeItem*, MonthModeItem*, MonthModeItemDay*, MonthModeItemDay* day,
                                       MonthModeDateBannerItem*, MonthModeDateBannerItem*, int, int kind)
{
    // The preview belongs to the picture part of a day, so moving to the day's number band or off
    // the cell hides it.
    if (kind == HitDayPicture)
        m_hoverPreview->ShowForItem(GetView(), day);
    else
        HidePreview();
}

void MonthModeSelectTool::CreateHitTestTracker()
{
    // Assigning the new tracker destroys the former one, so pointers got from GetTracker before
    // this call are stale.
    m_tracker = std::make_unique<MonthModeHitTestTracker>();
    m_tracker->Attach(TrackerInterval, GetView(), this);
}

// --- selection and keys ---

void MonthModeSelectTool::SelectAt(UINT flags, const CPoint& point)
{
    MonthMode* mode = m_monthMode;
    if (GetWindow() == nullptr || mode == nullptr || mode->GetLayout() == nullptr)
        return;
    HidePreview();
    MonthModeItemDay* day = nullptr;
    // Finds the month first, then the day within it; day stays null when either step finds
    // nothing.
    MonthModeItem* month = mode->GetMonth(mode->GetLayout()->HitTestMonth(point));
    if (month != nullptr && month->GetLayout() != nullptr)
        day = month->GetDay(month->GetLayout()->HitTestDay(point));
    // A plain press on the selected day is put off, since it may begin a drag or a double click.
    // With Ctrl or Shift held it is handled at once. For example, with the 12th selected, a press
    // on the 12th just sets m_pendingSelect, and the release calls here again and gets past this
    // test.
    if (!m_pendingSelect && day != nullptr && day == mode->GetSelectedDay() && (flags & (MK_CONTROL | MK_SHIFT)) == 0) {
        m_pendingSelect = TRUE;
        return;
    }
    // Another day is selected at once; the same day is selected again unless a double click was
    // seen. A press beside the days gives null, which SelectDay ignores, so the selection stays.
    if (day != mode->GetSelectedDay() || !SawDoubleClick())
        SelectDay(flags, day, TRUE);
}

// The flags go unused: one day is selected at a time, whatever keys are held. Null days and cells
// without a valid date are refused.
void MonthModeSelectTool::SelectDay(UINT, MonthModeItemDay* day, BOOL keyboardFocus)
{
    MonthMode* mode = m_monthMode;
    if (mode == nullptr || day == nullptr || !day->IsValid())
        return;
    // Groups the steps in one session: selection, selection focus, optional keyboard focus, then
    // scrolling into view. The selection step is left out if the day is selected already, but the
    // focus and the scrolling still run.
    Kernel::CPtr<CmdSession> session = new CmdSession(105);
    if (day != mode->GetSelectedDay())
        session->Add(new CmdMonthModeSelectionSet(mode, 105, FALSE, day), TRUE);
    session->Add(new CmdMonthModeItemDaySelectionFocus(mode, 106, FALSE, day), TRUE);
    if (keyboardFocus)
        session->Add(new CmdMonthModeItemDayKeyboardFocus(mode, 180, FALSE, day), TRUE);
    session->Add(new CmdMonthModeItemDayEnsureVisible(mode, 107, FALSE, day), TRUE);
    session->Do();
}

int MonthModeSelectTool::OnNavigationKey(UINT key, UINT, UINT)
{
    MonthMode* mode = m_monthMode;
    if (mode == nullptr || mode->GetLayout() == nullptr)
        return 0;
    // Movement starts from the keyboard focus, or from the selection focus when there is none.
    MonthModeItemDay* current =
        mode->GetKeyboardFocusDay() != nullptr ? mode->GetKeyboardFocusDay() : mode->GetSelectionFocusDay();
    MonthModeLayoutVisibleInfo info;
    mode->GetLayout()->BuildVisibleInfo(info);
    // Neighbours are looked up in the layout's visible cells, not computed from dates.
    MonthModeItemDay* next = current != nullptr ? info.GetNeighbour(current, key) : nullptr;
    if (next != nullptr && next != current) {
        SelectDay(HeldKeyFlags(), next, FALSE);
        // The keyboard focus moves by a command of its own, which is why SelectDay got FALSE. As
        // SelectDay refuses a cell without a valid date, the focus can move on to such a cell
        // while the selection stays behind.
        Run(new CmdMonthModeItemDayKeyboardFocus(mode, 180, FALSE, next));
        return 1;
    }
    // The page keys step a whole period, but just when the neighbour search gave no other day for
    // them.
    if (key == VK_PRIOR)
        return GoPrevious();
    if (key == VK_NEXT)
        return GoNext();
    return 0;
}

// --- periods ---

COleDateTime MonthModeSelectTool::GetPreviousDate(const COleDateTime& date)
{
    // 17 March 2005 gives 1 February 2005, and any day of January 2005 gives 1 December 2004. In
    // January of the earliest year the date comes back unchanged, which callers take as the end.
    if (date.GetMonth() == 1)
        return date.GetYear() <= m_earliest.GetYear() ? date : COleDateTime(date.GetYear() - 1, 12, 1, 0, 0, 0);
    return COleDateTime(date.GetYear(), date.GetMonth() - 1, 1, 0, 0, 0);
}

COleDateTime MonthModeSelectTool::GetNextDate(const COleDateTime& date)
{
    // Mirror of GetPreviousDate: December 2004 gives 1 January 2005, and December of the latest
    // year returns the date unchanged.
    if (date.GetMonth() == 12)
        return date.GetYear() >= m_latest.GetYear() ? date : COleDateTime(date.GetYear() + 1, 1, 1, 0, 0, 0);
    return COleDateTime(date.GetYear(), date.GetMonth() + 1, 1, 0, 0, 0);
}

COleDateTime YearModeSelectTool::GetPreviousDate(const COleDateTime& date)
{
    // Steps to 1 January of the year before, so 17 March 2005 gives 1 January 2004.
    return date.GetYear() <= m_earliest.GetYear() ? date : COleDateTime(date.GetYear() - 1, 1, 1, 0, 0, 0);
}

COleDateTime YearModeSelectTool::GetNextDate(const COleDateTime& date)
{
    return date.GetYear() >= m_latest.GetYear() ? date : COleDateTime(date.GetYear() + 1, 1, 1, 0, 0, 0);
}

BOOL MonthModeSelectTool::ShowDate(const COleDateTime& date)
{
    // At the calendar's end the step functions return the current date itself. This test turns
    // that into FALSE, and GoPrevious and GoNext then report 0.
    if (m_monthMode == nullptr || date == m_monthMode->GetCurrentDate())
        return FALSE;
    Run(new CmdMonthModeDate(m_monthMode, 123, FALSE, &date));
    return TRUE;
}

int MonthModeSelectTool::GoPrevious()
{
    return m_monthMode != nullptr && ShowDate(GetPreviousDate(m_monthMode->GetCurrentDate())) ? 1 : 0;
}

int MonthModeSelectTool::GoNext()
{
    return m_monthMode != nullptr && ShowDate(GetNextDate(m_monthMode->GetCurrentDate())) ? 1 : 0;
}

BOOL MonthModeSelectTool::IsSamePeriod(const COleDateTime& a, const COleDateTime& b) const
{
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() ? TRUE : FALSE;
}

BOOL YearModeSelectTool::IsSamePeriod(const COleDateTime& a, const COleDateTime& b) const
{
    return a.GetYear() == b.GetYear() ? TRUE : FALSE;
}

// Cuts a date down to the start of its period, 17 May 2004 14:30 to 1 May 2004 0:00, so that dates
// of one period compare equal.
COleDateTime MonthModeSelectTool::PeriodOf(const COleDateTime& date) const
{
    return COleDateTime(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
}

COleDateTime YearModeSelectTool::PeriodOf(const COleDateTime& date) const
{
    return COleDateTime(date.GetYear(), 1, 1, 0, 0, 0);
}

int MonthModeSelectTool::OnBannerDateClick()
{
    MonthModeDateBannerItem* heading = m_tracker ? m_tracker->GetHeading() : nullptr;
    if (heading == nullptr || m_monthMode == nullptr)
        return 0;
    COleDateTime date = heading->GetDate();
    const COleDateTime shown = m_monthMode->GetCurrentDate();
    // A click on another period goes straight there; a click on the period already shown asks for
    // a date instead.
    if (IsSamePeriod(date, shown)) {
        int year = date.GetYear();
        int month = date.GetMonth();
        if (AskMonthModeDate(GetView(), IsYearTool(), year, month)) {
            date = COleDateTime(year, IsYearTool() ? 1 : month, 1, 0, 0, 0);
            // The status is tested before the comparisons, as an invalid date has no meaningful
            // order. An invalid or too early entry becomes the earliest date, a too late one the
            // latest.
            if (date.GetStatus() != COleDateTime::valid || date < m_earliest)
                date = m_earliest;
            else if (date > m_latest)
                date = m_latest;
        }
    }
    // Also covers a cancelled prompt, which leaves the date in the shown period, and a prompt
    // answered with that same period.
    if (IsSamePeriod(date, shown))
        return 0;
    Run(new CmdMonthModeDate(m_monthMode, 123, FALSE, &date));
    return 1;
}

int MonthModeSelectTool::OnClick()
{
    return OnBannerClick();
}

int MonthModeSelectTool::OnBannerClick()
{
    switch (HitTest()) {
    case HitBannerPrevious: return GoPrevious();
    case HitBannerNext: return GoNext();
    case HitBannerDate: return OnBannerDateClick();
    case HitBannerEarlier: return ShowEarlierMenu();
    case HitBannerLater: return ShowLaterMenu();
    default: return 0;
    }
}

// --- the photo-date menus ---

int MonthModeSelectTool::ShowEarlierMenu()
{
    MonthModeDateBanner* banner = m_monthMode != nullptr ? m_monthMode->GetDateBanner() : nullptr;
    // The menu counts from the first period fully visible in the banner, not from the shown date,
    // so it lists what the banner does not show yet.
    MonthModeDateBannerItem* first = banner != nullptr ? banner->FirstFullyVisibleItem() : nullptr;
    if (first == nullptr)
        return 0;
    ShowPhotoDatesMenu(first->GetDate(), FALSE);
    return 1;
}

int MonthModeSelectTool::ShowLaterMenu()
{
    MonthModeDateBanner* banner = m_monthMode != nullptr ? m_monthMode->GetDateBanner() : nullptr;
    MonthModeDateBannerItem* last = banner != nullptr ? banner->LastFullyVisibleItem() : nullptr;
    if (last == nullptr)
        return 0;
    ShowPhotoDatesMenu(last->GetDate(), TRUE);
    return 1;
}

void MonthModeSelectTool::CollectItemsBeyond(const COleDateTime& date, BOOL later, CPtrArray& items)
{
    items.RemoveAll();
    if (g_pAlbumDoc == nullptr)
        return;
    // With the month tool and 1 May 2004, later starts at 1 June 2004, while earlier starts one
    // second before the date, at 30 April 23:59:59. The latter relies on the date being the first
    // moment of its period.
    COleDateTime boundary = later ? GetNextDate(date) : date - COleDateTimeSpan(0, 0, 0, 1);
    // At the calendar's last period there is nothing after it (the next date is the date itself).
    if (later && boundary == date)
        return;
    if (boundary < m_earliest)
        boundary = m_earliest;
    if (boundary > m_latest)
        boundary = m_latest;
    CPtrArray all, outside;
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
        all.Add(g_pAlbumDoc->GetItemAt(i));
    // The range runs from the boundary to the far end of the calendar, so for earlier items its
    // first date is the later one. The items outside it are dropped.
    g_pAlbumDoc->SplitItemsByDateRange(TRUE, boundary, later ? m_latest : m_earliest, all, items, outside);
}

void MonthModeSelectTool::GetPhotoDates(const COleDateTime& date, BOOL later,
                                        std::vector<MonthModePhotoDatesEntry>& entries)
{
    entries.clear();
    CPtrArray items;
    CollectItemsBeyond(date, later, items);
    if (items.IsEmpty())
        return;
    // Sorting puts the items nearest to the date first and those of one period side by side, so
    // comparing with the last entry is enough to group them. An empty list has returned above,
    // which also covers a missing document.
    g_pAlbumDoc->SortItems(later, items);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const COleDateTime period = PeriodOf(ItemDate(static_cast<AlbumItem*>(items[i])));
        if (!entries.empty() && entries.back().date == period) {
            ++entries.back().count;
            continue;
        }
        // Checked when a new period begins, so the last entry allowed still gets its full count.
        // Photos of 3 June, 9 June and 2 August give June with 2 and August with 1.
        if (static_cast<int>(entries.size()) == m_menuEntryLimit)
            break;
        entries.push_back({period, 1});
    }
}

COleDateTime MonthModeSelectTool::GetPhotosEnd(const COleDateTime& date, BOOL later)
{
    if (g_pAlbumDoc == nullptr)
        return date;
    CPtrArray all, dated, outside;
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
        all.Add(g_pAlbumDoc->GetItemAt(i));
    g_pAlbumDoc->SplitItemsByDateRange(TRUE, m_earliest, m_latest, all, dated, outside);
    if (dated.IsEmpty())
        return date;
    // Sorted in the opposite direction to GetPhotoDates, so that item 0 is the album's last photo
    // for later and its first otherwise.
    g_pAlbumDoc->SortItems(!later, dated);
    return PeriodOf(ItemDate(static_cast<AlbumItem*>(dated[0])));
}

CString MonthModeSelectTool::FormatPeriod(const COleDateTime& date) const
{
    CString text;
    text.Format(u"%s %li", date.Format(u"%B").GetString(), static_cast<long>(date.GetYear()));
    return text;
}

CString YearModeSelectTool::FormatPeriod(const COleDateTime& date) const
{
    CString text;
    text.Format(u"%li", static_cast<long>(date.GetYear()));
    return text;
}

CString MonthModeSelectTool::FormatMenuEntry(const MonthModePhotoDatesEntry& entry) const
{
    CString text;
    // The resource string must take the month's name, the year and the count in this order, the
    // last two as long.
    text.Format(LoadResString(IDS_MONTH_PHOTO_COUNT), entry.date.Format(u"%B").GetString(),
                static_cast<long>(entry.date.GetYear()), entry.count);
    return text;
}

CString YearModeSelectTool::FormatMenuEntry(const MonthModePhotoDatesEntry& entry) const
{
    CString text;
    text.Format(LoadResString(IDS_YEAR_PHOTO_COUNT), static_cast<long>(entry.date.GetYear()), entry.count);
    return text;
}

BOOL MonthModeSelectTool::BuildPhotoDatesMenu(const COleDateTime& date, BOOL later, CMenu& menu,
                                              std::vector<MonthModePhotoDatesEntry>& entries)
{
    GetPhotoDates(date, later, entries);
    if (!menu.CreatePopupMenu())
        return FALSE;
    if (entries.empty()) {
        CString text;
        text.Format(LoadResString(IDS_NO_PHOTOS_TAKEN), LoadResString(later ? IDS_AFTER : IDS_BEFORE).GetString(),
                    FormatPeriod(GetPhotosEnd(date, later)).GetString());
        // The entry has command id 0, the same value a dismissed menu returns, so choosing it
        // changes nothing.
        return menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 0, text);
    }
    // Ids start at 1 because 0 means that nothing was chosen.
    for (size_t i = 0; i < entries.size(); ++i)
        if (!menu.InsertMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, i + 1, FormatMenuEntry(entries[i])))
            return FALSE;
    return TRUE;
}

int MonthModeSelectTool::ShowPhotoDatesMenu(const COleDateTime& date, BOOL later)
{
    // The pointer's place is taken before the entries are gathered, so the menu opens at the click
    // even if the mouse moves on meanwhile.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CMenu* menu = OUIMenuMgr::Instance()->AllocateMenu();
    std::vector<MonthModePhotoDatesEntry> entries;
    if (menu == nullptr || !BuildPhotoDatesMenu(date, later, *menu, entries) || GetView() == nullptr)
        return 0;
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command message.
    const UINT chosen = static_cast<UINT>(
        menu->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, GetView()));
    // Id 3 stands for entries[2]. The entry's date is passed by address, and entries outlives the
    // Run call.
    if (chosen >= 1 && chosen <= entries.size())
        Run(new CmdMonthModeDate(m_monthMode, 123, FALSE, &entries[chosen - 1].date));
    return 1;
}

// --- tooltips ---

void MonthModeSelectTool::GetDayWindowRect(MonthModeItemDay* day, CRect& rect) const
{
    // Starts from an empty rectangle, which stays if the day, its month or a layout is missing.
    rect.SetRectEmpty();
    MonthMode* mode = m_monthMode;
    MonthModeItem* month = day != nullptr ? day->GetMonth() : nullptr;
    CRect monthRect;
    if (mode == nullptr || month == nullptr || month->GetLayout() == nullptr || mode->GetLayout() == nullptr ||
        !mode->GetLayout()->GetMonthRect(mode->GetMonthIndex(month), monthRect) ||
        !month->GetLayout()->GetDayRect(month->GetDayIndex(day), rect))
        return;
    // The day's rectangle is relative to its month: a day at (30, 40) in a month at (200, 100)
    // becomes (230, 140) in mode coordinates, which are then turned into client ones.
    rect.OffsetRect(monthRect.left, monthRect.top);
    mode->ModeToClientRect(rect);
}

CString MonthModeSelectTool::GetDayToolTip(MonthModeItemDay* day) const
{
    CString text;
    if (day == nullptr || !day->IsValid())
        return text;
    // The # flag asks for the long form of the locale's date. Event names, the diary text and the
    // photo line follow, each on a line of its own.
    text = day->GetDate().Format(u"%#x");
    for (int i = 0; i < day->GetEventCount(); ++i)
        if (AlbumEvent* event = day->GetEventAt(i)->GetEvent())
            text += u"\r\n" + event->GetName();
    if (AlbumDiaryEntry* entry = day->GetDiaryEntry())
        text += u"\r\n" + entry->GetText();
    if (day->GetItemCount() > 0) {
        // The day's items run in date order; the first and the last give the span of the day.
        COleDateTime first = ItemDate(day->GetItemAt(0)), last = first;
        // Compares each item, so the span comes out right even when the items are not sorted.
        // Photos at 9:05:00, 8:30:10 and 17:45:02 give 8:30:10 to 17:45:02.
        for (int i = 1; i < day->GetItemCount(); ++i) {
            const COleDateTime date = ItemDate(day->GetItemAt(i));
            if (date < first)
                first = date;
            if (date > last)
                last = date;
        }
        CString photos;
        photos.Format(LoadResString(IDS_PHOTOS_TIME_SPAN), static_cast<long>(day->GetItemCount()),
                      static_cast<long>(first.GetHour()), static_cast<long>(first.GetMinute()),
                      static_cast<long>(first.GetSecond()), static_cast<long>(last.GetHour()),
                      static_cast<long>(last.GetMinute()), static_cast<long>(last.GetSecond()));
        text += u"\r\n" + photos;
    }
    return text;
}

CString MonthModeSelectTool::GetHeadingToolTip(MonthModeDateBannerItem* heading) const
{
    CString text;
    if (heading == nullptr || g_pAlbumDoc == nullptr)
        return text;
    COleDateTime from, to;
    // The heading supplies the range, so the same counting serves months and years. Photos, event
    // occurrences and diary entries are counted over it, and an album without events or a diary
    // counts 0 there.
    heading->GetDateRange(from, to);
    CPtrArray all, inRange, outside;
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
        all.Add(g_pAlbumDoc->GetItemAt(i));
    g_pAlbumDoc->SplitItemsByDateRange(TRUE, from, to, all, inRange, outside);
    long events = 0, entries = 0;
    if (AlbumEvents* album = g_pAlbumDoc->GetEvents()) {
        CArray<COleDateTime, const COleDateTime&> dates;
        CPtrArray occurrences;
        album->GetOccurrences(from, to, dates, occurrences);
        events = static_cast<long>(occurrences.GetSize());
    }
    if (AlbumDiary* diary = g_pAlbumDoc->GetDiary()) {
        CPtrArray found;
        diary->GetEntriesInRange(from, to, found);
        entries = static_cast<long>(found.GetSize());
    }
    text.Format(LoadResString(IDS_PHOTOS_EVENTS_DIARY_ENTRIES), static_cast<long>(inRange.GetSize()), events, entries);
    return text;
}

BOOL MonthModeSelectTool::GetToolTipText(NMTTDISPINFO* info)
{
    const int kind = HitTest();
    // Depends on the order of the hit kinds: HitBannerDate has to lie outside the span from
    // HitDayHeader to HitBannerLater, or the heading tooltip below could not be reached.
    if (!m_tracker || kind < HitDay || (kind >= HitDayHeader && kind <= HitBannerLater))
        return FALSE;
    if (kind == HitDay || kind == HitDayPicture)
        return SetToolTipText(info, GetDayToolTip(m_tracker->GetDay()));
    if (kind == HitBannerDate)
        return SetToolTipText(info, GetHeadingToolTip(m_tracker->GetHeading()));
    return FALSE;
}

BOOL MonthModeSelectTool::GetToolTipRect(int* toolTipId, CRect* rect)
{
    const int kind = HitTest();
    if (!m_tracker || kind < HitDay || m_monthMode == nullptr)
        return FALSE;
    CRect area;
    if (kind == HitDay || kind == HitDayPicture) {
        MonthModeItemDay* day = m_tracker->GetDay();
        if (day == nullptr)
            return FALSE;
        GetDayWindowRect(day, area);
        // The id joins month and day index, so no two cells share one: day 5 of month 2 gets
        // DayToolTipBase + 2 * MonthModeItem::DayCellCount + 5.
        if (toolTipId != nullptr)
            *toolTipId = DayToolTipBase + m_monthMode->GetMonthIndex(day->GetMonth()) * MonthModeItem::DayCellCount +
                         day->GetMonth()->GetDayIndex(day);
    } else if (kind == HitBannerDate && m_monthMode->GetLayout() != nullptr) {
        // Without a heading under the pointer, the tooltip covers the whole banner and the hit
        // kind is its id.
        area = m_monthMode->GetLayout()->GetBannerRect();
        m_monthMode->ModeToClientRect(area);
        if (toolTipId != nullptr)
            *toolTipId = kind;
        if (MonthModeDateBannerItem* heading = m_tracker->GetHeading()) {
            // The cell's rectangle is relative to the banner, and area already holds client
            // coordinates, so a cell at 120 in a banner at 10 starts at 130. The fourth period
            // gets the id 0x20003.
            CRect cell = heading->GetRect();
            cell.OffsetRect(area.left, area.top);
            area = cell;
            if (toolTipId != nullptr)
                *toolTipId = HeadingToolTipBase + m_monthMode->GetDateBanner()->IndexOfItem(heading);
        }
    } else {
        return FALSE;
    }
    // Either output pointer may be null, for a caller that wants just the other value.
    if (rect != nullptr)
        *rect = area;
    return TRUE;
}
