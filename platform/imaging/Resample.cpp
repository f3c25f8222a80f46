#include "platform/imaging/Resample.h"

#include <algorithm>
#include <cmath>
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

// Each pixel is four floats in the passes, so one tap is a single four-lane multiply and add.
constexpr int kLanes = 4;

// A source row as floats: a 24-bit pixel as (b, g, r, 0), a 32-bit one as (b, g, r, a).
template <int BytesPerPixel>
void RowToFloats(const BYTE* from, int width, float* to)
{
    for (int x = 0; x < width; ++x, from += BytesPerPixel, to += kLanes) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = BytesPerPixel == 4 ? from[3] : 0.0f;
    }
}

// The horizontal pass of one row, into premultiplied floats when the source has alpha.
template <int BytesPerPixel>
void FilterRow(const float* from, const Contributions& horizontal, int width, float* to)
{
    for (int x = 0; x < width; ++x, to += kLanes) {
        float acc[kLanes] = {0, 0, 0, 0};
        for (int t = horizontal.first[x]; t < horizontal.first[x + 1]; ++t) {
            const float* p = from + horizontal.taps[t].index * kLanes;
            const float w = horizontal.taps[t].weight;
            if constexpr (BytesPerPixel == 4) {
                const float a = p[3] * w;
                const float scaled[kLanes] = {p[0] * a, p[1] * a, p[2] * a, a};
                for (int c = 0; c < kLanes; ++c)
                    acc[c] += scaled[c];
            } else {
                for (int c = 0; c < kLanes; ++c)
                    acc[c] += p[c] * w;
            }
        }
        std::copy(acc, acc + kLanes, to);
    }
}

template <int BytesPerPixel>
void StoreRow(const float* from, int width, BYTE* to)
{
    for (int x = 0; x < width; ++x, from += kLanes, to += BytesPerPixel) {
        if constexpr (BytesPerPixel == 4) {
            const float a = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = a > 0.0f ? static_cast<BYTE>(std::clamp(from[c] / a + 0.5f, 0.0f, 255.0f)) : 0;
            to[3] = static_cast<BYTE>(std::clamp(a + 0.5f, 0.0f, 255.0f));
        } else {
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<BYTE>(std::clamp(from[c] + 0.5f, 0.0f, 255.0f));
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
// the filtered source rows that target rows still need are kept, in a ring.
template <int BytesPerPixel>
void Filtered(const LtBitmapHandle& source, LtBitmapHandle& target)
{
    Contributions horizontal, vertical;
    BuildContributions(source.width, target.width, horizontal);
    BuildContributions(source.height, target.height, vertical);
    int ringRows = 1;
    for (int y = 0; y < target.height; ++y)
        ringRows = std::max(ringRows, LastTapIndex(vertical, y) - FirstTapIndex(vertical, y) + 1);
    const std::size_t rowFloats = static_cast<std::size_t>(target.width) * kLanes;
    std::vector<float> sourceRow(static_cast<std::size_t>(source.width) * kLanes);
    std::vector<float> ring(rowFloats * ringRows);
    std::vector<float> sum(rowFloats);
    const auto ringRow = [&](int sourceY) { return ring.data() + rowFloats * (sourceY % ringRows); };
    int nextRow = 0;
    for (int y = 0; y < target.height; ++y) {
        nextRow = std::max(nextRow, FirstTapIndex(vertical, y));
        for (; nextRow <= LastTapIndex(vertical, y); ++nextRow) {
            RowToFloats<BytesPerPixel>(source.Row(nextRow), source.width, sourceRow.data());
            FilterRow<BytesPerPixel>(sourceRow.data(), horizontal, target.width, ringRow(nextRow));
        }
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int t = vertical.first[y]; t < vertical.first[y + 1]; ++t) {
            const float* from = ringRow(vertical.taps[t].index);
            const float w = vertical.taps[t].weight;
            for (std::size_t i = 0; i < rowFloats; ++i)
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
