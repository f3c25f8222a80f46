/*
 * Shows one chosen file in a child window, either as a playing clip or as decoded frames. Show
 * clears the previous preview, creates the window and then opens the clip or starts the load
 * timer; the timer's handler decodes the frames, transforms them and makes a 24-bit buffer.
 * Erasing fills that buffer with the background and painting draws the current frame over it, so
 * the two depend on each other.
 */
#include "src/import/ImportPreview.h"

#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WaitCursor.h"
#include "src/controls/SlideShowPlayerSeam.h"
#include "src/imaging/ApplyTransform.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/TransformBlit.h"
#include "src/items/AlbumItemKinds.h"

#include <cmath>

IMPLEMENT_DYNAMIC(ImportPreview, AnimWnd)

BEGIN_MESSAGE_MAP(ImportPreview, AnimWnd)
ON_WM_TIMER()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The size whose picture under transform has the given size: the bounding box of the size
// mapped through the transform's inverse.
CSize SizeBeforeTransform(CSize size, const O2DLtGeneral& transform)
{
    const double a = transform.GetM11(), b = transform.GetM12(), c = transform.GetM21(), d = transform.GetM22();
    // For a quarter turn (0, 1, -1, 0) the determinant is 1 and a 200 by 100 window asks for a
    // picture of 100 by 200.
    const double determinant = a * d - b * c;
    // A transform that flattens the picture has no usable inverse, so the size is kept as it is.
    if (std::abs(determinant) < 1e-12)
        return size;
    const O2DLtGeneral inverse(d / determinant, -b / determinant, 0, -c / determinant, a / determinant, 0);
    const CRect mapped = inverse.ApplyTo(CRect(0, 0, size.cx, size.cy));
    return CSize(mapped.Width(), mapped.Height());
}

} // namespace

ImportPreview::ImportPreview() = default;

ImportPreview::~ImportPreview()
{
    Reset();
}

LtUserMemBitmap* ImportPreview::GetFrame(int index) const
{
    return index >= 0 && index < GetFrameCount() ? m_frames[index].GetPtr() : nullptr;
}

void ImportPreview::Reset()
{
    // Runs before every Show, after failures and in the destructor, so it must cope with nothing
    // being open. The clip and the player, which was given this window as its parent, go before
    // the window is destroyed.
    AnimWnd::Stop();
    AnimWnd::Close();
    m_player.reset();
    m_frames.RemoveAll();
    m_frameIndex = 0;
    if (GetSafeHwnd()) {
        if (m_animationTimer)
            KillTimer(m_animationTimer);
        if (m_loadTimer)
            KillTimer(m_loadTimer);
        DestroyWindow();
    }
    m_animationTimer = 0;
    m_loadTimer = 0;
    m_display = nullptr;
}

bool ImportPreview::PlaysAsClip(const AlbumItemStatus& status)
{
    const DWORD kind = status.GetKind();
    const int code = status.GetFileInfoCode();
    // The kind is tested bit by bit. Editor projects and GIFs are decoded into frames even when
    // their kind says video.
    return (kind & AlbumItemKind::Audio) ||
           ((kind & AlbumItemKind::Video) && code != FileInfoCode::EditorProject && code != FileInfoCode::Gif);
}

int ImportPreview::Show(const AlbumItemStatus& status, CWnd* parent, const CRect& rect, const O2DLtGeneral& transform)
{
    Reset();
    // The item status knows no engine for sound or video; whether a clip plays is the clip
    // window's answer when it opens the file.
    const bool media = PlaysAsClip(status);
    if (!media && !status.IsAvailable())
        return 0;
    if (!Create(AfxRegisterWndClass(0), u"ImportPreview", WS_CHILD | WS_VISIBLE, rect, parent, kChildId))
        return 0;
    // Kept as copies because the decoding happens on a later timer message, after Show has
    // returned.
    m_status = status;
    m_transform = transform;
    if (media && m_status.GetFileInfoCode() == FileInfoCode::Mov)
        return ShowQuickTimeMovie();
    if (media) {
        if (!AnimWnd::Open(m_status.GetFileName(), TRUE)) {
            Reset();
            return 0;
        }
        Play();
        return 1;
    }
    // The picture is decoded once the window is on screen.
    m_loadTimer = SetTimer(kLoadTimer, 1, nullptr);
    return 1;
}

int ImportPreview::ShowQuickTimeMovie()
{
    if (SlideShowPlayerSeam* seam = SlideShowPlayerSeam::Get()) {
        CStringArray files;
        files.Add(m_status.GetFileName());
        CRect client;
        GetClientRect(&client);
        m_player = seam->Play(this, client, nullptr, files, {m_transform}, 0);
        // An installed player that refuses the movie ends the preview; the clip window is tried
        // just when no player is installed.
        if (!m_player) {
            Reset();
            return 0;
        }
        return 1;
    }
    if (!AnimWnd::Open(m_status.GetFileName(), TRUE)) {
        Reset();
        return 0;
    }
    Play();
    return 1;
}

BOOL ImportPreview::Play()
{
    if (GetFrameCount() > 0 || m_player) {
        Invalidate(TRUE);
        return TRUE;
    }
    return AnimWnd::Play();
}

void ImportPreview::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kLoadTimer) {
        // The timer would repeat, so it is stopped first and the picture is decoded once. Zeroing
        // the member also ends IsLoadPending.
        KillTimer(kLoadTimer);
        m_loadTimer = 0;
        LoadFrames();
    } else if (nIDEvent == kAnimationTimer) {
        // Wraps from the last frame to the first: with 3 frames, index 2 is followed by 0. The
        // test avoids a division by zero.
        if (GetFrameCount() > 0)
            m_frameIndex = (m_frameIndex + 1) % GetFrameCount();
        Invalidate(TRUE);
    }
}

void ImportPreview::LoadFrames()
{
    CWaitCursor wait;
    CRect client;
    GetClientRect(&client);
    ImageLoader loader;
    loader.SetFileName(m_status.GetFileName())
        .SetUseFile(TRUE)
        .SetKeepAlpha(TRUE)
        .SetScaleToMaxDim(TRUE)
        .SetResizeOptions(TRUE, 1)
        .SetTargetSize(SizeBeforeTransform(client.Size(), m_transform));
    m_frames.RemoveAll();
    if (!loader.Load(m_frames))
        m_frames.RemoveAll();
    TransformFrames();
    m_display = new LtUserMemBitmap;
    // Without a buffer, as for an empty window, OnPaint falls back to a plain fill and so never
    // divides by a zero width.
    if (client.IsRectEmpty() || !m_display->Create(client.Size(), 24, Kernel::kColourOrderBGR, 1))
        m_display = nullptr;
    // A still needs no timer; several frames advance every 100 milliseconds, whatever timing the
    // file itself may carry.
    if (GetFrameCount() > 1)
        m_animationTimer = SetTimer(kAnimationTimer, 100, nullptr);
    Play();
}

void ImportPreview::TransformFrames()
{
    if (m_transform == O2DLtGeneral())
        return;
    // On failure no picture is shown rather than one in the wrong orientation.
    if (!ApplyTransformToBitmaps(m_frames, m_transform, 0))
        m_frames.RemoveAll();
}

BOOL ImportPreview::OnEraseBkgnd(CDC*)
{
    // Fills the buffer and not the screen, which avoids flicker. Repaints therefore invalidate
    // with TRUE: without a fresh fill, the previous frame would show through the transparent parts
    // of the next.
    if (m_display)
        BlendFillRect24(m_display.GetPtr(), CRect(0, 0, m_display->GetWidth(), m_display->GetHeight()),
                        0xff000000 | GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void ImportPreview::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    LtUserMemBitmap* frame = GetFrame(m_frameIndex);
    if (m_status.GetKind() == AlbumItemKind::Unknown || !frame || !m_display) {
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        return;
    }
    const CRect frameRect(0, 0, frame->GetWidth(), frame->GetHeight());
    if (frame->GetBitsPerPixel() == 32) {
        // From the window's pixels to the frame's.
        const O2DLtGeneral toFrame(static_cast<double>(frameRect.Width()) / client.Width(), 0, 0, 0,
                                   static_cast<double>(frameRect.Height()) / client.Height(), 0);
        TransformBlend32To24(m_display.GetPtr(), client, frame, toFrame, ShrinkFilterOptions());
    } else {
        CopyBitmapRect(m_display.GetPtr(), client, frame, frameRect);
    }
    m_display->Paint(dc.m_hDC, &client, &client, SRCCOPY);
}
