#include "src/drawengine/CFindAllEdgesFilter.h"

#include "outside/raster/InvertEffect.h"
#include "outside/raster/PixelAcquirer.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The rounded magnitude of every squared gradient below 255.5 squared; those above give 255.
class MagnitudeTable {
public:
    MagnitudeTable() : m_values(kSize)
    {
        for (int i = 0; i < kSize; ++i)
            m_values[i] = BYTE(std::min(255.0, std::floor(std::sqrt(double(i)) + 0.5)));
    }
    BYTE operator()(int squared) const { return squared < kSize ? m_values[squared] : 255; }

private:
    // 255.5 squared is 65280.25: every square from 65281 on rounds to 255 or more.
    static constexpr int kSize = 65281;
    std::vector<BYTE> m_values;
};

const MagnitudeTable& Magnitudes()
{
    static const MagnitudeTable table;
    return table;
}

} // namespace

int CFindAllEdgesFilter::Apply(FilterParamBlock& block)
{
    if (const int check = CheckBlock(block, {8, 32}); check != kApplyProceed)
        return check;
    Kernel::CBaseBitmap* bitmap = block.destination;
    const int depth = bitmap->GetBitsPerPixel();
    CRect area = block.destinationRect.IsRectEmpty() ? bitmap->GetEffectiveBBox() : block.destinationRect;
    const CRect bounds(0, 0, bitmap->Width(), bitmap->Height());
    if (!area.IntersectRect(&area, &bounds))
        return kApplyDone;
    const int channels = depth == 32 ? 3 : 1, bytes = depth / 8, width = area.Width();
    StartProgress(area.Height() * channels);
    // Rows of the channel from column left - 1 to right; index 0 is column left - 1.
    const std::size_t n = std::size_t(width) + 2;
    std::vector<BYTE> storage(3 * n);
    BYTE* previous = storage.data();
    BYTE* current = previous + n;
    BYTE* next = current + n;
    const MagnitudeTable& magnitude = Magnitudes();
    bool aborted = false;
    for (int channel = 0; channel < channels && !aborted; ++channel) {
        // The channel is worked in place: each row is read into the buffers before the row above
        // it is written, and the rows a row depends on are all buffered by then.
        const std::unique_ptr<CPixelAcquirer, void (*)(CPixelAcquirer*)> reader(
            CPixelAcquirer::Create(CPixelAcquirer::kReplicateEdges, bitmap, channel), CPixelAcquirer::Destroy);
        if (!reader)
            return kApplyUnusable;
        reader->ReadRow(area.top - 1, area.left - 1, area.right + 1, previous);
        reader->ReadRow(area.top, area.left - 1, area.right + 1, current);
        for (int y = area.top; y < area.bottom; ++y) {
            reader->ReadRow(y + 1, area.left - 1, area.right + 1, next);
            BYTE* out = bitmap->Row(y) + std::ptrdiff_t(area.left) * bytes + channel;
            for (int i = 1; i <= width; ++i, out += bytes) {
                const int gx = (previous[i - 1] + 2 * current[i - 1] + next[i - 1]) -
                               (previous[i + 1] + 2 * current[i + 1] + next[i + 1]);
                const int gy = (next[i - 1] + 2 * next[i] + next[i + 1]) -
                               (previous[i - 1] + 2 * previous[i] + previous[i + 1]);
                *out = magnitude(gx * gx + gy * gy);
            }
            BYTE* reused = previous;
            previous = current;
            current = next;
            next = reused;
            StepProgress();
            if (AbortRequested(block)) {
                aborted = true;
                break;
            }
        }
    }
    if (m_invert) {
        CInvertEffect invert;
        FilterParamBlock whole;
        whole.destination = bitmap;
        whole.destinationRect = area;
        invert.Do(whole);
    }
    return aborted ? kApplyAborted : kApplyDone;
}
