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

void Filtered(const LtBitmapHandle& source, LtBitmapHandle& target, int bytesPerPixel)
{
    Contributions horizontal, vertical;
    BuildContributions(source.width, target.width, horizontal);
    BuildContributions(source.height, target.height, vertical);
    const bool alpha = bytesPerPixel == 4;
    // Horizontal pass into premultiplied floats, one row of the source height per target column set.
    const std::size_t rowFloats = static_cast<std::size_t>(target.width) * bytesPerPixel;
    std::vector<float> middle(rowFloats * source.height);
    for (int y = 0; y < source.height; ++y) {
        const BYTE* from = source.Row(y);
        float* to = middle.data() + rowFloats * y;
        for (int x = 0; x < target.width; ++x, to += bytesPerPixel) {
            float acc[4] = {0, 0, 0, 0};
            for (int t = horizontal.first[x]; t < horizontal.first[x + 1]; ++t) {
                const BYTE* p = from + horizontal.taps[t].index * bytesPerPixel;
                const float w = horizontal.taps[t].weight;
                const float a = alpha ? p[3] * w : w;
                acc[0] += p[0] * a;
                acc[1] += p[1] * a;
                acc[2] += p[2] * a;
                if (alpha)
                    acc[3] += a;
            }
            std::copy(acc, acc + bytesPerPixel, to);
        }
    }
    for (int y = 0; y < target.height; ++y) {
        BYTE* to = target.Row(y);
        for (int x = 0; x < target.width; ++x, to += bytesPerPixel) {
            float acc[4] = {0, 0, 0, 0};
            for (int t = vertical.first[y]; t < vertical.first[y + 1]; ++t) {
                const float* p = middle.data() + rowFloats * vertical.taps[t].index + x * bytesPerPixel;
                const float w = vertical.taps[t].weight;
                for (int c = 0; c < bytesPerPixel; ++c)
                    acc[c] += p[c] * w;
            }
            if (alpha) {
                const float a = acc[3];
                for (int c = 0; c < 3; ++c)
                    to[c] = a > 0.0f ? static_cast<BYTE>(std::clamp(acc[c] / a + 0.5f, 0.0f, 255.0f)) : 0;
                to[3] = static_cast<BYTE>(std::clamp(a + 0.5f, 0.0f, 255.0f));
            } else {
                for (int c = 0; c < 3; ++c)
                    to[c] = static_cast<BYTE>(std::clamp(acc[c] + 0.5f, 0.0f, 255.0f));
            }
        }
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
        if (quality)
            Filtered(source, target, bytesPerPixel);
        else
            Nearest(source, target, bytesPerPixel);
    } catch (const std::bad_alloc&) {
        target.Clear();
        return false;
    }
    return true;
}

} // namespace Imaging
