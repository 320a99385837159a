/*
 * Checks the conversions between revision code, version number and name, then how unlisted codes
 * are treated. Lookups by code refuse such a code, while the 1.x and 2.0 predicates and the index
 * treat it as 2.0.
 */
#include "px/values/Px11Revision.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

using Domain::Px11Revision;

TEST(Px11Revision, VersionNumbersAndNames)
{
    struct Row {
        std::int32_t code;
        double number;
        std::string_view name;
    };
    for (const Row& row : {Row{0, 1.0, "1.0"}, Row{1, 1.1, "1.1"}, Row{2, 2.0, "2.0"}}) {
        // The doubles are compared exactly, which works because the same literal is expected on
        // both sides.
        EXPECT_EQ(Domain::formatVersionNumber(row.code), row.number) << row.code;
        EXPECT_EQ(Domain::formatVersionCode(row.number), row.code) << row.code;
        EXPECT_EQ(Domain::revisionName(row.code), row.name) << row.code;
        EXPECT_TRUE(Domain::isRevisionCode(row.code)) << row.code;
    }
    EXPECT_EQ(Domain::revisionCode(Px11Revision::V1_0), 0);
    EXPECT_EQ(Domain::revisionCode(Px11Revision::V1_1), 1);
    EXPECT_EQ(Domain::revisionCode(Px11Revision::V2_0), 2);

    // Any number but exactly 1.0 or 1.1 reads as 2.0; a code without a
    // revision has no number and no name.
    for (double number : {1.2, 1.1000000001, 0.0, 3.0, -1.0})
        EXPECT_EQ(Domain::formatVersionCode(number), 2) << number;
    for (std::int32_t code : {-1, 3, 7}) {
        EXPECT_EQ(Domain::formatVersionNumber(code), 0.0) << code;
        EXPECT_EQ(Domain::revisionName(code), "") << code;
        EXPECT_FALSE(Domain::isRevisionCode(code)) << code;
    }
}

TEST(Px11Revision, EveryCodeButThoseOfTheOlderRevisionsFollows20)
{
    // Code 3 has no name, yet counts as 2.0 here and gets index 2, so the indexes stay within 0 to
    // 2 even for -1 and 100.
    for (std::int32_t code : {-1, 0, 1, 2, 3, 100}) {
        const bool older = code == 0 || code == 1;
        EXPECT_EQ(Domain::isRevision1x(code), older) << code;
        EXPECT_EQ(Domain::isRevision20(code), !older) << code;
        EXPECT_EQ(Domain::revisionIndex(code), older ? static_cast<std::size_t>(code) : 2U) << code;
    }
}

}  // namespace
