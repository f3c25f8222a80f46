#pragma once
// FullScreenBitmapWnd: one photo window of the full-screen viewer, a bitmap window that shows
// one album item on black. A photo on a fixed or network disk is decoded at once; others (and
// camera RAW files) show their thumbnail, or a placeholder while the window takes no input,
// until a worker thread has decoded the file. The current one of two windows wears a frame.
// FullScreenBitmapWndTool is the base of the viewer's tools; FullScreenBitmapWndPanTool drags
// a zoomed photo about.
#include "src/fixphoto/BitmapWnd.h"
#include "src/fixphoto/BitmapWndTool.h"
#include "src/imaging/BitmapFill.h"

#include <memory>

class AlbumItem;
class AsyncImageLoader;
class FullScreenDlg;

class FullScreenBitmapWnd : public BitmapWnd {
    DECLARE_DYNAMIC(FullScreenBitmapWnd)

public:
    static constexpr UINT ControlId = 955;
    static constexpr AlphaColorRef FrameColour = 0xC0966432;

    FullScreenBitmapWnd();
    ~FullScreenBitmapWnd() override;

    // Null shows nothing but the background. The item already shown keeps its zoom and place.
    virtual void SetItem(AlbumItem* item, const O2DLtGeneral& transform);
    virtual void SetTransformAndFit(const O2DLtGeneral& transform, BOOL keepCentre, BOOL refit);
    virtual void PaintCurrentFrame(LtUserMemBitmap* target, const CRect& clip);

    void SetZoom(float zoom, BOOL keepCentre) override;
    void ZoomToFit() override;
    void DrawBackground(LtUserMemBitmap* target, const CRect& clip) override;
    void DrawBitmap(LtUserMemBitmap* target, const CRect& clip) override;

    AlbumItem* GetItem() const { return m_item.GetPtr(); }
    BOOL IsFitMode() const { return m_fitMode; }
    BOOL IsPlaceholder() const { return m_placeholder; }
    BOOL IsLoading() const { return m_loader != nullptr ? TRUE : FALSE; }
    FullScreenDlg* GetDialog() const;

protected:
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    LRESULT OnImageLoaded(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void MakeCurrent();
    void AfterScroll();
    // The picture in, at the smallest zoom first so that the transform lands on a clean view.
    void Show(LtUserMemBitmap* bitmap);
    void StopLoader();

    Kernel::CPtr<AlbumItem> m_item;
    O2DLtGeneral m_transform;
    CRect m_requestRect;
    BOOL m_fitOnLoad = TRUE;
    BOOL m_placeholder = FALSE;
    BOOL m_fitMode = FALSE;
    CSize m_frameSize{4, 4};
    std::unique_ptr<AsyncImageLoader> m_loader;
};

class FullScreenBitmapWndTool : public BitmapWndTool {
public:
    explicit FullScreenBitmapWndTool(BitmapWnd* window) : BitmapWndTool(window) {}
};

class FullScreenBitmapWndPanTool : public FullScreenBitmapWndTool {
public:
    explicit FullScreenBitmapWndPanTool(FullScreenBitmapWnd* window);

    void Reset() override;
    BOOL BeginTrack() override;
    void TrackMove() override;
    void EndTrack() override;
    void UpdateCursor() override;
    virtual void Pan();

    BOOL IsPanning() const { return m_panning; }

private:
    void Clear();

    HCURSOR m_openHand = nullptr;
    HCURSOR m_closedHand = nullptr;
    BOOL m_panning = FALSE;
    int m_startH = 0;
    int m_startV = 0;
};
