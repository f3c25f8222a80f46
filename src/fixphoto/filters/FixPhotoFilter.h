#pragma once
// FixPhotoFilter: a fix-photo studio's settings as one counted value, and the fixed chain that
// renders them onto a copy of a photo: the preparation, then auto contrast, auto levels,
// equalisation, brightness and contrast, lighting, colour balance, saturation, sharpening and
// red eye, each skipped at its neutral value, on the caller's area grown by one pixel. A filter
// handed to another holder is never changed: writers clone it and change the clone.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "src/base/RefCount.h"
#include "src/fixphoto/filters/ChainCounts.h"
#include "src/fixphoto/filters/FixPhotoFilterType.h"
#include "src/fixphoto/filters/RedEyeArea.h"

class CEffectFilter;
class CCurveFilter;
class CEffectFilterProgress;
class CFilterParams;
class FixPhotoProgressSink;
class LtUserMemBitmap;
class O2DLtBase;
class ChainCounts;
namespace Kernel {
class CBaseBitmap;
}

class FixPhotoFilter : public RefCount {
public:
    FixPhotoFilter();
    FixPhotoFilter(const FixPhotoFilter& other);
    ~FixPhotoFilter() override;

    virtual Kernel::CPtr<FixPhotoFilter> Clone() const;
    // Crop, values and red-eye areas in order; the descriptors are not compared.
    virtual BOOL IsEqual(const Kernel::CPtr<FixPhotoFilter>& other) const;
    // The same red-eye areas in the same order.
    BOOL HasSameRedEyeAreas(const FixPhotoFilter& other) const;
    // Takes the other's crop, values and areas, and shares its descriptor.
    virtual void CopyFrom(const FixPhotoFilter& other);
    // Renders the settings onto a copy of source within area (source pixels; null for the whole
    // bitmap). TRUE with result set to the copy when the run completed; FALSE with result
    // emptied when it was cancelled or the copy could not be made. owner shows the progress;
    // it and cancelEvent may be null. scaleToView and viewTransform are for the subclasses.
    virtual BOOL Apply(FixPhotoProgressSink* owner, Kernel::CPtr<LtUserMemBitmap> source,
                       Kernel::CPtr<LtUserMemBitmap>* result, HANDLE cancelEvent, const CRect* area,
                       BOOL scaleToView, const O2DLtBase* viewTransform);
    // A picture nobody else holds that the next Apply may overwrite as its result rather than
    // allocate one of the photo's size; neither cloned nor compared.
    virtual void SetReusableResult(const Kernel::CPtr<LtUserMemBitmap>& bitmap);
    // Where the reusable picture may differ from the source (all of it until told): the base's
    // preparation copies only those pixels and the working rectangle into it.
    void SetReusableDifference(const CRect& differing) { m_reusableDifference = differing; m_differenceKnown = TRUE; }
    // The counts of the source photo that its runs keep: auto contrast and auto levels measure the
    // whole photo, which then is counted once while it stays the same. Neither cloned nor
    // compared; null counts it every run.
    void SetPhotoCounts(const Kernel::CPtr<PhotoCounts>& counts) { m_photoCounts = counts; }
    // Whether no adjustment step would run.
    virtual BOOL IsNeutral() const { return CountSteps() == 1; }
    // The preparation: a copy of source and the working rectangle, area (or the whole bitmap)
    // grown by one pixel within the bitmap; FALSE when cancelled while copying.
    virtual BOOL Prepare(const Kernel::CPtr<LtUserMemBitmap>& source, const CRect* area,
                         Kernel::CPtr<LtUserMemBitmap>& copy, CRect& working, BOOL& is32Bit, HANDLE cancelEvent,
                         CEffectFilterProgress* progress);

    // The steps, in chain order: each answers FALSE at once at its neutral value, else runs its
    // raster filter on the bitmap within its clip rectangle and answers TRUE.
    virtual BOOL ApplyAutoContrast(const CRect* area, Kernel::CBaseBitmap* bitmap, HANDLE cancelEvent,
                                   CEffectFilterProgress* progress);
    virtual BOOL ApplyAutoLevels(const CRect* area, Kernel::CBaseBitmap* bitmap, HANDLE cancelEvent,
                                 CEffectFilterProgress* progress);
    virtual BOOL ApplyEqualize(const CRect* area, Kernel::CBaseBitmap* bitmap, HANDLE cancelEvent,
                               CEffectFilterProgress* progress);
    virtual BOOL ApplyBrightnessContrast(const CRect* area, Kernel::CBaseBitmap* bitmap, HANDLE cancelEvent,
                                         CEffectFilterProgress* progress);
    virtual BOOL ApplyLighting(const CRect* area, Kernel::CBaseBitmap* bitmap, HANDLE cancelEvent,
                               CEffectFilterProgress* progress);
    virtual BOOL ApplyColourBalance(const CRect* area, Kernel::CBaseBitmap* bitmap, HANDLE cancelEvent,
                                    CEffectFilterProgress* progress);
    virtual BOOL ApplySaturation(const CRect* area, Kernel::CBaseBitmap* bitmap, HANDLE cancelEvent,
                                 CEffectFilterProgress* progress);
    virtual BOOL ApplySharpen(const CRect* area, Kernel::CBaseBitmap* bitmap, HANDLE cancelEvent,
                              CEffectFilterProgress* progress);
    virtual BOOL ApplyRedEye(const CRect* area, Kernel::CBaseBitmap* bitmap, HANDLE cancelEvent,
                             CEffectFilterProgress* progress);

    // 1 for the preparation and one for each step that will run.
    int CountSteps() const;
    // Whether the event is there and signalled, without waiting.
    static BOOL IsCancelled(HANDLE cancelEvent);
    // The amount of the unsharp mask for a sharpen value: sharpen / 20, rounded to even.
    static int SharpenToAmount(int sharpenAmount);

    BOOL GetAutoContrast() const { return m_autoContrast; }
    void SetAutoContrast(BOOL value) { m_autoContrast = value; }
    BOOL GetAutoLevels() const { return m_autoLevels; }
    void SetAutoLevels(BOOL value) { m_autoLevels = value; }
    BOOL GetEqualize() const { return m_equalize; }
    void SetEqualize(BOOL value) { m_equalize = value; }
    int GetBrightness() const { return m_brightness; }
    void SetBrightness(int value) { m_brightness = value; }
    int GetContrast() const { return m_contrast; }
    void SetContrast(int value) { m_contrast = value; }
    int GetHighlightIntensity() const { return m_highlightIntensity; }
    void SetHighlightIntensity(int value) { m_highlightIntensity = value; }
    int GetShadowIntensity() const { return m_shadowIntensity; }
    void SetShadowIntensity(int value) { m_shadowIntensity = value; }
    int GetCyanRedLevel() const { return m_cyanRedLevel; }
    void SetCyanRedLevel(int value) { m_cyanRedLevel = value; }
    int GetMagentaGreenLevel() const { return m_magentaGreenLevel; }
    void SetMagentaGreenLevel(int value) { m_magentaGreenLevel = value; }
    int GetYellowBlueLevel() const { return m_yellowBlueLevel; }
    void SetYellowBlueLevel(int value) { m_yellowBlueLevel = value; }
    int GetSaturation() const { return m_saturation; }
    void SetSaturation(int value) { m_saturation = value; }
    int GetSharpenAmount() const { return m_sharpenAmount; }
    void SetSharpenAmount(int value) { m_sharpenAmount = value; }
    CRect GetCrop() const { return m_cropRect; }
    void SetCrop(const CRect& rect) { m_cropRect = rect; }
    Kernel::CPtr<FixPhotoFilterType> GetFilterType() const { return m_filterType; }

    int GetRedEyeAreaCount() const { return static_cast<int>(m_redEyeAreas.GetSize()); }
    // FALSE outside 0 to count - 1.
    BOOL GetRedEyeArea(int index, RedEyeArea& area) const;
    // Stores a copy in place, without sorting again: the caller keeps the identifier.
    BOOL SetRedEyeArea(int index, const RedEyeArea& area);
    // Appends a copy and keeps the list ordered by identifier.
    void AddRedEyeArea(const RedEyeArea& area);
    // The index of the area with that identifier, -1 when there is none.
    int FindRedEyeArea(const GUID& id) const;
    BOOL RemoveRedEyeArea(int index);
    void RemoveAllRedEyeAreas();

protected:
    // Descriptors of the subclasses' studios replace the base's.
    void SetFilterType(const Kernel::CPtr<FixPhotoFilterType>& type) { m_filterType = type; }

private:
    // Attaches the progress object and runs the filter on the bitmap.
    static void RunFilter(CEffectFilter& filter, Kernel::CBaseBitmap* bitmap, CEffectFilterProgress* progress);
    static void RunFilter(const CFilterParams& params, Kernel::CBaseBitmap* bitmap, CEffectFilterProgress* progress);
    // Runs a curve filter whose counts came from the chain's; they follow its curves.
    void RunCounted(CCurveFilter& filter, Kernel::CBaseBitmap* bitmap, CEffectFilterProgress* progress);
    BOOL ApplyLevels(bool contrast, Kernel::CBaseBitmap* bitmap, CEffectFilterProgress* progress);

    BOOL m_autoContrast = FALSE;
    BOOL m_autoLevels = FALSE;
    BOOL m_equalize = FALSE;
    int m_brightness = 0;
    int m_contrast = 0;
    int m_highlightIntensity = 0;
    int m_shadowIntensity = 0;
    int m_cyanRedLevel = 0;
    int m_magentaGreenLevel = 0;
    int m_yellowBlueLevel = 0;
    int m_saturation = 0;
    int m_sharpenAmount = 0;
    CArray<RedEyeArea, RedEyeArea> m_redEyeAreas;
    CRect m_cropRect;
    Kernel::CPtr<FixPhotoFilterType> m_filterType;
    Kernel::CPtr<LtUserMemBitmap> m_reusable;
    Kernel::CPtr<PhotoCounts> m_photoCounts;
    // The counts of the copy during Apply, null outside it.
    ChainCounts* m_chainCounts = nullptr;
    CRect m_reusableDifference;
    BOOL m_differenceKnown = FALSE;
};
