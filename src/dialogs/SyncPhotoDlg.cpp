/*
 * Collects the photos that are out of step with their files and shows them in a sortable,
 * resizable list. The constructor does the comparing, the counting and the first sort, so DoModal
 * knows before any window exists whether there is something to show. m_syncItems keeps the records
 * alive and sets the row order; a row holds only a bare pointer to its record, so a new order
 * needs FillList. Marks live in the records, not in the rows, so they outlast a new sort and
 * GetItems can read them after the window has closed.
 */
#include "src/dialogs/SyncPhotoDlg.h"

#include "platform/ui/Resources.h"
#include "src/archive/SyncItem.h"
#include "src/base/AppHelpers.h"
#include "src/controls/ProgramIcon.h"
#include "src/controls/WindowPlacementValue.h"

#include <algorithm>

namespace {

// The title is a string resource id, loaded when the columns are inserted.
struct ColumnHeading {
    UINT title;
    int width;
};

// Column 0 is the path and column n shows flag n - 1, so tags in column 2 is flag 1. The
// constructor's counts, Sort and SyncPhotoListCtrl rely on the same order.
constexpr ColumnHeading Columns[SyncPhotoDlg::ColumnCount] = {
    {IDS_SYNC_COLUMN_PHOTO, 350}, {IDS_SYNC_COLUMN_RATING, 50},   {IDS_SYNC_COLUMN_TAGS, 45},
    {IDS_SYNC_COLUMN_TRANSFORM, 70}, {IDS_SYNC_COLUMN_METADATA, 65},
};

} // namespace

BEGIN_MESSAGE_MAP(SyncPhotoDlg, OUIDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_GETMINMAXINFO()
ON_NOTIFY(LVN_COLUMNCLICK, IDC_SYNC_LIST, OnHeaderClick)
ON_BN_CLICKED(IDC_SYNC_SELECT_ALL, OnSelectAll)
ON_BN_CLICKED(IDC_SYNC_DESELECT_ALL, OnDeselectAll)
END_MESSAGE_MAP()

SyncPhotoDlg::SyncPhotoDlg(const CPtrArray& items, CWnd* parent) : OUIDialog(IDD, parent)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        Kernel::CPtr<SyncItem> entry(new SyncItem);
        // The array holds untyped pointers and the cast is unchecked, so every element must be an
        // AlbumItem.
        entry->Init(static_cast<AlbumItem*>(items[i]));
        if (!entry->IsOutOfSync())
            continue;
        // A photo counts once for each pending change: one with rating and tags and another with
        // tags give 1 and 2 here, but a total of 2.
        m_ratingCount += entry->GetColumnFlag(0) ? 1 : 0;
        m_tagsCount += entry->GetColumnFlag(1) ? 1 : 0;
        m_transformCount += entry->GetColumnFlag(2) ? 1 : 0;
        m_metadataCount += entry->GetColumnFlag(3) ? 1 : 0;
        m_syncItems.push_back(entry);
    }
    m_totalCount = static_cast<int>(m_syncItems.size());
    Sort();
}

SyncPhotoDlg::~SyncPhotoDlg() = default;

INT_PTR SyncPhotoDlg::DoModal()
{
    if (m_syncItems.empty())
        return IDCANCEL;
    return OUIDialog::DoModal();
}

int SyncPhotoDlg::GetItems(CPtrArray& out, BOOL markedOnly) const
{
    // Photos are appended to whatever out already holds. With 5 listed and 2 marked, a markedOnly
    // call adds 2 and still returns 5.
    for (const auto& entry : m_syncItems)
        if (!markedOnly || entry->IsMarked())
            out.Add(entry->GetItem());
    return static_cast<int>(m_syncItems.size());
}

void SyncPhotoDlg::Sort()
{
    if (m_syncItems.empty())
        return;
    const BOOL ascending = m_sortAscending[m_sortColumn];
    auto byName = [ascending](const Kernel::CPtr<SyncItem>& a, const Kernel::CPtr<SyncItem>& b) {
        // Descending swaps the operands instead of negating the result: a negated comparison would
        // put equal paths before each other, which std::stable_sort does not allow.
        return ascending ? a->GetPath() < b->GetPath() : b->GetPath() < a->GetPath();
    };
    if (m_sortColumn == 0) {
        std::stable_sort(m_syncItems.begin(), m_syncItems.end(), byName);
        return;
    }
    // The photos whose change is pending come last ascending and first descending, each group in
    // name order.
    const int flag = m_sortColumn - 1;
    auto leads = [ascending, flag](const Kernel::CPtr<SyncItem>& entry) {
        // The flag is reduced to TRUE or FALSE first, so that any non-zero value compares
        // correctly with the direction.
        return (entry->GetColumnFlag(flag) ? TRUE : FALSE) != ascending;
    };
    // Split is the start of the second group, and each group is sorted by itself. With a and c
    // pending and b and d not, ascending gives b, d, a, c and descending c, a, d, b.
    const auto split = std::stable_partition(m_syncItems.begin(), m_syncItems.end(), leads);
    std::stable_sort(m_syncItems.begin(), split, byName);
    std::stable_sort(split, m_syncItems.end(), byName);
}

void SyncPhotoDlg::OnColumnClick(int column)
{
    // The column indexes m_sortAscending, so a number outside the table is ignored.
    if (column < 0 || column >= ColumnCount)
        return;
    if (column == m_sortColumn) {
        m_sortAscending[column] = m_sortAscending[column] ? FALSE : TRUE;
    } else {
        m_sortColumn = column;
        m_sortAscending[column] = TRUE;
    }
    Sort();
    // Before the window exists only the order changes, and OnInitDialog fills the list from it
    // later.
    if (m_list.GetSafeHwnd() != nullptr)
        FillList();
}

void SyncPhotoDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    // The first exchange attaches m_list to its control; until then its handle is null, which
    // Layout and OnColumnClick test for.
    DDX_Control(pDX, IDC_SYNC_LIST, m_list);
    DDX_Text(pDX, IDC_SYNC_TOTAL_COUNT, m_totalCount);
    DDX_Text(pDX, IDC_SYNC_RATING_COUNT, m_ratingCount);
    DDX_Text(pDX, IDC_SYNC_TAGS_COUNT, m_tagsCount);
    DDX_Text(pDX, IDC_SYNC_TRANSFORM_COUNT, m_transformCount);
    DDX_Text(pDX, IDC_SYNC_METADATA_COUNT, m_metadataCount);
}

BOOL SyncPhotoDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    // Measured before the saved placement is restored, so that the template's size and not the
    // last used one becomes the smallest allowed.
    GetWindowRect(&m_minTrackRect);
    RestoreWindowPlacementValue(m_hWnd, LoadResString(IDS_SYNC_PHOTO_POS));
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    for (int i = 0; i < ColumnCount; ++i)
        m_list.InsertColumn(i, LoadResString(Columns[i].title), LVCFMT_LEFT, Columns[i].width);
    FillList();
    Layout();
    return TRUE;
}

void SyncPhotoDlg::FillList()
{
    // Rebuilding the rows drops the selection, while the marks stay.
    m_list.DeleteAllItems();
    for (size_t i = 0; i < m_syncItems.size(); ++i) {
        const int row = m_list.InsertItem(static_cast<int>(i), m_syncItems[i]->GetPath());
        // SyncPhotoListCtrl::GetRowItem casts this value back to a SyncItem. It holds no
        // reference, so the record must stay in m_syncItems as long as the row exists.
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(m_syncItems[i].GetPtr()));
    }
}

void SyncPhotoDlg::Layout()
{
    CWnd* listGroup = GetDlgItem(IDC_SYNC_LIST_GROUP);
    CWnd* summary = GetDlgItem(IDC_SYNC_SUMMARY_GROUP);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* selectAll = GetDlgItem(IDC_SYNC_SELECT_ALL);
    CWnd* deselectAll = GetDlgItem(IDC_SYNC_DESELECT_ALL);
    // WM_SIZE can arrive during creation, before the controls are there or the list is attached.
    if (!listGroup || !summary || !ok || !cancel || !selectAll || !deselectAll || m_list.GetSafeHwnd() == nullptr)
        return;
    auto rectOf = [this](CWnd* control) {
        CRect rect;
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    };
    CRect client;
    GetClientRect(&client);
    // All three are read before anything moves, as the list's insets in its group are worked out
    // from their present positions and kept.
    const CRect group = rectOf(listGroup), list = rectOf(&m_list), summaryRect = rectOf(summary);
    const int margin = group.left;
    const int listRightInset = group.right - list.right, listBottomInset = group.bottom - list.bottom;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    summary->SetWindowPos(nullptr, summaryRect.left, summaryRect.top, client.right - margin - summaryRect.left,
                          summaryRect.Height(), flags);
    const CRect cancelRect = rectOf(cancel), okRect = rectOf(ok);
    // Buttons are placed from the bottom up and the group takes what is left: with a client height
    // of 400, a margin of 10 and buttons 20 high, they start at 370 and the group ends at 360.
    const int buttonTop = client.bottom - margin - cancelRect.Height();
    const int cancelLeft = client.right - margin - cancelRect.Width();
    cancel->SetWindowPos(nullptr, cancelLeft, buttonTop, 0, 0, flags | SWP_NOSIZE);
    ok->SetWindowPos(nullptr, cancelLeft - margin - okRect.Width(), buttonTop, 0, 0, flags | SWP_NOSIZE);
    const CRect selectRect = rectOf(selectAll);
    selectAll->SetWindowPos(nullptr, margin, client.bottom - margin - selectRect.Height(), 0, 0, flags | SWP_NOSIZE);
    // Uses the other button's width and height, so both share one top edge.
    deselectAll->SetWindowPos(nullptr, margin + selectRect.Width() + margin,
                              client.bottom - margin - selectRect.Height(), 0, 0, flags | SWP_NOSIZE);
    const CRect newGroup(group.left, group.top, client.right - margin, buttonTop - margin);
    listGroup->SetWindowPos(nullptr, newGroup.left, newGroup.top, newGroup.Width(), newGroup.Height(), flags);
    // The old pixels are not copied, so the rows are drawn afresh at the new size.
    m_list.SetWindowPos(nullptr, list.left, list.top, newGroup.right - listRightInset - list.left,
                        newGroup.bottom - listBottomInset - list.top,
                        flags | SWP_NOCOPYBITS | SWP_FRAMECHANGED);
    Invalidate(FALSE);
}

void SyncPhotoDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    Layout();
}

void SyncPhotoDlg::OnDestroy()
{
    // The placement has to be read while the window still exists, and goes under the name that
    // OnInitDialog restores from.
    SaveWindowPlacementValue(m_hWnd, LoadResString(IDS_SYNC_PHOTO_POS));
    OUIDialog::OnDestroy();
}

void SyncPhotoDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    OUIDialog::OnGetMinMaxInfo(info);
    // This message also comes before OnInitDialog has measured the window; the rectangle is then
    // empty and the default minimum stays.
    if (!m_minTrackRect.IsRectEmpty()) {
        info->ptMinTrackSize.x = m_minTrackRect.Width();
        info->ptMinTrackSize.y = m_minTrackRect.Height();
    }
}

void SyncPhotoDlg::OnHeaderClick(NMHDR* header, LRESULT* result)
{
    // For this notification the clicked column is in iSubItem; iItem is -1.
    OnColumnClick(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
    if (result != nullptr)
        *result = 0;
}

void SyncPhotoDlg::SelectEveryRow(BOOL selected)
{
    // This changes the selection only. Marks change when a box is clicked, which then applies to
    // all selected rows.
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetItemState(row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
    // The clicked button had taken the focus, and without it the list draws its selection in the
    // button face colour.
    m_list.SetFocus();
}

void SyncPhotoDlg::OnSelectAll()
{
    SelectEveryRow(TRUE);
}

void SyncPhotoDlg::OnDeselectAll()
{
    SelectEveryRow(FALSE);
}
