/*
 * Slides a window of the target's size over the bitmap and keeps the closest match. FindPatch
 * hands PatchDistance the best distance so far as its limit, so a poor candidate is dropped early
 * and a full sum is made just for those that tie or win.
 */
#include "src/drawengine/CBruteForcePatchFinder.h"

#include "outside/kernel/BaseBitmap.h"
#include "outside/raster/EffectFilterProgress.h"

#include <cfloat>
#include <climits>
#include <cmath>

double PatchDistance(const Kernel::CBaseBitmap* bitmap, const CRect& a, const CRect& b, double limit, int step)
{
    if (!bitmap || bitmap->GetBitsPerPixel() != 32 || a.Width() != b.Width() || a.Height() != b.Height() || step < 1)
        return -1;
    // Both round up: a side of 7 with step 2 gives 4, and a side of 1 still gives 1.
    const int rows = (a.Height() + step - 1) / step, columns = (a.Width() + step - 1) / step;
    // Sums stay whole numbers well inside a double's exact range, so integers add them faster.
    const long long bound = limit >= 9e18 ? LLONG_MAX : static_cast<long long>(std::floor(limit));
    // One pixel adds up to 3 x 255 x 255 = 195075, so an int could overflow after 11009 pixels.
    long long sum = 0;
    for (int j = 0; j < rows; ++j) {
        const BYTE* p = bitmap->Row(a.top + j) + std::ptrdiff_t(a.left) * 4;
        const BYTE* q = bitmap->Row(b.top + j) + std::ptrdiff_t(b.left) * 4;
        for (int i = 0; i < columns; ++i, p += 4, q += 4) {
            const int d0 = p[0] - q[0], d1 = p[1] - q[1], d2 = p[2] - q[2];
            sum += d0 * d0 + d1 * d1 + d2 * d2;
            if (sum > bound)
                return static_cast<double>(sum);
        }
    }
    return static_cast<double>(sum);
}

CRect CBruteForcePatchFinder::FindPatch(const Kernel::CBaseBitmap& bitmap, const CRect& target)
{
    const int w = target.Width(), h = target.Height(), W = bitmap.Width(), H = bitmap.Height();
    const int stride = m_stride < 1 ? 1 : m_stride;
    if (m_progress)
        m_progress->SetProgressRange((H - h) / stride);
    // DBL_MAX makes the first comparison run without a limit.
    double best = DBL_MAX, bestGap = DBL_MAX;
    CRect result(0, 0, 0, 0);
    const CPoint centre = target.CenterPoint();
    for (int y = 0; y + h < H; y += stride) {
        for (int x = 0; x + w < W; x += stride) {
            const CRect candidate(x, y, x + w, y + h);
            CRect overlap;
            // An overlapping patch would carry pixels of the spot itself into the repair.
            if (overlap.IntersectRect(&candidate, &target))
                continue;
            const double d = PatchDistance(&bitmap, target, candidate, best, m_sampleStep);
            if (d == -1 || d > best)
                continue;
            const CPoint middle = candidate.CenterPoint();
            const double gap = std::hypot(double(middle.x - centre.x), double(middle.y - centre.y));
            // Here d is at most best, so the second test settles ties: with best 400 at gap 30,
            // another 400 at gap 20 replaces it, one at gap 30 does not.
            if (d < best || gap < bestGap) {
                result = candidate;
                best = d;
                bestGap = gap;
            }
        }
        if (m_progress) {
            m_progress->StepProgress();
            // A large spot searches for seconds: a cancelled run gives up with no patch.
            if (m_progress->IsCancelled())
                return CRect(0, 0, 0, 0);
        }
    }
    return result;
}
