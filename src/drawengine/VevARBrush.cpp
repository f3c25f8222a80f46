/*
 * Turns pointer moves into stamps of a brush tip and paints them into a 32- or 64-bit target.
 * BeginStroke resets the stroke's state, StrokeTo walks the line from the last position and calls
 * Dab at even distances, Dab varies each impression, and Stamp clips, masks and blends it. A
 * stroke needs BeginStroke first, because StrokeTo goes on from the position and leftover distance
 * stored by earlier calls. Dab hands its varied values to Stamp through the tip and the brush's
 * own fields and puts the originals back at the end.
 */
#include "src/drawengine/VevARBrush.h"

#include "outside/kernel/ClipScope.h"
#include "outside/kernel/Colour.h"
#include "outside/raster/SolidBrushBlend.h"
#include "platform/core/Random.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CRegion.h"
#include "src/drawengine/VevARBrushTip.h"
#include "src/drawengine/WinPaintContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kRandomRange = 32767.0;

// The length of a distance along x in bitmap pixels, in the context's coordinates.
double ToContextLength(const O2DLtGeneral& transform, double length)
{
    // The transform leads from context to bitmap, so its inverse brings a bitmap distance back: at
    // a zoom of 2, 10 pixels are 5 context units. A translation plays no part in a length.
    const O2DLtGeneral inverse = transform.GetInverse();
    return std::hypot(inverse.GetM11() * length, inverse.GetM21() * length);
}

// A variation's value from its control: the direction, the pressure or a random draw scale it
// between lo and hi; fade and none leave it to the caller.
int Vary(int control, int lo, int hi, int direction, double pressure)
{
    // The direction's share rises to hi at 180 degrees and falls again: with lo 20 and hi 100,
    // both 90 and 270 degrees give 60.
    switch (control) {
    case VevARBrushTip::kControlDirection:
        return direction <= 179 ? lo + (hi - lo) * direction / 180 : lo + (hi - lo) * (360 - direction) / 180;
    case VevARBrushTip::kControlPressure: return lo + int(std::lround(pressure * (hi - lo)));
    case VevARBrushTip::kControlRandom: return lo + LvRand() * (hi - lo) / 32767;
    default: return hi;
    }
}

// The bilinear sixteenth-pixel coverage of the tip at tip coordinates (i, j), from a copy of
// the mask with a row and a column of zeros before it, so no lookup needs a bounds test.
class Coverage {
public:
    // fx and fy are sixteenths from 0 to 16, so the four weights add up to 256 and the shift by 8
    // in Row keeps a full 255 at 255. The zeros after the mask matter too: a stamp at a fractional
    // position reads one column and row past its end.
    Coverage(const Kernel::CBaseBitmap& tip, int fx, int fy)
        : m_width(tip.Width() + 2), m_height(tip.Height() + 2), m_padded(std::size_t(m_width) * m_height, 0),
          m_w00((16 - fx) * (16 - fy)), m_w01(fy * (16 - fx)), m_w10(fx * (16 - fy)), m_w11(fx * fy)
    {
        for (int j = 0; j < tip.Height(); ++j)
            std::copy_n(tip.Row(j), tip.Width(), &m_padded[std::size_t(j + 1) * m_width + 1]);
    }
    // Row j of the coverage for i from first to first + count - 1, i at least -1 below the mask
    // width and j between 0 and the mask height.
    void Row(int j, int first, int count, int* out) const
    {
        const BYTE* here = &m_padded[std::size_t(j + 1) * m_width + first + 1];
        const BYTE* above = here - m_width;
        for (int k = 0; k < count; ++k)
            out[k] = (here[k] * m_w00 + above[k] * m_w01 + here[k - 1] * m_w10 + above[k - 1] * m_w11) >> 8;
    }

private:
    int m_width, m_height;
    std::vector<BYTE> m_padded;
    int m_w00, m_w01, m_w10, m_w11;
};

// The stamp's mask for a row of target pixels from (x, y) on: the tip's texture, anchored to
// the bitmap, times the selection's bytes (the selection's rectangle placed at selected in
// target pixels); either may be absent.
struct StampMask {
    const Kernel::CBaseBitmap* texture;
    int scale;
    const Kernel::CBaseBitmap* selection;
    // A reference, because Stamp fills the rectangle in after it has built this struct.
    const CRect& selected;

    // With a selection, x and y must lie inside selected; nothing is checked here, and Stamp clips
    // to it first. scale is a percentage of at least 1: at 200, target pixels 0 and 1 both read
    // texture pixel 0. The remainder repeats the texture.
    void Weigh(std::vector<int>& cover, int x, int y) const
    {
        const BYTE* chosen = selection ? selection->Row(y - selected.top) + (x - selected.left) : nullptr;
        const BYTE* textureRow =
            texture ? texture->Row(int((long long)y * 100 / scale % texture->Height())) : nullptr;
        for (std::size_t k = 0; k < cover.size(); ++k) {
            int mask = textureRow ? textureRow[(long long)(x + int(k)) * 100 / scale % texture->Width()] : 255;
            if (chosen)
                mask = textureRow ? Div255(mask * chosen[k]) : chosen[k];
            cover[k] = Div255(cover[k] * mask);
        }
    }

    // The mask of the target rectangle clip as an 8-bit bitmap of its size; null when it cannot
    // be made.
    Kernel::CPtr<CMemoryBitmap> Bitmap(const CRect& clip) const
    {
        Kernel::CPtr<CMemoryBitmap> mask = new CMemoryBitmap;
        if (!mask->Create(clip.Width(), clip.Height(), 8, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft))
            return nullptr;
        std::vector<int> row(static_cast<std::size_t>(clip.Width()));
        for (int y = clip.top; y < clip.bottom; ++y) {
            // Weigh multiplies into what the row holds, so full cover has to be set again for
            // every row.
            std::fill(row.begin(), row.end(), 255);
            Weigh(row, clip.left, y);
            std::copy(row.begin(), row.end(), mask->Row(y - clip.top));
        }
        return mask;
    }
};

} // namespace

VevARBrush::VevARBrush(VevARBrushTip* tip) : m_tip(tip) {}

VevARBrush::~VevARBrush() = default;

void VevARBrush::SetTip(VevARBrushTip* tip)
{
    m_tip = tip;
    if (m_libraryBlending && m_tip)
        m_tip->SetSolid(TRUE);
}

void VevARBrush::BeginStroke(WinPaintContext* context, int x, int y)
{
    m_changed.SetRectEmpty();
    m_stamped = 0;
    // Nothing is carried over from an earlier stroke, so the first stamp of StrokeTo falls one
    // whole spacing from here.
    m_travelled = 0.0;
    m_direction = 0;
    m_lastX = x;
    m_lastY = y;
    if (m_tip && m_tip->GetAngleControl() != VevARBrushTip::kControlDirection)
        Dab(context, x, y);
}

double VevARBrush::StrokeSpacing(const WinPaintContext& context) const
{
    double spacing = m_spacingOverride >= 0 ? m_spacingOverride : (m_tip ? m_tip->GetSpacing() : 1.0);
    // At least one pixel, also for an override of 0: StrokeTo's loop adds the spacing until it
    // passes the end of the move and would not end with a step of 0.
    spacing = std::max(spacing, 1.0);
    const O2DLtGeneral transform = context.GetTransform();
    return transform == O2DLtGeneral() ? spacing : ToContextLength(transform, spacing);
}

// m_travelled is the distance covered since the last stamp. With spacing 10, 4 travelled and a
// move of 25, stamps fall 6 and 16 along the line and 9 is carried to the next call, so the
// spacing holds however the path is cut into moves.
CPoint& VevARBrush::StrokeTo(CPoint& out, WinPaintContext* context, int x, int y)
{
    m_changed.SetRectEmpty();
    out = CPoint(x, y);
    const double dx = double(x) - m_lastX, dy = double(y) - m_lastY;
    const double length = std::hypot(dx, dy);
    // A move of no length has no direction and would divide by zero below.
    if (length == 0.0)
        return out;
    const double spacing = StrokeSpacing(*context);
    if (spacing > length + m_travelled) {
        m_travelled += length;
    } else if (spacing == length + m_travelled) {
        Dab(context, x, y);
        m_travelled = 0.0;
    } else {
        // y grows downwards, so its difference is turned round: right is 0 degrees, up 90, left
        // 180, down 270. The result is stored before the loop because Dab reads m_direction.
        int direction = int(std::atan2(double(m_lastY - y), dx) * 180.0 / M_PI);
        if (direction < 0)
            direction += 360;
        m_direction = direction;
        // The start is copied because Dab overwrites m_lastX and m_lastY with the place of its
        // stamp. Each position is worked out from this start, so rounding down does not add up
        // along the line.
        const double ux = dx / length, uy = dy / length, startX = m_lastX, startY = m_lastY;
        double along = spacing - m_travelled;
        while (along <= length) {
            const int px = int(std::floor(startX + ux * along)), py = int(std::floor(startY + uy * along));
            Dab(context, px, py);
            out = CPoint(px, py);
            along += spacing;
        }
        m_travelled = length - (along - spacing);
    }
    // Dab left the last stamp's position here; the next move has to start at the pointer.
    m_lastX = x;
    m_lastY = y;
    return out;
}

void VevARBrush::Dab(WinPaintContext* context, int x, int y)
{
    if (!m_tip)
        return;
    VevARBrushTip& tip = *m_tip;
    const double pressure = tip.GetPressure();
    const int count = tip.GetCount();
    // The jitter sets the lowest count: 4 with jitter 50 varies from 2 to 4. When this comes to 0
    // the position paints nothing but still counts in m_stamped.
    const int dabs = Vary(tip.GetCountControl(), count * tip.GetCountJitter() / 100, count, m_direction, pressure);
    const int size = tip.GetSize(), angle = tip.GetAngle(), opacity = m_opacity;
    const DWORD colour = m_colour;
    const O2DLtGeneral inverse = context->GetTransform().GetInverse();
    for (int dab = 0; dab < dabs; ++dab) {
        int lo = size * tip.GetMinSize() / 100;
        if (lo <= 0)
            lo = 1;
        const int span = size - lo;
        int dabSize = size;
        switch (tip.GetSizeControl()) {
        case VevARBrushTip::kControlPressure: dabSize = lo + int(pressure * span); break;
        case VevARBrushTip::kControlFade:
            // With size 50, a minimum of 20 percent and a fade length of 8, lo is 10 and the size
            // drops by 5 per position until it stays at 10.
            if (tip.GetSizeFadeLength() > 0)
                dabSize = std::max(lo, size - m_stamped * span / tip.GetSizeFadeLength());
            break;
        default: dabSize = Vary(tip.GetSizeControl(), lo, size, m_direction, pressure);
        }
        tip.SetSize(dabSize);

        const int jitter = tip.GetAngleJitter();
        switch (tip.GetAngleControl()) {
        // At a jitter of 360 the tip turns with the stroke, at 180 by half the direction.
        case VevARBrushTip::kControlDirection: tip.SetAngle(angle + m_direction * jitter / 360); break;
        case VevARBrushTip::kControlPressure: tip.SetAngle(angle + int(pressure * jitter)); break;
        case VevARBrushTip::kControlRandom: tip.SetAngle(angle + LvRand() * jitter / 32767); break;
        default: break;
        }

        switch (tip.GetOpacityControl()) {
        case VevARBrushTip::kControlDirection: m_opacity = m_direction * opacity / 360; break;
        case VevARBrushTip::kControlPressure: m_opacity = int(pressure * opacity); break;
        case VevARBrushTip::kControlRandom: m_opacity = LvRand() * opacity / 32767; break;
        case VevARBrushTip::kControlFade:
            if (tip.GetOpacityFadeLength() > 0) {
                m_opacity = std::max(0, opacity - m_stamped * opacity / tip.GetOpacityFadeLength());
                break;
            }
            [[fallthrough]];
        // The flow counts here only; the controls above work on the opacity alone. Flow 50 and
        // opacity 80 give 40.
        default: m_opacity = m_flow * opacity / 100;
        }

        double px = x, py = y;
        const int half = tip.GetScatter() / 2;
        if (tip.GetScatterControl() != VevARBrushTip::kControlNone && half >= 1) {
            double distance = half;
            switch (tip.GetScatterControl()) {
            case VevARBrushTip::kControlDirection: distance = half * m_direction / 360; break;
            // For pressure and random draws the reach is a percentage of the varied size: scatter
            // 100 and size 40 reach up to 20 pixels.
            case VevARBrushTip::kControlPressure: distance = int(pressure * (half * dabSize / 100)); break;
            case VevARBrushTip::kControlRandom: distance = (LvRand() * half * dabSize / 100) / 32767; break;
            default: break;
            }
            const double theta = LvRand() * 2 * M_PI / kRandomRange - M_PI;
            double ox = std::trunc(std::cos(theta) * distance), oy = std::trunc(std::sin(theta) * distance);
            // The offset is in bitmap pixels but x and y are in context coordinates, so it goes
            // through the inverse's linear part; a translation would shift it. oy may be
            // overwritten only after linearX has used it.
            const double linearX = inverse.GetM11() * ox + inverse.GetM12() * oy;
            oy = inverse.GetM21() * ox + inverse.GetM22() * oy;
            px += linearX;
            py += oy;
        }

        if (tip.IsColourJitterOn()) {
            int hue = 0, saturation = 0, lightness = 0;
            Kernel::RGBToHSL(colour & 0xFFFFFF, hue, saturation, lightness);
            const auto draw = [] { return LvRand() * 100 / 32767; };
            // draw gives 0 to 100, so a hue jitter of 50 turns the hue by up to 180 degrees.
            hue = (tip.GetHueJitter() * draw() * 360 / 10000 + hue) % 360;
            saturation = (tip.GetSaturationJitter() * draw() * 255 / 10000 + saturation) % 255;
            lightness = (draw() * tip.GetLightnessJitter() * 255 / 10000 + lightness) % 255;
            m_colour = (Kernel::HSLToRGB(hue, saturation, lightness) & 0xFFFFFF) | (colour & 0xFF000000);
        }
        Stamp(context, px, py);
    }
    tip.SetSize(size);
    tip.SetAngle(angle);
    m_opacity = opacity;
    m_colour = colour;
    m_lastX = x;
    m_lastY = y;
    // Counted once for each position, not for each impression, so the impressions of one position
    // share the same step of the size and opacity fades.
    ++m_stamped;
}

void VevARBrush::Stamp(WinPaintContext* context, double x, double y)
{
    Kernel::CBaseBitmap* target = context->GetTargetBitmap();
    if (!m_tip || !target || !target->GetBits())
        return;
    const int depth = target->GetBitsPerPixel();
    if (depth != 32 && depth != 64)
        return;
    Kernel::CBaseBitmap* tipMask = m_tip->GetTipMask();
    if (!tipMask)
        return;
    const bool library = depth == 32 && m_libraryBlending;
    const O2DLtGeneral transform = context->GetTransform();
    const int w = tipMask->Width(), h = tipMask->Height();
    double left = x, top = y;
    CRect rect;
    if (library) {
        // The library stamps whole pixels: the mask's rectangle centred on the floored position.
        transform.ApplyTo(left, top);
        rect.left = int(std::floor(left)) - w / 2;
        rect.top = int(std::floor(top)) - h / 2;
        rect.right = rect.left + w;
        rect.bottom = rect.top + h;
    } else {
        const O2DLtGeneral inverse = transform.GetInverse();
        // The mask's extent is taken back to the context to centre it there: at a zoom of 2 a mask
        // 20 wide is 10 wide in the context, so left is x - 5.
        const double cw = std::abs(inverse.GetM11()) * w + std::abs(inverse.GetM12()) * h;
        const double ch = std::abs(inverse.GetM21()) * w + std::abs(inverse.GetM22()) * h;
        left = x - cw / 2;
        top = y - ch / 2;
        transform.ApplyTo(left, top);
        // A fractional corner takes one more column or row: left 10.25 with w 5 covers 10 to 16,
        // six pixels.
        rect = CRect(int(std::floor(left)), int(std::floor(top)), int(std::ceil(left + w)), int(std::ceil(top + h)));
    }
    CRect clip;
    const CRect clips = context->GetClipBounds(), bounds(0, 0, target->Width(), target->Height());
    // Cutting to the bitmap's bounds as well keeps the pixel writes below inside the target.
    if (!clip.IntersectRect(&rect, &clips) || !clip.IntersectRect(&clip, &bounds))
        return;
    // A selection confines the stamp to its bounds and weighs it by its mask.
    const CRegion* region = context->GetRegion();
    const Kernel::CBaseBitmap* selection = region && !region->IsEmpty() ? region->GetMask() : nullptr;
    CRect selected;
    const Kernel::CBaseBitmap* texture = m_tip->GetTextureMask();
    const StampMask stampMask{texture, std::max(1, m_tip->GetTextureScale()), selection, selected};
    if (selection) {
        selected = transform.ApplyTo(region->GetBounds());
        // The size comes from the mask and not from the transformed bounds, so that the rows and
        // columns Weigh reads exist in the mask.
        selected.right = selected.left + selection->Width();
        selected.bottom = selected.top + selection->Height();
        if (!clip.IntersectRect(&clip, &selected))
            return;
    }
    // Reached only when something is left after clipping, so a stamp wholly outside does not widen
    // the changed rectangle.
    m_changed.UnionRect(&m_changed, &clip);
    CRect tipClip = clip;
    tipClip.OffsetRect(-rect.left, -rect.top);
    const Kernel::ClipScope tipScope(*tipMask, tipClip), targetScope(*target, clip);
    const int alpha = m_opacity * 255 / 100;
    const bool preserve = context->GetPreserveAlpha() != FALSE;
    if (library) {
        Kernel::CPtr<CMemoryBitmap> mask = selection || texture ? stampMask.Bitmap(clip) : nullptr;
        // The blend mode is used on this path alone; the paths below pass none.
        BlendSolidBrush(target, tipMask, m_colour, alpha, mask.GetPtr(), m_blendMode, preserve);
        return;
    }
    // The corner's fraction in sixteenths, rounded: 10.25 gives 4.
    const Coverage coverage(*tipMask, int(std::floor(16 * (left - rect.left) + 0.5)),
                            int(std::floor(16 * (top - rect.top) + 0.5)));
    const int blue = int((m_colour >> 16) & 0xFF), green = int((m_colour >> 8) & 0xFF), red = int(m_colour & 0xFF);
    const int first = clip.left - rect.left, count = clip.Width();
    std::vector<int> cover(static_cast<std::size_t>(count));
    BYTE* bits = target->GetBits();
    const int stride = target->GetBytesPerScanline();
    if (depth == 32) {
        const std::uint64_t source[3] = {std::uint64_t(blue), std::uint64_t(green), std::uint64_t(red)};
        for (int py = clip.top; py < clip.bottom; ++py) {
            coverage.Row(py - rect.top, first, count, cover.data());
            if (selection || texture)
                stampMask.Weigh(cover, clip.left, py);
            BYTE* pixel = bits + std::ptrdiff_t(py) * stride + 4 * clip.left;
            for (int k = 0; k < count; ++k, pixel += 4) {
                const int w = Div255(cover[k] * alpha);
                // The opaque pixel under a partial weight is by far the most common: mixed here
                // in plain ints, the same formula as the general blend's.
                if (pixel[3] == 255 && w > 0 && w < 255) {
                    pixel[0] = BYTE(Div255(w * blue + (255 - w) * pixel[0]));
                    pixel[1] = BYTE(Div255(w * green + (255 - w) * pixel[1]));
                    pixel[2] = BYTE(Div255(w * red + (255 - w) * pixel[2]));
                    continue;
                }
                BlendBrushPixel32(pixel, source, w, preserve);
            }
        }
        return;
    }
    // An 8-bit value times 257 is its 16-bit equal, 255 becoming 65535.
    const std::uint64_t source[3] = {std::uint64_t(blue) * 257, std::uint64_t(green) * 257, std::uint64_t(red) * 257};
    const std::uint64_t alpha16 = std::uint64_t(alpha) * 257;
    for (int py = clip.top; py < clip.bottom; ++py) {
        coverage.Row(py - rect.top, first, count, cover.data());
        if (selection || texture)
            stampMask.Weigh(cover, clip.left, py);
        // The stride is in bytes and has to be applied before the cast; 4 * clip.left then counts
        // 16-bit channels.
        auto* pixel = reinterpret_cast<std::uint16_t*>(bits + std::ptrdiff_t(py) * stride) + 4 * clip.left;
        for (int k = 0; k < count; ++k, pixel += 4)
            BlendBrushPixel64(pixel, source, std::uint64_t(cover[k]) * 257 * alpha16 / 65535, preserve);
    }
}
