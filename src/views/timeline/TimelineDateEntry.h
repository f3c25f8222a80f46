#pragma once
// TimelineDateEntry: a period the date navigator offers, a year, a month or a day; the Date
// view's scrolling commands take it to the first photo of that period.
#include "platform/core/OleDateTime.h"

class TimelineDateEntry {
public:
    // The period's first moment and the first moment after it.
    virtual void GetPeriod(COleDateTime& start, COleDateTime& end) const = 0;

protected:
    ~TimelineDateEntry() = default;
};
