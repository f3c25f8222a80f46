// Each raster filter against a reference computed here from its documented formula in double
// precision, pixel by pixel (no tables, no fixed point; the saturation through QColor's HSL, the
// blurs through a direct two-dimensional Gaussian), on a gradient and a photo crop in 24 and 32
// bits and both colour orders, on the whole bitmap and within a clip rectangle.
#include "FilterMakers.h"
#include "RasterTestBitmap.h"

#include "outside/raster/AdjustLightingParams.h"
#include "outside/raster/BrightnessContrastParams.h"
#include "outside/raster/ColourBalanceParams.h"
#include "outside/raster/EqualizeFilter.h"
#include "outside/raster/GaussianBlurParams.h"
#include "outside/raster/HSLParams.h"
#include "outside/raster/LevelsEffect.h"
#include "outside/raster/RedEyeParams.h"
#include "outside/raster/UnsharpMaskParams.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

using RasterTest::BufferBitmap;
using RasterTest::FromParams;
using RasterTest::Maker;
using RasterTest::RecordingProgress;
using RasterTest::MeasuredLevels;

namespace {

// Rounds first and clamps after, so 127.5 becomes 128, -3.2 becomes 0 and 300 becomes 255. The
// formulas may therefore run out of the byte range freely; the cut happens once, at the end.
int ToByte(double value) { return static_cast<int>(std::clamp(std::round(value), 0.0, 255.0)); }

// A reference writes the expected bytes of the area into expected, reading original.
using Reference = std::function<void(const BufferBitmap& original, const CRect& area, BufferBitmap& expected)>;
// A pixel's red, green and blue, changed in place.
using PixelFormula = std::function<void(double& red, double& green, double& blue)>;

Reference PerPixel(PixelFormula formula)
{
    // The formula is captured by value, so the returned function can outlive the argument. Only
    // the three colour bytes inside the area are written: expected has to come in as a copy of
    // original, which then supplies alpha and everything outside the area.
    return [formula](const BufferBitmap& original, const CRect& area, BufferBitmap& expected) {
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const BYTE* from = original.At(x, y);
                double red = from[original.RedAt()], green = from[1], blue = from[original.BlueAt()];
                formula(red, green, blue);
                BYTE* to = expected.At(x, y);
                to[expected.RedAt()] = static_cast<BYTE>(ToByte(red));
                to[1] = static_cast<BYTE>(ToByte(green));
                to[expected.BlueAt()] = static_cast<BYTE>(ToByte(blue));
            }
        }
    };
}

double Luma(double red, double green, double blue) { return 0.299 * red + 0.587 * green + 0.114 * blue; }

// Counts of red, green and blue over the area, leaving out pixels of alpha 0.
std::vector<std::vector<double>> Histograms(const BufferBitmap& bitmap, const CRect& area)
{
    // The order is red, green, blue whatever the byte order of the bitmap, so the references built
    // on these counts need not know it.
    std::vector<std::vector<double>> counts(3, std::vector<double>(256, 0.0));
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const BYTE* p = bitmap.At(x, y);
            if (bitmap.Bytes() == 4 && p[3] == 0)
                continue;
            counts[0][p[bitmap.RedAt()]] += 1;
            counts[1][p[1]] += 1;
            counts[2][p[bitmap.BlueAt()]] += 1;
        }
    }
    return counts;
}

// The stretch of the documented auto levels over one histogram: low and high give up 0.5 %.
std::pair<int, int> StretchRange(const std::vector<double>& counts)
{
    double total = 0;
    for (double c : counts)
        total += c;
    // With 1000 pixels 5 may be given up at each end. If values 0, 1 and 2 occur 3, 2 and 4 times,
    // the running sum goes 3, 5, 9 and low stops at 2, the first value where the sum exceeds 5.
    // The sum already includes the count at low, and the bound of 255 keeps the index inside the
    // table.
    const double clipped = 0.005 * total;
    int low = 0;
    for (double below = counts[0]; low < 255 && below <= clipped; below += counts[++low]) {
    }
    int high = 255;
    for (double above = counts[255]; high > 0 && above <= clipped; above += counts[--high]) {
    }
    // An empty histogram, as from an area whose pixels all have alpha 0, and one with a single
    // occupied value leave no range to stretch. The full range 0..255 maps each value to itself
    // and keeps high above low, which Stretch needs for its division.
    if (total == 0 || high <= low)
        return {0, 255};
    return {low, high};
}

double Stretch(double v, std::pair<int, int> range)
{
    const auto [low, high] = range;
    // For the range 50..200 the value 125 becomes 255 * 75 / 150 = 127.5, and values at or beyond
    // the ends become 0 or 255.
    return v <= low ? 0.0 : v >= high ? 255.0 : 255.0 * (v - low) / (high - low);
}

Reference Levels(bool oneRange)
{
    return [oneRange](const BufferBitmap& original, const CRect& area, BufferBitmap& expected) {
        // The counts are taken from the original over the same area that is then changed, so a
        // clip alters the ranges as well as the pixels written.
        auto counts = Histograms(original, area);
        std::pair<int, int> ranges[3];
        if (oneRange) {
            std::vector<double> all(256, 0.0);
            for (int v = 0; v < 256; ++v)
                all[v] = counts[0][v] + counts[1][v] + counts[2][v];
            // The three counts are added up first, so one range serves all channels; otherwise
            // each channel is stretched by its own range, which can shift colours.
            ranges[0] = ranges[1] = ranges[2] = StretchRange(all);
        } else {
            for (int c = 0; c < 3; ++c)
                ranges[c] = StretchRange(counts[c]);
        }
        // The inner function refers to ranges by reference. That holds because the reference
        // PerPixel returns is called at once, while ranges is still alive.
        PerPixel([&](double& red, double& green, double& blue) {
            red = Stretch(red, ranges[0]);
            green = Stretch(green, ranges[1]);
            blue = Stretch(blue, ranges[2]);
        })(original, area, expected);
    };
}

Reference Equalized()
{
    return [](const BufferBitmap& original, const CRect& area, BufferBitmap& expected) {
        auto counts = Histograms(original, area);
        std::vector<std::vector<double>> map(3, std::vector<double>(256));
        for (int c = 0; c < 3; ++c) {
            // The -1 marks that no occupied value has been met yet. From the darkest occupied
            // value on, lowest holds its count, so that value maps to 0 and the brightest to 255.
            double total = 0, lowest = -1, cumulative = 0;
            for (double count : counts[c])
                total += count;
            for (int v = 0; v < 256; ++v) {
                cumulative += counts[c][v];
                if (lowest < 0 && cumulative > 0)
                    lowest = cumulative;
                // With 100 pixels, 20 of them at the darkest value, a value reached at a running
                // count of 60 becomes 255 * 40 / 80 = 127.5. If all pixels share one value, total
                // equals lowest and the value stays as it is instead of giving 0 / 0.
                map[c][v] = total == lowest ? v : 255.0 * std::max(cumulative - lowest, 0.0) / (total - lowest);
            }
        }
        PerPixel([&](double& red, double& green, double& blue) {
            // PerPixel hands over whole byte values, so the cast to an index loses nothing.
            red = map[0][static_cast<int>(red)];
            green = map[1][static_cast<int>(green)];
            blue = map[2][static_cast<int>(blue)];
        })(original, area, expected);
    };
}

// The unsharp mask through a direct two-dimensional Gaussian; amount -1 gives the blur itself.
Reference Sharpened(double radius, int amount, int threshold)
{
    return [=](const BufferBitmap& original, const CRect& area, BufferBitmap& expected) {
        // The kernel is cut at three radii rounded up: 3 pixels for radius 1, 5 for 1.5 and 8 for
        // 2.5. Dividing by the sum of the weights that remain makes them add up to 1, so a flat
        // field stays flat.
        const int reach = static_cast<int>(std::ceil(3 * radius));
        double sum = 0;
        for (int j = -reach; j <= reach; ++j)
            for (int i = -reach; i <= reach; ++i)
                sum += std::exp(-(i * i + j * j) / (2 * radius * radius));
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                // Bytes 0 to 2 are the colours in both orders and are treated alike, so the order
                // does not matter here; byte 3, the alpha, is left out.
                for (int b = 0; b < 3; ++b) {
                    double blurred = 0;
                    for (int j = -reach; j <= reach; ++j) {
                        for (int i = -reach; i <= reach; ++i) {
                            // Coordinates are clamped to the bitmap and not to the area: pixels
                            // outside the clip still feed the blur of those inside, and only at
                            // the bitmap's own edges is the edge pixel repeated. Reading original
                            // keeps changed pixels out of their neighbours' blur.
                            const int sx = std::clamp(x + i, 0, original.Width() - 1);
                            const int sy = std::clamp(y + j, 0, original.Height() - 1);
                            blurred += std::exp(-(i * i + j * j) / (2 * radius * radius)) / sum * original.At(sx, sy)[b];
                        }
                    }
                    const double v = original.At(x, y)[b];
                    // A negative amount stores the blur and ignores the threshold. Otherwise a
                    // difference equal to the threshold is already sharpened, so a threshold of 0
                    // lets every pixel through.
                    if (amount < 0)
                        expected.At(x, y)[b] = static_cast<BYTE>(ToByte(blurred));
                    else if (std::abs(v - blurred) >= threshold)
                        expected.At(x, y)[b] = static_cast<BYTE>(ToByte(v + amount * (v - blurred)));
                }
            }
        }
    };
}

// Red has to exceed one and a half times the mean of green and blue. For 200, 40, 60 the limit is
// 75 and red dominates; greys do not, nor does black, as 0 > 0 fails.
bool RedDominates(double red, double green, double blue) { return red > 1.5 * (green + blue) / 2; }

void LowerRed(const BufferBitmap& original, BufferBitmap& expected, int x, int y)
{
    const BYTE* p = original.At(x, y);
    // Only the red byte is written, as the mean of the other two: 200, 40, 60 becomes 50, 40, 60.
    expected.At(x, y)[expected.RedAt()] = static_cast<BYTE>(ToByte((p[1] + p[original.BlueAt()]) / 2.0));
}

Reference RedEyeEllipse(CRect rect)
{
    return [rect](const BufferBitmap& original, const CRect& area, BufferBitmap& expected) {
        const double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
        const double rx = rect.Width() / 2.0, ry = rect.Height() / 2.0;
        for (int y = std::max(area.top, rect.top); y < std::min(area.bottom, rect.bottom); ++y) {
            for (int x = std::max(area.left, rect.left); x < std::min(area.right, rect.right); ++x) {
                // Pixels are tested at their centres, hence the 0.5. For the rectangle (30, 2, 62,
                // 30) the centre is (46, 16) and the radii are 16 and 14; corner pixel (30, 2)
                // gives about 0.94 + 0.93, more than 1, and stays as it is.
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                const BYTE* p = original.At(x, y);
                if (dx * dx + dy * dy <= 1.0 && RedDominates(p[original.RedAt()], p[1], p[original.BlueAt()]))
                    LowerRed(original, expected, x, y);
            }
        }
    };
}

// The region grown breadth first from the point, within 16 pixels of it on small bitmaps.
Reference RedEyeRegion(CPoint seed)
{
    return [seed](const BufferBitmap& original, const CRect& area, BufferBitmap& expected) {
        // The half side grows with the bitmap only from a shorter side of 340 on, where 340 / 20 =
        // 17. On the 64 x 48 fixtures 48 / 20 = 2, so 16 holds.
        const int half = std::max(16, std::min(original.Width(), original.Height()) / 20);
        const auto dominant = [&](int x, int y) {
            const BYTE* p = original.At(x, y);
            return RedDominates(p[original.RedAt()], p[1], p[original.BlueAt()]);
        };
        const auto allowed = [&](int x, int y) {
            return x >= area.left && x < area.right && y >= area.top && y < area.bottom && std::abs(x - seed.x) <= half &&
                   std::abs(y - seed.y) <= half;
        };
        // A point outside the area, or on a pixel where red does not dominate, changes nothing; no
        // dominant pixel nearby is searched for.
        if (!allowed(seed.x, seed.y) || !dominant(seed.x, seed.y))
            return;
        std::vector<bool> seen(static_cast<std::size_t>(original.Width()) * original.Height(), false);
        std::deque<CPoint> queue{seed};
        seen[seed.y * original.Width() + seed.x] = true;
        while (!queue.empty()) {
            const CPoint at = queue.front();
            queue.pop_front();
            // The red is lowered in expected while dominance is judged on original, so the pixels
            // already changed do not affect how the region grows.
            LowerRed(original, expected, at.x, at.y);
            const CPoint next[] = {{at.x + 1, at.y}, {at.x - 1, at.y}, {at.x, at.y + 1}, {at.x, at.y - 1}};
            for (const CPoint n : next) {
                // The order of the tests matters: allowed keeps the coordinates within the area
                // before they index seen or read a pixel. A pixel is marked when it is queued, not
                // when it is taken out, so it enters the queue once even if several neighbours
                // reach it.
                if (allowed(n.x, n.y) && !seen[n.y * original.Width() + n.x] && dominant(n.x, n.y)) {
                    seen[n.y * original.Width() + n.x] = true;
                    queue.push_back(n);
                }
            }
        }
    };
}

struct FilterCase {
    // The name is more than a label. ReferenceOf reads the saturation from it, PerPixelCases
    // chooses cases by how it begins, and the cancel test skips those beginning with "red eye", so
    // renaming a case can change what is tested.
    const char* name;
    Maker make;
    // Left null by the saturation cases, so callers go through ReferenceOf instead of using this
    // field directly.
    Reference reference;
};

const std::vector<FilterCase>& Cases()
{
    static const std::vector<FilterCase> cases = {
        {"brightness 30, contrast 40",
         FromParams<CBrightnessContrastParams>([](auto& p) { p.SetBrightness(30), p.SetContrast(40); }),
         PerPixel([](double& r, double& g, double& b) {
             // The contrast factor 1 + 40 / 100 is applied squared around 127.5, and each unit of
             // brightness adds 2.55. A value of 100 becomes -27.5 * 1.96 + 127.5 + 76.5 = 150.1,
             // stored as 150.
             for (double* c : {&r, &g, &b})
                 *c = (*c - 127.5) * 1.4 * 1.4 + 127.5 + 2.55 * 30;
         })},
        {"brightness -50, contrast -20",
         FromParams<CBrightnessContrastParams>([](auto& p) { p.SetBrightness(-50), p.SetContrast(-20); }),
         PerPixel([](double& r, double& g, double& b) {
             // The same formula with negative settings: the factor is 0.64 and the shift -127.5,
             // so 200 becomes 72.5 * 0.64 + 127.5 - 127.5 = 46.4, stored as 46.
             for (double* c : {&r, &g, &b})
                 *c = (*c - 127.5) * 0.8 * 0.8 + 127.5 - 2.55 * 50;
         })},
        {"darken highlights 40, lighten shadows 60",
         FromParams<CAdjustLightingParams>([](auto& p) { p.SetHighlightIntensity(40), p.SetShadowIntensity(60); }),
         PerPixel([](double& r, double& g, double& b) {
             const double t = Luma(r, g, b) / 255;
             // The gain is 1.6 at black, 1 + 0.15 - 0.1 = 1.05 at half luma and 1 at white. One
             // gain for all three channels keeps their ratios until a channel is clamped.
             const double gain = 1 + 0.6 * (1 - t) * (1 - t) - 0.4 * t * (1 - t);
             r *= gain, g *= gain, b *= gain;
         })},
        {"darken highlights 100, lighten shadows 100",
         FromParams<CAdjustLightingParams>([](auto& p) { p.SetHighlightIntensity(100), p.SetShadowIntensity(100); }),
         PerPixel([](double& r, double& g, double& b) {
             const double t = Luma(r, g, b) / 255;
             // With both settings full, the two terms cancel at half luma, where the gain is 1;
             // darker pixels are raised, and at t = 0.75 the gain falls to 1 + 0.0625 - 0.1875 =
             // 0.875.
             const double gain = 1 + (1 - t) * (1 - t) - t * (1 - t);
             r *= gain, g *= gain, b *= gain;
         })},
        {"colour balance 50, -30, 70 keeping luminosity",
         FromParams<CColourBalanceParams>([](auto& p) {
             p.SetCyanRedLevel(1, 50), p.SetMagentaGreenLevel(1, -30), p.SetYellowBlueLevel(1, 70);
             p.SetPreserveLuminosity(1);
         }),
         PerPixel([](double& r, double& g, double& b) {
             // The weight w is 1 at half luma and 0 at black and white. There the shifts are 30,
             // -18 and 42, whose luma is about 3.19; taking that from every channel leaves the
             // pixel's luma unchanged before clamping, because the luma weights add up to 1.
             const double t = Luma(r, g, b) / 255, w = 4 * t * (1 - t);
             const double dr = 0.6 * 50 * w, dg = 0.6 * -30 * w, db = 0.6 * 70 * w;
             const double back = Luma(dr, dg, db);
             r += dr - back, g += dg - back, b += db - back;
         })},
        {"colour balance -100 red alone",
         FromParams<CColourBalanceParams>([](auto& p) { p.SetCyanRedLevel(1, -100); }),
         PerPixel([](double& r, double& g, double& b) {
             const double t = Luma(r, g, b) / 255;
             // This case does not switch on the keeping of luminosity, so nothing is given back:
             // at half luma red drops by the full 60, and green and blue stay.
             r += 0.6 * -100 * 4 * t * (1 - t);
         })},
        {"saturation 60", FromParams<CHSLParams>([](auto& p) { p.SetSaturation(0, 60); }), nullptr},
        {"saturation -70", FromParams<CHSLParams>([](auto& p) { p.SetSaturation(0, -70); }), nullptr},
        {"saturation 100", FromParams<CHSLParams>([](auto& p) { p.SetSaturation(0, 100); }), nullptr},
        {"unsharp mask radius 1 amount 2",
         FromParams<CUnsharpMaskParams>([](auto& p) { p.SetRadius(1.0), p.SetAmount(2.0), p.SetThreshold(0); }),
         Sharpened(1.0, 2, 0)},
        {"unsharp mask radius 1 amount 5",
         FromParams<CUnsharpMaskParams>([](auto& p) { p.SetRadius(1.0), p.SetAmount(5.0), p.SetThreshold(0); }),
         Sharpened(1.0, 5, 0)},
        {"unsharp mask radius 1.5 amount 1",
         FromParams<CUnsharpMaskParams>([](auto& p) { p.SetRadius(1.5), p.SetAmount(1.0), p.SetThreshold(0); }),
         Sharpened(1.5, 1, 0)},
        {"gaussian blur radius 1", FromParams<CGaussianBlurParams>([](auto& p) { p.SetRadius(1.0); }),
         Sharpened(1.0, -1, 0)},
        {"gaussian blur radius 2.5", FromParams<CGaussianBlurParams>([](auto& p) { p.SetRadius(2.5); }),
         Sharpened(2.5, -1, 0)},
        {"auto levels", MeasuredLevels(false), Levels(false)},
        {"auto contrast", MeasuredLevels(true), Levels(true)},
        {"equalize", [](Kernel::CBaseBitmap&) { return std::unique_ptr<CEffectFilter>(new CEqualizeFilter); },
         Equalized()},
        {"red eye rectangle", FromParams<CRedEyeParams>([](auto& p) { p.AddRect(CRect(30, 2, 62, 30)); }),
         RedEyeEllipse(CRect(30, 2, 62, 30))},
        {"red eye point", FromParams<CRedEyeParams>([](auto& p) { p.AddPoint(CPoint(50, 10)); }),
         RedEyeRegion(CPoint(50, 10))},
    };
    return cases;
}

// Saturation through QColor's HSL model: S scaled, hue and lightness kept.
Reference SaturationReference(int saturation)
{
    return PerPixel([saturation](double& r, double& g, double& b) {
        float hue, sat, light;
        QColor::fromRgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)).getHslF(&hue, &sat, &light);
        // A setting of -70 multiplies the saturation by 0.3, and 100 doubles it, held at 1. For
        // greys QColor reports a hue of -1, which fromHslF accepts, and their saturation of 0
        // stays 0 under the scaling.
        const QColor changed = QColor::fromHslF(hue, std::clamp(sat * (1.0f + saturation / 100.0f), 0.0f, 1.0f), light);
        r = changed.redF() * 255, g = changed.greenF() * 255, b = changed.blueF() * 255;
    });
}

Reference ReferenceOf(const FilterCase& filterCase)
{
    if (filterCase.reference)
        return filterCase.reference;
    const std::string name = filterCase.name;
    // The number follows the first space of the name: "saturation -70" gives -70. A new case with
    // a null reference has to keep to this form, or stoi throws or a saturation is compared with
    // some other filter.
    return SaturationReference(std::stoi(name.substr(name.find(' ') + 1)));
}

// Every byte outside area and every alpha byte equal to the original's.
std::string FirstChangeOutside(const BufferBitmap& actual, const BufferBitmap& original, const CRect& area)
{
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            const bool inside = area.PtInRect(CPoint(x, y));
            // Inside the area the comparison starts at byte 3, so it covers alpha at 32 bits and
            // nothing at 24. Outside it starts at byte 0 and covers the whole pixel.
            for (int b = inside ? 3 : 0; b < actual.Bytes(); ++b) {
                if (actual.At(x, y)[b] != original.At(x, y)[b])
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") byte " + std::to_string(b);
            }
        }
    }
    return {};
}

TEST(RasterFilters, EqualTheirFormulasWithinOnePerChannel)
{
    for (const FilterCase& filterCase : Cases()) {
        for (const RasterTest::Fixture& fixture : {RasterTest::Gradient(), RasterTest::PhotoCrop()}) {
            for (int bpp : {24, 32}) {
                for (int order : {Kernel::kColourOrderBGR, Kernel::kColourOrderRGB}) {
                    for (const CRect clip : {CRect(), CRect(5, 3, 58, 41)}) {
                        SCOPED_TRACE(std::string(filterCase.name) + " on the " + fixture.name + ", " +
                                     std::to_string(bpp) + " bits " + RasterTest::OrderName(order) +
                                     (clip.IsRectEmpty() ? ", whole" : ", clipped"));
                        const BufferBitmap original = RasterTest::Make(fixture, bpp, order);
                        BufferBitmap bitmap = original;
                        bitmap.SetClipRect(clip);
                        const CRect area = bitmap.GetEffectiveBBox();
                        // The clip is set before the filter is made, because MeasuredLevels
                        // already measures the bitmap at this point and the reference counts over
                        // the clipped area.
                        const std::unique_ptr<CEffectFilter> filter = filterCase.make(bitmap);
                        ASSERT_EQ(filter->Do(&bitmap), kFilterDone);
                        BufferBitmap expected = original;
                        ReferenceOf(filterCase)(original, area, expected);
                        // A difference of one per channel is accepted against the double precision
                        // formula, whereas the check below allows none for alpha and for pixels
                        // outside the area.
                        EXPECT_EQ(RasterTest::FirstDifference(bitmap, expected, 1), "");
                        EXPECT_EQ(FirstChangeOutside(bitmap, original, area), "");
                    }
                }
            }
        }
    }
}

TEST(RasterFilters, ChangeSomethingOnTheFixtures)
{
    // A reference that agreed with a filter that did nothing would prove little.
    for (const FilterCase& filterCase : Cases()) {
        SCOPED_TRACE(filterCase.name);
        const BufferBitmap original = RasterTest::Make(RasterTest::Gradient(), 24, Kernel::kColourOrderBGR);
        BufferBitmap bitmap = original;
        ASSERT_EQ(filterCase.make(bitmap)->Do(&bitmap), kFilterDone);
        EXPECT_NE(bitmap.Pixels(), original.Pixels());
    }
}

TEST(RasterFilters, NeutralParametersGiveTheIdentity)
{
    // The empty functions test the parameter objects as constructed. The unsharp mask is given
    // 0.4, so an amount below one has to leave the picture alone as well. The pixels are compared
    // exactly, without the tolerance of one used against the formulas.
    const std::vector<std::pair<const char*, Maker>> neutral = {
        {"brightness and contrast 0", FromParams<CBrightnessContrastParams>([](auto&) {})},
        {"lighting 0", FromParams<CAdjustLightingParams>([](auto&) {})},
        {"colour balance 0", FromParams<CColourBalanceParams>([](auto& p) { p.SetPreserveLuminosity(1); })},
        {"saturation 0", FromParams<CHSLParams>([](auto&) {})},
        {"unsharp mask amount 0", FromParams<CUnsharpMaskParams>([](auto& p) { p.SetAmount(0.4); })},
        {"gaussian blur radius 0", FromParams<CGaussianBlurParams>([](auto& p) { p.SetRadius(0.0); })},
        {"red eye without areas", FromParams<CRedEyeParams>([](auto&) {})},
        {"levels not measured",
         [](Kernel::CBaseBitmap&) { return std::unique_ptr<CEffectFilter>(new CLevelsEffect); }},
    };
    for (const auto& [name, make] : neutral) {
        for (int bpp : {24, 32}) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(bpp) + " bits");
            const BufferBitmap original = RasterTest::Make(RasterTest::PhotoCrop(), bpp, Kernel::kColourOrderBGR);
            BufferBitmap bitmap = original;
            ASSERT_EQ(make(bitmap)->Do(&bitmap), kFilterDone);
            EXPECT_EQ(bitmap.Pixels(), original.Pixels());
        }
    }
}

TEST(RasterFilters, RefuseOtherDepthsAndEmptyBitmapsChangingNothing)
{
    for (const FilterCase& filterCase : Cases()) {
        for (const auto& [width, height, bpp] : {std::tuple{8, 6, 8}, std::tuple{8, 6, 16}, std::tuple{0, 0, 24},
                                                 std::tuple{0, 0, 32}}) {
            SCOPED_TRACE(std::string(filterCase.name) + ", " + std::to_string(width) + " x " + std::to_string(height) +
                         " at " + std::to_string(bpp) + " bits");
            BufferBitmap bitmap(width, height, bpp);
            for (std::size_t i = 0; i < bitmap.Pixels().size(); ++i)
                bitmap.GetBits()[i] = static_cast<BYTE>(i * 7 + 200);
            // Making the filter is part of what is checked: for the automatic levels the measuring
            // also meets the unsuitable bitmap, and it too must leave every byte alone.
            const std::vector<BYTE> before = bitmap.Pixels();
            EXPECT_NE(filterCase.make(bitmap)->Do(&bitmap), kFilterDone);
            EXPECT_EQ(bitmap.Pixels(), before);
        }
    }
    EXPECT_NE(CEqualizeFilter().Do(static_cast<Kernel::CBaseBitmap*>(nullptr)), kFilterDone);
}

TEST(RasterFilters, ReportAPositionThatNeverFallsAndEndsAt100)
{
    for (const FilterCase& filterCase : Cases()) {
        // The tiny clip has two rows, and neither red eye area touches it: the rectangle starts at
        // column 30 and the point is at column 50. The position still has to arrive at 100 when
        // there is little or nothing to change.
        for (const CRect clip : {CRect(), CRect(10, 10, 12, 12)}) {
            SCOPED_TRACE(std::string(filterCase.name) + (clip.IsRectEmpty() ? "" : ", tiny clip"));
            BufferBitmap bitmap = RasterTest::Make(RasterTest::Gradient(), 32, Kernel::kColourOrderBGR, 64, 100);
            bitmap.SetClipRect(clip);
            RecordingProgress progress;
            const std::unique_ptr<CEffectFilter> filter = filterCase.make(bitmap);
            filter->SetProgress(&progress);
            ASSERT_EQ(filter->Do(&bitmap), kFilterDone);
            ASSERT_FALSE(progress.positions.empty());
            EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
            EXPECT_EQ(progress.positions.back(), 100);
        }
    }
}

// Asks to stop once the filter has reported one step.
class StoppingProgress : public CEffectFilterProgress {
public:
    BOOL IsCancelled() override
    {
        ++looks;
        // The answer is no until a step has been reported, so the filter gets past its start and
        // the cancel meets it in the middle of its work.
        return steps > 0;
    }
    void StepProgress() override
    {
        CEffectFilterProgress::StepProgress();
        ++steps;
    }
    int looks = 0;
    int steps = 0;
};

TEST(RasterFilters, StopWithinAFewRowsOfACancel)
{
    for (const FilterCase& filterCase : Cases()) {
        SCOPED_TRACE(filterCase.name);
        const BufferBitmap original = RasterTest::Make(RasterTest::Gradient(), 24, Kernel::kColourOrderBGR, 64, 400);
        BufferBitmap bitmap = original;
        StoppingProgress progress;
        const std::unique_ptr<CEffectFilter> filter = filterCase.make(bitmap);
        filter->SetProgress(&progress);
        EXPECT_EQ(filter->Do(&bitmap), kFilterCancelled);
        EXPECT_GT(progress.looks, 0);
        // Both red eye cases stay above row 32: the rectangle ends at row 30 and the region
        // reaches at most 16 rows below row 10. The comparison of the later rows would pass for
        // them even without a cancel.
        if (std::string(filterCase.name).rfind("red eye", 0) == 0)
            continue;
        // Rows beyond the first few are as they were.
        const std::size_t rowBytes = static_cast<std::size_t>(bitmap.GetBytesPerScanline());
        EXPECT_TRUE(std::equal(bitmap.Pixels().begin() + 32 * rowBytes, bitmap.Pixels().end(),
                               original.Pixels().begin() + 32 * rowBytes));
    }
}

// Asks to stop from the given look on.
class CancelFromLook : public CEffectFilterProgress {
public:
    explicit CancelFromLook(int first) : m_first(first) {}
    // The count is raised before it is compared, so a first look of 1 cancels at once and 2 lets
    // exactly one look pass.
    BOOL IsCancelled() override { return ++looks >= m_first; }
    int looks = 0;

private:
    int m_first;
};

TEST(RasterFilters, CountingForEqualisationAndLevelsStopsWithinAFewRowsOfACancel)
{
    const BufferBitmap original = RasterTest::Make(RasterTest::Gradient(), 24, Kernel::kColourOrderBGR, 64, 4000);
    BufferBitmap bitmap = original;
    // The run's own look before it starts answers no; the count's first looks yes.
    CancelFromLook equalizeProgress(2);
    CEqualizeFilter equalize;
    equalize.SetProgress(&equalizeProgress);
    EXPECT_EQ(equalize.Do(&bitmap), kFilterCancelled);
    // One look is answered no and two yes. A count that carried on through the 4000 rows while
    // still asking would push the number higher. The pixels must be untouched, since the cancel
    // arrives before the mapping is applied.
    EXPECT_EQ(equalizeProgress.looks, 3);
    EXPECT_TRUE(bitmap.Pixels() == original.Pixels());

    CancelFromLook levelsProgress(1);
    CLevelsEffect levels;
    levels.SetProgress(&levelsProgress);
    EXPECT_FALSE(levels.AutoContrast(&bitmap, CRect(), nullptr, CRect()));
    EXPECT_EQ(levelsProgress.looks, 1);
}

TEST(RasterFilters, UnsharpMaskLeavesDifferencesBelowItsThreshold)
{
    // One bright pixel on a flat field: it differs from its blur by about 34, its neighbours by
    // less than 4, far from the threshold of 8 on either side.
    RasterTest::Fixture dot{"dot", [](int x, int y, int& r, int& g, int& b) { r = g = b = x == 20 && y == 20 ? 140 : 100; }};
    const BufferBitmap original = RasterTest::Make(dot, 24, Kernel::kColourOrderBGR);
    BufferBitmap bitmap = original;
    CUnsharpMaskParams params;
    params.SetAmount(1.0);
    params.SetThreshold(8);
    ASSERT_EQ(std::unique_ptr<CEffectFilter>(params.CreateFilter())->Do(&bitmap), kFilterDone);
    BufferBitmap expected = original;
    // The parameters above leave the radius at its default, and the reference assumes 1.0 for it.
    // The rectangle is the whole fixture at its default size of 64 x 48.
    Sharpened(1.0, 1, 8)(original, CRect(0, 0, 64, 48), expected);
    EXPECT_EQ(RasterTest::FirstDifference(bitmap, expected, 1), "");
    // The centre weight is about 0.159, so the dot's blur is about 106.4 and sharpening gives
    // about 173.6. Its neighbour differs from its blur by about 3.9, below 8, and stays exactly
    // 100.
    EXPECT_GT(bitmap.At(20, 20)[0], 160);
    EXPECT_EQ(bitmap.At(21, 20)[0], 100);
}

TEST(RasterFilters, RedEyeRegionStopsAtItsSquareAndAtTheClip)
{
    // A red field: every pixel dominates, so the grown region is the square (cut by the clip).
    RasterTest::Fixture red{"red", [](int, int, int& r, int& g, int& b) { r = 200, g = 40, b = 60; }};
    BufferBitmap bitmap = RasterTest::Make(red, 24, Kernel::kColourOrderBGR);
    bitmap.SetClipRect(CRect(0, 0, 64, 20));
    CRedEyeParams params;
    params.AddPoint(CPoint(30, 10));
    std::unique_ptr<CEffectFilter>(params.CreateFilter())->Do(&bitmap);
    int changed = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            changed += bitmap.At(x, y)[2] == 50 ? 1 : 0;
    // The square around (30, 10) spans columns 14..46, which is 33, and rows -6..26, of which the
    // clip leaves 0..19, which is 20. A changed red is (40 + 60) / 2 = 50, a value the field does
    // not contain beforehand.
    EXPECT_EQ(changed, 33 * 20);
    EXPECT_EQ(bitmap.At(13, 10)[2], 200);
    EXPECT_EQ(bitmap.At(14, 10)[2], 50);
    EXPECT_EQ(bitmap.At(46, 10)[2], 50);
    EXPECT_EQ(bitmap.At(47, 10)[2], 200);
    EXPECT_EQ(bitmap.At(30, 20)[2], 200);
}

// The filters that change each pixel by itself, which a large area shares out to several threads.
std::vector<FilterCase> PerPixelCases()
{
    std::vector<FilterCase> cases;
    // The prefixes exclude one another, so no case is added twice. The blurs, the unsharp mask,
    // the levels, the equalisation and red eye stay out.
    for (const FilterCase& filterCase : Cases())
        for (const char* start : {"brightness", "darken", "colour balance", "saturation"})
            if (std::string(filterCase.name).rfind(start, 0) == 0)
                cases.push_back(filterCase);
    return cases;
}

TEST(RasterFilters, ALargeAreaSharedOutToThreadsGivesTheOneThreadPixels)
{
    // Strips of 150 rows are small enough for the calling thread alone; the whole clip is not.
    constexpr int kWidth = 1500, kHeight = 905, kStripRows = 150;
    const CRect clip(3, 2, kWidth - 1, kHeight);
    // The clip holds 1496 * 903 = 1350888 pixels against 1048576, and a strip 1496 * 150 = 224400
    // against 262144. Changing a size above may move a run to the other side of its limit, and the
    // comparison would then no longer set threads against one thread.
    ASSERT_GT(clip.Width() * clip.Height(), 4 << 18);
    ASSERT_LT(clip.Width() * kStripRows, 1 << 18);
    for (const FilterCase& filterCase : PerPixelCases()) {
        for (int bpp : {24, 32}) {
            SCOPED_TRACE(std::string(filterCase.name) + ", " + std::to_string(bpp) + " bits");
            const BufferBitmap original =
                RasterTest::Make(RasterTest::Gradient(), bpp, Kernel::kColourOrderBGR, kWidth, kHeight);
            BufferBitmap whole = original;
            whole.SetClipRect(clip);
            RecordingProgress progress;
            const std::unique_ptr<CEffectFilter> filter = filterCase.make(whole);
            filter->SetProgress(&progress);
            ASSERT_EQ(filter->Do(&whole), kFilterDone);
            EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
            ASSERT_FALSE(progress.positions.empty());
            EXPECT_EQ(progress.positions.back(), 100);

            BufferBitmap strips = original;
            for (int top = clip.top; top < clip.bottom; top += kStripRows) {
                // Each strip is a separate run with its own clip, which is valid only because
                // these filters look at one pixel at a time. The 903 rows make six full strips and
                // a last one of 3 rows, cut off by the min.
                strips.SetClipRect(CRect(clip.left, top, clip.right, std::min<int>(clip.bottom, top + kStripRows)));
                ASSERT_EQ(filterCase.make(strips)->Do(&strips), kFilterDone);
            }
            strips.SetClipRect(clip);
            // No tolerance here, unlike the comparison with the formulas: both sides come from the
            // same filter, so sharing the rows out must not alter a single byte.
            EXPECT_EQ(RasterTest::FirstDifference(whole, strips, 0), "");
            EXPECT_EQ(FirstChangeOutside(whole, original, clip), "");
        }
    }
}

TEST(RasterFilters, ALargeAreaSharedOutToThreadsStopsAtACancel)
{
    for (const FilterCase& filterCase : PerPixelCases()) {
        SCOPED_TRACE(filterCase.name);
        // At 1500 * 900 = 1350000 pixels the area is above the 4 << 18 that the test before this
        // one requires for its large run.
        BufferBitmap bitmap = RasterTest::Make(RasterTest::Gradient(), 24, Kernel::kColourOrderBGR, 1500, 900);
        StoppingProgress progress;
        const std::unique_ptr<CEffectFilter> filter = filterCase.make(bitmap);
        filter->SetProgress(&progress);
        EXPECT_EQ(filter->Do(&bitmap), kFilterCancelled);
        // No step is reported after the one the cancel answered.
        EXPECT_EQ(progress.steps, 1);
    }
}

} // namespace
