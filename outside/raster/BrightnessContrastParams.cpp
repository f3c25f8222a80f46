/*
 * Turns the clamped settings into one curve shared by red, green and blue, which the base class
 * then looks pixels up in.
 */
#include "outside/raster/BrightnessContrastParams.h"

#include "outside/kernel/PixelMath.h"

#include <algorithm>

CEffectFilter* CBrightnessContrastParams::CreateFilter() const
{
    return new CBrightnessContrastFilter(*this);
}

bool CBrightnessContrastFilter::MakeCurves(Kernel::CBaseBitmap&, const CRect&, Curves& curves)
{
    const double brightness = 2.55 * std::clamp(m_params.GetBrightness(), -100, 100);
    const double factor = (100.0 + std::clamp(m_params.GetContrast(), -100, 100)) / 100.0;
    // Contrast 100 gives k = 4, so at brightness 0 v = 100 becomes -27.5 * 4 + 127.5 = 17.5 before
    // rounding.
    const double k = factor * factor;
    for (int v = 0; v < 256; ++v)
        curves[0][v] = static_cast<BYTE>(RoundToByte((v - 127.5) * k + 127.5 + brightness));
    std::copy(curves[0], curves[0] + 256, curves[1]);
    std::copy(curves[0], curves[0] + 256, curves[2]);
    return true;
}
