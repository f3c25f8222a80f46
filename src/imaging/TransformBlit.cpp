#include "src/imaging/TransformBlit.h"

#include "src/imaging/BitmapFill.h"
#include "src/imaging/MaskAccessor.h"
#include "src/imaging/RowsInParallel.h"
#include "outside/kernel/PixelMath.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

ShrinkFilterOptions::ShrinkFilterOptions(const CRect& sourceRect, const CRect& destinationRect, CSize maximum)
{
    Init(sourceRect, destinationRect, maximum);
}

ShrinkFilterOptions::ShrinkFilterOptions(const CRect& sourceRect, const CRect& destinationRect)
{
    Init(sourceRect, destinationRect, CSize(2147483647, 2147483647));
}

ShrinkFilterOptions::ShrinkFilterOptions(CSize size) : enabled(TRUE), filterSize(size) {}

void ShrinkFilterOptions::Init(const CRect& sourceRect, const CRect& destinationRect, CSize maximum)
{
    maxFilterSize = maximum;
    if (!sourceRect.IsRectEmpty() && !destinationRect.IsRectEmpty() &&
        sourceRect.Width() > destinationRect.Width() && sourceRect.Height() > destinationRect.Height()) {
        filterSize = CSize(static_cast<int>(std::ceil(static_cast<double>(sourceRect.Width()) / destinationRect.Width())),
                           static_cast<int>(std::ceil(static_cast<double>(sourceRect.Height()) / destinationRect.Height())));
        enabled = TRUE;
    } else {
        filterSize = CSize(0, 0);
        enabled = FALSE;
    }
}

namespace {

// More taps than this in one direction add nothing visible and would only cost time and memory.
constexpr int kMaxFilterTaps = 1024;
// From this many taps on either side a block is summed by its rows and columns.
constexpr int kLargeBlockTaps = 16;

// Which of two sources a destination pixel takes.
struct Sources {
    LtUserMemBitmap* first = nullptr;
    LtUserMemBitmap* second = nullptr;
    bool splitRows = false;
    int splitX = 0;
    int splitY = 0;

    LtUserMemBitmap* For(int x, int y) const
    {
        if (!second)
            return first;
        return (splitRows ? y < splitY : x < splitX) ? first : second;
    }
};

enum class Mode { Filtered, KeyFill };

// Which destination pixels a routine may draw: every one, or those a mask covers.
struct EveryPixel {
    static constexpr bool All = true;
    bool operator()(int, int) const { return true; }
};
struct MaskedPixels {
    static constexpr bool All = false;
    const MaskAccessor& mask;
    bool operator()(int x, int y) const { return mask.IsInside(x, y); }
};

// Div255(colour * alpha) for every alpha (the high byte) and colour.
constexpr std::array<BYTE, 65536> MakePremultipliedTable()
{
    std::array<BYTE, 65536> table{};
    for (int alpha = 0; alpha < 256; ++alpha)
        for (int colour = 0; colour < 256; ++colour)
            table[static_cast<std::size_t>(alpha << 8 | colour)] = static_cast<BYTE>(Div255(colour * alpha));
    return table;
}
constexpr std::array<BYTE, 65536> kPremultiplied = MakePremultipliedTable();

int FilterTaps(int size, int maximum)
{
    int taps = size < 1 ? 0 : size;
    if (taps > maximum)
        taps = maximum < 0 ? 0 : maximum;
    taps = std::min(taps, kMaxFilterTaps);
    return taps + taps % 2;
}

// Weights and byte offsets of the taps around one mapped coordinate.
void ComputeTaps(double v, int centre, int half, int limit, int step, double normaliser, double* weights,
                 std::ptrdiff_t* offsets)
{
    const int first = static_cast<int>(std::floor(v)) - half + 1;
    for (int i = 0; i < 2 * half; ++i) {
        const int t = first + i;
        weights[i] = (half - std::abs(t - v)) * normaliser;
        offsets[i] = (t < 0 || t >= limit) ? 0 : static_cast<std::ptrdiff_t>(t - centre) * step;
    }
}

struct Filter {
    bool on = false;
    int hx = 0, hy = 0;
    double normaliser = 0.0;
    std::vector<double> weightsX, weightsY;
    std::vector<std::ptrdiff_t> offsetsX, offsetsY;

    bool Setup(const ShrinkFilterOptions& options)
    {
        const int fw = FilterTaps(options.filterSize.cx, options.maxFilterSize.cx);
        const int fh = FilterTaps(options.filterSize.cy, options.maxFilterSize.cy);
        on = options.enabled && fw != 0 && fh != 0;
        if (!on)
            return true;
        hx = fw / 2;
        hy = fh / 2;
        normaliser = 1.0 / (static_cast<double>(hx) * hx * fh + static_cast<double>(hy) * hy * fw);
        try {
            weightsX.resize(fw);
            offsetsX.resize(fw);
            weightsY.resize(fh);
            offsetsY.resize(fh);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    // The filtered value around centre, in the source's byte layout.
    void Apply(const BYTE* centre, int bytesPerPixel, BYTE* value) const
    {
        Apply(centre, bytesPerPixel, weightsX.data(), offsetsX.data(), weightsY.data(), offsetsY.data(), value);
    }
    // The same with the taps of one column (x) and one row (y) worked out beforehand.
    void Apply(const BYTE* centre, int bytesPerPixel, const double* wx, const std::ptrdiff_t* ox, const double* wy,
               const std::ptrdiff_t* oy, BYTE* value) const
    {
        WithSum(bytesPerPixel, [&](auto sum) { sum.Run(centre, 2 * hx, 2 * hy, wx, ox, wy, oy, value); });
    }

    // Calls use with the sum for these tap counts. The usual shrinks take two or four taps a
    // side; with the counts fixed the sums stay in registers. Every form adds the same terms in
    // the same order, so the pixels agree to the last bit.
    template <typename Use>
    void WithSum(int bytesPerPixel, Use&& use) const
    {
        const int nx = 2 * hx, ny = 2 * hy;
        if (bytesPerPixel == 4) {
            if (nx == 2 && ny == 2)
                return use(TapSum<4, 2, 2>());
            if (nx == 4 && ny == 4)
                return use(TapSum<4, 4, 4>());
            return use(TapSum<4, 0, 0>());
        }
        if (nx == 2 && ny == 2)
            return use(TapSum<3, 2, 2>());
        if (nx == 2 && ny == 4)
            return use(TapSum<3, 2, 4>());
        if (nx == 4 && ny == 2)
            return use(TapSum<3, 4, 2>());
        if (nx == 4 && ny == 4)
            return use(TapSum<3, 4, 4>());
        return use(TapSum<3, 0, 0>());
    }

    template <int Bytes, int FixedX, int FixedY>
    struct TapSum {
        static void Run(const BYTE* centre, int nx, int ny, const double* wx, const std::ptrdiff_t* ox,
                        const double* wy, const std::ptrdiff_t* oy, BYTE* value)
        {
            SumTaps<Bytes, FixedX, FixedY>(centre, nx, ny, wx, ox, wy, oy, value);
        }
    };

private:
    // Tap counts of 0 are taken from nx and ny at run time.
    template <int Bytes, int FixedX, int FixedY>
    static void SumTaps(const BYTE* centre, int nx, int ny, const double* wx, const std::ptrdiff_t* ox,
                        const double* wy, const std::ptrdiff_t* oy, BYTE* value)
    {
        const int countX = FixedX != 0 ? FixedX : nx, countY = FixedY != 0 ? FixedY : ny;
        double acc[4] = {0, 0, 0, 0};
        if (FixedX == 0 && FixedY == 0 && (countX >= kLargeBlockTaps || countY >= kLargeBlockTaps)) {
            SumLargeBlock<Bytes>(centre, countX, countY, wx, ox, wy, oy, acc);
        } else if constexpr (Bytes == 4) {
            // No weight is negative, so a transparent tap adds exact zeros and needs no test.
            for (int i = 0; i < countX; ++i)
                for (int j = 0; j < countY; ++j) {
                    const BYTE* p = centre + ox[i] + oy[j];
                    const BYTE* premultiplied = kPremultiplied.data() + (p[3] << 8);
                    const double w = wx[i] + wy[j];
                    acc[0] += premultiplied[p[0]] * w;
                    acc[1] += premultiplied[p[1]] * w;
                    acc[2] += premultiplied[p[2]] * w;
                    acc[3] += p[3] * w;
                }
        } else {
            for (int i = 0; i < countX; ++i)
                for (int j = 0; j < countY; ++j) {
                    const BYTE* p = centre + ox[i] + oy[j];
                    const double w = wx[i] + wy[j];
                    acc[0] += p[0] * w;
                    acc[1] += p[1] * w;
                    acc[2] += p[2] * w;
                }
        }
        if constexpr (Bytes == 4) {
            if (acc[3] > DBL_EPSILON) {
                const double inverse = 1.0 / acc[3];
                StoreValue(value, RoundToByte(acc[0] * 255.0 * inverse), RoundToByte(acc[1] * 255.0 * inverse),
                           RoundToByte(acc[2] * 255.0 * inverse), RoundToByte(acc[3]));
            } else {
                StoreValue(value, 0, 0, 0, 0);
            }
        } else {
            StoreValue(value, RoundToByte(acc[0]), RoundToByte(acc[1]), RoundToByte(acc[2]), 0);
        }
    }

    // A weight is the sum of a column's and a row's, so the weighted sum of a block is that of
    // its column sums by the column weights plus that of its row sums by the row weights. One
    // pass along the source's rows gathers both in exact integers, leaving two short weighted
    // sums in place of one a tap: a large shrink (an icon of a whole photo) costs a fraction.
    template <int Bytes>
    static void SumLargeBlock(const BYTE* centre, int countX, int countY, const double* wx, const std::ptrdiff_t* ox,
                              const double* wy, const std::ptrdiff_t* oy, double* acc)
    {
        // At most 1024 taps of at most 255 each: the sums fit in 32 bits.
        std::uint32_t columns[4 * kMaxFilterTaps];
        std::fill_n(columns, 4 * countX, 0u);
        for (int j = 0; j < countY; ++j) {
            const BYTE* row = centre + oy[j];
            std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
            std::uint32_t* column = columns;
            for (int i = 0; i < countX; ++i, column += 4) {
                const BYTE* p = row + ox[i];
                std::uint32_t v0 = p[0], v1 = p[1], v2 = p[2], v3 = 0;
                if constexpr (Bytes == 4) {
                    v3 = p[3];
                    // Premultiplying by an alpha of 255 gives the colour back exactly.
                    if (v3 != 255) {
                        v0 = static_cast<std::uint32_t>(Div255(static_cast<int>(v0 * v3)));
                        v1 = static_cast<std::uint32_t>(Div255(static_cast<int>(v1 * v3)));
                        v2 = static_cast<std::uint32_t>(Div255(static_cast<int>(v2 * v3)));
                    }
                }
                column[0] += v0;
                column[1] += v1;
                column[2] += v2;
                column[3] += v3;
                s0 += v0;
                s1 += v1;
                s2 += v2;
                s3 += v3;
            }
            acc[0] += wy[j] * s0;
            acc[1] += wy[j] * s1;
            acc[2] += wy[j] * s2;
            acc[3] += wy[j] * s3;
        }
        for (int i = 0; i < countX; ++i)
            for (int k = 0; k < 4; ++k)
                acc[k] += wx[i] * columns[4 * i + k];
    }

    // One four-byte store: the pixel operation reads the value back at once, and separate byte
    // stores would stall that read.
    static void StoreValue(BYTE* value, int c0, int c1, int c2, int c3)
    {
        const std::uint32_t packed = static_cast<std::uint32_t>(c0) | static_cast<std::uint32_t>(c1) << 8 |
                                     static_cast<std::uint32_t>(c2) << 16 | static_cast<std::uint32_t>(c3) << 24;
        std::memcpy(value, &packed, sizeof(packed));
    }
};

bool IsFiniteTransform(const O2DLtBase& t)
{
    const double m[6] = {t.GetM11(), t.GetM12(), t.GetM13(), t.GetM21(), t.GetM22(), t.GetM23()};
    for (double v : m)
        if (!std::isfinite(v))
            return false;
    // A transform that collapses the plane onto a line or a point has nothing sensible to draw.
    return t.GetM11() * t.GetM22() - t.GetM12() * t.GetM21() != 0.0;
}

void LockAll(const Sources& sources, LtUserMemBitmap* destination)
{
    sources.first->Lock();
    if (sources.second)
        sources.second->Lock();
    destination->Lock();
}

void UnlockAll(const Sources& sources, LtUserMemBitmap* destination)
{
    sources.first->Unlock();
    if (sources.second)
        sources.second->Unlock();
    destination->Unlock();
}

// The source coordinate, its nearest pixel and the filter taps for each destination column or
// each destination row, worked out once.
struct AxisTaps {
    std::vector<int> pixels;
    std::vector<double> weights;
    std::vector<std::ptrdiff_t> offsets;
    int taps = 0;

    // Destination positions first .. first + count - 1 through coordinate = (k + 0.5) * scale +
    // shift - 0.5 into a source axis of limit pixels, step bytes apart. False when the taps would
    // need too much memory.
    bool Compute(int first, int count, double scale, double shift, int limit, int step, int half, const Filter& filter)
    {
        constexpr std::size_t kMaxTaps = std::size_t(1) << 20;
        taps = filter.on ? 2 * half : 0;
        if (static_cast<std::size_t>(count) * taps > kMaxTaps)
            return false;
        pixels.resize(count);
        weights.resize(static_cast<std::size_t>(count) * taps);
        offsets.resize(static_cast<std::size_t>(count) * taps);
        for (int k = 0; k < count; ++k) {
            const double v = (first + k + 0.5) * scale + shift - 0.5;
            pixels[k] = RoundHalfUp(v);
            if (taps != 0 && pixels[k] >= 0 && pixels[k] < limit)
                ComputeTaps(v, pixels[k], half, limit, step, filter.normaliser, Weights(k), Offsets(k));
        }
        return true;
    }
    bool Inside(int k, int limit) const { return pixels[k] >= 0 && pixels[k] < limit; }
    double* Weights(int k) { return weights.data() + static_cast<std::size_t>(k) * taps; }
    std::ptrdiff_t* Offsets(int k) { return offsets.data() + static_cast<std::size_t>(k) * taps; }
    const double* Weights(int k) const { return weights.data() + static_cast<std::size_t>(k) * taps; }
    const std::ptrdiff_t* Offsets(int k) const { return offsets.data() + static_cast<std::size_t>(k) * taps; }
};

// A scale and translation maps each column and each row on its own, and so does a quarter turn
// (M11 and M22 exactly 0), which sends destination columns to source rows and destination rows
// to source columns. The source pixel and its filter taps are then worked out once a column and
// once a row instead of once a pixel. The arithmetic is the per-pixel loop's, term for term (the
// dropped terms are exact zeros), so the pixels come out the same. A turned picture is drawn in
// bands of rows, column by column within a band, so the source is read along its rows rather
// than down its columns. A split view's two sources share the taps, each side of the line
// reading its own. False when the taps would need too much memory.
template <typename Op, typename Cover>
bool DrawSeparable(LtUserMemBitmap* destination, const CRect& target, const Sources& sources, int sourceBytes,
                   int destinationBytes, const O2DLtBase& transform, const Filter& filter, bool turned, Op& op,
                   const Cover& cover)
{
    LtUserMemBitmap* source = sources.first;
    LtUserMemBitmap* second = sources.second ? sources.second : source;
    const int sourceWidth = source->GetWidth(), sourceHeight = source->GetHeight();
    const int stride = source->GetBytesPerLine();
    // The taps are byte offsets within one source's rows.
    if (second->GetBytesPerLine() != stride)
        return false;
    // Source x and y, each from a destination column or row.
    AxisTaps xs, ys;
    const bool made = turned
        ? xs.Compute(target.top, target.Height(), transform.GetM12(), transform.GetM13(), sourceWidth, sourceBytes,
                     filter.hx, filter)
            && ys.Compute(target.left, target.Width(), transform.GetM21(), transform.GetM23(), sourceHeight, stride,
                          filter.hy, filter)
        : xs.Compute(target.left, target.Width(), transform.GetM11(), transform.GetM13(), sourceWidth, sourceBytes,
                     filter.hx, filter)
            && ys.Compute(target.top, target.Height(), transform.GetM22(), transform.GetM23(), sourceHeight, stride,
                          filter.hy, filter);
    if (!made)
        return false;
    const bool filtered = xs.taps != 0;
    // Whether destination row y (for a line across) or column x (for a line down) shows the first source.
    auto showsFirst = [&](int x, int y) {
        return !sources.second || (sources.splitRows ? y < sources.splitY : x < sources.splitX);
    };
    // One destination pixel from the source row; column and row index the taps of xs and ys,
    // (x, y) is the pixel in the destination.
    auto drawPixel = [&](auto sum, const BYTE* sourceRow, int column, int row, int x, int y, BYTE* d) {
        if (!cover(x, y) || !xs.Inside(column, sourceWidth))
            return;
        const BYTE* centre = sourceRow + xs.pixels[column] * sourceBytes;
        if (!filtered) {
            op(d, centre);
            return;
        }
        BYTE value[4] = {0, 0, 0, 0};
        sum.Run(centre, xs.taps, ys.taps, xs.Weights(column), xs.Offsets(column), ys.Weights(row), ys.Offsets(row),
                value);
        op(d, value);
    };
    // One instance of the loops for each filter form, so the per-pixel sum is inlined. Each call
    // draws destination rows first .. last - 1; the calls touch no shared state but the pixels of
    // their own rows, so large pictures are drawn by several threads at once.
    auto draw = [&](auto sum, int first, int last) {
        const int width = target.Width();
        if (!turned) {
            // Columns before this one show the first source, the rest the second.
            const int firstColumns = !sources.second || sources.splitRows
                                         ? width
                                         : std::clamp(sources.splitX - static_cast<int>(target.left), 0, width);
            for (int i = first; i < last; ++i) {
                if (!ys.Inside(i, sourceHeight))
                    continue;
                const int y = target.top + i;
                // A line across gives the whole row to one source.
                const BYTE* firstRow = (showsFirst(target.left, y) || !sources.splitRows ? source : second)
                                           ->GetScanLine(ys.pixels[i]);
                const BYTE* secondRow = second->GetScanLine(ys.pixels[i]);
                BYTE* d = destination->GetScanLine(y) + target.left * destinationBytes;
                for (int j = 0; j < width; ++j, d += destinationBytes)
                    drawPixel(sum, j < firstColumns ? firstRow : secondRow, j, i, target.left + j, y, d);
            }
            return;
        }
        constexpr int kBand = 32;
        BYTE* rows[kBand];
        for (int band = first; band < last; band += kBand) {
            const int count = std::min(kBand, last - band);
            for (int i = 0; i < count; ++i)
                rows[i] = destination->GetScanLine(target.top + band + i) + target.left * destinationBytes;
            for (int j = 0; j < width; ++j) {
                if (!ys.Inside(j, sourceHeight))
                    continue;
                const BYTE* firstRow = source->GetScanLine(ys.pixels[j]);
                const BYTE* secondRow = second->GetScanLine(ys.pixels[j]);
                const int x = target.left + j;
                const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(j) * destinationBytes;
                for (int i = 0; i < count; ++i) {
                    const int y = target.top + band + i;
                    drawPixel(sum, showsFirst(x, y) ? firstRow : secondRow, band + i, j, x, y, rows[i] + offset);
                }
            }
        }
    };
    // A strong reduction reads many source pixels for each one drawn.
    const long long taps = filtered ? static_cast<long long>(xs.taps) * ys.taps : 1;
    auto drawAll = [&](auto sum) {
        DrawRowsInParallel(target.Width(), target.Height(), [&](int first, int last) { draw(sum, first, last); }, taps);
    };
    if (!filtered)
        drawAll(Filter::TapSum<3, 0, 0>());
    else
        filter.WithSum(sourceBytes, [&](auto sum) { drawAll(sum); });
    return true;
}

// The skeleton every routine shares. op(destination pixel, source value) applies the
// routine's pixel operation; blockCopy lets the offset path move whole rows.
template <typename Op, typename Cover = EveryPixel>
void Draw(LtUserMemBitmap* destination, const CRect& rect, const Sources& sources, int sourceDepth,
          int destinationDepth, const O2DLtBase& transform, const ShrinkFilterOptions* options, Mode mode,
          bool blockCopy, Op op, const Cover& cover = Cover())
{
    LtUserMemBitmap* source = sources.first;
    if (!destination || !source || destination->GetBitsPerPixel() != destinationDepth ||
        source->GetBitsPerPixel() != sourceDepth)
        return;
    if (sources.second && (sources.second->GetBitsPerPixel() != sourceDepth ||
                           sources.second->GetWidth() != source->GetWidth() ||
                           sources.second->GetHeight() != source->GetHeight()))
        return;
    if (!IsFiniteTransform(transform))
        return;
    const int sourceBytes = sourceDepth / 8, destinationBytes = destinationDepth / 8;
    CRect mapped = transform.ApplyTo(rect);
    if (mode != Mode::KeyFill)
        mapped.NormalizeRect();

    const bool offsetPath = mode == Mode::KeyFill
                                ? (mapped.Width() == rect.Width() && mapped.Height() == rect.Height())
                                : (transform.IsScaleOrTranslate() && transform.GetM11() == 1.0 && transform.GetM22() == 1.0);
    if (offsetPath) {
        CRect from = mapped, to = rect;
        ClipRectPair(source, from, destination, to);
        if (!IsRectInsideBitmap(source, from) || !IsRectInsideBitmap(destination, to))
            return;
        LockAll(sources, destination);
        const int width = std::min(from.Width(), to.Width());
        const int height = std::min(from.Height(), to.Height());
        for (int i = 0; i < height; ++i) {
            BYTE* d = destination->GetScanLine(to.top + i) + to.left * destinationBytes;
            if (blockCopy && Cover::All && !sources.second) {
                std::memcpy(d, source->GetScanLine(from.top + i) + from.left * sourceBytes,
                            static_cast<std::size_t>(width) * sourceBytes);
                continue;
            }
            for (int j = 0; j < width; ++j, d += destinationBytes) {
                if (!cover(to.left + j, to.top + i))
                    continue;
                const LtUserMemBitmap* s = sources.For(to.left + j, to.top + i);
                op(d, s->GetScanLine(from.top + i) + (from.left + j) * sourceBytes);
            }
        }
        UnlockAll(sources, destination);
        return;
    }

    CRect target = rect;
    ClipRectToBitmap(destination, target);
    CRect reach = mapped;
    ClipRectToBitmap(source, reach);
    if (!IsRectInsideBitmap(destination, target) || !IsRectInsideBitmap(source, reach))
        return;
    const bool general = mode != Mode::KeyFill && transform.IsRotateOrShear();
    const double m11 = transform.GetM11(), m13 = transform.GetM13(), m22 = transform.GetM22(), m23 = transform.GetM23();
    const double m12 = general ? transform.GetM12() : 0.0, m21 = general ? transform.GetM21() : 0.0;
    const int sourceWidth = source->GetWidth(), sourceHeight = source->GetHeight();
    const int stride = source->GetBytesPerLine();

    LockAll(sources, destination);
    Filter filter;
    if (options && !filter.Setup(*options)) {
        UnlockAll(sources, destination);
        return;
    }
    BYTE value[4];
    const bool quarterTurn = general && transform.GetM11() == 0.0 && transform.GetM22() == 0.0;
    if ((!general || quarterTurn) &&
        DrawSeparable(destination, target, sources, sourceBytes, destinationBytes, transform, filter, quarterTurn, op,
                      cover)) {
        UnlockAll(sources, destination);
        return;
    }
    for (int y = target.top; y < target.bottom; ++y) {
        BYTE* d = destination->GetScanLine(y) + target.left * destinationBytes;
        for (int x = target.left; x < target.right; ++x, d += destinationBytes) {
            if (!cover(x, y))
                continue;
            const double ys = (x + 0.5) * m21 + (y + 0.5) * m22 + m23 - 0.5;
            const int sy = RoundHalfUp(ys);
            if (sy < 0 || sy >= sourceHeight)
                continue;
            const double xs = (x + 0.5) * m11 + (y + 0.5) * m12 + m13 - 0.5;
            const int sx = RoundHalfUp(xs);
            if (sx < 0 || sx >= sourceWidth)
                continue;
            const BYTE* centre = sources.For(x, y)->GetScanLine(sy) + sx * sourceBytes;
            if (!filter.on) {
                op(d, centre);
                continue;
            }
            ComputeTaps(ys, sy, filter.hy, sourceHeight, stride, filter.normaliser, filter.weightsY.data(),
                        filter.offsetsY.data());
            ComputeTaps(xs, sx, filter.hx, sourceWidth, sourceBytes, filter.normaliser, filter.weightsX.data(),
                        filter.offsetsX.data());
            filter.Apply(centre, sourceBytes, value);
            op(d, value);
        }
    }
    UnlockAll(sources, destination);
}

Sources One(LtUserMemBitmap* source)
{
    Sources sources;
    sources.first = source;
    return sources;
}

void Blend(BYTE* d, const BYTE* s, int alpha) { BlendPixel(d, s[0], s[1], s[2], alpha); }

} // namespace

void TransformComposite32(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                          const O2DLtBase& transform, const ShrinkFilterOptions& options)
{
    Draw(destination, rect, One(source), 32, 32, transform, &options, Mode::Filtered, false,
         [](BYTE* d, const BYTE* s) { CompositePixelOver(d, s[0], s[1], s[2], s[3]); });
}

void TransformBlend32(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                      const O2DLtBase& transform, const ShrinkFilterOptions& options)
{
    Draw(destination, rect, One(source), 32, 32, transform, &options, Mode::Filtered, false,
         [](BYTE* d, const BYTE* s) { Blend(d, s, s[3]); });
}

void TransformBlend32To24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                          const O2DLtBase& transform, const ShrinkFilterOptions& options)
{
    Draw(destination, rect, One(source), 32, 24, transform, &options, Mode::Filtered, false,
         [](BYTE* d, const BYTE* s) { Blend(d, s, s[3]); });
}

Kernel::CPtr<LtUserMemBitmap> BlendOverGround(LtUserMemBitmap* ground, const CRect& place, LtUserMemBitmap* picture)
{
    LtUserMemBitmap* sharper = picture != nullptr ? picture->GetSharperPicture() : nullptr;
    if (ground == nullptr || ground->GetBitsPerPixel() != 24 || sharper == nullptr || picture->GetBitsPerPixel() != 32 ||
        sharper->GetBitsPerPixel() != 32 || !IsRectInsideBitmap(ground, place))
        return nullptr;
    const CRect plainRect(0, 0, place.Width(), place.Height());
    const CRect doubledRect(0, 0, 2 * place.Width(), 2 * place.Height());
    Kernel::CPtr<LtUserMemBitmap> plain(new LtUserMemBitmap), doubled(new LtUserMemBitmap);
    if (!plain->Create(plainRect.Size(), 24, ground->GetColourOrder(), ground->GetViewPerspective()) ||
        !doubled->Create(doubledRect.Size(), 24, ground->GetColourOrder(), ground->GetViewPerspective()))
        return nullptr;
    CopyBitmapRect(plain.GetPtr(), plainRect, ground, place);
    // Both lie the same way up, so a row of the doubled one comes from the plain one's row of half its index.
    for (int y = 0; y < doubledRect.bottom; ++y) {
        const BYTE* from = plain->GetScanLine(y / 2);
        BYTE* to = doubled->GetScanLine(y);
        for (int x = 0; x < doubledRect.right; ++x)
            std::memcpy(to + 3 * x, from + 3 * (x / 2), 3);
    }
    const auto blend = [](LtUserMemBitmap* target, const CRect& rect, LtUserMemBitmap* source) {
        const CRect whole(0, 0, source->GetWidth(), source->GetHeight());
        TransformBlend32To24(target, rect, source,
                             O2DLtScale(static_cast<double>(whole.Width()) / rect.Width(),
                                        static_cast<double>(whole.Height()) / rect.Height()),
                             ShrinkFilterOptions(whole, rect));
    };
    blend(plain.GetPtr(), plainRect, picture);
    blend(doubled.GetPtr(), doubledRect, sharper);
    if (!plain->SetSharperPicture(doubled))
        return nullptr;
    return plain;
}

void TransformBlendOpacity32To24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                                 BYTE opacity, const O2DLtBase& transform, const ShrinkFilterOptions& options)
{
    if (!destination || !source || destination->GetBitsPerPixel() != 24 || source->GetBitsPerPixel() != 32)
        return;
    BYTE table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<BYTE>(Div255(opacity * i));
    Draw(destination, rect, One(source), 32, 24, transform, &options, Mode::Filtered, false,
         [&table](BYTE* d, const BYTE* s) {
             const int a = table[s[3]];
             if (a == 255) {
                 for (int c = 0; c < 3; ++c)
                     d[c] = static_cast<BYTE>(Div255(s[c] * 255));
                 return;
             }
             Blend(d, s, a);
         });
}

void BlendConstantAlpha32(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source, BYTE opacity,
                          const O2DLtBase& transform, const ShrinkFilterOptions& options)
{
    if (destination && destination->GetBitsPerPixel() == 24) {
        TransformBlendOpacity32To24(destination, rect, source, opacity, transform, options);
        return;
    }
    Draw(destination, rect, One(source), 32, 32, transform, &options, Mode::Filtered, false,
         [opacity](BYTE* d, const BYTE* s) { Blend(d, s, Div255(opacity * s[3])); });
}

void TransformBlendOpacity24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source, BYTE opacity,
                             const O2DLtBase& transform, const ShrinkFilterOptions& options)
{
    Draw(destination, rect, One(source), 24, 24, transform, &options, Mode::Filtered, false,
         [opacity](BYTE* d, const BYTE* s) { Blend(d, s, opacity); });
}

void TransformCopy24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                     const O2DLtBase& transform, const ShrinkFilterOptions& options)
{
    Draw(destination, rect, One(source), 24, 24, transform, &options, Mode::Filtered, true,
         [](BYTE* d, const BYTE* s) { std::memcpy(d, s, 3); });
}

void TransformCopy32(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                     const O2DLtBase& transform, const ShrinkFilterOptions& options)
{
    Draw(destination, rect, One(source), 32, 32, transform, &options, Mode::Filtered, true,
         [](BYTE* d, const BYTE* s) { std::memcpy(d, s, 4); });
}

void TransformCopy32To24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                         const O2DLtBase& transform, const ShrinkFilterOptions& options)
{
    Draw(destination, rect, One(source), 32, 24, transform, &options, Mode::Filtered, false,
         [](BYTE* d, const BYTE* s) { std::memcpy(d, s, 3); });
}

void TransformCopy24To32(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                         const O2DLtBase& transform, const ShrinkFilterOptions& options)
{
    Draw(destination, rect, One(source), 24, 32, transform, &options, Mode::Filtered, false,
         [](BYTE* d, const BYTE* s) {
             std::memcpy(d, s, 3);
             d[3] = 255;
         });
}

void TransformCompositeMasked(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                              const O2DLtBase& transform, const ShrinkFilterOptions& options, const MaskAccessor& mask)
{
    const MaskedPixels cover{mask};
    if (source && source->GetBitsPerPixel() == 24) {
        Draw(destination, rect, One(source), 24, 32, transform, &options, Mode::Filtered, false,
             [](BYTE* d, const BYTE* s) {
                 std::memcpy(d, s, 3);
                 d[3] = 255;
             },
             cover);
        return;
    }
    Draw(destination, rect, One(source), 32, 32, transform, &options, Mode::Filtered, false,
         [](BYTE* d, const BYTE* s) { CompositePixelOver(d, s[0], s[1], s[2], s[3]); }, cover);
}

void TransformKeyFill32To24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                            const O2DLtBase& transform, COLORREF fill, COLORREF key)
{
    Draw(destination, rect, One(source), 32, 24, transform, nullptr, Mode::KeyFill, false,
         [fill, key](BYTE* d, const BYTE* s) {
             if (s[0] == GetBValue(key) && s[1] == GetGValue(key) && s[2] == GetRValue(key)) {
                 d[0] = GetBValue(fill);
                 d[1] = GetGValue(fill);
                 d[2] = GetRValue(fill);
             }
         });
}

void TransformSplitCopy24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                          LtUserMemBitmap* second, const CSize& splitPoint, BOOL splitRows,
                          const O2DLtBase& transform, const ShrinkFilterOptions& options)
{
    if (!second)
        return;
    Sources sources{source, second, splitRows != FALSE, splitPoint.cx, splitPoint.cy};
    Draw(destination, rect, sources, 24, 24, transform, &options, Mode::Filtered, true,
         [](BYTE* d, const BYTE* s) { std::memcpy(d, s, 3); });
}

void TransformSplitBlend32To24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                               LtUserMemBitmap* second, int splitX, int splitY, BOOL splitRows,
                               const O2DLtBase& transform, const ShrinkFilterOptions& options)
{
    if (!second)
        return;
    Sources sources{source, second, splitRows != FALSE, splitX, splitY};
    Draw(destination, rect, sources, 32, 24, transform, &options, Mode::Filtered, false,
         [](BYTE* d, const BYTE* s) { Blend(d, s, s[3]); });
}
