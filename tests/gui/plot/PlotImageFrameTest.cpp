/*
 * Drives a TPlotImageFrame inside a real Qt window and checks its picture, its world window and
 * the calls it makes to its observer. FrameHost builds the window, the frame and one grid layer,
 * and then zeroes its counters, so that a test counts just the redraws it causes itself. Mouse
 * input goes in at three levels: the frame's imageMouse methods, events sent to its widgets, and a
 * handler used without a frame. Recorder turns the observer's callbacks into strings and counts,
 * and ToolFactory supplies the pan, zoom and measure handlers. The PDF tests replace the
 * application-wide report writer maker and put the previous one back once their frame is gone.
 */
#include "gui/plot/PlotImageFrame.h"

#include "gui/plot/PlotImageReport.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotScaleFrame.h"
#include "gui/plot/Plotter.h"
#include "gui/plot/PlotterCanvas.h"

#include "TestReportWriter.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/GuiTestSupport.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Gui;

namespace {

// Presses, releases, clicks, drags, leaving and extra buttons go into events in the order they
// arrive, while moves, redraws and rubber bands are kept outside it. A test can therefore compare
// the whole list exactly, however many moves it made in between.
struct Recorder : PlotImageFrameObserver {
    void mouseDown(int b, int x, int y, double, double) override { log("down", b, x, y); }
    void mouseDownHandled(int b, int x, int y, double, double) override { log("handled", b, x, y); }
    void mouseMoving(int, int, double, double) override {}
    // Keeps the two flags of the latest move alone; an earlier move's flags are overwritten, so a
    // test must look at them before it moves again.
    void mouseMoved(int, int, double, double, bool pressed, bool hover) override
    {
        ++moves;
        lastPressed = pressed;
        lastHover = hover;
    }
    // The band holds both eastings first and then both northings: start E, current E, start N,
    // current N. The measure test indexes it in that order.
    void rubberBand(double se, double ce, double sn, double cn) override
    {
        ++bands;
        band = {se, ce, sn, cn};
    }
    void mouseLeft() override { events.push_back("left"); }
    void mouseDragEnded(int b, int x, int y, double, double) override { log("dragged", b, x, y); }
    void mouseClicked(int b, int x, int y, double, double) override { log("clicked", b, x, y); }
    void beforeRedraw() override { ++redraws; }
    void afterRedraw() override { ++afterRedraws; }
    void rotationChanged(double r) override { rotations.push_back(r); }
    void extraButtonToggled(int n, bool down) override
    {
        events.push_back("extra " + std::to_string(n) + (down ? " down" : " up"));
    }
    std::unique_ptr<PlotImageReport> customiseReport(PlotImageSetup*) override { return nullptr; }

    // Writes the callback's name, the button and the image pixel: a left press at (500, 400)
    // becomes "down 0 500,400". The world coordinates are left out, because they depend on the
    // size the window gets.
    void log(const char* what, int b, int x, int y)
    {
        events.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(x) + ","
                         + std::to_string(y));
    }

    std::vector<std::string> events;
    int redraws = 0;
    int afterRedraws = 0;
    int moves = 0;
    int bands = 0;
    bool lastPressed = false;
    bool lastHover = false;
    std::vector<double> band;
    std::vector<double> rotations;
};

// Left: pan when the pan toggle is down, else zoom window; right: measure.
struct ToolFactory : PlotImageMouseHandlerFactory {
    std::unique_ptr<PlotImageMouseHandler> createHandler(int button, const PlotFrameToggles& toggles) override
    {
        ++made;
        // The right button is tested first, so it measures whatever the toggles say. The toggles
        // come in with each call, so a changed toggle takes effect with the next handler made.
        if (button == MOUSE_RIGHT)
            return std::make_unique<MeasureMouseHandler>();
        if (toggles.pan)
            return std::make_unique<PanMouseHandler>();
        return std::make_unique<ZoomMouseHandler>();
    }
    std::unique_ptr<PlotImageMouseHandler> createHoverHandler() override { return nullptr; }
    int made = 0;
};

// A grid of white lines with a counter of its drawings.
class GridLayer : public Plotter {
public:
    void drawPass2() override
    {
        ++drawn;
        // Runs to 10 inclusive, giving 11 lines each way at 0, 100, ... 1000, so both edges of the
        // 0 to 1000 extents are drawn. Tests pick pixels on these lines, such as the one at E = 0
        // and the crossing at (500, 300).
        for (int i = 0; i <= 10; ++i) {
            moveToWorld(i * 100.0, 0.0);
            lineToWorld(i * 100.0, 1000.0);
            moveToWorld(0.0, i * 100.0);
            lineToWorld(1000.0, i * 100.0);
        }
    }
    int drawn = 0;
};

// A shown window of 500 x 400 with the frame's button and image panels stacked in a layout. The
// frame is created with the window as its parent and owns the factory and the layers, so the
// pointers kept here are for looking only and must not be deleted.
struct FrameHost {
    explicit FrameHost(bool withFactory = true, PlotImageFrameOptions options = {})
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        buttons = new QWidget(&window);
        images = new QWidget(&window);
        layout->addWidget(buttons);
        layout->addWidget(images, 1);
        auto f = std::make_unique<ToolFactory>();
        factory = f.get();
        // Without a factory the frame has no press handlers, which leaves the bare reporting of
        // presses and releases to be tested.
        frame = new TPlotImageFrame(&window, &observer, withFactory ? std::move(f) : nullptr, options, buttons,
                                    images);
        window.resize(500, 400);
        window.show();
        // The layout must have given the image panel its final size before the extents are set,
        // since the scale is fitted to the visible area.
        settle();
        // The cast is sound because the layer handed over is a GridLayer made in the same
        // expression.
        grid = static_cast<GridLayer*>(frame->addPlotter(std::make_unique<GridLayer>()));
        frame->setWorldExtents(App::MapExtent(0.0, 1000.0, 0.0, 1000.0), true);
        // Showing the window and setting the extents may already have drawn; zeroing the counters
        // last keeps that out of the tests' counts.
        observer.redraws = 0;
        observer.afterRedraws = 0;
        grid->drawn = 0;
    }
    ~FrameHost() { frame->clearPlotters(); }

    // Handling one event can post further ones, such as a layout request after a resize, so the
    // queue is worked off three times rather than once.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    double windowWidth() const { return frame->worldWindow().Emax - frame->worldWindow().Emin; }
    // The image pixel in the middle of the visible area.
    QPoint centre() const
    {
        // The visible area is the middle third of the image both ways, so its left edge lies at
        // one visible width. With 480 visible pixels the middle is 480 + 240 = 720.
        return {frame->visibleWidth() + frame->visibleWidth() / 2, frame->visibleHeight() + frame->visibleHeight() / 2};
    }
    // Sends a wheel event to the middle of ImageBase, in that widget's own coordinates and not in
    // image pixels. Qt counts 120 for one notch; a positive delta zooms in here, a negative one
    // out.
    void wheel(int delta)
    {
        const QPoint at(frame->visibleWidth() / 2, frame->visibleHeight() / 2);
        QWheelEvent event(at, frame->ImageBase->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(frame->ImageBase, &event);
    }
    // Calls the frame directly with image pixels, bypassing Qt's event delivery. It moves once to
    // the halfway point and once to the end before the release, so a handler sees two moves.
    void drag(int button, QPoint from, QPoint to)
    {
        frame->imageMouseDown(button, from.x(), from.y());
        frame->imageMouseMove((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        frame->imageMouseMove(to.x(), to.y());
        frame->imageMouseUp(button, to.x(), to.y());
    }

    QWidget window;
    QWidget* buttons = nullptr;
    QWidget* images = nullptr;
    Recorder observer;
    ToolFactory* factory = nullptr;
    TPlotImageFrame* frame = nullptr;
    GridLayer* grid = nullptr;
};

}  // namespace

// The image sits one visible size up and to the left of its panel, which puts its middle third in
// view and leaves a drawn margin on each side for panning.
TEST(PlotImageFrameTest, ImageIsThreeTimesTheVisibleArea)
{
    FrameHost host;
    const int w = host.frame->visibleWidth();
    const int h = host.frame->visibleHeight();
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 100);
    EXPECT_EQ(host.frame->picture().size(), QSize(3 * w, 3 * h));
    EXPECT_EQ(host.frame->Image->geometry(), QRect(-w, -h, 3 * w, 3 * h));
    EXPECT_EQ(host.frame->picture().format(), QImage::Format_RGB32);
    // The grid's corner lines are drawn in the visible third.
    int px = 0, py = 0;
    // World (0, 500) lies on the grid's left edge line. Its pixel must not be left of the visible
    // third, and it must differ from the opaque black background, which proves that the layer was
    // drawn there.
    host.frame->plotImageSetup()->worldToPixelInt(0.0, 500.0, px, py);
    EXPECT_GE(px, w);
    EXPECT_NE(host.frame->picture().pixel(px, py), 0xFF000000u);
    // Without a writer neither PDF nor Print is offered.
    EXPECT_FALSE(host.frame->PDFButton->isVisibleTo(host.frame));
    EXPECT_FALSE(host.frame->PrintButton->isVisibleTo(host.frame));
    EXPECT_TRUE(host.frame->TrueScaleButton->isVisibleTo(&host.window));
}

TEST(PlotImageFrameTest, ClickAndDragReachTheObserver)
{
    // With no factory no handler can take the press, yet the observer still gets "down" and then
    // "handled" for each one.
    FrameHost host(false);
    host.frame->imageMouseDown(MOUSE_LEFT, 500, 400);
    host.frame->imageMouseUp(MOUSE_LEFT, 500, 400);
    host.frame->imageMouseDown(MOUSE_RIGHT, 500, 400);
    // The pointer strays one pixel and comes back, so what decides between click and drag is the
    // distance between press and release, not whether there was a move.
    host.frame->imageMouseMove(501, 400);
    EXPECT_TRUE(host.observer.lastPressed);
    EXPECT_TRUE(host.observer.lastHover);
    host.frame->imageMouseUp(MOUSE_RIGHT, 500, 400);  // back where it started: a click
    host.frame->imageMouseDown(MOUSE_LEFT, 500, 400);
    // Released three pixels away without any move in between: this counts as a drag.
    host.frame->imageMouseUp(MOUSE_LEFT, 503, 400);
    host.frame->imageMouseLeave();
    EXPECT_EQ(host.observer.events,
              (std::vector<std::string>{"down 0 500,400", "handled 0 500,400", "clicked 0 500,400", "down 1 500,400",
                                        "handled 1 500,400", "clicked 1 500,400", "down 0 500,400",
                                        "handled 0 500,400", "dragged 0 503,400", "left"}));
    EXPECT_EQ(host.observer.redraws, 0);
}

TEST(PlotImageFrameTest, MiddleReleaseReturnsHomeAndRedraws)
{
    FrameHost host;
    host.frame->ZoomInButton->click();
    // Zooming in multiplies the window by 0.6, from 1000 to 600. This is an assertion because the
    // return to 1000 below would prove nothing from an unzoomed view.
    ASSERT_NEAR(host.windowWidth(), 600.0, 1e-6);
    // The zoom button has redrawn as well; clearing the count leaves just the redraw of the middle
    // release.
    host.observer.redraws = 0;
    host.frame->imageMouseDown(MOUSE_MIDDLE, 500, 400);
    host.frame->imageMouseUp(MOUSE_MIDDLE, 500, 400);
    EXPECT_NEAR(host.windowWidth(), 1000.0, 1e-6);
    EXPECT_EQ(host.observer.redraws, 1);
    EXPECT_EQ(host.frame->pressHandler(), nullptr);
}

TEST(PlotImageFrameTest, WheelZoomsAtTheCursorWithOrWithoutFactory)
{
    for (const bool withFactory : {true, false}) {
        FrameHost host(withFactory);
        host.wheel(120);
        host.wheel(120);
        // Each notch up multiplies the width by 0.6: 1000, 600, 360.
        EXPECT_NEAR(host.windowWidth(), 360.0, 1e-6);
        host.wheel(-120);
        host.wheel(-120);
        // Each notch down multiplies by 1.4: 360, 504, 705.6. The two factors are not inverses, so
        // equal notches in and out do not cancel.
        EXPECT_NEAR(host.windowWidth(), 1000.0 * 0.6 * 0.6 * 1.4 * 1.4, 1e-6);  // not home: 0.7056
        EXPECT_EQ(host.observer.redraws, 4);
        // Each wheel step also reports the pointer once, because the world point below it can
        // change with the zoom. These reports carry a false hover flag, unlike a move that comes
        // through imageMouseMove.
        EXPECT_EQ(host.observer.moves, 4);
        EXPECT_FALSE(host.observer.lastHover);
    }
}

TEST(PlotImageFrameTest, RenderModeTwoFillsButDrawsNoLayer)
{
    FrameHost host;
    // The frame's colours hold red in the lowest byte, while QImage pixels are ARGB. 0x0000FF is
    // therefore pure red and shows up below as 0xFFFF0000.
    host.frame->setBackgroundColour(0x0000FF);
    host.frame->setRenderMode(2);
    host.frame->redraw();
    EXPECT_EQ(host.grid->drawn, 0);
    // Mode 2 skips the layers, but the observer is still told before and after, so its calls stay
    // paired in both modes.
    EXPECT_EQ(host.observer.redraws, 1);
    EXPECT_EQ(host.observer.afterRedraws, 1);
    EXPECT_EQ(host.frame->picture().pixel(10, 10), 0xFFFF0000u);
    host.frame->setRenderMode(1);
    host.frame->redraw();
    EXPECT_EQ(host.grid->drawn, 1);
}

TEST(PlotImageFrameTest, DrawMessageDrawsOnlyTheMessageLayers)
{
    FrameHost host;
    auto* message = static_cast<GridLayer*>(host.frame->setDebugPlotter(std::make_unique<GridLayer>()));
    host.frame->drawMessage("busy");
    // The message layer is drawn by drawMessage alone: the observer hears of no redraw, the grid
    // is left out, and the normal redraw at the end does not raise this count to 2.
    EXPECT_EQ(message->drawn, 1);
    EXPECT_EQ(message->text(), "busy");
    EXPECT_EQ(host.grid->drawn, 0);
    EXPECT_EQ(host.observer.redraws, 0);
    host.frame->redraw();
    EXPECT_EQ(message->drawn, 1);
}

TEST(PlotImageFrameTest, ZoomRectanglesBelowTenPixelsOnlyRedraw)
{
    FrameHost host;
    const QPoint c = host.centre();
    // 9 pixels wide and 200 high: one side under ten is enough to refuse the zoom. The single
    // redraw comes with the window unchanged.
    host.drag(MOUSE_LEFT, c, c + QPoint(9, 200));
    EXPECT_NEAR(host.windowWidth(), 1000.0, 1e-9);
    EXPECT_EQ(host.observer.redraws, 1);

    // A press and release without a move neither zooms nor redraws.
    host.frame->imageMouseDown(MOUSE_LEFT, c.x(), c.y());
    host.frame->imageMouseUp(MOUSE_LEFT, c.x(), c.y());
    EXPECT_EQ(host.observer.redraws, 1);

    std::vector<App::MapExtent> windows;
    for (const bool reverse : {false, true}) {
        // Both passes must start from the same view, or the same pixels would stand for different
        // world rectangles and the comparison below would fail.
        host.frame->setWorldWindow(App::MapExtent(0.0, 1000.0, 0.0, 1000.0));
        host.frame->redraw();
        if (reverse)
            host.drag(MOUSE_LEFT, c + QPoint(10, 10), c);
        else
            host.drag(MOUSE_LEFT, c, c + QPoint(10, 10));
        windows.push_back(host.frame->worldWindow());
    }
    // The view shows 1000 units across a few hundred pixels, so a square of ten pixels covers a
    // few dozen units. Exactly ten is thus accepted, and dragging from either corner gives the
    // same window.
    EXPECT_LT(windows[0].Emax - windows[0].Emin, 100.0);
    EXPECT_TRUE(windows[0].equals(windows[1]));
}

TEST(PlotImageFrameTest, ZoomRectangleLeavesNoTraceAfterItsMoves)
{
    FrameHost host;
    const QPoint c = host.centre();
    // A deep copy, so what the handler later draws into the picture cannot change the image it is
    // compared with.
    const QImage before = host.frame->picture().copy();
    host.frame->imageMouseDown(MOUSE_LEFT, c.x(), c.y());
    host.frame->imageMouseMove(c.x() + 50, c.y() + 40);
    EXPECT_NE(host.frame->picture(), before);
    host.frame->imageMouseMove(c.x() + 80, c.y() + 60);
    host.frame->imageMouseMove(c.x() - 30, c.y() - 20);
    host.frame->imageMouseMove(c.x(), c.y() + 1);  // a last rectangle of no width
    host.frame->imageMouseUp(MOUSE_LEFT, c.x(), c.y() + 1);
    // The moves redraw nothing; the one redraw belongs to the release, whose rectangle of 0 x 1
    // pixels is too small to zoom.
    EXPECT_EQ(host.observer.redraws, 1);
    EXPECT_NEAR(host.windowWidth(), 1000.0, 1e-9);
}

TEST(PlotImageFrameTest, MeasureLineIsGoneAfterTheRelease)
{
    FrameHost host;
    const QPoint c = host.centre();
    const QImage before = host.frame->picture().copy();
    host.frame->imageMouseDown(MOUSE_RIGHT, c.x(), c.y());
    host.frame->imageMouseMove(c.x() + 60, c.y() + 25);
    EXPECT_NE(host.frame->picture(), before);
    EXPECT_EQ(host.observer.bands, 1);
    host.frame->imageMouseMove(c.x() + 90, c.y() - 45);
    // Resizing while measuring starts no delayed redraw.
    host.frame->setResizeRedraw(true);
    host.window.resize(520, 410);
    FrameHost::settle();
    EXPECT_FALSE(host.frame->ResizeTimer->isActive());
    host.frame->imageMouseUp(MOUSE_RIGHT, c.x() + 90, c.y() - 45);
    // The picture must be the same pixel for pixel with no redraw counted, so the handler itself
    // has to put back what its line covered. A picture refitted to the new window size would fail
    // here too.
    EXPECT_EQ(host.frame->picture(), before);
    EXPECT_EQ(host.observer.redraws, 0);
    // One band for each of the two moves and one for the release.
    EXPECT_EQ(host.observer.bands, 3);
    double e0 = 0.0, n0 = 0.0, e1 = 0.0, n1 = 0.0;
    host.frame->plotImageSetup()->pixelToWorld(c.x(), c.y(), e0, n0);
    // The view has not changed since the press, so converting the two pixels afterwards gives the
    // same world points as during the drag.
    host.frame->plotImageSetup()->pixelToWorld(c.x() + 90, c.y() - 45, e1, n1);
    EXPECT_NEAR(host.observer.band[0], e0, 1e-9);
    EXPECT_NEAR(host.observer.band[1], e1, 1e-9);
    EXPECT_NEAR(host.observer.band[2], n0, 1e-9);
    EXPECT_NEAR(host.observer.band[3], n1, 1e-9);
}

namespace {

// Snaps every point to the nearest multiple of 100 world units.
class SnappingMeasure : public MeasureMouseHandler {
public:
    // Changes the point in place. 510 / 100 = 5.1 rounds to 5 and gives 500; 480 / 100 = 4.8 also
    // rounds to 5 and gives 500. std::round takes halves away from zero, so 550 becomes 600.
    bool snapPoint(double& x, double& y) override
    {
        x = std::round(x / 100.0) * 100.0;
        y = std::round(y / 100.0) * 100.0;
        return true;
    }
};

struct SnapFactory : PlotImageMouseHandlerFactory {
    std::unique_ptr<PlotImageMouseHandler> createHandler(int, const PlotFrameToggles&) override
    {
        return std::make_unique<SnappingMeasure>();
    }
    std::unique_ptr<PlotImageMouseHandler> createHoverHandler() override { return nullptr; }
};

}  // namespace

TEST(PlotImageFrameTest, SnappingMeasureStartsAtTheSnappedPoint)
{
    // The handler works on a bare setup here, with no frame or window; handlerFor ties the two
    // together.
    PlotImageSetup setup(1000, 1000);
    setup.setWorldExtents(0.0, 1000.0, 0.0, 1000.0);
    SnapFactory factory;
    auto handler = factory.handlerFor(MOUSE_LEFT, {}, &setup);
    int px = 0, py = 0;
    setup.worldToPixelInt(510.0, 480.0, px, py);
    handler->mouseDown(px, py);
    int sx = 0, sy = 0;
    setup.worldToPixelInt(500.0, 500.0, sx, sy);
    // The press was at the pixel of (510, 480). The start must be the pixel of the snapped point
    // (500, 500), so that the line drawn begins where the measured distance does.
    EXPECT_EQ(handler->startPoint, (PixelPoint{sx, sy}));
    // 100 pixels to the right must land between 550 and 650 for the end to snap to 600; another
    // setup size or other extents would shift that. The height stays at 480 and snaps to 500.
    handler->mouseMove(px + 100, py);
    handler->mouseUp();
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
    handler->rubberBandWorld(a, b, c, d);
    EXPECT_DOUBLE_EQ(a, 500.0);
    EXPECT_DOUBLE_EQ(b, 500.0);
    // The end's x comes third here, after both coordinates of the start, whereas the observer's
    // rubberBand gets it second.
    EXPECT_DOUBLE_EQ(c, 600.0);
    EXPECT_DOUBLE_EQ(d, 500.0);
    EXPECT_FALSE(handler->needsRedraw());
}

TEST(PlotImageFrameTest, PanMovesThePictureAndRedrawsOnceAtTheRelease)
{
    FrameHost host;
    host.frame->PanButton->click();
    EXPECT_TRUE(host.frame->toggles().pan);
    EXPECT_FALSE(host.frame->ZoomWindowButton->isChecked());
    const QPoint c = host.centre();
    const App::MapExtent before = host.frame->worldWindow();
    // Scale, window and left edge are read before the drag, because the redraw at the release
    // changes the view they describe.
    const double scale = host.frame->plotImageSetup()->scaleX();
    const int left = host.frame->imageLeft();
    host.frame->imageMouseDown(MOUSE_LEFT, c.x(), c.y());
    host.frame->imageMouseMove(c.x() + 30, c.y());
    // While the button is down the ready-made picture is merely shifted; its margins outside the
    // visible area fill the gap, so no layer has to be drawn.
    EXPECT_EQ(host.frame->imageLeft(), left + 30);
    EXPECT_EQ(host.observer.redraws, 0);
    // The image has followed the pointer by 30 pixels, so in the image's own coordinates the
    // pointer is back at its starting pixel although it has moved on the screen.
    host.frame->imageMouseUp(MOUSE_LEFT, c.x(), c.y());  // the picture moved under the pointer
    EXPECT_EQ(host.observer.redraws, 1);
    EXPECT_EQ(host.frame->imageLeft(), left);
    // Dragging the picture to the right brings in what lies to the left, so Emin falls by the 30
    // pixels turned into world units: at 0.3 pixels per unit that is 100 units.
    EXPECT_NEAR(host.frame->worldWindow().Emin, before.Emin - 30.0 / scale, 1e-9);
    // Override cursors form a stack for the whole application. One left behind would show in every
    // other window and also spoil later tests.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Without a move: no redraw, the cursor back.
    host.frame->imageMouseDown(MOUSE_LEFT, c.x(), c.y());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    host.frame->imageMouseUp(MOUSE_LEFT, c.x(), c.y());
    EXPECT_EQ(host.observer.redraws, 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(PlotImageFrameTest, ResizeBurstRedrawsOnce)
{
    FrameHost host;
    host.window.resize(510, 400);
    FrameHost::settle();
    EXPECT_FALSE(host.frame->ResizeTimer->isActive());  // resize redraw still off
    host.frame->setResizeRedraw(true);
    for (int i = 0; i < 5; ++i) {
        host.window.resize(520 + 10 * i, 410 + 5 * i);
        FrameHost::settle();
    }
    EXPECT_TRUE(host.frame->ResizeTimer->isActive());
    // The time since the last resize is passed in seconds, so the half-second limit is tested
    // without waiting: 0.3 keeps the timer running, 0.6 redraws and stops it.
    host.frame->resizeTimerElapsed(0.3);
    EXPECT_EQ(host.observer.redraws, 0);
    EXPECT_TRUE(host.frame->ResizeTimer->isActive());
    host.frame->resizeTimerElapsed(0.6);
    EXPECT_EQ(host.observer.redraws, 1);
    EXPECT_FALSE(host.frame->ResizeTimer->isActive());
    EXPECT_EQ(host.frame->picture().width(), 3 * host.frame->visibleWidth());
}

// Ticks that come before the half second is up (a coarse timer's may come
// 5 % early) do not put the redraw off: the next tick finds the burst over.
TEST(PlotImageFrameTest, EarlyResizeTicksDoNotPutTheRedrawOff)
{
    FrameHost host;
    host.frame->setResizeRedraw(true);
    host.window.resize(900, 700);
    FrameHost::settle();
    // With the frame's own timer stopped, the ticks made by hand are the ones that count. The
    // early tick must start the timer again, which the check after it confirms.
    host.frame->ResizeTimer->stop();
    QTest::qWait(300);
    host.frame->resizeTimerTick();
    EXPECT_EQ(host.observer.afterRedraws, 0);
    EXPECT_TRUE(host.frame->ResizeTimer->isActive());
    host.frame->ResizeTimer->stop();
    // The waits add up to at least 600 ms since the resize. Had the early tick begun the half
    // second anew, this one would find about 300 ms and not redraw.
    QTest::qWait(300);
    host.frame->resizeTimerTick();
    EXPECT_EQ(host.observer.afterRedraws, 1);
    EXPECT_EQ(host.frame->picture().width(), 3 * host.frame->visibleWidth());
}

// With the window's own timer (not called by hand): growing the window and
// shrinking it each end in a redraw that fits the picture to the new size
// within a second or two, whatever the timer's ticks.
TEST(PlotImageFrameTest, ResizedWindowIsRefittedByItsOwnTimer)
{
    FrameHost host;
    host.frame->setResizeRedraw(true);
    for (const QSize size : {QSize(900, 700), QSize(420, 330), QSize(1300, 900)}) {
        host.observer.afterRedraws = 0;
        host.window.resize(size);
        FrameHost::settle();
        // Half a second after the last resize, give or take a tick.
        const bool redrawn = GuiTest::waitUntil([&] { return host.observer.afterRedraws > 0; }, 1500);
        EXPECT_TRUE(redrawn) << size.width();
        EXPECT_EQ(host.observer.afterRedraws, 1) << size.width();
        EXPECT_EQ(host.frame->picture().width(), 3 * host.frame->visibleWidth()) << size.width();
        EXPECT_EQ(host.frame->picture().height(), 3 * host.frame->visibleHeight()) << size.width();
    }
}

// A resize keeps what was shown: the same centre, the whole window that
// was in view still in view, whichever way the window changes shape; and
// going back to the first size gives back the first picture's scale.
TEST(PlotImageFrameTest, ResizeRefitsTheAreaShownBefore)
{
    FrameHost host;
    host.frame->setResizeRedraw(true);
    // Zoomed in off the centre, so that the home extents cannot pass.
    host.frame->setWorldWindow(App::MapExtent(200.0, 500.0, 300.0, 500.0));
    host.frame->redraw();
    const PlotImageSetup& setup = *host.frame->plotImageSetup();
    const double firstScale = setup.scaleX();
    for (const QSize size : {QSize(900, 500), QSize(360, 700), QSize(300, 240), QSize(500, 400)}) {
        // Taken anew before each resize, so every step is compared with the view just before it.
        // Errors that add up over the steps show in the scale check at the end.
        const App::MapExtent shown = setup.worldWindow();
        const coord_struct centre = setup.viewCentre();
        host.window.resize(size);
        FrameHost::settle();
        host.frame->resizeTimerElapsed(0.6);
        const App::MapExtent box = setup.visibleWorldBox();
        EXPECT_NEAR(setup.viewCentre().x, centre.x, 1e-6) << size.width();
        EXPECT_NEAR(setup.viewCentre().y, centre.y, 1e-6) << size.width();
        EXPECT_LE(box.Emin, shown.Emin + 1e-6) << size.width();
        EXPECT_GE(box.Emax, shown.Emax - 1e-6) << size.width();
        EXPECT_LE(box.Nmin, shown.Nmin + 1e-6) << size.width();
        EXPECT_GE(box.Nmax, shown.Nmax - 1e-6) << size.width();
        // Fitted, not kept: one side of the window meets the margins.
        const double fitX = (box.Emax - box.Emin) / (shown.Emax - shown.Emin);
        const double fitY = (box.Nmax - box.Nmin) / (shown.Nmax - shown.Nmin);
        // The window fills 0.9 of the tighter side. 300 units shown across that side need a box of
        // 300 / 0.9 = 333.3, a ratio of 1.11; the other side has more room and a larger ratio,
        // hence the minimum.
        EXPECT_NEAR(std::min(fitX, fitY), 1.0 / 0.9, 0.02) << size.width();
    }
    // The last size in the list is the 500 x 400 the host began with, so the first scale must come
    // back.
    EXPECT_NEAR(setup.scaleX(), firstScale, 1e-9);
}

// On a screen of 1.5 device pixels per pixel the picture has them all, so
// lines and text are drawn sharp; the image, its transform and the mouse
// stay in widget pixels.
TEST(PlotImageFrameTest, PictureHasTheScreensDevicePixels)
{
    FrameHost host;
    const PlotImageSetup& setup = *host.frame->plotImageSetup();
    int px = 0, py = 0;
    setup.worldToPixelInt(500.0, 300.0, px, py);
    double e = 0.0, n = 0.0;
    setup.pixelToWorld(px + 3, py - 2, e, n);
    const QRect geometry = host.frame->Image->geometry();

    host.frame->setPixelRatio(1.5);
    host.frame->redraw();
    const QImage& picture = host.frame->picture();
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), 1.5);
    // Rounded up so that a fractional device pixel at the edge is still covered: 1501 widget
    // pixels at 1.5 make 2251.5, stored as 2252.
    EXPECT_EQ(picture.width(), static_cast<int>(std::ceil(1.5 * geometry.width())));
    EXPECT_EQ(picture.height(), static_cast<int>(std::ceil(1.5 * geometry.height())));
    EXPECT_EQ(host.frame->Image->geometry(), geometry);
    // The grid line through (500, 300) lies at 1.5 times its pixel.
    const QRgb line = picture.pixel(static_cast<int>(1.5 * px + 0.5), static_cast<int>(1.5 * py + 0.5));
    EXPECT_NE(line & 0xFFFFFF, 0u);
    // 20 device pixels across and down from the crossing must fall between two grid lines and show
    // the black background; the mask drops the alpha byte. A much smaller window would bring the
    // next lines this close.
    EXPECT_EQ(picture.pixel(static_cast<int>(1.5 * px) + 20, static_cast<int>(1.5 * py) + 20) & 0xFFFFFF, 0u);
    int qx = 0, qy = 0;
    setup.worldToPixelInt(500.0, 300.0, qx, qy);
    EXPECT_EQ(QPoint(qx, qy), QPoint(px, py));
    double e2 = 0.0, n2 = 0.0;
    setup.pixelToWorld(px + 3, py - 2, e2, n2);
    EXPECT_DOUBLE_EQ(e2, e);
    EXPECT_DOUBLE_EQ(n2, n);
    // A click on the image reaches the observer at the widget pixel.
    host.observer.events.clear();
    // Goes through Qt's real delivery in widget pixels. An event scaled by 1.5 on its way to the
    // observer would show in the coordinates compared below.
    QTest::mouseClick(host.frame->Image, Qt::LeftButton, Qt::NoModifier, QPoint(px + 3, py - 2));
    ASSERT_FALSE(host.observer.events.empty());
    EXPECT_EQ(host.observer.events.back(),
              "clicked " + std::to_string(MOUSE_LEFT) + " " + std::to_string(px + 3) + "," + std::to_string(py - 2));
    // Back to the screen's own ratio.
    host.frame->setPixelRatio(0.0);
    host.frame->redraw();
    // Holds on a screen with one device pixel per widget pixel, where picture and widget have the
    // same size.
    EXPECT_EQ(host.frame->picture().size(), geometry.size());
}

TEST(PlotImageFrameTest, ViewSettersAndButtons)
{
    FrameHost host;
    host.frame->setWorldWindow(App::MapExtent(0.0, 500.0, 200.0, 200.0));  // zero height: ignored
    EXPECT_NEAR(host.windowWidth(), 1000.0, 1e-9);

    host.frame->OrientRightButton->click();
    EXPECT_EQ(host.frame->orientationType(), 2);
    EXPECT_DOUBLE_EQ(host.frame->plotImageSetup()->rotation(), 90.0);
    host.frame->OrientUpButton->click();
    EXPECT_FALSE(host.frame->OrientRightButton->isChecked());
    EXPECT_EQ(host.frame->orientationType(), 1);
    // Clicking the pressed button releases it and leaves neither down, which is type 0. The
    // rotation was 0 already but is reported again, hence the two zeros in the list.
    host.frame->OrientUpButton->click();  // both up
    EXPECT_EQ(host.frame->orientationType(), 0);
    EXPECT_EQ(host.observer.rotations, (std::vector<double>{90.0, 0.0, 0.0}));
    EXPECT_EQ(host.observer.redraws, 3);

    // The setter moves the buttons to match but does not redraw: the count stays at the three
    // caused by the clicks.
    host.frame->setOrientation(2);
    EXPECT_TRUE(host.frame->OrientRightButton->isChecked());
    EXPECT_FALSE(host.frame->OrientUpButton->isChecked());
    EXPECT_EQ(host.observer.redraws, 3);

    host.frame->setTrueScale(false);
    EXPECT_FALSE(host.frame->TrueScaleButton->isChecked());
    EXPECT_FALSE(host.frame->trueScale());
    host.frame->TrueScaleButton->click();
    EXPECT_TRUE(host.frame->trueScale());
    EXPECT_TRUE(host.frame->toggles().trueScale);
}

TEST(PlotImageFrameTest, GroupedExtraButtonsExcludeEachOther)
{
    PlotImageFrameOptions options;
    options.groupExtraButtons = true;
    for (int i = 0; i < 3; ++i) {
        // The first two buttons are offered and the third is hidden. The array counts from 0,
        // while captions and events count from 1.
        options.extraButtons[i].visible = i < 2;
        options.extraButtons[i].caption = "X" + std::to_string(i + 1);
        options.extraButtons[i].hint = "Extra " + std::to_string(i + 1);
    }
    FrameHost host(true, options);
    EXPECT_FALSE(host.frame->ExtraButtons[2]->isVisibleTo(&host.window));
    EXPECT_EQ(host.frame->ExtraButtons[0]->text(), QStringLiteral("X1"));
    host.frame->ExtraButtons[0]->click();
    host.frame->ExtraButtons[1]->click();
    EXPECT_FALSE(host.frame->ExtraButtons[0]->isChecked());
    EXPECT_TRUE(host.frame->toggles().extra2);
    host.frame->ExtraButtons[1]->click();  // all up is allowed
    // Pressing the second button pops up the first without an "extra 1 up". An observer that
    // follows the group has to work that out from the press of the other button.
    EXPECT_EQ(host.observer.events, (std::vector<std::string>{"extra 1 down", "extra 2 down", "extra 2 up"}));
}

TEST(PlotImageFrameTest, PdfOfTheViewGoesThroughTheInstalledWriter)
{
    EXPECT_EQ(pdfFileName("/tmp/view"), "/tmp/view.pdf");
    // An ending that is already pdf, in capitals or not, is kept as typed. Any other ending counts
    // as part of the name and gets .pdf added.
    EXPECT_EQ(pdfFileName("/tmp/view.PDF"), "/tmp/view.PDF");
    EXPECT_EQ(pdfFileName("/tmp/view.png"), "/tmp/view.png.pdf");

    // The writer ends inside the call: it reports into this log.
    struct LoggingWriter : PlotTest::TestReportWriter {
        explicit LoggingWriter(std::vector<std::string>& log) : TestReportWriter(600, 400, 700, 500), log_(log) {}
        // The writer is gone by the time writePdfOfView returns, so its calls are copied out at
        // the last moment they exist.
        ~LoggingWriter() override { log_ = calls; }
        std::vector<std::string>& log_;
    };
    std::vector<std::string> paths;
    std::vector<std::string> calls;
    // Installed before the host is built, since the PDF button is offered when there is a writer.
    // The maker is shared by the whole application, so it is put back after the host's scope ends;
    // the first test expects none.
    const auto previous = App::setPdfReportWriterMaker([&](const std::string& path) {
        paths.push_back(path);
        return std::make_unique<LoggingWriter>(calls);
    });
    {
        FrameHost host;
        EXPECT_TRUE(host.frame->PDFButton->isVisibleTo(&host.window));
        host.frame->writePdfOfView("/tmp/plot", 2);
    }
    App::setPdfReportWriterMaker(previous);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], "/tmp/plot.pdf");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "paper 2");
    EXPECT_EQ(calls.back(), "end");
}

// A document that cannot be ended is reported, not passed over.
TEST(PlotImageFrameTest, FailedPdfEndIsReported)
{
    struct FailingWriter : PlotTest::TestReportWriter {
        FailingWriter() : TestReportWriter(600, 400, 700, 500) {}
        // Lets the base class record the end as usual and then reports failure, so nothing but the
        // result differs from a good run.
        bool endDocument() override
        {
            TestReportWriter::endDocument();
            return false;
        }
    };
    const auto previous =
        App::setPdfReportWriterMaker([](const std::string&) { return std::make_unique<FailingWriter>(); });
    {
        FrameHost host;
        // Must exist before the write, so that it receives the error message and the test can
        // compare its kind and text.
        GuiTest::MessageRecorder messages;
        host.frame->writePdfOfView("/tmp/failing", 4);
        EXPECT_EQ(messages.messages,
                  (std::vector<std::string>{"Error|Failed to write report - file still open?"}));
        FailingWriter direct;
        // Given a writer directly, printView passes the failed end on as its own result.
        EXPECT_FALSE(host.frame->printView(&direct, 0.9));
    }
    App::setPdfReportWriterMaker(previous);
}

TEST(PlotImageFrameTest, PrintViewSetsUpThePageAndCentresTheTurnedView)
{
    FrameHost host;
    PlotTest::TestReportWriter writer(600, 400, 700, 500);
    host.frame->printView(&writer, 0.9);
    // Guards the indexed checks below, which would otherwise read past the end of a short list.
    ASSERT_GE(writer.calls.size(), 9u);
    EXPECT_EQ(writer.calls[0], "margins 0.300000");
    EXPECT_EQ(writer.calls[1], "top 0.500000");
    EXPECT_EQ(writer.calls[4], "orientation 1");  // wider than high: landscape
    EXPECT_EQ(writer.calls[5], "begin");
    EXPECT_EQ(writer.calls[6], "blank");
    EXPECT_EQ(writer.calls.back(), "end");
    ASSERT_EQ(writer.scales.size(), 1u);
    EXPECT_DOUBLE_EQ(writer.scales[0], 0.9);  // the page transform is the printable area
    // After printing, the layers must be back on the frame's own setup, or the next redraw would
    // use the page's transform.
    EXPECT_EQ(host.grid->plotImageSetup(), host.frame->plotImageSetup());

    // A turned view prints centred on the same world point.
    struct Capture : Recorder {
        // Called during printing with the page's setup, which is the one chance to see its centre
        // and rotation. Returning null leaves the report as it is.
        std::unique_ptr<PlotImageReport> customiseReport(PlotImageSetup* page) override
        {
            pageCentre = page->viewCentre();
            rotation = page->rotation();
            return nullptr;
        }
        coord_struct pageCentre;
        double rotation = 0.0;
    };
    Capture capture;
    auto* frame = new TPlotImageFrame(&host.window, &capture, nullptr, {}, nullptr, nullptr);
    frame->resize(400, 200);
    frame->setWorldExtents(App::MapExtent(0.0, 1000.0, 0.0, 1000.0), false);
    frame->setOrientation(2);
    frame->redraw();
    const coord_struct c0 = frame->plotImageSetup()->viewCentre();
    PlotTest::TestReportWriter second(600, 400, 700, 500);
    frame->printView(&second, 0.9);
    EXPECT_NEAR(capture.pageCentre.x, c0.x, 1e-6);
    EXPECT_NEAR(capture.pageCentre.y, c0.y, 1e-6);
    EXPECT_DOUBLE_EQ(capture.rotation, 90.0);
    EXPECT_EQ(frame->orientationType(), 2);
    // The frame is a child of host.window, which outlives capture. Deleting it here keeps it from
    // outliving its observer.
    delete frame;
}

TEST(PlotImageFrameTest, ScalePanelsShowAndHide)
{
    PlotImageFrameOptions options;
    options.showScales = true;
    FrameHost host(true, options);
    ASSERT_NE(host.frame->scaleFrame(0), nullptr);
    EXPECT_TRUE(host.frame->ScalePanelLeft->isVisibleTo(&host.window));
    const int h = QFontMetrics(host.frame->ImagePanel->font()).height();
    // The panel's width follows the font: five text heights, so 80 pixels at a height of 16.
    EXPECT_EQ(host.frame->ScalePanelLeft->width(), 5 * h);
    // Never given a range: black.
    const QImage band = host.frame->scaleFrame(1)->picture();
    EXPECT_EQ(band.pixel(band.width() / 2, band.height() / 2), 0xFF000000u);
    host.frame->showScales(false);
    // Hiding the scales does more than hide the panel: scaleFrame gives null again, so a caller
    // must check it each time.
    EXPECT_EQ(host.frame->scaleFrame(0), nullptr);
    EXPECT_FALSE(host.frame->ScalePanelLeft->isVisibleTo(&host.window));
}

namespace {

// Counts what the frame asks of its hover handler.
class CountingHover : public PlotImageMouseHandler {
public:
    explicit CountingHover(std::vector<std::string>& log) : log_(log) {}
    void eraseFeedback() override { log_.push_back("erase"); }
    void afterRedraw() override { log_.push_back("after"); }

protected:
    void onMouseMove() override { log_.push_back("move " + std::to_string(currentPoint.x)); }

private:
    std::vector<std::string>& log_;
};

// Still makes the normal press handlers through ToolFactory. The log lives in the factory, which
// the frame owns, so it has to be read before the frame is deleted.
struct HoverFactory : ToolFactory {
    std::unique_ptr<PlotImageMouseHandler> createHoverHandler() override
    {
        return std::make_unique<CountingHover>(log);
    }
    std::vector<std::string> log;
};

}  // namespace

TEST(PlotImageFrameTest, HoverHandlerFollowsTheMouseWhileNoButtonIsDown)
{
    Recorder observer;
    auto owned = std::make_unique<HoverFactory>();
    HoverFactory* factory = owned.get();
    QWidget window;
    auto* frame = new TPlotImageFrame(&window, &observer, std::move(owned), {}, nullptr, nullptr);
    // With 300 x 200 visible, the middle third of the image starts at pixel (300, 200), so the
    // points used below lie just inside the view.
    frame->resize(300, 200);
    frame->setWorldExtents(App::MapExtent(0.0, 100.0, 0.0, 100.0), false);
    frame->createHoverHandler();
    ASSERT_NE(frame->hoverHandler(), nullptr);
    frame->imageMouseMove(310, 210);
    frame->imageMouseDown(MOUSE_LEFT, 310, 210);
    frame->imageMouseMove(320, 210);  // a press handler has it
    frame->imageMouseUp(MOUSE_LEFT, 320, 210);
    frame->zoomAtCursor(330, 220, false);
    // There is no "move 320", as the press handler had that move. The two "after" entries match
    // two redraws: the release of a zoom rectangle with no height, and zoomAtCursor, which then
    // passes the pointer on as "move 330".
    EXPECT_EQ(factory->log,
              (std::vector<std::string>{"erase", "move 310", "erase", "after", "erase", "after", "move 330"}));
    frame->clearHoverHandler();
    EXPECT_EQ(frame->hoverHandler(), nullptr);
    delete frame;
}

TEST(PlotImageFrameTest, RealMouseEventsAndThePopupMenu)
{
    // Declared before the host so that it outlives the frame, which is given just a pointer to it.
    QMenu menu;
    menu.addAction(QStringLiteral("Centre here"));
    PlotImageFrameOptions options;
    options.imagePopupMenu = &menu;
    FrameHost host(true, options);
    QWidget* image = host.frame->Image;
    const QPoint c = host.centre();
    // Qt's last button argument means the buttons still held, so a release passes none there.
    auto send = [&](QEvent::Type type, Qt::MouseButton button, QPoint at) {
        QMouseEvent event(type, at, image->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(image, &event);
    };
    send(QEvent::MouseButtonPress, Qt::RightButton, c);
    send(QEvent::MouseMove, Qt::RightButton, c + QPoint(20, 0));
    send(QEvent::MouseButtonRelease, Qt::RightButton, c + QPoint(20, 0));
    EXPECT_EQ(host.observer.events.front(), "down 1 " + std::to_string(c.x()) + "," + std::to_string(c.y()));
    EXPECT_EQ(host.observer.events.back(),
              "dragged 1 " + std::to_string(c.x() + 20) + "," + std::to_string(c.y()));
    EXPECT_EQ(host.observer.bands, 2);
    // The menu opens on the right release even after a drag that measured. It is then hidden by
    // hand, so the final check can show that the middle button does not open it.
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
    send(QEvent::MouseButtonPress, Qt::MiddleButton, c);
    send(QEvent::MouseButtonRelease, Qt::MiddleButton, c);
    EXPECT_EQ(host.observer.redraws, 1);
    EXPECT_FALSE(menu.isVisible());
}

TEST(PlotImageFrameTest, RemovedLayersAreNoLongerDrawn)
{
    FrameHost host;
    Plotter* second = host.frame->addPlotter(std::make_unique<GridLayer>());
    EXPECT_EQ(second->plotImageSetup(), host.frame->plotImageSetup());
    host.frame->setBackgroundColour(0x112233);
    // A layer added before the colour is set gets it from the frame, just as it was given the
    // frame's setup when added.
    EXPECT_EQ(second->backgroundColour(), 0x112233);
    host.frame->removePlotter(host.grid);
    EXPECT_EQ(host.frame->plotters(), (std::vector<Plotter*>{second}));
    host.frame->redraw();
    EXPECT_EQ(static_cast<GridLayer*>(second)->drawn, 1);
}

TEST(PlotImageFrameTest, PageOrientationFollowsTheView)
{
    struct Case {
        int w, h;
        const char* orientation;
    };
    // A square view counts as landscape, orientation 1; the page turns to portrait, 0, for the
    // view that is higher than wide.
    for (const Case c : {Case{300, 300, "orientation 1"}, Case{200, 400, "orientation 0"}}) {
        Recorder observer;
        auto* frame = new TPlotImageFrame(nullptr, &observer, nullptr, {}, nullptr, nullptr);
        frame->resize(c.w, c.h);
        // With no parent the frame is a window of its own, so it must be shown and settled for its
        // size to count, and deleted by hand at the end.
        frame->show();
        FrameHost::settle();
        frame->setWorldExtents(App::MapExtent(0.0, 100.0, 0.0, 100.0), true);
        PlotTest::TestReportWriter writer(600, 400, 700, 500);
        frame->printView(&writer, 0.9);
        EXPECT_EQ(writer.calls[4], c.orientation) << c.w << "x" << c.h;
        delete frame;
    }
}

TEST(PlotImageFrameTest, PdfButtonAsksBeforeReplacingAFile)
{
    TestSupport::TempFolder folder;
    const std::string existing = folder.file("view.pdf", "old");
    std::vector<std::string> paths;
    const auto previous = App::setPdfReportWriterMaker([&](const std::string& path) {
        paths.push_back(path);
        return std::make_unique<PlotTest::TestReportWriter>(600, 400, 700, 500);
    });
    {
        FrameHost host;
        host.frame->setReportFolder(folder.str());
        std::string title;
        std::string startFolder;
        std::string choice = existing;
        // Stands in for the user in the file dialog: it notes the title and folder, selects the
        // current choice and accepts. The choice is captured by reference, so changing it later
        // redirects the next click.
        GuiTest::RunnerGuard dialog([&](QDialog& d) {
            auto& files = static_cast<QFileDialog&>(d);
            title = files.windowTitle().toStdString();
            startFolder = Gui::dialogFolder(files);
            files.selectFile(QString::fromStdString(choice));
            return static_cast<int>(QDialog::Accepted);
        });
        {
            GuiTest::MessageRecorder no(MessageAnswer::No);
            host.frame->PDFButton->click();
            ASSERT_EQ(no.messages.size(), 1u);
            EXPECT_EQ(no.messages[0], "Warning|The file already exists, do you wish to replace it ?");
        }
        // Answering No must end the matter before a writer is made, since making one is what could
        // touch the old file.
        EXPECT_TRUE(paths.empty());
        EXPECT_EQ(title, "PDF File");
        EXPECT_EQ(startFolder, folder.str());
        {
            GuiTest::MessageRecorder yes(MessageAnswer::Yes);
            host.frame->PDFButton->click();
        }
        // A name without an ending and with no such file in the folder: no question may be asked,
        // and .pdf is added before the writer is made.
        choice = folder.path("fresh");
        {
            GuiTest::MessageRecorder none(MessageAnswer::No);
            host.frame->PDFButton->click();
            EXPECT_TRUE(none.messages.empty());
        }
    }
    App::setPdfReportWriterMaker(previous);
    // Three clicks but two writers: the refused one left no path.
    EXPECT_EQ(paths, (std::vector<std::string>{existing, folder.path("fresh") + ".pdf"}));
}
