#include "src/drawengine/VevARBrush.h"

#include "outside/kernel/Colour.h"
#include "platform/core/Random.h"
#include "src/drawengine/CRegion.h"
#include "src/drawengine/VevARBrushTip.h"
#include "src/drawengine/WinPaintContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kRandomRange = 32767.0;

int Div255(int x) { return (x + (x >> 8) + 128) >> 8; }

// The length of a distance along x in bitmap pixels, in the context's coordinates.
double ToContextLength(const O2DLtGeneral& transform, double length)
{
    const O2DLtGeneral inverse = transform.GetInverse();
    return std::hypot(inverse.GetM11() * length, inverse.GetM21() * length);
}

// A variation's value from its control: the direction, the pressure or a random draw scale it
// between lo and hi; fade and none leave it to the caller.
int Vary(int control, int lo, int hi, int direction, double pressure)
{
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

// Composites one pixel of channels (blue, green, red, alpha) with weight w, full being the
// channels' top value; opaqueBlend mixes a colour channel into an opaque pixel.
template <typename Channel, std::uint64_t Full, typename OpaqueBlend>
void BlendPixel(Channel* d, const std::uint64_t (&source)[3], std::uint64_t w, bool preserve, OpaqueBlend opaqueBlend)
{
    if (w == 0)
        return;
    const std::uint64_t alpha = d[3];
    if (w == Full || alpha == 0) {
        for (int c = 0; c < 3; ++c)
            d[c] = Channel(source[c]);
        if (!preserve)
            d[3] = Channel(w);
        return;
    }
    if (alpha == Full) {
        for (int c = 0; c < 3; ++c)
            d[c] = Channel(opaqueBlend(w * source[c] + (Full - w) * d[c]));
        return;
    }
    // Partly transparent: premultiplied over, in floating point, halves rounded to even.
    const double x = double(alpha) / Full, y = double(w) / Full;
    const double coverage = preserve ? x : x + y * (1 - x);
    for (int c = 0; c < 3; ++c) {
        double value = y * double(source[c]) + (1 - y) * (preserve ? d[c] : d[c] * x);
        if (!preserve && coverage > 0)
            value /= coverage;
        d[c] = Channel(std::nearbyint(value));
    }
    d[3] = Channel(std::nearbyint(coverage * Full));
}

void Blend32(BYTE* d, const std::uint64_t (&source)[3], int w, bool preserve)
{
    BlendPixel<BYTE, 255>(d, source, std::uint64_t(w), preserve, [](std::uint64_t x) { return Div255(int(x)); });
}

void Blend64(std::uint16_t* d, const std::uint64_t (&source)[3], std::uint64_t w, bool preserve)
{
    BlendPixel<std::uint16_t, 65535>(d, source, w, preserve, [](std::uint64_t x) { return x / 65535; });
}

// The stamp's mask for a row of target pixels from (x, y) on: the tip's texture, anchored to
// the bitmap, times the selection's bytes (selectionX, selectionY on); either may be absent.
struct StampMask {
    const Kernel::CBaseBitmap* texture;
    int scale;
    const Kernel::CBaseBitmap* selection;

    void Weigh(std::vector<int>& cover, int x, int y, int selectionX, int selectionY) const
    {
        const BYTE* selected = selection ? selection->Row(selectionY) + selectionX : nullptr;
        const BYTE* textureRow =
            texture ? texture->Row(int((long long)y * 100 / scale % texture->Height())) : nullptr;
        for (std::size_t k = 0; k < cover.size(); ++k) {
            int mask = textureRow ? textureRow[(long long)(x + int(k)) * 100 / scale % texture->Width()] : 255;
            if (selected)
                mask = textureRow ? Div255(mask * selected[k]) : selected[k];
            cover[k] = Div255(cover[k] * mask);
        }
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
    m_stamped = 0;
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
    spacing = std::max(spacing, 1.0);
    const O2DLtGeneral transform = context.GetTransform();
    return transform == O2DLtGeneral() ? spacing : ToContextLength(transform, spacing);
}

CPoint& VevARBrush::StrokeTo(CPoint& out, WinPaintContext* context, int x, int y)
{
    out = CPoint(x, y);
    const double dx = double(x) - m_lastX, dy = double(y) - m_lastY;
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return out;
    const double spacing = StrokeSpacing(*context);
    if (spacing > length + m_travelled) {
        m_travelled += length;
    } else if (spacing == length + m_travelled) {
        Dab(context, x, y);
        m_travelled = 0.0;
    } else {
        int direction = int(std::atan2(double(m_lastY - y), dx) * 180.0 / M_PI);
        if (direction < 0)
            direction += 360;
        m_direction = direction;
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
            if (tip.GetSizeFadeLength() > 0)
                dabSize = std::max(lo, size - m_stamped * span / tip.GetSizeFadeLength());
            break;
        default: dabSize = Vary(tip.GetSizeControl(), lo, size, m_direction, pressure);
        }
        tip.SetSize(dabSize);

        const int jitter = tip.GetAngleJitter();
        switch (tip.GetAngleControl()) {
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
        default: m_opacity = m_flow * opacity / 100;
        }

        double px = x, py = y;
        const int half = tip.GetScatter() / 2;
        if (tip.GetScatterControl() != VevARBrushTip::kControlNone && half >= 1) {
            double distance = half;
            switch (tip.GetScatterControl()) {
            case VevARBrushTip::kControlDirection: distance = half * m_direction / 360; break;
            case VevARBrushTip::kControlPressure: distance = int(pressure * (half * dabSize / 100)); break;
            case VevARBrushTip::kControlRandom: distance = (LvRand() * half * dabSize / 100) / 32767; break;
            default: break;
            }
            const double theta = LvRand() * 2 * M_PI / kRandomRange - M_PI;
            double ox = std::trunc(std::cos(theta) * distance), oy = std::trunc(std::sin(theta) * distance);
            const double linearX = inverse.GetM11() * ox + inverse.GetM12() * oy;
            oy = inverse.GetM21() * ox + inverse.GetM22() * oy;
            px += linearX;
            py += oy;
        }

        if (tip.IsColourJitterOn()) {
            int hue = 0, saturation = 0, lightness = 0;
            Kernel::RGBToHSL(colour & 0xFFFFFF, hue, saturation, lightness);
            const auto draw = [] { return LvRand() * 100 / 32767; };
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
    const O2DLtGeneral transform = context->GetTransform();
    const O2DLtGeneral inverse = transform.GetInverse();
    const int w = tipMask->Width(), h = tipMask->Height();
    const double cw = std::abs(inverse.GetM11()) * w + std::abs(inverse.GetM12()) * h;
    const double ch = std::abs(inverse.GetM21()) * w + std::abs(inverse.GetM22()) * h;
    double left = x - cw / 2, top = y - ch / 2;
    transform.ApplyTo(left, top);
    const int rectLeft = int(std::floor(left)), rectTop = int(std::floor(top));
    const CRect rect(rectLeft, rectTop, int(std::ceil(left + w)), int(std::ceil(top + h)));
    CRect clip;
    const CRect clips = context->GetClipBounds(), bounds(0, 0, target->Width(), target->Height());
    if (!clip.IntersectRect(&rect, &clips) || !clip.IntersectRect(&clip, &bounds))
        return;
    // A selection confines the stamp to its bounds and weighs it by its mask.
    const CRegion* region = context->GetRegion();
    const Kernel::CBaseBitmap* selection = region && !region->IsEmpty() ? region->GetMask() : nullptr;
    CRect selected;
    const Kernel::CBaseBitmap* texture = m_tip->GetTextureMask();
    const StampMask stampMask{texture, std::max(1, m_tip->GetTextureScale()), selection};
    if (selection) {
        selected = transform.ApplyTo(region->GetBounds());
        selected.right = selected.left + selection->Width();
        selected.bottom = selected.top + selection->Height();
        if (!clip.IntersectRect(&clip, &selected))
            return;
    }
    const Coverage coverage(*tipMask, int(std::floor(16 * (left - rectLeft) + 0.5)),
                            int(std::floor(16 * (top - rectTop) + 0.5)));
    const int alpha = m_opacity * 255 / 100;
    const bool preserve = context->GetPreserveAlpha() != FALSE;
    const int blue = int((m_colour >> 16) & 0xFF), green = int((m_colour >> 8) & 0xFF), red = int(m_colour & 0xFF);
    const int first = clip.left - rectLeft, count = clip.Width();
    std::vector<int> cover(static_cast<std::size_t>(count));
    BYTE* bits = target->GetBits();
    const int stride = target->GetBytesPerScanline();
    if (depth == 32) {
        const std::uint64_t source[3] = {std::uint64_t(blue), std::uint64_t(green), std::uint64_t(red)};
        for (int py = clip.top; py < clip.bottom; ++py) {
            coverage.Row(py - rectTop, first, count, cover.data());
            if (selection || texture)
                stampMask.Weigh(cover, clip.left, py, clip.left - selected.left, py - selected.top);
            BYTE* pixel = bits + std::ptrdiff_t(py) * stride + 4 * clip.left;
            for (int k = 0; k < count; ++k, pixel += 4)
                Blend32(pixel, source, Div255(cover[k] * alpha), preserve);
        }
        return;
    }
    const std::uint64_t source[3] = {std::uint64_t(blue) * 257, std::uint64_t(green) * 257, std::uint64_t(red) * 257};
    const std::uint64_t alpha16 = std::uint64_t(alpha) * 257;
    for (int py = clip.top; py < clip.bottom; ++py) {
        coverage.Row(py - rectTop, first, count, cover.data());
        if (selection || texture)
            stampMask.Weigh(cover, clip.left, py, clip.left - selected.left, py - selected.top);
        auto* pixel = reinterpret_cast<std::uint16_t*>(bits + std::ptrdiff_t(py) * stride) + 4 * clip.left;
        for (int k = 0; k < count; ++k, pixel += 4)
            Blend64(pixel, source, std::uint64_t(cover[k]) * 257 * alpha16 / 65535, preserve);
    }
}
