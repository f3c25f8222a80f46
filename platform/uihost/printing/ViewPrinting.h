#pragma once
// CPrintInfo: the record of one print or preview run of a view (CView's print protocol in
// platform/ui/DocView.h): its pages, the current page, the printer's dialog data and the
// view's own data. CView::OnFilePrint, defined with it, runs the protocol on the printer.
#include "platform/core/Geometry.h"
#include "platform/uihost/dialogs/CommonDialogs.h"

#include <memory>

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
    void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
    UINT GetToPage() const { return m_pPD->m_pd.nToPage; }

    // The dialog data: the printer's context (owned, deleted with the record), the page range
    // and copies, the printer's device names.
    CPrintDialog* m_pPD;
    BOOL m_bPreview = FALSE;
    // Cleared by OnPrepareDC: the pages end there. Cleared by OnPrint: the page failed and the
    // document is dropped.
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;
    // A file the document goes into instead of the printer (the PDF printer's, in place of its
    // question); empty for the printer's own way.
    CString m_strOutput;

private:
    std::unique_ptr<CPrintDialog> m_dialog;
};
