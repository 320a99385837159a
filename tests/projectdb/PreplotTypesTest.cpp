/*
 * Checks the plain preplot records in memory, without a database: lines and segments, polygons,
 * infill sets, seabed nodes, circles, extents and swaths. The tests fix rules that storage and
 * geometry code can lean on, such as which fields a clear keeps, which ones equality ignores and
 * how large a difference counts. Polygons hold two node lists, the original and the adjusted one,
 * and several tests turn on which list a method reads or changes. Values are mostly chosen just
 * inside and just outside a limit, so a changed tolerance or rounding rule shows up.
 */
#include "projectdb/PreplotTypes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double PI = 3.141592653589793;

// The shape is 10 wide and 20 high, so a mix-up of the axes is noticed. The adjusted nodes stay
// empty; a test that needs them calls resetAdjustedNodes first.
PreplotPolygon square()
{
    PreplotPolygon polygon;
    polygon.addNode(0.0, 0.0);
    polygon.addNode(10.0, 0.0);
    polygon.addNode(10.0, 20.0);
    polygon.addNode(0.0, 20.0);
    return polygon;
}

// The first shot point is taken from the first segment and the last one from the last segment, so
// adding 1201 to 1500 moves only the end. A line without segments gives 0 for both.
TEST(PreplotLineTest, FirstAndLastShotPoint)
{
    PreplotLine line;
    EXPECT_EQ(line.firstSP(), 0.0);
    EXPECT_EQ(line.lastSP(), 0.0);
    PreplotLineSegment a;
    a.fsp = 1001;
    a.lsp = 1200;
    line.segments.push_back(a);
    EXPECT_EQ(line.firstSP(), 1001);
    EXPECT_EQ(line.lastSP(), 1200);
    PreplotLineSegment b;
    b.fsp = 1201;
    b.lsp = 1500;
    line.segments.push_back(b);
    EXPECT_EQ(line.firstSP(), 1001);
    EXPECT_EQ(line.lastSP(), 1500);
}

// A new line already counts as having a swath. It takes a negative number such as -1 to say that
// there is none.
TEST(PreplotLineTest, SwathKeyTakesPartFromZero)
{
    PreplotLine line;
    EXPECT_TRUE(line.hasSwath());
    line.swath_num = -1;
    EXPECT_FALSE(line.hasSwath());
}

// A negative azimuth gets a full turn added: -PI/2 becomes 3*PI/2. Zero and positive values must
// stay exactly as they are, hence the exact comparison for them.
TEST(PreplotLineTest, NormalizeAzimuthsMovesOnlyNegativeValues)
{
    PreplotLineSegment segment;
    segment.grid_az = -PI / 2;
    segment.for_az = 0.0;
    segment.back_az = 1.25;
    segment.normalizeAzimuths();
    EXPECT_DOUBLE_EQ(segment.grid_az, 3 * PI / 2);
    EXPECT_EQ(segment.for_az, 0.0);
    EXPECT_EQ(segment.back_az, 1.25);
}

TEST(PreplotLineTest, SegmentClearAndEndPoints)
{
    PreplotLineSegment segment;
    segment.E1 = 1;
    segment.N1 = 2;
    segment.E2 = 3;
    segment.N2 = 4;
    EXPECT_EQ(segment.startPoint().x, 1);
    EXPECT_EQ(segment.startPoint().y, 2);
    EXPECT_EQ(segment.endPoint().x, 3);
    EXPECT_EQ(segment.endPoint().y, 4);
    segment.geo2_b = 7;
    segment.preplot_line_id = 9;
    segment.clear();
    EXPECT_EQ(segment.E1, 0);
    EXPECT_EQ(segment.geo2_b, 0);
    EXPECT_EQ(segment.preplot_line_id, 0);
}

// The flag offset_applied guards both directions, so applying twice does not move the nodes to 210
// and removing an offset that was not applied changes nothing. Azimuth 90 is east, so x goes from
// 10 to 110 and y stays.
TEST(PreplotPolygonTest, SurveyOffsetIsAppliedOnceAndRemovedOnce)
{
    PreplotPolygon polygon = square();
    polygon.resetAdjustedNodes();
    polygon.removeSurveyOffset();  // not applied: nothing happens
    EXPECT_EQ(polygon.nodes[1].x, 10.0);

    polygon.setSurveyOffset(100.0, 90.0, true);
    polygon.applySurveyOffset();  // already applied
    // Both lists must move together; otherwise an offset alone would make the polygon look
    // adjusted.
    for (const PolyNodeVec* list : {&polygon.nodes, &polygon.adjusted_nodes}) {
        EXPECT_NEAR((*list)[1].x, 110.0, 1e-9);
        EXPECT_NEAR((*list)[1].y, 0.0, 1e-9);
        EXPECT_NEAR((*list)[2].y, 20.0, 1e-9);
    }
    EXPECT_TRUE(polygon.offset_applied);

    // Passing false takes the shift back and sets distance and azimuth to 0, even though 100 and
    // 90 are handed in.
    polygon.setSurveyOffset(100.0, 90.0, false);
    EXPECT_FALSE(polygon.offset_applied);
    EXPECT_EQ(polygon.offset_distance, 0.0);
    EXPECT_EQ(polygon.offset_azimuth, 0.0);
    EXPECT_NEAR(polygon.nodes[1].x, 10.0, 1e-9);
    EXPECT_NEAR(polygon.adjusted_nodes[1].x, 10.0, 1e-9);
}

// Clearing drops the nodes, the id, the version and the applied flag, since no shifted nodes
// remain. What tells the polygon apart, its type, sub type, target, path and idx, stays, and so
// does the offset distance, so it can be filled again.
TEST(PreplotPolygonTest, ClearKeepsKindPathAndIndex)
{
    PreplotPolygon polygon = square();
    polygon.resetAdjustedNodes();
    polygon.id = 4;
    polygon.version = 2;
    polygon.type = POLYGON_TYPE_EXCLUSION;
    polygon.sub_type = 1;
    polygon.target = POLYGON_TARGET_RECEIVER;
    polygon.file_path = "/data/o'brien.txt";
    polygon.idx = 3;
    polygon.offset_distance = 5.0;
    polygon.offset_applied = true;
    polygon.clear();
    EXPECT_TRUE(polygon.isEmpty());
    EXPECT_TRUE(polygon.adjustedIsEmpty());
    EXPECT_EQ(polygon.id, 0);
    EXPECT_EQ(polygon.version, 0);
    EXPECT_FALSE(polygon.offset_applied);
    EXPECT_EQ(polygon.type, POLYGON_TYPE_EXCLUSION);
    EXPECT_EQ(polygon.sub_type, 1);
    EXPECT_EQ(polygon.target, POLYGON_TARGET_RECEIVER);
    EXPECT_EQ(polygon.file_path, "/data/o'brien.txt");
    EXPECT_EQ(polygon.idx, 3);
    EXPECT_EQ(polygon.offset_distance, 5.0);
}

// An empty adjusted list means not adjusted, although its size differs from that of the nodes.
// Otherwise a different size, a different attribute or a coordinate off by 1e-9 is enough.
TEST(PreplotPolygonTest, AdjustedNodes)
{
    PreplotPolygon polygon = square();
    EXPECT_FALSE(polygon.isAdjusted()) << "empty adjusted nodes";
    polygon.resetAdjustedNodes();
    EXPECT_FALSE(polygon.isAdjusted());
    polygon.adjusted_nodes[2].x += 1e-9;
    EXPECT_TRUE(polygon.isAdjusted());
    polygon.resetAdjustedNodes();
    polygon.adjusted_nodes[2].attr1 = 1;
    EXPECT_TRUE(polygon.isAdjusted()) << "attributes take part";
    polygon.resetAdjustedNodes();
    polygon.adjusted_nodes.pop_back();
    EXPECT_TRUE(polygon.isAdjusted()) << "size differs";

    polygon.applyAdjustedNodes();
    EXPECT_EQ(polygon.numNodes(), 3);
    // Applying an empty adjusted list is not ignored: it copies the emptiness and the polygon
    // loses its nodes.
    polygon.adjusted_nodes.clear();
    polygon.applyAdjustedNodes();
    EXPECT_TRUE(polygon.isEmpty());
}

// insertNode puts the new node in front of the given index, so index 1 yields (1,1), (2,2), (3,3).
// Dropping the last node of an empty polygon is allowed and does nothing.
TEST(PreplotPolygonTest, NodeEditing)
{
    PreplotPolygon polygon;
    polygon.dropLastNode();
    EXPECT_TRUE(polygon.isEmpty());
    polygon.addNode(1, 1);
    polygon.addNode(poly_node_struct(3, 3, 7, 8));
    polygon.insertNode(poly_node_struct(2, 2), 1);
    ASSERT_EQ(polygon.numNodes(), 3);
    EXPECT_EQ(polygon.nodes[1].x, 2);
    EXPECT_EQ(polygon.nodes[2].i, 7);
    polygon.eraseNode(0);
    EXPECT_EQ(polygon.nodes[0].x, 2);
    polygon.dropLastNode();
    EXPECT_EQ(polygon.numNodes(), 1);
}

// The extent comes from the original nodes. A node at NULL_VALUE is skipped and the adjusted node
// at -1000 has no say, so the box stays 0 to 10 by 0 to 20. With no nodes, an old value such as 5
// is reset to 0.
TEST(PreplotPolygonTest, Extent)
{
    PreplotPolygon polygon;
    polygon.min_E = 5;
    polygon.computeExtent();
    EXPECT_EQ(polygon.min_E, 0);
    EXPECT_EQ(polygon.max_E, 0);
    EXPECT_EQ(polygon.min_N, 0);
    EXPECT_EQ(polygon.max_N, 0);

    polygon = square();
    polygon.addNode(NULL_VALUE, NULL_VALUE);
    polygon.adjusted_nodes.push_back(poly_node_struct(-1000, -1000));
    polygon.computeExtent();
    EXPECT_EQ(polygon.min_E, 0);
    EXPECT_EQ(polygon.max_E, 10);
    EXPECT_EQ(polygon.min_N, 0);
    EXPECT_EQ(polygon.max_N, 20);

    struct Case {
        double E, N;
        bool inside;
    };
    // The edges and corners belong to the extent, and there is no tolerance: 0.000001 beyond an
    // edge is already outside.
    for (const Case& c : {Case{0, 0, true}, Case{10, 20, true}, Case{10, 0, true}, Case{5, 10, true},
                          Case{10.000001, 5, false}, Case{5, -0.000001, false}, Case{-1, 21, false}})
        EXPECT_EQ(polygon.extentContains(c.E, c.N), c.inside) << c.E << " " << c.N;
}

// setPolygons replaces the whole list and stamps the type and target of parms on each polygon, so
// parms has to be filled in first. The survey type that the input brings along is overwritten.
TEST(PreplotPolygonTest, ExclusionSetTakesTypeAndTargetOfItsParameters)
{
    OBNExclusionPolygonSet set;
    set.parms.type = POLYGON_TYPE_EXCLUSION_SET;
    set.parms.target = POLYGON_TARGET_SOURCE;
    set.polygons.push_back(square());
    set.setPolygons({});
    EXPECT_TRUE(set.polygons.empty());

    PreplotPolygon a = square();
    a.type = POLYGON_TYPE_SURVEY;
    set.setPolygons({a, a});
    ASSERT_EQ(set.polygons.size(), 2u);
    for (const PreplotPolygon& polygon : set.polygons) {
        EXPECT_EQ(polygon.type, POLYGON_TYPE_EXCLUSION_SET);
        EXPECT_EQ(polygon.target, POLYGON_TARGET_SOURCE);
    }
}

// Position and bin values survive the way into a stored node and back; attr1 returns as 0. A
// difference that lies in the attributes alone is therefore lost on this way.
TEST(PreplotPolygonTest, StoredNodeDropsAttributes)
{
    poly_node_struct node(1.5, 2.5, 3.5, 4.5);
    node.attr1 = 7;
    PreplotPolygonNode stored(node, 12, 3);
    EXPECT_EQ(stored.preplot_polygon_id, 12);
    EXPECT_EQ(stored.idx, 3);
    poly_node_struct back = stored.toPolyNode();
    EXPECT_EQ(back.x, 1.5);
    EXPECT_EQ(back.j, 4.5);
    EXPECT_EQ(back.attr1, 0);
}

// A set is valid once its line separation is positive; the default and -25 are not. Equality
// compares the parameters and the original nodes and ignores id, version and adjusted nodes. A
// node may be off by 1e-11 but not by 1e-6, while the azimuth already differs at 0.0000001.
TEST(InfillLinesSetTest, DefaultsValidityClearAndEquality)
{
    InfillLinesSet set;
    EXPECT_EQ(set.polygon.type, POLYGON_TYPE_INFILL);
    EXPECT_EQ(set.polygon.sub_type, POLYGON_SUB_TYPE_KEPT);
    EXPECT_FALSE(set.isValid());
    set.parms.line_separation = -25;
    EXPECT_FALSE(set.isValid());
    set.parms = {45.0, 25.0};
    EXPECT_TRUE(set.isValid());

    set.addPolygonNode(0, 0);
    set.addPolygonNode(100, 0);
    InfillLinesSet other = set;
    other.id = 9;
    other.version = 3;
    other.polygon.adjusted_nodes.push_back(poly_node_struct(5, 5));
    other.polygon.nodes[1].x += 1e-11;
    EXPECT_TRUE(set == other);
    other.polygon.nodes[1].x += 1e-6;
    EXPECT_FALSE(set == other);
    other = set;
    other.parms.line_azimuth_deg = 45.0000001;
    EXPECT_FALSE(set == other);
    other = set;
    other.addPolygonNode(0, 50);
    EXPECT_FALSE(set == other);

    set.id = 5;
    set.version = 2;
    // Clearing empties the polygon and restores the default parameters, but id and version stay,
    // so the set still belongs to its stored record.
    set.clear();
    EXPECT_EQ(set.id, 5);
    EXPECT_EQ(set.version, 2);
    EXPECT_EQ(set.numPolygonNodes(), 0);
    EXPECT_EQ(set.parms, InfillLinesParms());
    EXPECT_EQ(set.polygon.type, POLYGON_TYPE_INFILL);
}

TEST(PreplotOBNTest, NodeEquality)
{
    PreplotOBNNode a(500000.5, 6000000.25);
    a.line_num = 1001;
    a.num = 5;
    a.status = 3;
    a.cable_end = true;

    PreplotOBNNode b = a;
    b.id = 7;
    b.node_set_id = 2;
    b.I = 99;
    b.J = 98;
    b.line_num += 0.000005;
    EXPECT_TRUE(a == b);

    struct Case {
        const char* what;
        void (*change)(PreplotOBNNode&);
    };
    // Each case changes one field of an equal copy, so a field missing from the comparison is
    // named by its label. Doubles near 6000000 lie about 9.3e-10 apart, so 1e-9 is just enough to
    // give N a different value.
    const Case cases[] = {
        {"E", [](PreplotOBNNode& n) { n.E += 1e-9; }},
        {"N", [](PreplotOBNNode& n) { n.N -= 1e-9; }},
        {"line", [](PreplotOBNNode& n) { n.line_num += 0.00002; }},
        {"num", [](PreplotOBNNode& n) { n.num += 1e-9; }},
        {"status", [](PreplotOBNNode& n) { n.status = 0; }},
        {"start", [](PreplotOBNNode& n) { n.cable_start = true; }},
        {"end", [](PreplotOBNNode& n) { n.cable_end = false; }},
    };
    for (const Case& c : cases) {
        PreplotOBNNode changed = a;
        c.change(changed);
        EXPECT_FALSE(a == changed) << c.what;
    }
}

TEST(PreplotOBNTest, RoundValuesAndStatus)
{
    PreplotOBNNode node;
    node.setPosition(12.345, 12.3449);
    node.setBinPosition(-1.005, 2.125);
    node.line_num = 100.555;
    node.num = 7.004;
    node.roundValues(2);
    EXPECT_DOUBLE_EQ(node.E, 12.35);
    EXPECT_DOUBLE_EQ(node.N, 12.34);
    EXPECT_DOUBLE_EQ(node.J, 2.13);
    EXPECT_DOUBLE_EQ(node.line_num, 100.56);
    EXPECT_DOUBLE_EQ(node.num, 7.0);
    EXPECT_TRUE(node.hasLineNum(100.56 + 0.000009));
    EXPECT_FALSE(node.hasLineNum(100.57));

    // The tables are indexed by status 0 to 4, so status 3 is true in both and 1 and 4 in neither.
    const bool expect23[] = {false, false, true, true, false};
    const bool expect03[] = {true, false, false, true, false};
    for (int status = 0; status < 5; ++status) {
        node.status = status;
        EXPECT_EQ(node.hasStatus2or3(), expect23[status]) << status;
        EXPECT_EQ(node.hasStatus0or3(), expect03[status]) << status;
    }
    poly_node_struct point = node.toGeometryPoint();
    EXPECT_EQ(point.x, node.E);
    // The bin position set above is not passed on: the geometry point has E and N as x and y, and
    // its i stays 0.
    EXPECT_EQ(point.i, 0);
}

// The field names cross over. A geometry circle keeps its number in order_num and a distance in
// num, while the stored circle keeps that number in num. So 4 moves from order_num to num and
// back, the distance 1234.5 is dropped, and the stored order_num of 2 does not reach the geometry
// circle.
TEST(PreplotOBNTest, CircleConversion)
{
    circle_struct circle;
    circle.centre = coord_struct(10, 20);
    circle.radius = 150;
    circle.num = 1234.5;  // inline distance
    circle.order_num = 4;
    PreplotCircle stored = PreplotCircle::fromGeometryCircle(circle);
    EXPECT_EQ(stored.id, 0);
    EXPECT_EQ(stored.order_num, 0);
    EXPECT_EQ(stored.centre_E, 10);
    EXPECT_EQ(stored.centre_N, 20);
    EXPECT_EQ(stored.radius, 150);
    EXPECT_EQ(stored.num, 4);

    stored.id = 3;
    stored.order_num = 2;
    circle_struct back = stored.toGeometryCircle();
    EXPECT_EQ(back.centre.x, 10);
    EXPECT_EQ(back.radius, 150);
    EXPECT_EQ(back.order_num, 4);
    EXPECT_EQ(back.num, 0.0);
}

// Limits and the moveout centre start at NULL_VALUE, not 0, so unset can be told from a real zero.
// The SPS codes start as a blank character, not as a null one.
TEST(PreplotRecordsTest, Defaults)
{
    Domain::NodeDetourOptions detour;
    EXPECT_EQ(detour.low_num, NULL_VALUE);
    EXPECT_EQ(detour.high_num, NULL_VALUE);
    EXPECT_EQ(detour.moveout_centre_E, NULL_VALUE);
    EXPECT_EQ(detour.turn_radius, 100.0);
    EXPECT_EQ(detour.side, 1);
    EXPECT_TRUE(detour.circles.empty());

    ExtendLineParms extend;
    EXPECT_TRUE(extend.maintain_azimuth);
    SPSPreplotPoint sps;
    EXPECT_EQ(sps.record_id, ' ');
    EXPECT_EQ(sps.point_code, ' ');
}

// The centres are the means of the limits, (1 + 101) / 2 = 51 and (10 + 30) / 2 = 20. The limits
// themselves are inside, and reset also clears the span.
TEST(PreplotRecordsTest, SurveyExtents)
{
    Domain::SurveyExtents extents;
    extents.ext_i_min = 1;
    extents.ext_i_max = 101;
    extents.ext_j_min = 10;
    extents.ext_j_max = 30;
    extents.i_span = 5;
    EXPECT_EQ(extents.centreI(), 51);
    EXPECT_EQ(extents.centreJ(), 20);
    EXPECT_TRUE(extents.contains(1, 10));
    EXPECT_TRUE(extents.contains(101, 30));
    EXPECT_FALSE(extents.contains(101.5, 30));
    EXPECT_FALSE(extents.contains(50, 9.99));
    extents.reset();
    EXPECT_EQ(extents.ext_i_max, 0);
    EXPECT_EQ(extents.i_span, 0);
}

// Each corner's i snaps to a multiple of 2.0 and its j to a multiple of 0.5; x and y are left
// alone. For example 8.76 / 0.5 = 17.52 rounds to 18 and gives 9.0, and -2.6 goes to -2.0. The
// value 13.0 lies midway between 12 and 14 and takes 12.
TEST(PreplotRecordsTest, SwathSnapsBinCoordinatesOnly)
{
    PreplotSwath swath(poly_node_struct(1.7, 2.2, 12.4, 7.5), poly_node_struct(3, 4, 13.0, 8.76),
                       poly_node_struct(5, 6, -2.6, 0.0), poly_node_struct(7, 8, 10.0, 10.0));
    swath.snapCorners(2.0, 0.5);
    EXPECT_EQ(swath.corners[0].i, 12.0);
    EXPECT_EQ(swath.corners[0].j, 7.5);
    EXPECT_EQ(swath.corners[1].i, 12.0) << "a tie goes to the lower multiple";
    EXPECT_EQ(swath.corners[1].j, 9.0);
    EXPECT_EQ(swath.corners[2].i, -2.0);
    EXPECT_EQ(swath.corners[0].x, 1.7);
    EXPECT_EQ(swath.corners[0].y, 2.2);
    EXPECT_EQ(swath.corners[3].x, 7);
}

}  // namespace
