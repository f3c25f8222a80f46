/*
 * Shows the disc's slideshows in a swatch that the dialog creates over a hidden frame control, and
 * hands back their order when the window goes. While the window lives the swatch holds the current
 * list; m_slideShows is its starting content and is written again only in OnDestroy. Add
 * Slideshows compares what the swatch shows with the two eligible lists and puts the picked items
 * straight into the swatch. Layout places the children anew after each change of size.
 */
#include "src/slideshow/BurnSlideShowThumbnailDlg.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/ProgramIcon.h"
#include "src/controls/WindowPlacementValue.h"
#include "src/items/AlbumItem.h"
#include "src/slideshow/BurnSlideShowItemsDlg.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/swatch/PhotowellSwatch.h"

BEGIN_MESSAGE_MAP(BurnSlideShowThumbnailDlg, OUIDialog)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_ADD_SLIDESHOWS, OnAddSlideShows)
END_MESSAGE_MAP()

namespace {

// One runner serves all instances; while it is empty the picker runs modally.
BurnSlideShowThumbnailDlg::PickerRunner g_pickerRunner;

// Gives a child's place in the dialog's client coordinates. A missing child gives an empty
// rectangle, so Layout counts it as having no size.
CRect ChildRect(CWnd& dialog, int id)
{
    CRect place(0, 0, 0, 0);
    if (CWnd* child = dialog.GetDlgItem(id)) {
        child->GetWindowRect(&place);
        dialog.ScreenToClient(&place);
    }
    return place;
}

void MoveChild(CWnd& dialog, int id, int left, int top, int width, int height)
{
    if (CWnd* child = dialog.GetDlgItem(id))
        child->MoveWindow(left, top, width, height);
}

} // namespace

BurnSlideShowThumbnailDlg::BurnSlideShowThumbnailDlg(const CPtrArray& slideShows, const CPtrArray& displayedEligible,
                                                     const CPtrArray& allEligible, CWnd* parent)
    : OUIDialog(IDD, parent)
{
    m_slideShows.Append(slideShows);
    m_displayedEligible.Append(displayedEligible);
    m_allEligible.Append(allEligible);
}

BurnSlideShowThumbnailDlg::~BurnSlideShowThumbnailDlg() = default;

void BurnSlideShowThumbnailDlg::SetPickerRunner(PickerRunner runner) { g_pickerRunner = std::move(runner); }

void BurnSlideShowThumbnailDlg::GetSlideShows(CPtrArray& slideShows) const { slideShows.Copy(m_slideShows.Items()); }

BOOL BurnSlideShowThumbnailDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    const CRect frame = ChildRect(*this, IDC_BURN_SWATCH_FRAME);
    m_swatch = new PhotowellSwatch;
    // When the swatch can't be created the pointer goes back to null and the dialog opens without
    // it, which is why the other methods test m_swatch before using it.
    if (!m_swatch->CreateWithMode(this, frame, SwatchMode)) {
        PhotowellSwatch::End(m_swatch);
        m_swatch = nullptr;
    } else {
        m_swatch->SetItems(m_slideShows.Entries());
        m_swatch->SetItemDropsAllowed(TRUE);
    }
    // With no stored place the dialog is centred over its owner, or over the screen if it has
    // none. An owner at left 100 and 1000 wide gives 100 + (1000 - 550) / 2 = 325.
    if (!RestoreWindowPlacementValue(m_hWnd, LoadResString(IDS_BURN_DIALOG_POS))) {
        CRect area(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        if (CWnd* owner = GetParent())
            owner->GetWindowRect(&area);
        MoveWindow(area.left + (area.Width() - MinimumWidth) / 2, area.top + (area.Height() - MinimumHeight) / 2,
                   MinimumWidth, MinimumHeight);
    }
    // Called directly as well, since a move that leaves the size unchanged sends no WM_SIZE and
    // the new swatch would keep the frame's old place.
    Layout();
    return TRUE;
}

void BurnSlideShowThumbnailDlg::Layout()
{
    // WM_SIZE can arrive before the controls exist.
    if (m_hWnd == nullptr || GetDlgItem(IDC_BURN_SWATCH_FRAME) == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // The hidden frame's distance from the left edge is the margin kept all round.
    const int m = ChildRect(*this, IDC_BURN_SWATCH_FRAME).left;
    const CRect cancel = ChildRect(*this, IDCANCEL);
    const CRect ok = ChildRect(*this, IDOK);
    const CRect add = ChildRect(*this, IDC_ADD_SLIDESHOWS);
    const CRect line = ChildRect(*this, IDC_BURN_SWATCH_LINE);
    const int buttonTop = client.bottom - m - cancel.Height();
    const int cancelLeft = client.right - m - cancel.Width();
    MoveChild(*this, IDCANCEL, cancelLeft, buttonTop, cancel.Width(), cancel.Height());
    MoveChild(*this, IDOK, cancelLeft - m - ok.Width(), client.bottom - m - ok.Height(), ok.Width(), ok.Height());
    const int okTop = client.bottom - m - ok.Height();
    const int lineTop = okTop - m - line.Height();
    MoveChild(*this, IDC_BURN_SWATCH_LINE, m, lineTop, client.Width() - 2 * m, line.Height());
    MoveChild(*this, IDC_ADD_SLIDESHOWS, m, okTop, add.Width(), add.Height());
    // A very small client area would make these sizes negative, hence the lower limit of 0.
    if (m_swatch != nullptr && m_swatch->GetSafeHwnd() != nullptr)
        m_swatch->MoveWindow(m, m, std::max(0, client.Width() - 2 * m), std::max(0, lineTop - m - m));
}

void BurnSlideShowThumbnailDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    Layout();
}

BOOL BurnSlideShowThumbnailDlg::OnEraseBkgnd(CDC* dc)
{
    // The swatch paints all of its area.
    if (m_swatch != nullptr && m_swatch->GetSafeHwnd() != nullptr) {
        CRect place;
        m_swatch->GetWindowRect(&place);
        ScreenToClient(&place);
        dc->ExcludeClipRect(&place);
    }
    return OUIDialog::OnEraseBkgnd(dc);
}

void BurnSlideShowThumbnailDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    OUIDialog::OnGetMinMaxInfo(info);
    info->ptMinTrackSize.x = MinimumWidth;
    info->ptMinTrackSize.y = MinimumHeight;
}

BOOL BurnSlideShowThumbnailDlg::PreTranslateMessage(MSG* msg)
{
    // The swatch's keys (Delete, the arrows) are its own, not the dialog's.
    if (m_swatch != nullptr && m_swatch->GetSafeHwnd() != nullptr && m_swatch->PreTranslateMessage(msg))
        return TRUE;
    return OUIDialog::PreTranslateMessage(msg);
}

void BurnSlideShowThumbnailDlg::GetShownItems(ItemArray& items) const
{
    // The result replaces what the array held. Swatch entries without an album item are left out.
    items.RemoveAll();
    PhotowellMode* mode = m_swatch != nullptr ? m_swatch->GetPhotowellMode() : nullptr;
    if (mode == nullptr) {
        for (INT_PTR i = 0; i < m_slideShows.GetSize(); ++i)
            items.Add(m_slideShows[i]);
        return;
    }
    for (int i = 0; i < mode->GetItemCount(); ++i)
        if (AlbumItem* item = mode->GetItem(i)->GetAlbumItem())
            items.Add(item);
}

void BurnSlideShowThumbnailDlg::OnAddSlideShows()
{
    ItemArray shown, displayed, all;
    // The list comes from the swatch because m_slideShows doesn't yet know of items moved, added
    // or removed there.
    GetShownItems(shown);
    for (INT_PTR i = 0; i < m_displayedEligible.GetSize(); ++i)
        displayed.Add(m_displayedEligible[i]);
    for (INT_PTR i = 0; i < m_allEligible.GetSize(); ++i)
        all.Add(m_allEligible[i]);
    BurnSlideShowItemsDlg picker;
    if (!picker.SetItemLists(shown, displayed, all))
        return;
    const INT_PTR answer = g_pickerRunner ? g_pickerRunner(picker) : picker.DoModal();
    if (answer != IDOK)
        return;
    // Slideshows the disc holds already are not added twice.
    ItemArray added;
    picker.AddPickedItemsToSwatch(shown, m_swatch, added);
}

void BurnSlideShowThumbnailDlg::OnDestroy()
{
    // The placement and the shown items are read while the windows still exist. DoModal destroys
    // the window before it returns, so this is where GetSlideShows gets its result. It happens
    // after Cancel too, so a caller has to check the answer first.
    SaveWindowPlacementValue(m_hWnd, LoadResString(IDS_BURN_DIALOG_POS));
    if (m_swatch != nullptr) {
        ItemArray shown;
        GetShownItems(shown);
        m_slideShows.Assign(shown);
    }
    m_swatch = nullptr; // the frame frees itself with its window
    OUIDialog::OnDestroy();
}
