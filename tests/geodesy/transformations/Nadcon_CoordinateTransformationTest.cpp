/*
 * Checks how a NADCON transformation finds, opens and applies the latitude and longitude shift
 * files named by its operation. Both tests fill a temporary data folder with small generated
 * grids, build operations whose two file parameters name them, and hand the folder over when the
 * transformation is created. One test follows a point forward, back and off the grid; the other
 * compares the refusal texts for folders, names and contents that cannot be used.
 */
#include "geodesy/transformations/Nadcon_CoordinateTransformation.h"

#include <gtest/gtest.h>

#include <string>

#include "geodesy/support/GridShiftTestSupport.h"
#include "geodesy/support/TransformationTestSupport.h"

namespace {

using namespace TransformationTest;
using GridShiftTest::TempFolder;

// A NADCON operation between two geographic CRSs naming its two files.
CoordOp* nadconOperation(EntityStore& store, const std::string& latitudeFile,
                         const std::string& longitudeFile)
{
    Datum* nad27 = store.geodeticDatum("North American Datum 1927", {6378206.4, 294.978698213898});
    Datum* nad83 = store.geodeticDatum("North American Datum 1983", GRS80);
    CoordOp* op = store.operation(1241, "NAD27 to NAD83 (1)", 9613, "NADCON",
                                  store.geographicCRS(4267, "NAD27", nad27),
                                  store.geographicCRS(4269, "NAD83", nad83),
                                  {{8657, 0.0, 0}, {8658, 0.0, 0}});
    // The parameter list above fixes the order: index 0 is 8657, the latitude file, and index 1 is
    // 8658, the longitude file.
    op->parameterValues[0]->fileRef = latitudeFile;
    op->parameterValues[1]->fileRef = longitudeFile;
    return op;
}

// A grid pair of constant shifts (seconds) over 100 W to 92.75 W, 30 N to
// 32.25 N, written into the data folder's Nadcon folder.
void writePair(const TempFolder& data, const std::string& base, float latShift, float lonShift)
{
    // The extent follows from the node counts: -100 + 29 x 0.25 = -92.75 and 30 + 9 x 0.25 =
    // 32.25. With the same value at every node, interpolation gives that value anywhere inside, so
    // expected results are simple sums.
    const auto grid = [](float value) {
        return GridShiftTest::makeNadconGrid(30, 10, -100.0f, 0.25f, 30.0f, 0.25f,
                                             [value](double, double) { return value; });
    };
    GridShiftTest::writeIn(data, "Nadcon/" + base + ".las", GridShiftTest::nadconBytes(grid(latShift)));
    GridShiftTest::writeIn(data, "Nadcon/" + base + ".los", GridShiftTest::nadconBytes(grid(lonShift)));
}

}  // namespace

TEST(NadconTransformation, ShiftsThroughTheOperationsOwnPair)
{
    TempFolder data;
    writePair(data, "conus", 9.0, 9.0);  // the fixed area name, not named by the operation
    // 0.36" is 0.0001 degrees and 1.8" is 0.0005; had the 9" conus pair been used, the point would
    // move by 0.0025 degrees instead.
    writePair(data, "own", 0.36f, -1.8f);
    EntityStore store;
    CoordOp* op = nadconOperation(store, "own.las", "own.los");
    auto forward = create(op, false, data.str());
    auto reversed = create(op, true, data.str());
    ASSERT_TRUE(forward && reversed);
    EXPECT_TRUE(forward->parameterMap().empty());

    // 0.36" north; -1.8" (positive west) moves east.
    Geographic out{};
    ASSERT_TRUE(transformGeographic(*forward, {31.0, -97.0, 12.0}, out));
    expectGeographicNear(out, {31.0001, -96.9995, 12.0}, kDegreeTolerance, 0.0);
    // The shifted point is both input and result here. A constant grid gives the same shift at the
    // shifted point, so the way back ends at the start.
    ASSERT_TRUE(transformGeographic(*reversed, out, out));
    expectGeographicNear(out, {31.0, -97.0, 12.0}, kDegreeTolerance, 0.0);

    // 61 N, 150 W lies outside the grid: the call must report failure and leave the caller's
    // latitude exactly as it was.
    double lat = rad(61.0), lon = rad(-150.0), h = 0.0, x = 0.0, y = 0.0, z = 0.0;
    EXPECT_FALSE(forward->safeTransform(lat, lon, h, x, y, z));
    EXPECT_EQ(lat, rad(61.0));
}

TEST(NadconTransformation, RefusesWhatItCannotOpen)
{
    TempFolder data;
    writePair(data, "own", 0.36f, -1.8f);
    // Placed one level above the Nadcon folder, so "../conus.las" does lead to an existing file
    // and the refusal must come from the name, not from a failed search.
    GridShiftTest::writeIn(data, "conus.las", "outside the folder");
    GridShiftTest::writeIn(data, "Nadcon/short.las", "too short");
    EntityStore store;
    struct Case {
        const char* latitudeFile;
        const char* longitudeFile;
        std::string dataFolder;
        std::string text;
    };
    // When both files are missing, the latitude file is the one reported. short.las has a valid
    // name and exists, so it gets as far as being read as a grid.
    const Case cases[] = {
        {"own.las", "own.los", "", "No Nadcon directory given"},
        {"none.las", "none.los", data.str(), "File not found:\n\n" + data.path("Nadcon/none.las")},
        {"own.las", "none.los", data.str(), "File not found:\n\n" + data.path("Nadcon/none.los")},
        {"../conus.las", "own.los", data.str(), "Invalid NADCON grid file name:\n\n../conus.las"},
        {"own.las", "/etc/passwd", data.str(), "Invalid NADCON grid file name:\n\n/etc/passwd"},
        {"short.las", "own.los", data.str(),
         "Error initialising NADCON\n\nInvalid NADCON grid file - " + data.path("Nadcon/short.las")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitudeFile);
        EXPECT_EQ(refusal(nadconOperation(store, c.latitudeFile, c.longitudeFile), false,
                          c.dataFolder),
                  c.text);
    }
}
