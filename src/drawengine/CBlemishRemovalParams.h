#pragma once
// CBlemishRemovalParams: the spots a blemish repair covers; it makes the CBlemishRemovalFilter
// and hands it the whole list. Only the base part is stored: spots are never kept in a file.
#include "outside/raster/FilterParams.h"
#include "platform/core/Geometry.h"
#include "src/drawengine/BlemishSpot.h"

#include <vector>

class CBlemishRemovalParams : public CFilterParams {
    DECLARE_SERIAL(CBlemishRemovalParams)
public:
    CBlemishRemovalParams() = default;
    CBlemishRemovalParams(const CBlemishRemovalParams&) = default;
    CBlemishRemovalParams& operator=(const CBlemishRemovalParams&) = default;

    CFilterParams* Clone() const override { return new CBlemishRemovalParams(*this); }
    CEffectFilter* CreateFilter() const override;
    void SetIntoFilter(CEffectFilter* filter) const override;
    void Serialize(CArchive& ar) override { CFilterParams::Serialize(ar); }

    // Appends the spot centred on point, its source not yet found.
    void AddSpot(const CPoint& point, int radius) { m_spots.push_back(BlemishSpot{point.x, point.y, radius, -1, -1}); }

    std::vector<BlemishSpot> m_spots;
};
