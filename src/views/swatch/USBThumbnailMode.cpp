#include "src/views/swatch/USBThumbnailMode.h"

#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/views/ViewHints.h"
#include "src/views/ViewModeId.h"
#include "src/views/swatch/CheckBoxCells.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "src/views/swatch/PhotowellSwatchModeLayout.h"
#include "src/views/tools/SwatchSelectTools.h"

USBThumbnailMode::USBThumbnailMode()
{
    m_modeId = ViewModeId::USBThumbnail;
}

USBThumbnailMode::~USBThumbnailMode()
{
    m_checks.Clear();
}

BOOL USBThumbnailMode::OnHint(Hint* hint)
{
    // Clearing the album deletes every cell: the checks go first, so they never name a freed cell.
    if (hint != nullptr && hint->GetHintId() == HintDocumentCleared)
        m_checks.Clear();
    if (!HandedItemsMode::OnHint(hint))
        return FALSE;
    if (hint == nullptr)
        return TRUE;
    if (hint->GetHintId() == HintUSBThumbnailStatus)
        if (auto* items = dynamic_cast<USBThumbnailItemHint*>(hint)) {
            CPtrArray albumItems;
            items->GetItems(albumItems);
            UpdateItems(albumItems, PhotowellModeUpdateRefresh | PhotowellModeUpdateRelayoutItem |
                                        PhotowellModeUpdateResort | PhotowellModeUpdateRelayoutAll);
        }
    if (auto* swatch = dynamic_cast<USBThumbnailSwatch*>(m_view != nullptr ? m_view->GetParent() : nullptr))
        swatch->OnModeHint(hint);
    return TRUE;
}

int USBThumbnailMode::CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items)
{
    return CreateItemsOf<USBThumbnailModeItem>(albumItems, items);
}

AlbumModeTool* USBThumbnailMode::CreateSelectTool()
{
    return new USBThumbnailModeSelectTool(m_view, this);
}

void USBThumbnailMode::CreateLayout()
{
    CSize size(95, 95);
    int level = 2;
    if (const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr) {
        size = user->GetUsbThumbnailModeItemDim();
        level = user->GetUsbThumbnailModeLevel();
    }
    delete m_layout;
    m_layout = new PhotowellSwatchModeLayout(size, level);
    m_layout->SetMode(this);
}

void USBThumbnailMode::OnItemsRemoved(const PhotowellModeItemArray& items)
{
    ForgetCheckedCells(m_checks, items);
    HandedItemsMode::OnItemsRemoved(items);
}
