/*
 * Changes the selection, focus, scroll position, cell size, sorting and tag search of a photowell,
 * and broadcasts a hint after each change. The simple commands act on the kept mode in Do. Those
 * for level of detail, AND search and tag states record the earlier values when built, and their
 * Do, Undo and Redo share an Apply that resolves the mode again, as it may have been replaced
 * since. The tag search commands can finish with a refresh, which is itself a command run on the
 * spot.
 */
#include "src/views/commands/CmdPhotowellModeState.h"

#include "outside/kernel/RefCount.h"
#include "platform/ui/DocView.h"
#include "platform/ui/WinApp.h"
#include "src/controls/LumivaultStatusBar.h"
#include "src/items/ItemHints.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/ViewHints.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"

IMPLEMENT_DYNAMIC(CmdPhotowellModeSelectionSet, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdPhotowellModeItemSelectionFocus, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdPhotowellModeItemKeyboardFocus, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdPhotowellModeItemEnsureVisible, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdPhotowellModeItemEnsureTopLeft, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdPhotowellModeItemDim, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdPhotowellModeLoD, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdPhotowellModeSetSort, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdPhotowellModeSetAscendingSort, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdPhotowellModeANDTag, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdPhotowellModeEnableTag, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdPhotowellModeRefreshTagSearch, CmdPhotowellMode)

namespace {

// Changes that concern the mode as a whole, such as the level of detail, pass an empty list; the
// hint then names just the mode.
void BroadcastModeItems(PhotowellMode* mode, int id, int step, int receivers, int modeMask, const CPtrArray& items)
{
    PhotowellModeItemHint hint(mode, id, step, receivers, modeMask);
    hint.SetItems(items);
    BroadcastToAlbum(hint);
}

// A null pointer gives an empty list and not a list with a null in it, so receivers can walk the
// items without testing each one.
CPtrArray OneOrNone(void* item)
{
    CPtrArray items;
    if (item != nullptr)
        items.Add(item);
    return items;
}

void BroadcastAlbumItem(int id, AlbumItem* albumItem)
{
    BroadcastItemsHint(id, HintStepDo, HintReceiverAlbumView, HintModesPhotowell, OneOrNone(albumItem));
}

// The refresh runs by itself and joins no session. Its hint carries the Do step even when an Undo
// asked for it.
void RefreshTagSearch(PhotowellMode* mode)
{
    Kernel::CPtr<CmdPhotowellModeRefreshTagSearch> refresh = new CmdPhotowellModeRefreshTagSearch(mode, 616, FALSE);
    refresh->Do();
}

} // namespace

// The smart pointer holds a reference until Do has returned, so the command cannot go away while
// it runs. A caller with only a raw pointer should not use the command afterwards.
void RunDirectly(Cmd* command)
{
    Kernel::CPtr<Cmd> kept = command;
    kept->Do();
}

void RunSelectionSession(PhotowellMode* mode, const PhotowellModeItemList& items, PhotowellModeItem* selectionFocus,
                         PhotowellModeItem* keyboardFocus, BOOL ensureVisible)
{
    // The selection is added before the two focus commands, and scrolling comes last. The item
    // scrolled to is the one with the keyboard focus, not the one with the selection focus.
    Kernel::CPtr<CmdSession> session = new CmdSession(105);
    session->Add(new CmdPhotowellModeSelectionSet(mode, 105, items, TRUE, FALSE), TRUE);
    session->Add(new CmdPhotowellModeItemSelectionFocus(mode, 106, FALSE, selectionFocus), TRUE);
    session->Add(new CmdPhotowellModeItemKeyboardFocus(mode, 180, FALSE, keyboardFocus), TRUE);
    if (ensureVisible)
        session->Add(new CmdPhotowellModeItemEnsureVisible(mode, 107, FALSE, keyboardFocus), TRUE);
    session->Do();
}

CmdPhotowellModeSelectionSet::CmdPhotowellModeSelectionSet(PhotowellMode* mode, UINT undoTextId,
                                                           const PhotowellModeItemList& items, BOOL updateContext,
                                                           BOOL modifiesDocument)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_updateContext(updateContext)
{
    // The command keeps its own list, so the caller may change or drop its list before Do runs.
    m_items.Copy(items);
}

void CmdPhotowellModeSelectionSet::Do()
{
    CmdPhotowellMode::Do();
    if (m_photowellMode == nullptr)
        return;
    m_photowellMode->GetSelection().SetItems(m_items);
    // The status bar has one count for the whole window, so only the active photowell may set it.
    // Selecting 3 items in another photowell leaves the number as it was.
    if (m_photowellMode == GetActivePhotowellMode())
        if (LumivaultStatusBar* bar = LumivaultStatusBar::FromMainWindow())
            bar->SetSelectionCount(static_cast<int>(m_items.GetSize()));
    // The context flag is not acted on here; it travels in the hint for the receivers to use.
    PhotowellModeSelectionSetHint hint(m_photowellMode, HintPhotowellSelectionSet, HintStepDo,
                                       HintReceiverAlbumView | HintReceiverTags, HintModesPhotowell,
                                       static_cast<DWORD>(m_updateContext));
    // The hint takes a plain pointer array, so the typed list is copied into one first.
    CPtrArray items;
    items.Copy(m_items);
    hint.SetItems(items);
    BroadcastToAlbum(hint);
}

CmdPhotowellModeItemSelectionFocus::CmdPhotowellModeItemSelectionFocus(PhotowellMode* mode, UINT undoTextId,
                                                                       BOOL modifiesDocument, PhotowellModeItem* item)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_item(item)
{
}

void CmdPhotowellModeItemSelectionFocus::Do()
{
    CmdPhotowellMode::Do();
    if (m_photowellMode == nullptr)
        return;
    // A null item is handed to the mode as it is, while the hint then carries no item.
    m_photowellMode->SetSelectionFocus(m_item);
    BroadcastModeItems(m_photowellMode, HintPhotowellSelectionFocus, HintStepDo, 0, 0, OneOrNone(m_item));
}

CmdPhotowellModeItemKeyboardFocus::CmdPhotowellModeItemKeyboardFocus(PhotowellMode* mode, UINT undoTextId,
                                                                     BOOL modifiesDocument, PhotowellModeItem* item)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_item(item)
{
}

void CmdPhotowellModeItemKeyboardFocus::Do()
{
    CmdPhotowellMode::Do();
    if (m_photowellMode == nullptr)
        return;
    m_photowellMode->SetKeyboardFocus(m_item);
    BroadcastModeItems(m_photowellMode, HintPhotowellKeyboardFocus, HintStepDo, 0, 0, OneOrNone(m_item));
}

CmdPhotowellModeItemEnsureVisible::CmdPhotowellModeItemEnsureVisible(PhotowellMode* mode, UINT undoTextId,
                                                                     BOOL modifiesDocument, PhotowellModeItem* item)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_item(item)
{
}

CmdPhotowellModeItemEnsureVisible::CmdPhotowellModeItemEnsureVisible(PhotowellMode* mode, UINT undoTextId,
                                                                     BOOL modifiesDocument, AlbumItem* albumItem)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_albumItem(albumItem)
{
}

// The entry is turned into an item once, here, and only the item is kept. Without a mode there is
// nothing to search and the item is null.
CmdPhotowellModeItemEnsureVisible::CmdPhotowellModeItemEnsureVisible(PhotowellMode* mode, UINT undoTextId,
                                                                     BOOL modifiesDocument,
                                                                     const TimelineDateEntry* entry)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument),
      m_item(mode != nullptr ? mode->FindFirstItemOf(entry) : nullptr)
{
}

void CmdPhotowellModeItemEnsureVisible::Do()
{
    CmdPhotowellMode::Do();
    if (m_photowellMode != nullptr) {
        // An album item takes precedence over a photowell item; the latter is used only when no
        // album item is set.
        if (m_albumItem != nullptr)
            m_photowellMode->EnsureAlbumItemVisible(m_albumItem);
        else if (m_item != nullptr)
            m_photowellMode->EnsureItemVisible(m_item);
    }
    // The choice matches the one above, so the hint names the same photo that was scrolled to. It
    // goes out without a mode too, and with an empty list when neither item is set.
    BroadcastAlbumItem(HintPhotowellEnsureVisible,
                       m_albumItem != nullptr ? m_albumItem : (m_item != nullptr ? m_item->GetAlbumItem() : nullptr));
}

// A null point stands for the origin, so the item is then aligned to (0, 0).
CmdPhotowellModeItemEnsureTopLeft::CmdPhotowellModeItemEnsureTopLeft(PhotowellMode* mode, UINT undoTextId,
                                                                     BOOL modifiesDocument, PhotowellModeItem* item,
                                                                     const CPoint* point)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_item(item), m_point(point != nullptr ? *point : CPoint(0, 0))
{
}

void CmdPhotowellModeItemEnsureTopLeft::Do()
{
    CmdPhotowellMode::Do();
    if (m_photowellMode != nullptr && m_item != nullptr)
        m_photowellMode->EnsureItemTopLeft(m_item, m_point);
    // The hint names the album item behind the cell, and is sent even if the mode or the item is
    // null and nothing was scrolled.
    BroadcastAlbumItem(HintPhotowellEnsureTopLeft, m_item != nullptr ? m_item->GetAlbumItem() : nullptr);
}

// A null size becomes 0 by 0 and is passed to the mode unchanged by Do.
CmdPhotowellModeItemDim::CmdPhotowellModeItemDim(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                                 const CSize* size)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_size(size != nullptr ? *size : CSize(0, 0))
{
}

void CmdPhotowellModeItemDim::Do()
{
    CmdPhotowellMode::Do();
    if (m_photowellMode == nullptr)
        return;
    m_photowellMode->SetItemDim(m_size);
    BroadcastModeItems(m_photowellMode, HintPhotowellItemDim, HintStepDo, HintReceiverAlbumView, HintModesPhotowell,
                       CPtrArray());
}

// The earlier level is read from the given mode at once, before Do can change it. With the mode at
// level 2 and a command for level 4, Do and Redo apply 4 and Undo applies 2.
CmdPhotowellModeLoD::CmdPhotowellModeLoD(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument, int level)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_level(level),
      m_previousLevel(mode != nullptr ? mode->GetLevelOfDetail() : level)
{
}

void CmdPhotowellModeLoD::Apply(int level, int step)
{
    // Undo may run long after a view switch, so the mode is looked up again. The hint must name
    // this resolved mode and not m_photowellMode, which may be gone.
    PhotowellMode* mode = ResolveMode();
    if (mode == nullptr)
        return;
    mode->SetLevelOfDetail(level);
    BroadcastModeItems(mode, HintPhotowellLoD, step, HintReceiverAlbumView, HintModesPhotowell, CPtrArray());
}

void CmdPhotowellModeLoD::Do()
{
    CmdPhotowellMode::Do();
    Apply(m_level, HintStepDo);
}

void CmdPhotowellModeLoD::Undo()
{
    CmdPhotowellMode::Undo();
    Apply(m_previousLevel, HintStepUndo);
}

void CmdPhotowellModeLoD::Redo()
{
    CmdPhotowellMode::Redo();
    Apply(m_level, HintStepRedo);
}

CmdPhotowellModeSetSort::CmdPhotowellModeSetSort(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                                 int sortKey)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_sortKey(sortKey)
{
}

void CmdPhotowellModeSetSort::Do()
{
    CmdPhotowellMode::Do();
    if (m_photowellMode == nullptr)
        return;
    m_photowellMode->SetSortKey(m_sortKey);
    // This is a plain hint with no mode in it, so receivers cannot tell from it which photowell
    // was sorted.
    Hint hint(HintPhotowellSort, HintStepDo, HintReceiverAlbumView, HintModesPhotowellNoTimeline);
    BroadcastToAlbum(hint);
}

CmdPhotowellModeSetAscendingSort::CmdPhotowellModeSetAscendingSort(PhotowellMode* mode, UINT undoTextId,
                                                                   BOOL modifiesDocument, BOOL ascending)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_ascending(ascending)
{
}

void CmdPhotowellModeSetAscendingSort::Do()
{
    CmdPhotowellMode::Do();
    if (m_photowellMode == nullptr)
        return;
    m_photowellMode->SetSortAscending(m_ascending);
    // The sort direction shares its hint with the sort key; a receiver that needs to know which of
    // them changed has to look at the mode.
    Hint hint(HintPhotowellSort, HintStepDo, HintReceiverAlbumView, HintModesPhotowellNoTimeline);
    BroadcastToAlbum(hint);
}

CmdPhotowellModeANDTag::CmdPhotowellModeANDTag(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                               int andSearch, int refreshAfter)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_andSearch(andSearch), m_previousAndSearch(andSearch),
      m_refreshAfter(refreshAfter)
{
    // Read from the resolved mode, the same one Apply would change now. If there is none, the
    // earlier value stays equal to the new one.
    if (PhotowellMode* resolved = ResolveMode())
        m_previousAndSearch = resolved->GetANDSearch();
}

void CmdPhotowellModeANDTag::Apply(int andSearch, int step)
{
    PhotowellMode* mode = ResolveMode();
    if (mode == nullptr)
        return;
    mode->SetANDSearch(andSearch);
    BroadcastModeItems(mode, HintPhotowellANDTag, step, HintReceiverAlbumView, HintModesPhotowellNoTimeline,
                       CPtrArray());
    // The refresh comes after the new rule is set, since it has to filter by that rule. It runs
    // for Undo and Redo as well, so the shown items follow the setting back and forth.
    if (m_refreshAfter)
        RefreshTagSearch(mode);
}

void CmdPhotowellModeANDTag::Do()
{
    CmdPhotowellMode::Do();
    Apply(m_andSearch, HintStepDo);
}

void CmdPhotowellModeANDTag::Undo()
{
    CmdPhotowellMode::Undo();
    Apply(m_previousAndSearch, HintStepUndo);
}

void CmdPhotowellModeANDTag::Redo()
{
    CmdPhotowellMode::Redo();
    Apply(m_andSearch, HintStepRedo);
}

// The tags, enables and flags are parallel lists: entry i of each belongs to tag i. The
// constructor records in the same layout how the resolved mode's search holds each tag now, so
// Undo can pass those lists to the same Apply.
CmdPhotowellModeEnableTag::CmdPhotowellModeEnableTag(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                                     const CPtrArray& tags, const CArray<int>& enables,
                                                     const CArray<int>& flags, int refreshAfter)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_refreshAfter(refreshAfter)
{
    PhotowellMode* resolved = ResolveMode();
    for (INT_PTR i = 0; i < tags.GetSize(); ++i) {
        auto* tag = static_cast<AlbumItemTag*>(tags[i]);
        // The command may wait in the history for a long time, so it holds a reference to each tag
        // until its destructor.
        if (tag != nullptr)
            tag->AddRef();
        m_tags.Add(tag);
        BOOL exclude = FALSE;
        const BOOL found = resolved != nullptr && tag != nullptr && resolved->FindSearchTag(tag, exclude);
        // Each tag adds one entry, even a null one, to keep the lists in step. For a tag that is
        // excluded in the search followed by one that is not in it, the enables become 1, 0 and
        // the flags 1, 0.
        m_previousEnables.Add(found ? 1 : 0);
        m_previousFlags.Add(found ? static_cast<int>(exclude) : 0);
    }
    m_enables.Copy(enables);
    m_flags.Copy(flags);
}

CmdPhotowellModeEnableTag::~CmdPhotowellModeEnableTag()
{
    // Balances the references taken in the constructor. Null tags were stored to hold their place,
    // so they are skipped.
    for (INT_PTR i = 0; i < m_tags.GetSize(); ++i)
        if (m_tags[i] != nullptr)
            m_tags[i]->Release();
}

void CmdPhotowellModeEnableTag::Apply(const CArray<int>& enables, const CArray<int>& flags, int step)
{
    PhotowellMode* mode = ResolveMode();
    if (mode == nullptr)
        return;
    // The plain copy takes no references; the tags stay alive through those the command holds in
    // m_tags.
    CPtrArray tags;
    tags.Copy(m_tags);
    mode->SetTagStates(tags, enables, flags);
    // Unlike the AND search hint, this one also goes to the tag receivers, and it lists the tags
    // that changed.
    PhotowellModeItemTagHint hint(mode, HintPhotowellEnableTag, step, HintReceiverAlbumView | HintReceiverTags,
                                  HintModesPhotowellNoTimeline);
    hint.SetTags(tags);
    BroadcastToAlbum(hint);
    // The refresh waits until the tag states are set, or it would filter by the old ones.
    if (m_refreshAfter)
        RefreshTagSearch(mode);
}

void CmdPhotowellModeEnableTag::Do()
{
    CmdPhotowellMode::Do();
    Apply(m_enables, m_flags, HintStepDo);
}

void CmdPhotowellModeEnableTag::Undo()
{
    CmdPhotowellMode::Undo();
    Apply(m_previousEnables, m_previousFlags, HintStepUndo);
}

void CmdPhotowellModeEnableTag::Redo()
{
    CmdPhotowellMode::Redo();
    Apply(m_enables, m_flags, HintStepRedo);
}

CmdPhotowellModeRefreshTagSearch::CmdPhotowellModeRefreshTagSearch(PhotowellMode* mode, UINT undoTextId,
                                                                   BOOL modifiesDocument)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument)
{
}

// Brings the shown items up to date with the tag search, whether or not the search is live. A live
// search only has to filter again; otherwise it is switched on for a moment to do its work.
void CmdPhotowellModeRefreshTagSearch::Do()
{
    CmdPhotowellMode::Do();
    if (m_photowellMode == nullptr)
        return;
    if (m_photowellMode->GetLiveTagSearch()) {
        m_photowellMode->Refilter();
    } else {
        // The live search fills the shown set; switched off again, that set is what stays shown.
        m_photowellMode->SetLiveTagSearch(TRUE);
        // The setting ends as it was found, off, so the refresh does not leave the search live.
        m_photowellMode->SetLiveTagSearch(FALSE);
    }
    // Sent on both paths, once the shown set is settled.
    BroadcastModeItems(m_photowellMode, HintPhotowellRefreshTagSearch, HintStepDo, HintReceiverAlbumView,
                       HintModesPhotowellNoTimeline, CPtrArray());
}
