#pragma once
// XmlDesignWizardPanel: what the design wizard's two side panels share. Each is a plain child
// window over the button face holding a themed button bar and a swatch, which it lays out on every
// resize; the buttons' commands go to the wizard's command group, since the panel joins it.
#include "outside/ui/CmdGrpMgr.h"
#include "platform/ui/Wnd.h"
#include "src/controls/ThemeBtnBarWnd.h"

class ThemeBtn;

class XmlDesignWizardPanel : public CWnd, public OUIBroadcast {
public:
    struct Margins {
        int left, top, right, bottom;
    };

    // A visible child of the wizard.
    BOOL Create(CWnd* parent, const RECT& rect, UINT controlId);
    using CWnd::Create;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    int GetChildGap() const { return m_childGap; }
    const Margins& GetMargins() const { return m_margins; }
    ThemeBtnBarWnd& GetButtonBar() { return m_buttonBar; }
    // The swatch window, once made.
    virtual CWnd* GetSwatchWindow() const = 0;
    // Where the bar and the swatch go in a client area of that size.
    virtual void GetChildRects(CSize client, CRect& bar, CRect& swatch) const = 0;

protected:
    XmlDesignWizardPanel(int childGap, Margins margins);
    ~XmlDesignWizardPanel() override;

    // The bar as a child with the control id, its theme open; FALSE when the window failed.
    BOOL CreateButtonBar(UINT controlId);
    // One button of the bar: its command, picture, anchor, label and label position.
    ThemeBtn* AddButton(UINT command, UINT imageId, CPoint anchor, UINT labelId, int alignment, BOOL framed);
    // The button bar, then the swatch.
    virtual BOOL CreateChildren() = 0;
    void LayoutChildren();

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    int m_childGap;
    Margins m_margins;
    ThemeBtnBarWnd m_buttonBar;
};
