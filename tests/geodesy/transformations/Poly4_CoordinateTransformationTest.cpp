/*
 * Tests a reversible polynomial of degree 4 that shifts latitude and longitude by sums of powers
 * of U and V, the scaled differences from an evaluation point. A table ties the coefficient codes
 * to their powers, and the fixture uses it to build complete operations from the few coefficients
 * a test cares about. The tests go from no shift, through constant terms and single terms, to
 * units and reversal.
 */
#include "geodesy/transformations/Poly4_CoordinateTransformation.h"

#include "geodesy/support/TransformationTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using namespace TransformationTest;

// The coefficient codes in the order of the terms, with the powers of U and
// V each multiplies.
struct Term {
    int latitudeCode;
    int longitudeCode;
    int uPower;
    int vPower;
};
// Ordered by total degree, and within a degree by falling power of U: 1 + 2 + 3 + 4 + 5 = 15
// terms. The codes do not run on evenly (longitude goes from 8726 to 8643), so they have to be
// listed and cannot be computed from the powers.
const std::array<Term, 15> kTerms = {{{8623, 8639, 0, 0},
                                      {8716, 8724, 1, 0},
                                      {8717, 8725, 0, 1},
                                      {8718, 8726, 2, 0},
                                      {8719, 8643, 1, 1},
                                      {8720, 8644, 0, 2},
                                      {8721, 8645, 3, 0},
                                      {8722, 8646, 2, 1},
                                      {8723, 8647, 1, 2},
                                      {8632, 8648, 0, 3},
                                      {8633, 8649, 4, 0},
                                      {8634, 8650, 3, 1},
                                      {8635, 8651, 2, 2},
                                      {8636, 8652, 1, 3},
                                      {8637, 8653, 0, 4}}};

class PolynomialTest : public testing::Test {
protected:
    PolynomialTest()
    {
        Datum* a = store.geodeticDatum("ED50", INTERNATIONAL_1924);
        Datum* b = store.geodeticDatum("ED87", INTERNATIONAL_1924);
        source = store.geographicCRS(4230, "ED50", a);
        target = store.geographicCRS(4231, "ED87", b);
    }

    // Evaluation point (50°N, 5°E), scaling factor k; every coefficient 0
    // except those given (code -> value, unit "coefficient").
    CoordOp* polynomial(double k, const std::map<int, double>& coefficients)
    {
        // The result has 3 + 15 + 15 = 33 parameters, with the latitude codes before the longitude
        // codes. A key in the map that is not in kTerms is ignored, so a mistyped code acts like a
        // coefficient of 0.
        std::vector<Param> params = {{8617, 50.0, DEGREE}, {8618, 5.0, DEGREE}, {8696, k, UNITY}};
        for (const Term& t : kTerms) {
            const auto it = coefficients.find(t.latitudeCode);
            params.push_back({t.latitudeCode, it != coefficients.end() ? it->second : 0.0,
                              COEFFICIENT});
        }
        for (const Term& t : kTerms) {
            const auto it = coefficients.find(t.longitudeCode);
            params.push_back({t.longitudeCode, it != coefficients.end() ? it->second : 0.0,
                              COEFFICIENT});
        }
        return store.operation(1042, "ED50 to ED87 (2)", 9651,
                               "Reversible polynomial of degree 4", source, target, params);
    }

    EntityStore store;
    CoordRefSys* source = nullptr;
    CoordRefSys* target = nullptr;
};

TEST_F(PolynomialTest, ZeroCoefficientsReturnTheInput)
{
    auto t = create(polynomial(1.0, {}), false);
    ASSERT_TRUE(t);
    Geographic out{};
    ASSERT_TRUE(transformGeographic(*t, {61.25, 4.75, 20.0}, out));
    expectGeographicNear(out, {61.25, 4.75, 20.0}, 1e-12, 0.0);
}

TEST_F(PolynomialTest, EvaluationPointAddsTheConstantTerms)
{
    // At the evaluation point U and V are 0, so the 9.0 on the U term must add nothing: latitude
    // is 50 + 0.25 and longitude 5 - 0.125 = 4.875.
    auto t = create(polynomial(1.0, {{8623, 0.25}, {8639, -0.125}, {8716, 9.0}}), false);
    ASSERT_TRUE(t);
    Geographic out{};
    ASSERT_TRUE(transformGeographic(*t, {50.0, 5.0, 0.0}, out));
    expectGeographicNear(out, {50.25, 4.875, 0.0}, 1e-12, 0.0);
}

// Each coefficient code multiplies its own power of U and V.
TEST_F(PolynomialTest, EachCoefficientMultipliesItsTerm)
{
    // These inputs give U = 0.6 and V = -0.8, for which the 15 monomials all differ, so a
    // coefficient attached to the wrong powers shows up. A scale other than 1 also proves that k
    // is applied.
    const double k = 2.0;
    const Geographic in{50.3, 4.6, 0.0};
    const double u = k * (in.lat - 50.0);
    const double v = k * (in.lon - 5.0);
    for (const Term& term : kTerms) {
        SCOPED_TRACE(term.latitudeCode);
        const double monomial = std::pow(u, term.uPower) * std::pow(v, term.vPower);
        // Different values for the two coefficients expose a mix-up of latitude and longitude. For
        // U^3 V the monomial is 0.216 x -0.8 = -0.1728, so latitude changes by -0.0864 and
        // longitude by +0.0432.
        auto t = create(polynomial(k, {{term.latitudeCode, 0.5}, {term.longitudeCode, -0.25}}),
                        false);
        ASSERT_TRUE(t);
        Geographic out{};
        ASSERT_TRUE(transformGeographic(*t, in, out));
        EXPECT_NEAR(out.lat - in.lat, 0.5 * monomial, 1e-12);
        EXPECT_NEAR(out.lon - in.lon, -0.25 * monomial, 1e-12);
    }
}

// Differences in degrees, offsets in arc-seconds, as the operation's
// coordinate-difference units say.
TEST_F(PolynomialTest, CoordinateDifferenceUnitsApply)
{
    // The coefficients are now in arc-seconds of shift per power of a degree. The point below
    // gives U = 0.3 and V = -0.2.
    CoordOp* op = polynomial(1.0, {{8623, 36.0}, {8716, 10.0}, {8653, 100.0}});
    op->sourceCoordDiffUOM = store.unit(DEGREE);
    op->targetCoordDiffUOM = store.unit(ARC_SECOND);
    auto t = create(op, false);
    ASSERT_TRUE(t);
    Geographic out{};
    ASSERT_TRUE(transformGeographic(*t, {50.3, 4.8, 0.0}, out));
    // dLat = 36" + 10 x 0.3 = 39"; dLon = 100 x (-0.2)^4 = 0.16".
    EXPECT_NEAR(out.lat, 50.3 + 39.0 / 3600.0, 1e-11);
    EXPECT_NEAR(out.lon, 4.8 + 0.16 / 3600.0, 1e-11);
}

TEST_F(PolynomialTest, ReversalNegatesTheCoefficientsOnly)
{
    CoordOp* op = polynomial(3.0, {{8623, 0.001}, {8717, 0.002}, {8725, -0.003}});
    auto forward = create(op, false);
    auto reversed = create(op, true);
    ASSERT_TRUE(forward && reversed);
    EXPECT_DOUBLE_EQ(reversed->parameterValue(8623), -0.001);
    EXPECT_DOUBLE_EQ(reversed->parameterValue(8725), 0.003);
    // The scaling factor must keep its sign. Negating it too would flip U and V, and terms of odd
    // degree would be negated twice and shift the point further instead of back.
    EXPECT_DOUBLE_EQ(reversed->parameterValue(8696), 3.0);
    EXPECT_DOUBLE_EQ(reversed->parameterValue(8617), forward->parameterValue(8617));

    const Geographic in{50.2, 5.1, 0.0};
    Geographic there{};
    Geographic back{};
    ASSERT_TRUE(transformGeographic(*forward, in, there));
    ASSERT_TRUE(transformGeographic(*reversed, there, back));
    // The reverse polynomial is evaluated at the shifted point, so it comes
    // back close to, not exactly at, the input.
    expectGeographicNear(back, in, 1e-4, 0.0);
}

}  // namespace
