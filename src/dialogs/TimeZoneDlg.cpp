/*
 * Lets the user choose a relative shift or a specific date and time, and keeps both in the user's
 * settings. The constructor loads the last choice into the members, DoDataExchange carries them to
 * and from the controls, and DoModal writes them back only after OK. The mode radio buttons decide
 * which group of controls is enabled. The date kind comes from the caller and is not stored.
 */
#include "src/dialogs/TimeZoneDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/controls/DateTimeCtrl.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/host/HtmlHelp.h"
#include "src/base/AppHelpers.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

#include <utility>

namespace {

// The position of a name is its date kind, because DDX_CBIndex exchanges only the index;
// reordering the names would change which date is meant.
constexpr const char16_t* DateKindNames[] = {u"Photo Time", u"Album Time", u"File Creation Time",
                                             u"File Modified Time"};

// The controls of the relative form; the specific form's are the others.
constexpr int RelativeControls[] = {IDC_ADD,         IDC_REMOVE,     IDC_DAYS_LABEL,    IDC_DAYS,
                                    IDC_DAYS_SPIN,   IDC_HOURS_LABEL, IDC_HOURS,        IDC_HOURS_SPIN,
                                    IDC_MINUTES_LABEL, IDC_MINUTES,  IDC_MINUTES_SPIN};
constexpr int SpecificControls[] = {IDC_DATE_LABEL, IDC_DATE, IDC_TIME_LABEL, IDC_TIME};

// The format styles share bits, so all of them are removed before a picker gets its own.
constexpr DWORD DateFormatBits = DTS_LONGDATEFORMAT | DTS_TIMEFORMAT | DTS_SHORTDATECENTURYFORMAT;

} // namespace

BEGIN_MESSAGE_MAP(TimeZoneDlg, OUIDialog)
ON_BN_CLICKED(IDC_RELATIVE, OnModeClicked)
ON_BN_CLICKED(IDC_SPECIFIC, OnModeClicked)
ON_BN_CLICKED(IDC_HELP_TOPIC, OnHelpTopic)
END_MESSAGE_MAP()

TimeZoneDlg::TimeZoneDlg(CurrentUser& user, int dateKind, CWnd* parent)
    : OUIDialog(IDD, parent), m_user(user), m_dateKind(DateKindIndex(dateKind))
{
    // A stored mode other than Specific counts as Relative, so the radio index stays valid.
    m_mode = m_user.GetTimeZoneRelative() == Specific ? Specific : Relative;
    m_direction = m_user.GetTimeZoneRelativeAdd() != 0 ? Add : Remove;
    const COleDateTimeSpan& span = m_user.GetTimeZoneRelativeDate();
    // A stored span's seconds are not shown; the next OK drops them.
    m_days = static_cast<int>(span.GetDays());
    // These are the parts left over after whole days: a span of 1 day, 2:30:45 fills the fields
    // with 1, 2 and 30.
    m_hours = static_cast<int>(span.GetHours());
    m_minutes = static_cast<int>(span.GetMinutes());
    // Both pickers start from the same value, one showing its day and the other its time.
    m_date = m_time = m_user.GetTimeZoneSpecificDate();
}

int TimeZoneDlg::DateKindIndex(int dateKind)
{
    return dateKind >= 1 && dateKind <= 3 ? dateKind : 0;
}

BOOL TimeZoneDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    SetSpinRange(*this, IDC_DAYS_SPIN, 0, MaxDays);
    SetSpinRange(*this, IDC_HOURS_SPIN, 0, MaxHours);
    SetSpinRange(*this, IDC_MINUTES_SPIN, 0, MaxMinutes);
    COleDateTime earliest, latest;
    AppDateLimits(earliest, latest);
    const std::pair<int, DWORD> pickers[] = {{IDC_DATE, DTS_LONGDATEFORMAT}, {IDC_TIME, DTS_TIMEFORMAT}};
    for (const auto& [id, format] : pickers)
        if (auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(id))) {
            picker->ModifyStyle(DateFormatBits, format);
            picker->SetRange(&earliest, &latest);
        }
    // The combo's entries come before the data exchange that selects one.
    if (CWnd* kinds = GetDlgItem(IDC_DATE_KIND)) {
        kinds->SendMessage(CB_RESETCONTENT, 0, 0);
        for (const char16_t* name : DateKindNames)
            kinds->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    // The fields must hold the members before the user can click a mode, as OnModeClicked reads
    // every control back.
    UpdateData(FALSE);
    ApplyControlStates();
    return TRUE;
}

void TimeZoneDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_DATE_KIND, m_dateKind);
    // The radio index equals the enum value, so the order of the buttons in the dialog has to
    // follow Mode, and for the next line Direction.
    DDX_Radio(pDX, IDC_RELATIVE, m_mode);
    DDX_Radio(pDX, IDC_ADD, m_direction);
    DDX_Text(pDX, IDC_MINUTES, m_minutes);
    DDX_Text(pDX, IDC_HOURS, m_hours);
    DDX_Text(pDX, IDC_DAYS, m_days);
    DDX_DateTimeCtrl(pDX, IDC_DATE, m_date);
    DDX_DateTimeCtrl(pDX, IDC_TIME, m_time);
    // Checked only when reading from the controls: 60 minutes or 24 hours makes UpdateData fail.
    DDV_MinMaxInt(pDX, m_minutes, 0, MaxMinutes);
    DDV_MinMaxInt(pDX, m_hours, 0, MaxHours);
}

void TimeZoneDlg::ApplyControlStates()
{
    const BOOL relative = m_mode == Relative ? TRUE : FALSE;
    for (int id : RelativeControls)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(relative);
    for (int id : SpecificControls)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(relative ? FALSE : TRUE);
}

void TimeZoneDlg::OnModeClicked()
{
    // The mode is exchanged before the number fields, so the right group is enabled even if a
    // number is then rejected.
    UpdateData(TRUE);
    ApplyControlStates();
}

void TimeZoneDlg::OnHelpTopic()
{
    LocalMachine* machine = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetMachine() : nullptr;
    HtmlHelp(nullptr, (machine != nullptr ? machine->GetHelpFile() : CString()) + HelpTopic, 0, 0);
}

COleDateTime TimeZoneDlg::GetSpecificDate() const
{
    // Each picker's value carries both a date and a time, so the irrelevant half of each is
    // dropped: 5 March from one and 14:30:00 from the other give 5 March, 14:30:00.
    return COleDateTime(m_date.GetYear(), m_date.GetMonth(), m_date.GetDay(), m_time.GetHour(), m_time.GetMinute(),
                        m_time.GetSecond());
}

INT_PTR TimeZoneDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    if (result != IDOK)
        return result;
    // Both forms are stored whatever the mode, so the values of the form not in use are remembered
    // too. The span is rebuilt from days, hours and minutes with zero seconds.
    m_user.SetTimeZoneRelative(m_mode);
    m_user.SetTimeZoneRelativeAdd(m_direction == Add ? 1 : 0);
    m_user.SetTimeZoneSpecificDate(GetSpecificDate());
    m_user.SetTimeZoneRelativeDate(GetSpan());
    return result;
}
