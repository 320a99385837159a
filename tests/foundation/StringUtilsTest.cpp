/*
 * Calls the Utils text helpers with literal inputs and compares the exact results, so these
 * expectations fix how the edge cases behave. The tests share no state and can run in any order.
 * Inside a test, output variables are often reused or seeded with old values, which shows whether
 * a helper replaces, clears or leaves what its caller passed in. Characters beyond ASCII are
 * spelled as UTF-8 byte escapes, so that counts in characters and counts in bytes come out
 * different.
 */
#include "foundation/StringUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using Strings = std::vector<std::string>;

TEST(StringUtils, SplitKeepsEveryPart)
{
    // Empty text is one empty part, not an empty list, so a caller can rely on part 0 here.
    EXPECT_EQ(Utils::split("", ','), Strings{""});
    EXPECT_EQ(Utils::split("a,,b,", ','), (Strings{"a", "", "b", ""}));
    EXPECT_EQ(Utils::split(",a", ','), (Strings{"", "a"}));
    // With the last argument true the parts are trimmed, but a part that becomes empty is kept:
    // the tab after the last comma still yields "".
    EXPECT_EQ(Utils::split(" a , b ,\t", ',', true), (Strings{"a", "b", ""}));
    EXPECT_EQ(Utils::split(" a ", ';', true), Strings{"a"});
    // Multi-byte characters are never cut, and a Windows-1252 separator
    // matches its character in UTF-8 text.
    EXPECT_EQ(Utils::split("45\xC2\xB0" "30", '\xB0'), (Strings{"45", "30"}));
    EXPECT_EQ(Utils::split("caf\xC3\xA9,th\xC3\xA9", ','), (Strings{"caf\xC3\xA9", "th\xC3\xA9"}));
}

TEST(StringUtils, SplitUpToNthCutsBeforeTheNthSeparator)
{
    // The count is of separators: the cut falls before the 4th comma, which leaves four parts and
    // drops "e". With fewer separators than that, as in the next call, the whole text is split.
    EXPECT_EQ(Utils::splitUpToNth("a,b,c,d,e", ',', 4), (Strings{"a", "b", "c", "d"}));
    EXPECT_EQ(Utils::splitUpToNth("a,b", ',', 4), (Strings{"a", "b"}));
    // A count of 0 means no cut, not an empty result.
    EXPECT_EQ(Utils::splitUpToNth("a,b,c", ',', 0), (Strings{"a", "b", "c"}));
    EXPECT_EQ(Utils::splitUpToNth("a, b ,c", ',', 2, true), (Strings{"a", "b"}));
    // A separator at the very start is not a cut.
    EXPECT_EQ(Utils::splitUpToNth(",a,b", ',', 1), (Strings{"", "a", "b"}));
}

TEST(StringUtils, SplitOnce)
{
    std::string first = "x", second = "y";
    // Only the first separator divides the text; later ones stay in the second half. Trimming
    // applies to both halves.
    Utils::splitOnce("key = value = more", first, second, '=', true);
    EXPECT_EQ(first, "key");
    EXPECT_EQ(second, "value = more");
    Utils::splitOnce("key=", first, second, '=');
    EXPECT_EQ(first, "key");
    EXPECT_EQ(second, "");
    // Without a separator the whole text goes to the first output and the second is cleared, so ""
    // in the second cannot tell "key=" from "key".
    Utils::splitOnce(" lone ", first, second, '=', false);
    EXPECT_EQ(first, " lone ");
    EXPECT_EQ(second, "");
    Utils::splitOnce("", first, second, '=');
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "");
}

TEST(StringUtils, ListParsers)
{
    // Four parts give three numbers: of the blank part and the "x", one leaves a 0 and the other
    // leaves nothing. Positions in the result therefore need not match positions in the text.
    EXPECT_EQ(Utils::parseFloats("1; ;x;2", ';'), (std::vector<double>{1.0, 0.0, 2.0}));
    EXPECT_EQ(Utils::parseFloats("", ','), std::vector<double>{});
    EXPECT_EQ(Utils::parseFloats(" 1.5 ,-2e1", ','), (std::vector<double>{1.5, -20.0}));

    // Seeded with two values to show that the list is replaced, not extended. Here empty and
    // non-numeric parts both become 0, so "5&&x" keeps three positions, while empty text gives an
    // empty list rather than a single 0.
    std::vector<int> ints{9, 9};
    Utils::parseAmpersandInts("5&&x", ints);
    EXPECT_EQ(ints, (std::vector<int>{5, 0, 0}));
    Utils::parseAmpersandInts("", ints);
    EXPECT_TRUE(ints.empty());
    Utils::parseAmpersandInts(" 12 & 7&3", ints);
    EXPECT_EQ(ints, (std::vector<int>{12, 7, 3}));

    EXPECT_EQ(Utils::join({5, 0, 0}), "5&0&0");
    EXPECT_EQ(Utils::join({-4}), "-4");
    EXPECT_EQ(Utils::join({}), "");

    // The blank item is trimmed to nothing but still gets its separator, hence the trailing ", ".
    EXPECT_EQ(Utils::joinTrimmed({" a ", "b", " "}, ", ", true), "a, b, ");
    EXPECT_EQ(Utils::joinTrimmed({" a ", "b"}, "|", false), " a |b");
    EXPECT_EQ(Utils::joinTrimmed({}, "|", false), "");
}

TEST(StringUtils, SplitToStringsCutsAtBlanksThenTabs)
{
    Strings out{"old"};
    Utils::splitToStrings("1  2", out);
    EXPECT_EQ(out, (Strings{"1", "", "2"}));
    // A tab before the blank stays inside its part, while in the next text the tab after the blank
    // cuts. Swapping the order of the two kinds of cut would change both results.
    Utils::splitToStrings("x\ty z", out);
    EXPECT_EQ(out, (Strings{"x\ty", "z"}));
    Utils::splitToStrings("x y\tz", out);
    EXPECT_EQ(out, (Strings{"x", "y", "z"}));
    Utils::splitToStrings("", out);
    EXPECT_EQ(out, Strings{""});
    Utils::splitToStrings("a ", out);
    EXPECT_EQ(out, (Strings{"a", ""}));
    // 8-bit Windows-1252 text and UTF-8 text give the same lines.
    Utils::splitToStrings("45\xB0 N", out);
    EXPECT_EQ(out, (Strings{"45\xC2\xB0", "N"}));
    Utils::splitToStrings("45\xC2\xB0 N", out);
    EXPECT_EQ(out, (Strings{"45\xC2\xB0", "N"}));
}

TEST(StringUtils, PadAndTruncateCountCharacters)
{
    EXPECT_EQ(Utils::pad("ab", 5, true), "   ab");
    EXPECT_EQ(Utils::pad("ab", 5, false), "ab   ");
    // Padding only ever fills: a text longer than the width comes back uncut, and a negative width
    // adds nothing.
    EXPECT_EQ(Utils::pad("abcdef", 5, false), "abcdef");
    EXPECT_EQ(Utils::pad("\xC3\xA9t\xC3\xA9", 5, false), "\xC3\xA9t\xC3\xA9  ");  // 3 characters, 5 bytes
    EXPECT_EQ(Utils::pad("x", -3, true), "x");
    EXPECT_EQ(Utils::pad50("", true), std::string(50, ' '));

    // The three dots count towards the limit: 6 leaves room for "abc" and "...". At a limit of 3
    // no text would fit beside them, so the cut is plain, and a text of exactly the limit is left
    // unmarked.
    EXPECT_EQ(Utils::truncateText("abcdefgh", 6, true), "abc...");
    EXPECT_EQ(Utils::truncateText("abcdefgh", 3, true), "abc");
    EXPECT_EQ(Utils::truncateText("abcdefgh", 6, false), "abcdef");
    EXPECT_EQ(Utils::truncateText("abcdef", 6, true), "abcdef");
    EXPECT_EQ(Utils::truncateText("abc", -1, false), "");
    EXPECT_EQ(Utils::truncateText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4, true), "\xC3\xA9...");
}

// Fixed columns count characters: a text is cut or filled to its columns
// whole characters at a time, a UTF-8 one as an ASCII one.
TEST(StringUtils, FitAndAppendPadCountCharacters)
{
    const struct {
        const char* text;
        int length;
        const char* fitted;
    } cases[] = {
        {"abc", 5, "abc  "},
        {"abcdef", 4, "abcd"},
        {"", 3, "   "},
        {"abc", 0, ""},
        {"\xC3\xA9t\xC3\xA9", 5, "\xC3\xA9t\xC3\xA9  "},         // 3 characters, 5 bytes
        {"\xC3\xA9t\xC3\xA9\xC3\xA9", 2, "\xC3\xA9t"},           // never half a character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::fitText(c.text, c.length), c.fitted) << c.text;
        // The leading bar shows that the fitted text is added after what the string already holds.
        std::string appended = "|";
        Utils::appendFitted(appended, c.text, c.length);
        EXPECT_EQ(appended, std::string("|") + c.fitted);
        std::string inPlace = c.text;
        // The result is not a success flag: it is true for the cases without a multi-byte
        // character and false for the others, and the text is fitted either way.
        EXPECT_EQ(Utils::fitInPlace(inPlace, c.length), std::string_view(c.text).find('\xC3') == std::string::npos);
        EXPECT_EQ(inPlace, c.fitted);
    }
    // Appended after what the line holds: the line's own characters are not
    // counted.
    std::string line = "\xC3\xA9";
    Utils::appendPad(line, "ab", 4, true);
    Utils::appendPad(line, "\xC3\xA9t", 3, false);
    Utils::appendPad(line, "abcdef", 2, false);
    EXPECT_EQ(line, "\xC3\xA9  ab\xC3\xA9t abcdef");
}

TEST(StringUtils, ReplaceAndRemove)
{
    // The last argument chooses between the first occurrence and all of them. Matching is
    // case-sensitive, and an empty search text changes nothing.
    EXPECT_EQ(Utils::removeText("a-b-c", "-", false), "ab-c");
    EXPECT_EQ(Utils::removeText("a-b-c", "-", true), "abc");
    EXPECT_EQ(Utils::removeText("Aa", "a", true), "A");
    EXPECT_EQ(Utils::removeText("abc", "", true), "abc");
    EXPECT_EQ(Utils::replaceText("aaa", "a", "aa", true), "aaaaaa");  // no rescan of the replacement
    EXPECT_EQ(Utils::replaceText("x.y.z", ".", "::", false), "x::y.z");

    // One pass per character, in order: a later pass sees the earlier
    // replacement.
    EXPECT_EQ(Utils::replaceChars("a/b\\c", "/\\", "_"), "a_b_c");
    EXPECT_EQ(Utils::replaceChars("ab", "ab", "b"), "bb");
    EXPECT_EQ(Utils::replaceChars("ab", "ba", "b"), "bb");
    // The pass for "a" turns "ab" into "bab"; the pass for "b" then turns both b's into "ba",
    // giving "baaba".
    EXPECT_EQ(Utils::replaceChars("ab", "ab", "ba"), "baaba");
    // The degree sign is one character of the set although it takes two bytes; a pass per byte
    // would give "45ddC".
    EXPECT_EQ(Utils::replaceChars("45\xC2\xB0" "C", "\xC2\xB0", "d"), "45dC");
}

TEST(StringUtils, EndsWithTrailingNumberDigitsOnly)
{
    EXPECT_TRUE(Utils::endsWith("file.txt", ".txt"));
    // An empty suffix never matches here, unlike std::string_view::ends_with, which accepts it.
    EXPECT_FALSE(Utils::endsWith("file.txt", ""));
    EXPECT_FALSE(Utils::endsWith("", ""));
    EXPECT_FALSE(Utils::endsWith("t", ".txt"));

    EXPECT_EQ(Utils::trailingNumber("Line12"), 12);
    EXPECT_EQ(Utils::trailingNumber("12"), 12);
    // The minus sign is not part of the number and leading zeros are dropped. As no result can be
    // negative, -1 is free to mean no number, and also one too large for an int.
    EXPECT_EQ(Utils::trailingNumber("L-007"), 7);
    EXPECT_EQ(Utils::trailingNumber("Line"), -1);
    EXPECT_EQ(Utils::trailingNumber(""), -1);
    EXPECT_EQ(Utils::trailingNumber("x99999999999"), -1);

    EXPECT_EQ(Utils::digitsOnly("a1-b2 3"), "123");
    EXPECT_EQ(Utils::digitsOnly("\xD9\xA1\xE0\xA5\xA8"), "");  // Arabic-Indic one, Devanagari two
}

TEST(StringUtils, EscapesOfTheExchangeFormats)
{
    const std::string plain = "45\xC2\xB0N, 3:2";
    const std::string escaped = "45\\u00B0N\\u002C 3\\u003A2";
    EXPECT_EQ(Utils::escapeUnicode(plain), escaped);
    EXPECT_EQ(Utils::unescapeUnicode(escaped), plain);
    EXPECT_EQ(Utils::escapeUnicode("a;b&c"), "a\\u003Bb\\u0026c");
    EXPECT_EQ(Utils::unescapeUnicode("a\\u003Bb\\u0026c"), "a;b&c");

    // Characters above code 126 are dropped; control characters and the
    // backslash stay.
    EXPECT_EQ(Utils::escapeUnicode("caf\xC3\xA9\x7F\t\\"), "caf\t\\");

    // Escapes are recognised in any case once a lower-case "\u" is present.
    EXPECT_EQ(Utils::unescapeUnicode("\\U002C"), "\\U002C");
    EXPECT_EQ(Utils::unescapeUnicode("\\U002C\\u00b0"), ",\xC2\xB0");
    // Only certain codes are decoded: the escape of a plain letter stays as text.
    EXPECT_EQ(Utils::unescapeUnicode("\\u0041"), "\\u0041");
    // "&" goes first, so an escaped escape comes back as the escape text.
    EXPECT_EQ(Utils::unescapeUnicode("\\u0026"), "&");
    // Backslashes that start no escape stay, before, between and after escapes.
    EXPECT_EQ(Utils::unescapeUnicode("\\\\u002C\\u002"), "\\,\\u002");
    EXPECT_EQ(Utils::unescapeUnicode("a\\b\\u003Ac\\"), "a\\b:c\\");
    EXPECT_EQ(Utils::unescapeUnicode("\\u0041\\u003A\\u003A"), "\\u0041::");
}

TEST(StringUtils, UnitWordAndCountText)
{
    EXPECT_EQ(Utils::countText(1, "file"), "1 file");
    EXPECT_EQ(Utils::countText(0, "file"), "0 files");
    EXPECT_EQ(Utils::countText(2, "entry", "entries"), "2 entries");
    EXPECT_EQ(Utils::countText(3, ""), "3");
    EXPECT_EQ(Utils::countText(-1, "line"), "-1 lines");
    EXPECT_EQ(Utils::unitWord(1, "", "xs"), "");
    EXPECT_EQ(Utils::unitWord(1, "entry", "entries"), "entry");
}

TEST(StringUtils, NarrowTextsInPlace)
{
    // These helpers edit the buffer itself, so the texts are arrays and not pointers to literals,
    // which must not be written to.
    char a[] = " \t abc def \r\n";
    Utils::trimAscii(a);
    EXPECT_STREQ(a, "abc def");
    char b[] = " \n ";
    Utils::trimAscii(b);
    EXPECT_STREQ(b, "");
    char c[] = "MiXeD 1\xC9";
    Utils::toLowerAscii(c);
    EXPECT_STREQ(c, "mixed 1\xC9");  // bytes above 127 stay as in the "C" locale
    // Null is accepted and ignored; the test passes by not crashing.
    Utils::trimAscii(nullptr);
    Utils::toLowerAscii(nullptr);

    EXPECT_EQ(Utils::atolSkipBlanks("  42x"), 42);
    EXPECT_EQ(Utils::atolSkipBlanks("\t-7 "), -7);
    EXPECT_EQ(Utils::atolSkipBlanks("x1"), 0);
    EXPECT_EQ(Utils::atolSkipBlanks(""), 0);
    // A number outside the int range is clamped to the nearest limit instead of wrapping.
    EXPECT_EQ(Utils::atolSkipBlanks("99999999999"), INT_MAX);
    EXPECT_EQ(Utils::atolSkipBlanks("-99999999999"), INT_MIN);
}

TEST(StringUtils, CopySubstring)
{
    char dest[8];
    std::strcpy(dest, "untouch");
    // A null source fails without touching the destination, unlike the later failures, which leave
    // it empty.
    EXPECT_FALSE(Utils::copySubstring(nullptr, 1, 2, dest, sizeof dest));
    EXPECT_STREQ(dest, "untouch");

    // The start counts from 1: start 2 with length 3 gives "bcd". A length that runs past the end
    // is shortened and still counts as success.
    EXPECT_TRUE(Utils::copySubstring("abcdef", 2, 3, dest, sizeof dest));
    EXPECT_STREQ(dest, "bcd");
    EXPECT_TRUE(Utils::copySubstring("abcdef", 5, 10, dest, sizeof dest));
    EXPECT_STREQ(dest, "ef");
    EXPECT_TRUE(Utils::copySubstring("abc", 4, 2, dest, sizeof dest));  // just past the end
    EXPECT_STREQ(dest, "");

    std::strcpy(dest, "x");
    EXPECT_FALSE(Utils::copySubstring("abc", 5, 2, dest, sizeof dest));
    EXPECT_STREQ(dest, "");
    std::strcpy(dest, "x");
    EXPECT_FALSE(Utils::copySubstring("abc", 1, -1, dest, sizeof dest));
    EXPECT_STREQ(dest, "");

    // Room for three characters and the terminator. The call reports failure, yet the buffer holds
    // the part that fits, still terminated.
    char small[4];
    EXPECT_FALSE(Utils::copySubstring("abcdef", 1, 6, small, sizeof small));  // never past the buffer
    EXPECT_STREQ(small, "abc");
}

TEST(StringUtils, LetterFieldRange)
{
    struct Case {
        int start, width, first, last;
    };
    // Each run of equal letters in "AAABBCC" is a field: columns 0-2 are field 0, 3-4 field 1 and
    // 5-6 field 2. Start 2 with width 2 covers columns 2 and 3, so the range is fields 0 to 1. A
    // width of 0 still gives the field of the start column.
    const Case cases[] = {
        {3, 10, 1, 2},  // the width is cut to 4
        {0, 1, 0, 0},
        {0, 7, 0, 2},
        {2, 2, 0, 1},
        {5, 1, 2, 2},
        {20, 3, 2, 2},  // a start beyond the end becomes the last column
        {4, 0, 1, 1},
        {-2, 3, 0, 0},
    };
    for (const auto& c : cases) {
        int first = -9, last = -9;
        Utils::letterFieldRange("AAABBCC", c.start, c.width, first, last);
        EXPECT_EQ(first, c.first) << c.start << "+" << c.width;
        EXPECT_EQ(last, c.last) << c.start << "+" << c.width;
    }
    // Without letters there is no field to name, so the outputs keep the caller's values; callers
    // must set them beforehand.
    int first = -9, last = -9;
    Utils::letterFieldRange("", 0, 3, first, last);
    EXPECT_EQ(first, -9);
    EXPECT_EQ(last, -9);
}

TEST(StringUtils, DelimitedFieldSpan)
{
    struct Case {
        const char* line;
        const char* separator;
        bool colon;
        int first, last, start, length;
    };
    // A span runs from the start of the first field to the end of the last, separators between
    // them included: fields 1 to 2 of "ab,cd,ef" start at 3 and take 5 characters, "cd,ef". "^t"
    // stands for a tab, and the flag makes a colon cut as well, so "12:30,x" has three fields. A
    // negative first index gives an empty span at 0.
    const Case cases[] = {
        {"ab,cd,ef", ",", false, 0, 0, 0, 2},
        {"ab,cd,ef", ",", false, 1, 1, 3, 2},
        {"ab,cd,ef", ",", false, 1, 2, 3, 5},
        {"ab,cd,ef", ",", false, 2, 9, 6, 2},  // indices beyond the last field are the last field
        {"ab,cd,ef", ",", false, 2, 1, 6, 0},  // a negative length becomes 0
        {"ab;;cd", ";;", false, 1, 1, 4, 2},
        {"ab\tcd", "^t", false, 1, 1, 3, 2},
        {"12:30,x", ",", true, 1, 2, 3, 4},
        {"\xC3\xA9\xC3\xA9,b", ",", false, 1, 1, 3, 1},  // offsets count characters
        {"", ",", false, 0, 0, 0, 0},
        {"ab,cd", ",", false, -1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        int start = -9, length = -9;
        Utils::delimitedFieldSpan(c.line, c.separator, c.colon, c.first, c.last, start, length);
        EXPECT_EQ(start, c.start) << c.line << " " << c.first << ".." << c.last;
        EXPECT_EQ(length, c.length) << c.line << " " << c.first << ".." << c.last;
    }
}

}  // namespace
