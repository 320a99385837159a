#include "foundation/AngleUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegToRad = 0.017453292519943295;

TEST(AngleUtils, HemisphereLetter)
{
    EXPECT_EQ(Utils::hemisphereLetter(-0.0, 0), 'N');
    EXPECT_EQ(Utils::hemisphereLetter(0.0, 0), 'N');
    EXPECT_EQ(Utils::hemisphereLetter(-1e-12, 0), 'S');
    EXPECT_EQ(Utils::hemisphereLetter(5.0, 1), 'E');
    EXPECT_EQ(Utils::hemisphereLetter(-5.0, 1), 'W');
    EXPECT_EQ(Utils::hemisphereLetter(-5.0, 2), ' ');
    EXPECT_EQ(Utils::hemisphereLetter(5.0, -1), ' ');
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
    Utils::radiansToDms(-0.8984479875737831, 0, d, m, s, letter);
    EXPECT_EQ(letter, 'S');
    EXPECT_EQ(d, 51);
    EXPECT_EQ(m, 28);
    EXPECT_NEAR(s, 38.20008, 1e-9);

    Utils::radiansToDegMin(0.8984479875737831, 1, d, minutes, letter);
    EXPECT_EQ(letter, 'E');
    EXPECT_EQ(d, 51);
    EXPECT_NEAR(minutes, 28.63667, 1e-12);

    // Minutes that round to 59.99999 become the next degree.
    Utils::radiansToDegMin(-10.9999999 * kDegToRad, 1, d, minutes, letter);
    EXPECT_EQ(letter, 'W');
    EXPECT_EQ(d, 11);
    EXPECT_EQ(minutes, 0.0);
    EXPECT_EQ(Utils::radiansToDegMinText(10.9999999 * kDegToRad, 0, 1), "11 00.0000 N");

    Utils::degreesToDegMin(-0.1275, 0, d, minutes, letter);
    EXPECT_EQ(letter, 'S');
    EXPECT_EQ(d, 0);
    EXPECT_NEAR(minutes, 7.65, 1e-12);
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
        int kind;
        int style;
        const char* text;  // Windows-1252
    };
    const Case cases[] = {
        {51.4772778, 0, 0, "051\xB0 28' 38.200\"N"},
        {51.4772778, 0, 1, "51 28 38.200 N"},
        {51.4772778, 1, 1, "051 28 38.200 E"},
        {-0.1275, 1, 1, "000 07 39.000 W"},
        {-0.1275, 1, 0, "000\xB0 07' 39.000\"W"},
        {-33.8568, 0, 1, "33 51 24.480 S"},
        {151.2153, 1, 1, "151 12 55.080 E"},
        {-12.3456789, 0, 1, "12 20 44.444 S"},
        {-123.456789, 1, 1, "123 27 24.440 W"},
        {0.0002777777, 0, 1, "00 00 01.000 N"},
        {89.9999999, 0, 1, "90 00 00.000 N"},     // never 59' 60.000"
        {179.99999999, 1, 0, "180\xB0 00' 00.000\"E"},
        {45.1, 2, 1, "045 06 00.000  "},         // other kinds: longitude widths, no letter
        {45.1, 2, 0, "045\xB0 06' 00.000\" "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::formatDms(c.degrees, c.kind, c.style), c.text) << c.degrees;

    EXPECT_EQ(Utils::dmsText(51.4772778, 0, 0), "051\xC2\xB0 28' 38.200\"N");
    EXPECT_EQ(Utils::radiansToDmsText(-0.8984479875737831, 0, 0), "051\xC2\xB0 28' 38.200\"S");
}

TEST(AngleUtils, FormatDegMinLayouts)
{
    struct Case {
        double degrees;
        int kind;
        int style;
        const char* text;  // UTF-8
    };
    const Case cases[] = {
        {51.4772778, 0, 0, "051\xC2\xB0 28.6367' N"},
        {51.4772778, 0, 1, "51 28.6367 N"},
        {-0.1275, 1, 1, "000 07.6500 W"},
        {-33.8568, 0, 0, "033\xC2\xB0 51.4080' S"},
        {89.9999999, 0, 1, "90 00.0000 N"},
        {10.999999333, 0, 1, "11 00.0000 N"},  // 59.99996 minutes print as the next degree
        {45.1, 3, 1, "045 06.0000  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::formatDegMin(c.degrees, c.kind, c.style), c.text) << c.degrees;
}

TEST(AngleUtils, BearingToDmsText)
{
    EXPECT_EQ(Utils::bearingToDmsText(kPi / 4), "045\xC2\xB0 00' 00.0000\"");
    EXPECT_EQ(Utils::bearingToDmsText(-kPi / 2), "270\xC2\xB0 00' 00.0000\"");
    EXPECT_EQ(Utils::bearingToDmsText(2.1547274519899178), "123\xC2\xB0 27' 24.4404\"");  // GeoConvert
    EXPECT_EQ(Utils::bearingToDmsText(2 * kPi), "360\xC2\xB0 00' 00.0000\"");            // not reduced
    EXPECT_EQ(Utils::bearingToDmsText(5.0 / 3600 * kDegToRad), "000\xC2\xB0 00' 05.0000\"");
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
        EXPECT_NEAR(Utils::parseDmsFieldText(Utils::dmsText(deg, 0, 0)), deg, 0.0005 / 3600 + 1e-12) << deg;
        EXPECT_NEAR(Utils::parseDmsFieldText(Utils::dmsText(deg * 2, 1, 0)), deg * 2, 0.0005 / 3600 + 1e-12) << deg;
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
