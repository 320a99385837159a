#include "preplot/PreplotShotProcessor.h"

#include "PreplotTestSupport.h"
#include "commondata/CommonModuleData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using PreplotTest::lineProject;

namespace {

// A segment heading grid north from (1000, 5000).
PreplotLineSegment northSegment(double fsp, double lsp, double interval, double inc)
{
    PreplotLineSegment s;
    s.fsp = fsp;
    s.lsp = lsp;
    s.num_sp = static_cast<std::int32_t>((lsp - fsp) / inc) + 1;
    s.E1 = 1000.0;
    s.N1 = 5000.0;
    s.E2 = 1000.0;
    s.N2 = 5000.0 + (s.num_sp - 1) * interval;
    s.grid_len = s.N2 - s.N1;
    return s;
}

std::vector<double> numbers(const std::vector<PreplotPoint>& points)
{
    std::vector<double> result;
    for (const PreplotPoint& p : points)
        result.push_back(p.num);
    return result;
}

class ShotProcessorTest : public ::testing::Test {
protected:
    ShotProcessorTest() : model("") { model.project = lineProject(folder); }
    TestSupport::TempFolder folder;
    Domain::CommonModuleData model;
};

TEST_F(ShotProcessorTest, SegmentWalkStopsBeforeTheSegmentEnd)
{
    struct Case {
        int outputInterval;
        double fsp, lsp, inc;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {1, 1001, 1005, 1, {1001, 1002, 1003, 1004}},
        {2, 1001, 1005, 1, {1001, 1003}},
        // Half steps keep every shot before the end (a fixed margin of 1.0
        // would drop 101.5).
        {1, 100, 102, 0.5, {100, 100.5, 101, 101.5}},
        {0, 1001, 1005, 1, {1001}},
        {1, 1001, 1001, 1, {1001}},
    };
    for (const Case& c : cases) {
        model.project.shot_points.inc = c.inc;
        model.project.shot_points.first_num = c.fsp;
        PreplotShotProcessor shots(&model, c.outputInterval);
        EXPECT_EQ(numbers(shots.segmentShots(northSegment(c.fsp, c.lsp, 25.0, c.inc))), c.expected)
            << "interval " << c.outputInterval << " inc " << c.inc;
    }
}

TEST_F(ShotProcessorTest, FillLineShotsWalksEverySegmentAndAddsTheLineEnd)
{
    PreplotLine line;
    line.segments.push_back(northSegment(1001, 1005, 25.0, 1));
    PreplotLineSegment second = northSegment(1005, 1007, 25.0, 1);
    second.N1 = line.segments[0].N2;
    second.N2 = second.N1 + 50.0;
    line.segments.push_back(second);
    PreplotShotProcessor shots(&model, 1);
    shots.fillLineShots(line);
    EXPECT_EQ(numbers(line.points), (std::vector<double>{1001, 1002, 1003, 1004, 1005, 1006, 1007}));
    ASSERT_EQ(line.points.size(), 7u);
    for (std::size_t i = 0; i < line.points.size(); ++i) {
        EXPECT_NEAR(line.points[i].E, 1000.0, 1e-9);
        EXPECT_NEAR(line.points[i].N, 5000.0 + 25.0 * static_cast<double>(i), 1e-9);
    }

    PreplotShotProcessor starts(&model, 0);
    starts.fillLineShots(line);
    EXPECT_EQ(numbers(line.points), (std::vector<double>{1001, 1005, 1007}));

    PreplotLine empty;
    empty.points.resize(3);
    starts.fillLineShots(empty);
    EXPECT_TRUE(empty.points.empty());
}

TEST_F(ShotProcessorTest, InfillLinesAreNumberedFrom1001)
{
    PreplotLine line;
    line.type = LINE_TYPE_INFILL;
    line.segments.push_back(northSegment(1, 4, 25.0, 1));
    PreplotShotProcessor shots(&model, 1);
    shots.fillLineShots(line);
    EXPECT_EQ(numbers(line.points), (std::vector<double>{1001, 1002, 1003, 1004}));
}

TEST_F(ShotProcessorTest, SourcesFireInTurnFromTheFirstNumber)
{
    model.project.vessel.sources = {{0, -25.0, 0.0}, {1, 0.0, 0.0}, {2, 25.0, 0.0}};
    PreplotShotProcessor shots(&model, 1);
    const std::vector<std::pair<double, int>> cases = {{1001, 0}, {1002, 1}, {1003, 2}, {1004, 0}, {1000, 2}};
    for (const auto& [sp, source] : cases) {
        shots.selectSource(sp);
        EXPECT_EQ(shots.currentSource(), source) << sp;
        EXPECT_EQ(shots.makeShotPoint(sp, 0, 0, 0, 0).src_id, source) << sp;
    }
}

TEST_F(ShotProcessorTest, SourceOffsetsMoveTheShotToItsSource)
{
    model.project.vessel.sources = {{7, 25.0, -10.0}};
    model.project.shot_points.record_type = 1;
    PreplotShotProcessor shots(&model, 1);
    PreplotLine line;
    line.segments.push_back(northSegment(1001, 1002, 25.0, 1));
    shots.fillLineShots(line);
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_NEAR(line.points[0].E, 1025.0, 1e-9);
    EXPECT_NEAR(line.points[0].N, 4990.0, 1e-9);
    EXPECT_EQ(line.points[0].src_id, 7);

    // Source records without walked shots stay on the line.
    PreplotShotProcessor starts(&model, 0);
    starts.fillLineShots(line);
    EXPECT_NEAR(line.points[0].E, 1000.0, 1e-9);
    shots.setSourceOffsetFlag(false);
    shots.fillLineShots(line);
    EXPECT_NEAR(line.points[0].E, 1000.0, 1e-9);
}

TEST_F(ShotProcessorTest, ReversedLinesOfA4DBaseWalkDownwards)
{
    model.project.general.survey_type = 0;
    model.project.general.is_4d_base = true;
    PreplotLine line;
    line.reversed = true;
    PreplotLineSegment s = northSegment(1005, 1001, 25.0, 1);
    s.num_sp = 5;
    s.N2 = s.N1 + 100.0;
    line.segments.push_back(s);
    PreplotShotProcessor shots(&model, 1);
    shots.fillLineShots(line);
    EXPECT_EQ(numbers(line.points), (std::vector<double>{1005, 1004, 1003, 1002, 1001}));
}

TEST_F(ShotProcessorTest, DitheringDrawsFromItsOwnGeneratorSeededOne)
{
    DitherRandom random;
    std::vector<std::uint32_t> draws;
    for (std::uint32_t sp = 1001; sp <= 1005; ++sp) {
        random.setSeed(random.next(sp));
        draws.push_back(random.next(100));
    }
    EXPECT_EQ(draws, (std::vector<std::uint32_t>{97, 59, 62, 49, 13}));

    model.project.shot_points.dithering = true;
    model.project.shot_points.output_interval = 1;
    model.project.shot_points.record_type = 1;
    model.project.shot_points.dither_range = 5.0;
    ASSERT_TRUE(model.project.isDitheringActive());
    PreplotLine line;
    line.segments.push_back(northSegment(1000, 1006, 25.0, 1));
    PreplotShotProcessor shots(&model, 1);
    shots.fillLineShots(line);
    ASSERT_EQ(line.points.size(), 7u);
    EXPECT_NEAR(line.points[0].N, 5000.0, 1e-9);
    for (std::size_t i = 1; i <= 5; ++i) {
        const double delta = (draws[i - 1] / 50.0 - 1.0) * 5.0;
        EXPECT_NEAR(line.points[i].N, 5000.0 + 25.0 * static_cast<double>(i) + delta, 1e-9) << i;
        EXPECT_NEAR(line.points[i].E, 1000.0, 1e-9);
    }
    // A second processor walks the same line to the same positions.
    PreplotLine again = line;
    PreplotShotProcessor writer(&model, 1);
    writer.fillLineShots(again);
    for (std::size_t i = 0; i < line.points.size(); ++i)
        EXPECT_EQ(again.points[i].N, line.points[i].N);
}

}  // namespace
