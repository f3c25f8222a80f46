#pragma once
// The seven pages of the full-screen bar, left to right: navigate, action, layout, zoom,
// ratings, close and the move grip. The button pages lay a row of themed picture buttons out
// from their left edge and spread them when the page is wider than its row; their clicks reach
// the viewer's command target through the bar. The ratings, layout and zoom pages also show
// the viewer's state.
#include "outside/ui/CmdGrpMgr.h"
#include "platform/uihost/controls/SliderCtrl.h"
#include "src/frame/ContextDlg.h"

#include <memory>
#include <vector>

class FullScreenBar;
class FullScreenDlg;

// A button of a page's row: its command and picture.
struct FullScreenButton {
    UINT command;
    UINT picture;
};

class FullScreenButtonPage : public ContextDlg {
public:
    static constexpr int ButtonGap = 5;
    static constexpr int SideMargin = 9;
    static constexpr int CentreLine = 21;

    FullScreenButtonPage(ContextBar* owner, UINT templateId, std::vector<FullScreenButton> buttons,
                         BOOL growable = FALSE);

    BOOL OnInitDialog() override;
    UINT GetTemplateId() const override { return m_templateId; }
    int GetMinWidth() override { return m_rowWidth; }
    int GetMaxWidth() override { return m_growable ? INT_MAX : m_rowWidth; }
    // The viewer the page's bar belongs to, or null.
    FullScreenDlg* GetViewer() const;
    // The buttons moved to the layout's places for the width.
    virtual void PlaceButtons(int width);

protected:
    // Makes one button of the row; FALSE leaves it out.
    virtual ThemeBtn* MakeButton(const FullScreenButton& button);
    // The centre of the next button after one at previous of width previousWidth.
    virtual int NextCentre(int index, int previous, int previousWidth, int width);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    std::vector<FullScreenButton> m_buttons;
    std::unique_ptr<DynamicLayout> m_layout;
    int m_rowWidth = 0;

private:
    UINT m_templateId;
    BOOL m_growable;
};

class FullScreenNavigateDlg : public FullScreenButtonPage {
public:
    explicit FullScreenNavigateDlg(ContextBar* owner);
};

class FullScreenActionDlg : public FullScreenButtonPage {
public:
    explicit FullScreenActionDlg(ContextBar* owner);
};

class FullScreenLayoutDlg : public FullScreenButtonPage {
public:
    explicit FullScreenLayoutDlg(ContextBar* owner);
    BOOL OnInitDialog() override;
    // Presses the button of the viewer's layout.
    void UpdateButtons();
};

class FullScreenRatingsDlg : public FullScreenButtonPage {
public:
    explicit FullScreenRatingsDlg(ContextBar* owner);
    BOOL OnInitDialog() override;
    // Presses the stars up to the current photo's rating.
    void UpdateStars();

protected:
    ThemeBtn* MakeButton(const FullScreenButton& button) override;
};

// The zoom slider: Esc in it hands the keyboard back to the viewer instead of closing it.
class FullScreenZoomSlider : public CSliderCtrl {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT OnFocusFrame(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class FullScreenZoomDlg : public FullScreenButtonPage, public OUIBroadcast {
public:
    static constexpr UINT TextId = 1585;
    static constexpr UINT SliderId = 1587;

    explicit FullScreenZoomDlg(ContextBar* owner);
    ~FullScreenZoomDlg() override;

    BOOL OnInitDialog() override;
    void PlaceButtons(int width) override;
    // The percentage, the slider and the zoom buttons from the viewer's current window.
    void Update();
    static int GetPercent(int index);
    static int GetNearestIndex(float percent);
    const CString& GetPercentText() const { return m_percentText; }
    FullScreenZoomSlider& GetSlider() { return m_slider; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    int NextCentre(int index, int previous, int previousWidth, int width) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    DECLARE_MESSAGE_MAP()

private:
    // The pattern brush of the page's painted background, made again when the page's size changed.
    HBRUSH GetBackgroundBrush();
    void DeleteBrush();

    CString m_percentText;
    FullScreenZoomSlider m_slider;
    HBRUSH m_brush = nullptr;
    CSize m_brushSize{0, 0};
};

class FullScreenCloseDlg : public ContextDlg {
public:
    static constexpr UINT TemplateId = 5855;
    explicit FullScreenCloseDlg(ContextBar* owner) : ContextDlg(owner) {}
    BOOL OnInitDialog() override;
    UINT GetTemplateId() const override { return TemplateId; }
    int GetMinWidth() override { return m_minWidth; }
    int GetMaxWidth() override { return INT_MAX; }

private:
    int m_minWidth = 50;
};

class FullScreenMoveDlg : public ContextDlg {
public:
    static constexpr UINT TemplateId = 988;
    static constexpr int GripWidth = 7;
    explicit FullScreenMoveDlg(ContextBar* owner);
    BOOL OnInitDialog() override;
    UINT GetTemplateId() const override { return TemplateId; }
    int GetMinWidth() override { return GripWidth; }
    int GetMaxWidth() override { return GripWidth; }
    void PaintBackground(const CRect& clip) override;
    void PaintButtons(const CRect& clip) override { (void)clip; }

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* window);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_dragging = FALSE;
    HCURSOR m_cursor = nullptr;
    CPoint m_press;
    CRect m_barAtPress;
};
