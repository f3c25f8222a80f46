#pragma once
// CBlackAndWhiteFilmFilter: black-and-white film. Each pixel's chroma above its smallest channel
// is split between the two hue families next to its hue (reds, oranges, yellows, greens, cyans,
// blues, magentas), and the grey is the smallest channel plus each family's part weighed by
// its percentage; with the tint on, the grey becomes the luminosity of the tint colour (the
// tint hue at the tint saturation, from grey at none to the pure hue at full), greys included. 24 and 32-bit bitmaps, and 64-bit
// ones in 16-bit channels; alpha is left.
#include "outside/raster/EffectFilter.h"

class CBlackAndWhiteFilmFilter : public CEffectFilter {
public:
    static constexpr int kWeightCount = 7;

    CBlackAndWhiteFilmFilter() = default;

    // 0 done, also after an abort (which stops after a row); -4 a bitmap of other than 32 or
    // 64 bits (unchanged), -2 none.
    int Apply(FilterParamBlock& block) override;

    // Weight i (0 reds ... 6 magentas) in percent; zero until loaded.
    void SetWeight(int i, int percent);
    int GetWeight(int i) const { return i >= 0 && i < kWeightCount ? m_weights[i] : -1; }
    void SetTint(bool on, int hue, int saturation)
    {
        m_tint = on;
        m_tintHue = hue;
        m_tintSaturation = saturation;
    }

    // The grey of one pixel's channels (each 0..top, top 255 or 65535) under integer weights of
    // 256ths, clamped to 0..top.
    static int Grey(int red, int green, int blue, const int (&weights)[kWeightCount], int top);

private:
    // channels: the channels of one pixel, 3 or 4.
    template <typename Channel>
    bool Convert(Kernel::CBaseBitmap& bitmap, const CRect& area, const FilterParamBlock& block, int channels);

    int m_weights[kWeightCount] = {};
    bool m_tint = false;
    int m_tintHue = 40;
    int m_tintSaturation = 25;
};
