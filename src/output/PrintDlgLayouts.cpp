/*
 * Runs the child dialogs with which the print dialog's layout page sets up a contact sheet, a
 * fixed print size or a template. Each shares a base that finds the print job through the page,
 * takes its starting values from the job and writes a change back at once. A change in how
 * pictures are drawn only invalidates the preview, while one that can alter the pages refreshes it
 * and updates the sheet's controls. The fixed sizes also use a small modal dialog for entering a
 * new size, and the template cells draw themselves as little sheets of paper.
 */
#include "src/output/PrintDlgLayouts.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/controls/ProgramIcon.h"
#include "src/document/LumivaultDoc.h"
#include "src/output/PrintDlgPages.h"
#include "src/output/PrintInfo.h"
#include "src/output/PrintPlacement.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/FixedSizePrint.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/TemplateCategory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Null while no document is open, so the callers check the result before using it.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

// The message takes the lower bound in wParam and the upper one in lParam. A control that is not
// in the dialog is skipped.
void SetSpinRange(CWnd& dialog, int id, int lower, int upper)
{
    if (HWND spin = ::GetDlgItem(dialog.m_hWnd, id))
        ::SendMessage(spin, UDM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}

// One runner serves every FixedSizeDlg. While it is set, DoModal calls it in place of the normal
// modal loop.
FixedSizeDlg::Runner g_fixedSizeRunner = nullptr;

constexpr COLORREF kSelection = RGB(0x31, 0x6A, 0xC5);
// Both the offset of the paper's shadow and the margin left around the paper in a template cell;
// Draw's size sums count on the two being equal.
constexpr int kShadow = 4;
constexpr int kCaptionGap = 3;

} // namespace

// --- the base of the three ---

GenericPrintDlgLayoutDlg::GenericPrintDlgLayoutDlg(PrintDlgLayout* page, UINT templateId)
    : CDialog(templateId, page), m_page(page)
{
    // The members are filled before the window exists, so the first data exchange in OnInitDialog
    // already shows the job's options.
    if (const PrintInfo* job = GetJob()) {
        m_scaleUp = job->GetScaleUp();
        m_autoRotate = job->GetAutoRotate();
    }
}

// A dialog without a page has no job. Callers treat null as nothing to read or write.
PrintInfo* GenericPrintDlgLayoutDlg::GetJob() const { return m_page != nullptr ? m_page->GetJob() : nullptr; }

void GenericPrintDlgLayoutDlg::RefreshPreview()
{
    if (m_page != nullptr)
        m_page->RefreshPreview();
}

void GenericPrintDlgLayoutDlg::InvalidatePreview()
{
    if (m_page != nullptr)
        m_page->InvalidatePreview();
}

void GenericPrintDlgLayoutDlg::UpdateSheetControls()
{
    if (m_page != nullptr)
        m_page->UpdateSheetControls();
}

// The members are brought up to date even without a window, because the exchange when the window
// is created will show them. With a window they are written to the controls here.
void GenericPrintDlgLayoutDlg::UpdateFromJob()
{
    const PrintInfo* job = GetJob();
    m_scaleUp = job != nullptr ? job->GetScaleUp() : 0;
    m_autoRotate = job != nullptr ? job->GetAutoRotate() : 0;
    if (m_hWnd != nullptr)
        UpdateData(FALSE);
}

BOOL GenericPrintDlgLayoutDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    return CDialog::OnInitDialog();
}

void GenericPrintDlgLayoutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PRINT_SCALE_UP, m_scaleUp);
    DDX_Check(pDX, IDC_PRINT_AUTO_ROTATE, m_autoRotate);
}

// The last stop for commands: the derived dialogs handle their own controls first and pass the
// rest on to here. For Enter and Esc the parent is the page and the page's parent is the sheet,
// which gets the command; its answer 0 is turned into TRUE, and without a sheet the key is
// swallowed.
BOOL GenericPrintDlgLayoutDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_PRINT_SCALE_UP || id == IDC_PRINT_AUTO_ROTATE)) {
        // The members still hold the old check marks at this point, so the exchange must come
        // before they are passed to the job.
        UpdateData(TRUE);
        // Only how the pictures are drawn changes, not the pages.
        if (PrintInfo* job = GetJob()) {
            if (id == IDC_PRINT_SCALE_UP)
                job->SetScaleUp(m_scaleUp);
            else
                job->SetAutoRotate(m_autoRotate);
        }
        InvalidatePreview();
        return TRUE;
    }
    // Enter and Esc in a child dialog belong to the sheet.
    if (id == IDOK || id == IDCANCEL)
        return GetParent() != nullptr && GetParent()->GetParent() != nullptr
                   ? static_cast<BOOL>(GetParent()->GetParent()->SendMessage(WM_COMMAND, wParam, lParam) == 0)
                   : TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// --- contact sheet ---

PrintDlgContactSheetLayout::PrintDlgContactSheetLayout(PrintDlgLayout* page)
    : GenericPrintDlgLayoutDlg(page, IDD_PRINT_CONTACT_SHEET)
{
    if (const PrintInfo* job = GetJob()) {
        m_showDate = job->GetShowDate();
        m_showTitle = job->GetShowTitle();
        m_dropShadow = job->GetDropShadow();
        job->GetRowsColumns(m_rows, m_columns);
    }
}

// The base exchanges its two check boxes first, then come this dialog's own controls. UpdateData
// returns FALSE when a count breaks the limits, and ApplyGrid relies on that.
void PrintDlgContactSheetLayout::DoDataExchange(CDataExchange* pDX)
{
    GenericPrintDlgLayoutDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PRINT_SHOW_DATE, m_showDate);
    DDX_Check(pDX, IDC_PRINT_SHOW_TITLE, m_showTitle);
    DDX_Check(pDX, IDC_PRINT_DROP_SHADOW, m_dropShadow);
    DDX_Text(pDX, IDC_PRINT_ROWS, m_rows);
    DDX_Text(pDX, IDC_PRINT_COLUMNS, m_columns);
    DDV_MinMaxInt(pDX, m_rows, 1, 10);
    DDV_MinMaxInt(pDX, m_columns, 1, 10);
}

BOOL PrintDlgContactSheetLayout::OnInitDialog()
{
    GenericPrintDlgLayoutDlg::OnInitDialog();
    // The same limits as in DoDataExchange. Both must change together, or the spin buttons would
    // offer counts that the validation refuses.
    SetSpinRange(*this, IDC_PRINT_ROWS_SPIN, 1, 10);
    SetSpinRange(*this, IDC_PRINT_COLUMNS_SPIN, 1, 10);
    return TRUE;
}

// Runs whenever a count may have changed, both after typing and after a spin button. It compares
// with the job first, so merely leaving a field, or a scroll without effect, doesn't lay out the
// preview again.
void PrintDlgContactSheetLayout::ApplyGrid()
{
    // A count outside 1 to 10 is refused with the validation's message and never reaches the job.
    if (!UpdateData(TRUE))
        return;
    PrintInfo* job = GetJob();
    int rows = 0, columns = 0;
    if (job != nullptr)
        job->GetRowsColumns(rows, columns);
    if (job == nullptr || (rows == m_rows && columns == m_columns))
        return;
    job->SetRowsColumns(m_rows, m_columns);
    RefreshPreview();
    UpdateSheetControls();
}

BOOL PrintDlgContactSheetLayout::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Typed counts are taken when the field loses the focus, not at each key, so a half-typed
    // number is not validated.
    if ((id == IDC_PRINT_ROWS || id == IDC_PRINT_COLUMNS) && code == EN_KILLFOCUS) {
        ApplyGrid();
        return TRUE;
    }
    if (code == BN_CLICKED && (id == IDC_PRINT_SHOW_DATE || id == IDC_PRINT_SHOW_TITLE || id == IDC_PRINT_DROP_SHADOW)) {
        UpdateData(TRUE);
        if (PrintInfo* job = GetJob()) {
            if (id == IDC_PRINT_SHOW_DATE)
                job->SetShowDate(m_showDate);
            else if (id == IDC_PRINT_SHOW_TITLE)
                job->SetShowTitle(m_showTitle);
            else
                job->SetDropShadow(m_dropShadow);
        }
        InvalidatePreview();
        return TRUE;
    }
    return GenericPrintDlgLayoutDlg::OnCommand(wParam, lParam);
}

LRESULT PrintDlgContactSheetLayout::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL) {
        // The base handles the scroll message first; only then are the counts read back from the
        // fields.
        const LRESULT result = GenericPrintDlgLayoutDlg::WindowProc(message, wParam, lParam);
        ApplyGrid();
        return result;
    }
    return GenericPrintDlgLayoutDlg::WindowProc(message, wParam, lParam);
}

// --- the new fixed size ---

void FixedSizeDlg::SetRunner(Runner runner) { g_fixedSizeRunner = runner; }

FixedSizeDlg::FixedSizeDlg(const O2DDblSize& size) : CDialog(IDD_FIXED_SIZE, nullptr), m_size(size)
{
    if (const CurrentUser* user = User())
        m_units = user->GetPrintOutputUnits();
}

// The index is the place in the unit combo boxes, so it must match the order in which OnInitDialog
// adds the texts: inches, centimetres, millimetres. A unit outside these three is shown as inches.
int FixedSizeDlg::UnitIndex(int unitType)
{
    switch (unitType) {
    case OCUnit::Centimetre: return 1;
    case OCUnit::Inch: return 0;
    case OCUnit::Millimetre: return 2;
    default: return 0;
    }
}

// The reverse of UnitIndex for the three listed units. An index outside 0 to 2 gives millimetres.
int FixedSizeDlg::UnitTypeOf(int index)
{
    constexpr int types[] = {OCUnit::Inch, OCUnit::Centimetre, OCUnit::Millimetre};
    return index >= 0 && index < 3 ? types[index] : OCUnit::Millimetre;
}

BOOL FixedSizeDlg::OnInitDialog()
{
    {
        ResourceHandleScope resources;
        CDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    for (int id : {IDC_FIXED_SIZE_WIDTH_UNITS, IDC_FIXED_SIZE_HEIGHT_UNITS})
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(id))) {
            for (UINT text : {IDS_UNIT_INCHES, IDS_UNIT_CENTIMETERS, IDS_UNIT_MILLIMETERS})
                ::SendMessage(combo->m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(text).GetString()));
            ::SendMessage(combo->m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(UnitIndex(m_units)), 0);
        }
    const OCUnit::UnitId millimetres(OCUnit::Millimetre);
    // Going through the index and back makes the fields use the unit the combo boxes show. A unit
    // that is not in the list becomes index 0 and so inches in both places.
    const OCUnit::UnitId shown(UnitTypeOf(UnitIndex(m_units)));
    const double lengths[] = {m_size.cx, m_size.cy};
    OUIUnitEditSpin* edits[] = {&m_widthEdit, &m_heightEdit};
    OUIUnitSpin* spins[] = {&m_widthSpin, &m_heightSpin};
    const UINT editIds[] = {IDC_FIXED_SIZE_WIDTH, IDC_FIXED_SIZE_HEIGHT};
    const UINT spinIds[] = {IDC_FIXED_SIZE_WIDTH_SPIN, IDC_FIXED_SIZE_HEIGHT_SPIN};
    // Width and height are set up alike. Each edit is attached to its control before it gets a
    // range, a value and a unit, and its spin is tied to it last. The lengths go in as millimetres
    // whatever unit is displayed.
    for (int k = 0; k < 2; ++k) {
        edits[k]->SubclassDlgItem(editIds[k], this);
        edits[k]->SetRange(OCUnit(0.0, millimetres), OCUnit(2147483647.0, millimetres));
        edits[k]->SetValue(OCUnit(lengths[k], millimetres));
        edits[k]->SetDisplayUnit(shown);
        spins[k]->SubclassDlgItem(spinIds[k], this);
        SetSpinRange(*this, static_cast<int>(spinIds[k]), -32767, 32767);
        spins[k]->SetUnitBuddy(edits[k]);
    }
    return TRUE;
}

// Takes the size from the fields once per run. Without a window there are no fields to read and
// m_size stays as it is; once m_read is set, further calls leave the result alone.
void FixedSizeDlg::ReadSize()
{
    if (m_hWnd == nullptr || m_read)
        return;
    // Hundredths of a millimetre, ties to even.
    auto hundredths = [](double millimetres) { return std::nearbyint(millimetres * 100.0) / 100.0; };
    const OCUnit::UnitId millimetres(OCUnit::Millimetre);
    // For example, 53.125 mm gives 5312.5, which goes to the even 5312 and so 53.12, while 53.375
    // mm gives 5337.5 and so 53.38.
    m_size = O2DDblSize(hundredths(m_widthEdit.GetValue().GetValue(millimetres)),
                        hundredths(m_heightEdit.GetValue().GetValue(millimetres)));
    m_read = true;
}

void FixedSizeDlg::OnOK()
{
    // The fields must be read before the base ends the dialog, while their windows still exist.
    ReadSize();
    CDialog::OnOK();
}

INT_PTR FixedSizeDlg::DoModal()
{
    // Lets ReadSize work again when the same object is shown a second time.
    m_read = false;
    const INT_PTR result = g_fixedSizeRunner != nullptr ? g_fixedSizeRunner(*this) : CDialog::DoModal();
    return result;
}

BOOL FixedSizeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELCHANGE && (id == IDC_FIXED_SIZE_WIDTH_UNITS || id == IDC_FIXED_SIZE_HEIGHT_UNITS)) {
        const int index = static_cast<int>(::SendMessage(::GetDlgItem(m_hWnd, id), CB_GETCURSEL, 0, 0));
        // The combo box answers -1 when nothing is selected; the unit then stays as it is.
        if (index < 0)
            return TRUE;
        // The length stays; only the unit it shows in changes.
        OUIUnitEditSpin& edit = id == IDC_FIXED_SIZE_WIDTH_UNITS ? m_widthEdit : m_heightEdit;
        edit.SetDisplayUnit(OCUnit::UnitId(UnitTypeOf(index)));
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// --- fixed sizes ---

PrintDlgFixedSizeLayout::PrintDlgFixedSizeLayout(PrintDlgLayout* page) : GenericPrintDlgLayoutDlg(page, IDD_PRINT_FIXED_SIZE)
{
    // Remembered so that OnInitDialog can select the list entry of the same size.
    if (const PrintInfo* job = GetJob())
        m_currentSize = job->GetFixedSize();
}

// The dialog owns the copies in m_sizes. The list box only holds pointers to them as item data and
// frees nothing.
PrintDlgFixedSizeLayout::~PrintDlgFixedSizeLayout()
{
    for (INT_PTR i = 0; i < m_sizes.GetSize(); ++i)
        delete m_sizes[i];
}

CString PrintDlgFixedSizeLayout::SizeName(const O2DDblSize& millimetres)
{
    const OCUnit width(millimetres.cx, OCUnit::UnitId(OCUnit::Millimetre));
    const OCUnit height(millimetres.cy, OCUnit::UnitId(OCUnit::Millimetre));
    const OCUnit::UnitId inch(OCUnit::Inch);
    CString name;
    // The tabs split the name into columns, which line up at the three tab stops that OnInitDialog
    // sets on the list box.
    name.Format(u"%s\"\tx\t%s\"\t( ", static_cast<LPCTSTR>(width.FormatNum(inch, TRUE, TRUE, TRUE)),
                static_cast<LPCTSTR>(height.FormatNum(inch, TRUE, TRUE, TRUE)));
    CString millimetreText;
    // The width decides the form for both lengths: 53.5 by 71 becomes "53.5 x 71.0 mm )", while 53
    // by 71 becomes "53 x 71 mm )".
    if (std::floor(millimetres.cx) < millimetres.cx)
        millimetreText.Format(u"%.1f x %.1f mm )", static_cast<double>(static_cast<float>(millimetres.cx)),
                              static_cast<double>(static_cast<float>(millimetres.cy)));
    else
        millimetreText.Format(u"%li x %li mm )", std::lround(millimetres.cx), std::lround(millimetres.cy));
    return name + millimetreText;
}

BOOL PrintDlgFixedSizeLayout::OnInitDialog()
{
    GenericPrintDlgLayoutDlg::OnInitDialog();
    m_sizeList.SubclassDlgItem(IDC_PRINT_FIXED_SIZES, this);
    const int tabs[] = {24, 36, 60};
    m_sizeList.SendMessage(LB_SETTABSTOPS, 3, reinterpret_cast<LPARAM>(tabs));
    CurrentUser* user = User();
    LocalMachine* machine = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetMachine() : nullptr;
    CPtrArray stored;
    if (user != nullptr) {
        // When the user has no sizes yet, the machine's are added to the user's settings and the
        // list is read again. From then on the entries are the user's own, and the machine's list
        // is not consulted while any remain.
        user->GetFixedSizePrints(stored);
        if (stored.GetSize() == 0 && machine != nullptr) {
            // The first use starts from the machine's sizes.
            CPtrArray defaults;
            machine->GetFixedSizePrints(defaults);
            for (INT_PTR i = 0; i < defaults.GetSize(); ++i)
                user->AddFixedSizePrint(*static_cast<FixedSizePrint*>(defaults[i]));
            user->GetFixedSizePrints(stored);
        }
    }
    std::vector<FixedSizePrint*> sorted;
    for (INT_PTR i = 0; i < stored.GetSize(); ++i)
        sorted.push_back(static_cast<FixedSizePrint*>(stored[i]));
    FixedSizePrintSort sort;
    sort.Sort(TRUE, sorted.data(), static_cast<int>(sorted.size()));
    int selected = -1;
    // Copies go into m_sizes and the list box in the same sorted order, because AddSize later uses
    // one index for both. The settings keep their own objects, so deleting a copy leaves them
    // untouched. The first entry equal to the job's size becomes the selection.
    for (FixedSizePrint* print : sorted) {
        auto* copy = new FixedSizePrint(*print);
        m_sizes.Add(copy);
        const int index = m_sizeList.AddString(copy->GetName());
        m_sizeList.SetItemDataPtr(index, copy);
        if (selected < 0 && copy->GetSize() == m_currentSize)
            selected = index;
    }
    // With no match this is -1, which clears the selection. Setting it from code sends no
    // selection message, so the buttons are updated by hand.
    m_sizeList.SetCurSel(selected);
    UpdateButtons();
    return TRUE;
}

void PrintDlgFixedSizeLayout::UpdateButtons()
{
    if (m_hWnd == nullptr)
        return;
    const int selection = m_sizeList.GetCurSel();
    const auto* size = selection >= 0 ? static_cast<FixedSizePrint*>(m_sizeList.GetItemDataPtr(selection)) : nullptr;
    if (CWnd* add = GetDlgItem(IDC_PRINT_FIXED_ADD))
        add->EnableWindow(TRUE);
    // Only a size marked as user defined can be deleted. DeleteSize checks the same condition
    // again.
    if (CWnd* remove = GetDlgItem(IDC_PRINT_FIXED_DELETE))
        remove->EnableWindow(size != nullptr && size->GetUserDefined() ? TRUE : FALSE);
}

// Also called directly by AddSize and DeleteSize, since a selection made from code sends no
// message. Without a selection the buttons are still updated, but the job keeps its last size.
void PrintDlgFixedSizeLayout::OnSizeSelected()
{
    UpdateButtons();
    const int selection = m_sizeList.GetCurSel();
    const auto* size = selection >= 0 ? static_cast<FixedSizePrint*>(m_sizeList.GetItemDataPtr(selection)) : nullptr;
    PrintInfo* job = GetJob();
    if (size == nullptr || job == nullptr)
        return;
    job->SetFixedSize(size->GetSize());
    m_currentSize = size->GetSize();
    RefreshPreview();
    UpdateSheetControls();
}

void PrintDlgFixedSizeLayout::AddSize()
{
    const int selection = m_sizeList.GetCurSel();
    const auto* selected = selection >= 0 ? static_cast<FixedSizePrint*>(m_sizeList.GetItemDataPtr(selection)) : nullptr;
    // The dialog starts from the selected size, or from 53 by 71 mm when nothing is selected.
    FixedSizeDlg dialog(selected != nullptr ? selected->GetSize() : O2DDblSize(53.0, 71.0));
    if (dialog.DoModal() != IDOK)
        return;
    const O2DDblSize size = dialog.m_size;
    if (size.cx <= 0.0 || size.cy <= 0.0)
        return; // a size of nothing prints nothing
    // A size already in the list is not added again; the list and the selection stay as they were.
    for (INT_PTR i = 0; i < m_sizes.GetSize(); ++i)
        if (m_sizes[i]->GetSize() == size)
            return;
    auto* print = new FixedSizePrint;
    print->SetName(SizeName(size));
    print->SetSize(size);
    print->SetUserDefined(TRUE);
    FixedSizePrintInsersionSearch search;
    // The search finds the place in the sorted m_sizes. The same index is then used for the list
    // box, which works only while both hold the same entries in the same order.
    const int index = search.Search(size, m_sizes.GetData(), static_cast<int>(m_sizes.GetSize()));
    m_sizes.InsertAt(index, print);
    m_sizeList.InsertString(index, print->GetName());
    m_sizeList.SetItemDataPtr(index, print);
    m_sizeList.SetCurSel(index);
    OnSizeSelected();
}

void PrintDlgFixedSizeLayout::DeleteSize()
{
    const int selection = m_sizeList.GetCurSel();
    if (selection < 0)
        return;
    auto* size = static_cast<FixedSizePrint*>(m_sizeList.GetItemDataPtr(selection));
    if (size == nullptr || !size->GetUserDefined())
        return;
    for (INT_PTR i = 0; i < m_sizes.GetSize(); ++i)
        if (m_sizes[i] == size) {
            // The pointer leaves the array before the object is deleted, otherwise the destructor
            // would delete it a second time.
            m_sizes.RemoveAt(i);
            break;
        }
    delete size;
    m_sizeList.DeleteString(static_cast<UINT>(selection));
    // After the deletion the same index names the entry that followed. With five entries, deleting
    // index 2 selects the old index 3, while deleting the last, index 4, leaves nothing selected
    // because only four remain.
    m_sizeList.SetCurSel(selection < m_sizeList.GetCount() ? selection : -1);
    OnSizeSelected();
}

BOOL PrintDlgFixedSizeLayout::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_PRINT_FIXED_SIZES && code == LBN_SELCHANGE) {
        OnSizeSelected();
        return TRUE;
    }
    if (id == IDC_PRINT_FIXED_ADD && code == BN_CLICKED) {
        AddSize();
        return TRUE;
    }
    if (id == IDC_PRINT_FIXED_DELETE && code == BN_CLICKED) {
        DeleteSize();
        return TRUE;
    }
    return GenericPrintDlgLayoutDlg::OnCommand(wParam, lParam);
}

// --- templates ---

COLORREF TemplatePrintListBox::GetBackBufferColour() const { return ::GetSysColor(COLOR_WINDOW); }

// The tooltip is the template's name; a cell without a template has none.
BOOL TemplatePrintListBoxItem::GetToolTipText(CString& text)
{
    if (m_template == nullptr)
        return FALSE;
    text = m_template->GetName();
    return TRUE;
}

// Draws one cell from the outside in: background, shadow, paper, the template's places, caption
// and last the selection frame. Nothing at all is drawn without a job and a printer, since the
// paper's shape comes from the printer.
void TemplatePrintListBoxItem::Draw(CDC* dc, const CRect& rect)
{
    PrintInfo* job = m_page != nullptr ? m_page->GetJob() : nullptr;
    if (dc == nullptr || job == nullptr || !job->HasPrinter())
        return;
    CRect page, printable;
    CPoint offset;
    int dpiX = 0, dpiY = 0;
    job->GetPrinterRects(page, printable, offset, dpiX, dpiY);
    // The resolutions and the page size are divisors further down, so a zero in any of them must
    // stop here.
    if (dpiX <= 0 || dpiY <= 0 || page.IsRectEmpty())
        return;
    dc->FillSolidRect(&rect, ::GetSysColor(COLOR_WINDOW));
    CSize caption(0, 0);
    // The caption is measured before the paper because its height is taken off the room the paper
    // may use.
    if (m_template != nullptr)
        ::GetTextExtentPoint32(dc->m_hDC, m_template->GetName(), m_template->GetName().GetLength(), &caption);
    // The paper at the screen's scale, fitted into the cell above its caption.
    const double paperW = page.Width() * 96.0 / dpiX;
    const double paperH = page.Height() * 96.0 / dpiY;
    const double availW = rect.Width() - 2.0 * kShadow;
    const double availH = rect.Height() - 2.0 * kShadow - 2.0 * kCaptionGap - caption.cy;
    // The tighter direction wins, and the 1.0 keeps the paper from being enlarged. A page of 5100
    // by 6600 dots at 600 dpi is 816 by 1056 pixels; with 102 by 198 available, the ratios are
    // 0.125 and 0.1875, so it is drawn 102 by 132.
    const double fit = std::min({1.0, availW / paperW, availH / paperH});
    const int w = static_cast<int>(std::lround(paperW * fit));
    const int h = static_cast<int>(std::lround(paperH * fit));
    // The paper is centred across the cell but starts at the top, so the room left over in height
    // falls below the caption.
    const int left = rect.left + kShadow + static_cast<int>(availW - w) / 2;
    const int top = rect.top + kShadow;
    const CRect paper(left, top, left + w, top + h);
    // Drawn before the paper, which then covers all of it but a strip at the right and the bottom.
    dc->FillSolidRect(CRect(paper.left + kShadow, paper.top + kShadow, paper.right + kShadow, paper.bottom + kShadow),
                      RGB(160, 160, 160));
    dc->FillSolidRect(&paper, RGB(255, 255, 255));
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(&paper, &black);
    if (m_template != nullptr) {
        const O2DDblSize resolution = m_template->GetResolution();
        // The places where the job puts them on this printer's paper, as it is turned.
        const std::vector<O2DDblRect> places =
            PrintPlacement::PlaceTemplateOnPaper(*m_template, page, printable, offset, dpiX, dpiY);
        for (const O2DDblRect& place : places) {
            if (resolution.cx <= 0 || resolution.cy <= 0)
                continue;
            // Turns the place's dots into screen pixels and then into the reduced paper. Taking w
            // / paperW instead of fit follows the rounded paper size. At 300 dpi and a scale of
            // 0.125, a place 300 dots from the left is drawn 96 * 0.125 = 12 pixels in.
            const double sx = 96.0 / resolution.cx * (w / paperW);
            const double sy = 96.0 / resolution.cy * (h / paperH);
            const CRect outline(paper.left + static_cast<int>(std::lround(place.left * sx)),
                                paper.top + static_cast<int>(std::lround(place.top * sy)),
                                paper.left + static_cast<int>(std::lround(place.right * sx)),
                                paper.top + static_cast<int>(std::lround(place.bottom * sy)));
            dc->FrameRect(&outline, &black);
        }
        // The caption starts below the shadow and one gap. The available height leaves out two
        // gaps, so a caption under the tallest possible paper still ends one gap above the cell's
        // bottom edge.
        CRect line(rect.left, paper.bottom + kShadow + kCaptionGap, rect.right,
                   paper.bottom + kShadow + kCaptionGap + caption.cy);
        ::SetBkMode(dc->m_hDC, TRANSPARENT);
        ::DrawText(dc->m_hDC, m_template->GetName(), -1, &line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (IsSelected()) {
        CBrush selection(kSelection);
        CRect edge = rect;
        // Three one-pixel frames, each one pixel further in, make a border three pixels thick.
        for (int i = 0; i < 3; ++i) {
            dc->FrameRect(&edge, &selection);
            edge.DeflateRect(1, 1);
        }
    }
}

PrintDlgTemplateLayout::PrintDlgTemplateLayout(PrintDlgLayout* page) : GenericPrintDlgLayoutDlg(page, IDD_PRINT_TEMPLATE) {}

// The order matters: the categories are added, the list window is created, the job's category is
// selected, and only then can FillTemplates read that selection and add cells. The job's template
// is selected last, once its cell exists.
BOOL PrintDlgTemplateLayout::OnInitDialog()
{
    GenericPrintDlgLayoutDlg::OnInitDialog();
    m_categoryCombo.SubclassDlgItem(IDC_PRINT_TEMPLATE_CATEGORY, this);
    PrintInfo* job = GetJob();
    if (job != nullptr)
        for (int i = 0; i < job->GetTemplateCategoryCount(); ++i) {
            TemplateCategory* category = job->GetTemplateCategoryAt(i);
            // The combo box carries the job's category pointers as item data. Its positions also
            // serve as the job's category numbers, so both must keep the same order.
            const int index = m_categoryCombo.AddString(category->GetName());
            m_categoryCombo.SetItemDataPtr(index, category);
        }
    CRect place;
    if (CWnd* frame = GetDlgItem(IDC_PRINT_TEMPLATE_PLACE)) {
        // The list takes the place of a frame control in the dialog template. That frame's
        // rectangle comes in screen coordinates and must be converted for a child window; the
        // inset of two pixels keeps the list off the frame's edge.
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
        place.DeflateRect(2, 2);
    }
    OUISwatchWnd::tagCreateAppearance appearance;
    appearance.cellSize = CellSize;
    m_templateList.Create(this, place, appearance, TemplatePrintListBox::ControlId, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    m_templateList.SetMultipleSelection(FALSE);
    if (job != nullptr)
        m_categoryCombo.SetCurSel(job->GetTemplateCategory());
    FillTemplates();
    if (job != nullptr && job->GetTemplateIndex() >= 0) {
        m_templateList.SelectCell(job->GetTemplateIndex(), TRUE);
        m_templateList.AssertCellVisible(m_templateList.GetCurSel());
    }
    OnTemplateSelected();
    return TRUE;
}

// Rebuilds the cells for the selected category. They are added in the category's order, so a
// cell's index is also the template's index in the job. Without a selected category the list stays
// empty.
void PrintDlgTemplateLayout::FillTemplates()
{
    m_templateList.DeleteAll();
    const int selection = m_categoryCombo.m_hWnd != nullptr ? m_categoryCombo.GetCurSel() : -1;
    const auto* category =
        selection >= 0 ? static_cast<const TemplateCategory*>(m_categoryCombo.GetItemDataPtr(selection)) : nullptr;
    if (category == nullptr)
        return;
    for (int i = 0; i < category->GetTemplateCount(); ++i)
        m_templateList.AddCell(-1, new TemplatePrintListBoxItem(m_page, category->GetTemplateAt(i)));
}

void PrintDlgTemplateLayout::OnTemplateSelected()
{
    PrintInfo* job = GetJob();
    const int selection = m_templateList.GetCurSel();
    if (job == nullptr || selection < 0)
        return;
    // Selecting the template the job already has does nothing, so OnInitDialog can call this
    // without causing another layout of the preview.
    if (selection != job->GetTemplateIndex()) {
        job->SetTemplateIndex(selection);
        RefreshPreview();
        UpdateSheetControls();
    }
}

void PrintDlgTemplateLayout::OnCategoryChanged()
{
    PrintInfo* job = GetJob();
    if (job == nullptr)
        return;
    // The category goes to the job first, since a template index has meaning only within its
    // category.
    job->SetTemplateCategory(m_categoryCombo.GetCurSel());
    FillTemplates();
    if (m_templateList.GetCellCount() > 0)
        m_templateList.SelectCell(0, TRUE);
    // Set without comparing, unlike in OnTemplateSelected: index 0 before and after the change
    // stands for different templates, so an equal number doesn't mean that nothing changed.
    job->SetTemplateIndex(m_templateList.GetCurSel());
    RefreshPreview();
    UpdateSheetControls();
}

BOOL PrintDlgTemplateLayout::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PRINT_TEMPLATE_CATEGORY && HIWORD(wParam) == CBN_SELCHANGE) {
        OnCategoryChanged();
        return TRUE;
    }
    return GenericPrintDlgLayoutDlg::OnCommand(wParam, lParam);
}

// The template list is created in code and reports a new selection by notification, not by
// command. Both its control id and the code are checked; other notifications go to the base.
BOOL PrintDlgTemplateLayout::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == TemplatePrintListBox::ControlId && header->code == OUISwatchWnd::SwatchSelChange) {
        OnTemplateSelected();
        return TRUE;
    }
    return GenericPrintDlgLayoutDlg::OnNotify(wParam, lParam, pResult);
}
