/*
 * Decides which album items an action runs on, whether its command is enabled, and what the user
 * must answer first. Candidates come from the source, the project item or the album's full list,
 * pass through qualification and, when files are elsewhere, through the disc resolver, and end up
 * in an ActionStateItems. The availability methods read the selection or the shown items, after
 * the queue and program checks that need no items. The ask-again questions read a user setting,
 * show a box and write the setting back. The disc resolver is one pointer shared by all scopes, so
 * it must be installed before an action needs files from a disc.
 */
#include "src/commandtargets/CommandScope.h"

#include "platform/core/FileSystem.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionQualification.h"
#include "src/actions/ActionState.h"
#include "src/actions/ActionStateItems.h"
#include "src/actions/CmdAlbumItemPrepare.h"
#include "src/actions/PrepareFlags.h"
#include "src/controls/AskAgainDlg.h"
#include "src/imaging/JPEG.h"
#include "src/items/ASyncExecute.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/TempAlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

#include <algorithm>
#include <vector>

namespace {

// Shared by all scopes. While it is null ResolveItems answers FALSE, and items that still need
// locating drop out of the run.
CommandScope::DiscResolver g_discResolver = nullptr;

// The whole-album question of an action: its text and the user setting that silences it.
struct WholeAlbumQuestion {
    int actionId;
    UINT textId;
    // Pointers to members, so a row names a setting without holding a user: the value is read and
    // written on whichever CurrentUser the scope has when the question comes up.
    BOOL (CurrentUser::*get)() const;
    void (CurrentUser::*set)(BOOL);
};

// One Name gives both the getter and the setter by token pasting, so a row cannot read one setting
// and write another.
#define LUMIVAULT_QUESTION(action, text, Name) {action, text, &CurrentUser::Get##Name, &CurrentUser::Set##Name}
// An action without a row here is not asked the whole-album question and goes on. Rows may share a
// setting: both delete actions use FullAlbumDeleteWarning, so silencing the question for one
// silences it for the other.
constexpr WholeAlbumQuestion WholeAlbumQuestions[] = {
    LUMIVAULT_QUESTION(ActionUploadToYouTube, 5745, UploadYouTubeWarning),
    LUMIVAULT_QUESTION(ActionUploadToFacebook, 5747, UploadFacebookWarning),
    LUMIVAULT_QUESTION(ActionUploadToFlickr, 5746, UploadFlickrWarning),
    LUMIVAULT_QUESTION(ActionMoveToFolder, 214, MoveFileWarning),
    LUMIVAULT_QUESTION(ActionCopyToFolder, 215, CopyFileWarning),
    LUMIVAULT_QUESTION(ActionRotate, 549, FullAlbumRotateWarning),
    LUMIVAULT_QUESTION(ActionFlip, 550, FullAlbumFlipWarning),
    LUMIVAULT_QUESTION(ActionAutoLevels, 581, FullAlbumLevelsWarning),
    LUMIVAULT_QUESTION(ActionAutoContrast, 582, FullAlbumContrastWarning),
    LUMIVAULT_QUESTION(ActionEqualize, 580, FullAlbumEqualizeWarning),
    LUMIVAULT_QUESTION(ActionSendByEmail, 552, FullAlbumEmailWarning),
    LUMIVAULT_QUESTION(ActionSendToMobile, 823, FullAlbumSendToMobileWarning),
    LUMIVAULT_QUESTION(ActionEditInOutsideEditor, 548, FullAlbumPixelmereOpenWarning),
    LUMIVAULT_QUESTION(ActionOpen, 583, FullAlbumOpenWarning),
    LUMIVAULT_QUESTION(ActionCut, 584, FullAlbumCutWarning),
    LUMIVAULT_QUESTION(ActionCopy, 585, FullAlbumCopyWarning),
    LUMIVAULT_QUESTION(ActionDeleteFromAlbum, 595, FullAlbumDeleteWarning),
    LUMIVAULT_QUESTION(ActionDeleteWithFiles, 595, FullAlbumDeleteWarning),
    LUMIVAULT_QUESTION(ActionScreensaver, 721, FullAlbumScreenSaverWarning),
    LUMIVAULT_QUESTION(ActionPhotoDisc, 726, FullAlbumQuickPhotoDiscWarning),
    LUMIVAULT_QUESTION(ActionPanorama, 5814, VistapanWarning),
    // The rating question is silenced for the run only.
    LUMIVAULT_QUESTION(ActionSetRatings, 236, RunQuestionFlag),
    LUMIVAULT_QUESTION(ActionCreateCalendar, 796, FullAlbumCalendarWarning),
    LUMIVAULT_QUESTION(ActionCreatePhotoAlbum, 817, FullAlbumPhotoAlbumWarning),
    LUMIVAULT_QUESTION(ActionCreateGreetingsCard, 797, FullAlbumPhotocardWarning),
    LUMIVAULT_QUESTION(ActionCreatePostcard, 798, FullAlbumPostcardWarning),
    LUMIVAULT_QUESTION(ActionCreateSlideShow, 553, FullAlbumSlideShowWarning),
    LUMIVAULT_QUESTION(ActionCreateSlideShowDisc, 343, FullAlbumBurnSlideShowWarning),
    LUMIVAULT_QUESTION(ActionCreateFlashSlideShow, 2058, FlashSlideShowWarning),
    LUMIVAULT_QUESTION(ActionPrint, 547, FullAlbumPrintWarning),
    LUMIVAULT_QUESTION(ActionSyncPhotos, 5802, SyncPhotoWarning),
};
#undef LUMIVAULT_QUESTION

// The first row with the id wins, so a second row for the same action would have no effect. The
// pointer leads into the constant table and stays valid for the whole run.
const WholeAlbumQuestion* FindQuestion(int actionId)
{
    for (const WholeAlbumQuestion& question : WholeAlbumQuestions)
        if (question.actionId == actionId)
            return &question;
    return nullptr;
}

// Actions that cannot run beside a queued action of these ids.
BOOL ConflictsWithQueue(const ASyncExecute* queue, int actionId)
{
    if (queue == nullptr)
        return FALSE;
    std::vector<int> ids;
    // The members of a group exclude one another as well as themselves: with ActionEditSlideShow
    // queued, ActionSlideShowMovie finds one match and conflicts. Actions outside these cases
    // return before the queue is searched.
    switch (actionId) {
    case ActionWallpaper:
        ids = {ActionWallpaper};
        break;
    case ActionEditSlideShow:
    case ActionViewSlideShow:
    case ActionEditSlideShowDisc:
    case ActionSlideShowMovie:
        ids = {ActionViewSlideShow, ActionEditSlideShow, ActionSlideShowMovie, ActionEditSlideShowDisc};
        break;
    case ActionEditFlashSlideShow:
    case ActionViewFlashSlideShow:
    case ActionPublishFlashSlideShow:
        ids = {ActionViewFlashSlideShow, ActionEditFlashSlideShow, ActionPublishFlashSlideShow};
        break;
    case ActionFullScreen:
        ids = {ActionFullScreen};
        break;
    default:
        return FALSE;
    }
    // CountActions is given a CArray, so the ids are copied over from the vector that the brace
    // lists above fill.
    CArray<int> list;
    for (int id : ids)
        list.Add(id);
    return queue->CountActions(list) > 0 ? TRUE : FALSE;
}

// The outside programs some actions hand their items to must be installed.
BOOL HasProgram(const LocalMachine* machine, int actionId)
{
    // The editor counts as present when a command for it is stored, the panorama program when its
    // value is nonzero. Without machine settings both are absent, while actions that need no
    // outside program still pass.
    if (actionId == ActionEditInOutsideEditor)
        return machine != nullptr && !machine->GetEditorCommand().IsEmpty() ? TRUE : FALSE;
    if (actionId == ActionPanorama)
        return machine != nullptr && machine->GetPanoramaPresent() != 0 ? TRUE : FALSE;
    return TRUE;
}

// The argument is passed as a long, so the resource text needs a conversion that reads a long.
CString Formatted(UINT id, int count)
{
    CString text;
    text.Format(LoadResString(id), static_cast<long>(count));
    return text;
}

} // namespace

// The source is kept by reference and must outlive the scope. The context is copied, but the
// objects its pointers lead to are not, so they have to stay alive as well.
CommandScope::CommandScope(const ActionScopeSource& source, CommandScopeContext context)
    : m_source(source), m_context(context)
{
}

BOOL CommandScope::ConfirmAction(int actionId, int style, BOOL askWholeAlbum)
{
    // A refusal ends it here, so no rotation question follows for an action already turned down.
    if (askWholeAlbum && !AskWholeAlbum(actionId, style))
        return FALSE;
    return AskLossyRotation(actionId, style);
}

// TRUE means go on, which covers a Yes as well as each case where no question is due: no row for
// the action, the setting off, no user, a selection present, or nothing shown.
BOOL CommandScope::AskWholeAlbum(int actionId, int style)
{
    BOOL on = FALSE;
    UINT captionId = 0;
    UINT textId = 0;
    // The table and the setting are looked at first because IsWholeAlbumScope may have to gather
    // all the shown items.
    if (!GetWholeAlbumWarning(actionId, on) || !on || !IsWholeAlbumScope()
        || !GetWholeAlbumStrings(actionId, captionId, textId))
        return TRUE;
    const BOOL yes = Ask(captionId, LoadResString(textId), style == QuestionStyleYesNo ? TRUE : FALSE, on);
    // Stored whatever the answer was. If the box comes back with the setting off, later calls
    // return TRUE unasked, even when this answer was No.
    SetWholeAlbumWarning(actionId, on);
    return yes;
}

BOOL CommandScope::AskLossyRotation(int actionId, int style)
{
    CurrentUser* user = m_context.user;
    // NeedsLossyRotation comes last because it may walk the whole album; with the setting off that
    // walk is spared.
    if (user == nullptr || !user->GetLosslessJpgDimWarning() || !NeedsLossyRotation(ActionState(actionId)))
        return TRUE;
    BOOL on = TRUE;
    const BOOL yes = Ask(IDS_LOSSLESS_PHOTO_ROTATION, LoadResString(IDS_LOSSY_ROTATION_QUESTION),
                         style == QuestionStyleYesNo ? TRUE : FALSE, on);
    user->SetLosslessJpgDimWarning(on);
    return yes;
}

// One JPEG whose transform counts as changed and cannot be done without loss is enough for TRUE.
// The pixel size matters because a lossless JPEG transform moves whole coding blocks: with
// 16-pixel blocks a width of 1600 divides evenly into 100 blocks, while 1606 leaves 6 pixels over.
BOOL CommandScope::NeedsLossyRotation(const ActionState& state) const
{
    const DWORD flags = state.GetPrepareFlags();
    // Without either transform flag the action writes no rotation that could lose quality, so no
    // item is looked at.
    if ((flags & (PrepareTransformsDiffer | PrepareTransform)) == 0)
        return FALSE;
    const auto turnsWithLoss = [flags](const AlbumItem& item) -> BOOL {
        if (!IsItemJpeg(&item))
            return FALSE;
        // Each flag switches on its own test, and one of them passing is enough. An action with
        // both flags set thus catches items that either test alone would miss.
        const BOOL changed = ((flags & PrepareTransformsDiffer) && ItemTransformsDiffer(&item))
                             || ((flags & PrepareTransform) && ItemHasTransform(&item));
        return changed && !IsLosslessJpegTransform(item.GetStatus()->GetPixelSize(), item.GetDisplayTransform(),
                                                   LosslessJpegTransforms)
                   ? TRUE
                   : FALSE;
    };
    CPtrArray selected;
    m_source.GetSelectedItems(selected);
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (selected[i] != nullptr && turnsWithLoss(*static_cast<const AlbumItem*>(selected[i])))
            return TRUE;
    // A selection is the whole scope: if nothing in it turns with loss, the shown items are not
    // consulted. Without one the source tries its items in place and can stop at the first hit.
    return selected.GetSize() == 0 ? m_source.AnyDisplayedItem(turnsWithLoss) : FALSE;
}

BOOL CommandScope::WarnUnavailableItems(INT_PTR usable, int skipped)
{
    CurrentUser* user = m_context.user;
    // With nothing skipped, no user or the setting off, the answer is TRUE without a box, whatever
    // usable is.
    if (skipped == 0 || user == nullptr || !user->GetThoroughCheckWarning())
        return TRUE;
    BOOL on = TRUE;
    BOOL goOn = FALSE;
    // With usable 5 and skipped 2 the user is asked whether to go on without the 2. With usable 0
    // there is nothing to choose, so a notice is shown, its answer is ignored and goOn stays
    // FALSE.
    if (usable > 0)
        goOn = Ask(IDS_PHOTOS_UNAVAILABLE, Formatted(IDS_PHOTOS_UNAVAILABLE_OR_READ_ONLY, skipped), TRUE, on);
    else
        Ask(IDS_PHOTOS_UNAVAILABLE, Formatted(IDS_PHOTOS_UNAVAILABLE_NOTICE, skipped), FALSE, on);
    user->SetThoroughCheckWarning(on);
    return goOn;
}

BOOL CommandScope::IsWholeAlbumScope() const
{
    CPtrArray items;
    m_source.GetSelectedItems(items);
    if (items.GetSize() > 0)
        return FALSE;
    // The array is still empty here, since a selection has returned above, so selected and shown
    // items cannot mix in the count.
    m_source.GetDisplayedItems(items);
    return items.GetSize() > 0 ? TRUE : FALSE;
}

BOOL CommandScope::GetWholeAlbumStrings(int actionId, UINT& captionId, UINT& textId)
{
    const WholeAlbumQuestion* question = FindQuestion(actionId);
    if (question == nullptr)
        return FALSE;
    captionId = IDS_ALL_DISPLAYED_PHOTOS;
    textId = question->textId;
    return TRUE;
}

BOOL CommandScope::GetWholeAlbumWarning(int actionId, BOOL& on) const
{
    const WholeAlbumQuestion* question = FindQuestion(actionId);
    // Written on every path, so the caller never reads a stale value. Without a user it is FALSE,
    // which makes the question count as silenced, while the return value still tells whether the
    // action has one.
    on = question != nullptr && m_context.user != nullptr ? (m_context.user->*question->get)() : FALSE;
    return question != nullptr ? TRUE : FALSE;
}

void CommandScope::SetWholeAlbumWarning(int actionId, BOOL on)
{
    if (const WholeAlbumQuestion* question = FindQuestion(actionId); question != nullptr && m_context.user != nullptr)
        (m_context.user->*question->set)(on);
}

// Picks the candidates by action id and leaves the narrowing to FilterActionItems. In the general
// branch the project item comes first, then the selection, then everything shown.
void CommandScope::CollectActionItems(const ActionState& state, ActionStateItems& out)
{
    const int id = state.GetId();
    CPtrArray candidates;
    AlbumItem* current = m_source.GetCurrentItem();
    // Without a current item the studio actions fall through to the general branch and are treated
    // like other actions.
    if ((id == ActionDezavirArovudStudio || id == ActionRadadodiStudio || id == ActionFixPhotoStudio)
        && current != nullptr) {
        candidates.Add(current);
    } else if (id == ActionBackup) {
        // Without an album list the candidates stay empty, and the filter runs on nothing.
        if (m_context.albumItems != nullptr)
            candidates.Copy(*m_context.albumItems);
    } else {
        // These actions ignore a project item and start from the selection.
        const BOOL selectionOnly = id == ActionViewSlideShow || id == ActionSlideShowMovie
                                   || id == ActionSlideShowMovieUpload || id == ActionFlashSlideShowPreviewFiles
                                   || id == ActionViewFlashSlideShow || id == ActionPublishFlashSlideShow;
        if (!selectionOnly && m_projectItem != nullptr)
            candidates.Add(m_projectItem);
        else
            m_source.GetSelectedItems(candidates);
        // Full screen from one selected photo shows all of them, starting there.
        if (id == ActionFullScreen && candidates.GetSize() == 1)
            candidates.RemoveAll();
        // Empty here means that nothing was selected or that full screen has just dropped its
        // single photo. Full screen with 1 candidate therefore gets all the shown items, while
        // with 3 it keeps those 3.
        if (candidates.GetSize() == 0)
            m_source.GetDisplayedItems(candidates);
    }
    FilterActionItems(state, candidates, out);
}

void CommandScope::FilterActionItems(const ActionState& state, const CPtrArray& candidates, ActionStateItems& out)
{
    ActionQualification qualification;
    QualifyActionItems(state, candidates, qualification);
    // Starts from the qualification's count and grows by each item dropped below: 2 refused there
    // and 3 whose files were not found make 5. The considered count stays as it was.
    int refused = qualification.refused;
    CPtrArray items;
    items.Copy(qualification.items.Items());
    std::vector<ActionItemPath> linkPaths, newPaths;
    if (!qualification.toLocate.empty()) {
        // A No skips ResolveItems altogether and is handled like a failed search.
        const BOOL resolved = ::MessageBox(nullptr, LoadResString(IDS_RESOLVE_UNAVAILABLE_ITEMS),
                                           LoadResString(IDS_CD_IMPORT), MB_YESNO | MB_ICONQUESTION)
                                      == IDYES
                                  && ResolveItems(qualification, linkPaths, newPaths);
        if (!resolved) {
            // ResolveItems can fail after it has filled the lists, and a run must not carry paths
            // for items that are taken out of it below.
            linkPaths.clear();
            newPaths.clear();
        }
        // Items whose files were not found stay out of the run.
        if (!resolved)
            for (const ActionItemToLocate& locate : qualification.toLocate)
                for (INT_PTR i = items.GetSize() - 1; i >= 0; --i)
                    if (items[i] == locate.item.GetPtr()) {
                        // The scan runs from the end, so a removal does not shift the entries
                        // still to be visited.
                        items.RemoveAt(i);
                        ++refused;
                    }
    }
    out.Set(items, qualification.considered, refused, std::move(linkPaths), std::move(newPaths));
}

void CommandScope::GatherAvailabilityItems(AvailabilityItems& out) const
{
    // GetAvailabilityScope takes a non-empty array for a selection, so entries left from an
    // earlier call could hide the shown items.
    out.items.RemoveAll();
    GetAvailabilityScope(out.items);
    GatherKinds(out);
}

void CommandScope::GatherKinds(AvailabilityItems& out) const
{
    // Rebuilt in the order the kinds are first met: items of kinds 2, 1, 2 give 2, 1. Null items
    // and items without a status add none.
    out.kinds.clear();
    for (INT_PTR i = 0; i < out.items.GetSize(); ++i) {
        const auto* item = static_cast<const AlbumItem*>(out.items[i]);
        if (item == nullptr || item->GetStatus() == nullptr)
            continue;
        const DWORD kind = item->GetStatus()->GetKind();
        if (std::find(out.kinds.begin(), out.kinds.end(), kind) == out.kinds.end())
            out.kinds.push_back(kind);
    }
}

BOOL CommandScope::IsActionAvailable(const ActionState& state) const
{
    if (!CanRunNow(state.GetId()))
        return FALSE;
    // One action needs no list of the scope's kinds: the first item it takes answers it, which
    // spares a walk over every shown item of a large album, and without a selection the shown
    // items are tried where they are rather than copied first.
    CPtrArray selected;
    m_source.GetSelectedItems(selected);
    if (selected.GetSize() > 0)
        return AnyItemQualified(state, selected);
    return m_source.AnyDisplayedItem([&](const AlbumItem& item) { return IsAvailableFor(state, &item); });
}

BOOL CommandScope::IsAvailableFor(const ActionState& state, const AlbumItem* item) const
{
    // The order matters: the kind is read through the status, so both null tests come first, and
    // the kind test spares IsItemQualified for items the action does not take.
    return item != nullptr && item->GetStatus() != nullptr && state.IsAvailable(item->GetStatus()->GetKind()) &&
                   IsItemQualified(state, *item)
               ? TRUE
               : FALSE;
}

BOOL CommandScope::AnyItemQualified(const ActionState& state, const CPtrArray& items) const
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (IsAvailableFor(state, static_cast<const AlbumItem*>(items[i])))
            return TRUE;
    return FALSE;
}

// The fallback for a source with no quicker way: it gathers all the shown items and then stops at
// the first that passes. An override that walks in place has to keep the order shown.
BOOL ActionScopeSource::AnyDisplayedItem(const std::function<BOOL(const AlbumItem&)>& test) const
{
    CPtrArray items;
    GetDisplayedItems(items);
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (items[i] != nullptr && test(*static_cast<const AlbumItem*>(items[i])))
            return TRUE;
    return FALSE;
}

// Relies on scope.kinds matching scope.items. If the items were filled without GatherKinds, no
// kind is found and the answer is FALSE, however many items would qualify.
BOOL CommandScope::IsActionAvailable(const ActionState& state, const AvailabilityItems& scope) const
{
    if (!CanRunNow(state.GetId()))
        return FALSE;
    // An action that takes none of the scope's kinds needs no walk over its items.
    const bool takesAny = std::any_of(scope.kinds.begin(), scope.kinds.end(),
                                      [&state](DWORD kind) { return state.IsAvailable(kind) != FALSE; });
    return takesAny ? AnyItemQualified(state, scope.items) : FALSE;
}

std::vector<BOOL> CommandScope::AreActionsAvailable(const std::vector<int>& actionIds,
                                                   const AvailabilityItems& scope) const
{
    std::vector<BOOL> answers(actionIds.size(), FALSE);
    std::vector<ActionState> states;
    states.reserve(actionIds.size());
    std::vector<std::size_t> runnable;
    for (std::size_t a = 0; a < actionIds.size(); ++a) {
        // A state is made for each id, even one that cannot run now, so that the same index fits
        // actionIds, states and answers. Ids that cannot run stay out of runnable and keep their
        // FALSE.
        states.emplace_back(actionIds[a]);
        if (CanRunNow(actionIds[a]))
            runnable.push_back(a);
    }
    // Each kind met in the walk, with the actions still unanswered that take it: an item tries
    // only those, and the kinds are found in this one walk rather than in one of their own.
    struct KindActions {
        DWORD kind;
        std::vector<std::size_t> open;
    };
    std::vector<KindActions> byKind;
    // Counts down to zero as actions find an item, which ends the walk early. With nothing
    // runnable the walk does not start.
    std::size_t unanswered = runnable.size();
    // The walk reads each item and its status in the view's order, which is not the order they lie
    // in memory: both are asked for a little ahead, the status once its item has come.
    constexpr INT_PTR ahead = 8;
    const INT_PTR count = scope.items.GetSize();
    for (INT_PTR i = 0; i < count && unanswered > 0; ++i) {
        // At i = 0 item 16 is requested; at i = 8 that item should have arrived and its status is
        // requested; at i = 16 both are read. The second request, 63 bytes on, reaches the next
        // 64-byte cache line when the item does not start on a line boundary.
        if (i + 2 * ahead < count && scope.items[i + 2 * ahead] != nullptr) {
            __builtin_prefetch(scope.items[i + 2 * ahead]);
            __builtin_prefetch(static_cast<const char*>(scope.items[i + 2 * ahead]) + 63);
        }
        if (i + ahead < count && scope.items[i + ahead] != nullptr)
            if (const AlbumItemStatus* status = static_cast<const AlbumItem*>(scope.items[i + ahead])->GetStatus())
                __builtin_prefetch(status);
        const auto* item = static_cast<const AlbumItem*>(scope.items[i]);
        if (item == nullptr || item->GetStatus() == nullptr)
            continue;
        const DWORD kind = item->GetStatus()->GetKind();
        auto entry = std::find_if(byKind.begin(), byKind.end(), [kind](const KindActions& k) { return k.kind == kind; });
        if (entry == byKind.end()) {
            // Built once, at the first item of the kind, and shared by the later ones. Actions
            // answered by then are left out.
            entry = byKind.insert(byKind.end(), KindActions{kind, {}});
            for (std::size_t a : runnable)
                if (!answers[a] && states[a].IsAvailable(kind))
                    entry->open.push_back(a);
        }
        std::vector<std::size_t>& open = entry->open;
        for (std::size_t o = 0; o < open.size();) {
            const std::size_t a = open[o];
            // An action may have been answered through an item of another kind while it is still
            // listed here. It then skips the test, so unanswered is not lowered twice, and is just
            // erased below.
            if (!answers[a] && IsItemQualified(states[a], *item)) {
                answers[a] = TRUE;
                --unanswered;
            }
            // After an erase the next action slides into place o, so o stays. With 0, 2, 5 open
            // and action 2 answered at o = 1, the list becomes 0, 5 and o = 1 now tries action 5.
            if (answers[a])
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(o));
            else
                ++o;
        }
    }
    return answers;
}

BOOL CommandScope::CanRunNow(int actionId) const
{
    return !ConflictsWithQueue(m_context.queue, actionId) && HasProgram(m_context.machine, actionId) ? TRUE : FALSE;
}

BOOL CommandScope::Ask(UINT captionId, const CString& text, BOOL question, BOOL& show)
{
    AskAgainDlg box(nullptr, LoadResString(captionId), text, question);
    // Only IDOK counts as consent, so leaving the box in another way is a refusal.
    return box.DoModalWhileShown(show) == IDOK ? TRUE : FALSE;
}

void CommandScope::SetDiscResolver(DiscResolver resolver)
{
    g_discResolver = resolver;
}

BOOL CommandScope::ResolveItems(const ActionQualification& qualification, std::vector<ActionItemPath>& linkPaths,
                                std::vector<ActionItemPath>& newPaths)
{
    if (g_discResolver == nullptr)
        return FALSE;
    // The members of all items to locate are pooled, so the resolver is called once for the whole
    // run.
    CPtrArray use, copy, useResults, copyResults;
    for (const ActionItemToLocate& locate : qualification.toLocate) {
        for (INT_PTR i = 0; i < locate.linkPathMembers.GetSize(); ++i)
            use.Add(locate.linkPathMembers.GetAt(i));
        for (INT_PTR i = 0; i < locate.newPathMembers.GetSize(); ++i)
            copy.Add(locate.newPathMembers.GetAt(i));
    }
    // use and copy go in by reference and are read again after the call, so what the resolver
    // leaves in them decides the answer below.
    const INT_PTR answer = g_discResolver(use, copy, useResults, copyResults);
    // Temporary copies serve this run only; copies on the hard disk are the items' files now.
    for (const auto& [results, paths] : {std::pair{&useResults, &linkPaths}, std::pair{&copyResults, &newPaths}})
        for (void* entry : *results) {
            auto* record = static_cast<TempAlbumItem*>(entry);
            if (answer == IDOK && record->GetItem() != nullptr) {
                ActionItemPath path;
                path.items.Add(record->GetItem());
                path.path = record->GetPath();
                paths->push_back(std::move(path));
            }
            // Each record carries a reference for the caller, so it is released after a cancel
            // too, and its item and path must be read before this.
            record->Release();
        }
    // Tested only after the loop, because the records have to be released whatever the answer.
    if (answer != IDOK)
        return FALSE;
    // A use item with no copy is there when its disc is in a drive.
    for (void* item : use)
        if (GetFileAttributes(static_cast<AlbumItem*>(item)->GetStatus()->GetFileName(FALSE)) == INVALID_FILE_ATTRIBUTES)
            return FALSE;
    // An item still waiting for its copy makes the whole search count as failed.
    return copy.IsEmpty() ? TRUE : FALSE;
}

// Expects an empty array, since its size after the first call decides whether the shown items are
// fetched.
void CommandScope::GetAvailabilityScope(CPtrArray& items) const
{
    m_source.GetSelectedItems(items);
    if (items.GetSize() == 0)
        m_source.GetDisplayedItems(items);
}
