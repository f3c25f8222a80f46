#include "src/design/wizard/XmlDesignWizardPanel.h"

#include "outside/common/ResString.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/ThemeBtn.h"
#include "src/design/DesignCommandGroup.h"

BEGIN_MESSAGE_MAP(XmlDesignWizardPanel, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

XmlDesignWizardPanel::XmlDesignWizardPanel(int childGap, Margins margins) : m_childGap(childGap), m_margins(margins)
{
    JoinDesignWizardGroup(this);
}

XmlDesignWizardPanel::~XmlDesignWizardPanel()
{
    if (m_buttonBar.GetSafeHwnd() != nullptr)
        m_buttonBar.DestroyWindow();
}

BOOL XmlDesignWizardPanel::Create(CWnd* parent, const RECT& rect, UINT controlId)
{
    return CWnd::Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent,
                        controlId);
}

BOOL XmlDesignWizardPanel::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int XmlDesignWizardPanel::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CreateChildren();
    LayoutChildren();
    return 0;
}

BOOL XmlDesignWizardPanel::CreateButtonBar(UINT controlId)
{
    if (!m_buttonBar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, this, controlId))
        return FALSE;
    m_buttonBar.Invalidate();
    m_buttonBar.OpenTheme();
    return TRUE;
}

ThemeBtn* XmlDesignWizardPanel::AddButton(UINT command, UINT imageId, CPoint anchor, UINT labelId, int alignment,
                                          BOOL framed)
{
    auto* button = new ThemeBtn;
    button->Create(&m_buttonBar, command, imageId, u"PNG");
    button->SetCentre(anchor);
    button->SetText(LoadResString(labelId), u"Arial", 10);
    button->SetAlignment(alignment, ThemeBtn::GetAlignmentOffset(alignment));
    if (framed) {
        button->SetHitParts(7);
        button->SetFrameParts(7);
    }
    m_buttonBar.AddButton(button);
    return button;
}

void XmlDesignWizardPanel::LayoutChildren()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CRect bar, swatch;
    GetChildRects(client.Size(), bar, swatch);
    const UINT flags = SWP_NOCOPYBITS | SWP_FRAMECHANGED | SWP_NOACTIVATE;
    if (m_buttonBar.GetSafeHwnd() != nullptr)
        m_buttonBar.SetWindowPos(nullptr, bar.left, bar.top, bar.Width(), bar.Height(), flags);
    if (CWnd* window = GetSwatchWindow(); window != nullptr && window->GetSafeHwnd() != nullptr)
        window->SetWindowPos(nullptr, swatch.left, swatch.top, swatch.Width(), swatch.Height(), flags);
}

void XmlDesignWizardPanel::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    LayoutChildren();
}

BOOL XmlDesignWizardPanel::OnEraseBkgnd(CDC* dc)
{
    // The children paint themselves; erasing under them would flicker.
    for (CWnd* child : {GetSwatchWindow(), static_cast<CWnd*>(&m_buttonBar)}) {
        if (child == nullptr || child->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
        dc->ExcludeClipRect(&rect);
    }
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void XmlDesignWizardPanel::OnPaint()
{
    // The background is painted on erase; nothing else is the panel's own.
    ValidateRect(nullptr);
}
