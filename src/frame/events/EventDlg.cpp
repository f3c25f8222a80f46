/*
 * Edits one event's values and keeps the controls in step with them. SetValues fills the members
 * before the dialog opens, and GetValues reads them after it closes. In between, nearly every
 * control message leads to Refresh, which reads the controls, converts the combo and radio indices
 * to the event's kind and day rule, and calls UpdateTexts to write texts and visibility back. The
 * forever button lies outside the data exchange, so its state is kept in m_forever and painted
 * separately.
 */
#include "src/frame/events/EventDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/controls/ListControls.h"
#include "src/base/AppHelpers.h"
#include "src/base/MonthDay.h"
#include "src/controls/ProgramIcon.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumEvent.h"

namespace {

const char16_t* const PeriodNames[] = {u"Daily", u"Monthly", u"Yearly"};

// The period combo lists daily first; the event kinds number yearly first.
int KindOfPeriod(int index) { return 2 - index; }
// The subtraction is its own inverse: kind 0, yearly, gives index 2, and index 2 gives kind 0
// again.
int PeriodOfKind(int kind) { return 2 - kind; }

// Everything that means something only for a repeating event; UpdateVisibility enables or disables
// the group as a whole.
constexpr int RepeatControls[] = {IDC_EVENT_PERIOD, IDC_EVENT_FOR,       IDC_EVENT_COUNT,    IDC_EVENT_COUNT_SPIN,
                                  IDC_EVENT_UNIT,   IDC_EVENT_SAME_DAY,  IDC_EVENT_SAME_WEEKDAY, IDC_EVENT_EVERY};

struct KindTexts {
    UINT unit;
    UINT every;
};

KindTexts TextsOfKind(int kind)
{
    switch (kind) {
    case Daily: return {IDS_DAYS, IDS_EVERY_DAY};
    case Monthly: return {IDS_MONTHS, IDS_EVERY_MONTH};
    // Yearly lands here, as does any unknown kind.
    default: return {IDS_YEARS, IDS_EVERY_YEAR};
    }
}

} // namespace

BEGIN_MESSAGE_MAP(EventDlg, OUIDialog)
ON_CBN_SELCHANGE(IDC_EVENT_PERIOD, Refresh)
ON_BN_CLICKED(IDC_EVENT_SAME_DAY, Refresh)
ON_BN_CLICKED(IDC_EVENT_SAME_WEEKDAY, Refresh)
ON_BN_CLICKED(IDC_EVENT_REPEAT, Refresh)
ON_EN_CHANGE(IDC_EVENT_COUNT, Refresh)
ON_EN_CHANGE(IDC_EVENT_DESCRIPTION, Refresh)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_EVENT_DATE, OnDateTimeChange)
ON_NOTIFY(UDN_DELTAPOS, IDC_EVENT_COUNT_SPIN, OnDeltaPos)
ON_BN_CLICKED(EventDlg::ForeverButtonId, ToggleRepeatForever)
ON_WM_DESTROY()
END_MESSAGE_MAP()

EventDlg::EventDlg(CWnd* parent) : OUIDialog(IDD, parent)
{
    // Starts on the user's Month view date, or today without a user, at midnight. SetValues can
    // replace it.
    const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    const COleDateTime day = user != nullptr ? user->GetMonthModeDate() : COleDateTime::GetCurrentTime();
    m_date = COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0);
}

EventDlg::~EventDlg() = default;

// Changes members only, not controls, so call it before DoModal; OnInitDialog derives the combo
// and radio indices from them.
void EventDlg::SetValues(const AlbumEventValues& values)
{
    m_description = values.name;
    m_date = values.date;
    m_kind = values.frequency;
    m_repeat = values.repeat;
    m_dayRule = values.literal;
    m_count = values.duration;
    m_forever = values.forever;
}

AlbumEventValues EventDlg::GetValues() const
{
    AlbumEventValues values;
    values.name = m_description;
    values.date = m_date;
    values.frequency = m_kind;
    values.repeat = m_repeat;
    values.literal = m_dayRule;
    values.duration = m_count;
    values.forever = m_forever;
    return values;
}

void EventDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EVENT_DATE, m_datePicker);
    DDX_DateTimeCtrl(pDX, IDC_EVENT_DATE, m_date);
    // The combo and radio buttons exchange indices, not event values; Refresh and UpdateTexts
    // convert between the two.
    DDX_CBIndex(pDX, IDC_EVENT_PERIOD, m_periodIndex);
    DDX_Text(pDX, IDC_EVENT_COUNT, m_count);
    DDX_Radio(pDX, IDC_EVENT_SAME_DAY, m_dayRuleIndex);
    DDX_Control(pDX, IDC_EVENT_COUNT_SPIN, m_spin);
    DDX_Text(pDX, IDC_EVENT_DESCRIPTION, m_description);
    DDX_Check(pDX, IDC_EVENT_REPEAT, m_repeat);
}

BOOL EventDlg::OnInitDialog()
{
    ResourceHandleScope scope;
    // The combo needs its strings before the base class runs, because the first data exchange
    // there selects one by index.
    if (CWnd* periods = GetDlgItem(IDC_EVENT_PERIOD))
        for (const char16_t* name : PeriodNames)
            periods->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    m_periodIndex = PeriodOfKind(m_kind);
    // The day rule and the radio index run opposite ways: rule 1, the same day of the month, is
    // button 0, and rule 0, the same weekday, is button 1.
    m_dayRuleIndex = 1 - m_dayRule;
    OUIDialog::OnInitDialog();
    // Until this point Refresh and UpdateTexts return at once, so messages sent while the controls
    // are being filled cannot overwrite the members.
    m_ready = 1;
    SetProgramIcon(*this);

    m_datePicker.ModifyStyle(0x1 | 0x4 | 0x8, DTS_LONGDATEFORMAT);
    COleDateTime earliest, latest;
    AppDateLimits(earliest, latest);
    m_datePicker.SetRange(&earliest, &latest);
    m_spin.SetRange(1, MaxCount);

    CRect place(0, 0, 0, 0);
    // A marker control in the template says where the button goes; its screen rectangle is turned
    // into dialog coordinates for the bar.
    if (CWnd* marker = GetDlgItem(IDC_EVENT_FOREVER_PLACE)) {
        marker->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    m_foreverBar = std::make_unique<ThemeBtnBarWnd>();
    m_foreverBar->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, place, this, 0xFFFF);
    m_foreverBar->OpenTheme();
    m_foreverBar->Invalidate();
    auto* button = new ThemeBtn;
    button->Create(m_foreverBar.get(), ForeverButtonId, IDB_EVENT_REPEAT_FOREVER, u"PNG");
    button->SetCentre(CPoint(place.Width() / 2, place.Height() / 2));
    m_foreverBar->AddButton(button);
    // Looks the button up by its id, so it has to follow AddButton.
    SetForeverButtonChecked();
    UpdateTexts();
    return TRUE;
}

void EventDlg::Refresh()
{
    // Stops when the controls hold something that cannot be read, leaving the texts as they are.
    if (m_ready == 0 || !UpdateData(TRUE))
        return;
    // An index of -1 means no selection; converting it would give kind 3, which does not exist.
    if (m_periodIndex < 0 || m_periodIndex > 2)
        return;
    m_kind = KindOfPeriod(m_periodIndex);
    if (m_dayRuleIndex < 0 || m_dayRuleIndex > 1)
        return;
    m_dayRule = 1 - m_dayRuleIndex;
    UpdateTexts();
}

void EventDlg::ToggleRepeatForever()
{
    // Flip first, then refresh: the visibility of the count and of the "every" text depends on the
    // new value.
    m_forever = m_forever != 0 ? 0 : 1;
    SetForeverButtonChecked();
    Refresh();
}

// Covers days 1 to 31. The numbers 11, 12 and 13 fall to the default, so 21 gets the suffix of 1
// but 11 does not.
CString EventDlg::GetOrdinalSuffix(long number)
{
    switch (number) {
    case 1:
    case 21:
    case 31: return LoadResString(IDS_ORDINAL_ST, TRUE);
    case 2:
    case 22: return LoadResString(IDS_ORDINAL_ND, TRUE);
    case 3:
    case 23: return LoadResString(IDS_ORDINAL_RD, TRUE);
    default: return LoadResString(IDS_ORDINAL_TH, TRUE);
    }
}

// Describes the date in two ways, by its number and by its weekday's place in the month. Daily
// events have no such choice and get two empty texts.
void EventDlg::GetDayRuleTexts(const COleDateTime& date, int kind, CString& sameDay, CString& sameWeekday)
{
    sameDay.Empty();
    sameWeekday.Empty();
    if (kind != Monthly && kind != Yearly)
        return;
    const long day = date.GetDay();
    // Days 1 to 7 are week 1, 8 to 14 week 2: the 15th gives 14 / 7 + 1 = 3, the third such
    // weekday.
    const long week = (day - 1) / 7 + 1;
    MonthDay month;
    month.SetMonth(date.GetYear(), date.GetMonth());
    // The weekday is the last of its kind when a week later falls outside the month. With 31 days,
    // the 25th gives 32 and is last, while the 24th gives 31 and is still the 4th.
    const bool last = day + 7 > month.GetDayCount();
    CString ordinal;
    if (last) {
        ordinal = LoadResString(IDS_LAST);
    } else {
        ordinal.Format(u"%li", week);
        ordinal += GetOrdinalSuffix(week);
    }
    const CString weekday = date.Format(u"%A");
    const CString monthName = date.Format(u"%B");
    if (kind == Monthly) {
        sameDay.Format(LoadResString(IDS_ON_THE_NTH_DAY), day, static_cast<LPCTSTR>(GetOrdinalSuffix(day)));
        sameWeekday.Format(LoadResString(IDS_ON_THE_WEEKDAY), static_cast<LPCTSTR>(ordinal),
                           static_cast<LPCTSTR>(weekday));
    } else {
        sameDay.Format(LoadResString(IDS_ON_THE_NTH_DAY_OF), day, static_cast<LPCTSTR>(GetOrdinalSuffix(day)),
                       static_cast<LPCTSTR>(monthName));
        sameWeekday.Format(LoadResString(IDS_ON_THE_WEEKDAY_OF), static_cast<LPCTSTR>(ordinal),
                           static_cast<LPCTSTR>(weekday), static_cast<LPCTSTR>(monthName));
    }
}

// Writes the members out to the controls. Both indices are worked out again before UpdateData,
// which would otherwise show stale selections.
void EventDlg::UpdateTexts()
{
    if (m_ready == 0)
        return;
    m_periodIndex = PeriodOfKind(m_kind);
    const KindTexts texts = TextsOfKind(m_kind);
    SetDlgItemText(IDC_EVENT_UNIT, LoadResString(texts.unit));
    SetDlgItemText(IDC_EVENT_EVERY, LoadResString(texts.every));
    m_dayRuleIndex = 1 - m_dayRule;
    CString sameDay, sameWeekday;
    GetDayRuleTexts(m_date, m_kind, sameDay, sameWeekday);
    SetDlgItemText(IDC_EVENT_SAME_DAY, sameDay);
    SetDlgItemText(IDC_EVENT_SAME_WEEKDAY, sameWeekday);
    UpdateData(FALSE);
    UpdateVisibility();
}

// Two independent rules: the repeat box enables or greys the controls, while the forever state
// picks either the count with its unit or the "every" text.
void EventDlg::UpdateVisibility()
{
    auto show = [this](int id, bool visible) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(visible ? SW_SHOWNA : SW_HIDE);
    };
    show(IDC_EVENT_SAME_DAY, m_kind != Daily);
    show(IDC_EVENT_SAME_WEEKDAY, m_kind != Daily);
    for (int id : RepeatControls)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(m_repeat != 0 ? TRUE : FALSE);
    show(IDC_EVENT_EVERY, m_forever != 0);
    for (int id : {IDC_EVENT_COUNT, IDC_EVENT_COUNT_SPIN, IDC_EVENT_UNIT})
        show(id, m_forever == 0);
    EnableForeverButton(m_repeat != 0 ? TRUE : FALSE);
}

void EventDlg::SetForeverButtonChecked()
{
    if (!m_foreverBar)
        return;
    if (ThemeBtn* button = m_foreverBar->ThemeBtnBar::GetButton(ForeverButtonId)) {
        const UINT state = button->GetState();
        // Only the checked bit changes, so a disabled button stays disabled.
        button->SetState(m_forever != 0 ? state | ThemeBtn::StateChecked : state & ~ThemeBtn::StateChecked);
        m_foreverBar->Invalidate();
    }
}

void EventDlg::EnableForeverButton(BOOL enable)
{
    if (!m_foreverBar)
        return;
    if (ThemeBtn* button = m_foreverBar->ThemeBtnBar::GetButton(ForeverButtonId)) {
        const UINT state = button->GetState();
        // The flag says disabled, so enabling clears the bit and disabling sets it; the checked
        // bit survives.
        button->SetState(enable ? state & ~ThemeBtn::StateDisabled : state | ThemeBtn::StateDisabled);
        m_foreverBar->Invalidate();
    }
}

void EventDlg::OnDateTimeChange(NMHDR* header, LRESULT* result)
{
    (void)header;
    *result = 0;
    Refresh();
}

// The spin control sends this before it moves, and a result of zero lets the move go ahead.
void EventDlg::OnDeltaPos(NMHDR* header, LRESULT* result)
{
    (void)header;
    *result = 0;
    Refresh();
}

void EventDlg::OnDestroy()
{
    // The last chance to read the controls, so that GetValues works after the window is gone.
    // Cancel passes here too, so callers must test for IDOK before using the values.
    Refresh();
    OUIDialog::OnDestroy();
}
