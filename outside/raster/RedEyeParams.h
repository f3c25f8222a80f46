#pragma once
// Red-eye removal. Red dominates a pixel when it exceeds 1.5 times the mean of green and blue;
// there red is lowered to that mean, rounded. A rectangle area corrects such pixels inside the
// ellipse the rectangle bounds (a pixel counts by its centre); a point area corrects the region
// of such pixels 4-connected to the point, grown no further than a square around it whose half
// side is a twentieth of the bitmap's shorter side (at least 16 pixels), as a pupil is never
// larger. Nothing changes outside the clip rectangle, and a region does not grow through it.
#include "outside/raster/EffectFilter.h"
#include "outside/raster/FilterParams.h"

#include <vector>

class CRedEyeParams : public CFilterParams {
public:
    void AddRect(const CRect& rect) { m_areas.push_back({rect, CPoint(), true}); }
    void AddPoint(const CPoint& point) { m_areas.push_back({CRect(), point, false}); }

    struct Area {
        CRect rect;
        CPoint point;
        bool isRect;
    };
    const std::vector<Area>& GetAreas() const { return m_areas; }

    CEffectFilter* CreateFilter() const override;

private:
    std::vector<Area> m_areas;
};

class CRedEyeFilter : public CEffectFilter {
public:
    explicit CRedEyeFilter(const CRedEyeParams& params) : m_params(params) {}

    static bool IsRedDominant(int red, int green, int blue) { return 4 * red > 3 * (green + blue); }

protected:
    int Run(Kernel::CBaseBitmap& bitmap, const CRect& area) override;

private:
    void CorrectEllipse(Kernel::CBaseBitmap& bitmap, const CRect& clip, const CRect& rect) const;
    void CorrectRegion(Kernel::CBaseBitmap& bitmap, const CRect& clip, CPoint seed) const;

    CRedEyeParams m_params;
};
