// Voronoi cells: every point of the rectangle lies in the cell of its nearest site, the cells
// cover the rectangle once, and sites outside the rectangle or equal to another are handled.
#include "outside/2d/O2DVoronoi.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

namespace {

// Whether p lies inside the convex polygon (either winding), with a little tolerance.
bool Inside(const std::vector<O2DDblPoint>& polygon, const O2DDblPoint& p)
{
    // Fewer than three vertices enclose nothing, so the empty cell of a repeated site holds no
    // point.
    if (polygon.size() < 3)
        return false;
    int sign = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const O2DDblPoint& a = polygon[i];
        const O2DDblPoint& b = polygon[(i + 1) % polygon.size()];
        // The sign tells on which side of the edge a to b the point lies. Inside a convex polygon
        // it is the same for every edge.
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge, or in line with it, has no clear side; skipping it lets neighbouring
        // cells both accept a point on their border.
        if (std::abs(cross) < 1e-9)
            continue;
        const int side = cross > 0 ? 1 : -1;
        if (sign != 0 && side != sign)
            return false;
        sign = side;
    }
    return true;
}

// The shoelace sum gives twice the signed area. Taking its absolute value makes the winding
// irrelevant, and an empty cell adds 0.
double Area(const std::vector<O2DDblPoint>& polygon)
{
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const O2DDblPoint& a = polygon[i];
        const O2DDblPoint& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

} // namespace

TEST(O2DVoronoiTest, CellsHoldThePointsNearestTheirSitesAndTileTheRectangle)
{
    struct Case {
        const char* what;
        int count;
        double spread; // how far sites may lie beyond the rectangle
        bool clustered;
    };
    for (const Case& c : {Case{"scattered", 60, 0, false}, Case{"some outside", 40, 30, false}, Case{"clustered", 50, 0, true}}) {
        // The fixed seed restarts for each case, so a failure repeats with the same sites.
        std::mt19937 random(7);
        std::uniform_real_distribution<double> across(-c.spread, 200 + c.spread), down(-c.spread, 120 + c.spread),
            near(0, 15);
        std::vector<O2DDblPoint> sites;
        // In the clustered case every odd site falls in a 15 by 15 patch from (100, 60), which
        // mixes tiny cells with large ones.
        for (int i = 0; i < c.count; ++i)
            sites.emplace_back(c.clustered && i % 2 ? 100 + near(random) : across(random),
                               c.clustered && i % 2 ? 60 + near(random) : down(random));
        const O2DVoronoi voronoi(sites, O2DDblRect(0, 0, 200, 120));
        std::vector<std::vector<O2DDblPoint>> cells;
        double area = 0;
        for (int i = 0; i < voronoi.GetSiteCount(); ++i) {
            cells.push_back(voronoi.GetCell(i));
            area += Area(cells.back());
        }
        // The total alone would miss a gap balanced by an overlap; the point checks below cover
        // that side.
        EXPECT_NEAR(area, 200.0 * 120.0, 1e-6) << c.what;
        for (double y = 0.37; y < 120; y += 3.1)
            for (double x = 0.53; x < 200; x += 3.3) {
                // The nearest site is found by trying them all, independently of the diagram. On a
                // tie the first site wins, the one that holds the cell when two are equal.
                int nearest = -1;
                double best = DBL_MAX;
                for (int i = 0; i < int(sites.size()); ++i) {
                    const double d = std::hypot(x - sites[i].x, y - sites[i].y);
                    if (d < best)
                        best = d, nearest = i;
                }
                ASSERT_TRUE(Inside(cells[nearest], O2DDblPoint(x, y))) << c.what << " at " << x << ", " << y;
            }
    }
}

TEST(O2DVoronoiTest, AnEqualSiteSharesTheFirstOnesCell)
{
    const O2DVoronoi voronoi({{10, 10}, {30, 10}, {10, 10}}, O2DDblRect(0, 0, 40, 20));
    // The border with the site at x = 30 is x = 20, so the cell is 20 by 20.
    EXPECT_NEAR(Area(voronoi.GetCell(0)), 400, 1e-9);
    EXPECT_TRUE(voronoi.GetCell(2).empty());
    // Index 3 is past the last site and gives an empty cell, just as the repeated site does.
    EXPECT_TRUE(voronoi.GetCell(3).empty());
}
