/*
 * Checks how the plot's layer settings become a tree, a filter and status texts, without opening a
 * window. The layer tests fill a CommonModuleData or a MarvolenProject by hand, call the functions
 * of PlotLayers and compare whole results with literal lists, so a moved or renamed layer fails as
 * surely as a lost one. The status tests pass one StatusText through several calls in turn: the
 * update functions write into it and mainPanelTexts then arranges what it holds. Because it is
 * reused, a text left over from an earlier call shows up in the later checks.
 */
#include "gui/plot/PlotLayers.h"

#include "gui/plot/PlotImageDefinitions.h"
#include "gui/plot/PlotStatusTexts.h"
#include "obn/OBNModuleData.h"
#include "project/PlotLayerFlags.h"
#include "commondata/CommonModuleData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Gui;

namespace {

// "Name[caption]: child, child[caption]".
std::vector<std::string> describe(const std::vector<LayerTreeNode>& nodes)
{
    std::vector<std::string> out;
    for (const LayerTreeNode& node : nodes) {
        std::string text = node.name + (node.caption.empty() ? "" : "[" + node.caption + "]") + ":";
        for (const LayerTreeChild& child : node.children)
            text += " " + child.key + (child.caption.empty() ? "" : "[" + child.caption + "]") + ",";
        out.push_back(text);
    }
    return out;
}

// The nodes lie on a parabola, so no three are in a line: polygonOf(3) gives (0,0), (1,1) and
// (2,4), a polygon with a real area. Zero nodes give an empty polygon.
PreplotPolygon polygonOf(int nodes)
{
    PreplotPolygon polygon;
    for (int k = 0; k < nodes; ++k)
        polygon.addNode(k, k * k);
    return polygon;
}

}  // namespace

TEST(PlotLayersTest, FlagRowsFollowTheStoredOrder)
{
    const std::vector<LayerFlagRow>& rows = layerFlagRows();
    ASSERT_EQ(rows.size(), 56u);
    // 56 bytes for 56 rows means one byte per flag and no padding, which lets the loop use the
    // row's index as a byte offset. A flag added to the struct without a row, or the reverse,
    // stops the test here.
    ASSERT_EQ(sizeof(PlotLayerFlags), 56u);
    PlotLayerFlags flags;
    const char* base = reinterpret_cast<const char*>(&flags);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(reinterpret_cast<const char*>(&(flags.*rows[k].flag)) - base, static_cast<long>(k)) << k;
        // Only rows of the SubLayer kind carry a sub-layer name, so code that reads the name has
        // to look at the kind first, or it may meet a null pointer.
        EXPECT_EQ(rows[k].kind == LayerFlagRow::SubLayer, rows[k].subLayer != nullptr) << k;
    }
    EXPECT_EQ(rows[10].subLayer, std::string(PlotNames::SP));
    EXPECT_EQ(rows[38].subLayer, std::string(PlotNames::SOURCE_MANUAL));
    EXPECT_EQ(rows[55].layer, std::string(PlotNames::USER_CONTENT));
}

TEST(PlotLayersTest, TreeNodesPerSurveyType)
{
    struct Case {
        int type;
        bool fourD;
        int exclusions;  // geometry entries and model perimeters
        std::vector<std::string> expected;
    };
    const std::string userContent = "User Content: Points of Interest,";
    const std::string binGrid = "Bin Grid: Outline, Grid Lines, Labels,";
    // The survey type decides more than the polygons do: with one exclusion, type 1 gains a
    // Perimeters node and type 4 does not. Bin Grid is expected for types 0 and 3 and absent for 1
    // and 4.
    const std::vector<Case> cases = {
        {0, false, 1,
         {"Perimeters: Survey Perimeter, Survey Perimeter (adjusted), Exclusion Perimeter, Exclusion Perimeter "
          "(adjusted), FF Perimeter,",
          "Preplot: Sail Lines, CMP Lines, Line Labels, SP, SP Labels, Connect SP,", binGrid, userContent}},
        {0, true, 0,
         {"Perimeters: Survey Perimeter, Survey Perimeter (adjusted), FF Perimeter,",
          "Preplot: Sail Lines (forward), Sail Lines (reverse), CMP Lines (forward), CMP Lines (reverse), Line "
          "Labels, SP, SP Labels, Connect SP,",
          binGrid, userContent}},
        {3, false, 0,
         {"Perimeters: Survey Perimeter, Survey Perimeter (adjusted),",
          "Preplot: Sail Lines, CMP Lines, Line Labels, SP, SP Labels, Connect SP,", binGrid, userContent}},
        {1, false, 0, {"Preplot: Sail Lines, Sail Lines (adjusted), Line Labels, SP, SP Labels, Connect SP,", userContent}},
        {1, false, 1,
         {"Perimeters: Exclusion Perimeter, Exclusion Perimeter (adjusted),",
          "Preplot: Sail Lines, Sail Lines (adjusted), Line Labels, SP, SP Labels, Connect SP,", userContent}},
        {4, false, 1, {"Preplot: Sail Lines, Sail Lines (adjusted), Line Labels, SP, SP Labels, Connect SP,", userContent}},
    };
    for (const Case& c : cases) {
        Domain::CommonModuleData model("");
        model.project.general.survey_type = c.type;
        model.project.general.is_4d_base = c.fourD;
        // Both the project's file entries and the model's polygons get the same count, as
        // hasPolygonLayer sees the project alone while layerTreeNodes gets the whole model.
        model.project.geometry.excl_polyfile_parms.resize(static_cast<std::size_t>(c.exclusions));
        model.exclusionPolygons.resize(static_cast<std::size_t>(c.exclusions), polygonOf(3));
        const bool polygons = hasPolygonLayer(model.project);
        EXPECT_EQ(describe(layerTreeNodes(model, model.project.isBinnedSurvey(), polygons, false)), c.expected)
            << c.type;
    }
}

TEST(PlotLayersTest, OBNTreeShowsSourcesAndFileSubLayers)
{
    Domain::CommonModuleData model("");
    model.project.general.survey_type = 2;
    OBNReceiverFileParms receiver;
    receiver.DataFilePath = "/p/Input/nodes_a.csv";
    model.project.obn.receiver_file_parms = {receiver};
    model.obnData = std::make_unique<Domain::OBNModuleData>(nullptr, nullptr);
    OBNExclusionPolygonSet rock;
    rock.parms.DataFilePath = "/p/rock.csv";
    // Target 2 puts this set under the receivers and target 1 the next one under the sources, so
    // the two appear in the opposite order from exclusionSets.
    rock.parms.target = 2;
    OBNExclusionPolygonSet wreck;
    wreck.parms.DataFilePath = "/p/wreck.shp";
    wreck.parms.target = 1;
    model.obnData->exclusionSets = {rock, wreck};
    EXPECT_FALSE(hasPolygonLayer(model.project));
    const std::vector<std::string> expected = {
        "Source Perimeters: Source Perimeter, Source Perimeter (adjusted), Source Perimeter (hires),",
        "Source Exclusions: Source Manual[Manual], /p/wreck.shp[wreck.shp],",
        "Preplot[Sources]: Sail Lines, Sail Lines Infill, Line Labels, SP, SP Infill, SP Labels, Connect SP,",
        "Receiver Perimeters: /p/Input/nodes_a.csv[nodes_a.csv],",
        "Receiver Exclusions: Receiver Manual[Manual], /p/rock.csv[rock.csv],",
        "Receivers: OBN Nodes, OBN Nodes (adjusted), OBN Nodes (moved), OBN Nodes (removed), OBN Node Labels, "
        "Connect OBN Nodes,",
        "Bin Grid: Outline, Grid Lines, Labels,",
        "Coastlines:",
        "User Content: Points of Interest,"};
    // The last argument is true here and the list holds a Coastlines node; the calls with false
    // above expect none. Files are keyed by their full path and captioned with the bare name, so
    // two files of one name in different folders keep separate keys.
    EXPECT_EQ(describe(layerTreeNodes(model, true, false, true)), expected);
}

TEST(PlotLayersTest, ObjectFilterFromFlags)
{
    MarvolenProject project;
    PlotLayerFlags flags;
    PlotObjectFilter filter = objectFilterFromFlags(flags, project);
    // Defaults of a 3D project: perimeters and sail lines, no shot points.
    EXPECT_EQ(filter, (PlotObjectFilter{true, true, true, true, false, false, false, false, false, false, false, true,
                                        false, false, false, false, false}));
    flags.polygon_node_adjusted = false;  // the perimeter in use is hidden
    flags.sp = true;
    filter = objectFilterFromFlags(flags, project);
    EXPECT_FALSE(filter[0]);
    EXPECT_TRUE(filter[12]);
    // sp is still true, yet entry 12 goes off together with entry 11: the filter lets shot points
    // through only while the lines are on.
    flags.lines = false;
    filter = objectFilterFromFlags(flags, project);
    EXPECT_FALSE(filter[11]);
    EXPECT_FALSE(filter[12]);

    // 4D base: any of the sail sub-layers.
    project.general.is_4d_base = true;
    flags = PlotLayerFlags();
    // Two sail flags go off and entry 11 stays on through lines_sail_rev alone; it goes off once
    // that one is cleared as well.
    flags.lines_sail = false;
    flags.lines_sail_for = false;
    EXPECT_TRUE(objectFilterFromFlags(flags, project)[11]);
    flags.lines_sail_rev = false;
    EXPECT_FALSE(objectFilterFromFlags(flags, project)[11]);

    project = MarvolenProject();
    project.general.survey_type = 2;
    flags = PlotLayerFlags();
    filter = objectFilterFromFlags(flags, project);
    EXPECT_EQ(filter, (PlotObjectFilter{false, false, false, false, true, true, true, true, true, true, true, true,
                                        false, false, true, true, false}));
    flags.obn_nodes = false;
    // One flag rules two entries: the receiver exclusions switch 9 and 10 off together, while
    // obn_nodes answers for 14.
    flags.obn_polygon_excl_rx = false;
    filter = objectFilterFromFlags(flags, project);
    EXPECT_FALSE(filter[14]);
    EXPECT_FALSE(filter[9]);
    EXPECT_FALSE(filter[10]);
}

TEST(PlotStatusTextsTest, MeasureTexts)
{
    StatusText texts;
    struct Case {
        double e2, n2;
        const char* distance;
        const char* azimuth;
    };
    // The azimuth runs clockwise from grid north: 30 east and 40 south give sqrt(900 + 1600) = 50
    // and 180 - atan(30/40) = 143.1 degrees. A point due west reads 270, not -90.
    for (const Case c : {Case{0.0, 100.0, "Dist: 100.0", "Az: 0.0"}, Case{-100.0, 0.0, "Dist: 100.0", "Az: 270.0"},
                         Case{30.0, -40.0, "Dist: 50.0", "Az: 143.1"}}) {
        setMeasureTexts(texts, 1000.0, 1000.0 + c.e2, 2000.0, 2000.0 + c.n2);
        EXPECT_EQ(texts.distance, c.distance);
        EXPECT_EQ(texts.azimuth, c.azimuth);
        EXPECT_TRUE(texts.hasMeasurement());
    }
    EXPECT_EQ(texts.deltaEasting, "dE: 30.0");
    EXPECT_EQ(texts.deltaNorthing, "dN: -40.0");
    // printf's fixed format: a small negative difference keeps its sign.
    setMeasureTexts(texts, 1000.0, 999.97, 2000.0, 2100.0);
    EXPECT_EQ(texts.deltaEasting, "dE: -0.0");
    // Equal points have no azimuth, so the texts of the measurement before are cleared instead of
    // showing a distance of 0.0.
    setMeasureTexts(texts, 5.0, 5.0, 7.0, 7.0);
    EXPECT_FALSE(texts.hasMeasurement());
    EXPECT_TRUE(texts.distance.empty());
    EXPECT_TRUE(texts.azimuth.empty());
}

TEST(PlotStatusTextsTest, PositionLengthsAndPanelsWithoutGeodesy)
{
    Domain::CommonModuleData model("");
    StatusText texts;
    updatePositionTexts(texts, model, 500123.44, 6000000.06);
    EXPECT_EQ(texts.easting, "E: 500123.4");
    EXPECT_EQ(texts.northing, "N: 6000000.1");
    EXPECT_TRUE(texts.latitude.empty());
    EXPECT_TRUE(texts.binI.empty());
    updateLengthTexts(texts, model);
    EXPECT_EQ(texts.gridLength, "Grid km: 0.000");
    EXPECT_EQ(texts.ellipsoidalLength, "Ellip km: 0.000");
    std::vector<std::string> panels = mainPanelTexts(texts, model);
    ASSERT_EQ(panels.size(), 8u);
    EXPECT_EQ(panels[4], "");  // binned survey: I and J, empty here
    EXPECT_EQ(panels[6], "Grid km: 0.000");

    // A line survey names the nearest line and its shot point.
    model.project.general.survey_type = 1;
    model.project.shot_points.ndp = 1;
    PreplotLine line;
    line.num = 12;
    PreplotLineSegment segment;
    segment.E1 = 0.0;
    segment.N1 = 0.0;
    segment.E2 = 0.0;
    segment.N2 = 1000.0;
    // Shot points run from 100 at northing 0 to 140 at northing 1000. The position at northing 250
    // is a quarter of the way up: 100 + 40 * 0.25 = 110.
    segment.fsp = 100.0;
    segment.lsp = 140.0;
    line.segments.push_back(segment);
    model.sailLines.push_back(line);
    model.sailLines.push_back(line);
    model.sailLines.back().num = 13;
    model.sailLines.back().segments[0].E1 = model.sailLines.back().segments[0].E2 = 500.0;
    model.sailLineGridLength = 2000.0;
    updatePositionTexts(texts, model, 100.0, 250.0);
    EXPECT_EQ(texts.lineNumber, "Line: 12");
    EXPECT_EQ(texts.spNumber, "SP: 110.0");
    updateLengthTexts(texts, model);
    panels = mainPanelTexts(texts, model);
    EXPECT_EQ(panels[4], "Line: 12");
    EXPECT_EQ(panels[5], "SP: 110.0");
    EXPECT_EQ(panels[6], "Grid km: 2.000");
    // Lines laid out since the last run have a grid length and an
    // ellipsoidal total of 0 until a run gives it; both are shown.
    EXPECT_EQ(texts.ellipsoidalLength, "Ellip km: 0.000");
    // 2001.5 m is 2.0015 km, which shows as 2.002 with three decimals.
    model.sailLineEllipsoidalLength = 2001.5;
    updateLengthTexts(texts, model);
    EXPECT_EQ(texts.ellipsoidalLength, "Ellip km: 2.002");
    // Neither binned nor a line survey (OBN is binned; a project type
    // outside both moves the lengths up).
    model.project.general.survey_type = 7;
    // No update runs after the type changes, so the same texts are only arranged anew: the grid
    // length moves from panel 6 to panel 4 and the last panel is empty.
    panels = mainPanelTexts(texts, model);
    EXPECT_EQ(panels[4], "Grid km: 2.000");
    EXPECT_EQ(panels[7], "");
}
