#pragma once
// CBlackAndWhiteFilmParams: the black-and-white film effect's seven hue-family weights in
// percent (reds 30, oranges 60, yellows 89, greens 59, cyans 70, blues 11, magentas 41) and its
// tint (off, hue 40 degrees, saturation 25 %); it makes and loads the CBlackAndWhiteFilmFilter.
#include "outside/raster/FilterParams.h"

class CBlackAndWhiteFilmParams : public CFilterParams {
    DECLARE_SERIAL(CBlackAndWhiteFilmParams)
public:
    static constexpr int kWeightCount = 7;
    static constexpr int kType = 27;

    CBlackAndWhiteFilmParams() { Reset(); }
    CBlackAndWhiteFilmParams(const CBlackAndWhiteFilmParams&) = default;
    CBlackAndWhiteFilmParams& operator=(const CBlackAndWhiteFilmParams&) = default;

    CFilterParams* Clone() const override { return new CBlackAndWhiteFilmParams(*this); }
    CEffectFilter* CreateFilter() const override;
    void SetIntoFilter(CEffectFilter* filter) const override;
    void Reset() override;
    int GetType() const override { return kType; }
    // Weight i for 0 to 6, -1 otherwise.
    int GetWeight(int i) const { return i >= 0 && i < kWeightCount ? m_weights[i] : -1; }
    // Schema 10, the base part, the seven weights as int32, tint on as one byte, tint hue and
    // tint saturation as int32.
    void Serialize(CArchive& ar) override;

    // The tint is the sepia of the black-and-white effect.
    void SetSepia(bool on) { m_tint = on; }
    void SetSepiaHue(int hue) { m_tintHue = hue; }

    int m_weights[kWeightCount] = {};
    bool m_tint = false;
    int m_tintHue = 40;
    int m_tintSaturation = 25;
};
