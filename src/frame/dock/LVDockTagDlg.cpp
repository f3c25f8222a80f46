/*
 * Shows the tag tree below a bar with an add and a delete button. OnInitDialog creates the bar
 * first and the tree second, then LayoutControls places both, as it does again on each resize.
 * LoadPaneContents fills the tree once its window exists. Button states come from the main frame's
 * command routing, and while a tag is being renamed, accelerators and key forwarding are held
 * back.
 */
#include "src/frame/dock/LVDockTagDlg.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/frame/MainFrame.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/views/ViewModeId.h"

namespace {

constexpr int kButtonHeight = 17;
constexpr int kButtonGap = 15;
constexpr int kLabelPosition = 5;
constexpr UINT kButtonParts = 7;
constexpr const char16_t* kLabelFace = u"Arial";
constexpr int kLabelPoints = 10;

// The image and label are set before the button joins the bar. The button is returned so that the
// caller can measure it and place the next one.
ThemeBtn* MakeButton(ThemeBtnBarWnd& bar, UINT command, UINT image, UINT label, int centreX)
{
    auto* button = new ThemeBtn;
    button->Create(&bar, command, image, u"PNG");
    button->SetCentre(CPoint(centreX, kButtonHeight));
    button->SetText(LoadResString(label), kLabelFace, kLabelPoints);
    button->SetAlignment(kLabelPosition, ThemeBtn::GetAlignmentOffset(kLabelPosition));
    button->SetHitParts(kButtonParts);
    button->SetFrameParts(kButtonParts);
    bar.AddButton(button);
    return button;
}

} // namespace

BEGIN_MESSAGE_MAP(LVDockTagDlg, LVDockDialogBase)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

LVDockTagDlg::LVDockTagDlg() : LVDockDialogBase(TemplateId), m_tree(std::make_unique<AlbumItemTagCtrl>())
{
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->GetCmdGrpMgr()->AddBroadcast(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), this, 1);
}

LVDockTagDlg::~LVDockTagDlg()
{
    if (m_tree && m_tree->GetSafeHwnd() != nullptr)
        m_tree->DestroyWindow();
    if (m_bar && m_bar->GetSafeHwnd() != nullptr)
        m_bar->DestroyWindow();
}

BOOL LVDockTagDlg::OnInitDialog()
{
    LVDockDialogBase::OnInitDialog();
    SetProgramIcon();
    CreateButtonBar();
    m_tree->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, this, TreeId);
    LayoutControls();
    return TRUE;
}

void LVDockTagDlg::CreateButtonBar()
{
    m_bar = std::make_unique<ThemeBtnBarWnd>();
    // On failure m_bar stays set but has no window, which is why other methods test both the
    // pointer and the handle.
    if (!m_bar->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, BarHeight}, this, BarId))
        return;
    m_bar->Invalidate();
    m_bar->OpenTheme();
    ThemeBtn* add = MakeButton(*m_bar, AddTagCommand, IDB_DOCK_ADD_TAG, IDS_ADD_TAG, kButtonGap);
    // The first button's measured width decides where the second goes, so a longer label moves it
    // along. With a width of 40, the centres lie at x = 15 and x = 15 + 40 + 15 = 70.
    const CRect first = add->GetRect(kButtonParts);
    MakeButton(*m_bar, DeleteTagCommand, IDB_DOCK_DELETE_TAG, IDS_DELETE_TAG_LABEL,
               kButtonGap + first.Width() + kButtonGap);
}

// Runs from OnInitDialog and from every WM_SIZE, which may arrive before the controls exist, hence
// the handle tests. Without a bar window the tree starts at 0 and takes the whole client area; a
// pane lower than the bar gives the tree height 0, not a negative one.
void LVDockTagDlg::LayoutControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    int top = 0;
    if (m_bar && m_bar->GetSafeHwnd() != nullptr) {
        m_bar->MoveWindow(0, 0, client.Width(), BarHeight);
        top = BarHeight;
    }
    if (m_tree->GetSafeHwnd() != nullptr)
        m_tree->MoveWindow(0, top, client.Width(), std::max(0, static_cast<int>(client.Height()) - top));
}

void LVDockTagDlg::LoadPaneContents(int modeId)
{
    if (m_tree->GetSafeHwnd() == nullptr)
        return;
    // Check boxes appear only in the PhotowellInfo mode. The display mode is set before the tree
    // is built, and the expanded state is restored last because it needs the items in place.
    m_tree->SetDisplayMode(modeId == ViewModeId::PhotowellInfo ? TagCtrlDisplayChecks : TagCtrlDisplayNoChecks);
    m_tree->BuildTree();
    // The tree opens as the user left it in the view before.
    m_tree->RestoreExpandState();
}

BOOL LVDockTagDlg::IsRenaming() const
{
    return m_tree->GetRenameEditor() != nullptr ? TRUE : FALSE;
}

BOOL LVDockTagDlg::AllowAccelerators(MSG*)
{
    return IsRenaming() ? FALSE : TRUE;
}

BOOL LVDockTagDlg::PreTranslateMessage(MSG* pMsg)
{
    if (TranslatePaneAccelerator(pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && m_tree->GetSafeHwnd() != nullptr && !IsRenaming()) {
        m_tree->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL LVDockTagDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // ReflectOnCmdMsg gets the command first; the base class routes only what that leaves
    // unhandled.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return LVDockDialogBase::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL LVDockTagDlg::OnPaneContextMenu(CWnd*, CPoint)
{
    return SendContextMenuIfUnderCursor(m_tree.get());
}

void LVDockTagDlg::DoUpdateCmdUI(BOOL disableIfNoHandler)
{
    LVDockDialogBase::DoUpdateCmdUI(disableIfNoHandler);
    if (!m_bar || m_bar->GetSafeHwnd() == nullptr)
        return;
    // The main frame's routing decides, as for the context bar's buttons.
    MainFrame* frame = MainFrame::GetMainFrame();
    // The context bar is preferred as the command target, with the main frame standing in when the
    // bar is missing or has no window. With neither, the buttons keep their present state.
    CWnd* owner = frame != nullptr ? frame->GetContextBar() : nullptr;
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        owner = frame;
    if (owner == nullptr)
        return;
    const int count = m_bar->GetButtonCount();
    // The index passed on, 0 for add and 1 for delete, matches the order in which CreateButtonBar
    // added the buttons. A command without a button is skipped.
    for (UINT command : {AddTagCommand, DeleteTagCommand})
        if (ThemeBtn* button = m_bar->ThemeBtnBar::GetButton(command))
            UpdateThemeBtnCmdUI(owner, button, command == AddTagCommand ? 0 : 1, count);
}

void LVDockTagDlg::OnSize(UINT, int, int)
{
    Default();
    LayoutControls();
}

BOOL LVDockTagDlg::OnEraseBkgnd(CDC* pDC)
{
    // Both controls must be excluded before the background is erased, since an exclusion made
    // afterwards would have no effect on that erase.
    ExcludeFromErase(pDC, m_tree.get());
    ExcludeFromErase(pDC, m_bar.get());
    return OCBaseDialog::OnEraseBkgnd(pDC);
}
