/*
 * Runs the designer window of a disc project: tool bar, format box, chapter list and preview.
 * CreateDesigner stores the project before it makes the window, because OnCreate fills the
 * controls from it. Commands go on to the project or to the BurnDiscWriter, and a change of format
 * comes back from the project through ShowEngine and ReloadChapters. OnClose settles the result
 * and ends the modal loop; destroying the window is left to BurnUI::DoModal, which reads the
 * result first.
 */
#include "outside/burn/BurnUIMainFrame.h"

#include "outside/burn/BurnDiscWriter.h"
#include "outside/burn/BurnProject.h"
#include "outside/burn/BurnUI.h"
#include "outside/ui/ControlBarMgr.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/menus/Menu.h"

IMPLEMENT_DYNCREATE(BurnUIMainFrame, OUIFrameWnd)

BEGIN_MESSAGE_MAP(BurnUIMainFrame, OUIFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_SYSCOMMAND()
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_COMMAND(ID_BURN_PLAY, OnPlay)
ON_COMMAND(ID_BURN_PAUSE, OnPause)
ON_COMMAND(ID_BURN_WRITE_DISC, OnWriteDisc)
ON_COMMAND(ID_BURN_WRITE_IMAGE, OnWriteImage)
ON_COMMAND(ID_BURN_WRITE_FROM_IMAGE, OnWriteFromImage)
ON_CBN_SELCHANGE(kFormatComboId, OnFormatChanged)
ON_UPDATE_COMMAND_UI(ID_BURN_PLAY, OnUpdatePreview)
ON_UPDATE_COMMAND_UI(ID_BURN_PAUSE, OnUpdatePreview)
ON_UPDATE_COMMAND_UI(ID_BURN_WRITE_DISC, OnUpdateWrite)
ON_UPDATE_COMMAND_UI(ID_BURN_WRITE_IMAGE, OnUpdateWrite)
ON_UPDATE_COMMAND_UI(ID_BURN_WRITE_FROM_IMAGE, OnUpdateWrite)
END_MESSAGE_MAP()

namespace {

// The strip below the tool bar that holds the format label and box. Layout and OnContextMenu both
// count on this height.
constexpr int kFormatBandHeight = 34;
constexpr int kMargin = 8;
// Room for four posters in a row with a gap before, between and after them, and 4 pixels more.
constexpr int kChapterListWidth = 4 * (BurnChapterList::kPosterWidth + BurnChapterList::kGap) + BurnChapterList::kGap + 4;

struct ToolButton {
    UINT command;
    const char16_t* label;
};
// The library's own buttons, labelled, in the bar's order.
constexpr ToolButton kButtons[] = {
    {BurnUIMainFrame::ID_BURN_PLAY, u"Play"},
    {BurnUIMainFrame::ID_BURN_PAUSE, u"Pause"},
    {0, nullptr},
    {BurnUIMainFrame::ID_BURN_WRITE_DISC, u"Write Disc"},
    {BurnUIMainFrame::ID_BURN_WRITE_IMAGE, u"Write Image"},
    {BurnUIMainFrame::ID_BURN_WRITE_FROM_IMAGE, u"Write from Image"},
};

// In the order of the DocSize values: a name's index plus DocSize::kFirst is its format. OnCreate
// and OnFormatChanged convert by this rule, so a name moved here would select another format.
constexpr const char16_t* kFormatNames[] = {
    u"Video CD (NTSC)", u"DVD (NTSC)", u"Video CD wide screen (NTSC)", u"DVD wide screen (NTSC)",
    u"Video CD (PAL)",  u"DVD (PAL)",  u"Video CD wide screen (PAL)",  u"DVD wide screen (PAL)",
};

// Gives the BurnInfo bit that OnUpdateWrite tests for a write button. Any command without a case
// of its own counts as writing from an image, so a new write command needs its own case.
int Functionality(UINT command)
{
    switch (command) {
    case BurnUIMainFrame::ID_BURN_WRITE_DISC:
        return BurnInfo::WriteDisc;
    case BurnUIMainFrame::ID_BURN_WRITE_IMAGE:
        return BurnInfo::WriteImage;
    default:
        return BurnInfo::WriteFromImage;
    }
}

// A write button's file dialog, whose Help button and F1 show that button's help page.
class HelpedFileDialog : public CFileDialog {
public:
    // OFN_SHOWHELP is added to the caller's flags here, since the Help button appears only with
    // it.
    HelpedFileDialog(BurnUI& project, int helpContext, BOOL open, LPCTSTR extension, LPCTSTR name, DWORD flags,
                     LPCTSTR filter, CWnd* parent)
        : CFileDialog(open, extension, name, flags | OFN_SHOWHELP, filter, parent), m_project(project),
          m_helpContext(helpContext)
    {
    }

protected:
    void OnHelp() override { m_project.ShowHelp(m_helpContext); }

private:
    // Held by reference: the project has to outlive the dialog, which is a local of the handler
    // that opens it.
    BurnUI& m_project;
    int m_helpContext;
};

} // namespace

// DoModal owns the frame through a unique_ptr; a frame that also deleted itself with its window
// would be freed twice.
BurnUIMainFrame::BurnUIMainFrame() { m_bAutoDelete = FALSE; }

BurnUIMainFrame::~BurnUIMainFrame() = default;

BOOL BurnUIMainFrame::CreateDesigner(BurnUI* project, CWnd* parent)
{
    m_project = project;
    CRect area(0, 0, 1100, 720);
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr) {
        CRect owner;
        // Centres the window over its parent. A parent 1500 wide at left 100 gives 100 + (1500 -
        // 1100) / 2 = 300. Over a smaller parent the max gives 0, so the left or top edges line up
        // instead.
        parent->GetWindowRect(&owner);
        area.OffsetRect(owner.left + std::max(0, (owner.Width() - area.Width()) / 2),
                        owner.top + std::max(0, (owner.Height() - area.Height()) / 2));
    }
    if (!CreateEx(0, OUIFrameWnd::RegisterFrameClass(u"AfxFrameOrView90u"), u"Disc Designer", WS_OVERLAPPEDWINDOW,
                  area, parent, 0))
        return FALSE;
    ShowWindow(m_openMaximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    return TRUE;
}

// Builds the children, then fills and places them. A return of -1 makes the creation fail, so
// CreateDesigner returns FALSE and DoModal shows its error message.
int BurnUIMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (OUIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, m_uiMainFrameToolBarID))
        return -1;
    m_toolBar.SetBitmapManager(&m_images);
    for (const ToolButton& button : kButtons)
        m_toolBar.InsertButton(m_toolBar.GetCount(), button.command, 0, RUNTIME_CLASS(OUISpecificTextToolBarButton),
                               button.label != nullptr ? CString(button.label) : CString());
    // Called once the standard buttons are in, so that it can work on a complete bar; FALSE here
    // stops the window from opening.
    if (!CustomiseMainToolbar())
        return -1;
    // The stored bar state is loaded after the bar and its buttons exist, as it is applied to
    // them.
    InitPersistance();

    m_formatLabel.Create(u"Disc format:", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), this);
    m_format.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, CRect(0, 0, 240, 200), this, kFormatComboId);
    for (const char16_t* name : kFormatNames)
        m_format.AddString(name);
    if (m_project != nullptr)
        m_format.SetCurSel(m_project->GetBurnInfo().GetDocSize() - DocSize::kFirst);

    // The list has its poster server before ReloadChapters below hands it chapters and poster
    // times.
    if (m_project != nullptr)
        m_chapters.SetServer(m_project->GetPosterServer());
    m_chapters.Create(this, CRect(0, 0, kChapterListWidth, 300), kChapterListId);
    LPCTSTR previewClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
    m_preview.Create(previewClass, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 352, 288), this, kPreviewId);
    m_preview.SetViewTransform(true);
    if (m_project != nullptr)
        ShowEngine(m_project->GetMainEngine());
    ReloadChapters();
    Layout();
    return 0;
}

// Called again whenever the preview has to take up an engine: after a change of format, which
// makes a new one, and after the chapter dialog, which borrowed the engine's frames.
void BurnUIMainFrame::ShowEngine(OrvelAV::CRenderEngine* engine)
{
    m_preview.Init(engine, OrvelAV::CVideoPreviewOptions{OrvelAV::CVideoPreviewOptions::kPlaySound});
}

BOOL BurnUIMainFrame::CustomiseMainToolbar() { return TRUE; }

// Reads under the same key and section as SavePersistance writes; the two must stay alike, or the
// stored layout is not found.
void BurnUIMainFrame::InitPersistance()
{
    const CString key = BurnProject::GetAppName();
    OUIControlBarMgr::LoadState(key, kBarStateSection, this, OUIControlBarMgrList{}, OUI_CBM_FRAMELAYOUT);
}

void BurnUIMainFrame::SavePersistance()
{
    // What the store answers does not hold up the close.
    const CString key = BurnProject::GetAppName();
    OUIControlBarMgr::SaveState(key, kBarStateSection, this, OUIControlBarMgrList{}, OUI_CBM_FRAMELAYOUT);
}

// Looks at the bar's own style bit, so it already answers TRUE during OnCreate, while the frame
// itself is not yet on screen.
BOOL BurnUIMainFrame::IsToolBarShown() const
{
    return m_toolBar.GetSafeHwnd() != nullptr && (m_toolBar.GetStyle() & WS_VISIBLE) != 0 ? TRUE : FALSE;
}

void BurnUIMainFrame::RecalcLayout(BOOL bNotify)
{
    OUIFrameWnd::RecalcLayout(bNotify);
    // Placed after the base's layout, so that the positions set here are the ones that hold, also
    // when the bar is shown or hidden.
    Layout();
}

void BurnUIMainFrame::OnContextMenu(CWnd*, CPoint point)
{
    CPoint client = point;
    ScreenToClient(&client);
    const int top = IsToolBarShown() ? m_toolBar.GetBarHeight() : 0;
    // The menu opens only over the tool bar and the format band. With a bar 40 high that is y from
    // 0 to 73. The band is there without the bar as well, so a hidden bar can be brought back from
    // it.
    if (client.y < 0 || client.y >= top + kFormatBandHeight)
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING | (IsToolBarShown() ? MF_CHECKED : MF_UNCHECKED), ID_VIEW_TOOLBAR, u"Tool Bar");
    // TPM_RETURNCMD hands back the choice instead of sending it, so it is sent on below; 0 means
    // the menu was closed without one.
    const UINT command = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, this));
    if (command != 0)
        SendMessage(WM_COMMAND, command, 0);
}

// The chapters and the poster times are both in chapter order, so entry i of one belongs to entry
// i of the other. Both are passed on together to keep them in step.
void BurnUIMainFrame::ReloadChapters()
{
    if (m_project == nullptr)
        return;
    m_chapters.SetChapters(m_project->GetBurnInfo().GetChapterPoints());
    m_chapters.SetPosterTimes(m_project->GetPosterTimes());
}

// Can run while OnCreate is still making the children, since sizing calls it too; that is why each
// window is checked before it is moved.
void BurnUIMainFrame::Layout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    int top = 0;
    if (IsToolBarShown()) {
        m_toolBar.MoveWindow(0, 0, client.Width(), m_toolBar.GetBarHeight());
        top = m_toolBar.GetBarHeight();
    }
    if (m_formatLabel.GetSafeHwnd() != nullptr)
        m_formatLabel.MoveWindow(kMargin, top + 9, 84, 20);
    if (m_format.GetSafeHwnd() != nullptr)
        m_format.MoveWindow(kMargin + 88, top + 5, 240, 24);
    top += kFormatBandHeight;
    // The list takes at most half the window, so that the preview keeps room in a narrow one.
    const int listWidth = std::min(kChapterListWidth, std::max(0, client.Width() / 2));
    if (m_chapters.GetSafeHwnd() != nullptr)
        m_chapters.MoveWindow(kMargin, top, listWidth, std::max(0, client.Height() - top - kMargin));
    if (m_preview.GetSafeHwnd() != nullptr)
        m_preview.MoveWindow(2 * kMargin + listWidth, top, std::max(0, client.Width() - listWidth - 3 * kMargin),
                             std::max(0, client.Height() - top - kMargin));
}

// Catches F1 before the control with the focus gets it, for the frame and its child windows.
// Dialogs opened over the frame are not its children, so their F1 goes the usual way. TRUE ends
// the handling of the message.
BOOL BurnUIMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 && m_project != nullptr &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        m_project->ShowHelp(kDesignerHelpContext);
        return TRUE;
    }
    return OUIFrameWnd::PreTranslateMessage(pMsg);
}

void BurnUIMainFrame::OnSize(UINT type, int cx, int cy)
{
    OUIFrameWnd::OnSize(type, cx, cy);
    Layout();
}

void BurnUIMainFrame::UpdateCommandStates()
{
    if (m_toolBar.GetSafeHwnd() != nullptr)
        m_toolBar.OnUpdateCmdUI(this, FALSE);
}

// The modal loop sends this when it has no messages waiting, and the buttons are enabled or
// disabled then. FALSE asks for no further idle calls until another message has come.
LRESULT BurnUIMainFrame::OnKickIdle(WPARAM, LPARAM)
{
    UpdateCommandStates();
    return FALSE;
}

void BurnUIMainFrame::OnSysCommand(UINT id, LPARAM lParam)
{
    // Windows uses the low four bits of a system command itself, so they are masked off before the
    // comparison.
    if ((id & 0xFFF0) == kSystemClose) {
        OnClose();
        return;
    }
    Default();
    (void)lParam;
}

// Asks the project whether to save. Yes saves and keeps the flags, No gives 0, and any other
// answer leaves the window open with nothing changed. The bar state is stored before the loop
// ends, while the window and its bar still exist.
void BurnUIMainFrame::OnClose()
{
    if (m_project == nullptr) {
        EndModalLoop(0);
        return;
    }
    switch (m_project->QuerySaveProject()) {
    case IDYES:
        m_result = m_project->SaveProject();
        break;
    case IDNO:
        m_result = 0;
        break;
    default:
        return; // the designer stays open
    }
    if (OrvelAV::CRenderEngine* engine = m_project->GetMainEngine())
        engine->Pause();
    SavePersistance();
    EndModalLoop(m_result);
}

BOOL BurnUIMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // For this command lParam is the index of the chapter that was double-clicked, not a window
    // handle. An index past the last chapter is turned down by GetChapterRange, and a negative one
    // goes to the base class.
    if (LOWORD(wParam) == BurnChapterList::kPreviewCommand && lParam >= 0) {
        if (m_project != nullptr)
            m_project->PreviewChapterPoint(static_cast<int>(lParam));
        return TRUE;
    }
    return OUIFrameWnd::OnCommand(wParam, lParam);
}

void BurnUIMainFrame::OnPlay()
{
    if (OrvelAV::CRenderEngine* engine = m_project != nullptr ? m_project->GetMainEngine() : nullptr) {
        // At the end there is nothing left to play, so playback starts again from 0; anywhere else
        // it goes on from where it is.
        if (engine->GetTimelineTime() >= engine->GetEndTime())
            engine->Seek(OrvelAV::CTPos(), true);
        engine->Play();
    }
}

void BurnUIMainFrame::OnPause()
{
    if (OrvelAV::CRenderEngine* engine = m_project != nullptr ? m_project->GetMainEngine() : nullptr)
        engine->Pause();
}

void BurnUIMainFrame::OnFormatChanged()
{
    const int selected = m_format.GetCurSel();
    // GetCurSel is negative when nothing is selected, and adding kFirst would then give a format
    // that is not in the list.
    if (m_project == nullptr || selected < 0)
        return;
    m_project->UpdateEngineFormat(selected + DocSize::kFirst);
    ReloadChapters();
}

// An empty text shows nothing, so a writer can return FALSE without a message appearing.
void BurnUIMainFrame::ShowWriteFailure(const CString& error)
{
    if (!error.IsEmpty() && m_project != nullptr)
        m_project->MessageBoxW(error, MB_OK | MB_ICONEXCLAMATION);
}

// The preview is paused before the writer takes over. The writer's own windows get this frame as
// their parent.
void BurnUIMainFrame::OnWriteDisc()
{
    BurnDiscWriter* writer = BurnDiscWriter::Get();
    CString error;
    OnPause();
    if (writer != nullptr && m_project != nullptr && !writer->WriteDisc(*m_project, this, error))
        ShowWriteFailure(error);
}

void BurnUIMainFrame::OnWriteImage()
{
    BurnDiscWriter* writer = BurnDiscWriter::Get();
    if (writer == nullptr || m_project == nullptr)
        return;
    OnPause();
    // The extension depends on the disc format and serves three times: as the dialog's default
    // extension, in the suggested name and in the filter. With "iso" the name is "disc.iso" and
    // the filter "Disc images (*.iso)|*.iso||".
    const CString extension = writer->GetImageExtension(m_project->GetBurnInfo().GetDocSize());
    const CString filter = FormatString(u"Disc images (*.%s)|*.%s||", extension, extension);
    HelpedFileDialog dialog(*m_project, BurnUI::kWriteImageHelpContext, FALSE, extension,
                            FormatString(u"disc.%s", extension), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    // Leaving the dialog without a file writes nothing and shows no message.
    if (dialog.DoModal() != IDOK)
        return;
    CString error;
    if (!writer->WriteImage(*m_project, dialog.GetPathName(), this, error))
        ShowWriteFailure(error);
}

void BurnUIMainFrame::OnWriteFromImage()
{
    BurnDiscWriter* writer = BurnDiscWriter::Get();
    if (writer == nullptr || m_project == nullptr)
        return;
    OnPause();
    // Unlike WriteImage, this opens an existing file, so it has no suggested name, and
    // OFN_FILEMUSTEXIST turns down a name that is not there.
    HelpedFileDialog dialog(*m_project, BurnUI::kWriteFromImageHelpContext, TRUE, nullptr, nullptr,
                            OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, u"Disc images (*.bin;*.iso)|*.bin;*.iso||", this);
    if (dialog.DoModal() != IDOK)
        return;
    CString error;
    if (!writer->WriteDiscFromImage(*m_project, dialog.GetPathName(), this, error))
        ShowWriteFailure(error);
}

void BurnUIMainFrame::OnUpdatePreview(CCmdUI* cmd)
{
    cmd->Enable(m_project != nullptr && m_project->GetEnablePreviewCmdUI(0));
}

// A write button needs three things: its bit in the project's available functionality, a writer,
// and a timeline with a chapter.
void BurnUIMainFrame::OnUpdateWrite(CCmdUI* cmd)
{
    const bool offered = m_project != nullptr &&
                         (m_project->GetBurnInfo().GetAvailableFunctionality() & Functionality(cmd->m_nID)) != 0;
    // offered is false without a project, and since it is tested first, m_project is not used when
    // null.
    cmd->Enable(offered && BurnDiscWriter::Get() != nullptr && m_project->GetEnablePreviewCmdUI(0));
}
