#include "graphicsbase/GraphicsFileReader.h"

#include "foundation/SeriesStats.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

using App::GR_Circle;
using App::GR_Line;
using App::GR_Point;
using App::GR_PolyLine;
using App::GR_Polygon;
using App::GR_Text;

// A reader whose file a test lays out; declaresCRS makes it write a file CRS
// into the attached converter as a shapefile with a ".prj" does.
class LaidOutReader : public App::GraphicsFileReader {
public:
    LaidOutReader() : App::GraphicsFileReader("laid-out") {}
    bool declaresCRS = false;

protected:
    // Adds no objects, so read() works on the ones the test put in beforehand. The converter is
    // optional, hence the null check.
    bool readFile() override
    {
        if (declaresCRS && coordConverter() != nullptr)
            coordConverter()->summary.geographicRead = true;
        return true;
    }
};

GR_Line line(std::vector<GR_Point> points)
{
    GR_Line l;
    l.points = std::move(points);
    return l;
}

// Takes the ring as given: it stays open unless the caller repeats the first vertex at the end.
GR_Polygon polygon(std::vector<GR_Point> points)
{
    GR_Polygon p;
    p.points = std::move(points);
    return p;
}

// Adds 1000 to x; fails for x of 666; ready unless told otherwise.
class ShiftingConverter : public App::GraphicsFileCoordConverter {
public:
    // Set to false to act as a converter that cannot be set up: prepare() then runs but leaves it
    // not ready.
    bool becomesReady = true;
    // Counts the calls of prepare(), so a test can tell that conversion was never started.
    int prepared = 0;
    void prepare() override
    {
        ++prepared;
        ready = becomesReady;
    }
    bool convertPoint(double& x, double& y) override
    {
        (void)y;
        // Fails before x is touched, so a failed point keeps its file coordinates.
        if (x == 666.0)
            return false;
        x += 1000.0;
        return true;
    }
};

}  // namespace

TEST(GraphicsObjects, DefaultsEndsAndDeselection)
{
    const App::GR_Arc arc;
    EXPECT_EQ(arc.radius, 1.0);
    EXPECT_EQ(arc.startAngle, 1.0);
    EXPECT_EQ(arc.endAngle, 1.0);
    const App::GR_Text text;
    EXPECT_EQ(text.rotation, 0.0);
    EXPECT_EQ(text.height, 1.0);
    EXPECT_EQ(text.horizontalAlignment, 1);
    EXPECT_EQ(text.verticalAlignment, 2);

    const GR_Line empty;
    EXPECT_FALSE(empty.hasPoints());
    EXPECT_EQ(empty.firstPoint().x, 0.0);
    EXPECT_FALSE(empty.lastPoint().hasZ);

    GR_PolyLine polyline;
    polyline.parts = {GR_Line(), line({{1, 2}, {3, 4}})};
    // Only the first part is asked, so points in a later part do not count.
    EXPECT_FALSE(polyline.hasPoints());  // the first part is empty
    EXPECT_EQ(polyline.firstPoint().x, 0.0);
    polyline.parts = {line({{1, 2}}), line({{3, 4}, {5, 6}})};
    EXPECT_EQ(polyline.firstPoint().x, 1.0);
    // The first point comes from the first part and the last point from the last part, here x = 1
    // and x = 5.
    EXPECT_EQ(polyline.lastPoint().x, 5.0);

    polyline.selected = true;
    polyline.parts[1].selected = true;
    polyline.parts[1].points[0].selected = true;
    // Copied before deselect() to show that a copy carries the selection flags of the parts and
    // their points as well.
    const GR_PolyLine copy = polyline;
    EXPECT_TRUE(copy.parts[1].points[0].selected);
    polyline.deselect();
    EXPECT_FALSE(polyline.selected || polyline.parts[1].selected || polyline.parts[1].points[0].selected);
    GR_Circle circle;
    circle.selected = true;
    circle.centre.selected = true;
    // Unlike the polyline above, whose parts and points are cleared too, a circle clears only its
    // own flag and leaves that of its centre.
    circle.deselect();
    EXPECT_FALSE(circle.selected);
    EXPECT_TRUE(circle.centre.selected);
}

TEST(GraphicsFileReader, Extents)
{
    LaidOutReader reader;
    // Without objects the extent is the square from -1 to 1, so it still has a width and a height.
    App::MapExtent e = reader.getExtents();
    EXPECT_EQ(e.Emin, -1.0);
    EXPECT_EQ(e.Emax, 1.0);
    EXPECT_EQ(e.Nmin, -1.0);
    EXPECT_EQ(e.Nmax, 1.0);
    reader.points.emplace_back(10.0, 20.0);
    // A single point has no size, so it is widened by 1 on each side: (10, 20) gives 9 to 11 and
    // 19 to 21.
    e = reader.getExtents();
    EXPECT_EQ(e.Emin, 9.0);
    EXPECT_EQ(e.Emax, 11.0);
    EXPECT_EQ(e.Nmin, 19.0);
    EXPECT_EQ(e.Nmax, 21.0);
    GR_Text text;
    text.insertionPoint = GR_Point(-5, 0);
    text.alignmentPoint = GR_Point(30, 40);
    reader.texts.push_back(text);
    GR_Circle circle;
    circle.centre = GR_Point(0, -7);
    circle.radius = 100.0;  // ignored
    reader.circles.push_back(circle);
    // With a real spread no margin is added. West and east come from the text's two points, south
    // from the circle's centre and north from the alignment point. Counting the radius would have
    // given -100 to 100 in E.
    e = reader.getExtents();
    EXPECT_EQ(e.Emin, -5.0);
    EXPECT_EQ(e.Emax, 30.0);
    EXPECT_EQ(e.Nmin, -7.0);
    EXPECT_EQ(e.Nmax, 40.0);
}

TEST(GraphicsFileReader, NearestObjectAcrossReaders)
{
    LaidOutReader first;
    first.lines.push_back(line({{0, 0}, {100, 0}}));
    GR_Circle circle;
    circle.centre = GR_Point(500, 500);
    circle.radius = 100.0;
    first.circles.push_back(circle);
    LaidOutReader pointsOnly;
    pointsOnly.points.emplace_back(1, 1);

    // Inside the circle, 10 from its centre: -90, nearer than any vertex.
    Utils::SeriesStats minimum;
    // The kinds used in these tests are 1 for lines, 2 for polylines, 3 for polygons and 4 for
    // circles.
    int kind = -1;
    int index = -1;
    EXPECT_TRUE(first.findNearestObject(510, 500, minimum, kind, index));
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(minimum.minimum(), -90.0);
    // A reader of points only finds nothing and leaves the outputs.
    EXPECT_FALSE(pointsOnly.findNearestObject(510, 500, minimum, kind, index));
    EXPECT_EQ(kind, 4);

    // Far away, a fresh minimum still finds the nearest candidate.
    Utils::SeriesStats fresh;
    kind = -1;
    index = -1;
    // The line's vertex (0, 0) is 1000000 away. The circle's edge is about 1000400 away, so the
    // line wins even with the radius taken off.
    EXPECT_TRUE(first.findNearestObject(-1e6, 0, fresh, kind, index));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(index, 0);
}

TEST(GraphicsFileReader, NearestVertexIsDescribed)
{
    LaidOutReader reader;
    GR_PolyLine polyline;
    polyline.parts = {line({{0, 0}, {10, 0}}), line({{20, 5}, {30, 5}})};
    reader.polylines.push_back(polyline);
    reader.polygons.push_back(polygon({{100, 100}, {110, 100}, {110, 110}}));
    Utils::SeriesStats minimum;
    App::GR_ObjectSummary summary;
    // The vertex (20, 5) is about 1.41 from (21, 6), and this distance stays in the minimum for
    // the readers that follow.
    EXPECT_TRUE(reader.describeNearestVertex(21, 6, minimum, summary));
    EXPECT_TRUE(summary.found);
    EXPECT_EQ(summary.description, "Polyline vertex");
    EXPECT_EQ(summary.point.x, 20.0);
    EXPECT_EQ(summary.point.y, 5.0);

    // A second reader sharing the minimum: a farther vertex leaves the
    // summary, a nearer one replaces it.
    LaidOutReader farther;
    farther.points.emplace_back(25, 5);
    // (25, 5) is about 4.12 away, more than the 1.41 already held, so the call returns false.
    EXPECT_FALSE(farther.describeNearestVertex(21, 6, minimum, summary));
    EXPECT_EQ(summary.description, "Polyline vertex");
    LaidOutReader nearer;
    nearer.points.emplace_back(21, 6.5);
    EXPECT_TRUE(nearer.describeNearestVertex(21, 6, minimum, summary));
    EXPECT_EQ(summary.description, "Point");
    EXPECT_EQ(minimum.minimum(), 0.5);
}

TEST(GraphicsFileReader, SelectionFollowsChainsInListOrder)
{
    LaidOutReader reader;
    reader.lines = {
        line({{-10, 0}, {0, 0}}),   // 0: ends where 1 starts, but comes earlier
        line({{0, 0}, {10, 0}}),    // 1: selected
        line({{10, 0}, {20, 0}}),   // 2: continues 1
        line({{20, 0}, {30, 0}}),   // 3: continues 2
        line({{std::nextafter(30.0, 40.0), 0}, {40, 0}}),  // 4: one bit off
    };
    reader.selectObject(1, 1);
    EXPECT_TRUE(reader.lines[1].selected);
    EXPECT_TRUE(reader.lines[2].selected);
    EXPECT_TRUE(reader.lines[3].selected);
    EXPECT_FALSE(reader.lines[4].selected);
    // The backward pass runs in reverse list order and takes line 0.
    EXPECT_TRUE(reader.lines[0].selected);

    // The forward pass runs once: a piece that continues the chain but was
    // passed before the chain reached it is not taken.
    LaidOutReader later;
    later.lines = {line({{20, 0}, {30, 0}}), line({{0, 0}, {10, 0}}), line({{10, 0}, {20, 0}})};
    later.selectObject(1, 1);
    EXPECT_TRUE(later.lines[1].selected);
    EXPECT_TRUE(later.lines[2].selected);
    EXPECT_FALSE(later.lines[0].selected);

    // A negative index, an unknown kind and an index past the end of an empty list must all be
    // harmless.
    reader.selectObject(1, -1);
    reader.selectObject(7, 0);
    reader.selectObject(3, 5);
    reader.clearSelection();
    for (const GR_Line& l : reader.lines)
        EXPECT_FALSE(l.selected);
}

TEST(GraphicsFileReader, SelectedSegmentsComeFromSelectedObjectsOnly)
{
    LaidOutReader reader;
    reader.polygons.push_back(polygon({{0, 0}, {10, 0}, {10, 10}}));  // open ring
    reader.lines.push_back(line({{0, 0}, {5, 5}, {10, 0}}));
    GR_PolyLine contour;
    contour.parts = {line({{0, 20}, {10, 25}, {20, 20}})};
    reader.polylines.push_back(contour);

    std::vector<App::simple_line_struct> segments;
    reader.collectSelectedSegments(segments);
    EXPECT_TRUE(segments.empty());  // nothing selected, nothing given

    reader.selectObject(2, 0);
    // The unselected line through (5, 5) and the polygon must add nothing.
    reader.collectSelectedSegments(segments);
    ASSERT_EQ(segments.size(), 2u);  // one per pair of vertices, not a chord
    EXPECT_EQ(segments[0].x2, 10.0);
    EXPECT_EQ(segments[0].y2, 25.0);
    EXPECT_EQ(segments[1].x1, 10.0);

    // Emptied so that the next count covers the polygon alone.
    segments.clear();
    reader.clearSelection();
    reader.selectObject(3, 0);
    reader.collectSelectedSegments(segments);
    ASSERT_EQ(segments.size(), 3u);  // the closing edge of the open ring too
    // The ring has three vertices and does not repeat the first, so the third segment runs from
    // (10, 10) back to (0, 0).
    EXPECT_EQ(segments[2].x1, 10.0);
    EXPECT_EQ(segments[2].y1, 10.0);
    EXPECT_EQ(segments[2].x2, 0.0);
    EXPECT_EQ(segments[2].y2, 0.0);
}

TEST(GraphicsFileReader, ClipToRectangle)
{
    // Clockwise with y up: 0..100 square.
    const GR_Polygon clip = polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}});
    LaidOutReader reader;
    reader.points = {GR_Point(50, 50), GR_Point(150, 50), GR_Point(100, 50)};
    // A line loses its outside vertices and is not cut at the border: x = 10 and 90 remain, with
    // no new points at 0 and 100. The next line has no vertex inside and is removed whole.
    reader.lines.push_back(line({{-50, 50}, {10, 50}, {90, 50}, {150, 50}}));
    reader.lines.push_back(line({{-50, -50}, {-60, -50}}));
    reader.polygons.push_back(polygon({{200, 200}, {300, 200}, {300, 300}}));  // outside
    // One corner gets a height, to see whether the corners made by the cut take one over.
    GR_Point high(60, 40);
    high.z = 7.0;
    high.hasZ = true;
    reader.polygons.push_back(polygon({{60, 40}, {60, 60}, {140, 60}, {140, 40}}));  // crosses x = 100
    reader.polygons[1].points[0] = high;
    GR_Text text;
    text.insertionPoint = GR_Point(50, 50);
    // The insertion point is inside, but the alignment point is not, and that is enough for the
    // text to be dropped.
    text.alignmentPoint = GR_Point(150, 50);
    reader.texts.push_back(text);
    GR_Circle circle;
    circle.centre = GR_Point(99, 99);
    reader.circles.push_back(circle);

    reader.clipToView(clip);
    ASSERT_EQ(reader.points.size(), 2u);  // the one on the boundary stays
    ASSERT_EQ(reader.lines.size(), 1u);
    ASSERT_EQ(reader.lines[0].points.size(), 2u);
    EXPECT_EQ(reader.lines[0].points[0].x, 10.0);
    EXPECT_EQ(reader.lines[0].points[1].x, 90.0);
    ASSERT_EQ(reader.polygons.size(), 1u);
    const std::vector<GR_Point>& ring = reader.polygons[0].points;
    // Polygons, unlike lines, are cut at the border: (60, 40) and (60, 60) stay, and two new
    // corners appear at x = 100. The first vertex is not repeated, so there are 4.
    ASSERT_EQ(ring.size(), 4u);
    int onEdge = 0;
    for (const GR_Point& p : ring) {
        EXPECT_LE(p.x, 100.0 + 1e-9);
        // The crossings are calculated, so they are matched with a tolerance. They have no height
        // of their own.
        if (std::fabs(p.x - 100.0) < 1e-6) {
            ++onEdge;
            EXPECT_FALSE(p.hasZ);
        }
    }
    EXPECT_EQ(onEdge, 2);
    EXPECT_TRUE(reader.texts.empty());
    EXPECT_EQ(reader.circles.size(), 1u);
}

TEST(GraphicsFileReader, ConversionOfFilesWithAndWithoutCRS)
{
    ShiftingConverter converter;
    {
        // A file that declares no CRS is in the display CRS: not converted.
        LaidOutReader reader;
        reader.setCoordConverter(&converter, false);
        // A converter may serve several readers in turn, so read() must drop this flag before the
        // new file can set it; otherwise the point would be shifted to 1001.
        converter.summary.geographicRead = true;  // left by an earlier file
        reader.points.emplace_back(1, 2);
        EXPECT_TRUE(reader.read());
        EXPECT_EQ(reader.points[0].x, 1.0);
        EXPECT_FALSE(converter.hasFileCRS());
        EXPECT_EQ(converter.prepared, 0);
        EXPECT_FALSE(reader.hasErrors());
    }
    {
        LaidOutReader reader;
        reader.declaresCRS = true;
        reader.setCoordConverter(&converter, false);
        reader.lines.push_back(line({{1, 0}, {2, 0}, {666, 0}, {3, 0}}));
        reader.lines.push_back(line({{4, 0}}));
        GR_Text text;
        reader.texts.push_back(text);
        EXPECT_FALSE(reader.read());
        ASSERT_EQ(reader.errors().size(), 1u);
        // Line and point numbers count from 0: the third point of the first line is the one with x
        // = 666.
        EXPECT_EQ(reader.errors()[0], "line 0 point 2");
        EXPECT_EQ(reader.lines[0].points[1].x, 1002.0);
        // A failed point ends the conversion of its own line only. The points before it are
        // already shifted, those after it are not, and the next line and the text are converted as
        // usual.
        EXPECT_EQ(reader.lines[0].points[3].x, 3.0);  // left as in the file
        EXPECT_EQ(reader.lines[1].points[0].x, 1004.0);
        EXPECT_EQ(reader.texts[0].alignmentPoint.x, 1000.0);
    }
    {
        ShiftingConverter never;
        never.becomesReady = false;
        LaidOutReader reader;
        reader.declaresCRS = true;
        reader.setCoordConverter(&never, false);
        reader.points.emplace_back(1, 2);
        // If the converter is not ready after prepare(), the read fails with one general error,
        // and no point is changed.
        EXPECT_FALSE(reader.read());
        EXPECT_EQ(reader.errors(), std::vector<std::string>{"Coordinates have not been converted"});
        EXPECT_EQ(reader.points[0].x, 1.0);
    }
}

TEST(GraphicsFileReader, MergeAndFlatten)
{
    LaidOutReader reader;
    reader.lines.push_back(line({{0, 0}}));
    GR_PolyLine polyline;
    polyline.parts = {line({{1, 1}, {2, 2}}), line({{3, 3}})};
    reader.polylines = {polyline, GR_PolyLine()};
    reader.mergePolylineParts();
    // One line was there and each polyline adds one, placed after it. The parts of the first are
    // joined into 2 + 1 = 3 points; the empty polyline becomes an empty line.
    ASSERT_EQ(reader.lines.size(), 3u);
    EXPECT_EQ(reader.lines[1].points.size(), 3u);
    EXPECT_TRUE(reader.lines[2].points.empty());
    EXPECT_TRUE(reader.polylines.empty());
    reader.flattenLinesToPoints();
    // The three lines give 1 + 3 + 0 = 4 points, and the line list is emptied.
    EXPECT_EQ(reader.points.size(), 4u);
    EXPECT_TRUE(reader.lines.empty());
}
