/*
 * Turns a page into a gallery picture in two stages: MakeRenderRequest snapshots the page, swaps
 * in the cell's design object and packs the draw objects into a request, which SubmitRenderRequest
 * queues for the gallery's renderer. TakeRenderResult later stores the finished bitmap, and
 * RenderCell paints it, or the busy picture, centred in the cell. Requests are keyed by the cell's
 * current index, so a cell must already be among the gallery's items when it makes one, and must
 * cancel while that index still holds.
 */
#include "src/design/editing/XmlDesignSwatchCell.h"

#include "outside/burn/XmlObjectCollection.h"
#include "outside/burn/XmlObjectDir.h"
#include "outside/uigdi/PhotowellMode.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/model/XmlDesignBackground.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/design/render/XmlDesignDrawObject.h"
#include "src/design/wizard/DesignUnits.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/TransformBlit.h"

namespace {

template <class T>
T* Find(XmlObjectDir* directory, const CString& name)
{
    // A null directory and an object of another type both give null, so callers need one test
    // only.
    return directory ? dynamic_cast<T*>(directory->GetObjectFromName(name)) : nullptr;
}

constexpr AlphaColorRef kOpaque = 0xFF000000;

} // namespace

// --- XmlDesignSwatchCell ----------------------------------------------------------------------

XmlDesignSwatchCell::XmlDesignSwatchCell(XmlDesignWizardPage* page) : m_page(page) {}

XmlDesignSwatchCell::~XmlDesignSwatchCell() = default;

XmlDesignSwatch* XmlDesignSwatchCell::GetSwatch() const
{
    return dynamic_cast<XmlDesignSwatch*>(GetWnd());
}

// Looked up on each call instead of stored, so the answer follows insertions and deletions; a key
// taken earlier may by then name another cell.
int XmlDesignSwatchCell::GetIndex() const
{
    XmlDesignSwatch* swatch = GetSwatch();
    return swatch ? swatch->GetMode()->FindItem(this) : -1;
}

void XmlDesignSwatchCell::TakeRenderResult(XmlDesignASyncRendererRequest* request, bool copy)
{
    // The old preview goes first, so a null request or one without a result leaves the cell with
    // none.
    m_preview = nullptr;
    if (request && request->GetResult())
        m_preview = copy ? request->GetResult()->Clone() : request->GetResult();
    // A null request or one of another class leaves an empty rectangle; RenderCell then finds no
    // size match and fits the picture instead of drawing it at its own size.
    const auto* cellRequest = dynamic_cast<XmlDesignSwatchCellRendererRequest*>(request);
    m_renderedRect = cellRequest ? cellRequest->GetCellRect() : CRect();
    if (m_preview && m_preview->GetBitsPerPixel() != 32) {
        // A result without alpha is opaque everywhere.
        m_preview->ChangeBitsPerPixel(32, 0);
        SetAlpha32(m_preview.GetPtr(), nullptr, 255);
    }
    SetHasPreview(m_preview ? TRUE : FALSE);
    if (XmlDesignSwatch* swatch = GetSwatch(); swatch && swatch->GetSafeHwnd())
        swatch->Invalidate(TRUE);
}

void XmlDesignSwatchCell::CancelRenderRequest()
{
    XmlDesignSwatch* swatch = GetSwatch();
    XmlDesignASyncRenderer* renderer = swatch ? swatch->GetPreviewRenderer() : nullptr;
    if (!renderer)
        return;
    // The key is the cell's index at this moment, so this has to run before the cell leaves the
    // gallery or its neighbours are renumbered.
    const INT_PTR key = GetIndex();
    renderer->RemoveFinished(key);
    renderer->RemovePending(key);
}

void XmlDesignSwatchCell::RenderCell(UiGdi::AlbumRenderer* renderer, const CRect& rect, const CRect& clip)
{
    XmlDesignSwatch* swatch = GetSwatch();
    if (!swatch || !renderer)
        return;
    // The album passes framework units, while the bitmap calls below need pixels; the border call
    // at the end converts back.
    const CRect cell = swatch->ToPixels(rect);
    const CRect inner = XmlDesignSwatch::InsetCell(cell);
    CRect content;
    GetContentRect(content, inner);
    Kernel::CPtr<LtUserMemBitmap> target = XmlDesignDrawObject::WrapTarget(*renderer->GetRC());
    if (!target)
        return;
    COLORREF background = 0;
    // Filled only behind a real preview; the busy picture goes straight over what is already on
    // the surface. The OR sets the top byte that a COLORREF leaves zero: 0x00FFFFFF becomes
    // 0xFFFFFFFF.
    if (swatch->GetBackgroundColour(background) && m_preview)
        FillRect32(target.GetPtr(), &inner, kOpaque | background);
    LtUserMemBitmap* picture = m_preview.GetPtr();
    if (!picture && m_showBusyImage && swatch->GetSwatchContentHelper())
        picture = swatch->GetSwatchContentHelper()->GetBusyImage();
    if (picture && picture->GetWidth() > 0 && picture->GetHeight() > 0) {
        // Sizes are compared, not positions, because scrolling moves a cell without making its
        // preview stale. On a match the content rectangle takes the picture's own size, so a 90 x
        // 70 picture maps one to one and is not resampled to another size.
        if (inner.Size() == m_renderedRect.Size())
            content = CRect(content.TopLeft(), CSize(picture->GetWidth(), picture->GetHeight()));
        const CPoint centre = cell.CenterPoint();
        content.OffsetRect(centre.x - content.CenterPoint().x, centre.y - content.CenterPoint().y);
        const CRect source(0, 0, picture->GetWidth(), picture->GetHeight());
        CRect drawn;
        // Only the drawn area is clipped to the inner cell; the mapping still uses the whole
        // content rectangle, so a large picture is cropped, not squeezed. With a 100-wide picture
        // at 10 to 110 and the inner cell starting at 20, drawing starts at source column 10.
        drawn.IntersectRect(&content, &inner);
        const O2DLtGeneral toSource = O2DLtGeneral(source, content).GetInverse();
        TransformBlend32(target.GetPtr(), drawn, picture, toSource, ShrinkFilterOptions(source, content));
    }
    UiGdi::PhotowellMode* mode = swatch->GetMode();
    const int index = mode->FindItem(this);
    const UiGdi::AlbumSelectTool* tool = mode->GetActiveTool();
    const bool focusedCurrent = mode->GetCurrentItem() == index && swatch->HasFocus();
    // The plain shadow border is left off cells that are selected, hit by the pointer, or current
    // while the gallery has the focus.
    if (!mode->IsSelected(index) && tool && tool->GetHitItem() != index && !focusedCurrent) {
        const int upp = swatch->GetUPP();
        const COLORREF shadow = swatch->GetContentHelper()->GetBorderShadowColour();
        swatch->GetContentHelper()->ClearBorder(renderer->GetRC(), swatch->ToUnits(XmlDesignSwatch::InsetBorder(cell)),
                                                CSize(upp, upp), shadow, shadow, clip);
    }
}

// --- XmlDesignPageSwatchCell ------------------------------------------------------------------

XmlDesignPageSwatchCell::XmlDesignPageSwatchCell(XmlDesignWizardPage* page, XmlObject* designObject)
    : XmlDesignSwatchCell(page), m_designObject(designObject)
{
}

// A multi-layout of 3 gives page index 5 position 2. A negative page index gives 0, and so does an
// empty multi-layout, where the limit is -1 before the last max. If the name is not found, the
// page index is returned without an upper limit.
int XmlDesignPageSwatchCell::TemplatePageIndex(const CString& multiLayoutName) const
{
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (!wizard)
        return 0;
    int index = std::max(0, wizard->GetPageIndex(GetPage()));
    if (const auto* multi = Find<XmlObjectCollection>(wizard->GetMultiLayoutsDir(), multiLayoutName);
        multi && index >= multi->GetNumObjects())
        index = multi->GetNumObjects() - 1;
    return std::max(0, index);
}

void XmlDesignPageSwatchCell::FillSnapshot(XmlDesignWizardPageDrawObjects& snapshot)
{
    if (!m_designObject)
        return;
    if (const auto* layout = dynamic_cast<const XmlDesignLayout*>(m_designObject))
        snapshot.SetLayoutName(layout->GetName());
    // A template names a multi-layout, so the page's position decides which of its layouts the
    // snapshot gets.
    if (const auto* designTemplate = dynamic_cast<const XmlDesignTemplate*>(m_designObject))
        snapshot.FillFromTemplate(designTemplate, TemplatePageIndex(designTemplate->GetLayout()));
    if (const auto* background = dynamic_cast<const XmlDesignBackground*>(m_designObject))
        snapshot.SetBackgroundName(background->GetName());
}

XmlDesignASyncRendererRequest* XmlDesignPageSwatchCell::MakeRenderRequest(const CRect& pixels)
{
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    XmlDesignSwatch* swatch = GetSwatch();
    XmlDesignWizardPage* page = GetPage();
    // A running renderer is required even to build a request, since its stop event goes into the
    // request's info.
    if (!wizard || !swatch || !swatch->GetPreviewRenderer() || !page)
        return nullptr;
    XmlDesignWizardPageDrawObjects snapshot(page);
    FillSnapshot(snapshot);
    // Looked up after FillSnapshot, because the design object may have changed the layout name in
    // the snapshot.
    const XmlDesignLayout* layout = Find<XmlDesignLayout>(wizard->GetLayoutsDir(), snapshot.GetLayoutName());
    if (!layout)
        return nullptr;
    XmlDesignWizardPage::DrawObjects built;
    BuildDrawObjects(snapshot, built);
    SortDrawObjects(layout, built);
    // Stays empty when the page has no layout object, which the emptiness test below turns into a
    // null request.
    const CRect pageRect = page->GetLayoutObject() ? page->GetLayoutObject()->GetUnitsClipRect(DesignUnitsPerInch)
                                                   : CRect();
    if (dynamic_cast<const XmlDesignBackground*>(m_designObject)) {
        // Walking backwards keeps the positions still to be visited valid after an erase. For 3
        // objects i takes 2, 1 and 0, and the test before the decrement ends the loop without
        // going below zero.
        for (std::size_t i = built.size(); i-- > 0;)
            if (!dynamic_cast<XmlDesignBackground*>(built[i].GetPtr()))
                built.erase(built.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The page is measured at 96 pixels per inch, so 8 x 10 inches is 768 x 960, then fitted to
    // the cell and moved to the origin because the result is a bitmap of its own: (12, 0, 103, 85)
    // becomes (0, 0, 91, 85).
    CRect device = FitRectInRect(MakeUnitScale(DesignUnitsPerInch, 96).ApplyTo(pageRect), pixels, FALSE);
    device.OffsetRect(-device.TopLeft());
    if (pageRect.IsRectEmpty() || device.IsRectEmpty())
        return nullptr;
    XmlDesignRendererInfo info(layout->GetUnitsSize(DesignUnitsPerInch), device, pageRect, GetResampleMode(),
                               GetPhotoQuality(0), GetPhotoQuality(1), DesignUnitsPerInch, m_renderTag,
                               swatch->GetPreviewRenderer()->GetStopEvent());
    info.SetCropToContent(0);
    XmlDesignRenderer::DrawObjects objects;
    for (const auto& object : built)
        objects.push_back(object.GetPtr());
    // The caller owns the new request until it hands it to SubmitRenderRequest. The cell rectangle
    // travels along so that TakeRenderResult can record the size the preview was made for.
    return new XmlDesignSwatchCellRendererRequest(objects, info, GetIndex(), pixels);
}

// Takes ownership in either case: the request goes to the renderer or is deleted here, so the
// caller must not use it afterwards. A null request is harmless.
void XmlDesignPageSwatchCell::SubmitRenderRequest(XmlDesignASyncRendererRequest* request)
{
    XmlDesignSwatch* swatch = GetSwatch();
    if (request && swatch && swatch->GetPreviewRenderer())
        swatch->GetPreviewRenderer()->AddRequest(request, true);
    else
        delete request;
}

// With a preview the shape comes from the page's layout, not from the bitmap, and out stays empty
// if there is no layout. RenderCell replaces this rectangle's size when the preview still matches
// the cell.
void XmlDesignPageSwatchCell::GetContentRect(CRect& out, const CRect& area)
{
    out.SetRectEmpty();
    if (GetPreview()) {
        const XmlDesignLayout* layout = GetPage() ? GetPage()->GetLayoutObject() : nullptr;
        if (layout)
            out = FitRectInRect(layout->GetUnitsClipRect(layout->GetDpi()), area, FALSE);
        return;
    }
    XmlDesignSwatch* swatch = GetSwatch();
    const LtUserMemBitmap* busy = swatch && swatch->GetSwatchContentHelper()
                                      ? swatch->GetSwatchContentHelper()->GetBusyImage()
                                      : nullptr;
    if (busy)
        out = FitRectInRect(CRect(0, 0, busy->GetWidth(), busy->GetHeight()), area, FALSE);
}
