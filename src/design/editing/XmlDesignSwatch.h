#pragma once
// XmlDesignSwatch: the design wizard's gallery, a scrolling grid of 125 x 95 cells, each a
// preview of a design page (XmlDesignSwatchCell): the open design's own pages (SyncWithPages), or
// the active page with each template, layout or background of a library category
// (FillFromDirectory). Previews render on a renderer thread of the gallery's own at the lowest
// priority, the visible cells first, and are told apart by the renderer's sequence stamps, so a
// newer preview is never replaced by an older one; cells whose photos finish loading in the
// photo cache render again.
//
// How an owner uses it: construct it, create it with AlbumWnd::Create (parent, rectangle,
// WS_CHILD | WS_VISIBLE, control id), set its colours (SetClearColour, SetBackgroundColour) and
// fill it. When the user chooses a cell (a click, or an arrow, Home or End key) the gallery
// sends its parent WM_NOTIFY with code UiGdi::AlbumWnd::AlbumSelChange (268) and idFrom its
// control id; the parent then reads GetChosenCell (the cell's page, and GetDesignObject for the
// template, layout or background it shows). SelectCell and ClearSelection change the selection
// without telling the parent.
#include "outside/ui/CmdGrpMgr.h"
#include "outside/uigdi/AlbumContentHelper.h"
#include "outside/uigdi/AlbumFactory.h"
#include "outside/uigdi/AlbumRenderer.h"
#include "outside/uigdi/AlbumTool.h"
#include "outside/uigdi/AlbumWnd.h"
#include "src/design/render/XmlDesignASyncRenderer.h"
#include "src/design/render/XmlDesignSyncBitmapCacheObserver.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <cstdint>
#include <map>
#include <memory>

class RegistryKeyTree;
class XmlDesignSwatchCell;
class XmlObjectDir;

// 352: the timer that notices the pointer has left the gallery.
inline constexpr UINT_PTR XmlDesignSwatchLeaveTimer = 352;

class XmlDesignSwatchFactory : public UiGdi::AlbumFactory {
public:
    XmlDesignSwatchFactory() : UiGdi::AlbumFactory(1000) {}
    UiGdi::AlbumRenderer* NewRenderer(UiGdi::AlbumWnd* wnd, UiGdi::PhotowellMode* mode) override;
    UiGdi::AlbumContentHelper* NewContent(int flags) override;
    UiGdi::AlbumSelectTool* NewSelectTool(UiGdi::AlbumWnd* wnd, UiGdi::PhotowellMode* mode) override;
};

// The busy picture (PNG 170) the cells show until their first preview; the window colour is the
// button face.
class XmlDesignSwatchContentHelper : public UiGdi::AlbumContentHelper {
public:
    using UiGdi::AlbumContentHelper::AlbumContentHelper;
    void CreateBitmaps() override;
    void TidyBitmaps() override;
    void UpdateColours() override;
    LtUserMemBitmap* GetBusyImage() const { return m_busyImage.GetPtr(); }

private:
    Kernel::CPtr<LtUserMemBitmap> m_busyImage;
};

class XmlDesignSwatchRenderer : public UiGdi::PhotowellRenderer, public UiGdi::AlbumGdiHelper {
public:
    XmlDesignSwatchRenderer(UiGdi::AlbumWnd* wnd, UiGdi::PhotowellMode* mode)
        : UiGdi::PhotowellRenderer(wnd, mode), UiGdi::AlbumGdiHelper(wnd->GetUPP())
    {
    }
    // With a clear colour set the background is that colour, else the window's.
    void RenderBackground(const CRect& rect) override;
    void SetClearColour(COLORREF colour);

private:
    BOOL m_useClearColour = FALSE;
    COLORREF m_clearColour = 0;
};

// Reports a cell's frame as the cell, so the whole cell takes a click and the hover.
class XmlDesignSwatchHitTest : public UiGdi::PhotowellHitTest {
public:
    using UiGdi::PhotowellHitTest::PhotowellHitTest;
    int HitTestClientPoint(const CPoint& client, int& index) override;
};

class XmlDesignSwatchSelectTool : public UiGdi::AlbumSelectTool, public UiGdi::AlbumGdiHelper {
public:
    XmlDesignSwatchSelectTool(UiGdi::AlbumWnd* wnd, UiGdi::PhotowellMode* mode)
        : UiGdi::AlbumSelectTool(wnd, mode), UiGdi::AlbumGdiHelper(wnd->GetUPP())
    {
    }
    void CreateHitTest() override;
};

class XmlDesignSwatch : public UiGdi::AlbumWnd, public OUIBroadcast, public XmlDesignSyncBitmapCacheObserver {
public:
    // Joins the design wizard's command group.
    XmlDesignSwatch();
    ~XmlDesignSwatch() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostScroll() override;

    void SetClearColour(COLORREF colour);
    bool GetBackgroundColour(COLORREF& colour) const;
    void SetBackgroundColour(COLORREF colour);

    // One cell per design object of the category (collections give their members, in order),
    // each the active page with that object; nothing changes without a category, a directory or
    // an active page.
    virtual void FillFromDirectory(RegistryKeyTree* category);
    // One cell per page of the open design, in page order; cells of pages still there keep their
    // previews.
    virtual void SyncWithPages();
    virtual void StartRendering();
    virtual void StopRendering();
    virtual void DeleteAllCells();
    virtual void RerenderCell(int index, bool clearFirst);
    virtual void DeleteCell(int index);
    virtual bool FindCellByName(const CString& name, int& index);

    // Whether the category's directory holds an object of exactly that name.
    static bool DirectoryContains(RegistryKeyTree* category, const CString& name);
    // Over the window's frame (its scroll bar) but not its client area.
    bool IsInFrameArea(const CPoint& screen) const;

    XmlDesignSwatchCell* GetCell(int index) const;
    int GetCellCount() const { return GetItemCount(); }
    // The cell the user chose: the last selected one, else the current one; null for none.
    XmlDesignSwatchCell* GetChosenCell() const;
    // Selects that cell alone and shows it; the parent is not told.
    void SelectCell(int index);
    void ClearSelection();

    // The renderer thread while rendering, else null.
    XmlDesignASyncRenderer* GetPreviewRenderer() const { return m_renderer.get(); }
    XmlDesignSwatchContentHelper* GetSwatchContentHelper() const;
    XmlDesignSwatchRenderer* GetSwatchRenderer() const;

    // Framework units and pixels; the cell's picture and border insets.
    CRect ToPixels(const CRect& units) const;
    CRect ToUnits(const CRect& pixels) const;
    static CRect InsetCell(const CRect& rect);
    static CRect InsetBorder(const CRect& rect);
    const CSize& GetCellSize() const { return m_cellSize; }
    // The layout's cell rectangle of cell index, in pixels of the content, less the inset.
    CRect GetCellPreviewRect(int index) const;

    void OnBitmapsLoaded(const std::vector<GUID>& ids) override { OnImagesLoaded(ids); }
    void OnBitmapsCancelled(const std::vector<GUID>& ids) override { OnImagesLoaded(ids); }
    void OnImagesLoaded(const std::vector<GUID>& ids);

protected:
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnTimer(UINT_PTR id);
    void OnMouseMove(UINT flags, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    LRESULT OnRenderDone(WPARAM ok, LPARAM key);
    LRESULT OnWheelQuery(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Moves the pending requests of the visible cells to the front of the renderer's queue.
    void RequestVisible();
    static XmlObjectDir* CategoryDirectory(RegistryKeyTree* category);

    CSize m_cellSize{125, 95};
    std::unique_ptr<XmlDesignASyncRenderer> m_renderer;
    // Sequence stamps of the last result taken for each cell's key: later stamps are newer.
    std::map<int, std::uint64_t> m_resultStamps;
    COLORREF m_backgroundColour = RGB(255, 255, 255);
    UINT_PTR m_leaveTimer = 0;
    bool m_observing = false;
};
