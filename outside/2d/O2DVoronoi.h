#pragma once
// O2DVoronoi: the Voronoi cells of a set of sites clipped to a rectangle: each cell is the part
// of the rectangle nearer to its site than to any other, made by cutting the rectangle with the
// bisector of every site near enough to matter. Sites are bucketed in a grid, so a cell looks
// only at the buckets around its site, ring by ring, until no farther site can cut it.
#include "outside/2d/O2DDblPoint.h"
#include "outside/2d/O2DDblRect.h"

#include <vector>

class O2DVoronoi {
public:
    O2DVoronoi(std::vector<O2DDblPoint> sites, const O2DDblRect& bounds);

    int GetSiteCount() const { return static_cast<int>(m_sites.size()); }
    const O2DDblPoint& GetSite(int i) const { return m_sites[i]; }
    // The cell of site i as a convex polygon, its corners in order; empty when no part of the
    // rectangle is nearer to it (a site equal to another shares that site's cell).
    std::vector<O2DDblPoint> GetCell(int i) const;

private:
    int BucketOf(double value, double origin, int count) const;

    std::vector<O2DDblPoint> m_sites;
    O2DDblRect m_bounds;
    double m_bucketSize = 1.0;
    int m_columns = 1;
    int m_rows = 1;
    std::vector<std::vector<int>> m_buckets;
};
