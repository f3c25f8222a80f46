/*
 * Feeds the print dialog's controls into a shared PrintInfo job and tells the sheet to redraw its
 * preview after changes. The base page holds a counted reference on the job and forwards preview
 * and button updates to the sheet. The General page starts from the user's settings and the job,
 * then passes edits on when a box loses focus or a spin button is released. The Items and Layout
 * pages own child windows that are created in OnInitDialog. On activation, each of the three pages
 * first tells the job whether the Items page is in front, then regenerates the preview.
 */
#include "src/output/PrintDlgPages.h"

#include "outside/common/SystemPrinters.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/host/ScrollBars.h"
#include "resources/ResourceIds.h"
#include "src/controls/ProgramIcon.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/output/PrintDlgLayouts.h"
#include "src/output/PrintInfo.h"
#include "src/output/PrintPropSheet.h"
#include "src/settings/CurrentUser.h"
#include "src/views/swatch/PhotowellSwatch.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char16_t* kResolutions[] = {u"600", u"300", u"150", u"75"};
constexpr int kSwatchMode = 512;

// Null while there is no album document, so callers test the result before reading a setting.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

} // namespace

// --- the page base ---

PrintDlgPage::PrintDlgPage(PrintInfo* job, UINT templateId, UINT captionId) : CPropertyPage(templateId, captionId), m_job(job)
{
    // The sheet reads these flags when it creates the page, so the Help flag has to be set by now.
    m_psp.dwFlags |= PSP_HASHELP;
    // Paired with the Release in the destructor: the job outlives the page even if the caller lets
    // go of it first.
    if (m_job != nullptr)
        m_job->AddRef();
}

PrintDlgPage::~PrintDlgPage()
{
    if (m_job != nullptr)
        m_job->Release();
}

// Null when the parent is missing or is not a PrintPropSheet. The four forwarding methods below
// then do nothing, so a page can run without the print sheet.
PrintPropSheet* PrintDlgPage::GetSheet() const { return dynamic_cast<PrintPropSheet*>(GetParentSheet()); }

void PrintDlgPage::RegeneratePreview()
{
    if (PrintPropSheet* sheet = GetSheet())
        sheet->RegeneratePreview();
}

void PrintDlgPage::RefreshPreview()
{
    if (PrintPropSheet* sheet = GetSheet())
        sheet->RefreshPreview();
}

void PrintDlgPage::InvalidatePreview()
{
    if (PrintPropSheet* sheet = GetSheet())
        sheet->InvalidatePreview();
}

void PrintDlgPage::UpdateSheetControls()
{
    if (PrintPropSheet* sheet = GetSheet()) {
        sheet->UpdateCommandStates();
        sheet->UpdatePageText();
    }
}

// --- General ---

PrintDlgGeneral::PrintDlgGeneral(PrintInfo* job, UINT templateId, UINT captionId, BOOL showFinishOptions)
    : PrintDlgPage(job, templateId, captionId), m_showFinishOptions(showFinishOptions)
{
    // Without a user the members keep their initial values, for example a resolution of 300.
    const CurrentUser* user = User();
    if (user != nullptr) {
        m_resolution = user->GetRenderedPrintImageDPIX();
        m_createPrintProject = user->GetPrintFinishCreateJob();
        m_updatePrintProject = user->GetPrintFinishUpdateJob();
        m_sendToPrinter = user->GetSendPrintJob();
    }
    if (m_job != nullptr) {
        m_copies = m_job->GetCopies();
        int range[2] = {0, 0};
        m_job->GetChosenRange(range);
        m_fromPage = range[0];
        m_toPage = range[1];
        m_range = m_job->GetPrintRange();
        // The range is the index of one of three radio buttons, so a value outside 0 to 2 would
        // match none of them; it becomes 0, all pages.
        if (m_range < 0 || m_range > 2)
            m_range = 0;
    }
}

void PrintDlgGeneral::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PRINT_TO_SPIN, m_toSpin);
    DDX_Control(pDX, IDC_PRINT_FROM_SPIN, m_fromSpin);
    DDX_Control(pDX, IDC_PRINT_COPIES_SPIN, m_copiesSpin);
    DDX_Control(pDX, IDC_PRINT_PRINTER, m_printerCombo);
    DDX_Control(pDX, IDC_PRINT_RESOLUTION, m_resolutionCombo);
    DDX_Text(pDX, IDC_PRINT_COPIES, m_copies);
    DDX_Text(pDX, IDC_PRINT_FROM_PAGE, m_fromPage);
    DDX_Text(pDX, IDC_PRINT_TO_PAGE, m_toPage);
    DDX_Radio(pDX, IDC_PRINT_ALL_PAGES, m_range);
    // The resolution box is bound twice, as a control for its list and as text for its number, so
    // a typed value that is not in the list is read as well.
    DDX_Text(pDX, IDC_PRINT_RESOLUTION, m_resolution);
    // Without the finish options these three members are not exchanged and keep what the
    // constructor gave them.
    if (m_showFinishOptions) {
        DDX_Check(pDX, IDC_PRINT_SEND_TO_PRINTER, m_sendToPrinter);
        DDX_Check(pDX, IDC_PRINT_CREATE_PROJECT, m_createPrintProject);
        DDX_Check(pDX, IDC_PRINT_UPDATE_PROJECT, m_updatePrintProject);
    }
}

// The last page of the job's range, at least 1 even for a job with no pages. The spin ranges start
// at 1, and std::clamp in OnSetActive needs an upper bound that is not below its lower one.
int PrintDlgGeneral::PageCount() const
{
    if (m_job == nullptr)
        return 1;
    int range[2] = {1, 1};
    m_job->GetPageRange(range);
    return std::max(1, range[1]);
}

BOOL PrintDlgGeneral::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches the combo boxes and spin buttons;
    // nothing below can use them earlier.
    CPropertyPage::OnInitDialog();
    SetProgramIcon(*this);
    for (const char16_t* resolution : kResolutions)
        m_resolutionCombo.AddString(resolution);
    // Selecting the current printer makes the job refresh its printer, so this comes before the
    // page count is read.
    FillPrinters();
    const int pages = PageCount();
    m_toSpin.SetRange32(1, pages);
    m_fromSpin.SetRange32(1, pages);
    m_copiesSpin.SetRange32(1, 32767);
    m_initialised = TRUE;
    // Needs the list filled above, since it compares its entries with m_resolution.
    SelectResolution();
    EnablePageRange(m_range == PrintInfo::PageRange ? TRUE : FALSE);
    if (m_showFinishOptions) {
        // Only one of the two check boxes is visible: Update when the sheet was opened on an
        // existing print job item, Create otherwise.
        const BOOL editing = GetSheet() != nullptr && GetSheet()->GetPrintJobItem() != nullptr;
        if (CWnd* update = GetDlgItem(IDC_PRINT_UPDATE_PROJECT))
            update->ShowWindow(editing ? SW_SHOWNA : SW_HIDE);
        if (CWnd* create = GetDlgItem(IDC_PRINT_CREATE_PROJECT))
            create->ShowWindow(editing ? SW_HIDE : SW_SHOWNA);
    }
    if (PrintPropSheet* sheet = GetSheet())
        sheet->AdjustMinHeightToPage(this);
    return TRUE;
}

void PrintDlgGeneral::FillPrinters()
{
    OCSystemPrinters* printers = OCSystemPrinters::Instance();
    printers->CheckForNew();
    OCPrinter* current = printers->GetCurPrinter(true);
    for (int i = 0; i < printers->GetNumberOfSystemPrinters(); ++i) {
        OCPrinter* printer = printers->GetPrinterAtIndex(i);
        if (printer == nullptr)
            continue;
        // AddString returns the position the name really took, which in a sorted box need not be
        // the last, so the pointer is stored at that index. The box does not own the printer.
        const int index = m_printerCombo.AddString(printer->GetPrinterName());
        m_printerCombo.SetItemDataPtr(index, printer);
    }
    if (current == nullptr)
        return;
    const int found = m_printerCombo.FindStringExact(-1, current->GetPrinterName());
    if (found >= 0) {
        // SetCurSel sends no CBN_SELCHANGE, so the change handler is called by hand to fill in the
        // details and refresh the job.
        m_printerCombo.SetCurSel(found);
        OnPrinterChanged();
    }
}

void PrintDlgGeneral::OnPrinterChanged()
{
    const int selection = m_printerCombo.GetCurSel();
    if (selection < 0)
        return;
    m_currentPrinter = static_cast<OCPrinter*>(m_printerCombo.GetItemDataPtr(selection));
    if (m_currentPrinter == nullptr)
        return;
    OCSystemPrinters* printers = OCSystemPrinters::Instance();
    const int number = printers->FindPrintNumByName(m_currentPrinter->GetPrinterName());
    // The system-wide choice is set only if it differs, so selecting the printer that is already
    // current does not set it again.
    if (number >= 0 && printers->GetCurPrinter(true) != printers->GetPrinterAtIndex(number))
        printers->SetCurPrinter(number);
    ShowPrinterDetails();
    PrinterSettingsChanged();
}

void PrintDlgGeneral::ShowPrinterDetails()
{
    if (m_currentPrinter == nullptr)
        return;
    SetDlgItemText(IDC_PRINT_TYPE, m_currentPrinter->GetDriverName());
    SetDlgItemText(IDC_PRINT_WHERE, m_currentPrinter->GetPortName());
    SetDlgItemText(IDC_PRINT_STATUS, m_currentPrinter->GetStatusText());
    SetDlgItemText(IDC_PRINT_COMMENT, m_currentPrinter->GetComment());
}

// Shared by a change of printer and an accepted properties dialog. The job is refreshed first, so
// that the preview and the sheet's controls follow the new settings.
void PrintDlgGeneral::PrinterSettingsChanged()
{
    if (m_job != nullptr)
        m_job->RefreshPrinter();
    RegeneratePreview();
    UpdateSheetControls();
}

void PrintDlgGeneral::SelectResolution()
{
    for (int i = 0; i < m_resolutionCombo.GetCount(); ++i) {
        CString text;
        m_resolutionCombo.GetLBText(i, text);
        // The entry is compared as a number: "300" matches 300, while a typed 200 matches nothing
        // and stays in the box as typed.
        if (std::strtol(text.ToUtf8().c_str(), nullptr, 10) == m_resolution) {
            m_resolutionCombo.SetCurSel(i);
            return;
        }
    }
}

// Raises a number below MinResolution when the box loses focus: a typed 10 becomes 25 and is
// written back. The value stays in the page's member and is not passed to the job here.
void PrintDlgGeneral::OnResolutionLeft()
{
    UpdateData(TRUE);
    if (m_resolution < MinResolution) {
        m_resolution = MinResolution;
        SetDlgItemInt(IDC_PRINT_RESOLUTION, static_cast<UINT>(m_resolution), FALSE);
    }
    SelectResolution();
}

void PrintDlgGeneral::EnablePageRange(BOOL enable)
{
    // This method is public and may be called before the page has a window, when there are no
    // controls to look up.
    if (m_hWnd == nullptr)
        return;
    for (int id : {IDC_PRINT_FROM_PAGE, IDC_PRINT_TO_PAGE, IDC_PRINT_FROM_SPIN, IDC_PRINT_TO_SPIN})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
}

// Runs when the edit box loses focus and when its spin button is released, so both ways of
// changing the number end in the same call on the job.
void PrintDlgGeneral::ApplyCopies()
{
    UpdateData(TRUE);
    if (m_job != nullptr)
        m_job->SetCopies(m_copies);
}

void PrintDlgGeneral::ApplyPageRange()
{
    UpdateData(TRUE);
    if (m_job != nullptr) {
        // Both ends go to the job together, even if only one of them was edited.
        const int range[2] = {m_fromPage, m_toPage};
        m_job->SetPageRange(range);
    }
}

// The parameter decides whether the page boxes are enabled; the job gets m_range, which the data
// exchange has just read from the same group of buttons.
void PrintDlgGeneral::OnRangeRadio(int range)
{
    EnablePageRange(range == PrintInfo::PageRange ? TRUE : FALSE);
    UpdateData(TRUE);
    if (m_job != nullptr)
        m_job->SetPrintRange(m_range);
}

BOOL PrintDlgGeneral::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The ids listed here are answered with TRUE whatever the notification code, so the base class
    // sees only the others.
    switch (id) {
    case IDC_PRINT_PRINTER:
        if (code == CBN_SELCHANGE)
            OnPrinterChanged();
        return TRUE;
    case IDC_PRINT_PROPERTIES:
        // Only a result of 1 from the properties dialog counts as a change; any other leaves the
        // job and preview alone.
        if (code == BN_CLICKED && m_currentPrinter != nullptr && m_currentPrinter->DisplayPagePropertiesDialog(this) == 1)
            PrinterSettingsChanged();
        return TRUE;
    case IDC_PRINT_COPIES:
        // Waiting for the focus to leave keeps half-typed numbers from the job: typing 12 does not
        // first set 1 copy.
        if (code == EN_KILLFOCUS)
            ApplyCopies();
        return TRUE;
    case IDC_PRINT_FROM_PAGE:
    case IDC_PRINT_TO_PAGE:
        if (code == EN_KILLFOCUS)
            ApplyPageRange();
        return TRUE;
    case IDC_PRINT_RESOLUTION:
        if (code == CBN_KILLFOCUS)
            OnResolutionLeft();
        return TRUE;
    case IDC_PRINT_ALL_PAGES:
    case IDC_PRINT_CURRENT_PAGE:
    case IDC_PRINT_PAGE_RANGE:
        // The radio button ids must stay consecutive, since the distance from the first one is the
        // range value.
        if (code == BN_CLICKED)
            OnRangeRadio(id - IDC_PRINT_ALL_PAGES);
        return TRUE;
    case IDC_PRINT_SEND_TO_PRINTER:
    case IDC_PRINT_CREATE_PROJECT:
    case IDC_PRINT_UPDATE_PROJECT:
        if (code == BN_CLICKED)
            UpdateData(TRUE);
        return TRUE;
    default: break;
    }
    return PrintDlgPage::OnCommand(wParam, lParam);
}

LRESULT PrintDlgGeneral::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Clicking a spin arrow need not take the focus from the edit box, so EN_KILLFOCUS cannot be
    // relied on. SB_ENDSCROLL arrives once when the arrow is released, so holding it down does not
    // update the job at each step. A zero lParam means the window's own scroll bar, not a control.
    if (message == WM_VSCROLL && LOWORD(wParam) == SB_ENDSCROLL && lParam != 0) {
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        const LRESULT result = PrintDlgPage::WindowProc(message, wParam, lParam);
        if (id == IDC_PRINT_COPIES_SPIN)
            ApplyCopies();
        else if (id == IDC_PRINT_FROM_SPIN || id == IDC_PRINT_TO_SPIN)
            ApplyPageRange();
        return result;
    }
    return PrintDlgPage::WindowProc(message, wParam, lParam);
}

BOOL PrintDlgGeneral::OnSetActive()
{
    const BOOL result = PrintDlgPage::OnSetActive();
    // The page count may have changed while another page was in front, so the spin limits are set
    // again and both numbers pulled inside them: with 3 pages, a last page of 8 becomes 3 and a
    // first page of 0 becomes 1. UpdateData(FALSE) below then shows the result.
    const int pages = PageCount();
    if (m_toSpin.m_hWnd != nullptr) {
        m_toSpin.SetRange32(1, pages);
        m_fromSpin.SetRange32(1, pages);
    }
    m_fromPage = std::clamp(m_fromPage, 1, pages);
    m_toPage = std::clamp(m_toPage, 1, pages);
    if (m_job != nullptr)
        m_job->SetItemsPageActive(FALSE);
    RegeneratePreview();
    UpdateData(FALSE);
    return result;
}

// --- Items ---

PrintDlgItems::PrintDlgItems(PrintInfo* job) : PrintDlgPage(job, IDD_PRINT_ITEMS, IDS_ITEMS) {}

BOOL PrintDlgItems::OnInitDialog()
{
    PrintDlgPage::OnInitDialog();
    CPtrArray working;
    if (m_job != nullptr)
        m_job->GetItems(working);
    AlbumItemArray items;
    // Null entries are left out, so the swatch receives only real items.
    for (INT_PTR i = 0; i < working.GetSize(); ++i)
        if (working[i] != nullptr)
            items.Add(static_cast<AlbumItem*>(working[i]));
    m_swatch = new PhotowellSwatch;
    if (!m_swatch->CreateWithMode(this, CRect(0, 0, 100, 100), kSwatchMode)) {
        // With no window to free the frame on destruction, it has to be ended here. The page still
        // opens, and the other methods test for a null swatch.
        PhotowellSwatch::End(m_swatch);
        m_swatch = nullptr;
        return TRUE;
    }
    m_swatch->SetItems(items);
    FitSwatch();
    return TRUE;
}

// The 100 by 100 rectangle used at creation is only a placeholder; this stretches the swatch over
// the client area, keeping its top left corner. WM_SIZE can arrive before the swatch exists, hence
// the test.
void PrintDlgItems::FitSwatch()
{
    if (m_swatch == nullptr || m_swatch->m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_swatch->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

BOOL PrintDlgItems::OnSetActive()
{
    const BOOL result = PrintDlgPage::OnSetActive();
    if (m_swatch != nullptr && m_swatch->m_hWnd != nullptr)
        m_swatch->SetFocus();
    if (m_job != nullptr)
        m_job->SetItemsPageActive(TRUE);
    RegeneratePreview();
    return result;
}

LRESULT PrintDlgItems::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        const LRESULT result = PrintDlgPage::WindowProc(message, wParam, lParam);
        FitSwatch();
        return result;
    }
    // A window gets WM_DESTROY before its children are destroyed, so the pointer is cleared while
    // the swatch is still there and cannot be used afterwards.
    if (message == WM_DESTROY)
        m_swatch = nullptr; // the frame frees itself with its window
    return PrintDlgPage::WindowProc(message, wParam, lParam);
}

// --- Layout ---

PrintDlgLayout::PrintDlgLayout(PrintInfo* job) : PrintDlgPage(job, IDD_PRINT_LAYOUT, IDS_LAYOUT)
{
    // A layout kind outside 0 to 2 has no child dialog and falls back to 0, fixed sizes.
    m_style = job != nullptr ? job->GetLayoutKind() : 0;
    if (m_style < 0 || m_style > 2)
        m_style = 0;
    // Only the objects are made here, so the getters work at once; their windows come in
    // OnInitDialog.
    m_fixedSizeLayout = std::make_unique<PrintDlgFixedSizeLayout>(this);
    m_contactSheetLayout = std::make_unique<PrintDlgContactSheetLayout>(this);
    m_templateLayout = std::make_unique<PrintDlgTemplateLayout>(this);
}

// Defined here, where the child dialog classes are complete; the unique_ptr members could not
// delete them where they are only forward declared.
PrintDlgLayout::~PrintDlgLayout() = default;

void PrintDlgLayout::DoDataExchange(CDataExchange* pDX)
{
    PrintDlgPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_PRINT_STYLE_FIXED, m_style);
}

BOOL PrintDlgLayout::OnInitDialog()
{
    PrintDlgPage::OnInitDialog();
    CRect place;
    // The frame control marks the area for the child dialogs. Its rectangle comes in screen
    // coordinates and must be converted, because MoveWindow places a child relative to its parent.
    if (CWnd* frame = GetDlgItem(IDC_PRINT_STYLE_PLACE)) {
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    const std::pair<GenericPrintDlgLayoutDlg*, UINT> children[] = {
        {m_fixedSizeLayout.get(), IDD_PRINT_FIXED_SIZE},
        {m_contactSheetLayout.get(), IDD_PRINT_CONTACT_SHEET},
        {m_templateLayout.get(), IDD_PRINT_TEMPLATE},
    };
    for (const auto& [child, templateId] : children)
        if (child->Create(templateId, this))
            child->MoveWindow(&place, TRUE);
    ShowStyleDialog();
    return TRUE;
}

void PrintDlgLayout::ShowStyleDialog()
{
    if (m_style < 0 || m_style > 2)
        return;
    // The order must match the style values, as the index is compared with m_style: style 1 shows
    // the contact sheet and hides the other two. A child whose window could not be created is
    // skipped. Only the one shown is updated from the job; the others catch up when their turn
    // comes.
    GenericPrintDlgLayoutDlg* children[] = {m_fixedSizeLayout.get(), m_contactSheetLayout.get(), m_templateLayout.get()};
    for (int i = 0; i < 3; ++i) {
        if (children[i]->m_hWnd == nullptr)
            continue;
        if (i == m_style) {
            children[i]->ShowWindow(SW_SHOWNA);
            children[i]->UpdateFromJob();
        } else {
            children[i]->ShowWindow(SW_HIDE);
        }
    }
}

// The job takes the new kind before the preview is refreshed, so the preview is asked to follow
// the layout just chosen.
void PrintDlgLayout::OnStyle(int style)
{
    UpdateData(TRUE);
    m_style = style;
    ShowStyleDialog();
    if (m_job != nullptr)
        m_job->SetLayoutKind(style);
    RefreshPreview();
    UpdateSheetControls();
}

BOOL PrintDlgLayout::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // The three style ids must be consecutive and in the order of the child dialogs, since the
    // difference becomes the style.
    if (HIWORD(wParam) == BN_CLICKED && id >= IDC_PRINT_STYLE_FIXED && id <= IDC_PRINT_STYLE_TEMPLATE) {
        OnStyle(static_cast<int>(id - IDC_PRINT_STYLE_FIXED));
        return TRUE;
    }
    return PrintDlgPage::OnCommand(wParam, lParam);
}

BOOL PrintDlgLayout::OnSetActive()
{
    const BOOL result = PrintDlgPage::OnSetActive();
    // Clears the mark that the Items page sets, before the preview is built again.
    if (m_job != nullptr)
        m_job->SetItemsPageActive(FALSE);
    RegeneratePreview();
    return result;
}
