// Self-crossing rings and rings that meet: a table of hand-made shapes, and
// seeded random rings on a small integer grid (many collinear, touching and
// overlapping edges) against a brute-force test of every pair of edges in
// exact integer arithmetic.

#include "geometry/RingCrossings.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using App::Geometry::RingCrossing;
using App::Geometry::ringCrossings;
using App::Geometry::ringsMeet;

// The ring is left open: the edge from the last node back to the first is implied, which is why
// crossings such as "4-1" can occur.
PolyNodeVec ring(const std::vector<std::pair<double, double>>& points)
{
    PolyNodeVec nodes;
    for (const auto& [x, y] : points)
        nodes.emplace_back(x, y);
    return nodes;
}

// The edges of a crossing as "a-b c-d", nodes from 1.
std::string edges(const RingCrossing& c)
{
    // RingCrossing counts nodes from 0, so firstFrom 1, firstTo 2, secondFrom 3 and secondTo 0
    // read "2-3 4-1".
    return std::to_string(c.firstFrom + 1) + "-" + std::to_string(c.firstTo + 1) + " " +
           std::to_string(c.secondFrom + 1) + "-" + std::to_string(c.secondTo + 1);
}

TEST(RingCrossings, HandMadeRings)
{
    // Crossings are listed in the order they must be returned. For a row without crossings x and y
    // are not compared.
    struct Case {
        const char* label;
        PolyNodeVec nodes;
        std::vector<std::string> crossings;
        double x, y;  // of the first crossing
    };
    // Touching counts as crossing, except at the node two neighbouring edges share. In the spike,
    // edge 2-3 runs back from x = 10 to 4 over edge 1-2, so even these neighbours count, and 3-4
    // then starts on 1-2 at (4, 0). A node on a far edge gives two crossings, one for each edge
    // that ends there.
    const Case cases[] = {
        {"square", ring({{500000, 5700000}, {504000, 5700000}, {504000, 5710000}, {500000, 5710000}}), {}, 0, 0},
        {"bow-tie: corners 3 and 4 swapped",
         ring({{500000, 5700000}, {504000, 5700000}, {500000, 5710000}, {504000, 5710000}}), {"2-3 4-1"}, 502000,
         5705000},
        {"closing node repeated, a node twice in a row",
         ring({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), {}, 0, 0},
        {"a node in line with its neighbours", ring({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}), {}, 0, 0},
        {"a spike back along its own edge", ring({{0, 0}, {10, 0}, {4, 0}, {4, 10}, {0, 10}}),
         {"1-2 2-3", "1-2 3-4"}, 4, 0},
        {"a node on a far edge", ring({{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}), {"1-2 3-4", "1-2 4-5"}, 5, 0},
        {"figure of eight twice", ring({{0, 0}, {10, 10}, {20, 0}, {30, 10}, {30, 0}, {20, 10}, {10, 0}, {0, 10}}),
         {"1-2 7-8", "2-3 6-7", "3-4 5-6"}, 5, 5},
        {"triangle", ring({{0, 0}, {10, 0}, {0, 10}}), {}, 0, 0},
        {"two nodes", ring({{0, 0}, {10, 0}}), {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The limit of 10 is above the three crossings that the fullest row expects, so it cuts
        // nothing off here.
        const std::vector<RingCrossing> found = ringCrossings(c.nodes, 10);
        std::vector<std::string> names;
        for (const RingCrossing& crossing : found)
            names.push_back(edges(crossing));
        // Vectors compare element by element, so this also fixes the order: by first edge, then by
        // second.
        EXPECT_EQ(names, c.crossings);
        // front() on an empty vector is undefined, hence the guard.
        if (!found.empty()) {
            EXPECT_DOUBLE_EQ(found.front().x, c.x);
            EXPECT_DOUBLE_EQ(found.front().y, c.y);
        }
    }
    // The limit counts what is looked for.
    const PolyNodeVec eights = cases[6].nodes;
    // The index 6 above must keep pointing at the figure of eight: its three crossings are what a
    // limit of 2 cuts short. Rows added before it would shift it.
    EXPECT_EQ(ringCrossings(eights, 2).size(), 2u);
    EXPECT_TRUE(ringCrossings(eights, 0).empty());
}

TEST(RingCrossings, WarningNamesTheFileAndTheEdges)
{
    using App::Geometry::perimeterCrossingWarning;
    const PolyNodeVec bowTie = ring({{500000, 5700000}, {504000, 5700000}, {500000, 5710000}, {504000, 5710000}});
    EXPECT_EQ(perimeterCrossingWarning("Survey perimeter", "/data/perimeter.csv", bowTie),
              "File: /data/perimeter.csv\nSurvey perimeter crosses itself: edges 2-3 and 4-1 cross at E 502000.00 "
              "N 5705000.00. Check the order of its nodes.");
    // With no file name the text starts at the perimeter's name, without a "File:" line. The first
    // 38 characters are enough to show that.
    EXPECT_EQ(perimeterCrossingWarning("OBN source perimeter", "", bowTie).substr(0, 38),
              "OBN source perimeter crosses itself: e");
    // Four crossings: three named, and more.
    const PolyNodeVec zigzag = ring({{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}, {40, 10}, {30, 0}, {20, 10},
                                     {10, 0}, {0, 10}});
    const std::string text = perimeterCrossingWarning("Exclusion perimeter", "x.csv", zigzag);
    EXPECT_NE(text.find("; and more. Check"), std::string::npos) << text;
    // A ring that does not cross itself gives an empty text, which a caller can use as the test
    // for no warning.
    EXPECT_EQ(perimeterCrossingWarning("Survey perimeter", "x.csv", ring({{0, 0}, {10, 0}, {10, 10}})), "");
}

// Exact tests on integer coordinates.
long long orient(const poly_node_struct& a, const poly_node_struct& b, const poly_node_struct& c)
{
    // With whole coordinates from 0 to 12 the products are at most 144, so the doubles are exact
    // and the cast loses nothing. The sign is 1 when c lies left of a to b: (0, 0), (1, 0), (0, 1)
    // gives 1.
    const long long v = static_cast<long long>((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    return (v > 0) - (v < 0);
}

// In line is not enough, since p may lie beyond an end; the box test rules that out. Both ends
// count as on the segment.
bool onSegment(const poly_node_struct& a, const poly_node_struct& b, const poly_node_struct& p)
{
    return orient(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool segmentsMeet(const poly_node_struct& a, const poly_node_struct& b, const poly_node_struct& c,
                  const poly_node_struct& d)
{
    const long long d1 = orient(a, b, c), d2 = orient(a, b, d), d3 = orient(c, d, a), d4 = orient(c, d, b);
    // A proper crossing has the ends of each segment strictly on opposite sides of the other. A
    // zero product means an end in line with the other segment and is left to the tests below.
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    // Segments that touch or overlap in line always have an end of one lying on the other, so four
    // point tests cover both.
    return onSegment(a, b, c) || onSegment(a, b, d) || onSegment(c, d, a) || onSegment(c, d, b);
}

// Every pair of edges of a ring without repeated neighbouring nodes.
std::set<std::pair<std::size_t, std::size_t>> bruteForce(const PolyNodeVec& r)
{
    std::set<std::pair<std::size_t, std::size_t>> pairs;
    const std::size_t n = r.size();
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t j = k + 1; j < n; ++j) {
            const poly_node_struct &a = r[k], &b = r[(k + 1) % n], &c = r[j], &d = r[(j + 1) % n];
            // The first and last edges also share a node, the ring's first. In a triangle every
            // pair is neighbouring.
            const bool neighbours = j == k + 1 || (k == 0 && j == n - 1);
            bool meet = false;
            if (!neighbours) {
                meet = segmentsMeet(a, b, c, d);
            } else {
                // p-q-s around the shared node q: an overlap doubles back.
                const poly_node_struct& q = j == k + 1 ? b : a;
                const poly_node_struct& p = j == k + 1 ? a : b;
                const poly_node_struct& s = j == k + 1 ? d : c;
                // Neighbours always meet at q, so segmentsMeet would report each pair. In line
                // with p and s on the same side of q the product is positive: p (0, 0), q (10, 0),
                // s (4, 0) gives 60, an overlap. With s (20, 0) it is -100 and the line just goes
                // on.
                meet = orient(p, q, s) == 0 && (p.x - q.x) * (s.x - q.x) + (p.y - q.y) * (s.y - q.y) > 0;
            }
            if (meet)
                pairs.insert({k, j});
        }
    return pairs;
}

TEST(RingCrossings, RandomRingsAgreeWithEveryPairTested)
{
    // The fixed seed repeats the same rings on every run with the same standard library.
    std::mt19937_64 rng(20240917);
    std::uniform_int_distribution<int> count(3, 14);
    std::uniform_int_distribution<int> coordinate(0, 12);
    int crossed = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        PolyNodeVec r;
        const int n = count(rng);
        while (static_cast<int>(r.size()) < n) {
            const poly_node_struct p(coordinate(rng), coordinate(rng));
            // A node equal to the one before is drawn again, because bruteForce needs edges of
            // some length.
            if (!r.empty() && r.back().x == p.x && r.back().y == p.y)
                continue;
            r.push_back(p);
        }
        // The closing edge needs the same, but here the whole trial is skipped, so somewhat fewer
        // than 2000 rings are compared.
        if (r.front().x == r.back().x && r.front().y == r.back().y)
            continue;
        const std::set<std::pair<std::size_t, std::size_t>> expected = bruteForce(r);
        std::set<std::pair<std::size_t, std::size_t>> found;
        // 14 nodes give at most 91 pairs of edges, so the limit of 1000 never cuts the result
        // short.
        for (const RingCrossing& c : ringCrossings(r, 1000)) {
            // Edges by their first node: the positions are the edges'.
            EXPECT_EQ(c.firstTo, (c.firstFrom + 1) % r.size());
            // bruteForce stores the lower edge first, so a match also requires firstFrom to be
            // below secondFrom. The set makes the order of the crossings irrelevant.
            found.insert({c.firstFrom, c.secondFrom});
        }
        EXPECT_EQ(found, expected) << "trial " << trial;
        crossed += expected.empty() ? 0 : 1;
        // Stops after the first ring that disagrees, so one cause does not fill the output; the
        // trial number identifies it.
        if (HasFailure())
            break;
    }
    // Guards against an empty success: if hardly any ring crossed itself, agreement would prove
    // little.
    EXPECT_GT(crossed, 500);
}

TEST(RingCrossings, RingsMeetUnlessApart)
{
    const PolyNodeVec survey = ring({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    struct Case {
        const char* label;
        PolyNodeVec other;
        bool meet;
    };
    // Meeting is about areas, not just edges: a ring inside the survey or around it counts
    // although no edges touch. Two nodes enclose nothing, and such a ring is reported as meeting
    // even though it lies far away.
    const Case cases[] = {
        {"inside", ring({{40, 40}, {60, 40}, {60, 60}, {40, 60}}), true},
        {"across the edge", ring({{90, 40}, {120, 40}, {120, 60}, {90, 60}}), true},
        {"touching the edge", ring({{100, 40}, {120, 40}, {120, 60}, {100, 60}}), true},
        {"around it", ring({{-10, -10}, {110, -10}, {110, 110}, {-10, 110}}), true},
        {"wholly outside", ring({{200, 40}, {220, 40}, {220, 60}, {200, 60}}), false},
        {"outside within its box", ring({{101, 101}, {120, 101}, {120, 120}}), false},
        {"no area", ring({{500, 500}, {600, 600}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Tested both ways round, since the answer must not depend on which ring comes first.
        EXPECT_EQ(ringsMeet(survey, c.other), c.meet);
        EXPECT_EQ(ringsMeet(c.other, survey), c.meet);
    }
}

}  // namespace
