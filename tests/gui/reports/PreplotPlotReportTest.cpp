#include "gui/reports/PreplotPlotReport.h"

#include "gui/plot/GraphicsPlotters.h"
#include "gui/plot/MarvolenPlotters.h"
#include "preplot/PreplotData.h"
#include "reports/PDFReportWriter.h"
#include "support/PdfImages.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

namespace PreplotPlotReportTests {

PreplotLine eastLine(double n)
{
    PreplotLine line;
    line.type = 0;
    line.name = "L" + std::to_string(static_cast<int>(n));
    PreplotLineSegment s;
    s.E1 = 1000.0;
    s.N1 = n;
    s.E2 = 2000.0;
    s.N2 = n;
    s.grid_az = std::atan2(s.E2 - s.E1, s.N2 - s.N1);
    line.segments.push_back(s);
    return line;
}

// A 2D model with two lines: extent E 1000..2000, N 5000..5500.
struct SketchModel {
    SketchModel()
    {
        model.project.general.survey_type = 1;
        model.sailLines = {eastLine(5000.0), eastLine(5500.0)};
        MapParms& map = model.project.map;
        map.layer_sail_lines = map.layer_geog_graticule = map.layer_proj_graticule = map.layer_info = false;
    }
    Domain::PreplotData model{"", ""};
};

std::vector<std::string> layerKinds(const Domain::PreplotPlotReport::Layers& layers)
{
    std::vector<std::string> kinds;
    for (const auto& p : layers.plotters) {
        if (dynamic_cast<Gui::BinGridPlotter*>(p.get()))
            kinds.push_back("grid");
        else if (dynamic_cast<Gui::PolygonPlotter*>(p.get()))
            kinds.push_back("polygons");
        else if (dynamic_cast<Gui::PreplotPlotter*>(p.get()))
            kinds.push_back("lines");
        else if (dynamic_cast<Gui::GraphicsFilePlotter*>(p.get()))
            kinds.push_back("graphics");
        else
            kinds.push_back("other");
    }
    return kinds;
}

// The Map section's switches decide the layers; the ones the sketch does
// not draw give none.
TEST(PreplotPlotReportTest, SwitchesChooseTheLayers)
{
    struct Case {
        const char* name;
        bool MapParms::*flag;
        std::vector<std::string> kinds;
    };
    const std::vector<Case> cases = {
        {"none", nullptr, {}},
        {"obn", &MapParms::layer_obn, {}},
        {"info", &MapParms::layer_info, {}},
        {"geographic graticule", &MapParms::layer_geog_graticule, {}},
        {"grid graticule", &MapParms::layer_proj_graticule, {}},
        {"sail lines", &MapParms::layer_sail_lines, {"lines"}},
        {"cmp lines", &MapParms::layer_cmp_lines, {"lines"}},
        {"bin grid", &MapParms::layer_binning_grid, {"grid"}},
        {"perimeters", &MapParms::layer_polygon, {"polygons"}},
        {"full fold", &MapParms::layer_ff_polygon, {"polygons"}},
        {"graphics without report files", &MapParms::layer_imported_graphics, {}},
    };
    for (const Case& c : cases) {
        SketchModel m;
        m.model.project.graphics.graphics_files = {GraphicsFileInfo("/no/such/file.dxf", 0xFF, true, false)};
        if (c.flag)
            m.model.project.map.*c.flag = true;
        Domain::PreplotPlotReport report(&m.model, PlotOptions());
        EXPECT_EQ(layerKinds(report.buildLayers()), c.kinds) << c.name;
    }

    SketchModel all;
    MapParms& map = all.model.project.map;
    map.layer_sail_lines = map.layer_binning_grid = map.layer_polygon = map.layer_imported_graphics = true;
    all.model.project.graphics.graphics_files = {GraphicsFileInfo("/a.dxf", 0xFF, true, true),
                                                 GraphicsFileInfo("/b.dxf", 0xFF, true, false)};
    Domain::PreplotPlotReport report(&all.model, PlotOptions());
    const Domain::PreplotPlotReport::Layers layers = report.buildLayers();
    EXPECT_EQ(layerKinds(layers), (std::vector<std::string>{"grid", "polygons", "lines", "graphics"}));
    // The perimeters as adjusted, not the full-fold ones.
    EXPECT_TRUE(layers.plotters[1]->isSubLayerVisible("Survey Perimeter (adjusted)"));
    EXPECT_FALSE(layers.plotters[1]->isSubLayerVisible("FF Perimeter"));
    EXPECT_FALSE(layers.plotters[1]->isSubLayerVisible("Survey Perimeter"));
    EXPECT_TRUE(layers.plotters[2]->isSubLayerVisible("Sail Lines (forward)"));
    EXPECT_FALSE(layers.plotters[2]->isSubLayerVisible("CMP Lines"));
    EXPECT_FALSE(layers.plotters[2]->isSubLayerVisible("Line Labels"));
    // Only the file meant for reports is read.
    const auto* graphics = static_cast<const Gui::GraphicsFilePlotter*>(layers.plotters[3].get());
    ASSERT_EQ(graphics->files().size(), 1u);
    EXPECT_EQ(graphics->files()[0].fileName, "/a.dxf");
}

// With the bin grid the extent is 1.8 times the data extent about the same
// centre; without it, the data extent.
TEST(PreplotPlotReportTest, BinGridWidensTheExtent)
{
    for (const bool grid : {false, true}) {
        SketchModel m;
        m.model.project.map.layer_sail_lines = true;
        m.model.project.map.layer_binning_grid = grid;
        Domain::PreplotPlotReport report(&m.model, PlotOptions());
        const auto layers = report.buildLayers();
        ASSERT_TRUE(layers.hasExtent);
        const double f = grid ? 0.4 : 0.0;
        EXPECT_DOUBLE_EQ(layers.extent.Emin, 1000.0 - f * 1000.0);
        EXPECT_DOUBLE_EQ(layers.extent.Emax, 2000.0 + f * 1000.0);
        EXPECT_DOUBLE_EQ(layers.extent.Nmin, 5000.0 - f * 500.0);
        EXPECT_DOUBLE_EQ(layers.extent.Nmax, 5500.0 + f * 500.0);
    }
}

// On a landscape page the square's side is the printable height; the
// picture is vector (no image in the file) and the writer moves below it.
TEST(PreplotPlotReportTest, DrawsAVectorSquareAndMovesBelowIt)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("sketch.pdf");
    SketchModel m;
    m.model.project.map.layer_sail_lines = true;
    App::PDFReportWriter writer(path);
    writer.setMargins(0.5);
    writer.setPageOrientation(1);
    writer.beginDocument();
    const int before = writer.getLinesLeftOnPage();
    Domain::PreplotPlotReport report(&m.model, PlotOptions());
    report.drawPlot(writer);
    // The square fills the body's height: the advance below it ends at the
    // one page break it makes.
    EXPECT_GT(before, 30);
    EXPECT_EQ(writer.pageCount(), 2);
    ASSERT_TRUE(writer.endDocument());
    if (TestSupport::commandOutput("command -v pdfimages").empty())
        GTEST_SKIP() << "pdfimages is not installed";
    // Vector only: the header's logo is the one picture of each page.
    EXPECT_EQ(TestSupport::pdfImagePlacements(path), TestSupport::headerLogos(2));
}

}  // namespace PreplotPlotReportTests
