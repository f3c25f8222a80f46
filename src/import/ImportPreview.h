#pragma once
// ImportPreview: the preview window of the file choosers. Stills and animations are decoded at
// the window's size and painted from frames; video and sound play through the clip window, in
// a loop.
#include "outside/2d/O2DLt.h"
#include "src/controls/AnimWnd.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItemStatus.h"

#include <memory>

class ImportPreview : public AnimWnd {
    DECLARE_DYNAMIC(ImportPreview)
public:
    static constexpr UINT kLoadTimer = 109;
    static constexpr UINT kAnimationTimer = 110;
    static constexpr UINT kChildId = 133;

    ImportPreview();
    ~ImportPreview() override;

    // With frames only repaints; otherwise plays the clip.
    BOOL Play() override;
    // Whether the status names a file of the kinds that play as clips (sound, video) rather than
    // being decoded as pictures.
    static bool PlaysAsClip(const AlbumItemStatus& status);
    // Shows the file of the status in a new child window of parent at rect; 0 when nothing is
    // shown (a picture whose status is not available, or a clip that cannot be played). Clips
    // are judged by the clip window alone.
    virtual int Show(const AlbumItemStatus& status, CWnd* parent, const CRect& rect, const O2DLtGeneral& transform);

    int GetFrameCount() const { return static_cast<int>(m_frames.GetSize()); }
    int GetFrameIndex() const { return m_frameIndex; }
    LtUserMemBitmap* GetFrame(int index) const;
    const AlbumItemStatus& GetStatus() const { return m_status; }
    // The picture waits for the load timer.
    BOOL IsLoadPending() const { return m_loadTimer != 0; }
    // The slideshow player of a QuickTime movie; null otherwise.
    CWnd* GetPlayer() const { return m_player.get(); }

protected:
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void Reset();
    void LoadFrames();
    void TransformFrames();
    // QuickTime movies play through a one-file slideshow player that repeats; as a clip when
    // no player is installed.
    int ShowQuickTimeMovie();

    LtUserMemBitmapArray m_frames;
    int m_frameIndex = 0;
    Kernel::CPtr<LtUserMemBitmap> m_display;
    AlbumItemStatus m_status;
    O2DLtGeneral m_transform;
    UINT_PTR m_animationTimer = 0;
    UINT_PTR m_loadTimer = 0;
    std::unique_ptr<CWnd> m_player;
};
