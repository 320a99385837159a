/*
 * Runs drawing layers through a plot image report into a writer that records what it receives,
 * then checks the recorded calls, scales and pixels. A test fixes the pixel size and world extents
 * of a setup, hands setup and layers to the report, may pick vector output, and only then calls
 * drawOnReport. The small layers and the report subclass make clipping, background colour and the
 * afterDraw call observable.
 */
#include "gui/plot/PlotImageReport.h"

#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/Plotter.h"
#include "gui/plot/PlotterCanvas.h"

#include "TestReportWriter.h"

#include <gtest/gtest.h>

using PlotTest::TestReportWriter;

namespace {

// Fills far beyond its transform's area.
class FloodLayer : public Gui::Plotter {
public:
    void drawPass2() override
    {
        // Colours carry red in the low byte, so 0x0000FF reads back from the bitmap as the opaque
        // red pixel 0xFFFF0000.
        canvas()->setBrushColour(0x0000FF);
        canvas()->setPenColour(0x0000FF);
        canvas()->rectangle(-500, -500, 5000, 5000);
        canvas()->moveTo(-100, 20);
        canvas()->lineTo(3000, 20);
    }
};

// Remembers the background colour it drew against.
class BackgroundLayer : public Gui::Plotter {
public:
    // -1 matches neither expected colour, so a layer that was never drawn fails the comparison.
    int drawnOn = -1;
    void drawPass2() override { drawnOn = backgroundColour(); }
};

class CountingReport : public Gui::DefaultPlotImageReport {
public:
    int afterDraws = 0;
    int width = -1;
    int height = -1;

protected:
    void afterDraw(App::ReportWriter&, Gui::PlotterCanvas* canvas, int w, int h) override
    {
        ++afterDraws;
        width = w;
        height = h;
        EXPECT_NE(canvas, nullptr);
    }
};

}  // namespace

TEST(PlotImageReportTest, BitmapIsScaledToThePrintableAreaAndCentred)
{
    // A transform twice the printable width and as high.
    Gui::PlotImageSetup setup(800, 300);
    setup.setWorldExtents(0.0, 100.0, 0.0, 100.0);
    FloodLayer layer;
    for (const double factor : {1.0, 0.9}) {
        TestReportWriter writer(400, 300, 500, 400);
        Gui::DefaultPlotImageReport report;
        report.setPlotters(&setup, {&layer}, factor);
        report.drawOnReport(writer);
        ASSERT_EQ(writer.scales.size(), 1u);
        // The tighter fit wins: 400/800 = 0.5 across against 300/300 = 1 down, so the two factors
        // give 0.5 and 0.45.
        EXPECT_DOUBLE_EQ(writer.scales[0], 0.5 * factor);
        // The bitmap keeps the setup's 800x300 pixels for both factors; only the scale passed to
        // the writer changes.
        EXPECT_EQ(writer.calls.back(), "bitmap 800x300 align 1 advance");
        EXPECT_EQ(writer.bitmaps[0].pixel(400, 150), 0xFFFF0000u);  // drawn red
        EXPECT_EQ(layer.plotImageSetup(), &setup);
    }
}

TEST(PlotImageReportTest, VectorOutputStaysInsideTheTransformArea)
{
    Gui::PlotImageSetup setup(200, 100);
    setup.setWorldExtents(0.0, 100.0, 0.0, 100.0);
    FloodLayer layer;
    TestReportWriter writer(400, 300, 400, 300);
    Gui::DefaultPlotImageReport report;
    report.setPlotters(&setup, {&layer}, 1.0);
    report.setVectorOutput();
    report.drawOnReport(writer);
    writer.finishPage();
    EXPECT_EQ(writer.calls, (std::vector<std::string>{"reserve 100"}));
    // Grows into the bounding box of all non-white pixels; uniting a null QRect with a pixel gives
    // that pixel.
    QRect inked;
    for (int y = 0; y < writer.page.height(); ++y)
        for (int x = 0; x < writer.page.width(); ++x)
            if (writer.page.pixel(x, y) != 0xFFFFFFFFu)
                inked = inked.united(QRect(x, y, 1, 1));
    // A null QRect has left 0 and right -1, so a blank page would pass the four bounds below.
    EXPECT_FALSE(inked.isEmpty());
    EXPECT_GE(inked.left(), 0);
    EXPECT_GE(inked.top(), 0);
    // right() is the last included column, so 198 is one tighter than the last column, 199, of a
    // 200 pixel wide area.
    EXPECT_LE(inked.right(), 199 - 1);
    EXPECT_LE(inked.bottom(), 99 - 1);
}

TEST(PlotImageReportTest, EmptyListStillCallsAfterDraw)
{
    Gui::PlotImageSetup setup(120, 80);
    setup.setWorldExtents(0.0, 100.0, 0.0, 100.0);
    for (const bool vector : {false, true}) {
        TestReportWriter writer(240, 160, 300, 200);
        CountingReport report;
        report.setPlotters(&setup, {}, 1.0);
        if (vector)
            report.setVectorOutput();
        report.drawOnReport(writer);
        writer.finishPage();
        EXPECT_EQ(report.afterDraws, 1);
        // afterDraw receives the setup's own pixels, not the size on the page, although the bitmap
        // is enlarged twofold (240/120 and 160/80).
        EXPECT_EQ(report.width, 120);
        EXPECT_EQ(report.height, 80);
        EXPECT_EQ(writer.calls.back(), vector ? "reserve 80" : "bitmap 120x80 align 1 advance");
        if (!vector) {
            EXPECT_DOUBLE_EQ(writer.scales[0], 2.0);
        }
    }
}

// On the white page a layer with the text halo rings its names in white, in
// bitmap and vector output, and keeps its own background colour for the
// screen; a layer without the halo draws with its own colour.
TEST(PlotImageReportTest, HaloedLayersDrawAgainstThePageColour)
{
    Gui::PlotImageSetup setup(400, 300);
    setup.setWorldExtents(0.0, 100.0, 0.0, 100.0);
    for (const bool vector : {false, true})
        for (const bool halo : {false, true}) {
            SCOPED_TRACE(vector);
            BackgroundLayer layer;
            layer.setBackgroundColour(0x00404040);
            layer.setTextHalo(halo);
            TestReportWriter writer(400, 300, 500, 400);
            Gui::DefaultPlotImageReport report;
            if (vector)
                report.setVectorOutput();
            // The output kind is chosen before the layers here and after them in the other tests;
            // both orders must work.
            report.setPlotters(&setup, {&layer}, 1.0);
            report.drawOnReport(writer);
            EXPECT_EQ(layer.drawnOn, halo ? 0xFFFFFF : 0x00404040) << halo;
            EXPECT_EQ(layer.backgroundColour(), 0x00404040) << halo;
        }
}
