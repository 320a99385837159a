// The px11check tool on every P1/11-family fixture: its report (messages,
// line numbers, findings and counts) equals the checked-in one, so that a
// change of the reader that alters what it reports shows here.

#include "ReaderTestSupport.h"

#include "support/TestPaths.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using PxReaderTest::databasesFolder;

namespace {

struct Case {
    std::string file;  // under the px test data
    std::vector<std::string> options;
    int exitCode;
    bool databases = false;  // checked against the reference EPSG database
};

// The report next to the fixture: FILE.expected, or FILE.databases.expected.
void expectReport(const Case& c)
{
    const std::string folder = TestSupport::testDataDir() + "/px/";
    std::vector<std::string> args = {TestSupport::testPath("px11check-tool"), folder + c.file};
    args.insert(args.end(), c.options.begin(), c.options.end());
    if (c.databases)
        args.insert(args.end(), {"--databases", databasesFolder()});
    const TestSupport::ToolResult result = TestSupport::runTool(args);
    ASSERT_TRUE(result.ran) << c.file;
    EXPECT_EQ(result.exitCode, c.exitCode) << c.file;
    const std::string expected = folder + c.file + (c.databases ? ".databases.expected" : ".expected");
    if (std::getenv("MARVOLEN_WRITE_GOLDEN") != nullptr && result.out != TestSupport::bytesOf(expected))
        std::ofstream(expected, std::ios::binary) << result.out;
    EXPECT_EQ(result.out, TestSupport::bytesOf(expected)) << c.file;
}

// Options and exit codes that differ from the usual: no option, exit 1.
struct Usual {
    std::vector<std::string> options;
    int exitCode = 1;
};

Usual usualFor(const std::string& file, bool databases)
{
    if (file == "check/valid_p111_rev20.p111")
        return {{}, 0};
    if (file == "reader/perimeter.p611" && !databases)
        return {{"--switch", "11=off"}, 1};
    return {};
}

// Every fixture under the px test data, by its path below it, in name order.
// Among them: kept N1 records with faults before and after the first data
// record, an invalid and an unknown line among them (kept_records); kept
// records of the other kinds a header holds compact (kept_kinds): survey
// perimeter positions and preplot line segments, P2/11 preplot single
// positions, 1 to 3 points a record, faults, blanks, extension fields and
// fields past the first 255 bytes; the reader's fuzz seeds.
std::vector<std::string> fixtureNames()
{
    namespace fs = std::filesystem;
    const fs::path folder = TestSupport::testDataDir() + "/px";
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".p111" || ext == ".p211" || ext == ".p611"))
            names.push_back(entry.path().lexically_relative(folder).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void expectReports(bool databases)
{
    const std::vector<std::string> names = fixtureNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const Usual usual = usualFor(name, databases);
        expectReport({name, usual.options, usual.exitCode, databases});
    }
}

}  // namespace

TEST(Px11CheckTool, ReportsEqualExpectedFiles)
{
    expectReports(false);
}

// The same fixtures with the EPSG mapping and the position checks.
TEST(Px11CheckTool, ReportsWithDatabasesEqualExpectedFiles)
{
    if (databasesFolder().empty())
        GTEST_SKIP() << "no reference EPSG database in the databases folder";
    expectReports(true);
}

// A check without the databases says what it could not check, and that
// alone is no fault; with the geodetic and position checks switched off,
// or with the databases, nothing is left unsaid.
TEST(Px11CheckTool, WithoutDatabasesSaysTheGeodeticChecksWereNotMade)
{
    const std::string notice = "Notice: no databases folder was given: the geodetic definitions, example points and "
                               "positions were not checked (--databases FOLDER)\n";
    const std::string file = TestSupport::testDataDir() + "/px/check/valid_p111_rev20.p111";
    const std::string tool = TestSupport::testPath("px11check-tool");
    struct Run {
        std::vector<std::string> options;
        bool told;
    };
    std::vector<Run> runs = {
        {{}, true},
        {{"--switch", "11=off", "--switch", "21=off"}, true},
        {{"--switch", "11=off", "--switch", "17=off", "--switch", "18=off", "--switch", "19=off", "--switch", "21=off"},
         false},
    };
    if (!databasesFolder().empty())
        runs.push_back({{"--databases", databasesFolder()}, false});
    for (const Run& run : runs) {
        std::vector<std::string> args = {tool, file};
        args.insert(args.end(), run.options.begin(), run.options.end());
        const TestSupport::ToolResult r = TestSupport::runTool(args);
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(r.out.ends_with(notice), run.told) << r.out;
        EXPECT_EQ(r.out.find("Notice: no databases") != std::string::npos, run.told) << r.out;
    }
}

TEST(Px11CheckTool, RefusesBadArguments)
{
    const std::string tool = TestSupport::testPath("px11check-tool");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{tool}, {tool, "x.p111", "--switch", "24=on"}, {tool, "x.p111", "--switch", "3=yes"},
          {tool, TestSupport::testDataDir() + "/px/reader/missing.p111"}})
        EXPECT_EQ(TestSupport::runTool(args).exitCode, 2) << args.back();
}

// An input that is no file to read is refused with the reason, at once:
// a pipe is not waited on.
TEST(Px11CheckTool, AnInputThatCannotBeOpenedIsToldWhy)
{
    TestSupport::TempFolder folder;
    std::filesystem::create_directories(folder.path("folder.p111"));
    const std::string fifo = folder.path("fifo.p111");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {folder.path("folder.p111"), "it is a folder"},
        {fifo, "it is a pipe (FIFO)"},
        {"/dev/null", "it is a device"},
        {folder.path("missing.p111"), "it does not exist"},
    };
    for (const auto& [path, reason] : cases) {
        const TestSupport::ToolResult r = TestSupport::runTool({TestSupport::testPath("px11check-tool"), path});
        ASSERT_TRUE(r.ran) << path;
        EXPECT_EQ(r.exitCode, 2) << path;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Unable to open file: " + path + ": " + reason + "\n");
    }
}

TEST(Px11CheckTool, HelpListsEverySwitch)
{
    const TestSupport::ToolResult r = TestSupport::runTool({TestSupport::testPath("px11check-tool"), "--help"});
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("Usage: marvolen_px11check FILE", 0), 0u) << r.out;
    for (int i = 0; i < 24; ++i) {
        std::string number = std::to_string(i);
        number.insert(0, 4 - number.size(), ' ');
        EXPECT_NE(r.out.find("\n" + number + "  "), std::string::npos) << "switch " << i;
    }
    EXPECT_NE(r.out.find("--databases FOLDER"), std::string::npos);
    EXPECT_NE(r.out.find("without it the geodetic definitions, example points and\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Integrity errors"), std::string::npos);
}

TEST(Px11CheckTool, AFileOfAnotherFormatIsToldOnce)
{
    TestSupport::TempFolder folder;
    std::string p190 = "H0100SURVEY AREA            NORTH SEA, BLOCK 3\r\n"
                       "H0200DATE OF SURVEY        2024\r\n";
    for (int i = 0; i < 300; ++i)
        p190 += "S1001             " + std::to_string(1000 + i) + "  5230 0.00N  21500.00E 500000.06000000.0   0.0\r\n";
    const std::string path = folder.file("lines.P190", p190);
    const TestSupport::ToolResult r = TestSupport::runTool({TestSupport::testPath("px11check-tool"), path});
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, path + ": not a P1/11, P2/11 or P6/11 file (its first line reads \"H0100SURVEY AREA            "
                            "NORTH SEA, B\")\n");

    // An empty file, or one of blank lines only, is refused once instead of
    // a finding for every record it lacks.
    for (const char* bytes : {"", "\r\n  \r\n\t\n"}) {
        const std::string empty = folder.file("empty.p111", bytes);
        const TestSupport::ToolResult none = TestSupport::runTool({TestSupport::testPath("px11check-tool"), empty});
        EXPECT_EQ(none.exitCode, 2);
        EXPECT_EQ(none.out, "");
        EXPECT_EQ(none.err, empty + ": empty: it holds no record to check\n");
    }

    // NUL bytes (a file zeroed when its writer was cut off) are no empty
    // file: what they are is said.
    for (const auto& [bytes, told] :
         {std::pair{std::string(5000, '\0'), "its first line is 4096 or more NUL bytes, not a record"},
          {"\r\n" + std::string(100, '\0') + "\r\n", "its first line is 100 NUL bytes, not a record"}}) {
        const std::string zeroed = folder.file("zeroed.p111", bytes);
        const TestSupport::ToolResult r0 = TestSupport::runTool({TestSupport::testPath("px11check-tool"), zeroed});
        EXPECT_EQ(r0.exitCode, 2);
        EXPECT_EQ(r0.out, "");
        EXPECT_EQ(r0.err, zeroed + ": not a P1/11, P2/11 or P6/11 file: " + told + "\n");
    }
    // Other control bytes are shown, not passed through.
    const std::string binary = folder.file("binary.p111", std::string("\x01\x02" "ELF\x7F") + "\n");
    EXPECT_EQ(TestSupport::runTool({TestSupport::testPath("px11check-tool"), binary}).err,
              binary + ": not a P1/11, P2/11 or P6/11 file (its first line reads \"\\x01\\x02ELF\\x7F\")\n");

    // A P1/11 file cut before its file header record is still read.
    const std::string cut = folder.file("cut.p111", "HC,0,1,0,Project Name,NS-24,cut,2024:05:17,\r\n");
    const TestSupport::ToolResult read = TestSupport::runTool({TestSupport::testPath("px11check-tool"), cut});
    EXPECT_EQ(read.exitCode, 1) << read.err;
    EXPECT_NE(read.out.find("Lines read: 1\n"), std::string::npos) << read.out;
}
