#pragma once
// BlemishSpot: one spot a blemish repair covers, as the blemish parameters and filter keep it:
// its centre and radius in bitmap pixels and the centre of the patch that repairs it, -1, -1
// until one has been found.
struct BlemishSpot {
    int x = 0;
    int y = 0;
    int radius = 0;
    int sourceX = -1;
    int sourceY = -1;
    bool operator==(const BlemishSpot&) const = default;
};
