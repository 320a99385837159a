/*
 * Covers units of measure from stored columns to displayed text. A value is converted to its base
 * unit by factors or, for packed and formatted angles, by rules tied to the unit code; fromBase
 * reverses this, and convert and reformat chain the two. Further tests cover the link to the
 * target unit, the choice of decimals, and parsing. The small builder functions supply units
 * without a linked target, so tests that need the link set it themselves.
 */
#include "epsg/model/UOM.h"

#include "epsg/model/Area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using Domain::EPSG::UOM;

namespace {

// Radians in one degree, pi / 180 at full double precision.
constexpr double kDeg = 0.017453292519943295;

// A value reaches the base unit as value * b / c. The target is set by code, while the targetUOM
// pointer stays unlinked.
UOM unit(int code, const std::string& name, int type, int target, double b, double c)
{
    UOM u;
    u.code = code;
    u.name = name;
    u.type = type;
    u.targetUOMCode = target;
    u.factorB = b;
    u.factorC = c;
    return u;
}

constexpr int kLength = 0, kAngle = 1, kScale = 2;

UOM metre() { return unit(9001, "metre", kLength, 9001, 1.0, 1.0); }
UOM kilometre() { return unit(9036, "kilometre", kLength, 9001, 1000.0, 1.0); }
// One of these feet is 0.3047972654 metres, so 1000 feet make 304.7972654 metres.
UOM clarkeFoot() { return unit(9005, "Clarke's foot", kLength, 9001, 0.3047972654, 1.0); }
// Its pi ends after 14 decimals, so results differ from kDeg in the last digits. That is why
// expected values for this unit are written with the same short constant.
UOM degree() { return unit(9102, "degree", kAngle, 9101, 3.14159265358979, 180.0); }
// The pseudo units carry no factors in the EPSG data.
UOM angleUnit(int code) { return unit(code, "", kAngle, 9101, 0.0, 0.0); }

TEST(UOMTest, BaseUnitNeedsNoTarget)
{
    UOM m = metre();
    EXPECT_TRUE(m.isBaseUnit());
    EXPECT_TRUE(m.isLength());
    EXPECT_EQ(m.toBase(12.5), 12.5);
    EXPECT_EQ(m.fromBase(12.5), 12.5);
    // A base unit may point at itself. Following that link while collecting would never end, so
    // one entry is expected, not two.
    m.targetUOM = &m;
    std::vector<Domain::EPSG::IntegrityError> found;
    m.collectIntegrityErrors(found, 0);  // the self-reference is not followed
    EXPECT_EQ(found.size(), 1u);
    // With the pointer gone, validation still passes: a unit that is its own target needs no link.
    m.targetUOM = nullptr;
    m.validate();
    EXPECT_FALSE(m.hasIntegrityErrors());
}

TEST(UOMTest, DerivedUnitReportsAndVisitsItsTarget)
{
    UOM km = kilometre();
    EXPECT_FALSE(km.isBaseUnit());
    km.validate();
    // Unlike the metre, a unit whose target is another code is incomplete until that target is
    // linked.
    EXPECT_EQ(km.integrityErrors(), std::vector<std::string>{"target UOM is missing"});

    UOM m = metre();
    m.targetUOM = &m;
    // Placed on the target by hand, so the checks below can show that the message stays with the
    // metre and is not counted against the kilometre.
    m.addIntegrityError("checked");
    km.clearIntegrityErrors();
    km.targetUOM = &m;
    km.validate();
    EXPECT_FALSE(km.hasIntegrityErrors());
    std::vector<Domain::EPSG::IntegrityError> found;
    // Starting at depth 3, the unit itself is reported at 3 and its target at 4, parent first.
    km.collectIntegrityErrors(found, 3);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].summary.code, 9036);
    EXPECT_EQ(found[0].depth, 3);
    EXPECT_EQ(found[1].summary.code, 9001);
    EXPECT_EQ(found[1].depth, 4);
    EXPECT_EQ(found[1].errors, std::vector<std::string>{"checked"});
}

TEST(UOMTest, UnitTests)
{
    EXPECT_TRUE(angleUnit(9108).isDMSH());
    EXPECT_FALSE(angleUnit(9110).isDMSH());
    // These three pack minutes or seconds into the decimal digits; 9108 is a degree representation
    // with a hemisphere and is not packed.
    for (int code : {9110, 9111, 9121})
        EXPECT_TRUE(angleUnit(code).isSexagesimal()) << code;
    for (int code : {9102, 9107, 9108, 9122})
        EXPECT_FALSE(angleUnit(code).isSexagesimal()) << code;
    EXPECT_FALSE(degree().isLength());
}

TEST(UOMTest, ConvertsByCodeOrFactors)
{
    struct Case {
        UOM u;
        double value;     // in the unit
        double expected;  // in the base unit
        double tolerance;
    };
    // 10 degrees 30 minutes 15 seconds in radians, the angle that 9110 stores as 10.3015.
    const double dms = (10.0 + 30.0 / 60.0 + 15.0 / 3600.0) * kDeg;
    // The packed forms differ in where the digits split. For 9110, 10.3015 is 10 degrees 30
    // minutes 15 seconds; for 9111, 10.3025 is 10 degrees 30.25 minutes; for 9121, 12345.15 is 123
    // degrees 45 minutes 15 seconds. A tolerance of 0.0 demands an exact result, which the
    // unscaled and decimal-degree rows have to meet.
    const Case cases[] = {
        {angleUnit(9110), 10.3015, dms, 1e-15},
        {angleUnit(9110), -10.3015, -dms, 1e-15},  // every part carries the sign
        {angleUnit(9111), 10.3025, (10.0 + 30.25 / 60.0) * kDeg, 1e-15},
        {angleUnit(9121), 12345.15, (123.0 + 45.0 / 60.0 + 15.0 / 3600.0) * kDeg, 1e-15},
        {angleUnit(9108), 52.5, 52.5 * kDeg, 0.0},  // degree representations: decimal degrees
        {angleUnit(9117), -3.25, -3.25 * kDeg, 0.0},
        {unit(9203, "coefficient", kScale, 9201, 0.0, 0.0), -5.56098e-06, -5.56098e-06, 0.0},
        {degree(), 90.0, 3.14159265358979 / 2.0, 0.0},
        {unit(9122, "degree (supplier)", kAngle, 9101, 3.14159265358979, 180.0), 90.0,
         3.14159265358979 / 2.0, 0.0},
        {kilometre(), 1.5, 1500.0, 0.0},
        {clarkeFoot(), 20926202.0, 6378249.144808011, 1e-8},  // Clarke 1880 (RGS) axis
        {unit(9999, "broken", kLength, 9001, 1.0, 0.0), 42.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.u.toBase(c.value), c.expected, c.tolerance) << c.u.code << " " << c.value;
        // The unit with a zero divisor turns any value into 0, so there is nothing to convert
        // back.
        if (c.u.code != 9999) {
            // The allowed error is absolute up to 1 and grows with the value beyond that: about
            // 0.02 for the axis of 20926202 feet.
            EXPECT_NEAR(c.u.fromBase(c.expected), c.value, 1e-9 * std::max(1.0, std::fabs(c.value)))
                << c.u.code << " " << c.value;
        }
    }
    // The reverse direction divides by factorB, so here a zero factorB has to yield 0 instead of
    // infinity.
    EXPECT_EQ(unit(9998, "broken", kLength, 9001, 0.0, 1.0).fromBase(42.0), 0.0);
}

// A unit's fromBase fixed once converts as fromBase does, to the bit, for
// the units converting by their factors and those converted by their code.
TEST(UOMTest, FromBaseFixedOnceGivesFromBaseToTheBit)
{
    const UOM units[] = {
        metre(), kilometre(), clarkeFoot(), degree(),
        unit(9105, "grad", kAngle, 9101, 3.14159265358979, 200.0),
        unit(9203, "coefficient", kScale, 9201, 0.0, 0.0),
        unit(9998, "broken", kLength, 9001, 0.0, 1.0),
        angleUnit(9110), angleUnit(9111), angleUnit(9121), angleUnit(9108), angleUnit(9117),
    };
    // Negative zero, infinity and NaN are included because a rearranged calculation could treat
    // them differently while ordinary values still agree.
    const double values[] = {0.0, -0.0, 1.0, -1.2345678901234567, 0.9450217, 6378137.0, 1e-300,
                             std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (const UOM& u : units) {
        const UOM::FromBase fromBase(u);
        for (double value : values) {
            // Comparing bit patterns is stricter than comparing doubles: 0.0 == -0.0 would hide a
            // lost sign, and NaN never equals itself even when both sides agree.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(fromBase(value)), std::bit_cast<std::uint64_t>(u.fromBase(value)))
                << u.code << " " << value;
        }
    }
    // Built without a unit, the converter passes values through unchanged.
    EXPECT_EQ(UOM::FromBase()(-2.5), -2.5);
}

TEST(UOMTest, SexagesimalSecondsComeFromMinutesRoundedToSevenDecimals)
{
    const double angle = (10.0 + 30.0 / 60.0 + 30.5 / 3600.0) * kDeg;
    EXPECT_EQ(angleUnit(9110).fromBase(angle), 10.30305);
    EXPECT_EQ(angleUnit(9121).fromBase(angle), 1030.30499998);
    EXPECT_EQ(angleUnit(9121).fromBase(-angle), -1030.30499998);
    EXPECT_EQ(angleUnit(9111).fromBase(angle), 10.305083333);
}

TEST(UOMTest, SexagesimalRoundTripsKeepMinutesAndSecondsBelowSixty)
{
    const UOM units[] = {angleUnit(9110), angleUnit(9121)};
    for (const auto& u : units) {
        // The uneven step reaches many different minute and second fractions on both sides of
        // zero, where rounding might otherwise produce 60.
        for (double deg = -179.5; deg < 180.0; deg += 0.123456789) {
            const double stored = u.fromBase(deg * kDeg);
            const double fraction = std::fabs(stored - std::trunc(stored));
            // Minutes are the first two decimals for 9110 and the last two whole digits for 9121,
            // as 45 in 12345.15. The added 1e-9 stops truncation from turning a stored 30 into 29
            // when the fraction falls just short in binary.
            const double mm = u.code == 9110 ? std::trunc(fraction * 100.0 + 1e-9)
                                             : std::fmod(std::trunc(std::fabs(stored)), 100.0);
            EXPECT_LT(mm, 60.0) << u.code << " " << deg;
            // Seconds are kept to 4 decimals: back within 1e-4 arc-seconds.
            EXPECT_NEAR(u.toBase(stored) / kDeg, deg, 1e-4 / 3600.0 + 1e-12) << u.code << " " << deg;
        }
    }
}

// The unit code picks the layout and the axis picks the hemisphere letters. 9108, 9116 and 9118
// put the letter last, 9117, 9119 and 9120 put it first, while 9107 and 9115 keep a minus sign
// even when an axis is given. A longitude of 190 becomes 190 - 360 = -170 and is written as 170 W.
TEST(UOMTest, FormatsByCodeAndLength)
{
    struct Case {
        UOM u;
        double value;
        Utils::AngleAxis axis;
        std::string expected;
    };
    const Case cases[] = {
        {metre(), 1234.5, Utils::AngleAxis::None, "1234.500"},
        {kilometre(), 1.5, Utils::AngleAxis::None, "1.500000"},
        {metre(), 0.123456789, Utils::AngleAxis::None, "0.123456789"},
        {metre(), -0.0004, Utils::AngleAxis::None, "-0.0004"},
        {metre(), -1e-7, Utils::AngleAxis::None, "0.000"},  // exponent text has no decimals to keep
        {clarkeFoot(), 12.25, Utils::AngleAxis::None, "12.250"},
        {unit(1024, "bin", kLength, 1024, 1.0, 1.0), 12.3456, Utils::AngleAxis::None, "12.346"},
        {degree(), 52.5, Utils::AngleAxis::Latitude, "52.50000000"},
        {unit(9122, "", kAngle, 9101, 1.0, 1.0), -3.123456789, Utils::AngleAxis::None, "-3.12345679"},
        {unit(9201, "unity", kScale, 9201, 1.0, 1.0), 0.9996, Utils::AngleAxis::None, "0.999600"},
        {unit(9202, "parts per million", kScale, 9201, 1.0, 1000000.0), 1.1234567891234, Utils::AngleAxis::None,
         "1.123456789"},
        {unit(9202, "parts per million", kScale, 9201, 1.0, 1000000.0), 0.0000001, Utils::AngleAxis::None, "1E-7"},
        {angleUnit(9107), -52.5, Utils::AngleAxis::Latitude, "-52 30 00.000000"},
        {angleUnit(9115), -52.5, Utils::AngleAxis::Longitude, "-52 30.000000"},
        {angleUnit(9108), 190.0, Utils::AngleAxis::Longitude, "170 00 00.000000 W"},
        {angleUnit(9108), -33.5, Utils::AngleAxis::Latitude, "33 30 00.000000 S"},
        {angleUnit(9116), 52.5, Utils::AngleAxis::Latitude, "52.50000000 N"},
        {angleUnit(9117), -160.0, Utils::AngleAxis::Longitude, "W 160.00000000"},
        {angleUnit(9118), 52.5, Utils::AngleAxis::Latitude, "52 30.000000 N"},
        {angleUnit(9119), -33.5, Utils::AngleAxis::Latitude, "S 33 30.000000"},
        {angleUnit(9120), 3.25, Utils::AngleAxis::Longitude, "E 003 15 00.000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.u.format(c.value, c.axis), c.expected) << c.u.code << " " << c.value;
}

// Three decimals are the minimum. A kilometre gets six, so that a metre value's precision is kept,
// and a factor of 1e9 gets nine. A unit smaller than the base, such as 1 / 1000, does not drop
// below three.
TEST(UOMTest, LengthFormatWidensForLargeUnitsAndLongValues)
{
    EXPECT_EQ(metre().lengthFormat(1.0), "0.000");
    EXPECT_EQ(kilometre().lengthFormat(1.0), "0.000000");
    EXPECT_EQ(unit(1, "big", kLength, 9001, 1.0e9, 1.0).lengthFormat(1.0), "0.000000000");
    EXPECT_EQ(unit(2, "mm", kLength, 9001, 1.0, 1000.0).lengthFormat(1.5), "0.000");
    // The value itself can ask for more: five decimals in 0.12345 widen the format to five.
    EXPECT_EQ(metre().lengthFormat(0.12345), "0.00000");
    EXPECT_EQ(unit(3, "no divisor", kLength, 9001, 1.0, 0.0).lengthFormat(1.0), "0.000000");
    // No order of magnitude: written as the base unit would be.
    EXPECT_EQ(unit(4, "zero", kLength, 9001, 0.0, 1.0).lengthFormat(1.0), "0.000");
    EXPECT_EQ(unit(5, "negative", kLength, 9001, -1.0, 1.0).lengthFormat(1.0), "0.000");
}

TEST(UOMTest, ParsesByCode)
{
    // The literal is split after the degree sign because a hex escape takes in all hex digits that
    // follow, and the 3 of 30 would become part of it. The trailing S makes the result negative.
    EXPECT_NEAR(angleUnit(9108).parse("52\xC2\xB0" "30'36\"S"), -(52.0 + 30.0 / 60.0 + 36.0 / 3600.0),
                1e-12);
    EXPECT_NEAR(angleUnit(9120).parse("W 3 15 0"), -3.25, 1e-12);
    // The sign covers the minutes as well, giving -10.5 and not -9.5.
    EXPECT_NEAR(angleUnit(9107).parse("-10 30"), -10.5, 1e-12);
    EXPECT_EQ(metre().parse("1234.5"), 1234.5);
    // Unreadable text gives 0 without an exception, so a caller cannot tell it from a real zero.
    EXPECT_EQ(metre().parse("not a number"), 0.0);
    // Packed text is read as a plain number and stays packed; unpacking happens in toBase.
    EXPECT_EQ(angleUnit(9110).parse("10.3015"), 10.3015);
}

TEST(UOMTest, ConvertAndReformatGoThroughTheBaseUnit)
{
    const UOM ft = clarkeFoot();
    const UOM m = metre();
    EXPECT_NEAR(UOM::convert(ft, m, 1000.0), 304.7972654, 1e-12);
    EXPECT_NEAR(UOM::convert(m, ft, 304.7972654), 1000.0, 1e-9);
    // Packed 10.3015 is 10 degrees 30 minutes 15 seconds, or 10.50416667 in decimal degrees.
    EXPECT_EQ(UOM::reformat("10.3015", angleUnit(9110), degree(), Utils::AngleAxis::None), "10.50416667");
    EXPECT_EQ(UOM::reformat("-10.5", degree(), angleUnit(9108), Utils::AngleAxis::Latitude), "10 30 00.000000 S");
    EXPECT_EQ(UOM::reformat("1500", m, kilometre(), Utils::AngleAxis::None), "1.500000");
}

TEST(UOMTest, DescribeAndCopy)
{
    UOM km = kilometre();
    std::vector<std::string> lines;
    km.describe(lines, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"1,UOM,code,9036", "1,UOM,name,kilometre"}));

    UOM m = metre();
    UOM copy;
    // A recognizable pointer, here to itself, makes it visible if copyFrom overwrites the link
    // with the source's.
    copy.targetUOM = &copy;
    km.targetUOM = &m;
    copy.copyFrom(km);
    EXPECT_EQ(copy.code, 9036);
    EXPECT_EQ(copy.name, "kilometre");
    EXPECT_EQ(copy.type, kLength);
    EXPECT_EQ(copy.targetUOMCode, 9001);
    EXPECT_EQ(copy.factorB, 1000.0);
    EXPECT_EQ(copy.factorC, 1.0);
    EXPECT_EQ(copy.targetUOM, &copy);  // references are not copied

    Domain::EPSG::Area area;
    EXPECT_THROW(copy.copyFrom(area), std::bad_cast);
    // Where copyFrom throws on a foreign type, assign lets it pass, and the code checked next
    // shows the unit was left as it was.
    EXPECT_NO_THROW(copy.assign(area));
    EXPECT_EQ(copy.code, 9036);
    EXPECT_EQ(copy.entityType(), Domain::EPSG::EntityType::UOM);
}

}  // namespace
