#pragma once
// Docking of control bars: the dock bars along a frame's edges, the small frames that hold
// floating bars, bars made from dialog templates, and the bar state kept in the profile.
#include <vector>

#include "platform/uihost/bars/ControlBars.h"
#include "platform/uihost/dialogs/Dialog.h"

// The mini frame's style bits (in the window style's low word, which captioned popups leave free).
#define MFS_MOVEFRAME 0x00000800L
#define MFS_4THICKFRAME 0x00000400L
#define MFS_SYNCACTIVE 0x00000100L
#define MFS_THICKFRAME 0x00000200L
#define MFS_BLOCKSYSMENU 0x00008000L

// One edge of a frame (or the inside of a floating frame): the bars docked there, one row each,
// in order from the frame's edge inwards.
class CDockBar : public CControlBar {
    DECLARE_DYNCREATE(CDockBar)
public:
    CDockBar() = default;
    explicit CDockBar(BOOL bFloating) : m_bFloating(bFloating) {}

    // nID is one of AFX_IDW_DOCKBAR_*; the edge comes from dwStyle's CBRS_ALIGN_* bit.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    using CControlBar::Create;
    // Takes the bar in (out of any other dock bar). With a rectangle in screen coordinates, the
    // bar goes to the row nearest it; without one it gets a new row on the inside.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    BOOL RemoveControlBar(CControlBar* pBar);
    const std::vector<CControlBar*>& GetDockedBars() const { return m_bars; }
    int GetDockedVisibleCount() const;
    // The row of a docked bar, counted from the edge; -1 when it is not here.
    int FindBar(const CControlBar* pBar) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CCmdTarget*, BOOL) override {}
    int GetBarHeight() const override;
    BOOL IsDockBar() const override { return TRUE; }

    BOOL m_bFloating = FALSE;
    // Dock bars made by EnableDocking delete themselves with their window.
    BOOL m_bAutoDelete = FALSE;

protected:
    void OnSizeParent(AFX_SIZEPARENTPARAMS* layout) override;
    void PostNcDestroy() override;
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

public:
    // Gives each visible bar its row inside the client area; a floating frame asks again when a
    // bar it holds is shown, which changes no size of its own.
    void PlaceBars();

private:
    bool IsHorz() const;
    std::vector<CControlBar*> m_bars;
};

// The captioned tool window that holds one floating bar; closing it hides the bar.
class CMiniDockFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd() = default;
    // A popup owned by pParent; dwBarStyle's alignment gives the bar's orientation inside, and
    // CBRS_SIZE_DYNAMIC a sizing border.
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    using CFrameWnd::Create;
    // Sizes the frame to the bar it holds.
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CDockBar m_wndDockBar{TRUE};
    // Mini frames made by FloatControlBar delete themselves with their window.
    BOOL m_bAutoDelete = TRUE;
    // Extended styles the window is made with beside WS_EX_TOOLWINDOW: WS_EX_TOPMOST keeps a bar
    // above a full-screen window, which the window manager stacks over ordinary ones.
    DWORD m_dwExtraExStyle = 0;
    // Where the frame stood after it was last placed or moved, in screen coordinates.
    CRect m_rectPlaced;

protected:
    void PostNcDestroy() override;
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    // A move that ends over an edge of the owner frame where the bar may dock docks it there.
    void OnExitSizeMove();
    DECLARE_MESSAGE_MAP()
};

// A bar whose contents come from a dialog template; its controls notify the frame.
class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);
    using CControlBar::Create;
    BOOL CreateIndirect(CWnd* pParentWnd, const DialogText::Template& dialogTemplate, UINT nStyle, UINT nID)
    {
        return CreateFromTemplate(pParentWnd, dialogTemplate, nStyle, nID);
    }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Each control with an id asks the frame whether its command is enabled.
    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;
    int GetBarHeight() const override { return static_cast<int>(m_sizeDefault.cy); }

    // The template's size in pixels.
    CSize m_sizeDefault;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL CreateFromTemplate(CWnd* pParentWnd, const DialogText::Template& dialogTemplate, UINT nStyle, UINT nID);
    HFONT m_font = nullptr;
};

// The command-UI update of the bars floating in the frame's small frames, which are not among
// its descendants; the frame's idle update calls it after its own.
void UpdateFloatingBarsCmdUI(CFrameWnd* pFrame, BOOL bDisableIfNoHndler);
