// Printing: the order of documents and pages on a printer's context.
#include "platform/gdi/Printing.h"

#include <algorithm>
#include <atomic>

#include "platform/gdi/GdiInternal.h"

namespace {

// Null covers both an unknown handle and a context whose target is no printer, so callers need
// only one check.
PrintTarget* PrinterOf(HDC dc)
{
    GdiLayer::DeviceContext* context = GdiLayer::LookupDC(dc);
    return context != nullptr ? dynamic_cast<PrintTarget*>(context->target.get()) : nullptr;
}

// The painter of a page goes with the page: the context must ask the target again.
void ForgetPainter(HDC dc)
{
    if (GdiLayer::DeviceContext* context = GdiLayer::LookupDC(dc))
        context->targetBase.reset();
}

} // namespace

int StartDoc(HDC dc, const DOCINFO* info)
{
    static std::atomic<int> jobs{0};
    PrintTarget* printer = PrinterOf(dc);
    if (printer == nullptr || printer->inDocument)
        return SP_ERROR;
    const CString name = info != nullptr && info->lpszDocName != nullptr ? CString(info->lpszDocName) : CString();
    const CString output = info != nullptr && info->lpszOutput != nullptr ? CString(info->lpszOutput) : CString();
    ForgetPainter(dc);
    if (!printer->StartDocument(name, output))
        return SP_ERROR;
    // The state changes only once the target has accepted, so a refused start leaves the document
    // closed and uses up no job number.
    printer->inDocument = true;
    printer->inPage = false;
    printer->pagesEnded = 0;
    // The counter is shared by all contexts in the process: the first document accepted gets 1,
    // the next 2, whichever printer it goes to.
    return ++jobs;
}

// Page one finds pagesEnded at 0 and skips NextPage; page two finds 1 and calls it. If NextPage
// fails, inPage stays false.
int StartPage(HDC dc)
{
    PrintTarget* printer = PrinterOf(dc);
    if (printer == nullptr || !printer->inDocument || printer->inPage)
        return SP_ERROR;
    // The document's first page began with it.
    if (printer->pagesEnded > 0 && !printer->NextPage())
        return SP_ERROR;
    printer->inPage = true;
    return 1;
}

int EndPage(HDC dc)
{
    PrintTarget* printer = PrinterOf(dc);
    if (printer == nullptr || !printer->inPage)
        return SP_ERROR;
    // The target is not told here. The break waits for the next StartPage, so ending the last page
    // adds no blank one.
    printer->inPage = false;
    ++printer->pagesEnded;
    return 1;
}

int EndDoc(HDC dc)
{
    PrintTarget* printer = PrinterOf(dc);
    if (printer == nullptr || !printer->inDocument)
        return SP_ERROR;
    if (printer->inPage)
        EndPage(dc);
    // Cleared before the target finishes, so even a failed EndDocument leaves the context ready
    // for another StartDoc.
    printer->inDocument = false;
    ForgetPainter(dc);
    return printer->EndDocument() ? 1 : SP_ERROR;
}

int AbortDoc(HDC dc)
{
    PrintTarget* printer = PrinterOf(dc);
    if (printer == nullptr || !printer->inDocument)
        return SP_ERROR;
    printer->inDocument = printer->inPage = false;
    ForgetPainter(dc);
    printer->AbortDocument();
    return 1;
}

int CDC::StartDoc(const DOCINFO* info) { return ::StartDoc(m_hDC, info); }

int CDC::StartDoc(LPCTSTR documentName)
{
    DOCINFO info;
    info.lpszDocName = documentName;
    return ::StartDoc(m_hDC, &info);
}

int CDC::StartPage() { return ::StartPage(m_hDC); }
int CDC::EndPage() { return ::EndPage(m_hDC); }
int CDC::EndDoc() { return ::EndDoc(m_hDC); }
int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }

int RepeatsForCopies(HDC dc, int copies)
{
    PrintTarget* printer = PrinterOf(dc);
    if (printer == nullptr || printer->inDocument)
        return 1;
    // The inner clamp turns a count of 0 or less into 1; the outer one keeps a target's answer
    // from dropping below one pass.
    return std::max(1, printer->RepeatsForCopies(std::max(1, copies)));
}
