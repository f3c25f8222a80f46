/*
 * Runs a bitmap through three lookup curves and counts channel values for subclasses that derive
 * their curves from the picture. Run first has MakeCurves fill the member curves, then maps each
 * row through them in place. CountChannels splits its area into bands with separate tallies and
 * adds them up at the end. Curves and counts are indexed red, green, blue, while pixels are read
 * by byte position, so both paths translate by the bitmap's layout.
 */
#include "outside/raster/CurveFilter.h"

#include <vector>

CCurveFilter::CCurveFilter()
{
    // A subclass's MakeCurves therefore finds the identity on the first run, but the previous
    // run's curves on later ones.
    for (BYTE* curve : m_curves)
        MakeIdentity(curve);
}

void CCurveFilter::MakeIdentity(BYTE curve[256])
{
    for (int v = 0; v < 256; ++v)
        curve[v] = static_cast<BYTE>(v);
}

namespace {

// Four tallies a byte position, taking pixels in turn, so that neighbours of one value do not
// wait on each other's counts.
constexpr int kSets = 4;
using Tallies = std::vector<unsigned>;

// Adds the counts of one row to tallies, kSets times 3 tables of 256 by byte position.
void CountRow(const BYTE* p, int width, const PixelLayout& layout, unsigned* tallies)
{
    unsigned* tally[kSets][3];
    for (int set = 0; set < kSets; ++set) {
        for (int position = 0; position < 3; ++position)
            tally[set][position] = tallies + (set * 3 + position) * 256;
    }
    const int bytes = layout.bytes;
    int x = 0;
    if (!layout.alpha) {
        for (; x + kSets <= width; x += kSets, p += 3 * kSets) {
            for (int set = 0; set < kSets; ++set) {
                ++tally[set][0][p[3 * set]];
                ++tally[set][1][p[3 * set + 1]];
                ++tally[set][2][p[3 * set + 2]];
            }
        }
    }
    // Takes the one to three pixels left over from the groups of four, or the whole row when there
    // is alpha, since each pixel must then be tested for being transparent.
    for (; x < width; ++x, p += bytes) {
        if (layout.alpha && p[3] == 0)
            continue;
        ++tally[x % kSets][0][p[0]];
        ++tally[x % kSets][1][p[1]];
        ++tally[x % kSets][2][p[2]];
    }
}

} // namespace

bool CCurveFilter::CountChannels(const Kernel::CBaseBitmap& bitmap, const CRect& area, unsigned counts[3][256]) const
{
    const PixelLayout layout = LayoutOf(bitmap);
    const CRect inside = area & CRect(0, 0, bitmap.Width(), bitmap.Height());
    if (inside.IsRectEmpty())
        return true;
    // A large area is counted in bands side by side, each into tallies of its own.
    const int bands = CountBands(inside);
    // Bands share no counter, so they need no locking while they count.
    std::vector<Tallies> tallies(static_cast<std::size_t>(bands), Tallies(kSets * 3 * 256, 0));
    BandStop stop(*this);
    RunBands(inside, bands, [&](int index, int top, int bottom) {
        unsigned* const own = tallies[static_cast<std::size_t>(index)].data();
        for (int y = top; y < bottom; ++y) {
            if (!stop.Look(y - top))
                return;
            CountRow(bitmap.Row(y) + static_cast<std::ptrdiff_t>(inside.left) * layout.bytes, inside.Width(), layout,
                     own);
        }
    });
    // Returning before the merge leaves the caller's counts untouched by a stopped run.
    if (stop.IsStopped())
        return false;
    // Byte positions to channels.
    const int channelAt[3] = {layout.blue == 0 ? 2 : 0, 1, layout.blue == 0 ? 0 : 2};
    // Entry (set * 3 + position) * 256 + v matches the layout CountRow fills; the four sets are
    // summed only here.
    for (const Tallies& band : tallies) {
        for (int position = 0; position < 3; ++position) {
            for (int v = 0; v < 256; ++v)
                for (int set = 0; set < kSets; ++set)
                    counts[channelAt[position]][v] += band[(set * 3 + position) * 256 + v];
        }
    }
    return true;
}

int CCurveFilter::Run(Kernel::CBaseBitmap& bitmap, const CRect& area)
{
    Curves& curves = m_curves;
    const bool made = MakeCurves(bitmap, area, curves);
    // The cancel is tested before the result of MakeCurves, because a subclass may return false
    // just because its count was stopped, and that must be reported as a cancel, not as bad
    // arguments.
    if (IsCancelled())
        return kFilterCancelled;
    if (!made)
        return kFilterInvalidArguments;
    const PixelLayout layout = LayoutOf(bitmap);
    // These are by byte position: in a blue-first pixel byte 0 goes through curve 2, the blue one.
    const BYTE* const first = curves[layout.blue == 0 ? 2 : 0];
    const BYTE* const second = curves[1];
    const BYTE* const third = curves[layout.blue == 0 ? 0 : 2];
    const int bytes = layout.bytes;
    return ForEachRow(bitmap, area, [&](BYTE* p, int width) {
        for (int x = 0; x < width; ++x, p += bytes) {
            p[0] = first[p[0]];
            p[1] = second[p[1]];
            p[2] = third[p[2]];
        }
    });
}
