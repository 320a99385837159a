/*
 * Checks that REFDefinition and REF split a text at its semicolons and write it back. A definition
 * needs exactly four parts and is left unset otherwise, while a REF takes any number of parts and
 * leaves each value untyped, as a text of data type 0. The last test reads one REF object twice,
 * so nothing of the first reading may show in the second.
 */
#include "px/values/REF.h"

#include <gtest/gtest.h>

#include <string>

using Domain::Px11::REF;
using Domain::Px11::REFDefinition;

TEST(REFDefinitionTest, ReadsFourParts)
{
    // The written text differs from the one read where a part was normalised: "x; ;Depth ;" gives
    // number 0, no numbers, a name without its trailing blank and unit 0, hence "0;;Depth;0".
    struct Case {
        const char* text;
        bool isSet;
        int number;
        std::vector<int> numbers;
        const char* name;
        int unitRef;
        const char* written;
    };
    // Between ampersands an empty item counts as 0, so "1&&3" gives 1, 0, 3, but a wholly empty
    // second part gives no numbers. Three or five parts leave the -1 defaults and an empty text.
    const Case cases[] = {
        {"1;2&3;Water Depth;4", true, 1, {2, 3}, "Water Depth", 4, "1;2&3;Water Depth;4"},
        {"x; ;Depth ;", true, 0, {}, "Depth", 0, "0;;Depth;0"},
        {"5;;Name;2", true, 5, {}, "Name", 2, "5;;Name;2"},
        {"5;1&&3;Name;2", true, 5, {1, 0, 3}, "Name", 2, "5;1&0&3;Name;2"},
        {"7;1;Name ;2", true, 7, {1}, "Name", 2, "7;1;Name;2"},
        {"5;1;Name", false, -1, {}, "", -1, ""},
        {"5;1;Name;2;9", false, -1, {}, "", -1, ""},
        {"", false, -1, {}, "", -1, ""},
    };
    for (const Case& c : cases) {
        const REFDefinition d = REFDefinition::fromText(c.text);
        EXPECT_EQ(d.isSet, c.isSet) << c.text;
        EXPECT_EQ(d.number, c.number) << c.text;
        EXPECT_EQ(d.numbers, c.numbers) << c.text;
        EXPECT_EQ(d.name, c.name) << c.text;
        EXPECT_EQ(d.unitRef, c.unitRef) << c.text;
        EXPECT_EQ(d.toText(), c.written) << c.text;
    }
}

TEST(REFTest, ReadsValuesOfDataTypeZero)
{
    // An empty text makes a REF that is set but holds no values, which is not the same as a
    // default REF.
    const REF empty = REF::fromText("");
    EXPECT_TRUE(empty.isSet);
    EXPECT_TRUE(empty.values.empty());
    EXPECT_EQ(empty.toText(), "");
    EXPECT_FALSE(REF().isSet);

    const REF r = REF::fromText("1.5;;abc");
    ASSERT_EQ(r.values.size(), 3u);
    EXPECT_EQ(r.values[0].getText(), "1.5");
    EXPECT_EQ(r.values[1].getText(), "");
    EXPECT_EQ(r.values[2].getText(), "abc");
    for (const auto& v : r.values) {
        EXPECT_EQ(v.getDataType(), 0);
        EXPECT_TRUE(v.isSet());
        EXPECT_EQ(v.getValue(), Domain::Px11::Variant::NONE);
    }
    EXPECT_EQ(r.toText(), "1.5;;abc");

    const REF padded = REF::fromText("a ;b");
    ASSERT_EQ(padded.values.size(), 2u);
    EXPECT_EQ(padded.values[0].getText(), "a");
    EXPECT_EQ(padded.values[1].getText(), "b");
}

// A REF read again reads as a new one of the same text, whatever it held
// before: more values, fewer, none, or values typed since.
TEST(REFTest, ReadAgainReadsAsNew)
{
    const char* const texts[] = {"", "7", "1.5;;abc", "a ;b", "0.5;S1;12.25;x;y", ";", "long text of a value;2"};
    for (const char* before : texts) {
        for (const char* after : texts) {
            SCOPED_TRACE(std::string(before) + " then " + after);
            REF r = REF::fromText(before);
            // Typing the values gives them a data type and axis 1, traces that readText has to
            // remove from the value objects.
            for (auto& v : r.values)
                v.setDataType(Domain::Px11::DT_FLOAT, 1);
            r.readText(after);
            const REF fresh = REF::fromText(after);
            ASSERT_EQ(r.values.size(), fresh.values.size());
            EXPECT_TRUE(r.isSet);
            for (std::size_t i = 0; i < r.values.size(); ++i) {
                EXPECT_EQ(r.values[i].getText(), fresh.values[i].getText()) << i;
                EXPECT_EQ(r.values[i].getDataType(), 0) << i;
                EXPECT_EQ(r.values[i].getAxis(), 0) << i;
                EXPECT_EQ(r.values[i].getValue(), Domain::Px11::Variant::NONE) << i;
                EXPECT_EQ(r.values[i].isSet(), fresh.values[i].isSet()) << i;
                EXPECT_TRUE(r.values[i].derivedFrom(fresh.values[i].getText())) << i;
            }
            EXPECT_EQ(r.toText(), fresh.toText());
        }
    }
}
