#pragma once
// ThemeBtnBar: the host of a set of themed buttons, mixed into the window that shows them. It
// keeps the shown and hidden buttons in insertion order, routes the mouse to them, holds the
// capture for the pressed one and polls the pointer so that a hot button cools down once the
// pointer has left the window.
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Geometry.h"
#include "src/base/NotifyWnd.h"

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

    // The layer draws the classic look and has no visual-style themes: the bars keep no handle.
    BOOL OpenTheme();
    void CloseTheme() { m_themeOpen = FALSE; }
    BOOL HasTheme() const { return m_themeOpen; }

    ThemeBtnBarBkGnd* GetBackgroundRenderer() const { return m_renderer.get(); }

protected:
    int m_hoverInterval = 200;
    int m_buttonSpacing = 10;

private:
    std::unique_ptr<ThemeBtnBarNotifyWnd> m_notifyWnd;
    int m_nextInsertion = 0;
    std::vector<ThemeBtn*> m_shown;
    std::vector<ThemeBtn*> m_hidden;
    std::map<const ThemeBtn*, int> m_insertion;
    ThemeBtn* m_captureButton = nullptr;
    BOOL m_themeOpen = FALSE;
    std::unique_ptr<ThemeBtnBarBkGnd> m_renderer;
};
