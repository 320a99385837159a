// The record classes of the P1/11 preplot, perimeter, prediction, edit,
// relation and position records and of every P6/11 record, read from line
// texts: one table per family.

#include "RecordCases.h"

#include "px/recordclasses/PxRecordsTable.h"
#include "px/records/PxRecord.h"

#include <gtest/gtest.h>

namespace {

using PxGeneratedTest::RecordCase;
using PxGeneratedTest::runCases;
// Checks how P1/11 and P6/11 lines turn into records, row by row: a row gives the revision and the
// line, then the kind, status, number of entities and field texts expected. Most lines grow from a
// complete base text to which fields are added or from which they are cut, so too few, exact and
// too many fields stand side by side. For repeating groups the rows also state what a later entity
// shares with the first and what stays empty. One test reads typed members of the record classes
// instead.
constexpr int OK = Domain::PX_STATUS_OK;
constexpr int FEW = Domain::PX_STATUS_TOO_FEW_FIELDS;
constexpr int MANY = Domain::PX_STATUS_TOO_MANY_FIELDS;
// For rows that say nothing about blank fields. The last column otherwise lists field numbers,
// which -1 cannot be, and an empty list would be a statement of its own.
const std::vector<int> UNCHECKED = {-1};
// The smallest 32-bit integer as text, which a number member shows when the line gave it no value;
// a text member shows an empty string then.
const std::string NO_INT = "-2147483648";

std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(PxRecordP1P6Tables, PreplotRecords)
{
    // Ends in a count of 0 and no definitions. The second row appends four definitions to the same
    // text and still expects OK, so the count is not held against the list.
    const std::string h1400 = "H1,4,0,0,Preplot Record Type Definition,1,1,2,2,3D,1,2,1,1,1,3,0";
    const std::string n11 = "N1,1,1,1";
    // Eight fields: the number, three for CRS A, three for CRS B and an empty extension field.
    // With the four of n11 that makes 12 fields for one point and 20 for two.
    const std::string point = ",1001,500000.0,6000000.0,,54.1,3.0,,";
    // Fourteen fields, of which the first receiver takes nine. A further receiver brings six, as
    // CRS B is left out, so two more give 26 fields and three entities.
    const std::string n16 = "N1,6,1,1,1001,1,1,500000.0,6000000.0,,54.1,3.0,,";
    // A trailing comma counts as one more, empty field: the kind 75 line that ends in one has a
    // field too many under revision 1 and is complete under revision 2.
    runCases({
        {2, h1400, 64, OK, 1, {{0, "Record Extension Field Definition", ""}}, false, UNCHECKED},
        {2, h1400 + ",1;;A;1,2;;B;1,3;;C;1,4;;D;1", 64, OK, 1,
         {{0, "Record Extension Field Definition", "1;;A;1,2;;B;1,3;;C;1,4;;D;1"},
          {0, "Physical Position Reference Number", "1"}}, false, UNCHECKED},
        {2, "H1,4,0,1,Preplot spacing,1,1,25.0,1,metre", 65, OK, 1, {{0, "Attribute Name", "Preplot spacing"}},
         false, UNCHECKED},
        {1, "N1,0,1,1,L1001,1001,1240", 75, OK, 1, {{0, "Preplot Line Name", "L1001"}}, false, UNCHECKED},
        {1, "N1,0,1,1,L1001,1001,1240,", 75, MANY, 1, {}, false, UNCHECKED},
        {2, "N1,0,1,1,L1001,1001,1240,", 75, OK, 1, {}, false, UNCHECKED},
        {2, n11 + point, 76, OK, 1, {{0, "Preplot Point Number", "1001"}}, false, UNCHECKED},
        {2, n11 + point + point, 76, OK, 2, {{1, "Segment Number", "1"}, {1, "CRS B Coordinate 1", "54.1"}}, false,
         UNCHECKED},
        {2, n11 + point + ",1002", 76, FEW, 2, {{1, "Preplot Point Number", "1002"}, {1, "CRS A Coordinate 1", ""}},
         false, UNCHECKED},
        // Shorter than the group start: the group members keep their no-values.
        {2, "N1,1,1", 76, FEW, 1, {{0, "Segment Number", NO_INT}, {0, "Preplot Point Number", ""}}, false,
         UNCHECKED},
        {2, "N1,5,1,1,1001,,1002,,1003,", 80, OK, 3, {{2, "Preplot Point Number", "1003"}}, false, UNCHECKED},
        {2, "N1,5,1,1,1001,,1002", 80, FEW, 2, {{1, "Preplot Point Number", "1002"}}, false, UNCHECKED},
        // Further receivers: their own slots, CRS B empty, not the first's.
        {2, n16, 81, OK, 1, {{0, "CRS B Coordinate 1", "54.1"}}, false, UNCHECKED},
        {2, n16 + ",2,2,500012.5,6000000.0,,,3,3,500025.0,6000000.0,,", 81, OK, 3,
         {{1, "Streamer Reference Number", "2"}, {1, "Receiver Group Number", "2"},
          {1, "CRS A Coordinate 1", "500012.5"}, {1, "CRS B Coordinate 1", ""}, {1, "Preplot Point Number", "1001"},
          {2, "Receiver Group Number", "3"}}, false, UNCHECKED},
        {2, n16 + ",2,2,500012.5", 81, FEW, 2, {{1, "CRS A Coordinate 2", ""}, {1, "CRS B Coordinate 2", ""}},
         false, UNCHECKED},
    });
}

TEST(PxRecordP1P6Tables, PerimetersPredictionsAndEdits)
{
    // Nine fields per vertex, repeated without a separator of their own: the reader must cut the
    // line by counting.
    const std::string vertex = ",1,1,500000.0,6000000.0,,,,,";
    const std::string d1 = "D1,1,1,500000.0,6000000.0";
    const std::string prediction = ",12:00:00,0.5,90.0,10.0,,";
    // Speed and Depth are compared as numbers written anew, so 10.0 is expected as 10, while
    // coordinates keep the text of the line.
    runCases({
        {2, "H1,5,0,0,Survey Perimeter Definition,1,Outline,1,2,1,Full fold,0", 67, OK, 1, {}, false, UNCHECKED},
        {2, "M1,1,1,1" + vertex, 74, OK, 1, {{0, "Point Number", "1"}}, false, UNCHECKED},
        {2, "M1,1,1,1" + vertex + vertex + vertex, 74, OK, 3, {{2, "CRS A Coordinate 1", "500000.0"}}, false,
         UNCHECKED},
        {2, "M1,1,1,1" + vertex + ",2,1,500010.0,", 74, FEW, 2,
         {{1, "Point Number", "2"}, {1, "CRS A Coordinate 1", "500010.0"}, {1, "CRS A Coordinate 2", ""}}, false,
         UNCHECKED},
        {2, "M1,1,1", 74, FEW, 1, {{0, "Point Number", NO_INT}, {0, "CRS A Coordinate 1", ""}}, false, UNCHECKED},
        {2, d1 + prediction, 71, OK, 1, {{0, "Speed", "0.5"}}, false, UNCHECKED},
        {2, d1 + prediction + prediction + prediction, 71, OK, 3, {{2, "Depth", "10"}}, false, UNCHECKED},
        {2, d1 + prediction + ",13:00:00,0.6,91.0", 71, FEW, 2, {{1, "Speed", "0.6"}, {1, "Depth", "-2147483648"}},
         false, UNCHECKED},
        {2, "D1,1,1,500000.0", 71, FEW, 1, {{0, "Speed", "-2147483648"}, {0, "Time", ""}}, false, UNCHECKED},
    });
}

TEST(PxRecordP1P6Tables, PositionRecords)
{
    // Exactly 27 fields, so one more comma is too many and one less too few. Field 12 holds a word
    // to show that its content is dropped: the dummy field reads as empty.
    const std::string p1 =
        "P1,1,L1001,PL1001,1001,1001,1,1234.5,1&2,V1&S1,1,IGNORED,500000.0,6000000.0,,4.5,54.2,,,,,,,,,,";
    const std::string r1 = "R1,1,L1001,PL1001,1001,1001,1,1234.5,9,STR1,1,1,500000.0,6000000.0,,4.5,54.2,,,,,,,,,,";
    // Ten fields against the sixteen of the first receiver in r1: the group number, CRS A and the
    // six quality and additional fields. The three of CRS B and the three of CRS C are left out.
    const std::string receiver = ",2,500012.5,6000000.0,,,,,,,";
    runCases({
        {2, p1, 82, OK, 1,
         {{0, "Object Reference Number", "1&2"}, {0, "Object Short Name", "V1&S1"}, {0, "(Dummy field)", ""},
          {0, "CRS B Coordinate 1", "4.5"}}, false, UNCHECKED},
        {2, p1 + ",", 82, MANY, 1, {}, false, UNCHECKED},
        {2, p1.substr(0, p1.size() - 1), 82, FEW, 1, {}, false, UNCHECKED},
        {2, "S1,1,L1001,PL1001,1001,1001,1,1234.5,1,V1,1,x,500000.0,6000000.0,,4.5,54.2,,,,,,,,,,", 84, OK, 1,
         {{0, "(Dummy field)", ""}}, false, UNCHECKED},
        {2, r1, 83, OK, 1, {{0, "Receiver Group Number", "1"}}, false, UNCHECKED},
        {2, r1 + receiver, 83, OK, 2,
         {{1, "Receiver Group Number", "2"}, {1, "CRS A Coordinate 1", "500012.5"},
          {1, "CRS A Coordinate 2", "6000000.0"}, {1, "CRS B Coordinate 1", ""}, {1, "CRS B Coordinate 2", ""},
          {1, "CRS C Coordinate 1", ""}, {1, "Acquisition Line Name", "L1001"}, {1, "Object Short Name", "STR1"},
          {1, "Record Type Number", "1"}}, false, UNCHECKED},
        {2, r1 + receiver + receiver, 83, OK, 3, {{2, "Receiver Group Number", "2"}}, false, UNCHECKED},
        {2, r1 + ",2,500012.5,6000000.0", 83, FEW, 2, {{1, "CRS A Coordinate 2", "6000000.0"}}, false, UNCHECKED},
    });
}

// Gives the fields different values, so that a member filled from a neighbouring slot shows up.
TEST(PxRecordP1P6Tables, PositionRecordsReadTheirQualityAndAdditionalFields)
{
    // The factory is used directly here, so the record classes are registered first.
    PxGeneratedTest::registerClassesOnce();
    const std::string line = "P1,1,L1,PL1,1,1,1,1234.5,1,V1,1,,1.0,2.0,,3.0,4.0,,5.0,6.0,,0.5,0.4,45.0,0.7,1.5,2.5";
    const std::string r1 = "R1,1,L1,PL1,1,1,1,1234.5,9,S,1,1,1.0,2.0,,3.0,4.0,,5.0,6.0,,0.5,0.4,45.0,0.7,1.5,2.5"
                       ",2,7.0,8.0,,0.9,0.8,10.0,0.6,3.5,4.5";
    const Domain::PxRecordFactory factory(2);
    const auto p1 = factory.createRecord(line, 1);
    // A reference into the record that p1 owns, so p1 has to outlive the checks.
    const auto& entity = dynamic_cast<const Domain::PxRecord_P1&>(*p1).entities()[0];
    EXPECT_EQ(entity.crsCCoordinate1.getText(), "5.0");
    EXPECT_EQ(entity.additionalQualityMeasures.toText(), "1.5");
    EXPECT_EQ(entity.additionalDataFields.toText(), "2.5");
    // Swaps the first letter, which turns the P1 line into an S1 line with the same field values.
    const auto s1 = factory.createRecord("S" + line.substr(1), 1);
    const auto& source = dynamic_cast<const Domain::PxRecord_S1&>(*s1).entities()[0];
    EXPECT_EQ(source.crsCCoordinate1.getText(), "5.0");
    EXPECT_EQ(source.additionalQualityMeasures.toText(), "1.5");
    EXPECT_EQ(source.additionalDataFields.toText(), "2.5");
    const auto r = factory.createRecord(r1, 1);
    const auto& receivers = dynamic_cast<const Domain::PxRecord_R1&>(*r).entities();
    ASSERT_EQ(receivers.size(), 2u);
    EXPECT_EQ(receivers[0].additionalDataFields.toText(), "2.5");
    EXPECT_EQ(receivers[1].crsACoordinate1.getText(), "7.0");
    // The first receiver's CRS B and C are not carried into the next.
    for (const auto* cleared : {&receivers[1].crsBCoordinate1, &receivers[1].crsCCoordinate2}) {
        // Four checks, because empty text alone would also fit a field read as blank: the slot
        // must look as if nothing had been put into it.
        EXPECT_FALSE(cleared->isSet());
        EXPECT_TRUE(cleared->getText().empty());
        EXPECT_FALSE(cleared->hasValue());
        EXPECT_EQ(cleared->getDataType(), 0);
    }
    // Clearing the second receiver's slots must leave the first receiver's values as they were.
    EXPECT_EQ(receivers[0].crsCCoordinate2.getText(), "6.0");
    EXPECT_EQ(receivers[1].errorEllipseHorizontalAzimuth.getText(), "10.0");
    EXPECT_EQ(receivers[1].additionalDataFields.toText(), "4.5");
    EXPECT_EQ(p1->getStatus(), Domain::PX_STATUS_OK);
    EXPECT_EQ(s1->getStatus(), Domain::PX_STATUS_OK);
    EXPECT_EQ(r->getStatus(), Domain::PX_STATUS_OK);
}

TEST(PxRecordP1P6Tables, P6Records)
{
    // Thirteen fields, as many as an M1 line with one vertex. Nine more would be a second vertex
    // there; M6 has no repeating group, so the last row expects too many fields.
    const std::string m6 = "M6,1,1,1,1,1,500000.0,6000000.0,,,,,";
    runCases({
        {2, "C6,1,0,0,Bin grid from survey X, revised", 155, OK, 1,
         {{0, "Comment", "Bin grid from survey X, revised"}}, false, UNCHECKED},
        {2, "H6,0,0,0,File Contents Description,Bin grid,", 156, OK, 1, {}, false, UNCHECKED},
        {1, "H6,0,2,0,Bin size,1,12.5,1,metre", 158, OK, 1, {{0, "Attribute Name", "Bin size"}}, false, UNCHECKED},
        {2, "H6,1,0,0,Bin Node Position Record Definition,1,3,4,1", 159, OK, 1,
         {{0, "Record Extension Field Definition", ""}}, false, UNCHECKED},
        {2, "H6,1,0,0,Bin Node Position Record Definition,1,3,4,1,1;;Fold;0,2;;Offset;1,3;;Azimuth;2", 159, OK, 1,
         {{0, "Record Extension Field Definition", "1;;Fold;0,2;;Offset;1,3;;Azimuth;2"}}, false, UNCHECKED},
        {2, "H6,2,0,0,Survey Perimeter Definition,1,Full fold,1,2,1,Full fold,0", 160, OK, 1,
         {{0, "Record Extension Field Definition", ""}}, false, UNCHECKED},
        {2, "H6,2,0,0,Survey Perimeter Definition,1,Full fold,1,2,1,Full fold,3,1;;A;1,2;;B;1,3;;C;1", 160, OK, 1,
         {{0, "Record Extension Field Definition", "1;;A;1,2;;B;1,3;;C;1"}}, false, UNCHECKED},
        {2, "H6,3,0,0,Bin width,1,3,12.5,1,metre", 161, OK, 1, {}, false, UNCHECKED},
        {2, "B6,1,1,1001,2001,500000.0,6000000.0,54.1,3.0,", 162, OK, 1, {}, false, UNCHECKED},
        {2, m6, 163, OK, 1, {{0, "Point Number", "1"}}, false, UNCHECKED},
        {2, m6 + repeated(",", 9), 163, MANY, 1, {}, false, UNCHECKED},
    });
}

}  // namespace
