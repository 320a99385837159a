#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberFormat, FloatToStrGeneralForm)
{
    struct Case {
        double x;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.5, "-1.5"},
        {100.0, "100"},
        {12345.678, "12345.678"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-2.0 / 3.0, "-0.666666666666667"},
        {123456.7890123456789, "123456.789012346"},
        {1.0000000000000002, "1"},
        // Fixed notation up to 15 integer digits, then exponent form.
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {999999999999999.9, "1E15"},            // rounds up to 16 integer digits
        {1000000000000005.0, "1.00000000000001E15"},  // a tie at the 16th digit goes up
        {1.5e20, "1.5E20"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        // Fixed notation down to 0.00001, then exponent form.
        {0.00001, "0.00001"},
        {0.000012345, "0.000012345"},
        {-0.00001, "-0.00001"},
        {0.000001, "1E-6"},
        {0.0000099999, "9.9999E-6"},
        {-2.5e-7, "-2.5E-7"},
        {1e-100, "1E-100"},
        {kNaN, "NAN"},
        {kInf, "INF"},
        {-kInf, "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::floatToStr(c.x), c.text) << c.text;
}

TEST(NumberFormat, FormatFixedRoundsHalfUpFirst)
{
    struct Case {
        double x;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {2.345, 2, "2.35"},      // 234.50000000000003 as a double
        {1.005, 2, "1.00"},      // 100.49999999999999 as a double
        {0.125, 2, "0.13"},      // an exact half goes up (printf gives 0.12)
        {1.115, 2, "1.12"},
        {2.5, 0, "3"},
        {-2.5, 0, "-2"},         // half-up is towards plus infinity
        {-1.45, 1, "-1.4"},
        {-8.345, 2, "-8.35"},
        {999.995, 2, "1000.00"},
        {3.14159, 4, "3.1416"},
        {12.0, 3, "12.000"},
        {1234.5, -2, "1200"},
        // A value that rounds to zero is written without a sign.
        {-0.001, 2, "0.00"},
        {-0.005, 2, "0.00"},
        {-0.4, 0, "0"},
        {-0.0, 3, "0.000"},
        {kNaN, 2, "NAN"},
        {-kInf, 2, "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::formatFixed(c.x, c.decimals), c.text) << c.x << " to " << c.decimals;
}

TEST(NumberFormat, FormatFixedOfHugeValueStaysFinite)
{
    // 1e307 * 100 overflows inside the rounding; the value itself is written.
    const std::string s = Utils::formatFixed(1e307, 2);
    EXPECT_EQ(s.substr(0, 3), "999");
    EXPECT_EQ(s.size(), 307u + 3u);  // the double nearest 1e307 lies just below it
    EXPECT_EQ(s.substr(s.size() - 3), ".00");
}

TEST(NumberFormat, FormatFixedWidthPadsLikePrintf)
{
    EXPECT_EQ(Utils::formatFixedWidth(3.14159, 9, 1), "      3.1");
    EXPECT_EQ(Utils::formatFixedWidth(-3.14159, 9, 3, true), "-0003.142");
    EXPECT_EQ(Utils::formatFixedWidth(38.2, 6, 3, true), "38.200");
    EXPECT_EQ(Utils::formatFixedWidth(7.65, 7, 4, true), "07.6500");
    EXPECT_EQ(Utils::formatFixedWidth(-0.0001, 6, 2, true), "000.00");
    EXPECT_EQ(Utils::formatFixedWidth(123456.75, 3, 1), "123456.8");  // never cut
    EXPECT_EQ(Utils::formatFixedWidth(kNaN, 5, 1, true), "  NAN");
}

// "%Wd" and "%+e" as printf writes them (in the C locale), over signs,
// widths narrower and wider than the number, the ends of the range, ties
// at the sixth decimal of the mantissa and exponents of one to three digits.
TEST(NumberFormat, IntegerAndScientificTextsArePrintfs)
{
    const long long integers[] = {0, 7, -7, 12345, -12345, LLONG_MAX, LLONG_MIN};
    for (const long long n : integers)
        for (const int width : {0, 1, 4, 8, 25}) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%*lld", width, n);
            EXPECT_EQ(Utils::integerText(n, width), expected) << n << " " << width;
            std::string appended = "x";
            Utils::appendInteger(appended, n, width);
            EXPECT_EQ(appended, std::string("x") + expected);
        }
    std::vector<double> reals = {0.0, -0.0, 1.0, -1.0, 1.2345675, 9.9999995, 0.0000123456789, -6378137.0,
                                 298.257223563, 1e-300, -1.7976931348623157e308, 4.9e-324, 1e100, kNaN, -kNaN,
                                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int k = 0; k < 20000; ++k)
        reals.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    for (const double x : reals) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%+e", x);
        ASSERT_EQ(Utils::formatScientific(x), expected) << x;
    }
}

// The general routine the fast one must match: roundTo, then the rounded
// double written by to_chars, padded as printf pads.
std::string generalFixedWidth(double x, int width, int decimals, bool zeroPad)
{
    std::string s;
    if (std::isnan(x)) {
        s = "NAN";
    } else if (std::isinf(x)) {
        s = x > 0 ? "INF" : "-INF";
    } else {
        double r = Utils::roundTo(x, decimals);
        if (!std::isfinite(r))
            r = x;
        if (r == 0.0)
            r = 0.0;
        std::vector<char> buffer(static_cast<std::size_t>(400 + std::max(decimals, 0)));
        const auto res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), r, std::chars_format::fixed,
                                       std::max(decimals, 0));
        s.assign(buffer.data(), res.ptr);
    }
    if (width > 0 && s.size() < static_cast<std::size_t>(width)) {
        const std::size_t fill = static_cast<std::size_t>(width) - s.size();
        if (zeroPad && std::isfinite(x))
            s.insert(s[0] == '-' ? 1 : 0, fill, '0');
        else
            s.insert(0, fill, ' ');
    }
    return s;
}

// The fast fixed-decimal path (every value below 1e15 units of the last
// decimal) writes exactly what the general routine writes: ties at every
// decimal, signs, -0, unit counts at each power of ten, seconds that round
// to 60, values at the edge of the fast range, values past it,
// NaN and infinities, widths past the fast buffer, and random values of
// every magnitude. appendFixedWidth appends the same text.
TEST(NumberFormat, FastFixedMatchesTheGeneralRoutine)
{
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.05, -0.05, 0.125, -0.125, 1.005,
                                  2.345, 999.995, -999.995, 1e-300, -1e-300, 4.9e-324, 1e15, -1e15, 1e15 - 1,
                                  1e15 + 1, 999999999999999.5, 4503599627370495.5, 9007199254740993.0, 1e20, -1e20,
                                  1e300, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), kNaN,
                                  -kNaN, kInf, -kInf};
    for (int d = 0; d <= 13; ++d) {
        const double e = std::pow(10.0, d);
        for (double k : {0.5, 1.5, 12.5, 12345.5, 4999999.5})
            for (double sign : {1.0, -1.0})
                values.push_back(sign * k / e);
        for (double edge : {1e15 - 1, 1e15, 1e15 + 2, 1e15 - 0.5})
            values.push_back(edge / e);
        // Unit counts at and just below each power of ten: one digit more
        // or less before the point.
        for (int n = 0; n <= 15; ++n)
            for (double below : {0.0, 1.0, 0.5, 0.51})
                for (double sign : {1.0, -1.0})
                    values.push_back(sign * (std::pow(10.0, n) - below) / e);
    }
    for (double x : {59.9999995, 59.99999949999999, 9.9999999999995, 0.0049999999999999, 99.995, 0.995})
        values.push_back(x);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-9, 17);
    for (int k = 0; k < 20000; ++k)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    for (const double x : values) {
        for (int decimals : {-1, 0, 1, 2, 3, 6, 9, 12, 13}) {
            ASSERT_EQ(Utils::formatFixed(x, decimals), generalFixedWidth(x, 0, decimals, false)) << x << " " << decimals;
            for (int width : {0, 12, 41})
                for (bool zeroPad : {false, true}) {
                    const std::string expected = generalFixedWidth(x, width, decimals, zeroPad);
                    ASSERT_EQ(Utils::formatFixedWidth(x, width, decimals, zeroPad), expected)
                        << x << " " << width << " " << decimals << " " << zeroPad;
                    std::string line = "ab";
                    Utils::appendFixedWidth(line, x, width, decimals, zeroPad);
                    ASSERT_EQ(line, "ab" + expected);
                }
        }
    }
}

// Every count of decimals the formatter takes, the whole part on both sides
// of each power of ten up to and past 10^8 (where the digits are made
// otherwise), ties of the last decimal in decimal and in binary, -0 and
// random unit counts; fixedChars writes at the start of a buffer and after
// characters already in it, which it keeps.
TEST(NumberFormat, FastFixedMatchesTheGeneralRoutineAtEveryDecimalCount)
{
    std::mt19937_64 random(19);
    std::uniform_int_distribution<std::int64_t> units(0, 999999999999999);
    std::uniform_int_distribution<int> power(0, 15);
    for (int d = 0; d <= 12; ++d) {
        const double e = std::pow(10.0, d);
        std::vector<double> values = {0.0, -0.0, 0.5 / e, -0.5 / e};
        for (int n = 0; n <= 10; ++n)
            for (double whole : {std::pow(10.0, n) - 1, std::pow(10.0, n)})
                for (double part : {0.0, 0.5, 0.49, 0.51, 0.999})
                    for (double sign : {1.0, -1.0}) {
                        values.push_back(sign * (whole + part));
                        values.push_back(sign * (whole + (std::floor(part * e) + 0.5) / e));
                    }
        for (int k = 0; k < 3000; ++k) {
            const auto u = static_cast<double>(units(random) / static_cast<std::int64_t>(std::pow(10.0, power(random))));
            const double sign = k % 2 == 0 ? 1.0 : -1.0;
            values.push_back(sign * u / e);
            values.push_back(sign * (u + 0.5) / e);                               // a tie in decimal
            values.push_back(sign * (std::floor(u / e) + std::ldexp(k % 256 + 0.5, -8)));  // a tie in binary
        }
        for (const double x : values)
            for (int width : {0, 9, 17})
                for (bool zeroPad : {false, true}) {
                    const std::string expected = generalFixedWidth(x, width, d, zeroPad);
                    char buffer[8 + Utils::FIXED_CHARS_BUFFER];
                    std::memset(buffer, '#', sizeof buffer);
                    const std::size_t n = Utils::fixedChars(buffer + 8, x, width, d, zeroPad);
                    if (n == 0) {
                        ASSERT_GE(std::fabs(x) * e, 1e14) << x << " " << d << " declined";
                        continue;
                    }
                    ASSERT_EQ(std::string(buffer + 8, n), expected) << x << " " << width << " " << d << " " << zeroPad;
                    ASSERT_EQ(std::string(buffer, 8), "########");
                }
    }
}

// Whole numbers written by their digits are the fixed-decimal formatter's
// characters at every decimal count it takes: either side of every power
// of ten up to the bound, of zero and of the bound, at widths narrower and
// wider than the text; anything else (a fraction, the bound, not finite,
// more decimals, too wide) is declined.
TEST(NumberFormat, WholeNumbersByTheirDigitsAreTheFormattersText)
{
    std::vector<double> wholes = {0.0, -0.0, 999999999.0, -999999999.0};
    for (int n = 0; n <= 8; ++n)
        for (double delta : {-1.0, 0.0, 1.0})
            for (double sign : {1.0, -1.0})
                wholes.push_back(sign * (std::pow(10.0, n) + delta));
    std::mt19937_64 random(23);
    std::uniform_int_distribution<std::int32_t> any(-999999999, 999999999);
    for (int k = 0; k < 2000; ++k)
        wholes.push_back(any(random));
    for (int d = 0; d <= 6; ++d)
        for (const double x : wholes)
            for (int width : {0, 1, 6, 10, 17, Utils::FIXED_CHARS_MAX_WIDTH}) {
                char expected[Utils::FIXED_CHARS_BUFFER];
                const std::size_t m = Utils::fixedChars(expected, x, width, d, false);
                char buffer[8 + Utils::FIXED_CHARS_BUFFER];
                std::memset(buffer, '#', sizeof buffer);
                const std::size_t n = Utils::wholeFixedChars(buffer + 8, x, width, d);
                ASSERT_EQ(std::string(buffer + 8, n), std::string(expected, m)) << x << " " << width << " " << d;
                ASSERT_EQ(std::string(buffer, 8), "########");
            }
    const double next = std::nextafter(1.0, 2.0);
    for (const double x : {0.5, -0.5, next, 1e9, -1e9, 1e9 + 1, 4294967296.0, 1e300, kInf, -kInf, kNaN})
        EXPECT_EQ(Utils::wholeFixedChars(nullptr, x, 6, 0), 0u) << x;
    EXPECT_EQ(Utils::wholeFixedChars(nullptr, 1.0, 6, 7), 0u);
    EXPECT_EQ(Utils::wholeFixedChars(nullptr, 1.0, 6, -1), 0u);
    EXPECT_EQ(Utils::wholeFixedChars(nullptr, 1.0, Utils::FIXED_CHARS_MAX_WIDTH + 1, 0), 0u);
}

TEST(NumberFormat, AppendIntegerZeroPadsAfterTheSign)
{
    const struct {
        long long n;
        int width;
        const char* text;
    } cases[] = {{7, 3, "007"}, {-7, 3, "-07"}, {0, 2, "00"}, {123, 2, "123"}, {-123, 3, "-123"}, {5, 0, "5"},
                 {LLONG_MIN, 25, "-000009223372036854775808"}};
    for (const auto& c : cases) {
        std::string text = "x";
        Utils::appendIntegerZero(text, c.n, c.width);
        EXPECT_EQ(text, std::string("x") + c.text) << c.n;
        EXPECT_EQ(Utils::zeroPadded(c.n, c.width), c.text) << c.n;
    }
}

TEST(NumberFormat, FormatTrimmedDropsTrailingZeros)
{
    EXPECT_EQ(Utils::formatTrimmed(1.5, 1), "1.5");
    EXPECT_EQ(Utils::formatTrimmed(2.0, 1), "2");
    EXPECT_EQ(Utils::formatTrimmed(10.0, 1), "10");
    EXPECT_EQ(Utils::formatTrimmed(100.0, 0), "100");
    EXPECT_EQ(Utils::formatTrimmed(1.25, 1), "1.3");
    EXPECT_EQ(Utils::formatTrimmed(1.2004, 3), "1.2");
    EXPECT_EQ(Utils::formatTrimmed(-0.04, 1), "0");
}

TEST(NumberFormat, StrToFloatDefAcceptsPlainDecimalTextOnly)
{
    constexpr double def = -7.0;
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1.5", 1.5},
        {" 2.5e3 ", 2500.0},
        {"+1", 1.0},
        {"-1.25", -1.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"00012.5", 12.5},
        {"1e+2", 100.0},
        {"1E-2", 0.01},
        {"-0", 0.0},
        {"1e-400", 0.0},  // below the smallest double
        {"1,5", def},     // a comma is never a decimal separator
        {"1 000", def},
        {"", def},
        {"   ", def},
        {".", def},
        {"-", def},
        {"1e", def},
        {"1e+", def},
        {"1.2.3", def},
        {"--1", def},
        {"+-1", def},
        {"12abc", def},
        {"inf", def},
        {"nan", def},
        {"0x1p3", def},
        {"1e400", def},   // beyond the largest double
        {"\t1", def},     // only blanks surround a number
        // Near the short decimals read at once: signs, blanks, points.
        {"+.5", 0.5},
        {" -1.5", -1.5},
        {"-1.5 ", -1.5},
        {"0000000000000001.5", 1.5},
        {"1..5", def},
        {"+", def},
        {"-.", def},
        {"5.-", def},
        {"- 1", def},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::strToFloatDef(c.text, def), c.value) << '"' << c.text << '"';
}

// Short decimals take a quicker path than the rest: every one reads to the
// double from_chars gives, the nearest to the text, down to the last bit
// (15 and 16 digits, points anywhere, values where rounding is close).
TEST(NumberFormat, StrToFloatDefShortDecimalsMatchFromChars)
{
    std::mt19937_64 random(20240517);
    const auto check = [](const std::string& text) {
        double expected = 0.0;
        std::from_chars(text.data() + (text[0] == '-' ? 1 : 0), text.data() + text.size(), expected);
        if (text[0] == '-')
            expected = -expected;
        const double read = Utils::strToFloatDef(text, -7.0);
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << '"' << text << '"';
    };
    for (int n = 0; n < 200000; ++n) {
        const int digits = 1 + static_cast<int>(random() % 16);
        std::string text = (random() % 4 == 0) ? "-" : "";
        const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        check(text);
    }
    for (const char* text : {"9007199254740993", "900719925474099.3", "0.000000000000001", "999999999999999",
                             "0.1", "0.3", "6000000.0", "500000.0", "54.146945870", "-0.0", "123.", ".125"})
        check(text);
}

// The inline reading takes exactly the plain texts (a sign, digits with at
// most one point) and gives strToFloatDef's double for each, bit for bit;
// everything else (blanks, exponents, letters) is left to strToFloatDef.
TEST(NumberFormat, PlainDecimalReadsAsStrToFloatDef)
{
    const auto isPlain = [](const std::string& text) {
        std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
        std::size_t digits = 0, points = 0;
        for (; i < text.size(); ++i) {
            if (text[i] >= '0' && text[i] <= '9')
                ++digits;
            else if (text[i] == '.')
                ++points;
            else
                return false;
        }
        return digits >= 1 && points <= 1;
    };
    const auto check = [&isPlain](const std::string& text) {
        double value = -7.0;
        const bool read = Utils::readPlainDecimal(text, value);
        EXPECT_EQ(read, isPlain(text)) << '"' << text << '"';
        if (read) {
            const double expected = Utils::strToFloatDef(text, -7.0);
            EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << '"' << text << '"';
            // The C library's correctly rounded reading as the outside
            // reference (strToFloatDef itself takes this fast path).
            const double library = std::strtod(text.c_str(), nullptr);
            EXPECT_EQ(std::memcmp(&value, &library, sizeof value), 0) << '"' << text << '"';
        }
    };
    for (const char* text : {"", "+", "-", ".", "-.", "+.5", "5.", "-0", "-0.0", "1.5", " 1.5", "1.5 ", "1e2",
                             "1.2.3", "--1", "+-1", "1,5", "12abc", "999999999999999", "-99999999999999.9",
                             "9999999999999999", "0000000000000001", "900719925474099.3", "54.146945870",
                             "6000000.00", "N", "1.5 N", "\t1", "1\xb5", "12345678.9012345", "1234567890123456",
                             ".123456789012345", "123456789012345.", "1234567.", ".1234567", "12.34567", "0.5",
                             "07", "1.2", "12\xba" "4", "\xff" "1.5", "1.5\xff", "123.45678901234\xba", "9."})
        check(text);
    std::mt19937_64 random(20261218);
    const std::string alphabet = "0123456789012345678901234567890123456789..+- eEN\x80\xba\xff/:";
    for (int n = 0; n < 200000; ++n) {
        const std::size_t length = random() % 19;
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        check(text);
    }
}

// The bits of the C library's reading of a text it takes whole; empty when
// it stops short of the end.
std::optional<std::uint64_t> libraryBits(const std::string& text)
{
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    if (text.empty() || stop != text.c_str() + text.size())
        return std::nullopt;
    return std::bit_cast<std::uint64_t>(value);
}

// Every plain decimal, short or long, reads to the correctly rounded double
// that strtod and from_chars give, and to what the general path
// (readOtherDecimal) gives for it: digit counts from 0 to 24 with the point
// at every place, 15 to 17 digits and the integers around 2^53, signs, and
// the texts that are no plain decimals, which are left to the general path.
TEST(NumberFormat, PlainDecimalsReadAsTheLibraryAndTheGeneralPath)
{
    const auto check = [](const std::string& text) {
        SCOPED_TRACE('"' + text + '"');
        double plain = -7.0;
        const bool read = Utils::readPlainDecimal(text, plain);
        const double general = Utils::readOtherDecimal(text, -7.0);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Utils::strToFloatDef(text, -7.0)),
                  std::bit_cast<std::uint64_t>(read ? plain : general));
        if (!read)
            return;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(plain), std::bit_cast<std::uint64_t>(general));
        EXPECT_EQ(libraryBits(text), std::bit_cast<std::uint64_t>(plain));
        const std::size_t sign = (text[0] == '-' || text[0] == '+') ? 1 : 0;
        double chars = 0.0;
        const auto res = std::from_chars(text.data() + sign, text.data() + text.size(), chars);
        ASSERT_TRUE(res.ec == std::errc() && res.ptr == text.data() + text.size());
        EXPECT_EQ(std::bit_cast<std::uint64_t>(text[0] == '-' ? -chars : chars), std::bit_cast<std::uint64_t>(plain));
        // The same text seen in a longer line between digits: only its own
        // characters count.
        const std::string line = "9876543210987654" + text + "1234567890123456";
        double inLine = -7.0;
        EXPECT_TRUE(Utils::readPlainDecimal(std::string_view(line).substr(16, text.size()), inLine));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(inLine), std::bit_cast<std::uint64_t>(plain));
    };
    const auto withPoints = [&check](const std::string& digits) {
        for (const char* sign : {"", "-", "+"}) {
            check(sign + digits);
            for (std::size_t at = 0; at <= digits.size(); ++at)
                check(sign + digits.substr(0, at) + "." + digits.substr(at));
        }
    };
    for (std::size_t n = 0; n <= 24; ++n) {
        withPoints(std::string(n, '9'));
        withPoints(n == 0 ? std::string() : "1" + std::string(n - 1, '0'));
        withPoints(std::string("60000129876543219876543210").substr(0, n));
        withPoints(std::string("00000000000000000000000001").substr(0, n));
    }
    for (const char* digits : {"9007199254740991", "9007199254740992", "9007199254740993", "9007199254740994",
                               "9007199254740995", "18014398509481984", "18014398509481985", "4503599627370497",
                               "9999999999999999", "99999999999999999", "1844674407370955161", "18446744073709551615",
                               "18446744073709551616", "2225073858507201", "4940656458412465"})
        withPoints(digits);
    for (const std::string& text : std::vector<std::string>{"0.", ".5", "-0", "-0.0", "+", "-", "", ".", "1e5", "1.5e-3", "0x1", "0X1p3",
                                   "inf", "-inf", "nan", " 1.5", "1.5 ", " 6000012.987654321", "6000012.987654321 ",
                                   "6000012.987654321e2", "6000012.9876543210x", "1.2.3", "--1", "+-1",
                                   "1" + std::string(400, '0'), "0." + std::string(400, '0') + "1",
                                   std::string(400, '0') + ".5", "-1" + std::string(308, '0'),
                                   "17976931348623158" + std::string(292, '0'),
                                   "17976931348623159" + std::string(292, '0')})
        check(text);
    std::mt19937_64 random(20261229);
    for (int n = 0; n < 300000; ++n) {
        const int digits = 1 + static_cast<int>(random() % 24);
        std::string text = (random() % 4 == 0) ? "-" : "";
        const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 2));
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            // Runs of nines and zeros as well, where rounding carries.
            const std::uint64_t kind = random() % 8;
            text += kind == 0 ? '9' : kind == 1 ? '0' : static_cast<char>('0' + random() % 10);
        }
        check(text);
    }
}

// A short decimal is one of at most 19 digits whose integer is at most 2^53
// (exact, as is the power of ten); a longer plain decimal is Long, and
// readPlainDecimal reads it all the same.
TEST(NumberFormat, ShortDecimalEndsAt2To53AndNineteenDigits)
{
    struct Case {
        const char* text;
        Utils::DecimalDigits digits;
    };
    using enum Utils::DecimalDigits;
    const Case cases[] = {
        {"9007199254740992", Short},     {"900719925474099.2", Short},   {"9007199254740993", Long},
        {".9007199254740993", Long},     {"0000000000000000001", Short}, {"00000000000000000001", Long},
        {"0.000000000000000001", Short}, {"923456789012345.6", Long},    {"6000012.987654321", Short},
        {"1", Short},                    {".", None},                    {"", None},
        {"1.2.3", None},                 {"12345678901234567890x", None}, {"-1", None},
        // Around the lengths read in words (6 to 16 characters, in one
        // word up to 8) and the point at either end of each word.
        {"12345", Short},                {"123456", Short},              {"1234.", Short},
        {".12345", Short},               {"12345678", Short},            {"1234567.", Short},
        {".1234567", Short},             {"1.23456789", Short},          {"12345678.9", Short},
        {"12345678.1234567", Short},     {"1234567.12345678", Short},    {".123456789012345", Short},
        {"123456789012345.", Short},     {"9999999999999999", Long},     {"0009007199254740993", Long},
        {"6000000.987654321", Short},    {"1234567.1234567.", None},     {"1.2.345678", None},
        {"1234567.9.1", None},           {"........", None},             {"1234567/", None},
        {"1234567:", None},              {"123456:8901234", None},       {"1234567\x80", None},
        {"\xba" "2345678", None},        {"12345678\xba" "1234567", None}, {"12\xba" "9.5678", None},
        {"12345 78", None},              {"1234567-", None},             {"+1234567", None},
    };
    for (const Case& c : cases) {
        const std::string_view text(c.text);
        double value = -7.0;
        EXPECT_EQ(Utils::scanShortDecimal(text.data(), text.data() + text.size(), value), c.digits) << c.text;
        EXPECT_EQ(Utils::readShortDecimal(text.data(), text.data() + text.size(), value), c.digits == Short)
            << c.text;
    }
}

// isPlainDecimal tells the texts scanShortDecimal reads (Short or Long)
// from the others without reading them: of 1 to 30 characters (in one to
// three words, and scanned past 24), the point at every place and doubled,
// a byte that is no digit at every place, and the bytes that carry in the
// word-wide test.
TEST(NumberFormat, PlainDecimalIsWhatTheScanReads)
{
    const auto check = [](const std::string& text) {
        double value = 0.0;
        const bool expected =
            Utils::scanShortDecimal(text.data(), text.data() + text.size(), value) != Utils::DecimalDigits::None;
        EXPECT_EQ(Utils::isPlainDecimal(text.data(), text.data() + text.size()), expected) << '"' << text << '"';
    };
    for (const char* text : {"", ".", "..", "0", "9", ".5", "5.", "1.2.3", "+1", "-1", "1-", "1e5", " 1", "1 ",
                             "\x80", "9\xba", "\xba" "9", "\xff" "1234567", "1234567\xff", "/", ":", "/0", "0:"})
        check(text);
    for (std::size_t n = 1; n <= 30; ++n) {
        const std::string digits(n, '7');
        check(digits);
        for (std::size_t at = 0; at <= n; ++at) {
            check(digits.substr(0, at) + "." + digits.substr(at));
            for (std::size_t second = at; second <= n; ++second)
                check(digits.substr(0, at) + "." + digits.substr(at, second - at) + "." + digits.substr(second));
        }
        for (std::size_t at = 0; at < n; ++at)
            for (const char other : {'/', ':', ' ', '-', '+', 'e', ',', '\0', '\x8a', '\xba', '\xff', '\x1e'}) {
                std::string text = digits;
                text[at] = other;
                check(text);
                if (at + 1 < n) {
                    text[at + 1] = '.';
                    check(text);
                }
            }
    }
    // Random digits of the lengths the loads cover with up to three other
    // bytes (points mostly) at random places, against the digit-by-digit
    // reading.
    std::mt19937_64 random(20261230);
    const std::string others = "......+-e /:\x1e\x80\xba\xfe";
    for (int i = 0; i < 200000; ++i) {
        std::string text(1 + random() % 25, '0');
        for (char& c : text)
            c = static_cast<char>('0' + random() % 10);
        for (auto k = random() % 4; k > 0; --k)
            text[random() % text.size()] = others[random() % others.size()];
        double value = 0.0;
        const bool expected = Utils::scanDecimalDigits(text.data(), text.data() + text.size(), value)
                           != Utils::DecimalDigits::None;
        ASSERT_EQ(Utils::isPlainDecimal(text.data(), text.data() + text.size()), expected) << '"' << text << '"';
    }
}

// isShortPlainDecimal: every plain decimal of 1 to 30 characters with its
// point at every place, or none, against its whole part's digits counted.
TEST(NumberFormat, ShortPlainDecimalIsTenCharactersOrAWholePartOfEight)
{
    for (std::size_t n = 1; n <= 30; ++n) {
        const std::string digits(n, '9');
        std::vector<std::string> texts = {digits};
        for (std::size_t at = 0; at <= n; ++at)
            texts.push_back(digits.substr(0, at) + "." + digits.substr(at));
        for (const std::string& text : texts) {
            const std::size_t whole = std::min(text.find('.'), text.size());
            EXPECT_EQ(Utils::isShortPlainDecimal(text.data(), text.data() + text.size()),
                      text.size() <= 10 || whole <= 8)
                << '"' << text << '"';
        }
    }
}

#if defined(__unix__)
// Three pages, the outer two unreadable: a text copied to either end of the
// middle one has no readable byte before or after it.
class GuardedPage {
public:
    GuardedPage()
    {
        void* pages = mmap(nullptr, 3 * size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            return;
        pages_ = static_cast<char*>(pages);
        if (mprotect(pages_, size_, PROT_NONE) != 0 || mprotect(pages_ + 2 * size_, size_, PROT_NONE) != 0) {
            munmap(pages_, 3 * size_);
            pages_ = nullptr;
        }
    }
    ~GuardedPage()
    {
        if (pages_ != nullptr)
            munmap(pages_, 3 * size_);
    }
    GuardedPage(const GuardedPage&) = delete;
    GuardedPage& operator=(const GuardedPage&) = delete;

    bool ready() const { return pages_ != nullptr; }
    std::string_view atStart(std::string_view text) { return place(pages_ + size_, text); }
    std::string_view atEnd(std::string_view text) { return place(pages_ + 2 * size_ - text.size(), text); }

private:
    static std::string_view place(char* at, std::string_view text)
    {
        std::memcpy(at, text.data(), text.size());
        return {at, text.size()};
    }
    std::size_t size_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    char* pages_ = nullptr;
};

// A text flush against unreadable memory on either side reads as it does
// anywhere else: the word loads stay within its own characters.
TEST(NumberFormat, PlainDecimalReadsNoByteBeyondItsText)
{
    GuardedPage page;
    ASSERT_TRUE(page.ready());
    const auto check = [&page](const std::string& text) {
        SCOPED_TRACE('"' + text + '"');
        double expected = -7.0;
        const bool read = Utils::readPlainDecimal(text, expected);
        double scanned = 0.0;
        const bool plain =
            Utils::scanShortDecimal(text.data(), text.data() + text.size(), scanned) != Utils::DecimalDigits::None;
        for (const std::string_view placed : {page.atStart(text), page.atEnd(text)}) {
            EXPECT_EQ(Utils::isPlainDecimal(placed.data(), placed.data() + placed.size()), plain);
            double value = -7.0;
            ASSERT_EQ(Utils::readPlainDecimal(placed, value), read);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(Utils::strToFloatDef(placed, -7.0)),
                      std::bit_cast<std::uint64_t>(Utils::strToFloatDef(text, -7.0)));
        }
    };
    const std::string digits = "1234567890123456789012345678";
    for (std::size_t n = 0; n <= digits.size(); ++n) {
        check(digits.substr(0, n));
        check("-" + digits.substr(0, n));
        for (std::size_t at = 0; at <= n; ++at)
            check(digits.substr(0, at) + "." + digits.substr(at, n - at));
    }
    std::mt19937_64 random(20261229);
    const std::string alphabet = "0123456789012345678901234567890123456789..+- eEN\x80\xba\xff/:";
    for (int n = 0; n < 20000; ++n) {
        std::string text(random() % 29, '0');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        check(text);
    }
}
#endif

// The reading of a text followed by a character that is no digit gives
// readPlainDecimal's result and bits, whatever follows the terminator.
TEST(NumberFormat, TerminatedPlainDecimalIsThePlainReading)
{
    const auto check = [](const std::string& text) {
        for (const std::string& after : {std::string(1, '\0'), std::string(",7"), std::string(" 5"),
                                        std::string(".5"), std::string("\xff"), std::string("e9")}) {
            const std::string held = text + after;
            const std::string_view view(held.data(), text.size());
            double plain = -7.0;
            double terminated = -7.0;
            const bool read = Utils::readPlainDecimal(view, plain);
            EXPECT_EQ(Utils::readPlainDecimal<true>(view, terminated), read) << '"' << text << '"';
            EXPECT_EQ(std::memcmp(&plain, &terminated, sizeof plain), 0) << '"' << text << '"';
        }
    };
    for (const char* text : {"", "+", "-", ".", "-.", "+.5", "5.", "-0", "-0.0", "1.5", " 1.5", "1.5 ", "1e2",
                             "1.2.3", "--1", "1,5", "999999999999999", "9999999999999999", "54.146945870",
                             "6000000.00", ".123456789012345", "123456789012345.", "1234567890123456", "12\xba"
                             "4", "9.", "500000.00", "3.000000000", "6000012.987654321", "9007199254740993",
                             "12345678901234567890.5", "-1234567890123456789"})
        check(text);
    std::mt19937_64 random(20261220);
    const std::string alphabet = "0123456789012345678901234567890123456789..+- eEN\x80\xba\xff/:";
    for (int n = 0; n < 100000; ++n) {
        const std::size_t length = random() % 19;
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        check(text);
    }
}

TEST(NumberFormat, StrToFloatNullTellsTheNullValueApart)
{
    double v = 1.0;
    EXPECT_FALSE(Utils::strToFloatNull("", v));
    EXPECT_EQ(v, -999999999.9);
    v = 1.0;
    EXPECT_FALSE(Utils::strToFloatNull("-999999999.9", v));
    EXPECT_EQ(v, -999999999.9);
    EXPECT_FALSE(Utils::strToFloatNull("x", v));
    EXPECT_TRUE(Utils::strToFloatNull(" 3.25", v));
    EXPECT_EQ(v, 3.25);
}

TEST(NumberFormat, StrToIntDefDecimalAndHexadecimal)
{
    constexpr int def = -99;
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"42", 42},
        {"  -7", -7},
        {"+7", 7},
        {"0123", 123},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", def},
        {"-2147483649", def},
        {"99999999999999999999", def},
        {"$FF", 255},
        {"0x1A", 26},
        {"0XfF", 255},
        {"x10", 16},
        {"X10", 16},
        {"-$10", -16},
        {"0x7FFFFFFF", INT_MAX},
        {"0x80000000", INT_MIN},   // hexadecimal text carries 32 bits, as "0x%08X" writes them
        {"0xFFFFFFFF", -1},
        {"0x100000000", def},
        {"7 ", def},
        {"", def},
        {" ", def},
        {"-", def},
        {"$", def},
        {"0x", def},
        {"1.5", def},
        {"12a", def},
        {"0x1G", def},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::strToIntDef(c.text, def), c.value) << '"' << c.text << '"';
}

TEST(NumberFormat, FixedTextReadsBackToTheRoundedValue)
{
    for (double x : {0.1, 1.0 / 3.0, -12345.6789, 6123456.789, 1e-3}) {
        for (int d = 0; d <= 9; ++d) {
            const double back = Utils::strToFloatDef(Utils::formatFixed(x, d), kNaN);
            EXPECT_NEAR(back, x, 0.5 * std::pow(10.0, -d) + 1e-12) << x << " " << d;
        }
        const double general = Utils::strToFloatDef(Utils::floatToStr(x), kNaN);
        EXPECT_NEAR(general, x, std::fabs(x) * 1e-14) << x;
    }
}

}  // namespace
