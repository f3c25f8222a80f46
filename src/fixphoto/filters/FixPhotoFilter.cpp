/*
 * Applies a set of photo corrections to a copy of the source bitmap and keeps the settings and
 * red-eye areas that describe them. Apply makes the copy through Prepare and then calls a fixed
 * chain of step methods on it, each of which returns FALSE when its setting is off. During the
 * chain m_chainCounts points to colour counts that the levels and equalize steps read and that are
 * updated as curves are applied. Cancelling is polled between steps, and a cancelled run yields no
 * bitmap. CountSteps sizes the progress shares and has to agree with the steps' own conditions.
 */
#include "src/fixphoto/filters/FixPhotoFilter.h"

#include "outside/kernel/PixelMath.h"
#include "outside/raster/AdjustLightingParams.h"
#include "outside/raster/BrightnessContrastParams.h"
#include "outside/raster/ColourBalanceParams.h"
#include "outside/raster/EqualizeFilter.h"
#include "outside/raster/HSLParams.h"
#include "outside/raster/RedEyeParams.h"
#include "outside/raster/UnsharpMaskParams.h"
#include "platform/core/Sync.h"
#include "src/fixphoto/filters/CorrectionCopy.h"
#include "src/fixphoto/filters/FixPhotoDlgProgress.h"
#include "src/fixphoto/filters/LevelsEffect.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <memory>

FixPhotoFilter::FixPhotoFilter() : m_filterType(new FixPhotoFilterType) {}

FixPhotoFilter::FixPhotoFilter(const FixPhotoFilter& other) : RefCount(other)
{
    CopyFrom(other);
}

FixPhotoFilter::~FixPhotoFilter() = default;

Kernel::CPtr<FixPhotoFilter> FixPhotoFilter::Clone() const
{
    return Kernel::CPtr<FixPhotoFilter>(new FixPhotoFilter(*this));
}

// Compares what affects the picture: the crop, the twelve correction values and the red-eye areas.
// The filter type and the bitmap kept for reuse play no part.
BOOL FixPhotoFilter::IsEqual(const Kernel::CPtr<FixPhotoFilter>& other) const
{
    if (!other)
        return FALSE;
    const FixPhotoFilter& o = *other;
    if (!(m_cropRect == o.m_cropRect))
        return FALSE;
    // This array and the next are compared by index, so both need the same members in the same
    // order; a new correction has to be added to both.
    const int values[] = {m_autoContrast, m_autoLevels, m_equalize, m_brightness, m_contrast, m_highlightIntensity,
                          m_shadowIntensity, m_cyanRedLevel, m_magentaGreenLevel, m_yellowBlueLevel, m_saturation,
                          m_sharpenAmount};
    const int others[] = {o.m_autoContrast, o.m_autoLevels, o.m_equalize, o.m_brightness, o.m_contrast,
                          o.m_highlightIntensity, o.m_shadowIntensity, o.m_cyanRedLevel, o.m_magentaGreenLevel,
                          o.m_yellowBlueLevel, o.m_saturation, o.m_sharpenAmount};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (values[i] != others[i])
            return FALSE;
    }
    return HasSameRedEyeAreas(o);
}

// Areas are compared index by index, so the same areas in a different order count as different.
BOOL FixPhotoFilter::HasSameRedEyeAreas(const FixPhotoFilter& other) const
{
    if (GetRedEyeAreaCount() != other.GetRedEyeAreaCount())
        return FALSE;
    for (int i = 0; i < GetRedEyeAreaCount(); ++i) {
        if (!m_redEyeAreas[i].IsEqual(other.m_redEyeAreas[i]))
            return FALSE;
    }
    return TRUE;
}

// Copies the settings but not the reusable bitmap, its difference or the photo's counts, which
// belong to one filter's runs. A new setting has to be added here, or clones lose it.
void FixPhotoFilter::CopyFrom(const FixPhotoFilter& other)
{
    // Without this test a self-copy would empty the red-eye list below before reading from it.
    if (&other == this)
        return;
    m_cropRect = other.m_cropRect;
    m_filterType = other.m_filterType;
    m_autoContrast = other.m_autoContrast;
    m_autoLevels = other.m_autoLevels;
    m_equalize = other.m_equalize;
    m_brightness = other.m_brightness;
    m_contrast = other.m_contrast;
    m_highlightIntensity = other.m_highlightIntensity;
    m_shadowIntensity = other.m_shadowIntensity;
    m_cyanRedLevel = other.m_cyanRedLevel;
    m_magentaGreenLevel = other.m_magentaGreenLevel;
    m_yellowBlueLevel = other.m_yellowBlueLevel;
    m_saturation = other.m_saturation;
    m_sharpenAmount = other.m_sharpenAmount;
    m_redEyeAreas.RemoveAll();
    for (int i = 0; i < other.GetRedEyeAreaCount(); ++i)
        m_redEyeAreas.Add(other.m_redEyeAreas[i]);
}

// The bitmap serves one run: Prepare takes it and clears the member.
void FixPhotoFilter::SetReusableResult(const Kernel::CPtr<LtUserMemBitmap>& bitmap)
{
    m_reusable = bitmap;
}

// Counts the preparation as one step and adds one for each correction that will run. The
// conditions mirror those on which the step methods return FALSE; if they differ, the progress
// stops short of 100 or runs past it. Auto levels plus sharpening gives 3.
int FixPhotoFilter::CountSteps() const
{
    const bool running[] = {
        m_autoContrast != FALSE,
        m_autoLevels != FALSE,
        m_equalize != FALSE,
        m_brightness != 0 || m_contrast != 0,
        m_highlightIntensity != 0 || m_shadowIntensity != 0,
        m_cyanRedLevel != 0 || m_magentaGreenLevel != 0 || m_yellowBlueLevel != 0,
        GetRedEyeAreaCount() > 0,
        m_sharpenAmount != 0,
        m_saturation != 0,
    };
    int steps = 1;
    for (bool runs : running)
        steps += runs ? 1 : 0;
    return steps;
}

BOOL FixPhotoFilter::IsCancelled(HANDLE cancelEvent)
{
    // The zero timeout makes this a poll that does not block, and a null event means the run
    // cannot be cancelled.
    return cancelEvent && WaitForSingleObject(cancelEvent, 0) == WAIT_OBJECT_0;
}

// Brings the setting down to the unsharp mask's scale: 100 gives 5 and 40 gives 2.
int FixPhotoFilter::SharpenToAmount(int sharpenAmount)
{
    return RoundToInt(sharpenAmount / 20.0);
}

// Returns TRUE with the corrected copy in *result, or FALSE with *result set to null. With all
// corrections off, a successful run still delivers the plain copy. The result pointer may be null,
// and the view arguments are not used here.
BOOL FixPhotoFilter::Apply(FixPhotoProgressSink* owner, Kernel::CPtr<LtUserMemBitmap> source,
                           Kernel::CPtr<LtUserMemBitmap>* result, HANDLE cancelEvent, const CRect* area,
                           BOOL /*scaleToView*/, const O2DLtBase* /*viewTransform*/)
{
    const int steps = CountSteps();
    const float share = 100.0f / static_cast<float>(steps);
    float done = 0.0f;
    FixPhotoDlgProgress progress(owner, cancelEvent);
    // Gives the coming step its slice of the 0 to 100 range. With three steps the slices are 0 to
    // 33, 33 to 67 and 67 to 100. The captured done is a reference, so each call sees the current
    // count.
    const auto setWindow = [&progress, share, &done] {
        progress.SetProgressDesiredRange(RoundToInt(done * share), RoundToInt(done * share + share));
    };
    setWindow();
    Kernel::CPtr<LtUserMemBitmap> copy;
    CRect working;
    BOOL is32Bit = FALSE;
    BOOL ok = Prepare(source, area, copy, working, is32Bit, cancelEvent, &progress);
    const Kernel::CPtr<Kernel::CBaseBitmap> bitmap = WrapCorrectionCopy(copy, working, is32Bit);
    if (!bitmap) {
        // Nothing the steps could work on: no step is handed a missing bitmap.
        ok = FALSE;
    }
    done += 1.0f;
    // The counts follow the copy only for the depths the curves take.
    std::unique_ptr<ChainCounts> counts;
    if (bitmap && CEffectFilter::IsFilterable(bitmap.GetPtr()))
        counts = std::make_unique<ChainCounts>(*bitmap, source, m_photoCounts);
    // The step methods reach the counts through this plain pointer to an object owned by this
    // call. It is null for depths the curves do not take, and the steps then work without prepared
    // counts.
    m_chainCounts = counts.get();
    using Step = BOOL (FixPhotoFilter::*)(const CRect*, Kernel::CBaseBitmap*, HANDLE, CEffectFilterProgress*);
    // Each step works on the output of the one before, so changing this order changes the picture.
    static constexpr Step kChain[] = {
        &FixPhotoFilter::ApplyAutoContrast,  &FixPhotoFilter::ApplyAutoLevels, &FixPhotoFilter::ApplyEqualize,
        &FixPhotoFilter::ApplyBrightnessContrast, &FixPhotoFilter::ApplyLighting,
        &FixPhotoFilter::ApplyColourBalance, &FixPhotoFilter::ApplySaturation, &FixPhotoFilter::ApplySharpen,
        &FixPhotoFilter::ApplyRedEye,
    };
    for (Step step : kChain) {
        // Once ok is FALSE it stays so: the loop runs on to its end but calls no further step.
        if (IsCancelled(cancelEvent))
            ok = FALSE;
        // Offers the rest of the time slice to other threads that are ready to run.
        Sleep(0);
        setWindow();
        if (!ok)
            continue;
        if (counts)
            counts->BeginStep();
        // FALSE here means the correction is switched off, not that it failed. Such a step does
        // not advance done, so the next one gets the same progress slice.
        const BOOL ran = (this->*step)(area, bitmap.GetPtr(), cancelEvent, &progress);
        if (counts)
            counts->EndStep(ran != FALSE);
        if (ran)
            done += 1.0f;
    }
    // The counts are destroyed when this method returns, so the member must not keep pointing at
    // them.
    m_chainCounts = nullptr;
    // Catches a cancel that arrived during the last step, after the loop's own check.
    if (IsCancelled(cancelEvent))
        ok = FALSE;
    if (result)
        *result = ok ? copy : Kernel::CPtr<LtUserMemBitmap>();
    // A stopped run's copy goes back without its caller waiting for it.
    if (!ok)
        ReleaseElsewhere(copy);
    return ok;
}

// Makes the working copy and completes the first progress slice. A null source is passed on with
// an empty rectangle, and the outcome is left to MakeCorrectionCopy.
BOOL FixPhotoFilter::Prepare(const Kernel::CPtr<LtUserMemBitmap>& source, const CRect* area,
                             Kernel::CPtr<LtUserMemBitmap>& copy, CRect& working, BOOL& is32Bit, HANDLE cancelEvent,
                             CEffectFilterProgress* progress)
{
    const Kernel::CPtr<LtUserMemBitmap> reusable = m_reusable;
    // Cleared before the attempt, so the bitmap is not offered to a later run even if this one
    // fails.
    m_reusable = nullptr;
    const CRect whole = source ? CRect(0, 0, source->GetWidth(), source->GetHeight()) : CRect();
    // When it is not known where the reusable bitmap differs, the whole picture is named as the
    // difference.
    if (!MakeCorrectionCopy(source, area, reusable, m_differenceKnown ? m_reusableDifference : whole, cancelEvent, copy,
                            working, is32Bit))
        return FALSE;
    if (progress) {
        progress->SetProgressRange(1);
        progress->StepProgress();
    }
    return TRUE;
}

void FixPhotoFilter::RunFilter(CEffectFilter& filter, Kernel::CBaseBitmap* bitmap, CEffectFilterProgress* progress)
{
    filter.SetProgress(progress);
    filter.Do(bitmap);
}

void FixPhotoFilter::RunFilter(const CFilterParams& params, Kernel::CBaseBitmap* bitmap,
                               CEffectFilterProgress* progress)
{
    // The filter made from the parameters is owned here and freed once it has run.
    const std::unique_ptr<CEffectFilter> filter(params.CreateFilter());
    RunFilter(*filter, bitmap, progress);
}

// Runs a curve filter and, if it finished, puts the same curves through the chain's counts. Later
// steps then find counts that match the changed pixels. A filter that did not finish leaves the
// counts alone.
void FixPhotoFilter::RunCounted(CCurveFilter& filter, Kernel::CBaseBitmap* bitmap, CEffectFilterProgress* progress)
{
    filter.SetProgress(progress);
    const int result = filter.Do(bitmap);
    if (m_chainCounts && result == kFilterDone)
        m_chainCounts->Map(filter.GetCurves());
}

// Shared by auto contrast and auto levels: the curves are first worked out from the counts, then
// applied through RunCounted.
BOOL FixPhotoFilter::ApplyLevels(bool contrast, Kernel::CBaseBitmap* bitmap, CEffectFilterProgress* progress)
{
    LevelsEffect levels;
    // The measuring pass over the working part looks at the cancel too.
    levels.SetProgress(progress);
    ChannelCounts whole;
    if (m_chainCounts && bitmap) {
        // Without counts the step ends before the pixels are touched. It still reports that it
        // ran, which keeps the progress in line with CountSteps.
        if (!m_chainCounts->Whole(levels, whole))
            return TRUE;
        // The counts have to be set before AutoContrast or AutoLevels, which work out the curves.
        levels.SetWholeCounts(whole.values);
    }
    if (contrast)
        levels.AutoContrast(bitmap, CRect(), nullptr, CRect());
    else
        levels.AutoLevels(bitmap, CRect(), nullptr, CRect());
    RunCounted(levels, bitmap, progress);
    if (progress) {
        progress->SetProgressRange(1);
        progress->StepProgress();
    }
    return TRUE;
}

// The unused parameters are there because the steps share the one signature that the table in
// Apply calls through.
BOOL FixPhotoFilter::ApplyAutoContrast(const CRect*, Kernel::CBaseBitmap* bitmap, HANDLE,
                                       CEffectFilterProgress* progress)
{
    return m_autoContrast ? ApplyLevels(true, bitmap, progress) : FALSE;
}

BOOL FixPhotoFilter::ApplyAutoLevels(const CRect*, Kernel::CBaseBitmap* bitmap, HANDLE,
                                     CEffectFilterProgress* progress)
{
    return m_autoLevels ? ApplyLevels(false, bitmap, progress) : FALSE;
}

BOOL FixPhotoFilter::ApplyEqualize(const CRect*, Kernel::CBaseBitmap* bitmap, HANDLE, CEffectFilterProgress* progress)
{
    if (!m_equalize)
        return FALSE;
    CEqualizeFilter equalize;
    equalize.SetProgress(progress);
    ChannelCounts part;
    if (m_chainCounts && bitmap) {
        // Equalize asks for the counts of the part, where the levels steps ask for those of the
        // whole.
        if (!m_chainCounts->Part(equalize, part))
            return TRUE;
        equalize.SetCounts(part.values);
    }
    RunCounted(equalize, bitmap, progress);
    return TRUE;
}

BOOL FixPhotoFilter::ApplyBrightnessContrast(const CRect*, Kernel::CBaseBitmap* bitmap, HANDLE,
                                             CEffectFilterProgress* progress)
{
    // One value other than zero is enough to run the step: brightness 0 with contrast 10 still
    // goes through the filter.
    if (m_brightness == 0 && m_contrast == 0)
        return FALSE;
    CBrightnessContrastParams params;
    params.SetBrightness(m_brightness);
    params.SetContrast(m_contrast);
    RunFilter(params, bitmap, progress);
    return TRUE;
}

BOOL FixPhotoFilter::ApplyLighting(const CRect*, Kernel::CBaseBitmap* bitmap, HANDLE, CEffectFilterProgress* progress)
{
    if (m_highlightIntensity == 0 && m_shadowIntensity == 0)
        return FALSE;
    CAdjustLightingParams params;
    params.SetHighlightIntensity(m_highlightIntensity);
    params.SetShadowIntensity(m_shadowIntensity);
    RunFilter(params, bitmap, progress);
    return TRUE;
}

BOOL FixPhotoFilter::ApplyColourBalance(const CRect*, Kernel::CBaseBitmap* bitmap, HANDLE,
                                        CEffectFilterProgress* progress)
{
    if (m_cyanRedLevel == 0 && m_magentaGreenLevel == 0 && m_yellowBlueLevel == 0)
        return FALSE;
    CColourBalanceParams params;
    // The three levels act on the midtones, and luminosity is preserved so that shifting colour
    // does not also shift brightness.
    params.SetCyanRedLevel(CColourBalanceParams::kMidtones, m_cyanRedLevel);
    params.SetMagentaGreenLevel(CColourBalanceParams::kMidtones, m_magentaGreenLevel);
    params.SetYellowBlueLevel(CColourBalanceParams::kMidtones, m_yellowBlueLevel);
    params.SetPreserveLuminosity(1);
    RunFilter(params, bitmap, progress);
    return TRUE;
}

BOOL FixPhotoFilter::ApplySaturation(const CRect*, Kernel::CBaseBitmap* bitmap, HANDLE,
                                     CEffectFilterProgress* progress)
{
    if (m_saturation == 0)
        return FALSE;
    CHSLParams params;
    params.SetSaturation(CHSLParams::kMasterChannel, m_saturation);
    RunFilter(params, bitmap, progress);
    return TRUE;
}

BOOL FixPhotoFilter::ApplySharpen(const CRect*, Kernel::CBaseBitmap* bitmap, HANDLE, CEffectFilterProgress* progress)
{
    if (m_sharpenAmount == 0)
        return FALSE;
    CUnsharpMaskParams params;
    // Threshold and radius are fixed; the user's setting controls the amount alone.
    params.SetThreshold(0);
    params.SetRadius(1.0);
    params.SetAmount(SharpenToAmount(m_sharpenAmount));
    RunFilter(params, bitmap, progress);
    return TRUE;
}

// Gathers the areas, rectangles and points alike, into one parameter set, so the filter runs once
// however many eyes are marked.
BOOL FixPhotoFilter::ApplyRedEye(const CRect*, Kernel::CBaseBitmap* bitmap, HANDLE, CEffectFilterProgress* progress)
{
    if (m_redEyeAreas.IsEmpty())
        return FALSE;
    CRedEyeParams params;
    for (int i = 0; i < GetRedEyeAreaCount(); ++i) {
        const RedEyeArea& area = m_redEyeAreas[i];
        if (area.GetKind() == RedEyeArea::kRect)
            params.AddRect(area.GetRect());
        else
            params.AddPoint(area.GetPoint());
    }
    RunFilter(params, bitmap, progress);
    return TRUE;
}

// For an index outside the list, the caller's area is left as it was.
BOOL FixPhotoFilter::GetRedEyeArea(int index, RedEyeArea& area) const
{
    if (index < 0 || index >= GetRedEyeAreaCount())
        return FALSE;
    area.CopyFrom(m_redEyeAreas[index]);
    return TRUE;
}

// Replaces the area in place and does not sort the list again, so indexes stay valid.
BOOL FixPhotoFilter::SetRedEyeArea(int index, const RedEyeArea& area)
{
    if (index < 0 || index >= GetRedEyeAreaCount())
        return FALSE;
    m_redEyeAreas[index].CopyFrom(area);
    return TRUE;
}

// The list is sorted after each addition, so the new area may not be last and indexes taken
// earlier may now name other areas. FindRedEyeArea gives the current index for an id.
void FixPhotoFilter::AddRedEyeArea(const RedEyeArea& area)
{
    m_redEyeAreas.Add(area);
    RedEyeSort().Sort(TRUE, m_redEyeAreas.GetData(), GetRedEyeAreaCount());
}

int FixPhotoFilter::FindRedEyeArea(const GUID& id) const
{
    int index = -1;
    RedEyeSearch search;
    if (!search.Find(TRUE, m_redEyeAreas.GetData(), id, GetRedEyeAreaCount(), &index))
        return -1;
    return index;
}

// Later areas move down by one: after index 1 of three is removed, the former index 2 becomes 1.
BOOL FixPhotoFilter::RemoveRedEyeArea(int index)
{
    if (index < 0 || index >= GetRedEyeAreaCount())
        return FALSE;
    m_redEyeAreas.RemoveAt(index);
    return TRUE;
}

void FixPhotoFilter::RemoveAllRedEyeAreas()
{
    m_redEyeAreas.RemoveAll();
    m_redEyeAreas.FreeExtra();
}
