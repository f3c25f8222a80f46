/*
 * Repaints a picture as brush strokes, pass by pass. In RenderWhole each pass blurs the source
 * into m_reference, seeds strokes in the cells where the canvas is too far from it, then traces
 * and paints them. Until the end m_canvas holds stroke numbers instead of colours, so a pixel
 * leads back to its entry in m_strokes; once a stroke is painted, that list may grow but must not
 * be reordered or shortened. CompositeStrokes turns numbers into colours and repaints the strokes
 * still visible enough, after which Render adds relief, grey conversion and filters.
 */
#include "src/fixphoto/painterly/CHertzmannEngine.h"

#include "src/fixphoto/painterly/CPaintBrush.h"
#include "src/drawengine/VevARBrushTip.h"
#include "src/drawengine/WinPaintContext.h"
#include "src/settings/CHertzmannSettings.h"

#include "outside/kernel/PixelMath.h"
#include "outside/raster/CConvolver.h"
#include "outside/raster/EffectFilterProgress.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;

int Square(int v)
{
    return v * v;
}

} // namespace

Kernel::CPtr<CMemoryBitmap> CHertzmannEngine::NewBitmap(int width, int height, int bitsPerPixel)
{
    Kernel::CPtr<CMemoryBitmap> bitmap = new CMemoryBitmap;
    if (!bitmap->Create(width, height, bitsPerPixel, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft))
        return nullptr;
    // The zeros carry meaning: 0 is "no stroke" on the canvas and "not computed yet" in the angle
    // cache.
    std::memset(bitmap->GetBits(), 0, std::size_t(bitmap->GetBytesPerScanline()) * height);
    return bitmap;
}

const BYTE* CHertzmannEngine::WorkingPixel(const Kernel::CBaseBitmap& bitmap, const CRect& working, int x, int y)
{
    // Only the source needs this offset. The canvas, the reference and the angle cache are as
    // large as the working rectangle and start at (0, 0).
    return bitmap.GetBits(CPoint(working.left + x, working.top + y));
}

CHertzmannEngine::CHertzmannEngine()
{
    m_strokes.reserve(10000);
}

CHertzmannEngine::~CHertzmannEngine() = default;

CRect CHertzmannEngine::WorkingRectOf(const Kernel::CBaseBitmap& source)
{
    const CRect clip = source.GetClipRect();
    // An empty clip rectangle stands for the whole picture.
    return clip.IsRectEmpty() ? CRect(0, 0, source.Width(), source.Height()) : clip;
}

DWORD CHertzmannEngine::StrokeIdColour(std::size_t index)
{
    // Numbers start at 1 because 0 marks an unpainted pixel. The bytes are swapped since a colour
    // has red lowest while the bitmap stores blue first: index 299 gives 300 = 0x12C, colour
    // 0x2C0100, bytes 2C 01 00 in memory, which read back as 0x12C.
    const DWORD n = DWORD(index + 1);
    return ((n >> 16) & 0xFF) | (((n >> 8) & 0xFF) << 8) | ((n & 0xFF) << 16);
}

Kernel::CPtr<Kernel::CBaseBitmap> CHertzmannEngine::Render(Kernel::CBaseBitmap* source)
{
    if (!source || !m_settings || !source->GetBits())
        return nullptr;
    const int depth = source->GetBitsPerPixel();
    if (depth != 8 && depth != 32)
        return nullptr;
    // Seeding on every call starts the random sequence at the same place for the same m_seed.
    m_random.Seed(m_seed);
    m_working = WorkingRectOf(*source);
    if (m_working.IsRectEmpty())
        return nullptr;
    Kernel::CPtr<Kernel::CBaseBitmap> result;
    if (m_settings->IsRegionMode()) {
        result = RenderRegions(source);
    } else {
        // Each pass reports about 100 steps while it looks for seeds and about 100 while it
        // paints.
        if (m_progress)
            m_progress->SetProgressRange(m_settings->GetPassCount() * 200);
        result = RenderWhole(source);
    }
    if (!result)
        return nullptr;
    if (m_settings->GetReliefStrength() != 0)
        ApplyRelief(*source, *result, m_settings->GetReliefStrength());
    // RenderWhole paints on a 32-bit canvas even for a grey source, so the depth is brought back
    // here, after the relief.
    if (depth == 8 && result->GetBitsPerPixel() == 32)
        result = ToGrey8(*result);
    if (!result)
        return nullptr;
    // The false marks the finished picture; PrepareReference runs the settings' filters with true
    // on each pass's reference.
    m_settings->ApplyFilters(result, false);
    return result;
}

Kernel::CPtr<Kernel::CBaseBitmap> CHertzmannEngine::RenderWhole(Kernel::CBaseBitmap* source)
{
    if (!source || !m_settings)
        return nullptr;
    m_source = source;
    m_working = WorkingRectOf(*source);
    m_sourcePixelSize = source->GetBitsPerPixel() / 8;
    const int width = m_working.Width(), height = m_working.Height();
    // The 32 bits of a pixel hold one float, the gradient angle at that place.
    m_angleCache = NewBitmap(width, height, 32);
    m_reference = NewBitmap(width, height, source->GetBitsPerPixel());
    m_canvas = NewBitmap(width, height, 32);
    if (!m_angleCache || !m_reference || !m_canvas) {
        m_source = nullptr;
        return nullptr;
    }
    m_strokes.clear();
    m_strokesBeforePass = 0;
    for (int pass = 0; pass < m_settings->GetPassCount(); ++pass) {
        if (!PaintPass(pass)) {
            m_source = nullptr;
            m_canvas = nullptr;
            m_reference = nullptr;
            m_angleCache = nullptr;
            return nullptr;
        }
    }
    // Has to run while m_reference still exists, since pixels that no stroke covers are filled
    // from it.
    CompositeStrokes();
    Kernel::CPtr<Kernel::CBaseBitmap> result = m_canvas.GetPtr();
    m_canvas = nullptr;
    m_source = nullptr;
    m_reference = nullptr;
    m_angleCache = nullptr;
    return result;
}

bool CHertzmannEngine::StepProgress(int& count, long long every)
{
    // The progress moves on every (every + 1)th call, and only then is a cancel noticed. With
    // every at 0, as for fewer than 100 strokes, each call reports.
    if (++count <= every)
        return true;
    count = 0;
    if (!m_progress)
        return true;
    m_progress->StepProgress();
    return m_progress->IsCancelled() == FALSE;
}

void CHertzmannEngine::PrepareReference(int pass)
{
    const int width = m_working.Width(), height = m_working.Height();
    const int bytes = m_sourcePixelSize;
    // The cached angles belong to the previous pass's blur and would steer this pass's strokes
    // wrongly.
    std::memset(m_angleCache->GetBits(), 0, std::size_t(m_angleCache->GetBytesPerScanline()) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(m_reference->Row(y), WorkingPixel(*m_source, m_working, 0, y), std::size_t(width) * bytes);
    const int size = m_settings->GetBrushSize(pass);
    // The blur grows with the brush: size 8 and factor 0.5 give 4, hence a Gaussian of 3.0. At
    // least 1 is used, so the Gaussian is never below 0.75.
    const int blurSize = std::max(1, RoundToInt(size * m_settings->GetBlurFactor(pass)));
    CConvolver convolver;
    convolver.SetGaussian(0.75 * blurSize);
    convolver.Convolve(m_reference, -1, -1);
    // The blur lets transparency bleed into opaque pixels; they keep at least their own alpha.
    if (bytes == 4) {
        for (int y = 0; y < height; ++y) {
            BYTE* to = m_reference->Row(y);
            const BYTE* from = WorkingPixel(*m_source, m_working, 0, y);
            for (int x = 0; x < width; ++x)
                to[4 * x + 3] = std::max(to[4 * x + 3], from[4 * x + 3]);
        }
    }
    m_settings->ApplyFilters(m_reference, true);
}

bool CHertzmannEngine::PaintPass(int pass)
{
    PrepareReference(pass);
    if (!FindSeeds(pass))
        return false;
    const std::size_t first = m_strokesBeforePass;
    const std::size_t count = m_strokes.size() - first;
    // Seeds arrive cell by cell, row after row; swapping random pairs breaks up that order. It has
    // to happen before PaintStrokes, which puts each index on the canvas. With fewer than two
    // seeds the loop does not run, so count is never 0 in the remainder.
    for (std::size_t n = 0; n < count / 2; ++n) {
        const std::size_t i = std::size_t(m_random.Next()) % count;
        const std::size_t j = std::size_t(m_random.Next()) % count;
        std::swap(m_strokes[first + i], m_strokes[first + j]);
    }
    const bool done = PaintStrokes(pass, first);
    // The next pass appends after this point, so its shuffle leaves the strokes already painted
    // where they are.
    m_strokesBeforePass = m_strokes.size();
    return done;
}

bool CHertzmannEngine::FindSeeds(int pass)
{
    const int width = m_working.Width(), height = m_working.Height();
    const int size = m_settings->GetBrushSize(pass);
    const int threshold = m_settings->GetErrorThreshold(pass);
    const int jitter = m_settings->GetColourJitter(pass);
    // At least 1, or the two loops below would not advance.
    const int grid = std::max(1, RoundToInt(size * m_settings->GetGridFactor(pass)));
    // The error allowed per pixel, as a squared distance. A threshold of 100 allows 10000 in
    // colour and 2500 in grey.
    const double area = m_sourcePixelSize == 1 ? double((static_cast<long long>(threshold) * threshold) / 4)
                                               : double(static_cast<long long>(threshold) * threshold);
    const bool grey = m_sourcePixelSize == 1;
    const long long every = (static_cast<long long>(width) * height) / 100;
    int progress = 0;
    for (int top = 0; top < height; top += grid) {
        for (int left = 0; left < width; left += grid) {
            const int right = std::min(width, left + grid), bottom = std::min(height, top + grid);
            CPoint best(-1, -1);
            double maximum = 0.0, sum = 0.0;
            long long ties = 0;
            // Picks among pixels of equal error, so that a uniform cell is not always seeded at
            // its first pixel. In an uncovered 4 by 4 cell the first pixel sets the maximum and 15
            // tie with it; a target of 4 is met at ties 4, 8 and 12, and the pixel of tie 12 is
            // kept. A target of 0 is never met.
            const long long tieTarget = m_random.Next() % (static_cast<long long>(grid) * grid);
            for (int y = top; y < bottom; ++y) {
                const DWORD* ids = reinterpret_cast<const DWORD*>(m_canvas->Row(y));
                const BYTE* reference = m_reference->Row(y);
                for (int x = left; x < right; ++x) {
                    const DWORD id = ids[x] & 0xFFFFFF;
                    double error = 0.0;
                    const BYTE* pixel = reference + std::size_t(x) * m_sourcePixelSize;
                    // Strokes found in this pass are not on the canvas yet, so the numbers seen
                    // here come from earlier passes.
                    if (id != 0 && id <= m_strokes.size()) {
                        error = PixelDistance(pixel, m_sourcePixelSize, m_strokes[id - 1]->colour);
                    } else {
                        // A pixel whose bytes are all 0 asks for no paint. Opaque black in a
                        // 32-bit picture has a nonzero alpha and therefore counts as uncovered.
                        const bool black = grey ? pixel[0] == 0 : (pixel[0] | pixel[1] | pixel[2] | pixel[3]) == 0;
                        error = black ? 0.0 : kUncoveredError;
                    }
                    if (error > maximum) {
                        maximum = error;
                        best = CPoint(x, y);
                    } else if (error == maximum && ++ties == tieTarget) {
                        best = CPoint(x, y);
                        ties = 0;
                    }
                    sum += error;
                    if (!StepProgress(progress, every))
                        return false;
                }
            }
            // The cell's total is held against its real size, as cells at the right and bottom
            // edges are cut off. With 10000 allowed per pixel, a full 4 by 4 cell gets a stroke
            // only when its sum is above 160000.
            if (!(area * (right - left) * (bottom - top) < sum) || best.x < 0)
                continue;
            const BYTE* pixel = m_reference->Row(best.y) + std::size_t(best.x) * m_sourcePixelSize;
            // A jitter of 20 shifts the value by -10 to +9, and the clamp keeps it within a byte:
            // 250 + 9 becomes 255.
            const auto jittered = [&](int value) {
                return jitter > 0 ? std::clamp(value + m_random.Next() % jitter - jitter / 2, 0, 255) : value;
            };
            DWORD colour = 0;
            if (grey) {
                colour = DWORD(jittered(pixel[0]));
            } else {
                // Separate statements fix the order in which the random numbers are drawn. The
                // colour is packed with red lowest, the reverse of the bitmap's bytes, and alpha
                // gets no jitter.
                const int red = jittered(pixel[2]);
                const int green = jittered(pixel[1]);
                const int blue = jittered(pixel[0]);
                colour = DWORD(red) | DWORD(green) << 8 | DWORD(blue) << 16 | DWORD(pixel[3]) << 24;
            }
            auto stroke = std::make_unique<CStroke>();
            stroke->colour = colour;
            stroke->size = size;
            stroke->pass = pass;
            stroke->points.push_back(best);
            if (m_strokes.size() == m_strokes.capacity())
                m_strokes.reserve(m_strokes.size() + 10000);
            m_strokes.push_back(std::move(stroke));
        }
    }
    return true;
}

void CHertzmannEngine::PaintStroke(WinPaintContext& context, const CStroke& stroke, bool fromFirst)
{
    if (stroke.points.empty())
        return;
    context.BeginStroke(stroke.points[0].x, stroke.points[0].y);
    CPoint out;
    for (std::size_t i = fromFirst ? 0 : 1; i < stroke.points.size(); ++i)
        context.StrokeTo(out, stroke.points[i].x, stroke.points[i].y);
}

bool CHertzmannEngine::PaintStrokes(int pass, std::size_t first)
{
    const int size = m_settings->GetBrushSize(pass);
    WinPaintContext context;
    // This brush paints stroke numbers as if they were colours. They must reach the canvas
    // unmixed, since a blend of two numbers would read back as some other stroke.
    context.SetTargetBitmap(m_canvas);
    WinPaintContext::SetSharedFlag(0);
    context.SetOption(1);
    // The tip size and the spacing both follow half the brush size, but not below 2: size 10 gives
    // 5, size 3 gives 2.
    const double diameter = std::max(2.0, size * 0.5);
    Kernel::CPtr<VevARBrushTip> tip = new VevARBrushTip;
    tip->SetSize(RoundHalfUp(diameter));
    CPaintBrush brush(tip, m_random);
    brush.SetSpacing(diameter);
    brush.SetSize(size);
    brush.SetTextured(FALSE);
    context.SetBrush(&brush);
    // One direction for the whole pass, used by TraceStroke in mode 3: a Next() of 0 gives 0 and
    // one of 32767 gives a full turn.
    m_passAngle = kPi * (m_random.Next() / 32767.0 * 2);

    const std::size_t count = m_strokes.size() - first;
    const long long every = (long long)(count / 100);
    int progress = 0;
    for (std::size_t m = first; m < m_strokes.size(); ++m) {
        const CStroke& seed = *m_strokes[m];
        // Traced before any of it is painted, so the path is judged against earlier strokes and
        // never against itself.
        std::unique_ptr<CStroke> traced(TraceStroke(seed.points[0], seed.colour, seed.size, pass));
        brush.SetColour(StrokeIdColour(m));
        // The first point adds nothing again: the stroke's own first dab is already there.
        PaintStroke(context, *traced, false);
        // This destroys the stroke that seed refers to; seed must not be used from here on.
        m_strokes[m] = std::move(traced);
        const bool goOn = StepProgress(progress, every);
        // Strokes after m still consist of their seed alone, which the culling leaves in place;
        // the next rounds need it as points[0].
        if (m % kCullEvery == 0)
            CullHiddenStrokes();
        if (!goOn)
            return false;
    }
    return true;
}

// Follows the picture from a seed and returns a new stroke that the caller owns. Each step is one
// brush size long, and there are at most maximum of them, so the stroke has up to maximum + 1
// points.
CHertzmannEngine::CStroke* CHertzmannEngine::TraceStroke(CPoint seed, DWORD colour, int size, int pass)
{
    auto stroke = std::make_unique<CStroke>();
    stroke->colour = colour;
    stroke->size = size;
    stroke->pass = pass;
    stroke->points.push_back(seed);
    const int minimum = m_settings->GetMinStrokeLength(pass);
    const int maximum = m_settings->GetMaxStrokeLength(pass);
    const int mode = m_settings->GetDirectionMode(pass);
    const int baseAngle = m_settings->GetBaseAngle(pass);
    const long long angleJitter = m_settings->GetAngleJitter(pass);
    const double curvature = m_settings->GetCurvatureFilter(pass);
    // Drawn once, so the whole stroke is turned by the same amount: a jitter of 10 gives -10 to +9
    // degrees. The test for 0 avoids a remainder by zero.
    const long long jitter = angleJitter != 0 ? m_random.Next() % (2 * angleJitter) - angleJitter : 0;
    const double offset = kPi * (baseAngle + jitter) / 180.0;
    const bool stopOnFlat = m_settings->StopsOnFlatGradient() != FALSE;
    const int width = m_working.Width(), height = m_working.Height();
    double previous = -1.0;
    int x = seed.x, y = seed.y;
    for (int i = 0; i < maximum; ++i) {
        // Must come before the look-ups below, which read the canvas and the reference at (x, y).
        // A step over the edge has already been added, so the last point may lie outside the
        // picture.
        if (x >= width || y >= height || x < 0 || y < 0)
            break;
        // After the minimum number of steps, the stroke ends where the paint already there is
        // closer to the reference than its own colour. Equal distances let it go on, and so does
        // an unpainted pixel.
        if (i >= minimum) {
            const long long held = CanvasColourAt(CPoint(x, y));
            if (held >= 0 && ColourDistance(*m_reference, CPoint(x, y), colour) >
                                 ColourDistance(*m_reference, CPoint(x, y), DWORD(held)))
                break;
        }
        double direction = 0.0;
        switch (mode) {
        case 1: {
            bool fresh = false, flat = false;
            const double gradient = GradientAngle(x, y, &fresh, &flat);
            if (stopOnFlat && fresh && flat)
                return stroke.release();
            const double turned = gradient + offset;
            // The first step has nothing to be smoothed with and takes its own angle. Later ones
            // blend: with a curvature of 0.25, a previous angle of 1.0 and a new one of 2.0 give
            // 1.25; with 1 the gradient alone decides.
            if (previous == -1.0)
                previous = turned;
            direction = curvature * turned + (1.0 - curvature) * previous;
            previous = direction;
            break;
        }
        case 2: direction = offset; break;
        case 3: direction = m_passAngle; break;
        default: direction = 0.0; break;
        }
        // A quarter turn makes the stroke run along an edge instead of across it. y is subtracted
        // because rows count downwards: direction 0 and size 10 move the point 10 rows up.
        const double angle = direction + kPi / 2;
        x += RoundToInt(size * std::cos(angle));
        y -= RoundToInt(size * std::sin(angle));
        stroke->points.emplace_back(x, y);
    }
    return stroke.release();
}

double CHertzmannEngine::GradientAngle(int x, int y, bool* fresh, bool* flat)
{
    float* cache = reinterpret_cast<float*>(m_angleCache->Row(y)) + x;
    if (fresh)
        *fresh = false;
    // A computed angle of exactly 0 looks like an empty cache entry and is worked out again with
    // the same result. A flat spot gives atan2(0, 0) = 0, so it is reported as fresh and flat on
    // every visit, which the stop in TraceStroke relies on.
    if (*cache != 0.0f)
        return *cache;
    const int width = m_working.Width(), height = m_working.Height();
    const bool grey = m_sourcePixelSize == 1;
    const auto luminance = [&](int u, int v) -> long long {
        // Neighbours outside the picture count as 0, so a bright border produces a gradient of its
        // own.
        if (u < 0 || v < 0 || u >= width || v >= height)
            return 0;
        const BYTE* p = m_reference->Row(v) + std::size_t(u) * m_sourcePixelSize;
        if (grey)
            return p[0];
        // Blue, green and red weigh 11, 59 and 30, scaled by alpha + 1 so that transparent pixels
        // hardly count. The scale need not match the grey case, because only the ratio of gx to gy
        // enters the angle.
        return (11LL * p[0] + 59LL * p[1] + 30LL * p[2]) * (p[3] + 1);
    };
    const long long gx = luminance(x + 1, y - 1) + 2 * luminance(x + 1, y) + luminance(x + 1, y + 1) -
                         luminance(x - 1, y - 1) - 2 * luminance(x - 1, y) - luminance(x - 1, y + 1);
    // Upper row minus lower row, so a positive angle points up the picture, in keeping with the
    // subtracted y in TraceStroke.
    const long long gy = luminance(x - 1, y - 1) + 2 * luminance(x, y - 1) + luminance(x + 1, y - 1) -
                         luminance(x - 1, y + 1) - 2 * luminance(x, y + 1) - luminance(x + 1, y + 1);
    const double angle = std::atan2(double(gy), double(gx));
    *cache = float(angle);
    if (fresh)
        *fresh = true;
    if (flat)
        *flat = gx == 0 && gy == 0;
    return *cache;
}

int CHertzmannEngine::ColourDistance(const Kernel::CBaseBitmap& bitmap, CPoint point, DWORD colour)
{
    const int bytes = bitmap.GetBitsPerPixel() / 8;
    return PixelDistance(bitmap.Row(point.y) + std::size_t(point.x) * bytes, bytes, colour);
}

int CHertzmannEngine::PixelDistance(const BYTE* p, int bytes, DWORD colour)
{
    // Sums squared differences without a root, at most 4 * 255 * 255 = 260100. Byte 0 is blue and
    // is compared with bits 16 to 23 of the colour, where blue is packed.
    if (bytes == 4)
        return Square(p[0] - int((colour >> 16) & 0xFF)) + Square(p[1] - int((colour >> 8) & 0xFF)) +
               Square(p[2] - int(colour & 0xFF)) + Square(p[3] - int(colour >> 24));
    if (bytes == 1)
        return Square(p[0] - int(colour));
    return 0;
}

long long CHertzmannEngine::CanvasColourAt(CPoint point) const
{
    // The wider return type keeps -1 apart from every colour, as a 32-bit colour with a high alpha
    // would not fit a signed int.
    const DWORD id = reinterpret_cast<const DWORD*>(m_canvas->Row(point.y))[point.x] & 0xFFFFFF;
    if (id == 0 || id > m_strokes.size())
        return -1;
    return m_strokes[id - 1]->colour;
}

void CHertzmannEngine::CountVisible()
{
    // The counts start over each time, since later strokes may have covered pixels that were
    // visible at the last count.
    for (auto& stroke : m_strokes)
        stroke->visibleCount = 0;
    for (int y = 0; y < m_canvas->Height(); ++y) {
        const DWORD* ids = reinterpret_cast<const DWORD*>(m_canvas->Row(y));
        for (int x = 0; x < m_canvas->Width(); ++x) {
            const DWORD id = ids[x] & 0xFFFFFF;
            if (id != 0 && id <= m_strokes.size())
                ++m_strokes[id - 1]->visibleCount;
        }
    }
}

double CHertzmannEngine::VisibleThreshold(const CStroke& stroke) const
{
    const double size = stroke.size;
    // The number of pixels that must still show, growing with the points and the cube of the size:
    // 4 points of size 2 with a coverage of 1 need about 12.6. An emptied stroke has a threshold
    // of 0.
    return double(stroke.points.size()) * size * size * size * (kPi * 0.125) * m_settings->GetCoverage(stroke.pass);
}

void CHertzmannEngine::CullHiddenStrokes()
{
    CountVisible();
    for (auto& stroke : m_strokes) {
        // A stroke of one point is never emptied: it is its seed, and nothing else paints it.
        if (stroke->points.size() != 1 && stroke->visibleCount < VisibleThreshold(*stroke))
            stroke->points.clear();
    }
}

void CHertzmannEngine::CompositeStrokes()
{
    for (auto& stroke : m_strokes)
        stroke->visibleCount = 0;
    const bool grey = m_sourcePixelSize == 1;
    for (int y = 0; y < m_canvas->Height(); ++y) {
        BYTE* pixel = m_canvas->Row(y);
        const BYTE* reference = m_reference->Row(y);
        for (int x = 0; x < m_canvas->Width(); ++x, pixel += 4) {
            DWORD id = 0;
            // The number is read before the same four bytes are overwritten with a colour. Visible
            // pixels have to be counted in this sweep, because no numbers are left after it.
            std::memcpy(&id, pixel, 4);
            id &= 0xFFFFFF;
            if (id != 0 && id <= m_strokes.size()) {
                CStroke& stroke = *m_strokes[id - 1];
                ++stroke.visibleCount;
                const DWORD c = stroke.colour;
                if (grey) {
                    pixel[0] = pixel[1] = pixel[2] = BYTE(c);
                    pixel[3] = 0;
                } else {
                    pixel[0] = BYTE(c >> 16);
                    pixel[1] = BYTE(c >> 8);
                    pixel[2] = BYTE(c);
                    pixel[3] = BYTE(c >> 24);
                }
            } else if (grey) {
                pixel[0] = pixel[1] = pixel[3] = 0;
                // ToGrey8 later takes byte 2 of each pixel, so that is where the grey value of an
                // uncovered pixel goes.
                pixel[2] = reference[x];
            } else {
                std::memcpy(pixel, reference + 4 * std::size_t(x), 4);
            }
        }
    }
    std::vector<const CStroke*> visible;
    for (const auto& stroke : m_strokes) {
        // Strokes below the threshold remain only as the flat colour laid above; the others are
        // painted once more with the textured brush.
        if (stroke->visibleCount >= VisibleThreshold(*stroke))
            visible.push_back(stroke.get());
    }
    if (!visible.empty()) {
        WinPaintContext context;
        context.SetTargetBitmap(m_canvas);
        WinPaintContext::SetSharedFlag(0);
        context.SetOption(1);
        std::unique_ptr<CPaintBrush> brush;
        int brushPass = -1;
        const auto makeBrush = [&](const CStroke& stroke) {
            Kernel::CPtr<VevARBrushTip> tip = new VevARBrushTip;
            tip->SetSize(1);
            brush = std::make_unique<CPaintBrush>(tip, m_random);
            brush->SetSpacing(1.0);
            brush->SetTextured(TRUE);
            brush->SetSize(stroke.size);
            brushPass = stroke.pass;
            // The assignment to brush has just destroyed the previous one, so the context needs
            // the new pointer before it paints again.
            context.SetBrush(brush.get());
        };
        makeBrush(*visible.front());
        for (const CStroke* stroke : visible) {
            // Emptied strokes get this far because 0 visible pixels meet their threshold of 0.
            if (stroke->points.empty())
                continue;
            // The size depends on the pass alone and strokes are listed in pass order, so one
            // brush serves all strokes of a pass.
            if (stroke->pass != brushPass)
                makeBrush(*stroke);
            brush->SetColour(stroke->colour);
            brush->SetNoise(double(m_settings->GetPaintNoise(stroke->pass)));
            brush->Reseed();
            PaintStroke(context, *stroke, true);
        }
    }
    m_reference = nullptr;
}

void CHertzmannEngine::ApplyRelief(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& result, int strength)
{
    const CRect working = WorkingRectOf(source);
    const int bytes = source.GetBitsPerPixel() / 8;
    const int resultBytes = result.GetBitsPerPixel() / 8;
    const int width = std::min(working.Width(), result.Width()), height = std::min(working.Height(), result.Height());
    // Each pixel needs neighbours on all sides, so the outermost rows and columns keep their
    // values and anything narrower than 3 pixels is left alone.
    if (width < 3 || height < 3 || (bytes != 1 && bytes != 4))
        return;
    const int channels = bytes == 4 ? 3 : 1;
    // Grey adds up the gradient of one channel instead of three; the 3.0 makes its relief as
    // strong as that of a colour picture with equal channels.
    const double factor = strength / 3060.0 * (bytes == 1 ? 3.0 : 1.0);
    for (int y = 1; y < height - 1; ++y) {
        const BYTE* rows[3] = {WorkingPixel(source, working, 0, y - 1), WorkingPixel(source, working, 0, y),
                               WorkingPixel(source, working, 0, y + 1)};
        const auto at = [&](int x, int v, int c) { return int(rows[v - y + 1][std::size_t(x) * bytes + c]); };
        BYTE* out = result.Row(y);
        for (int x = 1; x < width - 1; ++x) {
            int laplacian[3] = {};
            int magnitude = 0;
            for (int c = 0; c < channels; ++c) {
                // The Laplacian gives the sign and the gradient the strength, so flat areas do not
                // change. In a grey source with strength 51 the factor is 0.05; beside a vertical
                // edge from 100 to 110 the darker pixel has -10 and 40, a change of -20, and the
                // lighter one gets +20.
                laplacian[c] = 4 * at(x, y, c) - at(x, y - 1, c) - at(x - 1, y, c) - at(x + 1, y, c) - at(x, y + 1, c);
                const int gx = at(x + 1, y - 1, c) + 2 * at(x + 1, y, c) + at(x + 1, y + 1, c) - at(x - 1, y - 1, c) -
                               2 * at(x - 1, y, c) - at(x - 1, y + 1, c);
                const int gy = at(x - 1, y - 1, c) + 2 * at(x, y - 1, c) + at(x + 1, y - 1, c) - at(x - 1, y + 1, c) -
                               2 * at(x, y + 1, c) - at(x + 1, y + 1, c);
                magnitude += std::abs(gx) + std::abs(gy);
            }
            BYTE* pixel = out + std::size_t(x) * resultBytes;
            if (bytes == 4) {
                // The source supplies the relief and the painted result receives it; alpha, byte
                // 3, stays as it was.
                for (int c = 0; c < 3; ++c)
                    pixel[c] = BYTE(std::clamp(RoundToInt(pixel[c] + laplacian[c] * double(magnitude) * factor), 0, 255));
            } else {
                const double change = laplacian[0] * double(magnitude) * factor;
                for (int c = 0; c < resultBytes; ++c)
                    pixel[c] = BYTE(std::clamp(RoundToInt(pixel[c] + change), 0, 255));
            }
        }
    }
}

Kernel::CPtr<Kernel::CBaseBitmap> CHertzmannEngine::ToGrey8(const Kernel::CBaseBitmap& bitmap)
{
    Kernel::CPtr<CMemoryBitmap> grey = NewBitmap(bitmap.Width(), bitmap.Height(), 8);
    if (!grey)
        return nullptr;
    const int bytes = bitmap.GetBitsPerPixel() / 8;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const BYTE* from = bitmap.Row(y);
        BYTE* to = grey->Row(y);
        // No average is taken: a 32-bit pixel gives its byte 2, where CompositeStrokes puts the
        // grey value, and an 8-bit pixel its only byte.
        for (int x = 0; x < bitmap.Width(); ++x)
            to[x] = from[std::size_t(x) * bytes + std::min(2, bytes - 1)];
    }
    return grey.GetPtr();
}
