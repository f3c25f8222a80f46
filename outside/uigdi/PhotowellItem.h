#pragma once
// UiGdi::AlbumItem and UiGdi::PhotowellItem: one counted cell of an album window's grid. The
// window keeps a reference to each of its items; an item draws itself into the renderer's
// surface and may give a tooltip.
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "platform/gdi/GdiTypes.h"

namespace UiGdi {

class AlbumRenderer;
class AlbumWnd;

class AlbumItem : public Kernel::CRefCount {
public:
    ~AlbumItem() override = default;
    // The window the item belongs to while it is one of its items, else null.
    AlbumWnd* GetWnd() const { return m_wnd; }
    void SetWnd(AlbumWnd* wnd) { m_wnd = wnd; }

private:
    AlbumWnd* m_wnd = nullptr;
};

class PhotowellItem : public AlbumItem {
public:
    // The item's size in framework units, as the window's layout gives every item.
    virtual void SetDim(const CSize& units) { m_dim = units; }
    const CSize& GetDim() const { return m_dim; }
    // FALSE when the item has no tooltip.
    virtual BOOL GetToolTip(CString& text);
    // Draws the item into the renderer's surface: rect is the item's cell and clip what is being
    // painted, both in framework units of the window's client area. The frame that shows
    // selection, hover and focus is the renderer's, drawn before.
    virtual void RenderCell(AlbumRenderer* renderer, const CRect& rect, const CRect& clip);
    virtual void SetHasPreview(BOOL hasPreview) { m_hasPreview = hasPreview; }
    BOOL GetHasPreview() const { return m_hasPreview; }

private:
    CSize m_dim{0, 0};
    BOOL m_hasPreview = FALSE;
};

} // namespace UiGdi
