#pragma once
// Unsharp mask: with the Gaussian blur b of a channel's value v (CGaussianBlurParams), v becomes
// v + amount (v - b), kept in 0..255, where |v - b| reaches the threshold; elsewhere it stays.
// The amount is a whole multiple of the difference; 0 changes nothing.
#include "outside/raster/GaussianBlurParams.h"

class CUnsharpMaskParams : public CFilterParams {
public:
    void SetRadius(double radius) { m_radius = radius; }
    // Rounded to the nearest whole number.
    void SetAmount(double amount);
    void SetThreshold(int threshold) { m_threshold = threshold; }
    double GetRadius() const { return m_radius; }
    int GetAmount() const { return m_amount; }
    int GetThreshold() const { return m_threshold; }

    CEffectFilter* CreateFilter() const override;

private:
    double m_radius = 1.0;
    int m_amount = 0;
    int m_threshold = 0;
};

class CUnsharpMaskFilter : public CGaussianBlurFilter {
public:
    explicit CUnsharpMaskFilter(const CUnsharpMaskParams& params);

protected:
    int Run(Kernel::CBaseBitmap& bitmap, const CRect& area) override;
    void WriteRow(BYTE* row, const std::uint16_t* blurred, int width, const PixelLayout& layout) const override;

private:
    CUnsharpMaskParams m_params;
};
