#pragma once
// Draw objects: each element of a design page (background, text, title, photo, calendar) draws
// itself in two stages. It renders, part by part, into a cached 32-bit bitmap of its own in
// device pixels with its layer effects applied, which does not depend on where it stands; then
// it composites that bitmap into the page at its place. Only a changed object renders again.
// A draw object is also a model object of the design (it derives from its model class), and
// IXmlDesign answers with that model part.
#include "outside/2d/O2DDblQuad.h"
#include "outside/2d/O2DLt.h"
#include "outside/2d/O2DOutline.h"
#include "outside/2d/O2DQuickShape.h"
#include "outside/burn/XmlObject.h"
#include "outside/gdi/GDIBrush.h"
#include "outside/gdi/RenderContext.h"
#include "outside/raster/LayerEffects.h"
#include "src/design/render/XmlDesignRendererInfo.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <memory>
#include <mutex>

class XmlTransform;
class XmlDesignItemRoot;
class XmlDesignText;

class IXmlDesign {
public:
    // The object's model part of each kind, or null.
    virtual XmlTransform* GetTransform() const;
    virtual XmlTransform* GetTransform();
    virtual XmlDesignItemRoot* GetItemRoot() const;
    virtual XmlDesignItemRoot* GetItemRoot();
    virtual XmlDesignText* GetText() const;
    virtual XmlDesignText* GetText();
    virtual ~IXmlDesign() = default;
};

class XmlDesignDrawObject : public IXmlDesign, public virtual XmlRefCount {
public:
    // Effects beyond the part bitmap are shrunk at most this many times.
    static constexpr int EffectsFitDepth = 20;

    explicit XmlDesignDrawObject(int layoutDpi);
    ~XmlDesignDrawObject() override;
    XmlDesignDrawObject(const XmlDesignDrawObject&) = delete;
    XmlDesignDrawObject& operator=(const XmlDesignDrawObject&) = delete;

    // Every part, then the composite.
    virtual bool Render(OrvelGDI::CBitmapRC* target, const XmlDesignRendererInfo& info);
    // The cached bitmap blended into the target at the object's device place; false without a
    // cached bitmap or for a target that is neither 24 nor 32 bits.
    virtual bool Composite(OrvelGDI::CBitmapRC* target, const XmlDesignRendererInfo& info);
    virtual void RenderPart(const XmlDesignRendererInfo& info, int part) = 0;
    virtual int GetPartCount() = 0;
    // A false flag never clears a set mark.
    virtual void InvalidateRender(bool flag);
    virtual void InvalidateShape(bool flag);
    // Design coordinates after the full placement; only the non-null ones are filled.
    virtual void GetGeometry(O2DDblQuad* frame, O2DDblQuad* shape, O2DDblQuad* extent, O2DDblQuad* bounds,
                             O2DLtGeneral* transform) = 0;
    virtual void GetBounds(CRect* frame, CRect* shape, CRect* extent, CRect* bounds);
    virtual void GetItemTransform(O2DLtGeneral* transform);
    virtual void UpdateShape() = 0;

    // The same blend into a bitmap of the program's: what Composite does once it has the target.
    bool CompositeInto(LtUserMemBitmap* target, const XmlDesignRendererInfo& info);

    void SetLayerEffects(const CLayerEffects& effects);
    const CLayerEffects& GetLayerEffects() const { return m_layerEffects; }
    Kernel::CPtr<LtUserMemBitmap> GetCachedBitmap();
    int GetLayoutDpi() const { return m_layoutDpi; }
    bool IsRenderNeeded();
    bool IsShapeNeeded();

    // The render context's pixels as a bitmap of the program's sharing them; null when it has none.
    static Kernel::CPtr<LtUserMemBitmap> WrapTarget(OrvelGDI::CBitmapRC& target);
    // The part of the source resized to the size transform gives it, under the decode lock.
    static void ResampleBitmapRect(Kernel::CPtr<LtUserMemBitmap> source, const CRect* sourceRect,
                                   const O2DLtBase* transform, int resampleMode, Kernel::CPtr<LtUserMemBitmap>* out);
    // The part of the source through the transform with the deformer's resample option.
    static void DeformBitmap(Kernel::CPtr<LtUserMemBitmap> source, const CRect* sourceRect, const O2DLtBase* transform,
                             int resampleOption, Kernel::CPtr<LtUserMemBitmap>* out);

protected:
    // Runs the layer effects over a rendered part and keeps the result: part 0 replaces the cached
    // bitmap, later parts are composited over it.
    void ApplyEffectsAndStore(const XmlDesignRendererInfo& info, int part, OrvelGDI::CBitmapRC* partTarget);
    void FitEffectsScale(CLayerEffects& effects, const CRect& content, const CRect& bitmapRect, int depth);

    std::recursive_mutex m_renderLock;
    std::recursive_mutex m_shapeLock;
    bool m_renderNeeded = true;
    bool m_shapeNeeded = true;
    CLayerEffects m_layerEffects;
    int m_layoutDpi;
    Kernel::CPtr<LtUserMemBitmap> m_cachedBitmap;
};

// A draw object whose shape is an outline: texts, titles, photo placeholders and calendars. The
// outline is filled with the object's brush, stroked with its pen and placed by its transform.
class XmlDesignOutlineDrawObject : public XmlDesignDrawObject {
public:
    explicit XmlDesignOutlineDrawObject(int layoutDpi);
    ~XmlDesignOutlineDrawObject() override;

    void RenderPart(const XmlDesignRendererInfo& info, int part) override;
    int GetPartCount() override { return 1; }
    void InvalidateShape(bool flag) override;
    void GetGeometry(O2DDblQuad* frame, O2DDblQuad* shape, O2DDblQuad* extent, O2DDblQuad* bounds,
                     O2DLtGeneral* transform) override;
    void UpdateShape() override {}
    virtual void InvalidateMargins(bool flag);
    virtual void UpdateMargins();
    // New paint objects the caller deletes: by default an opaque fill of colour 255 and no line.
    virtual OrvelGDI::CGDIBrush* CreateBrush(const XmlDesignRendererInfo& info, int part, const CRect& itemRect);
    virtual OrvelGDI::CGDIPen* CreatePen(const XmlDesignRendererInfo& info, int part);

    // Takes ownership; the previous outline is freed.
    void SetOutline(O2DOutline* outline);
    O2DOutline* GetOutline() { return m_outline.get(); }
    void ReleaseOutline() { SetOutline(nullptr); }
    // How many parts were really drawn into a part bitmap: what a repeated render must not grow.
    int GetPartsDrawn() const { return m_partsDrawn; }

protected:
    bool ComputeRenderGeometry(const XmlDesignRendererInfo& info, O2DOutline& outline, O2DLtGeneral& transform,
                               CRect& itemRect, CRect& deviceRect);
    CRect ExpandForEffects(const CRect& rect) const;
    // The shape of that index in the 2D library's quick shapes; null outside the library.
    static std::unique_ptr<O2DQuickShape> MakeQuickShape(int index);
    // When the shape is due: the shape spread over the item's rectangle becomes the outline, and
    // without a shape there is none (so nothing is drawn).
    void UpdateQuickShapeOutline(const O2DQuickShape* shape);
    // Under the render lock: whether a render is due and can be drawn, with the object's device
    // rectangle and the size of its part bitmaps.
    bool RenderDue(const XmlDesignRendererInfo& info, CRect& deviceRect, CSize& partSize);
    // The item's size moved so its centre is at the origin, then scaled.
    O2DLtGeneral CentringTransform() const;

    std::unique_ptr<O2DOutline> m_outline;
    bool m_marginsNeeded = true;
    O2DDblRect m_margins;
    int m_partsDrawn = 0;
};

// The designs' rounding of a double rectangle out to whole units.
CRect CeilRect(const O2DDblRect& rect);
