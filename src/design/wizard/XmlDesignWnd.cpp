/*
 * Keeps two pictures: the page as last rendered, and a back buffer in which each paint is put
 * together. RequestRender has PrepareRender describe the job from the view transform, then queues
 * the page's request with the background renderer. The renderer's message brings OnRenderDone,
 * which keeps the result if it is newer and invalidates the window; OnPaint then draws background,
 * page, frame and tool overlay in that order and copies the clip to the screen. Initialise must
 * have run with a window handle before anything is rendered.
 */
#include "src/design/wizard/XmlDesignWnd.h"

#include "outside/ui/MouseWheel.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/menus/Accelerators.h"
#include "src/design/editing/XmlDesignWndTool.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/TransformBlit.h"

namespace {

// An 8 inch wide page is 576000 units wide.
constexpr int kDesignUnitsPerInch = 72000;
// System colours come with a zero top byte; this sets it to full alpha for the 32-bit fills.
constexpr AlphaColorRef kOpaque = 0xFF000000;

} // namespace

IMPLEMENT_DYNAMIC(XmlDesignWnd, CWnd)

BEGIN_MESSAGE_MAP(XmlDesignWnd, ToolRoutingWnd<CWnd>)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_XMLDESIGN_RENDER_DONE, OnRenderDone)
ON_MESSAGE(WM_OUI_MOUSEWHEELQUERY, OnWheelQuery)
END_MESSAGE_MAP()

XmlDesignWnd::XmlDesignWnd() : m_pageShadow(m_pageMargin), m_renderer(std::make_unique<XmlDesignASyncRenderer>()) {}

XmlDesignWnd::~XmlDesignWnd()
{
    // The tools hold a pointer to this window, so they go while it is still whole; the renderer
    // follows before the pictures and other members are destroyed.
    DestroyTools();
    m_renderer.reset();
}

BOOL XmlDesignWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return ToolRoutingWnd<CWnd>::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void XmlDesignWnd::CreateTool()
{
    // m_tools owns the tool; m_currentTool only points into it and is what painting and message
    // routing use.
    m_tools.push_back(std::make_unique<XmlDesignWndTool>(this));
    m_currentTool = m_tools.back().get();
    m_currentTool->Invalidate();
}

void XmlDesignWnd::DestroyTools()
{
    // Cleared first, so that GetRoutedTool cannot hand out a tool that is being destroyed.
    m_currentTool = nullptr;
    m_tools.clear();
}

bool XmlDesignWnd::TranslateAccelerators(MSG* message)
{
    // Only keyboard messages are tried. True means the key became a command and the caller must
    // not dispatch the message as well.
    if (!m_accelerators || !message || message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return false;
    return TranslateAccelerator(m_hWnd, m_accelerators, message) != 0;
}

bool XmlDesignWnd::HitTestPlaceholderAt(int screenX, int screenY, int* itemIndex)
{
    *itemIndex = -1;
    CPoint point(screenX, screenY);
    ScreenToClient(&point);
    return HitTestPhotoPlaceholder(point, itemIndex);
}

bool XmlDesignWnd::HitTestPhotoPlaceholder(const CPoint& point, int* itemIndex)
{
    XmlDesignWizardPage* page = GetPage();
    if (!page)
        return false;
    std::vector<int> items;
    if (!page->HitTestPlaceholders(point, items, true, false))
        return false;
    *itemIndex = items.front();
    // The first hit has already been written to the index, so the index can be set even when the
    // answer is false. Callers must go by the return value.
    const XmlDesignLayout* layout = page->GetLayoutObject();
    const XmlDesignImageItem* item = layout ? layout->GetImageItem(*itemIndex) : nullptr;
    return item && item->GetPhotoPlaceholder() != 0;
}

bool XmlDesignWnd::IsNewerResult(INT_PTR key, std::uint64_t timeStamp) const
{
    // A key with no recorded time accepts any result. With 40 recorded, 39 and 40 are refused and
    // 41 is accepted.
    const auto found = m_resultTimes.find(key);
    return found == m_resultTimes.end() || found->second < timeStamp;
}

void XmlDesignWnd::RecordResultTime(INT_PTR key, std::uint64_t timeStamp)
{
    m_resultTimes[key] = timeStamp;
}

void XmlDesignWnd::Initialise()
{
    // The renderer learns which window to notify before it starts, so no result can be finished
    // with nobody to tell.
    CreateTool();
    m_renderer->SetNotifyWindow(m_hWnd);
    m_renderer->Start(-1);
}

void XmlDesignWnd::GetViewTransform(const XmlDesignLayout* layout, O2DLtGeneral& transform)
{
    transform = O2DLtGeneral();
    if (!layout)
        return;
    CRect client;
    GetClientRect(&client);
    // Leaves twice the margin on each side: with a margin of 5, a client area of 420 by 320 gives
    // the page 400 by 300 to fit into, and the frame and shadow have room around it.
    client.DeflateRect(2 * m_pageMargin, 2 * m_pageMargin);
    const CRect units = layout->GetUnitsClipRect(kDesignUnitsPerInch);
    transform = O2DLtGeneral(units, FitRectInRect(units, client, TRUE));
}

CRect XmlDesignWnd::GetPageRect(const XmlDesignLayout* layout)
{
    if (!layout)
        return CRect();
    O2DLtGeneral view;
    GetViewTransform(layout, view);
    return view.ApplyTo(layout->GetUnitsClipRect(kDesignUnitsPerInch));
}

void XmlDesignWnd::OnResize(CSize size)
{
    // The buffer is kept while it is large enough in both directions, so shrinking the window
    // costs no allocation. If either side is too small it is made again at exactly the new size:
    // 800 by 600 resized to 900 by 300 becomes 900 by 300. If that fails the pointer stays null,
    // and the drawing methods each check for it.
    if (!m_backBuffer || m_backBuffer->GetWidth() < size.cx || m_backBuffer->GetHeight() < size.cy) {
        m_backBuffer = nullptr;
        LtUserMemBitmapPtr buffer(new LtUserMemBitmap);
        if (size.cx > 0 && size.cy > 0 && buffer->Create(size, 32, Kernel::kColourOrderBGR, 1))
            m_backBuffer = buffer;
    }
    if (m_rerenderOnResize)
        OnPagesResized();
}

void XmlDesignWnd::OnDraw(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    XmlDesignWizardPage* page = GetPage();
    // The order matters: DrawPage fills the whole clip with background, so it would wipe out a
    // frame or overlay drawn earlier.
    DrawPage(page, clip);
    DrawPageFrame(page, clip);
    // On a screen of twice the density the tool's art is drawn onto a copy of that density, which
    // the back buffer shows as its sharper picture where the art lies.
    LtUserMemBitmap* sharper = GetDevicePixelRatio(dc->GetSafeHdc()) == 2 ? FitSharperBackBuffer() : nullptr;
    const std::vector<CRect> sharp = DrawToolOverlay(page, clip, sharper);
    if (!m_backBuffer)
        return;
    // The ordinary pixels go out for the whole clip first; the parts with sharper art are then
    // painted again over them.
    m_backBuffer->Paint(dc->GetSafeHdc(), &clip, &clip, &clip, &clip, SRCCOPY);
    if (sharp.empty() || !m_backBuffer->SetSharperPicture(m_sharperBackBuffer))
        return;
    for (const CRect& part : sharp)
        m_backBuffer->Paint(dc->GetSafeHdc(), &part, &part, &part, &part, SRCCOPY);
    // Taken off again, so that the next paint's first copy uses the ordinary pixels.
    m_backBuffer->SetSharperPicture(nullptr);
}

LtUserMemBitmap* XmlDesignWnd::FitSharperBackBuffer()
{
    if (!m_backBuffer)
        return nullptr;
    // An exact match is needed here, unlike the back buffer, which may be larger than the window:
    // 800 by 600 needs 1600 by 1200. A null return leaves the overlay at ordinary density.
    const CSize size(2 * m_backBuffer->GetWidth(), 2 * m_backBuffer->GetHeight());
    if (!m_sharperBackBuffer || m_sharperBackBuffer->GetWidth() != size.cx || m_sharperBackBuffer->GetHeight() != size.cy) {
        m_sharperBackBuffer = nullptr;
        LtUserMemBitmapPtr buffer(new LtUserMemBitmap);
        if (buffer->Create(size, 32, Kernel::kColourOrderBGR, 1))
            m_sharperBackBuffer = buffer;
    }
    return m_sharperBackBuffer.GetPtr();
}

void XmlDesignWnd::DrawPage(XmlDesignWizardPage* page, const CRect& clip)
{
    if (!m_backBuffer)
        return;
    // Without a page the clip merely stands in for its rectangle; the background is still filled
    // before the return.
    const CRect pageRect = page ? GetPageRect(page->GetLayoutObject()) : clip;
    CRect visible;
    visible.IntersectRect(&pageRect, &clip);
    FillRect32(m_backBuffer.GetPtr(), &clip, kOpaque | GetSysColor(COLOR_BTNFACE));
    if (!page || !m_renderedPage || visible.IsRectEmpty())
        return;
    // A picture made for another size is stretched to the page's present place until the
    // rendering of this size arrives.
    const CRect rendered(0, 0, m_renderedPage->GetWidth(), m_renderedPage->GetHeight());
    // Maps from the window back into the picture. With a 400 by 300 picture shown at 800 by 600
    // from (10, 10), window point (410, 310) takes its colour from (200, 150).
    const O2DLtGeneral toRendered = O2DLtGeneral(rendered, pageRect).GetInverse();
    TransformCopy32(m_backBuffer.GetPtr(), visible, m_renderedPage.GetPtr(), toRendered,
                    ShrinkFilterOptions(rendered, pageRect));
}

void XmlDesignWnd::DrawPageFrame(XmlDesignWizardPage* page, const CRect& clip)
{
    if (!m_backBuffer || !page || !page->GetLayoutObject())
        return;
    CRect frame = GetPageRect(page->GetLayoutObject());
    // The one-pixel frame lies just outside the page and covers none of it: a page from (10, 10)
    // to (410, 310) is framed from (9, 9) to (411, 311).
    frame.InflateRect(1, 1);
    FillRectFrame32(frame, CSize(1, 1), kOpaque, kOpaque, clip, m_backBuffer.GetPtr());
    m_pageShadow.Draw(frame, clip, m_backBuffer.GetPtr());
}

std::vector<CRect> XmlDesignWnd::DrawToolOverlay(XmlDesignWizardPage* page, const CRect& clip,
                                                 LtUserMemBitmap* sharperBuffer)
{
    (void)page;
    if (m_currentTool && m_backBuffer)
        return m_currentTool->RenderOverlay(m_backBuffer.GetPtr(), clip, sharperBuffer);
    return {};
}

void XmlDesignWnd::AdjustRenderRequest(XmlDesignASyncRendererRequest* request)
{
    if (m_currentTool)
        m_currentTool->AdjustRenderRequest(request);
}

bool XmlDesignWnd::PrepareRender(XmlDesignASyncRenderer*& renderer, XmlDesignRendererInfo& info, INT_PTR& key)
{
    XmlDesignWizardPage* page = GetPage();
    if (!page || !IsReady() || !page->GetLayoutObject())
        return false;
    const XmlDesignLayout* layout = page->GetLayoutObject();
    O2DLtGeneral view;
    GetViewTransform(layout, view);
    const CSize designSize = layout->GetUnitsSize(kDesignUnitsPerInch);
    const CRect designRect = layout->GetUnitsClipRect(kDesignUnitsPerInch);
    const CRect deviceRect = view.ApplyTo(designRect);
    if (designRect.IsRectEmpty() || deviceRect.IsRectEmpty())
        return false;
    // The target rectangle is moved to the origin because the picture holds the page alone,
    // without the margins: (10, 10) to (410, 310) becomes (0, 0) to (400, 300). DrawPage puts it
    // back in place. The renderer's stop event goes along with the job.
    info = XmlDesignRendererInfo(designSize, CRect(0, 0, deviceRect.Width(), deviceRect.Height()), designRect,
                                 GetResampleMode(), GetPhotoQuality(0), GetPhotoQuality(1), kDesignUnitsPerInch,
                                 m_asyncPhotoLoading, m_renderer->GetStopEvent());
    info.SetCropToContent(0);
    renderer = m_renderer.get();
    // One key for all requests, so each new one replaces the last in RequestRender.
    key = 0;
    return true;
}

void XmlDesignWnd::RequestRender(int async)
{
    XmlDesignASyncRenderer* renderer = nullptr;
    XmlDesignRendererInfo info;
    INT_PTR key = 0;
    // With nothing to render, a repaint still brings the window up to date with the missing page
    // or layout.
    if (!PrepareRender(renderer, info, key)) {
        if (m_hWnd)
            Invalidate(TRUE);
        return;
    }
    // Earlier work under this key is out of date, so it is removed before the new request joins
    // the queue.
    renderer->RemoveFinished(key);
    renderer->RemovePending(key);
    if (XmlDesignASyncRendererRequest* request = GetPage()->CreateRenderRequest(info, key)) {
        // The tool's changes must come before AddRequest, after which the renderer may already be
        // working on the request. If the page makes no request, the picture shown stays.
        AdjustRenderRequest(request);
        renderer->AddRequest(request, async != 0);
    }
}

void XmlDesignWnd::DiscardRenderedPage()
{
    // Until another result arrives, paints show background, frame and overlay only. The recorded
    // times stay, so an older result cannot come back.
    m_renderedPage = nullptr;
    if (m_hWnd)
        Invalidate(TRUE);
}

int XmlDesignWnd::OnCreate(LPCREATESTRUCT)
{
    // Initialise is called from here and not from the constructor because it needs the window
    // handle and must reach the subclass's override.
    const int result = static_cast<int>(Default());
    Initialise();
    return result;
}

void XmlDesignWnd::OnSize(UINT, int cx, int cy)
{
    Default();
    OnResize(CSize(cx, cy));
}

void XmlDesignWnd::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL XmlDesignWnd::OnEraseBkgnd(CDC*)
{
    // Claims the erasing as done: OnDraw covers the clip itself, and a separate erase would
    // flicker.
    return TRUE;
}

LRESULT XmlDesignWnd::OnRenderDone(WPARAM success, LPARAM key)
{
    // The request is taken and owned here whatever the outcome, so a failed or outdated one is
    // freed on return.
    std::unique_ptr<XmlDesignASyncRendererRequest> request(m_renderer->TakeResult(static_cast<INT_PTR>(key)));
    if (success && request && IsNewerResult(request->GetOwnerKey(), request->GetTimeStamp())) {
        RecordResultTime(request->GetOwnerKey(), request->GetTimeStamp());
        m_renderedPage = request->GetResult();
        Invalidate(TRUE);
    }
    return 0;
}

LRESULT XmlDesignWnd::OnWheelQuery(WPARAM, LPARAM)
{
    return 1;
}

Tool* XmlDesignWnd::GetRoutedTool() const
{
    return m_currentTool;
}
