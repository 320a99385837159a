#include "gui/plot/GraphicsPlotters.h"

#include "graphics/base/GraphicsFileReader.h"
#include "gui/plot/PlotImageSetup.h"

#include "../common/GuiTestSupport.h"
#include "PlotTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Gui;
using App::GR_Point;

namespace {

// Files named "bad*" fail; others hold a point with a value, a line, a
// counter-clockwise square, a clockwise triangle and a flat polygon.
class MemoryReader : public App::GraphicsFileReader {
public:
    using App::GraphicsFileReader::GraphicsFileReader;

protected:
    bool readFile() override
    {
        if (fileName().find("bad") != std::string::npos) {
            addError("Unable to read " + fileName());
            return false;
        }
        GR_Point valued(100.0, 100.0);
        valued.z = 12.5;
        valued.hasZ = true;
        points.push_back(valued);
        App::GR_Line line;
        line.points = {GR_Point(100.0, 200.0), GR_Point(300.0, 200.0), GR_Point(300.0, 400.0)};
        lines.push_back(line);
        App::GR_Polygon square;
        square.points = {GR_Point(500, 500), GR_Point(600, 500), GR_Point(600, 600), GR_Point(500, 600)};
        App::GR_Polygon triangle;
        triangle.points = {GR_Point(700, 700), GR_Point(700, 800), GR_Point(800, 700)};
        App::GR_Polygon flat;
        flat.points = {GR_Point(0, 0), GR_Point(10, 10), GR_Point(20, 20)};
        polygons = {square, triangle, flat};
        return true;
    }
};

struct FactoryGuard {
    FactoryGuard()
    {
        App::installGraphicsFileReaderFactory([this](const std::string& path, const App::MapExtent&) {
            made.push_back(path);
            return std::make_unique<MemoryReader>(path);
        });
    }
    ~FactoryGuard() { App::installGraphicsFileReaderFactory(nullptr); }
    std::vector<std::string> made;
};

int count(const std::vector<std::string>& calls, const std::string& prefix)
{
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

}  // namespace

TEST(GraphicsFilePlotterTest, ReadsOnceWarnsOnceAndDrawsVisibleFiles)
{
    FactoryGuard factory;
    GuiTest::MessageRecorder recorder;
    const std::vector<App::GraphicsFileAttributes> files = {
        {"/g/coast.csv", true, 0x0000FF, 0x00FF00}, {"/g/bad1.dxf", true, 0, 0}, {"/g/bad2.shp", true, 0, 0},
        {"/g/notes.txt", true, 0, 0}};
    GraphicsFilePlotter layer(files);
    EXPECT_EQ(factory.made, (std::vector<std::string>{"/g/coast.csv", "/g/bad1.dxf", "/g/bad2.shp"}));
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"Warning|Unable to read /g/bad1.dxf\n"});
    EXPECT_NE(layer.reader("/g/coast.csv"), nullptr);
    EXPECT_EQ(layer.reader("/g/bad1.dxf"), nullptr);

    PlotImageSetup setup(1000, 1000);
    setup.equalScale = false;
    setup.setWorldExtents(50.0, 950.0, 50.0, 950.0);
    layer.setPlotImageSetup(&setup);
    PlotTest::RecordingCanvas hidden;
    layer.draw(&hidden);
    EXPECT_EQ(count(hidden.calls, "line"), 0);  // no sub-layer switched on yet

    layer.setFiles(files, true);
    EXPECT_EQ(recorder.messages.size(), 1u);  // still one warning for the layer
    PlotTest::RecordingCanvas canvas;
    layer.draw(&canvas);
    EXPECT_EQ(count(canvas.calls, "line"), 2);
    EXPECT_EQ(count(canvas.calls, "text 100,900 12.5"), 1);
    // The square and the triangle as closed polylines; the flat one not.
    EXPECT_EQ(count(canvas.calls, "polyline 5"), 1);
    EXPECT_EQ(count(canvas.calls, "polyline 4"), 1);
    EXPECT_EQ(count(canvas.calls, "polyline"), 2);

    layer.setShowLabels(false);
    PlotTest::RecordingCanvas quiet;
    layer.draw(&quiet);
    EXPECT_EQ(count(quiet.calls, "text"), 0);
    EXPECT_EQ(count(quiet.calls, "ellipse"), 1);  // the point still

    Utils::XYSeriesStats extent;
    layer.addExtents(extent);
    EXPECT_EQ(extent.xStats.minimum(), 0.0);
    EXPECT_EQ(extent.yStats.maximum(), 800.0);
}

TEST(GraphicsFilePlotterTest, FilledPolygonsTakeTheColourOfTheirOrientation)
{
    FactoryGuard factory;
    GraphicsFilePlotter layer(std::vector<App::GraphicsFileAttributes>{});
    auto reader = layer.readGraphicsFile({"/g/a.csv", true, 0, 0});
    ASSERT_NE(reader, nullptr);
    PlotImageSetup setup(1000, 1000);
    setup.equalScale = false;
    setup.setWorldExtents(50.0, 950.0, 50.0, 950.0);
    struct Probe : GraphicsFilePlotter {
        using GraphicsFilePlotter::GraphicsFilePlotter;
        const App::GraphicsFileReader* source = nullptr;
        void drawPass2() override { drawGraphics(source, 0x0000FF, 0x00FF00, true); }
    } probe(std::vector<App::GraphicsFileAttributes>{});
    probe.source = reader.get();
    probe.setPlotImageSetup(&setup);
    struct BrushCanvas : PlotTest::RecordingCanvas {
        void polygon(const PixelPoint*, int last) override
        {
            log("polygon " + std::to_string(last + 1) + " " + std::to_string(state.brushColour));
        }
    } canvas;
    probe.draw(&canvas);
    EXPECT_EQ(count(canvas.calls, "polygon 4 " + std::to_string(0x0000FF)), 1);  // counter-clockwise
    EXPECT_EQ(count(canvas.calls, "polygon 3 " + std::to_string(0x00FF00)), 1);  // clockwise
    EXPECT_EQ(count(canvas.calls, "polygon"), 2);
}
