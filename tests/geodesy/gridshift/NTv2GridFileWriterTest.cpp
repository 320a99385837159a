/*
 * Exercises how NTv2 grids are checked, written, repaired and printed. Most tests generate a grid
 * file in memory, store it in a temporary folder, open it with openGrid and pass the handle to the
 * NTv2GridFile functions; the parent, overlap and number tests need no file. Results are judged by
 * numeric code, with 0 for success, by exact text or bytes, or by opening the written file again
 * and comparing it with its source. The checking and repairing functions also take the code
 * reached so far, which decides whether the path is printed again in a report. Openings differ in
 * whether they keep the headers, load the values or trim the grid to an extent, and the writers
 * depend on the first two.
 */
#include "geodesy/gridshift/NTv2GridFile.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include "geodesy/support/GridShiftTestSupport.h"
#include "geodesy/support/NTv2TestGrids.h"
#include "support/TestPaths.h"

using namespace GridShiftTest;
using Domain::EPSG::NTv2SubFile;

namespace {

// Describes a subfile by its extent in degrees and its increments alone, which is enough for the
// parent and overlap checks. Without a positive lonInc the cells are square: box(1, 10.25, 10.5,
// 1.25, 1.5, 0.075) gets 0.075 for both increments.
NTv2SubFile box(int index, double latMin, double latMax, double lonMin, double lonMax, double inc,
                double lonInc = 0.0)
{
    NTv2SubFile s;
    s.index = index;
    s.latMin = latMin;
    s.latMax = latMax;
    s.lonMin = lonMin;
    s.lonMax = lonMax;
    s.latInc = inc;
    s.lonInc = lonInc > 0.0 ? lonInc : inc;
    return s;
}

// Compares two opened grids subfile by subfile, in file order. Shifts and accuracies must be equal
// to the last bit, since a round trip may not round them, while the two edges checked may differ
// by the few units in the last place that EXPECT_DOUBLE_EQ allows.
void expectSameShifts(const NTv2GridFile& a, const NTv2GridFile& b)
{
    // Stops before the loop could index past the end of the shorter list. A fatal assertion leaves
    // this helper only, so the calling test goes on after it.
    ASSERT_EQ(a.subFiles.size(), b.subFiles.size());
    for (std::size_t i = 0; i < a.subFiles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.subFiles[i].name, b.subFiles[i].name);
        EXPECT_EQ(a.subFiles[i].shifts, b.subFiles[i].shifts);
        EXPECT_EQ(a.subFiles[i].accuracies, b.subFiles[i].accuracies);
        // South and east edges are the ones where row 0 and column 0 lie, as the data listing in
        // the Listings test shows.
        EXPECT_DOUBLE_EQ(a.subFiles[i].latMin, b.subFiles[i].latMin);
        EXPECT_DOUBLE_EQ(a.subFiles[i].lonMax, b.subFiles[i].lonMax);
    }
}

}  // namespace

// Runs the check of a subfile against its parent over accepted and refused boxes, then compares
// the report's text. The parent has grid lines each 0.25 degrees, at 10.0, 10.25 and so on up to
// 11.0 in latitude, and from 1.0 to 2.0 in longitude.
TEST(NTv2GridFileWriterTest, SubFileIsCheckedAgainstItsParentsGrid)
{
    const NTv2SubFile parent = box(0, 10.0, 11.0, 1.0, 2.0, 0.25);
    struct Case {
        const char* what;
        NTv2SubFile sub;
        int code;
    };
    // Each refused box breaks one rule, so the expected code is clear. The 0.3 case passes 0.125
    // as its longitude increment, which fits twice into 0.25, so that the latitude increment alone
    // is at fault. In the last case 1.625 lies 2.5 parent cells from 1.0: inside the parent but
    // between its grid lines, and it shares code 208 with an edge beyond the parent.
    const Case cases[] = {
        {"a third of the parent's increment", box(1, 10.25, 10.5, 1.25, 1.5, 0.25 / 3), 0},
        {"the parent's own extent", box(1, 10.0, 11.0, 1.0, 2.0, 0.125), 0},
        {"0.3 of the parent's increment", box(1, 10.25, 10.5, 1.25, 1.5, 0.075, 0.125), 205},
        {"half a parent cell above LAT_MIN", box(1, 10.125, 10.5, 1.25, 1.5, 0.125), 203},
        {"below the parent", box(1, 9.75, 10.5, 1.25, 1.5, 0.125), 203},
        {"above the parent", box(1, 10.25, 11.25, 1.25, 1.5, 0.125), 204},
        {"west of the parent", box(1, 10.25, 10.5, 0.75, 1.5, 0.125), 207},
        {"east of the parent", box(1, 10.25, 10.5, 1.25, 2.25, 0.125), 208},
        {"LON_MAX off the grid", box(1, 10.25, 10.5, 1.25, 1.625, 0.125), 208},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream report;
        EXPECT_EQ(NTv2GridFile::checkAgainstParent("g.gsb", parent, c.sub, &report, 0), c.code);
        // An accepted subfile must leave the report untouched, and a refused one must say why.
        EXPECT_EQ(report.str().empty(), c.code == 0);
        // The report is optional: with a null stream the check has to reach the same code.
        EXPECT_EQ(NTv2GridFile::checkAgainstParent("g.gsb", parent, c.sub, nullptr, 0), c.code);
    }

    std::ostringstream report;
    // Both increments are wrong here, so the check has to go on after the first fault. It reports
    // the two of them and returns the code of the later one, 206 and not 205. The counts come from
    // 0.25 / 0.075 = 3.33, taken as 3 cells, and 3 * 0.075 = 0.225 is the increment the text
    // suggests.
    const NTv2SubFile sub = box(1, 10.25, 10.5, 1.25, 1.5, 0.075);
    EXPECT_EQ(NTv2GridFile::checkAgainstParent("g.gsb", parent, sub, &report, 0), 206);
    EXPECT_EQ(report.str(),
              "g.gsb:\n"
              "  record   1 : parent   0: subfile LAT_INC not a multiple of parent LAT_INC\n"
              "    sub lat_inc = 0.075\n"
              "    par lat_inc = 0.25\n"
              "    num cells   = 3\n"
              "    should be   = 0.225\n"
              "  record   1: parent   0: subfile LON_INC not a multiple of parent LON_INC\n"
              "    sub lon_inc = 0.075\n"
              "    num cells   = 3\n"
              "    par lon_inc = 0.25\n"
              "    should be   = 0.225\n");

    // A later report of the same file does not repeat the path.
    std::ostringstream later;
    // Passing 205 as the code so far marks the report as already begun. LAT_MIN 10.125 is half a
    // parent cell above 10.0; the half is rounded up to 1 cell, which gives the suggested 10.0 + 1
    // * 0.25 = 10.25.
    NTv2GridFile::checkAgainstParent("g.gsb", parent, box(1, 10.125, 10.5, 1.25, 1.5, 0.125),
                                     &later, 205);
    // Finding the text at position 0 with rfind(text, 0) is a test for a prefix, so a path line
    // before it would fail while anything after it is left open.
    EXPECT_EQ(later.str().rfind("  record   1: parent   0: subfile LAT_MIN not on parent grid line\n"
                                "    par LAT_MIN = 10.0\n"
                                "    par LAT_INC = 0.25\n"
                                "    num cells   = 1\n"
                                "    sub LAT_MIN = 10.125\n"
                                "    should be   = 10.25\n",
                                0),
              0u);
}

// Two subfiles overlap when they share some area. Neighbours that meet along an edge, at latitude
// 10.5 or at longitude 1.5, do not count, as adjoining subfiles have to be allowed.
TEST(NTv2GridFileWriterTest, OverlapLeavesOutTouchingEdges)
{
    const NTv2SubFile a = box(0, 10.0, 10.5, 1.0, 1.5, 0.25);
    EXPECT_FALSE(NTv2GridFile::subFilesOverlap(a, box(1, 10.5, 11.0, 1.0, 1.5, 0.25)));
    EXPECT_FALSE(NTv2GridFile::subFilesOverlap(a, box(1, 10.0, 10.5, 1.5, 2.0, 0.25)));
    EXPECT_FALSE(NTv2GridFile::subFilesOverlap(a, box(1, 12.0, 13.0, 1.0, 1.5, 0.25)));
    EXPECT_TRUE(NTv2GridFile::subFilesOverlap(a, box(1, 10.25, 11.0, 1.25, 2.0, 0.25)));
    // A box wholly inside the other crosses none of its edges, so comparing edges for crossings
    // would not be enough.
    EXPECT_TRUE(NTv2GridFile::subFilesOverlap(a, box(1, 10.1, 10.2, 1.1, 1.2, 0.05)));
}

// The last argument of writeBinary chooses the byte order: 0 keeps the order of the file read, 2
// asks for little-endian and 3 for that of the host.
TEST(NTv2GridFileWriterTest, BinaryWriterKeepsOrChangesTheByteOrder)
{
    TempFolder folder;
    const std::string original = binaryNTv2(treeFile());
    // Starts at a value other than 0, so that an opening which never set the code could not pass
    // for a success.
    int code = -1;
    auto little = openGrid(writeIn(folder, "little.gsb", original), code);
    ASSERT_EQ(code, 0);
    // Read and written again in little-endian order, the file is the same
    // byte for byte.
    ASSERT_EQ(NTv2GridFile::writeBinary(little.get(), folder.path("again.gsb"), 2), 0);
    EXPECT_EQ(readFile(folder.path("again.gsb")), original);

    // Written big-endian and without the padding after integers, so this source differs from the
    // little-endian file in both order and record length while holding the same grid.
    auto big = openGrid(writeIn(folder, "big.gsb", binaryNTv2(treeFile(), true, false)), code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(NTv2GridFile::writeBinary(big.get(), folder.path("as_read.gsb"), 0), 0);
    ASSERT_EQ(NTv2GridFile::writeBinary(big.get(), folder.path("host.gsb"), 3), 0);
    const std::string asRead = readFile(folder.path("as_read.gsb"));
    const std::string host = readFile(folder.path("host.gsb"));
    // NUM_OREC 11 in big-endian order, then zero padding although the file
    // read had none.
    EXPECT_EQ(asRead.substr(8, 8), std::string("\0\0\0\x0b\0\0\0\0", 8));
    // Bytes 8 to 11 follow the eight-character record name and hold the integer. The strings are
    // built with explicit lengths because a literal containing zero bytes would otherwise end at
    // the first of them.
    EXPECT_EQ(host.substr(8, 4), NTv2GridFile::isBigEndianHost() ? std::string("\0\0\0\x0b", 4)
                                                                 : std::string("\x0b\0\0\0", 4));
    // Equal sizes show that padding was added all through the file, since the original was
    // generated with it.
    EXPECT_EQ(asRead.size(), original.size());
    for (const char* name : {"as_read.gsb", "host.gsb"}) {
        SCOPED_TRACE(name);
        auto back = openGrid(folder.path(name), code);
        ASSERT_EQ(code, 0);
        EXPECT_TRUE(back->paddedIntegers);
        // Neither the byte order nor the padding may change a value, so both copies must match the
        // grid read from the little-endian file.
        expectSameShifts(*little, *back);
    }
}

// Converts a binary grid to ASCII and reads it again. The text is checked at its start, at two
// places within and at its end, and then the values are compared exactly, so the writer must print
// enough digits for each float.
TEST(NTv2GridFileWriterTest, AsciiWriterReadsBack)
{
    TempFolder folder;
    int code = -1;
    auto h = openGrid(writeIn(folder, "tree.gsb", binaryNTv2(treeFile())), code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(NTv2GridFile::writeAscii(h.get(), folder.path("tree.gsa")), 0);
    const std::string text = readFile(folder.path("tree.gsa"));
    EXPECT_EQ(text.rfind("NUM_OREC 11\r\nNUM_SREC 11\r\nNUM_FILE 4\r\nGS_TYPE  SECONDS\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\nSUB_NAME PARENT\r\nPARENT   NONE\r\n"), std::string::npos);
    // Latitudes stay in the file's own unit of seconds: 10 degrees * 3600 = 36000. A whole number
    // still gets a decimal part.
    EXPECT_NE(text.find("\r\nS_LAT    36000.0\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 7), "\r\nEND\r\n");
    auto back = openGrid(folder.path("tree.gsa"), code);
    ASSERT_EQ(code, 0);
    expectSameShifts(*h, *back);
}

// A grid opened with an extent writes files that open again. A child whose
// increment misses a third of its parent's by a hair (as a file may hold,
// within the reader's tolerance) was trimmed by its own cells: its new edge
// then lay a rounding error beyond the edge its parent was trimmed to, and
// the written file was refused ("Invalid LON_MAX"). The same with a child
// whose edge lies a hair east of a parent grid line the parent is trimmed
// to, the case the NTv2 fuzz target found (its seed clipped-child.bin).
TEST(NTv2GridFileWriterTest, ClippedGridWritesFilesThatOpenAgain)
{
    // Constant shifts and accuracies at the nodes keep this test to geometry: it is the trimmed
    // edges that decide whether the files open.
    const auto flat = [](double, double) { return NodeValues{1.0f, 2.0f, 0.5f, 0.25f}; };
    GenFile f;
    // PARENT 10 to 11 N, 1 to 2 E, 900" cells; EAST shares its eastern
    // edge (1.5 to 2 E), WEST its western edge (1 to 1.5 E), their cells a
    // hair off 300".
    f.subFiles.push_back(makeSubFile("PARENT", "NONE", 36000, 39600, -7200, -3600, 900, 900, flat));
    // One increment is too short, one too long and one exact. EAST is 1800 seconds wide, so six
    // cells of 299.9999 end 0.0006 seconds short of its far edge, and six of 300.0001 end as much
    // beyond it.
    for (const double childInc : {299.9999, 300.0001, 300.0}) {
        SCOPED_TRACE(childInc);
        // Drops the children of the round before and keeps PARENT, which must stay first because
        // the children are added after it.
        f.subFiles.resize(1);
        f.subFiles.push_back(makeSubFile("EAST", "PARENT", 36900, 37800, -7200, -5400, 300, childInc, flat));
        f.subFiles.push_back(makeSubFile("WEST", "PARENT", 36900, 37800, -5400, -3600, childInc, childInc, flat));
        TempFolder folder;
        const std::string path = writeIn(folder, "grid.gsb", binaryNTv2(f));
        // 1.3 to 1.7 E trims one parent cell off each side, and the
        // children's shared edges with it.
        const double extents[][4] = {{1.3, 10.1, 1.7, 10.9}, {1.55, 10.3, 1.95, 10.6}, {1.0, 10.0, 2.0, 11.0}};
        for (const auto& extent : extents) {
            // Extents are given as west, south, east, north in degrees. The second lies wholly
            // east of 1.5 and so outside WEST; the third is the parent's full extent, where no
            // trimming is needed.
            SCOPED_TRACE(extent[0]);
            int code = -1;
            auto clipped = openGrid(path, code, true, true, extent);
            ASSERT_EQ(code, 0);
            ASSERT_EQ(NTv2GridFile::writeAscii(clipped.get(), folder.path("clipped.gsa")), 0);
            auto ascii = openGrid(folder.path("clipped.gsa"), code);
            // Not fatal, so that the binary file is still written and tried when the ASCII one is
            // refused. The null check further down keeps the comparison from using a handle that
            // did not open.
            EXPECT_EQ(code, 0) << NTv2GridFile::errorText(code);
            ASSERT_EQ(NTv2GridFile::writeBinary(clipped.get(), folder.path("clipped.gsb"), 0), 0);
            auto binary = openGrid(folder.path("clipped.gsb"), code);
            EXPECT_EQ(code, 0) << NTv2GridFile::errorText(code);
            if (ascii && binary) {
                ASSERT_EQ(ascii->subFiles.size(), binary->subFiles.size());
                for (std::size_t i = 0; i < ascii->subFiles.size(); ++i) {
                    const NTv2SubFile& a = ascii->subFiles[i];
                    // Only a subfile with a parent has edges to compare; PARENT itself has a null
                    // pointer here.
                    if (a.parent == nullptr)
                        continue;
                    // Compared without a tolerance on purpose: a child's edge even one rounding
                    // step outside its parent is the fault this test looks for.
                    EXPECT_LE(a.lonMax, a.parent->lonMax);
                    EXPECT_GE(a.lonMin, a.parent->lonMin);
                    // ASCII and binary files come from the same trimmed grid, so they must agree
                    // on the number of columns.
                    EXPECT_EQ(a.columns, binary->subFiles[i].columns);
                }
            }
        }
    }

    f.subFiles.resize(1);
    f.subFiles.push_back(makeSubFile("CHILD", "PARENT", 36900, 37800, -6300.000000007526, -5400, 300, 300, flat));
    TempFolder folder;
    const double extent[4] = {1.0000000002473826, 10.1, 1.6, 10.4};
    int code = -1;
    auto clipped = openGrid(writeIn(folder, "hair.gsb", binaryNTv2(f)), code, true, true, extent);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(NTv2GridFile::writeAscii(clipped.get(), folder.path("hair.gsa")), 0);
    EXPECT_NE(openGrid(folder.path("hair.gsa"), code), nullptr);
    EXPECT_EQ(code, 0) << NTv2GridFile::errorText(code);
}

// An extent narrower than a hair at a grid line, on a grid whose eastern
// edge lies a hair beyond its last whole cell (within the reader's
// tolerance), was trimmed to a single column, written with E_LONG equal to
// W_LONG and refused when read back. The cell east of the line stays.
TEST(NTv2GridFileWriterTest, ClippedGridKeepsACellAtAGridLine)
{
    const auto flat = [](double, double) { return NodeValues{1.0f, 2.0f, 0.5f, 0.25f}; };
    GenFile f;
    // From 2 degrees 0.5 seconds to 1 degree is 3600.5 seconds, or about 4.0006 cells of 900.
    f.subFiles.push_back(makeSubFile("GRID", "NONE", 36000, 39600, -7200.5, -3600, 900, 900, flat));
    TempFolder folder;
    const std::string path = writeIn(folder, "grid.gsb", binaryNTv2(f));
    // Both ends lie above 1.5 and are 1e-9 degrees apart, far less than the 0.5 seconds by which
    // the nodes are offset from the round longitudes.
    const double extent[4] = {1.5 + 1e-9, 10.1, 1.5 + 2e-9, 10.9};
    int code = -1;
    auto clipped = openGrid(path, code, true, true, extent);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(clipped->subFiles.size(), 1u);
    // Two columns are the least that make a cell, and so the least that give the written file
    // different east and west edges.
    EXPECT_EQ(clipped->subFiles[0].columns, 2);
    // The nodes lie at whole cells from the eastern edge (2° 0.5"): the two
    // around the extent.
    EXPECT_DOUBLE_EQ(clipped->subFiles[0].lonMax, 1.5 + 0.5 / 3600);
    EXPECT_DOUBLE_EQ(clipped->subFiles[0].lonMin, 1.25 + 0.5 / 3600);
    ASSERT_EQ(NTv2GridFile::writeAscii(clipped.get(), folder.path("clipped.gsa")), 0);
    auto back = openGrid(folder.path("clipped.gsa"), code);
    EXPECT_EQ(code, 0) << NTv2GridFile::errorText(code);
    // Fatal, because the next line uses the handle.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->subFiles[0].columns, 2);
}

// Covers the ways a writer refuses: 319 without kept headers or without a grid at all, 320 without
// loaded values, 321 when the file cannot be created and 324 for a value that cannot be written as
// a number.
TEST(NTv2GridFileWriterTest, WritersNeedKeptHeadersAndValues)
{
    TempFolder folder;
    const std::string path = writeIn(folder, "tree.gsb", binaryNTv2(treeFile()));
    int code = -1;
    // The two flags of openGrid are given separately here: the first keeps the headers, the second
    // loads the shifts. Both are on when left out, as for the third handle.
    auto notKept = openGrid(path, code, false, true);
    auto notLoaded = openGrid(path, code, true, false);
    auto good = openGrid(path, code);
    EXPECT_EQ(NTv2GridFile::writeBinary(notKept.get(), folder.path("a.gsb"), 0), 319);
    EXPECT_EQ(NTv2GridFile::writeAscii(notKept.get(), folder.path("a.gsa")), 319);
    EXPECT_EQ(NTv2GridFile::writeBinary(notLoaded.get(), folder.path("a.gsb"), 0), 320);
    EXPECT_EQ(NTv2GridFile::writeBinary(nullptr, folder.path("a.gsb"), 0), 319);
    EXPECT_EQ(NTv2GridFile::writeBinary(good.get(), folder.path("no/such/folder/a.gsb"), 0), 321);
    EXPECT_EQ(NTv2GridFile::writeAscii(good.get(), folder.path("no/such/folder/a.gsa")), 321);
    // A value that is not a number would not read back: nothing is written.
    good->subFiles[0].shifts[3] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(NTv2GridFile::writeAscii(good.get(), folder.path("nan.gsa")), 324);
    // The values have to be examined before the file is created, otherwise a partial file would be
    // left behind.
    EXPECT_FALSE(std::filesystem::exists(folder.path("nan.gsa")));
}

// Follows odd names from the file through reading, report and repair. Reading already cleans the
// name in the subfile list, while the kept header holds the bytes as they were until the repair
// changes them.
TEST(NTv2GridFileWriterTest, NameRepairReportsAndFixesTheKeptHeaders)
{
    GenFile f = treeFile();
    f.overviewFirstName = "num_orec";
    // The length is given explicitly and the third character is the control character 1. The name
    // ends before it when read, and is filled with blanks to eight characters: "CH" and six
    // spaces.
    f.subFiles[3].name = std::string("CH\x01LD2", 6);
    TempFolder folder;
    int code = -1;
    auto h = openGrid(writeIn(folder, "odd.gsb", binaryNTv2(f)), code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(h->subFiles[3].name, "CH      ");

    std::ostringstream report;
    // Each call passes its code on to the next. The first finds a fault and prints the path;
    // subfile 0 has nothing to report, and the call for subfile 3 then adds its line without
    // printing the path again. The control character appears as ^A in the report.
    code = NTv2GridFile::repairOverviewNames(h.get(), &report, 0);
    code = NTv2GridFile::repairSubFileNames(h.get(), &report, 0, code);
    code = NTv2GridFile::repairSubFileNames(h.get(), &report, 3, code);
    EXPECT_EQ(code, 101);
    EXPECT_EQ(report.str(), h->path + ":\n"
                                "  overview record: \"num_orec\" should be \"NUM_OREC\"\n"
                                "  subfile rec   3: \"CH^ALD2  \" should be \"CH      \"\n");
    // Repaired: nothing left to report.
    std::ostringstream again;
    EXPECT_EQ(NTv2GridFile::repairOverviewNames(h.get(), &again, 0), 0);
    EXPECT_EQ(NTv2GridFile::repairSubFileNames(h.get(), &again, 3, 0), 0);
    EXPECT_TRUE(again.str().empty());

    // Without a report the repair is silent and keeps the code.
    auto silent = openGrid(folder.path("odd.gsb"), code);
    EXPECT_EQ(NTv2GridFile::repairOverviewNames(silent.get(), nullptr, 0), 0);
    // Record names fill their eight bytes with no terminating zero, so the length has to be given.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(silent->keptOverview->data()), 8),
              "NUM_OREC");
}

// Compares the printed listings with their full text, so spacing, number format and line order all
// count. The grid has four subfiles: PARENT with CHILD1 and CHILD2 below it, and GRAND below
// CHILD1.
TEST(NTv2GridFileWriterTest, Listings)
{
    TempFolder folder;
    int code = -1;
    const std::string path = writeIn(folder, "tree.gsb", binaryNTv2(treeFile()));
    auto h = openGrid(path, code);
    ASSERT_EQ(code, 0);

    std::ostringstream overview;
    // The conversion is the factor from the file's unit to degrees, 1 / 3600 for seconds.
    NTv2GridFile::listOverview(h.get(), overview, NTv2GridFile::ListSummary);
    EXPECT_EQ(overview.str(), "filename    " + path + "\n"
                                  "========  overview ==============\n"
                                  "num-recs         4\n"
                                  "num-parents      1\n"
                                  "parents        0 [ PARENT   ]\n"
                                  "conversion  0.0002777777777777778  [ SECONDS  ]\n"
                                  "\n");

    std::ostringstream sub;
    // Lists direct children only: 1 and 3, but not 2, whose parent is CHILD1. The record count
    // follows from the extent, with (11 - 10) / 0.25 + 1 = 5 rows and as many columns, so 25.
    NTv2GridFile::listSubFile(h.get(), sub, 0, NTv2GridFile::ListSummary);
    EXPECT_EQ(sub.str(), "======== sub-file 0 ==============\n"
                         "name        PARENT  \n"
                         "parent      NONE    \n"
                         "num subs    2\n"
                         "sub files      1 [ CHILD1   ]\n"
                         "               3 [ CHILD2   ]\n"
                         "num recs    25\n"
                         "num cols    5\n"
                         "num rows    5\n"
                         "lat min     10.0\n"
                         "lat max     11.0\n"
                         "lat inc     0.25\n"
                         "lon min     1.0\n"
                         "lon max     2.0\n"
                         "lon inc     0.25\n"
                         "\n");

    std::ostringstream header;
    NTv2GridFile::dumpOverviewHeader(h.get(), header, NTv2GridFile::ListHeaders);
    // Unlike the summary, the header dump shows the values as stored, with degrees in brackets
    // beside them. Longitudes thus keep their sign, positive to the west: -4800 / 3600 = -1.333.
    // GS_COUNT 16 is 4 rows by 4 columns, as 300 / 100 + 1 = 4 each way.
    NTv2GridFile::dumpSubFileHeader(h.get(), header, 2, NTv2GridFile::ListHeaders);
    EXPECT_EQ(header.str(), "filename " + path + "\n"
                                "========  hdr ===================================\n"
                                "NUM_OREC 11\n"
                                "NUM_SREC 11\n"
                                "NUM_FILE 4\n"
                                "GS_TYPE  SECONDS\n"
                                "VERSION  NTv2.0\n"
                                "SYSTEM_F FROM\n"
                                "SYSTEM_T TO\n"
                                "MAJOR_F  6378388.0\n"
                                "MINOR_F  6356911.946\n"
                                "MAJOR_T  6378137.0\n"
                                "MINOR_T  6356752.314\n"
                                "\n"
                                "========    2 ===================================\n"
                                "SUB_NAME GRAND   \n"
                                "PARENT   CHILD1  \n"
                                "CREATED  20240101\n"
                                "UPDATED  20240102\n"
                                "S_LAT    36900.0        [         10.25 ]\n"
                                "N_LAT    37200.0        [ 10.33333333333333 ]\n"
                                "E_LONG   -4800.0        [ -1.333333333333333 ]\n"
                                "W_LONG   -4500.0        [         -1.25 ]\n"
                                "LAT_INC  100.0          [ 0.02777777777777778 ]\n"
                                "LONG_INC 100.0          [ 0.02777777777777778 ]\n"
                                "GS_COUNT 16\n"
                                "\n");

    // The flags decide what is printed.
    std::ostringstream none;
    // Each function is called with flags that do not ask for its output, or, for the subfile list,
    // with the one that suppresses it.
    NTv2GridFile::listOverview(h.get(), none, NTv2GridFile::ListHeaders);
    NTv2GridFile::listSubFile(h.get(), none, 0, NTv2GridFile::ListSummary | NTv2GridFile::ListNoSubFiles);
    NTv2GridFile::dumpSubFileHeader(h.get(), none, 0, NTv2GridFile::ListSummary);
    EXPECT_TRUE(none.str().empty());

    std::ostringstream data;
    // The result counts 5 for this subfile of 5 by 5 nodes, not its 25 lines. The rows printed
    // start in the south and the columns in the east: column 0 is at 2.0 and column 1 at 1.75.
    EXPECT_EQ(NTv2GridFile::dumpSubFileData(h.get(), data, 0, 0), 5);
    const std::string text = data.str();
    EXPECT_EQ(text.rfind("   row     col        latitude       longitude       lat-shift       lon-shift\n"
                         "------  ------  --------------  --------------  --------------  --------------\n"
                         "     0       0     10.00000000      2.00000000      1.25000000      2.12500000\n"
                         "     0       1     10.00000000      1.75000000      1.18750000      2.09375000\n",
                         0),
              0u);
    std::ostringstream accuracies;
    // The two accuracy columns appear only on request, each with its own flag.
    EXPECT_EQ(NTv2GridFile::dumpSubFileData(h.get(), accuracies, 1,
                                            NTv2GridFile::ListAccuracy1 | NTv2GridFile::ListAccuracy2),
              4);
    EXPECT_NE(accuracies.str().find("    lat-accuracy    lon-accuracy\n"), std::string::npos);
    EXPECT_NE(accuracies.str().find("      0.01500000      0.02500000\n"), std::string::npos);

    auto notLoaded = openGrid(path, code, true, false);
    std::ostringstream nothing;
    // Without loaded values there is nothing to print, not even the column titles, and the result
    // is 0.
    EXPECT_EQ(NTv2GridFile::dumpSubFileData(notLoaded.get(), nothing, 0, 0), 0);
    EXPECT_TRUE(nothing.str().empty());
}

// Checks two ways to print a double: one for listings and one for written files, which must read
// back as the same double. For the plain values in the table both give the same text.
TEST(NTv2GridFileWriterTest, NumberText)
{
    struct Case {
        double value;
        const char* text;
    };
    // Whole numbers get ".0", but not in exponent form, where 1e20 stays "1e+20". One third shows
    // the usual limit of 16 digits.
    const Case cases[] = {
        {0.1, "0.1"},
        {3600.0, "3600.0"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.0, "0.0"},
        {-2.5, "-2.5"},
        {6378137.0, "6378137.0"},
        {6356752.314, "6356752.314"},
        {123.456, "123.456"},
        {1e-12, "1e-12"},
        {1e20, "1e+20"},
        {-0.000123, "-0.000123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NTv2GridFile::formatNumber(c.value), c.text);
        EXPECT_EQ(NTv2GridFile::formatNumberExactly(c.value), c.text);
    }
    // Written files take 17 digits where fewer would read back as infinity
    // or as another double; every text reads back as the same double.
    EXPECT_EQ(NTv2GridFile::formatNumberExactly(std::numeric_limits<double>::max()), "1.7976931348623157e+308");
    EXPECT_EQ(NTv2GridFile::formatNumberExactly(0.22499999999999998), "0.22499999999999998");
    // Extremes of the range, subnormal numbers and sums or products with a rounding error in their
    // last digits. The literal 9007199254740993.0 is 2^53 + 1, which a double cannot hold, so the
    // value tested is the even neighbour 9007199254740992.
    const double hard[] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(), 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0 * 1e-7,
                           9007199254740993.0, 123456789.12345678, 5e-324, 1.7976931348623155e308};
    for (const double value : hard) {
        const std::string text = NTv2GridFile::formatNumberExactly(value);
        SCOPED_TRACE(text);
        double back = 0.0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(ec, std::errc());
        // The whole text must be consumed; a number followed by leftover characters would
        // otherwise pass.
        EXPECT_EQ(end, text.data() + text.size());
        EXPECT_EQ(back, value);
    }
}

// The NTv2 fuzz target's input (its first byte the form, the next 32 bytes
// an extent, then a binary grid) whose latitude extent is a hair off a
// whole number of its increments: a grid opened from it writes an ASCII
// file that opens again, as its binary file does.
TEST(NTv2GridFileWriterTest, AGridOffWholeIncrementsWritesFilesThatOpenAgain)
{
    std::ifstream in(TestSupport::testDataDir() + "/ntv2/fractional_extent.fuzz", std::ios::binary);
    const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Ensures that the form byte, the 32 bytes of the extent and some of the grid are there before
    // they are copied. A file that could not be read gives an empty string and ends the test here.
    ASSERT_GT(input.size(), 33u);
    double extent[4];
    // Copied bytewise since the four doubles start at offset 1, where they are not aligned for
    // direct access.
    std::memcpy(extent, input.data() + 1, sizeof extent);
    TempFolder folder;
    const std::string path = writeIn(folder, "grid.gsb", input.substr(33));
    // Inside the extent the clipped grid shifts as the whole one does.
    const auto shifted = [&](const double* clip) {
        int code = -1;
        auto grid = openGrid(path, code, true, true, clip);
        std::vector<Domain::EPSG::NTv2Point> points = {{1.3, 10.2}, {1.55, 10.35}, {1.05, 10.12}};
        EXPECT_EQ(NTv2GridFile::forward(grid.get(), 0.0, static_cast<int>(points.size()), points.data()), 3);
        return points;
    };
    const auto whole = shifted(nullptr);
    const auto clipped = shifted(extent);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_NEAR(clipped[i].x, whole[i].x, 1e-12) << i;
        EXPECT_NEAR(clipped[i].y, whole[i].y, 1e-12) << i;
    }
    // Both casts are needed to give the list a single element type, as nullptr and an array would
    // not agree on one.
    for (const double* clip : {static_cast<const double*>(nullptr), static_cast<const double*>(extent)}) {
        SCOPED_TRACE(clip ? "with the extent" : "whole");
        int code = -1;
        auto grid = openGrid(path, code, true, true, clip);
        ASSERT_NE(grid, nullptr) << NTv2GridFile::errorText(code);
        ASSERT_EQ(NTv2GridFile::writeAscii(grid.get(), folder.path("back.gsa")), 0);
        auto ascii = openGrid(folder.path("back.gsa"), code);
        EXPECT_NE(ascii, nullptr) << NTv2GridFile::errorText(code);
        ASSERT_EQ(NTv2GridFile::writeBinary(grid.get(), folder.path("back.gsb"), 0), 0);
        auto binary = openGrid(folder.path("back.gsb"), code);
        EXPECT_NE(binary, nullptr) << NTv2GridFile::errorText(code);
        if (ascii && binary) {
            ASSERT_EQ(ascii->subFiles.size(), grid->subFiles.size());
            for (std::size_t i = 0; i < grid->subFiles.size(); ++i) {
                // The row count is what a latitude extent slightly off whole increments puts at
                // risk: rounding it differently after writing would gain or lose a row.
                EXPECT_EQ(ascii->subFiles[i].rows, grid->subFiles[i].rows);
                EXPECT_EQ(binary->subFiles[i].rows, grid->subFiles[i].rows);
            }
        }
    }
}
