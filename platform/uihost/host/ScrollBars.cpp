// Scroll-bar state per window and bar, kept beside the window table.
#include "platform/uihost/host/ScrollBars.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

namespace {

// The range includes both ends. A bar nobody has set reads as these defaults: range 0 to 0, no
// page, position 0.
struct BarState {
    int minPos = 0;
    int maxPos = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    UINT disabled = ESB_ENABLE_BOTH;
};

std::mutex g_mutex;
// Call with g_mutex held, and keep it held while using an entry. The map is never deleted, so it
// still works for calls made during program exit.
std::map<std::pair<HWND, int>, BarState>& Bars()
{
    static auto* bars = new std::map<std::pair<HWND, int>, BarState>;
    return *bars;
}

bool ValidBar(HWND hwnd, int bar)
{
    return IsWindow(hwnd) && (bar == SB_HORZ || bar == SB_VERT || bar == SB_CTL);
}

DWORD StyleBit(int bar)
{
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}

// Brings the state back into its limits after any change. With range 0 to 99 and page 10 the
// highest position is 99 - 9 = 90, so 95 becomes 90, while a track position of 95 stays. The
// maximum is raised first because std::clamp needs ordered bounds, and the sums are 64-bit because
// a full int range overflows 32 bits.
void Clamp(BarState& s)
{
    s.maxPos = std::max(s.maxPos, s.minPos);
    const long long range = static_cast<long long>(s.maxPos) - s.minPos + 1;
    s.page = static_cast<UINT>(std::min<long long>(s.page, range));
    const long long highest = s.maxPos - std::max<long long>(static_cast<long long>(s.page) - 1, 0);
    s.pos = static_cast<int>(std::clamp<long long>(s.pos, s.minPos, std::max<long long>(highest, s.minPos)));
    s.trackPos = std::clamp(s.trackPos, s.minPos, s.maxPos);
}

// True when at least one step is possible: page 10 over 0 to 9 shows everything, over 0 to 10 it
// leaves positions 0 and 1.
bool CanScroll(const BarState& s)
{
    return s.maxPos > s.minPos && static_cast<long long>(s.page) <= static_cast<long long>(s.maxPos) - s.minPos;
}

// Call without g_mutex: WM_SIZE is handled before SendMessage returns, and a handler that sets its
// scroll bars again would lock the mutex a second time.
void SetShown(HWND hwnd, int bar, bool show)
{
    if (bar == SB_CTL)
        return;
    // From now on the bars are drawn in the window's frame, and the client area makes room.
    RECT before{0, 0, 0, 0}, after{0, 0, 0, 0};
    // Measured before the frame is switched on, so that a client area changed by that alone is
    // noticed even when the style bit stays as it was.
    GetClientRect(hwnd, &before);
    SetScrollBarFrame(hwnd, TRUE);
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const DWORD bit = StyleBit(bar);
    const DWORD wanted = show ? (style | bit) : (style & ~bit);
    if (wanted != style)
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
    GetClientRect(hwnd, &after);
    if (wanted != style || after.right != before.right || after.bottom != before.bottom)
        InvalidateRect(hwnd, nullptr, TRUE);
    // Sent only on a real change of size, so a handler that sets the same range again ends the
    // recursion.
    if (after.right != before.right || after.bottom != before.bottom)
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(after.right, after.bottom));
}

} // namespace

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (info == nullptr || !ValidBar(hwnd, bar))
        return 0;
    // A copy taken under the lock, so that the lock is gone before SetShown sends messages.
    BarState now;
    {
        std::lock_guard lock(g_mutex);
        BarState& s = Bars()[{hwnd, bar}];
        if ((info->fMask & SIF_RANGE) != 0) {
            s.minPos = info->nMin;
            s.maxPos = info->nMax;
        }
        if ((info->fMask & SIF_PAGE) != 0)
            s.page = info->nPage;
        if ((info->fMask & SIF_POS) != 0)
            s.pos = info->nPos;
        Clamp(s);
        now = s;
    }
    // A new range or page can make the bar appear or vanish, whatever redraw says;
    // SIF_DISABLENOSCROLL keeps it in view with nothing to scroll. A change of position alone only
    // repaints, and only on request.
    if ((info->fMask & (SIF_RANGE | SIF_PAGE)) != 0)
        SetShown(hwnd, bar, CanScroll(now) || (info->fMask & SIF_DISABLENOSCROLL) != 0);
    else if (redraw)
        InvalidateRect(hwnd, nullptr, FALSE);
    return now.pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    if (info == nullptr || !ValidBar(hwnd, bar))
        return FALSE;
    std::lock_guard lock(g_mutex);
    auto it = Bars().find({hwnd, bar});
    // Reading a bar that was never set gives the defaults without adding an entry.
    const BarState s = it != Bars().end() ? it->second : BarState{};
    if ((info->fMask & SIF_RANGE) != 0) {
        info->nMin = s.minPos;
        info->nMax = s.maxPos;
    }
    if ((info->fMask & SIF_PAGE) != 0)
        info->nPage = s.page;
    if ((info->fMask & SIF_POS) != 0)
        info->nPos = s.pos;
    if ((info->fMask & SIF_TRACKPOS) != 0)
        info->nTrackPos = s.trackPos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    const int previous = GetScrollPos(hwnd, bar);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(hwnd, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO info;
    info.fMask = SIF_POS;
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = minPos;
    info.nMax = maxPos;
    // SetScrollInfo returns the position, where 0 is a valid result, so its value is dropped and
    // success rests on ValidBar alone.
    return ValidBar(hwnd, bar) && (SetScrollInfo(hwnd, bar, &info, redraw), true) ? TRUE : FALSE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    if (minPos == nullptr || maxPos == nullptr || !GetScrollInfo(hwnd, bar, &info))
        return FALSE;
    *minPos = info.nMin;
    *maxPos = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (!IsWindow(hwnd) || bar < SB_HORZ || bar > SB_BOTH)
        return FALSE;
    if (bar == SB_HORZ || bar == SB_BOTH)
        SetShown(hwnd, SB_HORZ, show != FALSE);
    if (bar == SB_VERT || bar == SB_BOTH)
        SetShown(hwnd, SB_VERT, show != FALSE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bars, UINT arrows)
{
    if (!IsWindow(hwnd) || bars > SB_BOTH)
        return FALSE;
    std::lock_guard lock(g_mutex);
    // SB_BOTH equals none of the three bars, so it is matched separately and leaves SB_CTL out.
    for (int bar : {SB_HORZ, SB_VERT, SB_CTL})
        if (static_cast<UINT>(bar) == bars || (bars == SB_BOTH && bar != SB_CTL))
            Bars()[{hwnd, bar}].disabled = arrows;
    return TRUE;
}

// Changes only the track position; pos stays until SetScrollInfo sets it, and nothing is repainted
// here.
void SetScrollTrackPos(HWND hwnd, int bar, int trackPos)
{
    if (!ValidBar(hwnd, bar))
        return;
    std::lock_guard lock(g_mutex);
    BarState& s = Bars()[{hwnd, bar}];
    s.trackPos = trackPos;
    Clamp(s);
}

// Does not ask whether the window exists, so it also works for one already destroyed. Entries left
// behind would pass to a later window with the same handle value.
void ForgetScrollBars(HWND hwnd)
{
    std::lock_guard lock(g_mutex);
    for (int bar : {SB_HORZ, SB_VERT, SB_CTL})
        Bars().erase({hwnd, bar});
}
