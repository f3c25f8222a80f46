// Region mode: the photo is cut into classes of similar colour, and each class is painted on a
// bitmap of its own whose surroundings are filled from its border, so no stroke crosses from
// one class into another.
#include "src/fixphoto/painterly/CHertzmannEngine.h"

#include "src/settings/CHertzmannSettings.h"

#include "outside/raster/EffectFilterProgress.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Marks an empty place in a class bitmap; a copied pixel of this value is stored as 2.
constexpr DWORD kEmptyMarker = 1;
// Labels are stored in single bytes and 0 means no class yet, which leaves 1 to 255 for the
// classes.
constexpr int kLastClass = 255;

// Any depth other than one byte is read as four, so callers must pass only 8-bit or 32-bit pixels.
// The copy through memcpy makes no demand on the pointer's alignment.
DWORD PixelValue(const BYTE* pixel, int bytes)
{
    if (bytes == 1)
        return pixel[0];
    DWORD value = 0;
    std::memcpy(&value, pixel, 4);
    return value;
}

void SetPixelValue(BYTE* pixel, int bytes, DWORD value)
{
    if (bytes == 1)
        pixel[0] = BYTE(value);
    else
        std::memcpy(pixel, &value, 4);
}

// Whether a pixel's colour lies within the tolerance of the seed's, each channel weighed by
// its alpha, or its grey.
struct SeedColour {
    // The seed's three channels, each multiplied by its alpha, so a difference in colour counts
    // for less the more transparent the pixels are. Alpha is not compared on its own.
    long long products[3] = {};
    int grey = 0;
    long long reach = 0;
    int bytes = 4;

    // The reach is scaled by 255 to fit products of channel and alpha. With tolerance 10 and an
    // opaque seed channel of 100, the product is 25500 and the reach 2550, so opaque values from
    // 91 to 109 match; 90 gives exactly 22950 and fails the strict comparison.
    SeedColour(const BYTE* seed, int pixelBytes, int tolerance) : reach(255LL * tolerance), bytes(pixelBytes)
    {
        if (bytes == 1) {
            grey = seed[0];
            reach = tolerance;
        } else {
            for (int c = 0; c < 3; ++c)
                products[c] = static_cast<long long>(seed[c]) * seed[3];
        }
    }
    bool Matches(const BYTE* pixel) const
    {
        if (bytes == 1)
            return std::abs(pixel[0] - grey) < reach;
        for (int c = 0; c < 3; ++c) {
            const long long product = static_cast<long long>(pixel[c]) * pixel[3];
            if (!(product > products[c] - reach && product < products[c] + reach))
                return false;
        }
        return true;
    }
};

// One line of the mode filter: label at position i of the line, read and written through the
// accessor, with the window's counts cleared again at the end.
template <class Access>
void ModeFilterLine(int length, Access&& label, std::array<int, 256>& counts)
{
    // A ring of the last five labels read, where -1 stands for a slot not filled yet. Writing
    // trails reading by two places, so each label enters the window as it was before this line was
    // filtered.
    std::array<int, 5> window;
    window.fill(-1);
    int oldest = 0;
    for (int i = 0; i < length; ++i) {
        const int entering = label(i);
        const int leaving = window[oldest];
        // When the same label enters and leaves, its count stays right without being touched.
        if (entering != leaving) {
            if (leaving >= 0)
                --counts[leaving];
            ++counts[entering];
        }
        window[oldest] = entering;
        oldest = (oldest + 1) % 5;
        // At i = 3 the window holds places 0 to 3 and decides place 1; from i = 4 it holds five
        // and decides the middle one. Place 0 and the last two are never written.
        if (i > 2) {
            int chosen = -1, best = -1;
            // The scan runs from the oldest entry and needs a strictly higher count to change its
            // choice, so a tie goes to the label met first: 3 3 7 7 5 gives 3.
            for (int k = 0; k < 5; ++k) {
                const int entry = window[(oldest + k) % 5];
                if (entry >= 0 && counts[entry] > best) {
                    best = counts[entry];
                    chosen = entry;
                }
            }
            label.Set(i - 2, chosen);
        }
    }
    // Only labels still in the window can have a count above zero, so clearing these leaves the
    // shared array all zero for the next line without resetting 256 entries.
    for (int entry : window) {
        if (entry >= 0)
            counts[entry] = 0;
    }
}

// One line of the bleed: empty places within four of a filled one take its value, forward
// from the latest filled place and backward from the next.
template <class Access>
void BleedLine(int length, Access&& line)
{
    // The last place that was filled on entry, not one filled here; otherwise a value would run on
    // along the whole line instead of stopping after four places.
    int latestFilled = -1;
    int pendingStart = -1;
    DWORD latestValue = 0;
    for (int i = 0; i < length; ++i) {
        const DWORD value = line.Get(i);
        if (latestFilled >= 0 && i - latestFilled > 4)
            latestFilled = -1;
        if (value == kEmptyMarker) {
            if (latestFilled >= 0)
                line.Set(i, latestValue);
            else if (pendingStart < 0)
                pendingStart = i;
            continue;
        }
        if (pendingStart >= 0) {
            // With filled places at 0 and 12, places 1 to 4 take the value of 0 and place 5 starts
            // the pending run. On reaching 12, places 8 to 11 take its value, while 5 to 7 stay
            // empty for a later bleed.
            for (int j = std::max(pendingStart, i - 4); j < i; ++j)
                line.Set(j, value);
            pendingStart = -1;
        }
        latestFilled = i;
        latestValue = value;
    }
}

} // namespace

// Each turn of the loop extracts one class, fills its surroundings, paints it through RenderWhole
// and pastes it back, which clears its labels. That clearing is what brings the loop to its end.
// If any class fails to render, the whole result is dropped and null returned.
Kernel::CPtr<Kernel::CBaseBitmap> CHertzmannEngine::RenderRegions(Kernel::CBaseBitmap* source)
{
    if (!source || !m_settings)
        return nullptr;
    const CRect working = WorkingRectOf(*source);
    const int width = working.Width(), height = working.Height();
    const int bytes = source->GetBitsPerPixel() / 8;
    // Always 32-bit, even for an 8-bit source, because PasteRegion writes four bytes for each
    // pixel.
    Kernel::CPtr<CMemoryBitmap> result = NewBitmap(width, height, 32);
    if (!result)
        return nullptr;
    int classCount = 0;
    Kernel::CPtr<CMemoryBitmap> labels = SegmentColours(*source, classCount);
    if (!labels)
        return nullptr;
    Kernel::CPtr<CMemoryBitmap> tile = NewBitmap(width, height, source->GetBitsPerPixel());
    if (!tile)
        return nullptr;
    // RenderWhole runs once for each class, so the range grows with their number. The count is an
    // upper bound, since the mode filter may have removed a small class altogether.
    if (m_progress)
        m_progress->SetProgressRange(m_settings->GetPassCount() * 200 * classCount);
    double margin = 0.0;
    for (int pass = 0; pass < m_settings->GetPassCount(); ++pass)
        margin = std::max(margin, m_settings->GetBrushSize(pass) * m_settings->GetBlurFactor(pass));
    // One bleed reaches four pixels along rows and then columns, so wider brushes and blurs get
    // more of them. A largest product of 25 gives 3 + 1 = 4 bleeds, which reach 16 pixels each
    // way.
    const int bleeds = int(std::ceil(margin / 10.0)) + 1;

    CPoint position(0, 0);
    int label = 0;
    while (FindNextRegion(*labels, position, label)) {
        const CRect region = ExtractRegion(*source, *labels, label, position.y, *tile);
        Kernel::CPtr<CMemoryBitmap> part = NewBitmap(region.Width(), region.Height(), tile->GetBitsPerPixel());
        if (!part)
            return nullptr;
        // The tile keeps the photo's coordinates while the part starts at the region's corner,
        // hence the offsets.
        for (int y = 0; y < region.Height(); ++y)
            std::memcpy(part->Row(y), tile->Row(region.top + y) + std::size_t(region.left) * bytes,
                        std::size_t(region.Width()) * bytes);
        for (int i = 0; i < bleeds; ++i)
            BleedIntoEmpty(*part);
        Kernel::CPtr<Kernel::CBaseBitmap> rendered = RenderWhole(part);
        if (!rendered)
            return nullptr;
        PasteRegion(*rendered, region, label, *labels, *result, bytes);
    }
    // Makes GetWorkingRect report the whole photo's rectangle again, whatever rendering the
    // separate parts left there.
    m_working = working;
    return result.GetPtr();
}

// Takes the first unlabelled pixel as a seed and gives its label to every unlabelled match,
// connected to it or not. Earlier seeds win: with tolerance 10, greys 100, 108 and 115 met in that
// order put 108 with 100, and 115 starts a class of its own.
Kernel::CPtr<CMemoryBitmap> CHertzmannEngine::SegmentColours(const Kernel::CBaseBitmap& source, int& classCount) const
{
    const CRect working = WorkingRectOf(source);
    const int width = working.Width(), height = working.Height();
    const int bytes = source.GetBitsPerPixel() / 8;
    classCount = 0;
    Kernel::CPtr<CMemoryBitmap> labels = NewBitmap(width, height, 8);
    if (!labels || !m_settings)
        return nullptr;
    // No pixel would match its own seed below 1, and the search would never end.
    const int tolerance = std::max(1, m_settings->GetRegionTolerance());
    // Rows above the last seed are fully labelled, so neither the search for a seed nor the
    // labelling needs to go back to them.
    int seedRow = 0;
    for (int n = 1;; ++n) {
        CPoint seed(-1, -1);
        for (int y = seedRow; y < height && seed.y < 0; ++y) {
            const BYTE* row = labels->Row(y);
            for (int x = 0; x < width; ++x) {
                if (row[x] == 0) {
                    seed = CPoint(x, y);
                    break;
                }
            }
        }
        if (seed.y < 0)
            break;
        seedRow = seed.y;
        classCount = n;
        const SeedColour colour(WorkingPixel(source, working, seed.x, seed.y), bytes, tolerance);
        // The last byte value takes every pixel still without a class, so labels never wrap.
        const bool last = n == kLastClass;
        for (int y = seed.y; y < height; ++y) {
            BYTE* row = labels->Row(y);
            const BYTE* pixel = WorkingPixel(source, working, 0, y);
            for (int x = 0; x < width; ++x, pixel += bytes) {
                if (row[x] == 0 && (last || colour.Matches(pixel)))
                    row[x] = BYTE(n);
            }
        }
        if (last)
            break;
    }
    // The filter only picks labels already in its window, so it brings back no 0 and adds no
    // class, though it may wipe one out. The second run works on the output of the first.
    ModeFilterLabels(*labels);
    ModeFilterLabels(*labels);
    return labels;
}

void CHertzmannEngine::ModeFilterLabels(Kernel::CBaseBitmap& labels)
{
    const int width = labels.Width(), height = labels.Height();
    // Counts for every byte value, so any label can be counted.
    std::array<int, 256> counts{};
    // The two accessors let the same line filter run along rows and down columns; the columns see
    // labels the rows have already smoothed.
    struct RowAccess {
        BYTE* row;
        int operator()(int i) const { return row[i]; }
        void Set(int i, int value) const { row[i] = BYTE(value); }
    };
    struct ColumnAccess {
        Kernel::CBaseBitmap& bitmap;
        int x;
        int operator()(int i) const { return bitmap.Row(i)[x]; }
        void Set(int i, int value) const { bitmap.Row(i)[x] = BYTE(value); }
    };
    // The frame of the map (its first row and column, its last two) stays as segmented.
    for (int y = 1; y < height - 2; ++y)
        ModeFilterLine(width, RowAccess{labels.Row(y)}, counts);
    for (int x = 1; x < width - 2; ++x)
        ModeFilterLine(height, ColumnAccess{labels, x}, counts);
}

// The position is both input and output: the search resumes at the row last found, since every row
// above it has been cleared by then. It starts again at column 0, because other classes may remain
// in that row.
bool CHertzmannEngine::FindNextRegion(const Kernel::CBaseBitmap& labels, CPoint& position, int& label)
{
    for (int y = std::max(0, position.y); y < labels.Height(); ++y) {
        const BYTE* row = labels.Row(y);
        for (int x = 0; x < labels.Width(); ++x) {
            if (row[x] != 0) {
                position = CPoint(x, y);
                label = row[x];
                return true;
            }
        }
    }
    return false;
}

// The tile must have the size of the labels and the depth of the source. It is reused for each
// class, so it is wiped to the marker first. Starting at the given row is enough only if no pixel
// of the class lies above it, which FindNextRegion ensures.
CRect CHertzmannEngine::ExtractRegion(const Kernel::CBaseBitmap& source, const Kernel::CBaseBitmap& labels, int label,
                                      int row, Kernel::CBaseBitmap& tile) const
{
    const CRect working = WorkingRectOf(source);
    const int bytes = source.GetBitsPerPixel() / 8;
    for (int y = 0; y < tile.Height(); ++y) {
        BYTE* pixel = tile.Row(y);
        for (int x = 0; x < tile.Width(); ++x, pixel += bytes)
            SetPixelValue(pixel, bytes, kEmptyMarker);
    }
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = row; y < labels.Height(); ++y) {
        const BYTE* labelRow = labels.Row(y);
        const BYTE* from = WorkingPixel(source, working, 0, y);
        BYTE* to = tile.Row(y);
        for (int x = 0; x < labels.Width(); ++x) {
            if (labelRow[x] != label)
                continue;
            const DWORD value = PixelValue(from + std::size_t(x) * bytes, bytes);
            // A real pixel equal to the marker would count as empty and be overwritten by the
            // bleed, so it is shifted by one.
            SetPixelValue(to + std::size_t(x) * bytes, bytes, value == kEmptyMarker ? 2 : value);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Right and bottom are exclusive: a single pixel at (3, 5) gives the rectangle 3, 5, 4, 6.
    return right < 0 ? CRect() : CRect(left, top, right + 1, bottom + 1);
}

void CHertzmannEngine::BleedIntoEmpty(Kernel::CBaseBitmap& bitmap)
{
    const int bytes = bitmap.GetBitsPerPixel() / 8;
    if (bytes != 1 && bytes != 4)
        return;
    // Rows and columns differ only in the step between neighbours. The column step relies on each
    // row starting one scanline stride after the row before.
    struct Line {
        BYTE* first;
        std::ptrdiff_t step;
        int bytes;
        DWORD Get(int i) const { return PixelValue(first + i * step, bytes); }
        void Set(int i, DWORD value) const { SetPixelValue(first + i * step, bytes, value); }
    };
    for (int y = 0; y < bitmap.Height(); ++y)
        BleedLine(bitmap.Width(), Line{bitmap.Row(y), bytes, bytes});
    // Columns run after rows and spread what those have just filled, so the corners diagonal to
    // the class are reached too.
    for (int x = 0; x < bitmap.Width(); ++x)
        BleedLine(bitmap.Height(), Line{bitmap.Row(0) + std::size_t(x) * bytes, bitmap.GetBytesPerScanline(), bytes});
}

void CHertzmannEngine::PasteRegion(const Kernel::CBaseBitmap& rendered, const CRect& region, int label,
                                   Kernel::CBaseBitmap& labels, Kernel::CBaseBitmap& result, int sourcePixelSize)
{
    const int renderedBytes = rendered.GetBitsPerPixel() / 8;
    for (int y = region.top; y < region.bottom; ++y) {
        BYTE* labelRow = labels.Row(y);
        const BYTE* from = rendered.Row(y - region.top);
        BYTE* to = result.Row(y);
        for (int x = region.left; x < region.right; ++x) {
            // The bounding box also holds pixels of other classes, and there the rendered part
            // shows only filled-in surroundings, which must not reach the result.
            if (labelRow[x] != label)
                continue;
            const BYTE* pixel = from + std::size_t(x - region.left) * renderedBytes;
            BYTE* target = to + std::size_t(x) * 4;
            // For a grey source one byte is spread over all four: byte 2 of a 32-bit rendering, or
            // the only byte of an 8-bit one. Otherwise the rendering must be 32-bit, as four bytes
            // are copied.
            if (sourcePixelSize == 1)
                std::memset(target, pixel[std::min(2, renderedBytes - 1)], 4);
            else
                std::memcpy(target, pixel, 4);
            // Marks the pixel as done, so FindNextRegion will not return this class again.
            labelRow[x] = 0;
        }
    }
}
