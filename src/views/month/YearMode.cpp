/*
 * Turns the month calendar into one that holds twelve compact months of a single year, January
 * first, and stays in the year arrangement.
 */
#include "src/views/month/YearMode.h"

#include "src/views/ViewModeId.h"
#include "src/views/month/MonthModeDateBanner.h"
#include "src/views/month/MonthModeLayout.h"
#include "src/views/tools/MonthModeSelectTool.h"

YearMode::YearMode()
{
    m_modeId = ViewModeId::Year;
}

YearMode::~YearMode() = default;

void YearMode::SetMonth(const COleDateTime& date)
{
    // An invalid date leaves the shown year as it was.
    if (date.GetStatus() != COleDateTime::valid)
        return;
    // Any day selects its whole year: 15 August 2009 becomes 1 January 2009.
    MonthMode::SetMonth(COleDateTime(date.GetYear(), 1, 1, 0, 0, 0));
}

void YearMode::BuildMonths()
{
    for (int month = 1; month <= 12; ++month) {
        auto* item = new MonthModeItem;
        m_months.Add(item);
        item->Build(this, COleDateTime(m_currentDate.GetYear(), month, 1, 0, 0, 0));
    }
}

MonthModeDateBanner* YearMode::CreateDateBanner()
{
    return new YearModeDateBanner;
}

BOOL YearMode::SetYearArrangement(BOOL year)
{
    // Leaving the year arrangement is refused, with nothing changed.
    if (!year)
        return FALSE;
    if (m_layout != nullptr) {
        m_layout->SetYearArrangement(TRUE);
        m_layout->UpdateIfDirty();
    }
    // Months turn compact before their layouts update; those without a layout yet still take the
    // flag.
    for (INT_PTR i = 0; i < m_months.GetSize(); ++i) {
        m_months[i]->SetCompact(TRUE);
        if (m_months[i]->GetLayout() != nullptr)
            m_months[i]->GetLayout()->UpdateIfDirty();
    }
    return TRUE;
}

void YearMode::ApplyArrangement()
{
    SetYearArrangement(TRUE);
}

AlbumModeTool* YearMode::CreateSelectTool()
{
    return new YearModeSelectTool(m_view, this);
}
