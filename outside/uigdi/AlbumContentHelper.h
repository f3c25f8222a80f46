#pragma once
// UiGdi::AlbumGdiHelper: the framework's fills of a renderer's surface, in framework units.
// UiGdi::AlbumContentHelper: what an album window's items are drawn with: the pictures it loads
// once, the colours of the window, of a selected, hovered and focused cell and of a plain cell's
// frame, and how wide that frame is.
#include "outside/gdi/RenderContext.h"
#include "platform/gdi/GdiTypes.h"

namespace UiGdi {

// A rectangle in framework units as pixels: its corner and its size each divided, halves up.
CRect UnitsToPixels(const CRect& units, int unitsPerPixel);
CRect PixelsToUnits(const CRect& pixels, int unitsPerPixel);

class AlbumGdiHelper {
public:
    explicit AlbumGdiHelper(int unitsPerPixel = 1000) : m_gdiUnitsPerPixel(unitsPerPixel > 0 ? unitsPerPixel : 1) {}
    virtual ~AlbumGdiHelper() = default;

    // Fills the rectangle with an opaque colour.
    void Clear(OrvelGDI::CBitmapRC* rc, const CRect& units, COLORREF colour) const;
    // Fills the four strips along the rectangle's edges, thickness wide: the top and bottom ones
    // in one colour, the left and right ones in the other, each clipped.
    void ClearBorder(OrvelGDI::CBitmapRC* rc, const CRect& units, const CSize& thickness, COLORREF topBottom,
                     COLORREF leftRight, const CRect& clip) const;
    int GetGdiUnitsPerPixel() const { return m_gdiUnitsPerPixel; }

private:
    int m_gdiUnitsPerPixel;
};

class AlbumContentHelper : public AlbumGdiHelper {
public:
    AlbumContentHelper(int flags, int unitsPerPixel);
    ~AlbumContentHelper() override;

    virtual void CreateBitmaps() {}
    virtual void TidyBitmaps() {}
    // Takes the colours from the system's again.
    virtual void UpdateColours();

    int GetFlags() const { return m_flags; }
    int GetUPP() const { return m_unitsPerPixel; }
    // Pixels between a cell's edge and its contents, where its frame is drawn.
    int GetFrameWidth() const { return m_frameWidth; }
    void SetWindowColour(COLORREF colour) { m_windowColour = colour; }
    COLORREF GetWindowColour() const { return m_windowColour; }
    COLORREF GetSelectedColour() const { return m_selectedColour; }
    COLORREF GetHoverColour() const { return m_hoverColour; }
    COLORREF GetFocusColour() const { return m_focusColour; }
    COLORREF GetBorderShadowColour() const { return m_borderShadowColour; }

private:
    int m_flags;
    int m_unitsPerPixel;
    int m_frameWidth = 4;
    COLORREF m_windowColour = RGB(255, 255, 255);
    COLORREF m_selectedColour = RGB(51, 153, 255);
    COLORREF m_hoverColour = RGB(160, 200, 240);
    COLORREF m_focusColour = RGB(0, 0, 0);
    COLORREF m_borderShadowColour = RGB(160, 160, 160);
};

} // namespace UiGdi
