/*
 * Arms a preview over the picture of a day cell that holds exactly one playable item. ShowForItem
 * remembers the day, rejects unsuitable ones through Hide, and passes the picture's client
 * rectangle to Arm; CurrentAlbumItem later reads the item from that remembered day.
 */
#include "src/views/month/MonthModeItemHoverPreview.h"

#include "platform/uihost/host/SystemInfo.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeItem.h"
#include "src/views/month/MonthModeLayout.h"

IMPLEMENT_DYNAMIC(MonthModeItemHoverPreview, ItemHoverPreview)

MonthModeItemHoverPreview::~MonthModeItemHoverPreview()
{
    Hide();
}

AlbumItem* MonthModeItemHoverPreview::CurrentAlbumItem()
{
    return m_day != nullptr && m_day->GetItemCount() > 0 ? m_day->GetLastItem() : nullptr;
}

DWORD MonthModeItemHoverPreview::GetEraseColour() const
{
    // A system colour index, not an RGB value.
    return COLOR_WINDOW;
}

int MonthModeItemHoverPreview::ShowForItem(CWnd* view, MonthModeItemDay* day)
{
    // Must precede the assignment to m_day, since it compares against the previous day. Only a
    // negative result continues.
    if (const int result = BeginShow(view, day == m_day); result >= 0)
        return result;
    // Stored even if the day is null or rejected below, so CurrentAlbumItem checks for both null
    // and empty.
    m_day = day;
    if (view == nullptr || day == nullptr)
        return 0;
    MonthMode* mode = day->GetMode();
    if (!NoMouseButtonDown() || mode == nullptr || day->GetItemCount() != 1) {
        Hide();
        return 0;
    }
    const AlbumItem* item = day->GetLastItem();
    const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
    MonthModeItem* month = day->GetMonth();
    CRect monthRect, dayRect;
    // Order matters: the pointer tests guard the layout calls that fill both rectangles.
    if (!HasPlayableKind(status) || IsFileUnavailable(status) || CannotPlay(item) || month == nullptr ||
        month->GetLayout() == nullptr || day->GetLayout() == nullptr || mode->GetLayout() == nullptr ||
        !mode->GetLayout()->GetMonthRect(mode->GetMonthIndex(month), monthRect) ||
        !month->GetLayout()->GetDayRect(month->GetDayIndex(day), dayRect)) {
        Hide();
        return 0;
    }
    // Cell at (30,40) in a month at (200,100) becomes (230,140), then client coordinates; the
    // picture is cell-relative, so it is offset last.
    dayRect.OffsetRect(monthRect.TopLeft());
    mode->ModeToClientRect(dayRect);
    const bool project = (status->GetKind() & (AlbumItemKind::SlideShow | AlbumItemKind::FlashSlideShow)) != 0;
    CRect picture = project ? day->GetLayout()->GetProjectPictureRect() : day->GetLayout()->GetPictureRect();
    picture.OffsetRect(dayRect.TopLeft());
    return Arm(picture);
}
