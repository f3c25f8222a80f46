#include "outside/raster/GaussianBlurParams.h"

#include <algorithm>
#include <cmath>

CEffectFilter* CGaussianBlurParams::CreateFilter() const
{
    return new CGaussianBlurFilter(m_radius);
}

std::vector<int> CGaussianBlurFilter::MakeKernel(double radius)
{
    if (!(radius > 0.0))
        return {};
    const int reach = static_cast<int>(std::ceil(3.0 * std::min(radius, 100.0)));
    std::vector<double> weights(reach + 1);
    double sum = 0.0;
    for (int i = 0; i <= reach; ++i) {
        weights[i] = std::exp(-0.5 * i * i / (radius * radius));
        sum += i == 0 ? weights[i] : 2.0 * weights[i];
    }
    std::vector<int> kernel(reach + 1);
    int total = 0;
    for (int i = 0; i <= reach; ++i) {
        kernel[i] = static_cast<int>(std::lround(weights[i] / sum * (1 << kWeightBits)));
        total += i == 0 ? kernel[i] : 2 * kernel[i];
    }
    // The rounding's remainder goes to the centre, so that a flat picture stays exactly as it is.
    kernel[0] += (1 << kWeightBits) - total;
    return kernel;
}

namespace {

// Sums of kernel-weighted values along one direction: out[i] = sum of weights[k] x taps[k][i].
// Both factors are 16-bit, so the compiler widens the loop with 16-bit multiplies; the row goes
// in blocks whose sums stay in the first-level cache while every tap adds to them.
void AddWeighted(std::uint32_t* out, int count, const std::uint16_t* const* taps, const std::uint16_t* weights,
                 int tapCount)
{
    constexpr int kBlock = 2048;
    for (int start = 0; start < count; start += kBlock) {
        const int end = std::min(start + kBlock, count);
        std::uint32_t* const sums = out + start;
        const int length = end - start;
        std::fill(sums, sums + length, 0u);
        for (int k = 0; k < tapCount; ++k) {
            const std::uint16_t* tap = taps[k] + start;
            const std::uint16_t weight = weights[k];
            for (int i = 0; i < length; ++i)
                sums[i] += static_cast<std::uint32_t>(weight) * tap[i];
        }
    }
}

} // namespace

int CGaussianBlurFilter::Run(Kernel::CBaseBitmap& bitmap, const CRect& area)
{
    const std::vector<int> kernel = MakeKernel(m_radius);
    if (kernel.empty())
        return kFilterDone;
    const PixelLayout layout = LayoutOf(bitmap);
    const int reach = static_cast<int>(kernel.size()) - 1, taps = 2 * reach + 1;
    const int bytes = layout.bytes, width = area.Width(), rowBytes = width * bytes;
    const int lastColumn = bitmap.Width() - 1, lastRow = bitmap.Height() - 1;
    std::vector<std::uint16_t> weights(taps);
    for (int k = 0; k < taps; ++k)
        weights[k] = static_cast<std::uint16_t>(kernel[std::abs(k - reach)]);

    // One source row widened by the reach on each side, edges repeated, as 16-bit values.
    std::vector<std::uint16_t> padded(static_cast<std::size_t>(width + 2 * reach) * bytes);
    std::vector<std::uint32_t> sums(rowBytes);
    // The horizontal results of the rows the vertical pass needs, in units of 1/256.
    std::vector<std::uint16_t> ring(static_cast<std::size_t>(taps) * rowBytes);
    std::vector<const std::uint16_t*> tapRows(taps);
    std::vector<std::uint16_t> blurred(rowBytes);

    const auto blurRow = [&](int sourceY, std::uint16_t* out) {
        const BYTE* source = bitmap.Row(std::clamp(sourceY, 0, lastRow));
        std::uint16_t* to = padded.data();
        const auto repeat = [&](int from, int to_, int column) {
            for (int x = from; x < to_; ++x) {
                for (int b = 0; b < bytes; ++b)
                    *to++ = source[column * bytes + b];
            }
        };
        // Columns beyond the bitmap repeat its edge; those inside are widened in one run.
        const int first = std::max(area.left - reach, 0), last = std::min(area.right + reach, lastColumn + 1);
        repeat(area.left - reach, first, 0);
        const BYTE* inside = source + static_cast<std::ptrdiff_t>(first) * bytes;
        const int insideBytes = (last - first) * bytes;
        for (int i = 0; i < insideBytes; ++i)
            to[i] = inside[i];
        to += insideBytes;
        repeat(last, area.right + reach, lastColumn);
        for (int k = 0; k < taps; ++k)
            tapRows[k] = padded.data() + k * bytes;
        AddWeighted(sums.data(), rowBytes, tapRows.data(), weights.data(), taps);
        for (int i = 0; i < rowBytes; ++i)
            out[i] = static_cast<std::uint16_t>(sums[i] >> (kWeightBits - 8));
    };
    const auto slot = [&](int sourceY) {
        return ring.data() + static_cast<std::size_t>(((sourceY % taps) + taps) % taps) * rowBytes;
    };

    for (int y = area.top - reach; y < area.top + reach; ++y)
        blurRow(y, slot(y));
    BeginRows(area.Height());
    for (int y = area.top; y < area.bottom; ++y) {
        // The row furthest below is blurred before row y is written: it is read from the bitmap,
        // which still holds it unchanged.
        blurRow(y + reach, slot(y + reach));
        for (int k = 0; k < taps; ++k)
            tapRows[k] = slot(y - reach + k);
        AddWeighted(sums.data(), rowBytes, tapRows.data(), weights.data(), taps);
        constexpr std::uint32_t half = 1u << (kWeightBits - 1);
        for (int i = 0; i < rowBytes; ++i)
            blurred[i] = static_cast<std::uint16_t>((sums[i] + half) >> kWeightBits);
        WriteRow(bitmap.Row(y) + static_cast<std::ptrdiff_t>(area.left) * bytes, blurred.data(), width, layout);
        if (!RowsDone(y - area.top + 1))
            return kFilterCancelled;
    }
    return kFilterDone;
}

void CGaussianBlurFilter::WriteRow(BYTE* row, const std::uint16_t* blurred, int width, const PixelLayout& layout) const
{
    const auto blur = [](std::uint16_t value) { return static_cast<BYTE>(std::min((value + 128) >> 8, 255)); };
    if (!layout.alpha) {
        // Every byte is colour: one straight run the compiler widens.
        for (int i = 0; i < width * layout.bytes; ++i)
            row[i] = blur(blurred[i]);
        return;
    }
    for (int x = 0; x < width; ++x, row += 4, blurred += 4) {
        for (int b = 0; b < 3; ++b)
            row[b] = blur(blurred[b]);
    }
}
