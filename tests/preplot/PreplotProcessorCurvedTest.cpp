#include "preplot/PreplotProcessorCurved.h"

#include "PreplotTestSupport.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotProcessor.h"
#include "preplot/PreplotShotProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using PreplotTest::lineProject;
using PreplotTest::MemoryLog;

namespace {

class CurvedTest : public ::testing::Test {
protected:
    CurvedTest() : data(folder.path("survey.mvprj"), "")
    {
        data.project = lineProject(folder, 5);
        GeometryParms& g = data.project.geometry;
        g.spiral_E0 = 500000;
        g.spiral_N0 = 6000000;
        g.spiral_max_radius = 1000;
        data.project.line_name.name = "C1";
    }

    bool compute()
    {
        processor = Domain::PreplotProcessor::createProcessor(&data, &log.logger);
        return processor && processor->compute();
    }

    const PreplotLine& line() const { return data.sailLines.at(0); }

    double radiusOf(double E, double N) const
    {
        return std::hypot(E - data.project.geometry.spiral_E0, N - data.project.geometry.spiral_N0);
    }

    TestSupport::TempFolder folder;
    MemoryLog log;
    Domain::PreplotData data;
    std::unique_ptr<Domain::PreplotProcessor> processor;
};

TEST_F(CurvedTest, FactoryPicksTheProcessorBySurveyType)
{
    for (int type : {4, 5, 6}) {
        data.project.general.survey_type = type;
        auto p = Domain::PreplotProcessor::createProcessor(&data, nullptr);
        EXPECT_NE(dynamic_cast<Domain::PreplotProcessorCurved*>(p.get()), nullptr) << type;
    }
    data.project.general.survey_type = 1;
    EXPECT_NE(Domain::PreplotProcessor::createProcessor(&data, nullptr), nullptr);
    for (int type : {7, -1}) {
        data.project.general.survey_type = type;
        EXPECT_EQ(Domain::PreplotProcessor::createProcessor(&data, nullptr), nullptr) << type;
    }
}

TEST_F(CurvedTest, CircleHasWholeIntervalsAndNoRepeatedShot)
{
    struct Case {
        double R;
        double adjusted;
        std::size_t chords;
        bool logged;
    };
    const std::vector<Case> cases = {
        {1000, 998.6973, 250, true},
        // 2 pi R = 3191.9, remainder 16.9 above P / 2: rounded up to 128 intervals.
        {508, 509.2958, 127, true},
        // Already 40 whole intervals.
        {1000 / (2 * std::numbers::pi), 159.15494, 39, false},
    };
    for (const Case& c : cases) {
        data.project.geometry.spiral_max_radius = c.R;
        MemoryLog fresh;
        processor = Domain::PreplotProcessor::createProcessor(&data, &fresh.logger);
        ASSERT_TRUE(processor->compute());
        EXPECT_NEAR(data.project.geometry.spiral_max_radius, c.adjusted, 1e-4) << c.R;
        EXPECT_EQ(fresh.contains("Radius adjusted for SP interval"), c.logged) << c.R;
        ASSERT_EQ(line().segments.size(), c.chords) << c.R;
        EXPECT_EQ(line().name, "C1");
        EXPECT_EQ(line().segments.front().fsp, 1001);
        EXPECT_EQ(line().segments.back().lsp, 1001 + static_cast<double>(c.chords));
        const PreplotLineSegment& first = line().segments.front();
        const PreplotLineSegment& last = line().segments.back();
        // The last shot lies one interval of arc short of the first.
        EXPECT_GT(std::hypot(last.E2 - first.E1, last.N2 - first.N1), 20.0) << c.R;
        for (const PreplotLineSegment& s : line().segments) {
            EXPECT_NEAR(radiusOf(s.E2, s.N2), data.project.geometry.spiral_max_radius, 1e-6);
            EXPECT_NEAR(s.grid_len, 25.0, 0.1);
        }
        data.project.geometry.spiral_max_radius = c.R;
    }
}

TEST_F(CurvedTest, ARemainderOfHalfAnIntervalRoundsUp)
{
    data.project.geometry.spiral_max_radius = (100 * 25.0 + 12.5) / (2 * std::numbers::pi);
    ASSERT_TRUE(compute());
    EXPECT_NEAR(2 * std::numbers::pi * data.project.geometry.spiral_max_radius, 101 * 25.0, 1e-6);
}

TEST_F(CurvedTest, DirectionAndStartAzimuth)
{
    data.project.geometry.spiral_max_radius = 1000 * 25 / (2 * std::numbers::pi);
    data.project.geometry.spiral_azimuth = 90;
    ASSERT_TRUE(compute());
    // Starts due east of the centre; clockwise the next point is south of it.
    EXPECT_NEAR(line().segments[0].E1 - 500000, data.project.geometry.spiral_max_radius, 1e-6);
    EXPECT_LT(line().segments[0].N2, 6000000);
    data.project.geometry.spiral_dir = true;
    ASSERT_TRUE(compute());
    EXPECT_GT(line().segments[0].N2, 6000000);
}

TEST_F(CurvedTest, SpiralShrinksTurnByTurnUntilBelowItsLimit)
{
    data.project.general.survey_type = 4;
    GeometryParms& g = data.project.geometry;
    struct Case {
        double R, S, Rmin, limit;
    };
    for (const Case& c : std::vector<Case>{{500, 100, 0, 100}, {500, 100, 250, 250}}) {
        g.spiral_max_radius = c.R;
        g.spiral_spacing = c.S;
        g.spiral_min_radius = c.Rmin;
        ASSERT_TRUE(compute());
        EXPECT_FALSE(log.contains("Radius adjusted for SP interval"));
        EXPECT_EQ(g.spiral_max_radius, c.R);
        const auto& segments = line().segments;
        ASSERT_GT(segments.size(), 10u);
        double previous = c.R;
        for (std::size_t k = 0; k + 1 < segments.size(); ++k) {
            const double r = radiusOf(segments[k].E2, segments[k].N2);
            EXPECT_LT(r, previous);
            EXPECT_GE(r, c.limit) << k;
            previous = r;
        }
        EXPECT_LT(radiusOf(segments.back().E2, segments.back().N2), c.limit);
        for (std::size_t k = 1; k < segments.size(); ++k)
            EXPECT_EQ(segments[k].fsp, segments[k - 1].lsp);
    }
}

TEST_F(CurvedTest, CoilTurnsMoveTowardsTheEndCentre)
{
    data.project.general.survey_type = 6;
    GeometryParms& g = data.project.geometry;
    g.spiral_max_radius = 1000 * 25 / (2 * std::numbers::pi) / 4;  // 250 intervals a turn
    g.spiral_coil_spacing = 100;
    g.spiral_E1 = g.spiral_E0 + 350;
    g.spiral_N1 = g.spiral_N0;
    ASSERT_TRUE(compute());
    const auto& segments = line().segments;
    const double R = g.spiral_max_radius;
    // Three turns of 250 points: centres C0, C0 + K, C0 + 2K (east).
    // Each turn builds 249 chords; a later turn's first chord comes over from
    // the previous circle.
    ASSERT_EQ(segments.size(), 3u * 249u);
    EXPECT_NEAR(segments[0].N1 - g.spiral_N0, R, 1e-6);  // abeam of C0, left of the eastward track
    for (int turn = 0; turn < 3; ++turn) {
        const PreplotLineSegment& s = segments[static_cast<std::size_t>(turn * 250 + 100)];
        EXPECT_NEAR(std::hypot(s.E2 - (g.spiral_E0 + 100.0 * turn), s.N2 - g.spiral_N0), R, 1e-6) << turn;
    }
    EXPECT_EQ(segments.back().lsp, 1001 + static_cast<double>(segments.size()));

    g.spiral_dir = true;
    ASSERT_TRUE(compute());
    EXPECT_NEAR(line().segments[0].N1 - g.spiral_N0, -R, 1e-6);
}

TEST_F(CurvedTest, InputsThatWouldNeverEndAreRefused)
{
    GeometryParms& g = data.project.geometry;
    data.project.general.survey_type = 6;
    g.spiral_coil_spacing = 0;
    g.spiral_E1 = g.spiral_E0 + 500;
    EXPECT_FALSE(compute());
    EXPECT_FALSE(processor->hasErrors());
    EXPECT_TRUE(data.sailLines.empty());

    g.spiral_coil_spacing = 100;
    g.spiral_E1 = g.spiral_E0;
    g.spiral_N1 = g.spiral_N0;
    EXPECT_FALSE(compute());
    EXPECT_EQ(processor->errorsText(), "Coil end centre must differ from its start centre\n");

    data.project.general.survey_type = 4;
    g.spiral_spacing = 0;
    EXPECT_FALSE(compute());
    EXPECT_EQ(processor->errorsText(), "Spiral spacing must be a positive number\n");

    // A spiral whose turns come down to one interval stops there, well
    // before its limit of 1.
    g.spiral_spacing = 1;
    g.spiral_max_radius = 40;
    g.spiral_min_radius = 0;
    ASSERT_TRUE(compute());
    ASSERT_FALSE(line().segments.empty());
    EXPECT_GT(radiusOf(line().segments.back().E2, line().segments.back().N2), 1.0);
}

TEST_F(CurvedTest, AbortKeepsTheChordsBuiltSoFar)
{
    processor = Domain::PreplotProcessor::createProcessor(&data, nullptr);
    processor->setAborted();
    ASSERT_TRUE(processor->compute());
    ASSERT_EQ(data.sailLines.size(), 1u);
    EXPECT_TRUE(data.sailLines[0].segments.empty());
}

}  // namespace
