#include "px/values/ShortText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Domain::Px11::ShortText;

namespace {

// Around the 15 characters held in place, and well beyond.
const std::vector<std::string> kTexts = {
    "", "a", "ab", "abc", "four", "seven..", "eight...", "14 characters.", "15 characters..",
    "16 characters...", std::string(300, 'x'),
};

void expectHolds(const ShortText& t, const std::string& text)
{
    EXPECT_EQ(t.view(), text);
    EXPECT_EQ(t.size(), text.size());
    EXPECT_EQ(t.empty(), text.empty());
    EXPECT_EQ(t.c_str()[text.size()], '\0');
    EXPECT_GE(t.capacity(), text.size());
}

}  // namespace

TEST(ShortTextTest, HoldsTextsOfEveryLength)
{
    static_assert(sizeof(ShortText) == 16);
    for (const std::string& text : kTexts) {
        SCOPED_TRACE(text.size());
        const ShortText t(text);
        expectHolds(t, text);
        EXPECT_EQ(t.capacity(), text.size() <= ShortText::IN_PLACE ? ShortText::IN_PLACE : text.size());
        EXPECT_EQ(t, text);
        EXPECT_EQ(t.str(), text);
    }
    expectHolds(ShortText(), "");
}

// Every pair of lengths: copies are deep, moves leave an empty text, and
// assigning over any earlier text gives the new one.
TEST(ShortTextTest, CopiesMovesAndAssignments)
{
    for (const std::string& from : kTexts) {
        for (const std::string& to : kTexts) {
            SCOPED_TRACE(std::to_string(from.size()) + " over " + std::to_string(to.size()));
            ShortText source(from);
            ShortText copy(source);
            expectHolds(copy, from);
            if (from.size() > ShortText::IN_PLACE) {
                EXPECT_NE(copy.data(), source.data());
            }

            ShortText assigned(to);
            assigned = source;
            expectHolds(assigned, from);
            expectHolds(source, from);

            ShortText moveAssigned(to);
            moveAssigned = std::move(copy);
            expectHolds(moveAssigned, from);
            expectHolds(copy, "");  // NOLINT: a moved-from text is empty

            ShortText moved(std::move(moveAssigned));
            expectHolds(moved, from);
            expectHolds(moveAssigned, "");  // NOLINT

            ShortText viewAssigned(to);
            viewAssigned = std::string_view(from);
            expectHolds(viewAssigned, from);
        }
    }
}

TEST(ShortTextTest, SelfAssignmentAndPartsOfItself)
{
    for (const std::string& text : kTexts) {
        SCOPED_TRACE(text.size());
        ShortText t(text);
        ShortText& same = t;
        t = same;
        expectHolds(t, text);
        t = std::move(same);
        expectHolds(t, text);
        // The tail of itself, shifted to the front.
        t.assign(t.view().substr(text.size() / 2));
        expectHolds(t, text.substr(text.size() / 2));
    }
    // A text grown from itself reads its characters before it lets them go.
    ShortText grown("16 characters...");
    const std::string longer = "16 characters...16 characters...";
    std::string doubled(grown.view());
    doubled += grown.view();
    grown.assign(doubled);
    expectHolds(grown, longer);
}

// Assigning or clearing keeps the room held; a copy takes only what it needs.
TEST(ShortTextTest, ReusesItsRoom)
{
    ShortText t(std::string(40, 'a'));
    const char* block = t.data();
    t.assign(std::string(20, 'b'));
    EXPECT_EQ(t.data(), block);
    t.assign("short");
    EXPECT_EQ(t.data(), block);
    expectHolds(t, "short");
    EXPECT_EQ(t.capacity(), 40u);
    t.clear();
    expectHolds(t, "");
    EXPECT_EQ(t.capacity(), 40u);

    t = "short again";
    const ShortText copy(t);
    EXPECT_EQ(copy.capacity(), ShortText::IN_PLACE);
    ShortText assigned;
    assigned = t;
    EXPECT_EQ(assigned.capacity(), ShortText::IN_PLACE);

    t.assign(std::string(41, 'c'));
    EXPECT_EQ(t.capacity(), 41u);
    expectHolds(t, std::string(41, 'c'));
}

// A text in a block takes a shorter one into the block, of every length
// the word moves cover and beyond them, from elsewhere or from its own
// characters (the two overlapping).
TEST(ShortTextTest, ShorterTextsIntoAHeldBlock)
{
    const std::string source = "0123456789abcdefghijklmn";
    for (std::size_t n = 0; n <= 20; ++n) {
        SCOPED_TRACE(n);
        ShortText t(source);
        const char* block = t.data();
        t.assign(source.substr(3, n));
        EXPECT_EQ(t.data(), block);
        expectHolds(t, source.substr(3, n));

        ShortText own(source);
        own.assign(own.view().substr(source.size() - n));
        expectHolds(own, source.substr(source.size() - n));
        ShortText front(source);
        front.assign(front.view().substr(0, n));
        expectHolds(front, source.substr(0, n));
    }
}
