/*
 * Builds a strip of two button bars with a slider between them and passes its commands on to the
 * observers of a command group. The constructor joins the group, OnCreate makes the controls with
 * empty rectangles, and OnSize gives them their places. Commands routed to the window enter at
 * OnCmdMsg and slider moves at ReflectScroll; both go out through ReflectOnCmdMsg. State comes
 * back through the update calls, which find a button by its command and change only whether it is
 * enabled.
 */
#include "src/frame/StatusNavigator.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtn.h"
#include "src/frame/MainFrame.h"

namespace {

struct ButtonPlace {
    UINT commandId;
    UINT imageId;
};

// The order here is the order on the screen, because AddButton places an entry by the number of
// buttons already in the bar.
const ButtonPlace kRightButtons[] = {
    {StatusNavigator::ZoomInId, IDB_ZOOM_IN},
    {StatusNavigator::SelectionHomeId, IDB_SELECTION_HOME},
    {StatusNavigator::SelectionPreviousId, IDB_SELECTION_PREVIOUS},
    {StatusNavigator::SelectionNextId, IDB_SELECTION_NEXT},
    {StatusNavigator::SelectionEndId, IDB_SELECTION_END},
    {StatusNavigator::FullScreenViewId, IDB_FULL_SCREEN_VIEW},
};

// Buttons that share a centre would all answer one click, so each one after the first moves
// one pitch to the right.
void AddButton(ThemeBtnBarWnd& bar, UINT commandId, UINT imageId)
{
    auto* button = new ThemeBtn;
    button->Create(&bar, commandId, imageId, u"PNG");
    // Counted before the button joins the bar, so the first gets place 0 and centre x 12, and the
    // fourth gets place 3 and 12 + 3 * 20 = 72.
    const int place = bar.GetButtonCount();
    button->SetFrameMargin(StatusNavigator::ButtonFrameMargin);
    button->SetCentre(CPoint(StatusNavigator::ImageCentre.x + place * StatusNavigator::ButtonPitch,
                             StatusNavigator::ImageCentre.y));
    bar.AddButton(button);
}

} // namespace

BEGIN_MESSAGE_MAP(StatusNavigator, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_PAINT()
END_MESSAGE_MAP()

StatusNavigator::StatusNavigator(OUICmdGrpMgr* groups)
{
    // A null argument falls back on the main frame's manager. When there is no main frame either,
    // the strip joins no group.
    if (groups == nullptr && MainFrame::GetMainFrame() != nullptr)
        groups = MainFrame::GetMainFrame()->GetCmdGrpMgr();
    if (groups != nullptr)
        groups->AddBroadcast(LoadResString(IDS_APP_WIDE_PHOTOWELL_MODE_COMMAND_GROUP), this, 1);
}

StatusNavigator::~StatusNavigator()
{
    m_leftBar.reset();
    m_rightBar.reset();
    m_slider.reset();
}

BOOL StatusNavigator::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The observers come first. A command they do not take falls through to this window's own
    // message map.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int StatusNavigator::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 from WM_CREATE makes the creation of the window fail.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    for (auto* bar : {&m_leftBar, &m_rightBar}) {
        *bar = std::make_unique<ThemeBtnBarWnd>();
        (*bar)->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, 0xFFFF);
        (*bar)->OpenTheme();
        (*bar)->Invalidate();
    }
    AddButton(*m_leftBar, ZoomOutId, IDB_ZOOM_OUT);
    m_slider = std::make_unique<CSliderCtrl>();
    m_slider->Create(WS_CHILD | WS_VISIBLE | TBS_NOTICKS, RECT{0, 0, 0, 0}, this, SliderId);
    m_slider->SetRange(SliderMinimum, SliderMaximum, FALSE);
    for (const ButtonPlace& place : kRightButtons)
        AddButton(*m_rightBar, place.commandId, place.imageId);
    return 0;
}

void StatusNavigator::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Each control is tested for itself, so a size message without controls does no harm. With cx
    // 300 and cy 24 the left bar is a 24 by 24 square, the slider starts at x 24, y 12 - 10 + 2 =
    // 4, and the right bar takes x 144 with the remaining 156.
    if (m_leftBar && m_leftBar->m_hWnd != nullptr)
        m_leftBar->MoveWindow(0, 0, cy, cy);
    if (m_slider && m_slider->m_hWnd != nullptr)
        m_slider->MoveWindow(cy, cy / 2 - 10 + 2, SliderWidth, 20);
    if (m_rightBar && m_rightBar->m_hWnd != nullptr)
        m_rightBar->MoveWindow(cy + SliderWidth, 0, cx - (cy + SliderWidth), cy);
}

void StatusNavigator::ReflectScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    // The sender is a slider passed as a scroll bar, so the pointer is used only as a window with
    // a handle and a control ID. It is null when no control sent the message.
    auto* window = reinterpret_cast<CWnd*>(scrollBar);
    if (window == nullptr || window->m_hWnd == nullptr)
        return;
    // The record is a local variable: an observer must copy what it wants to keep past the call.
    StatusNavigatorScroll record{code, position, scrollBar};
    ReflectOnCmdMsg(static_cast<UINT>(window->GetDlgCtrlID()), 0, &record, nullptr, this);
}

void StatusNavigator::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    // The default handling runs before the observers are told.
    Default();
    ReflectScroll(code, position, scrollBar);
}

void StatusNavigator::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    Default();
    ReflectScroll(code, position, scrollBar);
}

void StatusNavigator::OnPaint()
{
    // CPaintDC also marks the window as painted; without it Windows would go on sending WM_PAINT.
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    paint.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
}

ThemeBtn* StatusNavigator::GetButton(UINT commandId) const
{
    // A bar that has not been made yet is skipped, so the lookup may be used before OnCreate and
    // then finds nothing.
    for (const auto* bar : {&m_leftBar, &m_rightBar})
        if (*bar)
            if (ThemeBtn* button = (*bar)->ThemeBtnBar::GetButton(commandId))
                return button;
    return nullptr;
}

BOOL StatusNavigator::IsButtonEnabled(UINT commandId) const
{
    const ThemeBtn* button = GetButton(commandId);
    // A command without a button counts as disabled.
    return button != nullptr && (button->GetState() & ThemeBtn::StateDisabled) == 0 ? TRUE : FALSE;
}

void StatusNavigator::EnableButton(UINT commandId, BOOL enable)
{
    // Only the disabled bit changes; the other state bits are kept. An unknown command is ignored.
    if (ThemeBtn* button = GetButton(commandId))
        button->SetState(enable ? button->GetState() & ~ThemeBtn::StateDisabled
                                : button->GetState() | ThemeBtn::StateDisabled);
}

BOOL StatusNavigator::UpdateZoomControls(int itemCount)
{
    if (!m_slider || m_slider->m_hWnd == nullptr)
        return FALSE;
    // The position is read afresh, so call this again after the slider moves. With 5 items and
    // position 0, Zoom Out is off and Zoom In on; at 100 it is the other way round.
    const int position = m_slider->GetPos();
    EnableButton(ZoomOutId, itemCount > 0 && position > SliderMinimum);
    EnableButton(ZoomInId, itemCount > 0 && position < SliderMaximum);
    // EnableWindow answers whether the window was disabled before.
    return m_slider->EnableWindow(itemCount > 0);
}

void StatusNavigator::UpdateSelectionControls(int itemCount, BOOL firstSelected, BOOL lastSelected)
{
    // A single selected item is both first and last, which turns all four buttons off.
    const BOOL towardsStart = itemCount > 0 && !firstSelected;
    const BOOL towardsEnd = itemCount > 0 && !lastSelected;
    EnableButton(SelectionHomeId, towardsStart);
    EnableButton(SelectionPreviousId, towardsStart);
    EnableButton(SelectionNextId, towardsEnd);
    EnableButton(SelectionEndId, towardsEnd);
}

void StatusNavigator::UpdateFullScreenControl(BOOL available)
{
    EnableButton(FullScreenViewId, available);
}
