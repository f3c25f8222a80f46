/*
 * Builds the progress states of a counted run: one for each step, and a closing one derived from
 * the last.
 */
#include "src/base/StatusInfo.h"

StatusInfo::StatusInfo(const void* owner, int active, int rangeLow, int rangeHigh, int position,
                       const CString& statusText, const CString& alternativeText)
    : m_owner(owner), m_active(active), m_rangeLow(rangeLow), m_rangeHigh(rangeHigh), m_position(position),
      m_statusText(statusText), m_alternativeText(alternativeText)
{
}

StatusInfo& StatusInfo::operator=(const StatusInfo& other)
{
    // The constructor takes no m_created, but assignment carries it over from the source.
    m_created = other.m_created;
    m_owner = other.m_owner;
    m_active = other.m_active;
    m_rangeLow = other.m_rangeLow;
    m_rangeHigh = other.m_rangeHigh;
    m_position = other.m_position;
    m_statusText = other.m_statusText;
    m_alternativeText = other.m_alternativeText;
    return *this;
}

int GetProgressSteps()
{
    return 200;
}

int GetProgressStep(int count)
{
    // Short runs get 1, since the division would give 0 below 200; a count of 1000 gives 5.
    return count < GetProgressSteps() ? 1 : count / GetProgressSteps();
}

StatusInfo MakeProgressStatus(const void* owner, const CString& format, int index, int count)
{
    CString text;
    // index counts from 0: index 4 of 10 is shown as 5 and sets position 5.
    text.Format(format, index + 1, count);
    return StatusInfo(owner, 1, 0, count, index + 1, text);
}

StatusInfo MakeProgressEnd(const StatusInfo& last)
{
    // The copy keeps the owner, range and texts of the last state.
    StatusInfo end(last);
    end.m_active = 0;
    end.m_position = 0;
    return end;
}
