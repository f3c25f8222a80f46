#include "outside/uigdi/AlbumRenderer.h"

#include "outside/uigdi/AlbumContentHelper.h"
#include "outside/uigdi/AlbumTool.h"
#include "outside/uigdi/AlbumWnd.h"
#include "outside/uigdi/PhotowellMode.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace UiGdi {

AlbumRenderer::AlbumRenderer(AlbumWnd* wnd, PhotowellMode* mode) : m_wnd(wnd), m_mode(mode) {}

AlbumRenderer::~AlbumRenderer() = default;

bool AlbumRenderer::EnsureSurface(const CSize& size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    if (m_rc.GetWidth() == size.cx && m_rc.GetHeight() == size.cy)
        return true;
    if (!m_rc.Create(size.cx, size.cy, 32))
        return false;
    // The first hand-over of a new surface writes its blank canvas; from then on the fills and
    // the items write its pixels directly.
    m_rc.GetBitmap();
    return true;
}

void AlbumRenderer::RenderToSurface(const CRect& clip)
{
    CRect client;
    m_wnd->GetClientRect(&client);
    if (!EnsureSurface(client.Size()))
        return;
    CRect painted;
    if (!painted.IntersectRect(&clip, &client))
        return;
    const int upp = m_wnd->GetUPP();
    const CRect clipUnits = PixelsToUnits(painted, upp);
    RenderBackground(clipUnits);
    int first = 0, last = -1;
    m_mode->GetLayout()->GetVisibleRange(first, last);
    const int offset = -m_wnd->GetScrollTop() * upp;
    for (int i = first; i <= last; ++i) {
        CRect cell = m_mode->GetLayout()->GetItemRect(i);
        cell.OffsetRect(0, offset);
        CRect reached;
        if (!reached.IntersectRect(&cell, &clipUnits))
            continue;
        RenderItemFrame(i, cell, clipUnits);
        if (PhotowellItem* item = m_mode->GetItem(i))
            item->RenderCell(this, cell, clipUnits);
    }
}

void AlbumRenderer::Render(CDC* dc, const CRect& clip)
{
    RenderToSurface(clip);
    HBITMAP surface = m_rc.GetBitmap();
    if (!dc || !surface)
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    HGDIOBJ old = memory.SelectObject(surface);
    dc->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, clip.left, clip.top, SRCCOPY);
    memory.SelectObject(old);
}

void AlbumRenderer::RenderBackground(const CRect& rect)
{
    if (AlbumContentHelper* helper = m_mode->GetContentHelper())
        helper->Clear(&m_rc, rect, helper->GetWindowColour());
}

void AlbumRenderer::RenderItemFrame(int index, const CRect& rect, const CRect& clip)
{
    AlbumContentHelper* helper = m_mode->GetContentHelper();
    if (!helper)
        return;
    const int upp = m_wnd->GetUPP();
    const AlbumSelectTool* tool = m_mode->GetActiveTool();
    const bool focused = m_mode->GetCurrentItem() == index && m_wnd->HasFocus();
    const int frame = helper->GetFrameWidth() * upp;
    if (m_mode->IsSelected(index)) {
        helper->ClearBorder(&m_rc, rect, CSize(frame, frame), helper->GetSelectedColour(), helper->GetSelectedColour(),
                            clip);
    } else if (tool && tool->GetHitItem() == index) {
        helper->ClearBorder(&m_rc, rect, CSize(frame, frame), helper->GetHoverColour(), helper->GetHoverColour(), clip);
    } else {
        CRect plain = rect;
        plain.DeflateRect(frame / 2, frame / 2);
        helper->ClearBorder(&m_rc, plain, CSize(upp, upp), helper->GetBorderShadowColour(),
                            helper->GetBorderShadowColour(), clip);
    }
    if (focused) {
        CRect focus = rect;
        helper->ClearBorder(&m_rc, focus, CSize(upp, upp), helper->GetFocusColour(), helper->GetFocusColour(), clip);
    }
}

} // namespace UiGdi
