#pragma once
// VevARBrushTip: the description of a brush tip (size, hardness, angle, roundness, spacing) and of
// how its size, angle, opacity, scatter and dab count vary along a stroke, with colour jitter and
// a texture. The base makes no mask; VevARRoundBrushTip renders one.
#include "outside/kernel/BaseBitmap.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

class CArchive;

class VevARBrushTip : public CObject, public Kernel::CRefCount {
    DECLARE_SERIAL(VevARBrushTip)
public:
    // What drives a variation.
    enum Control { kControlNone = 0, kControlDirection = 1, kControlPressure = 2, kControlRandom = 3, kControlFade = 4 };

    VevARBrushTip() = default;
    explicit VevARBrushTip(int spacing) : m_spacing(spacing) {}
    VevARBrushTip(const VevARBrushTip&) = delete;
    VevARBrushTip& operator=(const VevARBrushTip&) = delete;
    ~VevARBrushTip() override = default;

    // Schema 15; streams of schema 10 or lower hold the spacing alone, the fade lengths came
    // with 13 and 12, the two further flags with 15.
    void Serialize(CArchive& ar) override;

    virtual int GetSize() const { return m_size; }
    virtual int GetMinSize() const { return m_minSize; }
    virtual int GetHardness() const { return m_hardness; }
    virtual int GetAngle() const { return m_angle; }
    virtual int GetAngleJitter() const { return m_angleJitter; }
    virtual int GetRoundness() const { return m_roundness; }
    // The mask's size; (-1, -1) for a tip that makes none.
    virtual CSize GetTipSize() const { return CSize(-1, -1); }
    // The distance between stamps in pixels: spacing percent of the size.
    virtual double GetSpacing() const { return double(m_spacing) * m_size / 100.0; }
    // The 8-bit coverage mask; none in the base.
    virtual Kernel::CBaseBitmap* GetTipMask() { return nullptr; }
    virtual void SetSize(int size) { m_size = size; }
    virtual void SetMinSize(int percent) { m_minSize = percent; }
    virtual void SetHardness(int percent) { m_hardness = percent; }
    virtual void SetAngle(int degrees) { m_angle = degrees; }
    virtual void SetAngleJitter(int degrees) { m_angleJitter = degrees; }
    virtual void SetRoundness(int percent) { m_roundness = percent; }
    virtual void SetSolid(BOOL solid) { m_solid = solid; }
    // Copies every setting but solid and pressure; the texture source is shared and the texture
    // mask cloned.
    virtual void Assign(const VevARBrushTip& other);

    BOOL IsSolid() const { return m_solid; }
    int GetSpacingPercent() const { return m_spacing; }
    void SetSpacingPercent(int percent) { m_spacing = percent; }
    int GetScatter() const { return m_scatter; }
    void SetScatter(int pixels) { m_scatter = pixels; }
    int GetCount() const { return m_count; }
    void SetCount(int count) { m_count = count; }
    int GetCountJitter() const { return m_countJitter; }
    void SetCountJitter(int percent) { m_countJitter = percent; }
    void SetColourJitter(bool on, int hue, int saturation, int lightness)
    {
        m_colourJitterOn = on;
        m_hueJitter = hue;
        m_saturationJitter = saturation;
        m_lightnessJitter = lightness;
    }
    bool IsColourJitterOn() const { return m_colourJitterOn; }
    int GetHueJitter() const { return m_hueJitter; }
    int GetSaturationJitter() const { return m_saturationJitter; }
    int GetLightnessJitter() const { return m_lightnessJitter; }
    int GetSizeControl() const { return m_sizeControl; }
    void SetSizeControl(int control) { m_sizeControl = control; }
    int GetOpacityControl() const { return m_opacityControl; }
    void SetOpacityControl(int control) { m_opacityControl = control; }
    int GetAngleControl() const { return m_angleControl; }
    void SetAngleControl(int control) { m_angleControl = control; }
    int GetRoundnessControl() const { return m_roundnessControl; }
    void SetRoundnessControl(int control) { m_roundnessControl = control; }
    int GetScatterControl() const { return m_scatterControl; }
    void SetScatterControl(int control) { m_scatterControl = control; }
    int GetCountControl() const { return m_countControl; }
    void SetCountControl(int control) { m_countControl = control; }
    int GetSeventhControl() const { return m_seventhControl; }
    void SetSeventhControl(int control) { m_seventhControl = control; }
    int GetOpacityFadeLength() const { return m_opacityFadeLength; }
    void SetOpacityFadeLength(int dabs) { m_opacityFadeLength = dabs; }
    int GetSizeFadeLength() const { return m_sizeFadeLength; }
    void SetSizeFadeLength(int dabs) { m_sizeFadeLength = dabs; }
    double GetPressure() const { return m_pressure; }
    void SetPressure(double pressure) { m_pressure = pressure; }
    // The texture: a 32-bit picture whose luminance multiplies the stamps.
    Kernel::CBaseBitmap* GetTextureSource() const { return m_textureSource.GetPtr(); }
    void SetTexture(Kernel::CBaseBitmap* source, int scale, int depth, bool inverted, bool on);
    int GetTextureScale() const { return m_textureScale; }
    int GetTextureDepth() const { return m_textureDepth; }
    bool IsTextureInverted() const { return m_textureInverted; }
    bool IsTextureOn() const { return m_textureOn; }
    // The 8-bit luminance mask of a 32-bit texture source weighted by the depth, built once;
    // none while the texture is off or has no 32-bit source.
    Kernel::CBaseBitmap* GetTextureMask();
    bool GetFurtherFlag(int which) const { return m_furtherFlags[which & 1]; }
    void SetFurtherFlag(int which, bool value) { m_furtherFlags[which & 1] = value; }

protected:
    int m_size = 0;
    int m_minSize = 1;
    int m_hardness = 0;
    int m_angle = 0;
    int m_angleJitter = 0;
    int m_roundness = 100;
    BOOL m_solid = FALSE;

private:
    int m_spacing = 1;
    int m_scatter = 0;
    int m_count = 1;
    int m_countJitter = 0;
    int m_hueJitter = 0;
    int m_saturationJitter = 0;
    int m_lightnessJitter = 0;
    bool m_colourJitterOn = false;
    Kernel::CPtr<Kernel::CBaseBitmap> m_textureSource;
    int m_textureScale = 100;
    int m_textureDepth = 100;
    bool m_textureInverted = false;
    bool m_textureOn = false;
    bool m_furtherFlags[2] = {false, false};
    int m_sizeControl = kControlNone;
    int m_opacityControl = kControlNone;
    int m_angleControl = kControlNone;
    int m_roundnessControl = kControlNone;
    int m_scatterControl = kControlNone;
    int m_countControl = kControlNone;
    int m_seventhControl = kControlNone;
    int m_opacityFadeLength = 0;
    int m_sizeFadeLength = 0;
    double m_pressure = 1.0;

protected:
    // The luminance mask of the texture source, rebuilt on demand.
    Kernel::CPtr<Kernel::CBaseBitmap> m_textureMask;
};
