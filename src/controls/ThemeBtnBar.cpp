/*
 * Keeps the buttons of one bar in a shown and a hidden list, passes mouse input to the shown ones
 * and holds the capture, hover timer and theme handle they share. A mouse move is dispatched and
 * then restarts the timer; its ticks come back through the notify window to OnNotify, which tracks
 * the pointer again until it has left the bar. This is how a button loses its hot look when no
 * further mouse move arrives.
 */
#include "src/controls/ThemeBtnBar.h"

#include <algorithm>

#include "outside/ui/ThemeManager.h"
#include "platform/ui/MessageQueue.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarBkGnd.h"

void ThemeBtnBarNotifyWnd::OnNotify(UINT key)
{
    NotifyWnd::OnNotify(key);
    if (m_bar != nullptr)
        m_bar->OnNotify(key);
}

ThemeBtnBar::ThemeBtnBar() : m_renderer(std::make_unique<ThemeBtnBarBkGnd>()) {}

// The bar owns its buttons, so both lists are deleted, and a button added here must not be deleted
// elsewhere.
ThemeBtnBar::~ThemeBtnBar()
{
    m_renderer.reset();
    for (ThemeBtn* button : m_shown)
        delete button;
    for (ThemeBtn* button : m_hidden)
        delete button;
    m_shown.clear();
    m_hidden.clear();
    m_notifyWnd.reset();
    CloseTheme();
}

BOOL ThemeBtnBar::AddButton(ThemeBtn* button)
{
    (button->IsVisible() ? m_shown : m_hidden).push_back(button);
    // The number records the order of adding and stays with the button while it is hidden, so
    // ShowButton can find its old place.
    m_insertion[button] = m_nextInsertion++;
    return TRUE;
}

void ThemeBtnBar::ShowButton(ThemeBtn* button, BOOL show)
{
    if (button == nullptr || (button->IsVisible() != FALSE) == (show != FALSE))
        return;
    button->SetVisible(show);
    if (show) {
        m_hidden.erase(std::remove(m_hidden.begin(), m_hidden.end(), button), m_hidden.end());
        const int number = m_insertion[button];
        // AddButton appends rising numbers, so the first shown button with a higher number marks
        // the place. With A, B and C numbered 0, 1 and 2 and B hidden, showing B finds C and
        // inserts before it; if none is higher, the button goes to the end.
        auto before = std::find_if(m_shown.begin(), m_shown.end(),
                                   [&](const ThemeBtn* shown) { return m_insertion[shown] > number; });
        m_shown.insert(before, button);
    } else {
        m_hidden.push_back(button);
        m_shown.erase(std::remove(m_shown.begin(), m_shown.end(), button), m_shown.end());
    }
}

ThemeBtn* ThemeBtnBar::GetButton(UINT commandId) const
{
    // Shown buttons are searched first, so they win over a hidden one with the same command id.
    for (const auto* list : {&m_shown, &m_hidden})
        for (ThemeBtn* button : *list)
            if (button->GetCommandId() == commandId)
                return button;
    return nullptr;
}

ThemeBtn* ThemeBtnBar::GetButtonAt(int index) const
{
    return index >= 0 && index < GetButtonCount() ? m_shown[static_cast<size_t>(index)] : nullptr;
}

ThemeBtn* ThemeBtnBar::GetHiddenButtonAt(int index) const
{
    return index >= 0 && index < GetHiddenButtonCount() ? m_hidden[static_cast<size_t>(index)] : nullptr;
}

// Searches the shown list only; for a hidden or unknown button index is left unchanged.
BOOL ThemeBtnBar::GetButtonIndex(const ThemeBtn* button, int& index) const
{
    auto found = std::find(m_shown.begin(), m_shown.end(), button);
    if (found == m_shown.end())
        return FALSE;
    index = static_cast<int>(found - m_shown.begin());
    return TRUE;
}

void ThemeBtnBar::PaintButton(ThemeBtn* button, BOOL framePass, CDC* dc, const CRect& clip)
{
    if (button != nullptr && button->IsVisible())
        button->Paint(dc, framePass, clip);
}

void ThemeBtnBar::DispatchMouse(UINT message, UINT flags, CPoint point)
{
    // A button's command may change the list; walk a copy.
    const std::vector<ThemeBtn*> shown = m_shown;
    for (ThemeBtn* button : shown)
        if (button->IsVisible())
            button->OnMouseMessage(message, flags, point);
}

void ThemeBtnBar::OnBarMouseMove(UINT flags, CPoint point)
{
    DispatchMouse(WM_MOUSEMOVE, flags, point);
    RestartHoverTimer();
}

void ThemeBtnBar::OnBarLButtonDown(UINT flags, CPoint point) { DispatchMouse(WM_LBUTTONDOWN, flags, point); }

void ThemeBtnBar::OnBarLButtonUp(UINT flags, CPoint point) { DispatchMouse(WM_LBUTTONUP, flags, point); }

ThemeBtn* ThemeBtnBar::OnBarCaptureChanged(CWnd* newCapture)
{
    (void)newCapture;
    // The new owner need not be examined, since GetCaptureButton asks Windows itself and forgets
    // the button if the bar has lost the capture.
    return GetCaptureButton();
}

// A theme handle does not follow a change of theme, so it is closed and opened anew, but only if
// one was in use.
void ThemeBtnBar::OnBarThemeChanged()
{
    const BOOL wasOpen = HasTheme();
    CloseTheme();
    if (wasOpen)
        OpenTheme();
}

void ThemeBtnBar::SetCaptureButton(ThemeBtn* button)
{
    if (HWND window = GetBarWnd())
        ::SetCapture(window);
    m_captureButton = button;
}

void ThemeBtnBar::ReleaseCaptureButton(ThemeBtn* button)
{
    if (button == nullptr || button != m_captureButton)
        return;
    // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED before it returns, and code
    // reached from there should no longer find a holder.
    m_captureButton = nullptr;
    if (GetBarWnd() != nullptr && ::GetCapture() == GetBarWnd())
        ::ReleaseCapture();
}

ThemeBtn* ThemeBtnBar::GetCaptureButton()
{
    // Capture can be lost without a button-up, for example to another window, so the stored
    // pointer counts only while the bar's window really has it.
    if (m_captureButton != nullptr && (GetBarWnd() == nullptr || ::GetCapture() != GetBarWnd()))
        m_captureButton = nullptr;
    return m_captureButton;
}

void ThemeBtnBar::StartHoverTimer(int elapse, UINT key)
{
    if (!m_notifyWnd)
        m_notifyWnd = std::make_unique<ThemeBtnBarNotifyWnd>(this);
    m_notifyWnd->StartTimer(static_cast<UINT>(elapse), key);
}

void ThemeBtnBar::RestartHoverTimer()
{
    // Stopping first makes the interval count from the latest mouse move.
    StopHoverTimer(FALSE);
    StartHoverTimer(m_hoverInterval, HoverTimerKey);
}

// With keepWhileInside the timer survives as long as the pointer is over the client area;
// otherwise it is stopped at once.
void ThemeBtnBar::StopHoverTimer(BOOL keepWhileInside)
{
    if (!m_notifyWnd)
        return;
    if (keepWhileInside && GetBarWnd() != nullptr) {
        const DWORD position = ::GetMessagePos();
        // These macros keep the sign, which matters on monitors left of or above the primary one,
        // where screen coordinates are negative.
        POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
        ::ScreenToClient(GetBarWnd(), &point);
        RECT client{};
        ::GetClientRect(GetBarWnd(), &client);
        if (::PtInRect(&client, point))
            return;
    }
    m_notifyWnd->StopTimer(HoverTimerKey);
}

BOOL ThemeBtnBar::IsHoverTimerRunning() const
{
    return m_notifyWnd && m_notifyWnd->HasTimer(HoverTimerKey) ? TRUE : FALSE;
}

void ThemeBtnBar::TrackCursorAll()
{
    const DWORD position = ::GetMessagePos();
    const CPoint screen(GET_X_LPARAM(position), GET_Y_LPARAM(position));
    const std::vector<ThemeBtn*> shown = m_shown;
    for (ThemeBtn* button : shown)
        if (button->IsVisible())
            button->TrackCursor(screen);
}

void ThemeBtnBar::OnNotify(UINT key)
{
    if (key != HoverTimerKey)
        return;
    // Tracking comes before stopping, so the tick that finds the pointer outside still clears the
    // hot state before the timer ends.
    TrackCursorAll();
    StopHoverTimer(TRUE);
}

HTHEME ThemeBtnBar::OpenTheme()
{
    if (!OUIThemeManager::Instance()->IsXPThemed())
        return nullptr;
    CloseTheme();
    m_theme = ::OpenThemeData(GetBarWnd(), u"TOOLBAR");
    return m_theme;
}

void ThemeBtnBar::CloseTheme()
{
    if (m_theme != nullptr)
        ::CloseThemeData(m_theme);
    m_theme = nullptr;
}

void ThemeBtnBar::RenderBackground(const CRect& rect, BOOL leftEdge, BOOL rightEdge, COLORREF top, COLORREF bottom,
                                   COLORREF glow, Kernel::CPtr<LtUserMemBitmap>& target)
{
    if (!m_renderer)
        return;
    const LtUserMemBitmap* before = target.GetPtr();
    m_renderer->Render(rect, leftEdge, rightEdge, top, bottom, glow, target);
    // An unchanged pointer is taken to mean that the renderer kept the bitmap; the old address is
    // only compared, never dereferenced.
    const bool kept = before != nullptr && target.GetPtr() == before;
    if (m_renderedOnce && kept && ((leftEdge != FALSE) != (m_lastLeftEdge != FALSE) ||
                                   (rightEdge != FALSE) != (m_lastRightEdge != FALSE))) {
        // A kept bitmap may show the edges of the previous call. If that had a left edge and this
        // one has none, dropping the target makes the renderer start without a bitmap to reuse.
        target = nullptr;
        m_renderer->Render(rect, leftEdge, rightEdge, top, bottom, glow, target);
    }
    m_renderedOnce = TRUE;
    m_lastLeftEdge = leftEdge;
    m_lastRightEdge = rightEdge;
}
