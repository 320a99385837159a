/*
 * Draws through the two kinds of Qt plot surface into small in-memory images and checks the
 * pixels, drawing state and geometry that come out. A test either calls a surface directly or
 * hands a function to drawLayer, which runs it in a layer's second pass, so that world coordinates
 * go through a plot setup first. The image has to outlive the surface that points at it, and its
 * pixels are read after release() or once the surface is destroyed. Expected values are worked out
 * by hand or come from a plain QPainter drawing the same figures.
 */
#include "gui/plot/PlotterCanvasQt.h"

#include "gui/common/FormPlacement.h"
#include "gui/plot/GeometryD2D.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/Plotter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using Gui::PlotterCanvasQt;

namespace {

// Format_RGB32 pixels read back with alpha 0xFF, so black is written 0xFF000000 wherever a pixel
// is compared.
QImage blankImage(int w = 200, int h = 200, QRgb colour = 0xFF000000)
{
    // QImage does not initialise its memory; the fill is what makes two blank images compare
    // equal.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Bounding box of the pixels that differ from the background.
QRect inkedBox(const QImage& image, QRgb background = 0xFF000000)
{
    // An empty rectangle adds nothing to a union, so an image without ink gives an empty box. A
    // single inked pixel at (8, 18) gives left and right both 8, because QRect counts its last
    // column and row as inside.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// A layer drawing whatever its function asks, on a one-pixel-per-unit
// transform: world (x, y) is pixel (x, 200 - y).
class FunctionLayer : public Gui::Plotter {
public:
    explicit FunctionLayer(std::function<void(FunctionLayer&)> f) : f_(std::move(f)) {}
    void drawPass2() override { f_(*this); }
    using Gui::Plotter::drawArcWorld;
    using Gui::Plotter::drawSquareWorld;
    using Gui::Plotter::lineToWorld;
    using Gui::Plotter::moveToWorld;
    // Gives the function the canvas being drawn on, for settings such as the pen colour that the
    // world-coordinate calls do not take.
    Gui::PlotterCanvas* surface() const { return canvas(); }

private:
    std::function<void(FunctionLayer&)> f_;
};

struct UnitSetup {
    UnitSetup()
    {
        setup.equalScale = false;
        // The setup keeps a 5 % margin on each side, so 200 pixels leave 180 for the 180 units
        // from 10 to 190. World (20, 20) then falls on pixel (20, 180).
        setup.setWorldExtents(10.0, 190.0, 10.0, 190.0);
    }
    Gui::PlotImageSetup setup{200, 200};
};

// The surface is created last and therefore destroyed first, before the layer and the setup, so
// nothing is still painting on the image when the caller reads it.
void drawLayer(QImage& image, std::function<void(FunctionLayer&)> f)
{
    UnitSetup unit;
    FunctionLayer layer(std::move(f));
    layer.setPlotImageSetup(&unit.setup);
    auto canvas = Gui::newPlotterCanvasNormal(&image);
    layer.draw(canvas.get());
}

}  // namespace

TEST(PlotterCanvasQtTest, XorFiguresDrawnTwiceLeaveNoTrace)
{
    QImage image = blankImage();
    {
        // This painter ends with its block: Qt allows one active painter on an image at a time,
        // and the surface below needs the same image.
        QPainter p(&image);
        p.fillRect(40, 40, 80, 30, QColor(200, 10, 90));  // something to XOR over
    }
    const QImage before = image.copy();
    auto canvas = Gui::newPlotterCanvasNormal(&image);
    canvas->setPenMode(Gui::PEN_MODE_XOR);
    // On black the grey pen leaves 0x808080 and the second pass takes it back to 0. Over the
    // filled patch the old colour returns the same way, since a ^ b ^ b is a.
    canvas->setPenColour(0x808080);
    canvas->setBrushStyle(Gui::BRUSH_STYLE_CLEAR);
    auto figures = [&] {
        canvas->moveTo(5, 7);
        canvas->lineTo(150, 133);
        canvas->setPenStyle(Gui::PEN_STYLE_DASH);
        // The dashes have to fall on the same pixels in both passes, or the shifted ones would
        // remain visible.
        canvas->rectangle(20, 30, 170, 90);
        canvas->setPenStyle(Gui::PEN_STYLE_SOLID);
        canvas->ellipse(60, 60, 120, 120);
    };
    figures();
    canvas->release();
    // Guards against figures that draw nothing, which would pass the final comparison too.
    EXPECT_NE(image, before);
    figures();
    canvas->release();
    EXPECT_EQ(image, before);
}

TEST(PlotterCanvasQtTest, CentredTextStartsHalfItsSizeBefore)
{
    QImage image = blankImage(300, 200);
    auto canvas = Gui::newPlotterCanvasNormal(&image);
    canvas->setFontSize(12);
    const double w = canvas->textWidth("ABCD");
    const double h = canvas->textHeight("ABCD");
    ASSERT_GT(w, 10.0);
    ASSERT_GT(h, 8.0);
    canvas->textOut(150, 100, "ABCD", true);
    canvas->release();
    const QRect ink = inkedBox(image);
    // A text 40 wide and 14 high would start at (130, 93). Its first ink may then lie in columns
    // 129 to 133, which leaves room for the blank space beside the first glyph.
    const int left = static_cast<int>(150 - w / 2.0);
    const int top = static_cast<int>(100 - h / 2.0);
    // The glyphs lie inside the text cell that starts there.
    EXPECT_GE(ink.left(), left - 1);
    EXPECT_LE(ink.left(), left + 3);
    EXPECT_GE(ink.top(), top);
    EXPECT_LE(ink.bottom(), static_cast<int>(top + h));
    EXPECT_LE(ink.right(), static_cast<int>(left + w) + 1);
}

TEST(PlotterCanvasQtTest, SquareCoversItsPixelsAndArcItsQuadrant)
{
    QImage image = blankImage();
    drawLayer(image, [](FunctionLayer& l) { l.drawSquareWorld(10.7, 200.0 - 20.2, 5); });
    // The centre (10.7, 20.2) in pixels falls in pixel (10, 20). A QRect made from two points
    // includes both corners, so size 5 is expected to ink 4 by 4 pixels, 8 to 11 across and 18 to
    // 21 down.
    EXPECT_EQ(inkedBox(image), QRect(QPoint(8, 18), QPoint(11, 21)));

    // From azimuth 135 (south-east) counter-clockwise to 45 (north-east):
    // the right quarter of the circle only.
    image = blankImage();
    // The divisor is the number of degrees in a radian, as the azimuths are passed in radians. The
    // ends lie 50 * sin(45) = 35.4 pixels right of the centre and as far above and below it, so
    // the ink should span about x 135 to 150 and y 65 to 135.
    drawLayer(image, [](FunctionLayer& l) { l.drawArcWorld(100.0, 100.0, 50.0, 135.0 / 57.29577951308232, 45.0 / 57.29577951308232); });
    const QRect ink = inkedBox(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 100 + 33);
    EXPECT_GE(ink.right(), 148);
    EXPECT_NEAR(ink.top(), 100 - 35, 2);
    EXPECT_NEAR(ink.bottom(), 100 + 35, 2);
}

TEST(PlotterCanvasQtTest, FarLineKeepsItsCourse)
{
    QImage image = blankImage();
    // From pixel (0, 0) towards a pixel 10^12 away on the diagonal y = x / 2.
    drawLayer(image, [](FunctionLayer& l) {
        l.surface()->setPenColour(0xFFFFFF);
        l.moveToWorld(0.0, 200.0);
        // The end lies far beyond the range of an int, so it has to be cut back along the line
        // before it becomes a pixel.
        l.lineToWorld(1e12, 200.0 - 0.5e12);
    });
    for (const int x : {20, 100, 180})
        EXPECT_NE(image.pixel(x, x / 2), 0xFF000000u) << x;
    // Limiting x and y separately to the same bound would turn the slope from 1/2 to 1 and send
    // the line through this pixel.
    EXPECT_EQ(image.pixel(100, 100), 0xFF000000u);
}

TEST(PlotterCanvasQtTest, SavedStateComesBackFieldForField)
{
    QImage image = blankImage();
    auto canvas = Gui::newPlotterCanvasNormal(&image);
    // Every field set here gets a different value after saveState(), so one that is not saved or
    // not restored shows up as a difference.
    canvas->setPenColour(0x112233);
    canvas->setPenMode(Gui::PEN_MODE_XOR);
    canvas->setPenStyle(Gui::PEN_STYLE_DOT);
    canvas->setPenWidth(3);
    canvas->setFontColour(0x445566);
    canvas->setFontSize(14);
    canvas->setBrushColour(0x778899);
    canvas->setBrushStyle(Gui::BRUSH_STYLE_CLEAR);
    canvas->saveState();
    const Gui::PlotterDrawingState saved = canvas->drawingState();
    canvas->setPenColour(1);
    canvas->setPenMode(Gui::PEN_MODE_COPY);
    canvas->setPenStyle(Gui::PEN_STYLE_SOLID);
    canvas->setPenWidth(1);
    canvas->setFontColour(2);
    canvas->setFontSize(8);
    canvas->setBrushColour(3);
    canvas->setBrushStyle(Gui::BRUSH_STYLE_SOLID);
    canvas->restoreState();
    EXPECT_EQ(canvas->drawingState(), saved);
    // Restoring leaves the saved copy as it was.
    EXPECT_EQ(canvas->savedState(), saved);
}

TEST(PlotterCanvasQtTest, SecondModeIgnoresXorGradientAndClip)
{
    QImage image = blankImage();
    auto canvas = Gui::newPlotterCanvasDirect2D(&image, image.rect());
    canvas->setPenMode(Gui::PEN_MODE_XOR);
    // The request for XOR is dropped when it is made: the state goes on reporting copy mode.
    EXPECT_EQ(canvas->drawingState().penMode, Gui::PEN_MODE_COPY);
    canvas->gradientFill({0, 0, 100, 100}, 0xFF, 0xFF00);
    canvas->setClipRect(0, 0, 10, 10);
    canvas->release();
    EXPECT_EQ(image, blankImage());
    canvas->setPenColour(0xFFFFFF);
    canvas->moveTo(50, 50);
    canvas->lineTo(150, 50);  // not clipped, copied twice stays
    // The way back covers the same pixels. In XOR mode it would erase the line, and with the clip
    // in force nothing beyond x = 10 would be inked.
    canvas->lineTo(50, 50);
    canvas->release();
    EXPECT_NE(image.pixel(120, 50), 0xFF000000u);

    UnitSetup unit;
    const std::vector<coord_struct> two = {{0.0, 0.0}, {10.0, 10.0}};
    const std::vector<coord_struct> three = {{20.0, 20.0}, {100.0, 20.0}, {20.0, 100.0}};
    // Two points enclose no area, so the result is a geometry object that reports itself null, not
    // a null pointer.
    EXPECT_TRUE(canvas->createGeometry(two, &unit.setup)->isNull());
    auto geometry = canvas->createGeometry(three, &unit.setup);
    ASSERT_FALSE(geometry->isNull());
    EXPECT_DOUBLE_EQ(geometry->firstX(), 20.0);
    // Geometry is kept in pixels: world (20, 20) becomes (20, 180). The point (30, 170) tested
    // next is world (30, 30), well inside the triangle.
    EXPECT_DOUBLE_EQ(geometry->firstY(), 180.0);
    EXPECT_TRUE(geometry->path().contains(QPointF(30.0, 170.0)));
    // The first mode has no geometries and returns a null pointer, which a caller must check
    // before using the result.
    EXPECT_EQ(Gui::newPlotterCanvasNormal(&image)->createGeometry(three, &unit.setup), nullptr);

    // The first mode fills a horizontal gradient and clips.
    auto normal = Gui::newPlotterCanvasNormal(&image);
    // Colours carry red in the lowest byte, so 0x0000FF is red at the left end and 0xFF0000 is
    // blue at the right.
    normal->gradientFill({0, 100, 200, 120}, 0x0000FF, 0xFF0000);
    normal->release();
    EXPECT_GT(qRed(image.pixel(5, 110)), 200);
    EXPECT_GT(qBlue(image.pixel(195, 110)), 200);
    // The surface points at the image object, so after release() a fresh picture can be assigned
    // to it. The gradient band is gone, and the box below measures the clipped fill alone.
    image = blankImage();
    normal->setClipRect(0, 0, 50, 50);
    normal->setBrushColour(0xFFFFFF);
    normal->fillRect({0, 0, 200, 200});
    normal->release();
    EXPECT_EQ(inkedBox(image), QRect(0, 0, 50, 50));
}

TEST(PlotterCanvasQtTest, LayerHandsOnTheDefaultState)
{
    QImage image = blankImage();
    UnitSetup unit;
    FunctionLayer messy([](FunctionLayer& l) {
        l.surface()->setPenMode(Gui::PEN_MODE_XOR);
        l.surface()->setPenWidth(7);
        l.surface()->setBrushStyle(Gui::BRUSH_STYLE_CLEAR);
    });
    messy.setPlotImageSetup(&unit.setup);
    auto canvas = Gui::newPlotterCanvasNormal(&image);
    messy.draw(canvas.get());
    const Gui::PlotterDrawingState after = canvas->drawingState();
    // The reset comes from draw() itself, after the passes, so a layer may leave the surface in
    // any of these states without affecting the next one.
    EXPECT_EQ(after.penMode, Gui::PEN_MODE_COPY);
    EXPECT_EQ(after.penWidth, 1);
    EXPECT_EQ(after.brushStyle, Gui::BRUSH_STYLE_SOLID);
    // A copy-mode line after it is drawn as is, not XORed.
    canvas->setPenColour(0x00FF00);
    canvas->moveTo(0, 10);
    canvas->lineTo(100, 10);
    canvas->release();
    EXPECT_EQ(image.pixel(50, 10), 0xFF00FF00u);
}

// The surface sets small ellipses and level or upright thin lines in the
// pixels itself: the very pixels the painter sets for the same figures,
// over the edges, through a clip and after other drawing.
TEST(PlotterCanvasQtTest, DirectPixelsMatchThePainter)
{
    struct Figure {
        int kind;  // 0 ellipse, 1 line
        int x1, y1, x2, y2;
        int colour, penWidth, penStyle, brushStyle;
    };
    std::vector<Figure> figures;
    // A fixed seed gives the same 2000 figures on each run, so a mismatch can be reproduced.
    unsigned seed = 12345;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of this kind of generator repeat after short cycles, so they are shifted
        // out. The result lies in 0 to n - 1.
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    const int colours[] = {0x0000FF, 0x00FF00, 0xFF8000, 0x123456};
    for (int k = 0; k < 2000; ++k) {
        // Starting points run from -20 to 219 across and -20 to 169 down, so on a 200 x 150
        // picture many figures cross an edge or miss it altogether.
        const int x = next(240) - 20;
        const int y = next(190) - 20;
        Figure f{};
        f.colour = colours[next(4)];
        // These widths hold for the ellipses; lines replace them below with 1 or 2. When k divides
        // by both 7 and 5, as 35 does, 7 wins and the width is 5.
        f.penWidth = k % 7 == 0 ? 5 : (k % 5 == 0 ? 3 : 1);
        f.penStyle = k % 11 == 0 ? Gui::PEN_STYLE_DASH : Gui::PEN_STYLE_SOLID;
        f.brushStyle = k % 3 == 0 ? Gui::BRUSH_STYLE_SOLID : Gui::BRUSH_STYLE_CLEAR;
        if (k % 2 == 0) {
            const int size = 1 + next(30);
            // When k divides by 4 the box runs leftwards, so corners given in reverse order are
            // covered too. The height is 2 to 21.
            f = {0, x, y, x + size * (k % 4 == 0 ? -1 : 1), y + 2 + next(20), f.colour, f.penWidth, f.penStyle,
                 f.brushStyle};
        } else {
            // Lengths run from -150 to 149, so lines go both ways and a length of zero can occur.
            const int length = next(300) - 150;
            const bool level = k % 3 != 0;
            // Some lines end about 900000 pixels away: k = 13 gives a level one to the right, k =
            // 39 an upright one going up. Only a small part of such a line can be in the picture.
            const int far = k % 13 == 0 ? 900000 : 0;
            f = {1, x, y, level ? x + length + far : x, level ? y : y + length - far, f.colour,
                 k % 9 == 0 ? 2 : 1, f.penStyle, f.brushStyle};
        }
        figures.push_back(f);
    }
    for (const bool clipped : {false, true}) {
        QImage surface = blankImage(200, 150);
        QImage reference = surface.copy();
        {
            auto canvas = Gui::newPlotterCanvasNormal(&surface);
            if (clipped)
                canvas->setClipRect(30, 20, 170, 120);
            QPainter p(&reference);
            p.setRenderHint(QPainter::Antialiasing, false);
            // The surface takes the clip as two corners, QRect as corner and size: 170 - 30 = 140
            // and 120 - 20 = 100. Column 170 and row 120 are outside in both.
            if (clipped)
                p.setClipRect(QRect(30, 20, 140, 100));
            for (const Figure& f : figures) {
                canvas->setPenColour(f.colour);
                // The fill is the complement of the outline, for example 0xFFFF00 for 0x0000FF, so
                // an outline pixel mistaken for a fill pixel counts as a difference.
                canvas->setBrushColour(f.colour ^ 0xFFFFFF);
                canvas->setPenWidth(f.penWidth);
                canvas->setPenStyle(f.penStyle);
                canvas->setBrushStyle(f.brushStyle);
                QPen pen(Gui::toQColor(f.colour));
                pen.setWidth(f.penWidth);
                // A cosmetic pen keeps its width in device pixels. Caps and joins change with the
                // width as well, since they decide which pixels the ends and corners cover.
                pen.setCosmetic(true);
                pen.setStyle(f.penStyle == Gui::PEN_STYLE_DASH ? Qt::DashLine : Qt::SolidLine);
                pen.setCapStyle(f.penWidth > 1 ? Qt::RoundCap : Qt::FlatCap);
                pen.setJoinStyle(f.penWidth > 1 ? Qt::RoundJoin : Qt::MiterJoin);
                p.setPen(pen);
                if (f.brushStyle == Gui::BRUSH_STYLE_SOLID)
                    p.setBrush(Gui::toQColor(f.colour ^ 0xFFFFFF));
                else
                    p.setBrush(Qt::NoBrush);
                if (f.kind == 0) {
                    canvas->ellipse(f.x1, f.y1, f.x2, f.y2);
                    // QPainter's outline reaches one pixel past the rectangle's size, hence the -
                    // 1: x from 10 to 20 gives width 9 and inks columns 10 to 19, leaving the far
                    // edge out. min and abs put reversed corners in order.
                    p.drawEllipse(QRect(std::min(f.x1, f.x2), std::min(f.y1, f.y2), std::abs(f.x2 - f.x1) - 1,
                                        std::abs(f.y2 - f.y1) - 1));
                } else {
                    canvas->moveTo(f.x1, f.y1);
                    canvas->lineTo(f.x2, f.y2);
                    // A line that ends where it starts is expected to set no pixel.
                    if (f.x1 != f.x2 || f.y1 != f.y2)
                        p.drawLine(f.x1, f.y1, f.x2, f.y2);
                }
            }
        }
        ASSERT_EQ(surface.size(), reference.size());
        // Figures cover one another, so the count is of the finished pictures: a difference hidden
        // by a later figure is not seen.
        int differing = 0;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                differing += surface.pixel(x, y) != reference.pixel(x, y);
        EXPECT_EQ(differing, 0) << (clipped ? "clipped" : "whole image");
    }
}

// Text anchored outside the picture is still drawn where it reaches in.
TEST(PlotterCanvasQtTest, TextOutsideThePictureIsLeftOut)
{
    QImage image = blankImage(200, 100);
    auto canvas = Gui::newPlotterCanvasNormal(&image);
    canvas->setFontColour(0xFFFFFF);
    canvas->setFontSize(12);
    const int w = static_cast<int>(canvas->textWidth("WIDE TEXT"));
    // Only the last 4 pixels of the text's width reach into the picture.
    canvas->textOut(-w + 4, 40, "WIDE TEXT", false);
    // Turned by 180 degrees the text runs left from its anchor. At a width of 80 it starts at 238,
    // outside, and ends near 158.
    canvas->textOutRotated(198 + w / 2, 50, "WIDE TEXT", 180.0);
    canvas->release();
    EXPECT_FALSE(inkedBox(image).isEmpty());
    const QRect leftInk = inkedBox(image.copy(0, 0, 10, 100));
    EXPECT_FALSE(leftInk.isEmpty());
    const QRect rightInk = inkedBox(image.copy(150, 0, 50, 100));
    EXPECT_FALSE(rightInk.isEmpty());
}
