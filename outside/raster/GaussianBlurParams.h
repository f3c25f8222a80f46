#pragma once
// Gaussian blur of the colour channels with the radius as its standard deviation in pixels, over
// a kernel reaching ceil(3 radius) pixels each way and normalised to 1; pixels beyond the
// bitmap's edge repeat the edge, pixels outside the clip rectangle but inside the bitmap are
// read as they are. The blur runs as two one-dimensional passes in fixed point, so it needs
// memory for only a few rows; pictures of millions of pixels are cut into up to eight bands of
// rows that threads of their own blur at once, with the same result. A radius of 0 or less changes nothing. A filter made to take grey
// bitmaps blurs the one channel of 8-bit ones too.
#include "outside/raster/EffectFilter.h"
#include "outside/raster/FilterParams.h"

#include <cstdint>
#include <vector>

class CGaussianBlurParams : public CFilterParams {
public:
    void SetRadius(double radius) { m_radius = radius; }
    double GetRadius() const { return m_radius; }

    CEffectFilter* CreateFilter() const override;

private:
    double m_radius = 1.0;
};

class CGaussianBlurFilter : public CEffectFilter {
public:
    explicit CGaussianBlurFilter(double radius, BOOL takesGrey = FALSE) : m_radius(radius), m_takesGrey(takesGrey) {}

    // The kernel's weights from the centre outwards in units of 1/16384, adding up to 16384
    // over both sides; empty for a radius of 0 or less.
    static std::vector<int> MakeKernel(double radius);
    static constexpr int kWeightBits = 14;

protected:
    int Run(Kernel::CBaseBitmap& bitmap, const CRect& area) override;
    BOOL TakesGrey() const override { return m_takesGrey; }
    // Writes one row of the area from its blurred values, in units of 1/256, BlurredChannels of
    // them a pixel; the row still holds its own pixels. The blur writes the blurred colour,
    // leaving alpha.
    virtual void WriteRow(BYTE* row, const std::uint16_t* blurred, int width, const PixelLayout& layout) const;
    // The values blurred for each pixel: its colour channels, alpha left out.
    static int BlurredChannels(const PixelLayout& layout) { return layout.alpha ? 3 : layout.bytes; }

private:
    double m_radius;
    BOOL m_takesGrey;
};
