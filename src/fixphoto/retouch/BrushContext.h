#pragma once
// BrushContext: the drawing surface of one retouch stroke. The brush paints into a transparent
// 32-bit paint layer the size of the photo; after each brush operation only the changed area is
// recomposited, always starting again from the snapshot taken when the stroke began, so going
// over one spot twice in a stroke does not double it: the layer's coverage decides. The result
// is written into the output, the picture the studio shows. A renderer makes one context and
// uses it only under its render lock.
#include "outside/kernel/RefCount.h"
#include "src/drawengine/Brush.h"
#include "src/drawengine/WinPaintContext.h"
#include "src/fixphoto/retouch/BrushBlendMode.h"
#include "src/imaging/LtUserMemBitmap.h"

class BrushContext : public WinPaintContext, public Kernel::CRefCount {
public:
    // Which area a composite works on.
    enum Area { kAreaNone = 0, kAreaBrushChange = 1, kAreaDirty = 2 };
    // Brush positions are image pixels times this: four bits below the pixel.
    static constexpr int kBrushUnitsPerPixel = 16;

    BrushContext() = default;
    ~BrushContext() override = default;

    // The layer blend of the area onto the output; the area worked on (empty for kAreaNone).
    virtual CRect Composite(int area);
    // The smooth-skin blend: the mask source (the blurred photo) mixed into source where the
    // paint layer covers, written into the output; the area worked on.
    virtual CRect CompositeMask(LtUserMemBitmap* source, LtUserMemBitmap* maskSource, int area);

    // First binding: a cleared paint layer of the source's size and the 1/16-pixel transform.
    void Attach(LtUserMemBitmap* source, LtUserMemBitmap* output);
    // Binding for a new stroke; with clear set the previous stroke's paint is wiped. A source
    // of another size (a crop between strokes) gets a new paint layer of its own size.
    void Reattach(LtUserMemBitmap* source, LtUserMemBitmap* output, BOOL clear);

    void SetBrush(Brush* brush);
    Brush* GetStrokeBrush() const { return m_brush.GetPtr(); }
    void SetOpacity(int opacity) { m_opacity = opacity; }
    int GetOpacity() const { return m_opacity; }
    void SetBlendMode(const BrushBlendMode& mode) { m_mode.Assign(mode); }
    const BrushBlendMode& GetBlendMode() const { return m_mode; }

    // What the brush's latest operation changed, in image pixels.
    CRect GetBrushChangedRect() const;
    void AccumulateDirty();
    void SetDirtyRect(const CRect& rect) { m_dirty = rect; }
    const CRect& GetDirtyRect() const { return m_dirty; }
    // Drops scratch, output and snapshot; the paint layer, its target and the brush stay.
    void ReleaseImages();

    LtUserMemBitmap* GetSource() const { return m_source.GetPtr(); }
    LtUserMemBitmap* GetOutput() const { return m_output.GetPtr(); }
    LtUserMemBitmap* GetPaintLayer() const { return m_paintLayer.GetPtr(); }
    LtUserMemBitmap* GetScratch() const { return m_scratch.GetPtr(); }

    // Keeps a scratch of at least w x h, made 30 percent larger when it has to grow so that a
    // growing brush does not reallocate on every operation.
    void EnsureScratch(int w, int h);

    // The smooth-skin mix of mask source into destination inside rect (destination pixels),
    // under the coverage's alpha at the pixels the transform maps rect to.
    static void MaskBlend(LtUserMemBitmap* destination, LtUserMemBitmap* maskSource, LtUserMemBitmap* coverage,
                          const CRect& rect, const O2DLtGeneral& transform);

private:
    CRect SelectArea(int area) const;
    void MakePaintLayer(int width, int height);
    // Copies the source's area into the scratch and gives the scratch-to-image transform;
    // false when there is nothing to composite.
    bool PrepareScratch(LtUserMemBitmap* source, const CRect& area, O2DLtGeneral& transform);
    void LayerBlend(const CRect& scratchRect, const O2DLtGeneral& transform);
    void WriteScratch(const CRect& area);

    BrushBlendMode m_mode;
    Kernel::CPtr<LtUserMemBitmap> m_paintLayer;
    Kernel::CPtr<LtUserMemBitmap> m_scratch;
    Kernel::CPtr<LtUserMemBitmap> m_output;
    Kernel::CPtr<LtUserMemBitmap> m_source;
    // The paint layer's pixels as the drawing engine's target.
    Kernel::CPtr<Kernel::CBaseBitmap> m_paintTarget;
    Kernel::CPtr<Brush> m_brush;
    CRect m_dirty;
    int m_opacity = 255;
};
