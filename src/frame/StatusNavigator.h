#pragma once
// StatusNavigator: the strip of photo controls in the main window's status bar: Zoom Out, the
// zoom slider, Zoom In, the four selection steps and Full Screen View. Every press and slider
// move goes as a command to the observers of the photowell command group; the photowell's
// command target answers them and sets the controls' states through the three update calls.
#include <memory>

#include "outside/ui/CmdGrpMgr.h"
#include "platform/uihost/controls/SliderCtrl.h"
#include "src/controls/ThemeBtnBarWnd.h"

class CScrollBar;

// What the slider's scroll notification hands to the command group with command 603.
struct StatusNavigatorScroll {
    UINT code = 0;
    UINT position = 0;
    CScrollBar* scrollBar = nullptr;
};

class StatusNavigator : public CWnd, public OUIBroadcast {
public:
    static constexpr UINT ZoomOutId = 602;
    static constexpr UINT SliderId = 603;
    static constexpr UINT ZoomInId = 604;
    static constexpr UINT SelectionHomeId = 605;
    static constexpr UINT SelectionPreviousId = 606;
    static constexpr UINT SelectionNextId = 607;
    static constexpr UINT SelectionEndId = 608;
    static constexpr UINT FullScreenViewId = 951;
    static constexpr int SliderWidth = 120;
    static constexpr int SliderMinimum = 0;
    static constexpr int SliderMaximum = 100;
    static constexpr CPoint ImageCentre{12, 11};
    // The right bar's buttons stand side by side this far apart, their frames touching.
    static constexpr int ButtonPitch = 20;
    static constexpr int ButtonFrameMargin = 1;

    // Joins the photowell command group of the given manager, the main frame's when null.
    explicit StatusNavigator(OUICmdGrpMgr* groups = nullptr);
    ~StatusNavigator() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Zoom Out while there are items and the slider is above its lowest position, Zoom In while
    // below its highest, the slider while there are items; the slider's previous enabled state.
    BOOL UpdateZoomControls(int itemCount);
    // Home and Previous off when the first item is selected, Next and End when the last one is,
    // all four when there are no items.
    void UpdateSelectionControls(int itemCount, BOOL firstSelected, BOOL lastSelected);
    // Full Screen View follows the availability of the full-screen action.
    void UpdateFullScreenControl(BOOL available);

    ThemeBtnBarWnd* GetLeftBar() const { return m_leftBar.get(); }
    ThemeBtnBarWnd* GetRightBar() const { return m_rightBar.get(); }
    CSliderCtrl* GetSlider() const { return m_slider.get(); }
    // The button of the command in either bar; nullptr when none.
    ThemeBtn* GetButton(UINT commandId) const;
    BOOL IsButtonEnabled(UINT commandId) const;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void EnableButton(UINT commandId, BOOL enable);
    void ReflectScroll(UINT code, UINT position, CScrollBar* scrollBar);

    std::unique_ptr<ThemeBtnBarWnd> m_leftBar;
    std::unique_ptr<CSliderCtrl> m_slider;
    std::unique_ptr<ThemeBtnBarWnd> m_rightBar;
};
