/*
 * Pins down how the text of one record field becomes a value, a status and sometimes a note. Two
 * paths lead to the code under test: read builds a whole line and returns the field object that a
 * record's getter leaves behind, while value and the direct calls run a static reader on the bare
 * text. A text is often sent down both, so getter and reader have to agree. Status and note are
 * separate channels: a bad date or an unexpected fixed description keeps an OK status and shows up
 * in the note alone.
 */
#include "px/records/PxRecordField.h"

#include "TestRecords.h"
#include "foundation/AppDefinitions.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <string>
#include <vector>

using namespace Domain;

namespace {

// The field as a record reads it: the text as field index, the last, of
// a line, read through the getter of the type as one that may not be blank.
PxRecordField read(std::int32_t type, const std::string& text, int index = 3, std::string_view name = "Name",
                   std::string_view expected = {})
{
    // Index 3 gives two commas, so the line is "HC,,text": field 1 is "HC", field 2 is empty and
    // field 3 is the text. A comma inside the text would split it into two fields, so such texts
    // have to go to a static reader directly.
    PxTest::TestRecord r(7, "HC" + std::string(static_cast<std::size_t>(index - 1), ',') + text, 1,
                         PxTest::Layout{index},
                         [&](PxTest::TestRecord& t) { PxTest::readAs(t, type, index, name, false, expected); });
    r.prepare(2);
    // Returned by value, because the record that the field comes from ends with this function.
    return *r.getFieldObjects().at(0);
}

// Whether the text holds a reserved character the type forbids: the status
// of a read of that type is then 6.
bool forbids(std::int32_t type, std::string_view text)
{
    // The type is first turned into its set of forbidden characters, so this needs neither a
    // record nor a line and also works for a type whose text is not read.
    return PxRecordField::hasForbiddenCharacter(text, PxRecordField::forbiddenCharacters(type));
}

// The value and status of the type's read of the text.
template <class T>
std::pair<T, std::int32_t> value(std::int32_t (*read)(std::string_view, T&), std::string_view text)
{
    // Starts from a zero value, so a reader that fails without setting its output is compared as
    // zero and not as an indeterminate value.
    T v{};
    const std::int32_t status = read(text, v);
    return {v, status};
}

template <class T>
std::pair<T, std::int32_t> expected(T value, std::int32_t status)
{
    return {value, status};
}

}  // namespace

// The helper reads the field as one that may not be blank, yet neither status nor note complains:
// a missing mandatory value does not show in the field object. The loop relies on the type
// constants being consecutive from PX_FIELD_INTEGER to PX_FIELD_TEXT_LIST.
TEST(PxRecordFieldTest, EmptyTextReadsForEveryType)
{
    // Without a note.
    for (std::int32_t type = PX_FIELD_INTEGER; type <= PX_FIELD_TEXT_LIST; ++type) {
        const PxRecordField f = read(type, "");
        EXPECT_EQ(f.type, type);
        EXPECT_EQ(f.status, PX_STATUS_OK) << type;
        EXPECT_TRUE(f.note.empty()) << type;
    }
}

TEST(PxRecordFieldTest, Integers)
{
    struct Case {
        const char* text;
        int status;
        int value;
    };
    // The texts sit on both sides of nine digits and of the 32-bit limits. 2147483647 is read but
    // -2147483648 is refused, although it would fit. '/' is the character just before '0', so
    // "12345678/" catches a digit test that is off by one. "1;5" gives 8 and not 6: for an integer
    // a semicolon is unreadable, not reserved.
    const Case cases[] = {
        {"42", 0, 42},         {"-7", 0, -7},          {"+7", 0, 7},
        {"12a", 8, PX_INTEGER_NONE}, {"-2147483648", 8, PX_INTEGER_NONE}, {"2147483647", 0, 2147483647},
        {"2147483648", 8, PX_INTEGER_NONE}, {"0x10", 8, PX_INTEGER_NONE}, {"$10", 8, PX_INTEGER_NONE},
        {"1.5", 8, PX_INTEGER_NONE}, {"1;5", 8, PX_INTEGER_NONE}, {"--1", 8, PX_INTEGER_NONE},
        {"+-1", 8, PX_INTEGER_NONE}, {"-", 8, PX_INTEGER_NONE},
        {"999999999", 0, 999999999}, {"000000042", 0, 42}, {"0000000042", 0, 42},
        {"+123456789", 0, 123456789}, {"12345678/", 8, PX_INTEGER_NONE}, {"+", 8, PX_INTEGER_NONE},
        {"99999999999", 8, PX_INTEGER_NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(PX_FIELD_INTEGER, c.text).status, c.status) << c.text;
        // A refused text must also set the value to PX_INTEGER_NONE, so value and status are
        // compared as one pair.
        EXPECT_EQ(value(PxRecordField::readInteger, c.text), expected(c.value, c.status)) << c.text;
    }
}

TEST(PxRecordFieldTest, Floats)
{
    EXPECT_EQ(value(PxRecordField::readFloat, "1.25"), expected(1.25, PX_STATUS_OK));
    EXPECT_EQ(value(PxRecordField::readFloat, "1e3").first, 1000.0);
    // The last refused text spells the no-value itself, so a line cannot pass it off as a real
    // number.
    EXPECT_EQ(read(PX_FIELD_FLOAT, "1;5").status, PX_STATUS_NOT_READABLE);
    EXPECT_EQ(value(PxRecordField::readFloat, "1;5"), expected(PX_FLOAT_NONE, PX_STATUS_NOT_READABLE));
    EXPECT_EQ(read(PX_FIELD_FLOAT, "-999999999.9").status, PX_STATUS_NOT_READABLE);
    // A comma no line can hold in a field.
    EXPECT_EQ(value(PxRecordField::readFloat, "1,5"), expected(PX_FLOAT_NONE, PX_STATUS_NOT_READABLE));
}

// The inline read of a float field gives what the general reading gives,
// bit for bit, on both sides of its short-decimal path: signs, a point at
// either end, 15 and 16 digits, blanks, exponents, the general no-value
// and texts that are no number.
TEST(PxRecordFieldTest, FloatReadIsTheGeneralReading)
{
    // The digit limit is approached from both sides: 12345678.1234567 has 8 + 7 = 15 digits, while
    // 1234567890123456 has 16. -999999999.90 is the no-value spelled with one more digit, and
    // -999999999.8 is a near neighbour that must not be mistaken for it.
    const char* const texts[] = {"0", "-0", "+1.5", "1.", ".5", "-.5", "6000000.00", "54.146945870",
                                 "123456789012345", "1234567890123456", "0.000000000000001", "12345678.1234567",
                                 " 1.5", "1.5 ", "1e3", "-2.5E-2", "-999999999.9", "-999999999.90", "-999999999.8",
                                 "-2147483648", "1.2.3", "+", "-", ".", "", "1_0", "0x10", "inf", "nan"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        double value = 0.0;
        const std::int32_t status = PxRecordField::readFloat(text, value);
        double expected = 0.0;
        if (Utils::strToFloatNull(text, expected)) {
            EXPECT_EQ(status, PX_STATUS_OK);
            // Bytes are compared because == would take -0 for 0 and would never find a NaN equal
            // to itself.
            EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << value << " vs " << expected;
        } else {
            EXPECT_EQ(status, PX_STATUS_NOT_READABLE);
            // The general reading's own output is not compared after a failure; readFloat has to
            // replace the 0.0 it was given with PX_FLOAT_NONE.
            EXPECT_EQ(value, PX_FLOAT_NONE);
        }
    }
}

TEST(PxRecordFieldTest, CharactersAndReservedCharacters)
{
    EXPECT_EQ(value(PxRecordField::readCharacter, "N"), expected('N', PX_STATUS_OK));
    // One character in the code page.
    EXPECT_EQ(value(PxRecordField::readCharacter, "\xC2\xB0"), expected('\xB0', PX_STATUS_OK));
    EXPECT_EQ(read(PX_FIELD_CHARACTER, "NS").status, PX_STATUS_NOT_READABLE);
    // An unreadable character field yields a blank as its value, not the first of its characters.
    EXPECT_EQ(value(PxRecordField::readCharacter, "NS"), expected(' ', PX_STATUS_NOT_READABLE));
    EXPECT_EQ(read(PX_FIELD_CHARACTER, ":").status, PX_STATUS_RESERVED_CHARACTER);

    EXPECT_EQ(read(PX_FIELD_TEXT, "a:b").status, PX_STATUS_RESERVED_CHARACTER);
    // Filled beforehand, so that the next check proves the output is emptied when a reserved
    // character is found, rather than left as it was.
    std::string text = "earlier";
    EXPECT_EQ(PxRecordField::readPrintable("a:b", false, 1, text), PX_STATUS_RESERVED_CHARACTER);
    EXPECT_EQ(text, "");
    // With 0 as the set of forbidden characters the same punctuation passes and is kept unchanged.
    EXPECT_EQ(PxRecordField::readPrintable("a:b;c&d", true, 0, text), PX_STATUS_OK);
    EXPECT_EQ(text, "a:b;c&d");
    EXPECT_EQ(read(PX_FIELD_COMMENT, "a:b;c&d").status, PX_STATUS_OK);
    EXPECT_EQ(read(PX_FIELD_RAW_TEXT, "a:b;c&d").status, PX_STATUS_OK);
    EXPECT_EQ(read(PX_FIELD_DESCRIPTION, "a&b").status, PX_STATUS_RESERVED_CHARACTER);
    EXPECT_EQ(read(PX_FIELD_VARIANT, "12:00").status, PX_STATUS_OK);
    EXPECT_EQ(read(PX_FIELD_VARIANT, "1;2").status, PX_STATUS_RESERVED_CHARACTER);
    // The colon is what fails here: semicolons separate the parts of a reference definition and
    // are allowed in it.
    EXPECT_EQ(read(PX_FIELD_REF_DEFINITION, "1:2;3;4;5").status, PX_STATUS_RESERVED_CHARACTER);
    EXPECT_EQ(read(PX_FIELD_INTEGER_LIST, "1;2").status, PX_STATUS_RESERVED_CHARACTER);
    // A dummy field's text is never read, but its type forbids them.
    EXPECT_TRUE(forbids(PX_FIELD_DUMMY, "a:b"));
}

TEST(PxRecordFieldTest, PrintableTexts)
{
    std::string text;
    EXPECT_EQ(read(PX_FIELD_TEXT, "a\tb").status, PX_STATUS_NOT_PRINTABLE);
    EXPECT_EQ(PxRecordField::readPrintable("a\tb", false, 0, text), PX_STATUS_NOT_PRINTABLE);
    // Unlike a reserved character, an unprintable one leaves the text in the output, so a caller
    // can still use it despite the status.
    EXPECT_EQ(text, "a\tb");
    EXPECT_EQ(read(PX_FIELD_DESCRIPTION, "caf\xC3\xA9").status, PX_STATUS_NOT_PRINTABLE);
    EXPECT_EQ(read(PX_FIELD_COMMENT, "\x7F").status, PX_STATUS_NOT_PRINTABLE);
    const PxRecordField escaped = read(PX_FIELD_TEXT, "a\\u002Cb\\u003Bc\\u00B0");
    EXPECT_EQ(escaped.status, PX_STATUS_OK);
    EXPECT_EQ(escaped.text, "a\\u002Cb\\u003Bc\\u00B0");
    EXPECT_EQ(PxRecordField::readPrintable(escaped.text, false, 0, text), PX_STATUS_OK);
    EXPECT_EQ(text, "a,b;c\xC2\xB0");
    // A raw text is not checked for printable characters, so the tab passes.
    EXPECT_EQ(read(PX_FIELD_RAW_TEXT, "x\ty").status, PX_STATUS_OK);
}

// The texts are checked sixteen or eight bytes at a time, a text shorter
// than eight bytes or the end of a longer one with overlapping loads: a
// byte at the edge of a range is judged alike at every position of a text
// of every length.
TEST(PxRecordFieldTest, PrintableAndReservedAtEveryPosition)
{
    // A plain byte-by-byte model to compare the block-wise code with. Bytes 32 to 126 pass; with
    // letters set, those from 128 up pass too, while 127 fails either way.
    const auto printable = [](const std::string& text, bool letters) {
        for (const char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 32 || u == 127 || (!letters && u > 126))
                return false;
        }
        return true;
    };
    // The bytes lie on the edges of the ranges, with the three reserved characters and the
    // backslash among them. A backslash followed by no valid escape has to come through unchanged.
    for (const unsigned char byte : {0, 31, 32, 58, 59, 38, 92, 126, 127, 128, 255}) {
        // Length 40 is two blocks of sixteen and one of eight, and the lengths below eight take
        // the short path.
        for (std::size_t length = 1; length <= 40; ++length) {
            for (std::size_t position = 0; position < length; ++position) {
                std::string text(length, 'a');
                text[position] = static_cast<char>(byte);
                const std::string shown =
                    std::to_string(byte) + " at " + std::to_string(position) + " of " + std::to_string(length);
                const bool reserved = byte == ':' || byte == ';' || byte == '&';
                const std::int32_t asText = reserved              ? PX_STATUS_RESERVED_CHARACTER
                                            : printable(text, false) ? PX_STATUS_OK
                                                                     : PX_STATUS_NOT_PRINTABLE;
                // Read as the getters read them, with every reserved
                // character in the line; no line holds such texts at its ends.
                std::string value;
                EXPECT_EQ(PxRecordField::readPrintable(text, false, 7, value), asText) << shown;
                // A reserved character empties the value, whereas an unprintable one keeps it.
                EXPECT_EQ(value, reserved ? "" : text) << shown;
                const std::int32_t asComment = printable(text, true) ? PX_STATUS_OK : PX_STATUS_NOT_PRINTABLE;
                EXPECT_EQ(PxRecordField::readPrintable(text, true, 0, value), asComment) << shown;
                EXPECT_EQ(value, text) << shown;
                EXPECT_EQ(forbids(PX_FIELD_VARIANT, text), byte == ';' || byte == '&') << shown;
                EXPECT_EQ(forbids(PX_FIELD_REF_DEFINITION, text), byte == ':') << shown;
            }
        }
    }
    for (std::size_t length = 6; length <= 40; ++length) {
        for (std::size_t position = 0; position + 6 <= length; ++position) {
            std::string text(length, 'a');
            text.replace(position, 6, "\\u0026");
            std::string value;
            EXPECT_EQ(PxRecordField::readPrintable(text, false, 7, value), PX_STATUS_OK) << position << " of " << length;
            EXPECT_EQ(value, std::string(position, 'a') + "&" + std::string(length - 6 - position, 'a'))
                << position << " of " << length;
        }
    }
}

TEST(PxRecordFieldTest, Dates)
{
    const PxRecordField ok = read(PX_FIELD_DATE, "2012:02:29");
    EXPECT_EQ(ok.status, PX_STATUS_OK);
    EXPECT_TRUE(ok.note.empty());
    double day = 0.0;
    EXPECT_TRUE(PxRecordField::readDate("2012:02:29", day));
    EXPECT_EQ(day, Utils::encodeDate(2012, 2, 29));

    // Covers a day past the end of a leap February, wrong separators, a one-digit month, year
    // zero, letters and a digit too many.
    for (const char* text : {"2012:02:30", "2012-02-29", "2012:2:29", "0000:01:01", "abcd:ef:gh", "2012:02:299"}) {
        const PxRecordField bad = read(PX_FIELD_DATE, text, 4, "Date of Survey");
        EXPECT_EQ(bad.status, PX_STATUS_OK) << text;
        EXPECT_FALSE(PxRecordField::readDate(text, day)) << text;
        // The variable still holds the good date when the first bad text is read, so this proves
        // that a failure resets it to 0.0.
        EXPECT_EQ(day, 0.0) << text;
        EXPECT_FALSE(bad.note.empty()) << text;
        EXPECT_EQ(bad.note, std::string("Field 4\"Date of Survey\": invalid date: ") + text);
    }
}

TEST(PxRecordFieldTest, Times)
{
    struct Case {
        const char* text;
        int status;
        double seconds;
    };
    // A fraction may have up to three digits: .123 is read and .1234 is refused. The last case
    // adds up to 23 * 3600 + 59 * 60 + 59.999 = 86399.999 seconds.
    const Case cases[] = {
        {"12:00:00", 0, 43200.0},
        {"12:00:00.5", 0, 43200.5},
        {"12:00:00.05", 0, 43200.05},
        {"12:00:00.123", 0, 43200.123},
        {"12:00:00.1234", 8, 0.0},
        {"25:00:00", 8, 0.0},
        {"12:60:00", 8, 0.0},
        {"ab:cd:ef", 0, 0.0},
        {"12:00", 8, 0.0},
        {"12:00:00x5", 8, 0.0},
        {"23:59:59.999", 0, 86399.999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(PX_FIELD_TIME, c.text).status, c.status) << c.text;
        // Starts at -1.0 so that the 0.0 expected of a refused time has to be written by readTime.
        double day = -1.0;
        EXPECT_EQ(PxRecordField::readTime(c.text, day), c.status) << c.text;
        // A time is a fraction of a day, so noon is 0.5 and 0.5 * 86400 = 43200 seconds. The
        // tolerance absorbs the rounding of that division.
        EXPECT_NEAR(day * 86400.0, c.seconds, 1e-6) << c.text;
    }
}

TEST(PxRecordFieldTest, FixedDescriptions)
{
    struct Case {
        const char* expected;
        const char* found;
        bool note;
    };
    // Case is ignored, and the final n stands for a number that may be left out. Where the
    // expected text offers two alternatives, either one is enough, even within a longer text such
    // as "Map Projection", but quoting both together draws a note.
    const Case cases[] = {
        {"Coordinate System Axis n", "Coordinate System Axis 2", false},
        {"Coordinate System Axis n", "coordinate system axis", false},
        {"Coordinate System Axis n", "Coordinate System", true},
        {"Projection or Conversion", "Map Projection", false},
        {"Projection or Conversion", "conversion", false},
        {"Projection or Conversion", "Projection or Conversion", true},
        {"Projection Method or Conversion Method", "Conversion Method", false},
        {"Projection Method or Conversion Method", "Method", true},
        {"Geodetic Datum", "GEODETIC DATUM", false},
        {"Geodetic Datum", "Datum", true},
    };
    for (const Case& c : cases) {
        const PxRecordField f = read(PX_FIELD_FIXED_DESCRIPTION, c.found, 5, "Name", c.expected);
        EXPECT_EQ(f.status, PX_STATUS_OK);
        EXPECT_EQ(!f.note.empty(), c.note) << c.expected << " / " << c.found;
        EXPECT_EQ(f.text, c.found);
    }
    // The note calls the field "Description" whatever name was passed in, here "Name".
    EXPECT_EQ(read(PX_FIELD_FIXED_DESCRIPTION, "Datum", 5, "Name", "Geodetic Datum").note,
              "Field 5 \"Description\": expected \"Geodetic Datum\" but found \"Datum\"");
}

TEST(PxRecordFieldTest, VariantsAndReferences)
{
    EXPECT_EQ(read(PX_FIELD_VARIANT, "052 30.0").status, PX_STATUS_OK);
    EXPECT_EQ(read(PX_FIELD_REF_DEFINITION, "1;2&3;Water Depth;4").status, PX_STATUS_OK);
    // Three parts are too few: the accepted definition above has four, split at the semicolons,
    // and its second part is itself a list joined by &.
    EXPECT_EQ(read(PX_FIELD_REF_DEFINITION, "1;2;3").status, PX_STATUS_NOT_READABLE);
    EXPECT_EQ(read(PX_FIELD_REF, "3;4").status, PX_STATUS_OK);
}

TEST(PxRecordFieldTest, Lists)
{
    using Integers = std::vector<std::int32_t>;
    using Numbers = std::vector<double>;
    // Empty parts are dropped from a number list, so "1&&2" gives two numbers.
    EXPECT_EQ(value(PxRecordField::readIntegerList, "1&&2"), expected(Integers{1, 2}, PX_STATUS_OK));
    EXPECT_EQ(read(PX_FIELD_INTEGER_LIST, "1&x&3").status, PX_STATUS_NOT_READABLE);
    // One bad part empties the whole list; the 1 read before it is not kept.
    EXPECT_EQ(value(PxRecordField::readIntegerList, "1&x&3"), expected(Integers{}, PX_STATUS_NOT_READABLE));

    EXPECT_EQ(value(PxRecordField::readFloatList, "1.5& 2 &"), expected(Numbers{1.5, 2.0}, PX_STATUS_OK));
    EXPECT_EQ(read(PX_FIELD_FLOAT_LIST, "1&-999999999.9").status, PX_STATUS_NOT_READABLE);
    EXPECT_EQ(value(PxRecordField::readFloatList, "1&-999999999.9"), expected(Numbers{}, PX_STATUS_NOT_READABLE));

    // A text list keeps its empty parts, here the blank in the middle trimmed to "", so the
    // positions of the others hold.
    EXPECT_EQ(value(PxRecordField::readTextList, "a& &b"),
              expected(std::vector<std::string>{"a", "", "b"}, PX_STATUS_OK));
}

// A list read into the list of an earlier line (a reused entity's member)
// holds the new parts alone, whether the earlier list was longer, shorter,
// or held texts too long to be kept in place.
TEST(PxRecordFieldTest, ListsReadOverAnEarlierList)
{
    struct Case {
        const char* text;
        std::vector<std::string> texts;
        std::int32_t integerStatus;
        std::vector<std::int32_t> integers;
    };
    const Case cases[] = {
        {"x", {"x"}, PX_STATUS_NOT_READABLE, {}},
        {"7", {"7"}, PX_STATUS_OK, {7}},
        {" 1 & &2 ", {"1", "", "2"}, PX_STATUS_OK, {1, 2}},
        {"&", {"", ""}, PX_STATUS_OK, {}},
        {"1&2&3&4&5&6&7", {"1", "2", "3", "4", "5", "6", "7"}, PX_STATUS_OK, {1, 2, 3, 4, 5, 6, 7}},
        {"a text longer than any kept in place&b", {"a text longer than any kept in place", "b"},
         PX_STATUS_NOT_READABLE, {}},
    };
    // Empty, shorter and longer than the lists read over them: eight texts against at most seven
    // parts.
    const std::vector<std::vector<std::string>> earlierTexts = {
        {}, {"q"}, {"an earlier text longer than kept in place", "r", "s", "t", "u", "v", "w", "z"}};
    for (const auto& earlier : earlierTexts) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.text << " over " << earlier.size() << " texts");
            std::vector<std::string> texts = earlier;
            EXPECT_EQ(PxRecordField::readTextList(c.text, texts), PX_STATUS_OK);
            EXPECT_EQ(texts, c.texts);
            // No case expects a 9, so an element left over from the earlier list would be seen at
            // once. This also covers refused texts, which must leave the list empty.
            std::vector<std::int32_t> integers(earlier.size(), 9);
            EXPECT_EQ(PxRecordField::readIntegerList(c.text, integers), c.integerStatus);
            EXPECT_EQ(integers, c.integers);
        }
    }
}
