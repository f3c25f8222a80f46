/*
 * Works out the new check set for a click on a cell's box and applies it to the picker mode as one
 * command in a CmdSession. CheckBoxSelectTool::BeginEdit calls ToggleCheck once no date, time or
 * rating edit took the click.
 */
#include "src/views/tools/SelectItemSwatchModeSelectTool.h"

#include "outside/kernel/RefCount.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/items/AlbumItem.h"
#include "src/views/commands/CmdSelectItemSwatchMode.h"
#include "src/views/swatch/SelectItemSwatchMode.h"
#include "src/views/tools/PhotowellModeHitTestTracker.h"

SelectItemSwatchModeSelectTool::SelectItemSwatchModeSelectTool(CWnd* view, SelectItemSwatchMode* mode)
    : CheckBoxSelectTool(view, mode), m_pickerMode(mode)
{
}

void SelectItemSwatchModeSelectTool::CreateHitTestTracker()
{
    m_tracker = std::make_unique<SelectItemSwatchModeHitTestTracker>();
    m_tracker->Attach(static_cast<UINT>(m_trackerDelay), GetView(), this);
}

BOOL SelectItemSwatchModeSelectTool::ShowsCheckCursor(PhotowellModeItem* item)
{
    const AlbumItem* albumItem = item != nullptr ? item->GetAlbumItem() : nullptr;
    // A cell without an album item gets the check cursor; with one, the WriteLock bit alone
    // decides.
    return albumItem == nullptr || (albumItem->GetLockFlags() & AlbumItem::WriteLock) == 0 ? TRUE : FALSE;
}

BOOL SelectItemSwatchModeSelectTool::ToggleCheck()
{
    auto* clicked = static_cast<SelectItemSwatchModeItem*>(GetHitItem());
    if (m_pickerMode == nullptr || HitTest() != HitItemCheck || clicked == nullptr)
        return FALSE;
    const SelectItemSwatchModeItemList checked =
        ToggledChecks(*m_pickerMode->GetCheckSelection(), m_pickerMode->GetSelection(), clicked);
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_THUMBNAIL_CHECK_SELECTION);
    // The command takes the complete new set, not the difference: with A checked and B and C
    // selected, a click on B passes A, B and C.
    session->Add(new CmdSelectItemSwatchModeCheckSelectionSet(m_pickerMode, IDS_THUMBNAIL_CHECK_SELECTION, FALSE, checked),
                 TRUE);
    session->Do();
    return TRUE;
}
