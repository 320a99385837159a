/*
 * Tests the New Zealand Map Grid projection, forward and inverse, against PROJ positions and
 * against properties the mapping must keep. Each test builds a CRS definition with makeNZMG and
 * has it turned into a projection; the tests that go on to project stop if none comes back,
 * because the later calls go through that pointer. Angles enter and leave the projection in
 * radians while the tables and CRS parameters hold degrees, so rad() and deg() stand at that
 * border. The position calls return a bool and write their results through reference arguments,
 * whereas lineScaleFactor returns its value.
 */
#include "geodesy/projections/NZMG_Projection.h"

#include "geodesy/support/ProjectionInverseCheck.h"
#include "geodesy/support/ProjectionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ProjectionTest;

namespace {

// Tables: PROJ's nzmg (whose origin is fixed at 41S 173E). Convergence in
// degrees, grid bearing of true north (PROJ's sign reversed); point scale
// factor.
// PROJ 9.1.1: +proj=nzmg +lat_0=-41 +lon_0=173 +x_0=2510000 +y_0=6023150 +a=6378388 +rf=297
const ReferencePoint kNZMG[] = {
    {-47.0, 166.0, 1977803.092603, 5333805.766174, -4.9500823845, 1.0003034940},
    {-47.0, 168.5, 2167483.148833, 5347207.097965, -3.1316684591, 0.9999935407},
    {-47.0, 171.0, 2357523.229554, 5354599.231164, -1.3288768999, 1.0005766356},
    {-47.0, 173.5, 2547868.378070, 5356067.202466, 0.4392256731, 1.0016797008},
    {-47.0, 176.0, 2738400.434778, 5351700.122698, 2.1851626101, 1.0029697255},
    {-47.0, 178.5, 2928967.223475, 5341505.589608, 3.9449218476, 1.0044203057},
    {-43.0, 166.0, 1939679.092247, 5776866.249850, -4.8932841534, 1.0011962188},
    {-43.0, 168.5, 2143210.606012, 5791094.070765, -3.1112068741, 1.0005044860},
    {-43.0, 171.0, 2346954.000600, 5799055.731394, -1.3708247180, 1.0000049576},
    {-43.0, 173.5, 2550793.589580, 5800891.117132, 0.3337218238, 1.0000369269},
    {-43.0, 176.0, 2754674.166249, 5796712.945585, 2.0098969292, 1.0007666739},
    {-43.0, 178.5, 2958581.053871, 5786604.505385, 3.6615536892, 1.0023682237},
    {-39.0, 166.0, 1902336.246806, 6221355.418772, -4.6391060491, 1.0078690021},
    {-39.0, 168.5, 2119704.207575, 6235625.287452, -2.8922195835, 1.0040202256},
    {-39.0, 171.0, 2336693.521762, 6243434.682299, -1.2412078686, 1.0013862488},
    {-39.0, 173.5, 2553389.385272, 6245093.963156, 0.3584486511, 1.0000526254},
    {-39.0, 176.0, 2769882.823912, 6240756.546581, 1.9344827190, 0.9998026560},
    {-39.0, 178.5, 2986204.732971, 6230494.670593, 3.4938461326, 1.0002366726},
    {-34.5, 166.0, 1865194.275799, 6725561.752449, -3.6390129576, 1.0158472811},
    {-34.5, 168.5, 2096956.769443, 6737382.409976, -2.2225952310, 1.0063618621},
    {-34.5, 171.0, 2327280.646624, 6743639.118309, -0.8938170016, 1.0013290477},
    {-34.5, 173.5, 2556969.216745, 6744552.449477, 0.4473260869, 0.9999304931},
    {-34.5, 176.0, 2786593.948821, 6739942.560535, 1.8702550489, 1.0009301349},
    {-34.5, 178.5, 3016379.777986, 6729387.600927, 3.4095422135, 1.0027675371},
};

// Easting, northing, then the latitude and longitude expected back. The grid values are those of
// kNZMG rounded to the metre, so the angles are slightly off the round degrees: 5333805.766 became
// 5333806, about 0.23 m further north, and the latitude returns as -46.9999978 instead of -47.
// Restoring round degrees here would make the check wrong by that rounding.
const InversePoint kNZMGInverse[] = {
    {1977803.0, 5333806.0, -46.99999783332, 165.99999905259},
    {2167483.0, 5347207.0, -47.00000080665, 168.49999797575},
    {2357523.0, 5354599.0, -47.00000202960, 170.99999691403},
    {2547868.0, 5356067.0, -47.00000184399, 173.49999505815},
    {2738400.0, 5351700.0, -47.00000124818, 175.99999436611},
    {2928967.0, 5341506.0, -46.99999647114, 178.49999671213},
    {1939679.0, 5776866.0, -43.00000216753, 165.99999861318},
    {2143211.0, 5791094.0, -43.00000082829, 168.50000477493},
    {2346954.0, 5799056.0, -42.99999758299, 171.00000007145},
    {2550794.0, 5800891.0, -43.00000103295, 173.50000504116},
    {2754674.0, 5796713.0, -42.99999956351, 175.99999794068},
    {2958581.0, 5786605.0, -42.99999559854, 178.49999895582},
    {1902336.0, 6221355.0, -39.00000355178, 165.99999679462},
    {2119704.0, 6235625.0, -39.00000248141, 168.49999744978},
    {2336694.0, 6243435.0, -38.99999723592, 171.00000559084},
    {2553389.0, 6245094.0, -38.99999968965, 173.49999555035},
    {2769883.0, 6240757.0, -38.99999586360, 176.00000185516},
    {2986205.0, 6230495.0, -38.99999689233, 178.50000284426},
    {1865194.0, 6725562.0, -34.49999765230, 165.99999721830},
    {2096957.0, 6737382.0, -34.50000374955, 168.50000232054},
    {2327281.0, 6743639.0, -34.50000111447, 171.00000382192},
    {2556969.0, 6744552.0, -34.50000406707, 173.49999767819},
    {2786594.0, 6739943.0, -34.49999602916, 176.00000040041},
    {3016380.0, 6729388.0, -34.49999630011, 178.50000214865},
};

// East of the antimeridian (negative longitudes).
const ReferencePoint kNZMGEastOfAntimeridian[] = {
    {-44.0, -176.5, 3353182.800149, 5637454.022213, 7.0449947642, 1.0113539090},
    {-44.0, -179.5, 3111992.151534, 5663070.653953, 5.0693957593, 1.0053172270},
    {-43.5, -176.5, 3360021.002874, 5693204.847894, 6.9416232374, 1.0106936299},
    {-43.5, -179.5, 3116899.147101, 5718695.149774, 5.0137921378, 1.0049361247},
};

// The origin is the one thing the tests vary; ellipsoid and false origin stay fixed. Angles are
// given in degrees and tagged as such. The false northing (8807) must stay last, because
// RequiresFourParameters drops the last entry to get a definition with three parameters.
std::unique_ptr<ProjectedCRSFixture> makeNZMG(double lat0, double lon0)
{
    return std::make_unique<ProjectedCRSFixture>(9811, "New Zealand Map Grid", INTERNATIONAL_1924,
                                                 std::vector<Param>{{8801, lat0, DEGREE},
                                                                    {8802, lon0, DEGREE},
                                                                    {8806, 2510000.0, METRE},
                                                                    {8807, 6023150.0, METRE}});
}

}  // namespace

TEST(NZMG_Projection, NaturalOrigin)
{
    auto f = makeNZMG(-41.0, 173.0);
    auto p = f->create();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name(), "New Zealand Map Grid");
    // The factory hands back a base pointer, so the name alone would not prove which class method
    // 9811 was given.
    EXPECT_NE(dynamic_cast<Domain::EPSG::NZMG_Projection*>(p.get()), nullptr);
    double e = 0.0;
    double n = 0.0;
    // Starts away from the expected zero, so that the convergence check cannot pass on a value the
    // call left untouched.
    double c = 1.0;
    double k = 0.0;
    ASSERT_TRUE(p->safeForward(rad(-41.0), rad(173.0), e, n, c, k));
    EXPECT_NEAR(e, 2510000.0, 1e-6);
    EXPECT_NEAR(n, 6023150.0, 1e-6);
    EXPECT_NEAR(c, 0.0, 1e-14);
    // The product is about 0.9999754973: the scale at the origin is slightly below one, and a
    // result of exactly 1 would fail.
    EXPECT_NEAR(k, 0.7557853228 * 1.3230946238, 1e-12);

    double lat = 0.0;
    double lon = 0.0;
    // The false origin is the point with zero offsets, which has to lead back to the origin
    // itself. 1e-14 rad is well under a micrometre on the ground.
    ASSERT_TRUE(p->safeInverse(2510000.0, 6023150.0, lat, lon));
    EXPECT_NEAR(lat, rad(-41.0), 1e-14);
    EXPECT_NEAR(lon, rad(173.0), 1e-14);
}

TEST(NZMG_Projection, AgreesWithProj)
{
    // Has to be the origin the tables were computed for; with another one the reference rows would
    // no longer apply.
    auto f = makeNZMG(-41.0, 173.0);
    auto p = f->create();
    ASSERT_TRUE(p);
    checkAgainstReference(*p, kNZMG, true);
    checkInverseAgainstReference(*p, kNZMGInverse);
}

TEST(NZMG_Projection, LongitudesAcrossTheAntimeridian)
{
    auto f = makeNZMG(-41.0, 173.0);
    auto p = f->create();
    ASSERT_TRUE(p);
    // Negative longitudes project as the same meridians east of 180 degrees
    // and come back negative.
    checkAgainstReference(*p, kNZMGEastOfAntimeridian, true);
    double e1 = 0.0;
    double n1 = 0.0;
    double e2 = 0.0;
    double n2 = 0.0;
    ASSERT_TRUE(p->forwardPosition(rad(-44.0), -3.10, e1, n1));
    // The same meridian one turn on. -3.10 rad is about -177.617 degrees, which less 173 gives
    // -350.617, and the other form, 182.383, gives 9.383. Both must be reduced to 9.383 degrees
    // before projecting, or the two grid positions would differ.
    ASSERT_TRUE(p->forwardPosition(rad(-44.0), -3.10 + 2.0 * PI, e2, n2));
    EXPECT_NEAR(e1, e2, 1e-6);
    EXPECT_NEAR(n1, n2, 1e-6);
    double lat = 0.0;
    double lon = 0.0;
    ASSERT_TRUE(p->safeInverse(e1, n1, lat, lon));
    // The sum of origin and difference is about 182.383 degrees, past the antimeridian, so the
    // inverse has to bring it back by a turn to -177.617 degrees, which is -3.10 rad.
    EXPECT_NEAR(lon, -3.10, 1e-11);
}

TEST(NZMG_Projection, OriginWestOfGreenwich)
{
    // The longitude difference is reduced, not every negative longitude
    // shifted: an origin at a negative longitude projects to the false
    // origin, and the grid is the one of 173E shifted by the longitude.
    auto fWest = makeNZMG(-41.0, -173.0);
    auto fEast = makeNZMG(-41.0, 173.0);
    auto west = fWest->create();
    auto east = fEast->create();
    ASSERT_TRUE(west && east);
    double e = 0.0;
    double n = 0.0;
    ASSERT_TRUE(west->forwardPosition(rad(-41.0), rad(-173.0), e, n));
    EXPECT_NEAR(e, 2510000.0, 1e-6);
    EXPECT_NEAR(n, 6023150.0, 1e-6);
    double eEast = 0.0;
    double nEast = 0.0;
    ASSERT_TRUE(west->forwardPosition(rad(-44.0), rad(-170.0), e, n));
    // Both points lie 3 degrees east of their own origin, -170 against -173 and 176 against 173,
    // and so must share one grid position.
    ASSERT_TRUE(east->forwardPosition(rad(-44.0), rad(176.0), eEast, nEast));
    EXPECT_NEAR(e, eEast, 1e-6);
    EXPECT_NEAR(n, nEast, 1e-6);
    double lat = 0.0;
    double lon = 0.0;
    ASSERT_TRUE(west->safeInverse(e, n, lat, lon));
    EXPECT_NEAR(deg(lat), -44.0, 1e-9);
    EXPECT_NEAR(deg(lon), -170.0, 1e-9);
}

// South of the equator the convergence is positive east of the origin meridian and negative west
// of it. The two points lie 2 degrees either side of 173E; forward supplies the grid position at
// which the factors are then asked for.
TEST(NZMG_Projection, ConvergenceSignsSouthOfTheEquator)
{
    auto f = makeNZMG(-41.0, 173.0);
    auto p = f->create();
    ASSERT_TRUE(p);
    double e = 0.0;
    double n = 0.0;
    ASSERT_TRUE(p->forwardPosition(rad(-42.0), rad(175.0), e, n));
    double c = 0.0;
    double k = 0.0;
    ASSERT_TRUE(p->gridScaleAndConvergence(e, n, c, k));
    EXPECT_GT(c, 0.0);
    ASSERT_TRUE(p->forwardPosition(rad(-42.0), rad(171.0), e, n));
    ASSERT_TRUE(p->gridScaleAndConvergence(e, n, c, k));
    EXPECT_LT(c, 0.0);
}

TEST(NZMG_Projection, LineScaleFactorIsTheMeanOfThreePointFactors)
{
    auto f = makeNZMG(-41.0, 173.0);
    auto p = f->create();
    ASSERT_TRUE(p);
    double c = 0.0;
    double k1 = 0.0;
    double k2 = 0.0;
    double km = 0.0;
    ASSERT_TRUE(p->gridScaleAndConvergence(2400000.0, 6000000.0, c, k1));
    ASSERT_TRUE(p->gridScaleAndConvergence(2600000.0, 6200000.0, c, k2));
    // The midpoint of the line, halfway between the ends in easting and in northing. The three
    // factors carry equal weight in the mean; a rule that weighted the middle more heavily would
    // fail at 1e-15.
    ASSERT_TRUE(p->gridScaleAndConvergence(2500000.0, 6100000.0, c, km));
    EXPECT_NEAR(p->lineScaleFactor(2400000.0, 6000000.0, 2600000.0, 6200000.0),
                (k1 + k2 + km) / 3.0, 1e-15);
    // An end that is not a number gives exactly 0, a value no real scale factor takes, so callers
    // can tell it from a result.
    EXPECT_EQ(p->lineScaleFactor(NAN, 6000000.0, 2600000.0, 6200000.0), 0.0);
}

TEST(NZMG_Projection, RequiresFourParameters)
{
    auto f = makeNZMG(-41.0, 173.0);
    f->conversion.parameterValues.pop_back();
    std::string reason;
    // Calls the factory directly, since the test needs the reason text as well as the refusal.
    EXPECT_FALSE(Domain::EPSG::createProjection(&f->projected, reason));
    EXPECT_NE(reason.find("Parameters required: 4\nParameters found: 3"), std::string::npos)
        << reason;
}
