// The tag tree's pointer input: presses select rows, a click acts on the part of the row it
// lands on, a press on the selected row that moves on drags the tag, and the cursor follows the
// part under the pointer. Also the in-place rename of a tag.
#include "src/frame/trees/AlbumItemTagCtrl.h"

#include <cmath>

#include "outside/kernel/RefCount.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/trees/AlbumItemTagCtrlEditCtrl.h"
#include "src/frame/trees/AlbumItemTagCtrlHitTestTracker.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/commands/CmdPhotowellInfoModeAreaType.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/tools/HitTestTracker.h"

namespace {

BOOL IsKeyHeld(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0 ? TRUE : FALSE;
}

BOOL IsOrdinaryTag(const AlbumItemTag* tag)
{
    return tag != nullptr && !tag->IsSmart() && !tag->IsUnassigned() ? TRUE : FALSE;
}

} // namespace

// --- what lies under the pointer ---

int AlbumItemTagCtrl::GetHoverPart() const
{
    return m_hoverTracker ? m_hoverTracker->GetHitKind() : HitNone;
}

AlbumItemTagCtrlItem* AlbumItemTagCtrl::GetHoverNode() const
{
    return m_hoverTracker ? m_hoverTracker->GetNode() : nullptr;
}

void AlbumItemTagCtrl::UpdateTracker()
{
    if (m_tagDrag) {
        if (m_dragTracker)
            m_dragTracker->Update(m_pointer);
        return;
    }
    // The part under a press stays what it was at the press while the button is held.
    if (IsKeyHeld(VK_LBUTTON) && m_leftButtonDown)
        return;
    if (m_hoverTracker)
        m_hoverTracker->Update(m_pointer);
}

void AlbumItemTagCtrl::SelectUnderPointer()
{
    if (GetActivePhotowellMode() == nullptr)
        return;
    AlbumItemTagCtrlItem* wanted = m_selected;
    switch (GetHoverPart()) {
    case HitNone: wanted = nullptr; break;
    case HitTag:
    case HitTagName:
    case HitTagRight: wanted = GetHoverNode(); break;
    default: break;
    }
    if (wanted == m_selected)
        return;
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_TAG_CTRL_SELECTION);
    session->Add(new CmdAlbumItemTagCtrlSelection(IDS_TAG_CTRL_SELECTION, FALSE, this, wanted), TRUE);
    session->Add(new CmdAlbumItemTagCtrlEnsureVisible(IDS_TAG_CTRL_ENSURE_VISIBLE, FALSE, this, wanted), TRUE);
    session->Do();
    UpdateWindow();
}

BOOL AlbumItemTagCtrl::IsBeyondDragThreshold() const
{
    const double dx = m_pointer.x - m_pressPoint.x;
    const double dy = m_pointer.y - m_pressPoint.y;
    return std::lround(std::sqrt(dx * dx + dy * dy)) >= DragThreshold ? TRUE : FALSE;
}

// --- the double-click wait, kept by messages and a timer so that nothing blocks ---

void AlbumItemTagCtrl::StartDoubleClickWait()
{
    StopDoubleClickWait();
    if (m_hWnd != nullptr)
        m_waitTimer = SetTimer(DoubleClickWaitTimer, GetDoubleClickTime() + 1, nullptr);
}

void AlbumItemTagCtrl::StopDoubleClickWait()
{
    if (m_waitTimer != 0 && m_hWnd != nullptr)
        KillTimer(DoubleClickWaitTimer);
    m_waitTimer = 0;
}

void AlbumItemTagCtrl::EndDoubleClickWait()
{
    if (m_waitTimer == 0)
        return;
    StopDoubleClickWait();
    if (!m_sawButtonUp && !m_sawDoubleClick && IsBeyondDragThreshold() && GetHoverNode() != nullptr &&
        GetHoverNode() == m_selectedAtPress && !m_tagDrag)
        BeginTagDrag();
    UpdateCursor();
}

// --- the mouse ---

void AlbumItemTagCtrl::OnLButtonDown(UINT, CPoint point)
{
    Default();
    SetFocus();
    UpdateCursor();
    m_pressPoint = point;
    m_leftButtonDown = TRUE;
    m_pressPart = GetHoverPart();
    m_selectedAtPress = m_selected;
    SelectUnderPointer();
    m_sawButtonUp = m_sawDoubleClick = m_sawMove = FALSE;
    StartDoubleClickWait();
}

void AlbumItemTagCtrl::OnMouseMove(UINT, CPoint point)
{
    if (m_waitTimer != 0) {
        m_sawMove = TRUE;
        EndDoubleClickWait();
    }
    Default();
    m_pointer = point;
    UpdateCursor();
    const BOOL moved = m_pointer != m_lastTracked ? TRUE : FALSE;
    if (moved)
        UpdateTracker();
    if (m_leftButtonDown && DragThreshold > 0 && !m_tagDrag && IsKeyHeld(VK_LBUTTON) && IsBeyondDragThreshold() &&
        moved && m_selected != nullptr && GetHoverNode() == m_selected)
        BeginTagDrag();
    if (m_tagDrag && moved)
        DragTagMove();
    // The tool-tip reads the part under the position the trackers last saw.
    m_lastTracked = m_pointer;
    UpdateToolTip();
}

void AlbumItemTagCtrl::OnLButtonUp(UINT, CPoint point)
{
    if (m_waitTimer != 0)
        m_sawButtonUp = TRUE;
    Default();
    m_pointer = point;
    m_leftButtonDown = FALSE;
    const BOOL dragging = m_tagDrag;
    if (dragging)
        EndTagDrag(TRUE);
    m_releasePart = GetHoverPart();
    UpdateCursor();
    if (!dragging && m_pressPart == m_releasePart)
        OnClick();
}

void AlbumItemTagCtrl::OnRButtonDown(UINT, CPoint point)
{
    Default();
    SetFocus();
    m_pointer = point;
    UpdateCursor();
    if (m_pointer != m_lastTracked)
        UpdateTracker();
    SelectUnderPointer();
}

void AlbumItemTagCtrl::OnCaptureChanged(CWnd*)
{
    Default();
    if (!m_releasingCapture) {
        m_captured = FALSE;
        CancelTagDrag();
    }
}

void AlbumItemTagCtrl::OnClick()
{
    AlbumItemTagCtrlItem* node = GetHoverNode();
    switch (m_releasePart) {
    case HitTagCheck: ToggleSearchState(node); break;
    case HitTagIcon: EditTagIcon(node); break;
    case HitTagName:
        if (node != nullptr && node == m_selected && node == m_selectedAtPress)
            BeginRename(node, TRUE);
        break;
    case HitTagExpand: Expand(node); break;
    case HitTagCollapse: Collapse(node); break;
    default: break;
    }
}

void AlbumItemTagCtrl::ToggleSearchState(AlbumItemTagCtrlItem* node)
{
    PhotowellMode* mode = GetActivePhotowellMode();
    if (mode == nullptr || node == nullptr || node->GetTag() == nullptr)
        return;
    const BOOL ctrl = IsKeyHeld(VK_CONTROL);
    int enabled = 0;
    int excluded = 0;
    switch (node->GetSearchState()) {
    case TagSearchIncluded: enabled = excluded = ctrl ? 1 : 0; break;
    case TagSearchUnused:
        enabled = 1;
        excluded = ctrl ? 1 : 0;
        break;
    default: break;
    }
    CPtrArray tags;
    tags.Add(node->GetTag());
    CArray<int> enables, exclusions;
    enables.Add(enabled);
    exclusions.Add(excluded);
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_PHOTOWELL_MODE_ENABLE_TAG);
    AddImportSessionTagReset(session.GetPtr());
    session->Add(
        new CmdPhotowellModeEnableTag(mode, IDS_PHOTOWELL_MODE_ENABLE_TAG, FALSE, tags, enables, exclusions, 1), TRUE);
    // The change shows in the tag-search area.
    session->Add(new CmdPhotowellInfoModeAreaType(nullptr, IDS_SET_INFO_AREA_TYPE, FALSE, 1), TRUE);
    // A view step: Back takes it back, the undo history never sees it.
    if (g_pAlbumDoc != nullptr)
        ExecuteCommand(session.GetPtr(), *g_pAlbumDoc->GetViewHistoryStack(FALSE),
                       *g_pAlbumDoc->GetViewHistoryStack(TRUE));
}

namespace {

AlbumItemTagIconEditor* g_defaultIconEditor = nullptr;

} // namespace

void AlbumItemTagCtrl::SetDefaultIconEditor(AlbumItemTagIconEditor* editor)
{
    g_defaultIconEditor = editor;
}

AlbumItemTagIconEditor* AlbumItemTagCtrl::GetIconEditor() const
{
    return m_iconEditor ? m_iconEditor.get() : g_defaultIconEditor;
}

void AlbumItemTagCtrl::EditTagIcon(AlbumItemTagCtrlItem* node)
{
    AlbumItemTagIconEditor* editor = GetIconEditor();
    if (m_tagDrag || node == nullptr || !IsOrdinaryTag(node->GetTag()) || editor == nullptr)
        return;
    editor->Run(node->GetTag(), this);
}

void AlbumItemTagCtrl::UpdateCursor()
{
    const int part = GetHoverPart();
    AlbumItemTagCtrlItem* node = GetHoverNode();
    HCURSOR cursor = nullptr;
    if (m_tagDrag && m_dragged != nullptr) {
        switch (m_dropPosition) {
        case TagDropBefore: cursor = m_dropBeforeCursor; break;
        case TagDropChild: cursor = m_dropChildCursor; break;
        case TagDropAfter: cursor = m_dropAfterCursor; break;
        default: cursor = m_noDropCursor; break;
        }
    } else if (!m_tagDrag) {
        if (part == HitTagCollapse || part == HitTagExpand || part == HitTagCheck)
            cursor = m_handCursor;
        else if (part == HitTagIcon && node != nullptr && IsOrdinaryTag(node->GetTag()))
            cursor = m_handCursor;
        else if (part == HitTagName && node != nullptr && node == m_selected && IsOrdinaryTag(node->GetTag()))
            cursor = m_beamCursor;
        else if (node != nullptr && node == m_selected)
            cursor = m_selectedCursor;
    }
    if (cursor != nullptr)
        ::SetCursor(cursor);
}

// --- renaming a tag in place ---

void AlbumItemTagCtrl::BeginRename(AlbumItemTagCtrlItem* row, BOOL placeCaret)
{
    EndRename();
    if (row == nullptr || row->GetTag() == nullptr || row->GetTag()->IsSmart() || m_hWnd == nullptr)
        return;
    m_renamed = row;
    const CString name = row->GetTag()->GetName();
    CRect place = GetNameRect(row);
    place.right = GetMeterRect(row).right;
    const CRect rowRect = GetClientRowRect(row);
    place.OffsetRect(rowRect.left, rowRect.top);
    place.InflateRect(0, 2);
    auto editor = std::make_unique<AlbumItemTagCtrlEditCtrl>(this);
    if (!editor->Create(WS_CHILD | ES_AUTOHSCROLL, place, this, RenameEditorId)) {
        m_renamed = nullptr;
        return;
    }
    m_editFont.DeleteObject();
    CreateNameFont(m_fontFace, -m_fontHeight, m_editFont);
    editor->SetWindowText(name);
    editor->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_editFont.GetSafeHandle()), TRUE);
    editor->SetFocus();
    m_lastCommittedName = name;
    if (placeCaret) {
        CPoint at = m_pressPoint;
        ClientToScreen(&at);
        editor->ScreenToClient(&at);
        editor->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
        editor->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    editor->ShowWindow(SW_SHOWNA);
    m_editor = std::move(editor);
}

void AlbumItemTagCtrl::CommitRename(BOOL merge)
{
    if (GetActivePhotowellMode() == nullptr || !m_editor || m_renamed == nullptr || m_editor->GetSafeHwnd() == nullptr)
        return;
    CString text;
    m_editor->GetWindowText(text);
    if (text == m_lastCommittedName)
        return;
    Kernel::CPtr<CmdItemTagName> command = new CmdItemTagName(IDS_ITEM_TAG_NAME, TRUE, m_renamed->GetTag(), text, TRUE);
    command->SetMergeable(merge);
    m_lastCommittedName = text;
    RunUndoable(command.GetPtr());
    // The session's first name never joins an older step, but the later ones of this edit join it.
    command->SetMergeable(TRUE);
}

void AlbumItemTagCtrl::EndRename()
{
    if (m_editor) {
        // Destroying the window commits a pending pause's text; the editor may be inside its own
        // handler, so the object goes only at the next rename's end.
        if (m_editor->GetSafeHwnd() != nullptr) {
            m_editor->SetEndPending(FALSE);
            m_editor->DestroyWindow();
        }
        m_retiredEditor = std::move(m_editor);
    }
    if (m_renamed == nullptr && m_lastCommittedName.IsEmpty())
        return;
    // The names committed while the box was open left the row unmeasured; it shows the new one now.
    AlbumItemTag* renamed = m_renamed != nullptr ? m_renamed->GetTag() : nullptr;
    m_renamed = nullptr;
    m_lastCommittedName.Empty();
    if (renamed != nullptr)
        RefreshName(renamed);
    else
        Layout();
}
