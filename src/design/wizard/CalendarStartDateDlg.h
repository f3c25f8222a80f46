#pragma once
// CalendarStartDateDlg: "Calendar Properties", the months a new calendar covers, from a start
// month and year to an end month and year. It opens at the start month chosen last (the user
// setting "CalendarDate") and stores the new start month there after OK. A range longer than a
// calendar may be is refused on OK with the limit named.
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/core/OleDateTime.h"
#include "resources/ResourceIds.h"

class CurrentUser;

class CalendarStartDateDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_CALENDAR_PROPERTIES;
    static constexpr int FirstYear = 2007;
    static constexpr int ListedYears = 9;

    // The year lists begin the year before thisYear.
    CalendarStartDateDlg(CurrentUser& user, int thisYear, CWnd* parent = nullptr);
    ~CalendarStartDateDlg() override;

    // The listed years: nine from the year before this one.
    static CArray<int, int> MakeYearList(int thisYear);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The first day of the start and of the end month, at 00:00.
    COleDateTime GetStartDate() const;
    COleDateTime GetEndDate() const;
    int GetStartMonthIndex() const { return m_startMonthIndex; }
    int GetEndMonthIndex() const { return m_endMonthIndex; }
    const CString& GetStartYearText() const { return m_startYearText; }
    const CString& GetEndYearText() const { return m_endYearText; }
    // Whether the months chosen make a calendar the program takes; OK keeps the dialog otherwise.
    bool IsWithinMonthLimit() const;

protected:
    void OnOK() override;
    void OnStartYearKillFocus();
    void OnEndYearKillFocus();
    void OnStartMonthChange();
    void OnEndMonthChange();
    void OnStartYearTyped();
    void OnEndYearTyped();
    DECLARE_MESSAGE_MAP()

private:
    static int YearOf(const CString& text);
    static CString YearText(int year);
    // Clamps a year box's text and carries it over to the other box when the range would end
    // before it starts; true when a text changed.
    bool ApplyStartYearRule();
    bool ApplyEndYearRule();
    static bool ApplyYearRule(CString& own, CString& other, bool ownIsStart);
    void SelectYear(int controlId, const CString& text);

    CurrentUser& m_user;
    int m_startMonthIndex = 0;
    int m_endMonthIndex = 11;
    CString m_startYearText;
    CString m_endYearText;
    CArray<int, int> m_yearList;
    // The year box typed into since it last lost the focus, or 0.
    int m_typedYearBox = 0;
};
