#pragma once
// PrintInfo: one print job: which album items print in which order, on which printer, how many
// copies and which pages, and how the pages are laid out (fixed-size prints, a contact sheet, a
// print template, or a design's pages, which the design print job builds). It paginates on
// demand, owns the cache of loaded pictures and answers a view's print protocol. Counted.
#include "outside/2d/O2DDblSize.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "src/base/RefCount.h"

class AlbumItem;
class CDC;
class CmdItemLock;
class CPrintInfo;
class CWnd;
class OCPrinter;
class PrintInfoCache;
class PrintInfoPage;
class TemplateCategory;

class PrintInfo : public CObject, public RefCount {
    DECLARE_SERIAL(PrintInfo)

public:
    enum LayoutKind { FixedSize = 0, ContactSheet = 1, Template = 2, Design = 3 };
    enum PrintRange { AllPages = 0, CurrentPage = 1, PageRange = 2 };

    PrintInfo();
    ~PrintInfo() override;
    PrintInfo(const PrintInfo&) = delete;
    PrintInfo& operator=(const PrintInfo&) = delete;

    void Serialize(CArchive& ar) override;

    virtual void ResetToDefaults();
    // With keepItemLock FALSE the copy holds no lock on its items (a job kept in an album item).
    virtual void CopyFrom(const PrintInfo* source, BOOL keepItemLock);
    virtual void Initialise(BOOL fromUserSettings);
    virtual void SetOwnerWindow(CWnd* owner) { m_owner = owner; }
    virtual void SetItems(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, BOOL alsoInitial);
    virtual void SetPreviewing(BOOL previewing);
    virtual void SetPageRange(const int range[2]);
    virtual void SetPrintRange(int range) { m_printRange = range; }
    virtual void SetCurrentPage(int page);
    virtual void SetLayoutKind(int kind);
    virtual void SetCopies(int copies) { m_copies = copies; }
    virtual void SetAutoRotate(BOOL on) { m_autoRotate = on; }
    virtual void SetScaleUp(BOOL on) { m_scaleUp = on; }
    virtual void SetRowsColumns(int rows, int columns);
    virtual void SetShowDate(BOOL on) { m_showDate = on; }
    virtual void SetShowTitle(BOOL on) { m_showTitle = on; }
    virtual void SetDropShadow(BOOL on) { m_dropShadow = on; }
    virtual void SetFixedSize(const O2DDblSize& sizeMm);
    virtual void SetTemplateCategory(int index);
    virtual BOOL SetTemplateIndex(int index);
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    virtual void RefreshPrinter();
    virtual BOOL PreparePages(CPrintInfo* info);
    virtual BOOL OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual BOOL OnPrint(CDC* dc, CPrintInfo* info);
    virtual BOOL OnEndPrinting(CDC* dc, CPrintInfo* info);
    virtual void SetItemsPageActive(BOOL active) { m_itemsPageActive = active; }
    // Puts dropped items into the built slots from (page, slot) on; the page count.
    virtual int DropItems(int page, int slot, const CTypedPtrArray<CPtrArray, AlbumItem*>& items);
    virtual PrintInfo* Assign(const PrintInfo* source);
    virtual void LoadFromUserSettings();
    virtual void Paginate();
    virtual void PaginateFixedSize();
    virtual void PaginateContactSheet();
    virtual void PaginateTemplate();
    // The design print job builds its pages here.
    virtual void PaginateDesign() {}
    virtual void LoadPageImages(PrintInfoPage* page);
    virtual void Clear();

    void ResetImages();
    void GetItems(CPtrArray& out) const;
    void GetInitialItems(CPtrArray& out) const;
    // Paginates first.
    void GetPageRange(int range[2]);
    void GetChosenRange(int range[2]) const;
    // Both paginate first, so a job asked before its page range still answers with its pages.
    int GetPageCount();
    PrintInfoPage* GetPageAt(int index);
    // The pages built so far, without paginating: for code run by the pages themselves, which a
    // new pagination would delete under it.
    int GetBuiltPageCount() const { return static_cast<int>(m_pages.GetSize()); }
    PrintInfoPage* GetBuiltPageAt(int index) const
    {
        return index >= 0 && index < GetBuiltPageCount() ? m_pages[index] : nullptr;
    }
    int GetTemplateCategoryCount() const { return static_cast<int>(m_templateCategories.GetSize()); }
    TemplateCategory* GetTemplateCategoryAt(int index) const
    {
        return index >= 0 && index < GetTemplateCategoryCount() ? m_templateCategories[index] : nullptr;
    }
    // The orientation the job prints in whatever its printer is set to (DMORIENT_PORTRAIT or
    // DMORIENT_LANDSCAPE); 0, the start, prints in the printer's own.
    void SetOrientation(short orientation);
    short GetOrientation() const { return m_orientation; }
    // A context on the job's printer; the caller deletes it. Null without a printer.
    HDC CreatePrinterDC();
    // The printer's measuring context, made on first use and kept.
    HDC GetPrinterIC();
    void DeletePrinterIC();
    // Empty rectangles and resolutions 0 without a printer or its context.
    void GetPrinterRects(CRect& page, CRect& printable, CPoint& offset, int& dpiX, int& dpiY);
    void TakeItemLock(const CTypedPtrArray<CPtrArray, AlbumItem*>& items);
    void ReleaseItemLock();
    CmdItemLock* GetItemLock() const { return m_itemLock; }

    BOOL GetAutoRotate() const { return m_autoRotate; }
    BOOL GetScaleUp() const { return m_scaleUp; }
    BOOL GetShowDate() const { return m_showDate; }
    BOOL GetShowTitle() const { return m_showTitle; }
    BOOL GetDropShadow() const { return m_dropShadow; }
    int GetLayoutKind() const { return m_layoutKind; }
    void GetRowsColumns(int& rows, int& columns) const
    {
        rows = m_rows;
        columns = m_columns;
    }
    const O2DDblSize& GetFixedSize() const { return m_fixedSize; }
    const CSize& GetCellGap() const { return m_cellGap; }
    int GetTemplateCategory() const { return m_templateCategory; }
    int GetTemplateIndex() const { return m_templateIndex; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetCopies() const { return m_copies; }
    int GetPrintRange() const { return m_printRange; }
    BOOL GetPreviewing() const { return m_previewing; }
    BOOL GetItemsPageActive() const { return m_itemsPageActive; }
    CPrintInfo* GetCurrentPrintInfo() const { return m_currentPrintInfo; }
    PrintInfoCache* GetCache() const { return m_cache; }
    CWnd* GetOwnerWindow() const { return m_owner; }
    BOOL HasPrinter() const { return m_printer != nullptr; }
    OCPrinter* GetPrinter() const { return m_printer; }
    // The resolution pictures are reduced to before they reach the printer; FALSE when the user
    // sends them whole.
    BOOL GetRenderResolution(CSize& dpi) const;

protected:
    // A page with the printer's measures, appended.
    PrintInfoPage* AddPage(const CRect& page, const CRect& printable, const CPoint& offset, int dpiX, int dpiY);

private:
    // The end of every reset: paginated, all pages, one copy, the first page shown.
    void CommonTail();
    void DeletePages();
    void ReleaseList(CTypedPtrArray<CPtrArray, AlbumItem*>& list);
    // Row-major slots for the items, the page count their count needs.
    template <class Slot, class Place>
    void FillPages(int slotsPerPage, Place place);
    void SerializeItems(CArchive& ar, CTypedPtrArray<CPtrArray, AlbumItem*>& list);

    CWnd* m_owner = nullptr;
    CTypedPtrArray<CPtrArray, AlbumItem*> m_items;
    CTypedPtrArray<CPtrArray, AlbumItem*> m_initialItems;
    int m_pageRange[2] = {0, 0};
    int m_chosenRange[2] = {0, 0};
    int m_printRange = AllPages;
    int m_copies = 0;
    OCPrinter* m_printer = nullptr;
    int m_currentPage = 0;
    int m_layoutKind = ContactSheet;
    CPrintInfo* m_currentPrintInfo = nullptr;
    int m_rows = 0;
    int m_columns = 0;
    BOOL m_showDate = FALSE;
    BOOL m_showTitle = FALSE;
    BOOL m_dropShadow = FALSE;
    BOOL m_autoRotate = FALSE;
    BOOL m_scaleUp = FALSE;
    CSize m_cellGap{30, 30};
    O2DDblSize m_fixedSize;
    CTypedPtrArray<CPtrArray, TemplateCategory*> m_templateCategories;
    int m_templateCategory = -1;
    int m_templateIndex = -1;
    CmdItemLock* m_itemLock = nullptr;
    HDC m_printerIC = nullptr;
    BOOL m_needsPagination = TRUE;
    CTypedPtrArray<CPtrArray, PrintInfoPage*> m_pages;
    PrintInfoCache* m_cache = nullptr;
    BOOL m_previewing = FALSE;
    BOOL m_itemsPageActive = FALSE;
    short m_orientation = 0;
};
