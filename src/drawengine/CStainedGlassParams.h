#pragma once
// CStainedGlassParams: the stained-glass effect's settings, cell size (40) and lead width (5)
// in pixels; it makes and loads the CStainedGlassFilter that draws them.
#include "outside/raster/FilterParams.h"

class CStainedGlassParams : public CFilterParams {
    DECLARE_SERIAL(CStainedGlassParams)
public:
    CStainedGlassParams() = default;
    CStainedGlassParams(const CStainedGlassParams&) = default;
    CStainedGlassParams& operator=(const CStainedGlassParams&) = default;

    CFilterParams* Clone() const override { return new CStainedGlassParams(*this); }
    CEffectFilter* CreateFilter() const override;
    void SetIntoFilter(CEffectFilter* filter) const override;
    // Schema 10, the base part, then cell size and lead width as DWORDs.
    void Serialize(CArchive& ar) override;

    void SetCellSize(int size) { m_cellSize = size; }
    void SetBorderThickness(int thickness) { m_leadWidth = thickness; }
    int GetCellSize() const { return m_cellSize; }
    int GetBorderThickness() const { return m_leadWidth; }

    int m_cellSize = 40;
    int m_leadWidth = 5;
};
