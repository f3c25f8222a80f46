/*
 * Lists the album's missing items, gathers a new file for a row by background search or by hand,
 * and on OK points the items at the files found. Three structures share the list's row numbers:
 * the rows with their item pointers, m_candidates with the file found per row, and m_oldPaths,
 * sorted by path, which leads from a result back to its row. Searched and hand-picked files both
 * enter through ApplyResults, and DeleteRows keeps the three in step. A timer polls the search;
 * StopSearch has to run before rows are removed or repairs are applied.
 */
#include "src/dialogs/RepairDlg.h"

#include <algorithm>

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/HtmlHelp.h"
#include "platform/uihost/host/WaitCursor.h"
#include "src/base/FileHelpers.h"
#include "src/base/StringAndGuidSort.h"
#include "src/commands/CmdItemDelete.h"
#include "src/commands/CmdItemPath.h"
#include "src/controls/BrowseForFolder.h"
#include "src/controls/WindowPlacementValue.h"
#include "src/dialogs/HDImportDlg.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/dialogs/RepairThread.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/ImageLoader.h"
#include "src/import/ImportPreview.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemFiles.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/photowell/PhotowellModeItem.h"

namespace {

constexpr int PlaceholderMaxDim = 150;
// The refresh of an item whose file is the same one under a new path, and of one that changed.
constexpr DWORD SameFileFlags = 8;
constexpr DWORD ChangedFileFlags = 53;

// The controls whose rectangles the background erase leaves alone.
constexpr UINT UnerasedIds[] = {IDC_REPAIR_SEARCHING,   IDC_REPAIR_SEARCHING_LABEL, IDC_REPAIR_MATCHED_LABEL,
                                IDC_REPAIR_MATCHED,     IDC_REPAIR_OLD_STATUS_LABEL, IDC_REPAIR_OLD_STATUS,
                                IDC_REPAIR_OLD_PATH_LABEL, IDC_REPAIR_OLD_PATH,      IDC_REPAIR_NEW_FRAME,
                                IDC_REPAIR_NEW_STATUS_LABEL, IDC_REPAIR_NEW_STATUS,  IDC_REPAIR_NEW_PATH_LABEL,
                                IDC_REPAIR_NEW_PATH,    IDC_REPAIR_LIST};

// Every control the layout moves.
constexpr int LaidOutIds[] = {
    IDC_REPAIR_PREVIEW_GROUP,    IDC_REPAIR_OLD_FRAME,        IDC_REPAIR_OLD_STATUS_LABEL, IDC_REPAIR_OLD_STATUS,
    IDC_REPAIR_OLD_PATH_LABEL,   IDC_REPAIR_OLD_PATH,         IDC_REPAIR_NEW_FRAME,        IDC_REPAIR_NEW_STATUS_LABEL,
    IDC_REPAIR_NEW_STATUS,       IDC_REPAIR_NEW_PATH_LABEL,   IDC_REPAIR_NEW_PATH,         IDC_REPAIR_PATHS_GROUP,
    IDC_REPAIR_LIST,             IDC_REPAIR_DELETE,           IDC_REPAIR_FIND,             IDC_REPAIR_MATCHED_LABEL,
    IDC_REPAIR_MATCHED,          IDC_REPAIR_SEARCHING_LABEL,  IDC_REPAIR_SEARCHING,        IDC_REPAIR_FIND_ALL,
    IDC_REPAIR_STOP,             IDOK,                        IDCANCEL,                    IDC_REPAIR_HELP};

// Orders the entries by old path, case included, so /a/X.jpg and /a/x.jpg are two different keys.
class OldPathListItemSort : public ArraySort<RepairDlg::tagOldPathListItem*> {
public:
    BOOL IsLess(RepairDlg::tagOldPathListItem* const* a, RepairDlg::tagOldPathListItem* const* b) override
    {
        return (*a)->oldPath.Compare((*b)->oldPath) < 0 ? TRUE : FALSE;
    }
    BOOL IsGreater(RepairDlg::tagOldPathListItem* const* a, RepairDlg::tagOldPathListItem* const* b) override
    {
        return (*a)->oldPath.Compare((*b)->oldPath) > 0 ? TRUE : FALSE;
    }
};

// Compares by the same rule as OldPathListItemSort; if the two differed, lookups in the sorted
// entries would miss rows.
class OldPathListItemSearch : public ArraySearch<RepairDlg::tagOldPathListItem*, CString> {
public:
    BOOL IsLess(RepairDlg::tagOldPathListItem* const* element, const CString& key) override
    {
        return (*element)->oldPath.Compare(key) < 0 ? TRUE : FALSE;
    }
    BOOL IsGreater(RepairDlg::tagOldPathListItem* const* element, const CString& key) override
    {
        return (*element)->oldPath.Compare(key) > 0 ? TRUE : FALSE;
    }
};

// Gives an empty string for a null item or one without a status, so callers need no check of their
// own.
CString ItemFileName(const AlbumItem* item)
{
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    return status ? status->GetFileName(FALSE) : CString();
}

// Local disks and network shares pass; removable drives, optical discs and unknown kinds do not.
BOOL IsFixedOrRemote(UINT kind)
{
    return kind == DRIVE_FIXED || kind == DRIVE_REMOTE ? TRUE : FALSE;
}

} // namespace

BEGIN_MESSAGE_MAP(RepairDlg, OUIDialog)
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_NOTIFY(LVN_ITEMCHANGED, IDC_REPAIR_LIST, OnListItemChanged)
ON_BN_CLICKED(IDC_REPAIR_FIND_ALL, OnFindAll)
ON_BN_CLICKED(IDC_REPAIR_STOP, OnStop)
ON_BN_CLICKED(IDC_REPAIR_FIND, OnFind)
ON_BN_CLICKED(IDC_REPAIR_DELETE, OnDelete)
ON_BN_CLICKED(IDC_REPAIR_HELP, OnHelpTopic)
END_MESSAGE_MAP()

RepairDlg::RepairDlg(CWnd* parent) : OUIDialog(IDD, parent)
{
    LoadPlaceholder();
    m_list.SetDeleteHandler([this] { OnDelete(); });
}

RepairDlg::~RepairDlg()
{
    // The window may be gone by now, which StopSearch and UpdateButtons allow for by checking the
    // handle. FALSE drops finds that were not collected yet.
    StopSearch(FALSE);
    for (RepairFile* candidate : m_candidates)
        delete candidate;
    for (tagOldPathListItem* entry : m_oldPaths)
        delete entry;
    DeleteThumbnailFile();
    if (!m_placeholderFile.IsEmpty())
        DeleteFile(m_placeholderFile);
}

void RepairDlg::LoadPlaceholder()
{
    // The previews are given file paths, so the resource picture is written to a temporary file.
    // m_placeholderFile is set only after the save succeeded; on a failure it stays empty.
    ImageLoader loader;
    loader.SetUseResource(TRUE)
        .SetResource(IDB_PLACEHOLDER_MISSING, u"PNG")
        .SetKeepAlpha(TRUE)
        .SetScaleToMaxDim(TRUE)
        .SetMaxDim(PlaceholderMaxDim);
    LtUserMemBitmapArray bitmaps;
    CString path;
    // The extension lets the preview tell the placeholder a picture.
    if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0 ||
        !TempFolder::Instance().GetTempFileName(path, TempFileInfo(u".png")) || path.IsEmpty())
        return;
    if (bitmaps[0]->SaveFile(path.ToUtf8().c_str(), FILE_PNG, 32, 0, 0))
        m_placeholderFile = path;
}

void RepairDlg::DoDataExchange(CDataExchange* dx)
{
    OUIDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_REPAIR_LIST, m_list);
    DDX_Text(dx, IDC_REPAIR_MATCHED, m_matched);
}

BOOL RepairDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    RestoreWindowPlacementValue(m_hWnd, LoadResString(IDS_REPAIR_DLG_LAYOUT));
    // m_template is still empty while the placement is restored above, so a size message at that
    // point makes Layout return without moving a child. The rectangles read here are the starting
    // point for all later layouts.
    for (int id : LaidOutIds)
        m_template[id] = ChildRect(id);
    m_oldPreview.Show(this, CString(), FrameRect(IDC_REPAIR_OLD_FRAME), O2DLtGeneral());
    m_newPreview.Show(this, CString(), FrameRect(IDC_REPAIR_NEW_FRAME), O2DLtGeneral());
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, LoadResString(IDS_OLD), LVCFMT_LEFT, ColumnWidth);
    m_list.InsertColumn(1, LoadResString(IDS_NEW), LVCFMT_LEFT, ColumnWidth);
    Layout();
    // Paints the dialog now, because the status refresh of every item that follows can take a
    // while.
    UpdateWindow();
    ListMissingItems();
    if (m_list.GetItemCount() > 0)
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // One slot per row, null meaning that no file is found yet. From here on a slot's index is its
    // row number.
    m_candidates.assign(static_cast<size_t>(m_list.GetItemCount()), nullptr);
    // Selecting the first row only asked for a delayed preview: it is shown now.
    if (m_previewTimer != 0) {
        KillTimer(m_previewTimer);
        m_previewTimer = 0;
    }
    UpdatePreviews(FALSE);
    UpdateButtons();
    SetDlgItemText(IDC_REPAIR_SEARCHING, LoadResString(IDS_STOPPED));
    return TRUE;
}

void RepairDlg::ListMissingItems()
{
    if (!g_pAlbumDoc)
        return;
    CPtrArray all;
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
        all.Add(g_pAlbumDoc->GetItemData()[i]);
    // What is missing is known only after a fresh look at every file; this is no user step.
    Kernel::CPtr<Cmd> refresh = new CmdItemRefreshStatus(IDS_REFRESH_STATUS, FALSE, all, FALSE, FALSE);
    // Run directly rather than pushed on the undo stack.
    refresh->Do();
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(all[i]);
        const AlbumItemStatus* status = item->GetStatus();
        // A missing item that carries a CD label is not listed, nor is one without a status.
        if (!status || !status->IsMissing() || !status->GetCDLabel().IsEmpty())
            continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), status->GetFileName(FALSE));
        if (row < 0)
            continue;
        // The row only refers to the item; the dialog never deletes it through this pointer.
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(item));
        m_list.SetItemText(row, 1, LoadResString(IDS_UNAVAILABLE));
    }
    // Row numbers are taken after the last insertion, when they no longer shift.
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_oldPaths.push_back(new tagOldPathListItem{m_list.GetItemText(row, 0), row});
    // ApplyResults searches this array by old path, so it has to be sorted before the first result
    // arrives.
    OldPathListItemSort().Sort(TRUE, m_oldPaths.data(), static_cast<int>(m_oldPaths.size()));
}

const RepairFile* RepairDlg::GetCandidate(int row) const
{
    // The range check covers the -1 of SelectedRow as well as the time before OnInitDialog has
    // sized m_candidates.
    return row >= 0 && row < static_cast<int>(m_candidates.size()) ? m_candidates[static_cast<size_t>(row)] : nullptr;
}

int RepairDlg::SelectedRow() const
{
    // With several rows selected this is the topmost one; -1 when none is selected or the list has
    // no window yet.
    return m_list.GetSafeHwnd() ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1;
}

void RepairDlg::UpdateButtons()
{
    // StopSearch calls this from the destructor too, when there may be no window left.
    if (!GetSafeHwnd())
        return;
    const BOOL searching = IsSearching();
    if (CWnd* button = GetDlgItem(IDC_REPAIR_FIND_ALL))
        button->EnableWindow(!searching && m_list.GetItemCount() > 0);
    if (CWnd* button = GetDlgItem(IDC_REPAIR_STOP))
        button->EnableWindow(searching);
    if (CWnd* button = GetDlgItem(IDC_REPAIR_FIND))
        button->EnableWindow(!searching);
    if (CWnd* button = GetDlgItem(IDC_REPAIR_DELETE))
        button->EnableWindow(TRUE);
}

CRect RepairDlg::ChildRect(int id) const
{
    CRect rect;
    if (CWnd* child = GetDlgItem(id)) {
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

CRect RepairDlg::FrameRect(int id) const
{
    CRect rect = ChildRect(id);
    // One pixel less on each side keeps the preview off the frame's border.
    rect.DeflateRect(1, 1);
    return rect;
}

void RepairDlg::Layout()
{
    // Size messages can arrive before OnInitDialog has recorded the template and attached the
    // list.
    if (m_template.empty() || !m_list.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const int cx = client.Width(), cy = client.Height();
    // Starts from the template and not from the current positions, so rounding and clamping in a
    // small window do not add up over repeated resizes.
    std::map<int, CRect> at = m_template;
    const auto& t = m_template;
    const int m = t.at(IDC_REPAIR_PREVIEW_GROUP).left;
    // Moves a control and keeps its template size.
    const auto place = [&](int id, int left, int top) {
        const CRect& r = t.at(id);
        at[id] = CRect(left, top, left + r.Width(), top + r.Height());
    };

    // The bottom row: Help in the corner, Cancel and OK to its left; Find All and Stop at the left.
    const int buttonTop = cy - m - t.at(IDC_REPAIR_HELP).Height();
    // With a client width of 600, a margin of 10 and a Help button 75 wide, Help starts at 515.
    // Cancel and OK are then measured from the button to their right, so this order of calls
    // matters.
    place(IDC_REPAIR_HELP, cx - m - t.at(IDC_REPAIR_HELP).Width(), buttonTop);
    place(IDCANCEL, at[IDC_REPAIR_HELP].left - ButtonGap - t.at(IDCANCEL).Width(), buttonTop);
    place(IDOK, at[IDCANCEL].left - ButtonGap - t.at(IDOK).Width(), buttonTop);
    place(IDC_REPAIR_FIND_ALL, m, buttonTop);
    place(IDC_REPAIR_STOP, at[IDC_REPAIR_FIND_ALL].right + ButtonGap, buttonTop);

    // The two text rows above it, each text stretching to the right margin.
    const auto textRow = [&](int labelId, int textId, int bottom) {
        const int top = bottom - t.at(labelId).Height();
        place(labelId, m, top);
        // The text keeps its template distance from the label: a label at 10 and a text at 90 stay
        // 80 apart.
        const int textLeft = m + (t.at(textId).left - t.at(labelId).left);
        // The right edge is never left of the left one, so a narrow window gives an empty text and
        // no negative width.
        at[textId] = CRect(textLeft, top, std::max(textLeft, cx - m), top + t.at(textId).Height());
        return top;
    };
    const int searchingTop = textRow(IDC_REPAIR_SEARCHING_LABEL, IDC_REPAIR_SEARCHING, buttonTop - ButtonGap);
    const int matchedTop = textRow(IDC_REPAIR_MATCHED_LABEL, IDC_REPAIR_MATCHED, searchingTop - ButtonGap);

    // The preview group: its frames are squares, the labels beside them at their template offsets.
    const CRect& group = t.at(IDC_REPAIR_PREVIEW_GROUP);
    const int groupHeight = std::min(group.Height(), PreviewGroupMaxHeight);
    at[IDC_REPAIR_PREVIEW_GROUP] = CRect(group.left, group.top, std::max(group.left, cx - m), group.top + groupHeight);
    const CRect& oldFrame = t.at(IDC_REPAIR_OLD_FRAME);
    // Leaves the same space below the frame as at its left. With the group at left 10, top 10 and
    // height 150, and the frame at left 18, top 28, the side is 10 + 150 - 8 - 28 = 124; the frame
    // ends at 152, 8 above the group's bottom.
    const int side = std::max(0, group.top + groupHeight - (oldFrame.left - group.left) - oldFrame.top);
    at[IDC_REPAIR_OLD_FRAME] = CRect(oldFrame.left, oldFrame.top, oldFrame.left + side, oldFrame.top + side);
    // Places the labels relative to their frame's top right corner and returns the rightmost edge
    // reached, which is where the next frame can follow.
    const auto labels = [&](int frameId, std::initializer_list<int> ids) {
        int right = at[frameId].right;
        for (int id : ids) {
            place(id, at[frameId].right + (t.at(id).left - t.at(frameId).right),
                  at[frameId].top + (t.at(id).top - t.at(frameId).top));
            right = std::max(right, static_cast<int>(at[id].right));
        }
        return right;
    };
    const int oldRight = labels(IDC_REPAIR_OLD_FRAME, {IDC_REPAIR_OLD_STATUS_LABEL, IDC_REPAIR_OLD_STATUS,
                                                       IDC_REPAIR_OLD_PATH_LABEL, IDC_REPAIR_OLD_PATH});
    const int templateOldRight = std::max({t.at(IDC_REPAIR_OLD_STATUS).right, t.at(IDC_REPAIR_OLD_PATH).right});
    // Keeps the template's gap between the old labels and the new frame: if they end at 250 and it
    // starts at 262, labels now ending at 280 put the frame at 292.
    const int newLeft = oldRight + (t.at(IDC_REPAIR_NEW_FRAME).left - templateOldRight);
    at[IDC_REPAIR_NEW_FRAME] = CRect(newLeft, oldFrame.top, newLeft + side, oldFrame.top + side);
    labels(IDC_REPAIR_NEW_FRAME, {IDC_REPAIR_NEW_STATUS_LABEL, IDC_REPAIR_NEW_STATUS, IDC_REPAIR_NEW_PATH_LABEL,
                                  IDC_REPAIR_NEW_PATH});

    // The paths group fills the space between; the list fills it less margins and the button row.
    const int gap = t.at(IDC_REPAIR_PATHS_GROUP).top - group.bottom;
    // In a window too short for it the group shrinks to zero height instead of getting its bottom
    // above its top.
    const CRect paths(m, at[IDC_REPAIR_PREVIEW_GROUP].bottom + gap, std::max(m, cx - m),
                      std::max(at[IDC_REPAIR_PREVIEW_GROUP].bottom + gap, matchedTop - ButtonGap));
    at[IDC_REPAIR_PATHS_GROUP] = paths;
    const CRect& find = t.at(IDC_REPAIR_FIND);
    // Find sits in the group's lower right corner and Delete to its left; both have to be placed
    // before the list, whose bottom is measured from Find.
    place(IDC_REPAIR_FIND, paths.right - m - find.Width(), paths.bottom - m - find.Height());
    place(IDC_REPAIR_DELETE, at[IDC_REPAIR_FIND].left - ButtonGap - t.at(IDC_REPAIR_DELETE).Width(),
          at[IDC_REPAIR_FIND].top);
    const int listInset = t.at(IDC_REPAIR_LIST).top - t.at(IDC_REPAIR_PATHS_GROUP).top;
    at[IDC_REPAIR_LIST] = CRect(paths.left + m, paths.top + listInset, std::max(paths.left + m, paths.right - m),
                                std::max(paths.top + listInset, static_cast<int>(at[IDC_REPAIR_FIND].top) - ButtonGap));

    // Moves the controls in one step. DeferWindowPos may return another handle, which replaces the
    // old one, or null on failure; after a null the remaining controls are skipped and
    // EndDeferWindowPos is not called.
    HDWP batch = BeginDeferWindowPos(static_cast<int>(at.size()));
    for (const auto& [id, rect] : at) {
        CWnd* child = GetDlgItem(id);
        if (child && batch)
            batch = DeferWindowPos(batch, child->GetSafeHwnd(), nullptr, rect.left, rect.top, rect.Width(),
                                   rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    if (batch)
        EndDeferWindowPos(batch);
    // Has to follow the moves, since FrameRect reads the frames' real window positions.
    CentrePreviews();
    Invalidate();
}

void RepairDlg::CentrePreviews()
{
    const std::pair<MediaPreview*, int> panes[] = {{&m_oldPreview, IDC_REPAIR_OLD_FRAME},
                                                   {&m_newPreview, IDC_REPAIR_NEW_FRAME}};
    for (const auto& [preview, frameId] : panes) {
        // A preview may have no window, in which case there is nothing to centre.
        CWnd* window = static_cast<CWnd*>(preview->GetPreviewWindow());
        if (window && window->GetSafeHwnd())
            window->MoveWindow(preview->GetPreviewRect(FrameRect(frameId)));
    }
}

void RepairDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    // A minimized window has no useful client size to lay out in.
    if (type != SIZE_MINIMIZED)
        Layout();
}

void RepairDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    OUIDialog::OnGetMinMaxInfo(info);
    // Set after the base class call so that these limits are the ones that count.
    info->ptMinTrackSize.x = MinimumTrackWidth;
    info->ptMinTrackSize.y = MinimumTrackHeight;
}

BOOL RepairDlg::OnEraseBkgnd(CDC* dc)
{
    // The exclusions below change the clip region of the caller's device context; RestoreDC puts
    // it back after the erase.
    const int saved = dc->SaveDC();
    ExcludeChildren(dc, UnerasedIds);
    for (MediaPreview* preview : {&m_oldPreview, &m_newPreview}) {
        CWnd* window = static_cast<CWnd*>(preview->GetPreviewWindow());
        // A hidden preview is not excluded, so the background is drawn where it would be.
        if (window && window->GetSafeHwnd() && window->IsWindowVisible()) {
            CRect rect;
            window->GetWindowRect(&rect);
            ScreenToClient(&rect);
            dc->ExcludeClipRect(&rect);
        }
    }
    const BOOL result = OUIDialog::OnEraseBkgnd(dc);
    dc->RestoreDC(saved);
    return result;
}

void RepairDlg::OnDestroy()
{
    // The placement is read from the window, so it is saved while the window still exists.
    SaveWindowPlacementValue(m_hWnd, LoadResString(IDS_REPAIR_DLG_LAYOUT));
    // Ends the search while its controls and timer can still be reached; finds not yet collected
    // are dropped.
    StopSearch(FALSE);
    OUIDialog::OnDestroy();
}

void RepairDlg::OnListItemChanged(NMHDR*, LRESULT* result)
{
    // One click can send several of these notifications, for the row left and the row entered; the
    // delay turns them into one update.
    UpdatePreviews(TRUE);
    *result = 0;
}

void RepairDlg::OnTimer(UINT_PTR id)
{
    if (id == PreviewTimer) {
        // A window timer repeats until it is killed, and this one is meant to fire once per
        // request.
        KillTimer(PreviewTimer);
        m_previewTimer = 0;
        UpdatePreviews(FALSE);
        return;
    }
    if (id == SearchTimer) {
        // The search thread has ended by itself: StopSearch fetches its last finds, stops the
        // timer and sets the buttons back.
        if (!IsSearching())
            StopSearch(TRUE);
        else
            CollectResults();
        return;
    }
    OUIDialog::OnTimer(id);
}

void RepairDlg::DeleteThumbnailFile()
{
    if (!m_thumbnailFile.IsEmpty())
        DeleteFile(m_thumbnailFile);
    // The name is cleared with the file, so UpdatePreviews cannot take the previous row's
    // thumbnail for the current one.
    m_thumbnailFile.Empty();
}

BOOL RepairDlg::SaveItemThumbnail(AlbumItem* item)
{
    LumivaultView* view = GetAlbumView();
    AlbumViewMode* mode = view ? view->GetMode() : nullptr;
    // The thumbnail comes from the album view's current mode; without one UpdatePreviews falls
    // back to the placeholder.
    if (!mode)
        return FALSE;
    BOOL pending = FALSE;
    int kind = 0;
    LtUserMemBitmapPtr bitmap = PhotowellModeItem::GetThumbnailFor(mode, item, pending, kind);
    CString path;
    if (!bitmap || !TempFolder::Instance().GetTempFileName(path, TempFileInfo(u".PNG")) || path.IsEmpty())
        return FALSE;
    if (!bitmap->SaveFile(path.ToUtf8().c_str(), FILE_PNG, bitmap->GetBitsPerPixel(), 0, 0))
        return FALSE;
    // Set only after a successful save, which is how UpdatePreviews can tell whether there is a
    // thumbnail to show.
    m_thumbnailFile = path;
    return TRUE;
}

void RepairDlg::UpdatePreviews(BOOL delayed)
{
    if (delayed) {
        // A timer already running is not restarted, so quick moves through the list still update
        // the previews at intervals. The row is read when the timer fires, not now.
        if (m_previewTimer == 0 && GetSafeHwnd())
            m_previewTimer = SetTimer(PreviewTimer, m_previewDelay, nullptr);
        return;
    }
    CWaitCursor wait;
    const int row = SelectedRow();
    // With no row selected the previews and texts stay as they are.
    if (row < 0)
        return;
    DeleteThumbnailFile();
    auto* item = reinterpret_cast<AlbumItem*>(m_list.GetItemData(row));
    // Applies to the item's own thumbnail only; the placeholder and the new file are shown with a
    // default transform.
    const O2DLtGeneral transform = item ? item->GetFileTransform() : O2DLtGeneral();
    if (item)
        SaveItemThumbnail(item);
    const RepairFile* candidate = GetCandidate(row);
    // A file found earlier may have been moved or deleted since, so it is looked for again.
    BOOL available = candidate && PathFileExists(candidate->GetNewPath()) ? TRUE : FALSE;
    const CString newFile = available ? candidate->GetNewPath() : m_placeholderFile;

    const CRect oldFrame = FrameRect(IDC_REPAIR_OLD_FRAME), newFrame = FrameRect(IDC_REPAIR_NEW_FRAME);
    // The placeholder stands in both when there is no thumbnail and when the preview cannot show
    // it.
    if (m_thumbnailFile.IsEmpty() || !m_oldPreview.Show(this, m_thumbnailFile, oldFrame, transform))
        m_oldPreview.Show(this, m_placeholderFile, oldFrame, O2DLtGeneral());
    InvalidateRect(&oldFrame, TRUE);
    // A file that exists but cannot be shown counts as unavailable in the texts below as well.
    if (!m_newPreview.Show(this, newFile, newFrame, O2DLtGeneral())) {
        available = FALSE;
        m_newPreview.Show(this, m_placeholderFile, newFrame, O2DLtGeneral());
    }
    InvalidateRect(&newFrame, TRUE);
    // The picture shown may have other proportions than the last one, so the preview window is
    // fitted to its frame again.
    CentrePreviews();

    const CString unavailable = LoadResString(IDS_UNAVAILABLE);
    SetDlgItemText(IDC_REPAIR_OLD_STATUS, unavailable);
    SetDlgItemText(IDC_REPAIR_OLD_PATH, PathFileName(ItemFileName(item)));
    SetDlgItemText(IDC_REPAIR_NEW_PATH, available ? PathFileName(newFile) : unavailable);
    SetDlgItemText(IDC_REPAIR_NEW_STATUS, available ? LoadResString(IDS_AVAILABLE) : unavailable);
}

BOOL RepairDlg::IsSearching() const
{
    if (!m_search || !m_search->m_hThread)
        return FALSE;
    // A wait of zero only asks for the thread's state. A thread that has ended gives FALSE
    // although m_search still exists, until OnTimer or another call of StopSearch cleans up.
    return WaitForSingleObject(m_search->m_hThread, 0) != WAIT_OBJECT_0 ? TRUE : FALSE;
}

RepairThread* RepairDlg::CreateSearch()
{
    return new RepairThread;
}

BOOL RepairDlg::ChooseSearchFolder(const CString& start, CString& folder)
{
    BrowseForFolder browse(IDS_SELECT_SEARCH_FOLDER);
    if (!browse.Browse(this, start.IsEmpty() ? nullptr : static_cast<LPCTSTR>(start)))
        return FALSE;
    folder = browse.GetPath();
    return TRUE;
}

BOOL RepairDlg::ChooseFile(const CString& oldPath, BOOL includeSubFolders, CStringArray& paths)
{
    // When the dialog is cancelled, paths is left untouched.
    UserRepairDlg dialog(oldPath, includeSubFolders);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetSelectedPaths(paths);
    return TRUE;
}

int RepairDlg::AskStopSearch()
{
    return ::MessageBox(GetSafeHwnd(), LoadResString(IDS_STOP_SEARCH_TO_DELETE), LoadResString(IDS_DELETE_PHOTO),
                        MB_YESNO | MB_ICONQUESTION);
}

BOOL RepairDlg::IsSearchableFolder(const CString& folder) const
{
    // Judged by the kind of drive the folder lies on, not by whether the folder exists.
    return IsFixedOrRemote(GetPathDriveType(folder));
}

void RepairDlg::OnFindAll()
{
    // Collecting the finds of an earlier search first gives their rows a candidate, so the loop
    // below leaves them out of the new one.
    StopSearch(TRUE);
    CurrentUser* user = g_pAlbumDoc ? g_pAlbumDoc->GetUser() : nullptr;
    CString folder;
    if (!ChooseSearchFolder(user ? user->GetRepairBrowsePath() : CString(), folder)) {
        UpdateButtons();
        return;
    }
    if (!IsSearchableFolder(folder))
        return;
    std::vector<RepairFile*> records;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        // Rows that already have a file, found or picked by hand, are not searched for again.
        if (GetCandidate(row) == nullptr)
            records.push_back(new RepairFile(ItemFileName(reinterpret_cast<AlbumItem*>(m_list.GetItemData(row)))));
    }
    m_search = CreateSearch();
    m_search->Prepare(folder, records);
    m_search->Start();
    // From now on OnTimer collects the finds at intervals, on the dialog's own thread.
    m_searchTimer = SetTimer(SearchTimer, SearchPollMs, nullptr);
    // The records stay the dialog's own and are freed while the search may still run, so the
    // search must not hold on to these pointers after Prepare.
    for (RepairFile* record : records)
        delete record;
    // Remembered only for a search that was started, not for a folder that was refused.
    if (user)
        user->SetRepairBrowsePath(folder);
    UpdateButtons();
}

void RepairDlg::OnStop()
{
    StopSearch(TRUE);
}

void RepairDlg::CollectResults()
{
    if (!m_search)
        return;
    CString folder;
    m_search->GetCurrentFolder(folder);
    SetDlgItemText(IDC_REPAIR_SEARCHING, folder);
    std::vector<RepairFile*> found;
    // The records taken here pass to ApplyResults, which stores or deletes them.
    m_search->TakeFoundFiles(found);
    ApplyResults(found);
}

void RepairDlg::StopSearch(BOOL collect)
{
    if (m_search) {
        // The thread is stopped before the last collection, so that finds made up to that moment
        // are included.
        m_search->Stop();
        if (collect)
            CollectResults();
    }
    // Called with or without a search, so the buttons and the text are right in both cases.
    UpdateButtons();
    if (GetSafeHwnd()) {
        if (m_searchTimer != 0)
            KillTimer(SearchTimer);
        // Has to come after CollectResults, which writes the current folder into the same control.
        SetDlgItemText(IDC_REPAIR_SEARCHING, LoadResString(IDS_STOPPED));
    }
    m_searchTimer = 0;
    delete m_search;
    // Cleared at once because IsSearching, CollectResults and the next StopSearch test this
    // pointer.
    m_search = nullptr;
    UpdateButtons();
}

// Takes over the records: one that matches a row is kept in m_candidates, the others are deleted,
// and the vector is empty afterwards. Rows have to be in step with m_oldPaths when this is called.
void RepairDlg::ApplyResults(std::vector<RepairFile*>& records)
{
    const int selected = SelectedRow();
    BOOL refresh = FALSE;
    OldPathListItemSearch search;
    for (RepairFile* record : records) {
        int at = -1;
        // The old path is the key, compared with case. A record that belongs to no listed row is
        // freed.
        if (!search.Find(TRUE, m_oldPaths.data(), record->GetOldPath(), static_cast<int>(m_oldPaths.size()), &at)) {
            delete record;
            continue;
        }
        const int row = m_oldPaths[static_cast<size_t>(at)]->row;
        m_list.SetItemText(row, 1, record->GetNewPath());
        // A newer file replaces the one the row had, for example when the user picks another by
        // hand.
        delete m_candidates[static_cast<size_t>(row)];
        m_candidates[static_cast<size_t>(row)] = record;
        if (row == selected)
            refresh = TRUE;
    }
    records.clear();
    // Counted afresh instead of added up, so a replaced candidate is not counted twice: two rows
    // matched and one of them matched again still gives 2.
    const int matched = static_cast<int>(std::count_if(m_candidates.begin(), m_candidates.end(),
                                                       [](const RepairFile* file) { return file != nullptr; }));
    if (matched != m_matched) {
        m_matched = matched;
        if (GetSafeHwnd())
            UpdateData(FALSE);
    }
    // The preview is redrawn once at most, and only if the selected row got a file.
    if (refresh)
        UpdatePreviews(FALSE);
}

void RepairDlg::OnFind()
{
    const int row = SelectedRow();
    // Hand picking is ignored during a search, as both would set candidates for the same rows.
    if (IsSearching() || row < 0)
        return;
    CurrentUser* user = g_pAlbumDoc ? g_pAlbumDoc->GetUser() : nullptr;
    const CString oldPath = m_list.GetItemText(row, 0);
    CStringArray paths;
    // Only a single file can stand for the row; a selection of several is ignored.
    if (!ChooseFile(oldPath, user ? user->GetImportSubDirs() : TRUE, paths) || paths.GetSize() != 1)
        return;
    const CString chosen = paths[0];
    if (!IsSearchableFolder(PathFolder(chosen)))
        return;
    // Paths name files exactly: a file another row already takes is not taken twice.
    for (int other = 0; other < m_list.GetItemCount(); ++other) {
        if (m_list.GetItemText(other, 1) == chosen)
            return;
    }
    // Goes through ApplyResults like a search result, so the list, the count and the previews are
    // updated in one place.
    auto* record = new RepairFile(oldPath);
    record->SetNewPath(chosen);
    std::vector<RepairFile*> records{record};
    ApplyResults(records);
}

void RepairDlg::OnDelete()
{
    DeleteRows(m_list.GetSelectedRows());
}

void RepairDlg::DeleteRows(const std::vector<int>& rows)
{
    // Any answer but Yes leaves both the search and the rows alone.
    if (IsSearching() && AskStopSearch() != IDYES)
        return;
    // Pending finds are applied while the row numbers still hold; this also makes sure no result
    // arrives while rows are being removed.
    StopSearch(TRUE);
    // Goes through rows backwards: with ascending numbers the lowest row is deleted last, and
    // removing row 5 does not shift row 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int row = *it;
        if (row < 0 || row >= m_list.GetItemCount())
            continue;
        // The item is only noted here; it leaves the album in DeleteRemovedItems, which OnOK
        // calls.
        m_removedItems.push_back(reinterpret_cast<AlbumItem*>(m_list.GetItemData(row)));
        m_list.DeleteItem(row);
        delete m_candidates[static_cast<size_t>(row)];
        m_candidates.erase(m_candidates.begin() + row);
        // Drops the row's entry and closes the gap in the others: after row 2 of 0 to 4 goes, rows
        // 3 and 4 become 2 and 3. The entries keep their order by path, so no new sort is needed.
        for (auto entry = m_oldPaths.begin(); entry != m_oldPaths.end();) {
            if ((*entry)->row == row) {
                delete *entry;
                entry = m_oldPaths.erase(entry);
                continue;
            }
            if ((*entry)->row > row)
                --(*entry)->row;
            ++entry;
        }
    }
}

void RepairDlg::OnOK()
{
    // Brings in the finds still waiting, so that they are repaired as well.
    StopSearch(TRUE);
    // Both steps run before the base class closes the dialog, because the item pointers are read
    // from the list. Removed rows are no longer in it, so an item is either repaired or deleted,
    // not both.
    ApplyRepairs();
    DeleteRemovedItems();
    OUIDialog::OnOK();
}

BOOL RepairDlg::IsChangedFile(const AlbumItem* item, const CString& newPath)
{
    const CString oldPath = ItemFileName(item);
    // Case is ignored here: IMG_1.JPG and img_1.jpg go on to the comparison of dates.
    if (TitlePart(oldPath).CompareNoCase(TitlePart(newPath)) != 0 ||
        ExtensionPart(oldPath).CompareNoCase(ExtensionPart(newPath)) != 0)
        return TRUE;
    FILETIME created {}, accessed {}, written {}, localCreated {}, localAccessed {}, localWritten {};
    DWORD size = 0, attributes = 0;
    // When the new file's times cannot be read, or the item has no status to compare with, the
    // file is taken as changed.
    if (!GetFileTimeInfo(newPath, &created, &accessed, &written, &localCreated, &localAccessed, &localWritten, &size,
                         &attributes))
        return TRUE;
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    if (!status)
        return TRUE;
    // The file counts as the same only if both dates agree, the created one and the written one;
    // one difference is enough for TRUE.
    return status->GetDate(2) == FileTimeToDate(created) && status->GetDate(3) == FileTimeToDate(written) ? FALSE
                                                                                                          : TRUE;
}

void RepairDlg::ApplyRepairs()
{
    if (!g_pAlbumDoc)
        return;
    CWaitCursor wait;
    // Paths name files exactly: a candidate that is already another item's file is left alone.
    std::vector<CString*> taken;
    // Gathers the files in use by items that are not missing, and sorts them below for the lookup
    // per candidate.
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i) {
        const AlbumItemStatus* status = g_pAlbumDoc->GetItemData()[i]->GetStatus();
        if (status && !status->IsMissing())
            taken.push_back(new CString(status->GetFileName(FALSE)));
    }
    CStringSort().Sort(TRUE, taken.data(), static_cast<int>(taken.size()));
    CStringSearch search;
    CPtrArray changedItems, sameItems;
    CStringArray changedPaths, samePaths;
    for (int row = 0; row < static_cast<int>(m_candidates.size()); ++row) {
        const RepairFile* candidate = m_candidates[static_cast<size_t>(row)];
        if (!candidate)
            continue;
        const CString& path = candidate->GetNewPath();
        if (search.FindKey(TRUE, taken.data(), path, static_cast<int>(taken.size()), nullptr))
            continue;
        // The candidate's index is also the list row, which is what leads to the item here.
        auto* item = reinterpret_cast<AlbumItem*>(m_list.GetItemData(row));
        // Items and paths are added in pairs, so equal indexes in the two arrays belong together.
        // Changed and unchanged files are kept apart because their commands take different refresh
        // flags.
        if (IsChangedFile(item, path)) {
            changedItems.Add(item);
            changedPaths.Add(path);
        } else {
            sameItems.Add(item);
            samePaths.Add(path);
        }
    }
    for (CString* name : taken)
        delete name;
    // Both commands go into one session, so the repair is pushed as a single step.
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_SET_ITEM_PATH_REPAIR);
    if (changedItems.GetSize() > 0)
        session->Add(new CmdItemRefreshPath(IDS_SET_ITEM_PATH_REPAIR, TRUE, changedItems, changedPaths, ChangedFileFlags,
                                            FALSE),
                     TRUE);
    if (sameItems.GetSize() > 0)
        session->Add(new CmdItemRefreshPath(IDS_SET_ITEM_PATH_REPAIR, TRUE, sameItems, samePaths, SameFileFlags, FALSE),
                     TRUE);
    // With nothing to repair, both stacks stay as they were.
    if (session->CountCommands() == 0)
        return;
    g_pAlbumDoc->GetUndoStack(TRUE)->RemoveAll();
    // The command to run is the one Push returns; if it returns null, nothing is run.
    if (Cmd* run = g_pAlbumDoc->GetUndoStack(FALSE)->Push(session.GetPtr()))
        run->Do();
}

void RepairDlg::DeleteRemovedItems()
{
    if (m_removedItems.empty())
        return;
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    for (AlbumItem* item : m_removedItems)
        items.Add(item);
    // All removed items go in one command, which is run directly and not pushed on the undo stack
    // here.
    Kernel::CPtr<Cmd> command = new CmdItemDelete(IDS_ALBUM_ITEMS, TRUE, items);
    command->Do();
}

void RepairDlg::OnHelpTopic()
{
    LocalMachine* machine = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetMachine() : nullptr;
    // Without a document or a machine the topic is passed on its own, with no help file in front.
    HtmlHelp(nullptr, (machine != nullptr ? machine->GetHelpFile() : CString()) + HelpTopic, 0, 0);
}
