#pragma once
// Colour balance of the midtones along three axes, each -100..100: cyan to red, magenta to green
// and yellow to blue. With t = Y / 255 of a pixel's Rec. 601 luma and the midtone weight
// w = 4 t (1 - t), red moves by 0.6 w times the cyan-red level, green by 0.6 w times the
// magenta-green level and blue by 0.6 w times the yellow-blue level; black and white stay.
// Preserving luminosity then moves all three channels back by the luma of those moves, so the
// pixel keeps its luma (before values are kept in 0..255).
#include "outside/raster/FilterParams.h"
#include "outside/raster/LumaTableFilter.h"

class CColourBalanceParams : public CFilterParams {
public:
    // The tone range a level applies to; the midtones are the only one.
    static constexpr int kMidtones = 1;

    // FALSE, changing nothing, for a range other than the midtones.
    BOOL SetCyanRedLevel(int range, int level) { return SetLevel(range, 0, level); }
    BOOL SetMagentaGreenLevel(int range, int level) { return SetLevel(range, 1, level); }
    BOOL SetYellowBlueLevel(int range, int level) { return SetLevel(range, 2, level); }
    void SetPreserveLuminosity(int preserve) { m_preserveLuminosity = preserve != 0; }

    // Levels by axis: 0 cyan-red, 1 magenta-green, 2 yellow-blue.
    int GetLevel(int axis) const { return m_levels[axis]; }
    bool GetPreserveLuminosity() const { return m_preserveLuminosity; }

    CEffectFilter* CreateFilter() const override;

    // The move of a channel at full level and full weight.
    static constexpr double kStrength = 0.6;

private:
    BOOL SetLevel(int range, int axis, int level);

    int m_levels[3] = {0, 0, 0};
    bool m_preserveLuminosity = false;
};

class CColourBalanceFilter : public CLumaTableFilter {
public:
    explicit CColourBalanceFilter(const CColourBalanceParams& params) : m_params(params) {}

protected:
    void MakeTables(Tables& tables) const override;

private:
    CColourBalanceParams m_params;
};
