#pragma once
// UiGdi::AlbumLayout: where an album window's items lie: rows of equal cells across the client
// width, in framework units of the scrolled content, and which of them the client area shows.
// UiGdi::PhotowellMode: the window's items with their layout, selection (in the order the cells
// were selected, and a current item), the shadow type and the tool and helpers that draw and
// handle them.
#include <memory>
#include <vector>

#include "outside/kernel/RefCount.h"
#include "outside/uigdi/PhotowellItem.h"
#include "platform/gdi/GdiTypes.h"

namespace UiGdi {

class AlbumContentHelper;
class AlbumRenderer;
class AlbumSelectTool;
class AlbumWnd;

class AlbumLayout {
public:
    explicit AlbumLayout(int unitsPerPixel) : m_unitsPerPixel(unitsPerPixel > 0 ? unitsPerPixel : 1) {}
    virtual ~AlbumLayout() = default;

    // The cell size in framework units.
    void SetItemDim(const CSize& units) { m_itemDim = units; }
    const CSize& GetItemDim() const { return m_itemDim; }
    // Lays count items out for a client area of that size (pixels) scrolled down by scrollTop.
    virtual void Update(int count, const CSize& client, int scrollTop);
    // Item i's rectangle in framework units of the content (not scrolled); empty outside the items.
    virtual CRect GetItemRect(int index) const;
    // The first and last item a row of which the client area shows; FALSE (0 and -1) for none.
    virtual BOOL GetVisibleRange(int& first, int& last) const;
    // The item whose cell holds a content point in pixels, or -1.
    int ItemAtPixel(const CPoint& content) const;
    // How tall the content is, in pixels.
    int GetContentHeight() const;
    int GetColumnCount() const { return m_columns; }
    int GetMargin() const { return m_margin; }
    int GetRowPitch() const;

private:
    int m_unitsPerPixel;
    CSize m_itemDim{100000, 100000};
    int m_margin = 4;
    int m_count = 0;
    int m_columns = 1;
    CSize m_client{0, 0};
    int m_scrollTop = 0;
};

class PhotowellMode {
public:
    PhotowellMode(AlbumWnd* wnd, AlbumLayout* layout);
    virtual ~PhotowellMode();
    PhotowellMode(const PhotowellMode&) = delete;
    PhotowellMode& operator=(const PhotowellMode&) = delete;

    AlbumWnd* GetWnd() const { return m_wnd; }
    AlbumLayout* GetLayout() const { return m_layout.get(); }

    // Items, each held with one reference.
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    PhotowellItem* GetItem(int index) const;
    int FindItem(const AlbumItem* item) const;
    void InsertItem(int index, PhotowellItem* item);
    void RemoveItem(int index);
    void RemoveAll();

    // 0 draws no shadow under the cells.
    void SetShadowType(int type) { m_shadowType = type; }
    int GetShadowType() const { return m_shadowType; }
    void SetItemDim(const CSize& units);

    // The selection: indices in the order selected, and the current (focus) item, -1 for none.
    const std::vector<int>& GetSelection() const { return m_selection; }
    BOOL IsSelected(int index) const;
    void Select(int index, BOOL add);
    void Deselect(int index);
    void ClearSelection();
    int GetCurrentItem() const { return m_current; }
    void SetCurrentItem(int index) { m_current = index; }

    void SetActiveTool(AlbumSelectTool* tool) { m_activeTool = tool; }
    AlbumSelectTool* GetActiveTool() const { return m_activeTool; }
    void SetRenderer(AlbumRenderer* renderer) { m_renderer = renderer; }
    AlbumRenderer* GetRenderer() const { return m_renderer; }
    void SetContentHelper(AlbumContentHelper* helper) { m_contentHelper = helper; }
    AlbumContentHelper* GetContentHelper() const { return m_contentHelper; }

private:
    // Moves every stored index at or after from by delta; an index removed (delta -1 at it) goes.
    void ShiftIndices(int from, int delta);

    AlbumWnd* m_wnd;
    std::unique_ptr<AlbumLayout> m_layout;
    std::vector<Kernel::CPtr<PhotowellItem>> m_items;
    std::vector<int> m_selection;
    int m_current = -1;
    int m_shadowType = 1;
    AlbumSelectTool* m_activeTool = nullptr;
    AlbumRenderer* m_renderer = nullptr;
    AlbumContentHelper* m_contentHelper = nullptr;
};

} // namespace UiGdi
