#include "foundation/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, Windows1252RoundTrip)
{
    struct Case {
        std::string utf8;
        std::string ansi;
    };
    const Case cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"45\xC2\xB0", "45\xB0"},            // degree sign
        {"\xE2\x82\xAC 10", "\x80 10"},      // euro sign in the 0x80 block
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xC5\xB8", "\x9F"},                // Y with diaeresis
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::toAnsi(c.utf8), c.ansi) << c.utf8;
        EXPECT_EQ(Utils::fromAnsi(c.ansi), c.utf8) << c.utf8;
    }
}

TEST(TextEncoding, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(Utils::toAnsi("\xCE\xB1=\xE4\xB8\xAD"), "?=?");  // Greek alpha, CJK
    EXPECT_EQ(Utils::toAnsi("a\xFF" "b"), "a?b");               // invalid UTF-8 byte
}

TEST(TextEncoding, DecodeTextKeepsUtf8AndTakesTheRestAsAnsi)
{
    EXPECT_EQ(Utils::decodeText("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(Utils::decodeText("caf\xE9"), "caf\xC3\xA9");
    EXPECT_FALSE(Utils::isValidUtf8("\xC0\xAF"));          // overlong "/"
    EXPECT_FALSE(Utils::isValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(Utils::isValidUtf8("\xE2\x82"));          // cut short
    EXPECT_TRUE(Utils::isValidUtf8("\xF0\x9F\x98\x80"));
}

// ASCII is passed sixteen or eight bytes at a time, a short tail as the
// text's last eight bytes: a sequence is judged wherever it falls, across a
// word's end, in a short tail or just before it.
TEST(TextEncoding, Utf8IsJudgedAtEveryOffsetOfALongText)
{
    const struct {
        const char* sequence;
        bool valid;
    } cases[] = {{"\xC3\xA9", true}, {"\xE2\x82\xAC", true}, {"\xF0\x9F\x98\x80", true},
                 {"\xE9", false},     {"\xE2\x82", false},     {"\xED\xA0\x80", false}};
    for (const auto& c : cases) {
        for (std::size_t before = 0; before < 34; ++before) {
            for (std::size_t after : {0u, 1u, 5u, 7u, 8u, 9u, 17u}) {
                const std::string text = std::string(before, 'a') + c.sequence + std::string(after, 'b');
                EXPECT_EQ(Utils::isValidUtf8(text), c.valid) << c.sequence << " after " << before;
            }
        }
    }
}

TEST(TextEncoding, CodePointCountingAndSlicing)
{
    const std::string s = "a\xC2\xB0" "b\xE2\x82\xAC" "c";  // a ° b € c
    EXPECT_EQ(Utils::codePointCount(s), 5u);
    EXPECT_EQ(Utils::substrCodePoints(s, 1, 3), "\xC2\xB0" "b\xE2\x82\xAC");
    EXPECT_EQ(Utils::substrCodePoints(s, 4), "c");
    EXPECT_EQ(Utils::substrCodePoints(s, 9, 2), "");
    EXPECT_EQ(Utils::fromCodePoints(Utils::toCodePoints(s)), s);
    EXPECT_EQ(Utils::codePointOffset(s, 2), 3u);
}

TEST(TextEncoding, ByteOrderMarkIsRemovedOnlyAtTheStart)
{
    EXPECT_EQ(Utils::stripByteOrderMark("\xEF\xBB\xBFHeader"), "Header");
    EXPECT_EQ(Utils::stripByteOrderMark("Head\xEF\xBB\xBF"), "Head\xEF\xBB\xBF");
}

}  // namespace

// A byte of 0x80 or above anywhere (in a whole eight-byte step or in the
// bytes after the last) makes a text not ASCII.
TEST(TextEncoding, AsciiIsJudgedAtEveryOffset)
{
    EXPECT_TRUE(Utils::isAscii(""));
    for (std::size_t length = 1; length <= 19; ++length) {
        const std::string plain(length, '\x7F');
        EXPECT_TRUE(Utils::isAscii(plain)) << length;
        for (std::size_t at = 0; at < length; ++at)
            for (const char high : {'\x80', '\xC3', '\xFF'}) {
                std::string text = plain;
                text[at] = high;
                EXPECT_FALSE(Utils::isAscii(text)) << length << " " << at;
            }
    }
}

// UTF-16 code-unit order: a character beyond U+FFFF (a surrogate pair from
// D800) comes before the private-use and specials block at E000 to FFFF,
// though its code point and its UTF-8 bytes are higher.
TEST(TextEncoding, Utf16OrderOfLineTexts)
{
    struct Case {
        std::string a, b;
        bool less;
    };
    const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
    const std::string privateUse = "\xEE\x80\x80";  // U+E000
    const std::string replacement = "\xEF\xBF\xBD"; // U+FFFD
    const std::string eAcute = "\xC3\xA9";          // U+00E9
    const std::vector<Case> cases = {
        {"1001", "1002", true},
        {"1002", "1001", false},
        {"100", "1001", true},  // a proper prefix first
        {"1001", "1001", false},
        {"", "A", true},
        {"L" + emoji, "L" + privateUse, true},
        {"L" + privateUse, "L" + emoji, false},
        {"L" + emoji, "L" + replacement, true},
        {"L" + eAcute, "L" + emoji, true},
        {"L" + eAcute, "L" + privateUse, true},
        {"L\xF0\x9F\x98\x80", "L\xF0\x9F\x98\x81", true},  // same high surrogate
        {"L\xFF", "L\xFE", false},                         // not UTF-8: bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::utf16Less(c.a, c.b), c.less) << c.a << " / " << c.b;
}
