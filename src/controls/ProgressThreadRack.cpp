/*
 * Keeps a locked list of progress bars and lays their windows out as a vertical stack near the
 * lower right corner of the album view. The layout and show or hide methods first copy the window
 * handles, then work on the copy with the lock released. Place does the geometry for one window
 * against a list to avoid; PlaceNew and RestackAll differ in the list they pass. The album view
 * and main frame are reached through the installed site.
 */
#include "src/controls/ProgressThreadRack.h"

#include <algorithm>
#include <atomic>

#include "outside/ui/Monitors.h"
#include "platform/ui/Window.h"
#include "src/controls/ProgressThreadBar.h"

namespace {
// Stands in while g_site is null, so GetSite can hand out a reference in every case.
ProgressThreadSite g_defaultSite;
// Set on the GUI thread, read by the window threads.
std::atomic<ProgressThreadSite*> g_site{nullptr};
} // namespace

ProgressThreadRack& ProgressThreadRack::GetRack()
{
    static ProgressThreadRack rack;
    return rack;
}

void ProgressThreadRack::SetSite(ProgressThreadSite* site)
{
    g_site = site;
}

ProgressThreadSite& ProgressThreadRack::GetSite()
{
    ProgressThreadSite* site = g_site.load();
    return site != nullptr ? *site : g_defaultSite;
}

void ProgressThreadRack::Register(ProgressThreadBar* bar)
{
    CSingleLock lock(&rackLock, TRUE);
    bars.push_back(bar);
}

void ProgressThreadRack::Unregister(ProgressThreadBar* bar)
{
    CSingleLock lock(&rackLock, TRUE);
    // Keeps the order of the remaining bars, which RestackAll relies on; a bar that is not in the
    // list changes nothing.
    bars.erase(std::remove(bars.begin(), bars.end(), bar), bars.end());
}

int ProgressThreadRack::GetBarCount()
{
    CSingleLock lock(&rackLock, TRUE);
    return static_cast<int>(bars.size());
}

// Copying lets callers move and show windows after the lock is gone: those calls can wait for the
// window's own thread, which may itself want the rack.
void ProgressThreadRack::CollectWindows(std::vector<HWND>& windows)
{
    windows.clear();
    CSingleLock lock(&rackLock, TRUE);
    for (ProgressThreadBar* bar : bars) {
        // The bar's handle lock is taken inside the rack's, never the other way round.
        HWND hwnd = bar->GetWindowHandle();
        if (hwnd != nullptr && ::IsWindow(hwnd))
            windows.push_back(hwnd);
    }
}

void ProgressThreadRack::PlaceNew(ProgressThreadBar* bar)
{
    std::vector<HWND> windows;
    CollectWindows(windows);
    // The list may hold the bar's own window as well; Place skips it.
    Place(bar->GetWindowHandle(), windows);
}

namespace {

bool LiesWithinVertically(const CRect& rect, const CRect& monitor)
{
    return rect.top >= monitor.top && rect.bottom <= monitor.bottom;
}

bool OverlapsAny(const CRect& rect, const std::vector<CRect>& others)
{
    CRect common;
    // Rectangles that only touch do not intersect, so stacked windows may sit edge to edge.
    return std::any_of(others.begin(), others.end(),
                       [&](const CRect& other) { return common.IntersectRect(&rect, &other) != FALSE; });
}

// Moves the rectangle, keeping its size, so that it lies inside the monitor where it can.
CRect KeepOnMonitor(CRect rect, const CRect& monitor)
{
    // Right and bottom are corrected first, left and top last, so a rectangle larger than the
    // monitor keeps its top left corner visible.
    if (rect.right > monitor.right)
        rect.OffsetRect(monitor.right - rect.right, 0);
    if (rect.bottom > monitor.bottom)
        rect.OffsetRect(0, monitor.bottom - rect.bottom);
    if (rect.left < monitor.left)
        rect.OffsetRect(monitor.left - rect.left, 0);
    if (rect.top < monitor.top)
        rect.OffsetRect(0, monitor.top - rect.top);
    return rect;
}

} // namespace

void ProgressThreadRack::Place(HWND window, const std::vector<HWND>& avoid)
{
    CRect rect;
    if (window == nullptr || !::GetWindowRect(window, &rect))
        return;
    ProgressThreadSite& site = GetSite();
    HWND albumView = site.GetAlbumViewWindow();
    CRect viewRect;
    // Leaving here also skips the ShowWindow below, so a window that was hidden stays hidden.
    if (albumView == nullptr || !::GetWindowRect(albumView, &viewRect))
        return;
    CRect frameRect = viewRect;
    if (HWND frame = site.GetMainFrameWindow())
        ::GetWindowRect(frame, &frameRect);
    const CRect monitor(OUIGetMonitorRect(OUIMonitorFromRect(&frameRect, MONITOR_DEFAULTTONEAREST), FALSE));

    CRect start = rect;
    // With the view's right edge at 1000, an offset of 25 and a window ending at 500, the shift is
    // 475 and the window ends at 975.
    start.OffsetRect(viewRect.right - cornerOffset.cx - rect.right, viewRect.bottom - cornerOffset.cy - rect.bottom);
    std::vector<CRect> others;
    for (HWND other : avoid) {
        CRect otherRect;
        if (other != window && ::GetWindowRect(other, &otherRect))
            others.push_back(otherRect);
    }

    CRect chosen = start;
    bool found = false;
    // Climbs one pixel at a time. If a window fills 600 to 700 and the candidate is 80 high with
    // its bottom at 700, it stops at 520 to 600.
    for (CRect candidate = start; LiesWithinVertically(candidate, monitor); candidate.OffsetRect(0, -1)) {
        if (!OverlapsAny(candidate, others)) {
            chosen = candidate;
            found = true;
            break;
        }
    }
    if (!found) {
        // With no room above, the search goes downwards from one window height below the start. If
        // that fails too, the start position is used despite the overlap.
        for (CRect candidate = start + CPoint(0, start.Height()); LiesWithinVertically(candidate, monitor);
             candidate.OffsetRect(0, 1)) {
            if (!OverlapsAny(candidate, others)) {
                chosen = candidate;
                break;
            }
        }
    }
    chosen = KeepOnMonitor(chosen, monitor);
    ::SetWindowPos(window, nullptr, chosen.left, chosen.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // While the main frame is minimised the window is positioned but not shown; ShowAll can show
    // it later.
    if (!site.IsMainFrameMinimized())
        ::ShowWindow(window, SW_SHOWNA);
    ::InvalidateRect(window, nullptr, TRUE);
}

void ProgressThreadRack::RestackAll()
{
    std::vector<HWND> windows;
    CollectWindows(windows);
    // Each window avoids just those before it, as the later ones are about to move anyway: the
    // first ignores all others, the third avoids two.
    for (std::size_t i = 0; i < windows.size(); ++i)
        Place(windows[i], std::vector<HWND>(windows.begin(), windows.begin() + static_cast<std::ptrdiff_t>(i)));
}

void ProgressThreadRack::HideAll()
{
    std::vector<HWND> windows;
    CollectWindows(windows);
    for (HWND hwnd : windows)
        ::ShowWindow(hwnd, SW_HIDE);
}

void ProgressThreadRack::ShowAll()
{
    std::vector<HWND> windows;
    CollectWindows(windows);
    for (HWND hwnd : windows)
        ::ShowWindow(hwnd, SW_SHOWNA);
}
