#pragma once
// ThemeBtnBar: the host of a set of themed buttons, mixed into the window that shows them. It
// keeps the shown and hidden buttons in insertion order, routes the mouse to them, holds the
// capture for the pressed one and polls the pointer so that a hot button cools down once the
// pointer has left the window.
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/uihost/host/VisualStyles.h"
#include "src/base/NotifyWnd.h"
#include "src/imaging/LtUserMemBitmap.h"

class CDC;
class ThemeBtn;
class ThemeBtnBar;
class ThemeBtnBarBkGnd;

// ThemeBtnBarNotifyWnd: the hidden window whose timers come back to one bar.
class ThemeBtnBarNotifyWnd : public NotifyWnd {
public:
    explicit ThemeBtnBarNotifyWnd(ThemeBtnBar* bar) : m_bar(bar) {}
    void OnNotify(UINT key) override;
    using NotifyWnd::OnNotify;

private:
    ThemeBtnBar* m_bar;
};

class ThemeBtnBar {
public:
    static constexpr UINT HoverTimerKey = 316;

    ThemeBtnBar();
    // Deletes the renderer, every button of both lists and the notify window.
    virtual ~ThemeBtnBar();
    ThemeBtnBar(const ThemeBtnBar&) = delete;
    ThemeBtnBar& operator=(const ThemeBtnBar&) = delete;

    virtual void OnNotify(UINT key);
    // The bar owns the button from here on; it must have been created with this bar.
    virtual BOOL AddButton(ThemeBtn* button);
    virtual void OnBarMouseMove(UINT flags, CPoint point);
    virtual void OnBarLButtonDown(UINT flags, CPoint point);
    virtual void OnBarLButtonUp(UINT flags, CPoint point);
    virtual ThemeBtn* OnBarCaptureChanged(CWnd* newCapture);
    virtual void OnBarThemeChanged();
    virtual HWND GetBarWnd() const = 0;
    virtual void InvalidateBarRect(const CRect& rect) = 0;

    void ShowButton(ThemeBtn* button, BOOL show);
    // The first button with the command id, shown ones first; nullptr when none.
    ThemeBtn* GetButton(UINT commandId) const;
    ThemeBtn* GetButtonAt(int index) const;
    int GetButtonCount() const { return static_cast<int>(m_shown.size()); }
    ThemeBtn* GetHiddenButtonAt(int index) const;
    int GetHiddenButtonCount() const { return static_cast<int>(m_hidden.size()); }
    BOOL GetButtonIndex(const ThemeBtn* button, int& index) const;
    void PaintButton(ThemeBtn* button, BOOL framePass, CDC* dc, const CRect& clip);

    void DispatchMouse(UINT message, UINT flags, CPoint point);
    void SetCaptureButton(ThemeBtn* button);
    void ReleaseCaptureButton(ThemeBtn* button);
    // The remembered button while the bar's window holds the capture.
    ThemeBtn* GetCaptureButton();

    void StartHoverTimer(int elapse, UINT key);
    void RestartHoverTimer();
    void StopHoverTimer(BOOL keepWhileInside);
    void TrackCursorAll();
    BOOL IsHoverTimerRunning() const;
    // The hidden window of the bar's timers; null before the first timer.
    NotifyWnd* GetNotifyWnd() const { return m_notifyWnd.get(); }

    // The "TOOLBAR" theme of the bar's window while visual styles are on; null otherwise.
    HTHEME OpenTheme();
    void CloseTheme();
    HTHEME GetTheme() const { return m_theme; }
    BOOL HasTheme() const { return m_theme != nullptr ? TRUE : FALSE; }

    ThemeBtnBarBkGnd* GetBackgroundRenderer() const { return m_renderer.get(); }
    // Renders into the cached target, again when the edge flags differ from the last render.
    void RenderBackground(const CRect& rect, BOOL leftEdge, BOOL rightEdge, COLORREF top, COLORREF bottom,
                          COLORREF glow, Kernel::CPtr<LtUserMemBitmap>& target);

    int GetButtonSpacing() const { return m_buttonSpacing; }
    void SetButtonSpacing(int spacing) { m_buttonSpacing = spacing; }
    int GetSideMargin() const { return m_sideMargin; }
    void SetSideMargin(int margin) { m_sideMargin = margin; }

protected:
    int m_hoverInterval = 200;
    int m_buttonSpacing = 10;
    int m_sideMargin = 0;

private:
    std::unique_ptr<ThemeBtnBarNotifyWnd> m_notifyWnd;
    int m_nextInsertion = 0;
    std::vector<ThemeBtn*> m_shown;
    std::vector<ThemeBtn*> m_hidden;
    std::map<const ThemeBtn*, int> m_insertion;
    ThemeBtn* m_captureButton = nullptr;
    HTHEME m_theme = nullptr;
    std::unique_ptr<ThemeBtnBarBkGnd> m_renderer;
    BOOL m_renderedOnce = FALSE;
    BOOL m_lastLeftEdge = FALSE;
    BOOL m_lastRightEdge = FALSE;
};
