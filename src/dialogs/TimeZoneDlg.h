#pragma once
// TimeZoneDlg: "Time Zone", how one kind of date of the selected photos is to change: shifted
// forwards or backwards by days, hours and minutes, or set to one date and time. The dialog
// gathers and remembers the choice; its caller builds the date commands after OK.
#include "outside/ui/Dialog.h"
#include "platform/core/OleDateTime.h"
#include "resources/ResourceIds.h"

class CurrentUser;

class TimeZoneDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_TIME_ZONE;
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/Changing_Dates_and_Time.htm>ContextWindow";
    enum Mode { Relative = 0, Specific = 1 };
    enum Direction { Add = 0, Remove = 1 };
    static constexpr int MaxDays = 32767;
    static constexpr int MaxHours = 23;
    static constexpr int MaxMinutes = 59;

    // The date kind (1, 2 and 3 stay, any other is the photo's own date) and the last choice
    // of the user's settings.
    TimeZoneDlg(CurrentUser& user, int dateKind, CWnd* parent = nullptr);

    // The combo's entry of a date kind, and the date kind of an entry: 1, 2 and 3 map to
    // themselves, everything else to 0.
    static int DateKindIndex(int dateKind);

    // On IDOK the choice is stored in the settings.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int GetDateKind() const { return DateKindIndex(m_dateKind); }
    int GetMode() const { return m_mode; }
    int GetDirection() const { return m_direction; }
    const COleDateTime& GetDate() const { return m_date; }
    const COleDateTime& GetTime() const { return m_time; }
    // The day of the date picker at the time of day of the time picker.
    COleDateTime GetSpecificDate() const;
    COleDateTimeSpan GetSpan() const { return COleDateTimeSpan(m_days, m_hours, m_minutes, 0); }

protected:
    void OnModeClicked();
    void OnHelpTopic();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyControlStates();

    CurrentUser& m_user;
    int m_dateKind = 0;
    int m_mode = Relative;
    int m_direction = Add;
    COleDateTime m_date;
    COleDateTime m_time;
    int m_days = 0;
    int m_hours = 0;
    int m_minutes = 0;
};
