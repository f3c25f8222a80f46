#pragma once
// OUIStatusBar and OUICustomStatusBar: the UI library's status bar. Panes can host child windows,
// which follow their panes when the bar is resized, and the first pane can hold a progress
// control with its own range and position.
#include <map>

#include "platform/uihost/bars/ControlBars.h"

// Sets the least height of the bar in pixels (wParam).
#define SB_SETMINHEIGHT (WM_USER + 8)

class OUIStatusBar : public CStatusBar {
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR)
    {
        return CStatusBar::Create(pParentWnd, dwStyle, nID);
    }
    int GetBarHeight() const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int m_minHeight = 0;
};

// The progress control of the first pane: a range, a position and whether it shows.
class OUIStatusProgress {
public:
    void GetRange(int& lower, int& upper) const
    {
        lower = m_lower;
        upper = m_upper;
    }
    int GetPos() const { return m_position; }
    BOOL IsVisible() const { return m_visible ? TRUE : FALSE; }
    // The part of the range up to the position, 0 to 100; 0 for an empty range.
    int GetPercent() const;

private:
    friend class OUICustomStatusBar;
    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
    int m_step = 1;
    bool m_visible = false;
};

class OUICustomStatusBar : public OUIStatusBar {
public:
    OUICustomStatusBar() = default;
    ~OUICustomStatusBar() override;

    // The window follows the pane's rectangle; a null window detaches the pane's window.
    void RegisterWndToPane(int nPane, CWnd* pWnd);
    CWnd* GetRegisteredWnd(int nPane) const;
    // Moves every hosted window into its pane.
    void ResizeAllRegWnd();

    // Makes (or remakes) the progress control in the first pane. The caption, the colours and
    // the smooth flag are kept for the look only.
    virtual BOOL InitializeProgressControl(LPCTSTR lpszCaption, int nLower, int nUpper, int nPos, int nStep,
                                           DWORD dwStyle, BYTE red, BYTE green, BYTE blue, bool smooth);
    virtual void UninitializeProgressControl();
    // The progress control, or nullptr when there is none.
    OUIStatusProgress* GetProgressCtrl() { return m_hasProgress ? &m_progress : nullptr; }
    void SetProgressPos(int nPos);

protected:
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    std::map<int, CWnd*> m_paneWindows;
    OUIStatusProgress m_progress;
    bool m_hasProgress = false;
};
