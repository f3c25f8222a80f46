#pragma once
// OUIControlBar: the UI library's docking bar that holds windows of its own (a dialog, pages of
// buttons); it docks along the frame's edges or floats, keeps a docked and a floating size, and
// tells its contents when the room inside changes. OUIDockBar and OUIMiniDockFrameWnd are the
// library's dock bar and floating frame, for frames that make their own kinds.
#include "platform/uihost/bars/Docking.h"

class OUIControlBar : public CControlBar {
    DECLARE_DYNAMIC(OUIControlBar)
public:
    OUIControlBar() = default;

    // Makes the bar's window in pParentWnd with the title its floating frame shows. `size` is
    // its docked size; a non-zero `sizable` lets the user size it; the two values after it are
    // kept as given. dwStyle mixes window styles and CBRS_* bar styles.
    virtual BOOL Create(UINT nID, LPCTSTR lpszTitle, CWnd* pParentWnd, CSize size, int sizable, int reserved1,
                        int reserved2, DWORD dwStyle);
    using CControlBar::Create;

    // Whether the bar may leave its dock bar for a floating frame.
    void EnableFloating(BOOL bEnable) { m_bFloatingEnabled = bEnable; }
    BOOL IsFloatingEnabled() const { return m_bFloatingEnabled; }
    // Whether the CBRS_BORDER_* edges are drawn (and so take room from the contents).
    void SetDrawBorders(bool bDraw);
    bool GetDrawBorders() const { return m_bDrawBorders; }
    BOOL IsSizable() const { return m_nSizable != 0 ? TRUE : FALSE; }

    // The command-UI update of the bar (the frame's idle message); wParam is the disable-if-no-
    // handler flag.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // The bar has no items of its own; bars with buttons update them here.
    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;

    // Told when the room for the contents changes, in client coordinates: ClientAreaChanged
    // runs first and, unless a bar replaces it, calls OnClientAreaChanged.
    virtual void ClientAreaChanged(CRect rect);
    virtual void OnClientAreaChanged(CRect rect);
    // The client area less the drawn borders.
    CRect GetContentsRect() const;

    // Docked: the first size across the edge (its height along the top or bottom, its width
    // along the sides). Floating: the second size, or the first while no second one is set.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    int GetBarHeight() const override { return static_cast<int>(m_sizeDocked.cy); }

    // The docked size (the contents' own size), the floating size, and whether the metrics the
    // bar measured still hold (a settings change clears it).
    CSize m_sizeDocked;
    CSize m_sizeFloating;
    BOOL m_bMetricsValid = FALSE;

protected:
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    RECT BorderWidths() const;

    BOOL m_bFloatingEnabled = TRUE;
    bool m_bDrawBorders = true;
    int m_nSizable = 0;
    int m_reserved1 = 0;
    int m_reserved2 = 0;
};

class OUIDockBar : public CDockBar {
    DECLARE_DYNCREATE(OUIDockBar)
public:
    OUIDockBar() = default;
};

class OUIMiniDockFrameWnd : public CMiniDockFrameWnd {
    DECLARE_DYNCREATE(OUIMiniDockFrameWnd)
public:
    OUIMiniDockFrameWnd() = default;
};
