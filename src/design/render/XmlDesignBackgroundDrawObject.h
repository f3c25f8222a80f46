#pragma once
// XmlDesignBackgroundDrawObject: a design page's background, drawn straight into the page under
// everything else: the library picture scaled to cover the page, else its colour, else white.
// The picture resampled for the page's device size is kept, so a page drawn again at the same
// size only copies pixels.
#include "platform/core/Guid.h"
#include "src/design/model/XmlDesignBackground.h"
#include "src/design/render/XmlDesignDrawObject.h"

#include <atomic>

class XmlDesignBackgroundDrawObject : public XmlDesignDrawObject, public XmlDesignBackground {
public:
    explicit XmlDesignBackgroundDrawObject(int layoutDpi);
    ~XmlDesignBackgroundDrawObject() override;

    // Always paints and returns true; the picture is decoded at once when it is not yet.
    bool Render(OrvelGDI::CBitmapRC* target, const XmlDesignRendererInfo& info) override;
    void RenderPart(const XmlDesignRendererInfo& info, int part) override;
    int GetPartCount() override { return 1; }
    void GetGeometry(O2DDblQuad* frame, O2DDblQuad* shape, O2DDblQuad* extent, O2DDblQuad* bounds,
                     O2DLtGeneral* transform) override;
    void UpdateShape() override {}
    // Copies the library background and resolves its picture.
    virtual bool AssignFrom(const XmlObject& background);

    void SetImage(const CString& name) override;
    void SetColour(const CString& name) override;

    // The same painting into a bitmap of the program's (24 or 32 bits).
    void PaintInto(LtUserMemBitmap* target, const XmlDesignRendererInfo& info);

    const GUID& GetImageId() const { return m_imageId; }
    const CSize& GetImageSize() const { return m_imageSize; }
    // How many times the picture was resampled for a device size.
    int GetResampleCount() const { return m_resamples.load(); }

private:
    Kernel::CPtr<LtUserMemBitmap> Prescaled(const Kernel::CPtr<LtUserMemBitmap>& picture, const CRect& sourceRect,
                                            const CRect& deviceRect, int mode);

    GUID m_imageId{};
    CSize m_imageSize;
    // The canvas and the page gallery draw the same page on two threads: the kept picture is
    // looked at and replaced by one at a time.
    std::mutex m_prescaledLock;
    int m_prescaledMode = 0;
    Kernel::CPtr<LtUserMemBitmap> m_prescaledBitmap;
    GUID m_prescaledImageId{};
    CRect m_prescaledSourceRect;
    CRect m_prescaledDeviceRect;
    std::atomic<int> m_resamples{0};
};
