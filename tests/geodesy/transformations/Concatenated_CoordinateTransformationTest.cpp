/*
 * Exercises a chain of coordinate operations run as one transformation, forward and reversed. The
 * fixture holds three geographic CRSs and builds a two-step Helmert chain between them. Tests
 * assemble operations in the store, turn them into transformation objects through create, or read
 * the error text through refusal, and then send points through the result. Forward, the output of
 * one step is the input of the next; reversed, the steps run from last to first, each in the
 * opposite direction. The later tests cover chains that cannot be built, that refuse points, or
 * whose steps need a coordinate epoch.
 */
#include "geodesy/transformations/Concatenated_CoordinateTransformation.h"

#include "geodesy/support/TransformationTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace TransformationTest;

// GoogleTest constructs a new fixture for each test, so operation codes such as 1 and 2 can be
// reused, and a test may damage an entity, as with the null prime meridian below, without
// affecting the others.
class ConcatenatedTest : public testing::Test {
protected:
    ConcatenatedTest()
    {
        ed50 = store.geographicCRS(4230, "ED50", store.geodeticDatum("ED50", INTERNATIONAL_1924));
        wgs84 = store.geographicCRS(4326, "WGS 84", store.geodeticDatum("WGS 84", WGS84));
        pulkovo = store.geographicCRS(4284, "Pulkovo 1942",
                                      store.geodeticDatum("Pulkovo 1942", KRASSOWSKY));
    }

    // Ties seven plain numbers to the parameter codes 8605 to 8611 in argument order. Each value
    // keeps the unit it is written in, and the unit code travels with it, so -1.2 for the last
    // argument is stored as -1.2 ppm and not as -1.2e-6.
    std::vector<Param> helmert(double tx, double ty, double tz, double rx, double ry, double rz,
                               double ds) const
    {
        return {{8605, tx, METRE},      {8606, ty, METRE},      {8607, tz, METRE},
                {8608, rx, ARC_SECOND}, {8609, ry, ARC_SECOND}, {8610, rz, ARC_SECOND},
                {8611, ds, PPM}};
    }

    // ED50 to WGS 84 by position vector, then WGS 84 to Pulkovo 1942 by
    // coordinate frame rotation.
    CoordOp* helmertChain()
    {
        CoordOp* first = store.operation(1311, "ED50 to WGS 84 (18)", 9606,
                                         "Position Vector transformation (geog2D domain)", ed50,
                                         wgs84, helmert(-89.5, -93.8, -123.1, 0, 0, -0.156, -1.2));
        CoordOp* second = store.operation(
            15865, "WGS 84 to Pulkovo 1942", 9607, "Coordinate Frame rotation (geog2D domain)",
            wgs84, pulkovo, helmert(-23.92, 141.27, 80.9, 0, -0.35, -0.82, 0.12));
        // The list is in forward order: the first step ends at WGS 84, where the second begins,
        // and the outer ends match those given for the whole chain.
        return store.concatenated(8888, "ED50 to Pulkovo 1942 via WGS 84", ed50, pulkovo,
                                  {first, second});
    }

    // Hands out raw pointers that no test deletes. As a fixture member it outlives the
    // transformation objects, which are locals of a test body.
    EntityStore store;
    CoordRefSys* ed50 = nullptr;
    CoordRefSys* wgs84 = nullptr;
    CoordRefSys* pulkovo = nullptr;
};

// Against PROJ:
//   cct +proj=pipeline +step +proj=cart +ellps=intl
//       +step +proj=helmert +x=-89.5 +y=-93.8 +z=-123.1 +rz=-0.156 +s=-1.2
//             +convention=position_vector
//       +step +proj=helmert +x=-23.92 +y=141.27 +z=80.9 +ry=-0.35 +rz=-0.82 +s=0.12
//             +convention=coordinate_frame
//       +step +inv +proj=cart +ellps=krass
// and, reversed, the same with every parameter negated, the steps in the
// opposite order and the ellipsoids exchanged (what the reversed chain
// computes: each Helmert's approximate inverse).
TEST_F(ConcatenatedTest, HelmertChainMatchesPROJ)
{
    // The third point differs from the first because negating the parameters only approximates the
    // inverse. In the first case the latitude comes back as 56.999999995694 instead of 57, and the
    // height as about 0.08 mm instead of 0.
    struct Case {
        Geographic ed50;
        Geographic pulkovo;
        Geographic ed50Again;
    };
    const Case cases[] = {
        {{57.0, 2.0, 0.0},
         {56.999765302186, 2.001025009588, -26.231740024872},
         {56.999999995694, 1.999999997499, 0.000083426014}},
        {{61.5, -1.25, 50.0},
         {61.499915755502, -1.248966994560, 21.813891662285},
         {61.499999995656, -1.250000002460, 50.000047140755}},
    };
    auto forward = create(helmertChain(), false);
    auto reversed = create(helmertChain(), true);
    ASSERT_TRUE(forward && reversed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ed50.lat);
        Geographic out{};
        ASSERT_TRUE(transformGeographic(*forward, c.ed50, out));
        expectGeographicNear(out, c.pulkovo);
        Geographic back{};
        // Starts from the tabulated Pulkovo point and not from out, so a small forward deviation
        // cannot leak into the check of the reversed chain.
        ASSERT_TRUE(transformGeographic(*reversed, c.pulkovo, back));
        expectGeographicNear(back, c.ed50Again);
    }
}

TEST_F(ConcatenatedTest, StepStoredTheOtherWayRunsInItsOwnDirection)
{
    // The second step stored from Pulkovo 1942 to WGS 84 with the negated
    // parameters: chained from ED50 it must run reversed and give the same
    // points as the chain stored forward.
    CoordOp* first = store.operation(1311, "ED50 to WGS 84 (18)", 9606,
                                     "Position Vector transformation (geog2D domain)", ed50, wgs84,
                                     helmert(-89.5, -93.8, -123.1, 0, 0, -0.156, -1.2));
    CoordOp* stored = store.operation(15866, "Pulkovo 1942 to WGS 84", 9607,
                                      "Coordinate Frame rotation (geog2D domain)", pulkovo, wgs84,
                                      helmert(23.92, -141.27, -80.9, 0, 0.35, 0.82, -0.12));
    // Both steps have WGS 84 as their stored target. The list carries no direction of its own, so
    // the CRSs at the ends of a step are what shows that the second one has to be turned round.
    CoordOp* mixed = store.concatenated(8889, "ED50 to Pulkovo 1942, second step stored reversed",
                                        ed50, pulkovo, {first, stored});
    auto reference = create(helmertChain(), false);
    auto forward = create(mixed, false);
    auto reversed = create(mixed, true);
    ASSERT_TRUE(reference && forward && reversed);
    Geographic expected{};
    ASSERT_TRUE(transformGeographic(*reference, {57.0, 2.0, 0.0}, expected));
    Geographic out{};
    ASSERT_TRUE(transformGeographic(*forward, {57.0, 2.0, 0.0}, out));
    expectGeographicNear(out, expected);
    Geographic back{};
    ASSERT_TRUE(transformGeographic(*reversed, expected, back));
    // The same figures as in the first PROJ case. Here the second operation runs as stored and
    // only the first is turned round, yet the approximation error of the round trip must not
    // change.
    expectGeographicNear(back, {56.999999995694, 1.999999997499, 0.000083426014});
}

TEST_F(ConcatenatedTest, ReversedRunsTheStepsBackwards)
{
    // Dropping the height and then adding a geoid height does not commute.
    CoordOp* drop = store.operation(1, "Drop height", 9659, "Geographic3D to 2D conversion",
                                    ed50, ed50, {});
    CoordOp* add = store.operation(2, "Add geoid height", 9618,
                                   "Geographic2D with Height Offsets", ed50, wgs84,
                                   {{8601, 0, ARC_SECOND}, {8602, 0, ARC_SECOND},
                                    {8604, 10, METRE}});
    CoordOp* chain = store.concatenated(3, "Chain", ed50, wgs84, {drop, add});
    auto forward = create(chain, false);
    auto reversed = create(chain, true);
    ASSERT_TRUE(forward && reversed);
    // Forward, the height goes from 5 to 0 and then to 0 + 10 = 10.
    Geographic out{};
    ASSERT_TRUE(transformGeographic(*forward, {50, 5, 5}, out));
    EXPECT_EQ(out.h, 10.0);
    ASSERT_TRUE(transformGeographic(*reversed, {50, 5, 5}, out));
    // Backwards, the offset is taken off first, 5 - 10 = -5, and the drop then gives 0. Keeping
    // the stored order would leave 0 - 10 = -10 instead.
    EXPECT_EQ(out.h, 0.0);
}

TEST_F(ConcatenatedTest, UnsupportedStepIsNamed)
{
    // Method 9603 is supported and has its three values, so building gets past this step and the
    // refusal can only come from the second.
    CoordOp* first = store.operation(1, "First", 9603, "Geocentric translations", ed50, wgs84,
                                     {{8605, 1, METRE}, {8606, 2, METRE}, {8607, 3, METRE}});
    CoordOp* second = store.operation(2, "Second", 1033,
                                      "Position Vector transformation (geocentric domain)",
                                      wgs84, pulkovo, helmert(1, 2, 3, 0, 0, 0, 0));
    CoordOp* chain = store.concatenated(3, "Chain", ed50, pulkovo, {first, second});
    // Steps are numbered from 1. The chain puts its own line in front and passes on the refusal
    // text of the step unchanged.
    EXPECT_EQ(refusal(chain),
              "Unable to create step 2 for concatenated operation Chain\n\n"
              "Position Vector transformation (geocentric domain)\n\n"
              "Method not supported - contact ZELK");

    // The object itself keeps the first step until it is discarded.
    Domain::EPSG::Concatenated_CoordinateTransformation direct(chain, false, "");
    // The constructor alone builds the steps and records the error; no loading call is needed
    // before asking for it.
    EXPECT_TRUE(direct.hasError());
    EXPECT_EQ(direct.stepCount(), 1u);
}

TEST_F(ConcatenatedTest, NoStepsRefusesEveryPoint)
{
    // An empty chain can be created without error, but it does not act as an identity: the failure
    // shows only when a point is sent through.
    auto t = create(store.concatenated(4, "Empty", ed50, wgs84, {}), false);
    ASSERT_TRUE(t);
    Geographic out{};
    EXPECT_FALSE(transformGeographic(*t, {50, 5, 0}, out));
}

TEST_F(ConcatenatedTest, FailingStepStopsTheChain)
{
    Datum* noMeridian = store.geodeticDatum("No meridian", WGS84);
    // The broken CRS is the target of the first step and the source of the second. Creation still
    // succeeds, so the missing meridian comes to light only while a point is transformed.
    noMeridian->primeMeridian = nullptr;
    CoordRefSys* broken = store.geographicCRS(9000, "Broken", noMeridian);
    CoordOp* first = store.operation(1, "Rotate", 9601, "Longitude rotation", ed50, broken,
                                     {{8602, 1.0, DEGREE}});
    CoordOp* second = store.operation(2, "Shift", 9603, "Geocentric translations", broken,
                                      wgs84,
                                      {{8605, 1, METRE}, {8606, 2, METRE}, {8607, 3, METRE}});
    auto t = create(store.concatenated(3, "Chain", ed50, wgs84, {first, second}), false);
    ASSERT_TRUE(t);
    // Seeded with values that differ from the input point, so that a partial result written before
    // the failure would be noticed.
    Geographic out{1, 2, 3};
    EXPECT_FALSE(transformGeographic(*t, {50, 5, 0}, out));
    EXPECT_EQ(out.lat, 1.0);  // nothing written by the guarded call
}

TEST_F(ConcatenatedTest, CoordinateEpochReachesTheSteps)
{
    CoordRefSys* itrf = store.geocentricCRS(5332, "ITRF2008", store.geodeticDatum("ITRF", GRS80));
    CoordRefSys* gda = store.geocentricCRS(4938, "GDA94", store.geodeticDatum("GDA94", GRS80));
    std::vector<Param> params = helmert(0.1, 0.2, 0.3, 0, 0, 0, 0);
    // Adds the seven rates to the seven Helmert values: 1040 to 1042 get 1 mm a year, 1043 to 1046
    // stay zero. With 1047 below, that makes the 15 values the method requires.
    for (int code = 1040; code <= 1046; ++code)
        params.push_back({code, code <= 1042 ? 1.0 : 0.0, MM_PER_YEAR});
    // The rates count from this epoch, so 2010.0 gives 10 years and 10 * 0.001 = 0.01 m, turning
    // the 0.1 m shift in X into 0.11 m.
    params.push_back({1047, 2000.0, YEAR});
    CoordOp* td = store.operation(1, "Moving", 1056, "Time-dependent Coordinate Frame rotation",
                                  itrf, gda, params);
    auto t = create(store.concatenated(2, "Chain", itrf, gda, {td}), false);
    ASSERT_TRUE(t);
    const Geocentric p{-3789470.710, 4841770.404, -1690893.952};
    Geocentric out{};
    // Without an epoch the point is refused; the chain does not quietly fall back on the year
    // 2000.
    EXPECT_FALSE(transformGeocentric(*t, p, out));
    EXPECT_NE(t->errorText().find("No coordinate epoch given"), std::string::npos);

    t->clearError();
    // Set on the chain only. The test has no access to the inner step, so the second run succeeds
    // only if the chain hands the year on.
    t->setCoordinateEpochYear(2010.0);
    ASSERT_TRUE(transformGeocentric(*t, p, out));
    // 0.1 m plus 1 mm a year for ten years on each axis.
    expectGeocentricNear(out, {p.x + 0.11, p.y + 0.21, p.z + 0.31}, 1e-9);
}

TEST_F(ConcatenatedTest, CycleEndsWithAnError)
{
    CoordOp* cycle = store.concatenated(5, "Cycle", ed50, wgs84, {});
    // The operation has to exist before it can be listed as its own step, which is why the chain
    // is created empty and extended afterwards.
    cycle->steps.push_back(cycle);
    const std::string text = refusal(cycle);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The depth message is looked for anywhere, since it comes from a deeper level.
    EXPECT_EQ(text.rfind("Unable to create step 1 for concatenated operation Cycle\n\n", 0), 0u);
    EXPECT_NE(text.find("nested more than 8 deep"), std::string::npos);
}

}  // namespace
