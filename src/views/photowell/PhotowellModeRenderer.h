#pragma once
// PhotowellModeRenderer: paints a photowell-family mode into the view's back buffer (background,
// then every visible cell from the last to the first, then the tool's feedback) and copies the
// repainted area to the window in one transfer, so the screen never shows a half-drawn grid.
#include "outside/2d/O2DLt.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/Shadow.h"
#include "src/views/AlbumModeRenderer.h"

class PhotowellMode;
class PhotowellModeItem;

class PhotowellModeRenderer : public AlbumModeRenderer {
public:
    static constexpr int ShadowSize = 5;

    PhotowellModeRenderer(CWnd* view, PhotowellMode* mode);

    void Draw(CDC* dc) override;
    virtual void DrawItems(const CRect& update);
    virtual void DrawItem(PhotowellModeItem* item, const CRect& cell, const CRect& update, LtUserMemBitmapPtr target);
    virtual void DrawThumbnail(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                               LtUserMemBitmapPtr target);
    virtual void DrawVideoMarker(PhotowellModeItem* item, const CRect& cell, const CRect& picture, const CRect& update,
                                 LtUserMemBitmapPtr target);
    virtual void DrawRating(PhotowellModeItem* item, const CRect& cell, const CRect& update, LtUserMemBitmapPtr target);
    virtual void EraseBackground(const CRect& update);
    virtual void DrawItemContent(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                 LtUserMemBitmapPtr target);
    virtual void DrawSelectionFrame(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                    LtUserMemBitmapPtr target);
    virtual void DrawCaptions(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                              LtUserMemBitmapPtr target);
    virtual void DrawBadges(PhotowellModeItem* item, const CRect& cell, const CRect& update, LtUserMemBitmapPtr target);
    virtual void DrawCollection(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                LtUserMemBitmapPtr target);
    virtual void DrawEffects(PhotowellModeItem* item, const CRect& cell, const CRect& update, LtUserMemBitmapPtr target);

    PhotowellMode* GetPhotowellMode() const { return m_photowellMode; }
    const Shadow& GetShadow() const { return m_shadow; }

protected:
    LtUserMemBitmapPtr GetBackBuffer() const;
    // The poster of a project's kind, fitted into its place without being enlarged.
    void DrawPoster(PhotowellModeItem* item, const CRect& place, const CRect& update, LtUserMemBitmapPtr target);
    // Area filtering costs too much while the view moves: scrolling, sizing, a busy tool or an
    // animation of the item turn it off.
    BOOL WantsQuality(PhotowellModeItem* item, BOOL countEffects) const;

private:
    PhotowellMode* m_photowellMode;
    Shadow m_shadow;
};

// Places the picture in the rectangle (moved by the cell origin) through the item's transform:
// the transform maps the rectangle's pixels to the picture's. FALSE with the failure flag set when
// the placement cannot be computed.
BOOL ComputeThumbnailTransform(const CPoint& cellOrigin, const CRect& picture, const O2DLtGeneral& itemTransform,
                               LtUserMemBitmap* bitmap, O2DLtGeneral& transform, BOOL& failed);
// A badge of 32 bits is blended by its alpha, scaled onto the place; others are copied as they are.
void DrawBadge(LtUserMemBitmap* target, LtUserMemBitmap* picture, const CRect& place, const CRect& update);
// Draws a 24-bit picture copied or a 32-bit one blended into the target rectangle; with quality
// the picture is area-filtered when it shrinks, by whole pixel steps. A target size without area
// draws nothing and succeeds; FALSE when the drawing failed.
BOOL DrawScaledThumbnail(LtUserMemBitmap* destination, LtUserMemBitmap* picture, const CRect& target, CSize targetSize,
                         const O2DLtBase& transform, BOOL quality);
