#pragma once
// CPolyScan_Polygon: the polygon scanner of the gradient mesh. It fills the pixels whose centres
// lie inside a polygon of a 32-bit kernel bitmap within its clip rectangle, interpolating up to
// three channels (red, green, blue, 0-255) from the vertices across each scanline; alpha becomes
// 255. Shared edges of neighbouring polygons are filled once: a pixel centre on a left or top
// edge belongs to the polygon, one on a right or bottom edge does not.
#include "outside/kernel/BaseBitmap.h"

#include <vector>

// A vertex: channel values 0-3, device x and y, and the patch parameters u and v.
struct CPolyScan_Vertex {
    double channel[4] = {0, 0, 0, 0};
    double x = 0;
    double y = 0;
    double u = 0;
    double v = 0;
};

class CPolyScan_Polygon {
public:
    // A target of a depth other than 32 bits receives nothing.
    CPolyScan_Polygon(Kernel::CBaseBitmap& target, int channelCount);

    // True when the polygon's box meets the clip rectangle.
    bool IsVisible(const CPolyScan_Vertex* vertices, int count) const;
    void PolyScan(const CPolyScan_Vertex* vertices, int count);

private:
    struct Crossing {
        double x;
        double channel[3];
    };

    void FillSpan(BYTE* row, const Crossing& left, const Crossing& right);

    Kernel::CBaseBitmap& m_target;
    int m_channelCount;
    bool m_usable;
    CRect m_clip;
    int m_channelOffset[3];
    std::vector<Crossing> m_crossings;
};
