// The preplot shapefiles read back through shapelib: geometry, measures,
// attribute layouts and values, ".prj" files and failures.

#include "output/PreplotShapeFileWriter.h"

#include "OutputTestSupport.h"
#include "obn/OBNModuleData.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <map>

namespace shapefile_writer_test {

using OutputTest::PlainModel;

using OutputTest::GeoModel;

// The measure m is the value a measured shape carries beside x and y; in these tests it holds a
// shot or node number.
struct Vertex {
    double x, y, m;
};

// One shape's vertices and its attribute row as texts by field name.
struct Feature {
    std::vector<Vertex> vertices;
    std::map<std::string, std::string> fields;
};

// One attribute column as stored in the file: type is the native DBF letter, such as C for text or
// N for numbers, and width counts the decimals and their point as well.
struct FieldInfo {
    std::string name;
    char type;
    int width;
    int decimals;
};

// Fields keep the file's column order, so a test may pick a column by index. Feature i joins shape
// i with attribute row i, the pairing a shapefile relies on.
struct ShapeSet {
    int shapeType = 0;
    std::vector<FieldInfo> fields;
    std::vector<Feature> features;
};

// Takes the ".shp" path and finds the attribute table by swapping the extension. If either file
// fails to open, it records a test failure and returns an empty set, so check the feature count
// before indexing into the result.
ShapeSet readSet(const std::string& shpPath)
{
    ShapeSet set;
    SHPHandle shp = SHPOpen(shpPath.c_str(), "rb");
    DBFHandle dbf = DBFOpen(Utils::changeExtension(shpPath, "dbf").c_str(), "rb");
    // EXPECT is needed here because ASSERT returns without a value, which does not compile in a
    // function that returns a ShapeSet.
    EXPECT_TRUE(shp && dbf) << shpPath;
    if (!shp || !dbf) {
        // One of the two files may have opened, so each handle is closed on its own.
        if (shp)
            SHPClose(shp);
        if (dbf)
            DBFClose(dbf);
        return set;
    }
    int count = 0;
    SHPGetInfo(shp, &count, &set.shapeType, nullptr, nullptr);
    for (int f = 0; f < DBFGetFieldCount(dbf); ++f) {
        // Shapelib can hand back a name of up to 11 characters, so the buffer needs 12 with the
        // terminator.
        char name[12] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(dbf, f, name, &width, &decimals);
        set.fields.push_back({name, DBFGetNativeFieldType(dbf, f), width, decimals});
    }
    // A mismatch is reported but does not stop the read; the loop below runs over the number of
    // shapes, not of rows.
    EXPECT_EQ(DBFGetRecordCount(dbf), count);
    for (int i = 0; i < count; ++i) {
        Feature feature;
        SHPObject* object = SHPReadObject(shp, i);
        // A shape without a measure array gets m = 0.0, so a zero here can also mean that no
        // measures were present.
        for (int v = 0; v < object->nVertices; ++v)
            feature.vertices.push_back({object->padfX[v], object->padfY[v], object->padfM ? object->padfM[v] : 0.0});
        SHPDestroyObject(object);
        // Shapelib returns a pointer to a buffer it reuses on the next read, so the text is copied
        // into the map at once. It also trims the padding, which is why tests compare "1001.000"
        // and not a value filled out to the column width.
        for (std::size_t f = 0; f < set.fields.size(); ++f)
            feature.fields[set.fields[f].name] = DBFReadStringAttribute(dbf, i, static_cast<int>(f));
        set.features.push_back(feature);
    }
    SHPClose(shp);
    DBFClose(dbf);
    return set;
}

// Joins the columns into one string to compare names, types, sizes and order in a single check. A
// numeric column "Leg" of width 3 without decimals gives "Leg N3.0;".
std::string fieldLayout(const ShapeSet& set)
{
    std::string text;
    for (const FieldInfo& f : set.fields)
        text += f.name + " " + f.type + std::to_string(f.width) + "." + std::to_string(f.decimals) + ";";
    return text;
}

// Takes the list of files from the writer itself, so a leftover companion file counts as much as
// the ".shp". One existing file is enough for false.
bool noSetFiles(const std::string& shpPath)
{
    for (const std::string& file : Domain::PreplotShapeFileWriter::setFiles(shpPath))
        if (std::filesystem::exists(file))
            return false;
    return true;
}

// Line north from (500000, 5600000), SP 1001 to 1001 + n at 25.
PreplotLine northLine(const std::string& name, int n, double E = 500000.0)
{
    // The end point is a shot too, so n intervals give n + 1 points: n = 4 runs from SP 1001 to
    // 1005 over 100 m.
    return OutputTest::line(1, name, {OutputTest::segment(1001, 1001 + n, E, 5600000.0, E, 5600000.0 + 25.0 * n)});
}

}  // namespace shapefile_writer_test

namespace shapefile_writer_test {

// Each of the four write calls must refuse on its own when the model has no geodetic data, before
// it logs or creates anything.
TEST(ShapeFileWriterTest, WithoutSurveyCRSNothingIsWritten)
{
    PlainModel m(2);
    PreplotPolygon square;
    for (const coord_struct& p : std::vector<coord_struct>{{0, 0}, {0, 10}, {10, 10}})
        square.addNode(p.x, p.y);
    // Three nodes make a valid polygon, so the refusal below cannot come from the minimum node
    // count.
    m.data.surveyPolygon = square;
    const std::vector<PreplotLine> lines = {northLine("L1", 4)};
    Domain::PreplotShapeFileWriter writer(&m.data, &m.log.logger);
    writer.writePolylineM(m.root(), true, lines);
    writer.writePointM(m.root(), lines);
    writer.writeSurveyPolygon(m.root());
    writer.writeOBNNodes(m.root());
    // Errors add up over the calls of one writer: four calls leave four equal messages.
    EXPECT_EQ(writer.errors(), std::vector<std::string>(4, "Unable to write shapefiles, no geodetic data."));
    EXPECT_TRUE(m.log.lines().empty());
    EXPECT_TRUE(std::filesystem::is_empty(Utils::directoryName(m.root())));
}

TEST(ShapeFileWriterTest, PolylineMLegsOnAndOff)
{
    GeoModel m;
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    // Three legs: north, east, then south-east; a line without segments
    // between the others is skipped but keeps its list position.
    PreplotLine turning = OutputTest::line(
        1, "A&B <C>",
        {OutputTest::segment(1001, 1041, 500000, 5600000, 500000, 5601000),
         OutputTest::segment(1041, 1081, 500000, 5601000, 501000, 5601000),
         OutputTest::segment(1081, 1121, 501000, 5601000, 501707.10678, 5600292.89322)});
    const std::vector<PreplotLine> lines = {PreplotLine(), turning, northLine("X\nY", 4)};

    Domain::PreplotShapeFileWriter legs(&m.data, &m.log.logger);
    legs.writePolylineM(m.root(), true, lines);
    ASSERT_FALSE(legs.hasErrors()) << legs.errorsText();
    ShapeSet set = readSet(m.root() + ".polylinem.shp");
    EXPECT_EQ(set.shapeType, SHPT_ARCM);
    EXPECT_EQ(fieldLayout(set), "Record C1.0;LineName C12.0;Leg N3.0;FSP N11.3;SOL_Lat C17.0;SOL_Lon C18.0;"
                                "SOL_E N11.1;SOL_N N11.1;LSP N11.3;EOL_Lat C17.0;EOL_Lon C18.0;EOL_E N11.1;"
                                "EOL_N N11.1;Grd_Dist N11.1;Grd_Az N11.1;Grd_DeltAz N11.1;");
    // Three legs of the turning line plus one of the north line; the empty line adds no shape.
    ASSERT_EQ(set.features.size(), 4u);
    struct Leg {
        std::string leg, fsp, lsp, dist, az, delta;
    };
    // Azimuth runs clockwise from grid north, and the last column is the change from the leg
    // before: 90 - 0 = 90, then 135 - 90 = 45. The third leg is 707.10678 m east and as far south,
    // thus 1000.0 m long. In the last row both the leg number and the change start afresh, as it
    // belongs to a new line.
    const std::vector<Leg> expected = {{"1", "1001.000", "1041.000", "1000.0", "0.0", "0.0"},
                                       {"2", "1041.000", "1081.000", "1000.0", "90.0", "90.0"},
                                       {"3", "1081.000", "1121.000", "1000.0", "135.0", "45.0"},
                                       {"1", "1001.000", "1005.000", "100.0", "0.0", "0.0"}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const Feature& f = set.features[k];
        EXPECT_EQ(f.fields.at("Leg"), expected[k].leg) << k;
        EXPECT_EQ(f.fields.at("FSP"), expected[k].fsp) << k;
        EXPECT_EQ(f.fields.at("LSP"), expected[k].lsp) << k;
        EXPECT_EQ(f.fields.at("Grd_Dist"), expected[k].dist) << k;
        EXPECT_EQ(f.fields.at("Grd_Az"), expected[k].az) << k;
        EXPECT_EQ(f.fields.at("Grd_DeltAz"), expected[k].delta) << k;
        ASSERT_EQ(f.vertices.size(), 2u);
        // Exact comparison works because the shot numbers are whole and so have exact doubles.
        EXPECT_EQ(f.vertices[0].m, std::stod(expected[k].fsp));
        EXPECT_EQ(f.vertices[1].m, std::stod(expected[k].lsp));
    }
    EXPECT_EQ(set.features[0].fields.at("LineName"), "A&B <C>");
    // The newline becomes a space, while the markup characters in the other name stay as they are.
    EXPECT_EQ(set.features[3].fields.at("LineName"), "X Y");
    EXPECT_EQ(set.features[0].fields.at("Record"), "C");
    EXPECT_EQ(set.features[0].fields.at("SOL_E"), "500000.0");
    EXPECT_EQ(set.features[1].fields.at("EOL_N"), "5601000.0");
    // 500000 E on UTM 31N is the central meridian 3 E; DMS in Windows-1252.
    EXPECT_EQ(set.features[0].fields.at("SOL_Lon"), "003\xB0 00' 00.000\"E");
    // The degree sign is one byte in Windows-1252, so the text has 17 bytes and just fills its
    // column; in UTF-8 it would take 18.
    EXPECT_EQ(set.features[0].fields.at("SOL_Lat").size(), 17u);
    EXPECT_EQ(set.features[0].fields.at("SOL_Lat").substr(0, 5), "050\xB0 ");
    EXPECT_EQ(set.features[0].fields.at("SOL_Lat").back(), 'N');
    EXPECT_TRUE(std::filesystem::is_regular_file(m.root() + ".polylinem.prj"));
    EXPECT_EQ(OutputTest::readBytes(m.root() + ".polylinem.cpg"), "1252");
    EXPECT_EQ(m.log.lines(), (std::vector<std::string>{"Writing Shape file polyline M:", "    survey_V1.polylinem.shp"}));

    // Legs off: one shape per line from the segment starts and the last
    // end; Leg is the list position; no grid fields.
    Domain::PreplotShapeFileWriter whole(&m.data, nullptr);
    // This writes to the same path as before, so the set with legs must be fully replaced; the
    // field and shape counts below would show remains of it.
    whole.writePolylineM(m.root(), false, lines);
    ASSERT_FALSE(whole.hasErrors()) << whole.errorsText();
    set = readSet(m.root() + ".polylinem.shp");
    // The 16 columns of the leg layout less the three whose names start with "Grd_".
    EXPECT_EQ(set.fields.size(), 13u);
    ASSERT_EQ(set.features.size(), 2u);
    // Three segment starts plus the end of the last segment; shared corners are not repeated.
    // Vertex 2 is therefore the start of the third segment.
    ASSERT_EQ(set.features[0].vertices.size(), 4u);
    EXPECT_EQ(set.features[0].vertices[2].x, 501000.0);
    EXPECT_EQ(set.features[0].vertices[3].m, 1121.0);
    // Here the number is the position in the list, counted from 0, with the skipped empty line
    // included.
    EXPECT_EQ(set.features[0].fields.at("Leg"), "1");
    EXPECT_EQ(set.features[1].fields.at("Leg"), "2");
    EXPECT_EQ(set.features[0].fields.at("LSP"), "1121.000");
    EXPECT_EQ(set.features[0].fields.at("EOL_E"), "501707.1");
}

TEST(ShapeFileWriterTest, PointMLabelsEveryNthPointAfterTheFirstLine)
{
    GeoModel m;
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    // With an interval of 5, points at positions 0, 5, 10 and so on within a segment keep their
    // measure. The first line is exempt and is labelled throughout.
    m.data.project.output.shapefile_output_label_interval = 5;
    // Record type 1 is expected as "S" in the rows checked at the end.
    m.data.project.shot_points.record_type = 1;
    // Second line: two segments of 7 and 3 shots, then its end.
    PreplotLine second = OutputTest::line(
        2, "L2", {OutputTest::segment(2001, 2008, 501000, 5600000, 501000, 5600175),
                  OutputTest::segment(2008, 2011, 501000, 5600175, 501000, 5600250)});
    const std::vector<PreplotLine> lines = {northLine("L1", 7), second};
    Domain::PreplotShapeFileWriter writer(&m.data, &m.log.logger);
    writer.writePointM(m.root(), lines);
    ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
    const ShapeSet set = readSet(m.root() + ".pointm.shp");
    EXPECT_EQ(set.shapeType, SHPT_POINTM);
    EXPECT_EQ(fieldLayout(set), "Record C1.0;LineName C12.0;VesselID N2.0;SourceID N2.0;OtherID N2.0;SP N11.3;"
                                "Latitude C17.0;Longitude C18.0;Easting N11.1;Northing N11.1;WaterDepth N6.1;"
                                "DayofYear N3.0;Time C8.0;");
    // The first line has 7 + 1 points. The second has 7 + 3 + 1: SP 2008 is shared by both
    // segments but written once, as the start of the second.
    ASSERT_EQ(set.features.size(), 8u + 11u);
    std::vector<double> measures;
    for (const Feature& f : set.features)
        measures.push_back(f.vertices.at(0).m);
    // A shapefile measure below -1e38 means "no data", so unlabelled points are tested against
    // this bound and not for one exact value.
    const double none = -1e38;
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(measures[k], 1001.0 + k) << k;
    // Positions 0 and 5 of the first segment, 0 of the second, the end.
    const std::vector<double> labelled = {2001, 2006, 2008, 2011};
    // The second line starts at index 8, after the eight points of the first. Its count restarts
    // with each segment: SP 2008 is labelled as position 0 of the second segment, though it is
    // position 7 of the line.
    for (std::size_t k = 8; k < measures.size(); ++k) {
        const double sp = std::stod(set.features[k].fields.at("SP"));
        if (std::find(labelled.begin(), labelled.end(), sp) != labelled.end())
            EXPECT_EQ(measures[k], sp) << k;
        else
            EXPECT_LT(measures[k], none) << k;
    }
    const Feature& first = set.features[0];
    EXPECT_EQ(first.fields.at("Record"), "S");
    EXPECT_EQ(first.fields.at("LineName"), "L1");
    EXPECT_EQ(first.fields.at("VesselID"), "1");
    EXPECT_EQ(first.fields.at("OtherID"), "0");
    EXPECT_EQ(first.fields.at("SP"), "1001.000");
    EXPECT_EQ(first.fields.at("Easting"), "500000.0");
    EXPECT_EQ(first.fields.at("Longitude"), "003\xB0 00' 00.000\"E");
    // Blank columns are trimmed on reading, so an unset text comes back as an empty string.
    EXPECT_EQ(first.fields.at("Time"), "");
}

TEST(ShapeFileWriterTest, PointMRowsOfManyBlocksStayWithTheirShapes)
{
    // Rows are made in blocks apart from the shapes: across many blocks
    // each row still belongs to the shape of its index.
    GeoModel m;
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    // An interval of 1 gives each point its measure, so the shape's m can be compared with the SP
    // text of its row.
    m.data.project.output.shapefile_output_label_interval = 1;
    std::vector<PreplotLine> lines;
    // Each line has 7001 points and lies 50 m east of the one before, so a row that slipped to
    // another line shows in both name and easting.
    for (int n = 0; n < 6; ++n)
        lines.push_back(northLine("L" + std::to_string(n + 1), 7000, 500000.0 + 50.0 * n));
    Domain::PreplotShapeFileWriter writer(&m.data, &m.log.logger);
    writer.writePointM(m.root(), lines);
    ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
    const ShapeSet set = readSet(m.root() + ".pointm.shp");
    ASSERT_EQ(set.features.size(), 6u * 7001u);
    // The index alone gives the expected row: k = 7001 is the first point of the second line, so
    // 7001 / 7001 + 1 gives "L2" and 7001 % 7001 gives SP 1001. ASSERT ends the test at the first
    // mismatch, which keeps one shift from producing thousands of messages.
    for (std::size_t k = 0; k < set.features.size(); ++k) {
        const Feature& f = set.features[k];
        const Vertex& v = f.vertices.at(0);
        SCOPED_TRACE(k);
        ASSERT_EQ(f.fields.at("LineName"), "L" + std::to_string(k / 7001 + 1));
        ASSERT_EQ(std::stod(f.fields.at("SP")), v.m);
        ASSERT_EQ(std::stod(f.fields.at("SP")), 1001.0 + static_cast<double>(k % 7001));
        ASSERT_EQ(std::stod(f.fields.at("Easting")), v.x);
        // The table holds one decimal, so the text may differ from the shape's coordinate by up to
        // half a unit of that digit, 0.05.
        ASSERT_NEAR(std::stod(f.fields.at("Northing")), v.y, 0.05);
        ASSERT_EQ(f.fields.at("Latitude").size(), 17u);
    }
}

// Shapefile outer rings run clockwise and repeat their first vertex at the end; the input here
// does neither, so the writer has to reverse and close it.
TEST(ShapeFileWriterTest, PolygonsRunClockwiseAndClosed)
{
    GeoModel m(2);
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    PreplotPolygon square;  // counter-clockwise
    for (const coord_struct& p : std::vector<coord_struct>{{500000, 5600000}, {501000, 5600000}, {501000, 5601000},
                                                           {500000, 5601000}})
        square.addNode(p.x, p.y);
    m.data.surveyPolygon = square;
    m.data.obnData->receiverPerimeters = {square};
    Domain::PreplotShapeFileWriter writer(&m.data, &m.log.logger);
    writer.writeSurveyPolygon(m.root());
    writer.writeOBNReceiverPolygons(m.root());
    ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
    const ShapeSet set = readSet(m.root() + ".polygon.shp");
    EXPECT_EQ(set.shapeType, SHPT_POLYGON);
    EXPECT_EQ(fieldLayout(set), "NumNodes N6.0;Units C20.0;Perimeter N16.3;Area N16.3;");
    ASSERT_EQ(set.features.size(), 1u);
    const Feature& f = set.features[0];
    // Four corners and the repeated first one. The start corner stays in place and the others
    // follow in reverse order.
    ASSERT_EQ(f.vertices.size(), 5u);
    EXPECT_EQ(f.vertices[0].x, 500000.0);
    EXPECT_EQ(f.vertices[1].y, 5601000.0);  // clockwise: north first
    EXPECT_EQ(f.vertices[4].x, f.vertices[0].x);
    EXPECT_EQ(f.vertices[4].y, f.vertices[0].y);
    // The closing vertex is not counted. Lengths are in kilometres: four sides of 1000 m give
    // 4.000, and the area is 1.000 square kilometre.
    EXPECT_EQ(f.fields.at("NumNodes"), "4");
    EXPECT_EQ(f.fields.at("Units"), "Grid Km");
    EXPECT_EQ(f.fields.at("Perimeter"), "4.000");
    EXPECT_EQ(f.fields.at("Area"), "1.000");
    EXPECT_TRUE(std::filesystem::is_regular_file(m.root() + ".polygon.prj"));
    // A single perimeter gets a file name without a number; the suffixes _1 and _2 appear below
    // once there are two.
    EXPECT_TRUE(std::filesystem::is_regular_file(m.root() + ".rcvr_poly.shp"));
    EXPECT_EQ(m.log.lines(), (std::vector<std::string>{"Writing Shape file polygon:", "    survey_V1.polygon.shp",
                                                       "Writing Shape file rcvr_poly:", "    survey_V1.rcvr_poly.shp"}));

    // Two receiver perimeters are numbered; a short one is refused.
    PreplotPolygon line;
    line.addNode(0, 0);
    line.addNode(1, 1);
    // The good polygon comes first and the two-node one second, to show that a refusal affects
    // just its own set.
    m.data.obnData->receiverPerimeters = {square, line};
    Domain::PreplotShapeFileWriter two(&m.data, nullptr);
    two.writeOBNReceiverPolygons(m.root());
    EXPECT_EQ(two.errors(), std::vector<std::string>{"Polygon requires at least 3 points"});
    EXPECT_TRUE(std::filesystem::is_regular_file(m.root() + ".rcvr_poly_1.shp"));
    EXPECT_TRUE(noSetFiles(m.root() + ".rcvr_poly_2.shp"));
}

TEST(ShapeFileWriterTest, OBNNodesOfStatusZeroOrThree)
{
    GeoModel m(2);
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    m.data.project.shot_points.ndp = 1;
    // Easting and node number both depend on the status, so the values read back tell which nodes
    // were written.
    for (int status : {0, 1, 2, 3}) {
        PreplotOBNNode node(500000 + 100 * status, 5600000);
        node.status = status;
        node.line_num = 5001;
        node.num = 1001.25 + status;
        m.data.obnData->workingNodes.push_back(node);
    }
    Domain::PreplotShapeFileWriter writer(&m.data, nullptr);
    writer.writeOBNNodes(m.root());
    ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
    const ShapeSet set = readSet(m.root() + ".obn_nodes.shp");
    EXPECT_EQ(set.shapeType, SHPT_POINTM);
    EXPECT_EQ(fieldLayout(set),
              "LineNum N20.1;NodeNum N20.1;Easting N11.1;Northing N11.1;Latitude C17.0;Longitude C18.0;");
    // Statuses 1 and 2 are left out; feature 0 is status 0 and feature 1 is status 3, at easting
    // 500300.
    ASSERT_EQ(set.features.size(), 2u);
    // 1001.25 is exact in binary and thus a true tie; it must go up to 1001.3, where rounding half
    // to even would give 1001.2. The measure is rounded like the column, so the two agree.
    EXPECT_DOUBLE_EQ(set.features[0].vertices[0].m, 1001.3);
    EXPECT_DOUBLE_EQ(set.features[1].vertices[0].m, 1004.3);
    EXPECT_EQ(set.features[0].fields.at("NodeNum"), "1001.3");
    EXPECT_EQ(set.features[1].fields.at("Easting"), "500300.0");
    EXPECT_EQ(set.features[0].fields.at("Latitude").back(), 'N');
}

// A column is as wide as its layout says unless one of its values needs
// more: then it grows just enough, and every value is stored whole.
TEST(ShapeFileWriterTest, ColumnsWidenOnlyWhereAValueNeedsIt)
{
    GeoModel m;
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    // 1001 legs of 25 m; shot numbers of eight digits; a long name.
    std::vector<PreplotLineSegment> legs;
    // Each leg spans one shot, and the last one ends at SP 12345002 + 1000 = 12346002.
    for (int k = 0; k < 1001; ++k)
        legs.push_back(OutputTest::segment(12345001 + k, 12345002 + k, 500000.0, 5600000.0 + 25.0 * k, 500000.0,
                                           5600025.0 + 25.0 * k));
    // The name is UTF-8 here, while the table stores Windows-1252 with one byte for the accented
    // letter. The widened column must therefore be 19, not 20.
    const std::string name = "Block A \xC3\xA9 line 1001";  // 19 characters, one of two bytes
    const std::vector<PreplotLine> lines = {OutputTest::line(1, name, legs), northLine("L2", 4, 501000.0)};

    Domain::PreplotShapeFileWriter writer(&m.data, nullptr);
    writer.writePolylineM(m.root(), true, lines);
    writer.writePointM(m.root(), lines);
    ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
    const ShapeSet polylines = readSet(m.root() + ".polylinem.shp");
    // "12346002.000" has 12 characters, so FSP and LSP grow from 11 to 12. Leg 1001 needs four
    // digits instead of three. Columns whose values fit keep their usual width.
    EXPECT_EQ(fieldLayout(polylines), "Record C1.0;LineName C19.0;Leg N4.0;FSP N12.3;SOL_Lat C17.0;SOL_Lon C18.0;"
                                      "SOL_E N11.1;SOL_N N11.1;LSP N12.3;EOL_Lat C17.0;EOL_Lon C18.0;EOL_E N11.1;"
                                      "EOL_N N11.1;Grd_Dist N11.1;Grd_Az N11.1;Grd_DeltAz N11.1;");
    ASSERT_EQ(polylines.features.size(), 1002u);
    EXPECT_EQ(polylines.features[1000].fields.at("Leg"), "1001");
    EXPECT_EQ(polylines.features[1000].fields.at("LSP"), "12346002.000");
    EXPECT_EQ(polylines.features[0].fields.at("LineName"), "Block A \xE9 line 1001");
    // Leg numbers start again with the next line, right after the 1001 legs of the first.
    EXPECT_EQ(polylines.features[1001].fields.at("Leg"), "1");
    const ShapeSet points = readSet(m.root() + ".pointm.shp");
    EXPECT_EQ(fieldLayout(points), "Record C1.0;LineName C12.0;VesselID N2.0;SourceID N2.0;OtherID N2.0;SP N12.3;"
                                   "Latitude C17.0;Longitude C18.0;Easting N11.1;Northing N11.1;WaterDepth N6.1;"
                                   "DayofYear N3.0;Time C8.0;");
    EXPECT_EQ(points.features.front().fields.at("SP"), "12345001.000");
    // In the point set LineName stays at 12 and the name is cut. The expected text is 12 bytes in
    // UTF-8, where the accented letter takes two, and so 11 bytes in Windows-1252.
    EXPECT_EQ(points.features.front().fields.at("LineName"), "Block A \xE9 l");

    // Legs off: "Leg" is the line's place in the list, past 999 from the
    // 1001st line on.
    std::vector<PreplotLine> many(1000);
    // The 1000 empty lines before it take positions 0 to 999, so this one gets 1000, the first
    // position with four digits, and is the sole shape in the set.
    many.push_back(northLine("L1000", 4));
    Domain::PreplotShapeFileWriter whole(&m.data, nullptr);
    whole.writePolylineM(m.root(), false, many);
    ASSERT_FALSE(whole.hasErrors()) << whole.errorsText();
    const ShapeSet one = readSet(m.root() + ".polylinem.shp");
    ASSERT_EQ(one.features.size(), 1u);
    EXPECT_EQ(one.features[0].fields.at("Leg"), "1000");
    // Index 2 is Leg, after Record and LineName.
    EXPECT_EQ(one.fields[2].width, 4);
}

TEST(ShapeFileWriterTest, FailuresLeaveNoSetBehind)
{
    GeoModel m;
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    // A folder that does not exist: the set cannot be made, no ".prj".
    const std::string missing = m.folder.path("none/survey");
    Domain::PreplotShapeFileWriter writer(&m.data, nullptr);
    writer.writePointM(missing, {northLine("L1", 4)});
    // The message names the full ".shp" path, built from the root that was passed in plus the
    // suffix of the set.
    EXPECT_EQ(writer.errors(), std::vector<std::string>{"Unable to open shapefile " + missing + ".pointm.shp"});
    EXPECT_TRUE(noSetFiles(missing + ".pointm.shp"));

    // A full disk, as a file-size limit in a child: errors and no files.
    std::vector<PreplotLine> lines;
    // 20 lines of 401 points give 8020 shapes. A PointM record takes 36 bytes, so the ".shp" needs
    // about 289 KB, far over the 64 KB limit, while the 20 polylines need only a few KB.
    for (int k = 0; k < 20; ++k)
        lines.push_back(northLine("L" + std::to_string(k), 400, 500000.0 + 100 * k));
    EXPECT_TRUE(OutputTest::whenDiskFull(64 * 1024, [&] {
        Domain::PreplotShapeFileWriter full(&m.data, nullptr);
        // The failed point set must not stop the same writer from making the polyline set after
        // it.
        full.writePointM(m.root(), lines);
        full.writePolylineM(m.root(), true, lines);
        return full.hasErrors() && noSetFiles(m.root() + ".pointm.shp");
    }));
    // The polyline set fitted.
    EXPECT_TRUE(std::filesystem::is_regular_file(m.root() + ".polylinem.shp"));
}

}  // namespace shapefile_writer_test
