/*
 * Draws one picture item of a design page into a cached bitmap, then puts that bitmap and the
 * placeholder label onto the page. Setters store a value and mark what is out of date; RenderPart
 * does the drawing: it refreshes shape and label, finds the photo's cache entry, samples the
 * part's picture into a cleared work bitmap and merges that into m_cachedBitmap. Parts must come
 * in ascending order, because part 0 replaces the cache and later parts are composited over it.
 * m_shapeLock guards the label, m_renderLock the photo entry and the drawing; where both are
 * needed, m_renderLock is taken first.
 */
#include "src/design/render/XmlDesignImageDrawObject.h"

#include "outside/burn/XmlImage.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/design/model/XmlDesignPage.h"
#include "src/design/render/ImagePlacement.h"
#include "src/design/wizard/DesignUnits.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/MaskAccessor.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"

#include <cmath>

namespace {

// 72000 design units and 96 bitmap pixels to the inch give 750 units a pixel, so an 800 x 600
// bitmap counts as 600000 x 450000 units.
constexpr int UnitsPerBitmapPixel = 72000 / 96;

CSize ToUnits(const CSize& pixels)
{
    return CSize(pixels.cx * UnitsPerBitmapPixel, pixels.cy * UnitsPerBitmapPixel);
}

// A null bitmap gives an empty size, so callers need no check of their own.
CSize PixelSize(const LtUserMemBitmap* bitmap)
{
    return bitmap ? CSize(bitmap->GetWidth(), bitmap->GetHeight()) : CSize();
}

// Null when the pixels cannot be allocated; RenderPart and StorePart both cope with that.
Kernel::CPtr<LtUserMemBitmap> ClearedBitmap(const CSize& size)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    if (!bitmap->Create(size, 32, 1, 1))
        return nullptr;
    FillRect32(bitmap.GetPtr(), nullptr, 0);
    return bitmap;
}

// The size a source bitmap is drawn at on the device: the whole bitmap through the inverse of
// the transform that samples it. The area filter compares the two.
CRect DrawnSize(const O2DLtGeneral& deviceToSource, const CSize& sourcePixels)
{
    CRect drawn = deviceToSource.GetInverse().ApplyTo(CRect(0, 0, sourcePixels.cx, sourcePixels.cy));
    // A mirroring or turning transform can swap the edges; normalizing keeps width and height from
    // going negative.
    drawn.NormalizeRect();
    return drawn;
}

// Null when no design is open, the name is unknown, or the name belongs to an object that is not
// an XmlImage, which the dynamic_cast filters out.
XmlImage* FindImage(const CString& name)
{
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    XmlObjectDir* images = wizard ? wizard->GetImagesDir() : nullptr;
    return images ? dynamic_cast<XmlImage*>(images->GetObjectFromName(name)) : nullptr;
}

// Turns a picture's name into the cache's id for it, by way of the literal path under the cache's
// own resource location. An empty name or a failed lookup gives GUID_NULL, which the rest of the
// class reads as "no such picture".
GUID CacheEntry(XmlDesignSyncBitmapCache& cache, const CString& name)
{
    GUID id = GUID_NULL;
    if (!name.IsEmpty() && cache.GetItemIDFromLiteralPath(cache.GetResLoc().LiteralPath(name), id))
        return id;
    return GUID_NULL;
}

} // namespace

XmlDesignImageDrawObject::XmlDesignImageDrawObject(int labelEnabled, int layoutDpi)
    : XmlDesignOutlineDrawObject(layoutDpi), m_labelEnabled(labelEnabled)
{
    // Needs m_quickShapeIndex, which its default initializer has already set when the body runs.
    m_quickShape = MakeQuickShape(m_quickShapeIndex);
}

XmlDesignImageDrawObject::~XmlDesignImageDrawObject()
{
    DeleteQuickShape();
    ReleasePlaceholderLabel();
}

// The assignment copies the fields as they stand, still in layout units. Position and size are
// then read again from the source item and overwritten with their converted values, so the
// conversion happens once.
bool XmlDesignImageDrawObject::SetFromItem(const XmlDesignImageItem& item)
{
    XmlDesignImageItem::operator=(item);
    const O2DLtGeneral toUnits = MakeUnitScale(GetLayoutDpi(), DesignUnitsPerInch);
    double dx = item.GetTranslate().GetDx(), dy = item.GetTranslate().GetDy();
    toUnits.ApplyTo(dx, dy);
    XmlDesignImageItem::SetTranslate(O2DLtTranslate(dx, dy));
    double width = item.GetDim().cx, height = item.GetDim().cy;
    toUnits.ApplyTo(width, height);
    // Rounded rather than truncated: a converted width of 1234.6 becomes 1235, not 1234.
    GetItemRoot()->SetDim(CSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))));
    // The plain copy carries the image name and photo id but not the cache ids this class derives
    // from them; going through the setters looks up the frame and mask and drops the old photo
    // entry.
    SetImage(CString(item.GetImage()));
    SetPhotoItemID(GUID(item.GetPhotoItemID()));
    InvalidatePlaceholder(true);
    return true;
}

void XmlDesignImageDrawObject::SetPlaceholderPointSize(int points)
{
    m_placeholderPointSize = points;
    InvalidatePlaceholder(true);
}

void XmlDesignImageDrawObject::SetPlaceholderColour(const CString& colour)
{
    m_placeholderColour = colour;
    InvalidatePlaceholder(true);
}

void XmlDesignImageDrawObject::SetPlaceholderOpacity(const CString& opacity)
{
    m_placeholderOpacity = opacity;
    InvalidatePlaceholder(true);
}

void XmlDesignImageDrawObject::SetPlaceholderEffectTheme(const CString& theme)
{
    m_placeholderEffectTheme = theme;
    InvalidatePlaceholder(true);
}

// The flag only accumulates: passing false never withdraws an earlier request.
// UpdatePlaceholderLabel is what clears it.
void XmlDesignImageDrawObject::InvalidatePlaceholder(bool flag)
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    m_placeholderNeeded = m_placeholderNeeded || flag;
}

void XmlDesignImageDrawObject::SetScale(const O2DLtScale& scale)
{
    XmlDesignImageItem::SetScale(scale);
    // The label is placed and turned from the item's geometry, so it goes out of date together
    // with the picture.
    InvalidatePlaceholder(true);
    InvalidateRender(true);
}

void XmlDesignImageDrawObject::SetRotate(double degrees)
{
    XmlDesignImageItem::SetRotate(degrees);
    InvalidatePlaceholder(true);
    InvalidateRender(true);
}

void XmlDesignImageDrawObject::SetImage(const CString& image)
{
    XmlDesignImageItem::SetImage(image);
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    const XmlImage* picture = FindImage(image);
    XmlDesignSyncBitmapCache* itemCache = wizard ? wizard->GetItemImageCache() : nullptr;
    XmlDesignSyncBitmapCache* maskCache = wizard ? wizard->GetMaskCache() : nullptr;
    // Cleared first, so an unknown image or a missing cache leaves no id of the previous picture
    // behind.
    m_frameImageId = GUID_NULL;
    m_maskImageId = GUID_NULL;
    if (picture && itemCache && maskCache) {
        m_frameImageId = CacheEntry(*itemCache, picture->GetImage());
        m_maskImageId = CacheEntry(*maskCache, picture->GetMask());
        // The size is stored in design units and refreshed only when there is an entry; it has
        // meaning only while the matching id is set.
        if (m_frameImageId != GUID_NULL)
            m_frameImageSize = ToUnits(itemCache->GetItemDim(m_frameImageId));
        if (m_maskImageId != GUID_NULL)
            m_maskImageSize = ToUnits(maskCache->GetItemDim(m_maskImageId));
    }
    InvalidateRender(true);
    InvalidateShape(true);
}

void XmlDesignImageDrawObject::SetPhotoItemID(const GUID& id)
{
    XmlDesignImageItem::SetPhotoItemID(id);
    {
        // The renderer thread fills these in under the same lock.
        std::lock_guard<std::recursive_mutex> hold(m_renderLock);
        // Forgetting the entry is what makes ResolvePhotoEntry search again; with the old id kept,
        // the previous photo would go on being drawn. The block ends before InvalidatePlaceholder
        // takes m_shapeLock, so the two locks are not nested here.
        m_photoCacheId = GUID_NULL;
        m_photoOrientation.SetToIdentity();
    }
    InvalidatePlaceholder(true);
    InvalidateRender(true);
    InvalidateShape(true);
}

void XmlDesignImageDrawObject::SetNudge(const PhotoNudgeTransform& nudge)
{
    XmlDesignImageItem::SetNudge(nudge);
    InvalidateRender(true);
    InvalidateShape(true);
}

GUID XmlDesignImageDrawObject::GetPhotoCacheID()
{
    // A GUID is too large to be read in one step, so without the lock a caller could get half of
    // an old id and half of a new one.
    std::lock_guard<std::recursive_mutex> hold(m_renderLock);
    return m_photoCacheId;
}

Kernel::CPtr<XmlDesignLabelDrawObject> XmlDesignImageDrawObject::GetPlaceholderLabel()
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    return m_placeholderLabel;
}

bool XmlDesignImageDrawObject::ResolvePhoto(const GUID& photo, CString& path, O2DLtGeneral& orientation)
{
    // Both outputs are reset before anything can fail, so a caller that gets false holds an empty
    // path and the identity.
    path.Empty();
    orientation.SetToIdentity();
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    AlbumItem* item = photo != GUID_NULL && wizard ? wizard->FindAlbumItem(photo) : nullptr;
    if (!item || !item->GetStatus())
        return false;
    path = item->GetStatus()->GetFileName(TRUE);
    orientation = item->GetDisplayTransform();
    return true;
}

// Quality 1 to 5 gives 2 to the power of that number, so 3 allows 8 x 8. A value outside 0 to 5,
// negative ones included, sets no practical limit. Frames and photos have separate quality
// settings.
CSize XmlDesignImageDrawObject::FilterLimitForQuality(const XmlDesignRendererInfo& info, bool frame)
{
    switch (frame ? info.GetPhotoQuality1() : info.GetPhotoQuality0()) {
    case 0: return CSize(0, 0);
    case 1: return CSize(2, 2);
    case 2: return CSize(4, 4);
    case 3: return CSize(8, 8);
    case 4: return CSize(16, 16);
    case 5: return CSize(32, 32);
    default: return CSize(0x7fffffff, 0x7fffffff);
    }
}

void XmlDesignImageDrawObject::BuildSourceTransform(O2DLtGeneral& out, const O2DLtBase& designToDevice,
                                                    const CRect& deviceRect, const CRect& box, const CRect& sourceRect,
                                                    const CRect& placedRect, const O2DLtGeneral& orientation,
                                                    const PhotoNudgeTransform& nudge, bool flipX, bool flipY,
                                                    bool fit) const
{
    // An item without a transform counts as not rotated. The leading :: below is needed because
    // this member hides the free function of the same name.
    const XmlTransform* transform = GetTransform();
    ::BuildSourceTransform(out, designToDevice, deviceRect, box, sourceRect, placedRect, orientation, nudge, flipX,
                           flipY, fit, transform ? transform->GetRotate() : 0.0);
}

void XmlDesignImageDrawObject::CompositeMaskedPhoto(Kernel::CPtr<LtUserMemBitmap> work,
                                                    Kernel::CPtr<LtUserMemBitmap> mask, const CRect& destRect,
                                                    Kernel::CPtr<LtUserMemBitmap> photo,
                                                    const O2DLtGeneral& deviceToPhoto,
                                                    const O2DLtGeneral& deviceToMask,
                                                    const ShrinkFilterOptions& options)
{
    // Unsuitable bitmaps leave the work bitmap as it was, and the caller is not told.
    if (!work || !photo || !mask || work->GetBitsPerPixel() != 32 || mask->GetBitsPerPixel() != 8)
        return;
    const int depth = photo->GetBitsPerPixel();
    if (depth != 24 && depth != 32)
        return;
    // The mask is sampled through its own transform, so it need not have the photo's resolution or
    // follow its crop.
    const MaskAccessor accessor(mask, deviceToMask);
    TransformCompositeMasked(work.GetPtr(), destRect, photo.GetPtr(), deviceToPhoto, options, accessor);
}

void XmlDesignImageDrawObject::UpdateShape()
{
    // Held across both updates. UpdatePlaceholderLabel locks it again, which works only because
    // the mutex is recursive.
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    UpdateQuickShapeOutline(m_quickShape.get());
    UpdatePlaceholderLabel();
}

void XmlDesignImageDrawObject::UpdatePlaceholderLabel()
{
    if (m_labelEnabled == 0)
        return;
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    // The recursive lock would let the same thread in again while a label is being built;
    // m_buildingPlaceholder stops that. Each way out after it is set has to reset it, or no label
    // would be built again.
    if (m_buildingPlaceholder || !m_placeholderNeeded)
        return;
    m_buildingPlaceholder = true;
    // Cleared before the work starts, so an invalidation that arrives during the build stays
    // pending for the next call.
    m_placeholderNeeded = false;
    ReleasePlaceholderLabel();
    // A fixed image, or a placeholder that has its photo, ends here with the old label already
    // removed.
    if (GetPhotoPlaceholder() == 0 || GetPhotoItemID() != GUID_NULL) {
        m_buildingPlaceholder = false;
        return;
    }
    O2DDblQuad shape;
    O2DLtGeneral transform;
    GetGeometry(nullptr, &shape, nullptr, nullptr, &transform);
    // The midpoint of these two corners is the label's centre, however the item is turned: (0, 0)
    // and (4000, 2000) give (2000, 1000).
    const O2DDblPoint v0 = shape.GetVertex(0), v2 = shape.GetVertex(2);
    Kernel::CPtr<XmlDesignLabelDrawObject> label(new XmlDesignLabelDrawObject(GetLayoutDpi()));
    label->SetAlign(XmlDesignText::AlignCentre);
    label->SetPointSize(PointsToTextUnits(m_placeholderPointSize));
    label->SetText(LoadResString(IDS_DRAG_PHOTO_HERE));
    label->SetColour(m_placeholderColour);
    label->SetOpacity(m_placeholderOpacity);
    // The transform gives its rotation in hundredths of a degree and the label takes degrees: 4500
    // becomes 45.
    label->SetRotate(transform.GetRotation() / 100.0);
    label->SetTranslate(O2DLtTranslate((v0.x + v2.x) / 2, (v0.y + v2.y) / 2));
    label->SetTranslateAlign(XmlTransform::AlignCentreCentre);
    CStringArray names;
    XmlDesignPage::GetThemeEffectNames(m_placeholderEffectTheme, &names);
    CLayerEffects effects;
    if (const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance())
        wizard->ApplyEffectNames(effects, names);
    label->SetLayerEffects(effects);
    // Published only when fully set up, and under the lock GetPlaceholderLabel takes, so no reader
    // sees a half-built label.
    m_placeholderLabel = label;
    m_buildingPlaceholder = false;
}

void XmlDesignImageDrawObject::RenderPlaceholderLabel(const XmlDesignRendererInfo& info, int part)
{
    if (m_labelEnabled == 0)
        return;
    // GetPlaceholderLabel takes m_shapeLock inside this lock. Code that holds m_shapeLock must
    // therefore not wait for m_renderLock, or two threads could block each other.
    std::lock_guard<std::recursive_mutex> hold(m_renderLock);
    if (Kernel::CPtr<XmlDesignLabelDrawObject> label = GetPlaceholderLabel())
        label->RenderPart(info, part);
}

bool XmlDesignImageDrawObject::Render(OrvelGDI::CBitmapRC* target, const XmlDesignRendererInfo& info)
{
    if (!XmlDesignOutlineDrawObject::Render(target, info))
        return false;
    // The label goes on after the picture so that it lies on top. One that has not been rendered
    // yet is skipped, and the call still succeeds.
    Kernel::CPtr<XmlDesignLabelDrawObject> label = GetPlaceholderLabel();
    if (label && label->GetCachedBitmap())
        label->Composite(target, info);
    return true;
}

// Null when the item has no mask or the cache delivers none; DrawPhoto then draws the photo
// unmasked. Asynchronous loading is not requested, unlike for photos.
Kernel::CPtr<LtUserMemBitmap> XmlDesignImageDrawObject::GetMaskBitmap(const XmlDesignRendererInfo& info)
{
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    XmlDesignSyncBitmapCache* cache = wizard ? wizard->GetMaskCache() : nullptr;
    Kernel::CPtr<LtUserMemBitmap> mask;
    bool loading = false;
    if (cache && m_maskImageId != GUID_NULL)
        cache->GetBitmap(m_maskImageId, info.GetCancelEvent(), FALSE, mask, loading);
    return mask;
}

void XmlDesignImageDrawObject::ResolvePhotoEntry()
{
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    XmlDesignSyncBitmapCache* cache = wizard ? wizard->GetPhotoCache() : nullptr;
    // Once an id is known the search is over until SetPhotoItemID clears it. While it fails the id
    // stays GUID_NULL, so the next RenderPart tries again and meanwhile draws the default photo.
    if (GetPhotoItemID() == GUID_NULL || m_photoCacheId != GUID_NULL || !cache)
        return;
    CString path;
    O2DLtGeneral orientation;
    if (ResolvePhoto(GetPhotoItemID(), path, orientation)) {
        // The path is requested first, so that the id lookup below has an entry to find.
        cache->AddLiteralRequest(path);
        m_photoOrientation = orientation;
    }
    GUID id = GUID_NULL;
    if (!path.IsEmpty() && cache->GetItemIDFromLiteralPath(path, id))
        m_photoCacheId = id;
}

void XmlDesignImageDrawObject::RenderPart(const XmlDesignRendererInfo& info, int part)
{
    // Done before m_renderLock is taken, because UpdateShape needs m_shapeLock for itself.
    UpdateShape();
    UpdateMargins();
    std::lock_guard<std::recursive_mutex> hold(m_renderLock);
    ResolvePhotoEntry();
    CRect deviceRect;
    CSize workSize;
    if (!RenderDue(info, deviceRect, workSize))
        return;
    // Only part 0 of a placeholder is a photo. Part 1 of a placeholder and part 0 of a fixed image
    // both take the frame branch.
    const bool photoPart = part == 0 && GetPhotoPlaceholder();
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    Kernel::CPtr<LtUserMemBitmap> bitmap;
    bool loading = false;
    if (photoPart) {
        XmlDesignSyncBitmapCache* photos = wizard ? wizard->GetPhotoCache() : nullptr;
        if (m_photoCacheId == GUID_NULL)
            bitmap = wizard ? wizard->GetDefaultPhotoBitmap() : nullptr;
        else if (photos)
            photos->GetBitmap(m_photoCacheId, info.GetCancelEvent(), info.GetAsyncPhotoLoading(), bitmap, loading);
    } else if (XmlDesignSyncBitmapCache* frames = wizard ? wizard->GetItemImageCache() : nullptr) {
        bool ignored = false;
        if (m_frameImageId != GUID_NULL)
            frames->GetBitmap(m_frameImageId, info.GetCancelEvent(), FALSE, bitmap, ignored);
    }
    Kernel::CPtr<LtUserMemBitmap> work;
    // With no picture, or no memory for the work bitmap, work stays null and StorePart decides
    // what that means for the part.
    if (bitmap && (work = ClearedBitmap(workSize))) {
        if (photoPart)
            DrawPhoto(work.GetPtr(), info, deviceRect, bitmap, loading);
        else
            DrawFrame(work.GetPtr(), info, deviceRect, bitmap);
    }
    StorePart(part, work, workSize);
    ++m_partsDrawn;
    // Part 1 for a placeholder, part 0 for a fixed image. Until then m_renderNeeded stays set,
    // since the picture is not complete.
    if (part == GetPartCount() - 1) {
        m_renderNeeded = false;
        RenderPlaceholderLabel(info, 0);
    }
}

void XmlDesignImageDrawObject::DrawPhoto(LtUserMemBitmap* work, const XmlDesignRendererInfo& info,
                                         const CRect& deviceRect, Kernel::CPtr<LtUserMemBitmap> photo, bool loading)
{
    // The placement works in design units, so the pixel size is converted here; the filter below
    // needs the plain pixel size.
    const CSize photoSize = ToUnits(PixelSize(photo.GetPtr()));
    CRect cropRect, box, maskRect;
    bool flipX = false, flipY = false;
    ComputePhotoRects(GetDim(), GetScale(), photoSize, m_photoOrientation, GetNudge(), cropRect, box, flipX, flipY);
    ComputeFrameRects(GetDim(), GetScale(), m_maskImageSize, maskRect, box, flipX, flipY);
    O2DLtGeneral photoTransform, maskTransform;
    BuildSourceTransform(photoTransform, info.GetDesignToDevice(), deviceRect, box, CRect(CPoint(), photoSize),
                         cropRect, m_photoOrientation, GetNudge(), flipX, flipY, !loading);
    // The mask gets no orientation and no nudge: it stays fixed to the item's box while the photo
    // is turned, panned and zoomed behind it.
    BuildSourceTransform(maskTransform, info.GetDesignToDevice(), deviceRect, box, CRect(CPoint(), m_maskImageSize),
                         maskRect, O2DLtGeneral(), PhotoNudgeTransform(), flipX, flipY, true);
    // The filter follows the size the photo is really drawn at, crop and zoom included.
    const CSize photoPixels = PixelSize(photo.GetPtr());
    // A photo 3000 pixels wide drawn 300 wide shrinks by 10, but at quality 2 the filter may cover
    // at most 4 x 4 source pixels.
    const ShrinkFilterOptions options(CRect(CPoint(), photoPixels), DrawnSize(photoTransform, photoPixels),
                                      FilterLimitForQuality(info, false));
    Kernel::CPtr<LtUserMemBitmap> mask = GetMaskBitmap(info);
    Kernel::CPtr<LtUserMemBitmap> target(work);
    if (mask)
        CompositeMaskedPhoto(target, mask, deviceRect, photo, photoTransform, maskTransform, options);
    else if (photo->GetBitsPerPixel() == 32)
        TransformComposite32(work, deviceRect, photo.GetPtr(), photoTransform, options);
    else
        TransformCopy24To32(work, deviceRect, photo.GetPtr(), photoTransform, options);
}

void XmlDesignImageDrawObject::DrawFrame(LtUserMemBitmap* work, const XmlDesignRendererInfo& info,
                                         const CRect& deviceRect, Kernel::CPtr<LtUserMemBitmap> frame)
{
    CRect frameRect, box;
    bool flipX = false, flipY = false;
    ComputeFrameRects(GetDim(), GetScale(), m_frameImageSize, frameRect, box, flipX, flipY);
    O2DLtGeneral frameTransform;
    BuildSourceTransform(frameTransform, info.GetDesignToDevice(), deviceRect, box, CRect(CPoint(), m_frameImageSize),
                         frameRect, O2DLtGeneral(), PhotoNudgeTransform(), flipX, flipY, true);
    // The filter works on the pixels of the bitmap in hand, while the transform above uses the
    // size in units stored by SetImage.
    const CSize framePixels = PixelSize(frame.GetPtr());
    const ShrinkFilterOptions options(CRect(CPoint(), framePixels), DrawnSize(frameTransform, framePixels),
                                      FilterLimitForQuality(info, true));
    TransformComposite32(work, deviceRect, frame.GetPtr(), frameTransform, options);
}

void XmlDesignImageDrawObject::StorePart(int part, Kernel::CPtr<LtUserMemBitmap> work, const CSize& workSize)
{
    if (part == 0) {
        // Even a part that drew nothing replaces the cache, with a clear bitmap. That removes the
        // previous picture and gives the next part something to be composited onto.
        m_cachedBitmap = work ? work : ClearedBitmap(workSize);
        return;
    }
    // Later parts go over the cached ones pixel for pixel, through an identity transform. A part
    // without a picture leaves the earlier ones untouched.
    if (work && m_cachedBitmap)
        TransformComposite32(m_cachedBitmap.GetPtr(), CRect(0, 0, work->GetWidth(), work->GetHeight()),
                             work.GetPtr(), O2DLtGeneral(), ShrinkFilterOptions());
}
