/*
 * Holds the data of the open design: the photos it may use, a calendar's day texts and the ordered
 * pages. Both constructors turn raw item arrays into counted references and merge them into one
 * index sorted by id, which FindAlbumItem searches. Prepare settles the calendar's months and then
 * loads the library, whose directories resolve the template, layout and effect names. Pages come
 * from the stored XML through LoadDesignPages or from a template through FlowTemplate and
 * BuildPages, and SaveDesignXml turns them back into text. The active page is an uncounted pointer
 * beside the list that owns the pages.
 */
#include "src/design/wizard/XmlDesignWizard.h"

#include "outside/raster/LayerEffects.h"
#include "src/base/MonthDay.h"
#include "outside/burn/XmlObjectCollection.h"
#include "outside/burn/XmlObjectSaver.h"
#include "src/design/model/XmlDesignObjectLoader.h"
#include "src/design/model/XmlDesignPagePreserve.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/design/wizard/CalendarStartDateDlg.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/design/wizard/XmlDesignWizardItemSwatch.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/design/wizard/XmlDesignWizardSwatch.h"
#include "src/design/wizard/XmlDesignWizardWnd.h"
#include "src/design/wizard/XmlDesignWnd.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/tags/AlbumEvent.h"

#include <algorithm>

namespace {

// BuildItemIndex sorts by this order and FindAlbumItem searches by the same comparison of ids;
// changing one without the other breaks the lookup.
bool IdBefore(const Kernel::CPtr<AlbumItem>& a, const Kernel::CPtr<AlbumItem>& b)
{
    return a->GetID() < b->GetID();
}

// Null entries are dropped, so the photo lists and the index hold no null and their ids can be
// read without a test. Each entry keeps a reference to its item.
std::vector<Kernel::CPtr<AlbumItem>> Counted(const CPtrArray& items)
{
    std::vector<Kernel::CPtr<AlbumItem>> counted;
    for (void* item : items)
        if (item != nullptr)
            counted.emplace_back(static_cast<AlbumItem*>(item));
    return counted;
}

} // namespace

XmlDesignWizard::XmlDesignWizard(const CString& title, int kind, const CPtrArray& chosen, const CPtrArray& displayed,
                                 const CPtrArray& album)
    : CDialog(IDD, nullptr), m_kind(ValidateKind(kind)), m_title(title), m_chosen(Counted(chosen)),
      m_displayed(Counted(displayed)), m_album(Counted(album))
{
    CommonSetUp();
    TakeAlbumSettings();
    BuildItemIndex();
    TakeLocks();
}

XmlDesignWizard::XmlDesignWizard(const CString& title, XmlDesignItem* edited, const CPtrArray& displayed,
                                 const CPtrArray& album)
    : CDialog(IDD, nullptr), m_kind(KindFromItem(edited)), m_title(title), m_edited(edited),
      m_displayed(Counted(displayed)), m_album(Counted(album))
{
    CommonSetUp();
    if (edited) {
        CPtrArray members;
        edited->GetMemberItems(members, FALSE);
        // Must be filled before BuildItemIndex below, or members found in neither the displayed
        // nor the album photos could not be looked up by id.
        m_chosen = Counted(members);
        m_designXml = edited->GetDesignText();
    }
    TakeAlbumSettings();
    BuildItemIndex();
    TakeLocks();
}

XmlDesignWizard::~XmlDesignWizard()
{
    // The window's part goes while the pages still exist, and the active pointer is dropped before
    // the list releases them.
    ReleaseWindowPart();
    m_activePage = nullptr;
    m_pages.clear();
}

// --- Pages ------------------------------------------------------------------------------------

XmlDesignWizardPage* XmlDesignWizard::GetPageAt(int index) const
{
    // Any index outside the list gives null, including the -1 that GetPageIndex returns for an
    // unknown page; RemovePage relies on this.
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)].GetPtr() : nullptr;
}

int XmlDesignWizard::GetPageIndex(const XmlDesignPage* page) const
{
    // Compares identity, not content. A null page skips the loop and gives -1, which is also the
    // active index when no page is active.
    for (std::size_t i = 0; page && i < m_pages.size(); ++i)
        if (static_cast<const XmlDesignPage*>(m_pages[i].GetPtr()) == page)
            return static_cast<int>(i);
    return -1;
}

int XmlDesignWizard::GetActivePageIndex() const
{
    return GetPageIndex(m_activePage);
}

void XmlDesignWizard::InsertPage(XmlDesignWizardPage* page, int index)
{
    if (!page)
        return;
    if (index < 0)
        index = 0;
    if (index > GetPageCount())
        index = GetPageCount();
    m_pages.insert(m_pages.begin() + index, Kernel::CPtr<XmlDesignWizardPage>(page));
}

void XmlDesignWizard::AppendPage(XmlDesignWizardPage* page)
{
    if (page)
        m_pages.emplace_back(page);
}

bool XmlDesignWizard::RemovePage(int index)
{
    XmlDesignWizardPage* page = GetPageAt(index);
    if (!page)
        return false;
    // Forgotten before the erase, which may release the last reference and would leave the pointer
    // dangling.
    if (page == m_activePage)
        m_activePage = nullptr;
    m_pages.erase(m_pages.begin() + index);
    return true;
}

void XmlDesignWizard::SetActivePage(XmlDesignWizardPage* page)
{
    m_activePage = page;
    // A counter that just grows gives each activation a higher tick than the ones before it; a
    // null page leaves the counter alone and simply means no active page.
    if (page)
        page->SetLastUsedTick(++m_activations);
    std::vector<XmlDesignWizardPage*> byUse;
    for (const auto& each : m_pages)
        byUse.push_back(each.GetPtr());
    std::stable_sort(byUse.begin(), byUse.end(), [](const XmlDesignWizardPage* a, const XmlDesignWizardPage* b) {
        return a->GetLastUsedTick() < b->GetLastUsedTick();
    });
    // The list runs from least to most recently used, so the front is discarded: with 15 pages the
    // first 3 let go of their draw objects, with 12 or fewer none does.
    for (int i = 0; i + MostRecentlyUsedLimit < static_cast<int>(byUse.size()); ++i)
        byUse[static_cast<std::size_t>(i)]->DiscardDrawObjects();
}

void XmlDesignWizard::FlowTemplate(const CString& templateName, XmlDesignPagePreserve& preserve)
{
    const auto* found = GetTemplatesDir() ? dynamic_cast<XmlDesignTemplate*>(GetTemplatesDir()->GetObjectFromName(templateName))
                                          : nullptr;
    // An unknown template, a missing directory or an unknown multi-layout returns here or just
    // below, with the pages left as they were.
    if (!found || !GetMultiLayoutsDir())
        return;
    const auto* multi = dynamic_cast<XmlObjectCollection*>(GetMultiLayoutsDir()->GetObjectFromName(found->GetLayout()));
    if (!multi)
        return;
    // A calendar spreads its months over the layouts, so 12 months give 12 pages even with a
    // single layout; another kind with 5 layouts gets 5 pages.
    BuildPages(*found, preserve, (m_kind & DesignKindCalendar) ? CountCalendarMonths() : multi->GetNumObjects());
}

void XmlDesignWizard::BuildPages(const XmlDesignTemplate& designTemplate, XmlDesignPagePreserve& preserve, int count)
{
    const auto* multi = GetMultiLayoutsDir()
                            ? dynamic_cast<XmlObjectCollection*>(GetMultiLayoutsDir()->GetObjectFromName(designTemplate.GetLayout()))
                            : nullptr;
    // An empty collection must stop here, since the number of layouts is the divisor in the
    // remainders below.
    if (!multi || multi->GetNumObjects() == 0)
        return;
    const int layouts = multi->GetNumObjects();
    // The index is remembered instead of the page, because the page itself may be removed as
    // surplus.
    int active = GetActivePageIndex();
    m_activePage = nullptr;
    int i = 0;
    for (; i < GetPageCount() && i < count; ++i) {
        XmlDesignWizardPage* page = GetPageAt(i);
        // Capture has to come before ApplyTemplate and Restore after it, page by page, because one
        // preserve object serves all the pages in turn.
        preserve.Capture(page);
        page->ApplyTemplate(designTemplate.GetName(), i % layouts);
        preserve.Restore();
    }
    // Removes from the end, so the refilled pages keep their places.
    while (GetPageCount() > i)
        RemovePage(GetPageCount() - 1);
    while (GetPageCount() < count) {
        // The layouts repeat in order: with 12 of them, the pages at index 12 and 13 take layouts
        // 0 and 1.
        const int position = GetPageCount() % layouts;
        Kernel::CPtr<XmlDesignWizardPage> page(new XmlDesignWizardPage(designTemplate.GetName(), position));
        page->SetLayout(multi->GetObjectFromIndex(position)->GetName());
        AppendPage(page.GetPtr());
    }
    // A count of zero or less leaves no pages and no active one; the clamp below would then have
    // an upper bound under its lower one.
    if (GetPageCount() == 0)
        return;
    // Index 9 becomes 3 when 4 pages remain, and -1, for no active page before, becomes 0.
    active = std::clamp(active, 0, GetPageCount() - 1);
    SetActivePage(GetPageAt(active));
}

bool XmlDesignWizard::LoadDesignPages()
{
    // Pages already present are never mixed with stored ones, and a design without text has
    // nothing to load.
    if (!m_pages.empty() || m_designXml.IsEmpty())
        return false;
    // Album data: parsed from memory under the reader's limits, never through a shared file.
    XmlDesignObjectLoader loader;
    if (!loader.LoadXml(m_designXml))
        return false;
    const auto* pages = dynamic_cast<XmlObjectCollection*>(loader.GetObject());
    if (!pages || pages->GetNumObjects() == 0)
        return false;
    // Children that are not pages are skipped; the others are copied into new wizard pages while
    // the loader is still in scope.
    for (int i = 0; i < pages->GetNumObjects(); ++i)
        if (const auto* stored = dynamic_cast<const XmlDesignPage*>(pages->GetObjectFromIndex(i))) {
            Kernel::CPtr<XmlDesignWizardPage> page(new XmlDesignWizardPage);
            *page = *stored;
            AppendPage(page.GetPtr());
        }
    // A collection that held objects but no page counts as a failure too.
    return !m_pages.empty();
}

void XmlDesignWizard::SaveDesignXml()
{
    Kernel::CPtr<XmlObjectCollection> pages(new XmlObjectCollection);
    for (const auto& page : m_pages) {
        Kernel::CPtr<XmlDesignPage> stored(new XmlDesignPage);
        // The qualified assignment copies just the XmlDesignPage part into a plain model page, so
        // what a wizard page adds is kept out of the stored text.
        stored->XmlDesignPage::operator=(*page);
        pages->AddObject(stored.GetPtr());
    }
    CString text;
    XmlObjectSaver::Save(*pages, XmlObject::SaveDesign, text);
    m_designXml = text;
}

BOOL XmlDesignWizard::CollectDesignPhotos(std::vector<AlbumItem*>& photos) const
{
    photos.clear();
    for (const auto& page : m_pages) {
        std::vector<GUID> ids;
        for (int i = 0; i < page->GetNumPhotoItemIDs(); ++i) {
            GUID id = GUID_NULL;
            page->GetPhotoItemID(i, &id);
            ids.push_back(id);
        }
        const auto* layout =
            GetLayoutsDir() ? dynamic_cast<XmlDesignLayout*>(GetLayoutsDir()->GetObjectFromName(page->GetLayout())) : nullptr;
        // Ids beyond the layout's placeholders do not count as used: 5 ids on a layout with 3
        // placeholders leave the first 3. If the layout is not found, all ids are kept.
        if (layout && layout->CountPlaceholders() < static_cast<int>(ids.size()))
            ids.resize(static_cast<std::size_t>(layout->CountPlaceholders()));
        for (const GUID& id : ids) {
            AlbumItem* item = FindAlbumItem(id);
            // Ids missing from the index are skipped and repeats across pages dropped. The
            // pointers are uncounted; the wizard's own references keep the photos alive.
            if (item && std::find(photos.begin(), photos.end(), item) == photos.end())
                photos.push_back(item);
        }
    }
    return TRUE;
}

O2DLtGeneral XmlDesignWizard::GetViewTransform(const XmlDesignLayout& layout) const
{
    O2DLtGeneral view;
    // Without a canvas window the default transform, the identity, is returned.
    if (m_canvas && m_canvas->GetSafeHwnd())
        m_canvas->GetViewTransform(&layout, view);
    return view;
}

XmlDesignWizard* XmlDesignWizard::GetInstance()
{
    // Gives null as well when the open page context is of another type.
    return dynamic_cast<XmlDesignWizard*>(XmlDesignPageContext::GetOpen());
}

void XmlDesignWizard::TakeAlbumSettings()
{
    // Without a document there are no events and no user, and the week keeps its Monday start.
    if (g_pAlbumDoc == nullptr)
        return;
    m_events = g_pAlbumDoc->GetEvents();
    m_user = g_pAlbumDoc->GetUser();
    if (const LocalMachine* machine = g_pAlbumDoc->GetMachine())
        m_sundayStart = machine->GetCalendarSundayStart() != 0;
}

BOOL XmlDesignWizard::Prepare()
{
    // The chain stops at the first failure, so cancelling the calendar question avoids loading the
    // library at all.
    return PrepareCalendar() && LoadResources() && LoadDirectories() && ReadDefaultTemplates() ? TRUE : FALSE;
}

int XmlDesignWizard::BuildItemIndex()
{
    m_itemIndex.clear();
    for (const auto* list : {&m_chosen, &m_displayed, &m_album})
        m_itemIndex.insert(m_itemIndex.end(), list->begin(), list->end());
    // Sorting brings equal ids together, as unique needs. A photo that is chosen, displayed and in
    // the album ends up in the index once.
    std::sort(m_itemIndex.begin(), m_itemIndex.end(), IdBefore);
    m_itemIndex.erase(std::unique(m_itemIndex.begin(), m_itemIndex.end(),
                                  [](const auto& a, const auto& b) { return a->GetID() == b->GetID(); }),
                      m_itemIndex.end());
    return GetItemIndexCount();
}

AlbumItem* XmlDesignWizard::FindAlbumItem(const GUID& id) const
{
    const auto found = std::lower_bound(m_itemIndex.begin(), m_itemIndex.end(), id,
                                        [](const Kernel::CPtr<AlbumItem>& item, const GUID& key) {
                                            return item->GetID() < key;
                                        });
    // The search gives the first id not below the key, which may be a different one, hence the
    // equality test. The pointer returned is uncounted.
    return found != m_itemIndex.end() && (*found)->GetID() == id ? found->GetPtr() : nullptr;
}

BOOL XmlDesignWizard::ApplyEffectNames(std::vector<XmlEffect*>& effects, const CStringArray& names) const
{
    // Cleared before the directory is tested, so a FALSE result leaves the list empty. A name
    // given twice yields its effect twice.
    effects.clear();
    const XmlObjectDir* directory = GetEffectsDir();
    if (directory == nullptr)
        return FALSE;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (auto* effect = dynamic_cast<XmlEffect*>(directory->GetObjectFromName(names[i])))
            effects.push_back(effect);
    return TRUE;
}

BOOL XmlDesignWizard::ApplyEffectNames(CLayerEffects& effects, const CStringArray& names) const
{
    // Gathered in a list of its own, so the caller's effects are touched only once the directory
    // is known to exist.
    std::vector<XmlEffect*> objects;
    if (!ApplyEffectNames(objects, names))
        return FALSE;
    XmlEffect::ApplyEffects(effects, objects);
    return TRUE;
}

namespace {

// Shared by all wizards; it stays in force until it is replaced or set back to null.
XmlDesignWizard::CalendarMonthsAsker g_monthsAsker = nullptr;

} // namespace

void XmlDesignWizard::SetCalendarMonthsAsker(CalendarMonthsAsker asker) { g_monthsAsker = asker; }

INT_PTR XmlDesignWizard::AskCalendarMonths(COleDateTime& start, COleDateTime& end)
{
    if (g_monthsAsker != nullptr)
        return g_monthsAsker(start, end);
    // Stands in when no user is set; declared before the dialog so that it outlives it.
    CurrentUser fallback;
    CalendarStartDateDlg dialog(m_user != nullptr ? *m_user : fallback, COleDateTime::GetCurrentTime().GetYear());
    const INT_PTR result = dialog.DoModal();
    // The caller's dates change only on IDOK.
    if (result == IDOK) {
        start = dialog.GetStartDate();
        end = dialog.GetEndDate();
    }
    return result;
}

BOOL XmlDesignWizard::PrepareCalendar()
{
    if (m_kind != DesignKindCalendar)
        return TRUE;
    // BuildMonthDayTexts appends, so a second preparation would otherwise add its months after the
    // old ones.
    m_eventTexts.clear();
    m_holidayTexts.clear();
    if (m_edited != nullptr) {
        const auto* calendar = dynamic_cast<const CalendarItem*>(m_edited);
        // An edited item that is no calendar cannot supply months, and the preparation fails
        // without asking.
        if (calendar == nullptr)
            return FALSE;
        m_startMonth = calendar->GetStartMonth();
        m_endMonth = calendar->GetEndMonth();
    } else if (AskCalendarMonths(m_startMonth, m_endMonth) != IDOK) {
        return FALSE;
    }
    int year = m_startMonth.GetYear(), month = m_startMonth.GetMonth();
    // At least one month, however the range was given.
    for (int count = std::max(CountCalendarMonths(), 1); count > 0; --count) {
        BuildMonthDayTexts(year, month);
        // Rolls over the year: November 2023 with a count of 4 builds November, December, January
        // 2024 and February.
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return TRUE;
}

int XmlDesignWizard::CountCalendarMonths() const
{
    return CalendarItem::CountMonths(m_startMonth, m_endMonth);
}

int XmlDesignWizard::GetFirstDayOffset(int offset) const
{
    // With a Sunday start Monday's 0 becomes 1 and Sunday's 6 wraps to 0; otherwise the column
    // stays as it is.
    return m_sundayStart ? (offset + 1) % 7 : offset;
}

void XmlDesignWizard::BuildMonthDayTexts(int year, int month)
{
    MonthDay grid;
    grid.SetMonth(year, month);
    const int days = grid.GetDayCount();
    CArray<COleDateTime, const COleDateTime&> dates;
    CPtrArray events;
    // Without an event source the arrays stay empty, and the month still gets its full number of
    // empty texts. The range runs to the last second of the month's last day.
    if (m_events != nullptr)
        m_events->GetOccurrences(COleDateTime(year, month, 1, 0, 0, 0), COleDateTime(year, month, days, 23, 59, 59),
                                 dates, events);
    // Starts with the leading empty cells, so day d lands at offset + d - 1: with an offset of 2,
    // the 1st is entry 2 and a month of 30 days has 32 entries.
    MonthDayTexts userTexts(static_cast<std::size_t>(GetFirstDayOffset(grid.GetFirstWeekday())));
    MonthDayTexts holidayTexts = userTexts;
    for (int day = 1; day <= days; ++day) {
        CString userText, holidayText;
        bool userFound = false, holidayFound = false;
        // Dates and events run in parallel, one pair for each occurrence. The first user event and
        // the first other event of a day win; later ones are ignored.
        for (INT_PTR i = 0; i < events.GetSize(); ++i) {
            if (dates[i].GetDay() != day)
                continue;
            const auto* event = static_cast<const AlbumEvent*>(events[i]);
            if (event->IsUser() && !userFound) {
                userText = event->GetName();
                userFound = true;
            } else if (!event->IsUser() && !holidayFound) {
                holidayText = event->GetName();
                holidayFound = true;
            }
        }
        userTexts.push_back(userText);
        holidayTexts.push_back(holidayText);
    }
    // Both lists grow together, so one month index, 0 for the start month, serves both.
    m_eventTexts.push_back(std::move(userTexts));
    m_holidayTexts.push_back(std::move(holidayTexts));
}

void XmlDesignWizard::GetMonthEventTexts(int monthIndex, MonthDayTexts& out) const
{
    // Cleared first, so an index outside the prepared months gives an empty list and not the
    // caller's old texts.
    out.clear();
    if (monthIndex >= 0 && monthIndex < static_cast<int>(m_eventTexts.size()))
        out = m_eventTexts[static_cast<std::size_t>(monthIndex)];
}

void XmlDesignWizard::GetMonthHolidayTexts(int monthIndex, MonthDayTexts& out) const
{
    // Treats an index out of range in the same way as GetMonthEventTexts.
    out.clear();
    if (monthIndex >= 0 && monthIndex < static_cast<int>(m_holidayTexts.size()))
        out = m_holidayTexts[static_cast<std::size_t>(monthIndex)];
}
