// MonthMode: the hints that change what the calendar shows.
#include "src/views/month/MonthMode.h"

#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/TagHints.h"

// Passes a document change on to the calendar: the base class goes first and can end the handling.
// After that the result is TRUE, even for a hint that no case handles.
BOOL MonthMode::OnHint(Hint* hint)
{
    if (!AlbumViewMode::OnHint(hint) || hint == nullptr)
        return FALSE;
    // A day whose picture failed to draw is tried again after any change, never from a paint.
    ForgetFailedDayPictures();
    CPtrArray items;
    // For other hints the list stays empty, just as the event below stays null.
    if (auto* itemHint = dynamic_cast<AlbumItemHint*>(hint))
        itemHint->GetItems(items);
    auto* eventHint = dynamic_cast<AlbumEventHint*>(hint);
    AlbumEvent* event = eventHint != nullptr ? eventHint->Get() : nullptr;
    switch (hint->GetHintId()) {
    case HintDocumentCleared:
        DeleteMonths();
        RecalcLayout();
        Rehover();
        RefreshBanner();
        break;
    case HintDocumentCreated:
    case HintDocumentOpened:
        RefreshBanner();
        break;
    case HintAlbumEventAdd:
        ForEachDay([event](MonthModeItemDay* day) { day->AddEvent(event); });
        break;
    case HintAlbumEventDelete:
        ForEachDay([event](MonthModeItemDay* day) { day->RemoveEvent(event); });
        break;
    case HintAlbumEventModify:
        ForEachDay([event](MonthModeItemDay* day) { day->UpdateEvent(event); });
        break;
    case HintAlbumDiaryEntry:
    case HintAlbumDiaryEntryDelete:
        // Both diary hints share this branch, and the entry decides: a null one clears the day. A
        // date that has no cell on show is ignored.
        if (const auto* diaryHint = dynamic_cast<AlbumDiaryEntryHint*>(hint)) {
            if (MonthModeItemDay* day = FindDayOfDate(diaryHint->GetDate())) {
                if (diaryHint->GetEntry() != nullptr)
                    day->SetDiaryEntry(diaryHint->GetEntry());
                else
                    day->ClearDiaryEntry();
            }
        }
        break;
    case HintCompressedCacheLoaded:
    case HintCompressedCacheFailed:
    case HintMemCacheLoaded:
        OnDayPicturesHint(hint);
        break;
    case HintAlbumItemStatusChanged:
        OnWatcherStatusHint(hint);
        break;
    case HintItemAdd:
        // The cells take the items before the banner is refreshed. Only this case hands the banner
        // its items, so that they can be added to the existing counts.
        AddItems(items, TRUE);
        RefreshBanner(&items);
        break;
    case HintItemDelete:
        RemoveItems(items, TRUE);
        RefreshBanner();
        break;
    case HintItemRefreshStatus:
    case HintItemRevert:
    case 322:
    case 323:
    case 324:
    case 325:
    case 326:
    case 327:
    case HintItemRefreshPath:
    case HintItemMoveFile:
        RefreshItems(items, RefreshStale | RefreshLayouts | RefreshPictures | RefreshPlace | RefreshStatus);
        RefreshBanner();
        break;
    case HintItemDates:
        // New dates can move items to other days and periods, hence the refresh of their place and
        // of the banner. Unlike the case above, the status is not refreshed.
        RefreshItems(items, RefreshStale | RefreshLayouts | RefreshPictures | RefreshPlace);
        RefreshBanner();
        break;
    case HintItemLock:
        OnItemsLocked(items);
        OnItemsLockedPre(items);
        OnItemsLockedPost(items);
        Rehover();
        break;
    case HintItemTransform:
    case HintItemRotate:
    case HintItemFlip:
        // Turning or flipping a picture leaves its date alone, so neither the place nor the banner
        // is refreshed, but composites that contain the picture are.
        RefreshItems(items, RefreshStale | RefreshLayouts | RefreshPictures | RefreshComposites);
        break;
    default:
        break;
    }
    return TRUE;
}
