#pragma once
// CBlemishRemovalFilter: repairs small round spots of a 32-bit photo. For each spot it finds the
// best matching patch elsewhere in the photo (CBruteForcePatchFinder), or takes the one a
// previous run found, and moves the patch's fine detail into the spot through a soft round
// mask while keeping the colour and brightness of the spot's surroundings. The patch found is
// written into the filter's spot, so a rerun repeats the repair without searching.
#include "outside/raster/EffectFilter.h"
#include "src/drawengine/BlemishSpot.h"

#include <vector>

class CBlemishRemovalFilter : public CEffectFilter {
public:
    CBlemishRemovalFilter() = default;

    // 0 when it ran, whatever became of single spots; -2 for no bitmap, -4 for a bitmap of other
    // than 32 bits, both leaving it unchanged.
    int Apply(FilterParamBlock& block) override;

    // The two ways to repair one spot: 0 done, -1 aborted, -2 not possible.
    int FindAndHeal(Kernel::CBaseBitmap& bitmap, BlemishSpot& spot);
    int HealFromSource(Kernel::CBaseBitmap& bitmap, const BlemishSpot& spot);
    // Moves the detail of source into target (squares of one size) through the round mask.
    int Heal(Kernel::CBaseBitmap& bitmap, const CRect& source, const CRect& target);

    void SetSpots(const std::vector<BlemishSpot>& spots) { m_spots = spots; }
    const std::vector<BlemishSpot>& GetSpots() const { return m_spots; }
    bool GetSpot(int i, BlemishSpot& spot) const;
    bool SetSpot(int i, const BlemishSpot& spot);
    CRect GetLastFoundPatch() const { return m_lastFound; }
    // Pixels between the candidates of the patch search; below 1 counts as 1.
    void SetSearchStep(int pixels) { m_searchStride = pixels; }
    int GetSearchStep() const { return m_searchStride; }
    // How many patch searches this filter has made.
    int GetSearchCount() const { return m_searches; }

    // The square a spot covers: side 2 x radius + 1 around its centre.
    static CRect SpotSquare(int x, int y, int radius) { return CRect(x - radius, y - radius, x + radius + 1, y + radius + 1); }

private:
    int m_sampleStep = 2;
    int m_searchStride = 2;
    int m_maskHardness = 50;
    CRect m_lastFound;
    std::vector<BlemishSpot> m_spots;
    int m_searches = 0;
    const FilterParamBlock* m_block = nullptr;
};
