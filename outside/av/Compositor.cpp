/*
 * Draws pictures into output-sized frames and blends two such frames into a transition. Place
 * chains picture to frame, frame to output and the placement into one transform, then copies rows
 * or samples backwards through its inverse. Join picks a rule by the kind of transition; most
 * rules decide for each output pixel which picture to read and where. Join reads its sources while
 * it writes, so out has to be a separate frame from both of them.
 */
#include "outside/av/Compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace OrvelAV {

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

// Points outside the picture read as black, so the callers that compute positions need no range
// check of their own.
std::uint32_t Sample(const Frame& frame, int x, int y)
{
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height)
        return kBlack;
    return frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
}

// The picture under the point (pixel units), mixed from the four pixels around it.
std::uint32_t SampleBilinear(const Frame& frame, double x, double y)
{
    // Pixel centres sit at half units, so x = 2.5 gives fx = 2 and a weight of 0 for the
    // neighbour: pixel 2 comes back unchanged.
    const double fx = x - 0.5, fy = y - 0.5;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const int wx = static_cast<int>((fx - x0) * 256.0), wy = static_cast<int>((fy - y0) * 256.0);
    // Repeats the border pixels; without it Sample's black would bleed into the picture's edges.
    const auto clampX = [&](int v) { return std::clamp(v, 0, frame.width - 1); };
    const auto clampY = [&](int v) { return std::clamp(v, 0, frame.height - 1); };
    const std::uint32_t p00 = Sample(frame, clampX(x0), clampY(y0)), p10 = Sample(frame, clampX(x0 + 1), clampY(y0));
    const std::uint32_t p01 = Sample(frame, clampX(x0), clampY(y0 + 1)), p11 = Sample(frame, clampX(x0 + 1), clampY(y0 + 1));
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int top = static_cast<int>((p00 >> shift) & 0xFF) * (256 - wx) + static_cast<int>((p10 >> shift) & 0xFF) * wx;
        const int bottom = static_cast<int>((p01 >> shift) & 0xFF) * (256 - wx) + static_cast<int>((p11 >> shift) & 0xFF) * wx;
        // The weights of the four pixels add up to 256 * 256, which the shift by 16 divides out; 1
        // << 15 rounds to nearest.
        const int value = (top * (256 - wy) + bottom * wy + (1 << 15)) >> 16;
        result |= static_cast<std::uint32_t>(std::clamp(value, 0, 255)) << shift;
    }
    return result;
}

// The two pixels mixed weight / 256 of the way from a to b.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    const std::uint32_t inverse = 256 - weight;
    // Two channels are mixed in one multiplication. Each has 16 bits of room, and the largest sum,
    // 255 * 256 + 128 = 65408, fits without carrying into its neighbour.
    const std::uint32_t redBlue = ((a & 0x00FF00FFu) * inverse + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8;
    const std::uint32_t alphaGreen = ((a >> 8) & 0x00FF00FFu) * inverse + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u;
    // The alpha and green sums were not shifted down, as their high bytes already stand where
    // those channels belong.
    return (redBlue & 0x00FF00FFu) | (alphaGreen & 0xFF00FF00u);
}

// Runs from 0 to 256 inclusive; 256 is needed for Mix to return the second pixel exactly.
std::uint32_t Weight(double progress) { return static_cast<std::uint32_t>(std::lround(std::clamp(progress, 0.0, 1.0) * 256.0)); }

// Reads both sources by out's pixel count, so they must be at least that large. The __restrict
// pointers also promise the compiler that out overlaps neither.
void CrossFade(const Frame& from, const Frame& to, double progress, Frame& out)
{
    const std::uint32_t weight = Weight(progress);
    const std::size_t count = out.pixels.size();
    const std::uint32_t* __restrict a = from.pixels.data();
    const std::uint32_t* __restrict b = to.pixels.data();
    std::uint32_t* __restrict target = out.pixels.data();
    for (std::size_t i = 0; i < count; ++i)
        target[i] = Mix(a[i], b[i], weight);
}

// Each output pixel from a rule that picks its picture and point.
template <typename Rule>
void PerPixel(Frame& out, Rule rule)
{
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = rule(x, y);
}

// The picture scaled by zoom about the frame's centre and turned by angle (radians).
std::uint32_t Zoomed(const Frame& frame, int x, int y, double zoom, double angle)
{
    // Guards the division by zoom; Spin reaches 0 at its midpoint, where the picture has shrunk
    // away.
    if (zoom <= 1e-6)
        return kBlack;
    const double cx = frame.width / 2.0, cy = frame.height / 2.0;
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    // Works backwards from the output pixel: the turn is undone, then the zoom. At zoom 2 a point
    // 100 to the right of the centre reads the one 50 to the right.
    const double c = std::cos(-angle), s = std::sin(-angle);
    const double sx = (dx * c - dy * s) / zoom + cx, sy = (dx * s + dy * c) / zoom + cy;
    if (sx < 0 || sy < 0 || sx >= frame.width || sy >= frame.height)
        return kBlack;
    return Sample(frame, static_cast<int>(sx), static_cast<int>(sy));
}

} // namespace

void FitFrame(CSize frameSize, CSize output, double& left, double& top, double& width, double& height)
{
    left = top = width = height = 0;
    if (frameSize.cx <= 0 || frameSize.cy <= 0 || output.cx <= 0 || output.cy <= 0)
        return;
    // The smaller ratio makes both sides fit. 1920 by 1080 into 1280 by 1024 scales by 2/3 to 1280
    // by 720, with top at 152.
    const double scale = std::min(static_cast<double>(output.cx) / frameSize.cx, static_cast<double>(output.cy) / frameSize.cy);
    width = std::round(frameSize.cx * scale);
    height = std::round(frameSize.cy * scale);
    // Whole-pixel offsets let an unscaled frame take the row copy in Place.
    left = std::floor((output.cx - width) / 2.0);
    top = std::floor((output.cy - height) / 2.0);
}

O2DLtGeneral FrameToOutput(CSize frameSize, CSize output, const CMotionParams* placement)
{
    double left = 0, top = 0, width = 0, height = 0;
    FitFrame(frameSize, output, left, top, width, height);
    // Besides empty sizes this catches a very thin frame whose side rounds to 0, such as 1 by
    // 10000 into 100 by 100.
    if (width <= 0 || height <= 0)
        return O2DLtGeneral();
    const O2DLtGeneral fit(width / frameSize.cx, 0, left, 0, height / frameSize.cy, top);
    // In a sum of transforms the left one is applied first, so the placement acts on output
    // coordinates.
    return placement ? fit + placement->GetTransform() : fit;
}

void CCompositor::Clear(Frame& frame, int width, int height)
{
    frame.width = std::max(width, 0);
    frame.height = std::max(height, 0);
    frame.pixels.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height), kBlack);
}

void CCompositor::Place(const Frame& picture, CSize frameSize, const CMotionParams* placement, CSize output, Frame& out)
{
    // Comes before the checks so that every early return, and each pixel the picture doesn't
    // cover, leaves black.
    Clear(out, output.cx, output.cy);
    if (picture.width <= 0 || picture.height <= 0 || frameSize.cx <= 0 || frameSize.cy <= 0)
        return;
    // Makes up for a picture loaded at reduced size: 960 pixels standing for a 1920-wide frame are
    // stretched by 2.
    const O2DLtGeneral pictureToFrame(static_cast<double>(frameSize.cx) / picture.width, 0, 0, 0,
                                      static_cast<double>(frameSize.cy) / picture.height, 0);
    const O2DLtGeneral toOutput = pictureToFrame + FrameToOutput(frameSize, output, placement);
    const CRect bounds = toOutput.ApplyTo(CRect(0, 0, picture.width, picture.height));
    const int left = std::max<int>(bounds.left, 0), top = std::max<int>(bounds.top, 0);
    const int right = std::min<int>(bounds.right, output.cx), bottom = std::min<int>(bounds.bottom, output.cy);
    if (left >= right || top >= bottom)
        return;
    // Without scaling or turning, and with whole-pixel offsets, each output pixel is exactly one
    // picture pixel, so no filtering is needed.
    const bool oneToOne = !toOutput.IsRotateOrShear() && toOutput.GetM11() == 1.0 && toOutput.GetM22() == 1.0 &&
                          toOutput.GetM13() == std::floor(toOutput.GetM13()) && toOutput.GetM23() == std::floor(toOutput.GetM23());
    if (oneToOne) {
        const int dx = static_cast<int>(toOutput.GetM13()), dy = static_cast<int>(toOutput.GetM23());
        // The clipped bounds keep both sides of the copy in range. With dx = -10, left is 0 and
        // the source starts at column 10. Each pixel takes 4 bytes.
        for (int y = top; y < bottom; ++y)
            std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * out.width + left,
                        picture.pixels.data() + static_cast<std::size_t>(y - dy) * picture.width + (left - dx),
                        static_cast<std::size_t>(right - left) * 4);
        return;
    }
    // Going from output to picture gives every output pixel at most one source point and leaves no
    // holes when the picture is enlarged or turned.
    const O2DLtGeneral back = toOutput.GetInverse();
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            double sx = x + 0.5, sy = y + 0.5;
            back.ApplyTo(sx, sy);
            // The bounds of a turned picture include corners it doesn't cover; those stay black.
            if (sx < 0 || sy < 0 || sx >= picture.width || sy >= picture.height)
                continue;
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = SampleBilinear(picture, sx, sy);
        }
}

void CCompositor::Join(const CCompositorParams& params, const Frame& from, const Frame& to, double progress, Frame& out)
{
    // The rules below use one size for both pictures, and some index the pixel arrays directly, so
    // a mismatch yields a black frame of from's size.
    if (to.width != from.width || to.height != from.height || from.pixels.empty()) {
        Clear(out, from.width, from.height);
        return;
    }
    // Every transition writes every pixel of the frame.
    out.width = from.width;
    out.height = from.height;
    out.pixels.resize(from.pixels.size());
    const double p = std::clamp(progress, 0.0, 1.0);
    const int w = out.width, h = out.height;
    const double cx = w / 2.0, cy = h / 2.0;
    switch (params.GetKind()) {
    case CCompositorParams::CrossFade:
        CrossFade(from, to, p, out);
        return;
    case CCompositorParams::LinearWipe:
        // Testing the pixel's centre gives clean ends: none pass at p = 0 and all at p = 1. For w
        // = 100 and p = 0.25, columns 0 to 24 show the new picture.
        PerPixel(out, [&](int x, int y) { return x + 0.5 < p * w ? Sample(to, x, y) : Sample(from, x, y); });
        return;
    case CCompositorParams::ClockWipe:
        PerPixel(out, [&](int x, int y) {
            // Clockwise from twelve o'clock, in turns from 0 to 1.
            double turn = std::atan2(x + 0.5 - cx, cy - (y + 0.5)) / (2 * std::numbers::pi);
            // atan2 is negative for the left half. Nine o'clock comes out as -0.25 and becomes
            // 0.75.
            if (turn < 0)
                turn += 1.0;
            return turn < p ? Sample(to, x, y) : Sample(from, x, y);
        });
        return;
    case CCompositorParams::Push: {
        const int shift = static_cast<int>(std::lround(p * w));
        // Both pictures move left together. With w = 100 and shift = 25, columns 0 to 74 show
        // from's 25 to 99, and 75 to 99 show to's 0 to 24.
        PerPixel(out, [&](int x, int y) { return x < w - shift ? Sample(from, x + shift, y) : Sample(to, x - (w - shift), y); });
        return;
    }
    case CCompositorParams::Slide: {
        const int edge = w - static_cast<int>(std::lround(p * w));
        // Unlike Push, the old picture stays in place while the new one slides over it from the
        // right.
        PerPixel(out, [&](int x, int y) { return x >= edge ? Sample(to, x - edge, y) : Sample(from, x, y); });
        return;
    }
    case CCompositorParams::ColourFade: {
        const Frame& shown = p < 0.5 ? from : to;
        // The weight is the shown picture's share against black: 0.5 at p = 0.25, 0 at the
        // midpoint where the pictures swap, and 1 at either end.
        const std::uint32_t weight = Weight(p < 0.5 ? 1.0 - 2.0 * p : 2.0 * p - 1.0);
        for (std::size_t i = 0; i < out.pixels.size(); ++i)
            out.pixels[i] = Mix(kBlack, shown.pixels[i], weight);
        return;
    }
    case CCompositorParams::CrossZoom: {
        // The old picture zooms in while the new one settles from twice its size.
        const std::uint32_t weight = Weight(p);
        PerPixel(out, [&](int x, int y) { return Mix(Zoomed(from, x, y, 1.0 + p, 0), Zoomed(to, x, y, 2.0 - p, 0), weight); });
        return;
    }
    case CCompositorParams::Iris: {
        // The radius grows to the distance of the frame's corners, so at p = 1 every pixel centre
        // lies inside.
        const double radius = p * std::hypot(cx, cy);
        PerPixel(out, [&](int x, int y) { return std::hypot(x + 0.5 - cx, y + 0.5 - cy) < radius ? Sample(to, x, y) : Sample(from, x, y); });
        return;
    }
    case CCompositorParams::Squeeze: {
        // The old picture is squeezed to the left while the new one widens from the right.
        const double split = (1.0 - p) * w;
        PerPixel(out, [&](int x, int y) {
            // With w = 100 and p = 0.25, split is 75 and column 30 reads 30.5 / 0.75, column 40.
            // At p = 1 split is 0, so this division by zero is never reached.
            if (x + 0.5 < split)
                return Sample(from, static_cast<int>((x + 0.5) / (1.0 - p)), y);
            return p > 0 ? Sample(to, static_cast<int>((x + 0.5 - split) / p), y) : Sample(from, x, y);
        });
        return;
    }
    case CCompositorParams::Spiral: {
        // Three turns of an arm winding out from the centre uncover the new picture.
        constexpr double kTurns = 3.0;
        const double reach = std::hypot(cx, cy);
        PerPixel(out, [&](int x, int y) {
            double turn = std::atan2(x + 0.5 - cx, cy - (y + 0.5)) / (2 * std::numbers::pi);
            if (turn < 0)
                turn += 1.0;
            // The arm's windings lie at radius (k + turn) / turns of the reach; a pixel's place
            // along the arm is the winding inside it plus its turn.
            const double windings = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / reach * kTurns;
            // The result stays at or above 0 and below 1, so p = 0 shows only the old picture and
            // p = 1 only the new. With windings = 1.6 and turn = 0.25 it is (1 + 0.25 + 1) / 4 =
            // 0.5625.
            const double along = (std::floor(windings - turn) + turn + 1.0) / (kTurns + 1.0);
            return along < p ? Sample(to, x, y) : Sample(from, x, y);
        });
        return;
    }
    case CCompositorParams::Spin: {
        const auto* spin = dynamic_cast<const Compositors::CSpinParams*>(&params);
        const double turns = spin ? spin->GetRevolutions() : 1.0;
        // The angle runs on through the swap at the midpoint, so a whole number of revolutions
        // leaves the new picture upright at p = 1.
        const double angle = p * turns * 2 * std::numbers::pi;
        // The old picture spins away to nothing in the first half, the new one spins in.
        if (p < 0.5)
            PerPixel(out, [&](int x, int y) { return Zoomed(from, x, y, 1.0 - 2.0 * p, angle); });
        else
            PerPixel(out, [&](int x, int y) { return Zoomed(to, x, y, 2.0 * p - 1.0, angle); });
        return;
    }
    }
}

} // namespace OrvelAV
