/*
 * Checks the coordinate shifts of the NTv2 grid routines against PROJ reference points, a
 * generated tree of nested sub-files and small hand-made grids. A test writes a grid into a
 * temporary folder, or takes the installed BETA2007 grid, opens it to a handle and passes points
 * through transform, forward or inverse, which change them in place and return how many were
 * shifted. The steps below them, findSubFile and then computeShift, are also called directly,
 * because the kind found by the first selects the interpolation in the second. Points are
 * longitude, then latitude, in degrees unless a scale says otherwise.
 */
#include "geodesy/gridshift/NTv2GridFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geodesy/support/GridShiftTestSupport.h"
#include "geodesy/support/NTv2TestGrids.h"

using namespace GridShiftTest;
using Domain::EPSG::NTv2CellKind;
using Domain::EPSG::NTv2Point;
using Domain::EPSG::NTv2SubFile;

namespace {

// About 0.1 mm on the ground. It leaves room for node values being stored as float: a shift just
// under 32 seconds is rounded by up to 1e-6 second, which is 3e-10 degrees.
constexpr double kDegreeTolerance = 1e-9;

// A point and where it should end up, degrees.
struct Reference {
    double lon, lat;
    double lonOut, latOut;
};

// Callers declare the folder before the handle, so the folder is destroyed after it and the file
// outlives its handle.
NTv2GridFilePtr openTree(const TempFolder& folder, const std::string& name = "tree.gsb")
{
    int code = -1;
    auto h = openGrid(writeIn(folder, name, binaryNTv2(treeFile())), code);
    // Not ASSERT_EQ, because a fatal assertion returns without a value and compiles only in a void
    // function. The start value of -1 makes a code that was never written fail here.
    EXPECT_EQ(code, 0);
    return h;
}

// Each point is sent alone, so a count of 1 proves that this very point was shifted. A failing
// ASSERT leaves only this function, and the caller goes on with its next list.
void expectShifts(const NTv2GridFile* h, const Reference* refs, std::size_t count, bool forward)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Reference& r = refs[i];
        SCOPED_TRACE(std::to_string(r.lon) + " " + std::to_string(r.lat));
        NTv2Point p{r.lon, r.lat};
        ASSERT_EQ(NTv2GridFile::transform(h, 1.0, 1, &p, forward ? 1 : 0), 1);
        EXPECT_NEAR(p.x, r.lonOut, kDegreeTolerance);
        EXPECT_NEAR(p.y, r.latOut, kDegreeTolerance);
    }
}

}  // namespace

// Reference values from PROJ: cct -d 12 +proj=hgridshift +grids=BETA2007.gsb
// (and -I for the inverse), longitude and latitude in degrees.
TEST(NTv2GridFileShiftTest, Beta2007MatchesProj)
{
    if (!haveBeta2007())
        GTEST_SKIP() << "proj-data's BETA2007.gsb is not installed";
    int code = -1;
    auto h = openGrid(kBeta2007, code);
    ASSERT_EQ(code, 0);
    const Reference forward[] = {
        {10.0, 50.0, 9.998811455579, 49.998857302765},  // on a node
        {13.4, 52.5, 13.398256805573, 52.498594413040},
        {11.6, 48.1, 11.598616621098, 48.099090322252},
        {6.123456, 47.5, 6.122870548152, 47.499118769633},
        {15.5, 55.2, 15.497910819223, 55.198302684234},
    };
    const Reference inverse[] = {
        {10.0, 50.0, 10.001188743208, 50.001142815686},
        {13.4, 52.5, 13.401743509650, 52.501405739858},
        {11.6, 48.1, 11.601383596599, 48.100909775149},
        {6.123456, 47.5, 6.124041568745, 47.500881334919},
        {15.5, 55.2, 15.502089426304, 55.201697473111},
    };
    expectShifts(h.get(), forward, std::size(forward), true);
    expectShifts(h.get(), inverse, std::size(inverse), false);
}

// The generated tree through PROJ: cct -d 14 +proj=hgridshift +grids=tree.gsb
// on the file binaryNTv2(treeFile()) writes. PROJ serves a point from the
// deepest sub-file that holds it, as these routines do.
TEST(NTv2GridFileShiftTest, SubFileTreeMatchesProj)
{
    TempFolder folder;
    auto h = openTree(folder);
    // The offset of the serving sub-file shows in the result: at 1.4, 10.3 the longitude falls by
    // 0.0033222 degrees, about 11.96 seconds, and 10 of these are CHILD1's offset. A point served
    // by the wrong sub-file would miss by whole seconds, far beyond the tolerance.
    const Reference forward[] = {
        {1.4, 10.3, 1.39667777776998, 10.30312499995912},    // CHILD1
        {1.3, 10.6, 1.29392847212437, 10.60593749998736},    // CHILD2
        {1.27, 10.27, 1.26112423620814, 10.27866736124667},  // GRAND
        {1.9, 10.9, 1.89948819444461, 10.90046527777232},    // PARENT
        {1.1, 10.1, 1.09944930555528, 10.10029861110973},
    };
    // The inverse is not the forward shift with its sign turned, because the shift belongs to the
    // point being sought: at 1.4, 10.3 it moves east by 0.00332260 degrees, while the forward
    // shift moves west by 0.00332222.
    const Reference inverse[] = {
        {1.4, 10.3, 1.40332259799108, 10.29687520329906},
        {1.3, 10.6, 1.30607223349300, 10.59406290292062},
        {1.27, 10.27, 1.27887679444636, 10.26133322588350},
        {1.9, 10.9, 1.90051186209907, 10.89953475129953},
        {1.1, 10.1, 1.10055073845151, 10.09970139211788},
    };
    expectShifts(h.get(), forward, std::size(forward), true);
    expectShifts(h.get(), inverse, std::size(inverse), false);

    // The same through the other forms and through values read on demand.
    int code = -1;
    // Big-endian with unpadded integers; the last false leaves the node values in the file, so
    // they are fetched and put into host byte order point by point.
    auto big = openGrid(writeIn(folder, "big.gsb", binaryNTv2(treeFile(), true, false)), code, false,
                        false);
    ASSERT_EQ(code, 0);
    auto ascii = openGrid(writeIn(folder, "tree.gsa", asciiNTv2(treeFile())), code);
    ASSERT_EQ(code, 0);
    expectShifts(big.get(), forward, std::size(forward), true);
    expectShifts(ascii.get(), inverse, std::size(inverse), false);
}

// A child reaching past its parent's east edge (CHILD1 moved to 1.75 to
// 2.25, GRAND dropped) opens as PROJ opens it: the child serves the part
// inside its parent, and beyond the parent's edge the parent's margin
// serves. References: cct -d 14 +proj=hgridshift +grids=past.gsb.
TEST(NTv2GridFileShiftTest, AChildReachingPastItsParentServesInsideIt)
{
    GenFile f = treeFile();
    // Longitude 1.75 to 2.25 at a third of the parent's spacing gives six cells, three of them
    // east of the parent's edge at 2.0.
    f.subFiles[1] = linearSubFile("CHILD1", "PARENT", 10.25, 10.5, 1.75, 2.25, 0.25 / 3, 10.0);
    // GRAND lies around 1.27, 10.27, which the moved CHILD1 no longer covers.
    f.subFiles.erase(f.subFiles.begin() + 2);
    TempFolder folder;
    int code = -1;
    auto h = openGrid(writeIn(folder, "past.gsb", binaryNTv2(f)), code);
    ASSERT_EQ(code, 0) << NTv2GridFile::errorText(code);
    ASSERT_NE(h, nullptr);
    const Reference forward[] = {
        {1.8, 10.3, 1.79666388890714, 10.30315277780987},   // CHILD1
        {1.8, 10.45, 1.79667638890370, 10.45317361107912},  // CHILD1
        {1.9, 10.9, 1.89948819444461, 10.90046527777232},   // PARENT
    };
    expectShifts(h.get(), forward, std::size(forward), true);
    NTv2CellKind kind = NTv2CellKind::Unset;
    // 2.1 is inside CHILD1's own extent but 0.1 past PARENT's east edge, so the child must not be
    // offered. PARENT's margin is one cell wide, 0.25, and still holds the point.
    const NTv2SubFile* s = NTv2GridFile::findSubFile(h.get(), 2.1, 10.3, kind);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "PARENT  ");
    EXPECT_EQ(kind, NTv2CellKind::Margin);
}

TEST(NTv2GridFileShiftTest, KindOfPositionChoosesSubFileAndInterpolation)
{
    TempFolder folder;
    auto h = openTree(folder);
    struct Case {
        const char* what;
        double lon, lat;
        const char* subFile;  // nullptr: none
        NTv2CellKind kind;
        double offset;  // of the serving sub-file
        double factor;  // share of the linear shift (margin fades it)
    };
    // Rows count from the south edge and columns from the east edge, so a point on those edges
    // still has a next row or column and is Interior. On the north and west edges there is none,
    // hence their own kinds. At latitude 10.5 CHILD1's north edge meets CHILD2's south edge, and
    // CHILD2 serves. The margin fades linearly over one cell: 2.125 is 0.125 of 0.25 outside,
    // factor 0.5, and 11.0625 is 0.0625 outside, factor 0.75.
    const Case cases[] = {
        {"interior", 1.9, 10.9, "PARENT  ", NTv2CellKind::Interior, 0, 1},
        {"south edge", 1.6, 10.0, "PARENT  ", NTv2CellKind::Interior, 0, 1},
        {"east edge", 2.0, 10.6, "PARENT  ", NTv2CellKind::Interior, 0, 1},
        {"north edge", 1.6, 11.0, "PARENT  ", NTv2CellKind::NorthEdge, 0, 1},
        {"west edge", 1.0, 10.6, "PARENT  ", NTv2CellKind::WestEdge, 0, 1},
        {"north-west corner", 1.0, 11.0, "PARENT  ", NTv2CellKind::NorthWestCorner, 0, 1},
        {"child", 1.4, 10.3, "CHILD1  ", NTv2CellKind::Interior, 10, 1},
        {"grandchild", 1.27, 10.27, "GRAND   ", NTv2CellKind::Interior, 30, 1},
        {"line shared by two children", 1.4, 10.5, "CHILD2  ", NTv2CellKind::Interior, 20, 1},
        {"child's north edge", 1.4, 10.75, "CHILD2  ", NTv2CellKind::NorthEdge, 20, 1},
        {"half a cell east, level with a row", 2.125, 10.5, "PARENT  ", NTv2CellKind::Margin, 0,
         0.5},
        {"a quarter cell north", 1.6, 11.0625, "PARENT  ", NTv2CellKind::Margin, 0, 0.75},
        {"one cell east", 2.25, 10.5, nullptr, NTv2CellKind::None, 0, 0},
        {"far away", 40.0, -30.0, nullptr, NTv2CellKind::None, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Unset is not among the expected kinds, so the check also fails when findSubFile leaves
        // the kind unwritten.
        NTv2CellKind kind = NTv2CellKind::Unset;
        const NTv2SubFile* s = NTv2GridFile::findSubFile(h.get(), c.lon, c.lat, kind);
        EXPECT_EQ(kind, c.kind);
        if (c.subFile == nullptr) {
            EXPECT_EQ(s, nullptr);
            NTv2Point p{c.lon, c.lat};
            EXPECT_EQ(NTv2GridFile::transform(h.get(), 0.0, 1, &p, 1), 0);
            EXPECT_EQ(p.x, c.lon);
            EXPECT_EQ(p.y, c.lat);
            // Without a serving sub-file there is nothing to hand to computeShift.
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, c.subFile);
        double dLon = 0.0, dLat = 0.0;
        ASSERT_TRUE(NTv2GridFile::computeShift(h.get(), *s, c.lon, c.lat, c.kind, dLon, dLat));
        // In the margin the shift fades from the edge node's value; the
        // nodes hold the linear shifts as float.
        const double lonAt = std::min(c.lon, 2.0);
        const double latAt = std::min(c.lat, 11.0);
        // Interpolating a linear field gives the field itself, so the formula is also right
        // between the nodes. It yields seconds, hence the 3600.
        EXPECT_NEAR(dLat, c.factor * latShiftAt(latAt, lonAt, c.offset) / 3600.0, kDegreeTolerance);
        // dLon counts positive to the east, the file's longitude shift positive to the west, hence
        // the minus.
        EXPECT_NEAR(dLon, -c.factor * lonShiftAt(latAt, lonAt, c.offset) / 3600.0, kDegreeTolerance);
    }
}

TEST(NTv2GridFileShiftTest, NodeGetsExactlyItsValues)
{
    TempFolder folder;
    auto h = openTree(folder);
    // Node row 3, column 1 of PARENT: latitude 10.75, longitude 2 - 0.25.
    const NTv2SubFile& parent = h->subFiles[0];
    // Five nodes to a row, running from east to west, make this node 16, with its longitude shift
    // at index 32 and its latitude shift at 33.
    const std::size_t cell = 3 * 5 + 1;
    NTv2Point p{1.75, 10.75};
    ASSERT_EQ(NTv2GridFile::transform(h.get(), 1.0, 1, &p, 1), 1);
    // Compared exactly, because on a node the neighbours have weight zero and must not add even a
    // rounding error.
    EXPECT_EQ(p.x, 1.75 - static_cast<double>(parent.shifts[cell * 2]) / 3600.0);
    EXPECT_EQ(p.y, 10.75 + static_cast<double>(parent.shifts[cell * 2 + 1]) / 3600.0);
}

TEST(NTv2GridFileShiftTest, PositiveFileLongitudeShiftMovesWest)
{
    GenFile f;
    // One square degree in seconds: the file's longitudes -3600 to 0, positive west, are 0 to 1
    // degree east. Each node shifts the longitude by 1 second and the latitude by nothing.
    f.subFiles.push_back(makeSubFile("ONE", "NONE", 0, 3600, -3600, 0, 900, 900,
                                     [](double, double) { return NodeValues{0, 1, 0, 0}; }));
    TempFolder folder;
    int code = -1;
    auto h = openGrid(writeIn(folder, "west.gsb", binaryNTv2(f)), code);
    ASSERT_EQ(code, 0);
    NTv2Point p{0.5, 0.5};
    ASSERT_EQ(NTv2GridFile::transform(h.get(), 1.0, 1, &p, 1), 1);
    EXPECT_DOUBLE_EQ(p.x, 0.5 - 1.0 / 3600.0);
    EXPECT_DOUBLE_EQ(p.y, 0.5);
}

TEST(NTv2GridFileShiftTest, InverseUndoesForwardAndCountsZeroShifts)
{
    TempFolder folder;
    auto h = openTree(folder);
    // The last point starts in the margin. Those at longitude 1.0 and latitude 11.0 start on an
    // edge, and as PARENT shifts to the west and north they land just outside it, so the inverse
    // has to bring them back from the margin.
    std::vector<NTv2Point> start = {{1.4, 10.3},  {1.27, 10.27}, {1.9, 10.9},
                                    {1.0, 10.6}, {1.6, 11.0},   {2.1, 10.5}};
    std::vector<NTv2Point> points = start;
    ASSERT_EQ(NTv2GridFile::transform(h.get(), 0.0, static_cast<int>(points.size()), points.data(), 1),
              static_cast<int>(points.size()));
    ASSERT_EQ(NTv2GridFile::transform(h.get(), 0.0, static_cast<int>(points.size()), points.data(), 0),
              static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        // Tighter than the float nodes would allow against a formula: both directions read the
        // same stored values, so only the error of the inversion itself is left.
        EXPECT_NEAR(points[i].x, start[i].x, 1e-13);
        EXPECT_NEAR(points[i].y, start[i].y, 1e-13);
    }

    GenFile zero;
    zero.subFiles.push_back(makeSubFile("ZERO", "NONE", 0, 3600, -3600, 0, 900, 900,
                                        [](double, double) { return NodeValues{0, 0, 0, 0}; }));
    int code = -1;
    auto z = openGrid(writeIn(folder, "zero.gsb", binaryNTv2(zero)), code);
    ASSERT_EQ(code, 0);
    NTv2Point p{0.5, 0.5};
    // A shift of zero still counts, because the grid covers the point. A count of 0 is for points
    // that got no shift.
    EXPECT_EQ(NTv2GridFile::inverse(z.get(), 1.0, 1, &p), 1);
    EXPECT_EQ(p.x, 0.5);
    EXPECT_EQ(p.y, 0.5);
}

TEST(NTv2GridFileShiftTest, ScaleGivesTheCallersUnit)
{
    TempFolder folder;
    auto h = openTree(folder);
    NTv2Point degrees{1.4, 10.3};
    ASSERT_EQ(NTv2GridFile::forward(h.get(), 0.0, 1, &degrees), 1);
    NTv2Point negative{1.4, 10.3};
    // A scale of zero or below is taken as 1, that is degrees, so -5 has to give exactly what 0
    // gives.
    ASSERT_EQ(NTv2GridFile::forward(h.get(), -5.0, 1, &negative), 1);
    EXPECT_EQ(negative.x, degrees.x);
    constexpr double kDegreesPerRadian = 57.29577951308232;
    // The scale turns the caller's unit into degrees for the lookup and is taken out again
    // afterwards: 1.4 degrees go in as about 0.024435 and the result comes back in radians.
    NTv2Point radians{1.4 / kDegreesPerRadian, 10.3 / kDegreesPerRadian};
    ASSERT_EQ(NTv2GridFile::forward(h.get(), kDegreesPerRadian, 1, &radians), 1);
    EXPECT_NEAR(radians.x * kDegreesPerRadian, degrees.x, 1e-13);
    EXPECT_NEAR(radians.y * kDegreesPerRadian, degrees.y, 1e-13);
}

TEST(NTv2GridFileShiftTest, PointsWithoutAShiftStayUnchangedAndUncounted)
{
    TempFolder folder;
    auto h = openTree(folder);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first and last points lie on the grid. NaN compares false with any limit, so a test that
    // only asks whether a point is outside would let it through.
    NTv2Point points[] = {{1.4, 10.3}, {nan, 10.3}, {5.0, 5.0}, {1.9, 10.9}};
    EXPECT_EQ(NTv2GridFile::forward(h.get(), 1.0, 4, points), 2);
    EXPECT_TRUE(std::isnan(points[1].x));
    EXPECT_EQ(points[2].x, 5.0);
    EXPECT_EQ(points[2].y, 5.0);
    EXPECT_EQ(NTv2GridFile::inverse(h.get(), 1.0, 4, points), 2);

    NTv2Point p{1.4, 10.3};
    EXPECT_EQ(NTv2GridFile::transform(nullptr, 1.0, 1, &p, 1), 0);
    EXPECT_EQ(NTv2GridFile::transform(h.get(), 1.0, 0, &p, 1), 0);
    EXPECT_EQ(NTv2GridFile::transform(h.get(), 1.0, 1, nullptr, 1), 0);
    EXPECT_EQ(p.x, 1.4);

    // A node value that is no number refuses the file when the values are
    // loaded; read on demand, it gives no shift rather than a NaN.
    GenFile f = treeFile();
    // Record 7 is row 1, column 2 of PARENT (1 * 5 + 2), the node at 1.5, 10.25. It is a corner of
    // the cell around 1.6, 10.3, so it enters the interpolation there.
    f.subFiles[0].records[7][0] = std::numeric_limits<float>::quiet_NaN();
    int code = -1;
    const std::string nanPath = writeIn(folder, "nan.gsb", binaryNTv2(f));
    EXPECT_EQ(openGrid(nanPath, code), nullptr);
    EXPECT_EQ(code, 324);
    auto bad = openGrid(nanPath, code, false, false);
    // Opening succeeds because the node values are not looked at until a point needs them.
    ASSERT_EQ(code, 0);
    NTv2Point nearNaN{1.6, 10.3};  // cell of node row 1, column 2
    EXPECT_EQ(NTv2GridFile::forward(bad.get(), 1.0, 1, &nearNaN), 0);
    EXPECT_EQ(NTv2GridFile::inverse(bad.get(), 1.0, 1, &nearNaN), 0);
    EXPECT_EQ(nearNaN.x, 1.6);
    EXPECT_EQ(nearNaN.y, 10.3);

    // An ASCII file read without its values cannot shift.
    auto unloaded = openGrid(writeIn(folder, "tree.gsa", asciiNTv2(treeFile())), code, true, false);
    ASSERT_EQ(code, 0);
    // The headers were read and the handle is valid; only the shift is refused, and the point
    // stays as it was.
    EXPECT_EQ(NTv2GridFile::forward(unloaded.get(), 1.0, 1, &p), 0);
    EXPECT_EQ(p.x, 1.4);
}
