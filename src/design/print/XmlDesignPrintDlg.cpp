#include "src/design/print/XmlDesignPrintDlg.h"

#include "platform/uihost/dialogs/CommonDialogs.h"
#include "resources/ResourceIds.h"
#include "src/controls/ChildRect.h"
#include "src/design/print/XmlDesignPrintInfo.h"
#include "src/design/wizard/DesignKind.h"

#include <algorithm>

void XmlDesignPrintDlgPreview::OnDraw(CDC* pDC)
{
    PrintPropSheetPreview::OnDraw(pDC);
    if (auto* job = dynamic_cast<XmlDesignPrintInfo*>(GetJob()))
        job->RequestPreviews();
}

XmlDesignPrintDlg::XmlDesignPrintDlg(int designKind, XmlDesignPrintInfo* job, int startPage)
    : PrintPropSheet(nullptr, job, ItemArray(), ItemArray(), ItemArray()), m_designKind(designKind), m_startPage(startPage)
{
    m_minTrackSize.cy -= HeightLess;
    // Opened without a placement it keeps its own height even where its short page would allow less.
    m_defaultSize = m_minTrackSize;
    // The job's own orientation: the printers keep theirs for every other program and job.
    if (job != nullptr)
        job->SetOrientation(OrientationFor(designKind));
}

short XmlDesignPrintDlg::OrientationFor(int designKind)
{
    return designKind == DesignKindCalendar ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
}

BOOL XmlDesignPrintDlg::OnInitDialog()
{
    const BOOL result = PrintPropSheet::OnInitDialog();
    GrowToShowPage();
    if (PrintPropSheetPreview* preview = GetPreviewView()) {
        preview->GoToPage(m_startPage + 1);
        UpdateCommandStates();
        UpdatePageText();
    }
    return result;
}

void XmlDesignPrintDlg::GrowToShowPage()
{
    // The lower sheet fits the page in small dialog fonts; with larger ones it grows so that the
    // page's last control stays clear of the buttons below it.
    CPropertyPage* page = GetActivePage();
    if (page == nullptr || page->GetSafeHwnd() == nullptr)
        return;
    int lowest = 0;
    for (CWnd* child = page->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
        lowest = std::max<int>(lowest, ChildRect(*this, child).bottom);
    const CRect ok = ChildRect(*this, GetDlgItem(IDOK));
    const int missing = lowest + 2 * Margin - static_cast<int>(ok.top);
    if (ok.IsRectEmpty() || missing <= 0)
        return;
    CRect sheet;
    GetWindowRect(&sheet);
    m_minTrackSize.cy = std::max<LONG>(m_minTrackSize.cy, sheet.Height() + missing);
    MoveWindow(sheet.left, sheet.top, sheet.Width(), sheet.Height() + missing, TRUE);
}

UINT XmlDesignPrintDlg::GetPlacementNameId() const { return IDS_XML_DESIGN_PRINT_DLG; }

PrintPropSheetPreview* XmlDesignPrintDlg::CreatePreviewView() { return new XmlDesignPrintDlgPreview(this); }
