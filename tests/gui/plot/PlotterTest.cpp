#include "gui/plot/Plotter.h"

#include "gui/plot/GeometryD2D.h"
#include "gui/plot/PixelClip.h"
#include "gui/plot/PlotImageSetup.h"

#include "PlotTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using PlotTest::RecordingCanvas;

namespace {

// A layer whose passes run a given function and are counted.
class TestLayer : public Gui::Plotter {
public:
    void drawPass1() override { ++passes; }
    void drawPass2() override
    {
        ++passes;
        if (body)
            body(*this);
    }
    void drawPass3() override { ++passes; }

    using Gui::Plotter::drawArcWorld;
    using Gui::Plotter::drawArrowHeadWorld;
    using Gui::Plotter::drawCircleWorld;
    using Gui::Plotter::drawCircleWorldRadius;
    using Gui::Plotter::drawRotatedTextWorld;
    using Gui::Plotter::drawSquareWorld;
    using Gui::Plotter::lineToWorld;
    using Gui::Plotter::moveToWorld;
    Gui::PlotterCanvas* surface() const { return canvas(); }

    int passes = 0;
    std::function<void(TestLayer&)> body;
};

// One world unit is one pixel: (x, y) maps to (x, 1000 - y) on 1000 x 1000
// without margins (the margins are 5 % of 1000 / 0.9 of the window).
struct PixelSetup {
    PixelSetup()
    {
        setup.equalScale = false;
        // 5 % margins of 1000 are 50: extents of 900 units fill 900 pixels.
        setup.setWorldExtents(50.0, 950.0, 50.0, 950.0);
    }
    Gui::PlotImageSetup setup{1000, 1000};
};

std::vector<std::string> drawWith(std::function<void(TestLayer&)> body, double rotation = 0.0)
{
    PixelSetup px;
    if (rotation != 0.0) {
        px.setup.setOrientation(2, 90.0 - rotation);
        px.setup.recompute();
    }
    TestLayer layer;
    layer.setPlotImageSetup(&px.setup);
    layer.body = std::move(body);
    RecordingCanvas canvas;
    layer.draw(&canvas);
    std::vector<std::string> calls;
    for (const std::string& c : canvas.calls)
        if (c != "begin" && c != "end")
            calls.push_back(c);
    return calls;
}

using Calls = std::vector<std::string>;

}  // namespace

TEST(PlotterTest, IdentityPixelSetup)
{
    PixelSetup px;
    double x = 0.0, y = 0.0;
    px.setup.worldToPixel(10.7, 1000.0 - 20.2, x, y);
    EXPECT_NEAR(x, 10.7, 1e-9);
    EXPECT_NEAR(y, 20.2, 1e-9);
}

TEST(PlotterTest, DrawSequenceAndDefaultState)
{
    RecordingCanvas canvas;
    TestLayer layer;
    layer.setForegroundColour(0x00FF00);
    layer.setBackgroundColour(0x123456);
    layer.body = [](TestLayer& l) {
        l.surface()->setPenMode(Gui::PEN_MODE_XOR);
        l.surface()->setPenWidth(5);
        l.surface()->setBrushStyle(Gui::BRUSH_STYLE_CLEAR);
        l.surface()->setFontSize(20);
    };
    layer.draw(&canvas);
    EXPECT_EQ(layer.passes, 3);
    EXPECT_EQ(canvas.calls, (Calls{"begin", "end"}));
    Gui::PlotterDrawingState expected;
    expected.penColour = 0x00FF00;
    expected.fontColour = 0x00FF00;
    expected.brushColour = 0x123456;
    EXPECT_EQ(canvas.state, expected);

    // Invisible: no passes, the same state all the same.
    RecordingCanvas other;
    other.state.penMode = Gui::PEN_MODE_XOR;
    layer.setVisible(false);
    layer.draw(&other);
    EXPECT_EQ(layer.passes, 3);
    EXPECT_TRUE(other.calls.empty());
    EXPECT_EQ(other.state, expected);

    layer.draw(nullptr);
    EXPECT_EQ(layer.passes, 3);
}

TEST(PlotterTest, SubLayersAreHiddenUntilSet)
{
    TestLayer layer;
    EXPECT_FALSE(layer.isSubLayerVisible("SP"));
    layer.setSubLayerVisible("SP", true);
    EXPECT_TRUE(layer.isSubLayerVisible("SP"));
    EXPECT_FALSE(layer.isSubLayerVisible("sp"));
    layer.setSubLayerVisible("SP", false);
    EXPECT_FALSE(layer.isSubLayerVisible("SP"));
}

TEST(PlotterTest, SquareArrowAndCirclePixels)
{
    EXPECT_EQ(drawWith([](TestLayer& l) { l.drawSquareWorld(10.7, 1000.0 - 20.2, 5); }),
              (Calls{"polygon 8,18 8,21 11,21 11,18"}));
    // Size 7: barbs 3 pixels either side, 7 back; azimuth 0 points up.
    EXPECT_EQ(drawWith([](TestLayer& l) { l.drawArrowHeadWorld(100.0, 900.0, 7, 0.0); }),
              (Calls{"move 100,100", "line 100,100 97,107", "move 100,100", "line 100,100 103,107"}));
    // Azimuth 90 points right; a view turned by 90 turns it down.
    EXPECT_EQ(drawWith([](TestLayer& l) { l.drawArrowHeadWorld(100.0, 900.0, 7, 90.0); }),
              (Calls{"move 100,100", "line 100,100 93,97", "move 100,100", "line 100,100 93,103"}));
    EXPECT_EQ(drawWith([](TestLayer& l) { l.drawCircleWorld(100.5, 899.5, 4); }),
              (Calls{"move 100,100", "ellipse 96,96 104,104"}));
}

TEST(PlotterTest, RotatedTextPlacement)
{
    // Text "ABCD" is 40 wide and 14 high on the recording canvas.
    EXPECT_EQ(drawWith([](TestLayer& l) { l.drawRotatedTextWorld(100.0, 900.0, "ABCD", 0.0, false, false, false); }),
              (Calls{"rotated 100,100 ABCD 0"}));
    EXPECT_EQ(drawWith([](TestLayer& l) { l.drawRotatedTextWorld(100.0, 900.0, "ABCD", 0.0, false, false, true); }),
              (Calls{"rotated 60,100 ABCD 0"}));
    EXPECT_EQ(drawWith([](TestLayer& l) { l.drawRotatedTextWorld(100.0, 900.0, "ABCD", 0.0, true, true, false); }),
              (Calls{"rotated 80,93 ABCD 0"}));
    // Turned view: the text reads downwards.
    const Calls turned =
        drawWith([](TestLayer& l) { l.drawRotatedTextWorld(500.0, 500.0, "ABCD", 0.0, false, false, false); }, 90.0);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NE(turned[0].find("ABCD 90"), std::string::npos);
}

TEST(PlotterTest, FarPointsAreClippedOnTheirCourse)
{
    // From (0, 0) towards a pixel 10^12 away along (1, 0.5).
    const Calls calls = drawWith([](TestLayer& l) {
        l.moveToWorld(0.0, 1000.0);
        l.lineToWorld(1e12, 1000.0 - 0.5e12);
        l.lineToWorld(1e12 + 10.0, 1000.0 - 0.5e12);  // wholly outside
        l.lineToWorld(20.0, 990.0);                    // back in: starts at the limit
    });
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "move 0,0");
    EXPECT_EQ(calls[1], "line 0,0 1000000,500000");
    // Re-entering at the limit, on the course towards (20, 10).
    int y = 0;
    ASSERT_EQ(std::sscanf(calls[2].c_str(), "move 1000000,%d", &y), 1) << calls[2];
    EXPECT_NEAR(y, 500000, 1);
    EXPECT_EQ(calls[3].substr(calls[3].size() - 6), " 20,10");

    // Points and circles outside the range are skipped.
    EXPECT_TRUE(drawWith([](TestLayer& l) {
                    l.drawCircleWorld(5e6, 0.0, 3);
                    l.drawSquareWorld(-5e6, 0.0, 3);
                    l.drawArrowHeadWorld(0.0, 5e6, 3, 0.0);
                    l.drawRotatedTextWorld(0.0, 5e9, "x", 0.0, false, false, false);
                }).empty());

    double x1 = -2e6, y1 = 0.0, x2 = 2e6, y2 = 2e6;
    ASSERT_TRUE(Gui::clipSegmentToPixelRange(x1, y1, x2, y2));
    EXPECT_DOUBLE_EQ(x1, -1e6);
    EXPECT_DOUBLE_EQ(y1, 0.5e6);
    EXPECT_DOUBLE_EQ(x2, 0.0);
    EXPECT_DOUBLE_EQ(y2, 1e6);
}

TEST(PlotterTest, WorldRadiusNeedsAScale)
{
    // 2 world units a pixel.
    Gui::PlotImageSetup setup(1000, 1000);
    setup.setWorldExtents(0.0, 1800.0, 0.0, 1800.0);
    TestLayer layer;
    layer.setPlotImageSetup(&setup);
    layer.body = [](TestLayer& l) { l.drawCircleWorldRadius(0.0, 0.0, 21); };
    RecordingCanvas canvas;
    layer.draw(&canvas);
    EXPECT_EQ(canvas.calls[2], "ellipse 40,940 60,960");

    Gui::PlotImageSetup unset(1000, 1000);  // never computed: scale 0
    layer.setPlotImageSetup(&unset);
    RecordingCanvas none;
    layer.draw(&none);
    EXPECT_EQ(none.calls, (Calls{"begin", "end"}));
}

TEST(PlotterTest, ArcBoxBoundsTheCircleAlsoInATurnedView)
{
    // North (0) counter-clockwise to east (pi / 2) round a circle of 50.
    auto arc = [](TestLayer& l) { l.drawArcWorld(500.0, 500.0, 50.0, 0.0, 1.5707963267948966); };
    EXPECT_EQ(drawWith(arc), (Calls{"move 450,450", "move 550,550", "move 500,450", "move 550,500",
                                    "arc 450,450 550,550 500,450 550,500"}));
    // Turned by 30 degrees the box stays 100 x 100 about the centre, and the
    // ends turn with the view.
    const Calls turned = drawWith(arc, 30.0);
    ASSERT_FALSE(turned.empty());
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    ASSERT_EQ(std::sscanf(turned.back().c_str(), "arc %d,%d %d,%d %d,%d", &x1, &y1, &x2, &y2, &x3, &y3), 6);
    EXPECT_EQ(x2 - x1, 100);
    EXPECT_EQ(y2 - y1, 100);
    EXPECT_EQ(x1, 450);
    EXPECT_NEAR(x3, 500 + 25, 1);  // north of the centre drawn 30 degrees clockwise
    EXPECT_NEAR(y3, 500 - 43, 1);
}
