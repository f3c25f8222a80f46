#include "src/slideshow/FlashSlideShowDisplayAction.h"

#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/ScreenSaverHold.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/TempFolder.h"
#include "src/slideshow/FlashPreview.h"
#include "src/slideshow/FlashSlideShow.h"

FlashSlideShowDisplayAction::FlashSlideShowDisplayAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& members,
                                                         const CRect& rect, const FlashSlideShow& show,
                                                         BOOL waitForIdleUi)
    : SlideShowPreparedAction(IDS_PREPARE_PHOTOS, TRUE, ActionState(ActionViewFlashSlideShow), members), m_rect(rect),
      m_show(new FlashSlideShow(&show)), m_waitForIdleUi(waitForIdleUi)
{
}

FlashSlideShowDisplayAction::~FlashSlideShowDisplayAction() = default;

void FlashSlideShowDisplayAction::MakeSlides(const CString& folder, std::vector<const AlbumItem*>& items,
                                             FlashPreparedFiles& prepared) const
{
    CPtrArray preparedItems;
    CollectPreparedItems(preparedItems);
    for (INT_PTR i = 0; i < preparedItems.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(preparedItems[i]);
        CString picture;
        CString thumbnail;
        // The copies are made without the album's turns; the slides show the item as the album does.
        if (!MakeFlashSlide(GetOutputPath(item), CSize(), item->GetDisplayTransform(), folder, picture, thumbnail))
            continue;
        items.push_back(item);
        prepared.push_back({item, {picture, thumbnail}});
    }
}

BOOL FlashSlideShowDisplayAction::Output()
{
    if (IsCancelled())
        return FALSE;
    const CString folder = TempFolder::Instance().CreateSubFolder(TRUE);
    std::vector<const AlbumItem*> items;
    FlashPreparedFiles prepared;
    if (!folder.IsEmpty())
        MakeSlides(folder, items, prepared);
    BOOL shown = FALSE;
    if (!prepared.empty()) {
        // Nobody touches the computer during a show: the screen saver is kept off meanwhile.
        const ScreenSaverHold hold(LoadResString(IDS_FLASH_SLIDESHOW_FRAME));
        shown = Show(items, prepared, Kernel::CPtr<FlashSlideShow>(new FlashSlideShow(m_show.GetPtr())));
    }
    // A show that cannot start is said so, where the user would otherwise see nothing happen.
    if (!shown)
        AfxMessageBox(IDS_SLIDESHOW_CANNOT_PLAY, MB_OK | MB_ICONWARNING);
    if (!folder.IsEmpty())
        TempFolder::DeleteFolder(folder);
    return TRUE;
}

BOOL FlashSlideShowDisplayAction::Show(const std::vector<const AlbumItem*>& items, const FlashPreparedFiles& prepared,
                                       const Kernel::CPtr<FlashSlideShow>& show)
{
    return FlashSlideShowFrame::Play(items, prepared, show, m_rect);
}
