/*
 * Cuts the bounds down to one site's cell on request. The constructor files the site indices into
 * a grid once; GetCell then only reads that grid, clipping a polygon by the bisector towards each
 * neighbour, and stores nothing between calls.
 */
#include "outside/2d/O2DVoronoi.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps the part of the convex polygon where normal . p <= limit.
std::vector<O2DDblPoint> ClipToHalfPlane(const std::vector<O2DDblPoint>& polygon, double nx, double ny, double limit)
{
    std::vector<O2DDblPoint> kept;
    const std::size_t n = polygon.size();
    // Cutting a convex polygon with one line adds at most one corner.
    kept.reserve(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        const O2DDblPoint& a = polygon[i];
        const O2DDblPoint& b = polygon[(i + 1) % n];
        const double da = nx * a.x + ny * a.y - limit, db = nx * b.x + ny * b.y - limit;
        if (da <= 0)
            kept.push_back(a);
        // The strict signs leave out a corner lying exactly on the line, which was already kept
        // above and would otherwise appear twice. With da = -1 and db = 3 the crossing is at t =
        // 0.25.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            const double t = da / (da - db);
            kept.emplace_back(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
        }
    }
    return kept;
}

} // namespace

O2DVoronoi::O2DVoronoi(std::vector<O2DDblPoint> sites, const O2DDblRect& bounds)
    : m_sites(std::move(sites)), m_bounds(bounds)
{
    const double width = std::max(bounds.Width(), 1.0), height = std::max(bounds.Height(), 1.0);
    // About one site a bucket.
    m_bucketSize = std::max(std::sqrt(width * height / std::max<std::size_t>(m_sites.size(), 1)), 1.0);
    // A 100 by 50 rectangle with 50 sites gets a bucket side of 10, hence 10 columns and 5 rows.
    m_columns = std::max(1, static_cast<int>(std::ceil(width / m_bucketSize)));
    m_rows = std::max(1, static_cast<int>(std::ceil(height / m_bucketSize)));
    m_buckets.resize(static_cast<std::size_t>(m_columns) * m_rows);
    for (int i = 0; i < GetSiteCount(); ++i) {
        const int column = BucketOf(m_sites[i].x, bounds.left, m_columns), row = BucketOf(m_sites[i].y, bounds.top, m_rows);
        m_buckets[static_cast<std::size_t>(row) * m_columns + column].push_back(i);
    }
}

int O2DVoronoi::BucketOf(double value, double origin, int count) const
{
    const double index = std::floor((value - origin) / m_bucketSize);
    // Clamped while still a double, since converting an out-of-range double to int is undefined.
    // Sites outside the bounds land in the border buckets.
    return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(count - 1)));
}

std::vector<O2DDblPoint> O2DVoronoi::GetCell(int i) const
{
    if (i < 0 || i >= GetSiteCount())
        return {};
    const O2DDblPoint site = m_sites[i];
    std::vector<O2DDblPoint> cell = {{m_bounds.left, m_bounds.top},
                                     {m_bounds.right, m_bounds.top},
                                     {m_bounds.right, m_bounds.bottom},
                                     {m_bounds.left, m_bounds.bottom}};
    const int column = BucketOf(site.x, m_bounds.left, m_columns), row = BucketOf(site.y, m_bounds.top, m_rows);
    const auto cut = [&](int j) {
        const O2DDblPoint other = m_sites[j];
        const double nx = other.x - site.x, ny = other.y - site.y;
        if (nx == 0 && ny == 0) {
            // An equal site earlier in the list owns the cell.
            if (j < i)
                cell.clear();
            return;
        }
        // Being nearer to site than to other reduces to normal . p <= limit. For (0, 0) and (4, 0)
        // the normal is (4, 0) and the limit 8, which keeps x <= 2.
        const double limit = (other.x * other.x + other.y * other.y - site.x * site.x - site.y * site.y) / 2;
        cell = ClipToHalfPlane(cell, nx, ny, limit);
    };
    const int rings = std::max(m_columns, m_rows);
    for (int ring = 0; ring <= rings && !cell.empty(); ++ring) {
        for (int r = row - ring; r <= row + ring; ++r) {
            if (r < 0 || r >= m_rows)
                continue;
            const bool edgeRow = r == row - ring || r == row + ring;
            // Only the ring's border is visited, as earlier passes covered its inside: for ring 2
            // the outer rows take all five columns, the rows between just the first and last.
            for (int c = column - ring; c <= column + ring; c += edgeRow ? 1 : 2 * ring) {
                if (c >= 0 && c < m_columns)
                    for (int j : m_buckets[static_cast<std::size_t>(r) * m_columns + c])
                        if (j != i && !cell.empty())
                            cut(j);
                if (ring == 0)
                    break;
            }
        }
        // Sites outside the rings searched lie at least ring bucket sides away; one farther than
        // twice the cell's reach from the site cannot cut it.
        double reach = 0;
        for (const O2DDblPoint& corner : cell)
            reach = std::max(reach, std::hypot(corner.x - site.x, corner.y - site.y));
        // The factor 2 comes from the bisector lying halfway between two sites. An emptied cell
        // has a reach of 0 and ends the search too.
        if (ring * m_bucketSize >= 2 * reach)
            break;
    }
    return cell;
}
