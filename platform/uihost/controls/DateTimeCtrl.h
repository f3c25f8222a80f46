#pragma once
// Date and time pickers, as the window class "SysDateTimePick32" and CDateTimeCtrl: a date or
// time shown in fields by a format picture (the locale's short, long or time form unless the
// program sets one), edited field by field with arrows and digits, an optional "none" check box
// and a month drop-down. Each user change sends DTN_DATETIMECHANGE; SetTime sends nothing.
#include "platform/core/OleDateTime.h"
#include "platform/uihost/controls/CommonControls.h"

#define DTS_SHORTDATEFORMAT 0x0000
#define DTS_UPDOWN 0x0001
#define DTS_SHOWNONE 0x0002
#define DTS_LONGDATEFORMAT 0x0004
#define DTS_TIMEFORMAT 0x0009
#define DTS_SHORTDATECENTURYFORMAT 0x000C
#define DTS_APPCANPARSE 0x0010
#define DTS_RIGHTALIGN 0x0020

#define GDT_ERROR (-1)
#define GDT_VALID 0
#define GDT_NONE 1

#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002

#define DTM_FIRST 0x1000
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)
#define DTM_GETRANGE (DTM_FIRST + 3)
#define DTM_SETRANGE (DTM_FIRST + 4)
#define DTM_GETMONTHCAL (DTM_FIRST + 8)
#define DTM_SETFORMAT (DTM_FIRST + 50)

#define DTN_FIRST2 (0U - 753U)
#define DTN_CLOSEUP (DTN_FIRST2)
#define DTN_DROPDOWN (DTN_FIRST2 - 1)
#define DTN_DATETIMECHANGE (DTN_FIRST2 - 6)

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags = GDT_VALID;
    SYSTEMTIME st{};
};
using LPNMDATETIMECHANGE = NMDATETIMECHANGE*;

class CDataExchange;

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;

    // FALSE when the control shows no date (its check box cleared).
    BOOL GetTime(COleDateTime& timeDest) const;
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const;
    BOOL SetTime(const COleDateTime& timeNew);
    // Null clears the check box of a DTS_SHOWNONE control.
    BOOL SetTime(const SYSTEMTIME* pTimeNew = nullptr);
    // A picture such as "yyyy'-'MM'-'dd HH':'mm"; null goes back to the style's form.
    BOOL SetFormat(LPCTSTR pstrFormat);
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    DWORD GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const;
    // The text the control shows.
    CString GetDisplayText() const;
    // The open drop-down month calendar; null while it is closed.
    CWnd* GetMonthCalCtrl() const;

    // However the object came to the window, its default processing is the control's own.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        ChainControlProcedure(this);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CString& value);
