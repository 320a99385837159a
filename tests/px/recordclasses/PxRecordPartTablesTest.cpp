// The record classes of kinds 1 to 63 read from line texts, one table per
// family: (revision, line) -> kind, status, entities, members, warning and
// the blank mandatory fields reported.

#include "RecordCases.h"

#include "px/records/PxRecord.h"

#include <gtest/gtest.h>

namespace {

using PxGeneratedTest::RecordCase;
using PxGeneratedTest::runCases;
// Short names keep each table row on a line or two. ST_OK also covers rows with reported blanks or
// a label warning: "HC,0,4,0,Client," ends in an empty field 6 and is still ST_OK, with 6 in the
// list of blanks.
constexpr int ST_OK = Domain::PX_STATUS_OK;
// The line stops before its last expected field. The entity is still built from what was read.
// This status wins over a field fault: in the 1.1 compound CRS row "WGS 84" lands in the integer
// code field, yet the expected status is ST_FEW.
constexpr int ST_FEW = Domain::PX_STATUS_TOO_FEW_FIELDS;
// More fields than the record takes in that revision, as with "extra" after the client name. The
// entity is still expected, with the fields before the surplus one read as usual.
constexpr int ST_MANY = Domain::PX_STATUS_TOO_MANY_FIELDS;
// A field is present but cannot be read, or holds a character that is not accepted, such as a tab
// in a comment. Reading goes on after it: with "abc" as the western longitude, the eastern one
// still gives 3.5.
constexpr int ST_FIELD = Domain::PX_STATUS_FIELD_FAULT;
// Text of a number member without a value: the smallest 32-bit signed integer. Number members that
// are not integers, such as offsets and epochs, show the same text. Dates without a value show "0"
// and text members show an empty string, so pick the expected text by the member's type.
const std::string NONE_INT = "-2147483648";

// Kinds 1 to 5. The revision takes part in choosing the kind: a CC line is kind 4 in 2.0 when its
// three numbers are 0 and kind 3 otherwise, but kind 5 in 1.0 and 1.1 whatever the numbers are.
TEST(PxRecordPartTables, IdentificationAndComments)
{
    // Revisions 0, 1 and 2 stand for 1.0, 1.1 and 2.0. A member entry is entity index from 0,
    // member name, expected text; reported fields count from 1, so a line of eight fields lacks
    // field 9. Dates are day counts (2024:05:17 is 45429) and times are fractions of a day (37230
    // s / 86400). A \x escape takes in all hex digits that follow it, so the character after one
    // must not be 0-9 or a-f; here "r" and "," end it.
    runCases({
        {2, "IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,golden.p111,ZELK Limited", 1, ST_OK, 1,
         {{0, "Format Code", "1"}, {0, "Format Version Number", "2"}, {0, "Date File Written", "45429"},
          {0, "Time File Written", PxGeneratedTest::numberText((10 * 3600 + 20 * 60 + 30) / 86400.0)},
          {0, "Prepared By", "ZELK Limited"}}},
        {1, "OGP,OGP P1,1&2,1.1,1,2024:05:17,10:20:30,f.p111,Me", 2, ST_OK, 1, {{0, "Format Code", "1&2"}}},
        {1, "OGP,OGP P1,1&2,1.1,1,2024:05:17,10:20:30,f.p111", 2, ST_FEW, 1, {}, false, {9}},
        // A comment is the rest of the line: its commas stay in it.
        {2, "CC,1,2,3,a, b, c", 3, ST_OK, 1,
         {{0, "ijk", "1"}, {0, "jk", "2"}, {0, "k", "3"}, {0, "Comment", "a, b, c"}}},
        {2, "CC,1,0,0,note", 3, ST_OK, 1, {{0, "ijk", "1"}, {0, "jk", "0"}, {0, "k", "0"}, {0, "Comment", "note"}}},
        {2, "CC,0,0,0,a, b, c", 4, ST_OK, 1, {{0, "Comment", "a, b, c"}}},
        {2, "CC,0,0,0,  Z\xC3\xBCrich: 3 & 4; more  ", 4, ST_OK, 1, {{0, "Comment", "Z\xC3\xBCrich: 3 & 4; more"}}},
        {2, "CC,0,0,0,", 4, ST_OK, 1, {{0, "Comment", ""}}},
        // Taken from the line's cut: blanks at the edges of the fields
        // before it, a line end, a control byte before the comment.
        {2, "CC, 1 ,2 , 3 ,  a, b  \r\n", 3, ST_OK, 1,
         {{0, "ijk", "1"}, {0, "jk", "2"}, {0, "k", "3"}, {0, "Comment", "a, b"}}},
        {2, "CC,1,2,3\x01,a, b", 3, ST_FIELD, 1, {{0, "Comment", "a, b"}}},
        {2, "CC,0,0,0,   ", 4, ST_OK, 1, {{0, "Comment", ""}}},
        {2, "CC,0,0,0,tab\there", 4, ST_FIELD, 1},
        {1, "CC,1,0,0,old note, more", 5, ST_OK, 1, {{0, "Comment", "old note, more"}}},
        {0, "CC,0,0,0,anything", 5, ST_OK, 1, {{0, "Comment", "anything"}}},
        {2, "CC,a,0,0,x", 3, ST_FIELD, 1, {{0, "ijk", NONE_INT}, {0, "Comment", "x"}}},
        // A character of two bytes before the comment: the rest of the line
        // starts after the line's own commas.
        {2, "CC,\xC3\xBC,0,0, a, b ", 3, ST_FIELD, 1, {{0, "ijk", NONE_INT}, {0, "Comment", "a, b"}}},
    });
}

// Kinds 6 to 15. Field 5 holds a fixed description that is compared without regard to case:
// "positioning CONTRACTOR" passes without a warning, while "Geophysical" sets one. The warning
// leaves the status at ST_OK and the text as it was read.
TEST(PxRecordPartTables, ProjectAndSurvey)
{
    // Number members are printed from their value, so version "1.0" is expected as "1". Lists
    // joined with "&", such as 826&578, stay one text. The blank end date of the project is
    // accepted and not reported, unlike the blank client name.
    runCases({
        {2, "HC,0,0,0,File Version History,1,First issue,All lines,,1.0,2024:05:17,ZELK,None", 6, ST_OK, 1,
         {{0, "Version Identifier", "1"}, {0, "File Purpose", ""}, {0, "Version Number", "1"}}},
        {1, "HC,0,1,0,Project Name,NS-24,golden,2024:05:17,", 7, ST_OK, 1,
         {{0, "Project name", "golden"}, {0, "End Date of Project", "0"}}},
        {2, "HC,0,2,0,Survey Description,3D,Parallel,North Sea,826&578,GB", 8, ST_OK, 1,
         {{0, "Numeric Country Codes", "826&578"}, {0, "Text Country Codes", "GB"}}},
        {2, "HC,0,2,0,Survey Description,3D,Parallel,North Sea,826,GB&NO", 8, ST_OK, 1,
         {{0, "Text Country Codes", "GB&NO"}}},
        {0, "HC,0,3,0,Geographic Extent,abc,3.5,52.0,56.0", 9, ST_FIELD, 1,
         {{0, "Bounding Box Westernmost Longitude", "-2147483648"},
          {0, "Bounding Box Easternmost Longitude", "3.5"}}},
        {2, "HC,0,4,0,Client,ACME,extra", 10, ST_MANY, 1},
        {2, "HC,0,4,0,Client,", 10, ST_OK, 1, {}, false, {6}},
        {2, "HC,0,5,0,Geophysical,Seismic Ltd", 11, ST_OK, 1, {{0, "FixedDescription", "Geophysical"}}, true},
        {2, "HC,0,6,0,positioning CONTRACTOR,Positions Ltd", 12, ST_OK, 1},
        {2, "HC,0,7,0,Position Processing Contractor,Processing Ltd", 13, ST_OK, 1},
        {2, "HC,0,8,0,Preplot Producer,Preplots Ltd", 14, ST_OK, 1,
         {{0, "Preplot Producer Contractor/Company Name", "Preplots Ltd"}}},
        {2, "HC,0,9,0,Bin Grid Producer,Grids Ltd", 15, ST_OK, 1},
    });
}

// Kinds 16 to 20. The two example records end in a group of fields that may repeat. Each repeat
// gives one entity, and the fields before the group are copied into all of them, so the entity
// count follows from the length of the line.
TEST(PxRecordPartTables, UnitsAndTime)
{
    // In the unit example, entity i takes its unit from field 7 + 2i and its value from field 8 +
    // 2i. Ending at field 11 therefore leaves entity 2 with unit 4 and no field 12, which is
    // reported. A line with no pair still gives one entity. The values stay text, so "1.0" is not
    // shortened to "1". The time reference line is repeated with the three revisions because the
    // unit code is checked for 2.0.
    runCases({
        {2, "HC,1,0,0,Reference Systems Summary,4,0,3,2", 16, ST_OK, 1,
         {{0, "Number of Coordinate Reference Systems defined", "3"}}},
        // A base unit: fields 10 to 14 blank.
        {2, "HC,1,1,0,Unit of Measure,1,metre,length,2,,,,,,metre,9001,EPSG,10.076,9001", 17, ST_OK, 1,
         {{0, "Base Unit Number", NONE_INT}, {0, "Conversion Factor A", "-2147483648"},
          {0, "Conversion Factor D", "-2147483648"}, {0, "Source Unit Code", "9001"}}},
        {2, "HC,1,1,0,Unit of Measure,1,metre,length,2,,,,,,metre,9001,EPSG,10.076,", 17, ST_OK, 1, {}, false, {19}},
        // Three pairs: three entries with the same example number.
        {2, "HC,1,1,1,Example Unit Conversion,1,3,1.0,2,0.0174,4,1", 18, ST_OK, 3,
         {{0, "Example number", "1"}, {1, "Example number", "1"}, {2, "Example number", "1"},
          {0, "Unit Number", "3"}, {0, "Value", "1.0"}, {1, "Unit Number", "2"}, {1, "Value", "0.0174"},
          {2, "Unit Number", "4"}, {2, "Value", "1"}}},
        // The last pair is not whole: read with an empty value.
        {2, "HC,1,1,1,Example Unit Conversion,1,3,1.0,2,0.0174,4", 18, ST_FEW, 3,
         {{2, "Unit Number", "4"}, {2, "Value", ""}}, false, {12}},
        // No pair: the group members keep their no-values.
        {2, "HC,1,1,1,Example Unit Conversion,1", 18, ST_FEW, 1,
         {{0, "Example number", "1"}, {0, "Unit Number", NONE_INT}, {0, "Value", ""}}},
        {0, "HC,1,2,0,Time Reference System,1,1,0.0,UTC,0,,5", 19, ST_OK, 1, {{0, "Reference Date", "0"}}},
        {1, "HC,1,2,0,Time Reference System,1,1,0.0,UTC,0,,5", 19, ST_OK, 1, {{0, "Reference Date", "0"}}},
        {2, "HC,1,2,0,Time Reference System,1,1,0.0,UTC,0,,5", 19, ST_OK, 1,
         {{0, "Reference Date", "0"}, {0, "Unit Code", "5"}}},
        {2, "HC,1,2,1,Example Time Conversion,1,1,2024:05:17", 20, ST_OK, 1,
         {{0, "TRS Number", "1"}, {0, "Time Value", "2024:05:17"}}},
        {2, "HC,1,2,1,Example Time Conversion,1,1,,2,5", 20, ST_OK, 2, {{1, "TRS Number", "2"}}, false, {8}},
    });
}

// Kinds 21 to 25. A blank EPSG code is accepted for a local CRS and not reported. A CRS number may
// be a list, "1&2", and is then kept as text.
TEST(PxRecordPartTables, CRSIdentification)
{
    // The compound horizontal rows read the same line shapes under different revisions. "3,1,WGS
    // 84" fills fields 6 to 8: in 1.0 field 8 is the name and the line is complete, while in 1.1
    // field 8 is the code, which stays without a value, and the name in field 9 is missing.
    runCases({
        {2, "HC,1,3,0,CRS Number/EPSG Code/Name/Source,3,4326,WGS 84,10.076,2022:08:31,EPSG,", 21, ST_OK, 1,
         {{0, "CRS Number", "3"}, {0, "EPSG CRS Code", "4326"}, {0, "CRS Name", "WGS 84"}}},
        {2, "HC,1,3,0,CRS Number/EPSG Code/Name/Source,3,,Local,,,,", 21, ST_OK, 1},
        {2, "HC,1,3,1,File Version,1&2,3", 22, ST_OK, 1,
         {{0, "CRS Number", "1&2"}, {0, "Version Identifier", "3"}}},
        {0, "HC,1,4,0,CRS Number/EPSG Code/Type/Name,5,23031,1,Projected 2D,ED50 / UTM zone 31N", 23, ST_OK, 1,
         {{0, "CRS Type Code", "1"}, {0, "CRS Name", "ED50 / UTM zone 31N"}}},
        {2, "HC,1,4,1,Compound Horizontal CRS,3,1,4326,WGS 84", 24, ST_OK, 1,
         {{0, "Compound CRS Number", "3"}, {0, "Horizontal CRS Number", "1"},
          {0, "EPSG Horizontal CRS Code", "4326"}, {0, "Horizontal CRS Name", "WGS 84"}}},
        // 1.0 has no EPSG code: field 8 is the name, field 9 one too many.
        {0, "HC,1,4,1,Compound Horizontal CRS,3,1,4326,WGS 84", 24, ST_MANY, 1,
         {{0, "Horizontal CRS Name", "4326"}, {0, "EPSG Horizontal CRS Code", NONE_INT}}},
        {0, "HC,1,4,1,Compound Horizontal CRS,3,1,WGS 84", 24, ST_OK, 1, {{0, "Horizontal CRS Name", "WGS 84"}}},
        {1, "HC,1,4,1,Compound Horizontal CRS,3,1,WGS 84", 24, ST_FEW, 1,
         {{0, "EPSG Horizontal CRS Code", NONE_INT}, {0, "Horizontal CRS Name", ""}}, false, {9}},
        {2, "HC,1,4,2,Compound Vertical CRS,3,2,5715,MSL depth", 25, ST_OK, 1,
         {{0, "Vertical CRS Number", "2"}, {0, "Vertical CRS Name", "MSL depth"}}},
    });
}

TEST(PxRecordPartTables, DatumAndEllipsoid)
{
    // The four 2.0 datum rows cover both labels with and without an epoch; the two mismatches
    // warn. Older revisions have shorter lines: the 1.1 datum row ends at field 9 and the 1.0 row
    // at field 8, both complete, and the later members keep their no-values. 2000:01:01 is day
    // 36526 in the same day count as the file date. The axis length is a number, "6378388.0"
    // becoming "6378388", but the Greenwich longitude stays text, "0.0".
    runCases({
        {2, "HC,1,4,3,Base CRS Details,2,1,4230,ED50", 26, ST_OK, 1,
         {{0, "CRS Number", "2"}, {0, "Base CRS Number", "1"}, {0, "Base CRS Name", "ED50"}}},
        // 1.0 and 1.1 expect "Base Geographic CRS".
        {1, "HC,1,4,3,Base CRS Details,2,1,4230,ED50", 26, ST_OK, 1, {}, true},
        {0, "HC,1,4,3,Base Geographic CRS,2,1,4230", 26, ST_OK, 1, {{0, "Base CRS Name", ""}}},
        // "Dynamic Geodetic Datum" is expected in 2.0 when the frame reference epoch is given.
        {2, "HC,1,4,4,Dynamic Geodetic Datum,1,1309,WGS 84 (G1762),,,2010.5", 27, ST_OK, 1,
         {{0, "Frame Reference Epoch", "2010.5"}}},
        {2, "HC,1,4,4,Dynamic Geodetic Datum,1,1309,WGS 84 (G1762),,,", 27, ST_OK, 1,
         {{0, "Frame Reference Epoch", "-2147483648"}}, true},
        {2, "HC,1,4,4,Geodetic Datum,1,1309,WGS 84 (G1762),,,2010.5", 27, ST_OK, 1, {}, true},
        {2, "HC,1,4,4,Geodetic Datum,1,6230,European Datum 1950,,,", 27, ST_OK, 1},
        {1, "HC,1,4,4,Geodetic Datum,1,6230,European Datum 1950,2000:01:01", 27, ST_OK, 1,
         {{0, "Realization Epoch", "36526"}, {0, "Publication Date", "0"},
          {0, "Frame Reference Epoch", "-2147483648"}}},
        {0, "HC,1,4,4,Geodetic Datum,1,6230,European Datum 1950", 27, ST_OK, 1,
         {{0, "Realization Epoch", "0"}, {0, "Frame Reference Epoch", "-2147483648"}}},
        {2, "HC,1,4,5,Prime Meridian,1,8901,Greenwich,0.0,3,degree", 28, ST_OK, 1,
         {{0, "Greenwich Longitude", "0.0"}}},
        {2, "HC,1,4,6,Ellipsoid,1,7022,International 1924,6378388.0,1,metre,297.0", 29, ST_OK, 1,
         {{0, "Semi-major axis (a)", "6378388"}, {0, "Inverse flattening (1/f)", "297"}}},
        {2, "HC,1,4,7,Vertical Datum,4,5100,Mean Sea Level", 30, ST_OK, 1},
        {2, "HC,1,4,8,Engineering Datum,5,,Local", 31, ST_OK, 1, {{0, "EPSG Datum Code", NONE_INT}}},
    });
}

// Kinds 32 to 36. For some of these records field 5 is not a fixed label but data: the parameter
// name of kind 34 and the axis number at the end of the kind 36 description.
TEST(PxRecordPartTables, ProjectionAndAxes)
{
    // In 2.0 "Map Projection" and "Conversion" are both accepted, but the joined wording
    // "Projection or Conversion" warns. A colon inside a parameter name is a field fault.
    // "COORDINATE SYSTEM AXIS 3" gives coordinate order 3, again without regard to case; a
    // description without the number warns and keeps ST_OK.
    runCases({
        {2, "HC,1,5,0,Map Projection,2,16031,UTM zone 31N", 32, ST_OK, 1},
        {2, "HC,1,5,0,Conversion,2,16031,UTM zone 31N", 32, ST_OK, 1},
        {2, "HC,1,5,0,Projection or Conversion,2,16031,UTM zone 31N", 32, ST_OK, 1, {}, true},
        {2, "HC,1,5,1,Conversion Method,2,9807,Transverse Mercator,5", 33, ST_OK, 1},
        {2, "HC,1,5,1,Projection or Conversion Method,2,9807,Transverse Mercator,5", 33, ST_OK, 1, {}, true},
        {2, "HC,1,5,2,Latitude of natural origin,2,8801,0.0,3,degree", 34, ST_OK, 1,
         {{0, "Parameter Name", "Latitude of natural origin"}, {0, "Parameter Value", "0.0"}}},
        {2, "HC,1,5,2,Scale: factor,2,8805,0.9996,4,unity", 34, ST_FIELD, 1},
        {2, "HC,1,6,0,Coordinate System,2,4400,Cartesian 2D CS,2,Cartesian,2", 35, ST_OK, 1,
         {{0, "Dimension", "2"}}},
        {2, "HC,1,6,1,COORDINATE SYSTEM AXIS 3,2,3,115,Ellipsoidal height,up,h,1,metre", 36, ST_OK, 1,
         {{0, "Coordinate Order", "3"}, {0, "Axis Name", "Ellipsoidal height"}}},
        {2, "HC,1,6,1,Coordinate Axis,2,1,1,Easting,east,E,1,metre", 36, ST_OK, 1, {}, true},
    });
}

// Kinds 37 to 44. Example points repeat in groups, four fields each in kind 43 and five in kind
// 44, where a coordinate epoch closes the group. The point name stands before the groups and is
// shared by the entities.
TEST(PxRecordPartTables, TransformationsAndExamplePoints)
{
    // In kind 43 the first group is fields 8 to 11 and the second 12 to 15. The line ending at
    // field 13 lacks both 14 and 15, but 14 alone is reported, since coordinate 3 may be blank. In
    // kind 44 the second group starts at field 13, so its blank epoch is field 17 and reads as no
    // value.
    runCases({
        {2, "HC,1,7,0,Transformation Number/EPSG Code/Name/Source,1,,Local shift,,,,", 37, ST_OK, 1},
        {2, "HC,1,8,0,Transformation Number/EPSG Code/Name,1,1133,ED50 to WGS 84 (1),10.0", 38, ST_OK, 1,
         {{0, "Transformation Accuracy", "10.0"}}},
        {2, "HC,1,8,1,Source CRS/Target CRS/Version,1,1,4230,ED50,3,4326,WGS 84,", 39, ST_OK, 1,
         {{0, "Target CRS Name", "WGS 84"}}},
        {2, "HC,1,8,2,Transformation Method Details,1,9603,Geocentric translations,1,3", 40, ST_OK, 1, {}, true},
        // The file name is only text; nothing opens it.
        {2, "HC,1,8,3,Latitude difference file,2,8657,../../etc/passwd,0", 41, ST_OK, 1,
         {{0, "Parameter File Name", "../../etc/passwd"}}},
        {2, "HC,1,8,4,X-axis translation,1,8605,-87.0,1,metre,1", 42, ST_OK, 1,
         {{0, "Parameter Name", "X-axis translation"}, {0, "Parameter Value", "-87.0"}}},
        {2, "HC,1,9,0,Example Point Conversion,1,p,2,500000.0,6000000.0,", 43, ST_OK, 1,
         {{0, "CRS Number", "2"}, {0, "Coordinate 3", ""}}},
        {2, "HC,1,9,0,Example Point Conversion,1,p,2,500000.0,6000000.0,,1,54.1,3.0,", 43, ST_OK, 2,
         {{0, "Point Name", "p"}, {1, "Point Name", "p"}, {1, "CRS Number", "1"}, {1, "Coordinate 1", "54.1"},
          {1, "Coordinate 2", "3.0"}}},
        {2, "HC,1,9,0,Example Point Conversion,1,p,2,500000.0,6000000.0,,1,54.1", 43, ST_FEW, 2,
         {{1, "CRS Number", "1"}, {1, "Coordinate 1", "54.1"}, {1, "Coordinate 2", ""}, {1, "Coordinate 3", ""}},
         false, {14}},
        {2, "HC,1,9,0,Example Point Conversion,1,p,2,,6000000.0,", 43, ST_OK, 1, {}, false, {9}},
        // Ends before the group: the group members keep their no-values.
        {2, "HC,1,9,0,Example Point Conversion,1,p", 43, ST_FEW, 1, {{0, "CRS Number", NONE_INT}}},
        {2, "HC,1,9,1,Example Point Conversion,1,p,2,500000.0,6000000.0,,2010.5,3,1.0,2.0,,", 44, ST_OK, 2,
         {{0, "Coordinate Epoch", "2010.5"}, {1, "CRS Number", "3"}, {1, "Coordinate Epoch", "-2147483648"}}},
    });
}

// Kinds 45 to 51. The system name, and the names of attributes and receivers, stand in field 5,
// where other records have a fixed description, so free text there is no reason for a warning.
TEST(PxRecordPartTables, SurveyConfiguration)
{
    // The extension field definitions are the rest of the line from field 11, kept as one text
    // with its commas and its empty entry. The count in field 10 does not cut them: it says 2
    // while three definitions are kept. For receivers, 2.0 puts a type code in field 8 and moves
    // type and model to 9 and 10; the 1.1 line read as 2.0 thus shows "HG-1" as the type and lacks
    // field 10.
    runCases({
        {2, "HC,2,0,0,Survey Configuration,1,0,2,1,metre", 45, ST_OK, 1},
        {2, "HC,2,0,0,SURVEY CONFIGURATION,1,0,2,1,metre", 45, ST_OK, 1},
        {2, "HC,2,0,0,Survey Configuration Information,1,0,2,1,metre", 45, ST_OK, 1, {}, true},
        {2, "HC,2,1,0,Navigation,1,Integrated,NavPro,1.2,2024:01:02", 46, ST_OK, 1,
         {{0, "System Name", "Navigation"}}},
        {1, "HC,2,1,1,Serial,1,1,,,", 47, ST_OK, 1, {{0, "Attribute Value", ""}}},
        {2, "HC,2,1,2,Gun pressure,1,,3,analogue,,1,,", 48, ST_OK, 1, {{0, "Group Number", NONE_INT}}},
        {2, "HC,2,1,3,Attribute Record Type Definition,1,2,1,1,0", 49, ST_OK, 1,
         {{0, "Record Extension Field Definition", ""}}},
        {2, "HC,2,1,3,Attribute Record Type Definition,1,2,1,1,2,1;;Depth;1,2;;Speed;1,,4;;Heading;3", 49, ST_OK, 1,
         {{0, "Number of Record Extension Fields Recorded per Record", "2"},
          {0, "Record Extension Field Definition", "1;;Depth;1,2;;Speed;1,,4;;Heading;3"}}},
        {2, "HC,2,1,3,Attribute Record Type Definition,1,2,1,1", 49, ST_FEW, 1, {}, false, {10}},
        {1, "HC,2,2,0,Hydrophone group,1,HG,Hydrophone,HG-1", 50, ST_OK, 1,
         {{0, "Receiver Type Reference Code", NONE_INT}, {0, "Receiver Type", "Hydrophone"},
          {0, "Receiver Model Details", "HG-1"}}},
        {2, "HC,2,2,0,Hydrophone group,1,HG,Hydrophone,HG-1", 50, ST_FEW, 1,
         {{0, "Receiver Type Reference Code", NONE_INT}, {0, "Receiver Type", "HG-1"},
          {0, "Receiver Model Details", ""}}, false, {10}},
        {2, "HC,2,2,0,Hydrophone group,1,HG,1,Hydrophone,HG-1", 50, ST_OK, 1,
         {{0, "Receiver Type Reference Code", "1"}, {0, "Receiver Model Details", "HG-1"}}},
        {2, "HC,2,2,1,Sensitivity,1,1,,,", 51, ST_OK, 1},
    });
}

// Kinds 52 and 53. Object and attribute names come from field 5 as free text. References to
// systems and to towing objects are lists, kept as text even when they hold a single number.
TEST(PxRecordPartTables, ObjectSummary)
{
    // The vessel is towed by nothing, so fields 12 to 15 are blank and its offsets have no value,
    // which is accepted without a report. The streamer fills them, and its offset "-50.0" is
    // expected as "-50" because offsets are numbers, while the attribute value "6000" is text.
    runCases({
        {2, "HC,2,3,0,Vessel One,1,V1,1,Vessel,,1&2&5,,,,,Centre of mass,2,0,0", 52, ST_OK, 1,
         {{0, "Systems On This Object", "1&2&5"}, {0, "Towed By Object Ref. Numbers", ""},
          {0, "Across Offset", "-2147483648"}, {0, "Number of Objects Towed By this Object", "2"}}},
        {2, "HC,2,3,0,Streamer 1,2,S1,3,Streamer,,,1,0.0,-50.0,0.0,Head,0,,", 52, ST_OK, 1,
         {{0, "Towed By Object Ref. Numbers", "1"}, {0, "Along Offset", "-50"}}},
        {2, "HC,2,3,1,Length,2,1,6000,1,metre", 53, ST_OK, 1,
         {{0, "Attribute Name", "Length"}, {0, "Attribute Value", "6000"}}},
    });
}

// Kinds 54 to 63. C1 comments are cut like CC ones, with the commas kept. A blank number before
// the comment reads as no value with ST_OK, whereas an unreadable one, as in the CC rows, is a
// field fault.
TEST(PxRecordPartTables, P1Header)
{
    // One receiver group of eleven fields. The leading comma lets it be appended to a line, once
    // or twice, without more punctuation; adding or removing a value here moves the field numbers
    // expected below.
    const std::string group = ",1001,0.0,-100.0,-10.0,1240,0.0,-6300.0,-10.0,240,25.0,1";
    // The receiver group line has seven fields before the first group, so group one is fields 8 to
    // 18 and group two 19 to 29. Adding ",2,0.0" fills 19 and 20 and leaves 21 to 29 to be
    // reported. Fields 6 and 7 are copied into both entities. For kind 63 the count is in field 6
    // in 1.0 but in field 9 in 2.0, and the two blank definitions of the last row are reported as
    // fields 7 and 8.
    runCases({
        {2, "C1,1,0,0,a, b", 54, ST_OK, 1, {{0, "ijk", "1"}, {0, "Comment", "a, b"}}},
        {2, "C1,,0,0,note", 54, ST_OK, 1, {{0, "ijk", NONE_INT}, {0, "Comment", "note"}}},
        {2, "H1,0,0,0,File Contents Description,Preplot,", 55, ST_OK, 1, {{0, "Description", "Preplot"}}},
        {2, "H1,0,1,0,Processing Details,Computed", 56, ST_OK, 1},
        {2, "H1,0,2,0,Vessel name,1,Explorer,,", 57, ST_OK, 1, {{0, "Attribute Name", "Vessel name"}}},
        {2, "H1,1,0,0,Position Record Type Definition,1,2,1,,1,1,0", 58, ST_OK, 1,
         {{0, "Record Extension Field Definition", ""}}},
        {2, "H1,1,0,0,Position Record Type Definition,1,2,1,,1,1,1,1;;Depth;1", 58, ST_OK, 1,
         {{0, "Record Extension Field Definition", "1;;Depth;1"}}},
        {2, "H1,1,0,1,Position Record Quality Definition,1,95.0,,1,3,0", 59, ST_OK, 1},
        {2, "H1,2,0,0,Receiver Record Type Definition,1,4,2,1,,1,1,1,0", 60, ST_OK, 1},
        {2, "H1,2,0,1,Receiver Record Quality Definition,1,95.0,,1,3,0,1;;SNR;4", 61, ST_OK, 1},
        {2, "H1,2,2,0,Receiver Group Definition,1,1" + group, 62, ST_OK, 1,
         {{0, "Distance between centres of receiver groups", "25"}}},
        {2, "H1,2,2,0,Receiver Group Definition,1,1" + group + ",2,0.0", 62, ST_FEW, 2,
         {{1, "Group number of first seismic receiver group in regular section", "2"},
          {1, "Across Offset of centre of first receiver group", "0"},
          {1, "Along Offset of centre of first receiver group", "-2147483648"}},
         false, {21, 22, 23, 24, 25, 26, 27, 28, 29}},
        {2, "H1,2,2,0,Receiver Group Definition,1,1" + group + group, 62, ST_OK, 2,
         {{1, "Streamer reference number", "1"}, {1, "Receiver Type Reference Number", "1"}}},
        // Definitions from field 7 in 1.0, from field 10 in 1.1 and 2.0.
        {0, "H1,3,0,0,Relation Record Definition,3,1;;A;1,2;;B;1,3;;C;1", 63, ST_OK, 1,
         {{0, "Number of Record Extension Fields Recorded Per Position Record", "3"},
          {0, "Record Extension Field Definition", "1;;A;1,2;;B;1,3;;C;1"}, {0, "Record Type Number", NONE_INT}}},
        {2, "H1,3,0,0,Relation Record Definition,1,1,2,0", 63, ST_OK, 1,
         {{0, "Record Type Number", "1"}, {0, "Receiver Record Type Number", "2"},
          {0, "Record Extension Field Definition", ""}}},
        {0, "H1,3,0,0,Relation Record Definition,1,,", 63, ST_OK, 1, {}, false, {7, 8}},
    });
}

}  // namespace
