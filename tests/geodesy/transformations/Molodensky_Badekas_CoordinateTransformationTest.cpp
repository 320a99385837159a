/*
 * Runs a ten-parameter transformation, with rotations about a given point, under several method
 * codes and compares the results with PROJ and the printed example. The fixture holds a geographic
 * and a geocentric CRS on each of two datums, and its operation helper builds the same parameter
 * set for whichever pair and method a test asks for. The tests cover the agreement of the two
 * rotation conventions and the reversal, which has to be exact even for large rotations.
 */
#include "geodesy/transformations/Molodensky_Badekas_CoordinateTransformation.h"

#include "geodesy/support/TransformationTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace TransformationTest;

// La Canoa to REGVEN (1): the Molodensky-Badekas example of the EPSG
// guidance (coordinate frame).
class MolodenskyBadekasTest : public testing::Test {
protected:
    // The geographic and geocentric CRSs share their datums, so the same parameters can be tested
    // on X, Y, Z directly and by way of the ellipsoids.
    MolodenskyBadekasTest()
    {
        Datum* laCanoaDatum = store.geodeticDatum("La Canoa", INTERNATIONAL_1924);
        Datum* regvenDatum = store.geodeticDatum("REGVEN", GRS80);
        laCanoa = store.geographicCRS(4247, "La Canoa", laCanoaDatum);
        regven = store.geographicCRS(4189, "REGVEN", regvenDatum);
        laCanoaGeocentric = store.geocentricCRS(9001, "La Canoa geocentric", laCanoaDatum);
        regvenGeocentric = store.geocentricCRS(4962, "REGVEN geocentric", regvenDatum);
    }

    // Rotations as the coordinate-frame example gives them; sign -1 gives
    // the position-vector equivalent.
    CoordOp* operation(int method, CoordRefSys* source, CoordRefSys* target, double sign = 1.0,
                       double rotationScale = 1.0)
    {
        // sign and rotationScale touch only the three arc-second values. With sign -1 the first
        // becomes +5.266, and with rotationScale 0 all three vanish while the shifts, the scale
        // and the rotation point stay.
        return store.operation(1771, "La Canoa to REGVEN (1)", method, "Molodensky-Badekas",
                               source, target,
                               {{8605, -270.933, METRE},
                                {8606, 115.599, METRE},
                                {8607, -360.226, METRE},
                                {8608, sign * rotationScale * -5.266, ARC_SECOND},
                                {8609, sign * rotationScale * -1.238, ARC_SECOND},
                                {8610, sign * rotationScale * 2.381, ARC_SECOND},
                                {8611, -5.109, PPM},
                                {8617, 2464351.59, METRE},
                                {8618, -5783466.61, METRE},
                                {8667, 974809.81, METRE}});
    }

    EntityStore store;
    CoordRefSys* laCanoa = nullptr;
    CoordRefSys* regven = nullptr;
    CoordRefSys* laCanoaGeocentric = nullptr;
    CoordRefSys* regvenGeocentric = nullptr;
};

// Traced for X: the point lies 86057.37, 33554.35 and 80081.30 m from the rotation point. The
// rotations add 0.387 + 0.481 m, the scale of -5.109 ppm takes off 0.440 m, and the translation is
// -270.933 m, so 2550408.96 becomes about 2550138.455.
const Geocentric kLaCanoaPoint{2550408.96, -5749912.26, 1054891.11};
// PROJ: molobadekas +convention=coordinate_frame with the example's values.
const Geocentric kRegvenPoint{2550138.455308, -5749799.870308, 1054530.814999};
// 9°35'00.386"N 66°04'48.091"W, 201.46 m and PROJ's result on GRS 1980.
const Geographic kLaCanoaGeographic{dms(9, 35, 0.386), -dms(66, 4, 48.091), 201.46};
const Geographic kRegvenGeographic{9.580277980071, -66.081862604751, 180.514056806453};

TEST_F(MolodenskyBadekasTest, GuidanceExample)
{
    // The sign goes with the convention of the method code: coordinate-frame codes take the
    // rotations as given, position-vector codes take them negated. All six cases must therefore
    // reach the same point.
    struct Case {
        const char* what;
        int method;
        double sign;
    };
    const Case cases[] = {{"CF geocentric domain", 1034, 1.0},
                          {"CF geog3D domain", 1039, 1.0},
                          {"CF geog2D domain", 9636, 1.0},
                          {"PV geocentric domain", 1061, -1.0},
                          {"PV geog3D domain", 1062, -1.0},
                          {"PV geog2D domain", 1063, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The CRSs at the two ends decide which coordinates are used, not the domain in the
        // method's name: each code is run here between geocentric CRSs and below between
        // geographic ones.
        auto geocentric =
            create(operation(c.method, laCanoaGeocentric, regvenGeocentric, c.sign), false);
        ASSERT_TRUE(geocentric);
        Geocentric out{};
        ASSERT_TRUE(transformGeocentric(*geocentric, kLaCanoaPoint, out));
        expectGeocentricNear(out, kRegvenPoint);
        // As printed: 2550138.46, -5749799.87, 1054530.82.
        expectGeocentricNear(out, {2550138.46, -5749799.87, 1054530.82}, 0.0055);

        // Here the point passes from the International 1924 ellipsoid to X, Y, Z and back to
        // angles on GRS 1980, which is why the height changes from 201.46 to about 180.51 m.
        auto geographic = create(operation(c.method, laCanoa, regven, c.sign), false);
        ASSERT_TRUE(geographic);
        Geographic g{};
        ASSERT_TRUE(transformGeographic(*geographic, kLaCanoaGeographic, g));
        expectGeographicNear(g, kRegvenGeographic);
    }
}

TEST_F(MolodenskyBadekasTest, ConventionsAgreeWithoutRotation)
{
    // The conventions differ only in the sign of the rotations. With rotationScale 0 there is
    // nothing left to differ, so both methods take the same sign argument and must still agree.
    auto cf = create(operation(9636, laCanoaGeocentric, regvenGeocentric, 1.0, 0.0), false);
    auto pv = create(operation(1063, laCanoaGeocentric, regvenGeocentric, 1.0, 0.0), false);
    ASSERT_TRUE(cf && pv);
    Geocentric a{};
    Geocentric b{};
    ASSERT_TRUE(transformGeocentric(*cf, kLaCanoaPoint, a));
    ASSERT_TRUE(transformGeocentric(*pv, kLaCanoaPoint, b));
    expectGeocentricNear(a, b, 1e-9);
}

TEST_F(MolodenskyBadekasTest, ReversalIsTheExactInverse)
{
    // Large rotations make the approximate inverse visibly wrong; the exact
    // one still returns the point.
    for (double scale : {1.0, 1000.0}) {
        // At scale 1000 the first rotation is -5266 arc-seconds, about 1.46 degrees or 0.0255
        // radians. Merely negating it would leave an error near its square times the 80 km offset,
        // some 52 m, far above the 1e-6 m allowed below.
        SCOPED_TRACE(scale);
        auto forward =
            create(operation(1034, laCanoaGeocentric, regvenGeocentric, 1.0, scale), false);
        auto reversed =
            create(operation(1034, laCanoaGeocentric, regvenGeocentric, 1.0, scale), true);
        ASSERT_TRUE(forward && reversed);
        Geocentric there{};
        ASSERT_TRUE(transformGeocentric(*forward, kLaCanoaPoint, there));
        // Every reversed point uses the same inverse.
        for (int i = 0; i < 3; ++i) {
            Geocentric back{};
            ASSERT_TRUE(transformGeocentric(*reversed, there, back));
            expectGeocentricNear(back, kLaCanoaPoint, 1e-6);
        }
    }

    // The operation still runs from La Canoa to REGVEN; the flag makes it accept a REGVEN point
    // and return a La Canoa one.
    auto geographic = create(operation(9636, laCanoa, regven), true);
    ASSERT_TRUE(geographic);
    Geographic back{};
    ASSERT_TRUE(transformGeographic(*geographic, kRegvenGeographic, back));
    expectGeographicNear(back, kLaCanoaGeographic, kDegreeTolerance, 1e-4);
}

}  // namespace
