// The record classes of every P2/11 record read from line texts: one table
// per family, the revisions that create each class, the transfer into the
// P2 container and the comment record under the older revisions.

#include "P2SampleLines.h"
#include "RecordCases.h"

#include "px/recordclasses/PxRecordsTable.h"
#include "px/records/PxRecord.h"
#include "px/values/Px11RecordDefinitions.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <map>

namespace PxRecordP2TablesTest {

using PxGeneratedTest::RecordCase;
using PxGeneratedTest::runCases;
// Checks the P2/11 records, kinds 87 to 154, on three levels: what single lines read as, which
// layout each class has under each revision, and which list of the header an entity ends up in.
// The table tests hand rows of revision, line and expected results to runCases. The later tests
// walk the sample lines or the layout rows by index and rely on both standing in order of kind, so
// that index i belongs to kind 87 + i. A new kind in between would shift them all.
constexpr int P2_OK = Domain::PX_STATUS_OK;
constexpr int P2_FEW = Domain::PX_STATUS_TOO_FEW_FIELDS;
constexpr int P2_MANY = Domain::PX_STATUS_TOO_MANY_FIELDS;
// For lines with the right number of fields of which one has content that is not accepted, as in
// the raw data rows.
constexpr int P2_FIELD = Domain::PX_STATUS_FIELD_FAULT;
// For rows that leave the blank fields open; an empty list instead expects that none is reported.
const std::vector<int> P2_UNCHECKED = {-1};
const std::string P2_NO_INT = "-2147483648";
// The same text as for integers, so a row would pass with either name; the two names tell the
// reader which type the member has.
const std::string P2_NO_DOUBLE = "-2147483648";

std::string times(const std::string& piece, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

TEST(PxRecordP2Tables, CommentAndAcquisitionLines)
{
    // Nine fields, complete under revisions 0 and 1. Revision 2 expects a tenth, the point number
    // format, so the same text is one short there and its field 10 is reported.
    const std::string details = "H2,0,0,1,Acquisition Line Details,1,L1001,1,First pass";
    // The last column lists the blank fields reported, counted from 1 with the identifier
    // included: in "C2,1,,0,x" the empty one is field 3. The flag before it is true where the
    // fixed description differs from the usual one, such as "Prefix" for "Line Prefix"; the status
    // stays OK then.
    runCases({
        // The comment is the rest of the line after field 4.
        {2, "C2,1,0,0,Acquired by vessel A, line 1", 87, P2_OK, 1,
         {{0, "ijk", "1"}, {0, "jk", "0"}, {0, "k", "0"}, {0, "Comment", "Acquired by vessel A, line 1"}}, false, {}},
        {2, "C2,,0,0,x", 87, P2_OK, 1, {{0, "ijk", P2_NO_INT}, {0, "Comment", "x"}}, false, {}},
        {2, "C2,1,,0,x", 87, P2_OK, 1, {{0, "jk", P2_NO_INT}}, false, {3}},
        {2, "H2,0,0,0,Line Prefix,NS24-", 88, P2_OK, 1, {{0, "Prefix", "NS24-"}}, false, {}},
        {2, "H2,0,0,0,Prefix,NS24-", 88, P2_OK, 1, {{0, "FixedDescription", "Prefix"}}, true, {}},
        {2, details + ",1", 89, P2_OK, 1, {{0, "Point Number Format Code", "1"}, {0, "Line name", "L1001"}}, false, {}},
        {0, details, 89, P2_OK, 1, {{0, "Point Number Format Code", P2_NO_INT}}, false, {}},
        {1, details, 89, P2_OK, 1, {{0, "Point Number Format Code", P2_NO_INT}, {0, "Line description", "First pass"}},
         false, {}},
        {2, details, 89, P2_FEW, 1, {{0, "Point Number Format Code", P2_NO_INT}}, false, {10}},
        {1, details + ",1", 89, P2_MANY, 1, {{0, "Point Number Format Code", P2_NO_INT}}, false, {}},
        {2, "H2,0,0,1,Acquisition Line Details,,L1001,,,1", 89, P2_OK, 1,
         {{0, "Acq. Line Reference Number", P2_NO_INT}, {0, "Line sequence number", P2_NO_INT}}, false, {}},
        {2, "H2,0,0,1,Acquisition Line Details,1,,1,,1", 89, P2_OK, 1, {}, false, {7}},
    });
}

// Under 1.0 and 1.1 the factory knows no C2; the class itself reads nothing.
TEST(PxRecordP2Tables, CommentUnderOlderRevisions)
{
    PxGeneratedTest::registerClassesOnce();
    for (const std::int32_t revision : {0, 1}) {
        // Built by its constructor, as the factory would answer with an unknown record under these
        // revisions.
        Domain::PxRecord_C2 record("C2,1,2,3,some text, more,", 4, revision);
        record.prepare(revision);
        EXPECT_EQ(record.getStatus(), P2_OK);
        // No fields are laid out, yet there is one entity, and its members show their no-values.
        EXPECT_TRUE(record.getFieldObjects().empty());
        ASSERT_EQ(record.entities().size(), 1u);
        const auto& comment = record.entities()[0];
        // Written as a subtraction because 2147483648 does not fit a 32-bit int, so a minus sign
        // before it would not give an int.
        EXPECT_EQ(comment.ijk, -2147483647 - 1);
        EXPECT_EQ(comment.jk, -2147483647 - 1);
        EXPECT_EQ(comment.k, -2147483647 - 1);
        EXPECT_EQ(comment.comment, "");
        // Comes from the constructor argument and not from the line, so it is set although nothing
        // was read.
        EXPECT_EQ(comment.lineNumber, 4);
    }
}

TEST(PxRecordP2Tables, PreplotDefinitions)
{
    // Seventeen fields, the last being the announced number of definitions. The definitions start
    // at field 18, which may be absent, so the line is complete as it stands.
    const std::string h2010 = "H2,0,1,0,Preplot Record Type Definition,1,1,2,2,3D,1,2,1,1,1,3,0";
    // Definitions after field 17 stay together as one text with its commas and make one entity,
    // however many there are. In the spacing row without a unit, field 10 is reported as blank
    // while the status stays OK: a blank field does not change the status.
    runCases({
        {2, h2010, 90, P2_OK, 1,
         {{0, "Record Extension Field Definition", ""}, {0, "Physical Position Reference Number", "1"}}, false, {}},
        {1, h2010 + ",1;;A;1,2;;B;1,3;;C;1", 90, P2_OK, 1,
         {{0, "Record Extension Field Definition", "1;;A;1,2;;B;1,3;;C;1"},
          {0, "Number of Record Extension Fields Recorded Per Preplot Line", "0"}}, false, {}},
        {2, "H2,0,1,0,Preplot Record Type Definition,1,,,2,3D,1,2,1,1,1,3,0", 90, P2_OK, 1,
         {{0, "Physical Position Reference Number", ""}, {0, "Logical Position Reference Number", ""}}, false, {}},
        {2, "H2,0,1,0,Preplot Record Type Definition,1,1&2,3,2,3D,1,2,1,1,,,0", 90, P2_OK, 1,
         {{0, "Physical Position Reference Number", "1&2"}, {0, "Angular Unit Code", P2_NO_INT}}, false, {}},
        {0, "H2,0,1,1,Line spacing,1,1,25.0,1,metre", 91, P2_OK, 1,
         {{0, "Attribute Name", "Line spacing"}, {0, "Attribute Value", "25.0"}}, false, {}},
        {2, "H2,0,1,1,Line spacing,1,1,25.0,1,", 91, P2_OK, 1, {}, false, {10}},
        {2, "H2,0,1,2,Preplot Record Extension Field Definition,1,2,3,1;;A;1,2;;B;1,3;;C;1", 92, P2_OK, 1,
         {{0, "Record Extension Field Definition", "1;;A;1,2;;B;1,3;;C;1"}, {0, "Preplot Data Type", "2"}}, false,
         {}},
        {2, "H2,0,1,2,Preplot Record Extension Field Definition,1,2,0", 92, P2_OK, 1,
         {{0, "Record Extension Field Definition", ""}}, false, {}},
        {2, "H2,0,1,2,Preplot Additional Data,1,2,0", 92, P2_OK, 1, {{0, "FixedDescription", "Preplot Additional Data"}},
         true, {}},
    });
}

TEST(PxRecordP2Tables, PreplotLinesAndSinglePositions)
{
    // Ten fields, complete under revisions 0 and 1. Revision 2 adds the extension field as the
    // eleventh, and a trailing comma is enough to supply it.
    const std::string line = "H2,0,2,0,Preplot Line Details,1,1001,L1001,1001,1240";
    // Six fields shared by all points of the line; the points start at field 7.
    const std::string h2021 = "H2,0,2,1,1,1";
    const std::string point = ",1001,500000.0,6000000.0,,54.1,3.0,,";
    // Ends in 7 where the first point ends empty, so the table can tell whether each point keeps
    // its own extension field.
    const std::string point2 = ",1002,500025.0,6000000.0,,54.2,3.0,,7";
    // With ",1002" alone, field 15 opens a second entity and the line stops. Fields 16, 17, 19 and
    // 20 are then reported, but not 18, the third coordinate, which may be blank. A line that ends
    // before the first point still gives one entity and reports nothing.
    runCases({
        {2, line + ",", 93, P2_OK, 1, {{0, "Record Extension Fields", ""}, {0, "Last Point Number", "1240"}}, false, {}},
        {2, line + ",5;6", 93, P2_OK, 1, {{0, "Record Extension Fields", "5;6"}}, false, {}},
        {2, line, 93, P2_FEW, 1, {{0, "Record Extension Fields", ""}}, false, {}},
        {1, line, 93, P2_OK, 1, {{0, "Preplot Line Name", "L1001"}}, false, {}},
        {0, line + ",5", 93, P2_MANY, 1, {{0, "Record Extension Fields", ""}}, false, {}},
        {2, "H2,0,2,0,Line Details,1,1001,L1001,1001,1240,", 93, P2_OK, 1, {{0, "FixedDescription", "Line Details"}},
         true, {}},
        {2, h2021 + point, 94, P2_OK, 1, {{0, "Preplot Point Number", "1001"}}, false, {}},
        {2, h2021 + point + point2, 94, P2_OK, 2,
         {{1, "Preplot Line Reference Number", "1"}, {1, "Segment Number", "1"}, {1, "Preplot Point Number", "1002"},
          {1, "CRS B Coordinate 1", "54.2"}, {1, "Record Extension Fields", "7"}, {0, "Record Extension Fields", ""}},
         false, {}},
        {2, h2021 + point + ",1002", 94, P2_FEW, 2,
         {{1, "Preplot Point Number", "1002"}, {1, "CRS A Coordinate 1", ""}}, false, {16, 17, 19, 20}},
        {2, h2021, 94, P2_FEW, 1, {{0, "Segment Number", "1"}, {0, "Preplot Point Number", ""}}, false, {}},
    });
}

TEST(PxRecordP2Tables, PreplotLineSegments)
{
    // Ends in an empty field, so together with an identifier it makes 23 fields. One more comma
    // completes kind 95 with its 24.
    const std::string common = "1,1,1,25.0,1,1001,500000.0,6000000.0,,54.1,3.0,,1240,506000.0,6000000.0,,54.2,3.0,";
    // Four fields, 24 to 27 of the line. The extension field after them completes kind 96 with 28;
    // kind 97 has the radius adjustment before it and so needs 29.
    const std::string centre = ",503000.0,5990000.0,,0.6";
    // In the row with the arc identifier, field 24 is present but empty and the line stops there.
    // Fields 24, 25 and 27 are reported; 26, the third coordinate of the centre, may be blank.
    runCases({
        {2, "H2,0,2,2," + common + ",", 95, P2_OK, 1,
         {{0, "End Point CRS B Coordinate 2", "3.0"}, {0, "Record Extension Fields", ""},
          {0, "Point Number Increment", "1"}}, false, {}},
        {0, "H2,0,2,2," + common + ",", 95, P2_OK, 1, {{0, "End Point CRS B Coordinate 2", "3.0"}}, false, {}},
        {2, "H2,0,2,3," + common + centre + ",", 96, P2_OK, 1,
         {{0, "Centre Point CRS A Coordinate 1", "503000.0"}, {0, "Angular Distance", "0.6"}}, false, {}},
        {2, "H2,0,2,4," + common + centre + ",0.1,9", 97, P2_OK, 1,
         {{0, "Radius Adjustment", "0.1"}, {0, "Record Extension Fields", "9"}}, false, {}},
        // A line segment's fields under an arc identifier: four short.
        {2, "H2,0,2,3," + common + ",", 96, P2_FEW, 1,
         {{0, "Centre Point CRS A Coordinate 1", ""}, {0, "Angular Distance", ""}}, false, {24, 25, 27}},
        {2, "H2,0,2,2,1,1,1,25.0,1,1001,,6000000.0,,54.1,3.0,,1240,506000.0,6000000.0,,54.2,3.0,,", 95, P2_OK, 1, {},
         false, {11}},
    });
}

TEST(PxRecordP2Tables, StreamerReceiverPreplot)
{
    // Sixteen fields: seven shared ones and nine for the first receiver.
    const std::string first = "H2,0,2,6,1,1,1001,1,1,500000.0,6000000.0,,54.1,3.0,,";
    // A further receiver takes six fields, without CRS B, so the second row has 16 + 6 + 6 = 28
    // fields and three entities. When the second receiver stops after field 19, only field 20 is
    // reported: its empty CRS B is no gap, since the line has no place for it.
    runCases({
        {2, first, 98, P2_OK, 1, {{0, "CRS B Coordinate 1", "54.1"}, {0, "Receiver Group Number", "1"}}, false, {}},
        {2, first + ",2,2,500012.5,6000000.0,,,3,3,500025.0,6000000.0,,4", 98, P2_OK, 3,
         {{1, "Streamer Reference Number", "2"}, {1, "Receiver Group Number", "2"},
          {1, "CRS A Coordinate 1", "500012.5"}, {1, "CRS B Coordinate 1", ""}, {1, "CRS B Coordinate 2", ""},
          {1, "Preplot Point Number", "1001"}, {1, "Segment Number", "1"}, {2, "Receiver Group Number", "3"},
          {2, "Record Extension Fields", "4"}, {0, "CRS B Coordinate 2", "3.0"}}, false, {}},
        {2, first + ",2,2,500012.5", 98, P2_FEW, 2,
         {{1, "Streamer Reference Number", "2"}, {1, "CRS A Coordinate 1", "500012.5"},
          {1, "CRS A Coordinate 2", ""}, {1, "CRS B Coordinate 1", ""}}, false, {20}},
        {2, "H2,0,2,6,1,1,1001,1,1", 98, P2_FEW, 1, {{0, "Receiver Group Number", "1"}}, false, P2_UNCHECKED},
    });
}

TEST(PxRecordP2Tables, MagneticVariation)
{
    // Five shared fields; the points follow from field 6, six fields each.
    const std::string data = "H2,0,3,2,Magnetic Variation Data";
    const std::string point = ",1,500000.0,6000000.0,,-2.5,0.1";
    // A date is compared as a day number: 17 May 2024 is 45429, counted from 30 December 1899. In
    // the short row the second point covers fields 12 to 17 and stops after 14, so 16 and 17 are
    // reported and the third coordinate, 15, is not.
    runCases({
        {2, "H2,0,3,0,Magnetic Variation Strategy,Applied to all headings", 99, P2_OK, 1,
         {{0, "Description of strategy used for application of magnetic variation", "Applied to all headings"}},
         false, {}},
        {2, "H2,0,3,1,Magnetic Variation Definition,2024:05:17,4,1,IGRF-13,2", 100, P2_OK, 1,
         {{0, "Date for which the Magnetic Variation values are valid", "45429"}, {0, "Number of points in grid", "4"}},
         false, {}},
        {2, data + point + ",2,500010.0,6000000.0,,-2.6,0.1,3,500020.0,6000000.0,,-2.7,0.2", 101, P2_OK, 3,
         {{0, "Point Number", "1"}, {1, "Point Number", "2"}, {2, "Point Number", "3"},
          {2, "FixedDescription", "Magnetic Variation Data"}, {2, "Magnetic Variation", "-2.7"}}, false, {}},
        {2, data + point + ",2,500010.0,6000000.0", 101, P2_FEW, 2,
         {{1, "Coordinate 2", "6000000.0"}, {1, "Magnetic Variation", ""}}, false, {16, 17}},
        {2, data, 101, P2_FEW, 1, {{0, "Point Number", P2_NO_INT}, {0, "FixedDescription", "Magnetic Variation Data"}},
         false, {}},
    });
}

TEST(PxRecordP2Tables, SpeedOfSound)
{
    // The two literals join into one line. Three commas meet at the seam, which leaves fields 16
    // and 17 empty, and the salinity unit has no value. Field 20 announces five definitions, yet
    // the row with none and the row with two both expect OK.
    const std::string definition = "H2,0,4,0,Observed Speed of Sound Definition,1,1,12:00:00,1,500000.0,6000000.0,,1,2,3,"
                                   ",,CTD probe,Chen-Millero,5";
    // Six fields, then six per depth: depth, speed, temperature, salinity, conductivity and the
    // additional data.
    const std::string profile = "H2,0,4,1,Observed Speed of Sound,1";
    // The profile cut after its temperature stays one entity: the values read are kept, the others
    // show their no-values, and no blank field is reported.
    runCases({
        {2, definition, 102, P2_OK, 1, {{0, "Record Extension Field Definition", ""}, {0, "Salinity Unit Code", P2_NO_INT}},
         false, {}},
        {2, definition + ",1;;Depth;1,2;;Temp;1", 102, P2_OK, 1,
         {{0, "Record Extension Field Definition", "1;;Depth;1,2;;Temp;1"},
          {0, "Number of Record Extension Fields Recorded for this node", "5"}}, false, {}},
        {2, profile + ",10.0,1500.1,12.5,35.0,,,20.0,1499.8,12.1,35.0,,,30.0,1499.5,11.8,35.0,,1", 103, P2_OK, 3,
         {{0, "Depth", "10"}, {1, "Depth", "20"}, {2, "Depth", "30"}, {2, "Profile Number", "1"},
          {2, "FixedDescription", "Observed Speed of Sound"}, {2, "Additional Data Fields", "1"},
          {1, "Conductivity", P2_NO_DOUBLE}}, false, {}},
        {2, profile + ",10.0,1500.1,12.5", 103, P2_FEW, 1,
         {{0, "Depth", "10"}, {0, "Temperature", "12.5"}, {0, "Salinity", P2_NO_DOUBLE},
          {0, "Additional Data Fields", ""}}, false, {}},
        {2, profile, 103, P2_FEW, 1, {{0, "Profile Number", "1"}, {0, "Depth", P2_NO_DOUBLE}}, false, {}},
    });
}

TEST(PxRecordP2Tables, TidalCorrections)
{
    // Twenty fields, the last being the announced number of definitions; they would start at field
    // 21, which may be absent.
    const std::string port = "H2,0,5,0,Tidal Correction Definition,1,Aberdeen,GB,5,4326,57.14,-2.08,,1,1,1,1,,,9";
    const std::string harmonic = "H2,0,5,1,Tidal Correction Harmonic Data,1";
    // Six fields per constituent, from field 7 on. The row cut after the second amplitude ends at
    // field 15, so the speed in field 16 is reported, but not the number after it.
    const std::string constituent = ",M2,120.5,1.2,28.984,,";
    // Fields 1 to 9, with the time 0.0 and the correction 0.35, belong to both entities; the
    // groups of three start at field 10.
    const std::string correction = "H2,0,5,2,Tidal Correction Data,1,0.0,0.35,,01:00:00,0.42,,02:00:00,0.51,";
    // An offset is compared as a fraction of a day, so 01:00:00 is 1/24 and 02:00:00 is 2/24. The
    // T2 rows differ from the H2 rows: there the time and correction are part of the group, so
    // each entity has its own.
    runCases({
        {2, port, 104, P2_OK, 1,
         {{0, "Record Extension Field Definition", ""}, {0, "Harmonic Mean Value z0", P2_NO_DOUBLE},
          {0, "Port Name", "Aberdeen"}}, false, {}},
        {2, port + ",1;;A;1,2;;B;1,3;;C;1", 104, P2_OK, 1,
         {{0, "Record Extension Field Definition", "1;;A;1,2;;B;1,3;;C;1"}}, false, {}},
        {2, harmonic + constituent, 105, P2_OK, 1, {{0, "Constituent Name", "M2"}, {0, "Speed", "28.984"}}, false, {}},
        {2, harmonic + constituent + ",S2,150.0,0.4,30.0,,", 105, P2_OK, 2,
         {{1, "FixedDescription", "Tidal Correction Harmonic Data"}, {1, "Port Number", "1"},
          {1, "Constituent Name", "S2"}, {1, "Amplitude", "0.4"}}, false, {}},
        {2, harmonic + constituent + ",S2,150.0,0.4", 105, P2_FEW, 2,
         {{1, "Amplitude", "0.4"}, {1, "Speed", P2_NO_DOUBLE}, {1, "Extended Doodson Number (XDO)", ""}}, false,
         {16}},
        {2, harmonic, 105, P2_FEW, 1, {{0, "Port Number", "1"}, {0, "Constituent Name", ""}, {0, "Phase Angle", P2_NO_DOUBLE}},
         false, {}},
        {2, correction, 106, P2_OK, 2,
         {{0, "Port Number", "1"}, {1, "Port Number", "1"}, {0, "Time", "0.0"}, {1, "Time", "0.0"},
          {0, "Correction", "0.35"}, {1, "Correction", "0.35"},
          {0, "Time Offset", PxGeneratedTest::numberText(1.0 / 24.0)},
          {1, "Time Offset", PxGeneratedTest::numberText(2.0 / 24.0)}, {0, "Correction 2", "0.42"},
          {1, "Correction 2", "0.51"}}, false, {}},
        {0, correction, 106, P2_OK, 2, {{1, "Correction 2", "0.51"}}, false, {}},
        {2, "T2,0,5,2,1,12:00:00,0.35,,12:10:00,0.36,", 142, P2_OK, 2,
         {{0, "Port Number", "1"}, {1, "Port Number", "1"}, {1, "Time", "12:10:00"}, {1, "Correction", "0.36"}}, false,
         {}},
        {2, "T2,0,5,2,1,12:00:00,0.35,,12:10:00", 142, P2_FEW, 2, {{1, "Correction", P2_NO_DOUBLE}}, false, {10}},
    });
}

TEST(PxRecordP2Tables, VesselSteeringAndTime)
{
    // Lists joined by & are compared as one text, and some of them may be blank. H2,1,1,3 and
    // H2,1,1,4 look alike, but a blank field 7 is accepted in the first and reported in the
    // second.
    runCases({
        {2, "H2,1,0,0,1,Centre of mass,1,Sea level,,,", 107, P2_OK, 1,
         {{0, "Height of VRL above sea level (Delta Draft)", P2_NO_DOUBLE}}, false, {}},
        {2, "H2,1,0,0,1,Centre of mass,1,Sea level,2.5,2024:05:17,Measured", 107, P2_OK, 1,
         {{0, "Height of VRL above sea level (Delta Draft)", "2.5"}, {0, "Date of Delta Draft Measurement", "45429"}},
         false, {}},
        {2, "H2,1,1,0,1,Centre of streamer spread", 108, P2_OK, 1, {}, false, {}},
        {2, "H2,1,1,1,1,0.0,-50.0,0.0,Pivot", 109, P2_OK, 1, {{0, "Along Offset", "-50"}}, false, {}},
        {2, "H2,1,1,2,1,1&2&5,Shot reference", 110, P2_OK, 1, {{0, "Shot Reference Point Number", "1&2&5"}}, false,
         {}},
        {2, "H2,1,1,2,1,,Shot reference", 110, P2_OK, 1, {{0, "Shot Reference Point Number", ""}}, false, {}},
        {0, "H2,1,1,3,1,1&2,,Steering by offset", 111, P2_OK, 1,
         {{0, "Streamer Reference Number", "1&2"}, {0, "Angular Offset Units", P2_NO_INT}}, false, {}},
        {2, "H2,1,1,3,1,,,Steering by offset", 111, P2_OK, 1, {}, false, {}},
        {2, "H2,1,1,4,1,,,Source steering", 112, P2_OK, 1, {{0, "Source Reference Number", ""}}, false, {7}},
        {2, "H2,1,1,5,1,USBL A,1,1,1,1,0,0,0,1,None", 113, P2_OK, 1,
         {{0, "Recorded data are reduced to vessel's reference point", "1"}, {0, "Additional Information", "None"}},
         false, {}},
        {2, "H2,1,2,0,1,3", 114, P2_OK, 1, {{0, "TRS Number", "3"}}, false, {}},
    });
}

TEST(PxRecordP2Tables, SteeringAndAuxiliaryChannelData)
{
    // Nine shared fields, among them the first data value. Pairs of relative time and value follow
    // from field 10, so three pairs make 15 fields.
    const std::string aux = "T2,1,1,0,1,,7,12:00:00,10.0";
    // "Data Value" is the shared one and repeats in every entity, whereas "Data Value 2" belongs
    // to the pair. Kind 144 is read under revisions 0 and 1 and kind 145 under revision 2: the
    // fields are the same, but the identifier differs.
    runCases({
        {2, aux + ",0.0,11.0", 143, P2_OK, 1, {{0, "Auxiliary Group Number", P2_NO_INT}, {0, "Data Value 2", "11.0"}},
         false, {}},
        {2, aux + ",0.0,11.0,0.5,12.0,1.0,13.0", 143, P2_OK, 3,
         {{2, "Time Observed", "12:00:00"}, {2, "Data Value", "10.0"}, {1, "Relative Time", "0.5"},
          {2, "Relative Time", "1"}, {2, "Data Value 2", "13.0"}}, false, {}},
        {2, aux + ",0.0,11.0,0.5", 143, P2_FEW, 2, {{1, "Relative Time", "0.5"}, {1, "Data Value 2", ""}}, false, {13}},
        {2, "T2,1,1,0,,,7,12:00:00,10.0,0.0,11.0", 143, P2_OK, 1, {}, false, {5}},
        {0, "T2,1,1,2,1&2,12:00:00,1.5,Offset update", 144, P2_OK, 1, {{0, "Streamer Reference Number", "1&2"}}, false,
         {}},
        {1, "T2,1,1,2,,12:00:00,1.5,Offset update", 144, P2_OK, 1, {}, false, {5}},
        {2, "T2,1,1,3,1&2,12:00:00,1.5,Offset update", 145, P2_OK, 1, {{0, "Angular Offset", "1.5"}}, false, {}},
        {2, "T2,1,1,3,,12:00:00,1.5,Offset update", 145, P2_OK, 1, {}, false, {5}},
        {2, "T2,1,1,4,3,12:00:00,-2.0,Source offset update", 146, P2_OK, 1, {{0, "Source Reference Number", "3"}},
         false, {}},
    });
}

TEST(PxRecordP2Tables, Events)
{
    // The announced number of definitions, 9, stands against three given ones and the line is
    // still OK. In the last E2 row, fields 5 and 7 are both blank and both reported, so the check
    // does not stop at the first.
    runCases({
        {2, "H2,1,3,0,1,0", 115, P2_OK, 1, {{0, "Record Extension Field Definition", ""}}, false, {}},
        {2, "H2,1,3,0,1,9,1;;A;1,2;;B;1,3;;C;1", 115, P2_OK, 1,
         {{0, "Record Extension Field Definition", "1;;A;1,2;;B;1,3;;C;1"},
          {0, "Number of Record Extension Fields Recorded Per E2,1,0,0 record", "9"}}, false, {}},
        // An empty definition between two keeps its place.
        {1, "H2,1,3,0,1,3,1;;A;1,,3;;C;1", 115, P2_OK, 1,
         {{0, "Record Extension Field Definition", "1;;A;1,,3;;C;1"}}, false, {}},
        {2, "E2,1,0,0,1,1,1001,1001,12:00:00.5,", 140, P2_OK, 1,
         {{0, "Acq. Point Number", "1001"}, {0, "Time", "12:00:00.5"}}, false, {}},
        {2, "E2,1,0,1,1,1,1001,1001,1,12:00:00,1,2,", 141, P2_OK, 1,
         {{0, "Acquisition Point Number", "1001"}, {0, "Attribute Record Type Number", "2"}}, false, {}},
        {2, "E2,1,0,1,,1,,1001,1,12:00:00,1,2,", 141, P2_OK, 1, {}, false, {5, 7}},
    });
}

TEST(PxRecordP2Tables, Streamers)
{
    // Twelve shared fields, then pairs of length and load from field 13.
    const std::string component = "H2,2,0,0,1,Active section,96,6.25,1,1,1.0,2000.0";
    // Eleven fields per section after the five shared ones. The distance is a list, and its
    // numbers are written anew for the comparison: 25.0&12.5 becomes 25&12.5.
    const std::string section = ",1,0.0,-100.0,-10.0,240,0.0,-6075.0,-10.0,240,25.0&12.5,1";
    // The component row with empty fields up to the end reports field 13 alone: a pair needs its
    // length but may lack its load. This is also why the row cut after the third length reports
    // nothing, though its status says too few fields.
    runCases({
        {2, component + ",100.0,2000.0", 116, P2_OK, 1, {{0, "Length at Load", "100"}, {0, "Load", "2000"}}, false, {}},
        {2, component + ",100.0,2000.0,100.5,2100.0,101.0,2200.0", 116, P2_OK, 3,
         {{2, "Length at Load", "101"}, {2, "Load", "2200"}, {2, "Component Name", "Active section"},
          {2, "Nominal Load", "2000"}, {1, "Length at Load", "100.5"}}, false, {}},
        {2, component + ",100.0,2000.0,100.5,2100.0,101.0", 116, P2_FEW, 3,
         {{2, "Length at Load", "101"}, {2, "Load", P2_NO_DOUBLE}}, false, {}},
        // Shorter than the group start: the group members keep their no-values.
        {2, component, 116, P2_FEW, 1, {{0, "Length at Load", P2_NO_DOUBLE}, {0, "Load", P2_NO_DOUBLE}}, false, {}},
        {2, "H2,2,0,0,1,Active section,,,,1,,,,", 116, P2_OK, 1, {{0, "Number of Receivers", P2_NO_INT}}, false, {13}},
        {1, "H2,2,0,1,Hydrophone groups,1", 117, P2_OK, 1, {{0, "Receiver Group Number Format Code", "1"}}, false, {}},
        {2, "H2,2,1,0,1,100.0,1&2&2&3", 118, P2_OK, 1, {{0, "Component Identifier", "1&2&2&3"}}, false, {}},
        {2, "H2,2,2,0,1" + section + section, 119, P2_OK, 2,
         {{1, "Streamer reference number", "1"}, {1, "Distance between centres of receiver groups", "25&12.5"},
          {1, "Receiver Type Reference Number", "1"}}, false, {}},
        {2, "H2,2,2,0,1" + section + section + ",481", 119, P2_FEW, 3,
         {{2, "Group number of first seismic receiver group in regular section", "481"},
          {2, "Across Offset of centre of first receiver group", P2_NO_DOUBLE},
          {2, "Number of seismic receiver groups in section", P2_NO_INT},
          {2, "Distance between centres of receiver groups", ""}}, false, P2_UNCHECKED},
        {2, "H2,2,2,0,1", 119, P2_FEW, 1,
         {{0, "Across Offset of centre of first receiver group", P2_NO_DOUBLE},
          {0, "Number of seismic receiver groups in section", P2_NO_INT},
          {0, "Group number of first seismic receiver group in regular section", ""}}, false, {}},
    });
}

TEST(PxRecordP2Tables, Sources)
{
    // Six fields per gun, after five shared ones.
    const std::string gun = ",1,SN-1,-5.0,10.0,-6.0,150";
    // Eleven shared fields and no gun, which gives one entity with the gun members at their
    // no-values.
    const std::string event = "T2,3,3,1,1,7,7,1001,1001,1,1234.5";
    // Nine fields per gun, the last one empty, so two guns bring the line to 11 + 18 = 29 fields.
    const std::string worked = event + ",1,A,N,Y,0.0,1.5,10.2,0.1,,2,A,N,Y,0.0,1.5,10.3,0.2,";
    // A mode held as a single character shows a blank when it has no value, not an empty string.
    // In the short H2 row the third gun stops at field 18; 20 to 23 are reported, but not 19, the
    // serial number, which may be blank.
    runCases({
        {2, "H2,3,0,0,1,1,0", 120, P2_OK, 1, {{0, "Record Extension Field Definition", ""}}, false, {}},
        {2, "H2,3,0,0,1,1,7,1;;A;1,2;;B;1,3;;C;1", 120, P2_OK, 1,
         {{0, "Record Extension Field Definition", "1;;A;1,2;;B;1,3;;C;1"},
          {0, "Number of Record Extension Fields Recorded", "7"}}, false, {}},
        {2, "H2,3,1,0,1" + gun + ",2,,5.0,10.0,-6.0,250", 121, P2_OK, 2,
         {{1, "Gun Location Reference Number", "1"}, {1, "Gun reference number", "2"}, {1, "Gun Serial Number", ""},
          {1, "Gun volume", "250"}, {0, "Gun Serial Number", "SN-1"}}, false, {}},
        {2, "H2,3,1,0,1" + gun + gun + ",3", 121, P2_FEW, 3,
         {{2, "Gun reference number", "3"}, {2, "Across Offset", P2_NO_DOUBLE}, {2, "Gun volume", ""}}, false,
         {20, 21, 22, 23}},
        {2, "H2,3,1,0,1", 121, P2_FEW, 1, {{0, "Gun reference number", P2_NO_INT}, {0, "Above Offset", P2_NO_DOUBLE}},
         false, {}},
        {2, "H2,3,1,0,1,1,SN-1,-5.0,10.0,-6.0,", 121, P2_OK, 1, {}, false, {11}},
        {2, "T2,3,3,0,1,REC-1,1,1,1001,1001,1,12:00:00,0.0,-150.0,-6.0", 147, P2_OK, 1,
         {{0, "Seismic record identifier", "REC-1"}, {0, "Along Offset", "-150"}}, false, {}},
        {2, worked, 148, P2_OK, 2,
         {{0, "Gun Mode", "A"}, {0, "Detect Mode", "N"}, {0, "Auto Fire", "Y"}, {1, "Gun Mode", "A"},
          {1, "Detect Mode", "N"}, {1, "Auto Fire", "Y"}, {0, "Fire Time", "10.2"}, {1, "Fire Time", "10.3"},
          {1, "Gun Number", "2"}, {1, "Source Ref. Number", "1"}, {1, "Time", "1234.5"},
          {1, "Additional Data Fields", ""}}, false, {}},
        {2, event, 148, P2_FEW, 1,
         {{0, "Gun Number", P2_NO_INT}, {0, "Gun Mode", " "}, {0, "Detect Mode", " "}, {0, "Static Offset", P2_NO_DOUBLE},
          {0, "Event Index Number", "1"}}, false, {}},
        {2, event + ",1,,N,Y,0.0,1.5,10.2,0.1,", 148, P2_OK, 1, {{0, "Gun Mode", " "}}, false, {13}},
    });
}

TEST(PxRecordP2Tables, PositioningSystemsAndNodes)
{
    // Eleven fields, complete under revisions 0 and 1; revision 2 adds the coordinate epoch as the
    // twelfth.
    const std::string fixed = "H2,5,2,0,1,Node A,NA,1,500000.0,6000000.0,-50.0";
    // A field beyond the revision's layout gives the status for too many fields, and its value is
    // dropped: under revision 0 the epoch keeps its no-value although the line has 2020.5. The
    // receiver type of H2,5,3,0 behaves the same way under revision 1.
    runCases({
        {2, "H2,5,0,0,1,Range,Acoustic range", 122, P2_OK, 1, {{0, "Description", "Acoustic range"}}, false, {}},
        {2, "H2,5,1,0,1,Acoustic network", 123, P2_OK, 1, {}, false, {}},
        {1, fixed, 124, P2_OK, 1, {{0, "Coordinate Epoch", P2_NO_DOUBLE}, {0, "Coordinate 3", "-50.0"}}, false, {}},
        {2, fixed, 124, P2_FEW, 1, {{0, "Coordinate Epoch", P2_NO_DOUBLE}}, false, {}},
        {2, fixed + ",2020.5", 124, P2_OK, 1, {{0, "Coordinate Epoch", "2020.5"}}, false, {}},
        {0, fixed + ",2020.5", 124, P2_MANY, 1, {{0, "Coordinate Epoch", P2_NO_DOUBLE}}, false, {}},
        {2, "H2,5,3,0,1,Node B,NB,,1,0.0,-50.0,-5.0,2,,", 125, P2_OK, 1,
         {{0, "Reference Number of Node's Receiver Type", P2_NO_INT}, {0, "Positioning system identifier", ""}},
         false, {}},
        {2, "H2,5,3,0,1,Node B,NB,SN9,1,0.0,-50.0,-5.0,2,1&2,7", 125, P2_OK, 1,
         {{0, "Reference Number of Node's Receiver Type", "7"}, {0, "Positioning system identifier", "1&2"}}, false,
         {}},
        {1, "H2,5,3,0,1,Node B,NB,SN9,1,0.0,-50.0,-5.0,2,1&2,7", 125, P2_MANY, 1,
         {{0, "Reference Number of Node's Receiver Type", P2_NO_INT}}, false, {}},
        {0, "H2,5,3,0,1,Node B,NB,,,0.0,-50.0,-5.0,2,", 125, P2_OK, 1, {}, false, {9}},
    });
}

TEST(PxRecordP2Tables, ObservationDefinitions)
{
    // Twenty-six fields, the last announcing four definitions. Field 6, the type flag, is blank,
    // which is allowed in this record but reported in T2,5,4,2.
    const std::string observation = "H2,5,4,0,1,,1,101,Range A-B,1,,,,,,1,1,1,,,1.0,0.0,0.0,0.5,1&2&3,4";
    // Eighteen fields; the definitions would start at field 19, which may be absent.
    const std::string position = "H2,5,5,0,1,401,GNSS position,1,1,,1,1,1,95.0,,1,1,0";
    runCases({
        {2, observation, 126, P2_OK, 1,
         {{0, "Record Extension Field Definition", ""}, {0, "Related Observation Ids", "1&2&3"},
          {0, "Observation Type Flag", P2_NO_INT}, {0, "Propagation Speed used", P2_NO_DOUBLE}}, false, {}},
        {2, observation + ",1;;A;1,2;;B;1,3;;C;1", 126, P2_OK, 1,
         {{0, "Record Extension Field Definition", "1;;A;1,2;;B;1,3;;C;1"},
          {0, "Number of Record Extension Fields Recorded Per Observation Record", "4"}}, false, {}},
        {2, "H2,5,4,0,1,,1,101,Range A-B,1,,,,,,1,1,1,,,1.0,0.0,0.0,0.5,,0", 126, P2_OK, 1,
         {{0, "Related Observation Ids", ""}}, false, {}},
        {2, "H2,5,4,1,101,1.5,1,1", 127, P2_OK, 1, {{0, "Lanewidth on baseline or frequency", "1.5"}}, false, {}},
        {2, "H2,5,4,2,201,101,102,Difference", 128, P2_OK, 1, {{0, "Observation 2 identifier", "102"}}, false, {}},
        {2, "H2,5,4,3,301,5,1", 129, P2_OK, 1, {{0, "To Node identifier", "5"}}, false, {}},
        {2, "H2,5,4,4,5,1,0.25,SN 1234", 130, P2_OK, 1, {{0, "Instrument correction", "0.25"}}, false, {}},
        {2, position, 131, P2_OK, 1,
         {{0, "Record Extension Field Definition", ""}, {0, "Relative Object identifier", P2_NO_INT}}, false, {}},
        {2, position + ",1;;A;1,2;;B;1,3;;C;1", 131, P2_OK, 1,
         {{0, "Record Extension Field Definition", "1;;A;1,2;;B;1,3;;C;1"}}, false, {}},
    });
}

TEST(PxRecordP2Tables, ObservationAndPositionData)
{
    // Carries the fields of H2,5,4,0 with a time put in before the announced number, so the
    // definitions start at field 28 and not 27.
    const std::string online = "T2,5,4,2,1,1,1,101,Range A-B,1,,,,,,1,1,1,,,1.0,0.0,0.0,0.5,1&2&3,12:00:00,3";
    // An observation whose time is blank stays without one and does not take over the time of the
    // entry before it. In the row with two reported fields, 6 is the type flag and 29 the empty
    // definition between those in 28 and 30.
    runCases({
        {2, "T2,5,4,0,101,1523.4,12:00:00.5,", 149, P2_OK, 1, {{0, "Observation", "1523.4"}}, false, {}},
        {2, "T2,5,4,0,101,1523.4,12:00:00.5,,102,1530.1,,,103,1540.2,12:00:01,7", 149, P2_OK, 3,
         {{1, "Observation Identifier", "102"}, {2, "Observation Identifier", "103"},
          {2, "Additional Data Fields", "7"}, {1, "Time of observation", ""}}, false, {}},
        {2, "T2,5,4,0,101,1523.4,12:00:00.5,,102,1530.1", 149, P2_FEW, 2,
         {{1, "Observation Identifier", "102"}, {1, "Observation", "1530.1"}, {1, "Time of observation", ""},
          {1, "Additional Data Fields", ""}, {0, "Time of observation", "12:00:00.5"}}, false, {}},
        {2, "T2,5,4,0", 149, P2_FEW, 1, {{0, "Observation Identifier", P2_NO_INT}, {0, "Observation", ""}}, false, {}},
        {2, "T2,5,4,1,101,0.1,1.0,1500.0,12:00:00,102,,,,12:00:01", 150, P2_OK, 2,
         {{1, "Observation Identifier", "102"}, {1, "Time of observation", "12:00:01"},
          {1, "Variable (C-O)", P2_NO_DOUBLE}, {0, "Propagation Speed", "1500"}}, false, {}},
        {2, "T2,5,4,1", 150, P2_FEW, 1, {{0, "Variable (C-O)", P2_NO_DOUBLE}}, false, {}},
        {2, online, 151, P2_OK, 1,
         {{0, "Record Extension Field Definition", ""}, {0, "Time of Definition", "12:00:00"}}, false, {}},
        {2, online + ",1;;A;1,2;;B;1,3;;C;1", 151, P2_OK, 1,
         {{0, "Record Extension Field Definition", "1;;A;1,2;;B;1,3;;C;1"}}, false, {}},
        // Here a blank type flag and a blank definition are not allowed.
        {2, "T2,5,4,2,1,,1,101,Range A-B,1,,,,,,1,1,1,,,1.0,0.0,0.0,0.5,1&2&3,12:00:00,3,1;;A;1,,3;;C;1", 151,
         P2_OK, 1, {}, false, {6, 29}},
        {2, "T2,5,5,0,401,500000.0,6000000.0,,0.5,0.3,45.0,,,1,12:00:00,", 152, P2_OK, 1,
         {{0, "Satellites used", ""}, {0, "Reference stations used", ""}, {0, "Error Ellipse Azimuth", "45"}}, false,
         {}},
        {2, "T2,5,5,0,401,500000.0,6000000.0,,,,,3&5&7,1,,12:00:00,", 152, P2_OK, 1,
         {{0, "Satellites used", "3&5&7"}, {0, "Position calculation mode", P2_NO_INT}}, false, {}},
    });
}

TEST(PxRecordP2Tables, GNSSDefinitions)
{
    // Eleven fields. Revisions 0 and 1 continue with the description, revision 2 with the epoch
    // and then the description.
    const std::string station = "H2,6,1,0,1,5,REF STN A,4326,57.1,2.3,45.0";
    // The epoch stands before the description, so a line read under the wrong revision shifts:
    // under revision 0 the text 2020.5 becomes the description and "Station A" is one field too
    // many. Under revision 2 a lone "Station A" falls into the epoch's place, which keeps its
    // no-value, and the description is empty.
    runCases({
        {2, "H2,6,0,0,1,1&2,1,Starfix,,,NavSoft,3.2,", 132, P2_OK, 1, {{0, "Satellite System Type", "1&2"}}, false, {}},
        {2, "H2,6,0,0,1,,1,Starfix,,,NavSoft,3.2,", 132, P2_OK, 1, {}, false, {6}},
        {2, station + ",2020.5,Station A", 133, P2_OK, 1,
         {{0, "Coordinate Epoch", "2020.5"}, {0, "Description", "Station A"}}, false, {}},
        {1, station + ",Station A", 133, P2_OK, 1,
         {{0, "Coordinate Epoch", P2_NO_DOUBLE}, {0, "Description", "Station A"}}, false, {}},
        {2, station + ",Station A", 133, P2_FEW, 1,
         {{0, "Coordinate Epoch", P2_NO_DOUBLE}, {0, "Description", ""}}, false, P2_UNCHECKED},
        {0, station + ",2020.5,Station A", 133, P2_MANY, 1,
         {{0, "Coordinate Epoch", P2_NO_DOUBLE}, {0, "Description", "2020.5"}}, false, {}},
        {2, "H2,6,2,0,1,5,1,Rx A,Dual frequency,", 134, P2_OK, 1, {{0, "Receiver name", "Rx A"}}, false, {}},
    });
}

TEST(PxRecordP2Tables, RawData)
{
    // Eleven fields, followed by three texts under revisions 0 and 1; revision 2 puts the epoch
    // before them. Under revision 1 an epoch therefore lands in the operator's place and pushes
    // the last text out.
    const std::string source = "H2,6,6,0,1,Source A,4326,1,57.1,2.3,45.0";
    // The characters : ; and & are accepted as part of the data in H2,6,5,1 alone. In the other
    // three records one of them is enough to fail the field, which leaves the data empty although
    // the number of fields is right.
    runCases({
        {2, "H2,6,5,0,1,1,1,1,RTCM,3.2,Observations,1", 135, P2_OK, 1, {{0, "Data Format Version", "3.2"}}, false, {}},
        // Raw text here; plain text in the other three records of data.
        {2, "H2,6,5,1,1,1,1,12:00:00,a:b;c&d", 136, P2_OK, 1, {{0, "Data", "a:b;c&d"}}, false, {}},
        {2, "T2,6,5,1,1,1,1,12:00:00,a:b;c&d", 153, P2_FIELD, 1, {{0, "Data", ""}}, false, {}},
        {2, "H2,6,6,2,1,1,12:00:00,a:b", 139, P2_FIELD, 1, {{0, "Data", ""}}, false, {}},
        {2, "T2,6,6,2,1,1,12:00:00,x&y", 154, P2_FIELD, 1, {{0, "Data", ""}}, false, {}},
        {2, "T2,6,6,2,1,1,12:00:00,raw bytes", 154, P2_OK, 1, {{0, "Data", "raw bytes"}}, false, {}},
        {0, source + ",Operator,Component,Description", 137, P2_OK, 1,
         {{0, "Coordinate Epoch", P2_NO_DOUBLE}, {0, "DCS System Operator", "Operator"},
          {0, "DCS Component Description", "Description"}}, false, {}},
        {2, source + ",2020.5,Operator,Component,Description", 137, P2_OK, 1,
         {{0, "Coordinate Epoch", "2020.5"}, {0, "DCS System Operator", "Operator"},
          {0, "DCS Component Name", "Component"}}, false, {}},
        {1, source + ",2020.5,Operator,Component,Description", 137, P2_MANY, 1,
         {{0, "Coordinate Epoch", P2_NO_DOUBLE}, {0, "DCS System Operator", "2020.5"}}, false, {}},
        {2, "H2,6,6,1,1,1,RTCM,3.2,Corrections,1", 138, P2_OK, 1, {{0, "Data Format Type", "1"}}, false, {}},
    });
}

// One row per class. The size of a group follows from two of the numbers: kind 149 expects 8
// fields with the group starting at 5, so an entry has 8 - 5 + 1 = 4.
struct P2LayoutRow {
    std::int32_t kind;
    // A 0 means that the revision does not create the class at all.
    std::array<std::int16_t, 3> expected;  // under 1.0, 1.1 and 2.0
    // The field, counted from 1, where the repeating part or the list of definitions begins; 0 for
    // a record without one.
    std::int16_t groupStart;
    // How many fields of the first group later groups do without. Kind 98 is the one row with a
    // value here: its first receiver has 16 - 8 + 1 = 9 fields, each further one 9 - 3 = 6.
    std::int16_t groupEndOffset;
    // True in exactly those rows where groupStart equals the expected number of fields, which are
    // the records that end in a list of definitions: the whole list may be absent.
    bool lastFieldOptional;
    // Compared with the schema of the layout, whereas the other numbers are compared with its
    // settings.
    bool recordChecks;
};

// The layout constants of every class, under the revisions that create it.
TEST(PxRecordP2Tables, LayoutConstants)
{
    // Kept in order of kind, since the loop below derives the kind from the index.
    const P2LayoutRow rows[] = {
        {87, {0, 0, 5}, 0, 0, false, false},      {88, {6, 6, 6}, 0, 0, false, false},
        {89, {9, 9, 10}, 0, 0, false, false},     {90, {18, 18, 18}, 18, 0, true, true},
        {91, {10, 10, 10}, 0, 0, false, false},   {92, {0, 0, 9}, 9, 0, true, false},
        {93, {10, 10, 11}, 0, 0, false, false},   {94, {14, 14, 14}, 7, 0, false, true},
        {95, {24, 24, 24}, 0, 0, false, true},    {96, {28, 28, 28}, 0, 0, false, true},
        {97, {29, 29, 29}, 0, 0, false, true},    {98, {0, 0, 16}, 8, 3, false, true},
        {99, {6, 6, 6}, 0, 0, false, false},      {100, {10, 10, 10}, 0, 0, false, false},
        {101, {11, 11, 11}, 6, 0, false, true},   {102, {21, 21, 21}, 21, 0, true, true},
        {103, {12, 12, 12}, 7, 0, false, false},  {104, {21, 21, 21}, 21, 0, true, true},
        {105, {12, 12, 12}, 7, 0, false, false},  {106, {12, 12, 12}, 10, 0, false, false},
        {107, {11, 11, 11}, 0, 0, false, true},   {108, {6, 6, 6}, 0, 0, false, true},
        {109, {9, 9, 9}, 0, 0, false, true},      {110, {7, 7, 7}, 0, 0, false, true},
        {111, {8, 8, 8}, 0, 0, false, true},      {112, {0, 0, 8}, 0, 0, false, false},
        {113, {0, 0, 15}, 0, 0, false, false},    {114, {6, 6, 6}, 0, 0, false, true},
        {115, {7, 7, 7}, 7, 0, true, false},      {116, {14, 14, 14}, 13, 0, false, false},
        {117, {0, 6, 6}, 0, 0, false, false},     {118, {7, 7, 7}, 0, 0, false, true},
        {119, {16, 16, 16}, 6, 0, false, true},   {120, {8, 8, 8}, 8, 0, true, true},
        {121, {11, 11, 11}, 6, 0, false, true},   {122, {7, 7, 7}, 0, 0, false, false},
        {123, {6, 6, 6}, 0, 0, false, false},     {124, {11, 11, 12}, 0, 0, false, true},
        {125, {14, 14, 15}, 0, 0, false, false},  {126, {27, 27, 27}, 27, 0, true, true},
        {127, {8, 8, 8}, 0, 0, false, false},     {128, {8, 8, 8}, 0, 0, false, false},
        {129, {7, 7, 7}, 0, 0, false, true},      {130, {8, 8, 8}, 0, 0, false, true},
        {131, {19, 19, 19}, 19, 0, true, true},   {132, {13, 13, 13}, 0, 0, false, false},
        {133, {12, 12, 13}, 0, 0, false, true},   {134, {10, 10, 10}, 0, 0, false, true},
        {135, {12, 12, 12}, 0, 0, false, false},  {136, {9, 9, 9}, 0, 0, false, false},
        {137, {14, 14, 15}, 0, 0, false, true},   {138, {10, 10, 10}, 0, 0, false, false},
        {139, {8, 8, 8}, 0, 0, false, false},     {140, {10, 10, 10}, 0, 0, false, false},
        {141, {13, 13, 13}, 0, 0, false, false},  {142, {8, 8, 8}, 6, 0, false, false},
        {143, {11, 11, 11}, 10, 0, false, false}, {144, {8, 8, 0}, 0, 0, false, false},
        {145, {0, 0, 8}, 0, 0, false, false},     {146, {0, 0, 8}, 0, 0, false, false},
        {147, {15, 15, 15}, 0, 0, false, false},  {148, {20, 20, 20}, 12, 0, false, false},
        {149, {8, 8, 8}, 5, 0, false, false},     {150, {9, 9, 9}, 5, 0, false, false},
        {151, {28, 28, 28}, 28, 0, true, false},  {152, {16, 16, 16}, 0, 0, false, false},
        {153, {9, 9, 9}, 0, 0, false, false},     {154, {8, 8, 8}, 0, 0, false, false},
    };
    // Kinds 87 to 154 are 154 - 87 + 1 = 68 rows.
    ASSERT_EQ(std::size(rows), 68u);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const P2LayoutRow& row = rows[i];
        // Stops the test at a row out of order, as the checks that follow would blame the wrong
        // class.
        ASSERT_EQ(row.kind, static_cast<std::int32_t>(87 + i));
        for (std::int32_t revision = 0; revision <= 2; ++revision) {
            SCOPED_TRACE("kind " + std::to_string(row.kind) + " revision " + std::to_string(revision));
            // The kind table holds a set of revision bits per kind and is indexed by the kind
            // itself. It must agree with the zeros in the rows.
            const bool created = (Domain::px11RecordKinds()[static_cast<std::size_t>(row.kind)].revisions &
                                  Domain::px11RevisionBit(revision)) != 0;
            EXPECT_EQ(created, row.expected[static_cast<std::size_t>(revision)] != 0);
            // The layout is asked for only where the revision creates the class.
            if (!created)
                continue;
            const Domain::PxRecordLayout& layout = Domain::pxRecordLayout(row.kind, revision);
            EXPECT_EQ(layout.settings().expectedFieldCount, row.expected[static_cast<std::size_t>(revision)]);
            EXPECT_EQ(layout.settings().groupStart, row.groupStart);
            EXPECT_EQ(layout.settings().groupEndOffset, row.groupEndOffset);
            EXPECT_EQ(layout.settings().lastFieldOptional, row.lastFieldOptional);
            EXPECT_EQ(layout.schema().recordChecks, row.recordChecks);
        }
    }
}

// Which revisions create each class: every sample line read under each.
TEST(PxRecordP2Tables, FactoryKnowsTheP2RecordsOfEachRevision)
{
    const auto& lines = PxGeneratedTest::p2SampleLines();
    ASSERT_EQ(lines.size(), 68u);
    // Identifiers in order of kind. They are compared as whole vectors, and the lines are read in
    // that same order, so the order here counts.
    const std::map<std::int32_t, std::vector<std::string>> unknown = {
        {0, {"C2", "H2,0,1,2", "H2,0,2,6", "H2,1,1,4", "H2,1,1,5", "H2,2,0,1", "T2,1,1,3", "T2,1,1,4"}},
        {1, {"C2", "H2,0,1,2", "H2,0,2,6", "H2,1,1,4", "H2,1,1,5", "T2,1,1,3", "T2,1,1,4"}},
        {2, {"T2,1,1,2"}},
    };
    // The 68 sample lines less the unknown ones above: 68 - 8, 68 - 7 and 68 - 1. A change to one
    // map needs the matching change in the other.
    const std::map<std::int32_t, std::size_t> recognised = {{0, 60}, {1, 61}, {2, 67}};
    for (std::int32_t revision = 0; revision <= 2; ++revision) {
        std::size_t known = 0;
        std::vector<std::string> missing;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            const auto record = PxGeneratedTest::readLine(lines[i], revision);
            const auto kind = static_cast<std::int32_t>(87 + i);
            // An unknown line still comes back as a record, with kind 0 and its own status. It is
            // noted by the identifier of the kind that its index stands for, and leaves the loop
            // before the cast below.
            if (record->getKind() == 0) {
                EXPECT_EQ(record->getStatus(), Domain::PX_STATUS_UNKNOWN_RECORD);
                missing.push_back(Domain::recordIdentifierText(kind));
                continue;
            }
            ++known;
            EXPECT_EQ(record->getKind(), kind);
            // Every sample is complete where it is known, bar H2,0,1,0 .. with
            // revision-dependent layouts read under 1.x.
            const auto& layoutRecord = dynamic_cast<const Domain::PxLayoutRecord&>(*record);
            EXPECT_GE(layoutRecord.entityCount(), 1u);
            // The samples are written for revision 2, so under the older ones a known line may
            // have a field too many. Kind 144 does not exist under revision 2 and is therefore
            // checked under the revisions that know it.
            if (revision == 2 || kind == 144) {
                EXPECT_EQ(record->getStatus(), P2_OK);
            }
        }
        EXPECT_EQ(known, recognised.at(revision)) << "revision " << revision;
        EXPECT_EQ(missing, unknown.at(revision)) << "revision " << revision;
    }
}

// Takes a snapshot of the length of each P2 list by kind, so that two snapshots can be compared as
// a whole.
std::map<std::int32_t, std::size_t> p2ListSizes(Domain::Px11Header& header)
{
    std::map<std::int32_t, std::size_t> sizes;
    // The lambda takes the list as auto because the lists hold different element types.
    header.p2.forEachList([&sizes](std::int32_t kind, const auto& list) { sizes[kind] = list.size(); });
    return sizes;
}

// Header records reach their own list of the P2 container, data records none.
TEST(PxRecordP2Tables, TransferIntoTheP2Container)
{
    const auto& lines = PxGeneratedTest::p2SampleLines();
    // One header for all lines, so the lists grow through the loop and the checks compare lengths
    // before and after each transfer.
    Domain::Px11Header header;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto kind = static_cast<std::int32_t>(87 + i);
        SCOPED_TRACE(lines[i]);
        // Kind 144 is read under revision 1, as revision 2 would return an unknown record.
        const auto record = PxGeneratedTest::readLine(lines[i], kind == 144 ? 1 : 2);
        ASSERT_EQ(record->getKind(), kind);
        const auto before = p2ListSizes(header);
        record->transfer(header);
        auto after = p2ListSizes(header);
        // Kinds up to 139 are the C2 and H2 records, which have a list; 140 to 154 are the E2 and
        // T2 data records, which must leave every list alone.
        if (kind <= 139) {
            const auto count = dynamic_cast<const Domain::PxLayoutRecord&>(*record).entityCount();
            EXPECT_EQ(after[kind], before.at(kind) + count);
            // The record's own list has been checked, so its length is set back. The comparison
            // below then shows that no other list changed, and for a data record that none did.
            after[kind] = before.at(kind);
        }
        EXPECT_EQ(after, before);
    }
    // Lengths alone would not show that the content arrived, so one text is checked as well.
    EXPECT_EQ(header.p2.acquisitionLineDetails.at(0).lineName, "L1001");
    EXPECT_EQ(header.p2.tidalCorrectionCorrectionData.size(), 2u);
    // The project name and the P1 list show that P2 records do not spill into other parts of the
    // header.
    EXPECT_TRUE(header.hc.projectName.empty());
    EXPECT_TRUE(header.p1.preplotLineDetails.empty());

    // Skipped entries stay behind; a trailing list has entry 0 only.
    auto receivers = PxGeneratedTest::readLine(lines[98 - 87], 2);
    // The sample has two receivers, and both went into the list in the loop above. With entry 0
    // skipped, this transfer adds the second one alone: 2 + 1 = 3.
    receivers->setEntrySkipped(0);
    receivers->transfer(header);
    // An ASSERT, because the next line reads index 2 and must not run on a shorter list.
    ASSERT_EQ(header.p2.receiver_StreamermountedPreplotLine_PointPositionRecord.size(), 3u);
    EXPECT_EQ(header.p2.receiver_StreamermountedPreplotLine_PointPositionRecord[2].streamerReferenceNumber, 2);
    auto observation =
        PxGeneratedTest::readLine("H2,5,4,0,1,,1,101,Range A-B,1,,,,,,1,1,1,,,1.0,0.0,0.0,0.5,,3,1;;A;1,2;;B;1,3;;C;1", 2);
    // Three definitions still make one entity, entry 0, so skipping index 2 holds nothing back.
    // The transfer adds one to the definition from the loop, which gives two.
    observation->setEntrySkipped(2);
    observation->transfer(header);
    EXPECT_EQ(header.p2.observationDefinition.size(), 2u);
    // Now the one entity is skipped, and a second transfer of the same record adds nothing: the
    // length stays at two.
    observation->setEntrySkipped(0);
    observation->transfer(header);
    EXPECT_EQ(header.p2.observationDefinition.size(), 2u);
}

}  // namespace PxRecordP2TablesTest
