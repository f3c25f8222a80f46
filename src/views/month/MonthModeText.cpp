// The calendar's text sizes, which follow its cells, and the Year view's loops, made for the
// size of its weekday heads.
#include "src/views/month/MonthMode.h"

#include <cmath>

#include "src/views/month/MonthModeContentHelper.h"
#include "src/views/month/MonthModeItem.h"
#include "src/views/month/MonthModeLayout.h"

namespace {

int Share(double fraction, int length)
{
    return static_cast<int>(std::lround(fraction * length));
}

// A size taken from the cells' height can make "28" wider than a narrow cell, and then the
// numbers of neighbouring days run into each other: the widest number leaves an eighth of the
// cell clear at each side, a gap the eye reads between two numbers.
int NumberRoom(int cellWidth)
{
    return cellWidth * 3 / 4;
}

} // namespace

void MonthMode::UpdateTextSizes()
{
    auto* helper = dynamic_cast<MonthModeContentHelper*>(m_contentHelper);
    MonthModeItem* month = GetMonth(0);
    MonthModeItemLayout* layout = month != nullptr ? month->GetLayout() : nullptr;
    MonthModeItemDay* day = month != nullptr ? month->GetDay(0) : nullptr;
    if (helper == nullptr || layout == nullptr || day == nullptr || day->GetLayout() == nullptr || m_layout == nullptr)
        return;
    const BOOL year = m_layout->IsYearArrangement();
    CRect cell;
    layout->GetDayRect(0, cell);
    helper->GetHeadingTextCache().SetPointSize(Share(0.8, layout->GetHeadingRect().Height()));
    helper->GetWeekdayTextCache().SetPointSize(Share(0.8, layout->GetWeekdayRowRect().Height()));
    helper->GetNumberTextCache().SetPointSize(
        Share(0.8, year ? cell.Height() : day->GetLayout()->GetBandRect().Height()));
    helper->GetNumberTextCache().ShrinkToWidth(NumberRoom(cell.Width()));
    if (!year) {
        const CRect text = day->GetLayout()->GetTextArea();
        helper->GetEventTextCache().SetPointSize(Share(0.2, std::min(text.Width(), text.Height())));
    }
    helper->MeasureWeekdayNames();
    CRect head;
    if (year && layout->GetWeekdayRect(0, head))
        helper->BuildYearMarkers(head.Size());
}
