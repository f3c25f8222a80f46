/*
 * Paints round dabs into a 32-bit bitmap, either in one flat colour or with the colour shifted
 * pixel by pixel by a repeatable noise walk. Stamp rounds its position down and goes to Dab, which
 * clips the disc's box to the bitmap and picks the solid or the textured painter. Both painters
 * share one disc test and differ in what they write. The noise is cached in m_walk and depends on
 * the seed and the amplitude, so a change of either must empty that cache.
 */
#include "src/fixphoto/painterly/CPaintBrush.h"

#include "outside/kernel/PixelMath.h"
#include "src/drawengine/VevARBrushTip.h"
#include "src/drawengine/WinPaintContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The values must differ from one another: a repeat would leave 241 values for the 240 free
// places, and the last write would pass the table's end.
constexpr BYTE kTableStart[] = {225, 155, 210, 108, 175, 199, 221, 144, 203, 116, 70, 213, 69, 158, 33, 252};

// The opening values, then every other value in an order of a fixed shuffle.
constexpr std::array<BYTE, 256> MakeNoiseTable()
{
    std::array<BYTE, 256> table{};
    std::array<bool, 256> used{};
    int n = 0;
    for (BYTE value : kTableStart) {
        table[n++] = value;
        used[value] = true;
    }
    std::array<BYTE, 256> rest{};
    int restCount = 0;
    for (int value = 0; value < 256; ++value) {
        if (!used[value])
            rest[restCount++] = BYTE(value);
    }
    std::uint32_t state = 0x2545F491u;
    for (int i = restCount - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = int((state >> 8) % std::uint32_t(i + 1));
        const BYTE swap = rest[i];
        rest[i] = rest[j];
        rest[j] = swap;
    }
    for (int i = 0; i < restCount; ++i)
        table[n++] = rest[i];
    return table;
}

} // namespace

const std::array<BYTE, 256> PainterlyNoiseTable = MakeNoiseTable();

CPaintBrush::CPaintBrush(VevARBrushTip* tip, LvRandomSequence& random) : VevARBrush(tip), m_random(random)
{
    m_seed = m_random.Next() % 255;
}

void CPaintBrush::SetNoise(double amplitude)
{
    // The cached walk holds noise already scaled by the old amplitude, so it is dropped only when
    // the amplitude really changes.
    if (amplitude != m_noise)
        m_walk.clear();
    m_noise = amplitude;
}

void CPaintBrush::SetSize(int size)
{
    // The walk survives a change of size, since its values do not depend on the disc.
    m_width = size;
    m_height = size;
}

void CPaintBrush::Reseed()
{
    m_seed = m_random.Next() % 255;
    m_walk.clear();
}

void CPaintBrush::ExtendWalk(std::size_t count)
{
    // An empty walk starts at the seed; otherwise it goes on from the last index, so growing it in
    // parts gives the same values as growing it at once. With seed 0 and amplitude 30 the first
    // index is 225 and its noise 98 * 30 / 255, about 11.5 before rounding.
    if (m_walk.empty())
        m_walkIndex = m_seed;
    while (m_walk.size() < count) {
        m_walkIndex = PainterlyNoiseTable[std::size_t(m_walkIndex)];
        m_walk.push_back(RoundToInt((m_walkIndex - 127) * m_noise / 255.0));
    }
}

void CPaintBrush::Stamp(WinPaintContext* context, double x, double y)
{
    // Floor keeps negative positions in step with positive ones: -0.5 goes to -1, where a plain
    // cast would give 0.
    Dab(context, int(std::floor(x)), int(std::floor(y)));
}

void CPaintBrush::Dab(WinPaintContext* context, int x, int y)
{
    Kernel::CBaseBitmap* target = context ? context->GetTargetBitmap() : nullptr;
    if (!target || target->GetBitsPerPixel() != 32 || !target->GetBits())
        return;
    CRect box(x - m_width / 2, y - m_height / 2, x - m_width / 2 + m_width, y - m_height / 2 + m_height);
    const CRect bounds(0, 0, target->Width(), target->Height());
    // A box wholly outside the bitmap, or of zero size, ends here; past this point every pixel of
    // the box is inside the bitmap.
    if (!box.IntersectRect(&box, &bounds))
        return;
    if (m_textured)
        PaintTextured(target->GetBits(), target->GetBytesPerScanline(), box, x, y);
    else
        PaintSolid(target->GetBits(), target->GetBytesPerScanline(), box, x, y);
}

// Calls paint(pixel) for each pixel of the box inside the disc of the width around (x, y), rows
// from the top, left to right.
template <class Paint>
void CPaintBrush::ForEachDiscPixel(BYTE* bits, int stride, const CRect& box, int x, int y, Paint&& paint) const
{
    // The squared radius, in 64 bits so that large widths do not overflow. Width 5 gives 25 >> 2 =
    // 6: an offset of (2, 1) has 5 and is painted, (2, 2) has 8 and is not.
    const std::int64_t limit = (std::int64_t(m_width) * m_width) >> 2;
    for (int v = box.top; v < box.bottom; ++v) {
        BYTE* pixel = bits + std::ptrdiff_t(v) * stride + std::ptrdiff_t(box.left) * 4;
        const std::int64_t dy2 = std::int64_t(v - y) * (v - y);
        for (int u = box.left; u < box.right; ++u, pixel += 4) {
            if (std::int64_t(u - x) * (u - x) + dy2 < limit)
                paint(pixel);
        }
    }
}

void CPaintBrush::PaintSolid(BYTE* bits, int stride, const CRect& box, int x, int y) const
{
    const DWORD colour = GetColour();
    const BYTE red = BYTE(colour & 0xFF), green = BYTE((colour >> 8) & 0xFF), blue = BYTE((colour >> 16) & 0xFF);
    ForEachDiscPixel(bits, stride, box, x, y, [&](BYTE* pixel) {
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
        pixel[3] = 0xFF;
    });
}

void CPaintBrush::PaintTextured(BYTE* bits, int stride, const CRect& box, int x, int y)
{
    // The draw is kept and the sequence put back onto it afterwards, so each disc moves the
    // render's sequence by one step whatever its size.
    const int kept = m_random.Next();
    const DWORD colour = GetColour();
    const int red = int(colour & 0xFF), green = int((colour >> 8) & 0xFF), blue = int((colour >> 16) & 0xFF);
    const BYTE alpha = BYTE(colour >> 24);
    // The clipped box's area is the upper bound of the pixels painted. The pointer is taken after
    // this call, because growing the vector can move its storage.
    ExtendWalk(std::size_t(box.Width()) * box.Height());
    const int* walk = m_walk.data();
    ForEachDiscPixel(bits, stride, box, x, y, [&](BYTE* pixel) {
        // One step for each painted pixel, added alike to the three channels, so the dab varies in
        // lightness; the clamp stops a channel from wrapping around.
        const int noise = *walk++;
        pixel[0] = BYTE(std::clamp(blue + noise, 0, 255));
        pixel[1] = BYTE(std::clamp(green + noise, 0, 255));
        pixel[2] = BYTE(std::clamp(red + noise, 0, 255));
        pixel[3] = alpha;
    });
    m_random.Seed(unsigned(kept));
}
