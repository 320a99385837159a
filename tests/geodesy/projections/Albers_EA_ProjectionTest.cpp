/*
 * Checks the Albers Equal Area conversion in both directions against published examples, PROJ
 * tables and properties that follow from the geometry. A definition in degrees and metres goes
 * through makeAlbers into a fixture, whose create() yields the projection under test; rad() and
 * deg() convert at each call because the projection works in radians. The definitions cover a
 * northern cone, southern cones with a negative cone constant, and a sphere. Degenerate parallels
 * and unreachable grid points must be refused rather than give numbers.
 */
#include "geodesy/projections/Albers_EA_Projection.h"

#include "geodesy/support/ProjectionInverseCheck.h"
#include "geodesy/support/ProjectionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ProjectionTest;

namespace {

// Tables: PROJ's aea on the same definitions. Convergence in degrees, grid
// bearing of true north (PROJ's sign reversed); scale along the parallel.
// PROJ 9.1.1: +proj=aea +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 +x_0=0 +y_0=0 +a=6378137 +rf=298.257222101
const ReferencePoint kConus[] = {
    {24.0, -125.0, -2950365.509419, 562556.376786, 17.4841803029, 1.0155403032},
    {24.0, -110.0, -1441435.426824, 215235.000997, 8.4406387669, 1.0155403032},
    {24.0, -95.0, 103331.121438, 109412.302054, -0.6029027691, 1.0155403032},
    {24.0, -80.0, 1645528.687339, 247719.207049, -9.6464443050, 1.0155403032},
    {24.0, -65.0, 3146815.691997, 626717.177870, -18.6899858412, 1.0155403032},
    {37.0, -125.0, -2517161.271288, 1937828.617060, 17.4841803030, 0.9904382828},
    {37.0, -110.0, -1229788.451593, 1641504.682607, 8.4406387669, 0.9904382828},
    {37.0, -95.0, 88158.940366, 1551220.004809, -0.6029027691, 0.9904382828},
    {37.0, -80.0, 1403914.555447, 1669219.209889, -9.6464443050, 0.9904382828},
    {37.0, -65.0, 2684766.535701, 1992568.642697, -18.6899858410, 0.9904382828},
    {50.0, -125.0, -2082403.193712, 3318033.755181, 17.4841803029, 1.0172664514},
    {50.0, -110.0, -1017382.330008, 3072890.182332, 8.4406387669, 1.0172664514},
    {50.0, -95.0, 72932.338927, 2998199.258261, -0.6029027691, 1.0172664514},
    {50.0, -80.0, 1161433.789448, 3095817.922713, -9.6464443050, 1.0172664514},
    {50.0, -65.0, 2221060.077512, 3363319.214444, -18.6899858410, 1.0172664514},
};

// The inputs are the forward table's coordinates rounded to whole metres, so the expected angles
// aren't round: -2950365.509 becomes -2950366 and 562556.377 becomes 562556, which moves latitude
// 24 to 23.99999535343. The reverse conversion is thus held to PROJ's answer and not merely to
// undoing its own forward conversion.
const InversePoint kConusInverse[] = {
    {-2950366.0, 562556.0, 23.99999535343, -125.00000343272},
    {-1441435.0, 215235.0, 24.00000056540, -109.99999591276},
    {103331.0, 109412.0, 23.99999724234, -95.00000120590},
    {1645529.0, 247719.0, 23.99999764803, -79.99999735278},
    {3146816.0, 626717.0, 23.99999755015, -64.99999772809},
    {-2517161.0, 1937829.0, 37.00000398713, -124.99999836999},
    {-1229788.0, 1641505.0, 37.00000339353, -109.99999546154},
    {88159.0, 1551220.0, 36.99999995148, -94.99999932419},
    {1403915.0, 1669219.0, 36.99999748847, -79.99999542770},
    {2684767.0, 1992569.0, 37.00000169281, -64.99999371248},
    {-2082403.0, 3318034.0, 50.00000266787, -124.99999847521},
    {-1017382.0, 3072890.0, 49.99999879352, -109.99999515728},
    {72932.0, 2998199.0, 49.99999767077, -95.00000468407},
    {1161434.0, 3095818.0, 50.00000037417, -79.99999697635},
    {2221060.0, 3363319.0, 49.99999836935, -65.00000194893},
};

// PROJ 9.1.1: +proj=aea +lat_0=0 +lon_0=132 +lat_1=-18 +lat_2=-36 +x_0=0 +y_0=0 +a=6378137 +rf=298.257222101
const ReferencePoint kAustralia[] = {
    {-44.0, 112.0, -1659694.297974, -4937133.008771, -8.9695799435, 1.0388804314},
    {-44.0, 126.0, -499764.100165, -4818693.316104, -2.6908739830, 1.0388804314},
    {-44.0, 140.0, 666161.597948, -4827819.710257, 3.5878319774, 1.0388804314},
    {-44.0, 154.0, 1824095.581448, -4964402.704975, 9.8665379377, 1.0388804314},
    {-27.0, 112.0, -1952826.185648, -3079990.033528, -8.9695799434, 0.9877727570},
    {-27.0, 126.0, -588031.436054, -2940631.759211, -2.6908739830, 0.9877727570},
    {-27.0, 140.0, 783817.727116, -2951370.038847, 3.5878319773, 0.9877727570},
    {-27.0, 154.0, 2146263.695021, -3112076.048939, 9.8665379376, 0.9877727570},
    {-10.0, 112.0, -2245718.303652, -1224366.123855, -8.9695799433, 1.0283338653},
    {-10.0, 126.0, -676226.572940, -1064106.378416, -2.6908739830, 1.0283338653},
    {-10.0, 140.0, 901377.618473, -1076455.225081, 3.5878319773, 1.0283338653},
    {-10.0, 154.0, 2468168.288502, -1261264.518925, 9.8665379378, 1.0283338653},
};

// Rounded to whole metres like the Conus points. All northings are negative, since the false
// origin lies on the equator and the area south of it.
const InversePoint kAustraliaInverse[] = {
    {-1659694.0, -4937133.0, -44.00000035337, 112.00000354875},
    {-499764.0, -4818693.0, -43.99999709170, 126.00000137888},
    {666162.0, -4827820.0, -44.00000246850, 140.00000503327},
    {1824096.0, -4964403.0, -44.00000204706, 154.00000555556},
    {-1952826.0, -3079990.0, -26.99999996280, 112.00000192373},
    {-588031.0, -2940632.0, -27.00000232667, 126.00000432745},
    {783818.0, -2951370.0, -26.99999950214, 140.00000275310},
    {2146264.0, -3112076.0, -26.99999910430, 154.00000297917},
    {-2245718.0, -1224366.0, -9.99999930273, 112.00000283158},
    {-676227.0, -1064106.0, -9.99999629930, 125.99999637394},
    {901378.0, -1076455.0, -9.99999768953, 140.00000325239},
    {2468168.0, -1261265.0, -10.00000486607, 153.99999821012},
};

// PROJ 9.1.1: +proj=aea +lat_0=40 +lon_0=10 +lat_1=35 +lat_2=50 +x_0=500000 +y_0=300000 +R=6371000
const ReferencePoint kSphere[] = {
    {30.0, -5.0, -955705.660005, -682979.914880, 10.0471565960, 1.0129656802},
    {30.0, 10.0, 500000.000000, -810941.315060, 0.0000000000, 1.0129656802},
    {30.0, 25.0, 1955705.660005, -682979.914880, -10.0471565960, 1.0129656802},
    {45.0, -5.0, -664094.245475, 962908.111618, 10.0471565960, 0.9920988193},
    {45.0, 10.0, 500000.000000, 860580.330883, 0.0000000000, 0.9920988193},
    {45.0, 25.0, 1664094.245475, 962908.111618, -10.0471565960, 0.9920988193},
    {60.0, -5.0, -376872.600681, 2584019.777904, 10.0471565960, 1.0568620132},
    {60.0, 10.0, 500000.000000, 2506939.741160, 0.0000000000, 1.0568620132},
    {60.0, 25.0, 1376872.600681, 2584019.777904, -10.0471565960, 1.0568620132},
};

// Angles are in degrees and offsets in metres. The definitions fill the fields by position, and
// six of them are plain doubles, so a swapped pair compiles without complaint.
struct AlbersDefinition {
    EllipsoidDef ellipsoid;
    double latF;
    double lonF;
    double lat1;
    double lat2;
    double eF;
    double nF;
};

// NAD83 / Conus Albers and GDA94 / Australian Albers.
const AlbersDefinition kConusDef{GRS_1980, 23.0, -96.0, 29.5, 45.5, 0.0, 0.0};
// With both parallels in the south the cone constant is negative, and the convergence changes sign
// with it. East of the central meridian the Australian table has +3.588 at 8 degrees, a constant
// of about -0.4485, while the Conus table has -0.603 at 1 degree, a constant of about +0.6029.
const AlbersDefinition kAustraliaDef{GRS_1980, 0.0, 132.0, -18.0, -36.0, 0.0, 0.0};

// Turns a definition into the parameter list of a projected CRS with method 9822, giving every
// value its unit. The callers keep the fixture in a local declared before the projection, so it is
// destroyed after it.
std::unique_ptr<ProjectedCRSFixture> makeAlbers(const AlbersDefinition& d)
{
    return std::make_unique<ProjectedCRSFixture>(9822, "Albers Equal Area", d.ellipsoid,
                                                 std::vector<Param>{{8821, d.latF, DEGREE},
                                                                    {8822, d.lonF, DEGREE},
                                                                    {8823, d.lat1, DEGREE},
                                                                    {8824, d.lat2, DEGREE},
                                                                    {8826, d.eF, METRE},
                                                                    {8827, d.nF, METRE}});
}

}  // namespace

// Takes each example forward, back again and through its false origin.
TEST(Albers_EA_Projection, GuidanceNoteExamples)
{
    struct Case {
        const char* name;
        AlbersDefinition definition;
        double lat;
        double lon;
        double easting;
        double northing;
        double tolerance;
    };
    const EllipsoidDef southAmerican{6378160.0, 298.25, 0.0, METRE};
    // The tolerance belongs to the case because the published coordinates are quoted to different
    // precision. South and west angles negate the whole dms() result: -dms(84, 27, 21.438) is
    // -84.455955, whereas a minus on the degrees alone would leave the minutes and seconds pulling
    // the other way.
    const Case cases[] = {
        {"northern hemisphere",
         {GRS_1980, dms(45, 34, 8.3172), -dms(84, 27, 21.438), dms(42, 7, 21.9864),
          dms(49, 0, 54.648), 1000000.0, 1000000.0},
         42.75, -78.75, 1466493.492, 702903.006, 0.005},
        {"southern hemisphere, negative cone constant",
         {southAmerican, -32.0, -60.0, -5.0, -42.0, 0.0, 0.0},
         // Quoted to 0.01 m; PROJ gives 1408623.193, 1507641.488.
         -dms(18, 30, 2.016), -dms(46, 0, 1.538), 1408623.196, 1507641.482, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = makeAlbers(c.definition);
        auto p = f->create();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->name(), "Albers Equal Area");
        // create() returns a general projection pointer, so the cast is what proves that the
        // method code selected this class.
        EXPECT_NE(dynamic_cast<Domain::EPSG::Albers_EA_Projection*>(p.get()), nullptr);
        double e = 0.0;
        double n = 0.0;
        ASSERT_TRUE(p->forwardPosition(rad(c.lat), rad(c.lon), e, n));
        EXPECT_NEAR(e, c.easting, c.tolerance);
        EXPECT_NEAR(n, c.northing, c.tolerance);
        double lat = 0.0;
        double lon = 0.0;
        // The inverse gets the coordinates just computed, not the published ones. That allows
        // 1e-10 degrees, about 0.01 mm of latitude, where the rounding of the published values
        // would limit the check to millimetres.
        ASSERT_TRUE(p->safeInverse(e, n, lat, lon));
        EXPECT_NEAR(deg(lat), c.lat, 1e-10);
        EXPECT_NEAR(deg(lon), c.lon, 1e-10);

        // The false origin.
        ASSERT_TRUE(p->forwardPosition(rad(c.definition.latF), rad(c.definition.lonF), e, n));
        // The false origin must land on the false easting and northing themselves: 1000000,
        // 1000000 in the first case and 0, 0 in the second.
        EXPECT_NEAR(e, c.definition.eF, 1e-6);
        EXPECT_NEAR(n, c.definition.nF, 1e-6);
        EXPECT_NEAR(p->callOriginLatitude(), rad(c.definition.latF), 1e-14);
        EXPECT_NEAR(p->callOriginLongitude(), rad(c.definition.lonF), 1e-14);
    }
}

TEST(Albers_EA_Projection, AgreesWithProj)
{
    const AlbersDefinition sphere{SPHERE, 40.0, 10.0, 35.0, 50.0, 500000.0, 300000.0};
    // The table is a generic parameter so that it arrives as an array with its length: 15, 12 and
    // 9 rows for the three calls. An ASSERT inside the lambda leaves the lambda only, which is why
    // the blocks below go on and assert on their own projection again.
    auto run = [](const AlbersDefinition& d, const auto& forward) {
        auto f = makeAlbers(d);
        auto p = f->create();
        ASSERT_TRUE(p);
        checkAgainstReference(*p, forward, true, kFactorTolerance, 1e-10);
    };
    {
        SCOPED_TRACE("Conus Albers");
        run(kConusDef, kConus);
        // The projection used by run is gone when it returns, so the inverse check builds another
        // from the same definition.
        auto f = makeAlbers(kConusDef);
        auto p = f->create();
        ASSERT_TRUE(p);
        checkInverseAgainstReference(*p, kConusInverse);
    }
    {
        SCOPED_TRACE("Australian Albers");
        run(kAustraliaDef, kAustralia);
        auto f = makeAlbers(kAustraliaDef);
        auto p = f->create();
        ASSERT_TRUE(p);
        checkInverseAgainstReference(*p, kAustraliaInverse);
    }
    {
        SCOPED_TRACE("sphere");
        // No inverse table exists for the sphere, so this block compares the forward direction
        // alone with PROJ.
        run(sphere, kSphere);
    }
}

// The scale along a parallel depends on latitude and not on longitude. In the Conus table it is
// 1.0155 at 24 degrees, 0.9904 at 37 and 1.0173 at 50, so it passes through 1 twice, at the two
// standard parallels. The middle longitude is the central meridian and the others lie on either
// side of it.
TEST(Albers_EA_Projection, TrueToScaleOnTheStandardParallels)
{
    auto f = makeAlbers(kConusDef);
    auto p = f->create();
    ASSERT_TRUE(p);
    for (double lat : {29.5, 45.5}) {
        for (double lon : {-120.0, -96.0, -70.0}) {
            double e = 0.0;
            double n = 0.0;
            double c = 0.0;
            double k = 0.0;
            ASSERT_TRUE(p->safeForward(rad(lat), rad(lon), e, n, c, k));
            EXPECT_NEAR(k, 1.0, 1e-12);
        }
    }
}

// The difference from the central meridian has to be brought into a single turn before the cone
// constant multiplies it. Here 240 - (-96) is 336 degrees, which times 0.6029 gives about 202.6,
// while -120 gives -24 and about -14.5. The two differ by 217 degrees and not 360, so the sine and
// cosine would not hide the extra turn.
TEST(Albers_EA_Projection, LongitudeGivenAnotherTurnProjectsTheSame)
{
    auto f = makeAlbers(kConusDef);
    auto p = f->create();
    ASSERT_TRUE(p);
    double e1 = 0.0;
    double n1 = 0.0;
    double e2 = 0.0;
    double n2 = 0.0;
    ASSERT_TRUE(p->forwardPosition(rad(40.0), rad(-120.0), e1, n1));
    ASSERT_TRUE(p->forwardPosition(rad(40.0), rad(240.0), e2, n2));
    EXPECT_NEAR(e1, e2, 1e-6);
    EXPECT_NEAR(n1, n2, 1e-6);
}

// Both cases break the cone constant, a quotient of differences between the two parallels. Equal
// parallels make it 0/0. Parallels of 30 and -30 make it 0, and the radii, which are divided by
// it, become infinite.
TEST(Albers_EA_Projection, RefusesDegenerateDefinitions)
{
    struct Case {
        double lat1;
        double lat2;
        const char* reason;
    };
    const Case cases[] = {
        {40.0, 40.0, "The standard parallels must differ"},
        {30.0, -30.0, "The standard parallels must not be symmetric about the equator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Everything but the parallels stays as in the working Conus definition, so a refusal can
        // come only from them.
        AlbersDefinition d = kConusDef;
        d.lat1 = c.lat1;
        d.lat2 = c.lat2;
        auto f = makeAlbers(d);
        std::string reason;
        // Goes round the fixture's create() to get at the reason text, which comes back through
        // the second argument.
        auto p = Domain::EPSG::createProjection(&f->projected, reason);
        EXPECT_FALSE(p);
        // Looks for the sentence anywhere in the reason, so further text around it does no harm.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

// The apex lies about 9900 km north of the false origin, which puts this point some 29900 km from
// it, while the south pole's circle has a radius of about 16900 km. The sine of the authalic
// latitude would come out below -1, and the call must report failure instead of passing on a NaN.
TEST(Albers_EA_Projection, PointsBeyondReachFail)
{
    auto f = makeAlbers(kConusDef);
    auto p = f->create();
    ASSERT_TRUE(p);
    double lat = 0.0;
    double lon = 0.0;
    // Farther from the apex than the south pole's circle.
    EXPECT_FALSE(p->safeInverse(0.0, -2.0e7, lat, lon));
}

TEST(Albers_EA_Projection, LineScaleFactor)
{
    auto f = makeAlbers(kConusDef);
    auto p = f->create();
    ASSERT_TRUE(p);
    // A short east-west line on the standard parallel's image is true.
    double e1 = 0.0;
    double n1 = 0.0;
    double e2 = 0.0;
    double n2 = 0.0;
    ASSERT_TRUE(p->forwardPosition(rad(29.5), rad(-96.0), e1, n1));
    // A hundredth of a degree is about 970 m here. The parallel is an arc on the grid and the line
    // its chord, so a short line is needed for the two to agree; they part by about a centimetre
    // at this length. The tolerance of 1e-7 amounts to 0.1 mm over the line.
    ASSERT_TRUE(p->forwardPosition(rad(29.5), rad(-95.99), e2, n2));
    EXPECT_NEAR(p->lineScaleFactor(e1, n1, e2, n2), 1.0, 1e-7);
}

// The reverse series in the authalic latitude alone is 1.6 mm off near
// latitude 20.8 on GRS 1980; refined, the inverse agrees with PROJ there to
// well within 0.1 mm (5e-10 degrees is 0.06 mm of latitude).
// PROJ 9.1.1 cct, the two definitions of the tables above.
TEST(Albers_EA_Projection, InverseWhereTheSeriesIsWorstAgreesWithProj)
{
    // These coordinates keep eight decimals, because rounding to whole metres would move the
    // points off the exact latitude and longitude expected of them. One point lies 4 degrees west
    // of the central meridian and the other 16 degrees east.
    const InversePoint conus[] = {
        {-427944.47878098, -232291.47089630, 20.77, -100.0},
        {1704205.56123365, -97497.25754532, 20.77, -80.0},
    };
    // The mirrored latitude with the negative cone constant, so that the refinement is tried with
    // both signs.
    const InversePoint australia[] = {
        {-206985.83906920, -2231422.17198914, -20.77, 130.0},
        {827436.17075436, -2255717.25126640, -20.77, 140.0},
    };
    auto conusAlbers = makeAlbers(kConusDef);
    auto p = conusAlbers->create();
    ASSERT_TRUE(p);
    // The 1.6 mm left by the series alone is about 1.4e-8 degrees, nearly thirty times this
    // tolerance, so the check fails if the refinement step is dropped.
    checkInverseAgainstReference(*p, conus, 5e-10);
    auto australianAlbers = makeAlbers(kAustraliaDef);
    auto q = australianAlbers->create();
    ASSERT_TRUE(q);
    checkInverseAgainstReference(*q, australia, 5e-10);
}
