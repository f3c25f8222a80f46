#pragma once
// VevARBrush: a brush of one tip, a colour, an opacity and a blend mode. It turns pointer
// positions into evenly spaced stamps, varies each by the tip's dynamics and composites its
// colour through the tip mask into the paint context's target.
#include "outside/kernel/RefCount.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

class VevARBrushTip;
class WinPaintContext;
namespace Kernel {
class CBaseBitmap;
}

class VevARBrush : public CObject {
public:
    VevARBrush() = default;
    explicit VevARBrush(VevARBrushTip* tip);
    ~VevARBrush() override;
    VevARBrush(const VevARBrush&) = delete;
    VevARBrush& operator=(const VevARBrush&) = delete;

    virtual int Query() const { return 1; }
    virtual void Idle() {}
    // Counted; with library blending on, the tip is made solid.
    virtual void SetTip(VevARBrushTip* tip);
    // Starts a stroke at (x, y) with one dab there, unless the angle follows the direction,
    // which no stroke has yet.
    virtual void BeginStroke(WinPaintContext* context, int x, int y);
    // Places the stamps that fall on the way to (x, y); out is the last one placed, or (x, y).
    virtual CPoint& StrokeTo(CPoint& out, WinPaintContext* context, int x, int y);
    // One position of a stroke with every dynamic of the tip.
    virtual void Dab(WinPaintContext* context, int x, int y);
    // One impression of the tip centred on (x, y), in the context's coordinates; the clip
    // rectangles of the tip mask and the target are theirs again afterwards.
    virtual void Stamp(WinPaintContext* context, double x, double y);
    // Red in bits 0-7, green 8-15, blue 16-23.
    virtual void SetColour(DWORD colour) { m_colour = colour; }

    VevARBrushTip* GetTip() const { return m_tip; }
    DWORD GetColour() const { return m_colour; }
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int percent) { m_opacity = percent; }
    int GetFlow() const { return m_flow; }
    void SetFlow(int percent) { m_flow = percent; }
    int GetBlendMode() const { return m_blendMode; }
    void SetBlendMode(int mode) { m_blendMode = mode; }
    // Pixels between stamps in place of the tip's spacing; below 0 the tip's.
    void SetSpacingOverride(double pixels) { m_spacingOverride = pixels; }
    int GetDirection() const { return m_direction; }
    // The target pixels the latest BeginStroke or StrokeTo painted; empty when it placed nothing.
    CRect GetChangedRect() const { return m_changed; }
    int GetStampedCount() const { return m_stamped; }
    // With library blending on, 32-bit targets take whole-pixel stamps through BlendSolidBrush
    // in the brush's blend mode.
    BOOL GetLibraryBlending() const { return m_libraryBlending; }
    void SetLibraryBlending(BOOL on) { m_libraryBlending = on; }

private:
    double StrokeSpacing(const WinPaintContext& context) const;

    Kernel::CPtr<VevARBrushTip> m_tip;
    int m_lastX = 0;
    int m_lastY = 0;
    int m_stamped = 0;
    double m_travelled = 0.0;
    double m_spacingOverride = -1.0;
    int m_opacity = 100;
    int m_flow = 100;
    int m_blendMode = 0;
    DWORD m_colour = 0;
    int m_direction = 0;
    BOOL m_libraryBlending = FALSE;
    int m_further[2] = {7, 0};
    CRect m_changed;
};
