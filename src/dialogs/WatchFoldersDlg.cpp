/*
 * Lets the user edit a working copy of the album's watched folders and applies it when the dialog
 * ends with OK. The constructor fills m_entries from the album, OnInitDialog puts the display
 * paths into the list box, and adding or deleting a folder changes both together. The album is
 * untouched until DoModal sees IDOK and runs one command with the whole new state, so Cancel has
 * nothing to take back. Layout places the controls from the bottom right corner upwards, and the
 * window placement is restored at the start and saved on destruction.
 */
#include "src/dialogs/WatchFoldersDlg.h"

#include "outside/kernel/RefCount.h"
#include "platform/core/Drives.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/archive/PathHelpers.h"
#include "src/controls/BrowseForFolder.h"
#include "src/controls/ListBoxExtent.h"
#include "src/controls/ProgramIcon.h"
#include "src/controls/WindowPlacementValue.h"
#include "src/document/LumivaultDoc.h"
#include "src/tags/CmdSetWatchedFolders.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(WatchFoldersDlg, OUIDialog)
ON_LBN_SELCHANGE(IDC_WATCHED_FOLDERS_LIST, OnSelectionChange)
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_COMMAND(IDC_WATCHED_FOLDERS_ADD, OnAdd)
ON_COMMAND(IDC_WATCHED_FOLDERS_DELETE, OnDelete)
END_MESSAGE_MAP()

WatchFoldersDlg::WatchFoldersDlg(CWnd* parent) : OUIDialog(IDD, parent)
{
    // Without an album the members keep their defaults: notify, no sub-folders.
    WatchedFolders* folders = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetWatchedFolders() : nullptr;
    if (folders == nullptr)
        return;
    int mode = WatchedFoldersNotify;
    BOOL include = FALSE;
    folders->GetSettings(mode, include, m_entries);
    m_arriveChoice = mode == WatchedFoldersNotify ? 0 : 1;
    m_includeSubFolders = include ? 1 : 0;
}

void WatchFoldersDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WATCHED_FOLDERS_LIST, m_listBox);
    DDX_Check(pDX, IDC_WATCH_SUB_FOLDERS, m_includeSubFolders);
    // DDX_Radio counts the group's buttons from IDC_NOTIFY_ME, so 0 means notify. With no button
    // checked it gives -1, which DoModal turns into 0.
    DDX_Radio(pDX, IDC_NOTIFY_ME, m_arriveChoice);
}

BOOL WatchFoldersDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    // The size is taken before the saved placement is restored, so the lower limit for resizing is
    // the initial size and not that of the last session.
    CRect window;
    GetWindowRect(&window);
    m_minSize = window.Size();
    for (const WatchedFolderEntry& entry : m_entries)
        m_listBox.AddString(entry.displayPath);
    UpdateDeleteButton();
    UpdateData(FALSE);
    // Restoring may change the window's size, so the controls are laid out after it.
    RestoreWindowPlacementValue(m_hWnd, LoadResString(IDS_WATCH_FOLDERS_DLG));
    Layout();
    UpdateHorizontalExtent();
    return TRUE;
}

INT_PTR WatchFoldersDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    if (result != IDOK)
        return result;
    if (m_arriveChoice != 0 && m_arriveChoice != 1)
        m_arriveChoice = 0;
    const int mode = m_arriveChoice == 0 ? WatchedFoldersNotify : WatchedFoldersAddAutomatically;
    CStringArray paths;
    for (const WatchedFolderEntry& entry : m_entries)
        paths.Add(entry.path);
    // The command takes the real paths, not the display paths, and replaces the settings as a
    // whole. Do is called directly, so no undo stack sees it.
    Kernel::CPtr<CmdSetWatchedFolders> command =
        new CmdSetWatchedFolders(IDS_SET_WATCHED_FOLDERS, TRUE, mode, m_includeSubFolders ? TRUE : FALSE, paths);
    command->Do();
    return result;
}

void WatchFoldersDlg::UpdateDeleteButton()
{
    // GetCurSel gives -1 with nothing selected, which leaves Delete disabled.
    if (CWnd* button = GetDlgItem(IDC_WATCHED_FOLDERS_DELETE))
        button->EnableWindow(m_listBox.GetSafeHwnd() != nullptr && m_listBox.GetCurSel() >= 0);
}

void WatchFoldersDlg::OnSelectionChange()
{
    UpdateDeleteButton();
}

void WatchFoldersDlg::OnAdd()
{
    CString start;
    const int selected = m_listBox.GetCurSel();
    if (selected >= 0)
        m_listBox.GetText(selected, start);
    BrowseForFolder picker(IDS_SELECT_FOLDER_TO_WATCH);
    if (!picker.Browse(this, start.IsEmpty() ? nullptr : static_cast<LPCTSTR>(start)))
        return;
    AddFolder(picker.GetPath());
}

void WatchFoldersDlg::AddFolder(const CString& chosen)
{
    const CString path = RemoveTrailingBackslash(chosen);
    DWORD inTempFolder = 0;
    if (IsWatchableFolder(path, inTempFolder)) {
        // Two Linux folders whose names differ only in case are two folders.
        const bool listed = std::any_of(m_entries.begin(), m_entries.end(),
                                        [&](const WatchedFolderEntry& entry) { return entry.path == path; });
        if (listed)
            return;
        // Entry and row are added together, and OnDelete relies on the row's text being the
        // entry's display path.
        m_entries.push_back({path, FolderDisplayName(path)});
        m_listBox.AddString(m_entries.back().displayPath);
        UpdateHorizontalExtent();
        return;
    }
    // A nonzero inTempFolder ends the refusal here without the message below.
    if (inTempFolder)
        return;
    // The "drive" of a Linux path is the mount it lies on.
    TCHAR mount[4096] = {};
    // When the mount cannot be found, the message names the chosen path itself.
    const CString where = RemoveTrailingBackslash(GetVolumePathName(path, mount, 4096) ? CString(mount) : path);
    CString text;
    text.Format(LoadResString(IDS_WATCHED_FOLDERS_NEED_FIXED_DRIVES), static_cast<LPCTSTR>(where));
    MessageBox(nullptr, text, LoadResString(IDS_WATCH_FOLDERS), MB_ICONEXCLAMATION);
}

void WatchFoldersDlg::OnDelete()
{
    const int selected = m_listBox.GetCurSel();
    if (selected < 0)
        return;
    CString text;
    m_listBox.GetText(selected, text);
    m_listBox.DeleteString(static_cast<UINT>(selected));
    // The entry is looked up by the row's text and not by its number, so list and vector need not
    // share an order.
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const WatchedFolderEntry& e) { return e.displayPath == text; });
    if (entry != m_entries.end())
        m_entries.erase(entry);
    // The selection stays at the same row or moves to the new last one: deleting row 2 of 3 leaves
    // 2 rows, and min(2, 1) selects row 1. SetCurSel sends no LBN_SELCHANGE, so the Delete button
    // is updated by hand below.
    const int count = m_listBox.GetCount();
    if (count > 0)
        m_listBox.SetCurSel(std::min(selected, count - 1));
    UpdateDeleteButton();
    UpdateHorizontalExtent();
}

// The control's rectangle in the dialog's client coordinates, as Move expects it; empty when there
// is no such control.
CRect WatchFoldersDlg::ChildRect(int id) const
{
    CRect rect;
    if (CWnd* child = GetDlgItem(id)) {
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

void WatchFoldersDlg::Move(int id, const CRect& rect)
{
    if (CWnd* child = GetDlgItem(id))
        child->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                            SWP_NOZORDER | SWP_NOCOPYBITS | SWP_FRAMECHANGED | SWP_NOACTIVATE);
}

// Each control is placed against one already moved, so the order matters. The margin m is the
// group's own left inset. With m = 10, a 400 x 300 client area and 75 x 23 buttons, Cancel gets
// left 315 and bottom 290, OK ends at 305, and the new pictures group ends at 267 - 10 = 257.
void WatchFoldersDlg::Layout()
{
    // WM_SIZE can arrive before the controls exist.
    if (GetDlgItem(IDOK) == nullptr || GetDlgItem(IDC_NEW_PICTURES_GROUP) == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int m = ChildRect(IDC_NEW_PICTURES_GROUP).left - client.left;
    CRect cancel = ChildRect(IDCANCEL);
    cancel.OffsetRect(client.right - m - cancel.right, client.bottom - m - cancel.bottom);
    Move(IDCANCEL, cancel);
    CRect ok = ChildRect(IDOK);
    ok.OffsetRect(cancel.left - m - ok.right, cancel.bottom - ok.bottom);
    Move(IDOK, ok);
    CRect arrive = ChildRect(IDC_NEW_PICTURES_GROUP);
    const int shift = ok.top - m - arrive.bottom;
    arrive.OffsetRect(0, shift);
    arrive.right = client.Width() - m;
    Move(IDC_NEW_PICTURES_GROUP, arrive);
    for (int radio : {IDC_ADD_AUTOMATICALLY, IDC_NOTIFY_ME}) {
        CRect rect = ChildRect(radio);
        rect.OffsetRect(0, shift);
        Move(radio, rect);
    }
    CRect watched = ChildRect(IDC_WATCHED_FOLDERS_GROUP);
    // The watched folders group takes up the change in height: its top stays and its bottom
    // follows the group below.
    watched.bottom = arrive.top - m;
    watched.right = arrive.right;
    Move(IDC_WATCHED_FOLDERS_GROUP, watched);
    CRect check = ChildRect(IDC_WATCH_SUB_FOLDERS);
    check.OffsetRect(0, watched.bottom - m - check.bottom);
    Move(IDC_WATCH_SUB_FOLDERS, check);
    CRect add;
    // Add comes last, so its rectangle is the one left for the list's right edge.
    for (int button : {IDC_WATCHED_FOLDERS_DELETE, IDC_WATCHED_FOLDERS_ADD}) {
        CRect rect = ChildRect(button);
        rect.OffsetRect(watched.right - m - rect.right, 0);
        Move(button, rect);
        add = rect;
    }
    CRect list = ChildRect(IDC_WATCHED_FOLDERS_LIST);
    list.right = add.left - m;
    list.bottom = check.top - m / 2;
    Move(IDC_WATCHED_FOLDERS_LIST, list);
}

void WatchFoldersDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = m_minSize.cx;
    info->ptMinTrackSize.y = m_minSize.cy;
    OUIDialog::OnGetMinMaxInfo(info);
    // The base handler may have written its own limits, so the minimum is enforced again
    // afterwards.
    info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, m_minSize.cx);
    info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, m_minSize.cy);
}

void WatchFoldersDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    Layout();
    UpdateHorizontalExtent();
}

void WatchFoldersDlg::UpdateHorizontalExtent()
{
    FitHorizontalExtent(m_listBox);
}

BOOL WatchFoldersDlg::OnEraseBkgnd(CDC* dc)
{
    // The list paints its own background; leaving it out keeps it from flickering.
    const int saved = dc->SaveDC();
    const CRect list = ChildRect(IDC_WATCHED_FOLDERS_LIST);
    dc->ExcludeClipRect(list.left, list.top, list.right, list.bottom);
    const BOOL result = OUIDialog::OnEraseBkgnd(dc);
    // The list's area was cut out for this erase alone; the DC goes back with its former clip
    // region.
    dc->RestoreDC(saved);
    return result;
}

void WatchFoldersDlg::OnDestroy()
{
    // The placement is read from the window, so it is saved while the handle is still valid.
    SaveWindowPlacementValue(m_hWnd, LoadResString(IDS_WATCH_FOLDERS_DLG));
    OUIDialog::OnDestroy();
}

void RunWatchFoldersDialog(CWnd* parent)
{
    // Without this check the dialog would open empty and OK would still run its command.
    if (g_pAlbumDoc == nullptr || g_pAlbumDoc->GetWatchedFolders() == nullptr)
        return;
    WatchFoldersDlg dialog(parent);
    dialog.DoModal();
}
