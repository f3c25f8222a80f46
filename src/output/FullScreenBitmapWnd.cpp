/*
 * Shows one album item in a window, its picture coming either at once from the file or later from
 * a worker. SetItem clears the previous item, picks the route and puts up a first picture; on the
 * worker's route OnImageLoaded swaps in the decoded one. Both go through Show and then choose a
 * zoom. Clicks and scrolling make the window current in its FullScreenDlg, and scrolling or
 * panning has the dialog run SyncWindows. m_loader is non-null just while a decode is awaited, and
 * m_fitMode tells whether the last zoom came from ZoomToFit.
 */
#include "src/output/FullScreenBitmapWnd.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/actions/CreatedTempItem.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/AsyncImageLoader.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/output/FullScreenDlg.h"

namespace {

// Camera RAW files decode slowly wherever they are: they always take the worker's road.
constexpr int RawFileInfoCode = -8;

// Both routes load with these settings, so the picture does not depend on which one decodes it;
// callers use only the first bitmap.
ImageLoader FirstPageLoader(const CString& path)
{
    ImageLoader loader;
    // A damaged photo shows as an unreadable one does, never with its made-up part.
    loader.SetFileName(path).SetUseFile(TRUE).SetPageLimit(TRUE, 1).SetWholeOnly(TRUE);
    return loader;
}

} // namespace

IMPLEMENT_DYNAMIC(FullScreenBitmapWnd, BitmapWnd)

BEGIN_MESSAGE_MAP(FullScreenBitmapWnd, BitmapWnd)
ON_WM_CREATE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_MESSAGE(WM_ASYNCIMAGELOADED, OnImageLoaded)
END_MESSAGE_MAP()

FullScreenBitmapWnd::FullScreenBitmapWnd()
{
    // A reduced photo is drawn one source pixel a screen pixel, without averaging.
    SetMaxFilterSize(0);
    // Not kept in a member: OnCreate finds the tool through GetTools, and the destructor calls
    // DeleteTools.
    new FullScreenBitmapWndPanTool(this);
}

FullScreenBitmapWnd::~FullScreenBitmapWnd()
{
    StopLoader();
    DeleteTools();
}

FullScreenDlg* FullScreenBitmapWnd::GetDialog() const
{
    return m_hWnd != nullptr ? dynamic_cast<FullScreenDlg*>(GetParent()) : nullptr;
}

int FullScreenBitmapWnd::OnCreate(LPCREATESTRUCT createStruct)
{
    if (BitmapWnd::OnCreate(createStruct) == -1)
        return -1;
    if (!GetTools().empty())
        SetCurrentTool(GetTools().front());
    return 0;
}

// Clearing the pointer also marks the load as over: OnImageLoaded ignores a message that arrives
// after this.
void FullScreenBitmapWnd::StopLoader()
{
    if (m_loader) {
        m_loader->Stop();
        m_loader.reset();
    }
}

void FullScreenBitmapWnd::SetItem(AlbumItem* item, const O2DLtGeneral& transform)
{
    // A new transform for the item already shown is ignored here; SetTransformAndFit applies one.
    if (item == m_item.GetPtr())
        return;
    m_item = nullptr;
    StopLoader();
    SetBitmap(nullptr);
    // A placeholder of the previous item may have left the window disabled, and its worker, now
    // stopped, will not lead to its being enabled.
    if (m_hWnd != nullptr && !IsWindowEnabled())
        EnableWindow(TRUE);
    if (item == nullptr) {
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        return;
    }
    m_item = item;
    m_transform = transform;
    m_fitOnLoad = TRUE;
    m_placeholder = FALSE;
    const AlbumItemStatus* status = item->GetStatus();
    const CString path = status != nullptr ? status->GetFileName(TRUE) : CString();
    const BOOL raw = status != nullptr && status->GetFileInfoCode() == RawFileInfoCode ? TRUE : FALSE;
    LtUserMemBitmapPtr shown;
    if (!path.IsEmpty() && !raw && IsOnFixedOrNetworkDrive(path)) {
        LtUserMemBitmapArray bitmaps;
        if (!FirstPageLoader(path).Load(bitmaps) || bitmaps.GetSize() == 0) {
            // The item stays, without a picture: a turn or a rating still works on it.
            if (m_hWnd != nullptr)
                Invalidate(TRUE);
            return;
        }
        shown = bitmaps[0];
    } else {
        // Stays -1 when no lookup is made, which counts as no thumbnail below.
        int thumbnailStatus = -1;
        LtUserMemBitmapPtr thumbnail;
        if (item->GetPosterFrame() != nullptr && g_pAlbumDoc != nullptr)
            thumbnail = AlbumItemPosterFrame::GetCachedThumbnail(g_pAlbumDoc->GetCompressedBitmapCache(), item,
                                                                 thumbnailStatus);
        if (!thumbnail || thumbnailStatus != 0) {
            shown = new LtUserMemBitmap;
            if (shown->LoadResourceImage(GetLocResourceHandle(), IDB_PLACEHOLDER_PREPARING, u"PNG", 24) != 1)
                shown = nullptr;
            m_placeholder = TRUE;
            if (m_hWnd != nullptr)
                EnableWindow(FALSE);
        } else {
            // At the photo's own size, so that zooming already works on its real dimensions.
            shown = thumbnail;
            const CSize size = status != nullptr ? status->GetPixelSize() : CSize(0, 0);
            if (size.cx > 0 && size.cy > 0) {
                // Enlarged in a second bitmap rather than in the one from the cache: a 160 x 120
                // thumbnail of a 4000 x 3000 photo becomes 4000 x 3000. If that fails, the
                // thumbnail is shown at its own size.
                shown = new LtUserMemBitmap;
                if (!shown->CopyFrom(thumbnail.GetPtr()) || !shown->Resize(size.cx, size.cy, CRF_QUALITY))
                    shown = thumbnail;
            }
        }
        if (!path.IsEmpty()) {
            m_loader = std::make_unique<AsyncImageLoader>();
            m_loader->Start(m_hWnd, FALSE, 0);
            m_loader->AddRequest(1, FirstPageLoader(path), O2DLtGeneral(), &m_requestRect);
        } else if (m_hWnd != nullptr) {
            // Without a path no worker starts and no message will come, so a window disabled for
            // the placeholder is enabled here.
            EnableWindow(TRUE);
        }
    }
    Show(shown.GetPtr());
    if (m_placeholder)
        SetZoom(1.0f, TRUE);
    else if (m_fitOnLoad)
        ZoomToFit();
}

void FullScreenBitmapWnd::Show(LtUserMemBitmap* bitmap)
{
    SetZoom(kMinZoom, TRUE);
    SetUserTransform(m_transform, TRUE);
    SetBitmap(bitmap);
}

LRESULT FullScreenBitmapWnd::OnImageLoaded(WPARAM, LPARAM)
{
    if (!m_loader)
        return 0;
    AsyncImageLoaderItems done, failed;
    m_loader->TakeResults(done, failed);
    // Nothing has finished yet: the loader stays, and a later message can bring the result.
    if (done.empty() && failed.empty())
        return 0;
    LtUserMemBitmapArray bitmaps;
    if (done.size() == 1)
        done.front()->GetBitmaps(bitmaps);
    StopLoader();
    // A failed decode leaves the thumbnail or placeholder in view, yet the window is enabled below
    // so that it takes input again.
    if (bitmaps.GetSize() > 0 && bitmaps[0]) {
        m_placeholder = FALSE;
        Show(bitmaps[0]);
        if (m_fitOnLoad)
            ZoomToFit();
    }
    EnableWindow(TRUE);
    return 0;
}

void FullScreenBitmapWnd::SetTransformAndFit(const O2DLtGeneral& transform, BOOL keepCentre, BOOL refit)
{
    m_transform = transform;
    // The same order as in Show: smallest zoom, then the transform, then the fit. Without refit no
    // zoom is set here.
    if (refit)
        SetZoom(kMinZoom, TRUE);
    SetUserTransform(transform, keepCentre);
    if (refit)
        ZoomToFit();
}

void FullScreenBitmapWnd::SetZoom(float zoom, BOOL keepCentre)
{
    BitmapWnd::SetZoom(zoom, keepCentre);
    m_fitMode = FALSE;
}

void FullScreenBitmapWnd::ZoomToFit()
{
    BitmapWnd::ZoomToFit();
    // Set after the base call: a SetZoom made inside it would reach the override above and clear
    // the flag.
    m_fitMode = TRUE;
}

void FullScreenBitmapWnd::DrawBackground(LtUserMemBitmap* target, const CRect& clip)
{
    FillRect24(target, &clip, RGB(0, 0, 0));
}

void FullScreenBitmapWnd::DrawBitmap(LtUserMemBitmap* target, const CRect& clip)
{
    BitmapWnd::DrawBitmap(target, clip);
    // Painted after the photo, so that the frame lies on top of it.
    PaintCurrentFrame(target, clip);
}

void FullScreenBitmapWnd::PaintCurrentFrame(LtUserMemBitmap* target, const CRect& clip)
{
    FullScreenDlg* dialog = GetDialog();
    if (dialog == nullptr || dialog->GetWindowCount() < 2 || dialog->GetWindow(dialog->GetCurrentWindowIndex()) != this)
        return;
    CRect client;
    GetClientRect(&client);
    // The side strips stop short of the top and bottom ones, so no corner is blended twice: in 800
    // x 600 with a frame of 4, the left strip runs from y 4 to 596.
    const CRect strips[] = {
        CRect(client.left, client.top, client.right, client.top + m_frameSize.cy),
        CRect(client.left, client.bottom - m_frameSize.cy, client.right, client.bottom),
        CRect(client.left, client.top + m_frameSize.cy, client.left + m_frameSize.cx, client.bottom - m_frameSize.cy),
        CRect(client.right - m_frameSize.cx, client.top + m_frameSize.cy, client.right, client.bottom - m_frameSize.cy)};
    for (const CRect& strip : strips) {
        CRect part;
        if (part.IntersectRect(&strip, &clip))
            BlendFillRect24(target, part, FrameColour);
    }
}

void FullScreenBitmapWnd::MakeCurrent()
{
    if (FullScreenDlg* dialog = GetDialog()) {
        const int index = dialog->GetWindowIndex(this);
        if (index != dialog->GetCurrentWindowIndex())
            dialog->SetCurrentWindow(index);
    }
}

void FullScreenBitmapWnd::OnLButtonDown(UINT flags, CPoint point)
{
    BitmapWnd::OnLButtonDown(flags, point);
    MakeCurrent();
}

void FullScreenBitmapWnd::OnRButtonDown(UINT flags, CPoint point)
{
    BitmapWnd::OnRButtonDown(flags, point);
    MakeCurrent();
}

void FullScreenBitmapWnd::AfterScroll()
{
    // The window is made current and painted before SyncWindows runs, so the dialog then has the
    // scrolled window as its current one.
    MakeCurrent();
    UpdateWindow();
    if (FullScreenDlg* dialog = GetDialog())
        dialog->SyncWindows();
}

void FullScreenBitmapWnd::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    BitmapWnd::OnHScroll(code, position, scrollBar);
    AfterScroll();
}

void FullScreenBitmapWnd::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    BitmapWnd::OnVScroll(code, position, scrollBar);
    AfterScroll();
}

// --- Pan tool ---

FullScreenBitmapWndPanTool::FullScreenBitmapWndPanTool(FullScreenBitmapWnd* window) : FullScreenBitmapWndTool(window)
{
    SetKind(KindPanTool);
    // LoadCursor returns shared cursors, so they are not destroyed with the tool.
    m_openHand = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDCUR_OPEN_HAND));
    m_closedHand = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDCUR_CLOSED_HAND));
}

void FullScreenBitmapWndPanTool::Clear()
{
    m_panning = FALSE;
    m_startH = 0;
    m_startV = 0;
}

void FullScreenBitmapWndPanTool::Reset()
{
    FullScreenBitmapWndTool::Reset();
    Clear();
}

void FullScreenBitmapWndPanTool::UpdateCursor()
{
    BitmapWnd* window = GetBitmapWnd();
    if (window == nullptr || (!window->HasHScrollBar() && !window->HasVScrollBar()))
        return;
    ::SetCursor(IsTracking() ? m_closedHand : m_openHand);
}

// TRUE even without a window or scroll bars: the drag is still tracked, but m_panning is FALSE and
// Pan does nothing.
BOOL FullScreenBitmapWndPanTool::BeginTrack()
{
    FullScreenBitmapWndTool::BeginTrack();
    BitmapWnd* window = GetBitmapWnd();
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return TRUE;
    window->UpdateWindow();
    m_panning = window->HasHScrollBar() || window->HasVScrollBar() ? TRUE : FALSE;
    m_startH = ::GetScrollPos(window->m_hWnd, SB_HORZ);
    m_startV = ::GetScrollPos(window->m_hWnd, SB_VERT);
    UpdateCursor();
    return TRUE;
}

void FullScreenBitmapWndPanTool::TrackMove() { Pan(); }

void FullScreenBitmapWndPanTool::EndTrack()
{
    FullScreenBitmapWndTool::EndTrack();
    // The last stretch of the drag counts even when tracking has just ended.
    if (m_panning) {
        // Pan works only while tracking, so the flag is raised for this one call. Clear has to
        // wait until after it, as it zeroes the start positions.
        m_tracking = TRUE;
        Pan();
        m_tracking = FALSE;
    }
    Clear();
    UpdateCursor();
}

void FullScreenBitmapWndPanTool::Pan()
{
    BitmapWnd* window = GetBitmapWnd();
    if (!m_panning || !IsTracking() || window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    // Measured from the press point, not from the last move, so errors do not add up: pressed at x
    // 500 with the bar at 300, a move to 450 sets the bar to 350 and the photo follows to the
    // left.
    const CPoint offset = GetMessagePoint() - GetPressPoint();
    window->SetVScrollPos(m_startV - offset.y, FALSE);
    window->SetHScrollPos(m_startH - offset.x, FALSE);
    window->UpdateWindow();
    if (auto* dialog = dynamic_cast<FullScreenDlg*>(window->GetParent()))
        dialog->SyncWindows();
}
