/*
 * Passes the printing steps on to a counted print job, which sets up the pages and supplies a
 * printer DC before anything is drawn.
 */
#include "src/output/PrintJobView.h"

#include "src/output/PrintInfo.h"

#include "platform/uihost/printing/ViewPrinting.h"

PrintJobView::~PrintJobView() { SetPrintJob(nullptr); }

void PrintJobView::SetPrintJob(PrintInfo* job)
{
    // Taking the new reference first keeps the job alive when the same one is set again.
    if (job)
        job->AddRef();
    if (m_job)
        m_job->Release();
    m_job = job;
}

BOOL PrintJobView::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (!m_job)
        return FALSE;
    pInfo->m_lpUserData = m_job;
    m_job->OnPreparePrinting(pInfo);
    m_job->PreparePages(pInfo);
    // A DC that is already there is kept; the job creates one only otherwise.
    if (!pInfo->m_pPD->m_pd.hDC)
        pInfo->m_pPD->m_pd.hDC = m_job->CreatePrinterDC();
    return pInfo->m_pPD->m_pd.hDC != nullptr ? TRUE : FALSE;
}

void PrintJobView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_job)
        m_job->OnBeginPrinting(pDC, pInfo);
}

void PrintJobView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // A page the job cannot print ends the document.
    if (!m_job || !m_job->OnPrint(pDC, pInfo))
        pInfo->m_bContinuePrinting = FALSE;
}

void PrintJobView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_job)
        m_job->OnEndPrinting(pDC, pInfo);
}
