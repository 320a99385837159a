/*
 * Checks how a spread of sources and streamers becomes CMP line offsets, separations, warnings and
 * a bin width, and how survey polygons are offset and lengths, areas and extents summed. No
 * project is set on these models: the inputs are written straight into their fields. The order of
 * calls matters, since computeCMPLines fills the lines that computeBinWidth and
 * computeLineStatistics then build on.
 */
#include "commondata/CommonModuleData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Domain::CommonModuleData;

namespace {

// Replaces the sources, so that one model can be given several spreads in turn. Streamers get only
// a number and a separation: the expected offsets put 6 of them at 100 m from -250 to 250.
void setSpread(MarvolenProject& project, const std::vector<double>& sourceX, int streamers, double separation)
{
    project.vessel.sources.clear();
    for (std::size_t k = 0; k < sourceX.size(); ++k)
        project.vessel.sources.emplace_back(static_cast<int>(k + 1), sourceX[k], 0.0);
    project.vessel.streamers.resize(static_cast<std::size_t>(streamers));
    project.vessel.streamer_sep = separation;
}

}  // namespace

// firstOffset is the largest offset, as the lines are expected in descending order; separations
// holds the distinct gaps between neighbours.
struct CMPCase {
    const char* label;
    std::vector<double> sourceX;
    int streamers;
    double separation;
    std::size_t lines;
    double firstOffset;
    std::vector<double> separations;
    double binWidth;
};

TEST(CommonModuleDataCMPTest, CMPLinesSeparationsAndBinWidth)
{
    // The outermost streamer is at 250, so with the source at 12.5 its CMP line is at (250 + 12.5)
    // / 2 = 131.25. The next lines are at 118.75 and 81.25, hence the gaps 12.5 and 37.5. A single
    // line is expected to give its own offset as the separation and a bin width of 0.
    const CMPCase cases[] = {
        {"two sources, six streamers", {-12.5, 12.5}, 6, 100.0, 12, 131.25, {12.5, 37.5}, 12.5},
        {"one source at 0, one streamer", {0.0}, 1, 100.0, 1, 0.0, {0.0}, 0.0},
        {"one source at 25, one streamer", {25.0}, 1, 100.0, 1, 25.0, {25.0}, 0.0},
    };
    for (const CMPCase& c : cases) {
        SCOPED_TRACE(c.label);
        CommonModuleData model("");
        setSpread(model.project, c.sourceX, c.streamers, c.separation);
        model.computeCMPLines(true);
        model.computeBinWidth();
        ASSERT_EQ(model.cmpDefs.size(), c.lines);
        EXPECT_DOUBLE_EQ(model.cmpDefs.front().offset, c.firstOffset);
        // Not strictly descending, because duplicate lines stay in the list.
        for (std::size_t k = 1; k < model.cmpDefs.size(); ++k)
            EXPECT_GE(model.cmpDefs[k - 1].offset, model.cmpDefs[k].offset);
        EXPECT_EQ(model.cmpSeparations, c.separations);
        EXPECT_DOUBLE_EQ(model.project.bin_grid.bin_wid, c.binWidth);
        // Uneven spacing, meaning more than one separation, is what raises the warning in these
        // cases.
        const bool warned = model.hasWarnings();
        EXPECT_EQ(warned, c.separations.size() > 1);
    }
    CommonModuleData model("");
    setSpread(model.project, {-12.5, 12.5}, 6, 100.0);
    model.computeCMPLines(false);
    EXPECT_EQ(model.warnings(),
              (std::vector<std::string>{"The following CMP separations are computed:", "12.5", "37.5"}));

    // A width entered by hand stays.
    model.project.bin_grid.bin_wid_calc_mode = 1;
    model.project.bin_grid.bin_wid = 7.0;
    model.computeBinWidth();
    EXPECT_EQ(model.project.bin_grid.bin_wid, 7.0);
}

TEST(CommonModuleDataCMPTest, DuplicateCMPLinesAreWarnedAbout)
{
    CommonModuleData brief("");
    // Streamers at 50 and -50 with sources at 0 and 100 give the offsets 25, -25, 75 and 25. One
    // pair coincides and counts as 2, one for each of its lines.
    setSpread(brief.project, {0.0, 100.0}, 2, 100.0);
    brief.computeCMPLines(false);
    EXPECT_EQ(brief.cmpDefs.size(), 4u);
    EXPECT_EQ(brief.warnings().front(), "2 duplicate CMP lines are computed:");

    CommonModuleData detailed("");
    setSpread(detailed.project, {0.0, 100.0}, 2, 100.0);
    detailed.computeCMPLines(true);
    const std::vector<std::string> warnings = detailed.warnings();
    ASSERT_GE(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "The following duplicate CMP lines are computed:");
    EXPECT_EQ(warnings[1], "Streamer 1 source 1 CMP offset from sail line 25");
    EXPECT_EQ(warnings[2], "Streamer 2 source 2 CMP offset from sail line 25");

    // Offset 50 three times (pairs a-b, a-c, b-c), 100 and 0 twice each.
    CommonModuleData three("");
    // Each coinciding pair counts twice: three pairs at 50 and one each at 100 and 0 make 5 pairs,
    // hence 10.
    setSpread(three.project, {0.0, 100.0, 200.0}, 3, 100.0);
    three.computeCMPLines(false);
    EXPECT_EQ(three.warnings().front(), "10 duplicate CMP lines are computed:");
}

// A spread of 100,000 streamers and two sources: every CMP line defined,
// and the repeats of another spread still found (the check is one pass;
// the pairwise one took some 20 s here).
TEST(CommonModuleDataCMPTest, AHundredThousandStreamersAreDefinedAtOnce)
{
    CommonModuleData model("");
    setSpread(model.project, {-12.5, 12.5}, 100000, 100.0);
    model.computeCMPLines(false);
    EXPECT_EQ(model.cmpDefs.size(), 200000u);
    // Still told: the two sources 100 m apart put every other CMP line on
    // the next streamer's.
    setSpread(model.project, {0.0, 100.0}, 100000, 100.0);
    // Leaves front() to the second run's warnings.
    model.clearWarnings();
    model.computeCMPLines(false);
    EXPECT_EQ(model.warnings().front(), std::to_string(2 * 99999) + " duplicate CMP lines are computed:");
}

TEST(CommonModuleDataCMPTest, LineSurveysHaveNoCMPLines)
{
    for (int surveyType : {1, 2}) {
        CommonModuleData model("");
        model.project.general.survey_type = surveyType;
        // A leftover line, to show that the call empties the list for these survey types instead
        // of just returning.
        model.cmpDefs.push_back({1, 1, 5.0});
        model.computeCMPLines(true);
        EXPECT_TRUE(model.cmpDefs.empty());
        EXPECT_FALSE(model.hasWarnings());
    }
}

TEST(CommonModuleDataCMPTest, SurveyOffsetIsAppliedOnceAndTakenOff)
{
    CommonModuleData model("");
    model.surveyPolygon.addNode(100.0, 200.0);
    model.surveyPolygon.resetAdjustedNodes();
    model.exclusionPolygons.resize(1);
    model.exclusionPolygons[0].addNode(0.0, 0.0);
    model.project.survey_offset = {true, false, 10.0, 90.0};
    model.applySurveyOffset();
    // Applying again must not add up: 10 m towards 90 degrees puts x at 110, not 120, and leaves y
    // alone.
    model.applySurveyOffset();
    EXPECT_NEAR(model.surveyPolygon.nodes[0].x, 110.0, 1e-9);
    EXPECT_NEAR(model.surveyPolygon.nodes[0].y, 200.0, 1e-9);
    EXPECT_NEAR(model.surveyPolygon.adjusted_nodes[0].x, 110.0, 1e-9);
    EXPECT_EQ(model.exclusionPolygons[0].nodes[0].x, 0.0);

    model.project.survey_offset.apply_to_survey_polygon = false;
    // With the offset switched off, the same call takes the earlier 10 m out again and resets the
    // distance the polygon remembers.
    model.applySurveyOffset();
    EXPECT_NEAR(model.surveyPolygon.nodes[0].x, 100.0, 1e-9);
    EXPECT_EQ(model.surveyPolygon.offset_distance, 0.0);
}

TEST(CommonModuleDataCMPTest, StatisticsAndExtent)
{
    CommonModuleData model("");
    setSpread(model.project, {-12.5, 12.5}, 1, 100.0);
    model.computeCMPLines(false);
    // The y argument is worked out before the node is added, so the first two nodes get 0 and the
    // last two 50: a rectangle of 100 by 50, area 5000.
    for (double x : {0.0, 100.0, 100.0, 0.0})
        model.surveyPolygon.addNode(x, model.surveyPolygon.numNodes() < 2 ? 0.0 : 50.0);
    model.exclusionPolygons.resize(2);
    model.sailLines.resize(1);
    PreplotLineSegment segment;
    segment.E1 = -20.0;
    segment.N1 = 10.0;
    segment.E2 = 30.0;
    segment.N2 = 70.0;
    segment.grid_len = 1000.0;
    segment.ellip_len = 999.5;
    // Two segments make 2000 m of sail line. Two sources and one streamer make two CMP lines, so
    // the CMP totals are 2 x 2000 = 4000 and 2 x 1999 = 3998.
    model.sailLines[0].segments.assign(2, segment);
    model.computeLineStatistics();
    EXPECT_EQ(model.sailLineGridLength, 2000.0);
    EXPECT_EQ(model.cmpLineGridLength, 4000.0);
    EXPECT_EQ(model.cmpLineEllipsoidalLength, 3998.0);
    // The survey polygon comes first, then one entry for each exclusion polygon, 0 for those
    // without nodes.
    EXPECT_EQ(model.surveyPolygonAreas, (std::vector<double>{5000.0, 0.0, 0.0}));
    EXPECT_EQ(model.fullFoldAreas, (std::vector<double>{0.0}));

    // No bin grid transformation: only nodes and line ends.
    const Utils::XYSeriesStats extent = model.dataExtent();
    // The west and north limits come from the segment, the east and south ones from the polygon,
    // so both sources must be taken in.
    EXPECT_EQ(extent.minX(), -20.0);
    EXPECT_EQ(extent.maxX(), 100.0);
    EXPECT_EQ(extent.minY(), 0.0);
    EXPECT_EQ(extent.maxY(), 70.0);
}

// The setup form saves Manual for OBN; a project file that keeps Automatic
// gets the bin width it gives, not one from the CMP spread (0 with the
// sources OBN projects have).
TEST(CommonModuleDataCMPTest, OBNBinWidthIsTheOneGivenWhateverTheMode)
{
    // One source and one streamer give a single CMP line, so type 0 replaces the 25 by 0 while
    // type 2 keeps it.
    for (const int surveyType : {0, 2}) {
        SCOPED_TRACE(surveyType);
        CommonModuleData model("");
        setSpread(model.project, {0.0}, 1, 100.0);
        model.project.general.survey_type = surveyType;
        model.project.bin_grid.bin_wid_calc_mode = 0;
        model.project.bin_grid.bin_wid = 25.0;
        model.computeCMPLines(false);
        model.computeBinWidth();
        EXPECT_DOUBLE_EQ(model.project.bin_grid.bin_wid, surveyType == 2 ? 25.0 : 0.0);
    }
}
