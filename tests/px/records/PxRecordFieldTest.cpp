#include "px/records/PxRecordField.h"

#include "foundation/AppDefinitions.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Domain;

namespace {

template <class Field>
std::unique_ptr<Field> read(const std::string& text, int index = 3, std::string_view name = "Name")
{
    auto f = std::make_unique<Field>(index, name, false);
    f->setText(text);
    return f;
}

}  // namespace

TEST(PxRecordFieldTest, ConstructionAndEmptyText)
{
    PxRecordFieldInteger unread(1, "N", false);
    EXPECT_EQ(unread.status, PX_STATUS_NOT_READ);
    EXPECT_EQ(unread.type, PX_FIELD_INTEGER);

    EXPECT_EQ(read<PxRecordFieldInteger>("")->value(), PX_INTEGER_NONE);
    EXPECT_EQ(read<PxRecordFieldInteger>("")->toText(), "");
    EXPECT_EQ(read<PxRecordFieldFloat>("")->value(), PX_FLOAT_NONE);
    EXPECT_EQ(read<PxRecordFieldFloat>("")->toText(), "");
    EXPECT_EQ(read<PxRecordFieldCharacter>("")->value(), ' ');
    EXPECT_EQ(read<PxRecordFieldDate>("")->value(), 0.0);
    EXPECT_FALSE(read<PxRecordFieldDate>("")->hasNote);
    EXPECT_EQ(read<PxRecordFieldTime>("")->toText(), "00:00:00");
    EXPECT_FALSE(read<PxRecordFieldVariant>("")->value().isSet());
    EXPECT_FALSE(read<PxRecordFieldREFDefinition>("")->value().isSet);
    EXPECT_TRUE(read<PxRecordFieldREF>("")->value().values.empty());
    EXPECT_TRUE(read<PxRecordFieldIntegerList>("")->value().empty());
    EXPECT_TRUE(read<PxRecordFieldTextList>("")->value().empty());
    EXPECT_EQ(read<PxRecordFieldText>("")->status, PX_STATUS_OK);
}

TEST(PxRecordFieldTest, Integers)
{
    struct Case {
        const char* text;
        int status;
        int value;
    };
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
        const auto f = read<PxRecordFieldInteger>(c.text);
        EXPECT_EQ(f->status, c.status) << c.text;
        EXPECT_EQ(f->value(), c.value) << c.text;
    }
    EXPECT_EQ(read<PxRecordFieldInteger>("-12")->toText(), "-12");
}

TEST(PxRecordFieldTest, Floats)
{
    EXPECT_EQ(read<PxRecordFieldFloat>("1.25")->value(), 1.25);
    EXPECT_EQ(read<PxRecordFieldFloat>("1e3")->toText(), "1000");
    EXPECT_EQ(read<PxRecordFieldFloat>("0.1")->toText(), "0.1");
    const auto semicolon = read<PxRecordFieldFloat>("1;5");
    EXPECT_EQ(semicolon->status, PX_STATUS_NOT_READABLE);
    EXPECT_EQ(semicolon->value(), PX_FLOAT_NONE);
    EXPECT_EQ(read<PxRecordFieldFloat>("-999999999.9")->status, PX_STATUS_NOT_READABLE);
    EXPECT_EQ(read<PxRecordFieldFloat>("1,5")->status, PX_STATUS_NOT_READABLE);
}

// The inline read of a float field gives what the general reading gives,
// bit for bit, on both sides of its short-decimal path: signs, a point at
// either end, 15 and 16 digits, blanks, exponents, the general no-value
// and texts that are no number.
TEST(PxRecordFieldTest, FloatReadIsTheGeneralReading)
{
    const char* const texts[] = {"0", "-0", "+1.5", "1.", ".5", "-.5", "6000000.00", "54.146945870",
                                 "123456789012345", "1234567890123456", "0.000000000000001", "12345678.1234567",
                                 " 1.5", "1.5 ", "1e3", "-2.5E-2", "-999999999.9", "-999999999.90", "-999999999.8",
                                 "-2147483648", "1.2.3", "+", "-", ".", "", "1_0", "0x10", "inf", "nan"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        double value = 0.0;
        const std::int32_t status = PxRecordFieldFloat::read(text, value);
        double expected = 0.0;
        if (Utils::strToFloatNull(text, expected)) {
            EXPECT_EQ(status, PX_STATUS_OK);
            EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << value << " vs " << expected;
        } else {
            EXPECT_EQ(status, PX_STATUS_NOT_READABLE);
            EXPECT_EQ(value, PX_FLOAT_NONE);
        }
    }
}

TEST(PxRecordFieldTest, CharactersAndReservedCharacters)
{
    EXPECT_EQ(read<PxRecordFieldCharacter>("N")->value(), 'N');
    EXPECT_EQ(read<PxRecordFieldCharacter>("\xC2\xB0")->value(), '\xB0');  // one character in the code page
    const auto two = read<PxRecordFieldCharacter>("NS");
    EXPECT_EQ(two->status, PX_STATUS_NOT_READABLE);
    EXPECT_EQ(two->value(), ' ');
    EXPECT_EQ(read<PxRecordFieldCharacter>(":")->status, PX_STATUS_RESERVED_CHARACTER);

    const auto colon = read<PxRecordFieldText>("a:b");
    EXPECT_EQ(colon->status, PX_STATUS_RESERVED_CHARACTER);
    EXPECT_EQ(colon->value(), "");
    EXPECT_EQ(read<PxRecordFieldComment>("a:b;c&d")->value(), "a:b;c&d");
    EXPECT_EQ(read<PxRecordFieldRawText>("a:b;c&d")->value(), "a:b;c&d");
    EXPECT_EQ(read<PxRecordFieldDescription>("a&b")->status, PX_STATUS_RESERVED_CHARACTER);
    EXPECT_EQ(read<PxRecordFieldVariant>("12:00")->status, PX_STATUS_OK);
    EXPECT_EQ(read<PxRecordFieldVariant>("1;2")->status, PX_STATUS_RESERVED_CHARACTER);
    EXPECT_EQ(read<PxRecordFieldREFDefinition>("1:2;3;4;5")->status, PX_STATUS_RESERVED_CHARACTER);
    EXPECT_EQ(read<PxRecordFieldIntegerList>("1;2")->status, PX_STATUS_RESERVED_CHARACTER);
    EXPECT_EQ(read<PxRecordFieldDummyField>("a:b")->status, PX_STATUS_RESERVED_CHARACTER);
}

TEST(PxRecordFieldTest, PrintableTexts)
{
    const auto tab = read<PxRecordFieldText>("a\tb");
    EXPECT_EQ(tab->status, PX_STATUS_NOT_PRINTABLE);
    EXPECT_EQ(tab->value(), "a\tb");
    EXPECT_EQ(read<PxRecordFieldDescription>("caf\xC3\xA9")->status, PX_STATUS_NOT_PRINTABLE);
    EXPECT_EQ(read<PxRecordFieldComment>("\x7F")->status, PX_STATUS_NOT_PRINTABLE);
    const auto escaped = read<PxRecordFieldText>("a\\u002Cb\\u003Bc\\u00B0");
    EXPECT_EQ(escaped->status, PX_STATUS_OK);
    EXPECT_EQ(escaped->value(), "a,b;c\xC2\xB0");
    EXPECT_EQ(escaped->toText(), "a\\u002Cb\\u003Bc\\u00B0");
    EXPECT_EQ(read<PxRecordFieldRawText>("x\ty")->status, PX_STATUS_OK);
}

// The texts are checked eight bytes at a time, a text shorter than eight
// bytes or the end of a longer one with overlapping loads: a byte at the
// edge of a range is judged alike at every position of a text of every
// length.
TEST(PxRecordFieldTest, PrintableAndReservedAtEveryPosition)
{
    const auto printable = [](const std::string& text, bool letters) {
        for (const char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 32 || u == 127 || (!letters && u > 126))
                return false;
        }
        return true;
    };
    for (const unsigned char byte : {0, 31, 32, 58, 59, 38, 92, 126, 127, 128, 255}) {
        for (std::size_t length = 1; length <= 19; ++length) {
            for (std::size_t position = 0; position < length; ++position) {
                std::string text(length, 'a');
                text[position] = static_cast<char>(byte);
                const std::string shown =
                    std::to_string(byte) + " at " + std::to_string(position) + " of " + std::to_string(length);
                const bool reserved = byte == ':' || byte == ';' || byte == '&';
                const auto asText = read<PxRecordFieldText>(text);
                EXPECT_EQ(asText->status, reserved              ? PX_STATUS_RESERVED_CHARACTER
                                          : printable(text, false) ? PX_STATUS_OK
                                                                   : PX_STATUS_NOT_PRINTABLE)
                    << shown;
                if (!reserved) {
                    EXPECT_EQ(asText->value(), text) << shown;
                }
                const auto asComment = read<PxRecordFieldComment>(text);
                EXPECT_EQ(asComment->status, printable(text, true) ? PX_STATUS_OK : PX_STATUS_NOT_PRINTABLE) << shown;
                EXPECT_EQ(asComment->value(), text) << shown;
                EXPECT_EQ(read<PxRecordFieldVariant>(text)->status,
                          byte == ';' || byte == '&' ? PX_STATUS_RESERVED_CHARACTER : PX_STATUS_OK)
                    << shown;
                EXPECT_EQ(read<PxRecordFieldREFDefinition>(text)->status == PX_STATUS_RESERVED_CHARACTER, byte == ':')
                    << shown;
            }
        }
    }
    for (std::size_t length = 6; length <= 19; ++length) {
        for (std::size_t position = 0; position + 6 <= length; ++position) {
            std::string text(length, 'a');
            text.replace(position, 6, "\\u0026");
            const auto escaped = read<PxRecordFieldText>(text);
            EXPECT_EQ(escaped->status, PX_STATUS_OK) << position << " of " << length;
            EXPECT_EQ(escaped->value(), std::string(position, 'a') + "&" + std::string(length - 6 - position, 'a'))
                << position << " of " << length;
        }
    }
}

TEST(PxRecordFieldTest, Dates)
{
    const auto ok = read<PxRecordFieldDate>("2012:02:29");
    EXPECT_EQ(ok->status, PX_STATUS_OK);
    EXPECT_EQ(ok->value(), Utils::encodeDate(2012, 2, 29));
    EXPECT_EQ(ok->toText(), "2012-02-29");
    EXPECT_FALSE(ok->hasNote);

    for (const char* text : {"2012:02:30", "2012-02-29", "2012:2:29", "0000:01:01", "abcd:ef:gh", "2012:02:299"}) {
        const auto bad = read<PxRecordFieldDate>(text, 4, "Date of Survey");
        EXPECT_EQ(bad->status, PX_STATUS_OK) << text;
        EXPECT_EQ(bad->value(), 0.0) << text;
        EXPECT_EQ(bad->toText(), "") << text;
        EXPECT_TRUE(bad->hasNote) << text;
        EXPECT_EQ(bad->note, std::string("Field 4\"Date of Survey\": invalid date: ") + text);
    }
}

TEST(PxRecordFieldTest, Times)
{
    struct Case {
        const char* text;
        int status;
        double seconds;
        const char* written;
    };
    const Case cases[] = {
        {"12:00:00", 0, 43200.0, "12:00:00"},
        {"12:00:00.5", 0, 43200.5, "12:00:00.500"},
        {"12:00:00.05", 0, 43200.05, "12:00:00.050"},
        {"12:00:00.123", 0, 43200.123, "12:00:00.123"},
        {"12:00:00.1234", 8, 0.0, "00:00:00"},
        {"25:00:00", 8, 0.0, "00:00:00"},
        {"12:60:00", 8, 0.0, "00:00:00"},
        {"ab:cd:ef", 0, 0.0, "00:00:00"},
        {"12:00", 8, 0.0, "00:00:00"},
        {"12:00:00x5", 8, 0.0, "00:00:00"},
        {"23:59:59.999", 0, 86399.999, "23:59:59.999"},
    };
    for (const Case& c : cases) {
        const auto f = read<PxRecordFieldTime>(c.text);
        EXPECT_EQ(f->status, c.status) << c.text;
        EXPECT_NEAR(f->value() * 86400.0, c.seconds, 1e-6) << c.text;
        EXPECT_EQ(f->toText(), c.written) << c.text;
    }
}

TEST(PxRecordFieldTest, FixedDescriptions)
{
    struct Case {
        const char* expected;
        const char* found;
        bool note;
    };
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
        PxRecordFieldFixedDescription f(5, "Name", c.expected, false);
        f.setText(c.found);
        EXPECT_EQ(f.status, PX_STATUS_OK);
        EXPECT_EQ(f.hasNote, c.note) << c.expected << " / " << c.found;
        EXPECT_EQ(f.value(), c.found);
    }
    PxRecordFieldFixedDescription f(5, "Name", "Geodetic Datum", false);
    f.setText("Datum");
    EXPECT_EQ(f.note, "Field 5 \"Description\": expected \"Geodetic Datum\" but found \"Datum\"");
}

TEST(PxRecordFieldTest, VariantsAndReferences)
{
    const auto v = read<PxRecordFieldVariant>("052 30.0");
    EXPECT_EQ(v->value().getText(), "052 30.0");
    EXPECT_EQ(v->value().getDataType(), 0);
    EXPECT_EQ(v->value().getValue(), Px11::Variant::NONE);

    const auto def = read<PxRecordFieldREFDefinition>("1;2&3;Water Depth;4");
    EXPECT_EQ(def->status, PX_STATUS_OK);
    EXPECT_EQ(def->value().numbers, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(def->toText(), "1;2&3;Water Depth;4");
    EXPECT_EQ(read<PxRecordFieldREFDefinition>("1;2;3")->status, PX_STATUS_NOT_READABLE);

    const auto ref = read<PxRecordFieldREF>("3;4");
    ASSERT_EQ(ref->value().values.size(), 2u);
    EXPECT_EQ(ref->value().values[0].getText(), "3");
    EXPECT_EQ(ref->value().values[1].getText(), "4");
    EXPECT_EQ(ref->value().values[1].getValue(), Px11::Variant::NONE);
    EXPECT_EQ(ref->toText(), "3;4");
}

TEST(PxRecordFieldTest, Lists)
{
    const auto ints = read<PxRecordFieldIntegerList>("1&&2");
    EXPECT_EQ(ints->value(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(ints->toText(), "1,2");
    const auto badInts = read<PxRecordFieldIntegerList>("1&x&3");
    EXPECT_EQ(badInts->status, PX_STATUS_NOT_READABLE);
    EXPECT_TRUE(badInts->value().empty());

    const auto floats = read<PxRecordFieldFloatList>("1.5& 2 &");
    EXPECT_EQ(floats->value(), (std::vector<double>{1.5, 2.0}));
    EXPECT_EQ(floats->toText(), "1.5,2");
    const auto badFloats = read<PxRecordFieldFloatList>("1&-999999999.9");
    EXPECT_EQ(badFloats->status, PX_STATUS_NOT_READABLE);
    EXPECT_TRUE(badFloats->value().empty());

    const auto texts = read<PxRecordFieldTextList>("a& &b");
    EXPECT_EQ(texts->value(), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(texts->toText(), "a,,b");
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
    const std::vector<std::vector<std::string>> earlierTexts = {
        {}, {"q"}, {"an earlier text longer than kept in place", "r", "s", "t", "u", "v", "w", "z"}};
    for (const auto& earlier : earlierTexts) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.text << " over " << earlier.size() << " texts");
            std::vector<std::string> texts = earlier;
            EXPECT_EQ(PxRecordFieldTextList::read(c.text, texts), PX_STATUS_OK);
            EXPECT_EQ(texts, c.texts);
            std::vector<std::int32_t> integers(earlier.size(), 9);
            EXPECT_EQ(PxRecordFieldIntegerList::read(c.text, integers), c.integerStatus);
            EXPECT_EQ(integers, c.integers);
        }
    }
}
