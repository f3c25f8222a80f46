// The photowell's view commands: sort key and direction, thumbnail details and size, the
// full-size view, the status navigator's zoom and its steps through the selection. They change
// what the mode shows, not the album, so none of them is an undo step; only the level of detail
// is a step of the view history.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "platform/uihost/host/Input.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/StatusNavigator.h"
#include "src/settings/CurrentUser.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"

namespace {

// Null while there is no document or it has no user, so each caller tests the result before it
// reads or stores a preference.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

// ID_SORT_PHOTO_TIME gives key 0 and the id two above it gives key 2, so those ids must stay
// consecutive and in the order of the sort keys. Rating is mapped on its own, outside that
// subtraction.
int SortKeyOfCommand(UINT id)
{
    return id == ID_SORT_RATING ? PhotowellModeSortRating : static_cast<int>(id - ID_SORT_PHOTO_TIME);
}

} // namespace

// Picks the item that should hold its place on screen while cells change size, and hands back its
// top left corner in client coordinates. Null, with position left unset, when no item is visible
// or the layout has no rectangle for it.
PhotowellModeItem* AlbumPhotowellModeCT::GetAnchor(CPoint& position) const
{
    PhotowellModeItem* anchor = m_photowellMode->GetMostVisibleItem(TRUE);
    CRect cell;
    if (anchor == nullptr || m_photowellMode->GetLayout() == nullptr
        || !m_photowellMode->GetLayout()->GetItemRect(m_photowellMode->GetItemIndex(anchor), cell))
        return nullptr;
    m_photowellMode->ModeToClientRect(cell);
    position = cell.TopLeft();
    return anchor;
}

// Second half of the pair with GetAnchor: the position must be read before the change and passed
// here after it. A null anchor leaves the scroll position alone.
void AlbumPhotowellModeCT::KeepAnchor(PhotowellModeItem* anchor, const CPoint& position)
{
    if (anchor != nullptr)
        RunDirectly(new CmdPhotowellModeItemEnsureTopLeft(m_photowellMode, IDS_ENSURE_TOP_LEFT, FALSE, anchor, &position));
}

void AlbumPhotowellModeCT::OnSortKey(UINT nID)
{
    SetSortKey(SortKeyOfCommand(nID));
}

// The mode is sorted even without a user; only storing the key as a preference depends on one.
void AlbumPhotowellModeCT::SetSortKey(int key)
{
    RunDirectly(new CmdPhotowellModeSetSort(m_photowellMode, IDS_PHOTOWELL_MODE_SORT, FALSE, key));
    if (CurrentUser* user = User())
        user->SetPhotowellSort(key);
}

void AlbumPhotowellModeCT::OnUpdateSortKey(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_photowellMode->GetSortKey() == SortKeyOfCommand(pCmdUI->m_nID) ? 1 : 0);
}

void AlbumPhotowellModeCT::OnSortDirection(UINT nID)
{
    SetSortAscending(nID == ID_SORT_ASCENDING ? TRUE : FALSE);
}

void AlbumPhotowellModeCT::SetSortAscending(BOOL ascending)
{
    RunDirectly(new CmdPhotowellModeSetAscendingSort(m_photowellMode, IDS_PHOTOWELL_MODE_SORT, FALSE, ascending));
    if (CurrentUser* user = User())
        user->SetPhotowellModeAscending(ascending ? 1 : 0);
}

void AlbumPhotowellModeCT::OnUpdateSortDirection(CCmdUI* pCmdUI)
{
    const BOOL ascending = pCmdUI->m_nID == ID_SORT_ASCENDING ? TRUE : FALSE;
    // The mode's value is reduced to TRUE or FALSE first, since another nonzero value would not
    // compare equal to TRUE.
    pCmdUI->SetCheck((m_photowellMode->GetSortAscending() ? TRUE : FALSE) == ascending ? 1 : 0);
}

void AlbumPhotowellModeCT::OnSortMenu()
{
    TrackToolBarMenu(ID_SORT, u"Sort");
}

void AlbumPhotowellModeCT::OnThumbnailDetails()
{
    // Level 1 goes to 2; every other level goes back to 1.
    SetLevelOfDetail(m_photowellMode->GetLevelOfDetail() == 1 ? 2 : 1);
}

void AlbumPhotowellModeCT::OnUpdateThumbnailDetails(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_photowellMode->GetLevelOfDetail() == 2 ? 1 : 0);
}

// The level command goes through the view history stacks, while KeepAnchor runs its scroll
// directly, so that scroll is not a step of its own. Without a document the level does not change.
void AlbumPhotowellModeCT::SetLevelOfDetail(int level)
{
    CPoint position;
    PhotowellModeItem* anchor = GetAnchor(position);
    Kernel::CPtr<Cmd> command = new CmdPhotowellModeLoD(m_photowellMode, IDS_PHOTOWELL_LEVEL_OF_DETAIL, FALSE, level);
    if (g_pAlbumDoc != nullptr)
        ExecuteCommand(command.GetPtr(), *g_pAlbumDoc->GetViewHistoryStack(FALSE),
                       *g_pAlbumDoc->GetViewHistoryStack(TRUE));
    if (CurrentUser* user = User())
        user->SetPhotowellModeLoD(level);
    KeepAnchor(anchor, position);
}

void AlbumPhotowellModeCT::OnItemSize(UINT nID)
{
    SetItemSize(static_cast<int>(nID - ID_THUMBNAIL_SMALL));
}

// The preset sizes come from the user, so without one nothing changes, not even the full-size
// state.
void AlbumPhotowellModeCT::SetItemSize(int sizeIndex)
{
    CurrentUser* user = User();
    if (user == nullptr)
        return;
    // Full size is left before the anchor is read, so the remembered corner belongs to the normal
    // layout.
    m_photowellMode->ClearMaximised();
    CPoint position;
    PhotowellModeItem* anchor = GetAnchor(position);
    const int level = m_photowellMode->GetLevelOfDetail();
    const CSize size = user->GetPresetItemDim(sizeIndex, level);
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_PHOTOWELL_LEVEL_OF_DETAIL);
    // The current level is applied again ahead of the size, and the size was looked up for that
    // same level. The session is run by Do here and is not handed to the history stacks.
    session->Add(new CmdPhotowellModeLoD(m_photowellMode, IDS_PHOTOWELL_LEVEL_OF_DETAIL, FALSE, level), TRUE);
    session->Add(new CmdPhotowellModeItemDim(m_photowellMode, IDS_ITEM_DIM, FALSE, &size), TRUE);
    session->Do();
    user->SetPhotowellModeLoD(level);
    KeepAnchor(anchor, position);
    // The level-of-detail hint refreshed the zoom buttons before the new size was set.
    RefreshZoomControls();
}

void AlbumPhotowellModeCT::OnUpdateItemSize(CCmdUI* pCmdUI)
{
    const CurrentUser* user = User();
    const PhotowellModeLayout* layout = m_photowellMode->GetLayout();
    const int sizeIndex = static_cast<int>(pCmdUI->m_nID - ID_THUMBNAIL_SMALL);
    // The check compares real sizes, not a remembered choice, so after a zoom to a size that
    // equals no preset none of these commands is checked.
    pCmdUI->SetCheck(user != nullptr && layout != nullptr
                             && layout->GetCellSize() == user->GetPresetItemDim(sizeIndex, layout->GetLevelOfDetail())
                         ? 1
                         : 0);
}

void AlbumPhotowellModeCT::OnFullSize()
{
    ToggleFullSize();
}

void AlbumPhotowellModeCT::ToggleFullSize()
{
    CPoint position;
    if (PhotowellModeItem* anchor = GetAnchor(position))
        m_photowellMode->ToggleMaximised(anchor);
}

void AlbumPhotowellModeCT::OnUpdateFullSize(CCmdUI* pCmdUI)
{
    CPoint position;
    // Only the null test matters here; the position is filled because GetAnchor requires it.
    pCmdUI->Enable(GetAnchor(position) != nullptr ? TRUE : FALSE);
    pCmdUI->SetCheck(m_photowellMode->IsMaximised() ? 1 : 0);
}

void AlbumPhotowellModeCT::OnZoom(UINT nID)
{
    ZoomStep(nID == ID_ZOOM_IN ? 1 : -1);
}

// A step that would leave the range is dropped, not clamped: at ZoomMaximum a delta of 1 does
// nothing.
void AlbumPhotowellModeCT::ZoomStep(int delta)
{
    const int from = GetZoomPosition();
    const int to = from + delta;
    if (to < ZoomMinimum || to > ZoomMaximum)
        return;
    // The old position must be read before this call, because ApplyZoom works out the new size
    // from both ends of the step.
    ApplyZoom(to, from);
    SetZoomPosition(to);
    // ApplyZoom has already refreshed the controls, but before the new position was set, so they
    // are refreshed once more.
    if (StatusNavigator* navigator = GetStatusNavigator())
        navigator->UpdateZoomControls(m_photowellMode->GetItemCount());
}

void AlbumPhotowellModeCT::ApplyZoomPosition(int position)
{
    // The -1 marks that there is no starting step, which makes ApplyZoom treat the position as a
    // percentage.
    ApplyZoom(position, -1);
}

// Serves both zoom paths: a step from 3 to 4 arrives as position 4, from 3, and asks for the size
// of that step, while a negative from asks for the size at a percentage.
void AlbumPhotowellModeCT::ApplyZoom(int position, int from)
{
    // A size change makes the mode relayout, which must not start another one.
    if (m_resizing)
        return;
    m_resizing = TRUE;
    CPoint point;
    PhotowellModeItem* anchor = GetAnchor(point);
    CSize size;
    const BOOL sized = from < 0 ? m_photowellMode->GetItemDimForZoomPercent(position, size)
                                : m_photowellMode->GetItemDimForZoom(position, from, size);
    // When the mode gives no size the resize is skipped, but the switch into or out of full size
    // below still happens.
    if (sized) {
        Kernel::CPtr<CmdSession> session = new CmdSession(IDS_ITEM_DIM);
        session->Add(new CmdPhotowellModeItemDim(m_photowellMode, IDS_ITEM_DIM, FALSE, &size), TRUE);
        // The scroll follows the resize within the session, as the anchor can only be put back
        // once the cells have their new size.
        if (anchor != nullptr)
            session->Add(new CmdPhotowellModeItemEnsureTopLeft(m_photowellMode, IDS_ENSURE_TOP_LEFT, FALSE, anchor,
                                                               &point),
                         TRUE);
        session->Do();
    }
    // Reaching ZoomMaximum opens the anchor in full size, and any lower position closes it. Both
    // happen while m_resizing is still set, so a relayout they cause cannot re-enter this method.
    if (position >= ZoomMaximum && !m_photowellMode->IsMaximised() && anchor != nullptr)
        m_photowellMode->ToggleMaximised(anchor);
    else if (position < ZoomMaximum && m_photowellMode->IsMaximised())
        m_photowellMode->ClearMaximised();
    m_resizing = FALSE;
    if (StatusNavigator* navigator = GetStatusNavigator())
        navigator->UpdateZoomControls(m_photowellMode->GetItemCount());
}

void AlbumPhotowellModeCT::OnNavigate(UINT nID)
{
    // ID_SELECTION_HOME gives 0, so the command ids must keep the order of the Navigate values.
    SelectNeighbour(static_cast<int>(nID - ID_SELECTION_HOME));
}

// First and last go by index, so 40 items give 0 and 39. Every other value moves from the focused
// item, to the left for NavigatePrevious and to the right otherwise.
void AlbumPhotowellModeCT::SelectNeighbour(int which)
{
    const int count = m_photowellMode->GetItemCount();
    if (count == 0)
        return;
    PhotowellModeItem* item = nullptr;
    if (which == NavigateFirst) {
        item = m_photowellMode->GetItem(0);
    } else if (which == NavigateLast) {
        item = m_photowellMode->GetItem(count - 1);
    } else {
        // The selection's focus is preferred; the keyboard focus serves when there is none.
        PhotowellModeItem* focus = m_photowellMode->GetSelectionFocus() != nullptr ? m_photowellMode->GetSelectionFocus()
                                                                                  : m_photowellMode->GetKeyboardFocus();
        PhotowellModeLayout* layout = m_photowellMode->GetLayout();
        if (focus == nullptr || layout == nullptr)
            return;
        PhotowellModeLayoutVisibleInfo info;
        layout->ComputeVisibleInfo(&info, focus);
        int index = -1;
        // The layout answers as it would for an arrow key, so the step follows the arrangement on
        // screen. With no neighbour the selection stays as it is.
        if (!info.GetNextItem(which == NavigatePrevious ? VK_LEFT : VK_RIGHT, index))
            return;
        item = m_photowellMode->GetItem(index);
        if (item == nullptr || item == focus)
            return;
    }
    SelectOne(item);
    RememberSelection();
}
