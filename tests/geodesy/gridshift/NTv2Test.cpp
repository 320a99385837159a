/*
 * Writes small NTv2 grid files into a temporary folder, opens them through NTv2 and checks the
 * open status, the error text and the shifted coordinates. The shift works in place on latitude
 * and longitude in radians, so the tests convert from and to degrees around it; its last argument
 * selects the inverse. The Beta2007 test needs an installed grid file and skips itself where that
 * is absent.
 */
#include "geodesy/gridshift/NTv2.h"

#include <gtest/gtest.h>

#include <string>

#include "geodesy/support/GridShiftTestSupport.h"
#include "geodesy/support/NTv2TestGrids.h"

using namespace GridShiftTest;
using Domain::EPSG::NTv2;

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

}  // namespace

TEST(NTv2Test, OpensByExtensionAndKeepsTheRoutinesText)
{
    TempFolder folder;
    const std::string bytes = binaryNTv2(treeFile());
    struct Case {
        std::string path;
        bool ok;
        const char* text;
    };
    // Only the parent name of the second sub-file differs from the good tree, so the failure can
    // come from the parent lookup alone.
    GenFile badTree = treeFile();
    badTree.subFiles[1].parent = "NOBODY";
    const Case cases[] = {
        {writeIn(folder, "TREE.GSB", bytes), true, ""},
        {writeIn(folder, "tree.gsa", asciiNTv2(treeFile())), true, ""},
        {writeIn(folder, "tree.dat", bytes), false, "Unknown file type"},
        {folder.path("missing.gsb"), false, "Cannot open file"},
        {"", false, "NULL pathname"},
        {writeIn(folder, "orphan.gsb", binaryNTv2(badTree)), false, "Parent not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Starting from the opposite of the expected value shows that the constructor writes ok on
        // success as well as on failure.
        bool ok = !c.ok;
        NTv2 grid(c.path, ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(grid.errorText(), c.text);
        if (!ok) {
            double lat = 0.18, lon = 0.02;
            EXPECT_FALSE(grid.shift(lat, lon, false));
            EXPECT_EQ(lat, 0.18);
        }
    }
}

TEST(NTv2Test, ShiftsRadiansForwardAndBackAndLeavesPointsOutsideAlone)
{
    TempFolder folder;
    bool ok = false;
    NTv2 grid(writeIn(folder, "tree.gsb", binaryNTv2(treeFile())), ok);
    ASSERT_TRUE(ok);

    // PROJ's forward shift of (1.4, 10.3) through the same file.
    double lat = 10.3 * kRadiansPerDegree;
    double lon = 1.4 * kRadiansPerDegree;
    ASSERT_TRUE(grid.shift(lat, lon, false));
    EXPECT_NEAR(lat * kDegreesPerRadian, 10.30312499995912, 1e-9);
    EXPECT_NEAR(lon * kDegreesPerRadian, 1.39667777776998, 1e-9);
    // lat and lon still hold the forward result here, so the inverse has to undo it and land on
    // the starting point.
    ASSERT_TRUE(grid.shift(lat, lon, true));
    EXPECT_NEAR(lat * kDegreesPerRadian, 10.3, 1e-12);
    EXPECT_NEAR(lon * kDegreesPerRadian, 1.4, 1e-12);

    double outLat = 40.0 * kRadiansPerDegree;
    double outLon = -3.0 * kRadiansPerDegree;
    const double startLat = outLat;
    const double startLon = outLon;
    EXPECT_FALSE(grid.shift(outLat, outLon, false));
    EXPECT_FALSE(grid.shift(outLat, outLon, true));
    EXPECT_EQ(outLat, startLat);
    EXPECT_EQ(outLon, startLon);
}

TEST(NTv2Test, Beta2007ForwardAndInverseMatchProj)
{
    if (!haveBeta2007())
        GTEST_SKIP() << "proj-data's BETA2007.gsb is not installed";
    bool ok = false;
    NTv2 grid(kBeta2007, ok);
    ASSERT_TRUE(ok);
    // cct -d 12 +proj=hgridshift +grids=BETA2007.gsb, and -I.
    double lat = 52.5 * kRadiansPerDegree;
    double lon = 13.4 * kRadiansPerDegree;
    ASSERT_TRUE(grid.shift(lat, lon, false));
    EXPECT_NEAR(lat * kDegreesPerRadian, 52.498594413040, 1e-9);
    EXPECT_NEAR(lon * kDegreesPerRadian, 13.398256805573, 1e-9);
    // The inverse starts again from the original point, not from the forward result, so its
    // latitude ends above 52.5 where the forward one ended below.
    lat = 52.5 * kRadiansPerDegree;
    lon = 13.4 * kRadiansPerDegree;
    ASSERT_TRUE(grid.shift(lat, lon, true));
    EXPECT_NEAR(lat * kDegreesPerRadian, 52.501405739858, 1e-9);
    EXPECT_NEAR(lon * kDegreesPerRadian, 13.401743509650, 1e-9);
}
