/*
 * Fills a polygon one scanline at a time with the even-odd rule. For each row, PolyScan gathers
 * the points where edges cross the row's centre line, sorts them by x and hands them in pairs to
 * FillSpan, which steps the channels from pixel to pixel. The list of crossings is a member reused
 * from row to row, so one scanner object cannot run two scans at once. Clip rectangle and byte
 * order are fixed at construction.
 */
#include "outside/raster/CPolyScan_Polygon.h"

#include <algorithm>
#include <cmath>

namespace {

BYTE ToByte(double value)
{
    // Written so that a value that is not a number becomes 0.
    return value > 0.0 ? static_cast<BYTE>(std::min(value, 255.0) + 0.5) : BYTE(0);
}

} // namespace

CPolyScan_Polygon::CPolyScan_Polygon(Kernel::CBaseBitmap& target, int channelCount)
    : m_target(target), m_channelCount(std::clamp(channelCount, 0, 3)), m_usable(target.GetBitsPerPixel() == 32 && target.GetBits() != nullptr)
{
    // The clip is copied here, so a later change of the target's clip has no effect on this
    // scanner. Holding it inside the bitmap is what keeps the row and pixel pointers below within
    // the pixels.
    m_clip = target.GetClipRect();
    m_clip.left = std::max<LONG>(m_clip.left, 0);
    m_clip.top = std::max<LONG>(m_clip.top, 0);
    m_clip.right = std::min<LONG>(m_clip.right, target.Width());
    m_clip.bottom = std::min<LONG>(m_clip.bottom, target.Height());
    // Channel 0 is red: byte 2 of a blue-first pixel, byte 0 of a red-first one.
    const bool blueFirst = target.GetColourOrder() == Kernel::kColourOrderBGR;
    m_channelOffset[0] = blueFirst ? 2 : 0;
    m_channelOffset[1] = 1;
    m_channelOffset[2] = blueFirst ? 0 : 2;
}

bool CPolyScan_Polygon::IsVisible(const CPolyScan_Vertex* vertices, int count) const
{
    if (!m_usable || count < 3 || m_clip.IsRectEmpty())
        return false;
    double left = vertices[0].x, right = left, top = vertices[0].y, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, vertices[i].x);
        right = std::max(right, vertices[i].x);
        top = std::min(top, vertices[i].y);
        bottom = std::max(bottom, vertices[i].y);
    }
    // The comparisons are strict: a box that only touches the clip's edge covers no pixel centre
    // in it.
    return right > m_clip.left && left < m_clip.right && bottom > m_clip.top && top < m_clip.bottom;
}

void CPolyScan_Polygon::PolyScan(const CPolyScan_Vertex* vertices, int count)
{
    if (!IsVisible(vertices, count))
        return;
    double top = vertices[0].y, bottom = top;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, vertices[i].y);
        bottom = std::max(bottom, vertices[i].y);
    }
    // Rows whose centre y + 0.5 lies in [top, bottom).
    if (!std::isfinite(top) || !std::isfinite(bottom))
        return;
    // With top 2.5 and bottom 4.5 this gives rows 2 and 3: centre 2.5 is in, 4.5 is out. Clamping
    // comes before the conversion so that a far-off coordinate still fits an int.
    const int firstRow = int(std::ceil(std::clamp(top - 0.5, double(m_clip.top), double(m_clip.bottom))));
    const int endRow = int(std::ceil(std::clamp(bottom - 0.5, double(m_clip.top), double(m_clip.bottom))));
    for (int y = firstRow; y < endRow; ++y) {
        const double centre = y + 0.5;
        m_crossings.clear();
        for (int i = 0; i < count; ++i) {
            const CPolyScan_Vertex& a = vertices[i];
            const CPolyScan_Vertex& b = vertices[(i + 1) % count];
            // Each edge owns its upper end but not its lower one, so a vertex on the centre line
            // is not counted twice where the outline passes through it. Horizontal edges never
            // match, which keeps the division below from dividing by zero.
            if (!((a.y <= centre && centre < b.y) || (b.y <= centre && centre < a.y)))
                continue;
            const double k = (centre - a.y) / (b.y - a.y);
            Crossing crossing{a.x + k * (b.x - a.x), {}};
            for (int c = 0; c < m_channelCount; ++c)
                crossing.channel[c] = a.channel[c] + k * (b.channel[c] - a.channel[c]);
            m_crossings.push_back(crossing);
        }
        std::sort(m_crossings.begin(), m_crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        BYTE* row = m_target.GetBits() + static_cast<std::ptrdiff_t>(y) * m_target.GetBytesPerScanline();
        for (std::size_t i = 0; i + 1 < m_crossings.size(); i += 2)
            FillSpan(row, m_crossings[i], m_crossings[i + 1]);
    }
}

void CPolyScan_Polygon::FillSpan(BYTE* row, const Crossing& left, const Crossing& right)
{
    if (!(right.x > left.x) || !std::isfinite(left.x) || !std::isfinite(right.x))
        return;
    const int first = int(std::ceil(std::clamp(left.x - 0.5, double(m_clip.left), double(m_clip.right))));
    const int end = int(std::ceil(std::clamp(right.x - 0.5, double(m_clip.left), double(m_clip.right))));
    if (first >= end)
        return;
    const double width = right.x - left.x;
    double value[3], step[3];
    for (int c = 0; c < m_channelCount; ++c) {
        step[c] = (right.channel[c] - left.channel[c]) / width;
        // Starts at the centre of the first filled pixel, not at the crossing, so a span cut by
        // the clip keeps the colours it would have had unclipped.
        value[c] = left.channel[c] + (first + 0.5 - left.x) * step[c];
    }
    BYTE* pixel = row + first * 4;
    for (int x = first; x < end; ++x, pixel += 4) {
        for (int c = 0; c < m_channelCount; ++c) {
            pixel[m_channelOffset[c]] = ToByte(value[c]);
            value[c] += step[c];
        }
        pixel[3] = 255;
    }
}
