#pragma once
// FullScreenZoomTable: the zoom steps of the full-screen viewer, 54 percentages from 1 to 2000;
// the zoom slider's position and the zoom buttons move along it.
#include <array>

class FullScreenZoomTable {
public:
    static constexpr int Count = 54;

    // The percentage at the index, kept to the table.
    static int GetPercent(int index);
    // The index of the nearest percentage; the lower one of two at the same distance.
    static int GetNearestIndex(float percent);
    static int GetLastIndex() { return Count - 1; }
    static const std::array<int, Count>& GetEntries();
};
