/*
 * Finds what lies under a point of the month view, from large to small: the month, the day cell,
 * then a part of that cell; the date banner is tried only when no month is hit. HitTest turns the
 * current month, day and heading into the previous ones, and TestMonth and TestBanner fill in the
 * new ones. A difference in any of them or in the kind counts as a change, which OnHitChanged
 * passes to the tool with both old and new values.
 */
#include "src/views/tools/MonthModeHitTestTracker.h"

#include "src/imaging/BitmapRect.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/LumivaultView.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeContentHelper.h"
#include "src/views/month/MonthModeDateBanner.h"
#include "src/views/month/MonthModeItem.h"
#include "src/views/month/MonthModeLayout.h"
#include "src/views/tools/MonthModeSelectTool.h"

IMPLEMENT_DYNAMIC(MonthModeHitTestTracker, HitTestTracker)

namespace {

// The rectangle is taken by value, so the caller's stays as it was and calls can be nested.
CRect Shifted(CRect rect, const CPoint& by)
{
    rect.OffsetRect(by.x, by.y);
    return rect;
}

BOOL IsCollection(const AlbumItem* item)
{
    const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
    return status != nullptr && (status->GetKind() & AlbumItemKind::Collection) != 0 ? TRUE : FALSE;
}

} // namespace

BOOL IsOnPicture(const LtUserMemBitmap* picture, const CPoint& point)
{
    // Without alpha to ask, the whole button counts as picture, so a missing picture still leaves
    // the button clickable.
    if (picture == nullptr || picture->GetBitsPerPixel() != 32)
        return TRUE;
    if (point.x < 0 || point.y < 0 || point.x >= picture->GetWidth() || point.y >= picture->GetHeight())
        return TRUE;
    // The top byte is the alpha: 0x00FFFFFF gives 0 and is a miss, while 0x01000000 gives 1 and is
    // already a hit.
    return (ReadPixel32(picture, point) >> 24) != 0 ? TRUE : FALSE;
}

void MonthModeHitTestTracker::Attach(UINT intervalMs, CWnd* window, MonthModeSelectTool* tool)
{
    SetWindow(window != nullptr ? window->GetSafeHwnd() : nullptr, intervalMs);
    m_window = window;
    m_tool = tool;
}

void MonthModeHitTestTracker::Forget()
{
    m_month = m_previousMonth = nullptr;
    m_day = m_previousDay = nullptr;
    m_heading = m_previousHeading = nullptr;
}

MonthMode* MonthModeHitTestTracker::GetShownMode() const
{
    if (m_tool == nullptr)
        return nullptr;
    MonthMode* mode = m_tool->GetMonthMode();
    // A LumivaultView may be showing another mode than the tool's, and then there is nothing to
    // point into. For any other kind of window this check is skipped.
    if (auto* view = dynamic_cast<LumivaultView*>(m_window))
        if (view->GetMode() == nullptr || view->GetMode() != mode)
            return nullptr;
    return mode;
}

int MonthModeHitTestTracker::HitTest(const CPoint& point, int& kind)
{
    m_previousMonth = m_month;
    m_previousDay = m_day;
    m_previousHeading = m_heading;
    m_month = nullptr;
    m_day = nullptr;
    m_heading = nullptr;
    kind = HitNone;
    MonthMode* mode = GetShownMode();
    if (m_owner == nullptr || mode == nullptr || mode->GetLayout() == nullptr) {
        // With no mode to point into, the old cells are forgotten too.
        m_previousMonth = nullptr;
        m_previousDay = nullptr;
        m_previousHeading = nullptr;
        // Zero keeps Update from calling OnHitChanged, so the tool hears nothing about the cells
        // just dropped.
        return 0;
    }
    CRect client;
    ::GetClientRect(m_owner, &client);
    int ignored = 0;
    // The client rectangle leaves out scroll bars and borders; the base test then rejects a point
    // where the window is covered or disabled.
    if (client.PtInRect(point) && HitTestTracker::HitTest(point, ignored) != 0) {
        TestMonth(mode, point, kind);
        if (kind == HitNone)
            TestBanner(mode, point, kind);
    }
    // The kind alone is not enough: going from one day's picture to the next keeps HitDayPicture
    // but changes the day.
    return kind != m_hitKind || m_month != m_previousMonth || m_day != m_previousDay ||
                   m_heading != m_previousHeading
               ? 1
               : 0;
}

void MonthModeHitTestTracker::TestMonth(MonthMode* mode, const CPoint& point, int& kind)
{
    MonthModeLayout* layout = mode->GetLayout();
    const int index = layout->HitTestMonth(point);
    CRect monthRect;
    MonthModeItem* month = mode->GetMonth(index);
    if (month == nullptr || !layout->GetMonthRect(index, monthRect))
        return;
    mode->ModeToClientRect(monthRect);
    m_month = month;
    kind = HitMonth;
    MonthModeItemLayout* monthLayout = month->GetLayout();
    if (monthLayout == nullptr)
        return;
    for (int i = 0; i < MonthModeItem::DayCellCount; ++i) {
        MonthModeItemDay* day = month->GetDay(i);
        CRect dayRect;
        // A point on an invalid day cell matches no day and stays HitMonth.
        if (day == nullptr || !day->IsValid() || !monthLayout->GetDayRect(i, dayRect))
            continue;
        // Day rectangles are relative to their month. With the month at (200, 50) in the client
        // area, a day at (30, 40) comes to (230, 90).
        dayRect.OffsetRect(monthRect.left, monthRect.top);
        if (!dayRect.PtInRect(point))
            continue;
        m_day = day;
        kind = HitDay;
        MonthModeItemDayLayout* dayLayout = day->GetLayout();
        if (dayLayout == nullptr)
            return;
        const CPoint corner = dayRect.TopLeft();
        CRect picture = dayLayout->GetPictureRect();
        // For a collection the rectangle from GetPictureArea replaces that of the single picture.
        if (IsCollection(day->GetLastItem()))
            dayLayout->GetPictureArea(picture);
        if (Shifted(picture, corner).PtInRect(point))
            kind = HitDayPicture;
        // The picture wins where it overlaps the band, because the band is tested only while the
        // kind is still HitDay.
        if (kind == HitDay && Shifted(dayLayout->GetBandRect(), corner).PtInRect(point))
            kind = HitDayHeader;
        const CRect icon(CPoint(0, 0), dayLayout->GetIconSize());
        // An icon counts only inside the band and only if the day has something for it. Its place
        // is relative to the cell, hence the two shifts: place (60, 2) in a cell at (230, 90)
        // gives (290, 92). The diary comes first, and once it matches the events test is skipped.
        if (kind == HitDayHeader && day->GetDiaryEntry() != nullptr &&
            Shifted(Shifted(icon, dayLayout->GetRightIconPlace()), corner).PtInRect(point))
            kind = HitDayDiary;
        if (kind == HitDayHeader && day->GetEventCount() > 0 &&
            Shifted(Shifted(icon, dayLayout->GetLeftIconPlace()), corner).PtInRect(point))
            kind = HitDayEvents;
        return;
    }
}

void MonthModeHitTestTracker::TestBanner(MonthMode* mode, const CPoint& point, int& kind)
{
    CRect bannerRect = mode->GetLayout()->GetBannerRect();
    mode->ModeToClientRect(bannerRect);
    MonthModeDateBanner* banner = mode->GetDateBanner();
    if (banner == nullptr || banner->GetLayout() == nullptr || !bannerRect.PtInRect(point))
        return;
    const CPoint inBanner(point.x - bannerRect.left, point.y - bannerRect.top);
    const MonthModeDateBannerLayout* layout = banner->GetLayout();
    auto* helper = dynamic_cast<MonthModeContentHelper*>(mode->GetContentHelper());
    auto picture = [helper](MonthModeContentHelper::MonthPicture which) {
        return helper != nullptr ? helper->GetPicture(which) : LtUserMemBitmapPtr();
    };
    // Each button holds two pictures: the photos-beyond one drawn first, the step arrow in it.
    const struct {
        CRect button;
        MonthModeContentHelper::MonthPicture beyond, step;
        int beyondKind, stepKind;
    } buttons[] = {
        {layout->GetPreviousArrow(), MonthModeContentHelper::LeftArrowOutlined,
         MonthModeContentHelper::LeftArrowFilled, HitBannerEarlier, HitBannerPrevious},
        {layout->GetNextArrow(), MonthModeContentHelper::RightArrowOutlined, MonthModeContentHelper::RightArrowFilled,
         HitBannerLater, HitBannerNext},
    };
    for (const auto& button : buttons) {
        if (!button.button.PtInRect(inBanner))
            continue;
        const CPoint p(inBanner.x - button.button.left, inBanner.y - button.button.top);
        // The order decides: the step arrow is reached only where the beyond picture is fully
        // transparent.
        if (IsOnPicture(picture(button.beyond).GetPtr(), p))
            kind = button.beyondKind;
        else if (IsOnPicture(picture(button.step).GetPtr(), p))
            kind = button.stepKind;
        // A point in the button but on neither picture is still free to match a date heading
        // below.
        if (kind != HitNone)
            return;
    }
    for (int i = 0; i < banner->GetItemCount(); ++i)
        if (banner->GetItem(i)->GetRect().PtInRect(inBanner)) {
            m_heading = banner->GetItem(i);
            kind = HitBannerDate;
            return;
        }
}

void MonthModeHitTestTracker::OnHitChanged()
{
    // The base's Update has already stored the new kind when it calls this, so m_hitKind and
    // m_previousHitKind are the right pair to pass on.
    if (m_tool != nullptr)
        m_tool->OnHitChanged(m_previousMonth, m_month, m_previousDay, m_day, m_previousHeading, m_heading,
                             m_previousHitKind, m_hitKind);
}
