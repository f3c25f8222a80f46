#pragma once
// PhotowellInfoModeLayout: how the information mode splits the view: the current information
// area along the top, short of the right margin, and the swatch below it after a gap; without an
// area the swatch fills the view.
#include "platform/core/Geometry.h"
#include "src/views/Layout.h"

class PhotowellInfoMode;

class PhotowellInfoModeLayout : public Layout {
public:
    PhotowellInfoModeLayout() = default;
    ~PhotowellInfoModeLayout() override = default;

    virtual void SetMode(PhotowellInfoMode* mode);

    // Empty when no area is shown, else the view's width less the side margins, as high as the
    // area's dialog.
    void GetAreaRect(CRect& out) const;
    void GetSwatchRect(CRect& out) const;
    // Left, top and right margins of the area; bottom is the gap between area and swatch.
    const CRect& GetMargins() const { return m_margins; }

private:
    PhotowellInfoMode* m_mode = nullptr;
    CRect m_margins{0, 0, 4, 10};
};
