/*
 * Checks the Cassini-Soldner projection against tables from PROJ, a published example in Clarke's
 * links, and properties that follow from its geometry. The tests build a ProjectedCRSFixture from
 * an EPSG method code, an ellipsoid and a parameter list, get the projection from create(), and
 * assert that it exists before using it. Positions go in and come out in radians, so degrees pass
 * through rad() and deg() at the edges. Grid values are metres, except in the test that goes
 * through the CRS-unit methods. The projection supplies no point scale factor, so the checks on
 * scale look for fixed or no-value results.
 */
#include "geodesy/projections/CS_Projection.h"

#include "geodesy/support/ProjectionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ProjectionTest;

// Generated with PROJ 9.1 (proj_trans): latitude, longitude, easting,
// northing (metres); the projection has no factors to compare.

// Trinidad 1903 / Trinidad Grid, grid in metres.
const ReferencePoint kTrinidad[] = {
    {9.8, -62.2, -8579.202993, -5467.972870, 0.000000000000, 0.000000000000},
    {9.8, -61.6, 57245.844837, -5578.794562, 0.000000000000, 0.000000000000},
    {9.8, -61, 123070.985623, -5572.276154, 0.000000000000, 0.000000000000},
    {9.8, -60.4, 188896.010213, -5448.414168, 0.000000000000, 0.000000000000},
    {10.4, -62.2, -8403.159947, 60900.109161, 0.000000000000, 0.000000000000},
    {10.4, -61.6, 57300.008337, 60782.792615, 0.000000000000, 0.000000000000},
    {10.4, -61, 123003.280984, 60789.693045, 0.000000000000, 0.000000000000},
    {10.4, -60.4, 188706.423175, 60920.814116, 0.000000000000, 0.000000000000},
    {11, -62.2, -8216.770312, 127270.646726, 0.000000000000, 0.000000000000},
    {11, -61.6, 57357.355213, 127146.886550, 0.000000000000, 0.000000000000},
    {11, -61, 122931.597111, 127154.165990, 0.000000000000, 0.000000000000},
    {11, -60.4, 188505.693541, 127292.488894, 0.000000000000, 0.000000000000},
    {11.6, -62.2, -8020.053353, 193643.774832, 0.000000000000, 0.000000000000},
    {11.6, -61.6, 57417.879544, 193513.625065, 0.000000000000, 0.000000000000},
    {11.6, -61, 122855.941406, 193521.280337, 0.000000000000, 0.000000000000},
    {11.6, -60.4, 188293.842059, 193666.744674, 0.000000000000, 0.000000000000}
};

// WGS 84, origin 52 N 0 E, 2 degrees either side.
const ReferencePoint kCassiniWGS84[] = {
    {50, -2, -43374.416250, -20579.074933, 0.000000000000, 0.000000000000},
    {50, -1, 28306.382490, -22017.204215, 0.000000000000, 0.000000000000},
    {50, 0, 100000.000000, -22496.508327, 0.000000000000, 0.000000000000},
    {50, 1, 171693.617510, -22017.204215, 0.000000000000, 0.000000000000},
    {50, 2, 243374.416250, -20579.074933, 0.000000000000, 0.000000000000},
    {51, -2, -40378.133106, 90646.728189, 0.000000000000, 0.000000000000},
    {51, -1, 29804.474856, 89218.261321, 0.000000000000, 0.000000000000},
    {51, 0, 100000.000000, 88742.172534, 0.000000000000, 0.000000000000},
    {51, 1, 170195.525144, 89218.261321, 0.000000000000, 0.000000000000},
    {51, 2, 240378.133106, 90646.728189, 0.000000000000, 0.000000000000},
    {52, -2, -37338.708505, 201889.355543, 0.000000000000, 0.000000000000},
    {52, -1, 31324.149138, 200472.292848, 0.000000000000, 0.000000000000},
    {52, 0, 100000.000000, 200000.000000, 0.000000000000, 0.000000000000},
    {52, 1, 168675.850862, 200472.292848, 0.000000000000, 0.000000000000},
    {52, 2, 237338.708505, 201889.355543, 0.000000000000, 0.000000000000},
    {53, -2, -34257.058496, 313148.677071, 0.000000000000, 0.000000000000},
    {53, -1, 32864.947558, 311744.746631, 0.000000000000, 0.000000000000},
    {53, 0, 100000.000000, 311276.825804, 0.000000000000, 0.000000000000},
    {53, 1, 167135.052442, 311744.746631, 0.000000000000, 0.000000000000},
    {53, 2, 234257.058496, 313148.677071, 0.000000000000, 0.000000000000},
    {54, -2, -31134.113062, 424424.542249, 0.000000000000, 0.000000000000},
    {54, -1, 34426.405341, 423035.456357, 0.000000000000, 0.000000000000},
    {54, 0, 100000.000000, 422572.478392, 0.000000000000, 0.000000000000},
    {54, 1, 165573.594659, 423035.456357, 0.000000000000, 0.000000000000},
    {54, 2, 231134.113062, 424424.542249, 0.000000000000, 0.000000000000}
};

// Length of one Clarke's link in metres. It turns the grid's false origin, defined in links, into
// metres: 430000 links become 86501.464 m and 325000 links become 65379.013 m.
constexpr double kLinkInMetres = 0.201166195164;

// Builds the Trinidad grid's parameters in links or in metres, so that one definition serves both
// the PROJ table and the published example. The angles are packed as degrees.minutesseconds:
// 10.2630 means 10°26'30", or 10.44167 degrees, and -61.2000 means 61°20' west. Read as decimal
// degrees they would put the origin in another place.
std::vector<Param> trinidadParams(int lengthUnit)
{
    // Anything but CLARKE_LINK gets values in metres, yet lengthUnit is still the label written
    // beside them below. METRE is therefore the one other unit for which number and label agree.
    const double scale = lengthUnit == CLARKE_LINK ? 1.0 : kLinkInMetres;
    return {{8801, 10.2630, SEXAGESIMAL_DMS}, {8802, -61.2000, SEXAGESIMAL_DMS},
            {8806, 430000.0 * scale, lengthUnit}, {8807, 325000.0 * scale, lengthUnit}};
}

TEST(CassiniSoldner, AgreesWithProj)
{
    // The offsets are given in metres because kTrinidad lists metres.
    ProjectedCRSFixture f(9806, "Cassini-Soldner", CLARKE_1858, trinidadParams(METRE));
    auto p = f.create();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name(), "Cassini Soldner");
    // The false goes with tables whose last two columns are zero fillers, not measured factors.
    checkAgainstReference(*p, kTrinidad, false);

    // A second ellipsoid and an origin in whole degrees make the table easy to check by eye. The
    // origin, 52 N 0 E, lands exactly on (100000, 200000), and points at equal distances east and
    // west mirror each other: at 52 N the eastings for 1 W and 1 E, 31324.149 and 168675.851, add
    // up to 200000.
    ProjectedCRSFixture g(9806, "Cassini-Soldner", WGS84,
                          {{8801, 52, DEGREE}, {8802, 0, DEGREE}, {8806, 100000, METRE},
                           {8807, 200000, METRE}});
    auto q = g.create();
    ASSERT_TRUE(q);
    checkAgainstReference(*q, kCassiniWGS84, false);
}

TEST(CassiniSoldner, GuidanceNoteExampleInLinks)
{
    // The unit appears twice: once for the two false-origin parameters and once for the fixture
    // itself. The expected coordinates are in links too, so these have to change together.
    ProjectedCRSFixture f(9806, "Cassini-Soldner", CLARKE_1858, trinidadParams(CLARKE_LINK),
                          CLARKE_LINK);
    auto p = f.create();
    ASSERT_TRUE(p);
    double e = 0.0;
    double n = 0.0;
    ASSERT_TRUE(p->forwardInCRSUnits(rad(10), rad(-62), e, n));
    // The published figures are rounded to 0.01 link, which can account for a difference of 0.005;
    // the tolerance leaves a little more than that.
    EXPECT_NEAR(e, 66644.94, 0.006);
    EXPECT_NEAR(n, 82536.22, 0.006);
    double lat = 0.0;
    double lon = 0.0;
    // The inverse starts from the rounded published figures, not from e and n. Half of 0.01 link
    // is about 1 mm on the ground, or roughly 9e-9 degrees, which is why the limits below are 1e-8
    // and can't be much tighter.
    ASSERT_TRUE(p->inverseFromCRSUnits(66644.94, 82536.22, lat, lon));
    EXPECT_NEAR(deg(lat), 10.0, 1e-8);
    EXPECT_NEAR(deg(lon), -62.0, 1e-8);
}

TEST(CassiniSoldner, OriginMeridianAndFixedFactors)
{
    ProjectedCRSFixture f(9806, "Cassini-Soldner", CLARKE_1858, trinidadParams(METRE));
    auto p = f.create();
    ASSERT_TRUE(p);
    // Worked out here from the link values, so the results are compared with the grid's definition
    // and not with something read back from the projection.
    const double fe = 430000.0 * kLinkInMetres;
    const double fn = 325000.0 * kLinkInMetres;
    double e = 0.0;
    double n = 0.0;
    double c = 0.0;
    double k = 0.0;
    ASSERT_TRUE(p->safeForward(p->originLatitude(), p->originLongitude(), e, n, c, k));
    EXPECT_NEAR(e, fe, 1e-9);
    EXPECT_NEAR(n, fn, 1e-9);
    // Forward reports the meridian's bearing (0 on the origin's meridian)
    // and the no-value number for the scale; a grid position reports
    // convergence 0 and scale 1.
    EXPECT_EQ(c, 0.0);
    EXPECT_EQ(k, NULL_VALUE);
    // k still holds the no-value number from the forward call, so the 1.0 expected below has to be
    // written by this call. The point lies 50 km east and north of the origin, where a factor that
    // varied with position would differ from 1.
    ASSERT_TRUE(p->gridScaleAndConvergence(e + 50000.0, n + 50000.0, c, k));
    EXPECT_EQ(c, 0.0);
    EXPECT_EQ(k, 1.0);
    EXPECT_EQ(p->lineScaleFactor(0, 0, 1000, 1000), 1.0);
    // On the central meridian the easting is the false easting and the
    // northing grows by the meridional arc (110.6 km per degree here).
    ASSERT_TRUE(p->forwardPosition(p->originLatitude() + rad(1), p->originLongitude(), e, n));
    EXPECT_NEAR(e, fe, 1e-9);
    // The 50 m margin allows for the arc's slow change with latitude. In kTrinidad, 0.6 degrees
    // from 10.4 to 11 N at 61.6 W covers 66364 m, about 110607 m per degree.
    EXPECT_NEAR(n - fn, 110620.0, 50.0);
}

// The map sheet's graticule marks follow the convergence forward reports:
// the grid bearing of the meridian's northward direction, the negated
// meridian convergence of PROJ 9.1 (proj -V, degrees to 8 decimals).
TEST(CassiniSoldner, ConvergenceIsTheGridBearingOfTheMeridian)
{
    // Angles are in degrees. projConvergence keeps PROJ's sign, which is the opposite of the one
    // forward reports.
    struct Case {
        double originLat, originLon, lat, lon, projConvergence;
    };
    // The first five cases cover the four quadrants around a northern origin, where the sign
    // follows the side of the central meridian: 50 N gives -1.53196022 at 2 W and +1.53196022 at 2
    // E. The size is close to the longitude difference times the sine of the latitude, for example
    // 2 * sin(54°) = 1.618.
    const Case cases[] = {
        {52, 0, 54, 2, 1.61792044},
        {52, 0, 50, -2, -1.53196022},
        {52, 0, 53, 1, 0.79862080},
        {52, 0, 51, -1, -0.77713030},
        {52, 0, 50, 2, 1.53196022},
        // South of the equator and across the antimeridian.
        {-17, 179.5, -16, -179.5, -0.27562435},
        {-17, 179.5, -19, 178, 0.48830207},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << "lat " << t.lat << " lon " << t.lon);
        // The origin differs between cases, so the projection is built anew inside the loop. A
        // failed ASSERT ends the whole test, not just the current case.
        ProjectedCRSFixture f(9806, "Cassini-Soldner", WGS84,
                              {{8801, t.originLat, DEGREE}, {8802, t.originLon, DEGREE},
                               {8806, 100000, METRE}, {8807, 200000, METRE}});
        auto p = f.create();
        ASSERT_TRUE(p);
        double e = 0.0;
        double n = 0.0;
        double c = 0.0;
        double k = 0.0;
        ASSERT_TRUE(p->safeForward(rad(t.lat), rad(t.lon), e, n, c, k));
        // c is in radians and has the opposite sign: for 54 N 2 E the expected bearing is
        // -1.61792044 degrees, a meridian leaning west of grid north. The reference has 8
        // decimals, so rounding alone can add 0.5e-8.
        EXPECT_NEAR(deg(c), -t.projConvergence, 2e-8);
        EXPECT_EQ(k, NULL_VALUE);
    }
}

TEST(CassiniSoldner, LongitudeDifferenceIsWrappedOnce)
{
    // With both false offsets at 0 the easting is the signed distance from the central meridian,
    // so its sign and size show directly which way the longitude difference was taken.
    ProjectedCRSFixture f(9806, "Cassini-Soldner", WGS84,
                          {{8801, -17, DEGREE}, {8802, 179.5, DEGREE}, {8806, 0, METRE},
                           {8807, 0, METRE}});
    auto p = f.create();
    ASSERT_TRUE(p);
    double e = 0.0;
    double n = 0.0;
    // The raw difference is -179.5 - 179.5 = -359 degrees; adding one full turn gives +1. At 17 S
    // one degree of longitude is about 106.5 km, inside the limits below.
    ASSERT_TRUE(p->forwardPosition(rad(-17), rad(-179.5), e, n));
    EXPECT_GT(e, 100000.0);  // one degree east, not 359 degrees west
    EXPECT_LT(e, 110000.0);
    double lat = 0.0;
    double lon = 0.0;
    ASSERT_TRUE(p->safeInverse(e, n, lat, lon));
    // On the way back 179.5 + 1 = 180.5 has to be folded to -179.5, so the inverse needs the wrap
    // as well.
    EXPECT_NEAR(deg(lon), -179.5, 1e-9);
    EXPECT_NEAR(deg(lat), -17.0, 1e-9);
}

}  // namespace
