#pragma once
// DezavirArovudFilter: the effects studio's settings as one counted value: the effect shown
// (stained glass, comic book, black and white, or one of seven painterly styles) and the values
// of all ten effects at once, so switching effects keeps each one's settings. It renders only
// the effect, on the caller's area grown by one pixel; a preview of a reduced view is rendered
// on a copy reduced to the view's scale, its sizes scaled with it, and enlarged back.
#include "platform/core/Collections.h"
#include "src/fixphoto/filters/DezavirArovudFilterType.h"
#include "src/fixphoto/filters/FixPhotoFilter.h"

class CHertzmannSettings;
class CurrentUser;
class FixPhotoDlgProgress;

class DezavirArovudFilter : public FixPhotoFilter {
public:
    // Expressionist, with every effect value from the user's saved settings (their defaults
    // when there are none).
    DezavirArovudFilter();
    DezavirArovudFilter(const DezavirArovudFilter& other);
    ~DezavirArovudFilter() override;

    Kernel::CPtr<FixPhotoFilter> Clone() const override;
    // The base's settings and the 21 effect values; the effect shown is not compared.
    BOOL IsEqual(const Kernel::CPtr<FixPhotoFilter>& other) const override;
    // From another effects filter the effect and its values are taken as well.
    void CopyFrom(const FixPhotoFilter& other) override;
    // Renders the effect of the type within area (null for the whole picture) into result,
    // which keeps what it held when the type or the black-and-white mode is unknown or no
    // painting style is stored for the type. FALSE then, and when cancelled.
    BOOL Apply(FixPhotoProgressSink* owner, Kernel::CPtr<LtUserMemBitmap> source,
               Kernel::CPtr<LtUserMemBitmap>* result, HANDLE cancelEvent, const CRect* area, BOOL scaleToView,
               const O2DLtBase* viewTransform) override;
    // The studio always renders the effect.
    BOOL IsNeutral() const override { return FALSE; }
    virtual void CopyFrom(const DezavirArovudFilter& other);

    // The working copy of a rendering: the source cloned and, for a view-scale preview whose
    // scale leaves it at least a pixel wide and high, reduced to that scale with full and work
    // mapped onto it. A full-size copy goes into reuse when it has the source's size and depth.
    // Null when the copy cannot be made.
    static Kernel::CPtr<LtUserMemBitmap> PrepareEffectBitmap(const Kernel::CPtr<LtUserMemBitmap>& source,
                                                             BOOL scaleToView, const O2DLtBase* viewTransform,
                                                             CRect& full, CRect& work,
                                                             const Kernel::CPtr<LtUserMemBitmap>& reuse = nullptr);
    // The rendered copy at the source's size: as it is when it has it, else enlarged to it.
    static Kernel::CPtr<LtUserMemBitmap> FinishEffectBitmap(const Kernel::CPtr<LtUserMemBitmap>& result,
                                                            const Kernel::CPtr<LtUserMemBitmap>& source);
    // Writes the painterly effect values of the type into the first settings of its style, the
    // brush radii scaled to the view for a preview; FALSE for a type without a painting style.
    BOOL ConfigurePainterlySettings(CHertzmannSettings* settings, BOOL scaleToView,
                                    const O2DLtBase* viewTransform) const;
    // The painted part laid into a copy of the prepared bitmap at the work rectangle's corner:
    // over opaque white for Pencil, copied for the other styles.
    Kernel::CPtr<LtUserMemBitmap> CompositePainterlyResult(const Kernel::CPtr<LtUserMemBitmap>& prepared,
                                                           const CRect& work,
                                                           const Kernel::CPtr<Kernel::CBaseBitmap>& rendered) const;

    void SetReusableResult(const Kernel::CPtr<LtUserMemBitmap>& bitmap) override;

    // Every effect value into the user's setting of the same meaning, the effect shown aside.
    void SaveValues(CurrentUser& user) const;

    FixPhotoFilterType::Type GetType() const { return m_type; }
    void SetType(FixPhotoFilterType::Type type) { m_type = type; }
    int GetBlackWhiteType() const { return m_blackWhiteType; }
    void SetBlackWhiteType(int value) { m_blackWhiteType = value; }
    int GetStainGlassCellSize() const { return m_stainGlassCellSize; }
    void SetStainGlassCellSize(int value) { m_stainGlassCellSize = value; }
    int GetStainGlassBorderThickness() const { return m_stainGlassBorderThickness; }
    void SetStainGlassBorderThickness(int value) { m_stainGlassBorderThickness = value; }
    int GetComicBookLevels() const { return m_comicBookLevels; }
    void SetComicBookLevels(int value) { m_comicBookLevels = value; }
    int GetBlackWhiteBWContrast() const { return m_blackWhiteBWContrast; }
    void SetBlackWhiteBWContrast(int value) { m_blackWhiteBWContrast = value; }
    int GetBlackWhiteColourSaturation() const { return m_blackWhiteColourSaturation; }
    void SetBlackWhiteColourSaturation(int value) { m_blackWhiteColourSaturation = value; }
    int GetBlackWhiteSepiaHue() const { return m_blackWhiteSepiaHue; }
    void SetBlackWhiteSepiaHue(int value) { m_blackWhiteSepiaHue = value; }
    int GetExpressionistBrushSize() const { return m_expressionistBrushSize; }
    void SetExpressionistBrushSize(int value) { m_expressionistBrushSize = value; }
    int GetExpressionistColourJitter() const { return m_expressionistColourJitter; }
    void SetExpressionistColourJitter(int value) { m_expressionistColourJitter = value; }
    int GetImpressionistColourStrength() const { return m_impressionistColourStrength; }
    void SetImpressionistColourStrength(int value) { m_impressionistColourStrength = value; }
    int GetImpressionistScale() const { return m_impressionistScale; }
    void SetImpressionistScale(int value) { m_impressionistScale = value; }
    int GetSwirlistColourStrength() const { return m_swirlistColourStrength; }
    void SetSwirlistColourStrength(int value) { m_swirlistColourStrength = value; }
    int GetSwirlistBrushSize() const { return m_swirlistBrushSize; }
    void SetSwirlistBrushSize(int value) { m_swirlistBrushSize = value; }
    int GetOilAccuracy() const { return m_oilAccuracy; }
    void SetOilAccuracy(int value) { m_oilAccuracy = value; }
    int GetOilBrushSize() const { return m_oilBrushSize; }
    void SetOilBrushSize(int value) { m_oilBrushSize = value; }
    int GetPencilEdgeStrength() const { return m_pencilEdgeStrength; }
    void SetPencilEdgeStrength(int value) { m_pencilEdgeStrength = value; }
    int GetPencilContrast() const { return m_pencilContrast; }
    void SetPencilContrast(int value) { m_pencilContrast = value; }
    int GetPencilLeaveGaps() const { return m_pencilLeaveGaps; }
    void SetPencilLeaveGaps(int value) { m_pencilLeaveGaps = value; }
    int GetPointillistDotSize() const { return m_pointillistDotSize; }
    void SetPointillistDotSize(int value) { m_pointillistDotSize = value; }
    int GetPointillistColourJitter() const { return m_pointillistColourJitter; }
    void SetPointillistColourJitter(int value) { m_pointillistColourJitter = value; }
    int GetWaterColour1Detail() const { return m_waterColour1Detail; }
    void SetWaterColour1Detail(int value) { m_waterColour1Detail = value; }

protected:
    // What one rendering works with: the caller's arguments and the progress of the run.
    struct EffectRun {
        FixPhotoProgressSink* owner = nullptr;
        Kernel::CPtr<LtUserMemBitmap> source;
        Kernel::CPtr<LtUserMemBitmap>* result = nullptr;
        HANDLE cancelEvent = nullptr;
        CRect area;
        BOOL scaleToView = FALSE;
        const O2DLtBase* viewTransform = nullptr;
    };

    BOOL RenderStainedGlass(const EffectRun& run);
    BOOL RenderComicBook(const EffectRun& run);
    BOOL RenderBlackWhite(const EffectRun& run);
    BOOL RenderPainterly(const EffectRun& run);
    // One raster filter over the work rectangle of the bitmap, in place through a locked bitmap;
    // FALSE, the bitmap emptied, when the filter fails or is cancelled.
    virtual BOOL RunEffectStep(Kernel::CPtr<LtUserMemBitmap>& bitmap, const CRect& full, const CRect& work,
                               const CFilterParams& params, FixPhotoDlgProgress& progress);

private:
    // One effect value: its member, the user's setting it starts from and that one's default.
    struct EffectValue {
        int DezavirArovudFilter::*member;
        int (CurrentUser::*get)() const;
        void (CurrentUser::*set)(int);
        int defaultValue;
    };
    static const EffectValue kEffectValues[];

    // The frame of the raster effects: the work rectangle (the area grown by one pixel within
    // the picture), the prepared copy, one run per step with its part of the progress, and the
    // copy finished at the photo's size.
    struct RasterStep {
        const CFilterParams* params;
        int progressLow;
        int progressHigh;
    };
    BOOL RenderRaster(const EffectRun& run, const RasterStep* steps, int stepCount, BOOL scaled);
    static CRect WorkRect(const CRect& full, const CRect& area);
    // A length mapped to the view, raised to the minimum and rounded up.
    static int ScaledLength(int length, double minimum, const O2DLtBase& viewTransform);
    // Brush radius of the pass mapped to the view: at least 2 pixels, rounded up.
    static void ScalePassRadius(CHertzmannSettings& settings, int pass, const O2DLtBase& viewTransform);

    FixPhotoFilterType::Type m_type = FixPhotoFilterType::TypeExpressionist;
    // Taken by the next full-size raster run as the buffer of its copy.
    Kernel::CPtr<LtUserMemBitmap> m_reusable;
    // The effect values, in the order of kEffectValues; the constructor sets them.
    int m_blackWhiteType = 0;
    int m_stainGlassCellSize = 0;
    int m_stainGlassBorderThickness = 0;
    int m_comicBookLevels = 0;
    int m_blackWhiteBWContrast = 0;
    int m_blackWhiteColourSaturation = 0;
    int m_blackWhiteSepiaHue = 0;
    int m_expressionistBrushSize = 0;
    int m_expressionistColourJitter = 0;
    int m_impressionistColourStrength = 0;
    int m_impressionistScale = 0;
    int m_swirlistColourStrength = 0;
    int m_swirlistBrushSize = 0;
    int m_oilAccuracy = 0;
    int m_oilBrushSize = 0;
    int m_pencilEdgeStrength = 0;
    int m_pencilContrast = 0;
    int m_pencilLeaveGaps = 0;
    int m_pointillistDotSize = 0;
    int m_pointillistColourJitter = 0;
    int m_waterColour1Detail = 0;
};
