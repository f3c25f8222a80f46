#pragma once
// RadaDodiFilter: the Radadodi studio's settings, the sizes, opacities and colour of its six
// brushes, kept as a studio filter so that the panes change them through commands like every
// other setting. It paints nothing itself: the brushes paint on the studio's view.
#include "src/fixphoto/filters/FixPhotoFilter.h"

class RadaDodiFilter : public FixPhotoFilter {
public:
    // The values start from the per-user settings, with the studio's descriptor.
    RadaDodiFilter();
    // Shares the other's descriptor.
    RadaDodiFilter(const RadaDodiFilter& other);
    ~RadaDodiFilter() override = default;

    Kernel::CPtr<FixPhotoFilter> Clone() const override;
    // The base settings and the thirteen brush values; FALSE for a filter of another kind.
    BOOL IsEqual(const Kernel::CPtr<FixPhotoFilter>& other) const override;
    using FixPhotoFilter::CopyFrom;
    // Writes nothing: the strokes are already on the view's picture.
    BOOL Apply(FixPhotoProgressSink* owner, Kernel::CPtr<LtUserMemBitmap> source,
               Kernel::CPtr<LtUserMemBitmap>* result, HANDLE cancelEvent, const CRect* area, BOOL scaleToView,
               const O2DLtBase* viewTransform) override;
    BOOL IsNeutral() const override { return FALSE; }
    virtual RadaDodiFilter& CopyFrom(const RadaDodiFilter& other);

    int GetSmoothSkinOpacity() const { return m_smoothSkinOpacity; }
    void SetSmoothSkinOpacity(int value) { m_smoothSkinOpacity = value; }
    int GetSmoothSkinBrushSize() const { return m_smoothSkinBrushSize; }
    void SetSmoothSkinBrushSize(int value) { m_smoothSkinBrushSize = value; }
    int GetSmoothSkinBlurSize() const { return m_smoothSkinBlurSize; }
    void SetSmoothSkinBlurSize(int value) { m_smoothSkinBlurSize = value; }
    int GetBlemishRemovalBrushSize() const { return m_blemishRemovalBrushSize; }
    void SetBlemishRemovalBrushSize(int value) { m_blemishRemovalBrushSize = value; }
    int GetBrightenEyesBrushSize() const { return m_brightenEyesBrushSize; }
    void SetBrightenEyesBrushSize(int value) { m_brightenEyesBrushSize = value; }
    int GetBrightenEyesOpacity() const { return m_brightenEyesOpacity; }
    void SetBrightenEyesOpacity(int value) { m_brightenEyesOpacity = value; }
    int GetWhitenTeethBrushSize() const { return m_whitenTeethBrushSize; }
    void SetWhitenTeethBrushSize(int value) { m_whitenTeethBrushSize = value; }
    int GetWhitenTeethOpacity() const { return m_whitenTeethOpacity; }
    void SetWhitenTeethOpacity(int value) { m_whitenTeethOpacity = value; }
    int GetSunTanBrushSize() const { return m_sunTanBrushSize; }
    void SetSunTanBrushSize(int value) { m_sunTanBrushSize = value; }
    int GetSunTanOpacity() const { return m_sunTanOpacity; }
    void SetSunTanOpacity(int value) { m_sunTanOpacity = value; }
    int GetDarkCircleRemovalBrushSize() const { return m_darkCircleRemovalBrushSize; }
    void SetDarkCircleRemovalBrushSize(int value) { m_darkCircleRemovalBrushSize = value; }
    int GetDarkCircleRemovalOpacity() const { return m_darkCircleRemovalOpacity; }
    void SetDarkCircleRemovalOpacity(int value) { m_darkCircleRemovalOpacity = value; }
    // A COLORREF: red in the low byte.
    int GetDarkCircleRemovalColour() const { return m_darkCircleRemovalColour; }
    void SetDarkCircleRemovalColour(int value) { m_darkCircleRemovalColour = value; }

private:
    // The thirteen values in their order, for comparing and copying.
    static constexpr int ValueCount = 13;
    using Values = int RadaDodiFilter::*[ValueCount];
    static const Values s_values;

    int m_smoothSkinOpacity = 0;
    int m_smoothSkinBrushSize = 0;
    int m_smoothSkinBlurSize = 0;
    int m_blemishRemovalBrushSize = 0;
    int m_brightenEyesBrushSize = 0;
    int m_brightenEyesOpacity = 0;
    int m_whitenTeethBrushSize = 0;
    int m_whitenTeethOpacity = 0;
    int m_sunTanBrushSize = 0;
    int m_sunTanOpacity = 0;
    int m_darkCircleRemovalBrushSize = 0;
    int m_darkCircleRemovalOpacity = 0;
    int m_darkCircleRemovalColour = 0;
};
