/*
 * Asks for a year, or a year and month, within the program's date limits. The constructor fetches
 * the limits, OnInitDialog prepares the controls from them, and DoDataExchange carries the public
 * members in and out and refuses a year outside the limits.
 */
#include "src/dialogs/MonthModeDateBannerDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/controls/ListControls.h"
#include "src/base/AppHelpers.h"
#include "src/dialogs/ImportDialogs.h"

namespace {

constexpr const char16_t* MonthNames[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                          u"July",    u"August",   u"September", u"October", u"November", u"December"};

} // namespace

MonthModeDateBannerDlg::MonthModeDateBannerDlg(BOOL yearOnly, CWnd* parent)
    : OUIDialog(IDD, parent), m_yearOnly(yearOnly)
{
    COleDateTime earliest, latest;
    AppDateLimits(earliest, latest);
    m_earliestYear = earliest.GetYear();
    m_latestYear = latest.GetYear();
}

BOOL MonthModeDateBannerDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    SetSpinRange(*this, IDC_YEAR_SPIN, m_earliestYear, m_latestYear);
    SetWindowText(LoadResString(m_yearOnly ? IDS_JUMP_TO_YEAR : IDS_JUMP_TO_YEAR_AND_MONTH));
    if (CWnd* months = GetDlgItem(IDC_MONTH)) {
        months->SendMessage(CB_RESETCONTENT, 0, 0);
        for (const char16_t* name : MonthNames)
            months->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    // The hidden month box is still filled and exchanged, so m_month keeps the caller's value in
    // the year-only form.
    for (int id : {IDC_MONTH, IDC_MONTH_LABEL})
        if (m_yearOnly)
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);
    // A month can be selected only once the list holds the names, hence a transfer after filling
    // it; m_month 2 then selects March.
    UpdateData(FALSE);
    return TRUE;
}

void MonthModeDateBannerDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_YEAR, m_year);
    DDV_MinMaxInt(pDX, m_year, m_earliestYear, m_latestYear);
    DDX_CBIndex(pDX, IDC_MONTH, m_month);
}
