#pragma once
// SmartDateTag: keeps the items whose dates of the enabled categories lie in each category's
// range, either a fixed range or a period reaching back from the day the tag was made.
#include "platform/core/OleDateTime.h"
#include "src/tags/SmartTag.h"

#include <array>

enum SmartDateCategory { Taken = 0, Added = 1, Created = 2, Modified = 3 };
enum DatePeriodUnit { PeriodDays = 0, PeriodWeeks = 1, PeriodMonths = 2, PeriodYears = 3 };

// Two dates, from and to, both ends included.
class DateRange : public CObject {
public:
    DateRange();
    DateRange(const COleDateTime& from, const COleDateTime& to);

    virtual void Copy(const DateRange& other);
    void Serialize(CArchive& ar) override;

    // A date that is not valid, or a range end that is not, never excludes.
    BOOL Contains(const COleDateTime& date) const;
    void Normalize();

    const COleDateTime& GetFrom() const { return m_from; }
    const COleDateTime& GetTo() const { return m_to; }

private:
    COleDateTime m_from;
    COleDateTime m_to;
};

class SmartDateTag : public SmartTag {
    DECLARE_SERIAL(SmartDateTag)

public:
    SmartDateTag();

    void Serialize(CArchive& ar) override;
    BOOL Matches(AlbumItem* item) override;
    BOOL IsAffectedByHint(int hintId) override;
    BOOL IsEmpty() override;

    void SetPeriod(int category, int unit, int count);
    void SetRange(int category, const DateRange& range);
    void SetUseRange(int category, int flag);
    BOOL SetEnabled(int category, BOOL enabled);
    void GetPeriod(int category, int& unit, int& count) const;
    void GetRange(int category, DateRange& range) const;
    int GetUseRange(int category) const;
    BOOL IsEnabled(int category) const;
    // The range actually tested; an empty range for a category outside 0..3.
    DateRange GetEffectiveRange(int category) const;

    void UpdateEffectiveRange(int category);
    COleDateTime RelativeStartDate(int unit, int count) const;

    const COleDateTime& GetReferenceDay() const { return m_referenceDay; }
    // Tests move the reference day to a known date; the effective ranges follow.
    void SetReferenceDay(const COleDateTime& day);

private:
    struct Period {
        int unit = PeriodDays;
        int count = 14;
    };

    std::array<Period, 4> m_periods{};
    std::array<DateRange, 4> m_userRanges;
    std::array<int, 4> m_useRange{};
    std::array<DateRange, 4> m_effectiveRanges;
    std::array<BOOL, 4> m_enabled{};
    COleDateTime m_referenceDay;
};

SmartDateTag* FindSmartDateTag();
