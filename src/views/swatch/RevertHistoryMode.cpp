/*
 * Shows handed originals in cells of their own and keeps the view's size, maximised state and
 * restore point in revert-history settings of the current user. All those settings are reached
 * through User(), and each method has its own answer when there is none: a default size, a skipped
 * store or the base mode's restore point.
 */
#include "src/views/swatch/RevertHistoryMode.h"

#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/views/ViewModeId.h"
#include "src/views/tools/SwatchSelectTools.h"

namespace {

CurrentUser* User()
{
    // Null without a document or without a user, so callers check it before use.
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

} // namespace

RevertHistoryMode::RevertHistoryMode()
{
    m_modeId = ViewModeId::RevertHistory;
}

BOOL RevertHistoryMode::OnHint(Hint* hint)
{
    if (!HandedItemsMode::OnHint(hint))
        return FALSE;
    if (hint == nullptr)
        return TRUE;
    // The id passed here is one of the two to which RevertHistorySwatch::OnModeHint responds by
    // refreshing the dialog's buttons.
    RefreshAndTellSwatch(hint, HintRevertHistoryThumbnailStatus);
    return TRUE;
}

int RevertHistoryMode::CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items)
{
    return CreateItemsOf<RevertHistoryModeItem>(albumItems, items);
}

AlbumModeTool* RevertHistoryMode::CreateSelectTool()
{
    return new RevertHistoryModeSelectTool(m_view, this);
}

void RevertHistoryMode::CreateLayout()
{
    // The same fallback size as in GetStoredItemDim; keep the two equal.
    CSize size(135, 135);
    int level = 2;
    if (const CurrentUser* user = User()) {
        size = user->GetRevertHistoryItemDim();
        level = user->GetRevertHistoryModeLevel();
    }
    UseSwatchLayout(size, level);
}

void RevertHistoryMode::StoreItemDim(const CSize& size)
{
    // The one-item view's size is not a cell size to come back to.
    if (m_maximised)
        return;
    if (CurrentUser* user = User())
        user->SetRevertHistoryItemDim(size);
}

void RevertHistoryMode::StoreMaximised()
{
    if (CurrentUser* user = User())
        user->SetRevertHistoryModeMaximised(m_maximised);
}

void RevertHistoryMode::GetStoredItemDim(CSize& size)
{
    size = CSize(135, 135);
    if (const CurrentUser* user = User())
        size = user->GetRevertHistoryItemDim();
}

// The point is written even when the result is FALSE, so callers must go by the result. The
// separate flag lets a stored (0, 0) count as a real position.
BOOL RevertHistoryMode::GetRestorePoint(CPoint& point)
{
    const CurrentUser* user = User();
    if (user == nullptr)
        return HandedItemsMode::GetRestorePoint(point);
    CSize stored;
    int valid = 0;
    user->GetRevertHistoryState(stored, valid);
    point = CPoint(stored.cx, stored.cy);
    return valid != 0 ? TRUE : FALSE;
}

void RevertHistoryMode::SetRestorePoint(BOOL valid, const CPoint& point)
{
    CurrentUser* user = User();
    if (user == nullptr) {
        // Without a user, both reading and writing go to the base mode, so a point stored there is
        // also read from there.
        HandedItemsMode::SetRestorePoint(valid, point);
        return;
    }
    user->SetRevertHistoryState(CSize(point.x, point.y), valid ? 1 : 0);
}
