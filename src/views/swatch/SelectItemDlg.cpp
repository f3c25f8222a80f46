/*
 * Lets the user check album items from one of two candidate lists and hands back the checked ones.
 * SetItemLists filters the candidates before the dialog opens, OnInitDialog creates the picker
 * swatch and shows a first list, and FillList switches lists and clears the checks. While the
 * dialog is open m_shownItems holds the displayed list; OnDestroy replaces it with the checked
 * items, which AddPickedItemsToSwatch then reads. The dialog owns the picker and has to end it
 * while its window still exists.
 */
#include "src/views/swatch/SelectItemDlg.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/views/LumivaultView.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/commands/CmdSelectItemSwatchMode.h"
#include "src/views/commands/CmdSwatchMode.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "src/views/swatch/PhotowellSwatchMode.h"
#include "src/views/swatch/SelectItemSwatchMode.h"

namespace {

// The items of the list that the sorted list does not hold, in their order.
void CopyMissing(const SelectItemDlg::ItemArray& from, const std::vector<AlbumItem*>& sortedExisting,
                 SelectItemDlg::ItemArray& out)
{
    // The output must be a different array from the source, or this would empty the source too.
    out.RemoveAll();
    // The grow step equals the source's size, so one allocation is enough for everything that can
    // be added.
    out.SetSize(0, from.GetSize());
    for (INT_PTR i = 0; i < from.GetSize(); ++i)
        if (!std::binary_search(sortedExisting.begin(), sortedExisting.end(), from[i]))
            out.Add(from[i]);
}

SelectItemSwatchMode* PickerModeOf(PhotowellSwatch* picker)
{
    // Null when there is no picker, no mode yet, or a mode of another class.
    return picker != nullptr ? dynamic_cast<SelectItemSwatchMode*>(picker->GetPhotowellMode()) : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(SelectItemDlg, CDialog)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_WM_GETMINMAXINFO()
ON_BN_CLICKED(IDC_CHECK_ALL, OnSelectAll)
ON_BN_CLICKED(IDC_CHECK_NONE, OnDeselectAll)
ON_BN_CLICKED(IDC_ADD_PHOTOS, OnAddPhotos)
ON_BN_CLICKED(IDC_WHOLE_ALBUM, OnSourceChanged)
ON_BN_CLICKED(IDC_SEARCH_RESULTS, OnSourceChanged)
END_MESSAGE_MAP()

SelectItemDlg::SelectItemDlg() : CDialog(IDD_SELECT_ITEM) {}

SelectItemDlg::~SelectItemDlg()
{
    // Only a picker that has no window is left to delete here; one with a window is ended in
    // OnDestroy.
    if (m_picker != nullptr && m_picker->GetSafeHwnd() == nullptr)
        delete m_picker;
    m_picker = nullptr;
}

// Call it before the dialog opens, because OnInitDialog picks its first list by whether any search
// results remain. With A existing, a search of A, B and an album of A, B, C, the lists become B
// and B, C.
BOOL SelectItemDlg::SetItemLists(const ItemArray& existing, const ItemArray& search, const ItemArray& album)
{
    // Sorted by address, so that each candidate is looked up rather than compared with them all.
    std::vector<AlbumItem*> sorted(existing.GetData(), existing.GetData() + existing.GetSize());
    std::sort(sorted.begin(), sorted.end());
    CopyMissing(search, sorted, m_searchResults);
    CopyMissing(album, sorted, m_wholeAlbum);
    return TRUE;
}

void SelectItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ADD_PHOTOS, m_addButton);
    DDX_Control(pDX, IDC_CHECK_ALL, m_selectAllButton);
    DDX_Control(pDX, IDC_CHECK_NONE, m_deselectAllButton);
    DDX_Control(pDX, IDCANCEL, m_cancelButton);
    // The exchanged value is the position in the radio group, 0 for the whole album and 1 for the
    // search results, which FillList and OnSourceChanged rely on.
    DDX_Radio(pDX, IDC_WHOLE_ALBUM, m_sourceChoice);
    DDX_Text(pDX, IDC_PICKED_COUNT, m_countText);
}

BOOL SelectItemDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWinApp* app = AfxGetApp()) {
        HICON icon = app->LoadIcon(IDR_MAINFRAME);
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    CString title;
    GetTitle(title);
    SetWindowText(title);
    CString label;
    GetAddButtonText(label);
    if (CWnd* add = GetDlgItem(IDC_ADD_PHOTOS))
        add->SetWindowText(label);
    // The placeholder control marks where the picker starts; Layout soon gives it its real size.
    CRect frame(0, 0, 0, 0);
    if (CWnd* placeholder = GetDlgItem(IDC_PICKER_FRAME)) {
        placeholder->GetWindowRect(&frame);
        ScreenToClient(&frame);
    }
    // The picker has to exist before a list is shown, since FillList hands the items to it. A null
    // picker is allowed, and the later steps skip it.
    m_picker = CreatePicker(frame);
    if (!m_searchResults.IsEmpty())
        ShowSearchResults();
    else
        ShowWholeAlbum();
    Layout();
    return TRUE;
}

void SelectItemDlg::FillList(int source)
{
    const ItemArray& list = source == SearchResults ? m_searchResults : m_wholeAlbum;
    m_sourceChoice = source == SearchResults ? 1 : 0;
    m_shownItems.Copy(list);
    if (m_picker != nullptr)
        m_picker->SetItems(m_shownItems);
    // The second number is the whole album's count even while search results are shown: 12 results
    // from an album of 300 give 12 and 300. Neither includes items that SetItemLists filtered out.
    m_countText.Format(LoadResString(IDS_OUT_OF_PHOTOS_SHOWN), static_cast<long>(m_shownItems.GetSize()),
                       static_cast<long>(m_wholeAlbum.GetSize()));
    // A new list starts with nothing checked or selected.
    SetChecksAndSelection(FALSE);
    // Pushes the new choice and count into the controls, which needs a window.
    if (m_hWnd != nullptr)
        UpdateData(FALSE);
}

// The two commands set whole sets, so for FALSE the lists stay empty and both sets are cleared.
void SelectItemDlg::SetChecksAndSelection(BOOL all)
{
    SelectItemSwatchMode* mode = PickerModeOf(m_picker);
    if (mode == nullptr)
        return;
    PhotowellModeItemList cells;
    SelectItemSwatchModeItemList checks;
    if (all)
        for (int i = 0; i < mode->GetItemCount(); ++i) {
            cells.Add(mode->GetItem(i));
            // The cast relies on PickerModeOf having checked the mode's class.
            checks.Add(static_cast<SelectItemSwatchModeItem*>(mode->GetItem(i)));
        }
    // One session carries both changes, so that checks and selection are carried out together. The
    // orders mirror each other: checks come before the selection when setting, and after it when
    // clearing.
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_THUMBNAIL_CHECK_SELECTION);
    if (all) {
        session->Add(new CmdSelectItemSwatchModeCheckSelectionSet(mode, IDS_THUMBNAIL_CHECK_SELECTION, FALSE, checks),
                     TRUE);
        session->Add(new CmdPhotowellModeSelectionSet(mode, IDS_SELECTION, cells, FALSE, FALSE), TRUE);
    } else {
        session->Add(new CmdPhotowellModeSelectionSet(mode, IDS_SELECTION, cells, FALSE, FALSE), TRUE);
        session->Add(new CmdSelectItemSwatchModeCheckSelectionSet(mode, IDS_THUMBNAIL_CHECK_SELECTION, FALSE, checks),
                     TRUE);
    }
    session->Do();
}

void SelectItemDlg::OnSourceChanged()
{
    // Fetches the radio button just clicked; without it the test below would see the previous
    // choice.
    UpdateData(TRUE);
    if (m_sourceChoice == 0)
        ShowWholeAlbum();
    else
        ShowSearchResults();
}

void SelectItemDlg::OnSelectAll()
{
    SetChecksAndSelection(TRUE);
}

void SelectItemDlg::OnDeselectAll()
{
    SetChecksAndSelection(FALSE);
}

void SelectItemDlg::OnAddPhotos()
{
    // The checked items are not collected here but in OnDestroy, as the window goes.
    EndDialog(IDOK);
}

void SelectItemDlg::OnDestroy()
{
    // The dialog gets this message before its child windows are destroyed, so the picker's mode
    // can still be read. The checks must be copied before End, which takes the picker and its mode
    // away. This also runs on Cancel, so a caller has to look at the dialog's result before using
    // the list.
    if (m_picker != nullptr) {
        m_shownItems.RemoveAll();
        if (SelectItemSwatchMode* mode = PickerModeOf(m_picker)) {
            const Selection<SelectItemSwatchModeItem>* checks = mode->GetCheckSelection();
            for (int i = 0; i < checks->GetCount(); ++i)
                m_shownItems.Add(checks->GetAt(i)->GetAlbumItem());
        }
        PhotowellSwatch::End(m_picker);
        // Makes Layout, OnEraseBkgnd and the destructor pass over the picker from here on.
        m_picker = nullptr;
    }
    CDialog::OnDestroy();
}

void SelectItemDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CDialog::OnGetMinMaxInfo(info);
    // Set after the base call, so that the base cannot overwrite the limits.
    info->ptMinTrackSize.x = MinimumWidth;
    info->ptMinTrackSize.y = MinimumHeight;
}

void SelectItemDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // Size messages that arrive before the picker exists do nothing; OnInitDialog calls Layout
    // itself.
    Layout();
}

BOOL SelectItemDlg::OnEraseBkgnd(CDC* dc)
{
    // The photowell paints itself whole; erasing under it first would only flicker.
    if (m_picker != nullptr && m_picker->GetSafeHwnd() != nullptr) {
        CRect place;
        m_picker->GetWindowRect(&place);
        ScreenToClient(&place);
        dc->ExcludeClipRect(place.left, place.top, place.right, place.bottom);
    }
    return CDialog::OnEraseBkgnd(dc);
}

void SelectItemDlg::Layout()
{
    if (m_hWnd == nullptr || m_picker == nullptr || m_picker->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // A client area of 600 by 400 gives a picker from (10, 10) to (480, 390) and leaves a band 120
    // wide on its right.
    const CRect picker(10, 10, client.right - 120, client.bottom - 10);
    m_picker->MoveWindow(&picker);
    // Returns a control and its place in dialog coordinates, the ones SetWindowPos expects for a
    // child window.
    auto placeOf = [this](int id, CRect& out) {
        CWnd* control = GetDlgItem(id);
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        if (control == nullptr)
            return static_cast<CWnd*>(nullptr);
        control->GetWindowRect(&out);
        ScreenToClient(&out);
        return control;
    };
    // The three buttons keep their spacing and move together so the first is level with the picker.
    CRect first;
    if (placeOf(IDC_ADD_PHOTOS, first) != nullptr) {
        // Measured before any button moves. If the first is at 40 and the second at 70, dy is -30
        // and they go to 10 and 40; on the next call dy is 0, so repeated layouts do not drift.
        const int dy = picker.top - first.top;
        for (int id : {IDC_ADD_PHOTOS, IDC_CHECK_ALL, IDC_CHECK_NONE}) {
            CRect place;
            if (CWnd* button = placeOf(id, place))
                button->SetWindowPos(nullptr, client.right - 20 - place.Width(), place.top + dy, 0, 0,
                                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    CRect cancel;
    if (CWnd* button = placeOf(IDCANCEL, cancel))
        button->SetWindowPos(nullptr, client.right - 20 - cancel.Width(), picker.bottom - cancel.Height(), 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The radio buttons and the count, as a block as wide as the wider radio button, centred in
    // the band right of the picker.
    CRect whole, search;
    placeOf(IDC_WHOLE_ALBUM, whole);
    placeOf(IDC_SEARCH_RESULTS, search);
    const int width = std::max(whole.Width(), search.Width());
    // With the picker's edge at 480, a client width of 600 and a block 90 wide, this gives 480 +
    // (120 - 90) / 2 = 495.
    const int left = picker.right + (client.right - picker.right - width) / 2;
    for (int id : {IDC_WHOLE_ALBUM, IDC_SEARCH_RESULTS, IDC_PICKED_COUNT}) {
        CRect place;
        if (CWnd* control = placeOf(id, place))
            control->SetWindowPos(nullptr, left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Repaints the places the controls have left; OnEraseBkgnd keeps the picker's area out of the
    // erasing.
    Invalidate(TRUE);
}

// Takes over the swatch: on failure it is ended here, so the caller must go on with the returned
// pointer and not the one it passed in.
PhotowellSwatch* SelectItemDlg::CreatePickerSwatch(FixedModeSwatch* swatch, const CRect& rect)
{
    if (!swatch->CreateSwatch(this, rect)) {
        PhotowellSwatch::End(swatch);
        return nullptr;
    }
    return swatch;
}

// Meant for after the dialog has closed, when m_shownItems holds the checked items. The added list
// is filled even if no swatch can take the items: with A and B checked and B held, it contains A.
// It must not be the same array as the held list, which would be emptied first.
void SelectItemDlg::AddPickedItemsToSwatch(const ItemArray& held, PhotowellSwatch* swatch, ItemArray& added) const
{
    added.RemoveAll();
    for (INT_PTR i = 0; i < m_shownItems.GetSize(); ++i) {
        bool holds = false;
        for (INT_PTR j = 0; j < held.GetSize() && !holds; ++j)
            holds = held[j] == m_shownItems[i];
        if (!holds)
            added.Add(m_shownItems[i]);
    }
    // Only a swatch in the plain mode receives the items, and an empty addition runs no command.
    auto* mode = swatch != nullptr ? dynamic_cast<PhotowellSwatchMode*>(swatch->GetPhotowellMode()) : nullptr;
    if (mode == nullptr || added.GetSize() == 0)
        return;
    Kernel::CPtr<CmdPhotowellSwatchModeItemAdd> add(new CmdPhotowellSwatchModeItemAdd(mode, IDS_ADD_ITEMS, FALSE, added));
    add->Do();
}
