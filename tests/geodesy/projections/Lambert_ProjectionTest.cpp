/*
 * Checks the Lambert conic conformal projection in its forms with one and with two standard
 * parallels, on cones opening north and south. Reference tables and published examples fix the
 * numbers; further tests cover convergence, longitude wrapping, line scale, the poles and the
 * messages given when setup is refused. Two helpers build the parameter lists, a
 * ProjectedCRSFixture turns a list into a projection, and the test then calls forward and inverse
 * with angles in radians. The refusal test differs in that it calls the factory directly to read
 * the reason. One test replaces a list entry by index, so the order inside the two-parallel helper
 * matters.
 */
#include "geodesy/projections/Lambert_Projection.h"

#include "geodesy/support/ProjectionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ProjectionTest;

// Generated with PROJ 9.1 (proj_trans, proj_factors): latitude, longitude,
// easting, northing, convergence (degrees, grid bearing of true north),
// point scale factor.

// JAD69 / Jamaica National Grid (1SP).
const ReferencePoint kJamaica[] = {
    {17.6, -78.5, 90783.830216, 106374.798431, 0.463525491567, 1.000024201861},
    {17.6, -77.7, 175698.486784, 105871.019304, 0.216311896064, 1.000024201860},
    {17.6, -76.9, 260614.526589, 105733.624251, -0.030901699438, 1.000024201860},
    {17.6, -76.1, 345530.368788, 105962.615829, -0.278115294933, 1.000024201860},
    {18.1, -78.5, 91231.502193, 161709.738534, 0.463525491561, 1.000001514050},
    {18.1, -77.7, 175907.402156, 161207.375894, 0.216311896062, 1.000001514050},
    {18.1, -76.9, 260584.681466, 161070.367158, -0.030901699437, 1.000001514050},
    {18.1, -76.1, 345261.763726, 161298.714875, -0.278115294937, 1.000001514050},
    {18.6, -78.5, 91679.204399, 217048.415111, 0.463525491560, 1.000054561211},
    {18.6, -77.7, 176116.331635, 216547.469055, 0.216311896064, 1.000054561210},
    {18.6, -76.9, 260554.834328, 216410.846662, -0.030901699438, 1.000054561210},
    {18.6, -76.1, 344993.140527, 216638.550474, -0.278115294939, 1.000054561210}
};

// 1SP on GRS 1980, latitude of origin 40 S (cone opening north).
const ReferencePoint kSouthern1SP[] = {
    {-30, 130, 23136.813969, 4059905.728782, -6.427876096861, 1.014564287455},
    {-30, 135, 510798.969702, 4101035.070982, -3.213938048408, 1.014564287453},
    {-30, 140, 1000000.000000, 4114759.242377, 0.000000000000, 1.014564287453},
    {-30, 145, 1489201.030298, 4101035.070982, 3.213938048408, 1.014564287453},
    {-30, 150, 1976863.186031, 4059905.728782, 6.427876096935, 1.014564287452},
    {-35, 130, 85739.315687, 3504232.548259, -6.427876096864, 1.003614521662},
    {-35, 135, 542149.530126, 3542726.107115, -3.213938048451, 1.003614521662},
    {-35, 140, 1000000.000000, 3555570.761832, 0.000000000000, 1.003614521660},
    {-35, 145, 1457850.469874, 3542726.107115, 3.213938048451, 1.003614521660},
    {-35, 150, 1914260.684313, 3504232.548259, 6.427876096828, 1.003614521662},
    {-40, 130, 147936.805052, 2952154.343908, -6.427876096951, 0.999899999996},
    {-40, 135, 573297.265362, 2988029.171850, -3.213938048459, 0.999899999993},
    {-40, 140, 1000000.000000, 3000000.000000, 0.000000000000, 0.999899999993},
    {-40, 145, 1426702.734638, 2988029.171850, 3.213938048439, 0.999899999992},
    {-40, 150, 1852063.194948, 2952154.343908, 6.427876096872, 0.999899999996},
    {-45, 130, 210190.984424, 2399572.946947, -6.427876096861, 1.003804673045},
    {-45, 135, 604473.390253, 2432826.657128, -3.213938048424, 1.003804673044},
    {-45, 140, 1000000.000000, 2443922.862260, 0.000000000000, 1.003804673044},
    {-45, 145, 1395526.609747, 2432826.657128, 3.213938048424, 1.003804673044},
    {-45, 150, 1789809.015576, 2399572.946947, 6.427876096842, 1.003804673045},
    {-50, 130, 272999.553590, 1842070.667730, -6.427876096872, 1.016137865270},
    {-50, 135, 635927.146712, 1872679.918409, -3.213938048429, 1.016137865272},
    {-50, 140, 1000000.000000, 1882893.711776, 0.000000000000, 1.016137865271},
    {-50, 145, 1364072.853288, 1872679.918409, 3.213938048429, 1.016137865271},
    {-50, 150, 1727000.446410, 1842070.667730, 6.427876096872, 1.016137865270}
};

// NAD27 / Texas South Central (2SP), in metres.
const ReferencePoint kTexasSouthCentral[] = {
    {27, -101.5, 361308.721760, -89723.482885, 1.224781575562, 1.000683401775},
    {27, -99.6666666666667, 543385.202309, -92188.663497, 0.326608420148, 1.000683401774},
    {27, -97.8333333333333, 725477.954412, -91799.412859, -0.571564735269, 1.000683401774},
    {27, -96, 907542.231614, -88555.826622, -1.469737890685, 1.000683401774},
    {28, -101.5, 363678.110990, 21100.623960, 1.224781575578, 1.000132068814},
    {28, -99.6666666666667, 544017.084138, 18658.967911, 0.326608420152, 1.000132068814},
    {28, -97.8333333333333, 724372.173564, 19044.504034, -0.571564735266, 1.000132068814},
    {28, -96, 904699.059818, 22257.137590, -1.469737890674, 1.000132068813},
    {29, -101.5, 366046.897061, 131896.519090, 1.224781575567, 0.999880218808},
    {29, -99.6666666666667, 544648.805112, 129478.381615, 0.326608420152, 0.999880218808},
    {29, -97.8333333333333, 723266.674207, 129860.204168, -0.571564735261, 0.999880218808},
    {29, -96, 901856.611788, 133041.892924, -1.469737890688, 0.999880218807},
    {30, -101.5, 368415.800255, 242697.892493, 1.224781575567, 0.999930435584},
    {30, -99.6666666666667, 545280.557322, 240303.274755, 0.326608420152, 0.999930435584},
    {30, -97.8333333333333, 722161.120189, 240681.383555, -0.571564735266, 0.999930435584},
    {30, -96, 899014.023215, 243832.125979, -1.469737890671, 0.999930435584},
    {31, -101.5, 370785.547510, 353538.745332, 1.224781575572, 1.000285846473},
    {31, -99.6666666666667, 545912.534631, 351167.655710, 0.326608420149, 1.000285846473},
    {31, -97.8333333333333, 721055.172253, 351542.049434, -0.571564735266, 1.000285846473},
    {31, -96, 896170.421803, 354661.834501, -1.469737890683, 1.000285846472}
};

// GDA94 / Geoscience Australia Lambert (2SP, cone opening north).
const ReferencePoint kAustraliaLambert[] = {
    {-10, 112, -2474331.439780, -1391897.231423, -10.030194985563, 1.031072455428},
    {-10, 122.5, -1298216.864232, -1234204.773491, -5.243056469687, 1.031072455429},
    {-10, 133, -113044.935347, -1175214.053154, -0.455917953894, 1.031072455429},
    {-10, 143.5, 1072915.681432, -1215336.634775, 4.331220561925, 1.031072455429},
    {-10, 154, 2251390.818167, -1354292.592551, 9.118359077692, 1.031072455428},
    {-18.5, 112, -2308395.093102, -2330077.557323, -10.030194985559, 0.998697032174},
    {-18.5, 122.5, -1211154.411651, -2182960.445098, -5.243056469679, 0.998697032176},
    {-18.5, 133, -105463.791091, -2127925.825574, -0.455917953882, 0.998697032175},
    {-18.5, 143.5, 1000962.625504, -2165357.662331, 4.331220561910, 0.998697032177},
    {-18.5, 154, 2100405.561582, -2294994.802259, 9.118359077792, 0.998697032176},
    {-27, 112, -2145851.019947, -3249078.454820, -10.030194985537, 0.987746439806},
    {-27, 122.5, -1125871.796089, -3112320.494164, -5.243056469703, 0.987746439810},
    {-27, 133, -98037.629847, -3061161.100007, -0.455917953884, 0.987746439811},
    {-27, 143.5, 930480.521850, -3095957.199394, 4.331220561913, 0.987746439812},
    {-27, 154, 1952506.930071, -3216466.028133, 9.118359077617, 0.987746439813},
    {-35.5, 112, -1983140.680680, -4169019.397090, -10.030194985411, 0.998627094635},
    {-35.5, 122.5, -1040501.945056, -4042631.184366, -5.243056469635, 0.998627094637},
    {-35.5, 133, -90603.872394, -3995350.979539, -0.455917953886, 0.998627094636},
    {-35.5, 143.5, 859926.322149, -4027508.645463, 4.331220561950, 0.998627094638},
    {-35.5, 154, 1804457.013250, -4138879.825677, 9.118359077614, 0.998627094636},
    {-44, 112, -1816415.692964, -5111658.586405, -10.030194985459, 1.034677872122},
    {-44, 122.5, -953025.713189, -4995895.980537, -5.243056469652, 1.034677872124},
    {-44, 133, -82986.697446, -4952590.678573, -0.455917953885, 1.034677872123},
    {-44, 143.5, 787631.296942, -4982044.811405, 4.331220561906, 1.034677872124},
    {-44, 154, 1652754.173255, -5084052.884486, 9.118359077768, 1.034677872123}
};

// Parameters for method 9801: the latitude and longitude of the natural origin, the scale factor
// there, and the false easting and northing. Angles are decimal degrees and offsets are metres, so
// a value given in minutes and seconds has to go through dms() first.
std::vector<Param> params1SP(double lat0, double lon0, double k0, double fe, double fn)
{
    return {{8801, lat0, DEGREE}, {8802, lon0, DEGREE}, {8805, k0, UNITY}, {8806, fe, METRE},
            {8807, fn, METRE}};
}

// Parameters for method 9802. The arguments start with the two standard parallels, while the list
// starts with the false origin, so a call can't be read off against the list position by position.
// lengthUnit applies to the two offsets; the angles stay in decimal degrees.
std::vector<Param> params2SP(double lat1, double lat2, double latF, double lonF, double ef,
                             double nf, int lengthUnit = METRE)
{
    // The false northing, 8827, has index 5. TwoStandardParallelsIgnoreAScaleFactor overwrites
    // that entry by index, so reordering this list would make it replace a different parameter.
    return {{8821, latF, DEGREE}, {8822, lonF, DEGREE}, {8823, lat1, DEGREE},
            {8824, lat2, DEGREE}, {8826, ef, lengthUnit}, {8827, nf, lengthUnit}};
}

TEST(LambertConicConformal, OneStandardParallelAgreesWithProjAndGuidanceNote)
{
    ProjectedCRSFixture f(9801, "Lambert Conic Conformal (1SP)", CLARKE_1866,
                          params1SP(18, -77, 1, 250000, 150000));
    auto p = f.create();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name(), "Lambert Conic Conformal Projection SP1");
    // This is the class's own number for the form with one standard parallel and is separate from
    // the EPSG code 9801. The form with two parallels reports 5.
    EXPECT_EQ(p->methodVariant(), 4);
    checkAgainstReference(*p, kJamaica, true);

    // Guidance Note 7-2 example (JAD69 / Jamaica National Grid).
    double e = 0.0;
    double n = 0.0;
    // dms() takes the sign from the degrees: (-76, 56, 37.26) stands for -76.94368, about 0.056
    // degrees east of the origin at 77 W. The expected easting is accordingly some 6 km more than
    // the false easting of 250000.
    ASSERT_TRUE(p->forwardPosition(rad(dms(17, 55, 55.80)), rad(dms(-76, 56, 37.26)), e, n));
    EXPECT_NEAR(e, 255966.58, 0.006);
    EXPECT_NEAR(n, 142493.51, 0.006);
    // The natural origin maps to the false origin.
    ASSERT_TRUE(p->forwardPosition(p->originLatitude(), p->originLongitude(), e, n));
    EXPECT_NEAR(e, 250000.0, 1e-9);
    EXPECT_NEAR(n, 150000.0, 1e-9);

    // An origin in the south gives a negative cone constant, sin(-40°) = -0.6428, and so reverses
    // the sign of the convergence. Five degrees east of the central meridian the table has +3.2139
    // degrees, where a northern cone would give a negative value. The scale on the 40 S rows is
    // k0, 0.9999.
    ProjectedCRSFixture s(9801, "Lambert Conic Conformal (1SP)", GRS_1980,
                          params1SP(-40, 140, 0.9999, 1000000, 3000000));
    auto q = s.create();
    ASSERT_TRUE(q);
    checkAgainstReference(*q, kSouthern1SP, true);
}

TEST(LambertConicConformal, TwoStandardParallelsAgreeWithProjAndGuidanceNote)
{
    // The false easting is 2000000 US survey feet expressed in metres, because the table is in
    // metres. The second fixture below enters the same grid in feet.
    ProjectedCRSFixture f(9802, "Lambert Conic Conformal (2SP)", CLARKE_1866,
                          params2SP(dms(28, 23, 0), dms(30, 17, 0), dms(27, 50, 0), -99,
                                    609601.219202438, 0));
    auto p = f.create();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name(), "Lambert Conic Conformal Projection SP2");
    EXPECT_EQ(p->methodVariant(), 5);
    // The scale column shows where the parallels lie: it is above 1 at 27, 28 and 31 N, outside
    // the band from 28°23' to 30°17', and below 1 at 29 and 30 N inside it.
    checkAgainstReference(*p, kTexasSouthCentral, true);

    // Guidance Note 7-2 example (NAD27 / Texas South Central), grid in US
    // survey feet; the reverse conversion gets the latitude through the
    // series to better than 1e-10 degrees.
    ProjectedCRSFixture feet(9802, "Lambert Conic Conformal (2SP)", CLARKE_1866,
                             params2SP(dms(28, 23, 0), dms(30, 17, 0), dms(27, 50, 0), -99,
                                       2000000.0, 0, US_FOOT),
                             US_FOOT);
    auto pf = feet.create();
    ASSERT_TRUE(pf);
    double e = 0.0;
    double n = 0.0;
    ASSERT_TRUE(pf->forwardInCRSUnits(rad(28.5), rad(-96), e, n));
    EXPECT_NEAR(e, 2963503.91, 0.006);
    EXPECT_NEAR(n, 254759.80, 0.006);
    double lat = 0.0;
    double lon = 0.0;
    // The inverse gets the unrounded e and n. The published figures, rounded to 0.01 foot, could
    // be off by 1.5 mm, about 1.4e-8 degrees, and would be too coarse for the limit of 1e-10.
    ASSERT_TRUE(pf->inverseFromCRSUnits(e, n, lat, lon));
    EXPECT_NEAR(deg(lat), 28.5, 1e-10);
    EXPECT_NEAR(deg(lon), -96.0, 1e-10);
    // The false origin maps to (EF, NF).
    ASSERT_TRUE(pf->forwardInCRSUnits(pf->originLatitude(), pf->originLongitude(), e, n));
    // For two parallels the offsets belong to the false origin at 27°50' N, which lies south of
    // both parallels. Neither standard parallel therefore has northing 0.
    EXPECT_NEAR(e, 2000000.0, 1e-8);
    EXPECT_NEAR(n, 0.0, 1e-8);
}

TEST(LambertConicConformal, SouthernConeRoundTrips)
{
    // The false origin is on the equator with both offsets 0, so the northings in the table are
    // negative. The cone constant is about -0.4559: at 133 E, one degree west of the central
    // meridian, the table shows a convergence of -0.4559 degrees.
    ProjectedCRSFixture f(9802, "Lambert Conic Conformal (2SP)", GRS_1980,
                          params2SP(-18, -36, 0, 134, 0, 0));
    auto p = f.create();
    ASSERT_TRUE(p);
    checkAgainstReference(*p, kAustraliaLambert, true);
    // Far beyond a quarter turn of the cone the longitude still comes back.
    double e = 0.0;
    double n = 0.0;
    // 134 - 170 = -36 degrees, already between -180 and 180, so this tests the cone's angle
    // without bringing in the longitude wrap.
    ASSERT_TRUE(p->forwardPosition(rad(-30), rad(134 - 170), e, n));
    double lat = 0.0;
    double lon = 0.0;
    ASSERT_TRUE(p->safeInverse(e, n, lat, lon));
    EXPECT_NEAR(deg(lat), -30.0, 1e-9);
    EXPECT_NEAR(deg(lon), 134.0 - 170.0, 1e-9);
}

TEST(LambertConicConformal, ConvergenceAndWrappedLongitude)
{
    // With the central meridian at 0, a longitude is also the difference from that meridian. Scale
    // 1 and zero offsets keep the other expected values equally direct.
    ProjectedCRSFixture f(9801, "Lambert Conic Conformal (1SP)", CLARKE_1866,
                          params1SP(18, 0, 1, 0, 0));
    auto p = f.create();
    ASSERT_TRUE(p);
    double e = 0.0;
    double n = 0.0;
    // Starts at 1 so that the exact 0 expected on the central meridian must have been written by
    // safeForward.
    double c = 1.0;
    double k = 0.0;
    ASSERT_TRUE(p->safeForward(rad(25), 0.0, e, n, c, k));
    EXPECT_EQ(c, 0.0);
    // With one standard parallel the cone constant is the sine of the origin's latitude, here
    // sin(18°) = 0.3090. It is the factor by which a longitude difference shrinks to an angle on
    // the flattened cone.
    const double cone = std::sin(rad(18));
    ASSERT_TRUE(p->safeForward(rad(25), rad(5), e, n, c, k));
    // The bearing is minus the cone constant times the longitude difference: 5 degrees east gives
    // -0.3090 * 5 = -1.545 degrees, whatever the latitude.
    EXPECT_NEAR(c, -cone * rad(5), 1e-15);
    // 200 degrees east is 160 degrees west.
    double e2 = 0.0;
    double n2 = 0.0;
    ASSERT_TRUE(p->safeForward(rad(25), rad(200), e, n, c, k));
    ASSERT_TRUE(p->forwardPosition(rad(25), rad(-160), e2, n2));
    EXPECT_NEAR(e, e2, 1e-6);
    EXPECT_NEAR(n, n2, 1e-6);
    // After wrapping, the difference is -160 degrees and the convergence +0.3090 * 160 = +49.4
    // degrees. Without the wrap, 200 degrees would give -61.8. The sign shows which way round was
    // taken.
    EXPECT_NEAR(c, cone * rad(160), 1e-12);
    // Line scale factor: Simpson's rule between point scale factors.
    double k1 = 0.0;
    ASSERT_TRUE(p->gridScaleAndConvergence(0.0, 0.0, c, k1));
    EXPECT_NEAR(k1, 1.0, 1e-15);
    // The line runs 300 km due north from the origin, where the scale is at its minimum of 1. The
    // scale grows roughly with the square of the distance, so the midpoint has about a quarter of
    // the far end's excess and the weights 1, 4, 1 give (0 + 4/4 + 1) / 6, about a third of it.
    // The result must lie strictly between the two end values.
    const double line = p->lineScaleFactor(0.0, 0.0, 0.0, 300000.0);
    EXPECT_GT(line, 1.0);
    double k2 = 0.0;
    ASSERT_TRUE(p->gridScaleAndConvergence(0.0, 300000.0, c, k2));
    EXPECT_LT(line, k2);
}

TEST(LambertConicConformal, TwoStandardParallelsIgnoreAScaleFactor)
{
    auto params = params2SP(dms(28, 23, 0), dms(30, 17, 0), dms(27, 50, 0), -99, 0, 0);
    // The list still has six entries, but 8827 is gone and 8805 stands in its place. Setup has to
    // succeed even so.
    params[5] = {8805, 0.5, UNITY};  // a scale factor in place of the false northing
    ProjectedCRSFixture f(9802, "Lambert Conic Conformal (2SP)", CLARKE_1866, params);
    auto p = f.create();
    ASSERT_TRUE(p);
    double e = 0.0;
    double n = 0.0;
    double c = 0.0;
    double k = 0.0;
    // The point is on the first standard parallel and on the central meridian. If the 0.5 took
    // part in the calculation, k would come out near 0.5 and not 1.
    ASSERT_TRUE(p->safeForward(rad(dms(28, 23, 0)), rad(-99), e, n, c, k));
    EXPECT_NEAR(k, 1.0, 1e-12);  // the standard parallel is true to scale
}

TEST(LambertConicConformal, SetUpRefusesParametersWithoutACone)
{
    // One refused setup: the method code, its parameters, and the text expected after the CRS name
    // in the message.
    struct Case {
        int method;
        std::vector<Param> params;
        const char* reason;
    };
    // Each entry breaks one rule. With one parallel at latitude 0 the cone constant is sin(0) = 0
    // and the cone becomes a cylinder; at 90 it flattens to a plane at the pole. With two
    // parallels the constant is a quotient of differences between them: equal latitudes give 0/0,
    // and latitudes mirrored about the equator give a numerator of 0.
    const Case cases[] = {
        {9801, params1SP(0, -77, 1, 0, 0), "Latitude of natural origin must not be 0"},
        {9801, params1SP(90, -77, 1, 0, 0), "Latitude of natural origin must lie between the poles"},
        {9801, params1SP(18, -77, 0, 0, 0), "Scale factor at natural origin must be positive"},
        {9802, params2SP(30, 30, 25, -99, 0, 0),
         "Latitudes of first and second standard parallel must differ"},
        {9802, params2SP(-30, 30, 0, -99, 0, 0),
         "Standard parallels symmetric about the equator define no cone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ProjectedCRSFixture f(c.method, "Lambert Conic Conformal", CLARKE_1866, c.params);
        std::string reason;
        // Calls the factory directly because the test needs the reason text. Both checks are
        // EXPECT, so a wrong result in one case doesn't keep the others from running.
        EXPECT_FALSE(Domain::EPSG::createProjection(&f.projected, reason));
        // The message opens with the name of the CRS and an empty line; the cause follows.
        EXPECT_EQ(reason, std::string("Test projected CRS\n\n") + c.reason);
    }
}

TEST(LambertConicConformal, ThePoleOppositeTheApexIsRefused)
{
    ProjectedCRSFixture f(9801, "Lambert Conic Conformal (1SP)", CLARKE_1866,
                          params1SP(18, -77, 1, 250000, 150000));
    auto p = f.create();
    ASSERT_TRUE(p);
    double e = 0.0;
    double n = 0.0;
    // On a cone opening south from the north pole the distance from the apex grows without limit
    // towards 90 S, so that pole has no finite grid position. For a cone with a southern origin
    // the roles of the poles are exchanged.
    EXPECT_FALSE(p->forwardPosition(rad(-90), 0.0, e, n));
    // The apex is the pole on the cone's side.
    ASSERT_TRUE(p->forwardPosition(rad(90), rad(-77), e, n));
    double lat = 0.0;
    double lon = 0.0;
    ASSERT_TRUE(p->safeInverse(e, n, lat, lon));
    // The longitude is left unchecked: the meridians meet at the apex, so the grid position
    // doesn't determine one.
    EXPECT_NEAR(deg(lat), 90.0, 1e-12);
}

}  // namespace
