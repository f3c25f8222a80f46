#pragma once
// Saturation in the HSL model, -100..100 on the master channel. A pixel's saturation S becomes
// S (1 + s / 100), kept in 0..1, with its hue and lightness L = (max + min) / 2 kept: each
// channel c becomes L + (c - L) r, where r is the ratio of the new saturation to the old. -100
// gives grey, 100 doubles the saturation until a channel reaches 0 or 255.
#include "outside/raster/EffectFilter.h"
#include "outside/raster/FilterParams.h"

class CHSLParams : public CFilterParams {
public:
    // The channel that acts on every hue.
    static constexpr int kMasterChannel = 0;

    // FALSE, changing nothing, for a channel other than the master.
    BOOL SetSaturation(int channel, int saturation);
    int GetSaturation() const { return m_saturation; }

    CEffectFilter* CreateFilter() const override;

private:
    int m_saturation = 0;
};

class CHSLFilter : public CEffectFilter {
public:
    explicit CHSLFilter(const CHSLParams& params) : m_params(params) {}

protected:
    int Run(Kernel::CBaseBitmap& bitmap, const CRect& area) override;

private:
    CHSLParams m_params;
};
