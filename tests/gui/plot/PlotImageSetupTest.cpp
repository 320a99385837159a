/*
 * Checks the mapping between world coordinates and image pixels, and the window changes made by
 * zooming, rotating, offsetting and dragging. A setup is built either from a fixed pixel size or
 * from a viewport; setting its extents gives it a home window and scales, which the later steps
 * alter. Pixel y grows downwards while northing grows upwards, so vertical expectations run
 * opposite to the world values. Most results are compared by sending a world point through
 * worldToPixel.
 */
#include "gui/plot/PlotImageSetup.h"

#include "PlotTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gui::PlotImageSetup;
using PlotTest::FakeViewport;

namespace {

void expectPixel(const PlotImageSetup& s, double x, double y, double px, double py)
{
    double ax = 0.0;
    double ay = 0.0;
    s.worldToPixel(x, y, ax, ay);
    EXPECT_NEAR(ax, px, 1e-9) << x << "," << y;
    EXPECT_NEAR(ay, py, 1e-9) << x << "," << y;
}

// Easting span of the current window, the measure of zoom: smaller means closer in.
double windowWidth(const PlotImageSetup& s)
{
    return s.worldWindow().Emax - s.worldWindow().Emin;
}

}  // namespace

TEST(PlotImageSetupTest, OffScreenMarginsScalesAndCorners)
{
    struct Case {
        bool equal;
        double scaleX, scaleY, px1000, py1000;
    };
    // Margins of 50 and 25 pixels leave 900x450 for 1000x1000 units, so the scales are 0.9 and
    // 0.45. Equal scaling takes the smaller for both axes, and easting 1000 lands at 50 + 450 =
    // 500 instead of 50 + 900 = 950.
    for (const Case c : {Case{true, 0.45, 0.45, 500.0, 25.0}, Case{false, 0.9, 0.45, 950.0, 25.0}}) {
        PlotImageSetup s(1000, 500);
        s.equalScale = c.equal;
        s.setWorldExtents(0.0, 1000.0, 0.0, 1000.0);
        EXPECT_EQ(s.leftMargin(), 50);
        EXPECT_EQ(s.topMargin(), 25);
        EXPECT_DOUBLE_EQ(s.scaleX(), c.scaleX);
        EXPECT_DOUBLE_EQ(s.scaleY(), c.scaleY);
        expectPixel(s, 0.0, 0.0, 50.0, 475.0);
        expectPixel(s, 1000.0, 1000.0, c.px1000, c.py1000);
        // Round trip through the inverse.
        double x = 0.0, y = 0.0;
        s.pixelToWorld(123.25, 321.5, x, y);
        expectPixel(s, x, y, 123.25, 321.5);
    }
}

TEST(PlotImageSetupTest, ZeroSizedExtentsAndWindows)
{
    PlotImageSetup s(1000, 500);
    s.setWorldExtents(0.0, 1000.0, 0.0, 1000.0);
    s.setWorldExtents(5.0, 5.0, 0.0, 10.0);  // ignored, home too
    EXPECT_TRUE(s.homeExtents().equals(App::MapExtent(0.0, 1000.0, 0.0, 1000.0)));
    EXPECT_TRUE(s.worldWindow().equals(App::MapExtent(0.0, 1000.0, 0.0, 1000.0)));
    s.equalScale = false;
    // Unlike the extents above, a window without width is accepted; its x scale falls back to 1
    // while y keeps 450/1000 = 0.45.
    s.setWorldWindow(5.0, 5.0, 0.0, 1000.0);
    EXPECT_DOUBLE_EQ(s.scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(s.worldUnitsPerPixelX(), 1.0);
    EXPECT_DOUBLE_EQ(s.worldUnitsPerPixelY(), 1.0 / 0.45);
}

TEST(PlotImageSetupTest, OnScreenImageIsThreeTimesTheViewAtMinusWMinusH)
{
    FakeViewport view(400, 300);
    PlotImageSetup s(&view);
    s.setWorldExtents(0.0, 1000.0, 0.0, 1000.0);
    // The image starts one view size left of and above the view, so the visible part is its middle
    // third, pixels 400 to 800 by 300 to 600.
    EXPECT_EQ(view.left, -400);
    EXPECT_EQ(view.top, -300);
    EXPECT_EQ(view.width, 1200);
    EXPECT_EQ(view.height, 900);
    EXPECT_EQ(s.width(), 1200);
    // On screen the window is centred in the visible third: 270 of the 360
    // drawable pixels are used, 45 spare on either side.
    EXPECT_DOUBLE_EQ(s.scaleX(), 0.27);
    // The image centre is (600, 450), and half the window is 500 * 0.27 = 135 pixels, which puts
    // the corners at 465 and 735 across, 585 and 315 down.
    expectPixel(s, 500.0, 500.0, 600.0, 450.0);
    expectPixel(s, 0.0, 0.0, 465.0, 585.0);
    expectPixel(s, 1000.0, 1000.0, 735.0, 315.0);
    const App::MapExtent visible = s.visibleWorldBox();
    // The visible part begins at pixel 400, 65 left of the window's edge at 465, and ends at 600,
    // 15 below its lower edge at 585.
    EXPECT_NEAR(visible.Emin, -65.0 / s.scaleX(), 1e-9);
    EXPECT_NEAR(visible.Nmin, -15.0 / s.scaleY(), 1e-9);
    const App::MapExtent image = s.imageWorldBox();
    EXPECT_NEAR(image.Emax - image.Emin, 3.0 * (visible.Emax - visible.Emin), 1e-9);
    EXPECT_TRUE(s.isInView(0.0, 0.0, false));
    // Easting -220 falls at 465 - 59.4 = 405.6, just inside the visible edge at 400.
    EXPECT_TRUE(s.isInView(-220.0, 500.0, false));
    EXPECT_FALSE(s.isInView(-220.0, 500.0, true));  // within 5 % of the window from the edge
    // This point falls at pixel 195, on the image but outside the visible third, so being on the
    // image is not enough.
    EXPECT_FALSE(s.isInView(-1000.0, 0.0, false));

    // A wide window in the same view: the spare room is above and below.
    s.setWorldExtents(0.0, 2000.0, 0.0, 500.0);
    // Width now limits the scale: 360/2000 = 0.18 is below 270/500 = 0.54, so easting 0 lies 180
    // pixels left of the centre.
    expectPixel(s, 1000.0, 250.0, 600.0, 450.0);
    expectPixel(s, 0.0, 250.0, 420.0, 450.0);
    // Zooming to a rectangle shows that rectangle's centre in the middle.
    double cx = 0.0, cy = 0.0;
    // The rectangle's centre must be read before zooming, because the zoom changes what pixel
    // (530, 415) stands for.
    s.pixelToWorld(530.0, 415.0, cx, cy);
    s.zoomToPixelRect(500, 400, 560, 430);
    expectPixel(s, cx, cy, 600.0, 450.0);
}

TEST(PlotImageSetupTest, ZoomStepsAndZoomAtKeepTheirPoint)
{
    PlotImageSetup s(1000, 500);
    s.zoomStepDivisor = 5;
    s.setWorldExtents(0.0, 1000.0, 0.0, 1000.0);
    s.zoomIn();
    // A step changes the width by 2/divisor: 1000 * (1 - 2/5) = 600, and a divisor of 20 gives 900
    // below.
    EXPECT_NEAR(windowWidth(s), 600.0, 1e-9);
    s.zoomOut();
    EXPECT_NEAR(windowWidth(s), 840.0, 1e-9);  // 0.6 * 1.4, not back home
    s.zoomToHomeExtents();
    EXPECT_NEAR(windowWidth(s), 1000.0, 1e-9);

    for (const bool out : {false, true}) {
        double x = 0.0, y = 0.0;
        // Read afresh in each pass, since the second zoom starts from the window the first one
        // left.
        s.pixelToWorld(130.0, 400.0, x, y);
        s.zoomAt(130, 400, out);
        expectPixel(s, x, y, 130.0, 400.0);
    }
    s.zoomStepDivisor = 20;
    s.zoomToHomeExtents();
    s.zoomIn();
    EXPECT_NEAR(windowWidth(s), 900.0, 1e-9);
}

TEST(PlotImageSetupTest, ZoomToPixelRectShowsThatRectangle)
{
    PlotImageSetup s(1000, 500);
    s.equalScale = false;
    s.setWorldExtents(0.0, 1000.0, 0.0, 1000.0);
    s.zoomToPixelRect(50, 25, 500, 250);  // upper left quarter of the window
    const App::MapExtent w = s.worldWindow();
    EXPECT_NEAR(w.Emin, 0.0, 1e-9);
    EXPECT_NEAR(w.Emax, 500.0, 1e-9);
    // Pixel row 250 is 225 above the window's lower edge at 475, and 225 / 0.45 = 500.
    EXPECT_NEAR(w.Nmin, 500.0, 1e-9);
    EXPECT_NEAR(w.Nmax, 1000.0, 1e-9);
}

TEST(PlotImageSetupTest, RotationAboutTheExtentsCentre)
{
    PlotImageSetup s(1000, 1000);
    s.equalScale = false;
    s.setWorldExtents(-100.0, 100.0, -100.0, 100.0);  // centre (0, 0)
    s.setOrientation(2, 0.0);                          // rotation 90
    ASSERT_DOUBLE_EQ(s.rotation(), 90.0);
    // rotation() already reports the new angle; recompute() comes before any point is mapped with
    // it.
    s.recompute();
    // (0, 10) is drawn where (10, 0) would be without rotation.
    double px = 0.0, py = 0.0;
    s.worldToPixel(0.0, 10.0, px, py);
    PlotImageSetup plain(1000, 1000);
    plain.equalScale = false;
    plain.setWorldExtents(-100.0, 100.0, -100.0, 100.0);
    expectPixel(plain, 10.0, 0.0, px, py);
    double x = 0.0, y = 0.0;
    s.pixelToWorld(px, py, x, y);
    EXPECT_NEAR(x, 0.0, 1e-9);
    EXPECT_NEAR(y, 10.0, 1e-9);
    // isInView filters nothing for this rotated off-screen setup: even a point far beyond the
    // extents passes.
    EXPECT_TRUE(s.isInView(1e9, 1e9, true));

    struct Case {
        int type;
        double azimuth, rotation;
    };
    // Type 1 gives minus the azimuth and type 2 gives 90 minus it; the other types tried give 0,
    // yet the type is stored as passed, even 7.
    for (const Case c : {Case{1, 30.0, -30.0}, Case{2, 30.0, 60.0}, Case{0, 30.0, 0.0}, Case{7, 45.0, 0.0}}) {
        s.setOrientation(c.type, c.azimuth);
        EXPECT_DOUBLE_EQ(s.rotation(), c.rotation) << c.type;
        EXPECT_EQ(s.orientationType(), c.type);
    }
}

TEST(PlotImageSetupTest, PixelOffsetShiftsWithoutRecompute)
{
    PlotImageSetup s(1000, 500);
    s.setWorldExtents(0.0, 1000.0, 0.0, 1000.0);
    s.setPixelOffset(30, -20);
    double px = 0.0, py = 0.0, x = 0.0, y = 0.0;
    s.worldToPixel(100.0, 200.0, px, py);
    s.pixelToWorld(px, py, x, y);
    // With an offset set the two mappings are no longer inverses: at scale 0.45, 30 pixels right
    // adds about 66.7 to the easting and 20 up adds about 44.4 to the northing.
    EXPECT_NEAR(x, 100.0 + 30.0 / s.scaleX(), 1e-9);
    EXPECT_NEAR(y, 200.0 + 20.0 / s.scaleY(), 1e-9);
}

TEST(PlotImageSetupTest, DragCommitMovesTheWindowAgainstThePicture)
{
    FakeViewport view(400, 300);
    PlotImageSetup s(&view);
    s.setWorldExtents(0.0, 1000.0, 0.0, 1000.0);
    const App::MapExtent before = s.worldWindow();
    s.dragImage(40.7, -10.2);  // truncated toward zero: right 41, up 10
    // The drag moves only the viewport's position, -400 + 41 and -300 - 10; the window follows on
    // commitDrag.
    EXPECT_EQ(view.left, -359);
    EXPECT_EQ(view.top, -310);
    s.commitDrag();
    EXPECT_EQ(view.left, -400);  // back in place
    // A picture pulled right and up uncovers ground to the west and south, so both minima
    // decrease, by 41/0.27 and 10/0.27 units.
    EXPECT_NEAR(s.worldWindow().Emin, before.Emin - 41.0 / s.scaleX(), 1e-9);
    EXPECT_NEAR(s.worldWindow().Nmin, before.Nmin - 10.0 / s.scaleY(), 1e-9);
}
