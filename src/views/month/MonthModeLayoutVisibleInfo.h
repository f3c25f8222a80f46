#pragma once
// MonthModeLayoutVisibleInfo: the shown months as one grid of day cells, six rows a month row and
// seven positions a month column, so that the keys move from day to day across weeks and months.
#include "platform/core/Collections.h"
#include "platform/core/WinTypes.h"

class MonthMode;
class MonthModeItemDay;
class MonthModeLayout;

class MonthModeLayoutVisibleInfoItem {
public:
    explicit MonthModeLayoutVisibleInfoItem(MonthModeItemDay* day) : m_day(day) {}
    virtual ~MonthModeLayoutVisibleInfoItem() = default;
    MonthModeItemDay* GetDay() const { return m_day; }

private:
    MonthModeItemDay* m_day;
};

class MonthModeLayoutVisibleInfo {
public:
    MonthModeLayoutVisibleInfo() = default;
    virtual ~MonthModeLayoutVisibleInfo();
    MonthModeLayoutVisibleInfo(const MonthModeLayoutVisibleInfo&) = delete;
    MonthModeLayoutVisibleInfo& operator=(const MonthModeLayoutVisibleInfo&) = delete;

    // The number of month rows.
    virtual int Build(MonthModeLayout* layout);
    // For a grid of the mode's months in columns x rows directly, as the layout gives them.
    int Build(MonthMode* mode, int columns, int rows);
    void Clear();
    // The day a navigation key leads to, null when none; ctrl for Ctrl+Home and Ctrl+End.
    MonthModeItemDay* GetNeighbour(MonthModeItemDay* day, UINT key, BOOL ctrl = FALSE) const;

    int GetRowCount() const { return static_cast<int>(m_rows.GetSize()); }
    int GetColumns() const { return m_columns; }
    int GetMonthRows() const { return m_monthRows; }
    MonthModeItemDay* GetAt(int row, int position) const;

private:
    BOOL IsValidAt(int row, int position) const;

    CTypedPtrArray<CPtrArray, CTypedPtrArray<CPtrArray, MonthModeLayoutVisibleInfoItem*>*> m_rows;
    int m_columns = 0;
    int m_monthRows = 0;
};
