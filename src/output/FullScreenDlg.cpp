/*
 * Runs the photo windows of the viewer and passes edits on to the session. SetItems starts the
 * session, then picks a layout, then fills the windows, as each step reads what the one before it
 * set up. Later layout changes come by message: OnSetLayout adds or removes windows through
 * SetLayout, fills the empty ones and fits again the photos that were fitted. Steps and edits work
 * on the photo in the current window, whose index is -1 when there is none. The Refresh methods
 * bring the bar's pages up to date, and SyncWindows copies the current window's zoom and pan to
 * the others.
 */
#include "src/output/FullScreenDlg.h"

#include "outside/ui/MenuMgr.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/menus/Menu.h"
#include "resources/ResourceIds.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/output/FullScreenBar.h"
#include "src/output/FullScreenBitmapWnd.h"
#include "src/output/FullScreenFrame.h"
#include "src/output/FullScreenPages.h"
#include "src/output/FullScreenZoomTable.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumItemTag.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char16_t* ActionMenuName = u"FullScreen";
constexpr float ZoomTolerance = 1e-6f;

// The open document's user goes first, then the application's; callers check the result for null.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : MainFrame::GetAppSeam().GetCurrentUser();
}

// 0 stands for an unknown layout, which SetLayout refuses.
int WindowsFor(int layout)
{
    return layout == FullScreenDlg::LayoutSingle                                              ? 1
           : layout == FullScreenDlg::LayoutSideBySide || layout == FullScreenDlg::LayoutAboveBelow ? 2
                                                                                                    : 0;
}

} // namespace

BEGIN_MESSAGE_MAP(FullScreenDlg, OUIDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_MESSAGE(WM_FULLSCREEN_SETLAYOUT, OnSetLayout)
END_MESSAGE_MAP()

FullScreenDlg::FullScreenDlg(FullScreenFrame* frame) : OUIDialog(IDD), m_frame(frame) {}

FullScreenDlg::~FullScreenDlg()
{
    for (auto& window : m_windows)
        if (window->GetSafeHwnd() != nullptr)
            window->DestroyWindow();
    m_windows.clear();
    m_session.Finish();
}

BOOL FullScreenDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    OUIDialog::OnInitDialog();
    if (CWinApp* app = AfxGetApp()) {
        HICON icon = app->LoadIcon(128);
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    return TRUE;
}

// --- Windows and layout ---

AlbumItem* FullScreenDlg::GetItemOf(int index) const
{
    const FullScreenBitmapWnd* window = GetWindow(index);
    return window != nullptr ? window->GetItem() : nullptr;
}

AlbumItem* FullScreenDlg::GetCurrentItem() const { return GetItemOf(m_currentWindow); }

FullScreenBitmapWnd* FullScreenDlg::GetWindow(int index) const
{
    // Takes any index, so m_currentWindow can be passed as it is: -1 gives null.
    return index >= 0 && index < GetWindowCount() ? m_windows[static_cast<size_t>(index)].get() : nullptr;
}

int FullScreenDlg::GetWindowIndex(const FullScreenBitmapWnd* window) const
{
    for (int i = 0; i < GetWindowCount(); ++i)
        if (m_windows[static_cast<size_t>(i)].get() == window)
            return i;
    return -1;
}

// Gives the photos that a search has to leave out, so that two windows do not show the same one.
// Empty windows add nothing.
FullScreenSession::ItemSet FullScreenDlg::GetShownItems(int except) const
{
    FullScreenSession::ItemSet shown;
    for (int i = 0; i < GetWindowCount(); ++i)
        if (i != except)
            if (AlbumItem* item = GetItemOf(i))
                shown.insert(item);
    return shown;
}

CRect FullScreenDlg::GetLayoutRect(int index) const
{
    CRect rect(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        GetClientRect(&rect);
    CRect first = rect, second = rect;
    // The halves share one edge, and the second takes the odd pixel: a width of 1001 gives 0 to
    // 500 and 500 to 1001. LayoutSingle leaves both at the full area.
    if (m_layout == LayoutSideBySide) {
        first.right = rect.left + rect.Width() / 2;
        second.left = first.right;
    } else if (m_layout == LayoutAboveBelow) {
        first.bottom = rect.top + rect.Height() / 2;
        second.top = first.bottom;
    }
    return index == 0 ? first : second;
}

void FullScreenDlg::LayoutWindows()
{
    for (int i = 0; i < GetWindowCount(); ++i)
        if (m_windows[static_cast<size_t>(i)]->GetSafeHwnd() != nullptr)
        {
            const CRect place = GetLayoutRect(i);
            m_windows[static_cast<size_t>(i)]->MoveWindow(&place, TRUE);
        }
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// Only sets up the windows and picks the current one; new windows stay empty until the caller
// fills them.
BOOL FullScreenDlg::SetLayout(int layout)
{
    const int needed = WindowsFor(layout);
    // Tested before anything changes. One remaining photo refuses a layout of two windows, and
    // none refuses even the single one.
    if (needed == 0 || m_session.CountRemaining() < needed)
        return FALSE;
    // Kept as a photo and not as an index, because removing a window shifts the indices after it.
    AlbumItem* remembered = GetCurrentItem();
    // Set before the loop, as GetLayoutRect reads it to place each new window.
    m_layout = layout;
    while (GetWindowCount() < needed) {
        auto window = std::make_unique<FullScreenBitmapWnd>();
        if (m_hWnd != nullptr)
            window->Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, GetLayoutRect(GetWindowCount()),
                           this, FullScreenBitmapWnd::ControlId);
        m_windows.push_back(std::move(window));
    }
    // Windows without a photo go first, the last ones first.
    for (int pass = 0; pass < 2 && GetWindowCount() > needed; ++pass)
        for (int i = GetWindowCount() - 1; i >= 0 && GetWindowCount() > needed; --i)
            if (pass == 1 || GetItemOf(i) == nullptr) {
                if (m_windows[static_cast<size_t>(i)]->GetSafeHwnd() != nullptr)
                    m_windows[static_cast<size_t>(i)]->DestroyWindow();
                // Counting down keeps the indices still to come valid after an erase. If window 0
                // is empty and window 1 has a photo, going to one window erases index 0 and the
                // photo's window becomes window 0.
                m_windows.erase(m_windows.begin() + i);
            }
    // The current window is the one with the photo that was current before; failing that the old
    // index if it holds a photo, then the last window with one. With no photo on screen it stays
    // -1.
    int current = -1;
    for (int i = 0; i < GetWindowCount() && current < 0 && remembered != nullptr; ++i)
        if (GetItemOf(i) == remembered)
            current = i;
    if (current < 0 && GetItemOf(m_currentWindow) != nullptr)
        current = m_currentWindow;
    for (int i = GetWindowCount() - 1; i >= 0 && current < 0; --i)
        if (GetItemOf(i) != nullptr)
            current = i;
    SetCurrentWindow(current);
    LayoutWindows();
    RefreshZoomPage();
    RefreshLayoutPage();
    return TRUE;
}

LRESULT FullScreenDlg::OnSetLayout(WPARAM wParam, LPARAM)
{
    // Fitted photos are noted by item before the change, as windows may go and the rest get a new
    // size; a photo still shown is then fitted to its new window.
    FullScreenSession::ItemSet fitted;
    for (int i = 0; i < GetWindowCount(); ++i)
        if (GetWindow(i)->IsFitMode() && GetItemOf(i) != nullptr)
            fitted.insert(GetItemOf(i));
    SetLayout(static_cast<int>(wParam));
    for (int i = 0; i < GetWindowCount(); ++i) {
        if (GetItemOf(i) == nullptr)
            FillWindow(i);
        if (fitted.count(GetItemOf(i)) != 0)
            GetWindow(i)->ZoomToFit();
    }
    if (m_currentWindow < 0 && GetItemOf(0) != nullptr)
        SetCurrentWindow(0);
    RefreshZoomPage();
    return 0;
}

void FullScreenDlg::ShowInWindow(int index, AlbumItem* item)
{
    if (FullScreenBitmapWnd* window = GetWindow(index))
        window->SetItem(item, item != nullptr ? m_session.GetTransform(item) : O2DLtGeneral());
}

void FullScreenDlg::FillWindow(int index)
{
    // The search starts at the photo already in this window, else at the one in the window before,
    // else at the top of the list. With position 3 in window 0 and window 1 empty it starts at 3,
    // but that photo is on screen and ruled out, so another is looked for.
    int start = m_session.GetPosition(GetItemOf(index));
    if (start < 0)
        start = index > 0 && GetItemOf(index - 1) != nullptr ? m_session.GetPosition(GetItemOf(index - 1)) : 0;
    ShowInWindow(index, m_session.FindFrom(start, GetShownItems(index)));
}

void FullScreenDlg::ShowItemInFirstWindow(AlbumItem* item)
{
    if (m_session.IsViewed(item))
        ShowInWindow(0, item);
    else
        FillWindow(0);
}

void FullScreenDlg::SetItems(AlbumItem* start, const CTypedPtrArray<CPtrArray, AlbumItem*>* items)
{
    const BOOL startFound = m_session.Start(start, items);
    CurrentUser* user = User();
    // The saved layout may need two photos where the list has one; the single layout is then
    // tried. An empty list refuses both.
    if (!SetLayout(user != nullptr ? user->GetFullScreenLayout() : LayoutSingle))
        SetLayout(LayoutSingle);
    if (startFound) {
        ShowItemInFirstWindow(start);
        for (int i = 1; i < GetWindowCount(); ++i)
            FillWindow(i);
    } else {
        for (int i = 0; i < GetWindowCount(); ++i)
            FillWindow(i);
    }
    if (GetWindowCount() > 0 && m_session.CountRemaining() > 0)
        SetCurrentWindow(0);
}

void FullScreenDlg::SetCurrentWindow(int index)
{
    // -1 is let through and means no current window; other indices without a window change
    // nothing.
    if (index != -1 && GetWindow(index) == nullptr)
        return;
    m_currentWindow = index;
    for (auto& window : m_windows)
        if (window->GetSafeHwnd() != nullptr)
            window->Invalidate(FALSE);
    RefreshZoomPage();
    RefreshRatingsPage();
}

// --- Stepping and edits ---

void FullScreenDlg::Step(int direction)
{
    AlbumItem* current = GetCurrentItem();
    if (current == nullptr)
        return;
    // The photos of all windows are left out. With positions 4 and 5 on screen and 4 current, a
    // step forward passes over 5.
    AlbumItem* found = m_session.FindStep(m_session.GetPosition(current), direction, GetShownItems(-1));
    if (found == nullptr)
        return;
    ShowInWindow(m_currentWindow, found);
    RefreshZoomPage();
    SyncWindows();
    RefreshRatingsPage();
}

void FullScreenDlg::DeleteCurrent()
{
    AlbumItem* current = GetCurrentItem();
    if (current == nullptr)
        return;
    // Comes before the refill and the count, which both read the session; FillWindow then looks
    // for a photo from where this one was.
    m_session.MarkDeleted(current);
    FillWindow(m_currentWindow);
    const int remaining = m_session.CountRemaining();
    if (remaining == 0) {
        if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
            m_frame->PostMessage(WM_FULLSCREEN_CLOSE, 0, 0);
    } else if (remaining == 1 && GetWindowCount() == 2) {
        // One photo is left for two windows. The window showing it is made current first, looking
        // down from the current index and then up, so the zoom and rating pages refer to it at
        // once.
        int showing = -1;
        for (int i = m_currentWindow - 1; i >= 0 && showing < 0; --i)
            if (GetItemOf(i) != nullptr)
                showing = i;
        for (int i = m_currentWindow + 1; i < GetWindowCount() && showing < 0; ++i)
            if (GetItemOf(i) != nullptr)
                showing = i;
        if (showing >= 0)
            SetCurrentWindow(showing);
        // Goes through OnSetLayout and not straight to SetLayout, so a fitted photo is fitted
        // again to the full area.
        if (m_hWnd != nullptr)
            PostMessage(WM_FULLSCREEN_SETLAYOUT, LayoutSingle, 0);
    }
    RefreshZoomPage();
}

void FullScreenDlg::SetRating(int rating)
{
    AlbumItem* current = GetCurrentItem();
    if (current == nullptr)
        return;
    m_session.SetRating(current, rating);
    RefreshRatingsPage();
}

int FullScreenDlg::GetCurrentRating() const { return m_session.GetRating(GetCurrentItem()); }

void FullScreenDlg::ApplyTransform(const O2DLtGeneral& transform)
{
    AlbumItem* current = GetCurrentItem();
    if (current == nullptr)
        return;
    m_session.ApplyTransform(current, transform);
    FullScreenBitmapWnd* window = GetWindow(m_currentWindow);
    // Read before the new transform is set, so a fitted photo stays fitted after a turn; a photo
    // at a fixed zoom leaves the zoom page as it is.
    const BOOL fitted = window->IsFitMode();
    window->SetTransformAndFit(m_session.GetTransform(current), TRUE, fitted);
    if (fitted)
        RefreshZoomPage();
}

void FullScreenDlg::ShowActionMenu(POINT point, UINT flags)
{
    AlbumItem* current = GetCurrentItem();
    if (current == nullptr)
        return;
    // The hide timer must not run while the menu is open. Every path from here reaches
    // EnableAutoHide(TRUE) at the end, which shows the bar and starts the timer again.
    if (m_frame != nullptr)
        m_frame->EnableAutoHide(FALSE);
    OUIMenuMgr* menus = OUIMenuMgr::Instance();
    CMenu* menu = menus->GetDefaultMenu(ActionMenuName);
    UINT command = 0;
    if (menu != nullptr) {
        CPtrArray candidates, attached;
        GetAttachableTopLevelTags(candidates);
        m_session.GetEffectiveTags(current, attached);
        // std::unique drops only equal neighbours, hence the sort: B, A, B becomes A, B, B and
        // then A, B with size 2. The order is by pointer value and says nothing about names.
        std::sort(attached.GetData(), attached.GetData() + attached.GetSize());
        attached.SetSize(std::unique(attached.GetData(), attached.GetData() + attached.GetSize()) - attached.GetData());
        InsertTagMenus(menu, ID_TAGS_PLACEHOLDER, candidates, attached, m_attachMenuMap, m_detachMenuMap);
        // TPM_RETURNCMD makes the call return the chosen ID, or 0 when the menu is dismissed,
        // instead of sending WM_COMMAND. This lets a tag's ID be looked up in the two maps passed
        // to InsertTagMenus.
        command = static_cast<UINT>(menu->TrackPopupMenu(flags | TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, this));
    }
    const auto attach = m_attachMenuMap.find(command);
    const auto detach = m_detachMenuMap.find(command);
    if (IsTagMenuCommand(command) && attach != m_attachMenuMap.end()) {
        // Attaching a tag queues its ancestors too; detaching below queues the one tag alone.
        CPtrArray chain;
        attach->second->GetAncestors(chain);
        chain.Add(attach->second);
        m_session.QueueTagAttach(current, chain);
    } else if (IsTagDetachMenuCommand(command) && detach != m_detachMenuMap.end()) {
        m_session.QueueTagDetach(current, detach->second);
    } else if (command != 0) {
        // The frame's routing hands it to the viewer's command target.
        if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
            m_frame->SendMessage(WM_COMMAND, command, 0);
    }
    m_attachMenuMap.clear();
    m_detachMenuMap.clear();
    menus->OnIdle(0);
    if (m_frame != nullptr)
        m_frame->EnableAutoHide(TRUE);
}

// --- Zoom ---

void FullScreenDlg::SetZoomIndex(int index, BOOL keepCentre, BOOL refresh)
{
    FullScreenBitmapWnd* window = GetWindow(m_currentWindow);
    if (window == nullptr || window->GetItem() == nullptr)
        return;
    const float zoom = static_cast<float>(FullScreenZoomTable::GetPercent(index)) / 100.0f;
    if (std::fabs(zoom - window->GetZoom()) <= ZoomTolerance)
        return;
    window->SetZoom(zoom, keepCentre);
    if (refresh)
        RefreshZoomPage();
    SyncWindows();
}

int FullScreenDlg::GetZoomIndexForPercent(float percent) const
{
    return FullScreenZoomTable::GetNearestIndex(percent);
}

int FullScreenDlg::GetCurrentZoomIndex() const
{
    const FullScreenBitmapWnd* window = GetWindow(m_currentWindow);
    if (window == nullptr || window->GetItem() == nullptr)
        return 0;
    return GetZoomIndexForPercent(window->GetZoom() * 100.0f);
}

void FullScreenDlg::ZoomToFit()
{
    FullScreenBitmapWnd* current = GetWindow(m_currentWindow);
    if (current == nullptr || current->GetItem() == nullptr)
        return;
    current->ZoomToFit();
    if (m_panZoomSync)
        for (auto& window : m_windows)
            if (window.get() != current)
                window->ZoomToFit();
    RefreshZoomPage();
}

void FullScreenDlg::SetPanZoomSync(BOOL sync)
{
    m_panZoomSync = sync;
    SyncWindows();
    RefreshZoomPage();
}

void FullScreenDlg::SyncWindows()
{
    FullScreenBitmapWnd* current = GetWindow(m_currentWindow);
    if (!m_panZoomSync || current == nullptr)
        return;
    std::set<FullScreenBitmapWnd*> changed;
    for (auto& window : m_windows) {
        if (window.get() == current)
            continue;
        // Fit is copied as a mode, since two photos of different size fit at different zooms. Zoom
        // goes before scrolling because it decides the scroll ranges read below.
        if (current->IsFitMode()) {
            window->ZoomToFit();
            changed.insert(window.get());
        } else if (std::fabs(window->GetZoom() - current->GetZoom()) > ZoomTolerance) {
            window->SetZoom(current->GetZoom(), TRUE);
            changed.insert(window.get());
        }
    }
    struct Direction {
        int bar;
        BOOL (BitmapWnd::*has)() const;
        int (BitmapWnd::*set)(int, BOOL);
    };
    const Direction directions[] = {{SB_HORZ, &BitmapWnd::HasHScrollBar, &BitmapWnd::SetHScrollPos},
                                    {SB_VERT, &BitmapWnd::HasVScrollBar, &BitmapWnd::SetVScrollPos}};
    for (const Direction& direction : directions) {
        if (current->GetSafeHwnd() == nullptr || !(current->*direction.has)())
            continue;
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::GetScrollInfo(current->m_hWnd, direction.bar, &info);
        // This is the last position the bar can reach when its range starts at 0. With nMax 999,
        // nPage 400 and nPos 300 the range is 600 and the fraction 0.5; another window with nMax
        // 499 and nPage 300 has a range of 200 and goes to 100. A range of 0 gives the fraction 0.
        const int range = info.nMax - static_cast<int>(info.nPage) + 1;
        const double fraction = range > 0 ? static_cast<double>(info.nPos) / range : 0.0;
        for (auto& window : m_windows) {
            if (window.get() == current || window->GetSafeHwnd() == nullptr || !((*window).*direction.has)())
                continue;
            SCROLLINFO other{};
            other.cbSize = sizeof(other);
            other.fMask = SIF_ALL;
            ::GetScrollInfo(window->m_hWnd, direction.bar, &other);
            const int position =
                static_cast<int>(std::lround(fraction * (other.nMax - static_cast<int>(other.nPage) + 1)));
            if (position != other.nPos) {
                ((*window).*direction.set)(position, FALSE);
                changed.insert(window.get());
            }
        }
    }
    // UpdateWindow paints now and does not wait for the next WM_PAINT, so the windows move
    // together.
    for (FullScreenBitmapWnd* window : changed)
        if (window->GetSafeHwnd() != nullptr)
            window->UpdateWindow();
}

// --- The bar's pages ---

template <class Page>
Page* FullScreenDlg::FindPage() const
{
    FullScreenBar* bar = m_frame != nullptr ? m_frame->GetBar() : nullptr;
    std::vector<ContextDlg*> pages;
    if (bar == nullptr || !bar->GetPages(FullScreenBar::ContextKey, pages))
        return nullptr;
    for (ContextDlg* page : pages)
        if (auto* found = dynamic_cast<Page*>(page))
            return found;
    return nullptr;
}

void FullScreenDlg::RefreshZoomPage()
{
    if (m_session.CountRemaining() == 0 || m_currentWindow < 0)
        return;
    if (FullScreenZoomDlg* page = FindPage<FullScreenZoomDlg>())
        page->Update();
}

void FullScreenDlg::RefreshLayoutPage()
{
    if (FullScreenLayoutDlg* page = FindPage<FullScreenLayoutDlg>())
        page->UpdateButtons();
}

void FullScreenDlg::RefreshRatingsPage()
{
    if (FullScreenRatingsDlg* page = FindPage<FullScreenRatingsDlg>())
        page->UpdateStars();
}

// --- Messages ---

void FullScreenDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    LayoutWindows();
}

void FullScreenDlg::OnDestroy()
{
    OUIDialog::OnDestroy();
    for (auto& window : m_windows)
        if (window->GetSafeHwnd() != nullptr)
            window->DestroyWindow();
    // Saved here for the next SetItems, as the layout in effect when the window goes.
    if (CurrentUser* user = User())
        user->SetFullScreenLayout(m_layout);
}

BOOL FullScreenDlg::OnEraseBkgnd(CDC* dc)
{
    // The photo windows cover the whole client area.
    for (auto& window : m_windows)
        if (window->GetSafeHwnd() != nullptr) {
            CRect rect;
            window->GetWindowRect(&rect);
            ScreenToClient(&rect);
            dc->ExcludeClipRect(&rect);
        }
    return TRUE;
}

// No BeginPaint is called, so without ValidateRect the area would stay invalid and WM_PAINT would
// keep coming.
void FullScreenDlg::OnPaint() { ValidateRect(nullptr); }
