#include "foundation/TextWrap.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(TextWrap, BreaksAtTheLastBlankThatFits)
{
    struct Case {
        int width;
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {10, "The quick brown fox", {"The quick ", "brown fox "}},
        {5, "abcdefghij", {"abcde", "fghij"}},              // hard cuts
        {5, "abcdefghijk", {"abcde", "fghij", "k    "}},
        {5, "abcde fgh", {"abcde", "fgh  "}},               // a blank just past the width still breaks
        {3, "abc ", {"abc"}},                               // the trailing blank adds no line
        {10, "", {}},
        {10, " ", {"          "}},
        {4, " abcd", {"    ", "abcd"}},                     // a blank at the start gives an empty line
        {3, "ab   cd", {"ab ", " cd"}},                     // runs of blanks are kept after the break
        {4, "a\tbcdef", {"a\tbc", "def "}},                 // a tab is no break point
        {6, "aaa bbb ccc", {"aaa   ", "bbb   ", "ccc   "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::wrapText(c.width, c.text), c.lines) << '"' << c.text << "\" at " << c.width;
}

TEST(TextWrap, LineBreaksStartParagraphs)
{
    EXPECT_EQ(Utils::wrapText(10, "line1\r\nline2\r"), (Lines{"line1     ", "line2     ", "          "}));
    EXPECT_EQ(Utils::wrapText(3, "a\n\nb"), (Lines{"a  ", "   ", "b  "}));
    EXPECT_EQ(Utils::wrapText(3, "a\r\rb\n"), (Lines{"a  ", "   ", "b  ", "   "}));
}

TEST(TextWrap, WidthCountsCharacters)
{
    // "é" is two bytes; every line is width characters, not bytes.
    EXPECT_EQ(Utils::wrapText(4, "\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9s"),
              (Lines{"\xC3\xA9t\xC3\xA9 ", "\xC3\xA9t\xC3\xA9s"}));
    EXPECT_EQ(Utils::wrapText(2, "\xC2\xB0\xC2\xB0\xC2\xB0"), (Lines{"\xC2\xB0\xC2\xB0", "\xC2\xB0 "}));
}

TEST(TextWrap, WidthBelowOneEnds)
{
    EXPECT_EQ(Utils::wrapText(0, "ab"), (Lines{"a", "b"}));
    EXPECT_EQ(Utils::wrapText(-5, "a b"), (Lines{"a", "b"}));
}

TEST(TextWrap, WrapTextsConcatenatesInOrder)
{
    EXPECT_EQ(Utils::wrapTexts(5, {"ab cd ef", "", "x"}), (Lines{"ab cd", "ef   ", "x    "}));
    EXPECT_EQ(Utils::wrapLines({"ab cd ef"}, 5), (Lines{"ab cd", "ef   "}));
    EXPECT_TRUE(Utils::wrapTexts(5, {}).empty());
}

}  // namespace
