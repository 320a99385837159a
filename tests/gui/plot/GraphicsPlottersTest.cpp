#include "gui/plot/GraphicsPlotters.h"

#include "foundation/SeriesStats.h"
#include "graphicsbase/Coastlines.h"
#include "graphics/GraphicsFileReaders.h"
#include "graphicsbase/GraphicsFileReader.h"
#include "gui/plot/PlotterCanvasQt.h"
#include "gui/plot/PlotImageSetup.h"

#include "../common/GuiTestSupport.h"
#include "PlotTestSupport.h"
#include "support/TempFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace Gui;
using App::GR_Point;

namespace {

// Files named "bad*" fail; files named "shapes*" hold a level line at
// y = 210, a circle, an arc and two texts; others hold a point with a
// value, a line, a counter-clockwise square, a clockwise triangle and a
// flat polygon.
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
        if (fileName().find("skips") != std::string::npos)
            addWarning(fileName() + ": entities not read: 1 MTEXT.");
        if (fileName().find("shapes") != std::string::npos) {
            App::GR_Line level;
            level.points = {GR_Point(100.0, 210.0), GR_Point(300.0, 210.0)};
            lines.push_back(level);
            App::GR_Circle circle;
            circle.centre = GR_Point(200.0, 300.0);
            circle.radius = 50.0;
            circles.push_back(circle);
            App::GR_Arc arc;
            arc.centre = GR_Point(400.0, 400.0);
            arc.radius = 100.0;
            arc.startAngle = 0.0;
            arc.endAngle = 1.5707963267948966;
            arcs.push_back(arc);
            App::GR_Text left;
            left.insertionPoint = GR_Point(600.0, 100.0);
            left.horizontalAlignment = 0;
            left.verticalAlignment = 0;
            left.height = 20.0;
            left.text = "left";
            App::GR_Text centred = left;
            centred.insertionPoint = GR_Point(0.0, 0.0);
            centred.alignmentPoint = GR_Point(700.0, 150.0);
            centred.horizontalAlignment = 1;
            centred.rotation = -90.0;  // as read from a DXF text at 90 degrees
            centred.text = "middle";
            texts = {left, centred};
            return true;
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

// One pixel a world unit: world (x, y) at pixel (x, 1000 - y).
struct GraphicsUnitView {
    GraphicsUnitView()
    {
        setup.equalScale = false;
        setup.setWorldExtents(50.0, 950.0, 50.0, 950.0);
    }
    PlotImageSetup setup{1000, 1000};
};

// Polygons logged with their vertex count and brush colour.
struct BrushLoggingCanvas : PlotTest::RecordingCanvas {
    void polygon(const PixelPoint*, int last) override
    {
        log("polygon " + std::to_string(last + 1) + " " + std::to_string(state.brushColour));
    }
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

    GraphicsUnitView view;
    PlotImageSetup& setup = view.setup;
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

// What a DXF reader passed over waits for the window to show it; a
// shapefile's warnings (its ".prj") are not shown.
TEST(GraphicsFilePlotterTest, WhatADxfFileHeldThatIsNotDrawnIsQueued)
{
    FactoryGuard factory;
    GuiTest::MessageRecorder recorder;
    GraphicsFilePlotter layer({{"/g/skips.dxf", true, 0, 0}, {"/g/skips.shp", true, 0, 0}});
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_NE(layer.reader("/g/skips.dxf"), nullptr);
    EXPECT_EQ(layer.takeMessages(), std::vector<std::string>{"/g/skips.dxf: entities not read: 1 MTEXT."});
    EXPECT_TRUE(layer.takeMessages().empty());
}

// With notices kept, the layers rebuilt over and over tell each file's
// messages once, and again only when the file changed; a file that cannot
// be read waits with the others rather than in a box of its own.
TEST(GraphicsFilePlotterTest, NoticesTellEachFileOnceAChange)
{
    FactoryGuard factory;
    GuiTest::MessageRecorder recorder;
    TestSupport::TempFolder dir;
    const std::string skips = dir.file("skips.dxf", "0\nEOF\n");
    const std::string bad = dir.file("bad.csv", "x\n");
    const std::vector<App::GraphicsFileAttributes> files = {{skips, true, 0, 0}, {bad, true, 0, 0}};
    GraphicsFileNotices notices;
    const auto rebuilt = [&] {
        GraphicsFilePlotter layer(std::vector<App::GraphicsFileAttributes>{});
        layer.setNotices(&notices);
        layer.setFiles(files, true);
        return layer.takeMessages();
    };
    EXPECT_EQ(rebuilt(), (std::vector<std::string>{skips + ": entities not read: 1 MTEXT.", "Unable to read " + bad}));
    EXPECT_TRUE(rebuilt().empty());
    EXPECT_TRUE(rebuilt().empty());
    EXPECT_TRUE(recorder.messages.empty());

    // Another content (and size) of one file: that file is told again.
    std::ofstream(skips) << "0\nPOINT\n10\n1\n20\n2\n0\nEOF\n";
    EXPECT_EQ(rebuilt(), std::vector<std::string>{skips + ": entities not read: 1 MTEXT."});
    EXPECT_TRUE(rebuilt().empty());
    // A message that does not name its file gets the name in front.
    GraphicsFilePlotter layer(std::vector<App::GraphicsFileAttributes>{});
    layer.setNotices(&notices);
    App::installGraphicsFileReaderFactory([](const std::string&, const App::MapExtent&) { return nullptr; });
    layer.setFiles(std::vector<App::GraphicsFileAttributes>{{dir.path("none.shp"), true, 0, 0}}, true);
    EXPECT_EQ(layer.takeMessages(), std::vector<std::string>{dir.path("none.shp") + ": the file could not be read."});
}

TEST(GraphicsFilePlotterTest, FilledPolygonsTakeTheColourOfTheirOrientation)
{
    FactoryGuard factory;
    GraphicsFilePlotter layer(std::vector<App::GraphicsFileAttributes>{});
    auto reader = layer.readGraphicsFile({"/g/a.csv", true, 0, 0});
    ASSERT_NE(reader, nullptr);
    GraphicsUnitView view;
    PlotImageSetup& setup = view.setup;
    struct Probe : GraphicsFilePlotter {
        using GraphicsFilePlotter::GraphicsFilePlotter;
        const App::GraphicsFileReader* source = nullptr;
        void drawPass2() override { drawGraphics(source, 0x0000FF, 0x00FF00, true); }
    } probe(std::vector<App::GraphicsFileAttributes>{});
    probe.source = reader.get();
    probe.setPlotImageSetup(&setup);
    BrushLoggingCanvas canvas;
    probe.draw(&canvas);
    EXPECT_EQ(count(canvas.calls, "polygon 4 " + std::to_string(0x0000FF)), 1);  // counter-clockwise
    EXPECT_EQ(count(canvas.calls, "polygon 3 " + std::to_string(0x00FF00)), 1);  // clockwise
    EXPECT_EQ(count(canvas.calls, "polygon"), 2);
}

TEST(GraphicsFilePlotterTest, CirclesArcsAndTextsWithAndWithoutLabels)
{
    FactoryGuard factory;
    GraphicsFilePlotter layer({{"/g/shapes.dxf", true, 0x0000FF, 0x00FF00}});
    layer.setSubLayerVisible("/g/shapes.dxf", true);
    GraphicsUnitView view;
    layer.setPlotImageSetup(&view.setup);
    struct SizeCanvas : PlotTest::RecordingCanvas {
        void textOutRotated(int x, int y, const std::string& t, double angle) override
        {
            log("rotated " + xy(x, y) + " " + t + " " + std::to_string(static_cast<int>(angle)) + " size " +
                std::to_string(state.fontSize));
        }
    } canvas;
    layer.draw(&canvas);
    // The circle's radius of 50 world units is 50 pixels.
    EXPECT_EQ(count(canvas.calls, "ellipse 150,650 250,750"), 1);
    EXPECT_EQ(count(canvas.calls, "arc "), 1);
    // Justified 0/0: drawn from its insertion point, 20 pixels high; the
    // centred one (60 pixels wide) about its alignment point (700, 850),
    // turned a quarter counter-clockwise, reading upwards as in its file.
    EXPECT_EQ(count(canvas.calls, "rotated 600,900 left 0 size 20"), 1);
    EXPECT_EQ(count(canvas.calls, "rotated 700,880 middle -90 size 20"), 1);

    layer.setShowLabels(false);
    PlotTest::RecordingCanvas quiet;
    layer.draw(&quiet);
    EXPECT_EQ(count(quiet.calls, "rotated"), 0);
    EXPECT_EQ(count(quiet.calls, "ellipse"), 1);
    EXPECT_EQ(count(quiet.calls, "arc "), 1);
}

// A DXF text turned 90 degrees counter-clockwise in its file reads upwards
// on the plot: its ink rises above the insertion point and does not run to
// the right of it (nor down below it).
TEST(GraphicsFilePlotterTest, DxfTextIsTurnedAsInItsFile)
{
    App::installGraphicsReaders();
    TestSupport::TempFolder folder;
    const std::string path = folder.path("label.dxf");
    std::ofstream(path) << "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n500.0\n20\n500.0\n40\n40.0\n"
                           "1\nWWWWWWWW\n50\n90.0\n0\nENDSEC\n0\nEOF\n";
    GraphicsFilePlotter layer({{path, true, 0xFFFFFF, 0xFFFFFF}});
    layer.setSubLayerVisible(path, true);
    GraphicsUnitView view;
    layer.setPlotImageSetup(&view.setup);
    QImage image(1000, 1000, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        std::unique_ptr<PlotterCanvasQt> canvas = newPlotterCanvasNormal(&image);
        layer.draw(canvas.get());
    }
    // The insertion point (500, 500) is the pixel (500, 500).
    const auto inkIn = [&](int x0, int y0, int x1, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (image.pixel(x, y) != qRgb(0, 0, 0))
                    ++ink;
        return ink;
    };
    EXPECT_GT(inkIn(440, 150, 560, 490), 0);  // above
    EXPECT_EQ(inkIn(560, 440, 1000, 560), 0);  // to the right
    EXPECT_EQ(inkIn(440, 560, 560, 1000), 0);  // below
    App::installGraphicsFileReaderFactory(nullptr);
}

TEST(GraphicsFilePlotterTest, HitTestPicksTheNearestObjectOverFilesAndSelectsIt)
{
    FactoryGuard factory;
    GraphicsFilePlotter layer({{"/g/coast.csv", true, 0, 0}, {"/g/shapes.dxf", true, 0, 0}});
    for (const char* path : {"/g/coast.csv", "/g/shapes.dxf"})
        layer.setSubLayerVisible(path, true);
    // Nearest by vertex: the coast line starts at (100, 200), the shapes
    // line at (100, 210); inside the circle about (200, 300) is nearer
    // than any vertex.
    struct Case {
        double x, y;
        int file, kind;
    };
    for (const Case& c : {Case{102.0, 202.0, 0, 1}, Case{102.0, 208.0, 1, 1}, Case{200.0, 270.0, 1, 4}}) {
        Utils::SeriesStats minimum;
        EXPECT_TRUE(layer.hitTest(c.x, c.y, minimum)) << c.y;
        EXPECT_EQ(layer.hitFile(), c.file) << c.y;
        EXPECT_EQ(layer.hitKind(), c.kind) << c.y;
    }
    Utils::SeriesStats minimum;
    ASSERT_TRUE(layer.hitTest(102.0, 208.0, minimum));
    layer.selectHit();
    std::vector<App::simple_line_struct> segments;
    layer.collectSelectedSegments(segments);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].y1, 210.0);
    EXPECT_TRUE(layer.reader("/g/shapes.dxf")->lines[0].selected);

    App::GR_ObjectSummary summary;
    EXPECT_TRUE(layer.describeHit(99.0, 199.0, summary));
    EXPECT_EQ(summary.point.x, 100.0);
    EXPECT_EQ(summary.point.y, 200.0);

    // A hidden file takes no part.
    layer.setSubLayerVisible("/g/shapes.dxf", false);
    Utils::SeriesStats again;
    ASSERT_TRUE(layer.hitTest(102.0, 208.0, again));
    EXPECT_EQ(layer.hitFile(), 0);

    layer.clearSelection();
    EXPECT_EQ(layer.hitFile(), -1);
    segments.clear();
    layer.collectSelectedSegments(segments);
    EXPECT_TRUE(segments.empty());
}

TEST(CoastlinesPlotterTest, ReadAtFirstDrawingFilledOrOneQueuedMessage)
{
    struct Coast : CoastlinesPlotter {
        using CoastlinesPlotter::CoastlinesPlotter;
        bool fail = false;
        int made = 0;
        std::unique_ptr<App::GraphicsFileReader> newReader(const App::Coastlines::parms_struct&) override
        {
            ++made;
            return std::make_unique<MemoryReader>(fail ? "/maps/bad.shp" : "/maps/coast.shp");
        }
    };
    GraphicsUnitView view;
    PlotImageSetup& setup = view.setup;
    {
        Coast coast(App::Coastlines::parms_struct(), 0x008CE6F0, 0x00FFFF00);
        coast.setPlotImageSetup(&setup);
        EXPECT_EQ(coast.made, 0);
        BrushLoggingCanvas canvas;
        coast.draw(&canvas);
        coast.draw(&canvas);
        EXPECT_EQ(coast.made, 1);  // read once and kept
        EXPECT_EQ(count(canvas.calls, "polygon 4 " + std::to_string(0x008CE6F0)), 2);
        EXPECT_EQ(count(canvas.calls, "polygon 3 " + std::to_string(0x00FFFF00)), 2);
        EXPECT_TRUE(coast.takeMessages().empty());
        Utils::SeriesStats minimum;
        EXPECT_TRUE(coast.hitTest(300.0, 390.0, minimum));
        EXPECT_EQ(coast.hitIndex(), 0);
    }
    {
        GuiTest::MessageRecorder recorder;
        Coast coast(App::Coastlines::parms_struct(), 0, 0);
        coast.fail = true;
        coast.setPlotImageSetup(&setup);
        PlotTest::RecordingCanvas canvas;
        coast.draw(&canvas);
        coast.draw(&canvas);
        EXPECT_EQ(coast.made, 2);  // tried again at the next drawing
        EXPECT_TRUE(recorder.messages.empty());  // nothing shown while drawing
        EXPECT_EQ(coast.takeMessages(), std::vector<std::string>{"Coastlines could not be read."});
        EXPECT_TRUE(coast.takeMessages().empty());
        Utils::SeriesStats minimum;
        EXPECT_FALSE(coast.hitTest(300.0, 390.0, minimum));
    }
}
