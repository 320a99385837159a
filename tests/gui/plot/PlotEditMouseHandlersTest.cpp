/*
 * Drives the plot's mouse handlers on an in-memory picture and checks the pixels and the editor
 * state they leave behind. A scene ties a model, a viewport, an image setup and the plot data
 * together. The edit mode and flags in the plot data choose the handler, and a gesture then sends
 * it a press, moves and a release in image pixels. The tests name places in world units, convert
 * them to pixels and compare the picture with a copy taken earlier. Much of the checking rests on
 * drawing that undoes itself: the same gesture made twice must restore the earlier picture.
 */
#include "gui/plot/PlotEditMouseHandlers.h"

#include "gui/plot/PlotData.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotViewport.h"
#include "obn/OBNModuleData.h"
#include "plotedit/OBNNodeDetourOptionsHandler.h"
#include "plotedit/PlotEditor.h"
#include "plotedit/PlotEditorOBN.h"
#include "commondata/CommonModuleData.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace Gui;

namespace {

// A visible area of w x h pixels with its picture three times as large.
class ImageViewport : public PlotViewport {
public:
    ImageViewport(int w, int h) : w_(w), h_(h) {}
    int visibleWidth() const override { return w_; }
    int visibleHeight() const override { return h_; }
    int imageLeft() const override { return left_; }
    int imageTop() const override { return top_; }
    int imageWidth() const override { return image_.width(); }
    int imageHeight() const override { return image_.height(); }
    // A change of position alone keeps the pixels; a change of size replaces the picture with a
    // black one, so anything drawn before is lost.
    void setImageBounds(int l, int t, int wd, int ht) override
    {
        left_ = l;
        top_ = t;
        if (wd != image_.width() || ht != image_.height()) {
            // QImage leaves the pixels of a new image uninitialised, so the fill is needed before
            // pictures can be compared.
            image_ = QImage(wd, ht, QImage::Format_RGB32);
            image_.fill(Qt::black);
        }
    }
    // The pointer stays the same across a resize, because a new picture is assigned into the
    // member.
    QImage* image() override { return &image_; }

private:
    int w_;
    int h_;
    int left_ = 0;
    int top_ = 0;
    // Null, 0 x 0, until the first call of setImageBounds with a real size.
    QImage image_;
};

// World 0..1000 on both axes over a visible square of `pixels` pixels: with
// 100 pixels one pixel is 10 world units.
struct HandlerScene {
    explicit HandlerScene(int pixels = 100) : viewport(pixels, pixels), setup(&viewport), data(&model, nullptr)
    {
        setup.setWorldExtents(50.0, 950.0, 50.0, 950.0);
        // The perimeter (100,100) (900,100) (900,900) (100,900).
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{100, 100}, {900, 100}, {900, 900}, {100, 900}})
            model.surveyPolygon.nodes.emplace_back(x, y);
        // Makes the perimeter a target for presses; the perimeter test turns it off again to get a
        // press that hits nothing.
        data.objectFilter[0] = true;
    }

    // This is the live picture, not a snapshot: a test that wants to compare later has to take a
    // copy() first.
    QImage& image() { return *viewport.image(); }
    // Rounds to whole pixels of the large picture, not of the visible area, so the result can
    // index image() directly. A position converted back can be off by up to a pixel, hence the
    // tolerances of 10 world units in the tests.
    PixelPoint pixel(double x, double y) const
    {
        PixelPoint p;
        setup.worldToPixelInt(x, y, p.x, p.y);
        return p;
    }
    // Goes through the factory, so data.editMode and the flags must be set before the call. The
    // handler outlives the factory, which is local here.
    std::unique_ptr<PlotImageMouseHandler> handler(int button = MOUSE_LEFT, PlotFrameToggles toggles = {})
    {
        MarvolenPlotImageMouseHandlerFactory factory(&data);
        return factory.handlerFor(button, toggles, &setup);
    }
    // Press at the first point, move through the rest, release.
    void gesture(const std::vector<PixelPoint>& points)
    {
        // Each gesture gets a fresh handler, destroyed on return. Whatever has to last from one
        // gesture to the next must therefore live in the plot data or its editors.
        auto h = handler();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(h);
        // The list must not be empty. With a single point the gesture is a press and a release
        // without a move.
        h->mouseDown(points.front().x, points.front().y);
        for (std::size_t k = 1; k < points.size(); ++k)
            h->mouseMove(points[k].x, points[k].y);
        h->mouseUp();
    }
    // Whether any pixel within 1 of the world point changed against the
    // picture before.
    bool changedNear(const QImage& before, double x, double y)
    {
        // The 3 x 3 block absorbs the rounding of points on slanted lines. The point must lie at
        // least one pixel inside the picture, as the neighbours are read without a bounds check.
        const PixelPoint p = pixel(x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image().pixel(p.x + dx, p.y + dy) != before.pixel(p.x + dx, p.y + dy))
                    return true;
        return false;
    }
    // Builds one line of two segments, (200,200) to (300,400) and (300,400) to (200,600). The end
    // of the first must equal the start of the second for the two to share a waypoint.
    void makeLineSurvey()
    {
        model.project.general.survey_type = 1;
        PreplotLine line;
        line.num = 1001;
        for (const auto& [a, b] : std::vector<std::pair<double, double>>{{200, 400}, {400, 600}}) {
            PreplotLineSegment s;
            s.E1 = 200;
            s.N1 = a;
            s.E2 = 200;
            s.N2 = b;
            line.segments.push_back(s);
        }
        // Bend at the waypoint so that both legs are told apart.
        line.segments[0].E2 = line.segments[1].E1 = 300;
        model.sailLines = {line};
    }
    // Nine nodes in a row at y = 500. Index k lies at x = 100 + 100k and carries the number k + 1,
    // so index 2 is at x = 300 with number 3.
    void makeOBNSurvey()
    {
        model.project.general.survey_type = 2;
        PreplotOBNNodeVec nodes;
        for (int k = 0; k < 9; ++k) {
            PreplotOBNNode n(100.0 + 100.0 * k, 500.0);
            n.line_num = 1;
            n.num = k + 1;
            nodes.push_back(n);
        }
        // Both lists start out equal, so no node counts as moved yet.
        model.obnData->initialNodes = nodes;
        model.obnData->workingNodes = nodes;
    }

    // The declaration order matters: the setup takes the address of the viewport and the plot data
    // that of the model. Members are built in this order and destroyed in reverse, so both targets
    // outlive their users.
    Domain::CommonModuleData model{""};
    ImageViewport viewport;
    PlotImageSetup setup;
    PlotData data;
};

// Gives the dynamic type's name without the "Gui::" prefix, "none" for a null handler and "?" if
// demangling fails.
std::string handlerName(const PlotImageMouseHandler* h)
{
    if (!h)
        return "none";
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*h).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : "?";
    // The demangled name is allocated with malloc and has to be freed by the caller; free accepts
    // the null of a failed call.
    std::free(name);
    return text.rfind("Gui::", 0) == 0 ? text.substr(5) : text;
}

}  // namespace

TEST(PlotEditMouseHandlersTest, FactoryChoosesByButtonModeFlagsAndPan)
{
    struct Case {
        int button;
        int mode;
        int survey;
        bool dragging;
        bool pending;
        bool pan;
        const char* expected;
    };
    using namespace PlotEditMode;
    // The rows pin down precedence. The right button measures whatever the mode and flags;
    // dragging wins over a pending selection; pan counts for CreatePOI and DeleteInfillLines but
    // not for node editing or detours. In NodeEdit, survey types 1 and 4 give the line handler, 0
    // and 2 the node handler.
    const Case cases[] = {
        {MOUSE_RIGHT, None, 0, false, false, false, "MeasureMouseHandlerWithSnap"},
        {MOUSE_RIGHT, NodeEdit, 0, false, false, false, "MeasureMouseHandlerWithSnap"},
        {MOUSE_RIGHT, OBNNodeOperation, 2, true, true, true, "MeasureMouseHandlerWithSnap"},
        {MOUSE_MIDDLE, NodeEdit, 0, false, false, false, "none"},
        {MOUSE_LEFT, NodeEdit, 0, false, false, false, "EditingNodesMouseHandler"},
        {MOUSE_LEFT, NodeEdit, 2, false, false, false, "EditingNodesMouseHandler"},
        {MOUSE_LEFT, NodeEdit, 1, false, false, false, "EditingLinesMouseHandler"},
        {MOUSE_LEFT, NodeEdit, 4, false, false, true, "EditingLinesMouseHandler"},
        {MOUSE_LEFT, OBNNodeOperation, 2, true, true, false, "EditingOBNNodesMouseHandler"},
        {MOUSE_LEFT, OBNNodeOperation, 2, false, true, false, "LassoSelectMouseHandler"},
        {MOUSE_LEFT, OBNNodeOperation, 2, false, false, true, "none"},
        {MOUSE_LEFT, OBNNodeDetour, 2, false, false, true, "DetouringOBNNodesMouseHandler"},
        {MOUSE_LEFT, CreateExclPerimeter, 2, false, false, false, "LassoSelectMouseHandler"},
        {MOUSE_LEFT, CreateInfillLines, 2, false, false, false, "InfillMouseHandler"},
        {MOUSE_LEFT, CreatePOI, 0, false, false, true, "PanMouseHandler"},
        {MOUSE_LEFT, None, 0, false, false, false, "ZoomMouseHandler"},
        {MOUSE_LEFT, TrimToContour, 1, false, false, false, "ZoomMouseHandler"},
        {MOUSE_LEFT, DeleteInfillLines, 2, false, false, true, "PanMouseHandler"},
    };
    // One scene serves every row, which works because the loop sets all four inputs afresh each
    // time.
    HandlerScene scene;
    for (const Case& c : cases) {
        scene.data.editMode = c.mode;
        scene.model.project.general.survey_type = c.survey;
        scene.data.dragging = c.dragging;
        scene.data.selectionPending = c.pending;
        PlotFrameToggles toggles;
        toggles.pan = c.pan;
        MarvolenPlotImageMouseHandlerFactory factory(&scene.data);
        const auto h = factory.createHandler(c.button, toggles);
        EXPECT_EQ(handlerName(h.get()), c.expected) << "button " << c.button << " mode " << c.mode;
    }
    // Here -1 stands for "no POI hover handler".
    const std::pair<int, int> hovers[] = {{OBNNodeDetour, POI_HANDLER_DETOUR_CIRCLE},
                                          {CreatePOI, POI_HANDLER_POINT},
                                          {CreateInfillLines, POI_HANDLER_INFILL_VERTEX},
                                          {NodeEdit, -1},
                                          {None, -1},
                                          {DeletePOI, -1}};
    for (const auto& [mode, kind] : hovers) {
        scene.data.editMode = mode;
        MarvolenPlotImageMouseHandlerFactory factory(&scene.data);
        const auto h = factory.createHoverHandler();
        // dynamic_cast of a null pointer gives null, so a missing handler and one of another type
        // both end up as -1.
        const auto* poi = dynamic_cast<POIMouseHandler*>(h.get());
        EXPECT_EQ(poi ? poi->kind() : -1, kind) << "mode " << mode;
    }
}

TEST(PlotEditMouseHandlersTest, PerimeterRubberBandsStretchBetweenTheRightVertices)
{
    HandlerScene scene;
    scene.data.editMode = PlotEditMode::NodeEdit;
    const QImage blank = scene.image().copy();

    // Moving vertex 0: the band runs last vertex -> pointer -> vertex 1.
    scene.data.editor->setEditMode(Domain::EDIT_MOVE);
    scene.gesture({scene.pixel(100, 100), scene.pixel(300, 300)});
    EXPECT_TRUE(scene.changedNear(blank, 100, 600));  // last vertex to the pointer
    // (600, 200) is the midpoint between the pointer at (300, 300) and vertex 1 at (900, 100).
    EXPECT_TRUE(scene.changedNear(blank, 600, 200));  // pointer to vertex 1
    EXPECT_FALSE(scene.changedNear(blank, 900, 500));  // the edge 1-2 is untouched
    EXPECT_FALSE(scene.changedNear(blank, 500, 900));
    // The same gesture once more takes it all away again.
    scene.data.editor->setEditMode(Domain::EDIT_MOVE);
    scene.gesture({scene.pixel(100, 100), scene.pixel(300, 300)});
    // The second press is at the old place of vertex 0, so this also relies on the first gesture
    // having left the vertex there.
    EXPECT_EQ(scene.image(), blank);

    // Adding on the closing edge (vertex 3 to vertex 0).
    scene.data.editor->setEditMode(Domain::EDIT_ADD);
    // The press is one pixel off the edge at x = 100. The two points checked next are the
    // midpoints from (40, 500) to (100, 900) and to (100, 100).
    scene.gesture({scene.pixel(110, 500), scene.pixel(40, 500)});
    EXPECT_TRUE(scene.changedNear(blank, 70, 700));  // vertex 3 to (40, 500)
    EXPECT_TRUE(scene.changedNear(blank, 70, 300));  // (40, 500) to vertex 0
    EXPECT_FALSE(scene.changedNear(blank, 500, 900));
    // The closing edge wraps around: it starts at the last vertex and ends at index 0, not 4.
    EXPECT_EQ(scene.data.editor->currentNodeHit().node, 3);
    EXPECT_EQ(scene.data.editor->currentNodeHit().edgeEnd, 0);

    // A delete press draws nothing; a press of an edit mode that hits
    // nothing draws nothing for the whole gesture.
    const QImage before = scene.image().copy();
    scene.data.editor->setEditMode(Domain::EDIT_DELETE);
    scene.gesture({scene.pixel(900, 900), scene.pixel(800, 700)});
    scene.data.objectFilter[0] = false;
    scene.data.editor->setEditMode(Domain::EDIT_MOVE);
    scene.gesture({scene.pixel(900, 900), scene.pixel(800, 700)});
    EXPECT_EQ(scene.image(), before);
}

TEST(PlotEditMouseHandlersTest, WaypointRubberBandsDrawOneLegAtTheLineEnds)
{
    HandlerScene scene;
    scene.makeLineSurvey();  // (200,200) -> (300,400) -> (200,600)
    scene.data.editMode = PlotEditMode::NodeEdit;
    const QImage blank = scene.image().copy();
    // Pointer at (600, 400): the mid waypoint pulls both legs, either end
    // only the leg to the waypoint.
    const std::pair<coord_struct, int> presses[] = {{{200, 200}, 1}, {{300, 400}, 2}, {{200, 600}, 1}};
    for (const auto& [press, legs] : presses) {
        scene.image().fill(Qt::black);
        scene.data.editor->setEditMode(Domain::EDIT_MOVE);
        auto h = scene.handler();
        h->mouseDown(scene.pixel(press.x, press.y).x, scene.pixel(press.x, press.y).y);
        // Copied after the press, so that marks drawn by the press itself are not counted as legs.
        const QImage pressed = scene.image().copy();
        h->mouseMove(scene.pixel(600, 400).x, scene.pixel(600, 400).y);
        h->mouseUp();
        int drawn = 0;
        // Tests the midpoint between the pointer and each of the three waypoints: (400, 300),
        // (450, 400) and (400, 500). Pressing (200, 200) should mark just (450, 400); pressing
        // (300, 400) should mark the other two.
        for (const coord_struct& far : {coord_struct(200, 200), coord_struct(300, 400), coord_struct(200, 600)})
            if (scene.changedNear(pressed, (far.x + 600) / 2, (far.y + 400) / 2))
                ++drawn;
        EXPECT_EQ(drawn, legs) << press.x << "," << press.y;
    }
    // Adding a line: first point to the pointer, gone when drawn again.
    scene.image().fill(Qt::black);
    for (int k = 0; k < 2; ++k) {
        scene.data.editor->setEditMode(Domain::EDIT_ADD_LINE);
        // The stop at (700, 800) checks that an intermediate band is erased on the next move. The
        // final band runs from (500, 500) to (800, 800), with its midpoint at (650, 650).
        scene.gesture({scene.pixel(500, 500), scene.pixel(700, 800), scene.pixel(800, 800)});
        if (k == 0) {
            EXPECT_TRUE(scene.changedNear(blank, 650, 650));
        }
    }
    EXPECT_EQ(scene.image(), blank);
    // Extending marks the end to extend from with a red circle.
    scene.data.editor->setEditMode(Domain::EDIT_EXTEND_LINE);
    // One pixel across and two down or up from the line's end at (200, 600), so the press need not
    // be exact.
    scene.gesture({scene.pixel(210, 580)});
    EXPECT_EQ(scene.image().pixel(scene.pixel(200, 600).x - 5, scene.pixel(200, 600).y), qRgb(255, 0, 0));
}

TEST(PlotEditMouseHandlersTest, LassoTakesAPointBeyondFivePixels)
{
    HandlerScene scene(300);
    scene.data.editMode = PlotEditMode::CreateExclPerimeter;
    const PixelPoint p = scene.pixel(500, 500);
    // A leftover point that the new lasso has to replace; if it were kept, the size below would be
    // 3.
    scene.data.exclusionPolygon = {coord_struct(1, 1)};
    // Never farther than 5 pixels: the press and its closing copy.
    scene.gesture({p, {p.x + 3, p.y + 4}, {p.x + 5, p.y}, {p.x, p.y - 5}});
    ASSERT_EQ(scene.data.exclusionPolygon.size(), 2u);
    EXPECT_EQ(scene.data.exclusionPolygon[0].x, scene.data.exclusionPolygon[1].x);
    EXPECT_EQ(scene.data.exclusionPolygon[0].y, scene.data.exclusionPolygon[1].y);
    // Moves of 2 pixels each still take a point every 6 pixels.
    std::vector<PixelPoint> points;
    // The distance counts from the last point taken, not from the last move. Offsets 2 and 4 are
    // too near, 6 is taken, and the count starts again from there.
    for (int k = 0; k <= 12; ++k)
        points.push_back({p.x + 2 * k, p.y});
    scene.gesture(points);
    // Taken at 6, 12, 18 and 24, then the closing copy.
    EXPECT_EQ(scene.data.exclusionPolygon.size(), 6u);
    double x = 0.0, y = 0.0;
    scene.setup.pixelToWorld(p.x + 12, p.y, x, y);
    // Index 0 is the press and index 1 the point at offset 6, so index 2 is the one at offset 12.
    EXPECT_NEAR(scene.data.exclusionPolygon[2].x, x, 1e-9);
}

TEST(PlotEditMouseHandlersTest, CircleRadiiFollowTheScale)
{
    // The turn radius of 100 world units gives 100 / 10 = 10 pixels in the larger view and 100 /
    // 33.3 = 3 in the smaller.
    for (const auto& [pixels, expected] : std::vector<std::pair<int, int>>{{100, 10}, {30, 3}}) {
        HandlerScene scene(pixels);  // 10 or 33.3 world units per pixel
        scene.data.detourOptions->setTurnRadius(100.0);
        POIMouseHandler hover(&scene.data, POI_HANDLER_DETOUR_CIRCLE);
        // A handler built directly, without the factory, has to be given the setup before its
        // first move.
        hover.attach(&scene.setup);
        const PixelPoint c = scene.pixel(500, 500);
        hover.mouseMove(c.x, c.y);
        EXPECT_EQ(static_cast<int>(hover.radius()), expected);
        // The dotted circle reaches about the radius from the centre.
        const QImage& image = scene.image();
        // Largest horizontal or vertical distance of a non-black pixel from the centre. It stays 0
        // if nothing was drawn, which fails the lower bound.
        int reach = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(0, 0, 0))
                    reach = std::max({reach, std::abs(x - c.x), std::abs(y - c.y)});
        // One pixel of slack below, as the outermost pixel may fall in a gap of the dotted circle;
        // none above.
        EXPECT_GE(reach, expected - 1) << pixels;
        EXPECT_LE(reach, expected) << pixels;
    }
    // The point-of-interest circle takes the options' radius, the infill
    // circle 7 pixels.
    HandlerScene scene(100);
    scene.data.options.poi_radius = 250.0;
    POIMouseHandler point(&scene.data, POI_HANDLER_POINT);
    point.attach(&scene.setup);
    point.mouseMove(150, 150);
    // 250 world units at 10 per pixel.
    EXPECT_DOUBLE_EQ(point.radius(), 25.0);
    POIMouseHandler infill(&scene.data, POI_HANDLER_INFILL_VERTEX);
    infill.attach(&scene.setup);
    infill.mouseMove(150, 150);
    EXPECT_DOUBLE_EQ(infill.radius(), 7.0);
}

TEST(PlotEditMouseHandlersTest, HoverCircleErasesItselfAndStartsAfreshAfterARedraw)
{
    HandlerScene scene;
    const QImage blank = scene.image().copy();
    {
        // The inner block ends the handler's life before the last comparison.
        POIMouseHandler hover(&scene.data, POI_HANDLER_POINT);
        hover.attach(&scene.setup);
        hover.mouseMove(140, 140);
        const QImage one = scene.image().copy();
        hover.mouseMove(160, 150);
        // Back at the first place, the picture can match only if the circle at (160, 150) was
        // erased on the way.
        hover.mouseMove(140, 140);
        EXPECT_EQ(scene.image(), one);
        // A redraw wiped the picture: the next move erases nothing.
        scene.image().fill(Qt::black);
        // Tells the handler that its circle is gone. Otherwise the next move, to the same place,
        // would first try to erase a circle that is no longer there and spoil the new one.
        hover.afterRedraw();
        hover.mouseMove(140, 140);
        EXPECT_EQ(scene.image(), one);
    }
    // Its destructor took the circle away.
    EXPECT_EQ(scene.image(), blank);
}

TEST(PlotEditMouseHandlersTest, InfillPressPicksWithinSevenPixelsAndDragsFromTheSecondMove)
{
    HandlerScene scene;  // 10 world units per pixel
    scene.model.project.general.survey_type = 2;
    scene.data.editMode = PlotEditMode::CreateInfillLines;
    Domain::PlotEditorOBN& editor = *scene.data.editorOBN;
    const QImage blank = scene.image().copy();
    const PixelPoint v = scene.pixel(500, 500);
    scene.gesture({v});
    ASSERT_EQ(editor.current.infillSet.polygon.numNodes(), 1);
    // 6 pixels away picks the vertex, 7 adds one.
    scene.gesture({{v.x + 6, v.y}});
    EXPECT_EQ(editor.current.infillSet.polygon.numNodes(), 1);
    scene.gesture({{v.x + 7, v.y}});
    EXPECT_EQ(editor.current.infillSet.polygon.numNodes(), 2);

    // An empty place and one move: the vertex stays at the press.
    const PixelPoint e = scene.pixel(200, 800);
    scene.gesture({e, {e.x + 20, e.y}});
    ASSERT_EQ(editor.current.infillSet.polygon.numNodes(), 3);
    // The single move of 20 pixels would have put the vertex at x = 400.
    EXPECT_NEAR(editor.current.infillSet.polygon.nodes[2].x, 200.0, 10.0);
    // Two moves: it ends at the last one.
    const PixelPoint f = scene.pixel(800, 200);
    scene.gesture({f, {f.x + 10, f.y}, {f.x + 20, f.y}});
    ASSERT_EQ(editor.current.infillSet.polygon.numNodes(), 4);
    // 800 plus 20 pixels of 10 units each.
    EXPECT_NEAR(editor.current.infillSet.polygon.nodes[3].x, 1000.0, 10.0);
    // Pressing the vertex drags it from the first move on.
    const PixelPoint g = scene.pixel(editor.current.infillSet.polygon.nodes[3].x,
                                     editor.current.infillSet.polygon.nodes[3].y);
    scene.gesture({g, {g.x, g.y + 10}});
    EXPECT_EQ(editor.current.infillSet.polygon.numNodes(), 4);
    // Pixel rows grow downwards while world y grows upwards, so 10 pixels down turns 200 into 100.
    EXPECT_NEAR(editor.current.infillSet.polygon.nodes[3].y, 100.0, 10.0);
    EXPECT_NE(scene.image(), blank);
}

TEST(PlotEditMouseHandlersTest, OBNDragAndDetourGesturesLeaveNoTraceWhenRepeated)
{
    HandlerScene scene;
    scene.makeOBNSurvey();
    Domain::PlotEditorOBN& editor = *scene.data.editorOBN;
    editor.setOperation(Domain::OBN_EDIT_MOVE);
    editor.toggleNodeSelection(2);
    editor.toggleNodeSelection(3);
    editor.current.node = 2;
    scene.data.editMode = PlotEditMode::OBNNodeOperation;
    // Without this flag the same mode would not yield the handler that drags nodes.
    scene.data.dragging = true;
    const QImage blank = scene.image().copy();
    const std::vector<PixelPoint> drag = {scene.pixel(300, 500), scene.pixel(320, 560), scene.pixel(350, 700)};
    scene.gesture(drag);
    // The selection sits displaced so that node 2 is at the pointer.
    EXPECT_TRUE(scene.changedNear(blank, 350, 700));
    EXPECT_TRUE(scene.changedNear(blank, 450, 700));
    EXPECT_FALSE(scene.changedNear(blank, 550, 700));
    scene.gesture(drag);
    EXPECT_EQ(scene.image(), blank);

    // Radial detour: the first move after a press outside every circle adds
    // one circle at the press and moves it to the pointer.
    scene.data.editMode = PlotEditMode::OBNNodeDetour;
    Domain::OBNNodeDetourOptionsHandler& detour = *scene.data.detourOptions;
    detour.setNodes(scene.model.obnData->workingNodes, scene.model.obnData->initialNodes);
    detour.setMode(Domain::DETOUR_MODE_RADIAL);
    // Near the node at (500, 500), one and two pixels off; with a node picked, the radial mode is
    // ready for circles.
    detour.pickRadialNode(510, 520);
    ASSERT_TRUE(detour.isReady());
    const std::vector<PixelPoint> circle = {scene.pixel(500, 700), scene.pixel(520, 700), scene.pixel(540, 700)};
    scene.gesture(circle);
    ASSERT_EQ(detour.options().circles.size(), 1u);
    EXPECT_NEAR(detour.options().circles[0].centre.x, 540.0, 10.0);
    EXPECT_NEAR(detour.options().circles[0].centre.y, 700.0, 10.0);
    // A press inside it moves the same circle.
    scene.gesture({scene.pixel(540, 700), scene.pixel(560, 650)});
    // A press taken as outside would have added a second circle.
    ASSERT_EQ(detour.options().circles.size(), 1u);
    EXPECT_NEAR(detour.options().circles[0].centre.y, 650.0, 10.0);
    // Not ready: only the dotted cursor circles, nothing changes.
    detour.back();
    ASSERT_FALSE(detour.isReady());
    const QImage before = scene.image().copy();
    // Two identical gestures, so that whatever the first leaves in the picture is cancelled by the
    // second.
    for (int k = 0; k < 2; ++k)
        scene.gesture({scene.pixel(200, 200), scene.pixel(250, 260)});
    EXPECT_EQ(scene.image(), before);
    // Holds only if back() dropped the earlier circle and the gestures made while not ready added
    // none.
    EXPECT_TRUE(detour.options().circles.empty());
}
