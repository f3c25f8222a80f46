#pragma once
// EventDlg: "Event", one album event's description, date and repeat rule: whether it repeats,
// daily, monthly or yearly, for a number of periods or for ever, and for monthly and yearly
// events whether it falls on the same day number or on the same weekday of the same week. The
// two day rules are worded from the chosen date ("on the 2nd Tuesday"), so the user picks a
// sentence. The dialog edits plain values; its caller turns them into a command.
#include <memory>

#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/Dialog.h"
#include "platform/core/OleDateTime.h"
#include "platform/uihost/controls/DateTimeCtrl.h"
#include "platform/uihost/controls/SpinButtonCtrl.h"
#include "resources/ResourceIds.h"
#include "src/tags/CmdAlbumEvent.h"

class ThemeBtnBarWnd;

class EventDlg : public OUIDialog, public OUIBroadcast {
public:
    static constexpr UINT IDD = IDD_EVENT;
    // The picture button that repeats the event for ever.
    static constexpr UINT ForeverButtonId = 1016;
    static constexpr int MaxCount = 32767;

    explicit EventDlg(CWnd* parent = nullptr);
    ~EventDlg() override;

    // The values the dialog opens with, and those it closed with (also after Cancel).
    void SetValues(const AlbumEventValues& values);
    AlbumEventValues GetValues() const;

    // "st", "nd", "rd" or "th" for the number.
    static CString GetOrdinalSuffix(long number);
    // The two day-rule sentences of a date for a kind (monthly or yearly; empty for daily).
    static void GetDayRuleTexts(const COleDateTime& date, int kind, CString& sameDay, CString& sameWeekday);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL IsForeverButtonChecked() const { return m_forever; }
    ThemeBtnBarWnd* GetForeverBar() const { return m_foreverBar.get(); }

protected:
    void Refresh();
    void ToggleRepeatForever();
    void UpdateTexts();
    void UpdateVisibility();
    void OnDateTimeChange(NMHDR* header, LRESULT* result);
    void OnDeltaPos(NMHDR* header, LRESULT* result);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void SetForeverButtonChecked();
    void EnableForeverButton(BOOL enable);

    CDateTimeCtrl m_datePicker;
    COleDateTime m_date;
    int m_periodIndex = 2;
    int m_count = 0;
    int m_dayRuleIndex = 0;
    std::unique_ptr<ThemeBtnBarWnd> m_foreverBar;
    CSpinButtonCtrl m_spin;
    CString m_description;
    int m_repeat = 0;
    int m_forever = 0;
    int m_kind = 0;
    int m_dayRule = 0;
    int m_ready = 0;
};
