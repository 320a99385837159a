/*
 * Opens generated NTv2 grids and checks the handle that comes back, or the code that tells why
 * there is none. A test builds or alters a GenFile, turns it into bytes with binaryNTv2 or text
 * with asciiNTv2, writes it to a temporary folder and opens it. On success it follows the handle:
 * the sub-files with their parent, child and sibling pointers, the shifts held in memory and the
 * raw headers kept beside them. Nodes are also read through cellValue, which serves loaded and
 * on-demand grids alike. The helpers for tokens, names, error texts and number comparison are
 * tested without a file.
 */
#include "geodesy/gridshift/NTv2GridFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "geodesy/support/GridShiftTestSupport.h"
#include "geodesy/support/NTv2TestGrids.h"

using namespace GridShiftTest;
using Domain::EPSG::NTv2SubFile;

namespace {

// Returns a reference into the handle, not a copy, because the tests compare its address with the
// handle's tree pointers. It is valid only as long as the handle lives.
const NTv2SubFile& sub(const NTv2GridFilePtr& h, int index)
{
    return h->subFiles[static_cast<std::size_t>(index)];
}

// Every descriptor field and value of two handles match.
void expectSameGrid(const NTv2GridFile& a, const NTv2GridFile& b)
{
    // Fatal, because the loop below uses a's indices on b's sub-files.
    ASSERT_EQ(a.subFileCount, b.subFileCount);
    EXPECT_EQ(a.topLevelCount, b.topLevelCount);
    EXPECT_EQ(a.gsType, b.gsType);
    for (std::size_t i = 0; i < a.subFiles.size(); ++i) {
        const NTv2SubFile& x = a.subFiles[i];
        const NTv2SubFile& y = b.subFiles[i];
        SCOPED_TRACE(x.name);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.parentName, y.parentName);
        EXPECT_EQ(x.rows, y.rows);
        EXPECT_EQ(x.columns, y.columns);
        EXPECT_EQ(x.cellCount, y.cellCount);
        // The descriptors may differ by a few units in the last place, as they are derived by
        // arithmetic in degrees. The node values further down are stored floats and have to match
        // exactly.
        EXPECT_DOUBLE_EQ(x.latMin, y.latMin);
        EXPECT_DOUBLE_EQ(x.latMax, y.latMax);
        EXPECT_DOUBLE_EQ(x.lonMin, y.lonMin);
        EXPECT_DOUBLE_EQ(x.lonMax, y.lonMax);
        EXPECT_DOUBLE_EQ(x.latInc, y.latInc);
        EXPECT_DOUBLE_EQ(x.lonInc, y.lonInc);
        EXPECT_EQ(x.shifts, y.shifts);
        EXPECT_EQ(x.accuracies, y.accuracies);
        // The parents are compared by index, since each handle points into its own array; -1
        // stands for a top-level sub-file.
        EXPECT_EQ(x.parent == nullptr ? -1 : x.parent->index,
                  y.parent == nullptr ? -1 : y.parent->index);
    }
}

}  // namespace

TEST(NTv2GridFileTest, ReadsTheTreeWithDescriptorsInDegreesAndChildLists)
{
    TempFolder folder;
    int code = -1;
    auto h = openGrid(writeIn(folder, "tree.gsb", binaryNTv2(treeFile())), code);
    ASSERT_EQ(code, 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->fileType, NTv2GridFile::BinaryFile);
    EXPECT_TRUE(h->paddedIntegers);
    EXPECT_FALSE(h->swapBytes);
    EXPECT_EQ(h->gsType, "SECONDS ");
    // Multiplying a header value by toDegrees gives degrees and by toSeconds gives seconds, so a
    // file already in seconds has a factor of 1 for the latter.
    EXPECT_DOUBLE_EQ(h->toDegrees, 1.0 / 3600.0);
    EXPECT_DOUBLE_EQ(h->toSeconds, 1.0);
    EXPECT_EQ(h->file, nullptr);  // loaded and closed again
    ASSERT_EQ(h->subFileCount, 4);
    EXPECT_EQ(h->topLevelCount, 1);
    EXPECT_EQ(h->firstTopLevel, &sub(h, 0));

    const NTv2SubFile& parent = sub(h, 0);
    EXPECT_EQ(parent.name, "PARENT  ");
    EXPECT_EQ(parent.parentName, "NONE    ");
    EXPECT_EQ(parent.rows, 5);
    EXPECT_EQ(parent.columns, 5);
    // The file counts longitude positive to the west; the descriptor holds it positive to the
    // east, with the minimum in the west.
    EXPECT_DOUBLE_EQ(parent.lonMin, 1.0);
    EXPECT_DOUBLE_EQ(parent.lonMax, 2.0);
    EXPECT_DOUBLE_EQ(parent.latMin, 10.0);
    EXPECT_DOUBLE_EQ(parent.latMax, 11.0);
    EXPECT_EQ(parent.childCount, 2);
    ASSERT_EQ(parent.firstChild, &sub(h, 1));
    // File order is PARENT, CHILD1, GRAND, CHILD2. GRAND hangs below CHILD1, so the sibling link
    // has to step over index 2 to index 3.
    EXPECT_EQ(parent.firstChild->nextSibling, &sub(h, 3));
    EXPECT_EQ(sub(h, 1).firstChild, &sub(h, 2));
    EXPECT_EQ(sub(h, 2).parent, &sub(h, 1));
    // A third of the parent's spacing over one parent cell makes three cells and so four node
    // rows.
    EXPECT_EQ(sub(h, 1).rows, 4);

    // Cell (row 1, column 2): latitude 10.25, longitude 2 - 0.5 = 1.5 east;
    // values kept as (longitude shift, latitude shift).
    const std::size_t cell = 1 * 5 + 2;
    // Cell 7 keeps its longitude shift at index 14 and its latitude shift at 15.
    EXPECT_FLOAT_EQ(parent.shifts[cell * 2], static_cast<float>(lonShiftAt(10.25, 1.5, 0)));
    EXPECT_FLOAT_EQ(parent.shifts[cell * 2 + 1], static_cast<float>(latShiftAt(10.25, 1.5, 0)));
    // The accuracies are paired in the same order. The two values differ, so a swapped pair would
    // show.
    EXPECT_FLOAT_EQ(parent.accuracies[cell * 2], 0.025f);
    EXPECT_FLOAT_EQ(parent.accuracies[cell * 2 + 1], 0.015f);
}

TEST(NTv2GridFileTest, EveryBinaryFormAndTheAsciiFormGiveTheSameGrid)
{
    TempFolder folder;
    const GenFile tree = treeFile();
    int code = -1;
    auto reference = openGrid(writeIn(folder, "ref.gsb", binaryNTv2(tree)), code);
    ASSERT_EQ(code, 0);

    struct Form {
        const char* name;
        std::string content;
        bool swap;
        bool padded;
    };
    // Whether bytes are swapped depends on the file and the host together, so the expectation is
    // worked out from the host and the table holds on either kind of machine.
    const bool hostBig = NTv2GridFile::isBigEndianHost();
    // Padded files fill an integer's record up to 16 bytes and unpadded ones do not, so a wrong
    // guess would displace every later header field. Text has neither byte order nor padding, so
    // both flags stay false for it.
    const Form forms[] = {
        {"big.gsb", binaryNTv2(tree, true, true), !hostBig, true},
        {"little_unpadded.gsb", binaryNTv2(tree, false, false), hostBig, false},
        {"big_unpadded.gsb", binaryNTv2(tree, true, false), !hostBig, false},
        {"tree.gsa", asciiNTv2(tree), false, false},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        auto h = openGrid(writeIn(folder, form.name, form.content), code);
        ASSERT_EQ(code, 0);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->swapBytes, form.swap);
        EXPECT_EQ(h->paddedIntegers, form.padded);
        expectSameGrid(*reference, *h);
    }
}

TEST(NTv2GridFileTest, ReadsTheShippedBeta2007Grid)
{
    if (!haveBeta2007())
        GTEST_SKIP() << "proj-data's BETA2007.gsb is not installed";
    int code = -1;
    auto h = openGrid(kBeta2007, code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(h->subFileCount, 1);
    const NTv2SubFile& s = sub(h, 0);
    EXPECT_EQ(s.name, "DHDN90  ");
    // 84 rows span 83 cells of 0.1 degree, from 47.0 to 55.3; 62 columns span 61 cells of 10
    // minutes, from 5.5 to 15.6667.
    EXPECT_EQ(s.rows, 84);
    EXPECT_EQ(s.columns, 62);
    EXPECT_DOUBLE_EQ(s.latMin, 47.0);
    EXPECT_DOUBLE_EQ(s.latMax, 55.3);
    EXPECT_DOUBLE_EQ(s.lonMin, 5.5);
    // 15.666... has no exact double, so a small tolerance takes the place of the strict
    // comparison.
    EXPECT_NEAR(s.lonMax, 56400.0 / 3600.0, 1e-12);
}

TEST(NTv2GridFileTest, PathAndExtensionDecideTheForm)
{
    TempFolder folder;
    const std::string bytes = binaryNTv2(treeFile());
    int code = -1;
    auto upper = openGrid(writeIn(folder, "TREE.GSB", bytes), code);
    EXPECT_EQ(code, 0);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->fileType, NTv2GridFile::BinaryFile);

    struct Case {
        std::string path;
        int code;
    };
    // Only the last extension counts, in either case: tree.gsb.bak is refused although its content
    // is a good grid. An empty path, an unknown extension and a file that cannot be opened each
    // have their own code.
    const Case cases[] = {
        {writeIn(folder, "tree.txt", bytes), 315},
        {writeIn(folder, "tree", bytes), 315},
        {writeIn(folder, "tree.gsb.bak", bytes), 315},
        {"", 318},
        {folder.path("missing.gsb"), 321},
        {folder.str() + "/folder.gsb", 321},
    };
    // The directory must exist before the loop runs, otherwise its case would only repeat the
    // missing file. Its name has the right extension, so the refusal comes from opening it.
    std::filesystem::create_directories(folder.str() + "/folder.gsb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Reset for each case, so that a code left by the case before cannot pass for this one.
        code = -1;
        EXPECT_EQ(NTv2GridFile::open(c.path, true, true, nullptr, &code), nullptr);
        EXPECT_EQ(code, c.code);
    }
    // The code may be discarded.
    EXPECT_EQ(NTv2GridFile::open("", true, true, nullptr, nullptr), nullptr);
}

TEST(NTv2GridFileTest, GsTypeGivesTheUnits)
{
    struct Case {
        const char* gsType;
        int code;
        double toDegrees;
        double toSeconds;
    };
    // The unit name has to match after cleaning. SECOND1 is cut at the digit to SECOND, which is
    // no known unit. The factors of refused cases are placeholders and are not compared.
    const Case cases[] = {
        {"SECONDS", 0, 1.0 / 3600.0, 1.0},
        {"MINUTES", 0, 1.0 / 60.0, 60.0},
        {"DEGREES", 0, 1.0, 3600.0},
        {"degrees", 0, 1.0, 3600.0},  // the strict check takes lower case
        {"RADIANS", 304, 0.0, 0.0},
        {"SECOND1", 304, 0.0, 0.0},    // a digit ends the name
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gsType);
        GenFile f;
        f.gsType = c.gsType;
        // Two cells of one file unit, whatever the unit.
        f.subFiles.push_back(makeSubFile("A", "NONE", 10, 12, -2, 0, 1, 1, [](double, double) {
            return NodeValues{1, 1, 0, 0};
        }));
        int code = -1;
        auto h = openGrid(writeIn(folder, "units.gsb", binaryNTv2(f)), code);
        EXPECT_EQ(code, c.code);
        // A refused file has no handle, so the units can be read only after success.
        if (c.code == 0) {
            ASSERT_NE(h, nullptr);
            EXPECT_DOUBLE_EQ(h->toDegrees, c.toDegrees);
            EXPECT_DOUBLE_EQ(h->toSeconds, c.toSeconds);
            // The same 12 in the header is 12 degrees, 0.2 degrees or 12 seconds, depending on the
            // unit.
            EXPECT_DOUBLE_EQ(h->subFiles[0].latMax, 12.0 * c.toDegrees);
        } else {
            EXPECT_EQ(h, nullptr);
        }
    }
}

TEST(NTv2GridFileTest, SubFileTreeIsCheckedAndBlankParentsBecomeTopLevel)
{
    // Half a degree square with two cells each way. The cases use different start latitudes, which
    // keeps the extents apart, so only the parent names decide the outcome.
    const auto small = [](const std::string& name, const std::string& parent, double latMin) {
        return linearSubFile(name, parent, latMin, latMin + 0.5, 1.0, 1.5, 0.25, 0.0);
    };
    struct Case {
        const char* name;
        std::vector<GenSubFile> subFiles;
        int code;
    };
    // Two sub-files that name each other both have an existing parent, so looking up names does
    // not find the loop. With no top level at all the code is 309. Beside the top level T it is
    // 310, because A and B cannot be reached from T.
    const Case cases[] = {
        {"blank parent", {small("A", "NONE", 10), small("B", "", 11)}, 0},
        {"none in lower case", {small("A", "none", 10)}, 0},
        {"parent is itself", {small("A", "NONE", 10), small("B", "B", 11)}, 307},
        {"parent names nobody", {small("A", "NONE", 10), small("B", "X", 11)}, 308},
        {"two name each other", {small("A", "B", 10), small("B", "A", 11)}, 309},
        {"loop beside a top level",
         {small("T", "NONE", 12), small("A", "B", 10), small("B", "A", 11)},
         310},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenFile f;
        f.subFiles = c.subFiles;
        int code = -1;
        auto h = openGrid(writeIn(folder, "t.gsb", binaryNTv2(f)), code);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(h == nullptr, c.code != 0);
    }

    GenFile f;
    f.subFiles = {small("A", "NONE", 10), small("B", "", 11)};
    int code = -1;
    auto h = openGrid(writeIn(folder, "blank.gsb", binaryNTv2(f)), code);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->topLevelCount, 2);
    EXPECT_EQ(h->subFiles[1].parentName, "NONE    ");
    // Byte 24 is the value of the second 16-byte record, after its 8-byte name. The blank parent
    // is thus replaced in the kept raw header too, not only in the descriptor.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(h->keptSubHeaders[1].data()) + 24, 8),
              "NONE    ");
}

TEST(NTv2GridFileTest, ToleratesAMissingEndRecordAndOddRecordNames)
{
    GenFile f = treeFile();
    f.endRecord = false;
    // The first record's name is written in lower case; the records are not refused for how they
    // are named here.
    f.overviewFirstName = "num_orec";
    TempFolder folder;
    for (const char* name : {"noend.gsb", "noend.gsa"}) {
        SCOPED_TRACE(name);
        // The last letter of the extension, b or a, picks the binary or the text writer to suit
        // the name.
        const std::string content = std::string(name).back() == 'b' ? binaryNTv2(f) : asciiNTv2(f);
        int code = -1;
        auto h = openGrid(writeIn(folder, name, content), code);
        EXPECT_EQ(code, 0);
        EXPECT_NE(h, nullptr);
    }
}

// Header values that do not describe the grid records are refused before
// anything is read or allocated.
TEST(NTv2GridFileTest, RefusesHeadersThatDoNotMatchTheData)
{
    // Each case alters a fresh copy of the tree, so the expected code belongs to that one change.
    struct Case {
        const char* name;
        std::function<void(GenFile&)> change;
        int code;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // PARENT has 5 x 5 nodes, so a count of 24 is refused, and adding 100 to N_LAT leaves 3700 /
    // 900 = 4.11 cells. NaN is reported by the code of its own field, 203 or 204, and not as a
    // wrong order of the limits, since comparisons with it are false either way.
    const Case cases[] = {
        {"NUM_OREC 12", [](GenFile& f) { f.numOrec = 12; }, 301},
        {"NUM_SREC 10", [](GenFile& f) { f.numSrec = 10; }, 302},
        {"NUM_FILE 0", [](GenFile& f) { f.numFile = 0; }, 303},
        {"NUM_FILE beyond the file", [](GenFile& f) { f.numFile = 1000000; }, 303},
        {"GS_COUNT 0", [](GenFile& f) { f.subFiles[0].gsCount = 0; }, 305},
        {"GS_COUNT not rows x columns", [](GenFile& f) { f.subFiles[0].gsCount = 24; }, 305},
        {"S_LAT above N_LAT", [](GenFile& f) { std::swap(f.subFiles[0].sLat, f.subFiles[0].nLat); },
         201},
        {"W_LONG equal to E_LONG", [](GenFile& f) { f.subFiles[0].wLong = f.subFiles[0].eLong; },
         202},
        {"S_LAT not a number", [nan](GenFile& f) { f.subFiles[0].sLat = nan; }, 203},
        {"N_LAT not a number", [nan](GenFile& f) { f.subFiles[0].nLat = nan; }, 204},
        {"LAT_INC 0", [](GenFile& f) { f.subFiles[0].latInc = 0; }, 306},
        {"LONG_INC negative", [](GenFile& f) { f.subFiles[0].lonInc = -900; }, 306},
        {"extent not a whole number of cells",
         [](GenFile& f) { f.subFiles[0].nLat += 100; }, 306},
        {"S_LAT beyond the pole", [](GenFile& f) { f.subFiles[0].sLat = -100.0 * S; }, 203},
        {"N_LAT beyond the pole", [](GenFile& f) { f.subFiles[0].nLat = 1e300; }, 204},
        {"E_LONG far east", [](GenFile& f) { f.subFiles[0].eLong = -1000.0 * S; }, 208},
        {"W_LONG far west", [](GenFile& f) { f.subFiles[0].wLong = 1e300; }, 207},
        {"LAT_INC far below a node spacing",
         [](GenFile& f) {
             // The extent is still about two cells of the new spacing, so the refusal comes from
             // the tiny spacing itself and not from a broken cell.
             f.subFiles[0].nLat = f.subFiles[0].sLat + 2e-9;
             f.subFiles[0].latInc = 1e-9;
         },
         306},
        {"LONG_INC huge", [](GenFile& f) { f.subFiles[0].lonInc = 1e300; }, 306},
        {"shift not a number", [nan](GenFile& f) { f.subFiles[0].records[5][0] = static_cast<float>(nan); }, 324},
        {"accuracy infinite",
         [](GenFile& f) { f.subFiles[0].records[7][3] = std::numeric_limits<float>::infinity(); }, 324},
        {"data shorter than GS_COUNT",
         [](GenFile& f) {
             // Only 10 of the 25 announced records are written, 160 of 400 bytes, and without an
             // end record nothing follows them that could be read in their place.
             f.subFiles.resize(1);
             f.subFiles[0].gsCount = 25;
             f.subFiles[0].records.resize(10);
             f.endRecord = false;
         },
         2},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenFile f = treeFile();
        c.change(f);
        int code = -1;
        auto h = openGrid(writeIn(folder, "bad.gsb", binaryNTv2(f)), code);
        EXPECT_EQ(h, nullptr);
        EXPECT_EQ(code, c.code);
    }

    // A file cut inside the overview or a sub-file's header cannot hold the
    // sub-files it announces; one cut inside the last sub-file's data
    // lacks its records.
    const std::string whole = binaryNTv2(treeFile());
    // The overview is 11 records of 16 bytes, 176 in all, so the first cut falls inside it and the
    // second inside the first sub-file's header. Taking 200 bytes off the end removes the 16-byte
    // end record and 184 bytes of node data, more than eleven records.
    const std::pair<std::size_t, int> cuts[] = {{100, 303}, {176 + 100, 303}, {whole.size() - 200, 2}};
    for (const auto& [length, expected] : cuts) {
        SCOPED_TRACE(length);
        int code = -1;
        auto h = openGrid(writeIn(folder, "cut.gsb", whole.substr(0, length)), code);
        EXPECT_EQ(h, nullptr);
        EXPECT_EQ(code, expected);
    }
}

TEST(NTv2GridFileTest, AsciiLinesAreCheckedAndReadWhateverTheirLength)
{
    const std::string good = asciiNTv2(treeFile());
    struct Case {
        const char* name;
        std::string content;
        int code;
    };
    // The generated data lines end in a remark after their numbers. From the start of the line up
    // to this position lie the numbers alone, so the replacements below exchange them and keep the
    // remark.
    const std::size_t firstData = good.find("   # node");
    const std::size_t lineStart = good.rfind('\n', firstData) + 1;
    std::string threeNumbers = good;
    threeNumbers.replace(lineStart, firstData - lineStart, "1.0 2.0 3.0");
    std::string comma = good;
    comma.replace(lineStart, firstData - lineStart, "1,5 2,5");
    std::string longComment = good;
    // Placed before the first data line, the comment must be skipped without counting as a node,
    // and at over 5000 characters it does not fit a small fixed buffer.
    longComment.insert(lineStart, "# " + std::string(5000, 'x') + "\n");
    std::string longLine = good;
    // Over 600 characters with just two numbers: the length is no error, and the accuracies may be
    // left out.
    longLine.replace(lineStart, firstData - lineStart,
                     std::string(300, ' ') + "1.0" + std::string(300, ' ') + "2.0");
    // The first cut is made behind a whole line, so the fault is the missing lines, 322, and not a
    // broken one, 323. A node line with two numbers passes and one with three does not. A comma
    // does not count as a decimal point.
    const Case cases[] = {
        {"as made", good, 0},
        {"LF line ends", replaceAll(good, "\r\n", "\n"), 0},
        {"long comment", longComment, 0},
        {"long data line", longLine, 0},
        {"three numbers", threeNumbers, 323},
        {"decimal comma", comma, 323},
        {"ends inside the data", good.substr(0, good.rfind("\r\n", good.find("SUB_NAME CHILD1") - 200) + 2), 322},
        {"ends inside the overview", good.substr(0, good.find("MAJOR_T")), 322},
        {"word for a number", replaceAll(good, "N_LAT    39600", "N_LAT    eleven"), 323},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int code = -1;
        auto h = openGrid(writeIn(folder, "t.gsa", c.content), code);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(h == nullptr, c.code != 0);
    }
}

TEST(NTv2GridFileTest, AsciiTokensAndNames)
{
    struct TokenCase {
        const char* line;
        int max;
        std::vector<std::string> tokens;
    };
    // The last token allowed takes the rest of the line with its inner blanks, so a value such as
    // NAD 27 needs no quotes, and "1 2 3 4 5" with a limit of 4 ends in "4 5". Quotes of either
    // kind are removed, and blanks just inside them are trimmed.
    const TokenCase tokenCases[] = {
        {"  SYSTEM_F   NAD 27  ", 2, {"SYSTEM_F", "NAD 27"}},
        {"VERSION \"NTv2 0\"", 2, {"VERSION", "NTv2 0"}},
        {"VERSION ' spaced '", 2, {"VERSION", "spaced"}},
        {"1.5\t-2.5  0.1 0.2", 4, {"1.5", "-2.5", "0.1", "0.2"}},
        {"1 2 3 4 5", 4, {"1", "2", "3", "4 5"}},
        {"\"a b\" c", 4, {"a b", "c"}},
        {"NAME", 2, {"NAME"}},
        {"", 2, {}},
    };
    for (const TokenCase& c : tokenCases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(NTv2GridFile::readTokens(c.line, c.max), c.tokens);
    }

    struct NameCase {
        // A std::string, because one name holds a zero character and would end there as a C
        // string.
        std::string name;
        bool strict;
        const char* result;
    };
    // Results are 8 characters long, filled with blanks or cut. The strict form turns letters to
    // upper case and ends at the first character that is no letter, so NTv2.0 becomes NTV; the
    // other form keeps digits and dots but ends at a zero or non-ASCII character. The literal
    // after \xE9 is split because C and D are hex digits and would join the escape.
    const NameCase nameCases[] = {
        {"SECONDS ", true, "SECONDS "},
        {"seconds", true, "SECONDS "},
        {"NTv2.0  ", true, "NTV     "},
        {"NTv2.0  ", false, "NTv2.0  "},
        {std::string("AB\0CD   ", 8), false, "AB      "},
        {"AB\xE9" "CD", false, "AB      "},
        {"LONGERNAME", false, "LONGERNA"},
    };
    for (const NameCase& c : nameCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NTv2GridFile::sanitizeName(c.name, c.strict), c.result);
    }
}

TEST(NTv2GridFileTest, AnExtentKeepsWholeParentCellsOfTheSameNodes)
{
    TempFolder folder;
    const std::string path = writeIn(folder, "tree.gsb", binaryNTv2(treeFile()));
    int code = -1;
    auto whole = openGrid(path, code);
    ASSERT_EQ(code, 0);

    // Nothing of the file.
    const double outside[4] = {5.0, 20.0, 6.0, 21.0};
    // An extent is given as west, south, east, north in degrees.
    EXPECT_EQ(openGrid(path, code, true, true, outside), nullptr);
    EXPECT_EQ(code, 313);

    // Extents far beyond the grid trim nothing on those sides and overflow
    // no cell count; one that is not a number is refused.
    const double huge[4] = {-1e300, -1e300, 1.6, 1e300};
    auto trimmed = openGrid(path, code, true, true, huge);
    ASSERT_EQ(code, 0);
    // The cell from 1.5 to 1.75 still reaches into the limit of 1.6, so it is kept whole and the
    // edge moves from 2.0 only to 1.75.
    EXPECT_DOUBLE_EQ(trimmed->subFiles[0].lonMax, 1.75);
    EXPECT_DOUBLE_EQ(trimmed->subFiles[0].latMax, 11.0);
    const double notANumber[4] = {std::numeric_limits<double>::quiet_NaN(), 10.0, 1.5, 10.5};
    EXPECT_EQ(openGrid(path, code, true, true, notANumber), nullptr);
    EXPECT_EQ(code, 313);

    // Longitudes 1.35 to 1.45, latitudes 10.35 to 10.45: the parent keeps
    // its cells reaching into it (1.25 to 1.5, 10.25 to 10.5); CHILD1 keeps
    // whole parent cells, which is all of it; GRAND lies outside and
    // CHILD2 only touches, so both are dropped.
    const double extent[4] = {1.35, 10.35, 1.45, 10.45};
    auto part = openGrid(path, code, true, true, extent);
    ASSERT_EQ(code, 0);
    ASSERT_NE(part, nullptr);
    const NTv2SubFile& p = part->subFiles[0];
    // One cell in each direction is left, which takes two rows and two columns of nodes, four in
    // all.
    EXPECT_EQ(p.rows, 2);
    EXPECT_EQ(p.columns, 2);
    EXPECT_EQ(p.cellCount, 4);
    EXPECT_DOUBLE_EQ(p.latMin, 10.25);
    EXPECT_DOUBLE_EQ(p.latMax, 10.5);
    EXPECT_DOUBLE_EQ(p.lonMin, 1.25);
    EXPECT_DOUBLE_EQ(p.lonMax, 1.5);
    // Dropped sub-files stay in the array and are only marked, so the indices are still those of
    // the file.
    EXPECT_TRUE(part->subFiles[1].active);
    EXPECT_FALSE(part->subFiles[2].active);
    EXPECT_FALSE(part->subFiles[3].active);
    EXPECT_EQ(part->subFiles[1].rows, 4);
    // The child list is linked anew from the active sub-files, so CHILD1 no longer leads to GRAND.
    EXPECT_EQ(p.firstChild, &part->subFiles[1]);
    EXPECT_EQ(part->subFiles[1].firstChild, nullptr);

    // The same nodes as in the whole file: kept row r, column c is whole
    // row r + 1, column c + 2.
    const NTv2SubFile& w = whole->subFiles[0];
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            for (int component = 0; component < 2; ++component) {
                // Columns count from the east edge: the kept edge at 1.5 is two spacings west of
                // 2.0, hence c + 2. The kept south edge at 10.25 is one row above 10.0, hence r +
                // 1.
                EXPECT_EQ(NTv2GridFile::cellValue(part.get(), p, r, c, component),
                          NTv2GridFile::cellValue(whole.get(), w, r + 1, c + 2, component));
            }
        }
    }
    // The kept headers follow: NUM_FILE counts the active sub-files, the
    // parent's header its new extent (seconds, positive west).
    std::int32_t numFile = 0;
    // NUM_FILE is the third 16-byte record, with its value after the 8-byte name. It is copied out
    // because a byte buffer need not be aligned for an integer.
    std::memcpy(&numFile, part->keptOverview->data() + 2 * 16 + 8, 4);
    EXPECT_EQ(numFile, 2);
    double eLong = 0.0;
    // E_LONG is the seventh record of the sub-file header. The kept east edge, 1.5 degrees east,
    // becomes -5400 seconds.
    std::memcpy(&eLong, part->keptSubHeaders[0].data() + 6 * 16 + 8, 8);
    EXPECT_DOUBLE_EQ(eLong, -1.5 * 3600.0);

    // Read on demand, a trimmed sub-file finds its records by position too.
    auto onDemand = openGrid(path, code, true, false, extent);
    ASSERT_EQ(code, 0);
    // The file has to stay open, as each node is fetched from it when asked for.
    ASSERT_NE(onDemand->file, nullptr);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            // Kept node 0, 0 is record 1 * 5 + 2 = 7 of PARENT in the file. The position must be
            // worked out with the file's five columns, not the two that were kept.
            EXPECT_EQ(NTv2GridFile::cellValue(onDemand.get(), onDemand->subFiles[0], r, c, 1),
                      NTv2GridFile::cellValue(part.get(), p, r, c, 1));
        }
    }
}

TEST(NTv2GridFileTest, ValuesReadOnDemandMatchTheLoadedOnes)
{
    TempFolder folder;
    const std::string path = writeIn(folder, "big.gsb", binaryNTv2(treeFile(), true, false));
    int code = -1;
    auto loaded = openGrid(path, code);
    auto onDemand = openGrid(path, code, false, false);
    ASSERT_EQ(code, 0);
    ASSERT_NE(onDemand->file, nullptr);
    for (std::size_t i = 0; i < loaded->subFiles.size(); ++i) {
        const NTv2SubFile& a = loaded->subFiles[i];
        const NTv2SubFile& b = onDemand->subFiles[i];
        // Empty shifts prove that the values compared below come from the file and not from
        // memory.
        EXPECT_TRUE(b.shifts.empty());
        for (int r = 0; r < a.rows; ++r) {
            for (int c = 0; c < a.columns; ++c) {
                for (int component = 0; component < 2; ++component) {
                    EXPECT_EQ(NTv2GridFile::cellValue(onDemand.get(), b, r, c, component),
                              NTv2GridFile::cellValue(loaded.get(), a, r, c, component));
                }
            }
        }
    }
    // Outside the sub-file there is no value.
    EXPECT_TRUE(std::isnan(NTv2GridFile::cellValue(loaded.get(), loaded->subFiles[0], 5, 0, 0)));
    // Valid rows and columns are 0 to 4. Unchecked, column -1 would turn into index -1, and row 5
    // above into index 25, one past the last node.
    EXPECT_TRUE(std::isnan(NTv2GridFile::cellValue(onDemand.get(), onDemand->subFiles[0], 0, -1, 0)));
}

TEST(NTv2GridFileTest, ErrorTexts)
{
    EXPECT_STREQ(NTv2GridFile::errorText(0), "No error");
    EXPECT_STREQ(NTv2GridFile::errorText(309), "No top-level parent");
    EXPECT_STREQ(NTv2GridFile::errorText(323), "Invalid line");
    // The form without a buffer has no place for the number of an unknown code and returns a fixed
    // text.
    EXPECT_STREQ(NTv2GridFile::errorText(999), "?");
    std::string buffer;
    // With a buffer the unknown number itself is written there as text, so the caller can still
    // show it.
    EXPECT_EQ(NTv2GridFile::errorText(999, buffer), "999");
    EXPECT_EQ(buffer, "999");
    EXPECT_EQ(NTv2GridFile::errorText(315, buffer), "Unknown file type");
}

TEST(NTv2GridFileTest, TolerantComparison)
{
    // The tolerance grows with the values: near 10 a difference of 4e-15 passes, although near 0
    // even 1e-15 is too much.
    EXPECT_TRUE(NTv2GridFile::nearlyEqual(10.0, 10.0));
    EXPECT_TRUE(NTv2GridFile::nearlyEqual(10.0, 10.0 + 4e-15));
    EXPECT_FALSE(NTv2GridFile::nearlyEqual(10.0, 10.0 + 2e-14));
    // A purely relative tolerance would be nothing at zero, so a small absolute one, between 8e-16
    // and 1e-15, applies there.
    EXPECT_TRUE(NTv2GridFile::nearlyEqual(0.0, 8e-16));
    EXPECT_FALSE(NTv2GridFile::nearlyEqual(0.0, 1e-15));
}
