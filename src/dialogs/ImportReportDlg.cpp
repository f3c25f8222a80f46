/*
 * Shows the result of an import from copies of the lists it is given: the totals first, then a
 * tree of the files left out, grouped as picture duplicates, files already in the album and failed
 * files. Picture duplicates are matched to album items by CRC through a sorted array. Resizing
 * goes through Layout, which needs the tree to be subclassed first and remembers the last client
 * size to choose the order in which controls move. The window placement is restored at the end of
 * initialisation and saved on destruction.
 */
#include "src/dialogs/ImportReportDlg.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/controls/WindowPlacementValue.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemPosterFrameCRCSort.h"
#include "src/settings/CurrentUser.h"

namespace {

constexpr int SourceGapToGroup = 10;
constexpr int TreeExtraTopInset = 5;

// The controls whose rectangles the background erase leaves alone.
constexpr UINT UnerasedIds[] = {IDC_SOURCE_LABEL,   IDC_SOURCE,
                                IDC_TOTAL_LABEL,    IDC_TOTAL,
                                IDC_NOT_IMPORTED_LABEL, IDC_NOT_IMPORTED,
                                IDC_IMPORTED_LABEL, IDC_IMPORTED,
                                IDC_REASONS_TREE};

CString Count(INT_PTR count)
{
    CString text;
    // The format reads a long, so the count is cast to it; INT_PTR can be wider.
    text.Format(u"%li", static_cast<long>(count));
    return text;
}

CString Heading(UINT formatId, INT_PTR count)
{
    CString text;
    text.Format(LoadResString(formatId), static_cast<long>(count));
    return text;
}

// A null item or one without a status yields an empty name.
CString FileNameOf(const AlbumItem* item)
{
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    return status ? status->GetFileName() : CString();
}

} // namespace

BEGIN_MESSAGE_MAP(ImportReportDlg, OUIDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

ImportReportDlg::ImportReportDlg(const ImportSessionInfo& info, const CPtrArray& items, const CPtrArray& failed,
                                 const CArray<DuplicateItemAdd, DuplicateItemAdd>& duplicates, CWnd* parent)
    : OUIDialog(IDD, parent), m_info(info), m_sourceText(info.GetSource())
{
    m_items.Copy(items);
    m_failed.Copy(failed);
    m_duplicates.Copy(duplicates);
    // Only the display text is handed over for shortening; m_info keeps the source as it was
    // given. Without a document or user the full path is shown.
    if (g_pAlbumDoc)
        if (CurrentUser* user = g_pAlbumDoc->GetUser())
            user->AbbreviateProfilePath(m_sourceText);
}

BOOL ImportReportDlg::OnInitDialog()
{
    {
        // The templates, strings and icons of a localised program come from its library.
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    SetDlgItemText(IDC_SOURCE, m_sourceText);
    ShowCounts();
    // Filling the tree needs its window attached, and Layout does nothing until then, so size
    // messages that arrive earlier move no controls.
    m_tree.SubclassDlgItem(IDC_REASONS_TREE, this);
    BuildReasonsTree();
    // The window may already be larger than its template, if only to meet its smallest size.
    CRect client;
    GetClientRect(&client);
    // Set before the first Layout, which compares the new height with it and so finds no growth.
    m_lastClientSize = client.Size();
    Layout(client.Width(), client.Height());
    RestorePlacement();
    return TRUE;
}

void ImportReportDlg::ShowCounts()
{
    const INT_PTR added = m_items.GetSize();
    // With 10 items added, 1 failed and 2 duplicates, the dialog shows 13 in total, 3 not imported
    // and 10 imported.
    const INT_PTR left = m_failed.GetSize() + m_duplicates.GetSize();
    SetDlgItemText(IDC_TOTAL, Count(added + left));
    SetDlgItemText(IDC_NOT_IMPORTED, Count(left));
    SetDlgItemText(IDC_IMPORTED, Count(added));
}

void ImportReportDlg::BuildReasonsTree()
{
    // Both counts are needed before the headings are inserted, since the numbers are part of their
    // text.
    INT_PTR byPicture = 0;
    for (INT_PTR i = 0; i < m_duplicates.GetSize(); ++i)
        byPicture += m_duplicates[i].IsByPath() ? 0 : 1;
    const INT_PTR byPath = m_duplicates.GetSize() - byPicture;

    const HTREEITEM root = m_tree.InsertItem(LoadResString(IDS_REASONS));
    const HTREEITEM duplicates = m_tree.InsertItem(Heading(IDS_DUPLICATE_PHOTOS, byPicture), root);
    const HTREEITEM inAlbum = m_tree.InsertItem(Heading(IDS_ALREADY_IN_ALBUM, byPath), root);
    const HTREEITEM corrupt = m_tree.InsertItem(Heading(IDS_CORRUPT_PHOTOS, m_failed.GetSize()), root);
    for (void* item : m_failed)
        m_tree.InsertItem(FileNameOf(static_cast<AlbumItem*>(item)), corrupt);

    // The album's item with the same picture is named under each picture duplicate.
    std::vector<AlbumItem*> albumItems;
    if (g_pAlbumDoc && g_pAlbumDoc->GetItemCount() > 0)
        albumItems.assign(g_pAlbumDoc->GetItemData(), g_pAlbumDoc->GetItemData() + g_pAlbumDoc->GetItemCount());
    const int albumCount = static_cast<int>(albumItems.size());
    // FindKey needs the items in CRC order. The sort works on a local array of pointers, so the
    // album keeps its own order, and sort and search are passed the same TRUE flag.
    AlbumItemPosterFrameCRCSort().Sort(TRUE, albumItems.data(), albumCount);
    AlbumItemPosterFrameCRCSearch search;
    for (INT_PTR i = 0; i < m_duplicates.GetSize(); ++i) {
        const DuplicateItemAdd& record = m_duplicates[i];
        if (record.IsByPath()) {
            m_tree.InsertItem(record.GetPath(), inAlbum);
            continue;
        }
        const HTREEITEM path = m_tree.InsertItem(record.GetPath(), duplicates);
        int index = -1;
        CString match;
        // A record without a CRC is not searched for. It and a CRC with no match still get a child
        // row, with empty text.
        if (record.GetCrc() != DuplicateNoCrc && search.FindKey(TRUE, albumItems.data(), record.GetCrc(), albumCount, &index))
            match = FileNameOf(albumItems[static_cast<std::size_t>(index)]);
        m_tree.InsertItem(match, path);
    }
    // Done last, because a tree item without children does not expand.
    m_tree.Expand(root, TVE_EXPAND);
}

// The result is in client coordinates, as MoveWindow expects for a child; a missing control gives
// an empty rectangle.
CRect ImportReportDlg::ChildRect(int id) const
{
    CRect rect;
    if (CWnd* child = GetDlgItem(id)) {
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

void ImportReportDlg::Layout(int cx, int cy)
{
    CWnd* importGroup = GetDlgItem(IDC_IMPORT_GROUP);
    CWnd* reasonsGroup = GetDlgItem(IDC_REASONS_GROUP);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* source = GetDlgItem(IDC_SOURCE);
    // All the controls must exist before any is moved.
    if (!importGroup || !reasonsGroup || !ok || !source || !m_tree.GetSafeHwnd())
        return;
    const CRect import = ChildRect(IDC_IMPORT_GROUP);
    const CRect reasons = ChildRect(IDC_REASONS_GROUP);
    const CRect button = ChildRect(IDOK);
    const CRect sourceRect = ChildRect(IDC_SOURCE);
    // The import group's left edge serves as the margin on all sides. Layout does not move that
    // edge, so repeated calls do not drift.
    const int margin = import.left;

    const CRect newImport(import.left, import.top, cx - margin, import.bottom);
    // In a client area of 400 by 300 with margin 10 and a button of 75 by 23, the button spans
    // 315-390 by 267-290 and the reasons group ends at 257, one margin above it.
    const CRect newButton(cx - margin - button.Width(), cy - margin - button.Height(), cx - margin, cy - margin);
    const CRect newReasons(reasons.left, reasons.top, cx - margin, cy - button.Height() - 2 * margin);
    const CRect newTree(newReasons.left + margin, newReasons.top + margin + TreeExtraTopInset,
                        newReasons.right - margin, newReasons.bottom - margin);
    const CRect newSource(sourceRect.left, sourceRect.top, newReasons.right - SourceGapToGroup, sourceRect.bottom);

    importGroup->MoveWindow(&newImport);
    source->MoveWindow(&newSource);
    // Moving the button first when growing keeps it from being drawn over by the group box.
    const bool grew = cy > m_lastClientSize.cy;
    if (grew)
        ok->MoveWindow(&newButton);
    reasonsGroup->MoveWindow(&newReasons);
    m_tree.MoveWindow(&newTree);
    // When the window shrinks, the group box gives up its space first and the button then moves
    // into it.
    if (!grew)
        ok->MoveWindow(&newButton);
    m_lastClientSize = CSize(cx, cy);
}

void ImportReportDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    // A minimised window has no client area to lay out, so the controls keep their places.
    if (type != SIZE_MINIMIZED)
        Layout(cx, cy);
}

void ImportReportDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    OUIDialog::OnGetMinMaxInfo(info);
    // Written after the base call, so that these limits are the ones that hold.
    info->ptMinTrackSize.x = MinimumTrackSide;
    info->ptMinTrackSize.y = MinimumTrackSide;
}

BOOL ImportReportDlg::OnEraseBkgnd(CDC* dc)
{
    // The texts and the tree paint their own background; leaving them out keeps them from flickering.
    const int saved = dc->SaveDC();
    // The exclusion is undone by RestoreDC below; otherwise later drawing through this DC would be
    // clipped as well.
    ExcludeChildren(dc, UnerasedIds);
    const BOOL result = OUIDialog::OnEraseBkgnd(dc);
    dc->RestoreDC(saved);
    return result;
}

void ImportReportDlg::RestorePlacement()
{
    RestoreWindowPlacementValue(m_hWnd, LoadResString(IDS_IMPORT_REPORT_RECT));
}

void ImportReportDlg::SavePlacement()
{
    // A report closed while minimised opens maximised next time.
    SaveWindowPlacementValue(m_hWnd, LoadResString(IDS_IMPORT_REPORT_RECT));
}

void ImportReportDlg::OnDestroy()
{
    // The placement is read from the window, so it is saved before the base class handles the
    // destruction.
    SavePlacement();
    OUIDialog::OnDestroy();
}
