#pragma once
// The effects studio's settings panes. Each is a value pane whose changes are effect commands
// and in whose boxes a number outside the range is ignored until the box loses the focus: the
// seven painterly styles' panes (two values each, the water colour's one, with pictures at both
// ends), stained glass and comic book, and black and white, whose one value follows its mode
// (contrast, saturation or sepia hue), picked with three buttons, with a hue strip for sepia.
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/fixphoto/panes/FixPhotoValuePane.h"

#include <memory>

class ColourModeWnd;

class DezavirArovudValuePane : public FixPhotoValuePane {
public:
    DezavirArovudValuePane(FixPhotoDlg* owner, UINT templateId, FixPhotoFilterType::Type type,
                           std::vector<ValueRule> rules, std::vector<EndIcon> icons);

protected:
    Cmd* MakeCommand(const Kernel::CPtr<FixPhotoFilter>& changed) override;
};

// The painting styles' panes: every value starts at the low end of its range.
class DezavirArovudPainterlyDlg : public DezavirArovudValuePane {
public:
    // The pane of a painting style; null for a type that is not one.
    static DezavirArovudPainterlyDlg* Create(FixPhotoFilterType::Type type, FixPhotoDlg* owner);

    DezavirArovudPainterlyDlg(FixPhotoDlg* owner, UINT templateId, FixPhotoFilterType::Type type,
                              std::vector<ValueRule> rules, std::vector<EndIcon> icons);
};

#define LUMIVAULT_PAINTERLY_PANE(Name)                                                                           \
    class Name : public DezavirArovudPainterlyDlg {                                                              \
    public:                                                                                                      \
        explicit Name(FixPhotoDlg* owner);                                                                       \
    };
LUMIVAULT_PAINTERLY_PANE(DezavirArovudExpressionistDlg)
LUMIVAULT_PAINTERLY_PANE(DezavirArovudImpressionistDlg)
LUMIVAULT_PAINTERLY_PANE(DezavirArovudSwirlistDlg)
LUMIVAULT_PAINTERLY_PANE(DezavirArovudOilDlg)
LUMIVAULT_PAINTERLY_PANE(DezavirArovudPencilDlg)
LUMIVAULT_PAINTERLY_PANE(DezavirArovudPointillistDlg)
LUMIVAULT_PAINTERLY_PANE(DezavirArovudWaterColour1Dlg)
#undef LUMIVAULT_PAINTERLY_PANE

class EffectStainGlassDlg : public DezavirArovudValuePane {
public:
    explicit EffectStainGlassDlg(FixPhotoDlg* owner);
};

class EffectComicBookDlg : public DezavirArovudValuePane {
public:
    explicit EffectComicBookDlg(FixPhotoDlg* owner);
};

class EffectBlackWhiteDlg : public DezavirArovudValuePane {
public:
    static constexpr UINT ModeBarId = 1726;

    explicit EffectBlackWhiteDlg(FixPhotoDlg* owner);
    ~EffectBlackWhiteDlg() override;

    // Also takes the mode from the filter, so that after an Undo or Redo the pane edits the
    // value of the mode in force.
    void UpdateFromFilter() override;

    int GetMode() const { return m_mode; }
    ColourModeWnd* GetHueStrip() const { return m_hueStrip.get(); }
    ThemeBtnBarWnd& GetModeBar() { return m_modeBar; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnHueStrip(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Range, offset and parameter of the mode, the title, the checked button and the strip.
    void ShowMode(int mode);
    void CreateModeBar();
    void CreateHueStrip();
    void OnModeButton(int mode);

    int m_mode = 0;
    std::unique_ptr<ColourModeWnd> m_hueStrip;
    ThemeBtnBarWnd m_modeBar;
};
