/*
 * Draws a layer together with its shadows, glows and outlines, each built from the layer's alpha.
 * The calls go in order: Open takes the source, PreProcess makes one mask of coverage for each
 * visible effect, and Draw paints the masks and then the source into a target of the same size.
 * Masks and source share one pixel grid, so an effect is cut off at the source's edges. Close,
 * which Open and assignment also call, drops both.
 */
#include "outside/raster/LayerEffects.h"

#include "outside/kernel/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace {

// A running-sum box blur of one row or column of alpha, radius r, edges read as clear.
void BoxLine(const BYTE* in, BYTE* out, int count, int stride, int r)
{
    const int window = 2 * r + 1;
    int sum = 0;
    // The sum starts with the window of element 0, of which only 0..r lie inside the line.
    for (int i = 0; i <= r && i < count; ++i)
        sum += in[i * stride];
    for (int i = 0; i < count; ++i) {
        // The divisor is the full window even at the ends, which is what makes the outside count
        // as clear: with r = 1, a line of 255s starts with (510 + 1) / 3 = 170.
        out[i * stride] = static_cast<BYTE>((sum + window / 2) / window);
        if (i + r + 1 < count)
            sum += in[(i + r + 1) * stride];
        if (i - r >= 0)
            sum -= in[(i - r) * stride];
    }
}

// Gives each element the largest value within r of it, which widens the shape by r at both ends.
// The search stops early at 255, as nothing can exceed it.
void MaxLine(const BYTE* in, BYTE* out, int count, int stride, int r)
{
    for (int i = 0; i < count; ++i) {
        BYTE best = 0;
        for (int j = std::max(0, i - r); j <= std::min(count - 1, i + r) && best < 255; ++j)
            best = std::max(best, in[j * stride]);
        out[i * stride] = best;
    }
}

// Runs line over the rows into scratch, then over the columns back into alpha. The second buffer
// is needed because a line function still reads neighbours whose output is already written. With
// MaxLine the two passes grow a shape by a square of side 2r + 1. A radius of 0 leaves alpha as it
// is.
template <typename Line>
void Separable(std::vector<BYTE>& alpha, int width, int height, int r, Line line)
{
    if (r <= 0 || width <= 0 || height <= 0)
        return;
    std::vector<BYTE> scratch(alpha.size());
    for (int y = 0; y < height; ++y)
        line(&alpha[std::size_t(y) * width], &scratch[std::size_t(y) * width], width, 1, r);
    for (int x = 0; x < width; ++x)
        line(&scratch[x], &alpha[x], height, width, r);
}

// Three box passes of a third of the radius each come close to a Gaussian reaching the radius.
void Blur(std::vector<BYTE>& alpha, int width, int height, int radius)
{
    // The third is rounded up: a radius of 10 gives passes of 4.
    const int pass = std::max(1, (radius + 2) / 3);
    if (radius <= 0)
        return;
    for (int i = 0; i < 3; ++i)
        Separable(alpha, width, height, pass, BoxLine);
}

} // namespace

// Copies the settings but not the opened source. The masks refer to the effects just replaced, so
// they are dropped, and the object must be opened and preprocessed again; assigning it to itself
// keeps everything.
CLayerEffects& CLayerEffects::operator=(const CLayerEffects& other)
{
    if (this != &other) {
        m_effects = other.m_effects;
        m_scale = other.m_scale;
        Close();
    }
    return *this;
}

int CLayerEffects::Reach(const CLayerEffect& effect) const
{
    return static_cast<int>(std::ceil(std::max(0.0, effect.size) * m_scale));
}

// Lower numbers are painted first and so lie underneath.
int CLayerEffects::DrawOrder(CLayerEffect::Kind kind)
{
    return kind == CLayerEffect::DropShadow ? 0 : kind == CLayerEffect::OuterGlow ? 1 : 2;
}

// Joins the rectangles of the effects with positive opacity; the content's own is not added
// separately. With an offset of 3, a size of 4 and a scale of 2, a shadow's rectangle moves by 6
// and grows by 8 on each side.
CRect CLayerEffects::GetVisibleArea(const CRect& content) const
{
    CRect area;
    if (content.IsRectEmpty())
        return area;
    for (const CLayerEffect& effect : m_effects) {
        if (effect.opacity <= 0)
            continue;
        CRect reach = content;
        if (effect.kind == CLayerEffect::DropShadow)
            reach.OffsetRect(static_cast<int>(std::lround(effect.offsetX * m_scale)),
                             static_cast<int>(std::lround(effect.offsetY * m_scale)));
        const int grow = Reach(effect);
        reach.InflateRect(grow, grow);
        area.UnionRect(area, reach);
    }
    return area;
}

// Keeps only the pointer, so the bitmap has to outlive its use here. Closing first means that a
// refused source leaves the object closed.
BOOL CLayerEffects::Open(const Kernel::CBaseBitmap* source)
{
    Close();
    if (!source || source->GetBitsPerPixel() != 32 || !source->HasConsistentPixels())
        return FALSE;
    m_source = source;
    return TRUE;
}

BOOL CLayerEffects::PreProcess()
{
    if (!m_source)
        return FALSE;
    const int width = m_source->Width(), height = m_source->Height();
    std::vector<BYTE> alpha(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const BYTE* row = m_source->Row(y);
        for (int x = 0; x < width; ++x)
            alpha[std::size_t(y) * width + x] = row[x * 4 + 3];
    }
    m_masks.clear();
    std::vector<const CLayerEffect*> ordered;
    for (const CLayerEffect& effect : m_effects)
        if (effect.opacity > 0)
            ordered.push_back(&effect);
    // The sort is stable, so effects of one kind keep their order in the list.
    std::stable_sort(ordered.begin(), ordered.end(), [](const CLayerEffect* a, const CLayerEffect* b) {
        return DrawOrder(a->kind) < DrawOrder(b->kind);
    });
    for (const CLayerEffect* effect : ordered) {
        // The mask points at its effect inside m_effects, which must stay in place until drawing
        // is over.
        Mask mask{effect, {}};
        const int reach = Reach(*effect);
        if (effect->kind == CLayerEffect::DropShadow) {
            const int dx = static_cast<int>(std::lround(effect->offsetX * m_scale));
            const int dy = static_cast<int>(std::lround(effect->offsetY * m_scale));
            mask.alpha.assign(alpha.size(), 0);
            // The bounds keep both the written and the read pixel inside: for a width of 100, dx =
            // 5 fills columns 5..99 from 0..94, and dx = -5 fills 0..94 from 5..99.
            for (int y = std::max(0, dy); y < std::min(height, height + dy); ++y)
                for (int x = std::max(0, dx); x < std::min(width, width + dx); ++x)
                    mask.alpha[std::size_t(y) * width + x] = alpha[std::size_t(y - dy) * width + (x - dx)];
            Blur(mask.alpha, width, height, reach);
        } else if (effect->kind == CLayerEffect::OuterGlow) {
            mask.alpha = alpha;
            // Half the reach widens the shape and the rest softens it: 5 splits into 2 and 3.
            Separable(mask.alpha, width, height, reach / 2, MaxLine);
            Blur(mask.alpha, width, height, reach - reach / 2);
        } else {
            mask.alpha = alpha;
            Separable(mask.alpha, width, height, reach, MaxLine);
        }
        m_masks.push_back(std::move(mask));
    }
    return TRUE;
}

// Refuses a target whose size differs, as masks, source and target are read at the same
// coordinates. The opacity scales the effects and the source alike.
BOOL CLayerEffects::Draw(Kernel::CBaseBitmap& target, BYTE opacity, int blendMode)
{
    if (!m_source || blendMode != 0 || target.GetBitsPerPixel() != 32 || target.Width() != m_source->Width() ||
        target.Height() != m_source->Height() || !target.HasConsistentPixels())
        return FALSE;
    const int width = m_source->Width(), height = m_source->Height();
    auto over = [opacity](BYTE* pixel, int blue, int green, int red, int alpha) {
        alpha = Div255(alpha * opacity);
        // Leaving here also keeps total above 0 for the divisions below.
        if (alpha == 0)
            return;
        // What shows through of the old pixel. Blue 200 at alpha 128 over an opaque 100 gives
        // below = 127, total = 255 and a blue of 150.
        const int below = Div255(pixel[3] * (255 - alpha));
        const int total = alpha + below;
        pixel[0] = static_cast<BYTE>((blue * alpha + pixel[0] * below + total / 2) / total);
        pixel[1] = static_cast<BYTE>((green * alpha + pixel[1] * below + total / 2) / total);
        pixel[2] = static_cast<BYTE>((red * alpha + pixel[2] * below + total / 2) / total);
        pixel[3] = static_cast<BYTE>(total);
    };
    for (int y = 0; y < height; ++y) {
        BYTE* out = target.Row(y);
        const BYTE* in = m_source->Row(y);
        for (int x = 0; x < width; ++x, out += 4, in += 4) {
            for (const Mask& mask : m_masks) {
                const BYTE coverage = mask.alpha[std::size_t(y) * width + x];
                if (coverage != 0)
                    over(out, GetBValue(mask.effect->colour), GetGValue(mask.effect->colour),
                         GetRValue(mask.effect->colour), Div255(coverage * std::clamp(mask.effect->opacity, 0, 255)));
            }
            // The source goes on last, so it covers the part of each mask that lies beneath it.
            over(out, in[0], in[1], in[2], in[3]);
        }
    }
    return TRUE;
}

void CLayerEffects::Close()
{
    m_source = nullptr;
    m_masks.clear();
}
