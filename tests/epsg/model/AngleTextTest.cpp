/*
 * Checks the conversion between angles in decimal degrees and their printed forms:
 * degrees-minutes-seconds, degrees-minutes and plain degrees, each with a sign, a trailing
 * hemisphere letter or a leading one. Tables of exact texts fix the field widths, the rounding and
 * the carries, and further tables fix how the parsers treat incomplete or odd input. A round trip
 * then joins both directions over random angles and angles just below a carry. GeographicLib
 * finally reads the same texts, so that an error shared by formatter and parser would still show.
 */
#include "epsg/model/AngleText.h"

#include <gtest/gtest.h>

#include <GeographicLib/DMS.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

using namespace Domain::EPSG;

TEST(AngleText, FormatDMS)
{
    struct Case {
        double degrees;
        Utils::AngleAxis axis;
        const char* text;
    };
    // Latitudes have two degree digits and longitudes three. Without an axis there are three
    // places, the first taken by a minus when there is one: 3.25 gives 003 and -3.25 gives -03.
    // Seconds are rounded to six decimals before the fields are settled: 59.9999996 becomes
    // 60.000000 and carries into the minutes, while 59.9999994 stays 59.999999. Likewise
    // 10.999999999 lies 3.6e-6 seconds below 11 and prints 59.999996.
    const Case cases[] = {
        {52.5, Utils::AngleAxis::Latitude, "52 30 00.000000 N"},
        {-3.25, Utils::AngleAxis::Longitude, "003 15 00.000000 W"},
        {-3.25, Utils::AngleAxis::None, "-03 15 00.000000"},
        {3.25, Utils::AngleAxis::None, "003 15 00.000000"},
        {-0.5, Utils::AngleAxis::None, "-00 30 00.000000"},
        {-0.5, Utils::AngleAxis::Latitude, "00 30 00.000000 S"},
        {0.0, Utils::AngleAxis::Latitude, "00 00 00.000000 N"},
        {190.0, Utils::AngleAxis::Longitude, "170 00 00.000000 W"},   // 190 - 360 = -170
        {180.0, Utils::AngleAxis::Longitude, "180 00 00.000000 E"},
        {190.0, Utils::AngleAxis::Latitude, "190 00 00.000000 N"},   // only longitudes wrap
        {33.869444444444, Utils::AngleAxis::Latitude, "33 52 10.000000 N"},
        {-33.869444444444, Utils::AngleAxis::Latitude, "33 52 10.000000 S"},
        {12.3456789, Utils::AngleAxis::None, "012 20 44.444040"},
        // Carries from the seconds into the minutes and the degrees.
        {10.99999999999, Utils::AngleAxis::Latitude, "11 00 00.000000 N"},
        {10.9999999999, Utils::AngleAxis::Latitude, "11 00 00.000000 N"},
        {10.999999999, Utils::AngleAxis::Latitude, "10 59 59.999996 N"},
        {10.0 + 59.0 / 60.0 + 59.9999996 / 3600.0, Utils::AngleAxis::Latitude, "11 00 00.000000 N"},
        {10.0 + 29.0 / 60.0 + 59.9999996 / 3600.0, Utils::AngleAxis::Latitude, "10 30 00.000000 N"},
        {10.0 + 29.0 / 60.0 + 59.9999994 / 3600.0, Utils::AngleAxis::Latitude, "10 29 59.999999 N"},
        {-(10.0 + 59.0 / 60.0 + 59.9999996 / 3600.0), Utils::AngleAxis::None, "-11 00 00.000000"},
        {10.0166666666667, Utils::AngleAxis::Latitude, "10 01 00.000000 N"},
        {359.99999999999, Utils::AngleAxis::None, "000 00 00.000000"},  // 360 wraps to 0
        {-1e-12, Utils::AngleAxis::None, "000 00 00.000000"},           // no "-0"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDMSText(c.degrees, c.axis), c.text) << c.degrees;
    }
    // The signed form takes no axis, so 190 stays 190 instead of turning into 170 W.
    EXPECT_EQ(formatDMSSignedText(-3.25), "-03 15 00.000000");
    EXPECT_EQ(formatDMSSignedText(190.0), "190 00 00.000000");
}

TEST(AngleText, FormatDM)
{
    struct Case {
        double degrees;
        Utils::AngleAxis axis;
        const char* text;
    };
    // The carry limit is half of the sixth decimal of a minute, 5e-7. 10.999999995 is 3e-7 minutes
    // short of 11 degrees and carries; 10.99999999 is 6e-7 short and prints 59.999999.
    const Case cases[] = {
        {52.5, Utils::AngleAxis::Latitude, "52 30.000000 N"},
        {-3.25, Utils::AngleAxis::Longitude, "003 15.000000 W"},
        {-3.25, Utils::AngleAxis::None, "-03 15.000000"},
        {200.0, Utils::AngleAxis::Longitude, "160 00.000000 W"},
        {12.3456789, Utils::AngleAxis::Latitude, "12 20.740734 N"},
        // Minutes that round to 60 at the printed decimals carry into the
        // degrees instead of being printed as 60.
        {10.999999995, Utils::AngleAxis::Latitude, "11 00.000000 N"},
        {10.99999999, Utils::AngleAxis::Latitude, "10 59.999999 N"},
        {-10.999999995, Utils::AngleAxis::None, "-11 00.000000"},
        {10.0 + 29.9999996 / 60.0, Utils::AngleAxis::Latitude, "10 30.000000 N"},
        {10.99999999999, Utils::AngleAxis::Longitude, "011 00.000000 E"},
        {-1e-12, Utils::AngleAxis::None, "000 00.000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDMText(c.degrees, c.axis), c.text) << c.degrees;
    }
    EXPECT_EQ(formatDMSignedText(-52.5), "-52 30.000000");
}

TEST(AngleText, FormatDegrees)
{
    struct Case {
        double degrees;
        Utils::AngleAxis axis;
        const char* text;
    };
    // Only the longitude is wrapped: 200 - 360 = -160 gives 160 W, whereas the same number as a
    // latitude is printed unchanged.
    const Case cases[] = {
        {200.0, Utils::AngleAxis::Longitude, "160.00000000 W"},
        {200.0, Utils::AngleAxis::Latitude, "200.00000000 N"},
        {52.5, Utils::AngleAxis::Latitude, "52.50000000 N"},
        {-52.5, Utils::AngleAxis::Latitude, "52.50000000 S"},
        {-3.25, Utils::AngleAxis::Longitude, "003.25000000 W"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDegreesText(c.degrees, c.axis), c.text) << c.degrees;
    }
    // Without an axis the degrees take four places, with the minus in the first: -052 against
    // 0052.
    EXPECT_EQ(formatDegreesText(-52.5, Utils::AngleAxis::None), "-052.50000000");
    EXPECT_EQ(formatDegreesText(52.5, Utils::AngleAxis::None), "0052.50000000");
    EXPECT_EQ(formatDegreesText(12.34567896, Utils::AngleAxis::Latitude), "12.34567900 N");  // rounded to 7 decimals
    // Rounding comes before the wrap: at seven decimals the angle becomes 360, which is then
    // printed as 0. In the next line the value rounds to zero and loses its minus.
    EXPECT_EQ(formatDegreesText(359.99999999, Utils::AngleAxis::None), "0000.00000000");
    EXPECT_EQ(formatDegreesText(-1e-9, Utils::AngleAxis::None), "0000.00000000");
}

TEST(AngleText, HemisphereFirstForms)
{
    // The letter takes the place of the sign, as in the trailing forms, but stands in front: -33.5
    // gives S, not a minus.
    EXPECT_EQ(formatHDMText(-33.5, Utils::AngleAxis::Latitude), "S 33 30.000000");
    EXPECT_EQ(formatHDMSText(-33.869444444444, Utils::AngleAxis::Latitude), "S 33 52 10.000000");
    EXPECT_EQ(formatHDMSText(-3.25, Utils::AngleAxis::Longitude), "W 003 15 00.000000");
    EXPECT_EQ(formatHDText(12.5, Utils::AngleAxis::Longitude), "E 012.50000000");
    // Without a letter the signed text stays whole.
    EXPECT_EQ(formatHDMSText(-3.25, Utils::AngleAxis::None), "-03 15 00.000000");
    EXPECT_EQ(formatHDMText(-3.25, Utils::AngleAxis::None), "-03 15.000000");
    EXPECT_EQ(formatHDText(-3.25, Utils::AngleAxis::None), "-003.25000000");
}

TEST(AngleText, ParseHemisphereForms)
{
    struct Case {
        // The parsers share one signature, so a single table can drive all six; each row names the
        // one it tests.
        double (*parse)(const std::string&);
        const char* text;
        double degrees;
    };
    // In these forms the letter alone decides the sign, so "-52 30 00 N" is positive and so is a
    // text without a letter. Case and repeated blanks do not matter: "52   30   36   S" is -(52 +
    // 0.5 + 0.01). A trailing letter must be separated by a blank, while a leading one may touch
    // the number, as in "N52 30 00". Text without a number gives 0 and no error.
    const Case cases[] = {
        {parseDMSHText, "52\u00B030'15.5\"S", -(52 + 30 / 60.0 + 15.5 / 3600.0)},
        {parseDMSHText, "52 30", 52.5},
        {parseDMSHText, "-52 30 00 N", 52.5},
        {parseDMSHText, "-52 30 00", 52.5},  // ends before the letter: positive
        {parseDMSHText, "52 30 00.000000 w", -52.5},
        {parseDMSHText, "  52   30   36   S  ", -52.51},
        {parseDMSHText, "", 0.0},
        {parseDMSHText, "no number", 0.0},
        {parseDMHText, "52 30.5 S", -(52 + 30.5 / 60.0)},
        {parseDMHText, "33 30.000000 N", 33.5},
        {parseDHText, "12.5 W", -12.5},
        {parseDHText, "12.5W", 12.5},  // the letter must be a part of its own
        {parseDHText, "160.00000000 E", 160.0},
        {parseHDText, "W 12.5", -12.5},
        {parseHDMText, "S 33 30.000000", -33.5},
        {parseHDMSText, "S 33 52 10.000000", -(33 + 52 / 60.0 + 10 / 3600.0)},
        {parseHDMSText, "N52 30 00", 52.5},
        {parseHDMSText, "", 0.0},
    };
    // The expected values are sums computed here, possibly in another order than in the parser, so
    // a few units in the last place are allowed.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.parse(c.text), c.degrees) << c.text;
}

TEST(AngleText, ParseSignedForms)
{
    struct Case {
        const char* text;
        double degrees;
    };
    // The minus is taken from the text and applied to the whole angle, since a degree field of -0
    // would lose it: "-0 30 00" is -0.5. A field that is no finite number counts as 0 and the rest
    // is still read, so "--5 30" gives -(0 + 30/60).
    const Case cases[] = {
        {"-52 30 00", -52.5},
        {"-0 30 00", -0.5},
        {"-0 0 36", -0.01},
        {"52 30.5", 52 + 30.5 / 60.0},
        {"52", 52.0},
        {"+52 30", 52.5},
        {"52\u00B0 30' 36\"", 52.51},
        {"\t52 30 36\r\n", 52.51},
        {"1e1 30", 10.5},
        {"", 0.0},
        {"abc", 0.0},
        {"--5 30", -0.5},     // no number, but the text begins with a minus
        {"inf 30", 0.5},      // not finite: no number
        {"1e999 30", 0.5},
        {"-03 15 00.000000", -3.25},
    };
    for (const auto& c : cases) {
        // Both parsers must agree on every row, with two fields or three; the degrees-minutes
        // parser also takes seconds when they are present.
        EXPECT_DOUBLE_EQ(parseDMSText(c.text), c.degrees) << c.text;
        EXPECT_DOUBLE_EQ(parseDMText(c.text), c.degrees) << c.text;
    }
}

// Every form read back gives the angle within the printed precision, also
// next to the carries, and no minute or second field reaches 60.
TEST(AngleText, FormatAndParseRoundTrip)
{
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937_64 random(20240305);
    std::uniform_real_distribution<double> latitude(-90.0, 90.0);
    std::uniform_real_distribution<double> longitude(-180.0, 180.0);
    std::vector<double> values;
    for (int i = 0; i < 2000; ++i) values.push_back(i % 2 ? latitude(random) : longitude(random));
    for (int d = 0; d < 90; d += 7) {
        // The distances lie on both sides of the carry limit of the seconds, 5e-7 / 3600 or about
        // 1.4e-10 degrees: 1e-10 and 1e-12 carry there, the larger ones do not. In the
        // degrees-minutes form all of them carry.
        for (double eps : {1e-9, 4e-10, 6e-10, 1e-10, 1e-12}) {
            values.push_back(d + 1.0 - eps);
            values.push_back(d + 0.5 - eps);
            values.push_back(d + 1.0 / 60.0 - eps);
            values.push_back(-(d + 1.0 - eps));
        }
    }
    for (double x : values) {
        // Beyond 90 a value can only be a longitude; smaller ones are treated as latitudes, even
        // if drawn as longitudes.
        const Utils::AngleAxis axis = std::fabs(x) > 90.0 ? Utils::AngleAxis::Longitude : Utils::AngleAxis::Latitude;
        const char* what = axis == Utils::AngleAxis::Latitude ? "latitude" : "longitude";
        const std::string dms = formatDMSText(x, axis);
        // Rounding the seconds costs at most 1.4e-10 degrees, well inside the tolerance.
        EXPECT_NEAR(parseDMSHText(dms), x, 1e-9) << dms;
        EXPECT_NEAR(parseHDMSText(formatHDMSText(x, axis)), x, 1e-9) << what;
        EXPECT_NEAR(parseDMSText(formatDMSSignedText(x)), x, 1e-9) << formatDMSSignedText(x);
        // Half of the last printed decimal of the minutes.
        EXPECT_NEAR(parseDMHText(formatDMText(x, axis)), x, 8.4e-9) << formatDMText(x, axis);
        EXPECT_NEAR(parseDMText(formatDMSignedText(x)), x, 8.4e-9) << formatDMSignedText(x);
        // Plain degrees are rounded to seven decimals, an error of up to 5e-8.
        EXPECT_NEAR(parseDHText(formatDegreesText(x, axis)), x, 6e-8) << x;
        EXPECT_NEAR(parseHDText(formatHDText(x, axis)), x, 6e-8) << x;

        double d = 0, m = 0, s = 0;
        char letter = 0;
        // Splits the text without the parsers under test. Four conversions are required, as a
        // short read would leave the zeros from above and pass the checks below.
        ASSERT_EQ(std::sscanf(dms.c_str(), "%lf %lf %lf %c", &d, &m, &s, &letter), 4) << dms;
        EXPECT_LT(m, 60.0) << dms;
        EXPECT_LT(s, 60.0) << dms;
        ASSERT_EQ(std::sscanf(formatDMText(x, axis).c_str(), "%lf %lf", &d, &m), 2);
        EXPECT_LT(m, 60.0) << formatDMText(x, axis);
    }
}

// GeographicLib's DMS reader is the outside reference for the texts.
TEST(AngleText, ParsingAgreesWithGeographicLib)
{
    using GeographicLib::DMS;
    const char* texts[] = {"52 30 15.5 S", "003 15 00.000000 W", "33 52 10.000000 N",
                           "179 59 59.999999 E", "00 00 00.000001 S"};
    for (const char* text : texts) {
        DMS::flag ind;
        // "dd mm ss.s H" -> "dd:mm:ss.sH"
        std::string s(text);
        // The blank before the letter has to go first; otherwise the replacement would turn it
        // into a colon too.
        s.erase(s.size() - 2, 1);
        std::replace(s.begin(), s.end(), ' ', ':');
        // Both readers start from the same text, so only floating-point noise may separate them.
        EXPECT_NEAR(parseDMSHText(text), DMS::Decode(s, ind), 1e-12) << text;
    }
    for (double x : {-33.869444444444, 12.3456789, -0.01, 100.25}) {
        const std::string ours = formatDMSSignedText(x);
        DMS::flag ind;
        std::string spaced = ours;
        // "ddd mm ss.ssssss" -> "ddd:mm:ss.ssssss"
        spaced[spaced.find(' ')] = ':';
        // The same search now finds the second blank, because the first is already a colon.
        spaced[spaced.find(' ')] = ':';
        EXPECT_NEAR(DMS::Decode(spaced, ind), x, 1e-9) << ours;
    }
}
