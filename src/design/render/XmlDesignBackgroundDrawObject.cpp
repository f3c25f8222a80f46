/*
 * Turns a background's image and colour names into pixels on a page. SetImage resolves the image
 * name to a cache id and a size in design units; PaintInto, called by Render or directly, uses
 * both to find which part of the picture covers the page and copies it to the target. A missing
 * picture or colour drops through to the next choice instead of failing. Prescaled holds one
 * resampled copy behind its own lock, apart from the render lock that RenderPart takes.
 */
#include "src/design/render/XmlDesignBackgroundDrawObject.h"

#include "outside/burn/BackgroundDrawObject.h"
#include "outside/burn/XmlColour.h"
#include "outside/burn/XmlImage.h"
#include "src/design/wizard/DesignUnits.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"

#include <cmath>

XmlDesignBackgroundDrawObject::XmlDesignBackgroundDrawObject(int layoutDpi) : XmlDesignDrawObject(layoutDpi) {}

XmlDesignBackgroundDrawObject::~XmlDesignBackgroundDrawObject() = default;

bool XmlDesignBackgroundDrawObject::AssignFrom(const XmlObject& background)
{
    if (const auto* model = dynamic_cast<const XmlDesignBackground*>(&background))
        XmlDesignBackground::operator=(*model);
    // The assignment above does not look up the picture, so both setters run again on this object
    // to resolve its id and mark the drawing stale. An argument of another type skips the copy,
    // yet the setters still run on the present names.
    SetImage(CString(GetImage()));
    SetColour(CString(GetColour()));
    return true;
}

void XmlDesignBackgroundDrawObject::SetImage(const CString& name)
{
    XmlDesignBackground::SetImage(name);
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    const XmlImage* image =
        wizard && wizard->GetImagesDir() ? dynamic_cast<XmlImage*>(wizard->GetImagesDir()->GetObjectFromName(name)) : nullptr;
    XmlDesignSyncBitmapCache* cache = wizard ? wizard->GetBackgroundCache() : nullptr;
    // Cleared before the lookup, so a name that resolves to nothing leaves a null id, which
    // PaintInto takes as no picture.
    m_imageId = GUID{};
    GUID id{};
    if (image && cache && !image->GetImage().IsEmpty() &&
        cache->GetItemIDFromLiteralPath(cache->GetResLoc().LiteralPath(image->GetImage()), id))
        m_imageId = id;
    if (m_imageId != GUID{}) {
        const CSize pixels = cache->GetItemDim(m_imageId);
        double cx = pixels.cx, cy = pixels.cy;
        // The cache counts pixels, taken here as 96 to the inch: a picture 960 pixels wide becomes
        // ten inches of design units. PaintInto applies the inverse scale to get back to pixels.
        MakeUnitScale(96, DesignUnitsPerInch).ApplyTo(cx, cy);
        m_imageSize = CSize(static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy)));
    }
    InvalidateRender(true);
    InvalidateShape(true);
}

void XmlDesignBackgroundDrawObject::SetColour(const CString& name)
{
    XmlDesignBackground::SetColour(name);
    InvalidateRender(true);
}

void XmlDesignBackgroundDrawObject::RenderPart(const XmlDesignRendererInfo&, int)
{
    UpdateShape();
    std::lock_guard<std::recursive_mutex> hold(m_renderLock);
    m_renderNeeded = false;
}

void XmlDesignBackgroundDrawObject::GetGeometry(O2DDblQuad* frame, O2DDblQuad* shape, O2DDblQuad* extent,
                                                O2DDblQuad* bounds, O2DLtGeneral* transform)
{
    const O2DDblQuad quad(O2DDblRect(0, 0, m_imageSize.cx, m_imageSize.cy));
    for (O2DDblQuad* out : {frame, shape, extent, bounds})
        if (out)
            *out = quad;
    if (transform)
        *transform = O2DLtGeneral();
}

bool XmlDesignBackgroundDrawObject::Render(OrvelGDI::CBitmapRC* target, const XmlDesignRendererInfo& info)
{
    RenderPart(info, 0);
    if (target)
        if (Kernel::CPtr<LtUserMemBitmap> wrapped = WrapTarget(*target))
            PaintInto(wrapped.GetPtr(), info);
    return true;
}

Kernel::CPtr<LtUserMemBitmap> XmlDesignBackgroundDrawObject::Prescaled(const Kernel::CPtr<LtUserMemBitmap>& picture,
                                                                      const CRect& sourceRect, const CRect& deviceRect,
                                                                      int mode)
{
    std::lock_guard<std::mutex> hold(m_prescaledLock);
    // One entry is kept, and a difference in mode, picture or either rectangle replaces it. A
    // failed resample stores a null bitmap, which this test treats as a miss, so the next call
    // tries again. The lock is held while resampling, so a second thread asking for the same size
    // waits and then shares the result.
    if (m_prescaledBitmap && m_prescaledMode == mode && m_prescaledImageId == m_imageId &&
        m_prescaledSourceRect == sourceRect && m_prescaledDeviceRect == deviceRect)
        return m_prescaledBitmap;
    const O2DLtGeneral toDevice(sourceRect, deviceRect);
    Kernel::CPtr<LtUserMemBitmap> made;
    if (mode == 3)
        ResampleBitmapRect(picture, &sourceRect, &toDevice, CRF_QUALITY, &made);
    else
        DeformBitmap(picture, &sourceRect, &toDevice, mode, &made);
    ++m_resamples;
    m_prescaledBitmap = made;
    m_prescaledImageId = m_imageId;
    m_prescaledSourceRect = sourceRect;
    m_prescaledDeviceRect = deviceRect;
    m_prescaledMode = mode;
    return made;
}

void XmlDesignBackgroundDrawObject::PaintInto(LtUserMemBitmap* target, const XmlDesignRendererInfo& info)
{
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    const CRect& deviceRect = info.GetDeviceRect();
    const XmlColour* colour =
        wizard && wizard->GetColoursDir() ? dynamic_cast<XmlColour*>(wizard->GetColoursDir()->GetObjectFromName(GetColour()))
                                          : nullptr;
    bool painted = false;
    XmlDesignSyncBitmapCache* cache = wizard ? wizard->GetBackgroundCache() : nullptr;
    Kernel::CPtr<LtUserMemBitmap> picture;
    bool placeholder = false;
    CRect used, covered;
    if (m_imageId != GUID{} && cache && cache->GetBitmap(m_imageId, info.GetCancelEvent(), FALSE, picture, placeholder) &&
        picture && picture->IsValid() &&
        BackgroundDrawObject::GetLogicalImagePageCoverage(info.GetDesignSize(), info.GetDesignRect(), m_imageSize, used,
                                                          covered)) {
        const CRect sourceRect = O2DLtScale(96.0 / DesignUnitsPerInch).ApplyTo(used);
        const CRect coveredDevice = info.GetDesignToDevice().ApplyTo(covered);
        // The copy functions take a map from target pixels back to source pixels, hence the device
        // rectangle first.
        O2DLtGeneral copy(coveredDevice, sourceRect);
        Kernel::CPtr<LtUserMemBitmap> source = picture;
        if (info.GetResampleMode() != 0) {
            // The rectangle is moved to the origin, so the kept bitmap depends on the covered size
            // and not on its position. What is left is a shift: with the device rectangle's left
            // at 40, target column 40 reads column 0.
            source = Prescaled(picture, sourceRect, CRect(CPoint(0, 0), coveredDevice.Size()), info.GetResampleMode());
            copy = O2DLtGeneral(O2DLtTranslate(-deviceRect.left, -deviceRect.top));
        }
        // A resample that gave nothing counts as 0 bits, matches no copy and leaves painted false,
        // so the colour is used.
        const int from = source ? source->GetBitsPerPixel() : 0, to = target->GetBitsPerPixel();
        const ShrinkFilterOptions options;
        if (from == 32 && to == 32)
            TransformCopy32(target, deviceRect, source.GetPtr(), copy, options);
        else if (from == 32 && to == 24)
            TransformCopy32To24(target, deviceRect, source.GetPtr(), copy, options);
        else if (from == 24 && to == 32)
            TransformCopy24To32(target, deviceRect, source.GetPtr(), copy, options);
        else if (from == 24 && to == 24)
            TransformCopy24(target, deviceRect, source.GetPtr(), copy, options);
        painted = from == 24 || from == 32;
    }
    const auto fill = [&](AlphaColorRef value) {
        if (target->GetBitsPerPixel() == 32)
            FillRect32(target, &deviceRect, value);
        else
            FillRect24(target, &deviceRect, value & 0xFFFFFF);
    };
    if (!painted && colour) {
        // Forces full alpha, 0x336699 becoming 0xFF336699; for a 24-bit target fill masks the top
        // byte off again.
        fill(colour->GetColour() | 0xFF000000u);
        painted = true;
    }
    if (!painted)
        fill(0xFFFFFFFFu);
}
