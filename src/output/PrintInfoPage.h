#pragma once
// The pages of a paginated print job and the picture slots placed on them. A slot knows its
// album item and its rectangle and draws its picture into any context: the printer's while
// printing, the preview's, whose context maps printer pixels to the screen.
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <vector>

class AlbumItem;
class CDC;
class CPrintInfo;
class PrintInfo;
class PrintInfoCacheItem;
class PrintInfoPage;

class PrintInfoPageItem {
public:
    PrintInfoPageItem() = default;
    virtual ~PrintInfoPageItem();
    PrintInfoPageItem(const PrintInfoPageItem&) = delete;
    PrintInfoPageItem& operator=(const PrintInfoPageItem&) = delete;

    virtual void SetPage(PrintInfoPage* page) { m_page = page; }
    // References the new item, then releases the old one.
    virtual void SetAlbumItem(AlbumItem* item);
    virtual void SetRect(const CRect& rect) { m_rect = rect; }
    virtual void SetOutputResolution(const CSize& resolution) { m_outputResolution = resolution; }
    virtual void SetLayoutResolution(const CSize& resolution) { m_layoutResolution = resolution; }
    virtual void PreparePrinting(CPrintInfo*) {}
    virtual void BeginPrinting(CDC*, CPrintInfo*) {}
    virtual void Draw(CDC* dc, CPrintInfo* info);
    virtual void EndPrinting(CDC*, CPrintInfo*) {}

    AlbumItem* GetAlbumItem() const { return m_item; }
    const CRect& GetRect() const { return m_rect; }
    PrintInfo* GetPrintJob() const;
    // The rectangle in output pixels.
    CRect GetOutputRect() const;
    // The picture's size at its own resolution in output pixels; (0, 0) without a picture.
    CSize GetNaturalImageSize(const PrintInfoCacheItem& entry) const;
    // The fitted picture centred in the slot; FALSE without a picture entry or job.
    BOOL GetImageRect(PrintInfoCacheItem* entry, CRect& rect) const;
    // The fitted picture with room below for the shown captions and the shadow.
    BOOL GetImageRectWithCaptions(PrintInfoCacheItem* entry, CRect& rect) const;
    // Turns the picture a quarter when it then covers strictly more of the frame.
    void UpdateRotation(PrintInfoCacheItem* entry, const CRect& frame) const;
    void UpdateCaptionedRotation(PrintInfoCacheItem* entry) const;

    // The bitmap reduced to the rendering resolution for that rectangle; never enlarged.
    Kernel::CPtr<LtUserMemBitmap> ResampleForOutput(const Kernel::CPtr<LtUserMemBitmap>& bitmap, const CRect& rect) const;
    void DrawCachedImage(CDC* dc, PrintInfoCacheItem* entry, const CRect& rect) const;
    static void DrawBitmap(CDC* dc, const Kernel::CPtr<LtUserMemBitmap>& bitmap, const CRect& dest);
    void DrawBitmapResampled(CDC* dc, const Kernel::CPtr<LtUserMemBitmap>& bitmap, const CRect& dest) const;

    // One tile of a transfer: its pixels in the bitmap and where they land.
    struct Tile {
        CRect source;
        CRect dest;
    };
    // The tiles of a bitmap of that size drawn into dest: each edge between two tiles is mapped
    // once and shared by both, so tiles neither overlap nor leave a gap.
    static std::vector<Tile> GetTiles(CSize bitmapSize, const CRect& dest, int tileSide);

protected:
    // Fills the empty slot grey in a preview of the items page; FALSE when nothing more is drawn.
    BOOL DrawBase(CDC* dc, CPrintInfo* info);

    PrintInfoPage* m_page = nullptr;
    AlbumItem* m_item = nullptr;
    CRect m_rect{0, 0, 0, 0};
    CSize m_outputResolution{0, 0};
    CSize m_layoutResolution{0, 0};
};

class FixedSizePrintItem : public PrintInfoPageItem {
public:
    void Draw(CDC* dc, CPrintInfo* info) override;
};

class TemplatePrintItem : public FixedSizePrintItem {};

class ContactSheetPageItem : public PrintInfoPageItem {
public:
    void Draw(CDC* dc, CPrintInfo* info) override;

    // The measures of the captions and the shadow in output pixels.
    struct Measures {
        int dateLine = 0;
        int titleLine = 0;
        int captionGap = 0;
        CSize shadow{0, 0};
    };
    Measures GetMeasures(PrintInfoCacheItem* entry) const;
    // The date caption's text: day, month and year in the user's short-date order.
    static CString FormatDate(const AlbumItem& item);

    int m_dateSize = 7;    // points
    int m_titleSize = 10;  // points
    int m_captionGap = 3;  // 1/96 inch
    int m_shadowOffset = 7; // 1/96 inch

private:
    void DrawCaption(CDC* dc, PrintInfoCacheItem* entry, const CString& text, const CRect& rect, int lineHeight) const;
};

class PrintInfoPage {
public:
    PrintInfoPage(PrintInfo* job, const CRect& page, const CRect& printable, const CPoint& offset, int dpiX, int dpiY);
    virtual ~PrintInfoPage();
    PrintInfoPage(const PrintInfoPage&) = delete;
    PrintInfoPage& operator=(const PrintInfoPage&) = delete;

    virtual int PreparePrinting(CPrintInfo* info);
    virtual int BeginPrinting(CDC* dc, CPrintInfo* info);
    virtual int Print(CDC* dc, CPrintInfo* info);
    virtual int EndPrinting(CDC* dc, CPrintInfo* info);

    // The page owns the slot.
    void AddItem(PrintInfoPageItem* item);
    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    PrintInfoPageItem* GetItemAt(int index) const
    {
        return index >= 0 && index < GetItemCount() ? m_items[index] : nullptr;
    }
    // The first slot under a point of the sheet (printer pixels from its top-left corner).
    BOOL HitTest(CPoint point, int& index) const;

    PrintInfo* GetPrintJob() const { return m_job; }
    const CRect& GetPageRect() const { return m_pageRect; }
    const CRect& GetPrintableRect() const { return m_printableRect; }
    const CPoint& GetOffset() const { return m_offset; }
    int GetDpiX() const { return m_dpiX; }
    int GetDpiY() const { return m_dpiY; }

private:
    PrintInfo* m_job;
    int m_dpiX;
    int m_dpiY;
    CRect m_pageRect;
    CRect m_printableRect;
    CPoint m_offset;
    CTypedPtrArray<CPtrArray, PrintInfoPageItem*> m_items;
};
