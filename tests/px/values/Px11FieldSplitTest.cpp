#include "px/values/Px11FieldSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Domain::Px11::FieldSpan;
using Domain::Px11::FieldSpans;
using Domain::Px11::FieldSplit;

std::vector<FieldSpan> spansOf(const FieldSpans& spans)
{
    return {spans.data(), spans.data() + spans.size()};
}

std::vector<std::string> textsOf(std::string_view text, const std::vector<FieldSpan>& spans)
{
    std::vector<std::string> out;
    for (const FieldSpan& span : spans)
        out.emplace_back(text.substr(span.offset, span.length));
    return out;
}

struct Case {
    std::string line;
    std::vector<std::string> fields;
    bool plain;  // cut by splitPlain
};

std::vector<Case> cases()
{
    return {
        {"", {""}, true},
        {"N1,1,3", {"N1", "1", "3"}, true},
        {",,", {"", "", ""}, true},
        {"HC,AB,C", {"HC", "AB", "C"}, true},
        {"a,b,", {"a", "b", ""}, true},
        {"a, 7  ,b", {"a", "7", "b"}, true},
        {"a,   ,b", {"a", "", "b"}, true},
        // Blanks inside a field stay, those at its edges do not.
        {"N1,1,0.5;Source A 1", {"N1", "1", "0.5;Source A 1"}, true},
        {" a b , c d ,  e", {"a b", "c d", "e"}, true},
        {"a,b  ", {"a", "b"}, true},
        {"  ", {""}, true},
        {"a,\t7\t,b", {"a", "\t7\t", "b"}, false},
        {"a,b\r\n", {"a", "b"}, false},
        {"a,\r\n", {"a", ""}, false},
        {"a\r,b", {"a\r", "b"}, false},
        {"a,b  \r", {"a", "b"}, false},
        {"x:1,y;2,z&3", {"x:1", "y;2", "z&3"}, true},
        {"\"q,r\",s", {"\"q", "r\"", "s"}, true},
        // Longer than a block, with a run of blanks to trim.
        {"HC,1,2,3,a field written fixed width                 ,tail",
         {"HC", "1", "2", "3", "a field written fixed width", "tail"}, true},
        {"0123456789012345,0123456789012345,x", {"0123456789012345", "0123456789012345", "x"}, true},
        {"caf\xC3\xA9,b", {"caf\xC3\xA9", "b"}, false},
    };
}

}  // namespace

// A line is cut at every comma, each field without the blanks around it
// and the last without its line end; tabs, quotes and reserved characters
// stay. The cut of a plain line in blocks gives what the general cut gives,
// and the views give the same texts.
TEST(Px11FieldSplit, FieldsAsTheRecordRulesCutThem)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.line);
        std::vector<FieldSpan> spans;
        EXPECT_FALSE(FieldSplit::split(c.line, spans));
        EXPECT_EQ(textsOf(c.line, spans), c.fields);

        std::vector<FieldSpan> general;
        EXPECT_FALSE(FieldSplit::splitTrimmed(c.line, general));
        EXPECT_EQ(general, spans);

        std::vector<FieldSpan> plain;
        unsigned reserved = 99;
        ASSERT_EQ(FieldSplit::splitPlain(c.line, plain, reserved), c.plain);
        if (c.plain) {
            EXPECT_EQ(plain, spans);
            EXPECT_EQ(reserved, FieldSplit::reservedCharacters(c.line));
        } else {
            EXPECT_TRUE(plain.empty());
        }

        // Cut in the same pass while every byte is one the caller takes:
        // the same fields either way.
        {
            const auto letter = [](unsigned char ch) { return ch >= 'A' && ch <= 'Z'; };
            std::vector<std::string_view> views(c.fields.size() + 1);
            bool accepted = false;
            EXPECT_EQ(FieldSplit::fieldsOf(c.line, views.data(), c.fields.size(), letter, accepted), c.fields.size());
            for (std::size_t n = 1; n <= c.fields.size(); ++n)
                EXPECT_EQ(views[n], c.fields[n - 1]) << n;
            bool lettersOnly = true;
            for (const char ch : c.line)
                lettersOnly = lettersOnly && (ch == ',' || letter(static_cast<unsigned char>(ch)));
            EXPECT_EQ(accepted, lettersOnly);
        }
        // Up to the last field asked for; fields past the line's empty.
        for (std::size_t last = 1; last <= c.fields.size() + 2; ++last) {
            std::vector<std::string_view> views(last + 1, std::string_view("unset"));
            const std::size_t count = FieldSplit::fields(c.line, views.data(), last);
            EXPECT_EQ(count, std::min(c.fields.size(), last + 1)) << last;
            EXPECT_EQ(views[0], "unset");
            for (std::size_t n = 1; n <= last; ++n)
                EXPECT_EQ(views[n], n <= c.fields.size() ? c.fields[n - 1] : "") << last << " " << n;
        }
    }
}

// A field that reaches the field limit ends the cut: it keeps the limit's
// bytes and every later field is empty, whatever the line held. A line
// over the line limit is not cut.
TEST(Px11FieldSplit, LimitsEndTheCut)
{
    const std::string longField(30000, 'x');
    const std::string line = "HC," + longField + ",third,fourth";
    std::vector<FieldSpan> spans;
    EXPECT_TRUE(FieldSplit::split(line, spans));
    const std::vector<std::string> texts = textsOf(line, spans);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "HC");
    EXPECT_EQ(texts[1], std::string(FieldSplit::MAX_FIELD_BYTES, 'x'));
    EXPECT_EQ(texts[2], "");
    EXPECT_EQ(texts[3], "");
    std::string_view views[5] = {"unset", "unset", "unset", "unset", "unset"};
    EXPECT_EQ(FieldSplit::fields(line, views, 4), 4u);
    EXPECT_EQ(views[4], "");
    EXPECT_EQ(views[2].size(), FieldSplit::MAX_FIELD_BYTES);
    EXPECT_EQ(views[3], "");

    // A field one short of the limit is whole, the rest of the line too.
    const std::string below = "HC," + std::string(FieldSplit::MAX_FIELD_BYTES - 1, 'x') + ",tail";
    EXPECT_FALSE(FieldSplit::split(below, spans));
    EXPECT_EQ(textsOf(below, spans).back(), "tail");

    std::string atLimit(FieldSplit::MAX_LINE_BYTES, ',');
    EXPECT_FALSE(FieldSplit::split(atLimit, spans));
    EXPECT_EQ(spans.size(), FieldSplit::MAX_LINE_BYTES + 1);
    atLimit += ',';
    EXPECT_TRUE(FieldSplit::split(atLimit, spans));
    EXPECT_TRUE(spans.empty());
}

namespace {

// A line of fields drawn from bytes the cut treats differently: plain
// characters, commas, blanks, tabs, NUL, bytes above ASCII, reserved
// characters; now and then a field of a block's width or past the field
// limit, empty fields at either end, a CR or CR LF at the end.
std::string randomLine(std::mt19937& random)
{
    const auto below = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
    static constexpr std::string_view PLAIN = "0123456789.-+*NEHCSMVabz!~\"'/\x7F";
    static constexpr std::string_view OTHER = std::string_view(" \t\r\n\0\x80\xC3\xA9\xFF:;&\x01\x1F", 15);
    // Mostly plain lines, so that the block cut is taken as often as not:
    // a third of printable ASCII alone, a third with blanks too.
    const unsigned mode = below(3);
    const bool plainOnly = mode == 0;
    const bool blanksOnly = mode == 1;
    std::string line;
    if (below(8) == 0)
        line += ',';
    const unsigned fields = 1 + below(below(4) == 0 ? 40 : 14);
    for (unsigned f = 0; f < fields; ++f) {
        if (f > 0)
            line += ',';
        const unsigned shape = below(400);
        std::size_t length = below(12);
        if (shape == 0)
            length = FieldSplit::MAX_FIELD_BYTES - 1 + below(3);
        else if (shape < 40)
            length = 14 + below(20);
        // Blanks at a field's edges, as fixed-width columns write them.
        if (blanksOnly && below(3) == 0)
            line.append(below(3), ' ');
        for (std::size_t i = 0; i < length; ++i) {
            if (blanksOnly && below(6) == 0)
                line += ' ';
            else if (!plainOnly && !blanksOnly && below(10) == 0)
                line += OTHER[below(static_cast<unsigned>(OTHER.size()))];
            else if (!plainOnly && below(12) == 0)
                line += ' ';
            else
                line += PLAIN[below(static_cast<unsigned>(PLAIN.size()))];
        }
        if (blanksOnly && below(3) == 0)
            line.append(below(3), ' ');
    }
    if (below(8) == 0)
        line += ',';
    switch (below(blanksOnly ? 3 : 6) + (blanksOnly ? 2 : 0)) {
    case 0: line += "\r\n"; break;
    case 1: line += '\r'; break;
    case 2: line += "  "; break;
    default: break;
    }
    return line;
}

// What a plain line is: every byte printable ASCII or the blank (DEL
// too), within the line limit, no field reaching the field limit.
bool isPlain(std::string_view line)
{
    if (line.size() > FieldSplit::MAX_LINE_BYTES)
        return false;
    std::size_t field = 0;
    for (const char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < ' ' || c >= 0x80)
            return false;
        field = c == ',' ? 0 : field + 1;
        if (field >= FieldSplit::MAX_FIELD_BYTES)
            return false;
    }
    return true;
}

}  // namespace

// Over many random lines, the cut of a plain line in blocks is the general
// cut's, the split of any line is too (reusing the spans of the line
// before, longer or shorter, and the room of FieldSpans, whose spans beyond
// the line's are not its fields), and the views cut in one pass give the
// same fields.
TEST(Px11FieldSplit, BlockCutAgreesWithTheGeneralCut)
{
    std::mt19937 random(20261229);
    std::vector<FieldSpan> spans;
    std::vector<FieldSpan> plain;
    FieldSpans room;
    std::size_t plainLines = 0;
    std::size_t blankLines = 0;
    for (int n = 0; n < 10000; ++n) {
        const std::string line = randomLine(random);
        SCOPED_TRACE(::testing::Message() << "line " << n << ": " << line.substr(0, 80));
        std::vector<FieldSpan> general;
        const bool cut = FieldSplit::splitTrimmed(line, general);

        EXPECT_EQ(FieldSplit::split(line, spans), cut);
        ASSERT_EQ(spans, general);

        unsigned reserved = 99;
        const bool expectPlain = isPlain(line);
        ASSERT_EQ(FieldSplit::splitPlain(line, plain, reserved), expectPlain);
        unsigned roomReserved = 99;
        ASSERT_EQ(FieldSplit::splitPlain(line, room, roomReserved), expectPlain);
        if (expectPlain) {
            ++plainLines;
            if (line.find(' ') != std::string::npos)
                ++blankLines;
            EXPECT_FALSE(cut);
            ASSERT_EQ(plain, general);
            ASSERT_EQ(spansOf(room), general);
            EXPECT_EQ(reserved, FieldSplit::reservedCharacters(line));
            EXPECT_EQ(roomReserved, reserved);
        } else {
            EXPECT_TRUE(plain.empty());
            EXPECT_TRUE(room.empty());
            EXPECT_EQ(FieldSplit::splitTrimmed(line, room), cut);
            ASSERT_EQ(spansOf(room), general);
        }

        const std::size_t last = 1 + random() % (general.size() + 2);
        std::vector<std::string_view> views(last + 1);
        const std::size_t count = FieldSplit::fields(line, views.data(), last);
        EXPECT_EQ(count, std::min(general.size(), last + 1));
        for (std::size_t i = 1; i <= last; ++i) {
            const std::string_view expected
                = i <= general.size() ? std::string_view(line).substr(general[i - 1].offset, general[i - 1].length)
                                      : std::string_view();
            ASSERT_EQ(views[i], expected) << i;
        }
    }
    // Both answers were put to the test.
    EXPECT_GT(plainLines, 1000u);
    EXPECT_LT(plainLines, 9000u);
    EXPECT_GT(blankLines, 1000u);
}
