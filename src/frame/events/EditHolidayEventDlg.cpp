/*
 * Lets the user choose holidays by check box and turns the difference from the album into one
 * session of deletions and additions. OnInitDialog finds a day this year for each default, sorts
 * the rows by it and checks those the album already has. The check boxes are read into m_chosen
 * while the window is being destroyed, because DoModal needs them after the controls are gone.
 * DoModal then passes m_listed and m_chosen to BuildChanges and runs the result. Defaults and
 * album events are matched by name, ignoring case.
 */
#include "src/frame/events/EditHolidayEventDlg.h"

#include <algorithm>
#include <memory>

#include "outside/kernel/RefCount.h"
#include "platform/ui/Resources.h"
#include "src/controls/ProgramIcon.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/events/AlbumItemEventsListCtrl.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/AlbumRecordHost.h"
#include "src/tags/CmdAlbumEvent.h"

namespace {

// A holiday event of the album made from the default's values at one of its dates.
AlbumEvent* MakeHoliday(AlbumEvents* owner, DefaultRegistryEvent* defaultEvent, const COleDateTime& date)
{
    // GetRepeat fills both variables: the kind of period and whether the event repeats at all.
    int kind = 0;
    BOOL repeat = FALSE;
    defaultEvent->GetRepeat(kind, repeat);
    auto* event = new AlbumEvent;
    event->Init(owner, defaultEvent->GetName(), date, kind, repeat, defaultEvent->GetLiteral() != 0 ? TRUE : FALSE,
                defaultEvent->GetDuration(), defaultEvent->GetNoEnd(), defaultEvent->GetLocale());
    // Without this mark AlbumHolidays would pass the event over, and the dialog would neither
    // check its row nor remove it.
    event->SetUser(FALSE);
    return event;
}

// The pointers are borrowed from the album's events, so use them before anything deletes an event.
// The result is empty when no document events exist.
std::vector<AlbumEvent*> AlbumHolidays()
{
    std::vector<AlbumEvent*> holidays;
    if (AlbumEvents* events = GetDocumentEvents()) {
        CPtrArray all;
        events->GetEvents(all);
        for (void* entry : all)
            if (auto* event = static_cast<AlbumEvent*>(entry); !event->IsUser())
                holidays.push_back(event);
    }
    return holidays;
}

bool NamedLikeAny(const CString& name, const std::vector<DefaultRegistryEvent*>& defaults)
{
    return std::any_of(defaults.begin(), defaults.end(),
                       [&](DefaultRegistryEvent* d) { return name.CompareNoCase(d->GetName()) == 0; });
}

} // namespace

BOOL DefaultRegistryEventDateSort::IsLess(DefaultRegistryEventDate* const* a, DefaultRegistryEventDate* const* b)
{
    return (*a)->GetDate() < (*b)->GetDate();
}

BOOL DefaultRegistryEventDateSort::IsGreater(DefaultRegistryEventDate* const* a, DefaultRegistryEventDate* const* b)
{
    return (*a)->GetDate() > (*b)->GetDate();
}

BEGIN_MESSAGE_MAP(EditHolidayEventDlg, OUIDialog)
ON_BN_CLICKED(IDC_RESET_HOLIDAYS, ResetHolidays)
ON_WM_DESTROY()
END_MESSAGE_MAP()

EditHolidayEventDlg::EditHolidayEventDlg(CWnd* parent) : OUIDialog(IDD, parent) {}

void EditHolidayEventDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HOLIDAY_LIST, m_list);
}

// Asks a trial event about each day from 1 January on and stops at the first hit, so the event's
// own repeat rule decides, not just the stored date. For example, a yearly default stored with a
// date in 2000 can still be found in a later year. When nothing matches, found is left as it was.
BOOL EditHolidayEventDlg::FindDateInYear(DefaultRegistryEvent* defaultEvent, int year, COleDateTime& found)
{
    CArray<COleDateTime, const COleDateTime&> dates;
    defaultEvent->GetDates(dates);
    for (const COleDateTime& date : dates) {
        // The trial has no owner and never joins the album; the smart pointer releases it before
        // the next date is tried.
        Kernel::CPtr<AlbumEvent> trial(MakeHoliday(nullptr, defaultEvent, date));
        // The loop ends when adding a day reaches the next year, so leap years need no special
        // case.
        for (COleDateTime day(year, 1, 1, 0, 0, 0); day.GetYear() == year; day += COleDateTimeSpan(1, 0, 0, 0)) {
            if (trial->OccursOn(day)) {
                found = day;
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL EditHolidayEventDlg::OnInitDialog()
{
    ResourceHandleScope scope;
    OUIDialog::OnInitDialog();
    SetProgramIcon(*this);
    m_list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    m_list.InsertColumn(0, LoadResString(IDS_EVENT), LVCFMT_LEFT, NameColumnWidth);
    m_list.InsertColumn(1, LoadResString(IDS_DATE), LVCFMT_LEFT, DateColumnWidth);

    CPtrArray defaults;
    if (AlbumRecordHost* host = GetAlbumRecordHost())
        host->GetDefaultEvents(defaults);
    const int year = COleDateTime::GetCurrentTime().GetYear();
    // These records own the day found for each default. The sort below works on plain pointers to
    // them, so they must outlive it; the rows keep only the defaults themselves.
    std::vector<std::unique_ptr<DefaultRegistryEventDate>> records;
    for (void* entry : defaults) {
        auto* defaultEvent = static_cast<DefaultRegistryEvent*>(entry);
        COleDateTime day;
        // A default with no day this year gets no row, and so BuildChanges cannot remove its
        // holiday.
        if (defaultEvent == nullptr || !FindDateInYear(defaultEvent, year, day))
            continue;
        records.push_back(std::make_unique<DefaultRegistryEventDate>());
        records.back()->Set(defaultEvent, day);
    }
    std::vector<DefaultRegistryEventDate*> order;
    for (const auto& record : records)
        order.push_back(record.get());
    DefaultRegistryEventDateSort sort;
    sort.Sort(TRUE, order.data(), static_cast<int>(order.size()));

    m_listed.clear();
    for (DefaultRegistryEventDate* record : order) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), record->GetEvent()->GetName());
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(record->GetEvent()));
        m_list.SetItemText(row, 1, AlbumItemEventsListCtrlItem::FormatDate(record->GetDate()));
        // Row n of the list and m_listed[n] must stay the same default, since the check marks
        // below are placed by that index.
        m_listed.push_back(record->GetEvent());
    }
    // An album may hold several holidays of one name, one for each date of the default; they all
    // check the same row.
    for (AlbumEvent* holiday : AlbumHolidays())
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            if (holiday->GetName().CompareNoCase(m_listed[static_cast<size_t>(row)]->GetName()) == 0) {
                m_list.SetCheck(row, TRUE);
                break;
            }
    return TRUE;
}

void EditHolidayEventDlg::ResetHolidays()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        auto* defaultEvent = reinterpret_cast<DefaultRegistryEvent*>(m_list.GetItemData(row));
        // Checks the defaults that carry a nonzero locale and clears the rest. Only the boxes
        // change here; the album follows after OK.
        m_list.SetCheck(row, defaultEvent != nullptr && defaultEvent->GetLocale() != 0 ? TRUE : FALSE);
    }
}

// Appends to m_chosen without clearing it, so DoModal empties it before each run.
void EditHolidayEventDlg::CollectChecked()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetCheck(row))
            if (auto* defaultEvent = reinterpret_cast<DefaultRegistryEvent*>(m_list.GetItemData(row)))
                m_chosen.push_back(defaultEvent);
}

void EditHolidayEventDlg::OnDestroy()
{
    // Must come before the base class handles the destruction, while the list can still be read.
    // It runs after Cancel too, where DoModal ignores the outcome.
    CollectChecked();
    OUIDialog::OnDestroy();
}

// Compares names in both directions. With A and B listed, A in the album and only B chosen, A is
// deleted and B added. A holiday C that is not listed stays. The caller takes over the returned
// session.
Cmd* EditHolidayEventDlg::BuildChanges(const std::vector<DefaultRegistryEvent*>& listed,
                                       const std::vector<DefaultRegistryEvent*>& chosen)
{
    const std::vector<AlbumEvent*> holidays = AlbumHolidays();
    std::vector<AlbumEvent*> removed;
    for (AlbumEvent* holiday : holidays)
        if (NamedLikeAny(holiday->GetName(), listed) && !NamedLikeAny(holiday->GetName(), chosen))
            removed.push_back(holiday);
    std::vector<DefaultRegistryEvent*> added;
    for (DefaultRegistryEvent* defaultEvent : chosen)
        if (std::none_of(holidays.begin(), holidays.end(), [&](AlbumEvent* holiday) {
                return holiday->GetName().CompareNoCase(defaultEvent->GetName()) == 0;
            }))
            added.push_back(defaultEvent);
    if (removed.empty() && added.empty())
        return nullptr;

    auto* session = new CmdSession(IDS_EDIT_HOLIDAY_EVENTS);
    for (AlbumEvent* holiday : removed)
        session->Add(new CmdAlbumEventDelete(IDS_DELETE_ALBUM_EVENT, TRUE, holiday), TRUE);
    // A default can have several dates, and each becomes an event of its own within the same
    // session.
    for (DefaultRegistryEvent* defaultEvent : added) {
        CArray<COleDateTime, const COleDateTime&> dates;
        defaultEvent->GetDates(dates);
        for (const COleDateTime& date : dates)
            session->Add(new CmdAlbumEventAdd(IDS_ADD_ALBUM_EVENT, TRUE,
                                              MakeHoliday(GetDocumentEvents(), defaultEvent, date)),
                         TRUE);
    }
    return session;
}

INT_PTR EditHolidayEventDlg::DoModal()
{
    m_chosen.clear();
    const INT_PTR result = OUIDialog::DoModal();
    if (result != IDOK)
        return result;
    // The smart pointer holds the session, so it is released even when no document is open to run
    // it. A null session leaves the undo stack alone.
    Kernel::CPtr<Cmd> changes(BuildChanges(m_listed, m_chosen));
    if (changes && g_pAlbumDoc != nullptr)
        ExecuteCommand(changes.GetPtr(), *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
    return result;
}
