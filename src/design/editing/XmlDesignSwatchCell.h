#pragma once
// XmlDesignSwatchCell: one cell of a design gallery (XmlDesignSwatch): a page of the open design,
// the preview rendered of it and the cell rectangle the preview was made for. It draws the busy
// picture until its first preview arrives, then the preview, drawn pixel for pixel while the cell
// keeps the size it was rendered for and fitted to the cell after a resize.
// XmlDesignPageSwatchCell: the cell that shows its page as it is, or as it would look with one
// design object of the library: a template (its layout for the page's position), a layout or a
// background (the background alone). XmlDesignSwatchCellRendererRequest: a render request of the
// gallery's renderer thread that remembers the cell rectangle it was made for.
#include "outside/uigdi/PhotowellItem.h"
#include "src/design/render/XmlDesignASyncRenderer.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/imaging/LtUserMemBitmap.h"

class XmlDesignSwatch;
class XmlObject;

class XmlDesignSwatchCellRendererRequest : public XmlDesignASyncRendererRequest {
public:
    XmlDesignSwatchCellRendererRequest(const XmlDesignRenderer::DrawObjects& objects, const XmlDesignRendererInfo& info,
                                       INT_PTR ownerKey, const CRect& cellRect)
        : XmlDesignASyncRendererRequest(objects, info, ownerKey), m_cellRect(cellRect)
    {
    }
    // Pixels: the inner cell rectangle the request was made for.
    const CRect& GetCellRect() const { return m_cellRect; }

private:
    CRect m_cellRect;
};

class XmlDesignSwatchCell : public UiGdi::PhotowellItem {
public:
    // Holds a reference to the page, which may be null.
    explicit XmlDesignSwatchCell(XmlDesignWizardPage* page);
    ~XmlDesignSwatchCell() override;

    void RenderCell(UiGdi::AlbumRenderer* renderer, const CRect& rect, const CRect& clip) override;
    // A result the gallery accepted, shared or copied; without a request the preview goes and the
    // cell shows the busy picture again. The preview is kept at 32 bits with opaque alpha when the
    // result had no alpha.
    virtual void TakeRenderResult(XmlDesignASyncRendererRequest* request, bool copy);
    // A request for the inner cell rectangle (pixels), or null when the cell cannot be rendered.
    virtual XmlDesignASyncRendererRequest* MakeRenderRequest(const CRect& pixels) = 0;
    virtual void SubmitRenderRequest(XmlDesignASyncRendererRequest* request) = 0;
    // Drops the cell's pending and finished requests.
    virtual void CancelRenderRequest();
    Kernel::CPtr<LtUserMemBitmap> GetPreview() const { return m_preview; }
    // Where the picture goes inside area.
    virtual void GetContentRect(CRect& out, const CRect& area) = 0;
    // The library object the cell shows its page with; null for the page as it is.
    virtual XmlObject* GetDesignObject() const { return nullptr; }

    XmlDesignWizardPage* GetPage() const { return m_page.GetPtr(); }
    const CRect& GetRenderedRect() const { return m_renderedRect; }
    void SetShowBusyImage(BOOL show) { m_showBusyImage = show; }
    XmlDesignSwatch* GetSwatch() const;
    // The cell's index among the gallery's cells: its requests' owner key; -1 outside a gallery.
    int GetIndex() const;

private:
    Kernel::CPtr<XmlDesignWizardPage> m_page;
    Kernel::CPtr<LtUserMemBitmap> m_preview;
    CRect m_renderedRect;
    BOOL m_showBusyImage = TRUE;
};

class XmlDesignPageSwatchCell : public XmlDesignSwatchCell {
public:
    // The page with a template, layout or background of the library (not owned).
    XmlDesignPageSwatchCell(XmlDesignWizardPage* page, XmlObject* designObject);
    explicit XmlDesignPageSwatchCell(XmlDesignWizardPage* page) : XmlDesignPageSwatchCell(page, nullptr) {}

    XmlDesignASyncRendererRequest* MakeRenderRequest(const CRect& pixels) override;
    void SubmitRenderRequest(XmlDesignASyncRendererRequest* request) override;
    void GetContentRect(CRect& out, const CRect& area) override;
    XmlObject* GetDesignObject() const override { return m_designObject; }

    // Changes a snapshot of the page to the cell's design object.
    virtual void FillSnapshot(XmlDesignWizardPageDrawObjects& snapshot);
    virtual int GetResampleMode() { return 0; }
    virtual int GetPhotoQuality(int stage) { return stage == 1 ? 3 : 0; }
    // The layout position of a template's multi-layout the page takes: the page's own index,
    // kept within the multi-layout's layouts.
    int TemplatePageIndex(const CString& multiLayoutName) const;

private:
    XmlObject* m_designObject;
    // Photos not decoded yet are drawn as the cache's loading picture while they load.
    int m_renderTag = 1;
};
