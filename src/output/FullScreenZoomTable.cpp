/*
 * Builds the zoom steps once, on first use, and looks them up by index or by nearest value. An
 * index outside the table is brought to its nearer end.
 */
#include "src/output/FullScreenZoomTable.h"

#include <cfloat>
#include <cmath>

namespace {

std::array<int, FullScreenZoomTable::Count> MakeEntries()
{
    struct Run {
        int first, last, step;
    };
    // The steps widen as the zoom grows. The runs give 10, 8, 15, 6 and 15 entries, which must add
    // up to Count, 54: more would write past the array, fewer would leave zeros at its end.
    constexpr Run runs[] = {{1, 10, 1}, {15, 50, 5}, {60, 200, 10}, {250, 500, 50}, {600, 2000, 100}};
    std::array<int, FullScreenZoomTable::Count> entries{};
    int index = 0;
    for (const Run& run : runs)
        for (int percent = run.first; percent <= run.last; percent += run.step)
            entries[static_cast<size_t>(index++)] = percent;
    return entries;
}

} // namespace

const std::array<int, FullScreenZoomTable::Count>& FullScreenZoomTable::GetEntries()
{
    static const std::array<int, Count> entries = MakeEntries();
    return entries;
}

int FullScreenZoomTable::GetPercent(int index)
{
    const int kept = index < 0 ? 0 : index > GetLastIndex() ? GetLastIndex() : index;
    return GetEntries()[static_cast<size_t>(kept)];
}

int FullScreenZoomTable::GetNearestIndex(float percent)
{
    int nearest = 0;
    float best = FLT_MAX;
    for (int i = 0; i < Count; ++i) {
        const float distance = std::fabs(static_cast<float>(GetEntries()[static_cast<size_t>(i)]) - percent);
        // The strict comparison keeps the earlier entry on a tie: 12.5 is 2.5 away from both 10
        // and 15, and index 9, for 10, stays.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}
