#pragma once
// CConvolver: a Gaussian kernel run over every byte channel of an 8, 24 or 32-bit bitmap in
// place, alpha included, with the result moved by an offset; pixels beyond the edge repeat the
// edge. It runs as two one-dimensional passes over a few rows at a time, so a large photo
// needs no second copy of itself.
#include "platform/core/WinTypes.h"

#include <vector>

namespace Kernel {
class CBaseBitmap;
}

class CConvolver {
public:
    // The kernel's width grows with the parameter: a standard deviation of half of it, reaching
    // three deviations each way. 0 or less leaves bitmaps as they are (apart from the offset).
    void SetGaussian(double parameter);
    // Pixel (x, y) becomes the kernel's sum around (x - dx, y - dy), that point held inside the
    // bitmap; FALSE for a bitmap of another depth or without pixels, or an offset beyond one
    // pixel.
    BOOL Convolve(Kernel::CBaseBitmap* bitmap, int dx, int dy) const;

    const std::vector<float>& GetWeights() const { return m_weights; }

private:
    // From the centre outwards, adding up to 1 over both sides.
    std::vector<float> m_weights{1.0f};
};
