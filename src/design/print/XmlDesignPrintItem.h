#pragma once
// XmlDesignPrintItem: the one item of a design print page; it draws its design page. In the
// print sheet it shows the page's preview, rendered in the background at the preview's size (the
// rendering picture until then). On paper it renders the page's draw objects once at the render
// resolution (at most 300 dpi) and then composites and prints the page in tiles of 200 x 200
// printer pixels, so that no page is ever one bitmap.
#include "platform/core/Geometry.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/output/PrintInfoPage.h"

#include <cstdint>
#include <vector>

class XmlDesignASyncRendererRequest;
class XmlDesignPrintInfo;

// One print tile: its printer pixels, the render pixels it is drawn from and the design units
// those show.
struct DesignPrintTile {
    CRect printer;
    CRect device;
    CRect design;
};

// The tiles of a page of that printer size, column by column. Every rectangle is cut from one
// grid of edges per axis, so neighbouring tiles share their edges: no printer pixel is drawn
// twice or left out.
std::vector<DesignPrintTile> ComputeDesignPrintTiles(const CSize& printerSize, const CSize& renderSize,
                                                     const CSize& designSize, int tileSide);

class XmlDesignPrintItem : public PrintInfoPageItem {
public:
    static constexpr int TileSide = 200;
    static constexpr int MaxRenderDpi = 300;

    explicit XmlDesignPrintItem(XmlDesignWizardPage* page);
    ~XmlDesignPrintItem() override;

    void Draw(CDC* dc, CPrintInfo* info) override;
    virtual void PrintDraw(CDC* dc, CPrintInfo* info);
    virtual void PreviewDraw(CDC* dc, CPrintInfo* info);
    // Unless previewing: the previous page's tile bitmap goes when this page starts.
    virtual void ReleasePreviousBitmap();
    virtual void PrepareUnlessPreview();
    // The page's draw objects, rendered once at the render resolution.
    virtual void PrepareDrawObjects();
    // The printer's resolution, the larger axis capped at 300 dpi and the other in proportion.
    virtual CSize GetRenderDpi() const;
    virtual int GetResampleMode() const { return 0; }
    virtual int GetPhotoQuality(int stage, int preview) const { return stage && preview ? 3 : 0; }

    // The page's preview at the sheet's present preview size; nothing when one of that size is
    // on its way or done.
    void RequestPreview();
    void AcceptRenderResult(XmlDesignASyncRendererRequest& request);
    void ReleasePrintBitmap() { m_printBitmap = nullptr; }
    void ReleaseDrawObjects() { m_drawObjects.clear(); }

    XmlDesignWizardPage* GetDesignPage() const { return m_designPage; }
    INT_PTR GetOwnerKey() const { return reinterpret_cast<INT_PTR>(m_designPage); }
    Kernel::CPtr<LtUserMemBitmap> GetPreviewBitmap() const { return m_previewBitmap; }
    Kernel::CPtr<LtUserMemBitmap> GetPrintBitmap() const { return m_printBitmap; }
    const XmlDesignWizardPage::DrawObjects& GetDrawObjects() const { return m_drawObjects; }
    // The stamp of the last preview taken, -1 before any.
    std::uint64_t GetLastStamp() const { return m_lastStamp; }
    void SetLastStamp(std::uint64_t stamp) { m_lastStamp = stamp; }
    static constexpr std::uint64_t NoStamp = static_cast<std::uint64_t>(-1);

    // Renders and prints every tile of the page from the prepared draw objects.
    void PrintTiles(CDC* dc);

private:
    XmlDesignPrintInfo* GetDesignJob() const;
    // The page's draw objects without placeholder labels, in drawing order.
    void BuildPageDrawObjects(XmlDesignWizardPage::DrawObjects& list) const;
    // The page's index among the job's pages; -1 when it is on none.
    int GetPageIndex() const;

    XmlDesignWizardPage* m_designPage;
    Kernel::CPtr<LtUserMemBitmap> m_previewBitmap;
    CSize m_tileSize{TileSide, TileSide};
    Kernel::CPtr<LtUserMemBitmap> m_printBitmap;
    std::uint64_t m_lastStamp = NoStamp;
    CRect m_lastPreviewRect{0, 0, 0, 0};
    XmlDesignWizardPage::DrawObjects m_drawObjects;
};
