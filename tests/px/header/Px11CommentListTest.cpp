// The general comments' list: what goes in comes back, compact where the
// line is its text's, whole where it is not.

#include "px/header/Px11HeaderRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace Domain;
using namespace Domain::Px11;

namespace {

HC_Comment_general comment(const std::string& line, const std::string& text, std::int32_t lineNumber)
{
    HC_Comment_general c(SharedText(line), lineNumber);
    c.comment = text;
    return c;
}

void expectSame(const HC_Comment_general& got, const HC_Comment_general& want, std::size_t i)
{
    EXPECT_EQ(got.lineText.view(), want.lineText.view()) << i;
    EXPECT_EQ(got.comment, want.comment) << i;
    EXPECT_EQ(got.lineNumber, want.lineNumber) << i;
    EXPECT_EQ(got.crsContextRef, want.crsContextRef) << i;
    EXPECT_EQ(got.crsContextName.view(), want.crsContextName.view()) << i;
    EXPECT_EQ(got.epsgVersion.view(), want.epsgVersion.view()) << i;
}

void expectList(const Px11CommentList& list, const std::vector<HC_Comment_general>& want)
{
    ASSERT_EQ(list.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        expectSame(list[i], want[i], i);
        EXPECT_EQ(list.text(i), want[i].comment) << i;
        EXPECT_EQ(list.lineNumber(i), want[i].lineNumber) << i;
    }
    std::size_t n = 0;
    for (const HC_Comment_general& c : list) {
        expectSame(c, want[n], n);
        ++n;
    }
    EXPECT_EQ(n, want.size());
}

}  // namespace

// Comments of every kind in turn, past several kept places and text
// chunks, one text longer than a chunk: each comes back as it went in.
TEST(Px11CommentList, GivesBackWhatItHolds)
{
    std::vector<HC_Comment_general> want;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 200), 'x');
        switch (i % 7) {
        case 0: want.push_back(comment("CC,0,0,0," + text + " ", text, i + 10)); break;  // a blank the text lacks
        case 1: want.push_back(comment("", text, i + 10)); break;                         // made, not read
        case 2: {
            HC_Comment_general c = comment("CC,0,0,0," + text, text, i + 10);
            c.epsgVersion = "10.076";
            want.push_back(c);
            break;
        }
        case 3: want.push_back(comment("CC,0,0,0,", "", i + 10)); break;
        default: want.push_back(comment("CC,0,0,0," + text, text, i + 10)); break;
        }
    }
    const std::string longText(400000, 'y');
    want.push_back(comment("CC,0,0,0," + longText, longText, 99999));
    want.push_back(comment("CC,0,0,0,after", "after", 100000));

    Px11CommentList list;
    for (const HC_Comment_general& c : want)
        list.push_back(c);
    expectList(list, want);
    for (std::size_t i = 0; i < want.size(); ++i) {
        const bool compact = i < 20000 ? i % 7 >= 3 : true;
        EXPECT_EQ(list.storedWhole(i), !compact) << i;
    }
    expectSame(list.back(), want.back(), want.size() - 1);

    const Px11CommentList copy = list;
    expectList(copy, want);

    // Appended behind another's, and moved.
    Px11CommentList both;
    both.push_back(want[5]);
    Px11CommentList moved = list;
    both.append(std::move(moved));
    EXPECT_TRUE(moved.empty());
    std::vector<HC_Comment_general> wantBoth = {want[5]};
    wantBoth.insert(wantBoth.end(), want.begin(), want.end());
    expectList(both, wantBoth);

    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back(want[4]);
    expectList(list, {want[4]});
}

// The header's list is the compact one: a copy of the header keeps it.
TEST(Px11CommentList, IsTheHeadersListOfComments)
{
    static_assert(std::is_same_v<decltype(Px11HeaderRecordsHC().comment_general), Px11CommentList>);
    Px11Header header;
    header.hc.comment_general.push_back(comment("CC,0,0,0,one", "one", 3));
    const Px11Header copy = header;
    ASSERT_EQ(copy.hc.comment_general.size(), 1u);
    EXPECT_EQ(copy.hc.comment_general.text(0), "one");
    EXPECT_EQ(copy.hc.comment_general[0].lineText.view(), "CC,0,0,0,one");
}
