/*
 * Lets the user choose a slideshow style and tune it, with a live preview. The page works on
 * m_preset, its own copy of a style: a gallery pick replaces the copy, and changes in the
 * parameter editors are written back into it. Both paths end in RefreshPreview, which writes the
 * description and style into the wizard's folder again and hands the resulting movie to the
 * player. The name and the two flags reach their members only through UpdateData. m_galleryBusy
 * and m_paramsBusy keep changes the page makes itself from being handled as the user's.
 */
#include "src/slideshow/FlashSlideShowSetupPage.h"

#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/FlashSlideShowFolder.h"

namespace {

// The style a new slideshow starts from: the machine's default, else the first installed one,
// else none, so that the page always works on a style of its own.
Kernel::CPtr<ShockPreset> StartingPreset(const LocalMachine* machine)
{
    Kernel::CPtr<ShockPreset> installed;
    if (machine != nullptr) {
        installed = machine->FindFlashPreset(machine->GetDefaultFlashPreset());
        if (installed == nullptr)
            installed = machine->GetFlashPreset(0);
    }
    // The copy keeps parameter edits on the page from changing the installed style, which the
    // gallery also shows.
    return installed != nullptr ? Kernel::CPtr<ShockPreset>(new ShockPreset(installed.GetPtr()))
                                : Kernel::CPtr<ShockPreset>(new ShockPreset);
}

// Editors of one kind share one id, so the id tells that some parameter editor sent the message
// but not which one.
bool IsParamControl(UINT id)
{
    return id == ShockPresetCustomParamCtrl::IntEditId || id == ShockPresetCustomParamCtrl::MusicListId ||
           id == ShockPresetCustomParamCtrl::BoolBoxId;
}

} // namespace

BEGIN_MESSAGE_MAP(FlashSlideShowSetupPage, SlideShowWizardPage)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

FlashSlideShowSetupPage::FlashSlideShowSetupPage(FlashSlideShowItem* editedItem)
    : SlideShowWizardPage(IDD_FLASH_SLIDESHOW_SETUP, IDS_FLASH_SLIDESHOW_SETUP_PAGE), m_editedItem(editedItem)
{
    MainFrameAppSeam& seam = MainFrame::GetAppSeam();
    // Without a current user both flags keep their TRUE defaults and a new slideshow starts with
    // an empty name.
    if (const CurrentUser* user = seam.GetCurrentUser()) {
        m_createFlag = user->GetFlashSlideshowCreateItemOnFinish();
        m_updateFlag = user->GetFlashSlideshowUpdateItemOnFinish();
        if (editedItem == nullptr)
            m_name = user->GetFlashSlideShowName();
    }
    // The cast gives null when the item's show is missing or is not a FlashSlideShow; the page
    // then starts from an empty preset and an empty name.
    const auto* stored =
        editedItem != nullptr ? dynamic_cast<const FlashSlideShow*>(editedItem->GetFlashSlideShow()) : nullptr;
    if (editedItem != nullptr) {
        m_preset = stored != nullptr ? Kernel::CPtr<ShockPreset>(new ShockPreset(stored))
                                     : Kernel::CPtr<ShockPreset>(new ShockPreset);
        m_name = stored != nullptr ? stored->Name : CString();
    } else {
        m_preset = StartingPreset(seam.GetLocalMachine());
    }
}

// With m_paramsBusy set first, OnParamChanged returns at once if an editor reports a change, such
// as losing the focus, while it is being destroyed.
FlashSlideShowSetupPage::~FlashSlideShowSetupPage()
{
    // The editors' windows go before the page's own.
    m_paramsBusy = TRUE;
    m_paramControls.clear();
}

// Both flags are exchanged although OnInitDialog shows only one of the check boxes; the hidden one
// simply gives back the value it was loaded with.
void FlashSlideShowSetupPage::DoDataExchange(CDataExchange* pDX)
{
    SlideShowWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SLIDESHOW_NAME, m_name);
    DDX_Check(pDX, IDC_SLIDESHOW_CREATE_PROJECT, m_createFlag);
    DDX_Check(pDX, IDC_SLIDESHOW_UPDATE_PROJECT, m_updateFlag);
}

// The order matters: the gallery is filled before a cell is looked up in it, and the editors are
// built after the gallery and the player exist, because RebuildParamControls ends in LayoutPage,
// which does nothing without the gallery's window.
BOOL FlashSlideShowSetupPage::OnInitDialog()
{
    const BOOL result = SlideShowWizardPage::OnInitDialog();
    m_gallery.Create(this, ChildRect(IDC_FLASH_GALLERY_AREA), FlashSlideShowGallery::Appearance(),
                     FlashSlideShowGallery::ControlId, WS_CHILD | WS_VISIBLE | WS_BORDER, 0);
    if (LocalMachine* machine = MainFrame::GetAppSeam().GetLocalMachine())
        for (int i = 0; i < machine->GetFlashPresetCount(); ++i)
            m_gallery.AddCell(-1, new FlashSlideShowGalleryItem(machine->GetFlashPreset(i)));
    m_gallery.SetMultipleSelection(FALSE);
    m_preview.Create(this, ChildRect(IDC_FLASH_PREVIEW_AREA));
    SelectCurrentPresetInGallery();
    RebuildParamControls();
    const BOOL editing = m_editedItem != nullptr ? TRUE : FALSE;
    if (CWnd* create = GetDlgItem(IDC_SLIDESHOW_CREATE_PROJECT))
        create->ShowWindow(editing ? SW_HIDE : SW_SHOW);
    if (CWnd* update = GetDlgItem(IDC_SLIDESHOW_UPDATE_PROJECT))
        update->ShowWindow(editing ? SW_SHOW : SW_HIDE);
    // Plays slides that SetSlides stored before the page had its window; RefreshPreview returned
    // early for those calls.
    RefreshPreview();
    return result;
}

CRect FlashSlideShowSetupPage::ChildRect(UINT id) const
{
    CRect rect(0, 0, 0, 0);
    if (CWnd* child = GetDlgItem(id)) {
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

// The lists run in parallel: entry i of each belongs to slide i. They are kept even while no
// preview can be written, so a later refresh finds them.
void FlashSlideShowSetupPage::SetSlides(const CStringArray& pictures, const CStringArray& thumbnails)
{
    m_pictures.RemoveAll();
    m_pictures.Append(pictures);
    m_thumbnails.RemoveAll();
    m_thumbnails.Append(thumbnails);
    RefreshPreview();
}

// Finds the cell by style name, ignoring case, and the first match wins. The busy flag matters if
// selecting a cell reports a selection change: OnGallerySelChange would then replace m_preset with
// the installed style and lose the values of an edited slideshow.
void FlashSlideShowSetupPage::SelectCurrentPresetInGallery()
{
    m_galleryBusy = TRUE;
    int found = -1;
    for (int i = 0; i < m_gallery.GetCellCount() && found < 0; ++i) {
        const auto* cell = static_cast<const FlashSlideShowGalleryItem*>(m_gallery.GetCell(i));
        if (cell->GetPreset() != nullptr && cell->GetPreset()->GetName().CompareNoCase(m_preset->GetName()) == 0)
            found = i;
    }
    if (found >= 0)
        m_gallery.SelectCell(found, TRUE);
    else
        m_gallery.ClearSelection();
    m_galleryBusy = FALSE;
}

void FlashSlideShowSetupPage::OnGallerySelChange()
{
    // A negative index means that nothing is selected, as after ClearSelection; the current preset
    // then stays.
    const int selected = m_gallery.GetCurSel();
    if (m_galleryBusy || selected < 0)
        return;
    const auto* cell = static_cast<const FlashSlideShowGalleryItem*>(m_gallery.GetCell(selected));
    if (cell == nullptr || cell->GetPreset() == nullptr)
        return;
    // The values chosen for the old style do not carry over: the new one starts at its defaults.
    m_preset = new ShockPreset(cell->GetPreset().GetPtr());
    RebuildParamControls();
    RefreshPreview();
}

// The old editors are dropped under m_paramsBusy, so that a focus loss during their removal cannot
// write old values into a preset that has just been replaced.
void FlashSlideShowSetupPage::RebuildParamControls()
{
    m_paramsBusy = TRUE;
    m_paramControls.clear();
    for (int i = 0; i < m_preset->GetParamCount(); ++i) {
        ShockPresetCustomParam param;
        if (!m_preset->GetParam(i, param))
            continue;
        Kernel::CPtr<ShockPresetCustomParamCtrl> control(new ShockPresetCustomParamCtrl);
        // A parameter whose editor cannot be created is left out of the list. Its value in
        // m_preset stays as it was, since OnParamChanged goes through the editors only.
        if (control->Create(this, param))
            m_paramControls.push_back(control);
    }
    m_paramsBusy = FALSE;
    LayoutPage();
}

// The content's left and top offsets also serve as its right and bottom margins. With a group at
// (100, 10), content at (108, 30) and a client bottom of 300, the offset is (8, 20), so the
// content ends at 280 and 8 short of the group's right edge.
void FlashSlideShowSetupPage::StretchGroup(UINT groupId, CWnd* content, BOOL toRightEdge)
{
    CWnd* group = GetDlgItem(groupId);
    if (group == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CRect frame = ChildRect(groupId);
    CRect inner(0, 0, 0, 0);
    if (content != nullptr && content->GetSafeHwnd() != nullptr) {
        content->GetWindowRect(&inner);
        ScreenToClient(&inner);
    }
    const CSize offset(inner.left - frame.left, inner.top - frame.top);
    frame.bottom = client.bottom;
    if (toRightEdge)
        frame.right = client.right;
    group->MoveWindow(&frame);
    if (content != nullptr && content->GetSafeHwnd() != nullptr)
        content->MoveWindow(CRect(frame.left + offset.cx, frame.top + offset.cy, frame.right - offset.cx,
                                  frame.bottom - offset.cy));
}

void FlashSlideShowSetupPage::LayoutPage()
{
    // A size message can arrive before OnInitDialog has created the gallery; there is nothing to
    // arrange yet.
    if (GetDlgItem(IDC_FLASH_GALLERY_GROUP) == nullptr || m_gallery.GetSafeHwnd() == nullptr)
        return;
    StretchGroup(IDC_FLASH_GALLERY_GROUP, &m_gallery, FALSE);
    StretchGroup(IDC_FLASH_SETTINGS_GROUP, GetDlgItem(IDC_FLASH_PARAM_AREA), FALSE);
    StretchGroup(IDC_FLASH_PREVIEW_GROUP, &m_preview, TRUE);
    // Comes last because the editors are placed inside the parameter area, which was stretched
    // just above.
    LayoutParamControls();
}

// Stacks the editors in rows of RowHeight. With the area's top at 0, the first row has its label
// at 0 to 14 and its editor at 16 to 36; the second starts at 40.
void FlashSlideShowSetupPage::LayoutParamControls()
{
    const CRect area = ChildRect(IDC_FLASH_PARAM_AREA);
    CRect label(area.left, area.top, area.right, area.top + LabelHeight);
    CRect editor(area.left, area.top + EditorTop, area.right, area.top + EditorBottom);
    for (const auto& control : m_paramControls) {
        CWnd* window = control->GetEditor();
        if (window == nullptr || window->GetSafeHwnd() == nullptr)
            continue;
        // The raise stays in both rectangles, so the rows below a check box move up as well. A
        // check box in the second row gets its editor at 43 to 63 instead of 56 to 76, and the
        // next row's label starts at 67 instead of 80.
        if (control->GetTypeCode() == ShockParamBool) {
            control->GetLabel()->ShowWindow(SW_HIDE);
            label.OffsetRect(0, -CheckBoxRaise);
            editor.OffsetRect(0, -CheckBoxRaise);
        }
        control->GetLabel()->MoveWindow(&label);
        window->MoveWindow(&editor);
        label.OffsetRect(0, RowHeight);
        editor.OffsetRect(0, RowHeight);
    }
}

// Only codes that mean a finished change count: a click, a list selection, a spin step, an entered
// value or a lost focus. Plain typing in a number editor falls through to the base class, so the
// preview is not rewritten at each key.
BOOL FlashSlideShowSetupPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (IsParamControl(id)) {
        const bool change = (id == ShockPresetCustomParamCtrl::BoolBoxId && code == BN_CLICKED) ||
                            (id == ShockPresetCustomParamCtrl::IntEditId &&
                             (code == EN_KILLFOCUS || code == OUIUnitSpinningEdit::SpinValueStepped ||
                              code == OUIUnitSpinningEdit::SpinValueEntered)) ||
                            (id == ShockPresetCustomParamCtrl::MusicListId && code == CBN_SELCHANGE);
        if (change) {
            // Several music lists may share the id, so the sender is found by its window handle.
            // It is told of the choice before OnParamChanged reads the values back.
            if (id == ShockPresetCustomParamCtrl::MusicListId)
                for (const auto& control : m_paramControls)
                    if (control->GetEditor() != nullptr &&
                        control->GetEditor()->GetSafeHwnd() == reinterpret_cast<HWND>(lParam))
                        control->NoteMusicChosen();
            OnParamChanged();
            return TRUE;
        }
    }
    return SlideShowWizardPage::OnCommand(wParam, lParam);
}

BOOL FlashSlideShowSetupPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == FlashSlideShowGallery::ControlId &&
        header->code == OUISwatchWnd::SwatchSelChange) {
        OnGallerySelChange();
        return TRUE;
    }
    return SlideShowWizardPage::OnNotify(wParam, lParam, pResult);
}

// Reads back all editors, not just the changed one. Each is matched to its parameter by label and
// type; the parameter is fetched first so that ReadValue changes an existing record before
// SetParam stores it.
void FlashSlideShowSetupPage::OnParamChanged()
{
    if (m_paramsBusy)
        return;
    for (const auto& control : m_paramControls) {
        int index = -1;
        ShockPresetCustomParam param;
        if (!m_preset->FindParam(control->GetLabelText(), control->GetTypeCode(), index) ||
            !m_preset->GetParam(index, param))
            continue;
        control->ReadValue(param);
        m_preset->SetParam(index, param);
    }
    RefreshPreview();
}

// Needs the page's window, the player's window and a folder; until all three are there the call
// does nothing. If writing fails, the player keeps the movie it has.
void FlashSlideShowSetupPage::RefreshPreview()
{
    if (m_hWnd == nullptr || m_preview.GetSafeHwnd() == nullptr || m_wizardFolder.IsEmpty())
        return;
    // The slides' files are in the folder already: only the description and the style are written.
    const Kernel::CPtr<ShockObject> movie =
        WriteFlashSlideShowFolder(GetParent(), m_wizardFolder, *m_preset, m_pictures, m_thumbnails, {});
    if (movie == nullptr)
        return;
    m_preview.SetShockObject(movie);
    m_preview.SetBackgroundColour(::GetSysColor(COLOR_BTNFACE));
}

void FlashSlideShowSetupPage::OnSize(UINT type, int cx, int cy)
{
    SlideShowWizardPage::OnSize(type, cx, cy);
    LayoutPage();
}

BOOL FlashSlideShowSetupPage::OnEraseBkgnd(CDC* pDC)
{
    // The gallery and the player paint their whole windows; erasing under them only flickers.
    if (pDC != nullptr)
        for (CWnd* child : {static_cast<CWnd*>(&m_gallery), static_cast<CWnd*>(&m_preview)})
            if (child->GetSafeHwnd() != nullptr) {
                CRect rect;
                child->GetWindowRect(&rect);
                ScreenToClient(&rect);
                pDC->ExcludeClipRect(&rect);
            }
    return SlideShowWizardPage::OnEraseBkgnd(pDC);
}
