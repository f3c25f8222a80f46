// The docking column: pane sets by view mode, the arrangement of each mode, the sheds' collapse
// rule, menu, tooltips and painting.
#include "src/frame/dock/LVDockFarm.h"

#include <algorithm>

#include "outside/ui/MenuMgr.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/ImageList.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/menus/Menu.h"
#include "resources/ResourceIds.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/dock/LVDockDialogBase.h"
#include "src/frame/dock/LVDockFolderTreeDlg.h"
#include "src/frame/dock/LVDockModeDlg.h"
#include "src/frame/dock/LVDockTagDlg.h"
#include "src/frame/dock/LVDockTimelineDateDlg.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/frame/trees/FolderTreeCtrl.h"
#include "src/imaging/BitmapRect.h"
#include "src/settings/CurrentUser.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeId.h"
#include "src/views/month/MonthMode.h"
#include "src/views/timeline/TimelineDateMode.h"

using namespace OUI::Dock;

namespace {

// The three sizes go to the pane's constructor in this order; BuildDefaultLayout uses the second
// as the best size. The receiver kind decides which hints repaint the pane.
const LVDockFarm::PaneKind kPhotos{DockPaneId::Photos, IDS_PHOTOS, HintReceiverAlbumView,
                                   CSize(250, 330), CSize(250, 330), CSize(250, 330)};
const LVDockFarm::PaneKind kTags{DockPaneId::Tags, IDS_DOCK_TAGS, HintReceiverTags,
                                 CSize(250, 100), CSize(250, 160), CSize(250, 160)};
const LVDockFarm::PaneKind kDiary{DockPaneId::Diary, IDS_DOCK_DIARY, HintReceiverDiary,
                                  CSize(250, 80), CSize(250, 160), CSize(250, 160)};
const LVDockFarm::PaneKind kEvents{DockPaneId::Events, IDS_DOCK_EVENTS, HintReceiverEvents,
                                   CSize(250, 80), CSize(250, 160), CSize(250, 160)};
const LVDockFarm::PaneKind kTimeline{DockPaneId::Timeline, IDS_DOCK_TIMELINE, HintReceiverTimeline,
                                     CSize(250, 100), CSize(250, 160), CSize(250, 160)};
const LVDockFarm::PaneKind kFolders{DockPaneId::Folders, IDS_DOCK_FOLDERS, HintReceiverFolderTree,
                                    CSize(250, 100), CSize(250, 300), CSize(250, 300)};

// Finds the fixed description of a pane by its ID; null for an ID that is not in the list.
const LVDockFarm::PaneKind* KindOf(UINT paneId)
{
    for (const LVDockFarm::PaneKind* kind : {&kPhotos, &kTags, &kDiary, &kEvents, &kTimeline, &kFolders})
        if (kind->id == paneId)
            return kind;
    return nullptr;
}

// Year and Month share one set of panes, which is why OnModeChanged can keep it when switching
// between them.
bool IsCalendar(int modeId)
{
    return modeId == ViewModeId::Year || modeId == ViewModeId::Month;
}

// The answer is null without a shed, without a farm, and for a farm of another class, so callers
// test it once.
LVDockFarm* FarmOf(const Shed* shed)
{
    return shed != nullptr ? dynamic_cast<LVDockFarm*>(shed->GetFarm()) : nullptr;
}

} // namespace

// --- LVDockPane ---

IMPLEMENT_DYNAMIC(LVDockPane, LimitPane)

BEGIN_MESSAGE_MAP(LVDockPane, LimitPane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

LVDockPane::LVDockPane(UINT id, const CString& title, CSize firstSize, CSize secondSize, CSize thirdSize)
    : LimitPane(id, 0, firstSize, secondSize, thirdSize), m_title(title)
{
}

LVDockPane::~LVDockPane() = default;

CString LVDockPane::GetTitle() const
{
    return m_title;
}

void LVDockPane::OnUpdateCmdUI(CCmdTarget*, BOOL)
{
    // The caller's flag is not passed on: the dialog is told FALSE whatever came in.
    if (m_dialog != nullptr)
        m_dialog->DoUpdateCmdUI(FALSE);
}

void LVDockPane::OnBroadcast(UINT code, Hint* hint)
{
    // Hints are filtered by OnHint; a broadcast with another code simply repaints the pane.
    if (code == HintBroadcastCode) {
        OnHint(hint);
        return;
    }
    if (m_hWnd != nullptr)
        Invalidate();
}

int LVDockPane::OnHint(Hint* hint)
{
    // The Photos pane's view takes its hints as a view of the album.
    if (hint == nullptr || m_receiverKind == HintReceiverAlbumView || !hint->Concerns(m_receiverKind, 1))
        return 1;
    if (m_hWnd != nullptr)
        Invalidate();
    // The dialog is a window of its own, so invalidating the pane does not by itself repaint it.
    if (m_dialog != nullptr && m_dialog->GetSafeHwnd() != nullptr)
        m_dialog->Invalidate();
    return 1;
}

CMenu* LVDockPane::GetShedMenu()
{
    return m_dialog != nullptr ? m_dialog->GetShedMenu() : nullptr;
}

// The pane only keeps the pointer. The farm deletes the dialog in DestroyPanes and clears this
// pointer first.
void LVDockPane::SetDialog(LVDockDialogBase* dialog, int receiverKind)
{
    m_dialog = dialog;
    m_receiverKind = receiverKind;
}

int LVDockPane::OnCreate(LPCREATESTRUCT)
{
    return 0;
}

void LVDockPane::OnSize(UINT, int cx, int cy)
{
    Default();
    // Leaves a margin of 5 pixels on each side: a pane of 250 by 160 gives a dialog of 240 by 150.
    // An empty size is ignored, so the dialog keeps its last place.
    if (m_dialog != nullptr && m_dialog->GetSafeHwnd() != nullptr && cx > 0 && cy > 0)
        m_dialog->MoveWindow(5, 5, cx - 10, cy - 10);
}

BOOL LVDockPane::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done, so none is painted under the dialog and it
    // does not flash.
    return TRUE;
}

// --- LVLimitShed ---

IMPLEMENT_DYNAMIC(LVLimitShed, LimitShed)

BEGIN_MESSAGE_MAP(LVLimitShed, LimitShed)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

int LVLimitShed::GetFarmPaneCount() const
{
    const LVDockFarm* farm = FarmOf(this);
    return farm != nullptr ? farm->GetPaneCount() : 0;
}

// Returns TRUE when the shed is collapsed afterwards, including when it already was. With a single
// pane in the farm an expanded shed stays open and the answer is FALSE.
BOOL LVLimitShed::CollapseByRule()
{
    // The last pane of the column cannot be folded away.
    if (GetFarmPaneCount() > 1)
        Collapse();
    return IsExpanded() ? FALSE : TRUE;
}

void LVLimitShed::Toggle()
{
    // Only collapsing is subject to the rule; expanding is allowed with any number of panes.
    if (IsExpanded())
        CollapseByRule();
    else
        Expand();
    Invalidate();
}

CString LVLimitShed::GetTooltipText(Pane* pane) const
{
    // A lone pane cannot be folded, so no tip offers it.
    if (pane == nullptr || GetFarmPaneCount() <= 1)
        return CString();
    return LoadResString(IsExpanded() ? IDS_SHED_TIP_COLLAPSE : IDS_SHED_TIP_EXPAND) + u" " + pane->GetTitle();
}

void LVLimitShed::OnLButtonDown(UINT, CPoint point)
{
    // The shed toggles on the press, not on the release, and the base class's handler is not
    // called.
    m_pressed = 1;
    if (IsExpandedBtnOver(point))
        Toggle();
}

void LVLimitShed::OnLButtonDblClk(UINT, CPoint)
{
    // A double click neither floats the pane nor toggles the shed a second time.
    m_pressed = 0;
}

void LVLimitShed::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CPoint client = point;
    ScreenToClient(&client);
    // A context menu asked for by keyboard carries the point (-1, -1). It is tested on the
    // original point, because the converted one no longer shows it.
    const bool fromKeyboard = point.x == -1 && point.y == -1;
    if ((fromKeyboard && pWnd == this) || (!fromKeyboard && GetTabsRect().PtInRect(client))) {
        LimitShed::OnContextMenu(pWnd, point);
        return;
    }
    // Default processing passes the message to the parent window, so a click outside the tabs can
    // still be answered further up.
    Default();
}

void LVLimitShed::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The background and the two frames are drawn without the renderer, so a shed that has none
    // still gets its outline.
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    LVDockFarm* farm = FarmOf(this);
    SchemeRenderer* renderer = farm != nullptr ? farm->GetRenderer() : nullptr;
    // A system brush belongs to Windows and must not be deleted.
    HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    const CRect tabs = GetTabsRect();
    if (!tabs.IsRectEmpty()) {
        ::FrameRect(dc.m_hDC, &tabs, shadow);
        // One pixel is taken off on each side so the fill does not cover the frame.
        CRect inside = tabs;
        inside.DeflateRect(1, 1);
        dc.FillSolidRect(&inside, AdjustColourLuminance(GetSysColor(COLOR_BTNFACE), 10));
    }
    // The frame is drawn one pixel outside the pane's rectangle, where the pane's own window does
    // not cover it.
    CRect paneArea = GetPaneRect();
    paneArea.InflateRect(1, 1);
    ::FrameRect(dc.m_hDC, &paneArea, shadow);
    if (renderer == nullptr)
        return;
    const std::vector<Pane*> visible = GetVisiblePanes();
    // Either the tabs are drawn, or the title of a single visible pane. The title is left out when
    // the shed's field is floating.
    if (IsShowTabs()) {
        for (int i = 0; i < static_cast<int>(visible.size()); ++i)
            renderer->DrawShedTab(&dc, visible[static_cast<size_t>(i)], GetTabRect(i),
                                  visible[static_cast<size_t>(i)] == GetFrontPane());
    } else if (visible.size() == 1 && GetFrontPane() != nullptr && (GetField() == nullptr || !GetField()->IsFloating())) {
        // The title stops 2 pixels before the expand button, so long text does not run under it.
        const CRect button = GetExpandBtnRect();
        renderer->DrawHeaderText(&dc, CRect(tabs.left, tabs.top, button.left - 2, tabs.bottom),
                                 GetFrontPane()->GetTitle());
    }
    if (ShowsExpandButton())
        renderer->DrawExpandButton(&dc, GetExpandBtnRect(), IsExpanded(), IsExpandedBtnOver());
}

// --- LVDockFrame ---

IMPLEMENT_DYNAMIC(LVDockFrame, LimitFrame)

BOOL LVDockFrame::Create(CWnd* owner, DWORD dwStyle, const RECT& rect)
{
    // MFS_SYNCACTIVE is the MFC style that keeps a mini frame's active look in step with its
    // parent's.
    return LimitFrame::Create(owner, dwStyle | MFS_SYNCACTIVE, rect);
}

// --- LVDockFarmSchemeRenderer ---

LVDockFarmSchemeRenderer::Picture::Picture(UINT id) : strip(SIZE{2 * CellSide, CellSide})
{
    // The strip is two cells wide: DrawExpandButton takes the left one normally and the right one
    // under the mouse.
    strip.AddBitmap(0, id, nullptr);
}

BOOL LVDockFarmSchemeRenderer::Picture::HasPicture() const
{
    POINT source{0, 0};
    return strip.GetBitmap(0, OUIBitmapManager::Variant::Enabled, source) != nullptr ? TRUE : FALSE;
}

LVDockFarmSchemeRenderer::LVDockFarmSchemeRenderer(Farm* farm)
    : SchemeRenderer(farm), m_expanded(IDB_SHED_EXPANDED), m_collapsed(IDB_SHED_COLLAPSED)
{
}

void LVDockFarmSchemeRenderer::DrawExpandButton(CDC* pDC, CRect rect, bool expanded, bool hot)
{
    if (pDC == nullptr)
        return;
    // The picture is drawn at its own cell size, so the left and top edges decide where it lands.
    rect.left += 2;
    rect.top += 1;
    rect.right -= 4;
    rect.bottom -= 4;
    // GetBitmap takes this point as the cell's origin in the bitmap; the hot picture lies one
    // CellSide further right.
    POINT source{0, 0};
    HBITMAP bitmap = (expanded ? m_expanded : m_collapsed).strip.GetBitmap(0, OUIBitmapManager::Variant::Enabled, source);
    if (bitmap == nullptr)
        return;
    HDC memory = ::CreateCompatibleDC(pDC->m_hDC);
    // The previous object is selected back before the device context is deleted, so the strip's
    // bitmap is not left selected in it. The bitmap itself is not deleted here.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    // A constant alpha of 255 leaves the blending to the alpha of the single pixels.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    OUIAlphaBlend(pDC->m_hDC, rect.left, rect.top, CellSide, CellSide, memory, source.x + (hot ? CellSide : 0), source.y,
                  CellSide, CellSide, blend);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

void LVDockFarmSchemeRenderer::DrawShedTab(CDC* pDC, Pane* pane, CRect rect, bool active)
{
    if (pDC == nullptr || pane == nullptr)
        return;
    int textLeft = rect.left + 4;
    // An inactive tab is drawn one pixel higher and 4 pixels narrower, with its content one pixel
    // further left.
    if (!active) {
        textLeft = rect.left + 3;
        rect.top -= 1;
        rect.right -= 4;
    }
    if (CImageList* images = GetFarm() != nullptr ? GetFarm()->GetImageList() : nullptr) {
        int width = 0, height = 0;
        // A negative index means that the pane has no icon. In an active tab an icon 16 wide moves
        // the text from 4 to 4 + 16 + 2 = 22 pixels after the left edge.
        if (pane->GetIconIndex() >= 0 && ImageList_GetIconSize(images->GetSafeHandle(), &width, &height)) {
            ImageList_Draw(images->GetSafeHandle(), pane->GetIconIndex(), pDC->m_hDC, textLeft, rect.top + (rect.Height() - height) / 2,
                           ILD_TRANSPARENT);
            textLeft += width + 2;
        }
    }
    // This comes after the icon is drawn, so only the text moves up by one pixel.
    rect.OffsetRect(0, -1);
    CRect text(textLeft, rect.top, rect.right, rect.bottom);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HFONT bold = nullptr;
    // The active tab uses a bold copy of the stock font. If the copy cannot be made, the plain
    // font serves.
    if (active) {
        LOGFONT face{};
        ::GetObject(font, sizeof(face), &face);
        face.lfWeight = FW_BOLD;
        bold = ::CreateFontIndirect(&face);
    }
    HGDIOBJ old = pDC->SelectObject(bold != nullptr ? bold : font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    pDC->DrawText(pane->GetTitle(), &text, DT_SINGLELINE | DT_VCENTER);
    // The bold font must be out of the device context before it is deleted. The stock font is not
    // deleted.
    pDC->SelectObject(old);
    if (bold != nullptr)
        ::DeleteObject(bold);
}

void LVDockFarmSchemeRenderer::DrawHeaderText(CDC* pDC, CRect rect, const CString& text)
{
    if (pDC == nullptr || text.IsEmpty())
        return;
    CRect area(rect.left + 12, rect.top + 2, rect.right, rect.bottom);
    HGDIOBJ old = pDC->SelectObject(GetStockObject(DEFAULT_GUI_FONT));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    pDC->DrawText(text, &area, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SelectObject(old);
}

// --- LVDockFarm ---

LVDockFarm::LVDockFarm(CFrameWnd* frame) : LimitFarm(frame, true, false)
{
    SetFlyoutFlags(FlyoutFlags);
}

LVDockFarm::~LVDockFarm()
{
    // The base class's pane list is emptied before the panes are deleted, so it holds no pointers
    // to deleted objects. OnModeChanged keeps the same order.
    InitFields();
    GetPanes().clear();
    DestroyPanes();
}

// The three factories supply the farm's own classes. BuildShedMenu and OnShedMenuCommand depend on
// this one, since they look for an LVLimitShed by dynamic_cast.
Shed* LVDockFarm::CreateShed()
{
    return new LVLimitShed;
}

SchemeRenderer* LVDockFarm::CreateRenderer()
{
    return new LVDockFarmSchemeRenderer(this);
}

LimitFrame* LVDockFarm::CreateFrame()
{
    return new LVDockFrame(this);
}

CMenu* LVDockFarm::BuildShedMenu(Shed* shed)
{
    auto* limit = dynamic_cast<LVLimitShed*>(shed);
    if (limit == nullptr)
        return nullptr;
    CMenu* menu = OUIMenuMgr::Instance()->AllocateMenu();
    if (menu == nullptr || !menu->CreatePopupMenu())
        return nullptr;
    // An expanded shed needs an LVDockPane in front, whose extra items are added; without one
    // there is no menu. A collapsed shed offers Expand instead.
    if (limit->IsExpanded()) {
        auto* pane = dynamic_cast<LVDockPane*>(limit->GetFrontPane());
        if (pane == nullptr)
            return nullptr;
        menu->AppendMenu(MF_STRING, CollapseCommand, LoadResString(IDS_SHED_MENU_COLLAPSE));
        // The items are copied by text and ID, and the pane's own menu is left as it is. The
        // separator appears only when there is something to follow it.
        if (CMenu* extra = pane->GetShedMenu(); extra != nullptr && extra->GetMenuItemCount() > 0) {
            menu->AppendMenu(MF_SEPARATOR, 0, nullptr);
            for (int i = 0; i < static_cast<int>(extra->GetMenuItemCount()); ++i) {
                CString text;
                extra->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
                menu->AppendMenu(MF_STRING, extra->GetMenuItemID(i), text);
            }
        }
    } else {
        menu->AppendMenu(MF_STRING, ExpandCommand, LoadResString(IDS_SHED_MENU_EXPAND));
    }
    menu->AppendMenu(MF_SEPARATOR, 0, nullptr);
    menu->AppendMenu(MF_STRING, HelpCommand, LoadResString(IDS_SHED_MENU_HELP));
    return menu;
}

void LVDockFarm::OnShedMenuCommand(Shed* shed, UINT command)
{
    auto* limit = dynamic_cast<LVLimitShed*>(shed);
    // Collapse is handled here so that the rule for the last pane holds for the menu as well as
    // for the button. Other commands go to the base class.
    if (limit != nullptr && command == CollapseCommand) {
        limit->CollapseByRule();
        limit->Invalidate();
        return;
    }
    LimitFarm::OnShedMenuCommand(shed, command);
    if (limit != nullptr)
        limit->Invalidate();
}

// The order of a list is the order in which the panes are built and put into sheds. An empty list
// means that the mode has no docking column.
std::vector<const LVDockFarm::PaneKind*> LVDockFarm::PanesOfMode(int modeId)
{
    switch (modeId) {
    case ViewModeId::Year:
    case ViewModeId::Month:
        return {&kPhotos, &kTags, &kDiary, &kEvents};
    case ViewModeId::Timeline:
        return {&kTimeline, &kTags};
    case ViewModeId::PhotowellInfo:
        return {&kTags};
    case ViewModeId::Folder:
        return {&kFolders, &kTags};
    default:
        return {};
    }
}

// Used only for the default arrangement; a layout loaded from a file is not changed by it.
BOOL LVDockFarm::StartsCollapsed(int modeId, UINT paneId)
{
    return IsCalendar(modeId) && (paneId == DockPaneId::Diary || paneId == DockPaneId::Events) ? TRUE : FALSE;
}

LVDockPane* LVDockFarm::GetPane(int index) const
{
    // The range is tested before the cast, so a negative index cannot turn into a huge one.
    return index >= 0 && index < GetPaneCount() ? m_panes[static_cast<size_t>(index)] : nullptr;
}

LVDockPane* LVDockFarm::FindPane(UINT paneId) const
{
    return dynamic_cast<LVDockPane*>(PaneFromId(paneId));
}

// Null stands for two cases: the mode has no such pane, or the pane's dialog could not be made.
LVDockDialogBase* LVDockFarm::GetPaneDialog(UINT paneId) const
{
    LVDockPane* pane = FindPane(paneId);
    return pane != nullptr ? pane->GetDialog() : nullptr;
}

AlbumItemTagCtrl* LVDockFarm::GetTagCtrl() const
{
    auto* dialog = GetPaneDialogAs<LVDockTagDlg>(DockPaneId::Tags);
    return dialog != nullptr ? dialog->GetTagCtrl() : nullptr;
}

FolderTreeCtrl* LVDockFarm::GetFolderTreeCtrl() const
{
    auto* dialog = GetPaneDialogAs<LVDockFolderTreeDlg>(DockPaneId::Folders);
    return dialog != nullptr ? dialog->GetFolderTreeCtrl() : nullptr;
}

TimelineDateMode* LVDockFarm::GetPhotosMode() const
{
    // The view has to be in a TimelineDateMode already. While a calendar's panes are being built
    // the answer may be null until GivePhotosPaneItsModeAfterView has set the mode.
    auto* dialog = GetPaneDialogAs<LVDockModeDlg>(DockPaneId::Photos);
    LumivaultView* view = dialog != nullptr ? dialog->GetView() : nullptr;
    return view != nullptr ? dynamic_cast<TimelineDateMode*>(view->GetMode()) : nullptr;
}

BOOL LVDockFarm::IsRenamingInPlace() const
{
    const AlbumItemTagCtrl* tags = GetTagCtrl();
    const FolderTreeCtrl* folders = GetFolderTreeCtrl();
    // Either tree having an edit control open counts as renaming.
    return (tags != nullptr && tags->GetRenameEditor() != nullptr) ||
                   (folders != nullptr && folders->GetRenameEdit() != nullptr)
               ? TRUE
               : FALSE;
}

TimelineDateCtrl* LVDockFarm::GetTimelineDateCtrl() const
{
    auto* dialog = GetPaneDialogAs<LVDockTimelineDateDlg>(DockPaneId::Timeline);
    return dialog != nullptr ? dialog->GetTimelineDateCtrl() : nullptr;
}

BOOL LVDockFarm::RoutePaneContextMenu(CWnd* source, CPoint point)
{
    // A control's unhandled menu travels up to the frame; the control shows its own once that
    // returns, so it is not asked again from here.
    if (m_routingMenu)
        return FALSE;
    const HWND from = source != nullptr ? source->GetSafeHwnd() : nullptr;
    // A menu that began in a control inside a pane's dialog is declined before any pane is asked.
    // IsChild also finds deeper descendants, but not the dialog itself.
    for (LVDockPane* pane : m_panes) {
        LVDockDialogBase* dialog = pane->GetDialog();
        if (dialog != nullptr && dialog->GetSafeHwnd() != nullptr && from != nullptr && ::IsChild(dialog->m_hWnd, from))
            return FALSE;
    }
    // A pane may answer by sending WM_CONTEXTMENU to its control. If the control leaves it
    // unhandled, it can climb back here during the call, and the flag stops that second round.
    m_routingMenu = true;
    BOOL taken = FALSE;
    for (LVDockPane* pane : m_panes) {
        LVDockDialogBase* dialog = pane->GetDialog();
        if (dialog != nullptr && dialog->GetSafeHwnd() != nullptr && dialog->IsWindowVisible() &&
            dialog->OnPaneContextMenu(source, point)) {
            taken = TRUE;
            // Leaves the loop, not the method, so that the flag is cleared below. The first pane
            // to take the menu ends the search.
            break;
        }
    }
    m_routingMenu = false;
    return taken;
}

// Must run while the old panes exist and m_currentMode still names their mode, since the layout
// file is chosen by that mode.
void LVDockFarm::BeforeModeChange()
{
    // Beside the calendars the Photos pane holds the user's place, which the next view opens at.
    if (IsCalendar(m_currentMode))
        if (PhotowellMode* photos = GetActivePhotowellMode())
            photos->SaveViewState();
    if (m_currentMode == 1)
        return;
    SaveLayout();
    if (AlbumItemTagCtrl* tree = GetTagCtrl(); tree != nullptr && tree->GetSafeHwnd() != nullptr)
        tree->SaveExpandState();
}

// Brings the column into line with the album view's mode. An unchanged mode does nothing, a change
// between calendars keeps the panes, and other changes take them down and build the new mode's
// set.
void LVDockFarm::OnModeChanged()
{
    LumivaultView* view = GetAlbumView();
    AlbumViewMode* mode = view != nullptr ? view->GetMode() : nullptr;
    const int newMode = mode != nullptr ? mode->GetModeId() : ViewModeId::None;
    if (newMode == m_currentMode)
        return;
    // The calendars' range, taken before any pane is made.
    COleDateTime rangeStart, rangeEnd;
    auto* calendar = IsCalendar(newMode) ? dynamic_cast<MonthMode*>(mode) : nullptr;
    if (calendar != nullptr)
        calendar->GetShownDateRange(rangeStart, rangeEnd);

    // From Year to Month, for example, the dialogs and their arrangement stay, and the Photos pane
    // only gets the new date range.
    if (IsCalendar(m_currentMode) && IsCalendar(newMode) && !m_panes.empty()) {
        m_currentMode = newMode;
        if (TimelineDateMode* photos = GetPhotosMode()) {
            if (calendar != nullptr)
                photos->SetDateRange(rangeStart, rangeEnd);
            if (CWnd* window = photos->GetView(); window != nullptr && window->GetSafeHwnd() != nullptr)
                window->Invalidate();
            // The saved view state is restored after the new range is set, so that it applies to
            // the new contents.
            photos->RestoreViewState();
        }
        return;
    }

    // The old fields and the base class's list let go of the panes before DestroyPanes deletes
    // them.
    SetFieldHeight(FieldHeight);
    InitFields();
    GetPanes().clear();
    AddFields(FieldFlags);
    DestroyPanes();
    if (PanesOfMode(newMode).empty()) {
        RecalcFrameLayout();
        return;
    }
    m_currentMode = newMode;
    BuildPanes(newMode);
    // The Photos pane sorts and files every item of the calendar's period, a large album's longest
    // step of the switch: the panes are laid out and the view the user switched to is painted first.
    const bool photosPane = GetPaneDialogAs<LVDockModeDlg>(DockPaneId::Photos) != nullptr;
    // With a Photos pane the layout comes first and the contents last. Its mode must be set before
    // LoadPaneContents, which reaches it through GetPhotosMode to pass on the date range.
    if (photosPane) {
        LoadLayout();
        GivePhotosPaneItsModeAfterView();
    }
    LoadPaneContents(newMode, calendar != nullptr ? &rangeStart : nullptr, calendar != nullptr ? &rangeEnd : nullptr);
    if (PhotowellMode* active = GetActivePhotowellMode())
        active->RestoreViewState();
    // Without a Photos pane the layout is loaded last, after the contents are in place.
    if (!photosPane)
        LoadLayout();
}

void LVDockFarm::GivePhotosPaneItsModeAfterView()
{
    auto* dialog = GetPaneDialogAs<LVDockModeDlg>(DockPaneId::Photos);
    LumivaultView* photos = dialog != nullptr ? dialog->GetView() : nullptr;
    if (photos == nullptr)
        return;
    // UpdateWindow paints at once if a repaint is pending, instead of waiting for the message
    // queue.
    if (LumivaultView* view = GetAlbumView(); view != nullptr && view->GetSafeHwnd() != nullptr)
        view->UpdateWindow();
    photos->SetMode(PhotosViewMode);
}

void LVDockFarm::DestroyPanes()
{
    // The member list is emptied first, so a call that comes back into the farm while windows are
    // being destroyed finds no half-deleted panes.
    const std::vector<LVDockPane*> panes = std::exchange(m_panes, {});
    for (LVDockPane* pane : panes) {
        LVDockDialogBase* dialog = pane->GetDialog();
        // The pane forgets its dialog before the dialog is deleted, so a late size message or hint
        // cannot reach it.
        pane->SetDialog(nullptr, 1);
        if (dialog != nullptr) {
            // The dialog goes before the pane, because destroying the pane's window would take its
            // child windows along.
            if (dialog->GetSafeHwnd() != nullptr)
                dialog->DestroyWindow();
            delete dialog;
        }
        if (pane->GetSafeHwnd() != nullptr)
            pane->DestroyWindow();
        delete pane;
    }
}

void LVDockFarm::BuildPanes(int modeId)
{
    CFrameWnd* frame = GetFrameWnd();
    for (const PaneKind* kind : PanesOfMode(modeId)) {
        auto* pane = new LVDockPane(kind->id, LoadResString(kind->titleId), kind->firstSize, kind->secondSize,
                                    kind->thirdSize);
        // A pane without a window is dropped altogether. If only the dialog fails, the pane stays
        // in the column, empty.
        if (!pane->Create(frame)) {
            delete pane;
            continue;
        }
        RegisterPane(pane);
        m_panes.push_back(pane);
        LVDockDialogBase* dialog = CreatePaneDialog(kind->id);
        if (dialog == nullptr)
            continue;
        if (!dialog->CreateInPane(pane)) {
            delete dialog;
            continue;
        }
        dialog->ShowWindow(SW_SHOW);
        pane->SetDialog(dialog, kind->receiverKind);
        // Size messages that came before SetDialog found no dialog to move, so it is fitted here.
        // The margins are those of OnSize: 250 by 330 gives 240 by 320.
        CRect client;
        pane->GetClientRect(&client);
        if (client.Width() > 0 && client.Height() > 0)
            dialog->MoveWindow(5, 5, client.Width() - 10, client.Height() - 10);
    }
}

void LVDockFarm::LoadPaneContents(int modeId, const COleDateTime* rangeStart, const COleDateTime* rangeEnd)
{
    // The range is passed only when both ends are given, as for the calendars. The Photos pane is
    // filled this way and is therefore left out of the loop below.
    if (rangeStart != nullptr && rangeEnd != nullptr)
        if (TimelineDateMode* photos = GetPhotosMode())
            photos->SetDateRange(*rangeStart, *rangeEnd);
    for (LVDockPane* pane : m_panes)
        if (LVDockDialogBase* dialog = pane->GetDialog(); dialog != nullptr && pane->GetId() != DockPaneId::Photos)
            dialog->LoadPaneContents(modeId);
}

// An empty path means that there is no document or user to keep a layout for. SaveLayout then does
// nothing, and LoadLayout builds the default.
CString LVDockFarm::GetLayoutFile() const
{
    if (g_pAlbumDoc == nullptr)
        return CString();
    CurrentUser* user = g_pAlbumDoc->GetUser();
    return user != nullptr ? user->GetDockStateFile(m_currentMode) : CString();
}

void LVDockFarm::SaveLayout()
{
    const CString path = GetLayoutFile();
    if (!path.IsEmpty())
        Save(path);
}

void LVDockFarm::LoadLayout()
{
    const CString path = GetLayoutFile();
    // A stored layout that cannot be loaded is treated like a missing one and falls through to the
    // default arrangement.
    if (!path.IsEmpty() && Load(path)) {
        UpdateLayout();
        RecalcFrameLayout();
        return;
    }
    BuildDefaultLayout();
}

// Starts from any state, even after a failed load: the panes are taken out of their sheds, the
// fields are made anew, and each pane gets a shed of its own.
void LVDockFarm::BuildDefaultLayout()
{
    CFrameWnd* frame = GetFrameWnd();
    for (LVDockPane* pane : m_panes) {
        pane->SetVisible(true, true);
        pane->Detach();
        // Destroying a window destroys its children, so the panes are put back under the frame
        // before the fields are reset.
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr && pane->GetSafeHwnd() != nullptr)
            ::SetParent(pane->m_hWnd, frame->m_hWnd);
        if (const PaneKind* kind = KindOf(pane->GetId()))
            pane->SetBestSize(kind->secondSize);
    }
    SetFieldHeight(FieldHeight);
    InitFields();
    AddFields(FieldFlags);
    // The sheds go into the first fixed field. Without one the loop stops and the panes stay
    // unplaced.
    Field* field = GetFixedField(0);
    for (LVDockPane* pane : m_panes) {
        if (field == nullptr)
            break;
        Shed* shed = CreateShed();
        field->GetRootPaddock()->AddChild(shed, nullptr, CSize(250, 200), false);
        shed->AddPane(pane, nullptr, true, true);
        shed->SetFrontPane(pane, true);
    }
    // Collapsing waits until the panes are placed and laid out. In Month, with four panes, Diary
    // and Events fold while Photos and Tags stay open.
    UpdateLayout();
    for (LVDockPane* pane : m_panes)
        if (StartsCollapsed(m_currentMode, pane->GetId()))
            if (auto* shed = dynamic_cast<LVLimitShed*>(pane->GetShed()))
                shed->CollapseByRule();
    RecalcFrameLayout();
}

void LVDockFarm::RecalcFrameLayout()
{
    // Does nothing while the frame has no window.
    if (CFrameWnd* frame = GetFrameWnd(); frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->RecalcLayout();
}
