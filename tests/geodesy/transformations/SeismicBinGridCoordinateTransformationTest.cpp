#include "geodesy/transformations/SeismicBinGridCoordinateTransformation.h"

#include "geodesy/support/TransformationTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace {

using namespace TransformationTest;
using Domain::EPSG::SeismicBinGridCoordinateTransformation;

// The defaults are the grid of the guidance example; tests copy them and change the fields they
// are about. I0 and J0 are the numbers of the origin node, and E0 and N0 are its map position in
// metres.
struct BinGrid {
    double I0 = 1.0;
    double J0 = 1.0;
    double E0 = 456781.0;
    double N0 = 5836723.0;
    double SF = 0.99984;
    double wI = 25.0;
    double wJ = 12.5;
    double bearing = 20.0;  // degrees
    // How much the node number changes from one bin to the next. A step of 2 means that nodes 1
    // and 3 are neighbours, one bin width apart.
    double incI = 1.0;
    double incJ = 1.0;
};

class BinGridTest : public testing::Test {
protected:
    BinGridTest()
    {
        CoordRefSys* base =
            store.geographicCRS(4326, "WGS 84", store.geodeticDatum("WGS 84", WGS84));
        utm = store.projectedCRS(32631, "WGS 84 / UTM zone 31N", base);
        feet = store.projectedCRS(2225, "State plane (ftUS)", base, US_FOOT);
        bins = store.engineeringCRS(9999, "Survey bin grid");
    }

    CoordOp* operation(int method, const BinGrid& g, CoordRefSys* source, CoordRefSys* target)
    {
        return store.operation(6918, "Survey bin grid", method,
                               method == 9666 ? "P6 I=J+90 seismic bin grid coordinate operation"
                                              : "P6 I=J-90 seismic bin grid coordinate operation",
                               source, target,
                               {{8733, g.I0, UNITY},
                                {8734, g.J0, UNITY},
                                {8735, g.E0, METRE},
                                {8736, g.N0, METRE},
                                {8737, g.SF, UNITY},
                                {8738, g.wI, METRE},
                                {8739, g.wJ, METRE},
                                {8740, g.bearing, DEGREE},
                                {8741, g.incI, UNITY},
                                {8742, g.incJ, UNITY}});
    }

    CoordOp* operation(int method, const BinGrid& g) { return operation(method, g, utm, bins); }

    EntityStore store;
    CoordRefSys* utm = nullptr;
    CoordRefSys* feet = nullptr;
    CoordRefSys* bins = nullptr;
};

// The P6 example of the EPSG guidance: node (300, 247).
TEST_F(BinGridTest, GuidanceExample)
{
    auto mapToBin = create(operation(9666, BinGrid{}), false);
    auto binToMap = create(operation(9666, BinGrid{}), true);
    ASSERT_TRUE(mapToBin && binToMap);
    // Casting to a reference throws if the factory returned another class, so a wrong type fails
    // the test here. With the map system as source, the unreversed operation goes from map to bin.
    EXPECT_TRUE(dynamic_cast<SeismicBinGridCoordinateTransformation&>(*mapToBin).isMapToBin());
    EXPECT_FALSE(dynamic_cast<SeismicBinGridCoordinateTransformation&>(*binToMap).isMapToBin());

    double e = 300.0;
    double n = 247.0;
    ASSERT_TRUE(binToMap->transformXY(e, n));
    EXPECT_NEAR(e, 464855.622135, kMetreTolerance);
    EXPECT_NEAR(n, 5837055.900965, kMetreTolerance);
    // As printed: 464855.62, 5837055.90.
    EXPECT_NEAR(e, 464855.62, 0.005);
    EXPECT_NEAR(n, 5837055.90, 0.005);

    ASSERT_TRUE(mapToBin->transformXY(e, n));
    EXPECT_NEAR(e, 300.0, 1e-9);
    EXPECT_NEAR(n, 247.0, 1e-9);

    // The origin node is the origin position.
    double i = 1.0;
    double j = 1.0;
    ASSERT_TRUE(binToMap->transformXY(i, j));
    EXPECT_NEAR(i, 456781.0, 1e-9);
    EXPECT_NEAR(j, 5836723.0, 1e-9);
}

TEST_F(BinGridTest, UnitGridIsAnOffset)
{
    BinGrid g;
    g.SF = 1.0;
    g.wI = 1.0;
    g.wJ = 1.0;
    g.bearing = 0.0;
    g.I0 = 10.0;
    g.J0 = 20.0;
    auto plus = create(operation(9666, g), false);
    auto minus = create(operation(1049, g), false);
    ASSERT_TRUE(plus && minus);
    double i = g.E0 + 7.0;
    double j = g.N0 - 3.0;
    ASSERT_TRUE(plus->transformXY(i, j));
    EXPECT_NEAR(i, 17.0, 1e-9);
    EXPECT_NEAR(j, 17.0, 1e-9);
    i = g.E0 + 7.0;
    j = g.N0 - 3.0;
    ASSERT_TRUE(minus->transformXY(i, j));
    EXPECT_NEAR(i, 3.0, 1e-9);
    EXPECT_NEAR(j, 17.0, 1e-9);
}

TEST_F(BinGridTest, RoundTripBothMethodsAnyBearing)
{
    for (int method : {9666, 1049}) {
        // Includes the quarter turns, where a sine or cosine vanishes, and a negative bearing.
        for (double bearing : {0.0, 20.0, 90.0, 135.0, 270.0, -33.3}) {
            SCOPED_TRACE(testing::Message() << method << " bearing " << bearing);
            BinGrid g;
            g.bearing = bearing;
            g.incI = 2.0;
            g.incJ = 4.0;
            auto toBin = create(operation(method, g), false);
            auto toMap = create(operation(method, g), true);
            ASSERT_TRUE(toBin && toMap);
            double a = 461234.5;
            double b = 5838765.25;
            // The bin coordinates in between stay fractional: rounding them to whole nodes would
            // break the 1e-6 m agreement. A round trip cannot reveal an error that both directions
            // share, which is why the axis directions have their own test.
            ASSERT_TRUE(toBin->transformXY(a, b));
            ASSERT_TRUE(toMap->transformXY(a, b));
            EXPECT_NEAR(a, 461234.5, 1e-6);
            EXPECT_NEAR(b, 5838765.25, 1e-6);
        }
    }
}

TEST_F(BinGridTest, AxesPointByMethod)
{
    BinGrid g;
    g.SF = 1.0;
    g.bearing = 90.0;  // J axis east
    struct Case {
        int method;
        double I;
        double J;
        double dE;
        double dN;
    };
    const Case cases[] = {
        {9666, 2.0, 1.0, 0.0, -25.0},  // I axis south
        {9666, 1.0, 2.0, 12.5, 0.0},
        {1049, 2.0, 1.0, 0.0, 25.0},   // I axis north
        {1049, 1.0, 2.0, 12.5, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << " (" << c.I << ", " << c.J << ")");
        auto toMap = create(operation(c.method, g), true);
        ASSERT_TRUE(toMap);
        double e = c.I;
        double n = c.J;
        ASSERT_TRUE(toMap->transformXY(e, n));
        EXPECT_NEAR(e - g.E0, c.dE, 1e-9);
        EXPECT_NEAR(n - g.N0, c.dN, 1e-9);
    }
}

TEST_F(BinGridTest, SizesOfZeroOrLessAndIncrementsOfZeroAreRefused)
{
    struct Case {
        const char* what;
        BinGrid g;
    };
    // Each case starts from the valid default grid and spoils one value, so the refusal can have
    // no other cause. The text is the same for all seven, and the trace tells which case failed.
    std::vector<Case> cases(7);
    cases[0] = {"bin width I 0", {}};
    cases[0].g.wI = 0.0;
    cases[1] = {"bin width J negative", {}};
    cases[1].g.wJ = -12.5;
    cases[2] = {"scale factor 0", {}};
    cases[2].g.SF = 0.0;
    cases[3] = {"node increment I 0", {}};
    cases[3].g.incI = 0.0;
    cases[4] = {"node increment J 0", {}};
    cases[4].g.incJ = 0.0;
    cases[5] = {"scale factor negative", {}};
    cases[5].g.SF = -1.0;
    cases[6] = {"node increment I infinite", {}};
    // Infinity is not 0, yet it is refused as well: dividing by it would put every finite node
    // number on the origin.
    cases[6].g.incI = std::numeric_limits<double>::infinity();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int method : {9666, 1049}) {
            EXPECT_EQ(refusal(operation(method, c.g)),
                      "Survey bin grid\n\nBin widths and scale factor must be greater than 0, "
                      "node increments must not be 0");
        }
    }
}

// A negative increment numbers the same nodes downwards: a node's position
// is the upward grid's, its numbers mirrored about the origin.
TEST_F(BinGridTest, NegativeIncrementsMirrorTheNumbers)
{
    for (int method : {9666, 1049}) {
        SCOPED_TRACE(method);
        BinGrid up;
        // An origin away from 0 makes it visible that numbers are mirrored about the origin node
        // and not about zero: node 103 of the upward grid is node 97 of the downward one.
        up.I0 = 100.0;
        up.J0 = 200.0;
        BinGrid down = up;
        down.incI = -1.0;
        down.incJ = -1.0;
        auto upToBin = create(operation(method, up), false);
        auto downToBin = create(operation(method, down), false);
        auto downToMap = create(operation(method, down), true);
        ASSERT_TRUE(upToBin && downToBin && downToMap);
        // One point lies north-east of the origin and the other south-west, so offsets of both
        // signs are tried.
        for (const auto& [e, n] : {std::pair{461234.5, 5838765.25}, std::pair{450000.0, 5830000.0}}) {
            double ui = e, uj = n, di = e, dj = n;
            ASSERT_TRUE(upToBin->transformXY(ui, uj));
            ASSERT_TRUE(downToBin->transformXY(di, dj));
            EXPECT_NEAR(di - up.I0, -(ui - up.I0), 1e-9);
            EXPECT_NEAR(dj - up.J0, -(uj - up.J0), 1e-9);
            ASSERT_TRUE(downToMap->transformXY(di, dj));
            EXPECT_NEAR(di, e, 1e-6);
            EXPECT_NEAR(dj, n, 1e-6);
        }
    }
}

TEST_F(BinGridTest, ZeroWidthGuardGivesTheOrigin)
{
    BinGrid g;
    g.wJ = 0.0;
    // Built directly and not through the factory, so that there is still an object to call after
    // its parameters have been found invalid.
    Domain::EPSG::SeismicBinGridJPlus90_CoordinateTransformation t(operation(9666, g), false);
    t.loadParameters();
    EXPECT_TRUE(t.hasError());
    // Starting from 5 distinguishes results set to 0 from results left untouched. The "origin"
    // given here is (0, 0), not the grid's I0, J0 or E0, N0.
    double i = 5.0;
    double j = 5.0;
    t.gridToBin(460000.0, 5837000.0, i, j);
    EXPECT_EQ(i, 0.0);
    EXPECT_EQ(j, 0.0);
    double e = 5.0;
    double n = 5.0;
    t.binToGrid(3.0, 4.0, e, n);
    EXPECT_EQ(e, 0.0);
    EXPECT_EQ(n, 0.0);
}

TEST_F(BinGridTest, MapGridInFeet)
{
    BinGrid g;
    g.E0 = 1000.0;  // metres, as parameters are
    g.N0 = 2000.0;
    g.SF = 1.0;
    g.bearing = 0.0;
    const double foot = 12.0 / 39.37;
    auto toBin = create(operation(9666, g, feet, bins), false);
    auto toMap = create(operation(9666, g, feet, bins), true);
    ASSERT_TRUE(toBin && toMap);
    // The point is 50 m east and 25 m north of the origin, expressed in US survey feet: 1050 m is
    // 3444.875 ft. It must be brought to metres before the origin is subtracted, and then gives I
    // = 1 + 50 / 25 = 3 and J = 1 + 25 / 12.5 = 3.
    double a = (1000.0 + 50.0) / foot;
    double b = (2000.0 + 25.0) / foot;
    ASSERT_TRUE(toBin->transformXY(a, b));
    EXPECT_NEAR(a, 3.0, 1e-9);
    EXPECT_NEAR(b, 3.0, 1e-9);
    ASSERT_TRUE(toMap->transformXY(a, b));
    EXPECT_NEAR(a, 1050.0 / foot, 1e-6);
    EXPECT_NEAR(b, 2025.0 / foot, 1e-6);
}

TEST_F(BinGridTest, StoredFromBinGridToMap)
{
    // Stored with the bin grid as source: forward goes to the map.
    auto toMap = create(operation(9666, BinGrid{}, bins, utm), false);
    ASSERT_TRUE(toMap);
    double e = 300.0;
    double n = 247.0;
    ASSERT_TRUE(toMap->transformXY(e, n));
    EXPECT_NEAR(e, 464855.622135, kMetreTolerance);
    EXPECT_NEAR(n, 5837055.900965, kMetreTolerance);
}

TEST_F(BinGridTest, NeedsOneProjectedAndOneBinGridCRS)
{
    CoordRefSys* geographic = utm->baseCRS;
    // Two projected systems, a geographic system in place of the projected one, and two bin grids:
    // in each pair one of the required kinds is missing.
    const std::pair<CoordRefSys*, CoordRefSys*> ends[] = {
        {utm, feet}, {geographic, bins}, {bins, bins}};
    for (const auto& [source, target] : ends) {
        EXPECT_EQ(refusal(operation(9666, BinGrid{}, source, target)),
                  "Bin grid transformation must be applied to one projected and one bin grid "
                  "CRS");
    }
}

}  // namespace
