#include "epsg/model/MethodCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "epsg/model/SupportedMethods.h"

using namespace Domain::EPSG;

namespace {

bool contains(const std::vector<int>& list, int code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

bool strictlyAscending(const std::vector<int>& list)
{
    return std::adjacent_find(list.begin(), list.end(), std::greater_equal<int>()) == list.end();
}

}  // namespace

TEST(MethodCodes, CountsBoundsAndGroups)
{
    const std::vector<int> t = allTransformationMethodCodes();
    const std::vector<int> c = allConversionMethodCodes();
    ASSERT_EQ(t.size(), 114u);
    ASSERT_EQ(c.size(), 57u);
    EXPECT_EQ(t.front(), 1025);
    EXPECT_EQ(t.back(), 9666);
    EXPECT_EQ(c.front(), 1024);
    EXPECT_EQ(c.back(), 9844);
    EXPECT_TRUE(strictlyAscending(t));
    EXPECT_TRUE(strictlyAscending(c));

    EXPECT_EQ(std::count_if(t.begin(), t.end(), [](int x) { return x <= 1129; }), 77);
    EXPECT_EQ(t[76], 1129);
    EXPECT_EQ(t[77], 9601);
    EXPECT_EQ(std::count_if(c.begin(), c.end(), [](int x) { return x <= 1052; }), 9);
    EXPECT_EQ(std::count_if(c.begin(), c.end(), [](int x) { return x >= 9602 && x <= 9644; }), 9);
    EXPECT_EQ(std::count_if(c.begin(), c.end(), [](int x) { return x >= 9801; }), 39);

    // Spot values and gaps.
    EXPECT_TRUE(contains(t, 9659));
    EXPECT_TRUE(contains(t, 1049));
    EXPECT_FALSE(contains(t, 1064));
    EXPECT_FALSE(contains(t, 9660));
    EXPECT_TRUE(contains(c, 9813));
    EXPECT_FALSE(contains(c, 9814));
    EXPECT_FALSE(contains(c, 9839));
}

TEST(MethodCodes, ListsAreDisjoint)
{
    const std::vector<int> t = allTransformationMethodCodes();
    const std::vector<int> c = allConversionMethodCodes();
    std::vector<int> both;
    std::set_intersection(t.begin(), t.end(), c.begin(), c.end(), std::back_inserter(both));
    EXPECT_TRUE(both.empty());
}

TEST(MethodCodes, RelationToTheSupportedMethods)
{
    const std::vector<int> t = allTransformationMethodCodes();
    const std::vector<int> c = allConversionMethodCodes();
    int inTransformations = 0;
    for (int code : transformationMethodCodes()) {
        if (contains(t, code)) {
            ++inTransformations;
        } else {
            EXPECT_TRUE(code == 1035 || code == 1038) << code;
            EXPECT_FALSE(contains(c, code)) << code;
        }
    }
    EXPECT_EQ(inTransformations, 26);
    for (int code : projectionMethodCodes()) EXPECT_TRUE(contains(c, code)) << code;
}
