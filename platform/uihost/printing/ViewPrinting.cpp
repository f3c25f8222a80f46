// The print run of a view: CPrintInfo, and CView::OnFilePrint's loop over the pages and copies.
#include "platform/uihost/printing/ViewPrinting.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Printing.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ui/DocView.h"

CPrintInfo::CPrintInfo()
    : m_pPD(nullptr), m_dialog(std::make_unique<CPrintDialog>(FALSE, PD_ALLPAGES))
{
    m_pPD = m_dialog.get();
    m_pPD->m_pd.nMinPage = 1;
    m_pPD->m_pd.nMaxPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo()
{
    if (m_pPD->m_pd.hDC != nullptr)
        ::DeleteDC(m_pPD->m_pd.hDC);
    if (m_pPD->m_pd.hDevNames != nullptr)
        GlobalFree(m_pPD->m_pd.hDevNames);
}

namespace {

// Sends the pages once; false when the printer refused a page or the view failed one.
bool PrintPages(CView& view, CDC& dc, CPrintInfo& info)
{
    for (UINT page = info.GetFromPage(); page <= info.GetToPage(); ++page) {
        info.m_nCurPage = page;
        view.OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            return true;
        if (dc.StartPage() <= 0)
            return false;
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        view.OnPrint(&dc, &info);
        if (!info.m_bContinuePrinting) {
            dc.EndPage();
            return false;
        }
        if (dc.EndPage() <= 0)
            return false;
    }
    return true;
}

} // namespace

BOOL CView::OnFilePrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info) || info.m_pPD->m_pd.hDC == nullptr)
        return FALSE;
    // An empty range prints no document at all.
    if (info.GetFromPage() < 1 || info.GetToPage() < info.GetFromPage())
        return FALSE;
    CDC dc;
    dc.Attach(info.m_pPD->m_pd.hDC);
    const int repeats = RepeatsForCopies(dc, info.m_pPD->m_pd.nCopies);
    OnBeginPrinting(&dc, &info);
    DOCINFO document;
    document.lpszDocName = u"Lumivault";
    document.lpszOutput = info.m_strOutput.IsEmpty() ? nullptr : info.m_strOutput.GetString();
    bool printed = ::StartDoc(dc, &document) > 0;
    if (printed) {
        // Copies the printer does not make come collated: the whole range, then again.
        for (int copy = 0; copy < repeats && printed && info.m_bContinuePrinting; ++copy)
            printed = PrintPages(*this, dc, info);
        if (printed)
            printed = ::EndDoc(dc) > 0;
        else
            ::AbortDoc(dc);
    }
    OnEndPrinting(&dc, &info);
    dc.Detach();
    return printed ? TRUE : FALSE;
}
