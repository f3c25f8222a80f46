#pragma once
// WinPaintContext: what a brush paints into — a target bitmap, the transform from the caller's
// coordinates to the target's pixels, the rectangles painting is confined to and the brush in
// use; strokes given to the context go to its brush.
#include "outside/2d/O2DLt.h"
#include "outside/kernel/BaseBitmap.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/Geometry.h"

#include <vector>

class CRegion;
class VevARBrush;

class WinPaintContext {
public:
    WinPaintContext();
    virtual ~WinPaintContext() = default;
    WinPaintContext(const WinPaintContext&) = delete;
    WinPaintContext& operator=(const WinPaintContext&) = delete;

    // Takes a reference; the transform becomes the identity and the clip the whole bitmap.
    void SetTargetBitmap(Kernel::CBaseBitmap* target);
    Kernel::CBaseBitmap* GetTargetBitmap() const { return m_target.GetPtr(); }
    // Returns the transform it replaces.
    O2DLtGeneral SetTransform(const O2DLtGeneral& transform);
    O2DLtGeneral GetTransform() const { return m_transform; }
    // The rectangle (in the caller's coordinates) mapped to the target and cut to its bounds;
    // without one the whole target. A rectangle outside leaves one empty clip.
    void SetClip(const CRect* rect);
    // The union of the clip rectangles, in target pixels.
    CRect GetClipBounds() const;
    const std::vector<CRect>& GetClips() const { return m_clips; }

    void SetBrush(VevARBrush* brush) { m_brush = brush; }
    VevARBrush* GetBrush() const { return m_brush; }
    void BeginStroke(int x, int y);
    CPoint& StrokeTo(CPoint& out, int x, int y);

    // The selection stamps are confined to; not owned, none by default.
    void SetRegion(CRegion* region) { m_region = region; }
    CRegion* GetRegion() const { return m_region; }
    BOOL GetPreserveAlpha() const { return m_preserveAlpha; }
    void SetPreserveAlpha(BOOL preserve) { m_preserveAlpha = preserve; }
    void SetOption(int value) { m_option = value; }
    int GetOption() const { return m_option; }
    // A process-wide value, 1 at start; returns the one it replaces.
    static int SetSharedFlag(int value);
    // The settings the context's owners keep here, by index 0 to 8.
    int GetOwnerSetting(int index) const { return m_ownerSettings[index]; }
    void SetOwnerSetting(int index, int value) { m_ownerSettings[index] = value; }

private:
    std::vector<CRect> m_clips;
    std::vector<O2DLtGeneral> m_transforms;
    O2DLtGeneral m_transform;
    int m_option = 8;
    int m_width = 0;
    int m_height = 0;
    Kernel::CPtr<Kernel::CBaseBitmap> m_target;
    VevARBrush* m_brush = nullptr;
    BOOL m_preserveAlpha = FALSE;
    CRegion* m_region = nullptr;
    int m_ownerSettings[9] = {-1, 16, 0xFFFFFF, 0, 0, 255, 0, 0, 0};
};
