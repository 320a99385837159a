// The px11map tool: a header file in, its findings out, the working
// database it mapped into left in a file.

#include "Px11MappingFixture.h"

#include "support/ToolRun.h"

#include <gtest/gtest.h>

namespace Px11MapToolTest {

using Px11MappingTest::goldenLines;
using Px11MappingTest::MappingDB;
using Px11MappingTest::replaced;

// Ends each line with CRLF, the last one included, so the text written to disk has no unterminated
// final record; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Runs the tool as a separate process three times and tells the outcomes apart by exit code: 0 for
// a header without findings, 1 for a header with findings, 2 when the database file already
// exists.
TEST_F(MappingDB, ToolPrintsFindingsAndKeepsTheDatabase)
{
    TestSupport::TempFolder folder;
    const std::string tool = TestSupport::testPath("px11map-tool");
    const std::string referencePath = reference()->path();

    // The arguments go in the order header file, database to create, reference database. The
    // golden lines are written with their masked date still in place, since only readHeader fills
    // it in.
    const auto golden = TestSupport::runTool(
        {tool, folder.file("golden.p111", joined(goldenLines("20"))), folder.path("golden.db"), referencePath});
    EXPECT_EQ(golden.exitCode, 0) << golden.out << golden.err;
    EXPECT_NE(golden.out.find("CRS 2: EPSG code 23031\n"), std::string::npos) << golden.out;
    EXPECT_NE(golden.out.find("first projected CRS: 23031\n"), std::string::npos) << golden.out;

    std::vector<std::string> lines = goldenLines("20");
    replaced(lines, ",1,metre,length,", ",1,meter,length,");
    // The new CRS record goes in front of the first transformation record. The search has to
    // follow the replacement and feed the insert directly, because inserting invalidates the
    // iterator.
    const auto at = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.rfind("HC,1,7,0", 0) == 0; });
    lines.insert(at, "HC,1,3,0,CRS Number/EPSG Code/Name/Source,5,10305,RGF93 v2b,12.047,2026:01:06,EPSG,");
    const std::string database = folder.path("tampered.db");
    const auto tampered = TestSupport::runTool({tool, folder.file("tampered.p111", joined(lines)), database, referencePath});
    EXPECT_EQ(tampered.exitCode, 1) << tampered.err;
    EXPECT_NE(tampered.out.find("line 9: HC,1,1,0,Unit of Measure"), std::string::npos) << tampered.out;
    EXPECT_NE(tampered.out.find("  level 1: EPSG: Field 7 \"Unit Name\":\n      expected: \"metre\"\n      found:    "
                                "\"meter\"\n"),
              std::string::npos)
        << tampered.out;
    EXPECT_NE(tampered.out.find("  level 2: CRS with EPSG code 10305 not in this dataset version 10.076 (the record "
                                "refers to 12.047)\n"),
              std::string::npos)
        << tampered.out;
    // Findings don't stop the mapping: CRS 10305, which the reference lacks, must still be stored
    // once in the file the tool leaves behind.
    auto written = Domain::EPSG::EPSG_DB::openWorkingDB(database, "", true);
    ASSERT_FALSE(written->hasError());
    EXPECT_EQ(written->connection().executeScalar(
                  "select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_code = 10305"),
              1);

    // An existing file is never overwritten.
    const auto again = TestSupport::runTool({tool, folder.path("tampered.p111"), database, referencePath});
    // This is the same header that gave exit code 1 above, so the change to 2 comes from the
    // existing database and not from the findings.
    EXPECT_EQ(again.exitCode, 2);
}

}  // namespace Px11MapToolTest
