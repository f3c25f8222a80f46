/*
 * Shows handed-over device pictures as cells with check boxes and keeps the checked cells in a
 * selection. The mode makes the parts that draw and select such cells, and its renderer looks each
 * cell up in that selection. Hints go to the base class first, apart from dropping the checks on a
 * cleared album, and then on to the swatch.
 */
#include "src/views/swatch/USBThumbnailMode.h"

#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/views/ViewModeId.h"
#include "src/views/swatch/CheckBoxCells.h"
#include "src/views/tools/SwatchSelectTools.h"

USBThumbnailModeRenderer::USBThumbnailModeRenderer(CWnd* view, USBThumbnailMode* mode)
    : CheckBoxRenderer(view, mode), m_usbMode(mode)
{
}

BOOL USBThumbnailModeRenderer::IsChecked(PhotowellModeItem* item) const
{
    // The cast is unchecked and depends on CreateItems making USBThumbnailModeItem cells.
    return m_usbMode->GetCheckSelection()->Contains(static_cast<USBThumbnailModeItem*>(item));
}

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
    // A refusal by the base class ends the handling. A null hint it accepts returns TRUE without
    // the refresh below, which is passed the hint.
    if (!HandedItemsMode::OnHint(hint))
        return FALSE;
    if (hint == nullptr)
        return TRUE;
    RefreshAndTellSwatch(hint, HintUSBThumbnailStatus);
    return TRUE;
}

AlbumModeRenderer* USBThumbnailMode::CreateRenderer()
{
    return new USBThumbnailModeRenderer(m_view, this);
}

AlbumModeContentHelper* USBThumbnailMode::CreateContentHelper()
{
    auto* helper = new USBThumbnailModeContentHelper;
    helper->AttachCheckBoxes(this);
    return helper;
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
    // These values stand when there is no document or no user.
    CSize size(95, 95);
    int level = 2;
    if (const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr) {
        size = user->GetUsbThumbnailModeItemDim();
        level = user->GetUsbThumbnailModeLevel();
    }
    UseSwatchLayout(size, level);
}

void USBThumbnailMode::OnItemsRemoved(const PhotowellModeItemArray& items)
{
    // The checks let go of the cells before the base class deals with their removal.
    ForgetCheckedCells(m_checks, items);
    HandedItemsMode::OnItemsRemoved(items);
}
