#pragma once
// The Radadodi studio's six brush panes. Their values are the brushes' settings, kept in the
// studio's filter; a change installs itself at once and is no undo step, so Undo only ever takes
// back strokes. A number typed outside its range waits for the box to lose the focus. The dark
// circle pane adds the brush colour's swatch, its numbers and the button of the colour picker;
// the smooth skin pane holds back a dragged blur size until the drag ends or pauses.
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/fixphoto/panes/FixPhotoValuePane.h"

// The shared base: value panes whose commands run outside the studio's history.
class RadaDodiFilterDlg : public FixPhotoValuePane {
public:
    // The values start from the user's saved brush settings.
    RadaDodiFilterDlg(FixPhotoDlg* owner, UINT templateId, FixPhotoFilterType::Type type, std::vector<ValueRule> rules);

protected:
    Cmd* MakeCommand(const Kernel::CPtr<FixPhotoFilter>& changed) override;
    void RunCommand(Cmd* command) override;
};

class WhitenTeethDlg : public RadaDodiFilterDlg {
public:
    explicit WhitenTeethDlg(FixPhotoDlg* owner);
};

class SunTanDlg : public RadaDodiFilterDlg {
public:
    explicit SunTanDlg(FixPhotoDlg* owner);
};

class BrightenEyesDlg : public RadaDodiFilterDlg {
public:
    explicit BrightenEyesDlg(FixPhotoDlg* owner);
};

class BlemishRemovalDlg : public RadaDodiFilterDlg {
public:
    explicit BlemishRemovalDlg(FixPhotoDlg* owner);
};

class DarkCircleRemovalDlg : public RadaDodiFilterDlg {
public:
    static constexpr UINT PickerBarId = 1799;
    static constexpr UINT PickerCommand = 1800;

    explicit DarkCircleRemovalDlg(FixPhotoDlg* owner);

    void UpdateFromFilter() override;
    void UpdateEnabled() override;
    // The picker button is down while the colour picker is the view's tool.
    void OnToolChanged() override;

    COLORREF GetColour() const { return m_colour; }
    const CString& GetRgbText() const { return m_rgbText; }
    ThemeBtnBarWnd& GetPickerBar() { return m_pickerBar; }
    // The swatch's rectangle in the pane, empty while the pane has no window.
    CRect GetSwatchRect() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint();
    void OnPicker();
    DECLARE_MESSAGE_MAP()

private:
    void FormatRgbText();
    void SetPickerState(UINT bit, BOOL set);

    COLORREF m_colour = 0xFFFFFF;
    CString m_rgbText;
    ThemeBtnBarWnd m_pickerBar;
};

class SmoothSkinDlg : public RadaDodiFilterDlg {
public:
    static constexpr UINT BlurTimerId = 1848;

    explicit SmoothSkinDlg(FixPhotoDlg* owner);

    UINT_PTR GetTimerId() const { return m_timerId; }
    UINT GetTimerDelay() const { return m_timerDelay; }
    BOOL HasPending() const { return m_pending ? TRUE : FALSE; }

protected:
    void OnValueChanged(int index, BOOL scrolled) override;
    void OnEndScroll() override { StopTimer(); }
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void RestartTimer();
    void StopTimer();
    void Flush();

    // The changes held back while the blur timer runs, all in one copy of the filter.
    Kernel::CPtr<FixPhotoFilter> m_pending;
    UINT_PTR m_timerId = 0;
    UINT m_timerDelay = 250;
};
