/*
 * Keeps a small navigator picture and the zoom controls in step with the after view. Zoom and
 * scroll positions belong to that view: the slider, the buttons and navigator drags run commands,
 * and the panel reads the view's state back to place the slider and the frame. The navigator's
 * tool builds a mapping from the after view's client area to the frame it draws, and inverts it to
 * turn a drag into a scroll distance. Slider positions are indexes into the ascending list of zoom
 * levels, which the zoom buttons step through too. Drags put the views in draw mode 0, and their
 * end restores 4.
 */
#include "src/fixphoto/studio/FixPhotoControlPanelDlg.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/Input.h"
#include "src/controls/ThemeBtn.h"
#include "src/fixphoto/commands/CmdFixPhoto.h"
#include "src/fixphoto/commands/CmdFixPhotoView.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/imaging/BitmapFill.h"

#include <algorithm>
#include <cmath>

namespace {

// The side in pixels of a button's cell; bar sizes and button centres are derived from it.
constexpr int kCell = 24;
constexpr AlphaColorRef kFrameColour = 0xFF0000FF;

FixPhotoBitmapWnd* AfterView(FixPhotoDlg* owner)
{
    // Null while the studio or its main view does not exist, so callers must test the result.
    return owner != nullptr && owner->GetMainWnd() != nullptr ? owner->GetMainWnd()->GetAfterWnd() : nullptr;
}

int ScrollPosition(BitmapWnd* view, int bar)
{
    // A hidden bar counts as position 0, meaning that axis is not scrolled.
    const BOOL shown = bar == SB_HORZ ? view->HasHScrollBar() : view->HasVScrollBar();
    return shown ? ::GetScrollPos(view->m_hWnd, bar) : 0;
}

void RunScroll(FixPhotoDlg* owner, BitmapWnd* view, int h, int v)
{
    // Both axes travel in one command, so a diagonal drag is a single scroll.
    RunFixPhotoCmd(new CmdFixPhotoBitmapWndScrollPos(owner, view, TRUE, IDS_SCROLL_POSITION, FALSE, h, v));
}

CPoint MapPoint(const O2DLtBase& transform, const CPoint& point)
{
    double x = point.x, y = point.y;
    transform.ApplyTo(x, y);
    return CPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

void AddBarButton(ThemeBtnBarWnd& bar, UINT command, UINT image, int centreX)
{
    auto* button = new ThemeBtn;
    button->Create(&bar, command, image, u"PNG");
    button->SetFrameMargin(4);
    button->SetCentre(CPoint(centreX, kCell / 2));
    bar.AddButton(button);
}

} // namespace

FixPhotoControlPanelBitmapWnd::FixPhotoControlPanelBitmapWnd(FixPhotoDlg* owner, FixPhotoControlPanelDlg* panel)
    : m_owner(owner), m_panel(panel)
{
    SetMaxFilterSize(24);
    // The tool registers with the view, as SetBitmap's search of the tool list relies on;
    // DeleteTools in the destructor disposes of it.
    new FixPhotoControlPanelBitmapWndPanTool(owner, this);
}

FixPhotoControlPanelBitmapWnd::~FixPhotoControlPanelBitmapWnd()
{
    DeleteTools();
}

void FixPhotoControlPanelBitmapWnd::SetBitmap(LtUserMemBitmap* bitmap)
{
    BitmapWnd::SetBitmap(bitmap);
    // Fitting comes after the new bitmap is set, because the scale depends on its size.
    ZoomToFit();
    for (BitmapWndTool* tool : GetTools()) {
        // Setting a bitmap makes the pan tool current again, whichever tool was current before.
        if (tool->IsFixPhotoControlPanelBitmapWndPanTool()) {
            SetCurrentTool(tool);
            break;
        }
    }
}

FixPhotoControlPanelBitmapWndPanTool::FixPhotoControlPanelBitmapWndPanTool(FixPhotoDlg* owner, BitmapWnd* window)
    : BitmapWndTool(window), m_owner(owner)
{
    SetKind(KindFixPhotoControlPanelBitmapWndPanTool);
    m_openHand = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDCUR_OPEN_HAND));
    m_closedHand = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDCUR_CLOSED_HAND));
}

O2DLtGeneral FixPhotoControlPanelBitmapWndPanTool::GetFrameMapping() const
{
    // Scroll positions become fractions of the whole view, and the fractions are laid over the
    // navigator's image. With a view 1000 wide, position 250 and page 500, the part shown runs
    // from 0.25 to 0.75; on an image 200 wide starting at 10 the frame goes from 60 to 160.
    BitmapWnd* after = AfterView(m_owner);
    BitmapWnd* navigator = GetBitmapWnd();
    if (after == nullptr || navigator == nullptr || after->GetSafeHwnd() == nullptr)
        return O2DLtGeneral();
    const CRect& view = after->GetViewRect();
    // At least 1, so an empty view rectangle does not cause a division by zero.
    const double width = std::max(1, view.Width()), height = std::max(1, view.Height());
    SCROLLINFO h{}, v{};
    h.fMask = v.fMask = SIF_ALL;
    ::GetScrollInfo(after->m_hWnd, SB_HORZ, &h);
    ::GetScrollInfo(after->m_hWnd, SB_VERT, &v);
    const BOOL hShown = after->HasHScrollBar(), vShown = after->HasVScrollBar();
    const double startX = hShown ? h.nPos / width : 0.0;
    const double startY = vShown ? v.nPos / height : 0.0;
    // A hidden bar, or a page larger than the range, means the axis is shown to its end.
    const double endX = !hShown || h.nMax < static_cast<int>(h.nPage) ? 1.0 : (h.nPos + h.nPage) / width;
    const double endY = !vShown || v.nMax < static_cast<int>(v.nPage) ? 1.0 : (v.nPos + v.nPage) / height;
    const CRect image = navigator->GetViewTransform().ApplyTo(navigator->GetBitmapRect());
    // The end fractions are capped at 1, so the frame does not reach past the image when the
    // position plus the page exceeds the view's size.
    const CRect frame(static_cast<int>(std::lround(image.left + image.Width() * startX)),
                      static_cast<int>(std::lround(image.top + image.Height() * startY)),
                      static_cast<int>(std::lround(image.left + image.Width() * std::min(endX, 1.0))),
                      static_cast<int>(std::lround(image.top + image.Height() * std::min(endY, 1.0))));
    CRect client;
    after->GetClientRect(&client);
    // In the example a client area 500 wide maps to a frame 100 wide, a scale of 0.2 that ScrollBy
    // later inverts to 5.
    return O2DLtGeneral(client, frame);
}

CRect FixPhotoControlPanelBitmapWndPanTool::GetFrame() const
{
    BitmapWnd* after = AfterView(m_owner);
    // An empty rectangle makes Draw skip the frame and lets a press count as outside it.
    if (after == nullptr || after->GetSafeHwnd() == nullptr)
        return CRect();
    CRect client;
    after->GetClientRect(&client);
    return GetFrameMapping().ApplyTo(client);
}

void FixPhotoControlPanelBitmapWndPanTool::Draw(LtUserMemBitmap* target, const CRect& clip)
{
    BitmapWndTool::Draw(target, clip);
    const CRect frame = GetFrame();
    if (frame.IsRectEmpty())
        return;
    // The edges are one pixel thick. The bottom and right ones lie just past the rectangle: a
    // frame from 60 to 160 has its right edge in column 160.
    const CRect edges[] = {CRect(frame.left, frame.top, frame.right, frame.top + 1),
                           CRect(frame.left, frame.bottom, frame.right, frame.bottom + 1),
                           CRect(frame.left, frame.top, frame.left + 1, frame.bottom),
                           CRect(frame.right, frame.top, frame.right + 1, frame.bottom)};
    for (const CRect& edge : edges) {
        CRect part;
        // Cutting each edge to the clip confines the blending to the area being repainted.
        if (part.IntersectRect(&edge, &clip))
            BlendFillRect24(target, part, kFrameColour);
    }
}

void FixPhotoControlPanelBitmapWndPanTool::OnButtonDown(UINT flags, const CPoint& point)
{
    (void)flags;
    BitmapWnd* after = AfterView(m_owner);
    if (GetWindow() == nullptr || after == nullptr)
        return;
    Capture(FALSE);
    m_press = point;
    // A press inside the frame leaves the scroll alone, so the frame can be picked up where it is;
    // a press outside brings it to the pointer first.
    if (!GetFrame().PtInRect(point))
        CentreOn(point);
    m_pressed = TRUE;
    m_dragging = FALSE;
    // Taken after the possible centring, so a drag is measured from where the frame now stands.
    // Taken earlier, the first move would throw the centring away.
    m_startScroll = CSize(ScrollPosition(after, SB_HORZ), ScrollPosition(after, SB_VERT));
    m_dragMapping = GetFrameMapping();
    UpdateCursor();
}

void FixPhotoControlPanelBitmapWndPanTool::OnMouseMove(UINT flags, const CPoint& point)
{
    BitmapWndTool::OnMouseMove(flags, point);
    if (m_pressed && (flags & MK_LBUTTON) != 0) {
        // The draw mode changes on the first move alone, not on each one.
        if (!m_dragging && m_owner != nullptr)
            m_owner->SetViewsDrawMode(0);
        m_dragging = TRUE;
        // The distance is measured from the press, not from the previous move, so rounding errors
        // do not add up along the drag.
        ScrollBy(m_press, point);
    }
    UpdateCursor();
}

void FixPhotoControlPanelBitmapWndPanTool::OnButtonUp(UINT flags, const CPoint& point)
{
    (void)flags;
    BitmapWnd* after = AfterView(m_owner);
    if (m_pressed && !m_dragging && after != nullptr && GetBitmapWnd() != nullptr) {
        // A click shows the clicked place in the middle of the after view.
        const CPoint centre = MapPoint(GetBitmapWnd()->GetViewTransform(), after->GetVisibleBitmapRect().CenterPoint());
        // ScrollBy works from these two members. They are refreshed because the press may have
        // been followed by other scrolling.
        m_startScroll = CSize(ScrollPosition(after, SB_HORZ), ScrollPosition(after, SB_VERT));
        m_dragMapping = GetFrameMapping();
        ScrollBy(centre, point);
    }
    // Reset clears the flag and restores draw mode 4 itself after a drag, so the value is saved
    // and the call below covers the plain click.
    const BOOL dragged = m_dragging;
    Reset();
    if (!dragged && m_owner != nullptr)
        m_owner->SetViewsDrawMode(4);
    ReleaseCapture(FALSE);
}

void FixPhotoControlPanelBitmapWndPanTool::Reset()
{
    // Remembered before the flags are cleared, since restoring the draw mode depends on it.
    const BOOL dragged = m_dragging;
    m_pressed = FALSE;
    m_dragging = FALSE;
    m_startScroll = CSize(0, 0);
    m_dragMapping = O2DLtGeneral();
    if (dragged && m_owner != nullptr)
        m_owner->SetViewsDrawMode(4);
    UpdateCursor();
}

void FixPhotoControlPanelBitmapWndPanTool::UpdateCursor()
{
    if (GetWindow() == nullptr)
        return;
    HCURSOR cursor = m_dragging ? m_closedHand : m_openHand;
    if (cursor != nullptr)
        ::SetCursor(cursor);
}

void FixPhotoControlPanelBitmapWndPanTool::DragTo(const CPoint& point)
{
    // Without a press and an earlier move this does nothing, because the start position and
    // mapping would not belong to a drag.
    if (m_pressed && m_dragging)
        ScrollBy(m_press, point);
}

void FixPhotoControlPanelBitmapWndPanTool::ScrollBy(const CPoint& from, const CPoint& to)
{
    BitmapWnd* after = AfterView(m_owner);
    if (after == nullptr)
        return;
    // Navigator pixels become after-view pixels through the frame's scale.
    const O2DLtGeneral inverse = m_dragMapping.GetInverse();
    // Measured backwards, so moving right gives a negative value and the subtraction below raises
    // the scroll position. Ten navigator pixels to the right at an inverse scale of 5 take a start
    // position of 250 to 250 + 50 = 300.
    const double dx = from.x - to.x, dy = from.y - to.y;
    // An axis with no distance keeps the position it has now.
    int h = ScrollPosition(after, SB_HORZ), v = ScrollPosition(after, SB_VERT);
    if (dx != 0.0)
        h = m_startScroll.cx - static_cast<int>(std::lround(dx * inverse.GetM11()));
    if (dy != 0.0)
        v = m_startScroll.cy - static_cast<int>(std::lround(dy * inverse.GetM22()));
    RunScroll(m_owner, after, h, v);
}

void FixPhotoControlPanelBitmapWndPanTool::CentreOn(const CPoint& point)
{
    BitmapWnd* after = AfterView(m_owner);
    BitmapWnd* navigator = GetBitmapWnd();
    if (after == nullptr || navigator == nullptr)
        return;
    // The clicked place goes from navigator to bitmap to after-view window coordinates, which
    // relies on both views' bitmaps sharing one coordinate system.
    const CPoint target = after->BitmapToWindow(navigator->WindowToBitmap(point));
    const CPoint centre = after->BitmapToWindow(after->GetVisibleBitmapRect().CenterPoint());
    // The distance from the view's centre is added to the scroll: a target at 700 with the centre
    // at 250 moves the position up by 450.
    RunScroll(m_owner, after, ScrollPosition(after, SB_HORZ) + target.x - centre.x,
              ScrollPosition(after, SB_VERT) + target.y - centre.y);
}

BEGIN_MESSAGE_MAP(FixPhotoControlPanelDlg, OUIDialog)
ON_WM_ERASEBKGND()
ON_WM_HSCROLL()
ON_WM_PAINT()
ON_COMMAND(ID_FIXPHOTO_ZOOM_OUT, OnZoomOut)
ON_COMMAND(ID_FIXPHOTO_ZOOM_IN, OnZoomIn)
ON_COMMAND(ID_FIXPHOTO_ZOOM_TO_FIT, OnZoomToFit)
ON_COMMAND(ID_FIXPHOTO_ACTUAL_SIZE, OnActualSize)
END_MESSAGE_MAP()

FixPhotoControlPanelDlg::FixPhotoControlPanelDlg(FixPhotoDlg* owner)
    : OUIDialog(IDD, nullptr), m_navigator(std::make_unique<FixPhotoControlPanelBitmapWnd>(owner, this)), m_owner(owner)
{
    // The levels are percentages in ascending order, 54 in number, with fine steps at the small
    // end and coarse ones at the large. Index 0 is 1, index 22 is 100 and index 53 is 2000.
    // SyncZoomSlider depends on the order, and a changed list changes what a slider position
    // means.
    for (int level = 1; level <= 10; ++level)
        m_zoomLevels.Add(level);
    for (int level = 15; level <= 50; level += 5)
        m_zoomLevels.Add(level);
    for (int level = 60; level <= 200; level += 10)
        m_zoomLevels.Add(level);
    for (int level = 250; level <= 500; level += 50)
        m_zoomLevels.Add(level);
    for (int level = 600; level <= 2000; level += 100)
        m_zoomLevels.Add(level);
}

FixPhotoControlPanelDlg::~FixPhotoControlPanelDlg()
{
    // The navigator was given a pointer to this panel, so it is destroyed before the panel's other
    // members.
    m_navigator.reset();
}

CRect FixPhotoControlPanelDlg::ChildRect(UINT id) const
{
    // The rectangle is in the panel's client coordinates, and stays empty when the control does
    // not exist.
    CRect rect(0, 0, 0, 0);
    if (CWnd* child = GetDlgItem(static_cast<int>(id))) {
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

BOOL FixPhotoControlPanelDlg::OnInitDialog()
{
    BOOL result = FALSE;
    {
        // The scope covers the base call alone and ends before the child windows below are
        // created.
        ResourceHandleScope scope;
        result = OUIDialog::OnInitDialog();
    }
    const CRect outPlace = ChildRect(IDC_FIX_PHOTO_ZOOM_OUT_PLACE);
    const CRect inPlace = ChildRect(IDC_FIX_PHOTO_ZOOM_IN_PLACE);
    const CRect frame = ChildRect(IDC_FIX_PHOTO_NAVIGATOR_FRAME);
    m_zoomOutBar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(outPlace.TopLeft(), CSize(kCell, kCell)), this,
                        ZoomOutBarId);
    m_zoomOutBar.OpenTheme();
    m_zoomOutBar.SetFlat(TRUE);
    AddBarButton(m_zoomOutBar, ID_FIXPHOTO_ZOOM_OUT, IDB_FIXPHOTO_ZOOM_OUT, kCell / 2);
    // Three cells and two gaps of 2 pixels make 3 * 24 + 4 = 76. The buttons are centred at 12, 38
    // and 64, so their cells start at 0, 26 and 52. The bar is aligned to the right edge of the
    // navigator's frame.
    const CRect inRect(frame.right - (3 * kCell + 4), inPlace.top, frame.right, inPlace.top + kCell);
    m_zoomInBar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, inRect, this, ZoomInBarId);
    m_zoomInBar.OpenTheme();
    m_zoomInBar.SetFlat(TRUE);
    AddBarButton(m_zoomInBar, ID_FIXPHOTO_ZOOM_IN, IDB_FIXPHOTO_ZOOM_IN, kCell / 2);
    AddBarButton(m_zoomInBar, ID_FIXPHOTO_ZOOM_TO_FIT, IDB_FIXPHOTO_ZOOM_TO_FIT, kCell / 2 + 26);
    AddBarButton(m_zoomInBar, ID_FIXPHOTO_ACTUAL_SIZE, IDB_FIXPHOTO_ACTUAL_SIZE, kCell / 2 + 52);

    if (CWnd* placeholder = GetDlgItem(IDC_FIX_PHOTO_ZOOM_SLIDER)) {
        // The placeholder's place is read before it is destroyed. The real slider takes over its
        // height and its identifier, but is stretched to fill the space between the two bars.
        CRect slider = ChildRect(IDC_FIX_PHOTO_ZOOM_SLIDER);
        placeholder->DestroyWindow();
        slider.left = outPlace.left + kCell;
        slider.right = inRect.left;
        m_slider.Create(WS_CHILD | WS_VISIBLE | TBS_NOTICKS, slider, this, IDC_FIX_PHOTO_ZOOM_SLIDER);
    }
    m_navigator->CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE,
                          ChildRect(IDC_FIX_PHOTO_NAVIGATOR), this, NavigatorId);
    m_navigator->SetBackgroundColour(COLOR_WINDOW);
    m_navigator->Invalidate(TRUE);
    // The range comes first because a slider limits its position to the range. UpdateEnabled comes
    // last because it reads the position to decide on the zoom buttons.
    m_slider.SetRange(0, GetZoomLevelCount() - 1, FALSE);
    SyncZoomSlider();
    UpdateEnabled();
    if (m_toolTip.Create(this, 0x40000000)) {
        CString tip = LoadResString(IDS_FIX_PHOTO_ZOOM_TIP);
        // A string of the form "status text\ntip" keeps the part after the newline; one without a
        // newline is used whole.
        if (const int newline = tip.Find(u'\n'); newline >= 0)
            tip = tip.Mid(newline + 1);
        CRect rect;
        m_slider.GetClientRect(&rect);
        m_toolTip.AddTool(&m_slider, tip, &rect, IDC_FIX_PHOTO_ZOOM_SLIDER);
        m_toolTip.Activate(TRUE);
    }
    return result;
}

void FixPhotoControlPanelDlg::SetBitmap(const LtUserMemBitmapPtr& bitmap)
{
    (void)bitmap;
    // The bitmap handed in is not used: the navigator shows the main view's source photo.
    UpdateNavigator();
    SyncZoomSlider();
    UpdateEnabled();
}

void FixPhotoControlPanelDlg::UpdateNavigator()
{
    if (m_owner == nullptr || m_owner->GetMainWnd() == nullptr)
        return;
    const LtUserMemBitmapPtr source = m_owner->GetMainWnd()->GetSourceBitmap();
    m_navigator->SetBitmap(source.GetPtr());
}

void FixPhotoControlPanelDlg::SetTransform(const O2DLtGeneral& transform)
{
    m_navigator->SetUserTransform(transform, FALSE);
    // A turned or straightened photo can take up a different extent, so it is fitted again after
    // the transform is set.
    m_navigator->ZoomToFit();
    SyncZoomSlider();
}

void FixPhotoControlPanelDlg::SetCurrentType(FixPhotoFilterType::Type type)
{
    (void)type;
    UpdateEnabled();
}

void FixPhotoControlPanelDlg::SyncZoomSlider()
{
    BitmapWnd* after = AfterView(m_owner);
    if (after == nullptr || m_slider.GetSafeHwnd() == nullptr)
        return;
    const int zoom = static_cast<int>(std::lround(after->GetZoom() * 100.0));
    int position = 0;
    for (int i = 0; i < GetZoomLevelCount(); ++i) {
        // The last level that does not exceed the zoom wins: 37 percent selects 35, at index 14. A
        // zoom below 1 percent leaves the slider at 0.
        if (m_zoomLevels[i] <= zoom)
            position = i;
    }
    m_slider.SetPos(position);
}

void FixPhotoControlPanelDlg::UpdateEnabled()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const BOOL enabled = m_owner != nullptr && m_owner->IsLoaded();
    // Before the slider exists the position counts as 0, which disables zooming out.
    const int position = m_slider.GetSafeHwnd() != nullptr ? m_slider.GetPos() : 0;
    auto enable = [](ThemeBtnBarWnd& bar, UINT id, BOOL on) {
        if (ThemeBtn* button = bar.ThemeBtnBar::GetButton(id)) {
            // Only the disabled bit changes, so the button's other state bits survive.
            const UINT state = button->GetState();
            button->SetState(on ? state & ~ThemeBtn::StateDisabled : state | ThemeBtn::StateDisabled);
        }
    };
    // The two step buttons also go dim at the ends of the level list, where OnZoomOut and OnZoomIn
    // would have no level to go to.
    enable(m_zoomOutBar, ID_FIXPHOTO_ZOOM_OUT, enabled && position > 0);
    enable(m_zoomInBar, ID_FIXPHOTO_ZOOM_IN, enabled && position < GetZoomLevelCount() - 1);
    enable(m_zoomInBar, ID_FIXPHOTO_ZOOM_TO_FIT, enabled);
    enable(m_zoomInBar, ID_FIXPHOTO_ACTUAL_SIZE, enabled);
    if (m_slider.GetSafeHwnd() != nullptr)
        m_slider.EnableWindow(enabled);
    if (m_navigator->GetSafeHwnd() != nullptr)
        m_navigator->EnableWindow(enabled);
}

void FixPhotoControlPanelDlg::RepaintNavigator()
{
    if (m_navigator->GetSafeHwnd() != nullptr)
        m_navigator->Invalidate(FALSE);
}

void FixPhotoControlPanelDlg::SetNavigatorDrawMode(int maxFilterSize)
{
    // Setting the size already in use causes no repaint.
    if (m_navigator->GetMaxFilterSize() != maxFilterSize) {
        m_navigator->SetMaxFilterSize(maxFilterSize);
        RepaintNavigator();
    }
}

BOOL FixPhotoControlPanelDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.GetSafeHwnd() != nullptr)
        m_toolTip.RelayEvent(pMsg);
    const BOOL result = OUIDialog::PreTranslateMessage(pMsg);
    // Escape pressed in the panel cancels the whole studio, not just the panel. The base class has
    // seen the key by then, but its answer is replaced by TRUE.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) &&
        m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr) {
        // No member is touched after this call, which runs the studio's cancel handling to its end
        // before it returns.
        m_owner->SendMessage(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    return result;
}

void FixPhotoControlPanelDlg::Zoom(int level)
{
    // Levels are percentages and the command takes a factor, so 150 becomes 1.5.
    RunFixPhotoCmd(new CmdFixPhotoBitmapWndZoom(m_owner, IDS_ZOOM, FALSE, static_cast<float>(level / 100.0), TRUE));
}

void FixPhotoControlPanelDlg::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    (void)position;
    // The framework passes the slider as a CScrollBar pointer, so the addresses are compared;
    // messages from another control are ignored.
    if (reinterpret_cast<CWnd*>(scrollBar) != &m_slider && scrollBar != nullptr)
        return;
    // Draw mode 0 holds while the thumb moves, and the end of tracking brings back 4 before the
    // last zoom is run.
    if (m_owner != nullptr)
        m_owner->SetViewsDrawMode(code == TB_ENDTRACK ? 4 : 0);
    Zoom(m_zoomLevels[std::clamp(m_slider.GetPos(), 0, GetZoomLevelCount() - 1)]);
}

void FixPhotoControlPanelDlg::OnZoomOut()
{
    // The step starts from the slider's level, not the exact zoom: at 37 percent the slider stands
    // at 35, so zooming out gives 30 and zooming in gives 40.
    const int position = m_slider.GetPos();
    if (position > 0)
        Zoom(m_zoomLevels[position - 1]);
}

void FixPhotoControlPanelDlg::OnZoomIn()
{
    const int position = m_slider.GetPos();
    if (position + 1 < GetZoomLevelCount())
        Zoom(m_zoomLevels[position + 1]);
}

void FixPhotoControlPanelDlg::OnZoomToFit()
{
    RunFixPhotoCmd(new CmdFixPhotoBitmapWndZoomToFit(m_owner, IDS_ZOOM_TO_FIT, FALSE));
}

void FixPhotoControlPanelDlg::OnActualSize()
{
    // A factor of 1 is 100 percent, one bitmap pixel to one screen pixel.
    RunFixPhotoCmd(new CmdFixPhotoBitmapWndZoom(m_owner, IDS_ZOOM, FALSE, 1.0f, TRUE));
}

BOOL FixPhotoControlPanelDlg::OnEraseBkgnd(CDC* dc)
{
    if (m_navigator->GetSafeHwnd() != nullptr) {
        CRect rect;
        m_navigator->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The navigator paints its own area, and erasing it here first would make it flicker.
        dc->ExcludeClipRect(&rect);
    }
    return OUIDialog::OnEraseBkgnd(dc);
}

void FixPhotoControlPanelDlg::OnPaint()
{
    // Created before the early return below, so the paint request is answered even when no buffer
    // can be made.
    CPaintDC dc(this);
    CRect client, clip;
    GetClientRect(&client);
    dc.GetClipBox(&clip);
    // The buffer grows with the panel but does not shrink, so a smaller panel reuses it.
    if (!m_backBuffer || m_backBuffer->GetWidth() < client.Width() || m_backBuffer->GetHeight() < client.Height()) {
        m_backBuffer = new LtUserMemBitmap;
        if (!m_backBuffer->Create(client.Size(), 24, Kernel::kColourOrderBGR, 1)) {
            // Clearing the pointer makes the next paint try again instead of drawing into a bitmap
            // that was not created.
            m_backBuffer = nullptr;
            return;
        }
    }
    // The reused buffer still holds the previous picture, so it is filled before the frame and
    // shadow are drawn.
    FillRect24(m_backBuffer.GetPtr(), &client, GetSysColor(COLOR_3DFACE));
    const CRect frame = ChildRect(IDC_FIX_PHOTO_NAVIGATOR_FRAME);
    FillRectFrame24(frame, CSize(1, 1), RGB(0, 0, 0), RGB(0, 0, 0), clip, m_backBuffer.GetPtr());
    m_shadow.Draw(frame, clip, m_backBuffer.GetPtr());
    // The copied area is 5 pixels larger to the right and below to take in the shadow. The rest of
    // the panel keeps the background from OnEraseBkgnd.
    CRect shown = frame;
    shown.right += 5;
    shown.bottom += 5;
    m_backBuffer->Paint(dc.GetSafeHdc(), &shown, &shown, &shown, &shown, SRCCOPY);
}
