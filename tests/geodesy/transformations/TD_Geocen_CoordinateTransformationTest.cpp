/*
 * Tests a Helmert transformation whose seven parameters change linearly with time. The fixture
 * builds the ITRF2008 to GDA94 operation in either rotation convention, with or without rates. A
 * test creates the transformation, sets the coordinate epoch and then transforms geocentric
 * points; without the epoch the points are refused. The results are compared with published
 * values, with a plain Helmert and with the reversed operation.
 */
#include "geodesy/transformations/TD_Geocen_CoordinateTransformation.h"

#include "geodesy/support/TransformationTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace TransformationTest;

// ITRF2008 to GDA94 (1): the time-dependent coordinate frame example of the
// EPSG guidance, at epoch 2013.90.
class TimeDependentHelmertTest : public testing::Test {
protected:
    // Both systems are geocentric and use GRS80, so the shifts seen in the tests come from the
    // parameters alone, with no change of ellipsoid mixed in.
    TimeDependentHelmertTest()
    {
        itrf = store.geocentricCRS(5332, "ITRF2008", store.geodeticDatum("ITRF2008", GRS80));
        gda94 = store.geocentricCRS(4938, "GDA94", store.geodeticDatum("GDA94", GRS80));
    }

    // Rotations and their rates as the coordinate-frame example gives them;
    // sign -1 gives the position-vector equivalent; withRates false zeroes
    // the rates.
    CoordOp* operation(int method, double sign = 1.0, bool withRates = true)
    {
        // r scales the seven rates and leaves the values at the reference epoch and the epoch
        // itself (1047) alone. The sign touches rotations and rotation rates only, because
        // translations and scale do not depend on the convention.
        const double r = withRates ? 1.0 : 0.0;
        return store.operation(6276, "ITRF2008 to GDA94 (1)", method,
                               "Time-dependent Helmert", itrf, gda94,
                               {{8605, -84.68, MILLIMETRE},
                                {8606, -19.42, MILLIMETRE},
                                {8607, 32.01, MILLIMETRE},
                                {8608, sign * -0.4254, MAS},
                                {8609, sign * 2.2578, MAS},
                                {8610, sign * 2.4015, MAS},
                                {8611, 9.71, PPB},
                                {1040, r * 1.42, MM_PER_YEAR},
                                {1041, r * 1.34, MM_PER_YEAR},
                                {1042, r * 0.90, MM_PER_YEAR},
                                {1043, r * sign * 1.5461, MAS_PER_YEAR},
                                {1044, r * sign * 1.1820, MAS_PER_YEAR},
                                {1045, r * sign * 1.1551, MAS_PER_YEAR},
                                {1046, r * 0.109, PPB_PER_YEAR},
                                {1047, 1994.0, YEAR}});
    }

    EntityStore store;
    CoordRefSys* itrf = nullptr;
    CoordRefSys* gda94 = nullptr;
};

const Geocentric kITRF2008{-3789470.710, 4841770.404, -1690893.952};
// PROJ: helmert with the example's rates, +t_epoch=1994 at 2013.9.
const Geocentric kGDA94{-3789470.004158, 4841770.686453, -1690895.108021};

TEST_F(TimeDependentHelmertTest, GuidanceExampleInBothConventions)
{
    // Three method codes per convention. The position vector ones get the rotations with opposite
    // signs, so all six must arrive at the same point.
    const std::pair<int, double> methods[] = {{1056, 1.0}, {1057, 1.0}, {1058, 1.0},
                                              {1053, -1.0}, {1054, -1.0}, {1055, -1.0}};
    for (const auto& [method, sign] : methods) {
        SCOPED_TRACE(method);
        auto t = create(operation(method, sign), false);
        ASSERT_TRUE(t);
        t->setCoordinateEpochYear(2013.9);
        Geocentric out{};
        ASSERT_TRUE(transformGeocentric(*t, kITRF2008, out));
        // Traced for X in the coordinate frame convention: rZ x Y adds 0.596 m, -rY x Z adds 0.211
        // m, the scale takes away 0.045 m and tX 0.056 m, together about +0.706 m.
        expectGeocentricNear(out, kGDA94);
        // As printed, to the millimetre.
        expectGeocentricNear(out, {-3789470.004, 4841770.686, -1690895.108}, 0.0005);
    }
}

TEST_F(TimeDependentHelmertTest, ParametersMovedToTheEpoch)
{
    auto t = create(operation(1056), false);
    ASSERT_TRUE(t);
    t->setCoordinateEpochYear(2013.9);
    auto* td = dynamic_cast<Domain::EPSG::TD_Geocen_CoordinateTransformation*>(t.get());
    ASSERT_NE(td, nullptr);
    const Domain::EPSG::HelmertParameters p = td->parametersAtEpoch();
    // The guidance's values at 2013.90.
    EXPECT_NEAR(p.tX, -0.05642, 1e-5);
    EXPECT_NEAR(p.tY, 0.00725, 1e-5);
    EXPECT_NEAR(p.tZ, 0.04992, 1e-5);
    // One milliarc-second in radians: pi / (180 x 3600 x 1000). The rotations are returned in
    // radians and the scale difference as a plain ratio, 11.8791e-9 for 11.8791 ppb.
    const double mas = PI_EPSG / 648000000.0;
    EXPECT_NEAR(p.rX, 30.34199 * mas, 1e-4 * mas);
    EXPECT_NEAR(p.rY, 25.7796 * mas, 1e-4 * mas);
    EXPECT_NEAR(p.rZ, 25.3880 * mas, 1e-4 * mas);
    EXPECT_NEAR(p.dS, 11.8791e-9, 1e-13);
}

TEST_F(TimeDependentHelmertTest, NoEpochNoResult)
{
    auto t = create(operation(1056), false);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->hasCoordinateEpoch());
    // Recognisable values, to show that a refused point leaves the caller's result as it was.
    Geocentric out{1.0, 2.0, 3.0};
    EXPECT_FALSE(transformGeocentric(*t, kITRF2008, out));
    EXPECT_EQ(out.x, 1.0);
    EXPECT_TRUE(t->hasError());
    EXPECT_EQ(t->errorText(), "ITRF2008 to GDA94 (1)\n\nNo coordinate epoch given for this "
                              "time-dependent transformation");

    // Once the caller gives one, points go through.
    t->clearError();
    t->setCoordinateEpochYear(2013.9);
    ASSERT_TRUE(transformGeocentric(*t, kITRF2008, out));
    expectGeocentricNear(out, kGDA94);
    EXPECT_FALSE(t->hasError());
}

TEST_F(TimeDependentHelmertTest, ZeroRatesGiveTheHelmertResult)
{
    auto td = create(operation(1056, 1.0, false), false);
    ASSERT_TRUE(td);
    // Any epoch would do for the numbers, since 19.9 years times a rate of 0 adds nothing to the
    // parameters.
    td->setCoordinateEpochYear(2013.9);
    // The same seven parameters as a plain coordinate-frame Helmert.
    CoordOp* plain = store.operation(1, "Helmert", 1038, "Coordinate Frame rotation", itrf,
                                     gda94,
                                     {{8605, -84.68, MILLIMETRE},
                                      {8606, -19.42, MILLIMETRE},
                                      {8607, 32.01, MILLIMETRE},
                                      {8608, -0.4254, MAS},
                                      {8609, 2.2578, MAS},
                                      {8610, 2.4015, MAS},
                                      {8611, 9.71, PPB}});
    auto helmert = create(plain, false);
    ASSERT_TRUE(helmert);
    Geocentric a{};
    Geocentric b{};
    ASSERT_TRUE(transformGeocentric(*td, kITRF2008, a));
    ASSERT_TRUE(transformGeocentric(*helmert, kITRF2008, b));
    expectGeocentricNear(a, b, 1e-9);
}

TEST_F(TimeDependentHelmertTest, ReversedNegatesValuesAndRatesNotTheEpoch)
{
    auto forward = create(operation(1056), false);
    auto reversed = create(operation(1056), true);
    ASSERT_TRUE(forward && reversed);
    EXPECT_DOUBLE_EQ(reversed->parameterValue(1040), -forward->parameterValue(1040));
    EXPECT_DOUBLE_EQ(reversed->parameterValue(8610), -forward->parameterValue(8610));
    // The reference epoch is a date, not a shift. With its sign turned, the elapsed time would be
    // 2013.9 + 1994 = 4007.9 years instead of 19.9.
    EXPECT_DOUBLE_EQ(reversed->parameterValue(1047), forward->parameterValue(1047));
    // The epoch is held in seconds, with 31556925.445 seconds to the year, and not in years as it
    // was entered.
    EXPECT_DOUBLE_EQ(reversed->parameterValue(1047), 1994.0 * 31556925.445);

    // The epoch belongs to the transformation object, so both directions need it, and it must be
    // the same year for the moved parameters to cancel.
    forward->setCoordinateEpochYear(2013.9);
    reversed->setCoordinateEpochYear(2013.9);
    Geocentric there{};
    Geocentric back{};
    ASSERT_TRUE(transformGeocentric(*forward, kITRF2008, there));
    ASSERT_TRUE(transformGeocentric(*reversed, there, back));
    // Negated parameters are an approximate inverse, hence a tolerance of 0.1 mm and not equality.
    // With rotations near 30 mas the remaining second-order terms are far smaller than that.
    expectGeocentricNear(back, kITRF2008, 1e-4);
}

}  // namespace
