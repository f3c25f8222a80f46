/*
 * Builds the contents of the slideshow bar: a progress strip and a row of buttons, each laid over
 * a placeholder control of the dialog template. The constructor joins the slideshow's command
 * group and the destructor leaves it; in between, OnCmdMsg offers commands to that group before
 * the dialog's own routing. Keys take a similar path, to the slideshow frame first and then to the
 * dialog.
 */
#include "src/slideshow/SlideShowDlg.h"

#include "platform/ui/Resources.h"
#include "src/controls/ProgramIcon.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/frame/MainFrame.h"
#include "src/slideshow/SlideShowFrame.h"

namespace {

struct ButtonPlace {
    CPoint centre;
    UINT command;
    UINT picture;
};

// Buttons are added in this order, their centres 27 apart on one line. The order also sets the
// index each button has when its command state is updated.
constexpr ButtonPlace PictureButtons[] = {
    {{13, 14}, ID_SLIDESHOW_PREVIOUS, IDB_SLIDESHOW_PREVIOUS}, {{40, 14}, ID_SLIDESHOW_PLAY, IDB_SLIDESHOW_PLAY},
    {{67, 14}, ID_SLIDESHOW_PAUSE, IDB_SLIDESHOW_PAUSE},       {{94, 14}, ID_SLIDESHOW_STOP, IDB_SLIDESHOW_STOP},
    {{121, 14}, ID_SLIDESHOW_NEXT, IDB_SLIDESHOW_NEXT},
};
constexpr CPoint CloseCentre{161, 14};
// Around its centre the close button spans x 141 to 181 and y 5 to 23, to the right of the last
// picture button's centre at 121.
constexpr CSize CloseSize{40, 18};

// Gives the placeholder's rectangle in the dialog's client coordinates, which child windows are
// created with; GetWindowRect alone gives screen coordinates. If the dialog has no such control,
// the rectangle keeps its default.
CRect PlaceOf(CWnd& dialog, UINT id)
{
    CRect place;
    if (CWnd* placeholder = dialog.GetDlgItem(static_cast<int>(id))) {
        placeholder->GetWindowRect(&place);
        dialog.ScreenToClient(&place);
    }
    return place;
}

} // namespace

SlideShowDlg::SlideShowDlg(SlideShowFrame* frame) : OUIDialog(IDD), m_frame(frame)
{
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->AddBroadcast(LoadResString(IDS_SLIDESHOW_MESSAGE_GROUP), this, 1);
}

SlideShowDlg::~SlideShowDlg()
{
    // Must name the same group as the constructor, or the group would keep a pointer to a deleted
    // dialog. The main frame is looked up again because it may be gone by now.
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->RemoveBroadcast(LoadResString(IDS_SLIDESHOW_MESSAGE_GROUP), this);
    // Child windows are destroyed here, while the members that own them still exist.
    if (m_buttons && m_buttons->GetSafeHwnd() != nullptr)
        m_buttons->DestroyWindow();
    m_buttons.reset();
    if (m_progress.GetSafeHwnd() != nullptr)
        m_progress.DestroyWindow();
}

BOOL SlideShowDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    OUIDialog::OnInitDialog();
    SetProgramIcon(*this);
    m_progress.Create(PlaceOf(*this, ProgressPlaceId), this, SlideShowProgress::ControlId, ProgressStyle);
    CreateButtons(PlaceOf(*this, ButtonsPlaceId));
    SetFocus();
    // FALSE tells the dialog manager that the focus has been set here, so it does not move it to
    // the first control.
    return FALSE;
}

void SlideShowDlg::CreateButtons(const CRect& place)
{
    m_buttons = std::make_unique<ThemeBtnBarWnd>();
    // On failure the bar object stays but has no window and no buttons, which is why the
    // destructor tests the window handle.
    if (!m_buttons->Create(nullptr, u"", ButtonBarStyle, place, this, 0xFFFF))
        return;
    m_buttons->OpenTheme();
    for (const ButtonPlace& entry : PictureButtons) {
        auto* button = new ThemeBtn;
        button->Create(m_buttons.get(), entry.command, entry.picture, u"PNG");
        button->SetCentre(entry.centre);
        m_buttons->AddButton(button);
    }
    auto* close = new ThemeBtn;
    // Created with an explicit size because this button shows text and has no picture.
    close->CreateWithSize(m_buttons.get(), ID_SLIDESHOW_CLOSE, CloseSize);
    close->SetText(LoadResString(IDS_SLIDESHOW_CLOSE), u"Arial", 10);
    close->SetAlignment(4, CSize(0, 0));
    close->SetCentre(CloseCentre);
    m_buttons->AddButton(close);
    m_buttons->Invalidate(TRUE);
}

BOOL SlideShowDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A command taken by the group ends here; the rest follow the dialog's usual route.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return OUIDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL SlideShowDlg::PreTranslateMessage(MSG* pMsg)
{
    // The frame sees keys before the dialog does, so keys with a meaning in dialogs, such as Tab,
    // can serve the slideshow instead.
    if (m_frame != nullptr && m_frame->TranslateKeys(pMsg))
        return TRUE;
    return OUIDialog::PreTranslateMessage(pMsg);
}
