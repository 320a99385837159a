/*
 * Tests the Oblique Stereographic projection on four national or made-up grids, comparing it with
 * a published example, with PROJ tables and with properties that hold at the origin, after a full
 * turn of longitude and along a line. A definition travels as an OSDefinition into makeOS, which
 * makes a CRS fixture of it, and the projection is then created from that fixture. Definitions and
 * tables are in degrees, the projection works in radians, and grid values are metres. The last
 * test goes the other way and checks that unusable definitions yield no projection but a readable
 * reason.
 */
#include "geodesy/projections/OS_Projection.h"

#include "geodesy/support/ProjectionInverseCheck.h"
#include "geodesy/support/ProjectionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ProjectionTest;

namespace {

// Tables: PROJ's sterea on the same definitions. Convergence in degrees,
// grid bearing of true north (PROJ's sign reversed); point scale factor.
// PROJ 9.1.1: +proj=sterea +lat_0=52.15616055555555 +lon_0=5.3876388888888895 +k=0.9999079 +x_0=155000 +y_0=463000 +a=6377397.155 +rf=299.1528128
const ReferencePoint kRD[] = {
    {50.6, 3.2, 136.508977, 292204.027441, 1.7094034256, 1.0002341658},
    {50.6, 4.6, 99237.952638, 290193.182182, 0.6154292829, 1.0001103002},
    {50.6, 6.0, 198353.224987, 290074.722732, -0.4784731280, 1.0001030033},
    {50.6, 7.4, 297457.746278, 291848.637050, -1.5724313077, 1.0002122742},
    {51.6, 3.2, 3466.583396, 403407.211726, 1.7211135737, 1.0000706248},
    {51.6, 4.6, 100436.874767, 401426.126076, 0.6196457879, 0.9999494422},
    {51.6, 6.0, 197421.107674, 401309.419444, -0.4817513273, 0.9999423033},
    {51.6, 7.4, 294394.501778, 403057.081721, -1.5832033863, 1.0000492074},
    {52.6, 3.2, 6819.665561, 514618.969703, 1.7328246964, 1.0000590116},
    {52.6, 4.6, 101644.086796, 512668.537857, 0.6238626553, 0.9999405116},
    {52.6, 6.0, 196482.544978, 512553.636728, -0.4850298089, 0.9999335306},
    {52.6, 7.4, 291310.090168, 514274.258103, -1.5939763666, 1.0000380684},
    {53.6, 3.2, 10196.270627, 625856.028762, 1.7445385560, 1.0001993278},
    {53.6, 4.6, 102859.774329, 623937.156021, 0.6280805194, 1.0000835114},
    {53.6, 6.0, 195537.392591, 623824.113735, -0.4883090659, 1.0000766886},
    {53.6, 7.4, 288204.037509, 625516.895547, -1.6047518696, 1.0001788589},
};

const InversePoint kRDInverse[] = {
    {137.0, 292204.0, 50.59999988511, 3.20000694310},
    {99238.0, 290193.0, 50.59999836693, 4.60000069657},
    {198353.0, 290075.0, 50.60000250933, 5.99999685495},
    {297458.0, 291849.0, 50.60000319861, 7.40000372265},
    {3467.0, 403407.0, 51.59999821026, 3.20000610198},
    {100437.0, 401426.0, 51.59999887889, 4.60000182730},
    {197421.0, 401309.0, 51.59999623767, 5.99999839487},
    {294395.0, 403057.0, 51.59999914200, 7.40000715574},
    {6820.0, 514619.0, 52.60000036304, 3.20000492046},
    {101644.0, 512669.0, 52.60000414501, 4.59999864456},
    {196483.0, 512554.0, 52.60000323038, 6.00000676202},
    {291310.0, 514274.0, 52.59999770384, 7.39999856366},
    {10196.0, 625856.0, 53.59999966770, 3.19999592758},
    {102860.0, 623937.0, 53.59999862043, 4.60000343454},
    {195537.0, 623824.0, 53.59999900816, 5.99999405518},
    {288204.0, 625517.0, 53.60000094751, 7.39999947786},
};

// PROJ 9.1.1: +proj=sterea +lat_0=46 +lon_0=25 +k=0.99975 +x_0=500000 +y_0=500000 +a=6378245 +rf=298.3
const ReferencePoint kStereo70[] = {
    {43.5, 20.0, 95644.036155, 234635.620065, 3.5220583598, 1.0011877249},
    {43.5, 22.5, 297775.149526, 225310.781710, 1.7606053474, 1.0004651934},
    {43.5, 25.0, 500000.000000, 222203.518191, 0.0000000000, 1.0002244283},
    {43.5, 27.5, 702224.850474, 225310.781710, -1.7606053474, 1.0004651934},
    {43.5, 30.0, 904355.963845, 234635.620065, -3.5220583598, 1.0011877249},
    {46.0, 20.0, 112909.386583, 512157.387898, 3.5978042112, 1.0006717279},
    {46.0, 22.5, 306403.860416, 503038.695498, 1.7984876343, 0.9999803826},
    {46.0, 25.0, 500000.000000, 500000.000000, 0.0000000000, 0.9997500000},
    {46.0, 27.5, 693596.139584, 503038.695498, -1.7984876343, 0.9999803826},
    {46.0, 30.0, 887090.613417, 512157.387898, -3.5978042112, 1.0006717279},
    {48.5, 20.0, 130548.694140, 789766.432436, 3.6735801832, 1.0011046176},
    {48.5, 22.5, 315220.013217, 780879.934377, 1.8363861658, 1.0004444699},
    {48.5, 25.0, 500000.000000, 777918.490571, 0.0000000000, 1.0002244743},
    {48.5, 27.5, 684779.986783, 780879.934377, -1.8363861658, 1.0004444699},
    {48.5, 30.0, 869451.305860, 789766.432436, -3.6735801832, 1.0011046176},
};

// Rounded like the table above. The rows with easting 500000 lie on the origin meridian and return
// exactly 25 degrees, while points the same distance either side of it return longitudes equally
// far from 25, such as 22.49999807 and 27.50000193.
const InversePoint kStereo70Inverse[] = {
    {95644.0, 234636.0, 43.50000338915, 19.99999926610},
    {297775.0, 225311.0, 43.50000192155, 22.49999807006},
    {500000.0, 222204.0, 43.50000433557, 25.00000000000},
    {702225.0, 225311.0, 43.50000192155, 27.50000192994},
    {904356.0, 234636.0, 43.50000338915, 30.00000073390},
    {112909.0, 512157.0, 45.99999630136, 19.99999533675},
    {306404.0, 503039.0, 46.00000277760, 22.50000167769},
    {500000.0, 500000.0, 46.00000000000, 25.00000000000},
    {693596.0, 503039.0, 46.00000277760, 27.49999832231},
    {887091.0, 512157.0, 45.99999630136, 30.00000466325},
    {130549.0, 789766.0, 48.49999629956, 20.00000450013},
    {315220.0, 780880.0, 48.50000058575, 22.49999979289},
    {500000.0, 777918.0, 48.49999558946, 25.00000000000},
    {684780.0, 780880.0, 48.50000058575, 27.50000020711},
    {869451.0, 789766.0, 48.49999629956, 29.99999549987},
};

// PROJ 9.1.1: +proj=sterea +lat_0=46.5 +lon_0=-66.5 +k=0.999912 +x_0=2500000 +y_0=7500000 +a=6378137 +rf=298.257222101
const ReferencePoint kNewBrunswick[] = {
    {44.5, -69.5, 2261388.501989, 7282171.238126, 2.1403245155, 1.0005534219},
    {44.5, -66.5, 2500000.000000, 7277713.968846, 0.0000000000, 1.0002156698},
    {44.5, -63.5, 2738611.498011, 7282171.238126, -2.1403245155, 1.0005534219},
    {46.5, -69.5, 2269762.852495, 7504373.263203, 2.1763594512, 1.0002377993},
    {46.5, -66.5, 2500000.000000, 7500000.000000, 0.0000000000, 0.9999120000},
    {46.5, -63.5, 2730237.147505, 7504373.263203, -2.1763594512, 1.0002377993},
    {48.5, -69.5, 2278279.862712, 7726645.359908, 2.2124066124, 1.0005295359},
    {48.5, -66.5, 2500000.000000, 7722364.101663, 0.0000000000, 1.0002156934},
    {48.5, -63.5, 2721720.137288, 7726645.359908, -2.2124066124, 1.0005295359},
};

const InversePoint kNewBrunswickInverse[] = {
    {2261389.0, 7282171.0, 44.49999802704, -69.49999363410},
    {2500000.0, 7277714.0, 44.50000028030, -66.50000000000},
    {2738611.0, 7282171.0, 44.49999802704, -63.50000636590},
    {2269763.0, 7504373.0, 46.49999768489, -69.49999795009},
    {2500000.0, 7500000.0, 46.50000000000, -66.50000000000},
    {2730237.0, 7504373.0, 46.49999768489, -63.50000204991},
    {2278280.0, 7726645.0, 48.49999681518, -69.49999795674},
    {2500000.0, 7722364.0, 48.49999908596, -66.50000000000},
    {2721720.0, 7726645.0, 48.49999681518, -63.50000204326},
};

// PROJ 9.1.1: +proj=sterea +lat_0=-33.5 +lon_0=151 +k=0.9999 +x_0=300000 +y_0=600000 +a=6378137 +rf=298.257222101
const ReferencePoint kSouth[] = {
    {-36.5, 148.0, 31069.199063, 263094.917276, -1.7216003145, 1.0010448243},
    {-36.5, 151.0, 300000.000000, 267135.583039, 0.0000000000, 1.0005824698},
    {-36.5, 154.0, 568930.800937, 263094.917276, 1.7216003145, 1.0010448243},
    {-33.5, 148.0, 21254.565598, 595971.295199, -1.6560752793, 1.0003789012},
    {-33.5, 151.0, 300000.000000, 600000.000000, 0.0000000000, 0.9999000000},
    {-33.5, 154.0, 578745.434402, 595971.295199, 1.6560752794, 1.0003789012},
    {-30.5, 148.0, 11824.950812, 928702.897198, -1.5905809077, 1.0010778366},
    {-30.5, 151.0, 300000.000000, 932703.149701, 0.0000000000, 1.0005823968},
    {-30.5, 154.0, 588175.049188, 928702.897198, 1.5905809077, 1.0010778366},
};

// Latitudes are negative here, so a northing rounded up brings the latitude nearer to zero:
// 267135.583 became 267136 and -36.5 became -36.4999962.
const InversePoint kSouthInverse[] = {
    {31069.0, 263095.0, -36.49999920181, 147.99999780912},
    {300000.0, 267136.0, -36.49999624471, 151.00000000000},
    {568931.0, 263095.0, -36.49999920181, 154.00000219088},
    {21255.0, 595971.0, -33.50000277255, 148.00000457938},
    {300000.0, 600000.0, -33.50000000000, 151.00000000000},
    {578745.0, 595971.0, -33.50000277255, 153.99999542062},
    {11825.0, 928703.0, -30.49999908635, 148.00000054132},
    {300000.0, 932703.0, -30.50000134956, 151.00000000000},
    {588175.0, 928703.0, -30.49999908635, 153.99999945868},
};

// One grid definition, with lat0 and lon0 in degrees, fe and fn in metres and k0 a plain ratio. It
// is filled by position, so swapping two of the doubles would still compile and merely describe
// another grid. Tests that compare the origin with the projection's own values convert it with
// rad().
struct OSDefinition {
    EllipsoidDef ellipsoid;
    double lat0;
    double lon0;
    double k0;
    double fe;
    double fn;
};

// Must describe the same grid as the PROJ line above kRD: 52 degrees 9 minutes 22.178 seconds is
// 52.1561605556, and 5 degrees 23 minutes 15.5 seconds is 5.3876388889. Several tests share it,
// and the refusal test copies it before changing a field.
const OSDefinition kRDNew{BESSEL_1841, dms(52, 9, 22.178), dms(5, 23, 15.5), 0.9999079, 155000.0,
                          463000.0};

// Attaches a unit to each value. The false northing (8807) has to remain the last of the five
// parameters, because the refusal test removes the last one to leave four.
std::unique_ptr<ProjectedCRSFixture> makeOS(const OSDefinition& d)
{
    return std::make_unique<ProjectedCRSFixture>(
        9809, "Oblique Stereographic", d.ellipsoid,
        std::vector<Param>{{8801, d.lat0, DEGREE},
                           {8802, d.lon0, DEGREE},
                           {8805, d.k0, UNITY},
                           {8806, d.fe, METRE},
                           {8807, d.fn, METRE}});
}

}  // namespace

TEST(OS_Projection, GuidanceNoteExample)
{
    auto f = makeOS(kRDNew);
    auto p = f->create();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name(), "Oblique Stereographic");
    // Confirms that method 9809 led to this class; the pointer itself has only the base type.
    EXPECT_NE(dynamic_cast<Domain::EPSG::OS_Projection*>(p.get()), nullptr);

    double e = 0.0;
    double n = 0.0;
    // Convergence comes back in radians: the expected -0.008488259 is about -0.486 degrees, which
    // fits between the -0.4850 and -0.4883 that kRD has for 6E at 52.6N and 53.6N.
    double c = 0.0;
    double k = 0.0;
    // 53N 6E (0.925024504 rad, 0.104719755 rad).
    ASSERT_TRUE(p->safeForward(rad(53.0), rad(6.0), e, n, c, k));
    // The expected coordinates are given to the millimetre, so a tighter bound than this would
    // test their rounding.
    EXPECT_NEAR(e, 196105.283, 1e-3);
    EXPECT_NEAR(n, 557057.739, 1e-3);
    // East of the origin in the northern hemisphere: negative.
    EXPECT_NEAR(c, -0.008488259, 1e-9);

    double lat = 0.0;
    double lon = 0.0;
    ASSERT_TRUE(p->safeInverse(196105.283, 557057.739, lat, lon));
    // The input was itself rounded to the millimetre, so the angles agree to 1e-9 rad, about 6 mm
    // on the ground, and not to the 1e-12 used at the origin.
    EXPECT_NEAR(lat, rad(53.0), 1e-9);
    EXPECT_NEAR(lon, rad(6.0), 1e-9);
}

TEST(OS_Projection, NaturalOrigin)
{
    auto f = makeOS(kRDNew);
    auto p = f->create();
    ASSERT_TRUE(p);
    double e = 0.0;
    double n = 0.0;
    // Set to something other than the expected zero, so an unwritten result is noticed.
    double c = 1.0;
    double k = 0.0;
    ASSERT_TRUE(p->safeForward(rad(kRDNew.lat0), rad(kRDNew.lon0), e, n, c, k));
    EXPECT_NEAR(e, 155000.0, 1e-6);
    EXPECT_NEAR(n, 463000.0, 1e-6);
    EXPECT_NEAR(c, 0.0, 1e-15);
    EXPECT_NEAR(k, 0.9999079, 1e-12);

    double lat = 0.0;
    double lon = 0.0;
    ASSERT_TRUE(p->safeInverse(155000.0, 463000.0, lat, lon));
    EXPECT_NEAR(lat, rad(kRDNew.lat0), 1e-12);
    EXPECT_NEAR(lon, rad(kRDNew.lon0), 1e-12);
    // The projection reports its origin in radians, whatever unit the definition used.
    EXPECT_NEAR(p->callOriginLatitude(), rad(kRDNew.lat0), 1e-14);
    EXPECT_NEAR(p->callOriginLongitude(), rad(kRDNew.lon0), 1e-14);

    // safeForward has just left the right answers in both variables. Without this reset the next
    // check would pass even if gridScaleAndConvergence wrote nothing.
    c = 1.0;
    k = 0.0;
    ASSERT_TRUE(p->gridScaleAndConvergence(155000.0, 463000.0, c, k));
    EXPECT_NEAR(c, 0.0, 1e-12);
    EXPECT_NEAR(k, 0.9999079, 1e-12);
}

TEST(OS_Projection, AgreesWithProj)
{
    // These three must keep the numbers of the PROJ lines above their tables, ellipsoid included;
    // a change on one side alone breaks the comparison. The southern grid is there because the
    // sign of the convergence turns round: west of the origin it is positive in the northern
    // tables and negative in kSouth.
    const OSDefinition stereo70{KRASSOWSKY_1940, 46.0, 25.0, 0.99975, 500000.0, 500000.0};
    const OSDefinition newBrunswick{GRS_1980, 46.5, -66.5, 0.999912, 2500000.0, 7500000.0};
    const OSDefinition south{GRS_1980, -33.5, 151.0, 0.9999, 300000.0, 600000.0};

    // The tables are taken as const auto& because they are arrays of different lengths, 16, 15 and
    // 9 rows, and a reference keeps the length in the type. A failed ASSERT_TRUE leaves just the
    // lambda, so the remaining grids are still tested.
    auto run = [](const OSDefinition& d, const auto& forward, const auto& inverse) {
        auto f = makeOS(d);
        auto p = f->create();
        ASSERT_TRUE(p);
        checkAgainstReference(*p, forward, true, kFactorTolerance, 1e-10);
        checkInverseAgainstReference(*p, inverse);
    };
    {
        // The lambda's lines are shared by the four grids, so a failure there needs this label to
        // say which grid it came from. The braces end the label before the next one starts.
        SCOPED_TRACE("Amersfoort / RD New");
        run(kRDNew, kRD, kRDInverse);
    }
    {
        SCOPED_TRACE("Stereo 70");
        run(stereo70, kStereo70, kStereo70Inverse);
    }
    {
        SCOPED_TRACE("New Brunswick");
        run(newBrunswick, kNewBrunswick, kNewBrunswickInverse);
    }
    {
        SCOPED_TRACE("southern hemisphere");
        run(south, kSouth, kSouthInverse);
    }
}

TEST(OS_Projection, LongitudeGivenAnotherTurnProjectsTheSame)
{
    auto f = makeOS(kRDNew);
    auto p = f->create();
    ASSERT_TRUE(p);
    double e1 = 0.0;
    double n1 = 0.0;
    double e2 = 0.0;
    double n2 = 0.0;
    ASSERT_TRUE(p->forwardPosition(rad(52.0), rad(4.0), e1, n1));
    // 4 degrees less a turn is -356, which is -361.388 from the origin meridian where -1.388 is
    // meant. The method multiplies the longitude difference by a constant slightly above 1, so a
    // spare turn would not cancel in the sines and cosines; it has to be removed first.
    ASSERT_TRUE(p->forwardPosition(rad(52.0), rad(4.0) - 2.0 * PI, e2, n2));
    EXPECT_NEAR(e1, e2, 1e-6);
    EXPECT_NEAR(n1, n2, 1e-6);
}

TEST(OS_Projection, LineScaleFactor)
{
    auto f = makeOS(kRDNew);
    auto p = f->create();
    ASSERT_TRUE(p);
    // A 2 km line: the mean of the point scale factors along it.
    double c = 0.0;
    double kMid = 0.0;
    // The midpoint of the line tested next. Scale grows roughly with the square of the distance
    // from the origin, so on a line this short the mean and the midpoint value differ by less than
    // the 1e-8 allowed.
    ASSERT_TRUE(p->gridScaleAndConvergence(251000.0, 501000.0, c, kMid));
    EXPECT_NEAR(p->lineScaleFactor(250000.0, 500000.0, 252000.0, 502000.0), kMid, 1e-8);
    // Coincident points: the point scale factor.
    double k = 0.0;
    // With both ends equal the length is zero, and the result must still be a scale factor, not
    // the outcome of dividing by that length.
    ASSERT_TRUE(p->gridScaleAndConvergence(250000.0, 500000.0, c, k));
    EXPECT_NEAR(p->lineScaleFactor(250000.0, 500000.0, 250000.0, 500000.0), k, 1e-12);
}

TEST(OS_Projection, RefusesDegenerateDefinitions)
{
    // One faulty definition: the two values put in place of those of kRDNew, how many parameters
    // are left, and a fragment the reason has to contain.
    struct Case {
        double lat0;
        double k0;
        int parameterCount;
        const char* reason;
    };
    // Each row departs from a usable definition in one respect, so the reason can be put down to
    // it. Both poles are listed because the sign of the latitude must not matter, and a scale
    // factor of 0 would put the whole plane on the false origin, leaving the inverse nothing to
    // work from.
    const Case cases[] = {
        {90.0, 0.9999, 5, "Latitude of natural origin at a pole"},
        {-90.0, 0.9999, 5, "Latitude of natural origin at a pole"},
        {52.0, 0.0, 5, "Scale factor at natural origin must be positive"},
        {52.0, 0.9999, 4, "Parameters required: 5\nParameters found: 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // A fresh copy for each case, so a change made for one row does not carry over to the
        // next.
        OSDefinition d = kRDNew;
        d.lat0 = c.lat0;
        d.k0 = c.k0;
        auto f = makeOS(d);
        if (c.parameterCount == 4)
            f->conversion.parameterValues.pop_back();
        std::string reason;
        // The factory is called directly because it reports why it refused, and that text is
        // checked as well as the null result.
        auto p = Domain::EPSG::createProjection(&f->projected, reason);
        EXPECT_FALSE(p);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}
