#include "foundation/AngleUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/TextEncoding.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Utils::AngleAxis;
using Utils::AngleStyle;

constexpr double kPi = 3.141592653589793;
constexpr double kDegToRad = 0.017453292519943295;

TEST(AngleUtils, HemisphereLetter)
{
    EXPECT_EQ(Utils::hemisphereLetter(-0.0, AngleAxis::Latitude), 'N');
    EXPECT_EQ(Utils::hemisphereLetter(0.0, AngleAxis::Latitude), 'N');
    EXPECT_EQ(Utils::hemisphereLetter(-1e-12, AngleAxis::Latitude), 'S');
    EXPECT_EQ(Utils::hemisphereLetter(5.0, AngleAxis::Longitude), 'E');
    EXPECT_EQ(Utils::hemisphereLetter(-5.0, AngleAxis::Longitude), 'W');
    EXPECT_EQ(Utils::hemisphereLetter(-5.0, AngleAxis::None), ' ');
    EXPECT_EQ(Utils::hemisphereLetter(5.0, AngleAxis::None), ' ');
}

TEST(AngleUtils, DegreesToDmsSplitsAndLeavesMinuteCarryToTheCaller)
{
    int d = 0, m = 0, sign = 0;
    double s = 0.0;
    Utils::degreesToDms(-12.5, d, m, s, &sign);
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(d, 12);
    EXPECT_EQ(m, 30);
    EXPECT_EQ(s, 0.0);

    Utils::degreesToDms(51.4772778, d, m, s, &sign);
    EXPECT_EQ(sign, 1);
    EXPECT_EQ(d, 51);
    EXPECT_EQ(m, 28);
    EXPECT_NEAR(s, 38.20008, 1e-9);

    for (int decimals = 0; decimals <= 7; ++decimals) {
        Utils::degreesToDms(10.999999996, d, m, s);
        EXPECT_EQ(d, 10);
        EXPECT_EQ(m, 60);
        EXPECT_EQ(s, 0.0);
        Utils::roundDmsSeconds(d, m, s, decimals);
        EXPECT_EQ(d, 11) << decimals;
        EXPECT_EQ(m, 0) << decimals;
        EXPECT_EQ(s, 0.0) << decimals;
    }
}

TEST(AngleUtils, RoundDmsSecondsCarries)
{
    struct Case {
        int d, m;
        double s;
        int decimals;
        int d2, m2;
        double s2;
    };
    const Case cases[] = {
        {10, 59, 59.9996, 3, 11, 0, 0.0},
        {10, 59, 59.9994, 3, 10, 59, 59.999},
        {10, 58, 59.99995, 4, 10, 59, 0.0},
        {10, 12, 30.25, 1, 10, 12, 30.3},  // half-up
        {0, 60, 0.0, 2, 1, 0, 0.0},
    };
    for (const auto& c : cases) {
        int d = c.d, m = c.m;
        double s = c.s;
        Utils::roundDmsSeconds(d, m, s, c.decimals);
        EXPECT_EQ(d, c.d2) << c.s;
        EXPECT_EQ(m, c.m2) << c.s;
        EXPECT_NEAR(s, c.s2, 1e-12) << c.s;
    }
}

TEST(AngleUtils, RadiansSplits)
{
    int d = 0, m = 0;
    double s = 0.0, minutes = 0.0;
    char letter = '?';
    Utils::radiansToDms(-0.8984479875737831, AngleAxis::Latitude, d, m, s, letter);
    EXPECT_EQ(letter, 'S');
    EXPECT_EQ(d, 51);
    EXPECT_EQ(m, 28);
    EXPECT_NEAR(s, 38.20008, 1e-9);

    Utils::radiansToDegMin(0.8984479875737831, AngleAxis::Longitude, d, minutes, letter);
    EXPECT_EQ(letter, 'E');
    EXPECT_EQ(d, 51);
    EXPECT_NEAR(minutes, 28.63667, 1e-12);

    // Minutes that round to 59.99999 become the next degree.
    Utils::radiansToDegMin(-10.9999999 * kDegToRad, AngleAxis::Longitude, d, minutes, letter);
    EXPECT_EQ(letter, 'W');
    EXPECT_EQ(d, 11);
    EXPECT_EQ(minutes, 0.0);
    EXPECT_EQ(Utils::radiansToDegMinText(10.9999999 * kDegToRad, AngleAxis::Latitude,
                                         AngleStyle::Fields),
              "11 00.0000 N");

    Utils::degreesToDegMin(-0.1275, AngleAxis::Latitude, d, minutes, letter);
    EXPECT_EQ(letter, 'S');
    EXPECT_EQ(d, 0);
    EXPECT_NEAR(minutes, 7.65, 1e-12);
}

// The split on integer counts gives the parts of the plain double steps
// (roundTo by floor and ceil, floor, subtract) bit for bit: random angles,
// angles just below whole degrees and minutes, halves of the last unit,
// both signs, and values past the integer range or not finite.
TEST(AngleUtils, RadiansToDmsMatchesTheDoubleSteps)
{
    const auto round = [](double x, double e) {
        const double y = x * e;
        const double f = std::floor(y);
        return ((y - f < 0.5) ? f : std::ceil(y)) / e + 0.0;
    };
    std::vector<double> degrees = {0.0, -0.0, 1e-12, 59.9999999999 / 60, 1.0 - 5e-10, 1.0 - 4.9999e-10,
                                   30.0 + 59.99999995 / 60, 180.0, -180.0, 359.99999999995, 1048575.9999999,
                                   1048576.0, 5e6, 1e300, std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> angle(-400.0, 400.0);
    std::uniform_int_distribution<int> whole(-90, 90);
    for (int k = 0; k < 30000; ++k) {
        degrees.push_back(angle(random));
        // Counts ending in a half: the ties of both roundings.
        degrees.push_back(whole(random) + (k % 1000000 + 0.5) * 1e-9);
        degrees.push_back(whole(random) + ((k % 60) + (k % 1000 + 0.5) * 1e-7) / 60.0);
    }
    for (const double d : degrees) {
        const double radians = d * kDegToRad;
        const double a = round(std::fabs(radians) * 57.29577951308232, 1e9);
        const double m = round((a - std::floor(a)) * 60.0, 1e7);
        int deg = 0, min = 0;
        double sec = 0.0;
        char letter = '?';
        Utils::radiansToDms(radians, AngleAxis::Longitude, deg, min, sec, letter);
        if (!std::isfinite(a) || a >= 2147483647.0)
            continue;  // clamped degrees: not the integer split
        ASSERT_EQ(deg, static_cast<int>(std::floor(a))) << d;
        ASSERT_EQ(min, static_cast<int>(std::floor(m))) << d;
        const double expected = (m - std::floor(m)) * 60.0;
        ASSERT_EQ(std::memcmp(&sec, &expected, sizeof sec), 0) << d << ": " << sec << " not " << expected;
        ASSERT_EQ(letter, d < 0 ? 'W' : 'E') << d;
    }
}

// The split on integer counts with the seconds rounded gives what the
// double steps give (radiansToDms, then roundDmsSeconds), and its packed
// text is that of appendDms: random angles at every decimals count the
// program writes, seconds on ties of their rounding in binary and decimal
// (x.xx5), seconds that round up to 60 and carry into minutes and degrees,
// -0, whole degrees and minutes and values just below them, angles near
// 2^20 degrees; angles past it, NaN and infinities are declined, as are
// decimals outside 0..6.
TEST(AngleUtils, RoundedDmsUnitsMatchTheDoubleSteps)
{
    std::vector<double> degrees = {0.0, -0.0, 1e-300, 1e-12, 51.5, -33.5, 151.25, 179.999999999, 89.99999999,
                                   59.9999995 / 3600, 1.0 - 0.0000005 / 3600, 1.0 - 0.005 / 3600, 30.0 + 59.99999995 / 60,
                                   180.0, -180.0, 359.99999999995, 999.9999999, 1048575.9999999, 1048575.5};
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> angle(-400.0, 400.0);
    std::uniform_int_distribution<int> whole(-180, 180);
    std::uniform_int_distribution<int> minute(0, 59);
    std::uniform_int_distribution<int> second(0, 59);
    std::uniform_int_distribution<int> digits(0, 999999);
    for (int k = 0; k < 40000; ++k) {
        degrees.push_back(angle(random));
        // Seconds with a 5 after each count of decimals: ties in decimal.
        const int d = k % 7;
        const double tie = second(random) + (std::floor(digits(random) / std::pow(10.0, 6 - d)) + 0.5) / std::pow(10.0, d);
        const double sign = k % 2 == 0 ? 1.0 : -1.0;
        degrees.push_back(sign * (std::abs(whole(random)) + minute(random) / 60.0 + tie / 3600.0));
        // Seconds just below 60 of each count of decimals.
        degrees.push_back(sign * (std::abs(whole(random)) + 59 / 60.0 + (60.0 - 0.4 / std::pow(10.0, d)) / 3600.0));
        // Halves of a binary fraction of a second.
        degrees.push_back(whole(random) + (second(random) + std::ldexp(digits(random) % 64 + 0.5, -6)) / 3600.0);
    }
    std::size_t taken = 0;
    std::size_t tried = 0;
    for (const double d : degrees)
        for (const int decimals : {0, 1, 2, 3, 4, 5, 6}) {
            const double radians = d * kDegToRad;
            int deg = 0;
            int min = 0;
            double sec = 0.0;
            char letter = '?';
            Utils::radiansToDms(radians, AngleAxis::Latitude, deg, min, sec, letter);
            Utils::roundDmsSeconds(deg, min, sec, decimals);
            const Utils::DmsParts rounded = Utils::roundedDms(radians, AngleAxis::Latitude, decimals);
            ASSERT_EQ(rounded.deg, deg) << d << " " << decimals;
            ASSERT_EQ(rounded.min, min) << d << " " << decimals;
            ASSERT_EQ(std::memcmp(&rounded.sec, &sec, sizeof sec), 0) << d << " " << decimals;
            ASSERT_EQ(rounded.letter, letter);
            Utils::DmsUnits u;
            ++tried;
            if (!Utils::roundedDmsUnits(radians, AngleAxis::Latitude, decimals, u))
                continue;
            ++taken;
            ASSERT_EQ(u.deg, deg) << d << " " << decimals;
            ASSERT_EQ(u.min, min) << d << " " << decimals;
            const double units = static_cast<double>(u.secUnits) / std::pow(10.0, decimals);
            ASSERT_EQ(std::memcmp(&units, &sec, sizeof sec), 0) << d << " " << decimals << ": " << units << " " << sec;
            ASSERT_EQ(u.letter, letter);
            for (const int width : {2, 3}) {
                char buffer[Utils::DMS_UNITS_BUFFER];
                const std::string text(buffer, Utils::putPackedDms(buffer, u, width, decimals));
                ASSERT_EQ(text, Utils::dmsPartsText(rounded, width, decimals, Utils::PACKED_MARKS)) << d;
            }
        }
    // The ties are few: nearly every angle is split in integers.
    EXPECT_GT(taken, tried * 9 / 10);
    EXPECT_LT(taken, tried) << "no tie met";

    Utils::DmsUnits u;
    u.deg = -7;
    for (const double d : {1048576.0, -2e6, 1e300, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(Utils::roundedDmsUnits(d * kDegToRad, AngleAxis::Longitude, 2, u)) << d;
    EXPECT_FALSE(Utils::roundedDmsUnits(0.5, AngleAxis::Longitude, 7, u));
    EXPECT_FALSE(Utils::roundedDmsUnits(0.5, AngleAxis::Longitude, -1, u));
    EXPECT_EQ(u.deg, -7);
    // 10 degrees and 0.015 seconds: 15 units at 3 decimals.
    ASSERT_TRUE(Utils::roundedDmsUnits((10.0 + 0.015 / 3600) * kDegToRad, AngleAxis::Latitude, 3, u));
    EXPECT_EQ(u.secUnits, 15);
}

// The packed text of parts at the edges of each field: degrees at and past
// the widths' digits, minutes and seconds at their largest, no letter.
TEST(AngleUtils, PutPackedDmsMatchesTheGeneralLayout)
{
    for (const int deg : {0, 9, 10, 99, 100, 999, 1000, 1048576})
        for (const int min : {0, 7, 59})
            for (const std::int64_t units : {0, 5, 99, 100, 5999, 9999})
                for (const char letter : {'N', 'W', '\0'})
                    for (const int width : {2, 3})
                        for (const int decimals : {0, 1, 2, 3}) {
                            const Utils::DmsUnits u{deg, min, units, letter};
                            Utils::DmsParts parts;
                            parts.deg = deg;
                            parts.min = min;
                            parts.sec = static_cast<double>(units) / std::pow(10.0, decimals);
                            parts.letter = letter;
                            char buffer[Utils::DMS_UNITS_BUFFER];
                            const std::string text(buffer, Utils::putPackedDms(buffer, u, width, decimals));
                            if (parts.sec < 100.0) {
                                ASSERT_EQ(text, Utils::dmsPartsText(parts, width, decimals, Utils::PACKED_MARKS))
                                    << deg << " " << min << " " << units << " " << width << " " << decimals;
                            }
                        }
}

// The packed angle in one step is the split and the packed layout of the
// two steps, on every axis: random angles, seconds either side of a
// decimal tie and just below 60, whole minutes and degrees, the widest
// degrees of each axis and past them, -0; where it declines, the two steps
// decline or write degrees wider than the axis's width.
TEST(AngleUtils, PackedDmsInOneStepIsTheTwoSteps)
{
    std::vector<double> degrees = {0.0, -0.0, 1e-300, 89.99999999, 99.99999999, 99.999999999, 100.0, -100.0,
                                   179.999999999, 999.9999999, 999.99999999999, 1000.0, 1048575.9999, 1048576.0,
                                   59.995 / 3600, 59.99499999 / 3600, 1.0 - 0.005 / 3600};
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> angle(-1100.0, 1100.0);
    std::uniform_int_distribution<int> whole(0, 999);
    std::uniform_int_distribution<int> units(0, 599999);
    for (int k = 0; k < 100000; ++k) {
        degrees.push_back(angle(random));
        const double sign = k % 2 == 0 ? 1.0 : -1.0;
        const double seconds = units(random) / 10000.0;
        const double near = k % 3 == 0 ? 0.005 : (k % 3 == 1 ? 0.00499999 : 0.00500001);
        degrees.push_back(sign * (whole(random) + (std::floor(seconds * 100) / 100 + near) / 3600.0));
        degrees.push_back(sign * (whole(random) + 59 / 60.0 + (60.0 - near) / 3600.0));
    }
    std::size_t taken = 0;
    for (const double d : degrees)
        for (const AngleAxis axis : {AngleAxis::Latitude, AngleAxis::Longitude, AngleAxis::None}) {
            const double radians = d * kDegToRad;
            char one[Utils::DMS_UNITS_BUFFER];
            const char* const end = Utils::putPackedDmsOf(one, radians, axis);
            Utils::DmsUnits u;
            const bool split = Utils::roundedDmsUnits(radians, axis, 2, u);
            if (!end) {
                ASSERT_TRUE(!split || u.deg >= (axis == AngleAxis::Latitude ? 100 : 1000)) << d;
                continue;
            }
            ASSERT_TRUE(split) << d;
            char two[Utils::DMS_UNITS_BUFFER];
            const char* const twoEnd = Utils::putPackedDms(two, u, Utils::degreeDigits(axis), 2);
            ASSERT_EQ(std::string_view(one, static_cast<std::size_t>(end - one)),
                      std::string_view(two, static_cast<std::size_t>(twoEnd - two)))
                << d << " " << static_cast<int>(axis);
            ++taken;
        }
    EXPECT_GT(taken, degrees.size());
}

// The encoder's layout parameters, each on angles where it matters: the
// trailing component and its decimals, the fills, the letter after or
// before, the minus within the degrees' columns or ahead of them and none
// on a text of zeros, and the carries of roundAngle at each component.
TEST(AngleUtils, EncodedAngleLayouts)
{
    using Utils::AngleComponent;
    using Utils::AngleFill;
    using Utils::AngleIndicator;
    const std::string_view none;
    const struct {
        double degrees;
        AngleAxis axis;
        Utils::AngleLayout layout;
        const char* text;
    } cases[] = {
        {52.5, AngleAxis::Latitude, {AngleComponent::Seconds, 3, 2, Utils::BLANK_MARKS}, "52 30 00.000 N"},
        {-3.25, AngleAxis::Longitude, {AngleComponent::Minutes, 4, 3, {" ", " ", none}}, "003 15.0000 W"},
        {-3.25, AngleAxis::Longitude, {AngleComponent::Degrees, 8, 3, {" ", none, none}}, "003.25000000 W"},
        // A half of the last decimal below 60 carries at every component.
        {52.0 + 59.0 / 60 + 59.99995 / 3600, AngleAxis::Latitude, {AngleComponent::Seconds, 4, 2, Utils::BLANK_MARKS},
         "53 00 00.0000 N"},
        {52.0 + 59.99995 / 60, AngleAxis::Latitude, {AngleComponent::Minutes, 4, 2, {" ", " ", none}}, "53 00.0000 N"},
        {52.0 + 59.99995 / 60, AngleAxis::Latitude, {AngleComponent::Minutes, 5, 2, {" ", " ", none}},
         "52 59.99995 N"},
        {-0.5, AngleAxis::Latitude,
         {AngleComponent::Seconds, 3, 3, Utils::PACKED_MARKS, AngleIndicator::LetterAfter, AngleFill::Blanks},
         "  030 0.000S"},
        {5.0 + 7.0 / 60 + 3.5 / 3600, AngleAxis::None,
         {AngleComponent::Seconds, 3, 3, Utils::BLANK_MARKS, AngleIndicator::None, AngleFill::BlankTrailing},
         "005 07  3.500 "},
        {-33.5, AngleAxis::Latitude,
         {AngleComponent::Minutes, 6, 2, {" ", none, none}, AngleIndicator::LetterBefore}, "S 33 30.000000"},
        {-3.25, AngleAxis::None, {AngleComponent::Seconds, 2, 3, {" ", " ", none}, AngleIndicator::SignInWidth},
         "-03 15 00.00"},
        {-3.25, AngleAxis::None, {AngleComponent::Seconds, 2, 3, {" ", " ", none}, AngleIndicator::SignAhead},
         "-003 15 00.00"},
        // No minus on what prints as zero, and none on negative zero.
        {-0.0000001, AngleAxis::None, {AngleComponent::Seconds, 2, 3, {" ", " ", none}, AngleIndicator::SignInWidth},
         "000 00 00.00"},
        {-0.0, AngleAxis::None, {AngleComponent::Degrees, 3, 4, {none, none, none}, AngleIndicator::SignInWidth},
         "0000.000"},
        {-0.0000001, AngleAxis::None, {AngleComponent::Degrees, 7, 4, {none, none, none}, AngleIndicator::SignInWidth},
         "-000.0000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::encodeAngle(c.degrees, c.axis, c.layout), c.text) << c.degrees << " " << c.text;
}

// The steps a layout names decide which way a typed half rounds: each
// named rounding against the one rounding of the same layout, on values
// where they part.
TEST(AngleUtils, LayoutRoundingStepsDecideTypedHalves)
{
    using Utils::AngleComponent;
    const std::string_view none;
    const double half15 = 52.0 + 0.0015 / 3600;  // 52 00 00.0015
    const double half25 = 52.0 + 0.0025 / 3600;
    const struct {
        double degrees;
        AngleAxis axis;
        AngleComponent trailing;
        int decimals;
        Utils::AngleRounding rounding;
        const char* once;
        const char* stepped;
    } cases[] = {
        {half15, AngleAxis::Latitude, AngleComponent::Seconds, 3, Utils::DEGREES_FIRST, "52 00 00.001 N",
         "52 00 00.002 N"},
        {half15, AngleAxis::Latitude, AngleComponent::Seconds, 3, Utils::POSITION_STEPS, "52 00 00.001 N",
         "52 00 00.002 N"},
        {half25, AngleAxis::Latitude, AngleComponent::Seconds, 3, Utils::POSITION_STEPS, "52 00 00.003 N",
         "52 00 00.002 N"},
        {half15, AngleAxis::Latitude, AngleComponent::Seconds, 3, Utils::HEADER_STEPS, "52 00 00.001 N",
         "52 00 00.002 N"},
        // The signed degrees' step gives the sign: nothing left of -1e-12.
        {-1e-12, AngleAxis::Latitude, AngleComponent::Seconds, 3, Utils::HEADER_STEPS, "00 00 00.000 S",
         "00 00 00.000 N"},
        {-1e-12, AngleAxis::Latitude, AngleComponent::Seconds, 3, Utils::DEGREES_FIRST, "00 00 00.000 S",
         "00 00 00.000 S"},
        {52.0 + 0.00015 / 60, AngleAxis::Latitude, AngleComponent::Minutes, 4, Utils::DEGMIN_STEPS, "52 00.0002 N",
         "52 00.0001 N"},
        {157.0 + 2.0 / 60 + 30.855 / 3600, AngleAxis::Longitude, AngleComponent::Minutes, 4, Utils::WHOLE_ANGLE,
         "157 02.5142 E", "157 02.5143 E"},
        // Every rounding carries what reaches 60 at the last decimal.
        {52.0 + 59.0 / 60 + 59.9996 / 3600, AngleAxis::Latitude, AngleComponent::Seconds, 3, Utils::HEADER_STEPS,
         "53 00 00.000 N", "53 00 00.000 N"},
        {52.0 + 59.99996 / 60, AngleAxis::Latitude, AngleComponent::Minutes, 4, Utils::WHOLE_ANGLE, "53 00.0000 N",
         "53 00.0000 N"},
        {52.0 + 59.99996 / 60, AngleAxis::Latitude, AngleComponent::Minutes, 4, Utils::DEGMIN_STEPS, "53 00.0000 N",
         "53 00.0000 N"},
    };
    for (const auto& c : cases) {
        Utils::AngleLayout layout{c.trailing, c.decimals, Utils::degreeDigits(c.axis),
                                  c.trailing == AngleComponent::Minutes ? Utils::AngleMarks{" ", " ", none}
                                                                        : Utils::BLANK_MARKS};
        EXPECT_EQ(Utils::encodeAngle(c.degrees, c.axis, layout), c.once) << c.degrees;
        layout.rounding = c.rounding;
        EXPECT_EQ(Utils::encodeAngle(c.degrees, c.axis, layout), c.stepped) << c.degrees;
    }

    // A minutes step carries at its own limit: 52.9999999 is 52 59.999994,
    // whose 5 decimals 59.99999 the degrees and minutes take as 53 00.
    int d = 0;
    double minutes = 0.0;
    char letter = ' ';
    Utils::degreesToDegMin(52.9999999, AngleAxis::Latitude, d, minutes, letter);
    EXPECT_EQ(d, 53);
    EXPECT_EQ(minutes, 0.0);
    const Utils::AngleParts steps =
        Utils::angleSteps(52.9999999, AngleAxis::Latitude, Utils::AngleComponent::Minutes, Utils::DEGREES_FIRST);
    EXPECT_EQ(steps.deg, 52.0);
    EXPECT_NEAR(steps.min, 59.999994, 1e-9);
}

// roundAngle's degrees, minutes and seconds are those of GeographicLib's
// GeoConvert (DMS::Encode) at 1 to 6 decimals of a second, over random
// latitudes and longitudes and seconds a hair below a whole minute.
TEST(AngleUtils, RoundAngleAgreesWithGeoConvert)
{
    const std::string geoConvert = TestSupport::systemTool("GeoConvert");
    if (geoConvert.empty())
        GTEST_SKIP() << "GeoConvert is not installed";
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> latitude(-90.0, 90.0);
    std::uniform_real_distribution<double> longitude(-180.0, 180.0);
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 400; ++k)
        points.emplace_back(latitude(random), longitude(random));
    for (const double below : {4e-7, 4e-8, 4e-9})
        points.emplace_back(-(52.0 + 59.0 / 60 + (60.0 - below) / 3600), 3.0 + 59.0 / 60 + (60.0 - below) / 3600);
    std::string input;
    for (auto& [lat, lon] : points) {
        char line[64];
        std::snprintf(line, sizeof line, "%.17f %.17f\n", lat, lon);
        input += line;
        // The values as read back from the text GeoConvert reads.
        std::sscanf(line, "%lf %lf", &lat, &lon);
    }
    for (int decimals = 1; decimals <= 6; ++decimals) {
        const TestSupport::ToolResult r =
            TestSupport::runTool({geoConvert, "-d", "-p", std::to_string(decimals - 1)}, input);
        ASSERT_TRUE(r.ran && r.exitCode == 0) << r.err;
        std::istringstream lines(r.out);
        for (const auto& [lat, lon] : points) {
            std::string latText;
            std::string lonText;
            lines >> latText >> lonText;
            const Utils::AngleMarks marks{"d", "'", "\""};
            EXPECT_EQ(Utils::encodeAngle(lat, AngleAxis::Latitude, {Utils::AngleComponent::Seconds, decimals, 2, marks}),
                      latText)
                << lat << " at " << decimals;
            EXPECT_EQ(
                Utils::encodeAngle(lon, AngleAxis::Longitude, {Utils::AngleComponent::Seconds, decimals, 3, marks}),
                lonText)
                << lon << " at " << decimals;
        }
    }
}

// The layouts the writers and forms use, each from the same parts: the
// axis widths and letters, every decimals count in use, seconds that round
// up to 60 carrying into the minutes and degrees, negative angles.
TEST(AngleUtils, JoinedDmsLayouts)
{
    const Utils::AngleMarks signs{"\xC2\xB0 ", "' ", "\""};  // the 17-column cell layout
    struct Case {
        double degrees;
        AngleAxis axis;
        int decimals;
        Utils::AngleMarks marks;
        int degreeWidth;  // 0: the axis width
        const char* text;
    };
    const Case cases[] = {
        {51.4772778, AngleAxis::Latitude, 3, Utils::BLANK_MARKS, 0, "51 28 38.200 N"},
        {51.4772778, AngleAxis::Latitude, 2, Utils::PACKED_MARKS, 0, "512838.20N"},
        {-123.456789, AngleAxis::Longitude, 2, Utils::PACKED_MARKS, 0, "1232724.44W"},
        {-33.8568, AngleAxis::Latitude, 3, Utils::SIGN_MARKS, 0, "33\xC2\xB0 51' 24.480\" S"},
        {-0.1275, AngleAxis::Longitude, 3, signs, 3, "000\xC2\xB0 07' 39.000\"W"},
        {-33.5, AngleAxis::Latitude, 3, signs, 3, "033\xC2\xB0 30' 00.000\"S"},
        {52.5, AngleAxis::Latitude, 6, Utils::BLANK_MARKS, 0, "52 30 00.000000 N"},
        {45.1, AngleAxis::None, 3, Utils::BLANK_MARKS, 0, "045 06 00.000  "},
        // 59.999994" at 0 decimals and 59.99999964" at 4 carry twice.
        {56.0 + 59.9999999 / 60, AngleAxis::Latitude, 0, Utils::SIGN_MARKS, 0, "57\xC2\xB0 00' 00\" N"},
        {-10.9999999999, AngleAxis::Longitude, 4, Utils::BLANK_MARKS, 0, "011 00 00.0000 W"},
        {89.99999999, AngleAxis::Latitude, 3, Utils::PACKED_MARKS, 0, "900000.000N"},
    };
    for (const Case& c : cases) {
        const int width = c.degreeWidth != 0 ? c.degreeWidth : Utils::degreeDigits(c.axis);
        EXPECT_EQ(Utils::dmsPartsText(Utils::roundedDms(c.degrees * kDegToRad, c.axis, c.decimals), width,
                                      c.decimals, c.marks),
                  c.text)
            << c.degrees;
    }

    // Parts from decimal degrees (the P6/98 bin grid layout) and with no
    // letter (a bearing).
    EXPECT_EQ(Utils::dmsPartsText(Utils::roundedDegreesDms(-0.5, AngleAxis::Latitude, 3), 3, 3, Utils::PACKED_MARKS),
              "0003000.000S");
    EXPECT_EQ(Utils::dmsPartsText({12, 5, 7.25, '\0'}, 3, 4, signs), "012\xC2\xB0 05' 07.2500\"");

    using Utils::AngleComponent;
    EXPECT_EQ(Utils::angleText({51, 28.63667, 0, 'N'}, {AngleComponent::Minutes, 4, 2, Utils::BLANK_MARKS}),
              "51 28.6367 N");
    EXPECT_EQ(Utils::angleText({3, 15.5, 0, 'W'}, {AngleComponent::Minutes, 6, 3, {" ", "", ""}}), "003 15.500000W");
    EXPECT_EQ(Utils::angleText({-3, 15.5, 0, '\0'}, {AngleComponent::Minutes, 6, 3, Utils::BLANK_MARKS}),
              "-03 15.500000 ");
}

// The angle text gathered in one buffer reads as its parts joined one by
// one: random angles on every axis, each decimals count, every marks set,
// the carries near 60, and parts outside the buffered range (degrees of
// 1000 and more, negative parts, wide degree fields, long marks).
TEST(AngleUtils, BufferedDmsTextMatchesThePartsJoined)
{
    const auto joined = [](const Utils::DmsParts& p, int degreeWidth, int decimals, Utils::AngleMarks marks) {
        std::string text = Utils::zeroPadded(p.deg, degreeWidth) + std::string(marks.degrees) +
                           Utils::zeroPadded(p.min, 2) + std::string(marks.minutes) +
                           Utils::formatFixedWidth(p.sec, decimals > 0 ? 3 + decimals : 2, decimals, true) +
                           std::string(marks.seconds);
        if (p.letter != '\0')
            text += p.letter;
        return text;
    };
    const Utils::AngleMarks markSets[] = {Utils::BLANK_MARKS, Utils::SIGN_MARKS, Utils::PACKED_MARKS,
                                          {"\xC2\xB0 ", "' ", "\""}, {"<degrees>", "", "<sec>"}};
    std::vector<Utils::DmsParts> parts = {{1000, 0, 0.0, 'N'}, {-3, 15, 7.5, 'S'}, {12, -1, 59.5, '\0'},
                                          {359, 59, 59.9999995, 'E'}, {0, 0, -0.0, 'W'}, {7, 100, 1e20, ' '}};
    std::mt19937 random(5);
    std::uniform_real_distribution<double> angle(-400.0, 400.0);
    for (int k = 0; k < 4000; ++k) {
        const AngleAxis axis = k % 3 == 0 ? AngleAxis::Latitude : (k % 3 == 1 ? AngleAxis::Longitude : AngleAxis::None);
        const double degrees = k % 7 == 0 ? std::floor(angle(random)) + 59.999 / 60 + (k % 11) * 1e-7 : angle(random);
        parts.push_back(Utils::roundedDms(degrees * kDegToRad, axis, k % 7));
    }
    for (const Utils::DmsParts& p : parts)
        for (int decimals : {0, 2, 3, 4, 6, 13})
            for (int degreeWidth : {2, 3, 5})
                for (const Utils::AngleMarks& marks : markSets) {
                    std::string text = "ab";
                    Utils::appendDms(text, p, degreeWidth, decimals, marks);
                    ASSERT_EQ(text, "ab" + joined(p, degreeWidth, decimals, marks))
                        << p.deg << " " << p.min << " " << p.sec << " " << decimals << " " << degreeWidth;
                }
}

TEST(AngleUtils, DmsToDegrees)
{
    EXPECT_DOUBLE_EQ(Utils::dmsToDegrees(12, 30, 0.0, 'N'), 12.5);
    EXPECT_DOUBLE_EQ(Utils::dmsToDegrees(12, 30, 0.0, 'S'), -12.5);
    EXPECT_DOUBLE_EQ(Utils::dmsToDegrees(12, 30, 0.0, 's'), -12.5);
    EXPECT_DOUBLE_EQ(Utils::dmsToDegrees(12, 30, 0.0, 'w'), -12.5);
    EXPECT_DOUBLE_EQ(Utils::dmsToDegrees(12, 30, 36.0, 'E'), 12.51);
    EXPECT_DOUBLE_EQ(Utils::dmsToDegrees(12, 30, 0.0, ' '), 12.5);
    EXPECT_DOUBLE_EQ(Utils::dmsToDegrees(-12, 30, 0.0, 'S'), 11.5);  // each part keeps its sign
    EXPECT_DOUBLE_EQ(Utils::dmsToDegreesReal(12.0, 30.5, 30.0, 'W'), -12.5166666666666667);
}

// Expected texts agree with GeographicLib's GeoConvert -d, which carries
// seconds that round to 60 into the minute.
TEST(AngleUtils, FormatDmsLayouts)
{
    struct Case {
        double degrees;
        AngleAxis axis;
        AngleStyle style;
        const char* text;  // Windows-1252
    };
    const Case cases[] = {
        {51.4772778, AngleAxis::Latitude, AngleStyle::Marked, "051\xB0 28' 38.200\"N"},
        {51.4772778, AngleAxis::Latitude, AngleStyle::Fields, "51 28 38.200 N"},
        {51.4772778, AngleAxis::Longitude, AngleStyle::Fields, "051 28 38.200 E"},
        {-0.1275, AngleAxis::Longitude, AngleStyle::Fields, "000 07 39.000 W"},
        {-0.1275, AngleAxis::Longitude, AngleStyle::Marked, "000\xB0 07' 39.000\"W"},
        {-33.8568, AngleAxis::Latitude, AngleStyle::Fields, "33 51 24.480 S"},
        {151.2153, AngleAxis::Longitude, AngleStyle::Fields, "151 12 55.080 E"},
        {-12.3456789, AngleAxis::Latitude, AngleStyle::Fields, "12 20 44.444 S"},
        {-123.456789, AngleAxis::Longitude, AngleStyle::Fields, "123 27 24.440 W"},
        {0.0002777777, AngleAxis::Latitude, AngleStyle::Fields, "00 00 01.000 N"},
        {89.9999999, AngleAxis::Latitude, AngleStyle::Fields, "90 00 00.000 N"},     // never 59' 60.000"
        {179.99999999, AngleAxis::Longitude, AngleStyle::Marked, "180\xB0 00' 00.000\"E"},
        // No axis: longitude widths, no letter.
        {45.1, AngleAxis::None, AngleStyle::Fields, "045 06 00.000  "},
        {45.1, AngleAxis::None, AngleStyle::Marked, "045\xB0 06' 00.000\" "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::formatDms(c.degrees, c.axis, c.style), c.text) << c.degrees;
    // The text into a string that keeps its room is dmsText's, whatever the
    // string held before.
    std::string kept = "an older and longer text than any angle's";
    for (const auto& c : cases) {
        Utils::assignDmsText(kept, c.degrees, c.axis, c.style);
        EXPECT_EQ(kept, Utils::dmsText(c.degrees, c.axis, c.style)) << c.degrees;
        EXPECT_EQ(Utils::toAnsi(kept), c.text) << c.degrees;
    }
    EXPECT_EQ(Utils::dmsText(51.4772778, AngleAxis::Latitude), "051\xC2\xB0 28' 38.200\"N");
    EXPECT_EQ(Utils::radiansToDmsText(-0.8984479875737831, AngleAxis::Latitude), "051\xC2\xB0 28' 38.200\"S");
}

TEST(AngleUtils, FormatDegMinLayouts)
{
    struct Case {
        double degrees;
        AngleAxis axis;
        AngleStyle style;
        const char* text;  // UTF-8
    };
    const Case cases[] = {
        {51.4772778, AngleAxis::Latitude, AngleStyle::Marked, "051\xC2\xB0 28.6367' N"},
        {51.4772778, AngleAxis::Latitude, AngleStyle::Fields, "51 28.6367 N"},
        {-0.1275, AngleAxis::Longitude, AngleStyle::Fields, "000 07.6500 W"},
        {-33.8568, AngleAxis::Latitude, AngleStyle::Marked, "033\xC2\xB0 51.4080' S"},
        {89.9999999, AngleAxis::Latitude, AngleStyle::Fields, "90 00.0000 N"},
        // 59.99996 minutes print as the next degree.
        {10.999999333, AngleAxis::Latitude, AngleStyle::Fields, "11 00.0000 N"},
        {45.1, AngleAxis::None, AngleStyle::Fields, "045 06.0000  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::formatDegMin(c.degrees, c.axis, c.style), c.text) << c.degrees;
}

TEST(AngleUtils, BearingToDmsText)
{
    EXPECT_EQ(Utils::bearingToDmsText(kPi / 4), "045\xC2\xB0 00' 0.0000\"");
    EXPECT_EQ(Utils::bearingToDmsText(-kPi / 2), "270\xC2\xB0 00' 0.0000\"");
    EXPECT_EQ(Utils::bearingToDmsText(2.1547274519899178), "123\xC2\xB0 27' 24.4404\"");  // GeoConvert
    EXPECT_EQ(Utils::bearingToDmsText(2 * kPi), "360\xC2\xB0 00' 0.0000\"");             // not reduced
    EXPECT_EQ(Utils::bearingToDmsText(5.0 / 3600 * kDegToRad), "000\xC2\xB0 00' 5.0000\"");
}

TEST(AngleUtils, ParseDmsFieldReadsTheFixedColumns)
{
    const double expected = 51.0 + 28.0 / 60.0 + 38.2 / 3600.0;
    EXPECT_NEAR(Utils::parseDmsField("051\xB0 28' 38.200\"N"), expected, 1e-12);
    EXPECT_NEAR(Utils::parseDmsField("051\xB0 28' 38.200\"S"), -expected, 1e-12);
    EXPECT_NEAR(Utils::parseDmsField("051\xB0 28' 38.200\""), expected, 1e-12);  // 16 columns, no letter
    EXPECT_NEAR(Utils::parseDmsFieldText("051\xC2\xB0 28' 38.200\"S"), -expected, 1e-12);
    EXPECT_NEAR(Utils::parseDmsFieldRadians("000\xB0 07' 39.000\"W"), -0.1275 * kDegToRad, 1e-15);
    EXPECT_NEAR(Utils::parseDmsFieldTextRadians("000\xC2\xB0 07' 39.000\"W"), -0.1275 * kDegToRad, 1e-15);

    EXPECT_EQ(Utils::parseDmsField(""), 0.0);
    EXPECT_EQ(Utils::parseDmsFieldText(""), 0.0);
    EXPECT_EQ(Utils::parseDmsField("abc"), 0.0);
    EXPECT_NEAR(Utils::parseDmsField("051"), 51.0, 0);
    EXPECT_NEAR(Utils::parseDmsField("012\xB0 30'"), 12.5, 1e-12);

    // Every style-0 text reads back to within half of its last decimal.
    for (double deg : {51.4772778, -33.8568, 89.9999999, -0.0001, 12.3456789}) {
        const double tolerance = 0.0005 / 3600 + 1e-12;
        EXPECT_NEAR(Utils::parseDmsFieldText(Utils::dmsText(deg, AngleAxis::Latitude)), deg, tolerance) << deg;
        EXPECT_NEAR(Utils::parseDmsFieldText(Utils::dmsText(deg * 2, AngleAxis::Longitude)), deg * 2, tolerance)
            << deg;
    }
}

TEST(AngleUtils, AngleDifferenceAndOrder)
{
    EXPECT_DOUBLE_EQ(Utils::angleDifference(0.0, 4.0), -2.2831853071795862);
    EXPECT_DOUBLE_EQ(Utils::angleDifference(0.0, 10.0), -2.5663706143591725);
    EXPECT_DOUBLE_EQ(Utils::angleDifference(1.0, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(Utils::angleDifference(0.0, kPi), kPi);
    const double far = Utils::angleDifference(1e12, 0.0);
    EXPECT_GE(far, -kPi);
    EXPECT_LE(far, kPi);
    EXPECT_TRUE(std::isnan(Utils::angleDifference(std::numeric_limits<double>::infinity(), 0.0)));

    EXPECT_TRUE(Utils::isAngleGreater(0.1, 0.0));
    EXPECT_FALSE(Utils::isAngleGreater(0.0, 0.1));
    EXPECT_TRUE(Utils::isAngleGreater(0.1, 2 * kPi));  // across the full turn
    EXPECT_FALSE(Utils::isAngleGreater(3.0, -3.0));    // 6 rad ahead is 0.28 rad behind
    EXPECT_TRUE(Utils::isAngleLess(3.0, -3.0));
    EXPECT_FALSE(Utils::isAngleGreater(1.0, 1.0));
    EXPECT_FALSE(Utils::isAngleLess(1.0, 1.0));
}

TEST(AngleUtils, BearingDegreesClockwiseFromNorth)
{
    struct Case {
        double x2, y2, bearing;
    };
    const Case cases[] = {
        {1, 0, 90}, {0, -1, 180}, {-1, 0, 270}, {0, 0, 0}, {0, 1, 0}, {1, 1, 45},
        {3, 4, 36.86989764584402}, {-2, -5, 201.80140948635182},
        {-1e-300, 1, 0},  // just west of north rounds to 360, kept below it
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Utils::bearingDegrees(0, 0, c.x2, c.y2), c.bearing, 1e-12) << c.x2 << "," << c.y2;
    EXPECT_NEAR(Utils::bearingDegrees(10, 20, 13, 24), 36.86989764584402, 1e-12);
}

TEST(AngleUtils, NormalizeDegreesMovesOnce)
{
    struct Case {
        double in, out;
    };
    const Case cases[] = {{-10, 350}, {370, 10}, {730, 370}, {360, 0}, {0, 0}, {359.5, 359.5}, {-400, -40}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::normalizeDegrees(c.in), c.out) << c.in;
}

TEST(AngleUtils, DirectionDifferenceTakesWholeTurnsAsTheSame)
{
    struct Case {
        double a, b, difference;
    };
    const Case cases[] = {{360, 0, 0},     {0, 360, 0},      {359.8, 0.3, 0.5}, {0.3, 359.8, 0.5}, {10, 20, 10},
                          {-90, 270, 0},   {720.25, 0, 0.25}, {0, 180, 180},     {90, 271, 179},   {37.5, 37.5, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(Utils::directionDifferenceDegrees(c.a, c.b), c.difference, 1e-9) << c.a << " " << c.b;
    EXPECT_TRUE(std::isnan(Utils::directionDifferenceDegrees(std::nan(""), 0)));
}

}  // namespace

// Parts no int holds (a damaged file's value read as an angle) are written
// as numbers in every layout, never converted to an int.
TEST(AngleUtils, EncodedPartsBeyondAnIntAreWrittenAsNumbers)
{
    for (const Utils::AngleComponent trailing :
         {Utils::AngleComponent::Degrees, Utils::AngleComponent::Minutes, Utils::AngleComponent::Seconds})
        for (const Utils::AngleFill fill : {Utils::AngleFill::Zeros, Utils::AngleFill::Blanks}) {
            Utils::AngleLayout layout;
            layout.trailing = trailing;
            layout.fill = fill;
            const std::string text = Utils::angleText({2.5e42, 3e10, 1.5, 'N', false}, layout);
            EXPECT_EQ(text.rfind("25", 0), 0u) << text;
            EXPECT_GT(text.size(), 40u) << text;
        }
}
