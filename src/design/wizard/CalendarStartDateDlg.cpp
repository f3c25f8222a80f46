/*
 * Asks for the first and last month of a calendar and stores the start date with the current user
 * on OK. The members mirror the controls through DoDataExchange: a handler reads them with
 * UpdateData(TRUE), applies its rule to the members and writes back with UpdateData(FALSE).
 * Leaving a year box clamps that year and pulls the other one along if the range would run
 * backwards, and a month change does the same within one year. OnOK applies the rules once more
 * and refuses a range over the month limit.
 */
#include "src/design/wizard/CalendarStartDateDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/controls/ListControls.h"
#include "src/base/AppHelpers.h"
#include "src/controls/ProgramIcon.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"

#include <algorithm>

namespace {

constexpr const char16_t* MonthNames[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                          u"July",    u"August",   u"September", u"October", u"November", u"December"};

} // namespace

BEGIN_MESSAGE_MAP(CalendarStartDateDlg, OUIDialog)
ON_CBN_KILLFOCUS(IDC_START_YEAR, OnStartYearKillFocus)
ON_CBN_KILLFOCUS(IDC_END_YEAR, OnEndYearKillFocus)
ON_CBN_SELCHANGE(IDC_START_MONTH, OnStartMonthChange)
ON_CBN_SELCHANGE(IDC_END_MONTH, OnEndMonthChange)
ON_CBN_EDITCHANGE(IDC_START_YEAR, OnStartYearTyped)
ON_CBN_EDITCHANGE(IDC_END_YEAR, OnEndYearTyped)
END_MESSAGE_MAP()

CalendarStartDateDlg::CalendarStartDateDlg(CurrentUser& user, int thisYear, CWnd* parent)
    : OUIDialog(IDD, parent), m_user(user), m_yearList(MakeYearList(thisYear))
{
    const COleDateTime& start = m_user.GetCalendarDate();
    // Months count from 1 and list entries from 0, so March becomes 2; the clamp keeps the index
    // valid for a date without a proper month.
    m_startMonthIndex = std::clamp(start.GetMonth() - 1, 0, 11);
    m_startYearText = m_endYearText = YearText(start.GetYear());
}

CalendarStartDateDlg::~CalendarStartDateDlg() = default;

CArray<int, int> CalendarStartDateDlg::MakeYearList(int thisYear)
{
    CArray<int, int> years;
    // The list starts one year back but not before FirstYear. Its years are consecutive, which
    // SelectYear relies on to turn a year into a list index.
    const int first = std::max(FirstYear, thisYear - 1);
    for (int i = 0; i < ListedYears; ++i)
        years.Add(first + i);
    return years;
}

int CalendarStartDateDlg::YearOf(const CString& text)
{
    // As C reads a number: leading blanks, a sign, then digits; no digits is 0. Years past the
    // program's last are clamped by the callers, so the count stops growing well before overflow.
    int at = 0;
    while (at < text.GetLength() && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    const bool negative = at < text.GetLength() && text[at] == u'-';
    if (at < text.GetLength() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    long long value = 0;
    // Stops at the first character that is not a digit, so "2024abc" gives 2024. The cap still
    // fits the int returned, and ten times the cap fits the long long.
    for (; at < text.GetLength() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = std::min<long long>(value * 10 + (text[at] - u'0'), 1000000000LL);
    return static_cast<int>(negative ? -value : value);
}

CString CalendarStartDateDlg::YearText(int year)
{
    CString text;
    text.Format(u"%li", static_cast<long>(year));
    return text;
}

INT_PTR CalendarStartDateDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    if (result == IDOK)
        m_user.SetCalendarDate(GetStartDate());
    return result;
}

BOOL CalendarStartDateDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    for (int id : {IDC_START_MONTH, IDC_END_MONTH})
        if (CWnd* months = GetDlgItem(id)) {
            // An entry's position is the month index that DoDataExchange uses, so the box has to
            // start empty and must not sort its entries.
            months->SendMessage(CB_RESETCONTENT, 0, 0);
            for (const char16_t* name : MonthNames)
                months->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        }
    for (int id : {IDC_START_YEAR, IDC_END_YEAR})
        if (CWnd* years = GetDlgItem(id)) {
            years->SendMessage(CB_RESETCONTENT, 0, 0);
            for (INT_PTR i = 0; i < m_yearList.GetSize(); ++i)
                years->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(YearText(m_yearList[i]).GetString()));
        }
    // Runs after the lists are filled, since a month index can be selected only once its entry
    // exists.
    UpdateData(FALSE);
    SelectYear(IDC_START_YEAR, m_startYearText);
    SelectYear(IDC_END_YEAR, m_endYearText);
    return TRUE;
}

void CalendarStartDateDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_START_MONTH, m_startMonthIndex);
    DDX_CBIndex(pDX, IDC_END_MONTH, m_endMonthIndex);
    // Years travel as text, not as list positions, because a year outside the list can be typed.
    DDX_Text(pDX, IDC_START_YEAR, m_startYearText);
    DDX_Text(pDX, IDC_END_YEAR, m_endYearText);
}

COleDateTime CalendarStartDateDlg::GetStartDate() const
{
    return COleDateTime(YearOf(m_startYearText), m_startMonthIndex + 1, 1, 0, 0, 0);
}

COleDateTime CalendarStartDateDlg::GetEndDate() const
{
    return COleDateTime(YearOf(m_endYearText), m_endMonthIndex + 1, 1, 0, 0, 0);
}

bool CalendarStartDateDlg::IsWithinMonthLimit() const
{
    return CalendarItem::CountMonths(GetStartDate(), GetEndDate()) <= CalendarItem::MaxMonths;
}

void CalendarStartDateDlg::SelectYear(int controlId, const CString& text)
{
    const int year = YearOf(text);
    // A year that is not listed has no entry to select; its text simply stays in the box.
    if (m_yearList.GetSize() == 0 || year < m_yearList[0] || year > m_yearList[m_yearList.GetSize() - 1])
        return;
    // The distance from the first year is the index: in a list starting at 2023, 2025 is entry 2.
    if (CWnd* years = GetDlgItem(controlId))
        years->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(year - m_yearList[0]), 0);
}

// The box in own wins: its year is clamped, and the other year follows only if the order would
// break. Within the limits, a start of 2026 against an end of 2025 makes both 2026, and an end of
// 2024 against a start of 2025 makes both 2024. The result tells the caller whether the controls
// need rewriting.
bool CalendarStartDateDlg::ApplyYearRule(CString& own, CString& other, bool ownIsStart)
{
    COleDateTime earliest, latest;
    AppDateLimits(earliest, latest);
    const int year = std::clamp(YearOf(own), FirstYear, latest.GetYear());
    bool changed = false;
    // Compares texts, not numbers, so "02024" is also rewritten as "2024".
    if (YearText(year) != own) {
        own = YearText(year);
        changed = true;
    }
    if (ownIsStart ? YearOf(other) < year : YearOf(other) > year) {
        other = YearText(year);
        changed = true;
    }
    return changed;
}

bool CalendarStartDateDlg::ApplyStartYearRule()
{
    return ApplyYearRule(m_startYearText, m_endYearText, true);
}

bool CalendarStartDateDlg::ApplyEndYearRule()
{
    return ApplyYearRule(m_endYearText, m_startYearText, false);
}

void CalendarStartDateDlg::OnStartYearTyped()
{
    // Cleared again when a year box loses the focus, so a value still set in OnOK means that the
    // typed year's rule has not run.
    m_typedYearBox = IDC_START_YEAR;
}

void CalendarStartDateDlg::OnEndYearTyped()
{
    m_typedYearBox = IDC_END_YEAR;
}

void CalendarStartDateDlg::OnStartYearKillFocus()
{
    m_typedYearBox = 0;
    UpdateData(TRUE);
    // Copied after the controls are read, so a difference later means that the rule moved the end
    // year and its list selection has to follow.
    const CString endBefore = m_endYearText;
    if (ApplyStartYearRule())
        UpdateData(FALSE);
    SelectYear(IDC_START_YEAR, m_startYearText);
    if (endBefore != m_endYearText)
        SelectYear(IDC_END_YEAR, m_endYearText);
}

void CalendarStartDateDlg::OnEndYearKillFocus()
{
    m_typedYearBox = 0;
    UpdateData(TRUE);
    const CString startBefore = m_startYearText;
    if (ApplyEndYearRule())
        UpdateData(FALSE);
    SelectYear(IDC_END_YEAR, m_endYearText);
    if (startBefore != m_startYearText)
        SelectYear(IDC_START_YEAR, m_startYearText);
}

void CalendarStartDateDlg::OnStartMonthChange()
{
    UpdateData(TRUE);
    // Months can be out of order only within one year. The month just changed wins: a start of
    // October against an end of March moves the end to October.
    if (m_startYearText == m_endYearText && m_startMonthIndex > m_endMonthIndex) {
        m_endMonthIndex = m_startMonthIndex;
        UpdateData(FALSE);
    }
}

void CalendarStartDateDlg::OnEndMonthChange()
{
    UpdateData(TRUE);
    // Here the end month wins, so an end of March pulls a start of October back to March.
    if (m_startYearText == m_endYearText && m_startMonthIndex > m_endMonthIndex) {
        m_startMonthIndex = m_endMonthIndex;
        UpdateData(FALSE);
    }
}

void CalendarStartDateDlg::OnOK()
{
    // Enter in a year box closes the dialog without the box losing the focus, so its rule runs
    // here first; a range ending before it starts would make a calendar of no pages.
    if (!UpdateData(TRUE))
        return;
    // The year typed last has to win, so its rule goes first. With a start of 2025 and a typed end
    // of 2023 both become 2023; running the start rule first would turn the end back to 2025.
    if (m_typedYearBox == IDC_END_YEAR)
        ApplyEndYearRule();
    // Both rules run in any case, so that each year is clamped even if its box was not touched.
    ApplyStartYearRule();
    ApplyEndYearRule();
    if (YearOf(m_startYearText) == YearOf(m_endYearText) && m_startMonthIndex > m_endMonthIndex)
        m_endMonthIndex = m_startMonthIndex;
    // Shows the corrected range before the limit check, so a refusal refers to what the boxes now
    // hold.
    UpdateData(FALSE);
    if (!IsWithinMonthLimit()) {
        CString text, caption;
        text.Format(LoadResString(IDS_CALENDAR_TOO_LONG), static_cast<long>(CalendarItem::MaxMonths),
                    static_cast<long>(CalendarItem::MaxMonths / 12));
        GetWindowText(caption);
        ::MessageBox(m_hWnd, text, caption, MB_OK | MB_ICONEXCLAMATION);
        // Returning without the base class's OnOK keeps the dialog open, so the range can be
        // shortened.
        return;
    }
    OUIDialog::OnOK();
}
