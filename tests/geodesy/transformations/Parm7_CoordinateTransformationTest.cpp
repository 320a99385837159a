/*
 * Tests the seven-parameter Helmert transformation in its position vector and coordinate frame
 * conventions. The fixture builds WGS 72 and WGS 84 as geographic and geocentric systems on shared
 * datums, so one set of parameters can be run directly on X, Y, Z or by way of latitude, longitude
 * and height. The tests compare results with published and PROJ values, then the two conventions
 * with each other, then a forward run with its reversal.
 */
#include "geodesy/transformations/Parm7_CoordinateTransformation.h"

#include "geodesy/support/TransformationTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace TransformationTest;

// WGS 72 to WGS 84: the Helmert example of the EPSG guidance, tZ = 4.5 m,
// rZ = 0.554" (position vector; -0.554" coordinate frame), dS = 0.219 ppm.
class HelmertTest : public testing::Test {
protected:
    HelmertTest()
    {
        wgs72Datum = store.geodeticDatum("WGS 72", WGS72);
        wgs84Datum = store.geodeticDatum("WGS 84", WGS84);
        wgs72 = store.geographicCRS(4322, "WGS 72", wgs72Datum);
        wgs84 = store.geographicCRS(4326, "WGS 84", wgs84Datum);
        wgs72Geocentric = store.geocentricCRS(4984, "WGS 72 geocentric", wgs72Datum);
        wgs84Geocentric = store.geocentricCRS(4978, "WGS 84 geocentric", wgs84Datum);
    }

    // Rotations are in arc-seconds and are passed on unchanged, so the caller must choose the
    // signs that suit the method's convention. Translation and scale are the same for both
    // conventions.
    CoordOp* helmert(int method, double rx, double ry, double rz, CoordRefSys* source,
                     CoordRefSys* target)
    {
        return store.operation(1238, "WGS 72 to WGS 84 (2)", method, "Helmert", source, target,
                               {{8605, 0.0, METRE},
                                {8606, 0.0, METRE},
                                {8607, 4.5, METRE},
                                {8608, rx, ARC_SECOND},
                                {8609, ry, ARC_SECOND},
                                {8610, rz, ARC_SECOND},
                                {8611, 0.219, PPM}});
    }

    EntityStore store;
    Datum* wgs72Datum = nullptr;
    Datum* wgs84Datum = nullptr;
    CoordRefSys* wgs72 = nullptr;
    CoordRefSys* wgs84 = nullptr;
    CoordRefSys* wgs72Geocentric = nullptr;
    CoordRefSys* wgs84Geocentric = nullptr;
};

// The same place as 55°N 4°E at height 0 on WGS 72, given to the centimetre, so the geocentric and
// geographic checks below describe one point.
const Geocentric kWGS72Point{3657660.66, 255768.55, 5201382.11};
// PROJ: helmert +z=4.5 +rz=0.554 +s=0.219 +convention=position_vector.
const Geocentric kWGS84Point{3657660.774067, 255778.430008, 5201387.749103};
// PROJ: the same between cart of WGS 72 (55°N 4°E, 0 m) and WGS 84.
const Geographic kWGS84Geographic{55.000024884748, 4.000153888889, 3.217787247151};

TEST_F(HelmertTest, GuidanceExampleInBothConventions)
{
    struct Case {
        const char* what;
        int method;
        double rz;
    };
    const Case cases[] = {{"position vector, geog2D", 9606, 0.554},
                          {"position vector, geog3D", 1037, 0.554},
                          {"coordinate frame, geog2D", 9607, -0.554},
                          {"coordinate frame, geog3D", 1038, -0.554}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto geocentric = create(helmert(c.method, 0, 0, c.rz, wgs72Geocentric, wgs84Geocentric),
                                 false);
        ASSERT_TRUE(geocentric);
        Geocentric out{};
        ASSERT_TRUE(transformGeocentric(*geocentric, kWGS72Point, out));
        // Traced for X: the scale adds 0.219e-6 x 3657660.66 = 0.801 m and the rotation takes away
        // 2.686e-6 rad x 255768.55 = 0.687 m, which leaves +0.114 m and gives 3657660.774.
        expectGeocentricNear(out, kWGS84Point);
        // As printed, to the centimetre; the printed X (3657660.78) is 6 mm
        // from the formula's 3657660.774.
        EXPECT_NEAR(out.x, 3657660.78, 0.0065);
        EXPECT_NEAR(out.y, 255778.43, 0.005);
        EXPECT_NEAR(out.z, 5201387.75, 0.005);

        auto geographic = create(helmert(c.method, 0, 0, c.rz, wgs72, wgs84), false);
        ASSERT_TRUE(geographic);
        Geographic g{};
        ASSERT_TRUE(transformGeographic(*geographic, {55.0, 4.0, 0.0}, g));
        // The expected height is 3.218 m for all four methods, the geog2D ones included: the input
        // height of 0 belongs to the WGS 72 ellipsoid and the result to the WGS 84 one.
        expectGeographicNear(g, kWGS84Geographic);
    }
}

TEST_F(HelmertTest, ConventionsDifferOnlyInTheRotationSense)
{
    const Geocentric p{3657660.66, 255768.55, 5201382.11};
    Geocentric pv{};
    Geocentric cf{};
    // Without rotations both conventions agree.
    auto pv0 = create(helmert(9606, 0, 0, 0, wgs72Geocentric, wgs84Geocentric), false);
    auto cf0 = create(helmert(9607, 0, 0, 0, wgs72Geocentric, wgs84Geocentric), false);
    ASSERT_TRUE(pv0 && cf0);
    ASSERT_TRUE(transformGeocentric(*pv0, p, pv));
    ASSERT_TRUE(transformGeocentric(*cf0, p, cf));
    expectGeocentricNear(pv, cf, 1e-9);

    // With rotations the same values turn the other way.
    auto pvr = create(helmert(9606, 1.5, -2.5, 3.5, wgs72Geocentric, wgs84Geocentric), false);
    auto cfr = create(helmert(9607, 1.5, -2.5, 3.5, wgs72Geocentric, wgs84Geocentric), false);
    auto cfm = create(helmert(9607, -1.5, 2.5, -3.5, wgs72Geocentric, wgs84Geocentric), false);
    ASSERT_TRUE(pvr && cfr && cfm);
    Geocentric opposite{};
    ASSERT_TRUE(transformGeocentric(*pvr, p, pv));
    ASSERT_TRUE(transformGeocentric(*cfr, p, cf));
    ASSERT_TRUE(transformGeocentric(*cfm, p, opposite));
    // Coordinate frame with all three signs turned must equal position vector with the original
    // signs; this shows that the methods differ in nothing but the sense of rotation.
    expectGeocentricNear(pv, opposite, 1e-9);
    // The gap is twice the rotation effect. On X that is 2 x (4.34 + 63.04) = about 135 m, and
    // over the three axes about 276 m, so 100 is passed clearly only if the rotations really
    // oppose each other.
    EXPECT_GT(std::fabs(pv.x - cf.x) + std::fabs(pv.y - cf.y) + std::fabs(pv.z - cf.z), 100.0);
}

TEST_F(HelmertTest, ReversalIsTheApproximateInverse)
{
    auto forward = create(helmert(9606, 0.3, -0.4, 0.554, wgs72Geocentric, wgs84Geocentric),
                          false);
    auto reversed = create(helmert(9606, 0.3, -0.4, 0.554, wgs72Geocentric, wgs84Geocentric),
                           true);
    ASSERT_TRUE(forward && reversed);
    Geocentric there{};
    Geocentric back{};
    ASSERT_TRUE(transformGeocentric(*forward, kWGS72Point, there));
    ASSERT_TRUE(transformGeocentric(*reversed, there, back));
    // The negated parameters return the point to well within a millimetre,
    // but not exactly.
    expectGeocentricNear(back, kWGS72Point, 1e-3);
    // Negating the parameters leaves second-order terms. For example, rZ squared is about 7.2e-12,
    // and times 3.66e6 m that is some 0.03 mm. An exact matrix inverse would fail this lower
    // bound, so the test pins the approximate method as well as its accuracy.
    EXPECT_GT(std::fabs(back.x - kWGS72Point.x) + std::fabs(back.y - kWGS72Point.y)
                  + std::fabs(back.z - kWGS72Point.z),
              1e-9);
}

}  // namespace
