#include "platform/imaging/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace Imaging {
namespace {

struct Tap {
    int index;
    float weight;
};

// For each target coordinate, the source taps and weights that make it.
struct Contributions {
    std::vector<int> first;  // index into taps per target coordinate
    std::vector<Tap> taps;
};

void BuildContributions(int sourceSize, int targetSize, Contributions& out)
{
    const double scale = static_cast<double>(sourceSize) / targetSize;
    const double radius = std::max(scale, 1.0);
    out.first.assign(static_cast<std::size_t>(targetSize) + 1, 0);
    out.taps.clear();
    for (int i = 0; i < targetSize; ++i) {
        out.first[i] = static_cast<int>(out.taps.size());
        const double centre = (i + 0.5) * scale - 0.5;
        const int low = static_cast<int>(std::ceil(centre - radius));
        const int high = static_cast<int>(std::floor(centre + radius));
        double total = 0.0;
        const std::size_t start = out.taps.size();
        for (int j = low; j <= high; ++j) {
            const double weight = 1.0 - std::abs(j - centre) / radius;
            if (weight <= 0.0)
                continue;
            out.taps.push_back({std::clamp(j, 0, sourceSize - 1), static_cast<float>(weight)});
            total += weight;
        }
        if (out.taps.size() == start) {
            out.taps.push_back({std::clamp(static_cast<int>(std::lround(centre)), 0, sourceSize - 1), 1.0f});
            total = 1.0;
        }
        for (std::size_t t = start; t < out.taps.size(); ++t)
            out.taps[t].weight = static_cast<float>(out.taps[t].weight / total);
    }
    out.first[targetSize] = static_cast<int>(out.taps.size());
}

void Nearest(const LtBitmapHandle& source, LtBitmapHandle& target, int bytesPerPixel)
{
    std::vector<int> columns(static_cast<std::size_t>(target.width));
    for (int x = 0; x < target.width; ++x)
        columns[x] = std::min(source.width - 1,
                              static_cast<int>((x + 0.5) * source.width / target.width)) * bytesPerPixel;
    for (int y = 0; y < target.height; ++y) {
        const int sy = std::min(source.height - 1, static_cast<int>((y + 0.5) * source.height / target.height));
        const BYTE* from = source.Row(sy);
        BYTE* to = target.Row(y);
        for (int x = 0; x < target.width; ++x, to += bytesPerPixel)
            std::copy(from + columns[x], from + columns[x] + bytesPerPixel, to);
    }
}

// Each pixel is four floats in the passes, held as one vector, so that a tap is a single
// four-lane multiply and add; each lane is computed as it would be one float at a time.
using Lanes = float __attribute__((vector_size(16)));

// Source rows go through the horizontal pass this many at a time: their sums do not depend on
// each other, so the processor adds them side by side instead of waiting on one row's sums.
constexpr int kRowsTogether = 4;

// A source row's bytes as floats, channel by channel: a loop the compiler turns into wide
// conversions.
void RowToFloats(const BYTE* from, std::size_t count, float* to)
{
    for (std::size_t i = 0; i < count; ++i)
        to[i] = from[i];
}

// The four floats from a pixel on: a 32-bit pixel's (b, g, r, a); a 24-bit pixel's (b, g, r)
// and a fourth lane that belongs to the next pixel, summed along and never stored.
Lanes PixelAt(const float* floats)
{
    Lanes pixel;
    std::memcpy(&pixel, floats, sizeof pixel);
    return pixel;
}

// One tap's share of a pixel, premultiplied by its alpha when the source has one.
template <int BytesPerPixel>
Lanes TapShare(Lanes pixel, float weight)
{
    if constexpr (BytesPerPixel == 4) {
        const float alpha = pixel[3] * weight;
        Lanes share = pixel * alpha;
        share[3] = alpha;
        return share;
    } else {
        return pixel * weight;
    }
}

// The horizontal pass of Rows rows, each summed tap by tap in the same order as alone.
template <int BytesPerPixel, int Rows>
void FilterRows(const float* from, std::size_t fromStride, const Contributions& horizontal, int width,
                Lanes* const* to)
{
    for (int x = 0; x < width; ++x) {
        Lanes sums[Rows] = {};
        for (int t = horizontal.first[x]; t < horizontal.first[x + 1]; ++t) {
            const float* column = from + std::size_t(horizontal.taps[t].index) * BytesPerPixel;
            const float weight = horizontal.taps[t].weight;
#pragma GCC unroll 4
            for (int row = 0; row < Rows; ++row)
                sums[row] += TapShare<BytesPerPixel>(PixelAt(column + row * fromStride), weight);
        }
#pragma GCC unroll 4
        for (int row = 0; row < Rows; ++row)
            to[row][x] = sums[row];
    }
}

template <int BytesPerPixel>
void FilterRows(int rows, const float* from, std::size_t fromStride, const Contributions& horizontal, int width,
                Lanes* const* to)
{
    switch (rows) {
    case 4: FilterRows<BytesPerPixel, 4>(from, fromStride, horizontal, width, to); break;
    case 3: FilterRows<BytesPerPixel, 3>(from, fromStride, horizontal, width, to); break;
    case 2: FilterRows<BytesPerPixel, 2>(from, fromStride, horizontal, width, to); break;
    default: FilterRows<BytesPerPixel, 1>(from, fromStride, horizontal, width, to); break;
    }
}

template <int BytesPerPixel>
void StoreRow(const Lanes* from, int width, BYTE* to)
{
    for (int x = 0; x < width; ++x, to += BytesPerPixel) {
        const Lanes pixel = from[x];
        if constexpr (BytesPerPixel == 4) {
            const float a = pixel[3];
            for (int c = 0; c < 3; ++c)
                to[c] = a > 0.0f ? static_cast<BYTE>(std::clamp(pixel[c] / a + 0.5f, 0.0f, 255.0f)) : 0;
            to[3] = static_cast<BYTE>(std::clamp(a + 0.5f, 0.0f, 255.0f));
        } else {
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<BYTE>(std::clamp(pixel[c] + 0.5f, 0.0f, 255.0f));
        }
    }
}

// The source rows a target row is made of, lowest and highest: both only grow from one target
// row to the next.
int FirstTapIndex(const Contributions& c, int i)
{
    return c.taps[c.first[i]].index;
}

int LastTapIndex(const Contributions& c, int i)
{
    return c.taps[c.first[i + 1] - 1].index;
}

// Whole rows are summed tap by tap, which adds each output's terms in the same order as a
// pixel-by-pixel sum would, so the result does not depend on how the loops are arranged. Only
// the filtered source rows that target rows still need are kept, in a ring; it has room for the
// rows filtered ahead of need in a group.
template <int BytesPerPixel>
void Filtered(const LtBitmapHandle& source, LtBitmapHandle& target)
{
    Contributions horizontal, vertical;
    BuildContributions(source.width, target.width, horizontal);
    BuildContributions(source.height, target.height, vertical);
    int ringRows = 1;
    for (int y = 0; y < target.height; ++y)
        ringRows = std::max(ringRows, LastTapIndex(vertical, y) - FirstTapIndex(vertical, y) + 1);
    ringRows += kRowsTogether - 1;
    const auto rowPixels = static_cast<std::size_t>(target.width);
    // A float of room behind each row for the four-lane read of its last 24-bit pixel.
    const std::size_t sourceFloats = static_cast<std::size_t>(source.width) * BytesPerPixel + 1;
    std::vector<float> sourceRows(sourceFloats * kRowsTogether);
    std::vector<Lanes> ring(rowPixels * ringRows);
    std::vector<Lanes> sum(rowPixels);
    const auto ringRow = [&](int sourceY) { return ring.data() + rowPixels * (sourceY % ringRows); };
    int nextRow = 0;
    for (int y = 0; y < target.height; ++y) {
        nextRow = std::max(nextRow, FirstTapIndex(vertical, y));
        while (nextRow <= LastTapIndex(vertical, y)) {
            const int rows = std::min(kRowsTogether, source.height - nextRow);
            Lanes* filtered[kRowsTogether] = {};
            for (int row = 0; row < rows; ++row) {
                RowToFloats(source.Row(nextRow + row), static_cast<std::size_t>(source.width) * BytesPerPixel,
                            sourceRows.data() + sourceFloats * row);
                filtered[row] = ringRow(nextRow + row);
            }
            FilterRows<BytesPerPixel>(rows, sourceRows.data(), sourceFloats, horizontal, target.width, filtered);
            nextRow += rows;
        }
        std::fill(sum.begin(), sum.end(), Lanes{0, 0, 0, 0});
        for (int t = vertical.first[y]; t < vertical.first[y + 1]; ++t) {
            const Lanes* from = ringRow(vertical.taps[t].index);
            const float w = vertical.taps[t].weight;
            for (std::size_t i = 0; i < rowPixels; ++i)
                sum[i] += from[i] * w;
        }
        StoreRow<BytesPerPixel>(sum.data(), target.width, target.Row(y));
    }
}

} // namespace

bool Resample(const LtBitmapHandle& source, LtBitmapHandle& target, int width, int height, bool quality)
{
    if (!source.data || (source.bitsPerPixel != 24 && source.bitsPerPixel != 32) || &source == &target)
        return false;
    if (!target.Allocate(width, height, source.bitsPerPixel))
        return false;
    target.colourOrder = source.colourOrder;
    target.viewPerspective = source.viewPerspective;
    target.xResolution = source.xResolution;
    target.yResolution = source.yResolution;
    const int bytesPerPixel = source.bitsPerPixel / 8;
    try {
        if (quality && bytesPerPixel == 4)
            Filtered<4>(source, target);
        else if (quality)
            Filtered<3>(source, target);
        else
            Nearest(source, target, bytesPerPixel);
    } catch (const std::bad_alloc&) {
        target.Clear();
        return false;
    }
    return true;
}

} // namespace Imaging
