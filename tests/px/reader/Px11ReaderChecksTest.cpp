// The position and relation checks as the reader runs them, on the
// set-up's reference EPSG database, with positions from PROJ's cs2cs.

#include "ReaderTestSupport.h"

#include "foundation/StreamWriter.h"
#include "px/header/Px11Export.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

using namespace PxReaderTest;

namespace {

// Latitude and longitude of ED50 for UTM 31N easting and northing, from
// cs2cs; false when cs2cs is missing.
bool cs2csED50(double easting, double northing, double& lat, double& lon)
{
    const std::string tool = TestSupport::systemTool("cs2cs");
    if (tool.empty())
        return false;
    char input[64];
    std::snprintf(input, sizeof input, "%.3f %.3f\n", easting, northing);
    const TestSupport::ToolResult result = TestSupport::runTool({tool, "-f", "%.10f", "EPSG:23031", "EPSG:4230"}, input);
    std::istringstream out(result.out);
    return result.exitCode == 0 && static_cast<bool>(out >> lat >> lon);
}

// A fixture's lines without the empty ones at its end.
std::vector<std::string> fixtureLines(const std::string& relativePath)
{
    std::vector<std::string> lines = dataFileLines(relativePath);
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// The ED50 / UTM 31N P1/11 header the exporter wrote.
std::vector<std::string> ed50Header() { return fixtureLines("px/ed50_utm31_rev20.p111"); }

std::string p1Line(int point, double easting, double northing, double lat, double lon)
{
    char text[400];
    std::snprintf(text, sizeof text,
                  "P1,1,L1001,PL1001,%d,%d,1,1234.5,1,V1,1,,%.2f,%.2f,,%.9f,%.9f,,,,,,,,,,", point, point, easting,
                  northing, lat, lon);
    return text;
}


// Reads the lines as a file with the P1, S1 and R1 position checks on
// (and the source CRS chosen by rank when asked), the other checks off.
void readWithPositionChecks(const std::vector<std::string>& lines, RecordingObserver& observer, bool byRank = false)
{
    Domain::Px11CheckSwitches switches = noChecks();
    switches.checkP1Positions = true;
    switches.rankPositionBaseCRS = byRank;
    TestSupport::TempFolder folder;
    Domain::Px11Reader reader(folder.file("positions.p111", joinLines(lines)), switches, databasesFolder(), &observer);
    runToEnd(reader);
}


// The bin grid fixture with a bin node record type on the projected CRS
// (2) and the bin grid (3), and one on a compound CRS (4) whose
// horizontal part, UTM, is given by a record that waits for the header's
// completion; the nodes are the fixture's example points.
std::vector<std::string> binGridLines(bool compound)
{
    std::vector<std::string> lines = fixtureLines("px/check/bin_grid_p611_rev20.p611");
    std::vector<std::string> crs4 = {
        "HC,1,3,0,CRS Number/EPSG Code/Name/Source,4,,UTM + depth,,,,",
        "HC,1,3,0,CRS Number/EPSG Code/Name/Source,5,5715,MSL depth,10.076,2022:08:31,EPSG,",
        "HC,1,4,0,CRS Number/EPSG Code/Type/Name,4,,7,Compound,UTM + depth",
        "HC,1,4,1,Compound Horizontal CRS,4,2,32631,WGS 84 / UTM zone 31N",
        "HC,1,4,2,Compound Vertical CRS,4,5,5715,MSL depth",
        "HC,1,4,0,CRS Number/EPSG Code/Type/Name,5,5715,5,Vertical,MSL depth",
        "HC,1,4,7,Vertical Datum,5,5100,Mean Sea Level",
        "HC,1,6,0,Coordinate System,5,6498,Vertical CS,5,Vertical,1",
        "HC,1,6,1,Coordinate System Axis 1,5,1,113,Depth,down,D,1,metre",
    };
    if (compound) {
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.rfind("HC,1,7,0", 0) == 0; });
        lines.insert(at, crs4.begin(), crs4.end());
    }
    lines.push_back(std::string("H6,1,0,0,Bin Node Position Record Definition,1,") + (compound ? "4" : "2") + ",3,0");
    lines.push_back("H6,2,0,0,Survey Perimeter Definition,1,Full fold,2,3,1,Data Extent,0");
    return lines;
}

}  // namespace

// ED50 / UTM 31N positions (CRS A) with ED50 positions (CRS B) from cs2cs:
// no entry; a latitude 1e-7 degree off: one entry, for that record only.
TEST(Px11ReaderChecks, P1PositionsAgainstCs2cs)
{
    if (databasesFolder().empty())
        GTEST_SKIP() << "no reference EPSG database in the databases folder";
    std::vector<std::string> lines = ed50Header();
    lines.push_back("H1,1,0,0,Position Record Type Definition,1,2,1,,1,1,0");
    const std::vector<std::pair<double, double>> points = {
        {500000.0, 6000000.0}, {431234.56, 5823456.78}, {612345.67, 6123456.78}};
    std::vector<double> lats;
    std::vector<double> lons;
    for (std::size_t i = 0; i < points.size(); ++i) {
        double lat = 0.0;
        double lon = 0.0;
        if (!cs2csED50(points[i].first, points[i].second, lat, lon))
            GTEST_SKIP() << "cs2cs not available";
        lats.push_back(lat);
        lons.push_back(lon);
        // The second point's latitude 1e-7 degree off.
        lines.push_back(p1Line(1001 + static_cast<int>(i), points[i].first, points[i].second,
                               i == 1 ? lat + 1e-7 : lat, lon));
    }
    RecordingObserver observer;
    readWithPositionChecks(lines, observer);
    ASSERT_EQ(observer.errorEntries.size(), 1u);
    const Domain::PxRecordErrors& entry = observer.errorEntries.front();
    EXPECT_EQ(entry.recordKind, 82);
    EXPECT_EQ(entry.lineNumber, static_cast<std::int32_t>(lines.size()) - 1);
    ASSERT_EQ(entry.errors.size(), 1u);
    // CRS B's 8 decimals of a degree come from the 0.01 m tolerance.
    char expected[400];
    std::snprintf(expected, sizeof expected,
                  "P1 position coordinates:  Checking CRS A to CRS B: conversion results differ:\n"
                  "    value in file:    %.8f , %.8f\n    value calculated: %.8f , %.8f",
                  lats[1] + 1e-7, lons[1], lats[1], lons[1]);
    EXPECT_EQ(entry.errors.front().text, expected);
}

// The headers the builder and the exporter wrote (revisions 1.0, 1.1 and
// 2.0), read with the default switches: nothing reported, and the header
// read back writes the same lines again, so every member came back.
TEST(Px11ReaderChecks, GoldenHeadersRoundTrip)
{
    if (databasesFolder().empty())
        GTEST_SKIP() << "no reference EPSG database in the databases folder";
    for (const auto& [revision, name] :
         {std::pair{0, "ed50_utm31_rev10.p111"}, std::pair{1, "ed50_utm31_rev11.p111"},
          std::pair{2, "ed50_utm31_rev20.p111"}}) {
        SCOPED_TRACE(name);
        std::string bytes = TestSupport::bytesOf(TestSupport::testDataDir() + "/px/" + name);
        // The writer's date and time stand masked in the file.
        const std::size_t masked = bytes.find(",*,*,");
        ASSERT_NE(masked, std::string::npos);
        bytes.replace(masked, 5, ",2024:05:17,10:20:30,");
        TestSupport::TempFolder folder;
        const std::string path = folder.file(name, bytes);
        RecordingObserver observer;
        // A common header alone: the P1/11 records and the extent that a
        // whole file adds are not there.
        Domain::Px11CheckSwitches switches;
        switches.checkMandatoryRecords = false;
        Domain::Px11Reader reader(path, switches, databasesFolder(), &observer);
        runToEnd(reader);
        for (const Reported& r : observer.reported)
            ADD_FAILURE() << "reported line " << r.line << ": " << r.text;
        for (const Domain::PxRecordErrors& e : observer.errorEntries)
            for (const Domain::PxRecordError& error : e.errors)
                ADD_FAILURE() << "line " << e.lineNumber << ": " << error.text;
        EXPECT_EQ(observer.finalStats.formatRevision, revision);

        const std::string again = folder.path("again.p111");
        {
            App::TextStreamWriter out(again);
            const Domain::Px11Export exporter(again, revision);
            ASSERT_TRUE(exporter.writeFileIdentification(out, Domain::Px11FileKind::P1));
            ASSERT_TRUE(exporter.writeHeader(reader.getHeader().hc, out));
            ASSERT_TRUE(exporter.writeP1HeaderGroup(reader.getHeader().p1, out));
            ASSERT_TRUE(exporter.writeComments(reader.getHeader().hc, out));
            ASSERT_TRUE(out.close());
        }
        std::string written = TestSupport::bytesOf(again);
        const std::size_t firstEnd = written.find("\r\n");
        const std::size_t originalEnd = bytes.find("\r\n");
        ASSERT_NE(firstEnd, std::string::npos);
        // The identification line carries the time of writing.
        EXPECT_EQ(written.substr(firstEnd), bytes.substr(originalEnd));
    }
}

// A point that cannot be converted is reported on its own record; the
// records after it on the same conversion are checked afresh and pass.
TEST(Px11ReaderChecks, FailedConversionSpoilsNoLaterRecord)
{
    if (databasesFolder().empty())
        GTEST_SKIP() << "no reference EPSG database in the databases folder";
    std::vector<std::string> lines = ed50Header();
    // CRS A the ED50 geographic CRS, CRS B ED50 / UTM 31N.
    lines.push_back("H1,1,0,0,Position Record Type Definition,1,1,2,,1,1,0");
    double lat = 0.0;
    double lon = 0.0;
    if (!cs2csED50(500000.0, 6000000.0, lat, lon))
        GTEST_SKIP() << "cs2cs not available";
    const std::size_t first = lines.size() + 1;
    char text[400];
    // Latitude beyond the pole: no conversion.
    std::snprintf(text, sizeof text, "P1,1,L1001,PL1001,1001,1001,1,1234.5,1,V1,1,,%.9f,%.9f,,500000.00,6000000.00,,,,,,,,,,",
                  123.0, lon);
    lines.push_back(text);
    for (int i = 0; i < 1000; ++i) {
        std::snprintf(text, sizeof text,
                      "P1,1,L1001,PL1001,%d,%d,1,1234.5,1,V1,1,,%.9f,%.9f,,500000.00,6000000.00,,,,,,,,,,", 1002 + i,
                      1002 + i, lat, lon);
        lines.push_back(text);
    }
    RecordingObserver observer;
    readWithPositionChecks(lines, observer);
    ASSERT_EQ(observer.errorEntries.size(), 1u);
    EXPECT_EQ(observer.errorEntries.front().lineNumber, static_cast<std::int32_t>(first));
    ASSERT_EQ(observer.errorEntries.front().errors.size(), 1u);
    EXPECT_EQ(observer.errorEntries.front().errors.front().text.rfind(
                  "P1 position coordinates:  Checking CRS A to CRS B: ", 0),
              0u)
        << observer.errorEntries.front().errors.front().text;
}

// With the source chosen by rank, a record type whose CRS B the header
// does not define converts from the best of the CRSs it has: ED50 (C)
// ranks above UTM (A), so C is the source and A is checked; the missing
// B is never the source.
TEST(Px11ReaderChecks, SourceByRankIsNeverAMissingCRS)
{
    if (databasesFolder().empty())
        GTEST_SKIP() << "no reference EPSG database in the databases folder";
    std::vector<std::string> lines = ed50Header();
    // CRS A ED50 / UTM 31N, CRS B a number no CRS has, CRS C ED50.
    lines.push_back("H1,1,0,0,Position Record Type Definition,1,2,9,1,1,1,0");
    const std::vector<std::pair<double, double>> points = {{500000.0, 6000000.0}, {431234.56, 5823456.78}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        double lat = 0.0;
        double lon = 0.0;
        if (!cs2csED50(points[i].first, points[i].second, lat, lon))
            GTEST_SKIP() << "cs2cs not available";
        // The second point's easting 0.05 m off.
        char text[400];
        std::snprintf(text, sizeof text, "P1,1,L1001,PL1001,%d,%d,1,1234.5,1,V1,1,,%.2f,%.2f,,,,,%.9f,%.9f,,,,,,,",
                      1001 + static_cast<int>(i), 1001 + static_cast<int>(i),
                      i == 1 ? points[i].first + 0.05 : points[i].first, points[i].second, lat, lon);
        lines.push_back(text);
    }
    RecordingObserver observer;
    readWithPositionChecks(lines, observer, true);
    ASSERT_EQ(observer.errorEntries.size(), 1u);
    EXPECT_EQ(observer.errorEntries.front().lineNumber, static_cast<std::int32_t>(lines.size()));
    ASSERT_EQ(observer.errorEntries.front().errors.size(), 1u);
    EXPECT_EQ(observer.errorEntries.front().errors.front().text.rfind(
                  "P1 position coordinates:  Checking CRS C to CRS A: conversion results differ:", 0),
              0u)
        << observer.errorEntries.front().errors.front().text;
}

// B6 and M6 records of a P6/11 file: each checked as it comes when its
// switch is on, the file never leaving its header.
TEST(Px11ReaderChecks, BinNodeAndPerimeterPositions)
{
    if (databasesFolder().empty())
        GTEST_SKIP() << "no reference EPSG database in the databases folder";
    const std::string node = "B6,1,1,500929.328,5760725.930,,51,41,,";
    const std::string nodeOff = "B6,1,1,500930.328,5760725.930,,51,41,,";
    const std::vector<std::string> perimeter = {
        "M6,1,1,1,1,1,500000.000,5760000.000,,1,1,,", "M6,1,1,1,2,1,500684.040,5761879.385,,1,81,,",
        "M6,1,1,1,3,1,501858.656,5761451.860,,101,81,,", "M6,1,1,1,4,1,501174.616,5759572.475,,101,1,,",
        "M6,1,1,1,1,,500000.000,5760000.000,,1,1,,"};
    std::vector<std::string> perimeterOff = perimeter;
    perimeterOff[2] = "M6,1,1,1,3,1,501858.656,5761452.860,,101,81,,";
    struct Case {
        const char* name;
        std::vector<std::string> records;
        bool b6;
        bool m6;
        std::vector<std::pair<int, std::string>> entries;  // record index, message start
    };
    const Case cases[] = {
        {"B6 on its node", {node}, true, true, {}},
        {"B6 a metre off", {node, nodeOff, node}, true, true, {{1, "B6 position coordinates: "}}},
        {"B6 a metre off, switch 18 off", {nodeOff}, false, true, {}},
        {"M6 on the nodes", perimeter, true, true, {}},
        {"M6 a metre off", perimeterOff, true, true, {{2, "M6 position coordinates: "}}},
        {"M6 a metre off, switch 19 off", perimeterOff, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = binGridLines(false);
        const std::size_t first = lines.size() + 1;
        lines.insert(lines.end(), c.records.begin(), c.records.end());
        Domain::Px11CheckSwitches switches = noChecks();
        switches.checkB6Positions = c.b6;
        switches.checkM6Perimeters = c.m6;
        TestSupport::TempFolder folder;
        RecordingObserver observer;
        Domain::Px11Reader reader(folder.file("g.p611", joinLines(lines)), switches, databasesFolder(), &observer);
        runToEnd(reader);
        EXPECT_TRUE(reader.isInHeader());
        EXPECT_EQ(observer.finalStats.positionDataRecords, static_cast<std::int64_t>(c.records.size()));
        for (const Reported& r : observer.reported)
            if (r.line >= static_cast<std::int32_t>(first))
                ADD_FAILURE() << "reported line " << r.line << ": " << r.text;
        ASSERT_EQ(observer.errorEntries.size(), c.entries.size());
        for (std::size_t k = 0; k < c.entries.size(); ++k) {
            const Domain::PxRecordErrors& entry = observer.errorEntries[k];
            EXPECT_EQ(entry.lineNumber, static_cast<std::int32_t>(first) + c.entries[k].first);
            ASSERT_FALSE(entry.errors.empty());
            EXPECT_EQ(entry.errors.front().text.rfind(c.entries[k].second, 0), 0u) << entry.errors.front().text;
        }
    }
}

// The first B6 check maps the header to EPSG: the records that wait for
// the header's completion, here the horizontal part of the compound CRS
// A, must be in the header by then, or the node cannot be converted.
TEST(Px11ReaderChecks, FirstBinNodeCheckSeesWaitingRecords)
{
    if (databasesFolder().empty())
        GTEST_SKIP() << "no reference EPSG database in the databases folder";
    std::vector<std::string> lines = binGridLines(true);
    lines.push_back("B6,1,1,500929.328,5760725.930,12.5,51,41,,");
    lines.push_back("B6,1,1,500000.000,5760000.000,12.5,1,1,,");
    // A metre off: the nodes are really converted.
    lines.push_back("B6,1,1,500001.000,5760000.000,12.5,1,1,,");
    Domain::Px11CheckSwitches switches = noChecks();
    switches.checkB6Positions = true;
    TestSupport::TempFolder folder;
    RecordingObserver observer;
    Domain::Px11Reader reader(folder.file("c.p611", joinLines(lines)), switches, databasesFolder(), &observer);
    runToEnd(reader);
    for (const Domain::PxRecordErrors& e : observer.errorEntries)
        for (const Domain::PxRecordError& error : e.errors)
            if (e.lineNumber != static_cast<std::int32_t>(lines.size())
                || error.text.rfind("B6 position coordinates:  Checking CRS", 0) != 0)
                ADD_FAILURE() << "line " << e.lineNumber << ": " << error.text;
    EXPECT_EQ(observer.errorEntries.size(), 1u);
    for (const Reported& r : observer.reported)
        if (r.text.rfind("HC,1,4,1", 0) == 0
            || (r.text.rfind("B6", 0) == 0 && r.line != static_cast<std::int32_t>(lines.size())))
            ADD_FAILURE() << "reported line " << r.line << ": " << r.text;
    ASSERT_EQ(reader.getHeader().hc.compoundCRSHorizontalCRSIdentification.size(), 1u);
}

// X1 relation records against the S1 and R1 records read before them,
// whatever the position check switches: the positions are recorded for
// the relation check even when they are not themselves checked.
TEST(Px11ReaderChecks, RelationRecords)
{
    if (databasesFolder().empty())
        GTEST_SKIP() << "no reference EPSG database in the databases folder";
    std::vector<std::string> lines = ed50Header();
    lines.push_back("H1,1,0,0,Position Record Type Definition,1,2,1,,1,1,0");
    lines.push_back("H1,2,0,0,Receiver Record Type Definition,1,1,2,1,,1,1,1,0");
    lines.push_back("H1,3,0,0,Relation Record Definition,1,1,1,0");
    const std::size_t first = lines.size() + 1;
    // Two shot points, the second firing a source of another line with
    // the same point number; receivers 501 and 502.
    const std::vector<std::string> positions = {
        "S1,1,S10,PS10,1001,1001,1,1234.5,3,G1,1,,500000.0,6000000.0,,,,,,,,,,,,,",
        "R1,1,R10,PR10,501,501,1,1234.5,7,STR,1,1,500000.0,6000000.0,,,,,,,,,,,,,",
        "R1,1,R10,PR10,502,502,1,1234.5,7,STR,1,1,500000.0,6000000.0,,,,,,,,,,,,,",
        "S1,1,S20,PS20,1002,1002,1,1234.5,4,G2,1,,500000.0,6000000.0,,,,,,,,,,,,,",
    };
    lines.insert(lines.end(), positions.begin(), positions.end());
    struct Relation {
        const char* line;
        std::vector<std::string> messages;
    };
    const std::vector<Relation> relations = {
        {"X1,0,1,T1,1,1,1,S10,1001,1,3,G1,1,10,1,R10,501,502,1,7,STR,", {}},
        {"X1,1,1,T1,1,1,1,R10,502,1,7,STR,1,10,1,S20,1002,1002,1,4,G2,", {}},
        {"X1,0,1,T1,1,1,1,S10,1001,1,4,G1,1,10,1,R10,501,503,1,7,STR,",
         {"OBJREF given in field 11 Source Ref Number is 4 but OBJREF in matching S1 record is 3",
          "unable to find \"to\" R1 record at acquisition point number 503"}},
        {"X1,1,1,T1,1,1,1,R10,501,1,7,RCV,1,10,1,S10,1001,1002,1,3,G1,",
         {"OBJNAME given in field 12 Receiver Type Short Name is RCV but OBJNAME in matching R1 record is STR",
          "unable to find \"to\" S1 record at acquisition point number 1002"}},
    };
    for (const Relation& r : relations)
        lines.push_back(r.line);
    struct Case {
        const char* name;
        bool positions;
        bool firstOnly;
        bool relations;
    };
    for (const Case& c : {Case{"all on", true, false, true}, Case{"positions off", false, false, true},
                          Case{"first point only", true, true, true}, Case{"relations off", true, false, false}}) {
        SCOPED_TRACE(c.name);
        Domain::Px11CheckSwitches switches = noChecks();
        switches.checkP1Positions = c.positions;
        switches.checkFirstOnly = c.firstOnly;
        switches.checkX1Relations = c.relations;
        TestSupport::TempFolder folder;
        RecordingObserver observer;
        Domain::Px11Reader reader(folder.file("x.p111", joinLines(lines)), switches, databasesFolder(), &observer);
        runToEnd(reader);
        std::vector<std::string> found;
        for (const Domain::PxRecordErrors& e : observer.errorEntries)
            for (const Domain::PxRecordError& error : e.errors)
                // The positions carry no CRS B coordinates: only the
                // relation findings count here.
                if (e.recordKind == 85 || e.recordKind == 86)
                    found.push_back(std::to_string(e.lineNumber) + " " + error.text);
        std::vector<std::string> expected;
        if (c.relations)
            for (std::size_t k = 0; k < relations.size(); ++k)
                for (const std::string& message : relations[k].messages)
                    expected.push_back(std::to_string(first + positions.size() + k) + " " + message);
        EXPECT_EQ(found, expected);
    }
}
