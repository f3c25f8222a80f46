#pragma once
// Brightness and contrast, each -100..100. A value v becomes (v - 127.5) k + 127.5 + 2.55 b with
// the brightness b and the contrast factor k = ((100 + c) / 100)^2: contrast -100 gives a flat
// grey, 100 four times the spread around the middle, brightness 100 adds 255.
#include "outside/raster/CurveFilter.h"
#include "outside/raster/FilterParams.h"

class CBrightnessContrastParams : public CFilterParams {
public:
    void SetBrightness(int brightness) { m_brightness = brightness; }
    void SetContrast(int contrast) { m_contrast = contrast; }
    int GetBrightness() const { return m_brightness; }
    int GetContrast() const { return m_contrast; }

    CEffectFilter* CreateFilter() const override;

private:
    int m_brightness = 0;
    int m_contrast = 0;
};

class CBrightnessContrastFilter : public CCurveFilter {
public:
    explicit CBrightnessContrastFilter(const CBrightnessContrastParams& params) : m_params(params) {}

protected:
    bool MakeCurves(Kernel::CBaseBitmap& bitmap, const CRect& area, Curves& curves) override;

private:
    CBrightnessContrastParams m_params;
};
