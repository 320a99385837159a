/*
 * Pins which operation methods are supported, in what order they are listed, and how two
 * predicates sort them. The combined list is the projection list followed by the transformation
 * list, so the tests check sizes, chosen positions and then the join itself. Looking up a method's
 * details is kept apart from being supported: a method can be known and still not be listed.
 */
#include "epsg/model/SupportedMethods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Domain::EPSG;

TEST(SupportedMethods, ListsAndTheirOrder)
{
    const std::vector<int> transformations = transformationMethodCodes();
    const std::vector<int> projections = projectionMethodCodes();
    const std::vector<int> all = supportedMethodCodes();
    // The sizes are asserted, not just expected, because the indexing and the offset comparison
    // below rely on them: 17 projections plus 28 transformations give 45.
    ASSERT_EQ(transformations.size(), 28u);
    ASSERT_EQ(projections.size(), 17u);
    ASSERT_EQ(all.size(), 45u);
    EXPECT_EQ(transformations.front(), 1031);
    EXPECT_EQ(transformations[13], 9659);
    EXPECT_EQ(transformations[20], 9666);
    EXPECT_EQ(transformations.back(), 1058);
    EXPECT_EQ(projections.front(), 9801);
    EXPECT_EQ(projections[11], 9810);
    EXPECT_EQ(projections.back(), 9820);
    EXPECT_EQ(all.front(), 9801);
    EXPECT_EQ(all.back(), 1058);

    // Projections first, then transformations, each in its own order.
    EXPECT_TRUE(std::equal(projections.begin(), projections.end(), all.begin()));
    // The offset 17 is the number of projections; adding a projection moves it along with the
    // counts above.
    EXPECT_TRUE(std::equal(transformations.begin(), transformations.end(), all.begin() + 17));
    // No duplicates: the two lists are disjoint.
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 45u);
}

// Callers get their own vector, so clearing one result must not shorten the next.
TEST(SupportedMethods, EveryCallBuildsANewList)
{
    std::vector<int> first = supportedMethodCodes();
    first.clear();
    EXPECT_EQ(supportedMethodCodes().size(), 45u);
}

TEST(SupportedMethods, BinGridMethods)
{
    EXPECT_TRUE(isBinGridTransformationMethod(9666));
    EXPECT_TRUE(isBinGridTransformationMethod(1049));
    // Besides zero and a negative code, the list holds the direct neighbours of 9666 and 1049,
    // which would catch a range test used in place of exact codes.
    for (int code : {9624, 1050, 0, -1, 9665, 9667, 1048}) {
        EXPECT_FALSE(isBinGridTransformationMethod(code)) << code;
    }
}

TEST(SupportedMethods, HelmertConventions)
{
    // The codes on the two sides interleave, 1032 being true and 1033 false, 1056 true and 1055
    // false, so the convention cannot be read from a code range.
    for (int code : {1032, 1038, 9607, 1056, 1057, 1058, 1034, 1039, 9636})
        EXPECT_TRUE(isCoordinateFrameMethod(code)) << code;
    for (int code : {1033, 1037, 9606, 1053, 1054, 1055, 1061, 1062, 1063, 9603, 9807, 0})
        EXPECT_FALSE(isCoordinateFrameMethod(code)) << code;
    // Known for its convention, not run.
    ASSERT_NE(methodInfo(1032), nullptr);
    EXPECT_EQ(methodInfo(1032)->family, MethodFamily::None);
    const std::vector<int> all = supportedMethodCodes();
    EXPECT_EQ(std::count(all.begin(), all.end(), 1032), 0);
    // An unknown method gives a null pointer, unlike 1032, which has an entry with family None.
    EXPECT_EQ(methodInfo(9803), nullptr);
}
