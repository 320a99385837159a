#include "gui/plot/EditorObjectFinder.h"

#include "plotedit/PlotEditRecords.h"
#include "commondata/CommonModuleData.h"

#include <gtest/gtest.h>

using Gui::EditorObjectFinder;
using Gui::PlotObjectSummary;

namespace {

// A line of 41 shot points 25 apart along y = 0 from x = 0.
PreplotLine pointLine(int number)
{
    PreplotLine line;
    line.num = number;
    for (int k = 0; k <= 40; ++k) {
        PreplotPoint p;
        p.num = 1000 + k;
        p.E = 25.0 * k;
        line.points.push_back(p);
    }
    return line;
}

}  // namespace

TEST(EditorObjectFinderTest, ShotPointsFollowTheLinesReadAgain)
{
    Domain::CommonModuleData model("");
    model.sailLines = {pointLine(1001)};
    Gui::PlotObjectFilter filter{};
    filter[Domain::PLOT_SHOT_POINTS] = true;
    EditorObjectFinder finder;
    const auto found = [&](double E, double N) {
        PlotObjectSummary summary;
        finder.objectSummaryAt(model, E, N, filter, summary);
        return summary;
    };
    PlotObjectSummary at = found(260.0, 3.0);
    ASSERT_TRUE(at.found);
    EXPECT_EQ(at.E, 250.0);

    // Read again in place (same points, same ends, one moved): the window
    // says so and the moved point is found where it is now.
    model.sailLines[0].points[20].E = 700.0;
    model.sailLines[0].points[20].N = 300.0;
    finder.linesReloaded();
    at = found(701.0, 299.0);
    EXPECT_EQ(at.E, 700.0);
    EXPECT_EQ(at.N, 300.0);

    // A line added without a word is noticed all the same.
    PreplotLine second = pointLine(1002);
    for (PreplotPoint& p : second.points)
        p.N = 5000.0;
    model.sailLines.push_back(second);
    at = found(101.0, 4990.0);
    EXPECT_EQ(at.E, 100.0);
    EXPECT_EQ(at.N, 5000.0);

    // With shot points switched off no point is found.
    filter[Domain::PLOT_SHOT_POINTS] = false;
    EXPECT_FALSE(found(101.0, 4990.0).found);
}
