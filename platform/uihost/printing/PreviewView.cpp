/*
 * Shows the pages of a print job on the screen by letting the print view print them into pictures.
 * SetPrintView prepares the job and reads the printer's measures; every later step depends on the
 * print info and page size it stores. Page, zoom and scroll changes update the shared state, run
 * LayOutPages and invalidate. LayOutPages fills the page rectangles, which painting and hit
 * testing then only read, so a state change must be followed by a new layout. ClosePreview ends
 * the job with the print view and drops the print info.
 */
#include "platform/uihost/printing/PreviewView.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// Unscaled page sizes are measured at this resolution, and a zoom factor of 1.0 means exactly this
// size.
constexpr int kScreenDpi = 96;
constexpr int kGap = 8;    // between the pages and around them, in screen pixels
constexpr int kShadow = 3; // the paper's shadow

// The preview's context for one page: it draws in the printer's pixels onto a picture of the
// page at the screen's scale, and answers the printer's measures.
class PreviewPageTarget : public DeviceContextTarget {
public:
    // The painter stays open on the image for the life of this object, so the image must outlive
    // it.
    PreviewPageTarget(QImage& image, HDC printer, double scaleX, double scaleY, CPoint offset)
        : m_printer(printer)
    {
        m_painter.begin(&image);
        // Scaling comes before the translation so that the offset counts in printer pixels: a
        // point p lands at (p + offset) * scale. With an offset of 100 and a scale of 0.095 the
        // printable origin lies 9.5 pixels inside the paper; in the other order it would lie 100
        // pixels inside.
        m_painter.scale(scaleX, scaleY);
        m_painter.translate(offset.x, offset.y);
    }
    QPainter* GetPainter() override { return &m_painter; }
    // The size is that of the printable area, not of the whole paper, which matches an origin
    // moved in by the physical offset.
    SIZE GetDeviceSize() const override
    {
        return SIZE{::GetDeviceCaps(m_printer, HORZRES), ::GetDeviceCaps(m_printer, VERTRES)};
    }
    // Drawing code that asks for the technology sees a printer, although the output goes to a
    // picture.
    int GetTechnology() const override { return DT_RASPRINTER; }
    bool GetCapability(int index, int& value) const override
    {
        // These measures come from the real printer, so that a view computing its layout from them
        // breaks lines and pages as on paper. For another index the result is false and value
        // stays untouched.
        switch (index) {
        case HORZRES: case VERTRES: case HORZSIZE: case VERTSIZE: case LOGPIXELSX: case LOGPIXELSY:
        case PHYSICALWIDTH: case PHYSICALHEIGHT: case PHYSICALOFFSETX: case PHYSICALOFFSETY:
            value = ::GetDeviceCaps(m_printer, index);
            return true;
        default:
            return false;
        }
    }

private:
    HDC m_printer;
    QPainter m_painter;
};

} // namespace

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() { m_pPreviewInfo.reset(); }

// The context is reached through the print dialog data of the current print info, so there is none
// before SetPrintView succeeds or after ClosePreview.
HDC CPreviewView::GetPrinterDC() const
{
    return m_pPreviewInfo ? m_pPreviewInfo->m_pPD->m_pd.hDC : nullptr;
}

BOOL CPreviewView::SetPrintView(CView* printView)
{
    m_pPrintView = printView;
    m_pPreviewInfo = std::make_unique<CPrintInfo>();
    // The flag is set before OnPreparePrinting so that the print view can already tell a preview
    // from a real print job there.
    m_pPreviewInfo->m_bPreview = TRUE;
    // OnPreparePrinting has to accept the job and leave a printer context in the dialog data.
    // Otherwise the info is dropped and the page size zeroed, which makes UnscaledSize and Scale
    // return zero and leaves OnDraw with the background alone.
    if (printView == nullptr || !printView->OnPreparePrinting(m_pPreviewInfo.get()) || GetPrinterDC() == nullptr) {
        m_pPreviewInfo.reset();
        m_printerPage = CSize(0, 0);
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        return FALSE;
    }
    HDC printer = GetPrinterDC();
    m_printerPage = CSize(::GetDeviceCaps(printer, PHYSICALWIDTH), ::GetDeviceCaps(printer, PHYSICALHEIGHT));
    // A device that reports no physical paper size is treated as if its printable area were the
    // whole page.
    if (m_printerPage.cx <= 0 || m_printerPage.cy <= 0)
        m_printerPage = CSize(::GetDeviceCaps(printer, HORZRES), ::GetDeviceCaps(printer, VERTRES));
    // Both resolutions are kept at 1 or more because UnscaledSize divides by them.
    m_printerDpi = CSize(std::max(1, ::GetDeviceCaps(printer, LOGPIXELSX)), std::max(1, ::GetDeviceCaps(printer, LOGPIXELSY)));
    m_printableOffset = CPoint(::GetDeviceCaps(printer, PHYSICALOFFSETX), ::GetDeviceCaps(printer, PHYSICALOFFSETY));
    // The CDC only borrows the printer context. Without Detach its destructor would delete a
    // context that the job still needs.
    CDC dc;
    dc.Attach(printer);
    printView->OnBeginPrinting(&dc, m_pPreviewInfo.get());
    dc.Detach();
    // Read after OnBeginPrinting, so that the print view can still change the number there. The
    // limit is 2 because m_pageInfo is used for two pages at most: 0 becomes 1 and 5 becomes 2.
    m_nZoomOutPages = std::clamp<UINT>(m_pPreviewInfo->m_nNumPreviewPages, 1, 2);
    m_nPages = m_nZoomState == ZoomOut ? m_nZoomOutPages : 1;
    // Comes last because it lays out the pages, which needs the printer's measures and the page
    // count set above.
    SetCurrentPage(m_pPreviewInfo->m_nCurPage, TRUE);
    return TRUE;
}

// The print info is released only after OnEndPrinting, which receives it and whose printer context
// is found through it. A second call does nothing, since the info is gone by then.
void CPreviewView::ClosePreview()
{
    if (m_pPrintView != nullptr && m_pPreviewInfo) {
        CDC dc;
        dc.Attach(GetPrinterDC());
        m_pPrintView->OnEndPrinting(&dc, m_pPreviewInfo.get());
        dc.Detach();
    }
    m_pPreviewInfo.reset();
}

// Converts the paper from printer pixels to 96 per inch, each axis by its own resolution: 5100 x
// 6600 pixels at 600 dpi give 816 x 1056.
CSize CPreviewView::UnscaledSize() const
{
    if (m_printerDpi.cx <= 0 || m_printerDpi.cy <= 0)
        return CSize(0, 0);
    return CSize(static_cast<int>(std::lround(static_cast<double>(m_printerPage.cx) * kScreenDpi / m_printerDpi.cx)),
                 static_cast<int>(std::lround(static_cast<double>(m_printerPage.cy) * kScreenDpi / m_printerDpi.cy)));
}

// Returns screen pixels per printer pixel for a zoom state, or 0 when there is no page or window;
// PositionPage then makes an empty rectangle that painting and hit testing skip.
double CPreviewView::Scale(UINT state) const
{
    const CSize unscaled = UnscaledSize();
    if (unscaled.cx <= 0 || unscaled.cy <= 0 || m_hWnd == nullptr)
        return 0.0;
    CRect client;
    GetClientRect(&client);
    // Zoomed out the pages fit the window side by side; zoomed in they show at 96 pixels an
    // inch; the middle state lies half way.
    const int pages = std::max<int>(1, static_cast<int>(m_nZoomOutPages));
    // Gaps and shadows are taken off before dividing. For two pages of 816 x 1056 in a client area
    // of 1000 x 800, fitX is (1000 - 24 - 6) / 1632 = 0.594 and fitY is (800 - 16 - 3) / 1056 =
    // 0.740, so the width decides.
    const double fitX = static_cast<double>(client.Width() - kGap * (pages + 1) - kShadow * pages) / (unscaled.cx * pages);
    const double fitY = static_cast<double>(client.Height() - 2 * kGap - kShadow) / unscaled.cy;
    // In a very small window the room left can be zero or negative; the floor keeps the factor
    // positive.
    const double fit = std::max(0.01, std::min(fitX, fitY));
    // Turns a factor relative to 96 dpi into one relative to printer pixels: 816 / 5100 = 0.16, so
    // a fit of 0.594 returns about 0.095.
    const double screen = static_cast<double>(unscaled.cx) / m_printerPage.cx;
    const double zoomIn = 1.0;
    // Neither zoomed state goes below the fit. In a large window with a fit of 1.5, the half-way
    // value of 1.25 would shrink the page, so 1.5 is used for both.
    switch (state) {
    case ZoomIn: return screen * std::max(zoomIn, fit);
    case ZoomMiddle: return screen * std::max((zoomIn + fit) / 2, fit);
    default: return screen * fit;
    }
}

// Takes any page number and clamps it, so callers may step past either end: with pages 1 to 5,
// page 6 shows page 5.
void CPreviewView::SetCurrentPage(UINT page, BOOL clearRatios)
{
    (void)clearRatios;
    UINT minimum = 1, maximum = 1;
    if (m_pPreviewInfo) {
        minimum = std::max<UINT>(1, m_pPreviewInfo->GetMinPage());
        // The maximum is raised to the minimum because std::clamp requires ordered bounds.
        maximum = std::max<UINT>(minimum, m_pPreviewInfo->GetMaxPage());
    }
    m_nCurrentPage = std::clamp(page, minimum, maximum);
    if (m_pPreviewInfo)
        m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    LayOutPages();
    OnDisplayPageNumber(m_nCurrentPage, m_nPages);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CPreviewView::SetZoomState(UINT state, UINT page, CPoint point)
{
    (void)page;
    if (state > ZoomIn)
        return;
    m_nZoomState = state;
    // Only the zoomed-out state shows pages side by side. The count must be set before DoZoom,
    // whose layout uses it.
    m_nPages = state == ZoomOut ? m_nZoomOutPages : 1;
    DoZoom(m_nCurrentPage, point);
}

void CPreviewView::DoZoom(UINT page, CPoint point)
{
    // The clicked point (in the page, at 96 pixels an inch) stays under the pointer when it can.
    const CRect before = m_pageInfo[0].rectScreen;
    const CSize unscaledBefore = before.Size();
    // The layout runs with no scroll first, so that the rectangle read below gives positions from
    // the scroll origin.
    m_scroll = CPoint(0, 0);
    LayOutPages();
    if (m_nZoomState != ZoomOut && unscaledBefore.cx > 0 && unscaledBefore.cy > 0 && (point.x != 0 || point.y != 0)) {
        const CRect& now = m_pageInfo[0].rectScreen;
        CRect client;
        GetClientRect(&client);
        // Puts the chosen point in the middle of the client area, as far as ScrollTo's limits
        // allow. With the page at 8, 816 wide both on screen and unscaled, a point at 400 and a
        // client width of 600, the target is 8 + 400 - 300 = 108. A point of (0, 0) stands for no
        // point and skips this.
        ScrollTo(CPoint(now.left + point.x * now.Width() / std::max(1L, static_cast<long>(m_pageInfo[0].sizeUnscaled.cx)) -
                            client.Width() / 2,
                        now.top + point.y * now.Height() / std::max(1L, static_cast<long>(m_pageInfo[0].sizeUnscaled.cy)) -
                            client.Height() / 2));
    }
    (void)page;
    OnDisplayPageNumber(m_nCurrentPage, m_nPages);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CPreviewView::PositionPage(UINT index)
{
    if (index >= 2 || m_hWnd == nullptr)
        return;
    PageInfo& info = m_pageInfo[index];
    info.sizeUnscaled = UnscaledSize();
    const double scale = Scale(m_nZoomState);
    const CSize size(static_cast<int>(std::lround(m_printerPage.cx * scale)), static_cast<int>(std::lround(m_printerPage.cy * scale)));
    CRect client;
    GetClientRect(&client);
    const int shown = static_cast<int>(m_nPages);
    const int total = shown * size.cx + (shown - 1) * kGap;
    // Centres the row of pages but keeps at least one gap at the edge, so an oversized page starts
    // at the gap and is reached by scrolling. Two pages of 485 in a width of 1000 total 978: the
    // first starts at 11, the second at 11 + 493 = 504.
    int left = std::max(kGap, (client.Width() - total) / 2) + static_cast<int>(index) * (size.cx + kGap);
    int top = std::max(kGap, (client.Height() - size.cy) / 2);
    if (m_nZoomState != ZoomOut) {
        left -= m_scroll.x;
        top -= m_scroll.y;
    }
    info.rectScreen = CRect(left, top, left + size.cx, top + size.cy);
}

void CPreviewView::LayOutPages()
{
    if (m_hWnd == nullptr)
        return;
    if (m_nZoomState == ZoomOut) {
        m_scroll = CPoint(0, 0);
        // The bar that turns the pages takes its room before the pages are fitted.
        const UINT minimum = m_pPreviewInfo ? std::max<UINT>(1, m_pPreviewInfo->GetMinPage()) : 1;
        const UINT maximum = m_pPreviewInfo ? std::max<UINT>(minimum, m_pPreviewInfo->GetMaxPage()) : 1;
        ::ShowScrollBar(m_hWnd, SB_HORZ, FALSE);
        ::ShowScrollBar(m_hWnd, SB_VERT, maximum > minimum ? TRUE : FALSE);
    }
    // Both entries are cleared first, so a page that is no longer shown leaves no old rectangle
    // behind.
    for (UINT i = 0; i < 2; ++i)
        m_pageInfo[i] = PageInfo{};
    for (UINT i = 0; i < m_nPages && i < 2; ++i)
        PositionPage(i);
    CRect client;
    GetClientRect(&client);
    const CRect& first = m_pageInfo[0].rectScreen;
    SCROLLINFO horizontal{};
    SCROLLINFO vertical{};
    horizontal.fMask = vertical.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (m_nZoomState == ZoomOut) {
        // Zoomed out the vertical bar steps through the pages.
        const UINT minimum = m_pPreviewInfo ? std::max<UINT>(1, m_pPreviewInfo->GetMinPage()) : 1;
        const UINT maximum = m_pPreviewInfo ? std::max<UINT>(minimum, m_pPreviewInfo->GetMaxPage()) : 1;
        // The bar's positions are page numbers here, which is why OnVScroll takes the thumb
        // position as a page. A bar page of 1 lets the thumb reach the last number.
        vertical.nMin = static_cast<int>(minimum);
        vertical.nMax = static_cast<int>(maximum);
        vertical.nPage = 1;
        vertical.nPos = static_cast<int>(m_nCurrentPage);
        ::SetScrollInfo(m_hWnd, SB_HORZ, &horizontal, TRUE);
        ::SetScrollInfo(m_hWnd, SB_VERT, &vertical, TRUE);
        ::ShowScrollBar(m_hWnd, SB_HORZ, FALSE);
        ::ShowScrollBar(m_hWnd, SB_VERT, maximum > minimum ? TRUE : FALSE);
        return;
    }
    const int width = first.Width() + 2 * kGap + kShadow;
    const int height = first.Height() + 2 * kGap + kShadow;
    // The scroll range includes its last value, hence the minus one. A page 816 wide gives a width
    // of 835 and a maximum of 834; with a client width of 600 the thumb stops at 834 - 600 + 1 =
    // 235, the same limit that ScrollTo computes.
    horizontal.nMax = std::max(0, width - 1);
    horizontal.nPage = static_cast<UINT>(client.Width());
    horizontal.nPos = m_scroll.x;
    vertical.nMax = std::max(0, height - 1);
    vertical.nPage = static_cast<UINT>(client.Height());
    vertical.nPos = m_scroll.y;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &horizontal, TRUE);
    ::SetScrollInfo(m_hWnd, SB_VERT, &vertical, TRUE);
    ::ShowScrollBar(m_hWnd, SB_HORZ, width > client.Width() ? TRUE : FALSE);
    ::ShowScrollBar(m_hWnd, SB_VERT, height > client.Height() ? TRUE : FALSE);
}

void CPreviewView::HideScrollBars()
{
    if (m_hWnd == nullptr)
        return;
    ::ShowScrollBar(m_hWnd, SB_HORZ, FALSE);
    ::ShowScrollBar(m_hWnd, SB_VERT, FALSE);
}

// Limits the position to the page plus its gaps and shadow, so callers may pass values that are
// negative or far too large. A page smaller than the window gives a limit of 0 and stays in place.
void CPreviewView::ScrollTo(CPoint position)
{
    if (m_nZoomState == ZoomOut || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const CSize page = m_pageInfo[0].rectScreen.Size();
    position.x = std::clamp<int>(position.x, 0, std::max(0, static_cast<int>(page.cx) + 2 * kGap + kShadow - client.Width()));
    position.y = std::clamp<int>(position.y, 0, std::max(0, static_cast<int>(page.cy) + 2 * kGap + kShadow - client.Height()));
    m_scroll = position;
    LayOutPages();
    Invalidate(TRUE);
}

// On a hit, returns the index of the shown page and rewrites the point from client pixels to
// unscaled page units; on a miss, returns -1 and leaves the point alone. With a page at 11, 485
// wide on screen and 816 unscaled, x = 253 becomes 242 * 816 / 485 = 407.
int CPreviewView::FindPageRect(CPoint& point) const
{
    for (UINT i = 0; i < m_nPages && i < 2; ++i) {
        const PageInfo& info = m_pageInfo[i];
        if (!info.rectScreen.PtInRect(point) || info.rectScreen.Width() <= 0 || info.rectScreen.Height() <= 0)
            continue;
        point.x = static_cast<int>(static_cast<long long>(point.x - info.rectScreen.left) * info.sizeUnscaled.cx /
                                   info.rectScreen.Width());
        point.y = static_cast<int>(static_cast<long long>(point.y - info.rectScreen.top) * info.sizeUnscaled.cy /
                                   info.rectScreen.Height());
        return static_cast<int>(i);
    }
    return -1;
}

void CPreviewView::OnDisplayPageNumber(UINT, UINT) {}

// Prints one page into an off-screen picture of the rectangle's size and copies that to dc.
void CPreviewView::DrawPreviewPage(CDC* dc, const CRect& rect, UINT page)
{
    HDC printer = GetPrinterDC();
    if (dc == nullptr || printer == nullptr || rect.Width() <= 0 || rect.Height() <= 0 || m_printerPage.cx <= 0)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = rect.Width();
    // A negative height makes the rows run from the top down, the order in which QImage reads
    // them.
    info.bmiHeader.biHeight = -rect.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP picture = ::CreateDIBSection(dc->m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (picture == nullptr || bits == nullptr)
        return;
    {
        // The image draws straight into the bitmap's memory. At 32 bits a pixel the rows need no
        // padding, so width * 4 is the stride of both.
        QImage image(static_cast<uchar*>(bits), rect.Width(), rect.Height(), rect.Width() * 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Derived from the rectangle rather than from Scale, because the rectangle was rounded to
        // whole pixels and the page must fill it exactly.
        const double scaleX = static_cast<double>(rect.Width()) / m_printerPage.cx;
        const double scaleY = static_cast<double>(rect.Height()) / m_printerPage.cy;
        HDC pageContext = CreateTargetDC(std::make_unique<PreviewPageTarget>(image, printer, scaleX, scaleY, m_printableOffset));
        if (pageContext != nullptr && m_pPrintView != nullptr && m_pPreviewInfo) {
            CDC pageDC;
            pageDC.Attach(pageContext);
            // The print view learns the page to print from m_nCurPage, so the number is swapped in
            // for the calls and put back; drawing the second page must not move the preview's
            // current page.
            const UINT current = m_pPreviewInfo->m_nCurPage;
            m_pPreviewInfo->m_nCurPage = page;
            m_pPreviewInfo->m_rectDraw = CRect(0, 0, ::GetDeviceCaps(printer, HORZRES), ::GetDeviceCaps(printer, VERTRES));
            m_pPrintView->OnPrepareDC(&pageDC, m_pPreviewInfo.get());
            m_pPrintView->OnPrint(&pageDC, m_pPreviewInfo.get());
            m_pPreviewInfo->m_nCurPage = current;
            // The print view may clear this flag while preparing a page; setting it again keeps
            // that answer from carrying over to the next page.
            m_pPreviewInfo->m_bContinuePrinting = TRUE;
            // Detached so that the CDC's destructor does not delete the context, which is deleted
            // once below. That happens while the image still exists, as the target's painter is
            // open on it.
            pageDC.Detach();
        }
        if (pageContext != nullptr)
            ::DeleteDC(pageContext);
    }
    HDC memory = ::CreateCompatibleDC(dc->m_hDC);
    // The bitmap has to be selected into a context to be copied, and the old one goes back in
    // before the deletion, since GDI does not delete a selected bitmap.
    HGDIOBJ old = ::SelectObject(memory, picture);
    ::BitBlt(dc->m_hDC, rect.left, rect.top, rect.Width(), rect.Height(), memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::DeleteObject(picture);
}

void CPreviewView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_APPWORKSPACE));
    if (!m_pPreviewInfo)
        return;
    const UINT maximum = m_pPreviewInfo->GetMaxPage();
    for (UINT i = 0; i < m_nPages && i < 2; ++i) {
        const UINT page = m_nCurrentPage + i;
        // The place beside the last page stays empty: at page 5 of 5 with two places, only page 5
        // is drawn. The first place is not subject to this test.
        if (page > maximum && i > 0)
            break;
        const CRect& rect = m_pageInfo[i].rectScreen;
        if (rect.IsRectEmpty())
            continue;
        // Drawn before the page, which then covers all but a strip at the right and bottom.
        pDC->FillSolidRect(CRect(rect.left + kShadow, rect.top + kShadow, rect.right + kShadow, rect.bottom + kShadow),
                           RGB(64, 64, 64));
        DrawPreviewPage(pDC, rect, page);
        // The frame follows the page because the copied picture fills the whole rectangle and
        // would hide it.
        CBrush frame(RGB(0, 0, 0));
        pDC->FrameRect(&rect, &frame);
    }
}

void CPreviewView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

// OnDraw fills the whole client area itself; erasing first would only add flicker.
BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

// The fit depends on the client area, so a new size changes the scale and place of the pages, and
// the whole window is redrawn.
void CPreviewView::OnSize(UINT, int, int)
{
    LayOutPages();
    Invalidate(TRUE);
}

void CPreviewView::OnVScroll(UINT code, UINT pos, CScrollBar*)
{
    // Zoomed out, each line or page step turns one page, even with two shown. Steps past the last
    // page are left to SetCurrentPage to clamp.
    if (m_nZoomState == ZoomOut) {
        UINT page = m_nCurrentPage;
        switch (code) {
        case SB_LINEUP: case SB_PAGEUP: page = page > 1 ? page - 1 : 1; break;
        case SB_LINEDOWN: case SB_PAGEDOWN: ++page; break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: page = pos; break;
        case SB_TOP: page = 1; break;
        case SB_BOTTOM: page = m_pPreviewInfo ? m_pPreviewInfo->GetMaxPage() : 1; break;
        default: return;
        }
        SetCurrentPage(page, TRUE);
        return;
    }
    CRect client;
    GetClientRect(&client);
    int y = m_scroll.y;
    switch (code) {
    case SB_LINEUP: y -= 16; break;
    case SB_LINEDOWN: y += 16; break;
    case SB_PAGEUP: y -= client.Height(); break;
    case SB_PAGEDOWN: y += client.Height(); break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: y = static_cast<int>(pos); break;
    case SB_TOP: y = 0; break;
    // Simply a position beyond the end, which ScrollTo cuts back to the last valid one.
    case SB_BOTTOM: y = 1 << 20; break;
    default: return;
    }
    ScrollTo(CPoint(m_scroll.x, y));
}

void CPreviewView::OnHScroll(UINT code, UINT pos, CScrollBar*)
{
    // Zoomed out the pages fit the width, so there is nothing to scroll sideways.
    if (m_nZoomState == ZoomOut)
        return;
    CRect client;
    GetClientRect(&client);
    int x = m_scroll.x;
    switch (code) {
    case SB_LINELEFT: x -= 16; break;
    case SB_LINERIGHT: x += 16; break;
    case SB_PAGELEFT: x -= client.Width(); break;
    case SB_PAGERIGHT: x += client.Width(); break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: x = static_cast<int>(pos); break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = 1 << 20; break;
    default: return;
    }
    ScrollTo(CPoint(x, m_scroll.y));
}

void CPreviewView::OnLButtonDown(UINT, CPoint point)
{
    // A click zooms in one step on the clicked point; at the last step it zooms out again.
    CPoint inPage = point;
    const int index = FindPageRect(inPage);
    // Tested before the hit, so at the last step a click beside the page zooms out too; in the
    // other states such a click does nothing.
    if (m_nZoomState == ZoomIn) {
        SetZoomState(ZoomOut, m_nCurrentPage, CPoint(0, 0));
        return;
    }
    if (index < 0)
        return;
    // The clicked page becomes the current one first, because the zoomed states show a single
    // page: with pages 3 and 4 shown, a click on the right one zooms in on page 4.
    if (index > 0)
        m_nCurrentPage += static_cast<UINT>(index);
    // Relies on the zoom states being consecutive numbers from ZoomOut to ZoomIn.
    SetZoomState(m_nZoomState + 1, m_nCurrentPage, inPage);
}
