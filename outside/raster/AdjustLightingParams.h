#pragma once
// Darkening of highlights and lightening of shadows, each 0..100. With t = Y / 255 of a pixel's
// Rec. 601 luma, the shadow amount s and the highlight amount h as fractions, every channel is
// multiplied by 1 + s (1 - t)^2 - h t (1 - t): dark pixels gain most from s, light ones lose most
// to h, black and white stay, and the hue is kept.
#include "outside/raster/FilterParams.h"
#include "outside/raster/LumaTableFilter.h"

class CAdjustLightingParams : public CFilterParams {
public:
    void SetHighlightIntensity(int intensity) { m_highlight = intensity; }
    void SetShadowIntensity(int intensity) { m_shadow = intensity; }
    int GetHighlightIntensity() const { return m_highlight; }
    int GetShadowIntensity() const { return m_shadow; }

    CEffectFilter* CreateFilter() const override;

private:
    int m_highlight = 0;
    int m_shadow = 0;
};

class CAdjustLightingFilter : public CLumaTableFilter {
public:
    explicit CAdjustLightingFilter(const CAdjustLightingParams& params) : m_params(params) {}

protected:
    void MakeTables(Tables& tables) const override;

private:
    CAdjustLightingParams m_params;
};
