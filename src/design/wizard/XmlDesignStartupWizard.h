#pragma once
// XmlDesignStartupWizard: "Choose Theme", the resizable dialog a new design opens with: the theme
// categories of the design's kind at the left, the themes of the chosen category at the right,
// each a preview of the design's first page. OK gives the chosen theme's name (empty when none is
// chosen), Cancel abandons the new design.
//
// How the design wizard uses it: construct it with the screen point to centre on, DoModal; after
// IDOK read GetThemeName. While it is open (GetOpenChooser) the wizard's command target calls
// ShowSelectedCategory then SelectFirstTheme on the category list's selection hint (388).
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/imaging/LtUserMemBitmap.h"

class XmlDesignSwatch;
class XmlDesignSwatchList;

class XmlDesignStartupWizard : public CDialog {
public:
    static constexpr UINT IDD = IDD_CHOOSE_THEME;
    static constexpr UINT ListId = 384;
    static constexpr UINT SwatchId = 385;
    static constexpr UINT SeparatorId = 1468;
    static constexpr int ListWidth = 165;
    static constexpr int ListMode = 1024;
    static constexpr int MinimumWidth = 520;
    static constexpr int MinimumHeight = 450;
    static constexpr int ButtonGap = 10;

    explicit XmlDesignStartupWizard(CPoint centre);
    ~XmlDesignStartupWizard() override;

    // The chooser whose window is open, or null.
    static XmlDesignStartupWizard* GetOpenChooser();
    const CString& GetThemeName() const { return m_themeName; }
    void ShowSelectedCategory();
    void SelectFirstTheme();

    XmlDesignSwatchList* GetSwatchList() const { return m_swatchList; }
    XmlDesignSwatch* GetThemeSwatch() const { return m_themeSwatch; }
    // Client rectangles of the parts, as laid out now.
    CRect GetListRect() const;
    CRect GetBandRect() const;
    CRect GetSwatchRect() const;
    // From the line's bottom to Cancel's top; 0 without Cancel.
    int GetButtonMargin() const;

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    void OnDestroy();
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    void CreateControls();
    void LayoutControls();
    void RenderBand();
    void DestroyControls();

    CString m_themeName;
    CPoint m_centre;
    XmlDesignSwatchList* m_swatchList = nullptr;
    XmlDesignSwatch* m_themeSwatch = nullptr;
    Kernel::CPtr<LtUserMemBitmap> m_band;
    int m_buttonMargin = 0;
};
