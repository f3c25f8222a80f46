/*
 * Runs the modal print sheet: property pages on the left, a live preview on the right, with a page
 * text and a command bar below it. Changes to the photos, whether from the picker or noticed by a
 * timer in the swatch of the third page, go through SetItems, which hands the list to the print
 * job and then refreshes preview, text and buttons. The sheet holds counted references to its
 * items but none to the job, so the job must outlive it. Resizing restacks the controls from the
 * bottom edge upwards.
 */
#include "src/output/PrintPropSheet.h"

#include "outside/common/AppRegistry.h"
#include "outside/common/GuiFont.h"
#include "outside/common/Registry.h"
#include "outside/ui/MouseWheel.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/controls/FrameControl.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/controls/AskAgainDlg.h"
#include "src/controls/ProgramIcon.h"
#include "src/controls/ResizableSheet.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/output/PrintDlgPages.h"
#include "src/output/PrintInfo.h"
#include "src/output/PrintJobItemsDlg.h"
#include "src/output/PrintPropSheetPreview.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/views/LumivaultView.h"
#include "src/views/commands/CmdSwatchMode.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/swatch/PhotowellSwatchMode.h"
#include "src/views/swatch/PhotowellSwatch.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(PrintPropSheet, CPropertySheet)

namespace {

// Both runners are shared by all sheets. While one is set, it is called in place of the dialog's
// DoModal and its result is taken as the answer.
PrintPropSheet::PickerRunner g_pickerRunner = nullptr;
PrintPropSheet::QuestionRunner g_questionRunner = nullptr;

// Appends without clearing the target. Null entries are copied too, so both lists keep the same
// positions and counts.
void AddReferences(PrintPropSheet::ItemArray& to, const PrintPropSheet::ItemArray& from)
{
    for (INT_PTR i = 0; i < from.GetSize(); ++i) {
        if (from[i] != nullptr)
            from[i]->AddRef();
        to.Add(from[i]);
    }
}

// The list is emptied as well, so no pointer stays behind whose reference has been given up.
void ReleaseAll(PrintPropSheet::ItemArray& items)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (items[i] != nullptr)
            items[i]->Release();
    items.RemoveAll();
}

// The child's rectangle in the parent's client coordinates. A null child gives an empty rectangle,
// which lets callers do their sums without a check of their own.
CRect ChildRect(CWnd& parent, HWND child)
{
    CRect rect;
    if (child == nullptr)
        return rect;
    ::GetWindowRect(child, &rect);
    parent.ScreenToClient(&rect);
    return rect;
}

struct BarButton {
    UINT command;
    UINT picture;
};
// The order here is the order of the buttons on the bar, from left to right.
constexpr BarButton kBarButtons[] = {
    {PrintPropSheet::PreviousPage, IDB_PRINT_PREVIOUS_PAGE}, {PrintPropSheet::NextPage, IDB_PRINT_NEXT_PAGE},
    {PrintPropSheet::SinglePage, IDB_PRINT_SINGLE_PAGE},     {PrintPropSheet::FacingPages, IDB_PRINT_FACING_PAGES},
    {PrintPropSheet::ZoomOut, IDB_PRINT_ZOOM_OUT},           {PrintPropSheet::ZoomIn, IDB_PRINT_ZOOM_IN},
};

// Null when no document is open, so callers have to check the result.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

} // namespace

void PrintPropSheet::SetPickerRunner(PickerRunner runner) { g_pickerRunner = runner; }
void PrintPropSheet::SetQuestionRunner(QuestionRunner runner) { g_questionRunner = runner; }

PrintPropSheet::PrintPropSheet(AlbumItem* printJobItem, PrintInfo* job, const ItemArray& items,
                               const ItemArray& displayed, const ItemArray& album)
    : CPropertySheet(IDS_PRINT_PHOTOS, nullptr, 0), m_printJobItem(printJobItem), m_job(job)
{
    // These flags give the sheet a Help button and take away the Apply button.
    m_psh.dwFlags |= PSH_HASHELP | PSH_NOAPPLYNOW;
    if (m_printJobItem != nullptr)
        m_printJobItem->AddRef();
    // Each list takes its own references, so an item that stands in several lists is counted once
    // for each of them.
    AddReferences(m_items, items);
    AddReferences(m_displayedItems, displayed);
    AddReferences(m_albumItems, album);
}

// Gives back the references taken for the items and deletes the hidden print view made by
// CreatePreview. The job is left alone, since the sheet took no reference to it.
PrintPropSheet::~PrintPropSheet()
{
    if (m_printJobItem != nullptr)
        m_printJobItem->Release();
    ReleaseAll(m_items);
    ReleaseAll(m_displayedItems);
    ReleaseAll(m_albumItems);
    delete m_printView;
}

INT_PTR PrintPropSheet::DoModalWithPages(CPropertyPage* page1, CPropertyPage* page2, CPropertyPage* page3)
{
    // Null pages are skipped and later ones move up. GetItemsSwatch looks for the Items page at
    // index 2, so if page2 is null, page3 lands at index 1 and its swatch is not found.
    for (CPropertyPage* page : {page1, page2, page3})
        if (page != nullptr)
            AddPage(page);
    MakeSheetResizable(*this);
    return DoModal();
}

// RestorePlacement and SavePlacement both use this string as the name of the stored placement, so
// the two must go on agreeing on it.
UINT PrintPropSheet::GetPlacementNameId() const { return IDS_PRINT_DLG; }

PrintPropSheetPreview* PrintPropSheet::CreatePreviewView() { return new PrintPropSheetPreview(this); }

void PrintPropSheet::CreateAddPhotosButton()
{
    HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
    // The button borrows Cancel's size and row, moves to the left edge of the tabs and grows by 20
    // pixels. With Cancel from 300 to 375 and the tabs at 10, it spans 10 to 105.
    CRect rect = ChildRect(*this, cancel);
    const CRect tabs = ChildRect(*this, GetTabControl());
    rect.OffsetRect(tabs.left - rect.left, 0);
    rect.right += 20;
    if (m_addPhotosButton.Create(u"Button", LoadResString(IDS_TAB_ADD_PHOTOS), WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, this,
                                 AddPhotosId) &&
        cancel != nullptr)
        m_addPhotosButton.SendMessage(WM_SETFONT, ::SendMessage(cancel, WM_GETFONT, 0, 0), TRUE);
}

// The order matters: the base class creates the tabs and standard buttons, the preview is placed
// beside the pages, and the text and the command bar take their positions from the preview.
BOOL PrintPropSheet::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    SetProgramIcon(*this);
    CreatePreview();
    CreateAddPhotosButton();
    CRect frame = m_previewView != nullptr ? ChildRect(*this, m_previewView->m_hWnd) : CRect(0, 0, 100, 100);
    const CRect ok = ChildRect(*this, ::GetDlgItem(m_hWnd, IDOK));
    // As high as the OK button, but at least 14 pixels, which also covers a missing OK button.
    const CRect textRect(frame.left, frame.bottom + Margin, frame.right, frame.bottom + Margin + std::max(14, ok.Height()));
    if (m_pageText.Create(u"Static", u"", WS_CHILD | WS_VISIBLE | SS_CENTER, textRect, this, PageTextId))
        m_pageText.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(OCGuiFont::Instance()->GetSafeHandle()), TRUE);
    CreateCommandBar(CRect(frame.left, textRect.bottom + Margin, frame.right, textRect.bottom + Margin + CommandBarHeight));
    UpdateCommandStates();
    UpdatePageText();
    // Restoring comes before the layout, so that the controls are arranged for the final size. The
    // explicit LayoutControls call covers the case where restoring changes no size and so brings
    // no WM_SIZE.
    RestorePlacement();
    LayoutControls();
    // The timer polls the swatch of the Items page; see OnItemCountTimer.
    SetTimer(ItemCountTimer, TimerPeriod, nullptr);
    return result;
}

void PrintPropSheet::CreatePreview()
{
    const RECT& pages = GetPageFrame();
    CRect client;
    GetClientRect(&client);
    // The preview starts to the right of the page frame and leaves room for the command bar below.
    // It is at least 50 pixels high, even when the frame is very low.
    const CRect place(pages.right + Margin, pages.top, pages.right + Margin + PreviewWidth,
                      std::max<LONG>(pages.top + 50, pages.bottom - CommandBarHeight - Margin));
    m_previewView = CreatePreviewView();
    if (m_previewView == nullptr)
        return;
    if (!m_previewView->Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL, place, this,
                               PreviewViewId)) {
        // The pointer is cleared so that the rest of the sheet takes the preview as absent; the
        // methods that use it test for null.
        delete m_previewView;
        m_previewView = nullptr;
        return;
    }
    // The job is told that it is previewing before the print view is attached to the preview.
    if (m_job != nullptr)
        m_job->SetPreviewing(TRUE);
    // The hidden album view prints the job for the preview; it needs no window of its own.
    m_printView = new LumivaultView;
    m_printView->SetPrintInfo(m_job);
    // Without a job there is nothing to print, so the preview gets no print view.
    if (m_job != nullptr)
        m_previewView->SetPrintView(m_printView);
    m_previewView->Invalidate(TRUE);
}

void PrintPropSheet::CreateCommandBar(const CRect& place)
{
    m_commandBar = std::make_unique<ThemeBtnBarWnd>();
    // On failure the bar object stays, but without a window or buttons. LayoutControls therefore
    // tests the window handle as well as the pointer.
    if (!m_commandBar->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, place, this, CommandBarId))
        return;
    m_commandBar->OpenTheme();
    int x = 12;
    // Button centres lie 28 pixels apart, starting at x = 14: the second is at 42, and Reset
    // Images, as the seventh, at 182.
    auto add = [&](UINT command, UINT picture) {
        auto* button = new ThemeBtn;
        button->Create(m_commandBar.get(), command, picture, u"PNG");
        button->SetCentre(CPoint(x + 2, CommandBarHeight / 2));
        m_commandBar->AddButton(button);
        x += 28;
    };
    for (const BarButton& entry : kBarButtons)
        add(entry.command, entry.picture);
    // The button exists only for sheets that can reset images. Elsewhere EnableResetImages finds
    // no button and does nothing.
    if (HasResetImages())
        add(ResetImages, IDB_PRINT_RESET_IMAGES);
    m_commandBar->Invalidate(TRUE);
}

// Raises or lowers the smallest height to suit this page. It needs the windows of both page and
// sheet, because it measures them on the screen.
void PrintPropSheet::AdjustMinHeightToPage(CPropertyPage* page)
{
    if (page == nullptr || page->m_hWnd == nullptr || m_hWnd == nullptr)
        return;
    CRect sheet, pageRect;
    GetWindowRect(&sheet);
    page->GetWindowRect(&pageRect);
    // A first estimate from the page's height and its distance from the sheet's top: a page 300
    // high that starts 60 below the top gives 540.
    m_minTrackSize.cy = pageRect.Height() + 4 * (pageRect.top - sheet.top);
    // Never so small that the page's foot and the buttons below it are cut off.
    const CRect ok = ChildRect(*this, ::GetDlgItem(m_hWnd, IDOK));
    CRect client;
    GetClientRect(&client);
    // Space needed under the page: the button row, a margin above and below it, and the height
    // that the window's frame and caption take from the client area.
    const int below = std::max<int>(0, ok.Height()) + 2 * Margin + (sheet.Height() - client.Height());
    m_minTrackSize.cy = std::max<LONG>(m_minTrackSize.cy, pageRect.bottom - sheet.top + below);
    // The move applies the new smallest size to a sheet that is smaller.
    MoveWindow(sheet.left, sheet.top, std::max<int>(sheet.Width(), m_minTrackSize.cx),
               std::max<int>(sheet.Height(), m_minTrackSize.cy), TRUE);
}

void PrintPropSheet::RestorePlacement()
{
    // Width and height are compared separately, so the default size passed on is never below the
    // smallest size in either direction.
    RestoreSheetPlacement(*this, LoadResString(GetPlacementNameId()),
                          CSize(std::max(m_minTrackSize.cx, m_defaultSize.cx), std::max(m_minTrackSize.cy, m_defaultSize.cy)));
}

void PrintPropSheet::SavePlacement() { StoreSheetPlacement(*this, LoadResString(GetPlacementNameId())); }

// Works from the bottom up: first the button row and command bar, then the text above the bar,
// then the preview above the text. Each step measures what the one before has moved, so the order
// must stay.
void PrintPropSheet::LayoutControls()
{
    // WM_SIZE can arrive while the sheet is still being created, before there is a bar to arrange.
    if (!m_commandBar || m_commandBar->m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // SWP_NOSIZE makes the zero width and height in the call below count for nothing; only the
    // position changes.
    constexpr UINT flags = SWP_NOCOPYBITS | SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE;
    // Each of these keeps its left edge and has its bottom one margin above the client's bottom.
    // Buttons the sheet does not have are skipped.
    for (UINT id : {AddPhotosId, static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDHELP), CommandBarId}) {
        HWND child = ::GetDlgItem(m_hWnd, static_cast<int>(id));
        if (child == nullptr)
            continue;
        const CRect rect = ChildRect(*this, child);
        ::SetWindowPos(child, nullptr, rect.left, client.bottom - Margin - rect.Height(), 0, 0, flags);
    }
    const CRect bar = ChildRect(*this, m_commandBar->m_hWnd);
    CRect text = ChildRect(*this, m_pageText.m_hWnd);
    text = CRect(text.left, bar.top - Margin - text.Height(), client.right - Margin, bar.top - Margin);
    m_pageText.MoveWindow(&text, TRUE);
    m_commandBar->MoveWindow(bar.left, bar.top, client.right - Margin - bar.left, bar.Height(), TRUE);
    if (m_previewView != nullptr && m_previewView->m_hWnd != nullptr) {
        const CRect preview = ChildRect(*this, m_previewView->m_hWnd);
        // The preview keeps its top left corner and takes the remaining space, at least 10 pixels
        // each way, so a tiny sheet cannot give it a negative size.
        m_previewView->MoveWindow(preview.left, preview.top, std::max(10, static_cast<int>(client.right - Margin - preview.left)),
                                  std::max(10, static_cast<int>(text.top - Margin - preview.top)), TRUE);
    }
    const CRect ok = ChildRect(*this, ::GetDlgItem(m_hWnd, IDOK));
    // The page frame is stretched or shrunk to end one margin above OK; without an OK button it
    // stays as it is.
    if (!ok.IsRectEmpty()) {
        RECT pages = GetPageFrame();
        pages.bottom = ok.top - Margin;
        SetPageFrame(pages);
    }
}

void PrintPropSheet::RegeneratePreview()
{
    if (m_previewView != nullptr)
        m_previewView->Regenerate();
}

void PrintPropSheet::RefreshPreview()
{
    if (m_previewView == nullptr)
        return;
    m_previewView->Refresh();
    // The text follows the refresh because it reads the current page from the preview and the
    // count from the job.
    UpdatePageText();
}

// Asks for a repaint only; the page text and the buttons are left as they are.
void PrintPropSheet::InvalidatePreview()
{
    if (m_previewView != nullptr && m_previewView->m_hWnd != nullptr)
        m_previewView->Invalidate(TRUE);
}

// To be called after each change of page, zoom or number of pages shown, as the buttons do not
// follow the preview by themselves.
void PrintPropSheet::UpdateCommandStates()
{
    if (!m_commandBar)
        return;
    const PrintPropSheetPreview* preview = m_previewView;
    const CPrintInfo* info = preview != nullptr ? preview->GetPreviewInfo() : nullptr;
    // Zoom runs from 0 to 2. The one-page and two-page buttons work only at 0, Zoom Out is off at
    // 0 and Zoom In is off at 2.
    const UINT zoom = preview != nullptr ? preview->GetZoomState() : 0;
    const UINT current = preview != nullptr ? preview->GetCurrentPage() : 0;
    // The last visible page is current + shown - 1. With pages 3 and 4 on show, Next stays enabled
    // only while the last page is above 4.
    const UINT shown = preview != nullptr ? preview->GetPagesShown() : 0;
    auto set = [&](UINT command, bool enabled, bool checked) {
        ThemeBtn* button = m_commandBar->GetButton(command);
        if (button == nullptr)
            return;
        // Only the disabled and checked bits are rebuilt; other state bits of the button survive.
        UINT state = button->GetState() & ~(ThemeBtn::StateDisabled | ThemeBtn::StateChecked);
        if (!enabled)
            state |= ThemeBtn::StateDisabled;
        if (checked)
            state |= ThemeBtn::StateChecked;
        button->SetState(state);
    };
    set(NextPage, info != nullptr && current + shown - 1 < info->GetMaxPage(), false);
    set(PreviousPage, info != nullptr && info->GetMinPage() < current, false);
    set(SinglePage, preview != nullptr && zoom == 0, shown == 1);
    set(FacingPages, preview != nullptr && zoom == 0, shown == 2);
    set(ZoomIn, preview != nullptr && zoom != 2, false);
    set(ZoomOut, preview != nullptr && zoom != 0, false);
}

void PrintPropSheet::UpdatePageText()
{
    if (m_pageText.m_hWnd == nullptr)
        return;
    const long count = m_job != nullptr ? m_job->GetPageCount() : 0;
    const long current = m_previewView != nullptr ? static_cast<long>(m_previewView->GetCurrentPage()) : 0;
    CString text;
    // The two-page wording needs a second page that exists. Two pages shown from 3 of 8 give 3, 4
    // and 8; from 7 of 7 the text falls back to the one-page form.
    if (m_previewView != nullptr && m_previewView->GetZoomState() == 0 && m_previewView->GetZoomOutPages() == 2 &&
        current + 1 <= count)
        text.Format(LoadResString(IDS_PAGES_OF), current, current + 1, count);
    else
        text.Format(LoadResString(IDS_PAGE_OF), current, count);
    m_pageText.SetWindowText(text);
}

void PrintPropSheet::EnableResetImages(BOOL enable)
{
    if (!m_commandBar)
        return;
    if (ThemeBtn* button = m_commandBar->GetButton(ResetImages))
        button->SetState(enable ? button->GetState() & ~ThemeBtn::StateDisabled : button->GetState() | ThemeBtn::StateDisabled);
}

// Replaces the photos in the sheet and in the job. The caller's list may hold plain pointers,
// since the sheet takes its own references here.
void PrintPropSheet::SetItems(const ItemArray& items)
{
    ItemArray copy;
    // New references come before the old ones are released; otherwise an item in both lists could
    // be destroyed in between. The references then pass to m_items with the pointers, so copy must
    // not be released.
    AddReferences(copy, items);
    ReleaseAll(m_items);
    m_items.Copy(copy);
    if (m_job != nullptr)
        m_job->SetItems(m_items, TRUE);
    EnableResetImages(FALSE);
    RefreshPreview();
    UpdateCommandStates();
}

// Null while there are fewer than three pages, when the third is of another type, or when that
// page has no swatch. Callers must allow for each case.
CWnd* PrintPropSheet::GetItemsSwatch() const
{
    auto* items = GetPageCount() >= 3 ? dynamic_cast<PrintDlgItems*>(GetPage(2)) : nullptr;
    return items != nullptr ? items->GetSwatch() : nullptr;
}

void PrintPropSheet::AddPhotos()
{
    auto* swatch = static_cast<PhotowellSwatch*>(GetItemsSwatch());
    PrintJobItemsDlg picker;
    // No picker is shown when it does not accept the lists.
    if (!picker.SetItemLists(m_items, m_displayedItems, m_albumItems))
        return;
    const INT_PTR answer = g_pickerRunner != nullptr ? g_pickerRunner(picker) : picker.DoModal();
    if (answer != IDOK)
        return;
    // The swatch of the Items page shows the new photos at once.
    ItemArray added;
    picker.AddPickedItemsToSwatch(m_items, swatch, added);
    ItemArray all;
    // The old photos keep their order and the new ones follow. This list borrows the pointers that
    // m_items still holds until SetItems has taken its references.
    all.Copy(m_items);
    all.Append(added);
    SetItems(all);
}

// TRUE lets printing go on: the warning is switched off, the directions agree, or the user
// answered OK. Without a user there is no stored setting, so a mismatch brings up the question.
BOOL PrintPropSheet::CheckFixedSizeOrientation()
{
    CurrentUser* user = User();
    if (user != nullptr && !user->GetFixedSizePrintWarning())
        return TRUE;
    const O2DDblSize size = m_job != nullptr ? m_job->GetFixedSize() : O2DDblSize();
    const bool square = size.cy == size.cx;
    const bool landscape = !square && size.cy < size.cx;
    CRect page, printable;
    CPoint offset;
    int dpiX = 0, dpiY = 0;
    if (m_job != nullptr)
        m_job->GetPrinterRects(page, printable, offset, dpiX, dpiY);
    const LONG width = printable.Width(), height = printable.Height();
    // A size of 6 x 4 passes on an area 3000 x 2000 but not on 2000 x 3000. A square size passes
    // only on a square area, and a square area only with a square size.
    if ((square && width == height) || (landscape && width > height) || (!square && !landscape && width < height))
        return TRUE;
    AskAgainDlg question(nullptr, IDS_PRINT_FIXED_SIZE, IDS_FIXED_SIZE_ORIENTATION_MISMATCH, TRUE);
    const INT_PTR answer = g_questionRunner != nullptr ? g_questionRunner(question) : question.DoModal();
    // The choice is stored before the answer is looked at, so a ticked box counts after Cancel as
    // well.
    if (user != nullptr)
        user->SetFixedSizePrintWarning(question.dontAskAgain ? FALSE : TRUE);
    return answer == IDOK ? TRUE : FALSE;
}

// Brings photos added or removed in the swatch over to the job. With 5 photos in m_items and 4
// left in the swatch, the next tick passes the 4 to SetItems.
void PrintPropSheet::OnItemCountTimer()
{
    if (GetPageCount() < 3)
        return;
    auto* swatch = static_cast<PhotowellSwatch*>(GetItemsSwatch());
    PhotowellMode* mode = swatch != nullptr ? swatch->GetPhotowellMode() : nullptr;
    if (mode == nullptr)
        return;
    // The pointers here are borrowed from the swatch's items; SetItems takes the references that
    // keep them.
    ItemArray shown;
    for (int i = 0; i < mode->GetItemCount(); ++i)
        if (PhotowellModeItem* item = mode->GetItem(i))
            shown.Add(item->GetAlbumItem());
    // Only the counts are compared: a reorder in the swatch leaves the job as it is.
    if (shown.GetSize() != m_items.GetSize())
        SetItems(shown);
}

void PrintPropSheet::OnNavigate(UINT command)
{
    PrintPropSheetPreview* preview = m_previewView;
    if (preview == nullptr)
        return;
    const UINT zoom = preview->GetZoomState();
    switch (command) {
    // The cast comes before the subtraction, so a page number of 0 gives -1 and does not wrap
    // round to a huge unsigned value.
    case PreviousPage: preview->GoToPage(static_cast<int>(preview->GetCurrentPage()) - 1); break;
    case NextPage: preview->GoToPage(static_cast<int>(preview->GetCurrentPage()) + 1); break;
    case ZoomIn:
        if (zoom != 2)
            preview->SetZoom(zoom + 1, 0, CPoint(0, 0));
        break;
    case ZoomOut:
        if (zoom != 0)
            preview->SetZoom(zoom - 1, 0, CPoint(0, 0));
        break;
    case SinglePage:
    // Both commands switch between one and two pages: 3 - 1 is 2 and 3 - 2 is 1.
    // UpdateCommandStates checks the button that matches.
    case FacingPages: preview->SetPagesShown(3 - preview->GetPagesShown()); break;
    default: break;
    }
    UpdateCommandStates();
    UpdatePageText();
}

BOOL PrintPropSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    switch (id) {
    case PreviousPage: case NextPage: case SinglePage: case FacingPages: case ZoomOut: case ZoomIn:
        OnNavigate(id);
        return TRUE;
    case ResetImages:
        if (m_job != nullptr)
            m_job->ResetImages();
        // With the images reset there is nothing more to undo, so the button goes off until
        // EnableResetImages turns it on again.
        EnableResetImages(FALSE);
        RefreshPreview();
        UpdateCommandStates();
        return TRUE;
    case AddPhotosId:
        // Other notifications from the button are swallowed without opening the picker.
        if (HIWORD(wParam) == BN_CLICKED)
            AddPhotos();
        return TRUE;
    case IDOK:
        // Returning TRUE here keeps OK from the base class, so the sheet stays open and the user
        // can change the settings. In the other cases OK goes on to the base class.
        if (HIWORD(wParam) == BN_CLICKED && m_job != nullptr && m_job->GetLayoutKind() == PrintInfo::FixedSize &&
            !CheckFixedSizeOrientation())
            return TRUE;
        break;
    case IDHELP:
        if (HIWORD(wParam) == BN_CLICKED) {
            LocalMachine* machine = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetMachine() : nullptr;
            // The topic has the HTML Help form: help file, page inside it, then the name of the
            // window to show it in.
            ShowHelpTopicText((machine != nullptr ? machine->GetHelpFile() : CString()) +
                              u"::/Lumivault/By_Printing.htm>ContextWindow");
            return TRUE;
        }
        break;
    default: break;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

BOOL PrintPropSheet::PreTranslateMessage(MSG* pMsg)
{
    if (auto* swatch = static_cast<PhotowellSwatch*>(GetItemsSwatch()); swatch != nullptr && swatch->m_hWnd != nullptr) {
        // The swatch's accelerators get the first look at each message, whichever window it is
        // meant for.
        if (swatch->TranslateAccelerator(pMsg))
            return TRUE;
        // Keys for the swatch and its view reach them, not the sheet's dialog keys.
        if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
            CWnd* view = swatch->GetActiveView();
            // FALSE lets the message be dispatched as usual, so that keys such as Tab and the
            // arrows reach the swatch and do not move the focus in the sheet.
            if (pMsg->hwnd == swatch->m_hWnd || (view != nullptr && pMsg->hwnd == view->m_hWnd))
                return FALSE;
        }
    }
    return CPropertySheet::PreTranslateMessage(pMsg);
}

LRESULT PrintPropSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        // The base class handles the new size first, and the sheet's own layout then has the last
        // word on the controls.
        const LRESULT result = CPropertySheet::WindowProc(message, wParam, lParam);
        LayoutControls();
        // The area where the grip was last drawn is repainted, or the old grip would stay visible
        // after the sheet grows.
        InvalidateRect(&m_gripRect, TRUE);
        return result;
    }
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // Only the smallest size is set; the other limits stay as Windows filled them in.
        info->ptMinTrackSize.x = m_minTrackSize.cx;
        info->ptMinTrackSize.y = m_minTrackSize.cy;
        return 0;
    }
    case WM_PAINT: {
        const LRESULT result = CPropertySheet::WindowProc(message, wParam, lParam);
        // The grip is drawn over what the base class has painted, and its place is kept for the
        // next WM_SIZE.
        m_gripRect = PaintSizeGrip(*this);
        return result;
    }
    case WM_TIMER:
        if (wParam == ItemCountTimer) {
            OnItemCountTimer();
            return 0;
        }
        break;
    case WM_MOUSEWHEEL: {
        // Screen coordinates are signed: on a monitor to the left of the main one, a low word of
        // 0xFFF6 means -10, not 65526.
        const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return OUIMouseWheel::HandleMessage(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point, this);
    }
    case WM_DESTROY:
        // The window still exists at this point, so its placement can be read. The timer is
        // stopped first, so no further tick is set off while the preview closes.
        KillTimer(ItemCountTimer);
        if (m_previewView != nullptr)
            m_previewView->ClosePreview();
        SavePlacement();
        break;
    default: break;
    }
    return CPropertySheet::WindowProc(message, wParam, lParam);
}
