#pragma once
// The render contexts of the maker's drawing library: a world transform, font and brush
// stacks and text drawing (CRenderContext), over a 32-bit bitmap (CBitmapRC) whose alpha can
// carry what was drawn (CAlphaBitmapRC); fills, text and stroked curves.
#include <memory>

#include "outside/2d/O2DLt.h"
#include "outside/2d/O2DOutline.h"
#include "outside/gdi/GDIBrush.h"
#include "outside/gdi/GDIFont.h"
#include "outside/kernel/BaseBitmap.h"
#include "platform/gdi/Gdi.h"

namespace OrvelGDI {

// Text alignment: one horizontal and one vertical value, or'ed; 20 is left and middle.
#define RC_ALIGN_RIGHT 0x01u
#define RC_ALIGN_HCENTER 0x02u
#define RC_ALIGN_LEFT 0x04u
#define RC_ALIGN_TOP 0x08u
#define RC_ALIGN_VCENTER 0x10u
#define RC_ALIGN_BOTTOM 0x20u
#define RC_ALIGN_BASELINE 0x40u

// Render-context flags: text is anti-aliased only while this one is set.
#define RCF_TEXT_ANTIALIAS 0x40u

class CRenderContext {
public:
    CRenderContext();
    virtual ~CRenderContext();
    CRenderContext(const CRenderContext&) = delete;
    CRenderContext& operator=(const CRenderContext&) = delete;

    BOOL GetRCFlag(DWORD flag) const;
    void SetRCFlag(DWORD flag, BOOL on);

    // A pushed transform maps logical units into those of the transforms below it.
    void PushWorldTransform(const O2DLtBase& transform);
    void PopWorldTransform();
    void PushFont(const CGDIFont& font);
    void PopFont();
    void PushBrush(const CGDIBrush& brush);
    void PopBrush();
    void PushPen(const CGDIPen& pen);
    void PopPen();

    // The box, in logical units, of text placed at origin with the given alignment; empty
    // without a font.
    CRect GetTextBoundingBox(const CString& text, POINT origin, UINT alignment, UINT flags) const;
    // Draws with the top font and brush; FALSE without a font or a surface.
    BOOL DrawText(const CString& text, POINT origin, UINT alignment, UINT flags);
    // Fills a rectangle in logical units with the top brush.
    BOOL FillRect(const CRect& rect);
    // Strokes joined cubic curves with the top pen: a start point, then three points (two
    // controls and the end) for each curve. FALSE without a surface or a pen, or when the count
    // is not 1 + 3n with n at least 1.
    BOOL DrawBeziers(const POINT* points, int count);
    // Fills a closed polygon of logical points with the top brush, a pixel being inside when its
    // centre is (no anti-aliasing, so polygons that share sides tile without seams). FALSE
    // without a surface or for fewer than three points.
    BOOL FillPolygon(const POINT* points, int count);
    // Fills the outline's figures with the top brush by the non-zero rule, anti-aliased, then
    // strokes them with the top pen unless it draws nothing. FALSE without a surface or a brush.
    BOOL DrawOutline(const O2DOutline& outline);
    // Strokes one straight line with the top pen, anti-aliased with round ends. FALSE without
    // a surface or a pen.
    BOOL DrawLine(POINT from, POINT to);

protected:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A render context over a top-down 32-bit bitmap of its own, transparent when created.
class CBitmapRC : public CRenderContext {
public:
    // colourOrder 1 keeps pixels in blue, green, red order; 0 swaps red and blue.
    explicit CBitmapRC(int colourOrder = 1);
    ~CBitmapRC() override;

    // Only 32 bits a pixel. A width or height of 0 gives an empty surface.
    BOOL Create(int width, int height, int bitsPerPixel);
    // A surface of the kernel bitmap's size holding its colours, opaque; 24 and 32 bits.
    BOOL CreateFromBaseBitmap(const Kernel::CBaseBitmap& bitmap);
    // Writes what was drawn into the colour bytes of a 24 or 32-bit kernel bitmap of the
    // surface's size, in its colour order; its alpha is left. FALSE, writing nothing, for
    // another size or depth.
    BOOL CopyToBaseBitmap(Kernel::CBaseBitmap& bitmap);
    int GetWidth() const;
    int GetHeight() const;
    // The bitmap with everything drawn so far, a DIB section owned by the context. Its pixels
    // are opaque (alpha 255, colour composited over black) unless the context keeps alpha.
    HBITMAP GetBitmap();

protected:
    void SetKeepAlpha();
};

class CAlphaBitmapRC : public CBitmapRC {
public:
    explicit CAlphaBitmapRC(int colourOrder = 1) : CBitmapRC(colourOrder) {}
    // From now on the bitmap's alpha holds the coverage times the opacity of what was drawn,
    // zero where nothing was, with straight (unmultiplied) colour.
    void SetBitmapAlpha() { SetKeepAlpha(); }
};

} // namespace OrvelGDI
