#pragma once
// FullScreenFrame: the full-screen viewer's window, a borderless popup over one monitor holding
// the viewer dialog, its floating bar and command target, and the viewer's keys. The bar hides
// four seconds after the last key press, click or pointer move and comes back with the next
// one; message 1295 keeps the bar's state and ends the frame's modal loop.
#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/FrameWnd.h"
#include "outside/ui/ToolBarManager.h"
#include "platform/core/Collections.h"

#include <memory>

class AlbumItem;
class FullScreenBar;
class FullScreenDlg;

// Closes the viewer; 1295.
constexpr UINT WM_FULLSCREEN_CLOSE = WM_USER + 271;
// Hands the keyboard back to the frame; 1296.
constexpr UINT WM_FULLSCREEN_FOCUSFRAME = WM_USER + 272;

class FullScreenFrame : public OUIFrameWnd, public OUIBroadcast {
public:
    static constexpr UINT HideTimerId = 410;
    static constexpr UINT HideInterval = 4000;
    static constexpr const char16_t* BarStateKey = u"Lumivault";
    static constexpr const char16_t* BarStateSection = u"FullScreen Bar State";

    FullScreenFrame();
    ~FullScreenFrame() override;

    // Over rect (screen coordinates), showing the items from start; FALSE when a window fails.
    BOOL Create(CWnd* owner, AlbumItem* start, CTypedPtrArray<CPtrArray, AlbumItem*>* items, const CRect& rect);
    using OUIFrameWnd::Create;
    void EnableAutoHide(BOOL enable);
    // Shows the bar and starts the hide timer again, while auto-hide is on.
    void ShowBar();
    // What the message hook does with each message the viewer's loop takes: a key or button
    // press, or a move to a new point, shows the bar.
    static void NoteInput(const MSG& message);
    BOOL IsAutoHide() const { return m_autoHide; }
    BOOL IsHideTimerRunning() const { return m_timer != 0 ? TRUE : FALSE; }
    BOOL IsBarVisible() const;

    FullScreenDlg* GetDialog() const { return m_dialog.get(); }
    FullScreenBar* GetBar() const { return m_bar.get(); }
    OUICmdTarget* GetCommandTarget() const { return m_commandTarget.get(); }
    // The frame's keys, for windows of the viewer outside the frame's own tree (the bar).
    BOOL TranslateKeys(MSG* pMsg);
    // The viewer open now, else null.
    static FullScreenFrame* GetRunning();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    LRESULT OnFullScreenClose(WPARAM wParam, LPARAM lParam);
    LRESULT OnRaiseBar(WPARAM wParam, LPARAM lParam);
    LRESULT OnFocusFrame(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    static LRESULT GetMsgHook(int code, WPARAM wParam, LPARAM lParam);
    BOOL CreateBar();
    void RaiseBar();
    void DeleteChildren();

    std::unique_ptr<FullScreenDlg> m_dialog;
    BOOL m_autoHide = TRUE;
    UINT_PTR m_timer = 0;
    UINT m_hideInterval = HideInterval;
    OUIToolBarManager m_toolBarManager;
    std::unique_ptr<FullScreenBar> m_bar;
    std::unique_ptr<OUICmdTarget> m_commandTarget;
    HACCEL m_accelerators = nullptr;
};
