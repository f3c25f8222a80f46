#include "outside/raster/CConvolver.h"

#include "outside/kernel/BaseBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void CConvolver::SetGaussian(double parameter)
{
    m_weights.assign(1, 1.0f);
    const double deviation = parameter / 2.0;
    if (!(deviation > 0.0))
        return;
    const int reach = std::max(1, int(std::ceil(3.0 * deviation)));
    std::vector<double> weights(std::size_t(reach) + 1);
    double total = 0.0;
    for (int i = 0; i <= reach; ++i) {
        weights[i] = std::exp(-double(i) * i / (2.0 * deviation * deviation));
        total += i == 0 ? weights[i] : 2.0 * weights[i];
    }
    m_weights.resize(weights.size());
    for (std::size_t i = 0; i < weights.size(); ++i)
        m_weights[i] = float(weights[i] / total);
}

BOOL CConvolver::Convolve(Kernel::CBaseBitmap* bitmap, int dx, int dy) const
{
    if (!bitmap || !bitmap->GetBits())
        return FALSE;
    const int depth = bitmap->GetBitsPerPixel();
    if ((depth != 8 && depth != 24 && depth != 32) || std::abs(dx) > 1 || std::abs(dy) > 1)
        return FALSE;
    const int width = bitmap->Width(), height = bitmap->Height(), channels = depth / 8;
    if (width <= 0 || height <= 0)
        return TRUE;
    const int reach = int(m_weights.size()) - 1;
    const int ring = 2 * reach + 2;
    const std::size_t rowValues = std::size_t(width) * channels;
    // The horizontal sums of the rows the vertical pass still needs, a ring of 2 reach + 2 (one more for the offset).
    std::vector<float> rows(rowValues * ring);
    std::vector<float> padded((std::size_t(width) + 2 * reach) * channels);
    std::vector<float> sum(rowValues);
    const auto clampX = [&](int x) { return std::clamp(x, 0, width - 1); };
    const auto clampY = [&](int y) { return std::clamp(y, 0, height - 1); };

    const auto horizontal = [&](int y, float* out) {
        const BYTE* source = bitmap->Row(y);
        // The row laid out so that padded[(x + reach) * channels] is the pixel that output x
        // centres on, edges repeated.
        for (int x = -reach; x < width + reach; ++x) {
            const BYTE* pixel = source + std::size_t(clampX(clampX(x) - dx)) * channels;
            float* to = &padded[std::size_t(x + reach) * channels];
            for (int c = 0; c < channels; ++c)
                to[c] = pixel[c];
        }
        // Each tap is one pass over the whole row, which the compiler widens.
        const float centre = m_weights[0];
        const float* middle = &padded[std::size_t(reach) * channels];
        for (std::size_t i = 0; i < rowValues; ++i)
            out[i] = centre * middle[i];
        for (int k = 1; k <= reach; ++k) {
            const float weight = m_weights[k];
            const float* ahead = middle + std::size_t(k) * channels;
            const float* behind = middle - std::size_t(k) * channels;
            for (std::size_t i = 0; i < rowValues; ++i)
                out[i] += weight * (ahead[i] + behind[i]);
        }
    };

    // The source row y's horizontal sums lie in slot y mod ring once read; rows are read in
    // order, each before any output row that overwrites it.
    int read = 0;
    const auto slot = [&](int y) { return &rows[std::size_t(y % ring) * rowValues]; };
    for (int target = 0; target < height; ++target) {
        const int centre = clampY(target - dy);
        const int last = std::min(height - 1, centre + reach);
        // An output row is written only once its own source row has been read.
        while (read <= std::max(last, target)) {
            horizontal(read, slot(read));
            ++read;
        }
        const float* middle = slot(centre);
        for (std::size_t i = 0; i < rowValues; ++i)
            sum[i] = m_weights[0] * middle[i];
        for (int k = 1; k <= reach; ++k) {
            const float weight = m_weights[k];
            const float* below = slot(clampY(centre + k));
            const float* above = slot(clampY(centre - k));
            for (std::size_t i = 0; i < rowValues; ++i)
                sum[i] += weight * (below[i] + above[i]);
        }
        BYTE* out = bitmap->Row(target);
        for (std::size_t i = 0; i < rowValues; ++i)
            out[i] = BYTE(std::clamp(int(sum[i] + 0.5f), 0, 255));
    }
    return TRUE;
}
