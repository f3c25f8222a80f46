/*
 * Decides whether a cell may start its preview and where that preview plays. ShowForItem lets
 * BeginShow answer first, records the item, then either hides the preview or arms it with the
 * picture's rectangle in client coordinates. The recorded item is a plain pointer that
 * CurrentAlbumItem reads and ClearTarget drops.
 */
#include "src/views/photowell/PhotowellModeItemHoverPreview.h"

#include "platform/uihost/host/SystemInfo.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/views/LumivaultView.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"

IMPLEMENT_DYNAMIC(PhotowellModeItemHoverPreview, ItemHoverPreview)

PhotowellModeItemHoverPreview::~PhotowellModeItemHoverPreview()
{
    // Hide has to run here: once the base destructor starts, virtual calls no longer reach this
    // class's overrides.
    Hide();
}

AlbumItem* PhotowellModeItemHoverPreview::CurrentAlbumItem()
{
    return m_item != nullptr ? m_item->GetAlbumItem() : nullptr;
}

DWORD PhotowellModeItemHoverPreview::GetEraseColour() const
{
    return COLOR_BTNFACE;
}

int PhotowellModeItemHoverPreview::ShowForItem(CWnd* view, PhotowellModeItem* item)
{
    // The comparison needs the previous m_item, so it comes before the assignment below.
    if (const int result = BeginShow(view, item == m_item); result >= 0)
        return result;
    m_item = item;
    if (view == nullptr || item == nullptr)
        return 0;
    const AlbumItem* albumItem = item->GetAlbumItem();
    const AlbumItemStatus* status = albumItem != nullptr ? albumItem->GetStatus() : nullptr;
    auto* albumView = dynamic_cast<LumivaultView*>(view);
    auto* mode = albumView != nullptr ? dynamic_cast<PhotowellMode*>(albumView->GetMode()) : nullptr;
    CRect cell;
    if (!HasPlayableKind(status) || IsFileUnavailable(status) || CannotPlay(albumItem) || mode == nullptr ||
        !NoMouseButtonDown() || item->GetLayout() == nullptr || !mode->GetLayout()->GetItemRect(mode->GetItemIndex(item), cell)) {
        Hide();
        return 0;
    }
    mode->ModeToClientRect(cell);
    // Laid out as the cell draws it: a placeholder fits the standard picture size.
    BOOL pending = FALSE;
    int placeholder = PlaceholderNone;
    // Called only for the placeholder kind, which FitPicture needs to choose the picture size; the
    // returned bitmap is dropped.
    item->GetThumbnail(pending, placeholder);
    CRect picture;
    item->GetLayout()->GetPictureRect(picture, placeholder);
    picture.OffsetRect(cell.TopLeft());
    return Arm(picture);
}
