/*
 * Checks the American Polyconic conversion in both directions against PROJ tables, against a
 * meridional arc computed in the test and against its own round trips. makePoly turns a definition
 * into a fixture, whose create() gives the projection that takes and returns radians. One
 * definition has its origin on the equator and the other at 30 north, so the arc from the equator
 * to the origin is zero in one and not in the other. Much of the rest aims at places where the
 * general formulas degenerate or the reverse solution can't succeed: the equator, the central
 * meridian and points far off the grid.
 */
#include "geodesy/projections/AmPoly_Projection.h"

#include "geodesy/support/ProjectionInverseCheck.h"
#include "geodesy/support/ProjectionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ProjectionTest;

namespace {

// Tables: PROJ's poly on the same definitions. Convergence in degrees, grid
// bearing of true north (PROJ's sign reversed); scale along the meridian.
// PROJ 9.1.1: +proj=poly +lat_0=0 +lon_0=-54 +x_0=5000000 +y_0=10000000 +a=6378137 +rf=298.257222101
const ReferencePoint kBrazil[] = {
    {-33.0, -74.0, 3142174.515939, 6170117.970716, -10.7431571940, 1.0429288129},
    {-33.0, -64.0, 4066874.609404, 6302868.274020, -5.4270659283, 1.0107556501},
    {-33.0, -54.0, 5000000.000000, 6347251.956925, 0.0000000000, 1.0000000000},
    {-33.0, -44.0, 5933125.390596, 6302868.274020, 5.4270659282, 1.0107556501},
    {-33.0, -34.0, 6857825.484061, 6170117.970716, 10.7431571940, 1.0429288129},
    {-23.5, -74.0, 2963769.101330, 7258148.259565, -7.8448338958, 1.0514465815},
    {-23.5, -64.0, 3979413.973493, 7364560.557760, -3.9705904979, 1.0128765967},
    {-23.5, -54.0, 5000000.000000, 7400088.660111, 0.0000000000, 1.0000000000},
    {-23.5, -44.0, 6020586.026507, 7364560.557760, 3.9705904979, 1.0128765967},
    {-23.5, -34.0, 7036230.898670, 7258148.259565, 7.8448338958, 1.0514465815},
    {-14.0, -74.0, 2841887.300676, 8360477.447062, -4.7504523865, 1.0576887558},
    {-14.0, -64.0, 3919981.059016, 8428849.965605, -2.4077486835, 1.0144283273},
    {-14.0, -54.0, 5000000.000000, 8451654.355072, 0.0000000000, 1.0000000000},
    {-14.0, -44.0, 6080018.940984, 8428849.965605, 2.4077486835, 1.0144283273},
    {-14.0, -34.0, 7158112.699324, 8360477.447062, 4.7504523865, 1.0576887558},
    {-4.5, -74.0, 2780705.128482, 9472013.249594, -1.5391320201, 1.0609503395},
    {-4.5, -64.0, 3890248.517068, 9494807.079300, -0.7806654820, 1.0152382652},
    {-4.5, -54.0, 5000000.000000, 9502405.497472, 0.0000000000, 1.0000000000},
    {-4.5, -44.0, 6109751.482932, 9494807.079300, 0.7806654822, 1.0152382652},
    {-4.5, -34.0, 7219294.871518, 9472013.249594, 1.5391320201, 1.0609503395},
    {5.0, -74.0, 2782368.005918, 10586621.665875, 1.7097803068, 1.0608605663},
    {5.0, -64.0, 3891055.705483, 10561319.992659, 0.8672031160, 1.0152159798},
    {5.0, -54.0, 5000000.000000, 10552885.451040, 0.0000000000, 1.0000000001},
    {5.0, -44.0, 6108944.294517, 10561319.992659, -0.8672031160, 1.0152159798},
    {5.0, -34.0, 7217631.994082, 10586621.665875, -1.7097803068, 1.0608605663},
};

// Forward results rounded to whole metres, hence the uneven angles. The rows mirror each other
// about the false easting of 5000000: 3142175 and 6857825 add up to 10000000, and their
// longitudes, -73.99999485264 and -34.00000514736, average to the central meridian, -54.
const InversePoint kBrazilInverse[] = {
    {3142175.0, 6170118.0, -33.00000054223, -73.99999485264},
    {4066875.0, 6302868.0, -33.00000276417, -63.99999611647},
    {5000000.0, 6347252.0, -32.99999961160, -54.00000000000},
    {5933125.0, 6302868.0, -33.00000276417, -44.00000388353},
    {6857825.0, 6170118.0, -33.00000054223, -34.00000514736},
    {2963769.0, 7258148.0, -23.50000208672, -74.00000132963},
    {3979414.0, 7364561.0, -23.49999608364, -63.99999944130},
    {5000000.0, 7400089.0, -23.49999693106, -54.00000000000},
    {6020586.0, 7364561.0, -23.49999608364, -44.00000055870},
    {7036231.0, 7258148.0, -23.50000208672, -33.99999867037},
    {2841887.0, 8360477.0, -14.00000359000, -74.00000311631},
    {3919981.0, 8428850.0, -13.99999967163, -64.00000053242},
    {5000000.0, 8451654.0, -14.00000320927, -54.00000000000},
    {6080019.0, 8428850.0, -13.99999967163, -43.99999946758},
    {7158113.0, 8360477.0, -14.00000359000, -33.99999688369},
    {2780705.0, 9472013.0, -4.50000209666, -74.00000121771},
    {3890249.0, 9494807.0, -4.50000076519, -63.99999565856},
    {5000000.0, 9502405.0, -4.50000449871, -54.00000000000},
    {6109751.0, 9494807.0, -4.50000076519, -44.00000434144},
    {7219295.0, 9472013.0, -4.50000209666, -33.99999878229},
    {2782368.0, 10586622.0, 5.00000284530, -74.00000014324},
    {3891056.0, 10561320.0, 5.00000010529, -63.99999734558},
    {5000000.0, 10552885.0, 4.99999592124, -54.00000000000},
    {6108944.0, 10561320.0, 5.00000010529, -44.00000265442},
    {7217632.0, 10586622.0, 5.00000284530, -33.99999985676},
};

// PROJ 9.1.1: +proj=poly +lat_0=30 +lon_0=-96 +x_0=1000000 +y_0=0 +a=6378206.4 +b=6356583.8
const ReferencePoint kNorth[] = {
    {20.0, -110.0, -463376.720986, -1046514.882769, 4.7470623597, 1.0265038887},
    {20.0, -103.0, 267672.395889, -1092396.017642, 2.3888854404, 1.0066288031},
    {20.0, -96.0, 1000000.000000, -1107698.634297, -0.0000000000, 1.0000000000},
    {20.0, -89.0, 1732327.604111, -1092396.017642, -2.3888854404, 1.0066288031},
    {20.0, -82.0, 2463376.720986, -1046514.882769, -4.7470623596, 1.0265038887},
    {30.0, -110.0, -347477.207130, 82415.236581, 6.9486836653, 1.0224762470},
    {30.0, -103.0, 325002.389827, 20623.042211, 3.4934743138, 1.0056242109},
    {30.0, -96.0, 1000000.000000, 0.000000, -0.0000000000, 1.0000000000},
    {30.0, -89.0, 1674997.610173, 20623.042211, -3.4934743138, 1.0056242109},
    {30.0, -82.0, 2347477.207130, 82415.236581, -6.9486836655, 1.0224762470},
    {40.0, -110.0, -190636.041699, 1203080.520328, 8.9472415484, 1.0175525157},
    {40.0, -103.0, 402841.536895, 1132845.488376, 4.4929492769, 1.0043948040},
    {40.0, -96.0, 1000000.000000, 1109385.608829, -0.0000000000, 1.0000000000},
    {40.0, -89.0, 1597158.463105, 1132845.488376, -4.4929492769, 1.0043948040},
    {40.0, -82.0, 2190636.041699, 1203080.520328, -8.9472415483, 1.0175525157},
    {50.0, -110.0, 2077.730014, 2314363.905416, 10.6810195054, 1.0123332881},
    {50.0, -103.0, 498845.639738, 2244163.377798, 5.3568033092, 1.0030900148},
    {50.0, -96.0, 1000000.000000, 2220694.730634, -0.0000000000, 1.0000000000},
    {50.0, -89.0, 1501154.360262, 2244163.377798, -5.3568033092, 1.0030900148},
    {50.0, -82.0, 1997922.269986, 2314363.905416, -10.6810195054, 1.0123332881},
};

// Rounded in the same way. Points at easting 1000000 must give back the central meridian, and the
// one at northing 0 as well must give the origin latitude, 30.
const InversePoint kNorthInverse[] = {
    {-463377.0, -1046515.0, 19.99999876697, -110.00000256435},
    {267672.0, -1092396.0, 20.00000000977, -103.00000378676},
    {1000000.0, -1107699.0, 19.99999669641, -96.00000000000},
    {1732328.0, -1092396.0, 20.00000000977, -88.99999621324},
    {2463377.0, -1046515.0, 19.99999876697, -81.99999743565},
    {-347477.0, 82415.0, 29.99999815092, -109.99999757245},
    {325002.0, 20623.0, 29.99999940855, -103.00000400599},
    {1000000.0, 0.0, 30.00000000000, -96.00000000000},
    {1674998.0, 20623.0, 29.99999940855, -88.99999599401},
    {2347477.0, 82415.0, 29.99999815092, -82.00000242755},
    {-190636.0, 1203081.0, 40.00000425105, -110.00000039123},
    {402842.0, 1132845.0, 39.99999596003, -102.99999414564},
    {1000000.0, 1109386.0, 40.00000352303, -96.00000000000},
    {1597158.0, 1132845.0, 39.99999596003, -89.00000585436},
    {2190636.0, 1203081.0, 40.00000425105, -81.99999960877},
    {2078.0, 2314364.0, 50.00000127151, -109.99999654415},
    {498846.0, 2244163.0, 49.99999693046, -102.99999450531},
    {1000000.0, 2220695.0, 50.00000242172, -96.00000000000},
    {1501154.0, 2244163.0, 49.99999693046, -89.00000549469},
    {1997922.0, 2314364.0, 50.00000127151, -82.00000345585},
};

// Angles in degrees, false easting and northing in metres. Definitions are filled by position, so
// the order of the fields matters.
struct PolyDefinition {
    EllipsoidDef ellipsoid;
    double lat0;
    double lon0;
    double fe;
    double fn;
};

// SIRGAS 2000 / Brazil Polyconic.
const PolyDefinition kBrazilDef{GRS_1980, 0.0, -54.0, 5000000.0, 10000000.0};
// Northings count from 30 north, so the equator lies at about -3.3 million metres. The arc to the
// origin therefore enters every northing and reverse conversion.
const PolyDefinition kNorthDef{CLARKE_1866, 30.0, -96.0, 1000000.0, 0.0};

// Builds the CRS for method 9818, tagging the origin as degrees and the offsets as metres. As with
// any fixture in these tests, the caller holds it longer than the projection made from it.
std::unique_ptr<ProjectedCRSFixture> makePoly(const PolyDefinition& d)
{
    return std::make_unique<ProjectedCRSFixture>(9818, "American Polyconic", d.ellipsoid,
                                                 std::vector<Param>{{8801, d.lat0, DEGREE},
                                                                    {8802, d.lon0, DEGREE},
                                                                    {8806, d.fe, METRE},
                                                                    {8807, d.fn, METRE}});
}

}  // namespace

TEST(AmPoly_Projection, AgreesWithProj)
{
    // Generic in both tables, because the two definitions have different numbers of rows: 25 for
    // Brazil and 20 for the north.
    auto run = [](const PolyDefinition& d, const auto& forward, const auto& inverse) {
        auto f = makePoly(d);
        auto p = f->create();
        ASSERT_TRUE(p);
        // PROJ carries the meridional arc further than the e^6 series used
        // here, which falls up to 0.4 mm short at 50 degrees.
        checkAgainstReference(*p, forward, true, kFactorTolerance, 5e-9, 5e-4);
        // The shorter arc series shows up in the reverse direction as latitude. 5e-9 degrees is
        // about 0.55 mm, in line with the 0.5 mm allowed for the forward coordinates.
        checkInverseAgainstReference(*p, inverse, 5e-9);
    };
    {
        SCOPED_TRACE("Brazil Polyconic");
        run(kBrazilDef, kBrazil, kBrazilInverse);
    }
    {
        SCOPED_TRACE("origin at 30N");
        run(kNorthDef, kNorth, kNorthInverse);
    }
}

// Follows the special lines of the projection from the origin down the central meridian to the
// equator, then back to the origin. The output variables are reused from step to step, so the
// order of the calls matters.
TEST(AmPoly_Projection, OriginCentralMeridianAndEquator)
{
    auto f = makePoly(kNorthDef);
    auto p = f->create();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name(), "American Polyconic");
    EXPECT_NE(dynamic_cast<Domain::EPSG::AmPoly_Projection*>(p.get()), nullptr);

    double e = 0.0;
    double n = 0.0;
    // Starts away from the expected 0, as k starts away from 1, so a call that leaves its outputs
    // unwritten can't pass.
    double c = 1.0;
    double k = 0.0;
    ASSERT_TRUE(p->safeForward(rad(30.0), rad(-96.0), e, n, c, k));
    EXPECT_NEAR(e, 1000000.0, 1e-6);
    EXPECT_NEAR(n, 0.0, 1e-6);
    // An exact comparison holds because the longitude difference is 0 and makes the convergence
    // vanish without rounding. A negative zero would also compare equal.
    EXPECT_EQ(c, 0.0);
    EXPECT_NEAR(k, 1.0, 1e-15);

    // On the central meridian: true to scale, no convergence, and the
    // northing is the meridional arc.
    double nSouth = 0.0;
    // South of the origin, so the northing is the negative arc from 30 down to 10 degrees, about
    // -2.21 million metres.
    ASSERT_TRUE(p->safeForward(rad(10.0), rad(-96.0), e, nSouth, c, k));
    EXPECT_NEAR(e, 1000000.0, 1e-6);
    EXPECT_EQ(c, 0.0);
    EXPECT_NEAR(k, 1.0, 1e-15);
    // The arc's series stops at e^6; its e^8 terms would add 0.03 mm here.
    {
        // The squared eccentricity comes from the two axes, about 0.0067687 for this ellipsoid,
        // and its powers stop at the third, e^6.
        const double a = CLARKE_1866.a;
        const double b = CLARKE_1866.b;
        const double e2 = 1.0 - (b * b) / (a * a);
        const double e4 = e2 * e2;
        const double e6 = e4 * e2;
        const double c1 = 1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0;
        const double c2 = 3.0 * e2 / 8.0 + 3.0 * e4 / 32.0 + 45.0 * e6 / 1024.0;
        const double c3 = 15.0 * e4 / 256.0 + 45.0 * e6 / 1024.0;
        const double c4 = 35.0 * e6 / 3072.0;
        // Arc length from the equator to a latitude in radians. The terms must be cut at the same
        // power as the projection's own series for the comparison below to hold.
        auto arc = [&](double lat) {
            return a * (c1 * lat - c2 * std::sin(2.0 * lat) + c3 * std::sin(4.0 * lat)
                        - c4 * std::sin(6.0 * lat));
        };
        // The false northing is 0, so the difference of the arcs is the whole northing. The
        // tolerance of 0.001 mm is far below the 0.03 mm of the e^8 terms, so lengthening the
        // projection's series means extending this one too.
        EXPECT_NEAR(nSouth, arc(rad(10.0)) - arc(rad(30.0)), 1e-6);
    }

    // A point on the equator: northing -M0, and back through the equator
    // case to latitude exactly 0.
    double nEquator = 0.0;
    // Six degrees east of the central meridian. The equator is true to scale, so the easting is
    // 1000000 plus the axis times 6 degrees in radians, about 1667924. The general formulas
    // contain the cotangent of the latitude, which is infinite here, so the equator needs a case
    // of its own.
    ASSERT_TRUE(p->safeForward(0.0, rad(-90.0), e, nEquator, c, k));
    // Separate outputs, because e must still hold the easting of longitude -90 for the reverse
    // conversion below.
    double eCentral = 0.0;
    double nCentral = 0.0;
    ASSERT_TRUE(p->forwardPosition(0.0, rad(-96.0), eCentral, nCentral));
    // The equator is a straight line on the grid, so its northing doesn't depend on longitude and
    // both calls must give the identical number.
    EXPECT_EQ(nEquator, nCentral);
    EXPECT_EQ(c, 0.0);
    double lat = 1.0;
    double lon = 0.0;
    ASSERT_TRUE(p->safeInverse(e, nEquator, lat, lon));
    // Exact, because the equator case returns 0 itself. It is reached only if the northing matches
    // the equator's, which is why nEquator goes in unrounded.
    EXPECT_EQ(lat, 0.0);
    EXPECT_NEAR(deg(lon), -90.0, 1e-12);

    ASSERT_TRUE(p->safeInverse(1000000.0, 0.0, lat, lon));
    EXPECT_NEAR(deg(lat), 30.0, 1e-12);
    EXPECT_NEAR(deg(lon), -96.0, 1e-12);
}

// With the origin on the equator the arc to the origin is 0, and the equator's northing is the
// false northing itself.
TEST(AmPoly_Projection, OriginOnTheEquator)
{
    auto f = makePoly(kBrazilDef);
    auto p = f->create();
    ASSERT_TRUE(p);
    double e = 0.0;
    double n = 0.0;
    ASSERT_TRUE(p->forwardPosition(0.0, rad(-54.0), e, n));
    EXPECT_NEAR(e, 5000000.0, 1e-6);
    EXPECT_NEAR(n, 10000000.0, 1e-6);
    // Near the equator but off it the general formulas must hold.
    double lat = 0.0;
    double lon = 0.0;
    // 1e-7 degrees is about 11 mm from the equator. The parallel's radius on the grid is then some
    // 3.7e15 m and the angle it turns through about 3e-10 radians, so the coordinates come from
    // huge values times tiny ones. Both signs are tried, as the centre of the circle changes sides
    // with the hemisphere.
    for (double latDeg : {1e-7, -1e-7, 1e-3}) {
        SCOPED_TRACE(latDeg);
        double c = 0.0;
        double k = 0.0;
        ASSERT_TRUE(p->safeForward(rad(latDeg), rad(-44.0), e, n, c, k));
        // The convergence is nearly the longitude difference times the sine of the latitude. At
        // 1e-3 degrees that is 10 times 1.7e-5, about 1.7e-4 degrees, inside the bound.
        EXPECT_NEAR(std::fabs(deg(c)), 0.0, 1e-3);
        ASSERT_TRUE(p->safeInverse(e, n, lat, lon));
        EXPECT_NEAR(deg(lat), latDeg, 1e-9);
        EXPECT_NEAR(deg(lon), -44.0, 1e-9);
    }
}

// The sign is opposite to that of the longitude difference times the sine of the latitude. At -20,
// -50 the difference is +4 and the sine negative, so the convergence is positive; crossing either
// the equator or the central meridian flips it. The four cases take one point from each quadrant.
TEST(AmPoly_Projection, ConvergenceSigns)
{
    auto f = makePoly(kBrazilDef);
    auto p = f->create();
    ASSERT_TRUE(p);
    struct Case {
        double lat;
        double lon;
        int sign;
    };
    const Case cases[] = {
        {-20.0, -50.0, 1}, {-20.0, -58.0, -1}, {4.0, -50.0, -1}, {4.0, -58.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << " " << c.lon);
        double e = 0.0;
        double n = 0.0;
        double conv = 0.0;
        double k = 0.0;
        ASSERT_TRUE(p->safeForward(rad(c.lat), rad(c.lon), e, n, conv, k));
        // A convergence of 0 would count as -1 here, so the points have to stay off the equator
        // and the central meridian.
        EXPECT_EQ(conv > 0.0 ? 1 : -1, c.sign);
    }
}

// The latitude is found by iteration, which need not converge far from the central meridian, so
// the call has to give up and return false.
TEST(AmPoly_Projection, ReverseConversionGivesUpOutsideTheProjection)
{
    auto f = makePoly(kBrazilDef);
    auto p = f->create();
    ASSERT_TRUE(p);
    double lat = 0.0;
    double lon = 0.0;
    // Far beyond the grid's reach: failure, not a hang or a NaN.
    EXPECT_FALSE(p->safeInverse(5000000.0 + 3.0e7, 10000000.0 + 2.0e7, lat, lon));
    // The less obvious point. On the equator itself, 15000 km east would still be a longitude,
    // about 134.7 degrees from the central meridian, but 1000 km north of it the reverse
    // conversion must fail.
    EXPECT_FALSE(p->safeInverse(5000000.0 + 1.5e7, 10000000.0 + 1.0e6, lat, lon));
}

// The line runs 100 km either side of the origin along easting 1000000, which is the central
// meridian.
TEST(AmPoly_Projection, LineScaleFactor)
{
    auto f = makePoly(kNorthDef);
    auto p = f->create();
    ASSERT_TRUE(p);
    // Along the central meridian the scale is 1.
    EXPECT_NEAR(p->lineScaleFactor(1000000.0, -100000.0, 1000000.0, 100000.0), 1.0, 1e-9);
    // A coordinate that isn't a number gives exactly 0, a value no real scale can take. Callers
    // have to test for it before dividing by the factor.
    EXPECT_EQ(p->lineScaleFactor(1000000.0, NAN, 1000000.0, 100000.0), 0.0);
}
