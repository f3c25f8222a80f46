#pragma once
// LumivaultStatusBar: the main window's status bar. Idle, it shows the frame's prompts and hosts
// the status navigator; while a long operation owns it, it shows that operation's progress bar
// or message and a short text.
#include <memory>
#include <vector>

#include "outside/ui/CustomStatusBar.h"
#include "src/base/StatusInfo.h"

// Asks a window which command lies under a point: wParam points to the UINT command id (0 on
// the way in), lParam to the POINT in the window's client coordinates.
#define WM_GETCMDIDFROMPOINT 1292

class CSliderCtrl;

class LumivaultStatusBar : public OUICustomStatusBar {
public:
    static constexpr UINT NavigatorId = 238;
    // The navigator's slider of the thumbnail size, 0 to 100.
    static constexpr UINT ZoomSliderId = 603;

    // The main window's status bar, found as its child; nullptr without one.
    static LumivaultStatusBar* FromMainWindow();

    LumivaultStatusBar();
    ~LumivaultStatusBar() override;

    // Makes the bar along the bottom of the frame in its idle layout, with the navigator.
    virtual BOOL Create(CWnd* pParentWnd);
    // Main thread only. The first owner of an active record holds the bar until it sends an
    // inactive one; records of other owners and of other threads are dropped meanwhile.
    void SetStatus(StatusInfo info);
    void SetSelectionCount(int count);
    // Shows the prompt in the message pane while the bar's layout is the one given.
    void ShowPrompt(const CString& text, BOOL busy);
    // The prompt of the command under the pointer, when the pointer is over the window or one of
    // its direct children.
    void ShowPromptForPointer(CWnd* pWnd);
    void ShowPromptForPoint(CWnd* pWnd, CPoint point);

    BOOL IsBusyLayout() const { return busyLayout; }
    const void* GetStatusOwner() const { return statusOwner; }
    CWnd* GetNavigator() const { return navigator.get(); }
    // The navigator's zoom slider; nullptr while the navigator has none.
    CSliderCtrl* GetZoomSlider() const;
    int GetSelectionCount() const { return selectionCount; }
    // The selection count in words, kept for a place that shows it.
    const CString& GetSelectionText() const { return selectionText; }

protected:
    // The status navigator object; the frame's navigator takes the place of this plain window.
    virtual std::unique_ptr<CWnd> CreateNavigator();
    BOOL SetLayout(BOOL busy);
    void ProcessQueue();
    void ResetPromptOverMessagePane();
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    BOOL busyLayout = FALSE;
    std::unique_ptr<CWnd> navigator;
    std::vector<StatusInfo> statusQueue;
    const void* statusOwner = nullptr;
    int selectionCount = 0;
    int messagePane = 0;
    int busyTextPane = 1;
    int idleStretchPane = 0;
    int navigatorPane = 1;
    int busyTextPaneWidth = 150;
    int navigatorPaneWidth = 270;
    CString idleText;
    int minHeight = 25;
    CString selectionText;
};
