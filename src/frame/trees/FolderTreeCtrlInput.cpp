// The folder tree's behaviour: selection by mouse and keys, expand and collapse clicks, pointer
// shapes, tooltips, the wheel, the context menu, drops of album items and renaming in place.
#include "src/frame/trees/FolderTreeCtrl.h"

#include <algorithm>

#include "outside/ui/MouseWheel.h"
#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/ShellFolders.h"
#include "platform/core/Sync.h"
#include "platform/ole/ClipboardFormats.h"
#include "platform/ole/DataObject.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/archive/PathHelpers.h"
#include "src/document/Cmd.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemDragBlock.h"
#include "src/views/AlbumViews.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/photowell/PhotowellModeItem.h"

namespace {

// The mount point a path lies under, which tells whether a file move stays on one file system.
// A file that is not there counts as lying where its nearest existing folder lies.
CString DriveRootOf(const CString& path)
{
    CString at = path;
    at.Trim();
    TCHAR root[1024] = {};
    while (!at.IsEmpty() && !GetVolumePathName(at, root, 1024)) {
        const int slash = at.ReverseFind(u'/');
        at = slash > 0 ? at.Left(slash) : CString(slash == 0 && at.GetLength() > 1 ? u"/" : u"");
    }
    return at.IsEmpty() ? CString() : CString(root);
}

CString FolderPathOf(AlbumItemFolderTreeItem* folder)
{
    CString path = folder != nullptr ? folder->GetPath() : CString();
    path.Trim();
    return RemoveTrailingBackslash(path);
}

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

void SendToMainFrame(UINT command)
{
    if (CWnd* frame = AfxGetMainWnd())
        frame->SendMessage(WM_COMMAND, command, 0);
}

} // namespace

// The hover tracker.

int FolderTreeCtrlHitTestTracker::HitTest(const CPoint& point, int& kind)
{
    FolderTreeCtrlItem* previous = m_item;
    m_item = nullptr;
    kind = HitNone;
    int over = HitNone;
    if (m_owner != nullptr && HitTestTracker::HitTest(point, over) && (m_item = m_owner->HitTestItem(point)) != nullptr) {
        const CRect row = m_owner->LogicalToClient(m_item->GetRect());
        const auto contains = [&](CRect part) {
            part.OffsetRect(row.left, row.top);
            return part.PtInRect(point) ? TRUE : FALSE;
        };
        CRect part;
        kind = HitFolderNode;
        m_owner->GetNameRect(m_item, part);
        if (contains(part))
            kind = HitFolderName;
        m_owner->GetPhotoBarRect(m_item, part);
        if (kind == HitFolderNode && contains(part))
            kind = HitFolderRight;
        m_owner->GetCollapseGlyphRect(m_item, part);
        if (kind == HitFolderNode && m_item->IsExpanded() && m_item->GetChildCount() > 0 && contains(part))
            kind = HitFolderCollapse;
        m_owner->GetExpandGlyphRect(m_item, part);
        if (kind == HitFolderNode && m_item->HasExpander(TRUE) && contains(part))
            kind = HitFolderExpand;
    }
    return kind != m_hitKind || m_item != previous ? 1 : 0;
}

// The drop target.

DROPEFFECT FolderCtrlDropTarget::GetDropEffect(CWnd*, COleDataObject* data)
{
    if (!HasItems(data))
        return DROPEFFECT_NONE;
    // The effect depends on the dragged items, which may not have reached the tree yet.
    m_tree->CacheDragData(data);
    FolderTreeCtrlItem* row = m_tree->HitTestItem(GetDragPoint());
    return row != nullptr ? m_tree->GetDropEffect(row->GetFolder()) : DROPEFFECT_NONE;
}

void FolderCtrlDropTarget::OwnerDragEnter(CWnd*, COleDataObject* data)
{
    m_tree->OnDataDragEnter(data);
}

void FolderCtrlDropTarget::OwnerDragOver(CWnd*, COleDataObject*)
{
    m_tree->OnDataDragOver();
}

void FolderCtrlDropTarget::OnDropItems(CWnd*, COleDataObject*)
{
    m_tree->OnDataDrop();
}

void FolderCtrlDropTarget::OwnerDragLeave(CWnd*)
{
    m_tree->OnDataDragLeave();
}

// The rename editor.

BEGIN_MESSAGE_MAP(FolderTreeCtrlEditCtrl, AutoDeleteEditCtrl)
ON_WM_KEYUP()
ON_WM_CHAR()
END_MESSAGE_MAP()

FolderTreeCtrlEditCtrl::FolderTreeCtrlEditCtrl(FolderTreeCtrl* tree) : m_tree(tree)
{
    m_bNotifyPause = FALSE;
}

void FolderTreeCtrlEditCtrl::OnTypingPause()
{
    const BOOL reported = m_bPauseReported;
    AutoDeleteEditCtrl::OnTypingPause();
    m_tree->CommitRename(reported);
}

void FolderTreeCtrlEditCtrl::OnEndEdit()
{
    AutoDeleteEditCtrl::OnEndEdit();
    m_tree->EndRename();
}

void FolderTreeCtrlEditCtrl::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_RETURN || key == VK_ESCAPE) {
        OnEndEdit();
        return;
    }
    CEdit::OnKeyUp(key, repeat, flags);
}

void FolderTreeCtrlEditCtrl::OnChar(UINT key, UINT repeat, UINT flags)
{
    if (key == u'\r') {
        OnEndEdit();
        return;
    }
    CEdit::OnChar(key, repeat, flags);
}

// The control's input.

BOOL FolderTreeCtrl::KeepsItsName(AlbumItemFolderTreeItem* folder)
{
    // The roots and the folders straight under My Computer are the system's; the folders inside
    // Pictures or Documents are the user's own.
    AlbumItemFolderTreeItem* parent = folder != nullptr ? folder->GetParent() : nullptr;
    int special = -1;
    return parent == nullptr || parent->GetParent() == nullptr ||
                   (parent->GetSpecialFolder(special) && special == CSIDL_DRIVES)
               ? TRUE
               : FALSE;
}

BOOL FolderTreeCtrl::CanRenameFolder(AlbumItemFolderTreeItem* folder)
{
    if (folder == nullptr || folder->GetKind() != AlbumItemFolderTreeItem::DiskFolder || !folder->Exists() ||
        KeepsItsName(folder))
        return FALSE;
    const CString path = FolderPathOf(folder);
    return GetDriveType(path) != DRIVE_CDROM && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

void FolderTreeCtrl::OnChar(UINT key, UINT repeat, UINT flags)
{
    // Characters typed close together spell one name.
    constexpr DWORD TypingPause = 1000;
    if (key < u' ' || !IsServing()) {
        CWnd::OnChar(key, repeat, flags);
        return;
    }
    const DWORD now = ::GetTickCount();
    if (now - m_typedAt > TypingPause)
        m_typedName.Empty();
    m_typedAt = now;
    m_typedName += static_cast<TCHAR>(key);
    std::vector<FolderTreeCtrlItem*> rows;
    for (FolderTreeCtrlItem* row = m_roots.empty() ? nullptr : m_roots.front(); row != nullptr;) {
        rows.push_back(row);
        FolderTreeCtrlItem* next = RowBelow(row);
        row = next != row ? next : nullptr;
    }
    if (rows.empty())
        return;
    // A first character looks past the selected row, so that pressing it again steps through the
    // names it begins; a longer name may still be the selected row's.
    const auto selected = std::find(rows.begin(), rows.end(), m_selectedItem);
    const std::size_t start = selected == rows.end() ? 0
                              : static_cast<std::size_t>(selected - rows.begin()) + (m_typedName.GetLength() == 1 ? 1 : 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        FolderTreeCtrlItem* row = rows[(start + i) % rows.size()];
        if (row->GetName().Left(m_typedName.GetLength()).CompareNoCase(m_typedName) == 0) {
            if (row != m_selectedItem)
                SelectRow(row, TRUE);
            return;
        }
    }
}

void FolderTreeCtrl::UpdateCursor()
{
    TreeRowCtrl::UpdateCursor();
    FolderTreeCtrlItem* row = m_hitTracker != nullptr ? m_hitTracker->GetItem() : nullptr;
    if (HitKind() == HitFolderName && row != nullptr && row == m_selectedItem && CanRenameFolder(row->GetFolder()))
        SetCursor(m_renameCursor);
}

void FolderTreeCtrl::SelectRow(FolderTreeCtrlItem* row, BOOL)
{
    // View state: run at once, announced to the panes, never kept for undo.
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_SELECTION);
    session->Add(new CmdFolderTreeCtrlSelection(IDS_SELECTION, FALSE, this, row), TRUE);
    session->Add(new CmdFolderTreeCtrlEnsureVisible(IDS_ENSURE_VISIBLE, FALSE, this, row), TRUE);
    session->Do();
    UpdateWindow();
}

void FolderTreeCtrl::OnClick()
{
    FolderTreeCtrlItem* row = m_hitTracker != nullptr ? m_hitTracker->GetItem() : nullptr;
    // A second, slow click on the name of the selected folder renames it.
    if (row != nullptr && m_hitKindAtRelease == HitFolderName && row == m_selectedItem && row == m_selectionAtPress)
        BeginRename(row, 2);
    else
        TreeRowCtrl::OnClick();
}

void FolderTreeCtrl::OnContextMenu(CWnd* wnd, CPoint point)
{
    CWnd::OnContextMenu(wnd, point);
    TreeRowParts::TrackContextMenu(*this, point, u"FolderCtrl");
}

// Tooltips.

void FolderTreeCtrl::UpdateToolTip()
{
    FolderTreeCtrlItem* row = HitTestItem(m_pointer);
    if (row == nullptr)
        return;
    const CRect client = LogicalToClient(row->GetRect());
    const auto place = [&client](CRect part) {
        part.OffsetRect(client.left, client.top);
        return part;
    };
    CRect part;
    GetWatchedGlyphRect(row, part);
    if (place(part).PtInRect(m_pointer)) {
        if (IsWatched(row->GetFolder()))
            SetToolTip(place(part), LoadText(IDS_WATCHED_FOLDER));
        return;
    }
    GetPhotoBarRect(row, part);
    if (place(part).PtInRect(m_pointer)) {
        FolderTreeCtrlItemPhotoInfo info(GetFolderMode());
        int count = 0, total = 0;
        info.GetCounts(row->GetFolder(), FALSE, count, total);
        CString text;
        text.Format(LoadText(IDS_OUT_OF_PHOTOS_PHOTO_BAR), static_cast<long>(count), static_cast<long>(total));
        SetToolTip(place(part), text);
        return;
    }
    const int code = m_hitTracker != nullptr ? m_hitTracker->GetHitKind() : HitNone;
    if (code == HitFolderExpand) {
        GetExpandGlyphRect(row, part);
        SetToolTip(place(part), LoadText(IDS_TIP_EXPAND_GLYPH));
    } else if (code == HitFolderCollapse) {
        GetCollapseGlyphRect(row, part);
        SetToolTip(place(part), LoadText(IDS_TIP_COLLAPSE_GLYPH));
    } else if (code == HitFolderName) {
        GetNameRect(row, part);
        SetToolTip(place(part), FolderPathOf(row->GetFolder()));
    }
}

void FolderTreeCtrl::SetToolTip(const CRect& rect, const CString& text)
{
    m_tip.Set(m_toolTip, this, ToolTipId, rect, text);
}

// "Find in Folders".

void FolderTreeCtrl::RevealFoldersOfSelection()
{
    FolderMode* mode = GetFolderMode();
    if (mode == nullptr)
        return;
    std::vector<FolderTreeCtrlItem*> rows;
    Selection<PhotowellModeItem>& selection = mode->GetSelection();
    for (int i = 0; i < selection.GetCount(); ++i) {
        auto* item = dynamic_cast<FolderModeItem*>(selection.GetAt(i));
        FolderModeSection* section = item != nullptr ? item->GetSection() : nullptr;
        FolderTreeCtrlItem* row = section != nullptr ? FindItem(section->GetFolder()) : nullptr;
        if (row != nullptr && std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
    }
    if (rows.empty())
        return;
    for (FolderTreeCtrlItem* row : rows)
        for (FolderTreeCtrlItem* at = row; at != nullptr; at = at->GetParent())
            if (!at->IsExpanded())
                Expand(at);
    std::sort(rows.begin(), rows.end(),
              [](FolderTreeCtrlItem* a, FolderTreeCtrlItem* b) { return a->GetFolderPath() < b->GetFolderPath(); });
    Kernel::CPtr<CmdFolderTreeCtrlEnsureVisible> reveal =
        new CmdFolderTreeCtrlEnsureVisible(IDS_ENSURE_VISIBLE, FALSE, this, rows.front());
    reveal->Do();
}

// Drops of album items.

void FolderTreeCtrl::SetDraggedItems(const std::vector<AlbumItem*>& items)
{
    m_dragItemsByDrive.clear();
    for (AlbumItem* item : items) {
        const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
        if (status == nullptr || !status->GetExtraName().IsEmpty())
            continue;
        m_dragItemsByDrive[DriveRootOf(status->GetFileName(FALSE))].push_back(item);
    }
}

void FolderTreeCtrl::CacheDragData(COleDataObject* data)
{
    if (!LumivaultDropTarget::HasItems(data))
        return;
    HGLOBAL block = data->GetGlobalData(LumivaultDropTarget::GetItemFormat());
    CPtrArray items;
    GUID id{};
    const BOOL read = block != nullptr && ReadAlbumItemDragData(block, items, id);
    if (block != nullptr)
        GlobalFree(block);
    if (!read || id == m_dragDataId)
        return;
    m_dragDataId = id;
    std::vector<AlbumItem*> dragged;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        dragged.push_back(static_cast<AlbumItem*>(items[i]));
    SetDraggedItems(dragged);
}

BOOL FolderTreeCtrl::IsDropFolderAccepted(AlbumItemFolderTreeItem* folder)
{
    if (folder == nullptr || folder->GetKind() != AlbumItemFolderTreeItem::DiskFolder)
        return FALSE;
    int special = -1;
    if (folder->GetSpecialFolder(special) && special == CSIDL_DRIVES)
        return FALSE;
    const CString path = FolderPathOf(folder);
    const DWORD attributes = GetFileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return FALSE;
    return GetDriveType(path) == DRIVE_FIXED ? TRUE : FALSE;
}

void FolderTreeCtrl::ClassifyDrop(AlbumItemFolderTreeItem* folder, std::vector<AlbumItem*>& copyItems,
                                  std::vector<AlbumItem*>& moveItems)
{
    copyItems.clear();
    moveItems.clear();
    if (!IsDropFolderAccepted(folder))
        return;
    const CString target = DriveRootOf(FolderPathOf(folder));
    for (const auto& [drive, items] : m_dragItemsByDrive) {
        std::vector<AlbumItem*>& into = !drive.IsEmpty() && drive == target ? moveItems : copyItems;
        into.insert(into.end(), items.begin(), items.end());
    }
    const auto all = [&]() {
        std::vector<AlbumItem*> items = copyItems;
        items.insert(items.end(), moveItems.begin(), moveItems.end());
        return items;
    };
    if ((GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        copyItems = all();
        moveItems.clear();
    } else if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) {
        moveItems = all();
        copyItems.clear();
    } else if (!copyItems.empty() && !moveItems.empty()) {
        // A drop that would both copy and move is taken as a copy: nothing leaves its place.
        copyItems = all();
        moveItems.clear();
    }
}

DROPEFFECT FolderTreeCtrl::GetDropEffect(AlbumItemFolderTreeItem* folder)
{
    std::vector<AlbumItem*> copyItems, moveItems;
    ClassifyDrop(folder, copyItems, moveItems);
    if (!moveItems.empty())
        return DROPEFFECT_MOVE;
    return copyItems.empty() ? DROPEFFECT_NONE : DROPEFFECT_COPY;
}

void FolderTreeCtrl::OnDataDragEnter(COleDataObject* data)
{
    CacheDragData(data);
    if (LumivaultDropTarget::HasItems(data) && m_dropTracker == nullptr) {
        m_dropTracker = new FolderTreeCtrlHitTestTracker;
        m_dropTracker->Attach(500, this);
    }
}

void FolderTreeCtrl::OnDataDragOver()
{
    if (m_pointer != m_lastTrackedPointer)
        StopTimers(TRUE, FALSE);
    StartTimers();
    m_lastTrackedPointer = m_pointer;
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    m_pointer = cursor;
    if (m_dropTracker != nullptr) {
        FolderTreeCtrlItem* before = m_dropTracker->GetItem();
        m_dropTracker->Update(m_pointer);
        if (m_dropTracker->GetItem() != before)
            Invalidate();
    }
}

void FolderTreeCtrl::OnDataDragLeave()
{
    delete m_dropTracker;
    m_dropTracker = nullptr;
    StopTimers(TRUE, FALSE);
    Invalidate();
}

void FolderTreeCtrl::OnDataDrop()
{
    StopTimers(TRUE, TRUE);
    delete m_dropTracker;
    m_dropTracker = nullptr;
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    FolderTreeCtrlItem* row = HitTestItem(cursor);
    if (row == nullptr || row->GetFolder() == nullptr) {
        Invalidate();
        return;
    }
    std::vector<AlbumItem*> copyItems, moveItems;
    ClassifyDrop(row->GetFolder(), copyItems, moveItems);
    m_dropInfo = new FolderTreeOleDropInfo;
    m_dropInfo->SetFolder(row->GetFolder());
    m_dropInfo->SetCopyItems(copyItems);
    m_dropInfo->SetMoveItems(moveItems);
    SendToMainFrame(DropCommandId);
    delete m_dropInfo;
    m_dropInfo = nullptr;
    // The next drag is read afresh even when its block reuses an identifier.
    m_dragDataId = GUID{};
    Invalidate();
}

void FolderTreeCtrl::StartTimers()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_expandTimer == 0)
        m_expandTimer = SetTimer(ExpandTimerId, static_cast<UINT>(m_expandDelay), nullptr);
    if (m_scrollTimer == 0)
        m_scrollTimer = SetTimer(ScrollTimerId, static_cast<UINT>(m_scrollInterval), nullptr);
}

void FolderTreeCtrl::StopTimers(BOOL expand, BOOL scroll)
{
    if (expand && m_expandTimer != 0) {
        if (GetSafeHwnd() != nullptr)
            KillTimer(ExpandTimerId);
        m_expandTimer = 0;
    }
    if (scroll && m_scrollTimer != 0) {
        if (GetSafeHwnd() != nullptr)
            KillTimer(ScrollTimerId);
        m_scrollTimer = 0;
    }
}

void FolderTreeCtrl::OnExpandTimer()
{
    FolderTreeCtrlItem* row = m_dropTracker != nullptr ? m_dropTracker->GetItem() : nullptr;
    if (row != nullptr && row->GetChildCount() > 0 && !row->IsExpanded()) {
        Expand(row);
        UpdateWindow();
    }
}

void FolderTreeCtrl::OnScrollTimer()
{
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    if (cursor.x < client.left || cursor.x >= client.right) {
        StopTimers(TRUE, TRUE);
        return;
    }
    SCROLLINFO info{};
    info.fMask = SIF_ALL;
    if (!IsScrollBarVisible(SB_VERT) || !GetScrollInfo(GetSafeHwnd(), SB_VERT, &info))
        return;
    if (cursor.y < client.top && info.nPos > 0) {
        ScrollVertically(SB_LINEUP, info);
        UpdateWindow();
    } else if (cursor.y >= client.bottom &&
               info.nPos < info.nMax - static_cast<int>(info.nPage) + m_rowHeight + m_rowGap) {
        ScrollVertically(SB_LINEDOWN, info);
        UpdateWindow();
    }
}

void FolderTreeCtrl::OnTimer(UINT_PTR id)
{
    CWnd::OnTimer(id);
    if (id == ExpandTimerId)
        OnExpandTimer();
    else if (id == ScrollTimerId)
        OnScrollTimer();
}

// Rename.

int FolderTreeCtrl::BeginRenameSelected(int flags)
{
    if (m_renameEdit != nullptr)
        return 0;
    if (m_selectedItem != nullptr)
        BeginRename(m_selectedItem, flags);
    return 1;
}

void FolderTreeCtrl::BeginRename(FolderTreeCtrlItem* item, int flags)
{
    EndRename();
    if (item == nullptr || !CanRenameFolder(item->GetFolder()))
        return;
    const CString path = FolderPathOf(item->GetFolder());
    const int slash = path.ReverseFind(u'/');
    if (slash < 0)
        return;
    const CString text = path.Mid(slash + 1);
    m_renameItem = item;
    CRect rect;
    GetNameRect(item, rect);
    const CRect row = LogicalToClient(item->GetRect());
    rect.OffsetRect(row.left, row.top);
    rect.InflateRect(0, 2);
    m_renameEdit = new FolderTreeCtrlEditCtrl(this);
    if (!m_renameEdit->Create(WS_CHILD | ES_AUTOHSCROLL, rect, this, RenameEditId)) {
        delete m_renameEdit;
        m_renameEdit = nullptr;
        m_renameItem = nullptr;
        return;
    }
    if (m_renameFont.GetSafeHandle() != nullptr)
        m_renameFont.DeleteObject();
    m_renameFont.CreateFont(-m_renameFontHeight, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, m_renameFontFace);
    m_renameEdit->SetWindowText(text);
    m_renameEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_renameFont.GetSafeHandle()), TRUE);
    m_renameOriginalName = text;
    if (flags == 2) {
        const LPARAM at = MAKELPARAM(m_pressPoint.x - rect.left, m_pressPoint.y - rect.top);
        m_renameEdit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        m_renameEdit->SendMessage(WM_LBUTTONUP, 0, at);
    } else if (flags == 1) {
        m_renameEdit->SetSel(0, -1);
    }
    // Shown before it takes the focus: a hidden window cannot hold the keyboard.
    m_renameEdit->ShowWindow(SW_SHOWNA);
    m_renameEdit->SetFocus();
}

void FolderTreeCtrl::CommitRename(BOOL)
{
    if (GetActivePhotowellMode() == nullptr || m_renameEdit == nullptr || m_renameItem == nullptr)
        return;
    CString text;
    m_renameEdit->GetWindowText(text);
    if (text != m_renameOriginalName) {
        m_renameInfo = new FolderTreeInplaceInfo;
        m_renameInfo->SetName(text);
        m_renameInfo->SetFolder(m_renameItem->GetFolder());
        SendToMainFrame(RenameCommandId);
        delete m_renameInfo;
        m_renameInfo = nullptr;
    }
    m_renameOriginalName = text;
}

void FolderTreeCtrl::EndRename()
{
    if (m_renameEdit == nullptr || m_endingRename)
        return;
    m_endingRename = TRUE;
    FolderTreeCtrlEditCtrl* editor = m_renameEdit;
    if (editor->GetSafeHwnd() != nullptr) {
        editor->SetEndPending(FALSE);
        // Text typed in the last second is committed while the window goes.
        editor->DestroyWindow();
    }
    m_renameEdit = nullptr;
    m_renameItem = nullptr;
    m_renameOriginalName.Empty();
    delete editor;
    m_endingRename = FALSE;
    RecalcLayout();
}
