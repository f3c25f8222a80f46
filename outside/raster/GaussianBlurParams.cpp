#include "outside/raster/GaussianBlurParams.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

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

// The sums below are compiled twice, for the processors of the baseline and for those with AVX2,
// whose wider registers take twice the values at once; the program takes the one its processor
// runs when it starts. Both add the same integers, so they give the same pixels.
#define LUMIVAULT_BLUR_SUMS __attribute__((target_clones("avx2", "default")))

// The row goes in blocks whose sums stay in the first-level cache while every tap adds to them.
constexpr int kBlock = 2048;

// Sums of kernel-weighted values down the columns: out[i] = sum of weights[k] x taps[k][i].
// Both factors are 16-bit, so the compiler widens the loop with 16-bit multiplies.
LUMIVAULT_BLUR_SUMS
void AddWeighted(std::uint32_t* out, int count, const std::uint16_t* const* taps, const std::uint16_t* weights,
                 int tapCount)
{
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

// The same along a row of bytes widened to 16 bits, whose kernel is symmetric: the two values a
// tap apart on either side share a weight, so they are added first (two bytes fit 16 bits) and
// multiplied once. line holds the row with reach values of padding on both sides, step values a
// pixel; out[i] = weights[0] x line[reach step + i] + sum over k of weights[k] x (line[(reach -
// k) step + i] + line[(reach + k) step + i]).
LUMIVAULT_BLUR_SUMS
void AddWeightedPairs(std::uint32_t* out, int count, const std::uint16_t* line, int step, const std::uint16_t* weights,
                      int reach)
{
    for (int start = 0; start < count; start += kBlock) {
        const int length = std::min(start + kBlock, count) - start;
        std::uint32_t* const sums = out + start;
        const std::uint16_t* centre = line + reach * step + start;
        const std::uint32_t middle = weights[0];
        for (int i = 0; i < length; ++i)
            sums[i] = middle * centre[i];
        for (int k = 1; k <= reach; ++k) {
            const std::uint16_t* left = centre - k * step;
            const std::uint16_t* right = centre + k * step;
            const std::uint16_t weight = weights[k];
            for (int i = 0; i < length; ++i)
                sums[i] += static_cast<std::uint32_t>(weight) * static_cast<std::uint16_t>(left[i] + right[i]);
        }
    }
}

// Pictures of fewer pixels are blurred by the calling thread alone.
constexpr long long kPixelsPerBand = 1 << 18;
constexpr int kMostBands = 8;

// What every band of one run shares.
struct BlurPass {
    Kernel::CBaseBitmap& bitmap;
    const CRect& area;
    const PixelLayout layout;
    // channels are the values blurred a pixel (alpha is left out), rowValues those of a row.
    const int reach, taps, bytes, channels, width, rowValues, lastColumn, lastRow;
    // The kernel from the centre outwards, and across its whole width.
    std::vector<std::uint16_t> halfWeights;
    std::vector<std::uint16_t> weights;
};

// The rows top..bottom of the area, blurred in place. The horizontal results of the rows it
// reads outside its own (the reach above and below) are made before any band writes, so
// bands that run at once never read a row another has already blurred.
class BlurBand {
public:
    BlurBand(const BlurPass& pass, int top, int bottom)
        : m_pass(pass), m_top(top), m_bottom(bottom),
          m_padded(static_cast<std::size_t>(pass.width + 2 * pass.reach) * pass.channels), m_sums(pass.rowValues),
          m_ring(static_cast<std::size_t>(pass.taps) * pass.rowValues),
          m_below(static_cast<std::size_t>(pass.reach) * pass.rowValues), m_tapRows(pass.taps),
          m_blurred(pass.rowValues)
    {
    }

    // Reads what the band needs from outside its rows: before any band writes.
    void Prepare()
    {
        for (int y = m_top - m_pass.reach; y < m_top + m_pass.reach; ++y)
            BlurRow(y, Slot(y));
        for (int k = 0; k < m_pass.reach; ++k)
            BlurRow(m_bottom + k, m_below.data() + static_cast<std::size_t>(k) * m_pass.rowValues);
    }

    // Blurs the band's rows; rowDone(rows) is told each row done and answers whether to go on.
    template <class RowDone>
    bool Run(RowDone&& rowDone)
    {
        const int rowValues = m_pass.rowValues;
        for (int y = m_top; y < m_bottom; ++y) {
            // The row furthest below is blurred before row y is written: it is read from the
            // bitmap, which still holds it unchanged, or was read before the bands began.
            const int next = y + m_pass.reach;
            if (next < m_bottom)
                BlurRow(next, Slot(next));
            else
                std::copy_n(m_below.data() + static_cast<std::size_t>(next - m_bottom) * rowValues, rowValues,
                            Slot(next));
            for (int k = 0; k < m_pass.taps; ++k)
                m_tapRows[k] = Slot(y - m_pass.reach + k);
            AddWeighted(m_sums.data(), rowValues, m_tapRows.data(), m_pass.weights.data(), m_pass.taps);
            constexpr std::uint32_t half = 1u << (CGaussianBlurFilter::kWeightBits - 1);
            for (int i = 0; i < rowValues; ++i)
                m_blurred[i] = static_cast<std::uint16_t>((m_sums[i] + half) >> CGaussianBlurFilter::kWeightBits);
            m_writeRow(m_pass.bitmap.Row(y) + static_cast<std::ptrdiff_t>(m_pass.area.left) * m_pass.bytes,
                       m_blurred.data());
            if (!rowDone(y - m_top + 1))
                return false;
        }
        return true;
    }

    std::function<void(BYTE*, const std::uint16_t*)> m_writeRow;

private:
    std::uint16_t* Slot(int sourceY)
    {
        return m_ring.data() +
               static_cast<std::size_t>(((sourceY % m_pass.taps) + m_pass.taps) % m_pass.taps) * m_pass.rowValues;
    }

    // One source row, edges repeated, blurred along x, in units of 1/256.
    void BlurRow(int sourceY, std::uint16_t* out)
    {
        const int bytes = m_pass.bytes, channels = m_pass.channels, reach = m_pass.reach;
        const CRect& area = m_pass.area;
        const BYTE* source = m_pass.bitmap.Row(std::clamp(sourceY, 0, m_pass.lastRow));
        std::uint16_t* to = m_padded.data();
        const auto widen = [&](int from, int to_, int column) {
            for (int x = from; x < to_; ++x) {
                for (int c = 0; c < channels; ++c)
                    *to++ = source[(column < 0 ? x : column) * bytes + c];
            }
        };
        // Columns beyond the bitmap repeat its edge; those inside are widened in one run.
        const int first = std::max(area.left - reach, 0), last = std::min(area.right + reach, m_pass.lastColumn + 1);
        widen(area.left - reach, first, 0);
        if (channels == bytes) {
            const BYTE* inside = source + static_cast<std::ptrdiff_t>(first) * bytes;
            const int insideBytes = (last - first) * bytes;
            for (int i = 0; i < insideBytes; ++i)
                to[i] = inside[i];
            to += insideBytes;
        } else {
            widen(first, last, -1);
        }
        widen(last, area.right + reach, m_pass.lastColumn);
        AddWeightedPairs(m_sums.data(), m_pass.rowValues, m_padded.data(), channels, m_pass.halfWeights.data(), reach);
        for (int i = 0; i < m_pass.rowValues; ++i)
            out[i] = static_cast<std::uint16_t>(m_sums[i] >> (CGaussianBlurFilter::kWeightBits - 8));
    }

    const BlurPass& m_pass;
    const int m_top, m_bottom;
    std::vector<std::uint16_t> m_padded;
    std::vector<std::uint32_t> m_sums;
    // The horizontal results of the rows the vertical pass needs.
    std::vector<std::uint16_t> m_ring;
    // Those of the reach of rows below the band, read before the bands began.
    std::vector<std::uint16_t> m_below;
    std::vector<const std::uint16_t*> m_tapRows;
    std::vector<std::uint16_t> m_blurred;
};

int BandCount(const CRect& area)
{
    const long long pixels = static_cast<long long>(area.Width()) * area.Height();
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const long long byPixels = std::max(1LL, pixels / kPixelsPerBand);
    // Each band is at least 64 rows, so the rows read twice stay a small part of the work.
    return static_cast<int>(std::min({byPixels, static_cast<long long>(std::min(cores, kMostBands)),
                                      std::max(1LL, static_cast<long long>(area.Height() / 64))}));
}

} // namespace

int CGaussianBlurFilter::Run(Kernel::CBaseBitmap& bitmap, const CRect& area)
{
    const std::vector<int> kernel = MakeKernel(m_radius);
    if (kernel.empty())
        return kFilterDone;
    const PixelLayout layout = LayoutOf(bitmap);
    const int reach = static_cast<int>(kernel.size()) - 1, taps = 2 * reach + 1;
    const int channels = BlurredChannels(layout);
    BlurPass pass{bitmap,
                  area,
                  layout,
                  reach,
                  taps,
                  layout.bytes,
                  channels,
                  area.Width(),
                  area.Width() * channels,
                  bitmap.Width() - 1,
                  bitmap.Height() - 1,
                  std::vector<std::uint16_t>(kernel.begin(), kernel.end()),
                  std::vector<std::uint16_t>(taps)};
    for (int k = 0; k < taps; ++k)
        pass.weights[k] = static_cast<std::uint16_t>(kernel[std::abs(k - reach)]);

    // Large pictures are cut into bands of rows blurred at once; the calling thread takes the
    // first and reports the progress, every band looks at the cancel.
    const int bands = BandCount(area);
    std::vector<std::unique_ptr<BlurBand>> parts;
    for (int i = 0; i < bands; ++i) {
        const int top = area.top + static_cast<int>(static_cast<long long>(area.Height()) * i / bands);
        const int bottom = area.top + static_cast<int>(static_cast<long long>(area.Height()) * (i + 1) / bands);
        parts.push_back(std::make_unique<BlurBand>(pass, top, bottom));
        parts.back()->m_writeRow = [this, &pass](BYTE* row, const std::uint16_t* blurred) {
            WriteRow(row, blurred, pass.width, pass.layout);
        };
        parts.back()->Prepare();
    }
    BandStop stop(*this);
    BeginRows(area.Height());
    const int firstRows = parts.size() == 1 ? area.Height() : area.Height() / bands;
    int stepsReported = 0;
    RunBands(area, bands, [&](int index, int, int) {
        if (stop.IsStopped())
            return;
        if (index != 0) {
            parts[std::size_t(index)]->Run([&stop](int rows) { return stop.Look(rows); });
            return;
        }
        parts.front()->Run([&](int rows) {
            if (rows % kPollRows != 0 && rows != firstRows)
                return !stop.IsStopped();
            // The first band stands for all of them: its share of rows scaled to the whole area,
            // one step for each few rows, as a run of one band reports.
            const int all = rows == firstRows ? area.Height() : std::min(area.Height(), rows * bands);
            for (const int steps = (all + kPollRows - 1) / kPollRows; stepsReported < steps; ++stepsReported)
                StepProgress();
            return stop.Look(kPollRows);
        });
    });
    return stop.IsStopped() ? kFilterCancelled : kFilterDone;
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
    for (int x = 0; x < width; ++x, row += 4, blurred += 3) {
        for (int b = 0; b < 3; ++b)
            row[b] = blur(blurred[b]);
    }
}
