#pragma once
// VevARRoundBrushTip: the elliptical tip. Its 8-bit coverage mask falls off as a Gaussian from
// the fully opaque core (hardness percent of the radius) to the ellipse's edge; it is rendered
// on first use and kept until size, hardness, angle, roundness or solid change.
#include "src/drawengine/VevARBrushTip.h"

class VevARRoundBrushTip : public VevARBrushTip {
    DECLARE_SERIAL(VevARRoundBrushTip)
public:
    VevARRoundBrushTip() = default;
    // The two trailing arguments are taken and not used.
    VevARRoundBrushTip(int size, int hardness, int spacing, int unused1 = 0, int unused2 = 100);

    // Schema 11, then the base part; streams of schema 10 or lower then hold size, two doubles
    // (dropped), hardness, angle and roundness.
    void Serialize(CArchive& ar) override;

    CSize GetTipSize() const override { return CSize(m_size, m_size); }
    // size x size pixels; none for a size below 1 or when memory runs out.
    Kernel::CBaseBitmap* GetTipMask() override;
    void SetSize(int size) override;
    void SetHardness(int percent) override;
    void SetAngle(int degrees) override;
    void SetRoundness(int percent) override;
    void SetSolid(BOOL solid) override;
    void Assign(const VevARBrushTip& other) override;

    // How many masks this tip has rendered.
    int GetMaskRenderCount() const { return m_renderCount; }

private:
    void ChangeSetting(int& field, int value);
    void RenderMask();

    Kernel::CPtr<Kernel::CBaseBitmap> m_mask;
    int m_renderCount = 0;
};
