/*
 * Builds synthetic NADCON grid pairs from a known shift function, stores them in a temporary
 * folder and compares what NadCon returns with the function itself. linearPair makes the two
 * grids, writePair stores them under an area's base name, and a NadCon opened on that folder finds
 * the area by this name. shiftDegrees then wraps the radian interface for the tests. Other tests
 * forge header fields, shorten files or cut the rows away after loading, to pin down what is
 * refused, with which text, and what is served from the cached cell.
 */
#include "geodesy/gridshift/NadCon.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <filesystem>
#include <limits>
#include <string>

#include "geodesy/support/GridShiftTestSupport.h"

using namespace GridShiftTest;
using Domain::EPSG::NadCon;
using Domain::EPSG::NadConHeader;

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
// The grids hold floats: a shift near one second is rounded by about 6e-8 seconds, or 2e-11
// degrees, which stays well inside this limit.
constexpr double kDegreeTolerance = 1e-9;

// Shifts in seconds, linear in position so bilinear interpolation gives
// them back; offset tells the areas apart.
double latShift(double lat, double lon, double offset)
{
    // At latitude 31, longitude -97 and offset 0 this gives 0.5 + 0.1 + 0.15 = 0.75 seconds.
    return 0.5 + 0.1 * (lat - 30.0) + 0.05 * (lon + 100.0) + offset;
}
double lonShift(double lat, double lon, double offset)
{
    // At latitude 31, longitude -97 and offset 0 this gives -1.0 + 0.2 - 0.09 = -0.89 seconds. The
    // tests subtract it from the longitude, so that point moves east.
    return -1.0 + 0.2 * (lat - 30.0) - 0.03 * (lon + 100.0) + offset;
}

// 30 columns from 100 W and 10 rows from 30 N, a quarter degree apart:
// longitudes -100 to -92.75, latitudes 30 to 32.25.
struct Pair {
    NadconGrid las;
    NadconGrid los;
};

// Both grids get the same geometry, because a pair whose headers differ is not loaded. A different
// offset lets two pairs cover the same ground and still be told apart by their results.
Pair linearPair(double offset, int columns = 30, int rows = 10, float firstLon = -100.0f,
                float firstLat = 30.0f)
{
    return {makeNadconGrid(columns, rows, firstLon, 0.25f, firstLat, 0.25f,
                           [offset](double lat, double lon) {
                               return static_cast<float>(latShift(lat, lon, offset));
                           }),
            makeNadconGrid(columns, rows, firstLon, 0.25f, firstLat, 0.25f,
                           [offset](double lat, double lon) {
                               return static_cast<float>(lonShift(lat, lon, offset));
                           })};
}

void writePair(const TempFolder& folder, const std::string& base, const Pair& pair)
{
    writeIn(folder, base + ".las", nadconBytes(pair.las));
    writeIn(folder, base + ".los", nadconBytes(pair.los));
}

// The bytes of g with header fields changed in place and its rows as they
// were.
std::string withHeader(const NadconGrid& g, const std::function<void(NadconGrid&)>& change)
{
    // The bytes are made from g before the change is applied. A forged row count of INT32_MIN
    // therefore reaches only the header copy h and never drives the writing of rows.
    std::string bytes = nadconBytes(g);
    NadconGrid h = g;
    change(h);
    // Copies one four-byte field over the header in place. Only the six fields listed below reach
    // the bytes; a change to another member of h, such as its values, has no effect.
    const auto put = [&bytes](std::size_t at, const void* value) { std::memcpy(bytes.data() + at, value, 4); };
    put(64, &h.columns);
    put(68, &h.rows);
    put(76, &h.firstLon);
    put(80, &h.lonSpacing);
    put(84, &h.firstLat);
    put(88, &h.latSpacing);
    return bytes;
}

// Shifts (lat, lon) in degrees; false when the object refuses.
bool shiftDegrees(NadCon& nadcon, double& lat, double& lon, int direction)
{
    // Works on local radians, so lat and lon keep their exact values when the shift is refused. A
    // test that has to see whether NadCon itself leaves its arguments alone calls shift directly.
    double phi = lat * kRadiansPerDegree;
    double lambda = lon * kRadiansPerDegree;
    if (!nadcon.shift(phi, lambda, direction))
        return false;
    lat = phi * kDegreesPerRadian;
    lon = lambda * kDegreesPerRadian;
    return true;
}

}  // namespace

TEST(NadConTest, LoadsTheAreasFoundInTheFolderAndShiftsForward)
{
    TempFolder folder;
    writePair(folder, "conus", linearPair(0.0));
    bool ok = false;
    NadCon nadcon(folder.str(), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(nadcon.loadedAreaCount(), 1);
    EXPECT_EQ(nadcon.areaName(0), "Conus");
    EXPECT_TRUE(nadcon.lastErrorText().empty());

    // Latitude shifts add; positive longitude shifts move west.
    const double points[][2] = {{31.1, -97.3}, {30.01, -99.99}, {32.2, -92.8}, {30.5, -98.0}};
    // The second and third points lie in the south-west and north-east corner cells, and the last
    // one falls exactly on a node, row 2 and column 8.
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p[0]) + " " + std::to_string(p[1]));
        double lat = p[0], lon = p[1];
        ASSERT_TRUE(shiftDegrees(nadcon, lat, lon, 1));
        EXPECT_NEAR(lat, p[0] + latShift(p[0], p[1], 0.0) / 3600.0, kDegreeTolerance);
        EXPECT_NEAR(lon, p[1] - lonShift(p[0], p[1], 0.0) / 3600.0, kDegreeTolerance);
        EXPECT_EQ(nadcon.currentArea(), "Conus");
    }

    // Alaska is not loaded.
    double lat = 61.0 * kRadiansPerDegree, lon = -150.0 * kRadiansPerDegree;
    // These go to shift directly, in radians, and are compared exactly: a refusal in either
    // direction must not write to its arguments.
    const double startLat = lat, startLon = lon;
    EXPECT_FALSE(nadcon.shift(lat, lon, 1));
    EXPECT_FALSE(nadcon.shift(lat, lon, -1));
    EXPECT_EQ(lat, startLat);
    EXPECT_EQ(lon, startLon);
}

TEST(NadConTest, GridLimitsAreOutsideAndTheFirstListedAreaWins)
{
    TempFolder folder;
    writePair(folder, "conus", linearPair(0.0));
    writePair(folder, "hawaii", linearPair(50.0));  // the same extent, other values
    writePair(folder, "alaska", linearPair(0.0, 30, 10, -170.0f, 55.0f));
    bool ok = false;
    NadCon nadcon(folder.str(), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(nadcon.loadedAreaCount(), 3);
    EXPECT_EQ(nadcon.areaName(2), "Alaska");

    // One point on each edge: west, east, south and north. The last column lies at -100 + 29 *
    // 0.25 = -92.75 and the last row at 30 + 9 * 0.25 = 32.25.
    const double limits[][2] = {{31.0, -100.0}, {31.0, -92.75}, {30.0, -97.0}, {32.25, -97.0}};
    for (const auto& p : limits) {
        SCOPED_TRACE(std::to_string(p[0]) + " " + std::to_string(p[1]));
        double lat = p[0], lon = p[1];
        EXPECT_FALSE(shiftDegrees(nadcon, lat, lon, 1));
        EXPECT_EQ(lat, p[0]);
    }

    double lat = 31.0, lon = -97.0;
    ASSERT_TRUE(shiftDegrees(nadcon, lat, lon, 1));
    EXPECT_EQ(nadcon.currentArea(), "Conus");
    // With Hawaii's values the latitude would be 50 seconds, about 0.014 degrees, further north,
    // so this also proves whose grid was read.
    EXPECT_NEAR(lat, 31.0 + latShift(31.0, -97.0, 0.0) / 3600.0, kDegreeTolerance);

    // The Alaska pair spans longitudes -170 to -162.75 and latitudes 55 to 57.25, so this point
    // lies in no other loaded grid.
    lat = 56.0;
    lon = -165.0;
    ASSERT_TRUE(shiftDegrees(nadcon, lat, lon, 1));
    EXPECT_EQ(nadcon.currentArea(), "Alaska");
}

TEST(NadConTest, InverseReturnsTheStartWithinTheTolerance)
{
    TempFolder folder;
    writePair(folder, "conus", linearPair(0.0));
    bool ok = false;
    NadCon nadcon(folder.str(), ok);
    ASSERT_TRUE(ok);
    const double points[][2] = {{31.1, -97.3}, {30.2, -99.8}, {32.1, -93.0}};
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p[0]) + " " + std::to_string(p[1]));
        double lat = p[0], lon = p[1];
        ASSERT_TRUE(shiftDegrees(nadcon, lat, lon, 1));
        // The inverse takes the forward result as its input; direction 1 is forward and -1 is
        // inverse.
        ASSERT_TRUE(shiftDegrees(nadcon, lat, lon, -1));
        EXPECT_NEAR(lat, p[0], kDegreeTolerance);
        EXPECT_NEAR(lon, p[1], kDegreeTolerance);
    }
    double lat = 31.0, lon = -97.0;
    EXPECT_FALSE(shiftDegrees(nadcon, lat, lon, 0));  // no such direction
}

TEST(NadConTest, PointsInTheSameCellReadNothingAgain)
{
    TempFolder folder;
    writePair(folder, "conus", linearPair(0.0));
    bool ok = false;
    NadCon nadcon(folder.str(), ok);
    ASSERT_TRUE(ok);
    double lat = 31.1, lon = -97.3;
    ASSERT_TRUE(shiftDegrees(nadcon, lat, lon, 1));

    // With the rows gone from both files, the cached cell still serves a
    // second point in it, but no other cell can be read.
    const std::uintmax_t headerOnly = 4 * 31;
    // The 124 bytes kept are one record: 30 columns plus one leading word, four bytes each. The
    // header occupies this first record, so the files still begin as they did when they were
    // opened.
    std::filesystem::resize_file(folder.path("conus.las"), headerOnly);
    std::filesystem::resize_file(folder.path("conus.los"), headerOnly);
    // Both points lie between rows 31.0 and 31.25 and between columns -97.5 and -97.25, so the
    // four corner values are already in memory.
    lat = 31.2;
    lon = -97.4;
    ASSERT_TRUE(shiftDegrees(nadcon, lat, lon, 1));
    EXPECT_NEAR(lat, 31.2 + latShift(31.2, -97.4, 0.0) / 3600.0, kDegreeTolerance);
    // This point belongs to the cell between rows 30.5 and 30.75, which has to be read from the
    // shortened files, so the shift is refused.
    lat = 30.6;
    lon = -99.0;
    EXPECT_FALSE(shiftDegrees(nadcon, lat, lon, 1));
    EXPECT_EQ(lat, 30.6);
}

TEST(NadConTest, IncompleteOrInvalidPairsAreSkipped)
{
    TempFolder folder;
    const Pair good = linearPair(0.0);
    // hawaii: a latitude file alone, silently skipped.
    writeIn(folder, "hawaii.las", nadconBytes(good.las));
    // prvi: headers that differ, silently skipped.
    writeIn(folder, "prvi.las", nadconBytes(good.las));
    writeIn(folder, "prvi.los", nadconBytes(linearPair(0.0, 30, 11).los));
    // Set to true so that the constructor has to clear it when it finds no usable pair.
    bool ok = true;
    {
        NadCon nadcon(folder.str(), ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(nadcon.loadedAreaCount(), 0);
        EXPECT_TRUE(nadcon.lastErrorText().empty());
    }

    // Grid files that do not describe themselves are refused with a text.
    struct Case {
        const char* what;
        std::string las;
    };
    NadconGrid zeroSpacing = good.las;
    zeroSpacing.lonSpacing = 0.0f;
    // Interpolation needs two rows around a point, and a single row leaves no cell.
    NadconGrid oneRow = linearPair(0.0, 30, 1).las;
    // Ten columns make a record of 11 words, or 44 bytes, while the header's latitude spacing
    // alone ends at byte 92.
    NadconGrid narrow = linearPair(0.0, 10, 10).las;  // header longer than a record
    NadconGrid nanOrigin = good.las;
    nanOrigin.firstLat = std::numeric_limits<float>::quiet_NaN();
    const std::string whole = nadconBytes(good.las);
    // The last entries patch only the header. The counts sit at the ends of the 32-bit range,
    // where a file size computed in int would overflow; 3e38 is still a finite float, so a test
    // for infinity alone would accept it; and a first latitude of 89 puts the last row at 89 + 9 *
    // 0.25 = 91.25.
    const Case cases[] = {
        {"shorter than its rows", whole.substr(0, whole.size() - 4)},
        {"shorter than a header", whole.substr(0, 50)},
        {"zero spacing", nadconBytes(zeroSpacing)},
        {"one row", nadconBytes(oneRow)},
        {"fewer columns than the header needs", nadconBytes(narrow)},
        {"origin not a number", nadconBytes(nanOrigin)},
        {"row count -2^31", withHeader(good.las, [](NadconGrid& g) { g.rows = INT32_MIN; })},
        {"column count -2^31", withHeader(good.las, [](NadconGrid& g) { g.columns = INT32_MIN; })},
        {"row count 2^31 - 1", withHeader(good.las, [](NadconGrid& g) { g.rows = INT32_MAX; })},
        {"spacing infinite", withHeader(good.las, [](NadconGrid& g) { g.latSpacing = INFINITY; })},
        {"spacing huge", withHeader(good.las, [](NadconGrid& g) { g.lonSpacing = 3e38f; })},
        {"latitude beyond the pole", withHeader(good.las, [](NadconGrid& g) { g.firstLat = 89.0f; })},
        {"longitude far out", withHeader(good.las, [](NadconGrid& g) { g.firstLon = -1e30f; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case leaves the damaged .las and a good .los as the only pair,
        // so the text must name the .las path.
        TempFolder f;
        const std::string las = writeIn(f, "conus.las", c.las);
        writeIn(f, "conus.los", nadconBytes(good.los));
        NadCon nadcon(f.str(), ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(nadcon.lastErrorText(), "Invalid NADCON grid file - " + las);
    }
}

TEST(NadConTest, WideGridsAreReadFromTheirOwnRecordLength)
{
    TempFolder folder;
    // 700 columns, far more than a fixed row buffer of 600 would hold.
    writePair(folder, "conus", linearPair(0.0, 700, 4));
    bool ok = false;
    NadCon nadcon(folder.str(), ok);
    ASSERT_TRUE(ok);
    // Column 690.3 lies past the 600th value of a row, and the longitude is -100 + 172.575 =
    // 72.575. A record here is 701 words, or 2804 bytes, long.
    const double lon = -100.0 + 690.3 * 0.25;
    double lat = 30.4, lonOut = lon;
    ASSERT_TRUE(shiftDegrees(nadcon, lat, lonOut, 1));
    EXPECT_NEAR(lat, 30.4 + latShift(30.4, lon, 0.0) / 3600.0, 1e-8);
    EXPECT_NEAR(lonOut, lon - lonShift(30.4, lon, 0.0) / 3600.0, 1e-8);
}

TEST(NadConTest, NamedPairIsLoadedAloneAndNotANumberGivesNoShift)
{
    TempFolder folder;
    writePair(folder, "conus", linearPair(0.0));
    writePair(folder, "own", linearPair(7.0));
    bool ok = false;
    // Given two paths, NadCon loads only that pair, although a conus pair covering the same area
    // lies in the same folder. The area takes its name from the file, and the offset of 7 seconds
    // shows whose values were used.
    NadCon nadcon(folder.path("own.las"), folder.path("own.los"), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(nadcon.loadedAreaCount(), 1);
    double lat = 31.0, lon = -97.0;
    ASSERT_TRUE(shiftDegrees(nadcon, lat, lon, 1));
    EXPECT_EQ(nadcon.currentArea(), "own");
    EXPECT_NEAR(lat, 31.0 + latShift(31.0, -97.0, 7.0) / 3600.0, kDegreeTolerance);

    NadCon missing(folder.path("own.las"), folder.path("none.los"), ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(missing.lastErrorText(), "File not found - " + folder.path("none.los"));

    Pair withNaN = linearPair(0.0);
    // Values are stored row by row, so this is row 3, column 12: latitude 30.75, longitude -97.0.
    // Only the longitude grid is damaged, and the pair still loads, because the value matters only
    // when its cell is used.
    withNaN.los.values[3 * 30 + 12] = std::numeric_limits<float>::quiet_NaN();
    writePair(folder, "nan", withNaN);
    NadCon nanGrid(folder.path("nan.las"), folder.path("nan.los"), ok);
    ASSERT_TRUE(ok);
    lat = 30.8;  // row 3
    lon = -97.0;  // column 12
    // The damaged node is a corner of the cell that holds this point. One such corner refuses the
    // whole shift, the latitude part included, in both directions.
    EXPECT_FALSE(shiftDegrees(nanGrid, lat, lon, 1));
    EXPECT_FALSE(shiftDegrees(nanGrid, lat, lon, -1));
    EXPECT_EQ(lat, 30.8);
}

TEST(NadConTest, HeaderAndGridLimits)
{
    TempFolder folder;
    NadconGrid g = makeNadconGrid(40, 121, -130.0f, 0.25f, 20.0f, 0.25f,
                                  [](double, double) { return 0.0f; });
    const std::string path = writeIn(folder, "conus.las", nadconBytes(g));
    const NadConHeader h = NadCon::readHeader(path);
    ASSERT_TRUE(h.read);
    EXPECT_EQ(h.identification.substr(0, 23), "NADCON EXTRACTED REGION");
    EXPECT_EQ(h.program, "NADGRD  ");
    EXPECT_EQ(h.columnCount, 40);
    EXPECT_EQ(h.rowCount, 121);
    EXPECT_EQ(h.valueCount, 1);
    // The first row counts as a node, so the limit uses the count less one: 20 + 120 * 0.25 = 50.
    // In the same way the east limit is -130 + 39 * 0.25 = -120.25.
    EXPECT_DOUBLE_EQ(NadCon::gridNorth(h), 50.0);
    EXPECT_DOUBLE_EQ(NadCon::gridSouth(h), 20.0);
    EXPECT_DOUBLE_EQ(NadCon::gridWest(h), -130.0);
    EXPECT_DOUBLE_EQ(NadCon::gridEast(h), -120.25);

    const NadConHeader none = NadCon::readHeader(folder.path("missing.las"));
    EXPECT_FALSE(none.read);
    // A header that could not be read comes back with zeros, and read is what tells it from a real
    // one.
    EXPECT_EQ(none.columnCount, 0);
    EXPECT_EQ(none.rowSpacing, 0.0f);
}

// Forged counts are refused when the header is read, and the limits are
// computed without overflow whatever the counts.
TEST(NadConTest, ForgedHeadersAreRefusedAndLimitsNeverOverflow)
{
    TempFolder folder;
    NadconGrid g = makeNadconGrid(40, 3, -130.0f, 0.25f, 20.0f, 0.25f, [](double, double) { return 0.0f; });
    const std::string path = writeIn(folder, "forged.las", withHeader(g, [](NadconGrid& h) { h.rows = INT32_MIN; }));
    const NadConHeader refused = NadCon::readHeader(path);
    EXPECT_FALSE(refused.read);
    EXPECT_EQ(refused.rowCount, 0);

    // Filled by hand, this header bypasses the refusal in readHeader, so the limit functions meet
    // the forged counts themselves.
    NadConHeader h;
    h.read = true;
    h.firstLatitude = 20.0f;
    h.rowSpacing = 0.25f;
    h.rowCount = INT32_MIN;
    h.firstLongitude = -130.0f;
    h.columnSpacing = 0.5f;
    h.columnCount = INT32_MIN;
    // INT32_MIN - 1 does not fit in a 32-bit int. The expected value does the subtraction in
    // double, and the limit functions have to do so too.
    EXPECT_DOUBLE_EQ(NadCon::gridNorth(h), 20.0 + (-2147483648.0 - 1.0) * 0.25);
    EXPECT_DOUBLE_EQ(NadCon::gridEast(h), -130.0 + (-2147483648.0 - 1.0) * 0.5);
}
