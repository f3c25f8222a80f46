/*
 * Turns the design wizard's commands into changes of the open design and brings design hints back
 * to the window. Handlers look the wizard up through Wizard(), and page changes run as command
 * objects rather than direct edits. OnHint then refreshes the page list, the page buttons and the
 * canvas. A gallery choice takes two handlers: OnFlyout tracks the flyout, OnGalleryChoice stores
 * the pick in m_choice and ends the tracking, and OnFlyout applies the pick once the flyout is
 * destroyed.
 */
#include "src/commandtargets/XmlDesignWizardCT.h"

#include "outside/uigdi/PhotowellMode.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/controls/AskAgainDlg.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/design/DesignCommandGroup.h"
#include "src/design/DesignHints.h"
#include "src/design/editing/XmlDesignCategories.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/editing/XmlDesignSwatchCell.h"
#include "src/design/editing/XmlDesignSwatchFlyout.h"
#include "src/design/editing/XmlDesignWndTool.h"
#include "src/design/model/XmlDesignBackground.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/design/wizard/CmdXmlDesignWizard.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignStartupWizard.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardItemSwatch.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/design/wizard/XmlDesignWizardSwatch.h"
#include "src/design/wizard/XmlDesignWizardWnd.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"

#include <algorithm>

namespace {

// The flag works both ways: ApplyGalleryChoice passes the user's setting in and stores whatever
// comes back.
INT_PTR AskThemeQuestion(XmlDesignWizard& wizard, BOOL& show)
{
    AskAgainDlg question(&wizard, wizard.GetTitle(), LoadResString(IDS_RESTART_PROJECT_WITH_THEME), TRUE);
    return question.DoModalWhileShown(show);
}

// Shared by all targets and kept non-null, since SetThemeQuestion turns null into this default;
// ApplyGalleryChoice therefore calls it without a test.
XmlDesignWizardCT::ThemeQuestion g_themeQuestion = AskThemeQuestion;

} // namespace

IMPLEMENT_DYNAMIC(XmlDesignWizardCT, BaseCT)

BEGIN_MESSAGE_MAP(XmlDesignWizardCT, BaseCT)
ON_COMMAND_RANGE(ID_DESIGN_EDIT_COPY, ID_DESIGN_EDIT_SELECT_ALL, OnEditCommand)
ON_COMMAND(ID_DESIGN_CYCLE_HOVER, OnCycleHover)
ON_COMMAND(XmlDesignWizard::AddPageCommand, OnAddPage)
ON_COMMAND(XmlDesignWizard::DeletePageCommand, OnDeletePage)
ON_COMMAND_RANGE(XmlDesignWizard::ThemesCommand, XmlDesignWizard::BackgroundsCommand, OnFlyout)
ON_COMMAND(XmlDesignWizard::SaveAndCloseCommand, OnSaveAndClose)
ON_COMMAND(XmlDesignWizard::PrintCommand, OnPrint)
ON_COMMAND(XmlDesignWizard::AddPhotosCommand, OnAddPhotos)
ON_NOTIFY(UiGdi::AlbumWnd::AlbumSelChange, XmlDesignSwatchFlyout::GalleryId, OnGalleryChoice)
ON_NOTIFY(UiGdi::AlbumWnd::AlbumSelChange, XmlDesignWizardSwatch::GalleryId, OnPageChosen)
END_MESSAGE_MAP()

XmlDesignWizardCT::XmlDesignWizardCT(XmlDesignWizard* wizard) : BaseCT(wizard)
{
    // When the design command groups do not exist yet, the target is still built but joins no
    // group.
    if (OUICmdGrpMgr* groups = FindDesignCommandGroups())
        groups->RegisterObserver(LoadResString(IDS_XML_DESIGN_WIZARD_COMMAND_GROUP), this, 1);
}

XmlDesignWizardCT::~XmlDesignWizardCT() = default;

std::unique_ptr<OUICmdTarget> XmlDesignWizardCT::Make(XmlDesignWizard* wizard)
{
    return std::make_unique<XmlDesignWizardCT>(wizard);
}

void XmlDesignWizardCT::SetThemeQuestion(ThemeQuestion question)
{
    g_themeQuestion = question != nullptr ? question : AskThemeQuestion;
}

XmlDesignWizard* XmlDesignWizardCT::Wizard() { return XmlDesignWizard::GetInstance(); }

XmlDesignWndTool* XmlDesignWizardCT::CanvasTool()
{
    XmlDesignWizard* wizard = Wizard();
    XmlDesignWizardWnd* canvas = wizard != nullptr ? wizard->GetWizardCanvas() : nullptr;
    // The canvas object can exist without a window, so the handle is tested too. Callers must
    // expect null and then drop the command.
    return canvas != nullptr && canvas->GetSafeHwnd() ? canvas->GetCurrentTool() : nullptr;
}

void XmlDesignWizardCT::OnEditCommand(UINT nID)
{
    XmlDesignWndTool* tool = CanvasTool();
    if (tool == nullptr)
        return;
    switch (nID) {
    case ID_DESIGN_EDIT_COPY:
        tool->EditCopy();
        break;
    case ID_DESIGN_EDIT_CUT:
        tool->EditCut();
        break;
    case ID_DESIGN_EDIT_PASTE:
        tool->EditPaste();
        break;
    case ID_DESIGN_EDIT_REDO:
        tool->EditRedo();
        break;
    case ID_DESIGN_EDIT_UNDO:
        tool->EditUndo();
        break;
    case ID_DESIGN_EDIT_CANCEL:
        tool->EditCancel();
        break;
    case ID_DESIGN_EDIT_SELECT_ALL:
        tool->EditSelectAll();
        break;
    // The map sends the whole id range here, so an id between the listed ones is ignored.
    default:
        break;
    }
}

void XmlDesignWizardCT::OnCycleHover()
{
    if (XmlDesignWndTool* tool = CanvasTool())
        tool->CycleHover();
}

void XmlDesignWizardCT::OnAddPage()
{
    XmlDesignWizard* wizard = Wizard();
    if (wizard == nullptr || !wizard->CanChangeDesign() || wizard->GetActivePage() == nullptr)
        return;
    // Read before anything is added, because the new page's place is counted from the page active
    // now. With page 2 active, the new page is inserted at index 3 and index 3 is then made
    // active.
    const int index = wizard->GetActivePageIndex();
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_ADD_NEW_PAGE));
    session->Add(new CmdXmlDesignWizardPageAdd(IDS_ADD_NEW_PAGE, TRUE, wizard->GetActivePage(), index + 1, 1),
                        TRUE);
    // Must follow the page command in the session: index + 1 names the page that the first command
    // creates.
    session->Add(new CmdXmlDesignWizardSetActivePage(IDS_SET_ACTIVE_PAGE, FALSE, index + 1), TRUE);
    session->Do();
}

void XmlDesignWizardCT::OnDeletePage()
{
    XmlDesignWizard* wizard = Wizard();
    // A design keeps at least one page: with two pages one can go, with one the command does
    // nothing. UpdatePageButtons disables the button in the same case.
    if (wizard == nullptr || !wizard->CanChangeDesign() || wizard->GetPageCount() <= 1)
        return;
    RunWizardCommand(new CmdXmlDesignWizardPageDelete(IDS_DELETE_ACTIVE_PAGE, TRUE, wizard->GetActivePage()));
}

int XmlDesignWizardCT::FlyoutKind(UINT commandId)
{
    switch (commandId) {
    case XmlDesignWizard::ThemesCommand:
        return DesignSwatchTemplates;
    case XmlDesignWizard::DesignsCommand:
        return DesignSwatchLayouts;
    case XmlDesignWizard::BackgroundsCommand:
        return DesignSwatchBackgrounds;
    // Zero stands for a command that is not one of the three gallery buttons.
    default:
        return 0;
    }
}

CPoint XmlDesignWizardCT::FlyoutPosition(XmlDesignWizard& wizard, UINT commandId)
{
    ThemeBtn* button = wizard.GetBarButton(commandId);
    ThemeBtnBarWnd* bar = wizard.GetButtonBar();
    if (button == nullptr || bar == nullptr)
        return CPoint(0, 0);
    // The rectangle spans image, frame and label together, so the flyout opens below the whole
    // button and not below its picture alone.
    const CRect rect = button->GetRect(ThemeBtn::PartImage | ThemeBtn::PartFrame | ThemeBtn::PartLabel);
    CPoint corner(rect.left, rect.bottom);
    // The button's rectangle is relative to the bar, while the flyout is placed on the screen. A
    // corner at (40, 30) in a bar whose client area starts at (100, 500) becomes (140, 530).
    bar->ClientToScreen(&corner);
    return corner;
}

void XmlDesignWizardCT::OnFlyout(UINT nID)
{
    XmlDesignWizard* wizard = Wizard();
    // A non-null m_flyout means one is already being tracked; a second gallery command arriving
    // meanwhile is ignored.
    if (wizard == nullptr || wizard->GetSafeHwnd() == nullptr || m_flyout != nullptr)
        return;
    const CPoint position = FlyoutPosition(*wizard, nID);
    auto flyout = std::make_unique<XmlDesignSwatchFlyout>(0, 0);
    // Set before tracking starts, since OnGalleryChoice and OnCategorySelected find the flyout
    // through this pointer while TrackFlyout runs. The flyout itself stays owned by the local
    // unique_ptr.
    m_flyout = flyout.get();
    // Cleared so that a flyout dismissed without a pick does not apply the choice of an earlier
    // one.
    m_choice = nullptr;
    flyout->TrackFlyout(FlyoutKind(nID), position.x, position.y, wizard);
    // Reset before the object is destroyed, so that a notification during its destruction does not
    // reach it through the member.
    m_flyout = nullptr;
    flyout.reset();
    // Applied once the flyout is gone, so that neither the theme question nor the pages built
    // again meet its gallery, which previews the active page.
    const Kernel::CPtr<XmlObject> choice = m_choice;
    // The local pointer holds the object while it is applied; the member is already empty should
    // applying it lead back into these handlers.
    m_choice = nullptr;
    if (choice)
        ApplyGalleryChoice(choice.GetPtr());
}

void XmlDesignWizardCT::OnGalleryChoice(NMHDR*, LRESULT* result)
{
    if (result != nullptr)
        *result = 0;
    XmlDesignSwatch* gallery = m_flyout != nullptr ? m_flyout->GetGallery() : nullptr;
    // A selection change can also mean that nothing is selected any more. That is not a pick, so
    // the flyout stays open.
    if (gallery == nullptr || gallery->GetMode()->GetSelection().empty())
        return;
    XmlDesignSwatchCell* cell = gallery->GetChosenCell();
    // A cell without a design object leaves the choice null: the flyout still closes, but OnFlyout
    // then applies nothing.
    m_choice = cell != nullptr ? cell->GetDesignObject() : nullptr;
    m_flyout->ShowWindow(SW_HIDE);
    // Ends the tracking, so control goes back to OnFlyout just after its TrackFlyout call, where
    // the choice is applied.
    m_flyout->EndFlyout();
}

// Called from OnHint when the selection in the category list changes. The new category must be
// shown first, since the selection that follows is made among its designs.
void XmlDesignWizardCT::OnCategorySelected()
{
    // The list of the flyout that tracks, otherwise that of an open "Choose Theme".
    if (m_flyout != nullptr) {
        m_flyout->ShowCategory();
        m_flyout->SelectCurrent();
    } else if (XmlDesignStartupWizard* chooser = XmlDesignStartupWizard::GetOpenChooser()) {
        chooser->ShowSelectedCategory();
        chooser->SelectFirstTheme();
    }
}

void XmlDesignWizardCT::ApplyGalleryChoice(XmlObject* object)
{
    XmlDesignWizard* wizard = Wizard();
    if (wizard == nullptr || object == nullptr)
        return;
    auto* theme = dynamic_cast<XmlDesignTemplate*>(object);
    // The object's type decides, not the button that opened the flyout: whatever is not a theme
    // goes to the active page alone, whereas a theme flows all pages again.
    if (theme == nullptr) {
        RunWizardCommand(new CmdXmlDesignWizardPageApplyXml(IDS_APPLY_XML, TRUE, wizard->GetActivePage(), object));
        return;
    }
    // Without a user there is no setting to consult, and the theme is applied unasked.
    CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    if (user != nullptr) {
        BOOL ask = user->GetXmlDesignApplyTemplateWarning();
        const INT_PTR answer = g_themeQuestion(*wizard, ask);
        // Stored before the answer is looked at, so a changed setting is kept even when the user
        // declines the theme.
        user->SetXmlDesignApplyTemplateWarning(ask);
        if (answer != IDOK)
            return;
    }
    RunWizardCommand(
        new CmdXmlDesignWizardReflowPages(IDS_REFLOW_PAGES, TRUE, theme->GetName(), XmlDesignPagePreserve(), 0));
}

void XmlDesignWizardCT::OnSaveAndClose()
{
    XmlDesignWizard* wizard = Wizard();
    if (wizard == nullptr || wizard->GetSafeHwnd() == nullptr)
        return;
    // Set before the close is posted, so that the flag is in place when the wizard handles it.
    wizard->SetSaveWithoutAsking(1);
    // Posted, not sent: the wizard deletes this target, so the handler has to return before the
    // closing begins.
    wizard->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void XmlDesignWizardCT::OnPrint()
{
    // Printing is the album view's work; the wizard only supplies the kind of design, and without
    // either of them nothing is printed.
    XmlDesignWizard* wizard = Wizard();
    if (LumivaultView* view = GetAlbumView(); view != nullptr && wizard != nullptr)
        view->PrintDesign(wizard->GetDesignKind());
}

void XmlDesignWizardCT::OnAddPhotos()
{
    XmlDesignWizard* wizard = Wizard();
    if (XmlDesignWizardItemSwatch* strip = wizard != nullptr ? wizard->GetPhotoStrip() : nullptr;
        strip != nullptr && strip->GetSafeHwnd())
        strip->AddPhotos();
}

XmlDesignSwatch* XmlDesignWizardCT::PageGallery()
{
    XmlDesignWizard* wizard = Wizard();
    XmlDesignSwatch* gallery = wizard != nullptr ? wizard->GetPageGallery() : nullptr;
    // A result other than null also proves that the wizard exists, which is why callers use
    // Wizard() without a test after this check.
    return gallery != nullptr && gallery->GetSafeHwnd() ? gallery : nullptr;
}

void XmlDesignWizardCT::SelectActivePageCell()
{
    XmlDesignSwatch* gallery = PageGallery();
    if (gallery == nullptr)
        return;
    const int index = Wizard()->GetActivePageIndex();
    // Cleared first, so that an index without a cell leaves nothing selected instead of the old
    // page. With three cells, index 3 selects none until the list has been synchronised.
    gallery->ClearSelection();
    if (index >= 0 && index < gallery->GetCellCount())
        gallery->SelectCell(index);
}

void XmlDesignWizardCT::OnPageChosen(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The cell is traced to its page and the page to its current index, so the cell's own position
    // in the list is not relied on.
    XmlDesignSwatch* gallery = PageGallery();
    XmlDesignSwatchCell* cell = gallery != nullptr ? gallery->GetChosenCell() : nullptr;
    if (cell != nullptr && cell->GetPage() != nullptr) {
        const int index = Wizard()->GetPageIndex(cell->GetPage());
        // A negative index means that the design no longer holds the cell's page; the choice is
        // then dropped and the selection put back below.
        if (index >= 0) {
            RunWizardCommand(new CmdXmlDesignWizardSetActivePage(IDS_SET_ACTIVE_PAGE, FALSE, index));
            return;
        }
    }
    // Reached when no usable page was picked, such as a click on empty space: the active page's
    // cell is selected again, so the list keeps showing which page is open.
    SelectActivePageCell();
}

void XmlDesignWizardCT::FollowPagesInList(int hintId)
{
    XmlDesignSwatch* gallery = PageGallery();
    if (gallery == nullptr)
        return;
    switch (hintId) {
    case HintXmlDesignWizardReady:
    case HintXmlDesignReflowPages:
        // Cells are matched to the pages before selecting, because SelectActivePageCell accepts
        // only an index below the cell count.
        gallery->SyncWithPages();
        SelectActivePageCell();
        break;
    case HintXmlDesignPageAdd:
    case HintXmlDesignPageDelete:
        // No cell is selected here; that is left to HintXmlDesignSetActivePage, which has its own
        // case below.
        gallery->SyncWithPages();
        break;
    case HintXmlDesignSetActivePage:
        SelectActivePageCell();
        break;
    case HintXmlDesignPageTitleAtts:
    case HintXmlDesignPageApplyXml:
    case HintXmlDesignSetPhotoPath:
        // Only the active page's cell is drawn again, and only if the list already has a cell for
        // it.
        if (const int index = Wizard()->GetActivePageIndex(); index >= 0 && index < gallery->GetCellCount())
            gallery->RerenderCell(index, false);
        break;
    case HintSysColorChange:
        gallery->SetBackgroundColour(GetSysColor(COLOR_BTNFACE));
        break;
    default:
        break;
    }
}

std::vector<AlbumItem*> XmlDesignWizardCT::NewItemsOnly(const std::vector<AlbumItem*>& held,
                                                        const std::vector<AlbumItem*>& chosen)
{
    // With A and B held and B, C, null, C, D chosen, the result is C, D: B is held, null is
    // skipped and the second C is found in added.
    std::vector<AlbumItem*> added;
    for (AlbumItem* item : chosen)
        if (item != nullptr && std::find(held.begin(), held.end(), item) == held.end() &&
            std::find(added.begin(), added.end(), item) == added.end())
            added.push_back(item);
    return added;
}

void XmlDesignWizardCT::UpdatePageButtons()
{
    XmlDesignWizard* wizard = Wizard();
    if (wizard == nullptr)
        return;
    const bool mayChange = wizard->CanChangeDesign();
    if (ThemeBtn* add = wizard->GetPageButton(XmlDesignWizard::AddPageCommand))
        add->SetState(mayChange ? 0 : ThemeBtn::StateDisabled);
    // The state is written as a whole, so enabling a button also clears any other state bit it
    // had.
    if (ThemeBtn* remove = wizard->GetPageButton(XmlDesignWizard::DeletePageCommand))
        remove->SetState(mayChange && wizard->GetPageCount() != 1 ? 0 : ThemeBtn::StateDisabled);
}

void XmlDesignWizardCT::RenderCanvas(int flag)
{
    XmlDesignWizard* wizard = Wizard();
    XmlDesignWizardWnd* canvas = wizard != nullptr ? wizard->GetWizardCanvas() : nullptr;
    if (canvas != nullptr && canvas->GetSafeHwnd())
        canvas->RequestRender(flag);
}

int XmlDesignWizardCT::OnHint(Hint* hint)
{
    // A hint refused by the base class goes no further and gives 0; the other paths return 1.
    if (!BaseCT::OnHint(hint) || hint == nullptr)
        return 0;
    XmlDesignWizard* wizard = Wizard();
    const int id = hint->GetHintId();
    // Hints are filtered by number, which relies on the design hints being numbered together, from
    // HintXmlDesignWizardReady to four past HintXmlDesignSwatchListEnsureVisible.
    if (wizard == nullptr || id < HintXmlDesignWizardReady || id > HintXmlDesignSwatchListEnsureVisible + 4)
        return 1;
    XmlDesignWizardWnd* canvas = wizard->GetWizardCanvas();
    // A ready hint that comes while the wizard still reports itself unready does not touch the
    // page list; the other design hints pass regardless.
    if (id != HintXmlDesignWizardReady || wizard->GetWizardReady())
        FollowPagesInList(id);
    switch (id) {
    case HintXmlDesignWizardReady:
        if (wizard->GetWizardReady())
            UpdatePageButtons();
        // The canvas is rendered even if the wizard is not ready yet; only the buttons wait for
        // that.
        RenderCanvas(1);
        break;
    case HintXmlDesignReflowPages:
    case HintXmlDesignPageAdd:
    case HintXmlDesignPageDelete:
        // The number of pages may have changed, and Delete page depends on it.
        UpdatePageButtons();
        if (canvas != nullptr && canvas->GetSafeHwnd())
            canvas->OnDesignHint(hint);
        break;
    case HintXmlDesignSwatchListSelection:
        OnCategorySelected();
        // Returns at once because a category change concerns the gallery only, so the canvas is
        // not repainted.
        return 1;
    case HintXmlDesignSwatchListEnsureVisible:
        return 1;
    default:
        if (canvas != nullptr && canvas->GetSafeHwnd())
            canvas->OnDesignHint(hint);
        break;
    }
    // Another test that depends on hint order: ids up to HintXmlDesignNudgePhoto also repaint the
    // canvas, later ones leave that to the canvas's own handling. FALSE keeps the background from
    // being erased first.
    if (id <= HintXmlDesignNudgePhoto && canvas != nullptr && canvas->GetSafeHwnd())
        canvas->Invalidate(FALSE);
    return 1;
}
