#pragma once
// UiGdi::AlbumRenderer: paints an album window. It draws into a 32-bit surface of the client's
// size (its render context), the background first, then each cell the paint reaches: the frame
// that shows selection, hover and focus, then the item itself; the surface then goes to the
// window's device context in one copy. UiGdi::PhotowellRenderer is the renderer of a photowell
// mode's grid.
#include "outside/gdi/RenderContext.h"
#include "platform/gdi/GdiTypes.h"

class CDC;

namespace UiGdi {

class AlbumWnd;
class PhotowellMode;

class AlbumRenderer {
public:
    AlbumRenderer(AlbumWnd* wnd, PhotowellMode* mode);
    virtual ~AlbumRenderer();
    AlbumRenderer(const AlbumRenderer&) = delete;
    AlbumRenderer& operator=(const AlbumRenderer&) = delete;

    // Paints the clip rectangle (client pixels) into the surface and copies it onto the device.
    virtual void Render(CDC* dc, const CRect& clip);
    // Paints the clip rectangle (client pixels) into the surface only.
    virtual void RenderToSurface(const CRect& clip);
    // The background under the cells, rect in framework units.
    virtual void RenderBackground(const CRect& rect);
    // The frame of cell index: selected, hovered, focused or plain; rect in framework units.
    virtual void RenderItemFrame(int index, const CRect& rect, const CRect& clip);

    // The surface, sized to the client area at the last paint.
    OrvelGDI::CBitmapRC* GetRC() { return &m_rc; }
    AlbumWnd* GetWnd() const { return m_wnd; }
    PhotowellMode* GetMode() const { return m_mode; }

private:
    bool EnsureSurface(const CSize& size);

    AlbumWnd* m_wnd;
    PhotowellMode* m_mode;
    OrvelGDI::CBitmapRC m_rc;
};

class PhotowellRenderer : public AlbumRenderer {
public:
    using AlbumRenderer::AlbumRenderer;
};

} // namespace UiGdi
