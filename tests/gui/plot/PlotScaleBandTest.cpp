#include "gui/plot/PlotScale.h"
#include "gui/plot/PlotScaleFrame.h"
#include "gui/plot/PlotterCanvasQt.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

QImage drawBand(const Gui::PlotScaleOptions& options, int w, int h, double start, double end)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    Gui::ScalePlotter band(options);
    band.setSize(w, h);
    band.setRange(start, end);
    auto canvas = Gui::newPlotterCanvasNormal(&image);
    band.draw(canvas.get());
    return image;
}

// The block colours met along a row (or column), runs of one colour merged;
// white text and outlines are left out.
std::vector<QRgb> runs(const QImage& image, bool alongX, int at)
{
    std::vector<QRgb> colours;
    const int n = alongX ? image.width() : image.height();
    for (int i = 0; i < n; ++i) {
        const QRgb c = alongX ? image.pixel(i, at) : image.pixel(at, i);
        if (c == 0xFFFFFFFFu)
            continue;
        if (colours.empty() || colours.back() != c)
            colours.push_back(c);
    }
    return colours;
}

constexpr QRgb black = 0xFF000000u;
constexpr QRgb grey = 0xFF808080u;

}  // namespace

TEST(ScalePlotterTest, HorizontalBandAlternatesBlockColours)
{
    Gui::PlotScaleOptions options;
    options.leftInset = 20.0;
    options.rightInset = 20.0;
    const QImage image = drawBand(options, 600, 30, 0.0, 1000.0);
    // Along the top edge inside the band (clear of the labels): inset (A),
    // then B, A, B, ... and the far inset (A).
    const std::vector<QRgb> colours = runs(image, true, 3);
    ASSERT_GE(colours.size(), 4u);
    EXPECT_EQ(colours[0], black);
    EXPECT_EQ(colours[1], grey);
    for (std::size_t i = 2; i + 1 < colours.size(); ++i)
        EXPECT_NE(colours[i], colours[i - 1]);
    // The labels are drawn: white pixels in the middle row.
    bool text = false;
    for (int x = 0; x < image.width(); ++x)
        text = text || image.pixel(x, 15) == 0xFFFFFFFFu;
    EXPECT_TRUE(text);
}

TEST(ScalePlotterTest, VerticalBandRunsDownwards)
{
    Gui::PlotScaleOptions options;
    options.kind = Gui::SCALE_KIND_VERTICAL;
    options.colourA = 0x0000FF;  // red
    const QImage image = drawBand(options, 60, 400, 5.0, 995.0);
    const std::vector<QRgb> colours = runs(image, false, 3);
    ASSERT_GE(colours.size(), 3u);
    // The start partial block (colour B) is under its outline here: the
    // first whole block follows in colour A, then B again.
    EXPECT_EQ(colours[0], 0xFFFF0000u);
    EXPECT_EQ(colours[1], grey);
    EXPECT_EQ(colours[2], 0xFFFF0000u);
}

TEST(ScalePlotterTest, NoRangeOrNoRoomDrawsNothing)
{
    Gui::PlotScaleOptions options;
    QImage image(300, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    Gui::ScalePlotter unset(options);
    unset.setSize(300, 30);
    auto canvas = Gui::newPlotterCanvasNormal(&image);
    unset.draw(canvas.get());
    canvas->release();
    QImage blank(300, 30, QImage::Format_RGB32);
    blank.fill(Qt::black);
    EXPECT_EQ(image, blank);
    // Too short for one label: a count of 0.
    EXPECT_EQ(drawBand(options, 20, 30, 0.0, 1000.0), drawBand(Gui::PlotScaleOptions{}, 20, 30, 0.0, 0.0));
}
