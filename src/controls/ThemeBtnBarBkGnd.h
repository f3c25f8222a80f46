#pragma once
// ThemeBtnBarBkGnd: the painted background of button bars and of the headers and trees that
// look like them: a vertical gradient, a soft glow at the top and bevelled edge pieces. The
// result and the glow and edge pieces are cached per size.
#include "platform/core/Geometry.h"
#include "src/imaging/LtUserMemBitmap.h"

class ThemeBtnBarBkGnd {
public:
    static constexpr int EdgePieceWidth = 20;
    static constexpr int EdgeRidgeColumn = 10;

    static constexpr UINT GlowImageId = 850;

    // The first renderer loads the glow image that all of them share for the program's life.
    ThemeBtnBarBkGnd();
    virtual ~ThemeBtnBarBkGnd() = default;

    // Renders into the target unless it already has the rectangle's size (the cache is valid);
    // colours are COLORREFs. The rectangle is in the target's own coordinates, at (0,0).
    void Render(const CRect& rect, BOOL leftEdge, BOOL rightEdge, COLORREF top, COLORREF bottom, COLORREF glow,
                Kernel::CPtr<LtUserMemBitmap>& target);
    // The 32-bit ridge of the height, with the source rectangles of its right and left flanks
    // (the left and the right edge of a bar); null when it cannot be built.
    Kernel::CPtr<LtUserMemBitmap> BuildEdgePiece(int height, CRect& leftEdge, CRect& rightEdge);
    // The 32-bit glow of the size and the part of it that is drawn: the shared image resampled,
    // or without it an ellipse of the glow colour drawn here; null when it cannot be built.
    Kernel::CPtr<LtUserMemBitmap> BuildGlow(CSize size, COLORREF glow, CRect& drawn);
    // The shared glow image, null when it could not be loaded.
    static LtUserMemBitmap* GetGlowImage();

private:
    // The ellipse of the glow colour, its transparency ramping from its top to its bottom.
    void DrawGlow(COLORREF glow, const CRect& ellipse);

    Kernel::CPtr<LtUserMemBitmap> m_edgePiece;
    Kernel::CPtr<LtUserMemBitmap> m_glow;
    CRect m_edgeBounds;
    CSize m_edgeSize{0, 0};
    CRect m_glowRect;
    CSize m_glowSize{0, 0};
};
