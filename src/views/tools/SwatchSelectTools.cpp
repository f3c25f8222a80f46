/*
 * Gives each swatch-family tool its own tracker type and the actions that differ from the
 * photowell's. The plain swatch tool deletes and moves cells through commands on the swatch mode.
 * In modes with check boxes, SelectAt keeps the selection when a box is hit, because ToggleCheck,
 * reached through BeginEdit, needs that selection to decide which cells change. The revert-history
 * tool maximises cells on a double click.
 */
#include "src/views/tools/SwatchSelectTools.h"

#include "outside/kernel/RefCount.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/Input.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/items/AlbumItem.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/commands/CmdSwatchMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/swatch/PhotowellSwatchMode.h"
#include "src/views/swatch/RevertHistoryMode.h"
#include "src/views/swatch/USBThumbnailMode.h"
#include "src/views/tools/PhotowellModeHitTestTracker.h"

PhotowellSwatchModeSelectTool::PhotowellSwatchModeSelectTool(CWnd* view, PhotowellSwatchMode* mode)
    : PhotowellModeSelectTool(view, mode), m_swatchMode(mode)
{
}

void PhotowellSwatchModeSelectTool::CreateHitTestTracker()
{
    m_tracker = std::make_unique<PhotowellSwatchModeHitTestTracker>();
    m_tracker->Attach(static_cast<UINT>(m_trackerDelay), GetView(), this);
}

void PhotowellSwatchModeSelectTool::DeleteSelection()
{
    PhotowellSwatchMode* mode = m_swatchMode;
    if (mode == nullptr || !mode->GetAllowItemDelete() || mode->GetSelection().GetCount() == 0)
        return;
    PhotowellSwatchModeItemArray selected;
    CPtrArray albumItems;
    for (int i = 0; i < mode->GetSelection().GetCount(); ++i) {
        PhotowellModeItem* item = mode->GetSelection().GetAt(i);
        selected.Add(static_cast<PhotowellSwatchModeItem*>(item));
        albumItems.Add(item->GetAlbumItem());
    }
    // The successor is looked up while the cells are still in the mode.
    PhotowellModeItem* next = mode->GetItemAfterRemoval(albumItems);
    // Only the swatch changes: nothing goes to the album or its undo stack.
    Kernel::CPtr<CmdSession> session = new CmdSession(108);
    // With no successor the selection is emptied in the same session, ahead of the delete, so that
    // it does not go on naming removed cells. Otherwise it moves to the successor afterwards,
    // through RunSelectionSession.
    if (next == nullptr)
        session->Add(new CmdPhotowellModeSelectionSet(mode, 105, PhotowellModeItemList(), FALSE, FALSE), TRUE);
    session->Add(new CmdPhotowellSwatchModeItemDelete(mode, 463, FALSE, selected), TRUE);
    session->Do();
    if (next == nullptr)
        return;
    PhotowellModeItemList alone;
    alone.Add(next);
    RunSelectionSession(mode, alone, next, next, TRUE);
}

void PhotowellSwatchModeSelectTool::MoveItemsTo(const CPtrArray& albumItems, int)
{
    PhotowellSwatchMode* mode = m_swatchMode;
    if (mode == nullptr)
        return;
    PhotowellSwatchModeItemArray cells;
    // Items that have no cell in this swatch are skipped; the others keep the order of albumItems.
    for (INT_PTR i = 0; i < albumItems.GetSize(); ++i)
        if (PhotowellModeItem* cell = mode->GetItem(mode->FindAlbumItemIndex(static_cast<AlbumItem*>(albumItems[i]))))
            cells.Add(static_cast<PhotowellSwatchModeItem*>(cell));
    // The cell left of the gap wins: left 4 gives position 5 whatever right is. With left at -1,
    // right 3 gives 3, and both negative give 0. The caller's position argument is not used.
    const int left = GetDropLeftIndex(), right = GetDropRightIndex();
    const int position = left >= 0 ? left + 1 : right >= 0 ? right : 0;
    RunDirectly(new CmdPhotowellSwatchModeItemIndex(mode, 453, TRUE, cells, position));
}

CheckBoxSelectTool::CheckBoxSelectTool(CWnd* view, PhotowellMode* mode) : PhotowellModeSelectTool(view, mode)
{
    // LoadCursor returns a shared cursor that must not be destroyed, so no cleanup is needed. If
    // it fails, the null handle makes UpdateCursor keep the base cursor.
    m_checkCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDCUR_HAND));
}

void CheckBoxSelectTool::UpdateCursor()
{
    // The base call comes first; run afterwards, it could overwrite the check cursor.
    PhotowellModeSelectTool::UpdateCursor();
    if (!IsTracking() && HitTest() == HitItemCheck && ShowsCheckCursor(GetHitItem()) && m_checkCursor != nullptr) {
        m_currentCursor = m_checkCursor;
        if (GetWindow() != nullptr)
            ::SetCursor(m_checkCursor);
    }
}

void CheckBoxSelectTool::SelectAt(UINT flags, const CPoint& point)
{
    if (HitTest() == HitItemCheck)
        return;
    PhotowellModeSelectTool::SelectAt(flags, point);
}

// The conditions short-circuit: each edit is tried only when the one before returned 0, and
// ToggleCheck runs only when all three did.
void CheckBoxSelectTool::BeginEdit()
{
    // Nothing of the photowell's in-place edits lies where the check box is.
    if (BeginDateEdit() == 0 && BeginTimeEdit() == 0 && ClickRating() == 0)
        ToggleCheck();
}

USBThumbnailModeSelectTool::USBThumbnailModeSelectTool(CWnd* view, USBThumbnailMode* mode)
    : CheckBoxSelectTool(view, mode), m_usbMode(mode)
{
}

void USBThumbnailModeSelectTool::CreateHitTestTracker()
{
    m_tracker = std::make_unique<USBThumbnailModeHitTestTracker>();
    m_tracker->Attach(static_cast<UINT>(m_trackerDelay), GetView(), this);
}

BOOL USBThumbnailModeSelectTool::ToggleCheck()
{
    auto* clicked = static_cast<USBThumbnailModeItem*>(GetHitItem());
    if (m_usbMode == nullptr || HitTest() != HitItemCheck || clicked == nullptr)
        return FALSE;
    // With A and B checked and B and C selected, a click on B unchecks: B goes, C was not there, A
    // remains. A click on C instead gives A, B and C.
    const USBThumbnailModeItemArray checked =
        ToggledChecks(*m_usbMode->GetCheckSelection(), m_usbMode->GetSelection(), clicked);
    Kernel::CPtr<CmdSession> session = new CmdSession(410);
    session->Add(new CmdUSBThumbnailModeCheckSelectionSet(m_usbMode, 410, FALSE, checked), TRUE);
    session->Do();
    return TRUE;
}

RevertHistoryModeSelectTool::RevertHistoryModeSelectTool(CWnd* view, RevertHistoryMode* mode)
    : PhotowellModeSelectTool(view, mode)
{
}

void RevertHistoryModeSelectTool::CreateHitTestTracker()
{
    m_tracker = std::make_unique<RevertHistoryModeHitTestTracker>();
    m_tracker->Attach(static_cast<UINT>(m_trackerDelay), GetView(), this);
}

void RevertHistoryModeSelectTool::OnButtonDoubleClick(UINT flags, const CPoint& point)
{
    // Naming AlbumModeTool here passes over any double-click handling in PhotowellModeSelectTool.
    AlbumModeTool::OnButtonDoubleClick(flags, point);
    const int kind = HitTest();
    PhotowellModeItem* item = GetHitItem();
    if ((kind == HitItem || kind == HitItemPicture) && item != nullptr && m_photowellMode != nullptr)
        m_photowellMode->ToggleMaximised(item);
}
