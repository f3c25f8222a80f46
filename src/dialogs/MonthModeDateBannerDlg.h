#pragma once
// MonthModeDateBannerDlg: "Jump to Year and Month", the year, or year and month, the calendar
// views move to; the year view asks for the year alone.
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"

class MonthModeDateBannerDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_MONTH_BANNER;

    explicit MonthModeDateBannerDlg(BOOL yearOnly, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int GetEarliestYear() const { return m_earliestYear; }
    int GetLatestYear() const { return m_latestYear; }

    // Set by the caller before DoModal and read after IDOK; the month from 0 (January).
    BOOL m_yearOnly;
    int m_year = 2004;
    int m_month = 0;

private:
    int m_earliestYear = 0;
    int m_latestYear = 0;
};
