#include "src/commandtargets/ActionFlagRefresh.h"

#include "src/actions/ActionState.h"
#include "src/commandtargets/CommandScope.h"
#include "src/document/Hint.h"
#include "src/views/ViewHints.h"
#include "src/views/ViewModes.h"

#include <cstdint>

namespace {

using Refresh = ActionFlagRefresh;

constexpr UINT DocumentReaction = Refresh::RefreshNavigation | Refresh::RefreshZoom | Refresh::RefreshSearchBar;
constexpr UINT NewAlbumReaction = DocumentReaction | Refresh::ClearTagSearch;
constexpr UINT ViewReaction = Refresh::RefreshZoom | Refresh::RefreshNavigation | Refresh::RefreshImportHistoryText;

BOOL InRange(int actionId)
{
    return actionId >= 0 && actionId <= ActionLast ? TRUE : FALSE;
}

// Hints of how a mode shows its items, which change neither the items nor what they qualify
// for: a restored view state sends several of them before its selection, whose answers stand.
bool ChangesOnlyTheView(int hintId)
{
    switch (hintId) {
    case HintPhotowellItemDim:
    case HintPhotowellSelectionFocus:
    case HintPhotowellKeyboardFocus:
    case HintPhotowellEnsureVisible:
    case HintPhotowellEnsureTopLeft:
    case HintPhotowellSort:
    case HintPhotowellLoD:
        return true;
    default:
        return false;
    }
}

} // namespace

ActionFlagRefresh::ActionFlagRefresh(const CommandScope& scope, const AlbumViewMode* ownMode)
    : m_scope(scope), m_ownMode(ownMode)
{
    static_assert(ActionLast < 64, "one flag an action id");
}

ActionFlagRefresh::~ActionFlagRefresh()
{
    if (LastSelectionAnswers().worker == this)
        ForgetSelectionAnswers();
}

ActionFlagRefresh::SelectionAnswers& ActionFlagRefresh::LastSelectionAnswers()
{
    static SelectionAnswers answers;
    return answers;
}

void ActionFlagRefresh::ForgetSelectionAnswers()
{
    LastSelectionAnswers() = SelectionAnswers();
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
        ActionFullScreen,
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
    CommandScope::AvailabilityItems gathered;
    m_scope.GetAvailabilityScope(gathered.items);
    ForgetSelectionAnswers();
    RecomputeAllOver(gathered);
}

void ActionFlagRefresh::RecomputeAllOver(const CommandScope::AvailabilityItems& gathered)
{
    const std::vector<int>& actions = GetFlagActions();
    const std::vector<BOOL> answers = m_scope.AreActionsAvailable(actions, gathered);
    std::array<BOOL, 64> workedOut{};
    for (size_t i = 0; i < actions.size(); ++i)
        workedOut[static_cast<size_t>(actions[i])] = answers[i];
    HandOut(workedOut);
}

void ActionFlagRefresh::HandOut(const std::array<BOOL, 64>& workedOut)
{
    m_workedOut = &workedOut;
    for (int actionId : GetFlagActions())
        Recompute(actionId);
    m_workedOut = nullptr;
}

void ActionFlagRefresh::RecomputeAllForSelection()
{
    CommandScope::AvailabilityItems gathered;
    m_scope.GetAvailabilityScope(gathered.items);
    const ScopeMark mark = MarkOf(gathered.items);
    SelectionAnswers& last = LastSelectionAnswers();
    if (last.worker != nullptr && last.mode == m_ownMode && last.scopeType == &typeid(m_scope) &&
        last.scope.count == mark.count && last.scope.hash == mark.hash) {
        const std::array<BOOL, 64> kept = last.flags;
        HandOut(kept);
        return;
    }
    RecomputeAllOver(gathered);
    last.worker = this;
    last.mode = m_ownMode;
    last.scopeType = &typeid(m_scope);
    last.scope = mark;
    last.flags = m_flags;
}

ActionFlagRefresh::ScopeMark ActionFlagRefresh::MarkOf(const CPtrArray& items)
{
    // A mark rather than a copy: a copy of a large album's shown items would be kept for each mode.
    ScopeMark mark{static_cast<std::size_t>(items.GetSize()), 1469598103934665603ull};
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        mark.hash ^= reinterpret_cast<std::uintptr_t>(items[i]);
        mark.hash *= 1099511628211ull;
    }
    return mark;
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
    // Any other hint but one of the view alone may have changed what the items qualify for.
    if (hint.GetHintId() != HintPhotowellSelectionSet && !ChangesOnlyTheView(hint.GetHintId()))
        ForgetSelectionAnswers();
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
        RecomputeAllForSelection();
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
