#pragma once
// The Radadodi studio's brushes. FixPhotoBitmapWndBrushTool turns a drag that starts on the photo
// into a stroke of requests for the view's renderer (begin, a move for every pointer move, an end
// at the release, then a flush so the stroke's undo step exists when the button comes up), hides
// the cursor over the photo and draws the brush's outline instead; the before/after line keeps
// its own drag and cursor. Its tools take their size, opacity and colour from the studio's
// filter: the layer-blend brushes (whiten teeth and brighten eyes lighten, sun tan tints, dark
// circles lay their colour over), and the blemish click that repairs one spot; and the eyedropper
// that picks the dark-circle colour from the photo; and the smooth-skin brush, which paints in a
// blurred copy made while the user chooses where to paint.
#include "src/fixphoto/retouch/BrushBlendMode.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndSplitTool.h"
#include "outside/kernel/RefCount.h"

#include <memory>

class BitmapWndToolNotifyWnd;
class GaussianBlur;
class RadaDodiBitmapWnd;
class RadaDodiFilter;

class FixPhotoBitmapWndBrushTool : public FixPhotoBitmapWndSplitTool {
public:
    // How far past the outline the crosshair dots lie and the outline's repaint reaches.
    static constexpr int CrosshairHalfSize = 6;

    FixPhotoBitmapWndBrushTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view);
    ~FixPhotoBitmapWndBrushTool() override;

    void OnMouseMove(UINT flags, const CPoint& point) override;
    // Hands the window the brush's opacity, blend mode and colour.
    void Activate() override;
    void Reset() override;
    void UpdateCursor() override;
    BOOL BeginTrack() override;
    void TrackMove() override;
    void EndTrack() override;
    void Draw(LtUserMemBitmap* target, const CRect& clip) override;

    virtual void SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter);
    virtual void SetColour(COLORREF colour);
    virtual void BeginStroke();
    virtual void ContinueStroke();
    virtual void EndStroke();

    // Whether the window point lies on the photo.
    BOOL IsPointInImage(const CPoint& point) const;
    // The outline around the window point: the brush's painted part, at least 3 pixels; small
    // when it would be under 4 pixels, so the crosshair dots mark the spot.
    void GetOutlineRect(const CPoint& point, CRect& outline, BOOL& small) const;
    void DrawOutline(LtUserMemBitmap* target);
    void SetOpacity(int percent);
    void PushBlendMode();

    int GetSize() const { return m_size; }
    int GetOpacity() const { return m_opacity; }
    COLORREF GetColour() const { return m_colour; }
    const BrushBlendMode& GetBlendMode() const { return m_blendMode; }
    const Kernel::CPtr<RadaDodiFilter>& GetFilter() const { return m_filter; }

protected:
    RadaDodiBitmapWnd* GetRadaDodiView() const { return m_radaDodiView; }
    // The pointer of the message being handled, in photo pixels.
    CPoint GetImagePoint();
    // A drag that paints: a track, not of the split line, pressed on the photo.
    BOOL IsStroking() const;
    // The begin of a layer-blend stroke: a round brush painting at full strength into the
    // stroke's layer, laid over the photo at the tool's opacity in the tool's blend.
    void BeginLayerStroke();

    int m_size = 15;
    int m_opacity = 50;
    int m_hardness = 50;
    int m_spacing = 12;
    BrushBlendMode m_blendMode;
    COLORREF m_colour = 0xFFFFFF;
    Kernel::CPtr<RadaDodiFilter> m_filter;

private:
    void InvalidateOutline(const CPoint& point);

    RadaDodiBitmapWnd* m_radaDodiView;
    CPoint m_pointer;
    BOOL m_hasPointer = FALSE;
};

// The lightening brushes.
class FixPhotoBitmapWndDodgeTool : public FixPhotoBitmapWndBrushTool {
public:
    static constexpr int DodgeBlend = 20;

    FixPhotoBitmapWndDodgeTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view);
    void BeginStroke() override { BeginLayerStroke(); }
};

class RadaDodiWhitenTeethTool : public FixPhotoBitmapWndDodgeTool {
public:
    RadaDodiWhitenTeethTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view);
    void SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter) override;
};

class RadaDodiBrightenEyesTool : public FixPhotoBitmapWndDodgeTool {
public:
    RadaDodiBrightenEyesTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view);
    void SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter) override;
};

class RadaDodiSunTanTool : public FixPhotoBitmapWndBrushTool {
public:
    static constexpr int TanBlend = 11;
    static constexpr COLORREF TanColour = 0x29506E;

    RadaDodiSunTanTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view);
    void SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter) override;
    void BeginStroke() override { BeginLayerStroke(); }
};

class RadaDodiDarkCircleRemovalTool : public FixPhotoBitmapWndBrushTool {
public:
    static constexpr int CircleBlend = 5;

    RadaDodiDarkCircleRemovalTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view);
    void SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter) override;
    void BeginStroke() override { BeginLayerStroke(); }
};

// A click repairs the spot under the brush; dragging paints nothing.
class RadaDodiBlemishRemovalTool : public FixPhotoBitmapWndBrushTool {
public:
    RadaDodiBlemishRemovalTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view);
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter) override;
    void BeginStroke() override {}
    void ContinueStroke() override {}
    void EndStroke() override {}
};

// The eyedropper: the robust mean colour of a small square under the pointer, on press, while
// dragging and on release; a pixel farther from the mean than the square's spread (a stray lash
// or highlight) is left out.
class RadaDodiColourPickerTool : public FixPhotoBitmapWndSplitTool {
public:
    // 0 samples 1 pixel, 1 a 3 x 3 square, 2 a 5 x 5 one.
    static constexpr int DefaultSampleSize = 2;

    RadaDodiColourPickerTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view);

    void OnButtonDown(UINT flags, const CPoint& point) override;
    void UpdateCursor() override;
    void TrackMove() override;
    void EndTrack() override;
    // A colour was picked at the window point; final at the release.
    virtual void OnColourPicked(const CPoint& point, COLORREF colour, BOOL final);

    // FALSE when the view's picture is not 32-bit or the square misses the photo.
    BOOL PickColour(const CPoint& point, COLORREF& colour) const;
    void SetSampleSize(int sampleSize) { m_sampleSize = sampleSize; }

protected:
    RadaDodiBitmapWnd* GetRadaDodiView() const { return m_radaDodiView; }

private:
    void PickAtPointer(BOOL final);

    RadaDodiBitmapWnd* m_radaDodiView;
    HCURSOR m_cursor;
    int m_sampleSize = DefaultSampleSize;
};

// The dark-circle colour's picker: each pick becomes the brush's colour, and the release after a
// pick hands the view back to the dark-circle brush.
class RadaDodiDarkCircleRemovalColourTool : public RadaDodiColourPickerTool {
public:
    RadaDodiDarkCircleRemovalColourTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view);

    void OnButtonUp(UINT flags, const CPoint& point) override;
    void Deactivate() override;
    void OnColourPicked(const CPoint& point, COLORREF colour, BOOL final) override;
    void ApplyColour(COLORREF colour);

private:
    BOOL m_applied = FALSE;
};

// Smooth skin: strokes lay a blurred copy of the photo over it with the brush's coverage. The
// copy is blurred on a worker from a copy of the photo taken at activation, again whenever the
// blur size changes, and polled every 100 ms; a stroke begun before it is ready waits for it.
class RadaDodiSmoothSkinTool : public FixPhotoBitmapWndBrushTool {
public:
    static constexpr UINT BlurTimer = 1849;
    static constexpr UINT BlurPollPeriod = 100;

    RadaDodiSmoothSkinTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view);
    ~RadaDodiSmoothSkinTool() override;

    void Activate() override;
    void Deactivate() override;
    void OnNotify(UINT key) override;
    void OnViewNotify() override { StartBlur(); }
    void SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter) override;
    void BeginStroke() override;
    void ContinueStroke() override;
    void EndStroke() override;

    // Blurs the source copy with the blur size unless a copy of that size is held.
    void StartBlur();
    // Takes a finished blur's result; waits up to the milliseconds (INFINITE for no limit).
    bool PollBlur(DWORD waitMs);
    void DestroyTimerWindow();

    int GetBlurSize() const { return m_blurSize; }
    BOOL IsBlurRunning() const { return m_blur ? TRUE : FALSE; }
    BOOL IsTimerRunning() const;
    double GetHeldRadius() const { return m_heldRadius; }
    const Kernel::CPtr<LtUserMemBitmap>& GetBlurredCopy() const { return m_blurred; }
    const Kernel::CPtr<LtUserMemBitmap>& GetSourceCopy() const { return m_source; }
    GaussianBlur* GetRunningBlur() const { return m_blur.GetPtr(); }

private:
    template <class Request> void PostMaskRequest(Request& request);

    int m_blurSize = 5;
    double m_heldRadius = -1.0;
    Kernel::CPtr<GaussianBlur> m_blur;
    Kernel::CPtr<LtUserMemBitmap> m_blurred;
    Kernel::CPtr<LtUserMemBitmap> m_source;
    std::unique_ptr<BitmapWndToolNotifyWnd> m_timerWindow;
};
