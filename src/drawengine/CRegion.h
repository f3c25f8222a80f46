#pragma once
// CRegion: a selection, an 8-bit mask (0 outside, anything else inside) placed by the draw
// object's transform. Brushes confine their stamps to it.
#include "outside/kernel/BaseBitmap.h"
#include "outside/kernel/RefCount.h"
#include "src/drawengine/CDrawObject.h"

#include <memory>
#include <vector>

class LockedBitmap;

class CRegion : public CDrawObject {
    DECLARE_SERIAL(CRegion)
public:
    CRegion() = default;
    ~CRegion() override = default;

    // Version 14: the draw object's part, the rectangle, the background value as a byte and the
    // mask as an archived bitmap. Older forms: see the reader.
    void Serialize(CArchive& ar) override;
    void Assign(const CDrawObject& other) override;
    // (0, 0, mask width, mask height); empty without a mask.
    CRect GetLocalBounds() const override;
    CRect GetBounds() const override;
    void Offset(int dx, int dy) override;
    // A pure translation moves the region; other transforms are not resampled here yet and
    // leave it as it is.
    void Transform(const O2DLtGeneral& transform, BOOL inParentSpace) override;

    BOOL Contains(int x, int y) const;
    BOOL IsEmpty() const;
    Kernel::CBaseBitmap* GetMask() const { return m_mask.GetPtr(); }
    void SetMask(Kernel::CBaseBitmap* mask);
    // A new 8-bit bitmap cleared to value in every byte; null when it cannot be made.
    static LockedBitmap* CreateMask(int width, int height, int value);
    void MoveTo(const CPoint& point);
    // Cuts the mask to its content; an all-zero mask is released.
    void Trim();
    void Clear();

    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    int GetBackgroundValue() const { return m_background; }
    void SetBackgroundValue(int value) { m_background = value; }

private:
    void ForgetPlacement();

    Kernel::CPtr<Kernel::CBaseBitmap> m_mask;
    CRect m_rect;
    int m_background = 0;
    std::vector<CPoint> m_points[2];
    int m_pointIndex[2] = {-1, -1};
    std::unique_ptr<CObject> m_cached;
    mutable CPoint m_origin{-32767, -32767};
};
