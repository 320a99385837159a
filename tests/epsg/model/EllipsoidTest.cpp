/*
 * Checks how an ellipsoid's third defining value and its derived constants follow from two given
 * values and a length unit. Each test builds its ellipsoid through the fixture's make, where 0
 * marks a value as not given, then calls computeConstants and compares the public fields and the
 * flags that tell which value was derived. The order of calls matters: once computed, the
 * constants hold until initConstants clears them. The last tests cover copying, the text lines of
 * describe, and the integrity records, which also take in the unit the ellipsoid points to.
 */
#include "epsg/model/Ellipsoid.h"

#include "epsg/model/Area.h"
#include "epsg/model/UOM.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using Domain::EPSG::Ellipsoid;
using Domain::EPSG::UOM;

namespace {

// Builds a unit whose target is the metre, code 9001. With factorC at 1, factorB alone is the
// number of metres in one unit.
UOM lengthUnit(int code, const std::string& name, double factorB)
{
    UOM u;
    u.code = code;
    u.name = name;
    u.type = 0;
    u.targetUOMCode = 9001;
    u.factorB = factorB;
    u.factorC = 1.0;
    return u;
}

// The units live in the fixture because each ellipsoid keeps only a pointer to one. GoogleTest
// builds a new fixture for each test, so no test sees another's changes.
struct Fixture : ::testing::Test {
    UOM metre = lengthUnit(9001, "metre", 1.0);
    UOM clarkeFoot = lengthUnit(9005, "Clarke's foot", 0.3047972654);

    // Pass 0 for the value to be derived, and a null unit to test an ellipsoid whose unit
    // reference is unresolved.
    Ellipsoid make(double semiMajor, double inverseFlattening, double semiMinor, UOM* unit)
    {
        Ellipsoid e;
        e.code = 7030;
        e.name = "WGS 84";
        e.semiMajorAxis = semiMajor;
        e.inverseFlattening = inverseFlattening;
        e.semiMinorAxis = semiMinor;
        e.uom = unit;
        // Without a unit object the code still names the metre, so a refusal comes from the null
        // pointer and not from a missing code.
        e.uomCode = unit != nullptr ? unit->code : 9001;
        return e;
    }
};

using EllipsoidTest = Fixture;

TEST_F(EllipsoidTest, SemiMajorAxisAndInverseFlatteningDeriveTheSemiMinorAxis)
{
    Ellipsoid e = make(6378137.0, 298.257223563, 0.0, &metre);
    // An assertion that stops the test, since the comparisons below mean nothing if the constants
    // were not computed.
    ASSERT_TRUE(e.computeConstants());
    EXPECT_TRUE(e.constantsReady());
    EXPECT_TRUE(e.isSemiMinorAxisComputed());
    EXPECT_FALSE(e.isSemiMajorAxisComputed());
    EXPECT_FALSE(e.isInverseFlatteningComputed());

    // GeographicLib's ellipsoid as the reference for the derived constants.
    const GeographicLib::Ellipsoid ref(6378137.0, 1.0 / 298.257223563);
    // Neighbouring doubles near 6.4 million lie about 9.3e-10 apart, so 1e-9 allows a difference
    // of one step at most.
    EXPECT_NEAR(e.semiMinorAxis, ref.PolarRadius(), 1e-9);
    EXPECT_EQ(e.a, 6378137.0);
    EXPECT_NEAR(e.b, ref.PolarRadius(), 1e-9);
    EXPECT_NEAR(e.f, ref.Flattening(), 1e-18);
    EXPECT_EQ(e.invF, 298.257223563);
    EXPECT_NEAR(e.e2, 0.00669437999014, 1e-14);
    EXPECT_NEAR(e.e2, ref.EccentricitySq(), 1e-15);
    EXPECT_NEAR(e.e, std::sqrt(ref.EccentricitySq()), 1e-15);
    EXPECT_NEAR(e.ep2, ref.SecondEccentricitySq(), 1e-15);
    EXPECT_NEAR(e.n, ref.ThirdFlattening(), 1e-17);
    // The root equals b / a, so (1 - root) / (1 + root) is mathematically the same as (a - b) / (a
    // + b), the third flattening. For this ellipsoid e1 and n are therefore both about 0.001679.
    const double root = std::sqrt(1.0 - ref.EccentricitySq());
    EXPECT_NEAR(e.e1, (1.0 - root) / (1.0 + root), 1e-17);
}

TEST_F(EllipsoidTest, EachPairOfDefiningValuesDerivesTheThird)
{
    // Airy 1830 by its axes; WGS 84 by semi-minor axis and inverse flattening.
    Ellipsoid airy = make(6377563.396, 0.0, 6356256.909, &metre);
    ASSERT_TRUE(airy.computeConstants());
    EXPECT_TRUE(airy.isInverseFlatteningComputed());
    EXPECT_FALSE(airy.isSemiMajorAxisComputed());
    EXPECT_FALSE(airy.isSemiMinorAxisComputed());
    // The inverse flattening is a / (a - b): 6377563.396 / 21306.487 gives about 299.32496.
    EXPECT_NEAR(airy.inverseFlattening, 6377563.396 / (6377563.396 - 6356256.909), 1e-9);
    EXPECT_NEAR(airy.inverseFlattening, 299.3249646, 1e-5);  // the published, rounded value
    EXPECT_EQ(airy.invF, airy.inverseFlattening);

    Ellipsoid fromMinor = make(0.0, 298.257223563, 6356752.314245179, &metre);
    ASSERT_TRUE(fromMinor.computeConstants());
    EXPECT_TRUE(fromMinor.isSemiMajorAxisComputed());
    EXPECT_FALSE(fromMinor.isSemiMinorAxisComputed());
    // Solving b = a * (1 - 1 / invF) for a: 6356752.314245179 / (1 - 1 / 298.257223563) returns to
    // 6378137.
    EXPECT_NEAR(fromMinor.semiMajorAxis, 6378137.0, 1e-8);
}

TEST_F(EllipsoidTest, SphereHasNoFlatteningAndNoEccentricity)
{
    Ellipsoid sphere = make(6371007.0, 0.0, 6371007.0, &metre);
    ASSERT_TRUE(sphere.computeConstants());
    EXPECT_TRUE(sphere.isInverseFlatteningComputed());
    EXPECT_EQ(sphere.inverseFlattening, 0.0);
    for (double v : {sphere.f, sphere.invF, sphere.e, sphere.e2, sphere.ep2, sphere.e1, sphere.n})
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(sphere.b, 6371007.0);
}

TEST_F(EllipsoidTest, ConstantsAreInMetresWhileTheDefinitionKeepsItsUnit)
{
    // Clarke 1858 (EPSG 7007) in Clarke's feet.
    Ellipsoid clarke = make(20926348.0, 294.26068, 0.0, &clarkeFoot);
    ASSERT_TRUE(clarke.computeConstants());
    // The constants a and b are converted: 20926348 feet become about 6378293.645 metres. The
    // derived semiMinorAxis stays in feet, next to the given semiMajorAxis.
    EXPECT_NEAR(clarke.a, 20926348.0 * 0.3047972654, 1e-8);
    EXPECT_NEAR(clarke.b, clarke.a * (1.0 - 1.0 / 294.26068), 1e-8);
    EXPECT_NEAR(clarke.semiMinorAxis * 0.3047972654, clarke.b, 1e-8);
    // In feet, 20926348 / 294.26068 is about 71115, which leaves 20855233 for the semi-minor axis.
    EXPECT_NEAR(clarke.semiMinorAxis, 20855233.0, 1.0);
}

TEST_F(EllipsoidTest, ConstantsStayFixedUntilCleared)
{
    Ellipsoid e = make(6378137.0, 298.257223563, 0.0, &metre);
    ASSERT_TRUE(e.computeConstants());
    e.semiMajorAxis = 6378388.0;
    e.inverseFlattening = 297.0;
    // A second call still reports success but does not read the changed axis, so a keeps the first
    // value.
    EXPECT_TRUE(e.computeConstants());
    EXPECT_EQ(e.a, 6378137.0);

    // Clears the constants and the computed flags. The semiMinorAxis derived earlier must be set
    // to 0 by hand below, or it would count as a third given value and the new definition would
    // not determine it.
    e.initConstants();
    EXPECT_FALSE(e.constantsReady());
    EXPECT_FALSE(e.isSemiMinorAxisComputed());
    EXPECT_EQ(e.a, 0.0);
    EXPECT_EQ(e.e2, 0.0);
    e.semiMinorAxis = 0.0;  // let it be derived again
    ASSERT_TRUE(e.computeConstants());
    EXPECT_EQ(e.a, 6378388.0);
    EXPECT_NEAR(e.semiMinorAxis, 6378388.0 * (1.0 - 1.0 / 297.0), 1e-8);
}

TEST_F(EllipsoidTest, RefusesWithoutUnitOrWithFewerThanTwoValues)
{
    Ellipsoid noUnit = make(6378137.0, 298.257223563, 0.0, nullptr);
    // Without a unit nothing can be converted to metres, so a stays 0 and no third value is
    // derived.
    EXPECT_FALSE(noUnit.computeConstants());
    EXPECT_EQ(noUnit.semiMinorAxis, 0.0);
    EXPECT_EQ(noUnit.a, 0.0);

    Ellipsoid oneValue = make(6378137.0, 0.0, 0.0, &metre);
    EXPECT_FALSE(oneValue.computeConstants());
    EXPECT_FALSE(oneValue.constantsReady());
    EXPECT_EQ(oneValue.a, 6378137.0);  // the values read stay
    EXPECT_FALSE(oneValue.isInverseFlatteningComputed());
}

TEST_F(EllipsoidTest, RefusesDefinitionsThatDescribeNoEllipsoid)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double semiMajor, inverseFlattening, semiMinor;
    };
    // Valid input needs finite, non-negative values, an inverse flattening above 1 when one is
    // given, and a semi-minor axis no longer than the semi-major one. In the last row the factor 1
    // - 1 / 1.0000001 is about 1e-7, and 1e-320 times that is below the smallest double.
    const Case cases[] = {
        {"inverse flattening of 1", 6378137.0, 1.0, 0.0},
        {"inverse flattening below 1", 6378137.0, 0.5, 0.0},
        {"negative inverse flattening", 6378137.0, -298.0, 0.0},
        {"semi-minor above semi-major", 6356752.0, 0.0, 6378137.0},
        {"negative semi-major axis", -6378137.0, 298.257223563, 0.0},
        {"negative semi-minor axis", 6378137.0, 0.0, -6356752.0},
        {"semi-major not a number", nan, 298.257223563, 0.0},
        {"infinite semi-minor axis", 0.0, 298.257223563, inf},
        {"infinite inverse flattening", 6378137.0, inf, 0.0},
        // The derived semi-minor axis underflows to 0.
        {"no room for a semi-minor axis", 1e-320, 1.0000001, 0.0},
    };
    for (const auto& c : cases) {
        Ellipsoid e = make(c.semiMajor, c.inverseFlattening, c.semiMinor, &metre);
        EXPECT_FALSE(e.computeConstants()) << c.what;
        EXPECT_FALSE(e.constantsReady()) << c.what;
        EXPECT_FALSE(e.isSemiMajorAxisComputed() || e.isSemiMinorAxisComputed() ||
                     e.isInverseFlatteningComputed())
            << c.what;
        // Given values stay; a value this call derived is 0 again.
        if (c.semiMinor == 0.0) {
            EXPECT_EQ(e.semiMinorAxis, 0.0) << c.what;
        }
        // Only rows that left a value at 0 are compared, because the others must keep what they
        // were given.
        if (c.inverseFlattening == 0.0) {
            EXPECT_EQ(e.inverseFlattening, 0.0) << c.what;
        }
        EXPECT_EQ(e.e2, 0.0) << c.what;
    }
}

TEST_F(EllipsoidTest, CopyOfAComputedEllipsoidIsComputed)
{
    Ellipsoid source = make(6378137.0, 298.257223563, 0.0, &metre);
    source.ellipsoidShape = true;
    ASSERT_TRUE(source.computeConstants());
    Ellipsoid copy;
    copy.copyFrom(source);
    // The reference to the unit is not copied, yet the constants count as ready, because they were
    // already converted to metres in the source.
    EXPECT_EQ(copy.uom, nullptr);
    EXPECT_TRUE(copy.constantsReady());
    EXPECT_TRUE(copy.isSemiMinorAxisComputed());
    EXPECT_TRUE(copy.ellipsoidShape);
    EXPECT_EQ(copy.code, 7030);
    EXPECT_EQ(copy.semiMinorAxis, source.semiMinorAxis);
    EXPECT_EQ(copy.e2, source.e2);
    EXPECT_EQ(copy.e1, source.e1);
    EXPECT_EQ(copy.n, source.n);

    Domain::EPSG::Area area;
    // Assigning from another entity class must not throw, and the ellipsoid's own code survives.
    EXPECT_NO_THROW(copy.assign(area));
    EXPECT_EQ(copy.code, 7030);
}

TEST_F(EllipsoidTest, DescribeValidateAndReferences)
{
    Ellipsoid e = make(6378137.0, 298.257223563, 0.0, nullptr);
    std::vector<std::string> lines;
    e.describe(lines, 1);
    // The first field of each line is the depth passed in. With no unit there are five lines, and
    // the semi-minor axis still reads 0 because nothing was computed.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "1,Ellipsoid,code,7030", "1,Ellipsoid,name,WGS 84",
                         "1,Ellipsoid,semi major axis,6378137",
                         "1,Ellipsoid,inverse flattening,298.257223563",
                         "1,Ellipsoid,semi minor axis,0"}));
    e.validate();
    EXPECT_EQ(e.integrityErrors(), std::vector<std::string>{"UOM is missing"});
    std::vector<Domain::EPSG::IntegrityError> found;
    e.collectIntegrityErrors(found, 0);
    // The null unit adds no record, so the ellipsoid's own is the only one.
    EXPECT_EQ(found.size(), 1u);

    e.uom = &metre;
    e.clearIntegrityErrors();
    e.validate();
    EXPECT_FALSE(e.hasIntegrityErrors());
    ASSERT_TRUE(e.computeConstants());
    lines.clear();
    e.describe(lines, 0);
    ASSERT_EQ(lines.size(), 6u);
    // The derived axis is written with 15 significant digits, so 6356752.314245179 appears as
    // 6356752.31424518.
    EXPECT_EQ(lines[4], "0,Ellipsoid,semi minor axis,6356752.31424518");
    EXPECT_EQ(lines[5], "0,Ellipsoid,UOM,9001,metre");
    found.clear();
    e.collectIntegrityErrors(found, 0);
    ASSERT_EQ(found.size(), 2u);
    // The ellipsoid comes first at depth 0, and its unit follows one level deeper.
    EXPECT_EQ(found[1].summary.code, 9001);
    EXPECT_EQ(found[1].depth, 1);
}

}  // namespace
