/*
 * Shows one picture of the studio and turns scroll input into commands that the dialog carries
 * out. Painting picks one of three pictures: a coarse preview while it still matches the view, the
 * plain composed photo, or a split of before and after drawn through one transform. Until the
 * photo is loaded, the background carries a text instead. Scroll bars, keys and capture changes
 * meet in BeginScroll and EndScroll, which put the studio's views in draw mode 0 during a scroll
 * and back to 4 after it. The scrolling flag keeps that pair balanced however the scroll ends.
 */
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/Input.h"
#include "resources/ResourceIds.h"
#include "src/fixphoto/BitmapWndTool.h"
#include "src/fixphoto/commands/CmdFixPhotoView.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndCropTool.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndPanTool.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndRedEyeTool.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/TransformBlit.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(FixPhotoBitmapWnd, BitmapWnd)

BEGIN_MESSAGE_MAP(FixPhotoBitmapWnd, BitmapWnd)
ON_WM_CREATE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_CAPTURECHANGED()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

FixPhotoBitmapWnd::FixPhotoBitmapWnd(FixPhotoDlg* dlg, FixPhotoMainBitmapWnd* mainView)
    : m_dlg(dlg), m_mainView(mainView)
{
    SetBackgroundColour(COLOR_APPWORKSPACE);
    SetMaxFilterSize(StudioMaxFilterSize);
}

FixPhotoBitmapWnd::~FixPhotoBitmapWnd()
{
    // The tools were given a pointer to this view, so they go before the view itself does.
    DeleteTools();
}

int FixPhotoBitmapWnd::OnCreate(LPCREATESTRUCT createStruct)
{
    if (BitmapWnd::OnCreate(createStruct) == -1)
        return -1;
    // CreateTools is virtual and derived views replace it; called from the constructor, their
    // version would not be reached.
    CreateTools();
    return 0;
}

// The kind is a pointer to one of the query methods of BitmapWndTool, so the getters below share
// one search.
BitmapWndTool* FixPhotoBitmapWnd::FindTool(BOOL (BitmapWndTool::*kind)() const) const
{
    for (BitmapWndTool* tool : GetTools()) {
        if ((tool->*kind)())
            return tool;
    }
    return nullptr;
}

BitmapWndTool* FixPhotoBitmapWnd::GetPanTool() const
{
    return FindTool(&BitmapWndTool::IsPanTool);
}

BitmapWndTool* FixPhotoBitmapWnd::GetCropTool() const
{
    return FindTool(&BitmapWndTool::IsFixPhotoBitmapWndCropTool);
}

BitmapWndTool* FixPhotoBitmapWnd::GetStraightenTool() const
{
    return FindTool(&BitmapWndTool::IsFixPhotoBitmapWndStraightenTool);
}

BitmapWndTool* FixPhotoBitmapWnd::GetRedEyeTool() const
{
    return FindTool(&BitmapWndTool::IsFixPhotoBitmapWndRedEyeTool);
}

BitmapWndTool* FixPhotoBitmapWnd::GetSplitTool() const
{
    return FindTool(&BitmapWndTool::IsFixPhotoBitmapWndSplitTool);
}

void FixPhotoBitmapWnd::CreateTools()
{
    // Each tool registers with the view, which deletes it.
    new FixPhotoBitmapWndPanTool(m_dlg, this);
    new FixPhotoBitmapWndCropTool(m_dlg, this);
    new FixPhotoBitmapWndRedEyeTool(m_dlg, this);
    new FixPhotoBitmapWndStraightenTool(m_dlg, this);
}

void FixPhotoBitmapWnd::NotifyTools()
{
    // The kind query guards the static_cast; a tool of another kind has no OnViewNotify to call.
    for (BitmapWndTool* tool : GetTools())
        if (tool->IsFixPhotoBitmapWndTool())
            static_cast<FixPhotoBitmapWndTool*>(tool)->OnViewNotify();
}

int FixPhotoBitmapWnd::SetHScrollPos(int position, BOOL update)
{
    // The command takes both positions, so the other axis is passed with its present value, or 0
    // when its bar is hidden.
    const int vertical = HasVScrollBar() ? ::GetScrollPos(m_hWnd, SB_VERT) : 0;
    RunFixPhotoCmd(new CmdFixPhotoBitmapWndScrollPos(m_dlg, this, update, IDS_SCROLL_POSITION, FALSE, position,
                                                     vertical));
    // The command does the scrolling, so the result is read back from the bar and may differ from
    // the requested position.
    return HasHScrollBar() ? ::GetScrollPos(m_hWnd, SB_HORZ) : 0;
}

int FixPhotoBitmapWnd::SetVScrollPos(int position, BOOL update)
{
    // The same as SetHScrollPos with the axes exchanged.
    const int horizontal = HasHScrollBar() ? ::GetScrollPos(m_hWnd, SB_HORZ) : 0;
    RunFixPhotoCmd(new CmdFixPhotoBitmapWndScrollPos(m_dlg, this, update, IDS_SCROLL_POSITION, FALSE, horizontal,
                                                     position));
    return HasVScrollBar() ? ::GetScrollPos(m_hWnd, SB_VERT) : 0;
}

CString FixPhotoBitmapWnd::GetPlaceholderText() const
{
    // Empty means there is nothing to announce: no dialog, or the photo is loaded. A failed load
    // names the file; otherwise loading is still going on.
    if (m_dlg == nullptr || m_dlg->IsLoaded())
        return CString();
    if (m_dlg->HasLoadFailed()) {
        CString text;
        text.Format(LoadResString(IDS_FIX_PHOTO_OPEN_FAILED), static_cast<LPCTSTR>(m_dlg->GetPhotoFileName()));
        return text;
    }
    return LoadResString(IDS_LOADING);
}

void FixPhotoBitmapWnd::DrawBackground(LtUserMemBitmap* target, const CRect& clip)
{
    BitmapWnd::DrawBackground(target, clip);
    const CString text = GetPlaceholderText();
    if (text.IsEmpty())
        return;
    CRect client;
    GetClientRect(&client);
    HDC hdc = target->CreateDC();
    if (hdc == nullptr)
        return;
    {
        // The inner block destroys the font before the device context is released.
        CDC* dc = CDC::FromHandle(hdc);
        CFont font;
        font.CreateFont(24, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"Arial");
        CFont* old = dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        // A long file name wraps rather than running off the view.
        const UINT format = m_dlg != nullptr && m_dlg->HasLoadFailed() ? DT_CENTER | DT_WORDBREAK
                                                                       : DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        // DT_VCENTER works only with a single line, so the wrapped failure text is placed by hand:
        // in a client area 400 pixels high the centre is 200 and the text starts at 170.
        CRect place = client;
        if (format & DT_WORDBREAK)
            place.top = client.CenterPoint().y - 30;
        dc->DrawText(text, &place, format);
        // A font still selected into a device context cannot be deleted, so the old one goes back
        // before the CFont ends.
        dc->SelectObject(old);
    }
    target->ReleaseDC(hdc, TRUE);
}

void FixPhotoBitmapWnd::DrawBitmap(LtUserMemBitmap* target, const CRect& clip)
{
    // The coarse picture covers all of the photo the window shows; around it lies the background.
    if (IsCoarsePreviewShown()) {
        CRect covered;
        if (covered.IntersectRect(&clip, &m_coarseRect)) {
            // The coarse picture starts at the corner of m_coarseRect, so window coordinates are
            // shifted by it: with that left edge at 10, window column 50 comes from picture column
            // 40.
            CRect from = covered;
            from.OffsetRect(-m_coarseRect.left, -m_coarseRect.top);
            CopyBitmapRect(target, covered, m_coarse.GetPtr(), from);
        }
        // A clip that misses the coarse picture paints no photo at all, leaving the background in
        // place.
        return;
    }
    // The smart pointer holds the before picture for the length of the drawing.
    const LtUserMemBitmapPtr before = m_mainView != nullptr ? m_mainView->GetSourceBitmap() : LtUserMemBitmapPtr();
    DrawBeforeAfter(target, clip, before.GetPtr(), GetBitmap().GetPtr());
}

void FixPhotoBitmapWnd::SetCoarsePreview(const LtUserMemBitmapPtr& picture, const CRect& windowRect)
{
    m_coarse = picture;
    m_coarseRect = windowRect;
    // The view rectangle is remembered so that a later scroll or zoom, which changes it, makes
    // IsCoarsePreviewShown answer FALSE.
    m_coarseViewRect = GetViewRect();
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(&m_coarseRect, FALSE);
}

void FixPhotoBitmapWnd::ClearCoarsePreview()
{
    // No repaint is requested; pixels already on screen stay until something else invalidates
    // them.
    m_coarse = nullptr;
    m_coarseRect.SetRectEmpty();
}

BOOL FixPhotoBitmapWnd::IsCoarsePreviewShown() const
{
    // A split needs both real pictures, so it rules the coarse one out. The sizes must match
    // exactly because DrawBitmap copies pixel for pixel without scaling.
    return m_coarse && m_splitOrientation == 0 && m_coarseViewRect == GetViewRect() &&
           m_coarse->GetWidth() == m_coarseRect.Width() && m_coarse->GetHeight() == m_coarseRect.Height();
}

void FixPhotoBitmapWnd::DrawBeforeAfter(LtUserMemBitmap* target, const CRect& clip, LtUserMemBitmap* before,
                                        LtUserMemBitmap* after)
{
    // Both pictures go through the same transform and the same bitmap rectangle, so a split is
    // drawn only when their sizes agree. Otherwise the after picture is painted whole.
    if (m_splitOrientation == 0 || before == nullptr || after == nullptr ||
        before->GetWidth() != after->GetWidth() || before->GetHeight() != after->GetHeight()) {
        PaintBitmap(after, target, clip);
        return;
    }
    const CPoint split = GetSplitPoint();
    CRect windowRect, bitmapRect;
    GetDrawRects(clip, windowRect, bitmapRect);
    // The source and destination rectangles describe the reduction, and the view's filter limit
    // bounds it in both directions.
    const ShrinkFilterOptions options(bitmapRect, windowRect, CSize(GetMaxFilterSize(), GetMaxFilterSize()));
    if (before->GetBitsPerPixel() == 32)
        TransformSplitBlend32To24(target, windowRect, before, after, split.x, split.y, m_splitOrientation == 1,
                                  GetInverseViewTransform(), options);
    else if (before->GetBitsPerPixel() == 24)
        SplitTransformCopy24(target, windowRect, before, after, CSize(split.x, split.y), m_splitOrientation,
                             GetInverseViewTransform(), options);
}

void FixPhotoBitmapWnd::GetSplit(int& orientation, double& position) const
{
    orientation = m_splitOrientation;
    position = m_splitPosition;
}

int FixPhotoBitmapWnd::SplitCoordinate(int orientation, double position) const
{
    // With the view's top at 20, a height of 300 and position 0.5, a horizontal line lies at 20 +
    // 150 = 170. Orientations other than 1 are measured from the left.
    const CRect& view = GetViewRect();
    return orientation == 1 ? view.top + static_cast<int>(std::lround(view.Height() * position))
                            : view.left + static_cast<int>(std::lround(view.Width() * position));
}

void FixPhotoBitmapWnd::SetSplit(int orientation, double position)
{
    if (GetSafeHwnd() != nullptr) {
        CRect client;
        GetClientRect(&client);
        // When just the line moves, the strip between its old and new place is enough. From 0.5 to
        // 0.6 in a view 400 high with its top at 0 the line goes from 200 to 240, and the inflated
        // strip is 195 to 245.
        if (orientation == m_splitOrientation && orientation != 0) {
            const int from = SplitCoordinate(orientation, m_splitPosition);
            const int to = SplitCoordinate(orientation, position);
            CRect band = orientation == 1 ? CRect(client.left, std::min(from, to), client.right, std::max(from, to))
                                          : CRect(std::min(from, to), client.top, std::max(from, to), client.bottom);
            // The margin also keeps the strip from being empty when the position has not changed.
            band.InflateRect(5, 5);
            InvalidateRect(&band, FALSE);
        } else if (orientation != m_splitOrientation) {
            // Turning the split on, off or round changes pixels across the view, so all of it is
            // redrawn.
            Invalidate(FALSE);
        }
    }
    // Stored last, because the strip above is computed from the previous orientation and position.
    m_splitOrientation = orientation;
    m_splitPosition = position;
}

CPoint FixPhotoBitmapWnd::GetSplitPoint() const
{
    if (m_splitOrientation == 0)
        return CPoint(0, 0);
    // Both coordinates are worked out whatever the orientation is; the drawing code uses the one
    // that fits.
    const CRect& view = GetViewRect();
    const int x = view.left + static_cast<int>(std::lround(view.Width() * m_splitPosition));
    const int y = view.top + static_cast<int>(std::lround(view.Height() * m_splitPosition));
    // The limit leaves two pixels before the far edge: position 1.0 in a view from 0 to 300 gives
    // 298, not 300.
    return CPoint(std::min(x, static_cast<int>(view.right) - 2), std::min(y, static_cast<int>(view.bottom) - 2));
}

void FixPhotoBitmapWnd::UpdateEnable()
{
    if (GetSafeHwnd() != nullptr)
        EnableWindow(m_dlg != nullptr && m_dlg->IsLoaded());
}

void FixPhotoBitmapWnd::BeginScroll()
{
    // Scroll messages repeat while a bar is held, but the capture and the draw mode are to be set
    // once per scroll.
    if (m_scrolling)
        return;
    m_scrolling = TRUE;
    // Holding the capture lets OnCaptureChanged end the scroll when another window takes the
    // mouse.
    SetCapture();
    if (m_dlg != nullptr)
        m_dlg->SetViewsDrawMode(0);
}

void FixPhotoBitmapWnd::EndScroll()
{
    if (!m_scrolling)
        return;
    // Cleared before the capture is released, because releasing it sends WM_CAPTURECHANGED and
    // OnCaptureChanged calls back here. With the flag still set the draw mode would be restored
    // twice.
    m_scrolling = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_dlg != nullptr)
        m_dlg->SetViewsDrawMode(4);
}

void FixPhotoBitmapWnd::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    BitmapWnd::OnHScroll(code, position, scrollBar);
    // The end code closes the scroll; other codes start one or continue the one under way.
    if (code == SB_ENDSCROLL)
        EndScroll();
    else
        BeginScroll();
}

void FixPhotoBitmapWnd::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    BitmapWnd::OnVScroll(code, position, scrollBar);
    if (code == SB_ENDSCROLL)
        EndScroll();
    else
        BeginScroll();
}

// A click gives the view the keyboard once its tool has taken the press, so the arrow keys that
// follow scroll the photo rather than move the slider of the pane last used.
void FixPhotoBitmapWnd::OnLButtonDown(UINT flags, CPoint point)
{
    BitmapWnd::OnLButtonDown(flags, point);
    // The handle is tested after the base call, since handling the press may have run arbitrary
    // tool code.
    if (GetSafeHwnd() != nullptr && ::GetFocus() != m_hWnd)
        SetFocus();
}

// The arrow and page keys scroll the photo as its scroll bars' arrows and troughs do.
void FixPhotoBitmapWnd::OnKeyDown(UINT key, UINT repeatCount, UINT keyFlags)
{
    BitmapWnd::OnKeyDown(key, repeatCount, keyFlags);
    struct KeyScroll {
        UINT key, message, code;
    };
    // Keys missing from this table get the base class's handling alone.
    static constexpr KeyScroll scrolls[] = {
        {VK_LEFT, WM_HSCROLL, SB_LINELEFT}, {VK_RIGHT, WM_HSCROLL, SB_LINERIGHT}, {VK_UP, WM_VSCROLL, SB_LINEUP},
        {VK_DOWN, WM_VSCROLL, SB_LINEDOWN}, {VK_PRIOR, WM_VSCROLL, SB_PAGEUP},    {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN},
    };
    for (const KeyScroll& scroll : scrolls)
        if (scroll.key == key) {
            SendMessage(scroll.message, MAKEWPARAM(scroll.code, 0), 0);
            // A key has no release of a scroll bar behind it, so the end is sent at once. Without
            // it BeginScroll would keep the mouse captured and the views in draw mode 0. Page Down
            // thus sends SB_PAGEDOWN and then SB_ENDSCROLL.
            SendMessage(scroll.message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
        }
}

// The dialog leaves the arrow keys to the view instead of moving the focus with them.
UINT FixPhotoBitmapWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS;
}

void FixPhotoBitmapWnd::OnCaptureChanged(CWnd* window)
{
    BitmapWnd::OnCaptureChanged(window);
    // The test lets a scroll go on while the view itself still holds the capture.
    if (::GetCapture() != m_hWnd)
        EndScroll();
}
