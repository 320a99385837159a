/*
 * Checks polygonBoundaryHit on small shapes whose answers can be worked out by hand. Four
 * directions, numbered 0 to 3 and 90 degrees apart from a base bearing, leave the start point; a
 * successful call writes the hit and marks its direction as taken in the caller's map. The tests
 * pass that map on from call to call, or start it empty or partly filled, and also check what a
 * miss leaves untouched.
 */
#include "geometry/PolygonBoundaryHit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using App::polygonBoundaryHit;
using App::PEZ::Vertex;
using Map = std::map<std::int32_t, bool>;

const std::vector<Vertex> kRectangle = {Vertex(-30, -10), Vertex(-30, 20), Vertex(40, 20), Vertex(40, -10)};

TEST(PolygonBoundaryHit, RepeatedCallsReturnTheFourSidesNearestFirst)
{
    struct Hit {
        double x, y;
        std::int32_t direction;
    };
    // From the origin the sides lie 10 south, 20 north, 30 west and 40 east, hence directions 2,
    // 0, 3, 1. The shared map makes each call pass over the sides already returned.
    const std::vector<Hit> hits = {{0, -10, 2}, {0, 20, 0}, {-30, 0, 3}, {40, 0, 1}};
    Map used;
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.direction);
        // No side of the rectangle lies at 99, so a value left there shows that nothing was
        // written.
        double x = 99, y = 99;
        ASSERT_TRUE(polygonBoundaryHit(0.0, 500.0, used, kRectangle, 0.0, 0.0, x, y));
        EXPECT_NEAR(x, h.x, 1e-12);
        EXPECT_NEAR(y, h.y, 1e-12);
        EXPECT_TRUE(used[h.direction]);
    }
    double x = 99, y = 99;
    EXPECT_FALSE(polygonBoundaryHit(0.0, 500.0, used, kRectangle, 0.0, 0.0, x, y));
    EXPECT_EQ(x, 99.0);
    EXPECT_EQ(y, 99.0);
}

TEST(PolygonBoundaryHit, NothingToFind)
{
    double x = 99, y = 99;
    Map used;
    EXPECT_FALSE(polygonBoundaryHit(0.0, 500.0, used, {}, 0.0, 0.0, x, y));
    EXPECT_TRUE(used.empty());

    // Out of reach in every direction: each direction looked up gains false.
    EXPECT_FALSE(polygonBoundaryHit(0.0, 5.0, used, kRectangle, 0.0, 0.0, x, y));
    EXPECT_EQ(used, (Map{{0, false}, {1, false}, {2, false}, {3, false}}));
    EXPECT_EQ(x, 99.0);

    Map allTaken = {{0, true}, {1, true}, {2, true}, {3, true}};
    EXPECT_FALSE(polygonBoundaryHit(0.0, 500.0, allTaken, kRectangle, 0.0, 0.0, x, y));
    EXPECT_EQ(x, 99.0);
}

// One call with an empty map, or with some directions taken.
TEST(PolygonBoundaryHit, FirstHitOfOneCall)
{
    struct Case {
        const char* name;
        std::vector<Vertex> polygon;
        double base, x, y;
        Map used;
        double hitX, hitY;
        std::int32_t direction;
    };
    const std::vector<Vertex> square = {Vertex(-10, -10), Vertex(-10, 10), Vertex(10, 10), Vertex(10, -10)};
    const std::vector<Vertex> diamond = {Vertex(0, 10), Vertex(10, 0), Vertex(0, -10), Vertex(-10, 0)};
    // Base 90 plus 90 for direction 1 gives 180, due south. From (0, -50) the ray north meets y =
    // -10 after 40, before y = 20 after 70.
    const std::vector<Case> cases = {
        {"equal distances go to the lowest direction", square, 0.0, 0.0, 0.0, {}, 0, 10, 0},
        {"base 90: direction 1 points south", kRectangle, 90.0, 0.0, 0.0, {}, 0, -10, 1},
        {"outside the polygon", kRectangle, 0.0, 0.0, -50.0, {}, 0, -10, 0},
        {"start on an edge is its own hit", kRectangle, 0.0, 5.0, -10.0, {}, 5, -10, 0},
        {"a ray through a vertex hits it", diamond, 0.0, 0.0, 0.0, {{1, true}, {2, true}, {3, true}}, 0, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map used = c.used;
        double x = 99, y = 99;
        ASSERT_TRUE(polygonBoundaryHit(c.base, 500.0, used, c.polygon, c.x, c.y, x, y));
        EXPECT_NEAR(x, c.hitX, 1e-12);
        EXPECT_NEAR(y, c.hitY, 1e-12);
        EXPECT_TRUE(used[c.direction]);
        // Exactly one more direction may be taken: the diamond case starts with three and ends
        // with four. Entries holding false are not counted.
        EXPECT_EQ(std::count_if(used.begin(), used.end(), [](const auto& e) { return e.second; }),
                  static_cast<long>(c.used.size()) + 1);
    }
}

}  // namespace
