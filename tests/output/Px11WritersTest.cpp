// The P1/11 and P6/11 writers on small models: the data records of each
// revision read back by the record classes, the survey objects and preplot
// attributes by survey type, the shot number at origin, the P6/11
// perimeters and axis attributes, and the failures that leave no file.

#include "output/PreplotP111FileWriter.h"
#include "output/PreplotP611FileWriter.h"

#include "Px11TestSupport.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParmVal.h"
#include "foundation/NumericUtils.h"
#include "foundation/StreamWriter.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "px/builder/Px11FileBuilder.h"
#include "px/header/Px11EntitiesP1.h"
#include "px/header/Px11HeaderLists.h"
#include "px/header/PxRecordWriters.h"
#include "px/values/Px11RecordDefinitions.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <limits>
#include <regex>

namespace px11_writers_test {

using Domain::PreplotP111FileWriter;
using Domain::PreplotP611FileWriter;

// Pi / 180. The test tables hold degrees for readability, while shots and the geographic extent
// take radians.
constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;
// The common tail of the refusal message. Tests put the file's description in front, such as "P611
// file", so the leading space is part of the compared text.
const std::string NO_CRS = " not written: the project CRS cannot be described in its header.";

// A model on WGS 84 / UTM 31N from the reference database (the project's
// gpf), output root "survey" in the folder.
struct GeodeticModel {
    // The folder is declared before the data, so it exists when data is built from its path and is
    // destroyed after data. Swapping the two members would use the folder before its construction.
    explicit GeodeticModel(int surveyType) : data(folder.path("survey.mvprj"))
    {
        data.project = PreplotTest::lineProject(folder, surveyType);
        // Every shot gets a record, so a line from 1001 to 1005 can be expected to give five
        // points.
        data.project.shot_points.output_interval = 1;
        // Keeps the file name at root() plus the extension, which is how the tests find the files
        // again.
        data.project.output.crs_id_in_file_name = false;
        // The writers do not create folders: with a missing one they report that the file cannot
        // be opened. The parent of the output root is therefore made here.
        std::filesystem::create_directories(std::filesystem::path(root()).parent_path());
        // Geodesy is set up only from a file that was written. If that fails, the constructor
        // still returns and ready() gives false, so each test asserts ready() before it writes.
        if (PreplotTest::writeGeodeticFile(data.project))
            data.setUpGeodesy(data.project.gpfPath());
    }
    bool ready() const { return data.epsgModuleData && data.epsgModuleData->projection; }
    std::string root() const { return data.project.outputPathPattern(); }
    TestSupport::TempFolder folder;
    Domain::PreplotData data;
};

// Four nodes counter-clockwise from the lower left corner, the first one not repeated. The writers
// close the ring themselves, so one square gives 4 + 1 = 5 position records.
PreplotPolygon square(double E, double N, double side)
{
    PreplotPolygon p;
    p.addNode(E, N);
    p.addNode(E + side, N);
    p.addNode(E + side, N + side);
    p.addNode(E, N + side);
    return p;
}

// Codes in the order of the records, repeats included, so a comparison also checks the order of
// the rows. A header without attribute records gives an empty list.
std::vector<std::int32_t> attributeCodes(const Domain::Px11Header& header)
{
    std::vector<std::int32_t> codes;
    for (const auto& a : header.p1.n1PreplotRecordTypeAttributes)
        codes.push_back(a.attributeReferenceNumber);
    return codes;
}

int fieldCount(const std::string& line) { return static_cast<int>(std::count(line.begin(), line.end(), ',')) + 1; }

}  // namespace px11_writers_test

namespace px11_writers_test {

TEST(Px11WritersTest, P111DataRecordsOfEveryRevisionReadBack)
{
    if (!PreplotTest::referenceDatabaseExists())
        GTEST_SKIP() << "no reference EPSG database";
    // Each revision gets its own model and folder, so no file of one pass can be read by the next.
    for (const std::int32_t revision : {0, 1, 2}) {
        SCOPED_TRACE(revision);
        GeodeticModel m(1);
        ASSERT_TRUE(m.ready());
        Domain::PreplotData& d = m.data;
        d.project.output.output_sail_lines_p111_format_version = revision;
        // The line break must not reach the file, where it would cut the comment record in two and
        // leave a second line that is no record.
        d.project.info.header_client_comment = {"first\nsecond"};
        d.surveyPolygon = square(450000, 5500000, 1000);
        // The empty polygon stands first on purpose: it shows whether the perimeter after it keeps
        // its own number or moves up.
        d.exclusionPolygons = {PreplotPolygon(), square(450200, 5500200, 100)};
        // Both legs hold shot 1003, the corner. It must be written once, so 1001 to 1003 and 1003
        // to 1005 give five points and not six.
        const PreplotLine twoLegs = OutputTest::line(
            1, "A,B",
            {OutputTest::segment(1001, 1003, 450000, 5500000, 450000, 5500050),
             OutputTest::segment(1003, 1005, 450000, 5500050, 450050, 5500050)});
        // A line without segments still gets its N1,0 record but has no points, so the file holds
        // two N1,0 records and only the first line has N1,1 records.
        const std::vector<PreplotLine> lines = {twoLegs, OutputTest::line(2, "EMPTY", {})};
        d.sailLines = lines;
        PreplotP111FileWriter writer(&d, nullptr);
        writer.write(m.root(), lines, App::LineSet::Sail);
        ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
        const Px11Test::ReadFile f = Px11Test::readPx11File(m.root() + ".P111", revision);
        ASSERT_FALSE(f.lines.empty());
        EXPECT_EQ(f.lines.front().rfind(revision == 2 ? "IOGP,IOGP P1," : "OGP,OGP P1,", 0), 0u) << f.lines.front();

        // A comment with a line break gives two comment records.
        const std::vector<std::string> comments = Px11Test::linesStarting(f, revision == 2 ? "CC,0,0,0," : "CC,1,0,0,");
        EXPECT_NE(std::find(comments.begin(), comments.end(), (revision == 2 ? "CC,0,0,0," : "CC,1,0,0,") + std::string("first")),
                  comments.end());
        // For revisions 0 and 1 this demands that no comment record has the form of revision 2.0.
        EXPECT_EQ(Px11Test::linesStarting(f, "CC,0,0,0,").size(), revision == 2 ? comments.size() : 0u);

        // N1,0: the name with its comma comes back, 1001.0, 0.0 without
        // segments, the extension field only in 2.0.
        ASSERT_EQ(f.n10.size(), 2u);
        // The comma is also the field separator, so the name comes back whole only if writer and
        // reader agree on how it is protected.
        EXPECT_EQ(f.n10[0].preplotLineName, "A,B");
        EXPECT_EQ(f.n10[0].firstPointNumber.getText(), "1001.0");
        EXPECT_EQ(f.n10[0].lastPointNumber.getText(), "1005.0");
        EXPECT_EQ(f.n10[1].firstPointNumber.getText(), "0.0");
        EXPECT_EQ(f.n10[1].lastPointNumber.getText(), "0.0");
        const std::vector<std::string> n10 = Px11Test::linesStarting(f, "N1,0,");
        ASSERT_EQ(n10.size(), 2u);
        // This is the record of the empty line. In 2.0 the empty extension field leaves a comma at
        // the end; before that the record ends in the last digit of "0.0".
        EXPECT_EQ(n10[1].back(), revision == 2 ? ',' : '0') << n10[1];

        // N1,1: only the first line, two decimals of E and N, the end point
        // of the line under the last segment.
        ASSERT_EQ(f.n11.size(), 5u);
        const std::regex twoDecimals("-?[0-9]+\\.[0-9]{2}");
        const std::regex eightDecimals("-?[0-9]+\\.[0-9]{8}");
        for (const auto& p : f.n11) {
            EXPECT_EQ(p.preplotLineReferenceNumber, 1);
            EXPECT_TRUE(std::regex_match(std::string(p.crsACoordinate1.getText()), twoDecimals))
                << p.crsACoordinate1.getText();
            EXPECT_TRUE(std::regex_match(std::string(p.crsACoordinate2.getText()), twoDecimals));
            // The second coordinate pair is latitude and longitude in degrees, hence the finer
            // decimals than for E and N.
            EXPECT_TRUE(std::regex_match(std::string(p.crsBCoordinate1.getText()), eightDecimals));
            EXPECT_TRUE(std::regex_match(std::string(p.crsBCoordinate2.getText()), eightDecimals));
        }
        EXPECT_EQ(f.n11.front().preplotPointNumber.getText(), "1001.0");
        EXPECT_EQ(f.n11.back().preplotPointNumber.getText(), "1005.0");
        // Each point under its own segment, the numbers changing with it.
        std::vector<std::int32_t> segments;
        for (const auto& p : f.n11)
            segments.push_back(p.segmentNumber);
        // Points 1001 and 1002 belong to segment 1. The corner 1003 counts to the segment that
        // starts there, so 1003, 1004 and 1005 are in segment 2.
        EXPECT_EQ(segments, (std::vector<std::int32_t>{1, 1, 2, 2, 2}));
        EXPECT_EQ(f.n11.back().segmentNumber, 2);
        EXPECT_EQ(f.n11.back().crsACoordinate1.getText(), "450050.00");

        // M1: 4 + 1 records for the plan perimeter, none for the empty
        // exclusion, 4 + 1 for the second; each ring closed by point 1.
        ASSERT_EQ(f.m1.size(), 10u);
        for (std::size_t k = 0; k < f.m1.size(); ++k) {
            // Each ring takes five records, so k = 4 and k = 9 are the closing ones. For k = 9 the
            // checks below expect perimeter 3, point 1.
            const bool closing = k % 5 == 4;
            // The empty exclusion keeps number 2 without any position record, so the numbers jump
            // from 1 to 3. The P6/11 writer numbers differently: there empty polygons use up no
            // number.
            EXPECT_EQ(f.m1[k].perimeterNumber, k < 5 ? 1 : 3);
            EXPECT_EQ(f.m1[k].pointNumber, closing ? 1 : static_cast<int>(k % 5) + 1);
            // The closing record has no next point, so its computation method must be the
            // no-value.
            EXPECT_EQ(f.m1[k].segmentComputationMethodToNextPoint, closing ? Domain::Px11::PX11_INTEGER_NONE : 1);
        }
        // M1 coordinates are not padded to two decimals as those of N1,1 are.
        EXPECT_EQ(f.m1[4].crsACoordinate1.getText(), "450000.0");
        const auto& definitions = f.header.p1.m1SurveyPerimeterDefinition;
        // Three definitions against two rings with positions: the empty exclusion is still
        // defined, as "Exclusion Boundary 1".
        ASSERT_EQ(definitions.size(), 3u);
        EXPECT_EQ(definitions[1].perimeterName, "Exclusion Boundary 1");
        EXPECT_EQ(definitions[2].perimeterNumber, 3);

        // A 2D survey: the line, shot and statistics rows only (revision
        // 1.0 has no attribute record), and the base CRS (WGS 84) doubles as
        // the WGS 84 CRS.
        const std::vector<std::int32_t> rows2D = {92, 97, 98, 99, 100, 32, 57, 50};
        EXPECT_EQ(attributeCodes(f.header), revision == 0 ? std::vector<std::int32_t>() : rows2D);
        ASSERT_EQ(f.header.p1.n1PreplotRecordTypeDefinition.size(), 1u);
        EXPECT_EQ(f.header.p1.n1PreplotRecordTypeDefinition[0].surveyType, "2D Survey");
        EXPECT_EQ(f.header.p1.n1PreplotRecordTypeDefinition[0].lineDimensionType, 2);
        EXPECT_EQ(f.header.hc.coordinateReferenceSystemImplicitIdentification.size(), 2u);
        EXPECT_EQ(writer.wgs84CRS(), writer.crsB());
        EXPECT_EQ(f.header.hc.examplePointConversion.size(), 2u);

        // An empty line list: the header and the M1 records only.
        PreplotP111FileWriter empty(&d, nullptr);
        empty.write(m.root() + "_empty", {}, App::LineSet::Sail);
        ASSERT_FALSE(empty.hasErrors()) << empty.errorsText();
        const Px11Test::ReadFile e = Px11Test::readPx11File(m.root() + "_empty.P111", revision);
        EXPECT_EQ(e.m1.size(), 10u);
        EXPECT_TRUE(e.n10.empty() && e.n11.empty());
        // The seven lines less are the two N1,0 and the five N1,1 records. A header that depended
        // on the line list would change this difference.
        EXPECT_EQ(e.lines.size(), f.lines.size() - 7);
    }
}

// A cancelled run puts no file cut short in place: the old one stays.
// An N1,1 line made from a shot is the line of the record writer for the
// entity of that shot, in every revision: point numbers whole, fractional,
// negative and huge, coordinates on both sides of zero, halves at the last
// decimal, values past the fast formatter and the no-values.
TEST(Px11WritersTest, LinePointRecordIsTheRecordWritersLine)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Latitude and longitude are in degrees here and become radians when the shot is filled.
    struct Case {
        std::int32_t line;
        std::int32_t segment;
        double num, E, N, latDegrees, lonDegrees;
    };
    // Some of the values aim at one rounding step. 499999.995 and 0.005 are halves at two
    // decimals, -33.123456785 is one at eight, and -0.004 rounds to zero from below, where a sign
    // could be left behind. 1.0e13 and -2.0e15 are huge coordinates, and the last two rows mix
    // no-values, NaN and infinity.
    const Case cases[] = {
        {1, 1, 1001.0, 500000.0, 5700025.0, 51.45035048, 3.0},
        {12, 3, 1001.5, 499999.995, -0.004, -33.123456785, -70.000000005},
        {1200, 2, -3.25, 0.005, 2.675, 0.0, -0.0},
        {7, 1, 1.0e-7, -123456.125, 1.0e-9, 89.999999999, 179.999999996},
        {3, 4, 123456789.1234567, 1.0e13, -2.0e15, -89.999999995, -180.0},
        {2, 1, 0.0, Domain::Px11::PX11_DOUBLE_NONE, Domain::Px11::Variant::NONE, nan, 12.5},
        {-1, 0, 1.0e16, std::numeric_limits<double>::infinity(), nan, 1.0e-12, -1.0e-12},
    };
    // The fixed cases are joined by two generated groups. One varies only the point number, at a
    // constant position. The other takes 20,000 steps: point numbers rise by 0.25 from 1001.0 to
    // 6000.75, latitudes run from -80 to about 80 and longitudes from 179 to about -179, so both
    // signs occur.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Whole point numbers either side of zero and of 10^9, and no-values.
    for (const double num : {-0.0, -5.0, 10.0, 999999999.0, -999999999.0, 1.0e9, -1.0e9, 1.0e9 + 1, 2147483647.0,
                             -2147483648.0, 4294967296.0, 1.0e15, Domain::Px11::PX11_DOUBLE_NONE,
                             Domain::Px11::Variant::NONE})
        all.push_back({5, 2, num, 450000.0, 5500000.0, 52.0, 3.0});
    // A sweep of positions whose last digits pass every rounding.
    for (int k = 0; k < 20000; ++k)
        all.push_back({k % 97 + 1, k % 5 + 1, 1001.0 + k * 0.25, 400000.0 + k * 12.345678, 6200000.0 - k * 7.654321,
                       -80.0 + k * 0.008000000125, 179.0 - k * 0.017900000375});
    // One buffer serves all cases. Each comparison is for the whole string, so linePointRecord
    // must replace what the previous shot left and not append to it.
    std::string record;
    for (const Case& c : all) {
        SCOPED_TRACE(testing::Message() << c.num << " " << c.E << " " << c.N << " " << c.latDegrees);
        Domain::WalkedShot shot;
        shot.num = c.num;
        shot.E = c.E;
        shot.N = c.N;
        // The entity and the direct line both start from this radian value, so any loss in the
        // conversion is the same on both sides.
        shot.lat = c.latDegrees * RADIANS_PER_DEGREE;
        shot.lon = c.lonDegrees * RADIANS_PER_DEGREE;
        // The reference: an entity filled field by field with the writer's own conversions, then
        // written by the general record writer.
        Domain::Px11::P1_PreplotLine_SinglePositionRecord r;
        r.preplotLineReferenceNumber = c.line;
        r.segmentNumber = c.segment;
        // No number of decimals is given, so a fractional number such as 1001.5 keeps its
        // fraction, unlike E and N, which are fixed at two decimals.
        r.preplotPointNumber = PreplotP111FileWriter::floatVariant(shot.num);
        r.crsACoordinate1 = PreplotP111FileWriter::floatVariant(shot.E, 2);
        r.crsACoordinate2 = PreplotP111FileWriter::floatVariant(shot.N, 2);
        r.crsBCoordinate1 = PreplotP111FileWriter::angleVariant(PreplotP111FileWriter::roundedDegrees(shot.lat), 1);
        r.crsBCoordinate2 = PreplotP111FileWriter::angleVariant(PreplotP111FileWriter::roundedDegrees(shot.lon), 2);
        // The direct way from shot to text, without an entity. A change to its number formatting
        // must be made in the conversions above too, or the two lines part.
        PreplotP111FileWriter::linePointRecord(record, c.line, c.segment, shot);
        // linePointRecord takes no revision, so its one line has to equal the record writer's line
        // for each revision tried.
        for (const std::int32_t revision : {0, 1, 2, 3})
            EXPECT_EQ(record, Domain::px11RecordLine(r, revision)) << "revision " << revision;
    }
}

// A complete run makes the old file, then a run on aborted data writes to the same path. The old
// bytes must survive, and nothing may be left beside them.
TEST(Px11WritersTest, AnAbortedRunKeepsTheOldFile)
{
    if (!PreplotTest::referenceDatabaseExists())
        GTEST_SKIP() << "no reference EPSG database";
    GeodeticModel m(1);
    ASSERT_TRUE(m.ready());
    const std::vector<PreplotLine> lines = {
        OutputTest::line(1, "L1", {OutputTest::segment(1001, 1003, 450000, 5500000, 450000, 5500050)})};
    {
        PreplotP111FileWriter writer(&m.data, nullptr);
        writer.write(m.root(), lines, App::LineSet::Sail);
        ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
    }
    const std::string old = OutputTest::readBytes(m.root() + ".P111");
    // Passes when at least one of the two lists has records. It makes sure that the later byte
    // comparison is not between two files without data.
    ASSERT_FALSE(Px11Test::readPx11File(m.root() + ".P111", 1).n10.empty() &&
                 Px11Test::readPx11File(m.root() + ".P111", 1).n11.empty());
    // Set only after the first file is complete, so that just the second writer sees it.
    m.data.aborted = true;
    PreplotP111FileWriter writer(&m.data, nullptr);
    writer.write(m.root(), lines, App::LineSet::Sail);
    // Cancelling is not a failure: the run ends without a file and without a message.
    EXPECT_FALSE(writer.hasErrors()) << writer.errorsText();
    EXPECT_EQ(OutputTest::readBytes(m.root() + ".P111"), old);
    // The output folder holds one entry, the old file. A temporary file left by the cancelled run
    // would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Utils::directoryName(m.root())),
                            std::filesystem::directory_iterator()),
              1);
}

// The number of an object is its position in the list, counted from 1: the vessel is 1, the four
// sources are 2 to 5 and the two streamers 6 and 7. What follows, and which objects the positions
// in the file refer to, depends on the record type.
TEST(Px11WritersTest, SurveyObjectsByRecordType)
{
    struct Case {
        int recordType;
        std::size_t objects;
        std::vector<std::int32_t> physical;
        std::int32_t vesselTows;
    };
    // Type 0 adds a mid point for each pair of source and streamer: 1 + 4 + 2 + 4 * 2 = 15, the
    // positions being those of 8 to 15. Type 3 adds one target, object 8, which the vessel also
    // counts as towed, 7 and not 6. Type 9 shows an unknown type: no extra object and no position
    // object.
    const Case cases[] = {{0, 15, {8, 9, 10, 11, 12, 13, 14, 15}, 6},
                          {1, 7, {2, 3, 4, 5}, 6},
                          {2, 7, {1}, 6},
                          {3, 8, {8}, 7},
                          {9, 7, {}, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordType);
        OutputTest::PlainModel m(0);
        m.data.project.vessel.sources = {{1, -37.5, -200}, {2, -12.5, -200}, {3, 12.5, -200}, {4, 37.5, -200}};
        m.data.project.vessel.streamers = {{1, 240, -50, -300}, {2, 240, 50, -300}};
        m.data.project.shot_points.record_type = c.recordType;
        PreplotP111FileWriter writer(&m.data, nullptr);
        writer.startHeader(2);
        writer.addSurveyObjects();
        const auto& objects = writer.header().hc.objectSummaryInformation;
        // Stops the case here when the count is wrong, as the checks below index up to the last
        // object.
        ASSERT_EQ(objects.size(), c.objects);
        EXPECT_EQ(writer.physicalPositionObjects(), c.physical);
        EXPECT_EQ(objects[0].numberOfObjectsTowedByThisObject, c.vesselTows);
        EXPECT_EQ(objects[1].objectShortName, "G1");
        EXPECT_EQ(objects[1].acrossOffset, -37.5);
        // Tows are given by object number and not by index: 1 is the vessel, which is objects[0].
        EXPECT_EQ(objects[1].towedByObjectRefNumbers, std::vector<std::int32_t>{1});
        EXPECT_EQ(objects[6].objectFullName, "Streamer 2");
        // The vessel is the reference of the offsets and has none of its own: the no-value, not
        // zero.
        EXPECT_EQ(objects[0].acrossOffset, Domain::Px11::PX11_DOUBLE_NONE);
        if (c.recordType == 0) {
            // The mid points run through the streamers within each source, so S1G1 is objects[7]
            // and S2G1 is objects[8]. Its two towing objects are source 1, number 2, and streamer
            // 2, number 7.
            EXPECT_EQ(objects[8].objectFullName, "CMP Streamer 2 Source 1");
            EXPECT_EQ(objects[8].objectShortName, "CMP S2G1");
            EXPECT_EQ(objects[8].towedByObjectRefNumbers, (std::vector<std::int32_t>{2, 7}));
            // A source counts one mid point for each of the two streamers, and a streamer one for
            // each of the four sources.
            EXPECT_EQ(objects[1].numberOfObjectsTowedByThisObject, 2);
            EXPECT_EQ(objects[5].numberOfObjectsTowedByThisObject, 4);
            EXPECT_EQ(objects[14].descriptionOfLocalReferencePoint, "CMP");
        }
    }
}

// Type names by the code table of the file's revision; the target takes
// the first code of the file's own range, as 21 names a streamer device in
// revision 2.0.
TEST(Px11WritersTest, SurveyObjectTypesFollowTheRevision)
{
    struct Case {
        std::int32_t revision;
        int recordType;
        std::int32_t lastCode;
        std::string lastType;
    };
    // With record type 0 the last object is the mid point and with type 3 it is the target, so the
    // checks on back() cover both kinds.
    const Case cases[] = {{0, 0, 12, "Mid Point"}, {1, 0, 12, "Mid Point"}, {2, 0, 12, "Mean Point"},
                          {0, 3, 21, "Target"},    {1, 3, 21, "Target"},    {2, 3, 100, "Target"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.revision) + " " + std::to_string(c.recordType));
        OutputTest::PlainModel m(0);
        // One source and one streamer keep the list short: vessel, source, streamer, and then the
        // one object under test.
        m.data.project.vessel.sources = {{1, -25, 0}};
        m.data.project.vessel.streamers = {{1, 0, 0, 0}};
        m.data.project.shot_points.record_type = c.recordType;
        PreplotP111FileWriter writer(&m.data, nullptr);
        writer.startHeader(c.revision);
        writer.addSurveyObjects();
        const auto& objects = writer.header().hc.objectSummaryInformation;
        ASSERT_GE(objects.size(), 2u);
        EXPECT_EQ(objects.front().objectType, "Vessel");
        EXPECT_EQ(objects[1].objectType, "Air Gun Array");
        EXPECT_EQ(objects.back().objectTypeReferenceCode, c.lastCode);
        EXPECT_EQ(objects.back().objectType, c.lastType);
    }
}

// The expected codes are put together from blocks: the spread rows, the line rows and two closing
// rows. Survey types 0 and 3 take all of them, type 2 a shorter spread block and no closing rows,
// and type 1 a short list of its own.
TEST(Px11WritersTest, AttributeRowsBySurveyType)
{
    struct Case {
        int surveyType;
        std::vector<std::int32_t> codes;
    };
    // A code may occur more than once, as 4 does here, so a code alone does not identify a row.
    const std::vector<std::int32_t> spread3D = {24, 27, 26, 29, 28, 4, 4, 31};
    const std::vector<std::int32_t> lines = {92, 97, 98, 99, 100, 93, 101, 102, 103, 104, 106, 1000, 1001, 107, 32};
    // The first list is taken by value, so the shared blocks stay unchanged between the cases.
    const auto join = [](std::vector<std::int32_t> a, const std::vector<std::int32_t>& b,
                         const std::vector<std::int32_t>& c) {
        a.insert(a.end(), b.begin(), b.end());
        a.insert(a.end(), c.begin(), c.end());
        return a;
    };
    const Case cases[] = {{0, join(spread3D, lines, {57, 50})},
                          {3, join(spread3D, lines, {57, 50})},
                          {2, join({24, 27, 26, 4, 4, 31}, lines, {})},
                          {1, {92, 97, 98, 99, 100, 32, 57, 50}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surveyType);
        OutputTest::PlainModel m(c.surveyType);
        Domain::PreplotData& d = m.data;
        d.project.vessel.sources = {{1, -25, 0}, {2, 25, 0}};
        d.project.vessel.streamers = {{1, 240, -50, 0}, {2, 240, 50, 0}};
        d.cmpSeparations = {25.0, 25.0};
        // The first area is the plan polygon, the others its exclusions, in square metres. The net
        // area is 4.0e7 - 1.0e6 - 2.0e6 = 3.7e7, which row 107 must give as 37.0 square
        // kilometres.
        d.surveyPolygonAreas = {4.0e7, 1.0e6, 2.0e6};
        d.sailLines = {OutputTest::line(1, "S1", {OutputTest::segment(1001, 1401, 0, 0, 0, 10000)})};
        d.cmpLines = d.sailLines;
        // 10,000 m of line, which row 97 must give as 10.0 in kilometres.
        d.sailLineGridLength = d.cmpLineGridLength = 10000.0;
        PreplotP111FileWriter writer(&d, nullptr);
        writer.startHeader(2);
        // The default units come first: the attributes refer to units by number, and the ones they
        // add are numbered after the defaults.
        writer.builder().addDefaultUnits();
        writer.addPreplotAttributes();
        const Domain::Px11Header& h = writer.header();
        EXPECT_EQ(attributeCodes(h), c.codes);
        // Metre grid: kilometre, square metre and square kilometre as 5, 6, 7.
        const auto& units = h.hc.unitsofMeasureDefinition;
        // Four default units and the three added ones. The list counts from 0 and the unit numbers
        // from 1, so units[4] is unit 5.
        ASSERT_EQ(units.size(), 7u);
        EXPECT_EQ(units[4].unitName, "kilometre");
        EXPECT_EQ(units[4].conversionFactorB, 1000.0);
        EXPECT_EQ(units[6].unitName, "square kilometre");
        // The square kilometre is defined on unit 6, the square metre, so that one must come
        // before it.
        EXPECT_EQ(units[6].baseUnitNumber, 6);
        // Each listed row must be there: a missing one fails rather than
        // skipping its checks.
        const auto row = [&h](std::int32_t code) {
            // Gives the first row with the code. The pointer leads into the header's own list and
            // holds only as long as no row is added.
            const auto& rows = h.p1.n1PreplotRecordTypeAttributes;
            const auto it = std::find_if(rows.begin(), rows.end(),
                                         [code](const auto& a) { return a.attributeReferenceNumber == code; });
            return it == rows.end() ? nullptr : &*it;
        };
        using Attribute = Domain::Px11::P1_N1PreplotRecordTypeAttributes;
        struct Row {
            std::int32_t code;
            // A plain function pointer lets one table compare different fields, the value, the
            // unit or the name. Only lambdas without captures convert to it.
            std::string (*field)(const Attribute&);
            std::string expected;
        };
        const auto value = [](const Attribute& a) { return std::string(a.attributeValue.getText()); };
        std::vector<Row> rows = {{97, value, "10.0"}, {92, value, "1"}};
        // Survey type 1 has none of these rows, so looking for them there would fail the null
        // check below.
        if (c.surveyType != 1) {
            const std::vector<Row> grid = {
                {106, [](const Attribute& a) { return a.attributeUnitName; }, "square kilometre"},
                {1001, [](const Attribute& a) { return a.attributeName; }, "Exclusion Polygon 2 Area Grid"},
                {107, value, "37.0"},
                {27, value, "2"},
                {26, value, "50.0"}};
            rows.insert(rows.end(), grid.begin(), grid.end());
        }
        for (const Row& r : rows) {
            SCOPED_TRACE(r.code);
            const auto* a = row(r.code);
            // Must be an ASSERT: the next line reads through the pointer.
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(r.field(*a), r.expected);
        }
    }
}

// The shot number is carried back from the first shot of the first sail line to the bin grid
// origin along the inline axis. Without a line, or without a segment in the first line, the result
// is 1.0.
TEST(Px11WritersTest, ShotNumberAtOrigin)
{
    struct Case {
        const char* name;
        bool lines;
        bool segments;
        bool iInline;
        double expected;
    };
    const Case cases[] = {{"no sail lines", false, false, true, 1.0},
                          {"first line without segments", true, false, true, 1.0},
                          {"I along the line", true, true, true, 995.75},
                          {"J along the line", true, true, false, 990.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputTest::PlainModel m(0);
        Domain::PreplotData& d = m.data;
        d.project.bin_grid.iaxis_inline = c.iInline;
        d.project.bin_grid.i_0 = 1;
        d.project.bin_grid.j_0 = 1;
        d.project.bin_grid.bin_len = 12.5;
        d.project.shot_points.interval = 25;
        d.project.shot_points.inc = 1;
        if (c.lines) {
            PreplotLineSegment s = OutputTest::segment(1001, 1100, 0, 0, 0, 2500);
            s.I1 = 11.5;
            s.J1 = 21.5;
            d.sailLines = {OutputTest::line(1, "L1", c.segments ? std::vector<PreplotLineSegment>{s}
                                                                 : std::vector<PreplotLineSegment>{})};
        }
        PreplotP111FileWriter writer(&d, nullptr);
        EXPECT_DOUBLE_EQ(writer.shotNumberAtOrigin(), c.expected);
    }
}

// The box is written in hundredths of a degree and must never be smaller than the area. The
// longitudes 2.123 and 2.121 both lie between the limits 2.12 and 2.13.
TEST(Px11WritersTest, GeographicExtentRoundsOutward)
{
    OutputTest::PlainModel m;
    PreplotP111FileWriter writer(&m.data, nullptr);
    writer.startHeader(2);
    writer.addGeographicExtent(2.123 * RADIANS_PER_DEGREE, 2.121 * RADIANS_PER_DEGREE, -0.001 * RADIANS_PER_DEGREE,
                               52.12 * RADIANS_PER_DEGREE);
    const auto& e = writer.header().hc.geographicExtent.at(0);
    EXPECT_DOUBLE_EQ(e.boundingBoxWesternmostLongitude, 2.12);
    EXPECT_DOUBLE_EQ(e.boundingBoxEasternmostLongitude, 2.13);
    // Down and not towards zero: cutting -0.001 off to 0.00 would leave the southern edge outside
    // the box.
    EXPECT_DOUBLE_EQ(e.boundingBoxSouthernmostLatitude, -0.01);
    // A value already on a hundredth stays where it is, although it went through radians; a plain
    // round-up of a tiny excess would give 52.13.
    EXPECT_DOUBLE_EQ(e.boundingBoxNorthernmostLatitude, 52.12);
}

TEST(Px11WritersTest, UndescribedCRSUnwritableFolderAndFullDiskLeaveNoFile)
{
    // No project CRS: refused before any file is made.
    {
        OutputTest::PlainModel m(0);
        PreplotP111FileWriter p111(&m.data, nullptr);
        // The line list is empty, but the CRS is what stops the run. The message names the line
        // set asked for.
        p111.write(m.root(), {}, App::LineSet::CMP);
        EXPECT_EQ(p111.errors(), std::vector<std::string>{"CMP line P111 file" + NO_CRS});
        PreplotP611FileWriter p611(&m.data, nullptr);
        p611.write(m.root());
        EXPECT_EQ(p611.errors(), std::vector<std::string>{"P611 file" + NO_CRS});
        EXPECT_FALSE(std::filesystem::exists(m.root() + ".P111"));
        EXPECT_FALSE(std::filesystem::exists(m.root() + ".P611"));
    }
    // The part above works without the database; the rest needs a CRS that can be described.
    if (!PreplotTest::referenceDatabaseExists())
        GTEST_SKIP() << "no reference EPSG database";
    GeodeticModel m(1);
    ASSERT_TRUE(m.ready());
    // The folder is never made, so opening the output has to fail in both writers.
    const std::string missing = m.folder.path("missing/survey");
    PreplotP111FileWriter unwritable(&m.data, nullptr);
    unwritable.write(missing, {}, App::LineSet::Sail);
    EXPECT_EQ(unwritable.errors(), std::vector<std::string>{"Cannot open file: " + missing + ".P111"});
    PreplotP611FileWriter unwritable611(&m.data, nullptr);
    unwritable611.write(missing);
    EXPECT_EQ(unwritable611.errors(), std::vector<std::string>{"Cannot open file: " + missing + ".P611"});
    // The failed runs must not have created the folder on their way.
    EXPECT_FALSE(std::filesystem::exists(m.folder.path("missing")));

    // A file size limit of 16 KB in a child: the header fits, the records not.
    std::vector<PreplotLine> lines;
    // 20 lines of 401 shots are 8,020 point records, far more than 16 KB, so the write is sure to
    // hit the limit.
    for (int k = 0; k < 20; ++k)
        lines.push_back(OutputTest::line(k + 1, "L" + std::to_string(k),
                                         {OutputTest::segment(1001, 1401, 450000 + 25 * k, 5500000, 450000 + 25 * k,
                                                              5510000)}));
    // The size limit holds for the whole process, and a lowered hard limit cannot be raised again
    // without privileges. The child takes it, and the other tests in the parent stay unaffected.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default this signal ends the process at the limit. When it is ignored, the write call
        // fails instead and the writer can report the error.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16384, 16384};
        setrlimit(RLIMIT_FSIZE, &limit);
        PreplotP111FileWriter writer(&m.data, nullptr);
        writer.write(m.root(), lines, App::LineSet::Sail);
        // Failures noted by the test framework in the child would not reach the parent, so both
        // conditions are packed into the exit code: the exact message, and no file in place.
        const bool expected = writer.errors() == std::vector<std::string>{"Cannot write file: " + m.root() + ".P111"} &&
                              !std::filesystem::exists(m.root() + ".P111");
        // Ends the child at once, without exit handlers and without flushing output buffers copied
        // from the parent. Returning instead would run the remaining tests twice.
        _exit(expected ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code and fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Px11WritersTest, P611PerimetersSkipEmptyPolygonsAndRoundTheirCoordinates)
{
    if (!PreplotTest::referenceDatabaseExists())
        GTEST_SKIP() << "no reference EPSG database";
    GeodeticModel m(0);
    ASSERT_TRUE(m.ready());
    Domain::PreplotData& d = m.data;
    d.project.output.output_bin_definition_p611_format_version = 2;
    // The 0.4 mm are below the three decimals of a map grid coordinate, so the file must show
    // 450000.000.
    d.surveyPolygon = square(450000.0004, 5500000, 1000);

    // Four definitions without exclusions and full fold.
    {
        PreplotP611FileWriter writer(&d, nullptr);
        writer.write(m.root());
        ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
        const Px11Test::ReadFile f = Px11Test::readPx11File(m.root() + ".P611", 2);
        std::vector<std::string> names;
        for (const auto& p : f.header.p6.m6SurveyPerimeterDefinition)
            names.push_back(std::to_string(p.perimeterNumber) + " " + p.name);
        // The full list, so a perimeter too many shows as well as a missing one. The three extents
        // follow the plan perimeter.
        EXPECT_EQ(names, (std::vector<std::string>{"1 Plan Perimeter", "2 Extents (projected)",
                                                   "3 Extents (bin grid)", "4 Extents (geographic)"}));
        EXPECT_EQ(f.header.hc.examplePointConversion.size(), 15u);  // base CRS is WGS 84
        EXPECT_EQ(f.header.hc.examplePointConversion.back().pointNumber, 5);
        EXPECT_EQ(f.header.hc.examplePointConversion.back().pointName, "Parameter Check");
    }

    // Exclusions 1 and 3 with nodes, 2 empty: consecutive numbers; n + 1
    // and 5 position records; 4, 3 and 8 decimals.
    d.exclusionPolygons = {square(450100, 5500100, 100), PreplotPolygon(), square(450500, 5500500, 100)};
    PreplotP611FileWriter writer(&d, nullptr);
    writer.write(m.root());
    ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
    const Px11Test::ReadFile f = Px11Test::readPx11File(m.root() + ".P611", 2);
    const auto& definitions = f.header.p6.m6SurveyPerimeterDefinition;
    // The plan perimeter, the two exclusions with nodes and the three extents.
    ASSERT_EQ(definitions.size(), 6u);
    EXPECT_EQ(definitions[1].name, "Plan Exclusion Perimeter 1");
    // The name keeps the polygon's place in the project, 3, while the perimeter number is the next
    // free one, also 3 because the plan perimeter is 1 and exclusion 1 is 2.
    EXPECT_EQ(definitions[2].name, "Plan Exclusion Perimeter 3");
    EXPECT_EQ(definitions[2].perimeterNumber, 3);
    EXPECT_EQ(definitions[5].perimeterType, 11);
    ASSERT_EQ(f.m6.size(), 30u);
    const std::regex decimals[] = {std::regex("-?[0-9]+\\.[0-9]{3}"), std::regex("-?[0-9]+\\.[0-9]{4}"),
                                   std::regex("-?[0-9]+\\.[0-9]{8}")};
    // (first pair, second pair) decimals of each perimeter: bin grid
    // coordinates 4 in every perimeter, map grid 3, geographic 8.
    const std::pair<int, int> expected[] = {{1, 0}, {1, 0}, {1, 0}, {0, 1}, {1, 0}, {2, 1}};
    for (std::size_t k = 0; k < f.m6.size(); ++k) {
        const auto& p = f.m6[k];
        // Works because each of the six perimeters has four corners and a closing record: k = 17
        // is perimeter index 3, point 3.
        const std::size_t perimeter = k / 5;
        EXPECT_EQ(p.perimeterNumber, static_cast<int>(perimeter) + 1);
        EXPECT_EQ(p.pointNumber, k % 5 == 4 ? 1 : static_cast<int>(k % 5) + 1);
        EXPECT_TRUE(std::regex_match(std::string(p.crsACoordinate1.getText()), decimals[expected[perimeter].first]))
            << k << " " << p.crsACoordinate1.getText();
        EXPECT_TRUE(std::regex_match(std::string(p.crsBCoordinate2.getText()), decimals[expected[perimeter].second]))
            << k << " " << p.crsBCoordinate2.getText();
    }
    EXPECT_EQ(f.m6[0].crsBCoordinate1.getText(), "450000.000");
    // The closing record repeats the position of point 1 as well as its number.
    EXPECT_EQ(f.m6[4].crsBCoordinate1.getText(), f.m6[0].crsBCoordinate1.getText());
    EXPECT_EQ(f.m6[4].segmentComputationMethodToNextPoint, Domain::Px11::PX11_INTEGER_NONE);
}

// A whole bin-grid file as the writer makes it under 1.1 (OGP) and 2.0
// (IOGP), its perimeters from the builder and export, then 1,000 B6 nodes:
// every line reads whole, the header lists hold what a count of the lines
// gives, and the nodes, data records, reach no list.
TEST(Px11WritersTest, WholeP611FileReadsIntoTheP6Header)
{
    if (!PreplotTest::referenceDatabaseExists())
        GTEST_SKIP() << "no reference EPSG database";
    for (const std::int32_t revision : {1, 2}) {
        SCOPED_TRACE(revision);
        GeodeticModel m(0);
        ASSERT_TRUE(m.ready());
        // Only the revision changes between the passes, so the same counts are expected of both.
        m.data.project.output.output_bin_definition_p611_format_version = revision;
        m.data.surveyPolygon = square(450000, 5500000, 1000);
        m.data.exclusionPolygons = {square(450100, 5500100, 100)};
        PreplotP611FileWriter writer(&m.data, nullptr);
        writer.write(m.root());
        ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();

        // The lines are read directly and not with readPx11File, since node records are added
        // before parsing and every record, positions included, is to be transferred to the header.
        std::vector<std::string> lines;
        for (const std::string& bytes : OutputTest::readLines(m.root() + ".P611"))
            lines.push_back(Utils::fromAnsi(bytes));
        ASSERT_EQ(lines.front().rfind(revision == 2 ? "IOGP," : "OGP,", 0), 0u) << lines.front();
        // Taken before the nodes are added; the difference to the final size is the number of
        // nodes.
        const std::size_t written = lines.size();
        // A grid of 100 by 10 nodes: the first number runs from 1001 to 1100, the second from 2001
        // to 2010, and E reaches 450000 + 12.5 * 99 = 451237.5.
        for (int node = 0; node < 1000; ++node)
            lines.push_back("B6,1,1," + std::to_string(1001 + node % 100) + "," + std::to_string(2001 + node / 100) +
                            "," + std::to_string(450000 + 12.5 * (node % 100)) + ",5500000.0,54.1,3.0,");

        // The factory is used directly here, so the record classes have to be registered first;
        // elsewhere readPx11File does it.
        Px11Test::registerRecordClassesOnce();
        const Domain::PxRecordFactory factory(revision);
        Domain::Px11Header header;
        std::int32_t number = 0;
        for (const std::string& line : lines) {
            const auto record = factory.createRecord(line, ++number);
            ASSERT_NE(record->getKind(), 0) << line;
            ASSERT_EQ(record->getStatus(), Domain::PX_STATUS_OK) << line;
            // Also called for the nodes, which is what shows that they leave the header lists
            // alone.
            record->transfer(header);
        }

        const auto linesOf = [&lines](std::int32_t kind) {
            // The kind is the index into the table of record kinds. The comma ends the identifier,
            // so a longer one that begins the same way is not counted.
            const std::string prefix = std::string(Domain::px11RecordKinds()[static_cast<std::size_t>(kind)].identifier) + ",";
            return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&prefix](const std::string& line) {
                return line.rfind(prefix, 0) == 0;
            }));
        };
        // Every P6 list by its kind: the record lines of that kind, one
        // entity each, except H6,1,0,0, which lists its definitions.
        std::size_t listed = 0;
// The list of P6 members calls this once for each entry. The member name serves both to reach the
// list and, as text, to name it in a failure. Kind 159 is left out of the comparison but still
// counts in listed.
#define P6_LIST_MATCHES_ITS_LINES(kind, Class, member)                            \
    listed += header.p6.member.size();                                             \
    if ((kind) != 159) {                                                           \
        EXPECT_EQ(header.p6.member.size(), linesOf(kind)) << #member;              \
    }
        MARVOLEN_PX11_P6_LISTS(P6_LIST_MATCHES_ITS_LINES)
#undef P6_LIST_MATCHES_ITS_LINES
        EXPECT_EQ(linesOf(162), 1000u);
        // The nodes added above are the only lines of this kind, so the writer itself wrote none.
        EXPECT_EQ(linesOf(162), lines.size() - written);
        EXPECT_EQ(header.p6.m6SurveyPerimeterDefinition.size(), 5u);  // plan, exclusion and three extents
        // Five perimeters of four corners and a closing record each.
        EXPECT_EQ(header.p6.surveyPerimeterPositions.size(), 25u);
        EXPECT_LT(listed, 1000u);  // no list took the nodes
    }
}

TEST(Px11WritersTest, P611AxisAttributes)
{
    struct Case {
        int method;
        double bearing;
        double incrementI;
        const char* iDirection;
        const char* iDescription;
        const char* jDescription;
    };
    const Case cases[] = {{0, 300.0, -1.0, "30.0", "Axis with decreasing I bin number", "Axis with increasing J bin number"},
                          {1, 300.0, 1.0, "210.0", "Axis with increasing I bin number", "Axis with increasing J bin number"},
                          {0, 0.0, 1.0, "90.0", "Axis with increasing I bin number", "Axis with increasing J bin number"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iDirection);
        OutputTest::PlainModel m(0);
        m.data.project.bin_grid.method = c.method;
        m.data.project.bin_grid.iaxis_inline = true;
        // The operation holds pointers to this method and to the parameter values, so all of them
        // must live until the attributes are made.
        Domain::EPSG::CoordOpMethod method;
        method.code = c.method == 0 ? 9666 : 1049;
        Domain::EPSG::CoordOpParmVal bearing, incrementI, incrementJ;
        bearing.parameterCode = 8740;
        bearing.value = c.bearing;
        incrementI.parameterCode = 8741;
        incrementI.value = c.incrementI;
        incrementJ.parameterCode = 8742;
        incrementJ.value = 1.0;
        Domain::EPSG::CoordOp operation;
        operation.method = &method;
        operation.parameterValues = {&bearing, &incrementI, &incrementJ};
        m.data.binGridOperation = &operation;
        PreplotP611FileWriter writer(&m.data, nullptr);
        writer.startHeader(2);
        // The directions name their unit by number, so the units have to be in the header first.
        writer.builder().addDefaultUnits();
        writer.addBinGridAttributes();
        const auto& a = writer.header().p6.binGridAttributes;
        ASSERT_EQ(a.size(), 6u);
        EXPECT_EQ(a[0].attributeValue.getText(), "Bin grid I (alongline)");
        EXPECT_EQ(a[1].attributeValue.getText(), c.iDescription);
        EXPECT_EQ(a[2].attributeValue.getText(), c.iDirection);
        EXPECT_EQ(a[2].attributeUnitName, "degree");
        EXPECT_EQ(a[3].attributeValue.getText(), "Bin grid J (crossline)");
        EXPECT_EQ(a[4].attributeValue.getText(), c.jDescription);
        EXPECT_EQ(a[5].attributeValue.getText(), c.bearing == 0.0 ? "0.0" : "300.0");
        // A text has no unit; a direction has unit 3, the degree.
        EXPECT_EQ(a[0].attributeUnits, Domain::Px11::PX11_INTEGER_NONE);
        EXPECT_EQ(a[2].attributeUnits, 3);
        // The model outlives the operation in each pass, so the pointer is cleared before its
        // target goes.
        m.data.binGridOperation = nullptr;
    }
}

}  // namespace px11_writers_test

namespace px11_writers_test {

// The perimeter records are made and written a slice at a time: a plan
// perimeter of 2,500 vertices (more than two slices) keeps every vertex in
// its order in the P1/11 and the P6/11 file, its ring closed by point 1, and
// the exclusion after it follows with the next perimeter number.
TEST(Px11WritersTest, PerimetersOfManySlicesKeepEveryVertexInOrder)
{
    if (!PreplotTest::referenceDatabaseExists())
        GTEST_SKIP() << "no reference EPSG database";
    constexpr int VERTICES = 2500;
    PreplotPolygon plan;
    for (int k = 0; k < VERTICES; ++k) {
        const double a = 2.0 * 3.141592653589793 * k / VERTICES;
        // A circle of 900 m radius, clockwise from north. Rounding to three decimals leaves
        // nothing for the file to round off. Neighbours are about 2.26 m apart, far more than the
        // tolerance below, though an exchange of vertices mirrored north to south would share the
        // same E.
        plan.addNode(Utils::roundTo(451000.0 + 900.0 * std::sin(a), 3), Utils::roundTo(5501000.0 + 900.0 * std::cos(a), 3));
    }
    // The records of perimeter 1 (E as the record gives it), then those of 2.
    const auto checkRings = [&](const auto& records, const auto& easting) {
        // 2,501 records for the plan ring and 5 for the square, 2,506 in all. Without this check
        // the loop could pass on a list cut short.
        ASSERT_EQ(records.size(), static_cast<std::size_t>(VERTICES + 1 + 5));
        for (std::size_t k = 0; k < records.size(); ++k) {
            const bool second = k > VERTICES;
            // Counts from 0 again in the second ring: k = 2500 closes the first ring, and k = 2501
            // gives 2501 - 2500 - 1 = 0.
            const std::size_t point = second ? k - VERTICES - 1 : k;
            ASSERT_EQ(records[k].perimeterNumber, second ? 2 : 1) << k;
            // The point after the last vertex: 2500 in the plan ring, 4 in the square.
            const bool closing = point == (second ? 4u : static_cast<std::size_t>(VERTICES));
            ASSERT_EQ(records[k].pointNumber, closing ? 1 : static_cast<int>(point) + 1) << k;
            if (!second) {
                // Half a unit of the third decimal. The closing record is compared with vertex 0.
                ASSERT_NEAR(easting(records[k]), plan.nodes[closing ? 0 : point].x, 5e-4) << k;
            }
        }
    };
    GeodeticModel m(0);
    ASSERT_TRUE(m.ready());
    m.data.surveyPolygon = plan;
    m.data.exclusionPolygons = {square(450900, 5500900, 100)};
    m.data.project.output.output_sail_lines_p111_format_version = 2;
    m.data.project.output.output_bin_definition_p611_format_version = 2;
    {
        PreplotP111FileWriter writer(&m.data, nullptr);
        // No lines are needed: the M1 records are written for an empty line list too.
        writer.write(m.root(), {}, App::LineSet::Sail);
        ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
        const Px11Test::ReadFile f = Px11Test::readPx11File(m.root() + ".P111", 2);
        // In the P1/11 file E is the first coordinate of CRS A; in the P6/11 file the bin grid is
        // there and E is the first of CRS B.
        checkRings(f.m1, [](const auto& r) { return std::stod(std::string(r.crsACoordinate1.getText())); });
    }
    PreplotP611FileWriter writer(&m.data, nullptr);
    writer.write(m.root());
    ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
    Px11Test::ReadFile f = Px11Test::readPx11File(m.root() + ".P611", 2);
    // The two rings; the extent rectangles come after them.
    f.m6.resize(std::min(f.m6.size(), static_cast<std::size_t>(VERTICES + 1 + 5)));
    checkRings(f.m6, [](const auto& r) { return std::stod(std::string(r.crsBCoordinate1.getText())); });
}

}  // namespace px11_writers_test
