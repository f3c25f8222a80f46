/*
 * Plays one clip inside a window. Open builds a MediaClip that posts WM_GRAPHNOTIFY here, and
 * OnGraphNotify reads its events, handing a taken frame to the child ClipVideoWnd, which keeps it
 * in a bitmap and paints it stretched. Play, Pause and Stop change the clip first and record the
 * new state only when that worked. Close puts everything back and also cleans up after a failed
 * Open and in the destructor. Play, Pause and Stop return FALSE until a clip is open.
 */
#include "src/controls/AnimWnd.h"

#include "platform/gdi/DC.h"
#include "platform/media/MediaClip.h"
#include "platform/media/MediaReader.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"

#include <cstring>

// The child that shows the newest frame of the clip, stretched over its client area; its
// bitmap is made once at the video's size and refilled by every frame.
class ClipVideoWnd : public CWnd {
public:
    BOOL Create(CWnd* owner, CSize videoSize)
    {
        // The bitmap is made before the window, so the first paint already finds one of the
        // video's size.
        if (!m_bitmap->Create(videoSize, 32, Kernel::kColourOrderBGR, 1))
            return FALSE;
        CRect client;
        owner->GetClientRect(&client);
        return CWnd::Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                            client, owner, 0);
    }
    using CWnd::Create;

    void ShowFrame(const Media::VideoFrame& frame)
    {
        // A frame of another size is dropped: the copy below relies on each bitmap row holding
        // frame.width pixels of 4 bytes, and a wider frame would run past it.
        if (frame.width != m_bitmap->GetWidth() || frame.height != m_bitmap->GetHeight())
            return;
        // The source rows are packed, while the bitmap gives the address of each scan line, so
        // rows are copied singly. At width 320, row 2 starts 640 elements into pixels and 1280
        // bytes are copied.
        for (int row = 0; row < frame.height; ++row)
            std::memcpy(m_bitmap->GetScanLine(row), frame.pixels.data() + static_cast<size_t>(row) * frame.width,
                        static_cast<size_t>(frame.width) * 4);
        Invalidate(FALSE);
    }

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        m_bitmap->Paint(dc.m_hDC, &client, SRCCOPY);
    }
    // Reports the erase as done: OnPaint covers the whole client area, so erasing first would only
    // flicker.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    // Pointer messages go to the drain, at the same place in its client area, so that a window
    // under the video still sees the pointer.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        CWnd* drain = m_drain;
        if (drain == nullptr || drain->GetSafeHwnd() == nullptr || message < WM_MOUSEFIRST || message > WM_MOUSELAST)
            return CWnd::WindowProc(message, wParam, lParam);
        // WM_MOUSEWHEEL carries screen coordinates, which mean the same to the drain. Client
        // coordinates must be mapped: with the video at (10, 5) inside the drain, (3, 4) becomes
        // (13, 9).
        if (message != WM_MOUSEWHEEL) {
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            MapWindowPoints(drain, &point, 1);
            lParam = MAKELPARAM(point.x, point.y);
        }
        return drain->SendMessage(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()

public:
    CWnd* m_drain = nullptr;

private:
    Kernel::CPtr<LtUserMemBitmap> m_bitmap = Kernel::CPtr<LtUserMemBitmap>(new LtUserMemBitmap);
};

BEGIN_MESSAGE_MAP(ClipVideoWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(AnimWnd, CWnd)

BEGIN_MESSAGE_MAP(AnimWnd, CWnd)
ON_MESSAGE(WM_GRAPHNOTIFY, OnGraphNotify)
END_MESSAGE_MAP()

AnimWnd::AnimWnd() = default;

AnimWnd::~AnimWnd()
{
    // During destruction this virtual call reaches AnimWnd's own Close, not a subclass's override.
    Close();
}

BOOL AnimWnd::Open(const CString& path, BOOL loop)
{
    Close();
    // Set after Close, which clears it.
    m_loop = loop;
    // The clip stays local until it has opened, so m_clip never holds one that failed to.
    auto clip = std::make_unique<Media::MediaClip>();
    if (!GetSafeHwnd() || !clip->Open(path.ToUtf8(), GetSafeHwnd(), WM_GRAPHNOTIFY)) {
        Close();
        return FALSE;
    }
    m_clip = std::move(clip);
    m_audioOnly = m_clip->HasVideo() ? FALSE : TRUE;
    if (m_audioOnly)
        return TRUE;
    m_videoWindow = std::make_unique<ClipVideoWnd>();
    // Handed over before the window exists, so that its first pointer message already goes to the
    // drain.
    m_videoWindow->m_drain = m_drain;
    if (!m_videoWindow->Create(this, CSize(m_clip->VideoWidth(), m_clip->VideoHeight()))) {
        Close();
        return FALSE;
    }
    return TRUE;
}

BOOL AnimWnd::CanPlayFile(const CString& path, CSize& videoSize)
{
    // Cleared first, so a file that cannot be opened or has no video leaves no size from an
    // earlier call.
    videoSize = CSize();
    Media::MediaReader reader;
    if (!reader.Open(path.ToUtf8()))
        return FALSE;
    if (reader.HasVideo())
        videoSize = CSize(reader.VideoWidth(), reader.VideoHeight());
    return TRUE;
}

// Can be called with nothing open. The clip is stopped first, then the video child goes, and the
// clip itself is dropped last.
BOOL AnimWnd::Close()
{
    if (m_clip)
        m_clip->Stop();
    m_audioOnly = FALSE;
    m_loop = FALSE;
    m_playState = Stopped;
    if (m_videoWindow) {
        if (m_videoWindow->GetSafeHwnd())
            m_videoWindow->DestroyWindow();
        m_videoWindow.reset();
    }
    m_clip.reset(); // its worker ends here, so nothing more is posted for it
    return TRUE;
}

BOOL AnimWnd::Play()
{
    if (!m_clip)
        return FALSE;
    if (m_playState == Running)
        return TRUE;
    if (!m_clip->Run())
        return FALSE;
    m_playState = Running;
    Invalidate(TRUE);
    UpdateWindow();
    return TRUE;
}

BOOL AnimWnd::Stop()
{
    return EnterState(Stopped, &Media::MediaClip::Stop);
}

BOOL AnimWnd::Pause()
{
    return EnterState(Paused, &Media::MediaClip::Pause);
}

// Asking for the state already held succeeds without calling the clip: Stop right after Open
// returns TRUE and changes nothing. When the clip refuses the change, m_playState keeps its old
// value.
BOOL AnimWnd::EnterState(int state, bool (Media::MediaClip::*change)())
{
    if (!m_clip)
        return FALSE;
    if (m_playState != state) {
        if (!(m_clip.get()->*change)())
            return FALSE;
        m_playState = state;
    }
    return TRUE;
}

LRESULT AnimWnd::OnGraphNotify(WPARAM, LPARAM)
{
    // A notification posted before Close can still be delivered after it.
    if (!m_clip)
        return 0;
    long code = 0;
    // One message may stand for several waiting events, so they are read until none is left.
    while (m_clip && m_clip->GetEvent(code)) {
        if (code == Media::kEventFrame) {
            Media::VideoFrame frame;
            if (m_videoWindow && m_clip->TakeFrame(frame))
                m_videoWindow->ShowFrame(frame);
        } else if (code == Media::kEventComplete && m_loop) {
            // A seek that works is enough. Otherwise the clip is stopped and run again, and if
            // either step fails looping is turned off, so that a later completion does not try
            // again.
            if (!m_clip->SeekToStart() && (!m_clip->Stop() || !m_clip->Run()))
                m_loop = FALSE;
        }
    }
    return 0;
}

void AnimWnd::SetMessageDrain(CWnd* drain)
{
    // Kept here as well, so that a video window made by a later Open gets the same drain.
    m_drain = drain;
    if (m_videoWindow)
        m_videoWindow->m_drain = drain;
}

CWnd* AnimWnd::GetVideoWindow() const
{
    return m_videoWindow.get();
}

long AnimWnd::GetFrameCounter() const
{
    return m_clip ? m_clip->FrameCounter() : 0;
}

Kernel::CPtr<LtUserMemBitmap> AnimWnd::LoadPlaceholderImage()
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    if (bitmap->LoadResourceImage(GetLocResourceHandle(), IDB_CLIP_PLACEHOLDER, u"PNG", 32) != 1)
        return nullptr;
    return bitmap;
}

CString AnimWnd::WritePlaceholderImage(CString& path)
{
    // Emptied at once, so each early return gives an empty path both in the parameter and as the
    // result.
    path.Empty();
    const Kernel::CPtr<LtUserMemBitmap> bitmap = LoadPlaceholderImage();
    if (!bitmap)
        return path;
    CString temporary;
    if (!TempFolder::Instance().GetTempFileName(temporary, TempFileInfo(u".PNG")) || temporary.IsEmpty())
        return path;
    // A failed save leaves no placeholder: callers take the empty path as none.
    if (bitmap->SaveFile(temporary.ToUtf8().c_str(), FILE_PNG, 32, 0, 0))
        path = temporary;
    return path;
}
