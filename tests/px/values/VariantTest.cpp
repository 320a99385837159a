/*
 * Checks how a Variant turns values into texts and texts into values according to its data type
 * code, and how it stores, copies and compares them. The first tests run tables of worked cases.
 * Later ones hold its reading of times and angles against a plain reference scanner kept here, bit
 * for bit, and require Variant::read, Variant::typeText and setDataType to agree on the same text.
 * Variant::NONE stands for a missing value and is compared exactly. For time types the value holds
 * whole seconds and the microseconds are kept beside it.
 */
#include "px/values/Variant.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "px/values/Px11CodeTables.h"
#include "px/values/Px11Text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using Domain::Px11::Variant;
namespace Px11 = Domain::Px11;

namespace {

// A value is given with its data type and axis but no decimals, so the expected text shows the
// format the type has by itself. Axis 1 picks N or S and axis 2 picks E or W; axis 0 leaves two
// blanks where type 20 would put the letter.
struct FormatCase {
    double value;
    int dataType;
    int axis;
    const char* text;
};

// Texts made from values: the worked examples, the carries into the next
// unit, the sign of small negative sexagesimal values and the patterns.
const FormatCase kFormatCases[] = {
    {52.5, 20, 1, "052.50000000 N"},
    {52.5, 22, 1, "052 30.000000 N"},
    {52.5, 27, 1, "N 052 30 00.0000"},
    {-51.5, 21, 0, "-052 30.000000"},
    {-52.5, 20, 1, "052.50000000 S"},
    {3.25, 25, 2, "E 003.25000000"},
    {-3.25, 26, 2, "W 003 15.000000"},
    {-0.5, 24, 2, "000 30 00.0000 W"},
    {52.5, 23, 0, "052 30 00.0000"},
    {52.5, 20, 0, "052.50000000  "},
    {52.9999999999, 21, 0, "053 00.000000"},
    {52.99999999999, 23, 0, "053 00 00.0000"},
    {52.9999999999, 22, 1, "053 00.000000 N"},
    {52.3, 28, 0, "052.300000"},
    {-0.3, 28, 0, "-000.300000"},
    {0.9999999, 28, 0, "001.000000"},
    {-0.00000001, 28, 0, "000.000000"},
    {52.30201234, 29, 0, "052.30201234"},
    {52.30201, 30, 0, "052.3020"},
    {12.7, 1, 0, "12"},
    {-12.7, 1, 0, "-12"},
    {-0.4, 1, 0, "0"},
    {1.5, 2, 0, "1.5"},
    {2.0, 2, 0, "2.0"},
    {-0.0000001, 2, 0, "0.0"},
    {1.23456789, 2, 0, "1.234568"},
    {1.5, 2, 1, "1.50000000"},
    {12345.678, 3, 0, "1.2345678E+4"},
    {-0.00012345, 3, 0, "-1.2345E-4"},
    {0.0, 3, 0, "0.0E+0"},
    {9.9999999999, 3, 0, "1.0E+1"},
    {1.5, 13, 0, "1.50"},
    {1.1234567, 13, 0, "1.123457"},
    {1.0, 5, 0, "1"},
    {7.0, 5, 0, "0"},
    {1.0, 4, 0, ""},
    {1.0, 0, 0, "<No DATATYPEREF>"},
    {1.0, 7, 0, "<No DATATYPEREF>"},
};

}  // namespace

// 52.9999999999 as type 21 has 59.999999994 minutes, which six decimals round to 60, so the text
// must be "053 00.000000" and not "052 60.000000". Without a hemisphere letter the sign belongs to
// the degrees alone: -51.5 is -52 degrees plus 30 minutes, "-052 30.000000".
TEST(VariantTest, FormatsValuesByDataType)
{
    for (const FormatCase& c : kFormatCases) {
        // The sign goes when the rounded value is zero: -0.00000001 as type 28 is "000.000000",
        // whereas -0.3 keeps its sign as "-000.300000". Integers are cut, not rounded, so 12.7
        // gives "12".
        const Variant v(c.value, c.dataType, c.axis);
        EXPECT_EQ(v.getText(), c.text) << c.value << " as " << c.dataType << " axis " << c.axis;
    }
}

TEST(VariantTest, DefaultAndTextVariants)
{
    Variant d;
    EXPECT_FALSE(d.isSet());
    EXPECT_EQ(d.getText(), "");
    EXPECT_EQ(d.getValue(), Variant::NONE);
    // With neither a value nor a data type there is nothing to write, and format must not put the
    // "<No DATATYPEREF>" text in.
    d.format();
    EXPECT_EQ(d.getText(), "");

    // A number given to the text type is dropped: the variant counts as set, but has an empty text
    // and no value.
    const Variant text(3.5, Px11::DT_TEXT);
    EXPECT_TRUE(text.isSet());
    EXPECT_EQ(text.getText(), "");
    EXPECT_EQ(text.getValue(), Variant::NONE);
}

TEST(VariantTest, NonFiniteValuesGiveAnEmptyText)
{
    EXPECT_EQ(Variant(std::nan(""), Px11::DT_FLOAT).getText(), "");
    EXPECT_EQ(Variant(std::numeric_limits<double>::infinity(), Px11::DT_DEGREE_MINUTE).getText(), "");
    // 1e300 is a finite number, yet no calendar date can be made of it, so the date type gives the
    // same empty text as a value that is not finite.
    EXPECT_EQ(Variant(1e300, Px11::DT_DATE_TIME).getText(), "");
}

TEST(VariantTest, SetDataTypeParsesTextThenReformatsValue)
{
    // Under data type 0 a text is only stored; it is read as a number once a type is given.
    Variant v("1.50", 0);
    EXPECT_EQ(v.getValue(), Variant::NONE);
    // The variant has no value yet, so the type reads the text and leaves it as it stands, "1.50".
    // The next call finds a value and writes the text anew from it, which gives "1.5".
    v.setDataType(Px11::DT_FLOAT);
    EXPECT_DOUBLE_EQ(v.getValue(), 1.5);
    EXPECT_EQ(v.getText(), "1.50");
    v.setDataType(Px11::DT_FLOAT);
    EXPECT_EQ(v.getText(), "1.5");

    v.setDecimals(3);
    EXPECT_EQ(v.getText(), "1.500");
    // No decimals means no point either: 1.5 rounds to "2", not "2.".
    v.setDecimals(0);
    EXPECT_EQ(v.getText(), "2");

    // An axis on a float makes it a coordinate, which has eight decimals of its own. The two asked
    // for are fewer, so the text keeps all eight.
    Variant coordinate(1.5, Px11::DT_FLOAT, 2);
    coordinate.setDecimals(2);
    EXPECT_EQ(coordinate.getText(), "1.50000000");
    EXPECT_TRUE(coordinate.getIsCoordinate());
}

// Decimals given to a coordinate or to a sexagesimal or Engineering value
// are kept where they are more than its type writes; fewer leave the
// type's own.
TEST(VariantTest, DecimalsBeyondATypesOwnAreKept)
{
    // The decimals are set after construction, so each text shows what setDecimals does to one
    // already written.
    struct Case {
        double value;
        int dataType;
        int axis;
        int decimals;
        const char* text;
    };
    // The larger of the two counts wins. 323.013286728 with 9 decimals keeps them all, while 3
    // falls back to the eight of its type, "323.01328673". Engineering values have nine of their
    // own and lose trailing zeros: 9.99999999999999 with 12 decimals rounds up to 10 and is
    // written "1.0E+1".
    const Case cases[] = {
        {323.013286728, Px11::DT_SEXAGESIMAL_DMS, 0, 9, "323.013286728"},
        {323.013286728, Px11::DT_SEXAGESIMAL_DMS, 0, 3, "323.01328673"},
        {-70.452991476, Px11::DT_SEXAGESIMAL_DMS, 0, 9, "-070.452991476"},
        {52.3020123456, Px11::DT_SEXAGESIMAL_DM, 0, 10, "052.3020123456"},
        {1.5, Px11::DT_SEXAGESIMAL_DMSS, 0, 6, "001.500000"},
        {52.156160555555, Px11::DT_FLOAT, 1, 12, "52.156160555555"},
        {52.156160555555, Px11::DT_FLOAT, 1, 6, "52.15616056"},
        {1.00017216658401, Px11::DT_ENGINEERING, 0, 14, "1.00017216658401E+0"},
        {1.00017216658401, Px11::DT_ENGINEERING, 0, 4, "1.000172167E+0"},
        {-0.000123456789012, Px11::DT_ENGINEERING, 0, 11, "-1.23456789012E-4"},
        {9.99999999999999, Px11::DT_ENGINEERING, 0, 12, "1.0E+1"},
    };
    for (const Case& c : cases) {
        Variant v(c.value, c.dataType, c.axis);
        v.setDecimals(c.decimals);
        EXPECT_EQ(v.getText(), c.text) << c.value << " as " << c.dataType << " with " << c.decimals;
    }
}

TEST(VariantTest, SetTextWithoutDataTypeLeavesNoValue)
{
    Variant v(2.0, Px11::DT_FLOAT);
    v.setDataType(0);  // the value stays and the text is reformatted
    EXPECT_EQ(v.getText(), "<No DATATYPEREF>");
    // Under data type 0 a new text also discards the earlier value, 2.0. That is why the integer
    // type given next reads "7" instead of writing the old value out again.
    v.setText("7");
    EXPECT_EQ(v.getValue(), Variant::NONE);
    v.setDataType(Px11::DT_INTEGER);
    EXPECT_EQ(v.getValue(), 7.0);
}

// A variant that has carried a value, a data type, an axis, decimals and a
// part of a second must come out of resetToText exactly as a new one that
// was given the text.
TEST(VariantTest, ResetToTextForgetsEverythingButTheText)
{
    // The false case stands for a field without a text: the variant must come out unset, and not
    // as one set to an empty text.
    struct Case {
        const char* text;
        bool set;
    };
    for (const Case& c : {Case{"500012.5", true}, Case{"", false}, Case{"a text longer than the short-string room", true}}) {
        SCOPED_TRACE(c.text);
        // Each member gets something other than its default here: a value, a quarter of a second,
        // then axis 2 and three decimals. A member that resetToText left alone would show in the
        // comparisons below.
        Variant dirty(12.25, Variant::Microseconds{250000}, Px11::DT_FLOAT);
        dirty.setDataType(Px11::DT_FLOAT, 2);
        dirty.setDecimals(3);
        dirty.resetToText(c.text, c.set);

        Variant fresh;
        // Setting even an empty text could mark the variant as set, so for the unset case the new
        // variant stays as it was constructed.
        if (c.set)
            fresh.setText(c.text);
        EXPECT_EQ(dirty.isSet(), fresh.isSet());
        EXPECT_EQ(dirty.getText(), fresh.getText());
        EXPECT_EQ(dirty.getValue(), fresh.getValue());
        EXPECT_EQ(dirty.getDataType(), fresh.getDataType());
        EXPECT_EQ(dirty.getAxis(), fresh.getAxis());
        EXPECT_EQ(dirty.getDecimals(), fresh.getDecimals());
        EXPECT_EQ(dirty.getIsCoordinate(), fresh.getIsCoordinate());
        EXPECT_EQ(dirty.getMicroseconds(), fresh.getMicroseconds());
        EXPECT_TRUE(dirty.equals(fresh));

        // Both take a data type afterwards alike.
        dirty.setDataType(Px11::DT_FLOAT);
        // The type makes both read their texts, which would bring out leftovers that the getters
        // do not show, such as an old value being written out in place of the new text being read.
        fresh.setDataType(Px11::DT_FLOAT);
        EXPECT_EQ(dirty.getValue(), fresh.getValue());
        EXPECT_EQ(dirty.getText(), fresh.getText());
    }
}

// The axis is what the variant holds after reading: a hemisphere letter sets 1 for N and S or 2
// for E and W, and 0 remains where no letter was read.
struct ParseCase {
    const char* text;
    int dataType;
    double value;  // Variant::NONE for no value
    int axis;
};

// What cannot be read depends on the type: integers give -999999999, engineering values give 0 and
// the others no value. Minutes are not held below 60, so "052 60.000000" is 53. Seconds count as
// 1/3600 of a degree: "052 30 36.0 S" is -(52 + 0.5 + 0.01), or -52.51. Letters have to be
// capitals, and an integer beyond 32 bits, such as 4294967296, counts as unreadable.
const ParseCase kParseCases[] = {
    {"42", 1, 42, 0},
    {"+42", 1, 42, 0},
    {"-42", 1, -42, 0},
    {"abc", 1, -999999999.0, 0},
    {"0x10", 1, -999999999.0, 0},
    {"4294967296", 1, -999999999.0, 0},
    {"1.25", 2, 1.25, 0},
    {"1.5e2", 2, 150, 0},
    {"x", 2, Variant::NONE, 0},
    {"x", 3, 0, 0},
    {"1.2345678E+4", 3, 12345.678, 0},
    {"1.5", 13, 1.5, 0},
    {"052.300000", 28, 52.3, 0},
    {"052.50000000 N", 20, 52.5, 1},
    {" 052.5 S ", 20, -52.5, 1},
    {"052.5 E", 20, 52.5, 2},
    {"052.5 W", 20, -52.5, 2},
    {"052.5 n", 20, Variant::NONE, 0},
    {"052.5", 20, Variant::NONE, 0},
    {"052 30.000000", 21, 52.5, 0},
    {"-52 30.0", 21, -51.5, 0},
    {"052 60.000000", 21, 53, 0},
    {"052 30.000000 N", 22, 52.5, 1},
    {"052 30 00.0000", 23, 52.5, 0},
    {"052 30 36.0 S", 24, -52.51, 1},
    {"N 052.50000000", 25, 52.5, 1},
    {"W 003 15.000000", 26, -3.25, 2},
    {"N 052 30 00.0000", 27, 52.5, 1},
    {"N", 27, Variant::NONE, 0},
    {"", 21, Variant::NONE, 0},
    {"text", 4, Variant::NONE, 0},
    {"1", 0, Variant::NONE, 0},
    // A blank text gives each number type's default.
    {"", 1, -999999999.0, 0},
    {"", 2, Variant::NONE, 0},
    {"", 3, 0, 0},
    {"", 13, Variant::NONE, 0},
    {"", 28, Variant::NONE, 0},
    // Every type that reads a number, and codes that read none.
    {"1", 5, 1, 0},
    {"12.5", 29, 12.5, 0},
    {"12.5", 30, 12.5, 0},
    {"1", 4, Variant::NONE, 0},
    {"1", 6, Variant::NONE, 0},
    {"1", 9, Variant::NONE, 0},
    {"1", 14, Variant::NONE, 0},
    {"1", 19, Variant::NONE, 0},
    {"1", 31, Variant::NONE, 0},
    {"1", 127, Variant::NONE, 0},
    {"1", -128, Variant::NONE, 0},
};

TEST(VariantTest, ParsesTextsByDataType)
{
    for (const ParseCase& c : kParseCases) {
        const Variant v(c.text, c.dataType);
        // The null value is a marker and has to match exactly. Read numbers get a small tolerance,
        // because a sum such as degrees plus minutes over 60 need not hit the nearest double of
        // the expected decimal.
        if (c.value == Variant::NONE)
            EXPECT_EQ(v.getValue(), Variant::NONE) << c.text << " as " << c.dataType;
        else
            EXPECT_NEAR(v.getValue(), c.value, 1e-9) << c.text << " as " << c.dataType;
        EXPECT_EQ(v.getAxis(), c.axis) << c.text << " as " << c.dataType;
    }
}

TEST(VariantTest, BooleanTextOtherThanOneBecomesZero)
{
    const Variant yes("yes", Px11::DT_BOOLEAN);
    EXPECT_EQ(yes.getValue(), 0.0);
    // This is the one type whose reading rewrites the text: what is not "1" becomes "0" at once,
    // without a call to format.
    EXPECT_EQ(yes.getText(), "0");
    const Variant one("1", Px11::DT_BOOLEAN);
    EXPECT_EQ(one.getValue(), 1.0);
}

TEST(VariantTest, IntegerDefaultIsWrittenBack)
{
    Variant v("abc", Px11::DT_INTEGER);
    EXPECT_EQ(v.getValue(), -999999999.0);
    // The integer default is a value like any other. Reading keeps the text "abc", and only
    // writing the value out replaces it with the number.
    v.format();
    EXPECT_EQ(v.getText(), "-999999999");
}

TEST(VariantTest, HemisphereTextWithoutLetterDoesNotReadBack)
{
    // With axis 0 the text ends in two blanks where the letter would be. The reader needs a letter
    // to know the sign and the axis, so it refuses the text that the writer made.
    const Variant written(52.5, Px11::DT_DEGREE_HEMISPHERE, 0);
    const Variant read(written.getText(), Px11::DT_DEGREE_HEMISPHERE);
    EXPECT_EQ(read.getValue(), Variant::NONE);
}

TEST(VariantTest, RelativeTimeRoundTrip)
{
    Variant v("1:02:03:04.5", Px11::DT_RELATIVE_TIME);
    // The parts are days, hours, minutes and seconds: 1 day and 7384 seconds, or about 1.085463
    // days. The half second is not in the value; it is checked as microseconds on the next line.
    EXPECT_NEAR(v.getValue(), 1.0 + (2 * 3600 + 3 * 60 + 4) / 86400.0, 1e-12);
    EXPECT_EQ(v.getMicroseconds(), 500000);
    v.format();
    // Writing always fills the fraction up to six digits, whatever the number of digits that were
    // read.
    EXPECT_EQ(v.getText(), "1:02:03:04.500000");
}

TEST(VariantTest, SecondsRoundToSixDecimalsAndAreCapped)
{
    // At six decimals 59.9999996 rounds to 60.000000. The cap brings it back to 59.999999, so the
    // minute does not go up and the microseconds are 999999.
    const Variant v("2012:10:23:14:05:59.9999996", Px11::DT_DATE_TIME);
    ASSERT_NE(v.getValue(), Variant::NONE);
    Variant copy = v;
    EXPECT_EQ(copy.getMicroseconds(), 999999);
    EXPECT_EQ(copy.getText(), "2012:10:23:14:05:59.9999996");
    // Reading left all seven decimals in the text. Only format shows the rounded and capped
    // seconds, since it writes from the value and the microseconds.
    copy.format();
    EXPECT_EQ(copy.getText(), "2012:10:23:14:05:59.999999");
}

TEST(VariantTest, DateAndTimeTexts)
{
    // Any one character may stand between the parts, so dashes and a blank read like colons.
    // Writing uses colons throughout.
    Variant v("2012-10-23 14:05:30.5", Px11::DT_DATE_TIME);
    EXPECT_NEAR(v.getValue(), Utils::encodeDate(2012, 10, 23) + (14 * 3600 + 5 * 60 + 30) / 86400.0, 1e-9);
    v.format();
    EXPECT_EQ(v.getText(), "2012:10:23:14:05:30.500000");
    // Blanks and control characters around the text are cut before it is read.
    EXPECT_EQ(Variant("\t2012:10:23:14:05:30.5 ", Px11::DT_DATE_TIME).getValue(),
              Variant("2012:10:23:14:05:30.5", Px11::DT_DATE_TIME).getValue());

    // In order: 29 February outside a leap year, 31 April, month 13, hour 24, minute 60, year 0, a
    // text without seconds, and negative seconds.
    const char* invalid[] = {"2011:02:29:00:00:00", "2012:04:31:00:00:00", "2012:13:01:00:00:00",
                             "2012:10:23:24:00:00", "2012:10:23:12:60:00", "0000:01:01:00:00:00",
                             "2012:10:23:12:00", "2012:10:23:12:00:-1"};
    for (const char* text : invalid)
        EXPECT_EQ(Variant(text, Px11::DT_DATE_TIME).getValue(), Variant::NONE) << text;
}

TEST(VariantTest, StrictJulianScan)
{
    struct Case {
        const char* text;
        bool reads;
        int micro;
    };
    // The day-of-year format wants a year of four digits, a day from 1 to 366 and a fraction of
    // one to six digits, with nothing after it. The fraction is filled up on the right: ".5" is
    // 500000 microseconds and ".000001" is 1. A missing fraction makes the whole text unreadable,
    // unlike in the other time types.
    const Case cases[] = {
        {"2012:297:14:05:30.5", true, 500000},
        {"2012:297:14:05:30.123456", true, 123456},
        {" 2012:297:14:05:30.000001 ", true, 1},
        {"2012:297:14:05:30", false, 0},
        {"2012:297:14:05:30.", false, 0},
        {"2012:297:14:05:30.1234567", false, 0},
        {"12:297:14:05:30.5", false, 0},
        {"20123:297:14:05:30.5", false, 0},
        {"2012:2970:14:05:30.5", false, 0},
        {"2012:367:14:05:30.5", false, 0},
        {"2012:000:14:05:30.5", false, 0},
        {"2012:297:24:05:30.5", false, 0},
        {"2012:297:14:60:30.5", false, 0},
        {"2012:297:14:05:60.5", false, 0},
        {"2012:297:14:05:30.5x", false, 0},
        {"2012:297:14:05:30.5:", false, 0},
        {"2012297:14:05:30.5", false, 0},
    };
    for (const Case& c : cases) {
        Variant v(c.text, Px11::DT_JULIAN_DATE_TIME);
        EXPECT_EQ(v.getValue() != Variant::NONE, c.reads) << c.text;
        // A refused text must leave the microseconds at 0 and not at a part read before the fault
        // was found.
        EXPECT_EQ(v.getMicroseconds(), c.micro) << c.text;
    }
    Variant v("2012:297:14:05:30.5", Px11::DT_JULIAN_DATE_TIME);
    // Day 297 of the leap year 2012 is 23 October, since 274 days lie before October.
    EXPECT_NEAR(v.getValue(), Utils::encodeDate(2012, 10, 23) + (14 * 3600 + 5 * 60 + 30) / 86400.0, 1e-9);
    v.format();
    EXPECT_EQ(v.getText(), "2012:297:14:05:30.500000");

    // Day 366 is accepted in a year of 365 days too and runs on into the next: 1 January 2011 plus
    // 365 days is 1 January 2012.
    const Variant lastDay("2011:366:00:00:00.0", Px11::DT_JULIAN_DATE_TIME);
    EXPECT_EQ(lastDay.getValue(), Utils::encodeDate(2012, 1, 1));
}

TEST(VariantTest, TimeOfDayRoundsToTheMillisecondBeforeCutting)
{
    // 0.9996 s short of midnight rounds to the next day, 14:05:29.9996 to :30.
    const double day = Utils::encodeDate(2012, 10, 23);
    // The time of day is 86399.9996 s. To the millisecond that is 86400.000, a whole day, so the
    // date moves on and the time starts again at zero.
    Variant v(day + (86400.0 - 0.0004) / 86400.0, Variant::Microseconds{0}, Px11::DT_DATE_TIME);
    EXPECT_EQ(v.getText(), "2012:10:24:00:00:00.000000");
    // The microseconds given take no part in that rounding. 29.9996 s becomes 30, and the 7 is put
    // behind it unchanged.
    Variant w(day + (14 * 3600 + 5 * 60 + 29.9996) / 86400.0, Variant::Microseconds{7}, Px11::DT_JULIAN_DATE_TIME);
    EXPECT_EQ(w.getText(), "2012:297:14:05:30.000007");
}

TEST(VariantTest, EqualsByDataType)
{
    // Text variants compare their texts only.
    const Variant a("same", Px11::DT_TEXT);
    // This one becomes a text variant in two steps, where the other was built as one; the way it
    // came about must not count.
    Variant b("same", 0);
    b.setDataType(Px11::DT_TEXT);
    EXPECT_TRUE(a.equals(b));
    EXPECT_FALSE(a.equals(Variant("other", Px11::DT_TEXT)));

    const Variant n(52.5, Px11::DT_DEGREE_HEMISPHERE, 1);
    // The letter N in the text sets axis 1, so a variant that was read equals one made from the
    // value and axis 1.
    EXPECT_TRUE(n.equals(Variant("052.50000000 N", Px11::DT_DEGREE_HEMISPHERE)));
    // With axis 2 the same 52.5 means east instead of north, so the two differ although value and
    // type agree.
    EXPECT_FALSE(n.equals(Variant(52.5, Px11::DT_DEGREE_HEMISPHERE, 2)));

    // Equal text, value and type; only the axes differ.
    Variant latitude("052.5", 0);
    Variant longitude("052.5", 0);
    // "052.5" has no letter and so gives no value to either variant. That leaves the axis given
    // here as the one thing that can tell them apart.
    latitude.setDataType(Px11::DT_DEGREE_HEMISPHERE, 1);
    longitude.setDataType(Px11::DT_DEGREE_HEMISPHERE, 2);
    EXPECT_EQ(latitude.getText(), longitude.getText());
    EXPECT_FALSE(latitude.equals(longitude));
    // Without a hemisphere the axis does not count.
    Variant x("1.5", 0), y("1.5", 0);
    x.setDataType(Px11::DT_FLOAT, 1);
    y.setDataType(Px11::DT_FLOAT, 2);
    EXPECT_TRUE(x.equals(y));

    const Variant blank(Variant::NONE, 0);
    EXPECT_TRUE(Variant(Variant::NONE, 0).equals(blank));
    // A text under data type 0 has no value either, so the difference cannot come from the values:
    // a variant holding "5" must not pass for a blank one.
    EXPECT_TRUE(Variant("5", 0).differs(blank));
}

TEST(VariantTest, MicrosecondsOfOtherTypesAreTheFraction)
{
    Variant v(12.3456789, Px11::DT_FLOAT);
    // The fraction .3456789 is cut after six digits, not rounded up to 345679.
    EXPECT_EQ(v.getMicroseconds(), 345678);
    Variant n(-1.5, Px11::DT_FLOAT);
    // The fraction carries the sign of the value.
    EXPECT_EQ(n.getMicroseconds(), -500000);
}

TEST(VariantTest, SecondsSinceAndTimeAfter)
{
    const double reference = Utils::encodeDate(2020, 1, 1);
    // Both times lie 90 seconds from the reference and carry 600000 microseconds on the far side.
    // The results of exactly 90 show that secondsSince leaves the microseconds out.
    const Variant later(reference + 90.0 / 86400.0, Variant::Microseconds{600000}, Px11::DT_DATE_TIME);
    const Variant earlier(reference - 90.0 / 86400.0, Variant::Microseconds{-600000}, Px11::DT_DATE_TIME);
    EXPECT_EQ(later.secondsSince(reference, 1.0, 1.0), 90.0);
    // The distance has no sign: an earlier time gives the same 90 as a later one.
    EXPECT_EQ(earlier.secondsSince(reference, 1.0, 1.0), 90.0);
    // The last argument is the length of the unit in seconds, so 90 s in units of 60 s are 1.5. A
    // length of 0 would divide by zero and gives no value instead.
    EXPECT_EQ(later.secondsSince(reference, 1.0, 60.0), 1.5);
    EXPECT_EQ(Variant().secondsSince(reference, 1.0, 1.0), Variant::NONE);
    EXPECT_EQ(later.secondsSince(reference, 1.0, 0.0), Variant::NONE);

    const Variant minutes(2.5, Px11::DT_FLOAT);
    // The way back from a count to a time: 2.5 units of 60 s are 150 s, added to the reference as
    // a part of a day.
    EXPECT_NEAR(minutes.timeAfter(reference, 1.0, 60.0), reference + 150.0 / 86400.0, 1e-12);
    EXPECT_EQ(Variant().timeAfter(reference, 1.0, 60.0), Variant::NONE);
}

// Texts beyond the 15 characters held in place: parsed, copied, moved and
// assigned over one another like short ones.
TEST(VariantTest, LongTextsCopyMoveAndAssign)
{
    // Guards the size of a variant at compile time: a new member that takes it past 32 bytes stops
    // the build here.
    static_assert(sizeof(Variant) <= 32);
    const std::string longTime = "2010:04:20:23:34:12.220000";
    Variant time(longTime, Px11::DT_DATE_TIME);
    ASSERT_TRUE(time.hasValue());
    const Variant copy(time);
    EXPECT_TRUE(copy.equals(time));
    EXPECT_EQ(copy.getText(), longTime);
    // The copy needs characters of its own; if the two shared them, changing or dropping one
    // variant would reach the other.
    EXPECT_NE(copy.getText().data(), time.getText().data());
    EXPECT_EQ(Variant(copy).getMicroseconds(), 220000);

    Variant moved(std::move(time));
    EXPECT_EQ(moved.getText(), longTime);
    EXPECT_TRUE(moved.equals(copy));

    const Variant shortText("1.5", Px11::DT_FLOAT);
    // The two loops cover long over long, long over short, short over long and short over short,
    // so that assignment has to handle texts on both sides of the in-place limit.
    for (const Variant* source : {&copy, &shortText}) {
        for (const Variant* target : {&copy, &shortText}) {
            Variant assigned(*target);
            assigned = *source;
            EXPECT_TRUE(assigned.equals(*source));
            EXPECT_EQ(assigned.getText(), source->getText());
            Variant moveAssigned(*target);
            // The move takes from a copy, because the source serves again in the next round and
            // for the comparison below.
            Variant from(*source);
            moveAssigned = std::move(from);
            EXPECT_TRUE(moveAssigned.equals(*source));
        }
    }

    Variant self(copy);
    // Through the reference the source and the target of both assignments are one object. An
    // assignment that let go of its own text before reading the source would lose it.
    Variant& same = self;
    self = same;
    EXPECT_TRUE(self.equals(copy));
    self = std::move(same);
    EXPECT_EQ(self.getText(), longTime);

    Variant longName(std::string(100, 'n'), Px11::DT_TEXT);
    // The new text is the second half of the one being replaced, so setText is given characters
    // that came from the variant itself.
    longName.setText(longName.getText().substr(50));
    EXPECT_EQ(longName.getText(), std::string(50, 'n'));
}

// A reused variant keeps the room of its long text for the next one.
TEST(VariantTest, ResetToTextReusesTheRoomOfALongText)
{
    // Forty characters are too many for the in-place room, so the text starts in a block, whose
    // address is remembered to see whether it is reused.
    Variant v(std::string(40, 'a'), Px11::DT_TEXT);
    const char* room = v.getText().data();
    v.resetToText(std::string(30, 'b'), true);
    EXPECT_EQ(v.getText().data(), room);
    EXPECT_EQ(v.getText(), std::string(30, 'b'));
    // A text short enough to be held in place still goes into the block, so the room stays there
    // for the next long one.
    v.resetToText("short", true);
    EXPECT_EQ(v.getText().data(), room);
    EXPECT_EQ(v.getText(), "short");
    // With false the text passed in is not stored at all: the variant ends up unset and empty.
    v.resetToText("ignored", false);
    EXPECT_FALSE(v.isSet());
    EXPECT_EQ(v.getText(), "");
}

// Codes beyond a byte (no defined data type is) behave as an unknown code.
TEST(VariantTest, DataTypesAndAxesBeyondAByteAreUnknown)
{
    // The smallest 32-bit number is written as a difference because 2147483648 by itself does not
    // fit an int. It matters here: its lowest byte is 0, so a plain cut to a byte would turn it
    // into data type 0.
    for (const std::int32_t code : {300, -300, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(code);
        Variant v("1.5", 0);
        v.setDataType(code);
        // Type 0 means that no type was given, and an unknown code must not be mistaken for that.
        EXPECT_NE(v.getDataType(), 0);
        EXPECT_EQ(v.getValue(), Variant::NONE);
        EXPECT_EQ(v.getText(), "1.5");
        EXPECT_EQ(Variant(2.0, code).getText(), "<No DATATYPEREF>");
        EXPECT_EQ(Px11::dataTypeName(v.getDataType()), Px11::dataTypeName(code));

        const Variant coordinate(2.0, Px11::DT_DEGREE_HEMISPHERE, code);
        // An unknown axis has no letter, so two blanks stand in its place as for axis 0. It is
        // still not 0, and the variant therefore counts as a coordinate.
        EXPECT_EQ(coordinate.getText(), "002.00000000  ");
        EXPECT_TRUE(coordinate.getIsCoordinate());
    }
    Variant wide(1.25, Px11::DT_FLOAT);
    wide.setDecimals(200);
    // A count above 127 is held at that limit, not wrapped round into a negative number.
    EXPECT_EQ(wide.getDecimals(), 127);
    wide.setDecimals(-5);
    // A negative count leaves the format to the data type, which writes 1.25 with the decimals it
    // needs.
    EXPECT_EQ(wide.getText(), "1.25");
}

namespace {

// The reading of time and angle texts by the general routines: from_chars
// for whole numbers, strToFloatDef for decimal ones, Utils::roundTo for the
// rounding. The Variant reads its digits by hand and must give the same
// values, bit for bit.
struct ReferenceScan {
    // The scanner works on a view, so the text has to outlive it. The position is that of the next
    // unread character; the number readers move it only when they succeed.
    std::string_view s;
    std::size_t pos = 0;

    // Counts the digits that start at a place without moving the position, so callers can judge
    // the length of a run before they take it.
    std::size_t digitsAt(std::size_t p) const
    {
        std::size_t n = 0;
        while (p + n < s.size() && s[p + n] >= '0' && s[p + n] <= '9')
            ++n;
        return n;
    }
    // Skips blanks alone: a tab or another control character inside the text still stops the
    // reader that comes next.
    void skipBlanks()
    {
        while (pos < s.size() && s[pos] == ' ')
            ++pos;
    }
    // Takes whatever character comes next, digits included; the caller decides whether it fits. It
    // fails only at the end of the text.
    bool readChar(char& c)
    {
        if (pos >= s.size())
            return false;
        c = s[pos++];
        return true;
    }
    bool readInt(long long& out)
    {
        std::size_t p = pos;
        bool negative = false;
        if (p < s.size() && (s[p] == '+' || s[p] == '-'))
            negative = s[p++] == '-';
        // Eighteen digits fit a long long whatever they are, while nineteen may not. With the
        // longer runs refused here, from_chars below cannot overflow.
        const std::size_t n = digitsAt(p);
        if (n == 0 || n > 18)
            return false;
        long long value = 0;
        std::from_chars(s.data() + p, s.data() + p + n, value);
        out = negative ? -value : value;
        pos = p + n;
        return true;
    }
    bool readDecimal(double& out)
    {
        std::size_t p = pos;
        if (p < s.size() && (s[p] == '+' || s[p] == '-'))
            ++p;
        std::size_t mantissa = digitsAt(p);
        p += mantissa;
        if (p < s.size() && s[p] == '.') {
            const std::size_t n = digitsAt(p + 1);
            mantissa += n;
            p += 1 + n;
        }
        // One digit on either side of the point is enough: "59." and ".5" are numbers, a lone "."
        // or sign is not.
        if (mantissa == 0)
            return false;
        if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
            std::size_t q = p + 1;
            if (q < s.size() && (s[q] == '+' || s[q] == '-'))
                ++q;
            // The exponent belongs to the number only if digits follow it. In "1e" the number is
            // 1, and the letter stays unread behind it.
            if (const std::size_t n = digitsAt(q); n > 0)
                p = q + n;
        }
        // The default of strToFloatDef is NaN here because no text accepted up to this point
        // stands for it, so it can mark a failure such as a number that is too large.
        const double value = Utils::strToFloatDef(s.substr(pos, p - pos), std::nan(""));
        if (std::isnan(value))
            return false;
        out = value;
        pos = p;
        return true;
    }
    // Reads a run of digits without a sign whose whole length lies between min and max. A longer
    // run is refused instead of being read in part. The count is returned because the number alone
    // does not show leading zeros.
    bool readDigits(std::size_t min, std::size_t max, int& out, std::size_t* count = nullptr)
    {
        const std::size_t n = digitsAt(pos);
        if (n < min || n > max)
            return false;
        std::from_chars(s.data() + pos, s.data() + pos + n, out);
        if (count)
            *count = n;
        pos += n;
        return true;
    }
    // Any one character that is no digit separates two parts. A digit means that the run before it
    // was longer than allowed.
    bool readSeparator()
    {
        if (pos >= s.size() || (s[pos] >= '0' && s[pos] <= '9'))
            return false;
        ++pos;
        return true;
    }
};

// The defaults are the answer for an unreadable text, so the functions below can return their
// result untouched at the first part that does not fit.
struct ReferenceValue {
    double value = Variant::NONE;
    std::int32_t microseconds = 0;
};

ReferenceValue referenceTime(std::string_view text, int dataType)
{
    ReferenceValue out;
    ReferenceScan sc{Px11::trimView(text)};
    // Date and time has year, month, day, hour and minute before the seconds; relative time has
    // days, hours and minutes.
    const int wholeItems = dataType == Px11::DT_DATE_TIME ? 5 : 3;
    long long items[5] = {};
    char separator = 0;
    // A separator is needed after each whole number, the last included, since the seconds follow.
    // As a sign belongs to the number after the separator, "3:-1:00:00" gives an hour of -1, which
    // the range check below refuses.
    for (int i = 0; i < wholeItems; ++i)
        if (!sc.readInt(items[i]) || !sc.readChar(separator))
            return out;
    double seconds = 0.0;
    // What follows the seconds is not looked at, so "03.5xyz" reads as 3.5.
    if (!sc.readDecimal(seconds))
        return out;
    // Rounding comes before the cap: 59.9999995 could round up to 60, which would fail the range
    // check below, and the cap holds it at 59.999999.
    seconds = std::min(Utils::roundTo(seconds, 6), 59.999999);
    const double whole = std::floor(seconds);
    const double fraction = (seconds - whole) * 1000000.0;
    // Points at the hour, which is followed by the minute: item 3 of a date and time, item 1 of a
    // relative time. One range check then serves both types.
    const long long* hms = items + (wholeItems - 2);
    // The date parts are checked before they are cast to int below. They may have up to 18 digits,
    // and a cast could turn such a number into one that looks valid.
    if (dataType == Px11::DT_DATE_TIME &&
        (items[0] < 1 || items[0] > 9999 || items[1] < 1 || items[1] > 12 || items[2] < 1 || items[2] > 31))
        return out;
    // The floor makes even a small negative rest count as -1: -0.5 s is refused. -0.0000001 has
    // already been rounded to zero and is accepted.
    if (hms[0] < 0 || hms[0] > 23 || hms[1] < 0 || hms[1] > 59 || whole < 0.0 || whole > 59.0)
        return out;
    const double timeOfDay =
        (static_cast<double>(hms[0]) * 3600.0 + static_cast<double>(hms[1]) * 60.0 + whole) / 86400.0;
    if (dataType == Px11::DT_RELATIVE_TIME) {
        // The sign applies to the days alone and the time of day is added: "-3:12:30:15.25" is -3
        // + 45015/86400, about -2.479, with 250000 microseconds beside it.
        out.value = static_cast<double>(items[0]) + timeOfDay;
    } else {
        double date = 0.0;
        // Days up to 31 have passed for every month so far; this call turns down those the month
        // does not have, such as 30 February.
        if (!Utils::tryEncodeDate(static_cast<int>(items[0]), static_cast<int>(items[1]), static_cast<int>(items[2]),
                                  date))
            return out;
        out.value = date + timeOfDay;
    }
    // The fraction comes from a subtraction and a product of doubles and may lie just under a
    // whole number. Rounding first makes 299999.9999999999 count as 300000, where cutting alone
    // would lose a microsecond.
    out.microseconds = static_cast<std::int32_t>(std::trunc(Utils::roundTo(fraction, 6)));
    return out;
}

ReferenceValue referenceJulian(std::string_view text)
{
    ReferenceValue out;
    ReferenceScan sc{Px11::trimView(text)};
    int year = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    std::size_t fractionDigits = 0;
    // The chain stops at the first part that does not fit, leaving the later ones at 0. The last
    // condition demands that the text ends with the fraction, unlike in the other time types.
    const bool read = sc.readDigits(4, 4, year) && sc.readSeparator() && sc.readDigits(1, 3, day) &&
                      sc.readSeparator() && sc.readDigits(1, 2, hour) && sc.readSeparator() &&
                      sc.readDigits(1, 2, minute) && sc.readSeparator() && sc.readDigits(1, 2, second) &&
                      sc.readSeparator() && sc.readDigits(1, 6, fraction, &fractionDigits) &&
                      sc.pos == sc.s.size();
    if (!read || year < 1 || year > 9999 || day < 1 || day > 366 || hour > 23 || minute > 59 || second > 59)
        return out;
    // A day of the year counts from 1, so day 1 adds nothing to 1 January. Day 366 of a short year
    // lands on the next 1 January.
    out.value = Utils::encodeDate(year, 1, 1) + (day - 1) + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Fills the fraction up to six digits by the number of digits read: "5" has one and becomes
    // 500000, "01" has two and becomes 10000. Going by the number alone would take "01" for "1".
    for (std::size_t i = fractionDigits; i < 6; ++i)
        fraction *= 10;
    out.microseconds = fraction;
    return out;
}

// Degrees with a hemisphere letter after them, degrees and minutes, and
// degrees, minutes and seconds.
ReferenceValue referenceAngle(std::string_view text, int dataType)
{
    ReferenceValue out;
    ReferenceScan sc{Px11::trimView(text)};
    double angle = 0.0;
    sc.skipBlanks();
    // The letter alone gives the direction: S and W turn the sign round, whatever sign the number
    // had. Text behind the letter is not looked at.
    if (dataType == Px11::DT_DEGREE_HEMISPHERE) {
        if (!sc.readDecimal(angle))
            return out;
        char letter = 0;
        sc.skipBlanks();
        if (!sc.readChar(letter) || (letter != 'N' && letter != 'S' && letter != 'E' && letter != 'W'))
            return out;
        out.value = (letter == 'S' || letter == 'W') ? -angle : angle;
        return out;
    }
    long long degrees = 0, minutes = 0;
    double rest = 0.0;
    if (!sc.readInt(degrees))
        return out;
    sc.skipBlanks();
    if (dataType == Px11::DT_DEGREE_MINUTE) {
        if (!sc.readDecimal(rest))
            return out;
        // Only the degrees carry the sign of the text, so "-52 30.5" is -52 + 30.5/60, about
        // -51.4917, and not -52.5083.
        out.value = static_cast<double>(degrees) + rest / 60.0 + 0.0 / 3600.0;
        return out;
    }
    if (!sc.readInt(minutes))
        return out;
    sc.skipBlanks();
    if (!sc.readDecimal(rest))
        return out;
    // Each part keeps its own sign: "+052 -30 -1.5" is 52 - 0.5 - 0.000417, about 51.4996. The
    // terms are added in this order because the results are compared bit for bit, and another
    // order could change the last bit.
    out.value = static_cast<double>(degrees) + static_cast<double>(minutes) / 60.0 + rest / 3600.0;
    return out;
}

// Covers just the six time and angle types that the tests below pass in; any other code would be
// read as degrees, minutes and seconds.
ReferenceValue referenceValue(std::string_view text, int dataType)
{
    if (dataType == Px11::DT_JULIAN_DATE_TIME)
        return referenceJulian(text);
    if (dataType == Px11::DT_RELATIVE_TIME || dataType == Px11::DT_DATE_TIME)
        return referenceTime(text, dataType);
    return referenceAngle(text, dataType);
}

// Rounding of fractions (half a millionth, 59.9995 and beyond), signs,
// blanks, exponents, long digit runs, items out of range and malformed
// texts; each is read as every time type and as three angle types.
const char* const kReadTexts[] = {
    "12:00:00.5",
    "0:00:00:00",
    "5:23:59:59.9995",
    "5:23:59:59.9999994",
    "5:23:59:59.9999995",
    "5:23:59:59.99999949999",
    "5:23:59:59.999999999999999",
    "5:12:00:00.0000005",
    "5:12:00:00.00000049",
    "5:12:00:07.1",
    "5:12:00:00.3",
    "5:12:00:01.000001",
    "-3:12:30:15.25",
    "3:-1:00:00",
    "3:01:-1:00",
    "1:24:00:00",
    "1:23:60:00",
    "1:23:59:60",
    "1:23:59:-0.5",
    "1:23:59:-0.0000001",
    "1:23:59:-0",
    "  7:01:02:03.123456  ",
    "\t7:01:02:03.5\r",
    "7 :01:02:03",
    "7:01:02: 03",
    "7:01:02:03.",
    "7:01:02:.5",
    "7:01:02:+.25",
    "7:01:02:03.1234567",
    "7:01:02:03.12345678901234567",
    "7:01:02:3e1",
    "7:01:02:1.5e1",
    "7:01:02:5e-1",
    "7:01:02:1e",
    "7:01:02:1E+",
    "7:01:02:03.5xyz",
    "+7:+01:02:03.25",
    "123456789012345678:00:00:00",
    "1234567890123456789:00:00:00",
    "",
    "   ",
    "abc",
    "7:01:02",
    "7:01:02:",
    "7:012:02:03",
    "7:01:002:03",
    "7:01:02:3",
    "7:01:02:59.",
    "12:34",
    "2024:05:17:12:00",
    "2024:05:17:12:00:",
    "2024:05:17:12:00:5",
    "2024:5:017:12:00:00.5",
    "2024:05:17:12:00:00.5",
    "2024:02:30:12:00:00",
    "2024:02:29:23:59:59.9995",
    "2023:02:29:00:00:00",
    "0000:01:01:00:00:00",
    "0001:01:01:00:00:00",
    "9999:12:31:23:59:59.999999",
    "10000:01:01:00:00:00",
    "2024:13:01:00:00:00",
    "2024/05/17 12:00:00.25",
    "2024:05:17:12:00:00.0000005",
    "2024:137:12:00:00.5",
    "2024:366:23:59:59.999999",
    "2023:366:00:00:00.0",
    "2024:367:00:00:00.0",
    "2024:1:1:1:1.1",
    "2024:0:01:01:01.1",
    "2024:137:12:00:00",
    "2024:137:12:00:00.1234567",
    "2024:137:12:00:00.000001",
    "024:137:12:00:00.5",
    "2024:137:24:00:00.5",
    "2024:137:12:60:00.5",
    "2024:137:12:00:60.5",
    // The usual shape, read without the scanner, and its near misses.
    "2024:05:17:12:00:00",
    "2024:05:17:12:00:00.000000",
    "2024:05:17:12:00:00.000001",
    "2024:05:17:12:00:00.123456",
    "2024:05:17:12:00:59.999999",
    "2024:05:17:12:00:60.5",
    "2024:05:17:12:00:99.999999",
    "2024:05:17:12:00:0.5",
    "2024:05:17:12:00:005",
    "2024:05:17:12:00:00,5",
    "2024:05:17:12:00:00.5.",
    "2024:05:17:12:00:00.5 ",
    "2024:05:17:12:00:00.1e1",
    "2024:05:17:1a:00:00.5",
    "2024::05:17:12:00:00",
    "2024x05y17z12-00+00.25",
    "02024:05:17:12:00:00",
    "12345:05:17:12:00:00",
    "2024:05:17:12:00:00:00",
    "2024/05/17/12/00/00.5",
    "2024:05:17:12:00:0\xb9",
    "2024\xba" "05:17:12:00:00",
    "2024:05:17:12:00\xff" "00.25",
    "2024:05:17:12:0:000",
    "0000:00:00:00:00:00",
    "9999:99:99:99:99:99",
    "10:23:34:12.22",
    "123456789:23:59:59.999999",
    "1234567890:23:59:59.5",
    "0:00:00:00.000001",
    "0:00:00:00.9999995",
    "052.5 N",
    "052.123456789012 S",
    "52.1234567890123456789 E",
    "1.5e1 W",
    "52.5 Q",
    "52.5",
    "52 30.5",
    "-52 30.5",
    "52 59.9999999",
    "52 30 15.25",
    "-52 30 15.25",
    "052 59 59.99995",
    "+052 -30 -1.5",
    "52 x",
};

}  // namespace

TEST(VariantTest, ReadsTimeAndAngleTextsAsTheGeneralRoutinesDo)
{
    // Every text is read as all six types, so a text made for one type also checks that the others
    // refuse it or read it as the reference does.
    const int types[] = {Px11::DT_RELATIVE_TIME,     Px11::DT_DATE_TIME,    Px11::DT_JULIAN_DATE_TIME,
                         Px11::DT_DEGREE_HEMISPHERE, Px11::DT_DEGREE_MINUTE, Px11::DT_DEGREE_MINUTE_SECOND};
    for (const char* text : kReadTexts) {
        for (const int type : types) {
            SCOPED_TRACE(std::string(text) + " as data type " + std::to_string(type));
            const ReferenceValue expected = referenceValue(text, type);
            Variant read(text, type);
            // Comparing the bits allows no tolerance and also tells -0 from 0, which compare equal
            // as doubles.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(read.getValue()), std::bit_cast<std::uint64_t>(expected.value))
                << read.getValue() << " against " << expected.value;
            // For other types getMicroseconds gives the fraction of the value, as an earlier test
            // shows, while the reference leaves it at 0. Only time types can be compared here.
            if (read.isTimeType()) {
                EXPECT_EQ(read.getMicroseconds(), expected.microseconds);
            }
        }
    }
}

// The usual date and time text with one or two characters changed (to
// digits, separators, blanks, characters beyond ASCII) and cut anywhere:
// each reads as the general routines read it.
TEST(VariantTest, ReadsChangedDateTimeTextsAsTheGeneralRoutinesDo)
{
    const std::string usual = "2024:05:17:12:34:56.789012";
    const std::string replacements = "0123456789:/. -\x80\xb0\xff";
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 random(20261218);
    for (int n = 0; n < 100000; ++n) {
        // Keeps 16 to 26 characters. The shortest cut, "2024:05:17:12:34", ends before the
        // seconds, and the longest is the whole text.
        std::string text = usual.substr(0, 16 + random() % (usual.size() - 15));
        // One or two changes are made. Two may fall on the same place, and a character may be
        // replaced by itself, so now and then the usual text comes through unchanged.
        for (std::uint64_t changes = 1 + random() % 2; changes > 0; --changes)
            text[random() % text.size()] = replacements[random() % replacements.size()];
        SCOPED_TRACE(text);
        const ReferenceValue expected = referenceValue(text, Px11::DT_DATE_TIME);
        Variant read(text, Px11::DT_DATE_TIME);
        // ASSERT ends the test at the first difference, so that one fault does not report itself
        // through the rest of the 100000 texts.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read.getValue()), std::bit_cast<std::uint64_t>(expected.value));
        ASSERT_EQ(read.getMicroseconds(), expected.microseconds);
    }
}

// Whole-number texts: up to nine digits are read without from_chars, the
// rest (signs, longer texts) with it; both give what the texts say.
TEST(VariantTest, ReadsDecimalIntegers)
{
    struct Case {
        const char* text;
        bool read;
        std::int32_t value;
    };
    // The limits lie at the ends of 32 bits: 2147483647 and -2147483648 are read, one step beyond
    // is refused. Zeros in front count towards the length of a text but not its value. One sign at
    // most may stand before the digits, and blanks are not skipped.
    const Case cases[] = {
        {"0", true, 0},
        {"7", true, 7},
        {"000000001", true, 1},
        {"123456789", true, 123456789},
        {"999999999", true, 999999999},
        {"0000000001", true, 1},
        {"1234567890", true, 1234567890},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-2147483648", true, -2147483647 - 1},
        {"-2147483649", false, 0},
        {"-0", true, 0},
        {"-12", true, -12},
        {"+5", true, 5},
        {"+000000001", true, 1},
        {"+2147483647", true, 2147483647},
        {"", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"+-5", false, 0},
        {"-+5", false, 0},
        {"++5", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"12a", false, 0},
        {"1.0", false, 0},
        {"0x10", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        // 42 is not among the expected values, so it shows whether a refused text left the
        // caller's variable untouched.
        std::int32_t value = 42;
        EXPECT_EQ(Px11::readDecimalInteger(c.text, value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.read ? c.value : 42) << '"' << c.text << '"';
        // The same when the text is followed by what is no digit.
        for (const char* after : {"", " 7", ",9", ".5"}) {
            // The string is kept in a variable because the view below points into it. With nothing
            // appended, the character behind the view is the string's own '\0'.
            const std::string held = std::string(c.text) + after;
            value = 42;
            EXPECT_EQ(Px11::readDecimalInteger<true>(std::string_view(held).substr(0, std::strlen(c.text)), value),
                      c.read)
                << '"' << c.text << '"' << after;
            EXPECT_EQ(value, c.read ? c.value : 42) << '"' << c.text << '"' << after;
        }
    }
}

// The decimal types read a text as strToFloatDef does, with their own
// default for what is no number, whether the text is read where it lies
// (read) or as the variant's own text (setDataType): short and long plain
// decimals, 2^53 and its neighbours, blanks, exponents and the rest.
TEST(VariantTest, DecimalTextsReadAsStrToFloatDef)
{
    // 2^53 is 9007199254740992, the point from which doubles no longer hold every whole number.
    // Its neighbour ending in 3 lies halfway between two doubles, so a reader that handles digits
    // itself has to round it just as the library does.
    const char* const texts[] = {"",
                                 "6000012.98",
                                 "6000012.987654321",
                                 "-6000012.987654321",
                                 "500012.623456789",
                                 "9007199254740992",
                                 "9007199254740993",
                                 "900719925474099.3",
                                 "12345678901234567890.123",
                                 "0.000000000000000000001",
                                 " 6000012.987654321",
                                 "6000012.987654321 ",
                                 "6000012.987654321e1",
                                 "1e400",
                                 "1e-400",
                                 "+.5",
                                 "-0",
                                 "0x1",
                                 "inf",
                                 "1.2.3"};
    for (const std::int8_t dataType : {Px11::DT_FLOAT, Px11::DT_FLOAT_2_TO_6, Px11::DT_ENGINEERING,
                                       Px11::DT_SEXAGESIMAL_DM, Px11::DT_SEXAGESIMAL_DMS, Px11::DT_SEXAGESIMAL_DMSS})
        for (const char* text : texts) {
            SCOPED_TRACE(std::to_string(dataType) + " \"" + text + '"');
            // Engineering values are the exception among the decimal types: an unreadable text
            // gives them 0 instead of no value.
            const double otherwise = dataType == Px11::DT_ENGINEERING ? 0.0 : Variant::NONE;
            const auto expected = std::bit_cast<std::uint64_t>(Utils::strToFloatDef(text, otherwise));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(Variant::read(text, dataType, 0).value), expected);
            Variant v;
            // The second way to the same number: the text is stored first and read when the type
            // arrives. Both ways must give the same bits.
            v.resetToText(text, true);
            v.setDataType(dataType);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(v.getValue()), expected);
        }
}

// What read gives a text and a data type is what setDataType does to a
// variant reset to that text: the value, the axis, the part of a second
// and whether the text stays. Every data type code and a few axes, over
// texts of numbers, angles, times, of what is no number, and empty ones.
TEST(VariantTest, ReadIsWhatSetDataTypeTypes)
{
    const char* const texts[] = {"",      "0",        "1",       "-7",          "500000.5",
                                 "+5.",   ".5",       "-0.0",    "3E0",         "5e5",
                                 "e",     ".",        "-",       "-999999999.9", "-999999999.90",
                                 "12345678901234567.5",  "1e999",   " 5",          "5x",
                                 "N 003 12 30.5",        "003 12 30.5 W", "12.5E", "S 12.25",
                                 "12:00:00", "1:02:03:04.5", "2024:05:17:12:00:00.5", "2024:123:10:11:12:345",
                                 "00001", " 12 ", "123456789", "1234567890", "6000012.98",
                                 "6000012.987654321", "9007199254740993"};
    // The codes are counted in an int, because an int8_t cannot go past 127 and the loop would not
    // end.
    for (int code = -128; code <= 127; ++code)
        for (const std::int8_t axis : {std::int8_t{0}, std::int8_t{1}, std::int8_t{2}})
            for (const char* text : texts) {
                SCOPED_TRACE(std::to_string(code) + " " + std::to_string(axis) + " \"" + text + '"');
                const auto dataType = static_cast<std::int8_t>(code);
                const Variant::Reading reading = Variant::read(text, dataType, axis);
                Variant v;
                v.resetToText(text, true);
                // The variant was reset and has no value, so this call reads the text. With a
                // value already there it would write the text anew instead.
                v.setDataType(dataType, axis);
                EXPECT_EQ(std::bit_cast<std::uint64_t>(reading.value), std::bit_cast<std::uint64_t>(v.getValue()));
                EXPECT_EQ(reading.axis, v.getAxis());
                // The variant still derives from the text it was given exactly when the reading
                // did not rewrite it.
                EXPECT_EQ(reading.textKept, v.derivedFrom(text));
                // Only a Boolean's text other than "1" is rewritten.
                EXPECT_EQ(reading.textKept, dataType != Px11::DT_BOOLEAN || std::string_view(text) == "1");
                // A reading need not supply the microseconds; where it says that it does not know
                // them, there is nothing to compare.
                if (reading.microsecondsKnown) {
                    EXPECT_EQ(reading.microseconds, v.getMicroseconds());
                }
            }
}

// typeText gives what read gives, without the value: whether it is none,
// the axis and whether the text stays, for every data type code and a few
// axes, over texts around what it tells without reading (signs, points,
// blanks, exponents, the null value's texts, 1 to 30 characters) and
// texts of numbers, angles and times.
TEST(VariantTest, TypeTextIsWhatReadGives)
{
    std::vector<std::string> texts = {"",      "+",     "-",          "+-1",          "-+1",           ".",
                                      "+.",    "-.5",   "+.5",        "5.",           "-0",            "0",
                                      "1",     "1e5",   "1E-400",     "1e400",        " 5",            "5 ",
                                      "5x",    "1.2.3", "1,5",        "-999999999.9", "-999999999.90", "-0999999999.9",
                                      "-999999999.899999999999999", "999999999.9", "N 003 12 30.5", "003 12 30.5 W",
                                      "S 12.25", "12:00:00", "2024:05:17:12:00:00.5", "2024:123:10:11:12:345",
                                      "00001", " 12 ", "1", "true"};
    // Grows the digit run from 1 to 30, well past the 17 or so digits that a double can tell
    // apart, so both short and overlong numbers are typed.
    for (std::size_t n = 1; n <= 30; ++n) {
        const std::string digits = std::string("987654321098765432109876543210").substr(0, n);
        for (const char* sign : {"", "+", "-"}) {
            texts.push_back(sign + digits);
            // Puts the point at every third place, starting in front of the digits; for lengths
            // divisible by three it also comes behind the last one, as in "987.".
            for (std::size_t at = 0; at <= n; at += 3)
                texts.push_back(sign + digits.substr(0, at) + "." + digits.substr(at));
        }
    }
    std::mt19937_64 random(20261229);
    // Forty of the fifty characters are digits, so many random texts are numbers or nearly so. The
    // others bring in points, signs, exponents, blanks, a colon and bytes beyond ASCII.
    const std::string alphabet = "0123456789012345678901234567890123456789..+- eE\x80\xff:";
    for (int i = 0; i < 2000; ++i) {
        // Lengths run from 0 to 25; an empty text is among the possible results.
        std::string text(random() % 26, '0');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        texts.push_back(text);
    }
    for (int code = -128; code <= 127; ++code)
        for (const std::int8_t axis : {std::int8_t{0}, std::int8_t{2}}) {
            const auto dataType = static_cast<std::int8_t>(code);
            // The way of reading depends on the data type alone, so it is looked up once here and
            // then passed along for all the texts.
            const Variant::TextReading how = Variant::textReadingOf(dataType);
            for (const std::string& text : texts) {
                const Variant::Reading reading = Variant::read(text, dataType, axis);
                const Variant::TextTyping typed = Variant::typeText(text, how, dataType, axis);
                // typeText reports whether there is a value but not which one, so it is compared
                // with whether read gave anything other than NONE.
                const bool same = typed.hasValue == (reading.value != Variant::NONE) && typed.axis == reading.axis
                               && typed.textKept == reading.textKept;
                // The message is put together only when the check fails, which spares the work for
                // the very many combinations that pass.
                EXPECT_TRUE(same) << code << " " << int{axis} << " \"" << text << '"';
            }
        }
}

// A signed text of a decimal type, as read types it: the axis stays and the
// text is kept whatever the text, and it has a value unless it is none
// (-999999999.9 and the texts that round to it) or no number (then only the
// engineering format has one, 0). typeText gives the same for each.
TEST(VariantTest, SignedDecimalTextsTypeAsReadTypesThem)
{
    struct Case {
        std::string text;
        bool hasValue;             // the types but the engineering format
        bool hasEngineeringValue;  // DT_ENGINEERING's
    };
    // With 400 zeros a number leaves the range of a double at either end. Behind a 1 they make it
    // too large, which counts as no number; behind the point they make it too small, which still
    // gives a value.
    const std::string zeros(400, '0');
    // Doubles near 999999999.9 lie about 0.00000012 apart. "-999999999.90000001" is only
    // 0.00000001 away and rounds to the null value itself, so it counts as having none, while
    // "-999999999.99" is far enough away to be a value.
    const std::vector<Case> cases = {
        {"-0", true, true},
        {"-0.0", true, true},
        {"-00", true, true},
        {"-.5", true, true},
        {"-5.", true, true},
        {"-0.5", true, true},
        {"-00012.5", true, true},
        {"-3.0001234", true, true},
        {"-123456.789012345", true, true},
        {"-6000000.00", true, true},
        {"-99999999.9", true, true},
        {"-999999999.8", true, true},
        {"-999999999.99", true, true},
        {"-9999999999.9", true, true},
        {"-999999999", true, true},
        {"-999999999.", true, true},
        {"-12345678901234567890.5", true, true},
        {"-0." + zeros + "1", true, true},
        {"-999999999.9", false, false},
        {"-999999999.90", false, false},
        {"-0999999999.9", false, false},
        {"-000999999999.900", false, false},
        {"-999999999.90000001", false, false},
        {"-999999999.89999999", false, false},
        {"-", false, true},
        {"-.", false, true},
        {"- 5", false, true},
        {"--5", false, true},
        {"-+5", false, true},
        {"+-5", false, true},
        {"-5-", false, true},
        {"-5x", false, true},
        {"-5.5.", false, true},
        {"-1" + zeros, false, true},
        {" -5", true, true},
        {"-5 ", true, true},
        {"-1e5", true, true},
        {"-1E-400", true, true},
        {"-1e400", false, true},
        {"+5", true, true},
        {"+0.5", true, true},
        {"-0000000000.5", true, true},
        {"00999999999.9", true, true},
        {"1" + zeros, false, true},
        {"+1" + zeros + ".5", false, true},
        {"1" + zeros.substr(0, 300) + ".5", true, true},
    };
    int decimalTypes = 0;
    for (int code = -128; code <= 127; ++code) {
        const auto dataType = static_cast<std::int8_t>(code);
        const Variant::TextReading how = Variant::textReadingOf(dataType);
        // The types are found by asking textReadingOf and not from a list, so a type that becomes
        // decimal later is put through these cases too.
        if (how != Variant::TextReading::Decimal)
            continue;
        ++decimalTypes;
        // Axis 3 belongs to no hemisphere. A decimal text has no letter that could set the axis,
        // so even this one has to come back unchanged.
        for (const std::int8_t axis : {std::int8_t{0}, std::int8_t{3}})
            for (const Case& c : cases) {
                // Some of the texts run to more than 400 characters; the trace shows the first 40.
                SCOPED_TRACE(std::to_string(code) + " " + std::to_string(axis) + " \"" + c.text.substr(0, 40) + '"');
                const Variant::Reading reading = Variant::read(c.text, dataType, axis);
                // Where a text is no number the two answers part: the engineering format falls
                // back on 0, which is a value, and the other types have none.
                const bool hasValue = dataType == Px11::DT_ENGINEERING ? c.hasEngineeringValue : c.hasValue;
                EXPECT_EQ(reading.value != Variant::NONE, hasValue);
                EXPECT_EQ(reading.axis, axis);
                EXPECT_TRUE(reading.textKept);
                const Variant::TextTyping typed = Variant::typeText(c.text, how, dataType, axis);
                EXPECT_EQ(typed.hasValue, hasValue);
                EXPECT_EQ(typed.axis, axis);
                EXPECT_TRUE(typed.textKept);
            }
    }
    // Float, engineering, float 2 to 6 and the three sexagesimal types.
    EXPECT_EQ(decimalTypes, 6);
}

// derivedFrom compares the whole text whatever its length: of each length
// from 1 to 40 (in place and in a block), a field text of one character
// changed at any place, one a character shorter or longer, and the text
// itself, taken from within a longer line so that no terminator follows.
TEST(VariantTest, DerivedFromComparesEveryCharacter)
{
    // The texts start at place 5, behind "7.25;". The 44 characters before the comma are enough
    // for the longest text, 40, and for the one that is a character longer.
    const std::string line = "7.25;0123456789abcdefghijklmnopqrstuvwxyzABCDEFGH,";
    for (std::size_t n = 1; n <= 40; ++n) {
        const std::string_view text = std::string_view(line).substr(5, n);
        Variant v;
        v.resetToText(text, true);
        SCOPED_TRACE(std::string(text));
        EXPECT_TRUE(v.derivedFrom(text));
        // The shorter text agrees in every character it has, so only the length tells the two
        // apart. For n = 1 it is empty.
        EXPECT_FALSE(v.derivedFrom(std::string_view(line).substr(5, n - 1)));
        EXPECT_FALSE(v.derivedFrom(std::string_view(line).substr(5, n + 1)));
        for (std::size_t at = 0; at < n; ++at) {
            std::string other(text);
            // The line has no '#', so this is a real change at every place.
            other[at] = '#';
            EXPECT_FALSE(v.derivedFrom(other)) << at;
        }
        Variant unset;
        unset.resetToText(text, false);
        // An unset variant has no text to compare, and derivedFrom answers true even for a line it
        // was never given.
        EXPECT_TRUE(unset.derivedFrom(line));
    }
}
