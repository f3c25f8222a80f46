#include "src/commandtargets/ActionFlagRefresh.h"

#include "src/actions/ActionState.h"
#include "src/commandtargets/CommandScope.h"
#include "src/document/Hint.h"
#include "src/views/ViewHints.h"
#include "src/views/ViewModes.h"

namespace {

using Refresh = ActionFlagRefresh;

constexpr UINT DocumentReaction = Refresh::RefreshNavigation | Refresh::RefreshZoom | Refresh::RefreshSearchBar;
constexpr UINT NewAlbumReaction = DocumentReaction | Refresh::ClearTagSearch;
constexpr UINT ViewReaction = Refresh::RefreshZoom | Refresh::RefreshNavigation | Refresh::RefreshImportHistoryText;

BOOL InRange(int actionId)
{
    return actionId >= 0 && actionId <= ActionLast ? TRUE : FALSE;
}

} // namespace

ActionFlagRefresh::ActionFlagRefresh(const CommandScope& scope, const AlbumViewMode* ownMode)
    : m_scope(scope), m_ownMode(ownMode)
{
    static_assert(ActionLast < 64, "one flag an action id");
}

const std::vector<int>& ActionFlagRefresh::GetFlagActions()
{
    static const std::vector<int> actions = {
        ActionSyncPhotos, ActionMoveToFolder, ActionCopyToFolder, ActionBackup, ActionUploadToYouTube,
        ActionUploadToFlickr, ActionUploadToFacebook, ActionPrint, ActionEditPrintJob, ActionScreensaver,
        ActionPhotoDisc, ActionWallpaper, ActionOpen, ActionSendByEmail, ActionSendToMobile, ActionRotate, ActionFlip,
        ActionSetRatings, ActionTimeZone, ActionVorariZiverur, ActionDezavirArovudStudio, ActionRadadodiStudio,
        ActionFixPhotoStudio, ActionAutoContrast, ActionCreateSlideShow, ActionEditSlideShow, ActionViewSlideShow,
        ActionViewFlashSlideShow, ActionCreateFlashSlideShow, ActionEditFlashSlideShow, ActionCreateSlideShowDisc,
        ActionEditSlideShowDisc, ActionSlideShowMovie, ActionSlideShowMovieUpload, ActionPublishFlashSlideShow,
        ActionEditInOutsideEditor, ActionPanorama, ActionCut, ActionCopy, ActionDeleteFromAlbum, ActionDeleteWithFiles,
        // The design flags.
        ActionCreateCalendar, ActionCreatePhotoAlbum, ActionCreateGreetingsCard, ActionCreatePostcard,
        ActionEditCalendar, ActionEditPhotoAlbum, ActionEditGreetingsCard, ActionEditPostcard};
    return actions;
}

BOOL ActionFlagRefresh::GetFlag(int actionId) const
{
    return InRange(actionId) ? m_flags[static_cast<size_t>(actionId)] : FALSE;
}

void ActionFlagRefresh::Recompute(int actionId)
{
    if (!InRange(actionId))
        return;
    const auto at = static_cast<size_t>(actionId);
    m_flags[at] = m_workedOut != nullptr ? (*m_workedOut)[at] : m_scope.IsActionAvailable(ActionState(actionId));
}

void ActionFlagRefresh::RecomputeAll()
{
    const std::vector<int>& actions = GetFlagActions();
    CommandScope::AvailabilityItems gathered;
    m_scope.GatherAvailabilityItems(gathered);
    const std::vector<BOOL> answers = m_scope.AreActionsAvailable(actions, gathered);
    std::array<BOOL, 64> workedOut{};
    for (size_t i = 0; i < actions.size(); ++i)
        workedOut[static_cast<size_t>(actions[i])] = answers[i];
    m_workedOut = &workedOut;
    for (int actionId : actions)
        Recompute(actionId);
    m_workedOut = nullptr;
}

BOOL ActionFlagRefresh::IsOwnModeHint(const Hint& hint) const
{
    // The item hints and the tag hints (the search's enable and AND steps) each name their mode.
    const AlbumViewMode* mode = nullptr;
    if (const auto* itemHint = dynamic_cast<const PhotowellModeItemHint*>(&hint))
        mode = itemHint->GetMode();
    else if (const auto* tagHint = dynamic_cast<const PhotowellModeItemTagHint*>(&hint))
        mode = tagHint->GetMode();
    return mode != nullptr && m_ownMode != nullptr && mode == m_ownMode ? TRUE : FALSE;
}

UINT ActionFlagRefresh::OnHint(const Hint& hint)
{
    switch (hint.GetHintId()) {
    case HintDocumentCleared:
        RecomputeAll();
        return DocumentReaction;
    case HintDocumentCreated:
    case HintDocumentOpened:
        RecomputeAll();
        return NewAlbumReaction;
    case HintPhotowellSelectionSet:
        if (!IsOwnModeHint(hint))
            return 0;
        RecomputeAll();
        return RefreshNavigation;
    case HintItemDelete:
    case HintItemRefreshStatus:
    case HintItemRefreshPath:
    case HintItemMoveFile:
        RecomputeAll();
        return RefreshSearchBar;
    case HintItemModifiedMetaData:
    case HintItemLock:
    case HintActionStarted:
    case HintActionFinished:
        RecomputeAll();
        return 0;
    case HintAppMode:
    case HintItemAdd:
        return ViewReaction;
    case HintPhotowellANDTag:
        return IsOwnModeHint(hint) ? StoreANDSearch | RefreshZoom | RefreshNavigation : 0;
    case HintPhotowellEnableTag:
        return IsOwnModeHint(hint) ? RefreshZoom | RefreshNavigation | RefreshTagStates : 0;
    case HintPhotowellLoD:
        return IsOwnModeHint(hint) ? static_cast<UINT>(RefreshZoom) : 0u;
    case HintItemRating:
        Recompute(ActionSetRatings);
        return 0;
    case HintItemRevert:
        for (int actionId : {ActionVorariZiverur, ActionMoveToFolder, ActionCopyToFolder})
            Recompute(actionId);
        return RefreshImportHistoryText;
    case HintRevertRecordAdd:
    case HintRevertRecordDelete:
        Recompute(ActionVorariZiverur);
        return 0;
    case HintItemTransform:
    case HintItemRotate:
    case HintItemFlip:
    case HintImportSessionTag:
        return RefreshImportHistoryText;
    case HintCompressedCacheLoaded:
    case HintCompressedCacheFailed:
        return RevealImportSessions;
    case HintTextTag:
        return RefreshTextTagText;
    case HintRatingTag:
        return RefreshRatingButtons;
    case HintMediaTypeTag:
        return RefreshMediaTypeButtons;
    default:
        return 0;
    }
}
