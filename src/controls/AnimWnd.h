#pragma once
// AnimWnd: a child window that plays one clip, its video drawn over the whole window. Subclasses
// decide what to play and when; a finished clip starts again when it was opened to loop.
#include "platform/core/CString.h"
#include "platform/ui/Wnd.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <memory>

namespace Media {
class MediaClip;
}

// Posted by the clip's worker whenever events wait; 1280.
#define WM_GRAPHNOTIFY (WM_USER + 0x100)

class ClipVideoWnd;

class AnimWnd : public CWnd {
    DECLARE_DYNAMIC(AnimWnd)
public:
    enum PlayState { Running = 0, Paused = 1, Stopped = 2 };

    AnimWnd();
    ~AnimWnd() override;

    // Drops any clip first. The window must exist, since the clip reports to it. The clip is
    // left stopped at its start.
    virtual BOOL Open(const CString& path, BOOL loop);
    virtual BOOL Close();
    virtual BOOL Play();
    virtual BOOL Stop();
    virtual BOOL Pause();

    // TRUE when a clip window can play the file; videoSize is the size of its video, empty for
    // a file with sound alone.
    static BOOL CanPlayFile(const CString& path, CSize& videoSize);

    // Writes the clip placeholder picture to a new temporary PNG file and gives its path, in
    // path too; empty when the picture could not be written.
    static CString WritePlaceholderImage(CString& path);
    // The clip placeholder picture, 32 bits; null when the resources lack it. Shown where a
    // clip that cannot be played would have been.
    static Kernel::CPtr<LtUserMemBitmap> LoadPlaceholderImage();

    int GetPlayState() const { return m_playState; }
    BOOL IsAudioOnly() const { return m_audioOnly; }
    BOOL IsLooping() const { return m_loop; }
    // The child that shows the video; null without a clip or for a clip without video.
    CWnd* GetVideoWindow() const;
    // Pointer messages over the video are sent to the drain instead; null keeps them.
    void SetMessageDrain(CWnd* drain);
    // Frames shown since the clip last started from its beginning.
    long GetFrameCounter() const;

protected:
    LRESULT OnGraphNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Stop and Pause: nothing when the clip is in that state already.
    BOOL EnterState(int state, bool (Media::MediaClip::*change)());

    int m_playState = Stopped;
    std::unique_ptr<Media::MediaClip> m_clip;
    std::unique_ptr<ClipVideoWnd> m_videoWindow;
    BOOL m_audioOnly = FALSE;
    BOOL m_loop = FALSE;
    CWnd* m_drain = nullptr;
};
