/*
 * Switches a two-pane status bar between an idle layout, with prompts and an embedded navigator
 * window, and a busy layout that shows the progress of one operation. Records enter through
 * SetStatus and are applied in order by ProcessQueue: an active one turns the busy layout on, an
 * inactive one restores the idle layout and frees the bar for another owner. Prompts pass through
 * ShowPrompt, which drops those meant for the layout not in use.
 */
#include "src/controls/LumivaultStatusBar.h"

#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/controls/SliderCtrl.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowFromPoint.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"

namespace {

// SetLayout passes a count of 2 for either array, so a pane added here needs that count changed
// too.
const UINT kBusyIndicators[] = {ID_SEPARATOR, IDS_LOADING_PHOTO_STATUS};
const UINT kIdleIndicators[] = {ID_SEPARATOR, IDS_TAG_SORT};

} // namespace

BEGIN_MESSAGE_MAP(LumivaultStatusBar, OUICustomStatusBar)
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

LumivaultStatusBar::LumivaultStatusBar()
{
    idleText.LoadString(AFX_IDS_IDLEMESSAGE);
}

LumivaultStatusBar::~LumivaultStatusBar()
{
    // The window goes while its object is still whole, so a derived navigator can still handle the
    // messages of its own destruction.
    if (navigator && navigator->m_hWnd != nullptr)
        navigator->DestroyWindow();
    navigator.reset();
    statusOwner = nullptr;
}

LumivaultStatusBar* LumivaultStatusBar::FromMainWindow()
{
    CWnd* frame = AfxGetMainWnd();
    return frame != nullptr ? dynamic_cast<LumivaultStatusBar*>(frame->GetDescendantWindow(AFX_IDW_STATUS_BAR)) : nullptr;
}

CSliderCtrl* LumivaultStatusBar::GetZoomSlider() const
{
    if (!navigator || navigator->GetSafeHwnd() == nullptr)
        return nullptr;
    return dynamic_cast<CSliderCtrl*>(navigator->GetDlgItem(static_cast<int>(ZoomSliderId)));
}

// An override can supply its own kind of window; Create makes the actual window for it, and a null
// result leaves the pane without a navigator.
std::unique_ptr<CWnd> LumivaultStatusBar::CreateNavigator()
{
    return std::make_unique<CWnd>();
}

BOOL LumivaultStatusBar::Create(CWnd* pParentWnd)
{
    if (!OUIStatusBar::Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return FALSE;
    navigator = CreateNavigator();
    // Filled with the bar's face, the pane shows nothing of its indicator text under it.
    if (navigator)
        navigator->Create(AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE)),
                          u"", WS_CHILD, RECT{0, 0, 0, 0}, this, NavigatorId);
    // SetLayout returns early when the requested layout is already in force, so the flag starts as
    // busy to make it really build the idle one.
    busyLayout = TRUE;
    if (!SetLayout(FALSE))
        return FALSE;
    SendMessage(SB_SETMINHEIGHT, static_cast<WPARAM>(minHeight), 0);
    ResizeAllRegWnd();
    return TRUE;
}

BOOL LumivaultStatusBar::SetLayout(BOOL busy)
{
    // Both sides are reduced to true or false, so a busy value of 2 matches a stored 1.
    if ((busy != FALSE) == (busyLayout != FALSE))
        return TRUE;
    // On failure busyLayout keeps its old value, so the next request tries again.
    if (!SetIndicators(busy ? kBusyIndicators : kIdleIndicators, 2))
        return FALSE;
    busyLayout = busy;
    // Registrations go by pane index, and the indexes now belong to the new layout; without this
    // the navigator would stay tied to a pane that shows something else.
    for (int pane = 0; pane < GetCount(); ++pane)
        RegisterWndToPane(pane, nullptr);
    SetPaneStyle(messagePane, SBPS_STRETCH);
    UINT id = 0, style = 0;
    int width = 0;
    if (busy) {
        // Fetches the pane's id so that SetPaneInfo can hand it back unchanged while setting style
        // and width.
        GetPaneInfo(busyTextPane, id, style, width);
        SetPaneInfo(busyTextPane, id, style, busyTextPaneWidth);
        SetPaneText(busyTextPane, u"");
        if (navigator && navigator->m_hWnd != nullptr)
            navigator->ShowWindow(SW_HIDE);
    } else {
        GetPaneInfo(navigatorPane, id, style, width);
        SetPaneInfo(navigatorPane, id, SBPS_NOBORDERS, navigatorPaneWidth);
        SetPaneStyle(idleStretchPane, GetPaneStyle(idleStretchPane) | SBPS_STRETCH);
        SetSelectionCount(selectionCount);
        if (navigator && navigator->m_hWnd != nullptr) {
            RegisterWndToPane(navigatorPane, navigator.get());
            // Shows the navigator without activating it, so the user's focus stays where it was.
            navigator->ShowWindow(SW_SHOWNA);
        }
    }
    ResizeAllRegWnd();
    return TRUE;
}

void LumivaultStatusBar::SetSelectionCount(int count)
{
    selectionCount = count;
    selectionText.Format(IDS_PHOTOS_SELECTED, static_cast<long>(count));
}

void LumivaultStatusBar::SetStatus(StatusInfo info)
{
    // Records from other threads are dropped, not queued.
    if (!IsMainThread())
        return;
    // While one owner holds the bar, records from others are lost: if A is active, B's progress
    // does not appear until A has sent its inactive record and B reports again.
    if (statusOwner != nullptr && statusOwner != info.m_owner)
        return;
    statusOwner = info.m_owner;
    statusQueue.push_back(info);
    ProcessQueue();
}

void LumivaultStatusBar::ProcessQueue()
{
    // Taken out first: a record may arrive while the bar repaints.
    std::vector<StatusInfo> queue;
    queue.swap(statusQueue);
    for (const StatusInfo& info : queue) {
        if (info.m_active) {
            SetLayout(TRUE);
            // An alternative text takes the place of the progress control in the message pane.
            if (!info.m_alternativeText.IsEmpty()) {
                UninitializeProgressControl();
                SetPaneText(messagePane, info.m_alternativeText);
            } else {
                OUIStatusProgress* progress = GetProgressCtrl();
                int lower = 0, upper = 0;
                if (progress != nullptr)
                    progress->GetRange(lower, upper);
                // The control is set up again only when it is missing or its range differs; going
                // from 3 to 4 in an unchanged range of 0 to 10 just moves the position.
                if (progress == nullptr || lower != info.m_rangeLow || upper != info.m_rangeHigh)
                    InitializeProgressControl(nullptr, info.m_rangeLow, info.m_rangeHigh, info.m_position, 1,
                                              WS_VISIBLE, 0, 0, 255, false);
                SetProgressPos(info.m_position);
            }
            SetPaneText(busyTextPane, info.m_statusText);
        } else {
            SetLayout(FALSE);
            // This has to happen before the idle prompt below, because OnSetText discards text
            // while the progress control is visible.
            UninitializeProgressControl();
            statusOwner = nullptr;
        }
    }
    // The idle layout starts with an empty message pane; the idle text is what it read before.
    if (!busyLayout)
        ShowPrompt(idleText, FALSE);
    // The operations that report here keep the thread busy between records: the bar shows each
    // record now rather than once they are over.
    if (m_hWnd != nullptr && IsWindowVisible())
        UpdateWindow();
}

LRESULT LumivaultStatusBar::OnSetText(WPARAM wParam, LPARAM lParam)
{
    // A prompt must not hide the operation that shows its progress.
    if (const OUIStatusProgress* progress = GetProgressCtrl(); progress != nullptr && progress->IsVisible())
        return 0;
    return OUICustomStatusBar::OnSetText(wParam, lParam);
}

void LumivaultStatusBar::ShowPrompt(const CString& text, BOOL busy)
{
    // A prompt for the idle layout that arrives during an operation is dropped, not kept for
    // later.
    if ((busy != FALSE) != (busyLayout != FALSE))
        return;
    // Callers may ask again and again, as the idle handler does; an unchanged text causes no
    // repaint.
    if (GetPaneText(idleStretchPane) == text)
        return;
    if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()))
        frame->SetMessageText(text);
    else
        SetWindowText(text);
}

LRESULT LumivaultStatusBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Runs whenever the framework goes idle, so the prompt is reset once the pointer rests on the
    // message pane, with no mouse handling of its own.
    ResetPromptOverMessagePane();
    return 0;
}

LRESULT LumivaultStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The bar's panes are set by its own layouts, not by update handlers.
    if (message == WM_IDLEUPDATECMDUI)
        return OnIdleUpdateCmdUI(wParam, lParam);
    return OUICustomStatusBar::WindowProc(message, wParam, lParam);
}

void LumivaultStatusBar::ResetPromptOverMessagePane()
{
    if (statusOwner != nullptr || busyLayout || m_hWnd == nullptr)
        return;
    POINT cursor;
    if (!GetCursorPos(&cursor))
        return;
    RECT window;
    GetWindowRect(&window);
    if (!PtInRect(&window, cursor))
        return;
    // The window test above uses screen coordinates, while GetItemRect answers in client
    // coordinates, so the point is converted between the two.
    ScreenToClient(&cursor);
    RECT pane;
    GetItemRect(idleStretchPane, &pane);
    if (PtInRect(&pane, cursor))
        ShowPrompt(idleText, FALSE);
}

void LumivaultStatusBar::ShowPromptForPointer(CWnd* pWnd)
{
    if (statusOwner != nullptr || pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return;
    POINT cursor;
    if (!GetCursorPos(&cursor))
        return;
    RECT window;
    pWnd->GetWindowRect(&window);
    if (!PtInRect(&window, cursor))
        return;
    HWND under = ::WindowFromPoint(cursor);
    // Accepts the window itself or a direct child under the pointer. Anything else, such as
    // another window lying on top or a more deeply nested control, gets no prompt.
    if (under != pWnd->m_hWnd && (under == nullptr || ::GetParent(under) != pWnd->m_hWnd))
        return;
    pWnd->ScreenToClient(&cursor);
    ShowPromptForPoint(pWnd, CPoint(cursor.x, cursor.y));
}

void LumivaultStatusBar::ShowPromptForPoint(CWnd* pWnd, CPoint point)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return;
    UINT id = 0;
    POINT at{point.x, point.y};
    // The window writes the command id through the pointer to a local, so this must be a
    // synchronous send. An id left at 0 means no command was reported, and the child window's id
    // is used instead.
    pWnd->SendMessage(WM_GETCMDIDFROMPOINT, reinterpret_cast<WPARAM>(&id), reinterpret_cast<LPARAM>(&at));
    if (id == 0) {
        // Gives null for a point outside the window, and the window itself where no child lies
        // under the point; its own control id is then looked up.
        HWND child = ::ChildWindowFromPointEx(pWnd->m_hWnd, at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (child == nullptr)
            return;
        id = static_cast<UINT>(::GetDlgCtrlID(child));
    }
    CString prompt = idleText;
    if (id != 0) {
        const CString entry = LoadResString(id, TRUE);
        if (!entry.IsEmpty()) {
            const int lineBreak = entry.Find(u'\n');
            // The part before the line break is the prompt: "Rotate\nTurn" gives "Rotate". An
            // entry without a break, or starting with one, falls back to the idle message, and an
            // id with no string keeps idleText.
            prompt = lineBreak > 0 ? entry.Left(lineBreak) : CString();
            if (prompt.IsEmpty())
                prompt.LoadString(AFX_IDS_IDLEMESSAGE);
        }
    }
    ShowPrompt(prompt, FALSE);
}
