#pragma once
// CStainedGlassFilter: stained glass. Sites on a grid of the cell size, each moved down and right
// by one random amount below half a cell (the program's generator seeded with 1, so every run
// is the same), divide the bitmap into Voronoi cells; each cell is filled with the colour under
// its site and every cell border is drawn once as a black line of half the lead width. Alpha is
// kept exactly. 24 and 32-bit bitmaps; only the destination rectangle changes.
#include "outside/2d/O2DDblPoint.h"
#include "outside/raster/EffectFilter.h"
#include "outside/raster/ProgressSplit.h"

#include <vector>

class CStainedGlassFilter : public CEffectFilter {
public:
    CStainedGlassFilter() = default;

    // 0 done (also with one site or none, unchanged), -1 aborted (while placing sites the bitmap
    // is unchanged; later what was drawn is kept), -2 no bitmap, another depth, a cell size
    // below 1 or a surface that could not be made.
    int Apply(FilterParamBlock& block) override;

    void SetCellSize(int pixels) { m_cellSize = pixels; }
    int GetCellSize() const { return m_cellSize; }
    void SetLeadWidth(int pixels) { m_leadWidth = pixels; }
    int GetLeadWidth() const { return m_leadWidth; }

    // Drawing coordinates carry 1/750 pixel.
    static constexpr int kSubpixels = 750;

private:
    // Fills the cells of the sites (in the target's coordinates) and draws their lead.
    int DrawCells(Kernel::CBaseBitmap& target, std::vector<O2DDblPoint>& sites, const std::vector<COLORREF>& colours,
                  FilterParamBlock& block, const ProgressSplit& split);

    int m_cellSize = 40;
    int m_leadWidth = 5;
};
