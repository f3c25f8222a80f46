#include "src/design/print/XmlDesignPrintItem.h"

#include "outside/2d/O2DLt.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/host/WaitCursor.h"
#include "platform/uihost/printing/ViewPrinting.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/print/XmlDesignPrintInfo.h"
#include "src/design/render/XmlDesignASyncRenderer.h"
#include "src/design/render/XmlDesignDrawObject.h"
#include "src/design/wizard/DesignUnits.h"
#include "src/design/wizard/XmlDesignWizardPageDrawObjects.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"
#include "src/output/PrintPlacement.h"
#include "src/output/PrintPropSheet.h"
#include "src/output/PrintPropSheetPreview.h"

#include <algorithm>
#include <cmath>

namespace {

int Nearest(double value) { return static_cast<int>(std::lround(value)); }

// The edges of one axis: every side-th pixel of the printer, ending at its last, and the render
// pixels and design units each edge falls on.
struct Edges {
    std::vector<int> printer;
    std::vector<int> device;
    std::vector<int> design;
};

Edges ComputeEdges(int printer, int render, int design, int side)
{
    Edges edges;
    for (int at = 0;; at = std::min(at + side, printer)) {
        edges.printer.push_back(at);
        const int device = printer > 0 ? Nearest(static_cast<double>(at) * render / printer) : 0;
        edges.device.push_back(device);
        edges.design.push_back(render > 0 ? Nearest(static_cast<double>(device) * design / render) : 0);
        if (at >= printer)
            break;
    }
    return edges;
}

// The layout's size at that resolution per axis.
CSize LayoutSizeAt(const XmlDesignLayout& layout, const CSize& dpi)
{
    return CSize(layout.GetUnitsSize(dpi.cx).cx, layout.GetUnitsSize(dpi.cy).cy);
}

// The list as the renderer takes it; the request references each object itself.
XmlDesignRenderer::DrawObjects Plain(const XmlDesignWizardPage::DrawObjects& list)
{
    XmlDesignRenderer::DrawObjects objects;
    for (const auto& object : list)
        objects.push_back(object.GetPtr());
    return objects;
}

// The job's page: its paper and printable rectangles, the paper's offset and the resolution.
struct PageGeometry {
    CRect paper;
    CRect printable;
    CPoint offset;
    CSize dpi;

    static PageGeometry Of(PrintInfo& job)
    {
        PageGeometry page;
        int dpiX = 0, dpiY = 0;
        job.GetPrinterRects(page.paper, page.printable, page.offset, dpiX, dpiY);
        page.dpi = CSize(dpiX, dpiY);
        return page;
    }

    // Where a design page of that size in printer pixels goes, in the printable area's
    // coordinates: whole, scaled down when the paper is smaller, centred on the sheet.
    CRect Place(const CSize& content) const
    {
        const O2DDblRect area(offset.x, offset.y, offset.x + printable.Width(), offset.y + printable.Height());
        const O2DDblRect place = PrintPlacement::FitOnSheet(O2DDblSize(content.cx, content.cy),
                                                            O2DDblSize(paper.Width(), paper.Height()), area);
        const CPoint corner(Nearest(place.left) - offset.x, Nearest(place.top) - offset.y);
        return CRect(corner, CSize(Nearest(place.Width()), Nearest(place.Height())));
    }
};

// A 32-bit picture over white paper, for contexts that take no alpha.
Kernel::CPtr<LtUserMemBitmap> OverWhite(const Kernel::CPtr<LtUserMemBitmap>& picture)
{
    if (!picture || picture->GetBitsPerPixel() != 32)
        return picture;
    Kernel::CPtr<LtUserMemBitmap> paper(new LtUserMemBitmap);
    const CSize size(picture->GetWidth(), picture->GetHeight());
    if (!paper->Create(size, 24, picture->GetColourOrder(), picture->GetViewPerspective()))
        return picture;
    FillRect24(paper.GetPtr(), nullptr, RGB(255, 255, 255));
    TransformBlend32To24(paper.GetPtr(), CRect(CPoint(0, 0), size), picture.GetPtr(), O2DLtTranslate(0, 0),
                         ShrinkFilterOptions());
    return paper;
}

} // namespace

std::vector<DesignPrintTile> ComputeDesignPrintTiles(const CSize& printerSize, const CSize& renderSize,
                                                     const CSize& designSize, int tileSide)
{
    std::vector<DesignPrintTile> tiles;
    if (printerSize.cx <= 0 || printerSize.cy <= 0 || tileSide <= 0)
        return tiles;
    const Edges x = ComputeEdges(printerSize.cx, renderSize.cx, designSize.cx, tileSide);
    const Edges y = ComputeEdges(printerSize.cy, renderSize.cy, designSize.cy, tileSide);
    for (std::size_t i = 0; i + 1 < x.printer.size(); ++i)
        for (std::size_t j = 0; j + 1 < y.printer.size(); ++j)
            tiles.push_back(DesignPrintTile{CRect(x.printer[i], y.printer[j], x.printer[i + 1], y.printer[j + 1]),
                                            CRect(x.device[i], y.device[j], x.device[i + 1], y.device[j + 1]),
                                            CRect(x.design[i], y.design[j], x.design[i + 1], y.design[j + 1])});
    return tiles;
}

XmlDesignPrintItem::XmlDesignPrintItem(XmlDesignWizardPage* page) : m_designPage(page) {}

XmlDesignPrintItem::~XmlDesignPrintItem() = default;

XmlDesignPrintInfo* XmlDesignPrintItem::GetDesignJob() const { return dynamic_cast<XmlDesignPrintInfo*>(GetPrintJob()); }

int XmlDesignPrintItem::GetPageIndex() const
{
    const XmlDesignPrintInfo* job = GetDesignJob();
    if (job == nullptr)
        return -1;
    for (int i = 0; i < job->GetBuiltPageCount(); ++i) {
        const XmlDesignPrintItem* item = job->GetDesignItemAt(i);
        if (item == nullptr)
            return -1;
        if (item == this)
            return i;
    }
    return -1;
}

void XmlDesignPrintItem::Draw(CDC* dc, CPrintInfo* info)
{
    PrintInfoPageItem::Draw(dc, info);
    if (GetDesignJob() == nullptr)
        return;
    ReleasePreviousBitmap();
    PrepareUnlessPreview();
    PrintDraw(dc, info);
}

void XmlDesignPrintItem::ReleasePreviousBitmap()
{
    XmlDesignPrintInfo* job = GetDesignJob();
    if (job == nullptr || job->GetPreviewing())
        return;
    const int index = GetPageIndex();
    if (index > 0)
        if (XmlDesignPrintItem* previous = job->GetDesignItemAt(index - 1))
            previous->ReleasePrintBitmap();
}

void XmlDesignPrintItem::PrepareUnlessPreview()
{
    const XmlDesignPrintInfo* job = GetDesignJob();
    if (job != nullptr && !job->GetPreviewing())
        PrepareDrawObjects();
}

CSize XmlDesignPrintItem::GetRenderDpi() const
{
    int x = m_outputResolution.cx;
    int y = m_outputResolution.cy;
    if (x > y) {
        if (x > MaxRenderDpi) {
            y = Nearest(static_cast<double>(y) / x * MaxRenderDpi);
            x = MaxRenderDpi;
        }
    } else if (y > MaxRenderDpi) {
        x = Nearest(static_cast<double>(x) / y * MaxRenderDpi);
        y = MaxRenderDpi;
    }
    return CSize(x, y);
}

void XmlDesignPrintItem::BuildPageDrawObjects(XmlDesignWizardPage::DrawObjects& list) const
{
    // Mode 0: no placeholder labels, on paper as in the preview.
    XmlDesignWizardPageDrawObjects snapshot(m_designPage);
    snapshot.SetDrawMode(0);
    BuildDrawObjects(snapshot, list);
    SortDrawObjects(m_designPage->GetLayoutObject(), list);
}

void XmlDesignPrintItem::PrepareDrawObjects()
{
    const XmlDesignLayout* layout = m_designPage != nullptr ? m_designPage->GetLayoutObject() : nullptr;
    XmlDesignPrintInfo* job = GetDesignJob();
    if (!m_drawObjects.empty() || layout == nullptr || job == nullptr)
        return;
    const CSize designSize = layout->GetUnitsSize(DesignUnitsPerInch);
    const CRect design(CPoint(0, 0), designSize);
    const CRect device(CPoint(0, 0), LayoutSizeAt(*layout, GetRenderDpi()));
    CWaitCursor wait;
    BuildPageDrawObjects(m_drawObjects);
    XmlDesignRendererInfo info(designSize, device, design, GetResampleMode(), GetPhotoQuality(0, 0), GetPhotoQuality(1, 0),
                               DesignUnitsPerInch, 0, job->GetRenderer()->GetStopEvent());
    info.SetCropToContent(0);
    // Each object's own bitmap is now at the render resolution; the tiles only composite.
    for (const auto& object : m_drawObjects)
        for (int part = 0; part < object->GetPartCount(); ++part)
            object->RenderPart(info, part);
}

void XmlDesignPrintItem::PrintDraw(CDC* dc, CPrintInfo* info)
{
    const XmlDesignPrintInfo* job = GetDesignJob();
    if (job != nullptr && job->GetPreviewing()) {
        PreviewDraw(dc, info);
        return;
    }
    if (m_drawObjects.empty())
        return;
    PrintTiles(dc);
    // The next page builds its own.
    ReleaseDrawObjects();
}

void XmlDesignPrintItem::PrintTiles(CDC* dc)
{
    XmlDesignPrintInfo* job = GetDesignJob();
    const XmlDesignLayout* layout = m_designPage != nullptr ? m_designPage->GetLayoutObject() : nullptr;
    if (job == nullptr || layout == nullptr || dc == nullptr)
        return;
    const PageGeometry page = PageGeometry::Of(*job);
    const CSize designSize = layout->GetUnitsSize(DesignUnitsPerInch);
    const CRect placed = page.Place(LayoutSizeAt(*layout, m_outputResolution));
    const CSize printerSize = placed.Size();
    const CSize renderSize = LayoutSizeAt(*layout, GetRenderDpi());
    const XmlDesignRenderer::DrawObjects objects = Plain(m_drawObjects);
    for (const DesignPrintTile& tile : ComputeDesignPrintTiles(printerSize, renderSize, designSize, m_tileSize.cx)) {
        if (tile.device.IsRectEmpty() || tile.design.IsRectEmpty())
            continue;
        const CRect device(CPoint(0, 0), tile.device.Size());
        XmlDesignRendererInfo tileInfo(designSize, device, tile.design, GetResampleMode(), GetPhotoQuality(0, 0),
                                       GetPhotoQuality(1, 0), DesignUnitsPerInch, 0, job->GetRenderer()->GetStopEvent());
        tileInfo.SetCropToContent(0);
        m_printBitmap = nullptr;
        // Synchronous: the result reaches this item through the job before AddRequest returns.
        job->SetPrintingItem(this);
        job->GetRenderer()->AddRequest(new XmlDesignASyncRendererRequest(objects, tileInfo, 0), false);
        job->SetPrintingItem(nullptr);
        if (!m_printBitmap)
            continue;
        CRect place = tile.printer;
        place.OffsetRect(placed.left, placed.top);
        if (m_printBitmap->GetBitsPerPixel() != 24)
            m_printBitmap->ChangeBitsPerPixel(24, CRF_QUALITY);
        DrawBitmapResampled(dc, m_printBitmap, place);
    }
}

void XmlDesignPrintItem::PreviewDraw(CDC* dc, CPrintInfo*)
{
    XmlDesignPrintInfo* job = GetDesignJob();
    const XmlDesignLayout* layout = m_designPage != nullptr ? m_designPage->GetLayoutObject() : nullptr;
    if (job == nullptr || dc == nullptr)
        return;
    const PageGeometry page = PageGeometry::Of(*job);
    if (m_previewBitmap && layout != nullptr) {
        DrawBitmap(dc, m_previewBitmap, page.Place(LayoutSizeAt(*layout, m_outputResolution)));
        return;
    }
    // Until the page's preview arrives: the rendering picture at its own size, centred.
    Kernel::CPtr<LtUserMemBitmap> picture = OverWhite(job->GetRenderingPicture());
    if (!picture)
        return;
    const CSize size(Nearest(picture->GetWidth() * m_outputResolution.cx / 96.0),
                     Nearest(picture->GetHeight() * m_outputResolution.cy / 96.0));
    const CPoint corner(page.printable.left + (page.printable.Width() - size.cx) / 2,
                        page.printable.top + (page.printable.Height() - size.cy) / 2);
    DrawBitmap(dc, picture, CRect(corner, size));
}

void XmlDesignPrintItem::RequestPreview()
{
    XmlDesignPrintInfo* job = GetDesignJob();
    const XmlDesignLayout* layout = m_designPage != nullptr ? m_designPage->GetLayoutObject() : nullptr;
    PrintPropSheet* sheet = job != nullptr ? job->GetPrintSheet() : nullptr;
    PrintPropSheetPreview* preview = sheet != nullptr ? sheet->GetPreviewView() : nullptr;
    if (layout == nullptr || preview == nullptr)
        return;
    const PageGeometry page = PageGeometry::Of(*job);
    if (page.dpi.cx <= 0 || page.dpi.cy <= 0)
        return;
    const CSize screen(static_cast<int>(page.printable.Width() / (page.dpi.cx / 96.0)),
                       static_cast<int>(page.printable.Height() / (page.dpi.cy / 96.0)));
    const CRect shown = preview->GetPageScreenRect(0);
    if (shown.Width() == m_lastPreviewRect.Width() && shown.Height() == m_lastPreviewRect.Height())
        return;
    if (screen.cx <= 0 || screen.cy <= 0)
        return;
    const double scale = std::max(static_cast<double>(shown.Height()) / screen.cy,
                                  static_cast<double>(shown.Width()) / screen.cx);
    const CSize designSize = layout->GetUnitsSize(DesignUnitsPerInch);
    const CRect design(CPoint(0, 0), designSize);
    const CSize at96 = layout->GetUnitsSize(96);
    const CRect device(0, 0, Nearest(at96.cx * scale), Nearest(at96.cy * scale));
    XmlDesignWizardPage::DrawObjects built;
    BuildPageDrawObjects(built);
    if (!device.IsRectEmpty() && !design.IsRectEmpty()) {
        XmlDesignRendererInfo info(designSize, device, design, GetResampleMode(), GetPhotoQuality(0, 1),
                                   GetPhotoQuality(1, 1), DesignUnitsPerInch, 0, job->GetRenderer()->GetStopEvent());
        info.SetCropToContent(0);
        XmlDesignASyncRenderer* renderer = job->GetRenderer();
        if (m_previewBitmap || GetPageIndex() + 1 != job->GetCurrentPage()) {
            renderer->RemovePending(GetOwnerKey());
            renderer->RemoveFinished(GetOwnerKey());
        }
        renderer->AddRequest(new XmlDesignASyncRendererRequest(Plain(built), info, GetOwnerKey()), true);
        m_lastPreviewRect = shown;
    }
}

void XmlDesignPrintItem::AcceptRenderResult(XmlDesignASyncRendererRequest& request)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap = request.GetResult();
    if (!bitmap)
        return;
    if (bitmap->GetBitsPerPixel() != 32) {
        bitmap->ChangeBitsPerPixel(32, CRF_QUALITY);
        SetAlpha32(bitmap.GetPtr(), nullptr, 255);
    }
    if (request.GetOwnerKey() == 0) {
        m_printBitmap = bitmap;
        return;
    }
    m_previewBitmap = bitmap;
    XmlDesignPrintInfo* job = GetDesignJob();
    if (job == nullptr || job->GetCurrentPage() != GetPageIndex() + 1)
        return;
    PrintPropSheet* sheet = job->GetPrintSheet();
    if (PrintPropSheetPreview* preview = sheet != nullptr ? sheet->GetPreviewView() : nullptr; preview && preview->m_hWnd)
        preview->Invalidate(TRUE);
}
