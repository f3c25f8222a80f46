#pragma once
// ThemeBtnBarWnd: a plain child window that shows a button bar over the painted background,
// with the tooltip of the button under the pointer; its owner places the buttons.
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/ThemeBtnBar.h"
#include "src/controls/LumivaultStatusBar.h"
#include "src/controls/ThemeBtnBarSurface.h"

class ThemeBtnBarWnd : public CWnd, public ThemeBtnBar {
public:
    static constexpr UINT_PTR ToolId = ThemeBtnBarSurface::ToolId;

    ThemeBtnBarWnd();
    ~ThemeBtnBarWnd() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void OnIdleUpdatePrompt();
    virtual UINT GetHitParts(int index) { (void)index; return 7; }
    HWND GetBarWnd() const override { return m_hWnd; }
    void InvalidateBarRect(const CRect& rect) override;

    // The text and rectangle of the one tool; nothing before the tooltip exists.
    void SetToolTip(const CString& text, const CRect& rect) { m_surface.SetToolTip(text, rect); }
    CToolTipCtrl& GetToolTipCtrl() { return m_surface.GetToolTipCtrl(); }
    const CString& GetToolTipText() const { return m_surface.GetToolTipText(); }
    // The first shown button whose hit parts contain the client point; nullptr when none.
    ThemeBtn* ButtonAt(CPoint point, int* index = nullptr) { return m_surface.ButtonAt(point, index); }
    void SetPlainBackground(BOOL plain) { m_plainBackground = plain; }
    // A flat bar fills its background with the system colour of the index (COLOR_3DFACE by
    // default) instead of the painted one.
    void SetFlat(BOOL flat) { m_plainBackground = flat; }
    void SetBackgroundColour(int systemColourIndex = COLOR_BTNFACE)
    {
        m_plainColourIndex = systemColourIndex;
        if (m_hWnd != nullptr)
            InvalidateRect(nullptr, TRUE);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    LRESULT OnThemeChanged();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCmdIdFromPoint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int m_plainColourIndex = COLOR_BTNFACE;
    BOOL m_plainBackground = FALSE;
    ThemeBtnBarSurface m_surface;
};
