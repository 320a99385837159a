/*
 * Checks an index over survey points against a plain scan of the same points, so for generated
 * data the scan supplies the right answer. The first test builds one index over generated and
 * hand-placed lines and compares line, point and distance for each query. The second covers lists
 * without points, points in one place, and the check whether a list is still the one the index was
 * built from. A list has to go through build() before nearest() can be expected to find anything
 * in it.
 */
#include "plotedit/ShotPointIndex.h"

#include "projectdb/PreplotLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

using Domain::ShotPointIndex;

namespace {

// The other fields mean something only when found is true. line is a position in the list and
// point a position within that line, both counted from zero.
struct Nearest {
    bool found = false;
    std::size_t line = 0;
    std::size_t point = 0;
    double distance = 0.0;
};

// Every point in order, the first of equally near ones kept: what the index
// must answer.
Nearest bruteForce(const std::vector<PreplotLine>& lines, double E, double N)
{
    Nearest best;
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (std::size_t k = 0; k < lines[l].points.size(); ++k) {
            const PreplotPoint& p = lines[l].points[k];
            const double d = std::sqrt((p.E - E) * (p.E - E) + (p.N - N) * (p.N - N));
            // A NaN in the point or in the query makes d NaN, which is dropped here, so a NaN
            // query ends with found still false. The strict comparison is what leaves an earlier
            // point in place on a tie.
            if (std::isfinite(d) && (!best.found || d < best.distance))
                best = {true, l, k, d};
        }
    return best;
}

Nearest indexed(const ShotPointIndex& index, double E, double N)
{
    Nearest answer;
    answer.found = index.nearest(E, N, answer.line, answer.point, answer.distance);
    return answer;
}

PreplotLine lineOf(std::vector<std::pair<double, double>> positions)
{
    PreplotLine line;
    for (const auto& [e, n] : positions) {
        PreplotPoint p;
        p.E = e;
        p.N = n;
        line.points.push_back(p);
    }
    return line;
}

}  // namespace

TEST(ShotPointIndexTest, AnswersAsAScanOfEveryPointWould)
{
    // Clustered lines of a survey with gaps between the clusters, a point
    // repeated on two lines, a line without points and one point without a
    // position.
    std::mt19937 random(7);
    // The fixed seed repeats the same draws on each run, but the standard leaves the
    // distribution's algorithm to the library, so positions may differ between platforms. That is
    // why no jittered position is written down as an expected value.
    std::uniform_real_distribution<double> jitter(-3.0, 3.0);
    std::vector<PreplotLine> lines;
    for (int l = 0; l < 40; ++l) {
        std::vector<std::pair<double, double>> positions;
        const double base = l < 20 ? 0.0 : 50000.0;
        for (int k = 0; k < 200; ++k)
            positions.emplace_back(base + 25.0 * k + jitter(random), 6000000.0 + 100.0 * l + jitter(random));
        lines.push_back(lineOf(positions));
    }
    lines.push_back(PreplotLine());
    lines.push_back(lineOf({{1000.0, 6000500.0}, {std::numeric_limits<double>::quiet_NaN(), 6000500.0}}));
    lines.push_back(lineOf({{1000.0, 6000500.0}}));  // the same place again: the first one wins
    ShotPointIndex index;
    index.build(lines);
    ASSERT_TRUE(index.matches(lines));

    std::uniform_real_distribution<double> east(-20000.0, 80000.0);
    std::uniform_real_distribution<double> north(5990000.0, 6010000.0);
    std::vector<std::pair<double, double>> queries = {{1000.0, 6000500.0},   // on the repeated point
                                                      {1000.0, 6000512.5},   // beside it
                                                      {-1.0e7, 6000000.0},   // far outside each way
                                                      {1.0e7, 6000000.0},
                                                      {30000.0, 1.0e8},
                                                      {30000.0, 6001000.0}};  // in the gap
    for (int k = 0; k < 500; ++k)
        queries.emplace_back(east(random), north(random));
    for (const auto& [e, n] : queries) {
        const Nearest expected = bruteForce(lines, e, n);
        const Nearest got = indexed(index, e, n);
        ASSERT_TRUE(got.found) << e << " " << n;
        EXPECT_EQ(got.line, expected.line) << e << " " << n;
        EXPECT_EQ(got.point, expected.point) << e << " " << n;
        // Exact equality is intended: the index has to arrive at the same double as the scan's
        // square root of summed squares. A formula that rounds differently in the last bit can
        // fail here.
        EXPECT_EQ(got.distance, expected.distance) << e << " " << n;
    }
    const Nearest repeated = indexed(index, 1000.0, 6000500.0);
    EXPECT_EQ(repeated.line, 41u);
    EXPECT_EQ(repeated.distance, 0.0);
}

TEST(ShotPointIndexTest, NoPointsNoAnswerAndReshapedListsAreNoticed)
{
    ShotPointIndex index;
    std::size_t line = 0;
    std::size_t point = 0;
    double distance = 0.0;
    EXPECT_FALSE(index.nearest(0.0, 0.0, line, point, distance));
    std::vector<PreplotLine> lines(3);
    EXPECT_FALSE(index.matches(lines));  // never built
    index.build(lines);
    // A list can match without holding a single point: matching concerns the list that was built,
    // not whether nearest() has an answer.
    EXPECT_TRUE(index.matches(lines));
    EXPECT_FALSE(index.nearest(0.0, 0.0, line, point, distance));

    // One point: found from anywhere, also with every point in one place.
    lines = {lineOf({{5.0, 5.0}, {5.0, 5.0}})};
    // Both points coincide, so the extent of the data is zero in each direction, and the tie must
    // go to point 0.
    index.build(lines);
    ASSERT_TRUE(index.nearest(-100.0, 300.0, line, point, distance));
    EXPECT_EQ(point, 0u);
    EXPECT_FALSE(index.nearest(std::numeric_limits<double>::quiet_NaN(), 0.0, line, point, distance));

    // What matches() notices.
    lines = {lineOf({{0.0, 0.0}, {10.0, 0.0}}), lineOf({{0.0, 10.0}, {10.0, 10.0}})};
    index.build(lines);
    struct Change {
        const char* what;
        void (*apply)(std::vector<PreplotLine>&);
    };
    // The first three cases alter a count. The fourth keeps counts and values but moves the points
    // to another buffer, since the copy is made while the old one still exists. The last changes
    // one easting in place from 10 to 11, so neither a count nor an address reveals it.
    const Change changes[] = {
        {"line added", [](std::vector<PreplotLine>& l) { l.push_back(PreplotLine()); }},
        {"line removed", [](std::vector<PreplotLine>& l) { l.pop_back(); }},
        {"point added", [](std::vector<PreplotLine>& l) { l[0].points.push_back(PreplotPoint()); }},
        {"points replaced", [](std::vector<PreplotLine>& l) { l[1].points = std::vector<PreplotPoint>(l[1].points); }},
        {"end moved", [](std::vector<PreplotLine>& l) { l[1].points.back().E = 11.0; }},
    };
    for (const Change& change : changes) {
        std::vector<PreplotLine> changed = lines;
        // Built from the copy itself, because copying the list gives its points new buffers and an
        // index built from the original would not match it.
        index.build(changed);
        ASSERT_TRUE(index.matches(changed)) << change.what;
        change.apply(changed);
        EXPECT_FALSE(index.matches(changed)) << change.what;
    }
    index.clear();
    EXPECT_FALSE(index.matches(lines));
}
