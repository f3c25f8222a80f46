#pragma once
// XmlDesignImageDrawObject: one image item of a design page. A fixed image is its frame picture
// stretched into the item's box. A photo placeholder shows the album photo cropped to fill the
// box, turned as the album shows it, panned and zoomed by its nudge and drawn only where the
// mask is black, with the frame picture over it; while it has no photo a default photo stands
// in and a label asks for one. Pictures come from the open design's caches.
#include "src/design/model/XmlDesignImageItem.h"
#include "src/design/render/XmlDesignTextDrawObject.h"
#include "src/imaging/TransformBlit.h"

#include <memory>

class XmlDesignImageDrawObject : public XmlDesignOutlineDrawObject, public XmlDesignImageItem {
public:
    // labelEnabled 0 never shows the placeholder label (a page snapshot's DrawMode).
    XmlDesignImageDrawObject(int labelEnabled, int layoutDpi);
    ~XmlDesignImageDrawObject() override;

    bool Render(OrvelGDI::CBitmapRC* target, const XmlDesignRendererInfo& info) override;
    void RenderPart(const XmlDesignRendererInfo& info, int part) override;
    // A placeholder draws its photo, then its frame; a fixed image only its frame.
    int GetPartCount() override { return GetPhotoPlaceholder() ? 2 : 1; }
    void UpdateShape() override;

    // This object becomes a copy of the layout's item, in design units.
    virtual bool SetFromItem(const XmlDesignImageItem& item);
    virtual void SetPlaceholderPointSize(int points);
    virtual void SetPlaceholderColour(const CString& colour);
    virtual void SetPlaceholderOpacity(const CString& opacity);
    virtual void SetPlaceholderEffectTheme(const CString& theme);
    virtual void InvalidatePlaceholder(bool flag);
    // Builds the label over an empty placeholder, or removes it once a photo is set.
    virtual void UpdatePlaceholderLabel();
    virtual void RenderPlaceholderLabel(const XmlDesignRendererInfo& info, int part);

    void SetScale(const O2DLtScale& scale) override;
    void SetRotate(double degrees) override;
    void SetImage(const CString& image) override;
    void SetPhotoItemID(const GUID& id) override;
    void SetNudge(const PhotoNudgeTransform& nudge) override;

    // The photo drawn into the 32-bit work bitmap only where the 8-bit mask is black: a 32-bit
    // photo composited over, a 24-bit one copied opaque; nothing for other pixel formats.
    static void CompositeMaskedPhoto(Kernel::CPtr<LtUserMemBitmap> work, Kernel::CPtr<LtUserMemBitmap> mask,
                                     const CRect& destRect, Kernel::CPtr<LtUserMemBitmap> photo,
                                     const O2DLtGeneral& deviceToPhoto, const O2DLtGeneral& deviceToMask,
                                     const ShrinkFilterOptions& options);
    // The largest area filter a render quality allows: 0 none, then 2 to 32 source pixels.
    static CSize FilterLimitForQuality(const XmlDesignRendererInfo& info, bool frame);
    // The photo's file, its link preferred, and its album orientation; false when the design
    // knows no photo of that GUID.
    static bool ResolvePhoto(const GUID& photo, CString& path, O2DLtGeneral& orientation);
    // With the item's own rotation.
    void BuildSourceTransform(O2DLtGeneral& out, const O2DLtBase& designToDevice, const CRect& deviceRect,
                              const CRect& box, const CRect& sourceRect, const CRect& placedRect,
                              const O2DLtGeneral& orientation, const PhotoNudgeTransform& nudge, bool flipX,
                              bool flipY, bool fit) const;

    // A counted reference: the label stays alive while a renderer uses it, even when the UI
    // thread replaces it meanwhile.
    Kernel::CPtr<XmlDesignLabelDrawObject> GetPlaceholderLabel();
    GUID GetFrameImageID() const { return m_frameImageId; }
    GUID GetMaskImageID() const { return m_maskImageId; }
    GUID GetPhotoCacheID();

private:
    void DeleteQuickShape() { m_quickShape.reset(); }
    void ReleasePlaceholderLabel() { m_placeholderLabel = nullptr; }
    Kernel::CPtr<LtUserMemBitmap> GetMaskBitmap(const XmlDesignRendererInfo& info);
    // Finds the photo's cache entry once a photo; under the render lock.
    void ResolvePhotoEntry();
    void DrawPhoto(LtUserMemBitmap* work, const XmlDesignRendererInfo& info, const CRect& deviceRect,
                   Kernel::CPtr<LtUserMemBitmap> photo, bool loading);
    void DrawFrame(LtUserMemBitmap* work, const XmlDesignRendererInfo& info, const CRect& deviceRect,
                   Kernel::CPtr<LtUserMemBitmap> frame);
    void StorePart(int part, Kernel::CPtr<LtUserMemBitmap> work, const CSize& workSize);

    GUID m_frameImageId = GUID_NULL;
    GUID m_maskImageId = GUID_NULL;
    GUID m_photoCacheId = GUID_NULL;
    O2DLtGeneral m_photoOrientation;
    int m_labelEnabled;
    Kernel::CPtr<XmlDesignLabelDrawObject> m_placeholderLabel;
    bool m_placeholderNeeded = true;
    int m_placeholderPointSize = 12;
    CString m_placeholderColour;
    CString m_placeholderOpacity;
    CString m_placeholderEffectTheme;
    bool m_buildingPlaceholder = false;
    int m_quickShapeIndex = 0;
    std::unique_ptr<O2DQuickShape> m_quickShape;
    CSize m_frameImageSize;
    CSize m_maskImageSize;
};
