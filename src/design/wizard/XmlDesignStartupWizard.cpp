/*
 * Runs a resizable modal dialog with a category list at the left, a band beside it and a gallery
 * in the remaining width. OnInitDialog measures the button margin, creates the two controls and
 * places everything; later size changes go through LayoutControls again. Places follow from the
 * bottom up: Cancel hangs on the client's corner, the separator line on Cancel, and the three
 * panes end above the line. The selected category fills the gallery, and OnOK copies the chosen
 * name before the controls are destroyed.
 */
#include "src/design/wizard/XmlDesignStartupWizard.h"

#include "outside/common/ResString.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/ProgramIcon.h"
#include "src/design/editing/DesignBand.h"
#include "src/design/editing/XmlDesignCategories.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/editing/XmlDesignSwatchCell.h"
#include "src/design/editing/XmlDesignSwatchList.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/imaging/BitmapRect.h"
#include "outside/burn/XmlObject.h"

BEGIN_MESSAGE_MAP(XmlDesignStartupWizard, CDialog)
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// A missing child gives an empty rectangle at the origin, so callers can calculate with the result
// without a test of their own.
CRect ChildRect(const CWnd& dialog, UINT id)
{
    CRect rect(0, 0, 0, 0);
    if (CWnd* child = dialog.GetDlgItem(id)) {
        child->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
    }
    return rect;
}

// Set in OnInitDialog; the destructor and OnDestroy clear it only if it still points to the
// chooser being closed.
XmlDesignStartupWizard* g_openChooser = nullptr;

} // namespace

XmlDesignStartupWizard* XmlDesignStartupWizard::GetOpenChooser()
{
    return g_openChooser;
}

XmlDesignStartupWizard::XmlDesignStartupWizard(CPoint centre) : CDialog(IDD, nullptr), m_centre(centre) {}

XmlDesignStartupWizard::~XmlDesignStartupWizard()
{
    if (g_openChooser == this)
        g_openChooser = nullptr;
    DestroyControls();
}

BOOL XmlDesignStartupWizard::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must precede CreateControls, whose selection command may already be answered by code that
    // looks for the open chooser.
    g_openChooser = this;
    SetProgramIcon(*this);
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    SetWindowText((wizard != nullptr ? wizard->GetTitle() : CString()) + u" " + LoadResString(IDS_THEME));
    CRect window;
    GetWindowRect(&window);
    const CPoint middle = window.CenterPoint();
    // Moves the window by the distance between the two centres: left 100, middle 400 and a wanted
    // centre of 700 give a new left of 400.
    SetWindowPos(nullptr, window.left + m_centre.x - middle.x, window.top + m_centre.y - middle.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The margin the template sets between the line and the buttons holds at every size.
    const CRect line = ChildRect(*this, SeparatorId), cancel = ChildRect(*this, IDCANCEL);
    m_buttonMargin = GetDlgItem(IDCANCEL) != nullptr ? cancel.top - line.bottom : 0;
    CreateControls();
    LayoutControls();
    return TRUE;
}

int XmlDesignStartupWizard::GetButtonMargin() const
{
    return m_buttonMargin;
}

void XmlDesignStartupWizard::CreateControls()
{
    // The band comes first because GetSwatchRect starts at its right edge; without a band that
    // edge is the list's own.
    RenderBand();
    m_swatchList = new XmlDesignSwatchList;
    m_swatchList->Create(this, GetListRect(), ListId);
    m_themeSwatch = new XmlDesignSwatch;
    m_themeSwatch->Create(this, GetSwatchRect(), WS_CHILD | WS_VISIBLE, SwatchId);
    const COLORREF background = AdjustColourLuminance(GetSysColor(COLOR_BTNFACE), 10);
    m_themeSwatch->SetClearColour(background);
    m_themeSwatch->SetBackgroundColour(background);
    m_swatchList->Populate(ListMode);
    if (m_swatchList->GetItemCount() > 0) {
        Kernel::CPtr<CmdXmlDesignSwatchListSelection> select =
            new CmdXmlDesignSwatchListSelection(IDS_SWATCH_LIST_SELECTION, FALSE, m_swatchList, m_swatchList->GetItem(0));
        select->Do();
        m_swatchList->UpdateWindow();
    }
    // Fills the gallery here as well, so the first category shows even if nothing reacted to the
    // command above.
    ShowSelectedCategory();
    SelectFirstTheme();
}

void XmlDesignStartupWizard::ShowSelectedCategory()
{
    // Either control may be absent, before CreateControls has run or after DestroyControls.
    if (m_swatchList == nullptr || m_themeSwatch == nullptr)
        return;
    XmlDesignSwatchListItem* row = m_swatchList->GetSelection();
    if (row != nullptr)
        m_themeSwatch->FillFromDirectory(row->GetNode());
}

void XmlDesignStartupWizard::SelectFirstTheme()
{
    if (m_themeSwatch == nullptr)
        return;
    // Cleared first, so that a category without themes leaves no cell selected.
    m_themeSwatch->ClearSelection();
    if (m_themeSwatch->GetCellCount() > 0)
        m_themeSwatch->SelectCell(0);
}

CRect XmlDesignStartupWizard::GetListRect() const
{
    const CRect line = ChildRect(*this, SeparatorId);
    // With the line's top at 400 and a margin of 12, the list ends at 388.
    return CRect(0, 0, ListWidth, line.top - m_buttonMargin);
}

CRect XmlDesignStartupWizard::GetBandRect() const
{
    const CRect list = GetListRect();
    return CRect(list.right, list.top, list.right + (m_band ? m_band->GetWidth() : 0), list.bottom);
}

CRect XmlDesignStartupWizard::GetSwatchRect() const
{
    CRect client;
    GetClientRect(&client);
    const CRect band = GetBandRect();
    // Takes what the list and band leave: in a client 600 wide with a band of 20, it runs from 185
    // to 600.
    return CRect(band.right, band.top, client.right, band.bottom);
}

void XmlDesignStartupWizard::LayoutControls()
{
    CRect client;
    GetClientRect(&client);
    const int m = m_buttonMargin;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;
    CRect cancel = ChildRect(*this, IDCANCEL);
    if (CWnd* button = GetDlgItem(IDCANCEL)) {
        // Shifts the right and bottom edges to one margin inside the client: right edge 500,
        // client 600 and margin 12 give a shift of 88.
        cancel.OffsetRect(client.right - m - cancel.right, client.bottom - m - cancel.bottom);
        button->SetWindowPos(nullptr, cancel.left, cancel.top, 0, 0, flags | SWP_NOSIZE);
    }
    if (CWnd* button = GetDlgItem(IDOK)) {
        const CRect ok = ChildRect(*this, IDOK);
        button->SetWindowPos(nullptr, cancel.left - ButtonGap - ok.Width(), cancel.top, 0, 0, flags | SWP_NOSIZE);
    }
    if (CWnd* line = GetDlgItem(SeparatorId)) {
        const CRect rect = ChildRect(*this, SeparatorId);
        line->SetWindowPos(nullptr, m, cancel.top - m - rect.Height(), client.Width() - 2 * m, rect.Height(), flags);
    }
    // The line must have moved by now, since the band's height and the pane rectangles are read
    // from its current position.
    RenderBand();
    // The object exists before its window does, so the pointer and the handle are both tested.
    if (m_swatchList != nullptr && m_swatchList->GetSafeHwnd() != nullptr) {
        const CRect list = GetListRect();
        m_swatchList->SetWindowPos(nullptr, list.left, list.top, list.Width(), list.Height(), flags);
    }
    if (m_themeSwatch != nullptr && m_themeSwatch->GetSafeHwnd() != nullptr) {
        const CRect swatch = GetSwatchRect();
        m_themeSwatch->SetWindowPos(nullptr, swatch.left, swatch.top, swatch.Width(), swatch.Height(), flags);
    }
    Invalidate();
}

void XmlDesignStartupWizard::RenderBand()
{
    const int height = GetListRect().Height();
    // A band that is tall enough is kept when the dialog shrinks, and OnPaint copies just its
    // upper part; growing from 400 to 450 renders a new one.
    if (m_band && m_band->GetHeight() >= height)
        return;
    m_band = RenderDesignBand(height);
}

void XmlDesignStartupWizard::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // A size message can come before the template's children exist; Cancel's presence shows that
    // there is something to lay out.
    if (GetDlgItem(IDCANCEL) != nullptr)
        LayoutControls();
}

void XmlDesignStartupWizard::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CDialog::OnGetMinMaxInfo(info);
    info->ptMinTrackSize = CPoint(MinimumWidth, MinimumHeight);
}

void XmlDesignStartupWizard::OnPaint()
{
    CPaintDC dc(this);
    if (!m_band)
        return;
    const CRect band = GetBandRect();
    const CRect source(0, 0, band.Width(), band.Height());
    m_band->Paint(dc.GetSafeHdc(), &source, &band, SRCCOPY);
}

BOOL XmlDesignStartupWizard::OnEraseBkgnd(CDC* dc)
{
    // The controls and OnPaint cover these areas themselves; erasing them first would make them
    // flicker during resizing.
    for (const CRect& part : {GetListRect(), GetSwatchRect(), GetBandRect()})
        dc->ExcludeClipRect(&part);
    return CDialog::OnEraseBkgnd(dc);
}

void XmlDesignStartupWizard::OnOK()
{
    m_themeName.Empty();
    XmlDesignSwatchCell* cell = m_themeSwatch != nullptr ? m_themeSwatch->GetChosenCell() : nullptr;
    if (XmlObject* object = cell != nullptr ? cell->GetDesignObject() : nullptr)
        m_themeName = object->GetName();
    // Comes after the name is copied, because closing the window deletes the gallery that owns the
    // cell.
    CDialog::OnOK();
}

void XmlDesignStartupWizard::OnDestroy()
{
    if (g_openChooser == this)
        g_openChooser = nullptr;
    CDialog::OnDestroy();
    DestroyControls();
}

// Runs from both OnDestroy and the destructor; the pointers are nulled, so the second call does
// nothing. Each window is destroyed before its object is deleted.
void XmlDesignStartupWizard::DestroyControls()
{
    if (m_themeSwatch != nullptr) {
        if (m_themeSwatch->GetSafeHwnd() != nullptr)
            m_themeSwatch->DestroyWindow();
        delete m_themeSwatch;
        m_themeSwatch = nullptr;
    }
    if (m_swatchList != nullptr) {
        if (m_swatchList->GetSafeHwnd() != nullptr)
            m_swatchList->DestroyWindow();
        delete m_swatchList;
        m_swatchList = nullptr;
    }
}
