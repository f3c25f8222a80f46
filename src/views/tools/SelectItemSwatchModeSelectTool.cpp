#include "src/views/tools/SelectItemSwatchModeSelectTool.h"

#include "outside/kernel/RefCount.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/items/AlbumItem.h"
#include "src/views/commands/CmdSelectItemSwatchMode.h"
#include "src/views/swatch/SelectItemSwatchMode.h"
#include "src/views/tools/PhotowellModeHitTestTracker.h"
#include "src/views/tools/SwatchSelectTools.h"

SelectItemSwatchModeSelectTool::SelectItemSwatchModeSelectTool(CWnd* view, SelectItemSwatchMode* mode)
    : PhotowellModeSelectTool(view, mode), m_pickerMode(mode)
{
    m_checkCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDCUR_HAND));
}

void SelectItemSwatchModeSelectTool::CreateHitTestTracker()
{
    m_tracker = std::make_unique<SelectItemSwatchModeHitTestTracker>();
    m_tracker->Attach(static_cast<UINT>(m_trackerDelay), GetView(), this);
}

void SelectItemSwatchModeSelectTool::UpdateCursor()
{
    PhotowellModeSelectTool::UpdateCursor();
    PhotowellModeItem* item = GetHitItem();
    const BOOL locked = item != nullptr && item->GetAlbumItem() != nullptr &&
                        (item->GetAlbumItem()->GetLockFlags() & AlbumItem::WriteLock) != 0;
    if (!IsTracking() && HitTest() == HitItemCheck && !locked && m_checkCursor != nullptr) {
        m_currentCursor = m_checkCursor;
        if (GetWindow() != nullptr)
            ::SetCursor(m_checkCursor);
    }
}

void SelectItemSwatchModeSelectTool::SelectAt(UINT flags, const CPoint& point)
{
    if (HitTest() == HitItemCheck)
        return;
    PhotowellModeSelectTool::SelectAt(flags, point);
}

void SelectItemSwatchModeSelectTool::BeginEdit()
{
    if (BeginDateEdit() == 0 && BeginTimeEdit() == 0 && ClickRating() == 0)
        ToggleCheck();
}

BOOL SelectItemSwatchModeSelectTool::ToggleCheck()
{
    auto* clicked = static_cast<SelectItemSwatchModeItem*>(GetHitItem());
    if (m_pickerMode == nullptr || HitTest() != HitItemCheck || clicked == nullptr)
        return FALSE;
    const SelectItemSwatchModeItemList checked =
        ToggledChecks(*m_pickerMode->GetCheckSelection(), m_pickerMode->GetSelection(), clicked);
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_THUMBNAIL_CHECK_SELECTION);
    session->Add(new CmdSelectItemSwatchModeCheckSelectionSet(m_pickerMode, IDS_THUMBNAIL_CHECK_SELECTION, FALSE, checked),
                 TRUE);
    session->Do();
    return TRUE;
}
