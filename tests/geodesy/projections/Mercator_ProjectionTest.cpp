/*
 * Checks the Mercator projection in variant A, which is given a scale factor at the equator, and
 * variant B, which derives that factor from a standard parallel. Tables from PROJ and published
 * examples fix the coordinates, and the remaining tests rely on the projection's symmetry: scale
 * depends on latitude alone, convergence is zero, and the poles have no position. The tests build
 * a ProjectedCRSFixture from one of two parameter helpers and use the projection from create(),
 * with angles in radians and grid values in metres. A setup with scale factor 0 goes straight to
 * the factory so that its message can be read.
 */
#include "geodesy/projections/Mercator_Projection.h"

#include "geodesy/support/ProjectionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ProjectionTest;

// Generated with PROJ 9.1 (proj_trans, proj_factors): latitude, longitude,
// easting, northing, convergence (degrees, grid bearing of true north),
// point scale factor.

// Makassar / NEIEZ (variant A, k0 0.997).
const ReferencePoint kMakassar[] = {
    {-10, 95, 2235410.125082, -208034.230065, 0.000000000000, 1.012278452638},
    {-10, 110, 3900000.000000, -208034.230065, 0.000000000000, 1.012278452636},
    {-10, 125, 5564589.874918, -208034.230065, 0.000000000000, 1.012278452638},
    {-10, 140, 7229179.749836, -208034.230065, 0.000000000000, 1.012278452633},
    {-5, 95, 2235410.125082, 348129.838308, 0.000000000000, 1.000783007542},
    {-5, 110, 3900000.000000, 348129.838308, 0.000000000000, 1.000783007539},
    {-5, 125, 5564589.874918, 348129.838308, 0.000000000000, 1.000783007542},
    {-5, 140, 7229179.749836, 348129.838308, 0.000000000000, 1.000783007536},
    {0, 95, 2235410.125082, 900000.000000, 0.000000000000, 0.997000000003},
    {0, 110, 3900000.000000, 900000.000000, 0.000000000000, 0.997000000000},
    {0, 125, 5564589.874918, 900000.000000, 0.000000000000, 0.997000000003},
    {0, 140, 7229179.749836, 900000.000000, 0.000000000000, 0.996999999997},
    {5, 95, 2235410.125082, 1451870.161692, 0.000000000000, 1.000783007542},
    {5, 110, 3900000.000000, 1451870.161692, 0.000000000000, 1.000783007539},
    {5, 125, 5564589.874918, 1451870.161692, 0.000000000000, 1.000783007542},
    {5, 140, 7229179.749836, 1451870.161692, 0.000000000000, 1.000783007536},
    {10, 95, 2235410.125082, 2008034.230065, 0.000000000000, 1.012278452638},
    {10, 110, 3900000.000000, 2008034.230065, 0.000000000000, 1.012278452636},
    {10, 125, 5564589.874918, 2008034.230065, 0.000000000000, 1.012278452638},
    {10, 140, 7229179.749836, 2008034.230065, 0.000000000000, 1.012278452633}
};

// Pulkovo 1942 / Caspian Sea Mercator (variant B, standard parallel 42 N).
const ReferencePoint kCaspian[] = {
    {36, 46, -414260.733276, 3182147.685468, 0.000000000000, 0.918892732832},
    {36, 51, -0.000000, 3182147.685468, 0.000000000000, 0.918892732832},
    {36, 56, 414260.733276, 3182147.685468, 0.000000000000, 0.918892732832},
    {40, 46, -414260.733276, 3601148.955488, 0.000000000000, 0.970219207285},
    {40, 51, -0.000000, 3601148.955488, 0.000000000000, 0.970219207285},
    {40, 56, 414260.733276, 3601148.955488, 0.000000000000, 0.970219207285},
    {44, 46, -414260.733276, 4045687.742740, 0.000000000000, 1.032972140565},
    {44, 51, -0.000000, 4045687.742740, 0.000000000000, 1.032972140565},
    {44, 56, 414260.733276, 4045687.742740, 0.000000000000, 1.032972140565},
    {48, 46, -414260.733276, 4521528.211529, 0.000000000000, 1.110222756852},
    {48, 51, -0.000000, 4521528.211529, 0.000000000000, 1.110222756853},
    {48, 56, 414260.733276, 4521528.211529, 0.000000000000, 1.110222756852}
};

// WGS 84 / World Mercator (variant A).
const ReferencePoint kWorld[] = {
    {-80, -170, -18924313.434857, -15496570.739724, 0.000000000000, 5.740045575228},
    {-80, -85, -9462156.717428, -15496570.739724, 0.000000000000, 5.740045575164},
    {-80, 0, 0.000000, -15496570.739724, 0.000000000000, 5.740045575190},
    {-80, 85, 9462156.717428, -15496570.739724, 0.000000000000, 5.740045575164},
    {-80, 170, 18924313.434857, -15496570.739724, 0.000000000000, 5.740045575228},
    {-39, -170, -18924313.434857, -4694777.271649, 0.000000000000, 1.285052660226},
    {-39, -85, -9462156.717428, -4694777.271649, 0.000000000000, 1.285052660211},
    {-39, 0, 0.000000, -4694777.271649, 0.000000000000, 1.285052660217},
    {-39, 85, 9462156.717428, -4694777.271649, 0.000000000000, 1.285052660211},
    {-39, 170, 18924313.434857, -4694777.271649, 0.000000000000, 1.285052660226},
    {2, -170, -18924313.434857, 221194.077168, 0.000000000000, 1.000605465019},
    {2, -85, -9462156.717428, 221194.077168, 0.000000000000, 1.000605465008},
    {2, 0, 0.000000, 221194.077168, 0.000000000000, 1.000605465012},
    {2, 85, 9462156.717428, 221194.077168, 0.000000000000, 1.000605465008},
    {2, 170, 18924313.434857, 221194.077168, 0.000000000000, 1.000605465019},
    {43, -170, -18924313.434857, 5282821.824192, 0.000000000000, 1.365197076464},
    {43, -85, -9462156.717428, 5282821.824192, 0.000000000000, 1.365197076449},
    {43, 0, 0.000000, 5282821.824192, 0.000000000000, 1.365197076455},
    {43, 85, 9462156.717428, 5282821.824192, 0.000000000000, 1.365197076449},
    {43, 170, 18924313.434857, 5282821.824192, 0.000000000000, 1.365197076464},
    {84, -170, -18924313.434857, 18764656.231381, 0.000000000000, 9.535047704777},
    {84, -85, -9462156.717428, 18764656.231381, 0.000000000000, 9.535047704671},
    {84, 0, 0.000000, 18764656.231381, 0.000000000000, 9.535047704714},
    {84, 85, 9462156.717428, 18764656.231381, 0.000000000000, 9.535047704671},
    {84, 170, 18924313.434857, 18764656.231381, 0.000000000000, 9.535047704777}
};

// Variant A on WGS 84 with central meridian 150 E, either side of the
// antimeridian.
const ReferencePoint kPacific[] = {
    {-30, 120, -3339584.723798, -3482189.085409, 0.000000000000, 1.153733883241},
    {-30, 170, 2226389.815865, -3482189.085409, 0.000000000000, 1.153733883241},
    {0, 120, -3339584.723798, 0.000000, 0.000000000000, 1.000000000001},
    {0, 170, 2226389.815865, 0.000000, 0.000000000000, 1.000000000001},
    {30, 120, -3339584.723798, 3482189.085409, 0.000000000000, 1.153733883241},
    {30, 170, 2226389.815865, 3482189.085409, 0.000000000000, 1.153733883241},
    {-30, -175, 3896182.177765, -3482189.085409, 0.000000000000, 1.153733883241},
    {-30, -150, 6679169.447596, -3482189.085409, 0.000000000000, 1.153733883235},
    {0, -175, 3896182.177765, 0.000000, 0.000000000000, 1.000000000001},
    {0, -150, 6679169.447596, 0.000000, 0.000000000000, 0.999999999995},
    {30, -175, 3896182.177765, 3482189.085409, 0.000000000000, 1.153733883241},
    {30, -150, 6679169.447596, 3482189.085409, 0.000000000000, 1.153733883235}
};

// Parameters for variant A, method 9804: latitude and longitude of the natural origin, the scale
// factor there, and the offsets. Angles are decimal degrees and offsets metres.
std::vector<Param> paramsA(double lat0, double lon0, double k0, double fe, double fn)
{
    return {{8801, lat0, DEGREE}, {8802, lon0, DEGREE}, {8805, k0, UNITY}, {8806, fe, METRE},
            {8807, fn, METRE}};
}

// Parameters for variant B, method 9805. There is no scale factor and no latitude of origin; lat1
// fixes the scale instead. On an ellipsoid k0 = cos(lat1) / sqrt(1 - e² sin²(lat1)), which for 42
// degrees on Krassowsky's is about 0.74426.
std::vector<Param> paramsB(double lat1, double lon0, double fe, double fn)
{
    return {{8823, lat1, DEGREE}, {8802, lon0, DEGREE}, {8806, fe, METRE}, {8807, fn, METRE}};
}

TEST(Mercator, VariantAAgreesWithProjAndGuidanceNote)
{
    ProjectedCRSFixture f(9804, "Mercator (variant A)", BESSEL_1841,
                          paramsA(0, 110, 0.997, 3900000, 900000));
    auto p = f.create();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name(), "Mercator Variant A");
    // The table is symmetric about the equator, where the northing is the false northing: 5 N and
    // 5 S lie 551870.162 m on either side of 900000. The scale there is k0, 0.997, and it rises
    // above 1 by 5 degrees of latitude.
    checkAgainstReference(*p, kMakassar, true);

    // Guidance Note 7-2 example (Makassar / NEIEZ): the reverse latitude to
    // better than 1e-9 degrees.
    double e = 0.0;
    double n = 0.0;
    ASSERT_TRUE(p->forwardPosition(rad(-3), rad(120), e, n));
    // The published coordinates are rounded to 0.01 m, so the limit is a little over half of that.
    EXPECT_NEAR(e, 5009726.58, 0.006);
    EXPECT_NEAR(n, 569150.82, 0.006);
    double lat = 0.0;
    double lon = 0.0;
    // Starts from the unrounded e and n. A rounding error of 5 mm would already be about 4.5e-8
    // degrees, far beyond the limits below.
    ASSERT_TRUE(p->safeInverse(e, n, lat, lon));
    EXPECT_NEAR(deg(lat), -3.0, 1e-10);
    EXPECT_NEAR(deg(lon), 120.0, 1e-10);

    // Covers nearly the whole usable range: longitudes to 170 degrees on either side and latitudes
    // from 80 S to 84 N, where the scale reaches 9.535 and the inverse latitude is far from the
    // equator.
    ProjectedCRSFixture w(9804, "Mercator (variant A)", WGS84, paramsA(0, 0, 1, 0, 0));
    auto q = w.create();
    ASSERT_TRUE(q);
    checkAgainstReference(*q, kWorld, true);
}

TEST(Mercator, VariantBAgreesWithProjAndGuidanceNote)
{
    ProjectedCRSFixture f(9805, "Mercator (variant B)", KRASSOWSKY_1940, paramsB(42, 51, 0, 0));
    auto p = f.create();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name(), "Mercator Variant B");
    // The class's own number for variant B, not the EPSG code 9805.
    EXPECT_EQ(p->methodVariant(), 2);
    checkAgainstReference(*p, kCaspian, true);

    // Guidance Note 7-2 example (Pulkovo 1942 / Caspian Sea Mercator).
    double e = 0.0;
    double n = 0.0;
    ASSERT_TRUE(p->forwardPosition(rad(53), rad(53), e, n));
    EXPECT_NEAR(e, 165704.29, 0.006);
    EXPECT_NEAR(n, 5171848.07, 0.006);
    // The origin stays on the equator although the standard parallel is 42 N. The parallel sets
    // the scale and doesn't shift the northings, which still count from the equator.
    EXPECT_EQ(p->originLatitude(), 0.0);
}

TEST(Mercator, ScaleFactorIncludesK0)
{
    ProjectedCRSFixture a(9804, "Mercator (variant A)", BESSEL_1841,
                          paramsA(0, 110, 0.997, 3900000, 900000));
    auto pa = a.create();
    ASSERT_TRUE(pa);
    // Starts at 1 so that the zero convergence expected below has to be written by the call.
    double c = 1.0;
    double k = 0.0;
    // The arguments are a grid position, not a latitude and longitude. Northing 900000 is the
    // false northing and so the equator, where the scale equals k0.
    ASSERT_TRUE(pa->gridScaleAndConvergence(3900000.0, 900000.0, c, k));
    EXPECT_EQ(c, 0.0);
    EXPECT_NEAR(k, 0.997, 1e-15);  // on the equator
    // Both ends have the same northing, so the line follows the equator and the scale is 0.997
    // along its full 1000 km. Averaging over the line must leave that value unchanged.
    EXPECT_NEAR(pa->lineScaleFactor(3900000.0, 900000.0, 4900000.0, 900000.0), 0.997, 1e-15);

    // Variant B is true to scale on its standard parallel, of either sign,
    // and a negative standard parallel gives the same k0.
    for (double lat1 : {42.0, -42.0}) {
        // k0 depends on the cosine and the squared sine of the parallel, which are the same for 42
        // and -42, so both passes expect identical results.
        ProjectedCRSFixture b(9805, "Mercator (variant B)", KRASSOWSKY_1940,
                              paramsB(lat1, 51, 0, 0));
        auto pb = b.create();
        ASSERT_TRUE(pb);
        double e = 0.0;
        double n = 0.0;
        // Longitude 60 is 9 degrees from the central meridian at 51. The scale must be 1 here too,
        // because it doesn't vary along a parallel.
        ASSERT_TRUE(pb->safeForward(rad(42), rad(60), e, n, c, k));
        EXPECT_NEAR(k, 1.0, 1e-15);
        EXPECT_EQ(c, 0.0);
        ASSERT_TRUE(pb->safeForward(rad(-42), rad(60), e, n, c, k));
        EXPECT_NEAR(k, 1.0, 1e-15);
    }
}

TEST(Mercator, EquatorMeridianAndAntimeridian)
{
    // A central meridian at 150 E puts the antimeridian 30 degrees to the east, inside the area
    // covered by kPacific.
    ProjectedCRSFixture f(9804, "Mercator (variant A)", WGS84, paramsA(0, 150, 1, 0, 0));
    auto p = f.create();
    ASSERT_TRUE(p);
    double e = 0.0;
    double n = 0.0;
    ASSERT_TRUE(p->forwardPosition(0.0, rad(170), e, n));
    // An exact comparison: with a false northing of 0 the equator has to give 0 itself, not a
    // small remainder.
    EXPECT_EQ(n, 0.0);
    // The longitude is read from the projection, so the difference from the central meridian is
    // exactly zero and the easting can be compared without a tolerance.
    ASSERT_TRUE(p->forwardPosition(rad(40), p->originLongitude(), e, n));
    EXPECT_EQ(e, 0.0);
    // 175 W is 35 degrees east of 150 E, not 325 degrees west.
    checkAgainstReference(*p, kPacific, true);
}

TEST(Mercator, PolesAreRefused)
{
    ProjectedCRSFixture f(9804, "Mercator (variant A)", WGS84, paramsA(0, 0, 1, 0, 0));
    auto p = f.create();
    ASSERT_TRUE(p);
    // Values that a forward conversion would be unlikely to leave by chance; they show further
    // down whether a refused call wrote to its outputs.
    double e = 1.0;
    double n = 2.0;
    // The northing grows without limit towards both poles, so neither has a grid position. This
    // differs from the Lambert cone, where the pole at the apex can be projected.
    EXPECT_FALSE(p->forwardPosition(rad(90), 0.0, e, n));
    EXPECT_FALSE(p->forwardPosition(rad(-90), 0.0, e, n));
    // A refused conversion leaves the caller's variables as they were. The check comes after both
    // calls and so covers the two poles together.
    EXPECT_EQ(e, 1.0);
    EXPECT_EQ(n, 2.0);
    std::string reason;
    // A scale factor of 0 would collapse the whole grid onto the false origin and leave nothing to
    // invert, so it is refused at setup and not at the first conversion.
    ProjectedCRSFixture zero(9804, "Mercator (variant A)", WGS84, paramsA(0, 0, 0, 0, 0));
    EXPECT_FALSE(Domain::EPSG::createProjection(&zero.projected, reason));
    EXPECT_EQ(reason, "Test projected CRS\n\nScale factor at natural origin must be positive");
}

}  // namespace
