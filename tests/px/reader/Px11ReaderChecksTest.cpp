// The position and relation checks as the reader runs them, on the
// set-up's reference EPSG database, with positions from PROJ's cs2cs.

#include "ReaderTestSupport.h"

#include "epsg/builtin/EPSG_DB_Populator.h"
#include "epsg/db/EPSGDataPaths.h"
#include "foundation/AppDefinitions.h"
#include "foundation/StreamWriter.h"
#include "px/header/Px11Export.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

using namespace PxReaderTest;

namespace {

std::string databasesFolder()
{
    static const std::string folder = [] {
        Domain::EPSG::installBuiltInRowsPopulator();
        const std::string dir = App::defaultDatabasesDir();
        std::error_code ec;
        return std::filesystem::is_regular_file(Domain::EPSG::referenceDBPath(dir), ec) ? dir : std::string();
    }();
    return folder;
}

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

std::string p1Line(int point, double easting, double northing, double lat, double lon)
{
    char text[400];
    std::snprintf(text, sizeof text,
                  "P1,1,L1001,PL1001,%d,%d,1,1234.5,1,V1,1,,%.2f,%.2f,,%.9f,%.9f,,,,,,,,,,", point, point, easting,
                  northing, lat, lon);
    return text;
}


}  // namespace

// ED50 / UTM 31N positions (CRS A) with ED50 positions (CRS B) from cs2cs:
// no entry; a latitude 1e-7 degree off: one entry, for that record only.
TEST(Px11ReaderChecks, P1PositionsAgainstCs2cs)
{
    if (databasesFolder().empty())
        GTEST_SKIP() << "no reference EPSG database in the databases folder";
    std::vector<std::string> lines = dataFileLines("px/ed50_utm31_rev20.p111");
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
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
    Domain::Px11CheckSwitches switches = noChecks();
    switches.checkP1Positions = true;
    TestSupport::TempFolder folder;
    RecordingObserver observer;
    Domain::Px11Reader reader(folder.file("p.p111", joinLines(lines)), switches, databasesFolder(), &observer);
    runToEnd(reader);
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
    std::vector<std::string> lines = dataFileLines("px/ed50_utm31_rev20.p111");
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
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
    Domain::Px11CheckSwitches switches = noChecks();
    switches.checkP1Positions = true;
    TestSupport::TempFolder folder;
    RecordingObserver observer;
    Domain::Px11Reader reader(folder.file("f.p111", joinLines(lines)), switches, databasesFolder(), &observer);
    runToEnd(reader);
    ASSERT_EQ(observer.errorEntries.size(), 1u);
    EXPECT_EQ(observer.errorEntries.front().lineNumber, static_cast<std::int32_t>(first));
    ASSERT_EQ(observer.errorEntries.front().errors.size(), 1u);
    EXPECT_EQ(observer.errorEntries.front().errors.front().text.rfind(
                  "P1 position coordinates:  Checking CRS A to CRS B: ", 0),
              0u)
        << observer.errorEntries.front().errors.front().text;
}
