/*
 * Turns a list of album items and a set of layout settings into pages, and carries those pages
 * through a print run. Setters that change the geometry only raise m_needsPagination; the next
 * Paginate deletes the old pages, measures the printer and builds new ones, so a page pointer
 * fetched earlier does not survive it. A run goes from OnPreparePrinting through OnBeginPrinting
 * and OnPrint for each page to OnEndPrinting, where the begin and end steps work on the pages
 * already built. The current and the initial item list each hold their own reference to their
 * items, and SetItems also renews the read lock on the current ones.
 */
#include "src/output/PrintInfo.h"

#include "src/base/StatusInfo.h"
#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/output/PrintInfoCache.h"
#include "src/output/PrintInfoPage.h"
#include "src/output/PrintPlacement.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/TemplateCategory.h"

#include "outside/common/SerializeSchema.h"
#include "outside/common/SystemPrinters.h"
#include "outside/kernel/PixelMath.h"
#include "platform/archive/Archive.h"
#include "platform/gdi/DC.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/printing/ViewPrinting.h"
#include "resources/ResourceIds.h"

#include "outside/kernel/PixelMath.h"

#include <algorithm>
#include <cmath>

// VERSIONABLE_SCHEMA hands an archive with a different schema number to Serialize instead of
// having MFC reject it on reading.
IMPLEMENT_SERIAL(PrintInfo, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Cache entries asked for per slot of a page: a contact sheet of 4 by 3 cells has 12 slots and so
// a maximum of 48.
constexpr int CacheSlotsFactor = 4;

CRect RoundRect(const O2DDblRect& rect)
{
    return CRect(RoundToInt(rect.left), RoundToInt(rect.top), RoundToInt(rect.right), RoundToInt(rect.bottom));
}

} // namespace

// Clear is virtual, but during construction this class's own version runs, whatever a derived job
// overrides.
PrintInfo::PrintInfo() : m_cache(new PrintInfoCache(this)) { Clear(); }

// The pages go before the cache, and the measuring context last; each helper leaves its member
// empty, so a repeated call does nothing.
PrintInfo::~PrintInfo()
{
    ReleaseList(m_items);
    ReleaseList(m_initialItems);
    ReleaseItemLock();
    DeletePages();
    delete m_cache;
    DeletePrinterIC();
}

// Gives back the one reference the list holds per entry. Null entries are legal, since SetItems
// keeps them as empty places, and are skipped.
void PrintInfo::ReleaseList(CTypedPtrArray<CPtrArray, AlbumItem*>& list)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i])
            list[i]->Release();
    list.RemoveAll();
}

// The job owns its pages; a pointer from GetPageAt or GetBuiltPageAt is dead after this.
void PrintInfo::DeletePages()
{
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
        delete m_pages[i];
    m_pages.RemoveAll();
}

// Puts the settings back to an unconfigured job and looks up the current printer and template
// categories again. The item lists and built pages stay as they are; the raised pagination flag
// has the pages replaced on the next Paginate.
void PrintInfo::Clear()
{
    ReleaseItemLock();
    m_owner = nullptr;
    m_printer = OCSystemPrinters::Instance()->GetCurPrinter(true);
    DeletePrinterIC();
    m_itemsPageActive = FALSE;
    m_previewing = FALSE;
    // -1 means none chosen: GetTemplateCategoryAt answers null for it, so a template layout yields
    // no pages.
    m_templateCategory = -1;
    m_templateIndex = -1;
    m_currentPrintInfo = nullptr;
    m_pageRange[0] = m_pageRange[1] = 0;
    m_chosenRange[0] = m_chosenRange[1] = 0;
    m_currentPage = 0;
    m_copies = 0;
    m_layoutKind = ContactSheet;
    m_printRange = AllPages;
    m_rows = m_columns = 0;
    m_showDate = m_showTitle = m_dropShadow = m_autoRotate = m_scaleUp = FALSE;
    m_cellGap = CSize(30, 30);
    m_needsPagination = TRUE;
    m_fixedSize = O2DDblSize(0, 0);
    m_templateCategories.RemoveAll();
    if (g_pAlbumDoc) {
        CPtrArray categories;
        g_pAlbumDoc->GetMachine()->GetTemplateCategories(categories);
        for (INT_PTR i = 0; i < categories.GetSize(); ++i)
            m_templateCategories.Add(static_cast<TemplateCategory*>(categories[i]));
    }
}

// Works only after the other settings are in place, because the chosen range is taken from the
// finished page count. With 25 items on 12 slots the range becomes 1 to 3.
void PrintInfo::CommonTail()
{
    Paginate();
    int range[2];
    GetPageRange(range);
    SetPageRange(range);
    SetCopies(1);
    SetPrintRange(AllPages);
    SetCurrentPage(1);
}

namespace {

// Every item of the album, in its order.
CTypedPtrArray<CPtrArray, AlbumItem*> AlbumItems()
{
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    if (g_pAlbumDoc)
        for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
            items.Add(g_pAlbumDoc->GetItemAt(i));
    return items;
}

} // namespace

// The setters only mark the layout as stale, so the pages are built once, in CommonTail. Without a
// printer nothing is changed at all.
void PrintInfo::ResetToDefaults()
{
    if (!HasPrinter())
        return;
    SetItems(AlbumItems(), TRUE);
    SetAutoRotate(TRUE);
    SetScaleUp(TRUE);
    // The category has to come before the index, which SetTemplateIndex limits to the templates of
    // the category then chosen.
    SetTemplateCategory(0);
    SetTemplateIndex(0);
    SetRowsColumns(4, 3);
    SetShowDate(TRUE);
    SetShowTitle(TRUE);
    SetDropShadow(TRUE);
    // Millimetres; PaginateFixedSize converts them with the printer's resolution.
    SetFixedSize(O2DDblSize(53, 71));
    SetLayoutKind(ContactSheet);
    CommonTail();
}

// Same sequence as ResetToDefaults with the user's stored values, falling back to the defaults
// when there is no document or no user.
void PrintInfo::LoadFromUserSettings()
{
    if (!HasPrinter())
        return;
    const CurrentUser* user = g_pAlbumDoc ? g_pAlbumDoc->GetUser() : nullptr;
    if (!user) {
        ResetToDefaults();
        return;
    }
    SetItems(AlbumItems(), TRUE);
    SetAutoRotate(user->GetPrintAutoRotate());
    SetScaleUp(user->GetPrintScaleUp());
    SetTemplateCategory(user->GetTemplatePrintCategory());
    SetTemplateIndex(user->GetTemplatePrintCategoryItem());
    SetRowsColumns(user->GetContactSheetPrintRows(), user->GetContactSheetPrintCols());
    SetShowDate(user->GetContactSheetPrintDate());
    SetShowTitle(user->GetContactSheetPrintTitle());
    SetDropShadow(user->GetContactSheetPrintShadow());
    SetFixedSize(user->GetFixedSizePrintDim());
    SetLayoutKind(user->GetPrintStyle());
    CommonTail();
}

// Assign takes a lock by way of SetItems, so a copy that must not hold one gives it up afterwards.
void PrintInfo::CopyFrom(const PrintInfo* source, BOOL keepItemLock)
{
    Assign(source);
    if (!keepItemLock)
        ReleaseItemLock();
}

void PrintInfo::Initialise(BOOL fromUserSettings)
{
    if (fromUserSettings)
        LoadFromUserSettings();
    else
        ResetToDefaults();
}

// Replaces the current list and the lock on it; with alsoInitial the same items also become the
// list ResetImages returns to. Null entries are kept, so a gap stays a gap on the page.
void PrintInfo::SetItems(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, BOOL alsoInitial)
{
    // The new references are taken before the old ones are released. An item in both lists
    // therefore never drops to zero in between, and passing m_items itself works although
    // ReleaseList empties it.
    CTypedPtrArray<CPtrArray, AlbumItem*> held;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (items[i])
            items[i]->AddRef();
        held.Add(items[i]);
    }
    ReleaseList(m_items);
    m_items.Copy(held);
    if (alsoInitial) {
        ReleaseList(m_initialItems);
        // The initial list takes references of its own, because the two lists are released
        // independently.
        for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
            if (m_items[i])
                m_items[i]->AddRef();
            m_initialItems.Add(m_items[i]);
        }
    }
    TakeItemLock(m_items);
    m_needsPagination = TRUE;
}

// Undoes the effect of DropItems on the order by going back to the initial list, which DropItems
// leaves alone.
void PrintInfo::ResetImages()
{
    // A plain pointer copy without references is enough here: SetItems with FALSE does not touch
    // m_initialItems, whose references keep the items alive meanwhile.
    const CTypedPtrArray<CPtrArray, AlbumItem*> initial = [this] {
        CTypedPtrArray<CPtrArray, AlbumItem*> copy;
        copy.Copy(m_initialItems);
        return copy;
    }();
    SetItems(initial, FALSE);
    m_needsPagination = TRUE;
}

// The job has at most one lock, so the previous one is undone first. Empty places are left out of
// the list to be locked.
void PrintInfo::TakeItemLock(const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
{
    ReleaseItemLock();
    CPtrArray present;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (items[i])
            present.Add(items[i]);
    m_itemLock = LockItemsForRead(present);
}

void PrintInfo::ReleaseItemLock()
{
    if (!m_itemLock)
        return;
    CmdItemLock* lock = m_itemLock;
    // Cleared before Undo, so that a nested call arriving while the lock is being undone finds
    // nothing left to release.
    m_itemLock = nullptr;
    lock->Undo();
    lock->Release();
}

// Leaving the preview drops the low-resolution pictures from the cache; entering it changes only
// the flag.
void PrintInfo::SetPreviewing(BOOL previewing)
{
    m_previewing = previewing;
    if (!previewing)
        m_cache->PurgeLowResolution();
}

// Paginates first because the limits come from the built pages: with 5 pages, a request for 0 to 9
// is stored as 1 to 5.
void PrintInfo::SetPageRange(const int range[2])
{
    Paginate();
    m_chosenRange[0] = std::max(range[0], m_pageRange[0]);
    m_chosenRange[1] = std::min(range[1], m_pageRange[1]);
}

// Page numbers count from 1. With 5 pages, 0 becomes 1 and 9 becomes 5.
void PrintInfo::SetCurrentPage(int page)
{
    Paginate();
    if (page < m_pageRange[0])
        page = m_pageRange[0];
    else if (page > m_pageRange[1])
        page = m_pageRange[1];
    m_currentPage = page;
}

void PrintInfo::SetLayoutKind(int kind)
{
    m_layoutKind = kind;
    m_needsPagination = TRUE;
}

void PrintInfo::SetRowsColumns(int rows, int columns)
{
    m_rows = rows;
    m_columns = columns;
    m_needsPagination = TRUE;
}

void PrintInfo::SetFixedSize(const O2DDblSize& sizeMm)
{
    m_fixedSize = sizeMm;
    m_needsPagination = TRUE;
}

// Limits the index to the categories there are; with none, the count of 0 turns any index into -1,
// the value for no choice. The template index is not limited again here, so it is set after the
// category.
void PrintInfo::SetTemplateCategory(int index)
{
    index = std::max(index, 0);
    if (index >= GetTemplateCategoryCount())
        index = GetTemplateCategoryCount() - 1;
    if (index != m_templateCategory) {
        m_templateCategory = index;
        m_needsPagination = TRUE;
    }
}

// FALSE means there is no category to choose from, and the index is left as it was. Otherwise the
// index is limited to the category's templates, and only a real change makes the pages stale.
BOOL PrintInfo::SetTemplateIndex(int index)
{
    const TemplateCategory* category = GetTemplateCategoryAt(m_templateCategory);
    if (!category)
        return FALSE;
    index = std::max(index, 0);
    if (index >= category->GetTemplateCount())
        index = category->GetTemplateCount() - 1;
    if (index != m_templateIndex) {
        m_templateIndex = index;
        m_needsPagination = TRUE;
    }
    return TRUE;
}

// Carries the job's page choice, copies and printer over to the framework's print record. The
// record is borrowed, and OnEndPrinting drops the pointer again.
BOOL PrintInfo::OnPreparePrinting(CPrintInfo* info)
{
    m_currentPrintInfo = info;
    // A new measuring context is opened the next time the printer is measured, so one kept from
    // before the run is not reused.
    DeletePrinterIC();
    Paginate();
    if (m_currentPage <= 0)
        m_currentPage = 1;
    else if (m_currentPage > GetPageCount())
        m_currentPage = GetPageCount();
    info->m_nCurPage = static_cast<UINT>(std::max(m_currentPage, 0));
    PRINTDLG& dialog = info->m_pPD->m_pd;
    // A preview keeps the from and to pages already in the dialog record; a real run replaces them
    // according to the print range. Either way they then become the record's lowest and highest
    // page.
    if (!info->m_bPreview) {
        if (m_printRange == AllPages) {
            dialog.nFromPage = static_cast<WORD>(m_pageRange[0]);
            dialog.nToPage = static_cast<WORD>(m_pageRange[1]);
        } else if (m_printRange == CurrentPage) {
            dialog.nFromPage = dialog.nToPage = static_cast<WORD>(m_currentPage);
        } else if (m_printRange == PageRange) {
            dialog.nFromPage = static_cast<WORD>(m_chosenRange[0]);
            dialog.nToPage = static_cast<WORD>(m_chosenRange[1]);
        }
    }
    info->SetMinPage(dialog.nFromPage);
    info->SetMaxPage(dialog.nToPage);
    dialog.nCopies = static_cast<WORD>(std::max(m_copies, 0));
    const PrintInfoPage* first = GetPageAt(0);
    // Sized by the first page only; LoadPageImages sets it again for the page it is about to load.
    // No page gives 0.
    m_cache->SetMaximum(first ? CacheSlotsFactor * first->GetItemCount() : 0);
    if (m_printer) {
        m_printer->SetCopies(m_copies);
        // The field is about to be overwritten, so the old handle has to be freed here or it would
        // leak.
        if (dialog.hDevNames)
            GlobalFree(dialog.hDevNames);
        dialog.hDevNames = m_printer->GetDEVNAMESHandle();
    }
    return TRUE;
}

// The measures belong to the printer, so a change of printer needs both a new context and new
// pages.
void PrintInfo::RefreshPrinter()
{
    m_printer = OCSystemPrinters::Instance()->GetCurPrinter(true);
    DeletePrinterIC();
    m_needsPagination = TRUE;
}

// Unlike OnBeginPrinting and OnEndPrinting, this builds stale pages before passing the call on to
// them.
BOOL PrintInfo::PreparePages(CPrintInfo* info)
{
    Paginate();
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
        m_pages[i]->PreparePrinting(info);
    return TRUE;
}

BOOL PrintInfo::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
        m_pages[i]->BeginPrinting(dc, info);
    return TRUE;
}

// Loads the page's pictures into the cache before the page draws. FALSE tells the caller that the
// number lies outside the job's pages.
BOOL PrintInfo::OnPrint(CDC* dc, CPrintInfo* info)
{
    // The framework counts pages from 1 and the list from 0: page 3 is entry 2.
    PrintInfoPage* page = GetPageAt(static_cast<int>(info->m_nCurPage) - 1);
    if (!page)
        return FALSE;
    LoadPageImages(page);
    page->Print(dc, info);
    return TRUE;
}

BOOL PrintInfo::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
        m_pages[i]->EndPrinting(dc, info);
    // The run's record lives on the caller's stack: the job must not keep it past the run.
    if (m_currentPrintInfo == info)
        m_currentPrintInfo = nullptr;
    return TRUE;
}

// Overwrites slots in reading order from the given one and runs on over the following built pages;
// items left when the slots end are not placed. With 12 slots a page, three items dropped at page
// 0, slot 11 land there and in slots 0 and 1 of page 1.
int PrintInfo::DropItems(int page, int slot, const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
{
    if (m_pages.GetSize() == 0)
        return 0;
    INT_PTR next = 0;
    for (int p = std::max(page, 0); p < GetBuiltPageCount() && next < items.GetSize(); ++p) {
        PrintInfoPage* built = m_pages[p];
        // The starting slot counts on the first page only; later pages are filled from slot 0.
        for (int s = p == page ? std::max(slot, 0) : 0; s < built->GetItemCount() && next < items.GetSize(); ++s)
            built->GetItemAt(s)->SetAlbumItem(items[next++]);
    }
    // Rebuilds the current list from what the slots now show, skipping empty ones. The pagination
    // flag stays down, so the pages keep the items exactly where they were dropped.
    ReleaseList(m_items);
    for (INT_PTR p = 0; p < m_pages.GetSize(); ++p)
        for (int s = 0; s < m_pages[p]->GetItemCount(); ++s)
            if (AlbumItem* item = m_pages[p]->GetItemAt(s)->GetAlbumItem()) {
                item->AddRef();
                m_items.Add(item);
            }
    return GetBuiltPageCount();
}

// Copies by way of the setters, so the clamping, references and lock apply as for any other
// change. The source's current items become both lists of this job, and its initial list is not
// carried over.
PrintInfo* PrintInfo::Assign(const PrintInfo* source)
{
    // Assigning a job to itself would otherwise replace its initial items with the current ones.
    if (!source || source == this)
        return this;
    SetOwnerWindow(source->m_owner);
    SetItems(source->m_items, TRUE);
    SetAutoRotate(source->m_autoRotate);
    SetScaleUp(source->m_scaleUp);
    SetTemplateCategory(source->m_templateCategory);
    SetTemplateIndex(source->m_templateIndex);
    SetRowsColumns(source->m_rows, source->m_columns);
    SetShowDate(source->m_showDate);
    SetShowTitle(source->m_showTitle);
    SetDropShadow(source->m_dropShadow);
    SetFixedSize(source->m_fixedSize);
    SetLayoutKind(source->m_layoutKind);
    CommonTail();
    return this;
}

// The pointers are lent without a reference and may include nulls; they hold only as long as the
// job keeps the items.
void PrintInfo::GetItems(CPtrArray& out) const
{
    out.RemoveAll();
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        out.Add(m_items[i]);
}

void PrintInfo::GetInitialItems(CPtrArray& out) const
{
    out.RemoveAll();
    for (INT_PTR i = 0; i < m_initialItems.GetSize(); ++i)
        out.Add(m_initialItems[i]);
}

void PrintInfo::GetPageRange(int range[2])
{
    Paginate();
    range[0] = m_pageRange[0];
    range[1] = m_pageRange[1];
}

void PrintInfo::GetChosenRange(int range[2]) const
{
    range[0] = m_chosenRange[0];
    range[1] = m_chosenRange[1];
}

namespace {

// The job's own copy of the printer's settings in its orientation: the printer keeps its own for
// every other job and program.
DEVMODE TurnedSettings(const OCPrinter& printer, short orientation)
{
    DEVMODE settings = printer.GetDevMode();
    settings.dmOrientation = orientation;
    // A driver heeds dmOrientation only when this bit marks the field as set.
    settings.dmFields |= DM_ORIENTATION;
    return settings;
}

} // namespace

// Turning the paper swaps its measures, so the kept context and the pages are both out of date.
void PrintInfo::SetOrientation(short orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    DeletePrinterIC();
    m_needsPagination = TRUE;
}

// Makes a new context on each call, unlike GetPrinterIC, which keeps its own.
HDC PrintInfo::CreatePrinterDC()
{
    if (!m_printer)
        return nullptr;
    if (m_orientation == 0)
        return m_printer->CreatePrinterDC(true);
    return m_printer->CreatePrinterDC(TurnedSettings(*m_printer, m_orientation));
}

// The context stays tied to the printer and orientation it was made with, so code changing either
// must call DeletePrinterIC. If creation fails the member stays null and the next call tries
// again.
HDC PrintInfo::GetPrinterIC()
{
    if (!m_printerIC && m_printer) {
        if (m_orientation == 0) {
            m_printerIC = m_printer->CreatePrinterIC(true);
        } else {
            m_printerIC = m_printer->CreatePrinterIC(TurnedSettings(*m_printer, m_orientation));
        }
    }
    return m_printerIC;
}

void PrintInfo::DeletePrinterIC()
{
    if (m_printerIC)
        ::DeleteDC(m_printerIC);
    m_printerIC = nullptr;
}

// All measures are in printer pixels. Both rectangles start at 0, but page counts from the corner
// of the sheet and printable from the first pixel the printer can reach, and offset is the
// distance between the two.
void PrintInfo::GetPrinterRects(CRect& page, CRect& printable, CPoint& offset, int& dpiX, int& dpiY)
{
    // Everything is emptied first, so that an early return leaves resolutions of 0, which the
    // layouts test for before dividing.
    page.SetRectEmpty();
    printable.SetRectEmpty();
    offset = CPoint(0, 0);
    dpiX = dpiY = 0;
    HDC information = m_printer ? GetPrinterIC() : nullptr;
    if (!information)
        return;
    dpiX = ::GetDeviceCaps(information, LOGPIXELSX);
    dpiY = ::GetDeviceCaps(information, LOGPIXELSY);
    offset = CPoint(::GetDeviceCaps(information, PHYSICALOFFSETX), ::GetDeviceCaps(information, PHYSICALOFFSETY));
    const int width = ::GetDeviceCaps(information, HORZRES);
    const int height = ::GetDeviceCaps(information, VERTRES);
    // The whole sheet where the printer tells it, so that the margins right and below count too.
    page.SetRect(0, 0, std::max(offset.x + width, ::GetDeviceCaps(information, PHYSICALWIDTH)),
                 std::max(offset.y + height, ::GetDeviceCaps(information, PHYSICALHEIGHT)));
    printable.SetRect(0, 0, width, height);
}

// Without a user, pictures are reduced to 300 dpi. With one, dpi is filled in even when the answer
// is FALSE, so callers have to look at the result first.
BOOL PrintInfo::GetRenderResolution(CSize& dpi) const
{
    const CurrentUser* user = g_pAlbumDoc ? g_pAlbumDoc->GetUser() : nullptr;
    if (!user) {
        dpi = CSize(300, 300);
        return TRUE;
    }
    dpi = CSize(user->GetRenderedPrintImageDPIX(), user->GetRenderedPrintImageDPIY());
    return user->GetResizeRenderedPrintImage() && dpi.cx > 0 && dpi.cy > 0;
}

void PrintInfo::Paginate()
{
    if (!m_needsPagination)
        return;
    // Lowered before the layout runs, so that a call to GetPageCount or GetPageAt from within it
    // does not start a second pagination.
    m_needsPagination = FALSE;
    DeletePages();
    switch (m_layoutKind) {
    case FixedSize: PaginateFixedSize(); break;
    case ContactSheet: PaginateContactSheet(); break;
    case Template: PaginateTemplate(); break;
    // The design layout, and also any kind the enumeration does not know, such as one read from an
    // archive; in this class PaginateDesign adds no pages.
    default: PaginateDesign(); break;
    }
    // A layout that built nothing leaves the range 1 to 0, which is how an empty job shows.
    m_pageRange[0] = 1;
    m_pageRange[1] = GetBuiltPageCount();
    if (m_currentPage < 1)
        m_currentPage = 1;
    else if (m_currentPage > GetBuiltPageCount())
        m_currentPage = GetBuiltPageCount();
}

int PrintInfo::GetPageCount()
{
    Paginate();
    return static_cast<int>(m_pages.GetSize());
}

PrintInfoPage* PrintInfo::GetPageAt(int index)
{
    Paginate();
    return GetBuiltPageAt(index);
}

// The list takes ownership, and DeletePages frees the page.
PrintInfoPage* PrintInfo::AddPage(const CRect& page, const CRect& printable, const CPoint& offset, int dpiX, int dpiY)
{
    auto* built = new PrintInfoPage(this, page, printable, offset, dpiX, dpiY);
    m_pages.Add(built);
    return built;
}

// The shared part of the three layouts: the caller gives the slot class and a function that sets
// the rectangle and resolutions of slot n. That function runs for each slot of each page with n
// counted from 0 on the page, so the pages all get the same geometry.
template <class Slot, class Place>
void PrintInfo::FillPages(int slotsPerPage, Place place)
{
    CRect page, printable;
    CPoint offset;
    int dpiX = 0, dpiY = 0;
    GetPrinterRects(page, printable, offset, dpiX, dpiY);
    // Guards the division below, for instance against a template without rectangles.
    if (slotsPerPage <= 0)
        return;
    const INT_PTR count = m_items.GetSize();
    // Rounds up: 25 items on 12 slots give (25 + 11) / 12 = 3 pages, and no items give 11 / 12 =
    // 0.
    const INT_PTR pages = (count + slotsPerPage - 1) / slotsPerPage;
    for (INT_PTR p = 0; p < pages; ++p) {
        PrintInfoPage* built = AddPage(page, printable, offset, dpiX, dpiY);
        for (int n = 0; n < slotsPerPage; ++n) {
            auto* slot = new Slot;
            const INT_PTR index = p * slotsPerPage + n;
            // The last page still gets its full number of slots. Those past the last item are
            // empty and can take items in DropItems.
            slot->SetAlbumItem(index < count ? m_items[index] : nullptr);
            place(*slot, n, printable, offset, dpiX, dpiY);
            built->AddItem(slot);
        }
    }
}

// Fits as many prints of the set size as the printable area holds and spreads what is left over
// evenly between them. At 300 dpi, 53 by 71 mm is about 626 by 839 pixels; an area of 2400 by 3150
// takes 3 columns and 3 rows, with gaps of about 261 and 317 pixels.
void PrintInfo::PaginateFixedSize()
{
    CRect page, printable;
    CPoint offset;
    int dpiX = 0, dpiY = 0;
    GetPrinterRects(page, printable, offset, dpiX, dpiY);
    // Without a printer's measures or a size there is nothing to place.
    if (dpiX <= 0 || dpiY <= 0 || m_fixedSize.cx <= 0 || m_fixedSize.cy <= 0)
        return;
    const double w = m_fixedSize.cx * dpiX / 25.4;
    const double h = m_fixedSize.cy * dpiY / 25.4;
    // At least one, even when the print is larger than the area. It is then centred with a
    // negative start and overhangs both sides equally.
    const int columns = std::max(1, static_cast<int>(printable.Width() / w));
    const int rows = std::max(1, static_cast<int>(printable.Height() / h));
    const double x0 = columns == 1 ? (printable.Width() - w) / 2 : 0.0;
    // The outer columns touch the edges of the area, so there is one gap fewer than columns; a
    // single column has none and must not reach the division by zero.
    const double gapX = columns == 1 ? 0.0 : (printable.Width() - columns * w) / (columns - 1);
    const double y0 = rows == 1 ? (printable.Height() - h) / 2 : 0.0;
    const double gapY = rows == 1 ? 0.0 : (printable.Height() - rows * h) / (rows - 1);
    FillPages<FixedSizePrintItem>(rows * columns, [&](PrintInfoPageItem& slot, int n, const CRect& area, const CPoint&,
                                                      int px, int py) {
        const int r = n / columns;
        const int c = n % columns;
        const int top = RoundToInt(area.top + y0 + (h + gapY) * r);
        const int left = RoundToInt(area.left + x0 + (w + gapX) * c);
        // Measured from the rounded corner, so the fraction lost there does not alter the size of
        // the print.
        slot.SetRect(CRect(left, top, RoundToInt(left + w), RoundToInt(top + h)));
        slot.SetLayoutResolution(CSize(px, py));
        slot.SetOutputResolution(CSize(px, py));
    });
}

// The reverse of the fixed-size layout: rows, columns and gap are given and the cell size follows.
// For 4 by 3 cells on 2400 by 3150 pixels at 300 dpi, the gap of 30 becomes 93.75 pixels and the
// cells 737 by 717.
void PrintInfo::PaginateContactSheet()
{
    CRect page, printable;
    CPoint offset;
    int dpiX = 0, dpiY = 0;
    GetPrinterRects(page, printable, offset, dpiX, dpiY);
    if (dpiX <= 0 || dpiY <= 0 || m_rows < 1 || m_columns < 1)
        return;
    // The cell gap is in 96ths of an inch.
    const double gapX = m_cellGap.cx * dpiX / 96.0;
    const double gapY = m_cellGap.cy * dpiY / 96.0;
    // Rounded down so that the cells and gaps together never exceed the area. So many rows or
    // columns that the gaps use it up give a size of 0 or less, and no pages.
    const int cellHeight = FloorToInt((printable.Height() - (m_rows - 1) * gapY) / m_rows);
    const int cellWidth = FloorToInt((printable.Width() - (m_columns - 1) * gapX) / m_columns);
    if (cellHeight <= 0 || cellWidth <= 0)
        return;
    const int columns = m_columns;
    FillPages<ContactSheetPageItem>(m_rows * m_columns, [&](PrintInfoPageItem& slot, int n, const CRect& area,
                                                            const CPoint&, int px, int py) {
        const int r = n / columns;
        const int c = n % columns;
        const int top = RoundToInt(area.top + (cellHeight + gapY) * r);
        const int left = RoundToInt(area.left + (cellWidth + gapX) * c);
        slot.SetRect(CRect(left, top, RoundToInt(static_cast<double>(left) + cellWidth),
                           RoundToInt(static_cast<double>(top) + cellHeight)));
        slot.SetLayoutResolution(CSize(px, py));
        slot.SetOutputResolution(CSize(px, py));
    });
}

// Slots are placed in the template's own resolution, not the printer's, so the layout and output
// resolutions differ here.
void PrintInfo::PaginateTemplate()
{
    const TemplateCategory* category = GetTemplateCategoryAt(m_templateCategory);
    const TemplatePrint* chosen = category ? category->GetTemplateAt(m_templateIndex) : nullptr;
    if (!chosen)
        return;
    CRect page, printable;
    CPoint offset;
    int dpiX = 0, dpiY = 0;
    GetPrinterRects(page, printable, offset, dpiX, dpiY);
    // The horizontal resolution serves for both directions.
    const int resolution = RoundToInt(chosen->GetResolution().cx);
    if (dpiX <= 0 || dpiY <= 0 || resolution <= 0)
        return;
    // The places count from the corner of the sheet and the slots from the printable area, so the
    // printer's offset is converted to template units and taken off. An offset of 100 pixels at
    // 600 dpi is 50 units in a template of 300.
    const double shiftX = static_cast<double>(offset.x) * resolution / dpiX;
    const double shiftY = static_cast<double>(offset.y) * resolution / dpiY;
    const std::vector<O2DDblRect> places = PrintPlacement::PlaceTemplateOnPaper(*chosen, page, printable, offset, dpiX, dpiY);
    FillPages<TemplatePrintItem>(chosen->GetRectCount(), [&](PrintInfoPageItem& slot, int n, const CRect&,
                                                             const CPoint&, int px, int py) {
        // Relies on one place for each of the template's rectangles, in the same order.
        const O2DDblRect& place = places[static_cast<size_t>(n)];
        slot.SetRect(RoundRect(O2DDblRect(place.left - shiftX, place.top - shiftY, place.right - shiftX,
                                          place.bottom - shiftY)));
        slot.SetLayoutResolution(CSize(resolution, resolution));
        slot.SetOutputResolution(CSize(px, py));
    });
}

// Gathers the pictures the cache lacks before loading any, so the status bar can show a true
// total. With 12 slots, 2 of them empty and 3 showing the same item, there are 8 pictures; if 5
// are cached it counts to 3.
void PrintInfo::LoadPageImages(PrintInfoPage* page)
{
    if (!page)
        return;
    m_cache->SetMaximum(CacheSlotsFactor * page->GetItemCount());
    CTypedPtrArray<CPtrArray, AlbumItem*> missing;
    for (int s = 0; s < page->GetItemCount(); ++s) {
        AlbumItem* item = page->GetItemAt(s)->GetAlbumItem();
        if (item && !m_cache->Contains(item)) {
            bool listed = false;
            // An item can sit in several slots but is loaded and counted once.
            for (INT_PTR i = 0; i < missing.GetSize() && !listed; ++i)
                listed = missing[i] == item;
            if (!listed)
                missing.Add(item);
        }
    }
    if (missing.GetSize() == 0)
        return;
    MainFrame* frame = MainFrame::GetMainFrame();
    StatusInfo status(this, 1, 0, static_cast<int>(missing.GetSize()), 0);
    const CString format = LoadResString(IDS_PREPARING_PHOTO);
    for (INT_PTR j = 0; j < missing.GetSize(); ++j) {
        status.m_statusText.Format(format, static_cast<long>(j + 1), static_cast<long>(missing.GetSize()));
        status.m_position = static_cast<int>(j + 1);
        if (frame)
            frame->GetStatusBar()->SetStatus(status);
        // Called to fill the cache; the result is not needed here. Pictures load even without a
        // main frame, only unreported.
        m_cache->Get(missing[j]);
    }
    // Ends the progress display with a last, inactive status.
    status.m_position = 0;
    status.m_active = 0;
    if (frame)
        frame->GetStatusBar()->SetStatus(status);
}

// Writes the count and then each entry, nulls included, so gaps keep their places. Reading
// appends, so the caller empties the list first.
void PrintInfo::SerializeItems(CArchive& ar, CTypedPtrArray<CPtrArray, AlbumItem*>& list)
{
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(list.GetSize());
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            ar.WriteObject(list[i]);
        return;
    }
    LONG count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Each entry is read before it is kept: the count alone sizes nothing.
    ar.RequireBytes(static_cast<ULONGLONG>(count), 2);
    for (LONG i = 0; i < count; ++i) {
        CObject* object = ar.ReadHeldObject(RUNTIME_CLASS(AlbumItem));
        auto* item = static_cast<AlbumItem*>(object);
        if (item)
            item->AddRef();
        // The reference taken above belongs to the list, and ReleaseList gives it back.
        list.Add(item);
    }
}

// The order of the fields is the format, so the reading half has to mirror the writing half
// exactly. Printer, copies, page choice and orientation are not stored, and pages are built again
// after loading.
void PrintInfo::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, 1);
    if (!ar.IsStoring()) {
        ReleaseList(m_items);
        ReleaseList(m_initialItems);
    }
    SerializeItems(ar, m_items);
    SerializeItems(ar, m_initialItems);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_layoutKind);
        ar << static_cast<LONG>(m_rows) << static_cast<LONG>(m_columns) << static_cast<LONG>(m_showDate)
           << static_cast<LONG>(m_showTitle) << static_cast<LONG>(m_dropShadow) << static_cast<LONG>(m_autoRotate)
           << static_cast<LONG>(m_scaleUp);
        ar << static_cast<LONG>(m_cellGap.cx) << static_cast<LONG>(m_cellGap.cy);
        ar << m_fixedSize.cx << m_fixedSize.cy;
        ar << static_cast<LONG>(m_templateCategory) << static_cast<LONG>(m_templateIndex);
        return;
    }
    DWORD kind = 0;
    // In the order written: rows, columns, date, title, shadow, rotate, scale up. The fixed-width
    // locals keep the stored size independent of the members' types.
    LONG values[7] = {};
    LONG gap[2] = {};
    LONG choice[2] = {};
    ar >> kind;
    for (LONG& value : values)
        ar >> value;
    ar >> gap[0] >> gap[1];
    ar >> m_fixedSize.cx >> m_fixedSize.cy;
    ar >> choice[0] >> choice[1];
    m_layoutKind = static_cast<int>(kind);
    m_rows = values[0];
    m_columns = values[1];
    m_showDate = values[2];
    m_showTitle = values[3];
    m_dropShadow = values[4];
    m_autoRotate = values[5];
    m_scaleUp = values[6];
    m_cellGap = CSize(gap[0], gap[1]);
    m_templateCategory = choice[0];
    m_templateIndex = choice[1];
    m_needsPagination = TRUE;
}
