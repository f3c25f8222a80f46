/*
 * Shows the events of a span of days in a list above a bar of buttons and offers commands to the
 * observers of its command group first. OnInitDialog attaches the list, loads the range and the
 * day from the current user and then builds the bar. From then on selection changes lead to
 * UpdateButtons and size changes to RepositionControls. Both check that the child windows exist,
 * because they can run before the dialog is complete.
 */
#include "src/frame/events/AlbumItemEventsDlg.h"

#include "platform/ui/Resources.h"
#include "src/controls/ProgramIcon.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/frame/MainFrame.h"
#include "src/settings/CurrentUser.h"
#include "src/document/LumivaultDoc.h"

namespace {

struct ButtonPlace {
    UINT commandId;
    UINT imageId;
};

// The order here is the order on the bar from left to right, and the width of the bar follows from
// the number of entries.
const ButtonPlace Buttons[] = {
    {ID_EVENTS_NEW, IDB_EVENT_NEW},
    {ID_EVENTS_EDIT_HOLIDAYS, IDB_HOLIDAYS_EDIT},
    {ID_EVENTS_EDIT, IDB_EVENT_EDIT},
    {ID_EVENTS_DELETE, IDB_EVENT_DELETE},
};

constexpr int ButtonCentreY = 16;

// Changes the disabled bit alone and keeps the button's other state bits. It does not redraw;
// UpdateButtons does that once for the whole bar.
void EnableButton(ThemeBtnBarWnd& bar, UINT commandId, bool enable)
{
    if (ThemeBtn* button = bar.ThemeBtnBar::GetButton(commandId)) {
        const UINT state = button->GetState();
        button->SetState(enable ? state & ~ThemeBtn::StateDisabled : state | ThemeBtn::StateDisabled);
    }
}

CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(AlbumItemEventsDlg, OUIDialog)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_LBN_SELCHANGE(IDC_EVENTS_LIST, OnListSelChange)
END_MESSAGE_MAP()

AlbumItemEventsDlg::AlbumItemEventsDlg(OUICmdGrpMgr* groups) : OUIDialog(IDD, nullptr)
{
    if (groups == nullptr && MainFrame::GetMainFrame() != nullptr)
        groups = MainFrame::GetMainFrame()->GetCmdGrpMgr();
    m_groups = groups;
    // The group is given a pointer to this dialog, which the destructor takes out again, so the
    // manager must outlive the dialog.
    if (m_groups != nullptr)
        m_groups->AddBroadcast(LoadResString(IDS_APP_WIDE_MONTH_MODE_COMMAND_GROUP), this, 1);
}

AlbumItemEventsDlg::~AlbumItemEventsDlg()
{
    if (m_groups != nullptr)
        m_groups->RemoveBroadcast(LoadResString(IDS_APP_WIDE_MONTH_MODE_COMMAND_GROUP), this);
    m_bar.reset();
}

void AlbumItemEventsDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EVENTS_LIST, m_list);
}

BOOL AlbumItemEventsDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
        SetProgramIcon(*this);
        // The base OnInitDialog has attached m_list through DoDataExchange by now; without the
        // list's window SetDateRange and SelectDate would change nothing.
        if (const CurrentUser* user = User()) {
            SetDateRange(user->GetMonthModeDateRangeFrom(), user->GetMonthModeDateRangeTo());
            SelectDate(user->GetMonthModeDate());
        }
        m_bar = std::make_unique<ThemeBtnBarWnd>();
        m_bar->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, 0xFFFF);
        m_bar->OpenTheme();
        m_bar->Invalidate();
        for (size_t i = 0; i < std::size(Buttons); ++i) {
            auto* button = new ThemeBtn;
            button->Create(m_bar.get(), Buttons[i].commandId, Buttons[i].imageId, u"PNG");
            // With a pitch of 30 the four centres lie at 15, 45, 75 and 105.
            button->SetCentre(CPoint(ButtonPitch / 2 + static_cast<int>(i) * ButtonPitch, ButtonCentreY));
            m_bar->AddButton(button);
        }
    }
    RepositionControls();
    // The UpdateButtons call inside SelectDate above came before the bar existed and did nothing,
    // so the states are set here.
    UpdateButtons();
    return TRUE;
}

BOOL AlbumItemEventsDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A command that an observer answers with TRUE does not reach the dialog's own message map,
    // OnListSelChange included.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return OUIDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void AlbumItemEventsDlg::SetDateRange(const COleDateTime& first, const COleDateTime& last)
{
    m_list.SetDateRange(first, last);
}

void AlbumItemEventsDlg::SelectDate(const COleDateTime& day)
{
    m_list.SelectDate(day);
    UpdateButtons();
}

AlbumItemEventsListCtrlItem* AlbumItemEventsDlg::GetSelectedItem()
{
    return m_list.GetSafeHwnd() != nullptr ? m_list.GetItem(m_list.GetCurSel()) : nullptr;
}

void AlbumItemEventsDlg::UpdateButtons()
{
    if (!m_bar || m_bar->GetSafeHwnd() == nullptr)
        return;
    AlbumItemEventsListCtrlItem* item = GetSelectedItem();
    AlbumEvent* event = item != nullptr ? item->GetEvent() : nullptr;
    EnableButton(*m_bar, ID_EVENTS_NEW, true);
    EnableButton(*m_bar, ID_EVENTS_EDIT_HOLIDAYS, true);
    EnableButton(*m_bar, ID_EVENTS_EDIT, event != nullptr && event->IsUser());
    EnableButton(*m_bar, ID_EVENTS_DELETE, item != nullptr);
    m_bar->Invalidate();
}

void AlbumItemEventsDlg::RepositionControls()
{
    CRect client;
    GetClientRect(&client);
    // The bar sits in the bottom right corner and the list takes the rest: a client area of 300 by
    // 200 puts the bar at 180, 170 and makes the list 170 high.
    if (m_bar && m_bar->GetSafeHwnd() != nullptr)
        m_bar->MoveWindow(client.Width() - static_cast<int>(std::size(Buttons)) * ButtonPitch,
                          client.bottom - BarHeight, static_cast<int>(std::size(Buttons)) * ButtonPitch, BarHeight,
                          TRUE);
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.MoveWindow(0, 0, client.Width(), std::max(0, static_cast<int>(client.bottom) - BarHeight), TRUE);
}

void AlbumItemEventsDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    RepositionControls();
}

BOOL AlbumItemEventsDlg::OnEraseBkgnd(CDC* dc)
{
    // The list paints its own area; leaving it out of the erase avoids flicker.
    if (m_list.GetSafeHwnd() != nullptr) {
        CRect rect;
        m_list.GetWindowRect(&rect);
        ScreenToClient(&rect);
        dc->ExcludeClipRect(&rect);
    }
    return OUIDialog::OnEraseBkgnd(dc);
}

void AlbumItemEventsDlg::OnListSelChange()
{
    UpdateButtons();
}
