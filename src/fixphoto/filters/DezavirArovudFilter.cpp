/*
 * Renders one of the studio's effects and keeps the settings of them all. Apply gathers its
 * arguments into an EffectRun and picks a Render method by type; the raster effects build a list
 * of steps for RenderRaster, which prepares a copy, runs each step in place on it and brings it
 * back to the photo's size. A failed step empties the bitmap, and that null is what ends the run
 * and makes it return FALSE. One table of member pointers, kEffectValues, drives loading, saving,
 * comparing and copying the settings.
 */
#include "src/fixphoto/filters/DezavirArovudFilter.h"

#include "outside/2d/O2DLt.h"
#include "outside/raster/BrightnessContrastParams.h"
#include "outside/raster/HSLParams.h"
#include "src/document/LumivaultDoc.h"
#include "src/drawengine/CBlackAndWhiteFilmParams.h"
#include "src/drawengine/CComicBookParams.h"
#include "src/drawengine/CStainedGlassParams.h"
#include "src/drawengine/LockedLTB.h"
#include "src/fixphoto/filters/FixPhotoDlgProgress.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/settings/CurrentUser.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {

// The saved settings' defaults, for a filter made where no user's settings are loaded.
struct UserDefaults {
// Each entry of the settings list turns into a constant named after its setting, so the defaults
// here come from that same list and can't drift from it.
#define LUMIVAULT_DEFAULT(Name, Default) [[maybe_unused]] static constexpr int Name = Default;
    LUMIVAULT_USER_INTS(LUMIVAULT_DEFAULT)
#undef LUMIVAULT_DEFAULT
};

} // namespace

// Builds a table row from a member and a setting name: the name is pasted into the getter, the
// setter and the default, so a misspelt one fails to compile. A new effect value needs its member
// and a row here; the constructor, SaveValues, IsEqual and CopyFrom then handle it.
#define LUMIVAULT_EFFECT_VALUE(member, Name)                                                                     \
    {&DezavirArovudFilter::member, &CurrentUser::GetDezavirArovud##Name, &CurrentUser::SetDezavirArovud##Name,        \
     UserDefaults::DezavirArovud##Name}

// In member order; the effect shown is not among them.
const DezavirArovudFilter::EffectValue DezavirArovudFilter::kEffectValues[] = {
    LUMIVAULT_EFFECT_VALUE(m_blackWhiteType, BlackWhiteType),
    LUMIVAULT_EFFECT_VALUE(m_stainGlassCellSize, StainGlassCellSize),
    LUMIVAULT_EFFECT_VALUE(m_stainGlassBorderThickness, StainGlassBorderThickness),
    LUMIVAULT_EFFECT_VALUE(m_comicBookLevels, ComicBookLevels),
    LUMIVAULT_EFFECT_VALUE(m_blackWhiteBWContrast, BlackWhiteBWContrast),
    LUMIVAULT_EFFECT_VALUE(m_blackWhiteColourSaturation, BlackWhiteColourSaturation),
    LUMIVAULT_EFFECT_VALUE(m_blackWhiteSepiaHue, BlackWhiteSepiaHue),
    LUMIVAULT_EFFECT_VALUE(m_expressionistBrushSize, ExpressionistBrushSize),
    LUMIVAULT_EFFECT_VALUE(m_expressionistColourJitter, ExpressionistColourJitter),
    LUMIVAULT_EFFECT_VALUE(m_impressionistColourStrength, ImpressionistColourStrength),
    LUMIVAULT_EFFECT_VALUE(m_impressionistScale, ImpressionistScale),
    LUMIVAULT_EFFECT_VALUE(m_swirlistColourStrength, SwirlistColourStrength),
    LUMIVAULT_EFFECT_VALUE(m_swirlistBrushSize, SwirlistBrushSize),
    LUMIVAULT_EFFECT_VALUE(m_oilAccuracy, OilAccuracy),
    LUMIVAULT_EFFECT_VALUE(m_oilBrushSize, OilBrushSize),
    LUMIVAULT_EFFECT_VALUE(m_pencilEdgeStrength, PencilEdgeStrength),
    LUMIVAULT_EFFECT_VALUE(m_pencilContrast, PencilContrast),
    LUMIVAULT_EFFECT_VALUE(m_pencilLeaveGaps, PencilLeaveGaps),
    LUMIVAULT_EFFECT_VALUE(m_pointillistDotSize, PointillistDotSize),
    LUMIVAULT_EFFECT_VALUE(m_pointillistColourJitter, PointillistColourJitter),
    LUMIVAULT_EFFECT_VALUE(m_waterColour1Detail, WaterColour1Detail),
};
#undef LUMIVAULT_EFFECT_VALUE

DezavirArovudFilter::DezavirArovudFilter()
{
    SetFilterType(Kernel::CPtr<FixPhotoFilterType>(new DezavirArovudFilterType));
    // Either the document or its user may be absent; both cases fall back to the defaults in the
    // table.
    const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    for (const EffectValue& value : kEffectValues)
        this->*value.member = user != nullptr ? (user->*value.get)() : value.defaultValue;
}

void DezavirArovudFilter::SaveValues(CurrentUser& user) const
{
    for (const EffectValue& value : kEffectValues)
        (user.*value.set)(this->*value.member);
}

// Starts from a default base and leaves the rest to CopyFrom. The reusable buffer isn't passed on,
// so a clone never renders into a bitmap meant for the original.
DezavirArovudFilter::DezavirArovudFilter(const DezavirArovudFilter& other) : FixPhotoFilter()
{
    CopyFrom(other);
}

DezavirArovudFilter::~DezavirArovudFilter() = default;

void DezavirArovudFilter::SetReusableResult(const Kernel::CPtr<LtUserMemBitmap>& bitmap)
{
    m_reusable = bitmap;
}

Kernel::CPtr<FixPhotoFilter> DezavirArovudFilter::Clone() const
{
    return Kernel::CPtr<FixPhotoFilter>(new DezavirArovudFilter(*this));
}

BOOL DezavirArovudFilter::IsEqual(const Kernel::CPtr<FixPhotoFilter>& other) const
{
    // The base has its say first; the cast then rejects filters of another class, whose values
    // could not be compared.
    if (!FixPhotoFilter::IsEqual(other))
        return FALSE;
    const auto* effects = dynamic_cast<const DezavirArovudFilter*>(other.GetPtr());
    if (effects == nullptr)
        return FALSE;
    for (const EffectValue& value : kEffectValues) {
        if (this->*value.member != effects->*value.member)
            return FALSE;
    }
    return TRUE;
}

void DezavirArovudFilter::CopyFrom(const FixPhotoFilter& other)
{
    // Called through the base, this override finds out whether the other filter has effect values
    // to take; if not, only the base's settings are copied and the values here stay.
    if (const auto* effects = dynamic_cast<const DezavirArovudFilter*>(&other))
        CopyFrom(*effects);
    else
        FixPhotoFilter::CopyFrom(other);
}

void DezavirArovudFilter::CopyFrom(const DezavirArovudFilter& other)
{
    if (&other == this)
        return;
    FixPhotoFilter::CopyFrom(other);
    m_type = other.m_type;
    for (const EffectValue& value : kEffectValues)
        this->*value.member = other.*value.member;
}

// Checks the arguments, fills the run and hands it to the method for the type. An unknown type
// returns FALSE with the result untouched. When cancelling is noticed only at the end, FALSE is
// returned although the result may already hold a new bitmap, so callers must go by the return
// value.
BOOL DezavirArovudFilter::Apply(FixPhotoProgressSink* owner, Kernel::CPtr<LtUserMemBitmap> source,
                                Kernel::CPtr<LtUserMemBitmap>* result, HANDLE cancelEvent, const CRect* area,
                                BOOL scaleToView, const O2DLtBase* viewTransform)
{
    if (result == nullptr || !source || !source->IsValid())
        return FALSE;
    EffectRun run;
    run.owner = owner;
    run.source = source;
    run.result = result;
    run.cancelEvent = cancelEvent;
    run.area = area != nullptr ? *area : CRect(0, 0, source->GetWidth(), source->GetHeight());
    // Without the view's scale there is nothing to reduce to.
    run.scaleToView = scaleToView && viewTransform != nullptr;
    run.viewTransform = viewTransform;
    BOOL outcome = TRUE;
    switch (m_type) {
    case FixPhotoFilterType::TypeStainedGlass: outcome = RenderStainedGlass(run); break;
    case FixPhotoFilterType::TypeComicBook: outcome = RenderComicBook(run); break;
    case FixPhotoFilterType::TypeBlackAndWhite: outcome = RenderBlackWhite(run); break;
    case FixPhotoFilterType::TypeExpressionist:
    case FixPhotoFilterType::TypeSwirlist:
    case FixPhotoFilterType::TypeImpressionist:
    case FixPhotoFilterType::TypeOil:
    case FixPhotoFilterType::TypePencil:
    case FixPhotoFilterType::TypePointillist:
    case FixPhotoFilterType::TypeWaterColour: outcome = RenderPainterly(run); break;
    default: outcome = FALSE; break;
    }
    return outcome && !IsCancelled(cancelEvent);
}

CRect DezavirArovudFilter::WorkRect(const CRect& full, const CRect& area)
{
    CRect work = full & area;
    // An area outside the picture leaves nothing to work on, not the pixel its growth would reach.
    if (work.IsRectEmpty())
        return CRect();
    // Growing can push the rectangle past the picture's edge, so it is clipped a second time.
    work.InflateRect(1, 1);
    return work & full;
}

int DezavirArovudFilter::ScaledLength(int length, double minimum, const O2DLtBase& viewTransform)
{
    // The minimum applies before rounding up. At a quarter scale with a minimum of 4, a length of
    // 30 maps to 7.5 and gives 8, while 8 maps to 2 and gives 4.
    const double mapped = std::ceil(std::max(minimum, viewTransform.ApplyTo(static_cast<double>(length))));
    // Converting a double beyond the range of int is undefined in C++, so huge lengths stop at
    // INT_MAX.
    return mapped >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(mapped);
}

// On entry full must be the source's bounds and work a rectangle in the same coordinates. Both are
// rewritten only when a reduced copy is returned, so they match the returned bitmap in either
// case.
Kernel::CPtr<LtUserMemBitmap> DezavirArovudFilter::PrepareEffectBitmap(const Kernel::CPtr<LtUserMemBitmap>& source,
                                                                       BOOL scaleToView,
                                                                       const O2DLtBase* viewTransform, CRect& full,
                                                                       CRect& work,
                                                                       const Kernel::CPtr<LtUserMemBitmap>& reuse)
{
    if (!source)
        return nullptr;
    if (scaleToView && viewTransform != nullptr) {
        const CRect mapped = viewTransform->ApplyTo(full);
        // A view that maps the photo to its own size, or to less than a pixel, takes the full-size
        // path below.
        const bool sameSize = mapped.Width() == source->GetWidth() && mapped.Height() == source->GetHeight();
        if (mapped.Width() >= 1 && mapped.Height() >= 1 && !sameSize) {
            // Reduced straight from the source: the same pixels as a full copy reduced, without
            // copying the whole photo first.
            Kernel::CPtr<LtUserMemBitmap> reduced(new LtUserMemBitmap);
            if (!reduced->CopyFrom(source.GetPtr(), TRUE) || !reduced->Resize(mapped.Width(), mapped.Height(), 0))
                return nullptr;
            // Kept relative to the reduced copy's own corner, whatever the view's offset.
            work = viewTransform->ApplyTo(work);
            work.OffsetRect(-mapped.left, -mapped.top);
            full = CRect(0, 0, mapped.Width(), mapped.Height());
            work &= full;
            return reduced;
        }
    }
    // The source is never offered as its own buffer, since the effect would then be drawn into the
    // photo.
    return source->Clone(reuse != source ? reuse : Kernel::CPtr<LtUserMemBitmap>());
}

Kernel::CPtr<LtUserMemBitmap> DezavirArovudFilter::FinishEffectBitmap(const Kernel::CPtr<LtUserMemBitmap>& result,
                                                                      const Kernel::CPtr<LtUserMemBitmap>& source)
{
    // A null result is passed through, which is how a failed step reaches the caller.
    if (!result || !source)
        return result;
    if (result->GetWidth() == source->GetWidth() && result->GetHeight() == source->GetHeight())
        return result;
    Kernel::CPtr<LtUserMemBitmap> enlarged(new LtUserMemBitmap);
    if (!enlarged->CopyFrom(result.GetPtr(), TRUE) || !enlarged->Resize(source->GetWidth(), source->GetHeight(), 0))
        return nullptr;
    return enlarged;
}

BOOL DezavirArovudFilter::RunEffectStep(Kernel::CPtr<LtUserMemBitmap>& bitmap, const CRect& full, const CRect& work,
                                        const CFilterParams& params, FixPhotoDlgProgress& progress)
{
    // The locked bitmap takes the copy's pixels over for the run and gives them back after it.
    LtBitmapHandle* handle = bitmap->GetHandle();
    if (handle == nullptr)
        return FALSE;
    // From attaching to detaching there must be no early return, or the copy would not get its
    // pixels back.
    const Kernel::CPtr<LockedLTB> locked(new LockedLTB);
    locked->AttachHandle(*handle);
    locked->SetClipRect(work);
    // Source and destination are the same bitmap: the filter is given the whole picture to read,
    // but only the work rectangle to write.
    FilterParamBlock block;
    block.destination = locked.GetPtr();
    block.source = locked.GetPtr();
    block.sourceRect = full;
    block.destinationRect = work;
    const std::unique_ptr<CEffectFilter> filter(params.CreateFilter());
    // Starts as a failure, so that parameters which yield no filter fail the step too.
    int failed = kFilterInvalidArguments;
    if (filter) {
        filter->SetProgress(&progress);
        failed = filter->Do(block);
    }
    // Detached on success and failure alike, and before the bitmap is let go, because the handle
    // belongs to it.
    locked->DetachHandle(*handle);
    if (failed != kFilterDone)
        bitmap = nullptr;
    return bitmap ? TRUE : FALSE;
}

// Runs the steps in order on one copy, each working on what the one before left. With nothing to
// work on, it leaves the result alone and reports whether the caller already had one.
BOOL DezavirArovudFilter::RenderRaster(const EffectRun& run, const RasterStep* steps, int stepCount, BOOL scaled)
{
    CRect full(0, 0, run.source->GetWidth(), run.source->GetHeight());
    CRect work = WorkRect(full, run.area);
    FixPhotoDlgProgress progress(run.owner, run.cancelEvent);
    progress.SetProgressDesiredRange(0, 100);
    if (work.IsRectEmpty())
        return *run.result ? TRUE : FALSE;
    // A buffer of the photo's size is used once: filling a warm one is far cheaper than a new one.
    const Kernel::CPtr<LtUserMemBitmap> reuse = m_reusable;
    // Let go before rendering: the result may end up in this very buffer, and a later run must not
    // draw over it.
    m_reusable = nullptr;
    Kernel::CPtr<LtUserMemBitmap> bitmap =
        PrepareEffectBitmap(run.source, scaled && run.scaleToView, run.viewTransform, full, work, reuse);
    // The step's return value isn't needed, as a failure empties the bitmap and ends the loop.
    // Work may also have become empty in a reduced copy; that copy is then finished without any
    // effect.
    for (int i = 0; i < stepCount && bitmap && !work.IsRectEmpty(); ++i) {
        progress.SetProgressDesiredRange(steps[i].progressLow, steps[i].progressHigh);
        RunEffectStep(bitmap, full, work, *steps[i].params, progress);
    }
    *run.result = FinishEffectBitmap(bitmap, run.source);
    return *run.result ? TRUE : FALSE;
}

BOOL DezavirArovudFilter::RenderStainedGlass(const EffectRun& run)
{
    CStainedGlassParams params;
    params.SetCellSize(m_stainGlassCellSize);
    params.SetBorderThickness(m_stainGlassBorderThickness);
    // Apply sets scaleToView only along with a transform, so the pointer can be used here. The
    // scaled sizes replace those set above: at a quarter, a border of 2 becomes 1 and a cell of 10
    // becomes 4, both held up by their minimum.
    if (run.scaleToView) {
        params.SetBorderThickness(ScaledLength(m_stainGlassBorderThickness, 1.0, *run.viewTransform));
        params.SetCellSize(ScaledLength(m_stainGlassCellSize, 4.0, *run.viewTransform));
    }
    const RasterStep step{&params, 0, 100};
    return RenderRaster(run, &step, 1, TRUE);
}

BOOL DezavirArovudFilter::RenderComicBook(const EffectRun& run)
{
    // The levels are tones, not a size: the same at every scale.
    CComicBookParams params;
    params.SetLevels(m_comicBookLevels);
    const RasterStep step{&params, 0, 100};
    return RenderRaster(run, &step, 1, TRUE);
}

// All modes pass FALSE for scaled, so even a preview of a reduced view is worked out on a
// full-size copy. A mode other than 0, 1 or 2 returns FALSE and leaves the result as it was.
BOOL DezavirArovudFilter::RenderBlackWhite(const EffectRun& run)
{
    switch (m_blackWhiteType) {
    case 1: {
        CHSLParams params;
        params.SetSaturation(0, m_blackWhiteColourSaturation);
        const RasterStep step{&params, 0, 100};
        return RenderRaster(run, &step, 1, FALSE);
    }
    case 0:
    case 2: {
        CBlackAndWhiteFilmParams film;
        film.SetSepia(m_blackWhiteType == 2);
        film.SetSepiaHue(m_blackWhiteSepiaHue);
        // Sepia is finished after the film step; the contrast setting plays no part in it.
        if (m_blackWhiteType == 2) {
            const RasterStep step{&film, 0, 100};
            return RenderRaster(run, &step, 1, FALSE);
        }
        CBrightnessContrastParams contrast;
        contrast.SetContrast(m_blackWhiteBWContrast);
        // The film comes first and contrast works on its output, each taking half of the progress.
        // The steps only point at the parameters, which must therefore live until RenderRaster
        // returns.
        const RasterStep steps[] = {{&film, 0, 50}, {&contrast, 50, 100}};
        return RenderRaster(run, steps, 2, FALSE);
    }
    default: return FALSE;
    }
}
