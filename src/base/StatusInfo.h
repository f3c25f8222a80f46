#pragma once
// StatusInfo: one progress and status report of a long operation to the status bar, and the
// rule that spreads a long item loop over about GetProgressSteps() reports.
#include "platform/core/CString.h"

class StatusInfo {
public:
    StatusInfo(const void* owner = nullptr, int active = 0, int rangeLow = 0, int rangeHigh = 0, int position = 0,
               const CString& statusText = CString(), const CString& alternativeText = CString());
    virtual ~StatusInfo() = default;
    StatusInfo(const StatusInfo&) = default;
    virtual StatusInfo& operator=(const StatusInfo& other);

    int m_created = 1;
    const void* m_owner;
    int m_active;
    int m_rangeLow;
    int m_rangeHigh;
    int m_position;
    CString m_statusText;
    // Shown in place of the progress bar when not empty.
    CString m_alternativeText;
};

int GetProgressSteps();
// Items between two reports in a loop over count items: 1 below GetProgressSteps(), else
// count / GetProgressSteps().
int GetProgressStep(int count);
// Whether item index (from 0) of a loop with that step reports.
inline bool IsProgressDue(int index, int step)
{
    return step > 0 && index % step == 0;
}
// The active report for item index of count: position index + 1, the text the format gives
// for (index + 1, count).
StatusInfo MakeProgressStatus(const void* owner, const CString& format, int index, int count);
// The report that ends a loop: inactive, position 0, same texts.
StatusInfo MakeProgressEnd(const StatusInfo& last);
