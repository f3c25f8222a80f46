#pragma once
// ItemHoverPreview: the small window that plays a playable item in place over its thumbnail
// while the pointer rests there. The photowell and month previews differ only in which cells
// they accept and where the picture lies; the timers, content and input handling live here.
#include "outside/2d/O2DLt.h"
#include "src/controls/AnimWnd.h"
#include "src/imaging/ImageLoader.h"

#include <memory>

class AlbumItem;
class AlbumItemStatus;
class CmdItemLock;

class ItemHoverPreview : public AnimWnd {
    DECLARE_DYNAMIC(ItemHoverPreview)
public:
    static constexpr UINT WindowId = 108;
    static constexpr UINT ShowTimer = 109;
    static constexpr UINT FrameTimer = 110;
    static constexpr UINT FramePeriod = 100;
    static constexpr int MaxFrameSide = 150;

    ItemHoverPreview();
    ~ItemHoverPreview() override;

    // Frames step by themselves; otherwise the clip plays.
    BOOL Play() override;
    // Closes everything and gives the read locks back.
    void Hide();
    // Read locks on the previewed item; 0 when it is write-locked or nothing could be locked.
    int LockItems();
    void UnlockItems();
    static int NoMouseButtonDown();

    // The preview setting, and its delay in milliseconds.
    static BOOL IsEnabled();
    static UINT GetDelay();

    CWnd* GetView() const { return m_view; }
    AlbumItem* GetPreviewedItem() { return CurrentAlbumItem(); }
    const CRect& GetRect() const { return m_rect; }
    BOOL IsArmed() const { return m_showTimer != 0; }
    BOOL HoldsLock() const { return m_lock != nullptr; }
    int GetFrameCount() const { return static_cast<int>(m_frames.GetSize()); }
    // The slideshow player playing the item in place; null when the item plays otherwise.
    CWnd* GetPlayer() const { return m_player.get(); }
    const CStringArray& GetTemporaryFiles() const { return m_temporaryFiles; }
    // The folder a Flash slideshow plays from; empty for other items.
    const CString& GetTemporaryFolder() const { return m_temporaryFolder; }

    // The file the slideshow player gets for one member of a slideshow item: its own file when
    // the player reads it, else a temporary PNG of it drawn as the album shows it (so the player
    // gets the identity for it), or the clip placeholder for a file nothing reads. Temporary
    // files are added to `temporary`. 1 when there is a file, 0 when the member cannot be read.
    static int PrepareSlideFile(const AlbumItem* member, const O2DLtGeneral& transform, CString& file,
                                O2DLtGeneral& playerTransform, CStringArray& temporary);
    int GetFrameIndex() const { return m_frameIndex; }
    LtUserMemBitmap* GetFrame(int index) const
    {
        return index >= 0 && index < GetFrameCount() ? m_frames[index].GetPtr() : nullptr;
    }

protected:
    // The album item the cell stands for now; null when it has none.
    virtual AlbumItem* CurrentAlbumItem() = 0;
    virtual void ClearTarget() = 0;
    virtual DWORD GetEraseColour() const = 0;
    // Kind bits that play; photos and designs do not.
    static bool HasPlayableKind(const AlbumItemStatus* status);
    static bool IsFileUnavailable(const AlbumItemStatus* status);
    // Slideshows, Flash slideshows, turned videos and QuickTime movies play through the
    // slideshow library's players.
    static bool NeedsSlideShowPlayer(const AlbumItem* item);
    // Items that get no preview: those that need the slideshow player while none is installed.
    static bool CannotPlay(const AlbumItem* item);
    // The start every ShowForItem shares: the setting, an unchanged target, closing the last
    // preview and keeping the view. The result to give, or -1 when the caller goes on to arm.
    int BeginShow(CWnd* view, bool sameTarget);
    // Locks, places the hidden window over the picture (client coordinates of the view) and
    // starts the show timer; 1 when armed.
    int Arm(const CRect& picture);
    // Plays the item through the slideshow player over the whole window.
    BOOL ShowThroughPlayer(AlbumItem* item);
    // The player and the temporary files its members needed go.
    void ClosePlayer();

    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    LRESULT OnPaneQuery(WPARAM, LPARAM) { return 1; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void ShowContent();
    BOOL LoadFrames(AlbumItem* item);
    // A video that cannot be played shows the clip placeholder as its one frame.
    BOOL ShowPlaceholder();
    // The buffer the frames are painted through, at the window's size.
    BOOL MakeBackBuffer();
    // Sends a pointer message on to the view at the same place, then closes.
    void ForwardToParent(UINT message, WPARAM wParam, LPARAM lParam);

    CWnd* m_view = nullptr;
    CRect m_rect;
    CmdItemLock* m_lock = nullptr;
    LtUserMemBitmapArray m_frames;
    int m_frameIndex = 0;
    Kernel::CPtr<LtUserMemBitmap> m_backBuffer;
    UINT_PTR m_frameTimer = 0;
    UINT_PTR m_showTimer = 0;
    std::unique_ptr<CWnd> m_player;
    // A player closed while it handled input; it goes with the next close.
    std::unique_ptr<CWnd> m_retiredPlayer;
    CStringArray m_temporaryFiles;
    CString m_temporaryFolder;
    // Set while a pointer message is handled: the clip's video window is on the call stack
    // then, so the clip is closed on the next open instead.
    bool m_handlingInput = false;
};
