/*
 * Exercises helpers that recognise WGS 84 and polynomial method codes, cut the zone from a UTM
 * name, look up release dates, and set how many decimals a CRS shows. The precision helper does
 * the most: it takes a resolution in metres, finds out how many such steps fit into one unit of
 * the CRS, and writes decimals and step size into the CRS as well as returning the step. Where the
 * unit size comes from depends on the CRS kind, so a fixture links a CRS to its coordinate system,
 * axis and unit.
 */
#include "epsg/model/EPSGUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/UOM.h"
#include "foundation/DateTimeUtils.h"

using namespace Domain::EPSG;

namespace {

// The 2D and 3D lists do not overlap, and the combined test accepts the codes of both. A code
// added to one list must therefore stay out of the other.
TEST(EPSGUtilsTest, WGS84CodeLists)
{
    for (int code : {4326, 8888, 9053, 9054, 9055, 9056, 9057, 9755}) {
        EXPECT_TRUE(isWGS84Code(code)) << code;
        EXPECT_FALSE(isWGS84Code3D(code)) << code;
        EXPECT_TRUE(isAnyWGS84Code(code)) << code;
    }
    for (int code : {4979, 7657, 7659, 7661, 7663, 7665, 7816, 9754}) {
        EXPECT_FALSE(isWGS84Code(code)) << code;
        EXPECT_TRUE(isWGS84Code3D(code)) << code;
        EXPECT_TRUE(isAnyWGS84Code(code)) << code;
    }
    for (int code : {0, 4258, 4978, 7658, 9058, -4326}) {
        EXPECT_FALSE(isAnyWGS84Code(code)) << code;
    }
}

// The codes form groups and not one range: 9649 and 9650 lie between accepted codes and are
// refused.
TEST(EPSGUtilsTest, PolynomialMethods)
{
    for (int code : {9630, 9631, 9632, 9648, 9651, 9652, 9653, 9654})
        EXPECT_TRUE(isPolynomialMethod(code)) << code;
    for (int code : {9629, 9633, 9647, 9649, 9650, 9655, 9603, 0})
        EXPECT_FALSE(isPolynomialMethod(code)) << code;
}

// The name must contain "UTM zone" in any case, but the cut is at a fixed place. "UTM zone " has
// nine characters, so in "UTM zone 15N" the tenth starts "15N". With "WGS 84 / " in front, the
// tenth character is the U of UTM and the whole phrase comes back.
TEST(EPSGUtilsTest, UtmZoneIsCutAtTheTenthCharacter)
{
    const struct {
        const char* name;
        const char* zone;
    } cases[] = {
        {"UTM zone 15N", "15N"},
        {"UTM ZONE 31S", "31S"},
        {"utm zone 7n", "7n"},
        {"WGS 84 / UTM zone 31N", "UTM zone 31N"},  // wherever the words stand
        {"Lambert", ""},
        {"UTM 31N", ""},
        {"UTM zone", ""},  // shorter than ten characters
        {"", ""},
        {"\u00e9\u00e9UTM zone 9", "e 9"},  // characters, not bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(utmZoneFromName(c.name), c.zone) << c.name;
}

// Version texts are compared as text, not as numbers: "6.02" and "6.2" are different releases, and
// "12.47" does not find "12.047". Blanks and letter case matter too. An unknown version gives 0.0,
// which callers must not show as a date.
TEST(EPSGUtilsTest, VersionReleaseDateMatchesTheTextExactly)
{
    EXPECT_EQ(versionReleaseDate("12.047"), Utils::encodeDate(2026, 1, 6));
    EXPECT_EQ(versionReleaseDate("1.0"), Utils::encodeDate(1994, 6, 1));
    EXPECT_EQ(versionReleaseDate("6.02"), Utils::encodeDate(2001, 9, 3));
    EXPECT_EQ(versionReleaseDate("6.2"), Utils::encodeDate(2002, 7, 31));
    EXPECT_EQ(versionReleaseDate("8.2a"), Utils::encodeDate(2013, 4, 26));
    EXPECT_EQ(versionReleaseDate("7.5.0.1"), Utils::encodeDate(2010, 3, 31));
    for (const char* unknown : {"12.47", " 12.047", "12.047 ", "12.048", "10.010", "6.18.2", "8.2A", ""})
        EXPECT_EQ(versionReleaseDate(unknown), 0.0) << '"' << unknown << '"';
}

// A CRS with the entities its precision depends on.
struct EPSGUtilsPrecisionTest : ::testing::Test {
    UOM metre, usFoot;
    CoordAxis easting;
    CoordSys cartesian;
    CoordRefSys crs;

    // The axis unit is left null for the tests to set. The links point to members of the fixture,
    // which GoogleTest builds anew for each test, so precision written by one test does not reach
    // the next.
    void SetUp() override
    {
        metre.code = 9001;
        metre.targetUOMCode = 9001;
        metre.factorB = 1.0;
        metre.factorC = 1.0;
        usFoot.code = 9003;
        usFoot.targetUOMCode = 9001;
        // Factor B divided by factor C gives metres per unit: 12 / 39.37 is about 0.3048. A
        // resolution of 0.001 m then makes about 304.8 steps per foot.
        usFoot.factorB = 12.0;
        usFoot.factorC = 39.37;
        easting.order = 1;
        cartesian.axis1 = &easting;
        crs.code = 40000;
        crs.coordSys = &cartesian;
    }

    // Returns the fixture's own CRS and not a copy, so decimals and resolution can be read from
    // crs after the call.
    CoordRefSys& withKind(CRSKind kind)
    {
        crs.crsKind = static_cast<int>(kind);
        return crs;
    }
};

// The number of steps is the unit length divided by the resolution, and the decimals are the
// smallest power of ten that reaches it. For 0.003 m that is 333.3 steps, hence 3 decimals and a
// step of 0.001. A resolution coarser than the unit, such as 2.0, still gives 0 decimals and a
// step of 1.
TEST_F(EPSGUtilsPrecisionTest, ProjectedCountsStepsPerAxisUnit)
{
    const struct {
        UOM* unit;
        double resolution;
        int decimals;
        double step;
    } cases[] = {
        {&metre, 0.01, 2, 0.01},
        {&metre, 0.1, 1, 0.1},     // exactly 10 steps: 1 decimal
        {&metre, 1.0, 0, 1.0},
        {&metre, 2.0, 0, 1.0},
        {&metre, 0.003, 3, 0.001},
        {&usFoot, 0.001, 3, 0.001},  // 304.8 steps per foot
        {&usFoot, 0.01, 2, 0.01},    // 30.48
        {nullptr, 0.001, 3, 0.001},  // no unit: one metre
    };
    for (const auto& c : cases) {
        easting.uom = c.unit;
        EXPECT_EQ(setCoordinatePrecision(&withKind(CRSKind::Projected), c.resolution, {}), c.step)
            << c.resolution;
        EXPECT_EQ(crs.decimals, c.decimals) << c.resolution;
        EXPECT_EQ(crs.resolution, c.step) << c.resolution;
    }
}

// A degree is about 111 km, so 0.01 m makes some 11 million steps and needs 8 decimals, while 1 m
// makes some 111 thousand and needs 6.
TEST_F(EPSGUtilsPrecisionTest, GeographicUsesMetresPerDegree)
{
    EXPECT_EQ(setCoordinatePrecision(&withKind(CRSKind::Geographic2D), 0.01, {}), 1e-8);
    EXPECT_EQ(crs.decimals, 8);
    EXPECT_EQ(setCoordinatePrecision(&withKind(CRSKind::Geographic3D), 1.0, {}), 1e-6);
    EXPECT_EQ(crs.decimals, 6);
    // Beyond 10^9 steps: 10 decimals.
    EXPECT_EQ(setCoordinatePrecision(&withKind(CRSKind::Geographic2D), 1e-5, {}), 1e-10);
    EXPECT_EQ(crs.decimals, 10);
}

TEST_F(EPSGUtilsPrecisionTest, VerticalOtherKindsAndCompound)
{
    // A vertical CRS gets one decimal even for a resolution of a micrometre; the requested value
    // plays no part.
    EXPECT_EQ(setCoordinatePrecision(&withKind(CRSKind::Vertical), 1e-6, {}), 0.1);
    EXPECT_EQ(crs.decimals, 1);
    // Geocentric: 100 steps per unit whatever the resolution.
    EXPECT_EQ(setCoordinatePrecision(&withKind(CRSKind::Geocentric), 1e-6, {}), 0.01);
    EXPECT_EQ(crs.decimals, 2);

    CoordRefSys horizontal;
    horizontal.crsKind = static_cast<int>(CRSKind::Geographic2D);
    CoordRefSys compound;
    compound.crsKind = static_cast<int>(CRSKind::Compound);
    // The compound CRS hands the work to its horizontal part and takes over the result, so both
    // objects are changed by the one call.
    compound.horizontalCRS = &horizontal;
    EXPECT_EQ(setCoordinatePrecision(&compound, 0.01, {}), 1e-8);
    EXPECT_EQ(horizontal.decimals, 8);
    EXPECT_EQ(compound.decimals, 8);
    EXPECT_EQ(compound.resolution, 1e-8);

    // Without a horizontal part it counts as any other kind.
    compound.horizontalCRS = nullptr;
    EXPECT_EQ(setCoordinatePrecision(&compound, 1e-6, {}), 0.01);

    // A compound CRS that is its own horizontal part ends.
    compound.horizontalCRS = &compound;
    // Following the link without a check for the object itself would recurse without end; it is
    // treated as having no horizontal part.
    EXPECT_EQ(setCoordinatePrecision(&compound, 1e-6, {}), 0.01);
}

// For an engineering CRS the unit is a bin width, taken from the parameters of a transformation
// that has this CRS as source or target. The operation has to match by type and by CRS code, and
// null entries in the list are passed over.
TEST_F(EPSGUtilsPrecisionTest, EngineeringTakesTheLargerBinWidth)
{
    CoordOpMethod binGrid;
    binGrid.code = 9666;
    CoordOpParmVal widthI, widthJ;
    widthI.parameterCode = 8738;
    widthI.value = 12.5;
    widthJ.parameterCode = 8739;
    widthJ.value = 25.0;
    // Operations are returned by value but hold pointers to the method and the two widths, which
    // must stay alive as long as the operations are used.
    auto makeOp = [&](int code, int type, int source, int target) {
        CoordOp op;
        op.code = code;
        op.coordOpType = type;
        op.methodCode = 9666;
        op.method = &binGrid;
        op.sourceCRSCode = source;
        op.targetCRSCode = target;
        op.parameterValues = {&widthI, &widthJ};
        return op;
    };
    CoordOp conversion = makeOp(1, 0, 40000, 4326);   // not a transformation
    CoordOp elsewhere = makeOp(2, 1, 40001, 4326);    // another CRS
    CoordOp toCRS = makeOp(3, 1, 32631, 40000);       // target is the CRS

    withKind(CRSKind::Engineering);
    // 25 / 0.001 = 25000 steps: 5 decimals.
    EXPECT_EQ(setCoordinatePrecision(&crs, 0.001, {&conversion, nullptr, &elsewhere, &toCRS}), 1e-5);
    EXPECT_EQ(crs.decimals, 5);
    // No matching operation: 100 steps.
    EXPECT_EQ(setCoordinatePrecision(&crs, 0.001, {&conversion, &elsewhere}), 0.01);
    // A derived CRS goes through the same search for a bin grid operation and gets the same 5
    // decimals.
    EXPECT_EQ(setCoordinatePrecision(&withKind(CRSKind::Derived), 0.001, {&toCRS}), 1e-5);
}

TEST_F(EPSGUtilsPrecisionTest, NoCRSOrNoResolutionChangesNothing)
{
    EXPECT_EQ(setCoordinatePrecision(nullptr, 0.01, {}), 0.01);
    withKind(CRSKind::Geographic2D).setPrecision(5, 1e-5);
    // NaN compares false with everything, so a guard written as "r <= 0" would let it through. All
    // three values give the default 0.01 and leave the precision set above untouched.
    for (double r : {0.0, -0.01, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(setCoordinatePrecision(&crs, r, {}), 0.01) << r;
        EXPECT_EQ(crs.decimals, 5);
        EXPECT_EQ(crs.resolution, 1e-5);
    }
}

}  // namespace
