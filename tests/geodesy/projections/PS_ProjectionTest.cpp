/*
 * Tests the three variants of Polar Stereographic against PROJ tables and published examples, then
 * against properties at the pole, on the standard parallel and along a line. The helpers paramsA,
 * paramsB and paramsC produce the parameter list of a variant, a ProjectedCRSFixture joins it to a
 * method code (9810, 9829 or 9830) and an ellipsoid, and the projection is created from that. The
 * variants differ in what fixes the scale and where the false coordinates apply, which is what
 * most of the expected values turn on. Tables and parameters are in degrees, arguments and results
 * of the projection in radians.
 */
#include "geodesy/projections/PS_Projection.h"

#include "geodesy/support/ProjectionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ProjectionTest;

// Generated with PROJ 9.1 (proj_trans, proj_factors): latitude, longitude,
// easting, northing, convergence (degrees, grid bearing of true north),
// point scale factor.

// WGS 84 / UPS North (variant A).
const ReferencePoint kUPSNorth[] = {
    {60, -150, 297059.641314, 4949579.223503, 150.000000000066, 1.065301626774},
    {60, -75, -1289828.146169, 1118493.204997, 74.999999999983, 1.065301626761},
    {60, 0, 2000000.000000, -1405880.717371, 0.000000000000, 1.065301626770},
    {60, 75, 5289828.146169, 1118493.204997, -74.999999999947, 1.065301626764},
    {60, 150, 3702940.358686, 4949579.223503, -150.000000000066, 1.065301626775},
    {67, -150, 706492.863846, 4240420.079772, 149.999999999988, 1.035122453169},
    {67, -75, -498863.898601, 1330431.436375, 75.000000000013, 1.035122453161},
    {67, 0, 2000000.000000, -587014.272308, 0.000000000000, 1.035122453165},
    {67, 75, 4498863.898601, 1330431.436375, -74.999999999994, 1.035122453158},
    {67, 150, 3293507.136154, 4240420.079772, -149.999999999988, 1.035122453168},
    {74, -150, 1106225.509465, 3548062.828116, 150.000000000017, 1.013628091870},
    {74, -75, 273360.273427, 1537348.279645, 75.000000000003, 1.013628091860},
    {74, 0, 2000000.000000, 212451.018929, 0.000000000000, 1.013628091865},
    {74, 75, 3726639.726573, 1537348.279645, -75.000000000004, 1.013628091860},
    {74, 150, 2893774.490535, 3548062.828116, -150.000000000017, 1.013628091872},
    {81, -150, 1499404.547209, 2867056.758271, 149.999999999998, 1.000156284117},
    {81, -75, 1032923.847253, 1740872.725852, 75.000000000005, 1.000156284109},
    {81, 0, 2000000.000000, 998809.094419, 0.000000000000, 1.000156284113},
    {81, 75, 2967076.152747, 1740872.725852, -74.999999999994, 1.000156284108},
    {81, 150, 2500595.452791, 2867056.758271, -149.999999999998, 1.000156284119},
    {88, -150, 1888965.365536, 2192317.628292, 150.000000000003, 0.994302849981},
    {88, -75, 1785497.557917, 1942524.243869, 74.999999999996, 0.994302849974},
    {88, 0, 2000000.000000, 1777930.731071, 0.000000000000, 0.994302849980},
    {88, 75, 2214502.442083, 1942524.243869, -75.000000000001, 0.994302849973},
    {88, 150, 2111034.634464, 2192317.628292, -150.000000000003, 0.994302849981}
};

// WGS 84 / UPS South (variant A).
const ReferencePoint kUPSSouth[] = {
    {-60, -150, 297059.641314, -949579.223503, -150.000000000086, 1.065301626771},
    {-60, -75, -1289828.146169, 2881506.795003, -74.999999999989, 1.065301626764},
    {-60, 0, 2000000.000000, 5405880.717371, 0.000000000000, 1.065301626770},
    {-60, 75, 5289828.146169, 2881506.795003, 74.999999999989, 1.065301626765},
    {-60, 150, 3702940.358686, -949579.223503, 150.000000000086, 1.065301626778},
    {-67, -150, 706492.863846, -240420.079772, -149.999999999998, 1.035122453169},
    {-67, -75, -498863.898601, 2669568.563625, -74.999999999996, 1.035122453158},
    {-67, 0, 2000000.000000, 4587014.272308, 0.000000000000, 1.035122453165},
    {-67, 75, 4498863.898601, 2669568.563625, 74.999999999976, 1.035122453160},
    {-67, 150, 3293507.136154, -240420.079772, 149.999999999998, 1.035122453171},
    {-74, -150, 1106225.509465, 451937.171884, -150.000000000017, 1.013628091867},
    {-74, -75, 273360.273427, 2462651.720355, -75.000000000003, 1.013628091860},
    {-74, 0, 2000000.000000, 3787548.981071, 0.000000000000, 1.013628091865},
    {-74, 75, 3726639.726573, 2462651.720355, 74.999999999985, 1.013628091861},
    {-74, 150, 2893774.490535, 451937.171884, 150.000000000017, 1.013628091869},
    {-81, -150, 1499404.547209, 1132943.241729, -149.999999999998, 1.000156284121},
    {-81, -75, 1032923.847253, 2259127.274148, -75.000000000004, 1.000156284105},
    {-81, 0, 2000000.000000, 3001190.905581, 0.000000000000, 1.000156284113},
    {-81, 75, 2967076.152747, 2259127.274148, 74.999999999994, 1.000156284108},
    {-81, 150, 2500595.452791, 1132943.241729, 149.999999999998, 1.000156284119},
    {-88, -150, 1888965.365536, 1807682.371708, -150.000000000003, 0.994302849984},
    {-88, -75, 1785497.557917, 2057475.756131, -75.000000000000, 0.994302849977},
    {-88, 0, 2000000.000000, 2222069.268929, 0.000000000000, 0.994302849980},
    {-88, 75, 2214502.442083, 2057475.756131, 75.000000000000, 0.994302849977},
    {-88, 150, 2111034.634464, 1807682.371708, 150.000000000003, 0.994302849983}
};

// WGS 84 / Australian Antarctic Polar Stereographic (variant B, south).
const ReferencePoint kAustralianAntarctic[] = {
    {-60, -110, 6000000.000000, 2666865.972370, -180.000000000000, 1.042547698100},
    {-60, -45, 2979154.675522, 4591356.691094, -114.999999999996, 1.042547698101},
    {-60, 20, 3446671.199963, 8142497.254385, -50.000000000061, 1.042547698089},
    {-60, 85, 6862678.566230, 9219560.239771, 14.999999999971, 1.042547698092},
    {-60, 150, 9282496.232239, 6578792.649818, 80.000000000018, 1.042547698088},
    {-67, -110, 6000000.000000, 3468242.132786, -180.000000000000, 1.013013125749},
    {-67, -45, 3705448.130053, 4930032.891010, -115.000000000015, 1.013013125751},
    {-67, 20, 4060560.954498, 7627382.587771, -49.999999999961, 1.013013125740},
    {-67, 85, 6655267.153623, 8445490.309852, 14.999999999956, 1.013013125742},
    {-67, 150, 8493294.776382, 6439635.139936, 80.000000000002, 1.013013125738},
    {-74, -110, 6000000.000000, 4250631.531376, -180.000000000000, 0.991977865563},
    {-74, -45, 4414533.734490, 5260684.938646, -115.000000000001, 0.991977865567},
    {-74, 20, 4659906.005643, 7124472.376408, -49.999999999942, 0.991977865554},
    {-74, 85, 6452769.876582, 7689760.183540, 15.000000000010, 0.991977865555},
    {-74, 150, 7722791.630776, 6303774.646645, 79.999999999985, 0.991977865553},
    {-81, -110, 6000000.000000, 5020193.673100, -180.000000000000, 0.978793804065},
    {-81, -45, 5111993.896143, 5585915.953283, -115.000000000021, 0.978793804062},
    {-81, 20, 5249424.807946, 6629807.366824, -50.000000000000, 0.978793804055},
    {-81, 85, 6253592.537914, 6946420.235914, 15.000000000004, 0.978793804056},
    {-81, 150, 6964920.867181, 6170141.583133, 80.000000000001, 0.978793804054},
    {-88, -110, 6000000.000000, 5782673.940111, -180.000000000000, 0.973065394262},
    {-88, -45, 5803035.699597, 5908154.038339, -115.000000000001, 0.973065394264},
    {-88, 20, 5833518.579477, 6139694.498559, -50.000000000000, 0.973065394254},
    {-88, 85, 6056248.123296, 6209920.853972, 15.000000000001, 0.973065394256},
    {-88, 150, 6214024.388710, 6037738.274259, 80.000000000000, 0.973065394250}
};

// WGS 84 / NSIDC Sea Ice Polar Stereographic North (variant B, north).
const ReferencePoint kNSIDCNorth[] = {
    {60, -165, -2877941.215222, 1661580.135321, 119.999999999989, 1.039428076358},
    {60, -90, -2349829.162340, -2349829.162340, 45.000000000000, 1.039428076343},
    {60, -15, 1661580.135321, -2877941.215222, -29.999999999989, 1.039428076348},
    {60, 60, 3209926.330310, 860097.167970, -105.000000000012, 1.039428076343},
    {60, 135, 0.000000, 3323160.270641, -180.000000000000, 1.039428076355},
    {67, -165, -2186005.798932, 1262091.036463, 120.000000000029, 1.009981880483},
    {67, -90, -1784866.260716, -1784866.260716, 45.000000000000, 1.009981880473},
    {67, -15, 1262091.036463, -2186005.798932, -29.999999999951, 1.009981880472},
    {67, 60, 2438172.654496, 653306.393780, -105.000000000015, 1.009981880472},
    {67, 135, 0.000000, 2524182.072927, -180.000000000000, 1.009981880482},
    {74, -165, -1510464.198178, 872066.911419, 120.000000000017, 0.989009564234},
    {74, -90, -1233288.853426, -1233288.853426, 45.000000000000, 0.989009564224},
    {74, -15, 872066.911419, -1510464.198178, -30.000000000017, 0.989009564230},
    {74, 60, 1684703.903984, 451415.050558, -104.999999999980, 0.989009564224},
    {74, 135, 0.000000, 1744133.822838, -180.000000000000, 0.989009564232},
    {81, -165, -845998.087009, 488437.223269, 120.000000000005, 0.975864953485},
    {81, -90, -690754.545514, -690754.545514, 45.000000000000, 0.975864953475},
    {81, -15, 488437.223269, -845998.087009, -30.000000000008, 0.975864953473},
    {81, 60, 943588.256952, 252833.711438, -104.999999999994, 0.975864953471},
    {81, 135, 0.000000, 976874.446537, -180.000000000000, 0.975864953480},
    {88, -165, -187646.707186, 108337.876907, 119.999999999999, 0.970153684837},
    {88, -90, -153212.894840, -153212.894840, 45.000000000000, 0.970153684822},
    {88, -15, 108337.876907, -187646.707186, -29.999999999999, 0.970153684826},
    {88, 60, 209292.706539, 56079.811699, -104.999999999998, 0.970153684821},
    {88, 135, 0.000000, 216675.753813, -180.000000000000, 0.970153684833}
};

// Petrels 1972 / Terre Adelie Polar Stereographic (variant C, south),
// computed by PROJ as variant B with the false northing less rhoF.
const ReferencePoint kTerreAdelie[] = {
    {-64, 134, 3583.931689, 520847.016169, -6.000000000000, 1.011420585606},
    {-64, 138, 201033.926309, 534654.064812, -1.999999999997, 1.011420585605},
    {-64, 142, 398966.073691, 534654.064812, 2.000000000000, 1.011420585605},
    {-64, 146, 596416.068311, 520847.016169, 6.000000000010, 1.011420585605},
    {-66, 134, 27067.366247, 297417.061143, -6.000000000009, 1.003632993383},
    {-66, 138, 208874.470609, 310130.252340, -1.999999999998, 1.003632993383},
    {-66, 142, 391125.529391, 310130.252340, 2.000000000000, 1.003632993382},
    {-66, 146, 572932.633753, 297417.061143, 5.999999999999, 1.003632993383},
    {-68, 134, 50383.513893, 75578.734773, -6.000000000003, 0.996537748010},
    {-68, 138, 216659.161902, 87205.860742, -2.000000000000, 0.996537748010},
    {-68, 142, 383340.838098, 87205.860742, 1.999999999997, 0.996537748010},
    {-68, 146, 549616.486107, 75578.734773, 5.999999999993, 0.996537748011},
    {-70, 134, 73547.821072, -144814.926055, -5.999999999998, 0.990116810743},
    {-70, 138, 224393.157378, -134266.792591, -2.000000000000, 0.990116810743},
    {-70, 142, 375606.842622, -134266.792591, 2.000000000003, 0.990116810743},
    {-70, 146, 526452.178928, -144814.926055, 6.000000000008, 0.990116810742}
};

// Variant C, north: standard parallel 67 N, origin 20 W, EF 300 km, NF
// 200 km on International 1924, computed by PROJ as variant B with the false
// northing plus rhoF.
const ReferencePoint kNorthC[] = {
    {64, -26, 3583.931689, -120847.016169, 6.000000000007, 1.011420585606},
    {64, -22, 201033.926309, -134654.064812, 1.999999999998, 1.011420585605},
    {64, -18, 398966.073691, -134654.064812, -1.999999999998, 1.011420585605},
    {64, -14, 596416.068311, -120847.016169, -6.000000000017, 1.011420585606},
    {66, -26, 27067.366247, 102582.938857, 5.999999999992, 1.003632993383},
    {66, -22, 208874.470609, 89869.747660, 2.000000000000, 1.003632993382},
    {66, -18, 391125.529391, 89869.747660, -1.999999999997, 1.003632993383},
    {66, -14, 572932.633753, 102582.938857, -6.000000000012, 1.003632993383},
    {68, -26, 50383.513893, 324421.265227, 6.000000000006, 0.996537748010},
    {68, -22, 216659.161902, 312794.139258, 1.999999999999, 0.996537748010},
    {68, -18, 383340.838098, 312794.139258, -2.000000000002, 0.996537748010},
    {68, -14, 549616.486107, 324421.265227, -6.000000000006, 0.996537748011},
    {70, -26, 73547.821072, 544814.926055, 6.000000000008, 0.990116810742},
    {70, -22, 224393.157378, 534266.792591, 2.000000000003, 0.990116810743},
    {70, -18, 375606.842622, 534266.792591, -2.000000000000, 0.990116810743},
    {70, -14, 526452.178928, 544814.926055, -5.999999999998, 0.990116810742}
};

// Variant A: lat0 is 90 or -90 in these tests and selects the pole, k0 is the scale at that pole,
// and fe and fn are the coordinates of the pole. With 90, 0, 0.994, 2000000, 2000000 the pole
// lands on 2000000, 2000000 with scale 0.994.
std::vector<Param> paramsA(double lat0, double lon0, double k0, double fe, double fn)
{
    return {{8801, lat0, DEGREE}, {8802, lon0, DEGREE}, {8805, k0, UNITY}, {8806, fe, METRE},
            {8807, fn, METRE}};
}

// Variant B has no scale parameter: latF is the parallel that is true to scale, and the scale at
// the pole follows from it. Its sign also selects the hemisphere. As in variant A, fe and fn
// belong to the pole. The latitude must stay first in the three lists, because
// PoleFalseOriginAndStandardParallel reads it back as params[0].
std::vector<Param> paramsB(double latF, double lon0, double fe, double fn)
{
    return {{8832, latF, DEGREE}, {8833, lon0, DEGREE}, {8806, fe, METRE}, {8807, fn, METRE}};
}

// Variant C starts like variant B, but its coordinates have codes of their own, 8826 and 8827.
// They belong to the point where the standard parallel meets the meridian lon0, so the pole ends
// up a whole parallel's radius away from them.
std::vector<Param> paramsC(double latF, double lon0, double ef, double nf)
{
    return {{8832, latF, DEGREE}, {8833, lon0, DEGREE}, {8826, ef, METRE}, {8827, nf, METRE}};
}

TEST(PolarStereographic, VariantAAgreesWithProjAndGuidanceNote)
{
    // The northern grid. Longitude 0 runs down the grid from the pole, which is why the table has
    // northings below 2000000 there, and the convergence is the longitude with its sign reversed:
    // 75 degrees east gives -75.
    ProjectedCRSFixture n(9810, "Polar Stereographic (variant A)", WGS84,
                          paramsA(90, 0, 0.994, 2000000, 2000000));
    auto pn = n.create();
    ASSERT_TRUE(pn);
    EXPECT_EQ(pn->name(), "Polar Stereographic Variant A");
    checkAgainstReference(*pn, kUPSNorth, true);

    // Guidance Note 7-2 example (WGS 84 / UPS North).
    double e = 0.0;
    double nn = 0.0;
    ASSERT_TRUE(pn->forwardPosition(rad(73), rad(44), e, nn));
    // The example is printed to the centimetre, so up to 5 mm of the allowed 6 mm is rounding in
    // the expected value itself.
    EXPECT_NEAR(e, 3320416.75, 0.006);
    EXPECT_NEAR(nn, 632668.43, 0.006);

    // The southern grid mirrors the northern one about the pole's northing: at longitude 0 and 60
    // degrees from the equator the two tables have -1405880.717 and 5405880.717, which add up to
    // twice 2000000. The convergence changes sign as well, so a hemisphere mix-up shows in both
    // columns.
    ProjectedCRSFixture s(9810, "Polar Stereographic (variant A)", WGS84,
                          paramsA(-90, 0, 0.994, 2000000, 2000000));
    auto ps = s.create();
    ASSERT_TRUE(ps);
    checkAgainstReference(*ps, kUPSSouth, true);
}

TEST(PolarStereographic, VariantBAgreesWithProjAndGuidanceNote)
{
    // A meridian of origin other than zero makes the longitude difference matter. In the south the
    // convergence equals that difference: longitude 20 less 70 gives -50, and 150 less 70 gives
    // 80.
    ProjectedCRSFixture s(9829, "Polar Stereographic (variant B)", WGS84,
                          paramsB(-71, 70, 6000000, 6000000));
    auto ps = s.create();
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->name(), "Polar Stereographic Variant B");
    checkAgainstReference(*ps, kAustralianAntarctic, true);

    // Guidance Note 7-2 example (WGS 84 / Australian Antarctic Polar
    // Stereographic).
    double e = 0.0;
    double n = 0.0;
    ASSERT_TRUE(ps->forwardPosition(rad(-75), rad(120), e, n));
    EXPECT_NEAR(e, 7255380.79, 0.006);
    EXPECT_NEAR(n, 7053389.56, 0.006);

    // The northern case, with the pole at 0, 0. Here the sign is reversed: longitude 60 lies 105
    // degrees east of -45 and has convergence -105.
    ProjectedCRSFixture nn(9829, "Polar Stereographic (variant B)", WGS84, paramsB(70, -45, 0, 0));
    auto pn = nn.create();
    ASSERT_TRUE(pn);
    // Longitude 135 is directly opposite the meridian of origin, so its easting is 0 and its
    // convergence is listed as -180, which names the same direction as +180.
    checkAgainstReference(*pn, kNSIDCNorth, true);
}

TEST(PolarStereographic, VariantCAgreesWithItsVariantBEquivalentAndGuidanceNote)
{
    // In the south, northing grows away from the pole, so in the table the points north of 67S
    // near the meridian 140 lie above the false northing of 200000 and those south of it below.
    ProjectedCRSFixture s(9830, "Polar Stereographic (variant C)", INTERNATIONAL_1924,
                          paramsC(-67, 140, 300000, 200000));
    auto ps = s.create();
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->name(), "Polar Stereographic Variant C");
    checkAgainstReference(*ps, kTerreAdelie, true);

    // Guidance Note 7-2 example (Petrels 1972 / Terre Adelie Polar
    // Stereographic).
    double e = 0.0;
    double n = 0.0;
    // The point is 4 minutes 17.04 seconds east of the meridian of origin and 23 minutes 41.18
    // seconds north of the standard parallel. That places it about 3.2 km east and 44.1 km north
    // of the false origin, in keeping with the values expected below.
    ASSERT_TRUE(ps->forwardPosition(rad(dms(-66, 36, 18.820)), rad(dms(140, 4, 17.040)), e, n));
    EXPECT_NEAR(e, 303169.52, 0.006);
    EXPECT_NEAR(n, 244055.72, 0.006);
    double lat = 0.0;
    double lon = 0.0;
    ASSERT_TRUE(ps->safeInverse(303169.52, 244055.72, lat, lon));
    // Compared in degrees. The grid input is rounded to the centimetre; 5 mm is about 0.00000005
    // degrees of latitude but about 0.00000011 degrees of longitude this close to the pole, so the
    // tolerance has to leave room for the larger one.
    EXPECT_NEAR(deg(lat), dms(-66, 36, 18.820), 2e-7);
    EXPECT_NEAR(deg(lon), dms(140, 4, 17.040), 2e-7);

    // The same grid turned over to the north: the tables agree point by point once northings are
    // mirrored about 200000 and convergences change sign. For example 520847.016 at 64S, 134E
    // becomes -120847.016 at 64N, 26W, and the two add up to 400000.
    ProjectedCRSFixture nn(9830, "Polar Stereographic (variant C)", INTERNATIONAL_1924,
                           paramsC(67, -20, 300000, 200000));
    auto pn = nn.create();
    ASSERT_TRUE(pn);
    checkAgainstReference(*pn, kNorthC, true);
}

TEST(PolarStereographic, PoleFalseOriginAndStandardParallel)
{
    // The distance on the grid from the pole to the standard parallel. It holds for this ellipsoid
    // and for 67 degrees, so the variant C rows below must keep both.
    const double rhoF = 2499363.487830594;  // a mF on International 1924 at 67 degrees
    // A definition and what the pole must come out as. A poleScale of 0 means that no expected
    // value is given and the comparison is skipped; it is not a scale.
    struct Case {
        int method;
        std::vector<Param> params;
        double poleEasting;
        double poleNorthing;
        double poleScale;
    };
    // Each variant appears once per hemisphere. For A and B the pole sits on the false
    // coordinates. For C it lies beyond them, up the grid in the north and down it in the south:
    // 200000 + 2499363.488 gives 2699363.488, and 200000 - 2499363.488 gives -2299363.488.
    const Case cases[] = {
        {9810, paramsA(90, 10, 0.994, 2000000, 2000000), 2000000, 2000000, 0.994},
        {9810, paramsA(-90, 10, 0.994, 2000000, 2000000), 2000000, 2000000, 0.994},
        {9829, paramsB(67, 10, 1000, 2000), 1000, 2000, 0.0},
        {9829, paramsB(-67, 10, 1000, 2000), 1000, 2000, 0.0},
        {9830, paramsC(67, 10, 300000, 200000), 300000, 200000 + rhoF, 0.0},
        {9830, paramsC(-67, 10, 300000, 200000), 300000, 200000 - rhoF, 0.0},
    };
    for (const Case& c : cases) {
        // Method code and first latitude together tell the six cases apart in a failure message,
        // for example 9829 -67.
        SCOPED_TRACE(testing::Message() << c.method << " " << c.params[0].value);
        ProjectedCRSFixture f(c.method, "Polar Stereographic", INTERNATIONAL_1924, c.params);
        auto p = f.create();
        ASSERT_TRUE(p);
        // For variants B and C the projection has to report the pole as its origin, although their
        // latitude parameter is a parallel at 67 degrees. Taking the absolute value lets one check
        // serve both hemispheres.
        const double pole = p->originLatitude();
        EXPECT_NEAR(std::fabs(pole), PI / 2, 1e-14);
        double e = 0.0;
        double n = 0.0;
        double conv = 0.0;
        double k = 0.0;
        // At the pole the distance from it and the radius of the parallel are both zero, so the
        // usual quotient for the scale is undefined and the projection has to supply the limit
        // value instead.
        ASSERT_TRUE(p->safeForward(pole, p->originLongitude(), e, n, conv, k));
        EXPECT_NEAR(e, c.poleEasting, 1e-6);
        EXPECT_NEAR(n, c.poleNorthing, 1e-6);
        // The longitude passed in is exactly the origin's, so the difference is zero and the
        // comparison can be exact.
        EXPECT_EQ(conv, 0.0);
        if (c.poleScale != 0.0) {
            EXPECT_NEAR(k, c.poleScale, 1e-15);
        }
        // The pole reverse-converts to the longitude of origin.
        double lat = 0.0;
        // Starts away from the 10 degrees expected, about 0.1745 rad. Every longitude describes
        // the pole, so the answer is a matter of convention, which the check fixes.
        double lon = 1.0;
        ASSERT_TRUE(p->safeInverse(c.poleEasting, c.poleNorthing, lat, lon));
        EXPECT_NEAR(lat, pole, 1e-14);
        EXPECT_NEAR(lon, p->originLongitude(), 1e-15);
        // The pole's factors equal those forward gives there.
        double gc = 1.0;
        double gk = 0.0;
        ASSERT_TRUE(p->gridScaleAndConvergence(c.poleEasting, c.poleNorthing, gc, gk));
        // Has to come before the next block, which overwrites k. The equality is exact: at the
        // pole both ways of asking must arrive at the same limit value.
        EXPECT_EQ(gk, k);
        // Variant A is left out because its first parameter is the pole itself and its scale there
        // is k0, not 1.
        if (c.method != 9810) {
            // True to scale on the standard parallel; off the meridian of
            // origin the convergence is the longitude difference.
            const double latF = rad(c.params[0].value);
            // Thirty degrees off the meridian of origin the scale must still be 1, since it
            // depends on latitude alone, while the convergence is 30 degrees in size, negative in
            // the north and positive in the south.
            ASSERT_TRUE(p->safeForward(latF, p->originLongitude() + rad(30), e, n, conv, k));
            EXPECT_NEAR(k, 1.0, 1e-14);
            EXPECT_NEAR(conv, latF < 0 ? rad(30) : -rad(30), 1e-14);
        }
        // Completes the check on rhoF: the pole was found that distance away from these
        // coordinates, and the parallel itself must now fall on them, in either hemisphere.
        if (c.method == 9830) {
            // The false origin is where the standard parallel meets the
            // meridian of origin.
            ASSERT_TRUE(p->forwardPosition(rad(c.params[0].value), p->originLongitude(), e, n));
            EXPECT_NEAR(e, 300000.0, 1e-6);
            EXPECT_NEAR(n, 200000.0, 1e-6);
        }
    }
}

TEST(PolarStereographic, FactorsAtAGridPositionAndLineScale)
{
    ProjectedCRSFixture f(9829, "Polar Stereographic (variant B)", WGS84,
                          paramsB(-71, 70, 6000000, 6000000));
    auto p = f.create();
    ASSERT_TRUE(p);
    double e = 0.0;
    double n = 0.0;
    double c = 0.0;
    double k = 0.0;
    ASSERT_TRUE(p->safeForward(rad(-75), rad(120), e, n, c, k));
    double gc = 0.0;
    double gk = 0.0;
    // Asks for the factors by grid position, starting from the coordinates forward has just
    // produced, so both routes describe one point and must agree.
    ASSERT_TRUE(p->gridScaleAndConvergence(e, n, gc, gk));
    EXPECT_NEAR(gc, c, 1e-13);
    EXPECT_NEAR(gk, k, 1e-13);
    // A short line has the point scale factor; coincident points give it too.
    EXPECT_NEAR(p->lineScaleFactor(e, n, e + 10.0, n), k, 1e-7);
    // A line of no length still has a scale factor, that of its one point.
    EXPECT_NEAR(p->lineScaleFactor(e, n, e, n), k, 1e-12);
    // A long line lies between the factors at its ends.
    double e2 = 0.0;
    double n2 = 0.0;
    double k2 = 0.0;
    // A point 10 degrees nearer the pole on the same meridian. The scale falls steadily towards
    // the pole, so the first end has the larger factor. The call also overwrites c, which is why
    // the convergence was compared earlier.
    ASSERT_TRUE(p->safeForward(rad(-85), rad(120), e2, n2, c, k2));
    const double line = p->lineScaleFactor(e, n, e2, n2);
    // Both bounds are strict: returning the factor of either end in place of a value for the whole
    // line would fail one of them.
    EXPECT_LT(line, k);
    EXPECT_GT(line, k2);
}

TEST(PolarStereographic, TheOtherPoleAndAPolarVariantCAreRefused)
{
    ProjectedCRSFixture f(9810, "Polar Stereographic (variant A)", WGS84,
                          paramsA(90, 0, 0.994, 2000000, 2000000));
    auto p = f.create();
    ASSERT_TRUE(p);
    double e = 0.0;
    double n = 0.0;
    // The opposite pole lies infinitely far out on the plane, so there are no coordinates to
    // return. The next check shows that the refusal concerns that pole and not its hemisphere, as
    // 80S still projects on this northern grid.
    EXPECT_FALSE(p->forwardPosition(rad(-90), 0.0, e, n));
    EXPECT_TRUE(p->forwardPosition(rad(-80), 0.0, e, n));

    // With its parallel at the pole, variant C would have a parallel of zero radius to take its
    // scale and false origin from, so the definition is turned down when the projection is
    // created.
    ProjectedCRSFixture c(9830, "Polar Stereographic (variant C)", WGS84,
                          paramsC(-90, 0, 0, 0));
    std::string reason;
    EXPECT_FALSE(Domain::EPSG::createProjection(&c.projected, reason));
    // Compared whole, which also pins the layout of the message: the name of the CRS, an empty
    // line, then the cause.
    EXPECT_EQ(reason, "Test projected CRS\n\nLatitude of standard parallel must not be a pole");

    // Variant B with its standard parallel at the pole is variant A with
    // k0 = 1.
    ProjectedCRSFixture b(9829, "Polar Stereographic (variant B)", WGS84, paramsB(90, 0, 0, 0));
    // Variant B is true to scale on its parallel, here the pole, which in variant A's terms is a
    // k0 of 1. Unlike variant C, variant B must therefore accept 90.
    ProjectedCRSFixture a(9810, "Polar Stereographic (variant A)", WGS84, paramsA(90, 0, 1, 0, 0));
    auto pb = b.create();
    auto pa = a.create();
    ASSERT_TRUE(pb && pa);
    double e2 = 0.0;
    double n2 = 0.0;
    // A point off the meridian of origin, so that easting and northing both differ from zero and
    // an error in the scale would show in each.
    ASSERT_TRUE(pb->forwardPosition(rad(75), rad(30), e, n));
    ASSERT_TRUE(pa->forwardPosition(rad(75), rad(30), e2, n2));
    EXPECT_NEAR(e, e2, 1e-9);
    EXPECT_NEAR(n, n2, 1e-9);
}

}  // namespace
