/*
 * Builds small survey models by hand, draws one plot layer at a time and checks the result in one
 * of two ways. The recording canvas turns drawing calls into strings, which suits counts,
 * coordinates and order; the Qt canvas paints a 1000 by 1000 image, which suits colours and line
 * widths. A scene owns the model, the plot data and the window setup, and layers get their
 * addresses. Many tests therefore change the scene after making the layer and draw again,
 * expecting the new state to show without a new layer.
 */
#include "gui/plot/MarvolenPlotters.h"

#include "gui/plot/PlotData.h"
#include "gui/plot/PlotImageDefinitions.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotterCanvasQt.h"
#include "obn/OBNModuleData.h"
#include "preplot/SegmentDirectionHandler.h"
#include "commondata/CommonModuleData.h"

#include "PlotTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <utility>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

using namespace Gui;
using PlotTest::RecordingCanvas;

namespace {

// Colours are stored with red in the lowest byte, the reverse of QRgb. So 0x00FF0000 becomes
// qRgb(0, 0, 255), which is blue, and 0x000000FF is red.
QRgb rgbOf(int colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Needs an exact colour match, so blended edge pixels of smoothed drawing are not counted.
int countPixels(const QImage& image, int colour)
{
    // qRgb sets the alpha byte to 0xFF, so both sides are masked to their 24 colour bits before
    // they are compared.
    const QRgb wanted = rgbOf(colour);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                ++n;
    return n;
}

int countCalls(const std::vector<std::string>& calls, const std::string& prefix)
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
        return call.rfind(prefix, 0) == 0;
    }));
}

// Gives a line with exactly one segment and no points; addPoints fills those in where a test needs
// them.
PreplotLine lineFrom(double e1, double n1, double e2, double n2, int type, const std::string& name)
{
    PreplotLine line;
    line.type = type;
    line.name = name;
    PreplotLineSegment segment;
    segment.E1 = e1;
    segment.N1 = n1;
    segment.E2 = e2;
    segment.N2 = n2;
    // With the easting difference as first argument the angle is an azimuth in radians, clockwise
    // from north: a line from (200, 500) to (800, 500) gets atan2(600, 0), or pi / 2, due east.
    segment.grid_az = std::atan2(e2 - e1, n2 - n1);
    line.segments.push_back(segment);
    return line;
}

// The line must already have a segment of non-zero length, because its first segment gives the
// direction and the length is a divisor. Points are not stopped at the segment's end, so the
// caller must keep (count - 1) * spacing within it.
void addPoints(PreplotLine& line, int count, double spacing)
{
    const PreplotLineSegment& s = line.segments.front();
    const double length = std::hypot(s.E2 - s.E1, s.N2 - s.N1);
    for (int k = 0; k < count; ++k) {
        PreplotPoint point;
        point.num = 1000 + k;
        // Sources alternate 1, 2, 1 and so on, which lets a colour test find both sources on one
        // short line.
        point.src_id = 1 + k % 2;
        point.E = s.E1 + (s.E2 - s.E1) * k * spacing / length;
        point.N = s.N1 + (s.N2 - s.N1) * k * spacing / length;
        line.points.push_back(point);
    }
}

// A model and its plot data drawn through one layer on a world window of
// 0..extent both ways (one world unit a pixel for 1000 on 1000 pixels).
struct Scene {
    // With the window 0..1000, world (e, n) falls on pixel (e, 1000 - n), since rows count
    // downwards. The pixel positions in the tests follow from this: north 200 is row 800.
    Scene() : plotData(&model, nullptr), setup(1000, 1000) { setWindow(1000.0); }

    // May be called after a layer was made, as the node tests do; the layer holds the setup's
    // address and its next draw uses the new window. An extent of 1000 passes 50..950, and the
    // margins add 50 units on each side.
    void setWindow(double extent)
    {
        setup.equalScale = false;
        // The 5 % margins make the window 0..extent.
        setup.setWorldExtents(0.05 * extent, 0.95 * extent, 0.05 * extent, 0.95 * extent);
    }

    // The layer gets plain addresses of the scene's members, so the scene must outlive it. An
    // empty list switches no sub layer on.
    template <class Layer>
    std::unique_ptr<Layer> make(std::initializer_list<const char*> subLayers)
    {
        auto layer = std::make_unique<Layer>(&model, &plotData);
        layer->setPlotImageSetup(&setup);
        for (const char* name : subLayers)
            layer->setSubLayerVisible(name, true);
        return layer;
    }

    // Uses a fresh canvas for each call, so the counts cover a single draw and do not add up over
    // repeated recordings.
    std::vector<std::string> record(Plotter& layer)
    {
        RecordingCanvas canvas;
        layer.draw(&canvas);
        return canvas.calls;
    }

    // Starts from black on each call, so nothing remains from an earlier paint. A colour to be
    // looked for must not be black, or the background would match it.
    QImage paint(Plotter& layer)
    {
        QImage image(1000, 1000, QImage::Format_RGB32);
        image.fill(Qt::black);
        PlotterCanvasQt canvas(&image, 0);
        layer.draw(&canvas);
        return image;
    }

    // Members are built in the order declared here, and plotData takes the model's address, so the
    // model stays in front of it.
    Domain::CommonModuleData model{""};
    PlotData plotData;
    PlotImageSetup setup;
};

}  // namespace

TEST(MarvolenPlotterTest, LabelStepThinsBySpacingOnScreen)
{
    // Three pixels need 30 world units here. The step is that distance divided by the spacing,
    // rounded up and at least 1: a spacing of 12 units gives 2.5 and so 3, a spacing of 3 gives
    // 10. Zero and negative spacings also give 1.
    Scene scene;
    scene.setWindow(10000.0);  // ten world units a pixel
    auto layer = scene.make<PreplotPlotter>({});
    // The scale is read back from the setup instead of being written as 10, so the expected steps
    // do not depend on how the margins are worked out.
    const double w = std::min(scene.setup.worldUnitsPerPixelX(), scene.setup.worldUnitsPerPixelY());
    const double d = 3.0 * w;
    EXPECT_EQ(layer->labelStep(0.0, 3.0), 1);
    EXPECT_EQ(layer->labelStep(-5.0, 3.0), 1);
    EXPECT_EQ(layer->labelStep(d, 3.0), 1);
    EXPECT_EQ(layer->labelStep(d * 4.0, 3.0), 1);
    EXPECT_EQ(layer->labelStep(d / 10.0, 3.0), 10);
    EXPECT_EQ(layer->labelStep(d / 2.5, 3.0), 3);
}

TEST(MarvolenPlotterTest, TextAnglesAlongAzimuthsAndLineLabels)
{
    Scene scene;
    struct Case {
        double azimuth;
        int angle;
    };
    // The expected angles are the azimuth less 90 degrees, with a further 180 taken off from 270
    // upwards so that the text never stands on its head: 180 gives 90, 0 gives -90 and 300 gives
    // 30.
    for (const Case c : {Case{270.0, 0}, Case{180.0, 90}, Case{0.0, -90}, Case{90.0, 0}, Case{300.0, 30}}) {
        auto layer = scene.make<UserContentPlotter>({});
        RecordingCanvas canvas;
        // Replacing drawPass2 runs drawAlongLabel inside a real draw, with the canvas and setup in
        // place, and leaves its one label as the only rotated text.
        struct Probe : UserContentPlotter {
            using UserContentPlotter::UserContentPlotter;
            double azimuth = 0.0;
            void drawPass2() override { drawAlongLabel(500.0, 500.0, "ab", azimuth, true); }
        } probe(&scene.model, &scene.plotData);
        probe.setPlotImageSetup(&scene.setup);
        probe.azimuth = c.azimuth;
        probe.draw(&canvas);
        ASSERT_EQ(countCalls(canvas.calls, "rotated"), 1) << c.azimuth;
        const std::string& call = *std::find_if(canvas.calls.begin(), canvas.calls.end(),
                                                [](const std::string& s) { return s.rfind("rotated", 0) == 0; });
        // The angle is the last field of the recorded call, so the search for the blank runs from
        // the end and is not misled by blanks in the text.
        EXPECT_EQ(call.substr(call.rfind(' ') + 1), std::to_string(c.angle)) << c.azimuth;
    }
    const double pi = 3.14159265358979323846;
    // This function takes radians and returns degrees. Due south gives -90 here, whereas
    // drawAlongLabel gives 90 for the same direction, so the two cannot replace each other.
    EXPECT_DOUBLE_EQ(MarvolenPlotter::lineLabelAngle(pi), -90.0);       // due south
    EXPECT_DOUBLE_EQ(MarvolenPlotter::lineLabelAngle(-pi / 2.0), 0.0);  // stored as -90
    EXPECT_DOUBLE_EQ(MarvolenPlotter::lineLabelAngle(pi / 2.0), 0.0);   // due east
}

TEST(MarvolenPlotterTest, LineNamesLieOutsideBothEnds)
{
    Scene scene;
    scene.model.sailLines.push_back(lineFrom(200.0, 500.0, 800.0, 500.0, LINE_TYPE_SAIL, "1001"));
    auto layer = scene.make<PreplotPlotter>({PlotNames::SAIL_LINES, PlotNames::LINE_LABELS});
    const std::vector<std::string> calls = scene.record(*layer);
    std::vector<std::string> texts;
    for (const std::string& call : calls)
        if (call.rfind("rotated", 0) == 0)
            texts.push_back(call);
    // One name for each end. The eight characters with their padding take 80 pixels, so the first
    // starts at 200 - 80 = 120, and half the height of 14 above row 500 gives 493. The three
    // blanks in the expected strings are the separator and two of padding.
    ASSERT_EQ(texts.size(), 2u);
    // "  1001  " is 80 pixels wide on the recording canvas and 14 high: the
    // start label ends at x 200, the end label starts at x 800.
    EXPECT_EQ(texts[0], "rotated 120,493   1001   0");
    EXPECT_EQ(texts[1], "rotated 800,493   1001   0");

    // With the text halo each name is first drawn four times one pixel off.
    layer->setTextHalo(true);
    texts.clear();
    for (const std::string& call : scene.record(*layer))
        if (call.rfind("rotated", 0) == 0)
            texts.push_back(call);
    // Two names of five draws each: indices 0 to 3 and 5 to 8 are the shifted copies, 4 and 9 the
    // names themselves. The name has to come last in its group, or the copies would cover it.
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[0], "rotated 119,493   1001   0");
    EXPECT_EQ(texts[4], "rotated 120,493   1001   0");
    EXPECT_EQ(texts[8], "rotated 800,494   1001   0");
    EXPECT_EQ(texts[9], "rotated 800,493   1001   0");
}

// With the text halo, a perimeter drawn before the lines and crossing a
// name's place leaves the name's glyphs ringed in the background colour,
// never touching them.
TEST(MarvolenPlotterTest, LineNamesStayReadableAcrossOtherLines)
{
    // The line starts at north 300, which is pixel row 700, so the name of its start lies below
    // that row and the outline at row 720 runs through it.
    Scene scene;
    const int background = 0x00F0FFF0;
    const int lineColour = 0x0000C000;
    scene.plotData.options.colour_sail_lines = lineColour;
    scene.model.sailLines.push_back(lineFrom(500.0, 300.0, 500.0, 700.0, LINE_TYPE_SAIL, "1001"));
    auto layer = scene.make<PreplotPlotter>({PlotNames::SAIL_LINES, PlotNames::LINE_LABELS});
    layer->setBackgroundColour(background);
    layer->setTextHalo(true);
    QImage image(1000, 1000, QImage::Format_RGB32);
    image.fill(rgbOf(background));
    {
        // Another layer's outline across the south end's name.
        QPainter painter(&image);
        painter.setPen(QColor(rgbOf(0x00800000)));
        painter.drawLine(400, 720, 600, 720);
    }
    // The layer is drawn straight onto the prepared image; Scene::paint would start from a new
    // black one without the outline.
    PlotterCanvasQt canvas(&image, 0);
    layer->draw(&canvas);
    int glyph = 0;
    for (int y = 701; y < 760; ++y)
        for (int x = 480; x < 520; ++x) {
            // Green enough to be the name (its glyphs are smoothed).
            const QRgb p = image.pixel(x, y);
            // The background fails this test through its red of 240 and the outline through its
            // green of 0, so neither is taken for part of a glyph.
            if (!(qGreen(p) > 120 && qRed(p) < 120 && qBlue(p) < 120))
                continue;
            ++glyph;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                EXPECT_NE(image.pixel(x + dx, y + dy) & 0xFFFFFF, rgbOf(0x00800000) & 0xFFFFFF) << x << "," << y;
        }
    // Without a minimum count the loop would also pass if no name had been drawn.
    EXPECT_GT(glyph, 20);
}

TEST(PreplotPlotterTest, LinesInTheirColoursAndTrimSelectionWide)
{
    Scene scene;
    scene.plotData.options.colour_sail_lines = 0x0000FF00;
    scene.plotData.options.colour_cmp_lines = 0x00FF0000;
    scene.model.sailLines.push_back(lineFrom(100.0, 200.0, 900.0, 200.0, LINE_TYPE_SAIL, "1"));
    scene.model.cmpLines.push_back(lineFrom(100.0, 600.0, 900.0, 600.0, LINE_TYPE_CMP, "2"));
    auto layer = scene.make<PreplotPlotter>({PlotNames::SAIL_LINES, PlotNames::CMP_LINES});
    QImage image = scene.paint(*layer);
    EXPECT_EQ(image.pixel(500, 800) & 0xFFFFFF, rgbOf(0x0000FF00) & 0xFFFFFF);
    EXPECT_EQ(image.pixel(500, 400) & 0xFFFFFF, rgbOf(0x00FF0000) & 0xFFFFFF);
    const int thin = countPixels(image, 0x0000FF00);

    scene.model.sailLines[0].selected = true;
    image = scene.paint(*layer);
    // The selected line has to cover about three times the pixels of the plain one; the 10 pixels
    // of slack allow for differences at its ends.
    EXPECT_GE(countPixels(image, 0x0000FF00), 3 * thin - 10);

    // A line survey: sub type 0 lines under "Sail Lines", working lines
    // under "(adjusted)", never CMP lines.
    scene.model.project.general.survey_type = 1;
    scene.plotData.options.colour_sail_lines_adj = 0x000000FF;
    // The same sub layer now takes its lines from inputLines, so north 300 (row 700) appears in
    // green. The line in sailLines at north 200 (row 800) changes to the adjusted colour, red.
    scene.model.inputLines.push_back(lineFrom(100.0, 300.0, 900.0, 300.0, LINE_TYPE_SAIL, "3"));
    scene.model.sailLines[0].selected = false;
    layer->setSubLayerVisible(PlotNames::SAIL_LINES_ADJUSTED, true);
    image = scene.paint(*layer);
    EXPECT_EQ(image.pixel(500, 700) & 0xFFFFFF, rgbOf(0x0000FF00) & 0xFFFFFF);
    EXPECT_EQ(image.pixel(500, 800) & 0xFFFFFF, rgbOf(0x000000FF) & 0xFFFFFF);
    EXPECT_EQ(countPixels(image, 0x00FF0000), 0);

    // A 4D base survey draws only its forward and reverse lists.
    scene.model.project.general.survey_type = 0;
    scene.model.project.general.is_4d_base = true;
    image = scene.paint(*layer);
    EXPECT_EQ(countPixels(image, 0x0000FF00), 0);
    // The sail line sub layer is still on but drew nothing from sailLines. The same line returns
    // at row 800 once it is in the forward list, still in colour_sail_lines.
    scene.model.forwardSailLines = scene.model.sailLines;
    layer->setSubLayerVisible(PlotNames::SAIL_LINES_FORWARD, true);
    image = scene.paint(*layer);
    EXPECT_EQ(image.pixel(500, 800) & 0xFFFFFF, rgbOf(0x0000FF00) & 0xFFFFFF);
}

TEST(PreplotPlotterTest, ShotPointsThinnedAndConnectedOnlyWithoutThinning)
{
    struct Case {
        double window;  // world extent on 1000 pixels
        int circles;
        int connections;
    };
    // 100 points 20 units apart. A window of 10000 makes 20 units 2 pixels:
    // step ceil(3 / 2) = 2, no thinning. At 30000, 20 units are 0.67
    // pixel: step 5.
    for (const Case c : {Case{1000.0, 100, 99}, Case{10000.0, 100, 99}, Case{30000.0, 20, 0}}) {
        Scene scene;
        scene.setWindow(c.window);
        // The step follows a nominal 20 units, whatever the real spacing.
        PreplotLine line = lineFrom(0.0, c.window / 2.0, c.window, c.window / 2.0, LINE_TYPE_SAIL, "7");
        // The points are 5 pixels apart in each window and the last lies at 99 / 200 of the line,
        // so none is lost at the edge. Only the nominal 20 units change the result: at 30000 they
        // are 0.67 pixel, 3 / 0.67 rounds up to 5, and 100 / 5 leaves 20 circles.
        addPoints(line, 100, c.window / 200.0);
        scene.model.sailLines.push_back(line);
        auto layer = scene.make<PreplotPlotter>({PlotNames::SP, PlotNames::CONNECT_SP});
        const std::vector<std::string> calls = scene.record(*layer);
        EXPECT_EQ(countCalls(calls, "ellipse"), c.circles) << c.window;
        // The sail lines themselves are not switched on, so each recorded line is a connection
        // between neighbouring points: 99 for 100 points.
        EXPECT_EQ(countCalls(calls, "line"), c.connections) << c.window;
    }
}

TEST(PreplotPlotterTest, ShotPointColoursLabelsAndInfill)
{
    Scene scene;
    // One decimal place, which is why the first label reads "L5,1000.0".
    scene.model.project.shot_points.ndp = 1;
    scene.plotData.options.colour_shots = 0x0000FFFF;
    scene.plotData.options.colour_shots_infill = 0x00FF00FF;
    PreplotLine line = lineFrom(100.0, 500.0, 900.0, 500.0, LINE_TYPE_SAIL, "L5");
    addPoints(line, 3, 100.0);
    scene.model.sailLines.push_back(line);
    PreplotLine infill = lineFrom(100.0, 300.0, 900.0, 300.0, LINE_TYPE_INFILL, "I1");
    addPoints(infill, 3, 100.0);
    scene.model.sailLines.push_back(infill);

    auto layer = scene.make<PreplotPlotter>({PlotNames::SP, PlotNames::SP_LABELS, PlotNames::SP_INFILL,
                                             PlotNames::SAIL_LINES_INFILL});
    std::vector<std::string> calls = scene.record(*layer);
    EXPECT_EQ(countCalls(calls, "text"), 3);  // no infill for a 3D project
    EXPECT_NE(std::find(calls.begin(), calls.end(), "text 100,500 L5,1000.0"), calls.end());

    // The same layer and model now show the infill points as well, adding three labels to the
    // first three.
    scene.model.project.general.survey_type = 2;
    calls = scene.record(*layer);
    EXPECT_EQ(countCalls(calls, "text"), 6);
    QImage image = scene.paint(*layer);
    EXPECT_GT(countPixels(image, 0x00FF00FF), 0);

    // Mode 1 with a code missing from the list: colour_shots.
    scene.plotData.options.sp_colour_mode = 1;
    scene.plotData.options.instrument_code_colours = {{"A1", 0x00FF0000}};
    // With infill off, the colours counted below come from the sail line alone, whose three points
    // have the sources 1, 2 and 1.
    layer->setSubLayerVisible(PlotNames::SP_INFILL, false);
    image = scene.paint(*layer);
    EXPECT_GT(countPixels(image, 0x00FF0000), 0);  // source 1
    EXPECT_GT(countPixels(image, 0x0000FFFF), 0);  // source 2 has no entry
}

TEST(PolygonPlotterTest, SavedCopyAndCurrentNodes)
{
    Scene scene;
    PreplotPolygon& polygon = scene.model.surveyPolygon;
    for (auto [e, n] : {std::pair{100.0, 100.0}, {900.0, 100.0}, {900.0, 900.0}, {100.0, 900.0}})
        polygon.addNode(e, n);
    // Has to come before the edit below: the saved copy is taken from the nodes as they are now
    // and must keep the corner at (900, 900).
    polygon.resetAdjustedNodes();
    polygon.nodes[2] = poly_node_struct(500.0, 500.0);  // moved by an edit
    scene.plotData.options.colour_polygon = 0x00FFFF00;
    scene.plotData.options.colour_adj_polygon = 0x00FF0000;
    auto layer = scene.make<PolygonPlotter>({PlotNames::SURVEY_PERIMETER, PlotNames::SURVEY_PERIMETER_ADJUSTED});
    // Pixel (900, 300) is world (900, 700), on the saved edge from (900, 100) to (900, 900). The
    // current ring leaves that edge at (900, 100) for (500, 500), so each checked pixel belongs to
    // one ring only.
    const QImage image = scene.paint(*layer);
    // The saved copy keeps the corner at (900, 900), pixel (900, 100).
    EXPECT_EQ(image.pixel(900, 300) & 0xFFFFFF, rgbOf(0x00FFFF00) & 0xFFFFFF);
    // The current ring goes through (500, 500).
    EXPECT_EQ(image.pixel(500, 500) & 0xFFFFFF, rgbOf(0x00FF0000) & 0xFFFFFF);

    // One node: no visible line; none: nothing.
    Scene other;
    other.model.exclusionPolygons.resize(2);
    other.model.exclusionPolygons[0].addNode(300.0, 300.0);
    auto exclusions = other.make<PolygonPlotter>({PlotNames::EXCLUSION_PERIMETER_ADJUSTED});
    const std::vector<std::string> calls = other.record(*exclusions);
    // The single move belongs to the polygon with one node, whose ring closes on itself as a line
    // of no length. The second polygon has no nodes and adds no call.
    EXPECT_EQ(countCalls(calls, "move"), 1);
    EXPECT_EQ(countCalls(calls, "line 300,700 300,700"), 1);
}

TEST(OBNNodesPlotterTest, MarkersStatusColoursAndConnections)
{
    Scene scene;
    scene.model.obnData = std::make_unique<Domain::OBNModuleData>(nullptr, nullptr);
    Domain::OBNModuleData& obn = *scene.model.obnData;
    // The easting also serves as the node number, so the nodes along a line have different, rising
    // numbers.
    const auto node = [](double e, double n, double line, int status, bool end) {
        PreplotOBNNode out;
        out.E = e;
        out.N = n;
        out.line_num = line;
        out.num = e;
        out.status = status;
        out.cable_end = end;
        return out;
    };
    // Line 1: three nodes, the last a cable end; line 2: two nodes with one
    // out of view between them.
    obn.workingNodes = {node(100, 100, 1, 0, false), node(200, 100, 1, 0, false), node(300, 100, 1, 0, true),
                        node(100, 300, 2, 0, false), node(5000, 300, 2, 0, false), node(300, 300, 2, 0, false),
                        node(500, 500, 3, 3, false), node(600, 600, 3, 1, false)};
    auto layer = scene.make<OBNNodesPlotter>({PlotNames::OBN_NODES_ADJUSTED, PlotNames::CONNECT_OBN_NODES});
    std::vector<std::string> calls = scene.record(*layer);
    EXPECT_EQ(countCalls(calls, "polygon"), 1);  // the cable end
    // 100 -> 200 -> 300 on line 1; none on line 2 across the hidden node;
    // the moved node (status 3) is drawn in its own pass.
    EXPECT_EQ(countCalls(calls, "line"), 2);

    // Zoomed out so 10 units are under a pixel: the step is 6 or more and
    // plain nodes become small circles; a cable end stays a square.
    scene.setWindow(20000.0);
    // At 20 units a pixel, 10 units are half a pixel and the step is 5 / 0.5 = 10, well past the
    // change to circles.
    calls = scene.record(*layer);
    EXPECT_EQ(countCalls(calls, "polygon"), 1);

    scene.plotData.options.colour_obn_nodes_adj = 0x000000FF;
    scene.plotData.options.colour_obn_nodes_removed = 0x00FF00FF;
    // The pixel checks need one unit a pixel again: node (100, 100) is then at (100, 900), and the
    // node with status 1 at (600, 600) is at (600, 400).
    scene.setWindow(1000.0);
    layer->setSubLayerVisible(PlotNames::OBN_NODES_REMOVED, true);
    QImage image = scene.paint(*layer);
    EXPECT_EQ(image.pixel(100, 900) & 0xFFFFFF, rgbOf(0x000000FF) & 0xFFFFFF);
    EXPECT_EQ(image.pixel(600, 400) & 0xFFFFFF, rgbOf(0x00FF00FF) & 0xFFFFFF);

    // A detour being defined replaces the adjusted nodes.
    scene.plotData.detourActive = true;
    // The result list is drawn in the adjusted colour in place of workingNodes, so (700, 300) is
    // filled and the former place at (100, 900) is empty.
    scene.plotData.detourResultNodes = {node(700, 700, 9, 0, false)};
    image = scene.paint(*layer);
    EXPECT_EQ(image.pixel(700, 300) & 0xFFFFFF, rgbOf(0x000000FF) & 0xFFFFFF);
    EXPECT_NE(image.pixel(100, 900) & 0xFFFFFF, rgbOf(0x000000FF) & 0xFFFFFF);
}

TEST(OBNNodesPlotterTest, DotsTurnIntoCirclesAtStepSix)
{
    // 10 units under 5 pixels: step 5 at a window of 10000 (dot with a pen
    // 5 wide), 6 at 11000 (circle of radius 20 / 6 = 3).
    for (const auto& [window, radius] : {std::pair{10000.0, 2}, std::pair{11000.0, 3}}) {
        Scene scene;
        scene.setWindow(window);
        scene.model.obnData = std::make_unique<Domain::OBNModuleData>(nullptr, nullptr);
        PreplotOBNNode node;
        node.E = window / 2.0;
        node.N = window / 2.0;
        scene.model.obnData->workingNodes = {node};
        auto layer = scene.make<OBNNodesPlotter>({PlotNames::OBN_NODES_ADJUSTED});
        // Adds the pen width to the logged call, because a dot and a small circle differ in their
        // pen as well as in their radius.
        struct WidthCanvas : RecordingCanvas {
            void ellipse(int x1, int y1, int x2, int y2) override
            {
                log("ellipse " + xy(x1, y1) + " " + xy(x2, y2) + " w" + std::to_string(state.penWidth));
            }
        } canvas;
        layer->draw(&canvas);
        // The node sits in the middle of either window, at pixel (500, 500). Radius 2 gives 498 to
        // 502 with the wide pen; 20 / 6 cut to 3 gives 497 to 503 with a pen 1 wide.
        const std::string expected = "ellipse " + RecordingCanvas::xy(500 - radius, 500 - radius) + " " +
                                     RecordingCanvas::xy(500 + radius, 500 + radius) +
                                     (radius == 2 ? " w5" : " w1");
        EXPECT_EQ(countCalls(canvas.calls, expected), 1) << window;
    }
}

TEST(OBNPolygonPlotterTest, ReceiverPerimetersByFileType)
{
    Scene scene;
    scene.model.project.general.survey_type = 2;
    scene.model.obnData = std::make_unique<Domain::OBNModuleData>(nullptr, nullptr);
    OBNReceiverFileParms a;
    a.DataFilePath = "/data/a.csv";
    a.plot_colour = 0x0000FF00;
    OBNReceiverFileParms b;
    b.DataFilePath = "/data/b.csv";
    b.plot_colour = 0x00FF00FF;
    scene.model.project.obn.receiver_file_parms = {a, b};
    PreplotPolygon perimeter;
    for (auto [e, n] : {std::pair{100.0, 100.0}, {400.0, 100.0}, {400.0, 400.0}})
        perimeter.addNode(e, n);
    // Perimeters belong to the receiver files by position, so this one is for a. The list is
    // shorter than the list of files, and drawing b must cope with that.
    scene.model.obnData->receiverPerimeters = {perimeter};  // none for b
    scene.plotData.options.colour_adj_polygon = 0x00FF0000;
    // The sub layers of this plotter are named by the data file paths, not by fixed names.
    auto layer = scene.make<OBNPolygonPlotter>({"/data/a.csv", "/data/b.csv"});
    QImage image = scene.paint(*layer);
    EXPECT_GT(countPixels(image, 0x00FF0000), 0);
    EXPECT_EQ(countPixels(image, 0x0000FF00), 0);
    // With type 1 the perimeter changes from the common adjusted polygon colour to the plot_colour
    // of its own file.
    scene.model.project.obn.receiver_file_type = 1;
    image = scene.paint(*layer);
    EXPECT_EQ(countPixels(image, 0x00FF0000), 0);
    EXPECT_GT(countPixels(image, 0x0000FF00), 0);
}

TEST(UserContentPlotterTest, PointsOfInterestScaleWithTheView)
{
    Scene scene;
    scene.model.pointsOfInterest.push_back({1, 500.0, 500.0, 100.7});
    auto layer = scene.make<UserContentPlotter>({PlotNames::POINTS_OF_INTEREST});
    std::vector<std::string> calls = scene.record(*layer);
    // The radius of 100.7 is cut to 100 pixels, giving 400 to 600; rounding would give 101. The
    // second, small ellipse marks the centre with a radius of 2.
    EXPECT_EQ(countCalls(calls, "ellipse 400,400 600,600"), 1);
    EXPECT_EQ(countCalls(calls, "ellipse 498,498 502,502"), 1);
}

TEST(InteractivePlotterTest, OverlayPrecedence)
{
    Scene scene;
    scene.model.project.general.survey_type = 2;
    scene.model.obnData = std::make_unique<Domain::OBNModuleData>(nullptr, nullptr);
    PreplotPolygon manual;
    for (auto [e, n] : {std::pair{100.0, 100.0}, {400.0, 100.0}, {400.0, 400.0}})
        manual.addNode(e, n);
    scene.model.obnData->exclusionPerimeters = {manual};
    InfillLinesSet set;
    for (auto [e, n] : {std::pair{600.0, 600.0}, {800.0, 600.0}, {800.0, 800.0}})
        set.addPolygonNode(e, n);
    scene.model.obnData->infillSets = {set};
    scene.plotData.options.colour_polygon = 0x0000FF00;
    for (auto [e, n] : {std::pair{100.0, 900.0}, {200.0, 900.0}})
        scene.model.surveyPolygon.addNode(e, n);

    // All three overlays are switched on together and then taken away one by one, which shows
    // their order: exclusion perimeters first, then infill sets, then node editing.
    auto layer = scene.make<InteractivePlotter>({PlotNames::DELETING_EXCL_PERIMETERS, PlotNames::DELETING_INFILL_LINES,
                                                 PlotNames::EDITING_NODES});
    std::vector<std::string> calls = scene.record(*layer);
    EXPECT_EQ(countCalls(calls, "line 100,900 400,900"), 1);  // manual exclusion
    EXPECT_EQ(countCalls(calls, "line 600,400"), 0);           // not the infill set
    layer->setSubLayerVisible(PlotNames::DELETING_EXCL_PERIMETERS, false);
    calls = scene.record(*layer);
    EXPECT_EQ(countCalls(calls, "line 600,400 800,400"), 1);
    // Node editing is on all the time, but its vertex marks must not appear while an overlay ahead
    // of it is active.
    EXPECT_EQ(countCalls(calls, "ellipse"), 0);
    layer->setSubLayerVisible(PlotNames::DELETING_INFILL_LINES, false);
    scene.plotData.objectFilter[4] = true;
    calls = scene.record(*layer);
    EXPECT_EQ(countCalls(calls, "ellipse"), 2);  // the source perimeter's vertices

    // No overlay switched on: nothing drawn, but the contrasting pen is set.
    Scene empty;
    auto none = empty.make<InteractivePlotter>({});
    none->setBackgroundColour(0x00FFFFFF);
    RecordingCanvas canvas;
    none->draw(&canvas);
    EXPECT_EQ(countCalls(canvas.calls, "line") + countCalls(canvas.calls, "ellipse"), 0);
}

TEST(InteractivePlotterTest, SegmentDirectionSkipsNodesBeyondThePerimeter)
{
    Scene scene;
    for (auto [e, n] : {std::pair{100.0, 100.0}, {900.0, 100.0}, {900.0, 900.0}})
        scene.model.surveyPolygon.addNode(e, n);
    // Index 7 does not exist in a perimeter of three nodes. It is left out and its neighbours are
    // joined directly, so node 0 at (100, 100) connects to node 2 at (900, 900).
    scene.plotData.segmentDirections->set(scene.model.surveyPolygon, {0, 7, 2});
    auto layer = scene.make<InteractivePlotter>({PlotNames::DEFINING_SEGMENT_DIRECTION_NODES});
    const std::vector<std::string> calls = scene.record(*layer);
    EXPECT_EQ(countCalls(calls, "line 100,900 900,100"), 1);
}

TEST(DebugPlotterTest, NodeListsAndQueuedMessages)
{
    // Numbers are taken in pairs and the odd fifth one is dropped, leaving (1, 2) and (3, 4).
    const auto nodes = DebugPlotter::parseNodeList("1,2,3,4,5");
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1], std::make_pair(3.0, 4.0));

    Scene scene;
    auto layer = scene.make<DebugPlotter>({});
    // Seven numbers make three nodes, and the last 900 has no partner. The third line closes the
    // ring, from (500, 500) back to (100, 100).
    layer->setText("DEBUG_NODES,100,100,500,100,500,500,900");
    std::vector<std::string> calls = scene.record(*layer);
    EXPECT_EQ(countCalls(calls, "line"), 3);
    EXPECT_EQ(countCalls(calls, "line 500,500 100,900"), 1);

    // The field after the keyword is for a message and is empty here. Of the three nodes two
    // remain after the draw; (5000, 5000) lies outside the window.
    layer->setText("DEBUG_OBN_NODES,,100,100,200,200,5000,5000");
    calls = scene.record(*layer);
    EXPECT_EQ(layer->debugNodes().size(), 2u);
    // A message field: shown after drawing, and the markers stay.
    layer->setText("DEBUG_OBN_NODES,crossing found,1,1");
    calls = scene.record(*layer);
    // A text with a message draws no markers, and its own pair 1,1 does not replace the two nodes
    // held from before.
    EXPECT_EQ(countCalls(calls, "ellipse"), 0);
    EXPECT_EQ(layer->debugNodes().size(), 2u);
    EXPECT_EQ(layer->takeMessages(), std::vector<std::string>{"DEBUG: crossing found"});
    // Taking the messages also empties the queue, so a message is handed out once.
    EXPECT_TRUE(layer->takeMessages().empty());
    layer->setText("OTHER,1,2");
    EXPECT_EQ(countCalls(scene.record(*layer), "line"), 0);
}
