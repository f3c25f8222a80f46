#pragma once
// SlideShowBar: the slideshow frame's one floating bar, holding the transport buttons and the
// progress strip (SlideShowDlg). SlideShowDockBar and SlideShowMiniDockFrameWnd make closing
// the floating bar only hide it, so Tab or the context menu can show it again.
#include "outside/ui/ControlBar.h"

#include <memory>

class SlideShowDlg;
class SlideShowFrame;

class SlideShowBar : public OUIControlBar {
public:
    static constexpr UINT BarId = 205;
    static constexpr DWORD BarStyle = 0x50002834;

    explicit SlideShowBar(SlideShowFrame* frame);
    ~SlideShowBar() override;

    SlideShowDlg* GetDialog() const { return m_dialog.get(); }
    SlideShowFrame* GetFrame() const { return m_frame; }
    // The small frame the bar floats in; null while it is not floating.
    CFrameWnd* GetFloatingFrame() const;

    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;
    void ClientAreaChanged(CRect rect) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    LRESULT OnInitialUpdate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    SlideShowFrame* m_frame;
    std::unique_ptr<SlideShowDlg> m_dialog;
};

class SlideShowDockBar : public OUIDockBar {
    DECLARE_DYNCREATE(SlideShowDockBar)
public:
    SlideShowDockBar() = default;
    // Shows or hides every bar docked in the dock bar, through its frame.
    static void ShowBars(CDockBar& dock, BOOL show);
    void ShowBars(BOOL show) { ShowBars(*this, show); }
};

class SlideShowMiniDockFrameWnd : public OUIMiniDockFrameWnd {
    DECLARE_DYNCREATE(SlideShowMiniDockFrameWnd)
public:
    // Over the full-screen slideshow, which stacks above ordinary windows.
    SlideShowMiniDockFrameWnd() { m_dwExtraExStyle = WS_EX_TOPMOST; }

    // Keys pressed while the bar is the active window are the slideshow's.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // Hides the bars instead of closing.
    void OnClose();
    DECLARE_MESSAGE_MAP()
};
